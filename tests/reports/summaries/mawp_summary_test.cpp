// The MAWP summary page and the MAWP result records: side codes, minima and
// marks worked from small unit tables, the blocks of the page, the pressure
// factor and the shortfall warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/neck_rule_records.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "reports/summaries/summaries.h"
#include "services/result_store.h"
#include "support/field_record.h"
#include "support/posted_messages.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

using Fields = std::vector<std::string>;

struct MawpSummaryEmitted {
    std::string code;
    Fields fields;
};

struct Mawp {
    std::int64_t component;
    float designTemp, designStress, design, ambientTemp, ambientStress, ambient;
};

class MawpSummaryTest : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        begin(1.0f, 1.0f);
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            emitted_.push_back({std::string(code), RecordFields(record)});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        OUTUNI(1);
        RecordsTest::TearDown();
    }

    void begin(float units, float exchanger) {
        fresh(units);
        // The report goes to the test's folder, laid out by the installed templates.
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, dir_.str() + "JOB1.RVT", "2", "BATCH", "MAWPS"));
        ResetPageEmitter();
        OUTUNI(static_cast<std::int64_t>(units));
        emitted_.clear();
        std::filesystem::remove(report());
        EXCHTP() = exchanger;
        VOCTXT.BVOS.area.blank();
        put(4, 23, "Shell side");
        put(4, 24, "Tube side");
        put(5, 9, "N/A");
        for (std::int64_t k = 1; k <= 200; ++k) put(6, k, "Part " + std::to_string(k));
    }
    static void put(int group, std::int64_t entry, std::string_view text) {
        const std::int64_t at = vocOffset(BVOS_LAYOUT, group, entry);
        const auto width = static_cast<std::size_t>(BVOS_LAYOUT[static_cast<std::size_t>(group - 1)].width);
        std::string padded(text.substr(0, width));
        padded.resize(width, ' ');
        std::memcpy(VOCTXT.BVOS.area.c + at - 1, padded.data(), width);
    }
    static void materials(std::initializer_list<std::int64_t> components) {
        for (std::int64_t k : components) MASTARR(k, 2) = 100.0f;
    }
    static void mawp(std::initializer_list<Mawp> rows) {
        for (const Mawp& r : rows) {
            const float v[] = {r.designTemp, r.designStress, r.design, r.ambientTemp, r.ambientStress, r.ambient};
            for (int k = 1; k <= 6; ++k) MAWPTAB(r.component, k) = v[k - 1];
        }
    }

    // The rows of a block: the ten fields after the six unit labels, a row at a time.
    static std::vector<Fields> rows(const Fields& block) {
        std::vector<Fields> out;
        for (std::size_t i = 6; i + 10 <= block.size(); i += 10) {
            if (block[i] == " ") break;  // the blank groups
            out.emplace_back(block.begin() + static_cast<long>(i), block.begin() + static_cast<long>(i) + 10);
        }
        return out;
    }
    std::filesystem::path report() const { return dir_.path() / "MAWPS.RVO"; }
    // The text of the report's rows (before the row code), blanks at the end cut.
    std::vector<std::string> reportText() const {
        std::vector<std::string> out;
        std::istringstream in(test::readFile(report()));
        for (std::string line; std::getline(in, line);) {
            line = line.substr(0, line.find('\t'));
            line.erase(line.find_last_not_of(" \r") + 1);
            out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const MawpSummaryEmitted& e : emitted_) out.push_back(e.code);
        return out;
    }

    // The records B_DOMAWP writes, with the raw element lines of a key.
    std::string results() { return test::takeResults(dir_.path() / "posted.txt"); }
    static std::vector<std::string> lines(const std::string& text, const std::string& key) {
        std::vector<std::string> out;
        std::istringstream in(test::record(text, key));
        std::string line;
        std::getline(in, line);  // the header
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line);
        }
        return out;
    }

    std::vector<MawpSummaryEmitted> emitted_;
};

// A fixed exchanger, US units. Components with materials: shell 1, front head
// cylinder 2, front tubesheet 11 (with its tube-side row 124), nozzle 1 on the
// channel (host 2: tube side), nozzle 2 on the shell (host 1), front head
// flange 17 and shell flange 21 (no MAWP) and their bolting 101 with the
// shell-side row 121.
void fixedExchanger() {
    MASTARR(comp::FirstNozzle, col::DimF) = 2.0f;
    MASTARR(62, col::DimF) = 1.0f;
    for (std::int64_t k : {1, 2, 11, 17, 21, 61, 62, 101}) MASTARR(k, 2) = 100.0f;
    const Mawp rows[] = {
        {1, 300, 20000, 150, 70, 20000, 200},   {2, 400, 18000, 120, 70, 20000, 180},
        {11, 300, 17000, 140, 70, 20000, 160},  {124, 300, 17000, 110, 70, 20000, 170},
        {61, 400, 17100, 130, 70, 20000, 175},  {62, 300, 17100, 145, 70, 20000, 190},
        {121, 300, 25000, 135, 70, 25000, 195},
    };
    for (const Mawp& r : rows) {
        const float v[] = {r.designTemp, r.designStress, r.design, r.ambientTemp, r.ambientStress, r.ambient};
        for (int k = 1; k <= 6; ++k) MAWPTAB(r.component, k) = v[k - 1];
    }
    MASTARR(comp::ShellSide, col::SidePressure) = 130.0f;  // shell-side design pressure
    MASTARR(comp::TubeSide, col::SidePressure) = 100.0f;  // tube-side design pressure
}

