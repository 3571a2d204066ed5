// Placeholder until this step is built: it only says that it ran.
#include "input/input.h"

#include "platform/host.h"

namespace pyrle {

void B_PLSET() { hostProgress(1, " B_PLSET"); }

}  // namespace pyrle
