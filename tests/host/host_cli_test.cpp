// The command-line host as people and scripts use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "host/host_run.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::copyExample;
using test::copyJob;
using test::has;
using test::Install;
using test::Outcome;
using test::q;
using test::runHost;
using test::runProgram;

// The scratch files of a prefix, as the summary lists them under "scratch files:".
std::vector<std::string> listedScratch(const std::string& out) {
    std::vector<std::string> paths;
    std::istringstream in(out);
    bool inList = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("scratch files:      ", 0) == 0) inList = true;
        else if (!inList || line.rfind("                    ", 0) != 0) inList = false;
        if (inList) paths.push_back(line.substr(20));
    }
    return paths;
}

TEST(Host, UsageErrorsExitWithTwoAndDoNotRunTheEngine) {
    test::TempDir dir;
    for (const std::string& args : std::initializer_list<std::string>{
             "", "run", "walk", "run " + dir.str() + "ABSENT.RVT", "run X.RVT --bogus", "run X.RVT --code-year abc",
             "run X.RVT --output"}) {
        const Outcome o = runHost(dir, args);
        EXPECT_EQ(o.status, 2) << args;
        EXPECT_TRUE(has(o.err, "usage: pyrle run")) << args;
        EXPECT_FALSE(has(o.err, "PYRLE ->")) << args;
        EXPECT_EQ(o.out, "") << args;
    }
    EXPECT_TRUE(has(runHost(dir, "run " + dir.str() + "ABSENT.RVT").err, "no job file"));
}

TEST(Host, HelpAndVersionGoToStandardOutputWithExitZero) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    for (const std::string& args : {std::string("--help"), std::string("-h"), std::string("run --help"),
                                    "run " + job + " -h"}) {
        const Outcome o = runHost(dir, args);
        EXPECT_EQ(o.status, 0) << args;
        EXPECT_EQ(o.err, "") << args;
        EXPECT_TRUE(has(o.out, "usage: pyrle run JOB.RVT")) << args;
        // Every option on a line of its own that says its default.
        for (const char* option : {"--install DIR", "--output NAME", "--results FILE", "--append", "--option TEXT",
                                   "--user-data DIR", "--code-year N", "--answers FILE", "--tube-layout",
                                   "--verbose"}) {
            const std::regex line(std::string("\n  ") + option + " +[^\n]+\\(default: [^\n]+\\)\n");
            EXPECT_TRUE(std::regex_search(o.out, line)) << option << "\n" << o.out;
        }
    }
    EXPECT_FALSE(fs::exists(dir.path() / "START1.RES"));  // help runs nothing

    for (const std::string args : {"--version", "run --version"}) {
        const Outcome o = runHost(dir, args);
        EXPECT_EQ(o.status, 0) << args;
        EXPECT_EQ(o.err, "") << args;
        EXPECT_TRUE(std::regex_match(o.out, std::regex("pyrle [0-9]+\\.[0-9]+(\\.[0-9]+)*\n"))) << o.out;
    }
}

TEST(Host, ACompleteRunEndsWithASummaryOfWhatItWrote) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    const Outcome o = runHost(dir, "run " + job + Install + " --output HOSTJOB");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.err, "PYRLE -> Starting the EN calculation...")) << o.err;
    EXPECT_TRUE(has(o.err, "PYRLE -> EN calculation is done.")) << o.err;
    EXPECT_TRUE(std::regex_search(o.out, std::regex("^status: +complete\n"
                                                    // 744: the default saddles of a shell
                                                    // without dimensions cannot be checked;
                                                    // 108: the design code's default lug
                                                    // material has no databank data yet.
                                                    "messages: +1 error, 1 warning, 0 notes\n"
                                                    "elapsed: +[0-9]+\\.[0-9]{2} s\n"
                                                    "result record file: ")))
        << o.out;
    EXPECT_TRUE(has(o.out, "result record file: " + dir.str() + "START1.RES\n")) << o.out;
    EXPECT_TRUE(has(o.out, "report output file: " + dir.str() + "HOSTJOB.RVO\n")) << o.out;
    // Each scratch file listed is there, under the prefix; the run's copy for the host among them.
    const std::vector<std::string> scratch = listedScratch(o.out);
    const std::string copy63 = std::string(std::getenv("TMPDIR")) + "/HOSTJO63.TMP";
    EXPECT_TRUE(std::find(scratch.begin(), scratch.end(), copy63) != scratch.end()) << o.out;
    for (const std::string& p : scratch) {
        EXPECT_TRUE(fs::exists(p)) << p;
        EXPECT_EQ(fs::path(p).filename().string().substr(0, 6), "HOSTJO") << p;
    }
}

