// Placeholders until these routines are built: each only says that it ran, and
// the two drivers hand back thicknesses of 0.
#include "calc/tubesheets/tubesheets.h"

#include "platform/host.h"

namespace pyrle {

void B_TSFXMA(float, float, float, float, float& temaFront, float& temaRear, float& codeFront, float& codeRear,
              std::int64_t& restart) {
    hostProgress(1, " B_TSFXMA");
    temaFront = temaRear = codeFront = codeRear = 0.0f;
    restart = 0;
}

void B_BNDPRP() { hostProgress(1, " B_BNDPRP"); }

}  // namespace pyrle

