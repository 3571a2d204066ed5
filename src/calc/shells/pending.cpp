// Placeholders until these routines are built: each only says that it ran.
#include "calc/shells/pressure_parts.h"

namespace pyrle {

// The inside floating head: the shell section calls it; it does nothing yet.
void B_IFHFL() {}

}  // namespace pyrle
