// The "DetFlanges" pages of the examples through EN: E1's front head flange
// checked against its Appendix 2 loads and moments worked by hand from the
// values the page prints, and E3's rear head flange in the floating-head
// branch.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class BodyFlangeRun : public test::JobRunTest {
protected:
    // The rows of one flange's pages in "DetFlanges": from its title to the
    // component break after it.
    std::vector<std::string> flangePages(const std::string& output, const std::string& title) {
        std::istringstream in(test::readFile(dir_.path() / (output + ".RVO")));
        std::vector<std::string> out;
        bool section = false, inside = false;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            line = line.substr(0, line.find('\t'));
            if (line == "[Section Start] DetFlanges") section = true;
            else if (line == "[Section End]") section = false;
            else if (section && line.rfind(title, 0) == 0) inside = true;
            else if (inside && line.find("-- Component Break --") != std::string::npos) break;
            if (inside) out.push_back(line);
        }
        return out;
    }
    // The number after a label and its dots (or "= ") on a row.
    static double value(const std::vector<std::string>& rows, const std::string& label) {
        for (const std::string& r : rows) {
            std::size_t at = r.find(label);
            if (at == std::string::npos) continue;
            at += label.size();
            while (at < r.size() && (r[at] == ' ' || r[at] == '.' || r[at] == '=')) ++at;
            return std::stod(r.substr(at));
        }
        ADD_FAILURE() << "no row " << label;
        return std::nan("");
    }
    static bool hasRow(const std::vector<std::string>& rows, const std::string& text) {
        for (const std::string& r : rows)
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(BodyFlangeRun, FrontHeadFlangeOfE1ByAppendix2) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "FLGRE1");
    const std::vector<std::string> p = flangePages("FLGRE1", "Front head flange");
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(hasRow(p, "Flange material: SA-105"));

    // E1, tube side: P = 300 psi plus its static head, SA-105 ring flange on
    // the channel, 1/2 in bolts, a gasket of m = 3.75 and y = 7600 psi, two
    // tube passes (a rib on the front flange).
    const double P = value(p, "Design pressure P"), G = value(p, "Gasket reaction diameter G");
    const double N = value(p, "Gasket width N"), bo = value(p, "Basic seating width bo");
    const double m = value(p, "Gasket factor m"), y = value(p, "Seating stress y");
    const double rib = value(p, "Pass-partition rib length"), half = value(p, "Rib half width");
    const double Sb = value(p, "Bolt stress at design"), Sa = value(p, "Bolt stress, amb.");
    const double B = value(p, "Inside diameter B"), C = value(p, "Bolt circle C");
    const double n = value(p, "Number of bolts n"), ar = value(p, "Root area, a bolt");
    // bo = N/2 = 0.375/2 = 0.1875 in, not above 0.25 in: b = bo (11.5-3).
    EXPECT_DOUBLE_EQ(N, 0.375);
    EXPECT_DOUBLE_EQ(bo, 0.1875);
    EXPECT_TRUE(hasRow(p, "Effective width b = bo            = 0.1875 in       Eq. (11.5-3)"));
    const double b = bo;
    // Rib: x = 24.25 x 0.125 = 3.03125 in2.
    const double x = rib * half;
    EXPECT_DOUBLE_EQ(x, 3.03125);
    const double pi = 3.14159265358979;
    auto near = [](double printed, double worked) { EXPECT_NEAR(printed, worked, 1.0e-4 * worked + 1.0); };
    // H = pi/4 G^2 P = 0.785398 x 24.625^2 x 300.86 = 143287 lbf.
    const double H = pi / 4.0 * G * G * P;
    near(value(p, "Hydrostatic end force H"), H);
    // Hp = (2 pi b G + 2x) m P = (29.0108 + 6.0625) x 3.75 x 300.86 = 39571 lbf.
    const double Hp = (2.0 * pi * b * G + 2.0 * x) * m * P;
    near(value(p, "Gasket load HG"), Hp);
    // Wm2 = (pi b G + x) y = (14.5054 + 3.03125) x 7600 = 133278 lbf.
    const double Wm2 = (pi * b * G + x) * y;
    near(value(p, "Seating bolt load WA"), Wm2);
    // Wm1 = H + Hp = 182858 lbf; Am = max(Wm2/Sa, Wm1/Sb) = 182858/24946 = 7.33 in2.
    const double Wm1 = H + Hp;
    near(value(p, "Operating bolt load Wop"), Wm1);
    const double Am = std::max(Wm2 / Sa, Wm1 / Sb);
    EXPECT_NEAR(value(p, "Required bolt area AB,min"), Am, 0.05);
    // Ab = n x root area = 60 x 0.126 = 7.56 in2 (root area printed 0.13).
    const double Ab = value(p, "Actual bolt root area AB");
    EXPECT_NEAR(Ab, n * ar, n * 0.005);
    // W = Sa (Am + Ab)/2 = 24946 x (7.33 + 7.56)/2 = 185726 lbf.
    const double W = Sa * (Am + 7.56) / 2.0;
    near(value(p, "Bolt load W"), W);
    // HD = pi/4 B^2 P = 0.785398 x 23.5^2 x 300.86 = 130494 lbf; HT = H - HD = 12793 lbf.
    const double HD = pi / 4.0 * B * B * P;
    near(value(p, "Pressure force on B, HD"), HD);
    near(value(p, "Pressure force HT = H - HD"), H - HD);
    // hG = (C - G)/2 = (26 - 24.625)/2 = 0.6875 in; Mg = W hG = 127687 lbf*in (11.5-17).
    const double hG = (C - G) / 2.0;
    EXPECT_DOUBLE_EQ(value(p, "hG = (C-G)/2"), 0.6875);
    near(value(p, "Mg = W * hg"), W * hG);
    EXPECT_TRUE(hasRow(p, "Eq. (11.5-17)"));
    // A slip-on flange calculated as loose: hD = (C - B)/2 = (26 - 23.5)/2 =
    // 1.25 in from the C and B printed, hT = (hD + hG)/2 = 0.96875 in;
    // Mo = HD hD + HG hG + HT hT = 163118 + 27205 + 12393 = 202716 lbf*in (11.5-18).
    const double hD = value(p, "hD = (C-B)/2"), hT = value(p, "hT ....");
    EXPECT_DOUBLE_EQ(hD, (C - B) / 2.0);
    EXPECT_DOUBLE_EQ(hD, 1.25);
    EXPECT_NEAR(hT, (hD + hG) / 2.0, 0.0001);
    near(value(p, "Mop = Hd*hd + Ht*ht + Hg*hg"), HD * hD + Hp * hG + (H - HD) * (hD + hG) / 2.0);
    EXPECT_NEAR(value(p, "Mop = Hd*hd + Ht*ht + Hg*hg"), 202716.0, 25.0);
    EXPECT_TRUE(hasRow(p, "Eq. (11.5-18)"));
    // Mo CF/B with CF = 1: 202716/23.5 = 8626 lbf*in.
    EXPECT_NEAR(value(p, "Mop*CF/B"), 8626.0, 1.5);
    // Mg CF/B with CF = 1: 127687/23.5 = 5434 lbf*in, within the rounding of the moment.
    EXPECT_NEAR(value(p, "Seating moment Mg*CF/B"), W * hG / B, 1.0);
    // No minimum bolt spacing, root diameter or large-diameter factor is kept.
    EXPECT_TRUE(hasRow(p, "Minimum spacing .. -"));
    EXPECT_TRUE(hasRow(p, "Large-diameter fs  -"));
}

