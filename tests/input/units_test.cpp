// Unit conversion of the working records: each unit kind both ways, the markers,
// the cells that stay, the switch of the unit system and the pressure words.
// Expected values are worked by hand from the factors (25.4 mm/in, 0.09290304
// m2/ft2, 0.4535924 kg/lb, 5/9 as 0.5555555 with the offset 32, 0.06894757
// bar/psi, 0.1751268 N/mm per lbf/in; unit system 3: 0.07030721 kg/cm2 per psi,
// 0.01785803 kgf/mm per lbf/in).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class Units : public test::RecordsTest {
protected:
    struct Case {
        int row, column;
        float before, after;
    };
    void convert(float system, const std::vector<Case>& cases) {
        fresh(system);
        for (const Case& c : cases) MASTARR(c.row, c.column) = c.before;
        B_UNITCV();
        for (const Case& c : cases)
            EXPECT_NEAR(MASTARR(c.row, c.column), c.after, 2e-6 * std::max(1.0f, std::fabs(c.after)))
                << "unit system " << system << ", MASTARR(" << c.row << "," << c.column << ")";
    }
};

TEST_F(Units, UsJobToSiByUnitKind) {
    convert(1, {
        {1, 3, 24.0f, 609.6f},            // length: shell outside diameter
        {1, 13, 23.0f, 584.2f},           // inside diameters of the main cylinders too
        {2, 13, 23.0f, 584.2f},
        {3, 13, 23.0f, 584.2f},
        {4, 13, 23.0f, 584.2f},
        {123, 1, 100.0f, 9.290304f},      // area, ft2 to m2
        {123, 5, 1000.0f, 453.5924f},     // mass
        {124, 5, 300.0f, 148.888874f},    // temperature: (300 - 32) x 0.5555555
        {125, 5, 0.0f, 0.0f},             // a temperature of 0 is not there
        {129, 1, -1.0f, -18.3333315f},    // -1 in a temperature cell: (-1 - 32) x 0.5555555
        {6, 13, 212.0f, 99.999990f},      // column 13 row 6 is a temperature
        {124, 1, 150.0f, 10.3421355f},    // pressure, psi to bar
        {124, 13, 145.0377f, 10.0f},
        {115, 10, 1000.0f, 175.1268f},    // spring rate, lbf/in to N/mm
        {117, 11, 500.0f, 87.5634f},
        {1, 4, -1.0f, -1.0f},             // a length given as zero stays -1
        {124, 3, 150.0f, 150.0f},         // kind 0 inside columns 1 to 13
        {124, 7, 2.0f, 2.0f},
        {1, 14, 5.0f, 5.0f},              // columns 14 to 31 are never converted
        {41, 19, 150.0f, 150.0f},
        {124, 22, 350.0f, 350.0f},
        {200, 31, 7.0f, 7.0f},
    });
}

TEST_F(Units, SiJobToUs) {
    convert(2, {
        {1, 3, 609.6f, 24.0f},
        {4, 13, 584.2f, 23.0f},
        {123, 1, 9.290304f, 100.0f},
        {123, 5, 453.5924f, 1000.0f},
        {124, 5, 148.888874f, 300.0f},     // x / 0.5555555 + 32
        {129, 1, -1.0f, 30.2f},            // -1 C is a temperature like any other
        {124, 1, 10.0f, 145.037744f},      // 10 / 0.06894757
        {115, 10, 175.1268f, 1000.0f},
        {1, 4, -1.0f, -1.0f},
        {1, 14, 5.0f, 5.0f},
    });
}

// Mended: a metric job goes to US customary with the factors of its own units
// (kg/cm2, kgf/mm), not with the reciprocal SI factors (10 bar would be 145.04).
TEST_F(Units, MetricJobToUsWithItsOwnFactors) {
    convert(3, {
        {1, 3, 609.6f, 24.0f},
        {124, 5, 148.888874f, 300.0f},
        {124, 1, 10.0f, 142.232923f},      // 10 / 0.07030721
        {125, 13, 7.030721f, 100.0f},
        {116, 11, 17.85803f, 1000.0f},     // 17.85803 / 0.01785803
        {123, 1, 9.290304f, 100.0f},
        {123, 5, 453.5924f, 1000.0f},
    });
    EXPECT_EQ(UNITSY(), 1.0f);
}

// Mended: a unit system below 1 is US customary and is converted to SI.
TEST_F(Units, AUnitSystemBelowOneIsUsCustomary) {
    convert(0.5f, {{1, 3, 24.0f, 609.6f}, {124, 5, 300.0f, 148.888874f}, {124, 1, 150.0f, 10.3421355f}});
    EXPECT_EQ(UNITSY(), 2.0f);
    EXPECT_EQ(RUNSET(run::UnitSystem), 2.0f);
    EXPECT_EQ(RUNSET(run::OutputUnitSystem), 2.0f);
}

TEST_F(Units, FinsPerInchBecomeFinsPerMetre) {
    convert(1, {{38, 1, 19.0f, 748.030190f}});  // 19 x 39.37001
    convert(1, {{38, 1, 1.0f, 1.0f}});           // plain tubes: type 1 stays
    convert(2, {{38, 1, 748.0f, 18.99923f}});    // 748 / 39.37001
}

