// The nozzle section of the example E1 through EN: the shell inlet nozzle
// carries a radial force of 1500 lbf and a moment of 48000 lbf*in (items 3801
// and 3831), load method 3, on a class 150 flange; two runs in one engine give
// the same section.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "output/page_emitter.h"
#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class NozzleReportRun : public test::JobRunTest {
protected:
    // The lines of the section as printed: the mask columns after the tab and
    // trailing blanks dropped, blank lines left out.
    std::string section(const std::string& output) {
        std::string out;
        for (const std::string& line : test::reportSection(test::readFile(dir_.path() / (output + ".RVO")), "DetNozzles")) {
            const std::string text = test::printedText(line);
            if (!text.empty()) out += text + "\n";
        }
        return out;
    }
    void runExample(const std::string& output, const std::string& job = "E1.RVT") {
        codes_.clear();
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view) {
            codes_.emplace_back(code);
        });
        run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / job, output);
        SetPageRecorder({});
    }
    int count(const std::string& code) const { return static_cast<int>(std::count(codes_.begin(), codes_.end(), code)); }

    std::vector<std::string> codes_;
};

TEST_F(NozzleReportRun, LoadedNozzleAndClassFlangeOfTheExample) {
    runExample("NOZE1A");
    const std::string first = section("NOZE1A");
    EXPECT_EQ(count("B_AC0041"), 1);
    EXPECT_EQ(count("B_AC0033"), count("B_AC0035"));
    EXPECT_GE(count("B_AC0033"), 1);
    EXPECT_GE(count("B_MA0135"), 1);
    EXPECT_EQ(count("B_MA0135"), count("B_MA0141"));
    EXPECT_EQ(count("B_TE0013"), 1);  // only nozzle 1 has given loads

    // Third method: the given loads print (no search).
    EXPECT_NE(first.find("Moment Mc .............. 48000 lbf*in"), std::string::npos);
    EXPECT_NE(first.find("Radial force P ......... 1500 lbf"), std::string::npos);
    // Lengths print with four decimals and their unit: D = 23.625 in, d =
    // 8.5 in, T = 0.375 in; r = d/2 = 4.25 in, b = 0.78 sqrt(0.375 x 23.625 / 2)
    // = 0.78 x 2.10471 = 1.6417 in.
    EXPECT_NE(first.find("Shell diameter D ...... 23.6250 in"), std::string::npos);
    EXPECT_NE(first.find("Nozzle mean radius r = d/2 ... 4.2500 in"), std::string::npos);
    EXPECT_NE(first.find("b = 0.78 sqrt(T D/2) ......... 1.6417 in"), std::string::npos);
    // Summary row of position 1: designator, kind of a class flange (type 50
    // and above, e = 1 to 3: entry 30), the nozzle's outside diameter (8 in
    // pipe, 8.625, with the four decimals of every length of the table) and
    // class 150.
    EXPECT_NE(first.find("\nS1  Class flange  8.6250  150 "), std::string::npos);

    // Closing line, worked by hand from F = 1500 lbf, M = 48000 lbf*in, the
    // gasket's reaction diameter (N = 0.9525, b0 = 0.47625 above 1/4, b = 0.5
    // sqrt(b0) = 0.345054) G = 10.625 - 0.690109 = 9.9349 in, fm = 1.2 (class
    // 150) and the ratings 215 and 285 psi:
    //   4F/(pi G^2) = 6000/310.08 = 19.35; 16M/(pi G^3) = 768000/3080.63 = 249.30
    //   Peq = 268.65; design: 2.2 x 215 - 268.65 = 204.35 (below 215)
    //   4FG + 16M = 59609 + 768000 = 827609 = pi G^3 (2.2 x 215 - 204.35)
    //   ambient: 2.2 x 285 - 268.65 = 358.35, held at 285
    const char* closing =
        "Nozzle flange S1          FLANGE UNDER EXTERNAL LOADS\n"
        "Moment M .................... 48000 lbf*in  Axial force F ........ 1500 lbf\n"
        "Gasket reaction diameter G .. 9.9349 in     Factor fm ............ 1.2\n"
        "Equivalent pressure 4F/(pi.G2)+16M/(pi.G3) .. 268.65 psi\n"
        "Design:  rating 215 psi           reduced rating 204.35 psi\n"
        "         4FG+16M 827609           pi.G3((1+fm)P-Pr) 827609\n"
        "Ambient: rating 285 psi           reduced rating 285 psi\n";
    EXPECT_NE(first.find(closing), std::string::npos) << first.substr(first.size() > 1200 ? first.size() - 1200 : 0);

    // A second run in the same engine prints the same section (into a report
    // file of its own: a report of the same name would be appended to).
    runExample("NOZE1B");
    EXPECT_EQ(section("NOZE1B"), first);
}

