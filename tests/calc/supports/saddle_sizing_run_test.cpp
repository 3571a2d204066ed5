// Saddle sizing end to end: the 24 in ASME shell job of the shell tests on
// saddles, run through EN once as it stands and once with a heavy accessory
// that the standard saddle cannot carry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/job_run.h"

namespace pyrle {
namespace {

class SaddleSizingJob : public test::JobRunTest {
protected:
    struct Saddle {
        float width, web, basePlate;
    };
    Saddle runWith(const std::string& items, const std::string& name) {
        test::TempDir source;
        test::writeShellsJobVariant(source.path(), items, "SADDLE SIZING RUN", name + ".RVT");
        run(source.path() / "in" / (name + ".RVT"), name);
        return {cell(121, 5), cell(121, 8), cell(47, 4)};
    }
};

TEST_F(SaddleSizingJob, HeavyVesselGetsAStrongerSaddleThatPasses) {
    const Saddle light = runWith("", "SADSZ1");
    const Saddle heavy = runWith(
        "\"AccDist1\",\"\",\"\",\"1\",3035,40\r\n"
        "\"AccWeight1\",\"\",\"\",\"1\",3045,400000\r\n",
        "SADSZ2");
    EXPECT_GE(heavy.width, light.width);
    EXPECT_GE(heavy.web, light.web);
    EXPECT_GE(heavy.basePlate, light.basePlate);
    EXPECT_TRUE(heavy.width > light.width || heavy.web > light.web || heavy.basePlate > light.basePlate);

    // Record 2 of component 47: Q (49), E (50), T (59), tb (55), sigma bt (73),
    // 2/3 Sy (97); the exports show the sized saddle.
    const double Q = stored(47, 2, 49), E = stored(47, 2, 50), T = stored(47, 2, 59);
    const double tb = stored(47, 2, 55), allow = stored(47, 2, 97);
    ASSERT_GT(Q, 100000.0);
    ASSERT_GT(allow, 0.0);
    EXPECT_EQ(tb, heavy.basePlate);
    EXPECT_NEAR(scalar("SupBasePltThkOut"), tb, 1e-4);
    EXPECT_NEAR(scalar("SupGusThkOut"), heavy.web, 1e-4);
    // sigma bt = (Q T / 8) / (E tb^2 / 6) and the other stresses of the last
    // pass within their allowables; both rib ratios (record 3 words 32, 43) too.
    const double across = (Q * T / 8.0) / (E * tb * tb / 6.0);
    EXPECT_NEAR(stored(47, 2, 73), across, 1e-3 * across);
    EXPECT_LE(across, allow * (1 + 1e-6));
    EXPECT_LE(stored(47, 2, 68), allow);
    EXPECT_LE(stored(47, 2, 89), allow);
    EXPECT_LE(stored(47, 2, 84), stored(47, 2, 96));
    EXPECT_LE(stored(47, 3, 32), 1.0f);
    EXPECT_LE(stored(47, 3, 43), 1.0f);
}

}  // namespace
}  // namespace pyrle
