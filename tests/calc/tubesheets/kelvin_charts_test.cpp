// Kelvin functions against high-precision values, and the three chart factors
// against the charts' own rows, straight lines and bounds worked by hand.
#include "calc/tubesheets/kelvin_charts.h"
#include "calc/tubesheets/tube_load_factor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace pyrle {
namespace {

// ---------------------------------------------------------------- factorials

TEST(KelvinFactorials, HoldTheNearestDoubleOfEachFactorialAndNothingOutsideTheTable) {
    struct Case {
        std::int64_t k;
        double expected;
    };
    // Exact integers; the literal rounds to the nearest double where k! needs
    // more than 53 bits (k >= 23).
    const Case cases[] = {
        {0, 1.0},
        {1, 1.0},
        {5, 120.0},
        {12, 479001600.0},
        {20, 2432902008176640000.0},
        {23, 25852016738884976640000.0},
        {26, 403291461126605635584000000.0},
        {30, 265252859812191058636308480000000.0},
        {-1, 0.0},
        {31, 0.0},
    };
    for (const Case& c : cases) {
        std::int64_t k = c.k;
        double out = -7.0;
        B_KLVCOF(k, out);
        EXPECT_EQ(out, c.expected) << "k = " << c.k;
    }
}

// ---------------------------------------------------------------- Kelvin functions

struct KelvinCase {
    double x;
    double ber, bei, berPrime, beiPrime;
};

// Reference values by an independent evaluation at 40 significant digits
// (python3 mpmath: ber(0, x), bei(0, x); ber' = (ber1 + bei1)/sqrt 2 and
// bei' = (bei1 - ber1)/sqrt 2, checked against numerical differentiation),
// rounded to 12 digits. Up to 24 the series is summed as the plate rules do;
// from 24 on the asymptotic form. A 16-term series would give, at 30,
// ber = -4.614e7 and bei = 1.101e8 and, at 40, ber = -2.47e12 and bei = 5.99e12.
const KelvinCase kKelvin[] = {
    {0.0, 1.0, 0.0, 0.0, 0.0},
    {0.5, 0.999023463991, 0.0624932183822, -0.00781207614751, 0.249918621116},
    {1.0, 0.984381781213, 0.249566040037, -0.062445752179, 0.497396511468},
    {2.5, 0.39996841713, 1.45718204416, -0.943583408605, 0.998268846497},
    {5.0, -6.23008247867, 0.11603438155, -3.84533947326, -4.35414051484},
    {10.0, 138.840465942, 56.3704585539, 51.1952583936, 135.309301716},
    {15.0, -2967.25453464, -2952.70788734, 91.0553331698, -4087.75523685},
    {20.0, 47489.3702651, 114775.19736, -48803.1978472, 111855.025223},
    {23.9, -1252953.92167, -1278217.19809, 44479.5676847, -1763076.01763},
    {24.0, -1241834.60467, -1460400.17743, 180848.637634, -1880322.42384},
    {24.5, -929139.965175, -2537058.04125, 1156464.34653, -2398967.99815},
    {25.0, 9797.71694974, -3808789.91144, 2700522.31795, -2609578.74888},
    {30.0, -46117602.578, 1.09955713183e+8, -1.09598679074e+8, 43292237.2194},
    {40.0, -1.12596696872e+11, 4.56281302856e+10, -1.1047078811e+11, -4.79332432739e+10},
};

TEST(KelvinFunctions, MatchHighPrecisionValuesOnBothSidesOfTheSwitchToTheAsymptoticForm) {
    for (const KelvinCase& c : kKelvin) {
        // A 4-byte result near a zero of one function is as good as the
        // modulus of the pair allows, so the tolerance scales with it.
        const double mod = std::hypot(c.ber, c.bei);
        const double modPrime = std::hypot(c.berPrime, c.beiPrime);
        double x = c.x;
        EXPECT_NEAR(B_KBER(x), c.ber, 3e-7 * mod) << "ber(" << c.x << ")";
        EXPECT_NEAR(B_KBEI(x), c.bei, 3e-7 * mod) << "bei(" << c.x << ")";
        EXPECT_NEAR(B_KBERP(x), c.berPrime, 3e-7 * modPrime) << "ber'(" << c.x << ")";
        EXPECT_NEAR(B_KBEIP(x), c.beiPrime, 3e-7 * modPrime) << "bei'(" << c.x << ")";
        EXPECT_EQ(x, c.x);
    }
}

// Below zero the series keeps its own term count, N = trunc(x/2 + 4) toward
// zero: ber sums k = 0..N, bei k = 0..N-1, the derivatives k = 1..N, so the
// counts show in the values. At x = -6 (h = -3, N = 1): ber = 1 - 3^4/2!^2 =
// -19.25, bei = 3^2 = 9, ber' = -2 (-3)^3 / 2!^2 = 13.5, bei' = -3. At -9 N
// truncates to 0 (ber's single term); at -10 N = -1 and all are 0.
TEST(KelvinFunctions, NegativeArgumentsKeepTheSeriesTermCounts) {
    const KelvinCase cases[] = {
        {-6.0, -19.25, 9.0, 13.5, -3.0},
        {-9.0, 1.0, 0.0, 0.0, 0.0},
        {-10.0, 0.0, 0.0, 0.0, 0.0},
        {-std::numeric_limits<double>::infinity(), 0.0, 0.0, 0.0, 0.0},
    };
    for (const KelvinCase& c : cases) {
        double x = c.x;
        EXPECT_FLOAT_EQ(B_KBER(x), c.ber) << c.x;
        EXPECT_FLOAT_EQ(B_KBEI(x), c.bei) << c.x;
        EXPECT_FLOAT_EQ(B_KBERP(x), c.berPrime) << c.x;
        EXPECT_FLOAT_EQ(B_KBEIP(x), c.beiPrime) << c.x;
    }
}

// Answers are kept by argument: asked again, in any order and with many
// arguments sharing a place, each function gives its first answer, and the
// four functions at one argument stay apart.
TEST(KelvinFunctions, AnArgumentAskedAgainGetsItsOwnAnswer) {
    using Fn = float (*)(double&);
    const Fn functions[] = {&B_KBER, &B_KBEI, &B_KBERP, &B_KBEIP};
    std::vector<std::array<float, 4>> first;
    for (int i = 0; i < 5000; ++i) {
        double x = -10.0 + i * 0.0073;
        std::array<float, 4> v{};
        for (std::size_t f = 0; f < 4; ++f) v[f] = functions[f](x);
        first.push_back(v);
    }
    for (int i = 4999; i >= 0; i -= 7) {
        double x = -10.0 + i * 0.0073;
        for (std::size_t f = 0; f < 4; ++f)
            EXPECT_EQ(functions[f](x), first[static_cast<std::size_t>(i)][f]) << "x " << x << " function " << f;
    }
    double x = 3.0;
    EXPECT_NE(B_KBER(x), B_KBEI(x));
    EXPECT_NE(B_KBERP(x), B_KBEIP(x));
}

// The plate rules sum the series term by term with h^n from pow:
// ber = sum (-1)^k h^4k / (2k)!^2 (k = 0..N), bei = sum (-1)^k h^(4k+2) / (2k+1)!^2
// (k = 0..N-1), ber' = sum (-1)^k 2k h^(4k-1) / (2k)!^2 and
// bei' = sum (-1)^k (1 - 2k) h^(4k-3) / (2k-1)!^2 (k = 1..N), N = trunc(x/2 + 4).
// Every argument below the switch, from tiny ones through the zeros of the
// functions (where the sums cancel most), gives the float of that sum exactly,
// asked one function at a time or all four at once (every other argument
// each way first, so that neither answers from what the other kept), and
// worked afresh, all four or ber' and bei' alone.
TEST(KelvinFunctions, SeriesValuesAreTheFloatsOfThePowSums) {
    auto factorial = [](std::int64_t k) {
        double v = 0.0;
        B_KLVCOF(k, v);
        return v;
    };
    auto sums = [&](double x) {
        const double h = x / 2.0;
        const std::int64_t n = static_cast<std::int64_t>(std::trunc(x / 2.0 + 4.0));
        double ber = 0, bei = 0, berp = 0, beip = 0;
        for (std::int64_t k = 0; k <= n; ++k) {
            const double sign = k % 2 == 0 ? 1.0 : -1.0;
            const double e = factorial(2 * k), o = factorial(2 * k + 1);
            ber += sign * std::pow(h, static_cast<double>(4 * k)) / (e * e);
            if (k < n) bei += sign * std::pow(h, static_cast<double>(4 * k + 2)) / (o * o);
            if (k >= 1) {
                const double m = factorial(2 * k - 1);
                berp += static_cast<double>(2 * k) * sign * std::pow(h, static_cast<double>(4 * k - 1)) / (e * e);
                beip += static_cast<double>(2 * k - 1) * -sign * std::pow(h, static_cast<double>(4 * k - 3)) / (m * m);
            }
        }
        return std::array<float, 4>{static_cast<float>(ber), static_cast<float>(bei), static_cast<float>(berp),
                                    static_cast<float>(beip)};
    };
    std::vector<double> xs;
    for (double x = 0x1p-29; x < 1.0; x *= 1.37) xs.push_back(x);
    for (int i = 0; i < 20000; ++i) xs.push_back(0.5 + i * (23.49 / 20000.0) + 1e-7 * (i % 13));
    // Near the first zeros of ber (2.8475), bei (5.0239), ber' (6.0364) and bei' (3.7730).
    for (const double zero : {2.84750, 5.02390, 6.03670, 3.77320})
        for (int i = -200; i <= 200; ++i) xs.push_back(zero + i * 1e-6);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double x = xs[i];
        const std::array<float, 4> want = sums(x);
        const std::array<float, 4> once = i % 2 == 0 ? KelvinAtOnce(x) : std::array<float, 4>{};
        double a = x;
        EXPECT_EQ(B_KBER(a), want[0]) << "ber(" << x << ")";
        EXPECT_EQ(B_KBEI(a), want[1]) << "bei(" << x << ")";
        EXPECT_EQ(B_KBERP(a), want[2]) << "ber'(" << x << ")";
        EXPECT_EQ(B_KBEIP(a), want[3]) << "bei'(" << x << ")";
        EXPECT_EQ(i % 2 == 0 ? once : KelvinAtOnce(x), want) << "all four at " << x;
        EXPECT_EQ(KelvinFresh(x), want) << "all four afresh at " << x;
        EXPECT_EQ(KelvinSlopesFresh(x), (std::array<float, 2>{want[2], want[3]})) << "ber', bei' afresh at " << x;
    }
}

