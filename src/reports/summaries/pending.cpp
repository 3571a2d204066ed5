#include "reports/summaries/summaries.h"

#include "platform/host.h"

namespace pyrle {

// The body-flange report still to come.
void B_FLGDOE(std::string_view, float) {}

}  // namespace pyrle
