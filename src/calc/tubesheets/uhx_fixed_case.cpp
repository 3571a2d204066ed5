// One load case of a fixed tubesheet by the code rules: the perforated plate's
// effective geometry and constants, the chart quantities, the plate factors
// from the Kelvin functions, the effective pressure in both forms, the radial
// scan, tubesheet bending and shear, tube stresses and buckling, and the shell
// and channel with one elastic-plastic pass each. Writes nothing but out.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "calc/tubesheets/uhx_fixed.h"

#include "calc/tubesheets/code_helpers.h"
#include "calc/tubesheets/kelvin_charts.h"
#include "calc/tubesheets/kept_powers.h"
#include "calc/tubesheets/tube_load_factor.h"

namespace pyrle {

namespace {

constexpr double pi = std::numbers::pi;

// Stored values are finite: anything else is kept as 0 (its check has failed
// already, on the unrounded value).
float f(double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; }
bool finite(double v) { return std::isfinite(v); }
// |v| within the limit, a value that is not finite failing.
bool within(double v, double limit) { return std::isfinite(v) && std::isfinite(limit) && std::fabs(v) <= limit; }

// The passes of a design run work the powers of one plate for each of its
// cases and most of them (the shell's and channel's) for every plate: kept.
KeptPowers gQuarterPowers;       // y = 0.25
KeptPowers gThreeQuarterPowers;  // y = 0.75
KeptPowers gFiveHalfPowers;      // y = 2.5

double kelvin(float (*fn)(double&), double x) {
    if (!(finite(x) && x >= 0.0)) return 0.0;  // the series would not end on such an argument
    double arg = x;
    return fn(arg);
}
double chart(float (*fn)(float&, float&), double xa, double q) {
    float a = f(xa), b = f(q);
    return fn(a, b);
}

struct Kelvin {
    double ber = 0, bei = 0, berp = 0, beip = 0;
};
// Only the run's own Kelvin functions answer by their argument alone.
bool ownKelvin(const UhxKelvinCalls& K) {
    return K.ber == &B_KBER && K.bei == &B_KBEI && K.berp == &B_KBERP && K.beip == &B_KBEIP;
}
Kelvin kelvinOf(const UhxKelvinCalls& k, double x) {
    if (ownKelvin(k) && finite(x) && x >= 0.0) {
        const std::array<float, 4> v = KelvinAtOnce(x);
        return {v[0], v[1], v[2], v[3]};
    }
    return {kelvin(k.ber, x), kelvin(k.bei, x), kelvin(k.berp, x), kelvin(k.beip, x)};
}
// The same values at a point no later call asks again: worked, not kept
// (own: the calls are the run's own Kelvin functions).
Kelvin freshKelvinOf(const UhxKelvinCalls& k, bool own, double x) {
    if (own && finite(x) && x >= 0.0) {
        const std::array<float, 4> v = KelvinFresh(x);
        return {v[0], v[1], v[2], v[3]};
    }
    return kelvinOf(k, x);
}

// The largest |Fm(x)| lies between the scan's neighbours of its best point;
// 50 points alone find it up to about 0.05 % low. A golden-section search
// over that span takes it to far better than 1e-5 of its value and keeps the
// point's terms; it never gives less than the scan found.
double refineFm(UhxFixCase& o, const UhxKelvinCalls& K, const Kelvin& ka, double Xa, double Za, double psi1,
                double psi2, double nuStar, double Q3, int best, double fmBest) {
    struct Point {
        double x = 0, p1 = 0, p2 = 0, Qm = 0, Qv = 0, Fm = 0;
    };
    const bool own = ownKelvin(K);
    const auto at = [&](double x) {
        Point q;
        const Kelvin kx = freshKelvinOf(K, own, x);
        q.x = x;
        q.p1 = kx.bei + (1.0 - nuStar) / x * kx.berp;
        q.p2 = kx.ber - (1.0 - nuStar) / x * kx.beip;
        q.Qm = (ka.beip * q.p2 - ka.berp * q.p1) / Za;
        q.Qv = (psi1 * q.p2 - psi2 * q.p1) / (Xa * Za);
        q.Fm = (Q3 * q.Qm + q.Qv) / 2.0;
        return q;
    };
    const auto size = [](const Point& q) { return finite(q.Fm) ? std::fabs(q.Fm) : -1.0; };
    // The centre itself is left out: the terms divide by x there.
    double a = std::max((best - 1) * Xa / 50.0, Xa * 1.0e-9);
    double b = std::min((best + 1) * Xa / 50.0, Xa);
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    Point c = at(b - g * (b - a)), d = at(a + g * (b - a));
    for (int i = 0; i < 100 && b - a > Xa * 1.0e-9; ++i) {
        if (size(c) >= size(d)) {
            b = d.x;
            d = c;
            c = at(b - g * (b - a));
        } else {
            a = c.x;
            c = d;
            d = at(a + g * (b - a));
        }
    }
    const Point& top = size(c) >= size(d) ? c : d;
    if (!(size(top) > fmBest)) return fmBest;
    o.xMax = f(top.x);
    o.psi1x = f(top.p1);
    o.psi2x = f(top.p2);
    o.Qmx = f(top.Qm);
    o.Qvx = f(top.Qv);
    o.Fmx = f(top.Fm);
    return size(top);
}

// The radial scan for |Fm|max and the extremes of Ft over the plate read Xa,
// nu* and Q3 and the Kelvin functions at points they set, nothing else; a run
// meets the same case again and again (the as-built and every-case ratings),
// so each distinct scan is worked once and its answers handed out after.
struct KeptScan {
    std::array<std::uint64_t, 3> key{};
    bool held = false;
    double fmBest = -1.0;
    float xMax = 0, psi1x = 0, psi2x = 0, Qmx = 0, Qvx = 0, Fmx = 0;
    TubeLoadExtremes ft;
};
constexpr std::size_t kKeptScans = 512;
std::array<KeptScan, kKeptScans> keptScans{};

std::array<std::uint64_t, 3> scanKey(double Xa, double nuStar, double Q3) {
    return {std::bit_cast<std::uint64_t>(Xa), std::bit_cast<std::uint64_t>(nuStar), std::bit_cast<std::uint64_t>(Q3)};
}
KeptScan& scanSlot(const std::array<std::uint64_t, 3>& key) {
    std::uint64_t h = key[0] * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29) ^ key[1]) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 31) ^ key[2]) * 0x94D049BB133111EBull;
    return keptScans[static_cast<std::size_t>(h >> 55) % kKeptScans];
}
bool servedScan(const UhxKelvinCalls& K, double Xa, double nuStar, double Q3, UhxFixCase& o, double& fmBest,
                TubeLoadExtremes& ft) {
    if (!ownKelvin(K)) return false;
    const auto key = scanKey(Xa, nuStar, Q3);
    const KeptScan& k = scanSlot(key);
    if (!k.held || k.key != key) return false;
    o.xMax = k.xMax;
    o.psi1x = k.psi1x;
    o.psi2x = k.psi2x;
    o.Qmx = k.Qmx;
    o.Qvx = k.Qvx;
    o.Fmx = k.Fmx;
    fmBest = k.fmBest;
    ft = k.ft;
    return true;
}
void keepScan(const UhxKelvinCalls& K, double Xa, double nuStar, double Q3, const UhxFixCase& o, double fmBest,
              const TubeLoadExtremes& ft) {
    if (!ownKelvin(K)) return;
    const auto key = scanKey(Xa, nuStar, Q3);
    scanSlot(key) = {key, true, fmBest, o.xMax, o.psi1x, o.psi2x, o.Qmx, o.Qvx, o.Fmx, ft};
}

