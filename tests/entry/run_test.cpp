// Whole runs through EN: host log, scratch copies byte by byte, result record file
// and the fatal paths of the start-up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "entry/calculation_routines.h"
#include "entry/entry.h"
#include "entry/main_program.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "pyrle/engine.h"
#include "services/result_store.h"
#include "services/results.h"
#include "support/recording_host.h"
#include "support/scratch_bytes.h"

namespace pyrle {
namespace {

using test::le32;
using test::f32;

namespace fs = std::filesystem;
using test::readFile;

// The scratch folder of a run: $TMPDIR, set per test process.
fs::path runScratch(const std::string& prefixAndNumber) {
    return fs::path(std::getenv("TMPDIR")) / (prefixAndNumber + ".TMP");
}

class Run : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* n : {"53", "61", "63", "67", "68", "69"}) fs::remove(runScratch(std::string("RUNJOB") + n));
    }
    // Copies a fixture into the job folder and runs it.
    void run(const std::string& fixture, const std::string& install = PYRLE_TEST_INSTALL_DIR,
             const std::string& output = "RUNJOBX") {
        fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / fixture, job_.path() / fixture,
                      fs::copy_options::overwrite_existing);
        results_ = job_.path() / "RUN.RES";
        EN(0, install.c_str(), (job_.str() + fixture).c_str(), "BATCH", output.c_str(), results_.c_str());
    }
    test::RecordingHost host_;
    test::TempDir job_;
    fs::path results_;
};

TEST_F(Run, StartUpWritesTheInputAndSettingsCopies) {
    run("START1.RVT");
    const auto& rec = host_.rec();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"PYRLE -> Starting the EN calculation...",
                                                  "PYRLE -> EN calculation is done."}));
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_EQ(rec.aborts, 0);
    EXPECT_EQ(rec.outputComplete, 1);
    EXPECT_TRUE(fs::exists(results_));

    // File 61 as the output section leaves it: the start-up's three framed records of
    // 21440, 3140 and 800 bytes, then the separate list of fifty 40-character texts.
    const std::string f61 = readFile(runScratch("RUNJOB61"));
    ASSERT_EQ(f61.size(), 21440u + 3140u + 800u + 2000u + 4 * 8u);
    EXPECT_EQ(le32(f61, 0), 21440u);
    EXPECT_EQ(le32(f61, 4 + 21440), 21440u);
    auto item = [&](int n) { return f32(f61, 4 + 4 * static_cast<std::size_t>(n - 1)); };
    EXPECT_EQ(item(in::UnitSystemAsked), 2.0f);       // unit system from the module record
    EXPECT_EQ(item(in::DesignCode), 2.7f);
    EXPECT_EQ(item(in::ShellCorrosionAllowance), -1.0f);     // listed item given as zero
    EXPECT_EQ(item(in::TubeCorrosionAllowance), 0.0f);      // listed item not given
    EXPECT_EQ(item(in::FrontHeadType), 0.0f);     // cleared by item 23 = 2
    EXPECT_EQ(item(in::RearHeadType), 0.0f);
    EXPECT_EQ(item(in::ShellType), 1.0f);     // a shell type left out is type 1
    EXPECT_EQ(item(in::TubeMeanMetalTemperature), 1.0E-7f); // given as zero
    EXPECT_EQ(item(in::ShellMeanMetalTemperature), 0.0f);
    EXPECT_EQ(item(in::DivisionFlag), 2.0f);    // nearest integer of 2.5 is 3
    const std::size_t r2 = 4 + 21440 + 4;
    EXPECT_EQ(le32(f61, r2), 3140u);
    EXPECT_EQ(f61.substr(r2 + 4, 80), "FIRST HEADING LINE" + std::string(62, ' '));
    EXPECT_EQ(f61.substr(r2 + 4 + 80, 80), "SECOND" + std::string(74, ' '));
    EXPECT_EQ(f61.substr(r2 + 4 + 160, 80), std::string(80, ' '));
    EXPECT_EQ(le32(f61, r2 + 4 + 3140), 3140u);
    EXPECT_EQ(le32(f61, r2 + 8 + 3140), 800u);
    EXPECT_EQ(le32(f61, r2 + 8 + 3140 + 808), 2000u);

    // Given-flags after start-up: an item of value 0 never counts as given.
    EXPECT_EQ(INPFLG(3000), 0.0f);
    EXPECT_EQ(INPFLG(in::TubeMeanMetalTemperature), 1.0f);
    EXPECT_EQ(INPFLG(in::ShellCorrosionAllowance), 1.0f);

    // File 67 for design code 2.7 (integer part 2): CHGXY in one record.
    const std::string f67 = readFile(runScratch("RUNJOB67"));
    ASSERT_EQ(f67.size(), 168u);
    EXPECT_EQ(le32(f67, 0), 160u);
    EXPECT_FALSE(fs::exists(runScratch("RUNJOB68")));

    // File 69: the run settings with the standard label record in words 101..300.
    const std::string f69 = readFile(runScratch("RUNJOB69"));
    ASSERT_EQ(f69.size(), 2424u);
    EXPECT_EQ(le32(f69, 0), 2416u);
    EXPECT_EQ(le32(f69, 2420), 2416u);
    auto word = [&](int w) { return f32(f69, 4 + 4 * static_cast<std::size_t>(w - 1)); };
    EXPECT_EQ(word(22), 0.0f);
    EXPECT_EQ(word(102), 1.0f);  // N_STDLAB word 2
    EXPECT_EQ(word(242), 1.0f);  // N_STDLAB word 142
    EXPECT_EQ(RUNCTL.mode, 3);
}

