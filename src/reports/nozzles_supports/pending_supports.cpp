#include "reports/nozzles_supports/nozzles_supports.h"

#include "platform/host.h"

namespace pyrle {

// Placeholders: the support driver, lug check and support-ring pages.
void B_DOSUPP(std::string_view) { hostProgress(1, " B_DOSUPP"); }
void B_RPSPEN(std::string_view) { hostProgress(1, " B_RPSPEN"); }
void B_RPSPDN(std::string_view) { hostProgress(1, " B_RPSPDN"); }

}  // namespace pyrle
