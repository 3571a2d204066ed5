// The floating tubesheet report by the ASME rules through the page recorder:
// the record order by letter and stored results, the set-up's texts and
// letters, the result keys as maxima, message 886, the checks' marks, the
// joint and weld loads and the tube buckling factor.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tube_joint_records.h"
#include "data/tubesheet_work.h"
#include "data/uhx_records.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "entry/entry.h"
#include "services/result_store.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "services/results.h"
#include "reports/tubesheets_asme/asme_blocks.h"
#include "reports/tubesheets_asme/tubesheets_asme.h"
#include "support/field_record.h"
#include "support/report_rows.h"
#include "support/recording_host.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using test::readFile;
using test::RecordingHost;
using test::setVoc;
using test::setVocD;
using test::TempDir;

using Codes = std::vector<std::string>;

using Emitted = test::EmittedRecord;

const std::string BendingMark = "THE TUBESHEET BENDING STRESS EXCEEDS ITS ALLOWABLE";
const std::string TubeMark = "THE TUBE STRESS EXCEEDS ITS ALLOWABLE";

class FloatingAsmeReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "FLAS"));
        ResetPageEmitter();
        ResetMessageMemory();
        ResetResultStore();
        ResetFloatingAsmeReport();
        RUNCTL.reportOff = 0;
        clearRecords();
        RUNSET(run::UnitSystem) = 1.0f;
        CURCMP() = 4.0f;
        OUTUNI(1);
        setVoc(6, 11, "Front tubesheet");
        setVoc(6, 12, "Rear tubesheet");
        setVoc(1, 51, BendingMark);
        setVoc(1, 70, TubeMark);
        setVoc(1, 122, "ASME VIII DIVISION 2");
        setVoc(2, 60, "(SHEAR DIAMETER GIVEN)");
        setVocD(3, 27, "Dreieck");  // a language whose triangle does not begin "Tria"
        setVocD(3, 28, "Square");
        INPARR(in::AsmeDivision) = 2.0f;
        ASSERT_TRUE(OpenResultLog((job.path() / "FLAS.RES").c_str()));
        test::recordPagesInto(emitted);
    }
    void TearDown() override {
        SetPageRecorder({});
        CloseResultLog();
        ResetFloatingAsmeReport();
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
        TSWORK = {};
        TTJCOM = {};
        ResetUhxRecords();
    }
    static void rw(std::int64_t r, std::int64_t w, float v) { COMPRSLT.A(w, r) = v; }
    // Stores what set A holds as the code results of component 15 or 16.
    static void store(std::int64_t component) {
        std::int64_t status = 0;
        DSKIO(2, 3, 6, component, status);
    }
    // Case table k (numbered from 0) of the calculation: its row k + 1.
    static void table(std::int64_t k, std::int64_t i, std::int64_t s, std::int64_t c, float v) {
        UHXARR(k + 1, i, s, c) = v;
    }
    void run(std::int64_t tubesheet) {
        std::int64_t flag = 1;
        B_FLTSOA("DO ", tubesheet, flag);
    }
    Codes codes(const std::string& family = "B_RL") const {
        Codes c;
        for (const Emitted& e : emitted)
            if (e.code.rfind(family, 0) == 0) c.push_back(e.code.substr(4));
        return c;
    }
    const Emitted& record(const std::string& code) const {
        for (const Emitted& e : emitted)
            if (e.code == code) return e;
        static const Emitted none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }
    std::string field(const std::string& code, std::size_t i) const {
        const Emitted& e = record(code);
        if (i >= e.fields.size()) {
            ADD_FAILURE() << code << " has no field " << i;
            return {};
        }
        return e.fields[i];
    }
    float number(const std::string& code, std::size_t i) const {
        const std::string f = field(code, i);
        return f.empty() || f == "-" ? std::nanf("") : std::stof(f);
    }
    std::string results() {
        CloseResultLog();
        return readFile(job.path() / "FLAS.RES");
    }
    std::string report() const { return readFile(job.path() / "FLAS.RVO"); }
    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    RecordingHost host;
    TempDir job;
    std::vector<Emitted> emitted;
};

using test::PageBreak;

