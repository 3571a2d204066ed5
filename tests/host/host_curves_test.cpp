// `pyrle curves`: a job run, then its property curves printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/host_run.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::copyExample;
using test::copyJob;
using test::has;
using test::Install;
using test::Outcome;
using test::runHost;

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
    const Outcome o = runHost(dir, "curves " + copyJob(dir, "START1.RVT") + Install + " --value 1,17,100,10,1");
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
