// The E2 example's front head cover, a bolted flat cover on a two-pass channel,
// as its required-thickness and deflection pages print it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class BoltedCoverPages : public test::JobRunTest {
protected:
    // Runs the example and keeps the captions and values of its front head
    // cover's pages in "DetMainComp".
    void runExample(const std::string& example, const std::string& output) {
        run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / (example + ".RVT"), output);
        const std::vector<std::string> section =
            test::reportSection(test::readFile(dir_.path() / (output + ".RVO")), "DetMainComp");
        bool inCover = false;
        for (const std::string& line : section) {
            const std::string text = test::printedText(line);
            if (text.find("Front head cover") == 0) inCover = true;
            else if (text.find("Component Break") != std::string::npos) inCover = false;
            if (!inCover) continue;
            const std::size_t dots = text.find(" ..");
            if (dots == std::string::npos) continue;
            const std::size_t value = text.find_first_not_of(". ", dots);
            if (value == std::string::npos) continue;
            std::string v = text.substr(value);
            v.erase(v.find_last_not_of(' ') + 1);
            rows[text.substr(0, dots)].push_back(v);
        }
    }
    // The value printed beside a caption (its n-th occurrence on the pages).
    std::string at(const std::string& caption, std::size_t n = 0) {
        const auto it = rows.find(caption);
        if (it == rows.end() || n >= it->second.size()) return "(no row " + caption + ")";
        return it->second[n];
    }
    // The number printed beside a caption.
    double number(const std::string& caption, std::size_t n = 0) { return std::strtod(at(caption, n).c_str(), nullptr); }
    std::map<std::string, std::vector<std::string>> rows;
};

class BoltedCoverOfE2 : public BoltedCoverPages {
protected:
    void SetUp() override { runExample("E2", "BCOVE2"); }
};

class BoltedCoverOfE3 : public BoltedCoverPages {
protected:
    void SetUp() override { runExample("E3", "BCOVE3"); }
};

// By hand, SI units: P 1.6552 N/mm2 (the tube side), the flange as built: B
// 723, g0 6.41 and the joint design's weld leg max(8.99, 6.41/0.707 = 9.07)
// -> 10, g1 16.41, M12 bolts (R 20.64): C = 723 + 32.82 + 41.28 = 797.1 ->
// 798; gasket OD 798 - 10 - 3 - 12 = 773, N 13, b = 2.52 sqrt(6.5) = 6.425,
// G = 773 - 12.85 = 760.15 mm; m = 3.75, nu = 0.3, S 154.667, Sa 174.667
// N/mm2, W 1020657 N (the flange's page), 64 bolts M12, corrosion 1.5875 mm:
//   x = C - G = 37.85; q = 2 b m + G/4 = 238.22
//   tb = sqrt((3 q x + 0.09375 G^2 (3 + nu)) P/S) = sqrt(205816 x 0.010702) = 46.93
//   ta = sqrt(W/Sa x 3x/(pi G)) = sqrt(5843.4 x 0.047549) = 16.67
//   deflection limit 700/800 = 0.875 mm; at tb 1.568 mm (below), so the
//   thickness 46.93 (1.5677/0.875)^(1/3) = 57.00; with the allowance 58.59,
//   rounded 59
//   spacing pi 798/64 = 39.17; largest 2(12) + 6(59)/(3.75 + 0.5) = 107.29
//   MAWP (59 - 1.5875)^2 154.667/205816 = 2.477 N/mm2 = 24.77 bar
TEST_F(BoltedCoverOfE2, EveryFieldHoldsTheWordItsCaptionNames) {
    EXPECT_EQ(at("Design pressure P"), "1.6552 N/mm2");
    EXPECT_EQ(at("Bolt load W"), "1020657 N");
    EXPECT_EQ(at("Poisson's ratio"), "0.3");
    EXPECT_EQ(at("Gasket factor m"), "3.75");
    EXPECT_EQ(at("Bolt size d"), "12 mm");
    EXPECT_EQ(at("Bolt spacing"), "39.17 mm");
    EXPECT_EQ(at("Largest bolt spacing 2d + 6t/(m + 0.5)"), "107.29 mm");
    EXPECT_EQ(at("Thickness, operating (pressure) tb"), "46.93 mm");
    EXPECT_EQ(at("Thickness, gasket seating ta"), "16.67 mm");
    EXPECT_EQ(at("Thickness to meet the TEMA deflection"), "57 mm");
    EXPECT_EQ(at("Required thickness with allowances"), "58.59 mm");
    EXPECT_EQ(at("Corrosion allowance"), "1.59 mm");
    EXPECT_EQ(at("Nominal thickness"), "59 mm");
    // The deflection page: the pressure and the thickness the deflection is taken at.
    EXPECT_EQ(at("Design pressure P", 1), "1.6552 N/mm2");
    EXPECT_EQ(at("Pressure thickness T = max(ta, tb)"), "46.93 mm");
    EXPECT_EQ(at("Deflection at the pressure thickness T"), "1.57 mm");
    EXPECT_EQ(at("Allowed deflection"), "0.88 mm");
    for (const auto& [caption, values] : rows)
        for (const std::string& v : values) EXPECT_NE(v.rfind("0 ", 0), 0U) << caption << ": " << v;
}

