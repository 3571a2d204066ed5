// The chart method: the three load charts on, between and beyond their grid
// points, one nozzle's allowable loads and interaction checks with material
// doubles, and the block moved into words 151 to 200 of the nozzle's record.
//
// Expected values are worked by hand from the charts and formulas (comments).
#include "calc/nozzles/nozzle_charts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "calc/nozzles/nozzles.h"
#include "calc/shells/section_store.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

using test::Posted;

TEST(NozzleCharts, OnBetweenAndBeyondTheGrid) {
    struct Case {
        int chart;
        float beta, gamma;
        double expected;
    } cases[] = {
        {1, 0.1f, 15.0f, 255.0},      // a grid point: beta 0.1 brackets 0.1..0.15
        {2, 0.25f, 100.0f, 4000.0},
        {3, 0.5f, 300.0f, 2350.0},    // both end brackets
        {3, 0.05f, 5.0f, 11.8},
        // beta the geometric mean of 0.1 and 0.15, gamma midway 15..50: the
        // geometric mean of the four corners, sqrt(sqrt(255 x 208) sqrt(2080 x 1480)).
        {1, 0.12247449f, 32.5f, 635.67062},
        // gamma 400 on 100..300: 350 (900/350)^1.5.
        {1, 0.5f, 400.0f, 1443.2107},
        // beta 0.025 on 0.05..0.1, one log-step below: 49^2/38.
        {1, 0.025f, 5.0f, 63.184211},
        // beta 0.6 on 0.45..0.5: t = ln(0.6/0.45)/ln(0.5/0.45) = 2.730454, 119 (115/119)^t.
        {2, 0.6f, 15.0f, 108.39322},
    };
    for (const Case& c : cases) {
        float beta = c.beta, gamma = c.gamma;
        EXPECT_NEAR(nozzleChart(c.chart, beta, gamma), c.expected, 2e-5 * c.expected)
            << c.chart << " " << c.beta << " " << c.gamma;
    }
    float beta = 0.1f, gamma = 15.0f;
    EXPECT_FLOAT_EQ(B_NZCHT1(beta, gamma), 255.0f);
    EXPECT_FLOAT_EQ(B_NZCHT2(beta, gamma), 165.0f);
    EXPECT_FLOAT_EQ(B_NZCHT3(beta, gamma), 106.0f);
}

// Negative arguments become 0 in the caller's variables; gamma 0 extrapolates
// on 5..15 (38^1.5 / 255^0.5 at beta 0.1); beta 0 has no logarithm and gives 0.
TEST(NozzleCharts, NegativeArgumentsAndBetaZero) {
    float beta = 0.1f, gamma = -3.0f;
    EXPECT_NEAR(B_NZCHT1(beta, gamma), 14.669162, 1e-4);
    EXPECT_EQ(gamma, 0.0f);
    beta = -0.2f;
    gamma = 50.0f;
    EXPECT_EQ(B_NZCHT2(beta, gamma), 0.0f);
    EXPECT_EQ(beta, 0.0f);
}

struct Material {
    float allowable = 20000.0f, yield = 38000.0f, materialClass = 0.0f, weldFlag = 0.0f;
};
Material g_material;
std::vector<long> g_propCodes;

void propDouble(std::int64_t code, float, float&, float, float) {
    g_propCodes.push_back(long(code));
    PROPRES.values = {};
    if (code == 1) PROPRES(4) = g_material.materialClass;
    if (code == 5) PROPRES(1) = g_material.allowable;
    if (code == 6) PROPRES(1) = g_material.yield;
}
void mdmtcmDouble(float, Text<3>&, std::int64_t, float&, float, float, float&, float& weldFlag) {
    weldFlag = g_material.weldFlag;
}

