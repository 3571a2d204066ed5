// The fixed tubesheet report (ASME rules) after its per-case records, through
// the page recorder with a hand-made context: the joint strength table with its
// title, joint code and marks; the joint data pages and the count of their
// continuation; the flanged extension, the metal temperature and the untubed
// band with their print tests; the pages of load cases 9 to 13; the per-case
// result arrays and the minimum-thickness keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tube_joint_records.h"
#include "data/tubesheet_report_records.h"
#include "data/tubesheet_work.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "services/results.h"
#include "support/field_record.h"
#include "support/fx_words.h"
#include "support/recording_host.h"
#include "support/result_records.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using fx_ts_asme::Context;
using Codes = std::vector<std::string>;

using FxTsAsmeJointsEmitted = test::PagedRecord;

// Element (g, s, k, S) of a 208-value case array, counted from 1.
std::int64_t jointElement(int g, int s, int k, int set) { return (g - 1) + 4 * (s - 1) + 8 * (k - 1) + 104 * (set - 1) + 1; }

// The leading number of a printed field ("12.5 in" gives 12.5).
double jointsNumber(const std::string& field) { return std::stod(field); }

class FixedAsmeJointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "FXJT"));
        ResetPageEmitter();
        ResetFixedAsmeReport();
        clear();
        RUNCTL.reportOff = 0;
        RUNSET(run::UnitSystem) = 1.0f;
        OUTUNI(1);
        ASSERT_TRUE(OpenResultLog(results().c_str()));
        test::recordPagedInto(emitted);
    }
    void TearDown() override {
        SetPageRecorder({});
        CloseResultLog();
        ResetFixedAsmeReport();
        clear();
        RUNSET(run::UnitSystem) = 0.0f;
        RUNFLG.RTFFLAG = 0;
    }
    static void clear() {
        MASTARR = {};
        INPARR = {};
        COMPRSLT.A = {};
        TSWORK = {};
        ResetTubeJointRecords();
        TSASRES = {};
        TSFXRS = {};
        TSFXWK = {};
        TTJROWS = {};
        JOBLST = {};
        CURCOD() = 0.0f;
        RUNSET(run::PageCounter) = 0.0f;
    }
    std::filesystem::path results() const { return job.path() / "FXJT.RES"; }

    static Context context(std::int64_t index = 11, std::int64_t rearDiffers = 1) {
        Context c;
        c.mode = "DO ";
        c.index = index;
        c.side = static_cast<int>(index - 10);
        c.rearDiffers = rearDiffers;
        c.restored = true;
        c.letter = 'b';
        for (auto& table : c.marks) table.fill("   ");
        return c;
    }
    static void rw(std::int64_t r, std::int64_t w, float v) { test::setPageWord(r, w, v); }
    // Case k of TSFXRS array Tn for group 1, front, result set 1.
    static void T(std::int64_t n, int k, float v) {
        TSFXRS.reportArrays(n).w(jointElement(1, 1, k, 1)) = v;
        TSFXRS.reportArraysFilled = true;
    }
    static void W(std::int64_t n, int k, float v) {
        TSFXWK.cases(n)(jointElement(1, 1, k, 1)) = v;
        TSFXWK.filled = TSFXWK.pairFilled = true;
    }
    // Joint table t (1 to 4) at joint code c and load case k.
    static void jointTable(int t, int c, int k, float v) {
        static constexpr int Base[] = {53, 183, 626, 756};
        TTJCOM(Base[t - 1] + 10 * k + c) = v;
    }

    void joints(Context& c) {
        emitted.clear();
        fx_ts_asme::jointStrengthRecords(c);
    }
    void later(Context& c) {
        emitted.clear();
        fx_ts_asme::laterCasesAndKeys(c);
    }
    Codes codes() const {
        Codes out;
        for (const FxTsAsmeJointsEmitted& e : emitted) out.push_back(e.code);
        return out;
    }
    const FxTsAsmeJointsEmitted& record(const std::string& code) const {
        for (const FxTsAsmeJointsEmitted& e : emitted)
            if (e.code == code) return e;
        static const FxTsAsmeJointsEmitted none{};
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }
    std::vector<std::string> fields(const std::string& code, std::size_t from, std::size_t n) const {
        const auto& f = record(code).fields;
        if (f.size() < from + n) return {};
        return {f.begin() + static_cast<std::ptrdiff_t>(from), f.begin() + static_cast<std::ptrdiff_t>(from + n)};
    }

    test::RecordingHost host;
    test::TempDir job;
    std::vector<FxTsAsmeJointsEmitted> emitted;
};