TEST_F(MawpSummaryTest, PageRowsSidesAndMarksOfAFixedExchanger) {
    fixedExchanger();
    B_DOPRSM("DO ");
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_MA0080", "B_MA0085", "B_MA0158"}));
    const Fields& block = emitted_[0].fields;
    EXPECT_EQ(Fields(block.begin(), block.begin() + 6), (Fields{"F", "psi", "psi", "F", "psi", "psi"}));
    // The page marks what the result records name: the tubesheet on the shell
    // side, its row 124 on the tube side.
    // Shell 150, 140 (11), 145 (62), 135 (121 on the shell: 17 and 21 have
    // materials) -> 135; ambient 200, 160, 190, 195 -> 160.
    // Tube 120 (2), 130 (61), 110 (124) -> 110; ambient 180, 175, 170 (124) -> 170.
    const std::vector<Fields> expected = {
        {"Part 1", "S", "300", "20000", "150.0", " ", "70", "20000", "200.0", " "},
        {"Part 2", "T", "400", "18000", "120.0", " ", "70", "20000", "180.0", " "},
        {"Part 11", "S", "300", "17000", "140.0", " ", "70", "20000", "160.0", "*"},
        {"Part 11", "T", "300", "17000", "110.0", "+", "70", "20000", "170.0", "+"},
        {"Part 17", "T", "-", "-", "N/A", " ", "-", "-", "N/A", " "},
        {"Part 21", "S", "-", "-", "N/A", " ", "-", "-", "N/A", " "},
        {"Part 61", "T", "400", "17100", "130.0", " ", "70", "20000", "175.0", " "},
        {"Part 62", "S", "300", "17100", "145.0", " ", "70", "20000", "190.0", " "},
        // The reinforcing pads of nozzles 1 and 2 count with their nozzles, on their hosts' sides.
        {"Part 91", "T", "-", "-", "N/A", " ", "-", "-", "N/A", " "},
        {"Part 92", "S", "-", "-", "N/A", " ", "-", "-", "N/A", " "},
        {"Part 101", "T", "-", "-", "N/A", " ", "-", "-", "N/A", " "},
        {"Part 101", "S", "300", "25000", "135.0", "*", "70", "25000", "195.0", " "},
    };
    EXPECT_EQ(rows(block), expected);
    // Twelve rows: 14 - 12 + 1 = 3 blank groups of nine fields.
    EXPECT_EQ(block.size(), 6u + 12 * 10 + 3 * 9);
}

// A nozzle flange whose external loads leave it no capacity (81 on nozzle 1,
// host 2: tube side) is rated 0 at design, 175 psi cold: its row prints 0 with
// FAIL and governs the tube side's design MAWP (0, below 110 of row 124); the
// result records take it, and the tube side's 100 psi falls short (717 on 81).
TEST_F(MawpSummaryTest, FlangeRatedZeroGovernsItsSide) {
    fixedExchanger();
    MASTARR(81, 2) = 100.0f;
    mawp({{81, 700, 16600, 0, 70, 20000, 175}});
    MAWPZERO(81, 1) = 1.0f;
    B_DOPRSM("DO ");
    const std::vector<Fields> r = rows(emitted_.at(0).fields);
    ASSERT_EQ(r.size(), 13u);
    EXPECT_EQ(r[3], (Fields{"Part 11", "T", "300", "17000", "110.0", " ", "70", "20000", "170.0", "+"}));
    EXPECT_EQ(r[8], (Fields{"Part 81", "T", "700", "16600", "0 FAIL", "+", "70", "20000", "175.0", " "}));
    // The unrated rows keep "N/A" and no mark.
    EXPECT_EQ(r[4], (Fields{"Part 17", "T", "-", "-", "N/A", " ", "-", "-", "N/A", " "}));
    EXPECT_TRUE(std::find(reportText().begin(), reportText().end(),
                          "Part 81                  T     700    16600   0 FAIL+      70    20000   175.0") !=
                reportText().end());

    B_DOMAWP();
    const std::string text = results();
    EXPECT_NE(text.find("Message,Warning; 717;81;"), std::string::npos);
    EXPECT_EQ(lines(text, "ArMAWPDesign"),
              (std::vector<std::string>{"140.000000, ", "110.000000, ", "0.000000,+", "135.000000,*"}));
    const test::Records rec(text);
    // The host hears the 0 the table prints, not an empty element.
    EXPECT_EQ(rec["MAWPSumTube"], (test::Elements{"100.000000", "0.000000", "170.000000"}));
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellSideTubesheetData, 29), 0.0f);
}

