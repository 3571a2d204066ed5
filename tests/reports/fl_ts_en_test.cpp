// The EN floating-tubesheet report through the page recorder: the page order
// of the front and rear tubesheets by configuration and paging rule, the
// formula texts by selector with rich text on and off, the governing
// combinations and marks, the value-or-dash fields and the cleared restore.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubesheet_report_records.h"
#include "data/tubesheet_work.h"
#include "data/uhx_records.h"
#include "data/words.h"
#include "entry/entry.h"
#include "services/result_store.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/tubesheets_other/fl_ts_en.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "support/field_record.h"
#include "support/report_rows.h"
#include "support/recording_host.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using test::readFile;
using test::setVoc;
using test::setVocD;

using Fields = std::vector<std::string>;

using Emitted = test::EmittedRecord;

using test::PageBreak;
const std::string Note = "BENDING STRESS ABOVE ITS ALLOWABLE";

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

bool startsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

class FloatingEnReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "FLEN"));
        ResetPageEmitter();
        ResetResultStore();
        ResetEnFloatingTubesheetReport();
        clearRecords();
        RUNSET(run::UnitSystem) = 1.0f;
        OUTUNI(1);
        setVoc(2, 13, "TUBESHEETS");
        setVoc(1, 51, Note);
        setVocD(3, 27, "Triangular");
        setVocD(3, 28, "Square");
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            // The headings issued since the last record, then the record.
            const std::size_t breaks = count(readFile(job.path() / "FLEN.RVO"), PageBreak);
            for (; seenBreaks < breaks; ++seenBreaks) order += order.empty() ? "PB" : " PB";
            const std::string c(code);
            order += (order.empty() ? "" : " ") + (c.substr(0, 4) == "B_EN" ? c.substr(6) : c.substr(2));
            emitted.push_back(Emitted{c, RecordFields(record)});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        ResetEnFloatingTubesheetReport();
        ResetResultStore();
        RUNSET(run::UnitSystem) = 0.0f;
        RUNFLG.RTFFLAG = 0;
        clearRecords();
    }
    static void clearRecords() {
        MASTARR = {};
        INPARR = {};
        COMPRSLT.A = {};
        UHXARR = {};
        CMPGEO.enExtension = {};
        CMPGEO.enFlangeExtThk = {};
        TSWORK = {};
    }
    static void rw(std::int64_t r, std::int64_t w, float v) { COMPRSLT.A(w, r) = v; }
    static void store(std::int64_t component) {
        std::int64_t status = 0;
        DSKIO(2, 3, 6, component, status);
    }
    // One report of tubesheet 11 or 12 from what set A holds now.
    void report(std::int64_t tubesheet) {
        store(tubesheet + 4);
        again(tubesheet);
    }
    void again(std::int64_t tubesheet) {
        emitted.clear();
        order.clear();
        seenBreaks = count(readFile(job.path() / "FLEN.RVO"), PageBreak);
        std::int64_t flag = 1;
        B_FLTSOE("DO ", tubesheet, flag);
        EXPECT_EQ(flag, 0);
    }
    const Fields& fields(const std::string& code, int nth = 1) const {
        for (const Emitted& e : emitted)
            if (e.code == code && --nth == 0) return e.fields;
        static const Fields none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }

    test::RecordingHost host;
    test::TempDir job;
    std::vector<Emitted> emitted;
    std::string order;  // "PB 57 58 ... MA0001": headings and record codes
    std::size_t seenBreaks = 0;
};

