// The body-flange section: pass-partition widths, the class flanges with their
// ratings, mates and dimensions, the fixed sequence of flange cases and its stop
// flag, the bolted cover of a class flange, the facing defaults and the
// once-only corrosion allowance. The case driver and the class tables are
// doubles here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "calc/flanges/flange_calls.h"
#include "calc/flanges/flanges.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "platform/files.h"
#include "pyrle/engine.h"
#include "support/posted_messages.h"
#include "support/recording_host.h"
#include "support/scratch_bytes.h"

namespace pyrle {
namespace {

using test::Cell;
using test::ItemValue;
using test::Posted;

struct CaseCall {
    float caseNumber, flag, component;
    bool operator==(const CaseCall&) const = default;
};
struct ClassModeCall {
    float component, temperature, pressure, material;
    bool operator==(const ClassModeCall&) const = default;
};
struct DimensionCall {
    float component, cls, od, type;
    bool operator==(const DimensionCall&) const = default;
};

struct SectionDoubles {
    std::vector<CaseCall> cases;
    std::size_t stopAfter = 0;            // raise the stop flag after this many cases (0: never)
    std::map<int, float> needed;          // the class the tables find, by flange
    std::vector<ClassModeCall> classCalls;
    std::vector<DimensionCall> dimensionCalls;
    ClassFlangeDims dims{};
};
SectionDoubles sectionDoubles;

void caseDouble(float caseNumber, float flag) {
    sectionDoubles.cases.push_back({caseNumber, flag, CURCMP()});
    if (sectionDoubles.cases.size() == sectionDoubles.stopAfter) RUNSET(run::StopRequest) = 1.0f;
}

// Ratings that are easy to work by hand: a class holds its class value less a
// tenth of the temperature; a class index 1..7 becomes its class.
void ratingDouble(float t, float& p, float material, float& cls) {
    constexpr float classes[7] = {150, 300, 400, 600, 900, 1500, 2500};
    if (cls > 0.0f) {
        if (cls >= 1.0f && cls <= 7.0f) cls = classes[static_cast<int>(cls) - 1];
        p = cls - t / 10.0f;
        return;
    }
    sectionDoubles.classCalls.push_back({CURCMP(), t, p, material});
    const auto it = sectionDoubles.needed.find(static_cast<int>(CURCMP()));
    if (it != sectionDoubles.needed.end()) cls = it->second;
}

void dimensionDouble(float cls, float od, float type, ClassFlangeDims& dims) {
    sectionDoubles.dimensionCalls.push_back({CURCMP(), cls, od, type});
    dims = sectionDoubles.dims;
}

class FlangeSectionTest : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        usUnits();
    }
    void TearDown() override {
        flangeCalls = defaultFlangeCalls();
        sectionDoubles = {};
        RecordsTest::TearDown();
    }
    // Clean records in US units (or SI), with the doubles in place.
    void usUnits(float system = 1.0f) {
        fresh(system);
        RUNSET(run::LengthFactor) = system == 1.0f ? 1.0f : 25.4f;
        RUNSET(run::ThicknessIncrement) = system == 1.0f ? 0.0625f : 1.0f;
        sectionDoubles = {};
        flangeCalls.flg = caseDouble;
        flangeCalls.ansfrt = ratingDouble;
        flangeCalls.ansfdm = dimensionDouble;
    }
    // A flange with its type; its material is SA-105.
    static void flange(int j, float type) { set({}, {{j, 1, type}, {j, 2, 1211}}); }
};

