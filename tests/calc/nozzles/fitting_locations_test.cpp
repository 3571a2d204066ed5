// Axial locations of fittings, nozzles, position rows and supports, and the
// tubesheet bands of a fixed-tubesheet unit. A US unit, L = 100 in between the
// tubesheets (s = 20), increments 1/16, 1/8, 2 and 1/2 in; clearances A = B =
// 1 in, C = D = 1/2 in unless row 128 gives them. Expected values are worked by
// hand in the comments.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calc/nozzles/nozzles.h"
#include "calc/shells/section_store.h"
#include "data/fitting_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/property.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

using test::Cell;

class FittingLocations : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        unit();
    }
    void next() {
        fresh();
        unit();
    }
    // End offsets: O(1) = S(17) + t31 = 2.5 + 0.125 = 2.625;
    // O(2) = 1.5 - 0.5 + S(21) 2 + t35 0.125 = 3.125; O(3) the same at the rear;
    // O(4) = S(18) + t32 = 2.5 + 0.125 = 2.625 (EXCHTP 1).
    static void unit() {
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::TwoInchesOr50mm) = 2.0f;
        RUNSET(run::HalfInchOr10mm) = 0.5f;
        CURCOD() = 1.0f;
        EXCHTP() = 1.0f;
        set({}, {{16, ZDIMA, 100.0f}, {1, ZOD, 24.0f},   {1, ZTKS, 0.5f},    {2, ZTKS, 0.375f},  {3, ZTKS, 0.375f},
                 {11, ZTKS, 1.5f},    {11, ZDIMC, 0.5f}, {12, ZTKS, 1.5f},   {12, ZDIMC, 0.5f},  {17, ZTKS, 2.5f},
                 {18, ZTKS, 2.5f},    {21, ZTKS, 2.0f},  {21, ZDIMC, 0.25f}, {21, ZDIMB, 0.25f}, {22, ZTKS, 2.0f},
                 {31, ZTKS, 0.125f},  {32, ZTKS, 0.125f}, {35, ZTKS, 0.125f}, {36, ZTKS, 0.125f}});
    }
    // Nozzle i on host h at a code, outside diameter d, flange outside diameter fl.
    static void nozzle(int i, float host, float code, float d, float fl) {
        set({}, {{60 + i, ZMAT, 1102.0f}, {60 + i, ZNO, code}, {60 + i, ZOD, d}, {60 + i, ZDIMF, host},
                 {80 + i, ZOD, fl}});
    }
};

struct EndCase {
    const char* what;
    float host, code, d, flange;
    std::vector<Cell> extra;
    float endDistance, location;
};

