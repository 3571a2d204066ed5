// The file-number table on what a shared temp folder or a careless path can hold:
// pipes, devices, folders and links; its cost per line; and the run lock.
#include "platform/files.h"
#include "platform/checked_open.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

constexpr std::int64_t Unit = 71;

files::OpenSpec specOf(files::Status status, bool readOnly = false, bool noLinks = false) {
    files::OpenSpec spec;
    spec.status = status;
    spec.readOnly = readOnly;
    spec.noLinks = noLinks;
    return spec;
}

// An open that blocks fails the test instead of hanging it.
class Files : public ::testing::Test {
protected:
    void SetUp() override { ::alarm(20); }
    void TearDown() override {
        ::alarm(0);
        files::close(Unit);
        files::close(Unit + 1);
    }
    test::TempDir dir_;
};

TEST_F(Files, OnlyRegularFilesOpen) {
    const fs::path fifo = dir_.path() / "PIPE.RVT";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path device = dir_.path() / "ZERO.RVT";
    fs::create_symlink("/dev/zero", device);
    const fs::path folder = dir_.path() / "FOLDER.RVT";
    fs::create_directory(folder);
    struct Mode {
        const char* name;
        files::OpenSpec spec;
    };
    const Mode modes[] = {{"read-only", specOf(files::Status::Old, true)},
                          {"old", specOf(files::Status::Old)},
                          {"unknown", specOf(files::Status::Unknown)},
                          {"scratch", specOf(files::Status::Scratch)}};
    for (const fs::path& path : {fifo, device, folder}) {
        for (const Mode& m : modes) {
            EXPECT_EQ(files::open(Unit, path.string(), m.spec), files::ErrAccess) << path << " " << m.name;
            EXPECT_FALSE(files::isOpen(Unit));
        }
    }
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);  // refused, not replaced
    EXPECT_TRUE(fs::is_directory(folder));
}

// A link planted under a name the engine will write must never lead the write
// elsewhere, whether it points nowhere yet or at an existing file.
TEST_F(Files, FilesOfASharedFolderFollowNoLinks) {
    const fs::path name = dir_.path() / "RUN00061.TMP";
    const fs::path target = dir_.path() / "elsewhere";
    struct Case {
        const char* name;
        files::Status status;
        bool opens;  // a replaced file is created anew in the link's place
    };
    for (const Case& c : {Case{"unknown", files::Status::Unknown, true}, Case{"old", files::Status::Old, false},
                          Case{"scratch", files::Status::Scratch, true}}) {
        for (const bool targetExists : {false, true}) {
            fs::remove(name);
            fs::remove(target);
            if (targetExists) writeFile(target, "theirs");
            fs::create_symlink(target, name);
            const int error = files::open(Unit, name.string(), specOf(c.status, false, true));
            EXPECT_EQ(error == 0, c.opens) << c.name << " " << targetExists;
            if (error == 0) {
                EXPECT_TRUE(files::writeLine(Unit, "ours"));
                files::close(Unit);  // a scratch-status file is gone when closed
            }
            EXPECT_EQ(fs::exists(target), targetExists) << c.name;
            if (targetExists) {
                EXPECT_EQ(readFile(target), "theirs") << c.name;
            }
        }
    }
    // Without the flag, as for the user's own folders, a link is followed.
    fs::remove(name);
    writeFile(target, "");
    fs::create_symlink(target, name);
    ASSERT_EQ(files::open(Unit, name.string(), specOf(files::Status::Unknown)), 0);
    EXPECT_TRUE(files::writeLine(Unit, "via link"));
    files::close(Unit);
    EXPECT_EQ(readFile(target), "via link\r\n");
}

// A scratch name in a shared folder is never opened in place unless this process
// made the file there: a pipe, a socket or someone else's file under the name is
// replaced (a pipe would otherwise hold or fail the run), while the run's own
// file keeps what the run wrote for the next open to add to or read.
TEST_F(Files, AScratchNameHoldsOnlyWhatThisProcessMade) {
    const fs::path name = dir_.path() / "RUN   53.TMP";
    files::OpenSpec direct = specOf(files::Status::Unknown, false, true);
    direct.access = files::Access::Direct;
    direct.form = files::Form::Unformatted;
    direct.recordLength = 4;
    std::string line;
    char record[4];

    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    ASSERT_EQ(files::open(Unit, name.string(), direct), 0);
    EXPECT_EQ(fs::symlink_status(name).type(), fs::file_type::regular);
    ASSERT_TRUE(files::writeDirect(Unit, 1, "ours"));
    files::close(Unit);
    // The run's own file, opened again: what it holds is kept.
    ASSERT_EQ(files::open(Unit, name.string(), direct), 0);
    ASSERT_EQ(files::readDirect(Unit, 1, record), files::Read::Ok);
    EXPECT_EQ(std::string(record, 4), "ours");
    files::close(Unit);
    files::OpenSpec append = specOf(files::Status::Unknown, false, true);
    append.access = files::Access::Append;
    ASSERT_EQ(files::open(Unit, name.string(), append), 0);
    EXPECT_TRUE(files::writeLine(Unit, "more"));
    files::close(Unit);
    EXPECT_EQ(readFile(name), "oursmore\r\n");

    // A file this process did not make: replaced, never read.
    files::remove(name.string());
    writeFile(name, "planted");
    ASSERT_EQ(files::open(Unit, name.string(), specOf(files::Status::Unknown, false, true)), 0);
    EXPECT_EQ(files::readLine(Unit, line), files::Read::End);
    files::close(Unit);
    EXPECT_EQ(readFile(name), "");

    // What cannot be replaced is refused, and stays.
    fs::remove(name);
    fs::create_directory(name);
    EXPECT_EQ(files::open(Unit, name.string(), specOf(files::Status::Unknown, false, true)), files::ErrAccess);
    EXPECT_TRUE(fs::is_directory(name));
}

