#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "input/assign_checks.h"
#include "input/assignment.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Cell;
using test::ItemValue;
using test::Posted;

// Product forms of the materials the stand-in library knows (record word 4).
std::map<std::int64_t, float> g_forms;

void formLibrary(float* selector, float*, float*, float*, std::int64_t* material, float*, float* values,
                 std::int64_t* status, char*, std::int32_t) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    const auto it = g_forms.find(*material);
    if (it == g_forms.end() || *selector != 1.0f) {
        *status = 2;
        return;
    }
    *status = 0;
    values[0] = static_cast<float>(*material);
    values[3] = it->second;
    values[4] = 1.0f;
}

class AssignChecks : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = formLibrary;
        host_.apply();
        g_forms = {{1500, 1.0f}, {1501, 25.0f}, {1502, 60.0f}, {1600, 60.0f}, {1700, 60.0f}};
        units(1);
    }
};

// --- B_ASGJEF ---------------------------------------------------------------------

TEST_F(AssignChecks, JointEfficiencyItemsCappedUnderDesignCode3) {
    set({{2, 3}, {591, 1.2f}, {579, 0.9f}});
    B_ASGJEF();
    EXPECT_EQ(item(591), 1.0f);
    EXPECT_EQ(item(579), 0.9f);
    fresh();
    set({{2, 1}, {591, 1.2f}, {579, 1.5f}});
    B_ASGJEF();
    EXPECT_EQ(item(591), 1.2f);
    EXPECT_EQ(item(579), 1.5f);
}

TEST_F(AssignChecks, SideItemsGoToTheirCells) {
    for (int n = 51; n <= 74; ++n) item(n) = static_cast<float>(n);
    B_ASGJEF();
    expectCells({{38, 20, 51}, {101, 14, 52}, {129, 14, 53}, {130, 14, 54}, {181, 14, 55}, {181, 15, 56},
                 {182, 14, 57}, {182, 15, 58}, {183, 14, 59}, {183, 15, 60}, {184, 14, 61},
                 {184, 15, 62}, {185, 14, 63}, {185, 15, 64}, {188, 14, 65}, {188, 15, 66},
                 {189, 14, 67}, {189, 15, 68}, {190, 14, 69}, {190, 15, 70}, {191, 14, 71},
                 {191, 15, 72}, {192, 14, 73}, {192, 15, 74}});
}

TEST_F(AssignChecks, TestPressureRatioOfEachSide) {
    struct Case {
        float given, test, design, ratio;
    };
    const Case cases[] = {
        {0, 0, 150, 1.43f},   // no test pressure, no item
        {1.3f, 0, 150, 1.3f},
        {0, 195, 150, 1.3f},
        {1.5f, 195, 150, 1.3f},
        {0, 195, 0, 1.43f},   // design pressure 0: no ratio, no infinity
        {0, 195, -1, 1.43f},  // design pressure given as zero
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.given << " " << k.test << "/" << k.design);
        fresh();
        set({{61, k.given}, {62, k.given}}, {{124, 2, k.test}, {124, 1, k.design}, {125, 2, k.test},
                                             {125, 1, k.design}});
        B_ASGJEF();
        EXPECT_FLOAT_EQ(MASTARR(184, 14), k.ratio);
        EXPECT_FLOAT_EQ(MASTARR(184, 15), k.ratio);
    }
}

// --- B_ASGMSC: which components exist --------------------------------------------

TEST_F(AssignChecks, UTubeBundleHasNoRearHeadTubesheetOrExpansionJoint) {
    set({{202, 7}, {1152, 1}, {201, 2}},
        {{3, 2, 1500}, {4, 2, 1500}, {6, 2, 1500}, {12, 2, 1500}, {18, 2, 1500}, {32, 2, 1500},
         {102, 2, 1500}, {117, 2, 1500}, {117, 5, 5}, {117, 1, 94}, {22, 2, 1500}, {22, 1, 11},
         {23, 2, 1500}, {23, 1, 11}, {105, 2, 1500}, {125, 8, 1}});
    B_ASGMSC();
    expectCells({{3, 2, 0}, {4, 2, 0}, {6, 2, 0}, {12, 2, 0}, {18, 2, 0}, {32, 2, 0}, {102, 2, 0},
                 {117, 2, 0}, {117, 5, 0}, {117, 1, 0}, {7, 2, 1}, {125, 8, 2}, {22, 2, 0}, {22, 1, 0},
                 {23, 2, 0}, {23, 1, 0}, {105, 2, 0}});
    EXPECT_EQ(item(205), 1.0f);
    EXPECT_EQ(item(1376), 1.0f);
    EXPECT_EQ(item(1152), 2.0f);

    // Rear bonnet flange with option 213 = 1 stays; shell cover 1 removes flange 23.
    fresh();
    set({{202, 7}, {1152, 4}, {213, 1}, {351, 1}, {201, 3}},
        {{22, 2, 1500}, {23, 2, 1500}, {7, 2, 1600}, {17, 2, 1500}, {31, 2, 1500}, {125, 8, 4}});
    B_ASGMSC();
    expectCells({{22, 2, 1500}, {23, 2, 0}, {7, 2, 1600}, {17, 2, 0}, {31, 2, 0}, {125, 8, 4}});
    EXPECT_EQ(item(1152), 4.0f);
}

