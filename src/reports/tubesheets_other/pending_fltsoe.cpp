#include "reports/tubesheets_other/tubesheets_other.h"

#include "platform/host.h"

namespace pyrle {

// Placeholder: the EN code pages of the floating tubesheets.
void B_FLTSOE(std::string_view, std::int64_t, std::int64_t& flag) { flag = 0; hostProgress(1, " B_FLTSOE"); }

}  // namespace pyrle
