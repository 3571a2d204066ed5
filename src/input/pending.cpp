// Placeholders until these routines are built: each only says that it ran.
#include "input/input.h"

#include "platform/host.h"

namespace pyrle {

void B_ANSI() { hostProgress(1, " B_ANSI"); }
void B_CODDEF() { hostProgress(1, " B_CODDEF"); }

}  // namespace pyrle
