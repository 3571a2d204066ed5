// Head section cases that wait for a neighbour's routine to give what they read.
#include <gtest/gtest.h>

#include "calc/shells/cone_sections_fixture.h"
#include "calc/shells/shells.h"
#include "data/input.h"
#include "input/assignment.h"

namespace pyrle {
namespace {

using HeadsTest = test::ConeSectionsTest;

// CODAP without tubesheets: the shell the conical cover closes is at least as
// thick as the cone requires. Cone of half-angle 30 and outside diameter 40,
// SA-516 70 with the given stress 20000, E 1, no allowance, 150 psi on the cover:
// e = 150 * 40/(2 * 20000 + 150)/cos 30 = 0.1494396/0.8660254 = 0.1725580.
TEST_F(HeadsTest, ShellClosedByAConeTakesTheConesRequiredThickness) {
    GTEST_SKIP() << "B_BCOVX leaves w10 at 0 for every head but the torispherical one";
    next(2.0f);
    useInstalledDatabank();
    EXCHTP() = 5.0f;
    RUNSET(71) = 150.0f;
    set({{455, 1}, {1325, 20000}}, {{5, 1, 6}, {5, 2, 1109}, {5, 3, 40}, {105, 11, 1}, {125, 5, 100}, {130, 9, 30},
                                    {1, 2, 1109}, {1, 3, 40}, {1, 13, 39.5f}, {1, 4, 0.01f}});
    B_FRHEAD();
    ASSERT_TRUE(restore(5));
    EXPECT_NEAR(COMPRSLT.A(10, 1), 0.1725580f, 1e-6);
    EXPECT_NEAR(MASTARR(1, 4), 0.1725580f, 1e-6);

    // A shell already thicker keeps its own.
    next(2.0f);
    useInstalledDatabank();
    EXCHTP() = 5.0f;
    RUNSET(71) = 150.0f;
    set({{1325, 20000}}, {{5, 1, 6}, {5, 2, 1109}, {5, 3, 40}, {105, 11, 1}, {125, 5, 100}, {130, 9, 30},
                          {1, 2, 1109}, {1, 3, 40}, {1, 4, 0.25f}});
    B_FRHEAD();
    EXPECT_FLOAT_EQ(MASTARR(1, 4), 0.25f);
}

}  // namespace
}  // namespace pyrle
