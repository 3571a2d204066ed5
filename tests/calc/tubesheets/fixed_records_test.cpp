// The groups of result words the fixed-tubesheet calculation writes outside
// its passes: where each value lands.
#include "calc/tubesheets/fixed_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/fixed_tubesheet_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "services/result_store.h"
#include "support/posted_messages.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

class FixedRecordsTest : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        PATHCM.tempDir.set(dir_.str());  // the result store's scratch file goes in the test's folder
    }
    std::string results() { return test::takeResults(dir_.path() / "posted.txt"); }
};

TEST_F(FixedRecordsTest, CodeSeriesFlag) {
    struct Case {
        float code;
        float material;
        float flag;
    } const cases[] = {
        {3.0f, 3000.0f, 1.0f}, {3.0f, 3999.0f, 1.0f}, {3.0f, 13500.0f, 1.0f}, {3.0f, 4000.0f, 0.0f},
        {3.0f, 2999.0f, 0.0f}, {3.0f, 14000.0f, 0.0f}, {1.0f, 3500.0f, 0.0f},
    };
    for (const Case& c : cases) {
        CURCOD() = c.code;
        RUNSET(run::CodeSeriesFlag) = 7.0f;
        fixedCodeSeriesFlag(c.material);
        EXPECT_EQ(RUNSET(run::CodeSeriesFlag), c.flag) << c.code << " " << c.material;
    }
}

TEST_F(FixedRecordsTest, DesignWordsAndWriteBacks) {
    fixedDesignWords(300.0f, 200.0f, 150.0f, 100.0f);
    EXPECT_EQ(TSHRES(177), 300.0f);
    EXPECT_EQ(TSHRES(178), 200.0f);
    EXPECT_EQ(TSHRES(179), 150.0f);
    EXPECT_EQ(TSHRES(180), 100.0f);
    EXPECT_EQ(COMPRSLT.B(7, 5), 100.0f) << "shell-side design pressure";
    EXPECT_EQ(COMPRSLT.B(8, 5), 200.0f);
    EXPECT_EQ(COMPRSLT.B(9, 5), 150.0f) << "tube-side design pressure";
    EXPECT_EQ(COMPRSLT.B(10, 5), 300.0f);

    CMPCND(45) = 1.0f;
    fixedClearMode(2.0f);
    EXPECT_EQ(CMPCND(45), 1.0f) << "the variant keeps mode 1";
    fixedClearMode(1.0f);
    EXPECT_EQ(CMPCND(45), 0.0f);

    CMPCND(41) = 5.0e5f;
    fixedSpringRateDefault();
    EXPECT_EQ(CMPCND(42), 5.0e5f);
    CMPCND(42) = 4.0e5f;
    fixedSpringRateDefault();
    EXPECT_EQ(CMPCND(42), 4.0e5f) << "a given corroded rate stays";

    fixedMeanTemperatures(250.0f, 350.0f, 300.0f);
    EXPECT_EQ(CMPCND(15), 250.0f);
    EXPECT_EQ(CMPCND(16), 350.0f);
    EXPECT_EQ(CMPCND(19), 300.0f);
    EXPECT_EQ(TSASRES.fixedTubeMeanTemperature, 350.0f);

    fixedEndFixity(0.8f);
    EXPECT_EQ(CMPCND(121), 0.8f);
    EXPECT_EQ(TSASRES.fixedEndFixity(1), 0.8f);
    EXPECT_EQ(TSASRES.fixedEndFixity(2), 0.8f);

    fixedShellCompressiveAllowables(9000.0f, 8000.0f);
    EXPECT_EQ(COMPRSLT.B(95, 4), 9000.0f);
    EXPECT_EQ(COMPRSLT.B(6, 5), 8000.0f);
    EXPECT_EQ(cells::ShellCompressiveAllowable(), 9000.0f);
    EXPECT_EQ(cells::ShellCompressiveAllowableCorroded(), 8000.0f);

    Array1<float, 10> factors{};
    for (int row = 1; row <= 10; ++row) factors(row) = 1.5f * row;
    fixedJointFactors(factors);
    EXPECT_EQ(COMPRSLT.B(98, 5), 1.5f);
    EXPECT_EQ(COMPRSLT.B(100, 5), 4.5f);
    EXPECT_EQ(COMPRSLT.B(23, 4), 10.5f) << "row 7";
    EXPECT_EQ(COMPRSLT.B(26, 4), 15.0f) << "row 10";
    EXPECT_EQ(COMPRSLT.B(27, 4), 0.0f);

    fixedBellowsDiameters(30.0f, 30.25f);
    EXPECT_EQ(FXTSCM(33), 30.0f);
    EXPECT_EQ(FXTSCM(34), 30.25f);
    fixedJointOutsideDiameter(34.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, col::LargestJointDiameter), 34.0f);
}

