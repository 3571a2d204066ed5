// The TEMA flexible-shell-element analysis (RCB-8) of a thick-walled expansion joint: an
// annular ring (thickness t, mean radii a and b) between an inner and an outer
// cylindrical element, for the seven load cases of the fixed-tubesheet
// calculation. Constants 0.0916, 1.285 and the ring coefficients belong to a
// Poisson ratio of 0.3. Everything is left in COMPRSLT set A for the caller
// to store as component 118 or 119.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calc/tubesheets/expansion_joint.h"
#include "calc/tubesheets/expansion_joint_charts.h"
#include "data/bits_key.h"
#include "data/fixed_tubesheet_records.h"
#include "data/input.h"
#include "data/input_items.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/words.h"
#include "platform/host.h"

namespace pyrle {
namespace {

constexpr int Cases = 7;
// The largest magnitude a record word takes.
constexpr double RecordLimit = 1.2E38;

float& A(int record, int word) { return COMPRSLT.A(word, record); }

// The record copy of a working value: limited in magnitude, and a value that
// could not be formed is 0.
float word(double v) {
    if (std::isnan(v)) return 0.0f;
    return static_cast<float>(std::clamp(v, -RecordLimit, RecordLimit));
}

// A stress that could not be formed is kept at the limit, so that no check
// passes on it.
float stressWord(double v, bool sound = true) {
    return sound && std::isfinite(v) ? word(v) : static_cast<float>(RecordLimit);
}

double quotient(double n, double d) {
    const double v = d != 0.0 ? n / d : 0.0;
    return std::isfinite(v) ? v : 0.0;
}

// One cylindrical element of the joint.
struct Element {
    bool present = false;  // a thickness and a modulus: finite constants
    double t = 0.0, E = 0.0, R = 0.0;
    double length = 0.0, fullLength = 0.0, beta = 0.0, D = 0.0, x = 0.0;
    double ss = 0.0, cc = 0.0, sum = 0.0, squares = 0.0, F1 = 0.0, F2 = 0.0, F3 = 0.0;
    double zeta = 0.0, q = 0.0, m = 0.0, k = 1.0;
    std::array<double, 5> c{};
};

// sin y sinh y, cos y cosh y, sinh y + sin y, their squares' sum and F1 to F3.
// Each function is taken once: the sweep analyses thousands of joints a run.
void elementFunctions(Element& e) {
    const double y = e.x;
    const double sn = std::sin(y), cs = std::cos(y), sh = std::sinh(y), ch = std::cosh(y);
    e.ss = sn * sh;
    e.cc = cs * ch;
    e.sum = sh + sn;
    e.squares = e.ss * e.ss + e.cc * e.cc;
    if (e.sum != 0.0) {
        e.F1 = (ch + cs) / e.sum;
        e.F2 = (sh - sn) / e.sum;
        e.F3 = (ch - cs) / e.sum;
    }
}

// The correction factor k of an element from its thickness ratio q, modulus
// ratio m and length ratio zeta.
void correction(Element& e) {
    const double q = e.q;
    auto& c = e.c;
    if (q >= 1.0 || q <= 0.0) {
        c[0] = ((0.226216 * q - 1.707962) * q + 3.3731) / 1000.0;
        c[1] = (0.320037 - 0.0307508 * q) * q - 0.403287;
        c[2] = (0.582549 - 0.0547812 * q) * q - 0.684978;
        c[3] = (0.168201 - 0.015728 * q) * q - 0.201334;
    } else {
        c[0] = 0.338172 / q - 0.364661 - 0.0366351 / (q * q);
        c[1] = 1.01164 / q - 1.06871 - 0.122627 / (q * q);
        c[2] = (1.76415 - 5.46103 * q * q) * q + 0.0696709;
        c[3] = (0.918656 - 2.00749 * q * q) * q - 0.142734;
    }
    const double z = e.zeta;
    c[4] = e.m > 0.0 ? (c[1] / (z * z) - c[0] - c[2] / (z * z * z) + c[3] / (z * z * z * z)) / std::pow(e.m, 0.2)
                     : 0.0;
    // The base is 2.718 as the correlation was fitted, not e.
    e.k = q == 1.0 && e.m == 1.0 ? 1.0 : std::pow(2.718, std::clamp(c[4], -174.0, 174.0));
}

void progressLine(double t, double D) {
    if (!hostProgressHeard()) return;
    char values[48];
    std::snprintf(values, sizeof values, "%10.4f%10.4f", t, D);
    hostProgress(3, std::string(" B_EXJANA - TEMA expansion joint, Thk and OD: ") + values);
}

void analyseJoint(const JointAnalysisArgs& g, float& chartFactor) {
    const double Do = g.shellOd, ts = g.shellThickness, Es = g.shellModulus;
    const double D = g.jointOd, t = g.jointThickness, Ej = g.jointModulus;
    const double to = g.outerThickness, Eo = g.outerModulus;
    const double ri = g.innerKnuckle, ro = g.outerKnuckle, fi = g.innerFlange, fo = g.outerFlange;
    const double z = g.shellOutside, h = g.outerHalfLength;
    const std::int64_t N = g.joints > 0 ? g.joints : 1;
    const double ps = g.shellPressure, pt = g.tubePressure;
    const double Pd = g.pd, PsE = g.psEffective, PtE = g.ptEffective;

    A(5, 17) = word(t);
    A(5, 18) = word(ts);
    A(5, 19) = word(to);
    A(5, 20) = word(D);
    A(5, 21) = word(Do);
    A(5, 24) = word(ri);
    A(5, 25) = word(ro);
    A(5, 26) = word(fi);
    A(5, 27) = word(fo);
    A(5, 28) = word(h);
    A(5, 29) = word(z);
    A(5, 31) = static_cast<float>(N);
    A(5, 36) = word(ps);
    A(5, 37) = word(pt);
    A(5, 38) = word(Pd);
    A(5, 39) = word(PsE);
    A(5, 40) = word(PtE);
    A(4, 66) = 0.0f;

    // Load value P and joint pressure p of the seven cases.
    std::array<double, Cases> P = {-Pd, PsE, pt - PtE, pt + PsE - PtE, PsE - Pd, pt - Pd - PtE, pt - Pd + PsE - PtE};
    std::array<double, Cases> p = {0.0, ps, 0.0, ps, ps, 0.0, ps};
    // The differential expansion of the operating conditions themselves, as the
    // fixed-tubesheet pass left it: new state in pass 2, corroded in pass 4.
    if (std::lround(INPARR(in::PerCaseConditions)) == 2 && std::lround(INPARR(in::TestAsDesign)) != 2) {
        const bool corroded = std::lround(g.pass) == 4;
        const std::int64_t u = corroded ? 2 : 1;
        const std::int64_t pass = corroded ? 4 : 2;
        // A condition the job does not give leaves its case the governing
        // expansion Pd (the design pass's, worked at the governing
        // condition's temperatures) and the design pressures of the table.
        if (operatingConditionGiven(1)) P[0] = -TSHRES.pd(u, pass, 1);
        if (operatingConditionGiven(3)) {
            P[4] = PsE - TSHRES.pd(u, pass, 3);
            p[4] = TSHRES.shellPressure(6);
        }
        if (operatingConditionGiven(2)) P[5] = (pt - PtE) - TSHRES.pd(u, pass, 2);
        if (operatingConditionGiven(4)) {
            P[6] = (pt + PsE - PtE) - TSHRES.pd(u, pass, 4);
            p[6] = TSHRES.shellPressure(7);
        }
    }

    // Element geometry: a knuckle makes the element part of the joint.
    Element e1, e2;
    e1.t = ri > 0.0 ? t : ts;
    e1.E = ri > 0.0 ? Ej : Es;
    e2.t = ro > 0.0 ? t : to;
    e2.E = ro > 0.0 ? Ej : Eo;
    const double d = Do - 2.0 * ts;
    const double a = (d + e1.t) / 2.0;
    const double b = (D - e2.t) / 2.0;
    const double a1 = ri + fi + t / 2.0;
    const double b1 = ro + fo + t / 2.0;
    e1.R = a;
    e2.R = b;
    for (Element* e : {&e1, &e2}) {
        const double rt = e->R * e->t;
        e->present = e->t > 0.0 && e->E > 0.0 && rt > 0.0;
        e->fullLength = rt > 0.0 ? 2.0 * std::sqrt(rt) : 0.0;
        e->beta = rt > 0.0 ? 1.285 / std::sqrt(rt) : 0.0;
        e->D = 0.0916 * e->E * e->t * e->t * e->t;
    }
    e1.length = std::min(e1.fullLength, z + a1);
    e2.length = std::min(e2.fullLength, h + b1);
    const double Dj = 0.0916 * Ej * t * t * t;
    const double rho = quotient(b, a);
    const double phi = quotient(a * a, b * b - a * a);
    const double L = rho > 0.0 ? std::log(rho) : 0.0;
    const double rhoP = quotient(a, b);
    const double lnRhoP = rhoP > 0.0 ? std::log(rhoP) : 0.0;

    A(5, 35) = word(d);
    A(5, 82) = word(e1.fullLength);
    A(5, 83) = word(e2.fullLength);
    const double geometry[] = {e1.t, e2.t, a, b, a1, b1, e1.length, e2.length, e1.beta, e2.beta, e1.D, e2.D, Dj};
    for (int i = 0; i < 13; ++i) A(4, 32 + i) = word(geometry[i]);

    // Element functions and correction factors.
    e1.q = quotient(ts, e1.t);
    e2.q = quotient(to, e2.t);
    e1.m = quotient(e1.E, Es);
    e2.m = Eo > 0.0 ? quotient(e2.E, Eo) : 0.0;
    const double rootA = std::sqrt(std::max(0.0, a * e1.t));
    const double rootB = std::sqrt(std::max(0.0, b * e2.t));
    e1.zeta = std::max(0.4, quotient(a1, rootA));
    e2.zeta = std::max(0.4, quotient(b1, rootB));
    int n = 0;
    for (Element* e : {&e1, &e2}) {
        e->x = e->beta * e->length;
        elementFunctions(*e);
        correction(*e);
        A(1, 1 + n) = word(std::min(e->ss, RecordLimit));
        A(1, 3 + n) = word(e->cc);
        A(1, 5 + n) = word(std::min(e->sum, RecordLimit));
        A(1, 7 + n) = word(e->F1);
        A(1, 9 + n) = word(e->F2);
        A(1, 11 + n) = word(e->F3);
        A(1, 34 + n) = word(e->k);
        A(1, 92 + n) = word(e->x);
        A(1, 96 + n) = word(e->zeta);
        A(1, 98 + n) = word(e->q);
        for (int i = 0; i < 5; ++i) A(2, 2 + 2 * i + n) = word(e->c[i]);
        ++n;
    }
    A(1, 100) = word(e1.m);
    A(2, 1) = word(e2.m);

    // Ring constants. An element without thickness or modulus is infinitely
    // flexible: its edge moment vanishes and its flexibility term K45 or K46
    // (kept as 0) drops out with the determinant K55 reduced to the other row.
    auto flexibility = [](const Element& e) {
        return quotient(e.k, e.beta * e.D) * (e.F3 - quotient(e.F2 * e.F2, 2.0 * e.F1));
    };
    const double K45 = e1.present ? flexibility(e1) : 0.0;
    const double K46 = e2.present ? flexibility(e2) : 0.0;
    const double K49 = quotient(-a * phi * (1.428 * rho * rho + 0.769), Dj);
    const double K50 = quotient(2.2 * a * phi * rho * rho, Dj);
    const double K51 = quotient(-a * a * (((3.714 * rho * rho + 2.0) * phi + 2.0) * L + 1.538), 4.0 * Dj);
    const double K52 = quotient(-2.2 * b * phi, Dj);
    const double K53 = quotient(b * phi * (0.769 * rho * rho + 1.428), Dj);
    const double K54 = quotient(-a * b * (5.714 * phi * L + 1.538), 4.0 * Dj);
    double K55 = 0.0;
    // The edge moments (M1, M2) of the right-hand sides (V1, V2).
    auto moments = [&](double V1, double V2) -> std::array<double, 2> {
        if (e1.present && e2.present) {
            return {quotient(K50 * V2 - (K46 + K53) * V1, K55), quotient((K45 - K49) * V2 + K52 * V1, K55)};
        }
        if (e1.present) return {quotient(-V1, K55), 0.0};
        if (e2.present) return {0.0, quotient(-V2, K55)};
        return {0.0, 0.0};
    };
    if (e1.present && e2.present) {
        K55 = (K49 - K45) * (K46 + K53) - K50 * K52;
    } else if (e1.present) {
        K55 = K49 - K45;
    } else if (e2.present) {
        K55 = K46 + K53;
    }
    const auto unitMoments = moments(K51, K54);
    const double K56 = unitMoments[0];
    const double K57 = unitMoments[1];
    const double K58 = 0.385 * a * a + 1.429 * b * b * L * phi;
    const double K59 = b * b * (-0.385 - 1.429 * L * phi);
    const double K60 = 0.25 * a * b * b * (3.714 * L * L * phi + quotient(1.269, phi * rho * rho));
    const double K61 = rhoP;
    const double K62 = quotient(std::pow(rhoP, 4) * lnRhoP, 1.0 - rhoP * rhoP);
    const double K63 = K62 + 0.51 - 0.635 * rhoP * rhoP;
    const double K64 = 0.635 * (1.0 - rhoP * rhoP) + K62;
    const double K65 = 3.714 * K62 + 2.357 * rhoP * rhoP;
    const double K[] = {K45, K46, phi, rho, K49, K50, K51, K52, K53, K54, K55,
                        K56, K57, K58, K59, K60, K61, K62, K63, K64, K65};
    for (int i = 0; i < 21; ++i) A(4, 45 + i) = word(K[i]);
    // A ring without thickness or span, or a singular moment system, has no
    // analysis: its stresses stay at the limit (no check passes on them) and
    // it gives no spring rate.
    bool sound = t > 0.0 && Ej > 0.0 && a > 0.0 && b > a && std::isfinite(Dj);
    if (e1.present || e2.present) sound = sound && K55 != 0.0 && std::isfinite(K55);

    // Chart factor and spring rate.
    float f = 0.0f;
    B_EXJFAC(f);
    const double bounded = std::isfinite(f) ? std::clamp(static_cast<double>(f), 1.0, 3.0) : 3.0;
    chartFactor = static_cast<float>(bounded);
    const double K1 = sound ? std::fabs(quotient(6.283 * bounded * a * Dj, K56 * K58 + K57 * K59 + K60)) : 0.0;
    A(6, 26) = word(K1);
    A(4, 66) = word(K1 / (2.0 * static_cast<double>(N)));

    // Evaluation points (e, u): positions, arguments y and the thickness there.
    const double position[2][2] = {{e1.length, a1}, {e2.length, b1}};
    A(2, 96) = word(e1.length);
    A(2, 97) = word(e2.length);
    A(2, 98) = word(a1);
    A(2, 99) = word(b1);
    A(2, 100) = word(a);
    A(3, 1) = word(b);
    auto thicknessAt = [&](int e, double y0) {
        if (e == 1) return y0 > z ? e1.t : (y0 < z ? ts : std::min(e1.t, ts));
        const double v = y0 > h ? e2.t : (y0 < h ? to : std::min(e2.t, to));
        return v > 0.0 ? v : t;
    };
    double tau[2][2];
    double y[2][2];
    // sin, sinh, cos and cosh of each point's argument, the same in every case.
    double sinY[2][2], sinhY[2][2], cosY[2][2], coshY[2][2];
    for (int e = 1; e <= 2; ++e) {
        const Element& el = e == 1 ? e1 : e2;
        for (int u = 0; u <= 1; ++u) {
            const double y0 = el.length - position[e - 1][u];
            tau[e - 1][u] = thicknessAt(e, y0);
            const double yy = el.beta * y0;
            y[e - 1][u] = yy;
            sinY[e - 1][u] = std::sin(yy);
            sinhY[e - 1][u] = std::sinh(yy);
            cosY[e - 1][u] = std::cos(yy);
            coshY[e - 1][u] = std::cosh(yy);
        }
    }
    A(3, 100) = word(y[0][0]);
    A(4, 1) = word(y[1][0]);
    A(4, 2) = word(y[0][1]);
    A(4, 3) = word(y[1][1]);
    // Record 3 word w, counted on into record 4 past 100.
    auto deflectionWord = [](int w) -> float& { return w > 100 ? A(4, w - 100) : A(3, w); };

    const double tauCombined[2] = {std::min(t, e1.t), std::min(t, e2.t)};
    const double rhoP3 = std::pow(rhoP, 3);
    const double logAB = std::log(a / b);
    double lastMoment[2] = {0.0, 0.0};
    for (int c = 1; c <= Cases; ++c) {
        const double Pc = P[c - 1];
        const double pc = p[c - 1];
        const double Q = Pc * a / 2.0;
        const double delta1 = e1.present ? (a * a * pc - 0.3 * a * Q) / (e1.E * e1.t) : 0.0;
        const double delta2 =
            e2.present ? (b * b * pc - 0.3 * ((b * b - a * a) * pc / 2.0 + a * Q)) / (e2.E * e2.t) : 0.0;
        const double T = quotient(b * b * b * pc, 8.0 * Dj);
        const double U1 = -T * (2.0 * rhoP * K64 + 0.5 * rhoP3 + quotient(K65, rhoP) + 2.0 * rhoP3 * lnRhoP);
        const double U2 = T * (0.5 - rhoP * rhoP - 2.0 * K64 - K65);
        const double V1 = U1 + delta1 * e1.beta + K51 * Q;
        const double V2 = U2 - delta2 * e2.beta * quotient(e2.F2, e2.F1) + K54 * Q;
        const auto M = moments(V1, V2);
        const double M1 = M[0];
        const double M2 = M[1];

        const double Acoef = (((M1 - M2) - 0.65 * a * lnRhoP * Q) * phi + 0.0875 * b * b * K65 * pc) * b * b;
        const double Bcoef = phi * rho * rho * M2 - phi * M1 + 0.65 * a * phi * lnRhoP * Q -
                             (0.4125 * a * a + 0.325 * K64 * b * b) * pc;
        const double Ccoef = 0.206 * pc;
        const double Gcoef = 0.65 * a * (Q - a * pc / 2.0);
        auto ringStress = [&](double r, double logRB) {
            if (!(r > 0.0) || !(b > 0.0)) return 0.0;
            return 6.0 / (t * t) * (Acoef / (r * r) + Bcoef + Ccoef * r * r + Gcoef * logRB);
        };
        // The radius of the largest bending stress inside the ring, where the
        // ring carries pressure.
        double rStar = 0.0;
        if (pc != 0.0) {
            rStar = b;
            const double disc = Gcoef * Gcoef + 16.0 * Acoef * Ccoef;
            if (disc > 0.0) {
                const double root = std::sqrt(disc);
                const double under1 = (root - Gcoef) / (4.0 * Ccoef);
                const double under2 = -(root + Gcoef) / (4.0 * Ccoef);
                if (under1 > 0.0) {
                    const double r1 = std::sqrt(under1);
                    if (r1 >= a) rStar = std::min(r1, b);
                }
                if (under2 > 0.0) {
                    const double r2 = std::sqrt(under2);
                    if (r2 >= a && r2 <= b) rStar = r2;
                }
            }
        }
        A(1, 12 + c) = word(a);
        A(1, 19 + c) = word(b);
        A(1, 26 + c) = word(rStar);
        A(1, 35 + c) = word(Pc);
        auto stress = [](int group, int cs) -> float& { return A(1, 35 + 7 * group + cs); };
        stress(1, c) = stressWord(ringStress(a, logAB), sound);
        stress(2, c) = stressWord(ringStress(b, std::log(b / b)), sound);
        stress(3, c) = pc != 0.0 || !sound ? stressWord(ringStress(rStar, std::log(rStar / b)), sound) : 0.0f;

        A(2, 11 + c) = word(pc);
        A(2, 18 + c) = word(Q);
        A(2, 25 + c) = word(delta1);
        A(2, 32 + c) = word(delta2);
        A(2, 39 + c) = word(U1);
        A(2, 46 + c) = word(U2);
        A(2, 53 + c) = word(M1);
        A(2, 60 + c) = word(M2);
        A(2, 67 + c) = word(Bcoef);
        A(2, 74 + c) = word(Acoef);
        A(2, 81 + c) = word(Ccoef);
        A(2, 88 + c) = word(Gcoef);

        // The shell elements: hoop stress at two points each, and the combined
        // stress at the ring.
        const double Ne[2] = {Q, quotient(a * Q, b) + quotient(pc * (b * b - a * a), 2.0 * b)};
        const double Me[2] = {M1, M2};
        for (int e = 1; e <= 2; ++e) {
            const Element& el = e == 1 ? e1 : e2;
            const double Mom = Me[e - 1];
            for (int u = 0; u <= 1; ++u) {
                const double tu = tau[e - 1][u];
                double delta = 0.0, Ca = 0.0, Cb = 0.0, w = 0.0, hoop = 0.0;
                // An element whose thickness at the point is none has no hoop stress to pass.
                if (el.present && !(tu > 0.0 && el.R > 0.0)) hoop = HUGE_VAL;
                if (el.present && tu > 0.0 && el.R > 0.0) {
                    delta = el.R / (tu * el.E) * (pc * el.R - 0.3 * Ne[e - 1]);
                    const double W = 2.0 * el.k * el.D * el.beta * el.beta;
                    const double MW = quotient(Mom, W);
                    Ca = quotient(el.cc * MW - el.ss * delta, el.squares);
                    Cb = -quotient(el.ss * MW + el.cc * delta, el.squares);
                    w = Ca * sinY[e - 1][u] * sinhY[e - 1][u] + Cb * cosY[e - 1][u] * coshY[e - 1][u];
                    hoop = (delta + w) * el.E / el.R;
                }
                const int at = 7 * e + c + 14 * u;
                A(3, 8 + at) = word(delta);
                A(3, 36 + at) = word(Ca);
                A(3, 64 + at) = word(Cb);
                deflectionWord(96 + at) = word(w);
                const int group = 4 + (e - 1) + 2 * u;
                stress(group, c) = el.present || !sound ? stressWord(hoop, sound) : 0.0f;
            }
            const double tc = tauCombined[e - 1];
            double combined = 0.0;
            if (el.present) {
                combined = tc > 0.0 ? std::fabs(6.0 * Mom / (tc * tc)) + std::fabs(Ne[e - 1] / tc) : HUGE_VAL;
            }
            A(5, 33 + 7 * e + c) = el.present || !sound ? stressWord(combined, sound) : 0.0f;
            lastMoment[e - 1] = Mom;
        }
    }
    A(3, 2) = word(tau[0][1]);
    A(3, 3) = word(tau[1][1]);
    A(3, 4) = word(e1.E);
    A(3, 5) = word(e2.E);
    A(3, 6) = word(lastMoment[0]);
    A(3, 7) = word(lastMoment[1]);
    A(3, 10) = word(e1.D);
    A(3, 11) = word(e2.D);
    A(3, 12) = word(e1.beta);
    A(3, 13) = word(e2.beta);
    A(3, 14) = word(e1.length);
    A(3, 15) = word(e2.length);
}

// The analyses of this run by what they read: the arguments, the two input
// words that choose the differential-expansion form and the fixed-tubesheet
// values of that form. The sweep analyses the same joints again and again as
// the tubesheet thickness moves; the analysis hangs on nothing else, so a kept
// one writes exactly the words a fresh one would.
constexpr int kKeyWords = 30;
using AnalysisKey = BitsKey<kKeyWords>;
constexpr std::size_t kSetAWords = 600;
// The words an analysis wrote, as runs (first word, count) of set A. Joints
// of one run nearly always write the same words, so analyses share them.
using WrittenRuns = std::vector<std::pair<std::uint16_t, std::uint16_t>>;
using WrittenMask = std::array<std::uint8_t, kSetAWords>;
struct KeptAnalysis {
    AnalysisKey key;
    // The words of set A the analysis wrote, run after run.
    std::vector<float> words;
    std::shared_ptr<const WrittenRuns> runs;
    float chartFactor = 0.0f;
    float mark19 = 0.0f, mark20 = 0.0f;  // MASTARR(comp::ExpansionJoint, col::FirstChartOutOfRange) and (117, 20)
};
// The latest analyses, the oldest giving way: the sweep comes back to a joint
// mostly within a few dozen analyses, and a store of every joint of a run
// would fill megabytes of fresh pages in a process that runs one job.
constexpr std::size_t kKeptSlots = 64;
std::vector<KeptAnalysis> keptSlots;
std::size_t nextSlot = 0;
std::unordered_map<AnalysisKey, std::size_t, BitsKeyHash> kept;  // key -> slot
WrittenMask lastMask{};
std::shared_ptr<const WrittenRuns> lastRuns;

std::shared_ptr<const WrittenRuns> runsOf(const WrittenMask& mask) {
    if (lastRuns && mask == lastMask) return lastRuns;
    auto runs = std::make_shared<WrittenRuns>();
    for (std::size_t i = 0; i < kSetAWords;) {
        if (!mask[i]) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        while (i < kSetAWords && mask[i]) ++i;
        runs->emplace_back(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(i - first));
    }
    lastMask = mask;
    lastRuns = std::move(runs);
    return lastRuns;
}

// Operating conditions 1 to 4 the job gives, one bit each.
std::uint32_t givenConditions() {
    std::uint32_t mask = 0;
    for (int i = 1; i <= 4; ++i)
        if (operatingConditionGiven(i)) mask |= 1u << (i - 1);
    return mask;
}

AnalysisKey keyOf(const JointAnalysisArgs& g) {
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    const bool corroded = std::lround(g.pass) == 4;
    const std::int64_t u = corroded ? 2 : 1;
    const std::int64_t pass = corroded ? 4 : 2;
    const auto joints = static_cast<std::uint64_t>(g.joints);
    return {bits(g.shellOd),
            bits(g.shellThickness),
            bits(g.shellModulus),
            bits(g.jointOd),
            bits(g.jointThickness),
            bits(g.jointModulus),
            bits(g.outerThickness),
            bits(g.innerKnuckle),
            bits(g.outerKnuckle),
            bits(g.innerFlange),
            bits(g.outerFlange),
            bits(g.shellOutside),
            bits(g.outerHalfLength),
            bits(g.outerModulus),
            static_cast<std::uint32_t>(joints),
            static_cast<std::uint32_t>(joints >> 32),
            bits(g.shellPressure),
            bits(g.tubePressure),
            bits(g.pd),
            bits(g.psEffective),
            bits(g.ptEffective),
            bits(g.pass),
            bits(INPARR(in::PerCaseConditions)),
            bits(INPARR(in::TestAsDesign)),
            bits(TSHRES.pd(u, pass, 1)),
            bits(TSHRES.pd(u, pass, 2)),
            bits(TSHRES.pd(u, pass, 3)),
            bits(TSHRES.pd(u, pass, 4)),
            bits(TSHRES.shellPressure(6)) ^ (bits(TSHRES.shellPressure(7)) * 2654435761u),
            // Which of operating conditions 1 to 4 the job gives.
            givenConditions()};
}

}  // namespace

void B_EXJANA(const JointAnalysisArgs& g, float& chartFactor) {
    progressLine(g.jointThickness, g.jointOd);
    float* const setA = COMPRSLT.A.data();
    const AnalysisKey key = keyOf(g);
    if (const auto it = kept.find(key); it != kept.end()) {
        const KeptAnalysis& k = keptSlots[it->second];
        const float* from = k.words.data();
        for (const auto& [first, count] : *k.runs) {
            std::copy_n(from, count, setA + first);
            from += count;
        }
        chartFactor = k.chartFactor;
        MASTARR(comp::ExpansionJoint, col::FirstChartOutOfRange) = k.mark19;
        MASTARR(comp::ExpansionJoint, col::SecondChartOutOfRange) = k.mark20;
        return;
    }
    // Which words the analysis writes is read off a fill no analysis writes
    // (a NaN of its own payload; the analysis stores no NaN), and the words
    // it leaves keep the caller's values.
    constexpr std::uint32_t kUnwritten = 0x7fa5a5a5u;
    const float unwritten = std::bit_cast<float>(kUnwritten);
    std::array<float, kSetAWords> before;
    std::copy_n(setA, kSetAWords, before.begin());
    std::fill_n(setA, kSetAWords, unwritten);
    analyseJoint(g, chartFactor);
    WrittenMask written;
    // On the words as bits, without branches, so that the compiler takes them
    // several at a time: a few thousand new joints a run pass through here.
    std::array<std::uint32_t, kSetAWords> now, old;
    std::memcpy(now.data(), setA, sizeof now);
    std::memcpy(old.data(), before.data(), sizeof old);
    for (std::size_t i = 0; i < kSetAWords; ++i) {
        const std::uint32_t keep = now[i] != kUnwritten ? ~0u : 0u;
        written[i] = static_cast<std::uint8_t>(keep & 1u);
        now[i] = (now[i] & keep) | (old[i] & ~keep);
    }
    std::memcpy(setA, now.data(), sizeof now);
    if (keptSlots.size() < kKeptSlots) keptSlots.resize(kKeptSlots);
    KeptAnalysis& k = keptSlots[nextSlot];
    if (k.runs) kept.erase(k.key);
    kept.emplace(key, nextSlot);
    nextSlot = (nextSlot + 1) % kKeptSlots;
    k.key = key;
    k.runs = runsOf(written);
    k.words.clear();
    for (const auto& [first, n] : *k.runs) k.words.insert(k.words.end(), setA + first, setA + first + n);
    k.chartFactor = chartFactor;
    k.mark19 = MASTARR(comp::ExpansionJoint, col::FirstChartOutOfRange);
    k.mark20 = MASTARR(comp::ExpansionJoint, col::SecondChartOutOfRange);
}

void ResetJointAnalysisRun() {
    kept.clear();
    for (KeptAnalysis& k : keptSlots) k.runs.reset();
    nextSlot = 0;
    lastMask = {};
    lastRuns.reset();
}

}  // namespace pyrle
