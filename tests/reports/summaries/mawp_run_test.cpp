// The MAWP summary of the ASME example (E1, a fixed-tubesheet BEM unit in US
// units) through EN: the result records in their order and the first rows of
// the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class MawpRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "MAWPE1"); }

    // The text of the section's rows, blanks at the end cut.
    std::vector<std::string> section() {
        std::vector<std::string> out;
        for (const std::string& line : test::reportSection(test::readFile(dir_.path() / "MAWPE1.RVO"), "DetMAWP-MDMT-HY"))
            out.push_back(test::printedText(line));
        return out;
    }
};

TEST_F(MawpRun, RecordsInOrderAndTheFirstRowsOfThePage) {
    const std::vector<std::string> order = {"ArMAWPCompName", "ArMAWPSide",      "ArMAWPDesTemp", "ArMAWPDesStress",
                                            "ArMAWPDesign",   "ArMAWPDesignAll", "ArMAWPAmbTemp", "ArMAWPAmbStress",
                                            "ArMAWPAmbient",  "MAWPSumShl",      "MAWPSumTube"};
    const auto first = std::find(results_.keys.begin(), results_.keys.end(), order[0]);
    ASSERT_NE(first, results_.keys.end());
    ASSERT_GE(results_.keys.end() - first, static_cast<long>(order.size()));
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(order.size())), order);

    // Every list carries one element per governing row.
    const std::size_t rows = results_["ArMAWPCompName"].size();
    ASSERT_GT(rows, 0u);
    for (const char* key : {"ArMAWPSide", "ArMAWPDesTemp", "ArMAWPDesign", "ArMAWPAmbient"})
        EXPECT_EQ(results_[key].size(), rows) << key;
    // Shell side: 150 psi and a static head; tube side: 300 psi and its head.
    ASSERT_EQ(results_["MAWPSumShl"].size(), 3u);
    ASSERT_EQ(results_["MAWPSumTube"].size(), 3u);
    EXPECT_GT(std::stod(results_["MAWPSumShl"][0]), 150.0);
    EXPECT_GT(std::stod(results_["MAWPSumTube"][0]), 300.0);
    // The shell's governing MAWP covers its design pressure at design and new
    // and cold: the tubesheets are rated as built (2.125 in, TEMA's plate), so
    // no 717 names them.
    EXPECT_GE(std::stod(results_["MAWPSumShl"][1]) + 0.1, std::stod(results_["MAWPSumShl"][0]));
    EXPECT_GE(std::stod(results_["MAWPSumShl"][2]) + 0.1, std::stod(results_["MAWPSumShl"][0]));
    EXPECT_EQ(test::readFile(dir_.path() / "MAWPE1.RES").find("Message,Warning; 717;11;"), std::string::npos);

    // Rows in component order: the shell side at 350 F, the tube side at
    // 250 F; each tubesheet (350 F) has its shell-side row and then its
    // tube-side row.
    const std::vector<std::string> lines = section();
    ASSERT_GE(lines.size(), 18u);
    EXPECT_EQ(lines[0], "MAXIMUM ALLOWABLE WORKING PRESSURE (MAWP) BY COMPONENT");
    // The legend gives the raised nozzle rows' mark a line before the table.
    EXPECT_EQ(lines[8], "                                 F      psi      psi        F      psi     psi");
    const std::vector<std::string> expected = {
        "Shell cylinder           S     350", "Front head cylinder      T     250", "Rear head cylinder       T     250",
        "Front head cover         T     250", "Rear head cover          T     250", "Front tubesheet          S     350",
        "Front tubesheet          T     350", "Rear tubesheet           S     350", "Rear tubesheet           T     350",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[9 + i].substr(0, 34), expected[i]) << i;
}