TEST(KelvinFunctions, NoValueWithoutAnArgument) {
    for (double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_TRUE(std::isnan(B_KBER(x)));
        EXPECT_TRUE(std::isnan(B_KBEI(x)));
        EXPECT_TRUE(std::isnan(B_KBERP(x)));
        EXPECT_TRUE(std::isnan(B_KBEIP(x)));
    }
}

// ---------------------------------------------------------------- chart factors

using ChartFn = float (*)(float&, float&);

struct ChartGrid {
    const char* name;
    ChartFn fn;
    std::vector<float> p;   // column axis
    std::vector<float> xa;  // row axis
    std::vector<double> rowSums;
    std::vector<double> columnSums;
};

// Sums of each row and each column of the charts as printed, added in exact
// decimal arithmetic: a wrong or moved entry changes one of each.
const ChartGrid kGrids[] = {
    {"first", B_TSCHT1,
     {1000000, 8, 4, 3, 2, 1.5f, 1, 0.8f, 0.7f, 0.6f, 0.52f, 0.4f, 0.3f, 0.2f, 0.1f, 0},
     {0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 1.2f, 1.4f, 1.6f, 1.8f, 2, 2.2f, 2.4f, 2.6f, 2.8f, 3, 3.2f, 3.4f, 3.6f, 3.8f, 4,
      4.5f, 5},
     {13.543, 14.869, 15.887, 16.709, 17.403, 17.968, 18.583, 19.294, 20.089, 21.066, 22.239, 23.769,
      25.705, 28.147, 31.112, 34.72, 38.436, 41.709, 44.711, 47.423, 50.069, 56.434, 62.606},
     {35.73, 38.385, 39.862, 40.598, 41.816, 42.938, 45.026, 46.496, 47.465, 48.59, 48.815, 46.505, 44.278,
      41.727, 38.804, 35.456}},
    {"second", B_TSCHT2,
     {1000000, 8, 4, 3, 2, 1.5f, 1, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0},
     {0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 1.2f, 1.4f, 1.6f, 1.8f, 2, 2.2f, 2.4f, 2.6f, 2.8f, 3, 3.2f, 3.4f, 3.6f, 3.8f, 4,
      4.5f, 5},
     {16.0, 16.0, 16.015, 16.046, 16.13, 16.299, 16.595, 17.046, 17.694, 18.564, 19.661, 20.983, 22.499,
      24.19, 25.993, 27.871, 29.786, 31.701, 33.588, 35.449, 37.265, 41.645, 45.868},
     {28.795, 29.871, 30.792, 31.333, 32.279, 33.082, 34.36, 35.12, 35.58, 36.108, 36.735, 37.482, 38.368,
      39.469, 40.857, 42.657}},
    {"third", B_TSCHT3,
     {1000000, 4, 2, 1, 0.7f, 0.5f, 0.3f, 0.2f, 0.1f, 0},
     {0, 0.5f, 0.8f, 1, 1.3f, 1.5f, 1.8f, 2, 2.3f, 3, 3.3f, 3.5f, 3.8f, 4, 4.2f, 4.3f, 4.4f, 4.5f, 4.6f, 4.8f, 5,
      5.3f, 5.5f, 5.8f, 6, 6.3f, 6.5f, 7, 8, 10, 13},
     {10.0, 9.983, 9.895, 9.75, 9.326, 8.857, 7.804, 6.863, 5.132, 0.416, -1.428, -2.477, -3.717, -4.306,
      -4.711, -4.846, -4.941, -4.992, -5.007, -4.938, -4.751, -4.376, -4.13, -3.827, -3.677, -3.539, -3.492,
      -3.479, -3.641, -4.095, -4.879},
     {4.713, 3.354, 2.29, 0.728, -0.22, -1.155, -2.515, -3.457, -4.67, -6.291}},
};

