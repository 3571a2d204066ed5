// Tubesheets of U-tube and floating-head units by the TEMA rules: minimum
// thickness by tube size and class, bending, shear, bolting pressures and the
// flanged extension. B_STAT and B_STATRM read CMPCND as B_STSTMA fills it and
// leave their results in records 1 and 2 of set B of COMPRSLT.
#pragma once

#include <cstdint>

namespace pyrle {

// One stationary, floating or U-tube tubesheet.
void B_STAT();

// One plate of a U-tube double tubesheet of TSPAIR 3 or 4: plate 1 the
// tube-side plate, plate 2 the shell-side plate.
void B_STATRM(std::int64_t& plate);

// TEMA minimum tubesheet thickness by tube outside diameter. A class of 4 or
// more is worked as class 2 and handed back as 2; a class of 0 or less leaves
// the minimum as it was.
void B_TEMTST(std::int64_t& tubesheetClass, float& corrosionAllowance, float& tubeOd, float& minimum);

// Required thickness of the flanged extension: M = max(M1, M2) and S handed
// back with it (TEMA's flanged-extension rule; lengths in in or mm, moments in in-lb or N-mm, S
// in psi or N/mm2). No thickness (0) when A, G, S
// or the root have no value.
void B_TSFXTT(float& outsideDiameter, float& m1, float& m2, float& gDiameter, float& stress,
              float& moment, float& stressOut, float& thickness);

// True when the last B_STAT or B_STATRM call found no allowable stress at the
// design temperature: it handed back no thickness (governing words 45, 46 and
// 61 of set B record 1 are 0) and the caller must take the other rules' values
// and tell the host that this tubesheet has no TEMA design.
bool temaNoDesign();

}  // namespace pyrle