// Page order by tubesheet, configuration and the records that exist. Both
// plates print their tube and joint pages and B_EN0070 after the table. The
// counter stands at 1 after the fixed pages; each counted record adds 1 and
// the second opens a page (counted: 65, 66, the table, the rear A record, 71
// and 72).
TEST_F(FloatingEnReportTest, PageOrderByTubesheetAndConfiguration) {
    struct Case {
        std::int64_t tubesheet;
        char letter;
        float shell, channel;   // 5/2, 5/5
        bool stresses;          // rows 27 and 29 above 0
        const char* order;
    };
    const char* front = "PB 57 58 PB 59 60 PB 61 62 PB 63 64 PB 67 68";
    const char* rear = front;
    const Case cases[] = {
        // 65 opens a page, 66 shares it, the table opens the next; 71 shares
        // the table's page (count 1) and 72 opens one.
        {11, 'a', 5, 6, true, "PB 65 66 PB 69 70 71 PB 72"},
        // Neither: the table opens a page.
        {11, 'b', 0, 0, true, "PB 69 70 71 PB 72"},
        // Only 65: the table shares its page and 71 opens the next.
        {11, 'c', 5, 0, true, "PB 65 69 70 PB 71 72"},
        // Front d: no shell and channel checks after B_EN0070.
        {11, 'd', 0, 6, true, "PB 66 69 70"},
        // Front without stresses at the tubesheet.
        {11, 'e', 0, 0, false, "PB 69 70"},
        // Rear A: the channel totals (B_EN0072 form) before the checks.
        {12, 'A', 0, 0, true, "PB 69 70 72 PB 71 72"},
        {12, 'B', 0, 0, true, "PB 69 70"},
        {12, 'C', 5, 0, true, "PB 65 69 70"},
        {12, 'D', 0, 0, true, "PB 69 70"},
        // A rear letter without a configuration of its own takes the checks.
        {12, 'x', 0, 6, true, "PB 66 69 70 PB 71 72"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        clearRecords();
        (c.tubesheet == 11 ? TSWORK.frontLetter : TSWORK.rearLetter) = c.letter;
        rw(5, 2, c.shell);
        rw(5, 5, c.channel);
        rw(4, 51, 1.0f);
        const std::int64_t p = c.tubesheet - 10;
        if (c.stresses) {
            UHXARR(27, 1, p, 2) = 10.0f;
            UHXARR(29, 1, p, 3) = 20.0f;
        }
        report(c.tubesheet);
        EXPECT_EQ(order, std::string(c.tubesheet == 11 ? front : rear) + " " + c.order);
    }
}

TEST_F(FloatingEnReportTest, ClosingRecordsFollowTheirData) {
    TSWORK.frontLetter = 'a';
    TSWORK(tsworkword::ShellFilm) = 100.0f;
    TSWORK(tsworkword::TubeFilm) = 200.0f;
    TSWORK(tsworkword::Pattern) = 2.0f;  // triangular
    CMPGEO.enPair(15, 2) = 1.5f;  // e (page word 29), rear element: the front has none
    rw(4, 51, 1.0f);
    report(11);
    EXPECT_EQ(order, "PB 57 58 PB 59 60 PB 61 62 PB 63 64 PB 67 68 PB 69 70 MA0001 MA0002");
    const Fields& metal = fields("B_MA0001");
    ASSERT_EQ(metal.size(), 14u);
    EXPECT_EQ(metal[4], "-");  // the ASME pages' third length
    EXPECT_EQ(metal[8], "0.433*p**2-Pi/8*d**2");
    EXPECT_EQ(metal[10], "(Pi*d*L)/2");
    EXPECT_EQ(fields("B_MA0002").size(), 9u);

    // The rear prints its own element of the flanged extension; a missing
    // film coefficient leaves out both metal-temperature records.
    TSWORK(tsworkword::ShellFilm) = 0.0f;
    TSWORK.rearLetter = 'B';
    CMPGEO.enPair(13, 2) = 7.0f;  // Mo (page word 25), rear element
    report(12);
    EXPECT_EQ(order, "PB 57 58 PB 59 60 PB 61 62 PB 63 64 PB 67 68 PB 69 70 73 74");
    const Fields& required = fields("B_EN0074");
    ASSERT_EQ(required.size(), 4u);
    EXPECT_TRUE(startsWith(required[0], "7 ")) << required[0];
    EXPECT_TRUE(startsWith(required[1], "1.5 ")) << required[1];
    EXPECT_EQ(required[2], "-");  // no rear plate set: nothing built to check
    EXPECT_EQ(required[3], "-");
    EXPECT_EQ(fields("B_EN0073").size(), 16u);
}

TEST_F(FloatingEnReportTest, TextsBySelectorWithRichTextOnAndOff) {
    struct Case {
        char front, rear;
        float head, factor, joint;
        int rich;
        const char *pe, *peRef, *factorText, *factorNumber, *jointText, *category;
        const char *d0Front, *refFront, *d0Rear, *refRear;
    };
    const Case cases[] = {
        {'a', 'A', 0, 2, 4, 0, "Ps-Pt", "(13.6.4-13)", "2f", "3", "min[(fmin*(at/et);ft)]", "1",
         "(Ds + Dc) / 2", "(13.6.4-1)", "Dc", "-"},
        {'b', 'B', 4, 1.5f, 1, 0, "-Pt", "(13.6.4-14)", "1,5f", "4", "0,5*fmin*min[(ltx/dt);1,6)]", "2",
         "(Ds + Gc) / 2", "(13.6.4-2)", "Gc", "-"},
        {'c', 'C', 8, 1.5f, 7, 0, "-Pt", "(13.6.4-14)", "1,5f", "4", "0.6*fmin", "3", "(Ds + Gc) / 2",
         "(13.6.4-2)", "Gc", "-"},
        // Rear D has no formula: "-", not what the front's call chose.
        {'d', 'D', 7, 2, 3, 0, "Ps-Pt", "(13.6.4-13)", "2f", "3", "0.8*fmin", "4", "(Gs + Gc) / 2",
         "(13.6.4-3)", "-", "-"},
        {'e', 'D', 0, 2, 5, 0, "Ps-Pt", "(13.6.4-13)", "2f", "3", "min[(fmin*(at/et);ft)]", "1",
         "(Dc + Gs) / 2", "(13.6.4-3)", "-", "-"},
        // Rich text: identifiers for the formulas, references as they are.
        {'a', 'A', 0, 2, 6, 1, "EQUATION00369", "(13.6.4-13)", "EQUATION00371", "3", "EQUATION00374", "2",
         "EQUATION00377", "(13.6.4-1)", "EQUATION00382", "-"},
        {'b', 'B', 4, 1.5f, 2, 1, "EQUATION00370", "(13.6.4-14)", "EQUATION00371", "4", "EQUATION00375", "3",
         "EQUATION00378", "(13.6.4-2)", "EQUATION00381", "-"},
        {'d', 'D', 0, 2, 4, 1, "EQUATION00369", "(13.6.4-13)", "EQUATION00371", "3", "EQUATION00373", "1",
         "EQUATION00379", "(13.6.4-3)", "-", "-"},
        {'f', 'C', 0, 2, 10, 1, "EQUATION00369", "(13.6.4-13)", "EQUATION00371", "3", "EQUATION00376", "4",
         "EQUATION00380", "(13.6.4-3)", "EQUATION00381", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.front) + c.rear + (c.rich ? " rich" : ""));
        clearRecords();
        RUNFLG.RTFFLAG = c.rich;
        TSWORK.frontLetter = c.front;
        TSWORK.rearLetter = c.rear;
        INPARR(in::RearHeadType) = c.head;
        MASTARR(comp::Tubes, col::TubeJointType) = c.joint;
        rw(4, 45, c.factor);
        for (std::int64_t tubesheet : {11, 12}) {
            const bool front = tubesheet == 11;
            report(tubesheet);
            EXPECT_EQ(fields("B_EN0057")[1],
                      std::string(front ? "Fig. 13.6.1-2(" : "Fig. 13.6.1-3(") + (front ? c.front : c.rear) + ")");
            const Fields& pe = fields("B_EN0061");
            ASSERT_EQ(pe.size(), 7u);
            EXPECT_EQ(pe[4], c.pe);
            EXPECT_EQ(pe[6], c.peRef);
            const Fields& bending = fields("B_EN0062");
            ASSERT_EQ(bending.size(), 12u);
            EXPECT_EQ(bending[3], c.factorText);
            EXPECT_EQ(bending[4], c.factorNumber);
            const Fields& d0 = fields("B_EN0060");
            ASSERT_EQ(d0.size(), 9u);
            EXPECT_EQ(d0[1], front ? c.d0Front : c.d0Rear);
            EXPECT_EQ(d0[3], front ? c.refFront : c.refRear);
            const Fields& joint = fields("B_EN0067");
            ASSERT_EQ(joint.size(), 13u);
            EXPECT_EQ(joint[9], c.jointText);
            EXPECT_EQ(joint[11], c.category);
        }
    }
    // The area texts of the metal temperature, square layout.
    clearRecords();
    TSWORK(tsworkword::ShellFilm) = 1.0f;
    TSWORK(tsworkword::TubeFilm) = 1.0f;
    TSWORK(tsworkword::Pattern) = 3.0f;
    RUNFLG.RTFFLAG = 0;
    report(11);
    EXPECT_EQ(fields("B_MA0001")[8], "p**2-Pi/4*d**2");
    EXPECT_EQ(fields("B_MA0001")[10], "Pi*d*L");
    RUNFLG.RTFFLAG = 1;
    again(11);
    EXPECT_EQ(fields("B_MA0001")[8], "EQUATION00386");
    EXPECT_EQ(fields("B_MA0001")[10], "EQUATION00385");
    TSWORK(tsworkword::Pattern) = 2.0f;
    again(11);
    EXPECT_EQ(fields("B_MA0001")[8], "EQUATION00384");
    EXPECT_EQ(fields("B_MA0001")[10], "EQUATION00383");
}

