// Blocks the tubesheet section's writers read that no calculation of the
// engine fills yet: they hold zeros for the whole run. Views are 1-based and
// range-checked; an element outside its block reads as not a number, so a
// page prints "-" rather than a neighbour's value.
#pragma once

#include <cstdint>

#include "data/array.h"
#include "data/text.h"

namespace pyrle {

// Check of a tubesheet extended as a flange: pair n is the two words from
// word n on, element p for position p (1 or 2).
struct TsSideV {
    Array1<float, 42> words;  // unfilled: the extended-plate pages print '-'
    float pair(std::int64_t n, std::int64_t p) const;
};
extern TsSideV TSSIDEV;

// Work block of the fixed-tubesheet calculation: arrays of 2 by 7 values
// (tubesheet i, load case k) beginning at word a.
struct FxLCas {
    Array1<float, 1316> words;  // unfilled: zeros (block no calculation fills)
    float at(std::int64_t a, std::int64_t i, std::int64_t k) const;
};
extern FxLCas FXLCAS;

// Tubesheet property block, words 1 to 53.
struct TsProp {
    Array1<float, 53> words;  // unfilled: zeros (block no calculation fills)
    float word(std::int64_t n) const;
};
extern TsProp TSPROP;

// Tubesheet values of the national codes 2 and 3.
using TsDnFl = Array1<float, 26>;
extern TsDnFl TSDNFL;

// Work data of the ASME fixed-tubesheet pages: case arrays of 208 values,
// element (g, s, k, S) for case group 1 to 4, side 1 to 2, load case 1 to 13
// and result set 1 to 2.
// W22 and W23 are the pair searched for the governing load case. Nothing
// fills the block yet: `filled` covers W1 to W21, V1 to V4 and the two
// selector values, `pairFilled` the pair.
struct TsFxWork {
    Array1<Array1<float, 208>, 23> cases;  // W1 to W23; unfilled: the pages print '-' while filled is false
    Array1<float, 4> governing;  // V1 to V4; unfilled: as cases
    float resultSet, caseGroup;  // unfilled: as cases
    bool filled;
    bool pairFilled;
    float at(std::int64_t w, std::int64_t g, std::int64_t s, std::int64_t k, std::int64_t set) const;
};
extern TsFxWork TSFXWK;

// The case and condition rows of the tube-joint data: four case rows of a
// value per load case 1 to 13 and four condition rows of ten values, both
// (element, row). Nothing fills them yet; the pages print "-" until a
// calculation sets the flags.
struct TtjRows {
    Array2<float, 13, 4> caseRows;  // unfilled: '-' while caseRowsFilled is false
    Array2<float, 10, 4> conditionRows;  // unfilled: '-' while conditionRowsFilled is false
    bool caseRowsFilled;  // unfilled: false keeps the case rows at '-'
    bool conditionRowsFilled;  // unfilled: false keeps the condition rows at '-'
};
extern TtjRows TTJROWS;

// Every run starts with these blocks at zero.
void ResetTubesheetReportRecords();

}  // namespace pyrle