// r = max((d - 0.5) f + A, t + B + d/2, pad OD/2 + A + pad ZDIMA, flange OD/2 + C or D);
// location q = O(e) + r rounded up to 1/8 in, L - q at code 7, L + q at code 8.
TEST_F(FittingLocations, EndDistanceAndLocationByCode) {
    const std::vector<EndCase> cases{
        // 10.75 in at code 3, factor 80/100: 0.8 x 10.25 + 1 = 9.2; 3.125 + 9.2 = 12.325 -> 12.375.
        {"factor 0.8", 1, 3, 10.75f, 16, {{128, ZNO, 80}}, 9.2f, 12.375f},
        // factor 0.9 given as a ratio: 0.9 x 10.25 + 1 = 10.225; 13.35 -> 13.375.
        {"factor ratio", 1, 3, 10.75f, 16, {{128, ZNO, 0.9f}}, 10.225f, 13.375f},
        // option 1 (row 128) drops the factor: 10.25 + 1 = 11.25; 14.375.
        {"option 1", 1, 3, 10.75f, 16, {{128, ZNO, 80}, {128, ZDIME, 1}}, 11.25f, 14.375f},
        // a pad drops it too and governs: 24/2 + 1 + 0.5 = 13.5; 16.625.
        {"pad", 1, 3, 10.75f, 16, {{128, ZNO, 80}, {91, ZTKS, 0.375f}, {91, ZOD, 24}, {91, ZDIMA, 0.5f}}, 13.5f,
         16.625f},
        // below 8.625 in no factor; the flange governs: 11/2 + 0.5 = 6 (a = 5, t = 3.75); 9.125.
        {"flange", 1, 3, 4.5f, 11, {{128, ZNO, 80}}, 6.0f, 9.125f},
        // code 2 on the front head cylinder, tube side D = 0.75: 5.5 + 0.75 = 6.25; 2.625 + 6.25 = 8.875.
        {"front channel", 2, 2, 4.5f, 11, {{128, ZDIMD, 0.75f}}, 6.25f, 8.875f},
        // code 7: a = 5, t = 3.75, flange 4.5 + 0.5 = 5; q = 8.125; 100 - 8.125.
        {"code 7", 1, 7, 4.5f, 9, {}, 5.0f, 91.875f},
        // code 7 with factor 0.8: r = 9.2, q = 12.375; 87.625.
        {"code 7 factor", 1, 7, 10.75f, 16, {{128, ZNO, 80}}, 9.2f, 87.625f},
        // code 8 on the rear head cylinder: t = 0.375 + 1 + 2.25 = 3.625, flange 5; q = 7.625; 107.625.
        {"code 8", 3, 8, 4.5f, 9, {}, 5.0f, 107.625f},
        // code 1: the front cover's location.
        {"code 1", 5, 1, 4.5f, 9, {{5, ZDIMA, 12.0f}}, 5.0f, 12.0f},
        // code 9: rear tubesheet 101.5 + rear cover 14 + the nozzle's ZDIMD 6.
        {"code 9", 6, 9, 4.5f, 9, {{12, ZDIMA, 101.5f}, {6, ZDIMA, 14}, {61, ZDIMD, 6}}, 5.0f, 121.5f},
        // code 3.5: (3.5 - 2.5) x 20 = 20 on the shell.
        {"code 3.5", 1, 3.5f, 4.5f, 9, {}, 5.0f, 20.0f},
        // code 4.5 without baffle spaces: 2 x 20 = 40.
        {"code 4.5", 1, 4.5f, 4.5f, 9, {}, 5.0f, 40.0f},
        // code 5 with item 203 = 3: 0.5 x 80 + (2 - 0 - 0.5) = 41.5 between the baffles.
        {"code 5 baffles", 1, 5, 4.5f, 9, {{39, 29, 80}, {41, 29, 2}}, 5.0f, 41.5f},
        // a given location stays.
        {"given", 1, 3, 4.5f, 9, {{61, ZDIMA, 33}}, 5.0f, 33.0f},
    };
    for (const EndCase& c : cases) {
        next();
        nozzle(1, c.host, c.code, c.d, c.flange);
        set({}, c.extra);
        if (std::string(c.what) == "code 5 baffles") INPARR(in::ShellType) = 3.0f;
        B_FITLOC();
        EXPECT_NEAR(MASTARR(91, ZDIMH), c.endDistance, 1e-4) << c.what;
        EXPECT_NEAR(MASTARR(comp::FirstNozzle, ZDIMA), c.location, 1e-4) << c.what;
        EXPECT_EQ(CURCMP(), 0.0f) << c.what;
    }
}

