// The "DetFlanges" pages of the examples through EN: E1's front head flange
// checked against its Appendix 2 loads and moments worked by hand from the
// values the page prints, and E3's rear head flange in the floating-head
// branch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/job_run.h"
#include "support/report_rows.h"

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
    // The rows with two blanks before each, so that a label matches at the
    // start of a field only ("T ...." not inside "hT ....").
    static std::vector<std::string> leading(const std::vector<std::string>& rows) {
        std::vector<std::string> out;
        for (const std::string& r : rows) out.push_back("  " + r);
        return out;
    }
    // An example with scalar items added after "[Input-Scalar]", run under
    // output.
    void runVariant(const std::string& example, const std::string& items, const std::string& output) {
        std::string job = test::readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / (example + ".RVT"));
        const std::size_t at = job.find("\"[Input-Scalar]\"");
        ASSERT_NE(at, std::string::npos);
        job.insert(job.find('\n', at) + 1, items);
        const fs::path path = source_.path() / (output + ".RVT");
        std::ofstream(path, std::ios::binary) << job;
        run(path, output);
    }
    static std::string scalarItem(int n, double v) {
        std::ostringstream line;
        line << "\"Item\",\"\",\"\",\"1\"," << n << ',' << v << "\r\n";
        return line.str();
    }
    test::TempDir source_;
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
    // A slip-on flange without the ring flag is calculated as integral (its
    // rigidity index is no ring flag): hD = (C - B - g1)/2 = (26 - 23.5 -
    // 0.625)/2 = 0.9375 in, hT = (R + g1 + hG)/2 with R = hD - g1/2 = 0.625:
    // 0.96875 in; Mo = HD hD + HG hG + HT hT = 122338 + 27205 + 12393 = 161936
    // lbf*in (11.5-18), Mo CF/B = 161936/23.5 = 6891 lbf*in.
    EXPECT_TRUE(hasRow(p, "Slip-on flange calculated as integral"));
    const double g1 = value(p, "Hub thickness g1");
    const double hD = value(p, "hD = (C-B-g1)/2"), hT = value(p, "hT ....");
    EXPECT_DOUBLE_EQ(hD, (C - B - g1) / 2.0);
    EXPECT_DOUBLE_EQ(hD, 0.9375);
    EXPECT_NEAR(hT, (hD - g1 / 2.0 + g1 + hG) / 2.0, 0.0001);
    near(value(p, "Mop = Hd*hd + Ht*ht + Hg*hg"), HD * hD + Hp * hG + (H - HD) * hT);
    EXPECT_NEAR(value(p, "Mop = Hd*hd + Ht*ht + Hg*hg"), 161936.0, 25.0);
    EXPECT_TRUE(hasRow(p, "Eq. (11.5-18)"));
    EXPECT_TRUE(hasRow(p, "Eq. (11.5-12)"));
    EXPECT_NEAR(value(p, "Mop*CF/B"), 6891.0, 1.5);
    // Mg CF/B with CF = 1: 127687/23.5 = 5434 lbf*in, within the rounding of the moment.
    EXPECT_NEAR(value(p, "Seating moment Mg*CF/B"), W * hG / B, 1.0);
    // No minimum bolt spacing, root diameter or large-diameter factor is kept.
    EXPECT_TRUE(hasRow(p, "Minimum spacing .. -"));
    EXPECT_TRUE(hasRow(p, "Large-diameter fs  -"));
}

// The MDMT row of E1's front head flange takes the flange's own stress ratio,
// the largest of its printed stresses over their limits, not the 0.72 of the
// channel it sits on: SH 4892/30023 = 0.163, SR 836/20015, ST 13288/20015 =
// 0.6639, (SR + SH)/2 2864/20015, (SH + ST)/2 9090/20015 = 0.454. At Rts
// 0.6639 the reduction of Figure UCS-66.1 is 33.3 F: -20 - 33 = -53 F (within
// -55 F), where the channel's ratio gave 28 and -48 F.
TEST_F(BodyFlangeRun, MdmtOfE1FrontHeadFlangeTakesItsOwnStressRatio) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "FLGME1");
    const std::vector<std::string> p = flangePages("FLGME1", "Front head flange");
    ASSERT_FALSE(p.empty());
    const double sf = value(p, "Allowable stress f (design)");
    const double ratio = std::max({value(p, "Hub stress SH (x fs)") / value(p, "<= limit"),
                                   value(p, "Radial stress SR (x fs)") / sf, value(p, "Tangential stress ST (x fs)") / sf,
                                   value(p, "(SR + SH)/2 (x fs)") / sf, value(p, "(SH + ST)/2 (x fs)") / sf});
    EXPECT_NEAR(ratio, 13288.0 / 20015.0, 1e-6);

    std::vector<std::string> row;
    bool mdmtPage = false;
    for (const std::string& line : test::reportSection(test::readFile(dir_.path() / "FLGME1.RVO"), "DetMAWP-MDMT-HY")) {
        const std::string text = test::printedText(line);
        if (text.rfind("MINIMUM DESIGN METAL TEMPERATURE", 0) == 0) mdmtPage = true;
        if (!mdmtPage || text.rfind("Front head flange ", 0) != 0) continue;
        std::istringstream in(text.substr(17));
        for (std::string w; in >> w;) row.push_back(w);
        break;
    }
    EXPECT_EQ(row, (std::vector<std::string>{"B", "-20", "0.66", "33", "-53"}));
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

