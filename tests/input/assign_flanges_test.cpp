// Body flanges the unit needs with their defaults, the floating-head parts and the
// tubesheets. Material classes come from the installed databank: SA-516 Grade 70
// (1109) is carbon steel, class 1; SA-240 Type 304 (1123) austenitic, class 3.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

constexpr float CarbonSteel = 1109.0f;
constexpr float Austenitic = 1123.0f;

class AssignFlanges : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        fresh();
    }
    // Clean records over the engine's own databank, in a batch run in US units.
    void fresh() {
        RecordsTest::fresh();
        useInstalledDatabank();
        RUNSET(run::LengthFactor) = 1.0f;
        DesignCodeSpec() = CURCOD() = 1.0f;
        EXCHTP() = 1.0f;
    }
    // The body flanges that got a type code.
    static std::set<int> flangesWithType() {
        std::set<int> found;
        for (int f = 17; f <= 23; ++f) {
            if (MASTARR(f, ZTYP) != 0.0f) found.insert(f);
        }
        return found;
    }
};

// Front head 1 to 5 and rear head 1 to 8 are the TEMA types A, B, C, N, D and
// L, M, N, P, S, T, U, W.
TEST_F(AssignFlanges, FlangesNeeded) {
    struct Case {
        const char* unit;
        float front, rear;
        std::vector<std::pair<int, float>> items;
        float exchanger;
        std::set<int> flanges;
    };
    const Case cases[] = {
        {"BEM", 2, 2, {}, 1, {17, 18}},
        {"AES", 1, 5, {}, 3, {17, 18, 19, 21, 22, 23}},
        {"AES, no tubesheet section", 1, 5, {}, 5, {17, 18, 19, 21, 22}},
        {"AEU", 1, 7, {}, 2, {17, 19, 21}},
        {"AEU, item 214 = 2", 1, 7, {{214, 2}}, 2, {17, 19}},
        {"AEU, item 351 = 1", 1, 7, {{351, 1}}, 2, {17, 19, 21, 22}},
        {"NEU", 4, 7, {}, 2, {19}},
        {"NES", 4, 5, {}, 3, {18, 19, 22, 23}},
        {"CEL", 3, 1, {}, 1, {18, 19, 20}},
        {"AEP", 1, 4, {{301, 1}}, 3, {17, 19, 20, 21}},
        {"AEP, cover 3", 1, 4, {{301, 3}}, 3, {17, 19, 21}},
        {"AEW", 1, 8, {{301, 1}}, 3, {17, 18, 19, 20, 21, 22}},
        {"AKT", 1, 6, {{203, 6}}, 4, {17, 18, 19, 21}},  // item 213 becomes 2
        {"AKT, item 213 = 1", 1, 6, {{203, 6}, {213, 1}}, 4, {17, 18, 19, 21, 22, 23}},
        {"BEM, items 601 and 751", 2, 2, {{601, 1}, {751, 1}}, 1, {17, 18, 19, 20}},
    };
    for (const Case& c : cases) {
        fresh();
        item(in::FrontHeadType) = c.front;
        item(in::RearHeadType) = c.rear;
        for (auto [n, v] : c.items) item(n) = v;
        EXCHTP() = c.exchanger;
        B_ASGMAT();
        EXPECT_EQ(flangesWithType(), c.flanges) << c.unit;
    }
    fresh();
    item(in::FrontHeadType) = 1.0f;
    item(in::RearHeadType) = 6.0f;
    item(in::ShellType) = 6.0f;
    B_ASGMAT();
    EXPECT_EQ(item(in::RearCoverFlangeOption), 2.0f);
}

