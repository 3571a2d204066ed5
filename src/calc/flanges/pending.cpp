// Placeholders until these routines are built: each only says that it ran.
#include "calc/flanges/flanges.h"

#include "platform/host.h"

namespace pyrle {

// No rating: the pressure and the class stay as they are.
void B_ANSFRT(float, float&, float, float&) { hostProgress(1, " B_ANSFRT"); }
// No dimensions yet.
void B_ANSFDM(float, float, float, ClassFlangeDims& dims) {
    hostProgress(1, " B_ANSFDM");
    dims = ClassFlangeDims{};
}

}  // namespace pyrle
