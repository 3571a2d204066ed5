// The bellows expansion joint of component 117: unreinforced (3), reinforced (4),
// toroidal (6) and end-zone U-shaped (7) bellows, designed (ply thickness and
// convolutions raised until every check passes) or rated at a given ply
// thickness, stored as component 118.
#include "calc/shared/bellows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr double Pi = 3.14159265358979;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A normal design takes some tens of ply-thickness steps of 0.01 in and a few
// convolutions more per step; the bound is far beyond that.
constexpr int MaxPasses = 2000;

constexpr int BellowsComponent = 117;
constexpr int RingComponent = 129;  // messages of the ring and collar materials
constexpr int StoredComponent = 118;

// Values that cannot be worked out (a missing coefficient row, a zero
// modulus, a root of a negative number) are NaN here: no check passes on one,
// and none reaches a record or the caller.
double ratio(double a, double b) { return b != 0.0 && std::isfinite(b) ? a / b : NaN; }
double root(double x) { return x >= 0.0 ? std::sqrt(x) : NaN; }

// Ordered so that the larger of two is what a group of checks reports: a
// failure drives the design even where another check could not be made.
enum class Check { Pass, NotMade, Fail };

// A stress against its allowable; without a stress or an allowable the check
// is not made (it is reported, but raising the thickness cannot mend it).
Check stressCheck(double stress, double allowable) {
    if (!std::isfinite(stress) || !(allowable > 0.0)) return Check::NotMade;
    return stress > allowable ? Check::Fail : Check::Pass;
}
Check pressureCheck(double capacity, double pressure) {
    if (!std::isfinite(capacity)) return Check::NotMade;
    return capacity < pressure ? Check::Fail : Check::Pass;
}
bool failed(Check c) { return c == Check::Fail; }
bool notMet(Check c) { return c != Check::Pass; }

double prop(std::int64_t code, float material, double temperature) {
    float t = static_cast<float>(temperature);
    PROP(code, material, t, 0.0f, 0.0f);
    return PROPRES(1);
}

// The values of one call that do not change with the geometry.
struct Data {
    std::int64_t type = 0;
    bool us = true;
    double lengthFactor = 1.0;
    double ca = 0.0, n = 1.0, fatigueFactor = 1.0, Lt = 0.0, Nreq = 0.0;
    double T = 0.0, material = 0.0, S = 0.0, refTemperature = 0.0, Eb = 0.0, Eo = 0.0, Sy = 0.0, SyStar = 0.0;
    double nu = 0.3;
    bool annealed = false;
    double ringMaterial = 0.0, Er = 0.0, ringAllowable = 0.0;
    double collarMaterial = 0.0, collarAllowable = 0.0, Ec = 0.0;
    double r = 0.0;  // toroidal convolution radius
    double Dsh = 0.0, P = 0.0, x = 0.0;
    bool rating = false;
    double length = 0.0;  // bellows length of row 117, 0 when not given
};

// The geometry of one ply thickness and the results of one convolution pass.
struct Pass {
    double t = 0.0, w = 0.0, Db = 0.0, Dbp = 0.0, od = 0.0;
    bool odKnown = false, wGiven = false;
    double ri = 0.0, radius1 = 0.0, radius2 = 0.0, meanRadius = 0.0, q = 0.0, N = 2.0, e = 0.0, Cr = 0.0, k = 1.0;
    double d = 0.0, Ar = 0.0, w123 = 0.0, Dm = 0.0, xp = 0.0, tps = 0.0, tp = 0.0, A = 0.0, R = 0.0;
    double Lc = 0.0, tc = 0.0, Dc = 0.0, Kf = 3.0;
    double C1 = 0.0, C2 = 0.0, Cp = 0.0, Cf = 0.0, Cd = 0.0;
    double S1 = 0.0, S2c = 0.0;
    double Ixx = 0.0, teq = 0.0, w247 = 0.0;
    double S2E = 0.0, S2I = 0.0, S2 = 0.0, S3 = 0.0, S4 = 0.0, Kb = 0.0;
    double Cz = 0.0, Psc = 0.0, Psi = 0.0, delta = 0.0, alpha = 0.0;
    double S5 = 0.0, S6 = 0.0, St = 0.0;
    double qPDm = 0.0, S2R = 0.0, Lr = 0.0, z = 0.0, B1 = 0.0, B2 = 0.0, B3 = 0.0;
    double Sprime = 0.0, switchValue = 0.0, endurance = 0.0, A0 = 0.0, B0 = 0.0, Nalw = 0.0;
    bool hasSwitch = false;
    // The checks of the pass.
    Check hoop = Check::NotMade;      // end tangent, collar and convolution hoop stresses
    Check meridional = Check::NotMade;  // S3 + S4 (types 3, 4, 7) or S3 (type 6)
    Check column = Check::NotMade;
    Check inPlane = Check::Pass;      // types 3 and 7
    Check fatigue = Check::NotMade;
    bool computed = false;
};

