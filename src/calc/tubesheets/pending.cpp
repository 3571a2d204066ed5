// Placeholders until these routines are built: the double tubesheet only says
// that it ran; the fixed code rule gives a thickness of 0.
#include "calc/tubesheets/tubesheets.h"

#include "platform/host.h"

namespace pyrle {

void B_BNDPRP() { hostProgress(1, " B_BNDPRP"); }

// No code rule of a fixed tubesheet yet: a code thickness of 0, nothing else.
void B_UHXFIX(float&, float&, float&, float&, float&, float&, float&, float&, float&, float&, float&, float&,
              float&, float&, float&, float&, float&, float&, float&, float&, float&, float&, float&, float&,
              float&, float&, float&, float&, float&, float&, float&, float&, float&, float&, float&, float&,
              float&, float&, float&, float&, float&, float&, float& codeThickness, float&, float&,
              std::int64_t&, std::int64_t&, float&, float&, float&) {
    codeThickness = 0.0f;
}

}  // namespace pyrle

