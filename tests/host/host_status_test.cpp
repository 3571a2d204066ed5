// The host's exit status and status line as a batch scheduler reads them: whole
// runs exit 0, runs that completed without reading their whole job or writing
// every file whole exit 3 and say why.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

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
using test::runHost;
using test::runProgram;

// The host in a child whose files may not grow past `bytes`: a full disk.
Outcome runHostOnAFullDisk(const test::TempDir& dir, const std::string& args, rlim_t bytes) {
    const std::string out = dir.str() + "stdout.txt", err = dir.str() + "stderr.txt";
    const std::string command = q(PYRLE_TEST_HOST) + " " + args + " >" + q(out) + " 2>" + q(err);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit small{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &small);  // SIGXFSZ as it comes: the host itself turns it into a failed write
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int raw = 0;
    ::waitpid(child, &raw, 0);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::readFile(out), test::readFile(err)};
}

// A whole run exits 0 and says nothing is missing; a job whose reader met a
// record it could not take completes, exits 3 and says the job was read in part.
TEST(HostStatus, AJobReadOnlyInPartCompletesWithThree) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    const Outcome whole = runHost(dir, "run " + job + Install);
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_TRUE(has(whole.out, "status:             complete\n")) << whole.out;

    std::string text = test::readFile(job);
    const std::string record = "I3000,\"\",\"\",\"1\",3000,0";
    text.replace(text.find(record), record.size(), "I3000,\"\",\"\",\"1\",3000,abc");
    test::writeFile(job, text);
    const Outcome part = runHost(dir, "run " + job + Install);
    EXPECT_EQ(part.status, 3) << part.err;
    EXPECT_TRUE(has(part.err, "PYRLE - Job file START1.RVT line 15: record not read\n")) << part.err;
    EXPECT_TRUE(has(part.out, "status:             complete, but the job was read only in part\n")) << part.out;
    EXPECT_TRUE(has(part.out, "result record file: ")) << part.out;
}

// A job that gives the shell no diameter stops with exit 1, the status line
// saying what to give; no report is formed on 0.
TEST(HostStatus, AJobWithoutAShellDiameterStopsWithOne) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    std::string text = test::readFile(job);
    const std::string record = "I454,\"\",\"\",\"1\",454,610\r\n";
    ASSERT_NE(text.find(record), std::string::npos);
    text.erase(text.find(record), record.size());
    test::writeFile(job, text);
    const Outcome o = runHost(dir, "run " + job + Install);
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_TRUE(has(o.out, "status:             stopped: PYRLE - No shell diameter: give job item 454 (outside) or "
                           "455 (inside)\n"))
        << o.out;
    EXPECT_TRUE(has(o.out, "result record file: ")) << o.out;
    EXPECT_FALSE(has(o.out, "report output file: ")) << o.out;
}

// A change line the engine cannot take is a part of the job not taken.
TEST(HostStatus, AChangeLineNotTakenIsAJobReadInPart) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "CHGJOB.RVT");
    copyJob(dir, "CHGXY.RVI");  // CHGINC.RVI is missing
    const Outcome o = runHost(dir, "run " + job + Install);
    EXPECT_EQ(o.status, 3) << o.err;
    EXPECT_TRUE(has(o.err, "include file CHGINC not found")) << o.err;
    EXPECT_TRUE(has(o.out, "complete, but the job was read only in part\n")) << o.out;
}

