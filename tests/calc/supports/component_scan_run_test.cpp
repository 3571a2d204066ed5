// The component scan end to end: example E1 (ASME fixed BEM, US units, shell
// side 150 psi, tube side 300 psi, no test pressures given) run through EN.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "support/job_run.h"

namespace pyrle {
namespace {

class ComponentScanRun : public test::JobRunTest {};

// Basis: the design pressures of the Master Array (the job's 150 and 300 psi
// with their static heads): each side tests at the larger of 1.43 P and 1.25 x
// its governing ratio x P, the ratio that of the governing component's own
// two stresses.
TEST_F(ComponentScanRun, ExampleExportsTheTestPressuresOfBothSides) {
    run(std::filesystem::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "SCAN01");
    EXPECT_FLOAT_EQ(stored(198, 1, 25), 1.25f);
    const float shell = cell(124, 1);
    const float tube = cell(125, 1);
    EXPECT_GE(shell, 150.0f);
    EXPECT_GE(tube, 300.0f);
    EXPECT_FLOAT_EQ(stored(198, 1, 27), 1.43f * shell);
    EXPECT_FLOAT_EQ(stored(198, 1, 29), 1.43f * tube);
    for (const auto& [ratio, governing, stresses, test, key] :
         {std::tuple{1, 4, 13, 11, "TestPressSS"}, std::tuple{2, 5, 15, 12, "TestPressTS"}}) {
        SCOPED_TRACE(key);
        const float r = stored(198, 1, ratio);
        EXPECT_GE(r, 1.0f);
        if (stored(198, 1, governing) > 0.0f) {
            EXPECT_FLOAT_EQ(r, stored(198, 1, stresses + 1) / stored(198, 1, stresses));
        }
        const float p = ratio == 1 ? shell : tube;
        const float expected = std::max(1.25f * r * p, 1.43f * p);
        EXPECT_FLOAT_EQ(stored(198, 1, test), expected);
        EXPECT_FLOAT_EQ(static_cast<float>(scalar(key)), expected);
    }
    EXPECT_FLOAT_EQ(cell(124, 2), stored(198, 1, 11));
    EXPECT_FLOAT_EQ(cell(125, 2), stored(198, 1, 12));
}

}  // namespace
}  // namespace pyrle
