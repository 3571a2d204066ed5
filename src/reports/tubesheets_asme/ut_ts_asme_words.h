// Checked reads of the U-tube report's TSASRES words and case arrays for the
// records after the set-up. A word or element outside the record reads as not
// a number, which the field builder prints as "-".
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "data/neighbour_records.h"

namespace pyrle::ut_ts_asme {

inline constexpr float NoValue = std::numeric_limits<float>::quiet_NaN();

// TSASRES word n.
inline float word(std::int64_t n) {
    if (n < 1 || n > TsAsRes::ReportWordCount) return NoValue;
    return TSASRES.word(n);
}

// Case array n at (t, y, k): tubesheet index 1 or 2, governing-case selector
// 1 to 4, load case 1 to 7.
inline float caseAt(std::int64_t n, std::int64_t t, std::int64_t y, std::int64_t k) {
    if (t < 1 || t > 2 || y < 1 || y > 4 || k < 1 || k > 7) return NoValue;
    return word(n + (t - 1) + 2 * (y - 1) + 8 * (k - 1));
}

// A stored real taken as a whole number only when it is one in range:
// truncated toward zero, `fallback` when not a number or outside lo to hi.
inline std::int64_t wholeIn(float v, std::int64_t lo, std::int64_t hi, std::int64_t fallback) {
    if (!std::isfinite(v)) return fallback;
    const double t = std::trunc(static_cast<double>(v));
    if (t < static_cast<double>(lo) || t > static_cast<double>(hi)) return fallback;
    return static_cast<std::int64_t>(t);
}

}  // namespace pyrle::ut_ts_asme
