// The tubesheet section: completes the tubesheet geometry, dispatches to the
// tubesheet drivers, chooses and checks each tubesheet's thickness and repeats
// until no rule changes a thickness any more.
#include <algorithm>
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
};

float roundUp(float x) { return B_RNDUP(x, 1.0f, w(1)); }

void post(std::int64_t number, std::int64_t kind, float v1 = 0.0f, float v2 = 0.0f) {
    B_MSGPST(number, kind, 0, 0, 0, v1, v2);
}
void postAt(float component, std::int64_t number, std::int64_t kind, float v1 = 0.0f, float v2 = 0.0f) {
    CURCMP() = component;
    post(number, kind, v1, v2);
}

bool notesOnly() { return M(37, 16) == 2.0f; }

// A frozen or given thickness that leaves too little for the flanged extension.
void extensionShort(float frozen, float effective, float required) {
    if (!(frozen > 0.0f)) return;
    if (notesOnly())
        post(856, NoteKind);
    else
        post(806, WarningKind, effective, required);
}

enum class Dispatch { Done, Return };

// Thickness inputs and the tubesheet driver of the exchanger type; the code
// thicknesses in force come back in K.
Dispatch dispatch(Call& c, TubesheetAllowances& a, std::int64_t& restart, float& kFront, float& kRear) {
    SideAllowances& f = a.front;
    SideAllowances& r = a.rear;
    const std::int64_t cls = code(TEMCLS());
    const bool fixed = c.exchanger == 1;
    float tFront, tRear;
    if (fixed) {
        tFront = M(11, 31) > 0.0f ? M(11, 31) : 0.0f;
        tRear = M(12, 31) > 0.0f ? M(12, 31) : 0.0f;
        if (c.frontRaised) tFront = M(11, ZTKS);
        if (c.rearRaised) tRear = M(12, ZTKS);
    } else {
        tFront = M(11, 31) > 0.0f ? M(11, 31) - f.at - f.cs : 0.0f;
        tRear = M(12, 31) > 0.0f ? M(12, 31) - r.at - r.cs : 0.0f;
    }

    float result1 = 0.0f, result2 = 0.0f;
    if (fixed) {
        const bool skip = (c.designCode == 2 && c.method == 1) ||
                          ((c.designCode == 2 || c.designCode == 3) && cls == 4 && c.method != 2);
        if (!skip) {
            tubesheetCalls.tsfxma(tFront, f.cs, f.at, tRear, c.temaFront, c.temaRear, c.codeFront, c.codeRear,
                                  restart);
            if (M(46, 16) == 1.0f) return Dispatch::Return;
        }
        if (M(15, 16) == 1.0f) f.at = f.ct;
        if (M(16, 16) == 1.0f) r.at = r.ct;
        if (!(c.designCode == 2 && c.method > 1 && c.method < 3))
            B_NOPSUB(tFront, f.cs, f.at, tRear, r.cs, r.at, c.codeFront, c.codeRear, result1, result2);
    } else {
        float totalFront = 0.0f, totalRear = 0.0f;
        if (!((c.designCode == 2 || c.designCode == 3) && cls == 4)) {
            tubesheetCalls.ststma(tFront, f.cs, f.at, tRear, r.cs, r.at, c.temaFront, c.temaRear, c.codeFront,
                                  c.codeRear, restart);
            if (M(15, 16) == 1.0f) f.at = f.ct;
            if (M(16, 16) == 1.0f) r.at = r.ct;
            if (rearHead() != 7) {
                totalFront = roundUp(c.temaFront + f.cs + f.at);
                tubesheetCalls.ftsmaw(tFront, totalFront, f.at, f.cs, 11.0f);
                totalRear = roundUp(c.temaRear + r.at + r.cs);
                tubesheetCalls.ftsmaw(tRear, totalRear, r.at, r.cs, 12.0f);
            }
        }
        if (M(11, ZTKS) > 0.0f) totalFront = M(11, ZTKS);
        if (M(12, ZTKS) > 0.0f) totalRear = M(12, ZTKS);
        B_NOPFLT(totalFront, f.cs, f.at, totalRear, r.cs, r.at, c.codeFront, c.codeRear, result1, result2);
    }
    kFront = c.designCode == 2 ? result1 : c.codeFront;
    kRear = c.designCode == 2 ? result2 : c.codeRear;
    return Dispatch::Done;
}