// What one pass works out that the later stages of the case read in full
// precision; the rest goes straight to out.
struct Pass {
    double Pe = 0, Q1 = 0, Q2 = 0, Q3 = 0, Zv = 0, Zm = 0, Cs = 0, kS = 0, kC = 0, EStar = 0, nuStar = 0;
    double sigma = 0, sigmaAllow = 0;
    bool formed = false;
};

class LoadCase {
public:
    LoadCase(const UhxFixSetup& s, int c, UhxFixCase& o, const UhxFixCaseCalls& calls)
        : S_(s), c_(c), o_(o), calls_(calls), thermal_(c >= 4) {}

    void run();

private:
    void geometry();
    // One pass with the shell and channel moduli scaled by fs and fc.
    Pass pass(bool elastic, double fs, double fc);
    void shell(Pass& P);
    void channel(Pass& P);
    int acceptance(Pass& P, double stress, double SPS, double bending, double Sstar, float& kept, double& used);
    // The plate's edge rotation as the shell and channel bending stresses of
    // UHX-13.5.9 and 13.5.10 take it: (1 + h beta/2) (ao^3/h^3)
    // 6 (1 - nu*^2)/E* (Pe (Zv + Zm Q1) + 2 Zm Q2/ao^2).
    double plateRotation(const Pass& P, double h, double beta) const;
    // The EN bending stress of a wall of thickness t and rotational rigidity
    // k: its share k/(kS + kC) of the edge moment (Pe/Cs)(Dx/(2t))^2; 0 for a
    // wall that holds no edge.
    double edgeBending(const Pass& P, double Pe, double t, double k) const;
    void keepElastic();
    // The diameter of the tube-area ratios and of the bending stress: 2 ao by
    // the ASME procedure, Dx by the EN charts.
    double diameter() const { return S_.asmeRule ? 2.0 * ao_ : static_cast<double>(S_.Dx); }

    const UhxFixSetup& S_;
    const int c_;
    UhxFixCase& o_;
    const UhxFixCaseCalls& calls_;
    const bool thermal_;

    double Ps_ = 0, Pt_ = 0, h_ = 0;
    double as_ = 0, ac_ = 0, ao_ = 0, rhoS_ = 0, rhoC_ = 0, xs_ = 0, xt_ = 0, muStar_ = 0, ltx_ = 0;
    // Kept from the elastic pass through the elastic-plastic ones.
    double omegaS_ = 0, omegaSs_ = 0, omegaC_ = 0, omegaCs_ = 0, Pomega_ = 0;
    double fsUsed_ = 1.0, fcUsed_ = 1.0;
    bool capRestart_ = false;
};

void LoadCase::geometry() {
    const UhxFixSetup& S = S_;
    const double dt = S.dt, tt = S.tt, p = S.p, Do = S.Do;

    float rho = 0.0f, ltx = 0.0f;
    calls_.tscon3(rho, S.rhoGiven, S.h, ltx);
    o_.rho = rho;
    o_.ltx = ltx;
    ltx_ = ltx;

    // Effective hole diameter: the tube wall counts as far as it is expanded
    // into the plate and as stiff and strong as the plate.
    const double ratio = (S.S != 0.0f ? S.StT / static_cast<double>(S.S) : 0.0) *
                         (S.E != 0.0f ? S.EtT / static_cast<double>(S.E) : 0.0);
    double dStar = dt - 2.0 * tt * ratio * rho;
    dStar = std::max(dStar, dt - 2.0 * tt);
    if (!(dStar > 0.0)) dStar = dt;
    o_.dStar = f(dStar);

    const double lane = Do > 0.0 ? 1.0 - 4.0 * S.ALeff / (pi * Do * Do) : 0.0;
    const double pStar = lane > 0.0 ? p / std::sqrt(lane) : p;
    o_.pStar = f(pStar);
    const double ro = (Do - dt) / 2.0;
    ao_ = ro + dt / 2.0;
    o_.ro = f(ro);
    o_.ao = f(ao_);
    muStar_ = (pStar - dStar) / pStar;
    o_.muStar = f(muStar_);

    as_ = S.as;
    ac_ = S.ac;
    rhoS_ = as_ / ao_;
    rhoC_ = ac_ / ao_;
    o_.rhoS = f(rhoS_);
    o_.rhoC = f(rhoC_);
    const double di = dt - 2.0 * tt;
    const double D = diameter();
    xs_ = 1.0 - S.Nt * (dt / D) * (dt / D);
    xt_ = 1.0 - S.Nt * (di / D) * (di / D);
    o_.xs = f(xs_);
    o_.xt = f(xt_);
}

