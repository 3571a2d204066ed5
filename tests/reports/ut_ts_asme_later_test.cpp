// The U-tube tubesheet report (ASME rules) after its set-up, through the page
// recorder with a set-up context built by hand: the record order and page
// headings by configuration, the fields of the checks, the shell and channel
// warnings, the load-case table and the closing records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "output/unit_table.h"
#include "reports/tubesheets_asme/ut_ts_asme.h"
#include "services/results.h"
#include "support/field_record.h"
#include "support/posted_messages.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using test::Posted;
using test::setVoc;
using test::setVocD;
using Codes = std::vector<std::string>;
using ut_ts_asme::Context;

using Emitted = test::EmittedRecord;

// Element (t, Y, k) of case array n.
std::int64_t at(std::int64_t n, std::int64_t t, std::int64_t y, std::int64_t k) {
    return n + (t - 1) + 2 * (y - 1) + 8 * (k - 1);
}
// Word n of the report's numbering, as the calculation leaves it.
void put(std::int64_t n, float v) {
    if (n >= 2273 && n <= 2296) TSASRES.pair((n - 2271) / 2, (n - 2271) % 2 + 1) = v;
    else utube_words::set(n, v);
}

class UtLaterRecordsTest : public test::RecordsTest {
protected:
    void SetUp() override {
        test::RecordsTest::SetUp();
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, dir_.str() + "JOB1.RVT", "2", "BATCH", "UTLR"));
        ResetPageEmitter();
        RUNCTL.reportOff = 0;
        units(1.0f);
        OUTUNI(1);
        CURCOD() = 1.0f;
        setVoc(1, 33, "REDUCED LOAD CASES");
        setVoc(1, 51, "BENDING STRESS NOT WITHIN ITS ALLOWABLE");
        setVoc(1, 52, "REQUIRED THICKNESS ABOVE THE GIVEN ONE");
        setVoc(1, 53, "CHANNEL STRESS ABOVE ITS ALLOWABLE");
        setVoc(1, 56, "SHELL STRESS ABOVE ITS ALLOWABLE");
        setVoc(6, 11, "Front tubesheet");
        setVocD(3, 27, "Triangular");
        setVocD(3, 28, "Square");
        context.mode = "DO ";
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            for (int h = headings; h < static_cast<int>(RUNSET(run::PageCounter)); ++h) sequence.push_back("PH");
            headings = static_cast<int>(RUNSET(run::PageCounter));
            sequence.emplace_back(code);
            emitted.push_back(Emitted{std::string(code), RecordFields(record)});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        CURCOD() = 0.0f;
        test::RecordsTest::TearDown();
    }
    void run() {
        headings = static_cast<int>(RUNSET(run::PageCounter));
        ut_ts_asme::laterRecords(context);
        for (int h = headings; h < static_cast<int>(RUNSET(run::PageCounter)); ++h) sequence.push_back("PH");
    }
    const Emitted& record(const std::string& code) const {
        for (const Emitted& e : emitted)
            if (e.code == code) return e;
        static const Emitted none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }
    void fresh() {
        emitted.clear();
        sequence.clear();
        TSASRES = {};
        MASTARR = {};
        INPARR = {};
        TSFXRS = {};
        ResetMessageMemory();
        posted();
        units(1.0f);
    }

    Context context;
    std::vector<Emitted> emitted;
    Codes sequence;
    int headings = 0;
};

