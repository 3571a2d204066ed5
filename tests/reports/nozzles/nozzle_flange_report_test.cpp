// The flange calculation report of a nozzle flange: the flange report record
// B_RPNFLG lays out, the set-up texts and step tables, the page loop and the
// design data, gasket and bolting and bolt-load pages, read through the page
// recorder.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/flange_records.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "reports/nozzles_supports/flange_report.h"
#include "reports/nozzles_supports/flange_report_setup.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "nozzle_fixture.h"

namespace pyrle {
namespace {

using flange_report::reportWord;

class NozzleFlangeReport : public test::NozzleReportTest {
protected:
    void SetUp() override {
        NozzleReportTest::SetUp();
        ResetNozzleReportRun();
        units(1.0f);
        OUTUNI(1);
        for (std::size_t n = 0; n < 500; ++n) s_[n] = static_cast<float>(n + 1);
        CURCMP() = 81.0f;
    }
    void TearDown() override {
        OUTUNI(1);
        ResetNozzleReportRun();
        NozzleReportTest::TearDown();
    }
    float& word(std::int64_t n) { return s_[static_cast<std::size_t>(n - 1)]; }
    void report(const std::string& mode = "DO ") {
        seen_.clear();
        log_.clear();
        B_RPNFLG(81, 1.0f, std::span<const float, 100>(s_.data(), 100), std::span<const float, 100>(s_.data() + 260, 100),
                 std::span<const float, 160>(s_.data() + 100, 160), std::span<const float, 140>(s_.data() + 360, 140),
                 "NOZZLE FLANGE", mode);
    }
    // Every stored word 0 but the type, the selector and those a case sets.
    void zeros(float type, float selector = 1.0f) {
        s_.fill(0.0f);
        word(64) = type;
        word(38) = selector;
    }
    int headings() const {
        int n = 0;
        for (std::size_t p = log_.find("H1-2"); p != std::string::npos; p = log_.find("H1-2", p + 1)) ++n;
        return n;
    }
    static float& set(std::int64_t r, std::int64_t w) { return COMPRSLT.B(w, r); }
    static std::string prefix(const std::string& field, std::size_t n) { return field.substr(0, n); }
    static std::string trim(const std::string& t) { return t.substr(0, t.find_last_not_of(' ') + 1); }

