#include "reports/tubesheets_asme/tubesheets_asme.h"

#include "platform/host.h"

namespace pyrle {

// Placeholder: these pages come with their own issue.
void B_TSFXOA(std::string_view, std::int64_t, std::int64_t) { hostProgress(1, " B_TSFXOA"); }

}  // namespace pyrle
