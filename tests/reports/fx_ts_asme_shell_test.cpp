// The shell and channel stress records of the fixed tubesheet report (ASME
// rules) through the page recorder: the records each configuration prints,
// the stored words in field order, "-" for blocks nothing filled, the choice
// of the allowables and the record codes of the later load cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubesheet_report_records.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "support/field_record.h"
#include "support/fx_words.h"
#include "support/recording_host.h"
#include "support/report_rows.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using Codes = std::vector<std::string>;
using fx_ts_asme::Context;

const std::string ComponentBreak = "------------------------- Component Break --------------------------";

class FixedAsmeShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "FXSH"));
        ResetPageEmitter();
        ResetFixedAsmeReport();
        RUNCTL.reportOff = 0;
        RUNSET(run::UnitSystem) = 1.0f;
        OUTUNI(1);
        clear();
        test::recordPagesInto(emitted);
    }
    void TearDown() override {
        SetPageRecorder({});
        ResetFixedAsmeReport();
        RUNSET(run::UnitSystem) = 0.0f;
        clear();
    }
    static void clear() {
        COMPRSLT.A = {};
        ResetTubesheetReportRecords();
    }
    static void rw(std::int64_t r, std::int64_t w, float v) { test::setPageWord(r, w, v); }
    // Element (g, s, k, S) of work array n.
    static void work(std::int64_t n, std::int64_t g, std::int64_t s, std::int64_t k, std::int64_t set, float v) {
        TSFXWK.cases(n)((g - 1) + 4 * (s - 1) + 8 * (k - 1) + 104 * (set - 1) + 1) = v;
    }
    static Context context(char letter, float governingCase = 0.0f) {
        Context c;
        c.mode = "DO ";
        c.restored = true;
        c.letter = letter;
        c.governingCase = governingCase;
        return c;
    }
    void run(Context c) {
        emitted.clear();
        fx_ts_asme::shellChannelPages(c);
    }
    Codes codes() const {
        Codes c;
        for (const auto& e : emitted) c.push_back(e.code);
        return c;
    }
    const test::EmittedRecord& record(const std::string& code) const { return test::findRecord(emitted, code); }
    std::string field(const std::string& code, std::size_t i) const { return test::findField(emitted, code, i); }
    float number(const std::string& code, std::size_t i) const { return test::findNumber(emitted, code, i); }
    // The values of a record from field `from` on, in order; a NaN expects
    // the dash.
    void expectValues(const std::string& code, std::size_t from, const std::vector<float>& values) const {
        SCOPED_TRACE(code);
        ASSERT_EQ(record(code).fields.size(), from + values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (std::isnan(values[i])) EXPECT_EQ(field(code, from + i), "-") << i;
            else EXPECT_FLOAT_EQ(number(code, from + i), values[i]) << i;
        }
    }
    std::string report() const { return test::readFile(job.path() / "FXSH.RVO"); }
    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    test::RecordingHost host;
    test::TempDir job;
    std::vector<test::EmittedRecord> emitted;
};

// Each configuration's records, each page started by one heading and closed
// by the component break; a letter never set takes the shell-alone path.
TEST_F(FixedAsmeShellTest, RecordsByConfiguration) {
    struct Case {
        char letter;
        Codes expected;
        const char* step1;  // as recorded, the trailing blanks of the field cut
        const char* step2;
    };
    const Case cases[] = {
        {'a', {"B_RL0045", "B_RL0046", "B_RL0047", "B_RL0048"}, "11", "1"},
        {'b', {"B_RL0045", "B_RL0046", "B_RL0050"}, "11", "1"},
        {'c', {"B_RL0045", "B_RL0046", "B_RL0050"}, "11", "1"},
        {'d', {"B_RL0045"}, "10", "0"},
        {'\0', {"B_RL0045", "B_RL0046", "B_RL0050"}, "11", "1"},
    };
    std::size_t runs = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(1, k.letter));
        run(context(k.letter));
        ++runs;
        EXPECT_EQ(codes(), k.expected);
        EXPECT_EQ(field("B_RL0045", 0), k.step1);
        EXPECT_EQ(field("B_RL0045", 1), k.step2);
        const std::string text = report();
        EXPECT_EQ(count(text, test::PageBreak), runs);
        EXPECT_EQ(count(text, ComponentBreak), runs);
        // The break closes the pages: nothing of this call after it.
        EXPECT_LT(text.rfind(test::PageBreak), text.rfind(ComponentBreak));
    }
}