// The fatigue constants by type, material state and unit system: switch
// (0: none), A0 and B0 below it, A0 and B0 above it, endurance value.
struct FatigueRow {
    double switchValue, a0Low, b0Low, a0High, b0High, endurance;
};
FatigueRow fatigueRow(std::int64_t type, bool annealed, std::int64_t units) {
    const int u = units == 2 ? 1 : (units == 3 ? 2 : 0);
    static constexpr FatigueRow annealedU[3] = {{76900, 4.87e6, 40500, 3.52e6, 50600, 40500},
                                                {530, 33600, 279, 24254, 349, 279},
                                                {54, 3430, 28.5, 2470, 35.6, 28.5}};
    static constexpr FatigueRow formedU[3] = {{0, 1.3e6, 40600, 1.3e6, 40600, 40600},
                                              {0, 8900, 280, 8900, 280, 280},
                                              {0, 908, 28.6, 908, 28.6, 28.6}};
    static constexpr FatigueRow reinforced[3] = {{82200, 8.5e6, 38800, 6.6e6, 48500, 38800},
                                                 {567, 58605, 268, 45505, 334, 268},
                                                 {57.8, 5976, 27.3, 4640, 34.0, 27.3}};
    static constexpr FatigueRow toroidal[3] = {{65000, 6.7e6, 30600, 5.2e6, 38300, 30600},
                                               {448, 46200, 211, 35850, 264, 211},
                                               {45.7, 4711, 21.5, 3656, 26.9, 21.5}};
    if (type == 4) return reinforced[u];
    if (type == 6) return toroidal[u];
    return annealed ? annealedU[u] : formedU[u];
}

double crFactor(double P, std::int64_t units) {
    // 0.6 P^1.5 with P in psi; the same term in MPa and in kgf/mm2.
    const double k4 = units == 2 ? 1048.0 : (units == 3 ? 32185.0 : 0.6);
    const double p15 = P > 0.0 ? std::pow(P, 1.5) : 0.0;
    const double c = 100.0 / (k4 * p15 + 320.0);
    return 0.3 - c * c;
}

class Bellows {
public:
    Bellows(Array1<float, 37>& caller) : caller_(caller), a_(caller) {}
    void run();

private:
    float& arg(int k) { return a_(k); }
    void setUp();
    void geometry(Pass& p);
    // false when the pass must start again with the changed w
    bool convolutionPass(Pass& p);
    void uShaped(Pass& p);
    void reinforcedPass(Pass& p);
    void toroidalPass(Pass& p);
    void fatigue(Pass& p);
    void results(Pass& p);
    void messages(const Pass& p);

    Array1<float, 37>& caller_;
    Array1<float, 37> a_;  // the call's own working copy of the arguments
    Data d_;
    std::int64_t units_ = 1;
};

