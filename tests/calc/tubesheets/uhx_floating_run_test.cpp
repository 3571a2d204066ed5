// A floating-head job under ASME run through EN with the code rules of both
// tubesheets: the stored records of components 15 and 16, the result keys of
// each design run in their order, the code thicknesses and the MAWP trace.
#include <fstream>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

// The keys one floating-tubesheet design run writes, in their order (each
// only when its value is not 0).
const std::vector<std::string> kFloatingKeys = {
    "CalcResIndex",       "TubSh_Sigma_sm",     "TubSh_Sigma_sb",          "ShellTotalStress",
    "ShellTotalStress_Max", "TubSh_Sigma_cm",   "TubSh_Sigma_cb",          "ChannelTotalStress",
    "ChannelTotalStress_Max", "TubSh_Pe",       "TubSh_xMuStar",           "TubSh_xMu",
    "TubSh_EquivDia",     "TubSh_6FmMax",       "TubSh_Xa",                "TubSh_thk",
    "TubSh_Sigma",        "TubSh_Sigma_Max",    "TubSh_Sigma_to",          "TubSh_Sigma_to_Max",
    "TubSh_Sigma_to_Max_Comp", "TubSh_Factor",  "TubSh_SigmaMax",          "TubSh_Gamma",
    "TubSh_Tau",          "TubSh_Tau_Max",      "TubSh_h_Control",         "TubShOptMethod",
    "TubShThkUser",       "TubShDesMethod",     "TubShLoadCaseCrtl",       "TubSh_T_prime",
    "TubSh_T_prime_s",    "TubSh_T_prime_c",    "TubSh_hg",                "TubSh_hg_prime"};

// tests/jobs/FLOATE.RVT is examples/E3 (AES, 25 in shell, US units, ASME:
// shell side 150 psi at 400 F, tube side 300 psi at 300 F, no vacuum) with
// the channel welded to the stationary tubesheet and the shell flange kept
// (items 207 = 1, 214 = 1: front letter "e", configuration code 3; rear head
// S, letter "C"), seven load cases (item 1610 = 2), mean metal temperatures
// and the channel option of item 147 (3).
class FloatingCodeRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_JOBS_DIR) / "FLOATE.RVT", "FLOATR"); }

    // Every value of a repeated scalar key, in the order written.
    std::vector<double> values(const std::string& key) const {
        std::vector<double> out;
        std::istringstream in(test::readFile(dir_.path() / "FLOATR.RES"));
        std::string line;
        while (std::getline(in, line))
            if (line.rfind(key + ",", 0) == 0) out.push_back(std::stod(line.substr(key.size() + 1)));
        return out;
    }
    // Case-summary word n (1 to 140) of component c: record 2 words 75 to
    // 100, record 3 words 1 to 100, record 4 words 1 to 14.
    float summary(int c, int n) const {
        if (n <= 26) return stored(c, 2, 74 + n);
        if (n <= 126) return stored(c, 3, n - 26);
        return stored(c, 4, n - 126);
    }
    // Group g (1 to 20), load case k (1 to 7) of the summary.
    float group(int c, int g, int k) const { return summary(c, 7 * (g - 1) + k); }
};

// S of SA-516-70 at 400 F = 137.8222 MPa = 19989.4 psi; at 70 F 138 MPa =
// 20015.2 psi. Tubes 0.75 in on a 1.0 in pitch: mu = 0.25.
constexpr double kS = 19989.4, kSa = 20015.2, kMu = 0.25;

