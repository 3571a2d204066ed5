// E6 (the fixed-tubesheet unit of E1 under ASME Division 2, code thickness
// rule) through EN, with one result set and with two (item 331 = 2): the
// fixed-tubesheet report's pages come in order in "DetTubesheets", print what
// the run stored, and the run ends cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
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

class FixedAsmeRun : public test::JobRunTest {
protected:
    // E6 with item 331 set to 2, written into the test's folder as `name`.
    fs::path twoResultSets(const std::string& name) {
        std::string job = test::readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E6.RVT");
        const std::size_t at = job.find("\"[Input-Scalar]\"");
        EXPECT_NE(at, std::string::npos);
        job.insert(job.find('\n', at) + 1, "\"ResultSets\",\"\",\"\",\"1\",331,2\r\n");
        const fs::path source = dir_.path() / "src";
        fs::create_directories(source);
        std::ofstream(source / name, std::ios::binary) << job;
        return source / name;
    }
    std::vector<std::string> section(const std::string& output) const {
        return test::reportSection(test::readFile(dir_.path() / (output + ".RVO")), "DetTubesheets");
    }
    // Lines (in order) whose printed text holds `what`.
    static std::vector<std::size_t> linesWith(const std::vector<std::string>& lines, const std::string& what) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (test::printedText(lines[i]).find(what) != std::string::npos) at.push_back(i);
        return at;
    }
    // The number printed right after the first "label " on line i.
    static double valueAfter(const std::string& line, const std::string& label) {
        const std::string text = test::printedText(line);
        const std::size_t at = text.find(label);
        if (at == std::string::npos) return std::nan("");
        return std::strtod(text.c_str() + at + label.size(), nullptr);
    }
    bool runEnded() {
        for (const std::string& m : host_.rec().log)
            if (m.find("EN calculation is done") != std::string::npos) return true;
        return false;
    }
};

TEST_F(FixedAsmeRun, OneResultSet) {
    run(PYRLE_TEST_EXAMPLES_DIR "E6.RVT", "FXASE6");
    EXPECT_TRUE(runEnded());
    const std::vector<std::string> lines = section("FXASE6");
    ASSERT_FALSE(lines.empty());
    const auto materials = linesWith(lines, "rules of paragraph");
    const auto channel = linesWith(lines, "Shell band material");
    const auto dimensions = linesWith(lines, "Lt - 2 ct");
    ASSERT_FALSE(materials.empty());
    ASSERT_EQ(channel.size(), materials.size());
    ASSERT_EQ(dimensions.size(), materials.size());
    EXPECT_TRUE(linesWith(lines, "Result set").empty());
    for (std::size_t i = 0; i < materials.size(); ++i) {
        EXPECT_LT(materials[i], channel[i]);
        EXPECT_LT(channel[i], dimensions[i]);
    }
    // The front tubesheet's governing case is the one its calculation stored.
    EXPECT_DOUBLE_EQ(valueAfter(lines[materials[0]], "governing load case "), stored(15, 2, 59));
    // Every family's pages for the front tubesheet, in page order: the data
    // pages, the calculation steps (two families), the tube and joint checks,
    // the shell and channel stresses with the component break, the load-case
    // tables and the joint strength records.
    std::size_t previous = 0;
    for (const char* caption : {"rules of paragraph", "Shell band material", "Lt - 2 ct", "Do = 2 ro + dt", "Step 4 ",
                                "Q2 = [(omega", "calculation procedure, step", "Component Break",
                                "OPERATING CONDITIONS", "Joint:"}) {
        SCOPED_TRACE(caption);
        const auto at = linesWith(lines, caption);
        ASSERT_FALSE(at.empty());
        EXPECT_GT(at[0], previous);
        previous = at[0];
    }
    // B_RL0002 starts page 1 and B_RL0003 page 2: a heading between them.
    const std::vector<std::string> between(lines.begin() + static_cast<std::ptrdiff_t>(channel[0]),
                                           lines.begin() + static_cast<std::ptrdiff_t>(dimensions[0]));
    EXPECT_FALSE(linesWith(between, "Page Break").empty());
}

