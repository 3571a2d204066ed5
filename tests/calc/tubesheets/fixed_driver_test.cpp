// The fixed-tubesheet driver with doubles of the TEMA rules, the code rule and
// the baffle spacing: the conditions it hands the TEMA rules, the expansion
// joint it completes and settles, the rule choice, the pressure entries, the
// double-tubesheet order and what it keeps between calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "calc/shells/fake_materials.h"
#include "calc/shells/section_store.h"
#include "calc/tubesheets/fixed_driver.h"
#include "calc/tubesheets/fixed_records.h"
#include "calc/tubesheets/tubesheets.h"
#include "calc/tubesheets/uhx_fixed.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

// What one TEMA run leaves in set B.
struct Tema {
    float front = 0.0f, rear = 0.0f;  // record 5 words 33, 34
    float rate = 0.0f, rateCorroded = 0.0f;  // record 4 words 65, 66
    float tubeJointWord = 0.0f, jointHeight = 0.0f;  // record 5 words 85, 87
    float allowable = 0.0f;  // record 4 word 97, the plate's S
};

struct CodeCall {
    UhxFixArgs a;
    float curcmp = 0.0f;
};

struct Doubles {
    std::vector<Tema> tema;  // answers in call order; the last one repeats
    std::vector<std::array<float, 137>> conditions;  // CMPCND at each TEMA run
    std::vector<std::int64_t> sides;                 // B_TSFIXE sides; 0 for B_TSFIX
    std::map<int, float> code;                       // code thickness by component
    std::map<int, float> raiseChannel;               // corroded channel a design run asks for
    float stressDesign = 0.0f, stressCold = 0.0f;    // record 4 words 18 and 19
    std::int64_t scaling = 0;
    std::vector<CodeCall> calls;
};
Doubles d;

void answerTema(std::int64_t side) {
    std::array<float, 137> c{};
    for (int k = 1; k <= 136; ++k) c[static_cast<std::size_t>(k)] = CMPCND(k);
    d.conditions.push_back(c);
    d.sides.push_back(side);
    const Tema t = d.tema.empty() ? Tema{}
                                  : d.tema[std::min(d.sides.size(), d.tema.size()) - 1];
    COMPRSLT.B(33, 5) = t.front;
    COMPRSLT.B(34, 5) = t.rear;
    COMPRSLT.B(65, 4) = t.rate;
    COMPRSLT.B(66, 4) = t.rateCorroded;
    COMPRSLT.B(85, 5) = t.tubeJointWord;
    COMPRSLT.B(87, 5) = t.jointHeight;
    COMPRSLT.B(97, 4) = t.allowable;
}
void tsfixDouble() { answerTema(0); }
void tsfixeDouble(std::int64_t side) { answerTema(side); }

void uhxfixDouble(UhxFixArgs& a) {
    CodeCall c;
    c.a = a;
    c.a.codeThickness = 0.0f;
    c.curcmp = CURCMP();
    d.calls.push_back(c);
    const int k = static_cast<int>(a.component);
    a.codeThickness = d.code[k];
    a.scaling = d.scaling;
    if (a.mode == 0 && d.raiseChannel.count(k) != 0) a.channelThickness = d.raiseChannel[k];
    COMPRSLT.B(18, 4) = d.stressDesign;
    COMPRSLT.B(19, 4) = d.stressCold;
}
void bafspcDouble(float& span, float& factor, float&, float) {
    span = 30.0f;
    factor = 0.8f;
}

struct Word {
    int record, word;
    float value;
};

class FixedDriver : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        test::useFakeMaterials(host_, {{1500, {1.0f}}, {1123, {1.0f}}, {1600, {3.0f}}});
        next();
    }
    void TearDown() override {
        fixedDriverCalls = FixedDriverCalls{};
        ResetTubesheetDriverRun();
        SectionTest::TearDown();
    }
    // Clean records and doubles, US units, and a BEM unit under ASME: shell
    // 24 x 0.5 with a 1/8 allowance, a channel (component 2) 16 x 0.375 with
    // 1/8, tubesheets of carbon steel.
    void next() {
        fresh(1.0f);
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::DesignCodeInForce) = 1.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        ResetTubesheetDriverRun();
        d = {};
        fixedDriverCalls.expansion = [](float, float) { return 6.5f; };
        fixedDriverCalls.tsfix = &tsfixDouble;
        fixedDriverCalls.tsfixe = &tsfixeDouble;
        fixedDriverCalls.uhxfix = &uhxfixDouble;
        fixedDriverCalls.bafspc = &bafspcDouble;
        EXCHTP() = 1.0f;
        DesignCodeSpec() = 1.0f;
        TEMCLS() = 1.0f;
        UNITSY() = 1.0f;
        for (int c : {1, 2, 11, 12, 38}) MASTARR(c, ZMAT) = 1500.0f;
        MASTARR(comp::ShellCylinder, ZOD) = 24.0f;
        MASTARR(comp::ShellCylinder, ZTKS) = 0.5f;
        MASTARR(comp::ShellCylinder, ZDIMH) = 23.0f;
        MASTARR(comp::FrontHeadCylinder, ZOD) = 16.0f;
        MASTARR(comp::FrontHeadCylinder, ZTKS) = 0.375f;
        MASTARR(comp::FrontHeadCylinder, ZDIMH) = 15.25f;
        MASTARR(comp::FrontHeadCylinder, ZTYP) = 1.0f;
        MASTARR(comp::RearHeadCylinder, ZTYP) = 30.0f;
        MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature) = 400.0f;
        RUNSET(run::ShellPressureOverTubeVacuum) = 150.0f;
        RUNSET(run::TubePressureOverShellVacuum) = 300.0f;
        storeRecords(1, {{1, 4, 0.5f}, {1, 5, 24.0f}, {1, 13, 0.125f}, {1, 14, 1500.0f}});
        storeRecords(2, {{1, 4, 0.375f}, {1, 5, 16.0f}, {1, 13, 0.125f}, {1, 14, 1500.0f}});
    }
    static void storeRecords(int component, const std::vector<Word>& words) {
        COMPRSLT.B = {};
        for (const Word& w : words) COMPRSLT.B(w.word, w.record) = w.value;
        std::int64_t status = 0;
        DSKIO(2, 1, 5, component, status);
        COMPRSLT = {};
    }
    static float stored(int component, int record, int word) {
        std::int64_t status = 0;
        DSKIO(1, 1, 5, component, status);
        EXPECT_EQ(status, 0) << "component " << component;
        return COMPRSLT.A(word, record);
    }

    struct Out {
        float temaFront = -1.0f, temaRear = -1.0f, codeFront = -1.0f, codeRear = -1.0f;
        std::int64_t restart = -1;
    };
    static Out run(float front = 0.0f, float rear = 0.0f) {
        Out o;
        B_TSFXMA(front, 0.125f, 0.0625f, rear, 0.0f, 0.0f, o.temaFront, o.temaRear, o.codeFront, o.codeRear, o.restart);
        return o;
    }
    static float word(int k) { return d.conditions.at(0)[static_cast<std::size_t>(k)]; }
};

