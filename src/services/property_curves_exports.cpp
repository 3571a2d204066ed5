// The property-curve operations as hosts call them: every argument by reference.
// None of them allocates or throws; a null argument gets the operation's missing
// answer.
#include <cstddef>
#include <cstdint>

#include "data/curves.h"
#include "data/input.h"
#include "pyrle/engine.h"
#include "services/property_curves.h"

namespace {

constexpr float Marker = pyrle::MissingValue;

bool isSelector(std::int64_t v) { return v == 1 || v == 2; }

}  // namespace

extern "C" {

PYRLE_API void PRPCLN(void) { pyrle::PRPCLN(); }

PYRLE_API float PRPVAL(int64_t* mode, int64_t* quantity, float* x, float* pressure, int64_t* set) {
    if (!mode || !quantity || !x || !pressure || !set) return 0.0f;
    return pyrle::PRPVAL(*mode, *quantity, *x, *pressure, *set);
}

PYRLE_API float PRPINV(int64_t* mode, int64_t* quantity, float* x, float* pressure, int64_t* set) {
    if (!mode || !quantity || !x || !pressure || !set) return 0.0f;
    return pyrle::PRPINV(*mode, *quantity, *x, *pressure, *set);
}

PYRLE_API float PRPEXT(int64_t* quantity, float* x, float* pressure, int64_t* set) {
    if (!quantity || !x || !pressure || !set) return 0.0f;
    return pyrle::PRPEXT(*quantity, *x, *pressure, *set);
}

PYRLE_API float PRPTEM(float* t, float* pressure, int64_t* set, int64_t* direction) {
    if (!t || !pressure || !set || !direction) return Marker;
    return pyrle::PRPTEM(*t, *pressure, *set, *direction);
}

PYRLE_API float PRPSCU(float* t, int64_t* level, int64_t* set) {
    if (!t || !level || !set) return Marker;
    return pyrle::PRPSCU(*t, *level, *set);
}

PYRLE_API float PRPSCD(float* t, int64_t* level, int64_t* set) {
    if (!t || !level || !set) return Marker;
    return pyrle::PRPSCD(*t, *level, *set);
}

PYRLE_API void PRPRNT(float* lowest, float* highest, int64_t* level, int64_t* set) {
    float low = Marker, high = Marker;
    if (level && set) pyrle::PRPRNT(low, high, *level, *set);
    if (lowest) *lowest = low;
    if (highest) *highest = high;
}

PYRLE_API void PRPRNS(float* lowest, float* highest, int64_t* level, int64_t* set) {
    float low = Marker, high = Marker;
    if (level && set) pyrle::PRPRNS(low, high, *level, *set);
    if (lowest) *lowest = low;
    if (highest) *highest = high;
}

PYRLE_API int64_t PRPCHK(int64_t* set) { return set ? pyrle::PRPCHK(*set) : 0; }

PYRLE_API int64_t PRPNLV(int64_t* set) { return set ? pyrle::PRPNLV(*set) : 0; }

PYRLE_API void PRPCLR(int64_t* set) {
    if (set) pyrle::PRPCLR(*set);
}

PYRLE_API float PRPCRV(int64_t* table, float* x, int64_t* axis, int64_t* order, int64_t* level, int64_t* set,
                       int64_t* quantity) {
    if (!table || !x || !axis || !order || !level || !set || !quantity) return Marker;
    if (!isSelector(*table) || !isSelector(*axis) || !isSelector(*order)) return Marker;
    return pyrle::PRPCRV(static_cast<pyrle::CurveTable>(*table), *x, static_cast<pyrle::CurveAxis>(*axis),
                         static_cast<pyrle::CurveAxis>(*order), *level, *set, *quantity);
}

PYRLE_API float PRPLIN(float* x, float* x1, float* y1, float* x2, float* y2, int64_t* quantity) {
    if (!x || !x1 || !y1 || !x2 || !y2 || !quantity) return 0.0f;
    return pyrle::PRPLIN(*x, *x1, *y1, *x2, *y2, *quantity);
}

PYRLE_API void PRPBRK(float* x, const float* values, int64_t* pair, const int64_t* order, int64_t* count) {
    if (!pair) return;
    pair[0] = 0;
    pair[1] = 0;
    if (!x || !values || !order || !count || *count <= 0) return;
    const auto n = static_cast<std::size_t>(*count);
    int64_t found[2];
    pyrle::PRPBRK(*x, {values, n}, found, {order, n});
    pair[0] = found[0];
    pair[1] = found[1];
}

PYRLE_API void PRPSRT(int64_t* order, const float* values, int64_t* count) {
    if (!order || !values || !count || *count <= 0) return;
    const auto n = static_cast<std::size_t>(*count);
    pyrle::PRPSRT({order, n}, {values, n});
}

PYRLE_API void PRPSR2(int64_t* order, const float* values, const float* second, int64_t* count, int64_t* tie) {
    int64_t found = 0;
    if (order && values && second && count && *count > 0) {
        const auto n = static_cast<std::size_t>(*count);
        pyrle::PRPSR2({order, n}, {values, n}, {second, n}, found);
    }
    if (tie) *tie = found;
}

PYRLE_API float GetCurveLevel(int64_t* level, int64_t* set) {
    if (!level || !set || *set < 1 || *set > pyrle::CurveSets || *level < 1 || *level > pyrle::CurveLevels)
        return Marker;
    return pyrle::CRVDAT.levelValue[*set - 1][*level - 1];
}

}  // extern "C"