TEST_F(BodyFlangeRun, RearHeadFlangeOfE3TakesTheFloatingHeadBranch) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT", "FLGRE3");
    const std::vector<std::string> p = flangePages("FLGRE3", "Rear head flange");
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(hasRow(p, "INSIDE FLOATING HEAD FLANGE"));
    EXPECT_TRUE(hasRow(p, "FLOATING HEAD FLANGE STRESSES"));
    EXPECT_TRUE(hasRow(p, "BACKING RING CHECKS"));
    EXPECT_TRUE(hasRow(p, "BACKING RING"));
    EXPECT_FALSE(hasRow(p, "OPERATING MOMENT AND SHAPE FACTORS"));
    // The flange's materials from its Master Array rows, the ring's own.
    EXPECT_TRUE(hasRow(p, "Flange material: SA-516 Grade 70"));
    EXPECT_TRUE(hasRow(p, "Ring material: SA-105"));
    // The temperature the floating head was designed at: the larger of E3's
    // shell side (400 F) and tube side (300 F).
    EXPECT_DOUBLE_EQ(value(p, "Design temperature"), 400.0);
    // The floating head's shell-side case of the closing check: P1 = 150 psi
    // (E3's shell side); HD1 = pi/4 B^2 P1 with B = Bn + 2 c_t = 23.75 + 2 x
    // 0.0625 = 23.875 in: 0.7853982 x 570.0156 x 150 = 67154 lbf.
    EXPECT_DOUBLE_EQ(value(p, "Shell-side pressure P1"), 150.0);
    EXPECT_NEAR(value(p, "Shell-side force HD1"), 67154.0, 1.5);

    // Every value of the flange's two pages prints a number.
    std::vector<std::string> pages;
    bool inside = false;
    for (const std::string& r : p) {
        if (r.rfind("INSIDE FLOATING HEAD FLANGE", 0) == 0) inside = true;
        else if (r.rfind("FLOATING HEAD FLANGE LOADS", 0) == 0) break;
        else if (inside && r.find("Page Break") == std::string::npos) pages.push_back(r);
    }
    ASSERT_EQ(pages.size(), 11u);  // six rows, the stresses heading, four rows
    for (const std::string& r : pages) {
        SCOPED_TRACE(r);
        // A value field that prints "-" stands after dots or blanks.
        EXPECT_FALSE(std::regex_search(r + " ", std::regex("(\\.|  ) - ")));
    }
    // Two by hand. The bolt spacing pi C/n = pi x 25.625/56 = 1.43755 in.
    const double C = value(p, "Bolt circle C"), n = value(p, "Number of bolts n");
    EXPECT_DOUBLE_EQ(C, 25.625);
    EXPECT_DOUBLE_EQ(n, 56.0);
    EXPECT_NEAR(value(p, "Bolt spacing"), 3.14159265 * C / n, 0.0001);
    // The seating stress pi M (B + Ao) CF/(pi (Ao - B) B t^2) with M = hG W =
    // 119161 lbf*in (the seating moment printed), B = 23.875, the ring's
    // corroded outside diameter Ao = 26.875, t = 2.625 - 1/8 = 2.5 in, CF = 1:
    // 119161 x 50.75/(3 x 23.875 x 6.25) = 6047421/447.66 = 13509 psi.
    EXPECT_DOUBLE_EQ(value(p, "Net flange thickness e"), 2.5);
    EXPECT_DOUBLE_EQ(value(p, "Outer diameter"), 26.875);
    EXPECT_NEAR(value(p, "Stress at seating"), 13509.0, 1.0);
    // The raw spacing factor sqrt(p/(2d + 6t/(m + 0.5))) = sqrt(1.43755/(1 +
    // 15/4.25)) = sqrt(0.317380) = 0.5634 (d = 1/2 in, m = 3.75).
    EXPECT_NEAR(value(p, "Spacing factor (unlimited)"), 0.5634, 0.0001);
}

}  // namespace
}  // namespace pyrle