    std::array<float, 500> s_{};
};

// Stored word n holding n shows where each report word comes from.
TEST_F(NozzleFlangeReport, LaysTheStoredRecordOutForTheReport) {
    word(64) = 41.9f;  // flange type 41
    word(231) = 7.0f;
    word(232) = 5.0f;
    report();
    EXPECT_EQ(flange_report::LastFlangeType(), 41);
    EXPECT_EQ(reportWord(1, 1), 264.0f);
    EXPECT_EQ(reportWord(1, 3), 41.9f);
    EXPECT_EQ(reportWord(1, 22), 38.0f);
    EXPECT_EQ(reportWord(1, 43), 53.0f);
    EXPECT_EQ(reportWord(1, 68), 191.0f);
    EXPECT_EQ(reportWord(1, 81), 81.0f);  // the component
    EXPECT_EQ(reportWord(1, 82), 195.0f);  // set X: selector 38 is not 2, type 41
    EXPECT_EQ(reportWord(1, 98), 208.0f);
    EXPECT_EQ(reportWord(1, 15), 245.0f);
    EXPECT_EQ(reportWord(2, 19), 228.0f);
    EXPECT_EQ(reportWord(2, 25), 7.0f);  // the larger of 7 and 5
    EXPECT_EQ(reportWord(2, 47), 100.0f);
    EXPECT_EQ(reportWord(4, 90), 399.0f);
    EXPECT_EQ(reportWord(5, 20), 430.0f);
    // Word 286 above 0.
    EXPECT_EQ(reportWord(4, 20), 286.0f);
    EXPECT_EQ(reportWord(4, 28), 73.0f);
    EXPECT_EQ(reportWord(4, 70), 78.0f);
    // Type 41 is form 1; stored word 5 above 0 brings the second part.
    EXPECT_EQ(reportWord(5, 100), 1.0f);
    EXPECT_EQ(reportWord(3, 82), 293.0f);
    EXPECT_EQ(reportWord(3, 86), 5.0f);
    EXPECT_EQ(reportWord(4, 2), 284.0f);
    EXPECT_EQ(reportWord(4, 40), 0.0f);  // forms 2 and 6 only
    EXPECT_EQ(reportWord(1, 30), 0.0f);  // never written
}

TEST_F(NozzleFlangeReport, LooseRingTakesTheSecondBoltLoadSet) {
    word(64) = 16.7f;  // type 16
    report();
    EXPECT_EQ(reportWord(5, 100), 2.0f);
    EXPECT_EQ(reportWord(1, 82), 233.0f);
    EXPECT_EQ(reportWord(1, 98), 241.0f);
    for (const std::int64_t w : {15, 17, 19, 20}) EXPECT_EQ(reportWord(1, w), 0.0f) << w;
    EXPECT_EQ(reportWord(4, 40), 233.0f);  // forms 2 and 6
    EXPECT_EQ(reportWord(4, 49), 46.0f);
    EXPECT_EQ(reportWord(4, 51), 253.0f);
    EXPECT_EQ(reportWord(4, 61), 372.0f);
}

TEST_F(NozzleFlangeReport, FormCodeBySelectorTypeRingAndCode) {
    struct Case {
        float selector, type, ring, code;
        float form;
    };
    const Case cases[] = {
        {5, 16, 0, 1, 5}, {6, 31, 0, 1, 4}, {5, 32, 0, 1, 5}, {1, 31, 0, 1, 3}, {1, 32, 0, 1, 3},
        {1, 17, 0, 1, 2}, {1, 21, 1, 1, 6}, {1, 22, 0, 1, 1}, {1, 14, 1, 2, 1}, {1, 12, 1, 2, 2},
        {1, 11, 0, 2, 2}, {1, 12, 1, 1, 6}, {1, 13, 0, 1, 1}, {1, 41, 1, 1, 1}, {2, 42, 0, 1, 1},
    };
    for (const Case& c : cases) {
        zeros(c.type, c.selector);
        word(4) = c.ring;
        CURCOD() = c.code;
        report();
        EXPECT_EQ(reportWord(5, 100), c.form) << c.selector << " " << c.type << " " << c.ring << " " << c.code;
    }
}

TEST_F(NozzleFlangeReport, FormsWithASecondPartByDesignCode) {
    word(64) = 41.0f;
    word(38) = 6.0f;  // form 4
    CURCOD() = 1.0f;
    report();
    EXPECT_EQ(reportWord(5, 100), 4.0f);
    EXPECT_EQ(reportWord(1, 6), 300.0f);  // replaces word 269
    EXPECT_EQ(reportWord(4, 79), 305.0f);
    EXPECT_EQ(reportWord(2, 100), 124.0f);
    EXPECT_EQ(reportWord(3, 11), 204.0f);
    EXPECT_EQ(reportWord(3, 17), 0.0f);
    EXPECT_EQ(reportWord(3, 25), 0.0f);
    EXPECT_EQ(reportWord(3, 9), 0.0f);
    EXPECT_EQ(reportWord(3, 87), 123.0f);  // stored word 5 above 0
    EXPECT_EQ(reportWord(4, 7), 180.0f);

    CURCOD() = 2.0f;
    word(5) = 0.0f;
    report();
    EXPECT_EQ(reportWord(3, 9), 1.0f);
    EXPECT_EQ(reportWord(3, 11), 205.0f);
    EXPECT_EQ(reportWord(3, 17), 251.0f);
    EXPECT_EQ(reportWord(3, 25), 319.0f);
    EXPECT_EQ(reportWord(3, 87), 0.0f);
    EXPECT_EQ(reportWord(3, 86), 0.0f);
}

TEST_F(NozzleFlangeReport, NoSecondPartWithoutStoredWordFive) {
    zeros(41.0f);
    word(288) = 9.0f;
    word(16) = 9.0f;
    report();
    EXPECT_EQ(reportWord(5, 100), 1.0f);
    for (std::int64_t w = 80; w <= 86; ++w) EXPECT_EQ(reportWord(3, w), 0.0f) << w;
    for (std::int64_t w = 98; w <= 100; ++w) EXPECT_EQ(reportWord(3, w), 0.0f) << w;
    for (std::int64_t w = 1; w <= 4; ++w) EXPECT_EQ(reportWord(4, w), 0.0f) << w;
}

// The set-up reads the report record as B_RPNFLG left it: here set by hand.
class FlangeReportSetUp : public NozzleFlangeReport {
protected:
    flange_report::Context setUp(std::int64_t type, float form) {
        set(5, 100) = form;
        return flange_report::SetUpReport("TITLE", type, 81);
    }
    static std::vector<std::int64_t> steps(const flange_report::Context& c) {
        return {c.steps.begin(), c.steps.begin() + c.stepCount};
    }
};

TEST_F(FlangeReportSetUp, DivisionTwoTextsAndTheMendedSketchNames) {
    INPARR(in::DivisionFlag) = 2.0f;
    flange_report::Context c = setUp(41, 1);
    EXPECT_EQ(trim(c.sketchName), "Integral with hub - ASME fig.4.16.2(a)");
    EXPECT_EQ(c.sketchName.size(), 40u);
    EXPECT_EQ(c.clauseReference, "Table 4.16.10   ");
    EXPECT_EQ(c.divisionCode, "4.16 ");
    EXPECT_EQ(c.divisionNumber, 2.0f);
    EXPECT_EQ(c.sketchRecord, "B_IM0030");
    EXPECT_EQ(setUp(16, 2).sketchName.rfind("Loose w/o hub - ASME fig.4.16.5(b) ", 0), 0u);
    EXPECT_EQ(setUp(15, 1).sketchName.rfind("Integral w/o a hub - ASME fig.4.16.1(a) ", 0), 0u);
    EXPECT_EQ(setUp(17, 2).sketchName.rfind("Loose ring - ASME fig.2-4(4a) ", 0), 0u);  // same under both

    INPARR(in::DivisionFlag) = 1.0f;
    c = setUp(41, 1);
    EXPECT_EQ(c.sketchName.rfind("Integral tapered hub - ASME fig.2-4(6) ", 0), 0u);
    EXPECT_EQ(c.clauseReference, "Appendix 2, 2-14");
    EXPECT_EQ(c.divisionCode, "App.2");
    EXPECT_EQ(c.divisionNumber, 1.0f);
}

TEST_F(FlangeReportSetUp, TypeWithoutSketchShowsTheFormDescription) {
    vocabulary(2, 30, "INTEGRAL FORM");
    vocabulary(2, 31, "LOOSE FORM");
    vocabulary(2, 32, "OPTIONAL FORM");
    const std::pair<float, const char*> cases[] = {{1, "INTEGRAL FORM"}, {2, "LOOSE FORM"}, {3, "OPTIONAL FORM"},
                                                   {4, "OPTIONAL FORM"}, {5, "INTEGRAL FORM"}, {0, "INTEGRAL FORM"}};
    for (const auto& [a, text] : cases) {
        set(1, 22) = a;
        const flange_report::Context c = setUp(21, 1);
        EXPECT_EQ(c.sketchNumber, 0);
        EXPECT_EQ(c.sketchRecord, "B_IM0068");
        EXPECT_EQ(c.sketchName.rfind(std::string(text) + " ", 0), 0u) << a;
    }
}

TEST_F(FlangeReportSetUp, FormulaTextsByVariant) {
    flange_report::Context c = setUp(41, 1);
    EXPECT_EQ(c.endForce, "H = 0.7854*G*G*PI   ");
    EXPECT_EQ(trim(c.operatingBoltLoad), "HP+H");
    EXPECT_EQ(trim(c.hG), "hg = (C-G)/2");
    EXPECT_EQ(c.hG.size(), 25u);
    EXPECT_EQ(c.hD[1], "(C-B)/2.0    ");
    EXPECT_EQ(c.hT[0], "(R+g1+hg)/2  ");
    EXPECT_EQ(c.hT[1], "(hd+hg)/2    ");
    EXPECT_EQ(c.flangeDesignBoltLoad, "0.5*(AM+AB)*SA");
    EXPECT_EQ(c.requiredBoltArea.substr(0, 7), "Wm1/Sb ");

    // Form 3 with a contact diameter, partition gasket, Division 2 with external loads.
    INPARR(in::FullFaceGaskets) = 1.0f;
    INPARR(in::DivisionFlag) = 2.0f;
    set(4, 94) = 10.0f;
    set(5, 5) = 3.0f;
    cells::BoltSpacingVariant() = 1.0f;
    c = setUp(31, 3);
    EXPECT_EQ(c.endForce, "H = 0.7854*G1*G1*PI ");
    EXPECT_EQ(c.endForceExternal, "H = 0.7854*G1*G1*PE ");
    EXPECT_EQ(c.hT[1], "(C-G1)/2     ");
    EXPECT_EQ(c.hG, std::string(25, ' '));
    EXPECT_EQ(c.operatingBoltLoad.substr(0, 9), "HP+H+HP' ");
    EXPECT_EQ(c.seatingBoltLoad, "3.1416*b*G*y+Br*yr*RIB+HGY'");
    EXPECT_EQ(c.requiredBoltArea, "(Wm1+FA+4*ME/G)/Sb");
    EXPECT_EQ(c.momentSum.substr(0, 13), "MD+MG+MT+Moe ");
    EXPECT_EQ(c.gasketMoment.substr(0, 9), "(W-H)*hg ");
    EXPECT_EQ(c.maxBoltSpacing, "2*a+6*t/(m+0.5) ");
    EXPECT_EQ(c.boltSizeLabel.substr(0, 3), " a ");
    set(5, 5) = 0.0f;
    EXPECT_EQ(setUp(31, 3).hT[1], "(C-G)/2      ");

    // Rich text: the equation identifiers in their place.
    RUNFLG.RTFFLAG = 1;
    c = setUp(31, 3);
    RUNFLG.RTFFLAG = 0;
    EXPECT_EQ(c.hT[1], "EQUATION00311");
    EXPECT_EQ(c.endForce.substr(0, 13), "EQUATION00090");
    EXPECT_EQ(c.boltSpacingFactor.substr(0, 13), "EQUATION00103");
    EXPECT_EQ(c.hG, std::string(25, ' '));  // partition gasket: no hG text
}

TEST_F(FlangeReportSetUp, BoltLoadSwitchLastsUntilItemOneThirtyNineSaysOtherwise) {
    RUNSET(run::BoltLoadOption) = 2.0f;
    EXPECT_EQ(setUp(41, 1).flangeDesignBoltLoad, "AB * SA       ");
    RUNSET(run::BoltLoadOption) = 0.0f;
    EXPECT_EQ(setUp(41, 1).flangeDesignBoltLoad, "AB * SA       ");  // kept from the flange before
    INPARR(in::BoltLoadOption) = 1.0f;
    EXPECT_EQ(setUp(41, 1).flangeDesignBoltLoad, "0.5*(AM+AB)*SA");
    INPARR(in::BoltLoadOption) = 2.0f;
    EXPECT_EQ(setUp(41, 1).flangeDesignBoltLoad, "AB * SA       ");
    ResetNozzleReportRun();  // a new run starts without it
    INPARR(in::BoltLoadOption) = 0.0f;
    EXPECT_EQ(setUp(41, 1).flangeDesignBoltLoad, "0.5*(AM+AB)*SA");
}

TEST_F(FlangeReportSetUp, FacingTextsWithCodesOutsideTheTable) {
    const std::pair<float, const char*> sketches[] = {{0, "1a/1b"}, {3.6f, "1c/1d"}, {5, "2    "},
                                                      {9, "6    "}, {10, "-    "}};
    for (const auto& [v, text] : sketches) {
        set(1, 42) = v;
        EXPECT_EQ(setUp(41, 1).facingSketch, text) << v;
    }
    const std::pair<float, const char*> columns[] = {{-1, "I "}, {2, "II"}, {3, "- "}};
    for (const auto& [v, text] : columns) {
        set(1, 43) = v;
        EXPECT_EQ(setUp(41, 1).facingColumn, text) << v;
    }
}

TEST_F(FlangeReportSetUp, StepTablesOfEveryForm) {
    struct Case {
        float form, secondPart, materials;
        std::vector<std::int64_t> steps;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, {19, 20, 21, 22, 23, 24}},
        {2, 0, 0, {19, 20, 21, 22, 23, 25}},
        {3, 1, 0, {19, 20, 21, 22, 23, 25, 34, 32}},
        {6, 0, 0, {19, 20, 21, 22, 23, 24, 37, 38, 25}},
        {6, 1, 1, {19, 20, 21, 22, 23, 24, 37, 38, 25, 34, 32, 35, 36}},
        {4, 0, 0, {19, 20, 21, 26, 27, 28, 24}},
        {4, 1, 0, {19, 20, 21, 26, 27, 28, 24, 34, 30, 27, 33, 31, 39}},
        {5, 1, 1, {19, 20, 21, 26, 27, 28, 29, 34, 30, 27, 33, 31, 39, 35, 36}},
        {0, 0, 1, {19, 20, 21, 22, 23, 24, 35, 36}},
    };
    for (const Case& k : cases) {
        set(3, 86) = k.secondPart;
        set(4, 20) = k.materials;
        EXPECT_EQ(steps(setUp(41, k.form)), k.steps) << k.form << " " << k.secondPart << " " << k.materials;
    }
}

TEST_F(FlangeReportSetUp, FigureMarkOfTheSecondPartStaysUntilSet) {
    EXPECT_EQ(setUp(41, 4).figureMark, ' ');
    const std::pair<float, char> cases[] = {{1, 'B'}, {2, 'B'}, {3, 'A'}, {4, 'A'}, {5, 'C'}, {6, 'D'}, {7, 'D'}};
    for (const auto& [type, mark] : cases) {
        TSFXRS.floatingHead.ringType = type;
        EXPECT_EQ(setUp(41, 5).figureMark, mark) << type;
    }
    TSFXRS.floatingHead.ringType = 3.0f;
    EXPECT_EQ(setUp(41, 1).figureMark, 'D');  // other forms set nothing
    ResetNozzleReportRun();
    EXPECT_EQ(setUp(41, 1).figureMark, ' ');
}

TEST_F(FlangeReportSetUp, NozzleFlangeTakesNoBodyFlangeRow) {
    FLGRES.boltSpacing(1, 1) = 5.0f;
    CURCMP() = 17.0f;
    flange_report::Context body = setUp(41, 1);
    EXPECT_EQ(body.bodyRow, 1);
    EXPECT_EQ(body.spacing, 5.0f);
    EXPECT_FALSE(body.spacingDashes);
    CURCMP() = 81.0f;
    const flange_report::Context nozzle = setUp(41, 1);
    EXPECT_EQ(nozzle.bodyRow, 0);
    EXPECT_TRUE(nozzle.spacingDashes);
}

// Page headings in mode "DO": one per three page-loop entries, and before entries 34 and 35.
TEST_F(NozzleFlangeReport, PageHeadingsOfTheStepWalk) {
    struct Case {
        float selector, type, secondPart, material;
        int headings;
    };
    const Case cases[] = {
        {1, 21, 0, 0, 3},  // form 6: 19 20 21 | 22 23 24 | 37 38 25
        {1, 31, 1, 1, 4},  // form 3: 19 20 21 | 22 23 25 | 34 32 | 35 36
        {6, 41, 1, 0, 5},  // form 4: 19 20 21 | 26 27 28 | 24 | 34 30 27 | 33 31 39
        {1, 41, 0, 0, 2},  // form 1: 19 20 21 | 22 23 24
    };
    for (const Case& c : cases) {
        zeros(c.type, c.selector);
        word(4) = 1.0f;
        word(5) = c.secondPart;
        word(286) = c.material;
        report();
        EXPECT_EQ(headings(), c.headings) << c.type;
        EXPECT_EQ(log_.rfind("H1-2 B_AC0019", 0), 0u) << log_;
    }
}

TEST_F(NozzleFlangeReport, OtherModesPrintTheFirstStepOnly) {
    zeros(41);
    report("PR ");
    EXPECT_EQ(headings(), 0);
    int data = 0;
    for (const auto& r : seen_) data += r.code == "B_AC0019" || r.code == "B_AC0020" || r.code == "B_AC0021";
    EXPECT_EQ(data, 1);
    EXPECT_EQ(seen_.front().code, "B_AC0019");
}

TEST_F(NozzleFlangeReport, RigidityLinesGetAPageWhenBothMomentsAreThere) {
    zeros(41);
    COMPRSLT.A(9, 4) = 100.0f;
    report();
    EXPECT_EQ(headings(), 2);
    COMPRSLT.A(10, 4) = 200.0f;
    report();
    EXPECT_EQ(headings(), 3);
}

TEST_F(NozzleFlangeReport, DesignDataPage) {
    zeros(41);
    word(261) = 1211.0f;  // 1.4 flange material
    word(265) = 150.0f;   // 1.5 pressure, plus 4.92 = stored 405
    word(405) = 10.0f;
    word(294) = 0.0f;     // 1.13: a mark
    word(252) = 0.75f;    // 1.14
    word(257) = 6.5f;     // 1.71 B1
    word(271) = 11.0f;    // 1.8 A
    report();
    const auto& f = record("B_AC0019").fields;
    ASSERT_EQ(f.size(), 35u);
    EXPECT_EQ(f[0], "NOZZLE FLANGE");
    EXPECT_EQ(f[2], "App.2");
    EXPECT_EQ(f[6], "Integral tapered hub - ASME fig.2-4(6)");
    EXPECT_EQ(f[7], "MAT1211");
    EXPECT_EQ(prefix(f[8], 4), "160 ");  // P = 150 + 10
    EXPECT_EQ(prefix(f[13], 4), "6.5 ");
    EXPECT_EQ(prefix(f[14], 3), "11 ");
    EXPECT_EQ(f[19], "-");                // hub length 1.13 = 0
    EXPECT_EQ(prefix(f[20], 5), "0.75 ");
    EXPECT_EQ(f[31], "-");                // 4.100 not above 0
    EXPECT_EQ(f[34], " ");                // not form 6

    INPARR(in::SmallBoreOption) = 2.0f;  // B1 gives way to the mark
    word(4) = 1.0f;       // ring calculation: form 6
    word(64) = 21.0f;
    vocabulary(1, 3, "HUB AND RING");
    report();
    const auto& g = record("B_AC0019").fields;
    EXPECT_EQ(g[13], "-");
    EXPECT_EQ(g[34], "HUB AND RING");
}

TEST_F(NozzleFlangeReport, SketchRecordAndPartitionPageComeWhenAsked) {
    zeros(41);
    report();
    for (const auto& r : seen_) EXPECT_NE(r.code, "B_IM0030");
    for (const auto& r : seen_) EXPECT_NE(r.code, "B_AC0138");

    RUNFLG.RTFFLAG = 1;
    INPARR(in::FullFaceGaskets) = 1.0f;
    word(431) = 20.0f;  // 5.10
    word(432) = 8.0f;   // 5.11
    word(433) = 3.0f;   // 5.12 hg
    word(434) = 0.0f;   // 5.13 hg'
    report();
    RUNFLG.RTFFLAG = 0;
    ASSERT_GE(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].code, "B_IM0030");
    EXPECT_EQ(seen_[0].fields.size(), 6u);
    EXPECT_EQ(seen_[1].code, "B_AC0019");
    EXPECT_EQ(seen_[1].fields.size(), 37u);  // a third blank in rows 27 and 29
    EXPECT_EQ(seen_[2].code, "B_AC0138");
    const auto& p = seen_[2].fields;
    EXPECT_EQ(prefix(p[0], 2), "3 ");
    EXPECT_EQ(p[2], "-");  // hg/hg' without hg'
    // d1 = 5.10 = 20, d2 = (20 - 8)/2 = 6
    const auto& g = record("B_AC0020").fields;
    EXPECT_EQ(prefix(g[1], 3), "20 ");
    EXPECT_EQ(prefix(g[2], 2), "6 ");
}