void Bellows::setUp() {
    Data& d = d_;
    units_ = wholePart(UNITSY());
    d.us = units_ != 2 && units_ != 3;
    d.lengthFactor = RunLengthFactor();
    d.type = wholePart(arg(19));
    d.ca = MASTARR(comp::TubeSideTubesheetData, ZNO);
    d.n = arg(13) > 0.0f ? arg(13) : 1.0;
    d.fatigueFactor = d.type == 7 ? 2.0 : 1.0;
    d.Lt = arg(26) > 0.0f ? arg(26) : (d.us ? 0.75 : 19.0);
    if (!(MASTARR(StoredComponent, ZDIMC) > 0.0f)) MASTARR(StoredComponent, ZDIMC) = 100.0f;
    d.Nreq = MASTARR(StoredComponent, ZDIMC);

    d.T = arg(1);
    d.material = arg(2);
    const float mat = arg(2);
    d.S = arg(23) > 0.0f ? arg(23) : prop(propcode::Allowable, mat, d.T);
    const double mawpTemperature = d.us ? 70.0 : B_TCONV(70.0f, 1.0f);
    const double Sref = prop(propcode::Allowable, mat, mawpTemperature);
    MAWP(static_cast<float>(BellowsComponent), static_cast<float>(d.T), static_cast<float>(d.S), 0.0f,
         static_cast<float>(mawpTemperature), static_cast<float>(Sref), 0.0f);

    d.Eb = prop(propcode::Modulus, mat, d.T) * 1.0e6;
    d.refTemperature = d.us ? 70.0 : 20.0;
    d.Eo = prop(propcode::Modulus, mat, d.refTemperature) * 1.0e6;
    d.Sy = prop(propcode::Yield, mat, d.T);
    d.annealed = arg(29) == 2.0f;
    d.SyStar = d.annealed ? 0.75 * d.Sy : 2.3 * d.Sy;
    prop(propcode::Header, mat, d.T);
    d.nu = PROPRES(25) > 0.0f ? PROPRES(25) : 0.3;

    CURCMP() = static_cast<float>(RingComponent);
    d.ringMaterial = arg(3) > 0.0f ? arg(3) : 1176.0f;
    d.Er = prop(propcode::Modulus, static_cast<float>(d.ringMaterial), d.T) * 1.0e6;
    d.ringAllowable = prop(propcode::Allowable, static_cast<float>(d.ringMaterial), d.T);
    d.collarMaterial = arg(30) > 0.0f ? arg(30) : (d.type == 6 ? 1176.0f : 0.0f);
    if (d.collarMaterial > 0.0) {
        d.collarAllowable = prop(propcode::Allowable, static_cast<float>(d.collarMaterial), d.T);
        d.Ec = prop(propcode::Modulus, static_cast<float>(d.collarMaterial), d.T) * 1.0e6;
    }
    CURCMP() = static_cast<float>(BellowsComponent);

    if (d.type == 6) d.r = arg(31) > 0.0f ? arg(31) : (d.us ? 1.375 : 35.0);
    d.Dsh = arg(4);
    d.P = arg(7);
    d.x = arg(12);
    d.rating = arg(6) > 0.0f || MASTARR(BellowsComponent, ZDIMC) > 0.0f;
    d.length = MASTARR(BellowsComponent, ZDIMD) > 0.0f ? MASTARR(BellowsComponent, ZDIMD) : 0.0;
}

// The geometry of the current ply thickness, from the caller's arguments
// afresh; t is the pass's own.
void Bellows::geometry(Pass& p) {
    const Data& d = d_;
    a_ = caller_;
    const double t = p.t;
    const double given = arg(6);
    const double ca = d.ca;
    p.w = arg(8) > 0.0f ? arg(8) : (d.type == 6 ? (arg(22) - d.Dsh) / 2.0 : d.lengthFactor);

    p.Db = p.Dbp = d.Dsh - 2.0 * arg(5);
    if (arg(34) > 0.0f) {
        p.Db = arg(34);
        p.Dbp = arg(34) + 2.0 * ca;
    }
    if (arg(22) > 0.0f && given > 0.0) p.Db = p.Dbp = arg(22) - 2.0 * given + 2.0 * ca;
    p.od = 0.0;
    if (arg(22) > 0.0f) {
        p.od = arg(22);
    } else if (MASTARR(BellowsComponent, ZOD) > 0.0f) {
        p.od = MASTARR(BellowsComponent, ZOD);
    } else if (arg(34) > 0.0f && given > 0.0) {
        p.od = 2.0 * given + p.Dbp;
    }
    p.odKnown = p.od > 0.0;
    if (p.odKnown && !(arg(8) > 0.0f)) {
        p.w = (p.od - d.Dsh) / 2.0;
        arg(8) = static_cast<float>(p.w);
    }

    p.ri = arg(10) > 0.0f ? arg(10) : (given > 0.0 ? 3.0 * given : 3.0 * t);
    if (!(arg(24) > 0.0f)) arg(24) = static_cast<float>(p.ri + ca);
    if (!(arg(25) > 0.0f)) arg(25) = static_cast<float>(p.ri + ca);
    if (!p.odKnown && d.type == 6) {
        p.od = 4.0 * (arg(25) + d.r) + 2.0 * d.n * (t + ca) + p.Dbp;
        if (!(arg(8) > 0.0f)) p.w = (p.od - d.Dsh) / 2.0;
    }
    const double least = given > 0.0 ? 3.0 * given : 3.0 * t;
    p.radius1 = arg(24);
    p.radius2 = arg(25);
    p.meanRadius = (p.radius1 + p.radius2) / 2.0;
    if (p.meanRadius < least) p.radius1 = p.radius2 = p.meanRadius = least;

    p.q = arg(9) > 0.0f ? arg(9) : (d.type == 6 ? 6.0 * d.r : 2.0 * d.n * t + 4.0 * p.ri);
    p.N = arg(18) >= 1.0f ? std::floor(static_cast<double>(arg(18))) : 2.0;
    p.e = d.x / p.N;
    if (d.length > 0.0) {
        p.ri = (d.length / p.N - 2.0 * t) / 4.0;
        p.q = 2.0 * d.n * t + 4.0 * p.ri;
    }
    p.Cr = crFactor(d.P, units_);
    const double bend = root(p.Db * t);
    p.k = bend > 0.0 ? std::min(1.0, d.Lt / (1.5 * bend)) : 1.0;
    p.wGiven = arg(8) > 0.0f;
}

