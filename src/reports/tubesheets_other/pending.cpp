#include "reports/tubesheets_other/tubesheets_other.h"

#include "platform/host.h"

namespace pyrle {

// Placeholders: the EN code pages of the tubesheets.
void B_FLTSOE(std::string_view, std::int64_t, std::int64_t& flag) { flag = 0; hostProgress(1, " B_FLTSOE"); }
void B_UTSHOE(std::string_view, std::int64_t) { hostProgress(1, " B_UTSHOE"); }

}  // namespace pyrle
