// Saddles end to end: the BEM job of the shell tests (US units, horizontal, on
// saddles) with wind, seismic and weight data, the distance of saddle A given,
// saddle B too close to its end, and the weight dump asked for, run through EN
// twice in one engine; what the runs left is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

// Multiples of 1/16 in, rounded up.
double upToSixteenth(double x) { return std::ceil(x * 16.0 - 1e-6) / 16.0; }

class SaddleRun : public test::JobRunTest {
protected:
    void SetUp() override {
        test::writeShellsJobVariant(source_.path(),
                                    "\"SaddleADist\",\"\",\"\",\"1\",152,24\r\n"
                                    "\"SaddleBDist\",\"\",\"\",\"1\",153,1\r\n"
                                    "\"InsulShell\",\"\",\"\",\"1\",178,2\r\n"
                                    "\"InsulType\",\"\",\"\",\"1\",179,1\r\n"
                                    "\"AccDist1\",\"\",\"\",\"1\",3035,40\r\n"
                                    "\"AccWeight1\",\"\",\"\",\"1\",3045,500\r\n"
                                    "\"WindSpeed\",\"\",\"\",\"1\",1706,100\r\n"
                                    "\"SeismicSiteClass\",\"\",\"\",\"1\",1200,4\r\n"
                                    "\"SeismicSs\",\"\",\"\",\"1\",1201,0.6\r\n"
                                    "\"SeismicS1\",\"\",\"\",\"1\",1202,0.15\r\n"
                                    "\"OccupancyCategory\",\"\",\"\",\"1\",1206,2\r\n",
                                    "CEGR SADDLE RUN", "SADDLE1.RVT");
    }
    void runJob() { run(source_.path() / "in" / "SADDLE1.RVT", "SADDL1"); }

    // "number component" of every message line of the result file.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        std::istringstream lines(test::readFile(dir_.path() / "SADDL1.RES"));
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Message,", 0) != 0) continue;
            std::vector<std::string> f;
            std::istringstream fields(line.substr(8));
            for (std::string x; std::getline(fields, x, ';');) f.push_back(x);
            if (f.size() < 3) continue;
            out.push_back(f[0] + " " + std::to_string(std::atoll(f[1].c_str())) + " " +
                          std::to_string(std::atoll(f[2].c_str())));
        }
        return out;
    }
    long count(const std::string& message) const {
        const std::vector<std::string> m = messages();
        return std::count(m.begin(), m.end(), message);
    }

    test::TempDir source_;
};

