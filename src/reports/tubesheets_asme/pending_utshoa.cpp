#include "reports/tubesheets_asme/tubesheets_asme.h"

#include "platform/host.h"

namespace pyrle {

// Placeholder of the U-tube tubesheet report set-up and first records.
void B_UTSHOA(std::string_view, std::int64_t) { hostProgress(1, " B_UTSHOA"); }

}  // namespace pyrle
