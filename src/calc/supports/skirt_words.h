// What both halves of the skirt calculation use to form and write the words of
// the skirt block.
#pragma once

#include <cmath>

#include "data/skirt_records.h"

namespace pyrle::skirtwords {

// A skirt word that cannot be formed (a zero thickness or diameter) stays 0.
inline double quot(double a, double b) {
    if (b == 0.0) return 0.0;
    const double q = a / b;
    return std::isfinite(q) ? q : 0.0;
}
inline double root(double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }
inline void put(int w, double v) { SKRTRS.w(w) = std::isfinite(v) ? static_cast<float>(v) : 0.0f; }
inline double word(int w) { return SKRTRS.w(w); }

}  // namespace pyrle::skirtwords
