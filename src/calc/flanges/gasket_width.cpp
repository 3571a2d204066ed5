// Placeholder until built.
#include "calc/flanges/flanges.h"

namespace pyrle {

void B_EGWIDT(float, std::int64_t&, std::int64_t&, float&, float, float, float&, float&) {}

}  // namespace pyrle
