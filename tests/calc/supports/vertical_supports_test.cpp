// Vertical supports on lugs: the class tables, the lug polynomials, the bolt
// and standard bracket tables, base-plate growth, and driver runs worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "calc/shells/section_store.h"
#include "calc/supports/supports.h"
#include "calc/supports/vertical_supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/vertical_support_records.h"
#include "data/words.h"
#include "services/property.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

TEST(LugTables, ClassBreaksByLoadPerSupport) {
    struct Case {
        double P, F;
        int cls;
        bool beyond;
    } cases[] = {
        {10000, 1, 1, false},     {23499.9, 1, 1, false}, {23500, 1, 2, false},  // the break itself is class 2
        {44999, 1, 2, false},     {45000, 1, 3, false},   {70000, 1, 4, false},
        {99999, 1, 4, false},     {100000, 1, 4, true},   {250000, 1, 4, true},
        // SI: 23500 x 4.44822 = 104533.2 N
        {104533, 4.44822, 1, false}, {104534, 4.44822, 2, false},
        {std::nan(""), 1, 4, true},
    };
    for (const Case& c : cases) {
        bool beyond = false;
        EXPECT_EQ(lug::SupportClass(c.P, c.F, beyond), c.cls) << c.P;
        EXPECT_EQ(beyond, c.beyond) << c.P;
    }
    const auto& t = lug::ClassTable();
    EXPECT_EQ(t[0].minHeight, 6.0);
    EXPECT_EQ(t[3].minHeight, 30.0);
    EXPECT_EQ(t[2].radial, 7.0);
    EXPECT_EQ(t[3].radial, 8.0);
    EXPECT_EQ(t[3].width, 12.0);
    EXPECT_EQ(t[2].plate, 0.5);
    EXPECT_EQ(t[3].plate, 0.625);
}

