#include "data/nozzle_load_records.h"

namespace pyrle {

NzlWrk NZLWRK{};
CoverGeometry COVGEO{};
WrcCylinderWork WRCCYW{{1.0f, 1.0f, 1.0f, 1.0f}};

void ResetNozzleLoadRecords() {
    NZLWRK = NzlWrk{};
    COVGEO = CoverGeometry{};
    WRCCYW = WrcCylinderWork{{1.0f, 1.0f, 1.0f, 1.0f}};
}

}  // namespace pyrle