TEST_F(Run, ASecondJobDoesNotInheritTheFirstJobsItems) {
    run("START1.RVT");
    ASSERT_EQ(INPARR(4983), 1.0f);
    run("NODATA.RVT");
    EXPECT_EQ(INPARR(4983), 0.0f);
    EXPECT_EQ(INPARR(in::DesignCode), 1.0f);
    EXPECT_EQ(INPARR(in::ShellDesignTemperature), 7.0f);
    EXPECT_EQ(INPARR(in::AsmeDivision), 0.0f);
}

TEST_F(Run, InsufficientDataIsFatalAndWritesNoCopies) {
    // Copies an earlier job left under the same prefix are not passed off as this run's.
    test::writeFile(runScratch("RUNJOB68"), "stale");
    test::writeFile(runScratch("RUNJOB69"), "stale");
    run("NODATA.RVT");
    EXPECT_FALSE(fs::exists(runScratch("RUNJOB68")));
    const auto& rec = host_.rec();
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"PYRLE - Does not contain sufficient data to execute"}));
    EXPECT_EQ(rec.aborts, 1);
    // The start-up wrote no settings copy, and the calculation section only rewrites one.
    EXPECT_FALSE(fs::exists(runScratch("RUNJOB69")));
    // The run goes on: the end line and the output notice follow.
    EXPECT_EQ(rec.log.size(), 2u);
    EXPECT_EQ(rec.outputComplete, 1);
}

TEST_F(Run, AMissingJobFileIsReportedThenFatal) {
    const std::string path = job_.str() + "ABSENT.RVT";
    results_ = job_.path() / "RUN.RES";
    EN(0, PYRLE_TEST_INSTALL_DIR, path.c_str(), "BATCH", "RUNJOB", results_.c_str());
    const auto& rec = host_.rec();
    ASSERT_FALSE(rec.notOpened.empty());
    EXPECT_EQ(rec.notOpened[0], path);
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"PYRLE - Does not contain sufficient data to execute"}));
    EXPECT_EQ(rec.aborts, 1);
    EXPECT_EQ(rec.log.size(), 2u);
}