using Texts = std::vector<std::string>;

// B_MB0016 fields: 0 title, 1 unit, 2-9 test loads, 10-41 the four joint
// tables (eight cases each), 42 and 43 the division texts, then ten rows of
// six (factor, load, mark, factor, load, mark).
constexpr std::size_t TablesAt = 10, RowsAt = 44;

TEST_F(FixedAsmeJointsTest, JointTitleAndColumnFollowTheJointType) {
    test::setVoc(1, 14, "Joint type not given");
    test::setVoc(1, 17, "Joint type 3");
    test::setVoc(1, 103, "Joint type 10");
    // Every table value tells its table, code and case: 10000 t + 100 c + k.
    for (int t = 1; t <= 4; ++t)
        for (int code = 1; code <= 10; ++code)
            for (int k = 1; k <= 8; ++k) jointTable(t, code, k, 10000.0f * t + 100.0f * code + k);
    struct Case {
        float J;
        std::string title;
        std::string firstLoad, lastLoad;  // JL1 case 1, JL4 case 8
    };
    for (int w = ttjword::FactorA; w < ttjword::FactorB + 10; ++w) TTJCOM(w) = 0.8f;  // the joint was worked out
    const Case cases[] = {
        // J = 0 reads the column of joint type 1, whose code is 10.
        {0.0f, "Joint type not given", "11001", "41008"},
        // Type 3 has code 8; type 10 code 3 and its own title text.
        {3.0f, "Joint type 3", "10801", "40808"},
        {10.0f, "Joint type 10", "10301", "40308"},
        // Beyond ten: no title of another page, and the tables read 0.
        {12.0f, "-", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.J);
        TTJCOM(ttjword::JointCode) = c.J;
        Context cx = context();
        joints(cx);
        const auto& f = record("B_MB0016").fields;
        ASSERT_EQ(f.size(), 104u);
        EXPECT_EQ(f[0], c.title);
        EXPECT_EQ(f[TablesAt], c.firstLoad);
        EXPECT_EQ(f[TablesAt + 31], c.lastLoad);
    }

    // No joint worked out (no factors kept): the four tables and every
    // factor, load and mark of the kinds print "-", not 0.
    for (int w = ttjword::FactorA; w < ttjword::FactorB + 10; ++w) TTJCOM(w) = 0.0f;
    TTJCOM(ttjword::JointCode) = 0.0f;
    Context cx = context();
    joints(cx);
    const auto& f = record("B_MB0016").fields;
    ASSERT_EQ(f.size(), 104u);
    for (std::size_t k = TablesAt; k < TablesAt + 32; ++k) EXPECT_EQ(f[k], "-") << k;
    for (std::size_t k = RowsAt; k < f.size(); ++k) EXPECT_EQ(f[k], "-") << k;
}

