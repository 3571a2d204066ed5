#include "reports/tubesheets_asme/tubesheets_asme.h"

#include "platform/host.h"

namespace pyrle {

// Placeholder of the floating-tubesheet report set-up and first records.
void B_FLTSOA(std::string_view, std::int64_t, std::int64_t&) { hostProgress(1, " B_FLTSOA"); }

}  // namespace pyrle
