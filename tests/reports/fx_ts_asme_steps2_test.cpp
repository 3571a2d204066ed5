// The fixed tubesheet report by the ASME rules, pages 6 to 8, through the page
// recorder: record order and headings by letter, the words each record
// prints, gamma b by letter, gamma of the governing case, and "-" for what no
// calculation has filled.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/outrec.h"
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

namespace pyrle {
namespace {

using fx_ts_asme::Context;
using Emitted = test::EmittedRecord;
using Codes = std::vector<std::string>;

class FixedAsmeStepsSecondTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "FXS2"));
        ResetPageEmitter();
        RUNCTL.reportOff = 0;
        OUTUNI(1);
        clear();
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            noteHeadings();
            sequence.emplace_back(code);
            emitted.push_back(Emitted{std::string(code), RecordFields(record)});
        });
        c.mode = "DO ";
        c.restored = true;
        c.letter = 'b';
        c.configTexts = {"Gc/2", "Ds/2", "(Gc-C)/Do"};
        c.governingCase = 4.0f;
    }
    void TearDown() override {
        SetPageRecorder({});
        clear();
    }
    static void clear() {
        COMPRSLT.A = {};
        MASTARR = {};
        TSFXWK = {};
    }
    void noteHeadings() {
        for (int h = headings; h < static_cast<int>(RUNSET(run::PageCounter)); ++h) sequence.push_back("PH");
        headings = static_cast<int>(RUNSET(run::PageCounter));
    }
    void run() {
        emitted.clear();
        sequence.clear();
        headings = static_cast<int>(RUNSET(run::PageCounter));
        fx_ts_asme::stepPagesSecond(c);
        noteHeadings();
    }
    static void rw(std::int64_t r, std::int64_t w, float v) { test::setPageWord(r, w, v); }
    // Every word of the restored set holds its own number r * 100 + w, so a
    // printed field names the word it came from.
    static void numberEveryWord() {
        test::numberPageWords(6, [](std::int64_t r, std::int64_t w) { return static_cast<float>(r * 100 + w); });
    }
    const Emitted& record(const std::string& code) const {
        for (const Emitted& e : emitted)
            if (e.code == code) return e;
        static const Emitted none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }
    // The fields of a record read as numbers; "-" reads -1.
    std::vector<float> numbers(const std::string& code) const {
        std::vector<float> out;
        for (const std::string& f : record(code).fields) out.push_back(f == "-" ? -1.0f : std::stof(f));
        return out;
    }

    test::RecordingHost host;
    test::TempDir job;
    Context c;
    std::vector<Emitted> emitted;
    Codes sequence;
    int headings = 0;
};