TEST_F(FloatingCodeRun, StoredRecordsOfBothTubesheets) {
    for (int c : {15, 16}) {
        ASSERT_GT(DSKIDX.first(c), 0) << c;
        EXPECT_GE(DSKIDX.count(c), 5) << c;
        EXPECT_FLOAT_EQ(stored(c, 1, 64), 0.25f) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 44), 3.0f) << c;  // letter "e"
        EXPECT_FLOAT_EQ(stored(c, 4, 46), 3.0f) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 69), 70.0f) << c;  // Tref
        EXPECT_NEAR(stored(c, 1, 8), kS, 0.5) << c;
        EXPECT_NEAR(stored(c, 4, 19), kSa, 0.5) << c;
        EXPECT_NEAR(stored(c, 2, 49), 0.8 * kS, 0.5) << c;
        // No vacuum: part 1 only. Case 1 (Pe = 0 - 300) governs: its h_b
        // grows with 2 ao sqrt(300) = 23.375 x 17.32 = 404.9 against case 2's
        // D sqrt(150) with D near 27 (about 330), case 3 has |Pe| = 150.
        EXPECT_FLOAT_EQ(stored(c, 4, 51), 1.0f) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 59), 1.0f) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 7), -300.0f) << c;

        // Seven cases, all at the final thickness: Pt and Ps of each case,
        // sigma_a = 2.0 S (rear letter "C") in cases 1 to 3, no overstress.
        const float h = stored(c, 1, 61);
        const float pt[7] = {300, 0, 300, 0, 300, 0, 300};
        const float ps[7] = {0, 150, 150, 0, 0, 150, 150};
        for (int k = 1; k <= 7; ++k) {
            EXPECT_FLOAT_EQ(group(c, 1, k), pt[k - 1]) << c << " case " << k;
            EXPECT_FLOAT_EQ(group(c, 2, k), ps[k - 1]) << c << " case " << k;
            EXPECT_FLOAT_EQ(group(c, 10, k), h) << c << " case " << k;
            EXPECT_EQ(group(c, 17, k), 0.0f) << c << " case " << k;
            if (k <= 3) {
                EXPECT_NEAR(group(c, 5, k), 2.0 * kS, 1.0) << c << " case " << k;
            }
        }

        // Shear of case 1 at h: tau = Pe/(4 mu) (Do/h) = -300 Do/h, and
        // h_s = h'g + Do 300/(4 mu 0.8 S), with Do the outer tube limit.
        const float Do = stored(c, 4, 52);
        EXPECT_FLOAT_EQ(Do, cell(38, 14)) << c;
        EXPECT_GT(Do, 20.0f) << c;
        EXPECT_NEAR(stored(c, 2, 48), -300.0 * Do / (4.0 * kMu * h), 0.05) << c;
        // Each plate's recess given, 3/16, less ct 1/16 = 1/8: the rear's too,
        // though two passes turn in the floating head.
        const double hgPrime = 0.125;
        EXPECT_NEAR(stored(c, 4, 50), hgPrime, 1e-6) << c;
        EXPECT_NEAR(stored(c, 2, 11), h, 1e-6) << c;  // the plate checked, not h - h'g
        EXPECT_NEAR(group(c, 19, 1), hgPrime + Do * 300.0 / (4.0 * kMu * 0.8 * kS), 2e-5) << c;
    }

    // The records hold the plates as built less both allowances: front
    // 1.9375 - 0.125 - 0.0625 = 1.75, rear 1.8125 - 0.1875 = 1.625.
    ASSERT_EQ(results_["ArTubShActThk"].size(), 2u);
    EXPECT_DOUBLE_EQ(element("ArTubShActThk", 1), 1.9375);
    EXPECT_DOUBLE_EQ(element("ArTubShActThk", 2), 1.8125);
    EXPECT_FLOAT_EQ(stored(15, 1, 61), 1.75f);
    EXPECT_FLOAT_EQ(stored(16, 1, 61), 1.625f);
    // The sizing the driver hears starts at 1/2 in and rises by 1/16 in.
    const double front = element("ArTubShCodeThk", 1);
    EXPECT_GT(front, 0.5);
    EXPECT_NEAR(16.0 * (front - 0.5), std::round(16.0 * (front - 0.5)), 1e-4);
}

