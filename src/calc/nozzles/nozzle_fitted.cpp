// Nozzle loads by the fitted-formula method. Each term is a nominal stress
// times powers of A = D/T and B = tn/T times a cubic in X = d/D; the terms sum
// at two shell and two nozzle locations. The result of nozzle i is stored as
// component 200 + i for the nozzle-load page.
#include "calc/nozzles/nozzle_fitted.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/nozzles/nozzles.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

NozzleFittedCalls defaultNozzleFittedCalls() { return {PROP, B_TCONV}; }
NozzleFittedCalls nozzleFittedCalls = defaultNozzleFittedCalls();

namespace {

// Power of A, power of B (0: none) and the cubic a, b, c, e of one load term,
// the coefficients of the fitted-formula nozzle-load method for the Mc, ML and P
// terms at the two nozzle and two shell locations; dimensionless.
struct Fit {
    double pa, pb, a, b, c, e;
};
constexpr Fit CFits[4] = {{0.4763, 0.0, 11.32, -19.67, 11.23, -1.119},
                          {0.6526, 0.109, 1.775, -2.731, 1.505, -0.074},
                          {0.526, 0.812, 5.237, -8.674, 4.729, -0.0022},
                          {0.58, 0.8097, -0.8049, 1.615, -0.674, 0.3722}};
constexpr Fit LFits[4] = {{0.802, -0.252, 1.78, -5.895, 5.559, -0.863},
                          {0.982, -0.109, 0.1542, -0.4663, 0.4773, -0.046},
                          {0.8972, 1.115, -0.541, -0.2395, 1.099, 0.0947},
                          {0.8566, 0.7317, 0.7837, -1.427, 0.9367, -0.098}};
constexpr Fit PFits[4] = {{0.753, -0.139, 5.018, -13.33, 10.31, -1.389},
                          {0.917, -0.0296, 0.8444, -1.711, 1.068, -0.05},
                          {0.7837, 1.199, -5.844, 8.665, -3.946, 1.646},
                          {0.3521, 0.8697, -42.22, 70.9, -33.8, 6.682}};

double term(const FittedGeometry& g, double nominal, const Fit& f) {
    const double cubic = ((f.a * g.X + f.b) * g.X + f.c) * g.X + f.e;
    return nominal * std::pow(g.A, f.pa) * std::pow(g.B, f.pb) * cubic;
}

constexpr double Pi = 3.1415925;

float& W(std::int64_t word) { return COMPRSLT.B(word, 1); }

// Strictly above; a value that could not be formed is above every limit.
bool above(double value, double limit) { return !(value <= limit); }

// min of two limits, the max when either is not above 0.
float limit(float a, float b) { return (a > 0.0f && b > 0.0f) ? std::min(a, b) : std::max(a, b); }

struct Flags {
    bool sumShellPrimary = false, sumNozzlePrimary = false, sumShellSecondary = false, sumNozzleSecondary = false;
    bool shellSingle = false, nozzleSingle = false, stop = false;
    bool any() const {
        return sumShellPrimary || sumNozzlePrimary || sumShellSecondary || sumNozzleSecondary || shellSingle ||
               nozzleSingle || stop;
    }
};

struct Nominal {
    double mc, ml, mt, pn;
};

struct Evaluation {
    FittedTerms t{};
    double sum59 = 0, sum60 = 0, sum61 = 0, sum65 = 0;
};

}  // namespace

void fittedPressureTerms(const FittedGeometry& g, double sp, FittedTerms& t) {
    const double X = g.X, A = g.A, B = g.B;
    t.S1 = sp * (std::pow(A, 0.3) * (3.5474 * std::pow(X, 0.6) * std::pow(B, -0.2) -
                                     0.05716 * std::pow(X, 1.2) * std::pow(B, 2.9)) -
                 1.7988);
    t.S2 = sp * (1.2356 + X * (0.633 * std::sqrt(A) * std::pow(B, -0.8) - 0.00161 * std::pow(A, 0.6) * std::pow(B, -2.4)));
    t.S3 = sp * (2.1561 - 0.02549 * std::sqrt(A) * std::pow(X, 0.4) * std::pow(B, -3.2) +
                 0.5191 * std::pow(X, 0.6) * std::pow(A, 0.6) * std::pow(B, -1.3));
    t.S4 = sp * (1.1704 + X * (0.7051 * std::sqrt(A) / B - 0.0406 * std::pow(A, 0.6) / (B * B)));
}

