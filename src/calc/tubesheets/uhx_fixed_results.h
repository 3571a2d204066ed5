// Where the fixed-tubesheet code rule leaves its results: the words of set B,
// the per-case arrays and tables, the keys, the stored records and the cells
// of the Master Array. Used by B_UHXFIX only (and its tests).
#pragma once

#include <array>
#include <cstdint>

#include "calc/tubesheets/uhx_fixed.h"

namespace pyrle::uhxfix {

// The configuration letter of configuration code 1 to 4 (a, b, c, d): the
// one letter the plate, its Dx, its limits and its pages take.
char configurationLetter(int configurationCode);

// The differential pair of a load case: the higher pressure stays (the
// shell side's when equal), the other becomes the higher less dP.
void uhxFixDifferentialPair(float dP, float& ps, float& pt);

// 20 tables of 7 load cases: table t, case c at (t - 1) * 7 + (c - 1).
using Tables = std::array<float, 140>;
inline std::size_t tableAt(int t, int c) { return static_cast<std::size_t>((t - 1) * 7 + (c - 1)); }

// Every word of set B records 1 to 5 that one load case gives (record 2 word
// 59 set to 0; the per-case tables are not touched).
void writeCaseWords(const UhxFixSetup& s, int c, const UhxFixCase& r);
// The case's elements of the per-case arrays of tubesheet s.index.
void writeCaseArrays(const UhxFixSetup& s, int c, const UhxFixCase& r);
// The tube margin array of a case, which a case writes only while its tubes
// are compressed.
void writeTubeMargin(const UhxFixSetup& s, int c, float margin);
// The case's column of the 20 per-case tables.
void writeCaseTable(Tables& tables, const UhxFixSetup& s, int c, const UhxFixCase& r);
// The tables into set B from record 2 word 75 to record 4 word 14.
void tablesIntoRecords(const Tables& tables);

// The result keys of a design run from set B as the governing case left it.
struct KeyValues {
    int governing = 0;
    float required = 0.0f;          // required thickness of the governing case
    std::int64_t optMethod = 0;     // as reported (2 in place of 1 with a band)
    float channelMax4567 = 0.0f;    // SPS,c of the last thermal case calculated
    float shellMax4567 = 0.0f;      // kP Ss of the last thermal case calculated
    bool enTubeBuckling = false;    // the EN pages: the tubes also held to sigma t,bk
};
void writeKeys(const KeyValues& k);

// The largest tube stress magnitude, sigma t,o (array 22) or sigma t,i (array
// 84), over both tubesheets and all cases.
float longestTubeStress();

// col::CodeLeastThickness of the further tubesheet record of an end whose
// channel is integral with the tubesheet; other ends leave the word alone.
void integralChannelWord(const UhxFixSetup& s);

}  // namespace pyrle::uhxfix
