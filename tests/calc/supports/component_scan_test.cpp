// The component scan: sides of nozzles and bolt sets, the governing MAWPs and
// stress ratios per side, both bases of the test pressure, the job's own test
// pressures, the stored record 198 and the material copy.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/nozzle_load_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/scan_records.h"
#include "data/words.h"
#include "services/result_store.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class ComponentScan : public test::RecordsTest {
protected:
    // Component j exists with its six MAWP values.
    static void part(int j, float t1, float t2, float t3, float t4, float t5, float t6) {
        MASTARR(j, ZMAT) = 1.0f;
        const float v[6] = {t1, t2, t3, t4, t5, t6};
        for (int k = 1; k <= 6; ++k) MAWPTAB(j, k) = v[k - 1];
    }
    // Word w of the stored record 198.
    static float stored(int w) {
        std::int64_t status = 0;
        DSKIO(1, 0, 0, 198, status);
        EXPECT_EQ(status, 0);
        return COMPRSLT.A(w, 1);
    }

    // A U-tube unit: shell (ratio 1.25), front head cylinder (1.2), front cover
    // (1.0), nozzle 1 on the shell without a ratio, nozzle 10 on the front head
    // cylinder (ratio 2). Shell side 100, tube side 150 design pressure, each
    // side's MAWP at least that.
    static void uTubeUnit() {
        EXCHTP() = 2.0f;
        MASTARR(comp::ShellSide, col::SidePressure) = 100.0f;
        MASTARR(comp::TubeSide, col::SidePressure) = 150.0f;
        part(1, 300, 16000, 150, 70, 20000, 190);
        part(2, 400, 15000, 200, 70, 18000, 240);
        part(5, 410, 20000, 180, 70, 20000, 180);
        part(61, 0, 0, 100, 0, 0, 300);
        MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
        part(70, 420, 10000, 160, 70, 20000, 240);
        MASTARR(70, ZDIMF) = 2.0f;
    }
};

// Shell side: shell 150, 190 and nozzle 1 100, 300: design 100, ambient 190;
// ratio 20000/16000 = 1.25 (shell). Tube side: 200, 180, 160 and 240, 180, 240:
// design 160, ambient 180; ratios 1.2, 1.0, 2.0: cover 5 with 1.0, also the
// smallest of any side. Basis design pressure:
//   shell 1.25 x 1.25 x 100 = 156.25 against 1.43 x 100 = 143: 156.25;
//   tube 1.25 x 1 x 150 = 187.5 against 1.43 x 150 = 214.5: 214.5.
TEST_F(ComponentScan, GoverningValuesAndTestPressuresOfEachSide) {
    uTubeUnit();
    B_CMPSCN();
    const std::vector<std::pair<int, float>> words = {
        {1, 1.25f},   {2, 1.0f},     {3, 1.0f},     {4, 1},        {5, 5},        {6, 5},
        {7, 100},     {8, 160},      {9, 190},      {10, 180},     {11, 156.25f}, {12, 214.5f},
        {13, 16000},  {14, 20000},   {15, 20000},   {16, 20000},   {17, 20000},   {18, 20000},
        {19, 300},    {20, 410},     {21, 410},     {22, 70},      {23, 70},      {24, 70},
        {25, 1.25f},  {26, 156.25f}, {27, 143},     {28, 187.5f},  {29, 214.5f},
    };
    for (const auto& [w, value] : words) EXPECT_FLOAT_EQ(stored(w), value) << "word " << w;
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellSide, col::TestPressure), 156.25f);
    EXPECT_FLOAT_EQ(MASTARR(comp::TubeSide, col::TestPressure), 214.5f);
    // Nozzle 10 on the front head cylinder is tube side, nozzle 1 shell side;
    // a nozzle flange that does not exist keeps its default code.
    EXPECT_EQ(CMPSID(70), 2);
    EXPECT_EQ(CMPSID(61), 1);
    EXPECT_EQ(CMPSID(100), 2);  // flange part of nozzle 10
    EXPECT_EQ(CMPSID(81), 4);
    EXPECT_EQ(CMPSID(1), 1);
    EXPECT_EQ(CMPSID(5), 2);
    EXPECT_EQ(CMPSID(8), 0);
}