// On every example the page marks, in each column, the rows of the MAWP the
// result record file's side summary names for that side, and no other.
// E1 with tubes of SA-193 B5 (material 1158), whose expansion coefficient the
// material service refuses: the fixed tubesheets are not made, the run still
// completes, the host hears why once, the plates' and the joint's MAWP rows say
// "not made" under a legend of their own (not N/A, the unrated body flange's
// word), neither side claims to reach its design pressure, and the tubesheet
// section names the material and the item that would give the coefficient.
// The test-pressure page holds the material's 28-character name before the side
// letter (the page guard fails a name that runs into it).
class RefusedTubeExpansionRun : public test::JobRunTest {
protected:
    void SetUp() override {
        std::string job = test::readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT");
        const std::string tubes = "\"TubeMtl\",\"\",\"\",\"1\",1126,1403";
        const std::size_t at = job.find(tubes);
        ASSERT_NE(at, std::string::npos);
        job.replace(at, tubes.size(), "\"TubeMtl\",\"\",\"\",\"1\",1126,1158");
        const fs::path source = dir_.path() / "src";
        fs::create_directories(source);
        std::ofstream(source / "E1B5.RVT", std::ios::binary) << job;
        run(source / "E1B5.RVT", "E1B5");
    }
    std::vector<std::string> section(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& line : test::reportSection(test::readFile(dir_.path() / "E1B5.RVO"), name))
            out.push_back(test::printedText(line));
        return out;
    }
};

TEST_F(RefusedTubeExpansionRun, CompletesWithoutTubesheetsAndSaysWhy) {
    const auto& log = host_.rec().log;
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& l) { return l.find("EN calculation is done") != std::string::npos; }),
              log.end());
    const auto& said = host_.rec().messages;
    EXPECT_EQ(std::count(said.begin(), said.end(),
                         std::string("Fixed tubesheets not made: tube material 1158 lacks expansion (item 1495)")),
              1);

    // Each plate's row and the joint's: its side, then "-" for the temperature
    // and "not made" for the MAWP, at design and at ambient; no stress.
    const std::vector<std::string> rows = section("DetMAWP-MDMT-HY");
    const auto rowOf = [&](const std::string& start) {
        return std::find_if(rows.begin(), rows.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    for (const char* name : {"Front tubesheet", "Rear tubesheet", "Expansion joint"}) {
        SCOPED_TRACE(name);
        const auto row = rowOf(name);
        ASSERT_NE(row, rows.end());
        std::istringstream in(row->substr(std::string(name).size()));
        std::vector<std::string> fields;
        for (std::string f; in >> f;) fields.push_back(f);
        EXPECT_EQ(fields, (std::vector<std::string>{"S", "-", "not", "made", "-", "not", "made"}));
    }
    // A body flange is still N/A: that word keeps its own legend.
    const auto flange = rowOf("Front head flange");
    ASSERT_NE(flange, rows.end());
    EXPECT_NE(flange->find("N/A"), std::string::npos);
    const auto legend = rowOf("not made: a part this run did not design");
    ASSERT_NE(legend, rows.end());
    // The side lines: neither side reached, since its tubesheets were not made.
    for (const char* side : {"Shell side ....... 150.7 psi", "Tube side ........ 300.9 psi"}) {
        SCOPED_TRACE(side);
        const auto line = rowOf(side);
        ASSERT_NE(line, rows.end());
        EXPECT_EQ(line->substr(67), "not made");
    }

    // The tubesheet section: under each plate's MAWP lines, and for the joint,
    // which part lacks the coefficient and the item that gives it.
    const std::vector<std::string> sheets = section("DetTubesheets");
    for (const char* name : {"Front tubesheet", "Rear tubesheet", "Expansion joint"}) {
        SCOPED_TRACE(name);
        std::string head(name);
        head.resize(25, ' ');
        const auto line = std::find(sheets.begin(), sheets.end(), head + "not made: tube material 1158 has no thermal");
        ASSERT_NE(line, sheets.end());
        ASSERT_NE(line + 1, sheets.end());
        EXPECT_EQ(line[1], std::string(25, ' ') + "expansion (give item 1495)");
    }

    // The tubes' row of the test-pressure page: the 28-character name whole,
    // the tube side's letter after it.
    const auto tubes = std::find_if(rows.begin(), rows.end(), [](const std::string& l) {
        return l.rfind("Tubes ", 0) == 0 && l.find("SA-193") != std::string::npos;
    });
    ASSERT_NE(tubes, rows.end());
    EXPECT_EQ(tubes->substr(25, 29), "SA-193 Grade B5, d <= 100 mm ");
    EXPECT_EQ(tubes->substr(54, 1), "T");
}

class MawpMarks : public test::JobRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MawpMarks, PageMarksTheRowsTheSideSummaryNames) {
    const std::string job = GetParam();
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / (job + ".RVT"), "MARK" + job);
    const double shell[2] = {std::stod(results_["MAWPSumShl"].at(1)), std::stod(results_["MAWPSumShl"].at(2))};
    const double tube[2] = {std::stod(results_["MAWPSumTube"].at(1)), std::stod(results_["MAWPSumTube"].at(2))};
    int marked[2][2] = {};
    for (const std::string& line : test::reportSection(test::readFile(dir_.path() / ("MARK" + job + ".RVO")), "DetMAWP-MDMT-HY")) {
        const std::string text = test::printedText(line);
        if (text.rfind("MINIMUM DESIGN METAL", 0) == 0) break;
        if (text.size() < 27 || (text[25] != 'S' && text[25] != 'T')) continue;
        std::istringstream in(text.substr(26));
        std::vector<std::string> t;
        for (std::string w; in >> w;) t.push_back(w);
        // A row that fails at the design conditions: "f" after its design
        // mark, a word of its own where the mark is blank.
        if (t.size() == 7 && t[3] == "f") t.erase(t.begin() + 3);
        if (t.size() != 6) continue;
        const int side = text[25] == 'S' ? 0 : 1;
        for (int column = 0; column < 2; ++column) {
            std::string value = t[static_cast<std::size_t>(2 + 3 * column)];
            // A raised nozzle row, a row that fails.
            if (column == 0 && (value.back() == 'r' || value.back() == 'f')) value.pop_back();
            const char mark = value.back();
            if (mark != '*' && mark != '+') continue;
            value.pop_back();
            SCOPED_TRACE(text);
            EXPECT_EQ(mark, side == 0 ? '*' : '+');
            // The page shows one decimal of the summary's value.
            EXPECT_NEAR(std::stod(value), side == 0 ? shell[column] : tube[column], 0.051);
            ++marked[side][column];
        }
    }
    for (int side = 0; side < 2; ++side)
        for (int column = 0; column < 2; ++column)
            EXPECT_GT(marked[side][column], 0) << (side == 0 ? "shell" : "tube") << (column == 0 ? " design" : " ambient");
}