TEST_F(AssignChecks, FixedTubesheetsHaveNoShellCover) {
    EXCHTP() = 1.0f;
    set({{201, 1}, {202, 3}},
        {{4, 2, 1500}, {7, 2, 1500}, {21, 2, 1500}, {21, 1, 11}, {23, 2, 1500}, {23, 1, 11},
         {35, 2, 1500}, {2, 2, 1600}});
    B_ASGMSC();
    expectCells({{4, 2, 0}, {7, 2, 0}, {21, 2, 0}, {21, 1, 0}, {23, 2, 0}, {23, 1, 0}, {35, 2, 0},
                 // Front head 1: its cylinder and cover flange; rear head 3 takes the front material.
                 {2, 2, 1600}, {19, 2, 1}, {3, 2, 1600}, {20, 2, 1}});
    EXPECT_EQ(item(251), 1.0f);
    EXPECT_EQ(item(301), 1.0f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{912, "Note", 0, 0, 0}}));
}

TEST_F(AssignChecks, CoverTypesRemoveTheirFlanges) {
    set({{251, 2}, {301, 3}},
        {{19, 2, 1500}, {33, 2, 1500}, {103, 2, 1500}, {19, 1, 11}, {20, 2, 1500}, {34, 2, 1500},
         {104, 2, 1500}, {20, 1, 11}});
    B_ASGMSC();
    expectCells({{19, 2, 0}, {33, 2, 0}, {103, 2, 0}, {19, 1, 0}, {20, 2, 0}, {34, 2, 0}, {104, 2, 0},
                 {20, 1, 0}});
}

TEST_F(AssignChecks, FloatingHeadsAndRearHeadEight) {
    set({{202, 5}}, {{3, 2, 1500}, {7, 2, 1600}});
    B_ASGMSC();
    expectCells({{3, 2, 0}, {4, 2, 1}, {7, 2, 1600}});

    fresh();
    EXCHTP() = 4.0f;
    set({{202, 6}, {213, 2}, {214, 2}},
        {{3, 2, 1500}, {3, 3, 30}, {22, 2, 1500}, {22, 1, 11}, {23, 2, 1500}, {21, 2, 1500},
         {35, 2, 1500}});
    B_ASGMSC();
    expectCells({{3, 2, 0}, {3, 3, 0}, {4, 2, 0}, {7, 2, 0}, {22, 2, 0}, {22, 1, 0}, {23, 2, 0},
                 {21, 2, 0}, {35, 2, 0}});

    fresh();
    EXCHTP() = 2.0f;
    set({{202, 8}}, {{4, 2, 1500}, {7, 2, 1500}, {23, 2, 1500}, {105, 2, 1500}});
    B_ASGMSC();
    expectCells({{4, 2, 0}, {7, 2, 0}, {23, 2, 0}, {105, 2, 0}, {125, 4, 3}, {32, 2, 1326}, {36, 2, 1326}});
}

TEST_F(AssignChecks, CoverTypeTenMovesHeadNozzlesOntoTheCovers) {
    set({{251, 10}, {202, 4}, {301, 10}},
        {{62, 5, 2}, {63, 5, 1}, {64, 5, 3}, {65, 5, 8}, {66, 5, 7}, {70, 5, 8.5f}});
    B_ASGMSC();
    // Rear head 4 limits its cover type to 1 first, so only the front moves.
    EXPECT_EQ(item(301), 1.0f);
    expectCells({{2, 2, 1}, {62, 5, 1}, {63, 5, 1}, {64, 5, 3}, {65, 5, 8}, {70, 5, 8.5f}, {3, 2, 1},
                 {34, 5, 1}});
    EXPECT_EQ(item(501), 1.0f);

    fresh();
    set({{202, 2}, {301, 10}}, {{65, 5, 8}, {66, 5, 7}, {70, 5, 8.5f}});
    B_ASGMSC();
    expectCells({{3, 2, 1}, {65, 5, 9}, {66, 5, 7}, {70, 5, 9}});
}

