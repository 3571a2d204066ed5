// The kettle reducer's cone-to-cylinder junction check: what the calculation
// call keeps for the report call, and the fits it works with.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pyrle {

// The knuckle variant; B_CONJCK hands both modes to it when a knuckle radius
// is given.
void B_CONJC2(std::string_view text3, std::string_view text24, std::int64_t mode);

namespace junction {

constexpr int Coefficients = 11;  // rows c1 to c11
constexpr int Ratios = 5;         // thickness ratios 1.0, 1.25, 1.5, 1.75, 2.0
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

// Stresses of one wall at one end, in page order.
enum Stress { Sm, Sb, SmPlusSb, SmMinusSb, Tm, Tb, TmPlusTb, TmMinusTb, StressCount };

// One pressure case with one sign of the line load.
struct SignValues {
    float X;        // line load
    float msLine;   // line-load part of Ms
    float Ms;
    float qLine;    // line-load part of Q
    float Q;
    float Ns;
    float Ntheta;
    std::array<float, StressCount> cylinder;
    float Qc;       // cone
    float Ncs;
    float Nctheta;
    std::array<float, StressCount> cone;
};

struct CaseValues {
    float P;
    float msPressure;  // pressure part of Ms
    float qPressure;   // pressure part of Q
    std::array<SignValues, 2> sign;  // 0: X+, 1: X-
};

struct EndValues {
    float R, t;        // radius and cylinder thickness
    float ratioRt;     // R/t
    float rho;         // t_C / t
    float H;           // sqrt(R/t)
    float F, M;        // net axial force and bending moment
    std::array<float, 2> X;  // line loads X+ and X-
    std::array<std::array<float, Coefficients>, 4> coefficients;  // sets A-D or E-H
    float Mp, Qp, Mx, Qx;  // stress factors
    float betaCy, betaCo;
    float Rc;          // R / cos(alpha)
    float oneCy, oneCo;  // the 1.0 printed after each beta
    std::array<CaseValues, 2> cases;
};

// What the last calculation call of the run left for the page.
struct JunctionCheck {
    bool computed;
    float RL, RS, tC, tL, tS;
    float alpha, B;  // half-apex angle (degrees, at least 10) and tan(alpha)
    float Lmin, Lcone;
    float Scy, nuCy, Sco, nuCo;
    float limitCy, limitCo;  // 3 S
    EndValues large, small;
};

struct KnuckleCase {
    float P;
    float Req;                 // the radius of the printed position
    std::array<float, 2> Pe;   // + and -
    std::array<float, 2> sk;   // knuckle stress
    std::array<float, 2> sm;   // membrane stress
};

struct KnuckleCheck {
    bool computed;
    float rk, rkSmall, tk, tL, tC, RL, alpha, Scy, FL, ML;
    float alphaR, ratio, threeTk, RLminusRk, arc;
    float Req, Lk, Re;
    bool longKnuckle;
    float phi1, R1, phi2, alphaM, R2;
    std::array<KnuckleCase, 2> cases;
};

const JunctionCheck& keptJunction();
const KnuckleCheck& keptKnuckle();

// The report pages of the two routines from what they kept.
void JunctionPages(std::string_view mode, std::string_view title, const JunctionCheck& k);
void KnucklePages(std::string_view mode, std::string_view title, const KnuckleCheck& k);

// A run starts with nothing computed and no line of an earlier run said.
void ResetConeJunctionCheck();

}  // namespace junction
}  // namespace pyrle
