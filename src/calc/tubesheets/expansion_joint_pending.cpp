// Placeholder until the thick-walled joint's design is built: it only says
// that it ran.
#include "calc/tubesheets/expansion_joint.h"

#include "platform/host.h"

namespace pyrle {

void EXJDES_New(JointDesignArgs&) { hostProgress(1, " EXJDES_New"); }

}  // namespace pyrle
