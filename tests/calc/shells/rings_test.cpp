#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/shared/pressure_parts.h"
#include "calc/shells/rings_fixture.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::expectRingRel;
using test::lobe;
using test::Posted;
using Rings = test::Rings;

TEST_F(Rings, TheDefaultRingAndTheValuesOfEveryLobe) {
    B_RNGDAT(1);
    // No ring dimensions: b = t = 0.5, h = 8t = 4.
    // ea = 0.5 - 0.125 = 0.375; emin = min(0.5 - 0.0625 - 0.125, 0.5) = 0.3125;
    // R = (40 - 0.3125)/2 = 19.84375; Ar = 2, Ir = 2 x 16/12 = 2.666667;
    // Rf = 20 + 4 = 24, Rc = (4 + 40)/2 = 22; LH = 240 + 0.4 x 20 = 248.
    expectRingRel(EPRRES.w(114), 0.375, "ea");
    expectRingRel(EPRRES.w(115), 2.0, "Ar");
    expectRingRel(EPRRES.w(116), 0.3125, "emin");
    expectRingRel(EPRRES.w(117), 19.84375, "R");
    EXPECT_EQ(EPRRES.w(118), 0.5f);
    EXPECT_EQ(EPRRES.w(119), 4.0f);
    for (int k = 120; k <= 122; ++k) EXPECT_EQ(EPRRES.w(k), 6.0f);
    EXPECT_EQ(EPRRES.w(125), 6.0f);
    EXPECT_EQ(EPRRES.w(123), 10.0f);
    EXPECT_EQ(EPRRES.w(124), 10.0f);
    expectRingRel(EPRRES.w(126), 248.0, "LH");
    expectRingRel(EPRRES.w(138), 2.666667, "Ir");
    expectRingRel(EPRRES.w(140), 22.0, "Rc");
    expectRingRel(EPRRES.w(141), 24.0, "Rf");
    EXPECT_EQ(EPRRES.w(108), 15.0f);
    EXPECT_EQ(EPRRES.w(109), 200.0f);
    EXPECT_EQ(EPRRES.w(110), 1500.0f);
    EXPECT_EQ(EPRRES.w(111), 30e6f);
    EXPECT_EQ(EPRRES.w(113), 240.0f);
    EXPECT_EQ(EPRRES.integer(142), -1);
    EXPECT_EQ(EPRRES.integer(148), 1);
    EXPECT_EQ(EPRRES.w(144), 1.2f);
    EXPECT_EQ(EPRRES.w(145), 1.5f);
    EXPECT_EQ(EPRRES.w(146), 30000.0f);
    EXPECT_EQ(EPRRES.w(147), 70000.0f);
    EXPECT_EQ(EPRRES.w(150), 30000.0f);
    // The quantities that the effective length does not enter, n = 2 and 6:
    // beta = 1/(Z1 Z2^2): n = 2: Z2 = (248/(pi R))^2 x 4 + 1 = 64.30168,
    //   Z1 = 0.5 (pi R/248)^2 + 3 = 3.031595, beta = 7.97779e-5;
    //   n = 6: Z2 = 15.82542 x 36 + 1 = 570.7163, Z1 = 35.03159, beta = 8.76394e-8
    // x = 6/sqrt(19.84375 x 0.375) = 2.199499; Am = 2 x 393.7744/484 = 1.627167
    // gamma = (3 x 0.91)^0.25/sqrt(7.441406) = 0.4712085; gamma LH = 116.9: N = 1
    // Py = (0.375 x 30000 x 24)/(0.85 x 393.7744) x (1.627167/(0.1875 + 0.75/0.4712085) + 1) = 1544.435
    const struct {
        int q, n;
        double value;
    } words[] = {{1, 2, 7.97779e-5}, {2, 2, 0.07559055}, {1, 6, 8.76394e-8}, {2, 6, 0.6803150},
                 {3, 2, 2.199499},   {3, 6, 2.199499},   {13, 2, 1.627167},  {14, 2, 0.4712085},
                 {15, 2, 1.0},       {16, 2, 0.5},       {17, 2, 1544.435},  {17, 6, 1544.435}};
    for (const auto& w : words)
        expectRingRel(EPRRES.w(lobe(w.q, w.n)), w.value, "q " + std::to_string(w.q) + " n " + std::to_string(w.n));
    expectRingRel(EPRRES.w(127), 35.03159, "Z1 of n = 6");
    expectRingRel(EPRRES.w(128), 570.7163, "Z2 of n = 6");
    EXPECT_EQ(COMPRSLT.B(shcyl2::RingCountUsed, 2), 3.0f);
    expectCells({{184, 3, 48.0f}, {184, 4, 0.5f}, {184, 5, 3.0f}, {184, col::RingWidth, 4.0f}, {184, 13, 40.0f}});
}

