// The body-flange report through the page recorder: formula texts, the
// flange-type text, the blocks by flange type, the page headings carried from
// flange to flange, the floating-head branch and the mended behaviours.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/summaries/body_flange_report.h"
#include "reports/summaries/summaries.h"
#include "support/naming_library.h"
#include "support/posted_messages.h"
#include "reports/summaries/thickness_page_fixture.h"

namespace pyrle {
namespace {

using body_flange::formulaTexts;

// Records and headings in the order they come.
std::vector<std::string> g_sequence;
std::vector<std::vector<std::string>> g_fields;

// A material library that names material n "MATERIAL n".
void numberingLibrary(float* selector, float*, float*, float*, std::int64_t* material, float*, float* values,
                      std::int64_t* status, char* text, std::int32_t words) {
    test::answerMaterialName(selector, values, status, text, words, "MATERIAL " + std::to_string(*material));
}

class BodyFlangeReport : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        fresh(1.0f);
        RUNSET(run::LengthFactor) = 1.0f;
        // The pages print in US units whatever an earlier run left.
        OUTUNI(1);
        ResetBodyFlangeReport();
        g_sequence.clear();
        g_fields.clear();
        VOCTXT.BVOS.area.blank();
        test::putVocabulary(1, 24, "** Above the allowable stress **");
        test::putVocabulary(1, 41, "** Backing ring too thin **");
        test::putVocabulary(2, 65, "Integral flange with tapered hub");
        test::putVocabulary(2, 63, "Loose hubbed flange on a lap");
        test::putVocabulary(6, 17, "Front head flange");
        test::putVocabulary(6, 18, "Rear head flange");
        reportPageRoutines.B_PAGHDR = [](std::int64_t k, std::int64_t m) {
            g_sequence.push_back("HDR(" + std::to_string(k) + "," + std::to_string(m) + ")");
        };
        SetPageRecorder([](std::string_view, std::string_view code, std::string_view record) {
            g_sequence.emplace_back(code);
            g_fields.push_back(test::splitFields(record));
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        reportPageRoutines = defaultReportPageRoutines();
        ResetBodyFlangeReport();
        RecordsTest::TearDown();
    }

    static void w1(int word, float v) { COMPRSLT.A(word, 1) = v; }
    static void w2(int word, float v) { COMPRSLT.A(word, 2) = v; }
    // A record of the bolting set-up (the page's own word order), marked by
    // the second unit constant in word 100.
    static void flangeOfType(float type) {
        for (int r = 1; r <= 6; ++r)
            for (int k = 1; k <= 100; ++k) COMPRSLT.A(k, r) = 0.0f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        w1(100, 0.125f);
        w1(20, type);
    }
    // The record codes only, headings left out.
    static std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (const std::string& s : g_sequence)
            if (s.rfind("HDR", 0) != 0) out.push_back(s);
        return out;
    }
    static std::vector<std::string> fieldsOf(std::string_view code) {
        std::size_t n = 0;
        for (const std::string& s : g_sequence) {
            if (s.rfind("HDR", 0) == 0) continue;
            if (s == code) return g_fields[n];
            ++n;
        }
        ADD_FAILURE() << "no record " << code;
        return {};
    }
    static void floatingHead(float ringMaterial, float item159) {
        MASTARR(comp::RearHeadCylinder, ZTYP) = 60.0f;
        MASTARR(comp::FloatingHead, ZMAT) = ringMaterial;
        INPARR(in::FloatingRingRule) = item159;
    }
};

std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// The four formula texts by bo, unit system, flange type and mode.
TEST(BodyFlangeFormulas, TextsAndNumbersByBoUnitsTypeAndMode) {
    struct Case {
        float bo, units, factor;
        std::int64_t type;
        bool rich;
        const char *t1, *n1, *t2, *n2, *t3, *n3, *t4, *n4;
    };
    // Threshold 0.25 x length factor: 0.25 in, 6.35 mm (0.25f x 25.4f is the
    // float nearest 6.35, the same as 6.35f).
    const Case cases[] = {
        {0.25f, 1, 1, 6, false, "bo", "(11.5-3)", "(C-B-g1)/2", "(11.5-12)", "W * hg", "(11.5-17)",
         "Hd*hd + Ht*ht + Hg*hg", "(11.5-18)"},
        {0.2501f, 1, 1, 8, false, "0.5*SQRT(bo)", "(11.5-4)", "(C-B-g1)/2", "(11.5-12)", "W * hg", "(11.5-17)",
         "Hd*hd + Ht*ht + Hg*hg", "(11.5-18)"},
        {6.35f, 3, 25.4f, 2, false, "bo", "(11.5-3)", "(C-B)/2", "(11.5-13)", "W * hL", "(11.5-51)", "Wop * hL",
         "(11.5-50)"},
        {6.4f, 2, 25.4f, 1, false, "2.52*SQRT(bo)", "(11.5-4)", "(C-B)/2", "(11.5-13)", "W * hL", "(11.5-51)",
         "Wop * hL", "(11.5-50)"},
        {6.4f, 3, 25.4f, 3, false, "2.52*SQRT(bo)", "(11.5-4)", "(C-B)/2", "(11.5-13)", "W * hL", "(11.5-51)",
         "Wop * hL", "(11.5-50)"},
        {0.3f, 1, 1, 6, true, "EQUATION00360", "(11.5-4)", "EQUATION00363", "(11.5-12)", "EQUATION00367",
         "(11.5-17)", "EQUATION00368", "(11.5-18)"},
        {7.0f, 2, 25.4f, 1, true, "EQUATION00361", "(11.5-4)", "EQUATION00364", "(11.5-13)", "EQUATION00365",
         "(11.5-51)", "EQUATION00366", "(11.5-50)"},
        {0.1f, 1, 1, 9, true, "EQUATION00362", "(11.5-3)", "EQUATION00364", "(11.5-13)", "EQUATION00367",
         "(11.5-17)", "EQUATION00368", "(11.5-18)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bo) + " type " + std::to_string(c.type));
        const auto f = formulaTexts(c.bo, c.type, c.units, c.factor, c.rich);
        EXPECT_EQ(f.t1, padded(c.t1, 13));
        EXPECT_EQ(f.n1, padded(c.n1, 8));
        EXPECT_EQ(f.t2, padded(c.t2, 14));
        EXPECT_EQ(f.n2, c.n2);
        EXPECT_EQ(f.t3, padded(c.t3, 14));
        EXPECT_EQ(f.n3, c.n3);
        EXPECT_EQ(f.t4, padded(c.t4, 21));
        EXPECT_EQ(f.n4, c.n4);
    }
}

TEST(BodyFlangeFormulas, FlangeTypeEntriesAndSketchLettersAndBranch) {
    const std::pair<std::int64_t, std::int64_t> entries[] = {{1, 62}, {2, 63}, {3, 64}, {4, 73}, {5, 73},
                                                             {6, 65}, {7, 68}, {8, 66}, {9, 67}, {10, 71},
                                                             {11, 72}, {12, 68}, {13, 69}, {14, 70}, {15, 71}};
    for (auto [u, k] : entries) EXPECT_EQ(body_flange::flangeTypeEntry(u), k) << u;

    const std::pair<float, const char*> letters[] = {{1, "B"}, {2, "B"}, {3, "B"}, {4, "A"},   {5, "C"},
                                                     {6, "D"}, {0, "-"}, {7, "-"}, {4.5f, "-"}, {-1, "-"}};
    for (auto [code, letter] : letters) EXPECT_EQ(body_flange::sketchLetter(code), letter) << code;

    EXPECT_TRUE(body_flange::floatingHeadBranch(2.0f, 50.5f));
    EXPECT_TRUE(body_flange::floatingHeadBranch(2.0f, 69.9f));
    EXPECT_FALSE(body_flange::floatingHeadBranch(2.0f, 50.0f));
    EXPECT_FALSE(body_flange::floatingHeadBranch(2.0f, 70.0f));
    EXPECT_FALSE(body_flange::floatingHeadBranch(1.0f, 60.0f));
    EXPECT_FALSE(body_flange::floatingHeadBranch(4.0f, 60.0f));
}

TEST_F(BodyFlangeReport, BlocksByFlangeType) {
    const std::vector<std::string> common = {"B_EN0026", "B_EN0027", "B_EN0028"};
    struct Case {
        float type;
        std::vector<std::string> more;
    };
    const Case cases[] = {
        {1, {"B_EN0107", "B_EN0113"}},
        {2, {"B_EN0107", "B_EN0113", "B_EN0108", "B_EN0114"}},
        {3, {"B_EN0107", "B_EN0113"}},
        // The plain rings: the loose blocks, no hub factor formed.
        {4, {"B_EN0108", "B_EN0114"}},
        {5, {"B_EN0108", "B_EN0114"}},
        {6, {"B_EN0029", "B_EN0030"}},
        {6.9f, {"B_EN0029", "B_EN0030"}},  // truncated: type 6
        {8, {"B_EN0029", "B_EN0030"}},
        {9, {"B_EN0108", "B_EN0114"}},
        {15, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        g_sequence.clear();
        g_fields.clear();
        flangeOfType(c.type);
        B_FLGDOE("DO ", 1.0f);
        std::vector<std::string> expected = common;
        expected.insert(expected.end(), c.more.begin(), c.more.end());
        EXPECT_EQ(codes(), expected);
    }
}

TEST_F(BodyFlangeReport, HeadingsCarryTheBlockCounterFromFlangeToFlange) {
    // A floating-head flange with a backing ring and item 159 = 2 writes five
    // blocks and leaves the counter at 1: 27 -> 1, 54 -> 2 (heading), 55 -> 1,
    // 56 -> 2 (heading), 115 -> 1.
    flangeOfType(6);
    floatingHead(5.0f, 2.0f);
    B_FLGDOE("DO ", 2.0f);
    EXPECT_EQ(g_sequence, (std::vector<std::string>{"HDR(0,0)", "B_EN0026", "B_EN0027", "HDR(1,-2)", "B_EN0054",
                                                    "B_EN0055", "HDR(1,-2)", "B_EN0056", "B_EN0115"}));
    // The next flange starts with the counter at 1: headings before its
    // second and fourth blocks.
    g_sequence.clear();
    flangeOfType(6);
    B_FLGDOE("DO ", 1.0f);
    EXPECT_EQ(g_sequence, (std::vector<std::string>{"HDR(0,0)", "B_EN0026", "HDR(1,-2)", "B_EN0027", "B_EN0028",
                                                    "HDR(1,-2)", "B_EN0029", "B_EN0030"}));
    // That flange's four blocks after its first left the counter at 1 again
    // (1 -> 2 heading -> 1 -> 2 heading -> 1); a type-15 flange's two then end
    // at 1 -> 2: a heading before its second block only.
    g_sequence.clear();
    flangeOfType(15);
    B_FLGDOE("DO ", 3.0f);
    EXPECT_EQ(g_sequence, (std::vector<std::string>{"HDR(0,0)", "B_EN0026", "HDR(1,-2)", "B_EN0027", "B_EN0028"}));
    // A flange starting at 0: five blocks, headings before the third and fifth.
    ResetBodyFlangeReport();
    g_sequence.clear();
    flangeOfType(8);
    B_FLGDOE("DO ", 3.0f);
    EXPECT_EQ(g_sequence, (std::vector<std::string>{"HDR(0,0)", "B_EN0026", "B_EN0027", "HDR(1,-2)", "B_EN0028",
                                                    "B_EN0029", "HDR(1,-2)", "B_EN0030"}));
}

TEST_F(BodyFlangeReport, TheRunResetStartsTheCounterAgain) {
    flangeOfType(6);
    floatingHead(5.0f, 2.0f);
    B_FLGDOE("DO ", 2.0f);  // leaves the counter at 1
    ResetMainComponentReports();
    g_sequence.clear();
    flangeOfType(15);
    MASTARR(comp::RearHeadCylinder, ZTYP) = 0.0f;
    B_FLGDOE("DO ", 1.0f);
    EXPECT_EQ(g_sequence,
              (std::vector<std::string>{"HDR(0,0)", "B_EN0026", "B_EN0027", "HDR(1,-2)", "B_EN0028"}));
}

TEST_F(BodyFlangeReport, FloatingHeadBranchAndItsBoundaries) {
    struct Case {
        float position, rearType, ring, item159;
        std::vector<std::string> codes;
    };
    const std::vector<std::string> normal = {"B_EN0026", "B_EN0027", "B_EN0028", "B_EN0029", "B_EN0030"};
    const Case cases[] = {
        {2, 60, 0, 0, {"B_EN0026", "B_EN0027", "B_EN0054", "B_EN0055", "B_EN0056"}},
        {2, 60, 7, 1, {"B_EN0026", "B_EN0027", "B_EN0054", "B_EN0055", "B_EN0056", "B_AC0086", "B_EN0115"}},
        {2, 51, 7, 2, {"B_EN0026", "B_EN0027", "B_EN0054", "B_EN0055", "B_EN0056", "B_EN0115"}},
        {2, 50, 7, 1, normal},
        {2, 70, 7, 1, normal},
        {1, 60, 7, 1, normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " " + std::to_string(c.rearType));
        g_sequence.clear();
        flangeOfType(6);
        MASTARR(comp::RearHeadCylinder, ZTYP) = c.rearType;
        MASTARR(comp::FloatingHead, ZMAT) = c.ring;
        INPARR(in::FloatingRingRule) = c.item159;
        B_FLGDOE("DO ", c.position);
        EXPECT_EQ(codes(), c.codes);
    }
}

// Title, type text, the formula fields of B_EN0026 and the pair's loads, with
// the stored record left as it was.
TEST_F(BodyFlangeReport, TitleBlockFieldsAndTheZeroRuleOnALocalCopy) {
    flangeOfType(2);
    w1(1, 0.25f);   // bo at the threshold: "bo", (11.5-3)
    w1(7, 1500.0f);  // Hp
    w1(9, 2500.0f);  // Wm2
    w1(10, 3500.0f);  // Wm1
    w2(12, 0.0f);    // HG of the pair: none, Hp stands for it
    w2(13, -5.0f);   // printed as it is
    w2(14, 4000.0f);
    w1(42, 1.7f);    // T and U of a lap type print "-"
    w1(43, 5.4f);
    w1(90, 0.0f);    // no lap-ring mean diameter: "-"
    B_FLGDOE("DO ", 1.0f);
    const auto f = fieldsOf("B_EN0026");
    ASSERT_EQ(f.size(), 28u);
    EXPECT_EQ(f[0], "Front head flange");
    EXPECT_EQ(f[1], "Loose hubbed flange on a lap");
    EXPECT_EQ(f[2], "-");  // material 0 names no material
    EXPECT_EQ(f[9], "-");
    EXPECT_EQ(f[17], "bo");
    EXPECT_EQ(f[19], "(11.5-3)");
    EXPECT_EQ(f[22], "1500 lbf");
    EXPECT_EQ(f[24], "-5 lbf");
    EXPECT_EQ(f[26], "4000 lbf");
    const auto m = fieldsOf("B_EN0028");
    ASSERT_EQ(m.size(), 17u);
    EXPECT_EQ(m[0], "Wop * hL");
    EXPECT_EQ(m[10], "-");
    EXPECT_EQ(m[11], "-");
    // No rigidity index formed (word 65, the factor, is 0): both lines "-".
    EXPECT_EQ((std::vector<std::string>(m.begin() + 13, m.end())), (std::vector<std::string>{"-", "-", "-", "-"}));
    // Nothing written back.
    EXPECT_EQ(COMPRSLT.A(12, 2), 0.0f);
    EXPECT_EQ(COMPRSLT.A(42, 1), 1.7f);
    EXPECT_EQ(COMPRSLT.A(43, 1), 5.4f);
}

// Bolt spacing pi C/n against the bolt's minimum spacing (a wrench fits), the
// bolting sets message 211 where it falls short: E1's head flange, 40 bolts
// of 0.625 in on C 27.25: pi x 27.25/40 = 2.1402 in against 1.5: OK; 48 bolts
// of 0.75 in (minimum 1.75) on the same circle: 1.7835 against 1.75: OK; 52
// bolts: 1.6463 below 1.75: not met.
TEST_F(BodyFlangeReport, BoltSpacingAgainstItsMinimum) {
    const struct {
        float bolts, minimum;
        const char *spacing, *verdict;
    } cases[] = {{40, 1.5f, "2.1402 in", "OK"}, {48, 1.75f, "1.7835 in", "OK"}, {52, 1.75f, "1.6463 in", "not met"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bolts);
        g_sequence.clear();
        g_fields.clear();
        flangeOfType(2);
        w1(26, static_cast<float>(3.14159265358979 * 27.25 / c.bolts));
        w2(15, c.minimum);
        B_FLGDOE("DO ", 1.0f);
        const auto m = fieldsOf("B_EN0028");
        ASSERT_EQ(m.size(), 17u);
        EXPECT_EQ((std::vector<std::string>{m[3], m[5]}), (std::vector<std::string>{c.spacing, c.verdict}));
    }
}

// The floating head's bolts against the minimum spacing the bolting check
// held them to: 1/2 in bolts on C = 25.625 in, minimum 1.25 in.
TEST_F(BodyFlangeReport, FloatingHeadBoltSpacingAgainstItsMinimum) {
    const struct {
        float bolts;
        const char *spacing, *verdict;
    } cases[] = {
        {56, "1.4376 in", "OK"},       // pi x 25.625/56 = 1.43756 >= 1.25
        {68, "1.1839 in", "not met"},  // pi x 25.625/68 = 1.18387 < 1.25
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bolts);
        g_sequence.clear();
        g_fields.clear();
        flangeOfType(6);
        floatingHead(5.0f, 2.0f);
        TSFXRS.floatingHead = {};
        TSFXRS.floatingHead.closing.words(26, 1) = static_cast<float>(3.14159265358979 * 25.625 / c.bolts);
        TSFXRS.floatingHead.closing.leastBoltSpacing = 1.25f;
        TSFXRS.floatingHead.closing.kept = true;
        TSFXRS.floatingHead.closing.stressesFormed = true;
        B_FLGDOE("DO ", 2.0f);
        const auto a = fieldsOf("B_EN0054");
        ASSERT_EQ(a.size(), 12u);
        EXPECT_EQ((std::vector<std::string>{a[5], a[6], a[7]}),
                  (std::vector<std::string>{c.spacing, "1.2500 in", c.verdict}));
    }
    TSFXRS.floatingHead = {};
}

// Materials: record 2 words 2 to 4 for a main flange; the Master Array rows
// for the floating head, and the backing ring's own on B_EN0115.
TEST_F(BodyFlangeReport, MaterialNames) {
    host_.rec().codeYear = 2019;
    host_.table().asmemat_prop = numberingLibrary;
    host_.apply();
    flangeOfType(6);
    w2(2, 1211.0f);
    w2(3, 1380.0f);
    w2(4, 1159.0f);
    w2(5, 24.5f);  // a diameter in the floating head's record
    B_FLGDOE("DO ", 1.0f);
    auto f = fieldsOf("B_EN0026");
    EXPECT_EQ(f[2], "MATERIAL 1211");
    EXPECT_EQ(f[3], "MATERIAL 1380");
    EXPECT_EQ(f[4], "MATERIAL 1159");

    g_sequence.clear();
    g_fields.clear();
    floatingHead(1103.0f, 2.0f);
    MASTARR(comp::FloatingHeadFlange, ZMAT) = 1212.0f;
    MASTARR(comp::FloatingGasketRow, ZMAT) = 0.0f;
    MASTARR(comp::FloatingHeadBolting, ZMAT) = 1160.0f;
    B_FLGDOE("DO ", 2.0f);
    f = fieldsOf("B_EN0026");
    EXPECT_EQ(f[2], "MATERIAL 1212");
    EXPECT_EQ(f[3], "-");
    EXPECT_EQ(f[4], "MATERIAL 1160");
    EXPECT_EQ(fieldsOf("B_EN0115")[0], "MATERIAL 1103");
}

// Each stress against its limit: the warning line only where it is above.
// Each check row ends with OK or FAIL from the stress and limit beside it:
// 31000 against 1.5 x 20000 FAIL, 20000 against 20000 OK, 20001 FAIL.
TEST_F(BodyFlangeReport, StressChecksMarkWhatIsAbove) {
    flangeOfType(6);
    w1(54, 20000.0f);  // f
    w1(57, 31000.0f);  // fs*SH above 1.5 f = 30000
    w1(58, 30000.0f);
    w1(59, 20000.0f);  // equal: no mark
    w1(60, 20001.0f);  // above
    w1(61, 0.0f);
    w1(62, 19999.0f);
    B_FLGDOE("DO ", 1.0f);
    // Each row: stress, limit, verdict, mark.
    const auto f = fieldsOf("B_EN0030");
    ASSERT_EQ(f.size(), 23u);
    const std::string warning = "** Above the allowable stress **";
    EXPECT_EQ(f[5], "FAIL");
    EXPECT_EQ(f[6], warning);
    EXPECT_EQ(f[9], "OK");
    EXPECT_NE(f[10], warning);
    EXPECT_EQ(f[13], "FAIL");
    EXPECT_EQ(f[14], warning);
    EXPECT_EQ(f[17], "OK");
    EXPECT_NE(f[18], warning);
    EXPECT_EQ(f[21], "OK");
    EXPECT_NE(f[22], warning);
    EXPECT_EQ(fieldsOf("B_EN0029")[12], "(11.5-31)");
}

// The backing ring: its sketch letter from this call's ring type alone, its
// thickness t and the warning when tl + allowance is above t.
TEST_F(BodyFlangeReport, BackingRingBlock) {
    struct Case {
        float ringType, type25, thickness, col13, tl, allowance;
        const char* letter;
        bool warned;
        const char* t;
    };
    // t = MASTARR(25,4), twice that for ring type 2 (two stacked halves).
    const Case cases[] = {
        {4, 1, 1.0f, 0.5f, 0.9f, 0.0f, "A", false, "1.0000 in"},
        {7, 1, 1.0f, 0.5f, 1.1f, 0.0f, "-", true, "1.0000 in"},    // 1.1 > 1: warned
        {6, 2, 1.0f, 0.5f, 2.1f, 0.25f, "D", true, "2.0000 in"},   // 2.35 > 2 x 1.0
        {1, 1, 0.0f, 0.0f, 1.1f, 0.0f, "B", false, "-"},       // no thickness: "-", no warning
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ringType);
        g_sequence.clear();
        g_fields.clear();
        flangeOfType(6);
        floatingHead(5.0f, 1.0f);
        MASTARR(comp::FloatingHead, ZTYP) = c.type25;
        MASTARR(comp::FloatingHead, ZTKS) = c.thickness;
        MASTARR(comp::FloatingHead, col::PartExtraThickness) = c.col13;
        TSFXRS.floatingHead.ringType = c.ringType;
        TSFXRS.floatingHead.looseRingThickness = c.tl;
        TSFXRS.floatingHead.ringAllowance = c.allowance;
        B_FLGDOE("DO ", 2.0f);
        const auto f = fieldsOf("B_AC0086");
        ASSERT_EQ(f.size(), 28u);
        EXPECT_EQ(f[0], c.letter);
        EXPECT_EQ(f[23], c.t);
        EXPECT_EQ(f[27] == "** Backing ring too thin **", c.warned);
    }
}

// The ring's loose-ring rigidity index (slot 2 of its check): against 1 under
// ASME (codes 0 and 1), for information under CODAP, AD-Merkblatt and EN 13445,
// which grow no ring for it; "-" where the check formed none (never worked, or
// no ln K, modulus or thickness: 1e20).
TEST_F(BodyFlangeReport, BackingRingRigidityRowFollowsTheCode) {
    struct Case {
        float code, j;
        std::int64_t method;
        std::vector<std::string> row;
    };
    const Case cases[] = {
        {1, 0.8416f, 1, {"0.8416", "J <= 1", "OK"}},
        {0, 1.0f, 1, {"1", "J <= 1", "OK"}},
        {1, 1.2f, 2, {"1.2", "J <= 1", "FAIL"}},
        {2, 0.9751f, 1, {"0.9751", "information", "-"}},
        {3, 9.6843f, 1, {"9.6843", "information", "-"}},
        {4, 9.6843f, 1, {"9.6843", "information", "-"}},
        {1, 0.0f, 0, {"-", "-", "-"}},
        {1, 1.0e20f, 1, {"-", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        g_sequence.clear();
        g_fields.clear();
        flangeOfType(6);
        floatingHead(5.0f, 1.0f);
        MASTARR(comp::FloatingHead, ZTKS) = 1.0f;
        TSFXRS.floatingHead.ringType = 1.0f;
        TSFXRS.floatingHead.looseRingThickness = 0.5f;
        LooseRingSlot& ring = TSFXRS.floatingHead.rigidity(2);
        ring.j = c.j;
        ring.method = c.method;
        CURCOD() = c.code;
        B_FLGDOE("DO ", 2.0f);
        const auto f = fieldsOf("B_AC0086");
        ASSERT_EQ(f.size(), 28u);
        EXPECT_EQ((std::vector<std::string>{f[24], f[25], f[26]}), c.row);
    }
}

// The floating head's own blocks read the closing check of its flange and
// ring as the design pass kept it, word by word: the cover's thickness 1.67,
// t/2 - h 1.68, Hr' 1.70, h 1.69, Mo' 1.25, the bolt spacing 1.26, the raw and
// limited spacing factors 1.38 and 1.37, t 1.34, the crown radius 1.66, the
// stresses 1.72 to 1.74 against Sfa 1.75 and Sfo 1.76, P1 1.77, T 1.16, HD1',
// HT1', Hr1' 1.78 to 1.80, the reverse moment 1.71; the ring's D_ts 1.100, Dg
// 2.1, Dr' 1.32, ns 2.8, arm 1.93, moments 1.47 and 1.48, stress 1.56, Sro
// 2.9, k 1.59 and k times the stress 1.63. A cover without a crown radius
// has no thrusts or stresses ("-"), and a check that never ran prints "-".
TEST_F(BodyFlangeReport, FloatingHeadBlocksReadTheClosingCheck) {
    const std::vector<std::pair<std::pair<int, int>, float>> words = {
        {{67, 1}, 0.75f},     {{68, 1}, 0.8f},      {{70, 1}, 169009.0f}, {{69, 1}, 0.5f},    {{25, 1}, 412000.0f},
        {{26, 1}, 2.9f},      {{38, 1}, 0.95f},     {{37, 1}, 1.0f},      {{34, 1}, 2.6f},    {{66, 1}, 19.0625f},
        {{72, 1}, 15500.0f},  {{73, 1}, 18800.0f},  {{74, 1}, 9100.0f},   {{75, 1}, 21000.0f}, {{76, 1}, 20015.0f},
        {{77, 1}, 150.0f},    {{16, 1}, 400.0f},    {{78, 1}, 67154.0f},  {{79, 1}, 2122.0f}, {{80, 1}, 84508.0f},
        {{71, 1}, 35817.0f},  {{100, 1}, 24.625f},  {{1, 2}, 24.125f},    {{32, 1}, 24.375f}, {{8, 2}, 1.0f},
        {{93, 1}, 0.625f},    {{47, 1}, 8800.0f},   {{48, 1}, 9900.0f},   {{56, 1}, 17000.0f}, {{9, 2}, 19989.0f},
        {{59, 1}, 1.0f},      {{63, 1}, 17000.0f},  {{46, 1}, 17.16f},
    };
    const auto startsWith = [](const std::string& field, const std::string& number) {
        EXPECT_EQ(field.rfind(number, 0), 0u) << field << " should show " << number;
    };
    struct Case {
        const char* name;
        bool kept, formed;
        float offset;
    };
    for (const Case& c : {Case{"dish-only", true, true, 0.5f}, Case{"no crown radius", true, false, 0.5f},
                          Case{"formed cover without one", true, false, 0.0f}, Case{"never ran", false, false, 0.5f}}) {
        SCOPED_TRACE(c.name);
        g_sequence.clear();
        g_fields.clear();
        flangeOfType(6);
        floatingHead(5.0f, 2.0f);
        TSFXRS.floatingHead = {};
        for (const auto& [at, v] : words) TSFXRS.floatingHead.closing.words(at.first, at.second) = v;
        TSFXRS.floatingHead.closing.words(69, 1) = c.offset;
        TSFXRS.floatingHead.closing.kept = c.kept;
        TSFXRS.floatingHead.closing.stressesFormed = c.formed;
        TSFXRS.floatingHead.closing.leastBoltSpacing = 1.25f;
        TSFXRS.floatingHead.ringIdUsed = 24.0f;
        TSFXRS.floatingHead.ringOd = 27.125f;
        TSFXRS.floatingHead.closingRingOd = 26.875f;
        TSFXRS.floatingHead.boltCircle = 25.625f;
        TSFXRS.floatingHead.shearMinimum = 1.0f;
        B_FLGDOE("DO ", 2.0f);
        const auto printed = [&](const std::string& field, const std::string& number, bool formedOnly) {
            if (c.kept && (c.formed || !formedOnly)) startsWith(field, number);
            else EXPECT_EQ(field, "-");
        };

        const auto a = fieldsOf("B_EN0054");
        ASSERT_EQ(a.size(), 12u);
        printed(a[0], "0.75", false);
        printed(a[1], "0.8", false);
        printed(a[2], "169009", true);
        printed(a[3], c.offset == 0.0f ? "0.0000" : "0.5", false);
        printed(a[4], "412000", c.offset != 0.0f);  // Mo' takes Hr' h
        printed(a[5], "2.9", false);
        printed(a[6], "1.25", false);  // the minimum spacing and 2.9 >= 1.25
        printed(a[7], "OK", false);
        printed(a[8], "0.95", true);
        printed(a[9], "1", false);
        printed(a[10], "2.6", false);
        printed(a[11], "38.125", false);  // 2 x 19.0625

        // The stresses against Sfa 21000 and Sfo 20015: OK where formed.
        const auto s = fieldsOf("B_EN0055");
        ASSERT_EQ(s.size(), 8u);
        printed(s[0], "15500", true);
        printed(s[1], "15500", true);
        printed(s[2], "21000", false);
        printed(s[3], "OK", true);
        printed(s[4], "18800", true);
        printed(s[5], "18800", true);
        printed(s[6], "20015", false);
        printed(s[7], "OK", true);

        const auto l = fieldsOf("B_EN0056");
        ASSERT_EQ(l.size(), 10u);
        printed(l[9], "OK", true);
        printed(l[0], "150", false);
        printed(l[1], "400", false);
        printed(l[2], "67154", false);
        printed(l[3], "2122", false);
        printed(l[4], "84508", true);
        printed(l[5], "35817", true);
        printed(l[6], "9100", true);
        printed(l[7], "9100", true);
        printed(l[8], "20015", false);

        const auto r = fieldsOf("B_EN0115");
        ASSERT_EQ(r.size(), 42u);
        printed(r[23], "OK", false);  // k Y' M/tk^2 17000 <= Sro 19989
        // Mg*CF/B and Mop*CF/B are moments per inch of width: the page joins
        // "/in"; so is the rating's fs Mmax/Br, hot and cold.
        EXPECT_EQ(r[12], "in");
        EXPECT_EQ(r[14], "in");
        EXPECT_EQ(r[29], "in");
        EXPECT_EQ(r[31], "in");
        startsWith(r[1], "24.0000");    // the ring's own words stand either way
        startsWith(r[2], "26.875");     // the corroded OD the checks took, not 27.125
        startsWith(r[5], "25.6");
        startsWith(r[20], "1.0000");
        // tk = sqrt(Y' max(M47, M48)/ST) = sqrt(17.16 x 9900/17000) = 3.1612;
        // Y' M/tk^2 17000 <= Sro 19989 ends its row with OK.
        printed(r[18], "OK", false);
        const std::pair<std::size_t, const char*> ring[] = {
            {3, "24.625"}, {4, "24.125"}, {6, "24.375"}, {7, "1"},      {9, "0.625"}, {10, "17.16"}, {11, "8800"},
            {13, "9900"},  {15, "3.16"},  {16, "17000"}, {17, "19989"}, {19, "1"},    {21, "17000"}, {22, "19989"}};
        for (const auto& [k, number] : ring) printed(r[k], number, false);
    }
    TSFXRS.floatingHead = {};
}

// A position outside 1 to 7 names no main flange: no page, and the host hears why.
TEST_F(BodyFlangeReport, APositionOfNoMainFlangeWritesNothing) {
    flangeOfType(6);
    for (float position : {0.0f, 8.0f, -1.0f}) B_FLGDOE("DO ", position);
    EXPECT_TRUE(g_sequence.empty());
    int said = 0;
    for (const std::string& m : host_.rec().messages) said += m.find("B_FLGDOE: flange position") != std::string::npos;
    EXPECT_EQ(said, 3);
}

// A record of the joint design: each value read from the word the joint
// design keeps it in, for flange T (the component the design ran for) and
// for its mate S; what it keeps nowhere prints "-".
TEST_F(BodyFlangeReport, JointDesignRecordOfFlangesTAndS) {
    auto R = [](int n, float v) { COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1) = v; };
    for (int r = 1; r <= 6; ++r)
        for (int k = 1; k <= 100; ++k) COMPRSLT.A(k, r) = 0.0f;
    RUNSET(run::EighthInchOr3mm) = 0.125f;  // word 100 stays 0: not the bolting set-up's record
    R(264, 17.0f);       // designed for flange 17 (T), flange 21 its mate S
    R(38, 3.0f);         // T hubbed: integral blocks
    R(39, 2.0f);         // S a stub-end lap: loose blocks
    R(49, 0.25f);        // bo of T
    R(86, 0.375f);       // bo of S
    R(170, 30.0f);       // G of T
    R(169, 31.0f);       // G of S
    R(180 + 9, 100000.0f);  // H of T's evaluation
    R(100 + 9, 110000.0f);  // H of S's evaluation
    R(180 + 25, 50000.0f);  // Mg of T
    R(180 + 29, 1.0f);      // CF
    R(180 + 72, 25.0f);     // B'
    R(7, 34.0f);            // C
    B_FLGDOE("DO ", 1.0f);
    auto f = fieldsOf("B_EN0026");
    EXPECT_EQ(f[7], "30.0000 in");
    EXPECT_EQ(f[16], "0.2500 in");
    EXPECT_EQ(f[20], "100000 lbf");
    EXPECT_EQ(fieldsOf("B_EN0028")[4], "-");  // no minimum bolt spacing kept
    EXPECT_EQ(fieldsOf("B_EN0028")[5], "-");  // so no verdict on the spacing
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_EN0026", "B_EN0027", "B_EN0028", "B_EN0029", "B_EN0030"}));
    // Mg*CF/B = 50000 x 1 / 25 = 2000.
    EXPECT_EQ(fieldsOf("B_EN0029")[0], "2000 lbf*in");
    EXPECT_EQ(fieldsOf("B_EN0029")[1], "in");  // per inch of width: "/in" on the page
    EXPECT_EQ(fieldsOf("B_EN0030")[1], "-");  // no large-diameter factor kept

    g_sequence.clear();
    g_fields.clear();
    B_FLGDOE("DO ", 5.0f);  // flange 21 reads the S words
    f = fieldsOf("B_EN0026");
    EXPECT_EQ(f[7], "31.0000 in");
    EXPECT_EQ(f[16], "0.3750 in");
    EXPECT_EQ(f[20], "110000 lbf");
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_EN0026", "B_EN0027", "B_EN0028", "B_EN0108", "B_EN0114"}));
}

// A loose flange of the joint design (a ring type with the ring flag, a lap)
// prints the loose arms and moment the design formed at the bore it prints, so
// that hD = (C-B)/2 follows from the printed C and B; a slip-on calculated as
// integral and a hubbed flange keep R + g1/2 and the integral Mo their
// stresses took (21000/10.75 = 1953). Hand
// case (an Appendix 2 loose flange): C = 13, B = 10.75, P = 200.953 psi,
// G = 11.538698: HD = pi/4 B^2 P = 18239, HT = 2774, hD = 1.125,
// hT = (hD + hG)/2 = 0.9278, Mo = 26214 lbf*in; Mo CF/B = 26214/10.75 = 2438.
// A ring flange (type 42, joint design group 4) is calculated as a plain loose
// ring: its caption says so (once "Integral flange with tapered hub", the text
// of the hubbed blocks it shares), and its loose index is judged against 1 as
// printed. E1's front head flange as a ring at 2.9375 in, by hand: J =
// 109.4 Mo/(E t^3 KL ln K) = 109.4 x 202711/(28.534e6 x 25.347 x 0.2 x
// 0.148075) = 1.0354 above 1: FAIL; a seating index of 0.7366 beside it: OK.
// A hubbed flange of group 3 keeps its own caption.
TEST_F(BodyFlangeReport, RingFlangeCaptionAndARigidityIndexAboveOneFails) {
    test::putVocabulary(2, 73, "Ring flange calculated as loose, no hub");
    auto R = [](int n, float v) { COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1) = v; };
    struct Case {
        float group;
        const char* caption;
    };
    for (const Case& c : {Case{4.0f, "Ring flange calculated as loose, no hub"},
                          Case{3.0f, "Integral flange with tapered hub"}}) {
        SCOPED_TRACE(c.group);
        g_sequence.clear();
        g_fields.clear();
        for (int r = 1; r <= 6; ++r)
            for (int k = 1; k <= 100; ++k) COMPRSLT.A(k, r) = 0.0f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;  // word 100 stays 0: the joint design's record
        R(264, 17.0f);
        R(38, c.group);
        R(313, 28.534e6f);  // the design modulus: an index was formed
        R(321, 1.0354f);    // J operating
        R(320, 0.7366f);    // J seating
        B_FLGDOE("DO ", 1.0f);
        EXPECT_EQ(fieldsOf("B_EN0026")[1], c.caption);
        const auto m = fieldsOf("B_EN0028");
        ASSERT_EQ(m.size(), 17u);
        EXPECT_EQ(m[13], "1.0354");
        EXPECT_EQ(m[14], "FAIL");
        EXPECT_EQ(m[15], "0.7366");
        EXPECT_EQ(m[16], "OK");
    }
}

TEST_F(BodyFlangeReport, LooseFlangePrintsTheArmOfItsFormulaText) {
    auto R = [](int n, float v) { COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1) = v; };
    struct Case {
        float group, ringFlag;
        const char *type, *hd, *ht, *hD, *hT, *mo, *moPerB, *stressBlock;
    };
    const Case cases[] = {
        {1, 0.4f, "Slip-on flange calculated as loose", "18239 lbf", "2774 lbf", "1.1250 in", "0.9278 in",
         "26214 lbf*in", "2438 lbf*in", "B_EN0108"},
        {1, 0, "Slip-on flange calculated as integral", "18239 lbf", "2774 lbf", "0.9000 in", "0.8000 in",
         "21000 lbf*in", "1953 lbf*in", "B_EN0029"},
        // A hubbed flange: its integral arm and moment stand.
        {3, 0, "Integral flange with tapered hub", "18239 lbf", "2774 lbf", "0.9000 in", "0.8000 in", "21000 lbf*in",
         "1953 lbf*in", "B_EN0029"},
    };
    test::putVocabulary(2, 66, "Slip-on flange calculated as integral");
    test::putVocabulary(2, 67, "Slip-on flange calculated as loose");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        g_sequence.clear();
        g_fields.clear();
        for (int r = 1; r <= 6; ++r)
            for (int k = 1; k <= 100; ++k) COMPRSLT.A(k, r) = 0.0f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        R(264, 17.0f);
        R(38, c.group);
        MASTARR(comp::FirstBodyFlange, col::LooseRingFlange) = c.ringFlag;
        R(7, 13.0f);            // C
        R(180 + 72, 10.75f);    // B'
        R(180 + 29, 1.0f);      // CF
        R(180 + 15, 18239.0f);  // HD and HT on B'
        R(180 + 17, 2774.4f);
        R(180 + 18, 0.9f);      // hD = R + g1/2
        R(180 + 20, 0.8f);      // hT = (R + g1 + hG)/2
        R(180 + 24, 21000.0f);  // Mo with them
        R(180 + 53, 18239.0f);  // the loose words at B'
        R(180 + 54, 2774.4f);
        R(180 + 55, 1.125f);
        R(180 + 56, 0.927825f);
        R(180 + 59, 26213.67f);
        B_FLGDOE("DO ", 1.0f);
        EXPECT_EQ(fieldsOf("B_EN0026")[1], c.type);
        const auto b = fieldsOf("B_EN0027");
        ASSERT_EQ(b.size(), 26u);
        EXPECT_EQ(b[5], "10.7500 in");  // B
        EXPECT_EQ(b[12], "13.0000 in");  // C
        EXPECT_EQ(b[14], c.hd);
        EXPECT_EQ(b[15], c.ht);
        EXPECT_EQ(b[17], c.hD);
        EXPECT_EQ(b[20], c.hT);
        EXPECT_EQ(fieldsOf("B_EN0028")[1], c.mo);
        EXPECT_EQ(fieldsOf(c.stressBlock)[2], c.moPerB);  // after Mg*CF/B and its "in"
    }
    MASTARR(comp::FirstBodyFlange, col::LooseRingFlange) = 0.0f;
}

}  // namespace
}  // namespace pyrle
