// The local-stress sheets and the EN reinforcement page through EN: the WRC
// job of two shell openings (tests/jobs/WRC1.RVT, a cylindrical shell, round
// nozzles, loads on the first) with a small synthetic curve file, and the EN 13445 example E2.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "calc/nozzles/wrc_curves.h"
#include "output/page_emitter.h"
#include "platform/manifest.h"
#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

// Each cylinder figure one constant on every gamma curve; the nozzles of the
// job need no other curve.
std::string cylinderCurves() {
    const char* figures[] = {"1A", "2A", "3A", "4A", "1B", "1B-1", "2B", "2B-1", "3B", "4B",
                             "1C", "1C-1", "2C", "2C-1", "3C", "4C"};
    std::ostringstream f;
    for (const char* figure : figures) {
        const std::string name(figure);
        const bool five = name == "1A" || name == "3C";
        const std::vector<double> gammas = five ? std::vector<double>{5, 15, 50, 100, 300}
                                                : std::vector<double>{5, 7.5, 10, 15, 25, 35, 50, 75, 100, 150, 200, 300};
        for (double g : gammas) {
            f << "CYL," << name << ',' << g;
            for (int k = 0; k < 11; ++k) f << ",0.1";
            f << '\n';
        }
    }
    return f.str();
}

// Every sphere curve of every case at 0.5, for the nozzle on the cover.
std::string sphereCurves() {
    std::ostringstream f;
    for (int c = 1; c <= 10; ++c) {
        for (int k = 0; k < kSphereCurveCount; ++k) {
            f << "SPH," << c << ',' << wrcSphereCurveName(k);
            for (std::size_t n = 0; n < wrcSphereGrid(c, k).size(); ++n) f << ",0.5";
            f << '\n';
        }
    }
    return f.str();
}

class NozzleSheetsRun : public test::JobRunTest {
protected:
    std::string section(const std::string& output) {
        std::string out;
        for (const std::string& line : test::reportSection(test::readFile(dir_.path() / (output + ".RVO")), "DetNozzles")) {
            const std::string text = test::printedText(line);
            if (!text.empty()) out += text + "\n";
        }
        return out;
    }
    void record() {
        codes_.clear();
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view) { codes_.emplace_back(code); });
    }
    int count(const std::string& code) const { return static_cast<int>(std::count(codes_.begin(), codes_.end(), code)); }
    // The job of tests/jobs through EN from a copy of the install folder
    // whose curve file holds `curves`, the record codes of its pages kept.
    void runWithCurves(const std::string& name, const std::string& curves, const std::string& output) {
        const fs::path install = dir_.path() / "install";
        fs::copy(PYRLE_TEST_INSTALL_DIR, install, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        test::writeFile(install / "DAT" / "PDA" / "WRC107.TXT", curves);
        // A replaced curve file is recorded in the manifest, as a licensed one is.
        std::string why;
        EXPECT_TRUE(manifest::record(install.string() + "/", "DAT/PDA/WRC107.TXT", why)) << why;
        const fs::path job = dir_.path() / name;
        fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / name, job, fs::copy_options::overwrite_existing);
        const std::string folder = install.string() + "/";
        const fs::path results = dir_.path() / (output + ".RES");
        record();
        EN(0, folder.c_str(), job.c_str(), "BATCH", output.c_str(), results.c_str());
        SetPageRecorder({});
        ASSERT_EQ(host_.rec().aborts, 0);
    }

    std::vector<std::string> codes_;
};