TEST_F(Rings, OneLobeWorkedByHand) {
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
    for (int q = 1; q <= 19; ++q) expectRingRel(EPRRES.w(lobe(q, 2)), n2[q - 1], "q " + std::to_string(q));
    // Pn/1.8 = 7519 and sigma_s = 661 for n = 2 (higher n only stiffer): all met.
    EXPECT_EQ(flags(), std::vector<float>(10, 0.0f));
    EXPECT_TRUE(posted().empty());
}

TEST_F(Rings, FailingLobesAndASecondCalculationStartingClean) {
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

TEST_F(Rings, OutsideTheEffectiveLengthRangeTheRingStandsAlone) {
    // An earlier ring calculation of the run left its effective lengths.
    for (int n = 2; n <= 6; ++n) {
        EPRRES.w(lobe(7, n)) = 0.2f;
        EPRRES.w(lobe(8, n)) = 4.0f;
    }
    // t = 1, ring 1 x 8: ea = 0.875, emin = 0.8125, R = 19.59375, ea/R =
    // 0.04466 above 0.0346: Le = 0, the ring alone.
    //   Ar = 8, Ir = 8 x 64/12 = 42.66667, Rc = 24, Rf = 28, LH = 248;
    //   a = -(19.59375 - 24) + 0.4375 = 4.84375: Ae = 8, Xbar = a, Ie = Ir.
    //   n = 2: (LH/(pi R))^2 = 16.23185, Z2 = 65.92740, Z1 = 3.030804,
    //   beta = 7.591182e-5; Pn = 30e6 x 0.875 x beta/R + 3 x 30e6 x 42.66667/
    //   (R^3 x 6) = 101.66 + 85080.00 = 85181.66; Pn/1.8 = 47323 above 15.
    //   Py = 735000/(0.85 R^2) x (Am/(0.875 + 1.75/gamma) + 1) = 4096.549
    //   (Am = 8 R^2/576 = 5.332153, gamma = 2.73^0.25/sqrt(17.14453) = 0.3104378);
    //   d = max(8.40625 - 4.84375 + 0.4375, 4.84375) = 4.84375;
    //   sigma_s = 810000/4096.549 + 3 x 0.005 x 15 x 30e6 x 1.8 x 4.84375/
    //   (R (85181.66 - 27)) = 197.726 + 35.274 = 233.00, below 30000.
    // Judged on those values every lobe holds (each failed before).
    COMPRSLT.B(4, 1) = 1.0f;
    COMPRSLT.B(98, 1) = 1.0f;
    COMPRSLT.B(shcyl2::RingThickness, 2) = 1.0f;
    COMPRSLT.B(shcyl2::RingWidth, 2) = 8.0f;
    B_RNGDAT(1);
    EXPECT_EQ(flags(), std::vector<float>(10, 0.0f));
    for (int n = 2; n <= 6; ++n) {
        EXPECT_EQ(EPRRES.w(lobe(7, n)), 0.0f) << n;
        EXPECT_EQ(EPRRES.w(lobe(8, n)), 0.0f) << n;
        EXPECT_EQ(EPRRES.w(lobe(9, n)), 8.0f) << n;
        expectRingRel(EPRRES.w(lobe(10, n)), 4.84375, "Xbar");
        expectRingRel(EPRRES.w(lobe(11, n)), 42.66667, "Ie");
    }
    expectRingRel(EPRRES.w(lobe(1, 2)), 7.591182e-5, "beta n = 2");
    expectRingRel(EPRRES.w(lobe(12, 2)), 85181.66, "Pn n = 2");
    expectRingRel(EPRRES.w(lobe(17, 2)), 4096.549, "Py");
    expectRingRel(EPRRES.w(lobe(19, 2)), 233.00, "sigma_s n = 2");
    EXPECT_EQ(EPRRES.w(135), 0.0f);
    EXPECT_EQ(EPRRES.w(136), 0.0f);
    EXPECT_TRUE(posted().empty());
    expectCells({{184, 4, 1.0f}, {184, 6, 8.0f}, {184, 3, 56.0f}});
}

TEST_F(Rings, TheKettleCylinderUsesRow183) {
    set({}, {{183, 2, 1500.0f}, {127, 4, 0.5f}, {127, 10, 39.0f}});
    B_RNGDAT(127);
    // No outside diameter: D = 2 x 0.5 + 39 = 40.
    expectCells({{183, 13, 40.0f}, {183, 3, 48.0f}, {183, 4, 0.5f}, {183, 5, 3.0f}, {183, 6, 4.0f}});
    EXPECT_EQ(MASTARR(comp::ShellRing, col::Thickness), 0.0f);
}

// The kettle cylinder's rings on its own lengths, whatever the shell's cells
// hold (shell 240 in, spacing 6 in, heads 10 in deep): the kettle 180 in long
// as given (item 557; the cone junction its other end), three rings:
// Ls = 180/(3 + 1) = 45, LH = L = 180. The job's spacing, item 1645 = 30, wins
// as Ls, and the input step also writes it as the kettle's design length under
// external pressure (cell (127, 12)): it is not L (LH 30 would overstate Pn).
// A length given for the kettle's external pressure (item 558, 200 in) is L.
// Cell (127, 24) holds a weight by the time the saddles check the rings again:
// not a spacing.
TEST_F(Rings, TheKettleCylinderTakesItsOwnLengthsAndSpacing) {
    struct Case {
        float item1645, given558, spacing, length;
    };
    for (const Case c : {Case{0.0f, 0.0f, 45.0f, 180.0f}, Case{30.0f, 0.0f, 30.0f, 180.0f},
                         Case{30.0f, 200.0f, 30.0f, 200.0f}}) {
        shell(15.0f);
        const float designLength = c.item1645 > 0.0f ? c.item1645 : c.given558 > 0.0f ? c.given558 : 180.0f;
        set({{1645, c.item1645}}, {{183, 2, 1500.0f},
                                   {127, 9, 180.0f},
                                   {127, 12, designLength},
                                   {127, 23, c.given558},
                                   {127, 24, 999.0f},
                                   {127, 4, 0.5f},
                                   {127, 10, 39.0f}});
        B_RNGDAT(127);
        EXPECT_EQ(EPRRES.w(113), c.length) << c.item1645 << " " << c.given558;
        for (int k : {120, 121, 122, 125}) EXPECT_EQ(EPRRES.w(k), c.spacing) << k;
        EXPECT_EQ(EPRRES.w(123), 0.0f);
        EXPECT_EQ(EPRRES.w(124), 0.0f);
        EXPECT_EQ(EPRRES.w(126), c.length);
    }
}

// ---- The cylinder at the small end of a cone junction -----------------------

// Side 1: cone e2 = 0.5 at 30 degrees, z = 1, f = 20000 psi, at 100 psi; the
// cylinder: e1 = 0.3 required, t = 0.5, Do = 40, CA 0.125, cone record word
// 124 = 0.625 and word 133 = 0.125.
class Junction : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        sides();
    }
    static void sides() {
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        for (int side = 1; side <= 2; ++side) {
            CMPGEO.cone(coneword::Thickness, side) = 0.5f;
            CMPGEO.cone(coneword::HalfAngle, side) = 30.0f;
            CMPGEO.cone(coneword::JointEfficiency, side) = 1.0f;
            CMPGEO.cone(coneword::DesignPressure, side) = 100.0f;
            CMPGEO.cone(coneword::Stress, side) = side == 1 ? 20000.0f : 15000.0f;
        }
        CMPCND(3) = 0.3f;
        CMPCND(4) = 0.5f;
        CMPCND(5) = 40.0f;
        CMPCND(13) = 0.125f;
        CMPCND(124) = 0.625f;
        CMPCND(133) = 0.125f;
    }
    static float call(float mode, float component) {
        float result = 99.0f;
        B_ITRTHK(mode, result, component);
        return result;
    }
    static float r2(int word) { return COMPRSLT.B(word, 2); }
};

