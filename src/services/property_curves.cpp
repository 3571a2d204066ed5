#include "services/property_curves.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "data/curves.h"
#include "data/input.h"

namespace pyrle {

namespace {

constexpr float Marker = MissingValue;
constexpr int MaxMidpoints = 100;

// 1 only while an extension quantity is interpolated: its lines then keep off
// negative values whatever the extension quantity's number.
std::int64_t g_extensionFlag = 0;

struct ExtensionScope {
    ExtensionScope() { g_extensionFlag = 1; }
    ~ExtensionScope() { g_extensionFlag = 0; }
    ExtensionScope(const ExtensionScope&) = delete;
    ExtensionScope& operator=(const ExtensionScope&) = delete;
};

bool present(float v) { return v != Marker; }
bool isSet(std::int64_t s) { return s >= 1 && s <= CurveSets; }
bool isLevel(std::int64_t l) { return l >= 1 && l <= CurveLevels; }
bool isQuantity(std::int64_t q) {
    return (q >= 1 && q <= CurveQuantities) || (q >= 101 && q <= 104) || (q >= 201 && q < 201 + CurveExtensions);
}
bool neverNegative(std::int64_t q) {
    return (q >= 1 && q <= 19) || q == 21 || q == 103 || q == 104 || (q >= 201 && q < 201 + CurveExtensions);
}

// A result beyond the range of a stored value is the infinity float arithmetic gives.
float toFloat(double v) {
    constexpr double Max = std::numeric_limits<float>::max();
    if (v > Max) return std::numeric_limits<float>::infinity();
    if (v < -Max) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// Entries of an order list before its first zero; an entry that is no index of
// the values ends it too.
std::size_t listLength(std::span<const std::int64_t> order, std::size_t count) {
    std::size_t n = 0;
    while (n < order.size() && order[n] >= 1 && static_cast<std::size_t>(order[n]) <= count) ++n;
    return n;
}

// The present values' numbers in ascending index, zeros after them.
std::size_t listPresent(std::span<std::int64_t> order, std::span<const float> values) {
    const std::size_t count = std::min(order.size(), values.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (present(values[i])) order[n++] = static_cast<std::int64_t>(i + 1);
    std::fill(order.begin() + static_cast<std::ptrdiff_t>(n), order.end(), 0);
    return n;
}

std::size_t setIndex(std::int64_t set) { return static_cast<std::size_t>(set - 1); }

// The axes and order lists of one curve of the record (set and level from 1).
struct Curve {
    std::span<const float, CurvePoints> temp;
    std::span<const float, CurvePoints> second;
    std::span<const std::int64_t, CurvePoints> tempOrder;
    std::span<const std::int64_t, CurvePoints> secondOrder;

    Curve(std::int64_t set, std::int64_t level)
        : temp(CRVDAT.tempAxis[set - 1][level - 1]),
          second(CRVDAT.secondAxis[set - 1][level - 1]),
          tempOrder(CRVDAT.tempOrder[set - 1][level - 1]),
          secondOrder(CRVDAT.secondOrder[set - 1][level - 1]) {}
};

// The two levels of a set whose pressures bracket p (0 for none).
void bracketLevels(float p, std::int64_t set, std::int64_t (&pair)[2]) {
    const std::size_t s = setIndex(set);
    PRPBRK(p, CRVDAT.levelValue[s], pair, CRVDAT.levelOrder[s]);
}

// A quantity on one level of a set; false when the level has none of it.
bool onLevel(std::int64_t mode, std::int64_t q, float x, std::int64_t level, std::int64_t set, float& value) {
    const std::size_t s = setIndex(set), l = static_cast<std::size_t>(level - 1);
    if (q >= 101 && q <= 104) {
        value = CRVDAT.limits[q - 101][s][l];
        return true;
    }
    // Whether the level carries the quantity is told by its first point in temperature order.
    const std::int64_t first = CRVDAT.tempOrder[s][l][0];
    if (first < 1 || first > CurvePoints) return false;
    const std::size_t p = static_cast<std::size_t>(first - 1);
    if (q <= CurveQuantities) {
        if (!present(CRVDAT.points[q - 1][s][l][p])) return false;
        const CurveAxis along = mode == 1 ? CurveAxis::Temperature : CurveAxis::Second;
        value = PRPCRV(CurveTable::Points, x, along, along, level, set, q);
    } else {
        const std::int64_t e = q - 200;
        if (!present(CRVDAT.extension[e - 1][s][l][p])) return false;
        const ExtensionScope scope;
        value = PRPCRV(CurveTable::Extension, x, CurveAxis::Second, CurveAxis::Second, level, set, e);
    }
    // A curve without points in the order it is read along has no value.
    return present(value);
}

bool reaches(double t, double ta, double tb) {
    return (ta - 0.001 <= t && t <= tb + 0.001) || (tb - 0.001 <= t && t <= ta + 0.001);
}

void range(std::span<const float> axis, std::span<const std::int64_t> order, float& lowest, float& highest) {
    const std::size_t n = listLength(order, axis.size());
    if (n == 0) return;
    lowest = axis[static_cast<std::size_t>(order[0] - 1)];
    highest = axis[static_cast<std::size_t>(order[n - 1] - 1)];
}

// --- PRPCLN, step by step --------------------------------------------------------

void takeAxes() {
    for (std::size_t s = 0; s < CurveSets; ++s)
        for (std::size_t l = 0; l < CurveLevels; ++l)
            for (std::size_t p = 0; p < CurvePoints; ++p) {
                const float t = CRVDAT.points[19][s][l][p];
                CRVDAT.tempAxis[s][l][p] = t;
                if (present(t)) {
                    CRVDAT.secondAxis[s][l][p] = CRVDAT.points[16][s][l][p];
                } else {
                    CRVDAT.secondAxis[s][l][p] = Marker;
                    CRVDAT.points[16][s][l][p] = Marker;
                }
            }
}

bool sameQuantities(std::size_t s, std::size_t l, std::size_t p, std::size_t r) {
    for (std::size_t q = 0; q < CurveQuantities; ++q)
        if (q != 19 && CRVDAT.points[q][s][l][p] != CRVDAT.points[q][s][l][r]) return false;
    return true;
}

// A point with nothing but a temperature leaves the temperature axis; a point that
// a later one of the same temperature repeats in every quantity leaves the curve.
void dropPoints() {
    for (std::size_t s = 0; s < CurveSets; ++s)
        for (std::size_t l = 0; l < CurveLevels; ++l) {
            if (!present(CRVDAT.levelValue[s][l])) continue;
            float(&temp)[CurvePoints] = CRVDAT.tempAxis[s][l];
            for (std::size_t p = 0; p < CurvePoints; ++p) {
                if (!present(temp[p])) continue;
                bool other = false;
                for (std::size_t q = 0; q < CurveQuantities; ++q)
                    if (q != 19 && present(CRVDAT.points[q][s][l][p])) other = true;
                if (!other) {
                    temp[p] = Marker;
                    continue;
                }
                for (std::size_t r = p + 1; r < CurvePoints; ++r) {
                    if (temp[r] != temp[p]) continue;
                    if (sameQuantities(s, l, p, r)) {
                        temp[p] = Marker;
                        CRVDAT.secondAxis[s][l][p] = Marker;
                        CRVDAT.points[16][s][l][p] = Marker;
                        CRVDAT.points[19][s][l][p] = Marker;
                    }
                    break;
                }
            }
        }
}

// Points with equal temperatures and different quantity-17 values make the
// temperature order that of quantity 17; set 1's runs against it.
void buildOrders() {
    for (std::size_t s = 0; s < CurveSets; ++s)
        for (std::size_t l = 0; l < CurveLevels; ++l) {
            std::int64_t(&tempOrder)[CurvePoints] = CRVDAT.tempOrder[s][l];
            std::int64_t(&secondOrder)[CurvePoints] = CRVDAT.secondOrder[s][l];
            PRPSRT(secondOrder, CRVDAT.secondAxis[s][l]);
            std::int64_t tie = 0;
            PRPSR2(tempOrder, CRVDAT.tempAxis[s][l], CRVDAT.secondAxis[s][l], tie);
            if (tie != 1) continue;
            std::copy(std::begin(secondOrder), std::end(secondOrder), std::begin(tempOrder));
            if (s == 0) std::reverse(tempOrder, tempOrder + listLength(tempOrder, CurvePoints));
        }
    for (std::size_t s = 0; s < CurveSets; ++s) PRPSRT(CRVDAT.levelOrder[s], CRVDAT.levelValue[s]);
}

// Values of 0 or less (missing ones too) of the quantities that are never 0 on a
// curve, taken from the line through two valid points near each.
void fillGaps() {
    constexpr int Filled[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21};
    for (std::size_t s = 0; s < CurveSets; ++s)
        for (std::size_t l = 0; l < CurveLevels; ++l) {
            const float(&temp)[CurvePoints] = CRVDAT.tempAxis[s][l];
            const std::int64_t(&order)[CurvePoints] = CRVDAT.tempOrder[s][l];
            const std::size_t n = listLength(order, CurvePoints);
            for (const int q : Filled) {
                float(&v)[CurvePoints] = CRVDAT.points[q - 1][s][l];
                std::size_t valid[CurvePoints];
                std::size_t m = 0;
                for (std::size_t k = 0; k < n; ++k) {
                    const std::size_t p = static_cast<std::size_t>(order[k] - 1);
                    if (v[p] > 0.0f) valid[m++] = p;
                }
                if (m == 0) continue;
                for (std::size_t k = 0; k < n; ++k) {
                    const std::size_t p = static_cast<std::size_t>(order[k] - 1);
                    if (!(v[p] <= 0.0f)) continue;
                    if (m == 1) {
                        v[p] = v[valid[0]];
                        continue;
                    }
                    std::size_t e = valid[0], f = valid[1];
                    if (m > 2 && temp[p] > temp[valid[0]]) {
                        e = valid[m - 2];
                        f = valid[m - 1];
                        if (temp[p] < temp[valid[m - 1]]) {
                            for (std::size_t i = 1; i < m; ++i)
                                if (temp[valid[i]] >= temp[p]) {
                                    e = valid[i - 1];
                                    f = valid[i];
                                    break;
                                }
                        }
                    }
                    v[p] = PRPLIN(temp[p], temp[e], v[e], temp[f], v[f], q);
                }
            }
        }
}

// Where quantity 4 reaches the target (1, then 0) on one level: found on the
// curve, or extrapolated from the end the set's fluid enters the target from.
void findLimits(std::size_t s, std::size_t l, float target) {
    const bool one = target == 1.0f;
    float& limitT = CRVDAT.limits[one ? 0 : 1][s][l];
    float& limitH = CRVDAT.limits[one ? 2 : 3][s][l];
    const float(&temp)[CurvePoints] = CRVDAT.tempAxis[s][l];
    const float(&second)[CurvePoints] = CRVDAT.secondAxis[s][l];
    const float(&q4)[CurvePoints] = CRVDAT.points[3][s][l];
    const std::int64_t(&order)[CurvePoints] = CRVDAT.secondOrder[s][l];
    const std::size_t n = listLength(order, CurvePoints);
    const auto point = [&](std::size_t k) { return static_cast<std::size_t>(order[k] - 1); };
    if (n == 0) {  // a level without points in quantity-17 order has no limit
        limitT = 0.0f;
        limitH = 0.0f;
        return;
    }

    const bool takeFirst = (s == 1) == one;
    bool found = false;
    std::size_t at = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // A quantity 4 that is not a number lies within no distance of the target.
        if (!(std::fabs(static_cast<double>(q4[point(k)]) - target) <= 1e-6)) continue;
        found = true;
        at = point(k);
        if (takeFirst) break;
    }
    if (!found && n < 2) {
        found = true;
        at = point(0);
    }
    if (found) {
        limitT = temp[at];
        limitH = second[at];
        return;
    }

    const bool fromFirst = (s == 0) == one;
    const std::size_t endK = fromFirst ? 0 : n - 1;
    const std::size_t otherK = fromFirst ? n - 1 : 0;
    std::size_t k = fromFirst ? 1 : n - 2;
    const std::size_t e = point(endK);
    while (k != otherK && std::fabs(static_cast<double>(temp[point(k)]) - temp[e]) < 1e-7) k = fromFirst ? k + 1 : k - 1;
    const std::size_t f = point(k);
    const float t = PRPLIN(target, q4[e], temp[e], q4[f], temp[f], 20);
    const bool rejected = one ? (t < temp[e] && t < temp[f]) : (t > temp[e] && t > temp[f]);
    if (rejected) {
        limitT = 0.0f;
        limitH = 0.0f;
        return;
    }
    limitT = t;
    limitH = PRPLIN(target, q4[e], second[e], q4[f], second[f], one ? 103 : 104);
}

void findAllLimits() {
    for (std::size_t s = 0; s < 2; ++s) {
        const std::int64_t(&levels)[CurveLevels] = CRVDAT.levelOrder[s];
        const std::size_t n = listLength(levels, CurveLevels);
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t l = static_cast<std::size_t>(levels[k] - 1);
            findLimits(s, l, 1.0f);
            findLimits(s, l, 0.0f);
        }
    }
}

}  // namespace

float PRPLIN(float x, float x1, float y1, float x2, float y2, std::int64_t quantity) {
    const std::int64_t q = g_extensionFlag != 0 ? 1 : quantity;
    const double dx = x, dx1 = x1, dx2 = x2;
    double r;
    if (x2 == Marker) r = y1;
    else if (x1 == Marker) r = y2;
    else if (x1 == x2 || std::fabs(dx - dx1) <= 2e-5) r = y1;
    else if (std::fabs(dx - dx2) <= 2e-5) r = y2;
    else r = y1 + (static_cast<double>(y2) - y1) / (dx2 - dx1) * (dx - dx1);
    if ((q < 20 || q == 21 || q > 102) && r < 0.0) {
        // Outside the two points the nearer one's value; between them the second's
        // when it is positive.
        const bool below = x1 >= x2 ? x < x2 : x < x1;
        const bool above = x1 >= x2 ? x > x1 : x > x2;
        if (x1 >= x2) r = above ? y1 : below ? y2 : (y2 > 0.0f ? y2 : y1);
        else r = below ? y1 : above ? y2 : (y2 > 0.0f ? y2 : y1);
        if (r < 0.0) r = 0.0;
    }
    return toFloat(r);
}

void PRPBRK(float x, std::span<const float> values, std::int64_t (&pair)[2], std::span<const std::int64_t> order) {
    pair[0] = 0;
    pair[1] = 0;
    const std::size_t n = listLength(order, values.size());
    if (n == 0) return;
    pair[0] = order[0];
    if (n == 1) return;
    const auto value = [&](std::size_t k) { return values[static_cast<std::size_t>(order[k] - 1)]; };
    if (x <= value(0)) {
        pair[1] = order[1];
        return;
    }
    for (std::size_t i = 1; i < n; ++i)
        if (x > value(i - 1) && x <= value(i)) {
            pair[0] = order[i - 1];
            pair[1] = order[i];
            return;
        }
    pair[0] = order[n - 2];
    pair[1] = order[n - 1];
}

void PRPSRT(std::span<std::int64_t> order, std::span<const float> values) {
    const std::size_t n = listPresent(order, values);
    const auto value = [&](std::size_t k) { return values[static_cast<std::size_t>(order[k] - 1)]; };
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = i; j > 0 && value(j) < value(j - 1); --j) std::swap(order[j], order[j - 1]);
}

