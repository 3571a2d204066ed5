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

// E1's front head flange as it is built and exported (the bolting set-up's
// record, where the page once printed the joint design's own 60 x 1/2 in bolts
// on a 26 in circle): channel Bc = 23.5 in, g0 = 1/4, a slip-on flange taken as
// integral on its fillet weld as the hub, the weld the joint design takes:
// leg = max(0.354, 0.25/0.707 = 0.3536) -> 0.375 in (once the set-up took a
// leg of g0: g1 0.5, C 27.0, A 28.5, e 2.4375), so g1 = g0 + leg = 0.625, h =
// 0.375; TEMA class R bolts from 5/8 in (R = 15/16, E = 3/4, root 0.202 in2,
// least spacing 1.5):
//   B = Bc + 2 g0 + 1/8 = 24.125; C = B + 2 g1 + 2R = 27.25; A = C + 2E = 28.75
//   gasket OD = C - 3/8 - 1/8 - 5/8 = 26.125, N = 3/8 (Bc not above 24 in)
//   bo = 0.1875 = b, G = 26.125 - 0.375 = 25.75
TEST_F(BodyFlangeRun, FrontHeadFlangeOfE1ByAppendix2) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "FLGRE1");
    const std::vector<std::string> p = flangePages("FLGRE1", "Front head flange");
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(hasRow(p, "Flange material: SA-105"));

    // E1, tube side: P = 300 psi plus its static head, SA-105 flange on the
    // channel, a gasket of m = 3.75 and y = 7600 psi, two tube passes (a rib
    // on the front flange).
    const double P = value(p, "Design pressure P"), G = value(p, "Gasket reaction diameter G");
    const double N = value(p, "Gasket width N"), bo = value(p, "Basic seating width bo");
    const double m = value(p, "Gasket factor m"), y = value(p, "Seating stress y");
    const double rib = value(p, "Pass-partition rib length"), half = value(p, "Rib half width");
    const double Sb = value(p, "Bolt stress at design"), Sa = value(p, "Bolt stress, amb.");
    const double B = value(p, "Inside diameter B"), C = value(p, "Bolt circle C");
    const double n = value(p, "Number of bolts n"), ar = value(p, "Root area, a bolt");
    EXPECT_DOUBLE_EQ(B, 24.125);
    EXPECT_DOUBLE_EQ(C, 27.25);
    EXPECT_DOUBLE_EQ(value(p, "Outside diameter A"), 28.75);
    EXPECT_DOUBLE_EQ(G, 25.75);
    // bo = N/2 = 0.375/2 = 0.1875 in, not above 0.25 in: b = bo (11.5-3).
    EXPECT_DOUBLE_EQ(N, 0.375);
    EXPECT_DOUBLE_EQ(bo, 0.1875);
    EXPECT_TRUE(hasRow(p, "Effective width b = bo            = 0.1875 in       Eq. (11.5-3)"));
    const double b = bo;
    // Rib: length 26.125 - 2 N = 25.375, x = 25.375 x 0.125 = 3.171875 in2.
    const double x = rib * half;
    EXPECT_DOUBLE_EQ(x, 3.171875);
    const double pi = 3.14159265358979;
    auto near = [](double printed, double worked) { EXPECT_NEAR(printed, worked, 1.0e-4 * worked + 1.0); };
    // H = pi/4 G^2 P = 0.785398 x 25.75^2 x 300.86 = 156678 lbf.
    const double H = pi / 4.0 * G * G * P;
    near(value(p, "Hydrostatic end force H"), H);
    near(value(p, "Hydrostatic end force H"), 156678.0);
    // Hp = (2 pi b G + 2x) m P = (30.3358 + 6.3438) x 3.75 x 300.86 = 41383 lbf.
    const double Hp = (2.0 * pi * b * G + 2.0 * x) * m * P;
    near(value(p, "Gasket load HG"), Hp);
    // Wm2 = (pi b G + x) y = (15.1679 + 3.1719) x 7600 = 139382 lbf.
    const double Wm2 = (pi * b * G + x) * y;
    near(value(p, "Seating bolt load WA"), Wm2);
    // Wm1 = H + Hp = 198061 lbf; Am = max(Wm2/Sa, Wm1/Sb) = 198061/24946.5 = 7.94 in2.
    const double Wm1 = H + Hp;
    near(value(p, "Operating bolt load Wop"), Wm1);
    const double Am = std::max(Wm2 / Sa, Wm1 / Sb);
    EXPECT_NEAR(value(p, "Required bolt area AB,min"), Am, 0.05);
    // 36 bolts give 7.272 in2 < Am: 40 x 0.202 = 8.08 in2 (root area printed 0.2).
    EXPECT_DOUBLE_EQ(n, 40.0);
    const double Ab = value(p, "Actual bolt root area AB");
    EXPECT_NEAR(Ab, n * ar, n * 0.005);
    // Ab = 8.08 >= Am = 7.94 in2: the row ends with its verdict.
    const auto check = std::find_if(p.begin(), p.end(), [](const std::string& r) { return r.rfind("Check AB = ", 0) == 0; });
    ASSERT_NE(check, p.end());
    EXPECT_EQ(check->substr(check->find_last_not_of(' ') - 1, 2), "OK") << *check;
    // W = Sa (Am + Ab)/2 = 24946.5 x (7.9394 + 8.08)/2 = 199814 lbf.
    const double W = Sa * (Am + 8.08) / 2.0;
    near(value(p, "Bolt load W"), W);
    // HD = pi/4 B^2 P = 0.785398 x 24.125^2 x 300.86 = 137528 lbf; HT = H - HD = 19150 lbf.
    const double HD = pi / 4.0 * B * B * P;
    near(value(p, "Pressure force on B, HD"), HD);
    near(value(p, "Pressure force HT = H - HD"), H - HD);
    // hG = (C - G)/2 = (27.25 - 25.75)/2 = 0.75 in; Mg = W hG = 149861 lbf*in (11.5-17).
    const double hG = (C - G) / 2.0;
    EXPECT_DOUBLE_EQ(value(p, "hG = (C-G)/2"), 0.75);
    near(value(p, "Mg = W * hg"), W * hG);
    EXPECT_TRUE(hasRow(p, "Eq. (11.5-17)"));
    // The bolting set-up's slip-on flange is calculated as integral on its weld
    // as the hub (g1 = 0.625, h = 0.375), so its arm is the integral one, hD =
    // R + g1/2 = (C - B - g1)/2 = 1.25 in (11.5-12), not (C - B)/2 = 1.5625
    // beside the integral factors; hT = (2C - B - G)/4 = 1.15625 in: Mo = HD hD
    // + HG hG + HT hT = 171910 + 31037 + 22142 = 225089 lbf*in (11.5-18), Mo
    // CF/B = 9330.2.
    EXPECT_TRUE(hasRow(p, "Slip-on flange calculated as integral"));
    const double g1 = value(p, "Hub thickness g1");
    EXPECT_DOUBLE_EQ(g1, 0.625);
    const double hD = value(p, "hD = (C-B-g1)/2"), hT = value(p, "hT ....");
    EXPECT_DOUBLE_EQ(hD, (C - B - g1) / 2.0);
    EXPECT_DOUBLE_EQ(hD, 1.25);
    EXPECT_NEAR(hT, (2.0 * C - B - G) / 4.0, 0.0001);
    near(value(p, "Mop = Hd*hd + Ht*ht + Hg*hg"), HD * hD + Hp * hG + (H - HD) * hT);
    EXPECT_NEAR(value(p, "Mop = Hd*hd + Ht*ht + Hg*hg"), 225089.0, 25.0);
    EXPECT_TRUE(hasRow(p, "Eq. (11.5-18)"));
    EXPECT_TRUE(hasRow(p, "Eq. (11.5-12)"));
    EXPECT_NEAR(value(p, "Mop*CF/B"), 9330.2, 1.5);
    // The factors and SH come from that one hub: h printed 0.375 (the weld's
    // leg), h0 = sqrt(24.125 x 0.25) = 2.455860, K = 28.75/24.125 = 1.191710:
    // T = (K^2 (1 + 8.55246 log K) - 1)/((1.0472 + 1.9448 K^2)(K - 1)) =
    // 1.84229, U = 1.345358/(1.36136 (K^2 - 1)(K - 1)) = 12.2684, Y = 11.1642,
    // Z = (K^2 + 1)/(K^2 - 1) = 5.75995. Table 2-7.1's closed forms at g1/g0 =
    // 2.5 (A = 1.5) and h/h0 = 0.375/2.455860 = 0.152696 (C = 43.68 (h/h0)^4 =
    // 0.023748, C1 .. C37, E1 .. E6): F = 0.89832, V = 0.37340, f = C36/(1 + A)
    // = 4.58741. With M = Mo/B = 9330.14:
    //   L = (F e + h0)/(T h0) + V e^3/(U h0 g0^2)
    //     = e 2.5: 4.13746; SH = f M/(g1^2 L) = 26482.7, SR = (1.333 F e + h0)
    //     M/(h0 e^2 L) = 800.6, ST = Y M/e^2 - Z SR = 12054.7, (SH + ST)/2 =
    //     19268.7 <= 20015: OK;
    //     e 2.4375: L 3.89844, SH 28106.4, ST 12454.1, (SH + ST)/2 = 20280.2 >
    //     20015: the search goes on to 2.5.
    EXPECT_DOUBLE_EQ(value(p, "Hub length h"), 0.375);
    EXPECT_NEAR(value(leading(p), "  T ...."), 1.84229, 0.0001);
    EXPECT_NEAR(value(leading(p), "  U ...."), 12.2684, 0.0005);
    EXPECT_NEAR(value(leading(p), "  Y ...."), 11.1642, 0.0005);
    EXPECT_NEAR(value(leading(p), "  F ...."), 0.89832, 0.0001);
    // 4-byte reals keep about three digits of V at so short a hub.
    EXPECT_NEAR(value(leading(p), "  V ...."), 0.37340, 0.0005);
    EXPECT_NEAR(value(leading(p), "  f ...."), 4.58741, 0.0005);
    EXPECT_DOUBLE_EQ(value(p, "Flange thickness e"), 2.5);
    EXPECT_NEAR(value(leading(p), "  L ...."), 4.13746, 0.005);
    EXPECT_NEAR(value(p, "Hub stress SH ...."), 26482.7, 27.0);
    EXPECT_NEAR(value(p, "Radial stress SR ...."), 800.6, 1.5);
    EXPECT_NEAR(value(p, "Tangential stress ST ...."), 12054.7, 13.0);
    EXPECT_NEAR(value(p, "(SH + ST)/2 (x fs)"), 19268.7, 20.0);
    // Rigidity by the integral index of 2-14, J = 52.14 V M/(L E g0^2 KI h0),
    // KI = 0.3, SA-105's modulus of ASME II-D TM-1 28.55e6 psi at 250 F
    // (28.8e6 at 200, 28.3e6 at 300) and 29.4e6 at 70 F:
    //   operating 52.14 x 0.37340 x 225089.7/(4.13746 x 28.55e6 x 0.0625 x
    //   0.3 x 2.45586) = 0.8057, seating with Mg 149860.9 at 29.4e6: 0.5209;
    //   both OK.
    //   The rear head flange (no rib: Hp = 2 pi b G m P = 34225.8, Wm2 =
    //   115276.8, Wm1 = 190904.1, Am = 7.6525, W = 196235.9; Mg = W hG =
    //   147176.9, Mo = HD hD + Hp hG + HT hT = 219721.8, M = 9107.64; at e =
    //   2.4375 L = 3.89844, (SH + ST)/2 = 19796.6 OK, at 2.375 20848.3 fails):
    //   J 0.8347 operating and 0.5429 seating.
    const auto rigidity = [&](const std::vector<std::string>& rows, const char* label) {
        for (const std::string& r : rows) {
            if (r.rfind(label, 0) != 0) continue;
            std::istringstream in(r.substr(std::string(label).size()));
            double j = 0.0;
            std::string dots, le, one, verdict;
            in >> j >> dots >> le >> one >> dots >> verdict;
            return std::make_pair(j, verdict);
        }
        ADD_FAILURE() << "no row " << label;
        return std::make_pair(0.0, std::string());
    };
    const auto op = rigidity(p, "Rigidity index J, operating"), seat = rigidity(p, "Rigidity index J, seating ..");
    EXPECT_NEAR(op.first, 0.8057, 0.002);
    EXPECT_NEAR(seat.first, 0.5209, 0.002);
    EXPECT_EQ(op.second, "OK");
    EXPECT_EQ(seat.second, "OK");
    const std::vector<std::string> rear = flangePages("FLGRE1", "Rear head flange");
    EXPECT_NEAR(rigidity(rear, "Rigidity index J, operating").first, 0.8347, 0.002);
    EXPECT_NEAR(rigidity(rear, "Rigidity index J, seating ..").first, 0.5429, 0.002);
    // Mg CF/B with CF = 1: 149861/24.125 = 6212 lbf*in.
    EXPECT_NEAR(value(p, "Seating moment Mg*CF/B"), W * hG / B, 1.0);
    // The bolt table's least spacing for 5/8 in and fs = 1 (B below 1000 mm).
    EXPECT_DOUBLE_EQ(value(p, "Minimum spacing"), 1.5);
    EXPECT_DOUBLE_EQ(value(p, "Large-diameter fs"), 1.0);
    // The page is the flange exported at position 2 (flange 17).
    EXPECT_DOUBLE_EQ(element("ArFlgOD", 2), 28.75);
    EXPECT_DOUBLE_EQ(element("ArFlgBoltCir", 2), C);
    EXPECT_DOUBLE_EQ(element("ArFlgBoltNum", 2), n);
    EXPECT_DOUBLE_EQ(element("ArFlgActTks", 2), value(p, "Flange thickness e"));
}

