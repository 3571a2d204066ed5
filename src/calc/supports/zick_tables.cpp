// Zick's coefficients (L. P. Zick, "Stresses in large horizontal cylindrical
// pressure vessels on two saddle supports", 1951, the method ASME VIII-2 4.15
// adopts): the ring and horn tables and the closed forms of K1 to K5.
#include <cmath>
#include <numbers>

#include "calc/supports/zick.h"

namespace pyrle {

// Zick's coefficients of a ring in the plane of the saddle, K7 (direct) and
// K8 (bending), read from his chart every 2 degrees of saddle angle.
const std::array<RingCoefficientRow, 31> RingCoefficientTable{{
    {120, 0.340f, 0.053f}, {122, 0.338f, 0.051f}, {124, 0.336f, 0.050f}, {126, 0.334f, 0.048f},
    {128, 0.332f, 0.047f}, {130, 0.330f, 0.045f}, {132, 0.328f, 0.043f}, {134, 0.326f, 0.042f},
    {136, 0.324f, 0.040f}, {138, 0.322f, 0.039f}, {140, 0.320f, 0.037f}, {142, 0.316f, 0.036f},
    {144, 0.312f, 0.035f}, {146, 0.308f, 0.034f}, {148, 0.304f, 0.033f}, {150, 0.300f, 0.032f},
    {152, 0.298f, 0.031f}, {154, 0.296f, 0.030f}, {156, 0.294f, 0.028f}, {158, 0.292f, 0.027f},
    {160, 0.290f, 0.026f}, {162, 0.286f, 0.025f}, {164, 0.282f, 0.024f}, {166, 0.278f, 0.024f},
    {168, 0.274f, 0.023f}, {170, 0.270f, 0.022f}, {172, 0.266f, 0.021f}, {174, 0.262f, 0.020f},
    {176, 0.258f, 0.019f}, {178, 0.254f, 0.018f}, {180, 0.250f, 0.017f},
}};

// Zick's horn coefficient for 0.5 < A/R < 1 as a line in A/R per saddle angle,
// K6 = a A/R + b (his chart, 10 degree steps).
const std::array<HornCoefficientRow, 8> HornCoefficientTable{{
    {100, 0.106f, -0.035f}, {110, 0.092f, -0.031f}, {120, 0.080f, -0.027f}, {130, 0.068f, -0.023f},
    {140, 0.056f, -0.019f}, {150, 0.048f, -0.016f}, {160, 0.039f, -0.013f}, {170, 0.033f, -0.011f},
}};

namespace {

double between(double x, double x1, double y1, double x2, double y2) {
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

constexpr double degree = std::numbers::pi / 180.0;

}  // namespace

RingCoefficients RingCoefficientsAt(double theta) {
    const auto& t = RingCoefficientTable;
    if (!(theta > t.front().theta)) return {t.front().k7, t.front().k8};  // NaN too
    if (theta >= t.back().theta) return {t.back().k7, t.back().k8};
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (theta <= t[i].theta) {
            return {between(theta, t[i - 1].theta, t[i - 1].k7, t[i].theta, t[i].k7),
                    between(theta, t[i - 1].theta, t[i - 1].k8, t[i].theta, t[i].k8)};
        }
    }
    return {t.back().k7, t.back().k8};
}

// Zick's horn coefficient K6 at A/R = x and the saddle angle theta (deg): a
// quarter of the full value up to A/R 0.501 (the head stiffens the shell), the
// full value 0.4222 e^(-0.0177 theta) (a fit of his curve) from A/R 1, the
// table between.
double HornK6(double x, double theta) {
    const double full = 0.4222 * std::exp(-0.0177 * theta);
    if (x <= 0.501) return full / 4.0;
    if (x >= 1.0) return full;
    const auto& t = HornCoefficientTable;
    // Below the table the first bracket is extended; above it the 170 values
    // stand, larger than a continued line would give (the safe side).
    std::size_t hi = 1;
    double a = 0.0, b = 0.0;
    if (theta >= t.back().theta) {
        a = t.back().a;
        b = t.back().b;
    } else {
        for (const HornCoefficientRow& r : t) {
            if (theta == r.theta) return r.a * x + r.b;
        }
        while (hi + 1 < t.size() && theta > t[hi].theta) ++hi;
        a = between(theta, t[hi - 1].theta, t[hi - 1].a, t[hi].theta, t[hi].a);
        b = between(theta, t[hi - 1].theta, t[hi - 1].b, t[hi].theta, t[hi].b);
    }
    return a * x + b;
}

// Zick's K1 (longitudinal stress at the saddle, 1 with rings) to K5 (shear,
// head and bottom stresses) at the saddle angle theta (deg); dimensionless.
ZickCoefficients ZickCoefficientsAt(double theta, bool rings) {
    ZickCoefficients k{};
    k.betaDeg = 180.0 - theta / 2.0;
    k.alpha = 0.95 * k.betaDeg * degree;
    k.delta = (5.0 * theta / 12.0 + 30.0) * degree;
    const double d = k.delta;
    const double sd = std::sin(d), cd = std::cos(d);
    k.k1 = rings ? 1.0 : (d + sd * cd - 2.0 * sd * sd / d) / (std::numbers::pi * (sd / d - cd));
    const double a = k.alpha;
    const double sa = std::sin(a), ca = std::cos(a);
    const double den = std::numbers::pi - a + sa * ca;
    k.k2 = sa / den;
    k.k3 = (sa / std::numbers::pi) * (a - sa * ca) / den;
    k.k4 = 0.375 * sa * sa / den;
    k.k5 = (1.0 + ca) / den;
    return k;
}

}  // namespace pyrle
