// The shell expansion joint of a fixed-tubesheet unit within the TEMA rules:
// whether the unit needs one, its design in every joint pass, the sizing loop
// of a thick-walled joint that fails its checks, and the closing messages.
#include "calc/tubesheets/fixed_joint_loop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/shared/bellows.h"
#include "calc/tubesheets/fixed_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

using namespace fixedword;

float C(std::int64_t word) { return CMPCND(word); }
std::int64_t code(float v) { return wholePart(std::round(v)); }

inline constexpr SetBWord AnnulusHeight{5, 87};

// The shell outside diameter as the calculation's record 5 word 2 holds it.
float shellOd() {
    return C(fixedcnd::GivenShellId) > 0.0f ? C(fixedcnd::GivenShellId) + 2.0f * C(fixedcnd::ShellThickness)
                                            : C(fixedcnd::ShellOd);
}

bool bellowsStyle(std::int64_t style) { return style == 3 || style == 4 || style == 6 || style == 7; }

// A stress beyond its allowable; a stress that is not a number fails too.
bool beyond(float stress, float allowable) { return !(stress <= allowable); }

bool flagSet(const JointCheckFlags& flags, std::size_t k) { return flags[k] == 1; }

// Flag 2 (stress check) or flag 3 (fatigue life) of either pass.
bool designFails(const JointDesignArgs& a) {
    return flagSet(a.flags2, 1) || flagSet(a.flags2, 2) || flagSet(a.flags4, 1) || flagSet(a.flags4, 2);
}

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

// The thick-walled start geometry: N, thickness, outside and outer-cylinder
// thickness.
void thickWalledStart(FixedJointLoop& loop) {
    loop.joints = C(fixedcnd::JointCount) > 0.0f ? std::max<std::int64_t>(1, code(C(fixedcnd::JointCount))) : 1;
    loop.thickness = C(fixedcnd::JointThickness) > 0.0f
                         ? C(fixedcnd::JointThickness)
                         : B_RNDUP(C(fixedcnd::ShellThickness), -1.0f, RUNSET(run::ThicknessIncrement));
    loop.od = C(fixedcnd::JointOd) > 0.0f ? C(fixedcnd::JointOd) : loop.limits.startOd;
    const float outer = C(fixedcnd::JointOuterThickness);
    loop.outerThickness = outer > 0.0f ? outer : (outer > -1.0f ? C(fixedcnd::ShellThickness) : 0.0f);
}

// The spring rates of a joint pass; a given rate holds over the design's, and
// the corroded one takes the uncorroded given one when it has none of its own.
void springRates(float designNew, float designCorroded) {
    if (C(fixedcnd::SpringRate) > 0.0f && !(C(fixedcnd::SpringRateCorroded) > 0.0f))
        CMPCND(fixedcnd::SpringRateCorroded) = C(fixedcnd::SpringRate);
    setBAt(SpringRate, 1) = C(fixedcnd::SpringRate) > 0.0f ? C(fixedcnd::SpringRate) : finiteOr0(designNew);
    setBAt(SpringRate, 2) =
        C(fixedcnd::SpringRateCorroded) > 0.0f ? C(fixedcnd::SpringRateCorroded) : finiteOr0(designCorroded);
}

