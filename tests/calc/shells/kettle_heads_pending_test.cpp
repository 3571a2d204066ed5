// Head-section cases that need the neighbours' routines: the flat cover's weld
// sizes through B_CMPTKS and the rear head cylinder's diameter from the baffle.
#include <gtest/gtest.h>

#include "calc/shells/cone_sections_fixture.h"
#include "calc/shells/shells.h"
#include "data/input.h"
#include "data/neighbour_records.h"
#include "input/assignment.h"

namespace pyrle {
namespace {

using HeadsPendingTest = test::ConeSectionsTest;

TEST_F(HeadsPendingTest, FlatCoverWeldSizes) {
    GTEST_SKIP() << "needs B_CMPTKS, not yet landed";
    EXCHTP() = 2.0f;
    // Sketch 3 with the weld option 2; the cylinder 30 outside, 29 inside, 0.5 thick.
    set({{265, 3}, {251, 2}, {1113, 0.25f}}, {{5, 1, 4}, {5, 2, 1}, {2, 3, 30}, {2, 13, 29}, {2, 4, 0.5f}});
    INPFLG(1113) = 1.0f;
    B_FRHEAD();
    // a = 0.35 * 1/0.707 = 0.49505 -> 0.5; s = 0.25; e = 0.5:
    // r = 2e - s = 0.75; e - s = 0.25, at least a = 0.5.
    EXPECT_FLOAT_EQ(CMPGEO.weld(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(CMPGEO.weld(2, 1), 0.75f);
    EXPECT_FLOAT_EQ(CMPGEO.weld(3, 1), 0.25f);
}

TEST_F(HeadsPendingTest, PullThroughRearHeadTakesItsDiameterFromTheBaffle) {
    GTEST_SKIP() << "needs B_BAFOTL, not yet landed";
    EXCHTP() = 3.0f;
    // Shell 25 x 0.5: inside 24, clearance 0.1875 -> baffle 23.8125; less the
    // 1/16 in increment: 23.75.
    set({}, {{3, 1, 45}, {1, 3, 25}, {1, 4, 0.5f}});
    B_REHEAD();
    EXPECT_FLOAT_EQ(MASTARR(3, 3), 23.75f);
    // Other rear heads leave it alone.
    next();
    EXCHTP() = 3.0f;
    set({}, {{3, 1, 50}, {1, 3, 25}, {1, 4, 0.5f}});
    B_REHEAD();
    EXPECT_FLOAT_EQ(MASTARR(3, 3), 0.0f);
}

}  // namespace
}  // namespace pyrle