// The MDMT row of E1's front head flange takes the stress ratio of the flange
// as built, the largest of its printed stresses over their limits, not the
// 0.72 of the channel it sits on. At e = 2.5 in (worked above): SH 26483/30023
// = 0.882, SR 801/20015, ST 12055/20015, (SR + SH)/2 13642/20015, (SH + ST)/2
// 19269/20015 = 0.9627. The reduction of Figure UCS-66.1 at Rts 0.9627 (its
// curve fit 1529.2113 - 9087.0732 r + 22341.002 r^2 - 27460.553 r^3 +
// 16699.820 r^4 - 4022.3845 r^5) is 3.68 F: 3 whole degrees, -20 - 3 = -23 F
// (the joint design's own flange gave 0.66 and -53 F; the set-up's flange on
// a weld of g0, at 2.4375 in, 0.9939 and no reduction).
TEST_F(BodyFlangeRun, MdmtOfE1FrontHeadFlangeTakesItsOwnStressRatio) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "FLGME1");
    const std::vector<std::string> p = flangePages("FLGME1", "Front head flange");
    ASSERT_FALSE(p.empty());
    const double sf = value(p, "Allowable stress f (design)");
    const double ratio = std::max({value(p, "Hub stress SH (x fs)") / value(p, "<= limit"),
                                   value(p, "Radial stress SR (x fs)") / sf, value(p, "Tangential stress ST (x fs)") / sf,
                                   value(p, "(SR + SH)/2 (x fs)") / sf, value(p, "(SH + ST)/2 (x fs)") / sf});
    EXPECT_NEAR(ratio, 19269.0 / 20015.0, 1e-6);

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
    // The curve's -20 F, reduced by 3 F at the ratio 0.96.
    EXPECT_EQ(row, (std::vector<std::string>{"B", "-20", "0.96", "3", "-23"}));
}