// Read and write system calls of this process so far.
std::pair<long, long> systemCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0, reads = -1, writes = -1;
    while (io >> key >> value) {
        if (key == "syscr:") reads = value;
        if (key == "syscw:") writes = value;
    }
    return {reads, writes};
}

// Positioning a C stream flushes what it buffered and drops what it read ahead,
// so a seek per line costs a system call per line besides the seek.
TEST_F(Files, LinesInARowAreBufferedLikeAnyStream) {
    if (systemCalls().first < 0) GTEST_SKIP() << "no /proc/self/io";
    const std::string path = (dir_.path() / "LINES.TXT").string();
    constexpr int Lines = 2000;
    ASSERT_EQ(files::open(Unit, path, specOf(files::Status::Unknown)), 0);
    const auto beforeWrites = systemCalls();
    for (int i = 0; i < Lines; ++i) ASSERT_TRUE(files::writeLine(Unit, "line " + std::to_string(i)));
    const long writes = systemCalls().second - beforeWrites.second;
    files::close(Unit);

    ASSERT_EQ(files::open(Unit, path, specOf(files::Status::Old, true)), 0);
    const auto beforeReads = systemCalls();
    std::string line;
    for (int i = 0; i < Lines; ++i) {
        ASSERT_EQ(files::readLine(Unit, line), files::Read::Ok);
        ASSERT_EQ(line, "line " + std::to_string(i));
    }
    const long reads = systemCalls().first - beforeReads.first;
    EXPECT_EQ(files::readLine(Unit, line), files::Read::End);
    // About 20 kB in 4 kB buffers; the reads of /proc/self/io itself count too.
    EXPECT_LT(writes, 50);
    EXPECT_LT(reads, 50);
}

// Held records reach the file at its close as if each write had gone there:
// the last bytes of a record written again, zeros for one skipped over, and one
// write for each unbroken run of records, however often they were rewritten.
TEST_F(Files, HeldRecordsReachTheFileInOneWritePerRun) {
    if (systemCalls().first < 0) GTEST_SKIP() << "no /proc/self/io";
    const fs::path name = dir_.path() / "HELD.TMP";
    files::OpenSpec direct = specOf(files::Status::Unknown, false, true);
    direct.access = files::Access::Direct;
    direct.form = files::Form::Unformatted;
    direct.recordLength = 4;
    ASSERT_EQ(files::open(Unit, name.string(), direct), 0);
    files::holdRecords(Unit);
    const auto before = systemCalls();
    for (int round = 0; round < 500; ++round) {
        ASSERT_TRUE(files::writeDirect(Unit, 2, "BBBB"));
        ASSERT_TRUE(files::writeDirect(Unit, 3, "CCCC"));
    }
    ASSERT_TRUE(files::writeDirect(Unit, 3, "cccc"));
    ASSERT_TRUE(files::writeDirect(Unit, 5, "EEEE"));
    ASSERT_TRUE(files::writeDirect(Unit, 1, "AAAA"));  // before the first one held

    char record[4];
    ASSERT_EQ(files::readDirect(Unit, 3, record), files::Read::Ok);
    EXPECT_EQ(std::string(record, 4), "cccc");
    ASSERT_EQ(files::readDirect(Unit, 4, record), files::Read::Ok);
    EXPECT_EQ(std::string(record, 4), std::string(4, '\0'));
    EXPECT_EQ(files::readDirect(Unit, 6, record), files::Read::End);
    EXPECT_EQ(fs::file_size(name), 0u);

    EXPECT_TRUE(files::close(Unit));
    // Records 1 to 3 and record 5, not 1003 writes; a sanitizer may add a few of its own.
    EXPECT_LT(systemCalls().second - before.second, 20);
    EXPECT_EQ(readFile(name), "AAAABBBBcccc" + std::string(4, '\0') + "EEEE");

    // Opened again: the file is read, a flush hands over only what changed.
    ASSERT_EQ(files::open(Unit, name.string(), direct), 0);
    files::holdRecords(Unit);
    ASSERT_TRUE(files::writeDirect(Unit, 2, "bbbb"));
    ASSERT_EQ(files::readDirect(Unit, 5, record), files::Read::Ok);
    EXPECT_EQ(std::string(record, 4), "EEEE");
    EXPECT_TRUE(files::flush(Unit));
    EXPECT_EQ(readFile(name), "AAAAbbbbcccc" + std::string(4, '\0') + "EEEE");
}