// Three pages, each opened by its own heading; the caption B_RL0020 only
// for letter "a"; the counter toggles four times and so ends where it began,
// starting no page of its own.
TEST_F(FixedAsmeStepsSecondTest, RecordOrderAndHeadingsByLetter) {
    struct Case {
        char letter;
        int counter;
        Codes expected;
    };
    const Case cases[] = {
        {'a', 0, {"PH", "B_RL0015", "B_RL0016", "PH", "B_RL0017", "B_RL0019", "B_RL0020", "B_RL0021", "PH", "B_RL0022", "B_RL0023"}},
        {'b', 1, {"PH", "B_RL0015", "B_RL0016", "PH", "B_RL0017", "B_RL0019", "B_RL0021", "PH", "B_RL0022", "B_RL0023"}},
        {'d', 0, {"PH", "B_RL0015", "B_RL0016", "PH", "B_RL0017", "B_RL0019", "B_RL0021", "PH", "B_RL0022", "B_RL0023"}},
        {'\0', 0, {"PH", "B_RL0015", "B_RL0016", "PH", "B_RL0017", "B_RL0019", "B_RL0021", "PH", "B_RL0022", "B_RL0023"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("letter ") + (k.letter ? std::string(1, k.letter) : "none"));
        c.letter = k.letter;
        c.pageCounter = k.counter;
        run();
        EXPECT_EQ(sequence, k.expected);
        EXPECT_EQ(c.pageCounter, k.counter);
    }
}

// Each record prints the words of its table in their order (a word shows as
// its own number r * 100 + w); kept copies K1 and K2, the case, V1 and V2 come
// from the set-up and the work data.
TEST_F(FixedAsmeStepsSecondTest, WordsOfEachRecordInOrder) {
    numberEveryWord();
    // Coefficients of expansion: 1/49 = 6.5E-6 and 1/51 = 1.2E-5 print
    // times 1 000 000 as 6.5 and 12.
    rw(1, 49, 6.5e-6f);
    rw(1, 51, 1.2e-5f);
    c.k1 = 250.0f;
    c.k2 = 3000.0f;
    TSFXWK.governing(1) = 1.5f;
    TSFXWK.governing(2) = 2.5f;
    TSFXWK.filled = true;
    run();
    EXPECT_EQ(numbers("B_RL0015"),
              (std::vector<float>{172, 308, 312, 127, 148, 143, 144, 105, 312, 313, 127, 313, 181, 128, 181, 366,
                                  181, 184, 185, 182, 185, 366, 162, 204}));  // Zw (3/66) reads Zv's word 1/83
    EXPECT_EQ(numbers("B_RL0016"), (std::vector<float>{366, 185, 184, 162, 205, 366, 128, 184, 162, 181, 184, 157}));
    const std::vector<float> expansion = numbers("B_RL0017");
    ASSERT_EQ(expansion.size(), 9u);
    EXPECT_EQ(expansion[0], 4.0f);
    EXPECT_NEAR(expansion[1], 6.5f, 1e-4f);
    EXPECT_EQ((std::vector<float>(expansion.begin() + 2, expansion.begin() + 4)), (std::vector<float>{250, 269}));
    EXPECT_NEAR(expansion[4], 12.0f, 1e-4f);
    EXPECT_EQ((std::vector<float>(expansion.begin() + 5, expansion.end())), (std::vector<float>{254, 269, 3000, 489}));
    EXPECT_EQ(numbers("B_RL0019"), (std::vector<float>{128, 310, 135, 327, 161, 135, 329, 109, 128, 128, 329, 330, 131,
                                                       311, 136, 328, 161, 136, 331, 109, 131, 131, 128, 331, 332}));
    // Field 29: gamma as the governing case's P gamma took it (4/89).
    EXPECT_EQ(numbers("B_RL0022"),
              (std::vector<float>{115, 115, 142, 257, 347, 308, 140, 128, 138, 257, 138, 138, 257, 333, 347, 308, 1.5f,
                                  287, 116, 116, 142, 138, 257, 2.5f, 286, 132, 130, 109, 489, 285, 157, 180, 245,
                                  109, 283}));
    // The sum of Pe: P's, P't, P gamma, PW, P rim (4/22) and P omega (4/66).
    EXPECT_EQ(numbers("B_RL0023"), (std::vector<float>{157, 330, 1.5f, 332, 2.5f, 109, 282, 138, 257, 287, 286, 285,
                                                       283, 282, 466, 138, 257, 204, 128, 205, 207}));
}

// gamma b: the letter, the configuration text, the equation and the ring
// diameter of each configuration; "a" prints gamma b alone after its caption;
// a letter outside a to d prints letter, text and gamma b.
TEST_F(FixedAsmeStepsSecondTest, GammaBByLetter) {
    rw(3, 16, 40.0f);   // Gc
    rw(1, 79, 38.0f);   // C
    rw(3, 22, 39.0f);   // G1
    rw(3, 15, 37.0f);   // Gs
    rw(3, 8, 30.0f);    // Do
    rw(1, 80, 0.125f);  // gamma b
    struct Case {
        char letter;
        const char* text;
        std::vector<std::string> texts;  // the text fields that lead the record
        std::vector<float> values;       // the values after them
    };
    const Case cases[] = {
        {'a', "0", {}, {0.125f}},
        {'b', "(Gc-C)/Do", {"b", "(Gc-C)/Do", "90)"}, {40, 38, 30, 0.125f}},
        {'c', "(Gc-G1)/Do", {"c", "(Gc-G1)/Do", "91)"}, {40, 39, 30, 0.125f}},
        {'d', "(Gc-Gs)/Do", {"d", "(Gc-Gs)/Do", "92)"}, {40, 37, 30, 0.125f}},
        {'e', "", {"e", " "}, {0.125f}},  // an empty text keeps one blank
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(1, k.letter));
        c.letter = k.letter;
        c.configTexts[2] = k.text;
        run();
        const Emitted& e = record("B_RL0021");
        ASSERT_EQ(e.fields.size(), k.texts.size() + k.values.size());
        for (std::size_t i = 0; i < k.texts.size(); ++i) EXPECT_EQ(e.fields[i], k.texts[i]) << "field " << i + 1;
        for (std::size_t i = 0; i < k.values.size(); ++i)
            EXPECT_FLOAT_EQ(std::stof(e.fields[k.texts.size() + i]), k.values[i]) << "field " << k.texts.size() + i + 1;
    }
}