bool Bellows::convolutionPass(Pass& p) {
    const Data& d = d_;
    const double n = d.n, t = p.t, w = p.w, q = p.q;
    p.d = arg(11) > 0.0f ? arg(11) : p.ri;
    p.Ar = Pi * p.d * p.d;
    p.w123 = ratio(q, 2.2 * root((p.Db + w) * t));
    if (arg(33) > 0.0f) {
        p.Dm = arg(33);
    } else if (d.type == 6) {
        p.Dm = 2.0 * n * t + p.Dbp + 2.0 * d.r + 4.0 * arg(25);
    } else {
        p.Dm = w + p.Db + n * t;
    }
    p.xp = 0.2 * root(p.Dm * n * t);
    p.tps = t * root(ratio(p.Db, p.Dm));
    p.tp = t * root(ratio(p.Dbp, p.Dm));
    p.A = (0.5707964 * q + 2.0 * w) * n * p.tps;
    p.R = ratio(d.Eb * p.A, d.Er * p.Ar);
    if (d.collarMaterial > 0.0) {
        p.Lc = arg(28) > 0.0f ? arg(28) : (d.us ? 1.0 : 25.0);
        p.tc = arg(27) > 0.0f ? arg(27) : (d.us ? 0.1875 : 5.0);
    } else {
        p.Lc = p.tc = 0.0;
    }
    p.Dc = p.Db + 2.0 * n * t + p.tc;
    p.Kf = d.annealed ? 1.5 : 3.0;

    if (d.type != 6) {
        p.C1 = ratio(q, 2.0 * w);
        if (p.C1 > 1.0 && !p.wGiven) {
            p.w = q / 2.0;
            return false;
        }
        p.C2 = ratio(q, 2.2 * root(p.Dm * p.tps));
        float cp = 0.0f, cf = 0.0f, cd = 0.0f;
        B_BELCOF(static_cast<float>(p.C1), cp, cf, cd, static_cast<float>(p.C2));
        p.Cp = cp;
        p.Cf = cf;
        p.Cd = cd;
        const double D1 = n * t + p.Dbp;
        const double Q = n * d.Lt * t * d.Eb * D1 + p.k * p.Lc * p.tc * d.Ec * p.Dc;
        p.S1 = ratio(d.P * d.Lt * p.k * D1 * D1 * d.Eb, 2.0 * Q);
        p.S2c = d.collarMaterial > 0.0 ? ratio(d.P * d.Lt * p.k * p.Dc * p.Dc * d.Ec, 2.0 * Q) : 0.0;
    }
    p.Ixx = n * p.tp * (std::pow(2.0 * w - q, 3) / 48.0 + 0.4 * q * (w - 0.2 * q) * (w - 0.2 * q));
    p.teq = std::cbrt(ratio(12.0 * (1.0 - d.nu * d.nu) * p.Ixx, q));
    p.w247 = 2.0 * p.teq + w + p.Dbp;

    if (d.type == 4) {
        if (!(w - p.Cr * q > 0.0) && std::isfinite(p.Cr * q)) {
            p.w = 2.0 * q * p.Cr;
            return false;
        }
        reinforcedPass(p);
    } else if (d.type == 6) {
        toroidalPass(p);
    } else {
        uShaped(p);
    }
    fatigue(p);
    p.computed = true;
    return true;
}

