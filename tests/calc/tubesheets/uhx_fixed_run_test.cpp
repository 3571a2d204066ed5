// E1 (BEM, fixed tubesheets, US units, ASME) run through EN with the code rule
// of both tubesheets: the stored records of components 15 and 16 and the keys
// of each design run, front then rear.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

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
    // One set of keys per design run, front then rear.
    EXPECT_EQ(results_["TubSh_xMu"], (test::Elements{"0.200000", "0.200000"}));
    EXPECT_EQ(results_["TubSh_T"], (test::Elements{"350.000000", "350.000000"}));
    // The driver never stops on the code rule.
    EXPECT_EQ(cell(46, 16), 0.0f);
}

}  // namespace
}  // namespace pyrle