// E3's front end (tube side 300 psi at 300 F; channel ID 25, c = 1/16, g0 =
// 1/4; SA-105 flanges; SA-193 B7 bolts 172 MPa = 24946.5 psi; gasket 1320:
// m 3.75, y 7600 psi; class R bolts from 5/8 in; the slip-on's fillet weld as
// its hub, leg max(0.354, 0.25/0.707) -> 0.375, g1 = g0 + leg = 0.625):
//   B = (25 + 2/16) + 2 (1/4) + 1/8 = 25.75; C = B + 2 g1 + 2R = 28.875
//   A = C + 2E = 30.375; gasket OD = C - 3/8 - 1/8 - 5/8 = 27.75
//   N = 1/2 (bore above 24 in), b = 1/4, G = 27.75 - 1/2 = 27.25
//   rib: length 27.75 - 2N = 26.75, half width 3/16, x = 5.015625
//   H = pi/4 27.25^2 300 = 174962.2; Hp = (2 pi b G + 2x) m P = 59439.9
//   Wm1 = 234402.0; Am = 234402.0/24946.5 = 9.3962 in2 -> 48 bolts
//   (44 give 8.888 in2; Ab = 9.696 in2, spacing pi C/48 = 1.8899 > 1.5);
//   W = (Am + Ab) Sa/2 = 238141.7
// The front cover flange (19) and the front head flange (17) sit on the same
// channel: both pages print this flange, the one their rows export (position 1
// of the flange arrays is flange 19, position 2 flange 17), where the cover
// flange's page printed the joint design's A 29.375, C 27.875, 44 bolts, G 26.25
// (and, before the set-up took the joint design's weld, g1 = 2 g0 = 0.5: C
// 28.625, G 27.0).
TEST_F(BodyFlangeRun, FrontFlangePagesOfE3PrintTheExportedFlange) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT", "FLGFE3");
    struct Row {
        const char* title;
        std::size_t position;
    };
    for (const Row& r : {Row{"Front cover flange", 1}, Row{"Front head flange", 2}}) {
        SCOPED_TRACE(r.title);
        const std::vector<std::string> p = flangePages("FLGFE3", r.title);
        ASSERT_FALSE(p.empty());
        struct Value {
            const char* caption;
            const char* exported;
            double hand;
        };
        const Value values[] = {
            {"Outside diameter A", "ArFlgOD", 30.375},   {"Bolt circle C", "ArFlgBoltCir", 28.875},
            {"Number of bolts n", "ArFlgBoltNum", 48.0}, {"Hub thickness g1", "ArFlgHubThkg1", 0.625},
            {"Flange thickness e", "ArFlgActTks", 0.0},
        };
        for (const Value& v : values) {
            SCOPED_TRACE(v.caption);
            const double printed = value(p, v.caption);
            EXPECT_DOUBLE_EQ(printed, element(v.exported, r.position));
            if (v.hand > 0.0) {
                EXPECT_DOUBLE_EQ(printed, v.hand);
            }
        }
        EXPECT_DOUBLE_EQ(value(p, "Gasket reaction diameter G"), 27.25);
        EXPECT_DOUBLE_EQ(element("ArFlgGaskOD", r.position) - element("ArFlgGaskWidth", r.position), 27.25);
        EXPECT_NEAR(value(p, "Operating bolt load Wop"), 234402.0, 1.0);
        EXPECT_NEAR(value(p, "Bolt load W"), 238141.7, 1.5);
    }
}

// E3's bolted flat cover 5 on flange 19 (2.3125 in, c = 1/16, SA-516 70 at
// 300 F: 138 MPa = 20015.2 psi hot and cold) is rated on that flange's C and G:
//   D = 3 (C - G)(G/4 + 2 b m) + (3/32) G^2 (3 + nu)
//     = 3 (1.625)(6.8125 + 1.875) + (3/32)(742.5625)(3.3) = 42.352 + 229.730
//     = 272.082
//   hot  = (2.3125 - 0.0625)^2 20015.2/272.082 = 372.41 psi
//   cold = 2.3125^2 20015.2/272.082 = 393.39 psi
// (the cover flange page's old G 26.25 and C 27.875 would give 398.4 / 420.9;
// the set-up's old g1 = 2 g0, C 28.625 and G 27.0, 378.68 / 400.00).
TEST_F(BodyFlangeRun, FrontCoverOfE3IsRatedOnItsFlange) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT", "FLGCE3");
    const double C = 28.875, G = 27.25, b = 0.25, m = 3.75, nu = 0.3, S = 138.0 * 145.0377;
    const double D = 3.0 * (C - G) * (G / 4.0 + 2.0 * b * m) + 3.0 / 32.0 * G * G * (3.0 + nu);
    EXPECT_NEAR(D, 272.082, 0.001);
    const std::vector<double> row = lastMawpLine(5);
    ASSERT_EQ(row.size(), 6u);
    EXPECT_NEAR(row[2], 2.25 * 2.25 * S / D, 0.05);
    EXPECT_NEAR(row[5], 2.3125 * 2.3125 * S / D, 0.05);
    EXPECT_NEAR(row[2], 372.41, 0.05);
    EXPECT_NEAR(row[5], 393.39, 0.05);
    // The flange that carries the cover is the one its page prints.
    const std::vector<std::string> p = flangePages("FLGCE3", "Front cover flange");
    ASSERT_FALSE(p.empty());
    EXPECT_DOUBLE_EQ(value(p, "Bolt circle C"), C);
    EXPECT_DOUBLE_EQ(value(p, "Gasket reaction diameter G"), G);
}

