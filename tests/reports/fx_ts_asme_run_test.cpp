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
// 3). Worked by hand (python) for the plate as built: Ds 23.25, ts 0.375, Es
// 28050154, nu_s 0.3, as 11.625, ao 11.28125, h 1.875, L 188.125, A 27.25,
// 368 tubes 0.75 x 0.083 (Et = Es); the lane UL Do = 1.25 x 22.5625 gives
// p* 0.972424, mu* 0.228732 and at h/p = 2 the triangular polynomials of
// UHX-11.2 E*/E 0.190029, nu* 0.420244 (E* 5330334); beta_s 0.6107368, ks
// 165459.05, delta_s 1.0920395e-5, lambda_s 9807136, Phi = (1 + nu*)(1 -
// nu*)/E* (lambda_s + E ln(27.25/22.5625)) = 2.332857, Xa 3.839980 and by
// the Kelvin series Zv 0.0669145, Zm 0.3764502, Q1 -0.0668889; then per case
// with the printed Ps, Pt, Pe and Q2:
//   sigma_s,m = ao^2/((Ds + ts) ts) [Pe + (rho_s^2 - 1)(Ps - Pt)] + as^2/((Ds
//   + ts) ts) Pt;
//   sigma_s,b = 6 ks/ts^2 [beta_s delta_s Ps + (1 + h beta_s/2)(ao/h)^3 6 (1 -
//   nu*^2)/E* (Pe (Zv + Zm Q1) + 2 Zm Q2/ao^2)].
// Front case 3: Pe -391.23, Q2 -1860.2498: sigma_s,b -54159.9, sigma_s 55323.5
// <= 60045. Operating case 6 fails on both plates (65129.7 and 64474.9), the
// others pass. The job gives no fourth operating condition: case 7 is not
// formed and its row prints "-".
TEST_F(FixedAsmeRun, ShellAtTheTubesheetCaseByCase) {
    struct Row {
        double Sm, Sb;
    };
    // Ps, Pt, Pe, Q2 front: (0, 300.9, -287, -1669.4), (150.7, 0, -101.8,
    // -1150), (150.7, 300.9, -391.23, -1860.2498), (150, 0, -215.3, -1149.1),
    // (120, 250, -373.3, -1701.3), (135, 300, -477.7, -1838.4); rear: Pe
    // -287.1, -101.9, -391.36, -215.5, -373.4, -477.8 and Q2 -1619.2,
    // -1099.9, -1810.1251, -1099, -1651.2, -1788.2.
    const Row front[6] = {{199.7, -48976.4}, {-1328.4, -17672.8}, {-1163.7, -54159.9},
                          {-2959.5, -28309.5}, {-1664.6, -51821.0}, {-2432.7, -62697.0}};
    const Row rear[6] = {{198.2, -48320.2}, {-1329.9, -17017.9}, {-1165.5, -53507.5},
                         {-2962.4, -27664.0}, {-1666.0, -51166.1}, {-2434.1, -62040.8}};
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
    EXPECT_NEAR(valueAfter(lines[bending[0]], "sigma s,b "), -54159.9, 54.2);
    EXPECT_NEAR(valueAfter(lines[bending[2]], "sigma s,b "), -53507.5, 53.5);
    const auto shellRows = linesWith(lines, "shell check");
    ASSERT_GE(shellRows.size(), 2u);
    std::istringstream verdicts(test::printedText(lines[shellRows[0]]).substr(std::string("shell check").size()));
    std::vector<std::string> words;
    for (std::string w; verdicts >> w;) words.push_back(w);
    EXPECT_EQ(words, (std::vector<std::string>{"OK", "OK", "OK", "OK", "OK", "FAIL", "-", "-"}));
}