TEST_F(FloatingEnReportTest, DataValuesSignsAndDashes) {
    rw(2, 10, -150.0f);  // bending stress; |sigma| = 150 > 100: the note
    rw(2, 8, 100.0f);
    rw(2, 48, -30.0f);   // shear, signed and by magnitude
    rw(2, 50, 20.0f);    // outer row in tension: no buckling values
    rw(4, 82, -40.0f);   // inner tubes compressed
    rw(4, 93, 70.0f);
    rw(2, 43, 2.0f);     // triangular
    rw(1, 91, 1.2e-5f);  // printed x 1E6: 12.0
    rw(2, 59, 2.0f);
    rw(4, 57, 0.0f);     // no floating-head diameter: "-"
    rw(4, 47, 30.0f);    // channel-side gasket diameter
    report(11);

    const Fields& data = fields("B_EN0057");
    ASSERT_EQ(data.size(), 35u);
    EXPECT_EQ(data[0], "TUBESHEETS");
    EXPECT_EQ(data[2], "2");
    EXPECT_EQ(data[7], "-");  // no further material
    const Fields& geometry = fields("B_EN0058");
    ASSERT_EQ(geometry.size(), 33u);
    EXPECT_EQ(geometry[0], "-");  // item 1491 not given
    EXPECT_EQ(geometry[6], "-");
    EXPECT_TRUE(startsWith(geometry[8], "30.0000 ")) << geometry[8];  // a whole length: four decimals, no lone ".0"
    EXPECT_EQ(geometry[23], Note);
    EXPECT_EQ(geometry[26], "12.0");
    EXPECT_EQ(fields("B_EN0059")[9], "Triangular");
    const Fields& bending = fields("B_EN0062");
    EXPECT_TRUE(startsWith(bending[0], "-150 ")) << bending[0];
    EXPECT_TRUE(startsWith(bending[5], "150 ")) << bending[5];
    // Each check row ends with its verdict: |sigma| 150 against 100 fails;
    // the shear allowable 2/49 was not formed (0): not checked.
    EXPECT_EQ(bending[7], "FAIL");
    EXPECT_TRUE(startsWith(bending[8], "-30 ")) << bending[8];
    EXPECT_TRUE(startsWith(bending[9], "30 ")) << bending[9];
    EXPECT_EQ(bending[11], "not checked");
    const Fields& buckling = fields("B_EN0064");
    ASSERT_EQ(buckling.size(), 11u);
    EXPECT_EQ(buckling[0], "-");
    EXPECT_EQ(buckling[1], "-");
    EXPECT_EQ(buckling[2], "not checked");  // a tube in tension has no buckling check
    EXPECT_TRUE(startsWith(buckling[3], "40 ")) << buckling[3];
    EXPECT_TRUE(startsWith(buckling[4], "70 ")) << buckling[4];
    EXPECT_EQ(buckling[5], "OK");  // 40 <= 70
    // The joint page holds both tube stresses to the joint's allowable 4/84:
    // none formed (0) here, so neither row is checked; the stresses print
    // by magnitude, 20 and 40.
    const Fields& joint = fields("B_EN0067");
    ASSERT_EQ(joint.size(), 13u);
    EXPECT_TRUE(startsWith(joint[2], "20 ")) << joint[2];
    EXPECT_EQ(joint[4], "not checked");
    EXPECT_TRUE(startsWith(joint[5], "40 ")) << joint[5];
    EXPECT_EQ(joint[7], "not checked");
    // With an allowable of 30: |20| within it, |-40| beyond it.
    rw(4, 84, 30.0f);
    report(11);
    EXPECT_TRUE(startsWith(fields("B_EN0067")[3], "30 ")) << fields("B_EN0067")[3];
    EXPECT_EQ(fields("B_EN0067")[4], "OK");
    EXPECT_EQ(fields("B_EN0067")[7], "FAIL");
    EXPECT_EQ(fields("B_EN0069").back(), Note);

    // At its allowable the stress is within it: blank note; square layout.
    rw(2, 10, 100.0f);
    rw(2, 43, 3.0f);
    report(11);
    EXPECT_EQ(fields("B_EN0058")[23], " ");
    EXPECT_EQ(fields("B_EN0069").back(), " ");
    EXPECT_EQ(fields("B_EN0059")[9], "Square");
    // An allowable that is not a number is no pass.
    rw(2, 8, std::nanf(""));
    report(11);
    EXPECT_EQ(fields("B_EN0058")[23], Note);
}