// Basis word 231 above 1: P1 = 190 and P2 = 180, the smallest ambient MAWPs:
// shell 1.25 x 1.25 x 190 = 296.875 (1.43 x 190 = 271.7); tube 1.25 x 180 =
// 225 against 1.43 x 180 = 257.4. Under ASME VIII-1 (design code 1) the test
// is UG-99(b)'s 1.3 x ratio x P alone: shell 1.3 x 1.25 x 190 = 308.75
// (basis 2), 1.3 x 1.25 x 100 = 162.5 (basis 1); tube 1.3 x 1 x 180 = 234
// and 1.3 x 1 x 150 = 195, below 1.43 P, which is not VIII-1's rule. The
// job's own pressures and test pressures of the Master Array take
// precedence; design code 3 leaves the Master Array.
TEST_F(ComponentScan, BasisOfTheTestPressureAndTheJobsOwnValues) {
    struct Case {
        float basis, item11, item12, masterShell, code;
        float word11, word12, shellCell, tubeCell;
    };
    const Case cases[] = {
        {2, 0, 0, 0, 1, 308.75f, 234, 308.75f, 234},
        {2, 0, 0, 0, 4, 296.875f, 257.4f, 296.875f, 257.4f},
        {1, 0, 0, 0, 1, 162.5f, 195, 162.5f, 195},
        {1, 0, 0, 0, 2, 156.25f, 214.5f, 156.25f, 214.5f},
        {0, 300, 0, 0, 1, 300, 195, 300, 195},
        {0, 0, 400, 250, 1, 162.5f, 400, 250, 400},
        {0, 0, 0, 0, 3, 156.25f, 214.5f, 0, 0},
    };
    for (const Case& c : cases) {
        fresh();
        uTubeUnit();
        RUNSET(run::HydroTestBasis) = c.basis;
        INPARR(in::ShellTestPressure) = c.item11;
        INPARR(in::TubeTestPressure) = c.item12;
        MASTARR(comp::ShellSide, col::TestPressure) = c.masterShell;
        CURCOD() = c.code;
        B_CMPSCN();
        EXPECT_FLOAT_EQ(stored(11), c.word11) << c.basis << " " << c.code;
        EXPECT_FLOAT_EQ(stored(12), c.word12) << c.basis << " " << c.code;
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellSide, col::TestPressure), c.shellCell) << c.basis << " " << c.code;
        EXPECT_FLOAT_EQ(MASTARR(comp::TubeSide, col::TestPressure), c.tubeCell) << c.basis << " " << c.code;
    }
    EXPECT_FLOAT_EQ(stored(26), 156.25f);
    EXPECT_FLOAT_EQ(stored(27), 143.0f);
}

