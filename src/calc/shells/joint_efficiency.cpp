// Placeholder until built.
#include "calc/shells/pressure_parts.h"

namespace pyrle {

void B_JNTEFF(std::int64_t, float&, float&, std::int64_t, float, float, float, std::int64_t, float, float&,
              std::int64_t&) {}
void B_SEAMCK(std::int64_t, std::int64_t, std::int64_t& flag) { flag = 0; }

}  // namespace pyrle
