// The two passes of the thick-walled expansion joint's report (uncorroded 118,
// corroded 119): what one pass hands from its data pages to its load-case
// records.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "data/result_store_records.h"

namespace pyrle::joint {

// Word w of record r of the restored joint results.
inline float rw(std::int64_t r, std::int64_t w) { return COMPRSLT.A(w, r); }

// A word the calculation holds in millions (or a fraction) of the printed
// unit, scaled in double; a result no 4-byte real can hold is no number, so
// it prints "-" instead of an infinity.
inline float scaled(float v, double factor) {
    const double s = static_cast<double>(v) * factor;
    return std::fabs(s) <= std::numeric_limits<float>::max() ? static_cast<float>(s)
                                                             : std::numeric_limits<float>::quiet_NaN();
}

struct Pass {
    std::string_view mode;
    int number = 1;             // 1 uncorroded (118), 2 corroded (119)
    std::string_view label;     // the condition label, 12 characters
    float factorA = 1.5f, factorB = 1.5f, factorC = 0.0f;
    std::string_view fatigueCode;  // "B_MA0007" in US customary units, else "B_MA0006"
};

// The load-case limit of case n (1 to 7) by the three factors.
float loadCaseLimit(const Pass& pass, std::int64_t n);

// The second half of a pass: spring-rate, case-results, stress-range,
// fatigue and stress-table records on their three pages.
void loadCasePages(const Pass& pass);

}  // namespace pyrle::joint
