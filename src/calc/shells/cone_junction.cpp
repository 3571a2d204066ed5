// The kettle reducer's cone-to-cylinder junction check (ASME VIII-2 4.3.11):
// the discontinuity moment and shear at both ends of the cone from the
// curve-fitted stress factors, then the membrane and bending stresses of
// cylinder and cone for both pressure cases and both signs of the line load;
// with a knuckle, the knuckle stresses of 4.3.12. The report page
// (reports/summaries/cone_junction_pages.cpp) prints what the last call kept.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "calc/shells/cone_junction.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "platform/host.h"

namespace pyrle {
namespace junction {

namespace {

// The stress-factor coefficients of ASME VIII-2 4.3.11's cone-cylinder
// junction tables, c1 to c10 (cubic fits) or c11 (rational fits), one column
// per thickness ratio t_C/t of 1.0 to 2.0; the factors are dimensionless.
// Set A: the large end's moment factor under pressure, M_sN = -exp(cubic fit in ln H and ln B), H = sqrt(R/t), B = tan alpha.
constexpr CoefficientSet SetA{10, {{
    {-3.065534, -3.113501, -3.140885, -3.12985, -3.115764},
    {3.642747, 3.708036, 3.720338, 3.674582, 3.623956},
    {0.810048, 0.736679, 0.623373, 0.490738, 0.360998},
    {-0.221192, -0.239151, -0.241393, -0.224678, -0.209963},
    {-0.081824, -0.075734, -0.056744, -0.034581, -0.013613},
    {0.035052, 0.083171, 0.157222, 0.240314, 0.316184},
    {0.025775, 0.027432, 0.027393, 0.025163, 0.023508},
    {-0.015413, -0.015659, -0.017311, -0.019456, -0.021796},
    {0.002102, 0.000993, -0.0046, -0.011145, -0.017172},
    {-0.005587, -0.013283, -0.025609, -0.039144, -0.050859},
}}};
// Set B: the large end's shear factor under pressure, Q_N = -exp(cubic fit in ln H and ln B).
constexpr CoefficientSet SetB{10, {{
    {-1.983852, -1.911375, -1.89364, -1.852083, -1.816642},
    {2.410703, 2.292069, 2.25343, 2.184549, 2.126469},
    {0.626443, 0.47803, 0.364794, 0.251818, 0.152468},
    {-0.119151, -0.079165, -0.075123, -0.059024, -0.048876},
    {-0.115841, -0.074658, -0.047032, -0.024214, -0.007486},
    {0.122993, 0.219247, 0.282565, 0.343492, 0.390839},
    {0.01216, 0.00725, 0.007505, 0.006116, 0.005632},
    {-0.016987, -0.021607, -0.024667, -0.027144, -0.029118},
    {0.010919, -0.003818, -0.012439, -0.018971, -0.023076},
    {-0.016653, -0.033814, -0.0435, -0.052435, -0.058417},
}}};
// Set C: the large end's moment factor under the line load, M_sX = -exp(rational fit in ln(R/t) and ln alpha [deg]).
constexpr CoefficientSet SetC{11, {{
    {-5.697151, -5.727483, -5.893323, -6.159334, -6.532748},
    {0.003838, 0.006762, 0.01244, 0.019888, 0.029927},
    {0.476317, 0.471833, 0.46637, 0.461308, 0.45455},
    {-0.213157, -0.213004, -0.211065, -0.207037, -0.200411},
    {2.233703, 2.258541, 2.335015, 2.449057, 2.60655},
    {3.2e-05, 1e-05, -6e-06, -8e-06, -4e-06},
    {0.002506, 0.003358, 0.004949, 0.007005, 0.009792},
    {-0.001663, -0.002079, -0.003105, -0.004687, -0.007017},
    {-0.212965, -0.216613, -0.224714, -0.235979, -0.25122},
    {0.000138, -0.000108, -0.000721, -0.001597, -0.002797},
    {-0.106203, -0.106269, -0.107142, -0.108733, -0.110901},
}}};
// Set D: the large end's shear factor under the line load, Q_X = -exp(rational fit in ln(R/t) and ln alpha [deg]).
constexpr CoefficientSet SetD{11, {{
    {-4.774616, -5.125169, -5.556823, -6.11338, -6.8582},
    {0.000461, 0.021875, 0.049082, 0.08413, 0.131374},
    {-0.002831, -0.055928, -0.127941, -0.225294, -0.361885},
    {-0.197117, -0.196848, -0.196204, -0.194732, -0.193588},
    {1.982132, 2.156708, 2.378102, 2.668633, 3.069269},
    {6.9e-05, -0.00045, -0.001077, -0.001821, -0.00276},
    {-0.000234, 0.000188, 0.000821, 0.001694, 0.002958},
    {-0.003536, -0.005341, -0.007738, -0.010934, -0.015089},
    {-0.202493, -0.223872, -0.251223, -0.287283, -0.337767},
    {-8.8e-05, -0.002426, -0.005428, -0.00944, -0.015045},
    {0.001365, 0.012698, 0.027686, 0.047652, 0.075289},
}}};
// Set E: the small end's moment factor under pressure, M_sN = exp(cubic fit in ln(R/t) and ln alpha [deg]).
constexpr CoefficientSet SetE{10, {{
    {-9.615764, -10.115298, -11.531005, -14.040332, -18.457733},
    {1.755095, 1.858053, 2.170806, 2.762452, 3.85989},
    {3.937841, 4.222547, 4.872664, 5.973215, 7.92321},
    {-0.043572, -0.053476, -0.080011, -0.13183, -0.228146},
    {-1.035596, -1.100505, -1.213287, -1.388782, -1.685101},
    {-0.008908, -0.033941, -0.121942, -0.288589, -0.612009},
    {0.003984, 0.004388, 0.005287, 0.006975, 0.010041},
    {0.11527, 0.121595, 0.129218, 0.139465, 0.154368},
    {0.013712, 0.015269, 0.022097, 0.034632, 0.059879},
    {-0.007031, -0.006067, -0.002848, 0.003867, 0.017109},
}}};
// Set F: the small end's shear factor under pressure, Q_N = rational fit in R/t and alpha [deg].
constexpr CoefficientSet SetF{11, {{
    {0.02835, 0.207327, 0.376538, 0.532382, 0.682418},
    {2e-05, 7e-06, -8e-06, -2.3e-05, -4e-05},
    {0.001668, 0.003856, 0.005918, 0.007947, 0.009881},
    {0.002987, 0.002885, 0.002781, 0.002709, 0.002632},
    {0.001125, -0.00033, -0.001848, -0.002664, -0.003542},
    {0, 0, 0, 0, 0},
    {1e-06, -1e-06, -3e-06, -5e-06, -6e-06},
    {-0.000122, -0.00012, -0.000118, -0.000117, -0.000116},
    {-0.000181, -0.000139, -0.000106, -9e-05, -7.9e-05},
    {1e-06, 1e-06, 1e-06, 1e-06, 1e-06},
    {-0.004724, -0.004417, -0.004128, -0.003847, -0.00357},
}}};
// Set G: the small end's moment factor under the line load, M_sX = rational fit in H and B.
constexpr CoefficientSet SetG{11, {{
    {-0.000792, 4.2e-05, 0.002412, 0.005766, 0.009868},
    {-0.000627, -0.000327, -3.3e-05, 0.000236, 0.000453},
    {-0.001222, -0.001188, -0.001079, -0.000951, -0.00086},
    {0.142039, 0.132463, 0.125812, 0.121877, 0.120814},
    {0.010704, 0.009735, 0.009802, 0.010465, 0.010928},
    {1.3e-05, 6e-06, -2e-06, -9e-06, -1.5e-05},
    {-6e-06, -1e-06, -6e-06, -8e-06, -8e-06},
    {0.009674, 0.008839, 0.00758, 0.006261, 0.005044},
    {0.006254, 0.005493, 0.003701, 0.001619, 0.000381},
    {-4.6e-05, 1.1e-05, 8.8e-05, 0.000171, 0.00023},
    {0.202195, 0.208304, 0.205169, 0.197061, 0.186547},
}}};
// Set H: the small end's shear factor under the line load, Q_X = cubic fit in ln H and ln B.
constexpr CoefficientSet SetH{10, {{
    {-0.460579, -0.444768, -0.428659, -0.412043, -0.396046},
    {-0.002381, 0.006711, 0.013388, 0.019509, 0.026272},
    {-0.400925, -0.376106, -0.353464, -0.331009, -0.309046},
    {0.00155, -0.000672, -0.002169, -0.003562, -0.005266},
    {-0.140077, -0.129459, -0.121074, -0.113195, -0.105461},
    {0.000793, 0.00195, 0.002212, 0.002168, 0.00231},
    {-0.000219, -2.3e-05, 9.8e-05, 0.000215, 0.000374},
    {-0.019081, -0.017115, -0.015814, -0.014699, -0.013625},
    {0.000384, 0.000618, 0.000739, 0.000806, 0.00086},
    {0.000103, 6e-06, 3.8e-05, 0.000102, 0.000117},
}}};

constexpr double Pi = 3.1415927;
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// A value that cannot be formed (a zero thickness or radius, the logarithm of
// 0) becomes NaN, which carries into everything computed from it; the page
// keeps such values as 0.
double finite(double v) { return std::isfinite(v) ? v : Nan; }
double quot(double a, double b) { return b == 0.0 ? Nan : finite(a / b); }
double root(double v) { return v >= 0.0 ? std::sqrt(v) : Nan; }
double fourthRoot(double v) { return root(root(v)); }
double lnOf(double v) { return v > 0.0 ? std::log(v) : Nan; }
double expOf(double v) { return finite(std::exp(v)); }
double radians(double degrees) { return degrees / 180.0 * Pi; }

// Stores values for the page; one that is not finite is stored as 0 and
// remembered, so that the host hears of it once.
class Keeper {
public:
    void operator()(float& into, double v) {
        const float f = static_cast<float>(v);
        if (std::isfinite(f)) {
            into = f;
        } else {
            into = 0.0f;
            lost_ = true;
        }
    }
    // One line per routine and run.
    void tell(std::string_view routine, bool& said) const {
        if (!lost_ || said) return;
        said = true;
        hostMessage(std::string("PYRLE - ") + std::string(routine) +
                    ": a junction value without a finite result prints as 0");
    }

private:
    bool lost_ = false;
};

// What both routines take from the Master Array and the run at entry.
struct Entry {
    double c, RL, RS, tC, tL, tS, alpha, Lcone, P[2];
    double FS, FL, MS, ML;
    double Scy, nuCy, Sco, nuCo;
};

Entry entryValues(const ReducerEndLoads& loads) {
    Entry e{};
    e.c = MASTARR(comp::KettleReducer, col::ReducerCorrosionAllowance);
    e.RL = e.c + MASTARR(comp::KettleReducer, col::ConeLargeInsideDiameter) / 2.0;
    e.RS = e.c + MASTARR(comp::KettleReducer, col::ConeSmallInsideDiameter) / 2.0;
    e.tC = MASTARR(comp::KettleReducer, col::Thickness) - e.c;
    e.tL = MASTARR(comp::KettleShell, col::Thickness) - e.c;
    e.tS = MASTARR(comp::ShellCylinder, col::Thickness) - e.c;
    // Flat cones are evaluated at 10 degrees; no upper limit.
    const float given = MASTARR(comp::KettleReducer, col::ReducerHalfAngle);
    e.alpha = given > 10.0f ? given : 10.0;
    e.Lcone = MASTARR(comp::KettleReducer, col::ReducerLength);
    e.P[0] = RUNSET(run::ShellDesignPressure);
    e.P[1] = RUNSET(run::ShellVacuumPressure);
    e.FS = loads.FS;
    e.FL = loads.FL;
    e.MS = loads.MS;
    e.ML = loads.ML;
    const GeoBlock& shell = CMPGEO.cylinder(1);
    e.Scy = shell.stress;
    e.nuCy = shell.poisson == 0.0f ? 0.3 : shell.poisson;
    e.Sco = CMPGEO.kettleCone.stress;
    e.nuCo = CMPGEO.kettleCone.poisson;
    return e;
}

// One end of the cone: the cylinder of radius R and thickness t meets the cone.
void calculateEnd(EndValues& out, const Entry& g, bool large, Keeper& keep) {
    const double R = large ? g.RL : g.RS;
    const double t = large ? g.tL : g.tS;
    const double F = large ? g.FL : g.FS;
    const double M = large ? g.ML : g.MS;
    const double alpha = g.alpha;
    const double B = std::tan(radians(alpha));
    const double cosA = std::cos(radians(alpha));
    const double sinA = std::sin(radians(alpha));

    const double ratioRt = quot(R, t);
    const double H = root(ratioRt);
    const double rho = quot(g.tC, t);
    const double X[2] = {quot(F, 2.0 * Pi * R) + quot(M, Pi * R * R), quot(F, 2.0 * Pi * R) - quot(M, Pi * R * R)};

    const char first = large ? 'A' : 'E';
    Coefficient c[4];
    for (int s = 0; s < 4; ++s) c[s] = interpolate(coefficientSet(static_cast<char>(first + s)), rho);

    double Mp, Qp, Mx, Qx;
    if (large) {
        Mp = -expOf(cubicFit(c[0], lnOf(H), lnOf(B)));
        Qp = -expOf(cubicFit(c[1], lnOf(H), lnOf(B)));
        Mx = -expOf(rationalFit(c[2], lnOf(ratioRt), lnOf(alpha)));
        Qx = -expOf(rationalFit(c[3], lnOf(ratioRt), lnOf(alpha)));
    } else {
        // The small-end fits differ in form; each is used as fitted.
        Mp = expOf(cubicFit(c[0], lnOf(ratioRt), lnOf(alpha)));
        Qp = rationalFit(c[1], ratioRt, alpha);
        Mx = rationalFit(c[2], H, B);
        Qx = cubicFit(c[3], lnOf(H), lnOf(B));
    }

    const double betaCy = fourthRoot(quot(3.0 * (1.0 - g.nuCy * g.nuCy), R * R * t * t));
    const double Rc = quot(R, cosA);
    const double betaCo = fourthRoot(quot(3.0 * (1.0 - g.nuCo * g.nuCo), Rc * Rc * g.tC * g.tC));

    keep(out.R, R);
    keep(out.t, t);
    keep(out.ratioRt, ratioRt);
    keep(out.rho, rho);
    keep(out.H, H);
    keep(out.F, F);
    keep(out.M, M);
    for (int j = 0; j < 2; ++j) keep(out.X[j], X[j]);
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < Coefficients; ++k) keep(out.coefficients[s][k], c[s][k]);
    keep(out.Mp, Mp);
    keep(out.Qp, Qp);
    keep(out.Mx, Mx);
    keep(out.Qx, Qx);
    keep(out.betaCy, betaCy);
    keep(out.betaCo, betaCo);
    keep(out.Rc, Rc);
    out.oneCy = out.oneCo = 1.0f;

