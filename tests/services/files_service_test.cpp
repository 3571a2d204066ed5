#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/run.h"
#include "platform/files.h"
#include "services/files_service.h"
#include "services/system_services.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// A class-rating file as its format holds it (49 groups of 672 bytes), rating nothing.
std::string noRatings() { return std::string(49 * 672, '\0'); }

// One run's folders: install (with its data and language folders), job, user
// data and temp, filled into PATHCM as the path set-up would.
class FilesService : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(install.path() / "DAT" / "PDA");
        fs::create_directories(install.path() / "DAT" / "LAN");
        fs::create_directories(install.path() / "RUD");
        PATHCM.installDir.set(install.str());
        PATHCM.tempDir.set(temp.str());
        PATHCM.jobDir.set(job.str());
        PATHCM.userDir.set(user.str());
        PATHCM.prefix.set("JOB1AB");
        PATHCM.jobName.set("E1");
        LANGCD.run.set("ENG");
    }
    void TearDown() override {
        for (std::int64_t u : {5, 53, 60, 61, 64, 70, 71}) files::close(u);
    }

    static std::string built(std::string_view name, std::string_view type, std::int64_t location) {
        Text<256> path;
        B_FILNAM(path, name, type, location);
        return std::string(path.trimmed());
    }
    std::int64_t open(std::int64_t unit, std::string_view name, std::string_view type,
                      std::int64_t location, std::string_view code, std::int64_t recl = 0) {
        std::int64_t status = -1;
        B_FILOPN(1, unit, name, type, location, recl, 1, code, status);
        return status;
    }
    static std::int64_t close(std::int64_t unit, std::string_view code) {
        std::int64_t status = -1;
        B_FILOPN(2, unit, "", "", 1, 0, 0, code, status);
        return status;
    }

    test::RecordingHost host;
    TempDir install, job, user, temp;
};

TEST_F(FilesService, TypeChoosesFolderAndExtension) {
    const std::string ins = install.str(), jb = job.str();
    struct Case {
        std::string_view name, type;
        std::int64_t location;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"X", "TMP", 1, temp.str() + "X.TMP"},
        {"B_ANSIRT", "PDA", 1, ins + "DAT\\PDA\\B_ANSIRT.PDA"},
        {"B_ANSIRT", "PDA", 2, jb + "B_ANSIRT.PDA"},
        {"B_ANSIRT", "PDA", 4, jb + "B_ANSIRT.PDA"},  // the fallback belongs to the open
        {"B_ANSIRT", "PDA", 7, jb + "B_ANSIRT.PDA"},
        {"TUBES", "RPD", 2, ins + "RUD\\TUBES.RPD"},
        {"B_BVOC", "GER", 2, ins + "DAT\\LAN\\B_BVOC.GER"},
        {"B_BVOC", "JPN", 2, ins + "DAT\\LAN\\B_BVOC.JPN"},
        {"B_BVOC", "LAN", 2, ins + "DAT\\LAN\\B_BVOC.LAN"},
        {"E1      ", "RVT  ", 1, jb + "E1.RVT"},  // trailing blanks go
        {"A B", "RVT", 1, jb + "A B.RVT"},        // inner blanks stay
        {"B_ANSIRT", "pda", 1, jb + "B_ANSIRT.pda"},
        {" B", " PDA", 1, jb + " B. PDA"},  // leading blanks are not trimmed
    };
    for (const Case& c : cases)
        EXPECT_EQ(built(c.name, c.type, c.location), c.expected) << c.name << "." << c.type;
}

TEST_F(FilesService, ListedDataFilesComeFromTheUserFolderWhenThere) {
    writeFile(user.path() / "N_STDLAB.PDA", "u");
    writeFile(user.path() / "B_ANSIRT.PDA", "u");
    for (std::int64_t location : {1, 2, 4})
        EXPECT_EQ(built("N_STDLAB", "PDA", location), user.str() + "N_STDLAB.PDA");
    EXPECT_EQ(built("B_ANSIRT", "PDA", 1), install.str() + "DAT\\PDA\\B_ANSIRT.PDA");
    // Listed, but not in the user folder: the normal rule.
    EXPECT_EQ(built("N_STDMTL", "PDA", 1), install.str() + "DAT\\PDA\\N_STDMTL.PDA");
    // Of the material databanks only the private one and N_Zorva are the user's;
    // the code databanks are read from the install folder whatever the user keeps.
    for (const char* name : {"N_PRIVI", "N_PRIVP", "N_ZorvaI", "N_ZorvaP", "N_ASMEI", "N_ASMEP", "N_CODAPI"})
        writeFile(user.path() / (std::string(name) + ".PDA"), "u");
    for (const char* name : {"N_PRIVI", "N_PRIVP", "N_ZorvaI", "N_ZorvaP"})
        EXPECT_EQ(built(name, "PDA", 1), user.str() + name + ".PDA");
    for (const char* name : {"N_ASMEI", "N_ASMEP", "N_CODAPI"})
        EXPECT_EQ(built(name, "PDA", 1), install.str() + "DAT\\PDA\\" + name + ".PDA");
    // The user folder as a host may give it, without its separator.
    PATHCM.userDir.set(user.path().string());
    EXPECT_EQ(built("N_STDLAB", "PDA", 1), user.path().string() + "\\N_STDLAB.PDA");
}

