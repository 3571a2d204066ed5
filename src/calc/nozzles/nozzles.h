// Nozzles and local loads: what the calculation section calls.
#pragma once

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