// A fixed plate rated 0 in both states on both sides (its joint has no spring
// rate: rows 11 and 124 "0 FAIL"): each side's summary is its design pressure
// and the two 0s the table prints (130, 0, 0 and 100, 0, 0), where the trimmed
// array kept the design pressure alone.
TEST_F(MawpSummaryTest, SidesRatedZeroExportTheirZeros) {
    fixedExchanger();
    for (const std::int64_t row : {11, 124}) {
        MAWPTAB(row, 3) = MAWPTAB(row, 6) = 0.0f;
        MAWPZERO(row, 1) = MAWPZERO(row, 2) = 1.0f;
    }
    B_DOMAWP();
    const test::Records rec(results());
    EXPECT_EQ(rec["MAWPSumShl"], (test::Elements{"130.000000", "0.000000", "0.000000"}));
    EXPECT_EQ(rec["MAWPSumTube"], (test::Elements{"100.000000", "0.000000", "0.000000"}));
}

// The block on the page: the installed template lays the fields out in columns.
TEST_F(MawpSummaryTest, PageTextOfTheFirstRows) {
    fixedExchanger();
    B_DOPRSM("DO ");
    const std::vector<std::string> text = reportText();
    ASSERT_GE(text.size(), 12u);
    EXPECT_EQ(text[0], "MAXIMUM ALLOWABLE WORKING PRESSURE (MAWP) BY COMPONENT");
    // The rows without a MAWP ("N/A") have their reason in the legend.
    EXPECT_EQ(text[2], "N/A: no MAWP formed (a body flange designed by its stresses, and its bolting,");
    EXPECT_EQ(text[3], "     are checked at the design pressure, not rated)");
    EXPECT_EQ(text[4], "r: a nozzle row the host-wall rule raised to the design pressure (see its page)");
    EXPECT_EQ(text[8], "                                 F      psi      psi        F      psi     psi");
    EXPECT_EQ(text[9], "Part 1                   S     300    20000    150.0       70    20000   200.0");
    EXPECT_EQ(text[10], "Part 2                   T     400    18000    120.0       70    20000   180.0");
    EXPECT_EQ(text[12], "Part 11                  T     300    17000    110.0+      70    20000   170.0+");
    EXPECT_EQ(text[11], "Part 11                  S     300    17000    140.0       70    20000   160.0*");
    EXPECT_EQ(text[13], "Part 17                  T       -        -      N/A        -        -     N/A");
    // Twelve rows; the two blank rows of the block are dropped. Then the side
    // lines: 130 within the shell's 135 and 160, 100 within the tube's 110
    // and 170, each the rating of a part's own (no row raised).
    EXPECT_EQ(text[22], "                   Design P        MAWP design     MAWP ambient    Design P");
    EXPECT_EQ(text[23], "Shell side ....... 130.0 psi       135.0 psi       160.0 psi       reached");
    EXPECT_EQ(text[24], "Tube side ........ 100.0 psi       110.0 psi       170.0 psi       reached");
    EXPECT_EQ(text[27], "Shell side ....... a part's own rating -                          -");
    // The legend: six rows, the last four on a side an operating case or a
    // TEMA check of its tubesheet fails.
    EXPECT_EQ(text[32], "conditions FAILS that case: no MAWP rates it, so it does not reach it either.");
    EXPECT_EQ(text[34], "FAILS it (see the tubesheet's page) and does not reach it either.");
    // Then the design pressures of the sides, after a blank row.
    ASSERT_EQ(text.size(), 47u);
    EXPECT_EQ(text[36].substr(0, 16), "DESIGN PRESSURES");
}