// E5's front tubesheet extension is checked with the flanges that clamp it
// (flange 17 on the pair's bolting, as above): G 27.25, hG = (C - G)/2 = 0.8125,
// Wo = Wm1 234402.0, Ws = W 238141.7, S = 19989.3 (SA-105 at 400 F), Sa = 20015.2:
//   hr,o = sqrt(1.9 Wo hG/(S G))  = sqrt(361858.2/544708.4) = 0.81506
//   hr,s = sqrt(1.9 Ws hG/(Sa G)) = sqrt(367631.2/545414.2) = 0.82100
// (the joint design's G 26.25 and loads 219608 / 220666 gave 0.8038 / 0.8052).
TEST_F(BodyFlangeRun, TubesheetExtensionOfE5ReadsTheClampingFlange) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E5.RVT", "FLGXE5");
    std::vector<std::string> page;
    bool inside = false;
    for (const std::string& line : test::reportSection(test::readFile(dir_.path() / "FLGXE5.RVO"), "DetTubesheets")) {
        const std::string text = test::printedText(line);
        if (text.find("TUBESHEET FLANGED EXTENSION") != std::string::npos) inside = true;
        else if (inside && text.find("Page Break") != std::string::npos) break;
        if (inside) page.push_back(text);
    }
    ASSERT_FALSE(page.empty());
    EXPECT_NEAR(value(page, "Gasket load reaction diameter        G"), 27.25, 1e-3);
    EXPECT_NEAR(value(page, "Gasket moment arm                    hG"), 0.8125, 1e-4);
    EXPECT_NEAR(value(page, "Flange design bolt load, operating   Wo"), 234402.0, 1.0);
    EXPECT_NEAR(value(page, "Flange design bolt load, seating     Ws"), 238141.7, 1.5);
    EXPECT_NEAR(value(page, "Required thickness, operating        hr,o"), 0.81506, 1e-4);
    EXPECT_NEAR(value(page, "Required thickness, gasket seating   hr,s"), 0.82100, 1e-4);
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
    // corroded outside diameter Ao = 26.875, t = 2.75 - 1/8 = 2.625 in (the
    // flange as built less its one allowance), CF = 1:
    // 119161 x 50.75/(3 x 23.875 x 6.890625) = 6047421/493.54 = 12253 psi.
    EXPECT_DOUBLE_EQ(value(p, "Net flange thickness e"), 2.625);
    EXPECT_DOUBLE_EQ(value(p, "Outer diameter"), 26.875);
    EXPECT_NEAR(value(p, "Stress at seating"), 12253.0, 1.0);
    // The raw spacing factor sqrt(p/(2d + 6t/(m + 0.5))) = sqrt(1.43755/(1 +
    // 15.75/4.25)) = sqrt(0.305480) = 0.5527 (d = 1/2 in, m = 3.75).
    EXPECT_NEAR(value(p, "Spacing factor (unlimited)"), 0.5527, 0.0001);
}

// E3's backing ring: type 2 (two stacked split halves, each for 0.75 M: fs
// 0.75, ns 2), sketch B with a 3/16 in recess, allowance 2 x 1/8 (1/8 a
// piece), SA-105 (Sro 19989 psi at 400 F, 20015 at 70 F), P2 = 300 psi, C =
// 25.625, D_ts = 24.625, b = 0.1875, m = 3.75.
//   Hot, corroded: Br' = 24, Ar' = 27.125 - 2 x 0.125 = 26.875, K = 1.119792,
//   Y = (5.7169 K^2 log10 K/(K^2 - 1) + 0.66845)/(K - 1) = 17.1598;
//   Dr = (24.625 + 24)/2 = 24.3125, H = 0.785 P2 Dr^2 = 139203.5, Hp = 2 pi b
//   m P2 Dr = 32222.9, HD = 0.785 x 24^2 x 300 = 135648, HT = 3555.5, hD =
//   0.8125, hG = 0.65625: Mmax = Mo = 110214 + 35778.4 x 0.65625 = 133693.5;
//   fs Mmax/Br = 4177.9; tr = 2 sqrt(0.75 x 133693.5 x 17.1598/(19989.3 x
//   24)) = 3.7876 -> 3.8125 in (above the closing check's 2 x 1.75 and the
//   loose ring's 3.1875). A piece: 3.8125/2 + 1/8 + 3/16 = 2.21875 -> 2.25 in.
//   Rated net: 2 x (2.25 - 1/8 - 3/16) = 3.875 in; P = Sro (t/2)^2 P2/(Y fs
//   Mmax/Br) = 19989.3 x 3.753906 x 300/(17.1598 x 4177.9) = 314.0 psi.
//   New, cold: Br = 23.75, Ar = 27.125, K = 1.142105, Y = 14.6518; Dr =
//   24.1875, Mo = 132836.7 x 0.9375 + 36996.3 x 0.71875 = 151125.4, fs
//   Mmax/Br = 4772.4; t = 2 x (2.25 - 3/16) = 4.125: P = 20015.1 x 4.253906
//   x 300/(14.6518 x 4772.4) = 365.3 psi.
//   Closing check, by k = 1: M = fs W arm/Dg = 0.75 x 173325 x 0.65625/24 =
//   3554.5 lbf*in; tk = 1.75 gives ST = 17.1598 x 3554.5/1.75^2 = 19917 psi.
// Once the ring's pages printed 27.125 and 26.875, a ring of 3.8125 in, and
// MAWP rows (304.0 / 312.0 psi) of a ring thinner than the one rated.
TEST_F(BodyFlangeRun, BackingRingOfE3IsOneRingRatedFromItsPage) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT", "RINGE3");
    const std::vector<std::string> pages = leading(flangePages("RINGE3", "Rear head flange"));
    const auto from = std::find_if(pages.begin(), pages.end(), [](const std::string& r) {
        return r.find("BACKING RING CHECKS") != std::string::npos;
    });
    ASSERT_NE(from, pages.end());
    const std::vector<std::string> p(from, pages.end());  // the ring's pages
    EXPECT_FALSE(hasRow(p, "27.1250"));  // only the corroded ring is checked
    EXPECT_DOUBLE_EQ(value(p, "  Corroded ring OD"), 26.875);  // the closing page
    EXPECT_DOUBLE_EQ(value(p, "  Outer diameter"), 26.875);  // the checks page
    EXPECT_DOUBLE_EQ(value(p, "  Ring thickness ...."), 4.5);
    EXPECT_NEAR(value(p, "  K = A/B"), 1.1198, 1e-4);
    EXPECT_NEAR(value(p, "  Y ..."), 17.1598, 2e-4);
    EXPECT_NEAR(value(p, "  Seating moment Mg*CF/B"), 3554.5, 1.0);
    EXPECT_DOUBLE_EQ(value(p, "  Required thickness tk, piece"), 1.75);
    EXPECT_NEAR(value(p, "  Tangential stress ST ..."), 19917.0, 1.0);

    // The rating rows: hot and corroded, then new and cold.
    const auto pair = [&](const std::string& label) {
        for (const std::string& r : p) {
            const std::size_t at = r.find(label);
            if (at == std::string::npos) continue;
            const std::string rest = r.substr(at + label.size());
            const std::regex number("[0-9]+(\\.[0-9]+)?");
            std::vector<double> v;
            for (auto i = std::sregex_iterator(rest.begin(), rest.end(), number); i != std::sregex_iterator(); ++i)
                v.push_back(std::stod(i->str()));
            if (v.size() == 2) return std::make_pair(v[0], v[1]);
        }
        ADD_FAILURE() << "no row " << label;
        return std::make_pair(0.0, 0.0);
    };
    EXPECT_EQ(pair("Net thickness t, all pieces"), std::make_pair(3.875, 4.125));
    const auto Y = pair("Y of the ring case");
    EXPECT_NEAR(Y.first, 17.1598, 2e-4);
    EXPECT_NEAR(Y.second, 14.6518, 2e-4);
    const auto m = pair("fs Mmax/Br ....");
    EXPECT_NEAR(m.first, 4177.9, 1.0);
    EXPECT_NEAR(m.second, 4772.4, 1.0);
    const auto P = pair("P by the ring cases");
    EXPECT_NEAR(P.first, 314.0, 0.05);
    EXPECT_NEAR(P.second, 365.3, 0.05);
    // The summary table's rows are those pressures, the least of each column.
    const auto row = std::find_if(p.begin(), p.end(), [](const std::string& r) {
        return r.find("Backing ring             rows of the MAWP") != std::string::npos;
    });
    ASSERT_NE(row, p.end());
    const std::vector<std::string> mawp(row, p.end());
    EXPECT_NEAR(value(mawp, "MAWP of the summary table at design"), 314.0, 0.05);
    EXPECT_NEAR(value(mawp, "MAWP at ambient (new and cold)"), 365.3, 0.05);
    // Each MAWP row after the ring's rating is headed by the part it rates:
    // the flange's own rows (once unheaded, read as the ring's) name it.
    const auto closing = std::find_if(p.begin(), p.end(), [](const std::string& r) {
        return r.find("The least P of each column") != std::string::npos;
    });
    ASSERT_NE(closing, p.end());
    ASSERT_NE(closing + 1, p.end());
    EXPECT_NE(closing[1].find("Rear head flange         rows of the MAWP summary table"), std::string::npos)
        << closing[1];
    for (auto r = closing + 1; r != p.end(); ++r) {
        if (r->find("MAWP of the summary table at design") == std::string::npos) continue;
        EXPECT_NE(r[-1].find("rows of the MAWP summary table"), std::string::npos) << *r;
    }
}