TEST_F(FlangeSectionTest, PassPartitionWidths) {
    struct Case {
        const char* name;
        float system, insideDiameter, passes, given44, given45;
        float front, rear;
    };
    const std::vector<Case> cases = {
        // 23.6 rounds to 24: 3/8 in; two passes leave the rear alone.
        {"23.6 in, two passes", 1, 23.6f, 2, 0, 0, 0.375f, 0},
        {"23.4 in, four passes", 1, 23.4f, 4, 0, 0, 0.25f, 0.25f},
        {"given widths win", 1, 30, 4, 0.5f, 0.625f, 0.5f, 0.625f},
        // 700 / 25.4 = 27.6 rounds to 28: 3/8 x 25.4 mm.
        {"700 mm, two passes", 2, 700, 2, 0, 0, 9.525f, 0},
        // 596 / 25.4 = 23.46 rounds to 23: 1/4 x 25.4 mm.
        {"596 mm, four passes", 2, 596, 4, 0, 0, 6.35f, 6.35f},
        {"one pass", 1, 30, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        usUnits(c.system);
        set({}, {{1, 13, c.insideDiameter}, {125, 8, c.passes}, {44, 12, c.given44}, {45, 12, c.given45}});
        B_FLGS();
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontPartitionRib, col::RibWidth), c.front) << c.name;
        EXPECT_FLOAT_EQ(MASTARR(comp::RearPartitionRib, col::RibWidth), c.rear) << c.name;
    }
    EXPECT_NE(std::find(host_.rec().progress.begin(), host_.rec().progress.end(),
                        " B_FLGS - Entering flange design section"),
              host_.rec().progress.end());
}

TEST_F(FlangeSectionTest, TheFixedSequenceOfFlangeCases) {
    struct Case {
        const char* name;
        std::vector<Cell> cells;  // flange materials through flange(), the rest as given here
        std::vector<std::pair<int, float>> flanges;
        std::vector<ItemValue> items;
        float code;
        std::vector<CaseCall> expected;
    };
    const std::vector<Case> cases = {
        // A U-tube unit with an A front end: the channel flange with the shell
        // flange as its mate, then the cover flange with its bolted cover.
        {"AEU", {{125, 4, 2}, {2, 1, 11}, {2, 2, 1109}, {3, 1, 72}},
         {{17, 11}, {19, 11}, {21, 11}}, {}, 4, {{5, 0, 17}, {3, 0, 19}}},
        {"channel flange alone", {{125, 4, 1}, {2, 1, 11}, {2, 2, 1109}}, {{17, 11}}, {}, 1, {{1, 0, 17}}},
        {"shell flange alone", {{125, 4, 2}}, {{21, 11}}, {}, 1, {{8, 0, 21}}},
        // A class channel flange that the job marks (item 1638) makes no pair case.
        {"class pair left out", {{125, 4, 2}, {2, 1, 31}}, {{17, 51}, {19, 11}, {21, 11}}, {{1638, 1}}, 1,
         {{3, 0, 19}}},
        // A front head 34 puts the cover flange against a tubesheet.
        {"front head 34", {{125, 4, 2}, {2, 1, 34}}, {{19, 11}}, {}, 1, {{9, 0, 19}}},
        // Floating rear head 85: flange 18 with flag 1; no rear shell pair.
        {"rear head 85", {{125, 4, 3}, {3, 1, 85}}, {{18, 11}, {22, 11}, {23, 11}}, {}, 1, {{7, 1, 18}}},
        // Rear head 45: flange 20 with flag 4, then the rear shell pair under
        // the shell cover flange (component 23 under code 4).
        {"rear head 45 under code 4", {{125, 4, 3}, {3, 1, 45}}, {{20, 11}, {22, 11}, {23, 11}}, {}, 4,
         {{4, 4, 20}, {7, 0, 23}}},
        {"rear head 34, no shell cover flange", {{125, 4, 3}, {3, 1, 34}}, {{20, 11}, {22, 11}}, {}, 1,
         {{10, 0, 20}, {6, 0, 22}}},
        {"class rear pair not called", {{125, 4, 3}, {3, 1, 65}}, {{22, 11}, {23, 54}}, {}, 1, {}},
        // Flange 18 of a class type on a unit with a tubesheet section.
        {"class flange 18", {{125, 4, 3}, {3, 1, 85}}, {{18, 51}}, {}, 1, {}},
        // No tubesheet section: the pair becomes case 1; a shell flange alone
        // comes later as case 5, the rear shell flange as case 6.
        {"no tubesheets, pair", {{125, 4, 5}, {2, 2, 1109}}, {{17, 11}, {21, 11}}, {}, 1, {{1, 0, 17}}},
        {"no tubesheets, shell flanges", {{125, 4, 5}, {3, 1, 65}}, {{21, 11}, {22, 11}}, {}, 1,
         {{5, 0, 21}, {6, 0, 22}}},
        // Paired removable bundles: the side with the lower pressure first.
        {"paired bundles, tube side higher", {{125, 4, 2}, {126, 14, 3}, {124, 1, 10}, {125, 1, 20}},
         {{17, 11}, {19, 11}, {21, 11}}, {}, 1, {{1, 0, 17}, {8, 0, 21}, {3, 0, 19}}},
        {"paired bundles, shell side higher", {{125, 4, 4}, {126, 14, 4}, {124, 1, 30}, {125, 1, 20}},
         {{17, 11}, {19, 11}, {21, 11}}, {}, 1, {{8, 0, 21}, {1, 0, 17}, {3, 0, 19}}},
    };
    for (const Case& c : cases) {
        usUnits();
        set(c.items, c.cells);
        for (const auto& [j, type] : c.flanges) flange(j, type);
        // Class flanges get a class so that no message interferes.
        set({}, {{124, 3, 16}, {125, 3, 16}});
        CURCOD() = c.code;
        B_FLGS();
        EXPECT_EQ(sectionDoubles.cases, c.expected) << c.name;
    }
}

