// Flange defaults: which body flanges, gaskets and bolting each end has for the
// exchanger type, the end flags the gasket rows carry, and the flange kinds
// (column 5) left open by the job.
#include <cstdint>

#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "platform/host.h"
#include "services/results.h"

namespace pyrle {

namespace {

bool within(float x, float low, float high) { return x >= low && x <= high; }
bool hasMaterial(int row) { return MASTARR(row, ZMAT) > 0.0f; }
bool anyMaterial(int row) { return MASTARR(row, ZMAT) != 0.0f; }

float& frontFlag() { return MASTARR(comp::FrontHeadCylinder, ZNO); }
float& rearFlag() { return cells::RearHeadStepped(); }

void takeWhereNone(float& to, float from) {
    if (!(to > 0.0f)) to = from;
}

// Fixed tubesheets: the parts at each end.
void fixedTubesheetEnds() {
    for (int i = 0; i <= 1; ++i) {
        float& tubesheetType = MASTARR(11 + i, ZTYP);
        if (!(tubesheetType > 0.0f)) tubesheetType = 1.0f;
        const int cover = 5 + i;
        if (MASTARR(cover, ZTYP) == 1.0f && anyMaterial(cover)) {
            takeWhereNone(MASTARR(33 + i, ZMAT), MASTARR(31 + i, ZMAT));
            takeWhereNone(MASTARR(103 + i, ZMAT), MASTARR(101 + i, ZMAT));
            takeWhereNone(MASTARR(19 + i, ZMAT), MASTARR(17 + i, ZMAT));
            takeWhereNone(MASTARR(19 + i, ZTYP), MASTARR(17 + i, ZTYP));
        }
        if (hasMaterial(24 + i)) tubesheetType = 2.0f;
        // Heads 30 to 35 are welded to the tubesheet: no flange between them,
        // unless a type 7 cover asks for one.
        const bool keepsFlange = MASTARR(cover, ZTYP) == 7.0f && item(207 + i) == 2.0f;
        if (within(MASTARR(2 + i, ZTYP), 30.0f, 35.0f) && !keepsFlange) {
            tubesheetType = 0.0f;
            MASTARR(31 + i, ZMAT) = 0.0f;
            MASTARR(101 + i, ZMAT) = 0.0f;
            MASTARR(17 + i, ZMAT) = 0.0f;
            MASTARR(17 + i, ZTYP) = 0.0f;
        }
    }
    float& front = MASTARR(comp::FrontHeadCylinder, ZTYP);
    const bool flanged = hasMaterial(17) || hasMaterial(21);
    if (front == 31.0f && !flanged) front = 32.0f;
    else if (front == 32.0f && flanged) front = 31.0f;
}

// Flange 22 types of 51 and above in the ring-flange numbering.
float ringType(float type) {
    if (type == 51.0f) return 11.0f;
    if (type == 52.0f) return 21.0f;
    if (type == 53.0f) return 31.0f;
    if (type >= 54.0f) return 41.0f;
    return type;
}

// Floating heads, U-tubes and kettles: the shell-cover and rear flanges.
void otherEnds() {
    const float exchtp = EXCHTP();
    const float rear = MASTARR(comp::RearHeadCylinder, ZTYP);
    if (MASTARR(comp::ShellCover, ZTYP) != 1.0f) {
        if (within(rear, 80.0f, 89.0f) || within(rear, 40.0f, 49.0f)) return;
        takeWhereNone(MASTARR(comp::LastBodyFlange, ZMAT), MASTARR(comp::RearShellFlange, ZMAT));
        if (exchtp == 3.0f && MASTARR(comp::RearShellFlange, ZTYP) >= 50.0f) {
            MASTARR(comp::RearShellFlange, ZTYP) = ringType(MASTARR(comp::RearShellFlange, ZTYP));
            B_MSGPST(37, WarningKind, 0, 0, 0, 0.0f, 0.0f);
        }
        MASTARR(comp::LastBodyFlange, ZTYP) = MASTARR(comp::RearShellFlange, ZTYP);
    }
    if ((exchtp == 4.0f && within(rear, 51.0f, 63.0f)) || exchtp == 3.0f) {
        float& rearCover = MASTARR(comp::RearHeadCover, ZTYP);
        if (rearCover == 1.0f) rearCover = 5.0f;
        float& flange18 = MASTARR(comp::FloatingHeadFlange, ZTYP);
        if (hasMaterial(18) && !(exchtp == 3.0f && flange18 == 14.0f)) flange18 = rearCover == 5.0f ? 11.0f : 15.0f;
    }
}

// TEMA class 3: a note for the first flange of each end with an ordinary gasket.
void classThreeGaskets() {
    struct Joint {
        int flange, gasket;
        bool front, rear;  // the end flags it reads and sets
    };
    constexpr Joint kJoints[] = {{17, 31, true, false}, {19, 33, true, false}, {21, 35, true, true},
                                 {18, 32, false, true}, {20, 34, false, true}, {23, 36, false, true}};
    const bool ringJoint = within(MASTARR(comp::FrontGasketRow, ZMAT), 1388.0f, 1391.0f);
    for (const Joint& j : kJoints) {
        const float flag = j.front ? frontFlag() : rearFlag();
        const float gasket = MASTARR(j.gasket, ZMAT);
        if (!hasMaterial(j.flange) || gasket == 1383.0f || gasket == 1384.0f || ringJoint || flag == 1.0f) continue;
        CURCMP() = static_cast<float>(j.flange);
        B_MSGPST(458, NoteKind, 0, 0, 0, 0.0f, 0.0f);
        if (j.front) frontFlag() = 1.0f;
        if (j.rear) rearFlag() = 1.0f;
    }
}

bool ringFlange(int f) { return MASTARR(f, ZTYP) > 0.0f && !(MASTARR(f, ZTYP) > 31.0f); }

void radiography(float enteredComponent) {
    // The finding is the unit's, not that of the last flange that got a note.
    CURCMP() = enteredComponent;
    const bool rearCounts = EXCHTP() != 3.0f && EXCHTP() != 4.0f;
    if (MASTARR(comp::TubeSide, col::Radiography) > 2.0f &&
        (ringFlange(17) || (rearCounts && ringFlange(18)) || ringFlange(19) || ringFlange(20)))
        B_MSGPST(148, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    if (MASTARR(comp::ShellSide, col::Radiography) > 2.0f && (ringFlange(21) || ringFlange(22) || ringFlange(23)))
        B_MSGPST(148, WarningKind, 0, 0, 0, 0.0f, 0.0f);
}

}  // namespace

void B_FLSET() {
    hostProgress(1, " B_FLSET - Setting up flange default values");
    const float entered = CURCMP();
    const float front = MASTARR(comp::FrontHeadCylinder, ZTYP);
    if (front != 11.0f && front != 31.0f && front != 32.0f && hasMaterial(19))
        B_MSGPST(675, ErrorKind, 0, 0, 0, 0.0f, 0.0f);
    if (hasMaterial(38) && MASTARR(comp::Tubes, ZMAT) < 401.0f) B_MSGPST(530, ErrorKind, 0, 0, 0, 0.0f, 0.0f);
    if (EXCHTP() == 4.0f && !hasMaterial(6)) MASTARR(comp::RearHeadCover, ZTYP) = 0.0f;

    if (EXCHTP() == 1.0f) fixedTubesheetEnds();
    else if (EXCHTP() != 5.0f) otherEnds();

    const float ends = cells::FlangeMark();
    if (ends == 2.0f || ends == 4.0f) frontFlag() = 1.0f;
    if (ends == 3.0f || ends == 4.0f || (item(in::ShellSideOnly) == 2.0f && item(in::RearFlangeMark) == 2.0f)) rearFlag() = 1.0f;

    if (TEMCLS() == 3.0f) classThreeGaskets();

    for (int row : {31, 33, 35}) {
        if (hasMaterial(row) && frontFlag() > 0.0f) MASTARR(row, ZNO) = 1.0f;
    }
    for (int row : {32, 34, 36}) {
        if (hasMaterial(row) && rearFlag() > 0.0f) MASTARR(row, ZNO) = 1.0f;
    }

    radiography(entered);

    for (int f = comp::FirstBodyFlange; f <= comp::LastBodyFlange; ++f) {
        if (anyMaterial(f) && !(MASTARR(f, ZNO) > 0.0f)) MASTARR(f, ZNO) = 1.0f;
    }
    // Kinds 3 to 6 need the flange's column 13; without it the defaults below wait.
    bool unsettled = false;
    for (int f = comp::FirstBodyFlange; f <= comp::LastBodyFlange; ++f) {
        if (anyMaterial(f) && within(MASTARR(f, ZNO), 3.0f, 6.0f) && !(MASTARR(f, ZDIMH) > 0.0f)) {
            CURCMP() = static_cast<float>(f);
            B_MSGPST(326, WarningKind, 0, 0, 0, MASTARR(f, ZNO), 0.0f);
            unsettled = true;
        }
    }
    if (!unsettled) {
        if (MASTARR(comp::FrontHeadCylinder, ZTYP) == 35.0f) MASTARR(comp::FrontCoverFlange, col::GasketFacingSketch) = 3.0f;
        if (MASTARR(comp::RearHeadCylinder, ZTYP) == 35.0f) MASTARR(comp::RearCoverFlange, col::GasketFacingSketch) = 3.0f;
        for (int f = comp::FirstNozzleFlange; f < comp::FirstNozzleFlange + 10; ++f) {
            if (anyMaterial(f) && !(MASTARR(f, ZNO) > 0.0f)) MASTARR(f, ZNO) = 1.0f;
        }
    }

    if (MASTARR(comp::FrontHeadCylinder, ZTYP) == 35.0f) MASTARR(comp::FrontTubesheet, ZTYP) = 1.0f;
    if (MASTARR(comp::RearHeadCylinder, ZTYP) == 35.0f) MASTARR(comp::RearTubesheet, ZTYP) = 1.0f;
    for (int f = comp::FirstBodyFlange; f <= comp::LastBodyFlange; ++f) {
        if (!anyMaterial(f)) MASTARR(f + 14, 19) = 0.0f;
    }
    CURCMP() = entered;
}

}  // namespace pyrle
