#include "reports/summaries/summaries.h"

#include "platform/host.h"

namespace pyrle {

// The kettle cone junction check and its pages are still to come.
void B_CONJCK(std::string_view, std::string_view, std::int64_t) {}

}  // namespace pyrle
