// Placeholder until built.
#include "calc/shells/pressure_parts.h"

namespace pyrle {

void B_RNGDAT(std::int64_t) {}
void B_ITRTHK(float, float, float, float, float, float, float, float, float, float, float, float& result, float,
              float, Array1<float, 100>&, float) {
    result = 0.0f;
}

}  // namespace pyrle
