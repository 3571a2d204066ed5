// Change codes in whole runs through EN: the lists an include file fills reach
// the output section and the host's scratch copies, and a bad code is named
// once per run though both sections apply the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/words.h"
#include "entry/output_routines.h"
#include "input/input.h"
#include "platform/files.h"
#include "pyrle/engine.h"
#include "services/files_service.h"
#include "support/recording_host.h"
#include "support/scratch_bytes.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::f32;
using test::frames;
using test::le32;
using test::readFile;

// The change list as the output section holds it when it applies the lines again.
float g_listAtOutput[40];

void recordingChange(std::int64_t& section, std::int64_t& unitChange, std::int64_t& option, std::int64_t& unitRequest) {
    for (int k = 1; k <= 40; ++k) g_listAtOutput[k - 1] = INPTXT.CHGXY(k);
    B_CHANGE(section, unitChange, option, unitRequest);
}

class ChangeCodesRun : public ::testing::Test {
protected:
    void TearDown() override { outputRoutines = defaultOutputRoutines(); }

    void run(const std::string& job, const std::vector<std::string>& includes) {
        copy(job);
        for (const std::string& f : includes) copy(f);
        const std::string results = dir_.str() + "CHG.RES";
        EN(0, PYRLE_TEST_INSTALL_DIR, (dir_.str() + job).c_str(), "BATCH", "CHGRUN", results.c_str());
    }
    void copy(const std::string& fixture) {
        fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / fixture, dir_.path() / fixture,
                      fs::copy_options::overwrite_existing);
    }
    // Scratch file `unit` of the last run.
    static std::string scratch(std::int64_t unit) { return readFile(files::nativePath(ScratchPath(unit))); }
    int changeMessages() {
        const auto& m = host_.rec().messages;
        return static_cast<int>(std::count_if(m.begin(), m.end(), [](const std::string& s) {
            return s.rfind("PYRLE - Change", 0) == 0 || s.rfind("Scratch file", 0) == 0;
        }));
    }

    test::RecordingHost host_;
    test::TempDir dir_;
};

TEST_F(ChangeCodesRun, TheXyListOfAnIncludeFileIsReadBackByTheOutputSection) {
    // CODE 2 FILE CHGLIST; the include holds "xy 5, 6" and "7.5".
    std::fill(std::begin(g_listAtOutput), std::end(g_listAtOutput), -1.0f);
    outputRoutines.B_CHANGE = recordingChange;
    run("CHGXY2.RVT", {"CHGLIST.RVI"});
    EXPECT_EQ(host_.rec().aborts, 0);
    EXPECT_EQ(changeMessages(), 0);

    // Read back from the copy the calculation section wrote, not the start-up's.
    const float expected[40] = {0.0f, 5.0f, 6.0f, 7.5f};
    for (int k = 0; k < 40; ++k) EXPECT_EQ(g_listAtOutput[k], expected[k]) << "element " << k + 1;

    const std::string f67 = scratch(67);
    ASSERT_EQ(frames(f67), std::vector<std::uint32_t>{160});
    for (int k = 0; k < 40; ++k) EXPECT_EQ(f32(f67, 4 + 4 * static_cast<std::size_t>(k)), expected[k]) << k + 1;
}

TEST_F(ChangeCodesRun, TheDaListReachesItsCopyUnderDesignCode3) {
    // CODE 3 FILE CHGDAL; the include holds "DA 5 6" and "7.5".
    run("CHGDA3.RVT", {"CHGDAL.RVI"});
    EXPECT_EQ(host_.rec().aborts, 0);
    EXPECT_EQ(changeMessages(), 0);
    const std::string f68 = scratch(68);
    ASSERT_EQ(frames(f68), std::vector<std::uint32_t>{120});
    // The four bytes of 5.0, 6.0 and 7.5 as 4-byte reals.
    const std::uint32_t expected[30] = {0, 0x40A00000u, 0x40C00000u, 0x40F00000u};
    for (int k = 0; k < 30; ++k) EXPECT_EQ(le32(f68, 4 + 4 * static_cast<std::size_t>(k)), expected[k]) << k + 1;
}

TEST_F(ChangeCodesRun, ABadCodeIsNamedOncePerRun) {
    // "QQQQ 5 DEMO 1" and "SHTH 0.5": both sections apply the lines.
    const std::string said = "PYRLE - Change line 1: code QQQQ 5 not applied";
    const auto count = [&] {
        const auto& m = host_.rec().messages;
        return std::count(m.begin(), m.end(), said);
    };
    run("CHGBAD.RVT", {});
    EXPECT_EQ(host_.rec().aborts, 0);
    EXPECT_EQ(count(), 1);
    run("CHGBAD.RVT", {});
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(INPARR(in::ShellRadiographyCategory), 1.0f);
    EXPECT_EQ(INPARR(in::ShellThicknessGiven), 0.5f);
}

}  // namespace
}  // namespace pyrle