TEST(LugTables, PolynomialsAtTheirEndsAndInside) {
    // At beta = 0.35 (beta^2 0.1225, ^3 0.042875, ^4 0.01500625), term by term.
    struct Case {
        int j;
        double beta, value;
    } cases[] = {
        {1, 0.0, 0.079968},    {4, 0.0, 0.008799},     {1, 0.35, 0.0389982},  {2, 0.35, 0.0374791},
        {3, 0.35, 0.0042447},  {4, 0.35, 0.0031226},   {1, 0.1, 0.0672964},
        // beta 0.125: 0.017010 - 0.0069504 - 0.0004655 + 0.0009011 - 0.0001535
        {3, 0.125, 0.0103417}, {0, 0.2, 0.0},          {5, 0.2, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(lug::Polynomial(c.j, c.beta), c.value, 2e-7) << c.j << " " << c.beta;
}

TEST(LugTables, LugCaseByPadAndSupportCount) {
    EXPECT_EQ(lug::LugCase(0.0, 2), 1);
    EXPECT_EQ(lug::LugCase(0.5, 2), 2);
    EXPECT_EQ(lug::LugCase(0.0, 3), 3);
    EXPECT_EQ(lug::LugCase(0.5, 4), 4);
    EXPECT_EQ(lug::LugCase(0.0, 1), 1);
}

TEST(LugTables, AnchorBoltAreasAndSizes) {
    const double pi = std::numbers::pi;
    // Sizes of the table take their area, others the full circle.
    EXPECT_DOUBLE_EQ(lug::BoltArea(1.0, 1.0), 0.606);
    EXPECT_DOUBLE_EQ(lug::BoltArea(0.5, 1.0), 0.1419);
    EXPECT_DOUBLE_EQ(lug::BoltArea(2.0, 1.0), 2.77);
    EXPECT_DOUBLE_EQ(lug::BoltArea(1.1, 1.0), pi * 1.21 / 4.0);
    EXPECT_NEAR(lug::BoltArea(25.4, 25.4), 0.606 * 645.16, 1e-9);  // 390.967 mm2
    EXPECT_DOUBLE_EQ(lug::BoltArea(27.0, 25.4), pi * 729.0 / 4.0);
    EXPECT_EQ(lug::BoltTable()[7].size, 1.375);
    EXPECT_EQ(lug::BoltTable()[7].area, 1.233);

    // Sb 20000: 0.1419 carries 2838, 2.77 carries 55400.
    struct Case {
        double uplift, Sb, L;
        int index;
    } cases[] = {
        {0, 20000, 1, 0},      {2837, 20000, 1, 0},  {2838, 20000, 1, 1},  // "exceeds": equal is not enough
        {22142.86, 20000, 1, 7}, {55399, 20000, 1, 12}, {55400, 20000, 1, -1},
        // 138 N/mm2 x 0.1419 x 645.16 = 12633.6 N; the next size 20121.2 N
        {13000, 138, 25.4, 1}, {12000, 138, 25.4, 0},
        {100, 0, 1, -1},  // no allowable carries nothing
    };
    for (const Case& c : cases) EXPECT_EQ(lug::BoltSizeFor(c.uplift, c.Sb, c.L), c.index) << c.uplift;

    // A 1.5 in bolt with a given area of 0.5 carries 10000 of 15000: the first
    // size above 1.5 (1.625, 1.78 x 20000 = 35600) serves, never 1.125, whose
    // 0.79 x 20000 = 15800 would also do.
    EXPECT_EQ(lug::BoltSizeFor(15000, 20000, 1.0, 1.5), 9);
    EXPECT_EQ(lug::BoltSizeFor(15000, 20000, 1.0, 2.0), -1);
    EXPECT_EQ(lug::BoltSizeFor(15000, 20000, 25.4, 38.1), 9);
}

TEST(LugTables, StandardBracketCapacitiesAndSizes) {
    // Form 1, size 1: 55.531 - 78.708 + 62.047 - 18.351 + 2.5795 - 0.12345 = 22.97505;
    // size 3 (9, 27, 81, 243): 61.29415; size 8 (64 ... 32768): 521.5854.
    // Form 2, size 1: 9.7906; size 2: 12.06411; size 8 (7.2043 x 512 = 3688.6016): 325.67547.
    struct Case {
        int form, size;
        double kN;
    } cases[] = {{1, 1, 22.97505}, {1, 2, 36.8166}, {1, 3, 61.29415}, {1, 8, 521.5854},
                 {2, 1, 9.7906},   {2, 2, 12.06411}, {2, 8, 325.67547}};
    for (const Case& c : cases)
        EXPECT_NEAR(lug::BracketCapacity(c.form, c.size), 1000.0 * c.kN, 1e-3) << c.form << " " << c.size;

    EXPECT_EQ(lug::BracketSize(1, 22975.0), 1);
    EXPECT_EQ(lug::BracketSize(1, 22975.1), 2);
    EXPECT_EQ(lug::BracketSize(2, 9810.0), 2);
    EXPECT_EQ(lug::BracketSize(2, 400000.0), 8);  // above every capacity

    const auto& t = lug::BracketTable();
    EXPECT_EQ(t[0].height, 125);
    EXPECT_EQ(t[7].height, 500);
    EXPECT_EQ(t[6].width, 355);
    EXPECT_EQ(t[3].offset1, 175);
    EXPECT_EQ(t[3].offset2, 325);
    EXPECT_EQ(t[7].plate, 20);
    EXPECT_EQ(lug::BracketCoefficients(2)[5], 0.04491);

    // Only design code 3 with form 1 or 2; a form above 2 has no capacities.
    EXPECT_EQ(lug::BracketForm(3.0f, 1.0f), 1);
    EXPECT_EQ(lug::BracketForm(3.0f, 2.0f), 2);
    EXPECT_EQ(lug::BracketForm(3.0f, 3.0f), 0);
    EXPECT_EQ(lug::BracketForm(3.0f, 0.0f), 0);
    EXPECT_EQ(lug::BracketForm(1.0f, 1.0f), 0);
    EXPECT_EQ(lug::BracketForm(4.0f, 2.0f), 0);
}

TEST(LugTables, BasePlateGrowsToTheLimitAndStops) {
    // Mb 10000, wb 4.5: sb = 13333.3 / tb^2 against 32400, so tb^2 >= 0.41152:
    // 0.625 gives 34133, 0.6875 gives 28209.4.
    lug::PlateGrowth g = lug::GrowBasePlate(10000, 4.5, 0.375, 32400, 0.0625);
    EXPECT_TRUE(g.settled);
    EXPECT_DOUBLE_EQ(g.tb, 0.6875);
    EXPECT_NEAR(g.stress, 28209.4, 0.1);
    // Within the limit it stays.
    g = lug::GrowBasePlate(1000, 4.5, 0.375, 32400, 0.0625);
    EXPECT_DOUBLE_EQ(g.tb, 0.375);
    // No limit to reach: the bound ends it.
    g = lug::GrowBasePlate(10000, 4.5, 0.375, 0.0, 0.0625, 5);
    EXPECT_FALSE(g.settled);
    EXPECT_DOUBLE_EQ(g.tb, 0.6875);
    g = lug::GrowBasePlate(10000, 4.5, 0.375, 32400, 0.0);
    EXPECT_FALSE(g.settled);
    EXPECT_DOUBLE_EQ(g.tb, 0.375);
    // A plate of no thickness yet carries nothing and grows.
    g = lug::GrowBasePlate(10000, 4.5, 0.0, 32400, 0.0625);
    EXPECT_DOUBLE_EQ(g.tb, 0.6875);
}

// Allowable 20000 psi and yield 36000 psi for every material, no weld flag.
float fixedProperty(std::int64_t code, float, float) { return code == propcode::Yield ? 36000.0f : 20000.0f; }
float noWeldFlag(float, float) { return 0.0f; }
int g_ringCalls = 0, g_skirtCalls = 0;
void ringStandIn() { ++g_ringCalls; }
void skirtStandIn() { ++g_skirtCalls; }

// A 48 in vertical shell of 0.5 in with 0.125 in allowance on four lugs, 100
// psi, 40000 lb full, no wind or earthquake (item 97 = 2), no pad (-1). The
// load per lug 10000 is class 1: Q 6, r 6, hmin 6, tg 0.375, d6 2, so b = 4,
// Db = 56 and e = 2.875.
class LugRun : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        verticalSupportCalls() = {&fixedProperty, &noWeldFlag, &ringStandIn, &skirtStandIn};
        prepare();
    }
    void TearDown() override {
        verticalSupportCalls() = EngineVerticalSupportCalls();
        SectionTest::TearDown();
    }
    void prepare(float system = 1.0f) {
        fresh(system);
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::TwoInchesOr50mm) = 2.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        CURCOD() = 1.0f;
        DesignCodeSpec() = 1.0f;
        set({{97, 2.0f}},
            {{1, 2, 1}, {1, 3, 48}, {1, 4, 0.5}, {124, 6, 0.125}, {124, 5, 300}, {124, 23, 100}, {123, 6, 40000},
             {123, 8, 2}, {130, 17, 1}, {47, 2, 1}, {48, 2, 1}, {49, 2, 1}, {50, 2, 1}, {6, 15, -1}});
    }
    // One call as the calculation section makes it; returns b.
    float call(float a = 0.0f) {
        float b = -99.0f;
        B_VERSUP(a, b);
        return b;
    }
    // Set B as the driver left it (the stored copy is the same).
    static float r1(int w) { return COMPRSLT.B(w, 1); }
    static float r2(int w) { return COMPRSLT.B(w, 2); }
    bool posted(std::int64_t number, std::int64_t component = 0) {
        const auto p = RecordsTest::posted();
        kept_.insert(kept_.end(), p.begin(), p.end());
        return std::any_of(kept_.begin(), kept_.end(), [&](const test::Posted& m) {
            return m.number == number && (component == 0 || m.component == component);
        });
    }
    std::vector<test::Posted> kept_;
};

