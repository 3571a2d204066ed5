// Placeholder until built.
#include "calc/flanges/flanges.h"

namespace pyrle {

void B_FLLOAD(FlangeLoadArgs&) {}
void B_FFGARM(float, float, float, float, float&, float, float, float&, float&, float&, float&, float&, float&, float&) {}
float FullFaceBoltCircleStress(float, float, float, float, float, float, float&) { return 0.0f; }

}  // namespace pyrle