TEST_F(FixedAsmeJointsTest, JointMarksCompareTheLargestTestLoadWithTheLimitsOfItsCase) {
    test::setVoc(1, 118, "DIV2 Division 2");
    test::setVoc(1, 126, "Div.2");
    INPARR(in::AsmeDivision) = 2.0f;
    INPARR(in::DivisionFlag) = 2.0f;
    // Test loads of cases 1 to 8: the largest, 40, first reached in case 2.
    for (int w = ttjword::FactorA; w < ttjword::FactorB + 10; ++w) TTJCOM(w) = 0.8f;
    const float loads[] = {5, 40, 40, 10, 0, 0, 0, 0};
    for (int k = 1; k <= 8; ++k) T(rtacase::JointTestLoad, k, loads[k - 1]);
    // Limits of case 2 per row (table 1): above, equal, zero, negative; case 1
    // holds 100 everywhere, which would mark nothing.
    const float limits[] = {30, 40, 0, -5, 39.5f, 41, 100, 20, 1, 50};
    for (int row = 1; row <= 10; ++row) {
        jointTable(1, row, 2, limits[row - 1]);
        jointTable(1, row, 1, 100.0f);
        jointTable(2, row, 2, 60.0f);
    }
    Context cx = context();
    joints(cx);
    auto marks = [&](std::size_t offset) {
        Texts out;
        for (int row = 0; row < 10; ++row) out.push_back(record("B_MB0016").fields.at(RowsAt + 6 * row + offset));
        return out;
    };
    EXPECT_EQ(marks(2), (Texts{"*", " ", "-", "-", "*", " ", " ", "*", "*", " "}));
    EXPECT_EQ(marks(5), Texts(10, " "));
    EXPECT_EQ(record("B_MB0016").fields.at(42), "DIV2 Division 2");
    EXPECT_EQ(record("B_MB0016").fields.at(43), "Div.2");

    // Under the AD code every mark is "-".
    CURCOD() = 3.0f;
    joints(cx);
    EXPECT_EQ(marks(2), Texts(10, "-"));
    EXPECT_EQ(marks(5), Texts(10, "-"));

    // Test loads nobody computed make no check either, and print "-"; a
    // division input outside 1 to 4 names no division.
    CURCOD() = 0.0f;
    TSFXRS.reportArraysFilled = false;
    INPARR(in::AsmeDivision) = 7.0f;
    joints(cx);
    EXPECT_EQ(fields("B_MB0016", 2, 8), Texts(8, "-"));
    EXPECT_EQ(marks(2), Texts(10, "-"));
    EXPECT_EQ(record("B_MB0016").fields.at(42), "-");
}

TEST_F(FixedAsmeJointsTest, JointDataRecordsBySelectorAndTheirContinuationCount) {
    test::setVocD(1, 34, "Interface pressure note");
    for (int w = ttjword::FactorA; w < ttjword::FactorB + 10; ++w) TTJCOM(w) = 0.8f;  // the joint was worked out
    TTJCOM(ttjword::TubeWall) = 0.065f;
    TTJCOM(ttjword::YieldMin) = 30000.0f;  // the page's limit 0.58 x 30000 = 17400
    rw(3, 42, 2.5f);
    rw(2, 39, 300.0f);         // the tubesheet temperature
    TSWORK(tsworkword::table(1, 3)) = 250.0f;  // array 1 at the governing case 3

    // Selector 3: one record, the expanded length 3/42 where the tube wall
    // would stand in the other; the governing case's temperature.
    TTJCOM.setMethod(3);
    MASTARR(comp::Tubes, col::TubeJointType) = 2.0f;
    Context cx = context();
    cx.governingCase = 3.0f;
    joints(cx);
    EXPECT_EQ(codes(), (Codes{"B_MB0016", "B_MB0121"}));
    const auto& f = record("B_MB0121").fields;
    ASSERT_EQ(f.size(), 28u);
    EXPECT_DOUBLE_EQ(jointsNumber(f[12]), 2.5);
    EXPECT_DOUBLE_EQ(jointsNumber(f[13]), 0.065);
    EXPECT_DOUBLE_EQ(jointsNumber(f[14]), 250.0);
    EXPECT_DOUBLE_EQ(jointsNumber(f[26]), 17400.0);
    EXPECT_EQ(f[27], "Interface pressure note");

    // Other selectors: B_MB0156 and its continuation; with the array element
    // 0 the joint takes the tubesheet temperature. Joint type 4 prints its
    // 0.58 Sy too, and no note.
    TTJCOM.setMethod(2);
    TSWORK(tsworkword::table(1, 3)) = 0.0f;
    MASTARR(comp::Tubes, col::TubeJointType) = 4.0f;
    Context front = context();
    front.governingCase = 3.0f;
    joints(front);
    EXPECT_EQ(codes(), (Codes{"B_MB0016", "B_MB0156", "B_MB0157"}));
    EXPECT_EQ(record("B_MB0156").fields.size(), 26u);
    EXPECT_DOUBLE_EQ(jointsNumber(record("B_MB0156").fields[15]), 300.0);
    EXPECT_EQ(record("B_MB0157").fields, (Texts{"0 psi", "0 psi", "17400 psi", " "}));
    // The first continuation of the run shares the page of B_MB0156.
    EXPECT_EQ(record("B_MB0157").page, record("B_MB0156").page);

    // The rear call's continuation is the second of the run: a new page.
    Context rear = context(12);
    joints(rear);
    EXPECT_EQ(record("B_MB0157").page, record("B_MB0156").page + 1.0f);

    // A new run starts the count afresh.
    ResetFixedAsmeReport();
    Context again = context();
    joints(again);
    EXPECT_EQ(record("B_MB0157").page, record("B_MB0156").page);

    // No joint worked out (no factors): its words print "-", the joint
    // temperature of the tubesheet still prints.
    for (int w = ttjword::FactorA; w < ttjword::FactorB + 10; ++w) TTJCOM(w) = 0.0f;
    ResetFixedAsmeReport();
    Context none = context();
    none.governingCase = 3.0f;
    joints(none);
    EXPECT_EQ(record("B_MB0156").fields[0], "-");
    EXPECT_EQ(record("B_MB0156").fields[2], "-");
    EXPECT_DOUBLE_EQ(jointsNumber(record("B_MB0156").fields[15]), 300.0);
    EXPECT_EQ(record("B_MB0157").fields, (Texts{"-", "-", "-", " "}));
}

