// Every value of the MAWP summary table stands on a page of its component:
// the examples run whole, each table value is looked for, in the table's own
// pressure unit and to the table's last digit, on the pages of the component
// the row names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace mawp_page_lines_run {

namespace fs = std::filesystem;

using Block = std::vector<std::string>;

struct TableRow {
    std::string name;
    char side;
    std::string design, ambient;  // as printed, the mark cut
};

// Where a row's values stand: the pages of a component whose line starts
// with its name and carries this heading. A row whose component has no page of
// its own stands on the page of the part it is checked with: a pad on its
// nozzle's (the reinforcement check), a bolting on its flange's, a floating
// head's bolting and backing ring on the floating head flange's.
struct PageOf {
    std::string_view rowPrefix;
    std::string_view heading;
    std::string_view pagePrefix = rowPrefix;  // replaces rowPrefix in the page's name
};
constexpr PageOf Pages[] = {
    {"Shell cylinder", "REQUIRED THICKNESS - CYLINDER"},
    {"Shell cover cylinder", "REQUIRED THICKNESS - CYLINDER"},
    {"Front head cylinder", "REQUIRED THICKNESS - CYLINDER"},
    {"Rear head cylinder", "REQUIRED THICKNESS - CYLINDER"},
    {"Expansion joint", "REQUIRED THICKNESS - CYLINDER"},
    {"Tubes", "REQUIRED THICKNESS - CYLINDER"},
    {"Front head cover", "REQUIRED THICKNESS"},
    {"Rear head cover", "REQUIRED THICKNESS"},
    {"Shell cover", "REQUIRED THICKNESS"},
    {"Front tubesheet", "MAWP BY SIDE"},
    {"Rear tubesheet", "MAWP BY SIDE"},
    {"Nozzle ", "REQUIRED THICKNESS"},
    {"Reinforcing pad ", "REQUIRED THICKNESS", "Nozzle "},
    {"Nozzle flange ", ""},
    {"Flange bolting ", "", "Nozzle flange "},
    {"Rear head flange", ""},
    {"Rear head bolting", "", "Rear head flange"},
    {"Backing ring", "", "Rear head flange"},
};
// Class nozzle flanges without given loads have no page of their own: their
// rows, and their bolting's, stand on their nozzle's page.
struct NoPage {
    std::string_view job;
    std::vector<std::string_view> nozzles;
};
const NoPage NoPages[] = {
    {"E1", {"S2", "T1", "V1", "S4"}},
    {"E2", {"S1", "S2", "T1", "T2", "V1"}},
    {"E3", {"S1", "S2", "T1", "T2", "V1"}},
};
const char* nozzleWithoutFlangePage(std::string_view job, const std::string& row) {
    for (const NoPage& p : NoPages)
        for (std::string_view n : p.nozzles)
            if (p.job == job && (row == "Nozzle flange " + std::string(n) || row == "Flange bolting " + std::string(n)))
                return n.data();
    return nullptr;
}
constexpr PageOf OnNozzlePage{"Nozzle ", "REQUIRED THICKNESS"};

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool isNumber(const std::string& w) {
    if (w.empty()) return false;
    char* end = nullptr;
    std::strtod(w.c_str(), &end);
    return end == w.c_str() + w.size();
}

// Half the last printed digit of a table value.
double halfDigit(const std::string& printed) {
    const std::size_t dot = printed.find('.');
    const std::size_t decimals = dot == std::string::npos ? 0 : printed.size() - dot - 1;
    return 0.5 * std::pow(10.0, -static_cast<double>(decimals)) + 1e-9;
}

class MawpPageLines : public test::JobRunTest, public ::testing::WithParamInterface<const char*> {
protected:
    void runJob() {
        const std::string job = GetParam();
        run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / (job + ".RVT"), "MPL" + job);
        report_ = test::readFile(dir_.path() / ("MPL" + job + ".RVO"));
    }

    // The table's rows and its pressure unit.
    std::vector<TableRow> tableRows() {
        std::vector<TableRow> rows;
        for (const std::string& line : test::reportSection(report_, "DetMAWP-MDMT-HY")) {
            const std::string text = test::printedText(line);
            if (text.find("Component Break") != std::string::npos) break;
            const std::vector<std::string> w = words(text);
            if (text.rfind("    ", 0) == 0 && w.size() == 6 && unit_.empty()) unit_ = w[2];
            if (text.size() < 27 || (text[25] != 'S' && text[25] != 'T' && text[25] != ' ')) continue;
            std::vector<std::string> t = words(text.substr(26));
            if (t.size() != 6 || trimmed(text.substr(0, 24)).empty()) continue;
            for (std::string* v : {&t[2], &t[5]})
                if (!v->empty() && (v->back() == '*' || v->back() == '+')) v->pop_back();
            rows.push_back({trimmed(text.substr(0, 24)), text[25], t[2], t[5]});
        }
        return rows;
    }

    // The printed lines of every other section, cut at the component breaks.
    std::vector<Block> blocks() const {
        std::vector<Block> out(1);
        std::istringstream in(report_);
        bool inTable = false;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line == "[Section Start] DetMAWP-MDMT-HY") inTable = true;
            else if (line == "[Section End]") inTable = false;
            if (inTable) continue;
            if (line.find("Component Break") != std::string::npos) out.emplace_back();
            else out.back().push_back(test::printedText(line));
        }
        return out;
    }

    // A block of the row's component: a line that is the name, or starts with
    // it (then blanks) and carries the heading.
    static bool ofComponent(const Block& b, const std::string& name, std::string_view heading) {
        for (const std::string& line : b) {
            if (heading.empty() && trimmed(line) == name) return true;
            if (line.rfind(name + "  ", 0) == 0 && line.find(heading) != std::string::npos) return true;
        }
        return false;
    }

    // The block prints the value in the table's unit.
    bool prints(const Block& b, const std::string& value) const {
        const double v = std::stod(value), tolerance = halfDigit(value);
        for (const std::string& line : b) {
            const std::vector<std::string> w = words(line);
            for (std::size_t i = 0; i + 1 < w.size(); ++i)
                if (w[i + 1] == unit_ && isNumber(w[i]) && std::fabs(std::stod(w[i]) - v) <= tolerance) return true;
        }
        return false;
    }

    std::string report_;
    std::string unit_;
};

