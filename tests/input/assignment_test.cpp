#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/assignment_rules.h"
#include "input/input.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Cell;
using test::ItemValue;
using test::Posted;

class Assignment : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        units(1);
    }
};

// --- the whole driver, for what holds whatever the other steps write ----------

TEST_F(Assignment, HeadingLinesReplaceTheTraceKeysAndTheProgressLineComesFirst) {
    for (int i = 0; i < 5; ++i) {
        INPTXT.heading[i].set("HEADING " + std::to_string(i + 1));
        TRCKEYS.line[i].set("TRAC PROP MAWP written by a change code");
    }
    INPTXT.heading[4].set(std::string(80, 'X'));
    B_ASSIGN();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TRCKEYS.line[i].view(), INPTXT.heading[i].view()) << "line " << i + 1;
    }
    ASSERT_FALSE(host_.rec().progress.empty());
    EXPECT_EQ(host_.rec().progress.front(), " B_ASSIGN - Assigning input variables");
}

TEST_F(Assignment, DriverPostsItsOwnWarningsInTheOrderOfItsRules) {
    set({{201, 5},              // front head 5 with another combination: forced, 941
         {283, 1},              // 797
         {137, 2},              // two shell passes given: 457
         {2, 1}, {15, 1}, {185, 1}});  // full radiography of a side marked 1: 931
    B_ASSIGN();
    const std::vector<std::int64_t> own = {797, 457, 931, 881, 882, 883, 884, 250, 941, 21};
    std::vector<std::int64_t> numbers;
    for (std::int64_t n : postedNumbers()) {
        if (std::find(own.begin(), own.end(), n) != own.end()) numbers.push_back(n);
    }
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{941, 797, 457, 931}));
    EXPECT_EQ(item(in::RearHeadType), 7.0f);
    EXPECT_EQ(item(in::ShellType), 1.0f);
    EXPECT_EQ(item(in::FrontHeadDiameterOption), 2.0f);
    EXPECT_EQ(item(in::TubeSideLands), 1.0f);
}

// --- B_ASGSPC -------------------------------------------------------------------

TEST_F(Assignment, FrontHeadFiveForcesItsCombination) {
    struct Case {
        std::vector<ItemValue> items;
        bool warned;
    };
    const Case cases[] = {
        {{{201, 5}, {202, 2}, {203, 4}, {204, 1}, {207, 0}, {1152, 1}}, true},
        {{{201, 5}, {202, 7}, {203, 1}, {204, 2}, {207, 1}, {1152, 0}}, false},
        {{{201, 5}, {202, 7}, {203, 1}, {204, 2}, {207, 2}, {1152, 4}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items[4].value);
        fresh();
        set(c.items);
        MASTARR(comp::TubeSide, col::Passes) = 6.0f;
        for (int row : {3, 4, 12, 17, 31}) MASTARR(row, 2) = 1500.0f;
        B_ASGSPC();
        EXPECT_EQ(postedNumbers(),
                  c.warned ? std::vector<std::int64_t>{941} : std::vector<std::int64_t>{});
        EXPECT_EQ(item(in::RearHeadType), 7.0f);
        EXPECT_EQ(item(in::ShellType), 1.0f);
        EXPECT_EQ(item(in::FrontHeadDiameterOption), 2.0f);
        EXPECT_EQ(item(in::TubeSideLands), 1.0f);
        const bool raised = c.items[5].value < 2.0f;
        EXPECT_EQ(item(in::TubePasses), raised ? 2.0f : c.items[5].value);
        EXPECT_EQ(MASTARR(comp::TubeSide, col::Passes), raised ? 2.0f : 6.0f);
        EXPECT_EQ(EXCHTP(), 2.0f);
        for (int row : {3, 4, 12, 17, 31}) EXPECT_EQ(MASTARR(row, 2), 0.0f) << row;
    }
    fresh();
    set({{201, 2}, {202, 3}});
    MASTARR(comp::RearHeadCylinder, col::Material) = 1500.0f;
    B_ASGSPC();
    EXPECT_EQ(item(in::RearHeadType), 3.0f);
    EXPECT_EQ(MASTARR(comp::RearHeadCylinder, col::Material), 1500.0f);
    EXPECT_TRUE(posted().empty());
}

// --- head types -------------------------------------------------------------------

TEST_F(Assignment, HeadTypesDefaultToTwoAndShellTypeTenWarns) {
    float front = 0.0f, rear = 0.0f;
    assign::headTypes(front, rear);
    EXPECT_EQ(front, 2.0f);
    EXPECT_EQ(rear, 2.0f);
    EXPECT_TRUE(posted().empty());
    set({{201, 3}, {202, 7}, {203, 10}});
    assign::headTypes(front, rear);
    EXPECT_EQ(front, 3.0f);
    EXPECT_EQ(rear, 7.0f);
    set({{201, -1}, {203, 1}, {283, 1}});
    assign::headTypes(front, rear);
    EXPECT_EQ(front, 2.0f);
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{797, 797}));
}