// The engine keeps its folders with backslashes; the host shows where the files
// are on this machine.
TEST(Host, PathsAreShownAsPathsOfThisMachine) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    const fs::path rvox = fs::path(std::getenv("TMPDIR")) / "RVOXTEMP";
    fs::create_directory(rvox);
    const Outcome o = runHost(dir, "run " + job + Install + " --output HOSTJOB");
    fs::remove_all(rvox);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.out, "scratch files:      " + rvox.string() + "/HOSTJO")) << o.out;
    EXPECT_FALSE(has(o.out, "\\")) << o.out;

    const Outcome missing = runHost(dir, "run " + job + " --install " + dir.str() + "no-install/");
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(has(missing.err, "cannot open: " + dir.str() + "no-install/DAT/PDA/N_STDOPR.PDA\n")) << missing.err;
}

TEST(Host, AFatalStartUpExitsWithOneAndSaysWhy) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "NODATA.RVT");
    const Outcome o = runHost(dir, "run " + job + Install);
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(has(o.err, "PYRLE - Does not contain sufficient data to execute")) << o.err;
    EXPECT_TRUE(has(o.out, "status:             stopped: PYRLE - Does not contain sufficient data to execute\n"))
        << o.out;
}

// A second run of a job replaces its report and result record file; --append
// adds to them. The messages counted are the run's own.
TEST(Host, ASecondRunReplacesTheOldFilesUnlessAppending) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    // Code year 1998 under design code 1 posts one note; the default saddles of
    // a shell without dimensions cannot be checked (one warning, 744).
    std::string text = test::readFile(job);
    const std::string code = "\"1\",2,2.7";
    text.replace(text.find(code), code.size(), "\"1\",2,1");
    test::writeFile(job, text);
    const std::string args = "run " + job + Install + " --code-year 1998";
    const fs::path report = dir.path() / "START1.RVO", results = dir.path() / "START1.RES";

    const Outcome first = runHost(dir, args);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string report1 = test::readFile(report), results1 = test::readFile(results);
    ASSERT_FALSE(report1.empty());
    ASSERT_TRUE(has(results1, "Message,Note; 773;")) << results1;
    EXPECT_TRUE(has(first.out, "messages:           0 errors, 1 warning, 1 note\n")) << first.out;

    const Outcome second = runHost(dir, args);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(test::readFile(report).size(), report1.size());
    EXPECT_EQ(test::readFile(results), results1);
    EXPECT_TRUE(has(second.out, "messages:           0 errors, 1 warning, 1 note\n")) << second.out;

    const Outcome appended = runHost(dir, args + " --append");
    EXPECT_EQ(appended.status, 0) << appended.err;
    EXPECT_EQ(test::readFile(report).size(), 2 * report1.size());
    EXPECT_EQ(test::readFile(results), results1 + results1);
    EXPECT_TRUE(has(appended.out, "messages:           0 errors, 1 warning, 1 note\n")) << appended.out;
    EXPECT_TRUE(has(appended.out, "report output file: " + report.string() + "\n")) << appended.out;
}

