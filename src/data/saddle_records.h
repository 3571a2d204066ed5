// The saddle blocks of the horizontal supports, the values the saddle placing
// hands to the saddle stress calculation and what it keeps between its calls.
// All live for one run.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "data/array.h"

namespace pyrle {

// One block of 23 words per support component 47 to 50 (block k = component - 46).
// Word 1 the saddle's distance from its shell end, 2 the D/10 of the EN check,
// 7 the wear-plate thickness, 9 the saddle angle, 13 the saddle height, 14 the
// chord, 15 the saddle width, 16 the base plate thickness, 17 the bolt spacing,
// 18 the inner width of the base, 19 the bolt hole, 20 the bolt edge distance,
// 21 the web and rib thickness, 22-23 the number of ribs (one 8-byte integer).
struct SadGeo {
    static constexpr std::int64_t Words = 23;
    static constexpr std::int64_t RibsWord = 22;

    Array2<float, Words, 4> w;  // w(word, block)

    void setRibs(std::int64_t block, std::int64_t ribs) {
        static_assert(sizeof ribs == 2 * sizeof(float));
        (void)w(RibsWord + 1, block);  // both words lie inside the block
        std::memcpy(&w(RibsWord, block), &ribs, sizeof ribs);
    }
    std::int64_t ribs(std::int64_t block) const {
        std::int64_t value = 0;
        (void)w(RibsWord + 1, block);
        std::memcpy(&value, &w(RibsWord, block), sizeof value);
        return value;
    }
};
extern SadGeo SADGEO;

// Set by the saddle placing at each of its calls, read by the saddle stress
// calculation: weights in the job's units, lengths as placed.
struct SadHnd {
    float emptyWeight;         // MASTARR(123,5)
    float waterFilledWeight;   // W, MASTARR(123,6)
    float operatingContents;   // MASTARR(124,18) + MASTARR(125,18)
    float waterContents;       // MASTARR(126,18) + MASTARR(127,18)
    float shellLength;         // L
    float headDepth1;          // H1, end A
    float headDepth2;          // H2, end B
    float distance1;           // A1, saddle A from its shell end
    float distance2;           // A2, saddle B from its shell end
};
extern SadHnd SADHND;

// What the saddle placing keeps from one call to the next besides the
// hand-over words (L, A1, A2, H1 and H2 are those of SADHND): the stress
// calculation reads and may change them in the call.
struct SadKeep {
    std::array<std::int64_t, 2> moved;  // 1 when saddle A was moved, 2 when saddle B was
    float chordCut;                     // 1 when the chord was cut to the shell diameter
    float headCode1;                    // end A: 1 ellipsoidal, 2 torispherical, 3 hemispherical, 98, 99
    float headCode2;                    // end B
    float clearanceExtra;               // C0 of the nozzle clearance
    float clearanceHalfWidth;           // C1 of the nozzle clearance
    float reaction1;                    // saddle reactions handed in and out of the stress calculation
    float reaction2;
    float hornWearPlate;                // 1 once the second rule's failing horn asked for a wear plate
    float hornRemedies;                 // remedies the second rule's horn took this run
    float hornAgain;                    // 1: a remedy was taken, place, size and check the saddles again
};
extern SadKeep SADKEEP;

// What the saddle sizing keeps from one call to the next and hands to the end
// checks: the verdicts of the last pass and its splitting values.
struct SadSizKeep {
    bool tensionFails;      // average splitting tension above 0.6 Sy
    bool bendingFails;      // splitting bending above 2/3 Sy
    bool basePlateFails;
    float splitTension;     // sigma t
    float tensionAllowable; // 0.6 Sy
    float splitBending;     // sigma b
    float bendAllowable;    // 2/3 Sy
};
extern SadSizKeep SADSIZKEEP;

// The second saddle rule's result block (words 1 to 200, saddle A then B in
// the pairs) and the wear-plate allowable it keeps when the job names no
// wear-plate material.
struct SadRes {
    Array1<float, 200> w;
    float wearPlateAllowable;
};
extern SadRes SADRES;

// All records zero, as at the start of every run.
void ResetSaddleRecords();

}  // namespace pyrle
