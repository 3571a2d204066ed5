// Placeholders until these steps of the tube layout are built: each only says
// that it ran.
#include "calc/bundle/tube_layout.h"
#include "platform/host.h"

namespace pyrle {

void B_TLSAVE() { hostProgress(1, " B_TLSAVE"); }
void B_TLMAPD() { hostProgress(1, " B_TLMAPD"); }
void TubeLayoutResults(const TubeLayoutArgs&, bool) { hostProgress(1, " B_TUBLAY results"); }

}  // namespace pyrle
