/*
 * Drives the system services through their numbered entry point `B_SYSSRV` and through the direct
 * functions for language, settings and file names. The services take their input from the shared
 * blocks `PATHCM`, `LANGCD`, `RUNCTL` and `RUNOPT`, so the fixture fills the paths and languages
 * before each test and points the settings folder at a temporary one. Many tests first call
 * `initialise`, which runs service 1 and so starts a new run: it reads the run option and the
 * language and renews some of the once-per-run messages. Results are checked in the shared blocks,
 * in the files on disk and in the messages recorded by the host.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/run.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "services/system_services.h"
#include "support/env_guard.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Sets an environment variable (or removes it) for the life of the object.
// Each test has its own settings folder and install folder with the markers of
// English and German installed.
class SystemServices : public ::testing::Test {
protected:
    // The shared blocks outlive a test, so the paths, job name, program kind, run option and
    // languages are set anew here. The marker files are empty because their presence alone makes a
    // language available.
    void SetUp() override {
        fs::create_directories(pda());
        writeFile(pda() / "G_ENGLIS.PDA", "");
        writeFile(pda() / "G_GERMAN.PDA", "");
        PATHCM.installDir.set(install.str());
        PATHCM.jobDir.set(job.str());
        PATHCM.userDir.blank();
        PATHCM.jobName.set("EXCHANGER1");
        PATHCM.programKind.set("2");
        PATHCM.runOption.blank();
        LANGCD.run.set("ENG");
        LANGCD.page.set("ENG");
        LANGCD.pagePrevious.set("ENG");
    }
    fs::path pda() const { return install.path() / "DAT" / "PDA"; }
    fs::path ini() const { return config.path() / "RVOXSCRN.INI"; }

    // Calls one service and returns its status. The status starts at -1, so a service that failed
    // to set it could not pass for one that returned 0.
    std::int64_t service(std::int64_t code, std::string& a, std::string& b, std::string& c,
                         std::int64_t& number) {
        std::int64_t status = -1;
        B_SYSSRV(code, status, a, b, c, number);
        return status;
    }
    // Starts a run with the given option through service 1 and returns the run type, which comes
    // back in the number argument.
    std::int64_t initialise(std::string_view option) {
        PATHCM.runOption.set(option);
        std::string a(8, ' '), b(8, ' '), c(8, ' ');
        std::int64_t number = -1;
        EXPECT_EQ(service(1, a, b, c, number), 0);
        return number;
    }
    // Serves both the lookup (code 3) and the delete (code 5): 0 means the file was found, 1 that
    // it was not. Name and type are taken by value because the service wants strings it may
    // change.
    std::int64_t exists(std::int64_t code, std::string name, std::string type, std::int64_t location) {
        std::string c(4, ' ');
        return service(code, name, type, c, location);
    }

    // The order of these members matters: `configDir` takes its value from `config`, so the folder
    // must be built first. On the way out the environment is restored before the folders are
    // removed.
    test::RecordingHost host;
    TempDir config, install, job;
    test::EnvGuard configDir{"PYRLE_CONFIG_DIR", config.path().c_str()};
};

TEST_F(SystemServices, InitialiseFreesTheFileNumbers) {
    // Two entries are set wrong on purpose, so the loop below shows that initialising gives each
    // number from 51 to 100 its own value back.
    RUNCTL.file(60) = 7;
    RUNCTL.file(100) = 0;
    RUNCTL.ioState = 0;
    files::OpenSpec spec;
    ASSERT_EQ(files::open(70, job.str() + "OPEN.TXT", spec), 0);
    // File 50 lies just below the range that is freed. It stays open through the initialising, so
    // the test has to close it itself.
    ASSERT_EQ(files::open(50, job.str() + "KEPT.TXT", spec), 0);
    EXPECT_EQ(initialise(""), 2);
    for (std::int64_t r = 51; r <= 100; ++r) EXPECT_EQ(RUNCTL.file(r), r) << r;
    EXPECT_FALSE(files::isOpen(70));
    EXPECT_TRUE(files::isOpen(50));
    files::close(50);
    EXPECT_EQ(RUNCTL.ioState, 1);
    // Codes 0 and 100 act as 1.
    for (std::int64_t code : {0, 100}) {
        RUNCTL.ioState = 0;
        std::string a, b, c;
        std::int64_t number = 0;
        EXPECT_EQ(service(code, a, b, c, number), 0);
        EXPECT_EQ(number, 2);
        EXPECT_EQ(RUNCTL.ioState, 1);
    }
}

// The whole text must be an integer, with leading blanks and a sign allowed. "2x" therefore gives
// 0, not 2.
TEST_F(SystemServices, RunTypeIsTheIntegerOfTheProgramKind) {
    for (auto [kind, type] : std::vector<std::pair<std::string_view, std::int64_t>>{
             {"2", 2}, {" 4", 4}, {"-1", -1}, {"x", 0}, {"", 0}, {"2x", 0}}) {
        PATHCM.programKind.set(kind);
        EXPECT_EQ(initialise(""), type) << "'" << kind << "'";
    }
}

TEST_F(SystemServices, RunOptionsSetTheFlags) {
    // One option and the state expected after it. `terminal` is 0 in each case with a batch mode
    // and 55 in the others, and `ao` stands for both elements of `RUNOPT.ao`.
    struct Case {
        std::string_view option, normalised;
        std::int64_t terminal, batch, sub, ao, ad, trailing;
    };
    // A final S is read by its position: in "/BRS" the R gives sub 2 and the S sets `trailing`,
    // while in "/as" the S is itself the sub letter and gives 3 with `trailing` 0. "/BSS" has
    // both. "/ad" stays in small letters and sets nothing, though "/as" is raised and recognised.
    const std::vector<Case> cases = {
        {"", "", 55, 0, 0, 0, 0, 0},
        {"BATCH", "BATCH", 0, 1, 0, 0, 0, 0},
        {"batch", "BATCH", 0, 1, 0, 0, 0, 0},
        {"BATCHS", "BATCHS", 0, 1, 0, 0, 0, 1},
        {"BATCHs", "BATCHs", 0, 1, 0, 0, 0, 0},  // only character 4 is raised
        {"Batch", "Batch", 55, 0, 0, 0, 0, 0},   // mixed case is not recognised
        {"/BR", "/BR", 0, 1, 2, 0, 0, 0},
        {"/BRS", "/BRS", 0, 1, 2, 0, 0, 1},
        {"/brs", "/BRS", 0, 1, 2, 0, 0, 1},
        {"/bd", "/BD", 0, 1, 1, 0, 0, 0},
        {"/BSS", "/BSS", 0, 1, 3, 0, 0, 1},
        {"/as", "/AS", 0, 2, 3, 0, 0, 0},
        {"/AO", "/AO", 0, 2, 0, 1, 0, 0},
        {"/AD", "/AD", 55, 0, 0, 0, 1, 0},
        {"/ad", "/ad", 55, 0, 0, 0, 0, 0},
        {"contran", "CONTRAN", 0, 3, 0, 0, 0, 0},
        {"CONTRANS", "CONTRANS", 0, 3, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        initialise(c.option);
        SCOPED_TRACE(std::string(c.option));
        EXPECT_EQ(PATHCM.runOption.trimmed(), c.normalised);
        EXPECT_EQ(RUNCTL.file(role::TerminalInput), c.terminal);
        EXPECT_EQ(RUNOPT.batchMode, c.batch);
        EXPECT_EQ(RUNOPT.batchSub, c.sub);
        EXPECT_EQ(RUNOPT.ao[0], c.ao);
        EXPECT_EQ(RUNOPT.ao[1], c.ao);
        EXPECT_EQ(RUNOPT.adFlag, c.ad);
        EXPECT_EQ(RUNOPT.trailing, c.trailing);
    }
}

TEST_F(SystemServices, RunOptionFlagsOfAnEarlierRunDoNotCarryOver) {
    // This option sets the batch mode, the sub mode and the trailing flag. "/AD" sets none of
    // them, so values left behind would show up below.
    initialise("/BRS");
    initialise("/AD");
    EXPECT_EQ(RUNOPT.batchMode, 0);
    EXPECT_EQ(RUNOPT.batchSub, 0);
    EXPECT_EQ(RUNOPT.trailing, 0);
    EXPECT_EQ(RUNOPT.adFlag, 1);
    EXPECT_EQ(RUNCTL.file(role::TerminalInput), 55);
}

TEST_F(SystemServices, InitialiseReadsTheLanguageSetting) {
    writeFile(ini(), "[Setting]\nLanguage=german\n");
    initialise("");
    EXPECT_EQ(LANGCD.run.view(), "GER");
}

TEST_F(SystemServices, DateAndTimeAtTheCallersWidth) {
    // The widths differ from the eight characters of a date or time on purpose: ten get two
    // trailing blanks, and six cut the time after its second colon. The third text is not touched
    // by this service.
    std::string date(10, '#'), time(6, '#'), c(2, '#');
    std::int64_t number = 0;
    EXPECT_EQ(service(2, date, time, c, number), 0);
    // Compares a text with a pattern in which 9 stands for any digit and other characters stand
    // for themselves. The text must be at least as long as the pattern. The cast is needed because
    // `isdigit` is undefined for negative character values.
    const auto digits = [](std::string_view s, std::string_view pattern) {
        for (std::size_t i = 0; i < pattern.size(); ++i)
            if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(s[i])) : s[i] != pattern[i])
                return false;
        return true;
    };
    EXPECT_TRUE(digits(date, "99/99/99  ")) << date;
    EXPECT_TRUE(digits(time, "99:99:")) << time;
    EXPECT_EQ(c, "##");
}

// A clock the test sets by hand, so that elapsed times come out exact and need no waiting.
std::int64_t g_ms = 0;
std::int64_t fakeClock() { return g_ms; }

TEST_F(SystemServices, ElapsedSecondsBetweenCalls) {
    SetMillisecondClock(fakeClock);
    Text<8> d, t;
    std::int32_t elapsed = -1;
    // Elapsed time comes in whole seconds, and fractions are not lost between calls: 5999 gives 0
    // after 5000, but one millisecond later 6000 gives 1.
    for (auto [ms, expected] : std::vector<std::pair<std::int64_t, std::int32_t>>{
             {0, 0}, {5000, 5}, {5999, 0}, {6000, 1}, {66000, 60}}) {
        g_ms = ms;
        GetDateTimeAndElapsed(d, t, elapsed);
        EXPECT_EQ(elapsed, expected) << ms;
    }
    std::string date(8, ' '), time(8, ' ');
    g_ms = 71000;
    // This entry point continues from the same last reading as the calls above: 71000 after 66000
    // gives 5.
    B_DATTIM(date, time, elapsed);
    EXPECT_EQ(elapsed, 5);
    // The clock setting is shared, so the fake one is taken out before other tests ask for the
    // time.
    SetMillisecondClock(nullptr);
}

TEST_F(SystemServices, DataFileExistsAndDelete) {
    writeFile(pda() / "B_ANSIRT.PDA", "x");
    writeFile(job.path() / "INC.RVI", "x");
    // Location 1 is the data folder of the installation and 2 the job folder. Trailing blanks in
    // the name are ignored.
    EXPECT_EQ(exists(3, "B_ANSIRT  ", "PDA", 1), 0);
    EXPECT_EQ(exists(3, "B_ANSIRT", "PDA", 2), 1);  // not in the job folder
    // With the user folder blank, as `SetUp` leaves it, location 5 finds the file in the job
    // folder.
    EXPECT_EQ(exists(3, "INC", "RVI", 5), 0);
    EXPECT_EQ(exists(3, "G_FRENCH", "PDA", 1), 1);
    EXPECT_EQ(exists(5, "INC", "RVI", 2), 0);
    EXPECT_FALSE(fs::exists(job.path() / "INC.RVI"));
    // A second delete finds nothing and reports 1.
    EXPECT_EQ(exists(5, "INC", "RVI", 2), 1);
    EXPECT_EQ(exists(3, "..\\DAT\\PDA\\B_ANSIRT", "PDA", 2), 1);  // names only
}

TEST_F(SystemServices, JobNameAndUnknownCodes) {
    std::string a(8, '#'), b(3, '#'), c(2, '#');
    std::int64_t number = 9;
    // The job name is cut or padded to the caller's width: "EXCHANGER1" becomes "EXCHANGE" in
    // eight characters, and "E1" gets ten blanks in twelve. The other two texts are blanked.
    EXPECT_EQ(service(13, a, b, c, number), 0);
    EXPECT_EQ(a, "EXCHANGE");
    EXPECT_EQ(b, "   ");
    EXPECT_EQ(c, "  ");
    PATHCM.jobName.set("E1");
    a.assign(12, '#');
    service(13, a, b, c, number);
    EXPECT_EQ(a, "E1          ");
    // Codes without an action here still report status 0, and leave the texts and the number as
    // they were.
    for (std::int64_t code : {4, 6, 11, 18, -3, 1000}) {
        std::string x(4, '#'), y(4, '#'), z(4, '#');
        EXPECT_EQ(service(code, x, y, z, number), 0) << code;
        EXPECT_EQ(x + y + z, std::string(12, '#')) << code;
        EXPECT_EQ(number, 9);
    }
}

TEST_F(SystemServices, LanguageSettingGivesCodeAndNumber) {
    struct Case {
        std::optional<std::string> file;
        std::string_view code;
        std::int64_t number;
    };
    // A missing file, an empty one, the word Default and a key in another section all give
    // English. A single letter is enough, as "s" gives SPA, while an unknown name keeps its
    // letters padded to three and gets number 0.
    const std::vector<Case> cases = {
        {std::nullopt, "ENG", 1},
        {"", "ENG", 1},
        {"[Setting]\nLanguage=Default\n", "ENG", 1},
        {"[Setting]\nLanguage=german\n", "GER", 3},
        {"[Setting]\r\nLanguage=Chinese\r\n", "CHI", 6},
        {"[Setting]\nLanguage=s\n", "SPA", 4},
        {"[Other]\nLanguage=FRENCH\n", "ENG", 1},
        {"[Setting]\nLanguage=XY\n", "XY ", 0},
    };
    for (const Case& c : cases) {
        // Removes the file of the case before, since the first case needs it absent. Removing a
        // file that is not there is no error.
        fs::remove(ini());
        if (c.file) writeFile(ini(), *c.file);
        // Only three characters are handed over, without room for a terminator. `B_LANGCD` fills
        // the caller's full width instead, so the code is followed by two blanks there.
        char code[4] = "###";
        EXPECT_EQ(GetLanguageSetting(std::span<char>(code, 3)), c.number) << c.code;
        EXPECT_EQ(std::string_view(code, 3), c.code);
        std::string wide(5, '#');
        B_LANGCD(wide);
        EXPECT_EQ(wide, std::string(c.code) + "  ");
    }
}

TEST_F(SystemServices, SetLanguageNeedsItsMarkerFile) {
    const std::string before = "[Print Format]\nOutput=2 per 1\n\n[Setting]\nLanguage=GERMAN\n";
    writeFile(ini(), before);
    // English and German are the installed languages, so Spanish is refused before anything
    // changes: the result is 0, and the file and the page language stay. Unknown and empty names
    // are refused the same way.
    EXPECT_EQ(SetLanguage("SPA"), 0);
    EXPECT_EQ(readFile(ini()), before);
    EXPECT_EQ(LANGCD.page.view(), "ENG");
    EXPECT_EQ(SetLanguage("XYZ"), 0);
    EXPECT_EQ(SetLanguage(""), 0);

    writeFile(pda() / "G_SPANIS.PDA", "");
    // With the marker in place the short name is accepted in small letters, but the full name goes
    // into the file. The other section is kept, and all three language fields change together.
    EXPECT_EQ(SetLanguage("spa"), 1);
    EXPECT_EQ(readFile(ini()), "[Print Format]\nOutput=2 per 1\n\n[Setting]\nLanguage=SPANISH\n");
    EXPECT_EQ(LANGCD.run.view(), "SPA");
    EXPECT_EQ(LANGCD.page.view(), "SPA");
    EXPECT_EQ(LANGCD.pagePrevious.view(), "SPA");
    EXPECT_TRUE(host.rec().messages.empty());
}

TEST_F(SystemServices, SetLanguageByNumber) {
    // Numbers that stand for no language are ignored and do not even create the settings file.
    SetLanguageByNumber(7);
    SetLanguageByNumber(0);
    EXPECT_FALSE(fs::exists(ini()));
    // Only the page language is set to German and the run language stays English. Number 3 is
    // skipped and number 1 is written, so it is the page language that decides whether there is a
    // change.
    LANGCD.page.set("GER");
    SetLanguageByNumber(3);  // already in force: the settings file is not touched
    EXPECT_FALSE(fs::exists(ini()));
    SetLanguageByNumber(1);
    EXPECT_EQ(readFile(ini()), "[Setting]\nLanguage=ENGLISH\n");
    EXPECT_EQ(LANGCD.page.view(), "ENG");
}

TEST_F(SystemServices, UnwritableSettingsAreSaidOncePerRun) {
    // A regular file in the middle of the path keeps the settings folder from being created, so
    // the write has to fail.
    writeFile(config.path() / "file", "");
    test::EnvGuard blocked("PYRLE_CONFIG_DIR", (config.path() / "file" / "sub").c_str());
    EXPECT_EQ(SetLanguage("GERMAN"), 1);
    EXPECT_EQ(LANGCD.run.view(), "GER");
    EXPECT_EQ(LANGCD.page.view(), "GER");
    // The language still changes for this run and the result is 1, but the second failed write
    // adds no message. The `initialise` below starts a new run, after which the next failure is
    // said again.
    EXPECT_EQ(SetLanguage("ENGLISH"), 1);
    EXPECT_EQ(LANGCD.run.view(), "ENG");
    ASSERT_EQ(host.rec().messages.size(), 1u);
    EXPECT_NE(host.rec().messages[0].find("RVOXSCRN.INI"), std::string::npos);
    initialise("");
    SetLanguage("GERMAN");
    EXPECT_EQ(host.rec().messages.size(), 2u);
}

TEST_F(SystemServices, SmallHelpers) {
    // The path is built with backslashes, yet `FileExists` finds files through it. Folders count
    // as existing too, an empty name does not.
    EXPECT_EQ(BuildPdaDirPath(), install.str() + "DAT\\PDA\\");
    EXPECT_TRUE(FileExists(BuildPdaDirPath() + "G_ENGLIS.PDA"));
    EXPECT_TRUE(FileExists(install.str()));
    EXPECT_FALSE(FileExists(BuildPdaDirPath() + "G_FRENCH.PDA"));
    EXPECT_FALSE(FileExists(""));
    // The type is read from the first dot, ignoring case, and only its first three characters
    // count. So "X.RviX" passes, while "A.B.RVI" fails because "B.R" follows its first dot.
    for (auto [name, result] : std::vector<std::pair<std::string_view, int>>{
             {"INC.RVI", 1}, {"inc.rvi", 1}, {"X.RviX", 1}, {"A.B.RVI", 0}, {"INC", 0},
             {"INC.RV", 0}, {".RVI", 1}}) {
        EXPECT_EQ(IsIncludeFileName(name), result) << name;
    }
    EXPECT_EQ(PageCommandHook(), 0);
}

// The settings file in the form a Windows private-profile file takes.
TEST_F(SystemServices, SettingsFileReadsLikeAPrivateProfile) {
    // Section and key are matched without regard to case, and blanks and quotes around a value are
    // dropped. The second [Setting] section is not consulted, so GERMAN wins over FRENCH.
    writeFile(ini(),
              "; comment\n[print format]\n  output =  \"4 per 1\"  \n[Setting]\nOther=1\n"
              "language=GERMAN\n[Setting]\nLanguage=FRENCH\n");
    EXPECT_EQ(settings::read("RVOXSCRN.INI", "Print Format", "Output", "-"), "4 per 1");
    EXPECT_EQ(settings::read("RVOXSCRN.INI", "Setting", "Language", "Default"), "GERMAN");
    EXPECT_EQ(settings::read("RVOXSCRN.INI", "Setting", "Missing", "Default"), "Default");
    EXPECT_EQ(settings::read("NONE.INI", "Setting", "Language", "Default"), "Default");
    EXPECT_EQ(settings::read("../RVOXSCRN.INI", "Setting", "Language", "Default"), "Default");
    // A value is cut at 80 characters, so 100 letters come back as 80.
    writeFile(ini(), "[Setting]\nLanguage=" + std::string(100, 'G') + "\n");
    EXPECT_EQ(settings::read("RVOXSCRN.INI", "Setting", "Language", "Default"), std::string(80, 'G'));
}

TEST_F(SystemServices, SettingsFileWriteKeepsTheRest) {
    writeFile(ini(), "[Setting]\r\nOther=1\r\n\r\n[Print Format]\r\nOutput=1 per 1\r\n");
    // A new key goes after the last key of its section, before the blank line, and takes over the
    // CR LF line ends of the file.
    ASSERT_TRUE(settings::write("RVOXSCRN.INI", "Setting", "Language", "FRENCH"));
    EXPECT_EQ(readFile(ini()),
              "[Setting]\r\nOther=1\r\nLanguage=FRENCH\r\n\r\n[Print Format]\r\nOutput=1 per 1\r\n");
    // The key is found despite its different case and replaced in place, with the spelling of the
    // caller. The section line keeps its own spelling.
    ASSERT_TRUE(settings::write("RVOXSCRN.INI", "setting", "LANGUAGE", "ITALIAN"));
    EXPECT_EQ(readFile(ini()),
              "[Setting]\r\nOther=1\r\nLANGUAGE=ITALIAN\r\n\r\n[Print Format]\r\nOutput=1 per 1\r\n");
    ASSERT_TRUE(settings::write("RVOXSCRN.INI", "New", "Key", "v"));
    EXPECT_EQ(settings::read("RVOXSCRN.INI", "New", "Key", "-"), "v");
    // A line break in the value would add a line of its own to the file, so the write is refused.
    // A file name with a folder in it is refused too, and the last read shows that the stored
    // value did not change.
    EXPECT_FALSE(settings::write("RVOXSCRN.INI", "Setting", "Language", "A\nB"));
    EXPECT_FALSE(settings::write("../X.INI", "Setting", "Language", "A"));
    EXPECT_EQ(settings::read("RVOXSCRN.INI", "Setting", "Language", "-"), "ITALIAN");
}

TEST_F(SystemServices, SettingsFolderByEnvironment) {
    {
        // With `PYRLE_CONFIG_DIR` removed, `XDG_CONFIG_HOME` decides, and after it `HOME` with
        // ".config" added. An empty `XDG_CONFIG_HOME` counts as not set. The guards put the old
        // values back at the end of the block, in reverse order.
        test::EnvGuard none("PYRLE_CONFIG_DIR", nullptr);
        test::EnvGuard xdg("XDG_CONFIG_HOME", "/x/cfg");
        EXPECT_EQ(settings::folder(), "/x/cfg/pyrle/");
        test::EnvGuard emptyXdg("XDG_CONFIG_HOME", "");
        test::EnvGuard home("HOME", "/home/u");
        EXPECT_EQ(settings::folder(), "/home/u/.config/pyrle/");
    }
    EXPECT_EQ(settings::folder(), config.str());
    // Written into a folder that is not there yet, in one that is.
    test::EnvGuard deeper("PYRLE_CONFIG_DIR", (config.path() / "a").c_str());
    ASSERT_TRUE(settings::write("RVOXSCRN.INI", "Setting", "Language", "GERMAN"));
    EXPECT_EQ(readFile(config.path() / "a" / "RVOXSCRN.INI"), "[Setting]\nLanguage=GERMAN\n");
}

// Where the language cannot be kept, the message says where it was to go, or
// that there is no settings folder at all.
TEST_F(SystemServices, AnUnkeptLanguageSaysWhere) {
    // This folder is never created. The failed write must not create it either, which the last
    // check confirms.
    const fs::path home = config.path() / "nohome";
    struct Case {
        const char* home;
        std::string message;
    };
    for (const Case& c : {Case{home.c_str(), "Cannot write RVOXSCRN.INI in " + home.string() + "/.config/pyrle/"},
                          Case{nullptr, "Cannot write RVOXSCRN.INI: no settings folder, set PYRLE_CONFIG_DIR or HOME"}}) {
        test::EnvGuard none("PYRLE_CONFIG_DIR", nullptr);
        test::EnvGuard noXdg("XDG_CONFIG_HOME", nullptr);
        test::EnvGuard homeDir("HOME", c.home);
        host.rec().messages.clear();
        // Starts a new run for each case, since the message comes once per run and the second case
        // would otherwise stay silent.
        initialise("");
        EXPECT_EQ(SetLanguage("GERMAN"), 1);
        EXPECT_EQ(LANGCD.page.view(), "GER");
        ASSERT_EQ(host.rec().messages.size(), 1u);
        // A message line holds 80 characters; the log keeps the whole folder.
        EXPECT_EQ(host.rec().messages[0], c.message.substr(0, 80));
        // The fixed parts of the first message take 44 characters, so a home path longer than 36
        // is cut in the message and only the log has it whole. The second message has 75 and fits.
        if (c.message.size() > 80) {
            EXPECT_NE(std::find(host.rec().log.begin(), host.rec().log.end(), c.message), host.rec().log.end());
        }
    }
    EXPECT_FALSE(fs::exists(home));
}

// A pipe under the settings file's name would hold every run at its start: it is
// not read, said once per run, and the run keeps the default language.
TEST_F(SystemServices, APipeAtTheSettingsFileIsSaidAndPassedBy) {
    ::alarm(20);  // a blocked open fails the test instead of hanging it
    ASSERT_EQ(::mkfifo(ini().c_str(), 0600), 0);
    // Renews the notice about an unreadable settings file. The two calls of `initialise` after it
    // give one message together, so starting a run through service 1 does not renew this one.
    ResetPageEmitter();
    initialise("");
    initialise("");
    EXPECT_EQ(LANGCD.run.view(), "ENG");
    ASSERT_EQ(host.rec().messages.size(), 1u);
    EXPECT_EQ(host.rec().messages[0], "Settings file not read: " + ini().string());
    EXPECT_EQ(SetLanguage("GERMAN"), 1);  // not kept: the pipe stays as it is
    EXPECT_EQ(fs::symlink_status(ini()).type(), fs::file_type::fifo);
    ::alarm(0);
}

}  // namespace
}  // namespace pyrle
