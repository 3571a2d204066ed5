// The material look-ups of the fixed-tubesheet operating conditions, through a
// table so that a test can answer them from a small databank of its own.
#pragma once

#include <cstdint>

namespace pyrle {

struct FixedConditionCalls {
    void (*prop)(std::int64_t code, float material, float& temperature, float thickness, float diameter);
};
extern FixedConditionCalls fixedConditionCalls;
FixedConditionCalls defaultFixedConditionCalls();

// The factor on the condition pressures of input items 1928 to 1947: 1 under
// design code 3, else by the input's unit system (item 1): 0.1 for 2, 0.01
// for 3, 1 otherwise.
float fixedConditionPressureFactor();

}  // namespace pyrle
