// General design data of the assignment: selectors, liquid heads, design
// pressures and the pressure words, the test-as-design mode, orientation codes.
// Expected values are worked by hand from the rules of the step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/master.h"
#include "data/run.h"
#include "input/assignment.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class AssignGeneral : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        units(1);
    }
    // Item 1 too: B_ASGGEN reads the job's own unit system from it.
    void fresh() {
        RecordsTest::fresh();
        item(1) = 1.0f;
    }
    void units(float system) {
        RecordsTest::units(system);
        item(1) = system;
    }
    void give(int n, float value) {
        item(n) = value;
        INPFLG(n) = 1.0f;
    }
};

TEST_F(AssignGeneral, Selectors) {
    struct Case {
        float item2, item3, item20, curcodBefore;
        float designCode, curcod, temaClass, matStd;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1, 1, 1, 1},  // item 2 missing
        {0, 0, 3, 0, 1, 1, 1, 3},  // material standard given
        {4, 2, 0, 0, 4, 4, 2, 5},  // design code 4 without item 20
        {4, 0, 6, 0, 4, 4, 1, 6},
        {2, 9, 0, 0, 2, 2, 4, 2},  // TEMA class 9 read as 4
        {3, 3, 0, 2, 3, 2, 3, 3},  // a design code in force stays
    };
    for (const Case& c : cases) {
        fresh();
        item(2) = c.item2;
        item(3) = c.item3;
        item(20) = c.item20;
        CURCOD() = c.curcodBefore;
        B_ASGGEN();
        SCOPED_TRACE(testing::Message() << "item 2 " << c.item2 << ", item 3 " << c.item3);
        EXPECT_EQ(DesignCodeSpec(), c.designCode);
        EXPECT_EQ(CURCOD(), c.curcod);
        EXPECT_EQ(TEMCLS(), c.temaClass);
        EXPECT_EQ(DesignMatStd(), c.matStd);
        EXPECT_EQ(MASTARR(123, 13), 1.0f);
    }
}

// 62.4 lb/ft3 on the shell side of a horizontal unit of 60 in: 62.4/1728 psi per
// inch of height, 2.1666667 psi over the diameter.
TEST_F(AssignGeneral, StaticHeadOfAHorizontalUnitWithLiquid) {
    item(172) = item(174) = 62.4f;
    item(454) = 60.0f;
    item(118) = 2.0f;
    item(7) = 150.0f;
    item(8) = 100.0f;
    B_ASGGEN();
    const double head = 62.4 / 1728.0 * 60.0;
    EXPECT_FLOAT_EQ(MASTARR(124, 30), 62.4f / 1728.0f);
    EXPECT_EQ(MASTARR(41, 18), 60.0f);
    EXPECT_EQ(MASTARR(42, 18), 60.0f);
    EXPECT_NEAR(MASTARR(41, 17), head, 1e-6);
    EXPECT_NEAR(MASTARR(124, 1), 150.0 + head, 1e-4);
    EXPECT_NEAR(RUNSET(70), 150.0 + head, 1e-4);
    EXPECT_EQ(MASTARR(41, 19), 150.0f);
    // No liquid on the tube side: no head there.
    EXPECT_EQ(MASTARR(42, 17), 0.0f);
    EXPECT_EQ(MASTARR(125, 1), 100.0f);
    EXPECT_EQ(RUNSET(71), 100.0f);
}

TEST_F(AssignGeneral, LiquidHeights) {
    struct Case {
        float vertical, item1139, item1135, item457, item454, item455, item554, item555;
        float shellHeight, tubeHeight;
    };
    const Case cases[] = {
        {2, 100, 16, 80, 60, 0, 0, 0, 125, 125},  // vertical: 1.25 x item 1139
        {2, 0, 16, 80, 60, 0, 0, 0, 240, 240},    // or 1.25 x 12 x item 1135 (feet)
        {2, 0, 0, 80, 60, 0, 0, 0, 100, 100},     // or 1.25 x item 457
        {1, 100, 0, 0, 0, 58, 0, 0, 58, 58},      // horizontal: item 455 without item 454
        {0, 0, 0, 0, 40, 0, 72, 0, 72, 40},       // a kettle's diameter on the shell side
        {0, 0, 0, 0, 40, 0, 0, 70, 70, 40},
    };
    for (const Case& c : cases) {
        fresh();
        item(209) = c.vertical;
        item(1139) = c.item1139;
        item(1135) = c.item1135;
        item(457) = c.item457;
        item(454) = c.item454;
        item(455) = c.item455;
        item(554) = c.item554;
        item(555) = c.item555;
        item(118) = item(1677) = 2.0f;
        B_ASGGEN();
        SCOPED_TRACE(testing::Message() << "shell height " << c.shellHeight);
        EXPECT_EQ(MASTARR(41, 18), c.shellHeight);
        EXPECT_EQ(MASTARR(42, 18), c.tubeHeight);
        // Water by default on both sides: 0.0361111 psi per inch.
        EXPECT_NEAR(MASTARR(41, 17), 0.0361111 * c.shellHeight, 1e-5);
        EXPECT_NEAR(MASTARR(42, 17), 0.0361111 * c.tubeHeight, 1e-5);
    }
}