void PRPSR2(std::span<std::int64_t> order, std::span<const float> values, std::span<const float> second,
            std::int64_t& tie) {
    tie = 0;
    const std::size_t n = listPresent(order, values.first(std::min(values.size(), second.size())));
    const auto index = [&](std::size_t k) { return static_cast<std::size_t>(order[k] - 1); };
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = i; j > 0; --j) {
            const std::size_t a = index(j - 1), b = index(j);
            if (values[b] == values[a] && second[b] != second[a]) {
                tie = 1;
                return;
            }
            if (!(values[b] < values[a])) break;
            std::swap(order[j], order[j - 1]);
        }
}

float PRPCRV(CurveTable table, float x, CurveAxis axis, CurveAxis order, std::int64_t level, std::int64_t set,
             std::int64_t quantity) {
    if (!isSet(set) || !isLevel(level)) return Marker;
    const std::size_t s = setIndex(set), l = static_cast<std::size_t>(level - 1);
    const float* y = nullptr;
    if (table == CurveTable::Points && quantity >= 1 && quantity <= CurveQuantities)
        y = CRVDAT.points[quantity - 1][s][l];
    else if (table == CurveTable::Extension && quantity >= 1 && quantity <= CurveExtensions)
        y = CRVDAT.extension[quantity - 1][s][l];
    if (y == nullptr) return Marker;
    const std::span<const float> a =
        axis == CurveAxis::Temperature ? CRVDAT.tempAxis[s][l] : CRVDAT.secondAxis[s][l];
    const std::span<const std::int64_t> o =
        order == CurveAxis::Temperature ? CRVDAT.tempOrder[s][l] : CRVDAT.secondOrder[s][l];
    std::int64_t pair[2];
    PRPBRK(x, a, pair, o);
    if (pair[0] == 0) return Marker;
    const std::size_t p1 = static_cast<std::size_t>(pair[0] - 1);
    if (pair[1] == 0) return y[p1];
    const std::size_t p2 = static_cast<std::size_t>(pair[1] - 1);
    return PRPLIN(x, a[p1], y[p1], a[p2], y[p2], quantity);
}

