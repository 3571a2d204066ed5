// Every write, flush and close of a file number is checked: a file the disk did
// not take whole is found, and told once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/file_size_limit.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t WrittenUnit = 72;

std::vector<std::string> g_told;

class FilesWrittenWhole : public ::testing::Test {
protected:
    void SetUp() override {
        g_told.clear();
        files::onNotWrittenWhole([](const std::string& path) { g_told.push_back(path); });
    }
    void TearDown() override {
        files::close(WrittenUnit);
        files::onNotWrittenWhole(nullptr);
    }
    std::string open(const std::string& name, files::Access access = files::Access::Sequential,
                     std::int64_t recordLength = 32000) {
        files::OpenSpec spec;
        spec.status = files::Status::Unknown;
        spec.access = access;
        spec.recordLength = recordLength;
        const std::string path = dir_.str() + name;
        EXPECT_EQ(files::open(WrittenUnit, path, spec), 0) << name;
        return path;
    }
    test::TempDir dir_;
};

TEST_F(FilesWrittenWhole, AFileTheDiskDidNotTakeWholeIsToldOnceAtItsClose) {
    const std::string line(400, 'x');
    struct Case {
        const char* name;
        std::function<bool()> write;  // the writes, true when each said it was taken
        bool writesSay;               // a write already fails, or only the flush at the close
    };
    const Case cases[] = {
        // 1206 bytes sit in the stream's buffer: only the close's flush meets the limit.
        {"BUFFERED.TMP", [&] { return files::writeLine(WrittenUnit, line) && files::writeLine(WrittenUnit, line) &&
                                      files::writeLine(WrittenUnit, line); }, false},
        {"LINES.TMP", [&] {
             bool all = true;
             for (int k = 0; k < 20; ++k) all = files::writeLine(WrittenUnit, line) && all;
             return all;
         }, true},
        {"RECORD.TMP", [&] { return files::writeRecord(WrittenUnit, std::string(2000, 'r').data(), 2000); }, true},
    };
    for (const Case& c : cases) {
        g_told.clear();
        const std::string path = open(c.name);
        bool taken = false;
        {
            test::FileSizeLimit full(1000);
            taken = c.write();
            EXPECT_FALSE(files::close(WrittenUnit)) << c.name;
        }
        EXPECT_EQ(taken, !c.writesSay) << c.name;
        EXPECT_EQ(g_told, std::vector<std::string>{path}) << c.name;
        EXPECT_LE(fs::file_size(path), 1000u) << c.name;
    }

    // Direct access: a record beyond the limit.
    g_told.clear();
    const std::string direct = open("DIRECT.TMP", files::Access::Direct, 400);
    {
        test::FileSizeLimit full(1000);
        EXPECT_TRUE(files::writeDirect(WrittenUnit, 1, std::string(400, 'd').data()));
        EXPECT_FALSE(files::writeDirect(WrittenUnit, 3, std::string(400, 'd').data()));
    }
    EXPECT_FALSE(files::close(WrittenUnit));
    EXPECT_EQ(g_told, std::vector<std::string>{direct});
}

TEST_F(FilesWrittenWhole, AWholeFileAndAReadOneAreNotTold) {
    const std::string path = open("WHOLE.TMP");
    EXPECT_TRUE(files::writeLine(WrittenUnit, "all of it"));
    EXPECT_TRUE(files::close(WrittenUnit));
    files::OpenSpec readOnly;
    readOnly.readOnly = true;
    ASSERT_EQ(files::open(WrittenUnit, path, readOnly), 0);
    EXPECT_FALSE(files::writeLine(WrittenUnit, "refused, not lost"));
    EXPECT_TRUE(files::close(WrittenUnit));
    EXPECT_TRUE(files::close(WrittenUnit));  // a number not open
    EXPECT_TRUE(g_told.empty());
}

// A file left open at the end of a run is flushed then, and told then; its
// close later tells nothing more.
TEST_F(FilesWrittenWhole, FlushAllSettlesTheFilesStillOpen) {
    const std::string path = open("OPEN.TMP");
    const std::string line(400, 'o');
    {
        test::FileSizeLimit full(1000);
        EXPECT_TRUE(files::writeLine(WrittenUnit, line) && files::writeLine(WrittenUnit, line) && files::writeLine(WrittenUnit, line));
        files::flushAll();
    }
    EXPECT_TRUE(files::isOpen(WrittenUnit));
    EXPECT_EQ(g_told, std::vector<std::string>{path});
    EXPECT_FALSE(files::close(WrittenUnit));
    EXPECT_EQ(g_told.size(), 1u);

    // Flushed whole: what the host reads is all there while the file is open.
    g_told.clear();
    const std::string kept = open("KEPT.TMP");
    EXPECT_TRUE(files::writeLine(WrittenUnit, "read by the host"));
    files::flushAll();
    EXPECT_EQ(test::readFile(kept), "read by the host\r\n");
    EXPECT_TRUE(g_told.empty());
}

}  // namespace
}  // namespace pyrle