// The records each letter and set of stored results calls for, in order.
TEST_F(FloatingAsmeReportTest, RecordOrderByLetterAndResults) {
    struct Case {
        std::int64_t tubesheet;
        char letter;
        float effectivePressure;  // R 2.7
        float shearLimit;         // R 4.79
        float tubeStress1, tubeStress2;  // R 4.75, R 4.76
        float slenderness, limit;        // R 2.20, R 2.18
        float expansion, headType;       // items 1610, 202
        Codes expected;
    };
    const Codes head = {"0056", "0057", "0058", "0059", "0060", "0062"};
    auto with = [&head](std::initializer_list<const char*> rest) {
        Codes c = head;
        for (const char* r : rest) c.emplace_back(r);
        return c;
    };
    const Case cases[] = {
        // Front "a": every check; a tube in compression, the slenderness below its limit.
        {11, 'a', 10.0f, 20.0f, 5.0f, -3.0f, 1.0f, 2.0f, 0.0f, 0.0f,
         with({"0063", "0065", "0066", "0067", "0068", "0069", "0071", "0080", "0082", "0083", "0085", "0086",
               "0087", "0089", "0090", "0091", "0092", "0095", "0096", "0097", "0098"})},
        // Rear "A" without effective pressure: its own shear, tube, joint and
        // buckling checks as the front's, then the channel stresses.
        {12, 'A', 0.0f, 20.0f, 5.0f, -3.0f, 1.0f, 2.0f, 0.0f, 4.0f,
         with({"0064", "0065", "0066", "0067", "0068", "0069", "0072", "0080", "0081", "0085", "0086", "0088",
               "0089", "0090", "0091", "0093", "0095", "0096", "0098"})},
        // Rear "C": no expansion pages whatever the option; its tube checks,
        // no shell or channel stresses, tables next.
        {12, 'C', 10.0f, 20.0f, 5.0f, -3.0f, 1.0f, 2.0f, 2.0f, 8.0f,
         with({"0064", "0065", "0066", "0067", "0068", "0070", "0073", "0080", "0082", "0083", "0085", "0086",
               "0087", "0089", "0090", "0091", "0092", "0095", "0096"})},
        // Front "d" without pressure: 4/79 below |P| changes nothing (the
        // shear page shows the one formula the calculation uses), both tubes
        // in tension (no buckling records), no shell or channel stresses.
        {11, 'd', 0.0f, -1.0f, 1.0f, 1.0f, 3.0f, 2.0f, 2.0f, 0.0f,
         with({"0064", "0065", "0066", "0067", "0068", "0070", "0071", "0080", "0081", "0085", "0086", "0088",
               "0089", "0090"})},
        // Front "e" with the expansion option: 0075, 0077 and 0078.
        {11, 'e', 10.0f, 20.0f, 5.0f, -3.0f, 3.0f, 2.0f, 2.0f, 0.0f,
         with({"0063", "0065", "0066", "0067", "0068", "0070", "0071", "0075", "0077", "0078", "0080", "0082",
               "0083", "0085", "0086", "0087", "0089", "0090", "0091", "0092", "0094", "0096", "0098"})},
        // Front "f" without pressure: the empty buckling-factor record 0093.
        {11, 'f', 0.0f, 20.0f, 5.0f, -3.0f, 3.0f, 2.0f, 0.0f, 0.0f,
         with({"0063", "0065", "0066", "0067", "0068", "0070", "0071", "0080", "0081", "0085", "0086", "0088",
               "0089", "0090", "0091", "0093", "0094", "0096", "0098"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        emitted.clear();
        clearRecords();
        (c.tubesheet == 11 ? TSWORK.frontLetter : TSWORK.rearLetter) = c.letter;
        INPARR(in::TubesheetLoadCases) = c.expansion;
        INPARR(in::RearHeadType) = c.headType;
        rw(2, 7, c.effectivePressure);
        rw(4, 79, c.shearLimit);
        rw(2, 50, c.tubeStress1);
        rw(4, 82, c.tubeStress2);
        rw(2, 20, c.slenderness);
        rw(2, 18, c.limit);
        store(c.tubesheet + 4);
        COMPRSLT.A = {};
        run(c.tubesheet);
        EXPECT_EQ(codes(), c.expected);
        if (c.letter == 'e') {
            EXPECT_EQ(field("B_RL0075", 2), "222");
            // The shell is not integral: its mean temperature and its
            // coefficients were never formed.
            EXPECT_EQ(field("B_RL0075", 8), "-");
            ASSERT_EQ(record("B_RL0062").fields.size(), 24u);
            for (std::size_t k = 1; k < 24; ++k) EXPECT_EQ(field("B_RL0062", k), "-") << k;
        }
        if (c.letter == 'f') {
            EXPECT_TRUE(record("B_RL0093").fields.empty());
        }
        EXPECT_TRUE(codes("B_IM").empty());
        EXPECT_EQ(TSWORK.currentLetter, c.letter);
    }
}

// The load-case pages show every case the calculation ran: cases 1 to 3 (and
// 4) over four columns, the seven cases of item 1610 = 2 over eight, front
// and rear alike, with the plate's tube stresses case by case after them.
TEST_F(FloatingAsmeReportTest, SevenCasesFillTheEightColumnPages) {
    const struct {
        std::int64_t tubesheet;
        float item1610;
        Codes expected;
    } cases[] = {
        {11, 0.0f, {"0002", "0003"}},
        {11, 2.0f, {"0116", "0003"}},
        {12, 0.0f, {"0064", "0003"}},
        {12, 2.0f, {"0117", "0003"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tubesheet) + " item 1610 " + std::to_string(c.item1610));
        emitted.clear();
        clearRecords();
        TSWORK.frontLetter = 'd';
        TSWORK.rearLetter = 'C';
        INPARR(in::TubesheetLoadCases) = c.item1610;
        rw(4, 49, 1.0f);  // the stored word is 1 either way
        store(c.tubesheet + 4);
        run(c.tubesheet);
        Codes tables;
        for (const std::string& code : codes("B_M"))
            if (code == "0002" || code == "0003" || code == "0064" || code == "0116" || code == "0117")
                tables.push_back(code);
        EXPECT_EQ(tables, c.expected);
    }
}

// Page headings: before 0058, 0062, 0065, 0067, the radial expansion, 0080,
// the shear record, 0086 and the shell and channel stresses.
TEST_F(FloatingAsmeReportTest, PageHeadings) {
    TSWORK.frontLetter = 'a';
    INPARR(in::TubesheetLoadCases) = 2.0f;
    rw(2, 7, 10.0f);
    store(15);
    run(11);
    // Up to the last record of these pages, "B_RL0098" (the load-case tables
    // that follow bring headings of their own).
    const std::string text = report();
    const std::size_t last = text.find("sigma c = |sigma c,m| + |sigma c,b|");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(count(text.substr(0, last), PageBreak), 9u);
}

// Every record has the fields its page marks, one for one.
TEST_F(FloatingAsmeReportTest, FieldCountsOfTheRecords) {
    struct Count {
        const char* code;
        std::size_t fields;
    };
    TSWORK.frontLetter = 'a';
    INPARR(in::TubesheetLoadCases) = 2.0f;
    rw(2, 7, 10.0f);
    rw(4, 79, 20.0f);
    rw(2, 20, 1.0f);
    rw(2, 18, 2.0f);
    store(15);
    run(11);
    const Count counts[] = {
        {"B_RL0056", 39}, {"B_RL0057", 39}, {"B_RL0058", 27}, {"B_RL0059", 21}, {"B_RL0060", 9},
        {"B_RL0062", 24}, {"B_RL0063", 27}, {"B_RL0065", 20}, {"B_RL0066", 7},  {"B_RL0067", 19},
        {"B_RL0068", 25}, {"B_RL0069", 1},  {"B_RL0071", 4},  {"B_RL0074", 13}, {"B_RL0076", 10},
        {"B_RL0078", 10}, {"B_RL0080", 9},  {"B_RL0082", 15}, {"B_RL0083", 12}, {"B_RL0085", 14},
        {"B_RL0086", 4},  {"B_RL0087", 18}, {"B_RL0089", 7},  {"B_RL0090", 14}, {"B_RL0091", 15},
        {"B_RL0092", 6},  {"B_RL0095", 6},  {"B_RL0096", 7},  {"B_RL0097", 39}, {"B_RL0098", 31},
    };
    for (const Count& c : counts) EXPECT_EQ(record(c.code).fields.size(), c.fields) << c.code;
}

// The bolt load W of the dimensions record is a force: 1500.4 prints as a
// whole number of the force unit, never with a length unit.
TEST_F(FloatingAsmeReportTest, BoltLoadPrintsAsAForce) {
    TSWORK.frontLetter = 'a';
    rw(2, 45, 1500.4f);
    store(15);
    run(11);
    EXPECT_EQ(field("B_RL0057", 21), "1500 lbf");
}

// Rich text: the title record and the figure of the letter; the formula texts
// become their identifiers. Outside it the texts print as they are.
TEST_F(FloatingAsmeReportTest, FigureRecordsAndFormulaTexts) {
    struct Case {
        std::int64_t tubesheet;
        char letter;
        bool richText;
        float governing, allowableSelector;  // R 2.59, R 4.45
        const char* figureCode;
        const char* figure;
        const char* allowable;
        const char* gamma;
    };
    const Case cases[] = {
        // The allowable's caption follows the factor the calculation held
        // sigma to (4/45), whatever the case: 2 S, 1.5 S, none for another.
        {11, 'e', true, 3.0f, 2.0f, "B_IM0015", "Fig. 4.18.11(e)", "2*S", nullptr},
        {11, 'f', true, 4.0f, 1.5f, "B_IM0016", "Fig. 4.18.11(f)", "EQUATION00200", nullptr},
        {11, 'b', false, 3.0f, 1.5f, nullptr, "Fig. 4.18.11(b)", "1.5*S", nullptr},
        {11, 'b', false, 4.0f, 2.0f, nullptr, "Fig. 4.18.11(b)", "2*S", nullptr},
        {11, 'c', false, 4.0f, 1.0f, nullptr, "Fig. 4.18.11(c)", "-", nullptr},
        {12, 'B', true, 1.0f, 1.5f, "B_IM0007", "Fig. 4.18.12(B)", "EQUATION00200", "EQUATION00212"},
        {12, 'C', true, 1.0f, 2.0f, "B_IM0008", "Fig. 4.18.12(C)", "2*S", "EQUATION00212"},
        {12, 'B', false, 1.0f, 1.5f, nullptr, "Fig. 4.18.12(B)", "1.5*S", "(Gc-C)/Do"},
        {12, 'C', false, 1.0f, 0.0f, nullptr, "Fig. 4.18.12(C)", "-", "(Gc-G1)/Do"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.figure) + (c.richText ? " rich text" : ""));
        emitted.clear();
        clearRecords();
        RUNFLG.RTFFLAG = c.richText ? 1 : 0;
        (c.tubesheet == 11 ? TSWORK.frontLetter : TSWORK.rearLetter) = c.letter;
        rw(2, 59, c.governing);
        rw(4, 45, c.allowableSelector);
        rw(2, 7, 10.0f);
        store(c.tubesheet + 4);
        run(c.tubesheet);
        if (c.figureCode == nullptr) {
            EXPECT_TRUE(codes("B_IM").empty());
        } else {
            // The figure record carries the title record's fields unchanged.
            EXPECT_EQ(codes("B_IM"), (Codes{"0005", std::string(c.figureCode).substr(4)}));
            EXPECT_EQ(record("B_IM0005").fields, record(c.figureCode).fields);
            EXPECT_EQ(field("B_IM0005", 0), c.tubesheet == 11 ? "Front tubesheet" : "Rear tubesheet");
            EXPECT_EQ(field("B_IM0005", 1), c.figure);
        }
        EXPECT_EQ(field("B_RL0056", 2), c.figure);
        EXPECT_EQ(field("B_RL0083", 7), c.allowable);
        if (c.gamma != nullptr) {
            EXPECT_EQ(field("B_RL0070", 1), c.gamma);
        }
    }
    RUNFLG.RTFFLAG = 0;
}

// A selector outside 1 to 6 keeps the gamma text of the previous call; a new
// run starts with it blank.
TEST_F(FloatingAsmeReportTest, GammaTextKeptBetweenCallsOfOneRun) {
    TSWORK.frontLetter = 'b';
    rw(2, 44, 3.0f);
    store(15);
    run(11);
    EXPECT_EQ(field("B_RL0070", 1), "(Gc-G1)/Do");

    emitted.clear();
    rw(2, 44, 7.0f);
    store(15);
    run(11);
    EXPECT_EQ(field("B_RL0070", 1), "(Gc-G1)/Do");

    emitted.clear();
    ResetFloatingAsmeReport();
    run(11);
    EXPECT_EQ(field("B_RL0070", 1), " ");  // blank, not zero bytes
}

// Design data: the code text by item 1998, a flange material only when there
// is one, the pattern label by the pattern code whatever the vocabulary says.
TEST_F(FloatingAsmeReportTest, DesignDataTextsAndPatternLabel) {
    struct Case {
        float pattern;
        const char* text;
        const char* label;
    };
    for (const Case& c : {Case{1.0f, "Dreieck", "1"}, Case{2.0f, "Dreieck", "1"}, Case{3.0f, "Square", "2"}}) {
        emitted.clear();
        TSWORK.frontLetter = 'a';
        rw(2, 43, c.pattern);
        store(15);
        run(11);
        EXPECT_EQ(field("B_RL0065", 0), c.text);
        EXPECT_EQ(field("B_RL0065", 5), c.label);
    }
    EXPECT_EQ(field("B_RL0056", 0), "Front tubesheet");
    EXPECT_EQ(field("B_RL0056", 1), "ASME VIII DIVISION 2");
    EXPECT_EQ(field("B_RL0056", 8), "-");  // no flange material
    // T's, T'c and T' of 0 print dashes.
    for (std::size_t i : {13u, 14u, 15u}) EXPECT_EQ(field("B_RL0056", i), "-");
    // No joint design formed Et,T: a dash, not "0 psi".
    EXPECT_EQ(field("B_RL0056", 22), "-");
}

// The result keys: the largest of each group of sixteen over both
// tubesheets, on every call; a group without a value above 0 writes nothing.
TEST_F(FloatingAsmeReportTest, ResultKeysAreTheMaximaOfBothSides) {
    TSWORK.frontLetter = 'a';
    TSWORK.rearLetter = 'A';
    table(45, 1, 1, 1, 1.25f);
    table(45, 4, 1, 2, 2.5f);  // a tie with the value below
    table(45, 2, 1, 4, 2.5f);
    table(45, 3, 1, 6, 1.75f);  // cases 5 to 8: 1.75
    table(45, 1, 1, 5, -4.0f);
    table(45, 2, 2, 3, 3.0f);  // rear, cases 1 to 4: 3.0; cases 5 to 8 all 0
    store(15);
    store(16);
    run(11);
    run(12);
    const std::string res = results();
    EXPECT_EQ(count(res, "TubShthkminbend123Fr,2.5"), 2u);
    EXPECT_EQ(count(res, "TubShthkminbend4567Fr,1.75"), 2u);
    EXPECT_EQ(count(res, "TubShthkminbend123Re,3"), 2u);
    EXPECT_EQ(count(res, "TubShthkminbend4567Re,"), 0u);
    EXPECT_EQ(count(res, "TubShthkminbend123,"), 0u);
    EXPECT_EQ(count(res, "TubShthkminbend4567,"), 0u);
    // Their order on each call: 123Fr, 4567Fr, 123Re.
    const std::size_t fr = res.find("TubShthkminbend123Fr");
    const std::size_t fr2 = res.find("TubShthkminbend4567Fr");
    const std::size_t re = res.find("TubShthkminbend123Re");
    EXPECT_LT(fr, fr2);
    EXPECT_LT(fr2, re);
}

// Message 886 for a ligament efficiency outside 0.1 to 0.6, against the
// tubesheet, with the component of the run given back.
TEST_F(FloatingAsmeReportTest, LigamentEfficiencyWarning) {
    struct Case {
        float mu;
        bool posted;
    };
    TSWORK.frontLetter = 'a';
    std::size_t expected = 0;
    for (const Case& c : {Case{0.05f, true}, Case{0.0f, false}, Case{0.6f, false}, Case{0.1f, false}, Case{0.7f, true}}) {
        ResetMessageMemory();
        rw(1, 13, c.mu);
        store(15);
        run(11);
        EXPECT_EQ(CURCMP(), 4.0f) << c.mu;
        if (c.posted) ++expected;
    }
    const std::string res = results();
    EXPECT_EQ(count(res, "Message,Warning; 886;11;"), expected);
    EXPECT_EQ(count(res, "886;11;0.050000;"), 1u) << res;
}

// The bending mark: an excess or a check that cannot be made; equality passes.
// The |sigma| row ends with the verdict of the two values it prints. The tube
// tension mark likewise; the compression mark only for a compressive stress
// beyond the larger buckling allowable.
TEST_F(FloatingAsmeReportTest, CheckMarks) {
    struct Case {
        float stress, allowable;  // R 2.10, R 2.8
        bool marked;
        const char* verdict;
    };
    TSWORK.frontLetter = 'a';
    for (const Case& c : {Case{-150.0f, 150.0f, false, "OK"}, Case{150.5f, 150.0f, true, "FAIL"},
                          Case{-151.0f, 150.0f, true, "FAIL"}, Case{0.0f, 0.0f, true, "not checked"},
                          Case{std::nanf(""), 150.0f, true, "not checked"}}) {
        emitted.clear();
        rw(2, 7, 0.0f);
        rw(2, 10, c.stress);
        rw(2, 8, c.allowable);
        store(15);
        run(11);
        const std::string mark = c.marked ? BendingMark : " ";
        EXPECT_EQ(field("B_RL0081", 8), c.verdict) << c.stress;
        EXPECT_EQ(field("B_RL0081", 9), mark) << c.stress;
        EXPECT_EQ(field("B_RL0057", 24), mark) << c.stress;
    }

    // The two tube stresses the calculation keeps (2/50 at Ft,min, 4/82 at
    // Ft,max): the tension check takes the larger magnitude against 2/14, the
    // compression check the smaller stress against the larger of 2/24, 2/25.
    struct Tube {
        float sigma1, sigma2, tensionAllowable;  // R 2.50, R 4.82, R 2.14
        float buckling1, buckling2;              // R 2.24, R 2.25
        float largest, least;
        bool tensionMarked, compressionMarked;
        const char *tensionVerdict, *compressionVerdict;  // |sigma t|,max <= 2/14; |sigma t,min| <= 50
    };
    for (const Tube& t : {Tube{90.0f, -50.0f, 100.0f, 40.0f, 50.0f, 90.0f, -50.0f, false, false, "OK", "OK"},
                          Tube{101.0f, -51.0f, 100.0f, 50.0f, 40.0f, 101.0f, -51.0f, true, true, "FAIL", "FAIL"},
                          // Both tubes in tension: no buckling records.
                          Tube{90.0f, 80.0f, 100.0f, 40.0f, 50.0f, 90.0f, 80.0f, false, false, "OK", ""},
                          // A compression of 120 is beyond the allowable of 100 too.
                          Tube{-120.0f, 10.0f, 100.0f, 40.0f, 50.0f, 120.0f, -120.0f, true, true, "FAIL",
                               "FAIL"}}) {
        emitted.clear();
        rw(2, 50, t.sigma1);
        rw(4, 82, t.sigma2);
        rw(2, 14, t.tensionAllowable);
        rw(2, 24, t.buckling1);
        rw(2, 25, t.buckling2);
        store(15);
        run(11);
        EXPECT_FLOAT_EQ(number("B_RL0089", 0), t.sigma1);
        EXPECT_FLOAT_EQ(number("B_RL0089", 1), t.sigma2);
        EXPECT_FLOAT_EQ(number("B_RL0089", 2), t.largest);
        EXPECT_EQ(field("B_RL0089", 5), t.tensionVerdict) << t.sigma1;
        EXPECT_EQ(field("B_RL0089", 6), t.tensionMarked ? TubeMark : " ") << t.sigma1;  // "B01" when met
        if (t.least > 0.0f) {
            const Codes all = codes();
            EXPECT_TRUE(std::find(all.begin(), all.end(), "0096") == all.end());
            continue;
        }
        EXPECT_FLOAT_EQ(number("B_RL0096", 2), t.least);
        EXPECT_EQ(field("B_RL0096", 5), t.compressionVerdict) << t.sigma1;
        EXPECT_EQ(field("B_RL0096", 6), t.compressionMarked ? TubeMark : " ") << t.sigma1;
        EXPECT_FLOAT_EQ(number("B_RL0096", 4), 50.0f);  // the larger buckling allowable
    }
}

// The joint loads V1 to V3 of the governing case and the weld load by item
// 1054: words 899/900 for cases 1 to 4, 901/902 above. Joint-load tables
// that hold nothing (no fixed-tubesheet joint calculation ran) leave the
// weld's own load as Lallow, or no Lallow and the reason.
TEST_F(FloatingAsmeReportTest, JointAndWeldLoads) {
    struct Case {
        float jointIndexWord, governing, item;
        float weld, v1, v3;
        bool tables = true;
    };
    // Joint index word 0 is joint 1; joint 1 is kind 3 (word 626). Tables
    // at kind 3: V1 = word 53 + 10n + 3, V2 = word 183 + 10n + 3.
    // n = 2: V1 word 76 = 100, V2 word 206 = 200; n = 5: V1 word 106 = 120,
    // V2 word 236 = 220. Weld words 899..902 = 40, 60, 80, 150.
    const Case cases[] = {
        {0.0f, 2.0f, 1.0f, 40.0f, 100.0f, 40.0f},   // L below V1: V3 = L
        {1.0f, 2.0f, 2.0f, 60.0f, 100.0f, 60.0f},
        {0.0f, 5.0f, 1.0f, 80.0f, 120.0f, 80.0f},
        {1.0f, 5.0f, 2.0f, 150.0f, 120.0f, 120.0f},  // L above V1: V3 = V1
        {1.0f, 2.0f, 3.0f, std::nanf(""), 100.0f, 100.0f},  // no weld load: "-"
        {1.0f, 0.0f, 1.0f, 40.0f, 10.0f, 10.0f},    // case 0 is case 1: V1 word 66
        {1.0f, 2.0f, 1.0f, 40.0f, 0.0f, 40.0f, false},  // no tables: the weld's 40
        {1.0f, 2.0f, 3.0f, std::nanf(""), 0.0f, 0.0f, false},  // neither: not checked
    };
    TSWORK.frontLetter = 'a';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.governing * 10 + c.item);
        emitted.clear();
        TTJCOM = {};
        TTJCOM(23) = c.jointIndexWord;
        TTJCOM(626) = 3.0f;
        if (c.tables) {
            TTJCOM(66) = 10.0f;
            TTJCOM(76) = 100.0f;
            TTJCOM(206) = 200.0f;
            TTJCOM(106) = 120.0f;
            TTJCOM(236) = 220.0f;
        }
        TTJCOM(899) = 40.0f;
        TTJCOM(900) = 60.0f;
        TTJCOM(901) = 80.0f;
        TTJCOM(902) = 150.0f;
        INPARR(in::TubeJointOption) = c.item;
        rw(2, 59, c.governing);
        rw(4, 83, 30.0f);
        rw(2, 50, 500.0f);
        rw(4, 82, -300.0f);
        rw(1, 2, 0.75f);
        rw(1, 3, 0.065f);
        store(15);
        run(11);
        ASSERT_EQ(record("B_RL0090").fields.size(), 14u);
        if (std::isnan(c.weld)) {
            EXPECT_EQ(field("B_RL0090", 6), "-");
        } else {
            EXPECT_FLOAT_EQ(number("B_RL0090", 6), c.weld);
        }
        if (c.v1 > 0.0f) EXPECT_FLOAT_EQ(number("B_RL0090", 7), c.v1);
        else EXPECT_EQ(field("B_RL0090", 7), "-");
        EXPECT_EQ(field("B_RL0090", 5), "-");  // no MASTARR(39,28)
        // Wt = 500 x Pi x (0.75 - 0.065) x 0.065 = 69.94, against Lallow V3.
        EXPECT_EQ(field("B_RL0090", 4), "70 lbf");
        EXPECT_EQ(field("B_RL0090", 10), "70 lbf");
        if (c.v3 > 0.0f) {
            EXPECT_FLOAT_EQ(number("B_RL0090", 9), c.v3);
            EXPECT_FLOAT_EQ(number("B_RL0090", 11), c.v3);
            EXPECT_EQ(field("B_RL0090", 12), c.v3 >= 69.94f ? "OK" : "FAIL");
            EXPECT_EQ(field("B_RL0090", 13), " ");
        } else {
            EXPECT_EQ(field("B_RL0090", 11), "-");
            EXPECT_EQ(field("B_RL0090", 12), "not checked");
            EXPECT_NE(field("B_RL0090", 13).find("App. A"), std::string::npos) << field("B_RL0090", 13);
        }
    }
}