void fittedLoadTerms(const FittedGeometry& g, double mc, double ml, double mt, double pn, FittedTerms& t) {
    t.C1 = term(g, mc, CFits[0]);
    t.C2 = term(g, mc, CFits[1]);
    t.C3 = term(g, mc, CFits[2]);
    t.C4 = term(g, mc, CFits[3]);
    t.L1 = term(g, ml, LFits[0]);
    t.L2 = term(g, ml, LFits[1]);
    t.L3 = term(g, ml, LFits[2]);
    t.L4 = term(g, ml, LFits[3]);
    t.P1 = term(g, pn, PFits[0]);
    t.P2 = term(g, pn, PFits[1]);
    t.P3 = term(g, pn, PFits[2]);
    t.P4 = term(g, pn, PFits[3]);
    const double gt = std::pow(g.dOverTn / 2.0, -0.5 * std::pow(g.X, 2.1));
    t.T1 = 1.7 * (g.D / (2.0 * g.T)) * mt * gt;
    t.T2 = 0.85 * (g.D / (2.0 * g.T)) * mt * gt;
}

void B_NZLLD3() {
    // What an earlier routine left in the buffer is no value of these nozzles.
    for (std::int64_t k = 1; k <= 6; ++k)
        for (std::int64_t w = 1; w <= 100; ++w) COMPRSLT.B(w, k) = 0.0f;

    const float units = UNITSY();
    const double pStep = units <= 1.0f ? 10.0 : units == 2.0f ? 44.4822 : 4.5358;
    const double mStep = units <= 1.0f ? 100.0 : units == 2.0f ? 11300.0 : 1152.0;
    const std::int64_t exchanger = wholePart(EXCHTP());

    for (int i = 1; i <= 10; ++i) {
        const int N = comp::FirstNozzle - 1 + i;
        CURCMP() = float(N);
        for (int w : {nzfit::T2, nzfit::NozzleSum1, nzfit::NozzleSum2, nzfit::ShellSum1, nzfit::ShellSum2,
                       nzfit::FoundRadialLoad, nzfit::FoundCircumferentialMoment, nzfit::FoundLongitudinalMoment,
                       nzfit::FoundTorsionalMoment})
            W(w) = 0.0f;
        for (int w = nzfit::NominalMc; w <= nzfit::T1; ++w) W(w) = 0.0f;
        if (!(MASTARR(N, ZMAT) > 0.0f)) continue;

        std::int64_t h = wholePart(MASTARR(N, ZDIMF));
        if (h == comp::KettleShell) h = comp::ShellCylinder;
        const bool hostKnown = h >= 1 && h <= comp::MasterRows;
        bool notApplicable = MASTARR(N - 10, ZDIMH) > 0.0f || h > 4 || !hostKnown;
        bool torsionFit = false, range = false;
        bool noResult = false;
        Flags flags;

        // Geometry.
        const bool tube = (h == 2 || h == 3) && exchanger != 5;
        const std::int64_t sideRow = tube ? comp::TubeSide : comp::ShellSide;
        const float temperature = MASTARR(sideRow, col::DesignTemperature);
        const float p = RUNSET(tube ? run::TubeDesignPressure : run::ShellDesignPressure);
        const float hostOd = hostKnown ? MASTARR(h, ZOD) : 0.0f;
        const float hostId = hostKnown && !(hostOd > 0.0f) ? MASTARR(h, col::InsideDiameter) : 0.0f;
        const float hostAllowance = hostKnown ? MASTARR(h, 17) : 0.0f;
        const float hostWall = hostKnown ? MASTARR(h, ZTKS) : 0.0f;
        const float hostMaterial = hostKnown ? MASTARR(h, ZMAT) : 0.0f;
        const float tp = MASTARR(N + 30, ZTKS);
        const float T = hostWall - hostAllowance + tp;
        const float D = hostOd > 0.0f ? hostOd + 2.0f * tp - T : hostId + T;
        const float tn = MASTARR(N, ZTKS) - MASTARR(N, 26);
        const float d = MASTARR(N, ZOD) - tn;
        W(nzfit::DesignTemperature) = temperature;
        W(nzfit::DesignPressure) = p;
        W(nzfit::ShellOutsideDiameter) = hostOd;
        W(nzfit::ShellInsideDiameter) = hostId;
        W(nzfit::ShellAllowance) = hostAllowance;
        W(nzfit::ShellWall) = hostWall;
        W(nzfit::PadThickness) = tp;
        W(nzfit::EffectiveWall) = T;
        W(nzfit::MeanDiameter) = D;
        W(nzfit::NozzleOutsideDiameter) = MASTARR(N, ZOD);
        W(nzfit::NozzleAllowance) = MASTARR(N, 26);
        W(nzfit::NozzleWall) = MASTARR(N, ZTKS);
        W(nzfit::NozzleNetWall) = tn;
        W(nzfit::NozzleMeanDiameter) = d;
        W(nzfit::ShellMaterial) = hostMaterial;
        W(nzfit::NozzleMaterial) = MASTARR(N, ZMAT);
        W(nzfit::PadMaterial) = MASTARR(N + 30, ZMAT);

        // Limits.
        auto property = [](std::int64_t code, float material, float at) {
            nozzleFittedCalls.prop(code, material, at, 0.0f, 0.0f);
            return PROPRES(1);
        };
        const float Sh = property(5, hostMaterial, temperature);
        const float Sn = property(5, W(nzfit::NozzleMaterial), temperature);
        const float Syh = property(6, hostMaterial, temperature);
        const float Syn = property(6, W(nzfit::NozzleMaterial), temperature);
        W(nzfit::ShellAllowable) = Sh;
        W(nzfit::NozzleAllowable) = Sn;
        W(nzfit::ShellOneAndHalfS) = 1.5f * Sh;
        W(nzfit::NozzleOneAndHalfS) = 1.5f * Sn;
        const float Ps = W(nzfit::ShellPrimaryLimit) = limit(1.5f * Sh, Syh);
        const float Pn = W(nzfit::NozzlePrimaryLimit) = limit(1.5f * Sn, Syn);
        const float Es = W(nzfit::ShellSecondaryLimit) = limit(3.0f * Sh, 2.0f * Syh);
        const float En = W(nzfit::NozzleSecondaryLimit) = limit(3.0f * Sn, 2.0f * Syn);

        // The yield ratio at the reference temperature.
        const float reference = RUNSET(run::OutputUnitSystem) >= 2.0f ? nozzleFittedCalls.tconv(100.0f, 1.0f) : 100.0f;
        W(nzfit::ShellYieldAtReference) = property(6, hostMaterial, reference);
        W(nzfit::ShellTensileAtReference) = property(10, hostMaterial, reference);
        W(nzfit::NozzleYieldAtReference) = property(6, W(nzfit::NozzleMaterial), reference);
        W(nzfit::NozzleTensileAtReference) = property(10, W(nzfit::NozzleMaterial), reference);
        W(nzfit::ShellYieldRatio) = W(nzfit::ShellTensileAtReference) > 0.0f
                                        ? W(nzfit::ShellYieldAtReference) / W(nzfit::ShellTensileAtReference)
                                        : 0.0f;
        W(nzfit::NozzleYieldRatio) = W(nzfit::NozzleTensileAtReference) > 0.0f
                                         ? W(nzfit::NozzleYieldAtReference) / W(nzfit::NozzleTensileAtReference)
                                         : 0.0f;
        if (W(nzfit::ShellYieldRatio) > 0.7f) notApplicable = true;

        // Loads; a marker below -100000 is no load.
        const int items[4] = {3800 + i, 3830 + i, 3840 + i, 3850 + i};
        const int defaults[4] = {225, 228, 229, 230};
        float loads[4];
        for (int k = 0; k < 4; ++k) {
            if (INPARR(items[k]) < -100000.0f) INPARR(items[k]) = 0.0f;
            loads[k] = INPARR(items[k]) == 0.0f ? INPARR(defaults[k]) : INPARR(items[k]);
            W(nzfit::RadialLoad + k) = loads[k];
        }

        // The fits need a wall, a diameter and a nozzle wall: a
        // nozzle without them is not applicable and has no result.
        const bool formed = hostKnown && T > 0.0f && D > 0.0f && tn > 0.0f && d > 0.0f;
        FittedGeometry g{};
        if (formed) {
            g = {double(d) / D, double(D) / T, double(tn) / T, double(d) / tn, D, T};
            W(nzfit::RatioX) = float(g.X);
            W(nzfit::RatioA) = float(g.A);
            W(nzfit::RatioB) = float(g.B);
            W(nzfit::DiameterToWall) = float(g.dOverTn);
            // Outside the fits' ranges for torsion or geometry: flags for the notes.
            if (loads[3] > 0.0f && (g.A < 7.5 || g.A > 99 || g.X < 0.125 || g.dOverTn < 7.5 || g.dOverTn > 198))
                torsionFit = true;
            if (g.A < 20 || g.A > 250 || g.X < 0.333 || g.X > g.B || g.B > 3) range = true;
        } else {
            notApplicable = true;
            noResult = true;
        }

        Evaluation e;
        Nominal nominal{};
        if (formed) {
            // Nominal stresses of the neck: a moment over the section modulus
            // of the thin tube, M / (pi r^2 tn) = 4 M / (pi tn d^2), the radial
            // load over the neck's area, P / (pi tn d). Moments in the job's
            // force times length (lbf in, N mm, kgf mm), so each is a stress of
            // the job (psi, N/mm2, kgf/mm2) in every unit system.
            auto nominalOf = [&](double P, double Mc, double ML, double Mt) {
                const double modulus = Pi * tn * d * d / 4.0;
                return Nominal{Mc / modulus, ML / modulus, Mt / modulus, P / (Pi * tn * d)};
            };
            const double sp = double(p) * D / (2.0 * T);
            W(nzfit::PressureStress) = float(sp);
            const double r = d / 2.0;
            const double b = 0.78 * std::sqrt(double(T) * D / 2.0);
            const double k = 1.0 + b / r;
            const double f = 0.4 + (r / b) * (0.4 - 0.3 / k - 0.1 / (k * k * k));
            W(nzfit::HalfNozzleDiameter) = float(r);
            W(nzfit::Band) = float(b);
            W(nzfit::FactorF) = float(f);

            // The pressure terms.
            FittedTerms pressure{};
            fittedPressureTerms(g, sp, pressure);

            // One evaluation; the flags stay set.
            auto evaluate = [&](const Nominal& n) {
                e.t = pressure;
                fittedLoadTerms(g, n.mc, n.ml, n.mt, n.pn, e.t);
                const FittedTerms& t = e.t;
                e.sum59 = t.S3 + t.P1 + std::sqrt(t.C1 * t.C1 + t.L1 * t.L1 + t.T1 * t.T1);
                e.sum60 = 0.8 * (t.S4 + t.P2 + std::sqrt(t.C2 * t.C2 + t.L2 * t.L2 + t.T2 * t.T2));
                e.sum61 = t.S1 + t.P3 + std::sqrt(t.C3 * t.C3 + t.L3 * t.L3 + t.T1 * t.T1);
                e.sum65 = f * (t.S2 + t.P4 + std::sqrt(t.C4 * t.C4 + t.L4 * t.L4 + t.T2 * t.T2));
                bool failed = false;
                auto mark = [&](bool& flag, bool now) {
                    if (now) flag = failed = true;
                };
                mark(flags.sumShellPrimary, above(e.sum65, Ps));
                mark(flags.sumNozzlePrimary, above(e.sum60, Pn));
                mark(flags.sumShellSecondary, above(e.sum61, Es));
                mark(flags.sumNozzleSecondary, above(e.sum59, En));
                for (double v : {t.S1, t.C3, t.C4, t.L3, t.P3, t.T1}) mark(flags.shellSingle, above(v, Es));
                for (double v : {t.S3, t.C1, t.L1, t.P1, t.T1}) mark(flags.nozzleSingle, above(v, En));
                mark(flags.stop, above(t.S4, Es));
                return failed;
            };

            // The given loads, or without loads the largest that pass, found by growing steps.
            if (loads[0] > 0.0f || loads[1] > 0.0f || loads[2] > 0.0f || loads[3] > 0.0f) {
                nominal = nominalOf(loads[0], loads[1], loads[2], loads[3]);
                evaluate(nominal);
            } else {
                std::int64_t steps = 0;
                auto at = [&](std::int64_t n) {
                    W(nzfit::FoundRadialLoad) = float(n * pStep);
                    W(nzfit::FoundCircumferentialMoment) = W(nzfit::FoundLongitudinalMoment) = W(nzfit::FoundTorsionalMoment) = float(n * mStep);
                    return nominalOf(W(nzfit::FoundRadialLoad), W(nzfit::FoundCircumferentialMoment), W(nzfit::FoundLongitudinalMoment), W(nzfit::FoundTorsionalMoment));
                };
                bool failed = false;
                while (!failed) {
                    if (steps == FittedSearchBound) {
                        hostProgress(1, " B_NZLLD3 - load search of nozzle " + std::to_string(i) + " stopped after " +
                                            std::to_string(FittedSearchBound) + " steps");
                        break;
                    }
                    ++steps;
                    nominal = at(steps);
                    failed = evaluate(nominal);
                }
                if (failed) {
                    --steps;
                    nominal = at(steps);
                    evaluate(nominal);
                    if (nominal.mc <= 0 && nominal.ml <= 0 && nominal.mt <= 0 && nominal.pn <= 0) noResult = true;
                }
            }
        }

        // The loads and stress terms into the nozzle's record.
        if (formed && !noResult) {
            const FittedTerms& t = e.t;
            W(nzfit::NominalMc) = float(nominal.mc);
            W(nzfit::NominalMl) = float(nominal.ml);
            W(nzfit::NominalMt) = float(nominal.mt);
            W(nzfit::NominalP) = float(nominal.pn);
            const double words[] = {t.S1, t.S2, t.S3, t.S4, t.C1, t.C2, t.C3, t.C4, t.L1, t.L2,
                                    t.L3, t.L4, t.P1, t.P2, t.P3, t.P4, t.T1, t.T1, t.T2, t.T2};
            for (int k = 0; k < 20; ++k) W(nzfit::S1 + k) = float(words[k]);
            W(nzfit::NozzleSum1) = float(e.sum59);
            W(nzfit::NozzleSum2) = float(e.sum60);
            W(nzfit::ShellSum1) = float(e.sum61);
            W(nzfit::ShellSum2) = float(e.sum65);
        }

        // Notes and warnings for the fits' ranges and the stress sums.
        if (notApplicable) B_MSGPST(815, NoteKind);
        if (torsionFit) B_MSGPST(816, NoteKind);
        if (range) B_MSGPST(817, NoteKind);
        if (noResult) continue;
        if (range || notApplicable) B_MSGPST(858, NoteKind);
        if (above(e.sum65, Ps)) B_MSGPST(811, WarningKind, 0, 0, 0, W(nzfit::ShellSum2), Ps);
        if (above(e.sum60, Pn)) B_MSGPST(812, WarningKind, 0, 0, 0, W(nzfit::NozzleSum2), Pn);
        if (above(e.sum61, Es)) {
            B_MSGPST(813, WarningKind, 0, 0, 0, W(nzfit::ShellSum1), Es);
            flags.shellSingle = false;
        }
        if (above(e.sum59, En)) {
            B_MSGPST(814, WarningKind, 0, 0, 0, W(nzfit::NozzleSum1), En);
            flags.nozzleSingle = false;
        }
        if (flags.shellSingle || flags.nozzleSingle) B_MSGPST(818, WarningKind);

        // Whether the shell and the nozzle stand as single checks, and the record written.
        W(nzfit::ShellSingleTermFlag) = flags.shellSingle ? 1.0f : 0.0f;
        W(nzfit::NozzleSingleTermFlag) = flags.nozzleSingle ? 1.0f : 0.0f;

        std::int64_t status = 0;
        DSKIO(2, 1, 5, FittedRecordBase + i, status);
    }

    for (std::int64_t k = 1; k <= 5; ++k)
        for (std::int64_t w = 1; w <= 100; ++w) COMPRSLT.B(w, k) = 0.0f;
}

}  // namespace pyrle