Pass LoadCase::pass(bool elastic, double fs, double fc) {
    const UhxFixSetup& S = S_;
    UhxFixCase& o = o_;
    Pass P;
    const double h = h_, Ps = Ps_, Pt = Pt_;
    const double dt = S.dt, tt = S.tt, Nt = S.Nt, Dx = S.Dx, Ds = S.Ds, Dc = S.Dc, ts = S.ts, tc = S.tc;
    const double nus = S.nus, nuc = S.nuc, nut = S.nut;
    const double ao = ao_, ao2 = ao_ * ao_, rhoS = rhoS_, rhoC = rhoC_, xs = xs_, xt = xt_;
    const double di = dt - 2.0 * tt;

    // 8. Axial stiffnesses and the shell and channel coefficients.
    const double L = S.Lt - 2.0 * S.ct - 2.0 * h;
    const double Kt = pi * tt * (dt - tt) * S.Et / L;
    const double Ks = pi * ts * (S.Ds + ts) * S.Es / L;
    // The shell outside a band keeps its own modulus.
    const double shellE = S.band && S.shellEsDesign > 0.0f ? S.shellEsDesign : S.Es;
    const double tsArg = S.tsArg;
    const double KsArg2 = pi * tsArg * (Ds + tsArg) * shellE / L;
    const double Kw = 8.0 * Nt * Kt / (pi * Dx * Dx);
    double KsStar = 0.0, gammaStar = 0.0, gammaStarAny = 0.0;
    const double Ta = S.Ta, Tsm = S.Tsm[c_], Ttm = S.Ttm[c_];
    if (S.band) {
        KsStar = pi * (Ds + tsArg) / ((L - 2.0 * S.l1) / (tsArg * shellE) + 2.0 * S.l1 / (S.ts1 * S.Es1));
        gammaStarAny = S.tubeExpansion * L * (Ttm - Ta) -
                       (2.0 * S.l1 * S.alpha1 + (L - 2.0 * S.l1) * S.shellExpansion) * (Tsm - Ta);
        if (thermal_) gammaStar = gammaStarAny;
    }
    const double KsUsed = S.band ? KsStar : Ks;
    const double Kst = KsUsed / (Nt * Kt);
    o.L = f(L);
    o.Kt = f(Kt);
    o.Ks = f(Ks);
    o.KsArg2 = f(KsArg2);
    o.Kw = f(Kw);
    o.Kst = f(Kst);
    o.KsStar = f(KsStar);
    o.gammaStar = f(gammaStar);
    o.gammaStarAny = f(gammaStarAny);

    double betaS = 0.0, betaC = 0.0;
    if (S.code != 4) betaS = keptPow(gQuarterPowers, 12.0 * (1.0 - nus * nus), 0.25) / std::sqrt((Ds + ts) * ts);
    if (S.code == 1) betaC = keptPow(gQuarterPowers, 12.0 * (1.0 - nuc * nuc), 0.25) / std::sqrt((Dc + tc) * tc);
    const double J = S.KJ > 0.0f ? 1.0 / (1.0 + KsUsed / S.KJ) : 1.0;
    const double EsStar = fs * S.Es, EcStar = fc * S.Ec;
    const double ks = betaS * EsStar * ts * ts * ts / (6.0 * (1.0 - nus * nus));
    const double kc = betaC * EcStar * tc * tc * tc / (6.0 * (1.0 - nuc * nuc));
    const double h3 = h * h * h;
    const double lambdaS = 6.0 * Ds / h3 * ks * (1.0 + h * betaS + h * h * betaS * betaS / 2.0);
    const double lambdaC = 6.0 * Dc / h3 * kc * (1.0 + h * betaC + h * h * betaC * betaC / 2.0);
    const double deltaS = S.code != 4 ? (1.0 - nus / 2.0) * Ds * Ds / (4.0 * S.Es * ts) : 0.0;
    const double deltaC = S.code == 1 ? (1.0 - nuc / 2.0) * Dc * Dc / (4.0 * S.Ec * tc) : 0.0;
    const double gammaAny = L * (S.tubeExpansion * (Ttm - Ta) - S.shellExpansion * (Tsm - Ta));
    const double gamma = thermal_ ? gammaAny : 0.0;
    o.betaS = f(betaS);
    o.betaC = f(betaC);
    o.J = f(J);
    o.EsStar = f(EsStar);
    o.EcStar = f(EcStar);
    o.ks = f(ks);
    o.kc = f(kc);
    o.lambdaS = f(lambdaS);
    o.lambdaC = f(lambdaC);
    o.deltaS = f(deltaS);
    o.deltaC = f(deltaC);
    o.gamma = f(gamma);
    o.gammaAny = f(gammaAny);

    // 9. The thickness cap: a plate far thicker than the cap restarts at the
    // cap as a given thickness. A cap of 0 or less could never end the restart.
    if (elastic && S.thicknessCap > 0.0f && S.optMethod != 1.0f &&
        static_cast<double>(S.capFactor) * S.thicknessCap < h) {
        capRestart_ = true;
        return P;
    }

    // 10. Effective elastic constants at the actual h/p.
    float first = 1.0f, eRatio = 0.0f, nuStarF = 0.0f, hOverP = 0.0f;
    calls_.uhxeff(f(muStar_), f(h), S.p, S.pattern, first, eRatio, nuStarF, hOverP);
    const double nuStar = nuStarF;
    const double EStar = S.E * static_cast<double>(eRatio);
    const double Dstar = h3 * EStar / (12.0 * (1.0 - nuStar * nuStar));
    o.eRatio = eRatio;
    o.nuStar = nuStarF;
    o.hOverP = hOverP;
    o.EStar = f(EStar);
    o.Dstar = f(Dstar);
    o.ratio18 = f((1.0 - S.nu * S.nu) * eRatio / (1.0 - nuStar * nuStar));

    // The plate works only with a real length, real stiffnesses, ligaments and
    // a bundle.
    P.formed = L > 0.0 && h > 0.0 && S.Et > 0.0f && S.E > 0.0f && S.Es > 0.0f && S.Ec > 0.0f && EStar > 0.0 &&
               Dstar > 0.0 && Kt > 0.0 && Dx > 0.0 && ao > 0.0 && Nt > 0.0 && finite(Kst) && Kst > 0.0 &&
               muStar_ > 0.0;

    // 11. Chart quantities.
    const double XaEN = Dx / 2.0 * keptPow(gQuarterPowers, Kw / Dstar, 0.25);
    // Only a wall integral with the plate holds its edge against rotation: a
    // gasketed channel (codes 2 to 4) or shell (code 4) adds no rigidity, as
    // its beta and delta are 0 (EN 13445-3 13.5, UHX-13.5 configurations b to d).
    const double kS = S.code != 4 ? 2.0 * S.Es * keptPow(gFiveHalfPowers, ts, 2.5) /
                                        (keptPow(gThreeQuarterPowers, 12.0 * (1.0 - nus * nus), 0.75) *
                                         std::sqrt(Ds + ts))
                                  : 0.0;
    const double kC = S.code == 1 ? 2.0 * S.Ec * keptPow(gFiveHalfPowers, tc, 2.5) /
                                        (keptPow(gThreeQuarterPowers, 12.0 * (1.0 - nuc * nuc), 0.75) *
                                         std::sqrt(Dc + tc))
                                  : 0.0;
    const double Kr = (kS + kC) / (keptPow(gQuarterPowers, Kw, 0.25) * keptPow(gThreeQuarterPowers, Dstar, 0.75));
    const UhxKelvinCalls& K = calls_.kelvin;
    const double F1inf = chart(K.chart1, XaEN, 1.0e6);
    const double F2inf = chart(K.chart2, XaEN, 1.0e6);
    const double H = chart(K.chart1, XaEN, Kr);
    const double Fq = chart(K.chart2, XaEN, Kr);
    const double FtEN = chart(K.chart3, XaEN, Kr);
    // A plate free at its edge (Kr 0) has no edge moment to share between
    // shell and channel: Cs is not formed and neither bends.
    const bool edgeHeld = finite(Kr) && Kr > 0.0 && XaEN > 0.0;
    const double Cs = edgeHeld ? (1.0 + 2.0 * F2inf / (XaEN * Kr) - (1.0 - nuStar) / (XaEN * Kr)) * F1inf : 0.0;
    o.XaEN = f(XaEN);
    o.kS = f(kS);
    o.kC = f(kC);
    o.Kr = f(Kr);
    o.F1inf = f(F1inf);
    o.F2inf = f(F2inf);
    o.H = f(H);
    o.Fq = f(Fq);
    o.FtEN = f(FtEN);
    o.Cs = f(Cs);

    // 12. Plate factors.
    const double Xa =
        keptPow(gQuarterPowers, 24.0 * (1.0 - nuStar * nuStar) * Nt * S.Et * tt * (dt - tt) * ao2 / (L * EStar * h3),
                0.25);
    const double Kratio = S.A / S.Do;
    const double F = (1.0 - nuStar) / EStar * (lambdaS + lambdaC + S.E * std::log(Kratio));
    const double Phi = (1.0 + nuStar) * F;
    const double edge = 2.0 / (S.E * h3) *
                        (EsStar * as_ * ts * ts * ts * betaS / (1.0 - nus * nus) *
                             (1.0 + h * betaS + h * h * betaS * betaS / 2.0) +
                         EcStar * ac_ * tc * tc * tc * betaC / (1.0 - nuc * nuc) *
                             (1.0 + h * betaC + h * h * betaC * betaC / 2.0));
    const double wSn = ts * ts * (1.0 - nus / 2.0) * rhoS * rhoS * rhoS * betaS * betaS * (1.0 + h * betaS) /
                       (6.0 * (1.0 - nus * nus));
    const double wSsn = (rhoS * rhoS - 1.0) * (rhoS - 1.0) / 4.0 - wSn;
    const double wCn = tc * tc * (1.0 - nuc / 2.0) * rhoC * rhoC * rhoC * betaC * betaC * (1.0 + h * betaC) /
                       (6.0 * (1.0 - nuc * nuc));
    const double wCsn = (rhoC * rhoC + 1.0) * (rhoC - 1.0) / 4.0 - wCn - (rhoS - 1.0) / 2.0;
    o.Xa = f(Xa);
    o.K = f(Kratio);
    o.F = f(F);
    o.Phi = f(Phi);
    o.edgeRigidity = f(edge);
    o.omegaSn = f(wSn);
    o.omegaSsn = f(wSsn);
    o.omegaCn = f(wCn);
    o.omegaCsn = f(wCsn);

    const bool kelvinOk = finite(Xa) && Xa > 0.0;
    const Kelvin ka = kelvinOk ? kelvinOf(K, Xa) : Kelvin{};
    const double psi1 = kelvinOk ? ka.bei + (1.0 - nuStar) / Xa * ka.berp : 0.0;
    const double psi2 = kelvinOk ? ka.ber - (1.0 - nuStar) / Xa * ka.beip : 0.0;
    const double Za = ka.beip * psi2 - ka.berp * psi1;
    const double Xa3 = Xa * Xa * Xa, Xa4 = Xa3 * Xa;
    const double Zd = (psi2 * ka.ber + psi1 * ka.bei) / (Xa3 * Za);
    const double Zv = (psi2 * ka.berp + psi1 * ka.beip) / (Xa * Xa * Za);
    const double Zm = (ka.berp * ka.berp + ka.beip * ka.beip) / (Xa * Za);
    const double Q1 = (rhoS - 1.0 - Phi * Zv) / (1.0 + Phi * Zm);
    const double QZ1 = (Zd + Q1 * Zv) * Xa4 / 2.0;
    const double QZ2 = (Zv + Q1 * Zm) * Xa4 / 2.0;
    const double U = (Zv + (rhoS - 1.0) * Zm) * Xa4 / (1.0 + Phi * Zm);
    o.psi1a = f(psi1);
    o.psi2a = f(psi2);
    o.Za = f(Za);
    o.Zd = f(Zd);
    o.Zv = f(Zv);
    o.Zm = f(Zm);
    o.Q1 = f(Q1);
    o.QZ1 = f(QZ1);
    o.QZ2 = f(QZ2);
    o.U = f(U);
    P.formed = P.formed && kelvinOk && Za != 0.0 && finite(Zd) && finite(Zv) && finite(Zm);

    // 13. Radial thermal expansion of the plate against shell and channel.
    const double Tp = S.Tprime, Tps = S.Tps, Tpc = S.Tpc;
    double Tstar = Tp;
    if (S.code == 1) Tstar = (Tp + Tps + Tpc) / 3.0;
    else if (S.code == 2 || S.code == 3) Tstar = (Tp + Tps) / 2.0;
    const double TstarS = (Tps + Tstar) / 2.0, TstarC = (Tpc + Tstar) / 2.0;
    double PstarS = 0.0, PstarC = 0.0;
    if (S.item1610 >= 2.0f && thermal_) {
        if (S.code != 4)
            PstarS = EsStar * ts / as_ * (S.alphaPs * (TstarS - Ta) - S.alphaPrime * (Tstar - Ta));
        if (S.code == 1)
            PstarC = EcStar * tc / ac_ * (S.alphaPc * (TstarC - Ta) - S.alphaPrime * (Tstar - Ta));
    }
    double gammaB = 0.0;
    if (S.code == 2) gammaB = (S.Gc - S.flangeDiameter) / S.Do;
    else if (S.code == 3) gammaB = (S.Gc - S.Gc2) / S.Do;
    else if (S.code == 4) gammaB = (S.Gc - S.Gs) / S.Do;
    o.Tstar = f(Tstar);
    o.TstarS = f(TstarS);
    o.TstarC = f(TstarC);
    o.PstarS = f(PstarS);
    o.PstarC = f(PstarC);
    o.gammaB = f(gammaB);

    // 14. Full shell and channel terms, those of the elastic pass standing.
    if (elastic) {
        omegaS_ = ks * deltaS * rhoS * betaS * (1.0 + h * betaS);
        omegaSs_ = (rhoS * rhoS - 1.0) * (rhoS - 1.0) * ao2 / 4.0 - omegaS_;
        omegaC_ = kc * deltaC * rhoC * betaC * (1.0 + h * betaC);
        omegaCs_ = ao2 * ((rhoC * rhoC + 1.0) * (rhoC - 1.0) / 4.0 - (rhoS - 1.0) / 2.0) - omegaC_;
    }
    o.omegaS = f(omegaS_);
    o.omegaSs = f(omegaSs_);
    o.omegaC = f(omegaC_);
    o.omegaCs = f(omegaCs_);

    // 15. Equivalent pressures.
    const bool ring = S.item1610 == 2.0f;
    const double W = S.W;
    const double PomegaN = U * (PstarS * wSn - PstarC * wCn);
    const double PW = -U * gammaB * W / (2.0 * pi * ao2);
    const double Prim = -(U / ao2) * (omegaSs_ * Ps - omegaCs_ * Pt);
    const double Pgamma = Nt * Kt * (S.band ? gammaStar : gamma) / (pi * ao2);
    const double JK = J * Kst;
    const double Ptp = (xt + 2.0 * (1.0 - xt) * nut + 1.0 / JK) * Pt;
    const double DJ = S.DJ;
    const double jointTerm = (DJ * DJ - 4.0 * as_ * as_) / (S.Do * S.Do) * (1.0 - J) / (2.0 * JK);
    const double Psp = (xs + 2.0 * (1.0 - xs) * nut + 2.0 / Kst * nus * (Ds / S.Do) * (Ds / S.Do) -
                        (rhoS * rhoS - 1.0) / JK - jointTerm) *
                       Ps;
    if (elastic) Pomega_ = S.item1610 >= 2.0f ? (PstarS * omegaS_ - PstarC * omegaC_) * U / ao2 : 0.0;
    o.PomegaN = f(PomegaN);
    o.PW = f(PW);
    o.Prim = f(Prim);
    o.Pgamma = f(Pgamma);
    o.Ptp = f(Ptp);
    o.Psp = f(Psp);
    o.Pomega = f(Pomega_);

    // 16. Effective pressure, by the plate factors or by the charts.
    double Pe = 0.0;
    // The ASME procedure takes the plate-factor form whatever the ring switch:
    // its pages print that formula.
    if (ring || S.asmeRule) {
        Pe = (Psp - Ptp + Pgamma + Prim + PW + Pomega_) * JK / (1.0 + JK * (QZ1 + (rhoS - 1.0) * QZ2));
    } else {
        const double DJp = DJ + 2.0 * S.w;
        Pe = (Kw * gamma / 2.0 - (1.0 / JK + xt + 2.0 * (1.0 - xt) * nut) * Pt +
              (2.0 * nus / Kst - (DJp * DJp - Ds * Ds) / (Ds * Ds) * (1.0 - J) / (2.0 * JK) + xs +
               2.0 * nut * (1.0 - xs)) *
                  Ps) *
             JK / (1.0 + Fq * JK);
    }
    double moment = omegaSs_ * Ps - omegaCs_ * Pt + gammaB * W / (2.0 * pi);
    if (ring) moment += -PstarS * omegaS_ + PstarC * omegaC_;
    const double Q2 = moment / (1.0 + Phi * Zm);
    // Without an effective pressure the edge moment has nothing to scale.
    const double Q3 = Pe != 0.0 ? Q1 + 2.0 * Q2 / (ao2 * Pe) : Q1;
    o.Pe = f(Pe);
    o.Q2 = f(Q2);
    o.Q3 = f(Q3);

    // 17. Radial distributions over 50 points.
    double fmBest = -1.0;
    TubeLoadExtremes ft;
    if (!(P.formed && servedScan(K, Xa, nuStar, Q3, o, fmBest, ft))) {
        int fmAt = 0;
        o.xMax = o.psi1x = o.psi2x = o.Qmx = o.Qvx = o.Fmx = 0.0f;
        if (P.formed) {
            const ScanPoints* kept = keptRadialScan(K, {Xa, psi1, psi2, Za, ka.berp, ka.beip}, nuStar);
            for (int i = 1; i <= 50; ++i) {
                const double x = i * Xa / 50.0;
                ScanPoint q;
                if (kept != nullptr) {
                    q = (*kept)[static_cast<std::size_t>(i - 1)];
                } else {
                    const Kelvin kx = kelvinOf(K, x);
                    q.p1 = kx.bei + (1.0 - nuStar) / x * kx.berp;
                    q.p2 = kx.ber - (1.0 - nuStar) / x * kx.beip;
                    q.Qm = (ka.beip * q.p2 - ka.berp * q.p1) / Za;
                    q.Qv = (psi1 * q.p2 - psi2 * q.p1) / (Xa * Za);
                }
                const auto& [p1, p2, Qm, Qv] = q;
                const double Fm = (Q3 * Qm + Qv) / 2.0;
                if (finite(Fm) && std::fabs(Fm) > fmBest) {
                    fmBest = std::fabs(Fm);
                    fmAt = i;
                    o.xMax = f(x);
                    o.psi1x = f(p1);
                    o.psi2x = f(p2);
                    o.Qmx = f(Qm);
                    o.Qvx = f(Qv);
                    o.Fmx = f(Fm);
                }
            }
        }
        if (fmAt > 0) fmBest = refineFm(o, K, ka, Xa, Za, psi1, psi2, nuStar, Q3, fmAt, fmBest);

        // The tube load factor Ft(x) over the whole plate, its extremes found to
        // the precision of the Kelvin functions, and the tube stress at each.
        ft = P.formed ? tubeLoadExtremes(K, {Xa, psi1, psi2, Za, ka.berp, ka.beip}, Q3) : TubeLoadExtremes{};
        if (P.formed) keepScan(K, Xa, nuStar, Q3, o, fmBest, ft);
    }
    const double tubeBase = Ps * xs - Pt * xt;
    const double stAtFtMin = (tubeBase - Pe * ft.min) / (xt - xs);
    const double stAtFtMax = (tubeBase - Pe * ft.max) / (xt - xs);
    o.FtMin = f(ft.min);
    o.FtMax = f(ft.max);
    o.xFtMin = f(ft.xMin);
    o.xFtMax = f(ft.xMax);
    o.sigmaTMin = ft.formed ? f(std::min(stAtFtMin, stAtFtMax)) : 0.0f;

    // 18. Tubesheet bending. The groove thins the section in every case,
    // the thermal ones too (UHX-13.5.7 bends the plate on h - h'g whatever
    // the loading).
    const double hgp = std::max(static_cast<double>(S.hg) - S.ct, 0.0);
    const double FmEN = 1.0 / (6.0 * H);
    // The ASME procedure bends the plate by the largest |Fm(x)| of the scan
    // over 2 ao; the EN charts by 1/(6H) over Dx.
    const double Fm = S.asmeRule ? std::max(fmBest, 0.0) : FmEN;
    const double D = diameter();
    const double sigma = Pe * (D / (h - hgp)) * (D / (h - hgp)) * 1.5 * Fm / muStar_;
    double sigmaAllow = S.kSigma * static_cast<double>(S.S);
    double bendFactor = S.kSigma;
    if (thermal_) {
        sigmaAllow = std::max(static_cast<double>(S.kT) * S.S, static_cast<double>(S.twoSy));
        bendFactor = static_cast<double>(S.kT) * S.S >= S.twoSy ? S.kT : 2.0;
    }
    // On the diameter the stress takes (Dx under the EN charts), so a plate of
    // hb bends to the allowable and no further.
    const double hb = D * std::sqrt(1.5 * std::fabs(Fm) * std::fabs(Pe) / (std::fabs(muStar_) * sigmaAllow)) + hgp;
    o.hgPrime = f(hgp);
    o.FmEN = f(FmEN);
    o.Fm = f(Fm);
    o.sigma = f(sigma);
    o.sigmaAllow = f(sigmaAllow);
    o.bendFactor = f(bendFactor);
    o.hb = f(hb);
    if (!P.formed || !within(sigma, sigmaAllow)) o.flags[0] = 1;

    // 19. Shear.
    const double tauAllow = S.shearAllowable;
    const double tau = S.Dtau / h * Pe / (4.0 * S.mu);
    const double hs = hgp + std::fabs(Pe) * S.Dtau / (4.0 * std::fabs(S.mu) * tauAllow);
    o.tau = f(tau);
    o.tauAllow = f(tauAllow);
    o.hs = f(hs);
    if (!P.formed || !within(tau, tauAllow)) o.flags[1] = 1;

    // 20. Tube stresses against the joint's allowable: by the ASME procedure
    // at the extremes of Ft(x) (sigma t,o at Ft,min, sigma t,i at Ft,max), by
    // the EN charts at Fq and Ft,EN. The buckling factor takes each chain's
    // tube load factor at the rim: UHX's Fs = 3.25 - 0.25 (Zd + Q3 Zw) Xa^4
    // = 3.25 - 0.5 Ft(Xa) (Zw(Xa) = Zv), the EN chain's chart Fq.
    const double FtRim = (Zd + Q3 * Zv) * Xa4 / 2.0;
    // Without a rim factor the largest Fs stands.
    const double rimFactor = S.asmeRule ? FtRim : Fq;
    const double Fs = finite(rimFactor) ? std::min(std::max(3.25 - 0.5 * rimFactor, 1.25), 2.0) : 2.0;
    o.FtRim = f(FtRim);
    // Without the factors there is no stress to pass.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double sigmaTo = S.asmeRule ? (ft.formed ? stAtFtMin : none) : (tubeBase - Pe * Fq) / (xt - xs);
    const double sigmaTi = S.asmeRule ? (ft.formed ? stAtFtMax : none) : (tubeBase - Pe * FtEN) / (xt - xs);
    const double Sp = std::min(S.S, S.St);
    double jointAllow = 0.8 * Sp;
    switch (static_cast<int>(std::lround(finite(S.jointType) ? S.jointType : 0.0f))) {
    case 4:
    case 5: jointAllow = Sp; break;
    case 1:
    case 6: jointAllow = 0.5 * std::min(1.6, ltx_ / dt) * Sp; break;
    case 2:
    case 7: jointAllow = 0.6 * Sp; break;
    default: break;
    }
    o.sigmaTo = f(sigmaTo);
    o.sigmaTi = f(sigmaTi);
    o.jointAllow = f(jointAllow);
    if (!P.formed || !within(sigmaTo, jointAllow) || !within(sigmaTi, jointAllow)) o.flags[2] = 1;

    // 21. Tube buckling under axial compression, in both forms.
    o.compressed = sigmaTo < 0.0 || sigmaTi < 0.0;
    o.Fs = o.StbEuler = o.StbShort = o.minStStb = o.enMargin = 0.0f;
    if (o.compressed) {
        const double slender = S.slenderness, Ct = S.Ct;
        double Stb = 0.0;
        if (slender < Ct) {
            Stb = S.Syt / Fs * (1.0 - slender / (2.0 * Ct));
            o.StbShort = f(Stb);
        } else {
            Stb = pi * pi * S.Et / (Fs * slender * slender);
            o.StbEuler = f(Stb);
        }
        const double minStStb = std::min(static_cast<double>(S.St), Stb);
        const double margin = EnTubeBucklingStress(S.Et, dt, tt, S.span, S.sigmaYt, Ps, Pt).allowable;
        o.Fs = f(Fs);
        o.minStStb = f(minStStb);
        o.enMargin = f(margin);
        // The most compressive tube stress is held to the allowable compressive
        // stress, and under the EN form to sigma t,bk as well: an allowable no
        // check reads would pass any load.
        const double compression = -std::min(sigmaTo, sigmaTi);
        const bool enHeld = S.asmeRule ? margin >= 0.0 : within(compression, margin);
        if (!P.formed || !(finite(margin) && enHeld) || !within(compression, minStStb)) o.flags[3] = 1;
    }

    // 22. Tube stress intensity; within its limit it clears the joint check.
    const double sigmaTheta = (Pt * di - Ps * dt) / (2.0 * tt);
    const double sigmaR = -(Ps + Pt) / 2.0;
    const double SI = std::max({std::fabs(sigmaTo - sigmaTheta), std::fabs(sigmaTo - sigmaR),
                                std::fabs(sigmaTheta - sigmaR), std::fabs(sigmaTi - sigmaR),
                                std::fabs(sigmaTi - sigmaTheta)});
    const double SIlimit = (thermal_ ? 1.5 : 1.0) * S.St;
    o.sigmaTheta = f(sigmaTheta);
    o.sigmaR = f(sigmaR);
    o.SI = f(SI);
    o.SIlimit = f(SIlimit);
    const bool siOk = P.formed && finite(sigmaTo) && finite(sigmaTi) && finite(sigmaTheta) && SI <= SIlimit;
    if (siOk) o.flags[2] = 0;
    else if (S.given && S.designRun) o.insufficient = true;

    // 23. FQ for the report pages.
    o.FQ = f((Q3 * Zm + Zv) * Xa4 / 2.0);

    P.Pe = Pe;
    P.Q1 = Q1;
    P.Q2 = Q2;
    P.Q3 = Q3;
    P.Zv = Zv;
    P.Zm = Zm;
    P.Cs = Cs;
    P.kS = kS;
    P.kC = kC;
    P.EStar = EStar;
    P.nuStar = nuStar;
    P.sigma = sigma;
    P.sigmaAllow = sigmaAllow;
    return P;
}

