// The double tubesheet: plate thicknesses by the rule choice, the connecting
// element and gap of types 2, 3 and 4, the U rear head and the messages.
// Material values are answered by the test, the same at every temperature.
#include "calc/tubesheets/double_tubesheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/tubesheets/tubesheets.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/property.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

// shell 2001: E 27, alpha 6.5, S 15000; tubes 2002: E 28, alpha 8, S 12000,
// yield 30000; tube-side plate 2003: E 30, alpha 6, S 20000; shell-side plate
// 2004: E 29, alpha 7, S 18000. All carbon steel (class 1). Materials with a
// zero allowable are 2011 to 2014 (the same otherwise).
bool noAllowables = false;
void bankProp(std::int64_t code, float material, float&, float, float) {
    PROPRES.values = {};
    const int m = static_cast<int>(material);
    struct Values {
        float E, alpha, S, yield;
    };
    Values v{};
    switch (m) {
        case 2001: v = {27.0f, 6.5f, 15000.0f, 0.0f}; break;
        case 2002: v = {28.0f, 8.0f, 12000.0f, 30000.0f}; break;
        case 2003: v = {30.0f, 6.0f, 20000.0f, 0.0f}; break;
        case 2004: v = {29.0f, 7.0f, 18000.0f, 0.0f}; break;
        default: break;
    }
    if (noAllowables) v.S = 0.0f;
    switch (code) {
        case propcode::Header: PROPRES(5) = 1.0f; break;
        case propcode::Modulus: PROPRES(1) = v.E; break;
        case propcode::Expansion: PROPRES(1) = v.alpha; break;
        case propcode::Allowable: PROPRES(1) = v.S; break;
        case propcode::Yield: PROPRES(1) = v.yield; break;
        default: break;
    }
}

// A fixed unit (US units): shell 21 x 0.5, 100 tubes 1 x 0.1 (A_t = 100 x
// pi/4 x (1 - 0.64) = 28.27433), outer tube limit 18; temperatures: tube-side
// plate T1 300 (item 1052), shell-side plate T2 200 (item 1053), Tc 250, tube
// mean Tm 350 (TSASRES word 37), T_d = max(400, 450) = 450; T0 70.
// Plate results: front bending 1.1, shear 0.8, minimum 0.75, code 1.3; rear
// 1.0, 0.7, 0.75, code 0.9; tube-side allowances 0.125 front, 0.0625 rear;
// shell-side 0.125 both. Design pressures 150 and 300; pressure diameter 20.5.
class DoubleTubesheetTest : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        doubleTubesheetCalls.prop = &bankProp;
        noAllowables = false;
        UNITSY() = 1.0f;
        EXCHTP() = 1.0f;
        TSPAIR() = 2.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::TwoInchesOr50mm) = 2.0f;
        RUNSET(run::HalfInchOr10mm) = 0.5f;
        RUNSET(run::HalfInchOr12mm) = 0.5f;
        RUNSET(run::OneInchOr25mm) = 1.0f;
        RUNSET(run::ShellDesignPressure) = 150.0f;
        RUNSET(run::TubeDesignPressure) = 300.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        MASTARR(comp::ShellCylinder, ZMAT) = 2001.0f;
        MASTARR(comp::ShellCylinder, ZOD) = 21.0f;
        MASTARR(comp::ShellCylinder, ZTKS) = 0.5f;
        MASTARR(comp::Tubes, ZMAT) = 2002.0f;
        MASTARR(comp::Tubes, ZOD) = 1.0f;
        MASTARR(comp::Tubes, ZTKS) = 0.1f;
        MASTARR(comp::Tubes, ZNO) = 100.0f;
        MASTARR(comp::Tubes, col::TubeDesignTemperature) = 320.0f;
        MASTARR(comp::Tubes, col::OuterTubeLimit) = 18.0f;
        MASTARR(comp::FrontTubesheet, ZMAT) = 2003.0f;
        MASTARR(comp::RearTubesheet, ZMAT) = 2003.0f;
        MASTARR(comp::FrontTubesheetRecord, ZMAT) = 2004.0f;
        MASTARR(comp::RearTubesheetRecord, ZMAT) = 2004.0f;
        MASTARR(comp::FrontTubesheet, ZOD) = 27.0f;
        MASTARR(comp::FrontTubesheet, col::DoubleBendingThickness) = 1.1f;
        MASTARR(comp::FrontTubesheet, col::DoubleShearThickness) = 0.8f;
        MASTARR(comp::FrontTubesheet, col::TemaMinimumThickness) = 0.75f;
        MASTARR(comp::RearTubesheet, col::DoubleBendingThickness) = 1.0f;
        MASTARR(comp::RearTubesheet, col::DoubleShearThickness) = 0.7f;
        MASTARR(comp::RearTubesheet, col::TemaMinimumThickness) = 0.75f;
        MASTARR(comp::FrontTubesheet, col::TemaPressureDiameter) = 20.5f;
        MASTARR(comp::FrontTubesheetWork, ZDIMF) = 1.3f;
        MASTARR(comp::RearTubesheetWork, ZDIMF) = 0.9f;
        MASTARR(comp::TubeSideTubesheetData, col::FrontTubesheetAllowance) = 0.125f;
        MASTARR(comp::TubeSideTubesheetData, col::RearTubesheetAllowance) = 0.0625f;
        MASTARR(comp::ShellSideTubesheetData, col::FrontTubesheetAllowance) = 0.125f;
        MASTARR(comp::ShellSideTubesheetData, col::RearTubesheetAllowance) = 0.125f;
        TSASRES.fixedTubeMeanTemperature = 350.0f;
        INPARR(in::GivenTubePlateTemperature) = 300.0f;
        INPARR(in::GivenShellPlateTemperature) = 200.0f;
        INPARR(in::ShellSidePlateTemperature) = 400.0f;
        INPARR(in::TubeSidePlateTemperature) = 450.0f;
    }
    void TearDown() override {
        doubleTubesheetCalls = defaultDoubleTubesheetCalls();
        RecordsTest::TearDown();
    }
};

