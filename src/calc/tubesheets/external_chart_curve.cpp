// The interpolation in one external-pressure chart: the curves that bracket the
// temperature, the usable range, B along each curve and between the curves, and
// the chart's modulus.
#include "calc/tubesheets/tubesheets.h"

#include <cmath>

#include "data/run.h"
#include "services/interpolation.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr std::int64_t kMaxCurves = 10;
constexpr std::int64_t kMaxPoints = 120;

// The points of one curve within the coordinate arrays.
struct Curve {
    std::int64_t first = 1;
    std::int64_t last = 1;
};

// A along the curve where it reaches usableB (log-log); the first point when
// the curve starts at or above it, the last when it never reaches it.
float usableA(const Array1<float, 120>& a, const Array1<float, 120>& b, Curve c, float usableB) {
    for (std::int64_t j = c.first; j <= c.last; ++j) {
        if (!(b(j) >= usableB)) continue;
        if (j == c.first) return a(j);
        float x = a(j);
        float y = usableB;
        INTRP2(a(j - 1), b(j - 1), a(j), b(j), x, y, 4, 2);
        return x;
    }
    return a(c.last);
}

// B along the curve at factor A.
float curveB(const Array1<float, 120>& a, const Array1<float, 120>& b, Curve c, float factorA, std::int64_t kind) {
    for (std::int64_t j = c.first; j <= c.last; ++j) {
        if (!(a(j) >= factorA)) continue;
        if (j == c.first) return b(j);
        float x = factorA;
        float y = b(j);
        INTRP2(a(j - 1), b(j - 1), a(j), b(j), x, y, kind, 1);
        return y;
    }
    return b(c.last);
}

}  // namespace

void B_EPCURV(const Array1<float, 120>& aCoords, const Array1<float, 120>& bCoords,
              const Array1<float, 10>& temperatures, const Array1<float, 10>& moduli, std::int64_t curves,
              const Array1<std::int32_t, 10>& points, float usableB, std::int64_t kind, float temperature,
              float factorA, float& factorB, float& modulus, std::int64_t material) {
    const Text<4> savedTag = RUNFLG.RTNTAG;
    RUNFLG.RTNTAG.set("EPCU");
    factorB = 0.0f;
    modulus = 0.0f;

    Curve curve[kMaxCurves];
    bool holds = curves >= 1 && curves <= kMaxCurves && std::isfinite(temperature) && std::isfinite(factorA);
    for (std::int64_t i = 1, next = 1; holds && i <= curves; ++i) {
        const std::int64_t n = points(i);
        holds = n >= 1 && next + n - 1 <= kMaxPoints;
        curve[i - 1] = {next, next + n - 1};
        next += n;
    }
    if (!holds) {
        RUNFLG.RTNTAG = savedTag;
        return;
    }

    std::int64_t upper = 0;
    for (std::int64_t i = 1; i <= curves; ++i) {
        if (temperatures(i) >= temperature) {
            upper = i;
            break;
        }
    }
    std::int64_t lower = upper - 1;
    if (upper == 0) {
        B_MSGPST(539, LimitKind, 0, 0, 0, static_cast<float>(material));
        upper = lower = curves;
    } else if (upper == 1) {
        lower = 1;
    }
    const Curve lo = curve[lower - 1];
    const Curve up = curve[upper - 1];
    const float tLo = temperatures(lower);
    const float tUp = temperatures(upper);

    // Between two curves: A on a logarithmic axis, temperature linear.
    float aUsable = usableA(aCoords, bCoords, lo, usableB);
    if (upper != lower) {
        float t = temperature;
        INTRP2(tLo, aUsable, tUp, usableA(aCoords, bCoords, up, usableB), t, aUsable, 2, 1);
    }
    if (factorA > aUsable) {
        // Between two curves: temperature on a logarithmic axis, B linear.
        factorB = curveB(aCoords, bCoords, lo, factorA, kind);
        if (upper != lower) {
            float t = temperature;
            INTRP2(tLo, factorB, tUp, curveB(aCoords, bCoords, up, factorA, kind), t, factorB, 3, 1);
        }
        if (!std::isfinite(factorB)) factorB = 0.0f;
    }

    float e = moduli(lower);
    if (upper != lower) e = INTRPL(temperature, tLo, tUp, moduli(lower), moduli(upper));
    modulus = std::isfinite(e) ? e * 1.0e6f : 0.0f;
    RUNFLG.RTNTAG = savedTag;
}

}  // namespace pyrle
