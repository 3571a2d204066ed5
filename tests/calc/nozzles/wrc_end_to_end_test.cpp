// The WRC Bulletin 107 road end to end through EN: the BEM unit of two shell
// openings (tests/jobs/WRC1.RVT: shell SA-516 70, 24 x 0.5 with 0.125
// allowance at 400 psig and 300 F; SA-106 B necks of NPS 2 and NPS 10, no
// pads), load method 2, nozzle 1 given P 1500 and Mc 48000, nozzle 2 no loads.
// Once with an install folder whose curve file holds every line the format
// has, once with the curve file the build ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/nozzles/wrc107.h"
#include "calc/nozzles/wrc_curves.h"
#include "platform/manifest.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

// Each cylinder figure one constant value on every gamma curve, so that a
// coefficient read from the wrong figure shows in the stresses.
const std::map<std::string, double> kFigureValue = {
    {"1A", 0.10}, {"2A", 0.05},   {"3A", 2.0},  {"4A", 3.0},   {"1B", 0.04},  {"1B-1", 0.045},
    {"2B", 0.03}, {"2B-1", 0.035}, {"3B", 1.5}, {"4B", 2.5},   {"1C", 0.08},  {"1C-1", 0.07},
    {"2C", 0.06}, {"2C-1", 0.09},  {"3C", 1.2}, {"4C", 1.4},
};

std::string repeat(double v, std::size_t n, double rest = -1.0) {
    std::ostringstream s;
    for (std::size_t i = 0; i < n; ++i) s << ',' << (i == 0 || rest < 0.0 ? v : rest);
    return s.str();
}

// Every CYL, CYLFIT, SPH, SPHFIT and RIGID line: the figures' constants, the
// fitted sets as constants (a = the value, the rest 0), the sphere and rigid
// curves at 0.5.
std::string completeCurveFile() {
    const std::vector<double> five = {5, 15, 50, 100, 300};
    const std::vector<double> twelve = {5, 7.5, 10, 15, 25, 35, 50, 75, 100, 150, 200, 300};
    std::ostringstream f;
    f << "# synthetic curves of the test\n\n";
    for (const auto& [figure, value] : kFigureValue) {
        const bool fiveCurves = figure == "1A" || figure == "3C";
        for (double g : fiveCurves ? five : twelve) {
            f << "CYL," << figure << ',' << g << repeat(value, 11) << '\n';
            f << "CYLFIT," << figure << ',' << g << repeat(value, 10, 0.0) << '\n';
        }
    }
    for (int c = 1; c <= 10; ++c) {
        for (int k = 0; k < kSphereCurveCount; ++k) {
            const std::string name(wrcSphereCurveName(k));
            f << "SPH," << c << ',' << name << repeat(0.5, wrcSphereGrid(c, k).size()) << '\n';
            f << "SPHFIT," << c << ',' << name << repeat(0.5, 10, 0.0) << '\n';
        }
    }
    for (int k = 0; k < kRigidCurveCount; ++k) f << "RIGID," << wrcRigidCurveName(k) << repeat(0.5, 8) << '\n';
    return f.str();
}

class WrcEndToEnd : public test::JobRunTest {
protected:
    // The job run as run() does, from the given install folder.
    void runFrom(const fs::path& install, const std::string& output, const std::string& name = "WRC1.RVT") {
        const fs::path job = dir_.path() / name;
        fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / name, job, fs::copy_options::overwrite_existing);
        const fs::path results = dir_.path() / (output + ".RES");
        fs::remove(results);
        const std::string folder = install.string() + "/";
        EN(0, folder.c_str(), job.c_str(), "BATCH", output.c_str(), results.c_str());
        ASSERT_EQ(host_.rec().aborts, 0);
        results_ = test::Records(test::readFile(results));
        results_path_ = results;
        f53_ = test::readFile(scratch(output, 53));
        f63_ = test::readFile(scratch(output, 63));
        std::error_code ec;
        f51_ = fs::exists(scratch(output, 51), ec) ? test::readFile(scratch(output, 51)) : std::string();
    }
    // The build's install folder with the complete synthetic curve file.
    fs::path syntheticInstall() {
        const fs::path install = dir_.path() / "install";
        fs::copy(PYRLE_TEST_INSTALL_DIR, install, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        test::writeFile(install / "DAT" / "PDA" / "WRC107.TXT", completeCurveFile());
        // A replaced curve file is recorded in the manifest, as a licensed one is.
        std::string why;
        EXPECT_TRUE(manifest::record(install.string() + "/", "DAT/PDA/WRC107.TXT", why)) << why;
        return install;
    }
    std::vector<std::string> curveMessages() {
        std::vector<std::string> out;
        for (const std::string& m : host_.rec().messages)
            if (m.find("WRC107.TXT") != std::string::npos) out.push_back(m);
        return out;
    }
    // "kind number component" of every message line of the result file.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        std::istringstream lines(test::readFile(results_path_));
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Message,", 0) != 0) continue;
            std::vector<std::string> f;
            std::istringstream fields(line.substr(8));
            for (std::string x; std::getline(fields, x, ';');) f.push_back(x);
            if (f.size() < 3) continue;
            out.push_back(f[0] + " " + std::to_string(std::atoll(f[1].c_str())) + " " +
                          std::to_string(std::atoll(f[2].c_str())));
        }
        return out;
    }
    long count(const std::string& message) const {
        const std::vector<std::string> m = messages();
        return std::count(m.begin(), m.end(), message);
    }

    std::string f51_;
    fs::path results_path_;
};