// The shell-position exceptions, the baffle positions of arrangement 4, the
// rear-end rules and the position rows. A 4.5 in nozzle with a 9 in flange
// (r = 5 as in "code 7" above) unless a case gives it otherwise.
TEST_F(FittingLocations, LocationsByUnitAndArrangement) {
    struct Case {
        const char* what;
        float exchanger, host, code;
        std::vector<test::ItemValue> items;
        std::vector<Cell> extra;
        float location;
    };
    // Arrangement 4: gap = 2 - 0 - 0.5 = 1.5; (43,30) = 0.5 x 80 + 1.5 = 41.5,
    // (43,29) = 0.25 x (80 - 8) + 1.5 = 19.5, (43,31) = 2 x 41.5 - 19.5 = 63.5.
    const std::vector<Cell> baffles{{39, 29, 80}, {41, 29, 2}, {42, 30, 8}};
    const std::vector<Case> cases{
        // Shell type 40: code 4 at 0.25 L, code 6 at 0.75 L (no baffle spaces).
        {"type 40 code 4", 1, 1, 4, {}, {{1, ZTYP, 40}}, 25.0f},
        {"type 40 code 6", 1, 1, 6, {}, {{1, ZTYP, 40}}, 75.0f},
        // U-tube, whole part 5: 3 x 20 + 1.5 = 61.5.
        {"U-tube code 5.5", 2, 1, 5.5f, {}, {}, 61.5f},
        // Fixed kettle (type 60): step = ((100 - 1.5 - 1.5) - 2 (10 + 5)) / 3 = 22.3333,
        // p = 1.5 + 15 + 1.5 x 22.3333 = 50; the baffle spaces are not tried.
        {"fixed kettle code 5", 1, 1, 5, {{203, 3}}, {{1, ZTYP, 60}, {1, ZDIMA, 10}, {126, ZDIMA, 5},
                                                      {39, 29, 80}, {41, 29, 2}}, 50.0f},
        {"arrangement 4 code 4", 1, 1, 4, {{203, 4}}, baffles, 19.5f},
        {"arrangement 4 code 5", 1, 1, 5, {{203, 4}}, baffles, 41.5f},
        {"arrangement 4 code 6", 1, 1, 6, {{203, 4}}, baffles, 63.5f},
        // Floating head (type 3), rear head type 60: O(3) = S(22) 2 + 0.125 = 2.125,
        // q = 7.125, L - q = 92.875; tubes 90 - 1.5 = 88.5 < 92.875 + 2.25, so
        // 90 - 2 - 2.25 - 1.5 = 84.25.
        {"floating rear code 7", 3, 1, 7, {}, {{3, ZTYP, 60}, {38, ZDIMB, 90}}, 84.25f},
        // Rear axial nozzle (item 202 = 7): item 1814 = 2 gives 2.25 + 90.
        {"axial 1814 = 2", 1, 1, 7, {{202, 7}, {1814, 2}}, {{38, ZDIMB, 90}}, 92.25f},
        // item 1814 = 3 sets (24 + 4.5)/2 + 90 over a given location.
        {"axial 1814 = 3", 1, 1, 7, {{202, 7}, {1814, 3}}, {{38, ZDIMB, 90}, {61, ZDIMA, 33}}, 104.25f},
        // U-tube code 8 on the rear head cylinder: O(4) = 0, r = max(5, 0.375 + 1
        // + 2.25, 1, 4.5 + 0.5) = 5, q = 5: 120 - 10 - 5.
        {"U-tube code 8", 2, 3, 8, {}, {{12, ZDIMA, 120}, {7, ZDIMA, 10}}, 105.0f},
    };
    for (const Case& c : cases) {
        next();
        EXCHTP() = c.exchanger;
        nozzle(1, c.host, c.code, 4.5f, 9);
        set(c.items, c.extra);
        B_FITLOC();
        EXPECT_NEAR(MASTARR(comp::FirstNozzle, ZDIMA), c.location, 1e-4) << c.what;
    }

    // Position rows: code 2 at half the front head cylinder 31; code 8 at half
    // the rear one 21 past L (10.5 + 100), on a U-tube unit half the shell OD
    // (12 + 100); code 4.25 at 1.75 x 20; code 5 not at all on exchanger type 4.
    struct Row {
        float exchanger, code, location;
    };
    for (const Row& r : std::vector<Row>{{1, 2, 15.5f}, {1, 8, 110.5f}, {2, 8, 112.0f}, {1, 4.25f, 35.0f},
                                         {4, 5, 0.0f}}) {
        next();
        EXCHTP() = r.exchanger;
        set({}, {{51, ZMAT, 1}, {51, ZNO, r.code}, {2, ZDIMA, 31}, {3, ZDIMA, 21}});
        B_FITLOC();
        EXPECT_NEAR(MASTARR(51, ZDIMA), r.location, 1e-4) << r.exchanger << " code " << r.code;
    }
}

