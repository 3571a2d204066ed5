// Placeholders until these routines are built: each only says that it ran.
#include "calc/flanges/flanges.h"

namespace pyrle {}  // namespace pyrle
