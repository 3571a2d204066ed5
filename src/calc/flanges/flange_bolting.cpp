// Placeholder until built.
#include "calc/flanges/flanges.h"

namespace pyrle {

void B_FLBOLT() {}
void B_BLTPRS(float, float, float, float, float, float, float&, float&) {}
void FlangeMaterialStep(float, std::int64_t, float, float, float, float&, float) {}
void FlangeRibStep(float&, float&) {}

}  // namespace pyrle
