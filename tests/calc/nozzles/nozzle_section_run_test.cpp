// The nozzle section end to end through EN: a BEM unit whose shell (SA-516 70,
// 24 in OD, 0.5 in given, 0.125 in allowance) carries two SA-106 B openings at
// 400 psig and 300 F: an NPS 2 neck of 0.218 in that balances as given and an
// NPS 10 neck of 0.365 in that needs a pad. What the section left is read back
// from the Master Array (scratch file 63), the component result store and the
// result record file.
//
// Every expected value is worked by hand from the job's items (comments give the
// arithmetic); none is taken from a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

// Databank allowables in psi at 145.037 psi per MPa, flat up to 250 C:
// SA-516 70 138 MPa, SA-106 B 118 MPa.
constexpr double ShellStress = 138.0 * 145.037;  // 20015.11 = fs
constexpr double NeckStress = 118.0 * 145.037;   // 17114.37 = fb = fob

class NozzleSectionRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_JOBS_DIR) / "NOZZLE2.RVT", "NOZZL2"); }
    // Word n of the reinforcement record stored under pad p (six records).
    float reinforcement(int p, int n) const { return stored(p, (n - 1) / 100 + 1, (n - 1) % 100 + 1); }
    static float roundUp(float x) { return std::ceil(x / 0.0625f - 1e-4f) * 0.0625f; }
};

// The necks as given, their corroded bores (OD - 2 t + 2 c: 2.189 and 10.27)
// and the limits of reinforcement max(d, tH + tn + d/2) = d for both; the
// projection is the flange height plus the base (3 in below NPS 4, 4 in from
// it), at least 6 in; the radial position adds the shell's 12 in.
TEST_F(NozzleSectionRun, NecksProjectionsAndLimits) {
    EXPECT_FLOAT_EQ(cell(61, 4), 0.218f);
    EXPECT_FLOAT_EQ(cell(62, 4), 0.365f);
    EXPECT_NEAR(cell(61, 18), 1.939f, 1e-5);
    EXPECT_NEAR(cell(62, 18), 10.02f, 1e-5);
    EXPECT_NEAR(cell(61, 25), 2.189f, 1e-5);
    EXPECT_NEAR(cell(62, 25), 10.27f, 1e-5);

    const float p1 = std::max(cell(81, 19) + 3.0f, 6.0f);
    const float p2 = std::max(cell(82, 19) + 4.0f, 6.0f);
    EXPECT_GT(cell(81, 19), 0.0f);
    // The nozzle elevations later in the run give both the common elevation
    // E = 12 + (1.5 + 4 + 0.25 pad + the NPS 10's flange height) up to 1/16 (class
    // 1: both connection kinds on the NPS 10), so the run leaves E - 12 as the
    // projection; the section's own shows in the radial positions.
    const float common = roundUp(1.5f + 4.0f + 0.25f + cell(82, 19));
    EXPECT_GT(common, p1);
    EXPECT_NEAR(cell(61, 12), common, 1e-5);
    EXPECT_NEAR(cell(62, 12), common, 1e-5);
    EXPECT_NEAR(cell(61, 13), roundUp(p1 + 12.0f), 1e-5);
    EXPECT_NEAR(cell(62, 13), roundUp(p2 + 12.0f), 1e-5);
    EXPECT_FLOAT_EQ(cell(51, 21), 0.0f);
    EXPECT_FLOAT_EQ(cell(52, 21), 180.0f);

    // The reinforcement records carry the neck record from word 81.
    EXPECT_NEAR(reinforcement(91, 81), 2.189f, 1e-5);
    EXPECT_FLOAT_EQ(reinforcement(91, 85), 2.375f);
    EXPECT_FLOAT_EQ(reinforcement(92, 85), 10.75f);

    // Connection 1 of the shell side, as first written.
    EXPECT_DOUBLE_EQ(element("NozActualODSS", 1), 2.375);
    EXPECT_DOUBLE_EQ(element("NozWallThkSS", 1), 0.218);
    EXPECT_NEAR(element("NozActualIDSS", 1), 1.939, 1e-6);
}

