// The example BEM exchanger through EN: the orientation of the nozzles of each
// side reach the result record file.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/job_run.h"

namespace pyrle {
namespace {

class PostChecksRun : public test::JobRunTest {};

TEST_F(PostChecksRun, NozzleOrientationsOfTheExample) {
    // Nozzles (location, angle): 1 (3, 0), 2 (7, 180), 3 (2, 180), 4 (2, 0),
    // 5 (7, 0), 6 (3, 180). Shell side 1, 2, 5 and 6 (the fourth not kept):
    // codes 1, 3, 1; tube side 3 and 4: codes 3, 1.
    run(std::filesystem::path(PYRLE_TEST_JOBS_DIR) / ".." / ".." / "examples" / "E1.RVT", "POSTE1");
    EXPECT_EQ(results_["NozOrientationSS"], (test::Elements{"1", "3", "1"}));
    EXPECT_EQ(results_["NozOrientationTS"], (test::Elements{"3", "1"}));
}

}  // namespace
}  // namespace pyrle