// The stop flag ends the cases and skips the step that hands a class flange's
// size to its bolted cover; the facing defaults still follow.
TEST_F(FlangeSectionTest, TheStopFlagEndsTheCases) {
    for (const std::size_t stop : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(stop);
        usUnits();
        // An AEU front end; the rear cover 6 is bolted to a class flange 20.
        set({}, {{125, 4, 2}, {2, 1, 11}, {2, 2, 1109}, {3, 1, 72}, {6, 1, 1}, {6, 2, 1109}, {6, 3, 24},
                 {24, 2, 1211}, {25, 2, 1211}, {25, 4, 1.5f}, {17, 5, 3}, {31, 9, 25}});
        flange(17, 11);
        flange(19, 11);
        flange(20, 51);
        flange(21, 11);
        sectionDoubles.needed = {{20, 150}};
        sectionDoubles.dims.outsideDiameter = 30;
        sectionDoubles.dims.thickness = 2;
        sectionDoubles.stopAfter = stop;
        RUNSET(run::StopRequest) = 1.0f;  // left over: cleared before the first case
        B_FLGS();
        if (stop == 1) {
            EXPECT_EQ(sectionDoubles.cases, (std::vector<CaseCall>{{5, 0, 17}}));
            expectCells({{6, 3, 24}, {6, 4, 0}, {6, 14, 0}, {24, 2, 1211}});
        } else {
            EXPECT_EQ(sectionDoubles.cases, (std::vector<CaseCall>{{5, 0, 17}, {3, 0, 19}}));
            // Component 24 has no thickness and loses its material; 25 keeps its own.
            expectCells({{6, 3, 30}, {6, 4, 2}, {6, 14, 1}, {24, 2, 0}, {25, 2, 1211}});
            EXPECT_EQ(CURCMP(), 0.0f);
        }
        // The facing of flange 17 (sketch 3) takes its gasket's G and 1/64 in.
        expectCells({{26, 13, 25}, {26, 12, 1.0f / 64.0f}});
    }
}