TEST_F(Units, TheSwitchAndThePressureWords) {
    // US to SI: e = 0.1 turns bar into N/mm2.
    fresh(1);
    MASTARR(comp::ShellSide, col::SidePressure) = 150.0f;   // 10.3421355 bar
    MASTARR(comp::TubeSide, col::SidePressure) = 300.0f;   // 20.684271
    MASTARR(comp::ShellSide, col::TestPressure) = 225.0f;   // 15.5132033
    MASTARR(comp::TubeSide, col::TestPressure) = 450.0f;   // 31.0264065
    MASTARR(comp::ShellSideTubesheetData, col::VacuumPressure) = 15.0f;    // 1.03421355
    MASTARR(comp::TubeSideTubesheetData, col::VacuumPressure) = -1.0f;    // given as zero: stays -1
    RUNSET(run::ShellVacuumGiven) = 15.0f;
    RUNSET(run::TubeVacuumGiven) = 30.0f;
    RUNSET(run::ConvertedLength) = 2.0f;
    RUNFLG.RTNTAG.set("ABCD");
    item(in::ShellDesignPressure) = 150.0f;
    B_UNITCV();
    EXPECT_EQ(UNITSY(), 2.0f);
    EXPECT_EQ(RUNSET(run::UnitSystem), 2.0f);
    EXPECT_EQ(RUNSET(run::OutputUnitSystem), 2.0f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellDesignPressure), 1.03421355f);
    EXPECT_FLOAT_EQ(RUNSET(run::TubeDesignPressure), 2.0684271f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellTestPressure), 1.55132033f);
    EXPECT_FLOAT_EQ(RUNSET(run::TubeTestPressure), 3.10264065f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellVacuumPressure), 0.103421355f);
    EXPECT_FLOAT_EQ(RUNSET(run::TubeVacuumPressure), -0.1f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellPressureOverTubeVacuum), 1.13421355f);   // 1.03421355 + |-0.1|
    EXPECT_FLOAT_EQ(RUNSET(run::TubePressureOverShellVacuum),
                    2.17184846f);  // 2.0684271 + 0.103421355
    EXPECT_FLOAT_EQ(RUNSET(run::ShellVacuumGiven), 1.03421355f);
    EXPECT_FLOAT_EQ(RUNSET(run::TubeVacuumGiven), 2.0684271f);
    EXPECT_FLOAT_EQ(RUNSET(run::ConvertedLength), 50.8f);
    EXPECT_EQ(RUNFLG.RTNTAG.view(), "ABCD");
    EXPECT_EQ(item(in::ShellDesignPressure), 150.0f);  // input items are not converted

    // SI to US: e = 1, psi stay psi.
    fresh(2);
    MASTARR(comp::ShellSide, col::SidePressure) = 10.0f;
    MASTARR(comp::ShellSideTubesheetData, col::VacuumPressure) = 1.0f;
    MASTARR(comp::TubeSideTubesheetData, col::VacuumPressure) = 2.0f;
    RUNSET(run::ShellVacuumGiven) = 1.0f;
    RUNSET(run::ConvertedLength) = 50.8f;
    B_UNITCV();
    EXPECT_EQ(UNITSY(), 1.0f);
    EXPECT_EQ(RUNSET(run::OutputUnitSystem), 1.0f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellDesignPressure), 145.037744f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellVacuumPressure), 14.5037744f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellPressureOverTubeVacuum), 145.037744f + 29.0075488f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellVacuumGiven), 14.5037744f);
    EXPECT_FLOAT_EQ(RUNSET(run::ConvertedLength), 2.0f);
}

// Mended: under design code 3 the assignment keeps the pressure words in bar
// and scales the sums by 0.1; the conversion gives what it gives for the job in SI.
TEST_F(Units, PressureWordsUnderDesignCode3) {
    fresh(1);
    DesignCodeSpec() = 3.0f;
    MASTARR(comp::ShellSide, col::SidePressure) = 150.0f;  // 10.3421355 bar
    MASTARR(comp::TubeSide, col::SidePressure) = 300.0f;  // 20.684271
    MASTARR(comp::ShellSideTubesheetData, col::VacuumPressure) = 15.0f;   // 1.03421355
    MASTARR(comp::TubeSideTubesheetData, col::VacuumPressure) = 30.0f;   // 2.0684271
    B_UNITCV();
    EXPECT_FLOAT_EQ(RUNSET(run::ShellDesignPressure), 10.3421355f);
    EXPECT_FLOAT_EQ(RUNSET(run::TubeDesignPressure), 20.684271f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellVacuumPressure), 1.03421355f);
    EXPECT_FLOAT_EQ(RUNSET(run::ShellPressureOverTubeVacuum),
                    1.24105626f);  // 0.1 x (10.3421355 + 2.0684271)
    EXPECT_FLOAT_EQ(RUNSET(run::TubePressureOverShellVacuum),
                    2.17184846f);  // 0.1 x (20.684271 + 1.03421355)
}

}  // namespace
}  // namespace pyrle