// The nozzle rows of the MAWP summary table come from the host wall with the
// neck's thickness, not from the neck's own MAWP: each nozzle's page prints the
// line that forms its row. Worked from the shell's page (De = 24 in, f = 20015
// psi hot and cold, c = 0.125 in, design pressure 150.68 psi), the rule taking
// the efficiency 1 and p = 2 f t / (De - t):
//   S1, 8 in pipe of 0.25 in: t = 0.875 x 0.25 - 0.125 = 0.09375 in
//     p = 2 x 20015 x 0.09375 / 23.90625 = 156.98 psi (above 150.68)
//     cold, t + c = 0.21875: 2 x 20015 x 0.21875 / 23.78125 = 368.22 psi
//   V1, 1 in pipe of 0.179 in: 0.875 x 0.179 - 0.125 = 0.0316 in, below the
//     shell's required 150.68 x 24 / (2 x 20015 + 150.68) = 0.0900 in, which
//     gives back 150.68 psi; cold, t + c = 0.215: 8606.45 / 23.785 = 361.84 psi
TEST_F(NozzleReportRun, EveryNozzleRowOfTheMawpTableIsFormedOnItsPage) {
    runExample("NOZE1M");
    const std::string nozzles = section("NOZE1M");
    std::string table;
    for (const std::string& line :
         test::reportSection(test::readFile(dir_.path() / "NOZE1M.RVO"), "DetMAWP-MDMT-HY"))
        table += test::printedText(line) + "\n";

    // The block that follows a nozzle's thickness page heading.
    auto ruleOf = [&](const std::string& nozzle) {
        const std::size_t page = nozzles.find(nozzle + "                 REQUIRED THICKNESS");
        if (page == std::string::npos) return std::string();
        const std::size_t at = nozzles.find("MAWP OF THE SUMMARY TABLE", page);
        return at == std::string::npos ? std::string() : nozzles.substr(at, nozzles.find("\n\n", at) - at);
    };
    struct Case {
        const char* nozzle;
        const char* thickness;
        const char* host;
        const char* row;  // the summary table's row, mark included
    };
    const Case cases[] = {
        {"Nozzle S1", "0.0938 in", "157.0 psi       368.2 psi",
         "Nozzle S1                S     350    17114    157.0       70    17114   368.2"},
        {"Nozzle V1", "0.0900 in", "150.7 psi       361.8 psi",
         "Nozzle V1                S     350    17114    150.7*r     70    17114   361.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nozzle);
        const std::string rule = ruleOf(c.nozzle);
        EXPECT_NE(rule.find("the host wall with the neck's thickness"), std::string::npos) << rule;
        EXPECT_NE(rule.find("required thickness ............ " + std::string(c.thickness)), std::string::npos) << rule;
        EXPECT_NE(rule.find("with t (ambient: t+c) .. " + std::string(c.host)), std::string::npos) << rule;
        EXPECT_NE(rule.find("design pressure ...... 150.7 psi       -"), std::string::npos) << rule;
        EXPECT_NE(rule.find("MAWP of the summary table ................... " + std::string(c.host)), std::string::npos)
            << rule;
        EXPECT_NE(table.find(c.row), std::string::npos) << table.substr(0, 2400);
    }
}

// Where the rule does not run the table holds the neck's own MAWP, and the
// page says so without terms of a rule: E3's V1, 1 in pipe of 0.179 in,
// f = 17114 psi, c = 0.125 in: e = 0.875 x 0.179 - 0.125 = 0.031625 in,
// 2 x 17114 x 0.031625 / (1.315 - 0.031625) = 1082.46 / 1.28338 = 843.45 psi.
TEST_F(NozzleReportRun, ANozzleRowWithoutTheHostWallRuleIsTheNecksOwn) {
    runExample("NOZE3M", "E3.RVT");
    const std::string nozzles = section("NOZE3M");
    const std::size_t page = nozzles.find("Nozzle V1                 REQUIRED THICKNESS");
    ASSERT_NE(page, std::string::npos);
    const std::size_t at = nozzles.find("MAWP OF THE SUMMARY TABLE", page);
    ASSERT_NE(at, std::string::npos);
    const std::string rule = nozzles.substr(at, nozzles.find("\n\n", at) - at);
    EXPECT_NE(rule.find("the neck's own MAWP, as above (no host-wall rule)"), std::string::npos) << rule;
    EXPECT_NE(rule.find("required thickness ............ -\n"), std::string::npos) << rule;
    EXPECT_NE(rule.find("design pressure ...... -               -\n"), std::string::npos) << rule;
    EXPECT_NE(rule.find("MAWP of the summary table ................... 843.5 psi"), std::string::npos) << rule;
    EXPECT_NE(nozzles.substr(page, at - page).find("Maximum allowable pressure (MAWP) ............ 843.5 psi"),
              std::string::npos);
}

}  // namespace
}  // namespace pyrle