// The condition block from a small job: what each word takes, fallbacks and
// overrides included, with a front flange and a rear flange of their own.
TEST_F(FixedDriver, ConditionWords) {
    MASTARR(comp::FrontHeadCover, ZTKS) = 0.5f;
    MASTARR(comp::FrontHeadCylinder, ZTKS) = 0.0f;   // word 4 falls back on the cover
    cells::DifferentialDesignPressure() = 200.0f;  // one pressure for both sides
    MASTARR(comp::TubeSide, ZNO) = 350.0f;
    MASTARR(comp::ShellSide, ZNO) = 400.0f;
    MASTARR(comp::ShellSide, ZDIMA) = 0.0625f;
    MASTARR(comp::TubeSide, ZDIMA) = 0.125f;
    MASTARR(comp::ShellCylinder, col::CladdingThickness) = 0.1f;  // a clad shell: effective 0.5 - 0.1 + 0.1 x 0.5 = 0.45, no allowance
    MASTARR(comp::FrontBackingRing, col::WallCladdingCredit) = 0.5f;
    MASTARR(comp::ShellCylinder, ZTYP) = 62.0f;
    MASTARR(comp::FrontHeadCylinder, ZNO) = 1.0f;
    MASTARR(comp::FrontGasketRow, ZNO) = 2.0f;
    MASTARR(comp::Tubes, ZTKS) = 0.083f;
    INPARR(in::TubeWallAllowance) = 0.003f;
    INPARR(in::GivenShellExpansion) = 6.5f;
    INPARR(in::GivenPerimeterDiameter) = 0.0f;
    MASTARR(comp::Tubes, ZDIMF) = 0.8f;
    cells::GivenFrontTubesheetOd() = 25.5f;
    MASTARR(comp::RearTubesheet, ZOD) = 26.0f;
    MASTARR(comp::TubeSide, ZDIMC) = 2.0f;
    cells::BandMaterialFromCode() = 0.0f;
    INPARR(in::ShellBandMaterial) = 1600.0f;
    TSPAIR() = 1.0f;
    INPARR(in::BellowsFirstConvolutionRadius) = 10.0f;
    INPARR(in::BellowsSecondConvolutionRadius) = 11.0f;
    INPARR(in::BellowsPlies) = 12.0f;
    INPARR(in::BellowsTangentLength) = 13.0f;
    INPARR(in::BellowsCollarThickness) = 14.0f;
    INPARR(in::BellowsCollarLength) = 15.0f;
    INPARR(in::ProofStrengthOption) = 16.0f;
    INPARR(in::BellowsReservedSecond) = 7.0f;
    // Front: flange 17 with ring gasket row 31; rear: head type 1 on flange 18.
    MASTARR(comp::FirstBodyFlange, ZMAT) = MASTARR(comp::FloatingHeadFlange, ZMAT) = 1500.0f;
    MASTARR(comp::RearHeadCylinder, ZTYP) = 1.0f;
    MASTARR(comp::FrontGasketRow, ZOD) = 25.0f;
    MASTARR(comp::FrontGasketRow, ZDIMA) = 0.5f;
    MASTARR(comp::FloatingGasketRow, ZDIMD) = 26.0f;
    // Flange 17 keeps its outside diameter and, for the tube side it names
    // in record 3 word 64, its gasket reaction diameter; flange 18 neither.
    storeRecords(17, {{3, 5, 200.0f}, {3, 4, 100.0f}, {2, 92, 10.0f}, {2, 93, 20.0f}, {1, 7, 30.0f},
                      {3, 81, 7.0f}, {3, 83, 0.25f}, {1, 6, 31.25f}, {3, 64, 17.0f}, {2, 70, 24.625f},
                      {2, 69, 99.0f}});
    storeRecords(18, {{3, 5, 600.0f}, {3, 4, 500.0f}, {2, 92, 40.0f}, {2, 93, 5.0f}, {1, 7, 31.0f},
                      {3, 82, 8.0f}, {3, 83, 0.5f}});
    MASTARR(comp::RearPartitionRib, ZDIMI) = 0.3f;
    run(0.75f, 0.8f);

    ASSERT_EQ(d.conditions.size(), 1u);
    struct Expect {
        int word;
        float value;
    };
    const Expect expected[] = {
        {2, 24.0f}, {3, 0.5f}, {4, 0.5f}, {5, 200.0f}, {6, 350.0f}, {7, 200.0f}, {8, 400.0f}, {9, 1500.0f},
        {10, 1.0f}, {11, 0.125f}, {13, 0.0f},  // the clad shell has no allowance
        {14, 1.0f}, {17, 6.5f}, {21, 0.08f}, {23, 30.0f}, {28, 1500.0f},
        // ZDIMH(1) + 2 x 0 (clad)
        {34, 23.0f}, {35, 0.75f}, {38, 200.0f}, {39, 100.0f}, {46, 0.8f}, {48, 0.125f}, {49, 0.0625f},
        {50, 60.0f}, {51, 2.0f}, {52, 1.0f}, {53, 38.0f}, {56, 25.5f}, {84, 1500.0f}, {85, 0.8f}, {86, 26.0f},
        // the rear moments B, A
        {88, 500.0f}, {89, 600.0f}, {90, 1.0f}, {97, 1.0f}, {98, 7.0f}, {99, 8.0f},
        // front: 0.125 x 1 + 0.25; rear: ZDIMI(45)
        {100, 0.375f}, {101, 0.3f}, {105, 1500.0f}, {106, 0.0f}, {108, 0.45f},
        // cells::BandMaterialFromCode() is 0 and item 85 positive
        {110, 1600.0f}, {113, 0.45f}, {117, 1.0f}, {121, 0.8f}, {fixedcnd::BellowsFirstConvolutionRadius, 10.0f}, {fixedcnd::ProofStrengthOption, 16.0f},
        {fixedcnd::BellowsReservedSecond, 7.0f},
    };
    for (const Expect& e : expected) EXPECT_FLOAT_EQ(word(e.word), e.value) << "word " << e.word;

    // The design runs see each end's flange: load the larger bolt load, the
    // bolt circle, the flange's gasket reaction diameter and outside diameter
    // (front 24.625 and 31.25; rear, whose record keeps neither, ZDIMD(32)
    // and 0).
    ASSERT_GE(d.calls.size(), 1u);
    const CodeCall& front = d.calls[0];
    EXPECT_EQ(front.a.mode, 0);
    EXPECT_FLOAT_EQ(front.a.flangeLoad, 20.0f);
    EXPECT_FLOAT_EQ(front.a.boltCircle, 30.0f);
    EXPECT_FLOAT_EQ(front.a.gasketDiameter, 24.625f);
    EXPECT_FLOAT_EQ(front.a.flangeOutside, 31.25f);
    EXPECT_FLOAT_EQ(front.a.givenThickness, 0.75f);
    // Clad shell: diameter 24 - 2 x 0.45, corroded 0.45 (no allowance).
    EXPECT_FLOAT_EQ(front.a.shellDiameter, 23.1f);
    EXPECT_FLOAT_EQ(front.a.shellThickness, 0.45f);
    const CodeCall& rear = d.calls[5];
    EXPECT_EQ(rear.a.component, 12.0f);
    EXPECT_EQ(rear.a.mode, 0);
    EXPECT_FLOAT_EQ(rear.a.flangeLoad, 40.0f);
    EXPECT_FLOAT_EQ(rear.a.boltCircle, 31.0f);
    EXPECT_FLOAT_EQ(rear.a.gasketDiameter, 26.0f);
    EXPECT_FLOAT_EQ(rear.a.flangeOutside, 0.0f);
    EXPECT_FLOAT_EQ(rear.a.givenThickness, 0.8f);
}