// A side whose MAWP at design temperature falls short of its design pressure
// by more than 0.1 is tested on that MAWP, and says so (words 36 to 39: the
// design pressures, then the basis: 1 design pressure, 2 MAWP, 3 ambient
// MAWP). The U-tube unit under design code 4 (no UG-99(b) floor), design
// MAWPs shell 100 (nozzle 1), tube 160 (nozzle 10), ratios 1.25 and 1.0:
//   shell P 150 > 100 + 0.1: P = 100, test max(1.25 x 1.25 x 100 = 156.25,
//     1.43 x 100 = 143) = 156.25 (156.25 x 1.5 = 234.375 on the design P);
//   tube P 200 > 160.1: P = 160, max(1.25 x 160 = 200, 1.43 x 160 = 228.8);
//   P 100.1 and 160.1 are within 0.1 of the MAWPs: the design pressures stand,
//     1.5625 x 100.1 = 156.40625 and 1.43 x 160.1 = 228.943;
//   SI (MAWPs in N/mm2, pressures in bar, factor 10): shell P 1500 bar > 10 x
//     100: P = 1000, 1562.5; tube 1500 bar within 1600: 1.43 x 1500 = 2145;
//   ambient basis (word 231 = 2): 190 and 180 whatever the design pressures:
//     1.5625 x 190 = 296.875, 1.43 x 180 = 257.4; in SI the MAWPs are N/mm2
//     and P is in bar: 1900 and 1800 bar, 1.5625 x 1900 = 2968.75, 1.43 x 1800
//     = 2574; metric (kg/mm2 against kg/cm2, factor 100): 19000 and 18000,
//     29687.5 and 25740.
TEST_F(ComponentScan, TestRestsOnTheMawpOfASideBelowItsDesignPressure) {
    struct Case {
        float units, basis, ps, pt;
        float p1, p2, basis1, basis2, test1, test2;
    } const cases[] = {
        {1, 0, 150, 200, 100, 160, 2, 2, 156.25f, 228.8f},
        {1, 0, 100.1f, 160.1f, 100.1f, 160.1f, 1, 1, 156.40625f, 228.943f},
        {2, 0, 1500, 1500, 1000, 1500, 2, 1, 1562.5f, 2145},
        {1, 2, 150, 200, 190, 180, 3, 3, 296.875f, 257.4f},
        {2, 2, 1500, 2000, 1900, 1800, 3, 3, 2968.75f, 2574},
        {3, 2, 15000, 20000, 19000, 18000, 3, 3, 29687.5f, 25740},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "units " << c.units << " basis " << c.basis << " P " << c.ps);
        fresh();
        uTubeUnit();
        UNITSY() = c.units;
        CURCOD() = 4.0f;
        RUNSET(run::HydroTestBasis) = c.basis;
        MASTARR(comp::ShellSide, col::SidePressure) = c.ps;
        MASTARR(comp::TubeSide, col::SidePressure) = c.pt;
        B_CMPSCN();
        EXPECT_FLOAT_EQ(stored(34), c.p1);
        EXPECT_FLOAT_EQ(stored(35), c.p2);
        EXPECT_FLOAT_EQ(stored(36), c.ps);
        EXPECT_FLOAT_EQ(stored(37), c.pt);
        EXPECT_FLOAT_EQ(stored(38), c.basis1);
        EXPECT_FLOAT_EQ(stored(39), c.basis2);
        EXPECT_NEAR(stored(11), c.test1, 1e-3f * c.test1);
        EXPECT_NEAR(stored(12), c.test2, 1e-3f * c.test2);
        EXPECT_NEAR(MASTARR(comp::ShellSide, col::TestPressure), c.test1, 1e-3f * c.test1);
    }
}