void bellowsPass() {
    const std::int64_t style = code(C(fixedcnd::JointStyle));
    Array1<float, 37> v{};
    v(1) = C(fixedcnd::ShellDesignTemperature);
    v(2) = C(fixedcnd::JointMaterial);
    v(3) = C(fixedcnd::BellowsRingMaterial);
    v(4) = shellOd();
    v(5) = C(fixedcnd::ShellThickness);
    v(6) = C(fixedcnd::JointThickness);
    v(7) = C(fixedcnd::ShellDesignPressure);
    v(8) = INPARR(in::ConvolutionHeightGiven);
    v(9) = C(fixedcnd::BellowsConvolutionPitch);
    v(10) = style == 6 ? C(fixedcnd::JointInnerKnuckle)
                       : std::max(C(fixedcnd::JointInnerKnuckle), C(fixedcnd::JointOuterKnuckle));
    v(12) = setB(DifferentialExpansion);
    v(13) = C(fixedcnd::BellowsPlies);
    v(16) = C(fixedcnd::SpringRate);
    v(17) = C(fixedcnd::SpringRateCorroded);
    v(18) = C(fixedcnd::BellowsConvolutions);
    CMPCND(fixedcnd::SavedJointStyle) = C(fixedcnd::JointStyle);
    v(19) = C(fixedcnd::SavedJointStyle);
    v(21) = setB(AnnulusHeight);
    v(22) = C(fixedcnd::JointOd);
    v(23) = C(fixedcnd::JointAllowable);
    v(24) = C(fixedcnd::BellowsFirstConvolutionRadius);
    v(25) = C(fixedcnd::BellowsSecondConvolutionRadius);
    v(26) = C(fixedcnd::BellowsTangentLength);
    v(27) = C(fixedcnd::BellowsCollarThickness);
    v(28) = C(fixedcnd::BellowsCollarLength);
    v(29) = C(fixedcnd::ProofStrengthOption);
    v(30) = C(fixedcnd::BellowsCollarMaterial);
    v(31) = C(fixedcnd::BellowsToroidalRadius);
    v(32) = C(fixedcnd::BellowsRingLength);
    v(33) = C(fixedcnd::BellowsMeanDiameter);
    v(34) = C(fixedcnd::BellowsInsideDiameter);
    v(35) = C(fixedcnd::BellowsReservedFirst);
    v(36) = C(fixedcnd::ShellSideAllowance);
    v(37) = C(fixedcnd::BellowsReservedSecond);
    fixedTemaCalls.bellej(v);
    CMPCND(fixedcnd::SavedJointStyle) = v(19);
    CMPCND(fixedcnd::JointStyle) = C(fixedcnd::SavedJointStyle);
    const float inside = finiteOr0(v(20));
    setB(AnnulusHeight) = finiteOr0(v(21));
    fixedBellowsDiameters(inside, inside);
    setBAt(JointInsideDiameter, 1) = inside;
    setBAt(JointInsideDiameter, 2) = inside;
    springRates(v(14), v(15));
}

void thickWalledPass(FixedJointLoop& loop, std::int64_t pass) {
    JointDesignArgs& a = loop.design;
    a.mode = 0;
    a.temperature = C(fixedcnd::ShellDesignTemperature);
    a.jointMaterial = C(fixedcnd::JointMaterial);
    a.outerMaterial = C(fixedcnd::JointOuterMaterial);
    a.shellMaterial = C(fixedcnd::ShellMaterial);
    a.shellOd = shellOd();
    a.shellThickness = C(fixedcnd::ShellThickness);
    a.jointOd = loop.od;
    a.jointThickness = loop.thickness;
    a.outerThickness = loop.outerThickness;
    a.innerKnuckle = C(fixedcnd::JointInnerKnuckle);
    a.outerKnuckle = C(fixedcnd::JointOuterKnuckle);
    a.innerFlange = C(fixedcnd::JointInnerFlange);
    a.outerFlange = C(fixedcnd::JointOuterFlange);
    a.shellLength = C(fixedcnd::JointLength);
    a.outerHalfLength = C(fixedcnd::JointOuterHalfLength);
    a.shellModulus = setB(ShellModulus);
    a.jointModulus = C(fixedcnd::JointModulus);
    a.outerModulus = C(fixedcnd::JointOuterModulus);
    a.joints = loop.joints;
    a.shellPressure = C(fixedcnd::ShellDesignPressure);
    a.tubePressure = C(fixedcnd::TubeDesignPressure);
    a.pass2Pressures = {setBAt(Pd, 2), setBAt(PsPrime, 2), setBAt(PtPrime, 2)};
    a.pass4Pressures = {setBAt(Pd, 4), setBAt(PsPrime, 4), setBAt(PtPrime, 4)};
    a.shellCorrosion = C(fixedcnd::ShellSideAllowance);
    a.jointCorrosion = C(fixedcnd::JointAllowance);
    a.outerCorrosion = C(fixedcnd::JointOuterAllowance);
    a.outerAllowable = C(fixedcnd::JointOuterAllowable);
    a.jointAllowable = C(fixedcnd::JointAllowable);
    a.requiredCycles = C(fixedcnd::JointRequiredCycles);
    a.fatigueFactor = C(fixedcnd::JointFatigueFactor);
    a.jointKind = C(fixedcnd::JointStyle);
    a.pass = pass;
    fixedTemaCalls.exjdes(a);
    loop.designed = true;
    // A design whose spring rate is no number cannot stand: it fails like one
    // that fails its checks.
    const float rate = pass == 2 ? a.springRate2 : a.springRate4;
    loop.failed = designFails(a) || !std::isfinite(rate);
    setBAt(JointInsideDiameter, 1) = finiteOr0(a.outerIdNew);
    setBAt(JointInsideDiameter, 2) = finiteOr0(a.outerIdCorroded);
    setB(JointAxialLength) = finiteOr0(a.axialLength);
    setB(AnnulusHeight) = finiteOr0(a.annulusHeight);
    springRates(a.springRate2, a.springRate4);
}

