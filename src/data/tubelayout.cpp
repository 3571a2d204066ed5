#include "data/tubelayout.h"

#include <cstring>
#include <type_traits>

namespace pyrle {

float TLHAND = 0.0f;

void ClearTubeLayout() {
    static_assert(std::is_trivially_copyable_v<TLayCm>);
    std::memset(static_cast<void*>(&TLAYCM), 0, sizeof TLAYCM);
    TLHAND = 0.0f;
}

}  // namespace pyrle
