// The first calculation-step pages of the fixed tubesheet report (ASME
// rules) through the page recorder, with a hand-made hand-over: the stored
// words of every record in their order, the record choices by letter and by
// the joint stiffness, the channel's formula and modulus, the tube pattern by
// its layout code, the dashes of a set that was not stored, and the paging.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "support/field_record.h"
#include "support/fx_words.h"
#include "support/recording_host.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using Codes = std::vector<std::string>;
using fx_ts_asme::Context;

struct FxTsAsmeStepsEmitted {
    std::string code;
    std::vector<std::string> fields;
    float page = 0.0f;  // the page number when the record went out
    int counter = 0;    // the writer's page counter then
};

// The value seeded into word r/w: it names its own place.
constexpr float word(int r, int w) { return static_cast<float>(1000 * r + w); }

constexpr float K2 = 777.0f;

// One expected field: a number, or a text (compared without its padding).
struct Field {
    float number = 0.0f;
    const char* text = nullptr;
};
Field W(int r, int w) { return Field{word(r, w), nullptr}; }
Field N(float v) { return Field{v, nullptr}; }
Field Tx(const char* t) { return Field{0.0f, t}; }

std::string stepTrimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class FixedAsmeStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "FXST"));
        ResetPageEmitter();
        fx_ts_asme::resetStepsFirst();
        RUNCTL.reportOff = 0;
        RUNSET(run::UnitSystem) = 1.0f;
        RUNSET(run::PageCounter) = 0.0f;
        OUTUNI(1);
        COMPRSLT.A = {};
        test::numberPageWords(3, [](std::int64_t r, std::int64_t w) { return word(static_cast<int>(r), static_cast<int>(w)); });
        test::setVocD(3, 27, "Dreieck");  // a language whose triangle does not begin "Tria"
        test::setVocD(3, 28, "Square");
        c.mode = "DO ";
        c.restored = true;
        c.letter = 'a';
        c.configTexts = {"Dc/2", "Ds/2", "0"};
        c.k2 = K2;
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            emitted.push_back(FxTsAsmeStepsEmitted{std::string(code), RecordFields(record), RUNSET(run::PageCounter), c.pageCounter});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        COMPRSLT.A = {};
        RUNSET(run::UnitSystem) = 0.0f;
        RUNSET(run::PageCounter) = 0.0f;
        test::setVocD(3, 27, "");
        test::setVocD(3, 28, "");
    }
    static void rw(int r, int w, float v) { test::setPageWord(r, w, v); }
    void run() {
        emitted.clear();
        fx_ts_asme::stepPagesFirst(c);
    }
    Codes codes() const {
        Codes out;
        for (const FxTsAsmeStepsEmitted& e : emitted) out.push_back(e.code.substr(4));
        return out;
    }
    const FxTsAsmeStepsEmitted& record(const std::string& code) const {
        for (const FxTsAsmeStepsEmitted& e : emitted)
            if (e.code == code) return e;
        static const FxTsAsmeStepsEmitted none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }
    static float number(const std::string& f) { return f.empty() || f == "-" ? -1.0e30f : std::stof(f); }
    void expectFields(const std::string& code, const std::vector<Field>& expected) const {
        SCOPED_TRACE(code);
        const FxTsAsmeStepsEmitted& e = record(code);
        ASSERT_EQ(e.fields.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (expected[i].text) {
                EXPECT_EQ(stepTrimmed(e.fields[i]), expected[i].text) << "field " << i + 1;
            } else {
                EXPECT_NEAR(number(e.fields[i]), expected[i].number, 1e-3) << "field " << i + 1;
            }
        }
    }

    test::RecordingHost host;
    test::TempDir job;
    Context c;
    std::vector<FxTsAsmeStepsEmitted> emitted;
};