// A flange without a type code gets one by the side's kind and class; without a
// class, the side's material class decides (the front head's material for the
// front flanges, the shell's for the rear).
TEST_F(AssignFlanges, TypeCodesByKindAndClass) {
    struct Case {
        float kind, flangeClass, curcod, frontMaterial;
        float type;
    };
    const Case cases[] = {
        {0, 1, 1, CarbonSteel, 11}, {1, 1, 2, CarbonSteel, 16}, {0, 2, 1, CarbonSteel, 21},
        {0, 2, 2, CarbonSteel, 16}, {0, 3, 1, CarbonSteel, 31}, {0, 4, 2, CarbonSteel, 41},
        {0, 0, 1, Austenitic, 31},  {0, 0, 1, CarbonSteel, 11}, {0, 0, 2, CarbonSteel, 16},
        {2, 1, 1, CarbonSteel, 51}, {2, 2, 1, CarbonSteel, 52}, {2, 3, 1, CarbonSteel, 53},
        {2, 4, 1, CarbonSteel, 54}, {2, 0, 1, Austenitic, 53},  {2, 0, 1, CarbonSteel, 11},
        {3, 1, 1, CarbonSteel, 11}, {2, 5, 2, Austenitic, 16},
    };
    for (const Case& c : cases) {
        fresh();
        item(in::FrontHeadType) = item(in::RearHeadType) = 2.0f;  // flanges 17 and 18
        item(in::FrontFlangeKind) = c.kind;
        item(in::FrontFlangeClass) = c.flangeClass;
        CURCOD() = c.curcod;
        MASTARR(comp::FrontHeadCylinder, ZMAT) = c.frontMaterial;
        MASTARR(comp::ShellCylinder, ZMAT) = CarbonSteel;
        B_ASGMAT();
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", class " << c.flangeClass << ", material "
                                        << c.frontMaterial);
        EXPECT_EQ(MASTARR(comp::FirstBodyFlange, ZTYP), c.type);
        EXPECT_EQ(MASTARR(comp::FloatingHeadFlange, ZTYP), c.type);
        EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::GasketFacingSketch), 1.0f);
    }
}

TEST_F(AssignFlanges, MaterialClassOfEachSide) {
    // AEU: flange 17 on the front side, 21 on the rear; no classes given.
    item(in::FrontHeadType) = 1.0f;
    item(in::RearHeadType) = 7.0f;
    MASTARR(comp::ShellCylinder, ZMAT) = Austenitic;   // shell
    MASTARR(comp::FrontHeadCover, ZMAT) = CarbonSteel;  // front cover: the front head cylinder has no material
    B_ASGMAT();
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, ZTYP), 11.0f);
    EXPECT_EQ(MASTARR(comp::FrontCoverFlange, ZTYP), 11.0f);
    EXPECT_EQ(MASTARR(comp::ShellFrontFlange, ZTYP), 31.0f);

    fresh();
    item(in::FrontHeadType) = 1.0f;
    item(in::RearHeadType) = 7.0f;
    MASTARR(comp::ShellCylinder, ZMAT) = CarbonSteel;
    MASTARR(comp::FrontHeadCylinder, ZMAT) = Austenitic;
    MASTARR(comp::FrontHeadCover, ZMAT) = CarbonSteel;
    MASTARR(comp::FrontCoverFlange, ZTYP) = 42.0f;  // set by the flange's own data
    B_ASGMAT();
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, ZTYP), 31.0f);
    EXPECT_EQ(MASTARR(comp::FrontCoverFlange, ZTYP), 42.0f);
    EXPECT_EQ(MASTARR(comp::ShellFrontFlange, ZTYP), 11.0f);
    EXPECT_TRUE(posted().empty());

    // A user material on the shell goes to the user-material service first; in a
    // batch run nobody gives it a class.
    fresh();
    item(in::FrontHeadType) = 1.0f;
    item(in::RearHeadType) = 7.0f;
    MASTARR(comp::ShellCylinder, ZMAT) = 485.0f;
    MASTARR(comp::FrontHeadCylinder, ZMAT) = Austenitic;
    B_ASGMAT();
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, ZTYP), 31.0f);
    EXPECT_EQ(MASTARR(comp::ShellFrontFlange, ZTYP), 11.0f);
}

TEST_F(AssignFlanges, RearFlange20OfRearHead4) {
    item(in::FrontHeadType) = 2.0f;
    item(in::RearHeadType) = 4.0f;
    item(in::RearCoverType) = 1.0f;
    item(in::FrontFlangeClass) = 1.0f;
    B_ASGMAT();
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, ZTYP), 11.0f);
    EXPECT_EQ(MASTARR(comp::RearCoverFlange, ZTYP), 31.0f);
}