// Bolting does not set the stress ratio: the nozzle-flange bolting 131
// (ratio 20000 / 19000 = 1.0526) and the bolt set 103 (1.01) are passed over,
// so the shell side keeps the shell's 1.25 and the tube side the front head
// cylinder's 1.2 (nozzle 10's 2 and the cover's 1.0 left out here). Each
// side says its rule: design code 1, shell 1.3 x 1.25 x 100 = 162.5 against
// 1.25 x 1.25 x 100 = 156.25 and 143 (UG-99(b), 3); tube 1.3 x 1.2 x 150 =
// 234 against 1.25 x 1.2 x 150 = 225 and 214.5 (3). Under code 4 the shell
// tests by the ratio rule (1) at 156.25, the tube side by it too at 225; a
// given shell test pressure is the job's (4).
TEST_F(ComponentScan, BoltingLeftOutOfTheRatioAndTheRuleOfEachSide) {
    struct Case {
        float code, item11;
        float word11, word12, rule1, rule2, floor1, floor2;
    };
    const Case cases[] = {
        {1, 0, 162.5f, 234, 3, 3, 162.5f, 234},
        {4, 0, 156.25f, 225, 1, 1, 0, 0},
        {1, 500, 500, 234, 4, 3, 162.5f, 234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " item 11 " << c.item11);
        fresh();
        EXCHTP() = 2.0f;
        MASTARR(comp::ShellSide, col::SidePressure) = 100.0f;
        MASTARR(comp::TubeSide, col::SidePressure) = 150.0f;
        part(1, 300, 16000, 150, 70, 20000, 190);
        part(2, 400, 15000, 200, 70, 18000, 240);
        part(61, 300, 0, 100, 70, 0, 300);
        MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
        part(131, 300, 19000, 0, 70, 20000, 0);
        part(103, 400, 20000, 0, 70, 20200, 0);
        CURCOD() = c.code;
        INPARR(in::ShellTestPressure) = c.item11;
        B_CMPSCN();
        EXPECT_FLOAT_EQ(stored(1), 1.25f);
        EXPECT_FLOAT_EQ(stored(2), 1.2f);
        EXPECT_FLOAT_EQ(stored(4), 1.0f);
        EXPECT_FLOAT_EQ(stored(5), 2.0f);
        EXPECT_FLOAT_EQ(stored(6), 2.0f);  // any side: 1.2 of component 2
        EXPECT_FLOAT_EQ(stored(11), c.word11);
        EXPECT_FLOAT_EQ(stored(12), c.word12);
        EXPECT_FLOAT_EQ(stored(30), c.floor1);
        EXPECT_FLOAT_EQ(stored(31), c.floor2);
        EXPECT_FLOAT_EQ(stored(32), c.rule1);
        EXPECT_FLOAT_EQ(stored(33), c.rule2);
        EXPECT_FLOAT_EQ(stored(34), 100.0f);
        EXPECT_FLOAT_EQ(stored(35), 150.0f);
    }
}

// The rule of the job's code, on the U-tube unit (ratios 1.25 shell, 1.0 tube;
// P 100 and 150): ASME VIII-1 tests by UG-99(b) alone, with the factor of the
// edition: 1.3 since the 1999 addenda (and without an edition year), 1.5
// before: shell 1.5 x 1.25 x 100 = 187.5, tube 1.5 x 1 x 150 = 225. Division
// 2 (item 1109 = 2) under the same design code keeps the larger of 1.25 x
// ratio x P and 1.43 P: shell 156.25 (rule 1), tube 214.5 (rule 2), and forms
// no UG-99(b) value (words 30, 31 and 40 are 0).
TEST_F(ComponentScan, TheTestRuleOfTheJobsCodeAndEdition) {
    struct Case {
        float division, year;
        float factor, test1, test2, rule1, rule2;
    } const cases[] = {
        {1, 2019, 1.3f, 162.5f, 195, 3, 3},
        {1, 0, 1.3f, 162.5f, 195, 3, 3},
        {1, 1999, 1.3f, 162.5f, 195, 3, 3},
        {1, 1998, 1.5f, 187.5f, 225, 3, 3},
        {2, 2019, 0, 156.25f, 214.5f, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "division " << c.division << " edition " << c.year);
        fresh();
        uTubeUnit();
        CURCOD() = 1.0f;
        INPARR(in::DivisionFlag) = c.division;
        cells::CodeYear() = c.year;
        B_CMPSCN();
        EXPECT_FLOAT_EQ(stored(40), c.factor);
        EXPECT_FLOAT_EQ(stored(11), c.test1);
        EXPECT_FLOAT_EQ(stored(12), c.test2);
        EXPECT_FLOAT_EQ(stored(32), c.rule1);
        EXPECT_FLOAT_EQ(stored(33), c.rule2);
        EXPECT_FLOAT_EQ(stored(30), c.factor * 1.25f * 100.0f);
        EXPECT_FLOAT_EQ(stored(31), c.factor * 150.0f);
        // Division 2's and EN's values stay in the record whatever the code.
        EXPECT_FLOAT_EQ(stored(26), 156.25f);
        EXPECT_FLOAT_EQ(stored(29), 214.5f);
    }
}