TEST_F(FloatingCodeRun, KeysCodeThicknessesAndMawpTrace) {
    // One block of keys per plate, the plate built, once the section has
    // settled (its first cycle sized the plates, the second checked them as
    // built): the front's, then the rear's.
    const std::vector<std::string> all = test::keys(test::readFile(dir_.path() / "FLOATR.RES"));
    std::vector<std::size_t> order;
    for (const std::string& k : all) {
        const auto at = std::find(kFloatingKeys.begin(), kFloatingKeys.end(), k);
        if (at != kFloatingKeys.end()) order.push_back(static_cast<std::size_t>(at - kFloatingKeys.begin()));
    }
    ASSERT_FALSE(order.empty());
    std::size_t runs = 1;
    for (std::size_t i = 1; i < order.size(); ++i)
        if (order[i] <= order[i - 1]) ++runs;
    EXPECT_EQ(runs, 2u);
    for (const char* key : {"CalcResIndex", "TubSh_thk", "TubSh_Tau", "TubSh_h_Control", "TubShOptMethod",
                            "TubShDesMethod", "TubSh_Xa", "TubSh_xMu"})
        EXPECT_EQ(values(key).size(), 2u) << key;
    EXPECT_EQ(values("CalcResIndex"), (std::vector<double>(2, 1.0)));
    EXPECT_EQ(values("TubShOptMethod"), (std::vector<double>(2, 3.0)));
    EXPECT_EQ(values("TubShDesMethod"), (std::vector<double>(2, 3.0)));
    EXPECT_EQ(values("TubSh_xMu"), (std::vector<double>(2, 0.25)));
    EXPECT_EQ(values("TubSh_thk"), (std::vector<double>{stored(15, 2, 11), stored(16, 2, 11)}));
    // No band: the shell band entries stay 0.
    EXPECT_EQ(cell(1, 19), 0.0f);

    // The last cycle's governing required thickness of each tubesheet lies
    // within the plate it checks.
    const std::vector<double> control = values("TubSh_h_Control");
    ASSERT_EQ(control.size(), 2u);
    for (int i : {0, 1}) {
        const double required = control[static_cast<std::size_t>(i)];
        EXPECT_GT(required, 0.0);
        EXPECT_LE(required, stored(15 + i, 1, 61) + 1e-6);
        EXPECT_NEAR(cell(13 + i, 30), required, 1e-5);
    }

    // Code thicknesses under ASME: the front's sizing, the rear the larger
    // of both, each below the plate built.
    ASSERT_EQ(results_["ArTubShCodeThk"].size(), 2u);
    EXPECT_GE(element("ArTubShCodeThk", 2), element("ArTubShCodeThk", 1));
    EXPECT_LE(element("ArTubShCodeThk", 1), stored(15, 1, 61));
    EXPECT_LE(element("ArTubShCodeThk", 2), stored(16, 1, 61));
    EXPECT_GT(element("ArTubShTEMAEffThk", 1), 0.0);

    // Tubesheet pressure entries: the plates are built to pass both the TEMA
    // and the code rule, and the TEMA bending check (P = S eta (3 t/G)^2)
    // reaches its limit first, at the bottom of the groove the code rule
    // checks: each plate's recess 3/16 (deeper than ct 1/16), the two-pass
    // rear's too. Design at t = T - 1/8 - 3/16, new and cold with Sa at
    // T - 3/16: cold/design = (Sa/S) (tc/t)^2 (rear T 1.8125: 1.0012907 x
    // (1.625/1.5)^2 = 1.17513), each side over its own G: the rear's tube
    // side bends over the corroded gasket's G 25.125 at design and the new
    // one's 25.0 cold, so its ratio takes (25.125/25)^2 = 1.0100250 more.
    for (int j : {11, 124, 12, 125}) {
        const std::vector<double> row = lastMawpLine(j);
        ASSERT_EQ(row.size(), 6u) << j;
        EXPECT_DOUBLE_EQ(row[0], 400.0) << j;
        EXPECT_NEAR(row[1], kS, 0.5) << j;
        EXPECT_DOUBLE_EQ(row[3], 70.0) << j;
        EXPECT_NEAR(row[4], kSa, 0.5) << j;
        const bool front = j == 11 || j == 124;
        const double T = element("ArTubShActThk", front ? 1 : 2);
        const double t = T - 0.125 - 0.1875;
        const double tc = T - 0.1875;
        ASSERT_GT(row[2], 0.0) << j;
        const double g = j == 125 ? 25.125 / 25.0 : 1.0;
        EXPECT_NEAR(row[5] / row[2], (kSa / kS) * (tc / t) * (tc / t) * g * g, 2e-4) << j;
    }
}

