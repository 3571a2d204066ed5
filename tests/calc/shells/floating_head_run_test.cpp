// The inside floating head end to end: examples/E3.RVT (AES, 25 in shell, US
// units, ASME VIII-1, dish-only floating-head cover, backing ring split in two
// halves) runs through EN, and what the floating head left is read back from the
// result record file, the Master Array and the component result store.
//
// Expected values are worked by hand from the job's items and the databank rows
// the job names (comments give the arithmetic); none is taken from a run.
//   SA-516 70 (flange 18, cover 6): 138 MPa up to 250 C, so at 400 F
//     S = 138 x 145.037 = 20015.1 psi (design and ambient alike).
//   SA-193 B7 (bolting 102): 172 MPa -> Sb = Sa = 24946.4 psi.
//   SA-105 (ring 25): 138 MPa at 200 C, 136 at 250 C -> at 204.44 C
//     137.82 MPa = 19989.3 psi.
//   Gasket 1323 (flat metal jacketed, stainless): m = 3.75, y = 9000 psi,
//     thickness 3.175 mm = 0.125 in.
//   Design: P2 (tube side, inside the head) 300 psi, P1 (shell side) 150 psi,
//     T = max(400, 300) = 400 F; allowances c_t 1/16, c_s = c_f = c_A 1/8.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/floating_head_records.h"
#include "data/property_records.h"
#include "support/job_run.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class FloatingHeadRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT", "FHRUN3"); }

    std::string resultText() const { return test::readFile(dir_.path() / "FHRUN3.RES"); }
    std::size_t resultLines(const std::string& key) const {
        const std::string text = resultText();
        std::size_t count = 0;
        for (std::size_t at = text.find(key + ","); at != std::string::npos; at = text.find(key + ",", at + 1))
            if (at == 0 || text[at - 1] == '\n') ++count;
        return count;
    }
};

// Floating tubesheet D_ts = shell ID 25 - gap 3/8 (shell OD between 24 and 48 in)
// = 24.625. No smallest bolt size is given: the first of the table, d = 1/2 in
// (edge 5/8, root area 0.126, least spacing 1.25).
//   C = D_ts + d + 1/2 = 25.625
//   te = (sqrt(300/20015.1) x 24.625 + 1)/2 = 2.0074; Bmax = 6 te/(3.75 + 0.5) + 2d
//     = 3.834; n = 4 INT(3.1416 C/(4 Bmax)) = 4 x 5 = 20 to start
//   A = 2 x 5/8 + C + 2 c_A = 27.125; G_o = D_ts = 24.625, N = 3/8, G_i = 23.875
//   b0 = N/2 = 3/16 = b, G = G_o - N = 24.25
//   Wm1 = 6.2832 b G m P2 + 0.785 G^2 P2 = 32140.0 + 138488.8 = 170628.8
//   Wm2 = y pi b Dm, Dm = (24.625 + 23.75 + 2/8)/2 = 24.3125 -> 128891.2
//   Am = max(128891.2, 170628.8)/24946.4 = 6.83982
//   n grows by 4 while n x 0.126 < Am: n = 56, Ab = 7.056 (spacing 1.4376 > 1.25)
//   W = (Am + Ab) Sa/2 = 173325.2
TEST_F(FloatingHeadRun, BoltingAndGasketOfTheFloatingHeadFlange) {
    EXPECT_FLOAT_EQ(cell(102, 3), 0.5f);
    EXPECT_FLOAT_EQ(cell(102, 5), 56.0f);
    EXPECT_FLOAT_EQ(cell(102, 6), 25.625f);
    EXPECT_FLOAT_EQ(cell(18, 3), 27.125f);
    EXPECT_FLOAT_EQ(cell(32, 3), 24.625f);
    EXPECT_FLOAT_EQ(cell(32, 6), 0.375f);
    EXPECT_FLOAT_EQ(cell(32, 9), 24.25f);
    EXPECT_NEAR(cell(32, 4), 0.125f, 1e-5);
    EXPECT_NEAR(cell(18, 18), 173325.2, 2.0);
}

