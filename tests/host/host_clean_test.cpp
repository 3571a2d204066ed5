// pyrle run --clean: the job's temporary files go after the run, nobody else's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/host_run.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::copyExample;
using test::has;
using test::Install;
using test::Outcome;
using test::runHost;

int scratchFilesOf(const fs::path& folder, const std::string& prefix) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.size() == 12 && name.rfind(prefix, 0) == 0 && name.substr(8) == ".TMP") ++n;
    }
    return n;
}

TEST(HostClean, RemovesTheJobsTemporaryFilesAfterTheRun) {
    test::TempDir dir;
    const fs::path tmp = std::getenv("TMPDIR");
    const std::string job = copyExample(dir);
    // Another job's files whose names begin with this job's output name.
    test::writeFile(tmp / "E10   53.TMP", "another job's\n");
    test::writeFile(dir.path() / "E1.XML", "old export\n");

    const Outcome kept = runHost(dir, "run " + job + Install);
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_GT(scratchFilesOf(tmp, "E1    "), 0);
    EXPECT_FALSE(has(kept.out, "temporary files:")) << kept.out;

    const Outcome o = runHost(dir, "run " + job + Install + " --clean");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.out, "temporary files:    removed\n")) << o.out;
    EXPECT_FALSE(has(o.out, "scratch files:")) << o.out;
    EXPECT_EQ(scratchFilesOf(tmp, "E1    "), 0);
    EXPECT_TRUE(fs::exists(tmp / "E10   53.TMP"));
    EXPECT_FALSE(fs::exists(dir.path() / "E1.XML"));
    EXPECT_TRUE(fs::exists(dir.path() / "E1.RVO"));
    EXPECT_TRUE(fs::exists(dir.path() / "E1.RES"));
}

}  // namespace
}  // namespace pyrle
