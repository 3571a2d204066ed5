// The EN saddle check worked by hand in SI units: a 2000 mm vessel, 10 mm
// analysis thickness, 8000 mm between the tangent lines, heads 500 mm deep,
// saddles 1000 mm from the ends, 120 degrees, 200 mm wide.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/supports/zick.h"
#include "data/result_store_records.h"

namespace pyrle {
namespace {

class EnCheck : public ::testing::Test {
protected:
    void SetUp() override { COMPRSLT = CompRslt{}; }
    void TearDown() override { COMPRSLT = CompRslt{}; }

    // W = 200000 N, all of it water: q = 200000/(8000 + 4 x 1000/3) = 21.428571,
    // Mh = q D^2/16 = 5357142.857.
    static EnInput vessel(double P) {
        EnInput in;
        in.D = 2000;
        in.e = 10;
        in.P = P;
        in.f = 150;
        in.modulus = 200000;
        in.W = 200000;
        in.L = 8000;
        in.H1 = in.H2 = 500;
        in.q = 200000.0 / (8000.0 + 4000.0 / 3.0);
        in.Mh = in.q * 2000.0 * 2000.0 / 16.0;
        in.a1 = in.a2 = 1000;
        in.F1 = in.F2 = 100000;
        in.theta = 120;
        in.b1 = 200;
        in.ES = 150;
        in.S = 150;
        in.S20 = 160;
        in.increment = 1;
        return in;
    }
    static double r3(int w) { return COMPRSLT.B(w, 3); }
    static double r4(int w) { return COMPRSLT.B(w, 4); }
};

// Global check at 1 N/mm2:
//   a' = 1000 + 333.333; M1 = q a'^2/2 - Mh = 19047619.05 - 5357142.86 = 13690476.19
//   T1 = 100000 x 6000/8666.667 = 69230.769
//   M3 = Mh - q (4000 + 333.333)^2/2 + 100000 x 3000 = 104166666.67
//   L/D = 4: K = (0.114808 - 0.20924) x 3 + 1.6 = 1.316704
//   sigma = 4 M3 K/(pi 4e6 x 10) + 2000/40 = 4.365832 + 50 = 54.365832: no step
//   Delta0 = 1.21 x 200000 x 10/(150 x 2010) = 8.026534; (D + e)/e = 201:
//   alpha = 0.83/sqrt(2.005) = 0.586166; Delta = 4.704884;
//   ratio (1 - 0.4123/4.704884^0.6)/1.5 = 0.558126; sigma_c,all = 83.718892;
//   Mall = pi/4 x 2010^2 x 10 x 83.718892 = 2656473372; |M3|/Mall = 0.039212
TEST_F(EnCheck, GlobalCheckWithoutSteps) {
    EnInput in = vessel(1.0);
    const EnGlobal g = EnGlobalCheck(in);
    EXPECT_TRUE(g.ok);
    EXPECT_NEAR(g.M1, 13690476.19, 0.05);
    EXPECT_NEAR(g.T1, 69230.769, 1e-3);
    EXPECT_NEAR(g.M3a, 104166666.67, 0.05);
    EXPECT_NEAR(g.K, 1.316704, 1e-6);
    EXPECT_DOUBLE_EQ(in.e, 10.0);
    EXPECT_NEAR(g.sigma1, 54.365832, 1e-5);
    EXPECT_NEAR(r3(94), 8.026534, 1e-5);
    EXPECT_NEAR(r3(96), 0.586166, 1e-6);
    EXPECT_NEAR(r3(98), 4.704884, 1e-5);
    EXPECT_NEAR(r3(99), 0.558126, 1e-6);
    EXPECT_NEAR(g.sigmaCAll, 83.718892, 1e-4);
    EXPECT_NEAR(g.Mall / 2656473372.0, 1.0, 1e-6);
    EXPECT_NEAR(r4(7), 0.039212, 1e-6);
    EXPECT_NEAR(r4(8), 0.039212, 1e-6);
}

// Local check at 1 N/mm2, e = 10:
//   gamma = 2.83 x 0.5 x sqrt(0.005) = 0.100056; beta = 0.91 x 200/sqrt(20000)
//   = 1.286934; K3 = max(0.25, 0.209) = 0.25; K4 = 0.716952; sin 60 = 0.866025:
//   K5 = 0.85/0.866025 = 0.981495, K6 = 0.29996/0.866025 = 0.346364,
//   K7 = 0.5494/0.866025 = 0.634392; K8 = (0.8 x 0.316317 + 0.600334)/2.094395
//   = 0.407462; K9 = 1 - 0.65 sqrt(0.5)/(1 + 0.360401) = 1 - 0.337856 =
//   0.662144; K10 = 1/(1 + 0.010472 delta (b1/D) cbrt(D/e)), a cube root:
//   1/(1 + 0.010472 x 120 x 0.1 x 5.848035) = 1/1.734887 = 0.576406
//   (the square root of D/e, 14.142136, would give 0.360081)
//   nu1 point 2 = -0.23 x 0.346364 x 0.407462/(0.981495 x 0.25) = -0.132288
//   nu1 point 3 = -0.53 x 0.716952/(0.634392 x 0.662144 x 0.576406 x 0.866025)
//   = -1.812157
//   nu2 (4 M1/(pi D^2 e) = 0.435762): point 2 without pressure -0.435762/168
//   = -0.002594, with it (50 - 0.435762)/187.5 = 0.264342; point 3 without
//   pressure 0, with it 100/187.5 = 0.533333
//   K1 = (1 - nu2^2)/(1/3 + nu1 nu2 + sqrt((1/3 + nu1 nu2)^2 + (1 - nu2^2) nu1^2)),
//   each point with its own nu1: 1.443785, 1.493307 (point 2); point 3
//   without pressure 1/(1/3 + sqrt(1/9 + 3.283913)) = 1/2.175892 = 0.459581,
//   with it 0.715556/(-0.633151 + sqrt(0.400880 + 0.715556 x 3.283913))
//   = 0.715556/1.025373 = 0.697849
//   sigma2,all = min(1.443785 x 168, 1.493307 x 187.5) = min(242.55588, 279.99513)
//   = 242.55588; sigma3,all = min(0.459581 x 168, 0.697849 x 187.5)
//   = min(77.20969, 130.84662) = 77.20969
//   F2max = 0.7 x 242.55588 x 10 x 141.421356/(0.25 x 0.981495) = 978580.9
//   F3max = 0.9 x 77.20969 x 10 x 141.421356/(0.634392 x 0.662144 x 0.576406)
//   = 405873.0, the smaller
// The words pair saddle 1 and saddle 2 of each row: nu1 11/12 (point 2) and
// 13/14 (point 3), nu2 15 to 22, K1 23 to 30, sigma,all 35 to 42 (in the order
// point 2 without and with pressure, point 3 without and with), the smaller
// ones 43/44 and 45/46, F2max 47/48, F3max 49/50.
TEST_F(EnCheck, LoadLimitsAndInteraction) {
    EnInput in = vessel(1.0);
    const EnGlobal g = EnGlobalCheck(in);
    EnLocal local = EnLoadLimits(in, g);
    EXPECT_NEAR(r4(5), 0.100056, 1e-6);
    EXPECT_NEAR(r4(56), 1.286934, 1e-6);
    EXPECT_NEAR(r4(57), 0.25, 1e-9);
    EXPECT_NEAR(r4(58), 0.716952, 1e-6);
    EXPECT_NEAR(r4(59), 0.981495, 1e-6);
    EXPECT_NEAR(r4(60), 0.346364, 1e-6);
    EXPECT_NEAR(r4(61), 0.634392, 1e-6);
    EXPECT_NEAR(r4(62), 0.407462, 1e-6);
    EXPECT_NEAR(r4(64), 0.662144, 1e-6);
    EXPECT_NEAR(r4(66), 0.576406, 1e-6);
    // The vessel is symmetric: saddle 2 holds what saddle 1 holds.
    const struct {
        int word;
        double value, tolerance;
    } words[] = {
        {11, -0.132288, 1e-6}, {13, -1.812157, 1e-5}, {15, -0.002594, 1e-6}, {17, 0.264342, 1e-6},
        {19, 0.0, 1e-9},       {21, 0.533333, 1e-6},  {23, 1.443785, 1e-5},  {25, 1.493307, 1e-5},
        {27, 0.459581, 1e-5},  {29, 0.697849, 1e-5},  {35, 242.55588, 2e-3}, {37, 279.99513, 2e-3},
        {39, 77.20969, 2e-3},  {41, 130.84662, 2e-3}, {43, 242.55588, 2e-3}, {45, 77.20969, 2e-3},
        {47, 978580.9, 8.0},   {49, 405873.0, 4.0},
    };
    for (const auto& w : words) {
        EXPECT_NEAR(r4(w.word), w.value, w.tolerance) << "word " << w.word;
        EXPECT_NEAR(r4(w.word + 1), w.value, w.tolerance) << "word " << w.word + 1;
    }
    EXPECT_NEAR(local.fmax, 405873.0, 4.0);
    EXPECT_NEAR(r4(87), 1.5 * 405873.0, 6.0);

    // Interaction: Rm = 1005, L/Rm = 7.960199 <= 8.7 sqrt(100.5) = 87.217229:
    //   Tall = 200000 x 2.3562 x 1005 x 10 x (0.0099502)^1.25/1.5 x sqrt(0.125625
    //   x (1 + 42 x 0.000992537 x 0.001982521)) = 3516943.2 (the shear buckling
    //   stress 111.4 N/mm2 over the wall pi Rm e)
    //   axial: K8 pi/4 K6 sqrt(D/e) F = 0.407462 x pi/4 x 0.346364 x 14.142136 x
    //   100000 = 156756.2, over pi x 2010 x 10 x 83.718892: 0.029652
    //   sum = 13690476.19/2656473372 + 0.029652 + (69230.769/3516943.2)^2
    //   = 0.0051536 + 0.029652 + 0.0003875 = 0.035193, its terms kept in the
    //   order of the page's rows: moment (75), axial force (77), shear (79)
    // Wear-plate width (when a plate is there), again a cube root of D/e:
    // 300 + 2000 x 5/(0.10472 x 120 x 5.848035) = 300 + 2000 x 0.068038
    // = 436.0752, up to 437 mm.
    in.wearPlate = true;
    EnInteraction(in, g, local);
    EXPECT_NEAR(r4(73), 3516943.2, 5.0);
    EXPECT_NEAR(r4(51), 156756.2, 0.5);
    EXPECT_NEAR(r4(75), 0.0051536, 1e-6);
    EXPECT_NEAR(r4(77), 0.029652, 1e-6);
    EXPECT_NEAR(r4(79), 0.0003875, 1e-6);
    EXPECT_NEAR(local.sum1, 0.035193, 1e-6);
    EXPECT_TRUE(local.sumsOk);
    EXPECT_NEAR(local.widthRequired, 436.0752, 1e-4);
    EXPECT_NEAR(r4(85), 0.068038, 1e-6);
    EXPECT_DOUBLE_EQ(local.widthRounded, 437.0);
    // A width the job gives stands, short of the need or not (the page says
    // whether it is met).
    in.wearPlateWidthGiven = 400;
    EnInteraction(in, g, local);
    EXPECT_DOUBLE_EQ(local.widthRounded, 400.0);
}

// A term that cannot be formed (here no allowable moment: Mall 0) is not
// taken as 0: the term and its saddle's sum carry the mark of a value not
// formed (the page prints "-" and the sum fails), and the check does not pass.
// The terms that can be formed keep their values (axial 0.029652, shear
// 0.0003875 as above).
TEST_F(EnCheck, AnInteractionTermNotFormedFailsItsSum) {
    EnInput in = vessel(1.0);
    EnGlobal g = EnGlobalCheck(in);
    EnLocal local = EnLoadLimits(in, g);
    g.Mall = 0.0;
    EnInteraction(in, g, local);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r4(75 + i), 1.0e20f);
        EXPECT_EQ(r4(53 + i), 1.0e20f);
        EXPECT_NEAR(r4(77 + i), 0.029652, 1e-6);
        EXPECT_NEAR(r4(79 + i), 0.0003875, 1e-6);
    }
    EXPECT_FALSE(local.sumsOk);
}