TEST_F(NozzleFlangeReport, GasketAndBoltingPage) {
    zeros(41);
    word(278) = 1311.0f;  // 1.32 gasket
    word(280) = 1159.0f;  // 1.44 bolts
    word(32) = 0.0f;      // 1.39: no rib width ...
    word(34) = 2.5f;      // ... so 1.41 prints 0
    word(53) = 12.0f;     // facing 1.43: no column text
    report();
    const auto& f = record("B_AC0020").fields;
    ASSERT_EQ(f.size(), 33u);
    EXPECT_EQ(f[0], "MAT1311");
    EXPECT_EQ(prefix(f[15], 2), "0 ");  // 1.41 printed as 0
    EXPECT_EQ(f[17], "-");                // column 12
    EXPECT_EQ(f[18], "MAT1159");
    // A nozzle flange forms its spacings from its dimensions: none given, dashes,
    // and a spacing not formed is no spacing met.
    EXPECT_EQ(f[23], "2*db+6*t/(m+0.5)");
    EXPECT_EQ(f[24], "-");
    EXPECT_EQ(f[26], "-");
    EXPECT_EQ(f[27], "not met");
    EXPECT_EQ(f[28], "SQRT(Bs/Bsmax)");
    EXPECT_EQ(f[29], "-");
    EXPECT_EQ(f[30], "-");
    EXPECT_EQ(COMPRSLT.B(41, 1), 2.5f);  // the report record keeps its word

    // A ring gasket: six ring fields; inside width 4.76 - 2 x 4.75 = 1 - 2 < 0.
    word(278) = 1388.0f;
    word(375) = 1.0f;  // 4.76
    word(373) = 1.0f;  // 4.75
    word(381) = 5.0f;  // 4.80
    word(380) = 1.5f;  // 4.79
    report();
    const auto& r = record("B_AC0115").fields;
    ASSERT_EQ(r.size(), 39u);
    EXPECT_EQ(prefix(r[3], 2), "1 ");
    EXPECT_EQ(prefix(r[4], 2), "5 ");
    EXPECT_EQ(r[7], "-");                // 1 - 2 x 1
    EXPECT_EQ(prefix(r[8], 2), "2 ");  // 5 - 2 x 1.5
}

