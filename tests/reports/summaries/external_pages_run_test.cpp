// The examples through EN: the EN example's shell under vacuum shows its
// collapse check with the verdict, and the ASME example with a design-load
// table shows the design-load pages of its shell.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class ExternalPagesRun : public test::JobRunTest {
protected:
    std::vector<std::string> mainComponents(const std::string& output) {
        std::vector<std::string> out;
        for (const std::string& line : test::reportSection(test::readFile(dir_.path() / (output + ".RVO")), "DetMainComp"))
            out.push_back(line.substr(0, line.find('\t')));
        return out;
    }
    // The first number after the dots of a labelled row, NaN when none.
    static double valueOf(const std::vector<std::string>& lines, const std::string& label) {
        for (const std::string& l : lines) {
            if (l.rfind(label + " ..", 0) != 0) continue;
            const std::size_t at = l.find_first_not_of(". ", label.size());
            if (at != std::string::npos) return std::stod(l.substr(at));
        }
        return std::nan("");
    }
    static bool has(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ExternalPagesRun, TheVacuumShellOfTheEnExampleShowsItsCollapseCheck) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "EXTP02");
    const std::vector<std::string> lines = mainComponents("EXTP02");
    ASSERT_TRUE(has(lines, "EXTERNAL PRESSURE - CYLINDER"));
    // Py = sigma e * ea / R with R the mean radius; Pr = (Pr/Py) Py; the
    // allowable Pr/S. Printed values carry 4 decimals (ratios) and 2 (pressures).
    const double sigma = valueOf(lines, "Nominal elastic limit sigma e");
    const double ea = valueOf(lines, "Analysis thickness ea");
    const double r = valueOf(lines, "Mean radius R");
    const double py = valueOf(lines, "Yield pressure Py");
    ASSERT_GT(r, 0.0);
    EXPECT_NEAR(py, sigma * ea / r, 0.01 * py);
    // E2's shell (720 mm, ea 8.41 mm, sigma e 225 N/mm2, R = (720 - 8.41)/2 =
    // 355.795 mm) gives Py = 5.318 N/mm2 and Pm/Py near 0.18: the first segment
    // of the cylinder curve, (0, 0) to (0.25, 0.125), where Pr/Py = x/2.
    const double x = valueOf(lines, "Ratio Pm/Py");
    ASSERT_LT(x, 0.25);
    const double ratio = valueOf(lines, "Ratio Pr/Py");
    EXPECT_NEAR(ratio, x / 2.0, 0.0001);
    const double pr = valueOf(lines, "Calculated collapse pressure Pr");
    const double s = valueOf(lines, "Safety factor S");
    const double pa = valueOf(lines, "Allowable external pressure Pr/S");
    const double pe = valueOf(lines, "External design pressure Pe");
    EXPECT_NEAR(pr, ratio * py, 0.001 * py + 0.01);
    EXPECT_NEAR(pa, pr / s, 0.01);
    EXPECT_GT(pe, 0.0);
    // The verdict row follows the allowable: blank when Pe is within it.
    EXPECT_EQ(has(lines, "FAIL"), pe > pa);
}

TEST_F(ExternalPagesRun, TheRingBlockOfAStiffenedVacuumShell) {
    // E2 with four rings 12 mm wide and 60 mm high on its 720 mm shell.
    run(fs::path(PYRLE_TEST_JOBS_DIR) / "RINGV.RVT", "RINGV");
    const std::vector<std::string> lines = mainComponents("RINGV");
    ASSERT_TRUE(has(lines, "STIFFENING RINGS UNDER EXTERNAL PRESSURE"));
    // The first number after the dots of a label anywhere on a row.
    const auto at = [&](const std::string& label) {
        for (const std::string& l : lines) {
            const std::size_t from = l.find(label + " ..");
            if (from == std::string::npos) continue;
            const std::size_t v = l.find_first_not_of(". ", from + label.size());
            if (v != std::string::npos) return std::stod(l.substr(v));
        }
        return std::nan("");
    };
    EXPECT_EQ(at("Number of rings"), 4.0);
    EXPECT_EQ(at("Ring width b"), 12.0);
    EXPECT_EQ(at("Ring height h"), 60.0);
    EXPECT_EQ(at("Ring area Ar"), 720.0);         // 12 * 60
    EXPECT_EQ(at("Ring inertia Ir"), 216000.0);   // 720 * 60^2 / 12
    EXPECT_EQ(at("Radius Rc"), 390.0);            // (60 + 720) / 2
    EXPECT_EQ(at("Outer Radius"), 420.0);         // 720 / 2 + 60
    // R = (Do - emin) / 2 with the minimum thickness of the same page.
    EXPECT_NEAR(at("Mean radius R"), (720.0 - at("Minimum thickness")) / 2.0, 0.01);
    // The spacing of four rings over L: L / 5.
    EXPECT_NEAR(at("Ring spacing Ls"), at("Shell length L") / 5.0, 0.01);
    EXPECT_EQ(at("Factors"), 1.2);
    EXPECT_TRUE(has(lines, "Ring position sign .. -1"));
    // A carbon steel of code other than 3: sigma e is the yield strength.
    EXPECT_TRUE(has(lines, "(Rp02TS "));
    EXPECT_GT(at("Strength of the ring"), 0.0);
    for (const std::string& l : lines) {
        if (l.rfind("Limit sigma e (", 0) == 0) {
            EXPECT_EQ(std::stod(l.substr(15)), at("Strength of the ring"));
        }
    }
}

TEST_F(ExternalPagesRun, TheDesignLoadPagesOfTheAsmeExample) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "EXTP01");
    const std::vector<std::string> lines = mainComponents("EXTP01");
    EXPECT_TRUE(has(lines, "DESIGN LOADS AND BUCKLING OF THE SHELL"));
    EXPECT_TRUE(has(lines, "LOAD COMBINATIONS - INT."));
    EXPECT_TRUE(has(lines, "COMBINED STRESSES - INT."));
    EXPECT_TRUE(has(lines, "Governing marks by case:"));
}

}  // namespace
}  // namespace pyrle
