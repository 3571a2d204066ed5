// The shell expansion joint of a fixed-tubesheet unit within the TEMA rules:
// whether the unit needs one, its design in every joint pass, the sizing loop
// of a thick-walled joint that fails its checks, and the closing messages.
#include "calc/tubesheets/fixed_joint_loop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/tubesheets/bellows.h"
#include "calc/tubesheets/fixed_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/whole.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/results.h"

namespace pyrle {

namespace {

using namespace fixedword;

float C(std::int64_t word) { return CMPCND(word); }
std::int64_t code(float v) { return wholePart(std::round(v)); }

inline constexpr SetBWord AnnulusHeight{5, 87};

// The shell outside diameter as the calculation's record 5 word 2 holds it.
float shellOd() { return C(1) > 0.0f ? C(1) + 2.0f * C(3) : C(2); }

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
    loop.joints = C(93) > 0.0f ? std::max<std::int64_t>(1, code(C(93))) : 1;
    loop.thickness = C(60) > 0.0f ? C(60) : B_RNDUP(C(3), -1.0f, RUNSET(1));
    loop.od = C(59) > 0.0f ? C(59) : loop.limits.startOd;
    const float outer = C(61);
    loop.outerThickness = outer > 0.0f ? outer : (outer > -1.0f ? C(3) : 0.0f);
}

// The spring rates of a joint pass; a given rate holds over the design's, and
// the corroded one takes the uncorroded given one when it has none of its own.
void springRates(float designNew, float designCorroded) {
    if (C(41) > 0.0f && !(C(42) > 0.0f)) CMPCND(42) = C(41);
    setBAt(SpringRate, 1) = C(41) > 0.0f ? C(41) : finiteOr0(designNew);
    setBAt(SpringRate, 2) = C(42) > 0.0f ? C(42) : finiteOr0(designCorroded);
}

void bellowsPass() {
    const std::int64_t style = code(C(79));
    Array1<float, 37> v{};
    v(1) = C(8);
    v(2) = C(57);
    v(3) = C(96);
    v(4) = shellOd();
    v(5) = C(3);
    v(6) = C(60);
    v(7) = C(7);
    v(8) = INPARR(1399);
    v(9) = C(107);
    v(10) = style == 6 ? C(62) : std::max(C(62), C(63));
    v(12) = setB(DifferentialExpansion);
    v(13) = C(125);
    v(16) = C(41);
    v(17) = C(42);
    v(18) = C(94);
    CMPCND(95) = C(79);
    v(19) = C(95);
    v(21) = setB(AnnulusHeight);
    v(22) = C(59);
    v(23) = C(73);
    v(24) = C(123);
    v(25) = C(124);
    for (std::int64_t k = 26; k <= 35; ++k) v(k) = C(100 + k);
    v(36) = C(13);
    v(37) = C(136);
    fixedTemaCalls.bellej(v);
    CMPCND(95) = v(19);
    CMPCND(79) = C(95);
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
    a.temperature = C(8);
    a.jointMaterial = C(57);
    a.outerMaterial = C(58);
    a.shellMaterial = C(9);
    a.shellOd = shellOd();
    a.shellThickness = C(3);
    a.jointOd = loop.od;
    a.jointThickness = loop.thickness;
    a.outerThickness = loop.outerThickness;
    a.innerKnuckle = C(62);
    a.outerKnuckle = C(63);
    a.innerFlange = C(64);
    a.outerFlange = C(65);
    a.shellLength = C(66);
    a.outerHalfLength = C(67);
    a.shellModulus = setB(ShellModulus);
    a.jointModulus = C(68);
    a.outerModulus = C(69);
    a.joints = loop.joints;
    a.shellPressure = C(7);
    a.tubePressure = C(5);
    a.pass2Pressures = {setBAt(Pd, 2), setBAt(PsPrime, 2), setBAt(PtPrime, 2)};
    a.pass4Pressures = {setBAt(Pd, 4), setBAt(PsPrime, 4), setBAt(PtPrime, 4)};
    a.shellCorrosion = C(13);
    a.jointCorrosion = C(70);
    a.outerCorrosion = C(71);
    a.outerAllowable = C(72);
    a.jointAllowable = C(73);
    a.requiredCycles = C(77);
    a.fatigueFactor = C(78);
    a.jointKind = C(79);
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
    if (INPARR(1376) == 1.0f) {
        B_MSGPST(warning, WarningKind);
    } else {
        B_MSGPST(note, NoteKind);
    }
    CURCMP() = saved;
    return true;
}

bool passFails(std::int64_t p) {
    const float shellCompressiveAllowable =
        p == 1 ? setB(ShellCompressiveAllowable) : setB(ShellCompressiveAllowableCorroded);
    return checkFails(setBAt(ShellGoverningStress, p), setB(ShellAllowable), 1, 614, 127) ||
           checkFails(setBAt(TubeTensileStress, p), setB(TubeAllowable), 38, 615, 537) ||
           checkFails(std::fabs(setBAt(TubeCompressiveStress, p)), TSASRES.fixedTubeCompressiveAllowable(p), 38,
                      616, 535) ||
           checkFails(std::fabs(setBAt(ShellCompressiveStress, p)), shellCompressiveAllowable, 1, 619, 128);
}

}  // namespace

