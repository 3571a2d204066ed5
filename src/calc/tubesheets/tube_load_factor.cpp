// The tube load factor Ft(x) of the code-rule tubesheets and its extremes
// over the plate.
#include "calc/tubesheets/tube_load_factor.h"

#include <algorithm>
#include <cmath>

namespace pyrle {

namespace {

double call(float (*fn)(double&), double x) {
    double arg = x;
    return fn(arg);
}

bool usable(const RimKelvin& rim) {
    return std::isfinite(rim.Xa) && rim.Xa > 0.0 && std::isfinite(rim.Za) && rim.Za != 0.0 &&
           std::isfinite(rim.psi1) && std::isfinite(rim.psi2) && std::isfinite(rim.berp) && std::isfinite(rim.beip);
}

// Ft(x) = a ber(x) + b bei(x): the two brackets of Zd and Zw gathered.
struct Weights {
    double a = 0, b = 0;
};
Weights weights(const RimKelvin& r, double Q3) {
    const double scale = r.Xa / (2.0 * r.Za);
    return {scale * (r.psi2 + Q3 * r.Xa * r.berp), scale * (r.psi1 + Q3 * r.Xa * r.beip)};
}

}  // namespace

double tubeLoadFactor(const UhxKelvinCalls& k, const RimKelvin& rim, double Q3, double x) {
    if (!usable(rim) || !(x >= 0.0)) return 0.0;
    const double Xa3 = rim.Xa * rim.Xa * rim.Xa;
    const double ber = call(k.ber, x), bei = call(k.bei, x);
    const double Zd = (rim.psi2 * ber + rim.psi1 * bei) / (Xa3 * rim.Za);
    const double Zw = (rim.berp * ber + rim.beip * bei) / (rim.Xa * rim.Xa * rim.Za);
    return (Zd + Q3 * Zw) * Xa3 * rim.Xa / 2.0;
}

TubeLoadExtremes tubeLoadExtremes(const UhxKelvinCalls& k, const RimKelvin& rim, double Q3) {
    TubeLoadExtremes e;
    if (!usable(rim) || !std::isfinite(Q3)) return e;
    const Weights w = weights(rim, Q3);
    auto value = [&](double x) { return w.a * call(k.ber, x) + w.b * call(k.bei, x); };
    auto slope = [&](double x) { return w.a * call(k.berp, x) + w.b * call(k.beip, x); };

    // The centre: ber(0) = 1, bei(0) = 0, and Ft'(0) = 0.
    const double centre = value(0.0);
    if (!std::isfinite(centre)) return e;
    e = {centre, 0.0, centre, 0.0, true};
    auto consider = [&e, &value](double x) {
        const double v = value(x);
        if (!std::isfinite(v)) return;
        if (v < e.min) e.min = v, e.xMin = x;
        if (v > e.max) e.max = v, e.xMax = x;
    };
    consider(rim.Xa);

    // Ber and bei turn once in about 4.4 of x: steps of at most 1/8 leave no
    // two turning points of Ft in one step.
    const int steps = static_cast<int>(std::clamp(std::ceil(8.0 * rim.Xa), 64.0, 4096.0));
    const double h = rim.Xa / steps;
    double x0 = 0.0, s0 = slope(0.0);
    for (int i = 1; i <= steps; ++i) {
        const double x1 = i == steps ? rim.Xa : i * h;
        const double s1 = slope(x1);
        if (s1 == 0.0 && i < steps) consider(x1);
        if (std::isfinite(s0) && std::isfinite(s1) && s0 * s1 < 0.0) {
            double lo = x0, hi = x1;
            const bool rising = s0 > 0.0;
            for (int n = 0; n < 200 && hi - lo > 1e-12 * rim.Xa; ++n) {
                const double mid = 0.5 * (lo + hi);
                if ((slope(mid) > 0.0) == rising) lo = mid;
                else hi = mid;
            }
            consider(0.5 * (lo + hi));
        }
        x0 = x1;
        s0 = s1;
    }
    return e;
}

}  // namespace pyrle