// At 3 N/mm2 the midspan stress at 10 mm is 4.365832 + 150 = 154.37 > 150; at
// 11 mm 3.968938 + 136.363636 = 140.33: one step.
TEST_F(EnCheck, ThicknessStepsUntilTheMidspanStressPasses) {
    EnInput in = vessel(3.0);
    const EnGlobal g = EnGlobalCheck(in);
    EXPECT_DOUBLE_EQ(in.e, 11.0);
    EXPECT_NEAR(g.sigma1, 140.332575, 1e-5);
    EXPECT_NEAR(r3(82), 11.0, 1e-6);
    EXPECT_TRUE(g.ok);
}

TEST_F(EnCheck, ThicknessStepsAreSafe) {
    // No allowable: no steps.
    EnInput none = vessel(3.0);
    none.ES = 0;
    EnGlobalCheck(none);
    EXPECT_DOUBLE_EQ(none.e, 10.0);
    // A stress that cannot be formed counts as exceeding: a wall of 0 steps up.
    EnInput zero = vessel(1.0);
    zero.e = 0;
    EnGlobalCheck(zero);
    EXPECT_GT(zero.e, 0.0);
    // An allowable no wall reaches: the steps stop past the diameter and fail.
    EnInput never = vessel(1000.0);
    never.ES = 1;
    const EnGlobal g = EnGlobalCheck(never);
    EXPECT_TRUE(g.thicknessBound);
    EXPECT_FALSE(g.ok);
    EXPECT_LE(never.e, 2001.0 + 1e-9);
    for (int w = 52; w <= 100; ++w) EXPECT_TRUE(std::isfinite(r3(w))) << w;
}

