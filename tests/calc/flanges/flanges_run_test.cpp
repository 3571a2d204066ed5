// The body flanges end to end: an AEU unit in US units under ASME VIII-1 whose
// front flanges are given their bolting and gaskets runs through EN. Flange 19
// is designed with the bolted flat cover 5, flange 17 with its mate 21 across
// the tubesheet. What the flange section left is read back from the component
// result store (scratch file 53 through DSKIDX), the Master Array of scratch
// file 63, the MAWP table and the result record file.
//
// Every expected value is worked by hand from the job's items (comments give the
// arithmetic); none is taken from a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <string>

#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/words.h"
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

constexpr double RunPi = std::numbers::pi;

// Databank allowables (MPa, flat over every temperature of the job) in psi at
// 145.037 psi per MPa: SA-193 B7 bolts 172, SA-516 70 cover 138.
constexpr double BoltStress = 172.0 * 145.037;   // 24946.36 = Sb = Sa
constexpr double CoverStress = 138.0 * 145.037;  // 20015.11

// Gasket 1320 (flat metal jacketed, soft iron): m = 3.75, y = 7600 psi, Table
// 2-5.2 column II, sketch (1a): b0 = N/2.
constexpr double GasketM = 3.75;
constexpr double GasketY = 7600.0;

// One given joint: gasket outside diameter and width N at pressure P.
struct Joint {
    double gasketOD, N, P;
    double b0() const { return N / 2; }                 // 0.1875, not above 1/4 in
    double b() const { return b0(); }                   // so b = b0
    double G() const { return gasketOD - N; }           // mean diameter of the face
    double H() const { return RunPi / 4 * G() * G() * P; }
    double Hp() const { return 2 * b() * RunPi * G() * GasketM * P; }
    double Wm1() const { return H() + Hp(); }           // no pass-partition rib gasket
    double Wm2() const { return RunPi * b() * G() * GasketY; }
};

// Flange 19 and flange 17 on the tube side, 200 psi: gasket 25.5 x 0.375,
//   G = 25.125, H = 0.785398 x 25.125^2 x 200 = 99158.97
//   Hp = 2 x 0.1875 x pi x 25.125 x 3.75 x 200 = 22199.77, Wm1 = 121358.74
//   Wm2 = pi x 0.1875 x 25.125 x 7600 = 112478.83
// Flange 21 on the shell side, 150 psi: gasket 25.25 x 0.375, G = 24.875.
constexpr Joint Tube{25.5, 0.375, 200.0};
constexpr Joint Shell{25.25, 0.375, 150.0};

// The given bolting: 20 bolts of 3/4 in (root area 0.302 in2) on a 28 in circle.
constexpr double RunBolts = 20.0, BoltSize = 0.75, BoltCircle = 28.0, FlangeOD = 30.0;
constexpr double Ab = RunBolts * 0.302;  // 6.04

// Am = max(Wm1/Sb, Wm2/Sa) = max(4.86479, 4.50884) = 4.86479, below Ab;
// W = (Am + Ab)/2 x Sa = (4.86479 + 6.04)/2 x 24946.36 = 136017.39
double Am(const Joint& j) { return std::max(j.Wm1() / BoltStress, j.Wm2() / BoltStress); }
double W(const Joint& j) { return (Am(j) + Ab) / 2 * BoltStress; }

class FlangesRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_JOBS_DIR) / "FLANGE1.RVT", "FLANG1"); }
    // Word n of the flange design record stored under flange c: word k of
    // record r is n = 100 (r - 1) + k.
    float design(int c, int n) const { return stored(c, (n - 1) / 100 + 1, (n - 1) % 100 + 1); }
};


