// Placeholders until these routines are built: the double tubesheet only says
// that it ran; the load case of the fixed code rule computes nothing.
#include "calc/tubesheets/tubesheets.h"
#include "calc/tubesheets/uhx_fixed.h"

#include "platform/host.h"

namespace pyrle {

void B_BNDPRP() { hostProgress(1, " B_BNDPRP"); }

// No load case of a fixed tubesheet yet: every value 0, no check failed, and
// no thickness calculated (h stays 0).
void uhxFixedCase(const UhxFixSetup&, int, UhxFixCase& out, const UhxFixCaseCalls&) { out = UhxFixCase{}; }

}  // namespace pyrle
