// The EN 13445-3 clause 16.8 checks of a vessel on two saddles: the global
// check with its thickness steps (16.8.6, the compressive limit of 16.14) and
// the local check of the saddle loads (16.8.7, 16.8.8), in the job's units:
// lengths [in | mm], forces [lb | N], moments [lb in | N mm], stresses
// [psi | N/mm2]. Results go to records 3 and 4 of set B.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/supports/zick.h"
#include "data/result_store_records.h"
#include "services/engineering.h"

namespace pyrle {

namespace {

constexpr double Pi = std::numbers::pi;

float& R3(std::int64_t w) { return COMPRSLT.B(w, 3); }
float& R4(std::int64_t w) { return COMPRSLT.B(w, 4); }

// a / b, or 0 with ok cleared when it cannot be formed.
double quot(double a, double b, bool& ok) {
    const double r = b != 0.0 ? a / b : 0.0;
    if (b == 0.0 || !std::isfinite(r)) {
        ok = false;
        return 0.0;
    }
    return r;
}

float put(double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; }

// The mark of a value not formed; the report prints "-" for it.
constexpr float NotFormed = 1.0e20f;

// Longitudinal stress at midspan; no value for a section that has none.
std::optional<double> midspanStress(double M3, double K, double D, double e, double P) {
    if (!(D > 0.0) || !(e > 0.0)) return std::nullopt;
    const double s = 4.0 * std::fabs(M3) * K / (Pi * D * D * e) + P * D / (4.0 * e);
    if (!std::isfinite(s)) return std::nullopt;
    return s;
}

}  // namespace

// EN 13445-3 16.8.6: the factor K of the midspan stress from L/D
// (dimensionless).
double EnLengthFactor(double lOverD, double* raw) {
    const double k = (0.028702 * lOverD - 0.20924) * (lOverD - 1.0) + 1.6;
    if (raw != nullptr) *raw = k;
    if (!(k >= 1.0)) return 1.0;  // NaN as well
    return std::min(k, 1.6);
}

// EN 13445-3 16.14, equations (16.14-16) and (16.14-17): alpha from (D + e)/e.
double EnAlpha(double ratio) {
    if (ratio > 424.0) return 0.70 / std::sqrt(0.1 + 0.005 * ratio);
    return 0.83 / std::sqrt(1.0 + 0.005 * ratio);
}

// EN 13445-3 16.8.7: the load-limit factor K1 of the membrane ratios nu1, nu2
// (dimensionless).
std::optional<double> EnLoadLimitFactor(double nu1, double nu2) {
    const double a = 1.0 / 3.0 + nu1 * nu2;
    const double radicand = a * a + (1.0 - nu2 * nu2) * nu1 * nu1;
    if (!(radicand >= 0.0)) return std::nullopt;
    const double den = a + std::sqrt(radicand);
    if (den == 0.0) return std::nullopt;
    const double k = (1.0 - nu2 * nu2) / den;
    if (!std::isfinite(k)) return std::nullopt;
    return k;
}

// EN 13445-3 16.8.6: moments and shear forces at the saddles and midspan, the
// midspan stress against E S (the wall grows by the step until it passes) and
// the allowable moment from the compressive limit of 16.14.
EnGlobal EnGlobalCheck(EnInput& in) {
    EnGlobal g;
    bool ok = true;
    g.a1p = in.a1 + 2.0 * in.H1 / 3.0;
    if (!(g.a1p > 0.0)) g.a1p = in.a1;
    g.a2p = in.a2 + 2.0 * in.H2 / 3.0;
    if (!(g.a2p > 0.0)) g.a2p = in.a2;
    g.M1 = in.q * g.a1p * g.a1p / 2.0 - in.Mh;
    // The channel and its cover beyond saddle 1 load it as a cantilever; the
    // beam of the shell (L, H, gamma) keeps no relief from them.
    g.M1 += in.overhang;
    g.M2 = in.q * g.a2p * g.a2p / 2.0 - in.Mh;
    g.T1 = quot(in.F1 * (in.L - 2.0 * in.a1), in.L + 4.0 * in.H1 / 3.0, ok);
    g.T2 = quot(in.F2 * (in.L - 2.0 * in.a2), in.L + 4.0 * in.H2 / 3.0, ok);
    const double h1 = in.L / 2.0 + 2.0 * in.H1 / 3.0;
    const double h2 = in.L / 2.0 + 2.0 * in.H2 / 3.0;
    g.M3a = in.Mh - in.q * h1 * h1 / 2.0 + in.F1 * (in.L / 2.0 - in.a1);
    g.M3b = in.Mh - in.q * h2 * h2 / 2.0 + in.F2 * (in.L / 2.0 - in.a2);

    const double lOverD = quot(in.L, in.D, ok);
    double kRaw = 0.0;
    g.K = EnLengthFactor(lOverD, &kRaw);

    // Thickness steps while a midspan stress exceeds E x S; a stress that
    // cannot be formed counts as exceeding. The steps stop, failing, once the
    // wall would be as thick as the diameter.
    const auto exceeds = [&](double M3) {
        const std::optional<double> s = midspanStress(M3, g.K, in.D, in.e, in.P);
        return !s || *s > in.ES;
    };
    if (in.ES > 0.0 && in.increment > 0.0) {
        const double bound = std::max(in.D, in.e) + in.increment;
        for (int step = 0; exceeds(g.M3a) || exceeds(g.M3b); ++step) {
            if (in.e >= bound || step >= 1000000) {
                g.thicknessBound = true;
                break;
            }
            in.e += in.increment;
        }
    }
    g.sigma1 = midspanStress(g.M3a, g.K, in.D, in.e, in.P).value_or(0.0);
    g.sigma2 = midspanStress(g.M3b, g.K, in.D, in.e, in.P).value_or(0.0);

    const double De = in.D + in.e;
    const double delta0 = quot(1.21 * in.modulus * in.e, in.f * De, ok);
    const double ratio = quot(De, in.e, ok);
    const double alpha = EnAlpha(ratio);
    const double delta = alpha * delta0;
    double compressive = 0.0;
    if (delta >= 0.5) {
        compressive = (1.0 - 0.4123 / std::pow(delta, 0.6)) / 1.5;
    } else if (delta > 0.0) {
        compressive = 0.75 * delta / 1.5;
    }
    g.sigmaCAll = in.f * compressive;
    g.Mall = Pi / 4.0 * De * De * in.e * g.sigmaCAll;
    bool ratiosOk = true;
    const double r1 = quot(std::fabs(g.M3a), g.Mall, ratiosOk);
    const double r2 = quot(std::fabs(g.M3b), g.Mall, ratiosOk);
    if (!(g.Mall > 0.0)) ratiosOk = false;
    // A vacuum with no allowable external pressure is not carried.
    const bool vacuumUncarried = in.extPressure != 0.0 && !(in.extAllowable > 0.0);
    if (in.extAllowable > 0.0) g.extRatio = std::fabs(in.extPressure) / in.extAllowable;

    R3(69) = put(g.M1);
    R4(88) = put(in.overhang);
    R3(70) = put(g.M2);
    R3(71) = put(in.a1);
    R3(72) = put(in.a2);
    R3(73) = put(g.a1p);
    R3(74) = put(g.a2p);
    R3(75) = 2.0f;
    R3(76) = put(in.H1);
    R3(77) = put(in.H2);
    R3(78) = put(g.T1);
    R3(79) = put(g.T2);
    R3(80) = put(g.M3a);
    R3(81) = put(g.M3b);
    R3(82) = put(in.e);
    R3(83) = put(lOverD);
    R3(84) = put(in.e > 0.0 ? in.D / in.e : 0.0);
    R3(85) = put(kRaw);
    R3(86) = put(g.K);
    R3(87) = put(g.sigma1);
    R3(88) = put(g.sigma2);
    R3(89) = put(in.ES);
    R3(90) = put(De);
    R3(91) = put(in.modulus);
    R3(92) = put(in.f);
    R3(93) = put(g.Mall);
    R3(94) = put(delta0);
    R3(95) = put(ratio);
    R3(96) = put(alpha);
    R3(97) = 0.0f;
    R3(98) = put(delta);
    R3(99) = put(compressive);
    R3(100) = put(g.sigmaCAll);
    R4(1) = put(in.extPressure);
    R4(2) = put(in.extAllowable);
    R4(3) = put(r1 + g.extRatio);
    R4(4) = put(r2 + g.extRatio);
    R4(7) = put(r1);
    R4(8) = put(r2);

    g.ok = ok && ratiosOk && !vacuumUncarried && !g.thicknessBound && r1 <= 1.0 && r2 <= 1.0 && r1 + g.extRatio <= 1.0 &&
           r2 + g.extRatio <= 1.0;
    return g;
}

// EN 13445-3 16.8.7: the load limits F2,max at the horn and F3,max at the
// lowest point of each saddle [lb | N], (16.8-27) their smallest.
EnLocal EnLoadLimits(const EnInput& in, const EnGlobal& g) {
    EnLocal local;
    bool ok = in.D > 0.0 && in.e > 0.0 && in.b1 > 0.0 && in.theta > 0.0;
    const double D = in.D, e = in.e;
    const double thetaR = in.theta * Pi / 180.0;
    const double half = std::sin(thetaR / 2.0);
    const double root = std::sqrt(std::max(0.0, e / std::max(D, 1e-30)));
    const double gamma[2] = {2.83 * quot(in.a1, D, ok) * root, 2.83 * quot(in.a2, D, ok) * root};
    const double beta = quot(0.91 * in.b1, std::sqrt(std::max(0.0, D * e)), ok);
    const double k3raw = quot(std::exp(-beta) * std::sin(beta), beta, ok);
    const double k3 = std::max(0.25, k3raw);
    const double k4 = quot(1.0 - std::exp(-beta) * std::cos(beta), beta, ok);
    const double k5 = quot(1.15 - 0.0025 * in.theta, half, ok);
    const double k6raw = 1.7 - 0.011667 * in.theta;
    const double k6 = quot(std::max(0.0, k6raw), half, ok);
    const double k7 = quot(1.45 - 0.007505 * in.theta, half, ok);
    // A cube root of D/e here, as in the wear plate's width below.
    const double k10 = quot(1.0, 1.0 + 0.010472 * in.theta * quot(in.b1, D, ok) * std::cbrt(quot(D, e, ok)), ok);
    const double sqrtDe = std::sqrt(std::max(0.0, D * e));
    const double Ms[2] = {g.M1, g.M2};
    double fmax = 0.0;
    bool first = true;
    for (int i = 0; i < 2; ++i) {
        const double gm = std::max(0.0, gamma[i]);
        const double k8raw = quot(0.8 * std::sqrt(gm) + 6.0 * gm, thetaR, ok);
        const double k8 = std::min(1.0, k8raw);
        const double k9 = 1.0 - 0.65 * std::sqrt(quot(60.0, in.theta, ok)) / (1.0 + 36.0 * gm * gm);
        const double bending = quot(4.0 * Ms[i], Pi * D * D * e, ok);
        const double nu1p2 = quot(-0.23 * k6 * k8, k5 * k3, ok);
        const double nu1p3 = quot(-0.53 * k4, k7 * k9 * k10 * half, ok);
        // Each point is worked without pressure and with it: point 2 (the horn)
        // with its own nu1 and the longitudinal membrane stress, point 3 (the
        // lowest point) with its own nu1 and the hoop membrane stress.
        const double nu2[4] = {quot(-bending, 1.05 * in.S20, ok), quot(in.P * D / (4.0 * e) - bending, 1.25 * in.S, ok),
                               0.0, quot(in.P * D / (2.0 * e), 1.25 * in.S, ok)};
        const double nu1[4] = {nu1p2, nu1p2, nu1p3, nu1p3};
        const double base[4] = {1.05 * in.S20, 1.25 * in.S, 1.05 * in.S20, 1.25 * in.S};
        double sall[4];
        // The words pair saddle 1 and saddle 2 of each row, as the page prints them.
        for (int j = 0; j < 4; ++j) {
            const std::optional<double> k1 = EnLoadLimitFactor(nu1[j], nu2[j]);
            if (!k1) ok = false;
            // No factor, no allowable: the load limit is 0 and the saddle fails.
            const double kk = std::max(0.0, k1.value_or(0.0));
            sall[j] = kk * base[j];
            R4(15 + 2 * j + i) = put(nu2[j]);
            R4(23 + 2 * j + i) = put(k1.value_or(0.0));
            R4(35 + 2 * j + i) = put(sall[j]);
        }
        const double s2 = std::min(sall[0], sall[1]);
        const double s3 = std::min(sall[2], sall[3]);
        R4(43 + i) = put(s2);
        R4(45 + i) = put(s3);
        const double f2 = quot(0.7 * s2 * e * sqrtDe, k3 * k5, ok);
        const double f3 = quot(0.9 * s3 * e * sqrtDe, k7 * k9 * k10, ok);
        R4(47 + i) = put(f2);
        R4(49 + i) = put(f3);
        const double m = std::min(f2, f3);
        fmax = first ? m : std::min(fmax, m);
        first = false;
        R4(5 + i) = put(gamma[i]);
        R4(9 + i) = put(k8raw);
        R4(11 + i) = put(nu1p2);
        R4(13 + i) = put(nu1p3);
        R4(62 + i) = put(k8);
        R4(64 + i) = put(k9);
    }
    R4(31) = 1.05f;
    R4(32) = 1.25f;
    R4(33) = put(in.S20);
    R4(34) = put(in.S);
    R4(55) = put(in.b1);
    R4(56) = put(beta);
    R4(57) = put(k3);
    R4(58) = put(k4);
    R4(59) = put(k5);
    R4(60) = put(k6);
    R4(61) = put(k7);
    R4(66) = put(k10);
    R4(67) = put(k3raw);
    R4(68) = put(k6raw);
    R4(69) = put(in.P);
    R4(82) = put(in.theta);
    local.fmax = ok && std::isfinite(fmax) ? std::max(0.0, fmax) : 0.0;
    R4(70) = put(local.fmax);
    R4(87) = put(1.5 * local.fmax);
    return local;
}

// EN 13445-3 16.8.8: the interaction sums (16.8-28) with the allowable shear
// force (16.8-30, 16.8-31) and, with a wear plate, its width (16.8-34).
void EnInteraction(const EnInput& in, const EnGlobal& g, EnLocal& local) {
    bool ok = in.D > 0.0 && in.e > 0.0 && in.L > 0.0;
    const double D = in.D, e = in.e;
    const double Rm = (D + e) / 2.0;
    const double lOverRm = quot(in.L, Rm, ok);
    const double limit = 8.7 * std::sqrt(std::max(0.0, quot(Rm, e, ok)));
    const double eR = quot(e, Rm, ok);
    double tall = 0.0;
    if (lOverRm <= limit) {
        const double rl = quot(Rm, in.L, ok);
        // The shear buckling stress 0.75 E (e/Rm)^1.25 ... over the wall pi Rm e.
        tall = in.modulus * 2.3562 * Rm * e * std::pow(std::max(0.0, eR), 1.25) / 1.5 *
               std::sqrt(std::max(0.0, rl * (1.0 + 42.0 * std::pow(std::max(0.0, eR), 1.5) * rl * rl * rl)));
    } else {
        tall = in.modulus * Pi / 4.0 * Rm * e * std::pow(std::max(0.0, eR), 1.5) / 1.5;
    }
    const double axialAll = Pi * (D + e) * e * g.sigmaCAll;
    const double thetaR = in.theta * Pi / 180.0;
    const double half = std::sin(thetaR / 2.0);
    const double k6 = quot(std::max(0.0, 1.7 - 0.011667 * in.theta), half, ok);
    const double k8[2] = {R4(62), R4(63)};
    const double T[2] = {g.T1, g.T2};
    const double M[2] = {g.M1, g.M2};
    const double F[2] = {in.F1, in.F2};
    double sums[2];
    // A term whose limit or geometry is missing is not formed: it and its sum
    // carry the mark of a value not formed, so the page prints "-" and the
    // sum fails, where 0 would pass.
    const auto mark = [](double v, bool formed) { return formed ? put(v) : NotFormed; };
    bool allFormed = ok;
    for (int i = 0; i < 2; ++i) {
        bool shearOk = ok, momentOk = ok, axialOk = ok;
        const double shear = quot(T[i], tall, shearOk);
        const double moment = quot(std::fabs(M[i]), g.Mall, momentOk);
        // The saddle load as an equivalent axial force, K8 (pi/4) K6 sqrt(D/e) Fi.
        const double axial = k8[i] * Pi / 4.0 * k6 * std::sqrt(quot(D, e, axialOk)) * F[i];
        const double axialRatio = quot(axial, axialAll, axialOk);
        const bool formed = shearOk && momentOk && axialOk;
        allFormed = allFormed && formed;
        sums[i] = shear * shear + moment + axialRatio + g.extRatio;
        R4(51 + i) = mark(axial, axialOk);
        R4(53 + i) = mark(sums[i], formed);
        // The terms in the order the page lists their rows: moment, axial
        // force, shear force.
        R4(75 + i) = mark(moment, momentOk);
        R4(77 + i) = mark(axialRatio, axialOk);
        R4(79 + i) = mark(shear * shear, shearOk);
    }
    ok = allFormed;
    R4(81) = put(g.extRatio);
    R4(71) = put(lOverRm);
    R4(72) = put(limit);
    R4(73) = put(tall);
    R4(74) = put(axialAll);
    local.sum1 = sums[0];
    local.sum2 = sums[1];
    local.sumsOk = ok && sums[0] <= 1.0 && sums[1] <= 1.0;

    if (in.wearPlate) {
        const double factor = quot(5.0, 0.10472 * in.theta * std::cbrt(quot(D, e, ok)), ok);
        local.widthRequired = 1.5 * in.b1 + D * factor;
        local.widthRounded = local.widthRequired;
        if (in.increment > 0.0 && std::isfinite(local.widthRequired)) {
            local.widthRounded = B_RNDUP(static_cast<float>(local.widthRequired), 1.0f,
                                         static_cast<float>(in.increment));
        }
        if (in.wearPlateWidthGiven > 0.0) local.widthRounded = in.wearPlateWidthGiven;
        R4(83) = put(local.widthRequired);
        R4(84) = put(local.widthRounded);
        R4(85) = put(factor);
    }
}

}  // namespace pyrle
