// The fixed tubesheet report by the ASME rules: the set-up every page relies
// on (result set, governing case and marks, letters, texts, page counter) and
// the configuration and data pages, through the page recorder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/fixed_uhx_records.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/tubesheet_report_records.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/page_emitter.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "reports/tubesheets_asme/fx_ts_asme_setup.h"
#include "reports/tubesheets_asme/tubesheets_asme.h"
#include "services/result_store.h"
#include "services/results.h"
#include "support/field_record.h"
#include "support/fx_words.h"
#include "support/naming_library.h"
#include "support/recording_host.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using fx_ts_asme::Context;
using test::readFile;
using test::setVoc;
using test::setVocD;
using test::TempDir;

// A record as the recorder saw it, with the page heading count at that time.
struct Seen {
    std::string code;
    std::vector<std::string> fields;
    float page = 0.0f;
};

std::string trimmed(const std::string& s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

class FixedAsmeSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "FXAS"));
        ResetPageEmitter();
        ResetMessageMemory();
        ResetResultStore();
        ResetFixedAsmeReport();
        RUNCTL.reportOff = 0;
        clearRecords();
        RUNSET(run::UnitSystem) = 1.0f;
        CURCMP() = 4.0f;
        setVoc(6, 11, "Front tubesheet");
        setVoc(6, 12, "Rear tubesheet");
        setVoc(2, 13, "TUBESHEETS");
        setVoc(1, 61, "Result set 1");
        setVoc(1, 62, "Result set 2");
        setVoc(1, 122, "ASME VIII Division 2");
        setVocD(1, 33, "Thermal case note");
        ASSERT_TRUE(OpenResultLog((job.path() / "FXAS.RES").c_str()));
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            seen.push_back(Seen{std::string(code), RecordFields(record), RUNSET(run::PageCounter)});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        CloseResultLog();
        ResetFixedAsmeReport();
        ResetResultStore();
        RUNSET(run::UnitSystem) = 0.0f;
        CURCMP() = 0.0f;
        RUNFLG.RTFFLAG = 0;
        clearRecords();
    }
    static void clearRecords() {
        MASTARR = {};
        INPARR = {};
        COMPRSLT.A = {};
        ResetTubesheetReportRecords();
        ResetFixedUhxRecords();
        std::memset(&TSFXRS, 0, sizeof TSFXRS);
        RUNSET(run::PageCounter) = 0.0f;
        RUNSET(run::RearTubesheetKind) = 0.0f;
        INPARR(in::AsmeDivision) = 2.0f;
        TSMETH() = 1.0f;
        EXCHTP() = 1.0f;
    }
    static void rw(std::int64_t r, std::int64_t w, float v) { test::setPageWord(r, w, v); }
    // Stores what set A holds as component `component`, then clears set A so
    // that only a restore brings the values back.
    static void store(std::int64_t component) {
        std::int64_t status = 0;
        DSKIO(2, 3, 6, component, status);
        COMPRSLT.A = {};
    }
    // Element (g, s, k, S) of a 208-value case array, counted from 1.
    static std::int64_t at(int g, int s, int k, int set) { return (g - 1) + 4 * (s - 1) + 8 * (k - 1) + 104 * (set - 1) + 1; }
    static void pair(int k, float first, float second) {
        TSFXWK.cases(rtawork::BendingRatio)(at(1, 1, k, 1)) = first;
        TSFXWK.cases(rtawork::ShearRatio)(at(1, 1, k, 1)) = second;
        TSFXWK.pairFilled = true;
    }
    static void reportArray(int n, int k, float v) {
        TSFXRS.reportArrays(n)(1, 1, k, 1) = v;
        TSFXRS.reportArraysFilled = true;
    }
    std::vector<std::string> codes() const {
        std::vector<std::string> c;
        for (const Seen& s : seen) c.push_back(s.code);
        return c;
    }
    const Seen& record(const std::string& code) const {
        for (const Seen& s : seen)
            if (s.code == code) return s;
        static const Seen none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }
    std::string field(const std::string& code, std::size_t i) const {
        const Seen& s = record(code);
        if (i < 1 || i > s.fields.size()) {
            ADD_FAILURE() << code << " has no field " << i;
            return {};
        }
        return trimmed(s.fields[i - 1]);
    }
    // The number of field i (from 1); not a number for "-".
    float number(const std::string& code, std::size_t i) const {
        const std::string f = field(code, i);
        return f.empty() || f == "-" ? std::nanf("") : std::stof(f);
    }
    std::string results() {
        CloseResultLog();
        return readFile(job.path() / "FXAS.RES");
    }
    void pages(std::int64_t index = 11, std::int64_t flag = 0) {
        Context c = fx_ts_asme::setUp("DO ", index, flag);
        fx_ts_asme::configurationPages(c);
    }

    test::RecordingHost host;
    TempDir job;
    std::vector<Seen> seen;
};