TEST_F(FilesService, NoUserFolderMeansNoLookInTheCurrentFolder) {
    TempDir here;
    writeFile(here.path() / "N_STDLAB.PDA", "stray");
    // The label file is one record of 800 bytes.
    writeFile(install.path() / "DAT" / "PDA" / "N_STDLAB.PDA", std::string(800, '\0'));
    const fs::path before = fs::current_path();
    fs::current_path(here.path());
    PATHCM.userDir.blank();
    const std::string path = built("N_STDLAB", "PDA", 1);
    const std::int64_t status = open(64, "N_STDLAB", "PDA", 1, "DUDFORZZ", 4);
    fs::current_path(before);
    EXPECT_EQ(path, install.str() + "DAT\\PDA\\N_STDLAB.PDA");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(files::pathOf(64), (install.path() / "DAT" / "PDA" / "N_STDLAB.PDA").string());
}

TEST_F(FilesService, ScratchFilesAreNamedByTheirNumber) {
    EXPECT_EQ(open(5, "FORT5", "TMP", 3, "DUSVUWZZ"), 0);
    EXPECT_EQ(files::pathOf(5), temp.str() + "JOB1AB05.TMP");
    EXPECT_EQ(open(53, "FORT53", "TMP", 1, "DUSVUWZZ"), 0);
    EXPECT_EQ(files::pathOf(53), temp.str() + "JOB1AB53.TMP");
    PATHCM.prefix.set("AB");
    EXPECT_EQ(open(61, "FORT61", "TMP", 1, "DUSVUWZZ"), 0);
    EXPECT_EQ(files::pathOf(61), temp.str() + "AB    61.TMP");
    EXPECT_TRUE(fs::exists(temp.path() / "AB    61.TMP"));
}

TEST_F(FilesService, OneNameForEveryScratchFile) {
    EXPECT_EQ(ScratchPath(5), temp.str() + "JOB1AB05.TMP");
    EXPECT_EQ(ScratchFileName(67), "JOB1AB67.TMP");
    PATHCM.prefix.set("AB");
    EXPECT_EQ(ScratchFileName(53), "AB    53.TMP");
    // A prefix never set holds zero bytes: they name no file, blanks do.
    std::memset(&PATHCM.prefix, 0, sizeof PATHCM.prefix);
    EXPECT_EQ(ScratchPath(53), temp.str() + "      53.TMP");
    ASSERT_EQ(open(53, "FORT53", "TMP", 3, "DUDFUWZZ", 400), 0);
    EXPECT_EQ(files::pathOf(53), ScratchPath(53));
}

// The access mode the system holds for the open file of that path: O_RDONLY,
// O_WRONLY or O_RDWR, or -1 when the process has no such file open.
int openModeOf(const fs::path& path) {
    const fs::path wanted = fs::canonical(path);
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (fs::read_symlink(entry.path(), ec) == wanted)
            return ::fcntl(std::stoi(entry.path().filename().string()), F_GETFL) & O_ACCMODE;
    }
    return -1;
}

