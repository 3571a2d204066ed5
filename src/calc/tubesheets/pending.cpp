// Placeholders until these routines are built: each only says that it ran.
#include "calc/tubesheets/tubesheets.h"

#include "platform/host.h"

namespace pyrle {

void B_TSHDRV(std::int64_t&) { hostProgress(1, " B_TSHDRV"); }
// Built with the tubesheets; until then the tube projection stays as the tube
// section found it.
void B_TTSWLD(float, float, float, float, float, float, float, float, float, float, float&, float&, float&,
              float&, float) {}

}  // namespace pyrle
