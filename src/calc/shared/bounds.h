// The line every bounded repeat of the shell and head calculations sends when
// it reaches its bound: " ROUTINE - stopped after N passes".
#pragma once

#include <string_view>

namespace pyrle {

void SayStopped(std::string_view routine, int bound, std::string_view what = "passes");

}  // namespace pyrle
