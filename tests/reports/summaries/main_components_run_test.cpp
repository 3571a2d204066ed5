// The "DetMainComp" section of the EN example through EN: each listed
// component starts a printed page and ends with a component break, and the
// tubes of its U-tube bundle carry the TEMA RCB-2.31 U-bend page.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class MainComponentsRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "MAINC2"); }

    // The section's lines, CR LF removed.
    std::vector<std::string> section(const std::string& name) {
        std::istringstream in(test::readFile(dir_.path() / "MAINC2.RVO"));
        std::vector<std::string> out;
        bool inside = false;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line == "[Section Start] " + name) inside = true;
            else if (line == "[Section End]") inside = false;
            else if (inside) out.push_back(line);
        }
        return out;
    }
    // The number after "<label> = " on a row of the section, NaN when none.
    static double valueAfter(const std::vector<std::string>& lines, const std::string& label) {
        for (const std::string& l : lines) {
            const std::size_t at = l.find(label + " = ");
            if (at != std::string::npos) return std::stod(l.substr(at + label.size() + 3));
        }
        return std::nan("");
    }
};

TEST_F(MainComponentsRun, EveryComponentStartsAPageAndTheTubesCarryTheUBendPage) {
    const std::vector<std::string> lines = section("DetMainComp");
    // E2 lists the shell (1), the front head cylinder (2), the bolted channel
    // cover (5, type 1, kept under EN 13445), the shell cover (7), the tubes
    // (38) and the pass partition plate (44, after its page heading).
    std::vector<std::string> breaks;
    for (const std::string& l : lines)
        if (l.find("-- Page Break --") != std::string::npos) breaks.push_back("page");
        else if (l.find("-- Component Break --") != std::string::npos) breaks.push_back("component");
    EXPECT_EQ(breaks, (std::vector<std::string>{"page", "component", "page", "component", "page", "component", "page",
                                                "component", "page", "component", "page"}));

    // to = c + t1 (1 + do/(4R)), printed to 0.01 mm; the tubes are 19.05 mm
    // and E2 gives no tube allowance.
    const double to = valueAfter(lines, "to "), t1 = valueAfter(lines, "t1 "), d = valueAfter(lines, "do ");
    const double c = valueAfter(lines, "c  "), r = valueAfter(lines, "R  ");
    EXPECT_EQ(d, 19.05);
    EXPECT_EQ(c, 0.0);
    ASSERT_GT(r, 0.0);
    ASSERT_GT(t1, 0.0);
    EXPECT_NEAR(to, c + t1 * (1.0 + d / (4.0 * r)), 0.011);
    for (const std::string& m : host_.rec().messages) EXPECT_EQ(m.find("No results stored"), std::string::npos) << m;
}

}  // namespace
}  // namespace pyrle