TEST_F(FlangeSectionTest, ClassesAndRatingsOfClassFlanges) {
    struct Case {
        const char* name;
        float system, code, exchtp;
        int j;
        float type, needed, given, secondTemperature;
        ClassModeCall asked;  // the side's temperature and pressure
        float cls, pd, t2, p2;
        std::vector<std::int64_t> messages;
    };
    // Tube side 150 at 400, shell side 100 at 300; a class holds its value less
    // a tenth of the temperature.
    const std::vector<Case> cases = {
        {"tube side, class found", 1, 1, 2, 17, 51, 300, 0, 0, {17, 400, 150, 1211}, 300, 260, 70, 293, {}},
        {"given class below the class needed", 1, 1, 2, 19, 52, 300, 150, 0, {19, 400, 150, 1211}, 150, 110, 70,
         143, {724}},
        {"given class above the class needed", 1, 1, 2, 19, 52, 300, 600, 0, {19, 400, 150, 1211}, 600, 560, 70,
         593, {}},
        {"shell side, second temperature given", 1, 1, 2, 21, 53, 600, 0, 500, {21, 300, 100, 1211}, 600, 570,
         500, 550, {}},
        {"no tubesheet section: the shell side", 1, 1, 5, 17, 51, 300, 0, 0, {17, 300, 100, 1211}, 300, 270, 70,
         293, {}},
        // (70 - 32) / 1.8 = 21.111 C
        {"SI under code 1", 2, 1, 2, 17, 51, 300, 0, 0, {17, 400, 150, 1211}, 300, 260, 21.111111f,
         300 - 2.1111111f, {}},
        {"code 4: 20 C", 2, 4, 2, 17, 51, 300, 0, 0, {17, 400, 150, 1211}, 300, 260, 20, 298, {}},
    };
    for (const Case& c : cases) {
        usUnits(c.system);
        CURCOD() = c.code;
        const bool tubeSide = c.j <= 20 && c.exchtp != 5.0f;
        set({}, {{125, 4, c.exchtp}, {125, 5, 400}, {124, 5, 300}, {c.j + 84, 12, c.given},
                 {128, tubeSide ? 13 : 12, c.secondTemperature}});
        RUNSET(run::TubeDesignPressure) = 150;
        RUNSET(run::ShellDesignPressure) = 100;
        flange(c.j, c.type);
        sectionDoubles.needed = {{c.j, c.needed}};
        B_FLGS();
        EXPECT_EQ(sectionDoubles.classCalls, std::vector<ClassModeCall>{c.asked}) << c.name;
        EXPECT_FLOAT_EQ(MASTARR(c.j + 14, 17), c.cls) << c.name;
        ASSERT_EQ(sectionDoubles.dimensionCalls.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(sectionDoubles.dimensionCalls[0].cls, c.cls) << c.name;
        EXPECT_FLOAT_EQ(MAWPTAB(c.j, 1), c.asked.temperature) << c.name;
        EXPECT_FLOAT_EQ(MAWPTAB(c.j, 2), 0.0f) << c.name;
        EXPECT_FLOAT_EQ(MAWPTAB(c.j, 3), c.pd) << c.name;
        EXPECT_FLOAT_EQ(MAWPTAB(c.j, 4), c.t2) << c.name;
        EXPECT_FLOAT_EQ(MAWPTAB(c.j, 5), 0.0f) << c.name;
        EXPECT_FLOAT_EQ(MAWPTAB(c.j, 6), c.p2) << c.name;
        std::vector<Posted> expected;
        for (std::int64_t m : c.messages) expected.push_back({m, "Warning", c.j, 0, 0});
        EXPECT_EQ(posted(), expected) << c.name;
    }
}

// Mates share the larger class: 17 and 21 in their class rows too, 22 and 23
// only in the dimensions. The ratings entered stay each flange's own.
TEST_F(FlangeSectionTest, MatingClassFlangesShareTheLargerClass) {
    set({}, {{125, 4, 3}, {125, 5, 400}, {124, 5, 300}, {1, 3, 24}, {2, 2, 1109}, {2, 3, 24}, {4, 2, 1109},
             {4, 3, 24}});
    flange(17, 51);
    flange(21, 51);
    flange(22, 52);
    flange(23, 54);
    sectionDoubles.needed = {{17, 300}, {21, 600}, {22, 150}, {23, 900}};
    B_FLGS();
    expectCells({{31, 17, 600}, {35, 17, 600}, {36, 17, 150}, {37, 17, 900}});
    EXPECT_EQ(sectionDoubles.dimensionCalls, (std::vector<DimensionCall>{
                                          {17, 600, 24, 51}, {21, 600, 24, 51}, {22, 900, 24, 52}, {23, 900, 24, 54}}));
    EXPECT_FLOAT_EQ(MAWPTAB(17, 3), 260.0f);  // class 300 at 400
    EXPECT_TRUE(posted().empty());

    // A designed mate leaves the class flange alone.
    usUnits();
    set({}, {{125, 4, 2}, {125, 5, 400}, {2, 2, 1109}, {2, 3, 24}});
    flange(17, 51);
    flange(21, 11);
    sectionDoubles.needed = {{17, 300}, {21, 600}};
    B_FLGS();
    expectCells({{31, 17, 300}, {35, 17, 0}});
    EXPECT_EQ(sectionDoubles.dimensionCalls, (std::vector<DimensionCall>{{17, 300, 24, 51}}));
}

// No class holds the pressure: the flange, bolt and gasket rows stay as the job
// gave them; Error 198 only when the side has no flange rating either.
TEST_F(FlangeSectionTest, NoClassKeepsTheRowsTheJobGave) {
    const std::vector<Cell> given = {{17, 3, 32},   {17, 4, 2},     {17, 6, 23},   {101, 3, 1.25f}, {101, 5, 20},
                                     {101, 6, 29.5f}, {101, 7, 1.375f}, {31, 3, 27}, {31, 6, 0.5f},   {31, 9, 26.5f}};
    for (const float rating : {0.0f, 25.0f}) {
        SCOPED_TRACE(rating);
        usUnits();
        set({}, given);
        set({}, {{125, 4, 2}, {125, 3, rating}, {2, 2, 1109}, {2, 3, 24}});
        flange(17, 51);
        B_FLGS();
        EXPECT_TRUE(sectionDoubles.dimensionCalls.empty());
        expectCells(given);
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstBodyFlange + 14, col::FlangeClassUsed), 0.0f);
        EXPECT_FLOAT_EQ(MAWPTAB(17, 3), 0.0f);
        const std::vector<Posted> error198 = {{198, "Error", 17, 0, 0}};
        EXPECT_EQ(posted(), rating > 0.0f ? std::vector<Posted>{} : error198);
    }
}

