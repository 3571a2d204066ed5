// Placeholder until built.
#include "calc/flanges/flanges.h"

#include "platform/host.h"

namespace pyrle {

void B_FLGS() { hostProgress(1, " B_FLGS"); }

}  // namespace pyrle