// One stress check of the decision: posts the message of the failing check
// under its component.
bool checkFails(float stress, float allowable, std::int64_t component, std::int64_t warning, std::int64_t note) {
    if (!beyond(stress, allowable)) return false;
    const float saved = CURCMP();
    CURCMP() = static_cast<float>(component);
    if (INPARR(in::ExpansionJointSwitch) == 1.0f) {
        B_MSGPST(warning, WarningKind);
    } else {
        B_MSGPST(note, NoteKind);
    }
    CURCMP() = saved;
    return true;
}

// Set B as one end's record holds it.
using EndRecord = Array2<float, 100, 6>;

// Pass p without the joint (1 new, 3 corroded) of end e, from its record.
bool passFails(const EndRecord& rec, std::int64_t p, std::int64_t e) {
    const float shellCompressiveAllowable =
        p == 1 ? keptSetBAt(rec, ShellCompressiveAllowable) : keptSetBAt(rec, ShellCompressiveAllowableCorroded);
    return checkFails(keptSetBAt(rec, ShellTensileStress, p), keptSetBAt(rec, ShellAllowable), 1, 614, 127) ||
           checkFails(keptSetBAt(rec, TubeTensileStress, p), keptSetBAt(rec, TubeAllowable), 38, 615, 537) ||
           checkFails(std::fabs(keptSetBAt(rec, TubeCompressiveStress, p)), TSASRES.fixedTubeCompressiveAllowable(p, e),
                      38, 616, 535) ||
           checkFails(std::fabs(keptSetBAt(rec, ShellCompressiveStress, p)), shellCompressiveAllowable, 1, 619, 128);
}

// The front's record as the sweep stored it; false when it was never stored.
bool storedEnd(std::int64_t component, EndRecord& rec) {
    const EndRecord kept = COMPRSLT.A;
    std::int64_t status = 0;
    DSKIO(1, 1, 5, component, status);
    rec = COMPRSLT.A;
    COMPRSLT.A = kept;
    return status == 0;
}

}  // namespace

FixedJointOutcome fixedExpansionJointHook(std::int64_t side) {
    bool called = false;
    if (code(TSMETH()) != 1) {
        // Set B holds the end swept last (the rear); the front's cases are
        // its own, in its stored record. Either end failing calls the joint.
        called = passFails(COMPRSLT.B, 1, 2) || passFails(COMPRSLT.B, 3, 2);
        EndRecord front{};
        if (!called && storedEnd((side == 2 ? 12 : 10) + 1, front))
            called = passFails(front, 1, 1) || passFails(front, 3, 1);
    }
    const float type = C(fixedcnd::JointType);
    if (type > 90.0f && type < 100.0f) called = true;
    return {called && type >= 0.0f};
}

