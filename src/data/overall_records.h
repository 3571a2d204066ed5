// What the axial layout did to the cells of covers 5, 6 and 7 (entry c - 4) in
// an earlier pass of the run, so that a later pass does not do it again. Lives
// for one run.
#pragma once

#include <cstdint>

#include "data/array.h"

namespace pyrle {

struct OvrKep {
    Array1<std::int64_t, 3> grown;   // 1 once the flange extent went into ZNO and ZDIMB
    Array1<std::int64_t, 3> plated;  // 1 when the last pass took the plate off the position
    Array1<float, 3> unplated;       // the position before that
    Array1<float, 3> positionLeft;   // the position as that pass left it
};
extern OvrKep OVRKEP;

}  // namespace pyrle