// The clamping moments of the front end by head type, flange type, design
// code and ring (flange 17 record 3 words 4, 5, 7, 39, 22, 23, 91; cover
// flange 19 words 4 and 5).
// A part whose expansion coefficient the material service refuses (material
// 1158 here) and the job does not give: no TEMA run and no code rule, both
// thicknesses stay 0, and the host hears the part, the material and the item
// once however often the section calls. The coefficient given by the job, or a
// part of another material, lets the design run. The pages read what was not
// made and why: the plates' and the joint's rows, the part (1 shell, 2 tube,
// 3 tubesheet), its material and the item.
TEST_F(FixedDriver, RefusedExpansionDesignsNothing) {
    struct Case {
        const char* name;
        int component;     // the part made of material 1158
        int givenItem;     // 0: the job gives no coefficient
        const char* said;  // "" when the design runs
        float part, item;  // what the pages are told
    };
    const Case cases[] = {
        {"tube", 38, 0, "Fixed tubesheets not made: tube material 1158 lacks expansion (item 1495)", 2, 1495},
        {"shell", 1, 0, "Fixed tubesheets not made: shell material 1158 lacks expansion (item 1290)", 1, 1290},
        {"rear tubesheet", 12, 0, "Fixed tubesheets not made: tubesheet material 1158 lacks expansion (item 1299)", 3,
         1299},
        {"tube, given", 38, 1495, "", 0, 0},
        {"shell, given", 1, 1290, "", 0, 0},
        {"channel", 2, 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        next();
        fixedDriverCalls.expansion = [](float material, float) { return material == 1158.0f ? 0.0f : 6.5f; };
        MASTARR(c.component, ZMAT) = 1158.0f;
        if (c.givenItem > 0) INPARR(c.givenItem) = 7.0f;
        d.tema = {{0.875f, 0.875f}};
        host_.rec().messages.clear();
        const Out first = run();
        run();
        const bool refused = *c.said != '\0';
        EXPECT_EQ(d.sides.empty(), refused);
        EXPECT_EQ(d.calls.empty(), refused);
        EXPECT_EQ(first.temaFront, refused ? 0.0f : 0.875f);
        const auto& said = host_.rec().messages;
        EXPECT_EQ(std::count(said.begin(), said.end(), std::string(c.said)), refused ? 1 : 0);
        for (int row : {11, 12, 117}) EXPECT_EQ(FIXEDNOTMADE.row(row), refused ? 1.0f : 0.0f) << row;
        EXPECT_EQ(FIXEDNOTMADE.row(1), 0.0f);
        EXPECT_EQ(FIXEDNOTMADE.part(1), c.part);
        EXPECT_EQ(FIXEDNOTMADE.material(1), refused ? 1158.0f : 0.0f);
        EXPECT_EQ(FIXEDNOTMADE.item(1), c.item);
        EXPECT_EQ(FIXEDNOTMADE.part(2), 0.0f);
    }
}

TEST_F(FixedDriver, FrontFlangeMoments) {
    struct Case {
        float head, flangeType, designCode;
        bool ring;
        float a, b, headWord;
    };
    const Case cases[] = {
        // Under AD-Merkblatt the flange is the Appendix 2 one: its moments where
        // every code has them (words 22 and 23 are no AD moment).
        {1, 0, 1, false, 200, 100, 1},   {1, 16, 1, false, 70, 390, 1}, {1, 31, 3, false, 70, 390, 1},
        {1, 0, 3, false, 200, 100, 1},
        {1, 16, 1, true, 910, 910, 1},   {33, 0, 1, false, 200, 100, 33}, {32, 0, 1, false, 0, 0, 32},
        {35, 0, 1, false, 500, 400, 11},
    };
    for (const Case& c : cases) {
        next();
        RUNSET(run::DesignCodeInForce) = c.designCode;
        MASTARR(comp::FrontHeadCylinder, ZTYP) = c.head;
        MASTARR(comp::FirstBodyFlange, ZMAT) = 1500.0f;
        MASTARR(comp::FirstBodyFlange, ZTYP) = c.flangeType;
        if (c.ring) MASTARR(comp::FrontBackingRing, ZMAT) = 1500.0f;
        storeRecords(17, {{3, 5, 200.0f}, {3, 4, 100.0f}, {3, 7, 70.0f}, {3, 39, 390.0f}, {3, 22, 220.0f},
                          {3, 23, 230.0f}, {3, 91, 910.0f}});
        storeRecords(19, {{3, 5, 500.0f}, {3, 4, 400.0f}, {1, 8, 30.0f}, {1, 11, 1.0f}});
        run();
        EXPECT_FLOAT_EQ(word(38), c.a) << c.head << " " << c.flangeType;
        EXPECT_FLOAT_EQ(word(39), c.b) << c.head << " " << c.flangeType;
        EXPECT_FLOAT_EQ(word(14), c.headWord) << c.head;
        // The cover's gasket diameter is its record 1 word 8 less word 11.
        if (c.head == 35.0f) {
            EXPECT_FLOAT_EQ(d.calls.at(0).a.gasketDiameter, 29.0f);
        }
    }
}

// The joint's defaults before the TEMA rules and its removal or completion
// after them, by type, rule choice and the spring rate the rules found.
TEST_F(FixedDriver, ExpansionJointDefaultsAndRemoval) {
    struct Case {
        float type, method, rate;
        float word79, word83, after, material;
    };
    // Shell material 1500 of class 1. Type 0 under rule 1: 193 with index
    // ZDIMJ(116) = 4, a bellows index of a carbon steel: material 1123; a
    // positive rate makes it 4 + 90 = 94, which reads as 93. Under another
    // rule 191 with index 1, taken away without a rate. Type 94: index 1.
    const Case cases[] = {
        {0, 1, 0, 4, 193, 0, 0},     {0, 1, 5000, 4, 193, 93, 1123}, {0, 0, 0, 1, 191, 0, 0},
        {0, 0, 5000, 1, 191, 91, 1500}, {94, 0, 0, 1, 94, 94, 1500},  {92, 0, 0, 2, 92, 92, 1500},
    };
    for (const Case& c : cases) {
        next();
        TSMETH() = c.method;
        MASTARR(comp::ExpansionJoint, ZTYP) = c.type;
        MASTARR(comp::TubeSideTubesheetData, ZNO) = -1.0f;
        d.tema = {{1.0f, 1.0f, c.rate, 4000.0f}};
        run();
        EXPECT_FLOAT_EQ(word(79), c.word79) << c.type << " " << c.method << " " << c.rate;
        EXPECT_FLOAT_EQ(word(83), c.word83) << c.type << " " << c.method << " " << c.rate;
        EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZTYP), c.after) << c.type << " " << c.method << " " << c.rate;
        EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZMAT), c.material) << c.type << " " << c.method << " " << c.rate;
        // The default allowance of a class-1 material under TEMA class B.
        EXPECT_FLOAT_EQ(word(70), 0.0625f);
        EXPECT_FLOAT_EQ(word(71), 0.0625f);
        // Marked for choosing when 0 (item 203 is not 8).
        EXPECT_FLOAT_EQ(word(61), -1.0f);
    }
    // Type 93 takes the rates the job gives, else those of the rules.
    next();
    MASTARR(comp::ExpansionJoint, ZTYP) = 93.0f;
    INPARR(in::GivenJointSpringRateCorroded) = 3000.0f;
    d.tema = {{1.0f, 1.0f, 5000.0f, 4000.0f}};
    run();
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZDIMF), 3000.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZDIME), 5000.0f);
}