// Nozzle 1 (component 61): T = 0.5 - 0.125 = 0.375, Rm = (24 - 0.5 +
// 0.125)/2 = 11.8125, gamma = 31.5, r0 = 2.375/2, beta = 0.875 r0/Rm =
// 0.0879630 (in range: every slot from its figure, status 0), Kn 1.51,
// Kb 1.24, p = 400, Ro = 12, E = 1.
//   P rows at C and D (second curves): 3C 1.2 Kn P/(Rm T) = 613.587,
//   6 x 1C 0.08 Kb P/T^2 = 6348.80, 4C 1.4 Kn P/(Rm T) = 715.852,
//   6 x 2C 0.06 Kb P/T^2 = 4761.60.
//   Mc rows: 3A 2.0 Kn Mc/(beta Rm^2 T) = 31494.41, 6 x 1A 0.10 Kb Mc/(beta
//   Rm T^2) = 244404.93, 4A 3.0 Kn Mc/(beta Rm^2 T) = 47241.61, 6 x 2A 0.05 Kb
//   Mc/(beta Rm T^2) = 122202.47.
//   Pressure: p (Ro - 0.4 tc)/tc = 12640, p (Ro - 1.4 tc)/(2 tc) = 6120.
// Du: sigma_phi = -613.587 - 6348.80 + 31494.41 + 244404.93 + 12640 =
// 281576.95; sigma_x = -715.852 - 4761.60 + 47241.61 + 122202.47 + 6120 =
// 170086.63; tau 0: S = 281576.95, the largest of the eight (Cu 270221.73,
// Cl 231285.71, Dl 194535.27; A and B carry P alone), so Du governs and is
// over the allowable 1.5 S.
TEST_F(WrcEndToEnd, CompleteCurveFileGivesTheLocalStressRecord) {
    runFrom(syntheticInstall(), "WRCE2E");
    EXPECT_TRUE(curveMessages().empty()) << curveMessages().front();

    const int c = static_cast<int>(wrcResultComponent(1));
    ASSERT_EQ(c, 231);
    EXPECT_NEAR(stored(c, 1, 1), 0.375, 1e-6);
    EXPECT_NEAR(stored(c, 1, 2), 31.5, 1e-4);
    EXPECT_NEAR(stored(c, 1, 3), 0.0879630, 1e-6);
    EXPECT_FLOAT_EQ(stored(c, 1, 6), 1.1875f);
    // Coefficients in record 3 from word 25 in the order of slots 1, 2, 10, 11, 3.
    EXPECT_NEAR(stored(c, 3, 25), 1.4, 1e-5);
    EXPECT_NEAR(stored(c, 3, 26), 0.09, 1e-6);
    EXPECT_NEAR(stored(c, 3, 27), 1.2, 1e-5);
    EXPECT_NEAR(stored(c, 3, 28), 0.07, 1e-6);
    EXPECT_NEAR(stored(c, 3, 29), 2.0, 1e-5);
    // Pressure stresses and the intensities at Cu and Du.
    EXPECT_NEAR(stored(c, 2, 59), 12640.0, 0.01);
    EXPECT_NEAR(stored(c, 2, 60), 6120.0, 0.01);
    EXPECT_NEAR(stored(c, 3, 21), 270221.73, 0.5);
    EXPECT_NEAR(stored(c, 3, 23), 281576.95, 0.5);
    // Du over-stressed alone; the allowable is 1.5 S.
    const float S = stored(c, 4, 23);
    EXPECT_GT(S, 10000.0f);
    EXPECT_FLOAT_EQ(stored(c, 3, 77), 1.5f * S);
    for (int w = 10; w <= 17; ++w) EXPECT_EQ(stored(c, 4, w), w == 16 ? 1.0f : 0.0f) << w;

    // Nozzle 2 (no loads): pressure alone, within the allowable; its record is
    // stored under 232 too, and nothing lies under the old numbers.
    const int c2 = static_cast<int>(wrcResultComponent(2));
    EXPECT_NEAR(stored(c2, 2, 59), 12640.0, 0.01);
    for (int w = 10; w <= 17; ++w) EXPECT_EQ(stored(c2, 4, w), 0.0f) << w;
    EXPECT_EQ(DSKIDX.first(188), 0);
    EXPECT_EQ(DSKIDX.first(189), 0);

    // File 51: the header line, then the governing point's line (record 2).
    ASSERT_EQ(f51_.size(), 160u);
    EXPECT_EQ(f51_.substr(80 + 9, 2), "Du");
    EXPECT_EQ(count("Warning 186 61"), 1);
    EXPECT_EQ(count("Warning 357 61"), 0);
    EXPECT_EQ(count("Warning 357 62"), 0);
}