// Result set S: with item 331 = 2 it alternates from the cell's value, which
// stays as the calculation left it; otherwise it comes from the work data.
TEST_F(FixedAsmeSetupTest, ResultSetAlternation) {
    struct Case {
        float item331, cell;
        bool workFilled;
        float workSet;
        int first, second;
    };
    const Case cases[] = {
        {2, 1, false, 0, 2, 1},  // 1 -> 2 -> 1
        {2, 2, false, 0, 1, 2},
        {2, 0, false, 0, 1, 2},  // 0 becomes 1
        {2, 3, false, 0, 1, 1},  // another value keeps S (0 at the start, taken as 1)
        {1, 1, false, 0, 1, 1},  // work data unfilled: their value reads 0, taken as 1
        {1, 0, true, 2.7f, 2, 2},  // integer part of the work data's value
        {0, 0, true, 0, 1, 1},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::to_string(t.item331) + " cell " + std::to_string(t.cell));
        ResetFixedAsmeReport();
        clearRecords();
        INPARR(in::UtubePagesTwice) = t.item331;
        cells::FixedResultSet() = t.cell;
        TSFXWK.filled = t.workFilled;
        TSFXWK.resultSet = t.workSet;
        EXPECT_EQ(fx_ts_asme::setUp("DO ", 11, 0).resultSet, t.first);
        EXPECT_EQ(fx_ts_asme::setUp("DO ", 11, 0).resultSet, t.second);
        EXPECT_EQ(cells::FixedResultSet(), t.cell);
    }
    // Item 331 above 1 and not 2 keeps what the previous call chose.
    ResetFixedAsmeReport();
    clearRecords();
    INPARR(in::UtubePagesTwice) = 2.0f;
    cells::FixedResultSet() = 1.0f;
    EXPECT_EQ(fx_ts_asme::setUp("DO ", 11, 0).resultSet, 2);
    INPARR(in::UtubePagesTwice) = 3.0f;
    EXPECT_EQ(fx_ts_asme::setUp("DO ", 11, 0).resultSet, 2);
}

// Set 1 restores 15 (front) or 16 (rear); set 2 reads 120 or 121, which no
// calculation stores, so every stored word prints "-".
TEST_F(FixedAsmeSetupTest, RestoredSetBySideAndResultSet) {
    rw(1, 61, 1.5f);
    store(15);
    rw(1, 61, 1.75f);
    store(16);
    {
        const Context c = fx_ts_asme::setUp("DO ", 11, 0);
        EXPECT_TRUE(c.restored);
        EXPECT_EQ(c.side, 1);
        EXPECT_FLOAT_EQ(fx_ts_asme::R(c, 1, 61), 1.5f);
    }
    {
        const Context c = fx_ts_asme::setUp("DO ", 12, 0);
        EXPECT_TRUE(c.restored);
        EXPECT_EQ(c.side, 2);
        EXPECT_FLOAT_EQ(fx_ts_asme::R(c, 1, 61), 1.75f);
    }
    INPARR(in::UtubePagesTwice) = 2.0f;
    cells::FixedResultSet() = 1.0f;  // the first call takes set 2
    pages(11);
    EXPECT_EQ(field("B_MB0053", 9), "-");
    EXPECT_EQ(field("B_MB0053", 15), "Result set 2");
    seen.clear();
    pages(11);
    EXPECT_FLOAT_EQ(number("B_MB0053", 9), 1.5f);
    EXPECT_EQ(field("B_MB0053", 15), "Result set 1");
}