INSTANTIATE_TEST_SUITE_P(Examples, MawpMarks, ::testing::Values("E1", "E2", "E3", "E4", "E5", "E6"));

// The rows the host-wall rule raised to the design pressure, on E3 (ASME,
// psi) and E2 (EN 13445, bar): E3's nozzles S1/S2 stand at the shell side's
// 150 psi and T1/T2 at the tube side's 300 psi, each side's MAWP at design
// is that raised value, and the part whose own rating comes next is the
// reinforcing pad of the same opening (the opening's page: 177.6 and 301.3
// psi). E2's S2 (its neck thinner than the shell's required wall, so the
// host's pressure is the design pressure, 12.00 bar) governs the shell side;
// the next own rating is 12.93 bar.
class MawpRaisedRun : public test::JobRunTest {
protected:
    std::vector<std::string> section(const std::string& job, const std::string& output) {
        run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / job, output);
        std::vector<std::string> out;
        for (const std::string& line :
             test::reportSection(test::readFile(dir_.path() / (output + ".RVO")), "DetMAWP-MDMT-HY"))
            out.push_back(test::printedText(line));
        return out;
    }
    static std::string line(const std::vector<std::string>& text, const std::string& start) {
        for (const std::string& l : text)
            if (l.rfind(start, 0) == 0) return l;
        return "";
    }
};