// --- B_ASGCMP ---------------------------------------------------------------------

TEST_F(Assignment, ShellCylinderAndItsRing) {
    set({{451, 1500}, {454, 30}, {455, 29}, {456, 0.5f}, {457, 100}, {458, 12}, {459, 3}, {463, 7},
         {110, 0.75f}, {109, 1600}});
    std::int64_t c = 1;
    B_ASGCMP(c);
    expectCells({{1, 2, 1500}, {1, 3, 30}, {1, 13, 29}, {1, 4, 0.5f}, {8, 31, 0.5f}, {1, 9, 100},
                 {1, 23, 12}, {1, 24, 0}, {184, 11, 12}, {184, 10, 0.75f}, {184, 9, 1600},
                 {184, 2, 1600}, {1, 12, 12}, {101, 11, 3}, {50, 14, 3}, {1, 29, 7}});

    // A ring item 90 with no dimension 458 replaces it; the ring material falls
    // back on (184,9).
    fresh();
    set({{458, 0}, {90, 20}});
    MASTARR(comp::ShellRing, col::RingMaterial) = 1700.0f;
    B_ASGCMP(c);
    expectCells({{1, 23, 20}, {1, 24, 20}, {184, 11, 20}, {1, 12, 20}, {184, 2, 1700}, {184, 9, 1700}});
    // Item 90 with dimension 458 given keeps 458 in (1,23).
    fresh();
    set({{458, 12}, {90, 20}});
    MASTARR(comp::ShellRing, col::Material) = 1800.0f;
    MASTARR(comp::ShellRing, col::RingMaterial) = 1700.0f;
    B_ASGCMP(c);
    expectCells({{1, 23, 12}, {1, 24, 20}, {1, 12, 20}, {184, 2, 1800}});
}

TEST_F(Assignment, HeadCylindersKeepTheirThicknessForCladdingOption3) {
    for (float option : {3.0f, 0.0f}) {
        SCOPED_TRACE(option);
        fresh();
        set({{476, 1500}, {479, 30}, {480, 29}, {481, 0.5f}, {482, 40}, {483, 6}, {484, 2}, {488, 9},
             {147, option}});
        std::int64_t c = 2;
        B_ASGCMP(c);
        expectCells({{2, 2, 1500}, {2, 3, 30}, {2, 13, 29}, {2, 4, 0.5f}, {2, 19, 0.5f},
                     {2, 16, option == 3.0f ? 0.5f : 0.0f}, {2, 9, 40}, {2, 23, 6}, {2, 18, 6},
                     {2, 12, 6}, {102, 11, 2}, {2, 29, 9}});
    }
    // Without a thickness, (3,19) and (3,16) are not touched.
    fresh();
    set({{501, 1500}, {147, 3}});
    MASTARR(comp::RearHeadCylinder, col::ChannelBandThickness) = 4.0f;
    std::int64_t c = 3;
    B_ASGCMP(c);
    expectCells({{3, 19, 4}, {3, 16, 0}});
}

TEST_F(Assignment, KettleCylinderAndItsRing) {
    set({{551, 1500}, {554, 60}, {555, 58}, {556, 1}, {558, 0}, {559, 4}, {563, 5}, {1645, 30},
         {1646, 2}});
    MASTARR(comp::KettleRing, col::RingMaterial) = 1700.0f;
    std::int64_t c = comp::KettleShell;
    B_ASGCMP(c);
    expectCells({{127, 2, 1500}, {127, 3, 60}, {127, 10, 58}, {127, 13, 0}, {127, 4, 1},
                 {127, 24, 30}, {183, 11, 30}, {183, 10, 2}, {127, 12, 30}, {183, 2, 1700},
                 {127, 11, 4}, {127, 29, 5}});
    // Not a main cylinder: nothing.
    std::int64_t other = 8;
    B_ASGCMP(other);
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, col::Material), 0.0f);
}