// Shear: the rule shears the plate on Do = 2 ro + dt = 2 x 11.3125 + 0.75 =
// 23.375 in, the diameter the page prints (a job asking for the layout's DL
// hears that this rule does not take it). The limit 3.2 S mu h/Do = 3.2 x
// 20000 x 0.25 x 1.0 / 23.375 = 684.49 psi; the calculation works
// tau = (1/(2 mu)) (ao/h) P on either page: P -300: (1/(2 x 0.25)) x
// (11.6875 / 1.0) x (-300) = -7012.5, printed -7013, within 0.8 S = 16000.
// P -800 exceeds the limit: the shear page B_RL0085, tau -18700 above 16000.
TEST_F(FloatingAsmeReportTest, ShearOnDoTheLimitChoosesThePageAndTheCheckHasItsVerdict) {
    struct Case {
        float P, tau, item89;
        const char* code;
        const char* printed;
        const char* verdict;
        bool note;
    };
    const Case cases[] = {
        {-300.0f, -7012.5f, 0.0f, "B_RL0084", "-7013 psi", "OK", false},
        {-800.0f, -18700.0f, 2.0f, "B_RL0085", "-18700 psi", "FAIL", true},
    };
    for (const Case& t : cases) {
        emitted.clear();
        clearRecords();
        TSWORK.frontLetter = 'a';
        INPARR(in::ShearCheckDiameter) = t.item89;
        MASTARR(comp::Tubes, col::EquivalentTubeLimit) = 20.5f;  // the layout's DL: not on the page
        rw(2, 7, t.P);
        rw(1, 8, 20000.0f);
        rw(1, 64, 0.25f);
        rw(1, 9, 11.6875f);
        rw(1, 10, 11.3125f);
        rw(1, 2, 0.75f);
        rw(1, 61, 1.0f);
        rw(4, 52, 23.375f);
        rw(2, 48, t.tau);
        rw(2, 49, 16000.0f);
        store(15);
        run(11);
        const Codes c = codes();
        const std::string other = std::string(t.code) == "B_RL0084" ? "0085" : "0084";
        EXPECT_EQ(std::count(c.begin(), c.end(), other), 0) << t.code;
        ASSERT_EQ(record(t.code).fields.size(), 14u);
        const float ro = number(t.code, 0), dt = number(t.code, 1);
        EXPECT_NEAR(2.0f * ro + dt, number(t.code, 2), 1e-4f);
        EXPECT_EQ(field(t.code, 2), "23.3750 in");
        EXPECT_NEAR(number(t.code, 4), 684.49f, 0.05f);
        const float mu = number(t.code, 5), ao = number(t.code, 6), h = number(t.code, 7);
        const float p = number(t.code, 8);
        EXPECT_NEAR(p / (2.0f * mu) * ao / h, t.tau, 0.5f);
        EXPECT_EQ(field(t.code, 9), t.printed);
        EXPECT_EQ(field(t.code, 10).find("not used") != std::string::npos, t.note) << field(t.code, 10);
        EXPECT_EQ(field(t.code, 13), t.verdict);
    }
}