// A designed joint fills only the cells the job left open, from the joint's
// stored results and the rules' rates, and reaches the code rules; a joint ruled out (-1) hands every
// nozzle it carries, the tenth included, to the shell.
TEST_F(FixedDriver, JointFillAndRuledOut) {
    MASTARR(comp::ExpansionJoint, ZTYP) = 91.0f;
    MASTARR(comp::ExpansionJoint, ZTKS) = 0.3f;
    MASTARR(comp::JointResults, ZDIMD) = 0.0f;
    storeRecords(118, {{5, 20, 30.0f}, {5, 19, 0.5f}, {5, 17, 0.75f}, {5, 28, 2.0f}});
    d.tema = {{1.0f, 1.0f, 5000.0f, 4000.0f, 1165.4f, 2.5f}};
    run();
    // The code rules get the corroded rate as KJ; a thick-walled joint
    // (index 1) adds no width to its outer cylinder's diameter, whatever the
    // tube joint's word 85 and the annulus height hold.
    ASSERT_FALSE(d.calls.empty());
    EXPECT_FLOAT_EQ(d.calls[0].a.jointSpringRate, 4000.0f);
    EXPECT_FLOAT_EQ(d.calls[0].a.jointWidth, 0.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZOD), 30.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZTKS), 0.3f);  // given: kept
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZDIMC), 0.75f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZDIMD), 4.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZDIME), 5000.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZDIMF), 4000.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZDIMB), 1500.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZMAT), 1500.0f);

    next();
    MASTARR(comp::ExpansionJoint, ZTYP) = -1.0f;
    MASTARR(comp::ExpansionJoint, ZMAT) = 1500.0f;
    for (int n = 61; n <= 70; ++n) MASTARR(n, ZDIMF) = n % 2 == 0 ? 117.0f : 2.0f;
    run();
    for (int n = 61; n <= 70; ++n) EXPECT_EQ(MASTARR(n, ZDIMF), n % 2 == 0 ? 1.0f : 2.0f) << n;
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZMAT), 0.0f);
}

