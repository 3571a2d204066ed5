// Placeholder until built.
#include "calc/flanges/flanges.h"

#include "platform/host.h"

namespace pyrle {

// No dimensions yet.
void B_ANSFDM(float, float, float, ClassFlangeDims& dims) {
    hostProgress(1, " B_ANSFDM");
    dims = ClassFlangeDims{};
}
void B_ANSIRD(char, float, float, Array1<float, 23>& words, std::int64_t& status) {
    words = Array1<float, 23>{};
    status = 1;
}
void B_ANSDIM(float, std::int64_t, float&, float&, std::int64_t) {}
void ResetClassDimensionCache() {}

}  // namespace pyrle
