// The last pages of the main components: the tube-to-tubesheet weld page, the
// jacket closure, the high-pressure closure with its page loop, the packed
// joint and the plate page with the turn-around check. The store, the page
// heading and the breaks are doubles that log beside the emitted records.
#include <cmath>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/summaries/closing_pages.h"
#include "reports/summaries/summaries.h"
#include "support/field_record.h"
#include "support/naming_library.h"
#include "support/posted_messages.h"

namespace pyrle::test {
namespace {

using Fields = std::vector<std::string>;

struct ClosingSeen {
    std::string code;  // record code, or "HDR" and "BRK" for the doubles
    Fields fields;
};
std::vector<ClosingSeen> g_seen;
std::int64_t g_status = 0;  // what the store double answers

void restoreDouble(std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t& status) { status = g_status; }

template <const VocLayout& L>
void putClosingVocabulary(VocArea<L>& voc, int group, std::int64_t entry, std::string_view text) {
    const std::int64_t at = vocOffset(L, group, entry);
    ASSERT_GT(at, 0);
    const std::size_t width = static_cast<std::size_t>(L[static_cast<std::size_t>(group - 1)].width);
    std::string padded(text.substr(0, width));
    padded.resize(width, ' ');
    std::memcpy(voc.area.c + at - 1, padded.data(), width);
}

class ClosingPages : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = numberNamingLibrary;
        host_.apply();
        ReportPageRoutines r = defaultReportPageRoutines();
        r.DSKIO = &restoreDouble;
        r.B_PAGHDR = [](std::int64_t page, std::int64_t sequence) {
            EXPECT_EQ(page, 1);
            EXPECT_EQ(sequence, -2);
            g_seen.push_back({"HDR", {}});
        };
        r.OutputComponentBreak = [] { g_seen.push_back({"BRK", {}}); };
        reportPageRoutines = r;
        SetPageRecorder([](std::string_view, std::string_view code, std::string_view record) {
            g_seen.push_back({std::string(code), RecordFields(record)});
        });
        begin(1.0f);
    }
    void TearDown() override {
        SetPageRecorder({});
        reportPageRoutines = defaultReportPageRoutines();
        closurePageCall = &B_MSGCOD;
        OUTUNI(1);
        RecordsTest::TearDown();
    }

    void begin(float units) {
        fresh(units);
        OUTUNI(static_cast<std::int64_t>(units));
        UNITSY() = units;
        g_seen.clear();
        g_status = 0;
        std::memset(&COMPRSLT.A, 0, sizeof COMPRSLT.A);
        VOCTXT.BVOS.area.blank();
        VOCTXT.BVOD.area.blank();
        putClosingVocabulary(VOCTXT.BVOS, 3, 7, "FULL STRENGTH WELD");
        putClosingVocabulary(VOCTXT.BVOS, 3, 8, "PARTIAL STRENGTH WELD");
        putClosingVocabulary(VOCTXT.BVOS, 3, 9, "SEAL WELD");
        putClosingVocabulary(VOCTXT.BVOS, ComponentNameGroup, 115, "Jacket closure 1");
        putClosingVocabulary(VOCTXT.BVOD, 2, 239, "Front pass partition plate");  // 20 characters reach the page
        putClosingVocabulary(VOCTXT.BVOD, 2, 240, "Rear pass partition");
        RUNFLG.RTFFLAG = 0;
    }

    static void w(int word, int record, float value) { COMPRSLT.A(word, record) = value; }

    static std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (const ClosingSeen& s : g_seen) out.push_back(s.code);
        return out;
    }
    static Fields fieldsOf(std::string_view code) {
        for (const ClosingSeen& s : g_seen)
            if (s.code == code) return s.fields;
        ADD_FAILURE() << "no record " << code;
        return {};
    }
};

// ---- Tube-to-tubesheet weld page ----

class WeldPage : public ClosingPages {
protected:
    // Joint code x, weld type word, strength basis and load factor; every
    // other weld word of record 2 holds a value of its own.
    static void seed(float joint, float type, float basis, float loadFactor) {
        MASTARR(comp::Tubes, 9) = joint;
        MASTARR(comp::FrontTubesheet, ZMAT) = 1109.0f;
        MASTARR(comp::Tubes, ZMAT) = 1403.0f;
        MASTARR(comp::TubeSideProcess, 20) = 0.125f;
        const std::pair<int, float> words[] = {
            {21, type},     {44, basis},   {61, loadFactor}, {25, 12000.0f}, {24, 13800.0f}, {29, 12000.0f},
            {22, 0.75f},    {64, 17500.0f}, {23, 0.0625f},   {37, 250.0f},   {38, 300.0f},   {27, 0.09375f},
            {26, 0.0625f},  {63, 0.125f},   {39, 0.15625f},  {45, 1500.0f},  {30, 1200.0f},  {32, 1800.0f},
            {51, 2000.0f},  {46, 1400.0f},  {31, 1100.0f},   {34, 0.75f},    {52, 1.0f},     {53, 0.5f},
            {47, 0.25f},    {48, 0.375f},   {49, 0.5f},      {50, 0.625f},   {42, 0.15625f}, {40, 900.0f},
            {54, 2100.0f},  {55, 1700.0f},  {58, 4200.0f},   {59, 3400.0f},  {62, 0.109375f}, {56, 777.0f},
            {60, 888.0f}};
        for (const auto& [word, value] : words) w(word, 2, value);
    }
};

