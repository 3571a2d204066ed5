// The calculation-step pages 6 to 8 of the fixed tubesheet report (ASME rules).
#include "reports/tubesheets_asme/fx_ts_asme.h"

namespace pyrle::fx_ts_asme {

// Placeholder: built by its own step of the fixed-tubesheet report.
void stepPagesSecond(Context&) {}
void resetStepsSecond() {}

}  // namespace pyrle::fx_ts_asme
