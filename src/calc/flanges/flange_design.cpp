// Placeholder until built.
#include "calc/flanges/flanges.h"

namespace pyrle {

void B_SPCFL() {}
void B_GSKRNG(float, float, float, float&, float&, float, float, float&, float&, float, float&, float, float&, float) {}

}  // namespace pyrle
