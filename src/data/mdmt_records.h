// The MDMT work table the MDMT summary reads, and what the MDMT pass keeps from
// one call to the next. Both live for one run.
#pragma once

#include <array>
#include <cstdint>

#include "data/array.h"

namespace pyrle {

// Eight arrays of 200 values by component number, w(J, array): 1 the MAWP at
// ambient temperature, 2 the MAWP at design temperature (a nozzle flange's own
// pressure when it has one), 3 the pressure ratio that caps Rts, 4 tr, 5 E*,
// 6 tn, 7 c, 8 Rts before the cap.
struct MdmWrk {
    Array2<float, 200, 8> w;
};
static_assert(sizeof(MdmWrk) == 6400);
extern MdmWrk MDMWRK;

// Kept between the calls of a run: the stress ratio and reduction of the
// shells, heads and covers (1 to 7, 126, 127) by component number, and the
// nozzle last found on the kettle reducer (126) and the kettle shell (127).
struct MdmKeep {
    Array1<float, 200> ratio;
    Array1<float, 200> reduction;
    std::array<std::int64_t, 2> kettleNozzle;  // 126, 127; 0 while none
};
extern MdmKeep MDMKEEP;

void ResetMdmtRecords();

}  // namespace pyrle