// A disk that fills during the run: each file cut short is named and never put
// under its final name, where the earlier run's file stays; the run completes
// with 3, or stops with 1 when the start-up cannot write its copies.
TEST(HostStatus, AFullDiskNamesTheFilesNotWrittenWhole) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    const fs::path results = dir.path() / "START1.RES", report = dir.path() / "FULL.RVO";
    const Outcome room = runHost(dir, "run " + job + Install + " --output FULL");
    ASSERT_EQ(room.status, 0) << room.err;
    const std::string whole = test::readFile(results), wholeReport = test::readFile(report);
    ASSERT_FALSE(wholeReport.empty());

    // Room for the result records and the start-up's copies (27412 bytes at
    // most), not for the tube-layout file 74 (180000) nor the report.
    const Outcome cut = runHostOnAFullDisk(dir, "run " + job + Install + " --output FULL", 30000);
    EXPECT_EQ(cut.status, 3) << cut.err;
    EXPECT_TRUE(has(cut.err, "Scratch file not written: FULL  74.TMP\n")) << cut.err;
    EXPECT_TRUE(has(cut.err, "Report output file not written: FULL.RVO\n")) << cut.err;
    EXPECT_TRUE(has(cut.out, "status:             complete, but 2 files were not written whole\n"
                             "not written whole:  FULL  74.TMP\n"
                             "                    FULL.RVO\n"))
        << cut.out;
    EXPECT_EQ(test::readFile(results), whole);
    EXPECT_EQ(test::readFile(report), wholeReport);
    EXPECT_FALSE(has(cut.out, "report output file: ")) << cut.out;
    EXPECT_FALSE(fs::exists(dir.path() / ".FULL.RVO.part"));

    // Adding to the files, with room for a copy of the old report but not for
    // this run's pages behind it: the earlier report stays byte for byte while
    // the whole result records are added.
    const Outcome added = runHostOnAFullDisk(dir, "run " + job + Install + " --output FULL --append",
                                             wholeReport.size() + 1000);
    EXPECT_EQ(added.status, 3) << added.err;
    EXPECT_TRUE(has(added.out, "FULL.RVO\n")) << added.out;
    EXPECT_FALSE(has(added.out, "report output file: ")) << added.out;
    EXPECT_EQ(test::readFile(report), wholeReport);
    EXPECT_EQ(test::readFile(results), whole + whole);

    // No room for the start-up's copy of the input (file 61): the run stops, and
    // its result record file is cut back to its last whole line.
    const Outcome stopped = runHostOnAFullDisk(dir, "run " + job + Install + " --output FULL", 1000);
    EXPECT_EQ(stopped.status, 1) << stopped.err;
    EXPECT_TRUE(has(stopped.err, "Scratch file not written: FULL  61.TMP\n")) << stopped.err;
    EXPECT_TRUE(has(stopped.out, "status:             stopped: PYRLE - Problem writing a file in KMAIN")) << stopped.out;
    EXPECT_TRUE(has(stopped.out, "not written whole:  FULL  61.TMP\n")) << stopped.out;
    const std::string records = test::readFile(results);
    EXPECT_TRUE(records.empty() || records.ends_with("\r\n"));
}

// A job named without its folder is the one in the current folder: its include
// files are found there, and the results are those of the job named with its folder.
TEST(HostStatus, ABareJobNameRunsAsTheJobInTheCurrentFolder) {
    test::TempDir dir;
    copyJob(dir, "CHGJOB.RVT");
    copyJob(dir, "CHGINC.RVI");
    copyJob(dir, "CHGXY.RVI");
    const auto runInFolder = [&](const std::string& job) {
        const std::string out = dir.str() + "stdout.txt", err = dir.str() + "stderr.txt";
        const std::string command = "cd " + q(dir.str()) + " && " + q(PYRLE_TEST_HOST) + " run " + job + Install +
                                    " >" + q(out) + " 2>" + q(err);
        const int raw = std::system(command.c_str());
        return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::readFile(out), test::readFile(err)};
    };
    // The fixture's include file holds an XR line over its list's end: read in part either way.
    const Outcome withFolder = runInFolder("./CHGJOB.RVT");
    ASSERT_EQ(withFolder.status, 3) << withFolder.err;
    const std::string expected = test::readFile(dir.path() / "CHGJOB.RES");
    ASSERT_TRUE(has(expected, "Message,")) << expected;
    const Outcome bare = runInFolder("CHGJOB.RVT");
    EXPECT_EQ(bare.status, 3) << bare.err;
    EXPECT_EQ(bare.err, withFolder.err);
    EXPECT_FALSE(has(bare.err, "not found")) << bare.err;
    EXPECT_EQ(test::readFile(dir.path() / "CHGJOB.RES"), expected);
    EXPECT_TRUE(has(bare.out, "report output file: ./CHGJOB.RVO\n")) << bare.out;

    // A temporary folder too long for the engine: the scratch files go to the
    // job's folder, which is the current one, and every one is written.
    copyJob(dir, "START1.RVT");
    const std::string longTemp = "TMPDIR=" + q("/tmp/" + std::string(300, 't')) + " ";
    const std::string out = dir.str() + "stdout.txt", err = dir.str() + "stderr.txt";
    const std::string command = "cd " + q(dir.str()) + " && " + longTemp + q(PYRLE_TEST_HOST) + " run START1.RVT" +
                                Install + " >" + q(out) + " 2>" + q(err);
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << test::readFile(err);
    EXPECT_TRUE(has(test::readFile(out), "                    ./START174.TMP\n")) << test::readFile(out);
    EXPECT_TRUE(has(test::readFile(err), "the temporary folder is too long for the scratch files' names (306 "
                                         "characters, at most 242): the scratch files go to the job folder ./\n"))
        << test::readFile(err);
    EXPECT_TRUE(fs::exists(dir.path() / "START174.TMP"));
}

