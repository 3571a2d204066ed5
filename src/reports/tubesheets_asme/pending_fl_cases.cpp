#include "reports/tubesheets_asme/fl_ts_asme.h"

namespace pyrle::fl_ts_asme {

// Placeholder of the load-case, joint and closing records.
void caseAndClosingRecords(const Context&) {}

}  // namespace pyrle::fl_ts_asme
