// The command-line host as a night's batch meets it: one run per output at a
// time, whole files under the final names or none, standard descriptors closed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "host/host_run.h"
#include "platform/files.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::copyJob;
using test::has;
using test::Install;
using test::Outcome;
using test::q;

// Lock files, unfinished copies: what a run keeps only while it runs.
bool holdsRunFiles(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".LCK") || name.ends_with(".part")) return true;
    }
    return false;
}

// Two runs of one job at once, each with its own temporary folder and with one
// shared: the one that holds the outputs runs, the other is not made (status 4)
// and leaves the winner's files as a lone run writes them.
TEST(HostBatch, ASecondRunOfTheSameOutputsIsRefusedWithItsOwnStatus) {
    test::HostWithFakeEngine fake;
    test::TempDir dir;
    fs::create_directory(dir.path() / "t1");
    fs::create_directory(dir.path() / "t2");
    const std::string job = dir.str() + "JOB.RVT";
    const fs::path results = dir.path() / "JOB.RES", report = dir.path() / "JOB.RVO";
    test::writeFile(job, "results Message,Note; 773; 1;0.000000; 0;0.000000; 0,0\nreport page 1\nsleep 1500\n"
                         "results Message,Warning; 744; 1;0.000000; 0;0.000000; 0,0\nreport page 2\n");
    const Outcome lone = test::runProgram(dir, fake.host, "run " + q(job));
    ASSERT_EQ(lone.status, 0) << lone.err;
    const std::string loneResults = test::readFile(results), loneReport = test::readFile(report);
    ASSERT_EQ(loneReport, "page 1\r\npage 2\r\n");

    for (const bool shared : {false, true}) {
        const std::string first = "TMPDIR=" + q(dir.str() + "t1");
        const std::string second = "TMPDIR=" + q(dir.str() + (shared ? "t1" : "t2"));
        const std::string run = q(fake.host) + " run " + q(job);
        // The first holds its outputs for a second and a half; the second starts
        // half a second after it.
        const std::string command = "cd " + q(dir.str()) + " && (" + first + " " + run + " >o1 2>e1; echo $? >s1) & " +
                                    "sleep 0.5; cd " + q(dir.str()) + " && " + second + " " + run +
                                    " >o2 2>e2; echo $? >s2; wait";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(test::readFile(dir.path() / "s1"), "0\n") << shared << test::readFile(dir.path() / "e1");
        EXPECT_EQ(test::readFile(dir.path() / "s2"), "4\n") << shared;
        EXPECT_TRUE(has(test::readFile(dir.path() / "e2"), "another run is writing the result record file " +
                                                              results.string())) << test::readFile(dir.path() / "e2");
        EXPECT_EQ(test::readFile(results), loneResults) << shared;
        EXPECT_EQ(test::readFile(report), loneReport) << shared;
        EXPECT_FALSE(holdsRunFiles(dir.path())) << shared;
    }
}

// A run the engine refuses because another run holds its scratch files is not
// made either, and leaves the old outputs as they stood.
TEST(HostBatch, ARunRefusedItsScratchFilesLeavesTheOldOutputs) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "tmp");
    const std::string job = copyJob(dir, "START1.RVT");
    const std::string run = "TMPDIR=" + q(dir.str() + "tmp") + " " + q(PYRLE_TEST_HOST) + " run " + q(job) + Install;
    const Outcome whole = test::runProgram(dir, "env", run);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string results = test::readFile(dir.path() / "START1.RES");
    const std::string report = test::readFile(dir.path() / "START1.RVO");

    files::LockHandle other;  // another run on the same six characters
    ASSERT_EQ(files::lock(dir.str() + "tmp/START1.LCK", other), files::Lock::Held);
    const Outcome refused = test::runProgram(dir, "env", run);
    // Asked to clean up, it removes none of the other run's files and says so.
    const Outcome refusedClean = test::runProgram(dir, "env", run + " --clean");
    files::unlock(other);
    EXPECT_EQ(refusedClean.status, 4) << refusedClean.err;
    EXPECT_TRUE(has(refusedClean.out, "temporary files:    not removed\n")) << refusedClean.out;
    EXPECT_TRUE(fs::exists(dir.path() / "tmp" / "START153.TMP"));
    EXPECT_EQ(refused.status, 4) << refused.err;
    EXPECT_TRUE(has(refused.err, "Scratch files in use by another run")) << refused.err;
    EXPECT_FALSE(has(refused.out, "result record file: ")) << refused.out;
    EXPECT_EQ(test::readFile(dir.path() / "START1.RES"), results);
    EXPECT_EQ(test::readFile(dir.path() / "START1.RVO"), report);
    EXPECT_FALSE(holdsRunFiles(dir.path()));
    EXPECT_FALSE(holdsRunFiles(dir.path() / "tmp"));  // the scratch lock goes with its last holder
}

