// Short names the tubesheet section reads its cells by.
#pragma once

#include <cmath>
#include <cstdint>

#include "data/input.h"
#include "data/master.h"
#include "data/whole.h"
#include "data/words.h"

namespace pyrle::tsh {

inline float& M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }
inline float& w(std::int64_t word) { return RUNSET(word); }
inline float& item(std::int64_t n) { return INPARR(n); }
// A code held as a real, compared after rounding.
inline std::int64_t code(float v) { return wholePart(std::round(v)); }
inline bool exists(std::int64_t component) { return MASTARR(component, ZMAT) > 0.0f; }
inline bool fixedUnit() { return code(EXCHTP()) == 1; }
// Rear head type, item 202: 1 to 8 for L, M, N, P, S, T, U, W.
inline std::int64_t rearHead() { return code(INPARR(in::RearHeadType)); }
inline bool flangeType31or32(std::int64_t flange) {
    const std::int64_t t = code(MASTARR(flange, ZTYP));
    return t == 31 || t == 32;
}

}  // namespace pyrle::tsh
