// The E3 example's shell cover flange (23) end to end: its case is entered
// under its mate, the rear shell flange 22, and it is sized on its own
// materials and temperature, like its mate.
#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <string>

#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class ShellCoverFlangeOfE3 : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT", "SCFLE3"); }
};

// The shell-side flange items of the job: flange SA-105 (item 576, 1211),
// bolts SA-193 B7 (577, 1159), gasket 1320 (578: flat metal jacketed, iron,
// m 3.75, y 7600 psi); shell side 150 psi at 400 F (items 7 and 5).
// B7 at 400 F: 172 MPa = 24946.36 psi, at design and at ambient.
// B = 28.375, g0 = 0.1875 and the slip-on's fillet weld, the joint design's
// leg max(0.354, 0.1875/0.707 = 0.2652) -> 0.375, g1 = 0.5625; 5/8 in bolts
// (R 15/16): C = 28.375 + 1.125 + 1.875 = 31.375, gasket OD 31.375 - 3/8 - 1/8
// - 5/8 = 30.25; N = 1/2 (bore above 24 in), b = b0 = 1/4; G = 29.75 in:
//   H   = pi/4 29.75^2 150             = 104269.0 lbf
//   Hp  = 2 pi 0.25 29.75 3.75 150     =  26286.3
//   Wm1 = H + Hp                       = 130555.3
//   Wm2 = pi 0.25 29.75 7600           = 177578.5
//   Am  = max (Wm2 / Sa, Wm1 / Sb) = 177578.5 / 24946.36 = 7.1184 in2
//   5/8 in bolts, root 0.202 in2: 4, 8 ... 36 bolts, Ab = 36 (0.202) = 7.272 in2
TEST_F(ShellCoverFlangeOfE3, IsSizedOnItsOwnMaterialsAndTemperature) {
    constexpr double pi = std::numbers::pi;
    constexpr double G = 29.75, b = 0.25, P = 150.0, m = 3.75, y = 7600.0, S = 172.0 * 145.037;
    const double wm1 = pi / 4.0 * G * G * P + 2.0 * pi * b * G * m * P;
    const double wm2 = pi * b * G * y;

    EXPECT_EQ(stored(23, 2, 2), 1211.0f);
    EXPECT_EQ(stored(23, 2, 3), 1320.0f);
    EXPECT_EQ(stored(23, 2, 4), 1159.0f);
    EXPECT_EQ(stored(23, 1, 16), 400.0f);
    EXPECT_FLOAT_EQ(stored(23, 1, 5), 3.75f);
    EXPECT_NEAR(stored(23, 1, 8), y, 0.5);
    EXPECT_NEAR(stored(23, 1, 11), S, 0.05);
    EXPECT_NEAR(stored(23, 1, 12), S, 0.05);
    EXPECT_FLOAT_EQ(stored(23, 1, 3), 29.75f);
    EXPECT_NEAR(stored(23, 1, 10), wm1, 1.0);
    EXPECT_NEAR(stored(23, 1, 9), wm2, 10.0);
    EXPECT_NEAR(stored(23, 1, 13), wm2 / S, 1e-3);
    EXPECT_EQ(stored(23, 1, 27), 36.0f);
    EXPECT_NEAR(stored(23, 1, 14), 36 * 0.202, 1e-3);
    for (const std::string& line : host_.rec().messages)
        EXPECT_EQ(line.find("flange 23"), std::string::npos) << line;
}

// The mating rear shell flange (22) is bolted on the shell cover flange's
// bolting, whichever member the case is entered under: the same bolt circle,
// gasket (so G = 29.75 and the loads above) and the 36 bolts of 5/8 in, where
// it printed its own 32 bolts and its page the joint design's 56 x 1/2 in.
TEST_F(ShellCoverFlangeOfE3, MatingFlangeSharesItsBolting) {
    EXPECT_EQ(stored(22, 1, 27), 36.0f);
    EXPECT_FLOAT_EQ(stored(22, 1, 28), 0.625f);
    EXPECT_FLOAT_EQ(stored(22, 1, 3), 29.75f);
    EXPECT_FLOAT_EQ(stored(22, 1, 28), stored(23, 1, 28));
    EXPECT_FLOAT_EQ(stored(22, 1, 33), stored(23, 1, 33));
    EXPECT_FLOAT_EQ(stored(22, 1, 35), stored(23, 1, 35));
    EXPECT_NEAR(stored(22, 1, 13), stored(23, 1, 13), 1e-4);
    EXPECT_GT(stored(22, 1, 33), 0.0f);
}

}  // namespace
}  // namespace pyrle
