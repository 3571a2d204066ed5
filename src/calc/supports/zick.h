// Saddle stresses of a horizontal vessel on two saddles: Zick's coefficients and
// stresses, the ring section, and the EN 13445-3 clause 16.8 checks. Shared by
// the zick*.cpp files and their tests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace pyrle {

// ---- Coefficient tables (zick_tables.cpp) ------------------------------------

// One row of the ring coefficient table.
struct RingCoefficientRow {
    float theta, k7, k8;
};
extern const std::array<RingCoefficientRow, 31> RingCoefficientTable;

// One column of the horn coefficient table: K6 = a x + b for 0.501 < A/R < 1.
struct HornCoefficientRow {
    float theta, a, b;
};
extern const std::array<HornCoefficientRow, 8> HornCoefficientTable;

struct RingCoefficients {
    double k7, k8;
};
// K7 and K8 at the saddle angle; below 120 degrees the 120 row, above 180 the
// 180 row.
RingCoefficients RingCoefficientsAt(double theta);

// The horn coefficient K6 at A/R = x and the saddle angle in degrees.
double HornK6(double x, double theta);

// Zick's coefficients of one saddle angle; angles in radians except beta.
struct ZickCoefficients {
    double betaDeg;  // 180 - theta/2
    double alpha;    // 0.95 beta
    double delta;    // 5 theta / 12 + 30 degrees
    double k1, k2, k3, k4, k5;
};
ZickCoefficients ZickCoefficientsAt(double theta, bool rings);

// ---- The clause 16.8 checks (zick_en.cpp) --------------------------------------

// The length factor K of the midspan stress, clamped to 1 .. 1.6; raw gives the
// unclamped value.
double EnLengthFactor(double lOverD, double* raw = nullptr);
// Alpha of the compressive limit from (D + e)/e.
double EnAlpha(double ratio);
// The load-limit factor K1(nu1, nu2); no value when it cannot be formed.
std::optional<double> EnLoadLimitFactor(double nu1, double nu2);

// What the checks take, all in the job's units.
struct EnInput {
    double D = 0, e = 0, P = 0;      // corroded inside diameter, analysis thickness, design pressure
    double f = 0, modulus = 0;       // nominal design stress, modulus of elasticity
    double extPressure = 0, extAllowable = 0;
    double W = 0, L = 0, H1 = 0, H2 = 0;
    double Mh = 0, q = 0;
    double a1 = 0, a2 = 0;            // saddle distances from the shell ends
    double F1 = 0, F2 = 0;            // saddle loads
    double overhang = 0;              // moment of the front channel and its cover over saddle 1
    double theta = 0, b1 = 0;         // saddle angle (degrees), saddle width
    double ES = 0;                    // allowable tension E x S
    double S = 0, S20 = 0;            // allowable at T and at the reference temperature
    double increment = 0;             // thickness step
    bool wearPlate = false;           // given or set
    double wearPlateWidthGiven = 0;   // input item 1347
};

// The global check: loads, moments, the thickness steps and the compressive
// limit; writes record 3 words 66 to 100 and record 4 words 1 to 8. e may grow.
// Returns false when a ratio exceeds 1 or cannot be formed, or the thickness
// steps stopped at their bound.
struct EnGlobal {
    double a1p = 0, a2p = 0, M1 = 0, M2 = 0, T1 = 0, T2 = 0, M3a = 0, M3b = 0;
    double K = 0, sigma1 = 0, sigma2 = 0, Mall = 0, sigmaCAll = 0, extRatio = 0;
    bool thicknessBound = false;  // the steps stopped without passing
    bool ok = true;
};
EnGlobal EnGlobalCheck(EnInput& in);

