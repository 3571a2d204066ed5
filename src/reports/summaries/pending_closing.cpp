#include "reports/summaries/summaries.h"

#include "platform/host.h"

namespace pyrle {

// Weld, jacket, closure, packed-joint and partition-plate pages still to come.
void B_TTWLDO(std::string_view) {}
void B_JKCLOA(std::string_view, std::int64_t) {}
void B_OUT200(std::string_view) {}
void B_OUT027(std::string_view) {}
void B_LBAFOT(std::string_view, std::int64_t) {}

}  // namespace pyrle
