// Saddle stresses of a horizontal vessel by the ASME VIII-2 rules for saddle
// supports: longitudinal, shear, head, circumferential and horn stresses of
// both saddles, with a wear plate entering through its thickness.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "calc/supports/saddle_sizing.h"
#include "calc/supports/support_common.h"
#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/nozzle_load_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/saddle_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

// The words of the second saddle rule's result block.
namespace sadres = spsadres;

constexpr double Pi = 3.14159265358979;

// Zick's horn coefficient K7 in closed form at the angle b (radians), as
// ASME VIII-2 4.15 writes it; dimensionless.
double hornK7(double b) {
    const double s = std::sin(b), c = std::cos(b);
    const double d = (s / b) * (s / b) - 0.5 - std::sin(2.0 * b) / (4.0 * b);
    const double num = 0.75 * c * (s / b) * (s / b) - 1.25 * s * c * c / b + c * c * c / 2.0 - s / (4.0 * b) +
                       c / 4.0 - b * s * d;
    return num / (2.0 * Pi * d);
}

}  // namespace

// ASME VIII-2 4.15.3 (Zick's analysis): the angles and the coefficients K1,
// K1* and K2 to K11 at the saddle angle (deg); dimensionless.
Div2Coefficients Div2CoefficientsAt(double thetaDeg) {
    Div2Coefficients k;
    const double th = thetaDeg * Pi / 180.0;
    k.theta = th;
    k.theta1 = th + th / 12.0;
    k.delta = 5.0 * th / 12.0 + Pi / 6.0;
    k.beta = Pi - th / 2.0;
    k.beta1 = 3.1416 - k.theta1 / 2.0;
    k.alpha = 0.95 * k.beta;

    const double D = k.delta, sD = std::sin(D), cD = std::cos(D);
    const double num1 = D + sD * cD - 2.0 * sD * sD / D;
    k.k1 = num1 / (Pi * (sD / D - cD));
    k.k1s = num1 / (Pi * (1.0 - sD / D));

    const double a = k.alpha, sa = std::sin(a), ca = std::cos(a);
    const double den = Pi - a + sa * ca;
    k.k2 = sa / den;
    k.k3 = (sa / Pi) * (a - sa * ca) / den;
    k.k4 = 0.375 * sa * sa / den;
    k.k5 = (1.0 + ca) / den;

    const double b = k.beta, sb = std::sin(b), cb = std::cos(b);
    k.k7 = hornK7(b);
    k.k7edge = hornK7(k.beta1);
    k.k11 = (1.0 + cb - 0.5 * sb * sb) / (Pi - b + sb * cb);
    const double dd = (sb / b) * (sb / b) - 0.5 - std::sin(2.0 * b) / (4.0 * b);
    k.k8 = cb * (1.0 - std::cos(2.0 * b) / 4.0 - 3.0 * (sb / b) * (sb / b) + 9.0 * sb * cb / (4.0 * b)) /
               (2.0 * Pi * dd) +
           b * sb / (2.0 * Pi);
    const double psi = (7.8668 * thetaDeg - 158.58) * Pi / 180.0;
    const double half = th / 2.0;
    const double cot = cb / sb;
    k.k9 = ((half * cot - 0.5) * std::cos(psi) + psi * std::sin(psi)) / (2.0 * Pi);
    k.k10 = (psi * std::sin(psi) + (half * cot + 1.5) * std::cos(psi) - half / sb) / (2.0 * Pi);
    return k;
}

// ASME VIII-2 4.15.3: K7 at the horn by a/Rm, a quarter near the head (the
// head stiffens the shell), the full value from a/Rm 1, a line between.
double Div2HornFactor(double k7, double aOverRm) {
    if (aOverRm <= 0.5) return k7 / 4.0;
    if (aOverRm < 1.0) return (1.5 * aOverRm - 0.5) * k7;
    return k7;
}

namespace {

float& cell(int row, int column) { return MASTARR(row, column); }
void put(int word, double v) { SADRES.w(word) = std::isfinite(v) ? static_cast<float>(v) : 0.0f; }
using support::quot;
using support::root;
using support::ClosingHeadDepth;
using support::GoverningSupportLoad;

// The messages of one evaluation, said at its end unless a remedy makes the
// saddles run again.
struct Pending {
    float component;
    int message;
    float stress, allowable;
};
std::vector<Pending> g_pending;

void check(int message, double stress, double allowable, bool failed) {
    if (failed) g_pending.push_back({CURCMP(), message, static_cast<float>(std::fabs(stress)), static_cast<float>(allowable)});
}

}  // namespace