TEST_F(LugRun, ClassOneLugsOnAQuietVessel) {
    const float b = call();
    EXPECT_EQ(b, 4.0f);
    EXPECT_EQ(r1(3), 4.0f);
    EXPECT_EQ(r1(1), 10000.0f);
    EXPECT_EQ(r1(8), 30.0f);  // 6 + OD/2
    EXPECT_EQ(r1(9), 7.5f);   // 4 x 0.375 + 6
    EXPECT_EQ(r1(55), 56.0f);
    EXPECT_EQ(r1(7), 2.875f);
    EXPECT_EQ(r1(4), 0.375f);
    // Case 3 (no pad, four lugs) at beta = 6/48. sh = 100 x 24 / 0.375 = 6400;
    // Dm = 6 x 48 x 40000 x 2.875 = 3.312e7, den = (25000 - 6400) 0.140625 =
    // 2615.625: required height sqrt(0.0103417 x 3.312e7 / 2615.625) = 11.4434,
    // so hl = 11.5.
    EXPECT_EQ(r1(19), 0.125f);
    EXPECT_NEAR(r1(20), 0.0103417f, 1e-7f);
    EXPECT_EQ(r1(20), r1(23));
    EXPECT_EQ(r1(53), 6400.0f);
    EXPECT_NEAR(r2(1), 0.096f, 1e-7f);
    EXPECT_NEAR(r1(25), 11.4434f, 1e-3f);
    EXPECT_EQ(r1(11), 11.5f);
    // Plate: 0.625 x 40000 / (11.5 x 20000 x 4) = 0.02717, 2 x 40000 x 2.875 /
    // (4 x 20000 x 132.25) = 0.02174, 0.5 x 40000 / (20000 x 6 x 4) = 0.04167,
    // 6/16 = 0.375 governs.
    EXPECT_NEAR(r1(30), 0.0271739f, 1e-6f);
    EXPECT_NEAR(r1(31), 0.0217391f, 1e-6f);
    EXPECT_NEAR(r1(32), 0.0416667f, 1e-6f);
    EXPECT_EQ(r1(33), 0.375f);
    EXPECT_EQ(r1(14), 0.375f);
    // (3.312e7 x 0.0103417 / (132.25 x 0.140625) + 6400) / 1.25 = 19853.8.
    EXPECT_NEAR(r1(50), 19853.8f, 0.5f);

    // Base plate: Fc = 10000, q = 10000 / 6.75, M1 = 0.125 q 6.375^2 =
    // 7526.04 above M2 = 0.25 (-10000) 6.375; wb = 4.5, limit 0.9 x 36000.
    // 6 M1 = 45156.25: 0.5 gives 40138.9, 0.5625 gives 31714.4.
    EXPECT_EQ(r1(58), -10000.0f);
    EXPECT_EQ(r1(59), 10000.0f);
    EXPECT_NEAR(r1(79), 7526.04f, 0.01f);
    EXPECT_EQ(r1(82), 4.5f);
    EXPECT_EQ(r1(85), 32400.0f);
    EXPECT_EQ(r1(83), 0.5625f);
    EXPECT_NEAR(r1(80), 31714.4f, 0.5f);
    // Gussets: J = 6 - 1 = 5; 10000 x 5 / 11.5 = 4347.83; theta = atan(3 /
    // 11.5) = 14.6209 degrees; 0.5 x 10000 / (cos^2 x 0.375 x 6) x (1 + 5) =
    // 30000 (1 + tan^2) / 2.25 = 14240.7.
    EXPECT_EQ(r1(65), 5.0f);
    EXPECT_NEAR(r1(70), 4347.83f, 0.01f);
    EXPECT_NEAR(r1(74), 14.6209f, 1e-3f);
    EXPECT_NEAR(r1(76), 14240.7f, 0.2f);

    // Bolts: hole 1.125, d = 1 with the tabulated 0.606, 1287 at 20000.
    EXPECT_EQ(r2(7), 1287.0f);
    EXPECT_EQ(r2(10), 1.0f);
    EXPECT_EQ(r2(12), 0.606f);
    EXPECT_NEAR(r2(11), 12120.0f, 0.01f);

    EXPECT_TRUE(postedNumbers().empty());
    expectCells({{121, 2, 30},  {121, 3, 7.5},  {121, 4, 3.75}, {121, 5, 11.5},
                                    {121, 6, 2},   {121, 7, 2},    {121, 8, 0.375}, {121, 9, 1.125},
                                    {121, 11, 11.5}, {121, 12, 6}, {47, 14, 4},    {47, 22, 28},
                                    {47, 4, 0.5625}, {50, 4, 0.5625}, {49, 10, 28}, {6, 15, 0}});
    // Stored as component 47.
    std::int64_t status = 0;
    DSKIO(1, 1, 0, 47, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(11, 1), 11.5f);
    EXPECT_EQ(COMPRSLT.A(12, 2), 0.606f);
    EXPECT_EQ(VSENRS.w(12), 40000.0f);
    EXPECT_EQ(VSENRS.w(14), 11.5f);
    EXPECT_EQ(VSENRS.w(17), 6.0f);
    EXPECT_EQ(CURCMP(), 47.0f);
}

