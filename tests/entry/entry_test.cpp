/*
 * Exercises the engine's entry layer: splitting a job path into folder and name, the checks on
 * setup arguments, the bridge to a loadable component, and a few small host services. The path
 * tests call `SetupEnginePaths` and then read the outcome back through the getters and through the
 * blank-padded fields of `PATHCM`. Both outlive a single call, so each expectation refers to the
 * latest setup. The bridge tests go through `ENTL` or `EN` first, because the bridge works with
 * the install folder and handle of that run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/run.h"
#include "entry/entry.h"
#include "pyrle/engine.h"
#include "services/tube_layout_bridge.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

// The folder ends at the last slash, backslash or colon and keeps that character; the name loses
// just its last extension. So `jobs\sub/E2.RVT` gives `jobs\sub/` and `E2`, and `A.B.RVT` gives
// `A.B`. With no separator the folder becomes `.\`.
TEST(PathSetup, JobDirectoryAndNameFromTheJobPath) {
    test::RecordingHost host;
    struct Case {
        const char* jobPath;
        const char* jobDir;
        const char* jobName;
    };
    // A bare name is the job of the current folder.
    for (const Case& c : {Case{"C:\\JOBS\\E1.RVT", "C:\\JOBS\\", "E1"}, Case{"E1.RVT", ".\\", "E1"},
                          Case{"D:E1.RVT", "D:", "E1"}, Case{"/home/u/jobs/A.B.RVT", "/home/u/jobs/", "A.B"},
                          Case{"jobs\\sub/E2.RVT", "jobs\\sub/", "E2"}, Case{"NOEXT", ".\\", "NOEXT"},
                          Case{"./E1.RVT", "./", "E1"}}) {
        // A failed setup ends the test here, since the checks below would otherwise read paths
        // that do not belong to this case.
        ASSERT_TRUE(SetupEnginePaths("/opt/pyrle/", c.jobPath, "2", "BATCH", "OUT"));
        EXPECT_STREQ(GetJobDir(), c.jobDir) << c.jobPath;
        EXPECT_STREQ(GetJobName(), c.jobName) << c.jobPath;
        EXPECT_EQ(PATHCM.jobDir.trimmed(), c.jobDir);
        EXPECT_EQ(PATHCM.jobName.trimmed(), c.jobName);
    }
}

TEST(PathSetup, PrefixIsTheFirstSixCharactersOfTheOutputName) {
    test::RecordingHost host;
    ASSERT_TRUE(SetupEnginePaths("/i/", "E1.RVT", "2", "BATCH", "ABCDEFGH"));
    EXPECT_EQ(PATHCM.prefix.view(), "ABCDEF");
    EXPECT_STREQ(GetOutputName(), "ABCDEFGH");
    // The shorter name follows the longer one on purpose: four blanks must replace the `CDEF` left
    // by the previous setup.
    ASSERT_TRUE(SetupEnginePaths("/i/", "E1.RVT", "2", "BATCH", "AB"));
    EXPECT_EQ(PATHCM.prefix.view(), "AB    ");
    EXPECT_EQ(PATHCM.programKind.view(), "2 ");
    EXPECT_EQ(PATHCM.runOption.trimmed(), "BATCH");
}

TEST(PathSetup, TempDirectoryUsesRvoxtempOnlyWhenItExists) {
    test::RecordingHost host;
    const std::string tmp = std::string(std::getenv("TMPDIR")) + "/";
    // A folder left over from an earlier run would change the first expectation, so it goes before
    // the first setup.
    fs::remove_all(tmp + "RVOXTEMP");
    ASSERT_TRUE(SetupEnginePaths("/i/", "E1.RVT", "2", "BATCH", "OUT"));
    EXPECT_EQ(std::string(GetTempDir()), tmp);
    fs::create_directory(tmp + "RVOXTEMP");
    ASSERT_TRUE(SetupEnginePaths("/i/", "E1.RVT", "2", "BATCH", "OUT"));
    // The appended folder name ends in a backslash, even though the part before it uses a slash.
    EXPECT_EQ(std::string(GetTempDir()), tmp + "RVOXTEMP\\");
    fs::remove_all(tmp + "RVOXTEMP");
}

TEST(PathSetup, UserDataDirectoryComesFromTheHostAndIsBlankPadded) {
    test::RecordingHost host;
    host.rec().userDataDir = "/home/u/pyrle/";
    ASSERT_TRUE(SetupEnginePaths("/i/", "E1.RVT", "2", "BATCH", "OUT"));
    // The path has 14 characters, so 242 blanks fill the field to its width of 256.
    EXPECT_EQ(PATHCM.userDir.view(), "/home/u/pyrle/" + std::string(256 - 14, ' '));
    // A host that claims more than the buffer holds stays inside the field.
    host.rec().userDataDir = std::string(300, 'x');
    ASSERT_TRUE(SetupEnginePaths("/i/", "E1.RVT", "2", "BATCH", "OUT"));
    EXPECT_EQ(PATHCM.userDir.view(), std::string(256, 'x'));
}

TEST(PathSetup, OverlongArgumentsAreRefused) {
    test::RecordingHost host;
    // The limits are 255 characters for the folder and job path and 15 for the output name; each
    // refused value here is one over.
    EXPECT_FALSE(SetupEnginePaths(std::string(256, 'i'), "E1.RVT", "2", "BATCH", "OUT"));
    EXPECT_FALSE(SetupEnginePaths("/i/", "/" + std::string(255, 'j'), "2", "BATCH", "OUT"));
    EXPECT_FALSE(SetupEnginePaths("/i/", "E1.RVT", "2", "BATCH", std::string(16, 'o')));
    EXPECT_TRUE(SetupEnginePaths("/i/", "E1.RVT", "2", "BATCH", std::string(15, 'o')));
}

TEST(PathSetup, OutputNamesOfLettersDigitsAndFewSignsAreTaken) {
    test::RecordingHost host;
    for (const char* name : {"RUN_1-a.b", "E1", "", "report.v2"})
        EXPECT_TRUE(SetupEnginePaths("/i/", "E1.RVT", "2", "BATCH", name)) << name;
    // Position and repetition matter as well as the character: a minus or dot is fine inside a
    // name, but a leading minus and a double dot are refused.
    for (const char* name : {"RUN*", "-E1", "A..B", "A/B", "A\\B", "A:B", "A\x7f"})
        EXPECT_FALSE(SetupEnginePaths("/i/", "E1.RVT", "2", "BATCH", name)) << name;
    EXPECT_FALSE(SetupEnginePaths("", "E1.RVT", "2", "BATCH", "E1"));
}

TEST(TubeLayoutBridge, AnswersMinusOneWhenTheComponentIsNotAvailable) {
    test::RecordingHost host;
    test::TempDir job;
    test::writeFile(job.path() / "E1.RVT", "");
    const std::string jobPath = job.str() + "E1.RVT";
    const std::string results = job.str() + "E1.RES";
    // A run through EN keeps no handle; the last run's state must not leak into it.
    void* handle = &host;
    ENTL(0, PYRLE_TEST_INSTALL_DIR, jobPath.c_str(), "BATCH", "E1", results.c_str(), &handle);
    // The install folder holds no component.
    float records[8][4] = {};
    EXPECT_EQ(TubeLayoutGetExisting(records[0]), -1);
    EXPECT_EQ(TubeLayoutCreate(records[0], records[1], records[2], records[3], records[4], records[5],
                               records[6], records[7]),
              -1);
    EN(0, PYRLE_TEST_INSTALL_DIR, jobPath.c_str(), "BATCH", "E1", results.c_str());
    EXPECT_EQ(TubeLayoutGetExisting(records[0]), -1);
}

TEST(TubeLayoutBridge, HandsTheKeptHandleAndTheRecordsToTheComponent) {
    test::RecordingHost host;
    test::TempDir install;
    fs::create_directories(install.path() / "RUD");
    // The bridge looks for the component under this exact folder and file name below the install
    // folder.
    fs::copy_file(PYRLE_TEST_TUBE_LAYOUT, install.path() / "RUD" / "tubelayoutcomponent.so");
    test::TempDir job;
    test::writeFile(job.path() / "E1.RVT", "");
    const std::string jobPath = job.str() + "E1.RVT";
    const std::string results = job.str() + "E1.RES";
    void* handle = &host;
    ENTL(0, install.str().c_str(), jobPath.c_str(), "BATCH", "E1", results.c_str(), &handle);
    // Each record is a single float here, so the component may write just one value through each
    // pointer before reaching the next record.
    float records[8] = {};
    // The component's own return value comes back unchanged, which tells it apart from the
    // bridge's -1.
    EXPECT_EQ(TubeLayoutGetExisting(&records[0]), 11);
    EXPECT_EQ(records[0], 7.0f);
    EXPECT_EQ(TubeLayoutCreate(&records[0], &records[1], &records[2], &records[3], &records[4], &records[5],
                               &records[6], &records[7]),
              22);
    // The first record held 7 from the call before, so 1 proves a fresh write; 8 in the last one
    // shows that the eighth pointer arrived in its place.
    EXPECT_EQ(records[0], 1.0f);
    EXPECT_EQ(records[7], 8.0f);
}

TEST(HostServices, SmallOperations) {
    char buffer[64] = "unchanged";
    ::unsetenv("PYRLE_TEST_NOT_SET");
    // An unset variable leaves the buffer alone, and the result is the length of the text already
    // there: 9 for `unchanged`.
    EXPECT_EQ(GetEnvText("PYRLE_TEST_NOT_SET", buffer, sizeof buffer), 9);
    EXPECT_STREQ(buffer, "unchanged");
    ::setenv("PYRLE_TEST_SET", "abc", 1);
    EXPECT_EQ(GetEnvText("PYRLE_TEST_SET", buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "abc");

    EXPECT_EQ(SetEngineInt(42), 42);
    EXPECT_EQ(GetEngineInt(), 42);

    EXPECT_EQ(FindInstallDir("/opt/Pyrle/rud/libpyrle.so", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "/opt/Pyrle/");
    ::setenv("RVOX", "/srv/rvox/", 1);
    // This library path has no `rud` folder to cut at, so the answer comes from `RVOX`.
    EXPECT_EQ(FindInstallDir("/usr/lib/libpyrle.so", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "/srv/rvox/");
    ::unsetenv("RVOX");
    EXPECT_EQ(FindInstallDir(nullptr, buffer, sizeof buffer), -1);

    // Six upper-case hex digits and the terminating null need seven characters.
    char tag[7];
    MakeTimeTag(tag);
    EXPECT_EQ(std::string(tag).size(), 6u);
    EXPECT_EQ(std::string(tag).find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

}  // namespace
}  // namespace pyrle