// The messages counted are the result file's message lines however long the
// file: E1's records run past two of the blocks the host reads (16 KB); its
// message lines, counted here line by line, are 7 warnings and 10 notes, and
// the second run (appended) counts its own.
TEST(Host, MessagesOfALongResultFileAreCountedLineByLine) {
    test::TempDir dir;
    const std::string job = copyExample(dir);
    const fs::path results = dir.path() / "E1.RES";
    const auto counted = [](const std::string& text) {
        std::map<std::string, int> n;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Message,", 0) == 0) ++n[line.substr(8, line.find(';') - 8)];
        return n;
    };
    const Outcome first = runHost(dir, "run " + job + Install);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string text = test::readFile(results);
    ASSERT_GT(text.size(), 2u * 16384u);
    const std::map<std::string, int> n = counted(text);
    EXPECT_EQ(n, (std::map<std::string, int>{{"Note", 10}, {"Warning", 7}}));
    EXPECT_TRUE(has(first.out, "messages:           0 errors, 7 warnings, 10 notes\n")) << first.out;
    const Outcome appended = runHost(dir, "run " + job + Install + " --append");
    ASSERT_EQ(appended.status, 0) << appended.err;
    EXPECT_EQ(counted(test::readFile(results).substr(text.size())), n);
    EXPECT_TRUE(has(appended.out, "messages:           0 errors, 7 warnings, 10 notes\n")) << appended.out;
}

// Only files the run wrote are named as written: not an earlier run's scratch
// file. Outputs the run could not write (a folder at the report's path, a
// result record file in a folder that is not there) are found at the door: the
// engine is not called, and the status says why.
TEST(Host, FilesTheRunDidNotWriteAreNotNamed) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    const fs::path tmp = std::getenv("TMPDIR");
    test::writeFile(tmp / "START199.TMP", "an earlier run's");
    const Outcome o = runHost(dir, "run " + job + Install);
    fs::remove(tmp / "START199.TMP");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_FALSE(has(o.out, "START199")) << o.out;
    EXPECT_FALSE(listedScratch(o.out).empty()) << o.out;

    fs::remove(dir.path() / "START1.RVO");
    fs::create_directory(dir.path() / "START1.RVO");  // no report can be written there
    const Outcome folder = runHost(dir, "run " + job + Install + " --append");
    EXPECT_EQ(folder.status, 2) << folder.err;
    EXPECT_TRUE(has(folder.err, "the report output file " + dir.str() + "START1.RVO is a folder\n")) << folder.err;
    EXPECT_TRUE(fs::is_directory(dir.path() / "START1.RVO"));
    fs::remove(dir.path() / "START1.RVO");

    const std::string results = dir.str() + "absent/START1.RES";
    const Outcome absent = runHost(dir, "run " + job + Install + " --results " + results);
    EXPECT_EQ(absent.status, 2) << absent.err;
    EXPECT_TRUE(has(absent.err, "cannot lock the result record file " + results + " in its folder: No such file or "
                                "directory\n")) << absent.err;
    EXPECT_FALSE(has(absent.err, "PYRLE ->")) << absent.err;
    EXPECT_FALSE(has(absent.out, "status:")) << absent.out;
}

// The output name is the job name when it fits; a longer one gives its first
// fifteen characters; a name the engine would refuse is refused before it runs.
TEST(Host, TheOutputNameFitsOrTheHostAsksForOne) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT", "ABCDEFGHIJKLMNOPQRST.RVT");
    const Outcome o = runHost(dir, "run " + job + Install);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::exists(dir.path() / "ABCDEFGHIJKLMNO.RVO"));
    EXPECT_TRUE(fs::exists(dir.path() / "ABCDEFGHIJKLMNOPQRST.RES"));
    EXPECT_TRUE(has(o.out, "report output file: " + dir.str() + "ABCDEFGHIJKLMNO.RVO\n")) << o.out;

    struct Case {
        std::string job;     // as named in the job folder
        std::string output;  // given with --output, or none
    };
    for (const Case& c : {Case{"my job.RVT", ""}, Case{"-lead.RVT", ""}, Case{"A..B.RVT", ""},
                          Case{"START1.RVT", "A*B"}, Case{"START1.RVT", "-x"}, Case{"START1.RVT", "SIXTEENCHARACTER"},
                          Case{"START1.RVT", "a/b"}, Case{"START1.RVT", "a..b"}, Case{"START1.RVT", "tab\there"}}) {
        test::TempDir folder;
        const std::string path = copyJob(folder, "START1.RVT", c.job);
        const std::string output = c.output.empty() ? "" : " --output " + q(c.output);
        const Outcome refused = runHost(folder, "run " + q(path) + Install + output);
        EXPECT_EQ(refused.status, 2) << c.job << " " << c.output;
        EXPECT_TRUE(has(refused.err, "--output")) << refused.err;
        EXPECT_FALSE(has(refused.err, "PYRLE ->")) << refused.err;
        int files = 0;
        for (const auto& e : fs::directory_iterator(folder.path()))
            if (e.path().extension() != ".txt") ++files;
        EXPECT_EQ(files, 1) << c.job << " " << c.output;  // the job alone
    }
}