TEST_F(LugRun, RingAndSkirtTakeOverAndLeaveTheOffset) {
    for (float option : {3.0f, 4.0f}) {
        prepare();
        g_ringCalls = g_skirtCalls = 0;
        cells::VerticalSupportSelector() = option;
        CURCMP() = 1.0f;
        EXPECT_EQ(call(2.5f), -99.0f) << option;
        EXPECT_EQ(CURCMP(), 47.0f);
        EXPECT_EQ(g_ringCalls, option == 3.0f ? 1 : 0);
        EXPECT_EQ(g_skirtCalls, option == 4.0f ? 1 : 0);
        EXPECT_EQ(MASTARR(121, 5), 0.0f);
        EXPECT_EQ(cells::GivenWearPlateThickness(), -1.0f);
        EXPECT_EQ(DSKIDX.first(47), 0);
    }
}

TEST_F(LugRun, SettledOffsetsPostTheShellWarnings) {
    // A given lug height of 11 below the required 11.4434: 106 under the lug;
    // the shell stress (3.312e7 x 0.0103417 / (121 x 0.140625) + 6400) / 1.25 =
    // 21223.7 above 20000: 722 under the supports. Only once a and b agree.
    MASTARR(121, 5) = 11.0f;
    call(0.0f);
    EXPECT_NEAR(r1(50), 21223.7f, 0.5f);
    EXPECT_FALSE(posted(106));
    EXPECT_FALSE(posted(722));
    call(4.0f);
    EXPECT_TRUE(posted(106, 124));
    EXPECT_TRUE(posted(722, 47));
    const auto it = std::find_if(kept_.begin(), kept_.end(), [](const test::Posted& m) { return m.number == 106; });
    ASSERT_NE(it, kept_.end());
    EXPECT_EQ(it->value1, 11.0f);
    EXPECT_NEAR(it->value2, 11.4434f, 1e-3f);
    EXPECT_EQ(CURCMP(), 47.0f);
}