void Bellows::uShaped(Pass& p) {
    const Data& d = d_;
    const double n = d.n, t = p.t, w = p.w, q = p.q, P = d.P, Lt = d.Lt, Dm = p.Dm, A = p.A;
    if (d.type == 7) {
        const double xp = p.xp;
        p.S2E = ratio(P * (w * xp + (q - xp) * Dm + (Lt + xp / 2.0) * (p.Db + n * t)),
                      2.0 * ((Lt + 1.5 * xp) * n * p.tps + A));
        p.S2I = ratio(P * ((p.Db + n * t + w) * xp + (q - xp) * Dm), 2.0 * (2.0 * xp * n * p.tps + A));
    } else {
        p.S2E = ratio(P * ((n * t + p.Dbp) * Lt + q * Dm), 2.0 * (n * p.tp * Lt + A));
        p.S2I = ratio(P * q * Dm, 2.0 * A);
    }
    p.S3 = ratio(P * w, 2.0 * n * p.tp);
    const double wt = ratio(w, p.tp);
    p.S4 = P * (p.Cp / (2.0 * n)) * wt * wt;
    const double tw = ratio(p.tp, w);
    p.Kb = ratio(Pi, 2.0 * (1.0 - d.nu * d.nu)) * (n / p.N) * Dm * d.Eb * ratio(tw * tw * tw, p.Cf);

    const double Nq = p.N * q;
    p.Cz = root(ratio(4.72 * q * Nq * p.Kb, p.Dbp * A * d.SyStar));
    if (ratio(Nq, p.Dbp) < p.Cz) {
        p.Psc = 0.87 * ratio(A * d.SyStar, p.Dbp * q) * (1.0 - 0.73 * ratio(Nq, p.Cz * p.Dbp));
    } else {
        p.Psc = 0.34 * Pi * ratio(p.Kb, Nq);
    }
    // A column pressure that could not be worked out stays NaN (the comparison
    // above is false for NaN, and the second form carries the NaN of Kb).
    if (!std::isfinite(p.Cz)) p.Psc = NaN;
    p.delta = ratio(p.S4, 3.0 * p.S2I);
    const double d2 = p.delta * p.delta;
    p.alpha = 1.0 + 2.0 * d2 + root(1.0 - 2.0 * d2 + 4.0 * d2 * d2);
    p.Psi = ratio((Pi - 2.0) * A * d.SyStar, q * Dm * root(p.alpha));

    p.S5 = ratio(d.Eb * p.tp * p.tp * p.e, 2.0 * w * w * w * p.Cf);
    p.S6 = ratio(5.0 * d.Eb * p.tp * p.e, 3.0 * w * w * p.Cd);
    p.St = (0.7 * (p.S3 + p.S4) + p.S5 + p.S6) * d.fatigueFactor;

    Check hoop = stressCheck(p.S1, d.S);
    if (d.collarMaterial > 0.0) hoop = std::max(hoop, stressCheck(p.S2c, d.collarAllowable));
    hoop = std::max(hoop, stressCheck(std::fabs(p.S2E), d.S));
    hoop = std::max(hoop, stressCheck(std::fabs(p.S2I), d.S));
    p.hoop = hoop;
    p.meridional = stressCheck(p.S3 + p.S4, p.Kf * d.S);
    p.column = pressureCheck(p.Psc, P);
    p.inPlane = pressureCheck(p.Psi, P);
}

void Bellows::reinforcedPass(Pass& p) {
    const Data& d = d_;
    const double n = d.n, q = p.q, P = d.P, Dm = p.Dm, A = p.A, R = p.R;
    const double w4 = p.w - crFactor(P, units_) * q;
    p.qPDm = q * P * Dm;
    p.S2 = ratio(p.qPDm, 2.0 * A) * ratio(R, R + 1.0);
    const double tw = ratio(p.tp, w4);
    p.Kb = ratio(Pi, 2.0 * (1.0 - d.nu * d.nu)) * (n / p.N) * Dm * d.Eb * ratio(tw * tw * tw, p.Cf);
    p.S3 = ratio(0.85 * P * w4, 2.0 * n * p.tp);
    const double wt = ratio(w4, p.tp);
    p.S4 = (0.85 / (2.0 * n)) * p.Cp * wt * wt * P;
    p.S2R = ratio(ratio(p.qPDm, 2.0 * p.Ar), R + 1.0);
    p.Psc = 0.3 * Pi * ratio(p.Kb, p.N * q);
    p.S5 = ratio(d.Eb * p.tp * p.tp * p.e, 2.0 * w4 * w4 * w4 * p.Cf);
    p.S6 = ratio(5.0 * d.Eb * p.tp * p.e, 3.0 * w4 * w4 * p.Cd);
    p.St = 0.7 * (p.S3 + p.S4) + p.S5 + p.S6;

    Check hoop = stressCheck(p.S1, d.S);
    if (d.collarMaterial > 0.0) hoop = std::max(hoop, stressCheck(p.S2c, d.collarAllowable));
    hoop = std::max(hoop, stressCheck(std::fabs(p.S2), d.S));
    p.hoop = hoop;
    p.meridional = stressCheck(std::fabs(p.S3 + p.S4), p.Kf * d.S);
    p.column = pressureCheck(p.Psc, P);
    p.inPlane = Check::Pass;
}