// At a tabulated (Xa, p) a chart factor is the printed entry, so summing the
// routine over the grid checks the transcription and the axes together. The
// last row and column are reached by interpolating to the end of a pair, which
// may leave a unit in the last place.
TEST(ChartFactors, ReturnThePrintedEntriesAtTheGridPoints) {
    for (const ChartGrid& g : kGrids) {
        ASSERT_EQ(g.rowSums.size(), g.xa.size()) << g.name;
        ASSERT_EQ(g.columnSums.size(), g.p.size()) << g.name;
        std::vector<double> columns(g.p.size(), 0.0);
        for (std::size_t i = 0; i < g.xa.size(); ++i) {
            double row = 0.0;
            for (std::size_t j = 0; j < g.p.size(); ++j) {
                float xa = g.xa[i];
                float p = g.p[j];
                const float v = g.fn(xa, p);
                row += v;
                columns[j] += v;
            }
            EXPECT_NEAR(row, g.rowSums[i], 1e-5) << g.name << " chart, row Xa = " << g.xa[i];
        }
        for (std::size_t j = 0; j < g.p.size(); ++j) {
            EXPECT_NEAR(columns[j], g.columnSums[j], 1e-5) << g.name << " chart, column p = " << g.p[j];
        }
    }
}

struct ChartCase {
    const char* what;
    ChartFn fn;
    float xa, p;
    double expected;
};

