// A U-tube job under ASME run through EN: the U-tube code rule stores its six
// records as component 15, writes its keys and enters its pressures, which the
// MAWP trace of the second heading line shows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class UTubeAsmeRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_JOBS_DIR) / "UTUBEA.RVT", "UTSHTA"); }
};

// The job is examples/E2 (AEU, SI units) under ASME: tubes 19.05 on a 25.4
// pitch, so mu = 6.35/25.4 = 0.25; tubesheet design temperature the larger of
// 200 and 150 C; both sides flanged (configuration d, code 0); the reference
// temperature 70 F = 21.11 C under SI units and ASME.
TEST_F(UTubeAsmeRun, ComponentFifteenKeysAndPressureEntries) {
    ASSERT_GT(DSKIDX.first(15), 0);
    EXPECT_GE(DSKIDX.count(15), 6);
    EXPECT_FLOAT_EQ(stored(15, 1, 22), 0.25f);
    EXPECT_FLOAT_EQ(stored(15, 1, 30), 0.0f);
    EXPECT_FLOAT_EQ(stored(15, 6, 57), 200.0f);  // T, in record 6
    EXPECT_NEAR(stored(15, 2, 7), 21.111f, 1e-3f);
    const float h = stored(15, 4, 90);
    EXPECT_GT(h, 0.0f);
    // A design: h stands on the 1 mm grid.
    EXPECT_NEAR(h, std::round(h), 1e-4f);

    EXPECT_DOUBLE_EQ(scalar("TubSh_xMu"), 0.25);
    EXPECT_NEAR(scalar("TubSh_xMuStar"), stored(15, 1, 28), 1e-5);
    // The plate checked, not the plate less the groove's h'g.
    EXPECT_NEAR(scalar("TubSh_thk"), h, 1e-4);

    // The entries of the tubesheet and the tube side: T, S, the allowable
    // pressure, the reference temperature, S there and the new-and-cold pressure.
    const float mawp = stored(15, 2, 6);
    EXPECT_GT(mawp, 0.0f);
    EXPECT_GT(stored(15, 2, 9), 0.0f);
    for (int j : {11, 124}) {
        const std::vector<double> row = lastMawpLine(j);
        ASSERT_EQ(row.size(), 6u) << j;
        EXPECT_NEAR(row[0], 200.0, 0.005) << j;
        EXPECT_NEAR(row[1], stored(15, 1, 5), 0.005) << j;
        EXPECT_NEAR(row[2], mawp, 0.005) << j;
        EXPECT_NEAR(row[3], 21.11, 0.005) << j;
        EXPECT_NEAR(row[4], stored(15, 2, 8), 0.005) << j;
        EXPECT_NEAR(row[5], stored(15, 2, 9), 0.005) << j;
    }
}

}  // namespace
}  // namespace pyrle