// A vertical unit with 16 ft tubes given in feet only (E4): h = 1.25 x 192 =
// 240 in. Shell side (48 + 50) / 2 = 49 lb/ft3: 49 x 240 / 1728 = 6.805556
// psi; tube side (62.25 + 61.75) / 2 = 62 lb/ft3: 62 x 240 / 1728 = 8.611111
// psi. In SI the length in mm stands: 4877 mm, h = 6096.25 mm; water
// 1000 kg/m3 on the shell side, 9.807e-6 N/mm2 per mm in bar (x 10):
// 6096.25 x 9.807e-6 x 10 = 0.597859 bar.
TEST_F(AssignGeneral, VerticalUnitHeadFromTheTubeLengthInFeet) {
    item(209) = 2.0f;
    item(1135) = 16.0f;
    item(118) = item(1677) = 2.0f;
    item(172) = 48.0f;
    item(174) = 50.0f;
    item(173) = 62.25f;
    item(175) = 61.75f;
    item(7) = 150.0f;
    item(8) = 300.0f;
    B_ASGGEN();
    EXPECT_EQ(MASTARR(41, 18), 240.0f);
    EXPECT_NEAR(MASTARR(41, 17), 6.805556, 2e-5);
    EXPECT_NEAR(MASTARR(42, 17), 8.611111, 2e-5);
    EXPECT_NEAR(MASTARR(124, 1), 156.805556, 2e-4);
    EXPECT_NEAR(MASTARR(125, 1), 308.611111, 2e-4);
    EXPECT_NEAR(RUNSET(70), 156.805556, 2e-4);
    EXPECT_NEAR(RUNSET(71), 308.611111, 2e-4);

    fresh();
    units(2);
    item(209) = 2.0f;
    item(1135) = 4877.0f;
    item(118) = 2.0f;
    item(172) = item(174) = 1000.0f;
    item(7) = 10.0f;
    B_ASGGEN();
    EXPECT_EQ(MASTARR(41, 18), 6096.25f);
    EXPECT_NEAR(MASTARR(41, 17), 0.597859, 2e-6);
    EXPECT_NEAR(MASTARR(124, 1), 10.597859, 2e-5);
}

TEST_F(AssignGeneral, GivenStaticHeadsCountOnlyWithLiquid) {
    item(454) = 60.0f;
    item(1675) = 5.0f;
    item(1676) = 3.0f;
    item(118) = 2.0f;
    item(7) = 10.0f;
    item(8) = 20.0f;
    B_ASGGEN();
    EXPECT_EQ(MASTARR(41, 17), 5.0f);
    EXPECT_EQ(MASTARR(42, 17), 0.0f);  // item 1677 is not 2
    EXPECT_EQ(MASTARR(124, 1), 15.0f);
    EXPECT_EQ(MASTARR(125, 1), 20.0f);
}

// SI input: 1000 kg/m3 weighs 9.807e-6 N/mm3, scaled by 1/0.1 into the pressure
// unit; 1500 mm of liquid add 0.147105. The run-setting words carry 0.1 x pressure.
TEST_F(AssignGeneral, MetricStaticHeadAndPressureScale) {
    units(2);
    item(172) = item(174) = 1000.0f;
    item(454) = 1500.0f;
    item(118) = 2.0f;
    item(7) = 10.0f;
    item(9) = 1.0f;
    item(102) = 4.0f;
    B_ASGGEN();
    EXPECT_NEAR(MASTARR(124, 30), 9.807e-6, 1e-11);
    EXPECT_NEAR(MASTARR(41, 17), 0.147105, 1e-6);
    EXPECT_NEAR(MASTARR(124, 1), 10.147105, 1e-5);
    EXPECT_NEAR(RUNSET(70), 1.0147105, 1e-6);
    EXPECT_FLOAT_EQ(RUNSET(74), 0.1f);
    EXPECT_FLOAT_EQ(MASTARR(10, 6), 0.4f);
}