// The front thickness by the rule choice, its minimum and its total; true when
// the selected thickness is the whole total (a fixed unit's code result with
// MASTARR(15,20) = 1).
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
    M(15, ZDIMF) = c.codeFront;
    M(16, ZDIMF) = c.codeRear;
    if (c.method == 1 || cls == 4) {
        if (kFront > 0.0f) s = kFront;
        if (c.exchanger == 2 && M(11, 16) > 0.0f) {
            s = std::max(kFront, M(11, 16));
            if (c.givenFront && M(11, ZTKS) < M(11, 16)) {
                if (notesOnly())
                    post(856, NoteKind);
                else
                    post(538, WarningKind, M(11, ZTKS), M(11, 16));
            }
        }
    }
    if (c.method == 2 && tema > 0.0f) s = tema;

    const float minimum = M(13, 31);
    if (!c.givenFront && minimum > 0.0f && s < minimum) {
        s = minimum;
        post(732, NoteKind);
    } else if (c.givenFront && minimum > 0.0f && M(11, 31) < minimum) {
        post(733, WarningKind);
    }

    kept.totalFront = s + f.cs + f.at;
    if (c.exchanger == 1 && (c.method == 1 || codeGoverns) && M(15, 20) == 1.0f) {
        kept.totalFront = s;
        M(15, ZDIMF) = c.codeFront - f.cs - f.at;
        return true;
    }
    return false;
}

// The channel-side or shell-side step depth at a body flange.
float stepAt(std::int64_t flange, std::int64_t stepItem) {
    float d = w(203) > 0.0f ? w(31) * w(203) : w(20);
    if (flangeType31or32(flange)) d = 0.0f;
    if (item(stepItem) > 0.0f) d = item(stepItem);
    return d;
}

// What the recesses and the face step leave of the front for its flanged extension.
void checkFront(Call& c, const SideAllowances& f, bool codeTotal) {
    const std::int64_t rear = rearHead();
    const bool pToW = rear >= 4 && rear <= 8;
    if (pToW) {
        if (!exists(21) || item(1638) != 1.0f) kept.arrangement = 1.0f;
        if (!exists(17)) kept.arrangement = 2.0f;
    }
    if (c.exchanger == 1 || kept.arrangement > 0.0f) {
        if (code(M(11, ZTYP)) == 1 && code(M(2, ZNO)) == 1) {
            kept.stepFront = stepAt(17, 1039);
            if (kept.arrangement == 2.0f) kept.stepFront = stepAt(21, 1035);
        }
        float tubeSide = std::max(f.at, M(11, ZDIMC)) + kept.stepFront;
        if (pToW && kept.arrangement == 1.0f && exists(17) && exists(21)) tubeSide = 2.0f * tubeSide - M(11, ZDIMF);
        kept.tubeSideFront = tubeSide;
        kept.landFront = M(11, ZDIMF) > 0.0f ? M(11, ZDIMF) : 0.0f;
        const float frozen = M(11, 31);
        const float effective =
            (frozen > 0.0f ? frozen : kept.totalFront) + M(15, ZTKS) - kept.landFront - tubeSide;
        const float required = M(11, 16);
        if (effective < required) {
            float deficit = required - effective;
            if (w(95) >= 2.0f) deficit = roundUp(deficit);
            c.deficitFront = deficit;
            kept.totalFront = codeTotal ? kept.selectedFront + deficit
                                        : kept.selectedFront + f.cs + deficit + f.at;
            if (!c.givenFront) post(779, NoteKind);
            extensionShort(frozen, effective, required);
        }
    }
    M(11, 22) = f.at;
    M(11, 23) = f.cs;
    if (!(M(11, 31) > 0.0f)) {
        M(11, ZTKS) = roundUp(kept.totalFront);
        if (c.deficitFront > 0.0f) c.frontRaised = true;
    }
}