// The dish (B_DSHFH): bore B = G_i = 23.875, crown radius AINT(0.8 B) = 19, corroded
// 19.0625; t = 5 P2 R'/(6 S) + c_t + c_s = 0.2381 + 0.1875 = 0.4256 -> 0.4375 (above
// the TEMA minimum 5/16).
// The flange (spherically dished cover rules) on the corroded flange, A' = A -
// 2 c_A = 27.125 - 1/4 = 26.875 ((A' + B)/(A' - B) = 50.75/3 = 16.91667), with
// hG = (C - G)/2 = 0.6875, hD = (C - B)/2 = 0.875, Mo = 142881.9, Mseat = W hG =
// 119161.0:
//   F = P2 B sqrt(4 L^2 - B^2)/(8 S (A' - B)) = 0.44320; J = 5.05811
//   seating sqrt(Js) = sqrt(119161.0/(20015.1 x 23.875) x 16.91667) = 2.05387 = T0
//     (above sqrt(Js') = 1.92626)
//   sin b1 = B/(t_cor + 2 L) = 23.875/38.375, b1 = 38.47 deg; tv = 0.4375/cos b1
//     = 0.55882; hmax = T0/2 - 1/16 - 0.25/(2 cos b1) = 0.80477
//   bisection: h = 0.40239 gives Tm = 2.13052 (operating governs, h up by 0.20119);
//     h = 0.60358 gives Tm = T0: the search ends there.
//   T = 2.05387; the flange is built with its one 1/8 allowance and checked and
//   rated less it, so it is T + 1/8 = 2.17887 -> 2.1875; offset = (2.1875 -
//   tv)/2 + h - tan b1 x c_t = 1.36825
//   rigidity of the corroded flange (loose, KL 0.2, K = A/B = 1.13613, E at 70 F
//     202.3 GPa = 29.34e6 psi): J = 109.4 x 119161/(E t^3 ln K 0.2) is 2.17 at
//     2.0 and first at most 1 at 2.625 (0.96); the flange is 2.625 corroded,
//     2.75 as built (no step).
TEST_F(FloatingHeadRun, CoverFlangeThicknessAndDishOffset) {
    EXPECT_FLOAT_EQ(cell(6, 4), 0.4375f);
    EXPECT_FLOAT_EQ(cell(6, 10), 19.0f);
    EXPECT_FLOAT_EQ(cell(6, 3), 23.75f);  // the dish's diameter, the net bore
    EXPECT_NEAR(cell(6, 11), 0.60358f, 2e-4);  // the offset h of the search

    EXPECT_FLOAT_EQ(cell(18, 4), 2.75f);
    EXPECT_FLOAT_EQ(cell(18, 14), 2.75f);
    EXPECT_FLOAT_EQ(cell(18, 6), 23.75f);

    const double offset = 1.36825;
    EXPECT_NEAR(cell(25, 12), offset, 5e-4);
    EXPECT_FLOAT_EQ(cell(25, 20), cell(25, 12));
    EXPECT_EQ(resultLines("IFHDishOffset"), 1u);
    EXPECT_NEAR(scalar("IFHDishOffset"), offset, 5e-4);
}

