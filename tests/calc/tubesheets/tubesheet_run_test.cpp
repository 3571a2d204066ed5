// The tubesheet section end to end: the example jobs run through EN. E1's
// fixed-tubesheet code rule still gives thicknesses of 0, so the TEMA thickness
// the driver hands back is the selected one; E3 runs the TEMA rules. Values
// worked by hand from the jobs' items.
#include <gtest/gtest.h>

#include <cmath>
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
//   Code thickness 0: s = TEMA thickness T; TT = 0.1875 + 0.125 >= CT = 0.0625 +
//   0.125, so A_t = A_max = 0.1875 and the total is T + 0.3125 rounded up to
//   1/16 at both ends, above the joint minimum 3 x 0.25 + 2 x 0.125 = 1.0, so
//   nothing is frozen.
class TubesheetRunE1 : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "TSHEX1"); }
};

TEST_F(TubesheetRunE1, ThicknessesAllowancesAndKeys) {
    const auto total = [](float tema) { return std::ceil((tema + 0.3125f) * 16.0f - 1e-3f) / 16.0f; };
    ASSERT_GT(cell(15, 12), 1.0f - 0.3125f);
    const float front = total(cell(15, 12)), rear = total(cell(16, 12));
    EXPECT_FLOAT_EQ(cell(11, 4), front);
    EXPECT_FLOAT_EQ(cell(12, 4), rear);
    EXPECT_FLOAT_EQ(cell(11, 31), 0.0f);
    EXPECT_FLOAT_EQ(cell(12, 31), 0.0f);
    EXPECT_FLOAT_EQ(cell(11, 22), 0.1875f);  // A_t
    EXPECT_FLOAT_EQ(cell(11, 23), 0.125f);   // cs
    EXPECT_FLOAT_EQ(cell(129, 6), 0.125f);
    EXPECT_FLOAT_EQ(cell(130, 6), 0.0625f);
    EXPECT_FLOAT_EQ(cell(129, 7), 0.125f);
    EXPECT_FLOAT_EQ(cell(130, 7), 0.0625f);
    EXPECT_FLOAT_EQ(cell(11, 8), 0.1875f);
    EXPECT_FLOAT_EQ(cell(12, 8), 0.1875f);
    // No cladding: total and base are the thickness.
    EXPECT_FLOAT_EQ(cell(15, 25), front);
    EXPECT_FLOAT_EQ(cell(15, 26), front);
    EXPECT_FLOAT_EQ(cell(16, 26), rear);
    // Tubesheet type 1 takes the outside diameter of its body flange.
    EXPECT_GT(cell(17, 3), 0.0f);
    EXPECT_FLOAT_EQ(cell(11, 3), cell(17, 3));
    EXPECT_FLOAT_EQ(cell(12, 3), cell(18, 3));

    for (std::size_t p : {1, 2}) {
        EXPECT_DOUBLE_EQ(element("ArTubShActThk", p), p == 1 ? front : rear) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShTotalThk", p), p == 1 ? front : rear) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShSSCorrAll", p), 0.125) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShTSCorrAll", p), 0.0625) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShRecThk", p), 0.1875) << p;
    }
    EXPECT_NEAR(element("ArTubShDiam", 1), cell(17, 3), 1e-5);
    // Welded tube joints (item 1012 = 5).
    EXPECT_DOUBLE_EQ(scalar("TubeToTshJntType"), 5.0);
}

// E3: AES floating head, class R, ASME, tubesheets of SA-266 2 at both ends
// (front kind 0, rear S head kind 2), the same allowances and recesses as E1,
// rule 3, joint type 3. Neither side integral and no bolting option, so no
// bolting pressure and F = 1.0 for both kinds; both tubesheets take the unit's
// two gasket diameters, so they come out alike. By hand:
//   eta = 1 - 0.907 (0.75/1.0)^2 = 0.4898125
//   S at 400 F = 204.44 C: 138 - 2 x 4.444/50 = 137.8222 MPa = 19989.4 psi
//   G = 27.25 on both sides: gasket OD 27.75 and width 0.5, b0 = 0.25 not above
//   1/4, so G is the mean diameter 27.75 - 0.5; the tube side (300) governs:
//   T = 27.25/3 sqrt(300/(0.4898125 x 19989.4)) = 9.083333 x 0.1750434 = 1.589978
//   shear = 0.31 x 20.5/(1 - 0.75) x 300/19989.4 = 0.381502
//   minimum, class R, do 0.75: 0.5625, with 0.5625 + 0.1875 not below 0.75
//   total: 1.589978 + recess 0.1875 + shell side 0.125 = 1.902478 -> 1.9375
//   (1/16 steps), above the joint minimum 1.0; no code thickness (0).
class TubesheetRunE3 : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT", "TSHEX3"); }
};

TEST_F(TubesheetRunE3, ThicknessesAndKeys) {
    EXPECT_FLOAT_EQ(cell(31, 9), 27.25f);
    EXPECT_FLOAT_EQ(cell(35, 9), 27.25f);
    for (int c : {11, 12}) {
        EXPECT_NEAR(stored(c, 1, 76), 0.4898125, 1e-6) << c;
        EXPECT_NEAR(stored(c, 1, 60), 19989.4, 0.5) << c;
        EXPECT_NEAR(stored(c, 1, 61), 1.589978, 2e-5) << c;
        EXPECT_NEAR(stored(c, 1, 73), 1.589978, 2e-5) << c;
        EXPECT_NEAR(stored(c, 1, 74), 0.381502, 5e-6) << c;
        EXPECT_FLOAT_EQ(stored(c, 1, 97), 0.5625f) << c;
    }
    EXPECT_FLOAT_EQ(cell(11, 4), 1.9375f);
    EXPECT_FLOAT_EQ(cell(12, 4), 1.9375f);
    EXPECT_FLOAT_EQ(cell(129, 6), 0.125f);
    EXPECT_FLOAT_EQ(cell(130, 6), 0.0625f);
    EXPECT_FLOAT_EQ(cell(129, 7), 0.125f);
    EXPECT_FLOAT_EQ(cell(130, 7), 0.0625f);
    // Written by the TEMA rules and again by the exports: every value is eta.
    ASSERT_FALSE(results_["TEMALigEffEta"].empty());
    for (const std::string& v : results_["TEMALigEffEta"]) EXPECT_NEAR(std::stod(v), 0.4898125, 1e-6);
    for (std::size_t p : {1, 2}) {
        EXPECT_DOUBLE_EQ(element("ArTubShActThk", p), 1.9375) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShSSCorrAll", p), 0.125) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShTSCorrAll", p), 0.0625) << p;
        EXPECT_DOUBLE_EQ(element("ArTubShRecThk", p), 0.1875) << p;
    }
}

}  // namespace
}  // namespace pyrle