// Only the shell has stresses: the tube side has no governing component. It
// tests at 1.43 x 150 = 214.5 (ratio 1, not 99999), and what an earlier
// calculation left in the result buffer does not stand for its governing
// component, stresses or temperatures. Without any MAWP on a side, basis 2
// falls back to that side's design pressure.
TEST_F(ComponentScan, ASideWithoutGoverningComponentTakesRatioOne) {
    EXCHTP() = 2.0f;
    MASTARR(comp::ShellSide, col::SidePressure) = 100.0f;
    MASTARR(comp::TubeSide, col::SidePressure) = 150.0f;
    part(1, 300, 16000, 150, 70, 20000, 190);
    for (int w = 1; w <= 100; ++w) COMPRSLT.B(w, 1) = 77.0f;
    RUNSET(run::HydroTestBasis) = 2.0f;
    B_CMPSCN();
    EXPECT_FLOAT_EQ(stored(2), 1.0f);
    for (int w : {5, 15, 16, 20, 23}) EXPECT_EQ(stored(w), 0.0f) << "word " << w;
    EXPECT_FLOAT_EQ(stored(8), 999999.0f);
    EXPECT_FLOAT_EQ(stored(10), 999999.0f);
    EXPECT_FLOAT_EQ(stored(12), 214.5f);
    // 1.25 x 1.25 x 190 = 296.875 on the shell side.
    EXPECT_FLOAT_EQ(stored(11), 296.875f);
    EXPECT_EQ(stored(30), 0.0f);
}

// Floating head (type 3): 122 and 123 count on the shell side with their
// table codes left 0; bolt set 101 counts on the tube side with flange 17
// present (code 1 in the table), 102 without flange 18 on no side, 103 on the
// tube side (code 2). Shell side design 50 (123), tube side 60 (101).
// Without tubesheets (type 5) every tube-side part is shell side and both
// sides take the smaller values.
TEST_F(ComponentScan, BoltSetsFloatingHeadsAndUnitsWithoutTubesheets) {
    EXCHTP() = 3.0f;
    part(1, 0, 0, 300, 0, 0, 400);
    part(122, 0, 0, 0, 0, 0, 0);
    MAWPTAB(123, 3) = 50.0f;
    MAWPTAB(123, 6) = 55.0f;
    MASTARR(comp::FirstBodyFlange, ZMAT) = 1.0f;
    part(101, 0, 0, 60, 0, 0, 65);
    part(102, 0, 0, 10, 0, 0, 10);
    part(103, 0, 0, 70, 0, 0, 75);
    part(2, 0, 0, 90, 0, 0, 95);
    B_CMPSCN();
    EXPECT_FLOAT_EQ(stored(7), 50.0f);
    EXPECT_FLOAT_EQ(stored(9), 55.0f);
    EXPECT_FLOAT_EQ(stored(8), 60.0f);
    EXPECT_FLOAT_EQ(stored(10), 65.0f);
    EXPECT_EQ(CMPSID(101), 1);
    EXPECT_EQ(CMPSID(102), 1);
    EXPECT_EQ(CMPSID(103), 2);
    EXPECT_EQ(CMPSID(122), 0);
    EXPECT_EQ(CMPSID(123), 0);
    EXPECT_EQ(CMPSID(17), 2);

    EXCHTP() = 5.0f;
    B_CMPSCN();
    EXPECT_EQ(CMPSID(2), 1);
    EXPECT_EQ(CMPSID(103), 1);
    EXPECT_EQ(CMPSID(17), 1);
    // 123 now counts nowhere: shell side 300, 60, 10 (102 without flange 18
    // is counted on no side, so 10 is not among them) ... both sides 60.
    EXPECT_FLOAT_EQ(stored(7), 60.0f);
    EXPECT_FLOAT_EQ(stored(8), 60.0f);
    EXPECT_FLOAT_EQ(stored(9), 65.0f);
    EXPECT_FLOAT_EQ(stored(10), 65.0f);
}