TEST_F(WeldPage, StrengthWeldPageFields) {
    // x = 4 with basis 1 and load factor 2: the full-strength page, weld type 2.
    seed(4.0f, 2.0f, 1.0f, 2.0f);
    B_TTWLDO("DO ");
    ASSERT_EQ(codes(), (std::vector<std::string>{"HDR", "B_MB0064", "B_MB0065"}));
    EXPECT_EQ(fieldsOf("B_MB0064"),
              (Fields{"b", "FULL STRENGTH WELD", "MAT 1109", "-", "MAT 1403", "12000 psi", "13800 psi", "12000 psi",
                      "0.7500 in", "17500 psi", "0.0625 in", "250 F", "300 F", "t", "0.1250 in", "0.0938 in",
                      "0.0625 in", "0.1250 in", "0.1563 in", "OK", "1500 lbf", "1200 lbf", "1800 lbf", "2000 lbf"}));
    // Basis 1: the loads of words 54 and 58 (53 + 1, 57 + 1); weld type 2
    // takes its minimum size from word 48. Lengths keep four decimals (US),
    // trailing zeros included: 0.15625 -> 0.1563, 0.375 -> 0.3750. A
    // full-strength page has no partial-strength load: "-".
    EXPECT_EQ(fieldsOf("B_MB0065"),
              (Fields{"1400 lbf", "1100 lbf", "0.75", "1", "0.5", "SQRT((0.75*do)**2 + 1.76*t*(do-t)*fw*fd) - 0.75*do",
                      "0.3750 in", "0.1563 in", "-", "Ft", "2100 lbf", "2*Ft", "4200 lbf", "0.1094 in"}));
}

TEST_F(WeldPage, TitleAndLoadFormulasByBasisAndLoadFactor) {
    const struct {
        float joint, basis, factor;
        const char *title, *first, *firstLoad, *second, *secondLoad;
    } cases[] = {
        {4.0f, 1.0f, 1.0f, "FULL STRENGTH WELD", "Ft", "2100 lbf", "Ft", "4200 lbf"},
        {4.0f, 2.0f, 1.0f, "PARTIAL STRENGTH WELD", "MIN[(Ff + Fg), Ft]", "1700 lbf", "MIN[(Ff+Fg),Ft]", "3400 lbf"},
        {4.0f, 2.0f, 2.0f, "PARTIAL STRENGTH WELD", "MIN[(Ff + Fg), Ft]", "1700 lbf", "MIN[2*(Ff+Fg),2*Ft]",
         "3400 lbf"},
        // A load factor of neither 1 nor 2 has no second text.
        {4.0f, 2.0f, 1.5f, "PARTIAL STRENGTH WELD", "MIN[(Ff + Fg), Ft]", "1700 lbf", "-", "3400 lbf"},
        // Basis 0 on joint 5: the full-strength title and the words of basis
        // 1, but no formula of its own (not the partial texts of the case before).
        {5.0f, 0.0f, 1.0f, "FULL STRENGTH WELD", "-", "2100 lbf", "-", "4200 lbf"},
        // Basis 3 on joint 9: no load words either (words 56 and 60 are not loads).
        {9.0f, 3.0f, 2.0f, "FULL STRENGTH WELD", "-", "-", "-", "-"},
    };
    for (const auto& c : cases) {
        begin(1.0f);
        seed(c.joint, 1.0f, c.basis, c.factor);
        B_TTWLDO("DO ");
        const Fields a = fieldsOf("B_MB0064");
        const Fields b = fieldsOf("B_MB0065");
        ASSERT_EQ(a.size(), 24u);  // with the joint code weld's rule and the size's verdict
        ASSERT_EQ(b.size(), 14u);
        EXPECT_EQ(a[1], c.title) << c.basis;
        EXPECT_EQ(b[9], c.first) << c.basis;
        EXPECT_EQ(b[10], c.firstLoad) << c.basis;
        EXPECT_EQ(b[11], c.second) << c.basis << " " << c.factor;
        EXPECT_EQ(b[12], c.secondLoad) << c.basis;
    }
}