// A bellows (type 0 under rule 1: index 4) hands the code rules its
// convolution height, record 5 word 87 (2.5), as the width term w, so that
// DJ + 2w is its diameter at the convolution height; word 85 is the tube
// joint's.
TEST_F(FixedDriver, BellowsWidthReachesTheCodeRules) {
    TSMETH() = 1.0f;
    MASTARR(comp::TubeSideTubesheetData, ZNO) = -1.0f;
    d.tema = {{1.0f, 1.0f, 5000.0f, 4000.0f, 1165.4f, 2.5f}};
    run();
    ASSERT_FALSE(d.calls.empty());
    EXPECT_FLOAT_EQ(word(79), 4.0f);
    EXPECT_FLOAT_EQ(d.calls[0].a.jointSpringRate, 4000.0f);
    EXPECT_FLOAT_EQ(d.calls[0].a.jointWidth, 2.5f);
}

// The configuration code each end's design run takes from which of the body
// flange, the ring and the second flange exist (front 17, 24, 21; rear 18, 25,
// 22), and a given flange load standing in at both ends.
TEST_F(FixedDriver, ConfigurationCodeByEnd) {
    struct Case {
        bool flange, ring, second;
        float configuration;
    };
    // None: 1; flange and ring: 3 (a second flange changes nothing); flange
    // and second flange without a ring: 4; ring alone or flange alone: 2.
    const Case cases[] = {{false, false, false, 1}, {true, true, false, 3}, {true, true, true, 3},
                          {true, false, true, 4},   {false, true, false, 2}, {true, false, false, 2},
                          {false, false, true, 1}};
    for (const Case& c : cases) {
        for (int end = 0; end <= 1; ++end) {
            next();
            d.tema = {{1.0f, 1.0f}};
            MASTARR(comp::RearTubesheet, ZTKS) = 2.0f;  // the rear makes its own runs
            INPARR(in::GivenTubesheetBoltLoad) = 55.0f;
            if (c.flange) MASTARR(17 + end, ZMAT) = 1500.0f;
            if (c.ring) MASTARR(24 + end, ZMAT) = 1500.0f;
            if (c.second) MASTARR(21 + end, ZMAT) = 1500.0f;
            run();
            ASSERT_EQ(d.calls.size(), 10u);
            const CodeCall& design = d.calls[end == 0 ? 0 : 5];
            EXPECT_EQ(design.a.component, 11.0f + static_cast<float>(end));
            EXPECT_EQ(design.a.configuration, c.configuration)
                << end << " " << c.flange << c.ring << c.second;
            // The other end has none of them: 1.
            EXPECT_EQ(d.calls[end == 0 ? 5 : 0].a.configuration, 1.0f) << end;
            EXPECT_EQ(design.a.flangeLoad, 55.0f);
        }
    }
}

// The rule choice: the thickness handed back, the extension thickness kept
// and the code-governs mark, TEMA 1.0 with extension 0.4 against code 1.2
// with 0.5.
TEST_F(FixedDriver, RuleChoiceByMethod) {
    struct Case {
        float method;
        float extension, governs;
    };
    const Case cases[] = {{0, 0.5f, 1}, {3, 0.5f, 1}, {1, 0.5f, 1}, {2, 0.4f, 0}, {4, 0.4f, 0}};
    for (const Case& c : cases) {
        next();
        TSMETH() = c.method;
        d.tema = {{1.0f, 1.0f}};
        d.code = {{11, 1.2f}, {12, 1.2f}};
        MASTARR(comp::FrontTubesheet, col::ExtensionThickness) = 0.4f;
        TSASRES.codeFlangeExtThk(1) = 0.5f;
        const Out o = run();
        EXPECT_FLOAT_EQ(o.temaFront, 1.0f);
        EXPECT_FLOAT_EQ(o.codeFront, 1.2f);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::ExtensionThickness), c.extension) << c.method;
        EXPECT_EQ(MASTARR(comp::FrontTubesheetWork, col::CodeGoverns), c.governs) << c.method;
        EXPECT_EQ(o.restart, 0);
    }
}

