// Placeholder: replaced when this step is built.
#include "input/assignment.h"
#include "input/input.h"

namespace pyrle {

void B_ASGTYP(float&, float&, float&, float&, float&, float&, float&, float&) {}
void B_ASGDIM(float&, float&, float&) {}

}  // namespace pyrle