// The shell and channel pages end with the check the calculation makes: the
// larger shell stress (5/2) against 3 Ss (2/30), the larger channel stress
// (5/5) against 3 Sc (2/34). Shell 58000 <= 60045 OK; channel 61000 > 60045
// FAIL.
TEST_F(FloatingAsmeReportTest, ShellAndChannelPagesEndWithTheirCheck) {
    TSWORK.frontLetter = 'a';
    rw(5, 2, 58000.0f);
    rw(2, 30, 60045.0f);
    rw(5, 5, 61000.0f);
    rw(2, 34, 60045.0f);
    store(15);
    run(11);
    ASSERT_EQ(record("B_RL0097").fields.size(), 39u);
    EXPECT_EQ(field("B_RL0097", 36), "58000 psi");
    EXPECT_EQ(field("B_RL0097", 37), "60045 psi");
    EXPECT_EQ(field("B_RL0097", 38), "OK");
    ASSERT_EQ(record("B_RL0098").fields.size(), 31u);
    EXPECT_EQ(field("B_RL0098", 28), "61000 psi");
    EXPECT_EQ(field("B_RL0098", 30), "FAIL");
}

// Tube buckling: the factor beside fs is the rim's Ft(Xa) (5/42) that the
// calculation's fs = 3.25 - 0.5 Ft(Xa) takes, neither the chart's Fq (5/7)
// nor Ft,min (2/13); fs its own word 2/21; Zw is Zv (1/83), its value at the
// rim. The pressures of the governing case from tables 0 and 1.
TEST_F(FloatingAsmeReportTest, BucklingFactorAndGoverningPressures) {
    TSWORK.frontLetter = 'a';
    rw(2, 7, 10.0f);
    rw(2, 9, 2.0f);
    rw(4, 77, 0.5f);  // a word of another calculation's layout: not Zw
    rw(2, 13, -0.75f);  // Ft,min of the tube stresses, not the buckling factor's Fq
    rw(5, 7, 3.9265f);  // the chart's Fq: no factor of fs
    rw(5, 42, 3.15625f);  // Ft(Xa)
    rw(1, 83, 0.125f);    // Zv
    rw(1, 82, 1.0f);
    rw(1, 62, 2.0f);
    rw(2, 59, 3.0f);
    table(0, 1, 1, 3, 150.0f);  // Ps of case 3
    table(1, 1, 1, 3, 75.0f);   // Pt of case 3
    table(0, 1, 1, 1, 999.0f);
    store(15);
    run(11);
    EXPECT_NEAR(number("B_RL0092", 4), 3.15625f, 1e-4f);
    EXPECT_NEAR(number("B_RL0092", 2), 0.125f, 1e-6f);
    EXPECT_EQ(field("B_RL0092", 5), "-");  // R 2.21 not above 0
    EXPECT_FLOAT_EQ(number("B_RL0071", 1), 150.0f);
    EXPECT_FLOAT_EQ(number("B_RL0071", 2), 75.0f);
    EXPECT_FLOAT_EQ(number("B_RL0080", 1), 150.0f);
    EXPECT_FLOAT_EQ(number("B_RL0080", 3), 75.0f);
}