// The shell stress and limit of message 528 for tubesheet `component`, from
// the result record file; empty when the message is not there.
std::vector<double> shellMessage(const std::string& results, int component) {
    const std::string head = "Message,Warning; 528;" + std::string(component < 10 ? " " : "") +
                             std::to_string(component) + ";";
    std::vector<double> values;
    for (std::size_t at = results.find(head); at != std::string::npos; at = results.find(head, at + 1)) {
        if (!values.empty()) return {};  // said more than once
        const char* p = results.c_str() + at + head.size();
        char* end = nullptr;
        values.push_back(std::strtod(p, &end));
        p = std::strchr(end, ';') + 1;      // past the first code
        p = std::strchr(p, ';') + 1;
        values.push_back(std::strtod(p, nullptr));
    }
    return values;
}

// The shell's check at the tubesheet fails in E6 on both plates; the thickness
// iteration passes through earlier runs whose stresses differ, and the message
// must name those of the run the pages print, front then rear: the total and
// the limit on the line that checks them where that case fails, else those of
// the first case that fails (on the plate as built an operating case may fail
// where the governing case the line prints passes).
TEST_F(FixedAsmeRun, ShellMessageNamesThePrintedStresses) {
    run(PYRLE_TEST_EXAMPLES_DIR "E6.RVT", "FXASE8");
    const std::vector<std::string> lines = section("FXASE8");
    const auto checks = linesWith(lines, "Ss,allow");
    ASSERT_EQ(checks.size(), 2u);
    const std::string results = test::readFile(dir_.path() / "FXASE8.RES");
    for (int end = 0; end < 2; ++end) {
        SCOPED_TRACE(end);
        const std::string text = test::printedText(lines[checks[static_cast<std::size_t>(end)]]);
        const std::size_t digit = text.find_first_of("0123456789");
        ASSERT_NE(digit, std::string::npos);
        const double printedStress = std::strtod(text.c_str() + digit, nullptr);
        const double printedLimit = valueAfter(lines[checks[static_cast<std::size_t>(end)]], "Ss,allow ");
        const std::vector<double> said = shellMessage(results, 11 + end);
        ASSERT_EQ(said.size(), 2u);
        // The page prints whole psi. Where the printed case's shell passes,
        // the message names the first case that fails, over its own limit.
        if (printedStress > printedLimit) {
            EXPECT_NEAR(said[0], printedStress, 0.5);
            EXPECT_NEAR(said[1], printedLimit, 0.5);
        } else {
            EXPECT_GT(said[0], said[1]);
        }
    }
}