TEST_F(AssignChecks, NozzleAnglesAndExpansionJoint) {
    set({}, {{61, 2, 1500}, {61, 7, -5}, {61, 8, -1}, {62, 7, -5}, {1, 1, 53}});
    B_ASGMSC();
    expectCells({{61, 7, 0}, {61, 8, 0}, {62, 7, -5}, {117, 2, 1}});

    fresh();
    EXCHTP() = 2.0f;
    set({}, {{117, 1, 92}, {117, 2, 1500}});
    B_ASGMSC();
    EXPECT_EQ(MASTARR(117, 2), 0.0f);
}

TEST_F(AssignChecks, PitchBelowTheTubeDiameter) {
    CURCMP() = 5.0f;
    set({}, {{38, 6, 0.75f}, {38, 3, 0.75f}});
    B_ASGMSC();
    EXPECT_FLOAT_EQ(MASTARR(38, 6), 0.9375f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{181, "Warning", 38, 0, 0}}));
    EXPECT_EQ(CURCMP(), 38.0f);

    fresh();
    set({}, {{38, 6, 0.9375f}, {38, 3, 0.75f}});
    B_ASGMSC();
    EXPECT_FLOAT_EQ(MASTARR(38, 6), 0.9375f);
    EXPECT_TRUE(posted().empty());
}

TEST_F(AssignChecks, RearHeadCylinderOfTypes21And23) {
    set({}, {{3, 1, 21}, {2, 2, 1500}});
    B_ASGMSC();
    EXPECT_EQ(MASTARR(3, 2), 1500.0f);

    struct Case {
        float nozzleLocation, frontMaterial, coverMaterial, material;
    };
    const Case cases[] = {{8.5f, 1500, 1600, 1500}, {8, 0, 1600, 1600}, {8, 0, 0, 1}, {9, 1500, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nozzleLocation);
        fresh();
        EXCHTP() = 1.0f;
        set({}, {{3, 1, 23}, {64, 5, k.nozzleLocation}, {2, 2, k.frontMaterial}, {5, 2, k.coverMaterial}});
        B_ASGMSC();
        EXPECT_EQ(MASTARR(3, 2), k.material);
        EXPECT_EQ(MASTARR(3, 1), 21.0f);
        EXPECT_EQ(item(205), 2.0f);
    }
}

TEST_F(AssignChecks, FlangesOfHeadOptions) {
    set({{201, 4}, {202, 3}},
        {{17, 2, 1}, {18, 2, 1}, {21, 2, 1}, {22, 2, 1}, {23, 2, 1}, {31, 2, 1}, {32, 2, 1}, {35, 2, 1},
         {36, 2, 1}});
    B_ASGMSC();
    expectCells({{17, 2, 0}, {18, 2, 0}, {21, 2, 0}, {22, 2, 0}, {23, 2, 0}, {31, 2, 0}, {32, 2, 0},
                 {35, 2, 0}, {36, 2, 0}});

    struct Case {
        float front, item214, item208, rear;
        float f21, f18;
    };
    const Case cases[] = {{2, 0, 1, 1, 0, 0}, {3, 0, 1, 5, 1, 1}, {2, 1, 0, 1, 1, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.front << " " << k.item214 << " " << k.item208);
        fresh();
        set({{207, 1}, {201, k.front}, {214, k.item214}, {208, k.item208}, {202, k.rear}},
            {{17, 2, 1}, {31, 2, 1}, {21, 2, 1}, {35, 2, 1}, {18, 2, 1}, {32, 2, 1}});
        B_ASGMSC();
        expectCells({{17, 2, 0}, {31, 2, 0}, {21, 2, k.f21}, {35, 2, k.f21}, {18, 2, k.f18},
                     {32, 2, k.f18}});
    }
}

