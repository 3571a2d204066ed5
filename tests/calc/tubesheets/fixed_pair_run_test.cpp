// The pair iteration of the TEMA fixed-tubesheet rules end to end: E1 (BEM,
// ends that differ in their channel flange moments, a thick-walled joint whose
// sizing loop restarts the joint sweep some hundreds of times) through EN.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class FixedPairRun : public test::JobRunTest {};

// Near a rounding edge some of the joint sweeps have their ends trade one
// thickness increment from sweep to sweep; each of those ends on the kept
// thicker pair instead of running into the bound of 100 sweeps. The last
// joint sweep settles by itself, so no alternation is reported.
TEST_F(FixedPairRun, E1SweepsEndBelowTheBound) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "FXPRE1");
    const std::vector<std::string>& lines = host_.rec().progress;
    const auto count = [&](const std::string& text) { return std::count(lines.begin(), lines.end(), text); };
    // The rules run once per cycle of the tubesheet section: the second
    // cycle checks the plates as the first built them.
    EXPECT_EQ(count(" B_TSFIX - Calculating fixed tubesheets"), 2);
    EXPECT_EQ(count(" B_TSFIX - Calculating fixed tubesheets - pair iteration stopped at 100 sweeps"), 0);
    EXPECT_EQ(count(" B_TSFIX - Calculating fixed tubesheets - pair iteration alternates, the thicker ends kept"), 0);
}

}  // namespace
}  // namespace pyrle