// E6's shell at the tubesheet, case by case, front then rear, as the pages
// print it: sigma_s,m and sigma_s,b by the printed UHX formulas, sigma_s =
// |sigma_s,m| + |sigma_s,b| against 3 Ss = 60045 (kP Ss in cases 4 to 6, kP
// 3). Worked by hand (python) from the printed terms of the plate as built:
// Ds 23.25, ts 0.375, Es 28050154, nu_s 0.3, as 11.625, ao 11.28125, h
// 1.875, nu* 0.4425, E* 4737011, L 188.125, Phi 2.5638, 368 tubes 0.75 x
// 0.083 (Et = Es) give beta_s 0.6107368, ks 165459.05, delta_s 1.0920395e-5,
// Xa 3.931694 and by the Kelvin series Zv 0.0634061, Zm 0.3640068, Q1
// -0.0683255; then per case with the printed Ps, Pt, Pe and Q2:
//   sigma_s,m = ao^2/((Ds + ts) ts) [Pe + (rho_s^2 - 1)(Ps - Pt)] + as^2/((Ds
//   + ts) ts) Pt;
//   sigma_s,b = 6 ks/ts^2 [beta_s delta_s Ps + (1 + h beta_s/2)(ao/h)^3 6 (1 -
//   nu*^2)/E* (Pe (Zv + Zm Q1) + 2 Zm Q2/ao^2)].
// Front case 3: Pe -390.92, Q2 -1807.29: sigma_s,b -55470.8, sigma_s 56630.0
// <= 60045. Operating case 6 fails on both plates (66546.4 and 65871.2), the
// others pass. The job gives no fourth operating condition: case 7 is not
// formed and its row prints "-".
TEST_F(FixedAsmeRun, ShellAtTheTubesheetCaseByCase) {
    struct Row {
        double Sm, Sb;
    };
    // Ps, Pt, Pe, Q2 front: (0, 300.9, -286.7, -1621.8), (150.7, 0, -101.7,
    // -1117.3), (150.7, 300.9, -390.92, -1807.29), (150, 0, -215.2,
    // -1116.4), (120, 250, -373.0, -1652.9), (135, 300, -477.4, -1786.0);
    // rear: Pe -286.9, -101.8, -391.05, -215.3, -373.1, -477.5 and Q2
    // -1573.1, -1068.6, -1758.5924, -1067.7, -1604.2, -1737.3.
    const Row front[6] = {{204.0, -50061.2}, {-1327.0, -18298.9}, {-1159.2, -55470.8},
                          {-2958.1, -29091.7}, {-1660.3, -53040.2}, {-2428.4, -64118.0}};
    const Row rear[6] = {{201.1, -49394.0}, {-1328.4, -17622.3}, {-1161.1, -54797.0},
                         {-2959.5, -28415.1}, {-1661.7, -52363.6}, {-2429.8, -63441.4}};
    run(PYRLE_TEST_EXAMPLES_DIR "E6.RVT", "FXASE9");
    const std::vector<std::string> lines = section("FXASE9");
    const auto tables = linesWith(lines, "Case sig s,m sig s,b sigma s");
    ASSERT_EQ(tables.size(), 2u);
    for (std::size_t end = 0; end < 2; ++end) {
        const Row* hand = end == 0 ? front : rear;
        for (int c = 1; c <= 6; ++c) {
            SCOPED_TRACE(std::to_string(end) + " case " + std::to_string(c));
            std::istringstream row(test::printedText(lines[tables[end] + static_cast<std::size_t>(c)]));
            int k = 0;
            double Sm = 0, Sb = 0, total = 0, limit = 0;
            std::string verdict;
            row >> k >> Sm >> Sb >> total >> limit >> verdict;
            ASSERT_EQ(k, c);
            const Row& h = hand[c - 1];
            const double expected = std::fabs(h.Sm) + std::fabs(h.Sb);
            // Whole psi printed; the terms printed to four or five digits.
            EXPECT_NEAR(Sm, h.Sm, 1.5);
            EXPECT_NEAR(Sb, h.Sb, std::fabs(h.Sb) * 1e-3);
            EXPECT_NEAR(total, expected, expected * 1e-3);
            EXPECT_NEAR(limit, 60045.0, 0.5);
            EXPECT_EQ(verdict, expected > 60045.0 ? "FAIL" : "OK");
        }
        std::istringstream seventh(test::printedText(lines[tables[end] + 7u]));
        std::vector<std::string> words;
        for (std::string w; seventh >> w;) words.push_back(w);
        ASSERT_GE(words.size(), 5u);
        EXPECT_EQ(words[0], "7");
        for (std::size_t w = 1; w < 5; ++w) EXPECT_EQ(words[w], "-") << w;
    }
    // The detail page prints the value of the formula beside it, and the
    // tubesheet stress table the same sigma_s row with its verdicts.
    const auto bending = linesWith(lines, "sigma s,b -5");
    ASSERT_EQ(bending.size(), 4u);  // the formula's value and the sum's line, twice
    EXPECT_NEAR(valueAfter(lines[bending[0]], "sigma s,b "), -55470.8, 55.5);
    EXPECT_NEAR(valueAfter(lines[bending[2]], "sigma s,b "), -54797.0, 54.8);
    const auto shellRows = linesWith(lines, "shell check");
    ASSERT_GE(shellRows.size(), 2u);
    std::istringstream verdicts(test::printedText(lines[shellRows[0]]).substr(std::string("shell check").size()));
    std::vector<std::string> words;
    for (std::string w; verdicts >> w;) words.push_back(w);
    EXPECT_EQ(words, (std::vector<std::string>{"OK", "OK", "OK", "OK", "OK", "FAIL", "-", "-"}));
}

