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
#include "data/words.h"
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
        item(in::UnitSystemAsked) = 1.0f;
    }
    void units(float system) {
        RecordsTest::units(system);
        item(in::UnitSystemAsked) = system;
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
        item(in::DesignCode) = c.item2;
        item(in::TemaClass) = c.item3;
        item(in::MaterialStandard) = c.item20;
        CURCOD() = c.curcodBefore;
        B_ASGGEN();
        SCOPED_TRACE(testing::Message() << "item 2 " << c.item2 << ", item 3 " << c.item3);
        EXPECT_EQ(DesignCodeSpec(), c.designCode);
        EXPECT_EQ(CURCOD(), c.curcod);
        EXPECT_EQ(TEMCLS(), c.temaClass);
        EXPECT_EQ(DesignMatStd(), c.matStd);
        EXPECT_EQ(cells::ServiceClass(), 1.0f);
    }
}

// 62.4 lb/ft3 on the shell side of a horizontal unit of 60 in: 62.4/1728 psi per
// inch of height, 2.1666667 psi over the diameter.
TEST_F(AssignGeneral, StaticHeadOfAHorizontalUnitWithLiquid) {
    item(in::ShellFirstDensity) = item(in::ShellSecondDensity) = 62.4f;
    item(in::ShellOutsideDiameterGiven) = 60.0f;
    item(in::ShellLiquid) = 2.0f;
    item(in::ShellDesignPressure) = 150.0f;
    item(in::TubeDesignPressure) = 100.0f;
    B_ASGGEN();
    const double head = 62.4 / 1728.0 * 60.0;
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellSide, col::WeightDensity), 62.4f / 1728.0f);
    EXPECT_EQ(MASTARR(comp::ShellSideProcess, col::LiquidHeight), 60.0f);
    EXPECT_EQ(MASTARR(comp::TubeSideProcess, col::LiquidHeight), 60.0f);
    EXPECT_NEAR(MASTARR(comp::ShellSideProcess, col::StaticHeadPressure), head, 1e-6);
    EXPECT_NEAR(MASTARR(comp::ShellSide, col::SidePressure), 150.0 + head, 1e-4);
    EXPECT_NEAR(RUNSET(run::ShellDesignPressure), 150.0 + head, 1e-4);
    EXPECT_EQ(MASTARR(comp::ShellSideProcess, col::ProcessDesignPressure), 150.0f);
    // No liquid on the tube side: no head there.
    EXPECT_EQ(MASTARR(comp::TubeSideProcess, col::StaticHeadPressure), 0.0f);
    EXPECT_EQ(MASTARR(comp::TubeSide, col::SidePressure), 100.0f);
    EXPECT_EQ(RUNSET(run::TubeDesignPressure), 100.0f);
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
        item(in::UnitOrientation) = c.vertical;
        item(in::TubeLengthGiven) = c.item1139;
        item(in::TubeLengthNominal) = c.item1135;
        item(in::ShellLengthGiven) = c.item457;
        item(in::ShellOutsideDiameterGiven) = c.item454;
        item(in::ShellOutsideDiameterGiven + 1) = c.item455;
        item(in::KettleOutsideDiameterGiven) = c.item554;
        item(in::KettleInsideDiameterGiven) = c.item555;
        item(in::ShellLiquid) = item(in::TubeLiquid) = 2.0f;
        B_ASGGEN();
        SCOPED_TRACE(testing::Message() << "shell height " << c.shellHeight);
        EXPECT_EQ(MASTARR(comp::ShellSideProcess, col::LiquidHeight), c.shellHeight);
        EXPECT_EQ(MASTARR(comp::TubeSideProcess, col::LiquidHeight), c.tubeHeight);
        // Water by default on both sides: 0.0361111 psi per inch.
        EXPECT_NEAR(MASTARR(comp::ShellSideProcess, col::StaticHeadPressure), 0.0361111 * c.shellHeight,
                    1e-5);
        EXPECT_NEAR(MASTARR(comp::TubeSideProcess, col::StaticHeadPressure), 0.0361111 * c.tubeHeight,
                    1e-5);
    }
}

