// Placeholder until built.
#include "calc/shells/pressure_parts.h"
#include "calc/shells/shells.h"
#include "platform/host.h"

namespace pyrle {

void B_SHELL() { hostProgress(1, " B_SHELL"); }
void B_EXJDRV(std::int64_t) {}
void B_CY96DM(float, float&, float, float, float, float, float, float, float, float&, float&, float&, float&,
              float&, float, std::int64_t&, float) {}
void B_CMPTKS(std::int64_t, float&, float, float, float&, float&, float&) {}

}  // namespace pyrle
