// Placeholder until built.
#include "calc/flanges/flanges.h"

namespace pyrle {

void B_FLWELD(float&, float, float, float&, float&, float&, float&) {}

}  // namespace pyrle
