#include "reports/summaries/summaries.h"

#include "platform/host.h"

namespace pyrle {

// The MAWP summary and its result records come with their report issue.
void B_DOPRSM(std::string_view) { hostProgress(1, " B_DOPRSM"); }
void B_DOMAWP() { hostProgress(1, " B_DOMAWP"); }

}  // namespace pyrle
