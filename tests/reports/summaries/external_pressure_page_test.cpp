// The EN external-pressure page: the records of each geometry type with the
// collapse verdict, the headings, and the block of the ring-stiffened cylinder
// with its lobe tables, verdicts, strength label and per-run record counter.
#include <cmath>
#include <limits>
#include <string>

#include "reports/summaries/external_pages.h"
#include "reports/summaries/summaries.h"
#include "data/input.h"
#include "data/outrec.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "thickness_page_fixture.h"

namespace pyrle::test {
namespace {

using Fields = std::vector<std::string>;

class ExternalPage : public ThicknessPageTest {
protected:
    void SetUp() override {
        ThicknessPageTest::SetUp();
        start();
    }
    void start() {
        begin(1.0f);
        INPARR(in::UnitSystemAsked) = 1.0f;
        ResetExternalPressurePages();
        OUTREC.reply.c[0] = ' ';
        putVocabulary(1, 47, "FAIL: the external design pressure is above the allowable external pressure");
        putVocabulary(2, 33, "RING stiffening rings");
    }
    // Record 4 as the EN calculation of a 30 in cylinder leaves it.
    static void seedCylinder(float kind) {
        w(15, 1, kind);
        w(62, 1, 60.0f);
        w(48, 1, 2.5f);
        w(100, 3, 38000.0f);
        const std::pair<int, float> rec4[] = {
            {1, 300.0f},  {2, 1.5f},   {4, 15.0f},  {5, 30.0f},   {6, 0.5f},    {7, 0.0625f}, {8, 0.125f},
            {10, 120.0f}, {11, 1.0f},  {12, 0.25f}, {13, 14.75f}, {14, 0.3125f}, {15, 500.0f}, {16, 40.0f},
            {17, 27.0e6f}, {18, 0.0078125f}, {19, 0.5f}, {20, 0.25f}, {21, 0.125f}, {22, 60.0f}, {23, 40.0f},
            {24, 3.0f},   {25, 0.3f},  {26, 7.5f},  {27, 15.25f}};
        for (const auto& [word, value] : rec4) w(word, 4, value);
    }
    int headings() const { return static_cast<int>(RUNSET(run::PageCounter)); }
    std::int64_t pageAux_ = 0;
};

TEST_F(ExternalPage, CylinderRecordsInFieldOrder) {
    seedCylinder(0.0f);
    B_EXTPOE("DO ", 2, 2, pageAux_);
    ASSERT_EQ(codes(), (Fields{"B_EN0014", "B_EN0015"}));
    EXPECT_EQ(fieldsOf("B_EN0014"),
              (Fields{"15 psi", "300 F", "38000 psi", "120 in", "0.0625 in", "60 in", "27000000 psi", "1",
                      "0.125 in", "0.25 in", "30 in", "14.75 in", "0.5 in", "0.3125 in", "500 psi", "40 psi"}));
    // Pe 15 is below Pa 40: the row's OK and the blank warning.
    EXPECT_EQ(fieldsOf("B_EN0015"), (Fields{"3", "0.3", "0.0078125", "0.5", "0.25", "0.125", "1.5", "60 psi",
                                            "15 psi", "40 psi", "OK", " "}));
    EXPECT_EQ(headings(), 0);  // an even page counter starts no heading
}

TEST_F(ExternalPage, RecordsByGeometryType) {
    const struct {
        float kind;
        Fields codes;
    } cases[] = {
        {6, {"B_EN0126", "B_EN0015"}}, {2, {"B_EN0016", "B_EN0017"}}, {3, {"B_EN0016", "B_EN0017"}},
        {7, {"B_EN0016", "B_EN0017"}}, {5, {"B_EN0053", "B_EN0017"}}, {4, {}},
        {1, {}},                       {8, {}},                       {2.5f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        start();
        seedCylinder(c.kind);
        B_EXTPOE("DO ", 5, 1, pageAux_);
        EXPECT_EQ(codes(), c.codes);
    }
    // The cone takes its two radii in place of the mean radius; the head its
    // straight flange; the dished cover its radius alone.
    start();
    seedCylinder(6);
    B_EXTPOE("DO ", 5, 1, pageAux_);
    const Fields cone = fieldsOf("B_EN0126");
    ASSERT_EQ(cone.size(), 17u);
    EXPECT_EQ((Fields{cone[10], cone[11], cone[12], cone[13]}), (Fields{"30 in", "15.25 in", "7.5 in", "0.5 in"}));
    start();
    seedCylinder(2);
    B_EXTPOE("DO ", 5, 1, pageAux_);
    EXPECT_EQ(fieldsOf("B_EN0016"), (Fields{"15 psi", "300 F", "38000 psi", "0.0625 in", "2.5 in", "27000000 psi", "1",
                                            "0.125 in", "0.25 in", "30 in", "14.75 in", "0.5 in", "0.3125 in",
                                            "500 psi", "40 psi"}));
    EXPECT_EQ(fieldsOf("B_EN0017"), (Fields{"0.25", "0.125", "1.5", "60 psi", "15 psi", "40 psi", "OK", " "}));
    start();
    seedCylinder(5);
    B_EXTPOE("DO ", 5, 1, pageAux_);
    EXPECT_EQ(fieldsOf("B_EN0053"), (Fields{"15 psi", "300 F", "38000 psi", "14.75 in", "27000000 psi", "1", "0.5 in",
                                            "0.3125 in", "500 psi", "40 psi"}));
}

TEST_F(ExternalPage, VerdictAndHeading) {
    // The row Pe against Pr/S ends with its verdict: Pe above Pa fails (and the
    // warning's four characters follow); equal passes (the blank); a Pa that is
    // not a number cannot pass.
    const struct {
        float pe, pa;
        const char* row;
        const char* verdict;
    } cases[] = {{40.5f, 40.0f, "FAIL", "FAIL"}, {40.0f, 40.0f, "OK", " "}, {15.0f, std::nanf(""), "FAIL", "FAIL"}};
    for (const auto& c : cases) {
        start();
        seedCylinder(0);
        w(4, 4, c.pe);
        w(23, 4, c.pa);
        B_EXTPOE("DO ", 1, 3, pageAux_);
        const Fields collapse = fieldsOf("B_EN0015");
        ASSERT_GE(collapse.size(), 2u);
        EXPECT_EQ(collapse[collapse.size() - 2], c.row);
        EXPECT_EQ(collapse.back(), c.verdict);
        EXPECT_EQ(headings(), 1);  // odd page counter in "DO" mode
    }
    start();
    seedCylinder(4);
    B_EXTPOE("DN ", 5, 1, pageAux_);
    EXPECT_EQ(headings(), 0);
}

class RingBlock : public ExternalPage {
protected:
    // EPRRES as the ring calculation stores it: lobe words and single words
    // hold their own number, the flags pass, the two 8-byte integers are the
    // ring-outside sign (-1) and the material code; the calculation writes
    // nothing from word 151 on, so those words hold a value no field may show.
    static void seedRings() {
        seedCylinder(0);
        w(24, 2, 4.0f);
        for (int k = 3; k <= 97; ++k) EPRRES.w(k) = static_cast<float>(k);
        for (int k = 98; k <= 107; ++k) EPRRES.w(k) = 0.0f;
        for (int k = 108; k <= 150; ++k) EPRRES.w(k) = static_cast<float>(k);
        for (int k = 151; k <= 158; ++k) EPRRES.w(k) = 999.0f;
        EPRRES.w(3) = 0.0000123456f;
        EPRRES.w(53) = 1234.01f;
        EPRRES.w(110) = 1201.0f;  // ring material
        EPRRES.w(114) = 2.34f;    // ea: ea/R = 0.02, within Le's rule
        EPRRES.setInteger(142, -1);
        EPRRES.w(146) = 250.0f;  // yield strength
        EPRRES.setInteger(148, 1);
    }
    const PageRecordSeen& record(std::string_view code) const {
        for (const PageRecordSeen& r : seen_)
            if (r.code == code) return r;
        static PageRecordSeen none;
        ADD_FAILURE() << "no record " << code;
        return none;
    }
};

TEST_F(RingBlock, FollowsTheShellPageWithItsFiveRecords) {
    serveCladdingName();
    seedRings();
    B_EXTPOE("DO ", 1, 2, pageAux_);
    EXPECT_EQ(codes(), (Fields{"B_EN0014", "B_EN0015", "B_EN0128", "B_EN0129", "B_EN0130", "B_EN0131", "B_EN0132"}));
    // Each field from the word the ring calculation keeps its quantity in:
    // P 108, T 109, E 111, nu 112, L 113, Ar 115 (an area), R 117, b 118,
    // h 119, emin 116 (a length), Ls 120, Ir 138 (a second moment), Rc 140,
    // Rf 141, the factors 1.2 and S in 144 and 145, then h, Ls, L, the second
    // copy of Ls (121) and h1 (123).
    EXPECT_EQ(fieldsOf("B_EN0128"),
              (Fields{"RING", "4.0", "SB-265 GR 2", "108 psi", "109 F", "111 psi", "112", "113 in", "115.0 in2",
                      "117 in", "118 in", "119 in", "116 in", "120 in", "138.0 in4", "140 in",
                      "Outer Radius", "141 in", "144", "145", "119 in", "120 in", "113 in", "121 in",
                      "123 in"}));
    // The 8-byte sign of the ring position, as an integer.
    EXPECT_EQ(fieldsOf("B_EN0129"), (Fields{"-1", "(8.5.3-29)"}));

    const Fields lobes = fieldsOf("B_EN0130");
    ASSERT_EQ(lobes.size(), 66u);  // every flag 0: no warning field
    // Words 8..12 (n = 2..6) open the table; beta in exponent form; Ie
    // rounded up to whole numbers: 1234.01 -> 1235, 54 -> 54.
    EXPECT_EQ((Fields{lobes[0], lobes[4]}), (Fields{"8.0000", "12.0000"}));
    EXPECT_EQ((Fields{lobes[31], lobes[32]}), (Fields{"1.2E-05", "4.0E+00"}));
    EXPECT_EQ((Fields{lobes[48], lobes[49], lobes[50]}), (Fields{"in4", "1235", "54"}));
    EXPECT_EQ((Fields{lobes[61], lobes[65]}), (Fields{"OK", "OK"}));

    EXPECT_EQ(fieldsOf("B_EN0131"), (Fields{"250 psi", "-", "Rp02TS", "119 in"}));
    const Fields stress = fieldsOf("B_EN0132");
    ASSERT_EQ(stress.size(), 41u);
    EXPECT_EQ(stress[35], "150 psi )");  // sigma e, word 150
    for (const PageRecordSeen& r : seen_)
        for (const std::string& f : fieldsOf(r.code)) EXPECT_EQ(f.find("999"), std::string::npos) << r.code;
}

TEST_F(RingBlock, LobePressuresAndStressesPrintHundredthsOfAPsi) {
    // Pn 77240.7734 psi and Py 2890.7437 psi round to 77240.77 and 2890.74,
    // sigma s 367.0272 psi to 367.03, 374.4 to 374.40 (a row keeps its
    // decimals); the area Am keeps four. In N/mm2 the pressure keeps four:
    // 2890.7437.
    seedRings();
    EPRRES.w(58) = 77240.7734f;
    EPRRES.w(63) = 0.6977f;
    EPRRES.w(83) = 2890.7437f;
    EPRRES.w(93) = 367.0272f;
    EPRRES.w(94) = 374.4f;
    B_RPEXTP("DO ", 3, pageAux_);
    EXPECT_EQ(fieldsOf("B_EN0130").at(55), "77240.77");
    const Fields stress = fieldsOf("B_EN0132");
    EXPECT_EQ((Fields{stress.at(1), stress.at(18), stress.at(30), stress.at(31)}),
              (Fields{"0.6977", "2890.74", "367.03", "374.40"}));
    seen_.clear();
    OUTUNI(2);
    B_RPEXTP("DO ", 3, pageAux_);
    EXPECT_EQ(fieldsOf("B_EN0132").at(18), "2890.7437");
    OUTUNI(1);
}

// gamma = (3(1 - nu^2))^(1/4)/sqrt(ea R): 0.5767 /in as the run forms it in
// inches; an SI run forms 0.01297 /mm, printed under its label "/m" as 12.97.
TEST_F(RingBlock, GammaPrintsInTheUnitItsLabelNames) {
    struct Case {
        float system, gamma;
        const char* label;
        const char* printed;
    };
    for (const Case c : {Case{1.0f, 0.5767f, "/in", "0.5767"}, Case{2.0f, 0.01297f, "/m", "12.9700"}}) {
        seen_.clear();
        seedRings();
        INPARR(in::UnitSystemAsked) = c.system;
        OUTUNI(static_cast<std::int64_t>(c.system));
        EPRRES.w(68) = c.gamma;
        B_RPEXTP("DO ", 3, pageAux_);
        const Fields stress = fieldsOf("B_EN0132");
        EXPECT_EQ((Fields{stress.at(6), stress.at(7)}), (Fields{c.label, c.printed})) << c.system;
    }
    INPARR(in::UnitSystemAsked) = 1.0f;
    OUTUNI(1);
}

// Each lobe's Pn must reach S x 1.2 x P: the limit prints between the Pn row
// and its verdicts. 1.5 x 1.2 x 15 psi = 27 psi; in SI 1.5 x 1.2 x 0.1 N/mm2
// = 0.18 N/mm2. Lobe n = 2 at 26.9 psi is below it and its flag fails it.
TEST_F(RingBlock, PnCheckPrintsItsLimitBesideItsVerdicts) {
    struct Case {
        float system, pressure;
        const char* limit;
    };
    for (const Case c : {Case{1.0f, 15.0f, "27 psi )"}, Case{2.0f, 0.1f, "0.18 N/mm2 )"}}) {
        seen_.clear();
        seedRings();
        INPARR(in::UnitSystemAsked) = c.system;
        OUTUNI(static_cast<std::int64_t>(c.system));
        EPRRES.w(108) = c.pressure;
        EPRRES.w(144) = 1.2f;
        EPRRES.w(145) = 1.5f;
        EPRRES.w(58) = 26.9f;
        EPRRES.w(98) = -1.0f;
        B_RPEXTP("DO ", 3, pageAux_);
        const Fields lobes = fieldsOf("B_EN0130");
        ASSERT_EQ(lobes.size(), 67u) << c.system;
        EXPECT_EQ((Fields{lobes[60], lobes[61], lobes[62]}), (Fields{c.limit, "FAIL", "OK"})) << c.system;
    }
    INPARR(in::UnitSystemAsked) = 1.0f;
    OUTUNI(1);
}

TEST_F(RingBlock, LobeVerdictsByFlag) {
    // Only an exact 0 passes; a positive or negative flag fails and adds the
    // warning of its table.
    seedRings();
    EPRRES.w(99) = 1.0f;    // n = 3, external-pressure case
    EPRRES.w(107) = -1.0f;  // n = 6, maximum stress
    B_RPEXTP("DO ", 3, pageAux_);
    const Fields lobes = fieldsOf("B_EN0130");
    ASSERT_EQ(lobes.size(), 67u);
    EXPECT_EQ((Fields(lobes.begin() + 61, lobes.end())),
              (Fields{"OK", "FAIL", "OK", "OK", "OK", "Warning --- External Pressure Case Check not satisfied"}));
    const Fields stress = fieldsOf("B_EN0132");
    ASSERT_EQ(stress.size(), 42u);
    EXPECT_EQ((Fields(stress.begin() + 36, stress.end())),
              (Fields{"OK", "OK", "OK", "OK", "FAIL", "Warning --- Maximum Stress Check not satisfied"}));
}

TEST_F(RingBlock, LobesWorkedWithTheRingAloneSaySo) {
    // ea/R = 5.2325/117 = 0.044722, above 0.0346: Le = 0 by rule, said under
    // the verdicts, with or without a failing lobe; 0.0011/1 = 0.0011 within.
    seedRings();
    EPRRES.w(114) = 5.2325f;
    B_RPEXTP("DO ", 3, pageAux_);
    const std::string reason = "Le = 0, ring alone: ea/R 0.04472 outside 0.001095 to 0.0346";
    Fields lobes = fieldsOf("B_EN0130");
    ASSERT_EQ(lobes.size(), 68u);
    EXPECT_EQ(lobes[67], reason);
    seen_.clear();
    EPRRES.w(99) = -1.0f;
    B_RPEXTP("DO ", 3, pageAux_);
    lobes = fieldsOf("B_EN0130");
    ASSERT_EQ(lobes.size(), 68u);
    EXPECT_EQ((Fields{lobes[66], lobes[67]}), (Fields{"Warning --- External Pressure Case Check not satisfied", reason}));
    seen_.clear();
    EPRRES.w(99) = 0.0f;
    EPRRES.w(114) = 0.0011f * 117.0f;
    B_RPEXTP("DO ", 3, pageAux_);
    EXPECT_EQ(fieldsOf("B_EN0130").size(), 66u);
}

TEST_F(RingBlock, StrengthLabelFollowsTheRuleTheRingCalculationTook) {
    // Yield strength (word 146) above 0: it is shown, over 1.25 for material
    // code 3 (words 148-149); else the strength of word 147 under "Rp10/1.3".
    const struct {
        float yield;
        std::int64_t code;
        Fields fields;
    } cases[] = {
        {250.0f, 1, {"250 psi", "-", "Rp02TS", "119 in"}},
        {250.0f, 3, {"250 psi", "-", "Rp02TS/1.25", "119 in"}},
        {0.0f, 3, {"-", "147 psi", "Rp10/1.3", "119 in"}},
        {-5.0f, 1, {"-", "147 psi", "Rp10/1.3", "119 in"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yield);
        start();
        seedRings();
        EPRRES.w(146) = c.yield;
        EPRRES.setInteger(148, c.code);
        B_RPEXTP("DO ", 3, pageAux_);
        EXPECT_EQ(fieldsOf("B_EN0131"), c.fields);
    }
}

TEST_F(RingBlock, SkippedOnStopOrBackAndOffOtherComponents) {
    // A "DO" page leaves the reply blank; a flat end prints no record, so a
    // stop or back reply of the caller still stands when the block is due.
    for (char reply : {'3', '7'}) {
        start();
        seedRings();
        w(15, 1, 4.0f);
        OUTREC.reply.c[0] = reply;
        B_EXTPOE("DO ", 1, 2, pageAux_);
        EXPECT_TRUE(codes().empty());
    }
    start();
    seedRings();
    w(15, 1, 4.0f);
    B_EXTPOE("DO ", 1, 2, pageAux_);
    EXPECT_EQ(codes().size(), 5u);
    start();
    seedRings();
    B_EXTPOE("DO ", 2, 2, pageAux_);  // a head cylinder has no ring block
    EXPECT_EQ(codes(), (Fields{"B_EN0014", "B_EN0015"}));
    start();
    seedRings();
    B_EXTPOE("DO ", 127, 2, pageAux_);
    EXPECT_EQ(codes().size(), 7u);
}

TEST_F(RingBlock, HeadingsFollowTheRecordCounterWithinARun) {
    // Mode heading, then one every second record: 1 + 2 in the first call
    // (counter 1, 2, 1, 2, 1), 1 + 3 in the second (2, 1, 2, 1, 2).
    seedRings();
    B_RPEXTP("DO ", 3, pageAux_);
    EXPECT_EQ(headings(), 3);
    B_RPEXTP("DO ", 3, pageAux_);
    EXPECT_EQ(headings(), 7);
}

TEST(ExponentForm, OneDecimalAndTheExponent) {
    EXPECT_EQ(ExponentFormText(0.0000123456f, 9), "1.2E-05");
    EXPECT_EQ(ExponentFormText(-98765.0f, 9), "-9.8E+04");
    EXPECT_EQ(ExponentFormText(0.0f, 9), "0.0E+00");
    EXPECT_EQ(ExponentFormText(std::numeric_limits<float>::infinity(), 9), "-");
}

}  // namespace
}  // namespace pyrle::test
