// Placeholder until built.
#include "calc/shells/pressure_parts.h"
#include "calc/shells/shells.h"
#include "platform/host.h"

namespace pyrle {

void B_FRHEAD() { hostProgress(1, " B_FRHEAD"); }
void B_REHEAD() { hostProgress(1, " B_REHEAD"); }
void B_NOZSID(float& flag, float) { flag = 0.0f; }

}  // namespace pyrle