TEST_F(UtLaterRecordsTest, RecordsAndPageHeadingsFollowTheConfiguration) {
    struct Case {
        char letter;
        Codes expected;
    };
    // Worked from the record sequence: a heading opens the geometry, the ratios,
    // the elastic constants, the channel record, M*, the bending stress and the
    // shell and channel stresses; the block counter adds one whenever it
    // reaches 2 (after B_RL0119 or B_RL0121 it stands at 1). No flanged
    // extension and no closing record here.
    const Case cases[] = {
        {'d', {"PH", "B_RL0102", "B_RL0103", "PH", "B_RL0104", "B_RL0105", "PH", "B_RL0106", "B_RL0111", "PH",
               "B_RL0115", "B_RL0118", "PH", "B_RL0119", "B_RL0120", "PH", "B_RL0127"}},
        {'a', {"PH", "B_RL0102", "B_RL0103", "PH", "B_RL0104", "B_RL0105", "PH", "B_RL0106", "B_RL0107", "PH",
               "B_RL0109", "B_RL0111", "PH", "B_RL0112", "B_RL0118", "PH", "B_RL0119", "B_RL0120", "PH",
               "B_RL0121", "B_RL0122", "PH", "B_RL0124", "B_RL0128", "B_RL0129", "B_RL0130", "B_RL0131",
               "B_RL0132", "B_RL0133", "PH"}},
        {'b', {"PH", "B_RL0102", "B_RL0103", "PH", "B_RL0104", "B_RL0105", "PH", "B_RL0106", "B_RL0107", "PH",
               "B_RL0110", "B_RL0111", "PH", "B_RL0113", "B_RL0118", "PH", "B_RL0119", "B_RL0120", "PH",
               "B_RL0121", "PH", "B_RL0125", "B_RL0128", "B_RL0129", "B_RL0131", "B_RL0132", "PH"}},
        {'e', {"PH", "B_RL0102", "B_RL0103", "PH", "B_RL0104", "B_RL0105", "PH", "B_RL0106", "B_RL0108", "PH",
               "B_RL0109", "B_RL0111", "PH", "B_RL0116", "B_RL0118", "PH", "B_RL0119", "B_RL0120", "PH",
               "B_RL0123", "B_RL0126", "PH", "B_RL0128", "B_RL0130", "B_RL0131", "B_RL0133"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        fresh();
        context.letter = c.letter;
        run();
        EXPECT_EQ(sequence, c.expected);
    }
    // The empty records carry no field.
    EXPECT_TRUE(record("B_RL0108").fields.empty());
}

TEST_F(UtLaterRecordsTest, FlangedExtensionAndClosingRecordsEndTheReport) {
    struct Case {
        const char* name;
        float extension, item1638, noTubes3716, baffle, limit15, limit16, band20, band21;
        Codes tail;
    };
    // Letter d leaves the block counter at 0 after the heading before
    // B_RL0127; the closing part adds 1 before B_MB0001 and 1 after it (a
    // heading), then 1 after B_MB0054 (a heading when B_MB0001 was left out).
    const Case cases[] = {
        {"both", 2.5f, 0.0f, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, {"B_RL0127", "B_MB0001", "PH", "B_MB0054"}},
        {"item 1638 = 1", 2.5f, 1.0f, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, {"B_RL0127", "B_MB0054", "PH"}},
        {"no extension", 0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 12.0f, 0.0f, {"B_RL0127", "B_MB0054", "PH"}},
        {"rear band above its limit", 0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 11.0f, {"B_RL0127", "B_MB0054", "PH"}},
        {"band within limits", 0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 10.0f, 10.0f, {"B_RL0127"}},
        {"(37,16) = 2 looks at the baffle only", 0.0f, 0.0f, 2.0f, 0.0f, 10.0f, 10.0f, 12.0f, 11.0f, {"B_RL0127"}},
        {"(37,16) = 2 with baffle type 5", 0.0f, 0.0f, 2.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, {"B_RL0127", "B_MB0054", "PH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        context.letter = 'd';
        put(2291, c.extension);
        INPARR(in::TubesheetConstruction) = c.item1638;
        MASTARR(comp::TubeProjections, col::ThicknessNoteForm) = c.noTubes3716;
        MASTARR(comp::Baffles, col::Type) = c.baffle;
        MASTARR(comp::FrontTubesheetWork, col::DimF) = c.limit15;
        MASTARR(comp::RearTubesheetWork, col::DimF) = c.limit16;
        TSFXRS.untubedBand(20) = c.band20;
        TSFXRS.untubedBand(21) = c.band21;
        run();
        const Codes tail(sequence.begin() + 16, sequence.end());
        EXPECT_EQ(tail, c.tail);
    }
}

TEST_F(UtLaterRecordsTest, ClosingRecordPrintsUnitModulusAndLeavesTheModulusInPlace) {
    context.letter = 'd';
    MASTARR(comp::Baffles, col::Type) = 5.0f;
    put(1, 29000000.0f);
    put(2291, 0.5f);
    put(2273, 40.0f);   // G
    put(2283, 20000.0f);  // S of the first condition
    put(2285, 17500.0f);  // S of the second condition
    TSFXRS.untubedBand(13) = 0.25f;
    run();
    const Emitted& closing = record("B_MB0054");
    ASSERT_EQ(closing.fields.size(), 13u);
    EXPECT_EQ(closing.fields[4], "0.25");  // E00L3300, word 13
    EXPECT_EQ(closing.fields[5], "1");     // the unit modulus, E00L3300
    EXPECT_FLOAT_EQ(utube_words::read(1), 29000000.0f);
    // The flanged extension in the order G, hG, S second, S first, ...
    const Emitted& extension = record("B_MB0001");
    ASSERT_EQ(extension.fields.size(), 13u);
    EXPECT_EQ(extension.fields[0], "40.0 in");
    EXPECT_EQ(extension.fields[2], "17500 psi");
    EXPECT_EQ(extension.fields[3], "20000 psi");
    EXPECT_EQ(extension.fields[10], "0.5 in");

    // A second call prints E from word 1 again, and E* from the set-up's product.
    emitted.clear();
    context.product = 29000000.0f * 0.5f;
    run();
    const Emitted& constants = record("B_RL0111");
    ASSERT_EQ(constants.fields.size(), 11u);
    EXPECT_EQ(constants.fields[5], "14500000");  // E* = 29 000 000 x 0.5
    EXPECT_EQ(constants.fields[8], "29000000");  // E
}

TEST_F(UtLaterRecordsTest, GeometryRecordReadsTheIndexedWordsAndDashesWhatIsNotGiven) {
    context.letter = 'a';
    context.index = 2;
    context.selector = 2;
    context.governingCase = 3;
    context.layoutDl = 30.0f;
    context.thicknessSum = 2.25f;
    MASTARR(comp::FrontTubesheet, col::Thickness) = 2.0f;
    context.outerLimitDiameter = 33.5f;  // Do, whatever word 23 holds
    put(23, 99.0f);
    put(2268, 0.8f);    // rho of tubesheet 2 (word 2266 + t)
    put(2270, 1.75f);   // expanded length of tubesheet 2
    put(1406, 2.5f);    // h of tubesheet 2
    put(at(1411, 2, 2, 3), 150.0f);  // Ps at (t, Y, L)
    put(at(1467, 2, 2, 3), 75.5f);   // Pt
    put(at(1237, 1, 2, 4), 2.1f);    // a required thickness above 2.0
    put(97, 0.0f);
    put(98, -1.0f);
    INPARR(in::TubeWallAllowance) = 0.0f;
    run();
    const Emitted& g = record("B_RL0102");
    ASSERT_EQ(g.fields.size(), 32u);
    EXPECT_EQ(g.fields[4], "33.5000 in");  // Do: lengths keep four decimals
    EXPECT_EQ(g.fields[6], "0.8");      // E00L3300
    EXPECT_EQ(g.fields[7], "1.7500 in");
    EXPECT_EQ(g.fields[16], "-");       // item 1491 not given
    EXPECT_EQ(g.fields[19], "-");       // C of 0
    EXPECT_EQ(g.fields[20], "-");       // bolt load below 0
    EXPECT_EQ(g.fields[27], "2.5000 in");  // h
    EXPECT_EQ(g.fields[28], "2.2500 in");
    EXPECT_EQ(g.fields[29], "REQUIRED THICKNESS ABOVE THE GIVEN ONE");
    EXPECT_EQ(g.fields[30], "150 psi");   // E00A1300: one decimal, trailing zero dropped
    EXPECT_EQ(g.fields[31], "75.5 psi");
    EXPECT_FLOAT_EQ(utube_words::read(23), 99.0f);

    // The reduced load-case set compares case 3 of the second tubesheet alone.
    fresh();
    context.loadCaseOption = 2;
    put(at(1237, 1, 2, 4), 2.1f);
    put(at(1237, 2, 2, 3), 1.5f);
    MASTARR(comp::FrontTubesheet, col::Thickness) = 2.0f;
    run();
    EXPECT_EQ(record("B_RL0102").fields[29], " ");
}

TEST_F(UtLaterRecordsTest, LabelsFollowThePatternCodeTheHeadTypeAndTheLetter) {
    struct Case {
        char letter;
        float pattern;
        int headFlag;
        const char* patternName;
        const char* patternLabel;
        const char* kLabel;
    };
    const Case cases[] = {
        {'a', 1.0f, 1, "Triangular", "1", "31"},
        {'e', 3.0f, 0, "Square", "2", "34"},
        {'b', 2.0f, 0, "Triangular", "1", "32"},
        {'d', 4.0f, 0, "Square", "2", "33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        fresh();
        setVocD(3, 27, "Triangular");
        context.letter = c.letter;
        context.headFlag = c.headFlag;
        context.headFactor = c.headFlag == 1 ? 2.0f : 1.0f;
        put(96, c.pattern);
        run();
        const Emitted& constants = record("B_RL0106");
        ASSERT_EQ(constants.fields.size(), 9u);
        EXPECT_EQ(constants.fields[0], c.patternName);
        EXPECT_EQ(constants.fields[5], c.patternLabel);
        EXPECT_EQ(record("B_RL0111").fields[3], c.kLabel);
        if (c.letter == 'a') {
            const Emitted& channel = record("B_RL0109");
            ASSERT_EQ(channel.fields.size(), 33u);
            EXPECT_EQ(channel.fields[18], "2.0000");  // head factor, four decimals
            EXPECT_EQ(channel.fields[19], "28)");
        }
    }
    // A pattern name in another language changes no label.
    fresh();
    setVocD(3, 27, "Dreieck");
    context.letter = 'a';
    put(96, 1.0f);
    run();
    EXPECT_EQ(record("B_RL0106").fields[5], "1");
}

TEST_F(UtLaterRecordsTest, IndexesOutsideTheirArraysPrintDashes) {
    context.letter = 'd';
    context.governingCase = 3;
    put(2248, 3.0f);  // i1 beyond the two tubesheets
    put(2249, 1.0f);
    put(at(564, 2, 1, 3), 0.5f);
    run();
    EXPECT_EQ(record("B_RL0111").fields[10], "-");
    // A governing load case beyond 7 names no element of a case array.
    fresh();
    context.letter = 'd';
    context.governingCase = 9;
    put(2248, 1.0f);
    put(2249, 1.0f);
    run();
    EXPECT_EQ(record("B_RL0111").fields[10], "-");
    EXPECT_EQ(record("B_RL0102").fields[30], "-");  // Ps
    EXPECT_EQ(record("B_RL0115").fields[4], "-");   // W* of case 9
}

TEST_F(UtLaterRecordsTest, BendingRemarkWhenTheCheckFailsOrCannotBeMade) {
    struct Case {
        float allowable, sigma;
        bool remark;
    };
    const Case cases[] = {
        {-5.0f, 0.0f, true},          // a negative allowable
        {0.0f, 0.0f, true},           // no allowable: the check cannot be made
        {20000.0f, 25000.0f, true},   // above
        {20000.0f, -25000.0f, true},  // above in magnitude
        {20000.0f, -15000.0f, false},
        {20000.0f, 20000.0f, false},  // equal is within
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sigma);
        fresh();
        context.letter = 'd';
        context.governingCase = 2;
        context.bendingAllowable = c.allowable;
        put(at(845, 1, 1, 2), c.sigma);
        run();
        const Emitted& bending = record("B_RL0119");
        ASSERT_EQ(bending.fields.size(), 10u);
        EXPECT_EQ(bending.fields[5], c.remark ? "BENDING STRESS NOT WITHIN ITS ALLOWABLE" : " ");
    }
}

// Shell and channel stresses of a case set: Es = word 3 in the cases marked
// `same`, another modulus elsewhere.
struct WarningCase {
    const char* name;
    int option, caseSet;
    bool same[4];
    float sigmaS[4];
    std::vector<Posted> posted;
    bool shellRemark;
};

TEST_F(UtLaterRecordsTest, ShellWarningsHonourTheReducedSetAndTheCaseSetAndStaySet) {
    // Allowables: word 1530 = 25000 (first loop), word 1644 = 20000 (second).
    const WarningCase cases[] = {
        {"first loop, excess then a case within", 0, 0, {true, true, true, true}, {100, 30000, 100, 100},
         {{793, "Warning", 1, 30000.0f, 25000.0f}}, true},
        {"reduced set skips case 1", 2, 0, {true, true, true, true}, {30000, 100, 100, 100}, {}, false},
        {"case set 2 puts every case in the second loop", 0, 2, {true, true, true, true}, {100, 100, 22000, 100},
         {{793, "Warning", 1, 22000.0f, 20000.0f}}, true},
        {"second loop under the reduced set: case 3 only, case 4 clears nothing", 2, 0, {false, false, false, false},
         {30000, 30000, 22000, 100}, {{793, "Warning", 1, 22000.0f, 20000.0f}}, true},
        {"other modulus within the second allowable", 0, 0, {true, false, true, true}, {100, 19000, 24000, 100}, {},
         false},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        context.letter = 'b';
        context.loadCaseOption = c.option;
        INPARR(in::UtubeCaseSet) = static_cast<float>(c.caseSet);
        put(3, 29000000.0f);
        put(1530, 25000.0f);
        put(1644, 20000.0f);
        for (int k = 1; k <= 4; ++k) {
            put(at(1293, 1, 1, k), c.same[k - 1] ? 29000000.0f : 27000000.0f);
            put(at(1013, 1, 1, k), c.sigmaS[k - 1]);
        }
        CURCMP() = 11.0f;
        run();
        EXPECT_EQ(posted(), c.posted);
        EXPECT_EQ(CURCMP(), 11.0f);
        const Emitted& summary = record("B_RL0125");
        ASSERT_EQ(summary.fields.size(), 3u);
        EXPECT_EQ(summary.fields[0], c.shellRemark ? "SHELL STRESS ABOVE ITS ALLOWABLE" : " ");
    }
}

TEST_F(UtLaterRecordsTest, ChannelWarningGoesUnderComponentTwoAndTheSummaryShowsTheAllowableOfTheCheck) {
    // The summary prints beside each stress the allowable the warnings held
    // the governing case to: 1.5 S while the case kept the design modulus,
    // SPS once it was lowered, whatever the case's number.
    struct Case {
        const char* name;
        float governing, shellModulus, channelModulus;
        const char* shellAllowable;
        const char* channelAllowable;
    };
    const Case cases[] = {
        {"case 1, moduli kept", 1.0f, 29000000.0f, 29000000.0f, "26000 psi", "25000 psi"},
        {"case 3, shell lowered", 3.0f, 27000000.0f, 29000000.0f, "22000 psi", "25000 psi"},
        {"case 2, channel lowered", 2.0f, 29000000.0f, 28000000.0f, "26000 psi", "21000 psi"},
        {"case 3, no moduli kept", 3.0f, NAN, NAN, "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        context.letter = 'a';
        context.governingCase = static_cast<std::int64_t>(c.governing);
        put(2247, c.governing);
        put(3, 29000000.0f);
        put(4, 29000000.0f);
        put(1530, 26000.0f);
        put(1644, 22000.0f);
        put(1531, 25000.0f);
        put(1645, 21000.0f);
        for (int k = 1; k <= 4; ++k) {
            if (std::isfinite(c.shellModulus)) put(at(1293, 1, 1, k), k == 4 ? 29000000.0f : c.shellModulus);
            if (std::isfinite(c.channelModulus)) put(at(1349, 1, 1, k), k == 4 ? 29000000.0f : c.channelModulus);
        }
        put(at(1181, 1, 1, 4), 26000.0f);  // above 1531 in the first loop
        put(at(1181, 1, 1, 1), 1000.0f);
        run();
        if (std::isfinite(c.channelModulus)) {
            EXPECT_EQ(posted(), (std::vector<Posted>{{780, "Warning", 2, 26000.0f, 25000.0f}}));
        }
        const Emitted& summary = record("B_RL0124");
        ASSERT_EQ(summary.fields.size(), 6u);
        EXPECT_EQ(summary.fields[0], " ");
        EXPECT_EQ(summary.fields[2], c.shellAllowable);
        EXPECT_EQ(summary.fields[5], c.channelAllowable);  // with its unit, as the shell's
    }
}

TEST_F(UtLaterRecordsTest, LoadCaseTableShowsCaseThreeAloneUnderTheReducedSet) {
    context.letter = 'a';
    context.loadCaseOption = 2;
    put(3, 29000000.0f);
    put(1530, 25000.0f);
    put(1644, 20000.0f);
    put(2263, 3.0f);    // beta s of tubesheet 1
    put(2265, 0.25f);   // beta c of tubesheet 1
    context.bendingAllowable = 30000.0f;  // printed as 2 S in the table
    for (int k = 1; k <= 4; ++k) {
        put(2313 + 2 * (k - 1), 100.0f * k);            // W*
        put(at(1293, 1, 1, k), k == 4 ? 1.0f : 29000000.0f);  // Es; case 4 another modulus
        put(at(1942, 1, 1, k), 0.002f * k);             // delta s
        put(at(1349, 1, 1, k), 27000000.0f);            // Ec
    }
    run();
    // Rows of B_RL0131: its unit, then W* over the four cases.
    const Emitted& results = record("B_RL0131");
    ASSERT_EQ(results.fields.size(), 74u);
    EXPECT_EQ(Codes(results.fields.begin() + 1, results.fields.begin() + 5), (Codes{"-", "-", "300", "-"}));
    // Row 2 S after W*, M*, Mp, Mo (four values and two units each), M and
    // sigma (four values and a unit each): fields 35 to 38.
    EXPECT_EQ(Codes(results.fields.begin() + 35, results.fields.begin() + 39), (Codes{"-", "-", "30000", "-"}));
    // The shell coefficients always show four cases; delta s x 1000 with the
    // decimals of its row (five in US units).
    const Emitted& shell = record("B_RL0129");
    ASSERT_EQ(shell.fields.size(), 25u);
    EXPECT_EQ(Codes(shell.fields.begin() + 5, shell.fields.begin() + 9),
              (Codes{"3.0000", "3.0000", "3.0000", "3.0000"}));
    EXPECT_EQ(Codes(shell.fields.begin() + 17, shell.fields.begin() + 21),
              (Codes{"2.00000", "4.00000", "6.00000", "8.00000"}));
    // The beta c row of the channel shows all four cases, its other rows one.
    const Emitted& channel = record("B_RL0130");
    ASSERT_EQ(channel.fields.size(), 25u);
    EXPECT_EQ(Codes(channel.fields.begin() + 1, channel.fields.begin() + 5), (Codes{"-", "-", "27000000", "-"}));
    EXPECT_EQ(Codes(channel.fields.begin() + 5, channel.fields.begin() + 9),
              (Codes{"0.2500", "0.2500", "0.2500", "0.2500"}));
    // Allowable rows of the shell: case 3 designed at word 3 shows 1530; the
    // second row, blind to the option, shows 1644 for case 4.
    const Emitted& stresses = record("B_RL0132");
    ASSERT_EQ(stresses.fields.size(), 24u);
    EXPECT_EQ(Codes(stresses.fields.begin() + 16, stresses.fields.end()),
              (Codes{"-", "-", "25000", "-", "-", "-", "-", "20000"}));
}

TEST_F(UtLaterRecordsTest, LoadCaseTableKeepsEachRowsDecimalsAndUnits) {
    // Shell coefficients worked by hand for Ds = 703.175 mm, ts = 8.4125 mm,
    // nu s = 0.3: beta s = (12 x 0.91)**0.25/((711.5875 x 8.4125)**0.5)
    // = 1.817839/77.37068 = 0.023495; it printed as 0 with no decimals.
    context.letter = 'b';
    context.governingCase = 3;
    units(2.0f);
    OUTUNI(2);
    put(3, 192000.0f);
    put(1530, 207.0f);  // 1.5 Ss, Ss = 138
    put(1644, 414.0f);  // SPS,s
    put(2263, 0.023495f);
    context.bendingAllowable = 276.0f;
    put(1714, 110.4f);  // 0.8 S
    for (int k = 1; k <= 3; ++k) {
        put(at(1293, 1, 1, k), 192000.0f);  // cases 1 to 3 ran; case 4 did not
        put(at(1411, 1, 1, k), k == 1 ? 0.0f : -0.1f);
        put(at(1467, 1, 1, k), k == 2 ? 0.0f : 1.655f);
        put(at(845, 1, 1, k), 270.0f + k);
        put(at(2133, 1, 1, k), (k == 1 ? 0.0f : -0.1f) - (k == 2 ? 0.0f : 1.655f));
        // 3.2 S mu h/DL = 3.2 x 138 x 0.25 x 36/630 = 6.3086 N/mm2
        put(at(2189, 1, 1, k), 6.3086f);
    }
    put(at(901, 1, 1, 3), -2.06f);   // sigma s,m
    put(at(957, 1, 1, 3), -38.35f);  // sigma s,b
    put(at(1013, 1, 1, 3), 40.41f);  // sigma s
    run();
    // The two magnitudes of the shell's total stress are fields of their own.
    const Emitted& shellStress = record("B_RL0121");
    ASSERT_EQ(shellStress.fields.size(), 24u);
    EXPECT_EQ(Codes(shellStress.fields.begin() + 21, shellStress.fields.end()),
              (Codes{"2.06", "38.35", "40.41 N/mm2"}));
    const Emitted& pressures = record("B_RL0128");
    ASSERT_EQ(pressures.fields.size(), 19u);
    // Header (4 fields), then Ps, its unit, Pt: three decimals in each column.
    EXPECT_EQ(Codes(pressures.fields.begin() + 4, pressures.fields.begin() + 8),
              (Codes{"0.000", "-0.100", "-0.100", "-"}));
    EXPECT_EQ(Codes(pressures.fields.begin() + 9, pressures.fields.begin() + 13),
              (Codes{"1.655", "0.000", "1.655", "-"}));
    EXPECT_EQ(Codes(record("B_RL0129").fields.begin() + 5, record("B_RL0129").fields.begin() + 9),
              (Codes{"0.0235", "0.0235", "0.0235", "0.0235"}));
    const Emitted& results = record("B_RL0131");
    ASSERT_EQ(results.fields.size(), 74u);
    // sigma (fields 30 to 33) and 2 S keep two decimals.
    EXPECT_EQ(Codes(results.fields.begin() + 30, results.fields.begin() + 34),
              (Codes{"271.00", "272.00", "273.00", "-"}));
    EXPECT_EQ(results.fields[35], "276.00");
    // Ps - Pt (fields 45 to 48), then the pressure unit of the shear limit
    // (a pressure: 3.2 S mu h/DL), then the limit itself.
    EXPECT_EQ(Codes(results.fields.begin() + 45, results.fields.begin() + 49),
              (Codes{"-1.655", "-0.100", "-1.755", "-"}));
    EXPECT_EQ(results.fields[49], "N/mm2");
    EXPECT_EQ(Codes(results.fields.begin() + 50, results.fields.begin() + 54),
              (Codes{"6.309", "6.309", "6.309", "-"}));
    EXPECT_EQ(results.fields[54], "mm");  // the required thickness for shear below it
    EXPECT_EQ(results.fields[65], "110.40");
    // A case that did not run is held to neither allowable.
    const Emitted& stresses = record("B_RL0132");
    ASSERT_EQ(stresses.fields.size(), 24u);
    EXPECT_EQ(Codes(stresses.fields.begin() + 16, stresses.fields.end()),
              (Codes{"207.00", "207.00", "207.00", "-", "-", "-", "-", "-"}));
}

}  // namespace
}  // namespace pyrle