// Tests run as a user who may write anything, so the mode is looked at itself:
// a job or include file the user may only read must open.
TEST_F(FilesService, JobAndDataFilesAreOpenedForReadingOnly) {
    const fs::path lan = install.path() / "DAT" / "LAN";
    writeFile(job.path() / "E1.RVT", "");
    writeFile(job.path() / "INC.RVI", "");
    writeFile(install.path() / "DAT" / "PDA" / "B_ANSIRT.PDA", noRatings());
    writeFile(lan / "B_BVOC.ENG", "");
    writeFile(job.path() / "NOTES.TXT", "");
    struct Case {
        std::string_view name, type, code;
        fs::path file;
        int mode;
    };
    const Case cases[] = {
        {"E1", "RVT", "DFSEORZZ", job.path() / "E1.RVT", O_RDONLY},
        {"INC", "RVI", "DFSEORZZ", job.path() / "INC.RVI", O_RDONLY},
        {"B_ANSIRT", "PDA", "DUDFORZZ", install.path() / "DAT" / "PDA" / "B_ANSIRT.PDA", O_RDONLY},
        {"B_BVOC", "LAN", "DFSEORZZ", lan / "B_BVOC.ENG", O_RDONLY},
        {"NOTES", "TXT", "DFSEORZZ", job.path() / "NOTES.TXT", O_RDWR},
        {"", "TMP", "DUDFUWZZ", temp.path() / "JOB1AB60.TMP", O_RDWR},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(open(60, c.name, c.type, 1, c.code, 80), 0) << c.type;
        EXPECT_EQ(openModeOf(c.file), c.mode) << c.type;
    }
    // A job that neither the user nor the group may write.
    fs::permissions(job.path() / "E1.RVT", fs::perms::owner_read | fs::perms::group_read);
    ASSERT_EQ(open(60, "E1", "RVT", 1, "DFSEORZZ", 80), 0);
    EXPECT_FALSE(files::writeLine(60, "x"));
    EXPECT_TRUE(host.rec().notOpened.empty());
}

TEST_F(FilesService, ALinkUnderAScratchNameIsNotFollowed) {
    const fs::path target = job.path() / "elsewhere";
    struct Case {
        std::string_view code;
        std::int64_t recl;
        // Every letter 5 but "O" replaces what the run did not make: the link goes,
        // a file of the run's own comes. "O" reads what is there, and a link is not.
        bool opens;
    };
    for (const Case& c : {Case{"DUSVNWZZ", 0, true}, Case{"DUSVUWZZ", 0, true}, Case{"DUDFUWZZ", 400, true},
                          Case{"DUDVOWZZ", 400, false}, Case{"DUSVSWZZ", 0, true}}) {
        const fs::path name = temp.path() / "JOB1AB61.TMP";
        fs::remove(name);
        fs::create_symlink(target, name);
        host.rec().notOpened.clear();
        const std::int64_t status = open(61, "", "TMP", 3, c.code, c.recl);
        EXPECT_EQ(status == 0, c.opens) << c.code;
        if (status == 0) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name))) << c.code;
            EXPECT_TRUE(files::writeRecord(61, "ab", 2));
        } else {
            EXPECT_EQ(host.rec().notOpened, std::vector<std::string>{name.string()}) << c.code;
        }
        files::close(61);
        EXPECT_FALSE(fs::exists(target)) << c.code;
    }
}

TEST_F(FilesService, LanguageFilesFallBackToEnglish) {
    const fs::path lan = install.path() / "DAT" / "LAN";
    writeFile(lan / "B_BVOC.GER", "de\r\n");
    writeFile(lan / "B_BVOC.ENG", "en\r\n");
    LANGCD.run.set("GER");
    ASSERT_EQ(open(71, "B_BVOC", "LAN", 1, "DFSEORZZ", 80), 0);
    EXPECT_EQ(files::pathOf(71), (lan / "B_BVOC.GER").string());
    fs::remove(lan / "B_BVOC.GER");
    ASSERT_EQ(open(71, "B_BVOC", "LAN", 1, "DFSEORZZ", 80), 0);
    EXPECT_EQ(files::pathOf(71), (lan / "B_BVOC.ENG").string());
    // A blank language code means English, and stays English.
    LANGCD.run.blank();
    ASSERT_EQ(open(71, "B_BVOC", "LAN", 1, "DFSEORZZ", 80), 0);
    EXPECT_EQ(files::pathOf(71), (lan / "B_BVOC.ENG").string());
    EXPECT_EQ(LANGCD.run.view(), "ENG");
    EXPECT_TRUE(host.rec().notOpened.empty());
}

