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
// must name those of the run the pages print, front then rear: the limit on
// the line that checks them, and the total of the case that fails. On the
// plate as built that is operating case 6, not the governing case the line
// prints, so its total lies above both the printed one and the limit.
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
        // The page prints whole psi.
        EXPECT_GE(said[0] + 0.5, printedStress);
        EXPECT_GT(said[0], said[1]);
        EXPECT_NEAR(said[1], printedLimit, 0.5);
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