// --- B_ASGSLT ---------------------------------------------------------------------

TEST_F(Assignment, CoverWithoutDiametersTakesItsNeighbours) {
    struct Case {
        const char* what;
        int cover;
        float option;       // item 204 or 205
        float exchanger;    // EXCHTP
        std::vector<Cell> given;
        float od, inside;   // (c,3), (c+3,23)
    };
    const std::vector<Cell> shell = {{1, 3, 30}, {1, 13, 29}};
    const Case cases[] = {
        {"head cylinder's", 5, 0, 1, {{2, 3, 24}}, 24, 0},
        {"shell's by option", 5, 1, 1, {{2, 3, 24}}, 30, 0},
        {"shell's when the cylinder has none", 6, 0, 2, {}, 30, 0},
        {"cylinder with only an inside diameter", 6, 0, 2, {{3, 13, 23}}, 0, 0},
        {"shell inside diameter", 5, 1, 1, {{1, 3, 0}}, 0, 29},
        {"none under exchanger type 3", 6, 1, 3, {}, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        set({{k.cover == 5 ? 204 : 205, k.option}}, shell);
        set({}, k.given);
        EXCHTP() = k.exchanger;
        const int b = k.cover == 5 ? 251 : 301;
        item(b + 1) = 1500.0f;
        std::int64_t c = k.cover;
        B_ASGSLT(c);
        EXPECT_EQ(MASTARR(k.cover, 2), 1500.0f);
        EXPECT_FLOAT_EQ(MASTARR(k.cover, 3), k.od);
        EXPECT_FLOAT_EQ(MASTARR(k.cover + 3, 23), k.inside);
    }
    // A cover with its own diameters, and the shell cover, take nobody's.
    fresh();
    set({{352, 1500}}, shell);
    std::int64_t c = 7;
    B_ASGSLT(c);
    EXPECT_EQ(MASTARR(comp::ShellCover, col::OutsideDiameter), 0.0f);
    set({{252, 1500}, {255, 25}, {256, 23}});
    c = 5;
    B_ASGSLT(c);
    EXPECT_EQ(MASTARR(comp::FrontHeadCover, col::OutsideDiameter), 25.0f);
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, col::CoverInsideDiameter), 23.0f);
}

TEST_F(Assignment, FlatCoverThicknessCappedUnderDesignCode2) {
    struct Case {
        float code, v, expected;
        bool noted;
    };
    const Case cases[] = {{2, 75, 60, true}, {2, 60, 60, false}, {2, 50, 50, false}, {1, 75, 75, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.code << " " << k.v);
        fresh();
        CURCMP() = 2.0f;
        set({{2, k.code}, {311, k.v}}, {{6, 1, 6}});
        std::int64_t c = 6;
        B_ASGSLT(c);
        EXPECT_EQ(MASTARR(comp::RearHeadCover, col::ShapeValue), k.expected);
        if (k.noted) {
            EXPECT_EQ(posted(), (std::vector<Posted>{{21, "Note", 6, 0, 0}}));
            EXPECT_EQ(CURCMP(), 6.0f);
        } else {
            EXPECT_TRUE(posted().empty());
            EXPECT_EQ(CURCMP(), 2.0f);
        }
    }
}

TEST_F(Assignment, KettleReducerTakesTheKettleMaterial) {
    struct Case {
        float item401, item402, type, material;
    };
    const Case cases[] = {{0, 0, 6, 1500}, {1, 1600, 6, 1600}, {2, 0, 0, 1500}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item401);
        fresh();
        set({{401, k.item401}, {402, k.item402}, {405, 40}, {427, 3}}, {{127, 2, 1500}});
        std::int64_t c = comp::KettleReducer;
        B_ASGSLT(c);
        expectCells({{126, 1, k.type}, {126, 2, k.material}, {126, 3, 40}, {126, 11, 3}});
    }
}