TEST_F(FlangeSectionTest, ClassDimensionsIntoTheFlangeBoltAndGasketRows) {
    struct Case {
        const char* name;
        float system;
        int j;
        float type;
        std::vector<Cell> cells;
        ClassFlangeDims dims;
        float od;  // of the attached cylinder or cover
        std::vector<Cell> expected;
    };
    ClassFlangeDims base{};
    base.outsideDiameter = 32;
    base.boltCircle = 29.5f;
    base.boltHole = 1.375f;
    base.boltCount = 20;
    base.boltSize = 1.25f;
    base.hubLength = 6;
    base.thickness = 2.5f;
    base.hubDiameter = 26;
    base.raisedFace = 27.25f;
    base.gasketWidth(1) = 0.5f;
    base.gasketWidth(2) = 1.0f;
    base.gasketWidth(3) = 0.25f;
    ClassFlangeDims sliponOnCover = base;
    sliponOnCover.hubDiameter = 29;
    ClassFlangeDims lapJoint = base;
    lapJoint.bore = 23.25f;
    ClassFlangeDims si = base;
    si.raisedFace = 700;
    si.gasketWidth(1) = 25.4f;

    const std::vector<Case> cases = {
        // Hub 6 - 2.5 = 3.5 long, slope (26 - 24) / 2 / 3.5; bore 24 - 2 x 0.5;
        // a flat metal jacketed gasket (kind 1) of width 1/2: G = 27.25 - 1/2.
        {"weld neck on the channel", 1, 17, 54, {{2, 2, 1109}, {2, 3, 24}, {2, 4, 0.5f}, {31, 2, 1320}}, base, 24,
         {{17, 3, 32}, {17, 4, 2.5f}, {17, 8, 3.5f}, {17, 12, 2.0f / 2.0f / 3.5f}, {17, 6, 23},
          {101, 5, 20}, {101, 6, 29.5f}, {101, 7, 1.375f}, {101, 3, 1.25f},
          {31, 4, 0.125f}, {31, 6, 0.5f}, {31, 3, 27.25f}, {31, 9, 26.75f}}},
        {"a given hub slope stays", 1, 17, 54, {{2, 2, 1109}, {2, 3, 24}, {2, 4, 0.5f}, {17, 12, 0.3f},
                                               {31, 2, 1320}}, base, 24, {{17, 12, 0.3f}}},
        // No channel: the cover sizes the flange and gives the bore 30 - 2;
        // hub (29 - 28) / 2. Spiral-wound (kind 2) of width 1:
        // b = 0.5 sqrt(1/2) = 0.35355, G = 27.25 - 0.70711.
        {"slip-on on the cover", 1, 17, 51, {{5, 2, 1109}, {5, 3, 30}, {5, 4, 1}, {31, 2, 1311}}, sliponOnCover,
         30, {{17, 6, 28}, {17, 10, 0.5f}, {31, 4, 0.175f}, {31, 6, 1}, {31, 9, 27.25f - 0.70710678f}}},
        // The shell flange takes bolt row 101 behind a front head 31. Ring joint
        // (kind 3) of width 1/4: G = 27.25 - 1/4. Stub end of the SA-106 B
        // shell: its plate SA-516 60 (1108), bore 24 - 2 x 0.43, thickness 0.43
        // up to 7/16.
        {"lap joint on the shell", 1, 21, 53, {{1, 2, 1102}, {1, 3, 24}, {1, 4, 0.43f}, {2, 1, 31}, {35, 2, 1339}},
         lapJoint, 24, {{21, 6, 23.25f}, {101, 5, 20}, {101, 6, 29.5f}, {35, 6, 0.25f}, {35, 9, 27.0f},
                        {111, 3, 27.25f}, {111, 2, 1108}, {111, 6, 23.14f}, {111, 4, 0.4375f}}},
        {"shell flange without a bolt row", 1, 21, 52, {{1, 2, 1109}, {1, 3, 24}, {1, 4, 0.5f}, {35, 2, 1320}},
         base, 24, {{101, 5, 0}, {101, 6, 0}, {35, 9, 26.75f}}},
        // Gasket numbers 327 to 329 become 301, which names no gasket: kind 1.
        {"gasket 328", 1, 17, 52, {{2, 2, 1109}, {2, 3, 24}, {2, 4, 0.5f}, {31, 2, 328}}, base, 24,
         {{31, 2, 301}, {31, 4, 0}, {31, 6, 0.5f}, {31, 9, 26.75f}}},
        // Width 25.4 mm: b = 0.5 x 25.4 sqrt(25.4 / 50.8) = 8.98026 mm.
        {"SI width of 1 in", 2, 17, 52, {{2, 2, 1109}, {2, 3, 610}, {2, 4, 12}, {31, 2, 1320}}, si, 610,
         {{31, 4, 3.175f}, {31, 6, 25.4f}, {31, 9, 700.0f - 17.960512f}}},
    };
    for (const Case& c : cases) {
        usUnits(c.system);
        useInstalledDatabank();
        set({}, {{125, 4, 2}, {125, 5, c.system == 1.0f ? 400.0f : 200.0f}, {124, 5, 300}});
        set({}, c.cells);
        flange(c.j, c.type);
        sectionDoubles.needed = {{c.j, 300}};
        sectionDoubles.dims = c.dims;
        B_FLGS();
        ASSERT_EQ(sectionDoubles.dimensionCalls.size(), 1u) << c.name;
        EXPECT_EQ(sectionDoubles.dimensionCalls[0], (DimensionCall{static_cast<float>(c.j), 300, c.od, c.type})) << c.name;
        for (const Cell& e : c.expected)
            EXPECT_NEAR(MASTARR(e.row, e.column), e.value, 1e-5f * std::max(1.0f, std::fabs(e.value)))
                << c.name << " (" << e.row << "," << e.column << ")";
    }
}

