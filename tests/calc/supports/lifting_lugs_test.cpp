// Lifting lugs: the standard lug table at its row limits, lugs worked by hand
// (the table row kept, thickness steps, the lug lengthened to 4K by a thin
// host), the shortfalls with their warnings, SI units, and which positions
// B_LIFTGE sizes with which materials.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/supports/lifting_lugs.h"
#include "calc/supports/support_common.h"
#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

TEST(LugTable, FirstRowAboveTheLoadWithItsDimensionSet) {
    struct Case {
        double G, rated, weld, thickness, l;
    };
    const Case cases[] = {
        {2000, 2770, 0.25, 0.25, 4.5},     {2770, 3470, 0.25, 0.3125, 4.5},  {5549, 5550, 0.375, 0.5, 4.5},
        {5550, 7000, 0.4375, 0.625, 6.375}, {7000, 7900, 0.375, 0.5, 6.375},  {19689, 19690, 0.875, 1.25, 6.375},
        {19690, 0, 0, 0, 6.375},            {0, 2770, 0.25, 0.25, 4.5},
    };
    for (const Case& c : cases) {
        const LugRow r = StandardLugRow(c.G);
        EXPECT_EQ(r.rated, c.rated) << c.G;
        EXPECT_EQ(r.weld, c.weld) << c.G;
        EXPECT_EQ(r.thickness, c.thickness) << c.G;
        EXPECT_EQ(r.l, c.l) << c.G;
        if (c.l == 4.5) {
            EXPECT_EQ(r.m, 2.5);
            EXPECT_EQ(r.K, 2.25);
            EXPECT_EQ(r.h, 0.75);
        } else {
            EXPECT_EQ(r.m, 3.5);
            EXPECT_EQ(r.K, 3.1875);
            EXPECT_EQ(r.h, 1.0625);
        }
    }
}

// Allowable and yield of the test's materials in the job's stress unit.
struct LugMaterial {
    float number, allowable, yield;
};
std::vector<LugMaterial> g_lugMaterials;
float fakeLug(std::int64_t code, float material, float) {
    for (const LugMaterial& m : g_lugMaterials)
        if (m.number == material) return code == 5 ? m.allowable : code == 6 ? m.yield : 0.0f;
    return 0.0f;
}

class Lugs : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        lugProperty() = &fakeLug;
        g_lugMaterials = {{1103, 20000, 30000}, {1109, 20000, 30000}, {24000, 20000, 30000}};
    }
    void TearDown() override {
        lugProperty() = &EngineSupportProperty;
        SectionTest::TearDown();
    }
    void us(const std::vector<test::ItemValue>& items = {}) {
        fresh(1.0f);
        RUNSET(run::LengthFactor) = 1.0f;
        CURCOD() = 1.0f;
        set(items);
    }
    // Sizes a lug of 1103 on a host of 1109 at position p.
    void size(std::int64_t p, float W, float od, float thickness) {
        CURCMP() = static_cast<float>(p);
        B_LUGDIM(1109, 350, W, od, thickness, p, t_, width_, n_, 1103);
    }
    static float w(int word) { return COMPRSLT.B(word, 1); }
    float t_ = -1, width_ = -1, n_ = -1;
};