// E5's front plate (floating, ASME procedure) by the Kelvin series from the
// terms its page prints: Xa 3.508, nu* 0.3083, Q3 0.117 (0.1073 while the
// flanges' set-up took a weld of g0); psi1 1.8235, psi2 -1.2961, Za 3.7330,
// Zw(0) = ber'(Xa)/(Xa^2 Za) = -0.05113: Ft,min = Ft(0) = psi2 Xa/(2 Za) +
// Q3 Zw(0) Xa^4/2 = -0.6090 - 0.4530 = -1.0620 at the centre; at the rim Zd =
// (ber psi2 + bei psi1)/(Xa^3 Za) = 0.035625, Zw(Xa) = (ber' ber + bei'
// bei)/(Xa^2 Za) = 0.083131, Ft,max = Ft(Xa) = (Zd + Q3 Zw) Xa^4/2 = 3.4340.
// The record keeps each x.
class FloatingE5Run : public test::JobRunTest {};
TEST_F(FloatingE5Run, TubeFactorsAndWhereTheyStand) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E5.RVT", "FLOAT5");
    EXPECT_NEAR(stored(15, 2, 13), -1.0620, 0.001);
    EXPECT_FLOAT_EQ(stored(15, 5, 40), 0.0f);
    EXPECT_NEAR(stored(15, 4, 83), 3.4340, 0.001);
    EXPECT_NEAR(stored(15, 5, 41), 3.508, 0.001);
}

// The buckling factor of E5's front plate is UHX's rim value Fs = 3.25 -
// 0.25 (Zd + Q3 Zw) Xa^4 = 3.25 - 0.5 Ft(Xa) = 3.25 - 0.5 x 3.4340 = 1.5330
// (Ft(Xa) at Q3 0.117 as worked above; not the chart's Fq, which gave 1.8997);
// Zw at the rim is Zv. The short column form with Sy,t 22258, l/r 115.4212,
// Ct 157.0387: Stb = 22258/1.5330 x (1 - 115.4212/314.0774) = 14519.2 x
// 0.632507 = 9183.5 psi.
TEST_F(FloatingE5Run, BucklingFactorTakesTheRimTubeLoad) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E5.RVT", "FLOATB");
    EXPECT_NEAR(stored(15, 5, 42), 3.4340, 0.001);
    EXPECT_NEAR(stored(15, 2, 21), 1.5330, 0.001);
    EXPECT_NEAR(stored(15, 2, 25), 9183.5, 2.0);
}

// One block of result keys per plate, the plate built: E5 tries 1.4375 in
// plates before it settles on 1.75 in each (less the groove, the record's
// own thickness), and only the settled plates' blocks are written, front then
// rear, each with its flange load.
TEST_F(FloatingE5Run, OneKeyBlockPerPlate) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E5.RVT", "FLOAT6");
    std::istringstream in(test::readFile(dir_.path() / "FLOAT6.RES"));
    std::vector<std::string> keys;
    std::vector<double> thickness;
    for (std::string line; std::getline(in, line);) {
        for (const char* key : {"TubShFrFlngLoad_W,", "TubShReFlngLoad_W,", "TubSh_thk,"})
            if (line.rfind(key, 0) == 0) keys.push_back(key);
        if (line.rfind("TubSh_thk,", 0) == 0) thickness.push_back(std::stod(line.substr(10)));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"TubShFrFlngLoad_W,", "TubSh_thk,", "TubShReFlngLoad_W,", "TubSh_thk,"}));
    ASSERT_EQ(thickness.size(), 2u);
    EXPECT_DOUBLE_EQ(thickness[0], stored(15, 2, 11));
    EXPECT_DOUBLE_EQ(thickness[1], stored(16, 2, 11));
    EXPECT_DOUBLE_EQ(thickness[0], 1.75);
}

