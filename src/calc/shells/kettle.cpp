// Placeholder until built.
#include "calc/shells/shells.h"
#include "platform/host.h"

namespace pyrle {

void B_CONKET() { hostProgress(1, " B_CONKET"); }

}  // namespace pyrle
