// Zick's coefficient tables and closed forms, and the factors of the EN saddle
// check: the tables against their published rows, interpolation between rows,
// and every boundary where a rule changes.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/supports/zick.h"

namespace pyrle {
namespace {

// The ring coefficient table as published: theta, K7, K8.
constexpr float RingRows[31][3] = {
    {120, 0.340f, 0.053f}, {122, 0.338f, 0.051f}, {124, 0.336f, 0.050f}, {126, 0.334f, 0.048f},
    {128, 0.332f, 0.047f}, {130, 0.330f, 0.045f}, {132, 0.328f, 0.043f}, {134, 0.326f, 0.042f},
    {136, 0.324f, 0.040f}, {138, 0.322f, 0.039f}, {140, 0.320f, 0.037f}, {142, 0.316f, 0.036f},
    {144, 0.312f, 0.035f}, {146, 0.308f, 0.034f}, {148, 0.304f, 0.033f}, {150, 0.300f, 0.032f},
    {152, 0.298f, 0.031f}, {154, 0.296f, 0.030f}, {156, 0.294f, 0.028f}, {158, 0.292f, 0.027f},
    {160, 0.290f, 0.026f}, {162, 0.286f, 0.025f}, {164, 0.282f, 0.024f}, {166, 0.278f, 0.024f},
    {168, 0.274f, 0.023f}, {170, 0.270f, 0.022f}, {172, 0.266f, 0.021f}, {174, 0.262f, 0.020f},
    {176, 0.258f, 0.019f}, {178, 0.254f, 0.018f}, {180, 0.250f, 0.017f},
};

TEST(RingCoefficientTable, MatchesThePublishedRowsAtEveryAngle) {
    for (const auto& row : RingRows) {
        SCOPED_TRACE(row[0]);
        const RingCoefficients k = RingCoefficientsAt(row[0]);
        EXPECT_NEAR(k.k7, row[1], 1e-6);
        EXPECT_NEAR(k.k8, row[2], 1e-6);
    }
}

TEST(RingCoefficientTable, InterpolatesBetweenRowsAndClampsOutside) {
    struct Case {
        double theta, k7, k8;
    };
    const Case cases[] = {
        {121, 0.339, 0.052},    // halfway 120-122
        {141, 0.318, 0.0365},   // halfway 140-142, where the K7 step changes
        {165, 0.280, 0.024},    // 164-166 with equal K8
        {100, 0.340, 0.053},    // below 120: the 120 row
        {119.9, 0.340, 0.053},
        {180.1, 0.250, 0.017},  // above 180: the 180 row
        {200, 0.250, 0.017},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theta);
        const RingCoefficients k = RingCoefficientsAt(c.theta);
        EXPECT_NEAR(k.k7, c.k7, 1e-6);
        EXPECT_NEAR(k.k8, c.k8, 1e-6);
    }
}

TEST(HornCoefficient, TableRowsGiveTheirLinesInTheMiddleRange) {
    // theta, a, b as published; K6 = a x + b at x = 0.8.
    const double rows[8][3] = {{100, 0.106, -0.035}, {110, 0.092, -0.031}, {120, 0.080, -0.027},
                               {130, 0.068, -0.023}, {140, 0.056, -0.019}, {150, 0.048, -0.016},
                               {160, 0.039, -0.013}, {170, 0.033, -0.011}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r[0]);
        EXPECT_NEAR(HornK6(0.8, r[0]), 0.8 * r[1] + r[2], 1e-7);
    }
}

// At 120 degrees the ends are 0.4222 e^(-0.0177 x 120) = 0.4222 x 0.119552 =
// 0.0504750 (A/R >= 1) and a quarter of it, 0.0126188 (A/R <= 0.501).
TEST(HornCoefficient, BoundariesOfTheRatioAndOfTheAngle) {
    struct Case {
        double x, theta, k6;
    };
    const Case cases[] = {
        {0.501, 120, 0.0126188},  // at 0.501: the quarter value
        {0.3, 120, 0.0126188},
        {0.502, 120, 0.01316},    // 0.080 x 0.502 - 0.027
        {0.75, 120, 0.033},       // 0.060 - 0.027
        {0.999, 120, 0.05292},
        {1.0, 120, 0.0504750},    // at 1: the full value
        {2.0, 120, 0.0504750},
        // 125: a = (0.080 + 0.068)/2 = 0.074, b = -0.025: 0.0555 - 0.025.
        {0.75, 125, 0.0305},
        // 90: the 100-110 line continued, a = 0.106 + 0.014 = 0.120, b = -0.035
        // - 0.004 = -0.039: 0.090 - 0.039.
        {0.75, 90, 0.051},
        // 175 and 170: the 170 values, 0.033 x 0.75 - 0.011.
        {0.75, 175, 0.01375},
        {0.75, 170, 0.01375},
        // 105: halfway 100-110, a = 0.099, b = -0.033.
        {0.75, 105, 0.04125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.theta);
        EXPECT_NEAR(HornK6(c.x, c.theta), c.k6, 2e-7);
    }
}

