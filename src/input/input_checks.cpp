// Placeholder until this step is built: it only says that it ran.
#include "input/input.h"

#include "platform/host.h"

namespace pyrle {

void B_WARN() { hostProgress(1, " B_WARN"); }
void B_JOEFF() { hostProgress(1, " B_JOEFF"); }
void B_DESCHK() { hostProgress(1, " B_DESCHK"); }

}  // namespace pyrle
