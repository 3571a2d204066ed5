// The backing ring of a split-ring floating head as a loose ring flange, and the
// rigidity of a loose-type flange.
#include "calc/shells/floating_head.h"

namespace pyrle {

void B_FHRING(float&, float&, float&, float&, float&, float&, float&, float&, float&, float&) {}
void B_FLRIGL(float&, float&, float&, float&, float&, float&, float&, float&, float&) {}
void ResetLooseRingRun() {}

}  // namespace pyrle
