// The high-pressure closure: the bolt count in fours, a whole US closure worked
// by hand, the materials the data replace (and a cycle of them), the SI units
// with a cylinder material of family 3, and the gasket and bolt data that
// carry nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/supports/hp_closure.h"
#include "calc/supports/supports.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

TEST(ClosureBolts, CountGrowsInFoursUntilTheAreaIsCovered) {
    const double a = 0.202;
    struct Case {
        double Am, n, expected;
    };
    const Case cases[] = {
        {8 * a, 0, 8},            // exactly eight bolt areas: eight bolts
        {8 * a * 1.000001, 0, 12},  // just above: the next four
        {0.0, 0, 0},              // nothing needed, nothing added
        {a, 0, 4},                // the first step gives four
        {3 * a, 12, 12},          // never lowered
        {13 * a, 12, 16},
    };
    for (const Case& c : cases) EXPECT_EQ(ClosureBoltCount(c.Am, a, c.n), c.expected) << c.Am / a << " " << c.n;
    EXPECT_EQ(ClosureBoltCount(5.0, 0.0, 0.0), 0.0);  // no bolt area: the count stays
}

// Material data of the test: allowable, yield, family code and the material
// that replaces it above a thickness; the gasket record of 1322.
struct Material {
    float number, allowable, yield, family, replacement, above;
};
std::vector<Material> g_materials;
float g_seating = 3700.0f, g_gasketThickness = 0.125f;
float g_gasketTemperature = -1.0f;

float fakeClosure(std::int64_t code, float material, float temperature, float thickness, std::int64_t word) {
    if (code == 2 && material == 1322.0f) {
        g_gasketTemperature = temperature;
        return word == 2 ? g_seating : word == 3 ? g_gasketThickness : 0.0f;
    }
    for (const Material& m : g_materials) {
        if (m.number != material) continue;
        if (code == 5) return m.allowable;
        if (code == 6) return m.yield;
        if (code == 1) return word == 5 ? m.family : 0.0f;
        if (code == 11) return thickness > m.above ? m.replacement : 0.0f;
    }
    return 0.0f;
}

class Closure : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        closureProperty() = &fakeClosure;
        g_seating = 3700.0f;
        g_gasketThickness = 0.125f;
        g_gasketTemperature = -1.0f;
        g_materials = {{1109, 20000, 38000, 1, 0, 1e9f},  {1159, 25000, 0, 1, 0, 1e9f},
                       {2600, 25000, 0, 1, 0, 1e9f},      {1200, 18000, 30000, 3, 0, 1e9f}};
    }
    void TearDown() override {
        closureProperty() = &EngineClosureProperty;
        SectionTest::TearDown();
    }
    // US units: 1/16, 1/8 and 1/4 in; tube side 1000 psi at 500 F with 1/8 in
    // allowance; front head cylinder of 20 in inside, 1.5 in thick.
    void usClosure(float coverMaterial = 1109, float cylinderMaterial = 1109) {
        fresh(1.0f);
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::QuarterInchOr6mm) = 0.25f;
        RUNSET(run::LengthFactor) = 1.0f;
        CURCOD() = 1.0f;
        set({}, {{125, 1, 1000}, {125, 5, 500}, {125, 6, 0.125f}, {2, 13, 20}, {2, ZTKS, 1.5f}, {2, ZOD, 23},
                 {2, ZTYP, 34}, {5, ZMAT, coverMaterial}, {2, ZMAT, cylinderMaterial}});
    }
    static float w(int word) { return COMPRSLT.B(word, 1); }
    // Record 1 of component 200 as stored.
    static float stored(int word) {
        std::int64_t status = 0;
        DSKIO(1, 0, 0, 200, status);
        EXPECT_EQ(status, 0);
        return COMPRSLT.A(word, 1);
    }
};

