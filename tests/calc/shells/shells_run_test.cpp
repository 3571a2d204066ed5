// The shells, heads and covers end to end: a BEM job in US units under ASME VIII-1
// with no given thickness runs through EN, and what the shell and head sections
// left is read back from the result record file, the Master Array of scratch file
// 63 and the component result store (scratch file 53 through the index DSKIDX).
//
// Every expected value is worked by hand from the job's items (comments give the
// arithmetic); none is taken from a run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/property_records.h"
#include "data/result_store_records.h"
#include "platform/files.h"
#include "pyrle/engine.h"
#include "support/recording_host.h"
#include "support/result_records.h"
#include "support/job_run.h"
#include "support/scratch_bytes.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::f32;
using test::readFile;

// SA-516 70 (material 1109): 138 MPa from -30 to 200 C, so at 350 F, 250 F and the
// 70 F of the cold check alike; the databank's factor 145.037 psi per MPa gives
// 138 x 145.037 = 20015.1 psi.
constexpr double S = 138.0 * 145.037;
constexpr double E = 0.85;  // spot radiography (items 15, 16 = 2), plate: 0.85
constexpr double TwoSE = 2.0 * S * E;  // 34025.68

class ShellsRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_JOBS_DIR) / "SHELLS1.RVT", "SHELL1"); }
};

// The shell (OD 24 in, 150 psi, CA 0.125) and the channel cylinder (OD 24 in,
// 300 psi, CA 0.0625), both SA-516 70 plate under TEMA class 1:
//   shell:   t_circ = 150 x 24 / (2SE + 150) + 0.125 = 3600 / 34175.68 + 0.125 = 0.230338
//   channel: t_circ = 300 x 24 / (2SE + 300) + 0.0625 = 7200 / 34325.68 + 0.0625 = 0.272255
// Both round up to 0.25 / 0.3125 on the 1/16 in plate table, and the TEMA minimum of a
// carbon-steel plate shell of nominal size 24 (12 to 30 in) is 0.3125 in, which governs.
//   MAWP hot (corroded): 2SE e / (OD - e): shell e = 0.1875 -> 34025.68 x 0.1875 / 23.8125
//     = 267.92 psi; channel e = 0.25 -> 34025.68 x 0.25 / 23.75 = 358.17 psi
//   MAWP cold (new): e = 0.3125 -> 34025.68 x 0.3125 / 23.6875 = 448.89 psi (both)
TEST_F(ShellsRun, CylindersAreSizedFromTheirPressures) {
    const double shellRequired = 3600.0 / (TwoSE + 150.0) + 0.125;
    const double channelRequired = 7200.0 / (TwoSE + 300.0) + 0.0625;
    EXPECT_NEAR(shellRequired, 0.230338, 1e-6);
    EXPECT_NEAR(channelRequired, 0.272255, 1e-6);

    // Result records: "ShlCylActThk", "ShellThk", "ChannelThk" and the cylinder-and-
    // cover arrays in the order front cover, front cylinder, shell, rear cylinder ...
    EXPECT_DOUBLE_EQ(scalar("ShlCylActThk"), 0.3125);
    EXPECT_DOUBLE_EQ(scalar("ShellThk"), 0.3125);
    EXPECT_DOUBLE_EQ(scalar("ChannelThk"), 0.3125);
    EXPECT_NEAR(element("ArCovCylCalcThk", 3), shellRequired, 2e-6);
    EXPECT_NEAR(element("ArCovCylCalcThk", 2), channelRequired, 2e-6);
    EXPECT_NEAR(element("ArCovCylCalcThk", 4), channelRequired, 2e-6);  // rear cylinder alike
    for (std::size_t p : {2, 3, 4}) {
        EXPECT_DOUBLE_EQ(element("ArCovCylTEMAThk", p), 0.3125) << p;
        EXPECT_DOUBLE_EQ(element("ArCovCylActualThk", p), 0.3125) << p;
        EXPECT_DOUBLE_EQ(element("ArCovCylJE", p), 0.85) << p;
    }

    // The Master Array: thickness, inside diameter 24 - 2 x 0.3125, corrosion, TEMA
    // minimum, pressure thickness without allowances, the efficiency used.
    EXPECT_FLOAT_EQ(cell(1, 4), 0.3125f);
    EXPECT_FLOAT_EQ(cell(1, 13), 23.375f);
    EXPECT_FLOAT_EQ(cell(1, 17), 0.125f);
    EXPECT_FLOAT_EQ(cell(1, 22), 0.3125f);
    EXPECT_NEAR(cell(1, 28), shellRequired - 0.125, 2e-6);
    EXPECT_FLOAT_EQ(cell(101, 16), 0.85f);
    EXPECT_FLOAT_EQ(cell(2, 4), 0.3125f);
    EXPECT_FLOAT_EQ(cell(2, 13), 23.375f);
    EXPECT_FLOAT_EQ(cell(2, 17), 0.0625f);

    // The stored work record of the shell: corroded inside diameter 24 - 0.625 + 0.25,
    // efficiency, required and chosen thickness, diameter, stress, MAWP hot and cold,
    // corrosion, pressure, temperature, the outside-diameter basis.
    EXPECT_FLOAT_EQ(stored(1, 1, 1), 23.625f);
    EXPECT_FLOAT_EQ(stored(1, 1, 2), 0.85f);
    EXPECT_NEAR(stored(1, 1, 3), shellRequired, 2e-6);
    EXPECT_FLOAT_EQ(stored(1, 1, 4), 0.3125f);
    EXPECT_FLOAT_EQ(stored(1, 1, 5), 24.0f);
    EXPECT_NEAR(stored(1, 1, 6), S, 0.01);
    EXPECT_NEAR(stored(1, 1, 7), TwoSE * 0.1875 / 23.8125, 0.01);
    EXPECT_NEAR(stored(1, 1, 7), 267.92, 0.01);
    EXPECT_NEAR(stored(1, 1, 25), TwoSE * 0.3125 / 23.6875, 0.01);
    EXPECT_NEAR(stored(1, 1, 25), 448.89, 0.01);
    EXPECT_FLOAT_EQ(stored(1, 1, 13), 0.125f);
    EXPECT_FLOAT_EQ(stored(1, 1, 17), 150.0f);
    EXPECT_FLOAT_EQ(stored(1, 1, 18), 350.0f);
    EXPECT_FLOAT_EQ(stored(1, 1, 23), 0.3125f);
    EXPECT_FLOAT_EQ(stored(1, 1, 47), 1.0f);
    EXPECT_NEAR(stored(2, 1, 7), 358.17, 0.01);
    EXPECT_NEAR(stored(2, 1, 25), 448.89, 0.01);
    EXPECT_FLOAT_EQ(stored(2, 1, 17), 300.0f);
}