float PRPVAL(std::int64_t mode, std::int64_t quantity, float x, float pressure, std::int64_t set) {
    if (!isSet(set) || !isQuantity(quantity)) return 0.0f;
    std::int64_t pair[2];
    bracketLevels(pressure, set, pair);
    if ((mode == 1 && quantity == 20) || (mode == 2 && quantity == 17)) return x;
    float v[2] = {0.0f, 0.0f};
    bool has[2] = {false, false};
    for (int k = 0; k < 2; ++k)
        if (pair[k] != 0) has[k] = onLevel(mode, quantity, x, pair[k], set, v[k]);
    const float(&levels)[CurveLevels] = CRVDAT.levelValue[setIndex(set)];
    float r = 0.0f;
    if (has[0] && has[1])
        r = PRPLIN(pressure, levels[pair[0] - 1], v[0], levels[pair[1] - 1], v[1], quantity);
    else if (has[0])
        r = v[0];
    else if (has[1])
        r = v[1];
    if (neverNegative(quantity) && r < 0.0f) r = 0.0f;
    return r;
}

float PRPINV(std::int64_t mode, std::int64_t quantity, float x, float pressure, std::int64_t set) {
    if (!isSet(set) || !isQuantity(quantity)) return 0.0f;
    if (mode == 2 || quantity > CurveQuantities) return PRPVAL(mode, quantity, x, pressure, set);
    if (mode == 1 && quantity == 20) return x;
    // Quantity 17 where the temperature is x, searched between 0.8 and 1.2 times
    // the value read along the temperature axis.
    const float a = PRPVAL(1, 17, x, pressure, set);
    float low = toFloat(0.8 * a), high = toFloat(1.2 * a);
    const bool rising = PRPVAL(2, 20, high, pressure, set) > PRPVAL(2, 20, low, pressure, set);
    float m = low;
    for (int i = 0; i < MaxMidpoints; ++i) {
        m = low + (high - low) * 0.5f;
        const float t = PRPVAL(2, 20, m, pressure, set);
        if (std::fabs(static_cast<double>(t) - x) < 0.001) break;
        if ((t > x) == rising) high = m;
        else low = m;
        if (std::fabs(static_cast<double>(high) - low) < 1e-7) break;
    }
    return PRPVAL(2, quantity, m, pressure, set);
}

