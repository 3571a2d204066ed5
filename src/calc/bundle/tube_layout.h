// The tube layout: B_TUBLAY and the steps it calls at its end.
#pragma once

#include <cstdint>

namespace pyrle {

// The 47 by-reference arguments of B_TUBLAY, in order. Lengths in the job's
// unit length; "out" marks what the layout may write back.
struct TubeLayoutArgs {
    std::int64_t mode;      // 1  the bundle section passes 3
    float unitSystem;       // 2  below 2: inch
    float shellKind;        // 3  2, 3, 4: a longitudinal baffle splits the field
    float rearHead;         // 4  7: U-tube bundle
    float temaClass;        // 5  TEMCLS
    float shellId;          // 6
    float otlDia;           // 7  outer tube limit
    float tubeOd;           // 8
    float pitch;            // 9
    float pattern;          // 10 1 30 deg, 2 60, 3 90, 4 45
    float passes;           // 11
    float arrangement;      // 12 0 choose, 1, 2, 3; out: 3 when switched to 3
    float baffleType;       // 13 1..3 segmental, 4 no cut lines, 5 no tubes in window
    float cut1;             // 14 fraction
    float cut2;             // 15 0: table
    float cut3;             // 16 0: table
    float cutOrient;        // 17 1 horizontal, 2 vertical, 3 rotated square
    float baffleOd;         // 18 0: shell ID less the clearance
    float sideZone;         // 19
    float topZone;          // 20
    float bottomZone;       // 21
    float uBendDia;         // 22 smallest U-bend diameter; out: may be raised
    float baffleClearance;  // 23 0: TEMA
    float tieRods;          // 24 negative: no tie rods
    float tieRodDia;        // 25 0: TEMA
    float spacerDia;        // 26 0: by the tie rod
    // 27 is passed by no caller and read by no step.
    float targetTubes;      // 28 0: as many as fit
    float laneWidth;        // 29 0: TEMA
    float imbalancePct;     // 30 0: 5 percent
    float xShift;           // 31 >0 replaces, <0 zero below 4 passes
    float yShift;           // 32 >0 replaces, <0 zero
    float rowParity;        // 33 2: first row offset, other non-zero: not offset
    float rowAnchor;        // 34 >0 rows anchored at the centre line; 1, 2 further rules
    float tieRodCount;      // 35 0: TEMA
    float sealStrips;       // 36 for the sealing strips
    float impingement[10];  // 37..46 for the impingement options
    float laneReduction;    // 47 less the default lane width, inch units
};

// Lays the tubes out into TLAYCM and words 1 to 72, 143 to 146 of COMPRSLT set B.
void B_TUBLAY(TubeLayoutArgs& a);

// What the chosen trial leaves besides the record (read by the result words).
struct TubeLayoutChosen {
    bool found;          // a trial was accepted in this call
    int arrangement;     // 1, 2, 3
    float xShift;        // of the chosen trial (XShift holds the last trial's)
    float yShift;
    std::int64_t rows;   // rows of the chosen layout
    int bands;           // its pass bands
    bool stoppedEarly;   // the trial series ended on the row limit or a window edge
    float outlineArea;   // twice the outline area and perimeter (words 143, 144)
    float outlinePerimeter;
};
extern TubeLayoutChosen TLCHOSEN;

// Steps B_TUBLAY calls at its end.
void B_TLSAVE();                                    // working block to the result block
void B_TLMAPD();                                    // tube map decoding
void B_TLSEAL(float& unitSystem, float& strips);    // sealing strips
void B_TLOPTN(float& shellId, float (&options)[10], float& unitSystem);  // impingement
void B_TLBAFW();                                    // baffle windows
// Outline, U-bends, spaces and words 121 to 136 after the trials; `full` false
// on the early exits, which do the row words only.
void TubeLayoutResults(const TubeLayoutArgs& a, bool full);
// Outermost x a tube centre may take: the side clear zone, or the cut line of a
// baffle of kind 5 cut vertically, whichever is nearer; else the outer tube limit.
float LayoutSideLimit(const TubeLayoutArgs& a);

}  // namespace pyrle