// The deflection page prints the bolt stress its deflection takes, SB = 215.5
// N/mm2 (the bolts' allowable), and the deflection is formed from the printed
// values, in inches and psi: G 760.15 mm = 29.927 in, P 1.6552 N/mm2 = 240.07
// psi, E 195000 N/mm2 = 28.282e6 psi, hG 18.92 mm = 0.7449 in, AB 4876.8 mm2 =
// 7.5591 in2, SB = 31256 psi, T 46.93 mm = 1.8476 in:
//   y = G/(T^3 E) (0.0435 P G^3 + 0.5 hG AB SB)
//     = 29.927/(6.3072 x 28.282e6) (279909 + 87994) = 0.061721 in = 1.568 mm
TEST_F(BoltedCoverOfE2, DeflectionPrintsTheBoltStressItTakes) {
    EXPECT_EQ(at("Bolt stress SB"), "215.5 N/mm2");
    const double mm = 25.4, psi = 145.0377;
    const double G = number("Gasket reaction diameter G", 1) / mm, hG = number("Gasket moment arm hG") / mm;
    const double P = number("Design pressure P", 1) * psi, E = number("Modulus of elasticity E") * psi;
    const double AB = number("Bolt root area AB") / (mm * mm), SB = number("Bolt stress SB") * psi;
    const double T = number("Pressure thickness T = max(ta, tb)") / mm;
    const double y = G / (T * T * T * E) * (0.0435 * P * G * G * G + 0.5 * hG * AB * SB) * mm;
    EXPECT_NEAR(y, 1.568, 0.002);
    EXPECT_NEAR(number("Deflection at the pressure thickness T"), y, 0.005);
}

// E3's front head cover, a bolted flat cover of 2.3125 in on the front cover
// flange under ASME VIII-1, has its calculation and deflection pages there, on
// the flange as built (C 28.875, G 27.25, W 238141.7 lbf, 48 bolts of 5/8 in,
// root 9.696 in2), P 300 psi, S = Sa = 20015.2 psi (SA-516 70 at 300 F), b
// 0.25, m 3.75, nu 0.3, c = 1/16:
//   x = C - G = 1.625; q = 2 b m + G/4 = 8.6875
//   tb = sqrt((3 q x + 0.09375 G^2 (3 + nu)) P/S) = sqrt(272.082 x 0.0149886) = 2.0194
//   ta = sqrt(W/Sa x 3x/(pi G)) = sqrt(11.8980 x 0.056945) = 0.8231
//   spacing pi C/48 = 1.8899; largest 2(0.625) + 6(2.3125)/4.25 = 4.5147
//   deflection at tb, E 28.292e6 psi, hG 0.8125, SB 24946.5 psi:
//   y = G/(tb^3 E)(0.0435 P G^3 + 0.5 hG AB SB) = 1.16953e-7 x 362329 = 0.04238 in
//   above 25/800 = 0.03125: t = tb (y/0.03125)^(1/3) = 2.2352; + c = 2.2977
//   MAWP: D = 272.082; (2.25)^2 x 20015.2/D = 372.4 psi, 2.3125^2 x 20015.2/D = 393.4
TEST_F(BoltedCoverOfE3, AsmeCoverHasItsPagesWithTheTemaDeflection) {
    EXPECT_EQ(at("Bolt circle diameter"), "28.875 in");
    EXPECT_EQ(at("Gasket reaction diameter G"), "27.25 in");
    EXPECT_EQ(at("Bolt load W"), "238141 lbf");
    EXPECT_EQ(at("Bolt spacing"), "1.8899 in");
    EXPECT_EQ(at("Largest bolt spacing 2d + 6t/(m + 0.5)"), "4.5147 in");
    EXPECT_NEAR(number("Thickness, operating (pressure) tb"), 2.0194, 1e-4);
    EXPECT_NEAR(number("Thickness, gasket seating ta"), 0.8231, 1e-4);
    EXPECT_NEAR(number("Thickness to meet the TEMA deflection"), 2.2352, 2e-4);
    EXPECT_NEAR(number("Required thickness with allowances"), 2.2977, 2e-4);
    EXPECT_EQ(at("Nominal thickness"), "2.3125 in");
    EXPECT_EQ(at("Bolt stress SB"), "24946 psi");
    EXPECT_EQ(at("Bolt root area AB"), "9.7 in2");
    EXPECT_EQ(at("Allowed deflection"), "0.03 in");
    const double G = 27.25, T = 2.01944, P = 300.0, E = number("Modulus of elasticity E");
    const double y = G / (T * T * T * E) * (0.0435 * P * G * G * G + 0.5 * 0.8125 * 9.696 * 24946.5);
    EXPECT_NEAR(y, 0.04238, 5e-5);
    EXPECT_NEAR(T * std::cbrt(y / 0.03125), 2.2352, 3e-4);
    EXPECT_EQ(at("MAWP of the summary table at design"), "372.4 psi     at 300 F    f 20015 psi");
    EXPECT_EQ(at("MAWP at ambient (new and cold)"), "393.4 psi     at 70 F     f 20015 psi");
}

}  // namespace
}  // namespace pyrle
