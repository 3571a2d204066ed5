// The tube and joint steps of the fixed tubesheet report (ASME rules).
#include "reports/tubesheets_asme/fx_ts_asme.h"

namespace pyrle::fx_ts_asme {

// Placeholder: built by its own step of the fixed-tubesheet report.
void tubePages(Context&) {}
void resetTubes() {}

}  // namespace pyrle::fx_ts_asme
