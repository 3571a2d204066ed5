// The material flag list of the assignment's last step.
#pragma once

#include <cstdint>

namespace pyrle {

// True when the material number is on the flag list.
bool materialFlagged(std::int64_t material);

// Sets the flag MASTARR(43 + component, col::MaterialFlag) := 1 when the material is on the flag
// list; a component whose flag row lies outside the Master Array is left alone.
// Nothing in the calculation flow calls it.
void B_ASGFLG(std::int64_t& material, std::int64_t& component);

}  // namespace pyrle