TEST_F(Assignment, CoverCellsByCoverType) {
    // Type 4 front cover: item 280 first, then item 111, then item 280 again as b+29.
    set({{280, 3}, {154, 2}, {111, 1.5f}, {264, 0.25f}, {277, 8}, {564, 9}, {263, 11}, {257, 0.75f}},
        {{5, 1, 4}});
    std::int64_t c = 5;
    B_ASGSLT(c);
    expectCells({{5, 12, 3}, {5, 22, 2}, {5, 18, 3}, {5, 5, 0.25f}, {105, 11, 8}, {5, 21, 8},
                 {28, 16, 9}, {28, 17, 11}, {5, 4, 0.75f}, {8, 19, 0.75f}, {8, 10, 1.5f}});

    // Type 1 shell cover: (7,9) and (7,10) from items 366 and 368.
    fresh();
    set({{380, 5}, {366, 6}, {368, 7}, {359, 8}, {358, 9}}, {{7, 1, 1}});
    c = 7;
    B_ASGSLT(c);
    expectCells({{7, 12, 5}, {7, 18, 5}, {7, 9, 6}, {7, 10, 7}, {7, 11, 9}});

    // Rear cover of type 5 with both dimensions: (6,10), (6,11) cleared; type 2
    // keeps them and takes (6,12) from item 310.
    for (float type : {5.0f, 2.0f}) {
        fresh();
        set({{309, 4}, {308, 3}, {310, 2}}, {{6, 1, type}});
        c = 6;
        B_ASGSLT(c);
        const bool cleared = type == 5.0f;
        expectCells({{6, 10, cleared ? 0.0f : 4.0f}, {6, 11, cleared ? 0.0f : 3.0f},
                     {6, 12, cleared ? 0.0f : 2.0f}});
    }
    // Rear cover code 8 takes (6,11) from item 212; the cover's own code is kept
    // under design codes above 1; item 313 (b+12) stands in for a missing b+8.
    fresh();
    set({{301, 8}, {212, 13}, {313, 14}});
    CURCOD() = 2.0f;
    c = 6;
    B_ASGSLT(c);
    expectCells({{6, 11, 13}, {6, 10, 14}, {6, 31, 8}});
}

TEST_F(Assignment, CoverCladdingOfTheCoverRows) {
    set({{253, 1600}, {270, 0.2f}}, {{9, 25, 1}});
    std::int64_t c = 5;
    B_ASGSLT(c);
    expectCells({{118, 2, 1600}, {118, 4, 0.2f}});
    // Rows already set are kept; without cladding the material is not taken.
    fresh();
    set({{303, 1600}, {320, 0.2f}}, {{9, 25, 1}, {119, 2, 1700}, {119, 4, 0.1f}});
    c = 6;
    B_ASGSLT(c);
    expectCells({{119, 2, 1700}, {119, 4, 0.1f}});
    fresh();
    set({{353, 1600}, {370, 0.2f}});
    c = 7;
    B_ASGSLT(c);
    expectCells({{120, 2, 0}, {120, 4, 0.2f}});
}

// --- shell passes -----------------------------------------------------------------

TEST_F(Assignment, ShellPassesByDiameter) {
    struct Case {
        int system;
        float od, id;
        std::vector<ItemValue> items;
        float preset, passes;
        bool warned;
    };
    const std::vector<ItemValue> four = {{3861, 1}, {3862, 1}, {3863, 1}, {3864, 1}};
    const Case cases[] = {
        {1, 20, 0, four, 0, 4, true},
        {1, 24, 0, four, 0, 4, true},
        {1, 30, 0, four, 0, 3, true},
        {1, 48, 0, four, 0, 3, true},
        {1, 60, 59, four, 0, 2, true},
        {1, 72, 0, four, 0, 2, true},
        {1, 80, 0, four, 0, 4, true},
        {2, 1524, 0, four, 0, 2, true},   // 60 in
        {3, 0, 762, four, 0, 3, true},    // inside diameter 30 in
        {1, 60, 0, {{3861, 2}}, 0, 1, false},
        {1, 20, 0, {{3861, -1}, {3864, 2}}, 0, 2, true},
        {1, 60, 0, {{137, 3}}, 0, 3, true},
        {1, 60, 0, {{137, 1}}, 0, 0, false},
        {1, 20, 0, {{137, 5}, {3861, 1}, {3862, 1}}, 0, 0, false},
        {1, 20, 0, four, 1, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "D " << k.od << "/" << k.id << " system " << k.system);
        fresh(k.system);
        set(k.items, {{1, 3, k.od}, {1, 13, k.id}, {1, 18, k.preset}});
        assign::shellPasses();
        EXPECT_EQ(MASTARR(comp::ShellCylinder, col::ShellPasses), k.passes);
        EXPECT_EQ(postedNumbers(),
                  k.warned ? std::vector<std::int64_t>{457} : std::vector<std::int64_t>{});
    }
}

// --- run-wide diameters, pressure scale, final cells, kettle weir -----------------