// The actual spacing Bs against the least of the bolt table and the largest
// 2 db + 6 t/(m + 0.5), as the body flange's row keeps them. E1's flange T2:
// Bs = pi 9/12 = 2.3562 within 1.5 .. 2 x 0.625 + 6 x 0.8125/3 = 2.875: OK;
// 3.0 above 2.875 and 1.25 below 1.5 are not met; without a least ("-")
// only the largest binds. A floating head's flange without a spacing prints
// dashes and no verdict.
TEST_F(NozzleFlangeReport, BoltSpacingEndsWithItsVerdict) {
    const struct {
        float actual, minimum;
        const char *printedMinimum, *verdict;
    } cases[] = {{2.3562f, 1.5f, "1.5 in", "OK"},
                 {3.0f, 1.5f, "1.5 in", "not met"},
                 {1.25f, 1.5f, "1.5 in", "not met"},
                 {2.3562f, 0.0f, "-", "OK"}};
    for (const auto& c : cases) {
        zeros(41);
        CURCMP() = 17.0f;
        FLGRES.boltSpacing(1, 1) = c.actual;
        FLGRES.boltSpacing(1, 2) = c.minimum;
        FLGRES.boltSpacing(1, 4) = 2.875f;
        report();
        const auto& f = record("B_AC0020").fields;
        ASSERT_EQ(f.size(), 33u);
        EXPECT_EQ((std::vector<std::string>{trim(f[24]), trim(f[25]), trim(f[27])}),
                  (std::vector<std::string>{"2.875 in", c.printedMinimum, c.verdict}))
            << c.actual << " " << c.minimum;
    }
    zeros(41);
    CURCMP() = 18.0f;
    INPARR(in::RearHeadType) = 5.0f;
    FLGRES.boltSpacing(2, 4) = 2.875f;
    report();
    const auto& f = record("B_AC0020").fields;
    ASSERT_EQ(f.size(), 33u);
    EXPECT_EQ(f[23], "---");
    EXPECT_EQ(f[27], "-");
}