TEST_F(Closure, UsClosureWorkedByHand) {
    usClosure();
    B_DCLOSE();
    // D = 20 + 1/4 = 20.25; e = 0.75; word 21 = 20.875; word 20 = 1/8 + 1/16 +
    // 5/8 = 0.8125; Dr = 20.875 + 1.625 = 22.5; R = 11.25.
    // F = 0.7854 * 1000 * 20.25^2 = 322063.0875.
    // sigma h = 1000 * 11.25 / 1.5 + 600 = 8100.
    // shear = F / (2.51328 * 20000 * 20.25) = 0.31640625 -> 0.375.
    // cover = 20.25 sqrt(0.3 * 1000 / 20000) = 2.480108; + 0.125 -> 2.625.
    // ring = sqrt(9 F 0.75 / (2.51328 * 38000 * 22.5)) = 1.005817 -> 1.0625;
    // sigma b = 6 F 0.75 / (22.5 * 3.1416 * 1.0625^2) = 18161.94;
    // combined = 1.5 sqrt(8100^2 + 18161.94^2) = 29829.49.
    // Gasket, y = 3700, Sb = 25000, a = 0.202: N = 0.5: W = 3.1416 * 20.25 *
    // 0.25 * 3700 = 58846.095, Am = 2.353844, n = 12, Ab = 2.424, needed =
    // (25000 * 2.424 + F) / (3.1416 * 20.25 * 7400) = 0.812847 -> N = 0.875:
    // W = 102980.67, Am = 4.119227, n = 24, Ab = 4.848, needed = 0.941573 ->
    // N = 1.0: W = 117692.19, Am = 4.707688, n stays 24, needed 0.941573 < 1.
    const struct {
        int word;
        double value;
    } expected[] = {
        {1, 1000},       {2, 20.25},      {3, 10.125},     {4, 500},        {5, 20000},      {7, 20000},
        {6, 38000},      {8, 38000},      {9, 20000},      {10, 1.5},       {11, 8100},      {12, 322063.0875},
        {13, 0.31640625}, {14, 2.480108}, {15, 0.75},      {16, 1.005817},  {17, 0.125},     {18, 22.5},
        {19, 20.25},     {20, 0.8125},    {21, 20.875},    {22, 23},        {23, 0},         {24, 11.25},
        {25, 18161.94},  {26, 1.0625},    {27, 2.625},     {28, 29829.49},  {29, 0.625},     {30, 24},
        {31, 0.202},     {32, 25000},     {33, 1322},      {34, 1159},      {35, 3700},      {36, 1.0},
        {37, 0.941573},  {38, 117692.19}, {39, 4.707688},  {40, 4.848},     {41, 0.5},       {42, 0.375},
        {43, 21.25},     {44, 19.25},     {45, 0.125},     {46, 0.3},
    };
    for (const auto& e : expected) EXPECT_NEAR(stored(e.word), e.value, 2e-6 * std::max(1.0, e.value)) << e.word;
    EXPECT_EQ(g_gasketTemperature, 70.0f);
    expectCells({{5, ZTYP, 4},      {5, ZOD, 20.375f}, {5, ZTKS, 2.625f}, {33, 2, 1322},  {33, 3, 21.25f},
                 {33, 4, 0.125f},   {33, 6, 19.25f},   {33, 14, 1.0625f}, {33, 15, 0.375f}, {8, 18, 2.625f},
                 {200, ZMAT, 1109}, {5, ZMAT, 1109},   {2, ZMAT, 1109}});
    EXPECT_NEAR(cells::ClosureRequiredThickness(), 2.480108f, 1e-5);
    EXPECT_EQ(CURCMP(), 200.0f);
}

TEST_F(Closure, ReplacedCoverMaterialIsWorkedThroughAgain) {
    // The cylinder (1200, family 3) takes no allowance into the cover and is
    // never replaced. 1109 needs 2.480108 -> 2.5 in and gives way to 1110 above
    // 2 in; 1110 (25000) needs 20.25 sqrt(300 / 25000) = 2.218281 -> 2.25, and
    // stays.
    g_materials.push_back({1110, 25000, 40000, 1, 0, 1e9f});
    usClosure(1109, 1200);
    g_materials[0].replacement = 1110;
    g_materials[0].above = 2.0f;
    B_DCLOSE();
    EXPECT_EQ(MASTARR(comp::FrontHeadCover, ZMAT), 1110.0f);
    EXPECT_EQ(MASTARR(comp::FrontHeadCylinder, ZMAT), 1200.0f);
    EXPECT_EQ(w(5), 25000.0f);
    EXPECT_EQ(w(6), 40000.0f);
    EXPECT_EQ(w(8), 30000.0f);
    EXPECT_EQ(w(17), 0.0f);
    EXPECT_NEAR(w(14), 2.218281f, 1e-5);
    EXPECT_EQ(w(27), 2.25f);  // no allowance: 2.218281 -> 2.25
    EXPECT_EQ(MASTARR(comp::FrontHeadCover, ZTKS), 2.25f);
}

