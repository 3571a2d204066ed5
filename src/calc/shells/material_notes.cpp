// Placeholder until built.
#include "calc/shells/pressure_parts.h"

namespace pyrle {

void B_MDMTCM(float, Text<3>&, std::int64_t, float&, float, float, float&, float&) {}

}  // namespace pyrle
