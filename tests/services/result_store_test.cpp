#include "services/result_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/result_store_console.h"
#include "platform/files.h"
#include "output/page_emitter.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::RecordingHost;
using test::TempDir;
using test::writeFile;

// Fills record k of set B with base + value number.
void fillB(std::int64_t k, float base) {
    for (std::int64_t i = 1; i <= 100; ++i) COMPRSLT.B(i, k) = base + static_cast<float>(i);
}
void fillA(float value) {
    for (std::int64_t k = 1; k <= 6; ++k)
        for (std::int64_t i = 1; i <= 100; ++i) COMPRSLT.A(i, k) = value;
}
// Word 1 of a record of the store file as it stands on disk.
float onDisk(std::int64_t record) {
    float r[100] = {};
    EXPECT_EQ(files::readDirect(ResultStoreUnit, record, r), files::Read::Ok) << record;
    return r[0];
}

class ResultStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "STORE1"));
        ResetResultStore();
        ResetPageEmitter();  // file failures are said once per run
    }
    void TearDown() override { files::close(ResultStoreUnit); }
    std::int64_t status = -9;
    RecordingHost host;
    TempDir job;
};

TEST_F(ResultStoreTest, RecordsAreReservedInTheOrderOfFirstStores) {
    fillB(1, 100.0f);
    fillB(2, 200.0f);
    fillB(3, 300.0f);
    DSKIO(2, 1, 2, 5, status);
    EXPECT_EQ(status, 0);
    DSKIO(2, 1, 3, 7, status);
    EXPECT_EQ(DSKIDX.first(5), 1);
    EXPECT_EQ(DSKIDX.count(5), 2);
    EXPECT_EQ(DSKIDX.first(7), 3);
    EXPECT_EQ(DSKIDX.count(7), 3);
    EXPECT_EQ(onDisk(3), 101.0f);  // component 7, record 1
    EXPECT_EQ(onDisk(5), 301.0f);

    // A later store of no more records keeps the first reservation.
    fillB(3, 900.0f);
    DSKIO(2, 1, 1, 5, status);
    EXPECT_EQ(DSKIDX.first(5), 1);
    EXPECT_EQ(DSKIDX.count(5), 2);
    EXPECT_EQ(onDisk(3), 101.0f);

    // Kind 2 reserves without writing; kind 3 writes set A.
    DSKIO(2, 2, 1, 9, status);
    EXPECT_EQ(DSKIDX.first(9), 6);
    fillA(7.0f);
    DSKIO(2, 3, 1, 11, status);
    EXPECT_EQ(DSKIDX.first(11), 7);
    EXPECT_EQ(onDisk(7), 7.0f);
}