// The weld (word 39) against the size its case requires (word 63): 0.15625
// in against 0.125 is met; 0.125 against 0.125 is met; 0.1249 against 0.125
// falls short (the weld sizing warns, message 120) and a size that is not a
// number cannot pass.
TEST_F(WeldPage, WeldSizeAgainstTheSizeItsCaseRequires) {
    const struct {
        float weld;
        const char* verdict;
    } cases[] = {{0.15625f, "OK"}, {0.125f, "OK"}, {0.1249f, "not met"}, {std::nanf(""), "not met"}};
    for (const auto& c : cases) {
        begin(1.0f);
        seed(4.0f, 1.0f, 1.0f, 1.0f);
        w(39, 2, c.weld);
        B_TTWLDO("DO ");
        const Fields a = fieldsOf("B_MB0064");
        ASSERT_EQ(a.size(), 24u);
        EXPECT_EQ((Fields{a[17], a[19]}), (Fields{"0.1250 in", c.verdict})) << c.weld;
    }
}

TEST_F(WeldPage, WeldTypes) {
    const struct {
        float stored;  // word 21
        const char *letter, *formula, *minimum;
    } cases[] = {
        {0.0f, "a", "SQRT((0.75*do)**2 + 2.73*t*(do-t)*fw*fd) - 0.75*do", "0.2500 in"},  // 0 read as 1
        {1.0f, "a", "SQRT((0.75*do)**2 + 2.73*t*(do-t)*fw*fd) - 0.75*do", "0.2500 in"},
        {2.9f, "b", "SQRT((0.75*do)**2 + 1.76*t*(do-t)*fw*fd) - 0.75*do", "0.3750 in"},
        // Twice the leg, the bracket closed.
        {3.0f, "c", "2*(SQRT((0.75*do)**2 + 1.07*t*(do-t)*fw*fd) - 0.75*do)", "0.5000 in"},
        {4.0f, "d", "SQRT((0.75*do)**2 + 2.73*t*(do-t)*fw*fd*ff) - 0.75*do", "0.6250 in"},
        // No weld type of the rules: no letter, formula or minimum size.
        {5.0f, "-", "-", "-"},
    };
    for (const auto& c : cases) {
        begin(1.0f);
        seed(4.0f, c.stored, 1.0f, 1.0f);
        B_TTWLDO("DO ");
        EXPECT_EQ(fieldsOf("B_MB0064")[0], c.letter) << c.stored;
        const Fields b = fieldsOf("B_MB0065");
        ASSERT_EQ(b.size(), 14u);
        EXPECT_EQ(b[5], c.formula) << c.stored;
        EXPECT_EQ(b[6], c.minimum) << c.stored;
    }
}

TEST_F(WeldPage, SealWeldPageOrNone) {
    // x = 6, basis 3: the seal-weld page when the seal flag is set, with the
    // second tubesheet's material (above 100).
    seed(6.0f, 1.0f, 3.0f, 1.0f);
    w(65, 2, 1.0f);
    MASTARR(comp::FrontTubesheetWork, ZMAT) = 1211.0f;
    B_TTWLDO("DO ");
    ASSERT_EQ(codes(), (std::vector<std::string>{"HDR", "B_MB0089"}));
    EXPECT_EQ(fieldsOf("B_MB0089"),
              (Fields{"a", "SEAL WELD", "MAT 1109", "MAT 1211", "MAT 1403", "12000 psi", "13800 psi", "12000 psi",
                      "0.7500 in", "0.0625 in", "250 F", "300 F", "0.1250 in", "0.0938 in", "0.0625 in", "0.1563 in",
                      "0.1563 in", "900 lbf"}));

    // Without the flag no page (the heading comes first all the same); a
    // second tubesheet material of 100 or less is none.
    begin(1.0f);
    seed(6.0f, 1.0f, 3.0f, 1.0f);
    MASTARR(comp::FrontTubesheetWork, ZMAT) = 100.0f;
    B_TTWLDO("DO ");
    EXPECT_EQ(codes(), (std::vector<std::string>{"HDR"}));
}

