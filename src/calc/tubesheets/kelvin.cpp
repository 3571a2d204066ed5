// Kelvin functions ber, bei and their first derivatives for the plate factors
// of the code-rule tubesheets.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "calc/tubesheets/kelvin_charts.h"

namespace pyrle {

namespace {

constexpr std::int64_t kLastFactorial = 30;

// Products in long double stay exact up to 25! and within a few units in the
// last place beyond, so each entry rounds to the double nearest k!.
constexpr std::array<double, kLastFactorial + 1> kFactorials = [] {
    std::array<double, kLastFactorial + 1> table{};
    long double product = 1.0L;
    table[0] = 1.0;
    for (std::int64_t k = 1; k <= kLastFactorial; ++k) {
        product *= static_cast<long double>(k);
        table[static_cast<std::size_t>(k)] = static_cast<double>(product);
    }
    return table;
}();

// From this argument on the power series would need more terms than the
// factorial table holds (trunc(x/2 + 4) > 15); held to 16 terms it drifts off
// and by x = 40 is wrong by more than a factor of 20. The asymptotic forms
// take over there: from x = 24 on, what they leave out is below 1e-14 of the
// modulus |ber + i bei|. Below 24 the series is as good as a 4-byte result.
constexpr double kAsymptoticFrom = 24.0;

// Terms of the asymptotic sum. Its terms shrink while (2k - 1)^2 < 8kx, up to
// k of about 2x = 48, and the 24th is below 1e-18 of the first at x = 24.
constexpr int kAsymptoticTerms = 24;

double factorial(std::int64_t k) {
    double value = 0.0;
    B_KLVCOF(k, value);
    return value;
}

// Highest term index of the series: trunc(x/2 + 4), at most 15 so that the
// factorials stay within the table; -1 stands for any negative index.
std::int64_t seriesTop(double x) {
    const double top = std::trunc(x / 2.0 + 4.0);
    if (top > 15.0) return 15;
    if (top < 0.0) return -1;
    return static_cast<std::int64_t>(top);
}

enum class Kelvin { Ber, Bei, BerPrime, BeiPrime };

// Term k of the power series in h = x/2, as the plate rules sum it.
double seriesTerm(Kelvin f, std::int64_t k, double h) {
    const double sign = (k % 2 == 0) ? 1.0 : -1.0;
    switch (f) {
        case Kelvin::Ber: {
            const double d = factorial(2 * k);
            return sign * std::pow(h, static_cast<double>(4 * k)) / (d * d);
        }
        case Kelvin::Bei: {
            const double d = factorial(2 * k + 1);
            return sign * std::pow(h, static_cast<double>(4 * k + 2)) / (d * d);
        }
        case Kelvin::BerPrime: {
            const double d = factorial(2 * k);
            return static_cast<double>(2 * k) * sign * std::pow(h, static_cast<double>(4 * k - 1)) / (d * d);
        }
        case Kelvin::BeiPrime: {
            const double d = factorial(2 * k - 1);
            return static_cast<double>(2 * k - 1) * -sign * std::pow(h, static_cast<double>(4 * k - 3)) / (d * d);
        }
    }
    return 0.0;
}

// ber + i bei = I0(z) and ber' + i bei' = e^(i pi/4) I1(z), z = x e^(i pi/4).
// For large |z| at arg pi/4, I_n(z) = e^z / sqrt(2 pi z) * sum c_k / z^k with
// c_k = c_(k-1) ((2k - 1)^2 - 4n^2) / (8k); the other exponential is smaller
// by e^(-x sqrt 2) and is left out.
std::complex<long double> asymptotic(long double x, bool derivative) {
    using C = std::complex<long double>;
    const long double pi = std::numbers::pi_v<long double>;
    const C turn = std::polar(1.0L, pi / 4.0L);
    const C z = x * turn;
    const long double fourNSquared = derivative ? 4.0L : 0.0L;
    C sum = 1.0L;
    C power = 1.0L;
    long double c = 1.0L;
    for (int k = 1; k <= kAsymptoticTerms; ++k) {
        const long double odd = static_cast<long double>(2 * k - 1);
        c *= (odd * odd - fourNSquared) / (8.0L * static_cast<long double>(k));
        power *= z;
        sum += c / power;
    }
    C w = sum / std::sqrt(2.0L * pi * z);
    if (derivative) w *= turn;
    // e^z split into its growth and its turn, so that a growth beyond range
    // gives an infinite value of the right sign rather than inf - inf.
    const long double a = x / std::numbers::sqrt2_v<long double>;
    return std::exp(a) * (std::polar(1.0L, a) * w);
}

// Each term's factor beside its power of h: the sign, the derivative's
// multiplier and 1/(n!)^2, worked in long double and rounded once.
constexpr int kSeriesTerms = 16;
constexpr std::array<std::array<double, kSeriesTerms>, 4> kTermFactors = [] {
    std::array<std::array<double, kSeriesTerms>, 4> t{};
    for (int k = 0; k < kSeriesTerms; ++k) {
        auto factorial = [](int n) {
            long double v = 1.0L;
            for (int i = 2; i <= n; ++i) v *= static_cast<long double>(i);
            return v;
        };
        const long double sign = k % 2 == 0 ? 1.0L : -1.0L;
        const long double even = factorial(2 * k), odd = factorial(2 * k + 1);
        const long double before = k >= 1 ? factorial(2 * k - 1) : 1.0L;
        t[0][k] = static_cast<double>(sign / (even * even));
        t[1][k] = static_cast<double>(sign / (odd * odd));
        t[2][k] = static_cast<double>(2 * k * sign / (even * even));
        t[3][k] = k >= 1 ? static_cast<double>((2 * k - 1) * -sign / (before * before)) : 0.0;
    }
    return t;
}();

// The float every value within the bound of a multiplied sum rounds to, when
// there is one: then it is the pow form's float.
bool certainFloat(double sum, double size, float& out) {
    const double margin = size * 0x1p-44;  // four times the bound
    if (!std::isfinite(sum) || !std::isfinite(margin)) return false;
    const float low = static_cast<float>(sum - margin);
    if (std::bit_cast<std::uint32_t>(low) != std::bit_cast<std::uint32_t>(static_cast<float>(sum + margin)))
        return false;
    out = low;
    return true;
}

// The series with each power formed by multiplying on from the one before
// instead of by pow. pow's powers are within an ulp and these within 4k + 3
// ulps (k the term index); with the factors' and the sums' roundings the two
// sums differ by less than 2^-46 of the sum of the terms' sizes. Where every
// value that close rounds to one float, that float is the one the pow form
// gives; otherwise (a sum near a float's half-way point) nothing is returned
// and the pow form decides.
bool multipliedSeries(Kelvin f, double h, std::int64_t first, std::int64_t last, float& out) {
    // Below this the last powers could fall among the subnormals, whose
    // relative error the bound does not cover.
    if (!(h >= 0x1p-30) || last >= kSeriesTerms) return false;
    const double h2 = h * h;
    const double h4 = h2 * h2;
    double power = 1.0;  // h to the exponent of the first term
    switch (f) {
        case Kelvin::Ber: power = 1.0; break;
        case Kelvin::Bei: power = h2; break;
        case Kelvin::BerPrime: power = h2 * h; break;
        case Kelvin::BeiPrime: power = h; break;
    }
    const std::array<double, kSeriesTerms>& factor = kTermFactors[static_cast<std::size_t>(f)];
    double sum = 0.0, size = 0.0;
    for (std::int64_t k = first; k <= last; ++k) {
        const double term = factor[static_cast<std::size_t>(k)] * power;
        power *= h4;
        sum += term;
        size += std::fabs(term);
    }
    return certainFloat(sum, size, out);
}

float evaluate(Kelvin f, double x) {
    if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
    if (x >= kAsymptoticFrom) {
        // No value to give where the functions swing without bound.
        if (std::isinf(x)) return std::numeric_limits<float>::quiet_NaN();
        const bool derivative = f == Kelvin::BerPrime || f == Kelvin::BeiPrime;
        const std::complex<long double> v = asymptotic(static_cast<long double>(x), derivative);
        const bool real = f == Kelvin::Ber || f == Kelvin::BerPrime;
        return static_cast<float>(real ? v.real() : v.imag());
    }
    const std::int64_t n = seriesTop(x);
    // ber sums k = 0..N; bei k = 0..N-1; the derivatives k = 1..N.
    if (n < 0) return 0.0f;
    if (n == 0 && f != Kelvin::Ber) return 0.0f;
    const std::int64_t first = (f == Kelvin::Ber || f == Kelvin::Bei) ? 0 : 1;
    const std::int64_t last = (f == Kelvin::Bei) ? n - 1 : n;
    const double h = x / 2.0;
    if (float quick = 0.0f; multipliedSeries(f, h, first, last, quick)) return quick;
    double sum = 0.0;
    for (std::int64_t k = first; k <= last; ++k) sum += seriesTerm(f, k, h);
    return static_cast<float>(sum);
}

// Every load case of a plate scans the same radii, and a sum costs up to
// sixteen powers, so answers are kept by the exact bits of the argument. The
// functions read nothing else, so a kept answer is the one a sum would give.
struct KeptAnswer {
    std::uint64_t bits = 0;
    float value = 0.0f;
    bool held = false;
};
// Far more places than the arguments of a job (E1 asks 8568 times at 602).
constexpr std::size_t kKeptPerFunction = 2048;
std::array<std::array<KeptAnswer, kKeptPerFunction>, 4> kept{};

float kelvin(Kelvin f, double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const std::size_t slot = static_cast<std::size_t>(((bits ^ (bits >> 32)) * 0x9E3779B97F4A7C15ull) >> 53);
    KeptAnswer& a = kept[static_cast<std::size_t>(f)][slot];
    if (a.held && a.bits == bits) return a.value;
    a = {bits, evaluate(f, x), true};
    return a.value;
}

// The four sums side by side, one step of each at a time: ber and bei take
// term j, ber' and bei' term j + 1 (ber' and bei' start at k = 1, bei ends a
// term before ber). Each lane multiplies and adds exactly as multipliedSeries
// does for its function, so its sum and size are that function's to the bit.
constexpr std::array<std::array<double, 4>, kSeriesTerms> kStepFactors = [] {
    std::array<std::array<double, 4>, kSeriesTerms> t{};
    for (int j = 0; j + 1 < kSeriesTerms; ++j)
        t[j] = {kTermFactors[0][j], kTermFactors[1][j], kTermFactors[2][j + 1], kTermFactors[3][j + 1]};
    return t;
}();

using Pair = double __attribute__((vector_size(16)));
using PairBits = std::uint64_t __attribute__((vector_size(16)));
using FloatPair = float __attribute__((vector_size(8)));

// The four series at one argument (pairs 2), or ber' and bei' alone (pairs 1,
// in v[2] and v[3]), each with its own sum, size and bound as multipliedSeries
// forms them; a function whose float is not certain is summed alone (pow
// form). Arguments the series does not serve each take their own evaluation.
template <std::size_t pairs>
std::array<float, 4> evaluateAll(double x) {
    static_assert(pairs == 1 || pairs == 2);
    constexpr std::size_t from = 4 - 2 * pairs;
    std::array<float, 4> v{};
    const double h = x / 2.0;
    if (!(h >= 0x1p-30) || !(x < kAsymptoticFrom)) {
        for (std::size_t f = from; f < 4; ++f) v[f] = evaluate(static_cast<Kelvin>(f), x);
        return v;
    }
    // x/2 + 4 lies in [4, 16) here: the conversion truncates as seriesTop does.
    const std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(x / 2.0 + 4.0), 15);
    const double h2 = h * h;
    const double h4 = h2 * h2;
    // h^4k, h^(4k+2), h^(4k-1) and h^(4k-3) at each function's next term.
    const Pair firstPowers[2] = {{1.0, h2}, {h2 * h, h}};
    const Pair step = {h4, h4};
    constexpr PairBits magnitude = {~0ull >> 1, ~0ull >> 1};
    Pair power[pairs], sum[pairs], size[pairs];
    for (std::size_t p = 0; p < pairs; ++p) {
        power[p] = firstPowers[2 - pairs + p];
        sum[p] = size[p] = Pair{0.0, 0.0};
    }
#pragma GCC unroll 16
    for (std::int64_t j = 0; j < n; ++j) {
        for (std::size_t p = 0; p < pairs; ++p) {
            Pair factor;
            std::memcpy(&factor, kStepFactors[static_cast<std::size_t>(j)].data() + from + 2 * p, sizeof factor);
            const Pair term = factor * power[p];
            power[p] *= step;
            sum[p] += term;
            size[p] += (Pair)((PairBits)term & magnitude);  // |term|, as fabs
        }
    }
    if constexpr (pairs == 2) {
        const double last = kTermFactors[0][static_cast<std::size_t>(n)] * power[0][0];
        sum[0][0] += last;
        size[0][0] += std::fabs(last);
    }
    // certainFloat for each: a finite size bounds the sum, so its sum and
    // margin are finite too.
    for (std::size_t p = 0; p < pairs; ++p) {
        const Pair margin = size[p] * 0x1p-44;
        const FloatPair low = __builtin_convertvector(sum[p] - margin, FloatPair);
        const FloatPair high = __builtin_convertvector(sum[p] + margin, FloatPair);
        if (std::bit_cast<std::uint64_t>(low) == std::bit_cast<std::uint64_t>(high) &&
            std::isfinite(size[p][0] + size[p][1])) {
            std::memcpy(&v[from + 2 * p], &low, sizeof low);  // both certain
            continue;
        }
        for (std::size_t l = 0; l < 2; ++l) {
            const std::size_t f = from + 2 * p + l;
            if (std::isfinite(size[p][l]) && std::bit_cast<std::uint32_t>(low[l]) == std::bit_cast<std::uint32_t>(high[l]))
                v[f] = low[l];
            else
                v[f] = evaluate(static_cast<Kelvin>(f), x);
        }
    }
    return v;
}

}  // namespace