TEST_F(Run, AMissingStandardDataFileIsFatal) {
    test::TempDir install;
    fs::create_directories(install.path() / "DAT" / "PDA");
    for (const char* f : {"N_STDOPR.PDA", "N_STDLAB.PDA", "N_MTLDEF.PDA"})
        fs::copy_file(fs::path(PYRLE_TEST_INSTALL_DIR) / "DAT" / "PDA" / f, install.path() / "DAT" / "PDA" / f);
    run("START1.RVT", install.str());
    const auto& rec = host_.rec();
    // This host lets the run go on after the abort: without the databank the
    // material values that follow are said too, after the start-up's failure.
    ASSERT_FALSE(rec.messages.empty());
    EXPECT_EQ(rec.messages.front(), "PYRLE - Problem reading a file in KMAIN");
    EXPECT_EQ(std::count(rec.messages.begin(), rec.messages.end(), "PYRLE - Problem reading a file in KMAIN"), 1);
    EXPECT_EQ(rec.aborts, 1);
    EXPECT_EQ(std::count_if(rec.notOpened.begin(), rec.notOpened.end(),
                            [](const std::string& p) { return p.find("N_STDMTL.PDA") != std::string::npos; }),
              1);
    EXPECT_FALSE(fs::exists(runScratch("RUNJOB69")));
}

// The start-up's change-code copy is not checked by the start-up itself, but the
// host must still hear that the file it will look for was not written.
TEST_F(Run, AChangeCodeCopyThatCannotBeWrittenIsSaid) {
    fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / "START1.RVT", job_.path() / "START1.RVT");
    ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job_.str() + "START1.RVT", "2", "BATCH", "RUNJOB"));
    ResetPageEmitter();
    fs::create_directory(runScratch("RUNJOB67"));  // in the way of file 67
    KMAIN();
    fs::remove(runScratch("RUNJOB67"));
    const auto& rec = host_.rec();
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"Scratch file not written: RUNJOB67.TMP"}));
    EXPECT_EQ(rec.aborts, 0);  // the start-up goes on
    EXPECT_TRUE(fs::exists(runScratch("RUNJOB69")));
}

// Refused at the door: the host hears which argument, and no file is written, the
// result record file included.
TEST_F(Run, ARefusedArgumentIsNamedAndWritesNothing) {
    fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / "START1.RVT", job_.path() / "START1.RVT");
    const std::string job = job_.str() + "START1.RVT";
    const std::string longJob = job_.str() + std::string(256 - job_.str().size() - 4, 'J') + ".RVT";
    ASSERT_EQ(longJob.size(), 256u);
    const std::string install = PYRLE_TEST_INSTALL_DIR;
    const std::string tooLong = "PYRLE - A path given to the engine is too long: ";
    const std::string notBare = "PYRLE - The output name must be a bare file name (letters, digits, _ - .)";
    struct Case {
        const char* name;
        std::string install, jobPath, option, output, said;
    };
    const Case cases[] = {
        {"empty install folder", "", job, "BATCH", "RUNJOB", "PYRLE - The install folder given to the engine is empty"},
        {"install folder", std::string("/").append(255, 'i'), job, "BATCH", "RUNJOB", tooLong + "install folder (limit 255)"},
        {"job path", install, longJob, "BATCH", "RUNJOB", tooLong + "job path (limit 255)"},
        {"output name", install, job, "BATCH", "RUNJOB_SIXTEEN_C", tooLong + "output name (limit 15)"},
        {"run option", install, job, std::string(257, 'B'), "RUNJOB", tooLong + "run option (limit 256)"},
        {"parent folder", install, job, "BATCH", "../RUNJOB", notBare},
        {"folder", install, job, "BATCH", "SUB/RUNJOB", notBare},
        {"folder with a backslash", install, job, "BATCH", "SUB\\RUNJOB", notBare},
        {"drive", install, job, "BATCH", "C:RUNJOB", notBare},
        {"two points inside", install, job, "BATCH", "RUN..JOB", notBare},
        {"star", install, job, "BATCH", "RUNJOB*", notBare},
        {"question mark", install, job, "BATCH", "RUNJO?", notBare},
        {"leading dash", install, job, "BATCH", "-RUNJOB", notBare},
        {"control character", install, job, "BATCH", "RUN\tJOB", notBare},
        {"blank", install, job, "BATCH", "RUN JOB", notBare},
    };
    const auto listing = [](const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const fs::path tmp = std::getenv("TMPDIR");
    const auto tmpBefore = listing(tmp);
    results_ = job_.path() / "RUN.RES";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.said.size(), 80u);
        host_.rec() = test::Recorded{};
        EN(0, c.install.c_str(), c.jobPath.c_str(), c.option.c_str(), c.output.c_str(), results_.c_str());
        const auto& rec = host_.rec();
        EXPECT_EQ(rec.messages, std::vector<std::string>{c.said});
        EXPECT_EQ(rec.aborts, 1);
        EXPECT_EQ(rec.log, (std::vector<std::string>{"PYRLE -> Starting the EN calculation...",
                                                      "PYRLE -> EN calculation stopped."}));
        EXPECT_EQ(listing(job_.path()), std::vector<std::string>{"START1.RVT"});
        EXPECT_EQ(listing(tmp), tmpBefore);
    }
}