TEST_F(WeldPage, RichTextRecordsAndIdentifiers) {
    RUNFLG.RTFFLAG = 1;
    seed(4.0f, 3.0f, 1.0f, 2.0f);
    B_TTWLDO("DL ");  // no heading outside the "DO " mode
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_IM0069", "B_IM0072", "B_MB0064", "B_MB0065"}));
    EXPECT_EQ(fieldsOf("B_IM0069"), (Fields{"c", "FULL STRENGTH WELD"}));
    EXPECT_TRUE(fieldsOf("B_IM0072").empty());
    const Fields b = fieldsOf("B_MB0065");
    EXPECT_EQ(b[5], "EQUATION00131");
    EXPECT_EQ(b[9], "EQUATION00133");
    EXPECT_EQ(b[11], "EQUATION00135");

    // The seal weld in rich text: letter and title 9, then the sketch of type 1.
    begin(1.0f);
    RUNFLG.RTFFLAG = 1;
    seed(6.0f, 0.0f, 3.0f, 1.0f);
    w(65, 2, 1.0f);
    B_TTWLDO("DO ");
    EXPECT_EQ(codes(), (std::vector<std::string>{"HDR", "B_IM0069", "B_IM0070", "B_MB0089"}));
    EXPECT_EQ(fieldsOf("B_IM0069"), (Fields{"a", "SEAL WELD"}));
}

// ---- Jacket closure ----

class JacketPage : public ClosingPages {
protected:
    static void seed(float sketch) {
        w(29, 2, sketch);
        w(3, 1, 10.0f);
        w(50, 1, 12.0f);
        const std::pair<int, float> words[] = {{31, 0.5f}, {30, 0.75f}, {32, 1.25f}, {27, 2.5f},
                                               {33, 0.375f}, {34, 0.25f}, {35, 0.3125f}};
        for (const auto& [word, value] : words) w(word, 2, value);
    }
};

TEST_F(JacketPage, FieldsOfSketchThree) {
    seed(4.0f);
    B_JKCLOA("DO ", 115);
    ASSERT_EQ(codes(), (std::vector<std::string>{"HDR", "B_MB0063"}));
    // 1:w50 = 12 > 1:w3 = 10: the doubled rule and the larger thickness
    // (decimals code 8 keeps ".0" on a whole number).
    EXPECT_EQ(fieldsOf("B_MB0063"), (Fields{"Jacket closure 1", "0.5 in", "0.75 in", "1.25 in", "2.5 in", "0.375 in",
                                            "12.0 in", "(b-3)", "2 * trj", "0.25 in", "0.3125 in"}));
}

TEST_F(JacketPage, SketchTable) {
    const struct {
        float sketch, w50;
        const char *label, *formula, *thickness;
    } cases[] = {
        {0.5f, 12.0f, "(a)", "<= trj", "-"},
        {1.0f, 12.0f, "(a)", "<= trj", "-"},
        {2.0f, 12.0f, "(b-1)", "<= trj", "-"},
        {3.0f, 12.0f, "(b-2)", "<= trj", "-"},
        {4.0f, 12.0f, "(b-3)", "2 * trj", "12.0 in"},
        // Between codes after a code with a thickness: nothing of the case before.
        {1.5f, 12.0f, "-", "-", "-"},
        {5.0f, 12.0f, "(c)", "P*DBOD/(2*COS(30)*(S-0.6*P))", "-"},
        {6.0f, 10.0f, "(d-1), (d-2), (e-1), (e-2)", "0.707 * J * SQRT(P/S) + c", "10.0 in"},
        {7.0f, 12.0f, "(f-1), (f-2), (f-3)", "2 * trj", "12.0 in"},
        {8.0f, 12.0f, "-", "-", "-"},
    };
    for (const auto& c : cases) {
        begin(1.0f);
        seed(c.sketch);
        w(50, 1, c.w50);
        B_JKCLOA("DO ", 115);
        const Fields f = fieldsOf("B_MB0063");
        ASSERT_EQ(f.size(), 11u);
        EXPECT_EQ(f[6], c.thickness) << c.sketch;
        EXPECT_EQ(f[7], c.label) << c.sketch;
        EXPECT_EQ(f[8], c.formula) << c.sketch;
    }
}

TEST_F(JacketPage, RichTextNotStoredAndOtherModes) {
    RUNFLG.RTFFLAG = 1;
    seed(2.0f);
    B_JKCLOA("DL ", 115);
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_MB0063"}));
    EXPECT_EQ(fieldsOf("B_MB0063")[8], "EQUATION00515");

    begin(1.0f);
    seed(4.0f);
    g_status = 1;
    B_JKCLOA("DO ", 116);
    EXPECT_TRUE(g_seen.empty());
}

// ---- High-pressure closure and component 27 ----

class ClosurePage : public ClosingPages {
protected:
    static void seed() {
        MASTARR(comp::FrontHeadCylinder, ZMAT) = 1109.0f;
        MASTARR(comp::FrontHeadCover, ZMAT) = 1211.0f;
        // Word n holds n + 0.25 (lengths, stresses and forces of the closure
        // record), the counts and material numbers values of their own.
        for (int n = 1; n <= 46; ++n) w(n, 1, static_cast<float>(n) + 0.25f);
        w(30, 1, 12.0f);
        w(33, 1, 1322.0f);
        w(34, 1, 1159.0f);
        w(35, 1, 3700.0f);
    }
};

