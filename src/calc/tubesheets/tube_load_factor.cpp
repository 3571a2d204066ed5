// The tube load factor Ft(x) of the code-rule tubesheets and its extremes
// over the plate.
#include "calc/tubesheets/tube_load_factor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/tubesheets/kelvin_charts.h"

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

// The run's own Kelvin functions, which answer by their argument alone.
bool ownKelvin(const UhxKelvinCalls& k) {
    return k.ber == &B_KBER && k.bei == &B_KBEI && k.berp == &B_KBERP && k.beip == &B_KBEIP;
}

// The scan's even steps over 0..Xa depend on the plate alone; every load case
// of a plate weighs the same ber' and bei' there by its own Q3, so they are
// formed once per plate (the last few plates kept, found by the bits of Xa).
struct PlateSteps {
    std::uint64_t xa = 0;
    bool held = false;
    std::vector<std::array<float, 2>> slopes;  // ber', bei' at step i, 0..steps
};
constexpr std::size_t kKeptPlates = 64;
std::array<PlateSteps, kKeptPlates> keptPlates;
std::size_t nextPlate = 0;

const std::vector<std::array<float, 2>>& plateSlopes(double Xa, int steps, double h) {
    const std::uint64_t key = std::bit_cast<std::uint64_t>(Xa);
    // The newest first: a plate's load cases follow one another.
    for (std::size_t n = 0; n < kKeptPlates; ++n) {
        const PlateSteps& p = keptPlates[(nextPlate + kKeptPlates - 1 - n) % kKeptPlates];
        if (p.held && p.xa == key && p.slopes.size() == static_cast<std::size_t>(steps) + 1) return p.slopes;
    }
    PlateSteps& p = keptPlates[nextPlate];
    nextPlate = (nextPlate + 1) % kKeptPlates;
    p.xa = key;
    p.held = true;
    p.slopes.resize(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double x = i == 0 ? 0.0 : i == steps ? Xa : i * h;
        p.slopes[static_cast<std::size_t>(i)] = KelvinSlopesFresh(x);
    }
    return p.slopes;
}

// The scan terms of the last plates, found by the bits of their rim terms.
// The keys stand apart from the terms, so that looking a plate up reads one
// small table and not a page of every plate kept.
struct ScanPlateKey {
    std::array<std::uint64_t, 7> key{};
    bool held = false;
};
std::array<ScanPlateKey, kKeptPlates> keptScanKeys;
std::array<ScanPoints, kKeptPlates> keptScanPoints;
std::size_t nextScanPlate = 0;

}  // namespace

const ScanPoints* keptRadialScan(const UhxKelvinCalls& k, const RimKelvin& rim, double nuStar) {
    if (!ownKelvin(k) || !usable(rim) || !std::isfinite(nuStar)) return nullptr;
    const std::array<std::uint64_t, 7> key = {
        std::bit_cast<std::uint64_t>(rim.Xa),   std::bit_cast<std::uint64_t>(nuStar),
        std::bit_cast<std::uint64_t>(rim.psi1), std::bit_cast<std::uint64_t>(rim.psi2),
        std::bit_cast<std::uint64_t>(rim.Za),   std::bit_cast<std::uint64_t>(rim.berp),
        std::bit_cast<std::uint64_t>(rim.beip)};
    // The newest first: a plate's load cases follow one another.
    for (std::size_t n = 0; n < kKeptPlates; ++n) {
        const std::size_t slot = (nextScanPlate + kKeptPlates - 1 - n) % kKeptPlates;
        if (keptScanKeys[slot].held && keptScanKeys[slot].key == key) return &keptScanPoints[slot];
    }
    const std::size_t slot = nextScanPlate;
    nextScanPlate = (nextScanPlate + 1) % kKeptPlates;
    keptScanKeys[slot] = {key, true};
    ScanPoints& points = keptScanPoints[slot];
    const double Xa = rim.Xa, Za = rim.Za;
    for (int i = 1; i <= 50; ++i) {
        const double x = i * Xa / 50.0;
        const std::array<float, 4> kx = KelvinFresh(x);
        const double ber = kx[0], bei = kx[1], berp = kx[2], beip = kx[3];
        ScanPoint& q = points[static_cast<std::size_t>(i - 1)];
        q.p1 = bei + (1.0 - nuStar) / x * berp;
        q.p2 = ber - (1.0 - nuStar) / x * beip;
        q.Qm = (rim.beip * q.p2 - rim.berp * q.p1) / Za;
        q.Qv = (rim.psi1 * q.p2 - rim.psi2 * q.p1) / (Xa * Za);
    }
    return &points;
}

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
    // With the run's own functions the steps' slopes come from the plate's
    // table and a bisection's trial points are worked afresh: the same floats
    // as the calls give.
    const bool own = ownKelvin(k);
    const std::vector<std::array<float, 2>>* table = own ? &plateSlopes(rim.Xa, steps, h) : nullptr;
    auto stepX = [&](int i) { return i == steps ? rim.Xa : i * h; };
    auto slopeAt = [&](int i) {
        if (table == nullptr) return slope(i == 0 ? 0.0 : stepX(i));
        const std::array<float, 2>& s = (*table)[static_cast<std::size_t>(i)];
        return w.a * s[0] + w.b * s[1];
    };
    auto trialSlope = [&](double x) {
        if (!own) return slope(x);
        const std::array<float, 2> s = KelvinSlopesFresh(x);
        return w.a * s[0] + w.b * s[1];
    };
    double s0 = slopeAt(0);
    for (int i = 1; i <= steps; ++i) {
        const double s1 = slopeAt(i);
        // Most steps keep the sign of Ft' and need nothing more.
        if (!(s0 * s1 > 0.0)) {
            const double x0 = i == 1 ? 0.0 : stepX(i - 1), x1 = stepX(i);
            if (s1 == 0.0 && i < steps) consider(x1);
            if (std::isfinite(s0) && std::isfinite(s1) && s0 * s1 < 0.0) {
                double lo = x0, hi = x1;
                const bool rising = s0 > 0.0;
                for (int n = 0; n < 200 && hi - lo > 1e-12 * rim.Xa; ++n) {
                    const double mid = 0.5 * (lo + hi);
                    if ((trialSlope(mid) > 0.0) == rising) lo = mid;
                    else hi = mid;
                }
                consider(0.5 * (lo + hi));
            }
        }
        s0 = s1;
    }
    return e;
}

}  // namespace pyrle