TEST_F(AssignGeneral, ZeroDensityTakesWaterOfTheUnitSystem) {
    struct Case {
        float system, weight, water;
    };
    for (const Case& c : {Case{1, 0.0361111f, 62.4f}, Case{2, 9.807e-6f, 1000}, Case{3, 1.0e-6f, 1000}}) {
        fresh();
        units(c.system);
        B_ASGGEN();
        SCOPED_TRACE(c.system);
        EXPECT_EQ(MASTARR(124, 30), c.weight);
        EXPECT_EQ(MASTARR(125, 30), c.weight);
        EXPECT_EQ(MASTARR(128, 30), c.weight);
        EXPECT_EQ(MASTARR(127, 30), c.water);
    }
}

TEST_F(AssignGeneral, SideDensities) {
    item(172) = 50.0f;
    item(174) = 60.0f;
    item(173) = 40.0f;
    item(175) = 44.0f;
    B_ASGGEN();
    EXPECT_EQ(MASTARR(126, 16), 55.0f);  // the mean of inlet and outlet
    EXPECT_EQ(MASTARR(127, 16), 42.0f);
    EXPECT_FLOAT_EQ(MASTARR(125, 30), 42.0f / 1728.0f);
    fresh();
    item(172) = 50.0f;
    item(174) = 60.0f;
    item(203) = 6.0f;  // kettle: the larger one
    B_ASGGEN();
    EXPECT_EQ(MASTARR(126, 16), 60.0f);
}

// Design code 1: shell side 1.3 x 100, tube side 1.3 x 50; every design temperature
// at 70 F; external pressures dropped.
TEST_F(AssignGeneral, TestAsDesignUnderDesignCode1) {
    item(2) = 1.0f;
    item(1105) = 2.0f;
    item(5) = 300.0f;
    item(6) = 200.0f;
    item(7) = 100.0f;
    item(8) = 50.0f;
    item(9) = 15.0f;
    item(10) = 12.0f;
    item(118) = 2.0f;  // a liquid head is not part of the test pressure
    item(454) = 60.0f;
    B_ASGGEN();
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{729, "Note", 0, 0.0f, 0.0f}}));
    EXPECT_FLOAT_EQ(MASTARR(124, 1), 130.0f);
    EXPECT_FLOAT_EQ(MASTARR(124, 2), 130.0f);
    EXPECT_FLOAT_EQ(MASTARR(125, 1), 65.0f);
    EXPECT_FLOAT_EQ(MASTARR(125, 2), 65.0f);
    EXPECT_EQ(MASTARR(129, 2), 0.0f);
    EXPECT_EQ(MASTARR(130, 2), 0.0f);
    EXPECT_FLOAT_EQ(RUNSET(70), 130.0f);
    EXPECT_FLOAT_EQ(RUNSET(71), 65.0f);
    EXPECT_FLOAT_EQ(RUNSET(72), 130.0f);
    EXPECT_FLOAT_EQ(RUNSET(73), 65.0f);
    EXPECT_EQ(RUNSET(74), 0.0f);
    EXPECT_EQ(RUNSET(75), 0.0f);
    EXPECT_FLOAT_EQ(RUNSET(76), 130.0f);
    EXPECT_FLOAT_EQ(RUNSET(77), 65.0f);
    const std::pair<int, int> temperatures[] = {{124, 5},  {125, 5},  {124, 22}, {125, 22},
                                                {129, 12}, {130, 12}, {130, 1},  {125, 9}};
    for (auto [row, col] : temperatures) {
        EXPECT_EQ(MASTARR(row, col), 70.0f) << row << "," << col;
    }
    EXPECT_EQ(MASTARR(124, 9), 70.0001f);
    EXPECT_EQ(item(97), 2.0f);
    EXPECT_FLOAT_EQ(MASTARR(124, 13), 130.0f);
    EXPECT_FLOAT_EQ(MASTARR(125, 13), 65.0f);
    EXPECT_EQ(RUNSET(8), 0.0f);
    EXPECT_EQ(RUNSET(9), 0.0f);
}

// Design code 4 in SI: 1.43 x 10 on the shell side, the given test pressure 20 on
// the tube side; ambient 20 C; words at 0.1 x pressure.
TEST_F(AssignGeneral, TestAsDesignUnderDesignCode4) {
    units(2);
    item(2) = 4.0f;
    item(1105) = 2.0f;
    item(5) = 150.0f;
    item(6) = 120.0f;
    item(7) = 10.0f;
    item(8) = 8.0f;
    item(12) = 20.0f;
    B_ASGGEN();
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{729});
    EXPECT_FLOAT_EQ(MASTARR(124, 1), 14.3f);
    EXPECT_FLOAT_EQ(MASTARR(125, 1), 20.0f);
    EXPECT_FLOAT_EQ(RUNSET(70), 1.43f);
    EXPECT_FLOAT_EQ(RUNSET(71), 2.0f);
    EXPECT_EQ(MASTARR(124, 5), 20.0f);
    EXPECT_EQ(MASTARR(125, 5), 20.0f);
    EXPECT_EQ(MASTARR(124, 9), 20.0001f);
}