// Configuration "a": every record's words in the order of its table. Word
// r/w holds 1000 r + w, the work values V1 = 7.5 and V2 = 8.5, and 2/7 = 0
// still prints its 0.
TEST_F(FixedAsmeShellTest, StoredWordsInFieldOrder) {
    for (std::int64_t r = 1; r <= 3; ++r)
        for (std::int64_t w = 1; w <= 100; ++w) rw(r, w, static_cast<float>(1000 * r + w));
    rw(2, 7, 0.0f);
    TSFXWK.governing(1) = 7.5f;
    TSFXWK.governing(2) = 8.5f;
    TSFXWK.filled = true;
    run(context('a'));
    ASSERT_EQ(codes(), (Codes{"B_RL0045", "B_RL0046", "B_RL0047", "B_RL0048"}));
    // 1/9, 2/7, 1/28, V1, V2, 3/47, 3/53 twice, V2, 1/19, 3/47, 3/53 twice, 2/27.
    expectValues("B_RL0045", 2,
                 {1009, 0, 1028, 7.5f, 8.5f, 3047, 3053, 3053, 8.5f, 1019, 3047, 3053, 3053, 2027});
    EXPECT_NE(field("B_RL0045", 3), "-");
    // 3/10, 3/53, 1/35, 3/27, V1, 1/27, 1/48, 1/9, 1/61 twice, 1/35, 2/7,
    // 1/83 (Zv, the word Zw reads too: numbered 3066), 1/84, 1/85, 1/84,
    // 2/1, 1/9; the printed formula's value 2/28; 2/27; 2/28, the bending
    // stress the total 2/29 took; 2/29.
    expectValues("B_RL0046", 0,
                 {3010, 3053, 1035, 3027, 7.5f, 1027, 1048, 1009, 1061, 1061, 1035, 0, 3066, 1084, 1085, 1084, 2001,
                  1009, 2028, 2027, 2028, 2029});
    // V2, 1/20, 3/48, 3/54 twice, 2/31; then 3/11, 3/54, 1/36, 3/28, V2,
    // 1/27, 1/48, 1/9, 1/61 twice, 1/36, 2/7, 1/83, 1/84, 1/85, 1/84, 2/1,
    // 1/9, 2/32 (the printed formula's bending stress), 2/31, 2/32 (which
    // the channel's total 2/33 takes), 2/33.
    expectValues("B_RL0047", 0,
                 {8.5f, 1020, 3048, 3054, 3054, 2031, 3011, 3054, 1036, 3028, 8.5f, 1027, 1048, 1009, 1061, 1061,
                  1036, 0, 3066, 1084, 1085, 1084, 2001, 1009, 2032, 2031, 2032, 2033});
    // Governing case 0, flags 2/95 = 2095 and 2/96 = 2096 (not 1): the
    // second allowables 2/99 and 2/100.
    expectValues("B_RL0048", 0, {2029, 2099, 2033, 2100});
}

// While nothing fills the work values, Ps and Pt are the governing case's
// as the stored set keeps them (1/54, 1/53); a result set not found in the
// store prints "-" in place of every number.
TEST_F(FixedAsmeShellTest, UnfilledBlocksPrintDash) {
    rw(1, 9, 5.0f);
    rw(1, 54, 1.5f);
    rw(1, 53, 2.5f);
    rw(2, 29, 120.0f);
    rw(2, 95, 0.9f);
    rw(2, 99, 150.0f);
    run(context('b'));
    // Ps, Pt, then Pt again in the channel term.
    EXPECT_FLOAT_EQ(number("B_RL0045", 5), 1.5f);
    EXPECT_FLOAT_EQ(number("B_RL0045", 6), 2.5f);
    EXPECT_FLOAT_EQ(number("B_RL0045", 10), 2.5f);
    EXPECT_FLOAT_EQ(number("B_RL0045", 2), 5.0f);
    EXPECT_FLOAT_EQ(number("B_RL0046", 4), 1.5f);
    ASSERT_EQ(record("B_RL0050").fields.size(), 3u);
    EXPECT_FLOAT_EQ(number("B_RL0050", 0), 120.0f);
    EXPECT_FLOAT_EQ(number("B_RL0050", 1), 150.0f);

    Context lost = context('b');
    lost.restored = false;
    run(lost);
    for (std::size_t i : {5u, 6u, 10u}) EXPECT_EQ(field("B_RL0045", i), "-") << i;
    EXPECT_EQ(record("B_RL0050").fields, (std::vector<std::string>{"-", "-", "-"}));
}