// A bad record costs the rest of the job: the run goes on as it always has, and the
// host hears once where the reading stopped.
TEST_F(Run, ABadRecordIsSaidOnceAndTheRunGoesOn) {
    std::string content = readFile(fs::path(PYRLE_TEST_JOBS_DIR) / "START1.RVT");
    const std::string good = "I3000,\"\",\"\",\"1\",3000,0\r\n";  // line 15
    ASSERT_NE(content.find(good), std::string::npos);
    content.replace(content.find(good), good.size(), "I3000,\"\",\"\",\"1\",3000,12.5.3\r\n");
    test::writeFile(job_.path() / "START1.RVT", content);
    results_ = job_.path() / "RUN.RES";
    EN(0, PYRLE_TEST_INSTALL_DIR, (job_.str() + "START1.RVT").c_str(), "BATCH", "RUNJOB", results_.c_str());
    const auto& rec = host_.rec();
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"PYRLE - Job file START1.RVT line 15: record not read",
                                                       "PYRLE - The rest of the job file was not read"}));
    EXPECT_EQ(rec.aborts, 0);
    EXPECT_EQ(rec.outputComplete, 1);
    EXPECT_EQ(INPARR(4983), 1.0f);  // read before the bad record
    const std::string f61 = readFile(runScratch("RUNJOB61"));
    ASSERT_GT(f61.size(), 4 + 21440 + 8 + 80u);
    EXPECT_EQ(f61.substr(4 + 21440 + 8, 80), std::string(80, ' '));  // the heading after it was not read
}

// Doubles of the calculation section's first routine that fail as engine code can.
void runsOutOfMemory() { throw std::bad_alloc(); }
void failsAStandardCheck() { throw std::runtime_error("a check of the double"); }
void throwsSomethingElse() { throw 42; }
int g_faultLine = 0;
void overrun() { g_faultLine = __LINE__; MASTARR(201, 1) = 1.0f; }