TEST_F(AssignFlanges, DefaultMaterials) {
    struct Case {
        float code;
        float flange, bolts, standard;
    };
    for (const Case& c : {Case{1, 1109, 1159, 1320}, Case{2, 1, 1, 1}, Case{4, 1, 1, 1}}) {
        fresh();
        DesignCodeSpec() = c.code;
        item(in::FrontHeadType) = item(in::RearHeadType) = 2.0f;
        B_ASGMAT();
        SCOPED_TRACE(c.code);
        for (auto [f, m, s] : {std::tuple{17, 101, 31}, std::tuple{18, 102, 32}}) {
            EXPECT_EQ(MASTARR(f, ZMAT), c.flange);
            EXPECT_EQ(MASTARR(m, ZMAT), c.bolts);
            EXPECT_EQ(MASTARR(s, ZMAT), c.standard);
        }
    }
}

TEST_F(AssignFlanges, SideItems) {
    // Front side items for flanges 17 to 20, rear side items for 21 to 23.
    item(in::FrontHeadType) = 1.0f;
    item(in::RearHeadType) = 5.0f;
    item(in::FrontFlangeMaterial) = 1200.0f;
    item(in::FrontBoltMaterial) = 1201.0f;
    item(in::FrontStandardMaterial) = 1202.0f;
    item(in::FrontFlangeMark) = 2.0f;
    item(in::RearFlangeMaterial) = 1300.0f;
    item(in::RearBoltMaterial) = 1301.0f;
    item(in::RearStandardMaterial) = 1302.0f;
    MASTARR(comp::FirstBodyFlange, ZMAT) = 1400.0f;  // the flange's own material stays
    B_ASGMAT();
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, ZMAT), 1400.0f);
    EXPECT_EQ(MASTARR(comp::FrontBolting, ZMAT), 1201.0f);  // row 101 is flange 17's before flange 21's
    EXPECT_EQ(MASTARR(comp::FrontGasketRow, ZMAT), 1202.0f);
    EXPECT_EQ(MASTARR(comp::FrontCoverFlange, ZMAT), 1200.0f);
    EXPECT_EQ(MASTARR(comp::FloatingHeadFlange, ZMAT), 1200.0f);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, ZDIMJ), 1.0f);
    EXPECT_EQ(MASTARR(comp::ShellFrontFlange, ZMAT), 1300.0f);
    EXPECT_EQ(MASTARR(comp::RearShellBolting, ZMAT), 1301.0f);
    EXPECT_EQ(MASTARR(comp::RearShellStandardRow, ZMAT), 1302.0f);
    EXPECT_EQ(MASTARR(comp::ShellFrontFlange, ZDIMJ), 0.0f);

    // Item 23 = 2: every flange takes the rear side's items.
    fresh();
    item(in::ShellSideOnly) = 2.0f;
    item(in::FrontHeadType) = item(in::RearHeadType) = 2.0f;
    item(in::FrontHeadFlangeAsked) = 1.0f;
    item(in::FrontFlangeMaterial) = 1200.0f;
    item(in::RearFlangeMaterial) = 1300.0f;
    item(in::RearFlangeMark) = 2.0f;
    item(962) = 4.0f;
    item(963) = 5.0f;
    B_ASGMAT();
    EXPECT_EQ(item(in::FrontShellFlangeAsked), 1.0f);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, ZMAT), 1300.0f);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, ZDIMJ), 1.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, 30), 4.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, 18), 5.0f);
}

