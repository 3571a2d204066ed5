// Nozzle flanges, the rear axial nozzle's bellows and the pressure conversion
// of the joint tables. Arguments that a routine changes are references.
#pragma once

#include <cstdint>

#include "calc/flanges/flanges.h"
#include "calc/shared/pressure_parts.h"
#include "calc/shared/bellows.h"
#include "data/array.h"
#include "services/property.h"

namespace pyrle {

// The flange f (81 to 90) of nozzle f - 20 with its bolting f + 50, lap-joint
// ring f + 60 and gasket f + 90, on side row 124 (shell side) or 125 (tube
// side); nozzle holds the first 50 words of the neck's result record. Any other
// flange or side row does nothing.
void B_NOZFLG(std::int64_t flange, std::int64_t sideRow, const Array1<float, 50>& nozzle);

// The standard bellows row of the rear axial nozzle (left in set B record 1
// words 1 to 6), then B_NZBELL with the nozzle's diameter and wall.
void B_NZFCLS(float& shellOdInches, float& shellPressure, float& tubePressure, float& nozzleOd,
              float& nozzleWall);

// The bellows of the rear axial nozzle as component 117, designed by B_BELLEJ.
void B_NZBELL(float& nozzleOd, float& nozzleWall);

// A pressure of the job's unit system in psi, by the run's own pressure unit
// (RUNSET word 99, one psi in job units); unchanged while that is not set.
float PressureInPsi(float jobPressure);

// The routines the nozzle flange and the bellows hand their work to, called
// through one table so that a test can put doubles in their place. The table
// starts out holding the real routines.
struct NozzleFlangeCalls {
    decltype(&B_SPCFL) spcfl;
    decltype(&PROP) prop;
    decltype(&B_MDMTCM) mdmtcm;
    decltype(&B_BELLEJ) bellej;
};

extern NozzleFlangeCalls nozzleFlangeCalls;
// The real routines, to restore the table.
NozzleFlangeCalls defaultNozzleFlangeCalls();

}  // namespace pyrle