// Table fields: 2 unit labels, 3 marks, then rows 14, 2, 1, 12, |16|, |17|,
// the bending verdicts, 46, |18|, |19|, the shear verdicts, 47, 48 (three
// cases each) and the note.
TEST_F(FloatingEnReportTest, LoadCaseTableMarksAndTheRearPlatesShear) {
    rw(4, 51, 2.0f);
    rw(2, 59, 2.0f);
    for (int j = 1; j <= 3; ++j) {
        UHXARR(2, 2, 1, j) = 10.0f * j;        // Pt of combination 2
        UHXARR(2, 1, 1, j) = 99.0f;            // another combination's
        UHXARR(16, 2, 1, j) = -100.0f * j;     // |sigma|
        UHXARR(17, 2, 1, j) = -200.0f;         // its allowable, by magnitude
        UHXARR(18, 2, 1, j) = 9.0f;            // |tau| against 10
        UHXARR(19, 2, 1, j) = 10.0f;
        UHXARR(18, 2, 2, j) = -5.0f * j;       // the rear's shear, by magnitude
        UHXARR(19, 2, 2, j) = 10.0f;           // against 10
        UHXARR(47, 2, 2, j) = 0.5f;
        UHXARR(48, 2, 2, j) = 3.0f;
    }
    report(11);
    Fields table = fields("B_EN0069");
    ASSERT_EQ(table.size(), 45u);
    EXPECT_EQ(table[2], " ");
    EXPECT_EQ(table[3], "***");
    EXPECT_EQ(table[4], " ");
    EXPECT_EQ(table[8], "10");
    EXPECT_EQ(table[10], "30");
    EXPECT_EQ(table[17], "100");
    EXPECT_EQ(table[19], "300");
    // |sigma| 100 and 200 within 200, 300 beyond it; |tau| 9 within 10.
    EXPECT_EQ(table[23], "OK");
    EXPECT_EQ(table[24], "OK");
    EXPECT_EQ(table[25], "FAIL");
    for (std::size_t f = 35; f < 38; ++f) EXPECT_EQ(table[f], "OK") << f;

    // A given thickness: the marks follow each case's own word.
    rw(4, 17, 25.0f);
    rw(3, 87, 1.0f);
    rw(3, 89, 1.0f);
    report(12);
    table = fields("B_EN0069");
    ASSERT_EQ(table.size(), 45u);
    EXPECT_EQ(table[2], "***");
    EXPECT_EQ(table[3], " ");
    EXPECT_EQ(table[4], "***");
    // The rear plate's own shear rows: |tau| 5, 10 within 10, 15 beyond it.
    EXPECT_EQ(table[29], "5");
    EXPECT_EQ(table[31], "15");
    EXPECT_EQ(table[32], "10");
    EXPECT_EQ(table[35], "OK");
    EXPECT_EQ(table[36], "OK");
    EXPECT_EQ(table[37], "FAIL");
    EXPECT_EQ(table[38], "0.5");
    EXPECT_EQ(table[41], "3.0");

    // A governing combination outside 1 to 4 reads no row: "-".
    rw(4, 51, 5.0f);
    report(11);
    table = fields("B_EN0069");
    ASSERT_EQ(table.size(), 45u);
    for (std::size_t f = 5; f < 44; ++f) EXPECT_EQ(table[f], "-") << f;
}