// The excess over each state's requirement and the pressure it allows
// (shell side 150, TEMA 1.0, code 1.2, allowances 0.125 + 0.0625 = 0.1875).
TEST_F(FixedDriver, PressureExcessTable) {
    struct Case {
        std::int64_t method;
        float plate, stateAllowance, governing, required;
        std::int64_t scaling;
        float excess, pressure;
    };
    const Case cases[] = {
        // Code requirement 1.0: 1.2 - 1.0 = 0.2; 150 x (0.2 / 1.2 + 1) = 175.
        {0, 0, 0, 1.2f, 1.0f, 0, 0.2f, 175.0f},
        // New state 0.9: 1.2 + 0.1875 - 0.9 = 0.4875; x 1.40625 = 210.9375.
        {0, 0, 0.1875f, 1.2f, 0.9f, 0, 0.4875f, 210.9375f},
        // No requirement known: the design pressure as it is.
        {0, 0, 0.1875f, 1.2f, 0.0f, 0, 0.0f, 150.0f},
        // The rule forbids scaling.
        {0, 0, 0, 1.2f, 1.0f, 1, 0.2f, 150.0f},
        // TEMA governs a plate of 1.5: corroded 1.5 - 0.1875 - 1.0 = 0.3125,
        // 150 x 1.3125 = 196.875; new 1.5 - 1.0 = 0.5, 150 x 1.5 = 225.
        {2, 1.5f, 0, 1.0f, 0, 0, 0.3125f, 196.875f},
        {2, 1.5f, 0.1875f, 1.0f, 0, 0, 0.5f, 225.0f},
        // A plate thinner than TEMA lowers it: 1.1 - 0.1875 - 1.0 = -0.0875,
        // 150 x 0.9125 = 136.875.
        {2, 1.1f, 0, 1.0f, 0, 0, -0.0875f, 136.875f},
        // No plate yet: the governing thickness stands for it, 1.0 + 0.1875.
        {2, 0, 0.1875f, 1.0f, 0, 0, 0.1875f, 178.125f},
        // The smaller thickness 1.0 against TEMA 1.2: -0.2, 150 x 0.8 = 120.
        {4, 0, 0, 1.0f, 0, 0, -0.2f, 120.0f},
    };
    for (const Case& c : cases) {
        const float tema = c.method == 4 ? 1.2f : 1.0f;
        const float e = fixedPressureExcess(c.method, c.plate, 0.1875f, c.stateAllowance, c.governing, tema,
                                            c.required);
        EXPECT_NEAR(e, c.excess, 1e-6f) << c.method << " " << c.plate << " " << c.stateAllowance;
        EXPECT_NEAR(fixedPressureScaled(150.0f, e, c.governing, c.scaling), c.pressure, 1e-3f)
            << c.method << " " << c.plate << " " << c.stateAllowance;
    }
    // Nothing to divide by: unscaled, never NaN.
    EXPECT_EQ(fixedPressureScaled(150.0f, 0.2f, 0.0f, 0), 150.0f);
    EXPECT_EQ(fixedPressureExcess(2, 1.5f, 0.1875f, 0.0f, 1.0f, 0.0f, 0.0f), 0.0f);
}

