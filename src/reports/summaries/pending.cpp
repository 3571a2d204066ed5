#include "reports/summaries/summaries.h"

#include "platform/host.h"

namespace pyrle {

// The pages come with the report issue of these sections.
void B_DOPRSM(std::string_view) { hostProgress(1, " B_DOPRSM"); }
void B_DOMAWP() { hostProgress(1, " B_DOMAWP"); }
void B_DOMDMT(std::string_view) { hostProgress(1, " B_DOMDMT"); }
void B_DOHYDT(std::string_view) { hostProgress(1, " B_DOHYDT"); }
void B_NIALCK(std::string_view) { hostProgress(1, " B_NIALCK"); }
void B_DOCOMP(std::string_view) { hostProgress(1, " B_DOCOMP"); }
void B_DOFLGS(std::string_view) { hostProgress(1, " B_DOFLGS"); }
void B_CONJCK(std::string_view, std::string_view, std::int64_t) {}

}  // namespace pyrle