// The closing check of the floating-head flange at its net thickness t = 2.75
// - 1/8 = 2.625, B = 23.875, A' = 26.875 (case 1 governs the ring), x = (A' - B) B
// = 71.625, G' = 24.25, hG' = 0.6875, hD' = 0.875, hT' = 0.78125, the search's
// offset h = 0.60358; bolt spacing pi 25.625/56 = 1.4376 gives CF = 1.
//   The dish's angle with its corroded thickness: sin b1 = B/(0.25 + 2 x
//   19.0625), cot b1 = sqrt(38.375^2 - B^2)/B = 1.258376; HD' = pi/4 B^2 300 =
//   134306.4: Hr' = 169008.4 (166305 would leave the dish thickness out).
//   seating: W'' = 173325.2, Mseat' = 119161.1; s = pi Mseat' (B + A')/(pi x t^2)
//     = 6047425.8/493.540 = 12253.2 (13509.1 at 2.5);
//   operating: H' = pi/4 300 G'^2 = 138559.0, Hp' = 2 pi G' b 300 m = 32140.0,
//     Mo' = HD' hD' - Hr' h + HT' hT' + Hp' hG' = 40926.7;
//     s = (B Hr' t + pi Mo' (B + A'))/(pi x t^2) = (3371560.6 + 2077030.0)/493.540
//     = 11039.8;
//   shell side (P1 = 150): HD1' = 67153.4, Hr1' = 84504.2, HT1' = 2126.1,
//     M1'' = |(hD' - hG') HD1' - Hr1' h + (hT' - hG') HT1'| = 38214.4,
//     s = (Hr1' B t + pi M1'' (B + A'))/(pi x t^2) = (1685780.3 + 1939380.8)/493.540
//     = 7345.2.
TEST_F(FloatingHeadRun, ClosingCheckOfTheFlangeTakesPiAndTheDishAngle) {
    const FloatingHeadClosingCheck& check = TSFXRS.floatingHead.closing;
    ASSERT_TRUE(check.kept);
    ASSERT_TRUE(check.stressesFormed);
    struct Row {
        const char* name;
        int word;
        double hand;
    };
    const Row rows[] = {
        {"flange thickness checked", 34, 2.625}, {"radial thrust Hr'", 70, 169008.4},
        {"shell-side thrust Hr1'", 80, 84504.2},  {"seating stress", 72, 12253.2},
        {"operating stress", 73, 11039.8},       {"shell-side stress", 74, 7345.2},
    };
    for (const Row& r : rows) EXPECT_NEAR(check.words(r.word, 1), r.hand, r.hand * 2e-4) << r.name;
}

// Ring type 2 (recess 3/16, item 3438): (25,7) = 0.1875 and (25,9) = 1/8 + G_o =
// 24.75. Two split rings, each taking 0.75 of the moment; the closing check
// gives each ring's thickness tk:
//   Dg = Bn + 2 c_f = 24.0, Ao = A - 2 c_A = 26.875, K' = 1.11979, Y' = 17.160
//   arm = (C - (D_ts + Dg)/2)/2 = 0.65625; Mx = 0.75 W arm/Dg = 3554.5
//   k = 1 (Dg below 1000/25.4); tk = 1.75, the first 1/16 step with
//   Y' Mx/tk^2 = 19916.8 <= 19989.3
// That is 2 tk = 3.5 in, but the three diameter cases need more: hot,
// corroded (case 1: Br' 24, Y 17.15986, Mo = 133693.6 governs Mmax) tr =
// 2 sqrt(0.75 x 133693.6 x 17.15986/(19989.3 x 24)) = 3.7876 -> 3.8125, so
// each ring is tr = 1.90625 (once 1.75, while the MAWP rows were rated at
// 1.90625) and 1.90625 + 0.25/2 + max(0.1875, 0.125) = 2.21875 -> 2.25 (no
// 164), above the loose-ring tl = 3.1875 for both, so no ring warning.
// Its MAWP is the least pressure of its checks at the ring built, net of the
// recess (and, corroded, of the allowance): pieces 2.25 - 0.125 - 0.1875 =
// 1.9375 hot, 2.25 - 0.1875 = 2.0625 new:
//   hot, corroded: R2.28 = 0.75 Mo/24 = 4177.92; 19989.3 x 1.9375^2/(17.15986
//     x 4177.92/300) = 314.00 psi; the closing check's operating moment Mop =
//     0.75 x Wm1' x arm/Dg = 0.75 x 170699.0 x 0.65625/24 = 3500.7 gives 300 x
//     19989.3 x 1.9375^2/(17.15986 x 3500.7) = 374.7; the loose ring more.
//   cold, new (case 2: Br 23.75, Y 14.65186, Mo = 151125.5): R2.28 = 4772.38,
//     20015.1 x 2.0625^2/(14.65186 x 4772.38/300) = 365.29 psi.
TEST_F(FloatingHeadRun, BackingRingSplitInTwoHalves) {
    EXPECT_FLOAT_EQ(cell(25, 3), 27.125f);
    EXPECT_FLOAT_EQ(cell(25, 6), 23.75f);
    EXPECT_FLOAT_EQ(cell(25, 7), 0.1875f);
    EXPECT_FLOAT_EQ(cell(25, 9), 24.75f);
    for (int k : {13, 14, 15}) EXPECT_FLOAT_EQ(cell(25, k), 1.90625f) << k;
    EXPECT_FLOAT_EQ(cell(25, 4), 2.25f);
    EXPECT_GT(cell(25, 19), 0.0f);
    EXPECT_EQ(resultText().find("Warning; 164;"), std::string::npos);
    EXPECT_NEAR(MAWPTAB(25, 3), 314.00, 0.05);
    EXPECT_NEAR(MAWPTAB(25, 6), 365.29, 0.05);
    EXPECT_GT(MAWPTAB(25, 3), 300.0f);  // above the tube-side design pressure
}