TEST_F(AssignFlanges, FloatingHeadParts) {
    struct Case {
        std::int64_t c;
        float front, rear, item1003, item576;
        float material;
    };
    const Case cases[] = {
        {24, 3, 2, 2, 0, 1}, {24, 1, 2, 2, 1123, 1123}, {24, 4, 2, 2, 1123, 0}, {24, 1, 2, 1, 1123, 0},
        {25, 1, 2, 2, 0, 1}, {25, 1, 3, 2, 1123, 0},   {25, 1, 5, 0, 1123, 1123}, {24, 1, 5, 0, 0, 1},
    };
    for (const Case& c : cases) {
        fresh();
        item(in::FrontHeadType) = c.front;
        item(in::RearHeadType) = c.rear;
        item(in::FloatingBand) = c.item1003;
        item(in::RearFlangeMaterial) = c.item576;
        std::int64_t component = c.c;
        B_ASGTBL(component);
        const int other = c.c == 24 ? 25 : 24;
        SCOPED_TRACE(testing::Message() << "component " << c.c << ", front " << c.front << ", rear " << c.rear);
        EXPECT_EQ(MASTARR(c.rear == 5.0f ? 25 : c.c, ZMAT), c.material);
        if (c.rear != 5.0f) {
            EXPECT_EQ(MASTARR(other, ZMAT), 0.0f);
        }
    }
}

TEST_F(AssignFlanges, FloatingHeadOfRearHead5) {
    struct Case {
        float item211, word194, before;
        float kind;
    };
    for (const Case& c : {Case{3, 4, 6, 3}, Case{0, 4, 0, 4}, Case{0, 0, 0, 2}, Case{0, 4, 6, 6}}) {
        fresh();
        item(in::RearHeadType) = 5.0f;
        item(in::BackingRingTypeGiven) = c.item211;
        RUNSET(run::BackingRingType) = c.word194;
        MASTARR(comp::FloatingHead, col::BackingRingType) = c.before;
        std::int64_t component = 25;
        B_ASGTBL(component);
        EXPECT_EQ(MASTARR(comp::FloatingHead, col::BackingRingType), c.kind);
        EXPECT_EQ(MASTARR(comp::FloatingHead, ZTYP), 1.0f);
        EXPECT_EQ(MASTARR(comp::FloatingHead, ZMAT), 1.0f);
    }
    // The part's own materials and dimensions.
    fresh();
    item(in::RearHeadType) = 5.0f;
    item(in::FloatingHeadTypeGiven) = 3.0f;
    item(in::FloatingHeadMaterial) = 1200.0f;
    item(in::FloatingRingMaterialGiven) = 1201.0f;
    item(976 + 5) = 2.0f;
    item(976 + 6) = 1.25f;
    item(976 + 4) = 30.0f;
    item(738) = 32.0f;
    item(in::FloatingRingThickness) = 7.0f;
    std::int64_t component = 25;
    B_ASGTBL(component);
    EXPECT_EQ(MASTARR(comp::FloatingHead, ZTYP), 3.0f);
    EXPECT_EQ(MASTARR(comp::FloatingHead, ZMAT), 1201.0f);
    EXPECT_EQ(MASTARR(comp::FloatingHead, col::RingInsideDiameter), 2.0f);
    EXPECT_EQ(MASTARR(comp::FloatingHead, ZTKS), 1.25f);  // item 737 not given
    EXPECT_EQ(MASTARR(comp::FloatingHead, ZOD), 32.0f);  // item 738 before item 980
    EXPECT_EQ(MASTARR(comp::FloatingHead, col::GivenRingThickness), 7.0f);
    component = 26;
    B_ASGTBL(component);  // not a floating-head part: nothing
    EXPECT_EQ(MASTARR(comp::WHeadRing, col::OutsideDiameter), 0.0f);
}