float PRPEXT(std::int64_t quantity, float x, float pressure, std::int64_t set) {
    if (quantity < 1 || quantity > CurveExtensions) return 0.0f;
    return PRPINV(2, quantity + 200, x, pressure, set);
}

float PRPSCU(float t, std::int64_t level, std::int64_t set) {
    if (!isSet(set) || !isLevel(level)) return Marker;
    const Curve c(set, level);
    const std::size_t n = listLength(c.secondOrder, CurvePoints);
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t a = static_cast<std::size_t>(c.secondOrder[k - 1] - 1);
        const std::size_t b = static_cast<std::size_t>(c.secondOrder[k] - 1);
        if (reaches(t, c.temp[a], c.temp[b])) return PRPLIN(t, c.temp[a], c.second[a], c.temp[b], c.second[b], 19);
    }
    return Marker;
}

float PRPSCD(float t, std::int64_t level, std::int64_t set) {
    if (!isSet(set) || !isLevel(level)) return Marker;
    const Curve c(set, level);
    const std::size_t n = listLength(c.secondOrder, CurvePoints);
    for (std::size_t k = n; k >= 2; --k) {
        const std::size_t a = static_cast<std::size_t>(c.secondOrder[k - 1] - 1);
        const std::size_t b = static_cast<std::size_t>(c.secondOrder[k - 2] - 1);
        if (reaches(t, c.temp[a], c.temp[b])) return PRPLIN(t, c.temp[a], c.second[a], c.temp[b], c.second[b], 103);
    }
    return Marker;
}

