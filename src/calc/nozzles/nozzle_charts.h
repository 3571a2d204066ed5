// Nozzle loads by the chart method: allowable radial load and moments of the
// shell at each nozzle from three load charts in beta and gamma, and the
// straight-line interaction check of the given loads.
#pragma once

#include <cstdint>

#include "calc/shared/pressure_parts.h"
#include "services/property.h"

namespace pyrle {

// The routines the chart method asks for material values; tests put doubles.
struct NozzleChartCalls {
    decltype(&PROP) prop;
    decltype(&B_MDMTCM) mdmtcm;
};
NozzleChartCalls defaultNozzleChartCalls();
extern NozzleChartCalls nozzleChartCalls;

// The load charts at (beta, gamma), beta = 0.875 r0 / Rm and gamma = Rm / T as
// WRC Bulletin 107 forms them [factor]: 1 radial load, 2 circumferential moment,
// 3 longitudinal moment. The chart value C [factor] gives the allowable radial
// load Pa = (Sy - sp') Rm^2 / C1 and moments Mca = Sy Rm^2 r0 / C2 and
// MLa = (Sy - sp') Rm^2 r0 / C3 (B_NZLSET). A negative beta or gamma is set to 0 in the caller's
// variable first. Logarithm of the value linear in the logarithm of beta,
// then linear in gamma, extrapolated from the end brackets. A beta of 0 has no
// logarithm: the result is then 0 (the caller makes no check with it).
float nozzleChart(int chart, float& beta, float& gamma);
float B_NZCHT1(float& beta, float& gamma);
float B_NZCHT2(float& beta, float& gamma);
float B_NZCHT3(float& beta, float& gamma);

// One nozzle from CMPCND words 1 to 20 (nzchtin) into the block of COMPRSLT set
// B words 81 to 130 (nzchart), with its notes and warnings: the allowable radial
// load [lbf | N] and moments [in-lbf | N-m] from the charts and the straight-line
// interaction of the given loads with them.
void B_NZLSET();

}  // namespace pyrle
