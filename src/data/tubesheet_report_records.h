// Blocks the tubesheet section's writers read beside the stored results.
// Views are 1-based and range-checked; an element outside its block reads as
// not a number, so a page prints "-" rather than a neighbour's value.
#pragma once

#include <cstdint>

#include "data/array.h"
#include "data/text.h"

namespace pyrle {

// Check of a tubesheet extended as a flange, as the EN pages number it: pair
// n is the two words from word n on, element p for position p (1 or 2). The
// words are those B_TSCON1 leaves in CMPGEO's flanged-extension pairs, two
// words per pair (word 29 is pair 15, e = max(e_s, e_o)); a view, no storage.
struct TsSideV {
    float pair(std::int64_t n, std::int64_t p) const;
};
extern const TsSideV TSSIDEV;

// Tubesheet values of the national codes 2 and 3.
using TsDnFl = Array1<float, 26>;
extern TsDnFl TSDNFL;

// Work data of the ASME fixed-tubesheet pages: case arrays of 208 values,
// element (g, s, k, S) for case group 1 to 4, side 1 to 2, load case 1 to 13
// and result set 1 to 2.
// W22 and W23 are the pair searched for the governing load case. No
// calculation forms the work data: the pages take the calculation's own
// per-case arrays and stored words where it keeps the quantity, "-" where it
// keeps none, and the flags stay false. `filled` covers W1 to W21, V1 to V4
// and the two selector values, `pairFilled` the pair.
struct TsFxWork {
    Array1<Array1<float, 208>, 23> cases;  // W1 to W23; none: read only while filled, which no calculation sets
    Array1<float, 4> governing;  // V1 to V4; none: read only while filled
    float resultSet, caseGroup;  // none: read only while filled (result set 1, case group 1)
    bool filled;  // none: no calculation forms W1 to W21; false takes the calculation's arrays or '-'
    bool pairFilled;  // none: no calculation forms the pair; false keeps the calculation's governing case
    float at(std::int64_t w, std::int64_t g, std::int64_t s, std::int64_t k, std::int64_t set) const;
};
extern TsFxWork TSFXWK;

// The case and condition rows of the tube-joint data: four case rows of a
// value per load case 1 to 13 and four condition rows of ten values, both
// (element, row). No calculation forms them (the end checks only read and
// post messages): the case rows print "-" and the late-case records, which
// need a condition value, are not printed.
struct TtjRows {
    Array2<float, 13, 4> caseRows;  // none: read only while caseRowsFilled, which no calculation sets
    Array2<float, 10, 4> conditionRows;  // none: read only while conditionRowsFilled, which no calculation sets
    bool caseRowsFilled;  // none: no calculation forms the case rows; false prints '-'
    bool conditionRowsFilled;  // none: no calculation forms the condition rows; false omits the late cases
};
extern TtjRows TTJROWS;

// Every run starts with these blocks at zero.
void ResetTubesheetReportRecords();

}  // namespace pyrle