TEST_F(AssignFlanges, TubesheetTypes) {
    struct Case {
        std::int64_t c;
        float item1003, item1638, front, rear, exchanger;
        float type;
    };
    const Case cases[] = {
        {11, 3, 0, 1, 2, 1, 1},  {11, 2, 0, 1, 2, 1, 2},  {11, 0, 0, 1, 5, 3, 1},
        {11, 0, 1, 3, 5, 3, 1},  {11, 0, 1, 1, 2, 1, 1},  {11, 0, 1, 1, 5, 3, 2},
        {11, 0, 1, 1, 3, 3, 0},  {12, 0, 0, 1, 5, 3, 2},  {12, 0, 0, 1, 6, 4, 1},
        {12, 0, 0, 1, 1, 1, 1},  {12, 0, 0, 1, 4, 3, 0},  {12, 3, 0, 1, 4, 3, 1},
    };
    for (const Case& c : cases) {
        fresh();
        item(in::FloatingBand) = c.item1003;
        item(in::TubesheetConstruction) = c.item1638;
        item(in::FrontHeadType) = c.front;
        item(in::RearHeadType) = c.rear;
        EXCHTP() = c.exchanger;
        std::int64_t component = c.c;
        B_ASGFTS(component);
        EXPECT_EQ(MASTARR(c.c, ZTYP), c.type) << "component " << c.c << ", item 1003 " << c.item1003 << ", item 1638 "
                                           << c.item1638 << ", front " << c.front << ", rear " << c.rear;
    }
    // The rear tubesheet drops the floating-head part unless rear head 5 or item 1014.
    for (float rear : {5.0f, 2.0f}) {
        for (float item1014 : {0.0f, 1.0f}) {
            fresh();
            item(in::RearHeadType) = rear;
            item(1014) = item1014;
            MASTARR(comp::FloatingHead, ZMAT) = 1.0f;
            std::int64_t component = 12;
            B_ASGFTS(component);
            EXPECT_EQ(MASTARR(comp::FloatingHead, ZMAT), rear != 5.0f && item1014 == 0.0f ? 0.0f : 1.0f);
        }
    }
}

TEST_F(AssignFlanges, TubesheetSideRecords) {
    item(in::TubesheetMaterial) = 1109.0f;
    item(in::TubesheetCladdingMaterial) = 1200.0f;
    item(in::TubesheetSecondMaterial) = 1300.0f;
    std::int64_t component = 11;
    B_ASGFTS(component);
    EXPECT_EQ(MASTARR(comp::FrontTubesheet, ZMAT), 1109.0f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheetWork, col::Material), 1200.0f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, col::Material), 1300.0f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, col::Type), 0.0f);

    fresh();
    item(in::DoubleTubesheetType) = 2.0f;
    item(in::TubesheetMaterial) = 1109.0f;
    component = 12;
    B_ASGFTS(component);
    EXPECT_EQ(MASTARR(comp::RearTubesheetRecord, col::Material), 1109.0f);  // the tubesheet's material without item 1006
    EXPECT_EQ(MASTARR(comp::RearTubesheetRecord, col::Type), 1.0f);
    EXPECT_EQ(MASTARR(comp::KettleReducer, ZDIMI), 2.0f);
}

TEST_F(AssignFlanges, MeanMetalTemperatures) {
    struct Case {
        std::int64_t c;
        float before, item3872;
        std::vector<std::int64_t> messages;
    };
    for (const Case& c : {Case{11, 0, 250, {861}}, Case{12, 0, 250, {}}, Case{11, 70, 250, {}},
                          Case{11, 0, 0, {}}}) {
        fresh();
        MASTARR(comp::TubeSide, col::MeanMetalTemperature) = c.before;
        item(in::SecondTubePassTemperature) = c.item3872;
        item(in::FirstTubePassTemperature) = 0.0f;
        item(in::FirstShellPassTemperature) = 300.0f;
        item(in::SecondShellPassTemperature) = 280.0f;
        std::int64_t component = c.c;
        B_ASGFTS(component);
        SCOPED_TRACE(testing::Message() << "component " << c.c << ", before " << c.before);
        EXPECT_EQ(postedNumbers(), c.messages);
        EXPECT_EQ(MASTARR(comp::TubeSide, col::MeanMetalTemperature), c.before != 0.0f ? c.before : c.item3872);
        EXPECT_EQ(MASTARR(comp::ShellSide, col::MeanMetalTemperature), 300.0f);
        EXPECT_EQ(MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature), 300.0f);  // the larger of the two
    }
    fresh();
    item(in::TubeMeanMetalTemperature) = 200.0f;
    item(in::FirstTubePassTemperature) = 210.0f;
    item(in::ShellMeanMetalTemperature) = 310.0f;
    item(in::GivenTubesheetPropertyTemperature) = 400.0f;
    item(in::ShellDesignTemperature) = 350.0f;
    item(in::TubeDesignTemperature) = 360.0f;
    MASTARR(comp::ShellSide, col::DesignTemperature) = 350.0f;
    MASTARR(comp::TubeSide, col::DesignTemperature) = 360.0f;
    std::int64_t component = 11;
    B_ASGFTS(component);
    EXPECT_EQ(MASTARR(comp::TubeSide, col::MeanMetalTemperature), 200.0f);
    EXPECT_EQ(MASTARR(comp::ShellSide, col::MeanMetalTemperature), 310.0f);
    EXPECT_EQ(MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature), 400.0f);
    EXPECT_EQ(MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature), 360.0f);
    EXPECT_EQ(posted(), (std::vector<test::Posted>{}));
}

