// The test-pressure page that B_DOHYDT hands over to once its records are
// written; nothing else calls it.
#pragma once

#include <string_view>

namespace pyrle {

// Pages "B_EN0105" (first) and "B_EN0106" of 15 components each, from the
// test record restored in set A.
void B_RPHYEN(std::string_view mode);

}  // namespace pyrle