// A scratch path is never cut: a temporary folder with no room for the longest
// scratch name (six characters, a four-character stem, ".TMP") is not used, and
// the lock of the run's six characters lies beside the files it guards.
TEST(HostStatus, ATemporaryFolderTooLongForTheScratchNamesIsNotUsed) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    // $TMPDIR of n characters; the folder with its "/" holds n + 1.
    for (const std::size_t n : {240u, 241u, 242u, 243u, 250u, 255u, 256u}) {
        SCOPED_TRACE(n);
        const std::string temp = dir.str() + "t" + std::string(n - dir.str().size() - 1, 'x');
        ASSERT_EQ(temp.size(), n);
        fs::create_directory(temp);
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().extension() == ".TMP") fs::remove(e.path());
        const Outcome o = runProgram(dir, "env", "TMPDIR=" + q(temp) + " " + q(PYRLE_TEST_HOST) + " run " + q(job) + Install);
        EXPECT_EQ(o.status, 0) << o.err;
        const bool fits = n + 1 + 14 <= 256;
        EXPECT_EQ(fs::exists(fs::path(temp) / "START153.TMP"), fits);
        EXPECT_EQ(fs::exists(dir.path() / "START153.TMP"), !fits);
        EXPECT_EQ(has(o.err, "the temporary folder is too long for the scratch files' names"), !fits) << o.err;
        for (const auto& e : fs::directory_iterator(temp)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name.size() == 12 && name.ends_with(".TMP")) << name;  // no name cut short
        }
    }
    // At 250 the run's lock is in the job folder with its files: a second run on
    // the same six characters is refused while another holds it.
    const std::string temp = dir.str() + "t" + std::string(250 - dir.str().size() - 1, 'x');
    files::LockHandle other;
    ASSERT_EQ(files::lock(dir.str() + "START1.LCK", other), files::Lock::Held);
    const Outcome refused = runProgram(dir, "env", "TMPDIR=" + q(temp) + " " + q(PYRLE_TEST_HOST) + " run " + q(job) + Install);
    files::unlock(other);
    EXPECT_EQ(refused.status, 4) << refused.err;
}

// A run that ends at the start-up tells only what failed: the settings copy it
// never wrote is not opened again.
TEST(HostStatus, AFatalRunOpensNoScratchFileItDidNotWrite) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "NODATA.RVT");
    const Outcome o = runHost(dir, "run " + job + Install);
    EXPECT_EQ(o.status, 1);
    EXPECT_FALSE(has(o.err, "cannot open")) << o.err;
    EXPECT_FALSE(has(o.err, "69.TMP")) << o.err;
}

