// The load-case rows of the floating-tubesheet code rules that the tubesheet
// report pages read.
#pragma once

#include <cstdint>

#include "data/array.h"

namespace pyrle {

// Row r (1 to 66) holds one quantity for every pressure part j (1 to 4),
// tubesheet k (1 front, 2 rear) and load case c (1 to 7): 56 values, part
// fastest, then tubesheet, then case.
struct UhxArr {
    Array2<float, 56, 66> values;  // values(element, row)

    static constexpr std::int64_t element(std::int64_t j, std::int64_t k, std::int64_t c) {
        return j + 4 * (k - 1) + 8 * (c - 1);
    }
    float& operator()(std::int64_t row, std::int64_t j, std::int64_t k, std::int64_t c,
                      CodePlace where = CodePlace::here()) {
        checkIndex(j, 1, 4, where);
        checkIndex(k, 1, 2, where);
        checkIndex(c, 1, 7, where);
        return values(element(j, k, c), row, where);
    }
};

extern UhxArr UHXARR;

// What the floating-tubesheet calculation keeps between its calls in a run.
struct UhxWork {
    // Twenty groups of seven values, one per load case: summary(7(g - 1) + c).
    Array1<float, 140> summary;
    // The thickness at which a tube-buckling check last failed (0: none).
    float bucklingFailedAt;
};
extern UhxWork UHXWORK;

// Every run starts with empty rows.
void ResetUhxRecords();

}  // namespace pyrle