void LoadCase::keepElastic() {
    UhxFixElastic& e = o_.elastic;
    e.Pe = o_.Pe;
    e.ks = o_.ks;
    e.kc = o_.kc;
    e.lambdaS = o_.lambdaS;
    e.lambdaC = o_.lambdaC;
    e.F = o_.F;
    e.Phi = o_.Phi;
    e.Q1 = o_.Q1;
    e.QZ1 = o_.QZ1;
    e.QZ2 = o_.QZ2;
    e.U = o_.U;
    e.PW = o_.PW;
    e.Prim = o_.Prim;
    e.Q2 = o_.Q2;
    e.Q3 = o_.Q3;
    e.Fm = o_.Fm;
    e.sigma = o_.sigma;
    e.tau = o_.tau;
    e.sigmaTo = o_.sigmaTo;
    e.minStStb = o_.minStStb;
    e.Fq = o_.Fq;
    e.FtRim = o_.FtRim;
    e.Fs = o_.Fs;
    e.sigmaTi = o_.sigmaTi;
}

// The acceptance of a shell or channel that failed its stress checks; gives
// its check flag. Beyond SPS, in a thermal case or after its one
// elastic-plastic pass the check ends; in cases 1 to 3 the flag then says
// whether sigma exceeds its allowable, or before any pass that the part
// failed. Otherwise f = 1.4 - 0.4 |bending|/S* accepts the part as it stands
// (f above 1, or at most 0), or scales its modulus for one more pass of the
// plate steps.
int LoadCase::acceptance(Pass& P, double stress, double SPS, double bending, double Sstar, float& kept,
                         double& used) {
    bool plasticDone = false;
    for (;;) {
        const int flag = (!within(P.sigma, P.sigmaAllow) || !plasticDone) ? 1 : 0;
        if (thermal_ || !P.formed) return 1;
        if (!within(stress, SPS) || plasticDone) return flag;
        const double factor = 1.4 - 0.4 * std::fabs(bending) / Sstar;
        if (!finite(factor)) return 1;
        kept = f(factor);
        if (factor > 1.0 || factor <= 0.0) return 0;
        used = factor;
        P = pass(false, fsUsed_, fcUsed_);
        plasticDone = true;
    }
}

