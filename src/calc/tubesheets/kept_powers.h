// x^y as std::pow gives it, kept by the exact bits of x: a table for each y
// (> 0), so that a kept power is the very double pow returned. The calculations
// that sweep a thickness or a joint work the same few powers again and again.
// The slots start at x = +0, whose power is +0, and hold nothing of a run.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace pyrle {

struct PowerSlot {
    std::uint64_t x = 0;
    double power = 0.0;
};
using KeptPowers = std::array<PowerSlot, 256>;

inline double keptPow(KeptPowers& kept, double x, double y) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    PowerSlot& s = kept[(bits * 0x9e3779b97f4a7c15ull) >> 56];
    if (s.x != bits) s = {bits, std::pow(x, y)};
    return s.power;
}

}  // namespace pyrle