TEST_F(Lugs, ThinShellLengthensTheLugToFourK) {
    // W = 2000 lb on two shell lugs: word 6 = 4000, G = 2000, first row: t
    // 0.25, m 2.5, K 2.25, h 0.75, l 4.5. S = 20000:
    // a1 = 0.33 / 1.5 + 0.76 * 3 / 2.25 = 1.233333, Ps = 5000 / a1 = 4054.05;
    // a2 = 1 + 10.4 * 3 / 4.5 = 7.933333, Pb = 33750 / a2 = 4254.20: t holds.
    // Host OD 24 (radius 12), 0.5 thick, yield 30000: V = 0.644 cbrt(0.25 *
    // 20.25) = 1.105794, tr = (0.415 sqrt(12) (1.734 * 3 * 2000 / V^2 + 1500 /
    // V) / 30000)^(2/3) = 0.606842 > 0.5, so l = 4K = 9 and again: a2 =
    // 4.466667, Pb = 67500 / a2 = 15111.94; V = 0.644 cbrt(20.25) = 1.755338,
    // tr = 0.345130 < 0.5. Weld 6.8 * 2.5 * 2000 / (20000 * 81) = 0.020988 ->
    // 0.25. Pad: tr - 0.5 = -0.154870, 0.75 * 0.5 = 0.375 -> 0.375; 1.5 l =
    // 13.5, 0.75 l = 6.75.
    us();
    size(9, 2000, 24, 0.5f);
    const struct {
        int word;
        double value;
    } expected[] = {
        {1, 1103},     {2, 350},        {3, 20000},     {4, 30000},     {5, 0.25},      {6, 4000},
        {7, 2000},     {8, 2.5},        {9, 0.75},      {10, 2.25},     {11, 9},        {12, 0.25},
        {13, 2770},    {14, 9},         {15, 4054.054}, {16, 15111.94}, {17, 4054.054}, {18, 0.020988},
        {19, 1.755338}, {20, 12},       {21, 0.345130}, {22, 0.5},      {23, 0.375},    {24, 1103},
        {25, 2},       {26, 13.5},      {27, 6.75},     {28, 2000},     {29, 0.25},     {30, 0.375},
        {34, -0.154870}, {35, 0.375},   {36, 13.5},     {37, 6.75},     {38, 0.375},
    };
    for (const auto& e : expected) EXPECT_NEAR(w(e.word), e.value, 2e-6 * std::max(1.0, std::fabs(e.value))) << e.word;
    EXPECT_EQ(t_, 0.25f);
    EXPECT_EQ(width_, 4.5f);
    EXPECT_EQ(n_, 2.0f);
    EXPECT_EQ(MASTARR(comp::SecondLiftingLug, 22), 1103.0f);
    EXPECT_TRUE(posted().empty());
    std::int64_t status = 0;
    DSKIO(1, 0, 0, 9, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(11, 1), 9.0f);
}

TEST_F(Lugs, ThicknessStepsBySixteenthsUntilTheCapacityCarriesTheLoad) {
    // S = 10000, G = 5000 (W 5000 on two lugs): row 5550, t 0.5 of the small
    // set. Ps = 10000 t / 1.233333: 4054.05 at 0.5, 4560.81 at 0.5625, 5067.57
    // at 0.625; Pb at 0.625 = 1.5 * 10000 * 0.625 * 4.5 / 7.933333 = 5317.70.
    // A 2 in host keeps l.
    g_lugMaterials[0].allowable = 10000;
    us();
    size(9, 5000, 24, 2.0f);
    EXPECT_EQ(w(12), 0.625f);
    EXPECT_EQ(w(11), 4.5f);
    EXPECT_NEAR(w(17), 5067.568f, 1e-2);
    EXPECT_TRUE(posted().empty());
}