// A nozzle is stored with 3, then 6 records while the component after it holds
// the records behind its first block.
TEST_F(ResultStoreTest, MoreRecordsThanReservedMoveToAFreshBlock) {
    for (std::int64_t k = 1; k <= 6; ++k) fillB(k, 100.0f * k);
    DSKIO(2, 1, 3, 61, status);   // records 1 to 3
    DSKIO(2, 1, 3, 91, status);   // records 4 to 6
    for (std::int64_t k = 1; k <= 6; ++k) fillB(k, 1000.0f * k);
    DSKIO(2, 1, 6, 61, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(DSKIDX.first(61), 7);
    EXPECT_EQ(DSKIDX.count(61), 6);
    EXPECT_EQ(onDisk(4), 101.0f);  // the neighbour's records stand as written
    EXPECT_EQ(onDisk(6), 301.0f);

    DSKIO(1, 0, 0, 61, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(1, 1), 1001.0f);
    EXPECT_EQ(COMPRSLT.A(100, 6), 6100.0f);
    DSKIO(1, 0, 0, 91, status);
    EXPECT_EQ(COMPRSLT.A(1, 3), 301.0f);

    // The next first store goes behind the moved block.
    DSKIO(2, 1, 1, 7, status);
    EXPECT_EQ(DSKIDX.first(7), 13);

    // A reservation that grows without a write carries the records along.
    DSKIO(2, 2, 4, 91, status);
    EXPECT_EQ(DSKIDX.first(91), 14);
    DSKIO(1, 0, 0, 91, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(1, 2), 201.0f);
}

// One record written into a component's reserved block, never beyond it.
// A bellows stores three records as 118, then the corroded joint 119 follows;
// a thick-walled joint stored later as 118 writes six records in the block its
// first store took, and 119 is untouched.
TEST_F(ResultStoreTest, TheJointOfTheNewConditionAlwaysHasSixRecords) {
    for (std::int64_t k = 1; k <= 6; ++k) fillB(k, 100.0f * static_cast<float>(k));
    DSKIO(2, 1, 3, 118, status);
    EXPECT_EQ(DSKIDX.first(118), 1);
    EXPECT_EQ(DSKIDX.count(118), 6);
    fillA(9.0f);
    DSKIO(2, 3, 6, 119, status);
    EXPECT_EQ(DSKIDX.first(119), 7);

    fillA(5.0f);
    DSKIO(2, 3, 6, 118, status);
    EXPECT_EQ(DSKIDX.first(118), 1);
    for (std::int64_t r = 1; r <= 6; ++r) EXPECT_EQ(onDisk(r), 5.0f) << r;
    for (std::int64_t r = 7; r <= 12; ++r) EXPECT_EQ(onDisk(r), 9.0f) << r;

    // Other components keep the count they ask for.
    DSKIO(2, 1, 3, 117, status);
    EXPECT_EQ(DSKIDX.count(117), 3);
}

TEST_F(ResultStoreTest, OneRecordGoesOnlyIntoTheBlockReservedForIt) {
    fillB(1, 10.0f);
    fillB(2, 20.0f);
    DSKIO(2, 1, 1, 47, status);  // record 1
    DSKIO(2, 1, 2, 48, status);  // records 2 and 3
    const std::vector<float> ring = {5.0f, 6.0f, 7.0f};
    EXPECT_TRUE(StoreComponentRecord(47, 1, ring));
    DSKIO(1, 0, 0, 47, status);
    EXPECT_EQ(COMPRSLT.A(1, 1), 5.0f);
    EXPECT_EQ(COMPRSLT.A(3, 1), 7.0f);
    EXPECT_EQ(COMPRSLT.A(4, 1), 0.0f);  // the rest of the record is 0
    EXPECT_EQ(COMPRSLT.A(100, 1), 0.0f);

    // Record 2 of a one-record block would be the neighbour's record 1.
    EXPECT_FALSE(StoreComponentRecord(47, 2, ring));
    EXPECT_FALSE(StoreComponentRecord(47, 0, ring));
    EXPECT_FALSE(StoreComponentRecord(49, 1, ring));   // never stored
    EXPECT_FALSE(StoreComponentRecord(301, 1, ring));  // beyond the index
    EXPECT_FALSE(StoreComponentRecord(0, 1, ring));
    const std::vector<float> tooLong(101, 1.0f);
    EXPECT_FALSE(StoreComponentRecord(48, 1, tooLong));
    EXPECT_EQ(onDisk(2), 11.0f);
    EXPECT_TRUE(StoreComponentRecord(48, 2, ring));
    EXPECT_EQ(onDisk(3), 5.0f);
    EXPECT_EQ(onDisk(2), 11.0f);
}

TEST_F(ResultStoreTest, RestoreFillsOnlyTheStoredRecords) {
    fillB(1, 10.0f);
    fillB(2, 20.0f);
    DSKIO(2, 1, 2, 12, status);
    fillA(-1.0f);
    DSKIO(1, 0, 0, 12, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(1, 1), 11.0f);
    EXPECT_EQ(COMPRSLT.A(100, 2), 120.0f);
    EXPECT_EQ(COMPRSLT.A(1, 3), -1.0f);
    EXPECT_EQ(COMPRSLT.A(100, 6), -1.0f);
}

TEST_F(ResultStoreTest, NeverStoredReadsStatusOneWithFiveRecordsZeroed) {
    for (std::int64_t component : {3, 301}) {
        fillA(-1.0f);
        status = 0;
        DSKIO(1, 0, 0, component, status);
        EXPECT_EQ(status, 1) << component;
        EXPECT_EQ(COMPRSLT.A(1, 1), 0.0f);
        EXPECT_EQ(COMPRSLT.A(100, 5), 0.0f);
        EXPECT_EQ(COMPRSLT.A(1, 6), -1.0f);
    }
    // A component number below 1 leaves the status alone.
    status = 42;
    DSKIO(1, 0, 0, 0, status);
    DSKIO(2, 1, 1, -4, status);
    EXPECT_EQ(status, 42);
}

// A reserved record that nobody wrote reads back as not stored, not as the
// bytes that happen to be there.
TEST_F(ResultStoreTest, ReservedButUnwrittenRestoresAsNotStored) {
    DSKIO(2, 2, 2, 20, status);
    fillA(-1.0f);
    DSKIO(1, 0, 0, 20, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(COMPRSLT.A(1, 1), 0.0f);
}

TEST_F(ResultStoreTest, FirstStoreWithCountZeroStillReservesItsRecord) {
    fillB(1, 1.0f);
    DSKIO(2, 1, 0, 30, status);
    fillB(1, 2.0f);
    DSKIO(2, 1, 1, 31, status);
    EXPECT_EQ(DSKIDX.first(31), 2);
    DSKIO(1, 0, 0, 30, status);
    EXPECT_EQ(COMPRSLT.A(1, 1), 2.0f);
}

// Each run starts with an empty store: a component of the earlier run reads as
// never stored, and the file starts from record 1 again.
TEST_F(ResultStoreTest, EveryRunStartsEmpty) {
    fillB(1, 50.0f);
    DSKIO(2, 1, 1, 8, status);
    DSKIO(2, 1, 1, 9, status);
    const fs::path file = files::pathOf(ResultStoreUnit);
    ASSERT_FALSE(file.empty());
    FlushResultStore();
    EXPECT_EQ(fs::file_size(file), 800u);

    ResetResultStore();
    EXPECT_FALSE(fs::exists(file));
    DSKIO(1, 0, 0, 8, status);
    EXPECT_EQ(status, 1);
    DSKIO(2, 1, 1, 9, status);
    EXPECT_EQ(DSKIDX.first(9), 1);
    FlushResultStore();
    EXPECT_EQ(fs::file_size(file), 400u);
}

// The calculation section clears the store-open flag at its start: the next
// call opens the file again and keeps what it holds.
TEST_F(ResultStoreTest, ReopenKeepsTheFile) {
    fillB(1, 5.0f);
    DSKIO(2, 1, 1, 4, status);
    RUNFLG.storeOpen = 0.0f;
    DSKIO(1, 0, 0, 4, status);
    EXPECT_EQ(RUNFLG.storeOpen, 1.0f);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(1, 1), 6.0f);
}

// A sizing loop stores the same components thousands of times: the file gets
// their last records at the flush, in one write.
TEST_F(ResultStoreTest, StoresReachTheFileAtTheFlush) {
    if (!fs::exists("/proc/self/io")) GTEST_SKIP() << "no /proc/self/io";
    auto writes = [] {
        std::ifstream in("/proc/self/io");
        std::string key;
        long value = 0;
        while (in >> key >> value)
            if (key == "syscw:") return value;
        return -1L;
    };
    fillB(1, 10.0f);
    fillB(2, 20.0f);
    DSKIO(2, 1, 2, 5, status);  // records 1 and 2
    DSKIO(2, 1, 1, 7, status);  // record 3
    const fs::path file = files::pathOf(ResultStoreUnit);
    const long before = writes();
    for (int pass = 1; pass <= 1000; ++pass) {
        fillB(1, static_cast<float>(pass));
        DSKIO(2, 1, 2, 5, status);
    }
    EXPECT_EQ(fs::file_size(file), 0u);
    DSKIO(1, 0, 0, 5, status);
    EXPECT_EQ(COMPRSLT.A(1, 1), 1001.0f);  // restores see the last store at once

    FlushResultStore();
    EXPECT_LT(writes() - before, 20);  // one write; a sanitizer may add a few of its own
    std::ifstream in(file, std::ios::binary);
    std::vector<float> words(300);
    in.read(reinterpret_cast<char*>(words.data()), 1200);
    EXPECT_EQ(in.gcount(), 1200);
    EXPECT_EQ(words[0], 1001.0f);    // component 5, record 1, word 1
    EXPECT_EQ(words[199], 120.0f);   // its record 2, word 100
    EXPECT_EQ(words[200], 11.0f);    // component 7, stored once before the loop
    EXPECT_EQ(fs::file_size(file), 1200u);
    EXPECT_TRUE(host.rec().messages.empty());
}

// A write the file cannot take at the flush is said with the file's name.
TEST_F(ResultStoreTest, AFlushTheFileCannotTakeIsSaid) {
    fillB(1, 1.0f);
    for (std::int64_t component = 1; component <= 30; ++component) DSKIO(2, 1, 1, component, status);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4000;  // ten of the thirty records
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    FlushResultStore();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(host.rec().messages, std::vector<std::string>{"Scratch file not written: STORE153.TMP"});
}

TEST_F(ResultStoreTest, UnwritableScratchFileIsSaidOncePerRun) {
    PATHCM.tempDir.set(job.str() + "missing/");
    ResetResultStore();
    fillB(1, 1.0f);
    DSKIO(2, 1, 1, 1, status);
    DSKIO(2, 1, 1, 2, status);
    DSKIO(1, 0, 0, 1, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(host.rec().messages, std::vector<std::string>{"Scratch file not written: STORE153.TMP"});
    EXPECT_EQ(host.rec().notOpened.size(), 1u);
    ResetResultStore();
    ResetPageEmitter();  // as a new run does: the once-per-run failures are said again
    DSKIO(2, 1, 1, 1, status);
    EXPECT_EQ(host.rec().messages.size(), 2u);
}

TEST_F(ResultStoreTest, DebugConsoleNeverRunsWithoutTerminalInput) {
    RUNCTL.file(role::TerminalInput) = 0;
    B_DSKDBG();
    EXPECT_TRUE(host.rec().messages.empty());
    EXPECT_TRUE(host.rec().progress.empty());
}

TEST_F(ResultStoreTest, DebugConsoleShowsAStoredComponentAndMasterRows) {
    fillB(1, 0.5f);
    DSKIO(2, 1, 1, 5, status);
    for (int k = 1; k <= 31; ++k) {
        MASTARR(12, k) = 0.0f;
        MASTARR(13, k) = 0.0f;
    }
    MASTARR(comp::RearTubesheet, ZOD) = 24.0f;  // row 13 stays empty and is skipped
    writeFile(job.path() / "answers.txt", "C\r\n5\r\nC\r\n6\r\nM\r\n12,13\r\n\r\n");
    files::OpenSpec spec;
    spec.recordLength = 80;
    spec.readOnly = true;
    ASSERT_EQ(files::open(77, (job.path() / "answers.txt").string(), spec), 0);
    RUNCTL.file(role::TerminalInput) = 77;
    RUNCTL.file(role::Console) = 56;
    fillA(3.0f);
    B_DSKDBG();
    EXPECT_EQ(COMPRSLT.A(1, 1), 3.0f);  // the console's restores do not reach the calculation
    RUNCTL.file(role::TerminalInput) = 55;
    files::close(77);

    const std::vector<std::string>& m = host.rec().messages;
    auto has = [&](const std::string& line) { return std::find(m.begin(), m.end(), line) != m.end(); };
    EXPECT_TRUE(has("PYRLE Debug - M,C (Master Array/Component for DSKIO) or RETURN"));
    EXPECT_TRUE(has("    1.500    2.500    3.500    4.500    5.500    6.500    7.500    8.500"));
    EXPECT_TRUE(has("   97.500   98.500   99.500  100.500"));
    EXPECT_TRUE(has(" Component information not stored on disk"));
    EXPECT_TRUE(has("  12      0.0000      0.0000     24.0000      0.0000      0.0000      0.0000"));
    EXPECT_TRUE(has("          0.0000      0.0000      0.0000"));
    EXPECT_FALSE(std::any_of(m.begin(), m.end(), [](const std::string& s) { return s.rfind("  13", 0) == 0; }));
}

}  // namespace
}  // namespace pyrle
