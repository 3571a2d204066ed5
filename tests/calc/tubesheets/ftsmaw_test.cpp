// The pressure entries of a U-tube or floating tubesheet, worked back from a
// stored TEMA record of the test's own: P = eta S (3 t/(G F))^2.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/master.h"
#include "data/property_records.h"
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
    storeRecord(11, words);
    B_FTSMAW(0.0f, 1.6875f, 0.0625f, 0.125f, 11.0f);
    EXPECT_NEAR(MAWPTAB(11, 3), 810.0f, 0.01f);
}

// A rear record (kind 2): F, G, S and S cold from record 2 words 13 to 16, its
// entries under 12 and 125 only.
TEST_F(PressureEntries, RearSet) {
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
    storeRecord(11, frontRecord(1.0f));
    B_FTSMAW(0.0f, 1.6875f, 0.0625f, 0.125f, 11.0f);
    expectRow(11, {400.0f, 20000.0f, 810.0f, 70.0f, 17500.0f, 897.01171875f});
    expectRow(124, {400.0f, 20000.0f, 810.0f, 70.0f, 17500.0f, 897.01171875f});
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
