// Everything the run says to the host or writes as a message (host messages,
// questions, log lines, result-file messages) counts here, heard or not: a kept
// answer is only kept from a call that said nothing.
#pragma once

#include <cstdint>

namespace pyrle {

void noteSaid();
std::uint64_t saidCount();

}  // namespace pyrle