TEST_F(MawpRaisedRun, RaisedRowsAndTheNextOwnRating) {
    const std::vector<std::string> e3 = section("E3.RVT", "RAISE3");
    EXPECT_EQ(line(e3, "Nozzle S1 ").substr(47, 7), "150.0*r");
    EXPECT_EQ(line(e3, "Nozzle T2 ").substr(47, 7), "300.0+r");
    EXPECT_EQ(line(e3, "Nozzle V1 ").substr(47, 7), "843.5  ");
    EXPECT_EQ(line(e3, "Shell side ....... a"),
              "Shell side ....... a raised nozzle row Reinforcing pad S1         177.6 psi");
    EXPECT_EQ(line(e3, "Tube side ........ a"),
              "Tube side ........ a raised nozzle row Reinforcing pad T1         301.3 psi");

    const std::vector<std::string> e2 = section("E2.RVT", "RAISE2");
    EXPECT_EQ(line(e2, "Nozzle S2 ").substr(47, 7), "12.00*r");
    const std::string shell = line(e2, "Shell side ....... a");
    EXPECT_EQ(shell.rfind("Shell side ....... a raised nozzle row", 0), 0u) << shell;
    EXPECT_NE(shell.find("12.93 bar"), std::string::npos) << shell;
    EXPECT_EQ(line(e2, "Tube side ........ a"), "Tube side ........ a part's own rating -                          -");
}

// The design pressures of E2's sides as its parts take them. The tube side
// holds liquid (item 1677 = 2) in a vertical unit (item 209 = 2): height 1.25 x
// 4800 = 6000 mm, density (958 + 917)/2 = 937.5 kg/m3, 9.807e-9 x 937.5 / 0.1 =
// 9.1941e-5 bar/mm, static head 0.5516 bar; P = 16 + 0.5516 = 16.552 bar (the
// 1.6552 N/mm2 of the tube-side pages). The shell side holds none (item 118 =
// 1): 12 bar. The tubes add the shell side's external 1 bar (item 9): 17.552 bar,
// the 1.7552 N/mm2 their own page is designed for.
class DesignPressureRun : public MawpRaisedRun {};

TEST_F(DesignPressureRun, EachSidesStaticHeadAndThePressureOfItsParts) {
    const std::vector<std::string> e2 = section("E2.RVT", "PRESS2");
    EXPECT_EQ(line(e2, "Pressure given by the job"),
              "Pressure given by the job .................... 12.000 bar      16.000 bar");
    EXPECT_EQ(line(e2, "Static head of the liquid"),
              "Static head of the liquid .................... 0.000 bar       0.552 bar");
    EXPECT_EQ(line(e2, "Design pressure P, the static head included"),
              "Design pressure P, the static head included .. 12.000 bar      16.552 bar");
    EXPECT_EQ(line(e2, "External pressure ....."),
              "External pressure ............................ 1.000 bar       0.000 bar");
    EXPECT_EQ(line(e2, "P plus the other side's"),
              "P plus the other side's external pressure .... 12.000 bar      17.552 bar");
    EXPECT_EQ(line(e2, "Tubes, inside"), "Tubes, inside ................................                 17.552 bar");

    // The tubes' own page is designed for that pressure.
    bool tubes = false;
    std::string tubesPressure;
    for (const std::string& l : test::reportSection(test::readFile(dir_.path() / "PRESS2.RVO"), "DetMainComp")) {
        const std::string text = test::printedText(l);
        if (text.rfind("Tubes ", 0) == 0) tubes = text.find("REQUIRED THICKNESS") != std::string::npos;
        if (tubes && tubesPressure.empty() && text.rfind("Design pressure P ", 0) == 0) tubesPressure = text;
    }
    EXPECT_EQ(tubesPressure, "Design pressure P ............................ 1.7552 N/mm2");
}

}  // namespace
}  // namespace pyrle
