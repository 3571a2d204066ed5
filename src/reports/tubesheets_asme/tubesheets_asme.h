// Report pages: tubesheets by the ASME rules.
#pragma once

#include <cstdint>
#include <string_view>

namespace pyrle {

// Floating tubesheet by the ASME rules (component 11 or 12); only flag 1 is tested.
void B_FLTSOA(std::string_view mode, std::int64_t component, std::int64_t& flag);
// U-tube tubesheet by the ASME rules: component 11, or the result set 1 or 2.
void B_UTSHOA(std::string_view mode, std::int64_t componentOrIndex);
// Fixed tubesheet by the ASME rules (component 11 or 12).
void B_TSFXOA(std::string_view mode, std::int64_t component, std::int64_t rearDiffers);

// What the U-tube report keeps between its calls (counter, letter, marks and
// texts) starts afresh in every run.
void ResetUTubeAsmeReport();

}  // namespace pyrle
