// Placeholder until built.
#include "calc/bundle/bundle.h"

namespace pyrle {

void B_BAFOTL() {}

}  // namespace pyrle