TEST_F(Assignment, RunWideCells) {
    MASTARR(comp::ShellCylinder, col::OutsideDiameter) = 30.0f;
    MASTARR(comp::ShellCylinder, col::InsideDiameter) = 29.0f;
    cells::ShellInsideDiameter() = 28.0f;
    assign::runDiameters();
    expectCells({{123, 9, 30}, {123, 10, 28}});

    EXCHTP() = 5.0f;
    cells::ShellExtraAllowance() = 4.0f;
    assign::noTubesheetSection();
    EXPECT_EQ(cells::TubeExtraAllowance(), 4.0f);
    EXCHTP() = 1.0f;
    cells::ShellExtraAllowance() = 5.0f;
    assign::noTubesheetSection();
    EXPECT_EQ(cells::TubeExtraAllowance(), 4.0f);

    for (auto [system, scale] : {std::pair{1, 1.0f}, {2, 10.0f}, {3, 100.0f}}) {
        fresh(system);
        set({{2904, 1}, {2905, 2}, {2906, 3}}, {{124, 1, 150}, {125, 1, 300}});
        assign::pressureScale();
        expectCells({{124, 23, 150 / scale}, {125, 23, 300 / scale}, {5, 29, 1}, {6, 29, 2}, {7, 29, 3}});
    }

    fresh();
    set({{220, 1600}, {221, 1700}, {239, 2}}, {{2, 1, 25}, {3, 1, 24}});
    assign::finalCells();
    expectCells({{185, 2, 1600}, {186, 2, 1600}, {187, 2, 0}, {188, 2, 0}, {37, 16, 2}});
}

TEST_F(Assignment, KettleWeir) {
    struct Case {
        float shell, item1755;
        float nozzleLocation;  // of nozzle 64
        float type, material;
    };
    const Case cases[] = {
        {6, 1, 0, 0, 5}, {6, 0, 0, -1, 0}, {6, 0, 8, 0, 5}, {6, 2, 8, -1, 0}, {1, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.item1755 << " " << k.nozzleLocation);
        fresh();
        set({{203, k.shell}, {1401, 5}, {1755, k.item1755}}, {{64, 5, k.nozzleLocation}});
        assign::kettleWeir();
        expectCells({{46, 1, k.type}, {46, 2, k.material}});
    }
}

// --- cladding and radiography -----------------------------------------------------

TEST_F(Assignment, CladdingOnAndOff) {
    // Off: no cladding cell, and (8,25) cleared.
    set({{184, 0}, {185, 2}, {452, 1500}, {462, 0.25f}});
    assign::claddingSwitches();
    assign::claddingCells();
    expectCells({{9, 25, 0}, {8, 25, 0}, {1, 25, 0}, {1, 27, 0}});

    // On: every clad part with its material, its own thickness or the default.
    for (int system : {1, 2}) {
        fresh(system);
        const float standard = system == 1 ? 0.125f : 3.0f;
        set({{184, 1}, {185, 1}, {452, 1500}, {462, 0.25f}, {477, 1501}, {552, 1502}, {186, 1503},
             {187, 0.5f}, {403, 1504}});
        assign::claddingSwitches();
        assign::claddingCells();
        expectCells({{9, 25, 1}, {8, 25, 1}, {1, 25, 1500}, {1, 27, 0.25f}, {2, 25, 1501},
                     {2, 27, standard}, {127, 25, 1502}, {127, 27, standard}, {123, 25, 1503},
                     {123, 27, 0.5f}, {126, 25, 1504}, {126, 27, standard}, {3, 25, 0}, {3, 27, 0}});
    }
}

TEST_F(Assignment, FrontCoverCladdingFromTheGeneralItem) {
    // Item 1004 with a front cover cladding thickness and no front cover cladding.
    set({{184, 1}, {1004, 1600}, {270, 0.2f}});
    assign::claddingSwitches();
    EXPECT_EQ(item(in::FrontCoverCladdingMaterial), 1600.0f);
    EXPECT_EQ(item(in::CladdingInThickness), 2.0f);
    assign::claddingCells();
    expectCells({{8, 25, 2}, {5, 25, 1600}, {5, 27, 0.2f}});

    // Its own material is kept; item 185 given stays.
    fresh();
    set({{184, 1}, {1004, 1600}, {270, 0.2f}, {253, 1700}, {185, 1}});
    assign::claddingSwitches();
    EXPECT_EQ(item(in::FrontCoverCladdingMaterial), 1700.0f);
    EXPECT_EQ(item(in::CladdingInThickness), 1.0f);

    // A thickness without material still goes to (5,27) and makes item 185 2.
    fresh();
    set({{184, 1}, {270, 0.2f}});
    assign::claddingSwitches();
    assign::claddingCells();
    expectCells({{5, 27, 0.2f}, {5, 25, 0}, {8, 25, 0}});
    EXPECT_EQ(item(in::CladdingInThickness), 2.0f);
}

