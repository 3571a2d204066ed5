// What the kettle reducer's cone-to-cylinder junction check (ASME VIII-2
// 4.3.11, and 4.3.12 with a knuckle) leaves for its report page: the
// calculation keeps the values of its last call of the run here.
#pragma once

#include <array>

#include "data/input.h"
#include "data/words.h"

namespace pyrle {
namespace junction {

constexpr int Coefficients = 11;  // rows c1 to c11
constexpr int Ratios = 5;         // thickness ratios 1.0, 1.25, 1.5, 1.75, 2.0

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

}  // namespace junction

struct ConeJunctionRecord {
    junction::JunctionCheck junction;  // the junction without a knuckle
    junction::KnuckleCheck knuckle;    // the knuckle variant
    bool junctionSaid, knuckleSaid;    // a value without a finite result was said to the host
};
extern ConeJunctionRecord CONJNC;

// A knuckle radius given at either end makes the check the knuckle variant's.
inline bool ConeKnuckleGiven() {
    return INPARR(in::ReducerLargeKnuckleRadius) > 0.0f || INPARR(in::ReducerSmallKnuckleRadius) > 0.0f;
}

}  // namespace pyrle