// A kettle's reducer and shell and the expansion joint count on the shell side.
TEST_F(ComponentScan, KettleAndExpansionJointAreShellSide) {
    EXCHTP() = 4.0f;
    part(126, 0, 0, 80, 0, 0, 85);
    part(127, 0, 0, 90, 0, 0, 95);
    part(117, 0, 0, 70, 0, 0, 75);
    B_CMPSCN();
    EXPECT_FLOAT_EQ(stored(7), 70.0f);
    EXPECT_FLOAT_EQ(stored(9), 75.0f);
    EXPECT_FLOAT_EQ(stored(8), 999999.0f);
    for (int c : {117, 126, 127}) EXPECT_EQ(CMPSID(c), 1) << c;
}

// A fixed unit under a national code (E1 under CODAP): the tubesheet rows the
// TEMA rules rate print their design-temperature S, 22026 psi, in both
// columns, while the plate's material is SA-516 70 at 25333 psi cold. The
// test's ratio is the material's, 25333 / 22026 = 1.15014, not 1:
//   shell side: nozzle 1 (22974 / 20000 = 1.1487) stays the lowest, test
//     max(1.25 x 1.1487 x 150.68 = 216.358, 1.43 x 150.68 = 215.472);
//   tube side: the tubesheet's 1.15014 below the front head's 1.2, test
//     max(1.25 x 1.15014 x 300.86 = 432.539, 1.43 x 300.86 = 430.230),
//     its stresses the material's 22026 and 25333.
TEST_F(ComponentScan, StressRatioOfARowPrintingItsRatingsAllowableIsTheMaterials) {
    EXCHTP() = 1.0f;
    CURCOD() = 2.0f;
    MASTARR(comp::ShellSide, col::SidePressure) = 150.68f;
    MASTARR(comp::TubeSide, col::SidePressure) = 300.86f;
    part(1, 350, 20000, 200, 68, 24000, 240);
    part(61, 350, 20000, 210, 68, 22974, 250);
    MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
    part(2, 250, 20000, 320, 68, 24000, 350);
    // Row 124 (the plate's tube side) is run-wide: it has no material cell.
    part(11, 350, 22026, 180, 68, 22026, 190);
    const float tubeSide[6] = {350, 22026, 310, 68, 22026, 330};
    for (int k = 1; k <= 6; ++k) MAWPTAB(124, k) = tubeSide[k - 1];
    for (int row : {11, 124}) {
        MAWPMATERIAL(row, 1) = 22026.0f;
        MAWPMATERIAL(row, 2) = 25333.0f;
    }
    B_CMPSCN();
    EXPECT_FLOAT_EQ(stored(4), 61.0f);
    EXPECT_NEAR(stored(1), 1.1487f, 1e-5f);
    EXPECT_NEAR(stored(11), 216.358f, 0.005f);
    EXPECT_FLOAT_EQ(stored(5), 124.0f);
    EXPECT_NEAR(stored(2), 1.15014f, 1e-5f);
    EXPECT_FLOAT_EQ(stored(15), 22026.0f);
    EXPECT_FLOAT_EQ(stored(16), 25333.0f);
    EXPECT_NEAR(stored(12), 432.539f, 0.005f);
    EXPECT_EQ(stored(33), 1.0f);  // by the ratio rule, not 1.43 P
}

