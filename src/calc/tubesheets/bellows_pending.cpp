// Placeholder until the expansion joints are built: it only says that it ran.
#include "calc/tubesheets/bellows.h"

#include "platform/host.h"

namespace pyrle {

void B_BELLEJ(Array1<float, 37>&) { hostProgress(1, " B_BELLEJ"); }

}  // namespace pyrle
