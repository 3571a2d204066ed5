// E1 (BEM, fixed tubesheets, US units, ASME) run through EN with the code rule
// of both tubesheets: the stored records of components 15 and 16 and the keys
// of each design run, front then rear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "data/fixed_uhx_records.h"
#include "data/result_store_records.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class FixedCodeRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "FXCODE"); }
};

// Tubes 0.75 in on a 0.9375 in pitch: mu = (0.9375 - 0.75)/0.9375 = 0.2.
// Tubesheet design temperature 350 F (the larger of 350 and 250 F); Ta 70 F
// under US units; S of the tubesheet 138 MPa = 20015.1 psi at 350 F and at 70 F.
TEST_F(FixedCodeRun, StoredRecordsAndKeysOfBothTubesheets) {
    for (int c : {15, 16}) {
        ASSERT_GT(DSKIDX.first(c), 0) << c;
        EXPECT_EQ(DSKIDX.count(c), 5) << c;
        EXPECT_FLOAT_EQ(stored(c, 1, 64), 0.2f) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 39), 350.0f) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 69), 70.0f) << c;
        EXPECT_NEAR(stored(c, 4, 18), 20015.1, 0.1) << c;
        EXPECT_NEAR(stored(c, 4, 19), 20015.1, 0.1) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 23), 1.0f) << c;
        EXPECT_FLOAT_EQ(stored(c, 4, 42), 3.0f) << c;
    }
    // One set of keys per design run, front then rear; the plate TEMA sets is
    // checked by a design run of its own after the code's sizing.
    const test::Elements mu = results_["TubSh_xMu"], T = results_["TubSh_T"];
    ASSERT_GE(mu.size(), 2u);
    EXPECT_EQ(mu.size(), T.size());
    for (const std::string& v : mu) EXPECT_EQ(v, "0.200000");
    for (const std::string& v : T) EXPECT_EQ(v, "350.000000");
    // The driver never stops on the code rule.
    EXPECT_EQ(cell(46, 16), 0.0f);
}


// With the load case each design run sizes h from h0 = 0.5 in steps of 1/16
// (RUNSET word 1), so the code thickness lies on that grid, at or above the
// governing required thickness that reaches col::CodeRequiredThickness of the
// further tubesheet records and col::CodeDesignThickness of the tubesheet work
// rows; it stands beside the TEMA thickness in the tubesheet arrays.
TEST_F(FixedCodeRun, CodeThicknessBesideTheTemaThickness) {
    // Each design run writes its keys; the records hold the last run of each
    // tubesheet (after the code's sizing, the plate TEMA sets is checked).
    const test::Elements index = results_["CalcResIndex"];
    const test::Elements control = results_["TubSh_h_Control"];
    ASSERT_GE(index.size(), 2u);
    ASSERT_EQ(control.size(), index.size());
    EXPECT_EQ(results_["TubesLongStrMaxCalc"].size(), index.size());
    const auto written = [](const test::Elements& e, double v, double tolerance) {
        return std::any_of(e.begin(), e.end(), [&](const std::string& s) { return std::fabs(std::stod(s) - v) <= tolerance; });
    };
    double sized = 1e30;
    for (const std::string& s : control) sized = std::min(sized, std::stod(s));
    for (int p = 1; p <= 2; ++p) {
        EXPECT_TRUE(written(control, cell(12 + p, 30), 1e-5)) << p;
        EXPECT_FLOAT_EQ(cell(14 + p, 18), cell(12 + p, 30)) << p;
        EXPECT_FLOAT_EQ(cell(14 + p, 19), cell(12 + p, 30)) << p;
        EXPECT_TRUE(written(index, stored(14 + p, 2, 59), 0.0)) << p;
        const double code = element("ArTubShCodeThk", static_cast<std::size_t>(p));
        const double tema = element("ArTubShTEMAEffThk", static_cast<std::size_t>(p));
        EXPECT_GT(tema, 0.0) << p;
        const double steps = (code - 0.5) * 16.0;
        EXPECT_NEAR(steps, std::round(steps), 1e-4) << p;
        EXPECT_GE(code + 1e-6, sized) << p;
        EXPECT_GT(sized, 0.0) << p;
    }
}

// E4 (BEM, US units, operating conditions per case): the thermal cases 4 to
// 6 take the shell side from items 1928-1930 (150, 120, 135 psi) and the tube
// side from items 1938-1940 (none, 250, 300 psi), unscaled in US units. The
// effective pressures of the chart form worked by hand from the job's
// pressures are -1050.4, -619.7 and -1096.4 psi on the plate of the earlier
// design. The pages check the plate built, whose chart factor of the
// denominator moves all three alike: their ratios stand, -619.7 / -1050.4 =
// 0.58997 and -1096.4 / -1050.4 = 1.04379.
class FixedCodeOperatingCases : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E4.RVT", "FXOPER"); }
};

TEST_F(FixedCodeOperatingCases, E4TakesEachSideFromItsOwnItems) {
    struct Case {
        int c;
        float Ps, Pt, Pe;
    };
    const Case cases[] = {{4, 150.0f, 0.0f, -1050.4f}, {5, 120.0f, 250.0f, -619.7f}, {6, 135.0f, 300.0f, -1096.4f}};
    for (const Case& t : cases) {
        EXPECT_FLOAT_EQ(LODRES(1, 1, t.c), t.Ps) << t.c;
        EXPECT_FLOAT_EQ(LODRES(2, 1, t.c), t.Pt) << t.c;
        for (int k : {1, 2})
            EXPECT_NEAR(LODRES(12, k, t.c) / LODRES(12, k, 4), t.Pe / -1050.4f, 0.005f) << t.c << " " << k;
    }
}

}  // namespace
}  // namespace pyrle
