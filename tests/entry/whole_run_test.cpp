// The example job through EN from start to end: the report's eight sections,
// the scratch copies the host reads after the run, and the revision counter
// that a second run of the same loaded engine carries on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "platform/files.h"
#include "pyrle/engine.h"
#include "services/system_services.h"
#include "support/recording_host.h"
#include "support/scratch_bytes.h"

namespace pyrle {
namespace {

using test::f32;
using test::frames;

namespace fs = std::filesystem;
using test::readFile;

// Scratch file `unit` of the last run, where the host finds it.
fs::path wholeRunScratch(int unit) {
    fs::path dir = files::tempFolder();
    if (fs::is_directory(dir / "RVOXTEMP")) dir /= "RVOXTEMP";
    return dir / ("E1WHOL" + std::to_string(unit) + ".TMP");
}

// The section lines of a report, each of which must end in CR LF.
std::vector<std::string> sectionLines(const std::string& report) {
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[Section", 0) != 0) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        else line += " (no CR)";
        lines.push_back(line);
    }
    return lines;
}

TEST(WholeRun, TheExampleJobLeavesItsReportSectionsAndScratchCopies) {
    test::RecordingHost host;
    test::TempDir job;
    fs::copy_file(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", job.path() / "E1.RVT");
    const std::string jobPath = job.str() + "E1.RVT";
    const std::string results = job.str() + "E1.RES";
    auto run = [&] {
        for (int unit : {55, 61, 63, 67, 69}) fs::remove(wholeRunScratch(unit));
        EN(0, PYRLE_TEST_INSTALL_DIR, jobPath.c_str(), "BATCH", "E1WHOLE", results.c_str());
    };

    run();
    const auto& rec = host.rec();
    EXPECT_EQ(rec.aborts, 0);
    for (const std::string& m : rec.messages) EXPECT_EQ(m.rfind("Scratch file", 0), std::string::npos) << m;
    const std::vector<std::string> sections{
        "[Section Start] DetMAWP-MDMT-HY", "[Section End]", "[Section Start] DetMainComp", "[Section End]",
        "[Section Start] DetFlanges",      "[Section End]", "[Section Start] DetTubesheets", "[Section End]",
        "[Section Start] DetNozzles",      "[Section End]", "[Section Start] DetSupports",   "[Section End]",
        "[Section Start] DetWindSeismic",  "[Section End]", "[Section Start] DetLiftLugs",   "[Section End]"};
    const fs::path report = job.path() / "E1WHOLE.RVO";
    EXPECT_EQ(sectionLines(readFile(report)), sections);
    EXPECT_EQ(LANGCD.page.view(), "ENG");  // item 24 = 1

    // File 61: items and change lines (20000 + 1440), the texts (400 + 240 +
    // 2000 + 300 + 200), the job records (800), the separate list (50 x 40).
    const std::string f61 = readFile(wholeRunScratch(61));
    EXPECT_EQ(frames(f61), (std::vector<std::uint32_t>{21440, 3140, 800, 2000}));
    EXPECT_EQ(f32(f61, 4 + 4 * (24 - 1)), 1.0f);
    EXPECT_EQ(f61.substr(4 + 21440 + 8, 41), "E1 FIXED TUBESHEET EXCHANGER BEM 600-4877");

    // File 63: the five heading lines (400) and the Master Array (24800).
    EXPECT_EQ(frames(readFile(wholeRunScratch(63))), (std::vector<std::uint32_t>{25200}));

    // File 67: the change list (40 values), saved whatever the design code.
    EXPECT_EQ(frames(readFile(wholeRunScratch(67))), (std::vector<std::uint32_t>{160}));

    // File 55: the store index as it stands (300 + 300 integers of 8 bytes).
    const std::string f55 = readFile(wholeRunScratch(55));
    ASSERT_EQ(frames(f55), (std::vector<std::uint32_t>{4800}));
    EXPECT_EQ(std::memcmp(f55.data() + 4, &DSKIDX, sizeof DSKIDX), 0);

    // File 69 (2416 bytes) is written before the output section counts the run.
    const std::string f69 = readFile(wholeRunScratch(69));
    ASSERT_EQ(frames(f69), (std::vector<std::uint32_t>{2416}));
    const float revision = RUNSET(run::RevisionCounter);
    EXPECT_EQ(f32(f69, 4 + 4 * (41 - 1)), revision - 1.0f);

    // A second run appends its sections and counts on.
    run();
    std::vector<std::string> twice = sections;
    twice.insert(twice.end(), sections.begin(), sections.end());
    EXPECT_EQ(sectionLines(readFile(report)), twice);
    EXPECT_EQ(RUNSET(run::RevisionCounter), revision + 1.0f);
}

}  // namespace
}  // namespace pyrle