// A copy of the host with the stand-in engine beside it: the host takes the
// engine it finds there.
using test::HostWithFakeEngine;

// Two jobs of a batch whose output names share their first six characters in one
// temporary folder: the engine refuses the second, the host says what to do
// and exits with the status of a run to be made again later.
TEST(Host, CollidingScratchNamesAreExplained) {
    HostWithFakeEngine fake;
    test::TempDir dir;
    const std::string job = dir.str() + "JOB0002.RVT";
    const std::string refusal = "PYRLE - Scratch files in use by another run: JOB000 /tmp/";
    test::writeFile(job, "message " + refusal + "\nabort\n");
    const Outcome o = runProgram(dir, fake.host, "run " + job);
    EXPECT_EQ(o.status, 4);  // not made: another run holds its files
    EXPECT_TRUE(has(o.err, refusal)) << o.err;
    EXPECT_TRUE(has(o.err, "two jobs' output names share their first six characters")) << o.err;
    EXPECT_TRUE(has(o.err, "its own $TMPDIR")) << o.err;
    EXPECT_TRUE(has(o.err, "\"JOB000\"")) << o.err;
    EXPECT_TRUE(has(o.out, "status:             stopped: " + refusal)) << o.out;

    test::writeFile(job, "message PYRLE - Something else\nabort\n");
    const Outcome other = runProgram(dir, fake.host, "run " + job);
    EXPECT_EQ(other.status, 1);
    EXPECT_FALSE(has(other.err, "six characters")) << other.err;
}

// Installed under a prefix, the host finds its engine and its data there.
TEST(Host, AnInstalledHostRunsTheExampleJob) {
    test::TempDir prefix, dir;
    const Outcome install = runProgram(dir, PYRLE_TEST_CMAKE, std::string("--install ") + q(PYRLE_TEST_BUILD_DIR) +
                                                                  " --prefix " + q(prefix.path().string()));
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    // Only what a run reads is installed: the page emitter's test pages stay with the tests.
    for (const char* name : {"Z_TS.ENG", "Z_TSINDX.ENG", "Z_TS.GER", "Z_TSINDX.GER"})
        EXPECT_FALSE(fs::exists(prefix.path() / "share" / "pyrle" / "DAT" / "LAN" / name)) << name;
    EXPECT_TRUE(fs::exists(prefix.path() / "share" / "pyrle" / "DAT" / "LAN" / "B_EN.ENG"));
    const std::string job = copyExample(dir);
    const Outcome o = runProgram(dir, (prefix.path() / "bin" / "pyrle").string(), "run " + job + " --verbose");
    EXPECT_EQ(o.status, 0) << o.err;
    const auto at = o.err.find("engine:         ");
    ASSERT_NE(at, std::string::npos) << o.err;
    const std::string engine = o.err.substr(at + 16, o.err.find('\n', at) - at - 16);
    EXPECT_EQ(engine.rfind(prefix.str(), 0), 0u) << engine;
    EXPECT_EQ(fs::path(engine).filename(), PYRLE_TEST_LIBRARY_NAME);
    EXPECT_TRUE(has(o.err, "install folder: " + prefix.str() + "share/pyrle/\n")) << o.err;
    EXPECT_TRUE(has(o.out, "report output file: " + dir.str() + "E1.RVO\n")) << o.out;
    EXPECT_TRUE(fs::file_size(dir.path() / "E1.RVO") > 0);
}

}  // namespace
}  // namespace pyrle