// The unit factor, paragraph, case group and tube values.
TEST_F(FixedAsmeSetupTest, FactorsAndTubeValues) {
    struct Case {
        float designCode, unitSystem, exchanger;
        float factor, paragraph;
    };
    for (const Case& t : {Case{1, 2, 1, 10, 13.7f}, Case{1, 3, 2, 100, 14.8f}, Case{3, 3, 1, 1, 13.7f},
                          Case{4, 1, 1, 1, 13.7f}}) {
        DesignCodeSpec() = t.designCode;
        INPARR(in::UnitSystemAsked) = t.unitSystem;
        EXCHTP() = t.exchanger;
        const Context c = fx_ts_asme::setUp("DO ", 11, 0);
        EXPECT_FLOAT_EQ(c.unitFactor, t.factor);
        EXPECT_FLOAT_EQ(c.paragraph, t.paragraph);
    }
    MASTARR(comp::Tubes, col::TubeOutlineArea) = 3.0f;
    MASTARR(comp::Tubes, col::TubeOutlinePerimeter) = 4.0f;
    MASTARR(comp::Tubes, col::EquivalentTubeLimit) = 0.75f;
    rw(3, 8, 0.5f);
    store(15);
    Context c = fx_ts_asme::setUp("DO ", 11, 0);
    EXPECT_EQ(c.caseGroup, 1);  // unfilled work data
    EXPECT_FLOAT_EQ(c.a1, 3.0f);
    EXPECT_FLOAT_EQ(c.a2, 4.0f);
    EXPECT_FLOAT_EQ(c.tubeValue, 0.75f);  // item 1168 not given: MASTARR(38,11)
    EXPECT_FLOAT_EQ(c.t2, 0.5f);          // item 89 not 2: 3/8
    INPARR(in::GivenPerimeterDiameter) = 1.25f;
    INPARR(in::ShearCheckDiameter) = 2.0f;
    TSFXWK.filled = true;
    TSFXWK.caseGroup = 3.9f;
    c = fx_ts_asme::setUp("DO ", 11, 0);
    EXPECT_EQ(c.caseGroup, 3);
    EXPECT_FLOAT_EQ(c.tubeValue, 1.25f);
    EXPECT_FLOAT_EQ(c.t2, 1.25f);
}

// The governing case: the larger of the pair per case, the largest above 0,
// the first on ties; while the pair is unfilled, the case the calculation
// stored, and nothing when no set was stored.
TEST_F(FixedAsmeSetupTest, GoverningCaseSearch) {
    rw(2, 59, 5.0f);
    store(15);
    EXPECT_FLOAT_EQ(fx_ts_asme::setUp("DO ", 11, 0).governingCase, 5.0f);
    EXPECT_TRUE(std::isnan(fx_ts_asme::setUp("DO ", 12, 0).governingCase));

    pair(1, 0.0f, 0.0f);  // filled, all zeros
    EXPECT_FLOAT_EQ(fx_ts_asme::setUp("DO ", 11, 0).governingCase, 0.0f);
    pair(3, 2.0f, 7.0f);   // case 3: 7 from the second array
    pair(6, 7.0f, 1.0f);   // a tie with case 3
    pair(9, -9.0f, 6.9f);
    EXPECT_FLOAT_EQ(fx_ts_asme::setUp("DO ", 11, 0).governingCase, 3.0f);
    pair(12, 7.5f, 0.0f);
    const Context c = fx_ts_asme::setUp("DO ", 11, 0);
    EXPECT_FLOAT_EQ(c.governingCase, 12.0f);
    EXPECT_FLOAT_EQ(fx_ts_asme::R(c, 2, 59), 5.0f);  // the stored word stays
}

// Tables 4 to 6 mark the largest case of their arrays; tables 1 to 3 start
// blank. Table 4 compares magnitudes of both arrays.
TEST_F(FixedAsmeSetupTest, MarkTables) {
    const Context unfilled = fx_ts_asme::setUp("DO ", 11, 0);
    for (const auto& table : unfilled.marks)
        for (const std::string& m : table) EXPECT_EQ(m, "   ");

    reportArray(94, 2, -8.0f);  // |-8| is the largest of table 4
    reportArray(95, 5, 6.0f);
    reportArray(32, 4, 3.0f);   // table 5: tie of cases 4 and 7, the first wins
    reportArray(32, 7, 3.0f);
    reportArray(31, 1, -2.0f);  // table 6: nothing above 0
    const Context c = fx_ts_asme::setUp("DO ", 11, 0);
    for (int k = 1; k <= 13; ++k) {
        SCOPED_TRACE(k);
        const std::size_t i = static_cast<std::size_t>(k - 1);
        for (int t = 0; t < 3; ++t) EXPECT_EQ(c.marks[t][i], "   ");
        EXPECT_EQ(c.marks[3][i], k == 2 ? "***" : "   ");
        EXPECT_EQ(c.marks[4][i], k == 4 ? "***" : "   ");
        EXPECT_EQ(c.marks[5][i], "   ");
    }
}