double LoadCase::edgeBending(const Pass& P, double Pe, double t, double k) const {
    if (!(P.Cs != 0.0 && k > 0.0)) return 0.0;
    const double r = S_.Dx / (2.0 * t);
    return Pe / P.Cs * r * r * k / (P.kS + P.kC);
}

double LoadCase::plateRotation(const Pass& P, double h, double beta) const {
    const double ao = ao_, nuStar = P.nuStar;
    return (1.0 + h * beta / 2.0) * (ao * ao * ao) / (h * h * h) * (6.0 * (1.0 - nuStar * nuStar) / P.EStar) *
           (P.Pe * (P.Zv + P.Zm * P.Q1) + 2.0 * P.Zm * P.Q2 / (ao * ao));
}

// 24 and 25. Shell stresses of the elastic pass, then its acceptance with at
// most one elastic-plastic pass.
void LoadCase::shell(Pass& P) {
    const UhxFixSetup& S = S_;
    UhxFixCase& o = o_;
    const double Ps = Ps_, Pt = Pt_, h = h_, Ds = S.Ds, ts = S.ts, ao = ao_;
    const double Pe = P.Pe;

    const double compLimit = S.Es * ts / (4.0 * (Ds + ts));
    const double hoop = Ps * Ds / (2.0 * ts);
    // Axial equilibrium of the shell, ao^2 Pe + (as^2 - ao^2) Ps + ao^2 Pt:
    // Pe and the tube-side pressure act within the perforated radius ao, the
    // shell-side pressure on the untubed rim out to as. Taking as for ao
    // would overstate a thermal load and understate a shell-side one.
    const double sigmaSm =
        (ao * ao * (Pe + (rhoS_ * rhoS_ - 1.0) * (Ps - Pt)) + as_ * as_ * Pt) / ((Ds + ts) * ts);
    const double membraneSI = std::fabs(sigmaSm - hoop);
    const double ringTerm = S.item1610 == 2.0f ? as_ * as_ / (ts * S.Es) * o.PstarS : 0.0;
    const double betaS = o.betaS;
    // UHX-13.5.9: delta_s already carries the closed end's Poisson term
    // (1 - nu_s/2), so sigma_s,m adds no term of its own here.
    const double sigmaSbUHX =
        6.0 * o.ks / (ts * ts) * (betaS * (o.deltaS * Ps + ringTerm) + plateRotation(P, h, betaS));
    const double sigmaSbEN = edgeBending(P, Pe, ts, P.kS);
    const double total = std::fabs(sigmaSm) + std::fabs(sigmaSbUHX);
    const double combined = std::max(std::fabs(Ps + sigmaSm - sigmaSbEN), std::fabs(sigmaSm + sigmaSbEN));

    const double Ss = S.Ss;
    const double twoSy = S.band ? S.twoSy1 : S.twoSys;
    const double Sy = S.band ? S.Sy1 : S.Sys;
    const double kP = S.kP;
    const double SPS = std::max(kP * Ss, twoSy);
    const double combinedLimit = thermal_ ? kP * Ss : 3.0 * Ss;
    const double membraneLimit = (thermal_ ? 1.5 : 1.0) * Ss;
    const double SsStar = std::min(Sy, SPS / 2.0);
    o.shellCompLimit = f(compLimit);
    o.shellHoop = f(hoop);
    o.sigmaSm = f(sigmaSm);
    o.membraneSI = f(membraneSI);
    o.membraneLimit = f(membraneLimit);
    o.membraneFactor = thermal_ ? 1.5f : 1.0f;
    o.sigmaSbUHX = f(sigmaSbUHX);
    o.sigmaSbEN = f(sigmaSbEN);
    o.shellTotal = f(total);
    o.shellCombined = f(combined);
    o.shellCombinedLimit = f(combinedLimit);
    o.SPSs = f(SPS);
    o.SPSsFactor = kP * Ss >= twoSy ? S.kP : 2.0f;
    o.SsStar = f(SsStar);
    o.shellMaxStr = f(kP * Ss);
    o.SPSsDesign = f(std::max(kP * S.shellSsDesign, static_cast<double>(S.twoSys)));
    o.fs = 1.0f;

    // A compressive limit holds the membrane stress in compression too. The
    // ASME procedure holds the shell's total |sigma_s,m| + |sigma_s,b| to the
    // limit, and its elastic-plastic factor takes that sigma_s,b; the EN
    // charts their combined stress and their own bending stress.
    const bool asme = S.asmeRule;
    const bool passes = P.formed && within(asme ? total : combined, combinedLimit) &&
                        within(membraneSI, membraneLimit) && within(sigmaSm, compLimit);
    o.flags[4] = passes ? 0 : acceptance(P, total, SPS, asme ? sigmaSbUHX : sigmaSbEN, SsStar, o.fs, fsUsed_);
}