// A vertical unit with 16 ft tubes given in feet only (E4): h = 1.25 x 192 =
// 240 in. Shell side (48 + 50) / 2 = 49 lb/ft3: 49 x 240 / 1728 = 6.805556
// psi; tube side (62.25 + 61.75) / 2 = 62 lb/ft3: 62 x 240 / 1728 = 8.611111
// psi. In SI the length in mm stands: 4877 mm, h = 6096.25 mm; water
// 1000 kg/m3 on the shell side, 9.807e-6 N/mm2 per mm in bar (x 10):
// 6096.25 x 9.807e-6 x 10 = 0.597859 bar.
TEST_F(AssignGeneral, VerticalUnitHeadFromTheTubeLengthInFeet) {
    item(in::UnitOrientation) = 2.0f;
    item(in::TubeLengthNominal) = 16.0f;
    item(in::ShellLiquid) = item(in::TubeLiquid) = 2.0f;
    item(in::ShellFirstDensity) = 48.0f;
    item(in::ShellSecondDensity) = 50.0f;
    item(in::TubeFirstDensity) = 62.25f;
    item(in::TubeSecondDensity) = 61.75f;
    item(in::ShellDesignPressure) = 150.0f;
    item(in::TubeDesignPressure) = 300.0f;
    B_ASGGEN();
    EXPECT_EQ(MASTARR(comp::ShellSideProcess, col::LiquidHeight), 240.0f);
    EXPECT_NEAR(MASTARR(comp::ShellSideProcess, col::StaticHeadPressure), 6.805556, 2e-5);
    EXPECT_NEAR(MASTARR(comp::TubeSideProcess, col::StaticHeadPressure), 8.611111, 2e-5);
    EXPECT_NEAR(MASTARR(comp::ShellSide, col::SidePressure), 156.805556, 2e-4);
    EXPECT_NEAR(MASTARR(comp::TubeSide, col::SidePressure), 308.611111, 2e-4);
    EXPECT_NEAR(RUNSET(run::ShellDesignPressure), 156.805556, 2e-4);
    EXPECT_NEAR(RUNSET(run::TubeDesignPressure), 308.611111, 2e-4);

    fresh();
    units(2);
    item(in::UnitOrientation) = 2.0f;
    item(in::TubeLengthNominal) = 4877.0f;
    item(in::ShellLiquid) = 2.0f;
    item(in::ShellFirstDensity) = item(in::ShellSecondDensity) = 1000.0f;
    item(in::ShellDesignPressure) = 10.0f;
    B_ASGGEN();
    EXPECT_EQ(MASTARR(comp::ShellSideProcess, col::LiquidHeight), 6096.25f);
    EXPECT_NEAR(MASTARR(comp::ShellSideProcess, col::StaticHeadPressure), 0.597859, 2e-6);
    EXPECT_NEAR(MASTARR(comp::ShellSide, col::SidePressure), 10.597859, 2e-5);
}

TEST_F(AssignGeneral, GivenStaticHeadsCountOnlyWithLiquid) {
    item(in::ShellOutsideDiameterGiven) = 60.0f;
    item(in::ShellStaticHeadGiven) = 5.0f;
    item(in::TubeStaticHeadGiven) = 3.0f;
    item(in::ShellLiquid) = 2.0f;
    item(in::ShellDesignPressure) = 10.0f;
    item(in::TubeDesignPressure) = 20.0f;
    B_ASGGEN();
    EXPECT_EQ(MASTARR(comp::ShellSideProcess, col::StaticHeadPressure), 5.0f);
    EXPECT_EQ(MASTARR(comp::TubeSideProcess, col::StaticHeadPressure), 0.0f);  // item 1677 is not 2
    EXPECT_EQ(MASTARR(comp::ShellSide, col::SidePressure), 15.0f);
    EXPECT_EQ(MASTARR(comp::TubeSide, col::SidePressure), 20.0f);
}