// A side whose governing part rates 0 (a fixed plate whose joint has no
// spring rate: MAWPZERO, "0 FAIL" on the MAWP table) is not rated: its MAWP is
// 0, not the next part's, its basis 4, and no test pressure is formed on it
// (P, every rule's value and the test 0, rule 0) unless the job gives one.
// The tube side (tubesheet 124 rated 354.09 / 400, front head 320 / 350)
// keeps its own: P 300.86 within 320, 1.43 x 300.86 = 430.23 (ratios 1); on
// the ambient basis P 350, 1.43 x 350 = 500.5.
TEST_F(ComponentScan, ASideRatedZeroHasNoTestPressure) {
    struct Case {
        const char* what;
        float basis, zeroDesign, zeroAmbient, given;
        float mawp, test, rule, tubeBasis, tubeTest;
    } const cases[] = {
        {"design basis", 0, 1, 1, 0, 0, 0, 0, 1, 430.2298f},
        {"ambient basis", 2, 1, 1, 0, 0, 0, 0, 3, 500.5f},
        {"test pressure given", 0, 1, 1, 250, 0, 250, 4, 1, 430.2298f},
        // Rated 0 cold only, tested on the design basis: the design MAWP
        // 204.35 stands, 1.43 x 150.68 = 215.47.
        {"zero cold only", 0, 0, 1, 0, 204.35f, 215.4724f, 2, 1, 430.2298f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        EXCHTP() = 1.0f;
        CURCOD() = 2.0f;
        RUNSET(run::HydroTestBasis) = c.basis;
        INPARR(in::ShellTestPressure) = c.given;
        MASTARR(comp::ShellSide, col::SidePressure) = 150.68f;
        MASTARR(comp::TubeSide, col::SidePressure) = 300.86f;
        part(1, 350, 20000, 204.35f, 68, 20000, 260);
        part(2, 250, 20000, 320, 68, 20000, 350);
        part(11, 350, 22026, c.zeroDesign > 0 ? 0.0f : 210.0f, 68, 22026, c.zeroAmbient > 0 ? 0.0f : 230.0f);
        MAWPZERO(11, 1) = c.zeroDesign;
        MAWPZERO(11, 2) = c.zeroAmbient;
        const float tubeSide[6] = {350, 22026, 354.09f, 68, 22026, 400};
        for (int k = 1; k <= 6; ++k) MAWPTAB(124, k) = tubeSide[k - 1];
        B_CMPSCN();
        EXPECT_FLOAT_EQ(stored(7), c.mawp);
        EXPECT_FLOAT_EQ(stored(38), c.mawp > 0 ? 1.0f : 4.0f);
        EXPECT_FLOAT_EQ(stored(34), c.mawp > 0 ? 150.68f : 0.0f);
        EXPECT_NEAR(stored(11), c.test, 1e-3f);
        EXPECT_FLOAT_EQ(stored(32), c.rule);
        EXPECT_NEAR(MASTARR(comp::ShellSide, col::TestPressure), c.test, 1e-3f);
        EXPECT_FLOAT_EQ(stored(8), 320.0f);
        EXPECT_FLOAT_EQ(stored(39), c.tubeBasis);
        EXPECT_NEAR(stored(12), c.tubeTest, 1e-3f);
    }
}

// The material copy: a different replacement gives note 643 with the old and
// new numbers; the same number, no replacement or no component gives none.
TEST_F(ComponentScan, MaterialCopyNotesEachReplacement) {
    MASTARR(comp::ShellCylinder, ZMAT) = 1103.0f;
    MATREPL(1) = 1109.0f;
    MASTARR(comp::FrontHeadCylinder, ZMAT) = 1124.0f;
    MATREPL(2) = 1124.0f;
    MASTARR(comp::RearHeadCylinder, ZMAT) = 1124.0f;
    MATREPL(4) = 1109.0f;
    B_CMPCPY();
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{643, "Note", 1, 1103.0f, 1109.0f}}));
    EXPECT_EQ(MASTARR(comp::ShellCylinder, ZMAT), 1109.0f);
    EXPECT_EQ(MASTARR(comp::FrontHeadCylinder, ZMAT), 1124.0f);
    EXPECT_EQ(MASTARR(comp::RearHeadCylinder, ZMAT), 1124.0f);
    EXPECT_EQ(MASTARR(comp::ShellCoverCylinder, ZMAT), 0.0f);
}

}  // namespace
}  // namespace pyrle
