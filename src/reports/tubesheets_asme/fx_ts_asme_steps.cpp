// The calculation-step pages 3 to 5 of the fixed tubesheet report (ASME rules).
#include "reports/tubesheets_asme/fx_ts_asme.h"

namespace pyrle::fx_ts_asme {

// Placeholder: built by its own step of the fixed-tubesheet report.
void stepPagesFirst(Context&) {}
void resetStepsFirst() {}

}  // namespace pyrle::fx_ts_asme
