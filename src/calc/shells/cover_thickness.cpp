// Placeholder until built.
#include "calc/shells/pressure_parts.h"

namespace pyrle {

void B_BCOVX(std::int64_t, float, float, float, float&, float&, float&, float&, float, float, float, float, float,
             float, float, float, float, float, float, float, float&, float, float, float, WorkRecord&) {}

}  // namespace pyrle