// Needs the pressure-area calculation of the reinforcement helpers' branch; the
// merge enables it. Condition 2 (corroded, 300 F), P = 400:
//   ec = 0.375, Di = 23.25, ris = 11.625, lso = l's = sqrt(23.625 x 0.375) = 2.976470,
//   Afs = 1.116176, Afw = ec^2/2 = 0.0703125 (+ e'p^2/2 with a pad).
// NPS 2: eb = 0.218 - 0.218/8 - 0.125 = 0.06575, lbo = sqrt(2.30925 x 0.06575) =
//   0.389658, Afb = 0.050276, Aps = 11.625 (2.976470 + 1.1875) = 48.406154,
//   Apb = 2.189/2 (0.375 + 0.389658) = 0.836918; F = 19697.2 below
//   R = 1.186489 x 19815.11 + 0.050276 x 16914.37 = 24360.8: no pad.
//   Pmax = (17114.37 x 0.050276 + 20015.11 x 1.186489) / (49.243072 + 0.618382) = 493.53.
// NPS 10: eb = 0.194375, lbo = 1.432393, Afb = 0.351312, Aps = 97.085841,
//   Apb = 5.135 x 1.807393 = 9.280963, F = 42546.7 > R = 29452.6: a pad of
//   1/8 in and 2 in widens by 1/16 while narrower than lso - 1/16 = 2.913970, to
//   2.9375 (R = 36883.3), then thickens: 3/16 (R = 40714.7), 1/4 (R = 44623.6).
//   Pad OD 10.75 + 2 x 2.9375 = 16.625; Afp = 0.734375, Afw = 0.1015625;
//   Pmax = (17114.37 x 0.351312 + 20015.11 x 1.952114) / (106.366804 + 1.151713) = 419.32.
TEST_F(NozzleSectionRun, OneOpeningBalancesAsGivenTheOtherGetsAPad) {
    EXPECT_NEAR(reinforcement(91, 401), ShellStress, 0.05);
    EXPECT_NEAR(reinforcement(91, 402), NeckStress, 0.05);
    EXPECT_NEAR(reinforcement(91, 406), 11.625f, 1e-4);
    EXPECT_NEAR(reinforcement(91, 412), 2.976470f, 1e-5);
    EXPECT_NEAR(reinforcement(91, 414), 1.116176f, 1e-5);
    EXPECT_NEAR(reinforcement(91, 416), 48.406154f, 1e-3);
    EXPECT_NEAR(reinforcement(91, 425), 0.050276f, 1e-5);
    EXPECT_NEAR(reinforcement(91, 426), 0.836918f, 1e-5);
    EXPECT_NEAR(reinforcement(91, 428), 19697.23f, 0.5);
    EXPECT_NEAR(reinforcement(91, 435), 493.530f, 0.05);
    EXPECT_EQ(cell(91, 4), 0.0f);
    EXPECT_EQ(cell(91, 2), 0.0f);  // no pad, no pad row

    EXPECT_NEAR(reinforcement(92, 411), 2.9375f, 1e-5);
    EXPECT_NEAR(reinforcement(92, 419), 0.734375f, 1e-5);
    EXPECT_NEAR(reinforcement(92, 433), 0.1015625f, 1e-6);
    EXPECT_NEAR(reinforcement(92, 428), 42546.72f, 1.0);
    EXPECT_NEAR(reinforcement(92, 435), 419.316f, 0.05);
    EXPECT_FLOAT_EQ(cell(92, 4), 0.25f);
    EXPECT_FLOAT_EQ(cell(92, 3), 16.625f);
    EXPECT_DOUBLE_EQ(element("ArNozRPThk", 2), 0.25);
    EXPECT_DOUBLE_EQ(element("ArNozRPOD", 2), 16.625);
}

}  // namespace
}  // namespace pyrle