// Flange 19 with its given bolting: the stored design record carries the given
// dimensions and the Appendix 2 loads worked above; the write-back puts G into
// the gasket row, W into column 18 and keeps the given bolting.
TEST_F(FlangesRun, FlangeWithTheCoverCarriesTheGivenBoltingAndItsLoads) {
    EXPECT_NEAR(Tube.G(), 25.125, 1e-9);
    EXPECT_NEAR(Tube.Wm1(), 121358.74, 0.01);
    EXPECT_NEAR(Tube.Wm2(), 112478.83, 0.01);
    EXPECT_NEAR(Am(Tube), 4.864787, 1e-6);
    EXPECT_NEAR(W(Tube), 136017.39, 0.01);

    // The given outside diameter 30 stands in the design record too: it holds
    // the bolts, C + 2E = 28 + 2 x 0.8125 = 29.625 (edge distance of a 3/4 in
    // bolt).
    EXPECT_FLOAT_EQ(design(19, 6), 30.0f);
    EXPECT_FLOAT_EQ(design(19, 7), 28.0f);
    EXPECT_FLOAT_EQ(design(19, 8), 25.5f);
    EXPECT_FLOAT_EQ(design(19, 9), 20.0f);
    EXPECT_FLOAT_EQ(design(19, 10), 0.75f);
    EXPECT_FLOAT_EQ(design(19, 11), 0.375f);
    EXPECT_NEAR(design(19, 17), BoltStress, 0.05);
    EXPECT_NEAR(design(19, 18), BoltStress, 0.05);
    EXPECT_FLOAT_EQ(design(19, 49), 0.1875f);  // b0
    EXPECT_FLOAT_EQ(design(19, 92), 0.1875f);  // b
    EXPECT_FLOAT_EQ(design(19, 94), 3.75f);    // m
    EXPECT_NEAR(design(19, 96), GasketY, 0.05);
    EXPECT_FLOAT_EQ(design(19, 170), 25.125f);  // G
    EXPECT_NEAR(design(19, 88), Tube.Wm1(), 0.5);
    EXPECT_NEAR(design(19, 90), Tube.Wm2(), 0.5);
    EXPECT_NEAR(design(19, 108), Tube.Hp(), 0.2);   // Hp
    EXPECT_NEAR(design(19, 109), Tube.H(), 0.5);    // H
    EXPECT_NEAR(design(19, 113), Tube.Wm1(), 0.5);  // Wm1 of the loads
    // Am as the bolting search found it; fails while the final load pass writes
    // the minimum root area C(flc::MinimumBoltArea) (0 here) over record 2 words 4 and 10.
    EXPECT_NEAR(design(19, 110), Am(Tube), 1e-4);
    EXPECT_NEAR(design(19, 111), Ab, 1e-5);
    EXPECT_NEAR(design(19, 112), W(Tube), 1.0);

    // The Master Array: flange, gasket row 33 and bolt row 103.
    EXPECT_FLOAT_EQ(cell(19, 3), 30.0f);
    EXPECT_NEAR(cell(19, 18), W(Tube), 1.0);
    EXPECT_FLOAT_EQ(cell(33, 9), 25.125f);
    EXPECT_FLOAT_EQ(cell(33, 3), 25.5f);
    EXPECT_FLOAT_EQ(cell(33, 6), 0.375f);
    EXPECT_DOUBLE_EQ(cell(103, 3), BoltSize);
    EXPECT_FLOAT_EQ(cell(103, 5), 20.0f);
    EXPECT_FLOAT_EQ(cell(103, 6), 28.0f);

    // The result record file, position 1 = flange 19: the given values exactly,
    // the thickness found as the Master Array has it.
    EXPECT_DOUBLE_EQ(element("ArFlgOD", 1), 30.0);
    EXPECT_DOUBLE_EQ(element("ArFlgBoltCir", 1), 28.0);
    EXPECT_DOUBLE_EQ(element("ArFlgBoltNum", 1), 20.0);
    EXPECT_DOUBLE_EQ(element("ArFlgGaskOD", 1), 25.5);
    EXPECT_GT(element("ArFlgCalcTks", 1), 0.0);
    EXPECT_NEAR(element("ArFlgCalcTks", 1), cell(19, 14), 1e-5);
    EXPECT_NEAR(element("ArFlgActTks", 1), cell(19, 4), 1e-5);
    EXPECT_GE(element("ArFlgActTks", 1), element("ArFlgCalcTks", 1) - 1e-6);
}

