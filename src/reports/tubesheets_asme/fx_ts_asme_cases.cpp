// The load-case tables and per-case records of the fixed tubesheet report (ASME rules).
#include "reports/tubesheets_asme/fx_ts_asme.h"

namespace pyrle::fx_ts_asme {

// Placeholder: built by its own step of the fixed-tubesheet report.
void loadCaseTables(Context&) {}
void caseResultRecords(Context&) {}
void resetCases() {}

}  // namespace pyrle::fx_ts_asme