class ChartMethod : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        nozzleChartCalls = {&propDouble, &mdmtcmDouble};
        g_material = {};
        g_propCodes.clear();
    }
    void TearDown() override {
        nozzleChartCalls = defaultNozzleChartCalls();
        SectionTest::TearDown();
    }
    // A nozzle of 8.625 OD on a 24 x 0.5 shell with 0.125 allowance at 150 psi.
    static void conditions(float P, float Mc, float ML) {
        for (int w = 1; w <= 100; ++w) CMPCND(w) = 0.0f;
        for (int k = 1; k <= 6; ++k)
            for (int w = 1; w <= 100; ++w) COMPRSLT.B(w, k) = 0.0f;
        CMPCND(1) = 1.0f;
        CMPCND(3) = 24.0f;
        CMPCND(4) = 0.5f;
        CMPCND(5) = 0.125f;
        CMPCND(7) = 8.625f;
        CMPCND(8) = 150.0f;
        CMPCND(9) = 350.0f;
        CMPCND(12) = 1109.0f;
        CMPCND(13) = P;
        CMPCND(14) = Mc;
        CMPCND(15) = ML;
        CMPCND(20) = 1.0f;
    }
    static float block(int j) {
        const int w = 80 + j;
        return COMPRSLT.B((w - 1) % 100 + 1, (w - 1) / 100 + 1);
    }
};

// S 20000 and Sy 38000 given, charts given 100, 500, 300:
//   Rm = (24 - 0.5 + 0.125)/2 = 11.8125, r0 = 4.3125, T = 0.375,
//   beta = 0.875 x 4.3125/11.8125 = 0.319444, gamma = 31.5 (no note),
//   sp = 2 x 150 (11.8125 - 0.1875)/0.375 = 9300 = sp',
//   Pa = 28700 x 139.535156/100 = 40046.59, Mca = 38000 x 139.535156 x 4.3125/500
//   = 45732.65, MLa = 28700 x 601.745361/300 = 57566.97, Ma = 45732.65,
//   k = 0.8756674, Pc = 40046.59 - 48000 k = -1985.447, PL = 40046.59,
//   Mp = (40046.59 - 1500)/k = 44019.67.
// Radial: Mc 48000 alone uses up Pa+ (Pc below 0), so P = 1500 is above the
// radial load left, min(Pc, PL) = -1985.447: 737 with 1500 and -1985.447.
// Moment: Mc 48000 above Mp: 738 with 48000 and Mp.
TEST_F(ChartMethod, AllowableLoadsAndTheInteraction) {
    conditions(1500.0f, 48000.0f, 0.0f);
    CMPCND(11) = 20000.0f;
    CMPCND(19) = 38000.0f;
    CMPCND(16) = 100.0f;
    CMPCND(17) = 500.0f;
    CMPCND(18) = 300.0f;
    CURCMP() = 61.0f;
    B_NZLSET();
    EXPECT_EQ(CURCMP(), 61.0f);
    EXPECT_FLOAT_EQ(block(nzchart::HostWall), 0.5f);
    EXPECT_FLOAT_EQ(block(nzchart::MeanRadius), 11.8125f);
    EXPECT_FLOAT_EQ(block(nzchart::EffectiveWall), 0.375f);
    EXPECT_FLOAT_EQ(block(nzchart::NozzleRadius), 4.3125f);
    EXPECT_NEAR(block(nzchart::Gamma), 31.5, 1e-5);
    EXPECT_NEAR(block(nzchart::Beta), 0.3194444, 1e-6);
    EXPECT_FLOAT_EQ(block(nzchart::JointEfficiency), 1.0f);
    EXPECT_FLOAT_EQ(block(nzchart::One), 1.0f);
    EXPECT_NEAR(block(nzchart::PressureStress), 9300.0, 1e-2);
    EXPECT_NEAR(block(nzchart::PressureStressUsed), 9300.0, 1e-2);
    EXPECT_NEAR(block(nzchart::AllowableRadialLoad), 40046.59, 0.05);
    EXPECT_NEAR(block(nzchart::AllowableCircumferentialMoment), 45732.65, 0.05);
    EXPECT_NEAR(block(nzchart::AllowableLongitudinalMoment), 57566.97, 0.05);
    EXPECT_NEAR(block(nzchart::AllowableRadialLoadPlus), 40046.59, 0.05);
    EXPECT_NEAR(block(nzchart::AllowableMoment), 45732.65, 0.05);
    EXPECT_NEAR(block(nzchart::MomentWithLoad), 44019.67, 0.05);
    EXPECT_NEAR(block(nzchart::LoadWithCircumferentialMoment), -1985.447, 0.05);
    EXPECT_NEAR(block(nzchart::LoadWithLongitudinalMoment), 40046.59, 0.05);
    EXPECT_EQ(block(nzchart::NotCalculated), 0.0f);
    const auto messages = posted();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].number, 737);
    EXPECT_EQ(messages[0].kind, "Warning");
    EXPECT_EQ(messages[0].component, 61);
    EXPECT_FLOAT_EQ(messages[0].value1, 1500.0f);
    EXPECT_NEAR(messages[0].value2, -1985.447, 0.05);
    EXPECT_EQ(messages[1].number, 738);
    EXPECT_EQ(messages[1].kind, "Warning");
    EXPECT_EQ(messages[1].component, 61);
    EXPECT_FLOAT_EQ(messages[1].value1, 48000.0f);
    EXPECT_NEAR(messages[1].value2, 44019.67, 0.05);
}

