#include "reports/summaries/summaries.h"

#include "platform/host.h"

namespace pyrle {

// The pages come with the report issue of these sections.
void B_DOPRSM(std::string_view) { hostProgress(1, " B_DOPRSM"); }
void B_DOMAWP() { hostProgress(1, " B_DOMAWP"); }
void B_DOMDMT(std::string_view) { hostProgress(1, " B_DOMDMT"); }
void B_DOHYDT(std::string_view) { hostProgress(1, " B_DOHYDT"); }
void B_NIALCK(std::string_view) { hostProgress(1, " B_NIALCK"); }
void B_CONJCK(std::string_view, std::string_view, std::int64_t) {}

// Pages of the main components and body flanges still to come.
void B_EXTPOE(std::string_view, std::int64_t, std::int64_t, std::int64_t& pageAux) { pageAux = 0; }
void B_CONJOE(std::int64_t, std::string_view, std::string_view) {}
void B_DONPBK(std::string_view, std::string_view) {}
void B_FLGDOE(std::string_view, float) {}
void B_TTWLDO(std::string_view) {}
void B_JKCLOA(std::string_view, std::int64_t) {}
void B_OUT200(std::string_view) {}
void B_OUT027(std::string_view) {}
void B_LBAFOT(std::string_view, std::int64_t) {}

}  // namespace pyrle
