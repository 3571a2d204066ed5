// Placeholders until these steps of the tube layout are built: each only says
// that it ran.
#include "calc/bundle/tube_layout.h"
#include "platform/host.h"

namespace pyrle {

void B_TLSEAL(float&, float&) { hostProgress(1, " B_TLSEAL"); }
void B_TLOPTN(float&, float (&)[10], float&) { hostProgress(1, " B_TLOPTN"); }
void B_TLBAFW() { hostProgress(1, " B_TLBAFW"); }

}  // namespace pyrle