TEST_F(Closure, ReplacementsThatCycleStopWithTheMaterialsOfTheLastRound) {
    g_materials.push_back({1110, 25000, 40000, 1, 1109, 0.0f});
    usClosure();
    g_materials[0].replacement = 1110;
    g_materials[0].above = 0.0f;
    B_DCLOSE();
    // Round 20 is worked with 1110 (after 19 replacements) and keeps it.
    EXPECT_EQ(MASTARR(comp::FrontHeadCover, ZMAT), 1110.0f);
    EXPECT_EQ(w(5), 25000.0f);
    bool said = false;
    for (const std::string& line : host_.rec().progress) said = said || line.find("B_DCLOSE - materials") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(Closure, SiUnitsScaleThePressureAndTakeTheMetricBolt) {
    // P = 100 bar * 0.1 = 10 N/mm2; D = 500 + 6 = 506; family 3 drops the 3 mm
    // allowance; cover = 506 sqrt(0.3 * 10 / 18000) = 6.532432 -> 7 (1 mm).
    // F = 0.7854 * 10 * 506^2 = 2010906.7; N = 0.5 * 25.4 = 12.7: W = 3.1416 *
    // 506 * 6.35 * 3700 = 37348817, Am = 1493.953, n = 12 (12 * 130.32233 =
    // 1563.868), needed = (25000 * 1563.868 + F) / (3.1416 * 506 * 7400) =
    // 3.494532, below N: done.
    fresh(2.0f);
    RUNSET(run::ThicknessIncrement) = 1.0f;
    RUNSET(run::EighthInchOr3mm) = 3.0f;
    RUNSET(run::QuarterInchOr6mm) = 6.0f;
    RUNSET(run::LengthFactor) = 25.4f;
    CURCOD() = 2.0f;
    set({}, {{125, 1, 100}, {125, 5, 200}, {125, 6, 3}, {2, 13, 500}, {2, ZTKS, 20}, {2, ZOD, 540},
             {5, ZMAT, 1200}, {2, ZMAT, 1200}});
    B_DCLOSE();
    EXPECT_NEAR(w(1), 10.0f, 1e-6);
    EXPECT_EQ(w(2), 506.0f);
    EXPECT_EQ(w(17), 0.0f);
    EXPECT_NEAR(w(14), 6.532432f, 1e-5);
    EXPECT_EQ(w(27), 7.0f);
    EXPECT_NEAR(w(31), 130.32233f, 1e-4);
    EXPECT_EQ(w(34), 2600.0f);
    EXPECT_NEAR(w(36), 12.7f, 1e-5);
    EXPECT_EQ(w(30), 12.0f);
    EXPECT_NEAR(w(37), 3.494532f, 1e-5);
    EXPECT_EQ(g_gasketTemperature, 20.0f);
    EXPECT_EQ(MASTARR(comp::FrontHeadCover, ZOD), 509.0f);
}

TEST_F(Closure, NoSeatingStressOrNoBoltAllowableLeavesTheStartValues) {
    // N stays 0.5 L = 0.5 and n 0; the words that divide by y or Sb are 0.
    struct Case {
        float seating, boltAllowable, W;
    };
    // W = 3.1416 * 20.25 * 0.25 * y: 0 without y, 58846.095 with y = 3700.
    const Case cases[] = {{0.0f, 25000.0f, 0.0f}, {3700.0f, 0.0f, 58846.095f}};
    for (const Case& c : cases) {
        usClosure();
        g_seating = c.seating;
        g_materials[1].allowable = c.boltAllowable;
        B_DCLOSE();
        EXPECT_EQ(w(36), 0.5f);
        EXPECT_EQ(w(30), 0.0f);
        EXPECT_EQ(w(40), 0.0f);
        EXPECT_EQ(w(37), 0.0f);
        EXPECT_EQ(w(39), 0.0f);
        EXPECT_NEAR(w(38), c.W, 0.01f);
        EXPECT_EQ(w(43), 20.75f);
        EXPECT_EQ(w(44), 19.75f);
        for (int k = 1; k <= 46; ++k) EXPECT_TRUE(std::isfinite(w(k))) << k;
    }
}

}  // namespace
}  // namespace pyrle