TEST_F(AssignChecks, CylinderDiametersOfPipesAndPlates) {
    struct Case {
        const char* what;
        int system;
        float material, od, id;
        float odAfter, idAfter;
    };
    const Case cases[] = {
        {"NPS 10, generic material", 1, 50, 10.75f, 10.02f, 10.75f, 0},
        {"no standard size: the next larger one", 1, 50, 10.5f, 10.0f, 10.5f, 0},
        {"above 24 in", 1, 50, 30, 29, 30, 29},
        {"10.75 in in millimetres", 2, 50, 273.05f, 254.5f, 273.05f, 0},
        {"above 24 in in millimetres", 3, 50, 700, 680, 700, 680},
        {"no inside diameter", 1, 50, 10.75f, 0, 10.75f, 0},
        {"seamless pipe", 1, 1500, 36, 35, 36, 0},
        {"welded pipe", 1, 1501, 10.75f, 10.02f, 10.75f, 0},
        {"plate", 1, 1502, 10.75f, 10.02f, 10.75f, 10.02f},
        {"material without data", 1, 150, 10.75f, 10.02f, 10.75f, 10.02f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh(k.system);
        set({}, {{1, 2, k.material}, {1, 3, k.od}, {1, 13, k.id}});
        B_ASGMSC();
        EXPECT_FLOAT_EQ(MASTARR(1, 3), k.odAfter);
        EXPECT_FLOAT_EQ(MASTARR(1, 13), k.idAfter);
    }
    // Every main cylinder is looked at.
    fresh();
    for (int j = 1; j <= 4; ++j) set({}, {{j, 2, 50}, {j, 3, 10.75f}, {j, 13, 10.02f}});
    B_ASGMSC();
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(MASTARR(j, 13), 0.0f) << j;
}

TEST_F(AssignChecks, CoverMaterialAndBaffleDiameter) {
    set({}, {{5, 2, 1102}, {6, 2, 1103}, {7, 2, 1102}, {1, 13, 30}, {39, 3, 14.9f}});
    B_ASGMSC();
    expectCells({{5, 2, 1}, {6, 2, 1103}, {7, 2, 1}});
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{463}));

    fresh();
    set({}, {{1, 3, 30}, {1, 13, 40}, {39, 3, 15}});
    B_ASGMSC();
    EXPECT_TRUE(posted().empty());
}

TEST_F(AssignChecks, UnitWithoutTubesheetSection) {
    EXCHTP() = 5.0f;
    set({{204, 1}, {205, 1}, {202, 2}},
        {{35, 2, 1}, {36, 2, 1}, {105, 2, 1}, {125, 8, 2}, {2, 2, 1500}, {3, 2, 1500}, {21, 2, 1},
         {22, 2, 1}});
    B_ASGMSC();
    expectCells({{35, 2, 0}, {36, 2, 0}, {105, 2, 0}, {125, 8, 0}, {2, 2, 0}, {3, 2, 0}, {21, 2, 0},
                 {22, 2, 0}});
}

TEST_F(AssignChecks, CladdingOptionWithAHeadThicknessAndOptions) {
    set({{147, 3}}, {{2, 4, 0.5f}, {2, 16, 0.5f}, {3, 16, 0.5f}});
    B_ASGMSC();
    EXPECT_EQ(item(147), 0.0f);
    expectCells({{2, 16, 0}, {3, 16, 0}});
    EXPECT_EQ(posted(), (std::vector<Posted>{{741, "Note", 0, 0, 0}}));

    fresh();
    DesignCodeSpec() = 4.0f;
    set({{202, 2}, {203, 6}, {1605, 2}, {1606, 1}});
    B_ASGMSC();
    EXPECT_EQ(item(205), 2.0f);
    expectCells({{28, 18, 2}, {29, 18, 1}});

    fresh();
    set({{203, 6}, {202, 5}, {213, 2}}, {{22, 2, 1}, {22, 1, 11}, {23, 2, 1}, {23, 1, 11}});
    B_ASGMSC();
    expectCells({{22, 2, 0}, {22, 1, 0}, {23, 2, 0}, {23, 1, 11}});
}

// --- B_ASGMSC: checks --------------------------------------------------------------

TEST_F(AssignChecks, FlangeDiametersBelowTheirBoltGroups) {
    CURCMP() = 3.0f;
    set({{202, 5}}, {{17, 3, 20}, {21, 3, 21}, {18, 3, 10}, {23, 3, 5}, {101, 6, 22}, {102, 6, 12},
                     {105, 6, 6}, {19, 3, 1}, {103, 6, 2}});
    B_ASGMSC();
    EXPECT_EQ(posted(), (std::vector<Posted>{{915, "Warning", 17, 20, 22},
                                             {915, "Warning", 21, 21, 22},
                                             {915, "Warning", 18, 10, 12},
                                             {915, "Warning", 23, 5, 6}}));
    EXPECT_EQ(CURCMP(), 23.0f);

    struct Case {
        float rear;
        std::vector<std::int64_t> flanges;
    };
    // Flange 18 has no bolt-group value and flange 23 no diameter: neither is compared.
    const Case cases[] = {{7, {17, 21}}, {1, {17}}, {2, {17}}, {3, {19, 20}}, {6, {17, 21}}, {4, {}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rear);
        fresh();
        item(202) = k.rear;
        for (int f = 17; f <= 23; ++f) MASTARR(f, 3) = 10.0f;
        for (int row = 101; row <= 105; ++row) MASTARR(row, 6) = 11.0f;
        MASTARR(102, 6) = 0.0f;
        MASTARR(23, 3) = 0.0f;
        B_ASGMSC();
        std::vector<std::int64_t> components;
        for (const Posted& p : posted()) {
            EXPECT_EQ(p.number, 915);
            components.push_back(p.component);
        }
        EXPECT_EQ(components, k.flanges);
    }
}

