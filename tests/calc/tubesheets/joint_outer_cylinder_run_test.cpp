// The E1 example end to end: its joint sweep tries walls up to 1.5625 in and
// keeps a 0.5625 in joint; the outer cylinder stored and rated is that joint's.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class OuterCylinderOfE1 : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "EJOCE1"); }
};

// By hand: OD 36 in, t 0.5625 in, c 0.125 in, S 20015 psi, spot radiography
// z 0.85 (the shell side's, as the shell course has it):
//   hot  2 x 20015 x 0.85 x 0.4375 / (36 - 0.4375) = 418.6 psi
//   cold 2 x 20015 x 0.85 x 0.5625 / (36 - 0.5625) = 540.1 psi
TEST_F(OuterCylinderOfE1, IsTheFinalJointsAndRated) {
    EXPECT_EQ(cell(117, 4), 0.5625f);
    EXPECT_EQ(stored(118, 5, 17), 0.5625f);  // the final joint
    EXPECT_EQ(stored(118, 5, 19), 0.5625f);  // its outer cylinder
    EXPECT_EQ(stored(117, 1, 4), 0.5625f);
    EXPECT_EQ(stored(117, 1, 5), 36.0f);
    EXPECT_FLOAT_EQ(stored(117, 1, 2), 0.85f);
    EXPECT_NEAR(stored(117, 1, 7), 418.6f, 0.05f);
    EXPECT_NEAR(stored(117, 1, 25), 540.1f, 0.05f);
}

}  // namespace
}  // namespace pyrle
