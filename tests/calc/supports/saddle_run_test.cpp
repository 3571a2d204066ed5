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
    // supports, so the EN check adds the governing load on a saddle that the
    // wind and seismic section forms (Master Array 122,11) to each.
    const double W = cell(123, 6), cg = cell(129, 13);
    const double d1 = std::fabs(cg - cell(47, 6)), d2 = std::fabs(cg - cell(48, 6));
    ASSERT_GT(W, 0.0);
    ASSERT_GT(d1 + d2, 0.0);
    const double F2 = d1 * W / (d1 + d2), F1 = W - F2;
    EXPECT_NEAR(stored(47, 1, 47), F1, 1e-5 * W);
    EXPECT_NEAR(stored(47, 1, 48), F2, 1e-5 * W);
    const double G = cell(122, 11);
    EXPECT_NEAR(stored(47, 3, 66), G, 1e-5 * W);
    EXPECT_NEAR(stored(47, 3, 67), F1 + G, 1e-5 * W);
    EXPECT_NEAR(stored(47, 3, 68), F2 + G, 1e-5 * W);
    EXPECT_NEAR(cell(129, 22), F1, 1e-5 * W);
    EXPECT_NEAR(cell(129, 23), F2, 1e-5 * W);

    // S1 at the saddle: F0 (4A/L)(1 - Kz)/K1, F0 = Q L / (4 pi R^2 (t - c)),
    // Kz = ((1 - A/L) + (R^2 - H^2)/(2 A L)) / (1 + 4H/(3L)); no head depth at
    // end A of this type, the shell cover's depth at end B.
    const double pi = 3.14159265358979;
    const double R = stored(1, 1, 1) / 2.0, tc = stored(1, 1, 4) - stored(1, 1, 13);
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
    const double s1a = s1(F1, a1, 0.0) + Mo / (K1 * pi * R * R * tc);
    EXPECT_NEAR(stored(47, 1, 3), s1a, 1e-3 * std::fabs(s1a) + 0.01);
    EXPECT_NEAR(stored(47, 1, 4), s1(F2, a2, H2), 1e-3 * std::fabs(s1(F2, a2, H2)) + 0.01);

    // The saddles pass. Worked on this job (R = 11.8125, t - c = 0.1875,
    // theta = 120, L = 189.75, A1 = 24, A2 = 4.125, F1 = 6173.4, F2 = 3791.9,
    // K1 = 0.10661): S1 = 1879.6 (before the overhang at A) and -120.3 psi; shear K2 Q (L - 2A)/(R (t-c) L)
    // = 2437.6 at A (A > R), K3 Q/(R (t-c)) = 1506.4 at B; horn
    // -14547.6 and -2810.9 against -1.25 S; bottom 3809.0 and 2339.6; all
    // well inside E S = 17012.8, 0.8 S = 16012.1 and 0.5 SY.
    EXPECT_EQ(cell(47, 20), 0.0f);
    EXPECT_EQ(stored(47, 1, 22), 0.0f);  // no wear plate needed

    // The stress keys of the support export, in their order.
    const std::vector<std::string>& keys = results_.keys;
    const auto at = [&](const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) - keys.begin();
    };
    const std::vector<std::string> ordered = {
        "SadStress16-8-10",     "SadStressInst",       "SadStressInstEP",     "SadStress16-8-27",
        "SadStressInst16-8-28", "SadStressTanShearSh", "SadStressTanShearHd", "SadStressHeadSt"};
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        ASSERT_LT(at(ordered[i]), static_cast<long>(keys.size())) << ordered[i];
        if (i > 0) {
            EXPECT_LT(at(ordered[i - 1]), at(ordered[i])) << ordered[i];
        }
    }
    EXPECT_NEAR(element("SadStress16-8-27", 1), F1 + G, 1e-4 * W);
    EXPECT_NEAR(element("SadStress16-8-27", 2), F2 + G, 1e-4 * W);
}

}  // namespace
}  // namespace pyrle