// SI input: 1000 kg/m3 weighs 9.807e-6 N/mm3, scaled by 1/0.1 into the pressure
// unit; 1500 mm of liquid add 0.147105. The run-setting words carry 0.1 x pressure.
TEST_F(AssignGeneral, MetricStaticHeadAndPressureScale) {
    units(2);
    item(in::ShellFirstDensity) = item(in::ShellSecondDensity) = 1000.0f;
    item(in::ShellOutsideDiameterGiven) = 1500.0f;
    item(in::ShellLiquid) = 2.0f;
    item(in::ShellDesignPressure) = 10.0f;
    item(in::ShellVacuumPressure) = 1.0f;
    item(in::DifferentialPressureGiven) = 4.0f;
    B_ASGGEN();
    EXPECT_NEAR(MASTARR(comp::ShellSide, col::WeightDensity), 9.807e-6, 1e-11);
    EXPECT_NEAR(MASTARR(comp::ShellSideProcess, col::StaticHeadPressure), 0.147105, 1e-6);
    EXPECT_NEAR(MASTARR(comp::ShellSide, col::SidePressure), 10.147105, 1e-5);
    EXPECT_NEAR(RUNSET(run::ShellDesignPressure), 1.0147105, 1e-6);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellVacuumPressure), 0.1f);
    EXPECT_FLOAT_EQ(cells::DifferentialDesignPressure(), 0.4f);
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
        EXPECT_EQ(MASTARR(comp::ShellSide, col::WeightDensity), c.weight);
        EXPECT_EQ(MASTARR(comp::TubeSide, col::WeightDensity), c.weight);
        EXPECT_EQ(cells::WaterWeightDensity(), c.weight);
        EXPECT_EQ(cells::WaterDensity(), c.water);
    }
}

TEST_F(AssignGeneral, SideDensities) {
    item(in::ShellFirstDensity) = 50.0f;
    item(in::ShellSecondDensity) = 60.0f;
    item(in::TubeFirstDensity) = 40.0f;
    item(in::TubeSecondDensity) = 44.0f;
    B_ASGGEN();
    EXPECT_EQ(cells::ShellDesignDensity(), 55.0f);  // the mean of inlet and outlet
    EXPECT_EQ(cells::TubeDesignDensity(), 42.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::TubeSide, col::WeightDensity), 42.0f / 1728.0f);
    fresh();
    item(in::ShellFirstDensity) = 50.0f;
    item(in::ShellSecondDensity) = 60.0f;
    item(in::ShellType) = 6.0f;  // kettle: the larger one
    B_ASGGEN();
    EXPECT_EQ(cells::ShellDesignDensity(), 60.0f);
}

// Design code 1: shell side 1.3 x 100, tube side 1.3 x 50; every design temperature
// at 70 F; external pressures dropped.
TEST_F(AssignGeneral, TestAsDesignUnderDesignCode1) {
    item(in::DesignCode) = 1.0f;
    item(in::TestAsDesign) = 2.0f;
    item(in::ShellDesignTemperature) = 300.0f;
    item(in::TubeDesignTemperature) = 200.0f;
    item(in::ShellDesignPressure) = 100.0f;
    item(in::TubeDesignPressure) = 50.0f;
    item(in::ShellVacuumPressure) = 15.0f;
    item(in::TubeVacuumPressure) = 12.0f;
    item(in::ShellLiquid) = 2.0f;  // a liquid head is not part of the test pressure
    item(in::ShellOutsideDiameterGiven) = 60.0f;
    B_ASGGEN();
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{729, "Note", 0, 0.0f, 0.0f}}));
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellSide, col::SidePressure), 130.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellSide, col::TestPressure), 130.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::TubeSide, col::SidePressure), 65.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::TubeSide, col::TestPressure), 65.0f);
    EXPECT_EQ(MASTARR(comp::ShellSideTubesheetData, col::VacuumPressure), 0.0f);
    EXPECT_EQ(MASTARR(comp::TubeSideTubesheetData, col::VacuumPressure), 0.0f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellDesignPressure), 130.0f);
    EXPECT_FLOAT_EQ(RUNSET(run::TubeDesignPressure), 65.0f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellTestPressure), 130.0f);
    EXPECT_FLOAT_EQ(RUNSET(run::TubeTestPressure), 65.0f);
    EXPECT_EQ(RUNSET(run::ShellVacuumPressure), 0.0f);
    EXPECT_EQ(RUNSET(run::TubeVacuumPressure), 0.0f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellPressureOverTubeVacuum), 130.0f);
    EXPECT_FLOAT_EQ(RUNSET(run::TubePressureOverShellVacuum), 65.0f);
    const std::pair<int, int> temperatures[] = {{124, 5},  {125, 5},  {124, 22}, {125, 22},
                                                {129, 12}, {130, 12}, {130, 1},  {125, 9}};
    for (auto [row, col] : temperatures) {
        EXPECT_EQ(MASTARR(row, col), 70.0f) << row << "," << col;
    }
    EXPECT_EQ(MASTARR(comp::ShellSide, col::MeanMetalTemperature), 70.0001f);
    EXPECT_EQ(item(in::WindSeismicSelection), 2.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellSide, col::PressureDifference), 130.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::TubeSide, col::PressureDifference), 65.0f);
    EXPECT_EQ(RUNSET(run::ShellVacuumGiven), 0.0f);
    EXPECT_EQ(RUNSET(run::TubeVacuumGiven), 0.0f);
}

