// The tubesheet section end to end: the example jobs run through EN with the
// tubesheet drivers still handing back thicknesses of 0, so what the section
// itself decides stands out. Values worked by hand from the jobs' items.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

// E1: fixed BEM, US units, ASME, tubesheets of SA-516 70 (a default allowance of
// 1/16 in exists, so the unit's 0.125 shell side and 0.0625 tube side stand),
// recess 3/16 in at both ends (items 1037, 1087), two passes, rule 3 (item
// 1023), joint type 3.
//   TEMA and code thicknesses 0: s = 0; TT = 0.1875 + 0.125 >= CT = 0.0625 + 0.125,
//   so A_t = A_max = 0.1875 and the total is 0.3125 at both ends.
//   Joint type 3: 3 x 0.25 + 2 x 0.125 = 1.0 governs both, frozen.
class TubesheetRunE1 : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "TSHEX1"); }
};

TEST_F(TubesheetRunE1, ThicknessesAllowancesAndKeys) {
    EXPECT_FLOAT_EQ(cell(11, 4), 1.0f);
    EXPECT_FLOAT_EQ(cell(12, 4), 1.0f);
    EXPECT_FLOAT_EQ(cell(11, 31), 1.0f);
    EXPECT_FLOAT_EQ(cell(12, 31), 1.0f);
    EXPECT_FLOAT_EQ(cell(11, 22), 0.1875f);  // A_t
    EXPECT_FLOAT_EQ(cell(11, 23), 0.125f);   // cs
    EXPECT_FLOAT_EQ(cell(129, 6), 0.125f);
    EXPECT_FLOAT_EQ(cell(130, 6), 0.0625f);
    EXPECT_FLOAT_EQ(cell(129, 7), 0.125f);
    EXPECT_FLOAT_EQ(cell(130, 7), 0.0625f);
    EXPECT_FLOAT_EQ(cell(11, 8), 0.1875f);
    EXPECT_FLOAT_EQ(cell(12, 8), 0.1875f);
    // No cladding: total and base are the thickness.
    EXPECT_FLOAT_EQ(cell(15, 25), 1.0f);
    EXPECT_FLOAT_EQ(cell(15, 26), 1.0f);
    EXPECT_FLOAT_EQ(cell(16, 26), 1.0f);
    // Tubesheet type 1 takes the outside diameter of its body flange.
    EXPECT_GT(cell(17, 3), 0.0f);
    EXPECT_FLOAT_EQ(cell(11, 3), cell(17, 3));
    EXPECT_FLOAT_EQ(cell(12, 3), cell(18, 3));

    for (std::size_t p : {1, 2}) {
        EXPECT_DOUBLE_EQ(element("ArTubShActThk", p), 1.0) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShTotalThk", p), 1.0) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShSSCorrAll", p), 0.125) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShTSCorrAll", p), 0.0625) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShRecThk", p), 0.1875) << p;
    }
    EXPECT_NEAR(element("ArTubShDiam", 1), cell(17, 3), 1e-5);
    EXPECT_DOUBLE_EQ(scalar("TubeToTshJntType"), 3.0);
}

// E3: AES floating head, tubesheets of SA-266 2, the same allowances and
// recesses, rule 3, joint type 3: both tubesheets end at the joint minimum 1.0.
class TubesheetRunE3 : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT", "TSHEX3"); }
};

TEST_F(TubesheetRunE3, ThicknessesAndKeys) {
    EXPECT_FLOAT_EQ(cell(11, 4), 1.0f);
    EXPECT_FLOAT_EQ(cell(12, 4), 1.0f);
    EXPECT_FLOAT_EQ(cell(129, 6), 0.125f);
    EXPECT_FLOAT_EQ(cell(130, 6), 0.0625f);
    EXPECT_FLOAT_EQ(cell(129, 7), 0.125f);
    EXPECT_FLOAT_EQ(cell(130, 7), 0.0625f);
    for (std::size_t p : {1, 2}) {
        EXPECT_DOUBLE_EQ(element("ArTubShActThk", p), 1.0) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShSSCorrAll", p), 0.125) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShTSCorrAll", p), 0.0625) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShRecThk", p), 0.1875) << p;
    }
}

}  // namespace
}  // namespace pyrle
