// Placeholder until built.
#include "calc/shells/pressure_parts.h"

namespace pyrle {

void B_HDCOVR(std::int64_t, std::int64_t) {}

}  // namespace pyrle