// Design code 4 in SI: 1.43 x 10 on the shell side, the given test pressure 20 on
// the tube side; ambient 20 C; words at 0.1 x pressure.
TEST_F(AssignGeneral, TestAsDesignUnderDesignCode4) {
    units(2);
    item(in::DesignCode) = 4.0f;
    item(in::TestAsDesign) = 2.0f;
    item(in::ShellDesignTemperature) = 150.0f;
    item(in::TubeDesignTemperature) = 120.0f;
    item(in::ShellDesignPressure) = 10.0f;
    item(in::TubeDesignPressure) = 8.0f;
    item(in::TubeTestPressure) = 20.0f;
    B_ASGGEN();
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{729});
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellSide, col::SidePressure), 14.3f);
    EXPECT_FLOAT_EQ(MASTARR(comp::TubeSide, col::SidePressure), 20.0f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellDesignPressure), 1.43f);
    EXPECT_FLOAT_EQ(RUNSET(run::TubeDesignPressure), 2.0f);
    EXPECT_EQ(MASTARR(comp::ShellSide, col::DesignTemperature), 20.0f);
    EXPECT_EQ(MASTARR(comp::TubeSide, col::DesignTemperature), 20.0f);
    EXPECT_EQ(MASTARR(comp::ShellSide, col::MeanMetalTemperature), 20.0001f);
}

TEST_F(AssignGeneral, TestAsDesignOnlyUnderDesignCodes1And4) {
    for (float code : {0.0f, 2.0f, 3.0f}) {
        fresh();
        item(in::DesignCode) = code;
        item(in::TestAsDesign) = 2.0f;
        item(in::ShellDesignTemperature) = 300.0f;
        item(in::ShellDesignPressure) = 100.0f;
        B_ASGGEN();
        SCOPED_TRACE(code);
        EXPECT_TRUE(posted().empty());
        EXPECT_EQ(MASTARR(comp::ShellSide, col::SidePressure), 100.0f);
        EXPECT_EQ(MASTARR(comp::ShellSide, col::DesignTemperature), 300.0f);
        EXPECT_EQ(item(in::WindSeismicSelection), 0.0f);
    }
}

// Words 70 to 73 are the input's pressures in the formulas' unit (a tenth of
// bar: N/mm2 in SI, under design code 3 too); words 76 and 77 the sums of
// pressure and the other side's external pressure, unscaled again: 10 + 2 and
// 5 + 1 in the job's unit.
TEST_F(AssignGeneral, PressureWordsAndDifferences) {
    struct Case {
        float code, inputUnits, scale;
    };
    for (const Case& c : {Case{3, 2, 0.1f}, Case{3, 1, 1}, Case{1, 1, 1}, Case{2, 2, 0.1f}}) {
        fresh();
        units(2);
        item(in::DesignCode) = c.code;
        item(in::UnitSystemAsked) = c.inputUnits;
        item(in::ShellDesignPressure) = 10.0f;
        item(in::TubeDesignPressure) = 5.0f;
        item(in::ShellVacuumPressure) = 1.0f;
        item(in::TubeVacuumPressure) = -2.0f;
        B_ASGGEN();
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", units " << c.inputUnits);
        EXPECT_FLOAT_EQ(RUNSET(run::ShellDesignPressure), 10.0f * c.scale);
        EXPECT_FLOAT_EQ(RUNSET(run::TubeDesignPressure), 5.0f * c.scale);
        EXPECT_FLOAT_EQ(RUNSET(run::ShellVacuumPressure), 1.0f * c.scale);
        EXPECT_FLOAT_EQ(RUNSET(run::TubeVacuumPressure), -2.0f * c.scale);
        EXPECT_FLOAT_EQ(RUNSET(run::ShellPressureOverTubeVacuum), 12.0f * c.scale);
        EXPECT_FLOAT_EQ(RUNSET(run::TubePressureOverShellVacuum), 6.0f * c.scale);
        EXPECT_EQ(MASTARR(comp::ShellSide, col::PressureDifference), 12.0f);  // 10 - (-2)
        EXPECT_EQ(MASTARR(comp::TubeSide, col::PressureDifference), 4.0f);   // 5 - 1
        EXPECT_EQ(RUNSET(run::TubeVacuumGiven), -2.0f);
        EXPECT_EQ(RUNSET(run::ShellVacuumGiven), 1.0f);
    }
}