// Nozzles 61 (q = 12.375 or 87.625 as above) and 62 (4.5 in: q = 8.125, or
// 91.875 at code 7) with position row 51 at the same code.
TEST_F(FittingLocations, AlignmentTakesTheLargestAtCode3AndTheSmallestAtCode7) {
    set({}, {{128, ZNO, 80}, {51, ZMAT, 1}, {51, ZNO, 3}});
    nozzle(1, 1, 3, 10.75f, 16);
    nozzle(2, 1, 3, 4.5f, 9);
    B_FITLOC();
    expectCells({{61, ZDIMA, 12.375f}, {62, ZDIMA, 12.375f}, {51, ZDIMA, 12.375f}});

    next();
    set({}, {{128, ZNO, 80}});
    nozzle(1, 1, 7, 10.75f, 16);
    nozzle(2, 1, 7, 4.5f, 9);
    nozzle(3, 1, 7, 4.5f, 9);
    INPARR(2168) = 95.0f;  // nozzle 3 fixed where the job put it
    MASTARR(63, ZDIMA) = 95.0f;
    B_FITLOC();
    expectCells({{61, ZDIMA, 87.625f}, {62, ZDIMA, 87.625f}, {63, ZDIMA, 95.0f}});
}

// Vertical supports: support 47 at its code, h = its width 4, facing nozzle 61
// at 32 in (given), r = max(9.2 end distance, 16 flange)/2 = 8: clear when
// |32 - v| > 12; else before it at 32 - 4 - 2 - 8 = 18 or after it at
// 32 + 8 + 2 + 4 = 46.
TEST_F(FittingLocations, SupportMovesClearOfAShellNozzleAtItsAngle) {
    struct Case {
        float code, angle, location;
    };
    // 3 gives 10 (clear), 4 gives 30 (moved before), 4.5 gives 40 (after),
    // 4 at another angle stays at 30.
    for (const Case& c : std::vector<Case>{{3, 0, 10}, {4, 0, 18}, {4.5f, 0, 46}, {4, 90, 30}}) {
        next();
        set({}, {{128, ZNO, 80}, {123, 8, 2}, {121, ZNO, 4}, {47, ZMAT, 1176}, {47, ZNO, c.code},
                 {47, ZDIMB, c.angle}, {61, ZDIMA, 32}});
        nozzle(1, 1, 3, 10.75f, 16);
        B_FITLOC();
        EXPECT_NEAR(MASTARR(comp::FirstSupport, ZDIMA), c.location, 1e-4) << c.code << " at " << c.angle;
    }
}