// Nozzle 1 of the job: T = 0.375, Rm = 11.8125, p = 400, Ro = 12; pressure
// stress p (Ro - 0.4 T)/T = 400 x 11.85/0.375 = 12640 in the first direction,
// p (Ro - 1.4 T)/(2 T) = 400 x 11.475/0.75 = 6120 in the second. Its loads
// (P 1500, Mc 48000) put a stress intensity above the allowable.
TEST_F(NozzleSheetsRun, LocalStressSheetsOfTheWrcJob) {
    runWithCurves("WRC1.RVT", cylinderCurves(), "WRCSH");
    if (HasFatalFailure()) return;

    // Nozzle 1, round on a cylinder: seven pages. Nozzle 2 carries no load:
    // its load rows (words 9 to 158) are all 0 and it gets no page.
    EXPECT_EQ(count("B_AC0052"), 1);
    EXPECT_EQ(count("B_AC0053"), 1);
    EXPECT_EQ(count("B_AC0054"), 2);
    EXPECT_EQ(count("B_AC0055"), 2);
    EXPECT_EQ(count("B_AC0056"), 1);
    EXPECT_EQ(count("B_AC0066"), 0);
    const std::string s = section("WRCSH");
    EXPECT_NE(s.find("LOCAL STRESSES BY WRC BULLETIN 107 - CYLINDRICAL SHELL DATA"), std::string::npos) << s;
    EXPECT_NE(s.find("12640"), std::string::npos);
    EXPECT_NE(s.find("6120"), std::string::npos);
    EXPECT_NE(s.find("At least one stress intensity is above the allowable stress"), std::string::npos);

    // The nozzle's name heads its pages as it stands; a round attachment has
    // no C2 and no beta 1 or 2, and beta = 0.875 x 1.1875 / 11.8125 = 0.088.
    EXPECT_NE(s.find("\nNozzle S1   "), std::string::npos);
    EXPECT_EQ(s.find("Nozzle Nozzle"), std::string::npos);
    // The allowable of the check is k S = 1.5 x 20015 = 30022.5.
    EXPECT_NE(s.find("Allowable stress S ..... 20015 psi"), std::string::npos);
    EXPECT_NE(s.find("Factor on allowable k .. 1.5"), std::string::npos);
    EXPECT_NE(s.find("Allowable local k*S .... 30023 psi"), std::string::npos);
    EXPECT_NE(s.find("Attachment size OD .... 2.375 in"), std::string::npos);
    EXPECT_NE(s.find("Attachment size C2 ..... -"), std::string::npos);
    EXPECT_NE(s.find("beta = 0.875*ro/Rm .... 0.088"), std::string::npos);
    EXPECT_NE(s.find("beta 1 ................. -"), std::string::npos);
    EXPECT_NE(s.find("beta 2 ................. -"), std::string::npos);
    // Membrane due to P, the figure 0.1 for every point: 0.1 Kn P/(Rm T) =
    // 0.1 x 1.51 x 1500 / (11.8125 x 0.375) = 51.1; the legend says which
    // points each of the two figures serves.
    EXPECT_NE(s.find("Membrane due to P          0.1       -51       -51       -51       -51"), std::string::npos);
    EXPECT_NE(s.find("Two figures: the first for the points A and B, the second for C and D"), std::string::npos);
    EXPECT_NE(s.find("Shear due to VC  "), std::string::npos);
}

// The nozzle on the torispherical cover of tests/jobs/WRCHD1.RVT: the sphere
// pages name the moments M1 and M2 and the shear forces V1 and V2.
// T = 0.5 + 0.3125 - 0.0625 = 0.75, P = 800: membrane due to P
// 0.5 Kn P/T^2 = 0.5 x 1.51 x 800 / 0.5625 = 1073.8 at every point.
TEST_F(NozzleSheetsRun, LocalStressSheetsOfANozzleOnACover) {
    runWithCurves("WRCHD1.RVT", cylinderCurves() + sphereCurves(), "WRCSP");
    if (HasFatalFailure()) return;

    EXPECT_EQ(count("B_AC0057"), 1);
    EXPECT_EQ(count("B_AC0058"), 1);
    EXPECT_EQ(count("B_AC0059"), 2);
    EXPECT_EQ(count("B_AC0060"), 2);
    EXPECT_EQ(count("B_AC0061"), 1);
    // Nozzle 1 stays on the cylinder; the cover's nozzle comes after it.
    const std::string all = section("WRCSP");
    const std::size_t sphere = all.find("LOCAL STRESSES BY WRC BULLETIN 107 - SPHERICAL SHELL DATA");
    ASSERT_NE(sphere, std::string::npos) << all;
    const std::string s = all.substr(sphere);
    EXPECT_NE(s.find("Shell thickness T ...... 0.75 in"), std::string::npos);
    EXPECT_NE(s.find("Membrane due to P          0.5     -1074     -1074     -1074     -1074"), std::string::npos);
    for (const char* caption : {"Membrane due to M1", "Bending due to M1", "Membrane due to M2", "Bending due to M2",
                                "Shear due to V1  ", "Shear due to V2  "})
        EXPECT_NE(s.find(caption), std::string::npos) << caption;
    EXPECT_EQ(s.find("due to Mc"), std::string::npos);
    EXPECT_EQ(s.find("(V1)"), std::string::npos);
}

TEST_F(NozzleSheetsRun, ReinforcementPageOfTheEnExample) {
    record();
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "NOZE2");
    SetPageRecorder({});
    EXPECT_GE(count("B_EN0018"), 1);
    EXPECT_EQ(count("B_EN0018"), count("B_EN0019"));
    EXPECT_EQ(count("B_EN0018"), count("B_EN0127") + count("B_EN0133"));
    EXPECT_EQ(count("B_EN0018"), count("B_EN0021"));
    const std::string s = section("NOZE2");
    EXPECT_NE(s.find("OPENING REINFORCEMENT - EN 13445-3 CLAUSE 9.5"), std::string::npos) << s.substr(0, 2000);
}

}  // namespace
}  // namespace pyrle
