// The command-line host's plain-text report and drawing commands.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

struct CliOutcome {
    int status;
    std::string out;
    std::string err;
};

std::string cliQuote(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// The host run from inside the folder, with names relative to it.
CliOutcome runCliHost(const test::TempDir& dir, const std::string& args) {
    const std::string command = "cd " + cliQuote(dir.str()) + " && " + cliQuote(PYRLE_TEST_HOST) + " " + args +
                                " >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::readFile(dir.path() / "stdout.txt"),
            test::readFile(dir.path() / "stderr.txt")};
}

bool cliHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HostOutput, PlainTextReport) {
    test::TempDir dir;
    std::string row = "PAGE ROW";
    row.resize(80, ' ');
    test::writeFile(dir.path() / "R.RVO", row + "\t1  {\r\n$$$P.RFD  1  1  2  2\r\n[Section End]\r\n");
    CliOutcome o = runCliHost(dir, "text R.RVO");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(cliHas(o.out, "plain-text report:  " + (dir.path() / "R.RVX").string()));
    EXPECT_EQ(test::readFile(dir.path() / "R.RVX"), row + "\r\n[Section End]\r\n");
    o = runCliHost(dir, "text R.RVO other.txt");
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(fs::exists(dir.path() / "other.txt"));
    EXPECT_EQ(runCliHost(dir, "text NONE.RVO").status, 2);
}

// The example outline: converted, appended, wrapped and made a metafile, each
// file named once written.
TEST(HostOutput, DrawingCommands) {
    test::TempDir dir;
    fs::copy_file(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1OUTL.RVD", dir.path() / "E1OUTL.RVD");
    CliOutcome o = runCliHost(dir, "drawing rfd E1OUTL");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(cliHas(o.out, "drawing file:       " + (dir.path() / "E1OUTL.RFD").string()));
    const auto one = fs::file_size(dir.path() / "E1OUTL.RFD");
    EXPECT_EQ(test::readFile(dir.path() / "E1OUTL.RFD").substr(0, 7), std::string("RFD2.0\0", 7));

    EXPECT_EQ(runCliHost(dir, "drawing append E1OUTL.RFD BOOK.RFD 'E1 outline'").status, 0);
    EXPECT_EQ(runCliHost(dir, "drawing wrap E1OUTL.RVD BOOK.RFD").status, 0);
    EXPECT_EQ(fs::file_size(dir.path() / "BOOK.RFD"), one + 104 + 25 + fs::file_size(dir.path() / "E1OUTL.RVD"));

    o = runCliHost(dir, "drawing wmf E1OUTL.RVD E1OUTL.WMF 9800 2397");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(cliHas(o.out, "metafile:           " + (dir.path() / "E1OUTL.WMF").string()));
    // The outline is 45.7 wide and 12.18 high: (12180 - 1000) / 45700 x 9800 = 2397.46 units high.
    const std::string wmf = test::readFile(dir.path() / "E1OUTL.WMF");
    ASSERT_GT(wmf.size(), 22u);
    EXPECT_EQ(static_cast<unsigned char>(wmf[12]) | (static_cast<unsigned char>(wmf[13]) << 8), 2397);

    // A text drawing that draws nothing writes nothing, and the host says so.
    test::writeFile(dir.path() / "EMPTY.RVD", "T\n");
    o = runCliHost(dir, "drawing rfd EMPTY.RVD");
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(cliHas(o.err, "nothing was written"));
    for (const char* args : {"drawing", "drawing draw E1OUTL.RVD", "drawing wmf E1OUTL.RVD X.WMF 9800",
                             "drawing wmf E1OUTL.RVD X.WMF 9800 99999", "drawing rfd NONE.RVD"})
        EXPECT_EQ(runCliHost(dir, args).status, 2) << args;
}

}  // namespace
}  // namespace pyrle
