// Weights end to end: the BEM job of the shell tests (US units, horizontal, on
// supports) with insulation, an accessory and the weight dump asked for in its
// first heading line, run through EN; what it left is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class WeightsRun : public test::JobRunTest {
protected:
    void SetUp() override {
        // Shell side insulated (type 1), one accessory of 500 lb at 40 in.
        test::writeShellsJobVariant(source_.path(),
                                    "\"InsulShell\",\"\",\"\",\"1\",178,2\r\n"
                                    "\"InsulType\",\"\",\"\",\"1\",179,1\r\n"
                                    "\"AccDist1\",\"\",\"\",\"1\",3035,40\r\n"
                                    "\"AccWeight1\",\"\",\"\",\"1\",3045,500\r\n",
                                    "CEGR WEIGHT DUMP", "WEIGHT1.RVT");
    }
    void runJob() { run(source_.path() / "in" / "WEIGHT1.RVT", "WEIGH1"); }

    test::TempDir source_;
};

TEST_F(WeightsRun, KeysValuesAndDump) {
    runJob();
    const std::vector<std::string>& keys = results_.keys;
    const auto at = [&](const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) - keys.begin();
    };
    const std::vector<std::string> ordered = {"ArWeightAccessories", "ArWeightDist", "VolSS", "WeightIns",
                                              "WeightOper"};
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        ASSERT_LT(at(ordered[i]), static_cast<long>(keys.size())) << ordered[i];
        if (i > 0) {
            EXPECT_LT(at(ordered[i - 1]), at(ordered[i])) << ordered[i];
        }
    }
    EXPECT_DOUBLE_EQ(element("ArWeightAccessories", 1), 500.0);
    EXPECT_DOUBLE_EQ(element("ArWeightDist", 1), 40.0);

    // The weights the design export reports are the ones the pass left.
    EXPECT_FLOAT_EQ(static_cast<float>(scalar("WeightEmpty")), cell(123, 5));
    EXPECT_GT(scalar("WeightEmpty"), 500.0);
    EXPECT_FLOAT_EQ(static_cast<float>(scalar("WeightOperating")), cell(124, 19));
    EXPECT_GT(scalar("WeightOperating"), 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(scalar("VolSS")), cell(124, 16));
    // The shell side: the shell cylinder (24 in OD, its sized wall) over the
    // tubesheet distance, less the outside of 368 tubes of 0.75 in, 16 ft long:
    //   pi ((24 - 2t)/2)^2 ZDIMA(12) - pi 0.375^2 x 368 x 192
    EXPECT_FLOAT_EQ(cell(38, 7), 192.0f);
    EXPECT_FLOAT_EQ(cell(38, 5), 368.0f);
    const double inside = (24.0 - 2.0 * cell(1, 4)) / 2.0;
    ASSERT_GT(cell(12, 6), 0.0f);
    EXPECT_NEAR(cell(124, 16),
                3.14159265 * inside * inside * cell(12, 6) - 3.14159265 * 0.375 * 0.375 * 368.0 * 192.0,
                1e-5 * cell(124, 16));
    EXPECT_NEAR(cell(126, 19), 3.14159265 * 24.0 * cell(12, 6), 1e-5 * cell(126, 19));
    // 350 F lies in the band up to 400 F: 2.5 in.
    EXPECT_FLOAT_EQ(cell(124, 26), 2.5f);
    // Type 1, 8 lb/ft3 = 8/1728 lb/in3, on the shell side's surface; rounded up.
    const double shellIns = cell(126, 19) * 2.5 * 8.0 / 1728.0;
    EXPECT_FLOAT_EQ(cell(124, 28), static_cast<float>(std::ceil(shellIns)));

    // The centre of gravity: a multiple of 0.5 in among the fittings.
    const test::Elements fittings = results_["ArCompFittings"];
    EXPECT_NE(std::find_if(fittings.begin(), fittings.end(),
                           [](const std::string& e) { return e.find("CenterGravity") != std::string::npos; }),
              fittings.end());
    EXPECT_EQ(std::fmod(cell(129, 13), 0.5f), 0.0f);
    EXPECT_GT(cell(129, 13), 0.0f);

    // The dump lies in the job folder. The shell's line: SA-516 70 at 7750 kg/m3
    // = 7750 x 3.6127e-5 = 0.27998 lb/in3, weight pi rho L (OD - t) t.
    const std::string dump = test::readFile(dir_.path() / "CEGR.TMP");
    const std::size_t shell = dump.find("  ICOMP=    1\r\n DENS=");
    ASSERT_NE(shell, std::string::npos) << dump.substr(0, 400);
    const double rho = std::stod(dump.substr(dump.find(" DENS= ", shell) + 7, 18));
    EXPECT_NEAR(rho, 0.27998, 1e-5);
    const double fwt = std::stod(dump.substr(dump.find(" FWT= ", shell) + 6, 12));
    const double t = cell(1, 4), length = cell(1, 6);
    ASSERT_GT(length, 0.0);
    EXPECT_NEAR(fwt, 3.14159265 * 0.27998 * length * (24.0 - t) * t, 0.1);
    EXPECT_FALSE(fs::exists(fs::current_path() / "CEGR.TMP"));

    // A second run in the same engine starts the dump afresh and gives the same.
    runJob();
    EXPECT_EQ(test::readFile(dir_.path() / "CEGR.TMP"), dump);
    EXPECT_FLOAT_EQ(static_cast<float>(scalar("WeightEmpty")), cell(123, 5));
}

// E1 counts each side's insulation once in its operating weight: empty 8056
// (the joint's outer cylinder at the final joint's 0.5625 in, the head
// flanges at 2.4375 in on A 28.5) + shell-side fluid 1370 + tube-side fluid
// 1424 + insulation 168 (shell side) + 37 (tube side) = 11055 lb; the reduced
// weights (135, 30) are only reported. The head flanges on their weld as the
// hub (g1 0.625: A 28.75, the front one 2.5 in thick) add, with rho 0.27998
// lb/in3 and a flange weighed 1.1 pi rho t (ro^2 - ri^2), ri = B/2 = 12.0625:
//   front flange 1.1 pi rho (2.5 (14.375^2 - ri^2) - 2.4375 (14.25^2 - ri^2)) = 12.14
//   rear flange  1.1 pi rho 2.4375 (14.375^2 - 14.25^2)                      =  8.44
//   both tubesheets (2.125 in) to A: 2 rho pi/4 (28.75^2 - 28.5^2) 2.125    = 13.38
//   the channel 1/16 in longer: pi rho (24 - 0.3125) 0.3125 / 16            =  0.41
//   its pass partition plate: 0.5 x 23.375 / 16 x rho                        =  0.20
//   tube-side fluid: pi/4 23.375^2 / 16 = 26.82 in3 at 62 lb/ft3             =  0.96
// 11055.0 + 35.5 = 11090.5 lb.
TEST_F(WeightsRun, ExampleCountsTheInsulationOnce) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "WEIGH2");
    EXPECT_NEAR(cell(124, 19), 11090.5f, 1.0f);
    EXPECT_NEAR(cell(124, 19),
                cell(123, 5) + cell(124, 18) + cell(125, 18) + cell(124, 28) + cell(125, 28), 0.01f);
    EXPECT_FLOAT_EQ(cell(124, 28), 168.0f);
    EXPECT_FLOAT_EQ(cell(128, 24), 135.0f);
}

}  // namespace
}  // namespace pyrle