// The local check of the saddle loads and the interaction sums; writes record 4
// words 5 to 87. fmax is the smallest load limit (0 when none can be formed).
struct EnLocal {
    double fmax = 0;
    double sum1 = 0, sum2 = 0;
    bool sumsOk = true;
    double widthRequired = 0, widthRounded = 0;
};
EnLocal EnLoadLimits(const EnInput& in, const EnGlobal& g);
// The interaction sums and, with a wear plate, its width; 743 is the caller's.
void EnInteraction(const EnInput& in, const EnGlobal& g, EnLocal& local);

// ---- Zick's stresses of one saddle (zick_stresses.cpp) -------------------------

// Inches, pounds, psi.
struct ZickInput {
    double R = 0, t = 0, c = 0, E = 1, L = 0, P = 0;
    double theta = 0, bEff = 0, tw = 0;
    bool rings = false;
};
struct ZickHead {
    double code = 0, id = 0, t = 0, c = 0, E = 0, crown = 0, M = 0;
};
struct ZickSaddle {
    double A = 0, Q = 0, H = 0;
    double overhang = 0;  // moment of parts hanging beyond the saddle, added to Zick's M1 (lb in)
};
struct ZickResult {
    double S1saddle = 0, S1mid = 0;
    double shellShearAway = 0, headShear = 0, shellShearNear = 0, ringShear = 0;
    double horn = 0, headExtra = 0, bottom = 0, k6 = 0;
    double headPressure = 0, headLength = 0, tHorn = 0;
    bool computable = true;  // false when a divisor was 0: the stresses fail safe
};
ZickResult ZickSaddleStresses(const ZickInput& in, const ZickHead& head, const ZickSaddle& s);

// The ring section in the plane of a saddle.
struct RingInput {
    double tr = 0.1875, hr = 6.0;   // ring thickness and height (in)
    double od = 0, tc = 0;          // shell outside diameter, corroded thickness (in)
    double theta = 0, Q = 0, P = 0, longitudinal = 0;
};
struct RingSection {
    double Rm = 0, w = 0, As = 0, Ar = 0, A = 0, c0 = 0, I = 0, k7 = 0, k8 = 0;
    double sigmaS = 0, sigmaR = 0, pr = 0, sigmaSP = 0, sigmaRP = 0;
    bool computable = true;
};
RingSection RingSectionStresses(const RingInput& in);
// Limits of the ring section in psi.
struct RingLimits {
    double allowable = 0, yield = 0, ES15 = 0;
};
bool RingSectionPasses(const RingSection& s, const RingLimits& limits);
// Grows the ring (1/16 in steps; over 1 in the height grows by 0.5 in) until it
// passes, up to 2 in.
RingSection RingIteration(RingInput& in, const RingLimits& limits);

// ---- Records 1 and 2 of the saddle results (zick_records.cpp) ---------------------

// Record 1 words of saddle k (1 or 2) and record 2's head words.
void ZickWriteSaddle(int k, const ZickResult& r, const ZickSaddle& s, const ZickHead& h);
// Record 2 words of the ring section of saddle k.
void ZickWriteRing(int k, const RingSection& s, const RingInput& ring);
// The words common to both saddles, in the units of each word.
struct ZickSettings {
    double lambda, E, S, SY, tw, di, pressureWord, length, depthA, depthB, codeA, codeB, shellThickness;
    double q1, q2;
    double ringMaterial, ringYield, minYield, minAllowable;
};
void ZickWriteCommon(const ZickInput& z, const ZickSettings& s);

// ---- The services the calculation calls (zick.cpp), swappable by tests ---------

struct ZickCalls {
    float (*allowable)(float material, float temperature);
    float (*yield)(float material, float temperature);
    float (*modulusMillions)(float material, float temperature);
    float (*materialClass)(float material, float temperature);  // header word 5
    float (*headerWord22)(float material, float temperature);
    float (*weldFlag)(float material, float temperature);       // 1: allowable / 0.85
    void (*cylndr)(std::int64_t component, std::int64_t side, float tb1);
    void (*rngdat)(std::int64_t component);
};
ZickCalls& zickCalls();
// The routines of the engine.
ZickCalls DefaultZickCalls();

}  // namespace pyrle