TEST_F(FilesService, DataFileLocationsAndTheirFailureReport) {
    writeFile(install.path() / "DAT" / "PDA" / "B_ANSIRT.PDA", noRatings());
    EXPECT_EQ(open(64, "B_ANSIRT", "PDA", 2, "DUDFORZZ", 4), files::ErrNotFound);
    EXPECT_FALSE(files::isOpen(64));
    ASSERT_EQ(host.rec().notOpened.size(), 1u);
    EXPECT_EQ(host.rec().notOpened[0], job.str() + "B_ANSIRT.PDA");
    EXPECT_EQ(open(64, "B_ANSIRT", "PDA", 4, "DUDFORZZ", 4), 0);
    EXPECT_EQ(files::pathOf(64), (install.path() / "DAT" / "PDA" / "B_ANSIRT.PDA").string());
    // The job copy wins where there is one.
    writeFile(job.path() / "B_ANSIRT.PDA", noRatings() + std::string(672, '\0'));
    EXPECT_EQ(open(64, "B_ANSIRT", "PDA", 4, "DUDFORZZ", 4), 0);
    EXPECT_EQ(files::pathOf(64), (job.path() / "B_ANSIRT.PDA").string());
    EXPECT_EQ(host.rec().notOpened.size(), 1u);
}

TEST_F(FilesService, DataAndLanguageFilesAreReadOnly) {
    // An unknown-status code would create a missing file: not for data files.
    EXPECT_EQ(open(64, "B_NEW", "PDA", 1, "DUDVUWZZ", 8), files::ErrNotFound);
    EXPECT_FALSE(fs::exists(install.path() / "DAT" / "PDA" / "B_NEW.PDA"));
    writeFile(install.path() / "RUD" / "T.RPD", "12345678");
    ASSERT_EQ(open(64, "T", "RPD", 1, "DUDVUWZZ", 8), 0);
    EXPECT_FALSE(files::writeDirect(64, 1, "ABCDEFGH"));
    EXPECT_EQ(readFile(install.path() / "RUD" / "T.RPD"), "12345678");
    // A lower-case type is no data type: job folder, read and write.
    ASSERT_EQ(open(64, "B_NEW", "pda", 1, "DUSVUWZZ"), 0);
    EXPECT_TRUE(files::writeRecord(64, "ab", 2));
    EXPECT_TRUE(fs::exists(job.path() / "B_NEW.pda"));
}

TEST_F(FilesService, OpenCodeLettersSelectFormAccessAndStatus) {
    // Letter 5 "O": the file must exist.
    EXPECT_EQ(open(70, "E1", "RVT", 1, "DFSEORZZ", 80), files::ErrNotFound);
    EXPECT_EQ(host.rec().notOpened.back(), job.str() + "E1.RVT");
    // Formatted, then appended to (letter 7 "A").
    ASSERT_EQ(open(70, "LOG", "TXT", 1, "DFSEUWZZ", 80), 0);
    EXPECT_TRUE(files::writeLine(70, "one"));
    EXPECT_EQ(close(70, "DFSEUWZZ"), 0);
    ASSERT_EQ(open(70, "LOG", "TXT", 1, "DFSEUWAZ", 80), 0);
    EXPECT_TRUE(files::writeLine(70, "two"));
    close(70, "DFSEUWZZ");
    EXPECT_EQ(readFile(job.path() / "LOG.TXT"), "one\r\ntwo\r\n");
    // Direct access with the caller's record length.
    ASSERT_EQ(open(70, "STORE", "TMP", 1, "DUDFUWZZ", 400), 0);
    EXPECT_EQ(files::recordLength(70), 400);
    close(70, "DUDFUWZZ");
    // Letter 5 "S": gone when closed.
    ASSERT_EQ(open(70, "S", "TMP", 1, "DUSVSWZZ"), 0);
    close(70, "DUSVSWZZ");
    EXPECT_FALSE(fs::exists(temp.path() / "JOB1AB70.TMP"));
}

TEST_F(FilesService, RecordLengthZeroAllowsRecordsOf32000Bytes) {
    ASSERT_EQ(open(53, "FORT53", "TMP", 1, "DUSVNWZZ", 0), 0);
    const std::vector<char> record(32001, 'x');
    EXPECT_TRUE(files::writeRecord(53, record.data(), 32000));
    EXPECT_FALSE(files::writeRecord(53, record.data(), 32001));
}

TEST_F(FilesService, CloseDeletesOnlyForLetterD) {
    ASSERT_EQ(open(53, "", "TMP", 1, "DUSVUWZZ"), 0);
    EXPECT_EQ(close(53, "DUSVUWZZ"), 0);
    EXPECT_TRUE(fs::exists(temp.path() / "JOB1AB53.TMP"));
    ASSERT_EQ(open(53, "", "TMP", 1, "DUSVUWZZ"), 0);
    EXPECT_EQ(close(53, "DDSVUWZZ"), 0);
    EXPECT_FALSE(fs::exists(temp.path() / "JOB1AB53.TMP"));
    EXPECT_EQ(close(53, "DDSVUWZZ"), 0);  // not open: nothing to do
}