std::array<float, 4> KelvinAtOnce(double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const std::size_t slot = static_cast<std::size_t>(((bits ^ (bits >> 32)) * 0x9E3779B97F4A7C15ull) >> 53);
    std::array<float, 4> v{};
    bool all = true;
    for (std::size_t f = 0; f < 4; ++f) {
        const KeptAnswer& a = kept[f][slot];
        if (a.held && a.bits == bits) v[f] = a.value;
        else all = false;
    }
    if (all) return v;
    const std::array<float, 4> fresh = evaluateAll<2>(x);
    for (std::size_t f = 0; f < 4; ++f) {
        KeptAnswer& a = kept[f][slot];
        if (a.held && a.bits == bits) continue;
        a = {bits, fresh[f], true};
        v[f] = fresh[f];
    }
    return v;
}

std::array<float, 4> KelvinFresh(double x) { return evaluateAll<2>(x); }

std::array<float, 2> KelvinSlopesFresh(double x) {
    const std::array<float, 4> v = evaluateAll<1>(x);
    return {v[2], v[3]};
}

void B_KLVCOF(std::int64_t& k, double& factorial) {
    // Only the series asks, always within the table; any other index has none.
    if (k < 0 || k > kLastFactorial) {
        factorial = 0.0;
        return;
    }
    factorial = kFactorials[static_cast<std::size_t>(k)];
}

float B_KBER(double& x) { return kelvin(Kelvin::Ber, x); }
float B_KBEI(double& x) { return kelvin(Kelvin::Bei, x); }
float B_KBERP(double& x) { return kelvin(Kelvin::BerPrime, x); }
float B_KBEIP(double& x) { return kelvin(Kelvin::BeiPrime, x); }

}  // namespace pyrle
