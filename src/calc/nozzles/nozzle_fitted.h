// Nozzle loads by the fitted-formula method: local stresses at the nozzle to
// shell junction from closed-form fits, their sums at four locations against
// limits from S and Sy, and, for a nozzle given no loads, the search for the
// largest loads that pass.
#pragma once

#include <cstdint>

#include "data/result_store_records.h"
#include "services/engineering.h"
#include "services/property.h"

namespace pyrle {

// The routines the method asks for material values; tests put doubles.
struct NozzleFittedCalls {
    decltype(&PROP) prop;
    decltype(&B_TCONV) tconv;
};
NozzleFittedCalls defaultNozzleFittedCalls();
extern NozzleFittedCalls nozzleFittedCalls;

// The geometry of one evaluation: X = d/D, A = D/T, B = tn/T, d/(2 tn) and the
// nominal stresses of the loads.
struct FittedGeometry {
    double X, A, B, dOverTn;
    double D, T;
};
struct FittedTerms {
    double S1, S2, S3, S4;
    double C1, C2, C3, C4;
    double L1, L2, L3, L4;
    double P1, P2, P3, P4;
    double T1, T2;
};
// The pressure terms S1 to S4 [psi | N/mm2] from the pressure stress
// sp = p D / (2 T) [psi | N/mm2]: closed-form fits in A = D/T, B = tn/T and
// X = d/D, as the fitted-formula method gives them.
void fittedPressureTerms(const FittedGeometry& g, double sp, FittedTerms& t);
// The load and torsion terms [psi | N/mm2] from the nominal stresses mc, ml, mt
// and pn [psi | N/mm2]: each the nominal stress times A^a B^b and a cubic in X
// (the coefficient table of nozzle_fitted.cpp); T1 and T2 from mt.
void fittedLoadTerms(const FittedGeometry& g, double mc, double ml, double mt, double pn, FittedTerms& t);

// The largest number of load steps the search takes.
constexpr std::int64_t FittedSearchBound = 200000;

}  // namespace pyrle