// The shell's external pressure adds Pe/Pa to both the moment ratios and the
// interaction sums: at 1 N/mm2 the moment ratio is 0.039212 and the sum
// 0.035193 (worked above). Pe 15 over Pa 31.43 (the ratio is the same in any
// pressure unit) = 0.477251; a suction given as a negative Pe counts by its size; a vacuum
// with no allowable external pressure is not carried and fails.
TEST_F(EnCheck, ExternalPressureTermOfTheSums) {
    const struct {
        double pe, pa, ratio;
        bool ok;
    } cases[] = {
        {0.0, 0.0, 0.0, true},
        {15.0, 31.43, 0.477251, true},
        {-15.0, 31.43, 0.477251, true},
        {20.0, 10.0, 2.0, false},
        {15.0, 0.0, 0.0, false},
    };
    for (const auto& c : cases) {
        COMPRSLT = CompRslt{};
        EnInput in = vessel(1.0);
        in.extPressure = c.pe;
        in.extAllowable = c.pa;
        const EnGlobal g = EnGlobalCheck(in);
        EnLocal local = EnLoadLimits(in, g);
        EnInteraction(in, g, local);
        EXPECT_NEAR(g.extRatio, c.ratio, 1e-6) << c.pe << " " << c.pa;
        EXPECT_EQ(g.ok, c.ok) << c.pe << " " << c.pa;
        EXPECT_NEAR(r4(1), c.pe, 1e-6);
        EXPECT_NEAR(r4(2), c.pa, 1e-6);
        EXPECT_NEAR(r4(3), 0.039212 + c.ratio, 1e-6);
        EXPECT_NEAR(r4(81), c.ratio, 1e-6);
        EXPECT_NEAR(local.sum1, 0.035193 + c.ratio, 1e-6);
        EXPECT_NEAR(local.sum2, 0.035193 + c.ratio, 1e-6);
    }
}

TEST_F(EnCheck, NoLoadLimitWithoutASaddleWidth) {
    EnInput in = vessel(1.0);
    in.b1 = 0;
    const EnGlobal g = EnGlobalCheck(in);
    EXPECT_EQ(EnLoadLimits(in, g).fmax, 0.0);
    for (int w = 1; w <= 87; ++w) EXPECT_TRUE(std::isfinite(r4(w))) << w;
}

}  // namespace
}  // namespace pyrle
