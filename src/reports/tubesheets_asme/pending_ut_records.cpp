#include "reports/tubesheets_asme/ut_ts_asme.h"

namespace pyrle::ut_ts_asme {

// Placeholder of the geometry, stress, load-case and closing records.
void laterRecords(const Context&) {}

}  // namespace pyrle::ut_ts_asme
