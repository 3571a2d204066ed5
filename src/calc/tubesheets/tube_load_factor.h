// The tube load factor of the code-rule tubesheets over the radius of the
// perforated plate, and its extremes, from the Kelvin functions.
#pragma once

#include <array>

#include "calc/tubesheets/uhx_floating.h"

namespace pyrle {

// The plate's Kelvin terms at its rim Xa: psi1(Xa), psi2(Xa), Za and
// ber'(Xa), bei'(Xa), as the plate factors form them.
struct RimKelvin {
    double Xa = 0, psi1 = 0, psi2 = 0, Za = 0, berp = 0, beip = 0;
};

// Ft(x) = [Zd(x) + Q3 Zw(x)] Xa^4/2, with
//   Zd(x) = [psi2(Xa) ber(x) + psi1(Xa) bei(x)]/(Xa^3 Za),
//   Zw(x) = [ber'(Xa) ber(x) + bei'(Xa) bei(x)]/(Xa^2 Za),
// the load the tubes at radius ratio x take per unit of Pe: Zd from the edge
// shear, Zw from the edge moment (Zw(Xa) = Zv).
double tubeLoadFactor(const UhxKelvinCalls& k, const RimKelvin& rim, double Q3, double x);

struct TubeLoadExtremes {
    double min = 0, xMin = 0;  // Ft,min and where it stands
    double max = 0, xMax = 0;  // Ft,max and where it stands
    bool formed = false;       // false: no plate to scan (Xa or Za not usable)
};

// The smallest and largest Ft(x) over 0 <= x <= Xa: the rim and the centre,
// and every turning point of Ft between them, each found by bisection on
// Ft'(x) to the precision of the Kelvin functions.
TubeLoadExtremes tubeLoadExtremes(const UhxKelvinCalls& k, const RimKelvin& rim, double Q3);

// The terms of the radial scan for |Fm|max at x = i Xa/50, i = 1..50:
// p1 = psi1(x) = bei(x) + (1 - nu*)/x ber'(x), p2 = psi2(x) = ber(x) -
// (1 - nu*)/x bei'(x), Qm = (bei'(Xa) p2 - ber'(Xa) p1)/Za and Qv =
// (psi1(Xa) p2 - psi2(Xa) p1)/(Xa Za), so that Fm(x) = (Q3 Qm + Qv)/2.
struct ScanPoint {
    double p1 = 0, p2 = 0, Qm = 0, Qv = 0;
};
using ScanPoints = std::array<ScanPoint, 50>;

// They depend on the plate alone, not on the load case: with the run's own
// Kelvin functions they are formed once per plate (Xa, nu* and its rim terms)
// and handed out after, the values the scan's own arithmetic gives to the bit.
// Null for Kelvin functions a test hands in, or a rim that is not finite.
const ScanPoints* keptRadialScan(const UhxKelvinCalls& k, const RimKelvin& rim, double nuStar);

}  // namespace pyrle