TEST_F(NozzleFlangeReport, BoltLoadPageWithTorquePerBolt) {
    zeros(41);
    word(192) = 10000.0f;  // 1.85 W
    word(10) = 0.75f;      // 1.45 db
    word(9) = 8.0f;        // 1.46 n
    report();
    const auto& f = record("B_AC0021").fields;
    ASSERT_EQ(f.size(), 30u);
    EXPECT_EQ(f[2], "H = 0.7854*G*G*PI");
    EXPECT_EQ(f[24], " ");  // item 139 not 2
    // T = 0.2 W db / n = 0.2 x 10000 x 0.75 / 8 = 187.5, printed without decimals
    EXPECT_EQ(prefix(f[29], 4), "188 ");
    EXPECT_TRUE(posted().empty());

    word(9) = 0.0f;  // no bolts, no torque
    report();
    EXPECT_EQ(record("B_AC0021").fields[29], "-");
}

// The design leaves Hp at 188, H at 189 and the external-pressure end force at
// 363. E1's tube outlet flange: P = 300.86 psi, G = 7.5 in, b = 0.1875 in,
// m = 2.5, with an external pressure PE = 15 psi added:
//   H  = 0.7854 G^2 P    = 0.7854 x 56.25 x 300.86          = 13291.6 lbf
//   Hp = 2 pi b G m P    = 2 pi x 0.1875 x 7.5 x 2.5 x 300.86 = 6645.8 lbf
//   HE = 0.7854 G^2 PE   = 0.7854 x 56.25 x 15              = 662.7 lbf
TEST_F(NozzleFlangeReport, EndForcesReadTheDesignLayout) {
    report();  // stored word n holding n
    EXPECT_EQ(reportWord(1, 61), 189.0f);
    EXPECT_EQ(reportWord(1, 62), 363.0f);
    EXPECT_EQ(reportWord(1, 72), 363.0f);

    zeros(41);
    word(188) = 6645.8f;
    word(189) = 13291.6f;
    word(363) = 662.7f;
    report();
    const auto& f = record("B_AC0021").fields;
    ASSERT_EQ(f.size(), 30u);
    EXPECT_EQ(prefix(f[1], 6), "13292 ");  // End force H
    EXPECT_EQ(f[2], "H = 0.7854*G*G*PI");
    EXPECT_EQ(prefix(f[3], 4), "663 ");    // End force, external pressure
    EXPECT_EQ(f[4], "H = 0.7854*G*G*PE");
    // Word 363 again is no further force: the row prints "-".
    EXPECT_EQ(f[5], "-");
}