// What the engine said, as the host reads it: the stand-in engine beside a copy
// of the host says each case's lines.
TEST(HostStatus, TheEnginesMessagesDecideTheExitStatus) {
    test::TempDir fake;
    const std::string host = fake.str() + "pyrle";
    fs::copy_file(PYRLE_TEST_HOST, host);
    fs::permissions(host, fs::perms::owner_all);
    fs::copy_file(PYRLE_TEST_FAKE_ENGINE, fake.path() / PYRLE_TEST_LIBRARY_NAME);
    test::TempDir dir;
    const std::string job = dir.str() + "JOB.RVT", results = dir.str() + "JOB.RES";
    struct Case {
        std::string said;  // the stand-in's lines
        int status;
        std::string statusLine;
        std::string listed;  // under "not written whole:", one a line
    };
    const std::string records = "results Message,Note; 773; 1;0.000000; 0;0.000000; 0,0\n";
    const Case cases[] = {
        {records, 0, "complete", ""},
        {records + "message Scratch file not written: JOB   61.TMP\n", 3,
         "complete, but 1 file was not written whole", "JOB   61.TMP"},
        {records + "message Report output file not written: JOB.RVO\nmessage File not written: JOB.RFD\n"
                   "message Report output file not written: JOB.RVO\n",
         3, "complete, but 2 files were not written whole", "JOB.RVO\n                    JOB.RFD"},
        // The message keeps the end of a long path; the host names the file it gave.
        // Records cut short are not put in place: no result record file of this run.
        {records + "message PYRLE - Result record file not written whole: ...JOB.RES\n", 1,
         "complete, but the result record file was not written and 1 file was not written whole", results},
        {records + "message PYRLE - The rest of the job file was not read\n", 3,
         "complete, but the job was read only in part", ""},
        {records + "message PYRLE - Change line 2: code QQQQ not known\n", 3,
         "complete, but the job was read only in part", ""},
        {records + "message PYRLE - CHGINC.RVI line 3: over 80 characters, cut\n"
                   "message Debug file not written: JOB   SPFL.TMP\n",
         3, "complete, but the job was read only in part and 1 file was not written whole", "JOB   SPFL.TMP"},
        {records + "message PYRLE - Job item 454 (a dimension) refused: 1e+30 above 3937\n", 3,
         "complete, but the job was read only in part", ""},
        {records + "message File could not be read: CHGXY.RVI\n", 3,
         "complete, but the job was read only in part", ""},
        // Data of the install folder is not the job.
        {records + "message File could not be read: N_HORSUP.PDA\n", 0, "complete", ""},
        {records + "message Scratch file not written: JOB   61.TMP\nmessage PYRLE - Problem writing a file\nabort\n",
         1, "stopped: PYRLE - Problem writing a file; 1 file was not written whole", "JOB   61.TMP"},
        {"message PYRLE - Result record file not written: " + results + "\n", 1,
         "complete, but the result record file was not written", ""},
        // No room for a single record: not written at all, though the engine made the file.
        {"message PYRLE - Result record file not written whole: ...JOB.RES\n", 1,
         "complete, but the result record file was not written and 1 file was not written whole", results},
    };
    for (const Case& c : cases) {
        fs::remove(results);
        test::writeFile(job, c.said);
        const Outcome o = runProgram(dir, host, "run " + job);
        EXPECT_EQ(o.status, c.status) << c.said;
        EXPECT_TRUE(has(o.out, "status:             " + c.statusLine + "\n")) << c.said << o.out;
        if (c.listed.empty()) EXPECT_FALSE(has(o.out, "not written whole:  ")) << c.said << o.out;
        else EXPECT_TRUE(has(o.out, "\nnot written whole:  " + c.listed + "\n")) << c.said << o.out;
    }
}

TEST(HostStatus, CodeYearsNoEditionBearsAreRefused) {
    test::TempDir dir;
    const std::string job = copyJob(dir, "START1.RVT");
    for (const char* year : {"-99999999999999999999", "99999999999999999999", "2147483648", "-1", "1913", "2101",
                             "20O4", "2004.0", ""}) {
        const Outcome o = runHost(dir, "run " + job + Install + " --code-year " + q(year));
        EXPECT_EQ(o.status, 2) << year;
        EXPECT_TRUE(has(o.err, "--code-year needs 0 or an edition year from 1914 to 2100")) << year << o.err;
        EXPECT_FALSE(has(o.err, "PYRLE ->")) << year;
        EXPECT_FALSE(fs::exists(dir.path() / "START1.RES")) << year;
    }
    for (const char* year : {"0", "1914", "2023", "2100"})
        EXPECT_EQ(runHost(dir, "run " + job + Install + " --code-year " + year).status, 0) << year;
}

}  // namespace
}  // namespace pyrle