TEST_F(Assignment, Radiography) {
    struct Case {
        float code, item15, item185, item16, flag825;
        float preset1025;
        float r1025, r1024;
        std::vector<std::int64_t> messages;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 0, 0, 2, 1, {}},
        {1, 1, 1, 1, 1, 0, 0, 0, {931, 931}},
        {1, 0, 0, 1, 0, 0, 1, 2, {}},
        {1, 0, 2, 0, 0, 0, 2, 1, {}},
        {1, 0, 0, 0, 2, 3, 3, 2, {}},
        {0, 1, 0, 0, 0, 0, 2, 1, {}},
        {2, 1, 1, 1, 0, 0, 0, 0, {}},
        {4, 0, 2, 0, 2, 0, 0, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "code " << k.code << " items " << k.item15 << "/" << k.item185
                                        << " " << k.item16 << "/" << k.flag825);
        fresh();
        DesignCodeSpec() = k.code;
        set({{15, k.item15}, {185, k.item185}, {16, k.item16}}, {{8, 25, k.flag825}, {10, 25, k.preset1025}});
        assign::radiography();
        expectCells({{10, 25, k.r1025}, {10, 24, k.r1024}});
        EXPECT_EQ(postedNumbers(), k.messages);
    }
}

// --- nozzle roles -----------------------------------------------------------------

