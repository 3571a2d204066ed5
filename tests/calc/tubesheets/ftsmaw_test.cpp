// The pressure entries of a U-tube or floating tubesheet, worked back from a
// stored TEMA record of the test's own: P = eta S (3 t/(G F))^2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/words.h"
#include "data/result_store_records.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

struct MawWord {
    int record, word;
    float value;
};

class PressureEntries : public test::SectionTest {
protected:
    // The code rule's rating of an earlier run's plate is not this test's.
    void SetUp() override {
        test::SectionTest::SetUp();
        ResetTubesheetDriverRun();
    }
    void fresh() {
        test::SectionTest::fresh();
        ResetTubesheetDriverRun();
    }
    // Stores the words as the component's TEMA record and forgets the buffers.
    static void storeRecord(int component, const std::vector<MawWord>& words) {
        COMPRSLT = {};
        for (const MawWord& w : words) COMPRSLT.B(w.word, w.record) = w.value;
        std::int64_t status = 0;
        DSKIO(2, 1, 5, component, status);
        COMPRSLT = {};
    }
    // A front record: design temperature 400, S 20000, eta 0.8, kind 0; F 1,
    // G 20, reference temperature 70 and S there 17500.
    static std::vector<MawWord> frontRecord(float kind = 0.0f) {
        return {{1, 49, 400.0f}, {1, 60, 20000.0f}, {1, 76, 0.8f}, {1, 77, kind}, {2, 7, 70.0f},
                {2, 8, 17500.0f}, {2, 11, 1.0f},    {2, 12, 20.0f}};
    }
    static void expectRow(int j, const std::vector<float>& values) {
        for (int k = 1; k <= 6; ++k) EXPECT_NEAR(MAWPTAB(j, k), values[k - 1], 1e-4f * (1.0f + values[k - 1])) << j << "," << k;
    }
    // The plate's tube-side corrosion allowance, as the allowance rules leave it.
    static void tubeSideAllowance(float front, float rear) {
        MASTARR(comp::TubeSideTubesheetData, col::FrontTubesheetAllowance) = front;
        MASTARR(comp::TubeSideTubesheetData, col::RearTubesheetAllowance) = rear;
    }
    static void expectEmpty(int j) {
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(MAWPTAB(j, k), 0.0f) << j << "," << k;
    }
};

TEST_F(PressureEntries, FrontSetByTemaTotalOrGivenThickness) {
    struct Case {
        float net, total;
        float mawp, cold;
    };
    // Allowances 0.0625 tube side and 0.125 shell side; G F = 20, eta = 0.8.
    const Case cases[] = {
        // t = 1.6875 - 0.1875 = 1.5: a = 4.5/20 = 0.225, 0.8 x 20000 x 0.050625 = 810;
        // cold on the total: b = 5.0625/20 = 0.253125, 0.8 x 17500 x b^2 = 897.01171875.
        {0.0f, 1.6875f, 810.0f, 897.01171875f},
        // Given 1.25: a = 0.1875, 16000 x 0.03515625 = 562.5; total 1.4375:
        // b = 0.215625, 14000 x 0.046494140625 = 650.91796875.
        {1.25f, 2.0f, 562.5f, 650.91796875f},
    };
    for (const Case& c : cases) {
        fresh();
        tubeSideAllowance(0.0625f, 0.0625f);
        storeRecord(11, frontRecord());
        B_FTSMAW(c.net, c.total, 0.0625f, 0.125f, 11.0f);
        expectRow(11, {400.0f, 20000.0f, c.mawp, 70.0f, 17500.0f, c.cold});
        expectRow(124, {400.0f, 20000.0f, c.mawp, 70.0f, 17500.0f, c.cold});
        expectEmpty(12);
        expectEmpty(125);
    }
}

// Without a pressure diameter in record 2 the smallest gasket diameter of
// record 1 serves: 20 of 22, 21, 20, 24 gives the first case above.
TEST_F(PressureEntries, SmallestGasketDiameterStandsInForG) {
    std::vector<MawWord> words = frontRecord();
    words.back().value = 0.0f;
    for (int k = 1; k <= 4; ++k) words.push_back({1, k, std::vector<float>{22.0f, 21.0f, 20.0f, 24.0f}[k - 1]});
    tubeSideAllowance(0.0625f, 0.0625f);
    storeRecord(11, words);
    B_FTSMAW(0.0f, 1.6875f, 0.0625f, 0.125f, 11.0f);
    EXPECT_NEAR(MAWPTAB(11, 3), 810.0f, 0.01f);
}