TEST_F(FixedAsmeJointsTest, FlangedExtensionAndMetalTemperatureFollowTheirData) {
    TSASRES.pair(10, 1) = 1.25f;  // hr of the front extension
    TSASRES.pair(1, 2) = 30.0f;   // G of the rear one
    Context front = context();
    joints(front);
    EXPECT_EQ(codes(), (Codes{"B_MB0016", "B_MB0156", "B_MB0157", "B_MB0001"}));
    EXPECT_EQ(record("B_MB0001").fields.size(), 13u);  // with the extension built and its verdict
    EXPECT_DOUBLE_EQ(jointsNumber(record("B_MB0001").fields[10]), 1.25);

    // Rear: its own pair 10 is 0, no record.
    Context rear = context(12);
    joints(rear);
    EXPECT_EQ(codes(), (Codes{"B_MB0016", "B_MB0156", "B_MB0157"}));
    TSASRES.pair(10, 2) = 2.0f;
    joints(rear);
    EXPECT_DOUBLE_EQ(jointsNumber(record("B_MB0001").fields[0]), 30.0);

    // Item 1638 = 1 suppresses it.
    INPARR(in::TubesheetConstruction) = 1.0f;
    joints(front);
    EXPECT_EQ(codes(), (Codes{"B_MB0016", "B_MB0156", "B_MB0157"}));

    // Both film coefficients above 0: the two temperature records; a square
    // pattern (code 3) takes the square cell formulas.
    TSWORK(tsworkword::ShellFilmAgain) = 50.0f;
    TSWORK(tsworkword::TubeFilmAgain) = 80.0f;
    TSWORK(tsworkword::Pattern) = 3.0f;
    for (int t = 1; t <= 9; ++t) TSWORK(tsworkword::table(t, 1)) = 100.0f + t;  // case K = 1
    // The last two fields are the parameters m and r; F1 beside them is not printed.
    TSWORK(tsworkword::M) = 2.5f;
    TSWORK(tsworkword::R) = 0.75f;
    TSWORK(tsworkword::F1) = 1.9f;
    joints(front);
    EXPECT_EQ(codes(), (Codes{"B_MB0016", "B_MB0156", "B_MB0157", "B_MA0001", "B_MA0002"}));
    EXPECT_EQ(record("B_MA0001").fields.size(), 14u);
    EXPECT_EQ(record("B_MA0001").fields[8], "p**2-Pi/4*d**2");
    EXPECT_EQ(record("B_MA0001").fields[10], "Pi*d*L");
    EXPECT_DOUBLE_EQ(jointsNumber(record("B_MA0001").fields[12]), 2.5);
    EXPECT_DOUBLE_EQ(jointsNumber(record("B_MA0001").fields[13]), 0.75);
    // Arrays 2, 3, 5, 4, 6, 1, 7, 8, 9 of the governing case (0 is taken as 1).
    const auto& t = record("B_MA0002").fields;
    ASSERT_EQ(t.size(), 9u);
    const double order[] = {102, 103, 105, 104, 106, 101, 107, 108, 109};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(jointsNumber(t[i]), order[i]) << i;

    // Triangular pattern in rich-text mode: the equation identifiers.
    TSWORK(tsworkword::Pattern) = 2.0f;
    front.richText = true;
    joints(front);
    EXPECT_EQ(record("B_MA0001").fields[8], "EQUATION00165");
    EXPECT_EQ(record("B_MA0001").fields[10], "EQUATION00164");

    // One coefficient of 0: neither record.
    TSWORK(tsworkword::TubeFilmAgain) = 0.0f;
    joints(front);
    EXPECT_EQ(codes(), (Codes{"B_MB0016", "B_MB0156", "B_MB0157"}));
}