TEST_F(AssignChecks, OptionItems238And1685) {
    struct Case {
        float i238, i1685, i1736;
        float r238, r1685, r1736;
        bool noted;
    };
    const Case cases[] = {
        {2, 0, 0, 0, 0, 2, true},
        {0, 2, 1, 0, 0, 1, false},
        {2, 2, 3, 0, 0, 2, true},
        {1, 3, 0, 1, 3, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.i238 << " " << k.i1685 << " " << k.i1736);
        fresh();
        set({{238, k.i238}, {1685, k.i1685}, {1736, k.i1736}});
        B_ASGMSC();
        EXPECT_EQ(item(238), k.r238);
        EXPECT_EQ(item(1685), k.r1685);
        EXPECT_EQ(item(1736), k.r1736);
        EXPECT_EQ(postedNumbers(), k.noted ? std::vector<std::int64_t>{925} : std::vector<std::int64_t>{});
    }
}

TEST_F(AssignChecks, RadiographyUnderAsmeDivisions3And4) {
    for (float division : {3.0f, 4.5f}) {
        fresh();
        CURCMP() = 5.0f;
        set({{1998, division}, {15, 1}, {16, 1}});
        B_ASGMSC();
        EXPECT_EQ(posted(), (std::vector<Posted>{{926, "Warning", 0, 0, 0}, {927, "Warning", 0, 0, 0}}));
        EXPECT_EQ(CURCMP(), 0.0f);
    }
    fresh();
    CURCMP() = 5.0f;
    set({{1998, 2}, {15, 1}, {16, 1}});
    B_ASGMSC();
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(CURCMP(), 5.0f);
}

TEST_F(AssignChecks, FlangeTypes31And32WithTheirDimensionsBecome18) {
    set({}, {{17, 1, 31}, {17, 8, 1}, {17, 12, 2}, {17, 23, 3},
             {18, 1, 32}, {18, 8, 1}, {18, 12, 2}, {25, 24, 5},
             {22, 1, 11}, {29, 24, 7}});
    B_ASGMSC();
    expectCells({{17, 1, 18}, {24, 24, 31}, {18, 1, 32}, {25, 24, 0}, {22, 1, 11}, {29, 24, 7}});
}

// --- the flag list ------------------------------------------------------------------

TEST_F(AssignChecks, FlagList) {
    for (std::int64_t m : {1479, 7976, 4905, 4910, 4914, 4960, 7300}) EXPECT_TRUE(materialFlagged(m)) << m;
    for (std::int64_t m : {0, 1478, 4904, 4915, 7977, 1102}) EXPECT_FALSE(materialFlagged(m)) << m;

    // Covers 5 to 7 are flagged in rows 48 to 50 by their material's whole part.
    set({}, {{5, 2, 1479.6f}, {6, 2, 4915}, {7, 2, 4907}});
    B_ASGMSC();
    expectCells({{48, 19, 1}, {49, 19, 0}, {50, 19, 1}});
}

TEST_F(AssignChecks, FlagRoutineKeepsInsideTheMasterArray) {
    struct Case {
        std::int64_t material, component;
        int row;  // 0: nothing set
    };
    const Case cases[] = {{7976, 5, 48}, {4912, 157, 200}, {1479, -42, 1}, {4906, 158, 0}, {4906, -43, 0},
                          {4904, 5, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.material << " " << k.component);
        fresh();
        std::int64_t material = k.material;
        std::int64_t component = k.component;
        B_ASGFLG(material, component);
        for (int row = 1; row <= comp::MasterRows; ++row) {
            EXPECT_EQ(MASTARR(row, 19), row == k.row ? 1.0f : 0.0f) << "row " << row;
        }
    }
}

}  // namespace
}  // namespace pyrle
