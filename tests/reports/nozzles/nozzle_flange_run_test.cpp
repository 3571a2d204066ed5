// The flange calculation report of the example E1's designed nozzle flange
// (nozzle T2, position 4: item 2364 = 1 with style 6, an integral tapered hub,
// flange type 41) through EN: its pages against the values of its stored
// record, and no message posted for it by the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "output/page_emitter.h"
#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class NozzleFlangeRun : public test::JobRunTest {
protected:
    std::string section(const std::string& output = "NFLE1A") {
        std::string out;
        for (const std::string& line : test::reportSection(test::readFile(dir_.path() / (output + ".RVO")), "DetNozzles")) {
            const std::string text = test::printedText(line);
            if (!text.empty()) out += text + "\n";
        }
        return out;
    }
    // Stored word n of the flange (record (n-1)/100 + 1).
    float word(int n, int flange = 84) const { return stored(flange, (n - 1) / 100 + 1, (n - 1) % 100 + 1); }
    static std::string whole(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.0f", std::round(v));
        return b;
    }
    // One decimal, a trailing zero and its point dropped.
    static std::string oneDecimal(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.1f", v);
        std::string t(b);
        if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
        return t;
    }
};

TEST_F(NozzleFlangeRun, DesignedHubFlangeOfTheExample) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "NFLE1A");
    const std::string s = section();
    EXPECT_EQ(word(64), 41.0f);  // the flange type the report reads
    EXPECT_NE(s.find("Nozzle flange T2         DIV1 ASME Section VIII Division 1  App.2"), std::string::npos) << s;
    EXPECT_NE(s.find("Sketch ............................ Integral tapered hub - ASME fig.2-4(6)\n"), std::string::npos);

    // Design pressure: report word 1.5 (stored 265) plus 4.92 (stored 405).
    EXPECT_NE(s.find("Design pressure P ................. " + oneDecimal(word(265) + word(405)) + " psi"), std::string::npos);
    // End forces by hand: the gasket (7.875 in outside, N = 0.375 in, m = 2.5,
    // sketch 1a) gives b = b0 = N/2 = 0.1875 in and G = 7.875 - N = 7.5 in; with
    // P = 300.86 psi, H = 0.7854 G^2 P = 13291.6 lbf (stored 189) and
    // Hp = 2 pi b G m P = 6645.8 lbf (stored 188). The page prints H, and 0 for
    // the end force of the external pressure (none is given; stored 363).
    EXPECT_NEAR(word(189), 13291.6f, 1.0f);
    EXPECT_NEAR(word(188), 6645.8f, 1.0f);
    EXPECT_NE(s.find("End force H ...................... 13292 lbf"), std::string::npos) << s;
    EXPECT_NE(s.find("End force, external pressure ..... 0 lbf"), std::string::npos);
    // Torque per bolt 0.2 W db / n from report words 1.85, 1.45 and 1.46
    // (stored 192, 10, 9); by hand 0.2 x 52324 x 0.625 / 12 = 545.04 lbf*in.
    const double torque = 0.2 * word(192) * word(10) / word(9);
    EXPECT_EQ(whole(torque), "545");
    EXPECT_NE(s.find("Torque per bolt (nut factor 0.2) . 545 lbf*in"), std::string::npos);
    // Arm page: HD, the first further load, HG and HT are report words 1.82,
    // 1.73, 1.83 and 1.84 (stored 195, 386, 196, 197), each under its own label.
    EXPECT_NE(s.find("bore area  HD ...... " + whole(word(195)) + " lbf"), std::string::npos);
    EXPECT_NE(s.find("Further load (1) ................................ " + whole(word(386)) + " lbf"),
              std::string::npos);
    EXPECT_NE(s.find("Gasket load  HG ................................. " + whole(word(196)) + " lbf"),
              std::string::npos);
    EXPECT_NE(s.find("HT = H - HD ... " + whole(word(197)) + " lbf"), std::string::npos);
    // Moment page: Mg = W hG = 52324 x 0.75 = 39243 (stored 205); Sfo = Sfa,
    // so Mg Sfo/Sfa (stored 207) is Mg again; it is above Mo = 19971, so the
    // design moment M (stored 206) is 39243, and with CF = 1 so is CF M.
    EXPECT_EQ(whole(word(205)), "39243");
    EXPECT_EQ(whole(word(207)), "39243");
    EXPECT_EQ(whole(word(206)), "39243");
    EXPECT_EQ(word(209), 1.0f);
    for (const char* line : {"Seating moment  Mg = W*hg                 ....... 39243 lbf*in\n",
                             "Seating moment times Sfo/Sfa  Mg*Sfo/Sfa ........ 39243 lbf*in\n",
                             "Design moment  M = max(Mo, Mg*Sfo/Sfa) .......... 39243 lbf*in\n",
                             "Design moment with the factor  CF*M ............. 39243 lbf*in\n",
                             "Bolt spacing factor   CF ........................ 1\n"})
        EXPECT_NE(s.find(line), std::string::npos) << line;
    // Hub page, the terms of L with t = 0.8125, e = F/h0 = 0.7976/1.1669 =
    // 0.68352, T = 1.6348, d = 1.1909: te+1 = 1.5554, 1.333te+1 = 1.7403,
    // (te+1)/T = 0.9514, t^3/d = 0.4504, L = 0.9514 + 0.4504 = 1.4018; the
    // combined stress is the larger average, (23786 + 12512)/2 = 18149.
    EXPECT_NE(s.find("Terms of L ........ 1.5554     1.7403     0.9514     0.4504     1.4018\n"), std::string::npos);
    EXPECT_NE(s.find("Larger of (SH+SR)/2, (SH+ST)/2 . 18149 psi"), std::string::npos);
    // A nozzle flange's spacings are formed from its dimensions:
    // Bsmax = 2 x 0.625 + 6 x 0.8125/3 = 2.875 in, Bs = pi 9/12 = 2.3562 in.
    // Bs within the least 1.5 in and Bsmax: OK.
    EXPECT_NE(s.find("Max. spacing 2*db+6*t/(m+0.5) 2.875 in"), std::string::npos);
    EXPECT_NE(s.find("Actual 2.3562 in OK"), std::string::npos);

    // The neck page: no calculation forms the neck's pressure, stress,
    // diameters, efficiency or required thickness (stored words 392 to 399 are
    // 0), so each prints "-"; the formula text stays.
    for (int n = 392; n <= 399; ++n) EXPECT_EQ(word(n), 0.0f) << n;
    const std::size_t neck = s.find("NOZZLE NECK THICKNESS");
    ASSERT_NE(neck, std::string::npos);
    const std::string page = s.substr(neck);
    for (const char* line : {"Design pressure P ........................... -\n",
                             "Allowable stress S .......................... -\n",
                             "Outside diameter ............................ -\n",
                             "Inside diameter ............................. -\n",
                             "Joint efficiency E .......................... -\n",
                             "Required t = P*IR / (S*E - 0.6*P)+c+Tol UG-27(c)(1)          -\n"})
        EXPECT_NE(page.find(line), std::string::npos) << line << page.substr(0, 1200);

    // The report posts nothing for the flange (item 139 is not 2).
    const std::string res = test::readFile(dir_.path() / "NFLE1A.RES");
    EXPECT_EQ(res.find(";84;"), std::string::npos);
}

