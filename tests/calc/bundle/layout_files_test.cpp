// The tube-layout scratch files 73 and 74: their bytes from a small known
// layout, the way back, failures told once, and a run through EN.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/bundle/bundle.h"
#include "data/run.h"
#include "data/tubelayout.h"
#include "output/page_emitter.h"
#include "support/job_run.h"
#include "support/recording_host.h"
#include "support/scratch_bytes.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::readFile;

// Little-endian bytes of a value, worked out by hand for the floats used:
// 1.0 = 3F800000, -2.5 = C0200000, 0.5 = 3F000000, 2.0 = 40000000,
// 4.0 = 40800000, 0.25 = 3E800000, 3.0 = 40400000, 9.0 = 41100000,
// 0.75 = 3F400000, 1.25 = 3FA00000, -0.5 = BF000000, 23.0 = 41B80000.
void put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put64(std::string& s, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
std::int64_t i64(const std::string& s, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s.at(at + static_cast<std::size_t>(i)));
    return static_cast<std::int64_t>(v);
}

class LayoutFiles : public ::testing::Test {
protected:
    void SetUp() override {
        savedDir_ = PATHCM.tempDir;
        savedPrefix_ = PATHCM.prefix;
        PATHCM.tempDir.set(dir_.str());
        PATHCM.prefix.set("LAY001");
        ResetPageEmitter();
        ClearTubeLayout();
    }
    void TearDown() override {
        ClearTubeLayout();
        ResetPageEmitter();
        PATHCM.tempDir = savedDir_;
        PATHCM.prefix = savedPrefix_;
    }
    fs::path file(int unit) const { return dir_.path() / ("LAY001" + std::to_string(unit) + ".TMP"); }

    // A two-row layout with a value in a field of every kind, the first and
    // last elements of arrays, the words the layout leaves unwritten, and
    // fields that stay out of the files (TubeNumForAll, BafCut2Used,
    // TieRodCount in file 73).
    static void knownLayout() {
        TLayCm& t = TLAYCM;
        t.RowX0(1) = 1.0f;
        t.RowX0(2) = -2.5f;
        t.RowY(1) = 0.5f;
        t.RowHalfCount(1) = 3;
        t.RowCount(2) = 5;
        t.BandFirstRow(1) = 1;
        t.BandRows(16) = 7;
        t.LayoutArrangement = 2.0f;
        t.TieRodX(24) = 4.0f;
        t.spare1 = 0.25f;
        t.RowParityStart = -1;
        t.LayoutRows = 2;
        t.WinRows(1) = 3.0f;
        t.MaxRowTubes = 9.0f;
        t.ShellID = 23.0f;
        t.TubePassLoutType = 2.0f;
        t.TubeDia = 0.75f;
        t.TubeNumForAll = 8.0f;
        t.BafCut2Used = 0.25f;
        t.TieRodCount = 4.0f;

        t.TubeMapGiven = 1;
        t.TUBMAP[1].set("AB");
        t.TubeLocX(1) = 1.0f;
        t.TubeRowCount = 2;
        t.TubeNumPerRow(400) = 6;
        t.PassBandCount = 1;
        t.TubeToTubeXDist = 1.25f;
        t.TieRodLocY(1) = -0.5f;
        t.ImpProtType = 9.0f;
        t.ImpPlateWidth = 2.0f;
        t.ImpPlateDia = 0.5f;
        t.SealStripOrient(24) = 3.0f;
    }

    test::RecordingHost host_;
    test::TempDir dir_;
    Text<256> savedDir_;
    Text<6> savedPrefix_;
};

