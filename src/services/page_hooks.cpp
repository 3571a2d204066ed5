#include "services/page_hooks.h"

namespace pyrle {

void OutputNoOp() {}

}  // namespace pyrle
