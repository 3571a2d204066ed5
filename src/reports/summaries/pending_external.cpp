#include "reports/summaries/summaries.h"

#include "platform/host.h"

namespace pyrle {

// External-pressure, cone and buckling pages still to come.
void B_EXTPOE(std::string_view, std::int64_t, std::int64_t, std::int64_t& pageAux) { pageAux = 0; }
void B_CONJOE(std::int64_t, std::string_view, std::string_view) {}
void B_DONPBK(std::string_view, std::string_view) {}

}  // namespace pyrle
