// The tubesheet section: completes the tubesheet geometry, dispatches to the
// tubesheet drivers, chooses and checks each tubesheet's thickness and repeats
// until no rule changes a thickness any more.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/tubesheets/fixed_driver.h"
#include "calc/tubesheets/fixed_tema.h"
#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/section_calls.h"
#include "calc/tubesheets/section_rules.h"
#include "calc/tubesheets/tubesheets.h"
#include "calc/tubesheets/uhx_fixed.h"
#include "calc/tubesheets/uhx_floating.h"
#include "data/floating_head_records.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/results.h"

namespace pyrle {

using namespace tsh;

void B_NOPFLT(float, float, float, float, float, float, float, float, float&, float&) {}
void B_NOPSUB(float, float, float, float, float, float, float, float, float&, float&) {}

namespace {

// Far above what the rules need: each rule that asks for a cycle freezes what
// it changed, acts once per call or acts only on a changed thickness.
constexpr int CycleLimit = 50;

// What the driver keeps from one call to the next within a run.
struct Kept {
    float selectedFront, selectedRear;  // s_f, s_r
    float totalFront, totalRear;        // Tot_f, Tot_r
    float tubeSideFront, tubeSideRear;  // tube-side totals of the last checks
    float landFront, landRear;          // shell-side lands of the last checks
    float stepFront, stepRear;          // step depths of the last checks
    float arrangement;                  // rear-head arrangement
    float checkedFront, checkedRear;    // thicknesses at the last recess-step check
};
Kept kept;

// Marks and values of one call.
struct Call {
    std::int64_t designCode = 0;
    std::int64_t method = 0;
    std::int64_t exchanger = 0;
    bool givenFront = false, givenRear = false, paired = false;
    bool frontRaised = false, rearRaised = false, raisedTogether = false;
    bool rearMinimumChecked = false, bothFrozen = false;
    float deficitFront = 0.0f, deficitRear = 0.0f;
    float temaFront = 0.0f, temaRear = 0.0f, codeFront = 0.0f, codeRear = 0.0f;
    float bandCode = 0.0f;  // K of the untubed-band check, for message 810
    // A fixed unit's TEMA plates: their own whole plates from the last cycle
    // they sized them, and the plates built that they check this cycle (0: none).
    float temaOwnFront = 0.0f, temaOwnRear = 0.0f;
    float temaPlateFront = 0.0f, temaPlateRear = 0.0f;
};

float roundUp(float x) { return B_RNDUP(x, 1.0f, w(run::ThicknessIncrement)); }

void post(std::int64_t number, std::int64_t kind, float v1 = 0.0f, float v2 = 0.0f) {
    B_MSGPST(number, kind, 0, 0, 0, v1, v2);
}
void postAt(float component, std::int64_t number, std::int64_t kind, float v1 = 0.0f, float v2 = 0.0f) {
    CURCMP() = component;
    post(number, kind, v1, v2);
}

bool notesOnly() { return M(comp::TubeProjections, col::ThicknessNoteForm) == 2.0f; }

// A frozen or given thickness that leaves too little for the flanged extension.
void extensionShort(float frozen, float effective, float required) {
    if (!(frozen > 0.0f)) return;
    if (notesOnly())
        post(856, NoteKind);
    else
        post(806, WarningKind, effective, required);
}

enum class Dispatch { Done, Return };

// The plate the TEMA rules check at a fixed unit's end without a given or
// frozen plate: the plate built, once another rule (the code's, a raise) has
// set it thicker than the TEMA rules' own; 0 while their own plate stands.
float temaCheckedPlate(std::int64_t component, float own) {
    const float built = M(component, ZTKS);
    return own > 0.0f && built > own + 1.0e-4f ? built : 0.0f;
}

// True when a fixed unit's TEMA rules checked another plate than the one now
// built (or held one that has come down to their own).
bool fixedTemaPlateMoved(const Call& c) {
    if (c.exchanger != 1) return false;
    const auto moved = [](std::int64_t component, float own, float checked) {
        if (!exists(component) || M(component, col::FrozenThickness) > 0.0f) return false;
        return std::fabs(temaCheckedPlate(component, own) - checked) > 1.0e-4f;
    };
    return moved(comp::FrontTubesheet, c.temaOwnFront, c.temaPlateFront) ||
           moved(comp::RearTubesheet, c.temaOwnRear, c.temaPlateRear);
}

// Thickness inputs and the tubesheet driver of the exchanger type; the code
// thicknesses in force come back in K.
Dispatch dispatch(Call& c, TubesheetAllowances& a, std::int64_t& restart, float& kFront, float& kRear) {
    SideAllowances& f = a.front;
    SideAllowances& r = a.rear;
    const std::int64_t cls = code(TEMCLS());
    const bool fixed = c.exchanger == 1;
    float tFront, tRear;
    if (fixed) {
        tFront =
            M(comp::FrontTubesheet, col::FrozenThickness) > 0.0f ? M(comp::FrontTubesheet, col::FrozenThickness) : 0.0f;
        tRear =
            M(comp::RearTubesheet, col::FrozenThickness) > 0.0f ? M(comp::RearTubesheet, col::FrozenThickness) : 0.0f;
        if (c.frontRaised) tFront = M(comp::FrontTubesheet, ZTKS);
        if (c.rearRaised) tRear = M(comp::RearTubesheet, ZTKS);
        c.temaPlateFront = tFront > 0.0f ? 0.0f : temaCheckedPlate(comp::FrontTubesheet, c.temaOwnFront);
        c.temaPlateRear = tRear > 0.0f ? 0.0f : temaCheckedPlate(comp::RearTubesheet, c.temaOwnRear);
    } else {
        tFront = M(comp::FrontTubesheet, col::FrozenThickness) > 0.0f
                     ? M(comp::FrontTubesheet, col::FrozenThickness) - f.at - f.cs
                     : 0.0f;
        tRear = M(comp::RearTubesheet, col::FrozenThickness) > 0.0f
                    ? M(comp::RearTubesheet, col::FrozenThickness) - r.at - r.cs
                    : 0.0f;
    }

    float result1 = 0.0f, result2 = 0.0f;
    if (fixed) {
        const bool skip = (c.designCode == 2 && c.method == 1) ||
                          ((c.designCode == 2 || c.designCode == 3) && cls == 4 && c.method != 2);
        if (!skip) {
            tubesheetCalls.tsfxma(tFront, f.cs, f.at, tRear, c.temaPlateFront, c.temaPlateRear, c.temaFront,
                                  c.temaRear, c.codeFront, c.codeRear, restart);
            if (M(comp::Weir, col::RestartMark) == 1.0f) return Dispatch::Return;
            // Where the rules sized their own plates, those plates with the
            // allowances their sizing took.
            if (!(tFront > 0.0f) && !(c.temaPlateFront > 0.0f) && c.temaFront > 0.0f)
                c.temaOwnFront = roundUp(c.temaFront + f.r0 + f.cs + f.aMax);
            if (!(tRear > 0.0f) && !(c.temaPlateRear > 0.0f) && c.temaRear > 0.0f)
                c.temaOwnRear = roundUp(c.temaRear + r.r0 + r.cs + r.aMax);
        }
        if (M(comp::FrontTubesheetWork, col::CodeGoverns) == 1.0f) f.at = f.ct;
        if (M(comp::RearTubesheetWork, col::CodeGoverns) == 1.0f) r.at = r.ct;
        if (!(c.designCode == 2 && c.method > 1 && c.method < 3))
            B_NOPSUB(tFront, f.cs, f.at, tRear, r.cs, r.at, c.codeFront, c.codeRear, result1, result2);
    } else {
        float totalFront = 0.0f, totalRear = 0.0f;
        if (!((c.designCode == 2 || c.designCode == 3) && cls == 4)) {
            tubesheetCalls.ststma(tFront, f.cs, f.at, tRear, r.cs, r.at, c.temaFront, c.temaRear, c.codeFront,
                                  c.codeRear, restart);
            if (M(comp::FrontTubesheetWork, col::CodeGoverns) == 1.0f) f.at = f.ct;
            if (M(comp::RearTubesheetWork, col::CodeGoverns) == 1.0f) r.at = r.ct;
            if (rearHead() != 7) {
                // A given plate is rated as built: less the allowances in
                // force now (the code's where it governs), which B_FTSMAW
                // adds back, not those the TEMA rules took off it.
                const auto net = [](std::int64_t component, const SideAllowances& s) {
                    const float given = M(component, col::FrozenThickness);
                    return given > 0.0f ? given - s.at - s.cs : 0.0f;
                };
                totalFront = roundUp(c.temaFront + f.cs + f.at);
                tubesheetCalls.ftsmaw(net(comp::FrontTubesheet, f), totalFront, f.at, f.cs, 11.0f);
                totalRear = roundUp(c.temaRear + r.at + r.cs);
                tubesheetCalls.ftsmaw(net(comp::RearTubesheet, r), totalRear, r.at, r.cs, 12.0f);
            }
        }
        if (M(comp::FrontTubesheet, ZTKS) > 0.0f) totalFront = M(comp::FrontTubesheet, ZTKS);
        if (M(comp::RearTubesheet, ZTKS) > 0.0f) totalRear = M(comp::RearTubesheet, ZTKS);
        B_NOPFLT(totalFront, f.cs, f.at, totalRear, r.cs, r.at, c.codeFront, c.codeRear, result1, result2);
    }
    kFront = c.designCode == 2 ? result1 : c.codeFront;
    kRear = c.designCode == 2 ? result2 : c.codeRear;
    return Dispatch::Done;
}

// The front thickness by the rule choice, its minimum and its total; true when
// the selected thickness is the whole total (a fixed unit's code result with
// MASTARR(comp::FrontTubesheetWork, col::CodeTotalOnly) = 1).
bool selectFront(const Call& c, SideAllowances& f, float kFront) {
    CURCMP() = 11.0f;
    const std::int64_t cls = code(TEMCLS());
    const float tema = c.temaFront;
    const float temaTotal = f.aMax + f.cs + tema;
    const float codeTotal = c.codeFront + f.ct + f.cs;
    float& s = kept.selectedFront;
    bool codeGoverns = false;
    if (c.method <= 0 || c.method == 3) {
        s = std::max(tema + f.r0, kFront);
        if (temaTotal < codeTotal)
            codeGoverns = true;
        else
            f.at = f.aMax;
    } else if (c.method == 4) {
        s = std::min(tema, kFront);
        if (codeTotal < temaTotal) {
            codeGoverns = true;
            f.at = f.ct;
        }
    }
    M(comp::FrontTubesheetWork, ZDIMF) = c.codeFront;
    M(comp::RearTubesheetWork, ZDIMF) = c.codeRear;
    if (c.method == 1 || cls == 4) {
        if (kFront > 0.0f) s = kFront;
        if (c.exchanger == 2 && M(comp::FrontTubesheet, col::ExtensionThickness) > 0.0f) {
            s = std::max(kFront, M(comp::FrontTubesheet, col::ExtensionThickness));
            if (c.givenFront && M(comp::FrontTubesheet, ZTKS) < M(comp::FrontTubesheet, col::ExtensionThickness)) {
                if (notesOnly())
                    post(856, NoteKind);
                else
                    post(538, WarningKind, M(comp::FrontTubesheet, ZTKS),
                         M(comp::FrontTubesheet, col::ExtensionThickness));
            }
        }
    }
    if (c.method == 2 && tema > 0.0f) s = tema;

    const float minimum = M(comp::FrontTubesheetRecord, col::CodeLeastThickness);
    if (!c.givenFront && minimum > 0.0f && s < minimum) {
        s = minimum;
        post(732, NoteKind);
    } else if (c.givenFront && minimum > 0.0f && M(comp::FrontTubesheet, col::FrozenThickness) < minimum) {
        post(733, WarningKind);
    }

    kept.totalFront = s + f.cs + f.at;
    if (c.exchanger == 1 && (c.method == 1 || codeGoverns) && M(comp::FrontTubesheetWork, col::CodeTotalOnly) == 1.0f) {
        kept.totalFront = s;
        M(comp::FrontTubesheetWork, ZDIMF) = c.codeFront - f.cs - f.at;
        return true;
    }
    return false;
}

// The channel-side or shell-side step depth at a body flange.
float stepAt(std::int64_t flange, std::int64_t stepItem) {
    float d = w(run::FlangeDepthFactor) > 0.0f ? w(run::StandardLengthFactor) * w(run::FlangeDepthFactor)
                                               : w(run::QuarterInchOr6mm);
    if (flangeType31or32(flange)) d = 0.0f;
    if (item(stepItem) > 0.0f) d = item(stepItem);
    return d;
}

// What the recesses and the face step leave of the front for its flanged extension.
void checkFront(Call& c, const SideAllowances& f, bool codeTotal) {
    const std::int64_t rear = rearHead();
    const bool pToW = rear >= 4 && rear <= 8;
    if (pToW) {
        if (!exists(comp::ShellFrontFlange) || item(in::TubesheetConstruction) != 1.0f) kept.arrangement = 1.0f;
        if (!exists(comp::FirstBodyFlange)) kept.arrangement = 2.0f;
    }
    if (c.exchanger == 1 || kept.arrangement > 0.0f) {
        if (code(M(comp::FrontTubesheet, ZTYP)) == 1 && code(M(comp::FrontHeadCylinder, ZNO)) == 1) {
            kept.stepFront = stepAt(comp::FirstBodyFlange, in::FrontTubeSideLand);
            if (kept.arrangement == 2.0f) kept.stepFront = stepAt(comp::ShellFrontFlange, in::FrontFaceStep);
        }
        float tubeSide = std::max(f.at, M(comp::FrontTubesheet, ZDIMC)) + kept.stepFront;
        if (pToW && kept.arrangement == 1.0f && exists(comp::FirstBodyFlange) && exists(comp::ShellFrontFlange))
            tubeSide = 2.0f * tubeSide - M(comp::FrontTubesheet, ZDIMF);
        kept.tubeSideFront = tubeSide;
        kept.landFront = M(comp::FrontTubesheet, ZDIMF) > 0.0f ? M(comp::FrontTubesheet, ZDIMF) : 0.0f;
        const float frozen = M(comp::FrontTubesheet, col::FrozenThickness);
        const float effective =
            (frozen > 0.0f ? frozen : kept.totalFront) + M(comp::FrontTubesheetWork, ZTKS) - kept.landFront - tubeSide;
        const float required = M(comp::FrontTubesheet, col::ExtensionThickness);
        if (effective < required) {
            float deficit = required - effective;
            if (w(run::OutputUnitSystem) >= 2.0f) deficit = roundUp(deficit);
            c.deficitFront = deficit;
            kept.totalFront = codeTotal ? kept.selectedFront + deficit
                                        : kept.selectedFront + f.cs + deficit + f.at;
            if (!c.givenFront) post(779, NoteKind);
            extensionShort(frozen, effective, required);
        }
    }
    M(comp::FrontTubesheet, col::TubeSideAllowanceUsed) = f.at;
    M(comp::FrontTubesheet, col::ShellSideAllowanceUsed) = f.cs;
    if (!(M(comp::FrontTubesheet, col::FrozenThickness) > 0.0f)) {
        M(comp::FrontTubesheet, ZTKS) = roundUp(kept.totalFront);
        if (c.deficitFront > 0.0f) c.frontRaised = true;
    }
}

// The rear thickness by the rule choice and, for fixed units, its check;
// true when its minimum was applied.
bool selectRear(Call& c, SideAllowances& r, float kRear) {
    if (exists(comp::RearTubesheet)) CURCMP() = 12.0f;
    const std::int64_t cls = code(TEMCLS());
    const float tema = c.temaRear;
    const float temaTotal = r.aMax + tema + r.cs;
    const float codeTotal = c.codeRear + r.ct + r.cs;
    float& s = kept.selectedRear;
    bool codeGoverns = false;
    if (c.method <= 0 || c.method == 3) {
        s = std::max(tema + r.r0, kRear);
        codeGoverns = tema < kRear || codeTotal > temaTotal;
        if (!(codeTotal > temaTotal)) r.at = r.aMax;
    } else if (c.method == 4) {
        s = std::min(tema, kRear);
        if (codeTotal < temaTotal) {
            codeGoverns = true;
            r.at = r.ct;
        }
    }
    if ((c.method == 1 || cls == 4) && kRear > 0.0f) s = kRear;
    if (c.method == 2 && tema > 0.0f) s = tema;

    bool minimumApplied = false;
    const float minimum = M(comp::RearTubesheetRecord, col::CodeLeastThickness);
    if (!c.givenRear && minimum > 0.0f && s < minimum) {
        s = minimum;
        post(732, NoteKind);
        minimumApplied = true;
    } else if (c.givenRear && minimum > 0.0f && M(comp::RearTubesheet, col::FrozenThickness) < minimum &&
               !c.bothFrozen) {
        post(733, WarningKind);
    }

    const bool fixed = c.exchanger == 1;
    const bool codeTotalOnly =
        fixed && (c.method == 1 || codeGoverns) && M(comp::RearTubesheetWork, col::CodeTotalOnly) == 1.0f;
    kept.totalRear = s + r.cs + r.at;
    if (codeTotalOnly) {
        kept.totalRear = s;
        M(comp::RearTubesheetWork, ZDIMF) = c.codeRear - r.cs - r.at;
    }

    if (fixed) {
        float step = 0.0f;
        if (code(M(comp::RearTubesheet, ZTYP)) == 1 && code(M(comp::RearHeadCylinder, ZNO)) == 1) {
            step = w(run::QuarterInchOr6mm);
            if (flangeType31or32(comp::FloatingHeadFlange)) step = 0.0f;
            if (w(run::FlangeDepthFactor) > 0.0f) step = w(run::StandardLengthFactor) * w(run::FlangeDepthFactor);
            if (item(in::RearTubeSideLand) > 0.0f) step = item(in::RearTubeSideLand);
        }
        kept.stepRear = step;
        const bool headN = rearHead() == 3;
        const float required = headN ? 0.0f : M(comp::RearTubesheet, col::ExtensionThickness);
        const float tubeSide = std::max(r.at, M(comp::RearTubesheet, ZDIMC)) + step;
        kept.tubeSideRear = tubeSide;
        kept.landRear = M(comp::RearTubesheet, ZDIMF) > 0.0f ? M(comp::RearTubesheet, ZDIMF) : 0.0f;
        const float frozen = M(comp::RearTubesheet, col::FrozenThickness);
        const float effective =
            (frozen > 0.0f ? frozen : kept.totalRear) + M(comp::RearTubesheetWork, ZTKS) - kept.landRear - tubeSide;
        if (effective < required) {
            const float deficit = required - effective;
            c.deficitRear = deficit;
            kept.totalRear = codeTotalOnly ? s + deficit : kept.totalRear + deficit;
            if (!c.givenRear && !headN) post(779, NoteKind);
            extensionShort(frozen, effective, required);
        }
    }

    M(comp::FrontTubesheetWork, ZDIME) = kept.selectedFront;
    M(comp::RearTubesheetWork, ZDIME) = s;
    if (!(M(comp::RearTubesheet, col::FrozenThickness) > 0.0f)) {
        M(comp::RearTubesheet, ZTKS) = roundUp(kept.totalRear);
        if (c.deficitRear > 0.0f) c.rearRaised = true;
    }
    return minimumApplied;
}

// Raised tubesheets go up together, and a W rear head has its minimum.
bool raiseTogether(Call& c) {
    bool again = false;
    if ((c.frontRaised || c.rearRaised) && !c.raisedTogether) {
        c.raisedTogether = true;
        CURCMP() = 0.0f;
        const float m = std::max(M(comp::FrontTubesheet, ZTKS), M(comp::RearTubesheet, ZTKS));
        if (c.frontRaised && !c.givenFront)
            M(comp::FrontTubesheet, ZTKS) = M(comp::FrontTubesheet, col::FrozenThickness) = m;
        if (c.rearRaised && !c.givenRear)
            M(comp::RearTubesheet, ZTKS) = M(comp::RearTubesheet, col::FrozenThickness) = m;
        if (!c.givenRear && M(comp::RearTubesheet, ZTKS) < M(comp::FrontTubesheet, ZTKS) && rearHead() != 7)
            M(comp::RearTubesheet, ZTKS) = M(comp::RearTubesheet, col::FrozenThickness) = M(comp::FrontTubesheet, ZTKS);
        again = true;
    }
    const float L = w(run::LengthFactor);
    if (M(comp::RearHeadCylinder, ZTYP) > 80.0f && M(comp::RearHeadCylinder, ZTYP) < 90.0f &&
        M(comp::RearTubesheet, ZTKS) < 1.5f * L) {
        if (!(M(comp::RearTubesheet, col::FrozenThickness) > 0.0f)) M(comp::RearTubesheet, ZTKS) = 1.5f * L;
        if (!(M(comp::FrontTubesheet, col::FrozenThickness) > 0.0f))
            M(comp::FrontTubesheet, ZTKS) = std::max(M(comp::FrontTubesheet, ZTKS), M(comp::RearTubesheet, ZTKS));
    }
    return again;
}

// Same-material fixed tubesheets, message 61, the frozen rear minimum, the
// component of message 855, the W-head ring and the double tubesheets.
bool afterCalculation(Call& c, bool rearMinimumApplied) {
    bool again = false;
    const bool fixed = c.exchanger == 1;
    float& front = M(comp::FrontTubesheet, ZTKS);
    float& rear = M(comp::RearTubesheet, ZTKS);
    if (fixed && !c.paired && !c.givenFront && !c.givenRear && exists(comp::FrontTubesheet) &&
        M(comp::FrontTubesheet, ZMAT) == M(comp::RearTubesheet, ZMAT) && front != rear) {
        const float t = std::max(front, rear);
        front = rear = M(comp::FrontTubesheet, col::FrozenThickness) = M(comp::RearTubesheet, col::FrozenThickness) = t;
        again = true;
    }
    if (exists(comp::FrontTubesheet) && exists(comp::RearTubesheet) && front != rear) {
        CURCMP() = 0.0f;
        if (c.designCode == 1) post(61, WarningKind);
    }
    if (fixed && rearMinimumApplied && !c.rearMinimumChecked) {
        c.rearMinimumChecked = true;
        if (!(M(comp::FrontTubesheet, col::FrozenThickness) > 0.0f) &&
            !(M(comp::RearTubesheet, col::FrozenThickness) > 0.0f)) {
            M(comp::FrontTubesheet, col::FrozenThickness) = front;
            M(comp::RearTubesheet, col::FrozenThickness) = rear;
            c.bothFrozen = true;
            again = true;
        }
    }
    if (c.designCode == 1) {
        if (exists(comp::FrontTubesheet) && !(front > M(comp::Tubes, ZOD))) CURCMP() = 11.0f;
        if (exists(comp::RearTubesheet) && !(rear > M(comp::Tubes, ZOD))) CURCMP() = 12.0f;
    }
    TubesheetRingAndCopies();
    if (c.paired && (fixed || rearHead() == 7)) tubesheetCalls.bndprp();
    return again;
}

// The tubesheets against the plate thickness of their untubed band.
bool untubedBandCheck(Call& c) {
    if (c.designCode != 1) return false;
    const float front = TSFXRS.untubedBand(20), rear = TSFXRS.untubedBand(21);
    if (notesOnly()) {
        if ((M(comp::RearTubesheetWork, col::GivenTubesheetThickness) > 0.0f &&
             rear > M(comp::RearTubesheetWork, col::GivenTubesheetThickness)) ||
            (M(comp::FrontTubesheetWork, col::GivenTubesheetThickness) > 0.0f &&
             front > M(comp::FrontTubesheetWork, col::GivenTubesheetThickness)) ||
            (M(comp::FrontTubesheet, ZTKS) > 0.0f && front > M(comp::FrontTubesheet, ZTKS)) ||
            (M(comp::RearTubesheet, ZTKS) > 0.0f && rear > M(comp::RearTubesheet, ZTKS)))
            post(855, NoteKind);
        return false;
    }
    if (c.paired) return false;
    const float band = std::max(front, rear);
    const float K = std::max(M(comp::FrontTubesheetWork, ZDIMF), M(comp::RearTubesheetWork, ZDIMF));
    c.bandCode = K;
    // Without a band plate there is nothing to raise to.
    if (!(band > 0.0f)) return false;
    float f = roundUp(band);
    if (c.method == 2)
        f = std::max({f, kept.totalFront, kept.totalRear});
    else
        f = std::max(f, K);
    bool again = false;
    if (!c.givenFront && exists(comp::FrontTubesheet) && M(comp::FrontTubesheet, ZTKS) < f - 1e-6f) {
        CURCMP() = 11.0f;
        M(comp::FrontTubesheet, ZTKS) = M(comp::FrontTubesheet, col::FrozenThickness) = f;
        if (K > 0.0f && K < band) post(775, NoteKind, K, band);
        if (K > 0.0f) again = true;
    }
    if (!c.givenRear && exists(comp::RearTubesheet) && M(comp::RearTubesheet, ZTKS) < f - 1e-6f) {
        M(comp::RearTubesheet, ZTKS) = M(comp::RearTubesheet, col::FrozenThickness) = f;
        again = true;
    }
    if (c.givenFront && M(comp::FrontTubesheet, ZTKS) < band)
        postAt(0.0f, 754, NoteKind, M(comp::FrontTubesheet, ZTKS), band);
    return again;
}

// The least thickness the tube-to-tubesheet joint type needs.
bool jointMinimum(Call& c) {
    const std::int64_t type = wholePart(M(comp::Tubes, col::TubeJointType));
    float least = 0.0f;
    if (type == 2 || type == 7) least = 2.0f * w(run::QuarterInchOr6mm) + w(run::EighthInchOr3mm);
    if (type == 3 || type == 8) least = 3.0f * w(run::QuarterInchOr6mm) + 2.0f * w(run::EighthInchOr3mm);
    if (!(least > 0.0f) || !exists(comp::FrontTubesheet) || !(M(comp::FrontTubesheet, ZTKS) < least)) return false;
    if (c.givenFront) {
        if (c.method != 2) postAt(0.0f, 810, WarningKind, c.bandCode, least);
        return false;
    }
    // The rear only ever goes up to the joint minimum, and only when not given.
    if (exists(comp::RearTubesheet) && !c.givenRear && M(comp::RearTubesheet, ZTKS) < least)
        M(comp::RearTubesheet, ZTKS) = M(comp::RearTubesheet, col::FrozenThickness) = least;
    CURCMP() = 0.0f;
    if (c.designCode == 3 || c.designCode == 4)
        c.bandCode = std::max(M(comp::FrontTubesheetWork, ZDIMF), M(comp::RearTubesheetWork, ZDIMF));
    M(comp::FrontTubesheet, ZTKS) = M(comp::FrontTubesheet, col::FrozenThickness) = least;
    if (c.bandCode > 0.0f) post(809, NoteKind, c.bandCode, least);
    return true;
}

// Whether the recess and face step leave enough of a changed tubesheet, else
// the fixed-tubesheet calculation takes the diameter at the step.
bool recessStepCheck() {
    if (!(kept.stepFront > 0.0f) && !(kept.stepRear > 0.0f)) return false;
    if (!exists(comp::RearTubesheet)) M(comp::RearTubesheet, ZTKS) = 0.0f;
    const float front = M(comp::FrontTubesheet, ZTKS), rear = M(comp::RearTubesheet, ZTKS);
    if (front == kept.checkedFront && rear == kept.checkedRear) return false;
    const float margin = w(run::OutputUnitSystem) > 1.0f ? 10.0f : 0.375f;
    const float leftFront = front - kept.landFront - kept.tubeSideFront;
    const float leftRear = rear - kept.landRear - kept.tubeSideRear;
    const float needFront = std::min(0.75f * front, front - margin);
    const float needRear = std::min(0.75f * rear, rear - margin);
    bool again = false;
    if (needFront > leftFront) {
        B_TSGDIA(comp::FrontTubesheet);
        again = true;
    } else {
        cells::GivenFrontTubesheetOd() = 0.0f;
    }
    if (needRear > leftRear && exists(comp::RearTubesheet)) {
        B_TSGDIA(comp::RearTubesheet);
        again = true;
    } else {
        cells::GivenRearTubesheetOd() = 0.0f;
    }
    kept.checkedFront = front;
    kept.checkedRear = rear;
    return again;
}

// Base and cladding of each tubesheet.
void claddingSplit() {
    for (std::int64_t s = 0; s < 2; ++s) {
        const std::int64_t plate = comp::FrontTubesheet + s, row = comp::FrontTubesheetWork + s;
        if (!exists(plate)) continue;
        const float t = M(plate, ZTKS), cladding = M(row, ZTKS);
        M(row, col::BaseThickness) = t;
        if (!(cladding > 0.0f)) {
            M(row, col::CladTotalThickness) = t;
        } else if (item(in::CladdingOnTop) == 2.0f) {
            M(row, col::CladTotalThickness) = t + cladding;
            M(row, col::CladdingCredited) = cladding;
        } else {
            const float k = M(comp::SecondLiftingLug + s, col::CladdingCreditFactor);
            const float base = roundUp(t - k * cladding);
            M(row, col::BaseThickness) = base;
            M(row, col::CladdingCredited) = k * cladding;
            M(row, col::CladTotalThickness) = roundUp(base + cladding);
        }
    }
}

}  // namespace

void ResetTubesheetDriverRun() {
    kept = {};
    ResetStstmaRun();
    ResetExternalChartRun();
    ResetFixedDriverRun();
    ResetFixedTemaRun();
    ResetUhxFixedRun();
    ResetUhxFloatingRun();
    ResetUtshtRun();
}

void B_TSHDRV(std::int64_t& restart) {
    Call c;
    c.designCode = wholePart(DesignCodeSpec());
    c.method = code(TSMETH());
    c.exchanger = code(EXCHTP());
    c.givenFront = M(comp::FrontTubesheetWork, col::GivenTubesheetThickness) > 0.0f;
    c.givenRear = M(comp::RearTubesheetWork, col::GivenTubesheetThickness) > 0.0f;
    const std::int64_t pairing = code(TSPAIR());
    c.paired = pairing >= 2 && pairing <= 4;

    for (int cycle = 1;; ++cycle) {
        bool again = false;
        bool rearMinimumApplied = false;
        if (exists(comp::FrontTubesheet)) {
            TubesheetDiameters();
            TubesheetAllowances a = TubesheetAllowanceRules();
            TubesheetTemperatures();
            if (c.exchanger >= 1 && c.exchanger <= 4) {
                float kFront = 0.0f, kRear = 0.0f;
                if (dispatch(c, a, restart, kFront, kRear) == Dispatch::Return) return;
                const bool codeTotal = selectFront(c, a.front, kFront);
                TubesheetLands();
                checkFront(c, a.front, codeTotal);
                rearMinimumApplied = selectRear(c, a.rear, kRear);
                again = raiseTogether(c) || again;
                // The code pages print the plate as built.
                again = (c.exchanger != 1 ? UhxFloatingPlateMoved() : FixedCodePlateMoved()) || again;
                // The TEMA rules check the plate built, not only their own.
                again = fixedTemaPlateMoved(c) || again;
                TubesheetFaceSteps();
            }
        }
        again = afterCalculation(c, rearMinimumApplied) || again;
        UntubedBand();
        again = untubedBandCheck(c) || again;
        again = jointMinimum(c) || again;
        again = recessStepCheck() || again;
        if (!again) break;
        if (cycle == CycleLimit) {
            hostProgress(1, " B_TSHDRV - cycles stopped at the limit of " + std::to_string(CycleLimit) +
                                "; the last thicknesses stand");
            break;
        }
    }

    M(comp::RunWideOptions, 18) = std::min(M(comp::RunWideOptions, 27), M(comp::ShellSideTubesheetData, 27));
    M(comp::RunWideOptions, 19) = std::max(M(comp::RunWideOptions, 28), M(comp::ShellSideTubesheetData, 28));
    if (M(comp::RunWideOptions, 18) > 0.0f && M(comp::RunWideOptions, 19) != 0.0f)
        postAt(0.0f, 795, NoteKind, M(comp::RunWideOptions, 19), M(comp::RunWideOptions, 18));
    claddingSplit();
}

}  // namespace pyrle