// Letters and sketch letters: a code outside the table keeps the previous
// call's; the first call of a run with none has a zero letter and empty texts.
TEST_F(FixedAsmeSetupTest, ConfigurationAndSketchLetters) {
    rw(2, 44, 5.0f);
    store(15);
    INPARR(in::TubesheetWeldType) = 14.0f;
    Context c = fx_ts_asme::setUp("DO ", 11, 0);
    EXPECT_EQ(c.letter, '\0');
    for (const std::string& t : c.configTexts) EXPECT_TRUE(t.empty());
    EXPECT_TRUE(c.sketchLetter.empty());

    struct Case {
        float code;
        bool richText;
        char letter;
        const char* texts[3];
    };
    const Case cases[] = {
        {1, false, 'a', {"Dc/2", "Ds/2", "0"}},
        {2, false, 'b', {"Gc/2", "Ds/2", "(Gc-C)/Do"}},
        {3, false, 'c', {"Gc/2", "Ds/2", "(Gc-G1)/Do"}},
        {4, false, 'd', {"Gc/2", "Gs/2", "(Gc-Gs)/Do"}},
        {1, true, 'a', {"EQUATION00507", "EQUATION00508", "0"}},
        {2, true, 'b', {"EQUATION00509", "EQUATION00508", "EQUATION00153"}},
        {3, true, 'c', {"EQUATION00509", "EQUATION00508", "EQUATION00154"}},
        {4, true, 'd', {"EQUATION00509", "EQUATION00510", "EQUATION00155"}},
        {0, false, 'd', {"EQUATION00509", "EQUATION00510", "EQUATION00155"}},  // kept from the last call
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::to_string(t.code) + (t.richText ? " rich text" : ""));
        RUNFLG.RTFFLAG = t.richText ? 1 : 0;
        rw(2, 44, t.code);
        store(15);
        c = fx_ts_asme::setUp("DO ", 11, 0);
        EXPECT_EQ(c.letter, t.letter);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.configTexts[i].size(), 14u);
            EXPECT_EQ(trimmed(c.configTexts[i]), t.texts[i]);
        }
    }
    RUNFLG.RTFFLAG = 0;

    struct Sketch {
        float item;
        const char* text;
    };
    for (const Sketch& s : {Sketch{0, "c)"}, Sketch{1, "a)"}, Sketch{5, "e-1)"}, Sketch{6, "e-2)"},
                            Sketch{13, "l)"}, Sketch{14, "l)"}, Sketch{-1, "l)"}, Sketch{4, "d)"}}) {
        SCOPED_TRACE(s.item);
        INPARR(in::TubesheetWeldType) = s.item;
        c = fx_ts_asme::setUp("DO ", 11, 0);
        EXPECT_EQ(c.sketchLetter.size(), 4u);
        EXPECT_EQ(trimmed(c.sketchLetter), s.text);
    }
}

// Single member, front channel, title and material names.
TEST_F(FixedAsmeSetupTest, FlagsTitleAndNames) {
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) {
        rw(3, 6, v);
        store(15);
        EXPECT_EQ(fx_ts_asme::setUp("DO ", 11, 0).singleMember, v >= 2.0f && v <= 4.0f) << v;
    }
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 33.0f;
    Context front = fx_ts_asme::setUp("DO ", 11, 1);
    EXPECT_EQ(front.frontChannel, 1);
    EXPECT_FLOAT_EQ(front.channelValue, 2.0f);
    EXPECT_EQ(trimmed(front.titleText), "Front tubesheet");
    const Context rear = fx_ts_asme::setUp("DO ", 12, 0);
    EXPECT_EQ(rear.frontChannel, 0);
    EXPECT_FLOAT_EQ(rear.channelValue, 1.0f);
    EXPECT_EQ(trimmed(rear.titleText), "TUBESHEETS");
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 34.0f;
    front = fx_ts_asme::setUp("DO ", 11, 0);
    EXPECT_EQ(front.frontChannel, 0);
    for (const std::string& name : front.materialNames) EXPECT_EQ(name.size(), 60u);
}

