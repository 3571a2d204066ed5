// What the inside floating head hands on: the driver's copies of the job's
// floating-head items, the ring and bolting values the calculation leaves for
// the backing-ring check, and that check's results, which the flange and
// main-component report pages print.
#pragma once

#include <cstdint>

#include "data/array.h"
#include "data/end_check_records.h"

namespace pyrle {

// One result slot of the loose-ring rigidity check (1: component 24, 2: 25).
struct LooseRingSlot {
    float kl;                 // loose-flange factor KL (item 31, or 0.2)
    float modulus;            // E at the design temperature
    float j;                  // rigidity index J, the final one when the ring was stepped
    float m1;                 // first factor of the moment M = M1 x M2
    float m2;                 // second factor of the moment
    float steppedThickness;   // t' after stepping; 0 when not stepped
    float givenNetThickness;  // tg: the given ring thickness less the allowance
    float k;                  // K = outside / inside diameter
    float thicknessUsed;      // t0, the thickness J was first worked with
    float boltSpacing;        // the caller's ninth argument (its minimum bolt spacing)
    float thicknessOut;       // the thickness with its allowance
    std::int64_t method;      // 1 steps the ring; 2 (or other) checks only
};

// The closing check of the floating-head flange and its backing ring as the
// design pass left it. The calculation stores its work record (set A records
// 1 and 2, word w of record r at (w, r)) as component 18, and the driver then
// stores the flange result record over it; the flange report reads it here.
struct FloatingHeadClosingCheck {
    Array2<float, 100, 2> words;
    bool kept;            // a design pass ran the check
    bool stressesFormed;  // the cover's crown radius gave the radial thrusts and the stresses
    float leastBoltSpacing;  // the bolts' minimum spacing the bolting check held them to
};

struct FloatingHeadWords {
    // Copies of the job's items, made by the driver at every call.
    float item3440;
    float item3441;               // printed by the flange report page
    float givenFlangeAllowance;   // item 3442
    float item3443;
    float item3444;
    float item3445;
    float item3446;
    float item3447;
    float givenRingAllowance;     // item 3448: the ring's allowance, both sides
    float givenRingOd;            // item 3435, when above 0
    float givenRingId;            // item 3436, when above 0
    float ringType;               // kt, MASTARR(25,5)
    float taperAngle;             // degrees, ring types 3 and 4

    // Left by the calculation for the backing-ring check.
    float ringOdGoverning;        // Ar of the governing ring case
    float ringIdGoverning;        // Br of the governing ring case
    float clearanceDiameter;      // Dc: clearance plus gasket outside diameter
    float boltCircle;             // C
    float tubesheetOd;            // D_ts, the floating tubesheet
    float ringAllowable;          // Sro
    float maxBoltLoad;            // Wmax
    float reactionDiameter;       // Dr
    float gasketWidth;            // b, effective
    float gasketFactor;           // m
    float ringAllowance;          // the ring's allowance over its loose-ring thickness (both faces)

    // Flange and ring geometry of the calculation and its closing check.
    float flangeAllowance;        // the allowance a given flange thickness is net of
    float boltToEdge;             // (ring outside diameter - C)/2
    float ringIdCorroded;         // Br'
    float ringOd;
    float ringOdCorroded;         // Ar'
    float closingRingCount;       // counter of the closing check's ring thickness
    float closingB;               // B of the closing check
    float closingRingOd;          // ring outside diameter of the closing check

    // Backing-ring results.
    float ringIdUsed;             // Di
    float ringOdUsed;             // Ar
    float splitFactor;            // f2: 2 for ring types 1 and 2, else 1
    float leverArm;               // a = (C - Di)/2
    float y;                      // Y of K = Ar/Di
    float looseRingThickness;     // t_l rounded up; 0 when it cannot be worked
    float shearAllowable;         // 0.8 Sro
    float shearThickness;         // t_s
    float shearThicknessRounded;
    float tubesheetAllowable;     // S_ts
    float stressRatio;            // r = Sro/S_ts
    float shearThicknessScaled;   // t_s r, rounded up
    float shearMinimum;           // rounded t_s, at least the ring minimum of its type
    float scaledShearMinimum;     // rounded t_s r, at least the same
    float ringMinimum;            // what MASTARR(25,7) takes for ring type 5
    float ringPressure;           // P_ring

    // The loose-ring rigidity check.
    Array1<LooseRingSlot, 2> rigidity;

    FloatingHeadClosingCheck closing;

    // The backing ring's rating in each pass (0 design, 1 new and cold, 2 hot
    // and corroded): the net thickness of all its pieces, Y and fs Mmax/Br of
    // its diameter case, and the pressure by those cases, by the loose-ring
    // check and by the closing check (the ring carries the least).
    struct RingRating {
        float t, Y, moment, P2, S, byCases, byLooseRing, byClosing;
    };
    RingRating ringRating[3];
    // The flange thickness each pass's closing check took (the flange as built
    // less its allowance, corroded in the design and hot passes).
    float flangeChecked[3];
};

// The untubed band of the front and rear tubesheet, words 1 to 31 as numbered:
// 1 band height, 2 and 14 shell inside radius, 3 chord, 4/5 bolt-circle length,
// 8 pressure, 9/10 long and short span, 11/12 Z and capped Z, 13 attachment
// factor, 20/21 plate thickness, 22/23 bolt circle, 24/25 bolt load, 26/27 gasket
// arm, 30/31 allowable stress (front, rear).
using UntubedBandWords = Array1<float, 31>;

struct TsFxRs {
    FloatingHeadWords floatingHead;
    UntubedBandWords untubedBand;
    // The backing ring's limits for the face steps of the S and T rear heads,
    // as the design pass of the floating head leaves them (0 without a ring).
    float floatingRingLimit;      // word 60: the ring's shear thickness t_s, rounded up
    float floatingFlangeMinimum;  // word 124: the ring thickness with its allowance of the loose-ring check
    // The per-case arrays of the fixed-tubesheet report in the hosts' layout,
    // T1 to T108 in storage order ("ArPressCasesSS" first), read only behind
    // the flag. No calculation forms this layout: the pages read the code
    // rule's own per-case values, and the arrays' result records are left out.
    Array1<FixedCaseArray, 108> reportArrays;
    bool reportArraysFilled;  // none: false is meant, the pages then read the code rule's per-case values
};
extern TsFxRs TSFXRS;

}  // namespace pyrle
