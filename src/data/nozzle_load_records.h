// The nozzle-load and support block and the material replacement table: both
// live for one run.
#pragma once

#include <cstdint>

#include "data/array.h"

namespace pyrle {

// Working copies of the supports section's inputs; units is the unit system the
// report page of the supports reads.
struct NzlWrk {
    std::int64_t units;
    Array1<float, 20> copies;
};
extern NzlWrk NZLWRK;

// By component number: the material the nozzle calculations settled for the
// component, 0 where they settled none.
extern Array1<float, 200> MATREPL;

void ResetNozzleLoadRecords();

}  // namespace pyrle