void Bellows::toroidalPass(Pass& p) {
    const Data& d = d_;
    const double n = d.n, t = p.t, P = d.P, Dm = p.Dm, r = d.r, tp = p.tp;
    p.Lr = arg(32) > 0.0f ? arg(32) : 2.0 * r * p.N + (d.us ? 1.5 : 38.0);
    const double D1 = p.Dbp + n * t;
    const double Q = n * t * D1 * d.Eb * p.Lr + d.Ec * p.Dc * (p.Lr - r) * p.tc;
    p.S1 = ratio(P * D1 * D1 * d.Eb * p.Lr, 2.0 * Q);
    // The collar shares the hoop load over the ring length with the bellows
    // tangent, at the same strain: the U-shaped form with Lr for Lt k.
    p.S2c = d.collarMaterial > 0.0 ? ratio(P * p.Lr * p.Dc * p.Dc * d.Ec, 2.0 * Q) : 0.0;
    p.S2 = ratio(P * r, 2.0 * n * tp);
    p.S3 = P * ratio(r, n * tp) * ratio(Dm - r, Dm - 2.0 * r);
    p.z = ratio(6.61 * r * r, Dm * tp);
    float b1 = 0.0f, b2 = 0.0f, b3 = 0.0f;
    B_BELTAB(static_cast<float>(p.z), b1, b2, b3);
    p.B1 = b1;
    p.B2 = b2;
    p.B3 = b3;
    const double tr = ratio(tp, r);
    p.Kb = (n / p.N) * Dm * tr * tr * tr * p.B3 * ratio(d.Eb, 12.0 * (1.0 - d.nu * d.nu));
    p.Psc = 0.15 * Pi * ratio(p.Kb, p.N * r);
    p.S5 = ratio(d.Eb * tp * tp * p.B1 * p.e, 34.3 * r * r * r);
    p.S6 = ratio(d.Eb * tp * p.B2 * p.e, 5.72 * r * r);
    p.St = 3.0 * p.S3 + p.S5 + p.S6;

    Check hoop = stressCheck(p.S1, d.S);
    if (d.collarMaterial > 0.0) hoop = std::max(hoop, stressCheck(p.S2c, d.collarAllowable));
    hoop = std::max(hoop, stressCheck(std::fabs(p.S2), d.S));
    p.hoop = hoop;
    p.meridional = stressCheck(std::fabs(p.S3), d.S);
    p.column = pressureCheck(p.Psc, P);
    p.inPlane = Check::Pass;
}

void Bellows::fatigue(Pass& p) {
    const Data& d = d_;
    const FatigueRow row = fatigueRow(d.type, d.annealed, units_);
    p.hasSwitch = row.switchValue > 0.0;
    p.switchValue = row.switchValue;
    p.endurance = row.endurance;
    p.Sprime = ratio(d.Eo, d.Eb) * p.St;
    const bool low = !p.hasSwitch || p.Sprime < row.switchValue;
    p.A0 = low ? row.a0Low : row.a0High;
    p.B0 = low ? row.b0Low : row.b0High;
    if (!std::isfinite(p.Sprime)) {
        p.Nalw = NaN;
        p.fatigue = Check::NotMade;
        return;
    }
    if (p.Sprime > p.endurance && p.Sprime > p.B0) {
        const double c = p.A0 / (p.Sprime - p.B0);
        p.Nalw = c * c;
    } else {
        p.Nalw = 1.0e6;
    }
    p.fatigue = p.Nalw < d.Nreq ? Check::Fail : Check::Pass;
}

// Rating messages of what the final pass did not meet (in a design only what
// could not be checked, or everything at the pass bound).
void Bellows::messages(const Pass& p) {
    const Data& d = d_;
    if (notMet(p.hoop)) B_MSGPST(182, WarningKind);
    if (notMet(p.meridional)) B_MSGPST(d.type == 6 ? 183 : 184, WarningKind);
    if (d.type == 4 && d.ringAllowable > 0.0 && !(std::fabs(p.S2R) <= d.ringAllowable)) B_MSGPST(329, WarningKind);
    if (notMet(p.fatigue)) {
        const float nalw = std::isfinite(p.Nalw) ? static_cast<float>(p.Nalw) : 0.0f;
        B_MSGPST(190, WarningKind, 0, 0, 0, nalw, static_cast<float>(d.Nreq));
    }
}

void put(int record, int word, double value) {
    COMPRSLT.A(word, record) = std::isfinite(value) ? static_cast<float>(value) : 0.0f;
}

