// Placeholder until built.
#include "calc/shells/pressure_parts.h"

namespace pyrle {

void B_EPCAL(float, float, float, float, float, float, float, float, float, float, float, float, float, float,
             float, float, float, float, float, float, float, std::int64_t, WorkRecord&) {}
void B_ENEXTP(std::int64_t, float, float) {}

}  // namespace pyrle
