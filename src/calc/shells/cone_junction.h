// The kettle reducer's cone-to-cylinder junction check under ASME VIII-2
// (input item 1109 = 2): the discontinuity moment and shear at both ends of
// the cone from the curve-fitted stress factors of 4.3.11, the knuckle variant
// of 4.3.12 when a knuckle radius is given; the values go to CONJNC for the
// report page.
#pragma once

#include <array>

#include "data/cone_junction_records.h"

namespace pyrle {

// Net axial forces [lbf | N] and bending moments [lbf in | N mm] at the cone's
// small and large ends besides pressure. The run forms none: nothing gives the
// reducer a share of weight, wind or nozzle loads, so its junction is checked
// under pressure alone (0 = no end load).
struct ReducerEndLoads {
    double FS = 0.0, FL = 0.0, MS = 0.0, ML = 0.0;
};

// Calculates the junctions of the cone (126) with the kettle cylinder (127)
// and the shell (1), or the knuckle variant, and keeps every value for the page.
void CalculateConeJunction(const ReducerEndLoads& loads = {});

namespace junction {

constexpr std::array<double, Ratios> RatioColumns{1.0, 1.25, 1.5, 1.75, 2.0};

// One stress-factor coefficient set: table[k][column], k from 0 (c1).
struct CoefficientSet {
    int count;  // 10: cubic fit, 11: rational fit
    std::array<std::array<double, Ratios>, Coefficients> table;
};
// Sets A to D serve the large end, E to H the small end. set: 'A' to 'H'.
const CoefficientSet& coefficientSet(char set);

using Coefficient = std::array<double, Coefficients>;
// The coefficients of a set at thickness ratio rho: the end columns outside
// 1 to 2, linear between the columns that enclose it; all NaN when rho is.
Coefficient interpolate(const CoefficientSet& set, double rho);
// c1 + c2 x + c3 y + c4 x2 + c5 y2 + c6 xy + c7 x3 + c8 y3 + c9 xy2 + c10 x2y.
double cubicFit(const Coefficient& c, double x, double y);
// (c1 + c3 x + c5 y + c7 x2 + c9 y2 + c11 xy) / (1 + c2 x + c4 y + c6 x2 + c8 y2 + c10 xy);
// NaN when the denominator is 0.
double rationalFit(const Coefficient& c, double x, double y);

}  // namespace junction
}  // namespace pyrle