void Bellows::results(Pass& p) {
    const Data& d = d_;
    const std::int64_t type = d.type;
    const double n = d.n, t = p.t;

    // Spring rate: a given one is the one used; the calculated one is still kept.
    const double Kb = std::isfinite(p.Kb) ? p.Kb : 0.0;
    double used = Kb, second = Kb;
    if (arg(16) > 0.0f) {
        used = arg(16);
        second = arg(17);
    }

    // The bellows handed back: the outside diameter of the convolutions as they
    // ended, and the diameter the caller takes for the joint.
    const double od = p.odKnown || type == 6 ? p.od : 2.0 * (t + d.ca) + p.Db + 2.0 * p.w;
    double handedDiameter = 0.0;
    if (type == 6) {
        handedDiameter = p.od - 2.0 * t;
    } else if (p.odKnown && arg(6) > 0.0f) {
        handedDiameter = p.Db;
    } else if (p.odKnown && !(arg(8) > 0.0f)) {
        handedDiameter = p.od - 2.0 * t;
    } else {
        handedDiameter = p.Db + 2.0 * p.w;
    }
    const double wReached = p.w;
    double finalOd = type == 6 ? p.Dm + 2.0 * d.r : 2.0 * p.w + d.Dsh;
    double w = type == 6 ? (finalOd - d.Dsh) / 2.0 : p.w;
    const double lengthWord = d.length > 0.0 ? d.length : 2.0 * p.q;

    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 100; ++k) COMPRSLT.A(k, r) = 0.0f;
    put(1, 1, d.S);
    put(1, 2, d.Eb);
    put(1, 3, d.Er);
    put(1, 4, w);
    put(1, 5, p.Db);
    put(1, 6, t + d.ca);
    put(1, 7, t);
    put(1, 8, p.ri);
    put(1, 9, d.P);
    put(1, 10, p.q);
    put(1, 13, p.Ar);
    put(1, 14, p.R);
    put(1, 48, p.R);
    put(1, 16, p.N);
    put(1, 17, p.e);
    put(1, 18, p.Cr);
    put(1, 21, d.material);
    put(1, 22, d.T);
    put(1, 23, p.w123);
    if (type == 6) put(1, 24, p.z);
    put(1, 25, p.Cp);
    put(1, 26, p.Cf);
    put(1, 31, p.Cd);
    put(1, 29, d.Eo);
    put(1, 30, d.refTemperature);
    put(1, 34, 1.0);
    put(1, type == 4 ? 62 : 42, Kb);
    put(1, 43, n);
    put(1, 44, w + d.Dsh);
    put(1, 45, p.tp);
    put(1, 46, d.Dsh);
    put(1, 47, p.d);
    put(1, 63, d.ringMaterial);
    put(1, 92, used);
    put(1, 93, second);
    put(1, 94, p.Nalw);
    put(1, 95, p.N);
    put(1, 96, t);
    put(1, 97, od);
    put(1, 98, p.ri);
    put(1, 99, lengthWord);

    put(2, 1, d.ringAllowable);
    put(2, 2, static_cast<double>(type));
    put(2, 3, t);
    put(2, 4, d.Nreq);
    put(2, 58, d.Nreq);
    put(2, type == 4 ? 6 : 5, Kb);
    put(2, 7, p.Dbp);
    put(2, 8, p.Dm);
    put(2, 9, p.A);
    put(2, 10, p.radius1);
    put(2, 11, p.radius2);
    put(2, 12, d.Lt);
    put(2, 13, p.tc);
    put(2, 14, p.Lc);
    put(2, 15, p.meanRadius);
    put(2, 16, p.N * p.q);
    put(2, 17, 3.0 * p.Dbp);
    put(2, 18, n * t);
    const double plyLimit = d.us ? 0.2 : 5.0;
    put(2, 19, plyLimit);
    put(2, 21, 3.0 * t);
    put(2, 22, p.Dbp / 3.0);
    put(2, 23, p.S1);
    put(2, 24, p.S2c);
    put(2, 25, d.collarAllowable);
    put(2, 26, 1.0);
    put(2, 27, d.collarAllowable);
    if (type != 6) {
        put(2, 28, p.S2E);
        put(2, 29, p.S2I);
        put(2, 31, p.S4);
        put(2, 33, p.S3 + p.S4);
        put(2, 35, p.C1);
        put(2, 36, p.C2);
    }
    put(2, 30, p.S3);
    put(2, 32, p.Kf);
    put(2, 34, p.Kf * d.S);
    put(2, 37, Kb);
    put(2, 38, d.SyStar);
    put(2, 39, ratio(p.N * p.q, p.Dbp));
    put(2, 40, p.Cz);
    put(2, 41, p.Psc);
    put(2, 42, p.Psi);
    put(2, 43, p.alpha);
    put(2, 44, p.delta);
    put(2, 45, p.teq);
    put(2, 46, p.Ixx);
    put(2, 47, p.w247);
    put(2, 48, p.Sprime);
    const bool uShapedType = type == 3 || type == 7;
    if (p.hasSwitch && (!uShapedType || arg(29) == 2.0f)) put(2, 49, p.switchValue);
    put(2, 50, p.endurance);
    put(2, 51, p.Nalw);
    put(2, 52, p.e);
    put(2, 53, p.S5);
    put(2, 54, p.S6);
    put(2, 55, p.St);
    put(2, 56, p.A0);
    put(2, 57, p.B0);
    put(2, 59, d.collarMaterial);
    if (type == 4 || type == 6) put(2, 60, p.S2);
    if (type == 4) {
        put(2, 61, p.qPDm);
        put(2, 62, p.S2R);
        put(2, 63, 1.0);
        put(2, 64, d.ringAllowable);
    }
    put(2, 65, d.nu);
    put(2, 66, p.k);
    if (type == 6) {
        put(2, 67, p.Lr);
        put(2, 68, (p.Lr - d.r) * p.tc);
        put(2, 69, p.z);
        put(2, 70, p.B1);
        put(2, 71, p.B2);
        put(2, 72, p.B3);
    }
    put(2, 73, d.Sy);
    put(2, 74, d.Ec);
    put(2, 75, d.Eo);
    put(2, 76, d.r);
    put(2, 77, n * t);
    put(2, 78, p.Dc);
    put(2, 79, p.tps);
    put(2, 80, n * p.tps);
    put(2, 81, p.xp);
    put(2, 82, p.xp);
    put(2, 83, d.fatigueFactor);
    put(2, 84, d.ca);

    auto keep = [](int row, int column, double v) {
        MASTARR(row, column) = std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    };
    keep(117, ZOD, finalOd);
    // The thickness with its allowance, as a later call takes a given one.
    if (!d.rating) keep(117, ZTKS, t + d.ca);
    keep(117, ZDIMH, lengthWord);
    keep(117, 27, p.ri);
    keep(117, 28, t);
    keep(118, ZDIMI, p.Nalw);
    keep(118, 16, d.r);
    keep(119, ZDIMI, w);
    keep(120, ZDIMI, p.q);
    keep(121, ZDIMI, p.N);

    // A design ends with every check met that could be made (unless it reached
    // its bound); what is not met is said as in a rating.
    messages(p);
    if (p.N * p.q > 3.0 * p.Dbp) B_MSGPST(687, WarningKind);
    if (n > 5.0) B_MSGPST(688, WarningKind);
    if (type == 3 && n * t > plyLimit) B_MSGPST(686, WarningKind);
    if (w > p.Dbp / 3.0) B_MSGPST(689, WarningKind);
    if (notMet(p.column)) B_MSGPST(684, WarningKind);
    if (type == 3 && notMet(p.inPlane)) B_MSGPST(685, WarningKind);

    std::int64_t status = 0;
    DSKIO(2, 3, 3, StoredComponent, status);

    caller_(14) = static_cast<float>(used);
    caller_(15) = std::isfinite(second) ? static_cast<float>(second) : 0.0f;
    caller_(20) = std::isfinite(handedDiameter) ? static_cast<float>(handedDiameter) : 0.0f;
    caller_(21) = std::isfinite(wReached) ? static_cast<float>(wReached) : 0.0f;
}