TEST_F(MawpSummaryTest, ResultRecordsCountTubesheetsOnOneSideEach) {
    fixedExchanger();
    B_DOMAWP();
    const std::string text = results();
    // Result minima: shell 150, 140 (11), 145, 135 (121) -> 135; ambient -> 160 (11).
    // Tube 120, 130, 110 (124) -> 110; ambient 180, 175, 170 (124) -> 170.
    // Row 2 (120) governs nothing here; 11 governs the shell ambient, its
    // row 124 both tube values, 121 the shell design value.
    EXPECT_EQ(lines(text, "ArMAWPCompName"), (std::vector<std::string>{"\"Part 11                 \", ", "\"Part 11                 \", ",
                                                                 "\"Part 101                \", "}));
    EXPECT_EQ(lines(text, "ArMAWPSide"), (std::vector<std::string>{"\"S\", ", "\"T\", ", "\"S\", "}));
    EXPECT_EQ(lines(text, "ArMAWPDesTemp"), (std::vector<std::string>{"300.000000, ", "300.000000, ", "300.000000, "}));
    EXPECT_EQ(lines(text, "ArMAWPDesign"), (std::vector<std::string>{"140.000000, ", "110.000000,+", "135.000000,*"}));
    EXPECT_EQ(lines(text, "ArMAWPAmbient"), (std::vector<std::string>{"160.000000,*", "170.000000,+", "195.000000, "}));
    EXPECT_EQ(lines(text, "ArMAWPAmbStress"), (std::vector<std::string>{"20000.000000, ", "20000.000000, ", "25000.000000, "}));
    const test::Records r(text);
    EXPECT_EQ(r["MAWPSumShl"], (test::Elements{"130.000000", "135.000000", "160.000000"}));
    EXPECT_EQ(r["MAWPSumTube"], (test::Elements{"100.000000", "110.000000", "170.000000"}));
    ASSERT_EQ(r["ArMAWPDesignAll"].size(), 124u);  // the last value is 124's
    EXPECT_EQ(r["ArMAWPDesignAll"][0], "150.000000");
    EXPECT_EQ(r["ArMAWPDesignAll"][123], "110.000000");
    EXPECT_EQ(r["ArMAWPDesignAll"][2], "");
    EXPECT_FLOAT_EQ(MASTARR(comp::RunWideOptions, 29), 135.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellSideTubesheetData, 29), 110.0f);
    EXPECT_EQ(text.find("Message,"), std::string::npos);
    const std::vector<std::string> order = {"ArMAWPCompName",  "ArMAWPSide",    "ArMAWPDesTemp", "ArMAWPDesStress",
                                            "ArMAWPDesign",    "ArMAWPDesignAll", "ArMAWPAmbTemp", "ArMAWPAmbStress",
                                            "ArMAWPAmbient",   "MAWPSumShl",    "MAWPSumTube"};
    EXPECT_EQ(test::keys(text), order);
}

// 717 needs a design pressure above the governing MAWP by more than 0.1; it
// goes to the component of the row that governs the first side falling short.
TEST_F(MawpSummaryTest, ShortfallWarningAtItsMargin) {
    struct Case {
        float ps, pt;
        std::int64_t component;  // 0: no message
    } cases[] = {
        {135.1f, 110.0f, 0},    // 135 + 0.1: within the margin
        {135.2f, 100.0f, 101},  // shell design 135, row 121 of bolting 101
        {160.2f, 100.0f, 11},   // both shell checks fail; the ambient one (160, tubesheet 11) comes first
        {130.0f, 110.2f, 11},   // tube design 110: row 124 of tubesheet 11
        // A design pressure that is not a number fails the first check (shell ambient).
        {std::numeric_limits<float>::quiet_NaN(), 100.0f, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ps);
        begin(1.0f, 1.0f);
        fixedExchanger();
        MASTARR(comp::ShellSide, col::SidePressure) = c.ps;
        MASTARR(comp::TubeSide, col::SidePressure) = c.pt;
        B_DOMAWP();
        const std::vector<test::Posted> p = posted();
        if (c.component == 0) {
            EXPECT_TRUE(p.empty());
            continue;
        }
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0], (test::Posted{717, "Warning", c.component, 0.0f, 0.0f}));
    }
}

