#include "services/prompt_lines.h"

#include <utility>

namespace pyrle {

namespace {

LineComposer g_composer = nullptr;
PageCall g_pageCall = nullptr;

}  // namespace

LineComposer SetLineComposer(LineComposer composer) { return std::exchange(g_composer, composer); }
PageCall SetPageCall(PageCall call) { return std::exchange(g_pageCall, call); }
bool HasLineComposer() { return g_composer != nullptr; }

void ComposeLine(std::int64_t file, std::string_view control, std::span<const OutItem* const> items) {
    if (g_composer) g_composer(file, control, items);
}

void CallPage(std::string_view kind, std::string_view recordCode, std::string_view fieldRecord,
              std::string_view secondText, std::span<char> reply) {
    if (g_pageCall) g_pageCall(kind, recordCode, fieldRecord, secondText, reply);
}

}  // namespace pyrle