// Report forms 4 and 5 put a word of their own (stored word 109) in the
// further end force.
TEST_F(NozzleFlangeReport, FurtherEndForceOfFormsFourAndFive) {
    for (float selector : {5.0f, 6.0f}) {
        zeros(41);
        word(38) = selector;
        word(363) = 662.7f;
        word(109) = 1500.0f;
        report();
        EXPECT_EQ(prefix(record("B_AC0021").fields[5], 5), "1500 ") << selector;
    }
}

TEST_F(NozzleFlangeReport, TorquePerBoltInMetricUnits) {
    units(2.0f);
    OUTUNI(2);
    zeros(41);
    word(192) = 44482.0f;  // W, N
    word(10) = 19.05f;     // db, mm
    word(9) = 8.0f;
    report();
    // T = 0.2 x 44482 x (19.05/1000) / 8 = 21.185 N-m, two decimals in SI
    EXPECT_EQ(prefix(record("B_AC0021").fields[29], 6), "21.18 ");
}

// The bolt area against the area required: E1's tube outlet flange, 12 bolts
// of 0.202 in2 = 2.424 in2 against Am 1.771 in2: Ab/Am 1.369, OK; 8 bolts,
// 1.616 in2: 0.912, FAIL; no Am formed: no ratio and no verdict.
TEST_F(NozzleFlangeReport, BoltAreaAgainstTheAreaRequired) {
    const struct {
        float am, ab;
        const char *ratio, *verdict;
    } cases[] = {{1.771f, 2.424f, "1.369", "OK"}, {1.771f, 1.616f, "0.912", "FAIL"}, {0.0f, 1.616f, "-", "-"}};
    for (const auto& c : cases) {
        zeros(41);
        word(190) = c.am;
        word(191) = c.ab;
        report();
        const auto& f = record("B_AC0021").fields;
        ASSERT_EQ(f.size(), 30u);
        EXPECT_EQ((std::vector<std::string>{f[20], f[21]}), (std::vector<std::string>{c.ratio, c.verdict})) << c.ab;
    }
}