// The radial load against the smaller of what Mc and ML leave. Same nozzle
// (Pa+ 40046.59, k 0.8756674), ML 20000: PL = 40046.59 - 17513.35 = 22533.24.
//   Mc 30000: Pc = 40046.59 - 26270.02 = 13776.57; P 20000 lies between Pc
//     and PL: 737 with 20000 and Pc 13776.57.
//   Mc 20000: Pc = PL = 22533.24; P 20000 below: no 737.
//   Mc 50000, P 100: Pc = 40046.59 - 43783.37 = -3736.78 below 0 and P above
//     it: 737 with 100 and -3736.78.
// Each case on a nozzle of its own (a message is said once per component).
TEST_F(ChartMethod, RadialLoadAgainstTheSmallerLeftByEitherMoment) {
    const struct {
        float P, Mc;
        bool warned;
        double left;
    } cases[] = {{20000.0f, 30000.0f, true, 13776.57}, {20000.0f, 20000.0f, false, 22533.24},
                 {100.0f, 50000.0f, true, -3736.78}};
    float nozzle = 61.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mc);
        posted();
        conditions(c.P, c.Mc, 20000.0f);
        CMPCND(11) = 20000.0f;
        CMPCND(19) = 38000.0f;
        CMPCND(16) = 100.0f;
        CMPCND(17) = 500.0f;
        CMPCND(18) = 300.0f;
        CURCMP() = nozzle++;
        B_NZLSET();
        EXPECT_NEAR(std::min(block(nzchart::LoadWithCircumferentialMoment), block(nzchart::LoadWithLongitudinalMoment)),
                    c.left, 0.05);
        std::vector<test::Posted> radial;
        for (const test::Posted& p : posted())
            if (p.number == 737) radial.push_back(p);
        ASSERT_EQ(radial.size(), c.warned ? 1u : 0u);
        if (!c.warned) continue;
        EXPECT_FLOAT_EQ(radial[0].value1, c.P);
        EXPECT_NEAR(radial[0].value2, c.left, 0.05);
    }
}

// P alone above Pa+ = 40046.59: X = Pa+ and 737 tells P and Pa+; Mp is then
// negative and the moments of 0 are not above it.
TEST_F(ChartMethod, RadialLoadAloneAboveTheAllowable) {
    conditions(50000.0f, 0.0f, 0.0f);
    CMPCND(11) = 20000.0f;
    CMPCND(19) = 38000.0f;
    CMPCND(16) = 100.0f;
    CMPCND(17) = 500.0f;
    CMPCND(18) = 300.0f;
    CURCMP() = 61.0f;
    B_NZLSET();
    const auto messages = posted();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 737);
    EXPECT_FLOAT_EQ(messages[0].value1, 50000.0f);
    EXPECT_NEAR(messages[0].value2, 40046.59, 0.05);
}

