// One U-tube, stationary or floating tubesheet by the TEMA rules (B_STAT), and
// one plate of a U-tube double tubesheet behind a U-tube rear head (B_STATRM):
// the tubesheet formula of TEMA RCB-7.13 as the 8th edition numbers it (bending
// RCB-7.132, shear RCB-7.133; Appendix A of the 9th edition) with TEMA's minimum
// thickness for expanded tube joints, lengths in in | mm, pressures and stresses
// in psi | N/mm2 as the job holds them.
// Both read CMPCND as the tubesheet driver fills it and leave their results in
// records 1 and 2 of set B.
#include "calc/tubesheets/tema_rules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "calc/tubesheets/code_helpers.h"
#include "calc/tubesheets/tema_rules_access.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

TemaRuleCalls defaultTemaRuleCalls() { return {PROP, B_TSFXTA}; }
TemaRuleCalls temaRuleCalls = defaultTemaRuleCalls();

namespace {

bool gNoDesign = false;

float& R1(std::int64_t word) { return COMPRSLT.B(word, 1); }
float& R2(std::int64_t word) { return COMPRSLT.B(word, 2); }
float C(std::int64_t word) { return CMPCND(word); }
std::int64_t code(float v) { return wholePart(std::round(v)); }
// Word 101 of record 1 runs on as word 1 of record 2.
float& shellBoltedPressure(int state) { return state == 0 ? R1(100) : R2(1); }

float maxOf(std::initializer_list<float> values) {
    float m = 0.0f;
    bool first = true;
    for (float v : values) {
        if (first || v > m) m = v;
        first = false;
    }
    return m;
}

// The allowable stress of a material at a temperature; PROP may change the
// temperature it is handed, the caller's stays as it was.
float allowable(float material, float temperature) {
    float t = temperature;
    temaRuleCalls.prop(propcode::Allowable, material, t, 0.0f, 0.0f);
    const float s = PROPRES(1);
    return std::isfinite(s) ? s : 0.0f;
}

// What every step of one tubesheet reads.
struct Sheet {
    bool removable = false;  // B_STATRM
    std::int64_t plate = 0;  // B_STATRM: 1 tube-side plate, 2 shell-side plate
    std::int64_t kind = 0;
    std::int64_t tspair = 0;
    std::int64_t cls = 0;
    double u = 1.0;
    double option = 0.0;
    bool bolted = false;
    bool shellIntegral = false;
    bool tubeIntegral = false;
    double S = 0.0;
    double Sref = 0.0;
    double eta = 0.0;
    double shearFactor = 0.0;
    double Psp = 0.0;  // Ps'
    double Ptp = 0.0;  // Pt'

