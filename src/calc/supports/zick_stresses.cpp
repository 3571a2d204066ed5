// Zick's stresses of one saddle and the ring section in its plane, in inches,
// pounds and psi.
#include <cmath>
#include <numbers>

#include "calc/supports/zick.h"

namespace pyrle {

namespace {

constexpr double Pi = std::numbers::pi;

// a / b, or 0 with ok cleared when it cannot be formed.
double quot(double a, double b, bool& ok) {
    const double r = b != 0.0 ? a / b : 0.0;
    if (b == 0.0 || !std::isfinite(r)) {
        ok = false;
        return 0.0;
    }
    return r;
}

double root(double x, bool& ok) {
    if (!(x >= 0.0)) {
        ok = false;
        return 0.0;
    }
    return std::sqrt(x);
}

}  // namespace

// Zick's stresses of one saddle: longitudinal bending at the saddle and at
// midspan, tangential shear in the shell and the head, the head's extra stress,
// the circumferential stress at the horn and at the bottom. Inches, pounds,
// psi; Q the saddle load [lb], A its distance from the shell end [in].
ZickResult ZickSaddleStresses(const ZickInput& in, const ZickHead& head, const ZickSaddle& s) {
    ZickResult r;
    bool ok = in.R > 0.0 && in.L > 0.0 && s.A > 0.0 && in.t - in.c > 0.0;
    const double R = in.R, L = in.L, A = s.A, Q = s.Q, H = s.H;
    const double tn = in.t - in.c;
    const double x = quot(A, R, ok);
    const ZickCoefficients k = ZickCoefficientsAt(in.theta, in.rings);
    const double F0 = quot(Q * L, 4.0 * Pi * R * R * tn, ok);

    // Pressure stress of the head at this end; a saddle away from it takes none.
    const double th = head.t - head.c;
    const double eh = head.E > 0.0 ? head.E : 1.0;
    if (head.code == 1.0) r.headLength = head.id;
    if (head.code == 2.0) r.headLength = head.crown * head.M;
    if (head.code == 3.0) r.headLength = head.id / 2.0;
    if ((head.code == 1.0 || head.code == 2.0 || head.code == 3.0) && th > 0.0 && x <= 0.501) {
        r.headPressure = in.P * (r.headLength + 0.2 * th) / (2.0 * eh * th);
    }

    const double f1 = 1.0 + 4.0 * H / (3.0 * L);
    const double kz = quot((1.0 - A / L) + (R * R - H * H) / (2.0 * A * L), f1, ok);
    // Zick's M1 / (pi R^2 t), with what hangs beyond the saddle on top.
    double m1 = F0 * (4.0 * A / L) * (1.0 - kz);
    if (s.overhang != 0.0) m1 += quot(s.overhang, Pi * R * R * tn, ok);
    r.S1saddle = quot(m1, k.k1, ok);
    r.S1mid = F0 * (quot(1.0 + 2.0 * (R * R - H * H) / (L * L), f1, ok) - 4.0 * A / L);

    const double span = quot(Q * (L - 2.0 * A - H), R * tn * (L + H), ok);
    if (in.rings) r.ringShear = 0.318 * span;
    if (A > R) r.shellShearAway = k.k2 * span;
    if (r.headPressure > 0.0) r.headShear = quot(k.k3 * Q, R * th, ok);
    if (A <= R) r.shellShearNear = quot(k.k3 * Q, R * tn, ok);

    r.k6 = HornK6(x, in.theta);
    r.tHorn = tn + (x <= 0.501 ? in.tw : 0.0);
    const double tp = r.tHorn;
    if (!(tp > 0.0)) ok = false;
    const double sa = quot(-Q, 4.0 * tp * (in.bEff + 1.56 * root(tp * R, ok)), ok);
    const double sb = L < 8.0 * R ? quot(12.0 * r.k6 * Q * R, L * tp * tp, ok) : quot(3.0 * r.k6 * Q, 2.0 * tp * tp, ok);
    r.horn = in.rings ? 0.0 : sa - sb;

    if (r.headPressure > 0.0) r.headExtra = quot(k.k4 * Q, R * th, ok);
    const double tb = tn + in.tw;
    r.bottom = quot(k.k5 * Q, tb * (in.bEff + 1.56 * root(R * tb, ok)), ok);
    r.computable = ok;
    return r;
}

// Zick's ring in the plane of the saddle: the section of the ring with its
// effective shell width 1.56 sqrt(t Rm), the direct and bending stresses at the
// shell fibre and the ring tip from K7 and K8 [psi]; lengths in inches, Q in lb.
RingSection RingSectionStresses(const RingInput& in) {
    RingSection s;
    bool ok = in.tc > 0.0;
    const double tc = in.tc;
    s.Rm = (in.od - tc) / 2.0;
    s.w = in.tr + 1.56 * root(tc * s.Rm, ok);
    s.As = tc * s.w;
    s.Ar = in.tr * in.hr;
    s.A = s.As + s.Ar;
    s.c0 = quot(s.As * tc / 2.0 + s.Ar * (in.hr / 2.0 + tc), s.A, ok);
    const double ds = s.c0 - tc / 2.0;
    const double dr = in.hr / 2.0 + tc - s.c0;
    s.I = tc * tc * tc * s.w / 12.0 + s.As * ds * ds + s.Ar * dr * dr + s.Ar * in.hr * in.hr / 12.0;
    const RingCoefficients k = RingCoefficientsAt(in.theta);
    s.k7 = k.k7;
    s.k8 = k.k8;
    const double direct = quot(-k.k7 * in.Q, s.A, ok);
    s.sigmaS = direct + quot(k.k8 * in.Q * s.Rm * ds, s.I, ok);
    s.sigmaR = direct - quot(k.k8 * in.Q * s.Rm * dr, s.I, ok);
    s.pr = quot(s.w * in.P * s.Rm, s.A, ok);
    s.sigmaSP = s.sigmaS + in.longitudinal;
    s.sigmaRP = s.sigmaR - s.pr;
    s.computable = ok;
    return s;
}

bool RingSectionPasses(const RingSection& s, const RingLimits& m) {
    return s.computable && s.sigmaS <= m.allowable && std::fabs(s.sigmaR) <= 0.5 * m.yield &&
           std::fabs(s.sigmaSP) <= m.ES15 && std::fabs(s.sigmaRP) <= 0.9 * m.yield;
}

RingSection RingIteration(RingInput& in, const RingLimits& limits) {
    RingSection s = RingSectionStresses(in);
    // 2 in in steps of 1/16 in: at most 29 steps from the default ring.
    while (!RingSectionPasses(s, limits) && in.tr < 2.0) {
        in.tr += 0.0625;
        if (in.tr > 1.0) in.hr += 0.5;
        s = RingSectionStresses(in);
    }
    return s;
}

}  // namespace pyrle