// Materials asked: S from property 5 divided by 0.85 when the weld flag comes
// back 1, Sy from property 6; a pipe-class host (class 1 or 25) takes 87.5 per
// cent of its wall: t' = 0.4375, Rm = (24 - 0.4375 + 0.125)/2 = 11.84375,
// T = 0.3125, gamma = 37.9. The run's pressure is taken as it stands under every
// code (N/mm2 in SI, AD-Merkblatt's too).
TEST_F(ChartMethod, MaterialsPipeWallAndPressureFactor) {
    struct Case {
        float materialClass, weldFlag, code, units;
        float S, Rm, T, p;
    } cases[] = {
        {0.0f, 0.0f, 1.0f, 1.0f, 20000.0f, 11.8125f, 0.375f, 150.0f},
        {1.0f, 1.0f, 1.0f, 1.0f, 20000.0f / 0.85f, 11.84375f, 0.3125f, 150.0f},
        {25.0f, 0.0f, 3.0f, 2.0f, 20000.0f, 11.84375f, 0.3125f, 150.0f},
        {3.0f, 0.0f, 3.0f, 3.0f, 20000.0f, 11.8125f, 0.375f, 150.0f},
        {0.0f, 0.0f, 1.0f, 3.0f, 20000.0f, 11.8125f, 0.375f, 150.0f},
    };
    for (const Case& c : cases) {
        fresh();
        g_material.materialClass = c.materialClass;
        g_material.weldFlag = c.weldFlag;
        g_propCodes.clear();
        INPARR(in::UnitSystemAsked) = c.units;
        INPARR(in::DesignCode) = c.code;
        conditions(0.0f, 0.0f, 0.0f);
        B_NZLSET();
        EXPECT_EQ(g_propCodes, (std::vector<long>{1, 5, 6}));
        EXPECT_FLOAT_EQ(block(nzchart::Allowable), c.S);
        EXPECT_FLOAT_EQ(block(nzchart::Yield), 38000.0f);
        EXPECT_FLOAT_EQ(block(nzchart::MeanRadius), c.Rm);
        EXPECT_FLOAT_EQ(block(nzchart::EffectiveWall), c.T);
        EXPECT_FLOAT_EQ(block(nzchart::Pressure), c.p);
        EXPECT_GT(block(nzchart::ChartC1), 0.0f);
    }
}

// Out of the charts' range: notes with beta and gamma and the calculation goes
// on (24 x 0.5 shell, 2.375 nozzle: beta = 0.875 x 1.1875/11.8125 = 0.0879630
// in range; 60 x 0.25 shell with 0.125: gamma = 29.9375/0.125 = 239.5 in range,
// so a 0.13 wall gives gamma = (60 - 0.13 + 0.125)/2/0.005 = 5999.5). A nozzle
// without a diameter has beta 0: a note and no check.
TEST_F(ChartMethod, NotesOutOfRangeAndNoDiameter) {
    conditions(1.0e9f, 0.0f, 0.0f);
    CMPCND(3) = 60.0f;
    CMPCND(4) = 0.13f;
    CMPCND(7) = 30.0f;
    CURCMP() = 62.0f;
    B_NZLSET();
    // beta = 0.875 x 15/29.9975 = 0.437536 in range.
    auto messages = posted();
    ASSERT_GE(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 740);
    EXPECT_EQ(messages[0].kind, "Note");
    EXPECT_NEAR(messages[0].value1, 5999.5, 0.5);

    fresh();
    conditions(1.0e9f, 1.0e9f, 0.0f);
    CMPCND(7) = 0.0f;
    CURCMP() = 63.0f;
    B_NZLSET();
    messages = posted();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Posted{739, "Note", 63, 0.0f, 0.0f}));
    EXPECT_EQ(block(nzchart::ChartC1), 0.0f);
    EXPECT_EQ(block(nzchart::AllowableMoment), 0.0f);

    // beta 0.65 (above 0.5): note 739 with beta; d = 2 x 0.65 x 11.8125/0.875.
    fresh();
    conditions(0.0f, 0.0f, 0.0f);
    CMPCND(7) = 2.0f * 0.65f * 11.8125f / 0.875f;
    CURCMP() = 64.0f;
    B_NZLSET();
    messages = posted();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 739);
    EXPECT_NEAR(messages[0].value1, 0.65, 1e-5);
}