    // F G/3 sqrt(P/(eta S)); nothing without a value for every term.
    float bending(double F, double G, double P) const {
        if (!(F > 0.0 && G > 0.0 && P > 0.0 && eta > 0.0 && S > 0.0)) return 0.0f;
        const double t = F * G / 3.0 * std::sqrt(P / (eta * S));
        return std::isfinite(t) ? static_cast<float>(t) : 0.0f;
    }
    // 0.31 DL P/((1 - do/p) S).
    float shear(double P) const {
        if (!(S > 0.0 && shearFactor > 0.0)) return 0.0f;
        const double t = shearFactor * P / S;
        return std::isfinite(t) ? static_cast<float>(t) : 0.0f;
    }
};

// Effective bolting pressure of a gasketed side clamped by a flange, TEMA's
// tubesheet formula: PB = 6.2 M/(F^2 G^3); M [in-lbf | N-mm], G [in | mm], result
// [psi | N/mm2]; none without F and G.
float boltingPressure(double M, double F, double G) {
    if (!(F > 0.0 && G > 0.0)) return 0.0f;
    const double pb = 6.2 * M / (F * F * G * G * G);
    return std::isfinite(pb) ? static_cast<float>(pb) : 0.0f;
}

// Factor F of a tubesheet integral with its cylinder, TEMA RCB-7.132 (8th edition):
// (17 - 100 t/D)/k, limited to [Fmin, Fmax]; t and D [in | mm]. A cylinder
// without a diameter is worked as not integral.
double integralF(double t, double D, double k, double fMin, double fMax) {
    if (!(D > 0.0)) return fMax;
    return std::clamp((17.0 - 100.0 * t / D) / k, fMin, fMax);
}

void pressureDiameters(const Sheet& s) {
    for (int i = 0; i < 2; ++i) {
        R1(1 + i) = s.shellIntegral ? R1(19 + i) : C(tccond::ShellGasketDiameter);
        R1(3 + i) = s.tubeIntegral ? R1(17 + i) : C(tccond::ChannelGasketDiameter);
    }
}

void diametersAndF(const Sheet& s) {
    const std::int64_t K = s.kind;
    if (K == 0 || K == 1) {
        pressureDiameters(s);
        const double k = K == 0 ? 15.0 : 12.0;
        const double fMin = K == 0 ? 0.8 : 1.0;
        const double fMax = K == 0 ? 1.0 : 1.25;
        for (int i = 0; i < 2; ++i) {
            const double fTube = s.tubeIntegral ? integralF(R1(13 + i), R1(17 + i), k, fMin, fMax) : fMax;
            const double fShell = s.shellIntegral ? integralF(R1(15 + i), R1(19 + i), k, fMin, fMax) : fMax;
            const float F = static_cast<float>(std::min(fTube, fShell));
            R1(5 + i) = F;
            R1(7 + i) = F;
        }
        R2(11) = std::max(R1(5), R1(6));
        R2(12) = std::max(C(tccond::ShellGasketDiameter), C(tccond::ChannelGasketDiameter));
        MASTARR(comp::FrontTubesheet, col::TemaPressureDiameter) = R2(12);
    } else if (K == 2 || K == 3 || K == 4 || K == 8) {
        pressureDiameters(s);
        for (int w = 5; w <= 8; ++w) R1(w) = 1.0f;
        R2(13) = 1.0f;
        R2(14) = maxOf({R1(1), R1(2), R1(3), R1(4)});
    }
}

// Allowable stresses; false when there is none at the design temperature.
bool allowables(Sheet& s) {
    float tref = 70.0f;
    const std::int64_t units = code(RUNSET(run::OutputUnitSystem));
    if (units == 2 || units == 3) tref = B_TCONV(70.0f, 1.0f);
    // The new-and-cold rating is at the ambient temperature every other part
    // takes: the national codes' 20 C, 68 F in a US job.
    if (code(CURCOD()) >= 2) tref = EnAmbientTemperature();
    R2(7) = tref;
    R1(49) = C(tccond::DesignTemperature);

    const float material = C(tccond::TubesheetMaterial);
    const float shellPlate = C(tccond::SecondPlateMaterial);
    const float tubeTemp = C(tccond::TubePlateTemperature) != 0.0f ? C(tccond::TubePlateTemperature)
                                                                   : MASTARR(comp::TubeSide, col::DesignTemperature);
    const float shellTemp = C(tccond::ShellPlateTemperature) != 0.0f ? C(tccond::ShellPlateTemperature)
                                                                     : MASTARR(comp::ShellSide, col::DesignTemperature);

    if (s.removable) {
        const double sTube = allowable(material, tubeTemp);
        const double sShell = allowable(shellPlate, shellTemp);
        const double refTube = allowable(material, tref);
        const double refShell = allowable(shellPlate, tref);
        if (s.tspair == 4) {
            s.S = s.plate == 2 ? sShell : sTube;
            s.Sref = s.plate == 2 ? refShell : refTube;
        } else {
            s.S = std::min(sTube, sShell);
            s.Sref = std::min(refTube, refShell);
        }
    } else {
        if (!(INPARR(in::TubesheetAllowableGiven) > 0.0f)) {
            s.S = allowable(material, C(tccond::DesignTemperature));
            TSASRES.temaDesignTemperature(1) = C(tccond::DesignTemperature);
            TSASRES.temaDesignTemperature(2) = C(tccond::DesignTemperature);
        } else {
            s.S = INPARR(in::TubesheetAllowableGiven);
        }
        R1(60) = static_cast<float>(s.S);
        if (!(s.S > 0.0)) return false;
        s.Sref = allowable(material, tref);
        TSASRES.temaReferenceTemperature(1) = tref;
        TSASRES.temaReferenceTemperature(2) = tref;
        if (s.tspair == 2) {
            const double sTube = allowable(material, tubeTemp);
            const double sShell = allowable(shellPlate, shellTemp);
            s.S = std::min(sTube, sShell);
            s.Sref = std::min(static_cast<double>(allowable(material, tref)), static_cast<double>(allowable(shellPlate, tref)));
            TSASRES.temaPlates(1) = shellTemp;
            TSASRES.temaPlates(2) = tubeTemp;
            TSASRES.temaPlates(3) = static_cast<float>(sShell);
            TSASRES.temaPlates(4) = static_cast<float>(sTube);
        }
    }
    R1(60) = static_cast<float>(s.S);
    if (!(s.S > 0.0)) return false;
    R2(8) = static_cast<float>(s.Sref);
    R1(50) = C(tccond::OuterTubeLimit);
    MASTARR(comp::FrontTubesheet, col::TemaAllowable) = static_cast<float>(s.S);
    if (s.kind == 2 || s.kind == 3 || s.kind == 4 || s.kind == 8) {
        R2(15) = static_cast<float>(s.S);
        R2(16) = static_cast<float>(s.Sref);
    }
    return true;
}

void designPressures(Sheet& s) {
    const double Ps = R1(67);
    const double Pt = R1(68);
    if (code(C(tccond::DesignOption)) == 2) {
        const double Pd =
            C(tccond::GivenPressureDifference) > 0.0f ? C(tccond::GivenPressureDifference) : std::fabs(Pt - Ps);
        const float pd = static_cast<float>(Pd);
        for (int w : {21, 22, 23, 24, 27, 28, 29, 30, 31, 32, 35, 36, 66}) R1(w) = pd;
        s.Psp = Pd;
        s.Ptp = Pd;
        return;
    }
    s.Psp = Pt < 0.0 ? Ps - Pt : Ps;
    s.Ptp = Ps < 0.0 ? Pt - Ps : Pt;
    for (int i = 0; i < 2; ++i) {
        R1(21 + i) = static_cast<float>(s.Psp);
        R1(23 + i) = s.bolted ? static_cast<float>(s.Psp - R1(37 + i)) : 0.0f;
        const float shellBolted = static_cast<float>(std::max<double>(std::fabs(R1(23 + i)), std::fabs(s.Psp)));
        shellBoltedPressure(i) = shellBolted;
        R1(27 + i) = shellBolted;
        R1(29 + i) = static_cast<float>(Pt);
        R1(31 + i) = s.bolted ? static_cast<float>(s.Ptp + R1(39 + i)) : 0.0f;
        R1(98 + i) = static_cast<float>(std::max<double>(std::fabs(R1(31 + i)), std::fabs(Pt)));
        R1(35 + i) = R1(98 + i);
    }
    if (s.kind != 4 || s.removable) return;

    // Kind 4: the shell-side pressure acts on the annulus between A and the
    // equivalent diameter d of the area CMPCND 33.
    const double d2 = 4.0 * C(tccond::RearLimitArea) / std::numbers::pi;
    const double A = R1(72);
    R2(3) = static_cast<float>(std::sqrt(std::max(d2, 0.0)));
    R2(4) = C(tccond::RearLimitArea);
    R2(5) = 1.0f;
    R1(56) =
        C(tccond::ChannelGasketDiameter) > 0.0f ? C(tccond::ChannelGasketDiameter) : C(tccond::ShellGasketDiameter);
    if (!(d2 > 0.0 && A > 0.0)) return;  // no area: the normal pressures stand
    const double d = std::sqrt(d2);
    const float p = static_cast<float>((A * A - d2) / d2 * Ps + Pt);
    for (int w : {21, 22, 29, 30}) R1(w) = p;
    const double c = 1.25 * (A * A - d2) * (A - d);
    for (int i = 0; i < 2; ++i) {
        const double Gt = R1(3 + i);
        const double Gs = R1(1 + i);
        if (Gt > 0.0) R1(35 + i) = static_cast<float>(c * Ps / (Gt * Gt * A) + Pt);
        if (Gs > 0.0) R1(27 + i) = static_cast<float>(c * Ps / (Gs * Gs * A) + Pt);
    }
}

struct Governing {
    float largest = 0.0f;
    // A bolted case whose thickness is the largest so far governs.
    bool take(float thickness) {
        if (!(thickness > largest)) return false;
        largest = thickness;
        return true;
    }
};

void recordCase(float G, float pressure, float thickness) {
    R1(56) = G;
    MASTARR(comp::FrontTubesheet, col::TemaPressureDiameter) = G;
    R1(84) = pressure;
    R1(79) = (R1(72) - G) / 2.0f;
    R2(6) = thickness;
}

// The U-tube bolted cases of one state: a side that is not integral is bent
// by the larger bolting moment clamped at its own pressure diameter.
void uTubeBolted(const Sheet& s, int i, Governing& gov) {
    const bool oneIntegral = s.shellIntegral != s.tubeIntegral;
    const bool neither = !s.shellIntegral && !s.tubeIntegral;
    if (!(s.tspair == 3 || s.tspair == 4 || oneIntegral || (neither && s.option > 1.0))) return;
    const double Mmax = std::max(C(tccond::FirstBoltMoment), C(tccond::SecondBoltMoment));
    R1(54) = static_cast<float>(Mmax);
    const bool optionOne = code(static_cast<float>(s.option)) == 1;
    if (!s.shellIntegral && !optionOne) {
        const float pb = boltingPressure(Mmax, R1(5 + i), R1(1 + i));
        R1(80 + i) = pb;
        R1(27 + i) = static_cast<float>(s.Psp + pb);
        R1(33 + i) = s.bending(R1(5 + i), R1(1 + i), R1(27 + i));
    }
    if (!s.tubeIntegral && !optionOne) {
        const float pb = boltingPressure(Mmax, R1(7 + i), R1(3 + i));
        R1(82 + i) = pb;
        R1(35 + i) = static_cast<float>(s.Ptp + pb);
        R1(25 + i) = s.bending(R1(7 + i), R1(3 + i), R1(35 + i));
    }
    if (gov.take(R1(33 + i))) {
        recordCase(R1(1 + i), static_cast<float>(s.Psp), R1(33 + i));
        R1(78) = 0.0f;
        R2(17) = 0.0f;
    }
    if (gov.take(R1(25 + i))) {
        recordCase(R1(3 + i), static_cast<float>(s.Ptp), R1(25 + i));
        R1(78) = 0.0f;
        R2(17) = 0.0f;
    }
    R1(53) = gov.largest;
    R1(75) = gov.largest;
}

}  // namespace