// Plate thicknesses by the rule choice (r rounded up to 1/16, plus the plate's
// allowance; the shell-side plates take the tube-side plates' TEMA values):
//   both:     front r = max(1.1, 0.8, 0.75, 1.3) = 1.3 -> 1.3125: 11 and 13
//             1.4375; rear r = max(1.0, 0.7, 0.75, 0.9) = 1.0: 12 1.0625, 14 1.125
//   TSMETH 1: code only: 1.3125 -> 11, 13 1.4375; 0.9 -> 0.9375: 12 1.0, 14 1.0625
//   TSMETH 2: TEMA only: 1.1 -> 1.125: 11, 13 1.25; 1.0: 12 1.0625, 14 1.125
TEST_F(DoubleTubesheetTest, PlateThicknessesByTheRuleChoice) {
    struct Case {
        float method;
        float t11, t12, t13, t14;
    } const cases[] = {
        {0.0f, 1.4375f, 1.0625f, 1.4375f, 1.125f},
        {1.0f, 1.4375f, 1.0f, 1.4375f, 1.0625f},
        {2.0f, 1.25f, 1.0625f, 1.25f, 1.125f},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        TSPAIR() = 4.0f;
        TSMETH() = c.method;
        B_BNDPRP();
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::PlateThickness), c.t11) << c.method;
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, col::PlateThickness), c.t12) << c.method;
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetRecord, col::PlateThickness), c.t13) << c.method;
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetRecord, col::PlateThickness), c.t14) << c.method;
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, ZTKS), c.t12) << c.method;
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetRecord, ZTKS), c.t14) << c.method;
        EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, col::ShellSideAllowanceUsed), 0.125f);
        EXPECT_EQ(MASTARR(comp::FrontTubesheet, col::TubeSideAllowanceUsed), 0.125f);
        EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, col::DoubleBendingThickness), 1.1f) << "taken from plate 11";
    }
    EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, col::CodeThickness), 0.0f) << "no code thickness under TSMETH 2";
    EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, ZOD), 21.0f) << "the shell's diameter";
    EXPECT_EQ(TSASRES.temaPlates(1), 400.0f);
    EXPECT_EQ(TSASRES.temaPlates(2), 450.0f);
    EXPECT_EQ(TSASRES.temaPlates(3), 18000.0f);
    EXPECT_EQ(TSASRES.temaPlates(4), 20000.0f);
}

