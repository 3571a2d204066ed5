// E1 (BEM, fixed tubesheets, US units, ASME) run through EN with the code rule
// of both tubesheets: the stored records of components 15 and 16 and the keys
// of each design run, front then rear.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/fixed_uhx_records.h"
#include "data/result_store_records.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class FixedCodeRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "FXCODE"); }
};

// Tubes 0.75 in on a 0.9375 in pitch: mu = (0.9375 - 0.75)/0.9375 = 0.2.
// Tubesheet design temperature 350 F (the larger of 350 and 250 F); Ta 70 F
// under US units; S of the tubesheet 138 MPa = 20015.1 psi at 350 F and at 70 F.
TEST_F(FixedCodeRun, StoredRecordsAndKeysOfBothTubesheets) {
    for (int c : {15, 16}) {
        ASSERT_GT(DSKIDX.first(c), 0) << c;
        EXPECT_EQ(DSKIDX.count(c), 5) << c;
        EXPECT_FLOAT_EQ(stored(c, 1, 64), 0.2f) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 39), 350.0f) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 69), 70.0f) << c;
        EXPECT_NEAR(stored(c, 4, 18), 20015.1, 0.1) << c;
        EXPECT_NEAR(stored(c, 4, 19), 20015.1, 0.1) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 23), 1.0f) << c;
        EXPECT_FLOAT_EQ(stored(c, 4, 42), 3.0f) << c;
    }
    // One set of keys per design run, front then rear.
    EXPECT_EQ(results_["TubSh_xMu"], (test::Elements{"0.200000", "0.200000"}));
    EXPECT_EQ(results_["TubSh_T"], (test::Elements{"350.000000", "350.000000"}));
    // The driver never stops on the code rule.
    EXPECT_EQ(cell(46, 16), 0.0f);
}


// With the load case each design run sizes h from h0 = 0.5 in steps of 1/16
// (RUNSET word 1), so the code thickness lies on that grid, at or above the
// governing required thickness that reaches col::CodeRequiredThickness of the
// further tubesheet records and col::CodeDesignThickness of the tubesheet work
// rows; it stands beside the TEMA thickness in the tubesheet arrays.
TEST_F(FixedCodeRun, CodeThicknessBesideTheTemaThickness) {
    const test::Elements index = results_["CalcResIndex"];
    const test::Elements control = results_["TubSh_h_Control"];
    ASSERT_EQ(index.size(), 2u);
    ASSERT_EQ(control.size(), 2u);
    EXPECT_EQ(results_["TubesLongStrMaxCalc"].size(), 2u);
    for (int p = 1; p <= 2; ++p) {
        const double required = std::stod(control[static_cast<std::size_t>(p - 1)]);
        EXPECT_NEAR(required, cell(12 + p, 30), 1e-5) << p;
        EXPECT_FLOAT_EQ(cell(14 + p, 18), cell(12 + p, 30)) << p;
        EXPECT_FLOAT_EQ(cell(14 + p, 19), cell(12 + p, 30)) << p;
        EXPECT_FLOAT_EQ(stored(14 + p, 2, 59), std::stof(index[static_cast<std::size_t>(p - 1)])) << p;
        const double code = element("ArTubShCodeThk", static_cast<std::size_t>(p));
        const double tema = element("ArTubShTEMAEffThk", static_cast<std::size_t>(p));
        EXPECT_GT(tema, 0.0) << p;
        const double steps = (code - 0.5) * 16.0;
        EXPECT_NEAR(steps, std::round(steps), 1e-4) << p;
        EXPECT_GE(code + 1e-6, required) << p;
        EXPECT_GT(required, 0.0) << p;
    }
}

// E4 (BEM, US units, operating conditions per case): the thermal cases 4 to
// 6 take the shell side from items 1928-1930 (150, 120, 135 psi) and the tube
// side from items 1938-1940 (none, 250, 300 psi), unscaled in US units, and
// the metal temperatures of conditions 1 to 3 (shell 300, 215, 340 F; tubes
// 110, 130, 180 F). Each case's Pe is the chart form worked with its own
// gamma = L (alpha_t (Tt,m - Ta) - alpha_s (Ts,m - Ta)) and pressures on the
// plate's constants as the stored record prints them (one plate for all the
// cases): Pe = (Kw gamma/2 - (1/(J Ks,t) + xt + 2(1 - xt) nu_t) Pt
// + (2 nu_s/Ks,t - ((DJ + 2w)^2 - Ds^2)/Ds^2 (1 - J)/(2 J Ks,t) + xs
// + 2 nu_t (1 - xs)) Ps) J Ks,t/(1 + Fq J Ks,t). The job gives no fourth
// condition: case 7 is not formed.
class FixedCodeOperatingCases : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E4.RVT", "FXOPER"); }
};

TEST_F(FixedCodeOperatingCases, E4TakesEachSideFromItsOwnItems) {
    struct Case {
        int c;
        float Ps, Pt, Tsm, Ttm;
    };
    const Case cases[] = {{4, 150.0f, 0.0f, 300.0f, 110.0f}, {5, 120.0f, 250.0f, 215.0f, 130.0f},
                          {6, 135.0f, 300.0f, 340.0f, 180.0f}};
    for (int k : {1, 2}) {
        const int comp = 14 + k;
        const double xs = stored(comp, 1, 15), xt = stored(comp, 1, 16), J = stored(comp, 1, 38);
        const double Kst = stored(comp, 2, 57), Kw = stored(comp, 4, 85), Fq = stored(comp, 2, 13);
        const double nus = stored(comp, 1, 40), nut = stored(comp, 1, 42), Ds = stored(comp, 1, 24);
        const double DJw = stored(comp, 4, 73) + 2.0 * stored(comp, 1, 46);
        const double L = stored(comp, 4, 20), at = stored(comp, 1, 49), as = stored(comp, 1, 51);
        const double Ta = stored(comp, 2, 69);
        ASSERT_EQ(Ta, 70.0);
        for (const Case& t : cases) {
            SCOPED_TRACE(testing::Message() << "case " << t.c << ", tubesheet " << k);
            EXPECT_FLOAT_EQ(LODRES(1, k, t.c), t.Ps);
            EXPECT_FLOAT_EQ(LODRES(2, k, t.c), t.Pt);
            EXPECT_FLOAT_EQ(LODRES(48, k, t.c), 1.0f);
            const double gamma = L * (at * (t.Ttm - Ta) - as * (t.Tsm - Ta));
            EXPECT_NEAR(LODRES(3, k, t.c), gamma, 1e-5 + 1e-4 * std::fabs(gamma));
            const double pe = (Kw * gamma / 2.0 - (1.0 / (J * Kst) + xt + 2.0 * (1.0 - xt) * nut) * t.Pt +
                               (2.0 * nus / Kst - (DJw * DJw - Ds * Ds) / (Ds * Ds) * (1.0 - J) / (2.0 * J * Kst) +
                                xs + 2.0 * nut * (1.0 - xs)) * t.Ps) *
                              J * Kst / (1.0 + Fq * J * Kst);
            EXPECT_NEAR(LODRES(12, k, t.c), pe, 1e-3 * std::fabs(pe));
        }
        // No operating condition 4: case 7 is not formed and governs nothing.
        EXPECT_EQ(LODRES(48, k, 7), 0.0f);
        EXPECT_EQ(LODRES(12, k, 7), 0.0f);
        EXPECT_NE(stored(comp, 2, 59), 7.0f);
    }
}

}  // namespace
}  // namespace pyrle
