// The design loads of the shell cylinder: what the load combinations
// (design_loads.cpp) and the compressive allowables and buckling interaction
// (design_loads_buckling.cpp) share.
#pragma once

#include <cstdint>

namespace pyrle::designloads {

// The corroded section of the shell and the material values the allowables
// need, in the job's units. valid: a section with a wall (Do, tc and Di above
// 0); without one nothing that divides by the wall is formed.
struct Shell {
    double Do = 0, t = 0, tc = 0, Di = 0, A = 0, Z = 0, L = 0;
    double Sy = 0, Ey = 0, FS = 0, Fha = 0;
    double absPe = 0;  // |Pe|, 0 without an external pressure
    bool valid = false;
};

// The 25 allowables and shell parameters in record order.
struct Allowables {
    double A = 0, Z = 0, fh = 0, fx = 0, rg = 0, Mx = 0, DoTc = 0, Fxa = 0, Fxa1 = 0, Fxa2 = 0, Fxe = 0, Cx = 0,
           cbar = 0, lambdaC = 0, KLuRg = 0, Fca = 0, gamma = 0, Fba = 0, etaV = 0, cvLimit = 0, Cv = 0,
           alphaV = 0, Fve = 0, FveSy = 0, Fva = 0;
    // The slenderness has a value (a modulus, a design factor and an axial
    // allowable): only then are the rules chosen by it applied.
    bool lambdaFormed = false;
};

// The 13 out-of-roundness values in record order (u' and the allowable
// beside it are formed only with an external pressure).
struct Roundness {
    double Rm = 0, cn = 0, betaN = 0, n = 0, Sc = 0, ec = 0, e = 0, rm002 = 0, Lc = 0, uPrime = 0, uAllowable = 0,
           L = 0, Ey = 0;
};

// One load case of the external-pressure column: its stresses fa, fb, fv in,
// the values of the combined hoop compression and the interactions out. A
// value whose rule does not apply, or which cannot be formed, stays 0.
struct CaseBuckling {
    double fxt = 0, q = 0, Fhxa = 0, Fah = 0, Fxha = 0, B = 0, Kh = 0, Fbha = 0, Fhba = 0, r = 0, Fvha = 0,
           Fhva = 0, Ks = 0, delta = 0, I1 = 0, I2a = 0, I2b = 0, rhoH = 0, I3 = 0, I4a = 0, I4b = 0, rhoC = 0;
    bool deltaFormed = false;
};

// What the external-pressure values share over the eight cases.
struct HoopValues {
    double C = 0, m = 0, Fe = 0, Cm = 1;
    bool cFormed = false, mFormed = false, feFormed = false;
};

Allowables shellAllowables(const Shell& s);
Roundness outOfRoundness(const Shell& s);
// u' and (FS Fxa - u')/FS into r.
void roundnessStress(const Shell& s, const Allowables& a, Roundness& r);
HoopValues hoopValues(const Shell& s, const Allowables& a);
CaseBuckling caseBuckling(const Shell& s, const Allowables& a, const HoopValues& h, double fa, double fb, double fv);
// The factor Kh: a halving search from 0.5 on a^(2m) - 1 + (0.6 + B) B a^2,
// at most 17 steps.
double khSearch(double m, double B);

// Steps of the design-load call that live beside the allowables: they write
// the allowables, the out-of-roundness values, the external-pressure tables
// and the governing cases into the design-load record.
void storeAllowables(const Shell& s, Allowables& a, Roundness& r);
void storeExternalPressureValues(const Shell& s, const Allowables& a, Roundness& r);
void storeGoverningCases();

}  // namespace pyrle::designloads