TEST_F(Junction, ModeOneDoesNothing) {
    EXPECT_EQ(call(1.0f, 186.0f), 0.0f);
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(r2(i), 0.0f) << i;
    EXPECT_EQ(HDWORK.itrSide, 0.0f);
}

TEST_F(Junction, AThickEnoughCylinderReturnsZeroAndFillsRecord2) {
    EXPECT_EQ(call(0.0f, 186.0f), 0.0f);
    // D = 39.5; l2 = sqrt(0.5 x 39.5/0.866025) = 4.775493; E2 = 0.625 - 0.5 - 0.125 = 0.
    // Pass 1: s = 0.5/0.3 = 1.666667, tau = 1 + sqrt(s(1 + s^2)/(2 cos a)) = 2.906612,
    // betaH = 0.4 sqrt(39.5/0.3) tan a/tau + 0.5 = 1.411696, Pmax = 2 x 20000 x 0.3/(39.5 x 1.411696) = 215.2.
    // e1 := D v betaH/(2 f z) converges to 0.0939385 (Pmax within 0.0001 of 100), below t = 0.5.
    EXPECT_NEAR(r2(7), 0.0939385, 2e-6);
    EXPECT_NEAR(r2(25), 100.0, 1e-4);
    EXPECT_EQ(r2(12), 0.5f);
    EXPECT_EQ(CMPCND(4), 0.5f);
    const std::pair<int, double> words[] = {
        {1, 20000.0}, {2, 100.0}, {3, 1.0}, {4, 30.0}, {5, 0.5}, {6, 0.5}, {9, 0.125}, {11, 40.0},
        {13, 0.625}, {10, 0.125}, {14, 0.0}, {15, 0.0}, {20, 39.5},
        // w18 = e1 + (t - e1 - 0.125) = 0.375
        {18, 0.375},
        // w19 = E2 + e2 = 0.5; w26 = 0.5/0.375 = 1.333333
        {17, 0.0}, {19, 0.5}, {22, 4.775493}, {26, 1.333333},
        // tau(1.333333) = 1 + sqrt(1.333333 x 2.777778/1.732051) = 2.462304
        // betaH = 0.4 x sqrt(39.5/0.375) x 0.577350/2.462304 + 0.5 = 1.462588
        // w29 = 2 x 20000 x 0.375/(39.5 x 1.462588) = 259.6403; w30 = 40 - 2 x 0.5 = 39
        {27, 2.462304}, {28, 1.462588}, {29, 259.6403}, {30, 39.0}};
    for (const auto& [word, value] : words) expectRingRel(r2(word), value, "r2 w" + std::to_string(word));
    EXPECT_NEAR(CMPGEO.cone(coneword::CylinderRequired, 1), 0.0939385, 2e-6);
    EXPECT_EQ(CMPGEO.cone(coneword::ConeRequired, 1), 0.5f);
}

