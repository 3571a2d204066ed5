// The flange report's arm, moment, stress, second-part, thickness, closing and
// rigidity pages through the page recorder, from a flange report record and a
// set-up context made by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/flange_records.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "nozzle_fixture.h"
#include "output/line_composer.h"
#include "reports/nozzles_supports/flange_pages.h"
#include "reports/nozzles_supports/flange_report.h"

namespace pyrle::test {
namespace {

using FlangeContext = flange_report::Context;

class FlangePagesTest : public NozzleReportTest {
protected:
    void SetUp() override {
        NozzleReportTest::SetUp();
        ResetFlangeReportPages();
        OUTUNI(1);
        units(1.0f);
        CURCMP() = 83.0f;
        c_.title = pad("NOZZLE FLANGE N3", 24);
        c_.component = 83;
        c_.form = 1;
        c_.clauseReference = pad("Appendix 2, 2-14", 16);
        c_.hD = {pad("R+0.5*g1", 13), pad("(C-B)/2.0", 13)};
        c_.hT = {pad("(R+g1+hg)/2", 13), pad("(hd+hg)/2", 13)};
        c_.hG = pad("hg = (C-G)/2", 25);
        c_.gasketLoadLabel = pad("W", 20);
        c_.momentSum = pad("MD+MG+MT", 20);
        c_.gasketMoment = pad("W*hg", 20);
        vocabulary(1, 24, "** Above the allowable stress **");
        vocabulary(1, 32, "THIN: second part below the required thickness");
        vocabulary(1, 41, "** Backing ring thinner **");
        vocabulary(1, 62, "RESULT SET 2");
        vocabulary(1, 67, "RING CHECK NOT MET");
        vocabulary(1, 104, "arm text");
        vocabulary(1, 105, "arm text with partition");
        vocabulary(1, 113, "J ABOVE 1");
        vocabulary(3, 36, "SECOND PART: LOOSE RING");
    }
    void TearDown() override {
        ResetFlangeReportPages();
        NozzleReportTest::TearDown();
    }
    static std::string pad(std::string s, std::size_t n) {
        s.resize(n, ' ');
        return s;
    }
    // Report word r.w and restored record word r.w.
    static float& rw(int r, int w) { return COMPRSLT.B(w, r); }
    static float& restoredWord(int r, int w) { return COMPRSLT.A(w, r); }
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const SeenRecord& r : seen_) out.push_back(r.code);
        return out;
    }
    static bool startsWith(const std::string& field, const std::string& prefix) { return field.rfind(prefix, 0) == 0; }

    FlangeContext c_;
};

// Arm page (page-loop entry 22): a flange with a hub prints text 1 and the integral hD;
// a ring flange (G 2) text 2 and the loose one; with partition loads W comes
// from word 5.18 and the arm texts are text 105.
TEST_F(FlangePagesTest, ArmPageByFormAndPartitionLoads) {
    vocabulary(1, 1, "HUB FLANGE");
    vocabulary(1, 2, "RING FLANGE");
    rw(1, 85) = 1000.0f;
    rw(5, 18) = 800.0f;
    rw(1, 86) = 1.5f;
    const struct {
        std::int64_t form;
        float partition;
        const char* head;
        const char* hD;
        const char* w;
        const char* arm;
    } cases[] = {
        {1, 0.0f, "HUB FLANGE", "R+0.5*g1", "1000 ", "arm text"},
        {2, 0.0f, "RING FLANGE", "(C-B)/2.0", "1000 ", "arm text"},
        {3, 1.0f, " ", "(C-B)/2.0", "800 ", "arm text with partition"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.form);
        seen_.clear();
        c_.form = k.form;
        INPARR(in::FullFaceGaskets) = k.partition;
        flange_report::stressStep(22, c_, "DO ");
        const SeenRecord& r = record("B_AC0022");
        ASSERT_EQ(r.fields.size(), 19u);
        EXPECT_EQ(r.fields[0], "NOZZLE FLANGE N3");
        EXPECT_EQ(r.fields[1], k.head);
        EXPECT_TRUE(startsWith(r.fields[8], k.w)) << r.fields[8];
        EXPECT_EQ(r.fields[9], k.hD);
        EXPECT_TRUE(startsWith(r.fields[10], "1.5000 ")) << r.fields[10];
        EXPECT_EQ(r.fields[11], k.arm);
        EXPECT_EQ(r.fields[16], k.arm);
    }
    // The ring calculation's arm page (page-loop entry 37) is always loose.
    seen_.clear();
    c_.form = 6;
    rw(4, 42) = 2.25f;
    flange_report::stressStep(37, c_, "DO ");
    EXPECT_EQ(record("B_AC0022").fields[9], "(C-B)/2.0");
    EXPECT_TRUE(startsWith(record("B_AC0022").fields[10], "2.2500 "));
}

