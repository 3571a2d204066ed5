// Placeholder until built.
#include "calc/flanges/flanges.h"

#include "platform/host.h"

namespace pyrle {

// No rating: the pressure and the class stay as they are.
void B_ANSFRT(float, float&, float, float&) { hostProgress(1, " B_ANSFRT"); }
void B_ANSRAT(float, float&, std::int64_t, std::int64_t&) {}
void ResetClassRatingCache() {}

}  // namespace pyrle
