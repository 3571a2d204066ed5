#include "data/nozzle_load_records.h"

namespace pyrle {

NzlWrk NZLWRK{};
Array1<float, 200> MATREPL{};
WrcCylinderWork WRCCYW{{1.0f, 1.0f, 1.0f, 1.0f}};
WrcReportFileState WRCRPF{};

void ResetNozzleLoadRecords() {
    NZLWRK = NzlWrk{};
    WRCCYW = WrcCylinderWork{{1.0f, 1.0f, 1.0f, 1.0f}};
    WRCRPF = WrcReportFileState{};
    MATREPL = {};
}

}  // namespace pyrle
