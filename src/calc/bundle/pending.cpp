// Placeholders until these routines are built: each only says that it ran.
#include "calc/bundle/bundle.h"

#include "platform/host.h"

namespace pyrle {

void B_BAFHOL() { hostProgress(1, " B_BAFHOL"); }

}  // namespace pyrle
