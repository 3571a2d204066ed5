#include "data/tubelayout.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "data/run_reset.h"

namespace pyrle {

float TLHAND = 0.0f;

namespace {

// Zero bytes from `from` up to `to`.
void clearBetween(const void* from, const void* to) {
    char* begin = static_cast<char*>(const_cast<void*>(from));
    ZeroRecord(begin, static_cast<std::size_t>(static_cast<const char*>(to) - begin));
}

}  // namespace

void ClearTubeLayout() {
    static_assert(std::is_trivially_copyable_v<TLayCm>);
    // Everything but the two per-tube arrays as a whole; of those, the rows that
    // were reached. A run that decodes no map touches none of their pages.
    TLayCm& t = TLAYCM;
    const char* x = reinterpret_cast<const char*>(&t.TubeX);
    const char* kind = reinterpret_cast<const char*>(&t.TubeKind);
    static_assert(offsetof(TLayCm, TubeX) < offsetof(TLayCm, TubeKind));
    clearBetween(&t, x);
    t.TubeX.clear();
    clearBetween(x + sizeof t.TubeX, kind);
    t.TubeKind.clear();
    clearBetween(kind + sizeof t.TubeKind, reinterpret_cast<const char*>(&t) + sizeof t);
    TLHAND = 0.0f;
}

}  // namespace pyrle
