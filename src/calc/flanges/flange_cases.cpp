// Placeholder until built.
#include "calc/flanges/flanges.h"

namespace pyrle {

void B_FLG(float, float) {}

}  // namespace pyrle