TEST_P(MawpPageLines, EveryTableValueStandsOnAPageOfItsComponent) {
    runJob();
    const std::vector<TableRow> rows = tableRows();
    ASSERT_FALSE(rows.empty());
    ASSERT_FALSE(unit_.empty());
    const std::vector<Block> pages = blocks();
    int checked = 0;
    for (const TableRow& row : rows) {
        SCOPED_TRACE(row.name + " " + row.side);
        const PageOf* where = nullptr;
        for (const PageOf& p : Pages)
            if (row.name.rfind(p.rowPrefix, 0) == 0 && (where == nullptr || p.rowPrefix.size() > where->rowPrefix.size()))
                where = &p;
        // A row without a MAWP ("N/A", explained by the table's legend) has nothing to find.
        bool skipped = !isNumber(row.design) && !isNumber(row.ambient);
        if (skipped) continue;
        ASSERT_NE(where, nullptr) << "a table row with no page named for it";
        std::string page = std::string(where->pagePrefix) + row.name.substr(where->rowPrefix.size());
        if (const char* nozzle = nozzleWithoutFlangePage(GetParam(), row.name)) {
            where = &OnNozzlePage;
            page = "Nozzle " + std::string(nozzle);
        }
        for (const std::string& value : {row.design, row.ambient}) {
            if (!isNumber(value)) continue;
            bool found = false;
            for (const Block& b : pages) found = found || (ofComponent(b, page, where->heading) && prints(b, value));
            EXPECT_TRUE(found) << value << " " << unit_ << " on no page under '" << where->heading << "'";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, MawpPageLines, ::testing::Values("E1", "E2", "E3"));

// The lines of E1 worked by hand from their pages.
class MawpPageLinesE1 : public MawpPageLines {};

TEST_F(MawpPageLinesE1, AmbientAndTubesheetLinesFormTheirValues) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "MPLH");
    report_ = test::readFile(dir_.path() / "MPLH.RVO");
    std::string text;
    for (const Block& b : blocks())
        for (const std::string& line : b) text += line + "\n";

    // The shell at design: e = 0.375 in corroded, Dm = 24 - 0.375 = 23.625 in,
    // P = 2 x 20015 x 0.85 x 0.375 / 23.625 = 12759.56 / 23.625 = 540.09 psi.
    EXPECT_NE(text.find("MAWP of the summary table at design .. 540.1 psi     at 350 F    f 20015 psi"),
              std::string::npos);
    // The shell new and cold: e = 0.5 in, De = 24 in, z = 0.85, f = 20015 psi
    // at 70 F; Dm = 24 - 0.5 = 23.5 in; P = 2 f z e / Dm = 17012.75 / 23.5
    // = 723.95 psi.
    EXPECT_NE(text.find("MAWP at ambient (new and cold) ....... 724.0 psi     at 70 F     f 20015 psi"),
              std::string::npos);
    // The head cylinders: e = 0.3125 in; Dm = 23.6875 in; P = 2 x 20015 x 0.85
    // x 0.3125 / 23.6875 = 10632.97 / 23.6875 = 448.88 psi.
    EXPECT_NE(text.find("MAWP at ambient (new and cold) ....... 448.9 psi     at 70 F     f 20015 psi"),
              std::string::npos);

    // Each tubesheet side: P x (MAWP / P) gives its MAWP at design and at
    // ambient (new and cold) to the printed digits, P being the side's design
    // pressure of the plate's data page ("Design pressure Ps, Pt  psi  Ps  Pt").
    std::vector<std::string> data;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Design pressure Ps, Pt", 0) == 0) data = words(line.substr(22));
    ASSERT_EQ(data.size(), 3u);
    int sides = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Shell side ....... ", 0) != 0 && line.rfind("Tube side ........ ", 0) != 0) continue;
        const std::vector<std::string> w = words(line.substr(19));
        ASSERT_EQ(w.size(), 8u) << line;  // P psi, factor, MAWP psi, factor, MAWP psi
        for (std::size_t k : {2u, 5u})
            EXPECT_NEAR(std::stod(w[0]) * std::stod(w[k]), std::stod(w[k + 1]), 0.05 + std::stod(w[0]) * 0.00005)
                << line;
        EXPECT_EQ(w[0], data[line[0] == 'S' ? 1 : 2]) << line;
        ++sides;
    }
    EXPECT_EQ(sides, 4);  // both sides of the front and the rear plate
}

}  // namespace mawp_page_lines_run
}  // namespace pyrle