TEST_F(SaddleRun, SectionsInOrderSaddlesPlacedAndDump) {
    runJob();
    const std::vector<std::string>& keys = results_.keys;
    const auto at = [&](const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) - keys.begin();
    };
    // Weights and volumes, then wind and seismic in the calculation section;
    // the exports of the output section after them.
    const std::vector<std::string> ordered = {
        "ArWeightAccessories", "ArWeightDist",          "VolSS",           "WeightIns",
        "WeightOper",          "WindSeismicLoad",       "WeightEmpty",     "WeightOperating",
        "SadShlAngContOut",    "SupADistFaceFrTshOut",  "SupBDistFaceFrTshOut", "WindMoment"};
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        ASSERT_LT(at(ordered[i]), static_cast<long>(keys.size())) << ordered[i] << "\n" << ::testing::PrintToString(keys);
        if (i > 0) {
            EXPECT_LT(at(ordered[i - 1]), at(ordered[i])) << ordered[i];
        }
    }

    // The shell's front end F and length L; the minimum distance
    // Amin = b/2 + 2 in.
    const double front = cell(11, 4) + cell(21, 4) + cell(21, 8);
    const double length = cell(1, 6);
    const double amin = cell(121, 5) / 2.0 + 2.0;
    ASSERT_GT(front, 0.0);
    ASSERT_GT(length, 0.0);
    ASSERT_GT(amin, 2.0);
    // Saddle A at its given distance; saddle B (1 in) moved to the minimum.
    EXPECT_NEAR(cell(47, 6), front + 24.0, 1e-4);
    EXPECT_NEAR(cell(48, 6), front + length - amin, 1e-4);
    EXPECT_NEAR(element("SupADistFaceFrTshOut", 1), cell(47, 6), 1e-3);
    EXPECT_NEAR(element("SupBDistFaceFrTshOut", 1), cell(48, 6), 1e-3);
    // The chord (below the 24 in diameter) and the angle handed on.
    EXPECT_LT(cell(121, 3), 24.0f);
    EXPECT_EQ(cell(4, 15), cell(121, 3));
    EXPECT_EQ(cell(5, 15), cell(2, 15));

    // The shell outlet (nozzle 2, component 62) points down on side B: it goes
    // to the moved saddle less max(nozzle, flange, row OD)/2 + 2 + (b - inner
    // width), in 1/16 in, with warning 674. The drain on side A (66) stays
    // where the nozzles put it: saddle A was not moved.
    ASSERT_EQ(cell(62, 5), 7.0f);
    ASSERT_EQ(cell(62, 7), 180.0f);
    const double od = std::max({cell(62, 3), cell(82, 3), cell(92, 3)});
    ASSERT_GT(od, 6.0);
    const double d = upToSixteenth(od / 2.0 + 2.0 + cell(121, 5) - cell(121, 6));
    EXPECT_NEAR(cell(62, 6), cell(48, 6) - d, 1e-4);
    EXPECT_EQ(count("Warning 674 62"), 1);
    EXPECT_EQ(count("Warning 674 66"), 0);

    // Wind and seismic (component 129) ran before the saddles were placed: its
    // spacing is that of the job's positions, (162 - 30)/12 = 11 ft.
    EXPECT_FLOAT_EQ(stored(129, 1, 36), 11.0f);
    EXPECT_GT(stored(129, 1, 39), 0.0f);
    EXPECT_GT(DSKIDX.count(47), 0);

    // The weight dump lies in the job folder.
    const std::string dump = test::readFile(dir_.path() / "CEGR.TMP");
    EXPECT_NE(dump.find("  ICOMP=    1\r\n DENS="), std::string::npos) << dump.substr(0, 400);
    EXPECT_FALSE(fs::exists(fs::current_path() / "CEGR.TMP"));

    // A second run in the same engine: the same places, the same warning once,
    // the same dump.
    const float a = cell(47, 6), b = cell(48, 6), nozzle = cell(62, 6);
    const std::vector<std::string> firstKeys = keys;
    runJob();
    EXPECT_EQ(cell(47, 6), a);
    EXPECT_EQ(cell(48, 6), b);
    EXPECT_EQ(cell(62, 6), nozzle);
    EXPECT_EQ(count("Warning 674 62"), 1);
    EXPECT_EQ(results_.keys, firstKeys);
    EXPECT_EQ(test::readFile(dir_.path() / "CEGR.TMP"), dump);
}

