// Placeholder until built.
#include "calc/shells/shells.h"
#include "platform/host.h"

namespace pyrle {

void B_TUBSET() { hostProgress(1, " B_TUBSET"); }

}  // namespace pyrle