TEST_F(AssignGeneral, TubeSideTakesTheShellSideWithItem23) {
    for (float tubeTemperature : {0.0f, 250.0f}) {
        fresh();
        item(in::ShellSideOnly) = 2.0f;
        item(in::ShellDesignTemperature) = 300.0f;
        item(in::TubeDesignTemperature) = tubeTemperature;
        item(in::ShellDesignPressure) = 100.0f;
        item(in::TubeDesignPressure) = 50.0f;
        item(in::ShellVacuumPressure) = 15.0f;
        item(in::TubeVacuumPressure) = 7.0f;
        B_ASGGEN();
        EXPECT_EQ(MASTARR(comp::TubeSide, col::SidePressure), 100.0f);
        EXPECT_EQ(RUNSET(run::TubeDesignPressure), 100.0f);
        EXPECT_EQ(MASTARR(comp::TubeSideTubesheetData, col::VacuumPressure), 15.0f);
        EXPECT_EQ(RUNSET(run::TubeVacuumPressure), 15.0f);
        EXPECT_EQ(RUNSET(run::ShellPressureOverTubeVacuum),
                  107.0f);  // |7| + 100, before the tube side was replaced
        EXPECT_EQ(RUNSET(run::TubePressureOverShellVacuum), 107.0f);
        EXPECT_EQ(MASTARR(comp::TubeSide, col::DesignTemperature),
                  tubeTemperature > 0.0f ? tubeTemperature : 300.0f);
        EXPECT_EQ(MASTARR(comp::ShellSide, col::PressureDifference), 85.0f);
        EXPECT_EQ(MASTARR(comp::TubeSide, col::PressureDifference), 85.0f);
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
        item(in::PartitionOrientation) = 5.0f;
        INPFLG(in::PartitionOrientation) = c.given ? 1.0f : 0.0f;
        for (std::size_t i = 0; i < c.nozzles.size(); ++i) {
            item(1871 + static_cast<int>(i)) = c.nozzles[i].kind;
            item(1886 + static_cast<int>(i)) = c.nozzles[i].angle;
        }
        B_ASGGEN();
        EXPECT_EQ(MASTARR(comp::FrontPartitionRib, col::PartitionOrientation), c.shellCode);
        EXPECT_EQ(MASTARR(comp::RearPartitionRib, col::PartitionOrientation), c.tubeCode);
    }
}

