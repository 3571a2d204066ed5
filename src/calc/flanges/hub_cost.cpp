// Placeholder until built.
#include "calc/flanges/flanges.h"

namespace pyrle {

void B_FLSUB2(float, float, float, float, float, float, float, float, float, float, float&, float&, float&, float) {}
void B_FLAUX1(float&, float&, std::int64_t, float, float, float&, float&, float, float) {}

}  // namespace pyrle