// Both saddles' four records stored as component 47, checked against the
// formulas on this job's data (US units: in, lb, psi, no unit factors).
TEST_F(SaddleRun, SaddleStressRecordsStored) {
    runJob();
    EXPECT_GT(DSKIDX.first(47), 0);
    EXPECT_EQ(DSKIDX.count(47), 4);

    // Distances from the shell ends: A1 as given, A2 raised to b/2 + 2.
    const double L = cell(1, 6);
    const double a1 = 24.0, a2 = cell(121, 5) / 2.0 + 2.0;
    EXPECT_NEAR(stored(47, 1, 1), a1, 1e-4);
    EXPECT_NEAR(stored(47, 1, 2), a2, 1e-4);

    // Loads: the water-filled weight W shared about the centre of gravity,
    // F2 = d1 W / (d1 + d2), F1 = W - F2. The job names no load case of the
    // supports, so each saddle carries its share and the governing load on a
    // saddle that the wind and seismic section forms (Master Array 122,11):
    // the EN check (record 3) and Zick's stresses (record 1) alike. The Master
    // Array keeps the weight shares, to which the Division 2 check adds G.
    const double W = cell(123, 6), cg = cell(129, 13);
    const double d1 = std::fabs(cg - cell(47, 6)), d2 = std::fabs(cg - cell(48, 6));
    ASSERT_GT(W, 0.0);
    ASSERT_GT(d1 + d2, 0.0);
    const double F2 = d1 * W / (d1 + d2), F1 = W - F2;
    const double G = cell(122, 11);
    ASSERT_GT(G, 0.0);
    const double Q1 = F1 + G, Q2 = F2 + G;
    EXPECT_NEAR(stored(47, 1, 47), Q1, 1e-5 * W);
    EXPECT_NEAR(stored(47, 1, 48), Q2, 1e-5 * W);
    EXPECT_NEAR(stored(47, 3, 66), G, 1e-5 * W);
    EXPECT_NEAR(stored(47, 3, 67), Q1, 1e-5 * W);
    EXPECT_NEAR(stored(47, 3, 68), Q2, 1e-5 * W);
    EXPECT_NEAR(cell(129, 22), F1, 1e-5 * W);
    EXPECT_NEAR(cell(129, 23), F2, 1e-5 * W);

    // S1 at the saddle: F0 (4A/L)(1 - Kz)/K1, F0 = Q L / (4 pi R^2 (t - c)),
    // Kz = ((1 - A/L) + (R^2 - H^2)/(2 A L)) / (1 + 4H/(3L)); no head depth at
    // end A of this type, the shell cover's depth at end B.
    const double pi = 3.14159265358979;
    const double R = stored(1, 1, 1) / 2.0, t = stored(1, 1, 4), tc = t - stored(1, 1, 13);
    ASSERT_GT(R, 0.0);
    ASSERT_GT(tc, 0.0);
    const double delta = (5.0 * cell(2, 15) / 12.0 + 30.0) * pi / 180.0;
    const double K1 = (delta + std::sin(delta) * std::cos(delta) - 2.0 * std::pow(std::sin(delta), 2) / delta) /
                      (pi * (std::sin(delta) / delta - std::cos(delta)));
    const auto s1 = [&](double Q, double A, double H) {
        const double F0 = Q * L / (4.0 * pi * R * R * tc);
        const double Kz = ((1.0 - A / L) + (R * R - H * H) / (2.0 * A * L)) / (1.0 + 4.0 * H / (3.0 * L));
        return F0 * (4.0 * A / L) * (1.0 - Kz) / K1;
    };
    const double H2 = std::max(0.0f, cell(7, 6));
    // The channel and its bonnet hang ahead of saddle 1: their moment (kept in
    // job units with the EN check, in lb in with Zick's) joins M1 there.
    const double Mo = stored(47, 4, 88);
    EXPECT_GT(Mo, 0.0);
    EXPECT_NEAR(stored(47, 1, 51), Mo, 1e-5 * Mo);
    const double s1a = s1(Q1, a1, 0.0) + Mo / (K1 * pi * R * R * tc);
    EXPECT_NEAR(stored(47, 1, 3), s1a, 1e-3 * std::fabs(s1a) + 0.01);
    EXPECT_NEAR(stored(47, 1, 4), s1(Q2, a2, H2), 1e-3 * std::fabs(s1(Q2, a2, H2)) + 0.01);

    // The horn of saddle 1 under its governing load fails, and neither remedy
    // helps it: the saddle's distance is given (no move), and a wear plate
    // thickens the horn only within A/R <= 0.501 (here A/R = 24/11.8125 =
    // 2.03). Worked: R = 11.8125, t = 0.3125, t - c = 0.1875, theta = 120,
    // b = 4.25, L = 189.75 >= 8R; Q1 = 12354.0 lb (share and governing load as
    // the saddle page prints them; 12314.8 while the set-up's body flanges took
    // a weld of g0 and weighed less);
    // K6 = 0.4222 e^(-0.0177 x 120) = 0.050474; the plate (t = 0.3125 in)
    // widens b' to 1.56 sqrt(R t) + b = 7.2472 -> 7.25 in;
    // sigma = -Q/(4 t' (b' + 1.56 sqrt(t' R))) - 3 K6 Q/(2 t'^2)
    //       = -12354.0/(0.75 x 9.5717) - 3 x 0.050474 x 12354.0/(2 x 0.035156)
    //       = -1720.9 - 26605.2 = -28326.1 psi, below -1.25 S = -25018.9.
    const double k6 = 0.4222 * std::exp(-0.0177 * cell(2, 15));
    const double bw = std::ceil((1.56 * std::sqrt(R * t) + cell(121, 5)) * 16.0 - 1e-6) / 16.0;
    const double horn1 = -Q1 / (4.0 * tc * (bw + 1.56 * std::sqrt(tc * R))) - 3.0 * k6 * Q1 / (2.0 * tc * tc);
    EXPECT_NEAR(stored(47, 1, 13), horn1, 1e-3 * std::fabs(horn1));
    EXPECT_NEAR(horn1, -28326.1, 5.0);
    EXPECT_LT(stored(47, 1, 13), stored(47, 1, 28));
    EXPECT_NEAR(stored(47, 1, 22), t, 1e-6);  // the failure's wear plate, the shell's thickness
    EXPECT_EQ(cell(47, 20), 1.0f);            // the saddles fail after all remedies

    // The stress keys of the support export, in their order.
    const std::vector<std::string>& keys = results_.keys;
    const auto at = [&](const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) - keys.begin();
    };
    const std::vector<std::string> ordered = {
        "SadStress16-8-10",     "SadStressInst",       "SadStressInstEP",     "SadStress16-8-34",
        "SadStressInst16-8-28", "SadStressTanShearSh", "SadStressTanShearHd", "SadStressHeadSt"};
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        ASSERT_LT(at(ordered[i]), static_cast<long>(keys.size())) << ordered[i];
        if (i > 0) {
            EXPECT_LT(at(ordered[i - 1]), at(ordered[i])) << ordered[i];
        }
    }
    // With a wear plate the loads are exported under its key.
    EXPECT_NEAR(element("SadStress16-8-34", 1), Q1, 1e-4 * W);
    EXPECT_NEAR(element("SadStress16-8-34", 2), Q2, 1e-4 * W);
}

