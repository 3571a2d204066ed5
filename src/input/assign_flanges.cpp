// Placeholder: replaced when this step is built.
#include "input/assignment.h"
#include "input/input.h"

namespace pyrle {

void B_ASGMAT() {}
void B_ASGTBL(std::int64_t&) {}
void B_ASGFTS(std::int64_t&) {}

}  // namespace pyrle