// The bolted flat cover 5 on flange 19, d = G = 25.125, x = C - G = 2.875,
// hG = 1.4375, P = 200, S = 20015.20, nu = 0.3 (SA-516 70):
//   D = 3 x 2.875 x (25.125/4 + 2 x 0.1875 x 3.75) + (3/32) x 25.125^2 x 3.3
//     = 66.3047 + 195.2953 = 261.6025
//   t_b = sqrt(D P/S) = 1.61680; t_a = sqrt(W/S x 3x/(pi d)) = 0.86173, so t_g = 1.61680
// TEMA deflection (shell ID 23.375 not above 24: limit 0.03 in), E at 300 F
// (148.89 C) between 198 and 195 GPa: 195.067 GPa = 28.2920e6 psi:
//   y = d/(t_g^3 E) (0.0435 P d^3 + 0.5 hG Ab Sb) = 0.051750 > 0.03
//   t3 = t_g (y/0.03)^(1/3) = 1.93904, which governs
// Required with the tube-side corrosion 0.1: 2.03904, rounded up to 2.0625.
// MAWP: hot (2.0625 - 0.1)^2 x S/D = 294.67 psi, cold 2.0625^2 x S/D = 325.47 psi.
TEST_F(FlangesRun, BoltedFlatCoverIsSizedOnTheFlangesBolting) {
    const double D = 3 * 2.875 * (25.125 / 4 + 2 * 0.1875 * 3.75) + 3.0 / 32 * 25.125 * 25.125 * 3.3;
    EXPECT_NEAR(D, 261.6025, 1e-4);

    // The cover's record 1 as the flange section stored it.
    EXPECT_FLOAT_EQ(stored(5, 1, 16), 28.0f);
    EXPECT_FLOAT_EQ(stored(5, 1, 17), 25.125f);
    EXPECT_FLOAT_EQ(stored(5, 1, 21), 0.1875f);
    EXPECT_FLOAT_EQ(stored(5, 1, 22), 3.75f);
    EXPECT_FLOAT_EQ(stored(5, 1, 25), 0.3f);
    EXPECT_NEAR(stored(5, 1, 19), CoverStress, 0.05);
    EXPECT_NEAR(stored(5, 1, 30), CoverStress, 0.05);
    EXPECT_FLOAT_EQ(stored(5, 1, 32), 20.0f);
    EXPECT_NEAR(stored(5, 1, 34), RunPi * 28 / 20, 1e-5);
    EXPECT_NEAR(stored(5, 1, 3), 2.03904, 2e-4);
    EXPECT_FLOAT_EQ(stored(5, 1, 4), 2.0625f);

    // The flange's design record: deflection, its limit and the cover thickness.
    EXPECT_NEAR(design(19, 72), 0.051750, 2e-5);
    EXPECT_FLOAT_EQ(design(19, 73), 0.03f);
    EXPECT_NEAR(design(19, 22), 1.93904, 2e-4);

    EXPECT_FLOAT_EQ(cell(5, 4), 2.0625f);
    EXPECT_NEAR(MAWPTAB(5, 1), 300.0, 1e-4);
    EXPECT_NEAR(MAWPTAB(5, 2), CoverStress, 0.05);
    EXPECT_NEAR(MAWPTAB(5, 3), 1.9625 * 1.9625 * CoverStress / D, 0.01);
    EXPECT_NEAR(MAWPTAB(5, 3), 294.67, 0.01);
    EXPECT_NEAR(MAWPTAB(5, 5), CoverStress, 0.05);
    EXPECT_NEAR(MAWPTAB(5, 6), 2.0625 * 2.0625 * CoverStress / D, 0.01);
    EXPECT_NEAR(MAWPTAB(5, 6), 325.47, 0.01);
}