// The shell cover cylinder passes over the flange: required inside diameter
// A + 1/2 = 27.625 (plate, no diameter given), and the cylinder is built on it.
TEST_F(FloatingHeadRun, ShellCoverCylinderPassesOverTheHead) {
    EXPECT_FLOAT_EQ(cell(4, 13), 27.625f);
    EXPECT_FLOAT_EQ(cell(4, 3), cell(4, 13) + 2.0f * cell(4, 4));
}

// Component 18 keeps the flange record of the design pass: the MAWP passes that
// follow re-run the calculation (at other temperatures, on corroded geometry)
// and store on their way, but leave what the report reads as the design left it.
TEST_F(FloatingHeadRun, FlangeRecordOfTheDesignPass) {
    EXPECT_FLOAT_EQ(stored(18, 1, 6), 27.125f);   // A
    EXPECT_FLOAT_EQ(stored(18, 1, 7), 25.625f);   // C
    EXPECT_FLOAT_EQ(stored(18, 1, 8), 24.625f);   // G_o = D_ts
    EXPECT_FLOAT_EQ(stored(18, 1, 9), 56.0f);     // n
    EXPECT_FLOAT_EQ(stored(18, 1, 10), 0.5f);     // d
    EXPECT_FLOAT_EQ(stored(18, 1, 11), 0.375f);   // N
    EXPECT_FLOAT_EQ(stored(18, 1, 49), 0.1875f);  // b0 = N/2
    EXPECT_NEAR(stored(18, 1, 88), 170628.8, 2.0);  // Wm1
    EXPECT_NEAR(stored(18, 2, 12), 173325.2, 2.0);  // W
    EXPECT_NEAR(stored(18, 2, 10), 6.83982, 1e-4);  // Am
    EXPECT_NEAR(stored(18, 2, 11), 7.056, 1e-4);    // Ab = 56 x 0.126
    EXPECT_FLOAT_EQ(stored(18, 3, 65), 300.0f);   // P2 of the design
    // The dish offset of the design pass, as the Master Array and the key hold it.
    EXPECT_NEAR(stored(18, 1, 72), 1.36825, 1e-4);
    EXPECT_FLOAT_EQ(stored(18, 1, 72), cell(25, 20));
}

