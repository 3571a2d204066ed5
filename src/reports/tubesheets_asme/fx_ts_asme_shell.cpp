// The shell and channel stress records of the fixed tubesheet report (ASME rules).
#include "reports/tubesheets_asme/fx_ts_asme.h"

namespace pyrle::fx_ts_asme {

// Placeholder: built by its own step of the fixed-tubesheet report.
void shellChannelPages(Context&) {}
void resetShell() {}

}  // namespace pyrle::fx_ts_asme