// Moment page: in US units a blank and the moments as stored; with the
// unit-system copy 2 "(*10E-3)" and every moment divided by 1000.
// Row 6: 1.99 x 1.97 / factor = 0.5 x 4000 / 1000 = 2.
TEST_F(FlangePagesTest, MomentPageInThousands) {
    rw(1, 91) = 12000.0f;
    rw(1, 97) = 4000.0f;
    rw(1, 99) = 0.5f;
    RUNSET(run::UnitSystem) = 1.0f;
    flange_report::stressStep(23, c_, "DO ");
    RUNSET(run::UnitSystem) = 2.0f;
    c_.unitFactor = 1000.0f;
    flange_report::stressStep(23, c_, "DO ");
    const SeenRecord& us = record("B_AC0023", 0);
    const SeenRecord& si = record("B_AC0023", 1);
    ASSERT_EQ(us.fields.size(), 15u);
    ASSERT_EQ(si.fields.size(), 15u);
    EXPECT_EQ(us.fields[1], " ");
    EXPECT_EQ(si.fields[1], "(*10E-3)");
    EXPECT_TRUE(startsWith(us.fields[2], "12000 "));
    EXPECT_TRUE(startsWith(si.fields[2], "12 "));
    EXPECT_TRUE(startsWith(us.fields[11], "4000 "));
    EXPECT_TRUE(startsWith(si.fields[11], "4 "));
    EXPECT_TRUE(startsWith(us.fields[12], "2000 "));
    EXPECT_TRUE(startsWith(si.fields[12], "2 "));
    EXPECT_EQ(si.fields[14], "0.5");  // the factor itself is not divided
}

// Hub-stress page: the allowable label by words 4.98 and 4.99 (equal gives
// SFO), in rich-text mode the identifiers; figures by division and sketch.
TEST_F(FlangePagesTest, HubStressLabelsAndFigures) {
    const struct {
        float a, b;
        std::int64_t rich;
        const char* label;
    } labels[] = {
        {1, 2, 0, "SHB"}, {2, 2, 0, "SFO"}, {3, 2, 0, "SFO"},
        {1, 2, 1, "EQUATION00127"}, {2, 2, 1, "EQUATION00126"}, {3, 2, 1, "EQUATION00128"},
    };
    for (const auto& k : labels) {
        SCOPED_TRACE(std::to_string(k.a) + " " + std::to_string(k.rich));
        seen_.clear();
        rw(4, 98) = k.a;
        rw(4, 99) = k.b;
        RUNFLG.RTFFLAG = k.rich;
        flange_report::stressStep(24, c_, "DO ");
        ASSERT_EQ(record("B_AC0024").fields.size(), 46u);
        EXPECT_EQ(record("B_AC0024").fields[31], k.label);
    }
    RUNFLG.RTFFLAG = 0;

    const struct {
        float division;
        std::int64_t sketch;
        const char *t, *labelF, *f;
    } figures[] = {
        {1, 6, "Fig.2-7.1", "F", "Fig.2-7.2"},
        {1, 12, "Fig.2-7.1", "FL", "Fig.2-7.4"},
        {2, 12, "Table 4.16.4", "FL", "Table 4.16.5"},
    };
    for (const auto& k : figures) {
        SCOPED_TRACE(k.sketch);
        seen_.clear();
        c_.divisionNumber = k.division;
        c_.sketchNumber = k.sketch;
        flange_report::stressStep(24, c_, "DO ");
        const SeenRecord& r = record("B_AC0024");
        EXPECT_EQ(r.fields[3], k.t);
        EXPECT_EQ(r.fields[8], k.labelF);
        EXPECT_EQ(r.fields[9], k.f);
    }
}