// A horizontal support's material comes from the shell material's own record,
// whatever lookup ran before.
TEST_F(FittingLocations, HorizontalSupportMaterialIsTheShellMaterials) {
    withInstalledDatabank();
    auto supportMaterial = [this](float earlier) {
        next();
        set({}, {{123, 8, 1}, {1, ZMAT, 1109}, {47, ZMAT, 1176}, {47, ZNO, 3}, {38, ZDIMB, 190}});
        float t = 0.0f;
        PROP(propcode::Header, earlier, t, 0.0f, 0.0f);
        B_FITLOC();
        // (190 / 5) x 0.5 = 19.
        EXPECT_NEAR(MASTARR(comp::FirstSupport, ZDIMA), 19.0f, 1e-4);
        return MASTARR(comp::FirstSupport, ZDIMD);
    };
    const float a = supportMaterial(1102.0f);
    const float b = supportMaterial(1403.0f);
    EXPECT_GT(a, 0.0f);
    EXPECT_EQ(a, b);

    next();
    set({{236, 1176}}, {{123, 8, 1}, {1, ZMAT, 1109}, {47, ZMAT, 1176}, {47, ZNO, 3}});
    B_FITLOC();
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMD), 1176.0f);

    // Exchanger type 5 measures by the shell length: (150 / 5) x 0.5 = 15.
    next();
    EXCHTP() = 5.0f;
    set({}, {{123, 8, 1}, {1, ZMAT, 1109}, {1, ZDIMA, 150}, {47, ZMAT, 1176}, {47, ZNO, 3}, {38, ZDIMB, 190}});
    B_FITLOC();
    EXPECT_NEAR(MASTARR(comp::FirstSupport, ZDIMA), 15.0f, 1e-4);

    // Support 48 on type 4: code 8 limited to 7, (100 / 5) x 4.5 - 10 = 80.
    next();
    EXCHTP() = 4.0f;
    set({}, {{123, 8, 1}, {1, ZMAT, 1109}, {13, ZDIMA, 100}, {7, ZDIMB, 10}, {48, ZMAT, 1176}, {48, ZNO, 8},
             {38, ZDIMB, 190}});
    B_FITLOC();
    expectCells({{48, ZNO, 7}, {48, ZDIMA, 80}});
}

// Fittings. Expansion joint type 91: w = 4 + 5 x 2 = 14. Belt 115 type 94 at
// code 4: w = 3 + 5 x 1.5 = 10.5, 5.25 + 1 + O(2) 3.125 = 9.375 -> 9.5. Belt 116
// type 95 at code 6: w = 3 x 1 + 2 = 5, 100 - (2.5 + 1 + 3.125) = 93.375 -> 93.5.
TEST_F(FittingLocations, FittingsByCode) {
    const std::vector<Cell> fittings{{117, ZMAT, 1}, {117, ZTYP, 91}, {117, ZDIMC, 2}, {117, ZDIMD, 4},
                                     {115, ZMAT, 1}, {115, ZTYP, 94}, {115, ZNO, 4},   {115, ZDIMC, 1.5f},
                                     {115, ZDIMD, 3}, {116, ZMAT, 1}, {116, ZTYP, 95}, {116, ZNO, 6},
                                     {116, ZDIMC, 1}, {116, ZDIMD, 2}};
    set({}, fittings);
    B_FITLOC();
    // Joint defaulted to code 5: (5 - 2.5) x 20 = 50.
    expectCells({{117, ZNO, 5}, {117, ZDIMA, 50}, {120, ZDIMD, 14}, {115, ZDIMA, 9.5f}, {118, ZDIMD, 10.5f},
                 {116, ZDIMA, 93.5f}, {119, ZDIMD, 5}});

    // A support at code 5 moves the joint to 4.5: 40.
    next();
    set({}, fittings);
    set({}, {{48, ZMAT, 1176}, {48, ZNO, 5}});
    B_FITLOC();
    expectCells({{117, ZNO, 4.5f}, {117, ZDIMA, 40}});

    // A row at code 5 without material is no part there: the joint stays at 5.
    next();
    set({}, fittings);
    set({}, {{48, ZNO, 5}, {63, ZNO, 5}});
    B_FITLOC();
    expectCells({{117, ZNO, 5}, {117, ZDIMA, 50}});

    // Rear head arrangement 5: the joint sits at the rear head end, unplaced.
    next();
    set({{202, 5}}, fittings);
    B_FITLOC();
    expectCells({{117, ZNO, 9}, {117, ZDIMA, 0}});

    // A nozzle on the belt takes its location.
    next();
    set({}, fittings);
    nozzle(1, 115, 4, 4.5f, 9);
    B_FITLOC();
    expectCells({{61, ZDIMA, 9.5f}});
}