// The rear thickness by the rule choice and, for fixed units, its check;
// true when its minimum was applied.
bool selectRear(Call& c, SideAllowances& r, float kRear) {
    if (exists(12)) CURCMP() = 12.0f;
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
    const float minimum = M(14, 31);
    if (!c.givenRear && minimum > 0.0f && s < minimum) {
        s = minimum;
        post(732, NoteKind);
        minimumApplied = true;
    } else if (c.givenRear && minimum > 0.0f && M(12, 31) < minimum && !c.bothFrozen) {
        post(733, WarningKind);
    }

    const bool fixed = c.exchanger == 1;
    const bool codeTotalOnly = fixed && (c.method == 1 || codeGoverns) && M(16, 20) == 1.0f;
    kept.totalRear = s + r.cs + r.at;
    if (codeTotalOnly) {
        kept.totalRear = s;
        M(16, ZDIMF) = c.codeRear - r.cs - r.at;
    }

    if (fixed) {
        float step = 0.0f;
        if (code(M(12, ZTYP)) == 1 && code(M(3, ZNO)) == 1) {
            step = w(20);
            if (flangeType31or32(18)) step = 0.0f;
            if (w(203) > 0.0f) step = w(31) * w(203);
            if (item(1089) > 0.0f) step = item(1089);
        }
        kept.stepRear = step;
        const bool headN = rearHead() == 3;
        const float required = headN ? 0.0f : M(12, 16);
        const float tubeSide = std::max(r.at, M(12, ZDIMC)) + step;
        kept.tubeSideRear = tubeSide;
        kept.landRear = M(12, ZDIMF) > 0.0f ? M(12, ZDIMF) : 0.0f;
        const float frozen = M(12, 31);
        const float effective = (frozen > 0.0f ? frozen : kept.totalRear) + M(16, ZTKS) - kept.landRear - tubeSide;
        if (effective < required) {
            const float deficit = required - effective;
            c.deficitRear = deficit;
            kept.totalRear = codeTotalOnly ? s + deficit : kept.totalRear + deficit;
            if (!c.givenRear && !headN) post(779, NoteKind);
            extensionShort(frozen, effective, required);
        }
    }

    M(15, ZDIME) = kept.selectedFront;
    M(16, ZDIME) = s;
    if (!(M(12, 31) > 0.0f)) {
        M(12, ZTKS) = roundUp(kept.totalRear);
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
        const float m = std::max(M(11, ZTKS), M(12, ZTKS));
        if (c.frontRaised && !c.givenFront) M(11, ZTKS) = M(11, 31) = m;
        if (c.rearRaised && !c.givenRear) M(12, ZTKS) = M(12, 31) = m;
        if (!c.givenRear && M(12, ZTKS) < M(11, ZTKS) && rearHead() != 7) M(12, ZTKS) = M(12, 31) = M(11, ZTKS);
        again = true;
    }
    const float L = w(100);
    if (M(3, ZTYP) > 80.0f && M(3, ZTYP) < 90.0f && M(12, ZTKS) < 1.5f * L) {
        if (!(M(12, 31) > 0.0f)) M(12, ZTKS) = 1.5f * L;
        if (!(M(11, 31) > 0.0f)) M(11, ZTKS) = std::max(M(11, ZTKS), M(12, ZTKS));
    }
    return again;
}

// Same-material fixed tubesheets, message 61, the frozen rear minimum, the
// component of message 855, the W-head ring and the double tubesheets.
bool afterCalculation(Call& c, bool rearMinimumApplied) {
    bool again = false;
    const bool fixed = c.exchanger == 1;
    float& front = M(11, ZTKS);
    float& rear = M(12, ZTKS);
    if (fixed && !c.paired && !c.givenFront && !c.givenRear && exists(11) && M(11, ZMAT) == M(12, ZMAT) &&
        front != rear) {
        const float t = std::max(front, rear);
        front = rear = M(11, 31) = M(12, 31) = t;
        again = true;
    }
    if (exists(11) && exists(12) && front != rear) {
        CURCMP() = 0.0f;
        if (c.designCode == 1) post(61, WarningKind);
    }
    if (fixed && rearMinimumApplied && !c.rearMinimumChecked) {
        c.rearMinimumChecked = true;
        if (!(M(11, 31) > 0.0f) && !(M(12, 31) > 0.0f)) {
            M(11, 31) = front;
            M(12, 31) = rear;
            c.bothFrozen = true;
            again = true;
        }
    }
    if (c.designCode == 1) {
        if (exists(11) && !(front > M(38, ZOD))) CURCMP() = 11.0f;
        if (exists(12) && !(rear > M(38, ZOD))) CURCMP() = 12.0f;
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
        if ((M(16, 13) > 0.0f && rear > M(16, 13)) || (M(15, 13) > 0.0f && front > M(15, 13)) ||
            (M(11, ZTKS) > 0.0f && front > M(11, ZTKS)) || (M(12, ZTKS) > 0.0f && rear > M(12, ZTKS)))
            post(855, NoteKind);
        return false;
    }
    if (c.paired) return false;
    const float band = std::max(front, rear);
    const float K = std::max(M(15, ZDIMF), M(16, ZDIMF));
    c.bandCode = K;
    // Without a band plate there is nothing to raise to.
    if (!(band > 0.0f)) return false;
    float f = roundUp(band);
    if (c.method == 2)
        f = std::max({f, kept.totalFront, kept.totalRear});
    else
        f = std::max(f, K);
    bool again = false;
    if (!c.givenFront && exists(11) && M(11, ZTKS) < f - 1e-6f) {
        CURCMP() = 11.0f;
        M(11, ZTKS) = M(11, 31) = f;
        if (K > 0.0f && K < band) post(775, NoteKind, K, band);
        if (K > 0.0f) again = true;
    }
    if (!c.givenRear && exists(12) && M(12, ZTKS) < f - 1e-6f) {
        M(12, ZTKS) = M(12, 31) = f;
        again = true;
    }
    if (c.givenFront && M(11, ZTKS) < band) postAt(0.0f, 754, NoteKind, M(11, ZTKS), band);
    return again;
}

