// Nozzles and local loads: what the calculation section calls.
#pragma once

#include <cstdint>

namespace pyrle {

// Nozzles 61 to 70 with necks and flanges.
void B_NOZZLS();
// Fitting locations.
void B_FITLOC();
// Nozzle external loads: first method, WRC Bulletin 107, third method.
void B_NZLDET();
void B_WRCGEN();
void B_NZLLD3();
// Nozzle elevations; sets the head re-run requests MASTARR(49,16), (49,17)
// (front) and (50,16), (50,17) (rear).
void B_NOZELV();

}  // namespace pyrle

namespace pyrle {

// Standard dimensions of the packed joint round a cylindrical part of diameter
// d (job units): diameter class in inches, design pressure in psi. Rewrites rows
// 27 to 30, 36 and 105, two empty fields of flange 20, and stores component 27.
void B_NZSTDD(float& diameterClass, float& pressurePsi, float& d);

}  // namespace pyrle

namespace pyrle {

// The tubesheet bands of a fixed-tubesheet unit: large nozzles whose edge lies
// within 1.8 sqrt(Di T) of a tubesheet move out of the band, or are reported
// (966) when their location is fixed. Called by B_FITLOC.
void B_FITBND();
// Default material of the small nozzle connections (part type 9): fills word 9
// of PROPRES from the material class when the material gives none.
void B_NZDMAT(std::int64_t partType);

}  // namespace pyrle