// The floating head's own cover record (cover record 1 in set B words 1 to 50),
// which the rear-head section leaves alone.
TEST_F(FloatingHeadRun, CoverRecordAsTheFloatingHeadLeavesIt) {
    EXPECT_FLOAT_EQ(stored(6, 1, 1), 23.875f);    // B
    EXPECT_FLOAT_EQ(stored(6, 1, 2), 1.0f);
    EXPECT_FLOAT_EQ(stored(6, 1, 4), 0.4375f);
    EXPECT_FLOAT_EQ(stored(6, 1, 5), 23.75f);     // Bn
    EXPECT_FLOAT_EQ(stored(6, 1, 13), 0.0625f);   // c_t
    EXPECT_FLOAT_EQ(stored(6, 1, 15), 5.0f);
    EXPECT_FLOAT_EQ(stored(6, 1, 18), 19.0f);     // R
    EXPECT_FLOAT_EQ(stored(6, 1, 22), 19.0625f);  // R + c_t
    EXPECT_FLOAT_EQ(stored(6, 1, 23), 0.3125f);   // TEMA minimum
    EXPECT_NEAR(stored(6, 1, 24), 0.42560, 1e-4);
    EXPECT_FLOAT_EQ(stored(6, 1, 48), 0.125f);    // c_s
    // Depth t + R - sqrt(R^2 - (Bn/2)^2) = 4.6056 -> 4.625.
    EXPECT_FLOAT_EQ(cell(6, 7), 4.625f);
    // Its external-pressure record is the dish's own: the shell-side P1 on
    // the corroded radius R + c_t.
    EXPECT_FLOAT_EQ(stored(6, 4, 4), 150.0f);
    EXPECT_FLOAT_EQ(stored(6, 4, 13), 19.0625f);
}

// The flange, its cover, ring and bolting are designed at T = max(400, 300) =
// 400 F, and the MAWP table and the flange page give the flange that one
// temperature (the tube side's 300 F is not the flange's).
TEST_F(FloatingHeadRun, OneDesignTemperatureForTheFloatingHead) {
    for (int j : {6, 18, 25, 102}) EXPECT_FLOAT_EQ(MAWPTAB(j, 1), 400.0f) << "component " << j;
    EXPECT_FLOAT_EQ(TSFXRS.floatingHead.closing.words(16, 1), 400.0f);
}

// The flange's rating: the hot, corroded pass scales the larger design pressure
// by what the flange has over its requirement, Pd = 300 (1 + (tf - tq)/tf), with
// tf the thickness its closing check takes (the flange as built less its one
// allowance, 1/8, as the design sized it) and tq the seating thickness on that same
// corroded flange, A' = 26.875, B = 23.875 ((A' + B)/(A' - B) = 16.91667); the
// new-and-cold row is Pd Sfa/Sfo. The design sizes the flange to the same
// requirement, so it never rates below 300 psi; the rigidity index grows the
// flange under ASME VIII-1 (code 1) only.
//   Code 1: Sfo = Sfa = 20015.1, W = 173325.2: tq = sqrt(W x 0.6875/(20015.1 x
//     23.875) x 16.91667) = 2.05387; the flange is 2.625 corroded by its
//     rigidity, 2.75 as built (e, no step), tf = 2.625: Pd = 300 (1 + 0.57113/
//     2.625) = 365.27 = Pa (353.54 when the allowance was taken twice, tf 2.5).
//   Code 2 (CODAP, the page's Sfo 21678, Sfa 25333, Sb 30477, Sa 31255 psi):
//     48 bolts, Am = Wm1/Sb = 170628.8/30477 = 5.59861, Ab = 48 x 0.126 = 6.048,
//     W = (Am + Ab) Sa/2 = 182007.4; tq = sqrt(182007.4 x 0.6875/(25333 x
//     23.875) x 16.91667) = 1.87078 (seating governs); no rigidity index, so the
//     flange is 1.87078 + 1/8 = 1.99578 -> 2.0 as built, tf = 1.875:
//     Pd = 300 (1 + 0.00422/1.875) = 300.68, Pa = 300.68 x 25333/21678 = 351.37
//     (2.125 was built when the allowance was added twice).
class FloatingHeadFlangeRating : public test::JobRunTest {};