// The ring factor x of one plate of a U-tube double tubesheet (TEMA RCB-7.13,
// 8th edition, bending formula with the ring's moment Mr and bolting pressure -6.2 Mr/(F^2 G^3)):
// searched from 0.25 in steps of 0.001 until it meets the ratio of ring to plate
// thickness. P and S [psi | N/mm2], G and A [in | mm], Mmax [in-lbf | N-mm].
RingSearch temaRingSearch(double P, double F, double G, double A, double Mmax, double eta, double S,
                          bool tubeSide) {
    RingSearch r;
    const double h = (A - G) / 2.0;
    if (!(F > 0.0 && G > 0.0 && A > G && eta > 0.0 && S > 0.0)) return r;
    const double G3 = G * G * G;
    for (int step = 0; step < kRingSearchSteps; ++step) {
        const double x = 0.25 + 0.001 * step;
        const double x3 = x * x * x;
        const double Mr =
            ((0.069 / eta) * P * F * F * F * G3 * h * x3 - 0.39 * P * G3 * h - Mmax * G) / ((1.37 / eta) * h * x3 + G);
        const double PB = -6.2 * Mr / (F * F * G3);
        const double Pp = P + PB;
        const double T = Pp > 0.0 ? (F * G / 3.0) * std::sqrt(Pp / (eta * S)) : 0.0;
        const double q = (0.39 * P * G * G * h + Mmax + Mr) / ((A - G) * S);
        r.steps = step + 1;
        r.x = x;
        r.moment = Mr;
        r.boltingPressure = PB;
        r.pressure = Pp;
        if (!(q > 0.0)) {
            if (tubeSide) {
                r.thickness = 0.0;
                r.ring = 0.0;
                r.ratio = 0.0;
            }
            return r;
        }
        r.thickness = T;
        r.ring = 1.38 * std::sqrt(q);
        r.ratio = T > 0.0 ? r.ring / T : 0.0;
        if (std::fabs(x - r.ratio) <= 0.001) return r;
    }
    return r;
}