// Page 1 comes on the page the driver left open only under the code
// thickness alone with one result set; B_RL0002 ends page 1; page 2 closes
// with a heading; B_MA0153 after B_MB0145 opens its own page.
TEST_F(FixedAsmeSetupTest, PageHeadings) {
    struct Case {
        float method, item331;
        float firstPage;
    };
    for (const Case& t : {Case{1, 1, 0}, Case{1, 0, 0}, Case{0, 1, 1}, Case{3, 1, 1}, Case{1, 2, 1}}) {
        SCOPED_TRACE(std::to_string(t.method) + " / " + std::to_string(t.item331));
        seen.clear();
        RUNSET(run::PageCounter) = 0.0f;
        TSMETH() = t.method;
        INPARR(in::UtubePagesTwice) = t.item331;
        pages();
        const std::string second = t.item331 > 1.0f ? "B_MB0053" : "B_RL0002";
        ASSERT_EQ(codes(), (std::vector<std::string>{"B_RL0001", second, "B_RL0003"}));
        EXPECT_FLOAT_EQ(record("B_RL0001").page, t.firstPage);
        EXPECT_FLOAT_EQ(record(second).page, t.firstPage);
        EXPECT_FLOAT_EQ(record("B_RL0003").page, t.firstPage + 1);
        EXPECT_FLOAT_EQ(RUNSET(run::PageCounter), t.firstPage + 2);
    }

    // Both optional records: the sketch shares page 2, the kettle check
    // starts page 3.
    seen.clear();
    RUNSET(run::PageCounter) = 0.0f;
    TSMETH() = 1.0f;
    INPARR(in::UtubePagesTwice) = 1.0f;
    INPARR(in::FloatingBand) = 1.0f;
    INPARR(in::ShellRadiographyOption) = 1.0f;
    MASTARR(comp::ShellCylinder, ZTYP) = 60.0f;
    pages();
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_RL0001", "B_RL0002", "B_RL0003", "B_MB0145", "B_MA0153"}));
    EXPECT_FLOAT_EQ(record("B_MB0145").page, 1.0f);
    EXPECT_FLOAT_EQ(record("B_MA0153").page, 2.0f);
    EXPECT_FLOAT_EQ(RUNSET(run::PageCounter), 3.0f);

    // The kettle check alone shares page 2; the sketch also by the standard
    // data's word 118; neither without item 1003 or for another unit.
    struct Optional {
        float standard118, item1016, item1003, exchanger, shell;
        std::vector<std::string> extra;
    };
    const Optional optional[] = {
        {0, 0, 1, 1, 60, {"B_MA0153"}},
        {2, 0, 1, 1, 1, {"B_MB0145"}},
        {2, 1, 0, 1, 1, {}},
        {0, 1, 1, 2, 60, {"B_MB0145"}},
    };
    for (const Optional& o : optional) {
        seen.clear();
        RUNSET(run::PageCounter) = 0.0f;
        RUNSET(run::RearTubesheetKind) = o.standard118;
        INPARR(in::ShellRadiographyOption) = o.item1016;
        INPARR(in::FloatingBand) = o.item1003;
        EXCHTP() = o.exchanger;
        MASTARR(comp::ShellCylinder, ZTYP) = o.shell;
        pages();
        std::vector<std::string> expected = {"B_RL0001", "B_RL0002", "B_RL0003"};
        expected.insert(expected.end(), o.extra.begin(), o.extra.end());
        EXPECT_EQ(codes(), expected);
        EXPECT_FLOAT_EQ(seen.back().page, 1.0f);
        EXPECT_FLOAT_EQ(RUNSET(run::PageCounter), 2.0f);
    }
}