// The layout code of a tube pattern code; a code outside 1 to 10 takes none and
// reads nothing outside the table.
TEST_F(AssignFlanges, TubePatternLayoutCode) {
    const float patterns[][3] = {
        // item 1012, (38,9), layout code
        {0, 3, 8}, {1, 1, 10}, {2, 2, 9}, {4, 4, 2}, {5, 5, 1}, {6, 6, 7}, {10, 10, 3},
        {11, 11, 0}, {2.5f, 2.5f, 0}, {-1, 3, 8},
    };
    for (const auto& p : patterns) {
        fresh();
        item(in::TubePattern) = p[0];
        std::int64_t component = 11;
        B_ASGFTS(component);
        EXPECT_EQ(MASTARR(comp::Tubes, ZDIMD), p[1]) << p[0];
        EXPECT_EQ(cells::TubeLayoutCode(), p[2]) << p[0];
        EXPECT_EQ(cells::TubePatternGiven(), p[0] > 0.0f ? p[0] : 0.0f) << p[0];
    }
}

TEST_F(AssignFlanges, TubesheetBlocks) {
    item(1076 + 1) = 1300.0f;
    item(1076 + 6) = 2.5f;
    item(1019) = 0.1f;
    item(1076 + 19) = 1400.0f;
    item(1098) = 3.0f;
    std::int64_t component = 12;
    B_ASGFTS(component);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, ZMAT), 1300.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, ZTKS), 2.5f);
    EXPECT_EQ(MASTARR(comp::RearTubesheetWork, col::GivenTubesheetThickness), 2.5f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::FrozenThickness), 2.5f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, ZDIMC), 0.1f);
    EXPECT_EQ(MASTARR(comp::RearTubesheetRecord, col::Material), 1400.0f);
    EXPECT_EQ(MASTARR(comp::RearPartitionRib, ZDIMI), 3.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheetWork, 23), 1.0f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheetWork, 23), 0.0f);

    // Rear head 8: row 26 from items 1275 to 1282; rear head 4: rows 27 and 29.
    fresh();
    item(in::RearHeadType) = 8.0f;
    for (int n = 1277; n <= 1282; ++n) item(n) = static_cast<float>(n - 1270);
    component = 12;
    B_ASGFTS(component);
    EXPECT_EQ(MASTARR(comp::WHeadRing, col::Type), 1.0f);
    EXPECT_EQ(MASTARR(comp::WHeadRing, col::Material), 1.0f);
    const float row26[] = {MASTARR(comp::WHeadRing, col::OutsideDiameter), MASTARR(comp::WHeadRing, col::DimA), MASTARR(comp::WHeadRing, col::Thickness),
                           cells::FloatingGasketWidth(), MASTARR(comp::WHeadRing, col::DimC), MASTARR(comp::WHeadRing, col::DimB)};
    EXPECT_EQ(std::vector<float>(std::begin(row26), std::end(row26)), (std::vector<float>{7, 8, 9, 10, 11, 12}));
    fresh();
    item(in::RearHeadType) = 4.0f;
    MASTARR(comp::RearShellFlange, ZMAT) = 1200.0f;
    B_ASGFTS(component);
    EXPECT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZMAT), 1200.0f);
    EXPECT_EQ(MASTARR(comp::TubeNozzleStandardRow, ZMAT), 1.0f);
    component = 13;
    fresh();
    B_ASGFTS(component);  // not a tubesheet: nothing
    EXPECT_EQ(MASTARR(comp::Tubes, ZDIMD), 0.0f);
}

}  // namespace
}  // namespace pyrle