// The 2:1 ellipsoidal covers (type 2) on the channel side: designed, stored and
// written back, their depth the straight flange plus the dish of a 2:1 head,
// Sf + t + (OD - 2t) / 4, rounded up; their MAWP carries the design pressure.
TEST_F(ShellsRun, CoversAreDesignedAndStored) {
    for (int c : {5, 6}) {
        SCOPED_TRACE(c);
        const float t = cell(c, 4);
        EXPECT_GT(t, 0.0f);
        EXPECT_FLOAT_EQ(stored(c, 1, 4), t);
        EXPECT_FLOAT_EQ(stored(c, 1, 15), 2.0f);
        EXPECT_FLOAT_EQ(stored(c, 1, 5), 24.0f);
        EXPECT_FLOAT_EQ(cell(c, 3), 24.0f);
        EXPECT_GE(stored(c, 1, 4), stored(c, 1, 3) - 1e-6f);  // chosen covers required
        EXPECT_GE(stored(c, 1, 7), 300.0f);                   // MAWP hot covers P
        const double depth = cell(c, 5) + t + (24.0 - 2.0 * t) / 4.0;
        EXPECT_GE(cell(c, 7), depth - 1e-4);
        EXPECT_LT(cell(c, 7), depth + 0.0625 + 1e-4);
    }
}

// examples/E2.RVT: EN 13445, SI units, full vacuum on the shell side (item 9 = 1 bar,
// 0.1 N/mm2 inside the run) and a torispherical shell cover (type 3).
class ExampleE2Shells : public ShellsRun {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "SHELL2"); }
};

TEST_F(ExampleE2Shells, VacuumAndTheTorisphericalCover) {
    // The external pressure as exported: 0.1 N/mm2 x 10 = 1 bar, for the shell (3) and
    // the shell cover (7); both carry it.
    EXPECT_DOUBLE_EQ(element("ArCovCylExtPres", 3), 1.0);
    EXPECT_DOUBLE_EQ(element("ArCovCylExtPres", 7), 1.0);
    EXPECT_FLOAT_EQ(stored(1, 1, 58), 0.1f);
    EXPECT_GT(stored(1, 1, 77), 0.1f);
    EXPECT_GT(stored(1, 1, 98), 0.0f);
    EXPECT_LE(stored(1, 1, 98), 10.0f);  // the given 10 mm carries the vacuum
    EXPECT_FLOAT_EQ(cell(1, 4), 10.0f);
    EXPECT_GT(stored(7, 1, 77), 0.1f);

    // The cover: type 3 on its outside diameter 720 with the default radii, crown 100 %
    // and knuckle 6 % of it, corroded by the shell side's 1/16 in (1.5875 mm):
    //   crown 720 + 1.5875 = 721.5875, knuckle 43.2 + 1.5875 = 44.7875
    EXPECT_FLOAT_EQ(stored(7, 1, 15), 3.0f);
    EXPECT_NEAR(stored(7, 1, 34), 721.5875f, 1e-3f);
    EXPECT_NEAR(stored(7, 1, 35), 44.7875f, 1e-3f);
    EXPECT_NEAR(cell(7, 19), 721.5875f, 1e-3f);
    EXPECT_NEAR(cell(7, 20), 44.7875f, 1e-3f);
    EXPECT_FLOAT_EQ(cell(7, 4), stored(7, 1, 4));
    EXPECT_GE(stored(7, 1, 4), stored(7, 1, 50));  // never below the vacuum thickness
}

}  // namespace
}  // namespace pyrle