TEST_F(Lugs, ShortfallsAreWarnedUnderTheirComponents) {
    // Front lug (position 8, one lug): W = 5000, G = 10000, row 11820 of the
    // large set, but the thickness is fixed at 0.25: a1 = 0.33 / 2.125 + 0.76 *
    // 4.25 / 2.125^2 = 0.870588, Ps = 5000 / a1 = 5743.24; Pb = 1.5 * 20000 *
    // 0.25 * 6.375 / (1 + 10.4 * 4 / 6.375) = 6353.41: Warning 245 (5743.24,
    // 10000) goes to component 9. A given pad of 0.125 x 5 x 3 is below 0.75
    // * 2 = 1.5 (227), 1.5 * 6.375 = 9.5625 (867) and 0.75 * 6.375 = 4.78125
    // (868); a given weld of 0.01 is below 6.8 * 3.5 * 10000 / (20000 *
    // 6.375^2) = 0.292810 (224), all under component 8.
    us({{1587, 0.25f}, {1594, 0.125f}, {1595, 5}, {1596, 3}, {1598, 0.01f}});
    size(8, 5000, 24, 2.0f);
    EXPECT_EQ(w(12), 0.25f);
    EXPECT_EQ(w(30), 1.5f);
    EXPECT_EQ(w(38), 0.125f);
    EXPECT_EQ(w(36), 5.0f);
    EXPECT_EQ(w(37), 3.0f);
    EXPECT_NEAR(w(18), 0.292810f, 1e-5);
    const auto got = posted();
    ASSERT_EQ(got.size(), 5u);
    const test::Posted want[] = {{227, "Warning", 8, 1.5f, 0.125f},
                                 {867, "Warning", 8, 9.5625f, 5.0f},
                                 {868, "Warning", 8, 4.78125f, 3.0f},
                                 {224, "Warning", 8, 0.0f, 0.0f}};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(got[k], want[k]) << k;
    EXPECT_EQ(got[4].number, 245);
    EXPECT_EQ(got[4].component, 9);
    EXPECT_NEAR(got[4].value1, 5743.24f, 1e-2);
    EXPECT_EQ(got[4].value2, 10000.0f);
}

// A given pad is held to the thickness it needs (word 23), not to that
// rounded up to 1/16 (word 30), as the page checks it. The thin-shell lug
// above on a host of 0.55: tr = 0.345130 (it does not depend on the host
// thickness), tr - 0.55 = -0.204870, 0.75 x 0.55 = 0.4125 -> the pad needs
// 0.4125, 0.4375 when left open. A pad of 0.42 meets it: no 227; one of 0.40
// does not: 227 with 0.4125 and 0.40.
TEST_F(Lugs, GivenPadAgainstTheThicknessItNeeds) {
    const struct {
        float pad;
        bool warned;
    } cases[] = {{0.42f, false}, {0.40f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pad);
        us({{1594, c.pad}});
        size(9, 2000, 24, 0.55f);
        EXPECT_NEAR(w(23), 0.4125f, 1e-6);
        EXPECT_EQ(w(30), 0.4375f);
        EXPECT_EQ(w(38), c.pad);
        const auto got = posted();
        ASSERT_EQ(got.size(), c.warned ? 1u : 0u);
        if (!c.warned) continue;
        EXPECT_EQ(got[0].number, 227);
        EXPECT_EQ(got[0].component, 9);
        EXPECT_NEAR(got[0].value1, 0.4125f, 1e-6);
        EXPECT_EQ(got[0].value2, c.pad);
    }
}

TEST_F(Lugs, KNotAboveHEndsTheStepsWithWarning245) {
    // K = h = 1: Ps cannot grow with t, so the table thickness stays and the
    // capacity is 0.
    us({{1590, 1}, {1591, 1}});
    size(9, 2000, 24, 2.0f);
    EXPECT_EQ(w(12), 0.25f);
    EXPECT_EQ(w(15), 0.0f);
    EXPECT_EQ(w(17), 0.0f);
    const auto got = posted();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (test::Posted{245, "Warning", 9, 0.0f, 2000.0f}));
}

TEST_F(Lugs, WithoutAnAllowableNothingIsStored) {
    g_lugMaterials[0].allowable = 0;
    us();
    size(9, 2000, 24, 0.5f);
    EXPECT_EQ(t_, -1.0f);
    EXPECT_EQ(width_, -1.0f);
    EXPECT_EQ(n_, -1.0f);
    EXPECT_EQ(DSKIDX.first(9), 0);
}

