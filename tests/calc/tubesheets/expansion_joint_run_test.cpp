// A fixed-tubesheet job with a flanged-and-flued expansion joint end to end
// through EN (tests/jobs/FIXEJ1.RVT: the E1 unit, shell 24 x 0.5, with joint
// kind 1): the joint sweep designs the joint, the sizing loop keeps it within
// its limits and ends, and the joint's results are stored and exported.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/result_store_records.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class ExpansionJointRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_JOBS_DIR) / "FIXEJ1.RVT", "FIXEJ1"); }
};

// Limits of the sizing loop for Do 24 (not below 24: m_D 2) and ts 0.5 (m_t
// 3), step 1 in: outside diameter from 24 + 6 = 30 up to the first value
// beyond 2 x 24 - 1 = 47, so at most 48; thickness from 0.5 up to the first
// value beyond 1.5, so at most 1.5625; at most 5 joints.
TEST_F(ExpansionJointRun, JointIsDesignedWithinItsLimits) {
    ASSERT_GT(DSKIDX.first(118), 0);
    ASSERT_GT(DSKIDX.first(119), 0);
    const float od = stored(118, 5, 20);
    const float t = stored(118, 5, 17);
    EXPECT_GE(od, 30.0f);
    EXPECT_LE(od, 48.0f);
    EXPECT_GE(t, 0.5f);
    EXPECT_LE(t, 1.5625f);
    EXPECT_GE(scalar("EJNum"), 1.0);
    EXPECT_LE(scalar("EJNum"), 5.0);
    EXPECT_GT(scalar("EJSpRateNew"), 0.0);
    EXPECT_GT(scalar("EJSpRateCorr"), 0.0);
    EXPECT_GT(scalar("EJCycleLife"), 0.0);

    // The joint passes ran with the design's rate (no rate given).
    EXPECT_GT(stored(12, 4, 65), 0.0f);
    // The job allows a joint, so a failing check after the first sweep is a
    // Note, never the Warning of a unit that may not have one.
    const std::string all = test::readFile(dir_.path() / "FIXEJ1.RES");
    EXPECT_EQ(all.find("Message,Warning; 619;"), std::string::npos);
}

}  // namespace
}  // namespace pyrle