TEST_F(FloatingEnReportTest, GoverningCombinationsOfShellChannelAndTubes) {
    TSWORK.frontLetter = 'a';
    rw(4, 51, 1.0f);
    for (int k = 1; k <= 4; ++k)
        for (int j = 1; j <= 3; ++j) {
            UHXARR(27, k, 1, j) = 10.0f * k + j;  // shell membrane: tells k and j
            UHXARR(29, k, 1, j) = 20.0f * k + j;  // channel membrane
        }
    // Shell: 3 fails (60 above 50) and 2 fails; 4 sits at its allowable.
    UHXARR(32, 3, 1, 1) = 60.0f;
    UHXARR(33, 3, 1, 1) = 50.0f;
    UHXARR(32, 2, 1, 3) = 2.0f;
    UHXARR(33, 2, 1, 3) = 1.0f;
    UHXARR(32, 4, 1, 2) = 70.0f;
    UHXARR(33, 4, 1, 2) = 70.0f;
    // Channel: nothing fails, so 4/51 = 1 governs.
    // Tubes: outer row 2 fails (|-80| above 50), 3 at equality; inner 4
    // fails (60 above 40; |-90| above 0).
    UHXARR(22, 2, 1, 2) = -80.0f;
    UHXARR(23, 2, 1, 2) = 50.0f;
    UHXARR(22, 3, 1, 1) = 50.0f;
    UHXARR(23, 3, 1, 1) = 50.0f;
    UHXARR(65, 4, 1, 1) = 60.0f;
    UHXARR(23, 4, 1, 1) = 40.0f;
    UHXARR(65, 4, 1, 3) = -90.0f;
    UHXARR(65, 2, 1, 3) = -5.0f;  // the outer row's combination: not printed
    UHXARR(23, 1, 1, 1) = 11.0f;
    // Buckling allowables of k0 = 1: case 2's compressed outer row 80
    // beyond 70, case 3's compressed inner tubes 90 within 100.
    UHXARR(61, 1, 1, 2) = 70.0f;
    UHXARR(61, 1, 1, 3) = 100.0f;
    // The equivalent stress of case 1, |-30| within 40.
    UHXARR(64, 1, 1, 1) = -30.0f;
    UHXARR(66, 1, 1, 1) = 40.0f;
    report(11);

    // Shell, by case: membrane, bending, total, allowable at gs = 3.
    const Fields& shell = fields("B_EN0071");
    ASSERT_EQ(shell.size(), 12u);
    EXPECT_EQ(shell[0], "31");
    EXPECT_EQ(shell[2], "60");
    EXPECT_EQ(shell[3], "50");
    EXPECT_EQ(shell[4], "32");
    EXPECT_EQ(shell[8], "33");
    // Channel, by row over the cases at gc = 1.
    const Fields& channel = fields("B_EN0072");
    ASSERT_EQ(channel.size(), 12u);
    EXPECT_EQ(channel[0], "21");
    EXPECT_EQ(channel[2], "23");

    const Fields& tubes = fields("B_EN0070");
    ASSERT_EQ(tubes.size(), 39u);
    EXPECT_EQ(tubes[1], "80");  // |outer| at ko = 2, case 2
    EXPECT_EQ(tubes[3], "60");  // |inner| at ki = 4, case 1
    EXPECT_EQ(tubes[5], "90");
    EXPECT_EQ(tubes[6], "11");  // allowable at k0 = 1
    // The joint check of case 1: max(|0|, |60|) = 60 beyond 11; cases 2 and
    // 3 have no allowable formed (0).
    EXPECT_EQ(tubes[9], "FAIL");
    EXPECT_EQ(tubes[10], "not checked");
    EXPECT_EQ(tubes[12], "-");  // compressive outer: case 1 holds 0
    EXPECT_EQ(tubes[13], "80");
    EXPECT_EQ(tubes[15], "-");  // compressive inner at ki: 60 is tension
    EXPECT_EQ(tubes[17], "90");
    // Buckling: case 1 has no compressed tube, case 2 80 > 70, case 3 90 <= 100.
    EXPECT_EQ(tubes[21], "not checked");
    EXPECT_EQ(tubes[22], "FAIL");
    EXPECT_EQ(tubes[23], "OK");
    EXPECT_EQ(tubes[36], "OK");

    // Rear A: the channel totals at k0 under B_EN0072 with dashes first.
    TSWORK.rearLetter = 'A';
    for (int j = 1; j <= 3; ++j) {
        UHXARR(31, 1, 2, j) = 40.0f + j;
        UHXARR(34, 1, 2, j) = 90.0f;
    }
    // The rear plate's tube table reads the tubes at its own end: case 1's
    // outer row -7 against 12, none of the front's rows.
    UHXARR(22, 1, 2, 1) = -7.0f;
    UHXARR(23, 1, 2, 1) = 12.0f;
    report(12);
    const Fields& rearTubes = fields("B_EN0070");
    ASSERT_EQ(rearTubes.size(), 39u);
    EXPECT_EQ(rearTubes[0], "7");
    EXPECT_EQ(rearTubes[1], "0");  // front case 2 holds -80 at combination 2
    EXPECT_EQ(rearTubes[6], "12");
    EXPECT_EQ(rearTubes[9], "OK");
    EXPECT_EQ(rearTubes[12], "7");
    EXPECT_EQ(rearTubes[15], "-");
    const Fields& totals = fields("B_EN0072");
    ASSERT_EQ(totals.size(), 12u);
    for (std::size_t f = 0; f < 6; ++f) EXPECT_EQ(totals[f], "-") << f;
    EXPECT_EQ(totals[6], "41");
    EXPECT_EQ(totals[9], "90");
}