// The side lines after the table: each side's design pressure beside its
// governing MAWPs and whether the unit reaches it, by the test of 717 (design
// pressure above a governing MAWP by more than 0.1). The fixed exchanger
// above: shell design 135, ambient 160; tube design 110, ambient 170.
//   Ps 130, Pt 100: both reached; 135.1 and 110.1 are within the margin;
//   Ps 135.2 > 135.1: the shell side NOT REACHED; Pt 110.2 > 110.1 likewise;
//   Ps 160.2 above both shell MAWPs; Pt 0: nothing to compare, "-".
// A side that an operating case of its tubesheet fails at the design
// conditions (the plate's row 11 for the shell side, its row 124 for the tube
// side) does not reach its design pressure though its MAWPs stand above it:
// "FAILS case N", the case the tubesheet's own line names.
TEST_F(MawpSummaryTest, SideLinesSayWhichSideFallsShort) {
    struct Case {
        float ps, pt, shellCase, tubeCase;
        const char *shell, *tube;
    } const cases[] = {
        {130.0f, 100.0f, 0, 0, "reached", "reached"},
        {135.1f, 110.1f, 0, 0, "reached", "reached"},
        {135.2f, 100.0f, 0, 0, "NOT REACHED", "reached"},
        {130.0f, 110.2f, 0, 0, "reached", "NOT REACHED"},
        {160.2f, 0.0f, 0, 0, "NOT REACHED", "-"},
        {130.0f, 100.0f, 6, 6, "FAILS case 6", "FAILS case 6"},
        {130.0f, 100.0f, 0, 4, "reached", "FAILS case 4"},
        {135.2f, 100.0f, 5, 0, "FAILS case 5", "reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ps << " " << c.shellCase << " " << c.tubeCase);
        begin(1.0f, 1.0f);
        fixedExchanger();
        MASTARR(comp::ShellSide, col::SidePressure) = c.ps;
        MASTARR(comp::TubeSide, col::SidePressure) = c.pt;
        MAWPFAILEDCASE(11) = c.shellCase;
        MAWPFAILEDCASE(124) = c.tubeCase;
        B_DOPRSM("DO ");
        ASSERT_EQ(codes().back(), "B_MA0158");  // the design pressures follow the side lines
        const Fields& f = emitted_[emitted_.size() - 2].fields;
        ASSERT_EQ(f.size(), 14u);
        EXPECT_EQ(f[1], "135.0 psi");
        EXPECT_EQ(f[2], "160.0 psi");
        EXPECT_EQ(f[3], c.shell);
        EXPECT_EQ(f[5], "110.0 psi");
        EXPECT_EQ(f[6], "170.0 psi");
        EXPECT_EQ(f[7], c.tube);
        if (c.pt == 0.0f) {
            EXPECT_EQ(f[4], "-");
        }
    }
}

// A fixed plate whose TEMA check of the unit as built fails at the design
// conditions: its rows say so ("f" after the design mark), each side says it
// FAILS (the check loads both), its page names the check with its stress and
// limit, and the host hears 717 on the plate though every MAWP stands above
// its side's P. Plate 11 of the fixed exchanger, no joint (passes 1 and 3
// formed), shell compressive side of pass 1 -18694 psi against 4/95 16140
// (E4): |-18694| > 16140, FAIL. Where no TEMA summary is made (the code
// thickness alone, TSMETH 1) nothing is marked.
TEST_F(MawpSummaryTest, ATubesheetFailingATemaCheckIsMarkedAndFailsBothSides) {
    for (const float method : {3.0f, 1.0f}) {
        SCOPED_TRACE(method);
        begin(1.0f, 1.0f);
        fixedExchanger();
        ResetResultStore();
        TSMETH() = method;
        TEMCLS() = 1.0f;
        COMPRSLT.B = {};
        COMPRSLT.B(95, 4) = 16140.0f;
        COMPRSLT.B(6, 5) = 15640.0f;
        COMPRSLT.B(96, 4) = 20015.0f;
        COMPRSLT.B(76, 4) = 186.5f;
        COMPRSLT.B(78, 4) = 187.1f;
        COMPRSLT.B(59, 2) = -18694.0f;
        COMPRSLT.B(61, 2) = -15000.0f;
        std::int64_t status = 1;
        DSKIO(2, 1, 6, 11, status);
        ASSERT_EQ(status, 0);
        const bool marked = method == 3.0f;

        B_DOPRSM("DO ");
        const std::vector<Fields> r = rows(emitted_.at(0).fields);
        ASSERT_GE(r.size(), 4u);
        EXPECT_EQ(r[2][5], marked ? " f" : " ");   // row 11, shell side
        EXPECT_EQ(r[3][5], marked ? "+f" : "+");   // row 124, tube side: governs it
        EXPECT_EQ(r[3][9], "+");                   // the ambient mark stays alone
        const Fields& sides = emitted_[emitted_.size() - 2].fields;
        ASSERT_EQ(sides.size(), 14u);
        EXPECT_EQ(sides[3], marked ? "FAILS shell" : "reached");
        EXPECT_EQ(sides[7], marked ? "FAILS shell" : "reached");

        emitted_.clear();
        ASSERT_TRUE(TubesheetMawpLines("DO "));
        std::vector<std::string> lines;
        for (const MawpSummaryEmitted& e : emitted_)
            if (e.code == "B_MA0086") lines.push_back(e.fields.at(0) + " " + e.fields.at(1));
        if (marked)
            EXPECT_EQ(lines, (std::vector<std::string>{
                                 "Shell side fails the TEMA shell compressive check: -18694 against 16140 psi",
                                 "Tube side fails the TEMA shell compressive check: -18694 against 16140 psi"}));
        else EXPECT_TRUE(lines.empty());

        results();
        B_DOMAWP();
        EXPECT_EQ(results().find("Message,Warning; 717;11;") != std::string::npos, marked);
        files::close(ResultStoreUnit);
        ResetResultStore();
    }
}

// A nozzle row the host-wall rule raised to the design pressure is marked "r"
// after its governing mark, and the side's line says its MAWP at design is
// that raised value and which part's own rating comes next. The fixed
// exchanger with nozzle 62 (shell side, host 1) raised: the host's pressure
// with its neck 120 below the 130 its neck was sized for (its own MAWP 300),
// so its row shows 130. Shell side: 150 (1), 140 (11), 130 (62, raised), 135
// (121, named 101): 130 governs and is raised; the next own rating is Part
// 101's 135. Tube side: 110 (row 124) governs, its own rating. A row whose
// host-wall value stands (140 above the bound 130) is not raised.
TEST_F(MawpSummaryTest, RaisedNozzleRowsAndTheNextOwnRating) {
    for (const float host : {120.0f, 140.0f}) {
        SCOPED_TRACE(host);
        begin(1.0f, 1.0f);
        fixedExchanger();
        MAWPTAB(62, 3) = host < 130.0f ? 130.0f : host;
        NCKRUL.formed(62) = 1.0f;
        NCKRUL.hostDesign(62) = host;
        NCKRUL.lowerBound(62) = 130.0f;
        NCKRUL.upperDesign(62) = 300.0f;
        B_DOPRSM("DO ");
        ASSERT_EQ(codes(), (std::vector<std::string>{"B_MA0080", "B_MA0085", "B_MA0158"}));
        const std::vector<Fields> r = rows(emitted_[0].fields);
        ASSERT_GE(r.size(), 8u);
        EXPECT_EQ(r[7][0], "Part 62");
        const Fields& f = emitted_[1].fields;
        ASSERT_EQ(f.size(), 14u);
        if (host < 130.0f) {
            EXPECT_EQ(r[7][4], "130.0");
            EXPECT_EQ(r[7][5], "*r");
            EXPECT_EQ(f[1], "130.0 psi");
            EXPECT_EQ(Fields(f.begin() + 8, f.end()),
                      (Fields{"a raised nozzle row", "Part 101", "135.0 psi", "a part's own rating", "-", "-"}));
        } else {
            EXPECT_EQ(r[7][5], " ");
            EXPECT_EQ(Fields(f.begin() + 8, f.end()),
                      (Fields{"a part's own rating", "-", "-", "a part's own rating", "-", "-"}));
        }
    }
}

// A tubesheet's lines on its own page: per side P, then at design and at
// ambient (new and cold) the factor MAWP / P and the MAWP of that column of
// its table row. The fixed exchanger: plate 11 (shell side) 140 / 160 on
// Ps 130, its row 124 (tube side) 110 / 170 on Pt 100:
//   shell 140 / 130 = 1.0769, 160 / 130 = 1.2308; tube 110 / 100 = 1.1, 170 / 100 = 1.7.
TEST_F(MawpSummaryTest, TubesheetLinesCarryTheFactorOfEachColumn) {
    fixedExchanger();
    ASSERT_TRUE(TubesheetMawpLines("DO "));
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_MA0083"}));
    const Fields& f = emitted_[0].fields;
    ASSERT_EQ(f.size(), 17u);
    EXPECT_EQ(Fields(f.begin() + 2, f.begin() + 6), (Fields{"MAWP / P", "MAWP", "MAWP / P", "MAWP"}));
    const struct {
        std::size_t first;
        double designFactor;
        const char* design;
        double ambientFactor;
        const char* ambient;
    } sides[] = {{7, 140.0 / 130.0, "140.0 psi", 160.0 / 130.0, "160.0 psi"},
                 {12, 110.0 / 100.0, "110.0 psi", 170.0 / 100.0, "170.0 psi"}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.first);
        EXPECT_NEAR(std::stod(f[s.first]), s.designFactor, 5e-5);
        EXPECT_EQ(f[s.first + 1], s.design);
        EXPECT_NEAR(std::stod(f[s.first + 2]), s.ambientFactor, 5e-5);
        EXPECT_EQ(f[s.first + 3], s.ambient);
    }
    std::string shell;
    for (const std::string& line : reportText())
        if (line.rfind("Shell side", 0) == 0) shell = line;
    EXPECT_EQ(shell, "Shell side ....... 130 psi        1.0769   140.0 psi    1.2308   160.0 psi");
}