// The backing ring's bore is the floating head flange's, Bn = G_o - 2N - 2 c_t
// rounded down to the run's increment, and Br' = Bn + 2 c_f: in E3 (inches)
// 24.625 - 0.75 - 0.125 = 23.75, Br' = 23.75 + 0.25 = 24.0, arm (C - Br')/2 =
// (25.625 - 24)/2 = 0.8125; in E3SI (millimetres) the tubesheet 625 (24.625 in
// is 625.475), N = 3/8 in rounded up to 10 mm, 625 - 20 - 3.175 = 601.825
// rounded down to 601, Br' = 601 + 6.35 = 607.35 (2.25 mm below 609.6: 0.475 +
// 2 x 0.475 + 0.825 of the three roundings), arm (650 - 607.35)/2 = 21.325 mm.
// The flange's own bore B = Bn + 2 c_t: 23.875 in, 604.175 mm.
TEST_F(BodyFlangeRun, BackingRingBoreFollowsTheRoundedFloatingHeadBore) {
    struct Case {
        const char* job;
        bool example;
        double B, di, arm, tol;
    };
    const Case cases[] = {{"E3", true, 23.875, 24.0, 0.8125, 1e-4}, {"E3SI", false, 604.175, 607.35, 21.325, 0.06}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        const std::string output = std::string("BORE") + c.job;
        run((c.example ? fs::path(PYRLE_TEST_EXAMPLES_DIR) : fs::path(PYRLE_TEST_JOBS_DIR)) / (std::string(c.job) + ".RVT"),
            output);
        const std::vector<std::string> p = leading(flangePages(output, "Rear head flange"));
        ASSERT_FALSE(p.empty());
        EXPECT_NEAR(value(p, "Inside diameter B"), c.B, c.tol);
        EXPECT_NEAR(value(p, "  Ring inside diameter Di"), c.di, c.tol);
        EXPECT_NEAR(value(p, "  Lever arm a = (C-Di)/2"), c.arm, c.tol);
    }
}