TEST_F(AssignGeneral, TestAsDesignOnlyUnderDesignCodes1And4) {
    for (float code : {0.0f, 2.0f, 3.0f}) {
        fresh();
        item(2) = code;
        item(1105) = 2.0f;
        item(5) = 300.0f;
        item(7) = 100.0f;
        B_ASGGEN();
        SCOPED_TRACE(code);
        EXPECT_TRUE(posted().empty());
        EXPECT_EQ(MASTARR(124, 1), 100.0f);
        EXPECT_EQ(MASTARR(124, 5), 300.0f);
        EXPECT_EQ(item(97), 0.0f);
    }
}

// Design code 3 (e = 1 in any unit system): words 76 and 77 are a tenth of the
// sums of pressure and the other side's external pressure.
TEST_F(AssignGeneral, PressureWordsAndDifferences) {
    struct Case {
        float code, w76, w77;
    };
    for (const Case& c : {Case{3, 1.2f, 0.6f}, Case{1, 12, 6}}) {
        fresh();
        units(2);
        item(2) = c.code;
        item(1) = c.code == 3 ? 2.0f : 1.0f;
        item(7) = 10.0f;
        item(8) = 5.0f;
        item(9) = 1.0f;
        item(10) = -2.0f;
        B_ASGGEN();
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RUNSET(70), 10.0f);
        EXPECT_EQ(RUNSET(71), 5.0f);
        EXPECT_EQ(RUNSET(74), 1.0f);
        EXPECT_EQ(RUNSET(75), -2.0f);
        EXPECT_FLOAT_EQ(RUNSET(76), c.w76);
        EXPECT_FLOAT_EQ(RUNSET(77), c.w77);
        EXPECT_EQ(MASTARR(124, 13), 12.0f);  // 10 - (-2)
        EXPECT_EQ(MASTARR(125, 13), 4.0f);   // 5 - 1
        EXPECT_EQ(RUNSET(9), -2.0f);
        EXPECT_EQ(RUNSET(8), 1.0f);
    }
}

TEST_F(AssignGeneral, TubeSideTakesTheShellSideWithItem23) {
    for (float tubeTemperature : {0.0f, 250.0f}) {
        fresh();
        item(23) = 2.0f;
        item(5) = 300.0f;
        item(6) = tubeTemperature;
        item(7) = 100.0f;
        item(8) = 50.0f;
        item(9) = 15.0f;
        item(10) = 7.0f;
        B_ASGGEN();
        EXPECT_EQ(MASTARR(125, 1), 100.0f);
        EXPECT_EQ(RUNSET(71), 100.0f);
        EXPECT_EQ(MASTARR(130, 2), 15.0f);
        EXPECT_EQ(RUNSET(75), 15.0f);
        EXPECT_EQ(RUNSET(76), 107.0f);  // |7| + 100, before the tube side was replaced
        EXPECT_EQ(RUNSET(77), 107.0f);
        EXPECT_EQ(MASTARR(125, 5), tubeTemperature > 0.0f ? tubeTemperature : 300.0f);
        EXPECT_EQ(MASTARR(124, 13), 85.0f);
        EXPECT_EQ(MASTARR(125, 13), 85.0f);
    }
}

TEST_F(AssignGeneral, OrientationCodes) {
    struct Nozzle {
        float kind, angle;
    };
    struct Case {
        bool given;
        std::vector<Nozzle> nozzles;
        float shellCode, tubeCode;
    };
    const Case cases[] = {
        {true, {{2, 90}, {2, 270}}, 5, 5},             // the job's code wins
        {false, {{2, 90}, {2, 270}, {8, 270}, {8, 90}}, 2, 2},
        {false, {{2, 0}, {1, 90}, {2, 180}}, 1, 5},
        {false, {{2, 90}, {2, 180}}, 5, 5},            // item 1150 without its flag
        {false, {{8, 0}, {8, 180}, {2, 270}}, 5, 5},
    };
    for (const Case& c : cases) {
        fresh();
        item(1150) = 5.0f;
        INPFLG(1150) = c.given ? 1.0f : 0.0f;
        for (std::size_t i = 0; i < c.nozzles.size(); ++i) {
            item(1871 + static_cast<int>(i)) = c.nozzles[i].kind;
            item(1886 + static_cast<int>(i)) = c.nozzles[i].angle;
        }
        B_ASGGEN();
        EXPECT_EQ(MASTARR(44, 23), c.shellCode);
        EXPECT_EQ(MASTARR(45, 23), c.tubeCode);
    }
}

