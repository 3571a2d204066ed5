// U-tube and floating-head tubesheets end to end: the floating-head example E3
// (AES, US units, ASME) and the U-tube example E2 (AEU, SI units, EN 13445)
// run through EN; their stored tubesheet records, result keys and, for E3, the
// MAWP trace that its second heading line turns on.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class UFloatingRun : public test::JobRunTest {};

// E3: tubesheet design temperature the larger of 400 and 300 F (MASTARR(129,1)),
// reference temperature 70 F; both tubesheets floating-head kinds (front 0, S
// rear head 2).
TEST_F(UFloatingRun, FloatingHeadE3) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT", "UFLTE3");
    EXPECT_FLOAT_EQ(cell(129, 1), 400.0f);
    for (int c : {11, 12}) {
        EXPECT_GT(DSKIDX.first(c), 0) << c;
        EXPECT_GE(DSKIDX.count(c), 5) << c;
    }
    EXPECT_EQ(results_["ArTubShActThk"].size(), 2u);

    // The rear's entries: its temperatures always, its pressures from the TEMA
    // record once there is one.
    for (int j : {12, 125}) {
        const std::vector<double> row = lastMawpLine(j);
        ASSERT_EQ(row.size(), 6u) << j;
        EXPECT_DOUBLE_EQ(row[0], 400.0) << j;
        EXPECT_DOUBLE_EQ(row[3], 70.0) << j;
    }
    EXPECT_EQ(stored(11, 1, 77), 0.0f);
    EXPECT_EQ(stored(12, 1, 77), 2.0f);
    EXPECT_FLOAT_EQ(stored(11, 1, 49), 400.0f);
    EXPECT_GT(stored(11, 1, 61), 0.0f);
    EXPECT_GT(stored(12, 1, 61), 0.0f);
    // Arrays of zeros are not written: the TEMA keys come with the TEMA results.
    EXPECT_EQ(results_["ArTubShTEMAEffThk"].size(), 2u);
    EXPECT_EQ(results_["ArTubShTEMAMinThk"].size(), 2u);
    EXPECT_GT(element("ArTubShTEMAEffThk", 1), 0.0);
    EXPECT_GT(element("ArTubShTEMAEffThk", 2), 0.0);
    // The TEMA rules and the tubesheet exports each write the key: one value
    // per writer, all eta = 1 - 0.907 (0.75/1.0)^2.
    ASSERT_FALSE(results_["TEMALigEffEta"].empty());
    for (const std::string& v : results_["TEMALigEffEta"]) EXPECT_NEAR(std::stod(v), 0.4898125, 1e-6);
    // Both tubesheets: G = 27.25 (gasket OD 27.75 less its width 0.5, b0 = 0.25),
    // F = 1.0, eta = 0.4898125, TEMA total 1.9375 (see the section's run test),
    // each rated at the bottom of the groove the code rule checks: its recess
    // 0.1875 (deeper than ct 0.0625), the two-pass rear's too.
    //   S at 400 F = 137.8222 MPa = 19989.4 psi, S at 70 F = 138 MPa = 20015.2 psi
    //   net 1.9375 - 0.125 - 0.1875 = 1.625,
    //     MAWP = 19989.4 x 0.4898125 x (3 x 1.625/27.25)^2 = 9791.07 x 0.0320049 = 313.36
    //     cold on 1.9375 - 0.1875 = 1.75: 9803.75 x (3 x 1.75/27.25)^2 = 9803.75 x 0.0371181 = 363.90
    // The plates are built to pass both rules and the code rule's checks
    // reach their limits later: the front page's case 1 prints sigma -21080
    // at Pe = Ps - Pt = -300 against 2S = 39979, linear in Pe, so 300 x
    // 39979/21080 = 569.0 psi on either side; the TEMA values govern.
    for (int j : {11, 124, 12, 125}) {
        const std::vector<double> row = lastMawpLine(j);
        ASSERT_EQ(row.size(), 6u) << j;
        EXPECT_DOUBLE_EQ(row[0], 400.0) << j;
        EXPECT_NEAR(row[1], 19989.4, 0.5) << j;
        EXPECT_NEAR(row[2], 313.36, 0.05) << j;
        EXPECT_DOUBLE_EQ(row[3], 70.0) << j;
        EXPECT_NEAR(row[4], 20015.2, 0.5) << j;
        EXPECT_NEAR(row[5], 363.90, 0.05) << j;
    }
}

// E2: a U-tube unit has no rear tubesheet; the front is the U-tube kind 1.
TEST_F(UFloatingRun, UTubeE2) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "UFLTE2");
    EXPECT_FLOAT_EQ(cell(129, 1), 200.0f);  // the larger of 200 and 150 C
    EXPECT_GT(DSKIDX.first(11), 0);
    EXPECT_EQ(DSKIDX.first(12), 0);
    // The rear's element of 0 is not written.
    EXPECT_EQ(results_["ArTubShActThk"].size(), 1u);
    EXPECT_EQ(results_["ArTubShTEMAEffThk"].size(), 1u);
    EXPECT_EQ(stored(11, 1, 77), 1.0f);
    EXPECT_FLOAT_EQ(stored(11, 1, 49), 200.0f);
    EXPECT_FLOAT_EQ(stored(11, 2, 7), 20.0f);  // reference temperature under EN
    EXPECT_GT(stored(11, 1, 61), 0.0f);
    EXPECT_GT(element("ArTubShTEMAEffThk", 1), 0.0);
    EXPECT_EQ(element("ArTubShTEMAEffThk", 2), 0.0);
    ASSERT_FALSE(results_["TEMALigEffEta"].empty());
    for (const std::string& v : results_["TEMALigEffEta"]) EXPECT_GT(std::stod(v), 0.0);
}

}  // namespace
}  // namespace pyrle