// Nothing unwinds into the host: a fault inside a run ends it through the fatal
// path, and the loaded engine serves the next job as ever.
TEST_F(Run, AFaultInsideARunEndsItThroughTheFatalPath) {
    fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / "START1.RVT", job_.path() / "START1.RVT");
    const std::string job = job_.str() + "START1.RVT";
    results_ = job_.path() / "RUN.RES";
    const auto run = [&](bool tubeLayout) {
        if (tubeLayout) ENTL(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", "RUNJOB", results_.c_str(), nullptr);
        else EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", "RUNJOB", results_.c_str());
    };
    struct Case {
        const char* name;
        void (*routine)();
        std::string said;
    };
    const Case cases[] = {
        {"allocation failure", runsOutOfMemory, "PYRLE - Not enough memory: the run was ended"},
        {"standard exception", failsAStandardCheck, "PYRLE - Internal fault: a check of the double"},
        {"anything else", throwsSomethingElse, "PYRLE - Internal fault of an unknown kind: the run was ended"},
        {"index out of range", overrun, "PYRLE - Internal fault in overrun (run_test.cpp:@): index 201 outside 1..200"},
    };
    for (const bool tubeLayout : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (tubeLayout ? " through ENTL" : " through EN"));
            host_.rec() = test::Recorded{};
            calcRoutines.B_ASSIGN = c.routine;
            run(tubeLayout);
            calcRoutines = defaultCalcRoutines();
            std::string said = c.said;
            if (const auto at = said.find('@'); at != std::string::npos) said.replace(at, 1, std::to_string(g_faultLine));
            const auto& rec = host_.rec();
            EXPECT_EQ(rec.messages, std::vector<std::string>{said});
            EXPECT_EQ(rec.aborts, 1);
            EXPECT_EQ(rec.log, (std::vector<std::string>{"PYRLE -> Starting the EN calculation...",
                                                          "PYRLE -> EN calculation stopped."}));
            EXPECT_EQ(rec.outputComplete, 0);  // ended inside the calculation section
        }
    }
    EXPECT_NE(g_faultLine, 0);

    host_.rec() = test::Recorded{};
    run(false);
    EXPECT_TRUE(host_.rec().messages.empty());
    EXPECT_EQ(host_.rec().aborts, 0);
    EXPECT_EQ(host_.rec().outputComplete, 1);
}

// A run that faults after storing component records still leaves them in the
// store file for the host.
TEST_F(Run, TheFatalPathLeavesTheStoredRecordsInTheStoreFile) {
    calcRoutines.B_ASSIGN = [] {
        for (std::int64_t i = 1; i <= 100; ++i) COMPRSLT.B(i, 1) = 0.5f * static_cast<float>(i);
        std::int64_t status = 0;
        DSKIO(2, 1, 1, 12, status);
        throw std::runtime_error("after a store");
    };
    run("START1.RVT", PYRLE_TEST_INSTALL_DIR, "RUNJOB");
    calcRoutines = defaultCalcRoutines();
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{"PYRLE - Internal fault: after a store"});
    const std::string f53 = readFile(runScratch("RUNJOB53"));
    ASSERT_EQ(f53.size(), 400u);
    EXPECT_EQ(f32(f53, 0), 0.5f);
    EXPECT_EQ(f32(f53, 396), 50.0f);
}

// A host may read the files as soon as it hears that the output is complete:
// the result record file holds every line written so far, whole, and the store
// file all it will hold (output name RUNJOBX: scratch files of prefix RUNJOB).
fs::path g_resultsAtComplete;
std::string g_resultTextAtComplete;
std::uintmax_t g_storeBytesAtComplete = 0;
void filesAtComplete() {
    std::error_code ec;
    g_resultTextAtComplete = readFile(g_resultsAtComplete);
    g_storeBytesAtComplete = fs::file_size(runScratch("RUNJOB53"), ec);
}

TEST_F(Run, TheResultAndStoreFilesAreWholeWhenTheOutputIsComplete) {
    host_.table().output_complete = filesAtComplete;
    host_.apply();
    g_resultsAtComplete = job_.path() / "RUN.RES";
    run("FLANGE1.RVT");
    ASSERT_EQ(host_.rec().outputComplete, 0);  // the recording entry was replaced
    ASSERT_TRUE(fs::exists(runScratch("RUNJOB53")));
    // Far less than the block the lines are collected in: none would be there yet.
    EXPECT_GT(g_resultTextAtComplete.size(), 10000u);
    EXPECT_TRUE(g_resultTextAtComplete.ends_with("\r\n"));
    EXPECT_TRUE(readFile(results_).starts_with(g_resultTextAtComplete));
    EXPECT_GT(g_storeBytesAtComplete, 0u);
    EXPECT_EQ(g_storeBytesAtComplete, fs::file_size(runScratch("RUNJOB53")));
}