// The allowable of each member is the limit the calculation held its total
// stress to: the elastic limit (2/30 shell, 2/34 channel) while the member's
// factor f (2/95, 2/96) is 1, SPS (2/99, 2/100) once an elastic-plastic pass
// changed it; the load case does not choose it (the elastic limit already is
// 3 S or kP S by case). Past case 4 the later-case record codes.
TEST_F(FixedAsmeShellTest, AllowablesByCaseAndFlag) {
    struct Case {
        char letter;
        float governing, shellFlag, channelFlag;
        const char* code;
        float shellAllowable, channelAllowable;
    };
    const Case cases[] = {
        {'b', 0, 1, 0, "B_RL0050", 30, 0},
        {'b', 0, 0.8f, 1, "B_RL0050", 99, 0},
        {'c', 3, 1, 0, "B_RL0050", 30, 0},
        {'c', 4, 1, 1, "B_RL0050", 30, 0},
        {'b', 5, 1, 1, "B_RL0051", 30, 0},
        {'b', 2, 1.1f, 1, "B_RL0050", 99, 0},
        {'a', 2, 0.9f, 1, "B_RL0048", 99, 34},
        {'a', 2, 1, 0.9f, "B_RL0048", 30, 100},
        {'a', 3, 1, 1, "B_RL0048", 30, 34},
        {'a', 4, 1, 1, "B_RL0048", 30, 34},
        {'a', 7, 1, 0.7f, "B_RL0049", 30, 100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(1, k.letter) + " case " + std::to_string(k.governing));
        clear();
        rw(2, 29, 11.0f);
        rw(2, 33, 12.0f);
        rw(2, 30, 30.0f);
        rw(2, 34, 34.0f);
        rw(2, 99, 99.0f);
        rw(2, 100, 100.0f);
        rw(2, 95, k.shellFlag);
        rw(2, 96, k.channelFlag);
        // The word the calculation stored stays unread: the set-up's case counts.
        rw(2, 59, 9.0f);
        run(context(k.letter, k.governing));
        ASSERT_EQ(codes().back(), k.code);
        if (k.letter == 'a')
            expectValues(k.code, 0, {11.0f, k.shellAllowable, 12.0f, k.channelAllowable});
        else {
            ASSERT_EQ(record(k.code).fields.size(), 3u);
            EXPECT_FLOAT_EQ(number(k.code, 0), 11.0f);
            EXPECT_FLOAT_EQ(number(k.code, 1), k.shellAllowable);
            // 11 within every allowable: no failure text.
            EXPECT_EQ(field(k.code, 2).find("EXCEEDS"), std::string::npos);
        }
        EXPECT_FLOAT_EQ(COMPRSLT.A(59, 2), 9.0f);
    }
}

// The shell check's verdict: the total 2/29 beyond its allowable (2/30 with
// fs 1) prints the failure text, within it no text.
TEST_F(FixedAsmeShellTest, ShellCheckVerdict) {
    test::setVoc(1, 56, "SHELL STRESS AT THE TUBESHEET EXCEEDS ITS ALLOWABLE");
    rw(2, 30, 60045.0f);
    rw(2, 95, 1.0f);
    rw(2, 29, 91075.0f);
    run(context('b'));
    EXPECT_EQ(field("B_RL0050", 2), "SHELL STRESS AT THE TUBESHEET EXCEEDS ITS ALLOWABLE");
    rw(2, 29, 50000.0f);
    run(context('b'));
    EXPECT_EQ(field("B_RL0050", 2).find("EXCEEDS"), std::string::npos);
}

// Once the governing-case pair is filled, the record code follows the search
// on its values (the larger of the pair per case, the first case on ties),
// not the case the set-up handed on.
TEST_F(FixedAsmeShellTest, LaterCaseCodeFromTheFilledPair) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::pair<float, float>>> pair;  // case k: W22, W23
        char letter;
        const char* code;
    };
    const Case cases[] = {
        // All zeros: no case governs, though the set-up handed on case 7.
        {"zeros", {}, 'b', "B_RL0050"},
        // Case 6 alone: above 4.
        {"six", {{6, {2.0f, 0.0f}}}, 'a', "B_RL0049"},
        // Case 4 by its second array (5 > 4 of case 6's first).
        {"larger of pair", {{4, {1.0f, 5.0f}}, {6, {4.0f, 0.0f}}}, 'b', "B_RL0050"},
        // Tie between 4 and 6: the lower case.
        {"tie", {{4, {3.0f, 0.0f}}, {6, {0.0f, 3.0f}}}, 'a', "B_RL0048"},
        // Case 5 strictly larger than case 2.
        {"later larger", {{2, {3.0f, 0.0f}}, {5, {3.5f, 0.0f}}}, 'c', "B_RL0051"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        TSFXWK.pairFilled = true;
        // Another group, side or set holds a larger value that must not count.
        work(22, 2, 1, 9, 1, 50.0f);
        work(22, 1, 2, 9, 1, 50.0f);
        work(23, 1, 1, 9, 2, 50.0f);
        for (const auto& [caseNo, values] : k.pair) {
            work(22, 1, 1, caseNo, 1, values.first);
            work(23, 1, 1, caseNo, 1, values.second);
        }
        run(context(k.letter, 7.0f));
        EXPECT_EQ(codes().back(), k.code);
    }
}

}  // namespace
}  // namespace pyrle