FixedJointLimits fixedJointLimits(float od, float ts) {
    FixedJointLimits l;
    const float lf = RUNSET(run::LengthFactor) > 0.0f ? RUNSET(run::LengthFactor) : 1.0f;
    l.odMultiplier = RUNSET(run::JointOdMultiplier) > 1.0f ? RUNSET(run::JointOdMultiplier) : 2.0f;
    if (od < 24.0f * lf)
        l.odMultiplier = RUNSET(run::JointSmallOdMultiplier) > 1.0f ? RUNSET(run::JointSmallOdMultiplier) : 3.0f;
    if (INPARR(in::JointOdMultiplier) > 1.0f) l.odMultiplier = INPARR(in::JointOdMultiplier);

    l.thicknessMultiplier = INPARR(in::JointThicknessMultiplier);
    if (l.thicknessMultiplier <= 1.0f)
        l.thicknessMultiplier =
            RUNSET(run::JointThicknessMultiplier) > 0.0f ? RUNSET(run::JointThicknessMultiplier) : 0.0f;
    if (l.thicknessMultiplier <= 0.0f) {
        l.thicknessMultiplier = ts <= 0.25f * lf ? 4.0f : ts <= 0.5f * lf ? 3.0f : 2.0f;
    }
    l.maxThickness = l.thicknessMultiplier * ts;
    l.step = RUNSET(run::TwoInchesOr50mm) / 2.0f;

    if (od <= 30.0f * lf) {
        l.allowance = 6;
    } else if (od <= 36.0f * lf) {
        l.allowance = 8;
    } else {
        l.allowance = ts > 0.625f * lf ? 12 : 10;
    }
    l.startOd = od + static_cast<float>(l.allowance) * l.step;
    l.maxOd = l.odMultiplier * od - l.step;
    return l;
}

int fixedJointRestartBound(const FixedJointLimits& l, float startThickness, float increment, bool odGiven,
                           bool thicknessGiven, bool jointsGiven) {
    // Values a range gives its loop step: the start and every step up to the
    // largest, one to spare; a step that cannot advance gives one.
    const auto values = [](bool given, float from, float to, float by) -> double {
        if (given) return 1.0;
        if (!(by > 0.0f) || !std::isfinite(by) || !std::isfinite(from) || !std::isfinite(to)) return 1.0;
        if (!(to >= from)) return 2.0;
        return std::floor((static_cast<double>(to) - from) / by) + 3.0;
    };
    const double od = values(odGiven, l.startOd, l.maxOd, l.step);
    const double t = values(thicknessGiven, startThickness, l.maxThickness, increment);
    const double rounds = jointsGiven ? 1.0 : static_cast<double>(kFixedJointMostJoints + 1);
    const double bound = od * t * rounds;
    return bound < kFixedJointRestartCeiling ? static_cast<int>(bound) : kFixedJointRestartCeiling;
}

bool fixedJointBellows() { return bellowsStyle(code(C(fixedcnd::JointStyle))) && code(CURCOD()) != 3; }

