// Fitting locations and nozzle elevations end to end through EN: a BEM unit
// (24 in shell, 0.5 in wall, 0.125 in allowance, TEMA class 1) with two shell
// openings at code 3, an NPS 2 at 0 degrees and an NPS 10 with a pad at 180
// degrees whose location the job fixes at 8 in from the front tubesheet. What
// the run left is read back from the Master Array and the result record file.
//
// Expected values are worked by hand from the job's items; where a value rests
// on a part the engine designs (tubesheet thickness, flange height) the
// comment gives the formula over that cell.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/master.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class FittingLocationsRun : public test::JobRunTest {
protected:
    void SetUp() override {
        run(fs::path(PYRLE_TEST_JOBS_DIR) / "FITLOC1.RVT", "FITLC1");
        std::ifstream in(dir_.path() / "FITLC1.RES");
        std::stringstream s;
        s << in.rdbuf();
        text_ = s.str();
    }
    static float roundUp(float x, float step) { return std::ceil(x / step - 1e-4f) * step; }
    // Kind and the two values of a message under a component, empty when not posted.
    std::vector<std::string> message(int number, int component) const {
        std::istringstream lines(text_);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Message,", 0) != 0) continue;
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, ';');) f.push_back(field);
            if (f.size() >= 6 && std::stoi(f[1]) == number && std::stoi(f[2]) == component) return f;
        }
        return {};
    }
    std::string text_;
};

// End distances: NPS 2: max(1.875 + 1, 0.5 + 1 + 1.1875, 0 + 1, 6.5/2 + 0.5) = 3.75;
// NPS 10 (pad, so no factor): max(10.25 + 1, 6.875, 16.625/2 + 1, 17.5/2 + 0.5) = 11.25.
// Nozzle 1's own place O(2) + 3.75 (no shell flanges: O(2) = tubesheet t - ZDIMC(11))
// lies before the fixed 8 in of nozzle 2, so the code takes 8 for both.
TEST_F(FittingLocationsRun, NozzlesAtOneCodeShareTheLargerLocation) {
    EXPECT_FLOAT_EQ(cell(81, ZOD), 6.5f);
    EXPECT_FLOAT_EQ(cell(91, ZDIMH), 3.75f);
    EXPECT_FLOAT_EQ(cell(92, ZDIMH), 11.25f);
    const float own = roundUp(cell(11, ZTKS) - cell(11, ZDIMC) + 3.75f, 0.125f);
    ASSERT_LT(own, 8.0f);
    EXPECT_FLOAT_EQ(cell(61, ZDIMA), 8.0f);
    EXPECT_FLOAT_EQ(cell(62, ZDIMA), 8.0f);
}

// The fixed NPS 10 (bore 10.02 > 0.3 x 23.25) has its edge 8 - 5.375 = 2.625 in
// from the tubesheet, inside B = 1.8 sqrt(23.25 x 0.375) = 5.314955: it stays,
// with Warning 966.
TEST_F(FittingLocationsRun, FixedLargeNozzleInTheBandIsReported) {
    const std::vector<std::string> m = message(966, 62);
    ASSERT_GE(m.size(), 6u);
    EXPECT_EQ(m[0], "Message,Warning");
    EXPECT_NEAR(std::stof(m[3]), 2.625f, 1e-5);
    EXPECT_NEAR(std::stof(m[5]), 5.314955f, 1e-5);
    EXPECT_TRUE(message(966, 61).empty());
}

// Elevations on the 12 in shell radius, class 1 with option 0: NPS 2 counts a
// 1/2 in connection (b = 3); NPS 10 both kinds (b = 4, c = 1.5), build-up
// 1.5 + 4 + 0.25 pad + flange height, rounded to 1/16; both end at E, the larger.
// The saddles rise to E - 1/8 and then clear the bottom nozzle at E + 1/8.
TEST_F(FittingLocationsRun, CommonElevationConnectionsAndSupports) {
    const float E = 12.0f + roundUp(1.5f + 4.0f + 0.25f + cell(82, 19), 0.0625f);
    EXPECT_GT(E, 18.0f);  // above the NPS 2's own 12 + 6
    EXPECT_FLOAT_EQ(cell(61, ZDIMD), E);
    EXPECT_FLOAT_EQ(cell(62, ZDIMD), E);
    EXPECT_FLOAT_EQ(cell(61, ZDIMG), E - 12.0f);
    EXPECT_FLOAT_EQ(cell(62, ZDIMG), E - 12.0f);

    // Counted once, however many passes the run made.
    EXPECT_FLOAT_EQ(cell(181, ZTYP), 71.0f);
    EXPECT_FLOAT_EQ(cell(181, ZOD), 0.5f);
    EXPECT_FLOAT_EQ(cell(181, ZTKS), 2.0f);
    EXPECT_FLOAT_EQ(cell(181, ZNO), 1.0f);
    EXPECT_FLOAT_EQ(cell(181, ZDIMA), 1.0f);
    EXPECT_FLOAT_EQ(cell(182, ZTKS), 0.0f);

    EXPECT_FLOAT_EQ(cell(47, ZDIME), E + 0.125f);
    EXPECT_FLOAT_EQ(cell(48, ZDIME), E + 0.125f);
    // The saddle material: SA-516 70's record names no plate equivalent (word 7),
    // so the shell's own.
    EXPECT_FLOAT_EQ(cell(47, ZDIMD), 1109.0f);
}

}  // namespace
}  // namespace pyrle