// Without a tubesheet section both sides share their minima and the marks
// are "*"; no side letter shows.
TEST_F(MawpSummaryTest, NoTubesheetSectionMergesTheSides) {
    begin(1.0f, 5.0f);
    materials({1, 2});
    mawp({{1, 300, 20000, 150, 70, 20000, 200}, {2, 400, 18000, 120, 70, 20000, 180}});
    B_DOPRSM("DO ");
    ASSERT_EQ(emitted_.size(), 3u);  // the block, the side lines and the design pressures
    EXPECT_EQ(rows(emitted_[0].fields),
              (std::vector<Fields>{{"Part 1", " ", "300", "20000", "150.0", " ", "70", "20000", "200.0", " "},
                                   {"Part 2", " ", "400", "18000", "120.0", "*", "70", "20000", "180.0", "*"}}));
    MASTARR(comp::ShellSide, col::SidePressure) = 100.0f;
    MASTARR(comp::TubeSide, col::SidePressure) = 90.0f;
    B_DOMAWP();
    const std::string text = results();
    EXPECT_EQ(lines(text, "ArMAWPDesign"), (std::vector<std::string>{"120.000000,*"}));
    EXPECT_EQ(lines(text, "ArMAWPAmbient"), (std::vector<std::string>{"180.000000,*"}));
    // The side letter is blank, so the trimmed array has no element.
    EXPECT_EQ(test::record(text, "ArMAWPSide"), "");
    const test::Records r(text);
    EXPECT_EQ(r["MAWPSumShl"], (test::Elements{"100.000000", "120.000000", "180.000000"}));
    EXPECT_EQ(r["MAWPSumTube"], (test::Elements{"90.000000", "120.000000", "180.000000"}));
}

