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
// The pressure terms from the pressure stress sp.
void fittedPressureTerms(const FittedGeometry& g, double sp, FittedTerms& t);
// The load and torsion terms from the nominal stresses mc, ml, mt and pn.
void fittedLoadTerms(const FittedGeometry& g, double mc, double ml, double mt, double pn, FittedTerms& t);

// The largest number of load steps the search takes.
constexpr std::int64_t FittedSearchBound = 200000;

}  // namespace pyrle