TEST_F(LugRun, NoPadStaysNoPadOnEveryCall) {
    // -1: case 3 on the first call and on the next, though the cell now holds 0.
    call();
    EXPECT_EQ(cells::GivenWearPlateThickness(), 0.0f);
    const float p3 = static_cast<float>(lug::Polynomial(3, 0.125));
    EXPECT_EQ(r1(20), p3);
    call();
    EXPECT_EQ(cells::GivenWearPlateThickness(), 0.0f);
    EXPECT_EQ(r1(20), p3);
    EXPECT_EQ(r1(17), 0.0f);

    // 0 takes the corroded shell thickness as pad: case 4.
    prepare();
    cells::GivenWearPlateThickness() = 0.0f;
    call();
    EXPECT_EQ(cells::GivenWearPlateThickness(), 0.375f);
    EXPECT_EQ(r1(20), static_cast<float>(lug::Polynomial(4, 0.125)));
}

TEST_F(LugRun, GivenPlatesAreCheckedNotChanged) {
    // tg given 0.25 below r / 16 = 0.375: 98 under the lug. A given support
    // plate of 0.3 below 0.375: 748. The base plate of 0.3: q = 10000 / 6.5,
    // M1 = 0.125 q 6.25^2 = 7512.0, 6 M1 / (4.5 x 0.09) = 111289 above 32400
    // and its thickness given: 721 under the supports, the plate stays.
    set({}, {{121, 8, 0.25f}, {47, 4, 0.3f}});
    call();
    EXPECT_EQ(r1(14), 0.25f);
    EXPECT_EQ(r1(83), 0.3f);
    EXPECT_NEAR(r1(80), 111289.0f, 2.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, col::Thickness), 0.3f);
    EXPECT_TRUE(posted(98, 124));
    EXPECT_TRUE(posted(748, 124));
    EXPECT_TRUE(posted(721, 47));
    const auto it = std::find_if(kept_.begin(), kept_.end(), [](const test::Posted& m) { return m.number == 748; });
    ASSERT_NE(it, kept_.end());
    EXPECT_EQ(it->value1, 0.3f);
    EXPECT_EQ(it->value2, 0.375f);
    EXPECT_EQ(CURCMP(), 47.0f);
}

TEST_F(LugRun, LoadBeyondTheLastBreakStaysClassFour) {
    // 400000 / 4 = 100000 lb per lug: class 4 (bolt line 8 + 24, Q 12, width
    // 4 x 0.625 + 12 = 14.5, hmin 30) and suggestion 35.
    cells::FullWeight() = 400000.0f;
    call();
    EXPECT_EQ(r1(8), 32.0f);
    EXPECT_EQ(r1(54), 12.0f);
    EXPECT_EQ(r1(9), 14.5f);
    EXPECT_GE(r1(11), 30.0f);
    const auto p = RecordsTest::posted();
    const auto it = std::find_if(p.begin(), p.end(), [](const test::Posted& m) { return m.number == 35; });
    ASSERT_NE(it, p.end());
    EXPECT_EQ(it->kind, "Suggestion");
    EXPECT_EQ(it->component, 47);
}

