// Placeholder on the nozzle-section branch: the nozzle flanges' own header
// replaces this file when they are merged. The signatures are the ones the
// nozzle section calls.
#pragma once

#include <cstdint>

#include "calc/nozzles/reinforcement.h"

namespace pyrle {

// The flange f (81..90) of a nozzle on the side row (124 or 125) with the
// neck's result record.
void B_NOZFLG(std::int64_t flange, std::int64_t sideRow, NozzleRecord& neck);
// The packed joint of the rear axial nozzle: nominal size, pressure in psi and
// the outside diameter.
void B_NZSTDD(float& sizeClass, float& pressurePsi, float& diameter);
// The bellows of the rear axial nozzle: shell outside diameter in inches, the
// shell- and tube-side design pressures, the nozzle's outside diameter and wall.
void B_NZFCLS(float& shellOdInches, float& shellPressure, float& tubePressure, float& nozzleOd,
              float& nozzleWall);

}  // namespace pyrle
