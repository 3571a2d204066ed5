// The joint, temperature and flanged-extension records, the later cases and the result keys of the fixed tubesheet report (ASME rules).
#include "reports/tubesheets_asme/fx_ts_asme.h"

namespace pyrle::fx_ts_asme {

// Placeholder: built by its own step of the fixed-tubesheet report.
void jointStrengthRecords(Context&) {}
void laterCasesAndKeys(Context&) {}
void resetJoints() {}

}  // namespace pyrle::fx_ts_asme