float PRPTEM(float t, float pressure, std::int64_t set, std::int64_t direction) {
    if (!isSet(set)) return Marker;
    std::int64_t pair[2];
    bracketLevels(pressure, set, pair);
    float v[2] = {Marker, Marker};
    for (int k = 0; k < 2; ++k)
        if (pair[k] != 0) v[k] = direction == 1 ? PRPSCU(t, pair[k], set) : PRPSCD(t, pair[k], set);
    const float(&levels)[CurveLevels] = CRVDAT.levelValue[setIndex(set)];
    if (present(v[0]) && present(v[1])) return PRPLIN(pressure, levels[pair[0] - 1], v[0], levels[pair[1] - 1], v[1], 19);
    return present(v[0]) ? v[0] : v[1];
}

void PRPRNT(float& lowest, float& highest, std::int64_t level, std::int64_t set) {
    lowest = Marker;
    highest = Marker;
    if (!isSet(set) || !isLevel(level)) return;
    const Curve c(set, level);
    range(c.temp, c.tempOrder, lowest, highest);
}

void PRPRNS(float& lowest, float& highest, std::int64_t level, std::int64_t set) {
    lowest = Marker;
    highest = Marker;
    if (!isSet(set) || !isLevel(level)) return;
    const Curve c(set, level);
    range(c.second, c.secondOrder, lowest, highest);
}