void fixedJointStart(FixedJointLoop& loop, std::int64_t side) {
    loop = FixedJointLoop{};
    loop.side = side;
    loop.limits = fixedJointLimits(shellOd(), C(fixedcnd::ShellThickness));
    thickWalledStart(loop);
    loop.restartBound = fixedJointRestartBound(
        loop.limits, B_RNDUP(C(fixedcnd::ShellThickness), -1.0f, RUNSET(run::ThicknessIncrement)),
        RUNSET(run::ThicknessIncrement), C(fixedcnd::JointOd) > 0.0f, C(fixedcnd::JointThickness) > 0.0f,
        C(fixedcnd::JointCount) > 0.0f);
    if (C(fixedcnd::JointOd) > 0.0f) fixedJointOutsideDiameter(C(fixedcnd::JointOd));
    // The side-1 call uses the diameters the side-2 design left.
    if (fixedJointBellows() && side != 1) {
        const float wall =
            C(fixedcnd::JointOuterThickness) > 0.0f ? C(fixedcnd::JointOuterThickness) : C(fixedcnd::JointThickness);
        const float inside = loop.od - 2.0f * wall;
        setBAt(JointInsideDiameter, 1) = inside;
        setBAt(JointInsideDiameter, 2) = inside + 2.0f * C(fixedcnd::JointOuterAllowance);
    }
}

void fixedJointPass(FixedJointLoop& loop, std::int64_t pass, float length) {
    if (loop.side == 1) {
        // The shell-side call designed the joint; its rates and diameters
        // stand in record 4, a given rate still winning.
        springRates(setBAt(SpringRate, 1), setBAt(SpringRate, 2));
        return;
    }
    CMPCND(fixedcnd::JointLength) = length;
    if (fixedJointBellows()) {
        bellowsPass();
    } else {
        thickWalledPass(loop, pass);
    }
}

bool fixedJointEnlarge(FixedJointLoop& loop) {
    if (!loop.failed || C(fixedcnd::JointType) < 0.0f) return false;
    if (loop.side == 0 && INPARR(in::AutomationHandOver) == 2.0f) return false;
    if (loop.restarts >= loop.restartBound) {
        hostProgress(1, " B_TSFIX - expansion joint sizing stopped at " + std::to_string(loop.restartBound) +
                            " restarts");
        return false;
    }
    const FixedJointLimits& l = loop.limits;
    if (!(C(fixedcnd::JointOd) > 0.0f) && loop.od <= l.maxOd) {
        loop.od += l.step;
    } else if (!(C(fixedcnd::JointThickness) > 0.0f) && loop.thickness <= l.maxThickness) {
        loop.od = C(fixedcnd::JointOd) > 0.0f ? C(fixedcnd::JointOd) : l.startOd;
        loop.thickness += RUNSET(run::ThicknessIncrement);
    } else if (!(C(fixedcnd::JointCount) > 0.0f)) {
        ++loop.joints;
        loop.od = C(fixedcnd::JointOd) > 0.0f ? C(fixedcnd::JointOd) : l.startOd;
        loop.thickness = C(fixedcnd::JointThickness) > 0.0f
                             ? C(fixedcnd::JointThickness)
                             : B_RNDUP(C(fixedcnd::ShellThickness), 1.0f, RUNSET(run::ThicknessIncrement));
        if (loop.joints > kFixedJointMostJoints) {
            CMPCND(fixedcnd::JointCount) = 1.0f;
            loop.joints = 1;
        }
    } else {
        return false;
    }
    ++loop.restarts;
    return true;
}

bool fixedJointStyleRetry(FixedJointLoop& loop) {
    const std::int64_t style = code(C(fixedcnd::JointStyle));
    if (!(style <= 2 || style == 8 || style == 9)) return false;
    if (loop.styleRetries >= 2) return false;
    ++loop.styleRetries;
    return true;
}

void fixedJointMessages(const FixedJointLoop& loop) {
    if (!loop.designed) return;
    if (loop.side == 0 && INPARR(in::AutomationHandOver) == 2.0f) return;
    const JointDesignArgs& a = loop.design;
    const bool stress = flagSet(a.flags2, 1) || flagSet(a.flags4, 1);
    const bool fatigue = flagSet(a.flags2, 2) || flagSet(a.flags4, 2);
    if (!stress && !fatigue) return;
    const float saved = CURCMP();
    CURCMP() = 117.0f;
    if (stress) B_MSGPST(41, WarningKind);
    if (fatigue) B_MSGPST(42, WarningKind);
    CURCMP() = saved;
}

}  // namespace pyrle
