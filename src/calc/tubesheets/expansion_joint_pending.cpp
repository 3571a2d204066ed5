// Placeholders until the thick-walled joint is built: each only says that it
// ran.
#include "calc/tubesheets/expansion_joint.h"

#include "platform/host.h"

namespace pyrle {

void B_EXJANA(const JointAnalysisArgs&, float& chartFactor) {
    chartFactor = 0.0f;
    hostProgress(1, " B_EXJANA");
}

}  // namespace pyrle
