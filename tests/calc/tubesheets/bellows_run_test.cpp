// A fixed-tubesheet job with a bellows expansion joint end to end through EN
// (tests/jobs/BELLOW1.RVT: the E1 unit, shell 24 x 0.5, with joint kind 3, an
// unreinforced U-shaped bellows): the joint passes design the bellows, its
// results are stored and exported, and the tubesheet results keep the height
// it reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/result_store_records.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class BellowsJointRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_JOBS_DIR) / "BELLOW1.RVT", "BELLW1"); }
};

// No convolution height given and no outside diameter known: w is the length
// factor, 1 in; C1 = q / (2w) stays below 1 for any pitch below 2 in, so the
// bellows keeps it, and the tubesheet results (component 12, set B record 5
// word 87) carry the same height.
TEST_F(BellowsJointRun, BellowsIsDesignedAndItsHeightKept) {
    ASSERT_GT(DSKIDX.first(118), 0);
    EXPECT_EQ(scalar("EJType"), 3.0);
    const double pitch = scalar("EJBellConvPitch");
    ASSERT_GT(pitch, 0.0);
    ASSERT_LT(pitch, 2.0);
    EXPECT_EQ(scalar("EJBellConvDepth"), 1.0);
    EXPECT_EQ(stored(12, 5, 87), 1.0f);
    const std::string all = test::readFile(dir_.path() / "BELLW1.RES");
    EXPECT_EQ(all.find("Message,Error"), std::string::npos);
}

}  // namespace
}  // namespace pyrle