// The failure text of the hub-stress page: word 5.19 above 2.26 alone is
// enough; every stress below its allowable leaves a blank. The diameter
// suffix is "B1)" only with word 1.71 above 0 and item 1026 not 2.
TEST_F(FlangePagesTest, HubStressFailureTextAndSuffix) {
    for (int w = 20; w <= 26; w += 2) rw(2, w) = 200.0f;
    rw(2, 19) = rw(2, 21) = rw(2, 23) = rw(2, 25) = 100.0f;
    flange_report::stressStep(24, c_, "DO ");
    rw(5, 19) = 250.0f;
    rw(1, 71) = 3.0f;
    flange_report::stressStep(24, c_, "DO ");
    INPARR(in::SmallBoreOption) = 2.0f;
    flange_report::stressStep(24, c_, "DO ");
    EXPECT_EQ(record("B_AC0024", 0).fields[45], " ");
    EXPECT_EQ(record("B_AC0024", 0).fields[29], "B)");
    // Each of the four rows ends with its verdict: 100 against 200.
    for (std::size_t k : {33u, 36u, 39u, 42u}) EXPECT_EQ(record("B_AC0024", 0).fields[k], "OK") << k;
    EXPECT_EQ(record("B_AC0024", 1).fields[45], "** Above the allowable stress **");
    EXPECT_EQ(record("B_AC0024", 1).fields[29], "B1)");
    EXPECT_EQ(record("B_AC0024", 2).fields[29], "B)");
}

// A stress or rigidity index that is no number fails its check: the hub page
// prints its failure text, the ring page posts warning 620, the second
// part's rigidity record its failure text.
TEST_F(FlangePagesTest, ValuesThatAreNoNumberFailTheirChecks) {
    for (int w = 20; w <= 26; w += 2) rw(2, w) = 200.0f;
    rw(2, 19) = std::nanf("");
    flange_report::stressStep(24, c_, "DO ");
    EXPECT_EQ(record("B_AC0024").fields[45], "** Above the allowable stress **");
    EXPECT_EQ(record("B_AC0024").fields[33], "FAIL");

    rw(4, 97) = 1.0f;
    rw(2, 45) = std::nanf("");
    flange_report::stressStep(25, c_, "DO ");
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{620}));

    TSFXRS.floatingHead.rigidity(2).j = std::nanf("");
    c_.position = 12;
    flange_report::secondPartStep(31, c_, "DO ");
    EXPECT_EQ(record("B_AC0135").fields[12], "J ABOVE 1");
}

// Ring-stress page: warnings 620 and 887 under the flange's own number, once
// per component; the lap-joint page only for sketches 1 and 2.
TEST_F(FlangePagesTest, RingStressWarningsAndLapJoint) {
    rw(4, 97) = 1.0f;
    rw(4, 96) = 1.0f;
    rw(2, 45) = 300.0f;
    rw(2, 46) = 200.0f;
    rw(5, 19) = 250.0f;
    c_.sketchNumber = 3;
    flange_report::stressStep(25, c_, "DO ");
    flange_report::stressStep(25, c_, "DO ");
    EXPECT_EQ(posted(), (std::vector<Posted>{{620, "Warning", 83, 300.0f, 200.0f},
                                             {887, "Warning", 83, 250.0f, 200.0f}}));
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_AC0025", "B_AC0025"}));
    EXPECT_EQ(record("B_AC0025").fields.size(), 10u);  // a check that applies and is met: no text

    seen_.clear();
    rw(4, 97) = 0.0f;
    c_.sketchNumber = 2;
    MASTARR(143, col::Material) = 7.0f;  // the lap-joint ring of flange 83
    MASTARR(143, 17) = 15000.0f;
    MASTARR(173, col::Material) = 9.0f;  // its gasket, which is no lap
    flange_report::stressStep(25, c_, "DO ");
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_AC0025", "B_AC0137"}));
    EXPECT_EQ(record("B_AC0025").fields[10], "RING CHECK NOT MET");
    const SeenRecord& lap = record("B_AC0137");
    ASSERT_EQ(lap.fields.size(), 6u);
    EXPECT_EQ(lap.fields[0], "MAT7");
    EXPECT_TRUE(startsWith(lap.fields[5], "15000 "));
}

// At position 10 the arm page is the second part's: two dashes and word 4.5
// three times, the lap hT formula by word 5.5.
TEST_F(FlangePagesTest, SecondPartArmPage) {
    c_.form = 5;
    c_.position = 10;
    rw(2, 86) = 1.25f;
    rw(4, 5) = 0.5f;
    rw(5, 5) = 1.0f;
    flange_report::secondPartStep(27, c_, "DO ");
    const SeenRecord& r = record("B_AC0027");
    ASSERT_EQ(r.fields.size(), 9u);
    EXPECT_EQ(r.fields[0], "SECOND PART: LOOSE RING");
    EXPECT_EQ(r.fields[1], "(C-B)/2.0");
    EXPECT_TRUE(startsWith(r.fields[2], "1.2500 "));
    EXPECT_EQ(r.fields[4], "(C-G1)/2");
    for (int i : {3, 5, 7}) EXPECT_TRUE(startsWith(r.fields[static_cast<std::size_t>(i)], "0.5000 ")) << i;
    EXPECT_EQ(r.fields[6], "-");
    EXPECT_EQ(r.fields[8], "-");
}

