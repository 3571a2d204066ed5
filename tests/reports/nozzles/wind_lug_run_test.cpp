// The wind and seismic and lifting-lug sections through EN: the example E1
// (horizontal, on saddles, two shell lugs) and the vertical vessel on lugs of
// the test jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "output/page_emitter.h"
#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class WindLugRun : public test::JobRunTest {
protected:
    // The printed lines of a section, blank lines left out.
    std::string section(const std::string& output, const std::string& name) {
        std::string out;
        for (const std::string& line : test::reportSection(test::readFile(dir_.path() / (output + ".RVO")), name)) {
            const std::string text = test::printedText(line);
            if (!text.empty()) out += text + "\n";
        }
        return out;
    }
    void runJob(const fs::path& job, const std::string& output) {
        codes_.clear();
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view) { codes_.emplace_back(code); });
        run(job, output);
        SetPageRecorder({});
    }
    int count(const std::string& code) const { return static_cast<int>(std::count(codes_.begin(), codes_.end(), code)); }
    static bool has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

    std::vector<std::string> codes_;
};

TEST_F(WindLugRun, HorizontalExampleOnSaddles) {
    runJob(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "WNDE1A");
    for (const char* code : {"B_MB0056", "B_MB0137", "B_MB0140", "B_MB0067", "B_MA0003", "B_MA0145"})
        EXPECT_EQ(count(code), 1) << code;
    EXPECT_EQ(count("B_MB0079"), 0);
    EXPECT_EQ(count("B_MB0005") + count("B_MB0004") + count("B_MB0090"), 0);  // no NBC data

    const std::string wind = section("WNDE1A", "DetWindSeismic");
    // Wind: Do 24 in; De = 1.5 x 24 = 36 in (up to 36 in); Kz 0.85 on a
    // horizontal vessel; Kd and I 1; V 100 mph, C 0.00256;
    // qz = 0.00256 x 100^2 x 0.85 = 21.76 psf, one decimal 21.8.
    for (const char* line : {
             "Risk category (wind) ....................... II\n",
             "Shell outside diameter Do .................. 24 in\n",
             "Effective wind diameter De ................. 36 in\n",
             "Velocity-pressure exposure coefficient Kz .. 0.85\n",
             "Basic wind speed V, mph  ................... 100\n",
             "Velocity pressure qz, lbf/ft2 = C*Kz*Kzt*Kd*V**2*I, C = 0.00256\n",
             "                                       qz = 21.8\n",
             "Gust-effect factor G ....................... 0.85\n",
             "Force coefficient Cf ....................... 0.63\n",
             // Seismic: category 2, site class 4 (D); Ss 0.6 and S1 0.15:
             // Fa = 1.4 - 0.2 x 0.1/0.25 = 1.32, Fv = 2.4 - 0.4 x 0.5 = 2.2;
             // SMS = 1.32 x 0.6 = 0.792, SM1 = 2.2 x 0.15 = 0.33;
             // SDS = 0.528, SD1 = 0.22; R 3, Ie 1, ap 1, z/h 0.5. The spectral
             // accelerations print with three decimals each.
             "Risk category (seismic) ................... II\n",
             "Site class ................................. D\n",
             "Response modification factor R ............. 3\n",
             "Site coefficient Fa ........................ 1.32\n",
             "Site coefficient Fv ........................ 2.2\n",
             "SMS = Fa*Ss ................................ 0.792\n",
             "SDS = 2/3*SMS .............................. 0.528\n",
             "SD1 = 2/3*SM1 .............................. 0.220\n",
             "Height ratio z/h ........................... 0.5\n",
             // Shell-side insulation of kind 1; no tube-side insulation.
             "Insulation kind ....................... Mineral Wool     -\n",
         })
        EXPECT_TRUE(has(wind, line)) << line << wind;

    // Two lugs on the shell (component 9) of a 0.5 in added arm.
    EXPECT_EQ(count("B_MA0104"), count("B_MA0105"));
    EXPECT_GE(count("B_MA0104"), 1);
    const std::string lugs = section("WNDE1A", "DetLiftLugs");
    EXPECT_TRUE(has(lugs, "Added arm a ............................. 0.5000 in\n")) << lugs;
    EXPECT_TRUE(has(lugs, "Number of lugs .......................... 2\n")) << lugs;
}

TEST_F(WindLugRun, VerticalVesselOnLugs) {
    runJob(fs::path(PYRLE_TEST_JOBS_DIR) / "VERTLUG.RVT", "WNDVL1");
    EXPECT_EQ(count("B_MB0079"), 1);
    EXPECT_EQ(count("B_MB0067"), 0);
    EXPECT_EQ(count("B_MB0056"), 1);
    const std::string wind = section("WNDVL1", "DetWindSeismic");
    EXPECT_TRUE(has(wind, "SUPPORT LOADS - VERTICAL VESSEL\n")) << wind;
}

}  // namespace
}  // namespace pyrle
