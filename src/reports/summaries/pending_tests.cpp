#include "reports/summaries/summaries.h"

#include "platform/host.h"

namespace pyrle {

// Test-pressure, forming-strain and MDMT pages come with their report issue.
void B_DOMDMT(std::string_view) { hostProgress(1, " B_DOMDMT"); }
void B_DOHYDT(std::string_view) { hostProgress(1, " B_DOHYDT"); }
void B_NIALCK(std::string_view) { hostProgress(1, " B_NIALCK"); }

}  // namespace pyrle
