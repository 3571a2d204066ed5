// The arithmetic of one pass of the TEMA fixed-tubesheet method. Values are
// worked in double and kept in the 4-byte words of set B.
#include "calc/tubesheets/fixed_pass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "calc/tubesheets/fixed_records.h"
#include "calc/tubesheets/kept_powers.h"
#include "data/fixed_tubesheet_records.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/engineering.h"

namespace pyrle {

namespace {

using namespace fixedword;

constexpr int kConditions = 10;
// pi x 10^6 as the per-condition J has always carried it (single precision).
constexpr double kPiMillionSingle = 3141592.75;

double largestAbs(std::initializer_list<double> values) {
    double m = 0.0;
    for (double v : values) m = std::max(m, std::fabs(v));
    return m;
}

// Seven combinations of one pass: the governing compressive value (the most
// negative, 0 when none is) and the governing tensile value (the largest
// positive, the combinations with Pd, entries 3, 5, 6 and 7, at half value).
struct Governing {
    double compressive = 0.0;
    double tensile = 0.0;
};
Governing govern(const double (&c)[7]) {
    Governing g;
    for (int k = 0; k < 7; ++k) {
        g.compressive = std::min(g.compressive, c[k]);
        const bool halved = k == 2 || k == 4 || k == 5 || k == 6;
        g.tensile = std::max(g.tensile, halved ? 0.5 * c[k] : c[k]);
    }
    return g;
}

// An expansion joint's sizing runs the passes thousands of times over the
// same few lengths and thicknesses: their powers are kept.
KeptPowers gFourthRoots;  // y = 0.25
KeptPowers gCubes;        // y = 3

}  // namespace

float fixedRatioFactor(double r) {
    if (r <= 0.02) return 1.0f;
    if (r >= 0.05) return 0.8f;
    return static_cast<float>(1.1333 - 6.666 * r);
}

FixedPassResult fixedTubesheetPass(const FixedPassInput& in, FixedPassState& state) {
    FixedPassResult out;
    const std::int64_t end = in.end;
    const std::int64_t p = in.pass;
    checkIndex(end, 1, 2, CodePlace::here());
    checkIndex(p, 1, 4, CodePlace::here());
    const std::int64_t u = p <= 2 ? 1 : 2;
    const bool jointPass = p == 2 || p == 4;
    const bool differential = in.mode > 0.0f;

    const double G = setBAt(ShellG, u);
    const double Gc = setBAt(ChannelG, u);
    const double ts = setBAt(ShellThickness, u);
    const double tc = setBAt(ChannelThickness, u);
    const double Do = setB(ShellOd);
    const double dO = setB(TubeOd);
    const double tt = setB(TubeWall);
    const double N = setB(TubeCount);
    const double EsBase = setB(ShellModulus);
    const double Et = setB(TubeModulus);
    const double E = setB(TubesheetModulus);
    const double S = setB(TubesheetAllowable);
    const double St = setB(TubeAllowable);
    const double eta = setB(Eta);
    const double Ps = setB(ShellDesignPressure);
    const double Pt = setB(TubeDesignPressure);
    const double dL = static_cast<double>(setB(ShellDeltaT)) * setB(ShellExpansion) -
                      static_cast<double>(setB(TubeDeltaT)) * setB(TubeExpansion);
    const double Ms = setB(ShellMoment);
    const double Mt = setB(TubeMoment);
    const double tp = setBAt(PassThickness, p);
    const double caShellSide = setB(TubesheetShellSideAllowance);
    const double caTubeSide = setB(TubesheetTubeSideAllowance);

    // Thickness with allowances and the length between the tubesheets.
    const double T = p <= 2 ? tp + caShellSide + caTubeSide : tp;
    double L = setB(TubeLength) - 2.0 * T - (p >= 3 ? 2.0 * caTubeSide : 0.0);
    const double t1 = in.previousThickness[0];
    const double t2 = in.previousThickness[1];
    const double E1 = in.tubesheetModulus[0];
    const double E2 = in.tubesheetModulus[1];
    if (in.endsDiffer && t1 > 0.0 && t2 > 0.0 && E1 > 0.0) {
        const double L2 = 2.0 * L / (1.0 + (E2 / E1) * keptPow(gCubes, t2 / t1, 3.0));
        L = end == 1 ? 2.0 * L - L2 : L2;
    }
    if (L <= 0.0) L = 1.0;
    // The joint is designed for this pass's length before its spring rate and
    // inside diameter are read.
    if (jointPass && in.jointDesign) in.jointDesign(static_cast<float>(L));
    const double Sj = jointPass ? setBAt(SpringRate, u) : 0.0;
    // A joint of no spring rate (none given, none its design could form: a
    // bellows whose coefficient rows are not installed) gives no J, and J = 0
    // would pass the case as if the joint were free: the case is not worked,
    // and its tube length stays 0, so nothing reads it as formed.
    if (jointPass) {
        const bool rated = Sj > 0.0;
        setBAt(JointNotRated, u) = rated ? 0.0f : 1.0f;
        if (!rated) {
            setBAt(Length, p) = 0.0f;
            setBAt(fixedword::J, p) = 0.0f;
            setBAt(Required, p) = 0.0f;
            return out;
        }
    }
    // The joint inside diameter: the shell's own in the passes without joint.
    const double DJ = std::max(0.0, jointPass ? static_cast<double>(setBAt(JointInsideDiameter, u)) : G);
    const double Es = in.shellModulusFor ? static_cast<double>(in.shellModulusFor(static_cast<float>(L))) : EsBase;

    // A zero divisor leaves the pass without result.
    const double Kden = Et * tt * (dO - tt) * N;
    const double Knum = EsBase * ts * (Do - ts);
    if (!(G > 0.0 && ts > 0.0 && N > 0.0 && tt > 0.0 && dO > tt && Es > 0.0 && E > 0.0 && S > 0.0 &&
          eta > 0.0 && T > 0.0 && Kden > 0.0 && Knum > 0.0 && Do - 3.0 * ts != 0.0)) {
        return out;
    }

    // F of the end and state; the channel's ratio counts for an integral channel.
    const std::int64_t code = std::lround(setB(HeadCode));
    const bool flange = MASTARR(16 + end, ZMAT) > 0.0f;
    bool integral = (code >= 30 && code <= 39) || (code < 30 && Ms == 0.0 && Mt == 0.0);
    if (code == 33 && flange) integral = false;
    const std::int64_t family = code == 33 && flange ? 2 : code / 10;
    // The ratio of the stored words, so that a job's 0.4 on 20 meets the limit.
    auto ratio = [](double t, double d) { return static_cast<float>(t) / static_cast<float>(d); };
    double F = fixedRatioFactor(ratio(ts, G));
    if (integral && Gc > 0.0) F = std::min(F, static_cast<double>(fixedRatioFactor(ratio(tc, Gc))));
    const double Fc = F;
    setBAt(ShellF, u) = static_cast<float>(F);
    setBAt(ChannelF, u) = static_cast<float>(Fc);
    for (std::int64_t k = 1; k <= 4; ++k) setBAt(GList, k) = setBAt(ShellG, k <= 2 ? k : k - 2);
    setBAt(J, 1) = 1.0f;
    setBAt(J, 3) = 1.0f;

    // Per state.
    const double ft = 1.0 - N * std::pow((dO - 2.0 * tt) / G, 2);
    const double fs = 1.0 - N * std::pow(dO / G, 2);
    const double K = Knum / Kden;
    setBAt(TubeOpenArea, u) = static_cast<float>(ft);
    setBAt(ShellOpenArea, u) = static_cast<float>(fs);
    setBAt(fixedword::K, u) = static_cast<float>(K);
    bool present[kConditions];
    for (int i = 1; i <= kConditions; ++i) {
        const double Esi = TSHRES.shellModulus(i);
        const double Eti = TSHRES.tubeModulus(i);
        present[i - 1] = Esi > 0.0 && Eti > 0.0;
        TSHRES.k(u, i) =
            present[i - 1] ? static_cast<float>(Esi * ts * (Do - ts) / (Eti * tt * (dO - tt) * N)) : 0.0f;
    }
    const double flangeDivisor = G * G * G * F * F;
    const double PBS = family != 3 && Ms > 0.0 ? 6.2 * Ms / flangeDivisor : 0.0;
    const double PBT = family != 3 && Mt > 0.0 ? 6.2 * Mt / flangeDivisor : 0.0;
    setBAt(Pbs, u) = static_cast<float>(PBS);
    setBAt(Pbt, u) = static_cast<float>(PBT);

    setBAt(Length, p) = static_cast<float>(L);

    // J of the joint passes.
    double Jp = 1.0;
    if (jointPass) {
        const double SjL = Sj * L;
        const double den = SjL + 3.1416e6 * Es * (Do - ts) * ts;
        if (Sj > 0.0 && den != 0.0) {
            Jp = SjL / den;
            setBAt(fixedword::J, p) = static_cast<float>(Jp);
            // Kept as Es ts (Do - ts) / (10 L), the form the scratch export
            // carries; the page prints pi x 10 times it, the Ks J takes.
            setBAt(ShellStiffness, p) = static_cast<float>(Es * 1.0e6 * (Do - ts) * ts / (10.0 * L));
            for (int i = 1; i <= kConditions; ++i) {
                const double deni = SjL + kPiMillionSingle * TSHRES.shellModulus(i) * (Do - ts) * ts;
                TSHRES.j(u, p, i) = present[i - 1] && deni != 0.0 ? static_cast<float>(SjL / deni) : 0.0f;
            }
        } else {
            Jp = setBAt(fixedword::J, p);
        }
    }

    // fq, with its floor of 1.0.
    const double shape = keptPow(gCubes, G / T, 3.0);
    auto fqOf = [&](double es, double k, double e) {
        return std::max(1.0, 0.25 + (F - 0.6) * keptPow(gFourthRoots, 300.0 * ts * es / (k * L * e) * shape, 0.25));
    };
    const double fq = fqOf(Es, K, E);
    setBAt(Fq, p) = static_cast<float>(fq);
    for (int i = 1; i <= kConditions; ++i) {
        const double Ki = TSHRES.k(u, i);
        const double Etsi = TSHRES.tubesheetModulus(end, i);
        TSHRES.fq(u, p, i) =
            present[i - 1] && Ki > 0.0 && Etsi > 0.0 ? static_cast<float>(fqOf(TSHRES.shellModulus(i), Ki, Etsi))
                                                     : 0.0f;
    }

    // Tube buckling factor of safety and the tube compressive allowable.
    const double Fs = std::clamp(3.25 - 0.5 * fq, 1.25, 2.0);
    setBAt(SafetyFactor, p) = static_cast<float>(Fs);
    state.smallestSafetyFactor = std::min(state.smallestSafetyFactor, static_cast<float>(Fs));
    const double Sc0 = in.baseCompressive;
    const double Sc = Sc0 / state.smallestSafetyFactor;
    double passAllowable = Sc0 / Fs;
    if (Sc > St) {
        setB(TubeCompressiveAllowable) = static_cast<float>(St);
        passAllowable = St;
    } else {
        setB(TubeCompressiveAllowable) = static_cast<float>(Sc);
    }
    TSASRES.fixedTubeCompressiveAllowable(p, end) = static_cast<float>(passAllowable);

    // Equivalent pressures.
    const double JKfq = 1.0 + Jp * K * fq;
    const double Pd = 4.0 * Jp * Es * ts * dL / ((Do - 3.0 * ts) * JKfq);
    setBAt(fixedword::Pd, p) = static_cast<float>(Pd);
    if (jointPass) {
        for (int i = 1; i <= kConditions; ++i) {
            const double fqi = TSHRES.fq(u, p, i);
            const double Ji = TSHRES.j(u, p, i);
            const double Ki = TSHRES.k(u, i);
            TSHRES.pd(u, p, i) = fqi > 0.0 ? static_cast<float>(4.0 * Ji * TSHRES.shellModulus(i) * ts *
                                                                 TSHRES.strain(i) /
                                                                 ((Do - 3.0 * ts) * (1.0 + Ji * Ki * fqi)))
                                           : 0.0f;
        }
    }
    const double joint = (DJ * DJ) / (G * G) - 1.0;
    const double psCoefficient = (0.4 * Jp * (1.5 + K * (1.5 + fs)) - 0.5 * (1.0 - Jp) * joint) / JKfq;
    const double ptCoefficient = (1.0 + 0.4 * Jp * K * (1.5 + ft)) / JKfq;
    const double Psp = psCoefficient * Ps;
    const double Ptp = ptCoefficient * Pt;
    setBAt(PsCoefficient, p) = static_cast<float>(psCoefficient);
    setBAt(PsPrime, p) = static_cast<float>(Psp);
    setBAt(PtCoefficient, p) = static_cast<float>(ptCoefficient);
    setBAt(PtPrime, p) = static_cast<float>(Ptp);

    // Governing pressures for bending.
    const bool jNonZero = Jp != 0.0;
    const bool loadedTubeSide = Pt < 0.0 || Ps < 0.0 || Jp > 0.0;
    double pShell = 0.0;
    double pTube = 0.0;
    if (!differential) {
        const double shellList[6] = {(Psp - Pd) / 2, Psp, PBS, (Psp - Pd - PBS) / 2, (Pd + PBS) / 2, Psp - PBS};
        for (int k = 0; k < 6; ++k) setBList(ShellBendingList, p, ShellBendingStride, k + 1) = static_cast<float>(shellList[k]);
        pShell = largestAbs({Psp, PBS, Psp - PBS});
        if (jNonZero) pShell = std::max(pShell, largestAbs({shellList[0], shellList[3], shellList[4]}));
        const double tubeList[4] = {(Ptp + PBT + Pd) / 2, Ptp + PBT, (Ptp + PBT + Pd - Psp) / 2, Ptp - Psp + PBT};
        for (int k = 0; k < 4; ++k) setBList(TubeBendingList, p, TubeBendingStride, k + 1) = static_cast<float>(tubeList[k]);
        if (loadedTubeSide) {
            if (Psp > 0.0) {
                pTube = std::fabs(tubeList[1]);
                if (jNonZero) pTube = std::max(pTube, std::fabs(tubeList[0]));
            } else {
                pTube = std::fabs(tubeList[3]);
                if (jNonZero) pTube = std::max(pTube, std::fabs(tubeList[2]));
            }
        } else {
            pTube = PBT + Pt + (Ps / 2) * joint;
            setBAt(NoJointTubePressure, p) = static_cast<float>(pTube);
        }
        setBAt(PShell, p) = static_cast<float>(pShell);
        setBAt(PTube, p) = static_cast<float>(pTube);
    } else {
        const double list[7] = {PBT + Ptp - Psp,  (PBT + Ptp + Pd - Psp) / 2, PBS, (Pd + PBS) / 2,
                                Ptp - Psp,        (Ptp + Pd - Psp) / 2,       PBT};
        for (int k = 0; k < 7; ++k) setBList(DifferentialList, p, DifferentialStride, k + 1) = static_cast<float>(list[k]);
        double pDiff = largestAbs({list[0], list[2], list[4], list[6]});
        if (jNonZero) pDiff = std::max(pDiff, largestAbs({list[1], list[3], list[5]}));
        setBAt(PDifferential, p) = static_cast<float>(pDiff);
        // Every differential design sizes both sides by it.
        pShell = pTube = pDiff;
    }

    // Longitudinal shell stress.
    const double c1 = Pt - Ptp;
    double shellCombos[7] = {c1, Psp, -Pd, c1 + Psp, c1 - Pd, Psp - Pd, c1 + Psp - Pd};
    if (differential) {
        shellCombos[0] = shellCombos[1] = shellCombos[4] = shellCombos[5] = 0.0;
    }
    for (int k = 0; k < 7; ++k) setBList(ShellCombinations, p, CombinationStride, k + 1) = static_cast<float>(shellCombos[k]);
    const Governing shell = govern(shellCombos);
    const double fsPrime = (Do - ts) / (4.0 * ts);
    setBAt(ShellCompressiveStress, p) = static_cast<float>(fsPrime * shell.compressive);
    // Each side of the shell stress is held to its own allowable: the tensile
    // to Ss, the compressive (above) to the lesser of Ss and the chart's B.
    setBAt(ShellTensileStress, p) = static_cast<float>(fsPrime * shell.tensile);

    // Axial tube stress and the joint load.
    const double a = Ptp - (ft / fq) * Pt;
    const double b = Psp - (fs / fq) * Ps;
    setBAt(TubeTermA, p) = static_cast<float>(a);
    setBAt(TubeTermB, p) = static_cast<float>(b);
    double tubeCombos[7] = {a, -b, Pd, a - b, a + Pd, Pd - b, a - b + Pd};
    if (differential) {
        tubeCombos[0] = tubeCombos[1] = tubeCombos[2] = tubeCombos[4] = tubeCombos[5] = 0.0;
    }
    for (int k = 0; k < 7; ++k) setBList(TubeCombinations, p, CombinationStride, k + 1) = static_cast<float>(tubeCombos[k]);
    const Governing tube = govern(tubeCombos);
    const double ftPrime = fq * G * G / (4.0 * N * tt * (dO - tt));
    setBAt(TubeCompressiveStress, p) = static_cast<float>(ftPrime * tube.compressive);
    setBAt(TubeTensileStress, p) = static_cast<float>(ftPrime * tube.tensile);
    const double jointTerms[3] = {tubeCombos[0], tubeCombos[1], tubeCombos[3]};
    for (int k = 0; k < 3; ++k) setBList(JointTerms, p, JointTermStride, k + 1) = static_cast<float>(jointTerms[k]);
    const double m = largestAbs({jointTerms[0], jointTerms[1], jointTerms[2]});
    setBAt(JointTerm, p) = static_cast<float>(m);
    setBAt(JointLoad, p) = static_cast<float>(fq * 3.1416 * G * G * m / (4.0 * N));
    // The tube joints carry the loads of the cases the plate is designed for:
    // those with the expansion joint once its cases are worked (a joint of no
    // spring rate leaves them unworked: those without it stand).
    if (p == 3) {
        setB(LargestJointLoad) = std::max(setBAt(JointLoad, 1), setBAt(JointLoad, 3));
    } else if (p == 4) {
        setB(LargestJointLoad) = std::max(setBAt(JointLoad, 2), setBAt(JointLoad, 4));
    }
    const float tubeYield = setB(TubeYield);
    if (tubeYield > 0.0f) setB(YieldRatio) = std::min(1.0f, setB(TubesheetYield) / tubeYield);

    // Bending thickness.
    const double tbShell = F * G / 3.0 * std::sqrt(std::fabs(pShell) / (eta * S));
    const double tbTube = Fc * G / 3.0 * std::sqrt(std::fabs(pTube) / (eta * S));
    setBAt(BendingShell, p) = static_cast<float>(tbShell);
    setBAt(BendingTube, p) = static_cast<float>(tbTube);
    setB(WorkingRequired) = static_cast<float>(tbTube);

    // Shear thickness.
    double tshShell = 0.0;
    double tshTube = 0.0;
    const double DL = in.perimeterDiameter;
    if (DL != 0.0) {
        double shearShell = 0.0;
        double shearTube = 0.0;
        if (!differential) {
            const double shellList[6] = {(Psp - Pd) / 2, Psp, 0.0, (Psp - Pd) / 2, Pd / 2, Psp};
            for (int k = 0; k < 6; ++k) setBList(ShellShearList, p, 6, k + 1) = static_cast<float>(shellList[k]);
            setBList(TubeShearPair, p, 2, 1) = static_cast<float>((Pd + Ptp) / 2);
            setBList(TubeShearPair, p, 2, 2) = static_cast<float>(Ptp);
            setBList(TubeShearDifferencePair, p, 2, 1) = static_cast<float>((Ptp + Pd - Psp) / 2);
            setBList(TubeShearDifferencePair, p, 2, 2) = static_cast<float>(Ptp - Psp);
            shearShell = largestAbs({Psp, (Psp - Pd) / 2, Pd / 2});
            if (loadedTubeSide) {
                shearTube = Psp <= 0.0 ? largestAbs({(Ptp + Pd - Psp) / 2, Ptp - Psp})
                                       : largestAbs({(Pd + Ptp) / 2, Ptp});
            } else {
                shearTube = Pt + (Ps / 2) * joint;
            }
            setBAt(ShearPressureShell, p) = static_cast<float>(shearShell);
            setBAt(ShearPressureTube, p) = static_cast<float>(shearTube);
        } else {
            const double list[7] = {Ptp - Psp, (Ptp + Pd - Psp) / 2, 0.0, Pd / 2, Ptp - Psp, (Ptp + Pd - Psp) / 2, 0.0};
            for (int k = 0; k < 7; ++k) setBList(DifferentialShearList, p, 7, k + 1) = static_cast<float>(list[k]);
            const double shearDiff = largestAbs({(Ptp + Pd - Psp) / 2, Ptp - Psp, Pd / 2});
            setBAt(DifferentialShearPressure, p) = static_cast<float>(shearDiff);
            shearShell = shearTube = shearDiff;
        }
        // A pitch not above the tube diameter leaves no ligament to shear.
        const double pitch = setB(Pitch);
        if (pitch > dO) {
            const double c = 0.31 * DL / (1.0 - dO / pitch);
            tshShell = c * shearShell / S;
            tshTube = c * shearTube / S;
            setBAt(ShearShell, p) = static_cast<float>(tshShell);
            setBAt(ShearTube, p) = static_cast<float>(tshTube);
        }
    }

    // The corroded passes govern together with the uncorroded pass of the sweep.
    if (p >= 3) {
        const float bending = std::max({setBAt(BendingShell, p), setBAt(BendingTube, p),
                                        setBAt(BendingShell, p - 2), setBAt(BendingTube, p - 2)});
        const float shear = std::max({setBAt(ShearShell, p), setBAt(ShearTube, p), setBAt(ShearShell, p - 2),
                                      setBAt(ShearTube, p - 2)});
        setB(GoverningBending) = bending;
        setB(GoverningShear) = shear;
        const std::int64_t row = in.masterRow > 0 ? in.masterRow : 10 + end;
        MASTARR(row, col::DoubleBendingThickness) = bending;
        MASTARR(row, col::DoubleShearThickness) = shear;
    }

    const double governing = std::max({tbTube, tbShell, tshShell, tshTube, static_cast<double>(in.minimumThickness)});
    out.required = B_RNDUP(static_cast<float>(governing), 1.0f, RUNSET(run::ThicknessIncrement));
    setB(WorkingRequired) = out.required;
    setBAt(Required, p) = out.required;
    out.complete = true;
    return out;
}

}  // namespace pyrle
