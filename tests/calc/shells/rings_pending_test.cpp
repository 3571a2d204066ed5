#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/shells/pressure_parts.h"
#include "calc/shells/rings_fixture.h"

namespace pyrle {
namespace {

using test::expectRel;
using test::lobe;
using test::Posted;

// The effective length needs the curve fits of the head formulas, not built yet.
class RingsPending : public test::Rings {
protected:
    void SetUp() override {
        GTEST_SKIP() << "waits for CurveFitA/B/C of the head formulas";
        test::Rings::SetUp();
    }
};

TEST_F(RingsPending, OneLobeWorkedByHand) {
    B_RNGDAT(1);
    // ea = 0.375, R = 19.84375, b = 0.5, h = 4, Ar = 2, Ir = 2.666667, Rc = 22, Rf = 24, LH = 248
    // n = 2: LH/(pi R) = 3.978118; Z2 = 15.82542 x 4 + 1 = 64.30168;
    // Z1 = 0.5 x (pi R/LH)^2 + 3 = 3.031595; beta = 1/(Z1 Z2^2) = 7.97779e-5
    // x = 6/sqrt(19.84375 x 0.375) = 6/2.727894 = 2.199499 (below 2.9):
    //   G = x/(0.03 x^3 + 0.91074675) = 2.199499/1.229981 = 1.788256
    //   F2 = x - 1 = 1.199499 (below 2.2); F3 = 0.6 x^2 (1 - 0.27x) = 1.178880
    // n^2 ea/R = 0.07559055; ea/R = 0.01889764 lies in 0.001095 to 0.0346:
    //   Le/R = sqrt(0.01889764) x 1.788256/sqrt(sqrt(1 + 1.199499 x 0.005714) + 1.178880 x 0.07559055)
    //        = 0.2458332/sqrt(1.003420 + 0.0891128) = 0.2351886; Le = 4.667023
    // a = -(19.84375 - 22) + 0.1875 = 2.34375; Ae = 0.375 x 4.667023 + 2 = 3.750134
    // Xbar = (2 x 2.34375 + 0.5 x 0.140625 x 4.667023)/3.750134 = 1.337459
    // Ie = 2 x 5.493164 + 2.666667 + 0.052734 x 4.667023/3 - 3.750134 x 1.788797 = 7.026806
    // Pn = 30e6 x 0.375 x 7.97779e-5/19.84375 + 3 x 30e6 x 7.026806/(7813.97 x 6) = 13534.17
    // Am = 2 x 393.7744/484 = 1.627167; gamma = (3 x 0.91)^0.25/sqrt(7.441406) = 0.4712085
    // gamma LH = 116.9: N = 1
    // Py = (0.375 x 30000 x 24)/(0.85 x 393.7744) x (1.627167/(0.1875 + 0.75/0.4712085) + 1) = 1544.435
    // d = max(-(19.84375 - 24) - 1.337459 + 0.1875, 1.337459) = 3.006291
    // sigma_s = 1.8 x 15 x 30000/1544.435 + 3 x 0.005 x 15 x 30e6 x 1.8 x 3.006291/(19.84375 x (13534.17 - 27))
    //         = 524.462 + 136.278 = 660.7396
    const double n2[19] = {7.97779e-5, 0.07559055, 2.199499, 1.788256, 1.199499, 1.178880, 0.2351886,
                           4.667023,   3.750134,   1.337459, 7.026806, 13534.17, 1.627167, 0.4712085,
                           1.0,        0.5,        1.544435e3, 3.006291, 660.7396};
    for (int q = 1; q <= 19; ++q) expectRel(EPRRES.w(lobe(q, 2)), n2[q - 1], "q " + std::to_string(q));
    // Pn/1.8 = 7519 and sigma_s = 661 for n = 2 (higher n only stiffer): all met.
    EXPECT_EQ(flags(), std::vector<float>(10, 0.0f));
    EXPECT_TRUE(posted().empty());
}

TEST_F(RingsPending, FailingLobesAndASecondCalculationStartingClean) {
    // 10000 psi: Pn/1.8 = 7519 fails n = 2 only (n = 3 gives 19626); the first
    // stress term alone, 1.8 x 10000 x 30000/1544.4 = 349,643, exceeds 30000.
    shell(10000.0f);
    B_RNGDAT(1);
    EXPECT_EQ(flags(), (std::vector<float>{-1, 0, 0, 0, 0, -1, -1, -1, -1, -1}));
    const std::vector<Posted> p = posted();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].number, 907);
    EXPECT_EQ(p[0].kind, "Warning");
    EXPECT_EQ(p[0].component, 184);
    EXPECT_EQ(p[0].value1, 10000.0f);
    EXPECT_NEAR(p[0].value2, 7518.985, 0.5);
    EXPECT_EQ(p[1].number, 908);
    EXPECT_EQ(p[1].component, 184);
    EXPECT_EQ(p[1].value2, 30000.0f);
    EXPECT_EQ(CURCMP(), 1.0f);

    // The same run, the same shell at 15 psi: every flag starts at 0 again.
    shell(15.0f);
    B_RNGDAT(1);
    EXPECT_EQ(flags(), std::vector<float>(10, 0.0f));
}

}  // namespace
}  // namespace pyrle
