// The fixed-tubesheet driver end to end: E1 (BEM, US units, ASME, rule 3)
// run through EN, with the MAWP trace its second heading line turns on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "data/master.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class FixedDriverRun : public test::JobRunTest {};

// Each entry is the tubesheet design pressure with its static head, in both
// states, at the tubesheet design temperature (the larger of 350 and 250 F)
// and at 70 F. The heads of a liquid 24 in high (the shell OD):
//   shell side 150 + (48 + 50)/2 / 1728 x 24 = 150 + 0.6806 = 150.68 (11, 12)
//   tube side 300 + (62.25 + 61.75)/2 / 1728 x 24 = 300 + 0.8611 = 300.86 (124, 125)
// Rule 3 takes the larger of the TEMA thickness and the code thickness; the
// code rule's pressure mode rates the plate it checks (below).
// The stresses are the tubesheet allowables the code rule's pressure mode
// leaves in record 4 words 18 and 19: 138 MPa = 20015 psi at 350 F and at 70 F.
TEST_F(FixedDriverRun, E1PressureEntries) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "FXDRE1");
    EXPECT_FLOAT_EQ(cell(129, 1), 350.0f);
    struct Row {
        int component;
        double pressure;
    };
    EXPECT_FLOAT_EQ(cell(15, 19), cell(15, 18));
    EXPECT_FLOAT_EQ(cell(13, 30), cell(15, 18));
    EXPECT_EQ(cell(46, 16), 0.0f);
    // Each side is rated where the printed checks reach their limits: the
    // bending of the front plate's case 3 in configuration b (sigma -29747 of
    // 1.5f = 1.5 x 20015.1 = 30022.65 on the page) governs both, 150.68 and
    // 300.86 x 30022.65/29747 = 152.08 and 303.65. The new and cold entry
    // checks the plate whole with the shell and channel uncorroded at 70 F.
    const double margin = 30022.65 / 29747.0;
    for (const Row& r : {Row{11, 150.68}, Row{12, 150.68}, Row{124, 300.86}, Row{125, 300.86}}) {
        const std::vector<double> row = lastMawpLine(r.component);
        ASSERT_EQ(row.size(), 6u) << r.component;
        EXPECT_DOUBLE_EQ(row[0], 350.0) << r.component;
        EXPECT_NEAR(row[1], 20015.1, 0.1) << r.component;
        EXPECT_NEAR(row[2], r.pressure * margin, 0.005 * r.pressure * margin) << r.component;
        EXPECT_DOUBLE_EQ(row[3], 70.0) << r.component;
        EXPECT_NEAR(row[4], 20015.1, 0.1) << r.component;
        EXPECT_GT(row[5], 0.0) << r.component;
    }

    // The TEMA rules' thicknesses as the rear's stored record (the last one
    // stored) holds them reach rows 15 and 16; the tube-stress key is the
    // most compressive of the four passes' stresses of record 3.
    const float front = stored(12, 5, 33), rear = stored(12, 5, 34);
    EXPECT_GT(front, 0.0f);
    EXPECT_GT(rear, 0.0f);
    EXPECT_FLOAT_EQ(stored(11, 5, 33), front);
    EXPECT_FLOAT_EQ(cell(15, 12), front);
    EXPECT_FLOAT_EQ(cell(16, 12), rear);
    EXPECT_FLOAT_EQ(cell(15, 24), front);
    EXPECT_FLOAT_EQ(cell(16, 24), rear);
    float least = stored(12, 3, 7);
    for (int w = 8; w <= 10; ++w) least = std::min(least, stored(12, 3, w));
    EXPECT_NEAR(scalar("TEMACalcTubeStress"), least, std::fabs(least) * 1e-5 + 1e-3);
    EXPECT_GT(scalar("TEMAMaxCalcTubeStress"), 0.0);
}

}  // namespace
}  // namespace pyrle