TEST_F(Lugs, SiJobSizesInInchesAndPounds) {
    // SI: W = 8896.44 N = 2000 lb, two lugs; allowable 137.9 N/mm2 / 0.006895
    // = 20000 psi, yield 206.85 / 0.006895 = 30000 psi; OD 609.6 mm = 24 in,
    // 50.8 mm = 2 in thick. The first row stands (as in the US case) and the
    // outputs go back to mm: t 6.35, width 2K = 114.3.
    fresh(2.0f);
    RUNSET(run::LengthFactor) = 25.4f;
    CURCOD() = 1.0f;
    g_lugMaterials[0] = {1103, 137.9f, 0};
    g_lugMaterials[1] = {1109, 0, 206.85f};
    size(9, 8896.44f, 609.6f, 50.8f);
    EXPECT_NEAR(w(3), 20000.0f, 0.1f);
    EXPECT_NEAR(w(4), 30000.0f, 0.1f);
    EXPECT_NEAR(w(7), 2000.0f, 0.01f);
    EXPECT_EQ(w(8), 2.5f);
    EXPECT_EQ(w(11), 4.5f);
    EXPECT_EQ(w(12), 0.25f);
    EXPECT_NEAR(w(20), 12.0f, 1e-5);
    EXPECT_NEAR(w(22), 2.0f, 1e-6);
    EXPECT_NEAR(t_, 6.35f, 1e-5);
    EXPECT_NEAR(width_, 114.3f, 1e-4);
}

TEST_F(Lugs, PositionsAndMaterialsOfTheLiftingLugs) {
    // Codes between 2.5 and 7.5 place lugs on the shell only: 8 and 10 keep
    // their materials. Design code 4 without lug material gives 24000 to lug
    // and pad.
    us({{1528, 5}, {1538, 3}});
    CURCOD() = 4.0f;
    set({}, {{1, ZMAT, 1109}, {1, ZOD, 24}, {1, ZTKS, 2}, {9, ZDIMB, 2000}, {2, ZMAT, 1109}, {2, ZOD, 24},
             {2, ZTKS, 2}, {8, ZMAT, 77}, {10, ZMAT, 78}});
    B_LIFTGE();
    EXPECT_EQ(MASTARR(comp::SecondLiftingLug, ZMAT), 24000.0f);
    EXPECT_EQ(MASTARR(comp::SecondLiftingLug, 22), 24000.0f);
    EXPECT_EQ(MASTARR(comp::SecondLiftingLug, ZTKS), 0.25f);
    EXPECT_EQ(MASTARR(comp::SecondLiftingLug, ZOD), 4.5f);
    EXPECT_EQ(MASTARR(comp::SecondLiftingLug, ZNO), 2.0f);
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, ZMAT), 77.0f);
    EXPECT_EQ(MASTARR(comp::ThirdLiftingLug, ZMAT), 78.0f);
    EXPECT_EQ(DSKIDX.first(8), 0);
    EXPECT_GT(DSKIDX.first(9), 0);

    // A front code sizes position 8 on the front head cylinder with the job's
    // lug material (above 100); item 1597 = -1 clears the materials instead.
    us({{1528, 1}, {1592, 1109}});
    set({}, {{1, ZMAT, 1109}, {1, ZOD, 24}, {1, ZTKS, 2}, {2, ZMAT, 1109}, {2, ZOD, 24}, {2, ZTKS, 2},
             {8, ZDIMB, 1000}});
    B_LIFTGE();
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, ZMAT), 1109.0f);
    EXPECT_EQ(MASTARR(comp::SecondLiftingLug, ZMAT), 1109.0f);
    EXPECT_GT(DSKIDX.first(8), 0);
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, ZNO), 1.0f);

    us({{1528, 1}, {1597, -1}});
    set({}, {{1, ZMAT, 1109}, {2, ZMAT, 1109}, {8, ZMAT, 1103}, {9, ZMAT, 1103}});
    B_LIFTGE();
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, ZMAT), 0.0f);
    EXPECT_EQ(MASTARR(comp::SecondLiftingLug, ZMAT), 0.0f);
    EXPECT_EQ(DSKIDX.first(8), 0);
    EXPECT_EQ(DSKIDX.first(9), 0);
}

}  // namespace
}  // namespace pyrle