// A record from pieces: the pieces in order and zeros to the record length,
// in the file or held alike; pieces longer than a record write nothing.
TEST_F(Files, ARecordFromPiecesIsPaddedWithZeros) {
    const std::string big(5000, 'm');  // longer than the zeros written at a time
    const files::Piece pieces[] = {{"ab", 2}, {"", 0}, {big.data(), 5000}, {"z", 1}};
    const std::string record = "ab" + big + "z" + std::string(9000 - 5003, '\0');
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "written at once");
        const fs::path name = dir_.path() / (held ? "HELDP.TMP" : "DIRECTP.TMP");
        files::OpenSpec direct = specOf(files::Status::Unknown, false, true);
        direct.access = files::Access::Direct;
        direct.form = files::Form::Unformatted;
        direct.recordLength = 9000;
        ASSERT_EQ(files::open(Unit, name.string(), direct), 0);
        if (held) files::holdRecords(Unit);
        ASSERT_TRUE(files::writeDirect(Unit, 1, std::string(9000, 'o').data()));
        ASSERT_TRUE(files::writeDirectPieces(Unit, 2, pieces));
        ASSERT_TRUE(files::writeDirectPieces(Unit, 1, {}));
        const files::Piece tooLong[] = {{big.data(), 5000}, {big.data(), 4001}};
        EXPECT_FALSE(files::writeDirectPieces(Unit, 3, tooLong));
        std::string back(9000, 'x');
        ASSERT_EQ(files::readDirect(Unit, 2, back.data()), files::Read::Ok);
        EXPECT_EQ(back, record);
        EXPECT_TRUE(files::close(Unit));
        EXPECT_EQ(readFile(name), std::string(9000, '\0') + record);
    }
}

// A held record the file cannot take leaves it not written whole, said once.
TEST_F(Files, AHandOverThatFailsIsToldOnce) {
    static std::vector<std::string> told;
    told.clear();
    files::onNotWrittenWhole([](const std::string& path) { told.push_back(path); });
    const fs::path name = dir_.path() / "FULL.TMP";
    files::OpenSpec direct = specOf(files::Status::Unknown, false, true);
    direct.access = files::Access::Direct;
    direct.recordLength = 400;
    ASSERT_EQ(files::open(Unit, name.string(), direct), 0);
    files::holdRecords(Unit);
    const std::string bytes(400, 'x');
    for (int r = 1; r <= 30; ++r) ASSERT_TRUE(files::writeDirect(Unit, r, bytes.data()));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 10000;  // 25 of the 30 records
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool flushed = files::flush(Unit);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(flushed);
    EXPECT_FALSE(files::close(Unit));
    files::onNotWrittenWhole(nullptr);
    EXPECT_EQ(told, std::vector<std::string>{name.string()});
}

TEST_F(Files, ReadingAndWritingInTurnKeepTheirPlace) {
    const std::string path = (dir_.path() / "TURNS.TXT").string();
    writeFile(path, "1\r\n2\r\n3\r\n");
    ASSERT_EQ(files::open(Unit, path, specOf(files::Status::Old)), 0);
    std::string line;
    ASSERT_EQ(files::readLine(Unit, line), files::Read::Ok);
    EXPECT_EQ(line, "1");
    ASSERT_TRUE(files::writeLine(Unit, "X"));  // over line 2
    ASSERT_EQ(files::readLine(Unit, line), files::Read::Ok);
    EXPECT_EQ(line, "3");
    EXPECT_EQ(files::readLine(Unit, line), files::Read::End);
    ASSERT_TRUE(files::writeLine(Unit, "4"));
    ASSERT_TRUE(files::writeLine(Unit, "5"));
    EXPECT_EQ(files::readLine(Unit, line), files::Read::End);
    files::close(Unit);
    EXPECT_EQ(readFile(path), "1\r\nX\r\n3\r\n4\r\n5\r\n");

    // What another unit wrote after a read met the end is read next.
    writeFile(path, "A\r\n");
    ASSERT_EQ(files::open(Unit, path, specOf(files::Status::Old, true)), 0);
    ASSERT_EQ(files::readLine(Unit, line), files::Read::Ok);
    EXPECT_EQ(files::readLine(Unit, line), files::Read::End);
    ASSERT_EQ(files::open(Unit + 1, path, specOf(files::Status::Old)), 0);
    ASSERT_TRUE(files::writeLine(Unit + 1, "A"));
    ASSERT_TRUE(files::writeLine(Unit + 1, "B"));
    files::close(Unit + 1);
    ASSERT_EQ(files::readLine(Unit, line), files::Read::Ok);
    EXPECT_EQ(line, "B");
}

