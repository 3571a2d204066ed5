#pragma once
// The whole part of a stored real, for codes, selectors, counts and integer fields.
#include <cmath>
#include <cstdint>

namespace pyrle {

// Truncated toward zero. A value with no whole part an int64 can hold (NaN, an infinity,
// a magnitude of 9.2e18 or more) gives 0, so a garbage code reads as "not given" and an
// index built from it fails its range check instead of wrapping.
inline std::int64_t wholePart(double v) {
    if (!(std::fabs(v) < 9.2e18)) return 0;
    return static_cast<std::int64_t>(v);
}

}  // namespace pyrle
