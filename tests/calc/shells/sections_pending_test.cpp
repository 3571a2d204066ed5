// Shell section cases that need the cylinder driver's real results.
#include <gtest/gtest.h>

#include "calc/shells/shells.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class ShellSectionWithCylinders : public test::RecordsTest {};

// The flat shell cover's factor follows from the shell calculated just before
// it. Shell 24 in OD, given wall 0.5, CA 0.125, P 600 psi, given S 20000, E 1,
// no TEMA minimum: w10 = 600 * 24/(2 * 20000 + 600) = 0.354680, m = 0.354680/
// (0.5 - 0.125) = 0.945813, C = 0.33 m = 0.312118.
TEST_F(ShellSectionWithCylinders, FlatCoverFactorFromTheCalculatedShell) {
    GTEST_SKIP() << "needs B_CYLNDR and B_BCYLX, not yet on this branch";
    useInstalledDatabank();
    RUNSET(100) = 1.0f;
    RUNSET(1) = 0.0625f;
    RUNSET(70) = 600;
    CURCOD() = 1;
    DesignCodeSpec() = 1;
    TEMCLS() = 4;
    EXCHTP() = 1;
    set({{365, 2}, {1287, 20000}},
        {{1, 2, 1109}, {1, 3, 24}, {1, 4, 0.5f}, {101, 11, 1}, {124, 5, 100}, {124, 6, 0.125f}, {7, 1, 4},
         {7, 2, 1109}, {4, 3, 30}, {4, 4, 0.5f}});
    B_SHELL();
    EXPECT_NEAR(MASTARR(7, 12), 0.312118f, 1e-5);
    EXPECT_NEAR(COMPRSLT.B(22, 2), 0.945813f, 1e-5);
}

}  // namespace
}  // namespace pyrle