TEST_F(Files, LinesAreCheckedAgainstTheRecordLength) {
    const std::string path = (dir_.path() / "LINES.TXT").string();
    // Record length 4: a CR LF line end does not count, a longer line is
    // consumed whole, a NUL is text, and a last line needs no line end.
    writeFile(path, std::string("ab\r\nabcd\r\nabcde\nabcdef\r\na\0b\n\nxyz", 32));
    files::OpenSpec spec = specOf(files::Status::Old, true);
    spec.recordLength = 4;
    ASSERT_EQ(files::open(Unit, path, spec), 0);
    const std::pair<files::Read, std::string> expected[] = {
        {files::Read::Ok, "ab"},           {files::Read::Ok, "abcd"},
        {files::Read::TooLong, "abcde"},   {files::Read::TooLong, "abcde"},
        {files::Read::Ok, std::string("a\0b", 3)}, {files::Read::Ok, ""},
        {files::Read::Ok, "xyz"},          {files::Read::End, ""},
    };
    std::string line;
    for (const auto& [read, text] : expected) {
        EXPECT_EQ(files::readLine(Unit, line), read) << text;
        EXPECT_EQ(line, text);
    }
    files::close(Unit);

    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::vector<std::string> lines;
    for (std::string l; files::readLine(in, l);) lines.push_back(l);
    std::fclose(in);
    EXPECT_EQ(lines, (std::vector<std::string>{"ab\r", "abcd\r", "abcde", "abcdef\r", std::string("a\0b", 3), "",
                                               "xyz"}));
}

TEST_F(Files, ALockIsHeldByOneOpenAtATime) {
    const std::string path = (dir_.path() / "RUN   .LCK").string();
    files::LockHandle first, second;
    ASSERT_EQ(files::lock(path, first), files::Lock::Held);
    // A second open of the file, even in the same process, does not get it.
    EXPECT_EQ(files::lock(path, second), files::Lock::Busy);
    EXPECT_LT(second.fd, 0);
    files::unlock(first);
    EXPECT_LT(first.fd, 0);
    EXPECT_EQ(files::lock(path, second), files::Lock::Held);
    files::unlock(second);

    // Nor does it while another process holds it.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        files::LockHandle held;
        const char got = files::lock(path, held) == files::Lock::Held ? 'H' : 'F';
        char wait = 0;
        if (::write(ready[1], &got, 1) != 1 || ::read(done[0], &wait, 1) != 1) ::_exit(2);
        ::_exit(0);
    }
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    ASSERT_EQ(got, 'H');
    EXPECT_EQ(files::lock(path, first), files::Lock::Busy);
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(files::lock(path, first), files::Lock::Held);  // its end released it
    files::unlock(first);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// The lock file goes when its holder lets go; a run that opened it meanwhile
// does not hold a file no name leads to, and takes the name anew.
TEST_F(Files, AReleasedLockTakesItsFileAlong) {
    const std::string path = (dir_.path() / "RUN   .LCK").string();
    files::LockHandle first, second;
    ASSERT_EQ(files::lock(path, first), files::Lock::Held);
    const int early = ::open(path.c_str(), O_RDONLY);  // opened before the release
    ASSERT_GE(early, 0);
    files::unlock(first);
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(::flock(early, LOCK_EX | LOCK_NB), 0);  // a lock on the removed file
    EXPECT_EQ(files::lock(path, second), files::Lock::Held);
    EXPECT_TRUE(fs::exists(path));
    files::LockHandle third;
    EXPECT_EQ(files::lock(path, third), files::Lock::Busy);
    files::unlock(second);
    ::close(early);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(Files, ALockIsNeverTakenThroughALinkOrOnAPipe) {
    const fs::path link = dir_.path() / "LINK.LCK";
    const fs::path target = dir_.path() / "elsewhere";
    fs::create_symlink(target, link);
    const fs::path fifo = dir_.path() / "PIPE.LCK";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& p : {link, fifo, dir_.path()}) {
        files::LockHandle h;
        EXPECT_EQ(files::lock(p.string(), h), files::Lock::Failed) << p;
        EXPECT_LT(h.fd, 0);
    }
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
}  // namespace pyrle