// A run killed at any point leaves under the final names the files of the
// last run that ended, whole, or the files of its own, whole.
TEST(HostBatch, AKilledRunLeavesNoHalfFileUnderTheFinalNames) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    const fs::path results = dir.path() / "START1.RES", report = dir.path() / "START1.RVO";
    const Outcome whole = test::runHost(dir, "run " + q(job) + Install);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string oldResults = test::readFile(results), oldReport = test::readFile(report);
    ASSERT_FALSE(oldReport.empty());
    const auto start = std::chrono::steady_clock::now();
    const Outcome timed = test::runHost(dir, "run " + q(job) + Install);
    ASSERT_EQ(timed.status, 0);
    const long runMs = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());

    // Killed at points spread over a run's time, by SIGTERM and by SIGKILL.
    for (int k = 0; k < 6; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::execl(PYRLE_TEST_HOST, "pyrle", "run", job.c_str(), "--install", PYRLE_TEST_INSTALL_DIR,
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(runMs * k / 6 + 5));
        ::kill(child, k % 2 ? SIGKILL : SIGTERM);
        int raw = 0;
        ::waitpid(child, &raw, 0);
        EXPECT_EQ(test::readFile(results), oldResults) << k;
        // A kill between the two renames finds the earlier report removed and
        // this run's not yet in place: no report, never one of another run.
        if (fs::exists(report)) {
            EXPECT_EQ(test::readFile(report), oldReport) << k;
        }
    }
    // The next run takes over what the killed ones left.
    EXPECT_EQ(test::runHost(dir, "run " + q(job) + Install).status, 0);
    EXPECT_EQ(test::readFile(results), oldResults);
    EXPECT_FALSE(holdsRunFiles(dir.path()));
}

// Daemons start jobs with descriptors closed: the run's files are those of a
// run with all three open, and no host line lands in them.
TEST(HostBatch, ClosedStandardDescriptorsChangeNoOutput) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    const fs::path results = dir.path() / "START1.RES";
    const Outcome normal = test::runHost(dir, "run " + q(job) + Install + " --verbose");
    ASSERT_EQ(normal.status, 0) << normal.err;
    const std::string expected = test::readFile(results);
    for (const std::string closed : {"2>&-", "<&- >&- 2>&-"}) {
        const std::string command = q(PYRLE_TEST_HOST) + " run " + q(job) + Install + " --verbose " + closed;
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << closed;
        EXPECT_EQ(test::readFile(results), expected) << closed;
    }
    // A summary that cannot be written is said on stderr.
    const std::string err = dir.str() + "stderr.txt";
    const std::string command = q(PYRLE_TEST_HOST) + " run " + q(job) + Install + " >/dev/full 2>" + q(err);
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
    EXPECT_TRUE(has(test::readFile(err), "standard output could not be written")) << test::readFile(err);
}

// Appending goes through a copy of the old file: a file of two names is not
// added to, as a link is not followed.
TEST(HostBatch, AppendingThroughAHardLinkIsRefused) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    const fs::path results = dir.path() / "START1.RES";
    test::writeFile(results, "old\r\n");
    fs::create_hard_link(results, dir.path() / "OTHER.RES");
    const Outcome o = test::runHost(dir, "run " + q(job) + Install + " --append");
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_TRUE(has(o.err, results.string() + " has 2 names (hard links)")) << o.err;
    EXPECT_EQ(test::readFile(dir.path() / "OTHER.RES"), "old\r\n");
    EXPECT_FALSE(holdsRunFiles(dir.path()));
}

// A job folder the run cannot write in is named as such, not as an old file
// that cannot be removed.
TEST(HostBatch, AReadOnlyJobFolderIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes in any folder";
    test::TempDir dir;
    fs::create_directory(dir.path() / "jobs");
    const std::string job = dir.str() + "jobs/START1.RVT";
    fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / "START1.RVT", job);
    fs::permissions(dir.path() / "jobs", fs::perms::owner_read | fs::perms::owner_exec);
    const Outcome o = test::runHost(dir, "run " + q(job) + Install);
    fs::permissions(dir.path() / "jobs", fs::perms::owner_all);
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_TRUE(has(o.err, "cannot lock the result record file " + dir.str() + "jobs/START1.RES in its folder: "
                           "Permission denied")) << o.err;
    EXPECT_FALSE(has(o.err, "remove")) << o.err;
}

}  // namespace
}  // namespace pyrle
