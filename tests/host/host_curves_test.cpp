// `pyrle curves`: a job run, then its property curves printed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome runHost(const test::TempDir& dir, const std::string& args) {
    const std::string out = dir.str() + "stdout.txt", err = dir.str() + "stderr.txt";
    const std::string command = std::string(PYRLE_TEST_HOST) + " " + args + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::readFile(out), test::readFile(err)};
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string copyExample(const test::TempDir& dir) {
    fs::copy_file(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", dir.path() / "E1.RVT");
    return dir.str() + "E1.RVT";
}

const std::string Install = std::string(" --install ") + PYRLE_TEST_INSTALL_DIR;

TEST(HostCurves, RunsTheJobThenPrintsItsCurvesAndTheValuesAsked) {
    test::TempDir dir;
    const std::string job = copyExample(dir);
    const Outcome o = runHost(dir, "curves " + job + Install + " --value 1,101,0,112.5,1 --value 2,4,568.525,100,1");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.out, "status:             complete\n")) << o.out;
    EXPECT_TRUE(fs::exists(dir.path() / "E1.RES"));
    // The limits are the saturation temperature and the enthalpy given up from the
    // inlet to the dew and bubble points, as the example's steam table gives them.
    EXPECT_TRUE(has(o.out,
                    "curve set 1:        2 levels; order check 2: two successive temperatures lie within 0.001\n"
                    "  level 1:          pressure 100\n"
                    "    temperature:     200 to 350\n"
                    "    quantity 17:     0 to 1032.14\n"
                    "    quantity 4 = 1:  temperature 327.82, quantity 17 12.95\n"
                    "    quantity 4 = 0:  temperature 327.82, quantity 17 901.87\n"
                    "  level 2:          pressure 125\n"))
        << o.out;
    EXPECT_TRUE(has(o.out, "  level 2:          pressure 25\n"
                           "    temperature:     150 to 250\n"
                           "    quantity 17:     0 to 1047.6\n"
                           "    quantity 4 = 1:  temperature 240.03, quantity 17 1042.52\n"
                           "    quantity 4 = 0:  temperature 240.03, quantity 17 90.48\n"
                           "curve set 3:        no levels\n"))
        << o.out;
    EXPECT_TRUE(has(o.out, "value 1,101,0,112.5,1: PRPVAL 336.085, PRPINV 336.085\n")) << o.out;
    EXPECT_TRUE(has(o.out, "value 2,4,568.525,100,1: PRPVAL 0.375, PRPINV 0.375\n")) << o.out;
}

TEST(HostCurves, AJobWithoutCurvesHasNoLevels) {
    test::TempDir dir;
    fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / "START1.RVT", dir.path() / "START1.RVT");
    const Outcome o = runHost(dir, "curves " + dir.str() + "START1.RVT" + Install + " --value 1,17,100,10,1");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.out, "curve set 1:        no levels\ncurve set 2:        no levels\n"
                           "curve set 3:        no levels\nvalue 1,17,100,10,1: PRPVAL 0, PRPINV 0\n"))
        << o.out;
}

TEST(HostCurves, ABadValueIsRefusedBeforeTheRun) {
    test::TempDir dir;
    const std::string job = copyExample(dir);
    for (const std::string& args : {"curves " + job + " --value", "curves " + job + " --value 1,4,300,100",
                                    "curves " + job + " --value 1,4,300,100,1,2", "curves " + job + " --value 1.5,4,300,100,1",
                                    "curves " + job + " --value 1,4,hot,100,1", "curves " + job + " --value 1,4,,100,1",
                                    "run " + job + " --value 1,4,300,100,1"}) {
        const Outcome o = runHost(dir, args + Install);
        EXPECT_EQ(o.status, 2) << args;
        EXPECT_TRUE(has(o.err, "usage: pyrle run")) << args << "\n" << o.err;
        EXPECT_EQ(o.out, "") << args;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "E1.RES"));
    const Outcome help = runHost(dir, "--help");
    EXPECT_TRUE(has(help.out, "pyrle curves JOB.RVT [options] [--value MODE,QUANTITY,X,PRESSURE,SET]...\n")) << help.out;
}

}  // namespace
}  // namespace pyrle