// The gasket's width N against the least width against crushing, Nmin =
// Ab Sa/(y 2 pi G): E1's flange T2, 2.424 x 24946/(10000 x 6.283 x 7.5) =
// 0.1283 in against N 0.375: OK; a width of 0.125 falls short: not met; no
// Nmin formed (y = 0): neither width nor verdict.
TEST_F(NozzleFlangeReport, GasketWidthAgainstCrushing) {
    const struct {
        float nmin, n;
        const char *width, *verdict;
    } cases[] = {{0.1283f, 0.375f, "0.375 in", "OK"}, {0.1283f, 0.125f, "0.125 in", "not met"}, {0.0f, 0.375f, "-", "-"}};
    for (const auto& c : cases) {
        zeros(41);
        word(98) = c.nmin;
        word(11) = c.n;
        report();
        const auto& f = record("B_AC0021").fields;
        ASSERT_EQ(f.size(), 30u);
        EXPECT_EQ((std::vector<std::string>{f[26], f[27]}), (std::vector<std::string>{c.width, c.verdict})) << c.n;
    }
}

TEST_F(NozzleFlangeReport, AlternativeBoltLoadPostsNoteOnceForTheFlange) {
    zeros(41);
    INPARR(in::BoltLoadOption) = 2.0f;
    vocabulary(1, 116, "BOLT LOAD AB*SA");
    report();
    report();
    const auto& f = record("B_AC0021").fields;
    EXPECT_EQ(f[22], "AB * SA");
    EXPECT_EQ(f[24], "BOLT LOAD AB*SA");
    const std::vector<test::Posted> expected = {{913, "Note", 81, 0.0f, 0.0f}};
    EXPECT_EQ(posted(), expected);
}

// The summary's flange report runs with the flange as the current component
// and gives the caller's back.
TEST_F(NozzleFlangeReport, SummarySetsTheFlangeAsCurrentComponent) {
    MASTARR(83, ZTYP) = 41.0f;
    MASTARR(83, ZMAT) = 1211.0f;
    CURCMP() = 5.0f;
    std::vector<float> during;
    nozzleSectionCalls.B_RPNFLG = [&during](std::int64_t, float, std::span<const float, 100>,
                                            std::span<const float, 100>, std::span<const float, 160>,
                                            std::span<const float, 140>, std::string_view, std::string_view) {
        during.push_back(CURCMP());
    };
    B_RPNZSM("DO ");
    EXPECT_EQ(during, std::vector<float>{83.0f});
    EXPECT_EQ(CURCMP(), 5.0f);
}

}  // namespace
}  // namespace pyrle