TEST_F(Assignment, NozzleRoles) {
    struct Nozzle {
        int n;
        float location, role;
    };
    struct Case {
        const char* what;
        float shell;
        std::vector<Nozzle> nozzles;
        float preset, result;
        std::vector<Nozzle> roles;  // (n,8) afterwards
        std::vector<std::int64_t> messages;
    };
    const Case cases[] = {
        {"end inlet marked", 1, {{61, 3, 1}, {62, 7, 0}}, 0, 1, {{61, 0, 1}, {62, 0, 0}}, {}},
        {"middle inlet marked", 1, {{61, 6, 1}}, 0, 2, {{61, 0, 1}}, {}},
        {"both unmarked", 1, {{61, 3, 0}, {62, 7, 0}}, 0, 2, {{61, 0, 2}, {62, 0, 1}}, {881}},
        {"later end nozzle wins", 1, {{61, 4, 0}, {63, 5, 0}, {65, 3.5f, 3}}, 0, 1,
         {{61, 0, 0}, {63, 0, 0}, {65, 0, 1}}, {882}},
        {"last nozzle, middle only", 1, {{70, 6.5f, 0}}, 0, 2, {{70, 0, 1}}, {881}},
        {"role already set", 1, {{61, 3, 0}}, 1, 1, {{61, 0, 0}}, {}},
        {"not shell type 1", 2, {{61, 3, 0}}, 0, 0, {{61, 0, 0}}, {}},
        {"no candidate", 1, {{61, 5, 0}, {62, 2, 0}}, 0, 0, {{61, 0, 0}}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        item(in::ShellType) = k.shell;
        cells::InletNozzleEnd() = k.preset;
        for (const Nozzle& z : k.nozzles) {
            MASTARR(z.n, 5) = z.location;
            MASTARR(z.n, 8) = z.role;
        }
        assign::nozzleRoles();
        EXPECT_EQ(cells::InletNozzleEnd(), k.result);
        for (const Nozzle& z : k.roles) EXPECT_EQ(MASTARR(z.n, 8), z.role) << "nozzle " << z.n;
        EXPECT_EQ(postedNumbers(), k.messages);
    }
}

// --- baffle spacings --------------------------------------------------------------

TEST_F(Assignment, BaffleSpacingsByShellType) {
    struct Case {
        const char* what;
        float shell, type, length, spacing, count, centre;  // centre: (39,23)
        std::vector<ItemValue> items;
        std::vector<Cell> expected;
        std::vector<std::int64_t> messages;
    };
    const Case cases[] = {
        {"single segmental, shell 1", 1, 1, 120, 10, 11, 0, {},
         {{40, 30, 20}, {40, 28, 10}, {39, 29, 100}, {39, 5, 11}}, {}},
        {"odd count kept for shell 1", 1, 4, 120, 10, 13, 0, {},
         {{40, 30, 10}, {40, 28, 0}, {39, 29, 120}, {39, 5, 13}}, {}},
        // 13 -> 12; L0 = 10 x 10; middle = 150 - 100 - 8 - 6 = 36.
        {"split flow, end spacings given", 3, 1, 150, 10, 13, 0, {{222, 8}, {223, 6}},
         {{39, 5, 12}, {41, 30, 36}, {39, 29, 136}, {44, 30, 1}, {40, 30, 28}}, {883}},
        {"split flow, middle by default", 3, 4, 120, 10, 13, 0, {},
         {{39, 5, 12}, {41, 30, 20}, {39, 29, 120}, {40, 30, 10}}, {883}},
        {"split flow, middle from (39,23)", 5, 4, 120, 10, 12, 25, {},
         {{39, 5, 12}, {41, 30, 25}, {39, 29, 125}, {40, 30, 12.5f}}, {}},
        {"shell 9 takes no (39,23)", 9, 4, 120, 10, 12, 25, {},
         {{41, 30, 20}, {39, 29, 120}}, {}},
        {"double split flow, middle from (39,23)", 4, 4, 200, 10, 8, 25, {},
         {{41, 30, 25}, {42, 30, 25}, {39, 29, 115}, {40, 30, 12.5f}}, {}},
        // 12 even; middle item 1262 = 30; (39,20) = 1 x 10; (40,30) = max(10/2, 30/3).
        {"split flow, type 5", 3, 5, 150, 10, 12, 0, {{1262, 30}, {1261, 2}, {1236, 1}},
         {{41, 30, 30}, {39, 29, 130}, {44, 30, 2}, {39, 20, 10}, {40, 30, 10}}, {}},
        // 13 -> 12; L0 = 10 x 8; middle = (200 - 80 - 20) / 3.
        {"double split flow", 4, 1, 200, 10, 13, 0, {{222, 10}, {223, 10}},
         {{39, 5, 12}, {41, 30, 100.0f / 3}, {42, 30, 100.0f / 3}, {39, 29, 180}, {44, 30, 1},
          {44, 31, 1}, {40, 30, 10 + 50.0f / 3}}, {884}},
        // middle = (200 - 80 - 20 - 20) / 2 = 40; centre 20.
        {"double split flow, centre given", 4, 1, 200, 10, 14, 0, {{222, 10}, {223, 10}, {1263, 20}},
         {{39, 5, 12}, {41, 30, 40}, {42, 30, 20}, {39, 29, 180}, {40, 30, 30}}, {884}},
        // 8 baffles: L0 = 40; middle 2 x 10; (44,30) 3, (44,31) 4;
        // (40,30) = max(10/3, 20/4, 20/5); (39,20) = 2 + 1 + 2 x 4.
        {"double split flow, type 5", 4, 5, 200, 10, 8, 0,
         {{1261, 3}, {1260, 4}, {1236, 2}, {1237, 1}, {1238, 2}},
         {{39, 5, 8}, {41, 30, 20}, {42, 30, 20}, {39, 29, 100}, {40, 30, 5}, {39, 20, 11}}, {}},
        // (39,20) = 1 + 1 + 2 x 10; (40,30) = 10 / 3.
        {"shell 1, type 5", 1, 5, 120, 10, 11, 0, {{1236, 2}, {1237, 1}, {1238, 1}},
         {{39, 29, 100}, {39, 20, 22}, {40, 30, 10.0f / 3}}, {}},
        {"shell 1, type 5 without supports", 6, 5, 120, 10, 11, 0, {{1236, -1}, {1237, 1}},
         {{39, 29, 100}, {39, 20, 0}, {40, 30, 10}}, {}},
        {"type 8: no baffles", 1, 8, 120, 10, 11, 0, {},
         {{40, 30, 0}, {39, 10, 0}, {39, 5, 0}, {40, 28, 0}, {39, 30, 120}, {39, 29, 0}}, {}},
        {"no tube length", 3, 1, 0, 10, 13, 0, {}, {{39, 5, 13}, {40, 30, 0}, {39, 29, 0}}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        set(k.items, {{38, 7, k.length}, {39, 1, k.type}, {39, 10, k.spacing}, {39, 5, k.count},
                      {39, 23, k.centre}});
        item(in::ShellType) = k.shell;
        assign::baffles();
        expectCells(k.expected);
        EXPECT_EQ(postedNumbers(), k.messages);
    }
}

// --- rear-head allowance ----------------------------------------------------------

TEST_F(Assignment, RearHeadAllowance) {
    struct Case {
        const char* what;
        int system;
        std::vector<ItemValue> items;
        float allowance;
        std::vector<Cell> expected;
    };
    const Case cases[] = {
        {"floating head, metric", 2, {{202, 5}}, 300, {{41, 31, 300}, {39, 21, 0}}},
        {"floating head, US", 1, {{202, 6}, {297, 1}}, 12, {{41, 31, 12}, {39, 21, 1}}},
        {"floating head, given", 1, {{202, 5}, {298, 5}}, 5, {{41, 31, 5}}},
        {"floating head kind 2 keeps (41,31)", 1, {{202, 5}, {297, 2}}, 12, {{41, 31, 7}, {39, 21, 2}}},
        {"U-tube, no items", 1, {{202, 7}}, 0.3937f, {{39, 21, 1}, {39, 22, 0}, {41, 31, 0.3937f}}},
        {"U-tube 1651 = 3", 2, {{202, 7}, {1651, 3}}, 0, {{39, 21, 2}, {39, 22, 3}, {41, 31, 7}}},
        {"U-tube 1651 = 5", 1, {{202, 7}, {1651, 5}}, 0, {{39, 21, 2}, {39, 22, 1}}},
        {"U-tube 297 = 3, metric", 2, {{202, 7}, {1651, 4}, {297, 3}}, 10,
         {{39, 21, 3}, {39, 22, 1}, {41, 31, 10}}},
        {"U-tube 297 = 4 in a kettle", 1, {{202, 7}, {1651, 2}, {297, 4}, {203, 6}}, 0.3937f,
         {{39, 21, 4}, {39, 22, 1}}},
        {"U-tube 297 = 4, shell 1", 1, {{202, 7}, {1651, 2}, {297, 4}, {203, 1}}, 0.3937f,
         {{39, 21, 4}, {39, 22, 2}}},
        {"U-tube 297 = 2", 1, {{202, 7}, {1651, 5}, {297, 2}, {298, 3}}, 0,
         {{39, 21, 2}, {39, 22, 0}, {41, 31, 7}}},
        {"U-tube, 1651 out of the table", 1, {{202, 7}, {1651, 9}, {298, 0.5f}}, 0.5f,
         {{39, 21, 1}, {39, 22, 0}, {41, 31, 0.5f}}},
        {"fixed tubesheets", 1, {{202, 1}, {298, 5}}, 0, {{41, 31, 7}, {39, 21, 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh(k.system);
        cells::RearFreeLength() = 7.0f;
        set(k.items);
        EXPECT_FLOAT_EQ(assign::rearHeadAllowance(), k.allowance);
        expectCells(k.expected);
    }
}

// --- end spacings -----------------------------------------------------------------

TEST_F(Assignment, EndSpacings) {
    struct Case {
        float length, central, allowance, front, rear;
        float r4129, r4229;
        bool warned;
    };
    const Case cases[] = {
        {120, 100, 0, 0, 0, 10, 10, false},
        {120, 100, 4, 0, 0, 8, 12, false},
        // Floating head in a metric job: allowance 300.
        {6000, 4800, 300, 0, 0, 450, 750, false},
        {120, 100, 4, -1, 5, 15, 5, false},
        {120, 100, 4, 5, 0, 5, 15, false},
        {120, 100, 4, 10, 10, 10, 10, false},
        {1000, 800.05f, 0, 100, 100, 100, 100, false},
        {1000, 801, 0, 100, 100, 99.5f, 99.5f, true},
        {1000, 799, 0, 100, 100, 100.5f, 100.5f, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.length << " " << k.central << " " << k.front << " " << k.rear);
        fresh();
        CURCMP() = 7.0f;
        set({{222, k.front}, {223, k.rear}}, {{38, 7, k.length}, {39, 29, k.central}});
        assign::endSpacings(k.allowance);
        EXPECT_FLOAT_EQ(cells::FrontEndLength(), k.r4129);
        EXPECT_FLOAT_EQ(cells::RearEndLength(), k.r4229);
        const std::vector<Posted> expected =
            k.warned ? std::vector<Posted>{{250, "Warning", 39, 0, 0}} : std::vector<Posted>{};
        EXPECT_EQ(posted(), expected);
        EXPECT_EQ(CURCMP(), 7.0f);
    }
}

}  // namespace
}  // namespace pyrle