// Type 2 (connecting element of the tube-side plate's material 2003):
//   w18 = w19 = 1.4375 - 0.125 = 1.3125
//   Fp = (6e-6 x 230 - 7e-6 x 130) x 30e6 x 29e6 x 1.3125^2 / (59e6 x 1.3125)
//      = 9096.292; S_min = min(20000, 18000) = 18000, 0.8 S_min = 14400
//   tc 0.5 -> 18192.6, 0.5625 -> 16171.2, 0.625 -> 14554.1, 0.6875 -> 13231: ok
//   D_i = max(18 + 2, 20.5) = 20.5; g = item 125 = 0.4 (message 24)
//   tc 0.6875: Do 21.875, Ac 45.76172, Ft/Ac = 12728.16, bending 6 x (9096.292
//     x 0.2) / 0.6875^2 = 23094.06: total 35822.2 > 1.5 x 20000 -> 0.75
//   tc 0.75: total 12011.09 + 19405.42 = 31416.5 > 30000 -> 0.8125
//   tc 0.8125: Do 22.125, Ac 54.40110, Ft 618380.7, Ft/Ac 11367.06, total
//     27901.86: done
//   tubes: 300 pi (20.5^2 - 100) / (4 x 28.27433) = 2668.75, Ft/At = 21870.74,
//     24539.49 above 12000: message 32 under the tubes
TEST_F(DoubleTubesheetTest, TypeTwo) {
    INPARR(in::GivenGapWidth) = 0.4f;
    B_BNDPRP();
    auto near = [](float actual, double expected) { EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected)); };
    near(DTSRES(tsdbl::PlateForce), 9096.292);
    EXPECT_EQ(DTSRES(tsdbl::ConnectingThickness), 0.8125f);
    EXPECT_EQ(DTSRES(tsdbl::ConnectingMaterial), 2003.0f);
    EXPECT_EQ(DTSRES(tsdbl::GapWidth), 0.4f);
    EXPECT_EQ(DTSRES(tsdbl::ConnectingOutsideDiameter), 22.125f);
    EXPECT_EQ(DTSRES(tsdbl::ConnectingInsideDiameter), 20.5f);
    near(DTSRES(tsdbl::ConnectingArea), 54.40110);
    near(DTSRES(tsdbl::ConnectingForce), 618380.7);
    near(DTSRES(tsdbl::ConnectingAxialStress), 11367.06);
    near(DTSRES(tsdbl::ConnectingTotalStress), 27901.86);
    near(DTSRES(tsdbl::TubePressureStress), 2668.75);
    near(DTSRES(tsdbl::TubeThermalStress), 21870.74);
    EXPECT_EQ(DTSRES(tsdbl::LeastAllowable), 18000.0f);
    EXPECT_EQ(DTSRES(tsdbl::ConnectingStressLimit), 30000.0f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheet, col::GapWidth), 0.4f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::GapWidth), 0.4f);
    EXPECT_EQ(BNDPRP.gapThickness, 0.8125f);
    EXPECT_EQ(BNDPRP.gapWidth, 0.4f);
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{24, "Suggestion", 211, 0, 0}, {32, "Warning", 38, 0, 0}}));
}