// The not-calculated nozzle (location 1, a head end) with the method chosen
// explicitly gets 355; its record keeps all but words 151 to 200, where the
// block lies with its flag at word 184. A nozzle on the shell gets the block
// of B_NZLSET there, its loads the defaults where its own are not above 0.
TEST_F(ChartMethod, BlockInTheNozzleRecord) {
    for (int k = 1; k <= 6; ++k)
        for (int w = 1; w <= 100; ++w) COMPRSLT.B(w, k) = 0.0f;
    COMPRSLT.B(1, 1) = 7.0f;
    COMPRSLT.B(60, 2) = 9.0f;    // word 160
    COMPRSLT.B(50, 3) = 11.0f;   // word 250
    std::int64_t status = 0;
    DSKIO(2, 1, 4, 61, status);
    DSKIO(2, 1, 4, 62, status);
    for (int n : {61, 62}) {
        MASTARR(n, ZMAT) = 1102.0f;
        MASTARR(n, ZOD) = 8.625f;
        MASTARR(n, ZDIMF) = 1.0f;
    }
    MASTARR(comp::FirstNozzle, ZNO) = 1.0f;
    MASTARR(62, ZNO) = 3.0f;
    MASTARR(comp::ShellCylinder, ZMAT) = 1109.0f;
    MASTARR(comp::ShellCylinder, ZOD) = 24.0f;
    MASTARR(comp::ShellCylinder, ZTKS) = 0.5f;
    MASTARR(comp::ShellSide, col::CorrosionAllowance) = -1.0f;
    MASTARR(comp::ShellSide, ZNO) = 350.0f;
    RUNSET(run::ShellDesignPressure) = 150.0f;
    INPARR(in::NozzleLoadMethod) = 1.0f;
    INPARR(3802) = -5.0f;
    INPARR(in::DefaultNozzleRadialLoad) = 1500.0f;
    INPARR(3832) = 700.0f;
    INPARR(in::DefaultNozzleCircumferentialMoment) = 9.0f;
    INPARR(in::DefaultNozzleLongitudinalMoment) = 800.0f;
    B_NZLDET();

    const auto messages = posted();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], (Posted{355, "Note", 61, 0.0f, 0.0f}));
    DSKIO(1, 0, 0, 61, status);
    EXPECT_EQ(COMPRSLT.A(1, 1), 7.0f);
    EXPECT_EQ(COMPRSLT.A(60, 2), 0.0f);
    EXPECT_EQ(COMPRSLT.A(84, 2), 1.0f);
    EXPECT_EQ(COMPRSLT.A(50, 3), 11.0f);
    DSKIO(1, 0, 0, 62, status);
    EXPECT_EQ(COMPRSLT.A(1, 1), 7.0f);
    EXPECT_EQ(COMPRSLT.A(84, 2), 0.0f);
    EXPECT_EQ(COMPRSLT.A(51, 2), 1500.0f);  // P: the default for -5
    EXPECT_EQ(COMPRSLT.A(53, 2), 700.0f);   // Mc: its own
    EXPECT_EQ(COMPRSLT.A(55, 2), 800.0f);   // ML: the default
    EXPECT_EQ(COMPRSLT.A(56, 2), 0.0f);     // an allowance of -1 counts as 0
    EXPECT_EQ(COMPRSLT.A(61, 2), 350.0f);
    EXPECT_EQ(COMPRSLT.A(58, 2), 8.625f);
    EXPECT_EQ(COMPRSLT.A(82, 2), 24.0f);
    EXPECT_EQ(COMPRSLT.A(50, 3), 11.0f);
}

}  // namespace
}  // namespace pyrle