TEST_F(FixedAsmeJointsTest, UntubedBandPrintsOnAnyOfItsFiveReasons) {
    struct Case {
        const char* name;
        float x0, divisor, baffle, front, rear, lane;  // band(1), (1,13), (39,1), band(20), band(21), (37,16)
        bool printed;
    };
    const Case cases[] = {
        {"nothing", 0, 10, 0, 0, 0, 0, false},
        // 3 / 20 is 0.15 exactly: not above it.
        {"ratio exactly 0.15", 3, 20, 0, 0, 0, 0, false},
        {"ratio above 0.15", 3.1f, 20, 0, 0, 0, 0, true},
        {"no divisor", 5, 0, 0, 0, 0, 0, false},
        {"negative divisor", 5, -1, 0, 0, 0, 0, false},
        {"baffle type 5", 0, 10, 5, 0, 0, 0, true},
        {"front plate above its thickness", 0, 10, 0, 1.5f, 0, 0, true},
        {"rear plate above its thickness", 0, 10, 0, 0, 1.5f, 0, true},
        {"lane flag", 0, 10, 0, 0, 0, 1, true},
    };
    MASTARR(comp::FrontTubesheetWork, col::DimF) = MASTARR(comp::RearTubesheetWork, col::DimF) = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSFXRS.untubedBand(1) = c.x0;
        MASTARR(comp::ShellCylinder, col::InsideDiameter) = c.divisor;
        MASTARR(comp::Baffles, col::Type) = c.baffle;
        TSFXRS.untubedBand(20) = c.front;
        TSFXRS.untubedBand(21) = c.rear;
        MASTARR(comp::TubeProjections, col::ThicknessNoteForm) = c.lane;
        Context cx = context();
        joints(cx);
        EXPECT_EQ(codes().back() == "B_MB0054", c.printed);
    }
}

TEST_F(FixedAsmeJointsTest, UntubedBandPrintsTheSideOfTheCallAndLeavesTheModulusStored) {
    MASTARR(comp::Baffles, col::Type) = 5.0f;
    rw(1, 5, 29000000.0f);
    TSFXRS.untubedBand(20) = 0.75f;  // front plate thickness
    TSFXRS.untubedBand(21) = 0.875f;  // rear
    TSFXRS.untubedBand(24) = 1000.0f;  // front bolt load
    TSFXRS.untubedBand(25) = 2000.0f;  // rear
    TSFXRS.untubedBand(30) = TSFXRS.untubedBand(31) = 20000.0f;  // allowables
    MASTARR(comp::FrontTubesheetWork, col::DimF) = MASTARR(comp::RearTubesheetWork, col::DimF) = 5.0f;

    Context front = context(11, 1);
    joints(front);
    const auto& f = record("B_MB0054").fields;
    ASSERT_EQ(f.size(), 13u);
    EXPECT_EQ(f[5], "1");
    EXPECT_DOUBLE_EQ(jointsNumber(f[10]), 1000.0);
    EXPECT_DOUBLE_EQ(jointsNumber(f[12]), 0.75);
    EXPECT_EQ(COMPRSLT.A(5, 1), 29000000.0f);
    // The front call of a unit whose rear has its own pages closes the page.
    const float page = RUNSET(run::PageCounter);
    EXPECT_EQ(page, record("B_MB0054").page + 1.0f);

    Context rear = context(12, 1);
    joints(rear);
    EXPECT_DOUBLE_EQ(jointsNumber(record("B_MB0054").fields[10]), 2000.0);
    EXPECT_DOUBLE_EQ(jointsNumber(record("B_MB0054").fields[12]), 0.875);
    EXPECT_EQ(RUNSET(run::PageCounter), record("B_MB0054").page);

    // No allowable formed for the front band: S and the bolt circle (never
    // formed here) print "-", the thickness is not checked.
    TSFXRS.untubedBand(30) = 0.0f;
    joints(front);
    const auto& g = record("B_MB0054").fields;
    EXPECT_EQ(g[3], "-");
    EXPECT_EQ(g[8], "-");
    EXPECT_EQ(g[12], "not checked");

    Context alike = context(11, 0);
    joints(alike);
    EXPECT_EQ(RUNSET(run::PageCounter), record("B_MB0054").page);
}

