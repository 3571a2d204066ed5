// Saddle placing of a horizontal vessel: the saddles set along the shell, the
// shell and head records handed to the stress calculation, the bottom nozzles
// kept clear of a saddle that had to be moved, both saddles stored as
// component 47.
#include "calc/supports/saddle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "calc/supports/support_common.h"
#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/saddle_records.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "services/engineering.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

SaddleStressRoutine saddleStressCall = &B_ZICCAL;

namespace {

float& cell(int row, int column) { return MASTARR(row, column); }

constexpr std::int64_t SaddleA = 47;
constexpr std::int64_t SaddleB = 48;
constexpr int RecordWords = 50;

bool supportsFollow() { return cell(1, 18) > 0.0f || item(in::SupportSelector) == 4.0f; }

// The position of saddle A or B; support 49 or 50 follows when it has a
// position of its own.
void placeSaddle(int saddle, float position) {
    cell(saddle, ZDIMA) = position;
    const int follower = saddle + 2;
    if (cell(follower, ZDIMA) > 0.0f && supportsFollow()) cell(follower, ZDIMA) = position;
}

// The first 50 words of record 1 of a component as last restored, typed.
void copyRestored(std::int64_t firstWord) {
    std::copy_n(&COMPRSLT.A(1, 1), RecordWords, &CMPCND(firstWord));
}

void restore(std::int64_t component) {
    std::int64_t status = 0;
    DSKIO(1, 1, 0, component, status);  // never stored: zeros
}

// The shell's external design pressure and allowable, as its cylinder
// calculation stored them (0 without a vacuum).
struct ShellExternal {
    float pressure = 0.0f, allowable = 0.0f;
};

ShellExternal stressRecords() {
    const bool kettleShell = EXCHTP() == 4.0f || (EXCHTP() == 1.0f && cell(1, ZTYP) == 60.0f);
    restore(kettleShell ? comp::KettleShell : comp::ShellCylinder);
    copyRestored(1);
    const ShellExternal external{COMPRSLT.A(cylw::ExternalDesignPressure, 1),
                                 COMPRSLT.A(cylw::ExternalAllowablePressure, 1)};
    restore(comp::FrontHeadCover);
    copyRestored(101);
    std::fill_n(&CMPCND(51), RecordWords, 0.0f);
    restore(comp::RearHeadCover);
    if (cell(comp::ShellCover, ZMAT) > 0.0f) restore(comp::ShellCover);
    copyRestored(51);
    return external;
}

float clearance(int nozzle, float extra, float halfWidth) {
    const float od = std::max({cell(nozzle + 20, ZOD), cell(nozzle + 30, ZOD), cell(nozzle, ZOD)});
    return B_RNDUP(od / 2.0f + extra + halfWidth, 1.0f, RUNSET(run::ThicknessIncrement));
}

void moveNozzle(int nozzle, float position) {
    cell(nozzle, ZDIMA) = position;
    CURCMP() = static_cast<float>(nozzle);
    B_MSGPST(674, WarningKind, 0, 0, 0, 0.0f, 0.0f);
}

bool bottom(int row, float location) { return cell(row, ZNO) == location && cell(row, ZDIMB) == 180.0f; }

// Bottom nozzles on the side of a moved saddle: a nozzle the job placed far
// enough away keeps its place, any other goes to the required distance.
void clearNozzles(bool sideA, float extra, float halfWidth) {
    const float location = sideA ? 3.0f : 7.0f;
    const float saddle = cell(sideA ? SaddleA : SaddleB, ZDIMA);
    for (int i = comp::FirstNozzle; i < comp::FirstNozzle + 10; ++i) {
        if (!bottom(i, location)) continue;
        const float d = clearance(i, extra, halfWidth);
        const float given = cell(i, 23);
        if (sideA) {
            const float p = saddle + d;
            if (given > p)
                cell(i, ZDIMA) = given;
            else
                moveNozzle(i, p);
        } else {
            const float p = saddle - d;
            if (given > 0.0f && given < p)
                cell(i, ZDIMA) = given;
            else
                moveNozzle(i, p);
        }
    }
    for (int j = 51; j <= 60; ++j) {
        if (!bottom(j, location)) continue;
        const float offset = 4.0f * cell(j, ZOD);
        cell(j, ZDIMA) = sideA ? saddle + offset : saddle - offset;
    }
}

}  // namespace