TEST_F(AssignGeneral, FurtherDesignData) {
    // Radiography: design code 2 takes item 15 as it is; otherwise 2 without it.
    item(in::DesignCode) = 2.0f;
    B_ASGGEN();
    EXPECT_EQ(MASTARR(comp::ShellSide, col::Radiography), 0.0f);
    EXPECT_EQ(MASTARR(comp::TubeSide, col::Radiography), 0.0f);
    fresh();
    item(in::TubeRadiography) = 3.0f;
    B_ASGGEN();
    EXPECT_EQ(MASTARR(comp::ShellSide, col::Radiography), 2.0f);
    EXPECT_EQ(MASTARR(comp::TubeSide, col::Radiography), 3.0f);
    EXPECT_EQ(cells::SupportType(), 1.0f);    // support type
    EXPECT_EQ(MASTARR(comp::RunWideSelectors, 14), 1.0f);
    EXPECT_EQ(MASTARR(comp::Baffles, col::DimJ), 0.0f);    // item 1157 with no item 234

    // TEMA class 3 marks items 585 and 597 unless they are 1.
    fresh();
    item(in::TemaClass) = 3.0f;
    item(in::FrontFlangeMark) = 1.0f;
    item(116) = 2.0f;
    item(117) = 3.0f;
    item(234) = 1.0f;
    RUNSET(run::LoadMethod) = 3.0f;
    B_ASGGEN();
    EXPECT_EQ(item(in::RearFlangeMark), 2.0f);
    EXPECT_EQ(item(in::FrontFlangeMark), 1.0f);
    EXPECT_EQ(cells::FlangeMark(), 1.0f);
    EXPECT_EQ(cells::FullWeight(), 5.0f);
    EXPECT_EQ(MASTARR(comp::RunWideSelectors, 14), 3.0f);
    EXPECT_EQ(MASTARR(comp::Baffles, col::DimJ), 100.0f);
    fresh();
    item(in::DoubleTubesheetType) = 2.0f;
    item(in::TubesheetDesignMethod) = 3.0f;
    item(234) = 1.0f;
    give(1157, 0.0f);
    B_ASGGEN();
    EXPECT_EQ(MASTARR(comp::RunWideSelectors, 14), 2.0f);
    EXPECT_EQ(MASTARR(comp::Baffles, col::DimJ), 0.0f);
}

TEST_F(AssignGeneral, ImpingementPlateKind) {
    const float kinds[][2] = {{5, 2}, {4, 3}, {2, 3}, {3, 2}, {1, 1}, {6, 6}, {0, 0}};
    for (const auto& k : kinds) {
        fresh();
        item(in::ImpingementPlateKind) = k[0];
        B_ASGGEN();
        EXPECT_EQ(MASTARR(comp::ImpingementPlate, col::Type), k[1]) << k[0];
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
        item(in::RearHeadType) = c.item202;
        item(in::TubePasses) = c.item1152;
        item(in::DivisionFlag) = 2.0f;
        B_ASGGEN();
        EXPECT_EQ(MASTARR(comp::TubeNozzleStandardRow, col::Type), c.code);
        EXPECT_EQ(item(114), c.code);
        EXPECT_EQ(item(243), 2.0f);
        EXPECT_EQ(item(in::CodeEditionChoice), 2.0f);
    }
}

// The largest values a job can hold build heads and pressures no 4-byte real
// holds: they are kept finite.
TEST_F(AssignGeneral, ExtremeValuesStayFinite) {
    item(in::ShellFirstDensity) = item(in::ShellSecondDensity) = 3.0e38f;
    item(in::ShellOutsideDiameterGiven) = 3.0e38f;
    item(in::ShellLiquid) = 2.0f;
    item(in::ShellDesignPressure) = 3.0e38f;
    item(in::TubeDesignPressure) = 3.0e38f;
    item(in::TubeVacuumPressure) = -3.0e38f;
    item(in::UnitOrientation) = 0.0f;
    item(in::TestAsDesign) = 0.0f;
    B_ASGGEN();
    for (float v :
         {MASTARR(comp::ShellSideProcess, col::StaticHeadPressure),
          MASTARR(comp::ShellSide, col::SidePressure),
          MASTARR(comp::ShellSide, col::PressureDifference),
          MASTARR(comp::TubeSide, col::PressureDifference), RUNSET(run::ShellDesignPressure),
          RUNSET(run::ShellPressureOverTubeVacuum), RUNSET(run::TubePressureOverShellVacuum)}) {
        EXPECT_TRUE(std::isfinite(v)) << v;
    }
    fresh();
    item(in::DesignCode) = 4.0f;
    item(in::TestAsDesign) = 2.0f;
    item(in::ShellDesignPressure) = 3.0e38f;
    item(in::UnitOrientation) = 2.0f;
    item(in::TubeLengthGiven) = 3.0e38f;
    B_ASGGEN();
    EXPECT_TRUE(std::isfinite(MASTARR(comp::ShellSide, col::SidePressure)));
    EXPECT_TRUE(std::isfinite(MASTARR(comp::ShellSideProcess, col::LiquidHeight)));
}

}  // namespace
}  // namespace pyrle