// theta 120: beta 120, alpha 114 deg = 1.989675, Delta 80 deg = 1.396263.
//   sin a = 0.913545, cos a = -0.406737, pi - a + sin a cos a = 0.780346
//   K2 = 0.913545/0.780346 = 1.170694; K3 = (0.913545/pi)(1.989675 + 0.371572)
//   / 0.780346 = 0.879904; K4 = 0.375 x 0.834565/0.780346 = 0.401056;
//   K5 = 0.593263/0.780346 = 0.760258
//   K1 = (1.396263 + 0.171010 - 1.389203)/(pi (0.705319 - 0.173648)) = 0.106611
// theta 150: beta 105, alpha 99.75 deg = 1.740966, Delta 92.5 deg = 1.614430.
//   sin a = 0.985556, cos a = -0.169350, den = 1.233723
//   K2 = 0.798847, K3 = (0.985556/pi)(1.740966 + 0.166903)/1.233723 = 0.485135,
//   K4 = 0.295241, K5 = 0.830650/1.233723 = 0.673288
//   K1 = (1.614430 - 0.043578 - 1.236471)/(pi (0.618824 + 0.043619)) = 0.160673
TEST(ZickCoefficients, ClosedFormsAtTwoAngles) {
    struct Case {
        double theta, beta, alpha, delta, k1, k2, k3, k4, k5;
    };
    const Case cases[] = {
        {120, 120, 1.989675, 1.396263, 0.106611, 1.170694, 0.879904, 0.401056, 0.760258},
        {150, 105, 1.740966, 1.614430, 0.160673, 0.798847, 0.485135, 0.295241, 0.673288},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theta);
        const ZickCoefficients k = ZickCoefficientsAt(c.theta, false);
        EXPECT_NEAR(k.betaDeg, c.beta, 1e-9);
        EXPECT_NEAR(k.alpha, c.alpha, 1e-6);
        EXPECT_NEAR(k.delta, c.delta, 1e-6);
        EXPECT_NEAR(k.k1, c.k1, 2e-6);
        EXPECT_NEAR(k.k2, c.k2, 2e-6);
        EXPECT_NEAR(k.k3, c.k3, 2e-6);
        EXPECT_NEAR(k.k4, c.k4, 2e-6);
        EXPECT_NEAR(k.k5, c.k5, 2e-6);
    }
    EXPECT_EQ(ZickCoefficientsAt(120, true).k1, 1.0);  // with rings
}

// K = (0.028702 L/D - 0.20924)(L/D - 1) + 1.6, between 1 and 1.6.
TEST(EnLengthFactor, ClampsAndTheMiddle) {
    struct Case {
        double lOverD, raw, k;
    };
    const Case cases[] = {
        {1.0, 1.6, 1.6},
        {5.0, 1.33708, 1.33708},       // (0.14351 - 0.20924) x 4 + 1.6
        {8.0, 1.742632, 1.6},          // (0.229616 - 0.20924) x 7 + 1.6: clamped
        {0.5, 1.6974445, 1.6},         // (0.014351 - 0.20924)(-0.5) + 1.6: clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lOverD);
        double raw = 0.0;
        EXPECT_NEAR(EnLengthFactor(c.lOverD, &raw), c.k, 1e-6);
        EXPECT_NEAR(raw, c.raw, 1e-6);
    }
    // A length factor that cannot be formed takes the lower clamp.
    EXPECT_EQ(EnLengthFactor(std::nan("")), 1.0);
}

// (D + e)/e = 424: 0.83/sqrt(1 + 2.12) = 0.83/1.766352 = 0.469895; 425: 0.70/sqrt(0.1 + 2.125)
// = 0.469281.
TEST(EnAlpha, SwitchesFormulaAbove424) {
    EXPECT_NEAR(EnAlpha(424.0), 0.469895, 1e-6);
    EXPECT_NEAR(EnAlpha(425.0), 0.469281, 1e-6);
    EXPECT_NEAR(EnAlpha(201.0), 0.83 / std::sqrt(2.005), 1e-9);
}

TEST(EnLoadLimitFactor, FormsAndRefusals) {
    // 0, 0: 1 / (1/3 + 1/3) = 1.5.
    EXPECT_NEAR(*EnLoadLimitFactor(0.0, 0.0), 1.5, 1e-12);
    // -0.5, 0.5: a = 1/3 - 0.25 = 0.083333, root(0.006944 + 0.1875) = 0.440959:
    // 0.75 / 0.524292 = 1.430501.
    EXPECT_NEAR(*EnLoadLimitFactor(-0.5, 0.5), 1.430501, 1e-6);
    // -2.845665, 1.454545: a = -3.805814, root(14.484224 - 1.115701 x 8.097809)
    // = 2.334414; (1 - 2.115701)/(-1.471400) = 0.758258: a negative numerator
    // over a negative denominator still gives a factor.
    EXPECT_NEAR(*EnLoadLimitFactor(-2.845665, 1.454545), 0.758258, 2e-6);
    // -1, 2: a = -5/3, 25/9 - 3 < 0 under the root: no factor.
    EXPECT_FALSE(EnLoadLimitFactor(-1.0, 2.0).has_value());
}

}  // namespace
}  // namespace pyrle
