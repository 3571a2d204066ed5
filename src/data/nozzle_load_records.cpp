#include "data/nozzle_load_records.h"

namespace pyrle {

NzlWrk NZLWRK;
Array1<float, 200> MATREPL;

void ResetNozzleLoadRecords() {
    NZLWRK = {};
    MATREPL = {};
}

}  // namespace pyrle
