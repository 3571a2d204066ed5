// The answer of the head formulas (head_formulas.cpp) when they cannot give a
// value: the callers of B_SEMITK, B_ENBETA, FlatEndC1 and FlatEndC2 test it.
#pragma once

namespace pyrle {

// A thickness, beta or flat-end factor that cannot be computed: the pressure
// reaches what the formula can carry, or an input leaves a division, root,
// logarithm or power without a value. Larger than any thickness a formula gives,
// so a caller that forgot to test it still finds the part failing.
inline constexpr float NotComputable = 1.0e20f;

// True for the marker (and for anything not below it, a NaN included).
inline bool isNotComputable(float value) { return !(value < NotComputable); }

}  // namespace pyrle
