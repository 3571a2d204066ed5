// The pages that follow a component's thickness page when it carries more than
// internal pressure: external pressure with the ring-stiffened cylinder, the
// EN cone junction and the shell's design loads and buckling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pyrle {

// The ring-stiffened cylinder block of the external-pressure page (EPRRES).
// Only the mode is read; its page headings follow a record counter that
// lives for one run.
void B_RPEXTP(std::string_view mode, std::int64_t pageNumber, std::int64_t& pageAux);

// A value in exponent form cut to one decimal of its mantissa, at most
// `width` characters ("1.2E-05"); "-" for a value that is not a number.
std::string ExponentFormText(float value, std::size_t width);

// A run starts with the ring block's record counter at 0.
void ResetExternalPressurePages();

}  // namespace pyrle
