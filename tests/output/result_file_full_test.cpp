// The result record file on a full disk: it keeps whole lines only, and the run
// says it was not written whole.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "data/run.h"
#include "services/results.h"
#include "support/file_size_limit.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

using test::readFile;

// The lines of the file, each checked to be one whole record "K<n>,<n>,0"
// and numbered on from `first`: none cut, none missing in between.
int wholeRecordsFrom(const std::string& text, int first) {
    EXPECT_TRUE(text.empty() || text.ends_with("\r\n"));
    std::istringstream in(text);
    int n = first;
    for (std::string line; std::getline(in, line); ++n)
        EXPECT_EQ(line, "K" + std::to_string(n) + "," + std::to_string(n) + ",0\r") << "line " << n;
    return n - first;
}

TEST(ResultFileFull, TheFileIsCutBackToItsLastWholeLineAndSaidOnce) {
    test::RecordingHost host;
    test::TempDir dir;
    const std::string path = dir.str() + "JOB.RES";
    const std::string said = "PYRLE - Result record file not written whole: ";
    const std::string named = path.size() + said.size() <= 80 ? path : "..." + path.substr(path.size() - (80 - said.size() - 3));
    struct Case {
        const char* what;
        bool appended;
    };
    for (const Case& c : {Case{"a new file", false}, Case{"after an earlier run's records", true}}) {
        host.rec().messages.clear();
        const std::string earlier = "K0,0,0\r\n";
        test::writeFile(path, c.appended ? earlier : "");
        {
            test::FileSizeLimit full(1000);
            ASSERT_TRUE(OpenResultLog(path.c_str()));
            for (int k = 1; k <= 1000; ++k) WriteResultIntAlways("K" + std::to_string(k), k);
            WriteResultRawText("after the cut\r\n");
            CloseResultLog();
        }
        const std::string text = readFile(path);
        EXPECT_LE(text.size(), 1000u) << c.what;
        EXPECT_GT(text.size(), 980u) << c.what;  // every line the disk took stays
        EXPECT_GT(wholeRecordsFrom(text, c.appended ? 0 : 1), 60) << c.what;
        EXPECT_EQ(host.rec().messages, std::vector<std::string>{said + named}) << c.what;
    }

    // The next run starts whole again.
    host.rec().messages.clear();
    ASSERT_TRUE(OpenResultLog(path.c_str()));
    WriteResultIntAlways("K1", 1);
    CloseResultLog();
    EXPECT_TRUE(host.rec().messages.empty());
}

// A run writes thousands of lines: they reach the file a block at a time.
TEST(ResultFileFull, LinesReachTheFileInBlocks) {
    auto writes = [] {
        std::ifstream io("/proc/self/io");
        std::string key;
        long value = 0;
        while (io >> key >> value)
            if (key == "syscw:") return value;
        return -1L;
    };
    if (writes() < 0) GTEST_SKIP() << "no /proc/self/io";
    test::RecordingHost host;
    test::TempDir dir;
    const std::string path = dir.str() + "JOB.RES";
    const long before = writes();
    ASSERT_TRUE(OpenResultLog(path.c_str()));
    for (int k = 1; k <= 3000; ++k) WriteResultIntAlways("K" + std::to_string(k), k);  // about 40 kB
    CloseResultLog();
    EXPECT_LT(writes() - before, 20);  // one write, not 3000; a sanitizer may add a few
    EXPECT_EQ(wholeRecordsFrom(readFile(path), 1), 3000);
    EXPECT_TRUE(host.rec().messages.empty());
}

}  // namespace
}  // namespace pyrle
