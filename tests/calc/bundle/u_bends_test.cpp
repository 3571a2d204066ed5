// The U-bend schedule of both pairings and its five result keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/bundle/bundle.h"
#include "support/posted_messages.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

struct Rows {
    std::vector<float> x0, y;
    std::vector<std::int32_t> half, count;
};

class UBends : public test::RecordsTest {
protected:
    // What one call writes to the result file.
    std::string schedule(const Rows& r, float xs, float dx, float passes, float minDia = 1.5f, float length = 240) {
        test::takeResults(dir_.path() / "posted.txt");
        B_UBENDS(r.x0, r.y, r.half, r.count, static_cast<std::int32_t>(r.y.size()), xs, dx, passes, minDia, length);
        return test::takeResults(dir_.path() / "posted.txt");
    }
    static std::vector<double> reals(const test::Records& rec, const std::string& key) {
        std::vector<double> v;
        for (const std::string& e : rec[key]) v.push_back(std::stod(e));
        return v;
    }
    static void expectReals(const test::Records& rec, const std::string& key, const std::vector<double>& expected) {
        const std::vector<double> got = reals(rec, key);
        ASSERT_EQ(got.size(), expected.size()) << key;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-4) << key << " " << i;
    }
};

// Two passes, 8 rows 1 in apart from y = -3.5: rows 5 to 8 pair with their
// mirrors, radius = y. Arc pi r; U-tube 2 * 240 + pi r.
TEST_F(UBends, TwoPassesPairRowsAcrossTheLane) {
    const Rows rows{{0.5f, 0, 0.5f, 0, 0, 0.5f, 0, 0.5f},
                    {-3.5f, -2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f, 3.5f},
                    {3, 4, 5, 5, 5, 4, 5, 3},
                    {5, 8, 9, 10, 10, 9, 8, 5}};
    const test::Records rec(schedule(rows, 0, 1, 2));
    EXPECT_EQ(rec.keys, (std::vector<std::string>{"UBendDia", "UBendLng", "UTubeLng", "UBendNum", "USchNum"}));
    expectReals(rec, "UBendDia", {1, 3, 5, 7});
    expectReals(rec, "UBendLng", {1.5707963, 4.7123888, 7.8539813, 10.995574});
    expectReals(rec, "UTubeLng", {481.5707963, 484.7123888, 487.8539813, 490.995574});
    EXPECT_EQ(rec["UBendNum"], (test::Elements{"10", "9", "8", "5"}));
    EXPECT_EQ(rec["USchNum"], (test::Elements{"1", "2", "3", "4"}));

    // Seven rows (a centre row): rows 4 to 7, the first of them at y = 0.
    const Rows odd{{0, 0, 0, 0, 0, 0, 0}, {-3, -2, -1, 0, 1, 2, 3}, {3, 4, 5, 5, 5, 4, 3}, {6, 8, 10, 10, 10, 8, 6}};
    const test::Records rec7(schedule(odd, 0, 1, 1));
    expectReals(rec7, "UBendDia", {0, 2, 4, 6});
    EXPECT_EQ(rec7["UBendNum"], (test::Elements{"10", "10", "8", "6"}));
}

// Four passes, xs 1/2, dx 1.25: column j gives radius 0.5 + 1.25 (j - 1) for
// rows starting at or left of xs and 1.125 + 1.25 (j - 1) for the others.
TEST_F(UBends, MorePassesPairColumnsAcrossTheCentreLine) {
    const Rows rows{{0.5f, 1.125f, 0.5f, 1.125f}, {-1.5f, -0.5f, 0.5f, 1.5f}, {2, 1, 2, 3}, {4, 2, 4, 6}};
    const test::Records rec(schedule(rows, 0.5f, 1.25f, 4));
    // Column 1: (0.5, rows 1 and 3), (1.125, rows 2 and 4); column 2: (1.75,
    // 1 and 3), (2.375, 4); column 3: (3.625, 4); column 4 is empty.
    expectReals(rec, "UBendDia", {1, 2.25, 3.5, 4.75, 7.25});
    EXPECT_EQ(rec["UBendNum"], (test::Elements{"2", "2", "2", "1", "1"}));
    EXPECT_EQ(rec["USchNum"], (test::Elements{"1", "2", "3", "4", "5"}));
    // 2 * 240 + pi * 2.375
    expectReals(rec, "UTubeLng", {481.5707963, 483.5342917, 485.4977871, 487.4612826, 491.3882734});
}

TEST_F(UBends, NothingWrittenWithoutBends) {
    const Rows none{};
    EXPECT_EQ(schedule(none, 0.5f, 1.25f, 4), "");
    const Rows rows{{0}, {0.5f}, {1}, {2}};
    EXPECT_EQ(schedule(rows, 0, 1, 2, 0), "");
}

// The bundle section runs again in every pass of the loop: each call writes
// its own schedule, not one added to the last.
TEST_F(UBends, SecondCallWritesTheSameSchedule) {
    const Rows rows{{0, 0}, {-2, 2}, {1, 1}, {2, 2}};
    const std::string first = schedule(rows, 0, 1, 2, 1.5f, 240);
    const std::string second = schedule(rows, 0, 1, 2, 1.5f, 240);
    EXPECT_EQ(first, second);
    const test::Records rec(second);
    // r 2: 480 + 6.283185
    expectReals(rec, "UTubeLng", {486.283185});
}

}  // namespace
}  // namespace pyrle
