// What the shell section works out for itself, open to its tests.
#pragma once

#include <cstdint>

namespace pyrle {

// The attachment factor C of a flat shell cover from the shell's work record:
// 0.33 for sketch 3 (m = 1), else max(0.2, 0.33 m) with m = w10/(w4 - w13), m = 0
// when the shell has no wall beyond its corrosion allowance.
float FlatShellCoverFactor(std::int64_t sketch, float w10, float w4, float w13, float& m);

}  // namespace pyrle
