// What the support calculations share: material values through PROP, and
// arithmetic that never hands a NaN to a check.
#pragma once

#include <cmath>
#include <cstdint>

namespace pyrle {

// PROPRES word 1 for a property code, material and temperature (PROP may
// change the temperature it is given, so it gets a copy).
float EngineSupportProperty(std::int64_t code, float material, float temperature);

namespace support {

// a / b; 0 when b is 0 or the quotient is not a number.
inline double quot(double a, double b) {
    if (b == 0.0) return 0.0;
    const double q = a / b;
    return std::isfinite(q) ? q : 0.0;
}
// The square root of x; 0 for x of 0 or less (or not a number).
inline double root(double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }
// v as a stored word: 0 when it is not a number, so no NaN reaches a record.
inline float stored(double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; }
// Posts a warning under the given component, which stays current afterwards.
void warn(std::int64_t component, std::int64_t message, float v1 = 0.0f, float v2 = 0.0f);

}  // namespace support
}  // namespace pyrle
