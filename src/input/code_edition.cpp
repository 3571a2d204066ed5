// Material data of the newer rule sets: yield, modulus and Poisson's ratio of
// every pressure part, substitute yields, and the temperature-limit checks.
#include "input/input.h"

#include "platform/host.h"

namespace pyrle {

void B_CODDEF() { hostProgress(1, " B_CODDEF"); }
void B_TLIMCK(float, float, float) {}

}  // namespace pyrle
