// Placeholders until these routines are built: the double tubesheet only says
// that it ran.
#include "calc/tubesheets/tubesheets.h"

#include "platform/host.h"

namespace pyrle {

void B_BNDPRP() { hostProgress(1, " B_BNDPRP"); }

}  // namespace pyrle
