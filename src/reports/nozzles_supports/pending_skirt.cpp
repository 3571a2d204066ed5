#include "reports/nozzles_supports/nozzles_supports.h"

#include "platform/host.h"

namespace pyrle {

// Placeholder: the skirt pages.
void B_RPSKEN(std::string_view) { hostProgress(1, " B_RPSKEN"); }

}  // namespace pyrle