// REPORT1 and REPORT2 name the same scratch files: while one run holds them, the
// other is refused before it removes, reads or writes any of them.
TEST_F(Run, ARunWhoseScratchFilesAreInUseIsRefused) {
    const std::string tmp = std::string(std::getenv("TMPDIR")) + "/";
    test::writeFile(runScratch("RUNJOB69"), "the other run's");
    files::LockHandle other;
    ASSERT_EQ(files::lock(tmp + "RUNJOB.LCK", other), files::Lock::Held);
    run("START1.RVT", PYRLE_TEST_INSTALL_DIR, "RUNJOB2");
    const auto& rec = host_.rec();
    EXPECT_EQ(rec.messages, std::vector<std::string>{"PYRLE - Scratch files in use by another run: RUNJOB in " + tmp});
    EXPECT_EQ(rec.aborts, 1);
    EXPECT_EQ(rec.log.size(), 2u);
    EXPECT_EQ(rec.outputComplete, 0);
    EXPECT_EQ(readFile(runScratch("RUNJOB69")), "the other run's");
    for (const char* n : {"53", "61", "63", "67"}) EXPECT_FALSE(fs::exists(runScratch(std::string("RUNJOB") + n))) << n;

    // Once the other run is done, the same run goes through and lets go at its end.
    files::unlock(other);
    host_.rec() = test::Recorded{};
    run("START1.RVT", PYRLE_TEST_INSTALL_DIR, "RUNJOB2");
    EXPECT_TRUE(host_.rec().messages.empty());
    EXPECT_EQ(host_.rec().aborts, 0);
    EXPECT_TRUE(fs::exists(runScratch("RUNJOB61")));
    EXPECT_EQ(files::lock(tmp + "RUNJOB.LCK", other), files::Lock::Held);
    files::unlock(other);
}

// A pipe or a device would keep the reader waiting for ever.
TEST_F(Run, AJobThatIsNoRegularFileIsReportedThenFatal) {
    const fs::path fifo = job_.path() / "PIPE.RVT";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path device = job_.path() / "ZERO.RVT";
    fs::create_symlink("/dev/zero", device);
    fs::create_directory(job_.path() / "FOLDER.RVT");
    ::alarm(20);
    for (const fs::path& job : {fifo, device, job_.path() / "FOLDER.RVT"}) {
        host_.rec() = test::Recorded{};
        EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", "RUNJOB", (job_.path() / "RUN.RES").c_str());
        const auto& rec = host_.rec();
        ASSERT_FALSE(rec.notOpened.empty());
        EXPECT_EQ(rec.notOpened[0], job.string());
        EXPECT_EQ(rec.messages, std::vector<std::string>{"PYRLE - Does not contain sufficient data to execute"});
        EXPECT_EQ(rec.aborts, 1);
    }
    ::alarm(0);
}

TEST_F(Run, EachRunStartsWithAnEmptyMessageMemory) {
    CURCMP() = 1.0f;
    B_MSGPST(5, 0);  // remembered; no file is open
    run("START1.RVT");
    const fs::path res = job_.path() / "AFTER.RES";
    ASSERT_TRUE(OpenResultLog(res.c_str()));
    CURCMP() = 1.0f;
    B_MSGPST(5, 0);
    CloseResultLog();
    EXPECT_EQ(readFile(res), "Message,Warning;   5; 1;0.000000; 0;0.000000; 0,0\r\n");
}

}  // namespace
}  // namespace pyrle