TEST_F(LugRun, NoYieldLeavesTheBasePlateUnsizedAndSaysSo) {
    verticalSupportCalls().property = [](std::int64_t code, float, float) {
        return code == propcode::Yield ? 0.0f : 20000.0f;
    };
    call();
    EXPECT_EQ(r1(83), 0.375f);  // tg
    EXPECT_EQ(r1(80), 0.0f);
    const auto& lines = host_.rec().progress;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("B_VERSUP - base plate not checked") != std::string::npos;
    }));
}

TEST_F(LugRun, WindOrSeismicShareByLoadCase) {
    // Governing load per support 122,11 = 100 (the larger), 129,16 = 200
    // (wind), 129,17 = 300 (seismic), on each of the 4 supports: share 4 G.
    // The job's case wins; a job naming none takes run setting word 230, else
    // the larger (100); case 2 takes nothing, also no moment.
    struct Case {
        float item97, word230;
        float share;
    } cases[] = {{1, 0, 400}, {3, 0, 800}, {4, 0, 1200}, {0, 0, 400}, {2, 0, 0},
                 {0, 1, 400}, {3, 1, 800}, {2, 1, 0},   {0, 2, 0},   {0, 4, 1200}};
    for (const Case& c : cases) {
        prepare();
        RUNSET(run::SaddleLoadAddition) = c.word230;
        set({{97, c.item97}}, {{122, 11, 100}, {129, 16, 200}, {129, 17, 300}, {122, 14, 1000}, {122, 15, 2000}});
        call();
        EXPECT_EQ(r2(6), c.share) << c.item97 << " " << c.word230;
        EXPECT_EQ(r1(2), 40000.0f + c.share) << c.item97 << " " << c.word230;
        if (c.item97 == 2.0f) {
            // Uplift -Wv / n.
            EXPECT_EQ(r1(56), 0.0f);
            EXPECT_EQ(r1(58), -(40000.0f + c.share) / 4.0f);
        }
    }
    // Given supports count (item 98) wins over the support rows.
    prepare();
    set({{98, 2.0f}});
    call();
    EXPECT_EQ(r1(3), 2.0f);
    EXPECT_EQ(r1(1), 20000.0f);
}

TEST_F(LugRun, ShellOverstressedByPressureKeepsTheSmallestLug) {
    // 500 psi: sh = 32000 above 1.25 S = 25000. r2 w1 = 12000 / 25000 = 0.48,
    // r2 w2 = 12000 / 0.48 = 25000; the required heights stay 0, hl = hmin.
    MASTARR(comp::ShellSide, col::DesignPressureScaled) = 500.0f;
    call();
    EXPECT_NEAR(r2(1), 0.48f, 1e-6f);
    EXPECT_NEAR(r2(2), 25000.0f, 0.01f);
    for (int w = 25; w <= 29; ++w) EXPECT_EQ(r1(w), 0.0f) << w;
    EXPECT_EQ(r1(11), 6.0f);
}

TEST_F(LugRun, NegativeEccentricityBendsByItsMagnitude) {
    // d6 = 6 makes b = 0 and e = -1.125: sqrt(0.0103417 x 6 x 48 x 40000 x
    // 1.125 / 2615.625) = sqrt(51.2415) = 7.1583, hl = 7.25; no NaN anywhere.
    MASTARR(121, 6) = 6.0f;
    EXPECT_EQ(call(), 0.0f);
    EXPECT_EQ(r1(7), -1.125f);
    EXPECT_NEAR(r1(25), 7.1583f, 1e-3f);
    EXPECT_EQ(r1(11), 7.25f);
    for (int r = 1; r <= 2; ++r)
        for (int w = 1; w <= 100; ++w) EXPECT_TRUE(std::isfinite(COMPRSLT.B(w, r))) << r << " " << w;
    EXPECT_GT(r1(50), 0.0f);
}

