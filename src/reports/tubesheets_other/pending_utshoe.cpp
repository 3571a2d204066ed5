#include "reports/tubesheets_other/tubesheets_other.h"

#include "platform/host.h"

namespace pyrle {

// Placeholder: the EN code pages of the U-tube tubesheets.
void B_UTSHOE(std::string_view, std::int64_t) { hostProgress(1, " B_UTSHOE"); }

}  // namespace pyrle