// A rear record (kind 2): F, G, S and S cold from record 2 words 13 to 16, its
// entries under 12 and 125 only.
TEST_F(PressureEntries, RearSet) {
    tubeSideAllowance(0.0625f, 0.0625f);
    storeRecord(12, {{1, 49, 300.0f}, {1, 60, 99.0f}, {1, 76, 0.5f}, {1, 77, 2.0f}, {2, 7, 70.0f},
                     {2, 8, 99.0f}, {2, 13, 1.0f}, {2, 14, 30.0f}, {2, 15, 15000.0f}, {2, 16, 18000.0f}});
    // a = 4.5/30 = 0.15: 0.5 x 15000 x 0.0225 = 168.75;
    // b = 5.0625/30 = 0.16875: 0.5 x 18000 x 0.0284765625 = 256.2890625.
    B_FTSMAW(0.0f, 1.6875f, 0.0625f, 0.125f, 12.0f);
    expectRow(12, {300.0f, 15000.0f, 168.75f, 70.0f, 18000.0f, 256.2890625f});
    expectRow(125, {300.0f, 15000.0f, 168.75f, 70.0f, 18000.0f, 256.2890625f});
    expectEmpty(11);
    expectEmpty(124);
}

// A U-tube front record (kind 1) enters only under rule choice 2, and then the
// front set's values.
TEST_F(PressureEntries, UTubeFrontOnlyUnderTemaRuleChoice) {
    for (float method : {0.0f, 1.0f, 3.0f, 4.0f}) {
        fresh();
        TSMETH() = method;
        storeRecord(11, frontRecord(1.0f));
        B_FTSMAW(0.0f, 1.6875f, 0.0625f, 0.125f, 11.0f);
        expectEmpty(11);
        expectEmpty(124);
    }
    fresh();
    TSMETH() = 2.0f;
    tubeSideAllowance(0.0625f, 0.0625f);
    storeRecord(11, frontRecord(1.0f));
    B_FTSMAW(0.0f, 1.6875f, 0.0625f, 0.125f, 11.0f);
    expectRow(11, {400.0f, 20000.0f, 810.0f, 70.0f, 17500.0f, 897.01171875f});
    expectRow(124, {400.0f, 20000.0f, 810.0f, 70.0f, 17500.0f, 897.01171875f});
}

// One groove per plate, rated at its bottom: the recess the job gives the
// plate, whatever the passes (a two-pass rear's too), none in a clad plate;
// corroded by the larger of the tube-side allowance ct and the groove, cold by
// the groove alone. cs 0.125, ct 0.0625 unless said; the tube-side allowance
// handed in is the section's: max(ct, recess), 0 for a clad plate.
//   E5 front: eta 0.4898, S = S cold = 20015, G F = 27, T 1.9375, groove
//     0.1875: corroded t = 1.9375 - 0.125 - 0.1875 = 1.625,
//     0.4898 x 20015 x (4.875/27)^2 = 319.592; cold t = 1.75,
//     0.4898 x 20015 x (5.25/27)^2 = 370.651 (not 454.3 on the whole plate),
//     with one pass as with two.
//   Rear, eta 0.5, S 15000, S cold 18000, G F 30, T 1.9375: a recess 0.1875
//     given, with 2 passes as with 4: t 1.625, 7500 x (4.875/30)^2 =
//     198.0469; cold 1.75, 9000 x (5.25/30)^2 = 275.625. No recess: t 1.75,
//     7500 x (5.25/30)^2 = 229.6875; cold 1.9375, 9000 x (5.8125/30)^2 =
//     337.8516. Clad (0.375 in) with the recess given: no groove, t = 1.9375 -
//     0.125 = 1.8125, 7500 x (5.4375/30)^2 = 246.3867; cold 337.8516.
//   Front of frontRecord() (eta 0.8, S 20000, S cold 17500, G F 20), T 2.0,
//     ct 0.25 deeper than the groove 0.1875, 4 passes: t = 2 - 0.125 - 0.25 =
//     1.625, 16000 x (4.875/20)^2 = 950.625; cold 1.8125, 14000 x
//     (5.4375/20)^2 = 1034.824.
TEST_F(PressureEntries, RatedAtTheBottomOfThePlatesOneGroove) {
    struct Case {
        int j;
        float passes, ct, recess, cladding, tubeAllowance, total, mawp, cold;
    } const cases[] = {
        {11, 2.0f, 0.0625f, 0.1875f, 0.0f, 0.1875f, 1.9375f, 319.592f, 370.651f},
        {11, 1.0f, 0.0625f, 0.1875f, 0.0f, 0.1875f, 1.9375f, 319.592f, 370.651f},
        {12, 2.0f, 0.0625f, 0.1875f, 0.0f, 0.1875f, 1.9375f, 198.0469f, 275.625f},
        {12, 4.0f, 0.0625f, 0.1875f, 0.0f, 0.1875f, 1.9375f, 198.0469f, 275.625f},
        {12, 2.0f, 0.0625f, 0.0f, 0.0f, 0.0625f, 1.9375f, 229.6875f, 337.8516f},
        {12, 2.0f, 0.0f, 0.1875f, 0.375f, 0.0f, 1.9375f, 246.3867f, 337.8516f},
        {11, 4.0f, 0.25f, 0.1875f, 0.0f, 0.25f, 2.0f, 950.625f, 1034.824f},
    };
    const std::vector<MawWord> e5Front = {{1, 49, 400.0f}, {1, 60, 20015.0f}, {1, 76, 0.4898f}, {1, 77, 0.0f},
                                          {2, 7, 70.0f},   {2, 8, 20015.0f},  {2, 11, 1.0f},    {2, 12, 27.0f}};
    const std::vector<MawWord> rear = {{1, 49, 300.0f}, {1, 60, 15000.0f}, {1, 76, 0.5f},     {1, 77, 2.0f},
                                       {2, 7, 70.0f},   {2, 8, 18000.0f},  {2, 13, 1.0f},     {2, 14, 30.0f},
                                       {2, 15, 15000.0f}, {2, 16, 18000.0f}};
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        fresh();
        MASTARR(comp::TubeSide, col::Passes) = c.passes;
        MASTARR(c.j, ZDIMC) = c.recess;
        MASTARR(c.j + 4, ZTKS) = c.cladding;
        tubeSideAllowance(c.ct, c.ct);
        storeRecord(c.j, c.j == 12 ? rear : c.total == 2.0f ? frontRecord() : e5Front);
        B_FTSMAW(0.0f, c.total, c.tubeAllowance, 0.125f, static_cast<float>(c.j));
        EXPECT_NEAR(MAWPTAB(c.j, 3), c.mawp, 1e-3f) << n;
        EXPECT_NEAR(MAWPTAB(c.j, 6), c.cold, 1e-3f) << n;
    }
    // A given plate is rated the same: net 1.9375 - 0.1875 - 0.125 = 1.625
    // handed in, the E5 front values again.
    fresh();
    MASTARR(comp::TubeSide, col::Passes) = 2.0f;
    MASTARR(11, ZDIMC) = 0.1875f;
    tubeSideAllowance(0.0625f, 0.0625f);
    storeRecord(11, e5Front);
    B_FTSMAW(1.625f, 3.0f, 0.1875f, 0.125f, 11.0f);
    EXPECT_NEAR(MAWPTAB(11, 3), 319.592f, 1e-3f);
    EXPECT_NEAR(MAWPTAB(11, 6), 370.651f, 1e-3f);
}