// The TEMA rules rate a plate by its thickness over theirs, and each rule
// choice combines that with the code's rating of the same plate. E1's front:
// TEMA thickness 1.8125 in, TEMA allowances 0.125 + 0.1875 = 0.3125 in.
TEST_F(FixedDriver, RatingOfThePlateBuilt) {
    struct Case {
        float pressure, plate, stateAllowance, expected;
    };
    const Case cases[] = {
        // The plate TEMA built, 2.125: corroded 2.125 - 0.3125 = 1.8125 is
        // TEMA's own, 150.68 x 1 = 150.68; new 150.68 x 2.125 / 1.8125 =
        // 150.68 x 1.172414 = 176.659.
        {150.68f, 2.125f, 0.0f, 150.68f},
        {150.68f, 2.125f, 0.3125f, 176.659f},
        // A given 1.5 in plate TEMA finds short: 300.86 x 1.1875 / 1.8125 = 197.12.
        {300.86f, 1.5f, 0.0f, 197.115f},
        // Nothing left of a plate within its allowances rates 0.
        {150.0f, 0.25f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(fixedTemaRating(c.pressure, c.plate, 0.3125f, c.stateAllowance, 1.8125f), c.expected, 2e-3f)
            << c.plate << " " << c.stateAllowance;
    EXPECT_EQ(fixedTemaRating(150.0f, 2.0f, 0.3125f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(fixedTemaRating(150.0f, 0.0f, 0.3125f, 0.0f, 1.8125f), 0.0f);

    // TEMA 150.68 against the code's 278.0 (a rating not formed is -1).
    struct Choice {
        std::int64_t method;
        float tema, byCode, expected;
    };
    const Choice choices[] = {
        {3, 150.68f, 278.0f, 150.68f}, {0, 150.68f, 278.0f, 150.68f}, {1, 150.68f, 278.0f, 278.0f},
        {2, 150.68f, 278.0f, 150.68f}, {4, 150.68f, 278.0f, 278.0f},  {3, -1.0f, 278.0f, 278.0f},
        {3, 150.68f, -1.0f, 150.68f},  {3, -1.0f, -1.0f, 99.0f},
    };
    for (const Choice& c : choices)
        EXPECT_FLOAT_EQ(fixedRuleRating(c.method, c.tema, c.byCode, 99.0f), c.expected) << c.method;
}

// The pressure mode through the driver: four runs per tubesheet, the new and
// cold state at the reference temperature with the allowances back on, the
// entries of tubesheet and tube side, and the exchange of a cold entry below
// the design one where the cold stress is the higher.
TEST_F(FixedDriver, PressureEntries) {
    d.tema = {{1.0f, 1.1f, 0.0f, 0.0f, 0.0f, 0.0f, 18000.0f}};
    d.code = {{11, 1.2f}, {12, 1.2f}};
    MASTARR(comp::ShellSideTubesheetData, ZDIMA) = 0.125f;
    MASTARR(comp::TubeSideTubesheetData, ZDIMA) = 0.0625f;
    MASTARR(comp::FrontTubesheetWork, col::CodeDesignThickness) = 1.0f;
    MASTARR(comp::FrontTubesheetWork, col::CodeUncorrodedThickness) = 0.9f;
    d.stressDesign = 20000.0f;
    d.stressCold = 17500.0f;
    MASTARR(comp::RearTubesheet, ZTKS) = 2.0f;  // unlike the front: its own entries
    run();
    // Per end: the sizing run, the code's 1.2 in rated in both states (plate
    // 1.2 + 0.1875 given at the front, 1.2 at the rear, which has no
    // allowances here), the plate built when it is another (the rear's 2.0
    // in), then the four pressure-mode runs.
    ASSERT_EQ(d.calls.size(), 15u);
    for (int k : {1, 2}) EXPECT_FLOAT_EQ(d.calls[static_cast<std::size_t>(k)].a.givenThickness, 1.3875f) << k;
    for (int k : {8, 9}) EXPECT_FLOAT_EQ(d.calls[static_cast<std::size_t>(k)].a.givenThickness, 1.2f) << k;
    EXPECT_EQ(d.calls[10].a.mode, 0);
    EXPECT_EQ(d.calls[10].a.givenThickness, 2.0f);
    // The design state's runs in mode 1, the new and cold state's in the mode
    // that checks the plate whole.
    for (int k : {1, 3, 5}) EXPECT_EQ(d.calls[static_cast<std::size_t>(k)].a.mode, 1);
    for (int k : {2, 4, 6}) EXPECT_EQ(d.calls[static_cast<std::size_t>(k)].a.mode, kUhxFixNewAndCold);
    const CodeCall& cold = d.calls[4];
    // Shell 24 - 2 x 0.5 = 23 less 2 x 0.125; 0.375 + 0.125; channel 16 - 0.75
    // = 15.25 less 0.25; 0.25 + 0.125; all at 70 F; the plate the pages check,
    // 1.2 + 0.1875.
    EXPECT_FLOAT_EQ(cold.a.shellDiameter, 22.75f);
    EXPECT_FLOAT_EQ(cold.a.shellThickness, 0.5f);
    EXPECT_FLOAT_EQ(cold.a.channelDiameter, 15.0f);
    EXPECT_FLOAT_EQ(cold.a.channelThickness, 0.375f);
    EXPECT_EQ(cold.a.tubesheetTemperature, 70.0f);
    EXPECT_EQ(cold.a.tubeSideTemperature, 70.0f);
    EXPECT_FLOAT_EQ(cold.a.givenThickness, 1.3875f);
    EXPECT_EQ(d.calls[3].a.tubesheetTemperature, 400.0f);
    // The code's excess rates 150 and 300 x 1.1666667 (design) and x 1.40625
    // (new and cold). TEMA rates the plate not yet built, 1.2 + 0.125 +
    // 0.0625 = 1.3875, at (1.3875 - 0.1875) / 1.0 = 1.2 and 1.3875 / 1.0:
    // the lower of the two, 175 and 208.125, 350 and 416.25. At design the
    // code's rating (175 < 180) prints the code's 20000; new and cold TEMA's
    // (208.125 < 210.94) prints the plate's allowable at 70 F, 17500.
    EXPECT_FLOAT_EQ(MAWPTAB(11, 1), 400.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(11, 2), 20000.0f);
    EXPECT_NEAR(MAWPTAB(11, 3), 175.0f, 1e-3f);
    EXPECT_FLOAT_EQ(MAWPTAB(11, 4), 70.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(11, 5), 17500.0f);
    EXPECT_NEAR(MAWPTAB(11, 6), 208.125f, 1e-3f);
    EXPECT_NEAR(MAWPTAB(124, 3), 350.0f, 1e-3f);
    EXPECT_NEAR(MAWPTAB(124, 6), 416.25f, 1e-3f);
    // The rear has no requirement known: design pressures as they are.
    EXPECT_FLOAT_EQ(MAWPTAB(12, 3), 150.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(125, 6), 300.0f);

    // Cold stress higher and a new-state requirement of 1.3: 1.2 + 0.1875 -
    // 1.3 = 0.0875, 150 x 1.0729167 = 160.9375 below 175: the two change places.
    next();
    d.tema = {{1.0f, 1.1f}};
    d.code = {{11, 1.2f}, {12, 1.2f}};
    MASTARR(comp::ShellSideTubesheetData, ZDIMA) = 0.125f;
    MASTARR(comp::TubeSideTubesheetData, ZDIMA) = 0.0625f;
    MASTARR(comp::FrontTubesheetWork, col::CodeDesignThickness) = 1.0f;
    MASTARR(comp::FrontTubesheetWork, col::CodeUncorrodedThickness) = 1.3f;
    d.stressDesign = 15000.0f;
    d.stressCold = 20000.0f;
    run();
    EXPECT_NEAR(MAWPTAB(11, 3), 160.9375f, 1e-3f);
    EXPECT_NEAR(MAWPTAB(11, 6), 175.0f, 1e-3f);

    // TEMA's 1.1 in rates lower at design too: 150 x 1.2 / 1.1 = 163.64 below
    // the code's 175, so the design entry prints the S the TEMA rating used,
    // 18000, not the code's 20000.
    next();
    d.tema = {{1.1f, 1.1f, 0.0f, 0.0f, 0.0f, 0.0f, 18000.0f}};
    d.code = {{11, 1.2f}, {12, 1.2f}};
    MASTARR(comp::ShellSideTubesheetData, ZDIMA) = 0.125f;
    MASTARR(comp::TubeSideTubesheetData, ZDIMA) = 0.0625f;
    MASTARR(comp::FrontTubesheetWork, col::CodeDesignThickness) = 1.0f;
    MASTARR(comp::FrontTubesheetWork, col::CodeUncorrodedThickness) = 0.9f;
    d.stressDesign = 20000.0f;
    d.stressCold = 17500.0f;
    run();
    EXPECT_NEAR(MAWPTAB(11, 3), 150.0f * 1.2f / 1.1f, 1e-2f);
    EXPECT_FLOAT_EQ(MAWPTAB(11, 2), 18000.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(11, 5), 17500.0f);
}

// Tubesheets alike in material, type, thickness and diameter: the rear is
// rated by runs of its own all the same, as its loads are not the front's.
TEST_F(FixedDriver, EqualTubesheetsRateEachByItsOwnRuns) {
    d.tema = {{1.0f, 1.0f}};
    d.code = {{11, 1.2f}, {12, 1.2f}};
    MASTARR(comp::FrontTubesheetWork, col::CodeDesignThickness) = 1.0f;
    MASTARR(comp::FrontTubesheetWork, col::CodeUncorrodedThickness) = 0.9f;
    MASTARR(comp::RearTubesheetWork, col::CodeDesignThickness) = 1.0f;
    MASTARR(comp::RearTubesheetWork, col::CodeUncorrodedThickness) = 0.9f;
    d.stressDesign = 20000.0f;
    d.stressCold = 17500.0f;
    for (int c : {11, 12}) {
        MASTARR(c, ZTKS) = 1.5f;
        MASTARR(c, ZOD) = 25.0f;
    }
    run();
    // Per end: sizing, the two states of the code's 1.2 in, the plate built
    // (1.5 in) checked by a design run of its own, four pressure-mode runs.
    ASSERT_EQ(d.calls.size(), 16u);
    for (int k : {0, 8}) EXPECT_EQ(d.calls[static_cast<std::size_t>(k)].a.givenThickness, 0.0f) << k;
    for (int k : {3, 11}) {
        EXPECT_EQ(d.calls[static_cast<std::size_t>(k)].a.mode, 0) << k;
        EXPECT_EQ(d.calls[static_cast<std::size_t>(k)].a.givenThickness, 1.5f) << k;
    }
    for (int k = 8; k < 16; ++k) EXPECT_EQ(d.calls[static_cast<std::size_t>(k)].a.component, 12.0f) << k;
    for (int k : {13, 15}) EXPECT_EQ(d.calls[static_cast<std::size_t>(k)].a.mode, kUhxFixNewAndCold) << k;
    // Alike here, by their own runs: 1.2 - 1.0 = 0.2 over 1.2, 150 x 1.16667.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_FLOAT_EQ(MAWPTAB(12, k), MAWPTAB(11, k)) << k;
        EXPECT_FLOAT_EQ(MAWPTAB(125, k), MAWPTAB(124, k)) << k;
    }
    EXPECT_NEAR(MAWPTAB(12, 3), 175.0f, 1e-3f);
}

// A double tubesheet of type 4: the shell-side plates first with their own
// materials, then the tube-side plates; no code rule, so the code thicknesses
// of the call before stand.
TEST_F(FixedDriver, DoubleTubesheetOrder) {
    d.tema = {{1.0f, 1.1f}};
    d.code = {{11, 1.4f}, {12, 1.3f}};
    run();
    d = {};
    d.code = {{11, 9.0f}, {12, 9.0f}};
    TSPAIR() = 4.0f;
    MASTARR(comp::FrontTubesheetRecord, ZMAT) = 1600.0f;
    MASTARR(comp::RearTubesheetRecord, ZMAT) = 1600.0f;
    d.tema = {{0.8f, 0.9f}, {1.2f, 1.3f}};
    const Out o = run();
    EXPECT_EQ(d.sides, (std::vector<std::int64_t>{2, 1}));
    EXPECT_EQ(d.conditions[0][28], 1600.0f);
    EXPECT_EQ(d.conditions[0][84], 1600.0f);
    EXPECT_EQ(d.conditions[1][28], 1500.0f);
    EXPECT_EQ(d.conditions[1][84], 1500.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetRecord, col::TemaPlateThickness), 0.8f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetRecord, col::TemaPlateThickness), 0.9f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::TemaPlateThickness), 1.2f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, col::TemaPlateThickness), 1.3f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, col::FinalTemaThickness), 1.2f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetWork, col::FinalTemaThickness), 1.3f);
    EXPECT_FLOAT_EQ(o.temaFront, 1.2f);
    EXPECT_FLOAT_EQ(o.temaRear, 1.3f);
    EXPECT_TRUE(d.calls.empty());
    EXPECT_FLOAT_EQ(o.codeFront, 1.4f);
    EXPECT_FLOAT_EQ(o.codeRear, 1.3f);
    // A new run forgets them.
    ResetTubesheetDriverRun();
    const Out fresh = run();
    EXPECT_EQ(fresh.codeFront, 0.0f);
    EXPECT_EQ(fresh.codeRear, 0.0f);
}