TEST_F(LugRun, OverturningEnlargesTheAnchorBolts) {
    // Wind (item 97 = 3) with a moment of M ft-lb: Mt = 12 M, Fm = 4 Mt / (56 x
    // 4), uplift Fm - 10000 against 20000 x 0.606 = 12120.
    struct Case {
        float moment;
        float uplift, diameter, capacity, hole;
        bool enlarged, overturned;
    } cases[] = {
        // 1.8e6: uplift 22142.86; first size above it 1.375 (1.233 -> 24660).
        {150000, 22142.86f, 1.375f, 24660, 1.5f, true, false},
        // 6e6: uplift 97142.86 beyond 2.77 x 20000: d stays, the largest
        // capacity is kept and 428571 above 40000 is overturning.
        {500000, 97142.86f, 1.0f, 55400, 1.125f, false, true},
        // 1.2e6: uplift 11428.57 within 12120.
        {100000, 11428.57f, 1.0f, 12120, 1.125f, false, false},
    };
    for (const Case& c : cases) {
        prepare();
        kept_.clear();
        set({{97, 3.0f}}, {{122, 14, c.moment}});
        call();
        EXPECT_NEAR(r1(58), c.uplift, 0.05f) << c.moment;
        EXPECT_EQ(r2(10), c.diameter) << c.moment;
        EXPECT_NEAR(r2(11), c.capacity, 0.01f) << c.moment;
        EXPECT_EQ(r2(9), c.hole) << c.moment;
        EXPECT_EQ(MASTARR(121, 9), c.hole) << c.moment;
        EXPECT_EQ(posted(879), c.enlarged) << c.moment;
        EXPECT_EQ(posted(822), c.overturned) << c.moment;
    }
}

TEST_F(LugRun, StandardBracketsUnderCodeThree) {
    // Metric, form 2: P = 1000 kg is 9810 N, above size 1 (9790.6) and below
    // size 2 (12064.1).
    prepare(3.0f);
    RUNSET(run::ThicknessIncrement) = 1.0f;
    RUNSET(run::EighthInchOr3mm) = 3.0f;
    RUNSET(run::LengthFactor) = 25.4f;
    CURCOD() = 3.0f;
    RUNSET(run::BracketForm) = 2.0f;
    set({}, {{1, 3, 1000}, {1, 4, 10}, {124, 6, 0}, {124, 23, 1}, {123, 6, 4000}});
    call();
    EXPECT_EQ(r1(19), 2.0f);
    EXPECT_NEAR(r1(46), 7.2043f, 1e-6f);
    EXPECT_NEAR(r1(48), -0.92092f, 1e-6f);
    expectCells({{121, 2, 715}, {121, 3, 125}, {121, 4, 62.5}, {121, 5, 160}, {121, 6, 40},
                                    {121, 7, 2}, {121, 8, 6}, {121, 9, 30}, {121, 11, 160}});

    // A form above 2 has no capacities: the class tables design the lugs.
    prepare(3.0f);
    RUNSET(run::ThicknessIncrement) = 1.0f;
    RUNSET(run::EighthInchOr3mm) = 3.0f;
    RUNSET(run::LengthFactor) = 25.4f;
    CURCOD() = 3.0f;
    RUNSET(run::BracketForm) = 3.0f;
    set({}, {{1, 3, 1000}, {1, 4, 10}, {124, 6, 0}, {124, 23, 1}, {123, 6, 4000}});
    call();
    EXPECT_EQ(MASTARR(121, 6), 51.0f);  // d6 50 rounded up to 3 mm
    EXPECT_EQ(MASTARR(121, 3), 192.0f);  // 4 x 9.525 + 152.4 = 190.5 -> 192
    EXPECT_LT(r1(19), 0.35f);

    // US units, form 1: 10000 lb is 44482 N, above size 2 (36816.6): size 3 in
    // inches, 200 mm high, 160 wide, offset 140 + OD / 2.
    prepare();
    CURCOD() = 3.0f;
    RUNSET(run::BracketForm) = 1.0f;
    call();
    EXPECT_EQ(r1(19), 3.0f);
    EXPECT_NEAR(MASTARR(121, 5), 200.0f / 25.4f, 1e-4f);
    EXPECT_NEAR(MASTARR(121, 3), 160.0f / 25.4f, 1e-4f);
    EXPECT_NEAR(MASTARR(121, 2), 140.0f / 25.4f + 24.0f, 1e-4f);
    EXPECT_NEAR(MASTARR(121, 8), 8.0f / 25.4f, 1e-5f);
}