// The loads and moment pages carry the step position and count; from
// position 8 the second part's title. Page-loop entry 28 reads 2.91 to 3.1, entry 33
// 3.87 to 3.97, both divided by the unit factor and printed whole (1500 /
// 1000 = 1.5 prints 2). The loose form's page warns when word 4.79 is above
// the limit MASTARR(18, 14).
TEST_F(FlangePagesTest, SecondPartFormPages) {
    c_.unitFactor = 1000.0f;
    c_.stepCount = 13;
    rw(2, 91) = 1500.0f;
    rw(3, 1) = 2000.0f;
    rw(3, 87) = 3000.0f;
    rw(3, 97) = 4000.0f;
    rw(2, 62) = 0.0f;
    c_.position = 4;
    flange_report::secondPartStep(26, c_, "DO ");
    c_.position = 6;
    flange_report::secondPartStep(28, c_, "DO ");
    c_.position = 11;
    flange_report::secondPartStep(33, c_, "DO ");
    const SeenRecord& loads = record("B_AC0026");
    ASSERT_EQ(loads.fields.size(), 14u);
    EXPECT_EQ(loads.fields[1], "-");  // no load factor: a mark
    const SeenRecord& first = record("B_AC0028", 0);
    const SeenRecord& second = record("B_AC0028", 1);
    ASSERT_EQ(first.fields.size(), 14u);
    ASSERT_EQ(second.fields.size(), 14u);
    EXPECT_EQ(first.fields[0], "NOZZLE FLANGE N3");
    EXPECT_TRUE(startsWith(first.fields[1], "2 "));
    EXPECT_TRUE(startsWith(first.fields[11], "2 "));  // 2000 / 1000
    EXPECT_EQ(first.fields[12], "6");
    EXPECT_EQ(first.fields[13], "13");
    EXPECT_EQ(second.fields[0], "SECOND PART: LOOSE RING");
    EXPECT_TRUE(startsWith(second.fields[1], "3 "));
    EXPECT_TRUE(startsWith(second.fields[11], "4 "));
    EXPECT_EQ(second.fields[12], "11");

    vocabulary(1, 50, "RING WIDER THAN ITS LIMIT");
    MASTARR(comp::FloatingHeadFlange, col::DesignedThickness) = 2.0f;
    for (float width : {2.0f, 2.5f}) {
        seen_.clear();
        rw(4, 79) = width;
        flange_report::secondPartStep(29, c_, "DO ");
        ASSERT_EQ(record("B_AC0029").fields.size(), 20u);
        EXPECT_EQ(record("B_AC0029").fields[19], width > 2.0f ? "RING WIDER THAN ITS LIMIT" : " ");
    }
}