TEST_F(LayoutFiles, BothFilesByteForByte) {
    // What an earlier, longer file left must not survive under the new record.
    test::writeFile(file(73), std::string(9000, '\xFF'));
    test::writeFile(file(74), std::string(200000, '\xFF'));
    knownLayout();
    B_SAVE73();
    EXPECT_TRUE(host_.rec().messages.empty());

    // File 73: 7272 = 0x1C68 data bytes between two copies of that length.
    std::string e73(8 + 7272, '\0');
    put32(e73, 0, 7272);
    put32(e73, 4 + 7272, 7272);
    const std::size_t d = 4;  // data offsets below are within the record
    put32(e73, d + 0, 0x3F800000);     // RowX0(1)
    put32(e73, d + 4, 0xC0200000);     // RowX0(2)
    put32(e73, d + 1600, 0x3F000000);  // RowY(1)
    put32(e73, d + 3200, 3);           // RowHalfCount(1), I4
    put32(e73, d + 4804, 5);           // RowCount(2)
    put64(e73, d + 6400, 1);           // BandFirstRow(1), I8
    put64(e73, d + 6528 + 15 * 8, 7);  // BandRows(16)
    put32(e73, d + 6848, 0x40000000);  // the arrangement
    put32(e73, d + 6952 - 4, 0x40800000);  // TieRodX(24), last before TieRodY
    put32(e73, d + 7068, 0x3E800000);  // the word after PassCount
    put64(e73, d + 7084, ~std::uint64_t{0});  // RowParityStart -1
    put64(e73, d + 7160, 2);           // LayoutRows
    put32(e73, d + 7204 + 20, 0x40400000);  // WinRows(1), after five WinTubes
    put32(e73, d + 7244, 0x41100000);  // MaxRowTubes, the eleventh window word
    put32(e73, d + 7248, 0x41B80000);  // ShellID
    put32(e73, d + 7264, 0x40000000);  // TubePassLoutType
    put32(e73, d + 7268, 0x3F400000);  // TubeDia, the last word
    EXPECT_EQ(readFile(file(73)), e73);

    // File 74: one record of 180000 bytes, zero past byte 167376.
    std::string e74(180000, '\0');
    put64(e74, 0, 1);  // TubeMapGiven
    e74.replace(408, 400, "AB" + std::string(398, ' '));  // map row 2 at 8 + 400
    put32(e74, 160008, 0x3F800000);        // TubeLocX(1)
    put64(e74, 163208, 2);                 // TubeRowCount
    put64(e74, 163216 + 399 * 8, 6);       // TubeNumPerRow(400)
    put64(e74, 166416, 1);                 // PassBandCount
    put32(e74, 166680, 0x3FA00000);        // TubeToTubeXDist
    put32(e74, 166764, 0x40800000);        // TieRodCount of the working block
    put32(e74, 166864, 0xBF000000);        // TieRodLocY(1)
    put32(e74, 166968, 0x40000000);        // ImpPlateWidth: width first in the file
    put32(e74, 166984, 0x41100000);        // ImpProtType
    put32(e74, 166988, 0x3F000000);        // ImpPlateDia
    put32(e74, 167280 + 23 * 4, 0x40400000);  // SealStripOrient(24), the last data word
    EXPECT_EQ(readFile(file(74)), e74);
}

TEST_F(LayoutFiles, ReadBackRestoresBothBlocks) {
    knownLayout();
    B_SAVE73();
    ClearTubeLayout();
    ASSERT_TRUE(B_LOAD73());
    const TLayCm& t = TLAYCM;
    EXPECT_EQ(t.RowX0(2), -2.5f);
    EXPECT_EQ(t.RowHalfCount(1), 3);
    EXPECT_EQ(t.RowCount(2), 5);
    EXPECT_EQ(t.BandRows(16), 7);
    EXPECT_EQ(t.LayoutArrangement, 2.0f);
    EXPECT_EQ(t.TieRodX(24), 4.0f);
    EXPECT_EQ(t.spare1, 0.25f);
    EXPECT_EQ(t.RowParityStart, -1);
    EXPECT_EQ(t.WinRows(1), 3.0f);
    EXPECT_EQ(t.MaxRowTubes, 9.0f);
    EXPECT_EQ(t.TubePassLoutType, 2.0f);
    EXPECT_EQ(t.TubeDia, 0.75f);
    EXPECT_EQ(t.TubeMapGiven, 1);
    EXPECT_EQ(t.TUBMAP[1].view(), "AB" + std::string(398, ' '));
    EXPECT_EQ(t.TubeNumPerRow(400), 6);
    EXPECT_EQ(t.TieRodCount, 4.0f);  // through file 74
    EXPECT_EQ(t.ImpProtType, 9.0f);
    EXPECT_EQ(t.ImpPlateWidth, 2.0f);
    EXPECT_EQ(t.ImpPlateDia, 0.5f);
    EXPECT_EQ(t.SealStripOrient(24), 3.0f);
    // Not in either file.
    EXPECT_EQ(t.TubeNumForAll, 0.0f);
    EXPECT_EQ(t.BafCut2Used, 0.0f);
    EXPECT_TRUE(host_.rec().messages.empty());
}