// The shipped file holds only a few rows: both nozzles need curves it does not
// have, the fitted sets cannot stand in, each nozzle ends with status 1 and no
// record, and each missing curve is named once for the run.
TEST_F(WrcEndToEnd, ShippedCurveFileNamesEachMissingCurveOnce) {
    // An earlier job's local-stress lines under the same prefix are not this
    // run's: the run writes none and none may be left.
    test::writeFile(scratch("WRCSHP", 51), std::string(800, 'X'));
    runFrom(PYRLE_TEST_INSTALL_DIR, "WRCSHP");
    EXPECT_EQ(f51_, "");
    EXPECT_EQ(DSKIDX.first(static_cast<int>(wrcResultComponent(1))), 0);
    EXPECT_EQ(DSKIDX.first(static_cast<int>(wrcResultComponent(2))), 0);
    EXPECT_EQ(count("Warning 357 61"), 1);
    EXPECT_EQ(count("Warning 357 62"), 1);
    EXPECT_EQ(count("Warning 186 61"), 0);
    const std::vector<std::string> told = curveMessages();
    ASSERT_FALSE(told.empty());
    for (std::size_t i = 0; i < told.size(); ++i) {
        EXPECT_NE(told[i].find("is not installed"), std::string::npos) << told[i];
        for (std::size_t j = i + 1; j < told.size(); ++j) EXPECT_NE(told[i], told[j]);
    }
    // gamma 31.5 lies between the curves 25 and 35 of the twelve-curve figures.
    bool named = false;
    for (const std::string& m : told) named = named || m.find("GAMMA 35") != std::string::npos;
    EXPECT_TRUE(named);
}

// tests/jobs/WRCHD1.RVT: WRC1 with nozzle 2 (NPS 10, OD 10.75, wall 0.365) on
// the front head cover, a torispherical cover of OD 24, given thickness 0.5 and
// crown radius 24, tube-side allowance 0.0625, p = 300; loads P 800, Mc 20000.
// The head calculation leaves the corroded crown radius 24 + 0.0625 = 24.0625
// in the cover's head block, so Rm = 24.0625 + (0.5 - 0.0625)/2 = 24.28125.
// The opening's pad, sized on the cover's given 0.5 in, is 0.3125, which makes
// T = 0.5 + 0.3125 - 0.0625 = 0.75;
// r0 = 5.375, t_n = 0.365 - 0.0625 = 0.3025, rm = 5.375 - 0.3025/2 = 5.22375,
// gamma_s = rm/t_n = 17.268595, rho = T/t_n = 2.4793388,
// U = r0/sqrt(Rm T) = 5.375/sqrt(18.210938) = 1.2595410: inside every band.
// Pressure: p (Ro - 0.8 tc)/(2 tc) = 300 (12 - 0.35)/0.875 = 3994.2857.
// Every sphere curve reads 0.5: P/T^2 = 1422.2222, membrane 0.5 Kn P/T^2 =
// 1073.778, bending 6 x 0.5 Kb P/T^2 = 5290.667 in both directions; A and B carry
// P alone, so Au = |-1073.778 - 5290.667 + 3994.286| = 2370.159 and
// Al = -1073.778 + 5290.667 + 3994.286 = 8211.175.
TEST_F(WrcEndToEnd, NozzleOnATorisphericalCoverGivesTheLocalStressRecord) {
    runFrom(syntheticInstall(), "WRCHD1", "WRCHD1.RVT");
    EXPECT_TRUE(curveMessages().empty()) << curveMessages().front();
    EXPECT_EQ(count("Warning 357 62"), 0);

    const int c = static_cast<int>(wrcResultComponent(2));
    ASSERT_GT(DSKIDX.first(c), 0);
    EXPECT_EQ(stored(c, 3, 76), 2.0f);  // the sphere road
    EXPECT_NEAR(stored(c, 3, 74), 24.28125, 1e-5);
    EXPECT_NEAR(stored(c, 1, 1), 0.75, 1e-6);
    EXPECT_NEAR(stored(c, 1, 2), 17.268595, 1e-4);
    EXPECT_NEAR(stored(c, 1, 3), 2.4793388, 1e-5);
    EXPECT_NEAR(stored(c, 1, 4), 1.2595410, 1e-5);
    EXPECT_NEAR(stored(c, 1, 5), 0.3025, 1e-6);
    EXPECT_NEAR(stored(c, 1, 7), 5.22375, 1e-5);
    EXPECT_NEAR(stored(c, 2, 59), 3994.2857, 0.01);
    EXPECT_NEAR(stored(c, 2, 60), 3994.2857, 0.01);
    EXPECT_NEAR(stored(c, 3, 17), 2370.159, 0.01);
    EXPECT_NEAR(stored(c, 3, 18), 8211.175, 0.01);
}

}  // namespace
}  // namespace pyrle
