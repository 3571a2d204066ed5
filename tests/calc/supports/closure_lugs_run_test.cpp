// Lifting lugs and the high-pressure closure end to end through EN: the E1
// example with its shell lugs, and the U-tube fixture with a TEMA D front end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "data/result_store_records.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class LugsOfE1 : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "LUGSE1"); }
};

TEST_F(LugsOfE1, ShellLugsAreSizedStoredAndExported) {
    // Two shell lugs of 1103 with a 1103 pad; US units, so the record and the
    // result keys agree without conversion.
    EXPECT_EQ(stored(9, 1, 1), 1103.0f);
    EXPECT_EQ(stored(9, 1, 24), 1103.0f);
    EXPECT_EQ(stored(9, 1, 25), 2.0f);
    // The lifted weight is doubled and shared by the two lugs.
    EXPECT_NEAR(stored(9, 1, 6), 2.0f * cell(9, 7), 1e-3f * cell(9, 7));
    EXPECT_FLOAT_EQ(stored(9, 1, 7), stored(9, 1, 6) / 2.0f);
    EXPECT_GT(cell(9, 7), 0.0f);
    const float t = stored(9, 1, 12);
    EXPECT_GT(t, 0.0f);
    EXPECT_NEAR(element("LiftLugsThkOut", 2), t, 1e-4);
    EXPECT_EQ(cell(9, 4), t);
    EXPECT_EQ(cell(9, 3), 2.0f * stored(9, 1, 10));
    EXPECT_EQ(cell(9, 22), 1103.0f);
    // The lug carries its load, so no Warning 245 is due.
    EXPECT_GE(stored(9, 1, 17), stored(9, 1, 7));
    // No lugs on the heads, and no closure on a bonnet front end.
    EXPECT_EQ(DSKIDX.first(8), 0);
    EXPECT_EQ(DSKIDX.first(10), 0);
    EXPECT_EQ(DSKIDX.first(200), 0);
}

class ClosureOfUTube : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_JOBS_DIR) / "UTUBED.RVT", "HPCLOS"); }
};

TEST_F(ClosureOfUTube, FrontEndClosureIsStoredAsComponent200) {
    ASSERT_EQ(cell(2, 1), 34.0f);
    // SI: P = the tube side's design pressure (16 bar with its static head) *
    // 0.1 in N/mm2; D = Di + 6 mm; L = 25.4.
    EXPECT_GT(cell(125, 1), 16.0f);
    EXPECT_NEAR(stored(200, 1, 1), cell(125, 1) * 0.1f, 1e-6f);
    EXPECT_NEAR(stored(200, 1, 2), cell(2, 13) + 6.0f, 1e-3f);
    EXPECT_NEAR(stored(200, 1, 15), 0.75f * 25.4f, 1e-4f);
    EXPECT_EQ(stored(200, 1, 33), 1322.0f);
    EXPECT_EQ(stored(200, 1, 34), 1159.0f);
    EXPECT_NEAR(stored(200, 1, 31), 130.32233f, 1e-4f);
    EXPECT_EQ(stored(200, 1, 46), 0.3f);
    // The gasket record of 1322 and the bolt allowable of 1159 are in the
    // databank, so the gasket widening and the bolt count really run.
    EXPECT_GT(stored(200, 1, 35), 0.0f);
    EXPECT_GT(stored(200, 1, 32), 0.0f);
    EXPECT_GE(stored(200, 1, 30), 4.0f);
    // Bolts in fours whose area covers the need; the gasket carries the load.
    const float n = stored(200, 1, 30);
    EXPECT_EQ(std::fmod(n, 4.0f), 0.0f);
    EXPECT_GE(stored(200, 1, 40), stored(200, 1, 39));
    EXPECT_GE(stored(200, 1, 36), stored(200, 1, 37));
    EXPECT_GT(stored(200, 1, 27), 0.0f);
    // What the closure leaves in the Master Array.
    EXPECT_EQ(cell(5, 1), 4.0f);
    EXPECT_EQ(cell(5, 4), stored(200, 1, 27));
    EXPECT_NEAR(cell(5, 3), stored(200, 1, 2) + 3.0f, 1e-3f);
    EXPECT_EQ(cell(33, 2), 1322.0f);
    EXPECT_EQ(cell(33, 3), stored(200, 1, 43));
    EXPECT_EQ(cell(8, 18), stored(200, 1, 27));
    EXPECT_EQ(cell(200, 2), cell(2, 2));
    EXPECT_GT(cell(200, 2), 0.0f);
    for (int w = 1; w <= 46; ++w) EXPECT_TRUE(std::isfinite(stored(200, 1, w))) << w;
}

}  // namespace
}  // namespace pyrle