    for (int i = 0; i < 2; ++i) {
        CaseValues& cv = out.cases[i];
        const double P = g.P[i];
        const double msPressure = Mp * P * t * t;
        const double qPressure = Qp * P * t;
        keep(cv.P, P);
        keep(cv.msPressure, msPressure);
        keep(cv.qPressure, qPressure);
        for (int j = 0; j < 2; ++j) {
            SignValues& sv = cv.sign[j];
            const double msLine = Mx * X[j] * t;
            const double Ms = msPressure + msLine;
            const double qLine = Qx * X[j];
            const double Q = qPressure + qLine;
            const double Ns = P * R / 2.0 + X[j];
            const double Ntheta = large ? P * R + 2.0 * betaCy * R * (Q - betaCy * Ms)
                                        : P * R - 2.0 * betaCy * R * (betaCy * Ms + Q);
            const double Ncs = Ns * cosA - Q * sinA;
            const double Qc = Q * cosA + Ns * sinA;
            const double Nctheta = large ? P * Rc + 2.0 * betaCo * Rc * (-betaCo * Ms - Qc)
                                         : P * Rc + 2.0 * betaCo * Rc * (Qc - betaCo * Ms);
            keep(sv.X, X[j]);
            keep(sv.msLine, msLine);
            keep(sv.Ms, Ms);
            keep(sv.qLine, qLine);
            keep(sv.Q, Q);
            keep(sv.Ns, Ns);
            keep(sv.Ntheta, Ntheta);
            keep(sv.Qc, Qc);
            keep(sv.Ncs, Ncs);
            keep(sv.Nctheta, Nctheta);

            auto stresses = [&](std::array<float, StressCount>& into, double Nm, double Nt, double wall, double nu) {
                const double sm = quot(Nm, wall);
                const double sb = quot(6.0 * Ms, wall * wall);
                const double tm = quot(Nt, wall);
                const double tb = quot(6.0 * nu * Ms, wall * wall);
                const double v[StressCount] = {sm, sb, sm + sb, sm - sb, tm, tb, tm + tb, tm - tb};
                for (int s = 0; s < StressCount; ++s) keep(into[s], v[s]);
            };
            stresses(sv.cylinder, Ns, Ntheta, t, g.nuCy);
            stresses(sv.cone, Ncs, Nctheta, g.tC, g.nuCo);
        }
    }
}

void calculateJunction(const ReducerEndLoads& loads) {
    const Entry g = entryValues(loads);
    JunctionCheck& k = CONJNC.junction;
    k = {};
    Keeper keep;
    const double cosA = std::cos(radians(g.alpha));
    const double Lmin = 2.0 * root(quot(g.RL * g.tC, cosA)) + 1.4 * root(quot(g.RS * g.tC, cosA));
    keep(k.RL, g.RL);
    keep(k.RS, g.RS);
    keep(k.tC, g.tC);
    keep(k.tL, g.tL);
    keep(k.tS, g.tS);
    keep(k.alpha, g.alpha);
    keep(k.B, std::tan(radians(g.alpha)));
    keep(k.Lmin, Lmin);
    keep(k.Lcone, g.Lcone);
    keep(k.Scy, g.Scy);
    keep(k.nuCy, g.nuCy);
    keep(k.Sco, g.Sco);
    keep(k.nuCo, g.nuCo);
    keep(k.limitCy, 3.0 * g.Scy);
    keep(k.limitCo, 3.0 * g.Sco);
    calculateEnd(k.large, g, true, keep);
    calculateEnd(k.small, g, false, keep);
    k.computed = true;
    keep.tell("B_CONJCK", CONJNC.junctionSaid);
}

// The knuckle stresses at one radius Rn with the half-angle of its load terms.
struct KnucklePosition {
    double R, Pe[2], sk[2], sm[2];
};

KnucklePosition knuckleLoads(double Rn, double halfAngle, double P, const Entry& g, double tk) {
    KnucklePosition p{};
    p.R = Rn;
    const double ch = std::cos(halfAngle);
    const double Y = quot(g.FL, Pi * ch * ch * Rn * Rn);
    const double Xm = quot(2.0 * g.ML, Pi * ch * ch * ch * Rn * Rn * Rn);
    p.Pe[0] = P + Y + Xm;
    p.Pe[1] = P + Y - Xm;
    for (int j = 0; j < 2; ++j) p.sm[j] = quot(Rn * p.Pe[j], 2.0 * tk);
    return p;
}

double largerMagnitude(const KnucklePosition& p) { return std::max(std::fabs(p.sk[0]), std::fabs(p.sk[1])); }

void calculateKnuckle(const ReducerEndLoads& loads) {
    const Entry g = entryValues(loads);
    KnuckleCheck& k = CONJNC.knuckle;
    k = {};
    Keeper keep;
    const double rk = INPARR(in::ReducerLargeKnuckleRadius) + g.c;
    // The corrosion allowance is added to the knuckle's thickness.
    const double tk = MASTARR(comp::KettleReducer, col::Thickness) + g.c;
    const double alphaR = radians(g.alpha);
    const double ratio = quot(INPARR(in::ReducerLargeKnuckleRadius), MASTARR(comp::KettleReducer, col::ConeLargeInsideDiameter) / 2.0);
    const double arc = rk * alphaR;
    const double Req = rk + (g.RL - rk) * root(quot(std::tan(alphaR), alphaR));
    const double Lk = 1.4 * root(tk * Req);
    const double Re = rk + quot(g.RL - rk, std::cos(alphaR));
    const bool longKnuckle = !(arc < Lk);
    const double cylinderTerm = g.RL * root(g.RL * g.tL);

    keep(k.rk, rk);
    keep(k.rkSmall, INPARR(in::ReducerSmallKnuckleRadius) + g.c);
    keep(k.tk, tk);
    keep(k.tL, g.tL);
    keep(k.tC, g.tC);
    keep(k.RL, g.RL);
    keep(k.alpha, g.alpha);
    keep(k.Scy, g.Scy);
    keep(k.FL, g.FL);
    keep(k.ML, g.ML);
    keep(k.alphaR, alphaR);
    keep(k.ratio, ratio);
    keep(k.threeTk, 3.0 * tk);
    keep(k.RLminusRk, g.RL - rk);
    keep(k.arc, arc);
    keep(k.Req, Req);
    keep(k.Lk, Lk);
    keep(k.Re, Re);
    k.longKnuckle = longKnuckle;

    double phi1 = 0, R1 = 0, phi2 = 0, alphaM = 0, R2 = 0;
    if (longKnuckle) {
        phi1 = quot(0.7 * root(tk * g.RL), rk);
        R1 = rk + (g.RL - rk) * root(quot(std::tan(phi1), phi1));
        phi2 = alphaR - quot(0.7 * root(tk * Re), rk);
        alphaM = (alphaR + phi2) / 2.0;
        R2 = rk + (g.RL - rk) * root(quot(std::tan(alphaR) - std::tan(phi2), alphaR - phi2));
        keep(k.phi1, phi1);
        keep(k.R1, R1);
        keep(k.phi2, phi2);
        keep(k.alphaM, alphaM);
        keep(k.R2, R2);
    }

    for (int i = 0; i < 2; ++i) {
        const double P = g.P[i];
        KnucklePosition shown{};
        if (!longKnuckle) {
            shown = knuckleLoads(Req, alphaR / 2.0, P, g, tk);
            const double meridian = 0.7 * P * (Re * root(Re * g.tC) + cylinderTerm);
            const double below = 0.7 * (g.tC * root(Re * g.tC) + g.tL * root(g.RL * g.tL)) + rk * tk * alphaR;
            for (int j = 0; j < 2; ++j)
                shown.sk[j] = quot(meridian + alphaR * (P * rk * Req - 0.5 * shown.Pe[j] * Req * Req), below);
        } else {
            KnucklePosition at[2] = {knuckleLoads(R1, phi1 / 2.0, P, g, tk), knuckleLoads(R2, alphaM / 2.0, P, g, tk)};
            const double phi[2] = {phi1, phi2};
            for (int n = 0; n < 2; ++n) {
                const double Rn = at[n].R;
                const double below = 0.7 * (tk * root(Rn * tk) + g.tL * root(g.RL * g.tL));
                for (int j = 0; j < 2; ++j)
                    at[n].sk[j] =
                        quot(phi[n] * (Rn * rk * P - 0.5 * Rn * Rn * at[n].Pe[j]) + 0.7 * P * cylinderTerm, below);
            }
            // The page shows the position whose knuckle stress is the larger.
            shown = largerMagnitude(at[1]) > largerMagnitude(at[0]) ? at[1] : at[0];
        }
        KnuckleCase& kc = k.cases[i];
        keep(kc.P, P);
        keep(kc.Req, shown.R);
        for (int j = 0; j < 2; ++j) {
            keep(kc.Pe[j], shown.Pe[j]);
            keep(kc.sk[j], shown.sk[j]);
            keep(kc.sm[j], shown.sm[j]);
        }
    }
    k.computed = true;
    keep.tell("B_CONJC2", CONJNC.knuckleSaid);
}

}  // namespace

const CoefficientSet& coefficientSet(char set) {
    static constexpr const CoefficientSet* Sets[] = {&SetA, &SetB, &SetC, &SetD, &SetE, &SetF, &SetG, &SetH};
    const int at = set - 'A';
    return *Sets[at >= 0 && at < 8 ? at : 0];
}

Coefficient interpolate(const CoefficientSet& set, double rho) {
    Coefficient c{};
    for (int k = 0; k < set.count; ++k) {
        const auto& row = set.table[k];
        if (std::isnan(rho)) {
            c[k] = Nan;
        } else if (rho <= RatioColumns[0]) {
            c[k] = row[0];
        } else if (rho >= RatioColumns[Ratios - 1]) {
            c[k] = row[Ratios - 1];
        } else {
            int n = 0;
            while (n + 2 < Ratios && rho > RatioColumns[n + 1]) ++n;
            const double x1 = RatioColumns[n], x2 = RatioColumns[n + 1];
            c[k] = row[n] + (rho - x1) / (x2 - x1) * (row[n + 1] - row[n]);
        }
    }
    return c;
}

double cubicFit(const Coefficient& c, double x, double y) {
    return c[0] + c[1] * x + c[2] * y + c[3] * x * x + c[4] * y * y + c[5] * x * y + c[6] * x * x * x +
           c[7] * y * y * y + c[8] * x * y * y + c[9] * x * x * y;
}

double rationalFit(const Coefficient& c, double x, double y) {
    const double above = c[0] + c[2] * x + c[4] * y + c[6] * x * x + c[8] * y * y + c[10] * x * y;
    const double below = 1.0 + c[1] * x + c[3] * y + c[5] * x * x + c[7] * y * y + c[9] * x * y;
    return quot(above, below);
}

}  // namespace junction

void CalculateConeJunction(const ReducerEndLoads& loads) {
    if (ConeKnuckleGiven()) junction::calculateKnuckle(loads);
    else junction::calculateJunction(loads);
}

}  // namespace pyrle
