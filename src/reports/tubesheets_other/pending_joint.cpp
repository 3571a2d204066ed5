#include "reports/tubesheets_other/tubesheets_other.h"

#include "platform/host.h"

namespace pyrle {

// Placeholders: the expansion-joint pages.
void B_EXJLCO(std::string_view, std::int64_t& status) { status = 1; hostProgress(1, " B_EXJLCO"); }
void B_TEJSMO(std::string_view) { hostProgress(1, " B_TEJSMO"); }
void B_TEJTBO(std::string_view, std::int64_t) { hostProgress(1, " B_TEJTBO"); }

}  // namespace pyrle