// The least thickness the tube-to-tubesheet joint type needs.
bool jointMinimum(Call& c) {
    const std::int64_t type = wholePart(M(38, 9));
    float least = 0.0f;
    if (type == 2 || type == 7) least = 2.0f * w(20) + w(2);
    if (type == 3 || type == 8) least = 3.0f * w(20) + 2.0f * w(2);
    if (!(least > 0.0f) || !exists(11) || !(M(11, ZTKS) < least)) return false;
    if (c.givenFront) {
        if (c.method != 2) postAt(0.0f, 810, WarningKind, c.bandCode, least);
        return false;
    }
    // The rear only ever goes up to the joint minimum, and only when not given.
    if (exists(12) && !c.givenRear && M(12, ZTKS) < least) M(12, ZTKS) = M(12, 31) = least;
    CURCMP() = 0.0f;
    if (c.designCode == 3 || c.designCode == 4) c.bandCode = std::max(M(15, ZDIMF), M(16, ZDIMF));
    M(11, ZTKS) = M(11, 31) = least;
    if (c.bandCode > 0.0f) post(809, NoteKind, c.bandCode, least);
    return true;
}

// Whether the recess and face step leave enough of a changed tubesheet, else
// the fixed-tubesheet calculation takes the diameter at the step.
bool recessStepCheck() {
    if (!(kept.stepFront > 0.0f) && !(kept.stepRear > 0.0f)) return false;
    if (!exists(12)) M(12, ZTKS) = 0.0f;
    const float front = M(11, ZTKS), rear = M(12, ZTKS);
    if (front == kept.checkedFront && rear == kept.checkedRear) return false;
    const float margin = w(95) > 1.0f ? 10.0f : 0.375f;
    const float leftFront = front - kept.landFront - kept.tubeSideFront;
    const float leftRear = rear - kept.landRear - kept.tubeSideRear;
    const float needFront = std::min(0.75f * front, front - margin);
    const float needRear = std::min(0.75f * rear, rear - margin);
    bool again = false;
    if (needFront > leftFront) {
        B_TSGDIA(11);
        again = true;
    } else {
        M(49, 18) = 0.0f;
    }
    if (needRear > leftRear && exists(12)) {
        B_TSGDIA(12);
        again = true;
    } else {
        M(50, 18) = 0.0f;
    }
    kept.checkedFront = front;
    kept.checkedRear = rear;
    return again;
}

// Base and cladding of each tubesheet.
void claddingSplit() {
    for (std::int64_t s = 0; s < 2; ++s) {
        const std::int64_t plate = 11 + s, row = 15 + s;
        if (!exists(plate)) continue;
        const float t = M(plate, ZTKS), cladding = M(row, ZTKS);
        M(row, 26) = t;
        if (!(cladding > 0.0f)) {
            M(row, 25) = t;
        } else if (item(1118) == 2.0f) {
            M(row, 25) = t + cladding;
            M(row, 27) = cladding;
        } else {
            const float k = M(9 + s, 31);
            const float base = roundUp(t - k * cladding);
            M(row, 26) = base;
            M(row, 27) = k * cladding;
            M(row, 25) = roundUp(base + cladding);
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
}

void B_TSHDRV(std::int64_t& restart) {
    Call c;
    c.designCode = wholePart(DesignCodeSpec());
    c.method = code(TSMETH());
    c.exchanger = code(EXCHTP());
    c.givenFront = M(15, 13) > 0.0f;
    c.givenRear = M(16, 13) > 0.0f;
    const std::int64_t pairing = code(TSPAIR());
    c.paired = pairing >= 2 && pairing <= 4;

    for (int cycle = 1;; ++cycle) {
        bool again = false;
        bool rearMinimumApplied = false;
        if (exists(11)) {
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
                if (c.exchanger != 1) again = UhxFloatingPlateMoved() || again;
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

    M(128, 18) = std::min(M(128, 27), M(129, 27));
    M(128, 19) = std::max(M(128, 28), M(129, 28));
    if (M(128, 18) > 0.0f && M(128, 19) != 0.0f) postAt(0.0f, 795, NoteKind, M(128, 19), M(128, 18));
    claddingSplit();
}

}  // namespace pyrle