// E6's plate bends by the largest |Fm(x)| over 0 < x <= Xa, not by the
// largest of 50 points. By hand (python, Kelvin series) with the constants
// worked above (nu* 0.420244, E* 5330334, h 1.875, L 188.125, Phi 2.332857:
// Xa 3.839980, Q1 -0.0668889) and mu* 0.228732. Case 3, Q3 = Q1 + 2 Q2/(ao^2
// Pe):
//   front Pe -391.23, Q2 -1860.2498: Q3 0.0078341, |Fm| 0.0673960 at x
//   2.5859 (50 points: 0.0673802), sigma = 1.5 Fm/mu* (2 ao/(h - h'g))^2 Pe
//   with h'g 0.125 = -28742.8 (-28736.1);
//   rear Pe -391.36, Q2 -1810.1251: Q3 0.0057965, |Fm| 0.0667331 at x
//   2.5768, sigma -24800.2 on the whole plate (-24789.4); its own recess
//   0.1875 in is given, so h'g = 0.1875 - 0.0625 = 0.125 as at the front:
//   sigma = -24800.2 (1.875/1.75)^2 = -28469.6.
TEST_F(FixedAsmeRun, PlateBendsByTheLargestFm) {
    run(PYRLE_TEST_EXAMPLES_DIR "E6.RVT", "FXASE10");
    const std::vector<std::string> lines = section("FXASE10");
    const auto fm = linesWith(lines, "Fm from Q3 and Xa");
    std::vector<std::size_t> checks;
    for (std::size_t at : linesWith(lines, "|sigma| "))
        if (valueAfter(lines[at], "|sigma| ") > 0.0) checks.push_back(at);
    ASSERT_EQ(fm.size(), 2u);
    ASSERT_EQ(checks.size(), 2u);
    const double sigma[2] = {28742.8, 28469.6}, x[2] = {2.5859, 2.5768};
    for (std::size_t end = 0; end < 2; ++end) {
        SCOPED_TRACE(end);
        EXPECT_NEAR(valueAfter(lines[fm[end] + 1], "x "), x[end], 0.002);
        // Whole psi printed (Pe to 0.01 psi moves sigma by 0.8 psi at most);
        // the scans of 50 points fall 6.7 and 10.8 psi short.
        EXPECT_NEAR(valueAfter(lines[checks[end]], "|sigma| "), sigma[end], 1.0);
    }
}

// The tubesheet keys are those of the plates built, one block per plate, and
// the shell key carries the check the per-case table prints of the case
// nearest its limit: E6's operating case 6, |sigma_s,m| + |sigma_s,b| =
// 2432.7 + 62697.0 = 65129.7 psi front and 2434.1 + 62040.8 = 64474.9 psi
// rear (worked above) against 3 Ss = 60045, not the governing case 3's
// 55323.5; sigma_s,m and sigma_s,b of the same case beside it.
TEST_F(FixedAsmeRun, ShellKeysCarryTheCaseNearestItsLimit) {
    run(PYRLE_TEST_EXAMPLES_DIR "E6.RVT", "FXASE11");
    EXPECT_EQ(results_["CalcResIndex"].size(), 2u);
    const test::Elements thk = results_["TubSh_thk"];
    ASSERT_EQ(thk.size(), 2u);
    for (const std::string& t : thk) EXPECT_NEAR(std::stod(t), 1.875, 1e-6);  // 2.0625 - 0.1875
    const double hand[2][3] = {{65129.7, -2432.7, -62697.0}, {64474.9, -2434.1, -62040.8}};
    for (std::size_t end = 0; end < 2; ++end) {
        SCOPED_TRACE(end);
        EXPECT_NEAR(element("ShellTotalStress", end + 1), hand[end][0], hand[end][0] * 1e-3);
        EXPECT_NEAR(element("ShellTotalStress_Max", end + 1), 60045.3, 0.5);
        EXPECT_NEAR(element("TubSh_Sigma_sm", end + 1), hand[end][1], 1.5);
        EXPECT_NEAR(element("TubSh_Sigma_sb", end + 1), hand[end][2], std::fabs(hand[end][2]) * 1e-3);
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