// MAWPs are stored in stress units and shown as pressures: N/mm2 as bar,
// kg/mm2 as kg/cm2.
TEST_F(MawpSummaryTest, PressureFactorByUnitSystem) {
    struct Case {
        float units;
        const char* shown;
        const char* summary;
        const char* label;
    } cases[] = {{2.0f, "15.00", "15.000000", "bar"}, {3.0f, "150.00", "150.000000", "kg/cm2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        begin(c.units, 1.0f);
        materials({1});
        mawp({{1, 150, 138, 1.5f, 20, 138, 0}});
        B_DOPRSM("DO ");
        ASSERT_EQ(emitted_.size(), 3u);  // the block, the side lines and the design pressures
        EXPECT_EQ(emitted_[0].fields[2], c.label);
        // 1.5 x 10 (SI) or x 100 (metric); no ambient MAWP: the missing branch.
        EXPECT_EQ(rows(emitted_[0].fields)[0],
                  (Fields{"Part 1", "S", "150", "138", c.shown, "*", "-", "-", "N/A", " "}));
        B_DOMAWP();
        const test::Records r(results());
        // No ambient MAWP on either side and nothing on the tube side: 0.
        EXPECT_EQ(r["MAWPSumShl"], (test::Elements{"", c.summary}));
        EXPECT_FALSE(r.has("MAWPSumTube"));
        EXPECT_FLOAT_EQ(MASTARR(comp::RunWideOptions, 29), std::stof(c.summary));
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellSideTubesheetData, 29), 0.0f);
    }
}

// A component without an ambient MAWP takes no part in the ambient minimum:
// the other rows keep their marks.
TEST_F(MawpSummaryTest, MissingAmbientValueDoesNotPinTheMinimum) {
    materials({1, 4, 7});
    mawp({{1, 300, 20000, 150, 70, 0, 0}, {4, 300, 20000, 160, 70, 20000, 190}, {7, 300, 20000, 170, 70, 0, 0}});
    B_DOPRSM("DO ");
    const std::vector<Fields> r = rows(emitted_.at(0).fields);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0][9], " ");
    EXPECT_EQ(r[1][9], "*");  // 190, the one ambient value
    EXPECT_EQ(r[2][9], " ");
    EXPECT_EQ(r[0][5], "*");  // 150 governs the design column
    B_DOMAWP();
    const std::string text = results();
    EXPECT_EQ(lines(text, "ArMAWPAmbient"), (std::vector<std::string>{"0.000000, ", "190.000000,*"}));
    EXPECT_EQ(test::Records(text)["MAWPSumShl"], (test::Elements{"", "150.000000", "190.000000"}));
}