FixedJointOutcome fixedExpansionJointHook(std::int64_t) {
    bool called = false;
    if (code(TSMETH()) != 1) called = passFails(1) || passFails(3);
    const float type = C(83);
    if (type > 90.0f && type < 100.0f) called = true;
    return {called && type >= 0.0f};
}

FixedJointLimits fixedJointLimits(float od, float ts) {
    FixedJointLimits l;
    const float lf = RUNSET(100) > 0.0f ? RUNSET(100) : 1.0f;
    l.odMultiplier = RUNSET(238) > 1.0f ? RUNSET(238) : 2.0f;
    if (od < 24.0f * lf) l.odMultiplier = RUNSET(237) > 1.0f ? RUNSET(237) : 3.0f;
    if (INPARR(149) > 1.0f) l.odMultiplier = INPARR(149);

    l.thicknessMultiplier = INPARR(148);
    if (l.thicknessMultiplier <= 1.0f) l.thicknessMultiplier = RUNSET(236) > 0.0f ? RUNSET(236) : 0.0f;
    if (l.thicknessMultiplier <= 0.0f) {
        l.thicknessMultiplier = ts <= 0.25f * lf ? 4.0f : ts <= 0.5f * lf ? 3.0f : 2.0f;
    }
    l.maxThickness = l.thicknessMultiplier * ts;
    l.step = RUNSET(14) / 2.0f;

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

bool fixedJointBellows() { return bellowsStyle(code(C(79))) && code(CURCOD()) != 3; }

void fixedJointStart(FixedJointLoop& loop, std::int64_t side) {
    loop = FixedJointLoop{};
    loop.side = side;
    loop.limits = fixedJointLimits(shellOd(), C(3));
    thickWalledStart(loop);
    loop.restartBound = fixedJointRestartBound(loop.limits, B_RNDUP(C(3), -1.0f, RUNSET(1)), RUNSET(1),
                                               C(59) > 0.0f, C(60) > 0.0f, C(93) > 0.0f);
    if (C(59) > 0.0f) fixedJointOutsideDiameter(C(59));
    // The side-1 call uses the diameters the side-2 design left.
    if (fixedJointBellows() && side != 1) {
        const float wall = C(61) > 0.0f ? C(61) : C(60);
        const float inside = loop.od - 2.0f * wall;
        setBAt(JointInsideDiameter, 1) = inside;
        setBAt(JointInsideDiameter, 2) = inside + 2.0f * C(71);
    }
}

void fixedJointPass(FixedJointLoop& loop, std::int64_t pass, float length) {
    if (loop.side == 1) {
        // The shell-side call designed the joint; its rates and diameters
        // stand in record 4, a given rate still winning.
        springRates(setBAt(SpringRate, 1), setBAt(SpringRate, 2));
        return;
    }
    CMPCND(66) = length;
    if (fixedJointBellows()) {
        bellowsPass();
    } else {
        thickWalledPass(loop, pass);
    }
}

bool fixedJointEnlarge(FixedJointLoop& loop) {
    if (!loop.failed || C(83) < 0.0f) return false;
    if (loop.side == 0 && INPARR(586) == 2.0f) return false;
    if (loop.restarts >= loop.restartBound) {
        hostProgress(1, " B_TSFIX - expansion joint sizing stopped at " + std::to_string(loop.restartBound) +
                            " restarts");
        return false;
    }
    const FixedJointLimits& l = loop.limits;
    if (!(C(59) > 0.0f) && loop.od <= l.maxOd) {
        loop.od += l.step;
    } else if (!(C(60) > 0.0f) && loop.thickness <= l.maxThickness) {
        loop.od = C(59) > 0.0f ? C(59) : l.startOd;
        loop.thickness += RUNSET(1);
    } else if (!(C(93) > 0.0f)) {
        ++loop.joints;
        loop.od = C(59) > 0.0f ? C(59) : l.startOd;
        loop.thickness = C(60) > 0.0f ? C(60) : B_RNDUP(C(3), 1.0f, RUNSET(1));
        if (loop.joints > kFixedJointMostJoints) {
            CMPCND(93) = 1.0f;
            loop.joints = 1;
        }
    } else {
        return false;
    }
    ++loop.restarts;
    return true;
}

bool fixedJointStyleRetry(FixedJointLoop& loop) {
    const std::int64_t style = code(C(79));
    if (!(style <= 2 || style == 8 || style == 9)) return false;
    if (loop.styleRetries >= 2) return false;
    ++loop.styleRetries;
    return true;
}

void fixedJointMessages(const FixedJointLoop& loop) {
    if (!loop.designed) return;
    if (loop.side == 0 && INPARR(586) == 2.0f) return;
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