// Letter "a" with an expansion joint: every record and each field's word in
// the order of the pages.
TEST_F(FixedAsmeStepsTest, StoredWordsInTheOrderOfEachRecord) {
    run();
    EXPECT_EQ(codes(), (Codes{"0004", "0006", "0007", "0008", "0009", "0011", "0013", "0014"}));
    expectFields("B_RL0004", {W(1, 10), W(1, 2),  W(3, 8),  W(1, 17), W(1, 2),  W(1, 17), W(1, 64),
                              W(1, 2),  W(1, 3),  W(3, 34), W(1, 5),  W(3, 36), W(1, 8),  W(1, 6),
                              W(1, 2),  W(1, 3),  W(1, 1),  W(3, 24), W(1, 17), W(3, 24), W(3, 8),
                              W(1, 17), W(3, 8),  W(1, 11), W(1, 11), W(1, 1),  W(1, 11), W(1, 13)});
    expectFields("B_RL0006", {W(2, 60), W(2, 61), W(3, 9), W(3, 8), W(1, 9), Tx("Dc/2"), Tx("a"), Tx("55)"),
                              W(3, 48), W(1, 20), Tx("Ds/2"), Tx("a"), Tx("57)"), W(3, 47), W(1, 19), W(1, 19),
                              W(1, 9), W(1, 28), W(1, 20), W(1, 9), W(1, 31)});
    expectFields("B_RL0007",
                 {W(1, 32), W(1, 2), W(1, 9), W(1, 15), W(1, 32), W(1, 2), W(1, 3), W(1, 9), W(1, 16)});
    // Ks, Kt, Ks,t, then J = Kj / (Kj + Ks) with Kj = 1/39.
    expectFields("B_RL0008", {W(3, 53), W(3, 47), W(3, 53), W(2, 90), N(K2), W(3, 35), W(1, 3),
                              W(1, 2),  W(1, 3),  W(2, 81), N(K2),    W(1, 30), W(3, 35), W(1, 32),
                              W(1, 30), W(2, 57), W(1, 39), W(1, 39), W(3, 35), W(1, 38)});
    expectFields("B_RL0009", {W(1, 40), W(3, 47), W(3, 53), W(3, 53), W(1, 35), W(1, 35), W(2, 90), W(3, 53),
                              W(1, 40), W(3, 10), W(3, 47), W(1, 61), W(3, 10), W(1, 61), W(1, 35), W(1, 61),
                              W(1, 35), W(1, 43), W(3, 47), W(2, 90), W(3, 53), W(1, 40), W(3, 27)});
    // The channel's modulus 1/65 where the shell record has 2/90; rear-type
    // channel: C = 1 and formula "74)".
    expectFields("B_RL0011", {W(1, 41), W(3, 48), W(3, 54), W(3, 54), W(1, 36), W(1, 36), W(1, 65),
                              W(3, 54), W(1, 41), W(3, 11), W(3, 48), W(1, 61), W(3, 11), W(1, 61),
                              W(1, 36), W(1, 61), W(1, 36), W(1, 44), N(1.0f),  Tx("74)"), W(3, 48),
                              W(1, 65), W(3, 54), N(1.0f),  W(1, 41), W(3, 28)});
    // 2/43 = 2043 is above 2: the square pattern, chart 2.
    expectFields("B_RL0013", {Tx("Square"), W(1, 61), W(1, 17), W(2, 53), W(1, 13), Tx("2"), W(1, 26),
                              W(1, 27), W(1, 48), W(1, 27), W(1, 32), W(2, 81), W(1, 3), W(1, 2), W(1, 3),
                              W(1, 9), W(1, 48), N(K2), W(1, 61), W(1, 62)});
    expectFields("B_RL0014", {W(1, 55), W(1, 56), W(1, 76), W(1, 82), W(3, 66), W(3, 66), W(1, 84)});  // Zw reads Zv: one word, numbered as 3/66
}

// The letter picks the radii's formulas and the shell and channel records;
// 1/39 above 0 and not 1.0E20 (no joint) picks the joint's stiffness record.
TEST_F(FixedAsmeStepsTest, RecordChoicesByLetterAndJointStiffness) {
    struct Case {
        char letter;
        float kj;  // 1/39
        Codes expected;
        const char *channelFormula, *shellFormula;
        Field channelDiameter, shellDiameter;
    };
    const Case cases[] = {
        {'a', 5000.0f, {"0004", "0006", "0007", "0008", "0009", "0011", "0013", "0014"}, "55)", "57)", W(3, 48),
         W(3, 47)},
        {'b', 0.0f, {"0004", "0006", "0007", "0018", "0009", "0012", "0013", "0014"}, "56)", "57)", W(3, 16),
         W(3, 47)},
        {'c', -5.0f, {"0004", "0006", "0007", "0018", "0009", "0012", "0013", "0014"}, "56)", "57)", W(3, 16),
         W(3, 47)},
        {'d', 1.0E20f, {"0004", "0006", "0007", "0018", "0010", "0012", "0013", "0014"}, "56)", "58)", W(3, 16),
         W(3, 15)},
        // A configuration code outside 1 to 4 on the first call leaves no letter.
        {'\0', 1.0E19f, {"0004", "0006", "0007", "0008", "0009", "0012", "0013", "0014"}, "56)", "57)",
         W(3, 16), W(3, 47)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("letter ") + (k.letter ? std::string(1, k.letter) : std::string("none")));
        c.letter = k.letter;
        rw(1, 39, k.kj);
        run();
        EXPECT_EQ(codes(), k.expected);
        const FxTsAsmeStepsEmitted& radii = record("B_RL0006");
        ASSERT_EQ(radii.fields.size(), 21u);
        EXPECT_EQ(stepTrimmed(radii.fields[7]), k.channelFormula);
        EXPECT_NEAR(number(radii.fields[8]), k.channelDiameter.number, 1e-3);
        EXPECT_EQ(stepTrimmed(radii.fields[12]), k.shellFormula);
        EXPECT_NEAR(number(radii.fields[13]), k.shellDiameter.number, 1e-3);
        if (k.expected[3] == "0018") {
            // Without a joint of finite stiffness: J alone after Ks,t.
            const FxTsAsmeStepsEmitted& e = record("B_RL0018");
            ASSERT_EQ(e.fields.size(), 17u);
            EXPECT_NEAR(number(e.fields[15]), word(2, 57), 1e-3);
            EXPECT_NEAR(number(e.fields[16]), word(1, 38), 1e-3);
        } else {
            EXPECT_EQ(record("B_RL0008").fields.size(), 20u);
        }
        for (const FxTsAsmeStepsEmitted& e : emitted) {
            if (e.code == "B_RL0010" || e.code == "B_RL0012") {
                EXPECT_TRUE(e.fields.empty()) << e.code;
            }
        }
    }
}