TEST_F(FloatingEnReportTest, NeverStoredPrintsAClearedSetAndTellsTheHostOnce) {
    const auto told = [&](const std::string& component) {
        std::size_t n = 0;
        for (const std::string& m : host.rec().messages)
            if (m.find("No results stored for the report of component " + component) != std::string::npos) ++n;
        return n;
    };
    rw(2, 59, 3.0f);       // left in set A by an earlier restore
    rw(5, 2, 9.0f);
    COMPRSLT.A(50, 6) = 4.0f;  // beyond what a failed read clears
    again(11);
    EXPECT_EQ(fields("B_EN0057")[2], "0");
    EXPECT_EQ(order.find("65"), std::string::npos);
    EXPECT_EQ(COMPRSLT.A(50, 6), 0.0f);
    again(11);
    again(12);
    EXPECT_EQ(told("15"), 1u);
    EXPECT_EQ(told("16"), 1u);
    ResetEnFloatingTubesheetReport();  // a new run tells again
    again(11);
    EXPECT_EQ(told("15"), 2u);

    // A tubesheet the report has no results for: cleared set, dashes, said.
    rw(2, 59, 3.0f);
    again(13);
    EXPECT_EQ(fields("B_EN0057")[1], "-");
    EXPECT_EQ(fields("B_EN0057")[2], "0");
    const Fields& table = fields("B_EN0069");
    ASSERT_EQ(table.size(), 45u);
    EXPECT_EQ(table[5], "-");
    ASSERT_FALSE(host.rec().messages.empty());
    EXPECT_NE(host.rec().messages.back().find("13"), std::string::npos);
}

}  // namespace
}  // namespace pyrle