// Scripted replies, one per record; blank when the script is used up.
std::vector<char> g_replies;
void scriptedPageCall(std::string_view kind, std::string_view code, std::string_view fields, std::string_view second,
                      std::span<char> reply) {
    B_MSGCOD(kind, code, fields, second, reply);
    if (!g_replies.empty()) {
        reply[0] = g_replies.front();
        g_replies.erase(g_replies.begin());
    }
}

TEST_F(ClosurePage, ReportModeWritesTheThreeRecordsOnce) {
    seed();
    B_OUT200("DO ");
    ASSERT_EQ(codes(), (std::vector<std::string>{"HDR", "B_MB0059", "B_MB0060", "HDR", "B_MB0061"}));
    // US decimals: lengths (F00A4100) 4 kept, pressure and temperature
    // (E00A2400, E00A2200) 2, stresses and forces (E00A0200, E00A0000) 0:
    // 7.25 -> 7.
    EXPECT_EQ(fieldsOf("B_MB0059"),
              (Fields{"MAT 1109", "MAT 1211", "1.25 psi", "2.2500 in", "4.25 F", "7 psi", "8 psi", "10.2500 in",
                      "22.2500 in", "20.2500 in", "21.2500 in", "18.2500 in", "42.2500 in", "46.25", "17.2500 in",
                      "11 psi", "12 lbf", "13.2500 in"}));
    EXPECT_EQ(fieldsOf("B_MB0060"), (Fields{"26.2500 in", "15.2500 in", "29.2500 in", "12", "31.25 in2", "32 psi",
                                            "16.2500 in", "25 psi", "28 psi", "14.2500 in"}));
    // Field 6 is the unit of the bolt areas Am and Ab that follow the seating
    // load; the seating stress y carries the stress unit.
    EXPECT_EQ(fieldsOf("B_MB0061"), (Fields{"MAT 1322", "MAT 1159", "3700 psi", "36.2500 in", "41.2500 in", "in2",
                                            "38 lbf", "39.25", "40.25", "37.2500 in", "43.2500 in", "44.2500 in"}));
}

// The two bolt areas stand one under the other: both keep their two US
// decimals, so a whole area does not lose its zeros beside one that has them.
TEST_F(ClosurePage, BoltAreasPrintWithTheSameDecimals) {
    seed();
    w(39, 1, 509.08f);
    w(40, 1, 445.0f);
    B_OUT200("DO ");
    const Fields gasket = fieldsOf("B_MB0061");
    ASSERT_EQ(gasket.size(), 12u);
    EXPECT_EQ(gasket[7], "509.08");
    EXPECT_EQ(gasket[8], "445.00");
}

TEST_F(ClosurePage, RepliesSteerTheLoop) {
    closurePageCall = &scriptedPageCall;
    const struct {
        std::vector<char> replies;
        std::vector<std::string> expected;
    } cases[] = {
        // "7" after P1 goes back to P3 (with its heading), "8" after P3 to P1
        // without one, "3" stops.
        {{'7', '8', '3'}, {"HDR", "B_MB0059", "HDR", "B_MB0061", "B_MB0059"}},
        // "7" after P2 back to P1; a blank after P1 goes on to P2.
        {{' ', '7', '3'}, {"HDR", "B_MB0059", "B_MB0060", "B_MB0059"}},
        // "7" after P3 back to P2, then P3 and a blank reply ends the loop.
        {{' ', ' ', '7', ' ', ' '}, {"HDR", "B_MB0059", "B_MB0060", "HDR", "B_MB0061", "B_MB0060", "HDR", "B_MB0061"}},
    };
    for (const auto& c : cases) {
        begin(1.0f);
        seed();
        g_replies = c.replies;
        B_OUT200("DO ");
        EXPECT_EQ(codes(), c.expected);
    }
}

TEST_F(ClosurePage, EndlessForwardRepliesStopAtTheBound) {
    closurePageCall = &scriptedPageCall;
    seed();
    g_replies.assign(100, '8');
    B_OUT200("DN ");
    EXPECT_EQ(g_seen.size(), static_cast<std::size_t>(ClosurePageLimit));
    ASSERT_FALSE(host_.rec().progress.empty());
    EXPECT_EQ(host_.rec().progress.back(), " B_OUT200 - page loop stopped after 30 pages");
    g_replies.clear();
}

