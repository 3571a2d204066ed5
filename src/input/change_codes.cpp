// Placeholder: replaced when this step is built.
#include "input/assignment.h"
#include "input/input.h"

namespace pyrle {

void B_CHANGE(std::int64_t&, std::int64_t&, std::int64_t&, std::int64_t&) {}
void B_CHGCOD(std::int64_t, std::string_view, std::int64_t& item, std::int64_t& row, std::int64_t&) { item = row = 0; }
void B_CHGVAL(std::int64_t, std::int64_t&) {}
void B_LANGSL(std::int64_t, std::int64_t, std::int64_t& status) { status = 0; }

}  // namespace pyrle