namespace {

void ringBranch(const Sheet& s, int i, Governing& gov) {
    const bool tube = s.plate == 1;
    const double G = tube ? R1(3 + i) : R1(1 + i);
    const double F = tube ? R1(7 + i) : R1(5 + i);
    const double P = tube ? s.Ptp : s.Psp;
    const double A = R1(72);
    const double Mmax = std::max(C(tccond::FirstBoltMoment), C(tccond::SecondBoltMoment));
    R1(54) = static_cast<float>(Mmax);
    const RingSearch r = temaRingSearch(P, F, G, A, Mmax, s.eta, s.S, tube);
    if (r.steps == 0) return;
    const float T = static_cast<float>(r.thickness);
    const float tr = static_cast<float>(r.ring);
    if (tube) {
        R1(82 + i) = static_cast<float>(r.boltingPressure);
        R1(35 + i) = static_cast<float>(r.pressure);
        R1(11 + i) = T;
        R1(25 + i) = tr;
    } else {
        R1(80 + i) = static_cast<float>(r.boltingPressure);
        R1(27 + i) = static_cast<float>(r.pressure);
        R1(9 + i) = T;
        R1(33 + i) = tr;
    }
    if (gov.take(tr)) {
        recordCase(static_cast<float>(G), static_cast<float>(P), T);
        R1(78) = static_cast<float>(r.moment);
        R2(17) = static_cast<float>(r.ratio);
    }
    R1(53) = gov.largest;
    R1(75) = gov.largest;
}

// One pass of the calculation with the material of CMPCND word 2; false when
// there is no allowable stress.
bool onePass(Sheet& s) {
    // Nothing of an earlier pass or call is read as this one's.
    for (std::int64_t w = 1; w <= 100; ++w) {
        R1(w) = 0.0f;
        R2(w) = 0.0f;
    }
    R2(2) = C(tccond::FloatingTubeLimit);
    R1(77) = C(tccond::ConstructionKind);
    R1(69) = C(tccond::TubesheetMaterial);
    R1(67) = C(tccond::ShellPressure);
    R1(68) = C(tccond::TubePressure);
    if (s.removable && s.tspair != 3) {
        R1(67) = s.plate == 2 ? C(tccond::ShellPressure) : 0.0f;
        R1(68) = s.plate == 2 ? 0.0f : C(tccond::TubePressure);
    }
    R1(72) = C(tccond::TubesheetDiameter);
    R1(95) = C(tccond::GasketReactionDiameter);
    R1(70) = C(tccond::TubeDiameter);
    R1(71) = C(tccond::TubePitch);

    R1(58) = C(tccond::ChannelIntegral);
    R1(62) = C(tccond::ShellAllowanceGiven);
    R1(51) = C(tccond::ShellAllowance);
    R1(52) = C(tccond::TubeAllowance);
    R1(59) = C(tccond::ShellIntegral);
    R1(64) = C(tccond::ShellDiameter);
    R1(65) = C(tccond::ChannelDiameter);
    R1(63) = C(tccond::TubeAllowanceGiven);
    s.cls = wholePart(C(tccond::TemaClass));

    // Minimum thickness, less the pass-groove allowance.
    float corrosion = C(tccond::ShellAllowanceGiven) + C(tccond::TubeAllowanceGiven);
    float tubeOd = C(tccond::TubeDiameter);
    float minimum = 0.0f;
    B_TEMTST(s.cls, corrosion, tubeOd, minimum);
    R1(97) = minimum;
    MASTARR(comp::FrontTubesheet, col::TemaMinimumThickness) = minimum;
    const bool grooved = code(C(tccond::PassGroove)) == 1 || s.cls == 3;
    if (grooved) {
        const float g = std::max(0.0f, static_cast<float>(0.1875 * s.u) - C(tccond::TubeAllowanceGiven));
        if (!s.removable) {
            R2(18) = g;
            MASTARR(comp::FrontTubesheetWork, col::PassGrooveAllowance) = g;
            MASTARR(comp::RearTubesheetWork, col::PassGrooveAllowance) = g;
        }
        minimum -= g;
    }
    R1(13) = C(tccond::ChannelThickness);
    R1(14) = C(tccond::ChannelThickness) - C(tccond::TubeAllowance);
    R1(15) = C(tccond::ShellThickness);
    R1(16) = C(tccond::ShellThickness) - C(tccond::ShellAllowance);
    R1(17) = C(tccond::ChannelDiameter) - 2.0f * R1(13);
    R1(18) = C(tccond::ChannelDiameter) - 2.0f * R1(14);
    R1(19) = C(tccond::ShellDiameter) - 2.0f * R1(15);
    R1(20) = C(tccond::ShellDiameter) - 2.0f * R1(16);

    // Bolting flag.
    const std::int64_t K = s.kind;
    s.tubeIntegral = C(tccond::ChannelIntegral) > 0.0f;
    s.shellIntegral = C(tccond::ShellIntegral) > 0.0f;
    const bool oneIntegral = s.tubeIntegral != s.shellIntegral;
    const bool f17 = MASTARR(comp::FirstBodyFlange, ZMAT) > 0.0f;
    const bool f21 = MASTARR(comp::ShellFrontFlange, ZMAT) > 0.0f;
    if (s.removable) {
        s.bolted = K == 3 || (K == 1 && f17 && !f21) || (K == 0 && oneIntegral);
    } else {
        s.bolted = (K == 1 && f17 != f21) || K == 3 || (K == 0 && oneIntegral) || code(static_cast<float>(s.option)) == 2;
    }
    R1(96) = s.bolted ? 1.0f : 0.0f;

    diametersAndF(s);

    // Bolting pressures of the clamping flange.
    R1(47) = C(tccond::FirstBoltMoment);
    R1(48) = C(tccond::SecondBoltMoment);
    if (s.bolted && code(CURCOD()) != 3) {
        const double Gb = C(tccond::GasketReactionDiameter);
        for (int i = 0; i < 2; ++i) {
            R1(39 + i) = boltingPressure(C(tccond::FirstBoltMoment), R1(7 + i), Gb);
            R1(37 + i) = boltingPressure(C(tccond::SecondBoltMoment), R1(7 + i), Gb);
        }
    }

    if (!allowables(s)) return false;

    designPressures(s);

    // Ligament efficiency and shear factor.
    const double p = R1(71);
    const double dO = R1(70);
    const std::int64_t pattern = code(C(tccond::TubePattern));
    const double c = (pattern == 3 || pattern == 4) ? 0.785 : 0.907;
    s.eta = (p > 0.0 && dO > 0.0) ? 1.0 - c / ((p / dO) * (p / dO)) : 0.0;
    R1(76) = static_cast<float>(s.eta);
    s.shearFactor = (p > dO && dO > 0.0) ? 0.31 * C(tccond::OuterTubeLimit) / (1.0 - dO / p) : 0.0;

    const bool uTube = K == 1 && code(C(tccond::FrontHeadType)) != 34;
    Governing gov;
    float Ts = minimum;
    float stateMinimum[2] = {0.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        if (uTube) {
            float allowance = grooved ? static_cast<float>(0.25 * s.u) : 0.0f;
            if (code(RUNSET(run::RearTubesheetKind)) == 2)
                allowance += RUNSET(run::WeldLeg) * RUNSET(run::StandardLengthFactor);
            R1(57) = allowance;
            if (s.removable) {
                ringBranch(s, i, gov);
            } else {
                uTubeBolted(s, i, gov);
            }
            Ts = std::max(Ts, gov.largest);
        } else if (s.bolted && !s.removable) {
            const float Gb = C(tccond::GasketReactionDiameter);
            R1(89 + i) = s.bending(R1(5 + i), Gb, shellBoltedPressure(i));
            R1(87 + i) = s.bending(R1(7 + i), Gb, R1(98 + i));
            R1(91 + i) = s.shear(shellBoltedPressure(i));
            R1(93 + i) = s.shear(R1(98 + i));
        }
        if (K == 8) R1(27 + i) = 0.0f;
        if (!(R1(9 + i) > 0.0f)) R1(9 + i) = s.bending(R1(5 + i), R1(1 + i), R1(27 + i));
        if (!(R1(11 + i) > 0.0f)) R1(11 + i) = s.bending(R1(7 + i), R1(3 + i), R1(35 + i));
        float pShell = R1(27 + i);
        float pTube = R1(35 + i);
        if (K == 1) {
            pShell = shellBoltedPressure(i);
            pTube = R1(98 + i);
        } else if (K == 4) {
            pShell = pTube = R1(21 + i);
        }
        R1(41 + i) = s.shear(pShell);
        R1(43 + i) = s.shear(pTube);
        stateMinimum[i] = Ts;
    }

    R1(73) = maxOf({R1(9), R1(10), R1(11), R1(12), R1(87), R1(88), R1(89), R1(90)});
    R1(74) = maxOf({R1(41), R1(42), R1(43), R1(44), R1(91), R1(92), R1(93), R1(94)});
    for (int i = 0; i < 2; ++i) {
        R1(45 + i) = maxOf({stateMinimum[i], R1(9 + i), R1(11 + i), R1(87 + i), R1(89 + i), R1(41 + i),
                            R1(43 + i), R1(91 + i), R1(93 + i)});
    }
    R1(61) = std::max(R1(45), R1(46));
    if (s.removable) return true;

    if (K == 1 && s.tspair > 1) {
        if (s.tspair == 3 || s.tspair == 4) {
            MASTARR(comp::FrontTubesheet, col::DoubleBendingThickness) = maxOf({R1(11), R1(12), R1(87), R1(88)});
            MASTARR(comp::FrontTubesheetRecord, col::DoubleBendingThickness) = maxOf({R1(9), R1(10), R1(89), R1(90)});
            MASTARR(comp::FrontTubesheet, col::DoubleShearThickness) = maxOf({R1(43), R1(44), R1(93), R1(94)});
            MASTARR(comp::FrontTubesheetRecord, col::DoubleShearThickness) = maxOf({R1(41), R1(42), R1(91), R1(92)});
        } else {
            MASTARR(comp::FrontTubesheet, col::DoubleBendingThickness) =
                MASTARR(comp::FrontTubesheetRecord, col::DoubleBendingThickness) = R1(73);
            MASTARR(comp::FrontTubesheet, col::DoubleShearThickness) =
                MASTARR(comp::FrontTubesheetRecord, col::DoubleShearThickness) = R1(74);
        }
    }

    // Flanged extension of a tubesheet clamped by its flange.
    if (s.bolted) {
        R1(56) = K == 3 ? C(tccond::GasketReactionDiameter)
                        : (C(tccond::ChannelGasketDiameter) > 0.0f ? C(tccond::ChannelGasketDiameter)
                                                                   : C(tccond::ShellGasketDiameter));
        float te = 0.0f;
        if (code(CURCOD()) != 3 && code(INPARR(in::RearHeadType)) != 8) {
            float A = R1(72);
            float m1 = C(tccond::FirstBoltMoment);
            float m2 = C(tccond::SecondBoltMoment);
            float g = R1(56);
            float stress = static_cast<float>(s.S);
            B_TSFXTT(A, m1, m2, g, stress, R1(54), R1(55), te);
        }
        R1(75) = te;
        R1(53) = te;
        R1(61) = std::max(R1(61), te);
        const std::int64_t cmp = code(CURCMP());
        const std::int64_t n = cmp == 11 ? 1 : (cmp == 12 ? 2 : 0);
        if (n > 0) {
            TSASRES.bandWord(2378 + n) = static_cast<float>(s.S);
            TSASRES.temaReferenceStress(n) = static_cast<float>(s.Sref);
            temaRuleCalls.tsfxta(n);
        }
    }
    return true;
}

// The material that suits the governing thickness, when the databank names
// another one; 0 when it names none.
float substitute(float current) {
    for (std::int64_t propCode : {propcode::SizeMaterial, propcode::AboveLimit}) {
        float t = C(tccond::DesignTemperature);
        temaRuleCalls.prop(propCode, current, t, R1(61), R1(72));
        const float offered = static_cast<float>(code(PROPRES(1)));
        if (offered != 0.0f && offered != static_cast<float>(code(current))) return offered;
    }
    return 0.0f;
}

void calculate(Sheet& s) {
    gNoDesign = false;
    hostProgress(1, s.removable ? " B_STAT - Calculating removable tubesheets" : " B_STAT - Calculating tubesheets");
    s.kind = code(C(tccond::ConstructionKind));
    s.tspair = wholePart(TSPAIR());
    s.u = RunLengthFactor();
    s.option = INPARR(in::TubesheetConstruction);
    if (code(INPARR(in::TubesheetConstruction)) == 1) s.option = RUNSET(run::TubesheetRuleOption);

    std::vector<float> tried;
    for (int pass = 0; pass < kTemaMaterialPasses; ++pass) {
        tried.push_back(static_cast<float>(code(C(tccond::TubesheetMaterial))));
        if (!onePass(s)) {
            gNoDesign = true;
            return;
        }
        const float next = substitute(R1(69));
        if (next == 0.0f || std::find(tried.begin(), tried.end(), next) != tried.end()) break;
        if (pass + 1 == kTemaMaterialPasses) break;
        CMPCND(tccond::TubesheetMaterial) = next;
    }
    if (!s.removable) WriteResultReal("TEMALigEffEta", R1(76));
}

}  // namespace

bool temaNoDesign() { return gNoDesign; }

void B_STAT() {
    Sheet s;
    calculate(s);
}

void B_STATRM(std::int64_t& plate) {
    Sheet s;
    s.removable = true;
    s.plate = plate == 1 ? 1 : 2;
    calculate(s);
}

}  // namespace pyrle