void expectCases(const ChartCase* begin, const ChartCase* end, double tolerance) {
    for (const ChartCase* c = begin; c != end; ++c) {
        float xa = c->xa;
        float p = c->p;
        EXPECT_NEAR(c->fn(xa, p), c->expected, tolerance) << c->what;
    }
}

TEST(ChartFactors, SpotEntriesAndInterpolationBetweenRowsAndColumns) {
    const ChartCase cases[] = {
        // Spot entries of each chart.
        {"first (0, 1000000)", B_TSCHT1, 0.0f, 1000000.0f, 1.334},
        {"first (3.4, 0.6)", B_TSCHT1, 3.4f, 0.6f, 3.329},
        {"first (5, 0.52)", B_TSCHT1, 5.0f, 0.52f, 5.442},
        {"second (0.4, 3)", B_TSCHT2, 0.4f, 3.0f, 1.0},
        {"second (3.8, 0.5)", B_TSCHT2, 3.8f, 0.5f, 2.364},
        {"second (5, 0)", B_TSCHT2, 5.0f, 0.0f, 3.826},
        {"third (3, 0.5)", B_TSCHT3, 3.0f, 0.5f, 0.005},
        {"third (5.3, 1)", B_TSCHT3, 5.3f, 1.0f, -0.407},
        {"third (13, 0)", B_TSCHT3, 13.0f, 0.0f, -0.771},
        // Between rows and columns: in Xa down each column, then in p.
        // Column 1: 1.11 and 1.166 give 1.138; column 0.8: 1.063 and 1.114
        // give 1.0885; halfway 1.11325.
        {"first (1.1, 0.9)", B_TSCHT1, 1.1f, 0.9f, 1.11325},
        // Column 3: (1.14 + 1.192)/2 = 1.166; column 2: (1.163 + 1.221)/2 =
        // 1.192; halfway 1.179.
        {"second (2.1, 2.5)", B_TSCHT2, 2.1f, 2.5f, 1.179},
        // Column 0.7: (-0.454 - 0.468)/2 = -0.461; column 0.5: (-0.502 -
        // 0.514)/2 = -0.508; halfway -0.4845.
        {"third (4.25, 0.6)", B_TSCHT3, 4.25f, 0.6f, -0.4845},
        // A quarter of the way from column 0.52 (0.99) to 0.4 (0.955) at Xa 1:
        // 0.99 - 0.25 x 0.035.
        {"first (1, 0.49)", B_TSCHT1, 1.0f, 0.49f, 0.98125},
        // Between Xa 6.5 and 7 on column p = 0: -0.516 + 0.4 x (-0.013).
        {"third (6.7, 0)", B_TSCHT3, 6.7f, 0.0f, -0.5212},
        // Above the first column p extrapolates from the first two: at Xa 0,
        // 1.334 + (2e6 - 1e6)/(8 - 1e6) x (0.838 - 1.334) = 1.830004.
        {"first (0, 2e6)", B_TSCHT1, 0.0f, 2000000.0f, 1.830004},
    };
    expectCases(std::begin(cases), std::end(cases), 2e-6);
}