// A given inside diameter of the connecting element (item 290) replaces the
// computed D_i = 20.5 of type 2 (see above) and sets D_o = 2 t_c + item 290;
// below the computed one it is said (819 with item 290 and D_i) every round
// of the raising loop that forms the diameters.
TEST_F(DoubleTubesheetTest, GivenConnectingInsideDiameter) {
    struct Case {
        float given;
        bool said;
    } const cases[] = {{20.0f, true}, {20.5f, false}, {21.0f, false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        INPARR(in::GivenGapWidth) = 0.4f;
        INPARR(in::GivenConnectingInsideDiameter) = c.given;
        B_BNDPRP();
        EXPECT_EQ(DTSRES(tsdbl::ConnectingInsideDiameter), c.given);
        EXPECT_FLOAT_EQ(DTSRES(tsdbl::ConnectingOutsideDiameter), 2.0f * DTSRES(tsdbl::ConnectingThickness) + c.given)
            << c.given;
        const std::vector<test::Posted> all = posted();
        const bool said = std::find(all.begin(), all.end(), test::Posted{819, "Warning", 211, c.given, 20.5f}) !=
                          all.end();
        EXPECT_EQ(said, c.said) << c.given;
        for (const test::Posted& p : all) {
            if (p.number == 819) {
                EXPECT_EQ(p, (test::Posted{819, "Warning", 211, 20.0f, 20.5f}));
            }
        }
    }
}

// Type 3 (the shell's material 2001): Do 21, Di 21 - 2 x 0.5 = 20 (not below
// 18 + 0.5); Ac = pi/4 (441 - 400) = 32.20133; Ft/Ac = (8e-6 x 280 - 6.5e-6 x
// 180) x 28e6 x 27e6 x At / (28e6 At + 27e6 Ac) = 13768.85, within 15000.
// Gap: delta = |18/2 (7e-6 x 130 - 6e-6 x 230)| = 0.00423, L = sqrt(0.00423 x
// 1 x 28e6 / (0.27 x 30000)) = 3.823901 -> 3.875, above the default gap 1.
// Given 0.25: Di 20.5, Ac 16.29701, Ft/Ac 18569.18 above 15000: message 55,
// the thickness stays.
TEST_F(DoubleTubesheetTest, TypeThree) {
    TSPAIR() = 3.0f;
    B_BNDPRP();
    EXPECT_EQ(DTSRES(tsdbl::ConnectingThickness), 0.5f);
    EXPECT_EQ(DTSRES(tsdbl::ConnectingMaterial), 2001.0f);
    EXPECT_NEAR(DTSRES(tsdbl::ConnectingAxialStress), 13768.85f, 0.5f);
    EXPECT_NEAR(DTSRES(tsdbl::RadialGrowth), 0.00423f, 1e-7f);
    EXPECT_NEAR(DTSRES(tsdbl::TubeLengthNeeded), 3.823901f, 1e-5f);
    EXPECT_EQ(DTSRES(tsdbl::TubeLengthRounded), 3.875f);
    EXPECT_EQ(DTSRES(tsdbl::GapWidth), 3.875f);
    EXPECT_TRUE(postedNumbers() == std::vector<std::int64_t>{32});

    TearDown();
    SetUp();
    TSPAIR() = 3.0f;
    INPARR(in::GivenConnectingThickness) = 0.25f;
    B_BNDPRP();
    EXPECT_EQ(DTSRES(tsdbl::ConnectingThickness), 0.25f);
    EXPECT_NEAR(DTSRES(tsdbl::ConnectingAxialStress), 18569.18f, 0.5f);
    EXPECT_EQ(DTSRES(tsdbl::GapWidth), 3.875f);
    const std::vector<test::Posted> all = posted();
    EXPECT_NE(std::find(all.begin(), all.end(), test::Posted{55, "Warning", 211, 0, 0}), all.end());
}

// Type 4: no connecting element; the gap is the rounded L (3.875) or the
// given gap when larger.
TEST_F(DoubleTubesheetTest, TypeFour) {
    TSPAIR() = 4.0f;
    B_BNDPRP();
    EXPECT_EQ(DTSRES(tsdbl::ConnectingThickness), 0.0f);
    EXPECT_EQ(DTSRES(tsdbl::ConnectingMaterial), 0.0f);
    EXPECT_EQ(DTSRES(tsdbl::GapWidth), 3.875f);
    EXPECT_EQ(BNDPRP.gapWidth, 3.875f);

    TearDown();
    SetUp();
    TSPAIR() = 4.0f;
    INPARR(in::GivenGapWidth) = 5.0f;
    B_BNDPRP();
    EXPECT_EQ(DTSRES(tsdbl::GapWidth), 5.0f);
    EXPECT_TRUE(postedNumbers().empty());
}

// A U-tube unit: the shell-side plate takes the front tubesheet's diameter and
// the rear plates get no thickness.
TEST_F(DoubleTubesheetTest, URearHead) {
    EXCHTP() = 2.0f;
    INPARR(in::RearHeadType) = 7.0f;
    TSPAIR() = 4.0f;
    B_BNDPRP();
    EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, ZOD), 27.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::PlateThickness), 0.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheetRecord, col::PlateThickness), 0.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, ZTKS), 0.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheetRecord, ZTKS), 0.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, ZTKS), 1.4375f);
}

// No allowable anywhere: the raising loops stop at their thickness bound with
// their own message instead of running for ever.
TEST_F(DoubleTubesheetTest, RaisingLoopsEndWithoutAllowables) {
    noAllowables = true;
    B_BNDPRP();
    EXPECT_LE(DTSRES(tsdbl::ConnectingThickness), kConnectingThicknessLimit);
    EXPECT_GT(DTSRES(tsdbl::ConnectingThickness), kConnectingThicknessLimit - 0.0625f);
    std::vector<std::int64_t> n = postedNumbers();
    EXPECT_NE(std::find(n.begin(), n.end(), 38), n.end());
    EXPECT_NE(std::find(n.begin(), n.end(), 40), n.end());

    TearDown();
    SetUp();
    noAllowables = true;
    TSPAIR() = 3.0f;
    B_BNDPRP();
    n = postedNumbers();
    EXPECT_NE(std::find(n.begin(), n.end(), 55), n.end());
    EXPECT_TRUE(std::isfinite(DTSRES(tsdbl::ConnectingThickness)));
}

}  // namespace
}  // namespace pyrle
