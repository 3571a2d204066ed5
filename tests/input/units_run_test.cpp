// A US job with the change line "MEAS 2" run through EN: the working records
// reach the host in SI units. tests/jobs/MEAS2.RVT is examples/E1.RVT (TEMA BEM,
// US customary) with that change line in place of its own. Read back: the
// Master Array (scratch file 63), the run settings (69) and the result record
// file. Every expected value is worked by hand from the job's items.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "pyrle/engine.h"
#include "support/recording_host.h"
#include "support/result_records.h"
#include "support/scratch_bytes.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::f32;
using test::readFile;

fs::path scratch(const std::string& output, int unit) {
    fs::path dir = files::tempFolder();
    if (fs::is_directory(dir / "RVOXTEMP")) dir /= "RVOXTEMP";
    return dir / (output + std::to_string(unit) + ".TMP");
}

class MeasRun : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path job = fs::path(PYRLE_TEST_JOBS_DIR) / "MEAS2.RVT";
        fs::copy_file(job, dir_.path() / job.filename(), fs::copy_options::overwrite_existing);
        for (int unit : {63, 69}) fs::remove(scratch("MEASRN", unit));
        const fs::path results = dir_.path() / "MEASRN.RES";
        EN(0, PYRLE_TEST_INSTALL_DIR, (dir_.path() / job.filename()).c_str(), "BATCH", "MEASRN", results.c_str());
        ASSERT_EQ(host_.rec().aborts, 0);
        results_ = readFile(results);
        f63_ = readFile(scratch("MEASRN", 63));
        f69_ = readFile(scratch("MEASRN", 69));
        ASSERT_EQ(test::frames(f63_), std::vector<std::uint32_t>{25200});
        ASSERT_EQ(test::frames(f69_), std::vector<std::uint32_t>{2416});
    }
    // MASTARR(j, k) behind the 400 characters of the heading lines.
    float cell(int j, int k) const {
        return f32(f63_, 4 + 400 + 800 * static_cast<std::size_t>(k - 1) + 4 * static_cast<std::size_t>(j - 1));
    }
    float word(int w) const { return f32(f69_, 4 + 4 * static_cast<std::size_t>(w - 1)); }
    double result(const std::string& key) const {
        const test::Elements e = test::Records(results_)[key];
        return e.size() == 1 ? std::stod(e[0]) : std::nan("");
    }

    test::RecordingHost host_;
    test::TempDir dir_;
    std::string results_, f63_, f69_;
};

// Design pressures with their static heads: 150 + 49/72 and 300 + 62/72 psi
// (liquid on both sides, 24 in high) in bar.
constexpr double ShellBar = (150.0 + 49.0 / 72.0) * 0.06894757;  // 10.389058
constexpr double TubeBar = (300.0 + 62.0 / 72.0) * 0.06894757;   // 20.743643

TEST_F(MeasRun, TheWorkingRecordsAreInSiUnits) {
    struct Cell {
        int j, k;
        double value;
    };
    const Cell cells[] = {
        {124, 4, 2.0},                                 // UNITSY
        {1, 3, 609.6}, {2, 3, 609.6}, {123, 9, 609.6},  // 24 in
        {38, 3, 19.05}, {38, 4, 2.1082}, {38, 6, 23.8125}, {38, 7, 4876.8},  // tubes 3/4 in, 0.083, 15/16, 192 in
        {38, 1, 1.0},                                  // plain tubes: no fins per length
        {39, 10, 304.8}, {47, 6, 762.0}, {48, 6, 4114.8},  // baffle spacing 12 in, saddles at 30 and 162 in
        {124, 6, 3.175}, {125, 6, 1.5875},             // corrosion 1/8 and 1/16 in
        {124, 1, ShellBar}, {125, 1, TubeBar},
        {124, 5, 176.666649}, {125, 5, 121.111099},    // 350 and 250 F
        {129, 1, 176.666649}, {130, 1, 79.4444365},    // tubesheet 350 F, mean metal 175 F
        {124, 9, 101.666657}, {125, 9, 54.444439},     // shell 215 F, tube 130 F
        // Kind 0 in columns 1 to 13, and columns 14 to 31, keep their values.
        {124, 3, 150.0}, {125, 3, 300.0}, {124, 7, 2.0}, {38, 5, 368.0},
        {41, 19, 150.0}, {42, 19, 300.0}, {124, 22, 350.0}, {41, 18, 24.0},
    };
    for (const Cell& c : cells)
        EXPECT_NEAR(cell(c.j, c.k), c.value, 2e-6 * std::fmax(1.0, std::fabs(c.value)))
            << "MASTARR(" << c.j << "," << c.k << ")";
}

TEST_F(MeasRun, TheRunSettingsFollowTheNewUnits) {
    EXPECT_EQ(word(11), 2.0f);
    EXPECT_EQ(word(95), 2.0f);
    EXPECT_EQ(word(1), 1.0f);     // thickness increment 1 mm
    EXPECT_EQ(word(100), 25.4f);  // length factor
    EXPECT_EQ(word(98), 0.006894757f);
    EXPECT_NEAR(word(70), 0.1 * ShellBar, 2e-6);  // N/mm2
    EXPECT_NEAR(word(71), 0.1 * TubeBar, 4e-6);
}

TEST_F(MeasRun, TheResultRecordsCarryTheConvertedValues) {
    EXPECT_NEAR(result("DesTempSS"), 176.666649, 1e-4);
    EXPECT_NEAR(result("DesTempTS"), 121.111099, 1e-4);
    EXPECT_NEAR(result("CorAllowSS"), 3.175, 1e-5);
    EXPECT_NEAR(result("TshMeanMetalTemp"), 79.4444365, 1e-4);
    // The design pressure without its static head lies in column 19: not converted.
    EXPECT_NEAR(result("DesPressSS"), 150.0, 1e-6);
    EXPECT_TRUE(host_.rec().messages.empty());
}

}  // namespace
}  // namespace pyrle
