// Placeholder until built.
#include "calc/flanges/flanges.h"

namespace pyrle {

void B_FLFACT(float, float, float&, float&, float&, float&, float&) {}
void B_FLCURV(float, float, float&, float&, float&, float&, float&) {}
void B_FLHUBF(float, float, float, float, float, float&) {}

}  // namespace pyrle