// E6's plate bends by the largest |Fm(x)| over 0 < x <= Xa, not by the
// largest of 50 points. By hand (python, Kelvin series) with the printed
// nu* 0.4425, E* 4737011, h 1.875, L 188.125 and Phi 2.5638: Xa 3.931694,
// Q1 -0.0683255; mu* = (p* - dt)/p* = 0.2113658 with p* = 0.9375/sqrt(1 - 4
// 11.28/(pi 22.5625^2)). Case 3, Q3 = Q1 + 2 Q2/(ao^2 Pe):
//   front Pe -390.92, Q2 -1807.29: Q3 0.0043279, |Fm| 0.0647811 at x
//   2.6710 (50 points: 0.0647810), sigma = 1.5 Fm/mu* (2 ao/(h - h'g))^2 Pe
//   with h'g 0.125 = -29873.85 (-29873.78);
//   rear Pe -391.05, Q2 -1758.5924, h'g 0: Q3 0.0023467, |Fm| 0.0641414 at x
//   2.6620, sigma -25775.03 (-25773.74).
TEST_F(FixedAsmeRun, PlateBendsByTheLargestFm) {
    run(PYRLE_TEST_EXAMPLES_DIR "E6.RVT", "FXASE10");
    const std::vector<std::string> lines = section("FXASE10");
    const auto fm = linesWith(lines, "Fm from Q3 and Xa");
    std::vector<std::size_t> checks;
    for (std::size_t at : linesWith(lines, "|sigma| "))
        if (valueAfter(lines[at], "|sigma| ") > 0.0) checks.push_back(at);
    ASSERT_EQ(fm.size(), 2u);
    ASSERT_EQ(checks.size(), 2u);
    const double sigma[2] = {29873.85, 25775.03}, x[2] = {2.6710, 2.6620};
    for (std::size_t end = 0; end < 2; ++end) {
        SCOPED_TRACE(end);
        EXPECT_NEAR(valueAfter(lines[fm[end] + 1], "x "), x[end], 0.002);
        // Whole psi printed (Pe to 0.01 psi moves sigma by 0.4 psi at most);
        // the rear's scan of 50 points falls 1.3 psi short.
        EXPECT_NEAR(valueAfter(lines[checks[end]], "|sigma| "), sigma[end], 1.0);
    }
}

TEST_F(FixedAsmeRun, TwoResultSets) {
    run(twoResultSets("E6TWO.RVT"), "FXASE7");
    EXPECT_TRUE(runEnded());
    const std::vector<std::string> lines = section("FXASE7");
    ASSERT_FALSE(lines.empty());
    const auto materials = linesWith(lines, "rules of paragraph");
    const auto first = linesWith(lines, "Result set 1");
    const auto second = linesWith(lines, "Result set 2");
    ASSERT_GE(materials.size(), 2u);
    EXPECT_EQ(materials.size() % 2, 0u);  // every tubesheet twice
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(first.size(), second.size());
    // Set 1 first, then set 2 from the same cell the calculation left.
    EXPECT_LT(first[0], second[0]);
    EXPECT_LT(materials[0], first[0]);
    EXPECT_LT(first[0], materials[1]);
    EXPECT_EQ(cell(24, 19), 0.0f);
}

}  // namespace
}  // namespace pyrle