// E1's front head flange given as a ring flange (type 42: item 3114 + 2 = 5).
// The joint design keeps its ring-flange rule in the record stored under the
// flange (its flange T: word 264 names it; its Appendix 2 evaluation at words
// 181 to 260): no hub, a loose flange's arms (hD = (C-B)/2, hT = (hD + hG)/2),
// SH = SR = 0 and ST = Y M/t^2 with Y = 13.177 and M = Mo CF/B = 8626 lbf*in:
//   t = 2.1875 in: 13.177 x 8626/4.785156 = 23754 psi above Sfo = 20015 psi;
//   t = 2.375: 20151 psi, still above; t = 2.4375: 13.177 x 8626/5.941406 =
//   19131 psi; t >= sqrt(13.177 x 8626/20015) = 2.3831 in, so 2.4375 in in
//   steps of 1/16 in by the stress.
// Its rigidity is the loose index J = 109.4 Mo/(E t^3 KL ln K) (a ring has no
// hub for the integral one): Mo = 8626 x 23.5 = 202711 lbf*in, KL = 0.2,
// ln 1.1596 = 0.148075, E of SA-105 at 250 F (121.1 C: 198 - 3 x 21.11/50 =
// 196.73 GPa) = 28.534e6 psi: t = 2.9375 gives 1.0354, t = 3.0 gives 0.9720,
// so the joint design's ring is 3.0 in, ST = 13.177 x 8626/9 = 12629 psi.
// The flange's page describes the flange built and exported (the bolting
// set-up's), whatever the joint design found: a ring flange too (the job's
// code 5 for the set-up's kind), not the slip-on calculated as integral on
// its weld. On E1's bolting (B 24.125, C 27.25, A 28.75, G 25.75, P 300.86,
// HG 41383.0, W 199814.5, worked in FrontHeadFlangeOfE1ByAppendix2) with the
// loose arm hD = (C - B)/2 = 1.5625:
//   Mo = HD hD + HG hG + HT hT = 137527.3 x 1.5625 + 41383.0 x 0.75 + 19151.0
//      x 1.15625 = 268067.0 lbf*in, M = Mo/B = 11111.6 (Mg/B = 6211.9)
//   ST = Y M/e^2, Y = 11.16422: e 2.4375 gives 20879 > 20015, e 2.5 gives
//   19848 <= 20015; SH = SR = 0
//   J = 109.4 Mo/(E e^3 KL ln K), ln(28.75/24.125) = 0.175389, KL 0.2: at
//   e 2.5 with E 28.534e6 psi (250 F) 1.8752; seating with Mg 149860.9 at
//   29.4e6 psi (70 F) 1.0174: the stresses hold, the index does not, so the
//   ring grows until it does: J falls with e^3, e^3 >= 1.8752 x 15.625 =
//   29.30, e >= 3.0832, so e = 3.125 in (3.0625 gives 1.8752 x (2.5/3.0625)^3
//   = 1.0201): J 1.8752 x 0.512 = 0.9601, seating 1.0174 x 0.512 = 0.5209,
//   ST = 19848 x (2.5/3.125)^2 = 12703, (SH + ST)/2 = 6351.
TEST_F(BodyFlangeRun, RingFlangeOfE1TakesTheTangentialStressAlone) {
    runVariant("E1", scalarItem(3116, 5), "RING42");
    ASSERT_EQ(stored(17, 3, 64), 17.0f);
    // Word n (181 to 300) of the joint design's record.
    auto word = [this](int n) { return static_cast<double>(stored(17, (n - 1) / 100 + 1, (n - 1) % 100 + 1)); };
    const double Y = word(180 + 33), t = word(31), bore = word(180 + 72);
    const double M = word(180 + 59) * word(180 + 29) / bore;
    EXPECT_NEAR(Y, 13.177, 0.0005);
    EXPECT_NEAR(M, 8626.0, 1.0);
    EXPECT_DOUBLE_EQ(word(180 + 55), 1.25);
    EXPECT_DOUBLE_EQ(t, 3.0);
    EXPECT_DOUBLE_EQ(word(180 + 48), 0.0);
    EXPECT_DOUBLE_EQ(word(180 + 49), 0.0);
    const double st = word(180 + 50);
    EXPECT_NEAR(st, Y * M / (t * t), 2.0);
    EXPECT_NEAR(st, 12629.0, 3.0);
    const double f = word(13);
    EXPECT_NEAR(f, 20015.0, 0.5);
    // The thinner steps by the same Y and M.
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
    const std::vector<std::string> p = flangePages("RING42", "Front head flange");
    ASSERT_FALSE(p.empty());
    EXPECT_DOUBLE_EQ(value(p, "Outside diameter A"), element("ArFlgOD", 2));
    EXPECT_DOUBLE_EQ(value(p, "Bolt circle C"), element("ArFlgBoltCir", 2));
    EXPECT_DOUBLE_EQ(value(p, "Number of bolts n"), element("ArFlgBoltNum", 2));
    EXPECT_DOUBLE_EQ(value(p, "Flange thickness e"), element("ArFlgActTks", 2));

    EXPECT_TRUE(hasRow(p, "Ring flange calculated as loose, no hub"));
    EXPECT_DOUBLE_EQ(value(p, "Flange thickness e"), 3.125);
    EXPECT_GT(1.8752 * std::pow(2.5 / 3.0625, 3), 1.0);
    EXPECT_DOUBLE_EQ(value(p, "hD = (C-B)/2"), 1.5625);
    EXPECT_NEAR(value(p, "Mop = Hd*hd + Ht*ht + Hg*hg"), 268067.0, 25.0);
    EXPECT_TRUE(hasRow(p, "Hub length h ..... -"));
    EXPECT_DOUBLE_EQ(value(p, "Hub stress SH ...."), 0.0);
    EXPECT_DOUBLE_EQ(value(p, "Radial stress SR ...."), 0.0);
    EXPECT_NEAR(value(p, "Tangential stress ST ...."), 12703.0, 15.0);
    EXPECT_NEAR(value(p, "(SH + ST)/2 (x fs)"), 6351.0, 8.0);
    const auto rigidity = [&](const char* label) {
        for (const std::string& r : p) {
            if (r.rfind(label, 0) != 0) continue;
            std::istringstream in(r.substr(std::string(label).size()));
            double v = 0.0;
            std::string rule, dots, verdict;
            in >> v >> rule >> dots >> dots >> dots >> verdict;
            return std::make_pair(v, verdict);
        }
        return std::make_pair(0.0, std::string());
    };
    const auto op = rigidity("Rigidity index J, operating"), seat = rigidity("Rigidity index J, seating ..");
    EXPECT_NEAR(op.first, 0.9601, 0.002);
    EXPECT_NEAR(seat.first, 0.5209, 0.002);
    EXPECT_EQ(op.second, "OK");
    EXPECT_EQ(seat.second, "OK");
}

// The member of the pair 17/21 with the smaller operating load (the shell
// flange, 21) is bolted to the pair's: its gasket load makes up the pair's
// Wm1 over its own H on the gasket it is checked with, HG = Wm1(17) - H(21),
// not the value formed on its own gasket before it took the pair's bolting.
//   E2: H = pi/4 760.15^2 x 1.2 = 544590.1 N, Wm1(17) 985776 N: HG = 441185.9
//   (429662 printed before); Mo = HD hD + HT hT + HG hG with HD = pi/4 723^2
//   1.2 = 492660.5, HT = 51929.6, hD = (798 - 723 - 20.4125)/2 = 27.29375,
//   hT = (2 x 798 - 723 - 760.15)/4 = 28.2125, hG = 18.925: 23261059 N mm,
//   and the flange grows 54 -> 55 mm.
//   E3: H = pi/4 27.25^2 x 150 = 87481.1 lbf, Wm1(17) 234402.0: HG = 146920.9
//   (147722 printed before).
TEST_F(BodyFlangeRun, TheSmallerMemberOfAPairTakesThePairsBoltLoad) {
    const double pi = 3.14159265358979;
    struct Case {
        const char* example;
        double G, P, hg, mo, e;
    };
    for (const Case& c : {Case{"E2", 760.15, 1.2, 441185.9, 23261059.0, 55.0}, Case{"E3", 27.25, 150.0, 146920.9, 0.0, 0.0}}) {
        SCOPED_TRACE(c.example);
        const std::string out = std::string("PAIR") + c.example;
        run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / (std::string(c.example) + ".RVT"), out);
        const std::vector<std::string> head = flangePages(out, "Front head flange");
        const std::vector<std::string> shell = flangePages(out, "Front shell flange");
        ASSERT_FALSE(head.empty());
        ASSERT_FALSE(shell.empty());
        const double wm1 = value(head, "Operating bolt load Wop");
        const double H = pi / 4.0 * c.G * c.G * c.P;
        EXPECT_NEAR(value(shell, "Hydrostatic end force H"), H, 1.0);
        EXPECT_NEAR(value(shell, "HG of the pair"), wm1 - H, 1.5);
        EXPECT_NEAR(value(shell, "HG of the pair"), c.hg, 1.5);
        if (c.mo > 0.0) {
            EXPECT_NEAR(value(shell, "Mop = Hd*hd + Ht*ht + Hg*hg"), c.mo, 1.0e-4 * c.mo);
            EXPECT_DOUBLE_EQ(value(shell, "Flange thickness e"), c.e);
        }
    }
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