TEST_F(FlangeSectionTest, FacingDefaults) {
    set({}, {{125, 4, 2}, {2, 2, 1109}});
    flange(17, 11);
    flange(19, 11);
    flange(21, 11);
    set({}, {{17, 5, 4}, {26, 13, 20},                // G given: kept; the depth 1/64
             {19, 5, 2},                              // no facing of sketch 3 to 6
             {21, 5, 6}, {35, 9, 27}, {30, 12, 0.1f},  // G from row 35; depth given
             {23, 5, 3}, {36, 9, 27},                 // no flange 23
             {22, 5, 5}, {31, 12, 0.3f}, {31, 13, 26}, {31, 9, 25}});
    B_FLGS();
    expectCells({{26, 13, 20}, {26, 12, 1.0f / 64.0f}, {28, 12, 0}, {28, 13, 0}, {30, 13, 27}, {30, 12, 0.1f},
                 {32, 12, 0}, {32, 13, 0}, {31, 12, 0}, {31, 13, 0}});
}

// The side's corrosion allowance goes on once per run; an alloy flange (class
// above 2) takes none and stops it for the flanges after it on its side.
TEST_F(FlangeSectionTest, CorrosionAllowanceOnceOnEachSide) {
    useInstalledDatabank();
    RUNSET(run::FlangeSectionCheck) = 2.0f;
    set({}, {{125, 4, 3}, {125, 6, 0.125f}, {124, 6, 0.0625f}});
    for (int j : {17, 19, 20, 21, 23}) flange(j, 11);
    set({}, {{18, 1, 11}, {18, 2, 1123},  // SA-240 304
             {17, 4, 2}, {18, 4, 1}, {19, 4, 0}, {20, 4, 1.5f}, {21, 4, 3}, {23, 4, 2.5f}});
    const std::vector<Cell> once = {{17, 4, 2.125f}, {18, 4, 1}, {19, 4, 0}, {20, 4, 1.5f}, {21, 4, 3.0625f},
                                    {23, 4, 2.5625f}};
    B_FLGS();
    expectCells(once);
    EXPECT_EQ(item(336), 2.0f);
    EXPECT_EQ(item(337), 2.0f);
    B_FLGS();
    expectCells(once);

    // Another option of word 251: nothing.
    RUNSET(run::FlangeSectionCheck) = 1.0f;
    item(336) = item(337) = 0.0f;
    B_FLGS();
    expectCells(once);
    EXPECT_EQ(item(336), 0.0f);
}

