// The two tubesheets of a fixed-tubesheet unit by the TEMA rules, read from
// CMPCND as the fixed-tubesheet driver fills it; results in set B of COMPRSLT,
// the component store (11 and 12, or 13 and 14), TSHRES, TSASRES and MASTARR.
// B_TSFIX works both pressures; B_TSFIXE one side of a double tubesheet.
#include "calc/tubesheets/fixed_tema.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/shared/bellows.h"
#include "calc/tubesheets/code_helpers.h"
#include "calc/tubesheets/expansion_joint_design.h"
#include "calc/tubesheets/fixed_joint_loop.h"
#include "calc/tubesheets/fixed_pass.h"
#include "calc/tubesheets/fixed_records.h"
#include "calc/tubesheets/tema_rules.h"
#include "calc/tubesheets/tubesheets.h"
#include "calc/shared/pressure_parts.h"
#include "data/fixed_tubesheet_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/result_store.h"
#include "services/results.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/tube_expansion.h"

namespace pyrle {

FixedTemaCalls defaultFixedTemaCalls() {
    return {PROP, B_EXCHFB, B_TTJOIN, fixedExpansionJointHook, EXJDES_New, B_BELLEJ};
}
FixedTemaCalls fixedTemaCalls = defaultFixedTemaCalls();

namespace {

using namespace fixedword;

// Kept by the tube joint from one call to the next within a run.
float gFriction = 0.0f;

float C(std::int64_t word) { return CMPCND(word); }
std::int64_t code(float v) { return wholePart(std::round(v)); }
bool finite(double v) { return std::isfinite(v); }

// A property of a material at a temperature; the caller's temperature stays.
float property(std::int64_t c, float material, float temperature, float thickness = 0.0f) {
    float t = temperature;
    fixedTemaCalls.prop(c, material, t, thickness, 0.0f);
    const float v = PROPRES(1);
    return std::isfinite(v) ? v : 0.0f;
}

// The product-form flag of a material (1: its stresses hold the 0.85 factor of
// welded product).
bool weldedProduct(float material) {
    Text<3> note{};
    float tl = 0.0f;
    float twoSy = 0.0f;
    float flag = 0.0f;
    B_MDMTCM(material, note, 3, tl, 0.0f, 0.0f, twoSy, flag);
    return flag == 1.0f;
}

// The per-end data of a sweep.
struct End {
    float od = 0.0f;
    float given = 0.0f;  // start thickness of the passes
    float job = 0.0f;    // the plate as the job gives it (0: none)
    float shellMoment = 0.0f;
    float tubeMoment = 0.0f;
    float tubesheetMaterial = 0.0f;
    float channelMaterial = 0.0f;
    float typeWord = 0.0f;
    float headCode = 0.0f;
    float modulus = 0.0f;
    float allowable = 0.0f;
};

struct Run {
    std::int64_t side = 0;  // 0 B_TSFIX, 1 tube side, 2 shell side
    std::int64_t method = 0;
    bool temaNotApplied = false;
    float mode = 0.0f;
    float stressFactor = 1.0f;
    float lengthFactor = 1.0f;
    float eta = 0.0f;
    // From R1 on.
    float baseCompressive = 0.0f;
    float modulus[2] = {0.0f, 0.0f};
    float allowable[2] = {0.0f, 0.0f};
    bool endsDiffer = false;
    bool kettle = false;
    float plainShellModulus = 0.0f;  // the shell material's own, before the kettle's reduction
    FixedPassState passState;
    FixedJointLoop* joint = nullptr;
    // The end thicknesses the pair iteration compares with (0 while unknown).
    float previous[2] = {0.0f, 0.0f};
    // Once the ends were seen to trade places from sweep to sweep, the thicker
    // of the two states for each end: no end's thickness or required thickness
    // falls below them (0 while the iteration has not alternated).
    float keptThickness[2] = {0.0f, 0.0f};
    float keptRequired[2] = {0.0f, 0.0f};
    bool alternated = false;
    bool jointSweepRan = false;
    std::int64_t joints = 1;
    float exceedsA = 0.0f;
    float exceedsB = 0.0f;
    bool jointLoadUnknown = false;  // a joint case that sets the joint load was not worked
};

const char* progressText(std::int64_t side) {
    return side == 0 ? " B_TSFIX - Calculating fixed tubesheets" : " B_TSFIXE - Calculating fixed tubesheets";
}

// The component an end is stored under.
std::int64_t endComponent(const Run& r, std::int64_t end) { return (r.side == 2 ? 12 : 10) + end; }

// Set-up and material data. False when an allowable the routine
// cannot do without came back 0 or less.
bool materialData(Run& r) {
    const std::int64_t units = code(UNITSY());
    if (C(fixedcnd::TubeSpan) <= 0.0f) {
        const float saved = CURCMP();
        CURCMP() = C(fixedcnd::TubeComponent);
        B_MSGPST(3, WarningKind);
        CURCMP() = saved;
    }

    // Diameters and thicknesses, uncorroded and corroded.
    const float caShell = C(fixedcnd::ShellSideAllowance);
    const float caTube = C(fixedcnd::TubeSideAllowance);
    const float ts = C(fixedcnd::ShellThickness);
    const float tc = C(fixedcnd::ChannelThickness);
    float gs = 0.0f;
    float gc = 0.0f;
    if (C(fixedcnd::GivenShellId) > 0.0f) {
        gs = gc = C(fixedcnd::GivenShellId);
        setB(ShellOd) = C(fixedcnd::GivenShellId) + 2.0f * ts;
        setB(ChannelOd) = C(fixedcnd::GivenShellId) + 2.0f * tc;
    } else {
        gs = C(fixedcnd::ShellOd) - 2.0f * ts;
        gc = C(fixedcnd::ShellOd) - 2.0f * tc;
        setB(ShellOd) = C(fixedcnd::ShellOd);
        setB(ChannelOd) = C(fixedcnd::ShellOd);
    }
    setBAt(ShellG, 1) = gs;
    setBAt(ShellG, 2) = gs + 2.0f * caShell;
    setBAt(ChannelG, 1) = gc;
    setBAt(ChannelG, 2) = gc + 2.0f * caTube;
    setBAt(ShellThickness, 1) = ts;
    setBAt(ShellThickness, 2) = ts - caShell;
    setBAt(ChannelThickness, 1) = tc;
    setBAt(ChannelThickness, 2) = tc - caTube;

    setB(TubeSpan) = C(fixedcnd::TubeSpan);
    setB(ShellMaterial) = C(fixedcnd::ShellMaterial);
    setB(TubeMaterial) = C(fixedcnd::TubeMaterial);
    setB(TubeOd) = C(fixedcnd::TubeOd);
    setB(TubeWall) = C(fixedcnd::TubeWall);
    setB(TubeCount) = C(fixedcnd::TubeCount);
    setB(Pitch) = C(fixedcnd::Pitch);
    setB(TubeLength) = C(fixedcnd::TubeLength);
    setB(PerimeterDiameter) = C(fixedcnd::PerimeterDiameter);
    setB(ShellSideAllowance) = C(fixedcnd::ShellSideAllowance);
    setB(TubeSideAllowance) = C(fixedcnd::TubeSideAllowance);
    setB(TubesheetShellSideAllowance) = C(fixedcnd::TubesheetShellSideAllowance);
    setB(TubesheetTubeSideAllowance) = C(fixedcnd::TubesheetTubeSideAllowance);
    setB(Mode) = r.mode;
    setB(Eta) = r.eta;

    // Reference temperature and the operating conditions.
    float tref = 70.0f;
    if (CURCOD() > 1.0f) {
        tref = (units == 2 || units == 3) ? 20.0f : 70.0f;  // 20 C; a US job 70 F
    } else if (units == 2 || units == 3) {
        tref = B_TCONV(70.0f, 1.0f);
    }
    float shellMean = C(fixedcnd::ShellMeanTemperature);
    float tubeMean = C(fixedcnd::TubeMeanTemperature);
    float tubeLength = C(fixedcnd::TubeLength);
    B_TSFPRP(shellMean, tubeMean, tref, tubeLength);
    float tubesheetMean = C(fixedcnd::TubesheetMeanTemperature);
    if (tubesheetMean <= 0.0f) tubesheetMean = 0.5f * (shellMean + tubeMean);
    fixedMeanTemperatures(shellMean, tubeMean, tubesheetMean);
    setB(TubeDeltaT) = tubeMean - tref;
    setB(ShellDeltaT) = shellMean - tref;
    setB(ShellMeanTemperature) = shellMean;
    setB(TubesheetMeanTemperature) = tubesheetMean;

    // Tube buckling data.
    const float tubeOd = C(fixedcnd::TubeOd);
    const float tubeId = tubeOd - 2.0f * C(fixedcnd::TubeWall);
    const float gyration = std::sqrt(std::max(0.0f, tubeOd * tubeOd + tubeId * tubeId)) / 4.0f;
    float k = C(fixedcnd::EndFixity);
    if (k > 0.0f && k < 0.6f) k = 0.6f;
    if (k > 1.0f) k = 1.0f;
    fixedEndFixity(k);
    const float slenderness = gyration > 0.0f ? k * C(fixedcnd::TubeSpan) / gyration : 0.0f;
    setB(Gyration) = gyration;
    setB(Slenderness) = slenderness;
    const float designMax = std::max(C(fixedcnd::TubeDesignTemperature), C(fixedcnd::ShellDesignTemperature));
    const float tubeDesignT =
        C(fixedcnd::TubeMetalDesignTemperature) > 0.0f ? C(fixedcnd::TubeMetalDesignTemperature) : designMax;
    setB(TubePropertyTemperature) = tubeDesignT;

    const float savedComponent = CURCMP();
    CURCMP() = C(fixedcnd::TubeComponent);
    const float tubeMaterial = C(fixedcnd::TubeMaterial);
    float Et = 0.0f;
    if (tubeMaterial > 0.0f) {
        if (r.side == 0 && INPARR(in::GivenTubeModulus) > 0.0f) {
            Et = INPARR(in::GivenTubeModulus) / (units == 1 ? 1.0f : 1000.0f);
        } else {
            Et = property(propcode::Modulus, tubeMaterial, tubeMean);
        }
    }
    setB(TubeModulus) = Et;
    float St = C(fixedcnd::GivenTubeAllowable);
    if (St == 0.0f && tubeMaterial > 0.0f) {
        St = property(propcode::Allowable, tubeMaterial, tubeDesignT);
        // A given allowable is the user's own; only the material's holds the factor.
        if (St > 0.0f && weldedProduct(tubeMaterial)) St /= 0.85f;
    }
    if (!(St > 0.0f)) {
        CURCMP() = savedComponent;
        return false;
    }
    setB(TubeAllowable) = St;
    float Sy = INPARR(in::TubeExternalAllowable);
    if (!(Sy > 0.0f)) Sy = tubeMaterial > 0.0f ? property(propcode::Yield, tubeMaterial, tubeDesignT) : 0.0f;
    setB(TubeYield) = Sy;
    CURCMP() = savedComponent;

    // Tubesheet design temperature and yield.
    float tsDesignT = 0.0f;
    if (r.side == 2 && C(fixedcnd::ShellSidePlateTemperature) > 0.0f)
        tsDesignT = C(fixedcnd::ShellSidePlateTemperature);
    if (r.side == 1 && C(fixedcnd::TubeSidePlateTemperature) > 0.0f) tsDesignT = C(fixedcnd::TubeSidePlateTemperature);
    if (tsDesignT <= 0.0f)
        tsDesignT =
            C(fixedcnd::TubesheetDesignTemperature) > 0.0f ? C(fixedcnd::TubesheetDesignTemperature) : designMax;
    setB(TubesheetDesignTemperature) = tsDesignT;
    setB(TubesheetYield) = INPARR(in::GivenTubesheetYield) > 0.0f
                               ? INPARR(in::GivenTubesheetYield)
                               : property(propcode::Yield, C(fixedcnd::FrontTubesheetMaterial), tsDesignT);

    // The tube compressive stress before the factor of safety, TEMA's column
    // rule: Cc = sqrt(2 pi^2 Et / Sy) (Et in millions: 19739300 = 2 pi^2 10^6),
    // Sy (1 - (kl/r) / (2 Cc)) below Cc, pi^2 Et / (kl/r)^2 above [psi | N/mm2].
    const double Cc = Sy > 0.0f && Et > 0.0f ? std::sqrt(static_cast<double>(Et) * 19739300.0 / Sy) : 0.0;
    setB(fixedword::Cc) = static_cast<float>(Cc);
    double Sc0 = 0.0;
    if (slenderness < Cc) {
        Sc0 = Sy * (1.0 - slenderness / (2.0 * Cc));
    } else if (slenderness > 0.0f) {
        Sc0 = Et * 9869650.0 / (static_cast<double>(slenderness) * slenderness);
    }
    r.baseCompressive = finite(Sc0) ? static_cast<float>(Sc0) : 0.0f;

    // Expansion coefficients and the differential expansion.
    CURCMP() = C(fixedcnd::ShellComponent);
    const float alphaS = C(fixedcnd::GivenShellExpansion) != 0.0f
                             ? C(fixedcnd::GivenShellExpansion)
                             : property(propcode::Expansion, C(fixedcnd::ShellMaterial), shellMean);
    CURCMP() = C(fixedcnd::TubeComponent);
    // The single-side variant takes the material's value.
    const auto materialExpansion = [&] {
        return property(propcode::Expansion, C(fixedcnd::TubeMaterial), tubeMean);
    };
    setB(TubeExpansion) = r.side == 0 ? tubeExpansionCoefficient(materialExpansion) : materialExpansion();
    CURCMP() = savedComponent;
    setB(ShellExpansion) = alphaS;
    if (C(fixedcnd::GivenDifferentialExpansion) > 0.0f) {
        setB(DifferentialExpansion) = C(fixedcnd::GivenDifferentialExpansion);
    } else {
        const float free =
            C(fixedcnd::TubeLength) - MASTARR(comp::FrontTubesheet, ZTKS) - MASTARR(comp::RearTubesheet, ZTKS);
        setB(DifferentialExpansion) =
            free * (setB(ShellDeltaT) * alphaS - setB(TubeDeltaT) * setB(TubeExpansion)) / -1.0e6f;
    }

    // Moduli and allowables.
    float Es = property(propcode::Modulus, C(fixedcnd::ShellMaterial), shellMean);
    r.plainShellModulus = Es;
    r.kettle = code(C(fixedcnd::KettleShell)) == 60;
    FixedSummaryValues(r.kettle, C(fixedcnd::TubeLength) - 2.0f * RUNSET(run::OneInchOr25mm), Es);
    if (r.kettle) {
        float effective = 0.0f;
        B_EXJSTF(C(fixedcnd::TubeLength) - 2.0f * RUNSET(run::OneInchOr25mm), Es, effective, 1);
        // A kettle whose parts give no effective modulus is worked as a plain shell.
        if (effective > 0.0f) Es = effective / 1.0e6f;
    }
    setB(ShellModulus) = Es;
    r.modulus[0] = property(propcode::Modulus, C(fixedcnd::FrontTubesheetMaterial), tubesheetMean);
    r.modulus[1] = C(fixedcnd::RearTubesheetMaterial) != C(fixedcnd::FrontTubesheetMaterial)
                       ? property(propcode::Modulus, C(fixedcnd::RearTubesheetMaterial), tubesheetMean)
                       : r.modulus[0];
    // Under AD-Merkblatt the material's allowable already is K/S.
    auto materialAllowable = [&](float material) { return property(propcode::Allowable, material, tsDesignT); };
    r.allowable[0] = C(fixedcnd::GivenTubesheetAllowable) > 0.0f
                         ? C(fixedcnd::GivenTubesheetAllowable)
                         : materialAllowable(C(fixedcnd::FrontTubesheetMaterial));
    if (r.side == 0 && !(r.allowable[0] > 0.0f)) return false;
    r.allowable[1] = C(fixedcnd::GivenTubesheetAllowable) == 0.0f
                         ? materialAllowable(C(fixedcnd::RearTubesheetMaterial))
                         : r.allowable[0];
    if (r.side == 0 && !(r.allowable[1] > 0.0f)) return false;

    float Ss = property(propcode::Allowable, C(fixedcnd::ShellMaterial), C(fixedcnd::ShellDesignTemperature));
    if (Ss > 0.0f && weldedProduct(C(fixedcnd::ShellMaterial))) Ss /= 0.85f;
    if (r.side == 0 && INPARR(in::GivenShellAllowable) > 0.0f) Ss = INPARR(in::GivenShellAllowable);
    setB(ShellAllowable) = Ss;

    // Shell compressive allowables from the external-pressure chart.
    const float R = setB(ShellOd) / 2.0f;
    const float chartT =
        units >= 2 ? C(fixedcnd::ShellDesignTemperature) * 1.8f + 32.0f : C(fixedcnd::ShellDesignTemperature);
    auto compressive = [&](float t) {
        float B = 0.0f;
        if (R > 0.0f && t > 0.0f) {
            float yield = 0.0f;
            float modulus = 0.0f;
            Array1<float, 3> chart{};
            std::int64_t status = 0;
            fixedTemaCalls.exchfb(wholePart(C(fixedcnd::ShellMaterial)), chartT, yield, 0.125f / (R / t), B, modulus,
                                  chart, 0.0f, status);
            if (units == 2 || units == 3) B *= r.stressFactor;
        }
        if (!(B > 0.0f)) B = Ss;
        return std::min(B, Ss);
    };
    const float uncorroded = compressive(C(fixedcnd::ShellEffectiveThickness));
    const float corroded = compressive(C(fixedcnd::ShellCorrodedThickness));
    fixedShellCompressiveAllowables(uncorroded, corroded);

    const bool same = C(fixedcnd::FrontTubesheetType) == C(fixedcnd::RearTubesheetType) &&
                      C(fixedcnd::FrontTubesheetMaterial) == C(fixedcnd::RearTubesheetMaterial) &&
                      C(fixedcnd::FrontTubesheetOd) == C(fixedcnd::RearTubesheetOd) &&
                      C(fixedcnd::FrontGivenThickness) == C(fixedcnd::RearGivenThickness) &&
                      C(fixedcnd::FrontMomentB) == C(fixedcnd::RearMomentB);
    r.endsDiffer = !same;
    setB(EndsIdentical) = same ? 1.0f : 2.0f;
    return true;
}

End endData(const Run& r, std::int64_t e, const float previous[2]) {
    End d;
    const bool front = e == 1;
    d.od = C(front ? 56 : 86);
    d.given = C(front ? 35 : 85);
    d.job = std::max(0.0f, d.given);
    d.shellMoment = C(front ? 38 : 89);
    d.tubeMoment = C(front ? 39 : 88);
    d.tubesheetMaterial = C(front ? 28 : 84);
    d.channelMaterial = C(front ? 105 : 106);
    d.typeWord = C(front ? 54 : 87);
    d.headCode = C(front ? 14 : 90);
    d.modulus = r.modulus[e - 1];
    d.allowable = r.allowable[e - 1];
    if (r.side == 2) {
        d.od = setB(ShellOd);
        d.shellMoment = d.tubeMoment = 0.0f;
        d.channelMaterial = 0.0f;
    }
    if (previous[e - 1] > 0.0f) d.given = previous[e - 1];
    return d;
}

// tmin [in | mm]: the larger of TEMA's minimum thickness (RCB-7.131, less 3/16
// in where its note allows) and the flanged extension's requirement.
float minimumThickness(const Run& r, const End& d) {
    std::int64_t cls = code(TEMCLS());
    float allowance = C(fixedcnd::TubesheetShellSideAllowance) + C(fixedcnd::TubesheetTubeSideAllowance);
    float tubeOd = C(fixedcnd::TubeOd);
    float minimum = 0.0f;
    B_TEMTST(cls, allowance, tubeOd, minimum);
    const std::int64_t family = code(d.headCode) / 10;
    if ((code(C(fixedcnd::FrontSubType)) == 1 || code(TEMCLS()) == 3) &&
        (C(fixedcnd::TubePasses) > 1.0f || family != 3)) {
        minimum -= 0.1875f * r.lengthFactor;
    }
    const std::int64_t joint = code(C(fixedcnd::TubeJointCode));
    if (joint == 4 || joint == 5) minimum = 0.0f;
    setB(TemaMinimum) = minimum;

    float extension = 0.0f;
    setB(ExtensionMoment) = 0.0f;
    setB(ExtensionAllowable) = 0.0f;
    setB(ExtensionThickness) = 0.0f;
    if (d.shellMoment > 0.0f || d.tubeMoment > 0.0f) {
        const bool byType = d.typeWord > 0.0f && INPARR(in::TubesheetFlangeOption) == 0.0f;
        const bool check = r.side == 0 ? byType || INPARR(in::TubesheetConstruction) != 1.0f : byType;
        if (check) {
            float od = d.od;
            float tube = d.tubeMoment;
            float shell = d.shellMoment;
            float diameter = C(fixedcnd::ShellIdCorroded) > 0.0f ? C(fixedcnd::ShellIdCorroded) : setBAt(ShellG, 2);
            const std::int64_t pair = code(TSPAIR());
            float allowable = (pair == 2 || pair == 3) && TSASRES.temaPlates(4) > 0.0f ? TSASRES.temaPlates(4)
                                                                                        : d.allowable;
            float moment = 0.0f;
            float used = 0.0f;
            B_TSFXTT(od, tube, shell, diameter, allowable, moment, used, extension);
            setB(ExtensionDiameter) = diameter;
            setB(ExtensionMoment) = moment;
            setB(ExtensionAllowable) = used;
            setB(ExtensionThickness) = extension;
        }
    }
    setB(ExtensionRequired) = extension;
    float groove =
        code(RUNSET(run::RearTubesheetKind)) == 2 ? RUNSET(run::WeldLeg) * RUNSET(run::StandardLengthFactor) : 0.0f;
    if (code(C(fixedcnd::FrontSubType)) == 1 && code(d.typeWord) == 1 && C(fixedcnd::ShellIdCorroded) > 0.0f)
        groove += 0.25f * r.lengthFactor;
    setB(GrooveAllowance) = groove;
    return std::max(extension, minimum);
}

// The thickness iteration of one pass; false when the pass gave no result. A
// plate in hand is worked at its own thickness: Fq and the equivalent
// pressures depend on it, so a plate thicker than the rules need asks more of
// itself than their own plate would. The pass is repeated there until its
// requirement settles, as the joint it designs takes the pressures of the
// pass before.
bool iteratePass(Run& r, FixedPassInput& in, bool given, bool held) {
    if (held) {
        bool any = false;
        float last = 0.0f;
        for (int repeat = 0; repeat < kFixedPassRepeatLimit; ++repeat) {
            const FixedPassResult res = fixedTubesheetPass(in, r.passState);
            if (!res.complete) break;
            if (any && res.required == last) break;
            any = true;
            last = res.required;
        }
        return any;
    }
    float& thickness = setBAt(PassThickness, in.pass);
    bool any = false;
    const float last = fixedThicknessIteration(thickness, given, [&] {
        const FixedPassResult res = fixedTubesheetPass(in, r.passState);
        if (res.complete) any = true;
        return res.complete ? res.required : 0.0f;
    });
    (void)last;
    return any;
}

// The end's tube joint: expansion depth and joint loads.
void tubeJoint(Run& r, std::int64_t e, const End& d) {
    const float thickness = setBAt(EndThickness, e);
    const float saved = CURCMP();
    CURCMP() = static_cast<float>(10 + e);
    float rho = 0.0f;
    float expanded = 0.0f;
    B_TSCON3(rho, 0.0f, thickness, expanded);
    CURCMP() = saved;
    TtJoinArgs joint;
    joint.jointCode = C(fixedcnd::TubeJointCode);
    joint.tubeOd = C(fixedcnd::TubeOd);
    joint.tubeWall = C(fixedcnd::TubeWall);
    joint.strengthFactor = setB(YieldRatio);
    joint.tubeYield = setB(TubeYield);
    joint.tubesheetYield = setB(TubesheetYield);
    joint.lengthFactor = setBRun(465);
    joint.tubeStress = setB(TubeAllowable);
    joint.requiredLoad = setB(LargestJointLoad);
    joint.temperature = C(fixedcnd::TubesheetMeanTemperature);
    joint.expandedLength = expanded;
    joint.friction = gFriction;
    joint.tubesheetMaterial = d.tubesheetMaterial;
    fixedTemaCalls.ttjoin(joint);
    setBRun(465) = joint.lengthFactor;
    setBRun(462) = joint.area;
    gFriction = joint.friction;
    for (std::int64_t k = 1; k <= 10; ++k) {
        setBRun(465 + k) = joint.factorsA[static_cast<std::size_t>(k - 1)];
        setBRun(475 + k) = joint.loadsA[static_cast<std::size_t>(k - 1)];
        setBRun(487 + k) = joint.loadsB[static_cast<std::size_t>(k - 1)];
    }
    Array1<float, 10> b{};
    for (std::int64_t k = 1; k <= 10; ++k) b(k) = joint.factorsB[static_cast<std::size_t>(k - 1)];
    fixedJointFactors(b);
    if (joint.exceedsA == 1.0f) r.exceedsA = 1.0f;
    if (joint.exceedsB == 1.0f) r.exceedsB = 1.0f;
}

// One sweep of both ends.
void sweep(Run& r, std::int64_t index, const float previous[2]) {
    // The joint stands only when it passes the last check of each of its
    // passes at both ends, not the last one made.
    bool jointFailed = false;
    for (std::int64_t e = 1; e <= 2; ++e) {
        const End d = endData(r, e, previous);
        setB(TubesheetOd) = d.od;
        setBAt(TubesheetOdPair, e) = d.od;
        // The page checks the plate the job gives, not the iteration's start.
        setB(GivenThickness) = d.job;
        setB(HeadCode) = d.headCode;
        setB(ShellMoment) = d.shellMoment;
        setB(TubeMoment) = d.tubeMoment;
        setB(ChannelMaterial) = d.channelMaterial;
        setB(TubesheetMaterial) = d.tubesheetMaterial;
        setB(TubesheetModulus) = d.modulus;
        setB(TubesheetAllowable) = d.allowable;

        const float tmin = minimumThickness(r, d);
        // The passes take the plate less the allowances they add back.
        const bool held = d.job > 0.0f;
        float start = held ? std::max(0.0f, d.job - C(fixedcnd::TubesheetShellSideAllowance) -
                                                C(fixedcnd::TubesheetTubeSideAllowance))
                           : d.given;
        if (!(start > 0.0f)) {
            const float pressureFloor = RUNSET(run::PressureInPsi);
            const float ps = setB(ShellDesignPressure) > 0.0f ? setB(ShellDesignPressure) : pressureFloor;
            const float pt = setB(TubeDesignPressure) > 0.0f ? setB(TubeDesignPressure) : pressureFloor;
            float t = tmin;
            if (d.allowable > 0.0f) {
                t = std::max({t, setBAt(ShellG, 2) / 2.0f * std::sqrt(std::max(0.0f, ps) / d.allowable),
                              setBAt(ShellG, 1) / 2.0f * std::sqrt(std::max(0.0f, pt) / d.allowable)});
            }
            start = B_RNDUP(t, 1.0f, RUNSET(run::ThicknessIncrement));
        }
        for (std::int64_t p = 1; p <= 4; ++p) setBAt(PassThickness, p) = start;

        FixedPassInput in;
        in.end = e;
        in.minimumThickness = tmin;
        in.baseCompressive = r.baseCompressive;
        in.mode = r.mode;
        in.perimeterDiameter = C(fixedcnd::PerimeterDiameter);
        in.endsDiffer = r.endsDiffer;
        in.previousThickness[0] = previous[0];
        in.previousThickness[1] = previous[1];
        in.tubesheetModulus[0] = r.modulus[0];
        in.tubesheetModulus[1] = r.modulus[1];
        in.masterRow = r.side == 2 ? 12 + e : 10 + e;
        if (r.kettle) {
            // The kettle's reduction applies to the material's modulus once;
            // the stored word already holds it for the set-up length.
            const float plain = r.plainShellModulus;
            in.shellModulusFor = [plain](float length) {
                float effective = 0.0f;
                B_EXJSTF(length, plain, effective, 1);
                return effective > 0.0f ? effective / 1.0e6f : plain;
            };
        }
        if (index == 2 && r.joint) {
            FixedJointLoop* loop = r.joint;
            const FixedPassInput* pass = &in;
            in.jointDesign = [loop, pass](float length) { fixedJointPass(*loop, pass->pass, length); };
        }
        const bool given = d.given > 0.0f;
        // A sweep without the joint leaves no joint case, worked or not.
        if (index == 1) setBAt(JointNotRated, 1) = setBAt(JointNotRated, 2) = 0.0f;
        // The end's record holds all four cases. Set B still holds the cases
        // without the joint of the end swept last (the rear's, with its own
        // flange moments), so the joint sweep forms this end's again first.
        if (index == 2) {
            for (std::int64_t u = 1; u <= 2; ++u) {
                in.pass = 1 + 2 * (u - 1);
                iteratePass(r, in, given, held);
            }
        }
        for (std::int64_t u = 1; u <= 2; ++u) {
            in.pass = index + 2 * (u - 1);
            iteratePass(r, in, given, held);
            if (index == 2 && r.joint) jointFailed = jointFailed || r.joint->failed;
        }

        // A joint case not worked (its joint has no spring rate) sets no
        // thickness: the state's case without the joint, worked in this
        // sweep too, sets it.
        const auto setting = [&](std::int64_t u) {
            const std::int64_t p = index + 2 * (u - 1);
            return index == 2 && setBAt(JointNotRated, u) > 0.0f ? p - 1 : p;
        };
        const std::int64_t pu = setting(1);
        const std::int64_t pc = setting(2);
        setBAt(EndThickness, e) =
            std::max({setBAt(PassThickness, pu), setBAt(PassThickness, pc), r.keptThickness[e - 1]});
        setBAt(EndRequired, e) = std::max({setBAt(Required, pu), setBAt(Required, pc), r.keptRequired[e - 1]});
        if (r.method != 1) tubeJoint(r, e, d);
        // The joint's cases set the joint load; where one was not worked its
        // load was never formed, so the joint check cannot be made: it fails.
        if (r.method != 1 && index == 2 && (setBAt(JointNotRated, 1) > 0.0f || setBAt(JointNotRated, 2) > 0.0f)) {
            r.jointLoadUnknown = true;
            r.exceedsA = r.exceedsB = 1.0f;
        }
        fixedStoreEnd(e, endComponent(r, e), d.allowable, {r.side == 2 ? 12 : 10, r.side != 0});
    }
    if (index == 2 && r.joint) r.joint->failed = jointFailed;
}

bool changed(float now, float before) {
    if (before == 0.0f) return now != 0.0f;
    return std::fabs(now / before * 100.0f - 100.0f) > 1.5f;
}

// The two ends' thicknesses and required thicknesses after a sweep.
struct PairState {
    float thickness[2] = {0.0f, 0.0f};
    float required[2] = {0.0f, 0.0f};
    bool known = false;
};

PairState pairState() {
    PairState s;
    for (std::int64_t e = 1; e <= 2; ++e) {
        s.thickness[e - 1] = setBAt(EndThickness, e);
        s.required[e - 1] = setBAt(EndRequired, e);
    }
    s.known = true;
    return s;
}

bool pairChanged(const PairState& now, const float before[2]) {
    return changed(now.thickness[0], before[0]) || changed(now.thickness[1], before[1]);
}

// From R2: the sweep of this index with the pair iteration. `keep`: a repeated
// sweep that starts from the end thicknesses the last one compared with.
//
// The length between the tubesheets is split by the cube of the ends'
// thickness ratio, so one thickness increment moves it by several per cent,
// against the end that is thicker. Near a rounding edge the ends then trade
// places from sweep to sweep and never settle. When a sweep gives again what
// the sweep before last gave, each end keeps the thicker of the two states,
// and the iteration goes on from there until nothing changes.
void sweepWithPairs(Run& r, std::int64_t index, bool keep = false) {
    float* previous = r.previous;
    if (!keep) {
        previous[0] = previous[1] = 0.0f;
        r.keptThickness[0] = r.keptThickness[1] = 0.0f;
        r.keptRequired[0] = r.keptRequired[1] = 0.0f;
        r.alternated = false;
    }
    sweep(r, index, previous);
    if (!r.endsDiffer) return;
    PairState fed;    // the sweep whose thicknesses are in `previous`
    PairState older;  // the sweep before that
    if (!keep) {
        fed = pairState();
        previous[0] = fed.thickness[0];
        previous[1] = fed.thickness[1];
        sweep(r, index, previous);
    }
    for (int repeat = 0;; ++repeat) {
        const PairState now = pairState();
        if (!pairChanged(now, previous)) break;
        if (repeat >= kFixedPairRepeatLimit) {
            hostProgress(1, std::string(progressText(r.side)) + " - pair iteration stopped at 100 sweeps");
            break;
        }
        if (!r.alternated && older.known && !pairChanged(now, older.thickness)) {
            r.alternated = true;
            for (int k = 0; k < 2; ++k) {
                r.keptThickness[k] = std::max(now.thickness[k], fed.thickness[k]);
                r.keptRequired[k] = std::max(now.required[k], fed.required[k]);
            }
        } else if (r.alternated) {
            // The kept values only rise, so the ends settle.
            for (int k = 0; k < 2; ++k) {
                r.keptThickness[k] = std::max(r.keptThickness[k], now.thickness[k]);
                r.keptRequired[k] = std::max(r.keptRequired[k], now.required[k]);
            }
        }
        older = fed;
        fed = now;
        if (r.alternated) {
            for (int k = 0; k < 2; ++k) {
                fed.thickness[k] = r.keptThickness[k];
                fed.required[k] = r.keptRequired[k];
            }
        }
        previous[0] = fed.thickness[0];
        previous[1] = fed.thickness[1];
        sweep(r, index, previous);
    }
}

// The materials an end has used, so that a search that comes back to one ends
// there; each end keeps its own, as both may move to the same material.
struct OfferedMaterials {
    Array1<float, 16> list{};
    std::int64_t count = 0;
};

// The material that suits the end's thickness; true when it replaced the one in
// use (the calculation then restarts).
bool substituteMaterial(const Run& r, std::int64_t e, OfferedMaterials& offered, std::int64_t& restarts) {
    const std::int64_t word = e == 1 ? 28 : 84;
    if (!(r.allowable[e - 1] <= 0.0f || code(CURCOD()) == 3)) return false;
    const float material = C(word);
    const float found = property(e == 1 ? propcode::SizeMaterial : propcode::AboveLimit, material,
                                 setB(TubesheetDesignTemperature),
                                 setBAt(EndThickness, e));
    const float suited = static_cast<float>(wholePart(found));
    if (!(suited > 0.0f) || suited == material) return false;
    for (std::int64_t k = 1; k <= offered.count; ++k) {
        if (offered.list(k) == suited) return false;
    }
    if (restarts >= kFixedMaterialRestarts) {
        hostProgress(1, std::string(progressText(r.side)) + " - material restarts stopped at 8");
        return false;
    }
    ++restarts;
    offered.list(++offered.count) = suited;
    CMPCND(word) = suited;
    setBAt(SpringRate, 2) = 0.0f;
    if (r.joint) r.joint->design.springRate4 = 0.0f;
    return true;
}

void finalChecks(const Run& r) {
    const float saved = CURCMP();
    if (!r.temaNotApplied && r.jointSweepRan) {
        // Set B holds the end swept last, the rear; the front's cases stand
        // in its stored record.
        const FixedEndRecord rear = COMPRSLT.B;
        FixedEndRecord front{};
        const FixedEndRecord kept = COMPRSLT.A;
        std::int64_t status = 0;
        DSKIO(1, 1, 5, endComponent(r, 1), status);
        front = COMPRSLT.A;
        COMPRSLT.A = kept;
        fixedJointCaseWarnings(status == 0 ? &front : nullptr, rear);
    }
    std::int64_t status = 0;
    DSKIO(2, 1, 5, r.side == 2 ? 14 : 12, status);

    CURCMP() = 38.0f;
    if (r.exceedsA == 1.0f) B_MSGPST(136, WarningKind);
    if (r.exceedsB == 1.0f) B_MSGPST(340, WarningKind);
    const std::int64_t joint = code(C(fixedcnd::TubeJointCode));
    const float weldStrength = MASTARR(comp::Tubes, col::WeldStrength);
    if (weldStrength > 0.0f && (weldStrength < setB(LargestJointLoad) || r.jointLoadUnknown) &&
        (joint == 4 || joint == 5) && r.method != 1) {
        B_MSGPST(126, WarningKind);
    }
    if (C(fixedcnd::JointCount) <= 0.0f && r.joints > 1) {
        CURCMP() = 1.0f;
        B_MSGPST(285, WarningKind);
    }
    CURCMP() = saved;
    fixedResultKeys();
}

void fixedTubesheets(std::int64_t side) {
    Run r;
    r.side = side;
    hostProgress(1, progressText(side));
    r.method = code(TSMETH());
    r.temaNotApplied = r.method == 1 || code(TEMCLS()) == 4;
    fixedCodeSeriesFlag(C(fixedcnd::FrontTubesheetMaterial));
    r.lengthFactor = RunLengthFactor();

    const float pitch = C(fixedcnd::Pitch);
    const float tubeOd = C(fixedcnd::TubeOd);
    const float c = code(C(fixedcnd::TubePattern)) == 3 || code(C(fixedcnd::TubePattern)) == 4 ? 0.785f : 0.907f;
    r.eta = pitch > 0.0f && tubeOd > 0.0f ? 1.0f - c / ((pitch / tubeOd) * (pitch / tubeOd)) : 0.0f;

    const float tubePressure = side == 2 ? 0.0f : C(fixedcnd::TubeDesignPressure);
    const float shellPressure = side == 1 ? 0.0f : C(fixedcnd::ShellDesignPressure);
    fixedDesignWords(C(fixedcnd::TubeDesignTemperature), C(fixedcnd::ShellDesignTemperature), tubePressure,
                     shellPressure);
    fixedClearMode(side == 0 ? 1.0f : 2.0f);
    r.mode = C(fixedcnd::Mode);
    fixedSpringRateDefault();
    const std::int64_t units = code(UNITSY());
    r.stressFactor = units == 2 ? 0.006894757f : units == 3 ? 0.00070307f : 1.0f;

    FixedJointLoop loop;
    fixedJointStart(loop, side);
    r.joint = &loop;

    OfferedMaterials offered[2];
    offered[0].list(++offered[0].count) = C(fixedcnd::FrontTubesheetMaterial);
    offered[1].list(++offered[1].count) = C(fixedcnd::RearTubesheetMaterial);
    std::int64_t restarts = 0;
    for (;;) {  // R1
        r.passState = {};
        r.jointSweepRan = false;
        r.exceedsA = r.exceedsB = 0.0f;
        r.jointLoadUnknown = false;
        if (!materialData(r)) return;
        std::int64_t index = 1;  // the joint sweep, once chosen, stays for every R2
        for (;;) {               // R2
            loop.styleRetries = 0;
            sweepWithPairs(r, index);
            bool restart = false;
            for (;;) {
                if (index == 1 && fixedTemaCalls.expansionJoint(side).jointSweep) {
                    index = 2;
                    r.jointSweepRan = true;
                    restart = true;
                    break;
                }
                if (index == 2 && fixedJointEnlarge(loop)) {
                    restart = true;
                    break;
                }
                if (!fixedJointStyleRetry(loop)) break;
                sweepWithPairs(r, index, true);
            }
            if (!restart) break;
        }
        if (substituteMaterial(r, 1, offered[0], restarts)) continue;
        if (substituteMaterial(r, 2, offered[1], restarts)) continue;
        break;
    }
    r.joints = loop.joints;
    if (r.alternated) {
        hostProgress(1, std::string(progressText(side)) + " - pair iteration alternates, the thicker ends kept");
    }
    fixedJointMessages(loop);
    if (side != 0) fixedSingleSidePlates();
    finalChecks(r);
}

}  // namespace

void fixedJointCaseWarnings(const FixedEndRecord* front, const FixedEndRecord& rear) {
    using namespace fixedword;
    const FixedEndRecord* ends[2] = {front, &rear};
    for (std::int64_t p : {2, 4}) {
        bool shellBuckles = false, tubeBuckles = false, shellOver = false, tubeOver = false;
        for (std::int64_t e = 1; e <= 2; ++e) {
            if (!ends[e - 1]) continue;
            const FixedEndRecord& rec = *ends[e - 1];
            // A joint case not worked checks nothing: its checks fail.
            if (keptSetBAt(rec, JointNotRated, p / 2) > 0.0f) {
                shellBuckles = shellOver = true;
                continue;
            }
            const float shellAllowable = p == 2 ? keptSetBAt(rec, ShellCompressiveAllowable)
                                                : keptSetBAt(rec, ShellCompressiveAllowableCorroded);
            if (std::fabs(keptSetBAt(rec, ShellCompressiveStress, p)) > shellAllowable) shellBuckles = true;
            if (std::fabs(keptSetBAt(rec, TubeCompressiveStress, p)) > TSASRES.fixedTubeCompressiveAllowable(p, e))
                tubeBuckles = true;
            if (keptSetBAt(rec, ShellTensileStress, p) > keptSetBAt(rec, ShellAllowable)) shellOver = true;
            if (keptSetBAt(rec, TubeTensileStress, p) > keptSetBAt(rec, TubeAllowable)) tubeOver = true;
        }
        if (shellBuckles || tubeBuckles) {
            CURCMP() = shellBuckles ? 1.0f : 38.0f;
            B_MSGPST(135, WarningKind);
        }
        if (shellOver || tubeOver) {
            CURCMP() = shellOver ? 1.0f : 38.0f;
            B_MSGPST(134, WarningKind);
        }
    }
}

float fixedThicknessIteration(float& thickness, bool given, const std::function<float()>& required) {
    float last = 0.0f;
    for (int repeat = 0;; ++repeat) {
        const float t = required();
        if (!(t > 0.0f)) break;
        last = t;
        if (!(std::fabs(thickness / t * 100.0f - 100.0f) > 1.5f)) break;
        if (repeat >= kFixedPassRepeatLimit) break;
        thickness = t;
        if (repeat + 1 > kFixedPassWarnAfter) B_MSGPST(247, LimitKind);
    }
    if (last > 0.0f && !given) thickness = last;
    return last;
}

void B_EXJSTF(float length, float shellModulus, float& result, std::int64_t) {
    result = 0.0f;
    const double L1 = MASTARR(comp::ShellCylinder, ZDIMA);
    const double t1 = MASTARR(comp::ShellCylinder, ZTKS);
    const double D1 = MASTARR(comp::ShellCylinder, ZOD) - t1;
    const double Lc = MASTARR(comp::KettleReducer, ZDIMA);
    const double tc = MASTARR(comp::KettleReducer, ZTKS);
    const double Lk = MASTARR(comp::KettleShell, col::ExternalPressureLength);
    const double tk = MASTARR(comp::KettleShell, ZTKS);
    const double Dk = MASTARR(comp::KettleShell, ZOD) - tk;
    if (!((Dk + D1) * tc != 0.0 && tk * Dk != 0.0)) return;
    const double den = 2.0 * L1 + 4.0 * Lc * t1 * D1 / ((Dk + D1) * tc) + Lk * t1 * D1 / (tk * Dk);
    if (den == 0.0) return;
    const double e = static_cast<double>(length) * shellModulus * 1.0e6 / den;
    if (std::isfinite(e)) result = static_cast<float>(e);
}

void FixedSummaryValues(bool kettle, float length, float shellModulus) {
    // The double-tubesheet temperature of the allowables: the given one, else
    // the larger plate temperature given, else the larger design temperature.
    float Td = std::max(INPARR(in::ShellSidePlateTemperature), INPARR(in::TubeSidePlateTemperature));
    if (Td == 0.0f) Td = std::max(INPARR(in::ShellDesignTemperature), INPARR(in::TubeDesignTemperature));
    if (INPARR(in::DoubleTubesheetAllowableTemperature) != 0.0f) Td = INPARR(in::DoubleTubesheetAllowableTemperature);
    TSASRES.doubleTsTemperature(1) =
        INPARR(in::ShellSidePlateTemperature) != 0.0f ? INPARR(in::ShellSidePlateTemperature) : Td;
    TSASRES.doubleTsTemperature(2) =
        INPARR(in::TubeSidePlateTemperature) != 0.0f ? INPARR(in::TubeSidePlateTemperature) : Td;
    auto allowable = [Td](std::int64_t component) {
        const float material = MASTARR(component, ZMAT);
        return material > 0.0f ? property(propcode::Allowable, material, Td) : 0.0f;
    };
    TSASRES.doubleTsAllowable(1) = allowable(13);
    TSASRES.doubleTsAllowable(2) = allowable(11);

    for (std::int64_t k = 1; k <= 2; ++k)
        for (std::int64_t q = 1; q <= 11; ++q) TSASRES.equivalentShell(q, k) = 0.0f;
    if (!kettle || !(shellModulus > 0.0f)) return;
    float equivalent = 0.0f;
    B_EXJSTF(length, shellModulus, equivalent, 1);
    if (!(equivalent > 0.0f)) return;
    const float t1 = MASTARR(comp::ShellCylinder, ZTKS), tk = MASTARR(comp::KettleShell, ZTKS);
    const float values[11] = {equivalent,
                              shellModulus * 1.0e6f,
                              length,
                              MASTARR(comp::ShellCylinder, ZDIMA),
                              t1,
                              MASTARR(comp::ShellCylinder, ZOD) - t1,
                              MASTARR(comp::KettleShell, col::ExternalPressureLength),
                              tk,
                              MASTARR(comp::KettleShell, ZOD) - tk,
                              MASTARR(comp::KettleReducer, ZDIMA),
                              MASTARR(comp::KettleReducer, ZTKS)};
    // Both ends take the one modulus the calculation works with.
    for (std::int64_t k = 1; k <= 2; ++k)
        for (std::int64_t q = 1; q <= 11; ++q) TSASRES.equivalentShell(q, k) = values[q - 1];
}

// The joint the sweep kept has its outer cylinder rated once it is over.
void B_TSFIX() {
    fixedTubesheets(0);
    RateKeptJointOuterCylinder();
}

void B_TSFIXE(std::int64_t side) {
    if (side != 1 && side != 2) return;
    fixedTubesheets(side);
    RateKeptJointOuterCylinder();
}

void ResetFixedTemaRun() {
    gFriction = 0.0f;
    ResetJointAnalysisRun();
    ResetJointOuterCylinderRun();
    ResetJointMaterialsRun();
}

}  // namespace pyrle