// ASME VIII-2 4.15.3: the stresses of both saddles in the job's units, lengths
// [in | mm], loads [lb | N], moments [lb in | N mm], stresses [psi | N/mm2]:
// the longitudinal sigma1 to sigma4 (with K1 and K1* away from the heads), the
// shear, the head (4.15.17, 4.15.18), sigma6 at the bottom and sigma7 at the
// horn (4.15.24 to 4.15.31 with a wear plate), the splitting force K11 Q.
void B_SUPCD2() {
    hostProgress(1, " B_SUPCD2 - Saddle stresses, second method");
    SadRes& r = SADRES;
    g_pending.clear();
    const float kept = r.wearPlateAllowable;
    r.w = {};
    r.wearPlateAllowable = kept;

    const bool kettle = cell(127, 3) > 0.0f;
    const GeoBlock& shell = CMPGEO.cylinder(kettle ? 5 : 1);
    const double od = kettle ? cell(127, 3) : cell(1, 3);
    const double t = cell(127, 4) > 0.0f ? cell(127, 4) : cell(1, 4);
    const double L = cell(127, 6) > 0.0f ? cell(127, 6) : cell(1, 6);
    const double S = shell.stress, Es = shell.modulus;
    const double tp = t - shell.corrosion;
    const double Rm = (od - tp) / 2.0;
    const double unit = UNITSY() == 2.0f ? 0.1 : UNITSY() == 3.0f ? 0.01 : 1.0;
    const double P = cell(124, 1) * unit;
    const double Pm = quot(P * Rm, 2.0 * tp);
    const double thetaDeg = cell(2, 15);
    const double b = cell(121, 5), tr = cell(121, 11);
    const bool wear = tr > 0.0;
    const bool rings = item(in::RingNote) == 2.0f;

    if (cell(47, 9) > 0.0f) {
        r.wearPlateAllowable = sizingProperty()(propcode::Allowable, cell(47, 9), cell(124, 5));
    }
    const double Sr = r.wearPlateAllowable;

    // Distances the job leaves open are those of the placed saddles.
    double A[2] = {cell(47, 23), cell(48, 23)};
    if (!(A[0] > 0.0) || !(A[1] > 0.0)) {
        std::int64_t status = 0;
        DSKIO(1, 1, 0, 47, status);
        if (!(A[0] > 0.0)) A[0] = COMPRSLT.A(1, 1);
        if (!(A[1] > 0.0)) A[1] = COMPRSLT.A(2, 1);
    }
    // Each saddle carries its weight share and the governing wind or seismic
    // load of the supports' load case, as the EN check of the same saddles.
    const double extra = GoverningSupportLoad();
    const double Q[2] = {cell(129, 22) + extra, cell(129, 23) + extra};

    // Head depths and the heads that close both ends: past the tubesheets the
    // rear end of the shell is closed by the shell cover wherever there is one.
    double Hd[2] = {0.0, 0.0};
    int head[2] = {0, 0};
    if (EXCHTP() == 5.0f) {
        Hd[0] = cell(5, ZDIMB);
        Hd[1] = cell(6, ZDIMB);
        head[0] = 5;
        head[1] = 6;
    } else if (const double depth = ClosingHeadDepth(7); depth > 0.0) {
        Hd[1] = depth;
        head[1] = 7;
    }

    // What hangs beyond saddle 1 adds its moment there (hogging, negative
    // here); the span between the saddles keeps no relief from it.
    const double overhang = support::FrontOverhangAt(cell(47, ZDIMA)).moment;

    const Div2Coefficients k = Div2CoefficientsAt(thetaDeg);
    const double x = 0.78 * root(Rm * tp);
    double b1 = std::min(b + 1.56 * root(Rm * tp), 2.0 * static_cast<double>(cell(47, 6)));
    if (!(cell(47, 6) > 0.0f)) b1 = b + 1.56 * root(Rm * tp);
    const double b1Used = item(in::GivenWearPlateWidth) > 0.0f ? item(in::GivenWearPlateWidth)
                                            : B_RNDUP(static_cast<float>(b1), 1.0f, UNITSY() < 2.0f ? 0.0625f : 1.0f);
    const double eta = quot(Sr, S) > 0.0 ? std::min(1.0, quot(Sr, S)) : 0.0;
    const double sigma6Allow = S > 0.0 && Sr > 0.0 ? std::min(S, Sr) : S;
    const double f = item(in::TestAsDesign) == 2.0f ? 1.35 : 1.0;
    const double Sc = quot(Es * tp * f, 16.0 * Rm);
    const double shearAllow = (shell.materialClass > 2 ? 0.6 : 0.8) * S;
    const double kk = 0.1;

    put(sadres::ExchangerType, EXCHTP());
    put(sadres::SaddleAngle, thetaDeg);
    put(sadres::WearPlateAllowable, Sr);
    put(sadres::ShellMaterial, cell(1, 2));
    put(sadres::ShellWallLessAllowance, tp);
    put(sadres::MeanRadius, Rm);
    put(sadres::ShellLength, L);
    put(sadres::HeadDepth, Hd[0]);
    put(sadres::HeadDepth + 1, Hd[1]);
    put(sadres::SaddleWidth, b);
    put(sadres::WearPlateThickness, tr);
    put(sadres::EffectiveWidth, b1);
    put(sadres::EffectiveWidthUsed, b1Used);
    put(sadres::ContactAngle, thetaDeg);
    put(sadres::WearPlateAngle, wear ? k.theta1 * 180.0 / Pi : 0.0);
    put(sadres::GivenWearPlateWidth, item(in::GivenWearPlateWidth));
    put(sadres::BottomAllowable, sigma6Allow);
    put(sadres::MembraneStress, Pm);
    // The tensile allowable of the longitudinal stresses, as the page prints it.
    put(sadres::TensionAllowable, S * cell(101, 16));
    put(sadres::TestAsDesignItem, item(in::TestAsDesign));
    put(sadres::CompressiveFactor, f);
    put(sadres::ShellModulus, Es);
    put(sadres::CompressiveAllowable, Sc);
    put(sadres::JointEfficiency, cell(101, 16));
    put(sadres::ShellAllowable, S);
    put(sadres::PlateAllowablePrinted, Sr);
    const double coeff[11] = {k.k1, k.k1s, k.k2, k.k3, k.k4, k.k5, k.k7, k.k8, k.k9, k.k10, k.k11};
    for (int i = 0; i < 11; ++i) put(sadres::CoefficientK1 + i, coeff[i]);
    put(sadres::FrontCoverType, EXCHTP() == 5.0f ? cell(5, ZTYP) : 0.0f);
    // The ring section (words 4 to 14) comes from no input yet: its area stays 0
    // and the ring stresses below are not formed.
    const double ringArea = item(in::RingNote) >= 2.0f ? static_cast<double>(r.w(sadres::RingArea)) : 0.0;
    put(sadres::RingAreaUsed, ringArea);
    put(sadres::StiffenerItem, item(in::RingNote));
    put(sadres::RingAllowableHorn, 1.25 * r.w(sadres::RingAllowable));
    put(sadres::ShellMaterialClass, static_cast<double>(shell.materialClass));
    put(sadres::ShearAllowable, shearAllow);
    put(sadres::ThetaRadians, k.theta);
    put(sadres::DeltaRadians, k.delta);
    put(sadres::AlphaRadians, k.alpha);
    put(sadres::BetaRadians, k.beta);
    put(sadres::EightMeanRadii, 8.0 * Rm);
    put(sadres::AllowableRatio, quot(Sr, S));
    put(sadres::Eta, eta);
    put(sadres::HornAllowable, 1.25 * S);
    put(sadres::FactorK, kk);
    put(sadres::FrontOverhangMoment, overhang);

    const double area = Pi * Rm * Rm * tp;
    for (int s = 0; s < 2; ++s) {
        CURCMP() = static_cast<float>(47 + s);
        const double a = A[s], q = Q[s], h = Hd[s];
        const double ar = quot(a, Rm);
        const double lenTerm = 1.0 + quot(4.0 * h, 3.0 * L);
        double M1 = -q * a * (1.0 - quot((1.0 - quot(a, L)) + quot(Rm * Rm - h * h, 2.0 * a * L), lenTerm));
        if (s == 0) M1 -= overhang;
        const double M2 =
            (q * L / 4.0) * (quot(1.0 + quot(2.0 * (Rm * Rm - h * h), L * L), lenTerm) - quot(4.0 * a, L));
        const double T = quot(q * (L - 2.0 * a), L + 4.0 * h / 3.0);
        const double s3 = Pm - quot(M2, area), s4 = Pm + quot(M2, area);
        const double s1 = Pm - quot(M1, area), s2 = Pm + quot(M1, area);
        const double s1s = Pm - quot(M1, k.k1 * area), s2s = Pm + quot(M1, k.k1s * area);
        const bool plain = ar < 0.5 || rings;
        const double s1u = plain ? s1 : s1s, s2u = plain ? s2 : s2s;
        const double tau1 = quot(T, Pi * Rm * tp);
        const double tau3 = quot(k.k3 * q, Rm * tp);
        const double tau2 = quot(k.k2 * T, Rm * tp);
        const double shear = rings ? tau1 : ar <= 0.5 ? tau3 : tau2;

        const double s6 = -quot(kk * k.k5 * q, tp * (b + 2.0 * x));
        const double s6w = -quot(kk * k.k5 * q, b1Used * (tp + eta * tr));
        const double s6u = wear ? s6w : s6;

        const double k7 = Div2HornFactor(k.k7, ar);
        const double k7e = Div2HornFactor(k.k7edge, ar);
        auto horn = [&](double kh, double thick, double width) {
            const double direct = -quot(q, 4.0 * thick * (width));
            return std::pair<double, double>{direct - quot(3.0 * kh * q, 2.0 * thick * thick),
                                             direct - quot(12.0 * kh * q * Rm, L * thick * thick)};
        };
        const auto bare = horn(k7, tp, b + 2.0 * x);
        const auto withPlate = horn(k7, tp + eta * tr, b1Used);
        const auto edge = horn(k7e, tp, b1Used + 2.0 * x);
        const bool longShell = L >= 8.0 * Rm;
        auto pick = [&](const std::pair<double, double>& v) { return longShell ? v.first : v.second; };
        double s7u = pick(bare);
        if (wear) s7u = tr > 2.0 * tp ? pick(edge) : pick(withPlate);

        put(sadres::DistanceRatio + s, ar);
        put(sadres::MomentAtSaddle + s, M1);
        put(sadres::MomentAtMidspan + s, M2);
        put(sadres::ShearForce + s, T);
        put(sadres::SaddleLoad + s, q);
        put(sadres::SaddleDistance + s, a);
        put(sadres::HornFactor + s, k7);
        put(sadres::Sigma3 + s, s3);
        put(sadres::Sigma4 + s, s4);
        put(sadres::Sigma1 + s, s1);
        put(sadres::Sigma2 + s, s2);
        put(sadres::Sigma1Star + s, s1s);
        put(sadres::Sigma2Star + s, s2s);
        put(sadres::Sigma1Used + s, s1u);
        put(sadres::Sigma2Used + s, s2u);
        // Only the shear of the case in force is kept, the others read 0.
        put(sadres::RingShear + s, rings ? tau1 : 0.0);
        put(sadres::ShearNearHead + s, !rings && ar <= 0.5 ? tau3 : 0.0);
        put(sadres::ShearAwayFromHead + s, !rings && ar >= 0.5 ? tau2 : 0.0);
        put(sadres::ShearUsed + s, shear);
        put(sadres::Sigma6 + s, s6);
        put(sadres::Sigma6WithPlate + s, wear ? s6w : 0.0);
        if (ringArea > 0.0) {
            const double Iring = r.w(sadres::RingInertia);
            const double c1 = r.w(sadres::RingFibreDistanceC1), c2 = r.w(sadres::RingFibreDistanceC2);
            const double direct = -quot(k.k8 * q, ringArea);
            const double bend = k.k7 * q * Rm;
            const double r1 = direct + quot(bend * c1, Iring), r2 = direct - quot(bend * c2, Iring);
            put(sadres::RingSigma6 + s, -quot(kk * k.k5 * q, ringArea));
            put(sadres::RingStressShell + s, r1);
            put(sadres::RingStressTip + s, r2);
            check(841, r1, 1.25 * S, std::fabs(r1) > 1.25 * S);
            check(842, r2, 1.25 * r.w(sadres::RingAllowable), std::fabs(r2) > 1.25 * r.w(sadres::RingAllowable));
        }
        put(sadres::Sigma6Used + s, s6u);
        put(sadres::HornLongShell + s, bare.first);
        put(sadres::HornShortShell + s, bare.second);
        put(sadres::HornUsed + s, s7u);
        put(sadres::HornPlateLongShell + s, withPlate.first);
        put(sadres::HornPlateShortShell + s, withPlate.second);
        put(sadres::HornPlateEdgeLongShell + s, edge.first);
        put(sadres::HornPlateEdgeShortShell + s, edge.second);
        put(sadres::SplittingForce + s, k.k11 * q);
        put(sadres::HornMoment + s, std::trunc(k7 * q * Rm));
        put(sadres::HornWidthX1 + s, x);
        put(sadres::HornWidthX2 + s, x);

        // The longitudinal stresses on the values the page prints: a tensile one
        // against S E, a compressive one against S (828 to 831) and against
        // Sc (832 to 835), which may exceed S.
        const double SE = r.w(sadres::TensionAllowable);
        const struct {
            int againstS, againstSc, word;
        } longitudinal[] = {{828, 832, sadres::Sigma3},
                            {829, 833, sadres::Sigma4},
                            {830, 834, sadres::Sigma1Used},
                            {831, 835, sadres::Sigma2Used}};
        for (const auto& l : longitudinal) {
            const double sigma = r.w(l.word + s);
            if (sigma < 0.0) check(l.againstS, sigma, S, -sigma > S);
            else check(l.againstS, sigma, SE, sigma > SE);
        }
        for (const auto& l : longitudinal) {
            const double sigma = r.w(l.word + s);
            check(l.againstSc, sigma, Sc, sigma < 0.0 && -sigma > Sc);
        }
        check(836, shear, shearAllow, std::fabs(shear) > shearAllow);

        if (head[s] > 0) {
            const GeoBlock& hb = CMPGEO.head(head[s] - 4);
            const double th = hb.thickness - hb.corrosion;
            const double Rh = hb.insideDiameter / 2.0 + hb.corrosion;
            const double Sh = hb.stress;
            const double headShearAllow = (hb.materialClass > 2 ? 0.6 : 0.8) * Sh;
            put(sadres::HeadShearAllowable + s, headShearAllow);
            put(sadres::HeadStressAllowable + s, 1.25 * Sh);
            if (th > 0.0 && ar <= 0.5) {
                const double tau = quot(k.k3 * q, Rm * th);
                double pressure = quot(P * Rh, 2.0 * th);
                if (cell(head[s], ZTYP) == 2.0f && h > 0.0) pressure *= Rh / h;
                const double s5 = pressure + quot(k.k4 * q, Rm * th);
                put(sadres::HeadShear + s, tau);
                put(sadres::HeadStress + s, s5);
                put(sadres::HeadStressPrinted + s, s5);
                check(837, tau, headShearAllow, std::fabs(tau) > headShearAllow);
                check(838, s5, 1.25 * Sh, s5 > 1.25 * Sh);
            }
        }
        check(839, s6u, sigma6Allow, std::fabs(s6u) > sigma6Allow);
        // The horn is checked with rings too: their own stresses are not formed.
        check(840, s7u, 1.25 * S, std::fabs(s7u) > 1.25 * S);
    }
    if (rings) hostProgress(1, " B_SUPCD2 - ring stresses are not evaluated");

    NZLWRK.units = wholePart(UNITSY());
    const double copies[] = {Q[0], Q[1], A[0], A[1], od, t, L, thetaDeg, b, tr, P};
    for (int i = 0; i < 11; ++i) NZLWRK.copies(i + 1) = static_cast<float>(copies[i]);

    // A failing horn of a sized saddle (ASME, no rings) takes the saddle's
    // remedy, three times at most, before any verdict is said.
    SADKEEP.hornAgain = 0.0f;
    const bool sized = wholePart(DesignCodeSpec()) <= 1 && !rings;
    if (sized && SADKEEP.hornRemedies < 3.0f && SaddleHornRemedy()) {
        SADKEEP.hornRemedies += 1.0f;
        SADKEEP.hornAgain = 1.0f;
    } else {
        for (const Pending& p : g_pending) {
            CURCMP() = p.component;
            B_MSGPST(p.message, WarningKind, 0, 0, 0, p.stress, p.allowable);
        }
    }
    g_pending.clear();
    CURCMP() = 48.0f;
}

bool SaddleHornRemedy() {
    const SadRes& r = SADRES;
    const double allowable = r.w(sadres::HornAllowable);
    bool fails = false;
    for (int s = 0; s < 2; ++s) fails = fails || !(std::fabs(r.w(sadres::HornUsed + s)) <= allowable);
    // No horn was formed (no saddles, no allowable): nothing to remedy.
    if (!fails || !(allowable > 0.0)) return false;
    if (!(cell(121, 11) > 0.0f)) {
        if (SADKEEP.hornWearPlate == 1.0f) return false;
        SADKEEP.hornWearPlate = 1.0f;
        return true;
    }
    if (item(in::SaddleBaseWidth) > 0.0f || RUNSET(run::SaddleKept) == 1.0f) return false;
    cell(121, 5) += RUNSET(run::EighthInchOr3mm);
    return true;
}

}  // namespace pyrle