// The two-end calculation keeps an end's cells in row 10 + end with the
// largest G in column 27; the single-side variant's shell-side call uses row
// 12 + end and puts the largest G in column 12.
TEST_F(FixedRecordsTest, StoredEndAndItsMasterCells) {
    ResetResultStore();
    COMPRSLT.B(29, 5) = 0.6f;   // required extension thickness
    COMPRSLT.B(43, 5) = 0.75f;  // TEMA minimum
    COMPRSLT.B(55, 4) = 20.0f;
    COMPRSLT.B(56, 4) = 20.5f;
    COMPRSLT.B(57, 4) = 20.0f;
    COMPRSLT.B(58, 4) = 20.25f;
    COMPRSLT.B(30, 5) = 1.125f;
    fixedStoreEnd(2, 12, 18000.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::ExtensionThickness), 0.6f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::TemaMinimumThickness), 0.75f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::TemaAllowable), 18000.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::TemaPressureDiameter), 20.5f);

    fixedStoreEnd(1, 13, 17000.0f, {12, true});
    EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, col::ExtensionThickness), 0.6f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, col::TemaAllowable), 17000.0f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, col::TemaLargestPressureDiameter), 20.5f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, 27), 0.0f);

    COMPRSLT.B = {};
    std::int64_t status = -1;
    DSKIO(1, 1, 5, 12, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(30, 5), 1.125f);
    EXPECT_EQ(COMPRSLT.A(56, 4), 20.5f);
}

TEST_F(FixedRecordsTest, SingleSidePlates) {
    INPARR(in::ShellSidePlateTemperature) = 420.0f;
    INPARR(in::TubeSidePlateTemperature) = 380.0f;
    MASTARR(comp::FrontTubesheetRecord, col::TemaAllowable) = 17000.0f;
    MASTARR(comp::RearTubesheetRecord, col::TemaAllowable) = 16000.0f;
    MASTARR(comp::FrontTubesheet, col::TemaAllowable) = 15000.0f;
    MASTARR(comp::RearTubesheet, col::TemaAllowable) = 19000.0f;
    fixedSingleSidePlates();
    EXPECT_EQ(TSASRES.temaPlates(1), 420.0f);
    EXPECT_EQ(TSASRES.temaPlates(2), 380.0f);
    EXPECT_EQ(TSASRES.temaPlates(3), 16000.0f);
    EXPECT_EQ(TSASRES.temaPlates(4), 15000.0f);
}

// The most compressive tube stress of the four passes and the largest of
// their tube compressive allowables; nothing is written for 0.
TEST_F(FixedRecordsTest, ResultKeys) {
    const float stresses[4] = {-1200.0f, -3400.5f, 150.0f, -2000.0f};
    const float allowables[4] = {9000.0f, 8500.0f, 9600.0f, 7000.0f};
    for (int p = 1; p <= 4; ++p) {
        COMPRSLT.B(6 + p, 3) = stresses[p - 1];
        TSASRES.fixedTubeCompressiveAllowable(p, 2) = allowables[p - 1];
    }
    fixedResultKeys();
    const test::Records written(results());
    EXPECT_EQ(written["TEMACalcTubeStress"], test::Elements{"-3400.500000"});
    EXPECT_EQ(written["TEMAMaxCalcTubeStress"], test::Elements{"9600.000000"});

    COMPRSLT.B = {};
    TSASRES.fixedTubeCompressiveAllowable = {};
    fixedResultKeys();
    const test::Records none(results());
    EXPECT_FALSE(none.has("TEMACalcTubeStress"));
    EXPECT_FALSE(none.has("TEMAMaxCalcTubeStress"));
}

}  // namespace
}  // namespace pyrle