// The flange built grows until its rigidity index is met, not only its
// stresses. E3's shell cover flange (slip-on calculated as integral on its
// weld, SA-105 at 400 F: E = 192 - 3 x 4.444/50 = 191.733 GPa = 27.8086e6 psi,
// KI 0.3) with the page's F 0.8991, V 0.3493, T 1.8553, U 14.562, h0 2.3066,
// g0 0.1875 and Mop 147847 lbf*in:
//   L = (F e + h0)/(T h0) + V e^3/(U h0 g0^2)
//   e 2.125: L = 4.21719/4.27944 + 3.35178/1.18085 = 3.8239
//   e 2.1875: L = 4.27338/4.27944 + 3.65630/1.18085 = 4.0949
//   J = 52.14 V Mo/(L E g0^2 KI h0) = 2692661/(676511 L) = 3.98023/L
// so 2.125 in (J 1.0409) holds the stresses but not the index, and 2.1875 in
// gives J 0.9720. With item 142 = 1 the index is reported only: 2.125 in,
// J 1.0409 FAIL.
// Either flange leaves the unit's length where it is. The floating head needs,
// from the shell flange's face to the shell cover's seam, 6.5 + 3 x 0.5 (bolts
// 102) + 2.25 - 0.1875 (flange 25) + 1.9375 (tubesheet 12) - 0.1875 (ZDIMF 11) +
// 0.125 (gasket 32) + 6.0 (floating cover: dish offset 1.36825 + depth 4.625,
// rounded up) + 0.3125 - 9.25 (shell cover) - 0.125 (gasket 36) = 8.875 in; the
// slip-on flange 23 lies within that cylinder, so the cylinder is 8.875 in, the
// cover sits at 8.875 + 9.25 = 18.125 and the overall length is ZDIMA(13) +
// ZDIMA(5) + ZDIMA(7) = 185.4375 + 24.9375 + 18.125 = 228.5 in (once e taken
// off again: 226.3125 at e 2.1875, 226.375 at 2.125).
TEST_F(BodyFlangeRun, ShellCoverFlangeOfE3GrowsUntilItsRigidityIsMet) {
    const auto index = [](const std::vector<std::string>& p, const std::string& label) {
        for (const std::string& r : p) {
            if (r.rfind(label, 0) != 0) continue;
            std::istringstream in(r.substr(label.size()));
            double v = 0.0;
            std::string rule, dots, verdict;
            in >> v >> rule >> dots >> dots >> dots >> verdict;
            return std::make_pair(v, verdict);
        }
        ADD_FAILURE() << "no row " << label;
        return std::make_pair(0.0, std::string());
    };
    const double F = 0.8991, V = 0.3493, T = 1.8553, U = 14.562, h0 = 2.3066, g0 = 0.1875;
    const double E = 27.8086e6, Mo = 147847.0;
    const auto L = [&](double e) { return (F * e + h0) / (T * h0) + V * e * e * e / (U * h0 * g0 * g0); };
    const auto J = [&](double e) { return 52.14 * V * Mo / (L(e) * E * g0 * g0 * 0.3 * h0); };
    EXPECT_NEAR(L(2.125), 3.8239, 0.0005);
    EXPECT_NEAR(L(2.1875), 4.0949, 0.0005);
    EXPECT_NEAR(J(2.125), 1.0409, 0.0005);
    EXPECT_NEAR(J(2.1875), 0.9720, 0.0005);

    struct Case {
        const char* items;
        double e, l, j;
        const char* verdict;
    };
    const std::string reportOnly = scalarItem(142, 1);
    const Case cases[] = {{"", 2.1875, 4.0949, 0.9720, "OK"}, {reportOnly.c_str(), 2.125, 3.8239, 1.0409, "FAIL"}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string output = "JCOVR" + std::to_string(++n);
        SCOPED_TRACE(output);
        runVariant("E3", c.items, output);
        const std::vector<std::string> p = flangePages(output, "Shell cover flange");
        ASSERT_FALSE(p.empty());
        EXPECT_DOUBLE_EQ(value(p, "Flange thickness e"), c.e);
        EXPECT_NEAR(value(p, "Mop = Hd*hd + Ht*ht + Hg*hg"), Mo, 1.0);
        EXPECT_NEAR(value(leading(p), "  L ...."), c.l, 0.001);
        const auto op = index(p, "Rigidity index J, operating");
        EXPECT_NEAR(op.first, c.j, 0.0005);
        EXPECT_EQ(op.second, c.verdict);
        EXPECT_EQ(index(p, "Rigidity index J, seating ..").second, "OK");
        // The exported flange is the one the page describes.
        EXPECT_DOUBLE_EQ(value(p, "Flange thickness e"), element("ArFlgActTks", 7));
        EXPECT_FLOAT_EQ(cell(4, 6), 8.875f);
        EXPECT_FLOAT_EQ(cell(7, 6), 18.125f);
        EXPECT_FLOAT_EQ(cell(13, 6) + cell(5, 6) + cell(7, 6), cell(15, 6));
        EXPECT_FLOAT_EQ(cell(15, 6), 228.5f);
    }
}

// Under CODAP a designed slip-on flange is type 16, a loose ring its joint
// design calculates without a hub; each of UTUBE2's three flanges is built,
// printed and exported as that ring. UTUBE2's shell has no material (never
// calculated): its flange 21 is bored on the shell the job dimensions,
// Do 720 mm, B = Do + 3 = 723 (once 3 mm, the allowance alone), and the missing
// shell is said (Error 290 under 21). From the pages (seating only, P = 0):
//   hD = (C - B)/2 = (798 - 723)/2 = 37.5 mm, SH = SR = 0,
//   K = 836.1/723 = 1.15643, Y = (0.66845 + 5.7169 K^2 log K/(K^2 - 1))/(K - 1)
//     = (0.66845 + 5.7169 x 1.33733 x 0.063120/0.33733)/0.15643 = 13.418,
//   ST = Y M/e^2 with M = Mg CF/B = 20179050 x 1/723 = 27910 N mm/mm.
TEST_F(BodyFlangeRun, CodapSlipOnFlangesAreBuiltAsTheLooseRingOnTheShellTheyCarry) {
    run(fs::path(PYRLE_TEST_JOBS_DIR) / "UTUBE2.RVT", "UTUBE2");
    const double Y = 13.418, M = 20179050.0 / 723.0;
    for (const char* title : {"Front cover flange", "Front shell flange"}) {
        SCOPED_TRACE(title);
        const std::vector<std::string> p = flangePages("UTUBE2", title);
        ASSERT_FALSE(p.empty());
        EXPECT_TRUE(hasRow(p, "Ring flange calculated as loose, no hub"));
        EXPECT_FALSE(hasRow(p, "calculated as integral"));
        EXPECT_TRUE(hasRow(p, "LOOSE FLANGE - FACTORS AND STRESSES"));
        EXPECT_DOUBLE_EQ(value(p, "Bolt circle C"), 798.0);
        EXPECT_DOUBLE_EQ(value(p, "Inside diameter B"), 723.0);
        EXPECT_NEAR(value(p, "hD = (C-B)/2"), 37.5, 0.005);
        EXPECT_TRUE(hasRow(p, "Hub length h ..... -"));
        EXPECT_DOUBLE_EQ(value(p, "Hub stress SH ...."), 0.0);
        EXPECT_DOUBLE_EQ(value(p, "Radial stress SR ...."), 0.0);
        EXPECT_NEAR(value(leading(p), "  Y ...."), Y, 0.001);
        EXPECT_NEAR(value(p, "Seating moment Mg*CF/B"), M, 1.0);
        const double e = value(p, "Flange thickness e");
        EXPECT_NEAR(value(p, "Tangential stress ST ...."), Y * M / (e * e), 0.02);
    }
    for (int j : {17, 19, 21}) EXPECT_EQ(cell(j, 1), 16.0f) << j;
    EXPECT_DOUBLE_EQ(element("ArFlgID", 3), 723.0);
    EXPECT_DOUBLE_EQ(cell(21, 6), 723.0f);
    const std::string res = test::readFile(dir_.path() / "UTUBE2.RES");
    EXPECT_NE(res.find("Message,Error; 290;21;"), std::string::npos);
    EXPECT_EQ(res.find("Message,Warning; 885;21;"), std::string::npos);
}