void Bellows::run() {
    setUp();
    const Data& d = d_;
    Pass p;
    const double given = MASTARR(BellowsComponent, ZDIMC) > 0.0f ? MASTARR(BellowsComponent, ZDIMC) : arg(6);
    p.t = given > 0.0 ? given - d.ca : 0.0;
    if (!(p.t > 0.0)) p.t = d.us ? 0.04 : 1.0;
    const double step = 0.01 * d.lengthFactor;

    Pass last;
    int passes = 0;
    bool bounded = false;
    for (;;) {
        geometry(p);
        bool raise = false;
        for (;;) {
            if (++passes > MaxPasses) {
                bounded = true;
                break;
            }
            if (!convolutionPass(p)) continue;
            last = p;
            if (d.rating) break;
            if (failed(p.hoop) || failed(p.meridional) || failed(p.column) || failed(p.inPlane)) {
                raise = true;
                break;
            }
            if (!failed(p.fatigue)) break;
            p.N += 1.0;
            p.e = d.x / p.N;
            p.Cr = crFactor(d.P, units_);
        }
        if (bounded || !raise) break;
        p.t += step;
    }
    if (bounded) hostProgress(1, " B_BELLEJ - design stopped at " + std::to_string(MaxPasses) + " passes");
    results(last);
}

}  // namespace

void B_BELLEJ(Array1<float, 37>& values) {
    const float callerComponent = CURCMP();
    hostProgress(1, " B_BELLEJ - Bellows expansion - component: " + std::to_string(wholePart(callerComponent)));
    CURCMP() = static_cast<float>(BellowsComponent);
    const std::int64_t type = wholePart(values(19));
    if (type != 3 && type != 4 && type != 6 && type != 7) {
        hostMessage("B_BELLEJ - bellows type " + std::to_string(type) + " is not 3, 4, 6 or 7: no bellows designed");
        values(14) = values(15) = values(20) = values(21) = 0.0f;
    } else {
        Bellows(values).run();
    }
    CURCMP() = callerComponent;
}

}  // namespace pyrle
