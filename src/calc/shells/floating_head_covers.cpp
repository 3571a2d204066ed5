// The floating-head cover: formed covers through the general head routine, and
// dish-only covers by their own rules.
#include "calc/shells/floating_head.h"

namespace pyrle {

void B_FORFH(float&, float&, float&, float&, float&, float&, float&, float&, float&, float&, float&, float&,
             float&, float&, float&, float&, float&, float&, float&, float&, float&, float&, float&, float&,
             WorkRecord&, WorkRecord&) {}
void B_DSHFH(float&, float&, float&, std::int64_t&, float&, float&, float&, float&, float&, float&, float&,
             float&, float&, float&, float&, std::int64_t&, float&, float&, float&, WorkRecord&, WorkRecord&) {}

}  // namespace pyrle