// --- Load cases 9 to 13 ---

class FixedAsmeLateCasesTest : public FixedAsmeJointsTest {
protected:
    void SetUp() override {
        FixedAsmeJointsTest::SetUp();
        INPARR(in::PerCaseConditions) = 2.0f;
        INPARR(in::TestAsDesign) = 1.0f;
        TTJROWS.conditionRows(5, 1) = 3.0f;
        TTJROWS.conditionRowsFilled = true;
    }
};

TEST_F(FixedAsmeLateCasesTest, LateCaseRecordsNeedTheOperatingInputAndAConditionValue) {
    Context cx = context();
    later(cx);
    EXPECT_EQ(codes(), (Codes{"B_MB0057", "B_MB0095", "B_MB0096", "B_MB0146"}));
    EXPECT_EQ(record("B_MB0057").fields.size(), 75u);
    EXPECT_EQ(record("B_MB0095").fields.size(), 55u);
    EXPECT_EQ(record("B_MB0096").fields.size(), 27u);
    EXPECT_EQ(record("B_MB0146").fields.size(), 32u);

    struct Case {
        const char* name;
        float item1105;
        int element;  // of condition row 4
        bool filled;
    };
    const Case none[] = {
        {"item 1105 = 2", 2, 10, true},
        {"only element 4 set", 1, 4, true},
        {"rows not filled", 1, 10, false},
    };
    for (const Case& c : none) {
        SCOPED_TRACE(c.name);
        TTJROWS = {};
        INPARR(in::TestAsDesign) = c.item1105;
        TTJROWS.conditionRows(c.element, 4) = 1.0f;
        TTJROWS.conditionRowsFilled = c.filled;
        later(cx);
        EXPECT_TRUE(emitted.empty());
    }
}

TEST_F(FixedAsmeLateCasesTest, LoadCaseRecordMarksNamesAndEmptyValues) {
    JOBLST.descriptions[9 + 5].set("Start");   // name of case 9
    JOBLST.descriptions[9 + 7].set("Upset");   // case 11
    // W5 of case 9 is 1.5 (w = 10 prints 15); case 10 has 0 and prints "-".
    W(rtawork::ShellPressure, 9, 1.5f);
    W(rtawork::LateCaseMark, 12, 1.0f);
    W(rtawork::BendingRatio, 11, 2.5f);
    Context cx = context();
    cx.unitFactor = 10.0f;
    cx.marks[0][9] = "***";  // a mark set earlier in the call stays
    cx.governingCase = 13.0f;

    // 2/77 above 0: W21 above 0 marks (case 12).
    rw(2, 77, 1.0f);
    later(cx);
    // (a blank mark prints as one blank)
    EXPECT_EQ(fields("B_MB0057", 5, 5), (Texts{" ", "***", " ", "***", " "}));
    EXPECT_EQ(fields("B_MB0057", 10, 5), (Texts{"Start", "-", "Upset", "-", "-"}));
    EXPECT_EQ(fields("B_MB0057", 15, 5), (Texts{"15", "-", "-", "-", "-"}));
    // The W22 row prints its zeros (E00L8200 keeps ".0").
    EXPECT_EQ(fields("B_MB0057", 50, 5), (Texts{"0.0", "0.0", "2.5", "0.0", "0.0"}));

    // 2/77 not above 0: the governing case is marked.
    rw(2, 77, 0.0f);
    Context second = context();
    second.governingCase = 13.0f;
    later(second);
    EXPECT_EQ(fields("B_MB0057", 5, 5), (Texts{" ", " ", " ", " ", "***"}));
    // B_MB0095 prints the names as they stand, blank ones too.
    EXPECT_EQ(fields("B_MB0095", 0, 5), (Texts{"Start", " ", "Upset", " ", " "}));
}

