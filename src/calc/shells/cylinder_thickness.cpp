// Placeholder until built.
#include "calc/shells/pressure_parts.h"

namespace pyrle {

void B_BCYLX(std::int64_t, float, float, float, float&, float, float&, float&, float, float, float, float, float,
             float, float, float, float, float&, float, float, float, WorkRecord&) {}
float B_ENCYLT(float, float, float, float, float, float, float) { return 0.0f; }
float B_CYLTH2(float, float, float, float, float, float) { return 0.0f; }
void B_STDPIP(float, std::int64_t, std::int64_t, std::int64_t, float& out) { out = 0.0f; }
void B_CMPFLG(std::int64_t, float& flag) { flag = 0.0f; }

}  // namespace pyrle
