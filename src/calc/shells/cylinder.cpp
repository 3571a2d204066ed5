// Placeholder until built.
#include "calc/shells/pressure_parts.h"

namespace pyrle {

void B_CYLNDR(std::int64_t, std::int64_t, float) {}

}  // namespace pyrle