TEST_F(LugRun, ENBracketCheckUnderCodeFour) {
    // ea = 0.375, D = 47.25, m = 0.1875: De = 47.625. sigma_m = 100 x 47.625 /
    // 0.75 = 6350, nu2 = 6350 / 25000 = 0.254. lambda = 11.5 / sqrt(17.859375)
    // = 2.72123, nu1 = 0.217698, gamma = 1 / sqrt(0.36 + 1.088491 + 0.148102)
    // = 0.791412. K1 = 0.935484 / (0.388629 + sqrt(0.151032 + 0.044335)) =
    // 1.126231; allowable 1.25 K1 20000 = 28155.8. Fmax = 28155.8 x 0.140625 x
    // 11.5 / (0.791412 x 4) x min(1, 0.5 + 6.375 / 11.5) = 14383.5; Fb = 10000.
    DesignCodeSpec() = 4.0f;
    call();
    EXPECT_NEAR(VSENRS.w(1), 47.625f, 1e-4f);
    EXPECT_NEAR(VSENRS.w(6), 0.554348f, 1e-5f);
    EXPECT_EQ(VSENRS.w(9), 9.75f);
    EXPECT_EQ(VSENRS.w(10), 13.5f);
    EXPECT_EQ(VSENRS.w(19), 10000.0f);
    EXPECT_NEAR(VSENRS.w(30), 0.254f, 1e-6f);
    EXPECT_NEAR(VSENRS.w(28), 2.72123f, 1e-4f);
    EXPECT_NEAR(VSENRS.w(29), 0.217698f, 1e-5f);
    EXPECT_NEAR(VSENRS.w(32), 1.126231f, 1e-5f);
    EXPECT_NEAR(VSENRS.w(33), 28155.8f, 0.5f);
    EXPECT_NEAR(VSENRS.w(34), 14383.5f, 1.0f);
    // The page's en and en/D: the nominal thickness 0.5 and 0.5 / 47.625 =
    // 0.0104987; the factor the capacity used, gamma = 0.791412; the
    // shell-side design temperature 300.
    EXPECT_EQ(VSENRS.w(2), 0.5f);
    EXPECT_NEAR(VSENRS.w(3), 0.0104987f, 1e-6f);
    EXPECT_EQ(VSENRS.w(22), 0.375f);
    EXPECT_NEAR(VSENRS.w(27), 0.791412f, 1e-5f);
    EXPECT_EQ(VSENRS.w(36), 300.0f);
    EXPECT_FALSE(posted(823));

    // A pad of 0.5 with the lug height given as 11.5: lambda = (11.5 + 2) /
    // 4.226035 = 3.194483, nu1 = 0.255559, gamma = 1 / sqrt(0.36 + 0.5 x
    // (10.204725 + 3.194483)) = 0.376366 (word 27). K1 = 0.935484 / (0.398245
    // + sqrt(0.158599 + 0.061096)) = 1.079036, allowable 26975.9; Fmax =
    // 26975.9 x 0.140625 x 13.5 / ((4 + 0.5) x 0.376366) = 30237.8.
    prepare();
    DesignCodeSpec() = 4.0f;
    cells::GivenWearPlateThickness() = 0.5f;
    MASTARR(121, 5) = 11.5f;
    call();
    EXPECT_EQ(VSENRS.w(7), 0.5f);
    EXPECT_NEAR(VSENRS.w(28), 3.194483f, 1e-4f);
    EXPECT_NEAR(VSENRS.w(27), 0.376366f, 1e-5f);
    EXPECT_NEAR(VSENRS.w(32), 1.079036f, 1e-5f);
    EXPECT_NEAR(VSENRS.w(34), 30237.8f, 1.0f);

    // With the wind moment of 1.8e6: Fb = 10000 + 7.2e6 / ((2 (0.375 + 4) +
    // 47.625) x 4) = 41929.05 above Fmax.
    prepare();
    DesignCodeSpec() = 4.0f;
    kept_.clear();
    set({{97, 3.0f}}, {{122, 14, 150000}});
    call();
    EXPECT_NEAR(VSENRS.w(19), 41929.05f, 0.1f);
    EXPECT_TRUE(posted(823, 47));

    // Without a shell stress nothing is carried: 823, and no NaN in the block.
    prepare();
    DesignCodeSpec() = 4.0f;
    kept_.clear();
    verticalSupportCalls().property = [](std::int64_t code, float, float) {
        return code == propcode::Yield ? 36000.0f : 0.0f;
    };
    MASTARR(comp::ShellSide, col::DesignPressureScaled) = 0.0f;
    call();
    EXPECT_TRUE(posted(823));
    for (int w = 1; w <= 36; ++w) EXPECT_TRUE(std::isfinite(VSENRS.w(w))) << w;
}

}  // namespace
}  // namespace pyrle