// The front channel of head type 33 (F = 1, C = 2) takes formula "75)"; any
// other channel "74)" with C = 1.
TEST_F(FixedAsmeStepsTest, ChannelFormulaByTheFrontChannel) {
    struct Case {
        int f;
        float channel;
        const char* formula;
    };
    for (const Case& k : {Case{1, 2.0f, "75)"}, Case{0, 1.0f, "74)"}}) {
        SCOPED_TRACE(k.formula);
        c.frontChannel = k.f;
        c.channelValue = k.channel;
        run();
        const FxTsAsmeStepsEmitted& e = record("B_RL0011");
        ASSERT_EQ(e.fields.size(), 26u);
        EXPECT_NEAR(number(e.fields[18]), k.channel, 1e-6);
        EXPECT_EQ(stepTrimmed(e.fields[19]), k.formula);
        EXPECT_NEAR(number(e.fields[23]), k.channel, 1e-6);
    }
}

// The pattern's name and its chart number follow the layout code 2/43 (above
// 2 square), whatever the language calls a triangle.
TEST_F(FixedAsmeStepsTest, PatternAndChartFollowTheLayoutCode) {
    struct Case {
        float layout;
        const char *name, *chart;
    };
    for (const Case& k : {Case{1.0f, "Dreieck", "1"}, Case{2.0f, "Dreieck", "1"}, Case{3.0f, "Square", "2"},
                          Case{4.0f, "Square", "2"}}) {
        SCOPED_TRACE(k.layout);
        rw(2, 43, k.layout);
        run();
        const FxTsAsmeStepsEmitted& e = record("B_RL0013");
        ASSERT_EQ(e.fields.size(), 20u);
        EXPECT_EQ(stepTrimmed(e.fields[0]), k.name);
        EXPECT_EQ(stepTrimmed(e.fields[5]), k.chart);
    }
}

// A result set the store did not hold prints "-" for every stored word and
// for the pattern read from it; the choices stay (1/39 not above 0: no
// joint), and the hand-over's own values still print.
TEST_F(FixedAsmeStepsTest, SetNotStoredPrintsDashes) {
    c.restored = false;
    run();
    EXPECT_EQ(codes(), (Codes{"0004", "0006", "0007", "0018", "0009", "0011", "0013", "0014"}));
    for (const std::string& f : record("B_RL0004").fields) EXPECT_EQ(f, "-");
    const FxTsAsmeStepsEmitted& radii = record("B_RL0006");
    ASSERT_EQ(radii.fields.size(), 21u);
    EXPECT_EQ(radii.fields[0], "-");
    EXPECT_EQ(stepTrimmed(radii.fields[5]), "Dc/2");
    EXPECT_EQ(stepTrimmed(radii.fields[7]), "55)");
    EXPECT_EQ(radii.fields[8], "-");
    const FxTsAsmeStepsEmitted& stiffness = record("B_RL0018");
    ASSERT_EQ(stiffness.fields.size(), 17u);
    EXPECT_NEAR(number(stiffness.fields[4]), K2, 1e-3);
    EXPECT_EQ(stiffness.fields[16], "-");
    const FxTsAsmeStepsEmitted& channel = record("B_RL0011");
    ASSERT_EQ(channel.fields.size(), 26u);
    EXPECT_EQ(channel.fields[6], "-");
    EXPECT_NEAR(number(channel.fields[18]), 1.0f, 1e-6);
    const FxTsAsmeStepsEmitted& constants = record("B_RL0013");
    ASSERT_EQ(constants.fields.size(), 20u);
    EXPECT_EQ(constants.fields[0], "-");
    EXPECT_EQ(constants.fields[5], "-");
    for (const std::string& f : record("B_RL0014").fields) EXPECT_EQ(f, "-");
}

// Three pages: a heading before the stiffness record and before the elastic
// constants, none before the first record (the data pages closed with one);
// the counter flips after 0004, 0008/0018, 0009/0010 and 0013 only.
TEST_F(FixedAsmeStepsTest, PageHeadingsAndCounter) {
    RUNSET(run::PageCounter) = 5.0f;
    c.pageCounter = 0;
    run();
    ASSERT_EQ(codes(), (Codes{"0004", "0006", "0007", "0008", "0009", "0011", "0013", "0014"}));
    const float pages[] = {5, 5, 5, 6, 6, 6, 7, 7};
    const int counters[] = {0, 1, 1, 1, 0, 1, 1, 0};
    for (std::size_t i = 0; i < emitted.size(); ++i) {
        SCOPED_TRACE(emitted[i].code);
        EXPECT_EQ(emitted[i].page, pages[i]);
        EXPECT_EQ(emitted[i].counter, counters[i]);
    }
    EXPECT_EQ(c.pageCounter, 0);
}

}  // namespace
}  // namespace pyrle