TEST(ChartFactors, StraightLinesBeyondTheLastRow) {
    const ChartCase cases[] = {
        // At the threshold the chart; the next float above it the line. Line of
        // p = 0: 0.7269 x 5 - 0.287 = 3.3475; p = 1e6: 0.3533 x 5 + 0.2622 =
        // 2.0287; third at 13, p = 1e6: -0.01473 x 13 - 0.067 = -0.25849.
        {"first at 5", B_TSCHT1, 5.0f, 0.0f, 3.434},
        {"first above 5", B_TSCHT1, std::nextafter(5.0f, 6.0f), 0.0f, 3.3475},
        {"second at 5", B_TSCHT2, 5.0f, 1000000.0f, 2.043},
        {"second above 5", B_TSCHT2, std::nextafter(5.0f, 6.0f), 1000000.0f, 2.0287},
        {"third at 13", B_TSCHT3, 13.0f, 1000000.0f, -0.261},
        {"third above 13", B_TSCHT3, std::nextafter(13.0f, 14.0f), 1000000.0f, -0.25849},
        // First line, offset -0.287 up to p 0.52: slope at p 0.4 is the entry
        // 1.0684; 6 x 1.0684 - 0.287.
        {"first (6, 0.4)", B_TSCHT1, 6.0f, 0.4f, 6.1234},
        // Between 0.52 and 0.6, 3/8 of the way: slope 1.1194 - 0.375 x 0.0989 =
        // 1.0823125, offset -0.287 x 0.625 = -0.179375; 6.493875 - 0.179375.
        {"first (6, 0.55)", B_TSCHT1, 6.0f, 0.55f, 6.3145},
        // From 0.6 on no offset: 10 x 0.8835.
        {"first (10, 0.8)", B_TSCHT1, 10.0f, 0.8f, 8.835},
        // p = 0 takes the first pair: 6 x 0.7269 - 0.287.
        {"first (6, 0)", B_TSCHT1, 6.0f, 0.0f, 4.0744},
        // Halfway from 0 (0.7109) to 0.1 (0.6659): 8 x 0.6884 + 0.2622.
        {"second (8, 0.05)", B_TSCHT2, 8.0f, 0.05f, 5.7694},
        // Halfway from 0.1 to 0.2: slope 0.03883, offset 0.139025.
        {"third (14, 0.15)", B_TSCHT3, 14.0f, 0.15f, -0.682645},
        // Halfway from 2 to 4: slope 0.01858, offset 0.07765.
        {"third (13.5, 3)", B_TSCHT3, 13.5f, 3.0f, -0.32848},
        // Above the last entry the lines extrapolate from the last two, and no
        // bound applies: first, slope 0.513 - (1e7 - 8)/(1e6 - 8) x 0.0411 =
        // 0.513 - 10.000072 x 0.0411 = 0.10199704, x 6 = 0.611982 (below
        // 0.808); second, slope 0.3819 - 10.000072 x 0.0286 = 0.09589794, x 6
        // + 0.2622 = 0.837588 (below 1).
        {"first (6, 1e7)", B_TSCHT1, 6.0f, 10000000.0f, 0.611982},
        {"second (6, 1e7)", B_TSCHT2, 6.0f, 10000000.0f, 0.837588},
    };
    expectCases(std::begin(cases), std::end(cases), 1e-5);
}