TEST_F(FilesService, NamesThatLeaveTheirFolderAreRefused) {
    fs::create_directories(job.path() / "sub");
    writeFile(job.path() / "sub" / "INC.RVI", "x");
    writeFile(install.path() / "DAT" / "SECRET.RVI", "x");
    EXPECT_EQ(built("sub/INC", "RVI", 2), "");
    EXPECT_EQ(built("..\\DAT\\SECRET", "RVI", 2), "");
    EXPECT_EQ(open(60, "sub/INC", "RVI", 2, "DFSEORZZ", 80), files::ErrNotFound);
    EXPECT_EQ(open(60, "INC", "RVI/..", 2, "DFSEORZZ", 80), files::ErrNotFound);
    EXPECT_FALSE(files::isOpen(60));
    EXPECT_EQ(host.rec().notOpened, (std::vector<std::string>{"sub/INC.RVI", "INC.RVI/.."}));
}

TEST_F(FilesService, ScratchFilesAreHeldByOneRunAtATime) {
    // A folder name long enough that every message line is cut, whatever the machine's temp folder.
    const fs::path scratch = temp.path() / "a_scratch_folder_whose_name_is_longer_than_a_message_line";
    fs::create_directories(scratch);
    const std::string folder = scratch.string() + "/";
    PATHCM.tempDir.set(folder);
    std::optional<ScratchFilesLock> first(std::in_place);
    ASSERT_TRUE(first->held());
    EXPECT_TRUE(host.rec().messages.empty());
    {
        const ScratchFilesLock second;
        EXPECT_FALSE(second.held());
    }
    // Other six characters, or another temp folder: other files.
    PATHCM.prefix.set("JOB1AC");
    EXPECT_TRUE(ScratchFilesLock().held());
    PATHCM.prefix.set("JOB1AB");
    TempDir other;
    PATHCM.tempDir.set(other.str());
    EXPECT_TRUE(ScratchFilesLock().held());
    PATHCM.tempDir.set(folder);
    first.reset();
    EXPECT_TRUE(ScratchFilesLock().held());
    // The message line is cut at 80 characters; the log has the whole of it.
    const std::string said = "PYRLE - Scratch files in use by another run: JOB1AB in " + folder;
    ASSERT_GT(said.size(), 80u);
    EXPECT_EQ(host.rec().messages, std::vector<std::string>{said.substr(0, 80)});
    EXPECT_EQ(host.rec().log, std::vector<std::string>{said});
    // The lock file goes with the lock: a run leaves none behind.
    EXPECT_FALSE(fs::exists(scratch / "JOB1AB.LCK"));
    // A short prefix keeps its blanks in the file name, as the scratch files do.
    PATHCM.prefix.set("AB");
    {
        const ScratchFilesLock held;
        EXPECT_TRUE(held.held());
        EXPECT_TRUE(fs::is_regular_file(scratch / "AB    .LCK"));
    }
    EXPECT_FALSE(fs::exists(scratch / "AB    .LCK"));
    // A lock file that is a link is not used, and the run is told why.
    fs::create_symlink(job.path() / "elsewhere", scratch / "CD    .LCK");
    PATHCM.prefix.set("CD");
    EXPECT_FALSE(ScratchFilesLock().held());
    EXPECT_EQ(host.rec().log.back(), "PYRLE - Scratch files cannot be locked: CD in " + folder);
    EXPECT_FALSE(fs::exists(job.path() / "elsewhere"));
}

TEST_F(FilesService, PathQueries) {
    EXPECT_EQ(B_INSDIR(), install.str());
    EXPECT_EQ(B_JOBPTH(), job.str() + "E1");
    // Without the host's answer: the job folder.
    EXPECT_EQ(B_USRDIR(), job.str());
    static std::string answer;
    static std::int64_t count;
    host.table().further_dir = [](char* buffer, std::int64_t capacity) -> std::int64_t {
        answer.copy(buffer, std::min<std::size_t>(answer.size(), static_cast<std::size_t>(capacity)));
        return count;
    };
    host.apply();
    answer = "/data/mine/XXXX";
    count = 11;  // the rest of what the host wrote is not taken
    EXPECT_EQ(B_USRDIR(), "/data/mine/");
    count = 0;
    EXPECT_EQ(B_USRDIR(), job.str());
    answer = std::string(300, 'd');
    count = 300;  // beyond the buffer: as far as the buffer goes
    EXPECT_EQ(B_USRDIR(), std::string(256, 'd'));
}

}  // namespace
}  // namespace pyrle