// B_RL0001: the temperature TT by the governing case and item 156, the note
// of a thermal case, the division text and values times one million.
TEST_F(FixedAsmeSetupTest, MaterialRecord) {
    rw(2, 39, 400.0f);  // T
    rw(3, 7, 350.0f);   // mean metal temperature
    rw(2, 56, 380.0f);
    rw(1, 94, 6.5e-6f);
    rw(1, 90, 7.25e-6f);
    rw(1, 5, 28.3e6f);
    rw(2, 55, 260.0f);
    rw(1, 67, 0.3f);
    struct Case {
        float stored59, item156;
        const char* paragraph;
        float tt;
        bool note;
    };
    const Case cases[] = {
        // The fixed rule's paragraph whatever case governs (4.18.7 is the
        // U-tube rule's).
        {3, 0, "4.18.8", 400, false},  // not a thermal case: T
        {4, 0, "4.18.8", 350, true},   // thermal case: 3/7, T above it
        {4, 2, "4.18.8", 400, false},  // item 156 = 2: T
        {5, 0, "4.18.8", 350, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.stored59);
        seen.clear();
        rw(2, 59, t.stored59);
        store(15);
        INPARR(in::AllLoadCases) = t.item156;
        pages();
        EXPECT_EQ(record("B_RL0001").fields.size(), 36u);
        EXPECT_EQ(field("B_RL0001", 2), "ASME VIII Division 2");
        EXPECT_EQ(field("B_RL0001", 4), t.paragraph);
        EXPECT_FLOAT_EQ(number("B_RL0001", 5), t.stored59);
        EXPECT_FLOAT_EQ(number("B_RL0001", 7), t.tt);
        EXPECT_FLOAT_EQ(number("B_RL0001", 8), 380.0f);
        EXPECT_NEAR(number("B_RL0001", 10), 6.5f, 1e-3);   // 6.5E-6 x 1E6
        EXPECT_NEAR(number("B_RL0001", 12), 7.25f, 1e-3);  // 7.25E-6 x 1E6
        EXPECT_FLOAT_EQ(number("B_RL0001", 26), 260.0f);  // 2/55, the tubes' second temperature
        EXPECT_EQ(field("B_RL0001", 14), t.note ? "Thermal case note" : "");
    }
    // The same temperatures with T not above the mean metal temperature: no note.
    seen.clear();
    rw(2, 59, 4.0f);
    rw(3, 7, 450.0f);
    store(15);
    INPARR(in::AllLoadCases) = 0.0f;
    pages();
    EXPECT_FLOAT_EQ(number("B_RL0001", 7), 450.0f);
    EXPECT_EQ(field("B_RL0001", 14), "");

    // The division is the nearest whole number, halves away from zero.
    seen.clear();
    setVoc(1, 123, "ASME VIII-2 variant 2");
    INPARR(in::AsmeDivision) = 2.5f;
    pages();
    EXPECT_EQ(field("B_RL0001", 2), "ASME VIII-2 variant 2");

    // A division outside 0 to 4 has no text; a set not in the store prints "-".
    seen.clear();
    INPARR(in::AsmeDivision) = 7.0f;
    pages(12);
    EXPECT_EQ(field("B_RL0001", 2), "-");
    for (std::size_t i : {5u, 6u, 7u, 8u, 10u, 36u}) EXPECT_EQ(field("B_RL0001", i), "-") << i;
}

// Each material name sits under its own part: tubesheet 2/37 (field 6),
// shell 2/51 (15), tubes 2/38 (24), channel 2/52 (34) of B_RL0001, and the
// further material 2/63 as field 5 of B_RL0002.
TEST_F(FixedAsmeSetupTest, MaterialNamesByPart) {
    host.rec().codeYear = 2019;
    host.table().asmemat_prop = test::numberNamingLibrary;  // numbers above 1000
    host.apply();
    rw(2, 37, 1007.0f);
    rw(2, 38, 1008.0f);
    rw(2, 51, 1009.0f);
    rw(2, 52, 1010.0f);
    rw(2, 63, 1011.0f);
    store(15);
    pages();
    EXPECT_EQ(field("B_RL0001", 6), "MAT 1007");
    EXPECT_EQ(field("B_RL0001", 15), "MAT 1009");
    EXPECT_EQ(field("B_RL0001", 24), "MAT 1008");
    EXPECT_EQ(field("B_RL0001", 34), "MAT 1010");
    EXPECT_EQ(field("B_RL0002", 5), "MAT 1011");
}