TEST(ChartFactors, BoundsApplyToTheChartsOnly) {
    const ChartCase cases[] = {
        {"first at its lowest entry", B_TSCHT1, 0.0f, 0.0f, 0.808},
        // Far above the first column the extrapolation falls below each
        // bound: 1.333 - 9.000072 x 0.087 = 0.550 is raised to 0.808; 1.001 -
        // 9.000072 x 0.001 = 0.992 to 1; third 0.996 + 9.000036 x 0.003 =
        // 1.023 is lowered to 1.
        {"first (0.4, 1e7)", B_TSCHT1, 0.4f, 10000000.0f, 0.808},
        {"second (0.6, 1e7)", B_TSCHT2, 0.6f, 10000000.0f, 1.0},
        {"third (0.8, 1e7)", B_TSCHT3, 0.8f, 10000000.0f, 1.0},
        // The third line turns above 1 far out in p, unbounded: with (1e8 -
        // 4)/(1e6 - 4) = 100.0004, slope 0.01737 - 100.0004 x 0.00264 =
        // -0.2466310, offset 0.0741 - 100.0004 x 0.0071 = -0.6359028; 14 x
        // 0.2466310 + 0.6359028.
        {"third (14, 1e8)", B_TSCHT3, 14.0f, 100000000.0f, 4.088738},
    };
    expectCases(std::begin(cases), std::end(cases), 5e-5);
}

TEST(ChartFactors, NegativeArgumentsAreZeroedInTheCallersVariables) {
    // Each comes back as the chart's value at (0, 0).
    const ChartCase cases[] = {
        {"first", B_TSCHT1, -1.5f, -0.3f, 0.808},
        {"second", B_TSCHT2, -0.1f, -8.0f, 1.0},
        {"third", B_TSCHT3, -20.0f, -1.0f, 1.0},
    };
    for (const ChartCase& c : cases) {
        float xa = c.xa;
        float p = c.p;
        EXPECT_FLOAT_EQ(c.fn(xa, p), static_cast<float>(c.expected)) << c.what;
        EXPECT_EQ(xa, 0.0f) << c.what;
        EXPECT_EQ(p, 0.0f) << c.what;
    }
    // Only the negative one changes: p = -2 becomes 0 while Xa 1 stays, and
    // the first chart gives its p = 0 entry at Xa 1.
    float xa = 1.0f;
    float p = -2.0f;
    EXPECT_FLOAT_EQ(B_TSCHT1(xa, p), 0.82f);
    EXPECT_EQ(xa, 1.0f);
    EXPECT_EQ(p, 0.0f);
}

// A NaN must not come back as a bound or as a value of the chart's edge.
TEST(ChartFactors, NoValueWithoutAnArgument) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (ChartFn fn : {B_TSCHT1, B_TSCHT2, B_TSCHT3}) {
        for (auto [xa0, p0] : {std::pair{nan, 1.0f}, std::pair{1.0f, nan}, std::pair{20.0f, nan}}) {
            float xa = xa0;
            float p = p0;
            EXPECT_TRUE(std::isnan(fn(xa, p)));
        }
    }
}

