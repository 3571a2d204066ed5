// Placeholder: replaced when this step is built.
#include "input/assignment.h"
#include "input/input.h"

namespace pyrle {

void B_ASSIGN() {}
void B_ASGSPC() {}
void B_ASGCMP(std::int64_t&) {}
void B_ASGSLT(std::int64_t&) {}

}  // namespace pyrle
