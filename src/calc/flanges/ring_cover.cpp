// Placeholder until built.
#include "calc/flanges/flanges.h"

namespace pyrle {

void B_FLRNGT(RingArgs&) {}
void B_FLSUB1(CoverArgs&) {}

}  // namespace pyrle