// E1's front head flange given as a ring flange (type 42: item 3114 + 2 = 5):
// no hub, a loose flange's arms (hD = (C-B)/2, hT = (hD + hG)/2), SH = SR = 0
// and ST = Y M/t^2 with the page's Y = 13.177 and M = Mo CF/B = 8626 lbf*in:
//   t = 2.1875 in (the slip-on's old thickness): 13.177 x 8626/4.785156 = 23754
//   psi above Sfo = 20015 psi; t = 2.375: 20151 psi, still above;
//   t = 2.4375: 13.177 x 8626/5.941406 = 19131 psi; t >= sqrt(13.177 x 8626/
//   20015) = 2.3831 in, so 2.4375 in in steps of 1/16 in by the stress.
// Its rigidity is the loose index J = 109.4 Mo/(E t^3 KL ln K) (a ring has no
// hub for the integral one): Mo = 8626 x 23.5 = 202711 lbf*in, KL = 0.2,
// ln 1.1596 = 0.148075, E of SA-105 at 250 F (121.1 C: 198 - 3 x 21.11/50 =
// 196.73 GPa) = 28.534e6 psi: t = 2.9375 gives 1.0354, t = 3.0 gives 0.9720,
// so the flange is 3.0 in, ST = 13.177 x 8626/9 = 12629 psi.
TEST_F(BodyFlangeRun, RingFlangeOfE1TakesTheTangentialStressAlone) {
    runVariant("E1", scalarItem(3116, 5), "RING42");
    const std::vector<std::string> p = flangePages("RING42", "Front head flange");
    ASSERT_FALSE(p.empty());
    const double Y = value(p, "Y ...."), M = value(p, "Mop*CF/B"), t = value(p, "Flange thickness e");
    EXPECT_NEAR(Y, 13.177, 0.0005);
    EXPECT_NEAR(M, 8626.0, 1.0);
    EXPECT_DOUBLE_EQ(value(p, "hD = (C-B)/2"), 1.25);
    EXPECT_DOUBLE_EQ(t, 3.0);
    EXPECT_DOUBLE_EQ(value(p, "Hub stress SH ...."), 0.0);
    EXPECT_DOUBLE_EQ(value(p, "Radial stress SR ...."), 0.0);
    const double st = value(p, "Tangential stress ST ....");
    EXPECT_NEAR(st, Y * M / (t * t), 2.0);
    EXPECT_NEAR(st, 12629.0, 3.0);
    const double f = value(p, "<= f ....");
    EXPECT_DOUBLE_EQ(f, 20015.0);
    EXPECT_FALSE(hasRow(p, "** Above the allowable stress **"));
    // The thinner steps by the page's own Y and M.
    struct Step {
        double t, st;
    };
    for (const Step& s : {Step{2.1875, 23754.0}, Step{2.375, 20151.0}}) {
        SCOPED_TRACE(s.t);
        EXPECT_NEAR(Y * M / (s.t * s.t), s.st, 3.0);
        EXPECT_GT(Y * M / (s.t * s.t), f);
    }
    EXPECT_NEAR(Y * M / (2.4375 * 2.4375), 19131.0, 3.0);
    EXPECT_LT(Y * M / (2.4375 * 2.4375), f);
    // The loose index by hand at the thickness and one step thinner.
    const double E = 28.534e6, lnK = std::log(1.1596), Mo = M * 23.5;
    EXPECT_NEAR(109.4 * Mo / (E * 27.0 * 0.2 * lnK), 0.9720, 0.0005);
    EXPECT_NEAR(109.4 * Mo / (E * std::pow(2.9375, 3) * 0.2 * lnK), 1.0354, 0.0005);
}