TEST_F(FlangeSectionTest, TheWarningsOfCode3) {
    struct Case {
        float code, word198;
        std::vector<std::int64_t> messages;
    };
    for (const Case& c : {Case{3, 1, {51}}, Case{3, 2, {52}}, Case{3, 0, {}}, Case{1, 1, {}}}) {
        usUnits();
        CURCOD() = c.code;
        RUNSET(run::FlangeSectionNote) = c.word198;
        B_FLGS();
        EXPECT_EQ(postedNumbers(), c.messages) << c.code << " " << c.word198;
    }
}

// examples/E2.RVT through EN: an AEU unit whose A front end has a bolted flat
// cover. The channel flange goes with the shell flange as its mate (case 5) and
// the cover flange with its cover (case 3); the two tube passes in a shell of
// 700 mm inside (27.6 in, 28 rounded) take 3/8 in = 9.525 mm.
TEST(FlangeSectionRun, ExampleE2AsksForTheCoverWithItsFlange) {
    namespace fs = std::filesystem;
    test::RecordingHost host;
    test::TempDir dir;
    const fs::path job = dir.path() / "E2.RVT";
    fs::copy_file(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", job);
    sectionDoubles = {};
    flangeCalls.flg = caseDouble;
    const fs::path results = dir.path() / "FLGSE2.RES";
    EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", "FLGSE2", results.c_str());
    flangeCalls = defaultFlangeCalls();
    ASSERT_EQ(host.rec().aborts, 0);
    EXPECT_EQ(sectionDoubles.cases, (std::vector<CaseCall>{{5, 0, 17}, {3, 0, 19}}));

    fs::path scratch = files::tempFolder();
    if (fs::is_directory(scratch / "RVOXTEMP")) scratch /= "RVOXTEMP";
    const std::string master = test::readFile(scratch / "FLGSE263.TMP");
    auto cell = [&](std::size_t j, std::size_t k) { return test::f32(master, 4 + 400 + 800 * (k - 1) + 4 * (j - 1)); };
    EXPECT_FLOAT_EQ(cell(44, 17), 9.525f);
    EXPECT_FLOAT_EQ(cell(5, 1), 1.0f);  // the bolted flat cover
    EXPECT_FLOAT_EQ(cell(5, 2), 1109.0f);
    EXPECT_FLOAT_EQ(cell(19, 2), 1211.0f);
    EXPECT_FLOAT_EQ(cell(103, 2), 1159.0f);
    EXPECT_FLOAT_EQ(cell(33, 2), 1320.0f);
    sectionDoubles = {};
}

}  // namespace
}  // namespace pyrle