// The second part's stress page and rigidity record: the thickness sum by
// item 159 (ring 1 + 0.125 against 0.75 + 0.125, t = 0.9: the smaller passes,
// the larger fails), and the rigidity index at and just above 1.0001. Word
// 4.22 of this report takes K_L of slot 2; the stored record keeps its own.
TEST_F(FlangePagesTest, SecondPartStressAndRigidity) {
    TSFXRS.floatingHead.looseRingThickness = 1.0f;
    TSFXRS.floatingHead.ringAllowance = 0.125f;
    TSFXRS.floatingHead.rigidity(2).kl = 0.25f;
    rw(3, 86) = 0.75f;
    MASTARR(comp::FloatingHead, col::Thickness) = 0.9f;
    restoredWord(4, 22) = 7.0f;
    const struct {
        float selector, index;
        const char *thin, *rigid;
    } cases[] = {
        {3, 1.0001f, " ", " "},
        {4, 1.0002f, "THIN: second part below the required thickness", "J ABOVE 1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.selector);
        seen_.clear();
        INPARR(in::FloatingRingRule) = k.selector;
        TSFXRS.floatingHead.rigidity(2).j = k.index;
        c_.position = 12;
        flange_report::secondPartStep(31, c_, "DO ");
        ASSERT_EQ(codes(), (std::vector<std::string>{"B_AC0031", "B_AC0135"}));
        ASSERT_EQ(record("B_AC0031").fields.size(), 18u);
        EXPECT_EQ(record("B_AC0031").fields[17], k.thin);
        const SeenRecord& r = record("B_AC0135");
        ASSERT_EQ(r.fields.size(), 13u);
        EXPECT_EQ(r.fields[2], "0.25");
        EXPECT_EQ(r.fields[7], "2");  // word 116 not above 1
        EXPECT_EQ(r.fields[12], k.rigid);
    }
    ASSERT_TRUE(c_.record4Word22.has_value());
    EXPECT_EQ(*c_.record4Word22, 0.25f);
    EXPECT_EQ(c_.rowOffset, 2);
    EXPECT_EQ(restoredWord(4, 22), 7.0f);
}

// Page-loop entry 32: skipped in the report sections without a backing ring; the row
// offset is 1 at first, 2 for body flange 18 with a backing ring, and then
// kept for a later flange.
TEST_F(FlangePagesTest, RigidityRecordRowOffset) {
    TSFXRS.floatingHead.rigidity(1).kl = 0.5f;
    TSFXRS.floatingHead.rigidity(2).kl = 0.25f;
    RUNSET(run::DesignPass) = 1.0f;
    flange_report::secondPartStep(32, c_, "DO ");
    EXPECT_TRUE(seen_.empty());
    EXPECT_FALSE(c_.record4Word22.has_value());

    MASTARR(comp::FloatingHead, col::Material) = 3.0f;
    flange_report::secondPartStep(32, c_, "DO ");
    EXPECT_EQ(c_.rowOffset, 1);
    EXPECT_EQ(record("B_AC0032", 0).fields[9], "0.5");
    EXPECT_EQ(record("B_AC0032", 0).fields[3], "-");  // no calculation keeps the moment M
    CURCMP() = 18.0f;
    flange_report::secondPartStep(32, c_, "DO ");
    CURCMP() = 83.0f;
    flange_report::secondPartStep(32, c_, "DO ");
    EXPECT_EQ(c_.rowOffset, 2);
    ASSERT_EQ(record("B_AC0032", 2).fields.size(), 12u);
    EXPECT_EQ(record("B_AC0032", 2).fields[9], "0.25");
    EXPECT_EQ(record("B_AC0032", 2).fields[6], "SECOND PART: LOOSE RING");
}

// Page-loop entry 39: nothing at all, not even a heading, without a loose-ring
// thickness; otherwise its own page with the figure mark and the warning
// when t is below tl + allowance (0.9 < 1 + 0.125) and item 159 is not 2.
TEST_F(FlangePagesTest, BackingRingPage) {
    flange_report::secondPartStep(39, c_, "DO ");
    EXPECT_EQ(log_, "");
    TSFXRS.floatingHead.looseRingThickness = 1.0f;
    TSFXRS.floatingHead.ringAllowance = 0.125f;
    MASTARR(comp::FloatingHead, col::Thickness) = 0.9f;
    c_.figureMark = 'B';
    flange_report::secondPartStep(39, c_, "DO ");
    INPARR(in::FloatingRingRule) = 2.0f;
    flange_report::secondPartStep(39, c_, "DO ");
    EXPECT_EQ(log_, "H1-2 B_AC0086 H1-2 B_AC0086");
    const SeenRecord& r = record("B_AC0086");
    ASSERT_EQ(r.fields.size(), 28u);
    EXPECT_EQ(r.fields[0], "B");
    // No rigidity check worked: its row is "-" throughout.
    EXPECT_EQ((std::vector<std::string>{r.fields[24], r.fields[25], r.fields[26]}),
              (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(r.fields[27], "** Backing ring thinner **");
    EXPECT_EQ(record("B_AC0086", 1).fields[27], " ");

    // A ring of type 2 is two stacked halves of the thickness built: 2 x 0.6
    // = 1.2 in against tl + allowance = 1.0 + 0.125 = 1.125 in, not thinner
    // (a half plus column 13's required half, 0.6 + 0.5 = 1.1, read thinner).
    seen_.clear();
    INPARR(in::FloatingRingRule) = 0.0f;
    MASTARR(comp::FloatingHead, col::Type) = 2.0f;
    MASTARR(comp::FloatingHead, col::Thickness) = 0.6f;
    MASTARR(comp::FloatingHead, col::DimH) = 0.5f;
    flange_report::secondPartStep(39, c_, "DO ");
    const SeenRecord& halves = record("B_AC0086");
    ASSERT_EQ(halves.fields.size(), 28u);
    EXPECT_TRUE(startsWith(halves.fields[23], "1.2000")) << halves.fields[23];
    EXPECT_EQ(halves.fields[27], " ");
}

// Thickness page: skipped without a backing ring in the report sections; the
// first of the four values falls back to word 1.12; t of 0 prints a dash and
// never the thin text. Its value s is what the second part's page compares
// with item 159 outside 1 to 4.
TEST_F(FlangePagesTest, ThicknessPage) {
    rw(3, 86) = 1.0f;
    rw(1, 12) = 3.5f;
    rw(4, 4) = 2.0f;
    RUNSET(run::DesignPass) = 1.0f;
    flange_report::thicknessStep(34, c_, "DO ");
    EXPECT_TRUE(seen_.empty());
    MASTARR(comp::FloatingHead, col::Material) = 3.0f;
    TSFXRS.floatingHead.looseRingThickness = 1.5f;
    flange_report::thicknessStep(34, c_, "DO ");
    const SeenRecord& r = record("B_AC0063");
    ASSERT_EQ(r.fields.size(), 18u);
    EXPECT_TRUE(startsWith(r.fields[8], "3.5000 "));
    EXPECT_EQ(r.fields[16], "-");
    EXPECT_EQ(r.fields[17], " ");
    EXPECT_EQ(flange_report::pages::thicknessSum(), 1.5f);  // smaller of 2.0 and 1.5
    flange_report::closingPages(c_, "DO ");
    EXPECT_EQ(flange_report::pages::thicknessSum(), 0.0f);
}

// Neck page of a nozzle flange of type 41: in rich-text mode with no outside
// diameter the identifier 125, then word 4.83, then the clause; in plain mode
// with one the outside formula and its clause before the value. A word no
// calculation formed prints "-".
TEST_F(FlangePagesTest, NeckPageFormulas) {
    MASTARR(83, col::Type) = 41.0f;
    vocabulary(1, 78, "NECK THINNER THAN REQUIRED");
    rw(4, 83) = 0.4f;
    RUNFLG.RTFFLAG = 1;
    flange_report::closingPages(c_, "DO ");
    RUNFLG.RTFFLAG = 0;
    rw(4, 86) = 6.625f;
    rw(4, 85) = 150.0f;
    rw(4, 89) = 0.85f;
    MASTARR(97, 18) = 0.25f;  // the first neck dimension, from the row 14 below
    flange_report::closingPages(c_, "DO ");
    const SeenRecord& rich = record("B_AC0125", 0);
    const SeenRecord& plain = record("B_AC0125", 1);
    ASSERT_EQ(rich.fields.size(), 19u);
    ASSERT_EQ(plain.fields.size(), 19u);
    // Words left at 0 (nothing formed them): P, S, the diameters and E print "-".
    for (int f : {0, 2, 3, 4, 5}) EXPECT_EQ(rich.fields[f], "-") << f;
    EXPECT_TRUE(startsWith(plain.fields[0], "150 "));
    EXPECT_EQ(plain.fields[2], "-");
    EXPECT_TRUE(startsWith(plain.fields[3], "6.6250 "));
    EXPECT_EQ(plain.fields[5], "0.85");
    EXPECT_EQ(rich.fields[9], "EQUATION00125");
    EXPECT_TRUE(startsWith(rich.fields[10], "0.4000 "));
    EXPECT_EQ(rich.fields[11], "UG-27(c)(1)");
    EXPECT_EQ(plain.fields[9], "P*OR / (S*E + 0.4*P)+c+Tol");
    EXPECT_EQ(plain.fields[10], "App.1-1(a)(1)");
    EXPECT_TRUE(startsWith(plain.fields[11], "0.4000 "));
    EXPECT_EQ(plain.fields[17], "NECK THINNER THAN REQUIRED");  // 0.4 above the neck thickness 0
    // Neck dimensions no calculation filled print "-", not "0.0000 in".
    for (int f = 12; f <= 16; ++f) EXPECT_EQ(rich.fields[f], "-") << f;
    EXPECT_TRUE(startsWith(plain.fields[12], "0.2500 "));
    EXPECT_EQ(plain.fields[13], "-");
}

// Bolt tightening: a nozzle flange has no body-flange row and gets none;
// item 354 = 1 suppresses them; 354 = 2 prints all three. Unit system 3:
// "Kgf-m" and the divisor 1000. Marks 1, 2, 3 and 7 print OK, FAIL, - and -.
TEST_F(FlangePagesTest, BoltTighteningPages) {
    auto& row = flange_report::pages::boltTightening().arrays[0];
    row[4] = 0.5f;   // array 5
    row[22] = 1.0f;  // arrays 23, 24, 25, 27: the marks
    row[23] = 2.0f;
    row[24] = 3.0f;
    row[26] = 7.0f;
    INPARR(in::ApiDesign) = 2.0f;
    INPARR(in::BoltTighteningPages) = 1.0f;
    UNITSY() = 3.0f;
    flange_report::closingPages(c_, "DO ");
    c_.bodyRow = 1;
    flange_report::closingPages(c_, "DO ");
    EXPECT_TRUE(seen_.empty());
    INPARR(in::BoltTighteningPages) = 2.0f;
    flange_report::closingPages(c_, "DO ");
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_AC0155", "B_AC0156", "B_AC0157"}));
    ASSERT_EQ(record("B_AC0155").fields.size(), 20u);
    EXPECT_EQ(record("B_AC0155").fields[7], "1000");
    const SeenRecord& s = record("B_AC0156");
    ASSERT_EQ(s.fields.size(), 10u);
    EXPECT_EQ(s.fields[6], "OK");
    EXPECT_EQ(s.fields[9], "FAIL");
    const SeenRecord& t = record("B_AC0157");
    ASSERT_EQ(t.fields.size(), 8u);
    EXPECT_EQ(t.fields[2], "-");
    EXPECT_EQ(t.fields[5], "-");
    EXPECT_EQ(t.fields[7], "Kgf-m");
}

// Rigidity record: an index of exactly 1.0 posts nothing; 1.0 and 1.2 post
// message 491 with both; under item 142 = 1 the flag MASTARR(26, 16) is set
// instead. The stored words stay as they were.
TEST_F(FlangePagesTest, RigidityIndexMessage) {
    const struct {
        float seat, op, item142;
        std::vector<std::int64_t> messages;
        float flag;
    } cases[] = {
        {1.0f, 1.0f, 0, {}, 0},
        {1.0f, 1.2f, 0, {491}, 0},
        {1.0f, 1.2f, 1, {}, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.op);
        fresh();
        ResetFlangeReportPages();
        CURCMP() = 83.0f;
        restoredWord(4, 20) = k.seat;
        restoredWord(4, 21) = k.op;
        INPARR(in::FlangeRigidityMode) = k.item142;
        flange_report::B_RPFRIG("DO ", c_.title, c_);
        EXPECT_EQ(postedNumbers(), k.messages);
        EXPECT_EQ(cells::RigidityWarningKept(), k.flag);
        EXPECT_EQ(restoredWord(4, 21), k.op);
    }
    fresh();
    CURCMP() = 83.0f;
    restoredWord(4, 20) = 1.0f;
    restoredWord(4, 21) = 1.2f;
    flange_report::B_RPFRIG("DO ", c_.title, c_);
    EXPECT_EQ(posted(), (std::vector<Posted>{{491, "Warning", 83, 1.0f, 1.2f}}));
}

// Layouts: type 19 prints "L" with the indices in the integral layout
// (dashes first); type 16 the loose layout. Division 2 prints 2 and its
// table; the unit-system copy 2 divides the moments by 1000. Word 22 is the
// report's own once a step has set it.
TEST_F(FlangePagesTest, RigidityRecordLayouts) {
    restoredWord(4, 9) = 5000.0f;
    restoredWord(4, 10) = 3000.0f;
    restoredWord(4, 20) = 0.5f;
    restoredWord(4, 21) = 0.75f;
    restoredWord(4, 22) = 0.2f;
    restoredWord(4, 17) = 19.0f;
    flange_report::B_RPFRIG("DO ", c_.title, c_);
    restoredWord(4, 17) = 16.0f;
    INPARR(in::DivisionFlag) = 2.0f;
    RUNSET(run::UnitSystem) = 2.0f;
    c_.record4Word22 = 0.3f;
    flange_report::B_RPFRIG("DO ", c_.title, c_);
    const SeenRecord& integral = record("B_MB0066", 0);
    const SeenRecord& loose = record("B_MB0066", 1);
    ASSERT_EQ(integral.fields.size(), 28u);
    ASSERT_EQ(loose.fields.size(), 28u);
    EXPECT_EQ(integral.fields[1], "1");
    EXPECT_EQ(integral.fields[2], "Appendix 2, 2-14");
    EXPECT_TRUE(startsWith(integral.fields[3], "5000 "));
    EXPECT_EQ(integral.fields[5], "L");
    EXPECT_EQ(integral.fields[14], "0.2");
    EXPECT_EQ((std::vector<std::string>(integral.fields.begin() + 18, integral.fields.end())),
              (std::vector<std::string>{"-", "-", "L", "L", "0.5", "L", "L", "0.75", "OK", "OK"}));
    EXPECT_EQ(loose.fields[1], "2");
    EXPECT_EQ(loose.fields[2], "Table 4.16.10");
    EXPECT_TRUE(startsWith(loose.fields[3], "5 "));
    EXPECT_TRUE(startsWith(loose.fields[4], "3 "));
    EXPECT_EQ(loose.fields[5], "I");
    EXPECT_EQ(loose.fields[14], "0.3");
    EXPECT_EQ((std::vector<std::string>(loose.fields.begin() + 18, loose.fields.end())),
              (std::vector<std::string>{"0.5", "0.75", "I", "I", "-", "I", "I", "-", "OK", "OK"}));
    EXPECT_EQ(restoredWord(4, 22), 0.2f);
}

// The J lines follow the rule whose J the stored values give back, not a
// flange-kind selector left by another flange. A weld-neck flange (Mo 19971,
// V 0.2001, KI 0.3, E 28533612, g0 0.2175, L 1.4018, h0 1.1669):
//   hub J = 52.14 x 0.2001 x 19971 / (0.3 x 28533612 x 0.2175^2 x 1.4018 x 1.1669)
//         = 208361 / 662391 = 0.3146;
//   ring J = 109.4 x 19971 / (28533612 x 0.8125^3 x ln 1.6773 x 0.2)
//          = 2184827 / 1583135 = 1.380.
// A stored J of 0.3145 prints in the hub lines, one of 1.380 in the ring line;
// each index ends in its verdict against 1: the ring's 1.380 fails.
TEST_F(FlangePagesTest, RigidityLinesFollowTheRuleOfTheStoredJ) {
    const struct {
        float op;
        std::vector<std::string> lines;
    } cases[] = {
        {0.3145f, {"-", "-", "I", "I", "0.6006", "I", "I", "0.3145", "OK", "OK"}},
        {1.38f, {"0.6006", "1.38", "I", "I", "-", "I", "I", "-", "OK", "FAIL"}},
    };
    std::size_t n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.op);
        const std::pair<int, float> words[] = {{9, 19971.0f},   {10, 39243.0f}, {11, 0.2001f},      {12, 1.4018f},
                                               {13, 28533612.0f}, {14, 29362474.0f}, {15, 0.2175f}, {16, 1.1669f},
                                               {17, 1.0f},       {18, 0.8125f},  {19, 1.6773f},     {20, 0.6006f},
                                               {21, k.op},       {22, 0.2f},     {23, 0.3f},        {24, 0.8125f}};
        for (const auto& [w, v] : words) restoredWord(4, w) = v;
        MASTARR(83, col::RigidityKind) = 1.0f;  // a selector that would ask for the ring line
        flange_report::B_RPFRIG("DO ", c_.title, c_);
        const SeenRecord& r = record("B_MB0066", n++);
        ASSERT_EQ(r.fields.size(), 28u);
        EXPECT_EQ((std::vector<std::string>(r.fields.begin() + 18, r.fields.end())), k.lines);
    }
}

// Table entries: each body flange reads its own entry (component - 16), in
// every unit: flange 18 prints entry 2, never the shell flange 22's (entry 6)
// that it once shared without a tubesheet section, and its P above Q in the
// loose arrangement posts 620. The save area keeps flange 17's words under
// run setting 17 = 3 and gives them to component 0.
TEST_F(FlangePagesTest, RigidityTableEntryAndSaveArea) {
    CURCMP() = 18.0f;
    FLGRES.rigidity(2, 1) = 9000.0f;  // array 0: word 9
    FLGRES.rigidity(2, 8) = 17.0f;    // array 7: word 17, a loose type
    FLGRES.rigidity(2, 16) = 5.0f;    // P
    FLGRES.rigidity(2, 17) = 4.0f;    // Q
    FLGRES.rigidity(6, 1) = 7000.0f;  // flange 22's own
    restoredWord(4, 9) = 100.0f;
    flange_report::B_RPFRIG("DO ", c_.title, c_);
    EXPECT_TRUE(startsWith(record("B_MB0066", 0).fields[3], "9000 "));
    EXPECT_EQ(posted(), (std::vector<Posted>{{620, "Warning", 18, 5.0f, 4.0f}}));

    MASTARR(comp::TubeSide, 4) = 5.0f;
    MASTARR(comp::FloatingHeadFlange, col::Material) = MASTARR(comp::RearShellFlange, col::Material) = 1.0f;
    flange_report::B_RPFRIG("DO ", c_.title, c_);
    EXPECT_TRUE(startsWith(record("B_MB0066", 1).fields[3], "9000 "));

    RUNSET(run::LoadMethodOption) = 3.0f;
    CURCMP() = 17.0f;
    restoredWord(4, 9) = 42.0f;
    flange_report::B_RPFRIG("DO ", c_.title, c_);
    CURCMP() = 0.0f;
    restoredWord(4, 9) = 1.0f;
    flange_report::B_RPFRIG("DO ", c_.title, c_);
    EXPECT_TRUE(startsWith(record("B_MB0066", 3).fields[3], "42 "));
}

}  // namespace
}  // namespace pyrle::test
