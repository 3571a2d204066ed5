// Double tubesheets end to end through EN: the E1 unit with double tubesheets
// of type 2 (tests/jobs/DBLTS2.RVT) and the same unit with type 4, whose TEMA
// rules run once per pressure side.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "data/result_store_records.h"
#include "platform/files.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class DoubleTubesheetRun : public test::JobRunTest {
protected:
    // The type-2 job with another double-tubesheet type, written in the test's
    // folder.
    fs::path variant(int type) {
        std::string job = test::readFile(fs::path(PYRLE_TEST_JOBS_DIR) / "DBLTS2.RVT");
        const std::string item = "\"DoubleTubesheet\",\"\",\"\",\"1\",1001,2";
        const std::size_t at = job.find(item);
        EXPECT_NE(at, std::string::npos);
        job.replace(at, item.size(), "\"DoubleTubesheet\",\"\",\"\",\"1\",1001," + std::to_string(type));
        fs::create_directories(dir_.path() / "in");
        const fs::path path = dir_.path() / "in" / ("DBLTS" + std::to_string(type) + ".RVT");
        std::ofstream(path, std::ios::binary) << job;
        return path;
    }
    static bool onSixteenths(double v) { return std::fabs(v * 16.0 - std::round(v * 16.0)) < 1e-4; }
};

// Type 2: the connecting element starts at the shell's 0.5 and only grows in
// sixteenths; the gap is the default 1 in; the shell-side plates take the
// shell's 24 in; every plate's thickness is exported and set as its ZTKS.
TEST_F(DoubleTubesheetRun, TypeTwo) {
    run(fs::path(PYRLE_TEST_JOBS_DIR) / "DBLTS2.RVT", "DBLTS2");
    EXPECT_EQ(scalar("DblTshType"), 2.0);
    EXPECT_EQ(element("ArDblTubShGapWidth", 1), 1.0);
    EXPECT_EQ(element("ArDblTubShGapWidth", 2), 1.0);
    const double tc = element("ArDblTubShGapThk", 1);
    EXPECT_GE(tc, 0.5);
    EXPECT_TRUE(onSixteenths(tc)) << tc;
    EXPECT_EQ(cell(11, 21), 1.0f);
    EXPECT_EQ(cell(12, 21), 1.0f);
    EXPECT_EQ(cell(13, 3), 24.0f);
    EXPECT_EQ(cell(14, 3), 24.0f);
    for (int plate = 11; plate <= 14; ++plate) {
        EXPECT_GT(cell(plate, 18), 0.0f) << plate;
        EXPECT_EQ(cell(plate, 4), cell(plate, 18)) << plate;
        EXPECT_NEAR(element("ArDblTubShThk", plate - 10), cell(plate, 18), 1e-5) << plate;
        EXPECT_TRUE(onSixteenths(cell(plate, 18))) << plate;
    }
}

// The double-tubesheet summary prints the design temperatures and allowables
// the TEMA calculation kept: neither item 1000 nor 999 nor 128 is given, so
// both temperatures are the larger design temperature, max(350, 250) = 350 F;
// the tubesheet material SA-516 70 (components 11 and 13) allows 138 MPa there
// (up to 200 C), 138 x 145.0377 = 20015 psi.
TEST_F(DoubleTubesheetRun, SummaryPrintsTheDoubleTubesheetValues) {
    run(fs::path(PYRLE_TEST_JOBS_DIR) / "DBLTS2.RVT", "DBLTSS");
    const std::string report = test::readFile(dir_.path() / "DBLTSS.RVO");
    auto numbers = [&](const std::string& caption) {
        std::vector<double> v;
        const std::size_t at = report.find(caption);
        EXPECT_NE(at, std::string::npos) << caption;
        if (at == std::string::npos) return v;
        std::istringstream in(report.substr(at + caption.size(), report.find('\t', at) - at - caption.size()));
        for (std::string word; in >> word;) {
            char* end = nullptr;
            const double x = std::strtod(word.c_str(), &end);
            if (end != word.c_str() && *end == '\0') v.push_back(x);
        }
        return v;
    };
    // The plate rows stand under the columns shell side and tube side.
    EXPECT_EQ(numbers("Plate design temp."), (std::vector<double>{350.0, 350.0}));
    const std::vector<double> allowables = numbers("Plate allowable stress");
    ASSERT_EQ(allowables.size(), 2u);
    EXPECT_NEAR(allowables[1], 20015.0, 1.0);
    EXPECT_EQ(cell(13, 2), 1109.0f);  // the shell-side plate takes the same material
    EXPECT_NEAR(allowables[0], 20015.0, 1.0);
}

// Type 4: no connecting element, a gap of at least the default 1 in in
// sixteenths; the shell-side call of the TEMA rules stores plates 13 and 14.
TEST_F(DoubleTubesheetRun, TypeFour) {
    run(variant(4), "DBLTS4");
    EXPECT_EQ(scalar("DblTshType"), 4.0);
    EXPECT_EQ(element("ArDblTubShGapThk", 1), 0.0);
    const double gap = element("ArDblTubShGapWidth", 1);
    EXPECT_GE(gap, 1.0);
    EXPECT_TRUE(onSixteenths(gap)) << gap;
    EXPECT_EQ(cell(11, 21), static_cast<float>(gap));
    EXPECT_GT(DSKIDX.first(13), 0);
    EXPECT_GT(DSKIDX.first(14), 0);
    for (int plate = 11; plate <= 14; ++plate) EXPECT_GT(cell(plate, 18), 0.0f) << plate;
}

}  // namespace
}  // namespace pyrle