std::int64_t PRPCHK(std::int64_t set) {
    if (!isSet(set)) return 0;
    for (std::int64_t level = 1; level <= CurveLevels; ++level) {
        if (!present(CRVDAT.levelValue[setIndex(set)][level - 1])) continue;
        const Curve c(set, level);
        const std::size_t n = listLength(c.secondOrder, CurvePoints);
        bool rising = false;
        for (std::size_t k = 1; k < n; ++k) {
            const float before = c.temp[static_cast<std::size_t>(c.secondOrder[k - 1] - 1)];
            const float t = c.temp[static_cast<std::size_t>(c.secondOrder[k] - 1)];
            // A temperature that is not a number runs no way at all.
            if (std::isnan(before) || std::isnan(t)) return 1;
            if (std::fabs(static_cast<double>(t) - before) <= 0.001) return 2;
            const bool up = t > before;
            if (k == 1) rising = up;
            else if (up != rising) return 1;
        }
    }
    return 0;
}

std::int64_t PRPNLV(std::int64_t set) {
    if (!isSet(set)) return 0;
    const float(&levels)[CurveLevels] = CRVDAT.levelValue[setIndex(set)];
    return std::count_if(std::begin(levels), std::end(levels), present);
}

void PRPCLR(std::int64_t set) {
    if (!isSet(set)) return;
    const std::size_t s = setIndex(set);
    for (std::size_t l = 0; l < CurveLevels; ++l) {
        CRVDAT.levelValue[s][l] = Marker;
        CRVDAT.limits[0][s][l] = Marker;
        CRVDAT.limits[1][s][l] = Marker;
        for (std::size_t p = 0; p < CurvePoints; ++p) {
            CRVDAT.tempAxis[s][l][p] = Marker;
            CRVDAT.secondAxis[s][l][p] = Marker;
            for (std::size_t q = 0; q < CurveQuantities; ++q) CRVDAT.points[q][s][l][p] = Marker;
        }
    }
}

void PRPCLN() {
    takeAxes();
    dropPoints();
    buildOrders();
    fillGaps();
    findAllLimits();
}

}  // namespace pyrle
