// Selectors of the assignment steps read as whole-number codes.
#pragma once

#include <cstdint>
#include <limits>

#include "data/whole.h"

namespace pyrle {

// A stored code that is not a whole number matches no case.
constexpr std::int64_t NoCode = std::numeric_limits<std::int64_t>::min();

// The whole number a stored selector holds, or NoCode: codes compare exactly.
inline std::int64_t codeOf(float v) {
    const std::int64_t whole = wholePart(v);
    return static_cast<float>(whole) == v ? whole : NoCode;
}

}  // namespace pyrle