// tests/jobs/NZLAP1.RVT: the shell nozzles of NOZFLG1 with lap-joint flanges
// (type 32, sketch 1): the ring-stress page and the lap-joint page. The lap is
// the lap-joint ring, component 141, whose material is the plate counterpart
// of the SA-106 B neck, SA-516 Grade 60 (not the gasket, component 171).
TEST_F(NozzleFlangeRun, LapJointFlangeOfANozzle) {
    std::vector<std::string> codes;
    SetPageRecorder([&codes](std::string_view, std::string_view code, std::string_view) { codes.emplace_back(code); });
    run(fs::path(PYRLE_TEST_JOBS_DIR) / "NZLAP1.RVT", "NZLAP1");
    SetPageRecorder({});
    EXPECT_EQ(word(64, 81), 32.0f);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "B_AC0025"), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "B_AC0137"), 1);
    const std::string s = section("NZLAP1");
    const std::size_t lap = s.find("LAP JOINT");
    ASSERT_NE(lap, std::string::npos) << s;
    const std::string page = s.substr(lap);
    // The load on the lap is the operating bolt load Wm1, Hp + H (stored 193).
    EXPECT_NE(page.find("Lap ring material SA-516 Grade 60\n"), std::string::npos) << page.substr(0, 600);
    EXPECT_NE(page.find("Load on the lap, bolt load Wm1 .............. " + whole(word(193, 81)) + " lbf\n"),
              std::string::npos);
    EXPECT_NE(s.find("Operating bolt load Wm1 = HP+H                " + whole(word(193, 81)) + " lbf"), std::string::npos);
    // No calculation forms the lap's dimensions, bearing stress or allowable.
    for (const char* line : {"Lap dimensions .............................. -            -\n",
                             "Bearing stress .............................. -\n",
                             "Allowable stress of the lap ................. -\n"})
        EXPECT_NE(page.find(line), std::string::npos) << line;
    // Ring-stress page: B = 4.625, K = A/B = 8.25/4.625 = 1.7838. The lap has no
    // hub, so it is a plain ring, ST = Y M/t^2 with Y = 3.526364 and
    // M = Mg/B = 28641/4.625 = 6192.65 (CF = 1): t = 1 gives 21838 psi above
    // Sfo 20015, t = 1.0625 gives 19344 psi.
    EXPECT_NE(s.find("Inside diameter B ........................... 4.6250 in\n"), std::string::npos);
    // The joint design forms no ring factor and no ring dimension here.
    EXPECT_NE(s.find("Ratio K = A/B, ring factor .................. 1.7838       -\n"), std::string::npos);
    EXPECT_NE(s.find("Ring dimension, flange thickness t .......... -            1.0625 in\n"), std::string::npos);
    EXPECT_NE(s.find("Ring stress ................................. 19344 psi\n"), std::string::npos);
}

}  // namespace
}  // namespace pyrle
