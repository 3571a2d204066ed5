// Placeholder until built.
#include "calc/flanges/flanges.h"

namespace pyrle {

void B_FLRIGJ(RigidityArgs&) {}
void B_FLRIG2(RigidityArgs&) {}

}  // namespace pyrle