TEST_F(Junction, AThinCylinderIsRaisedToTheRoundedThickness) {
    CMPGEO.cone(coneword::DesignPressure, 1) = 400.0f;
    CMPCND(4) = 0.375f;
    // Pass 1: e1 = 39.625 x 400 x 1.413138/40000 = 0.559956 > 0.375 -> t = 0.5625;
    // pass 2: 0.609305 -> 0.625; pass 4: 0.627498 -> 0.6875, after which e1
    // settles at 0.627177, below t.
    EXPECT_EQ(call(0.0f, 186.0f), 0.6875f);
    EXPECT_EQ(CMPCND(4), 0.6875f);
    EXPECT_EQ(r2(12), 0.6875f);
    EXPECT_NEAR(r2(7), 0.627177, 2e-6);
    EXPECT_EQ(r2(20), 39.3125f);
    // w18 = 0.6875 - 0.125 = 0.5625; w26 = 0.5/0.5625; w30 = 40 - 1.375
    expectRingRel(r2(18), 0.5625, "w18");
    expectRingRel(r2(26), 0.8888889, "w26");
    expectRingRel(r2(30), 38.625, "w30");
    // l2 = sqrt(0.5 x 39.3125/0.866025) = 4.764146
    expectRingRel(r2(22), 4.764146, "l2");
}

TEST_F(Junction, TheSideIsRememberedWithinARunOnly) {
    call(0.0f, 188.0f);
    EXPECT_EQ(r2(1), 15000.0f);
    COMPRSLT.B(1, 2) = 0.0f;
    call(0.0f, 123.0f);  // any other caller keeps side 2
    EXPECT_EQ(r2(1), 15000.0f);
    call(0.0f, 186.0f);
    EXPECT_EQ(r2(1), 20000.0f);
    call(0.0f, 188.0f);

    // The next run starts on side 1.
    ResetRunRecords();
    sides();
    call(0.0f, 0.0f);
    EXPECT_EQ(r2(1), 20000.0f);
    EXPECT_EQ(HDWORK.itrSide, 1.0f);
}

TEST_F(Junction, AJunctionThatCannotBeWorkedIsSaid) {
    // Without a stress the junction cannot be worked: said once, nothing raised.
    CMPGEO.cone(coneword::Stress, 1) = 0.0f;
    EXPECT_EQ(call(0.0f, 186.0f), 0.0f);
    ASSERT_EQ(host_.rec().messages.size(), 1u);
    EXPECT_NE(host_.rec().messages.front().find("B_ITRTHK"), std::string::npos);
}

}  // namespace
}  // namespace pyrle