TEST_F(FloatingHeadFlangeRating, CorrodedPassRatesTheFlangeTheDesignBuilt) {
    struct Case {
        int code;
        float e, built;
        double design, ambient;
    };
    const Case cases[] = {{1, 2.75f, 2.75f, 365.27, 365.27}, {2, 2.0f, 2.0f, 300.68, 351.37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::string job = test::readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT");
        const std::string code = "\"DesignCode\",\"\",\"\",\"1\",2,1";
        const std::size_t at = job.find(code);
        ASSERT_NE(at, std::string::npos);
        job.replace(at, code.size(), code.substr(0, code.size() - 1) + std::to_string(c.code));
        const fs::path source = dir_.path() / "in" / "E3FR.RVT";
        fs::create_directories(source.parent_path());
        std::ofstream(source, std::ios::binary) << job;
        run(source, "FHRAT" + std::to_string(c.code));
        EXPECT_FLOAT_EQ(stored(18, 1, 31), c.e);
        EXPECT_FLOAT_EQ(cell(18, 4), c.built);
        EXPECT_FLOAT_EQ(TSFXRS.floatingHead.flangeChecked[2], c.built - 0.125f);
        EXPECT_NEAR(MAWPTAB(18, 3), c.design, 0.02);
        EXPECT_NEAR(MAWPTAB(18, 6), c.ambient, 0.02);
        EXPECT_GE(MAWPTAB(18, 3), 300.0f);
    }
}

// E3 with a backing ring of type 3 (item 211): a ring in a step of the rear
// tubesheet, whose face steps take the two limits the floating head's design
// pass leaves.
//   Word 60, the ring's shear thickness: t_s = Wmax/(D_ts pi 0.8 Sro) =
//     173325/(24.625 x pi x 0.8 x 19989.3) = 0.14011, rounded up 0.1875.
//   Word 124, the ring thickness with its allowance (0) of the loose-ring
//     check, tr of the four-case split ring (ring split in halves: fs = 0.75,
//     ns = 2). Case 1, Br' = 24.0, Ar' = 26.875, K = 1.119792, Y = 17.1596;
//     operating: Dr = (24.625 + 24)/2 = 24.3125, Hp_r = 6.2832 x 0.1875 x 3.75
//     x 300 x Dr = 32222.9, H_r = 0.785 x 300 x Dr^2 = 139203.5, HD_r = 0.785 x
//     24^2 x 300 = 135648, HT_r = 3555.5, hD_r = (25.625 - 24)/2 = 0.8125,
//     hG_r = (25.625 - 24.3125)/2 = 0.65625: Mo_r = 110214.0 + (32222.9 +
//     3555.5) x 0.65625 = 133693.6; t2 = 2 sqrt(0.75 x 17.1596 x 133693.6/
//     (19989.3 x 24)) = 3.7876 -> 3.8125 (case 2, Br = 23.75, gives 3.75; the
//     seating cases less).
//   The ring's own thickness: two rings (kind 2) each of half the larger of
//   t2 = 3.8125 and the closing check's 2 tk = 3.5 (see
//   BackingRingSplitInTwoHalves), 1.90625, each with the allowance cr2 = 1/4:
//   2.15625 -> 2.1875. What it has over the step, 2.1875 - y, is above the
//   limit 0.1875, so
//   the step keeps the ring as it is (its recess (25,7) is the job's 3/16 in).
class FloatingHeadSteppedRingRun : public test::JobRunTest {};

TEST_F(FloatingHeadSteppedRingRun, FaceStepsTakeTheRingLimits) {
    std::string job = test::readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT");
    const std::string given = "\"BackingRingType\",\"\",\"\",\"1\",211,2";
    const std::size_t at = job.find(given);
    ASSERT_NE(at, std::string::npos);
    job.replace(at, given.size(), "\"BackingRingType\",\"\",\"\",\"1\",211,3");
    const fs::path source = dir_.path() / "in" / "E3R3.RVT";
    fs::create_directories(source.parent_path());
    std::ofstream(source, std::ios::binary) << job;
    run(source, "FHRNG3");
    EXPECT_FLOAT_EQ(TSFXRS.floatingRingLimit, 0.1875f);
    EXPECT_FLOAT_EQ(TSFXRS.floatingFlangeMinimum, 3.8125f);
    EXPECT_FLOAT_EQ(cell(25, 5), 3.0f);
    EXPECT_FLOAT_EQ(cell(25, 4), 2.1875f);
    EXPECT_GT(cell(25, 21), TSFXRS.floatingRingLimit);
    EXPECT_FLOAT_EQ(cell(25, 7), 0.1875f);
}

// E3 with a formed floating-head cover: a 2:1 ellipsoidal head (item 301 = 3)
// on the bore Bn = 23.75, with and without 10 % forming thinning (item 1781).
// Its inside diameter 23.75 - 2 c_t = 23.625 gives the equivalent crown radius
// 0.9 Di = 21.2625 and knuckle radius 0.17 Di = 4.01625. The thinning adds
// t/0.9 - t to the required thickness, which takes the cover from 0.4375 to
// 0.5 in; the cover is rated at the thickness it is made, so the MAWP its page
// prints (C1.7 of the stored record) is the one the MAWP table holds, and the
// page reads the cover's own head words, never the flange's.
class FloatingHeadFormedCoverRun : public test::JobRunTest {
protected:
    void runWith(const std::string& extra, const std::string& output) {
        std::string job = test::readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT");
        const std::string dish = "\"RearCoverType\",\"\",\"\",\"1\",301,8";
        const std::size_t at = job.find(dish);
        ASSERT_NE(at, std::string::npos);
        job.replace(at, dish.size(), "\"RearCoverType\",\"\",\"\",\"1\",301,3" + extra);
        const fs::path source = dir_.path() / "in" / (output + ".RVT");
        fs::create_directories(source.parent_path());
        std::ofstream(source, std::ios::binary) << job;
        run(source, output);
    }
};

TEST_F(FloatingHeadFormedCoverRun, PageRecordIsTheCoversOwnAndRatesThePrintedThickness) {
    struct Row {
        const char* name;
        std::string extra;
        float thickness;
    };
    const Row rows[] = {
        {"no thinning", "", 0.4375f},
        {"10 % thinning", "\n\"FormingThinning\",\"\",\"\",\"1\",1781,10", 0.5f},
    };
    for (const Row& r : rows) {
        runWith(r.extra, "FHFRM3");
        EXPECT_FLOAT_EQ(stored(6, 1, 4), r.thickness) << r.name;
        EXPECT_FLOAT_EQ(cell(6, 4), r.thickness) << r.name;
        EXPECT_NEAR(stored(6, 3, 31), 23.625, 1e-4) << r.name;   // Di, corroded
        EXPECT_NEAR(stored(6, 3, 34), 21.2625, 1e-4) << r.name;  // 0.9 Di
        EXPECT_NEAR(stored(6, 3, 35), 4.01625, 1e-4) << r.name;  // 0.17 Di
        const float es = stored(6, 3, 30);
        EXPECT_TRUE(es > 0.0f && es < r.thickness) << r.name << ": es " << es;
        const float pageMawp = stored(6, 1, 7);
        EXPECT_GT(pageMawp, 300.0f) << r.name;
        EXPECT_NEAR(pageMawp, MAWPTAB(6, 3), 0.05) << r.name;
        // The external-pressure block holds the cover's shell-side pressure.
        EXPECT_FLOAT_EQ(stored(6, 4, 4), 150.0f) << r.name;
    }
}

}  // namespace
}  // namespace pyrle
