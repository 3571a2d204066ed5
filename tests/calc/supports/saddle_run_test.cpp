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

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Multiples of 1/16 in, rounded up.
double upToSixteenth(double x) { return std::ceil(x * 16.0 - 1e-6) / 16.0; }

class SaddleRun : public test::JobRunTest {
protected:
    void SetUp() override {
        std::string job = slurp(fs::path(PYRLE_TEST_JOBS_DIR) / "SHELLS1.RVT");
        const std::size_t at = job.find("\"[Input-Scalar]\"");
        ASSERT_NE(at, std::string::npos);
        job.insert(job.find('\n', at) + 1,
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
                   "\"OccupancyCategory\",\"\",\"\",\"1\",1206,2\r\n");
        const std::string first = "E1 FIXED TUBESHEET EXCHANGER BEM 600-4877";
        const std::size_t heading = job.find(first);
        ASSERT_NE(heading, std::string::npos);
        job.replace(heading, first.size(), "CEGR SADDLE RUN");
        fs::create_directories(source_.path() / "in");
        std::ofstream(source_.path() / "in" / "SADDLE1.RVT", std::ios::binary) << job;
    }
    void runJob() { run(source_.path() / "in" / "SADDLE1.RVT", "SADDL1"); }

    // "number component" of every message line of the result file.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        std::istringstream lines(slurp(dir_.path() / "SADDL1.RES"));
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
    const std::string dump = slurp(dir_.path() / "CEGR.TMP");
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
    EXPECT_EQ(slurp(dir_.path() / "CEGR.TMP"), dump);
}

// The saddle stresses are the stress calculation's; here only that both
// saddles' four records are stored as component 47.
TEST_F(SaddleRun, SaddleStressRecordsStored) {
    runJob();
    EXPECT_GT(DSKIDX.first(47), 0);
    EXPECT_EQ(DSKIDX.count(47), 4);
}

}  // namespace
}  // namespace pyrle
