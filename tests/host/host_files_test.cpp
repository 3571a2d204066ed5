// The command-line host on what a careless or hostile user can leave at the paths
// a run writes: devices, pipes, sockets and links are left as they stand, and no
// run waits on a pipe.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/host_run.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::has;
using test::Install;
using test::Outcome;
using test::q;

// The host under a time limit: a run held by a pipe ends with status 124.
Outcome runLimited(const test::TempDir& dir, const std::string& environment, const std::string& args) {
    return test::runProgram(dir, "env", environment + " timeout -k 5 120 " + q(PYRLE_TEST_HOST) + " " + args);
}

bool makeSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.string().size() >= sizeof address.sun_path) return false;
    std::strcpy(address.sun_path, path.c_str());
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool ok = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (s >= 0) ::close(s);
    return ok;
}

enum class Thing { Pipe, Socket, Link };

// Plants the thing at path; false when it cannot be made here.
bool plant(Thing thing, const fs::path& path, const fs::path& target) {
    switch (thing) {
        case Thing::Pipe: return ::mkfifo(path.c_str(), 0600) == 0;
        case Thing::Socket: return makeSocket(path);
        case Thing::Link: fs::create_symlink(target, path); return true;
    }
    return false;
}

// Whatever stands at the result record file or the report that is not a regular
// file is neither removed (a device there would be deleted) nor appended to (a
// pipe would hold the run, a link would lead the records into its target): the
// run is refused with exit status 2 before the engine starts.
TEST(HostFiles, OutputPathsHoldingNoRegularFileAreLeftAndRefused) {
    test::TempDir dir;
    const std::string job = test::copyJob(dir, "START1.RVT");
    const fs::path results = dir.path() / "OUT.RES";
    const fs::path report = dir.path() / "START1.RVO";
    const fs::path target = dir.path() / "theirs";
    test::writeFile(target, "theirs");
    for (const Thing thing : {Thing::Pipe, Thing::Socket, Thing::Link}) {
        for (const fs::path& at : {results, report}) {
            for (const bool append : {false, true}) {
                fs::remove(at);
                if (!plant(thing, at, target)) continue;
                const fs::file_type type = fs::symlink_status(at).type();
                const Outcome o = runLimited(dir, "", "run " + q(job) + Install + " --results " + q(results.string()) +
                                                          (append ? " --append" : ""));
                const std::string what = at.filename().string() + " " + std::to_string(int(thing)) +
                                         (append ? " appending" : "");
                EXPECT_EQ(o.status, 2) << what << "\n" << o.err;
                EXPECT_TRUE(has(o.err, at.string() + (thing == Thing::Link ? " is a symbolic link" : " is not a regular file")))
                    << what << "\n" << o.err;
                EXPECT_EQ(fs::symlink_status(at).type(), type) << what;
                EXPECT_EQ(test::readFile(target), "theirs") << what;
                EXPECT_FALSE(has(o.out, "status:")) << what;  // the engine never ran
                fs::remove(at);
            }
        }
    }

    // The same for the PDF a print replaces.
    test::writeFile(dir.path() / "R.RVO", "");
    const fs::path pdf = dir.path() / "R.pdf";
    ASSERT_EQ(::mkfifo(pdf.c_str(), 0600), 0);
    const Outcome o = runLimited(dir, "", "print " + q(dir.str() + "R.RVO") + " --pdf " + q(pdf.string()));
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_TRUE(has(o.err, pdf.string() + " is not a regular file")) << o.err;
    EXPECT_EQ(fs::symlink_status(pdf).type(), fs::file_type::fifo);
}

// An earlier report that cannot be removed (here an immutable file) would have
// stood beside this run's result record file, a pair of two runs: the earlier
// pair stays whole, nothing of this run is left beside it, and the run says so.
TEST(HostFiles, AnEarlierReportThatCannotBeRemovedKeepsTheEarlierPair) {
    test::TempDir dir;
    const std::string job = test::copyJob(dir, "START1.RVT");
    const fs::path results = dir.path() / "START1.RES", report = dir.path() / "START1.RVO";
    test::writeFile(results, "earlier results");
    test::writeFile(report, "earlier report");
    if (std::system(("chattr +i " + q(report.string()) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no immutable files here";
    const Outcome o = runLimited(dir, "", "run " + q(job) + Install);
    std::system(("chattr -i " + q(report.string())).c_str());
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_TRUE(has(o.err, "cannot remove the old report")) << o.err;
    EXPECT_TRUE(has(o.out, "the result record file was not written")) << o.out;
    EXPECT_EQ(test::readFile(results), "earlier results");
    EXPECT_EQ(test::readFile(report), "earlier report");
    EXPECT_FALSE(fs::exists(dir.path() / ".START1.RES.part"));
    EXPECT_FALSE(fs::exists(dir.path() / ".START1.RVO.part"));
}

// A pipe where the settings file is read at every run, or under a scratch name
// the run opens to add to, holds nothing: the settings file is passed by with a
// message and the scratch file is replaced, and the run's files are those of a
// run without them.
TEST(HostFiles, PipesAtTheSettingsFileAndAScratchNameHoldNoRun) {
    test::TempDir dir;
    const std::string job = test::copyJob(dir, "START1.RVT");
    fs::create_directory(dir.path() / "tmp");
    fs::create_directory(dir.path() / "cfg");
    const std::string environment = "TMPDIR=" + q(dir.str() + "tmp") + " PYRLE_CONFIG_DIR=" + q(dir.str() + "cfg");
    const std::string args = "run " + q(job) + Install;
    const fs::path results = dir.path() / "START1.RES";
    const fs::path report = dir.path() / "START1.RVO";

    const Outcome clean = runLimited(dir, environment, args);
    ASSERT_EQ(clean.status, 0) << clean.err;
    const std::string cleanResults = test::readFile(results);
    const std::size_t cleanReport = test::readFile(report).size();

    const fs::path ini = dir.path() / "cfg" / "RVOXSCRN.INI";
    const fs::path store = dir.path() / "tmp" / "START153.TMP";
    fs::remove(ini);
    fs::remove(store);
    ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
    const Outcome o = runLimited(dir, environment, args);
    EXPECT_EQ(o.status, 0) << o.err;
    // A message line holds 80 characters: a long temporary folder cuts the path.
    EXPECT_TRUE(has(o.err, ("Settings file not read: " + ini.string()).substr(0, 80))) << o.err;
    EXPECT_TRUE(has(o.out, "status:             complete\n")) << o.out;
    EXPECT_EQ(fs::symlink_status(ini).type(), fs::file_type::fifo);
    EXPECT_EQ(fs::symlink_status(store).type(), fs::file_type::regular);
    EXPECT_EQ(test::readFile(results), cleanResults);
    EXPECT_EQ(test::readFile(report).size(), cleanReport);
}

}  // namespace
}  // namespace pyrle