// E5's rear plate (two passes turn in the floating head) bends at the bottom
// of the recess its job gives it, 0.1875 in, as the front and every fixed
// plate do: h'g = 0.1875 - ct 0.0625 = 0.125 in of the plate h 1.75 checked.
// Case 1 governs (Pe = -300 psi), by the terms the page prints (Fm 0.0785,
// mu* 0.3857, ao 11.6875, sigma a = 2 S = 39979): sigma = 6 P ao^2 Fm/(mu*
// (h - h'g)^2) = -1800 x 136.5977 x 0.0785/(0.3857 x 1.625^2) = -18951 psi;
// shear thickness h'g + Do |Pe|/(4 mu 0.8 S) = 0.125 + 23.375 x 300/(4 x 0.25
// x 15991.2) = 0.56352 in. The TEMA rating takes the same groove: 0.4898 x
// 19989 x (3 x 1.625/27.25)^2 = 313.35 psi, new and cold 0.4898 x 20015 x
// (3 x 1.75/27.25)^2 = 363.88 psi, on both sides.
TEST_F(FloatingE5Run, TheRearPlateBendsAtTheBottomOfItsRecess) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E5.RVT", "FLOATG");
    EXPECT_FLOAT_EQ(stored(16, 2, 60), 0.1875f);
    EXPECT_FLOAT_EQ(stored(16, 4, 50), 0.125f);
    EXPECT_FLOAT_EQ(stored(16, 2, 11), 1.75f);
    EXPECT_FLOAT_EQ(stored(16, 2, 59), 1.0f);
    EXPECT_NEAR(stored(16, 2, 10), -18951.0, 25.0);
    EXPECT_NEAR(stored(16, 4, 1), 0.56352, 2e-5);  // the case summary's shear thickness of case 1
    for (int j : {12, 125}) {
        const std::vector<double> row = lastMawpLine(j);
        ASSERT_EQ(row.size(), 6u) << j;
        EXPECT_NEAR(row[2], 313.35, 0.1) << j;
        EXPECT_NEAR(row[5], 363.88, 0.1) << j;
    }
}

// E3's front plate given as built (items 1032/1082 = 1.9375 in, what the
// run computes) rates as the computed plate: TEMA's bending at the groove
// bottom, 0.4898 S (3 t/G)^2 with G 27.25 in: design t = 1.9375 - 0.125 (cs) -
// 0.1875 (groove) = 1.625 in, 0.4898 x 19989 x (3 x 1.625/27.25)^2 = 313.35
// psi; new and cold t = 1.9375 - 0.1875 = 1.75 in, 0.4898 x 20015 x (3 x
// 1.75/27.25)^2 = 363.88 psi. (The given plate lost the shell-side allowance a
// second time: 272.0 / 319.6 psi on G 27, the SI run's 18.73 / 22.01 bar.)
class FloatingGivenPlateRun : public test::JobRunTest {};
TEST_F(FloatingGivenPlateRun, AGivenPlateRatesAsTheSamePlateComputed) {
    std::string job = test::readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT");
    const std::string at = ",3438,0.1875";
    const std::size_t pos = job.find(at);
    ASSERT_NE(pos, std::string::npos);
    job.insert(pos + at.size(), "\n\"T1\",\"\",\"\",\"1\",1032,1.9375\n\"T2\",\"\",\"\",\"1\",1082,1.9375");
    const fs::path source = dir_.path() / "in" / "E3GIVEN.RVT";
    fs::create_directories(source.parent_path());
    std::ofstream(source, std::ios::binary) << job;
    run(source, "FLGIV3");
    for (int j : {11, 124}) {
        const std::vector<double> row = lastMawpLine(j);
        ASSERT_EQ(row.size(), 6u) << j;
        EXPECT_NEAR(row[2], 313.35, 0.1) << j;
        EXPECT_NEAR(row[5], 363.88, 0.1) << j;
    }
}

}  // namespace
}  // namespace pyrle