// The two tube factors are named by their values: Ft,min the smaller with
// its stress, whichever word holds it. sigma t = [(Ps xs - Pt xt) - P Ft]/(xt
// - xs) with Ps 0, Pt 300, P -300, xs 0.6129, xt 0.7653: Ft 2.7324 gives
// (-229.59 + 819.72)/0.1524 = 3872 psi, Ft -0.6232 gives (-229.59 -
// 186.96)/0.1524 = -2733 psi.
TEST_F(FloatingAsmeReportTest, TubeFactorsAreNamedByTheirValues) {
    struct Case {
        float outerFt, outerStress, otherFt, otherStress;
    };
    for (const Case& k : {Case{2.7324f, 3872.0f, -0.6232f, -2733.0f}, Case{-0.6232f, -2733.0f, 2.7324f, 3872.0f}}) {
        TSWORK.frontLetter = 'a';
        rw(2, 7, -300.0f);
        rw(2, 13, k.outerFt);
        rw(2, 50, k.outerStress);
        rw(4, 83, k.otherFt);
        rw(4, 82, k.otherStress);
        store(15);
        run(11);
        EXPECT_NEAR(number("B_RL0086", 0), -0.6232f, 1e-4f);
        EXPECT_NEAR(number("B_RL0086", 2), 2.7324f, 1e-4f);
        // Ft,min and its stress, then Ft,max and its stress (9 fields each).
        EXPECT_NEAR(number("B_RL0087", 5), -0.6232f, 1e-4f);
        EXPECT_NEAR(number("B_RL0087", 8), -2733.0f, 1.0f);
        EXPECT_NEAR(number("B_RL0087", 14), 2.7324f, 1e-4f);
        EXPECT_NEAR(number("B_RL0087", 17), 3872.0f, 1.0f);
    }
}