// 26. Channel stresses, then its acceptance with at most one elastic-plastic
// pass.
void LoadCase::channel(Pass& P) {
    const UhxFixSetup& S = S_;
    UhxFixCase& o = o_;
    const double Pt = Pt_, Dc = S.Dc, tc = S.tc;
    const double Pe = P.Pe;

    const double sigmaCm = Pt * Dc * Dc / (4.0 * tc * (Dc + tc));
    const double sigmaCb = edgeBending(P, Pe, tc, P.kC);
    // UHX-13.5.10 for an integral channel; nothing bends a gasketed one
    // (beta_c, k_c and delta_c are 0).
    const double ringTerm = S.item1610 == 2.0f && tc > 0.0 ? ac_ * ac_ / (tc * S.Ec) * o.PstarC : 0.0;
    const double betaC = o.betaC;
    const double sigmaCbUHX =
        6.0 * o.kc / (tc * tc) * (betaC * (o.deltaC * Pt + ringTerm) - plateRotation(P, h_, betaC));
    // The ASME procedure holds the channel's |sigma_c,m| + |sigma_c,b| to the
    // limit, as it does the shell's; the EN charts their combined stress.
    const bool asme = S.asmeRule;
    const double bending = asme ? sigmaCbUHX : sigmaCb;
    const double total = std::fabs(sigmaCm) + std::fabs(bending);
    const double combined = std::max(std::fabs(Pt + sigmaCm + sigmaCb), std::fabs(sigmaCm - sigmaCb));
    const double kP = S.kP, Sc = S.Sc;
    const double SPS = std::max(kP * Sc, static_cast<double>(S.twoSyc));
    const double limit = thermal_ ? SPS : 3.0 * Sc;
    const double ScStar = std::min(static_cast<double>(S.Syc), SPS / 2.0);
    o.sigmaCm = f(sigmaCm);
    o.sigmaCb = f(sigmaCb);
    o.sigmaCbUHX = f(sigmaCbUHX);
    o.channelTotal = f(total);
    o.channelCombined = f(combined);
    o.channelLimit = f(limit);
    o.SPSc = f(SPS);
    o.SPScFactor = kP * Sc >= S.twoSyc ? S.kP : 2.0f;
    o.ScStar = f(ScStar);
    o.fc = 1.0f;

    const double checked = asme ? total : combined;
    const bool passes = P.formed && within(checked, limit);
    o.flags[5] = passes ? 0 : acceptance(P, checked, SPS, bending, ScStar, o.fc, fcUsed_);
}

void LoadCase::run() {
    o_ = UhxFixCase{};
    const int c = std::clamp(c_, 1, 7);
    Ps_ = S_.Ps[c];
    Pt_ = S_.Pt[c];
    h_ = S_.h;
    o_.Ps = S_.Ps[c];
    o_.Pt = S_.Pt[c];
    o_.h = S_.h;

    geometry();
    Pass P = pass(true, 1.0, 1.0);
    if (capRestart_) {
        o_.capRestart = true;
        return;
    }
    keepElastic();
    shell(P);
    channel(P);

    if (!P.formed) o_.flags = {1, 1, 1, 1, 1, 1};
    if (S_.given && S_.designRun)
        for (int flag : o_.flags)
            if (flag != 0) o_.insufficient = true;
}

}  // namespace


void uhxFixedCase(const UhxFixSetup& setup, int loadCase, UhxFixCase& out, const UhxFixCaseCalls& calls) {
    if (loadCase < 1 || loadCase > 7) {
        out = UhxFixCase{};
        out.flags = {1, 1, 1, 1, 1, 1};
        return;
    }
    LoadCase(setup, loadCase, out, calls).run();
}

}  // namespace pyrle