// Bands. Shell: stored allowance 0.125, Di = 23 + 0.25 = 23.25, T = 0.375,
// B = 1.8 sqrt(8.71875) = 5.314955; 0.3 Di = 6.975. Front channel: not stored,
// Di = 23, T = 0.375, B = 1.8 sqrt(8.625) = 5.286302, 0.3 Di = 6.9. A 10.75 in
// nozzle with a 10.02 in bore.
TEST_F(FittingLocations, LargeNozzlesLeaveTheTubesheetBands) {
    struct Case {
        const char* what;
        float host, code, given;
        bool fixed;
        float location;
        std::vector<Cell> after;
    };
    const std::vector<Case> cases{
        // x = 7 - 5.375 = 1.625; shift |5.314955 - 1.625| -> 3.75.
        {"front shell", 1, 3, 7, false, 10.75f, {}},
        // x = 100 - 5.375 - 93 - 1.5 = 0.125; shift 5.189955 -> 5.25, toward the front.
        {"rear shell", 1, 7, 93, false, 87.75f, {}},
        // x = 8 - 5.375 = 2.625; shift 2.661302 -> 2.6875; the channel grows with it.
        {"front channel", 2, 2, 8, false, 10.6875f,
         {{2, ZDIMC, 2.6875f}, {2, ZDIMA, 32.6875f}, {5, ZDIMA, 2.6875f}, {5, ZDIMH, 12.6875f}}},
        // Outside the band: x = 20 - 5.375 = 14.625.
        {"clear", 1, 3, 20, false, 20.0f, {}},
        // Fixed: stays, 966.
        {"fixed", 1, 3, 7, true, 7.0f, {}},
    };
    for (const Case& c : cases) {
        next();
        set({}, {{1, ZDIMH, 23}, {2, ZDIMH, 23}, {2, ZDIMA, 30}, {5, ZDIMH, 10}, {61, ZDIMA, c.given},
                 {61, ZDIMJ, 10.02f}});
        COMPRSLT.B(13, 1) = 0.125f;
        std::int64_t status = 0;
        DSKIO(2, 1, 1, 1, status);
        COMPRSLT.B(13, 1) = 0.0f;
        nozzle(1, c.host, c.code, 10.75f, 16);
        if (c.fixed) INPARR(2166) = 1.0f;
        B_FITLOC();
        EXPECT_NEAR(MASTARR(comp::FirstNozzle, ZDIMA), c.location, 1e-4) << c.what;
        expectCells(c.after);
        if (c.fixed) {
            const std::vector<test::Posted> p = posted();
            ASSERT_EQ(p.size(), 1u);
            EXPECT_EQ(p[0].number, 966);
            EXPECT_EQ(p[0].kind, "Warning");
            EXPECT_EQ(p[0].component, 61);
            EXPECT_NEAR(p[0].value1, 1.625f, 1e-4);
            EXPECT_NEAR(p[0].value2, 5.314955f, 1e-4);
            EXPECT_NEAR(FITBND.edge(2), 1.625f, 1e-4);
            EXPECT_NEAR(FITBND.opening(2), 10.02f, 1e-4);
            EXPECT_NEAR(FITBND.limit(2), 6.975f, 1e-4);
            EXPECT_NEAR(FITBND.bandLength(2), 5.314955f, 1e-4);
        } else {
            EXPECT_TRUE(postedNumbers().empty()) << c.what;
        }
    }

    // The channel flange at the tubesheet, a small bore, a shell without
    // diameter (no band), or a U-tube unit: nothing moves.
    for (const std::vector<Cell>& other : std::vector<std::vector<Cell>>{
             {{21, ZMAT, 1211}}, {{61, ZDIMJ, 6.5f}}, {{1, ZDIMH, 0}, {16, ZDIMA, 0}}, {}}) {
        next();
        if (other.empty()) EXCHTP() = 2.0f;
        set({}, {{1, ZDIMH, 23}, {61, ZDIMA, 7}, {61, ZDIMJ, 10.02f}});
        set({}, other);
        nozzle(1, 1, 3, 10.75f, 16);
        B_FITLOC();
        EXPECT_NEAR(MASTARR(comp::FirstNozzle, ZDIMA), 7.0f, 1e-4);
    }
}

}  // namespace
}  // namespace pyrle
