// Change codes: what B_CHANGE offers beside input.h and assignment.h.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pyrle {

// The page service the change codes show their pages through: kind ("PPU" for
// the error and entry pages, "PFU" for the include and language pages), record
// code, field record, the 80-character reply text and the one-character reply.
// The engine's own is B_MSGCOD, which answers no dialogue page: the reply stays
// blank and the reply text as it was, and B_CHANGE then takes no answer.
using ChangePageService = void (*)(std::string_view kind, std::string_view recordCode,
                                   std::string_view fieldRecord, std::span<char> replyText,
                                   std::span<char> reply);
// nullptr restores B_MSGCOD.
void SetChangePageService(ChangePageService service);

// Forgets which change-code lines were named to the host: part of a clean run
// (each is named once per run, though both sections apply the lines).
void ResetChangeCodes();

}  // namespace pyrle