// A rear plate's sides are rated over the G each side's pressure bends it
// over in its sizing (record 1 words 1, 2 shell side and 3, 4 tube side, by
// state), not both over the largest. FLOATE rear: eta 0.4898, S 19989, S cold
// 20015, F 1; shell G 27.125 in both states, tube G 25.0 as built and 25.125
// corroded; T 1.8125, cs 0.125, ct = recess = 0.1875:
//   corroded t = 1.8125 - 0.125 - 0.1875 = 1.5, cold t = 1.8125 - 0.1875 = 1.625;
//   eta S = 9790.6122, eta S cold = 9803.3470;
//   shell 9790.6122 (4.5/27.125)^2 = 269.4607, cold 9803.347 (4.875/27.125)^2 = 316.6534;
//   tube 9790.6122 (4.5/25.125)^2 = 314.0673 (the sizing's 25.125/3
//     sqrt(300/9790.61) = 1.4660 holds 300), cold 9803.347 (4.875/25)^2 = 372.7723.
// Clamped by a flange (kind 3, bolting flag, Gb 26, bolting pressure of the
// first moment 20): each side also at Gb where it is larger, the tube side
// less 20: tube 9790.6122 (4.5/26)^2 - 20 = 273.2839, cold 9803.347
// (4.875/26)^2 - 20 = 324.6489; the shell side stays at 27.125 (larger than Gb).
// Kind 4 takes both pressures at once: both sides over the largest G, 27.125.
// Equal G (E3 and E5 rear, 27.25 both sides, t 1.625, cold 1.75): 313.3474 /
// 363.8815 on both rows, as before.
TEST_F(PressureEntries, RearSidesRatedOverTheirOwnDiameter) {
    struct Case {
        const char* name;
        float kind, bolted, Gb, pb1, shellG, tubeG, tubeGCold;
        float shell, shellCold, tube, tubeCold;
    } const cases[] = {
        {"FLOATE", 2.0f, 0.0f, 0.0f, 0.0f, 27.125f, 25.125f, 25.0f, 269.4607f, 316.6534f, 314.0673f, 372.7723f},
        {"clamped", 3.0f, 1.0f, 26.0f, 20.0f, 27.125f, 25.125f, 25.0f, 269.4607f, 316.6534f, 273.2839f, 324.6489f},
        {"kind 4", 4.0f, 1.0f, 26.0f, 20.0f, 27.125f, 25.125f, 25.0f, 269.4607f, 316.6534f, 269.4607f, 316.6534f},
        {"E3 rear", 2.0f, 0.0f, 0.0f, 0.0f, 27.25f, 27.25f, 27.25f, 313.3474f, 363.8815f, 313.3474f, 363.8815f},
    };
    for (const Case& c : cases) {
        fresh();
        MASTARR(comp::TubeSide, col::Passes) = 2.0f;
        MASTARR(12, ZDIMC) = 0.1875f;
        tubeSideAllowance(0.1875f, 0.1875f);
        const float largest = std::max(c.shellG, c.tubeG);
        storeRecord(12, {{1, 1, c.shellG}, {1, 2, c.shellG}, {1, 3, c.tubeGCold}, {1, 4, c.tubeG},
                         {1, 39, c.pb1}, {1, 40, c.pb1}, {1, 49, 400.0f}, {1, 60, 19989.0f},
                         {1, 76, 0.4898f}, {1, 77, c.kind}, {1, 95, c.Gb}, {1, 96, c.bolted},
                         {2, 7, 70.0f}, {2, 8, 20015.0f}, {2, 13, 1.0f}, {2, 14, largest},
                         {2, 15, 19989.0f}, {2, 16, 20015.0f}});
        const float total = c.shellG == 27.25f ? 1.9375f : 1.8125f;
        B_FTSMAW(0.0f, total, 0.1875f, 0.125f, 12.0f);
        EXPECT_NEAR(MAWPTAB(12, 3), c.shell, 2e-3f) << c.name;
        EXPECT_NEAR(MAWPTAB(12, 6), c.shellCold, 2e-3f) << c.name;
        EXPECT_NEAR(MAWPTAB(125, 3), c.tube, 2e-3f) << c.name;
        EXPECT_NEAR(MAWPTAB(125, 6), c.tubeCold, 2e-3f) << c.name;
        EXPECT_EQ(MAWPZERO(125, 1), 0.0f) << c.name;
        expectEmpty(11);
        expectEmpty(124);
    }
}

