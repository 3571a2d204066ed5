// The bellows expansion joint of component 117, as the nozzle bellows hands it
// over.
#pragma once

#include "data/array.h"

namespace pyrle {

// Designs the bellows of component 117 and stores three records of set A as
// component 118. Positions the caller sets: 1 design temperature, 2 bellows
// material, 3 second material (0: the default, written back), 4 pipe outside
// diameter, 5 pipe wall, 6 bellows thickness (above 0: given), 7 pressure, 8 to
// 11 bellows dimensions (0: designed), 12 a sixteenth of the unit length, 13 a
// count (0 or less: 1), 19 the bellows kind 3 to 7; the others are work values
// it takes as given when above 0 and partly writes back. It writes its
// thickness into ZTKS(117) when that is not above 0 and leaves two results in
// words 92 and 93 of set A record 1.
void B_BELLEJ(Array1<float, 37>& values);

}  // namespace pyrle

namespace pyrle {

// The U-shaped bellows coefficients Cp, Cf and Cd at C1 and C2, from the
// bellows coefficient file of the install folder (DAT/PDA/BELLOWS.TXT), read
// once per run. A coefficient whose curve is not installed comes back as NaN
// (never 0) and the host is told once per run which row is missing; the answer
// is false when any of the three is missing.
bool B_BELCOF(float c1, float& cp, float& cf, float& cd, float c2);

// The toroidal bellows coefficients B1, B2 and B3 at z = 6.61 r^2 / (Dm tp),
// from the same file; NaN and false as above.
bool B_BELTAB(float z, float& b1, float& b2, float& b3);

constexpr const char* kBellowsCoefficientFile = "BELLOWS.TXT";

// Every run reads the coefficient file afresh and tells the host anew.
void ResetBellowsTablesRun();

}  // namespace pyrle
