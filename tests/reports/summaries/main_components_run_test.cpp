// The "DetMainComp" section of the EN example through EN: each listed
// component starts a printed page and ends with a component break, and the
// tubes of its U-tube bundle carry the TEMA RCB-2.31 U-bend page.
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

class MainComponentsRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "MAINC2"); }

    // The section's lines, CR LF removed.
    std::vector<std::string> section(const std::string& name, const std::string& output = "MAINC2") {
        return test::reportSection(test::readFile(dir_.path() / (output + ".RVO")), name);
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

// The shell cover's torispherical head pages: each knuckle row holds what its
// caption names. From the page: P 1.2, f = fb 150 N/mm2, R 721.59, Di 707.17,
// r 44.79, beta 1.1108 (e) and 1.0897 (ea 6.41); lever 0.75 R + 0.2 Di = 682.63.
//   ey (yielding) = beta P lever / f = 1.1108 x 1.2 x 682.63 / 150 = 6.07 mm
//   eb (buckling) = lever (P / (111 fb) (Di/r)^0.825)^(2/3)
//                 = 682.63 (7.2072e-5 x 9.742)^(2/3) = 5.39 mm
//   Py (yielding) = f ea / (beta lever) = 150 x 6.41 / (1.0897 x 682.63) = 1.29
//   Pb (buckling) = 111 fb (ea/lever)^1.5 (r/Di)^0.825 = 16650 x 9.0993e-4 x 0.10265 = 1.56
TEST_F(MainComponentsRun, TheKnuckleRowsHoldWhatTheirCaptionsName) {
    const std::vector<std::string> lines = section("DetMainComp");
    const auto printed = [&](const std::string& caption) {
        for (const std::string& l : lines) {
            if (l.rfind(caption, 0) != 0) continue;
            const std::size_t at = l.find_first_not_of(" .", caption.size());
            return at == std::string::npos ? std::nan("") : std::stod(l.substr(at));
        }
        return std::nan("");
    };
    EXPECT_EQ(printed("Thickness ey (knuckle yielding)"), 6.07);
    EXPECT_EQ(printed("Thickness eb (knuckle buckling)"), 5.39);
    EXPECT_EQ(printed("Pressure Py (knuckle yielding)"), 1.29);
    EXPECT_EQ(printed("Pressure Pb (knuckle buckling)"), 1.56);
}

// The shell's page of the ASME example, worked by hand. Its page family comes
// with the cylinder page writer; until that source is installed there is no
// page to compare.
class ShellPageRun : public MainComponentsRun {
protected:
    void SetUp() override {}
};

TEST_F(ShellPageRun, TheShellsPageOfTheExample) {
    const fs::path source = fs::path(PYRLE_TEST_JOBS_DIR).parent_path().parent_path().parent_path() /
                            "install/src/templates/B_EN.ENG.thickness.txt";
    if (!fs::exists(source)) GTEST_SKIP() << "no cylinder page template yet";
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "MAINC1");
    // The shell's page: from the first page break to the first component break,
    // each row's text without trailing blanks, blank rows left out.
    std::vector<std::string> page;
    for (const std::string& l : section("DetMainComp", "MAINC1")) {
        if (l.find("-- Component Break --") != std::string::npos) break;
        // E1's design-load pages follow the shell's page on the same component.
        if (l.find("DESIGN LOADS AND BUCKLING") != std::string::npos) break;
        if (l.find("-- Page Break --") != std::string::npos) continue;
        std::string text = l.substr(0, l.find('\t'));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (!text.empty()) page.push_back(text);
    }
    // E1: shell OD De = 24 in, c = 0.125 in, nominal 0.5 in, SA-516 70 at
    // 350 F, spot radiography z = 0.85; P = 150 psi and the static head the
    // shell calculation adds, 150.68 psi; f = 138 N/mm2 = 20015 psi.
    // e = P*De/(2fz+P) = 150.68*24/(2*20015*0.85 + 150.68) = 3616.3/34176.2 = 0.1058 in; e/De = 0.0044.
    // Corroded 0.5 - 0.125 = 0.375 in; extra 0.5 - 0.1058 - 0.125 = 0.2692 in; De - 0.375 = 23.625 in.
    // MAWP = 2fz*0.375/(De - 0.375) = 12759.6/23.625 = 540.1 psi.
    // TEMA minimum of a class R carbon-steel plate shell of 24 in: 0.3125 in,
    // held against t 0.5 in: OK; the corroded 0.375 in against e 0.1058 in: OK.
    const std::vector<std::string> expected = {
        "Shell cylinder            REQUIRED THICKNESS - CYLINDER",
        "                          EN 13445-3 clause 7.4.2",
        "Required thickness e ......................... 0.1058 in",
        "Outside diameter ............................. 24 in",
        "Ratio e/De ................................... 0.0044",
        "Material: SA-516 Grade 70",
        "Design pressure P ............................ 150.68 psi",
        "Design temperature T ......................... 350 F",
        "Radiography .................................. Spot",
        "Joint coefficient z .......................... 0.85",
        "Nominal design stress f ...................... 20015 psi",
        "Corrosion allowance c ........................ 0.125 in",
        "Additional allowance co ...................... -",
        "Pipe under-tolerance or allowance c2 ......... 0 in",
        "Extra thickness x ............................ 0.2692 in",
        "Diameter De .................................. 24 in",
        "Mean diameter at the MAWP .................... 23.625 in",
        "TEMA minimum thickness ....................... 0.3125 in  t 0.5 in      OK",
        "e = (P*De / (2f*z+P))",
        "Required thickness e ......................... 0.1058 in      Eq. (7.4-2)",
        "Nominal thickness t .......................... 0.5 in",
        "Corroded thickness available ................. 0.375 in   e 0.1058 in   OK",
        "Maximum allowable pressure (MAWP) ............ 540.1 psi",
        // The summary table's row: at design the same 540.1 psi; new and
        // cold, e = 0.5 in, Dm = 23.5 in: 2 x 20015 x 0.85 x 0.5 / 23.5 =
        // 723.95 psi.
        "MAWP of the summary table at design .. 540.1 psi     at 350 F    f 20015 psi",
        "MAWP at ambient (new and cold) ....... 724.0 psi     at 70 F     f 20015 psi",
    };
    EXPECT_EQ(page, expected);
}

}  // namespace
}  // namespace pyrle