// ------------------------------------------------------- tube load factor
// Ft(x) = [Zd(x) + Q3 Zw(x)] Xa^4/2 and its extremes over the plate, with the
// library's Kelvin functions, against values worked by hand (python of the
// formulas, ber/bei and their derivatives by mpmath; the extremes by
// root-finding on Ft'(x) and the ends x = 0 and x = Xa).

// The rim terms at Xa for nu*: psi1 = bei + (1 - nu*)/Xa ber', psi2 = ber -
// (1 - nu*)/Xa bei', Za = bei' psi2 - ber' psi1.
struct LoadPlate {
    const char* what;
    RimKelvin rim;
    double Q3;
    double min, xMin, max, xMax;
};

// E5 front, case 1 (Xa 3.546, nu* 0.3118, Q3 0.1059 as its pages print): the
// centre tubes take Ft,min, the rim tubes Ft,max.
// E6 front, case 3 (Xa 5.03380, nu* 0.4144, Q3 0.0300380): Ft,min stands
// inside the plate, at x = 1.20026.
// Xa 12, nu* 0.3, Q3 -0.05: Ft turns several times; its least value -0.2867896
// at x = 7.75011, where 50 even steps find only -0.2861711.
const LoadPlate kLoadPlates[] = {
    {"E5 front case 1",
     {3.546, 1.83401533, -1.37508477, 3.90859304, -2.41054006, 0.372612949},
     0.1059, -1.034378, 0.0, 3.408653, 3.546},
    {"E6 front case 3",
     {5.0338, -0.478716207, -5.83185452, 24.629765, -3.82091212, -4.53696118},
     0.030038, -0.676484, 1.20026, 4.169600, 5.0338},
    {"Xa 12",
     {12.0, 519.382038, -144.417377, 206065.466, -472.568816, 272.670022},
     -0.05, -0.2867896, 7.75011, 5.145384, 12.0},
};

TEST(TubeLoadFactor, ExtremesOverThePlate) {
    const UhxKelvinCalls k = defaultUhxKelvinCalls();
    for (const LoadPlate& p : kLoadPlates) {
        SCOPED_TRACE(p.what);
        const TubeLoadExtremes e = tubeLoadExtremes(k, p.rim, p.Q3);
        ASSERT_TRUE(e.formed);
        EXPECT_NEAR(e.min, p.min, 2e-6 * std::fabs(p.max) + 1e-6);
        EXPECT_NEAR(e.max, p.max, 2e-6 * std::fabs(p.max) + 1e-6);
        // Where they stand: flat there, so to a few thousandths.
        EXPECT_NEAR(e.xMin, p.xMin, 2e-3 * p.rim.Xa);
        EXPECT_NEAR(e.xMax, p.xMax, 2e-3 * p.rim.Xa);
        // Each is Ft at its own radius.
        EXPECT_NEAR(tubeLoadFactor(k, p.rim, p.Q3, e.xMin), e.min, 1e-5 * std::fabs(p.max));
        EXPECT_NEAR(tubeLoadFactor(k, p.rim, p.Q3, e.xMax), e.max, 1e-5 * std::fabs(p.max));
    }
}

// The same Kelvin functions handed in by a test: never answered from what the
// library keeps, so every value comes from the calls themselves.
UhxKelvinCalls askedEveryTime() {
    UhxKelvinCalls k = defaultUhxKelvinCalls();
    k.ber = [](double& x) { return B_KBER(x); };
    k.bei = [](double& x) { return B_KBEI(x); };
    k.berp = [](double& x) { return B_KBERP(x); };
    k.beip = [](double& x) { return B_KBEIP(x); };
    return k;
}

// A plate's rim terms at nu* 0.3, from the library's Kelvin functions.
RimKelvin rimAt(double Xa) {
    double x = Xa;
    const double ber = B_KBER(x), bei = B_KBEI(x), berp = B_KBERP(x), beip = B_KBEIP(x);
    const double psi1 = bei + 0.7 / Xa * berp, psi2 = ber - 0.7 / Xa * beip;
    return {Xa, psi1, psi2, beip * psi2 - berp * psi1, berp, beip};
}