// A file 73 whose record is not whole leaves the working block as it was; file
// 74 is still read.
TEST_F(LayoutFiles, ABrokenFileIsNotReadIn) {
    knownLayout();
    B_SAVE73();
    std::string f73 = readFile(file(73));
    test::writeFile(file(73), f73.substr(0, f73.size() - 10));
    ClearTubeLayout();
    TLAYCM.TubeDia = 1.5f;
    EXPECT_FALSE(B_LOAD73());
    EXPECT_EQ(TLAYCM.TubeDia, 1.5f);
    EXPECT_EQ(TLAYCM.RowX0(2), 0.0f);
    EXPECT_EQ(TLAYCM.SealStripOrient(24), 3.0f);
    EXPECT_EQ(host_.rec().messages, (std::vector<std::string>{"Scratch file not read: LAY00173.TMP"}));
}

// A file that cannot be opened is told once in the run, however often the save
// runs; the other file is written all the same.
TEST_F(LayoutFiles, AFailedOpenIsToldOnce) {
    fs::create_directory(file(73));  // in the way of file 73
    B_SAVE73();
    B_SAVE73();
    EXPECT_EQ(host_.rec().messages, (std::vector<std::string>{"Scratch file not written: LAY00173.TMP"}));
    EXPECT_EQ(fs::file_size(file(74)), 180000u);
}

// A write that fails after the open (the file size limit of the process) is
// told once too.
TEST_F(LayoutFiles, AFailedWriteIsToldOnce) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 10000;  // room for file 73 (7280 bytes), not for file 74
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    B_SAVE73();
    B_SAVE73();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(host_.rec().messages, (std::vector<std::string>{"Scratch file not written: LAY00174.TMP"}));
    EXPECT_EQ(fs::file_size(file(73)), 7280u);
}

// Without a temp folder the names would be bare, in the current folder: nothing
// is written, and the host hears it.
TEST_F(LayoutFiles, NothingInTheCurrentFolder) {
    PATHCM.tempDir.blank();
    B_SAVE73();
    EXPECT_FALSE(fs::exists("LAY00173.TMP"));
    EXPECT_FALSE(fs::exists("LAY00174.TMP"));
    EXPECT_EQ(host_.rec().messages, (std::vector<std::string>{"Scratch file not written: LAY00173.TMP",
                                                               "Scratch file not written: LAY00174.TMP"}));
}

// A fixed-tubesheet job through EN leaves both files among its scratch files.
// The shell is 24 in OD with a 0.5 in wall (ID 23 = 41B80000), the tubes 0.75
// in, the tie rods 3/8 in (0.375 = 3EC00000).
class LayoutFilesRun : public test::JobRunTest {};

TEST_F(LayoutFilesRun, ARunLeavesFiles73And74) {
    run(fs::path(PYRLE_TEST_JOBS_DIR) / "BUNDFX.RVT", "LAYFX1");
    const std::string f73 = readFile(scratch("LAYFX1", 73));
    const std::string f74 = readFile(scratch("LAYFX1", 74));
    ASSERT_EQ(test::frames(f73), (std::vector<std::uint32_t>{7272}));
    ASSERT_EQ(f74.size(), 180000u);
    EXPECT_EQ(test::le32(f73, 4 + 7248), 0x41B80000u);  // ShellID
    EXPECT_EQ(test::le32(f73, 4 + 7268), 0x3F400000u);  // TubeDia
    EXPECT_EQ(test::le32(f74, 166960), 0x3EC00000u);    // TieRodDia
    // The saved result rows are the layout's rows: at most 27 in this shell.
    const std::int64_t rows = i64(f73, 4 + 7160);
    EXPECT_GT(rows, 0);
    EXPECT_LE(rows, 27);
    EXPECT_EQ(i64(f74, 163208), rows);
    EXPECT_EQ(f74.find_first_not_of('\0', 167376), std::string::npos);
}

}  // namespace
}  // namespace pyrle
