// The component scan end to end: example E1 (ASME fixed BEM, US units, shell
// side 150 psi, tube side 300 psi, no test pressures given) run through EN.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <tuple>

#include "support/job_run.h"

namespace pyrle {
namespace {

class ComponentScanRun : public test::JobRunTest {};

// Basis: the design pressures of the Master Array (the job's 150 and 300 psi
// with their static heads): E1 is ASME VIII-1, so each side tests at UG-99(b)'s
// 1.3 x its governing ratio x P (the job gives no edition year), the ratio
// that of the governing component's own two stresses; 1.25 x ratio x P and
// 1.43 P stay in the record.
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
        const float expected = 1.3f * r * p;
        EXPECT_FLOAT_EQ(stored(198, 1, test), expected);
        EXPECT_FLOAT_EQ(static_cast<float>(scalar(key)), expected);
    }
    EXPECT_FLOAT_EQ(cell(124, 2), stored(198, 1, 11));
    EXPECT_FLOAT_EQ(cell(125, 2), stored(198, 1, 12));
}

// The stress ratio over the pressure parts, bolting left out, and UG-99(b)'s
// floor under design code 1. Hand values from the allowables the materials
// give (P the design pressure with its static head, read from the run):
// - E1 as shipped (ASME VIII-1): every ratio 1 (SA-193 B7 too); UG-99(b)
//   1.3 x 1 x P on both sides: 1.3 x 150.68 = 195.88 psi, 1.3 x 300.86 =
//   391.12 psi (1.43 x P, 215.47 and 430.23, is Division 2's rule).
// - E3 (ASME VIII-1, 150 and 300 psi without static head, every ratio 1):
//   1.3 x 150 = 195 psi, 1.3 x 300 = 390 psi (not 214.5 and 429).
// - E5 (ASME VIII-2, same pressures, ratio 1): the larger of 1.25 x 1 x P
//   and 1.43 P: 1.43 x 150 = 214.5 psi, 1.43 x 300 = 429 psi.
// - E1 at 750 F on both sides: shell side SA-106 B nozzles 17114 / 12998 =
//   1.3167 (not the bolting's 24946 / 23560 = 1.0588); tube side SA-179 tubes
//   13401 / 10702 = 1.2522. At 750 F the shell side's MAWP at design falls
//   short of 150.68 psi (its nozzle flanges rate 95 psi), so that side is
//   tested on its MAWP M1 (word 7, basis 2): 1.3 x 1.3167 x M1 (on the design
//   pressure, 257.9 psi, the test would exceed the rating). The tube side's
//   MAWP stays above 300.86 psi (the tubesheets rated as built), so it is
//   tested on its design pressure (basis 1): 1.3 x 1.2522 x 300.86 = 489.76.
// - E2 (EN 13445, bar): shell side 1.1643 (SA-266 2 / SA-106 B / SA-105,
//   not SA-193 B7's 1.0229): 1.25 x 1.1643 x 12 = 17.46 bar (15.34 before)
//   above 1.43 x 12 = 17.16.
TEST_F(ComponentScanRun, TestPressureByTheLowestRatioOfThePressureParts) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        const char* job;
        bool hot;
        float ratio1, ratio2, test1, test2, rule1, rule2, tolerance;
    };
    const Case cases[] = {
        {"E1", "E1.RVT", false, 1.0f, 1.0f, 195.88f, 391.12f, 3, 3, 0.01f},
        {"E3", "E3.RVT", false, 1.0f, 1.0f, 195.0f, 390.0f, 3, 3, 0.01f},
        {"E5", "E5.RVT", false, 1.0f, 1.0f, 214.5f, 429.0f, 2, 2, 0.01f},
        // 0: formed on the side's MAWP, which the run gives.
        {"E1 at 750 F", "E1.RVT", true, 1.3167f, 1.2522f, 0.0f, 0.0f, 3, 3, 0.1f},
        {"E2", "E2.RVT", false, 1.1643f, 0.0f, 17.46f, 0.0f, 1, 0, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path job = fs::path(PYRLE_TEST_EXAMPLES_DIR) / c.job;
        if (c.hot) {
            std::string text = test::readFile(job);
            for (const auto& [from, to] : {std::pair{"\"ShellDesignTemp\",\"\",\"\",\"1\",5,350",
                                                     "\"ShellDesignTemp\",\"\",\"\",\"1\",5,750"},
                                           std::pair{"\"TubeDesignTemp\",\"\",\"\",\"1\",6,250",
                                                     "\"TubeDesignTemp\",\"\",\"\",\"1\",6,750"}}) {
                const std::size_t at = text.find(from);
                ASSERT_NE(at, std::string::npos);
                text.replace(at, std::string(from).size(), to);
            }
            job = dir_.path() / "HOT" / "E1HOT.RVT";
            fs::create_directories(job.parent_path());
            std::ofstream(job, std::ios::binary) << text;
        }
        run(job, "SCAN02");
        EXPECT_NEAR(stored(198, 1, 1), c.ratio1, 1e-4f);
        EXPECT_FLOAT_EQ(stored(198, 1, 32), c.rule1);
        if (c.hot) {
            {
                const float mawp = stored(198, 1, 7), design = stored(198, 1, 36);
                EXPECT_LT(mawp, design - 0.1f);
                EXPECT_FLOAT_EQ(stored(198, 1, 34), mawp);
                EXPECT_FLOAT_EQ(stored(198, 1, 38), 2.0f);
                EXPECT_NEAR(stored(198, 1, 11), 1.3f * c.ratio1 * mawp, 1e-3f * mawp);
            }
            EXPECT_GT(stored(198, 1, 8), stored(198, 1, 37));
            EXPECT_FLOAT_EQ(stored(198, 1, 35), stored(198, 1, 37));
            EXPECT_FLOAT_EQ(stored(198, 1, 39), 1.0f);
            EXPECT_NEAR(stored(198, 1, 12), 489.76f, c.tolerance);
            EXPECT_NEAR(stored(198, 1, 36), 150.68f, 0.005f);
            EXPECT_NEAR(stored(198, 1, 37), 300.86f, 0.005f);
            EXPECT_NEAR(stored(198, 1, 2), c.ratio2, 1e-4f);
            EXPECT_FLOAT_EQ(stored(198, 1, 33), c.rule2);
            continue;
        }
        EXPECT_NEAR(stored(198, 1, 11), c.test1, c.tolerance);
        if (c.test2 > 0.0f) {
            EXPECT_NEAR(stored(198, 1, 2), c.ratio2, 1e-4f);
            EXPECT_NEAR(stored(198, 1, 12), c.test2, c.tolerance);
            EXPECT_FLOAT_EQ(stored(198, 1, 33), c.rule2);
        }
    }
}

}  // namespace
}  // namespace pyrle
