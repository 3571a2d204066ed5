// The test-pressure and MDMT summaries of the ASME example through EN: their
// result records in order and their pages in section "DetMAWP-MDMT-HY".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class PressureTemperatureRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "PTSUM1"); }

    std::vector<std::string> section(const std::string& name) {
        return test::reportSection(test::readFile(dir_.path() / "PTSUM1.RVO"), name);
    }
    // Index of the first line from line `from` on holding text, -1 when none.
    static long find(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<long>(i);
        return -1;
    }
    long key(const std::string& k) const {
        const auto at = std::find(results_.keys.begin(), results_.keys.end(), k);
        return at == results_.keys.end() ? -1 : static_cast<long>(at - results_.keys.begin());
    }
};

TEST_F(PressureTemperatureRun, RecordsInOrderAndThePages) {
    // The MDMT records come before the test-pressure records, each set in
    // its own order.
    // (The governing list's names are there once every listed component has
    // a name.)
    const std::vector<std::string> order = {"ArMDMTemp", "ArMDMTCurve", "MDMTSS", "MDMTTS",
                                            "ArSides", "HTPCompName", "HTPCompNameMat", "HTPOut", "HTPDesTemp",
                                            "HTPDesStress", "HTPTestTemp", "HTPTestStress", "HTPStressRatio"};
    long last = -1;
    for (const std::string& k : order) {
        const long at = key(k);
        EXPECT_GT(at, last) << k;
        last = std::max(last, at);
    }
    // E1: shell 150 psi at 350 F, tubes 300 psi at 250 F, carbon steels whose
    // stress at those temperatures is their ambient stress: stress ratio 1.
    // ASME VIII-1: UG-99(b)'s 1.3 x ratio x P, P the side's design pressure
    // with its static head (MASTARR(124,1), MASTARR(125,1)): 1.3 x 150.68 =
    // 195.88, 1.3 x 300.86 = 391.12.
    const double shell = cell(124, 1), tube = cell(125, 1);
    EXPECT_NEAR(shell, 150.68, 0.01);
    EXPECT_NEAR(tube, 300.86, 0.01);
    EXPECT_NEAR(element("HTPOut", 1), 1.3 * shell, 0.01);
    EXPECT_NEAR(element("HTPOut", 2), 1.3 * tube, 0.01);
    EXPECT_EQ(results_["ArSides"], (test::Elements{"\"ShellSide   \"", "\"TubeSide    \""}));
    EXPECT_EQ(results_["HTPStressRatio"], (test::Elements{"1.000000", "1.000000"}));
    // Each side's own MDMT: the shell side's -1 F (the expansion joint), the
    // tube side's -10 F (the front pass partition), not the joint's for both.
    EXPECT_EQ(results_["MDMTSS"], (test::Elements{"-1.000000"}));
    EXPECT_EQ(results_["MDMTTS"], (test::Elements{"-10.000000"}));

    const std::vector<std::string> lines = section("DetMAWP-MDMT-HY");
    const long mdmt = find(lines, "MINIMUM DESIGN METAL TEMPERATURE");
    const long ratio = find(lines, "MDMT COINCIDENT STRESS RATIO");
    const long test = find(lines, "HYDROSTATIC TEST PRESSURE");
    const long strain = find(lines, "COLD FORMING STRAIN");
    EXPECT_GE(mdmt, 0);
    EXPECT_GT(ratio, mdmt);
    EXPECT_GT(test, ratio);
    EXPECT_GT(strain, test);
    ASSERT_GE(test, 0);
    const long rule = find(lines, "Test pressure    ", static_cast<std::size_t>(test));
    ASSERT_GT(rule, test);
    EXPECT_NE(lines[static_cast<std::size_t>(rule)].find("195.88 psi"), std::string::npos)
        << lines[static_cast<std::size_t>(rule)];
    EXPECT_NE(lines[static_cast<std::size_t>(rule)].find("391.12 psi"), std::string::npos);
    EXPECT_NE(lines[static_cast<std::size_t>(rule) + 1].find("1.3 x ratio x P"), std::string::npos);
    // The first MDMT row: the shell, curve B, MDMT -7, exempt (the MAWP
    // summary before it names the shell too).
    ASSERT_GE(mdmt, 0);
    const long first = find(lines, "Shell cylinder", static_cast<std::size_t>(mdmt));
    ASSERT_GT(first, mdmt);
    EXPECT_NE(lines[static_cast<std::size_t>(first)].find("B       -7   +"), std::string::npos)
        << lines[static_cast<std::size_t>(first)];
}

}  // namespace
}  // namespace pyrle