TEST_F(AssignGeneral, FurtherDesignData) {
    // Radiography: design code 2 takes item 15 as it is; otherwise 2 without it.
    item(2) = 2.0f;
    B_ASGGEN();
    EXPECT_EQ(MASTARR(124, 7), 0.0f);
    EXPECT_EQ(MASTARR(125, 7), 0.0f);
    fresh();
    item(16) = 3.0f;
    B_ASGGEN();
    EXPECT_EQ(MASTARR(124, 7), 2.0f);
    EXPECT_EQ(MASTARR(125, 7), 3.0f);
    EXPECT_EQ(MASTARR(123, 8), 1.0f);    // support type
    EXPECT_EQ(MASTARR(123, 14), 1.0f);
    EXPECT_EQ(MASTARR(39, 15), 0.0f);    // item 1157 with no item 234

    // TEMA class 3 marks items 585 and 597 unless they are 1.
    fresh();
    item(3) = 3.0f;
    item(597) = 1.0f;
    item(116) = 2.0f;
    item(117) = 3.0f;
    item(234) = 1.0f;
    RUNSET(232) = 3.0f;
    B_ASGGEN();
    EXPECT_EQ(item(585), 2.0f);
    EXPECT_EQ(item(597), 1.0f);
    EXPECT_EQ(MASTARR(123, 3), 1.0f);
    EXPECT_EQ(MASTARR(123, 6), 5.0f);
    EXPECT_EQ(MASTARR(123, 14), 3.0f);
    EXPECT_EQ(MASTARR(39, 15), 100.0f);
    fresh();
    item(1001) = 2.0f;
    item(1023) = 3.0f;
    item(234) = 1.0f;
    give(1157, 0.0f);
    B_ASGGEN();
    EXPECT_EQ(MASTARR(123, 14), 2.0f);
    EXPECT_EQ(MASTARR(39, 15), 0.0f);
}

TEST_F(AssignGeneral, ImpingementPlateKind) {
    const float kinds[][2] = {{5, 2}, {4, 3}, {2, 3}, {3, 2}, {1, 1}, {6, 6}, {0, 0}};
    for (const auto& k : kinds) {
        fresh();
        item(1155) = k[0];
        B_ASGGEN();
        EXPECT_EQ(MASTARR(43, 1), k[1]) << k[0];
    }
}

// A floating head (rear head 5) without item 114 and without item 1152 above 1
// gets 2, written back to the item.
TEST_F(AssignGeneral, Row29TypeCode) {
    struct Case {
        float item114, item202, item1152, code;
    };
    for (const Case& c : {Case{0, 5, 0, 2}, Case{0, 5, 2, 0}, Case{0, 7, 0, 0}, Case{3, 5, 0, 3}}) {
        fresh();
        item(114) = c.item114;
        item(202) = c.item202;
        item(1152) = c.item1152;
        item(1109) = 2.0f;
        B_ASGGEN();
        EXPECT_EQ(MASTARR(29, 1), c.code);
        EXPECT_EQ(item(114), c.code);
        EXPECT_EQ(item(243), 2.0f);
        EXPECT_EQ(item(1736), 2.0f);
    }
}

// The largest values a job can hold build heads and pressures no 4-byte real
// holds: they are kept finite.
TEST_F(AssignGeneral, ExtremeValuesStayFinite) {
    item(172) = item(174) = 3.0e38f;
    item(454) = 3.0e38f;
    item(118) = 2.0f;
    item(7) = 3.0e38f;
    item(8) = 3.0e38f;
    item(10) = -3.0e38f;
    item(209) = 0.0f;
    item(1105) = 0.0f;
    B_ASGGEN();
    for (float v : {MASTARR(41, 17), MASTARR(124, 1), MASTARR(124, 13), MASTARR(125, 13), RUNSET(70),
                    RUNSET(76), RUNSET(77)}) {
        EXPECT_TRUE(std::isfinite(v)) << v;
    }
    fresh();
    item(2) = 4.0f;
    item(1105) = 2.0f;
    item(7) = 3.0e38f;
    item(209) = 2.0f;
    item(1139) = 3.0e38f;
    B_ASGGEN();
    EXPECT_TRUE(std::isfinite(MASTARR(124, 1)));
    EXPECT_TRUE(std::isfinite(MASTARR(41, 18)));
}

}  // namespace
}  // namespace pyrle
