// Placeholder: replaced when this step is built.
#include "input/assignment.h"
#include "input/input.h"

namespace pyrle {

void B_ASGSIZ() {}

}  // namespace pyrle