// gamma of step 5 (B_RL0017, last field) and of P gamma (field 29 of
// B_RL0022) is the one the governing case used, 4/89: 0 as the calculation
// stores it for the pressure-only case 3, the thermal cases' own (E4 under
// Division 2, case 6: -0.2150 in). The formula's metal temperatures (fields 3
// and 6 of B_RL0017, 2/55 and 2/54) print only for a case with thermal
// expansion: case 3 and an unknown case print "-" there.
TEST_F(FixedAsmeStepsSecondTest, GammaOfTheGoverningCase) {
    rw(2, 54, 300.0f);  // Ts,m
    rw(2, 69, 70.0f);   // Ta
    struct Case {
        float governing, gamma;
        bool temperatures;
    };
    const Case cases[] = {{3.0f, 0.0f, false},
                          {4.0f, 0.75f, true},
                          {6.0f, -0.215f, true},
                          {7.0f, 0.75f, true},
                          {std::nanf(""), 0.0f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.governing);
        c.governingCase = k.governing;
        c.k1 = 110.0f;  // Tt,m as the set-up keeps it (2/55)
        rw(4, 89, k.gamma);
        run();
        EXPECT_EQ(numbers("B_RL0022").at(28), k.gamma);
        const std::vector<float> step5 = numbers("B_RL0017");
        ASSERT_EQ(step5.size(), 9u);
        EXPECT_EQ(step5.back(), k.gamma);
        EXPECT_EQ(step5[2], k.temperatures ? 110.0f : -1.0f);
        EXPECT_EQ(step5[5], k.temperatures ? 300.0f : -1.0f);
        EXPECT_EQ(step5[3], 70.0f);
        // The load case of B_RL0017 is the set-up's own.
        EXPECT_EQ(step5[0], std::isnan(k.governing) ? -1.0f : k.governing);
    }
}

// A result set not found in the store prints "-", never 0. While the work
// data are unfilled, Ps and Pt (V1, V2) are the governing case's as the set
// keeps them, 1/54 and 1/53; once the work data are filled they print those.
TEST_F(FixedAsmeStepsSecondTest, UnfilledBlocksPrintDashes) {
    numberEveryWord();
    run();
    // Fields 17 (Ps) and 24 (Pt) of B_RL0022, 3 and 5 of B_RL0023.
    EXPECT_EQ(numbers("B_RL0022").at(16), 154.0f);
    EXPECT_EQ(numbers("B_RL0022").at(23), 153.0f);
    EXPECT_EQ(numbers("B_RL0023").at(2), 154.0f);
    EXPECT_EQ(numbers("B_RL0023").at(4), 153.0f);
    EXPECT_EQ(numbers("B_RL0022").at(0), 115.0f);

    c.restored = false;
    c.k1 = c.k2 = std::nanf("");
    run();
    for (const char* code : {"B_RL0015", "B_RL0016", "B_RL0019", "B_RL0023"})
        for (const std::string& f : record(code).fields) EXPECT_EQ(f, "-") << code;
    // Only the case (4) is known without the stored set; gamma is the stored
    // case's own.
    const Emitted& expansion = record("B_RL0017");
    ASSERT_EQ(expansion.fields.size(), 9u);
    for (std::size_t i = 1; i < 9; ++i) EXPECT_EQ(expansion.fields[i], "-") << "field " << i + 1;
    EXPECT_EQ(std::stof(expansion.fields[0]), 4.0f);
}

}  // namespace
}  // namespace pyrle