// B_RL0002 and B_MB0053: their fields, the further material's name and
// stress, and the dashes for values not above 0.
TEST_F(FixedAsmeSetupTest, ChannelRecords) {
    rw(2, 76, 20000.0f);
    rw(1, 61, 1.5f);
    rw(2, 92, 0.0f);
    rw(1, 79, 0.0f);
    rw(1, 24, 23.0f);
    rw(2, 64, 0.25f);
    rw(1, 72, 26.0f);
    store(15);
    MASTARR(comp::FrontTubesheet, ZTKS) = 1.625f;
    pages();
    ASSERT_EQ(record("B_RL0002").fields.size(), 31u);
    EXPECT_FLOAT_EQ(number("B_RL0002", 1), 20000.0f);
    EXPECT_EQ(field("B_RL0002", 5), "-");  // no fifth material name
    EXPECT_EQ(field("B_RL0002", 6), "-");  // 2/92 not above 0
    EXPECT_FLOAT_EQ(number("B_RL0002", 9), 1.5f);
    EXPECT_FLOAT_EQ(number("B_RL0002", 10), 1.625f);  // the tubesheet component's thickness
    EXPECT_FLOAT_EQ(number("B_RL0002", 15), 23.0f);  // 3/47 first of fourteen: Ds, kept at 1/24
    EXPECT_EQ(field("B_RL0002", 28), "-");            // 3/58 last: kept nowhere
    EXPECT_EQ(field("B_RL0002", 29), "");
    EXPECT_FLOAT_EQ(number("B_RL0002", 30), 26.0f);
    EXPECT_EQ(field("B_RL0002", 31), "-");

    seen.clear();
    INPARR(in::UtubePagesTwice) = 2.0f;
    cells::FixedResultSet() = 2.0f;  // set 1
    rw(2, 92, 15000.0f);
    rw(1, 79, 0.375f);
    rw(2, 76, 20000.0f);
    rw(1, 24, 23.0f);
    rw(2, 64, 0.25f);
    rw(1, 72, 26.0f);
    rw(1, 61, 1.5f);
    store(15);
    pages();
    ASSERT_EQ(record("B_MB0053").fields.size(), 22u);
    EXPECT_FLOAT_EQ(number("B_MB0053", 6), 15000.0f);
    EXPECT_EQ(field("B_MB0053", 15), "Result set 1");
    EXPECT_FLOAT_EQ(number("B_MB0053", 16), 23.0f);  // 1/24 first of five
    EXPECT_FLOAT_EQ(number("B_MB0053", 20), 0.25f);  // 2/64 last
    EXPECT_FLOAT_EQ(number("B_MB0053", 22), 0.375f);
}

// B_RL0003: the dashes of its tests, 1/39 = 1.0E20, the governing case's Ps
// and Pt from the stored set (1/54, 1/53) and V3, V4 that print "-" until a
// calculation fills the work values, which then stand for all four.
TEST_F(FixedAsmeSetupTest, DimensionRecord) {
    rw(3, 15, 0.5f);
    rw(3, 16, 0.0f);
    rw(1, 39, 1.0e20f);
    rw(2, 80, 2.5f);
    rw(1, 54, 12.0f);
    rw(1, 53, 34.0f);
    store(15);
    pages();
    ASSERT_EQ(record("B_RL0003").fields.size(), 32u);
    EXPECT_FLOAT_EQ(number("B_RL0003", 1), 0.5f);
    EXPECT_EQ(field("B_RL0003", 2), "-");
    EXPECT_EQ(field("B_RL0003", 14), "-");  // item 1491 not given
    EXPECT_FLOAT_EQ(number("B_RL0003", 15), 2.5f);
    EXPECT_EQ(field("B_RL0003", 25), "-");  // 1/39 = 1.0E20
    EXPECT_EQ(field("B_RL0003", 29), "-");  // 3/64 and 3/65: kept nowhere
    EXPECT_EQ(field("B_RL0003", 30), "-");
    for (std::size_t i : {27u, 28u}) EXPECT_EQ(field("B_RL0003", i), "-") << i;
    EXPECT_FLOAT_EQ(number("B_RL0003", 31), 12.0f);  // Ps
    EXPECT_FLOAT_EQ(number("B_RL0003", 32), 34.0f);  // Pt

    seen.clear();
    rw(1, 39, 5000.0f);
    store(15);
    INPARR(in::TubeWallAllowance) = 0.75f;
    TSFXWK.filled = true;
    TSFXWK.governing(1) = 150.0f;
    TSFXWK.governing(2) = 300.0f;
    TSFXWK.governing(3) = 10.0f;
    TSFXWK.governing(4) = 20.0f;
    TSFXWK.resultSet = 1.0f;
    pages();
    EXPECT_FLOAT_EQ(number("B_RL0003", 14), 0.75f);
    EXPECT_FLOAT_EQ(number("B_RL0003", 25), 5000.0f);
    EXPECT_FLOAT_EQ(number("B_RL0003", 27), 10.0f);
    EXPECT_FLOAT_EQ(number("B_RL0003", 28), 20.0f);
    EXPECT_FLOAT_EQ(number("B_RL0003", 31), 150.0f);
    EXPECT_FLOAT_EQ(number("B_RL0003", 32), 300.0f);
}

