// Placeholders until these routines are built: each only says that it ran.
#include "calc/nozzles/nozzles.h"

#include "platform/host.h"

namespace pyrle {

void B_NZLDET() { hostProgress(1, " B_NZLDET"); }
void B_WRCGEN() { hostProgress(1, " B_WRCGEN"); }
void B_NZLLD3() { hostProgress(1, " B_NZLLD3"); }

}  // namespace pyrle
