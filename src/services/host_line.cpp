#include "services/host_line.h"

#include <algorithm>
#include <cstring>

#include "platform/host.h"

namespace pyrle {

void SendHostText(const char* line) { hostMessage(line); }

void B_HOSTLN(std::string_view text) {
    char buffer[81];
    const std::size_t n = std::min<std::size_t>(text.size(), 80);
    if (n > 0) std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    SendHostText(buffer);
}

}  // namespace pyrle