// Flange 17 (tube side, given bolting and gasket 25.5 x 0.375) with its mate 21
// across the tubesheet (shell side, 150 psi, gasket 25.25 x 0.375):
//   G21 = 24.875, Wm1 = 0.785398 x 24.875^2 x 150 + 2 x 0.1875 x pi x 24.875 x 3.75 x 150
//       = 72896.2 + 16484.6 = 89380.77, Wm2 = pi x 0.1875 x 24.875 x 7600 = 111359.64
// Both take the larger Wm1 (flange 17's 121358.74) and Wm2 (112478.83), so both
// have Am = 4.86479 and W = 136017.39 on the common bolting. The common bolting
// includes the gasket outside diameter of the member with the larger Am: flange
// 21 is set up again on flange 17's 25.5 in gasket (G = 25.125), while the
// joint's design, made before that, kept its own given 25.25.
TEST_F(FlangesRun, PairAcrossTheTubesheetSharesItsBolting) {
    EXPECT_NEAR(Shell.G(), 24.875, 1e-9);
    EXPECT_NEAR(Shell.Wm1(), 89380.77, 0.01);
    EXPECT_NEAR(Shell.Wm2(), 111359.64, 0.01);
    EXPECT_LT(Shell.Wm1(), Tube.Wm1());
    EXPECT_LT(Shell.Wm2(), Tube.Wm2());

    EXPECT_FLOAT_EQ(cell(31, 9), 25.125f);
    EXPECT_FLOAT_EQ(cell(35, 9), 25.125f);
    EXPECT_NEAR(cell(17, 18), W(Tube), 1.0);
    EXPECT_NEAR(cell(21, 18), W(Tube), 1.0);
    EXPECT_DOUBLE_EQ(cell(101, 3), BoltSize);
    EXPECT_FLOAT_EQ(cell(101, 5), 20.0f);
    EXPECT_FLOAT_EQ(cell(101, 6), 28.0f);

    // Positions 2 (flange 17) and 3 (flange 21) of the result record file.
    for (std::size_t p : {2, 3}) {
        SCOPED_TRACE(p);
        EXPECT_DOUBLE_EQ(element("ArFlgOD", p), FlangeOD);
        EXPECT_DOUBLE_EQ(element("ArFlgBoltCir", p), BoltCircle);
        EXPECT_DOUBLE_EQ(element("ArFlgBoltNum", p), RunBolts);
        EXPECT_GT(element("ArFlgCalcTks", p), 0.0);
        EXPECT_GE(element("ArFlgActTks", p), element("ArFlgCalcTks", p) - 1e-6);
    }
    EXPECT_DOUBLE_EQ(element("ArFlgGaskOD", 2), 25.5);
    EXPECT_DOUBLE_EQ(element("ArFlgGaskOD", 3), 25.5);

    // Each member's last store is the work record of its last bolting set-up on
    // the common bolting (word 3 G, word 35 the gasket outside diameter, 33 C,
    // 27 n), so that both pages print the one bolting their rows hold: the
    // 25.5 x 0.375 gasket (b0 = 0.1875: G = 25.5 - 0.375 = 25.125), 20 bolts on
    // the 28 in circle; the joint's design, with its own 25.25 gasket for 21, is
    // not the mate's record.
    for (std::int64_t j : {17, 21}) {
        SCOPED_TRACE(j);
        EXPECT_FLOAT_EQ(stored(j, 1, 3), 25.125f);
        EXPECT_FLOAT_EQ(stored(j, 1, 35), 25.5f);
        EXPECT_FLOAT_EQ(stored(j, 1, 33), 28.0f);
        EXPECT_FLOAT_EQ(stored(j, 1, 27), 20.0f);
    }
}

}  // namespace
}  // namespace pyrle
