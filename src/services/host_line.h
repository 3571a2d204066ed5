// Lines handed to the host.
#pragma once

#include <string_view>

namespace pyrle {

// At most 80 characters of text, trailing blanks included, to the host's message
// service.
void B_HOSTLN(std::string_view text);
void SendHostText(const char* line);

}  // namespace pyrle
