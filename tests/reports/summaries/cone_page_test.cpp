// The EN cone junction page: its two records in field order, tau in the
// column of its ratio case, and the heading it always starts.
#include "data/words.h"
#include "reports/summaries/summaries.h"
#include "thickness_page_fixture.h"

namespace pyrle::test {
namespace {

using Fields = std::vector<std::string>;

class ConeJunctionPage : public ThicknessPageTest {
protected:
    static void seed(float firstRatio, float secondRatio) {
        const std::pair<int, float> rec2[] = {
            {2, 150.0f},  {6, 0.5625f}, {7, 0.4375f}, {8, firstRatio}, {11, 30.0f},  {12, 0.5f},  {13, 0.625f},
            {18, 0.5f},   {19, 0.625f}, {20, 29.5f},  {21, 3.5f},      {22, 4.25f},  {23, 1.25f}, {24, 2.5f},
            {25, 160.0f}, {26, secondRatio}, {27, 1.75f}, {28, 1.5f},  {29, 170.0f}, {30, 29.0f}};
        for (const auto& [word, value] : rec2) w(word, 2, value);
    }
};

TEST_F(ConeJunctionPage, RecordsWithTauInItsRatioColumn) {
    seed(0.75f, 1.0f);
    B_CONJOE(183, "DO ", "Shell");
    EXPECT_EQ(RUNSET(run::PageCounter), 1.0f);  // a new page whatever the caller's counter
    ASSERT_EQ(codes(), (Fields{"B_EN0012", "B_EN0013"}));
    // s = 0.75 < 1: tau in the first column.
    EXPECT_EQ(fieldsOf("B_EN0012"),
              (Fields{"30.0 in", "29.0 in", "0.5 in", "0.625 in", "0.4375 in", "0.5625 in", "3.5 in", "4.25 in",
                      "29.5 in", "0.75", "1.25", "-", "2.5", "150 psi", "160 psi", "0.5 in", "0.625 in", "1"}));
    // A ratio of exactly 1 takes the second column.
    EXPECT_EQ(fieldsOf("B_EN0013"), (Fields{"-", "1.75", "1.5", "170 psi"}));
}

TEST_F(ConeJunctionPage, RatioOfOneInTheFirstRecordTakesTheSecondColumn) {
    seed(1.0f, 0.5f);
    B_CONJOE(185, "DO ", "Front cover");
    const Fields first = fieldsOf("B_EN0012");
    ASSERT_EQ(first.size(), 18u);
    EXPECT_EQ((Fields{first[10], first[11]}), (Fields{"-", "1.25"}));
    EXPECT_EQ(fieldsOf("B_EN0013"), (Fields{"1.75", "-", "1.5", "170 psi"}));
}

}  // namespace
}  // namespace pyrle::test