// The page's method follows the flange's type (E3's body flanges are slip-on
// flanges without the ring flag), whatever the rigidity check mode (item 142):
// the rigidity index never turns a flange into a loose one.
TEST_F(BodyFlangeRun, MethodOfE3BodyFlangesFollowsTheTypeNotTheCheckMode) {
    const char* titles[] = {"Front cover flange", "Front head flange", "Front shell flange", "Rear shell flange",
                            "Shell cover flange"};
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        const std::string output = "RIGID" + std::to_string(mode);
        runVariant("E3", scalarItem(142, mode), output);
        for (const char* title : titles) {
            SCOPED_TRACE(title);
            const std::vector<std::string> p = flangePages(output, title);
            ASSERT_FALSE(p.empty());
            EXPECT_TRUE(hasRow(p, "Slip-on flange calculated as integral"));
            EXPECT_TRUE(hasRow(p, "INTEGRAL FLANGE - HUB FACTORS AND STRESSES"));
        }
    }
}

// E2's three SA-105 body flanges checked against SA-105's own allowable (146
// N/mm2 on the tube side, 142 on the shell side, and the ambient one beside
// it), not the attached SA-516-70 shell's 154.67/150. From each page's own
// factors the stresses at a thickness e are, with M = Mop CF/B (above Mg CF/B
// Sfo/Sfa), Z = (K^2 + 1)/(K^2 - 1):
//   L = (F e + h0)/(T h0) + V e^3/(U h0 g0^2), SH = f M/(g1^2 L),
//   SR = (1.333 F e + h0) M/(h0 e^2 L), ST = Y M/e^2 - Z SR.
// At the old 67, 67 and 58 mm they failed: (SH + ST)/2 = 151.27 > 146 (front
// cover and head), 148.9 > 142 and SH 223.59 > 1.5 x 142 = 213 (front shell);
// the thickness now printed holds every check and 1 mm less does not.
TEST_F(BodyFlangeRun, E2BodyFlangesAreCheckedAgainstTheFlangeMaterial) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "FLGRE2");
    struct Case {
        const char* title;
        double f, oldT, oldSht, oldSh;
    };
    const Case cases[] = {{"Front cover flange", 146.0, 67.0, 151.27, 206.83},
                          {"Front head flange", 146.0, 67.0, 151.27, 206.83},
                          {"Front shell flange", 142.0, 58.0, 148.90, 223.59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::vector<std::string> p = flangePages("FLGRE2", c.title);
        ASSERT_FALSE(p.empty());
        EXPECT_TRUE(hasRow(p, "Flange material: SA-105"));
        const double f = value(p, "Allowable stress f (design)"), fa = value(p, "Allowable stress f (ambient)");
        EXPECT_NEAR(f, c.f, 0.005);
        EXPECT_GE(fa, f);
        const double F = value(p, "F ...."), V = value(p, "V ...."), hub = value(p, "f ...."),
                     T = value(leading(p), "  T ...."), U = value(p, "U ...."), Y = value(p, "Y ...."),
                     K = value(p, "K = A/B"), h0 = value(p, "h0 = SQRT(B*g0)"), g0 = value(p, "Hub thickness g0"),
                     g1 = value(p, "Hub thickness g1"), e = value(p, "Flange thickness e");
        const double M = std::max(value(p, "Mop*CF/B"), value(p, "Seating moment Mg*CF/B") * f / fa);
        const double Z = (K * K + 1.0) / (K * K - 1.0);
        struct Stresses {
            double sh, sr, st;
        };
        auto at = [&](double t) {
            const double L = (F * t + h0) / (T * h0) + V * t * t * t / (U * h0 * g0 * g0);
            const double sr = (1.333 * F * t + h0) * M / (h0 * t * t * L);
            return Stresses{hub * M / (g1 * g1 * L), sr, Y * M / (t * t) - Z * sr};
        };
        auto holds = [&](const Stresses& s) {
            return s.sh <= 1.5 * f && s.sr <= f && s.st <= f && (s.sh + s.st) / 2.0 <= f && (s.sh + s.sr) / 2.0 <= f;
        };
        // The page's stresses are those of its factors at its thickness.
        const Stresses now = at(e);
        EXPECT_NEAR(value(p, "Hub stress SH ...."), now.sh, 0.01 * now.sh);
        EXPECT_NEAR(value(p, "Tangential stress ST ...."), now.st, 0.01 * now.st);
        EXPECT_TRUE(holds(now));
        EXPECT_FALSE(holds(at(e - 1.0)));
        EXPECT_FALSE(hasRow(p, "** Above the allowable stress **"));
        // At the old thickness the own allowable is exceeded.
        const Stresses old = at(c.oldT);
        EXPECT_NEAR((old.sh + old.st) / 2.0, c.oldSht, 0.01 * c.oldSht);
        EXPECT_NEAR(old.sh, c.oldSh, 0.01 * c.oldSh);
        EXPECT_GT((old.sh + old.st) / 2.0, c.f);
        EXPECT_GT(e, c.oldT);
    }
}

}  // namespace
}  // namespace pyrle