void B_SADDLE() {
    SadHnd& h = SADHND;
    SadKeep& k = SADKEEP;
    h.emptyWeight = cell(123, 5);
    h.waterFilledWeight = cell(123, 6);
    h.operatingContents = cell(124, 18) + cell(125, 18);
    h.waterContents = cell(126, 18) + cell(127, 18);
    k.moved = {0, 0};
    if (cell(123, 8) == 2.0f || cell(SaddleA, ZMAT) == 0.0f || cell(SaddleB, ZMAT) == 0.0f) return;

    const float shellType = cell(1, ZTYP);
    const float od = shellType == 60.0f || shellType == 63.0f ? cell(comp::KettleShell, ZOD) : cell(1, ZOD);
    k.chordCut = 0.0f;
    // A shell without a diameter sets no limit, and no cut goes below 0.
    if (od > 0.0f && cell(121, 3) >= od) {
        const float chord = std::max(0.0f, od - RUNSET(run::ThicknessIncrement));
        cell(121, 3) = chord;
        SADGEO.w(14, 1) = chord;
        SADGEO.w(14, 2) = chord;
        k.chordCut = 1.0f;
    }
    cell(4, 15) = cell(121, 3);
    cell(5, 15) = cell(2, 15);

    if (EXCHTP() == 4.0f)
        h.shellLength = cell(12, ZDIMA) - cell(7, ZDIMA) - cell(11, ZTKS);
    else if (shellType == 60.0f)
        h.shellLength = cell(12, ZDIMA) - cell(12, ZTKS) - cell(11, ZTKS);
    else
        h.shellLength = cell(1, ZDIMA);
    const float L = h.shellLength;
    const float front = cell(11, ZTKS) + cell(21, ZTKS) + cell(21, ZDIMC);
    const float rear = front + L;

    // A distance the job gives wins on every call; otherwise the position of
    // the previous call (or of the job) stands.
    if (item(in::SaddleADistance) > 0.0f) {
        placeSaddle(SaddleA, front + item(in::SaddleADistance));
        h.distance1 = item(in::SaddleADistance);
    } else {
        h.distance1 = cell(SaddleA, ZDIMA) - front;
    }
    if (item(in::SaddleBDistance) > 0.0f) {
        placeSaddle(SaddleB, rear - item(in::SaddleBDistance));
        h.distance2 = item(in::SaddleBDistance);
    } else {
        h.distance2 = rear - cell(SaddleB, ZDIMA);
    }

    const float minimum = cell(121, 5) / 2.0f + RUNSET(run::TwoInchesOr50mm);
    if (h.distance1 < minimum) {
        h.distance1 = minimum;
        placeSaddle(SaddleA, front + minimum);
        k.moved[0] = 1;
    }
    if (h.distance2 < minimum) {
        h.distance2 = minimum;
        placeSaddle(SaddleB, rear - minimum);
        k.moved[1] = 2;
    }
    SADGEO.w(1, 1) = h.distance1;
    SADGEO.w(1, 2) = h.distance2;

    const float rearCylinder = cell(3, ZTYP);
    if (rearCylinder == 71.0f || rearCylinder == 72.0f || rearCylinder == 76.0f || rearCylinder == 77.0f)
        k.headCode1 = 98.0f;
    if (shellType == 60.0f && EXCHTP() != 1.0f && EXCHTP() != 3.0f && rearCylinder != 61.0f &&
        rearCylinder != 62.0f && rearCylinder != 63.0f)
        k.headCode1 = 99.0f;
    if (EXCHTP() == 5.0f) {
        h.headDepth1 = cell(5, ZDIMB);
        h.headDepth2 = cell(6, ZDIMB);
        k.headCode1 = std::max(0.0f, cell(5, ZTYP) - 1.0f);
        k.headCode2 = std::max(0.0f, cell(6, ZTYP) - 1.0f);
    } else {
        h.headDepth2 = static_cast<float>(support::ClosingHeadDepth(7));
        k.headCode2 = std::max(0.0f, cell(7, ZTYP) - 1.0f);
    }

    const ShellExternal external = stressRecords();

    for (std::int64_t r = 1; r <= 5; ++r) std::fill_n(&COMPRSLT.B(1, r), 100, 0.0f);
    SaddleStressArgs args{.shell = std::span<const float, RecordWords>(&CMPCND(1), RecordWords),
                          .headA = std::span<const float, RecordWords>(&CMPCND(101), RecordWords),
                          .headB = std::span<const float, RecordWords>(&CMPCND(51), RecordWords),
                          .designPressure = RUNSET(run::ShellDesignPressure),
                          .temperature = cell(124, 5),
                          .shellLength = h.shellLength,
                          .saddleAngle = cell(2, 15),
                          .saddleWidth = cell(121, 5),
                          .wearPlateGiven = cell(6, 15),
                          .distanceA = h.distance1,
                          .distanceB = h.distance2,
                          .reactionA = k.reaction1,
                          .reactionB = k.reaction2,
                          .vesselWeight = cell(1, 15),
                          .yield = 0.0f,
                          .allowable = 0.0f,
                          .headDepthA = h.headDepth1,
                          .headDepthB = h.headDepth2,
                          .headCodeA = k.headCode1,
                          .headCodeB = k.headCode2,
                          .moved = k.moved,
                          .externalPressure = external.pressure,
                          .allowableExternal = external.allowable};
    saddleStressCall(args);
    h.distance1 = args.distanceA;
    h.distance2 = args.distanceB;
    k.reaction1 = args.reactionA;
    k.reaction2 = args.reactionB;
    h.headDepth1 = args.headDepthA;
    h.headDepth2 = args.headDepthB;
    k.headCode1 = args.headCodeA;
    k.headCode2 = args.headCodeB;
    k.moved = args.moved;

    k.clearanceExtra = UNITSY() >= 2.0f ? 50.0f : 2.0f;
    k.clearanceHalfWidth = cell(47, 18) > 0.0f ? cell(47, 18) / 2.0f : cell(121, 5) - cell(121, 6);
    if (k.moved[0] == 1) clearNozzles(true, k.clearanceExtra, k.clearanceHalfWidth);
    if (k.moved[1] == 2) clearNozzles(false, k.clearanceExtra, k.clearanceHalfWidth);

    std::int64_t status = 0;
    DSKIO(2, 1, 4, SaddleA, status);
}

}  // namespace pyrle