TEST_F(ClosurePage, NothingForAComponentNeverStored) {
    seed();
    g_status = 1;
    B_OUT200("DO ");
    B_OUT027("DO ");
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(ClosurePage, PackedJointFields) {
    MASTARR(comp::TubeNozzleStandardRow, ZMAT) = 1211.0f;
    MASTARR(comp::FirstNozzleStandardRow, ZMAT) = 1109.0f;
    const struct {
        int row, column;
        float value;
    } cells[] = {{27, ZOD, 10.5f},  {27, 20, 8.25f},   {27, ZDIMC, 0.625f}, {27, ZNO, 8.0f},  {27, ZDIMA, 3.5f},
                 {27, 21, 1.75f},   {27, ZDIMB, 1.25f}, {29, ZTKS, 0.875f},  {29, ZDIMA, 2.5f}, {28, ZOD, 9.5f},
                 {28, ZTKS, 0.375f}, {28, ZNO, 4.0f}};
    for (const auto& c : cells) MASTARR(c.row, c.column) = c.value;
    w(21, 1, 0.5f);
    w(10, 1, 0.75f);
    B_OUT027("DO ");
    ASSERT_EQ(codes(), (std::vector<std::string>{"HDR", "B_MB0062"}));
    EXPECT_EQ(fieldsOf("B_MB0062"),
              (Fields{"MAT 1211", "MAT 1109", "10.5000 in", "8.2500 in", "0.6250 in", "8", "3.5000 in", "0.5000 in",
                      "0.7500 in", "1.7500 in", "1.2500 in", "0.8750 in", "2.5000 in", "9.5000 in", "0.3750 in", "4"}));
}

// ---- Pass partition plates and the longitudinal baffle ----

class PlatePage : public ClosingPages {
protected:
    // Plate words: word n holds n / 4 (lengths and factors), the allowed
    // pressures, the stress and the pressure difference values of their own;
    // word 17 marks the plate calculated.
    static void seedPlate(int component, float kind) {
        MASTARR(component, ZMAT) = 1109.0f;
        MASTARR(component, ZTKS) = 0.5f;
        MASTARR(component, 20) = kind;
        for (int n = 1; n <= 33; ++n) w(n, 1, static_cast<float>(n) / 4.0f);
        w(4, 1, 1.5f);
        w(5, 1, 2.5f);
        w(6, 1, 3.5f);
        w(11, 1, 17500.0f);
        w(13, 1, 12.5f);
        w(17, 1, 1.0f);
    }
    static void seedTurnAround() {
        for (int n = 1; n <= 17; ++n) TSASRES.turnAround(n) = static_cast<float>(n) + 0.125f;
        TSASRES.turnAround(6) = 2.0f;
        TSASRES.turnAround(11) = 368.0f;
    }
};

TEST_F(PlatePage, FrontPlateWithTheTurnAroundCheck) {
    seedPlate(44, 1.0f);
    seedTurnAround();
    TEMCLS() = 1.0f;
    B_LBAFOT("DO ", 44);
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_AC0040", "BRK", "B_AC0136"}));
    // Kind rows: words 25+k, 28+k, 22+k, k, 4+k, 14+k of k = 0..2 (n / 4):
    // decimals code 8 (four, ".0" kept on a whole number), E00L3300 3,
    // E00L1400 1; a mark not set is a blank.
    // The 0.5 in plate is below the minimum (word 32, 8.0 in) and every
    // kind's required t (3.5, 3.75, 4.0 in): "not met" on each.
    EXPECT_EQ(fieldsOf("B_AC0040"),
              (Fields{"Front pass partition", "MAT 1109", "0.5 in", "12.5 psi", "8.0 in", "not met", "3.0 in",
                      "17500 psi", "in", "in", "psi", "in",
                      "6.25", "7.0", "5.5", "0.25", "1.5", "3.5", "*", "not met",
                      "6.5", "7.25", "5.75", "0.5", "2.5", "3.75", " ", "not met",
                      "6.75", "7.5", "6", "0.75", "3.5", "4.0", " ", "not met",
                      "1"}));  // the legend names the kind marked
    // A:n = n + 0.125; areas (E00A1000) with 1 decimal, lengths with 8.
    // Ratio 1 outside TEMA class 3; A:8 printed twice.
    EXPECT_EQ(fieldsOf("B_AC0136"),
              (Fields{"1.125 in", "2.125 in", "17.125 in", "2", "9.125 in", "10.125 in", "368", "3.125 in", "4.1 in2",
                      "7.1 in2", "14.1 in2", "8.1 in2", "16.125 in2", "13.1 in2", "1", "8.1 in2", "15.1 in2",
                      "FAIL"}));  // turn-around 8.125 below the required 15.125
}

TEST_F(PlatePage, LongitudinalBaffleTitleAndThickness) {
    seedPlate(44, 1.0f);
    seedPlate(comp::LongitudinalBaffle, 2.0f);
    seedTurnAround();
    B_LBAFOT("DO ", comp::LongitudinalBaffle);
    // Only the partition plate carries the turn-around check.
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_AC0143"}));
    const Fields f = fieldsOf("B_AC0143");
    ASSERT_EQ(f.size(), 37u);
    EXPECT_EQ(f[0], "Longitudinal Baffle");
    EXPECT_EQ(f[4], "8.25 in");  // word 33
    EXPECT_EQ(f[18], " ");
    EXPECT_EQ(f[26], "*");
}

// The case marked is the one the calculation was told to take (1 to 3), else
// the governing case it found (word 31).
TEST_F(PlatePage, KindMarks) {
    const struct {
        float cell, word31;
        int marked;  // 0: none
    } cases[] = {{3.0f, 1.0f, 3}, {0.0f, 2.0f, 2}, {0.5f, 2.0f, 2}, {0.0f, 4.0f, 0}, {4.0f, 1.0f, 1}};
    for (const auto& c : cases) {
        begin(1.0f);
        seedPlate(45, c.cell);
        w(31, 1, c.word31);
        B_LBAFOT("DO ", 45);
        const Fields f = fieldsOf("B_AC0040");
        ASSERT_EQ(f.size(), 37u);
        EXPECT_EQ(f[0], "Rear pass partition");
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(f[static_cast<std::size_t>(10 + 8 * k)], k == c.marked ? "*" : " ") << c.cell << " " << k;
        EXPECT_EQ(f.back(), c.marked ? std::to_string(c.marked) : "-");
    }
}

// The plate check keeps the pressure difference in the job's pressure unit,
// whether the job gave it or it was formed from what the plate carries.
TEST_F(PlatePage, PressureDifferenceAsKept) {
    const struct {
        float units, item1256;
        const char* shown;
    } cases[] = {
        {1.0f, 0.0f, "12.5 psi"},
        {2.0f, 0.0f, "12.5 bar"},
        {3.0f, 0.0f, "12.5 kg/cm2"},
        {2.0f, 1.5f, "12.5 bar"},
    };
    for (const auto& c : cases) {
        begin(c.units);
        seedPlate(44, 1.0f);
        INPARR(1256) = c.item1256;
        B_LBAFOT("DO ", 44);
        EXPECT_EQ(fieldsOf("B_AC0040")[3], c.shown) << c.units << " " << c.item1256;
    }
}

// Each row of the plate says whether the plate meets it, from the values
// printed beside it: the minimum thickness (TEMA class codes 1 to 3 only) and
// each kind's required t.
// A 0.5 in plate, minimum 3/8 in, required t 0.375, 0.4547 and 0.4815 in (a
// 23.375 x 27.875 in plate at 24.6 psi, S 20015 psi): every row OK. A 10 mm
// plate, TEMA minimum 12.7 mm, required 12.7, 14.0 and 14.6 mm: not met on
// every row (the calculation's Warning 356). Without an allowable stress the
// rows make no check: "-".
TEST_F(PlatePage, EachRowSaysWhetherThePlateMeetsIt) {
    const struct {
        float t, minimum, temaClass, stress;
        float required[3];
        const char* minimumVerdict;
        const char* rows;
    } cases[] = {
        {0.5f, 0.375f, 1.0f, 20015.0f, {0.375f, 0.4547f, 0.4815f}, "OK", "OK"},
        {10.0f, 12.7f, 2.0f, 154.67f, {12.7f, 14.0f, 14.6f}, "not met", "not met"},
        {0.5f, 0.5f, 3.0f, 20015.0f, {0.375f, 0.4547f, 0.5f}, "OK", "OK"},  // equal meets
        {0.4f, 0.5f, 4.0f, 20015.0f, {0.45f, 0.4547f, 0.4815f}, "-", "not met"},  // no TEMA class: no minimum
        {0.5f, 0.375f, 1.0f, 0.0f, {0.0f, 0.0f, 0.0f}, "OK", "-"},
    };
    for (const auto& c : cases) {
        begin(1.0f);
        seedPlate(44, 1.0f);
        MASTARR(44, ZTKS) = c.t;
        TEMCLS() = c.temaClass;
        w(32, 1, c.minimum);
        w(11, 1, c.stress);
        for (int k = 0; k < 3; ++k) w(14 + k, 1, c.required[k]);
        B_LBAFOT("DO ", 44);
        const Fields f = fieldsOf("B_AC0040");
        ASSERT_EQ(f.size(), 37u);
        EXPECT_EQ(f[5], c.minimumVerdict) << c.t;
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(f[static_cast<std::size_t>(11 + 8 * k)], c.rows) << c.t << " kind " << k;
    }
}

// The turn-around area against the required area (ratio x per pass), and the
// front plate with its groove allowance against the pass lane: 0.5 in + 1/8 in
// = 0.625 in in a 0.5 in lane does not fit (Warning 906, printed on the
// plate's page); under TEMA class code 3 the groove is 1/4 in; a 0.375 in
// plate with 1/8 in fits a 0.5 in lane exactly and prints nothing.
TEST_F(PlatePage, TurnAroundAreaAndTheGrooveWarning) {
    const struct {
        float area, required;
        const char* verdict;
    } areas[] = {{8.25f, 8.25f, "OK"}, {8.25f, 8.5f, "FAIL"}};
    for (const auto& a : areas) {
        begin(1.0f);
        MASTARR(comp::FrontPartitionRib, ZMAT) = 1109.0f;
        seedTurnAround();
        TSASRES.turnAround(8) = a.area;
        TSASRES.turnAround(15) = a.required;
        B_LBAFOT("DO ", 44);
        EXPECT_EQ(fieldsOf("B_AC0136").back(), a.verdict) << a.required;
    }

    const struct {
        float t, given, lane, temaClass;
        Fields shown;  // empty: no warning record
    } grooves[] = {
        {0.5f, 0.0f, 0.5f, 1.0f, {"0.5 in", "0.125 in", "0.625 in", "0.5 in", "FAIL"}},
        {0.5f, 0.0f, 0.625f, 3.0f, {"0.5 in", "0.25 in", "0.75 in", "0.625 in", "FAIL"}},
        {0.5f, 0.375f, 0.5f, 1.0f, {}},  // the job's groove-check thickness
        {0.5f, 0.0f, 0.0f, 1.0f, {}},    // no lane: no check
    };
    for (const auto& g : grooves) {
        begin(1.0f);
        seedPlate(44, 1.0f);
        MASTARR(44, ZTKS) = g.t;
        MASTARR(44, col::PartitionLaneWidth) = g.lane;
        INPARR(in::GrooveCheckPlateThickness) = g.given;
        TEMCLS() = g.temaClass;
        B_LBAFOT("DO ", 44);
        if (g.shown.empty()) {
            EXPECT_EQ(codes(), (std::vector<std::string>{"B_AC0040"})) << g.given << " " << g.lane;
            continue;
        }
        ASSERT_EQ(codes(), (std::vector<std::string>{"B_AC0040", "B_AC0042"}));
        EXPECT_EQ(fieldsOf("B_AC0042"), g.shown);
    }
    // The rear plate never carries it.
    begin(1.0f);
    seedPlate(44, 1.0f);
    seedPlate(45, 1.0f);
    MASTARR(44, col::PartitionLaneWidth) = 0.5f;
    B_LBAFOT("DO ", 45);
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_AC0040"}));
}

TEST_F(PlatePage, WhichPlateCarriesTheTurnAroundCheck) {
    const struct {
        bool front, rear;
        std::int64_t component;
        float temaClass, area;
        bool check;
        const char* ratio;
    } cases[] = {
        {true, true, 44, 1.0f, 8.25f, false, ""},
        {true, true, 45, 3.0f, 8.25f, true, "1.3"},
        {true, false, 44, 3.0f, 8.25f, true, "1.3"},
        {true, false, 44, 2.0f, 0.0f, false, ""},  // no turn-around area
        {false, true, 45, 1.0f, 8.25f, false, ""},
    };
    for (const auto& c : cases) {
        begin(1.0f);
        if (c.front) MASTARR(comp::FrontPartitionRib, ZMAT) = 1109.0f;
        if (c.rear) MASTARR(comp::RearPartitionRib, ZMAT) = 1109.0f;
        seedTurnAround();
        TSASRES.turnAround(8) = c.area;
        TEMCLS() = c.temaClass;
        B_LBAFOT("DO ", c.component);  // word 17 is 0: no plate record
        if (!c.check) {
            EXPECT_TRUE(g_seen.empty()) << c.component;
            continue;
        }
        ASSERT_EQ(codes(), (std::vector<std::string>{"BRK", "B_AC0136"}));
        EXPECT_EQ(fieldsOf("B_AC0136")[14], c.ratio);
    }
}

TEST(ClosingPagesMaterialName, NumbersNamingNoMaterialPrintADash) {
    EXPECT_EQ(pageMaterialName(0.0f), "-");
    EXPECT_EQ(pageMaterialName(-3.0f), "-");
}

}  // namespace
}  // namespace pyrle::test