// The readers answer "not a number" for a place the records do not keep.
TEST(AsmeBlocks, CheckedReaders) {
    ResetUhxRecords();
    UHXARR(46, 2, 1, 7) = 5.0f;
    EXPECT_EQ(asme_blocks::caseTable(45, 2, 1, 7), 5.0f);
    EXPECT_TRUE(std::isnan(asme_blocks::caseTable(45, 2, 1, 8)));  // row 8 not kept
    EXPECT_TRUE(std::isnan(asme_blocks::caseTable(69, 1, 1, 1)));  // table 69 not kept
    EXPECT_TRUE(std::isnan(asme_blocks::caseTable(0, 5, 1, 1)));
    EXPECT_TRUE(std::isnan(asme_blocks::caseTable(-1, 1, 1, 1)));

    TSASRES.asmeWord(170 + 1 + 2 * 2 + 8 * 6) = 7.0f;  // Mts (t 2, Y 3, k 7)
    EXPECT_EQ(asme_blocks::caseArray(170, 2, 3, 7), 7.0f);
    EXPECT_TRUE(std::isnan(asme_blocks::caseArray(170, 3, 1, 1)));
    EXPECT_TRUE(std::isnan(asme_blocks::caseArray(170, 1, 1, 8)));
    EXPECT_FALSE(asme_blocks::caseArrayWord(2270, 2, 4, 7).has_value());
    EXPECT_TRUE(std::isnan(asme_blocks::asmeWord(2273)));
    TSASRES.asmeWord(170 + 1 + 2 * 2 + 8 * 6) = 0.0f;

    TTJCOM = {};
    TTJCOM.setMethod(3);
    EXPECT_EQ(asme_blocks::jointMethod(), 3);
    EXPECT_TRUE(std::isnan(asme_blocks::jointWord(906)));
    TTJCOM(23) = 14.0f;
    EXPECT_EQ(asme_blocks::jointIndex(), 10);
    TTJCOM(23) = std::nanf("");
    EXPECT_EQ(asme_blocks::jointIndex(), 1);
    TTJCOM(627) = 11.0f;
    EXPECT_FALSE(asme_blocks::jointKind(2).has_value());
    EXPECT_TRUE(std::isnan(asme_blocks::jointTable(1, 11, 1)));
    EXPECT_TRUE(std::isnan(asme_blocks::jointTable(1, 1, 14)));
    TTJCOM(53 + 130 + 10) = 4.0f;
    EXPECT_EQ(asme_blocks::jointTable(1, 10, 13), 4.0f);
    EXPECT_FALSE(asme_blocks::wholeNumber(3.0e9f, 1, 10).has_value());
    EXPECT_EQ(asme_blocks::wholeNumber(10.9f, 1, 10), 10);
    TTJCOM = {};
}

}  // namespace
}  // namespace pyrle