// The examples' saddles, as given and without wind and seismic loads (item 97
// = 2), E1 also under a 15 psi shell vacuum. Values from the examples'
// pages (lbf, lbf in), with the body flanges on the joint design's weld (the
// heavier flanges and tubesheet extensions, see WeightsRun): E1's water-filled
// weight 11233.85 -> 11269.38, split as before (0.554166 x 11269.38 = 6245.1,
// 5024.3), its governing seismic load on a saddle going with the operating
// weight: 6609.47 x 11090.50/11054.98 = 6630.7; E5's 11644.25 -> 11712.74
// (its shell cover flange also 1/16 in thicker for its rigidity index: 11710.40
// before that), split as before, 0.602271 x 11712.74 = 7054.2 and 4658.5, with
// the seismic case's load 4318.62 x 11712.74/11644.25 = 4344.0. E5's shell
// cover cylinder then 8.75 in, not 6.5625 (the slip-on flange 23 lies within
// it): W 11776.88 (+16.80 lbf of wall, 0.87958 x 2.1875 x 27.9375 x 0.3125,
// +47.34 lbf of water in 2.1875 x pi/4 x 27.625^2 in3), the moment about the
// datum up by 67.19 x 199.25 - 50.40 x 198.16 (the wall, its centre 1.09 in
// further) + 99.19 x 2.1875 (the cover moved) = 3619 lbf in, the centre of
// gravity 82.5 -> 83.0 in (rounded up to 0.5 in); saddles at 30 and 162 in:
// F2 = 53 x 11776.88/132 = 4728.6, F1 = 7048.3; seismic 4344.0 x 11776.88/
// 11712.74 = 4367.8. The floating-head flange's dish offset on its corroded
// outside diameter is 1.36825 in, not 1.24611, so the floating cover takes 6.0
// in, not 5.875, and the shell cover cylinder 8.875: W 11780.55 (+0.96 lbf of
// wall, 0.87958 x 0.125 x 27.9375 x 0.3125, +2.71 lbf of water, 0.125 x pi/4 x
// 27.625^2 x 0.036107), the centre of gravity still 83.0: F2 = 53 x 11780.55/
// 132 = 4730.1, F1 = 7050.5; seismic 4344.0 x 11780.55/11712.74 = 4369.1.
// Zick's load of each saddle (record 1 words 47, 48) is its share plus that
// load, as the EN check's F1, F2 (record 3 words 67, 68): E1 6245.1 + 6630.7
// = 12875.8, 5024.3 + 6630.7 = 11655.0; E5 7050.5 + 4369.1 = 11419.6, 4730.1
// + 4369.1 = 9099.2. The front overhang over saddle 1 holds every front-end part: E1
// 22166 (21716.9 before) with the channel's flanges, partition and nozzles;
// E5 54884 (54019.0) likewise.
TEST(SaddleExamples, LoadsOverhangAndVacuumOfE1AndE5) {
    struct Case {
        const char* job;
        const char* items;
        double q1, q2, overhang, vacuum;
    };
    const Case cases[] = {
        {"E1", "", 12875.8, 11655.0, 22166.0, 0},
        {"E1", "\"WindSeismic\",\"\",\"\",\"1\",97,2\n", 6245.1, 5024.3, 22166.0, 0},
        {"E1", "\"ShellVacuum\",\"\",\"\",\"1\",9,15\n", 12875.8, 11655.0, 22166.0, 15},
        {"E5", "", 11419.6, 9099.2, 54884.0, 0},
        {"E5", "\"WindSeismic\",\"\",\"\",\"1\",97,2\n", 7050.5, 4730.1, 54884.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.job) + " " + c.items);
        struct Run : test::JobRunTest {
            void TestBody() override {}
            using JobRunTest::run;
            using JobRunTest::stored;
        } r;
        test::TempDir source;
        std::string job = test::readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / (std::string(c.job) + ".RVT"));
        const std::size_t at = job.find("\"[Input-Scalar]\"");
        ASSERT_NE(at, std::string::npos);
        job.insert(job.find('\n', at) + 1, c.items);
        const fs::path path = source.path() / (std::string(c.job) + ".RVT");
        std::ofstream(path, std::ios::binary) << job;
        r.run(path, std::string("SADEX") + c.job[1]);
        EXPECT_NEAR(r.stored(47, 1, 47), c.q1, 1.0);
        EXPECT_NEAR(r.stored(47, 1, 48), c.q2, 1.0);
        EXPECT_NEAR(r.stored(47, 3, 67), c.q1, 1.0);
        EXPECT_NEAR(r.stored(47, 3, 68), c.q2, 1.0);
        EXPECT_NEAR(r.stored(47, 4, 88), c.overhang, 1.0);
        EXPECT_NEAR(r.stored(47, 1, 51), c.overhang, 1.0);
        // The vacuum against the shell's allowable external pressure joins
        // each interaction sum: (T/Tall)^2 + |M|/Mall + axial term + Pe/Pa.
        EXPECT_NEAR(r.stored(47, 4, 1), c.vacuum, 1e-4);
        const double pa = r.stored(47, 4, 2);
        const double ratio = c.vacuum > 0.0 ? c.vacuum / pa : 0.0;
        if (c.vacuum > 0.0) {
            EXPECT_GT(pa, 0.0);
        }
        EXPECT_NEAR(r.stored(47, 4, 81), ratio, 1e-5);
        for (int i = 0; i < 2; ++i) {
            const double sum = r.stored(47, 4, 75 + i) + r.stored(47, 4, 77 + i) + r.stored(47, 4, 79 + i) + ratio;
            EXPECT_NEAR(r.stored(47, 4, 53 + i), sum, 1e-4);
        }
    }
}

}  // namespace
}  // namespace pyrle
