// The double-tubesheet property page (B_TSXPRO) and the tubesheet pages of the
// national codes 2 and 3 (B_RPTSDN) through the page recorder, with seeded
// records: variants, field codes by variant, repeated values, headings, the
// sign of word 44 and the fourth page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/shells/section_store.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubesheet_report_records.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "output/unit_table.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "support/field_record.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using Codes = std::vector<std::string>;

struct NationalDoublePagesEmitted {
    std::string code;
    std::vector<std::string> fields;
};

using test::setVoc;

class PagesTest : public test::SectionTest {
protected:
    void SetUp() override {
        test::SectionTest::SetUp();
        ResetPageEmitter();
        BNDPRP = {};
        TSASRES = {};
        TSDNFL = {};
        COMPRSLT.A = {};
        useUnits(1);
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            emitted.push_back(NationalDoublePagesEmitted{std::string(code), RecordFields(record)});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        RUNFLG.RTFFLAG = 0;
        test::SectionTest::TearDown();
    }
    void useUnits(int system) {
        system_ = system;
        RUNSET(run::UnitSystem) = static_cast<float>(system);
        OUTUNI(system);
    }
    std::string withUnit(const std::string& v, int unit) const {
        return v + " " + std::string(unitLabel(unit, system_));
    }
    Codes codes() const {
        Codes c;
        for (const NationalDoublePagesEmitted& e : emitted) c.push_back(e.code);
        return c;
    }
    const NationalDoublePagesEmitted& record(const std::string& code) const {
        for (const NationalDoublePagesEmitted& e : emitted)
            if (e.code == code) return e;
        static const NationalDoublePagesEmitted none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }

    std::vector<NationalDoublePagesEmitted> emitted;
    int system_ = 1;
};

// --- B_TSXPRO ---

TEST_F(PagesTest, DoubleTubesheetVariantsByType) {
    useUnits(2);
    DTSRES(tsdbl::TubePlateMaterial) = 1668.0f;    // the tubesheet's material: "Graphite"
    DTSRES(tsdbl::TubeYieldStrength) = 123.456f;
    DTSRES(tsdbl::ConnectingAllowable) = 150.0f;
    DTSRES(tsdbl::ConnectingAxialStress) = 90.5f;
    DTSRES(tsdbl::ConnectingTotalStress) = 60.25f;
    DTSRES(tsdbl::TubeAllowable) = 118.0f;
    DTSRES(tsdbl::TubeStress) = 75.5f;

    const struct {
        float type;
        Codes codes;
        std::vector<std::size_t> fields;
    } variants[] = {{4.0f, {"B_MB0086"}, {18}},
                    {3.0f, {"B_MB0083", "B_MB0084", "B_MB0085"}, {23, 27, 7}},
                    {2.0f, {"B_MB0068", "B_MB0081", "B_MB0082"}, {53, 10, 9}}};
    for (const auto& v : variants) {
        SCOPED_TRACE(v.type);
        emitted.clear();
        const float pages = RUNSET(run::PageCounter);
        TSPAIR() = v.type;
        B_TSXPRO("DO ");
        EXPECT_EQ(RUNSET(run::PageCounter), pages + 1.0f);  // one heading
        ASSERT_EQ(codes(), v.codes);
        for (std::size_t i = 0; i < emitted.size(); ++i) EXPECT_EQ(emitted[i].fields.size(), v.fields[i]) << i;
        // The four names open the first record only.
        EXPECT_EQ(emitted[0].fields[0], "Graphite");
        for (std::size_t i = 1; i < emitted.size(); ++i) EXPECT_NE(emitted[i].fields[0], "Graphite");
    }

    // Word 8: one decimal under SI units in type 4, two in type 3.
    emitted.clear();
    TSPAIR() = 4.0f;
    B_TSXPRO("DO ");
    EXPECT_EQ(record("B_MB0086").fields.at(8), withUnit("123.5", 48));
    emitted.clear();
    TSPAIR() = 3.0f;
    B_TSXPRO("DO ");
    EXPECT_EQ(record("B_MB0083").fields.at(8), withUnit("123.46", 48));
    // Words 26, 38, 38, 26 close B_MB0084; word 44 opens and closes the
    // stresses of B_MB0085.
    const std::vector<std::string>& mb84 = record("B_MB0084").fields;
    const std::vector<std::string> tail(mb84.end() - 4, mb84.end());
    EXPECT_EQ(tail, (std::vector<std::string>{withUnit("150", 48), withUnit("90.5", 48), withUnit("90.5", 48),
                                              withUnit("150", 48)}));
    EXPECT_EQ(record("B_MB0085").fields.at(2), withUnit("118", 48));
    EXPECT_EQ(record("B_MB0085").fields.at(6), withUnit("118", 48));
}