// Single tubesheets: one TEMA run, its thicknesses in rows 15 and 16, message
// 58 when the rules flag the joint.
TEST_F(FixedDriver, SingleTubesheetsAndMessage58) {
    d.tema = {{1.0f, 1.1f}};
    MASTARR(comp::ExpansionJoint, col::FirstChartOutOfRange) = 1.0f;
    const Out o = run();
    EXPECT_EQ(d.sides, (std::vector<std::int64_t>{0}));
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, col::TemaThickness), 1.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetWork, col::TemaThickness), 1.1f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, col::FinalTemaThickness), 1.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetWork, col::FinalTemaThickness), 1.1f);
    EXPECT_FLOAT_EQ(o.temaRear, 1.1f);
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{58}));
}

// The code rule needs a thicker plate channel: the channel takes the
// corroded 0.4 + 0.125 rounded up to 0.5625, its outside diameter grows to
// 15.25 + 2 x 0.5625 = 16.375, its stored record follows, the restart flag
// is set.
TEST_F(FixedDriver, ChannelResize) {
    d.tema = {{1.0f, 1.0f}};
    d.raiseChannel = {{11, 0.4f}};
    const Out o = run();
    EXPECT_EQ(o.restart, 1);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCylinder, ZTKS), 0.5625f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCylinder, ZOD), 16.375f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCylinder, col::CodeChannelThickness), 0.5625f);
    EXPECT_FLOAT_EQ(stored(2, 1, 4), 0.5625f);
    EXPECT_FLOAT_EQ(stored(2, 1, 13), 0.125f);
    // The pressure mode takes the new channel.
    EXPECT_FLOAT_EQ(d.calls.at(1).a.channelThickness, 0.4f);
}

// The calculation section's restart mark ends the call after the front
// design run; design codes without a code rule run none.
TEST_F(FixedDriver, RestartMarkAndCodesWithoutRule) {
    MASTARR(comp::Weir, col::RestartMark) = 1.0f;
    run();
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(MAWPTAB(11, 3), 0.0f);

    next();
    RUNSET(run::DesignCodeInForce) = 3.0f;
    d.tema = {{1.0f, 1.0f}};
    run();
    EXPECT_TRUE(d.calls.empty());
    // TEMA rates its own plate, new and cold at the codes' ambient 68 F (20 C):
    // the design pressures hot, the new plate 1.0 + 0.125 + 0.0625 over 1.0
    // cold: 300 x 1.1875 = 356.25.
    EXPECT_FLOAT_EQ(MAWPTAB(11, 3), 150.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(124, 6), 356.25f);
    EXPECT_FLOAT_EQ(MAWPTAB(12, 4), 68.0f);
}

}  // namespace
}  // namespace pyrle