TEST_F(FixedAsmeLateCasesTest, JointLoadRecordPrintsCompressiveRowsOnlyForNegativeStresses) {
    T(rtacase::JointLoad, 9, -12.0f);
    T(rtacase::JointLoad, 10, 7.0f);
    T(rtacase::JointPushLoad, 9, 30.0f);
    T(rtacase::JointPushLoad, 10, 40.0f);
    Context cx = context();
    later(cx);
    EXPECT_EQ(fields("B_MB0096", 6, 5), (Texts{"12", "7", "0", "0", "0"}));
    EXPECT_EQ(fields("B_MB0096", 17, 5), (Texts{"-12", "-", "-", "-", "-"}));
    EXPECT_EQ(fields("B_MB0096", 22, 5), (Texts{"-30", "-", "-", "-", "-"}));
}

TEST_F(FixedAsmeLateCasesTest, JointStrengthRecordReadsTheLateCasesOfTheJointColumn) {
    test::setVoc(1, 17, "Joint type 3");
    TTJCOM(ttjword::JointCode) = 3.0f;  // code 8
    for (int w = ttjword::FactorA; w < ttjword::FactorB + 10; ++w) TTJCOM(w) = 0.8f;  // the joint was worked out
    for (int t = 1; t <= 4; ++t)
        for (int k = 9; k <= 13; ++k) jointTable(t, 8, k, 1000.0f * t + k);
    T(rtacase::JointTestLoad, 9, 55.0f);
    Context cx = context();
    later(cx);
    const auto& f = record("B_MB0146").fields;
    EXPECT_EQ(f[0], "Joint type 3");
    EXPECT_EQ(f[7], "55");
    EXPECT_EQ(fields("B_MB0146", 12, 5), (Texts{"1009", "1010", "1011", "1012", "1013"}));
    EXPECT_EQ(f[31], "4013");
}

// --- Result arrays and keys ---

TEST_F(FixedAsmeJointsTest, FrontCallWritesTheTwentyArraysInKeyOrderAndBothCallsTheKeys) {
    // Ps reaches its last element (208); the elastic tube stress stops at
    // element 7; Pt repeats.
    TSFXRS.reportArrays(rtacase::ShellPressure).w(208) = 4.0f;
    TSFXRS.reportArrays(rtacase::TubePressure).w(1) = 6.0f;
    TSFXRS.reportArrays(rtacase::ElasticOuterTubeStress).w(3) = 1.5f;
    TSFXRS.reportArrays(rtacase::ElasticOuterTubeStress).w(7) = -2.0f;
    TSFXRS.reportArrays(rtacase::ChannelStress).w(1) = 1.0f;
    TSFXRS.reportArrays(rtacase::ShellStress).w(1) = 1.0f;
    // h_b: the largest element is in the second result set; h_s is all
    // negative, so its key is 0 and not written.
    TSFXRS.reportArrays(rtacase::BendingThicknessNeeded).w(1) = -3.0f;
    TSFXRS.reportArrays(rtacase::BendingThicknessNeeded).w(150) = 0.625f;
    for (std::int64_t i = 1; i <= 208; ++i)
        TSFXRS.reportArrays(rtacase::ShearThicknessNeeded).w(i) = -1.0f;
    TSFXRS.reportArraysFilled = true;

    Context front = context(11);
    later(front);
    const std::string text = test::takeResults(results());
    EXPECT_EQ(test::keys(text), (Texts{"Ar_Sigma_To", "ArPressCasesSS", "ArPressCasesTS", "ArPressCasesTS",
                                       "Arsigma_sOut", "Arsigma_cOut", "TubShThkMinBendMax"}));
    EXPECT_EQ(test::record(text, "Ar_Sigma_To"),
              test::array("Ar_Sigma_To", {"", "", "1.500000", "", "", "", "-2.000000"}));
    const test::Records records(text);
    EXPECT_EQ(records["ArPressCasesSS"].size(), 208u);
    EXPECT_EQ(records["ArPressCasesSS"].back(), "4.000000");
    EXPECT_EQ(records["TubShThkMinBendMax"], (test::Elements{"0.625000"}));

    // The rear call writes the keys only.
    Context rear = context(12);
    later(rear);
    EXPECT_EQ(test::keys(test::takeResults(results())), (Texts{"TubShThkMinBendMax"}));

    // Arrays nobody filled: nothing at all.
    TSFXRS.reportArraysFilled = false;
    later(front);
    EXPECT_TRUE(test::takeResults(results()).empty());
}

}  // namespace
}  // namespace pyrle