// Blocks of 14 rows, three to a page: the parts with materials are walked in
// component order, none with a continuation row.
TEST_F(MawpSummaryTest, BlocksAndPages) {
    const std::int64_t walk[] = {1,  2,   3,   4,   5,   6,   7,   11,  12,  13,  14,  17,  18,  19,  20,
                                 21, 22,  23,  24,  25,  38,  101, 102, 103, 104, 105, 106, 115, 116, 117,
                                 126, 127, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 151};
    struct Case {
        std::size_t rows;
        std::vector<std::string> codes;
        std::size_t lastFields;
    } cases[] = {
        {14, {"B_MA0080", "B_MA0085", "B_MA0158"}, 6 + 140},
        // The 15th row alone in a block with 28 - 15 + 1 = 14 blank groups.
        {15, {"B_MA0080", "B_MA0081", "B_MA0085", "B_MA0158"}, 6 + 10 + 14 * 9},
        {42, {"B_MA0080", "B_MA0081", "B_MA0081", "B_MA0085", "B_MA0158"}, 6 + 140},
        {43, {"B_MA0080", "B_MA0081", "B_MA0081", "B_MA0080", "B_MA0085", "B_MA0158"}, 6 + 10 + 14 * 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        begin(1.0f, 1.0f);
        for (std::size_t i = 0; i < c.rows; ++i) MASTARR(walk[i], 2) = 100.0f;
        B_DOPRSM("DO ");
        ASSERT_EQ(codes(), c.codes);
        // The side lines and the design pressures close the page; the last
        // block is the one before.
        const Fields& lastBlock = emitted_[emitted_.size() - 3].fields;
        EXPECT_EQ(lastBlock.size(), c.lastFields);
        std::size_t shown = 0;
        for (const MawpSummaryEmitted& e : emitted_) shown += rows(e.fields).size();
        EXPECT_EQ(shown, c.rows);
        EXPECT_EQ(rows(lastBlock).back()[0], "Part " + std::to_string(walk[c.rows - 1]));
        // A fourth block starts a new printed page, and so do the side lines
        // after a page of three blocks.
        std::size_t pageBreaks = 0;
        for (const std::string& l : reportText()) pageBreaks += l.find("-- Page Break --") != std::string::npos;
        EXPECT_EQ(pageBreaks, c.rows >= 42 ? 1u : 0u);
    }
}

// More than 25 governing rows: the first 25 stay and the host hears of the rest.
TEST_F(MawpSummaryTest, GoverningRowsKeepTheFirst25) {
    // 27 nozzles and pads on the shell, all with the same MAWP: every row governs.
    std::vector<std::int64_t> parts;
    for (std::int64_t k = 61; k <= 87; ++k) parts.push_back(k);
    for (std::int64_t k : parts) {
        MASTARR(k, 2) = 100.0f;
        for (int t = 1; t <= 6; ++t) MAWPTAB(k, t) = t == 3 || t == 6 ? 50.0f : 1.0f;
    }
    B_DOMAWP();
    const std::string text = results();
    const std::vector<std::string> names = lines(text, "ArMAWPCompName");
    ASSERT_EQ(names.size(), 25u);
    EXPECT_EQ(names.back(), "\"Part 85                 \", ");
    EXPECT_EQ(lines(text, "ArMAWPDesign").size(), 25u);
    ASSERT_EQ(host_.rec().messages.size(), 1u);
    EXPECT_EQ(host_.rec().messages[0], "PYRLE - MAWP results: 2 more governing rows than 25 left out");
}

// Side rules: flange-pair rows and nozzle hosts; floating-head types put the
// cover's row 122 on the shell; a type 96 cylinder takes the name of 122.
TEST_F(MawpSummaryTest, SideRulesOfBoltingNozzlesAndFloatingHeads) {
    begin(1.0f, 3.0f);
    put(6, 122, "Outer cylinder");
    MASTARR(63, col::DimF) = 6.0f;   // nozzle 3 on the rear head cover: tube side
    MASTARR(64, col::DimF) = 4.0f;   // nozzle 4 on the shell cover: shell side
    MASTARR(comp::ShellBelt, col::Type) = 96.0f;
    materials({6, 63, 64, 102, 103, 105, 115});
    // 102 without flange 18: no side, no row; 103 on the tube side, 105 on the shell side.
    mawp({{6, 300, 20000, 100, 70, 20000, 100}, {122, 300, 20000, 90, 70, 20000, 95},
          {63, 300, 20000, 80, 70, 20000, 99}, {64, 300, 20000, 85, 70, 20000, 96},
          {102, 300, 20000, 70, 70, 20000, 70}, {103, 300, 20000, 105, 70, 20000, 105},
          {105, 300, 20000, 110, 70, 20000, 98},
          {115, 300, 20000, 120, 70, 20000, 97}});
    B_DOPRSM("DO ");
    std::vector<std::string> named;
    for (const Fields& r : rows(emitted_.at(0).fields)) named.push_back(r[0] + "/" + r[1] + r[5] + r[9]);
    // Shell: 122 (90/95), 64 (85/96), 105 (110/98), 115 (120/97) -> 85 and 95.
    // The pads 93 and 94 of nozzles 3 and 4 follow their hosts.
    // Tube: 6 (100/100), 63 (80/99), 103 (105/105) -> 80 and 99. 102 has no side: its 70
    // counts nowhere.
    EXPECT_EQ(named, (std::vector<std::string>{"Part 6/T  ", "Part 6/S *", "Part 63/T++", "Part 64/S* ",
                                                "Part 93/T  ", "Part 94/S  ", "Part 103/T  ", "Part 105/S  ", "Outer cylinder/S  "}));
}

// Outside the floating-head types the cover's row 122 has no side: it shows
// no letter and blank marks, and the rows after it keep their places.
TEST_F(MawpSummaryTest, RowOfNoSideKeepsItsFields) {
    materials({6, 7});
    mawp({{6, 300, 20000, 100, 70, 20000, 100}, {122, 300, 20000, 90, 70, 20000, 95},
          {7, 300, 20000, 120, 70, 20000, 130}});
    B_DOPRSM("DO ");
    EXPECT_EQ(rows(emitted_.at(0).fields),
              (std::vector<Fields>{{"Part 6", "T", "300", "20000", "100.0", "+", "70", "20000", "100.0", "+"},
                                   {"Part 6", " ", "300", "20000", "90.0", " ", "70", "20000", "95.0", " "},
                                   {"Part 7", "S", "300", "20000", "120.0", "*", "70", "20000", "130.0", "*"}}));
    // Three rows: 14 - 3 + 1 = 12 blank groups.
    EXPECT_EQ(emitted_[0].fields.size(), 6u + 3 * 10 + 12 * 9);
}

}  // namespace
}  // namespace pyrle