// The rigidity index is ASME VIII-1 2-14: EN 13445-3 clause 11, CODAP and
// AD-Merkblatt B8 set none, so under them it neither raises a flange nor
// prints a verdict (the rows say so). Under CODAP the loose ring type 16 is
// then sized by its stresses alone, ST = Y M/e^2 with K = 836.1/723, Y 13.418:
//   UTUBE2 (seating only, M = Mg CF/B = 27910, f 138): e^2 >= 13.418 x 27910/138
//   = 2713.8, e 52.09 -> 53 mm, ST 374499/2809 = 133.32 (the loose index took
//   it to 73 mm: J seating 0.964);
//   E2 as CODAP (M = Mop CF/B = 44563, f 146): e 64 mm, ST 597946/4096 = 145.98
//   (63 mm: 150.65 > 146; the loose index took it to 86 mm).
// Under EN (E2 itself) the thickness stays 64 mm, set by its stresses.
TEST_F(BodyFlangeRun, TheRigidityIndexIsAsmesRuleOnly) {
    struct Case {
        const char* job;
        const char* code;  // the design code item as the job is run, "" as stored
        const char* output;
        double e, st;      // front cover flange thickness and ST (x fs), 0 not checked
    };
    const Case cases[] = {{"UTUBE2", "", "RIGCD1", 53.0, 133.32},
                          {"E2", "2", "RIGCD2", 64.0, 145.98},
                          {"E2", "", "RIGEN4", 64.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const bool example = std::string(c.job) == "E2";
        std::string job = test::readFile(fs::path(example ? PYRLE_TEST_EXAMPLES_DIR : PYRLE_TEST_JOBS_DIR) /
                                         (std::string(c.job) + ".RVT"));
        if (*c.code) {
            const std::string stored = "\"DesignCode\",\"\",\"\",\"1\",2,4";
            const std::size_t at = job.find(stored);
            ASSERT_NE(at, std::string::npos);
            job.replace(at, stored.size(), "\"DesignCode\",\"\",\"\",\"1\",2," + std::string(c.code));
        }
        const fs::path path = source_.path() / (std::string(c.output) + ".RVT");
        std::ofstream(path, std::ios::binary) << job;
        run(path, c.output);
        const std::vector<std::string> p = flangePages(c.output, "Front cover flange");
        ASSERT_FALSE(p.empty());
        EXPECT_DOUBLE_EQ(value(p, "Flange thickness e"), c.e);
        if (c.st > 0.0) {
            EXPECT_NEAR(value(p, "Tangential stress ST (x fs)"), c.st, 0.01);
        }
        EXPECT_TRUE(hasRow(p, "Rigidity index J, operating  ASME 2-14 only  J <= 1 ........... -"));
        EXPECT_TRUE(hasRow(p, "Rigidity index J, seating .. ASME 2-14 only  J <= 1 ........... -"));
    }
}

// E2's three SA-105 body flanges checked against SA-105's own allowable (146
// N/mm2 on the tube side, 142 on the shell side, and the ambient one beside
// it), not the attached SA-516-70 shell's 154.67/150. From each page's own
// factors the stresses at a thickness e are, with M = Mop CF/B (above Mg CF/B
// Sfo/Sfa), Z = (K^2 + 1)/(K^2 - 1):
//   L = (F e + h0)/(T h0) + V e^3/(U h0 g0^2), SH = f M/(g1^2 L),
//   SR = (1.333 F e + h0) M/(h0 e^2 L), ST = Y M/e^2 - Z SR.
// The thickness printed holds every check and 1 mm less does not. The
// moment takes the integral arm of the factors it is checked with (the weld
// as the hub): hD = (C - B - g1)/2, where (C - B)/2 beside the integral
// factors made Mo 17.6 % high.
TEST_F(BodyFlangeRun, E2BodyFlangesAreCheckedAgainstTheFlangeMaterial) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "FLGRE2");
    struct Case {
        const char* title;
        double f;
    };
    const Case cases[] = {{"Front cover flange", 146.0}, {"Front head flange", 146.0}, {"Front shell flange", 142.0}};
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
        const double B = value(p, "Inside diameter B"), C = value(p, "Bolt circle C");
        EXPECT_NEAR(value(p, "hD = (C-B-g1)/2"), (C - B - g1) / 2.0, 0.0051);  // printed to 0.01 mm
    }
}

// A flange large enough that its moments print in E-form (E2 with a 2400 mm
// shell: Mg about 1.3e8 N*mm) keeps a blank between the moment's unit and the
// equation's number; the value never runs into the text after it.
TEST_F(BodyFlangeRun, MomentsInExponentFormLeaveTheirEquationNumberApart) {
    std::string job = test::readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT");
    const std::size_t at = job.find(",454,720");
    ASSERT_NE(at, std::string::npos);
    job.replace(at, 8, ",454,2400");
    const fs::path path = source_.path() / "FLGBIG.RVT";
    std::ofstream(path, std::ios::binary) << job;
    run(path, "FLGBIG");
    const std::vector<std::string> p = flangePages("FLGBIG", "Front shell flange");
    ASSERT_FALSE(p.empty());
    int exponent = 0;
    for (const std::string& r : p) {
        if (r.rfind("Mg = ", 0) != 0 && r.rfind("Mop = ", 0) != 0) continue;
        const std::size_t eq = r.find("Eq. (");
        ASSERT_NE(eq, std::string::npos) << r;
        EXPECT_EQ(r[eq - 1], ' ') << r;
        if (r.find("E+") != std::string::npos) ++exponent;
    }
    EXPECT_GT(exponent, 0);
}

}  // namespace
}  // namespace pyrle
