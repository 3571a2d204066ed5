#include "reports/tubesheets_asme/tubesheets_asme.h"

#include "platform/host.h"

namespace pyrle {

// Placeholders: these pages come with their own issues.
void B_FLTSOA(std::string_view, std::int64_t, std::int64_t&) { hostProgress(1, " B_FLTSOA"); }
void B_UTSHOA(std::string_view, std::int64_t) { hostProgress(1, " B_UTSHOA"); }
void B_TSFXOA(std::string_view, std::int64_t, std::int64_t) { hostProgress(1, " B_TSFXOA"); }

}  // namespace pyrle
