// Zick's stresses of one saddle and the ring section, worked by hand in inches,
// pounds and psi.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/supports/zick.h"

namespace pyrle {
namespace {

// A 60 in shell, 0.5 in thick with 0.125 in allowance (t - c = 0.375), 480 in
// long, 100 psi, 120 degree saddles 8 in wide, no wear plate; 50000 lb per
// saddle, 2:1 heads 15 in deep. F0 = 50000 x 480 / (4 pi 900 x 0.375) = 5658.842.
// Coefficients at 120 degrees: K1 0.106611, K2 1.170694, K3 0.879904,
// K4 0.401056, K5 0.760258.
ZickInput shell() {
    ZickInput z;
    z.R = 30;
    z.t = 0.5;
    z.c = 0.125;
    z.E = 1;
    z.L = 480;
    z.P = 100;
    z.theta = 120;
    z.bEff = 8;
    return z;
}
ZickHead head(double code, double E = 1.0) {
    ZickHead h;
    h.code = code;
    h.id = 60;
    h.t = 0.5;
    h.c = 0.125;
    h.E = E;
    h.crown = 60;
    h.M = 1.77;
    return h;
}

// Saddle A at 20 in (A/R 0.667, the middle range), saddle B at 36 in (A/R 1.2).
//  A: f1 = 1 + 60/1440 = 1.041667; Kz = (1 - 20/480 + 675/19200)/f1 = 0.953800;
//     S1 = 5658.842 x (80/480)(0.046200)/0.106611 = 409.153;
//     midspan 5658.842 x ((1 + 1350/230400)/1.041667 - 80/480) = 4521.179;
//     A <= R: shear K3 Q/(R t') = 0.879904 x 50000 / 11.25 = 3910.684;
//     K6 = 0.080 x 0.666667 - 0.027 = 0.026333; L >= 8R: horn
//     -50000/(1.5 (8 + 1.56 sqrt 11.25)) - 3 x 0.026333 x 50000/(2 x 0.140625)
//     = -2519.07 - 14044.44 = -16563.51;
//     bottom 0.760258 x 50000/(0.375 (8 + 5.232362)) = 7660.570.
//  B: Kz = (1 - 36/480 + 675/34560)/f1 = 0.906750, S1 = 1484.894;
//     midspan 5658.842 x (1.011264 - 0.3) = 3766.667;
//     A > R: K2 Q (L - 2A - H)/(R t' (L + H)) = 1.170694 x 50000 x 393 /
//     5568.75 = 4130.935; K6 = 0.050475: horn -2519.07 - 26920.03 = -29439.10.
// Neither saddle is near enough its head for the head stresses.
TEST(ZickStresses, SaddlePairInUsUnits) {
    struct Case {
        double A, headCode;
        double s1, mid, away, near, k6, horn, bottom;
    };
    const Case cases[] = {
        {20, 1, 409.153, 4521.179, 0, 3910.684, 0.026333, -16563.51, 7660.570},
        {36, 2, 1484.894, 3766.667, 4130.935, 0, 0.050475, -29439.10, 7660.570},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.A);
        const ZickResult r = ZickSaddleStresses(shell(), head(c.headCode), ZickSaddle{c.A, 50000, 15});
        EXPECT_TRUE(r.computable);
        EXPECT_NEAR(r.S1saddle, c.s1, 0.01);
        EXPECT_NEAR(r.S1mid, c.mid, 0.01);
        EXPECT_NEAR(r.shellShearAway, c.away, 0.01);
        EXPECT_NEAR(r.shellShearNear, c.near, 0.01);
        EXPECT_NEAR(r.k6, c.k6, 1e-6);
        EXPECT_NEAR(r.horn, c.horn, 0.02);
        EXPECT_NEAR(r.bottom, c.bottom, 0.01);
        EXPECT_EQ(r.headPressure, 0.0);
        EXPECT_EQ(r.headShear, 0.0);
        EXPECT_EQ(r.headExtra, 0.0);
        EXPECT_EQ(r.ringShear, 0.0);
    }
}

// A saddle 12 in from a torispherical head (A/R 0.4) with joint efficiency 0.85:
// sigma_h = 100 (60 x 1.77 + 0.075)/(2 x 0.85 x 0.375) = 16670.588; head shear
// K3 Q/(R th) = 3910.684; S3 = K4 Q/(R th) = 0.401056 x 50000/11.25 = 1782.471;
// K6 the quarter value 0.0126188; the horn with t' = 0.375 + 0.25 wear plate.
TEST(ZickStresses, HeadStiffenedSaddleTakesTheHeadStresses) {
    ZickInput z = shell();
    const ZickResult r = ZickSaddleStresses(z, head(2, 0.85), ZickSaddle{12, 50000, 15});
    EXPECT_NEAR(r.headLength, 106.2, 1e-9);
    EXPECT_NEAR(r.headPressure, 16670.588, 0.01);
    EXPECT_NEAR(r.headShear, 3910.684, 0.01);
    EXPECT_NEAR(r.headExtra, 1782.471, 0.01);
    EXPECT_NEAR(r.k6, 0.0126188, 1e-6);
    EXPECT_NEAR(r.S1saddle, 41.136, 0.01);
    EXPECT_NEAR(r.S1mid, 4898.435, 0.01);
    EXPECT_NEAR(r.horn, -9249.08, 0.02);

    // With a 0.25 in wear plate: t' = 0.625 for the horn and the bottom.
    //   horn -50000/(2.5 (8 + 1.56 sqrt 18.75)) - 3 x 0.0126188 x 50000/(2 x
    //   0.390625) = -1355.47 - 2422.80 = -3778.28
    //   bottom 0.760258 x 50000/(0.625 (8 + 6.754998)) = 4122.04
    z.tw = 0.25;
    const ZickResult w = ZickSaddleStresses(z, head(2, 0.85), ZickSaddle{12, 50000, 15});
    EXPECT_NEAR(w.tHorn, 0.625, 1e-12);
    EXPECT_NEAR(w.horn, -3778.28, 0.02);
    EXPECT_NEAR(w.bottom, 4122.04, 0.01);
}

TEST(ZickStresses, BoundariesOfTheSaddlePosition) {
    // Head pressure of an ellipsoidal head: 100 (60 + 0.075)/(2 x 0.375) = 8010.
    // At A/R = 0.501 it stays; just above, 0.
    EXPECT_NEAR(ZickSaddleStresses(shell(), head(1), ZickSaddle{15.03, 50000, 15}).headPressure, 8010.0, 1e-6);
    EXPECT_EQ(ZickSaddleStresses(shell(), head(1), ZickSaddle{15.04, 50000, 15}).headPressure, 0.0);
    // A hemispherical head takes half the diameter: 100 (30 + 0.075)/0.75 = 4010.
    EXPECT_NEAR(ZickSaddleStresses(shell(), head(3), ZickSaddle{12, 50000, 15}).headPressure, 4010.0, 1e-6);
    // A head code other than 1 to 3 has no head stress.
    EXPECT_EQ(ZickSaddleStresses(shell(), head(4), ZickSaddle{12, 50000, 15}).headPressure, 0.0);

    // A = R: the shear near the head; just above: the shear away from it,
    // 1.170694 x 50000 x (480 - 60.02 - 15)/(30 x 0.375 x 495) = 4256.861.
    const ZickResult atR = ZickSaddleStresses(shell(), head(1), ZickSaddle{30, 50000, 15});
    EXPECT_NEAR(atR.shellShearNear, 3910.684, 0.01);
    EXPECT_EQ(atR.shellShearAway, 0.0);
    const ZickResult aboveR = ZickSaddleStresses(shell(), head(1), ZickSaddle{30.01, 50000, 15});
    EXPECT_EQ(aboveR.shellShearNear, 0.0);
    EXPECT_NEAR(aboveR.shellShearAway, 4256.861, 0.01);

    // L = 8R takes 3 K6 Q/(2 t'^2); below it 12 K6 Q R/(L t'^2):
    //   240: -2519.07 - 26920.03 = -29439.10
    //   239: -2519.07 - 12 x 0.050475 x 50000 x 30/(239 x 0.140625) = -29551.73
    ZickInput z = shell();
    z.L = 240;
    EXPECT_NEAR(ZickSaddleStresses(z, head(1), ZickSaddle{36, 50000, 15}).horn, -29439.10, 0.02);
    z.L = 239;
    EXPECT_NEAR(ZickSaddleStresses(z, head(1), ZickSaddle{36, 50000, 15}).horn, -29551.73, 0.02);
}

// With rings K1 = 1, the horn stress is 0 and the ring takes the shear
// 0.318 x 50000 x 393/(30 x 0.375 x 495) = 1122.101.
TEST(ZickStresses, RingsInThePlaneOfTheSaddle) {
    ZickInput z = shell();
    z.rings = true;
    const ZickResult r = ZickSaddleStresses(z, head(1), ZickSaddle{36, 50000, 15});
    EXPECT_EQ(r.horn, 0.0);
    EXPECT_NEAR(r.ringShear, 1122.101, 0.01);
    // S1 = F0 (4A/L)(1 - Kz)/1 = 5658.842 x 0.3 x 0.093250 = 158.306.
    EXPECT_NEAR(r.S1saddle, 158.306, 0.01);
}

TEST(ZickStresses, ZeroDivisorsGiveNoResult) {
    ZickInput z = shell();
    z.c = z.t;  // nothing left of the wall
    const ZickResult r = ZickSaddleStresses(z, head(1), ZickSaddle{20, 50000, 15});
    EXPECT_FALSE(r.computable);
    for (double v : {r.S1saddle, r.S1mid, r.horn, r.bottom, r.shellShearNear}) EXPECT_TRUE(std::isfinite(v));
    EXPECT_FALSE(ZickSaddleStresses(shell(), head(1), ZickSaddle{0, 50000, 15}).computable);
}

// Ring 0.5 x 6 in on a 61 in shell of 0.375 in, 120 degrees, 50000 lb, 100 psi:
//   Rm = 30.3125, w = 0.5 + 1.56 sqrt(11.367188) = 5.759581, As = 2.159843,
//   Ar = 3, A = 5.159843, c0 = (0.404971 + 10.125)/5.159843 = 2.040754,
//   I = 0.025311 + 2.159843 x 1.853254^2 + 3 x 1.334246^2 + 9 = 21.784036
//   direct -0.340 x 50000/5.159843 = -3294.674
//   shell fibre -3294.674 + 0.053 x 50000 x 30.3125 x 1.853254/21.784036 = 3539.157
//   ring tip -3294.674 - 0.053 x 50000 x 30.3125 x 1.334246/21.784036 = -8214.674
//   pressure term 5.759581 x 100 x 30.3125/5.159843 = 3383.578
TEST(RingSection, HandWorkedSection) {
    RingInput in;
    in.tr = 0.5;
    in.hr = 6;
    in.od = 61;
    in.tc = 0.375;
    in.theta = 120;
    in.Q = 50000;
    in.P = 100;
    in.longitudinal = 2000;
    const RingSection s = RingSectionStresses(in);
    EXPECT_NEAR(s.Rm, 30.3125, 1e-9);
    EXPECT_NEAR(s.w, 5.759581, 1e-6);
    EXPECT_NEAR(s.A, 5.159843, 1e-6);
    EXPECT_NEAR(s.c0, 2.040754, 1e-6);
    EXPECT_NEAR(s.I, 21.784036, 1e-5);
    EXPECT_NEAR(s.sigmaS, 3539.157, 0.01);
    EXPECT_NEAR(s.sigmaR, -8214.674, 0.01);
    EXPECT_NEAR(s.pr, 3383.578, 0.01);
    EXPECT_NEAR(s.sigmaSP, 5539.157, 0.01);
    EXPECT_NEAR(s.sigmaRP, -11598.252, 0.01);

    // The section passes only within all four limits (allowable, yield, 1.5 E S).
    EXPECT_TRUE(RingSectionPasses(s, RingLimits{3540, 16430, 5540}));
    EXPECT_FALSE(RingSectionPasses(s, RingLimits{3539, 16430, 5540}));  // shell fibre
    EXPECT_FALSE(RingSectionPasses(s, RingLimits{3540, 16429, 5540}));  // ring tip, 0.5 x yield
    EXPECT_FALSE(RingSectionPasses(s, RingLimits{3540, 16430, 5539}));  // shell fibre with pressure
    // At 300 psi the pressure term is 10150.733 and the tip less it -18365.407,
    // above 0.9 x 18000 = 16200 while the tip alone stays within 9000.
    in.P = 300;
    EXPECT_FALSE(RingSectionPasses(RingSectionStresses(in), RingLimits{3540, 18000, 5540}));
    EXPECT_TRUE(RingSectionPasses(RingSectionStresses(in), RingLimits{3540, 20407, 5540}));
}

TEST(RingSection, IterationGrowsTheRingAndStopsAtTwoInches) {
    RingInput in;
    in.od = 61;
    in.tc = 0.375;
    in.theta = 120;
    in.Q = 50000;
    in.P = 100;
    // Limits nothing meets: 0.1875 + 29/16 = 2 in, the height grown by 0.5 in
    // for each of the 16 steps past 1 in: 6 + 8 = 14 in.
    RingIteration(in, RingLimits{-1, 0, 0});
    EXPECT_DOUBLE_EQ(in.tr, 2.0);
    EXPECT_DOUBLE_EQ(in.hr, 14.0);
    // Limits the first ring meets: no step.
    RingInput ok = in;
    ok.tr = 0.1875;
    ok.hr = 6;
    RingIteration(ok, RingLimits{1e9, 1e9, 1e9});
    EXPECT_DOUBLE_EQ(ok.tr, 0.1875);
    EXPECT_DOUBLE_EQ(ok.hr, 6.0);
}

}  // namespace
}  // namespace pyrle