// What the library forms once per plate and hands to every load case of it
// (the slopes at the even steps, the scan's terms at x = i Xa/50) is to the bit
// what the calls give: 80 plates, more than are kept, each asked again after
// the others and with other Q3.
TEST(TubeLoadFactor, APlatesKeptTermsAreTheCallsOwn) {
    const UhxKelvinCalls own = defaultUhxKelvinCalls(), asked = askedEveryTime();
    for (int round = 0; round < 2; ++round) {
        for (int n = 0; n < 80; ++n) {
            const RimKelvin rim = rimAt(0.3 + 0.2 * n);
            SCOPED_TRACE(rim.Xa);
            for (const double Q3 : {-0.3, 0.01 * round, 0.2}) {
                const TubeLoadExtremes a = tubeLoadExtremes(own, rim, Q3), b = tubeLoadExtremes(asked, rim, Q3);
                EXPECT_EQ((std::array{a.min, a.xMin, a.max, a.xMax}), (std::array{b.min, b.xMin, b.max, b.xMax}));
            }
            const ScanPoints* kept = keptRadialScan(own, rim, 0.3);
            ASSERT_NE(kept, nullptr);
            for (int i = 1; i <= 50; ++i) {
                double x = i * rim.Xa / 50.0;
                const double p1 = B_KBEI(x) + (1.0 - 0.3) / x * B_KBERP(x);
                const double p2 = B_KBER(x) - (1.0 - 0.3) / x * B_KBEIP(x);
                const ScanPoint& q = (*kept)[static_cast<std::size_t>(i - 1)];
                EXPECT_EQ((std::array{q.p1, q.p2, q.Qm, q.Qv}),
                          (std::array{p1, p2, (rim.beip * p2 - rim.berp * p1) / rim.Za,
                                      (rim.psi1 * p2 - rim.psi2 * p1) / (rim.Xa * rim.Za)}))
                    << "point " << i;
            }
        }
    }
    // Kelvin functions a test hands in, or no plate, are never served.
    EXPECT_EQ(keptRadialScan(asked, rimAt(2.0), 0.3), nullptr);
    EXPECT_EQ(keptRadialScan(own, RimKelvin{0.0, 1, 1, 1, 1, 1}, 0.3), nullptr);
    EXPECT_EQ(keptRadialScan(own, rimAt(2.0), std::nan("")), nullptr);
}

// Zw(Xa) = Zv: at the rim, with Q1 for Q3, Ft is QZ1 = (Zd + Q1 Zv) Xa^4/2.
// The plate of the fixed-tubesheet case tests: Xa 4.799977, nu* 0.31, Q1
// -0.03789274, Zd 0.01385834, Zv 0.04446597: QZ1 = 3.231012.
TEST(TubeLoadFactor, RimValueWithQ1IsQZ1) {
    const RimKelvin rim{4.799977, 0.323020133, -4.97256132, 17.878629, -3.90059758, -3.34207189};
    EXPECT_NEAR(tubeLoadFactor(defaultUhxKelvinCalls(), rim, -0.03789274, rim.Xa), 3.231012, 5e-6);
}

// A stiff small plate (Xa 0.1, no edge moment) spreads the load evenly: Ft is
// 0.9999966 at the centre and 1.000003 at the rim. No usable plate (Xa 0, Za
// 0, a NaN) and no finite Q3 give no factors.
TEST(TubeLoadFactor, StiffPlateEvenAndNoPlateNone) {
    const UhxKelvinCalls k = defaultUhxKelvinCalls();
    const RimKelvin small{0.1, 0.0020624996, 0.64999862, 0.032500043, -6.24999946e-05, 0.049999974};
    const TubeLoadExtremes e = tubeLoadExtremes(k, small, 0.0);
    ASSERT_TRUE(e.formed);
    EXPECT_NEAR(e.min, 1.0, 1e-5);
    EXPECT_NEAR(e.max, 1.0, 1e-5);
    for (const RimKelvin& bad : {RimKelvin{0.0, 1, 1, 1, 1, 1}, RimKelvin{3.0, 1, 1, 0.0, 1, 1},
                                 RimKelvin{std::nan(""), 1, 1, 1, 1, 1}}) {
        const TubeLoadExtremes none = tubeLoadExtremes(k, bad, 0.1);
        EXPECT_FALSE(none.formed);
        EXPECT_EQ(none.min, 0.0);
        EXPECT_EQ(none.max, 0.0);
    }
    EXPECT_FALSE(tubeLoadExtremes(k, small, std::nan("")).formed);
}

}  // namespace
}  // namespace pyrle