// A clamping flange whose bolting pressure (400) is more than the plate
// carries at Gb 26 (293.3 corroded, 344.6 cold, as above) leaves the tube side
// nothing: the table says 0, not an earlier entry; the shell side is rated.
TEST_F(PressureEntries, BoltingThatTakesAllLeavesTheTubeSideNothing) {
    MASTARR(comp::TubeSide, col::Passes) = 2.0f;
    MASTARR(12, ZDIMC) = 0.1875f;
    tubeSideAllowance(0.1875f, 0.1875f);
    MAWPTAB(125, 3) = 500.0f;
    MAWPTAB(125, 6) = 600.0f;
    storeRecord(12, {{1, 1, 27.125f}, {1, 2, 27.125f}, {1, 3, 25.0f}, {1, 4, 25.125f}, {1, 39, 400.0f},
                     {1, 40, 400.0f}, {1, 49, 400.0f}, {1, 60, 19989.0f}, {1, 76, 0.4898f}, {1, 77, 3.0f},
                     {1, 95, 26.0f}, {1, 96, 1.0f}, {2, 7, 70.0f}, {2, 8, 20015.0f}, {2, 13, 1.0f},
                     {2, 14, 27.125f}, {2, 15, 19989.0f}, {2, 16, 20015.0f}});
    B_FTSMAW(0.0f, 1.8125f, 0.1875f, 0.125f, 12.0f);
    EXPECT_EQ(MAWPTAB(125, 3), 0.0f);
    EXPECT_EQ(MAWPTAB(125, 6), 0.0f);
    EXPECT_EQ(MAWPZERO(125, 1), 1.0f);
    EXPECT_EQ(MAWPZERO(125, 2), 1.0f);
    EXPECT_NEAR(MAWPTAB(12, 3), 269.4607f, 2e-3f);
}

// No thickness gives no pressure: the entries made before stand; a component
// other than 11 or 12 enters nothing.
TEST_F(PressureEntries, NothingReplacesAnEntryWithZero) {
    storeRecord(13, frontRecord());
    B_FTSMAW(0.0f, 1.6875f, 0.0625f, 0.125f, 13.0f);
    for (int j : {11, 12, 13, 124, 125}) expectEmpty(j);

    storeRecord(11, frontRecord());
    MAWPTAB(11, 3) = 123.0f;
    MAWPTAB(11, 6) = 456.0f;
    B_FTSMAW(0.0f, 0.0f, 0.0f, 0.0f, 11.0f);
    EXPECT_EQ(MAWPTAB(11, 1), 400.0f);
    EXPECT_EQ(MAWPTAB(11, 3), 123.0f);
    EXPECT_EQ(MAWPTAB(11, 6), 456.0f);
}

}  // namespace
}  // namespace pyrle