// B_MB0145 and B_MA0153: the sketch with its welds; the kettle record prints
// "-" for the values no calculation forms and no verdict, in either mode.
TEST_F(FixedAsmeSetupTest, SketchAndApplicabilityRecords) {
    INPARR(in::FloatingBand) = 1.0f;
    INPARR(in::ShellRadiographyOption) = 1.0f;
    INPARR(in::TubesheetWeldType) = 5.0f;
    cells::ShellWeldLengthTerm() = 0.25f;
    cells::ShellWeldLegDefault() = 0.375f;
    cells::ShellWeldFillet() = 0.5f;
    cells::TubesheetWeldLeg() = 0.625f;
    MASTARR(comp::ShellCylinder, ZTYP) = 60.0f;
    for (const bool richText : {false, true}) {
        seen.clear();
        RUNFLG.RTFFLAG = richText ? 1 : 0;
        pages();
        EXPECT_EQ(field("B_MB0145", 1), "e-1)");
        EXPECT_FLOAT_EQ(number("B_MB0145", 2), 0.25f);
        EXPECT_FLOAT_EQ(number("B_MB0145", 5), 0.625f);
        ASSERT_EQ(record("B_MA0153").fields.size(), 6u);
        for (std::size_t i : {1, 2, 3, 4, 6}) EXPECT_EQ(field("B_MA0153", i), "-") << i;
        EXPECT_EQ(field("B_MA0153", 5), "not checked");
    }
}

// Rich text: the configuration record, then the same record as the figure of
// the letter; a letter outside a to d has no figure.
TEST_F(FixedAsmeSetupTest, RichTextConfigurationRecords) {
    struct Case {
        float code;
        const char* figure;
    };
    for (const Case& t : {Case{1, "B_IM0010"}, Case{2, "B_IM0011"}, Case{3, "B_IM0012"}, Case{4, "B_IM0013"}}) {
        SCOPED_TRACE(t.figure);
        seen.clear();
        RUNFLG.RTFFLAG = 1;
        rw(2, 44, t.code);
        rw(2, 59, 6.0f);
        store(15);
        pages(11, 1);
        ASSERT_GE(seen.size(), 3u);
        EXPECT_EQ(seen[0].code, "B_IM0004");
        EXPECT_EQ(seen[1].code, t.figure);
        EXPECT_EQ(seen[1].fields, seen[0].fields);
        EXPECT_EQ(field("B_IM0004", 1), "Front tubesheet");
        EXPECT_EQ(field("B_IM0004", 2), std::string(1, static_cast<char>('a' + static_cast<int>(t.code) - 1)));
        EXPECT_EQ(field("B_IM0004", 3), "4.18.8");
        EXPECT_FLOAT_EQ(number("B_IM0004", 4), 6.0f);
        EXPECT_EQ(seen[2].code, "B_RL0001");
    }
    ResetFixedAsmeReport();
    seen.clear();
    rw(2, 44, 0.0f);
    store(15);
    pages();
    EXPECT_EQ(seen[0].code, "B_IM0004");
    EXPECT_EQ(seen[1].code, "B_RL0001");
    RUNFLG.RTFFLAG = 0;
    seen.clear();
    pages();
    EXPECT_EQ(seen[0].code, "B_RL0001");
}

// Message 886 for a ligament efficiency outside 0.1 to 0.6, posted against
// the tubesheet of the call, the current component given back.
TEST_F(FixedAsmeSetupTest, LigamentMessage) {
    struct Case {
        std::int64_t index;
        float mu;
        bool posted;
    };
    for (const Case& t : {Case{11, 0.05f, true}, Case{12, 0.7f, true}, Case{11, 0.0f, false}, Case{12, 0.3f, false},
                          Case{11, 0.6f, false}, Case{11, 0.1f, false}}) {
        SCOPED_TRACE(t.mu);
        ResetMessageMemory();
        CloseResultLog();
        std::filesystem::remove(job.path() / "FXAS.RES");
        ASSERT_TRUE(OpenResultLog((job.path() / "FXAS.RES").c_str()));
        rw(1, 13, t.mu);
        store(t.index + 4);
        pages(t.index);
        EXPECT_FLOAT_EQ(CURCMP(), 4.0f);
        const std::string res = results();
        const std::string line = "Message,Warning; 886;" + std::to_string(t.index) + ";";
        EXPECT_EQ(res.find(line) != std::string::npos, t.posted) << res;
        if (t.posted) {
            EXPECT_NE(res.find(std::to_string(t.mu).substr(0, 4)), std::string::npos) << res;
        }
    }
}

}  // namespace
}  // namespace pyrle