TEST_F(PagesTest, DoubleTubesheetTypeTwoPrintsThePlateColumnsTubesheetFirst) {
    // Plate temperatures: item 1000 (shell-side plate) 300, item 999 (tube
    // side) 250; allowables of the shell-side plate 17500, of the tubesheet 20000.
    TSASRES.temaPlates(1) = 300.0f;
    TSASRES.temaPlates(2) = 250.0f;
    TSASRES.temaPlates(3) = 17500.0f;
    TSASRES.temaPlates(4) = 20000.0f;
    DTSRES(tsdbl::ConnectingTotalStress) = 60.0f;
    DTSRES(tsdbl::TubeStress) = 75.0f;
    TSPAIR() = 2.0f;
    B_TSXPRO("DO ");
    const std::vector<std::string>& f = record("B_MB0068").fields;
    ASSERT_EQ(f.size(), 53u);
    EXPECT_EQ(f[4], std::string(unitLabel(11, 1)));
    EXPECT_EQ(f[5], "250");
    EXPECT_EQ(f[6], "300");
    EXPECT_EQ(f[9], std::string(unitLabel(48, 1)));
    EXPECT_EQ(f[10], "20000");
    EXPECT_EQ(f[11], "17500");
    const std::vector<std::string>& s = record("B_MB0082").fields;
    EXPECT_EQ(s[1], s[2]);
    EXPECT_EQ(s[1], withUnit("60", 48));
    EXPECT_EQ(s[6], s[7]);
    EXPECT_EQ(s[6], withUnit("75", 48));
}

TEST_F(PagesTest, SingleTubesheetsPrintNothing) {
    for (float type : {0.0f, 1.0f, 5.0f}) {
        TSPAIR() = type;
        B_TSXPRO("DO ");
    }
    EXPECT_TRUE(emitted.empty());
    EXPECT_EQ(RUNSET(run::PageCounter), 0.0f);  // not even a heading
}

// --- B_RPTSDN ---

void setAWord(std::int64_t n, float v) { COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1) = v; }

const Codes ThreePages{"B_DN0043", "B_DN0001", "B_DN0058", "B_DN0059", "B_DN0038", "B_DN0045", "B_DN0067"};

TEST_F(PagesTest, NationalCodePagesPlaceWordFortyFourBySign) {
    const struct {
        float p;
        std::string second, fourth, page2;
    } cases[] = {{3.5f, withUnit("3.5", 43), "-", withUnit("3.5", 43)},
                 {-3.5f, "-", withUnit("-3.5", 43), withUnit("-3.5", 43)},
                 {0.0f, "-", "-", "-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        emitted.clear();
        setAWord(44, c.p);
        B_RPTSDN("DO ", 11, 0);
        ASSERT_EQ(codes(), ThreePages);
        const std::vector<std::string>& f = record("B_DN0059").fields;
        ASSERT_EQ(f.size(), 30u);
        EXPECT_EQ(f[1], c.second);
        EXPECT_EQ(f[3], c.fourth);
        EXPECT_EQ(record("B_DN0058").fields.at(11), c.page2);
    }
}

TEST_F(PagesTest, NationalCodePagesValuesHeadingsAndTheFourthPage) {
    setVoc(2, 13, "Front and rear tubesheet");
    setVoc(6, 12, "Rear tubesheet");
    setAWord(116, 0.85f);  // ligament efficiency: 85 percent
    setAWord(86, 29.5f);   // modulus held in millions: 29 500 000
    setAWord(167, 1668.0f);
    TSDNFL(14) = 1250.0f;  // section modulus (no decimals), the fifth field of B_DN0067
    TSDNFL(16) = 400.0f; // the second column's temperature, after the first column's seven
    B_RPTSDN("DO ", 11, 0);
    EXPECT_EQ(codes(), ThreePages);
    EXPECT_EQ(RUNSET(run::PageCounter), 3.0f);
    const std::vector<std::string>& first = record("B_DN0043").fields;
    ASSERT_EQ(first.size(), 28u);
    EXPECT_EQ(first[0], "Front and rear tubesheet");
    EXPECT_EQ(first[1], "Graphite");
    EXPECT_EQ(first[5], "20");  // the reference temperature
    EXPECT_EQ(first[15], "29500000");
    EXPECT_EQ(record("B_DN0058").fields.at(12), "85");
    const std::vector<std::string>& block = record("B_DN0067").fields;
    ASSERT_EQ(block.size(), 19u);
    EXPECT_EQ(block[4], withUnit("1250", 6));
    EXPECT_EQ(block[12], withUnit("400", 11));
    EXPECT_EQ(record("B_DN0001").fields.size(), 13u);
    EXPECT_EQ(record("B_DN0038").fields.size(), 17u);
    EXPECT_EQ(record("B_DN0045").fields.size(), 2u);

    // Word 186 above 0 adds the fourth page; the rear's own name heads it
    // when the rear differs. Words 14 and 96 of 0 or below print "-".
    emitted.clear();
    setAWord(186, 1.0f);
    setAWord(14, 0.0f);
    setAWord(96, 2.5f);
    B_RPTSDN("DO ", 12, 1);
    Codes four = ThreePages;
    four.push_back("B_DN0044");
    EXPECT_EQ(codes(), four);
    EXPECT_EQ(RUNSET(run::PageCounter), 7.0f);
    EXPECT_EQ(record("B_DN0043").fields.at(0), "Rear tubesheet");
    const std::vector<std::string>& last = record("B_DN0044").fields;
    ASSERT_EQ(last.size(), 10u);
    EXPECT_EQ(last[0], "Rear tubesheet");
    EXPECT_EQ(last[6], "-");
    EXPECT_EQ(last[8], "2.5");
}

}  // namespace
}  // namespace pyrle
