// The support section through EN: the lug pages of a vertical vessel on lugs
// (US, ASME) and the support-ring pages of a vertical vessel on a ring (SI,
// EN 13445), read back from the report file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "output/page_emitter.h"
#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class SupportPagesRun : public test::JobRunTest {
protected:
    std::string section(const std::string& output) {
        std::string out;
        for (const std::string& line :
             test::reportSection(test::readFile(dir_.path() / (output + ".RVO")), "DetSupports")) {
            const std::string text = test::printedText(line);
            if (!text.empty()) out += text + "\n";
        }
        return out;
    }
    void runJob(const std::string& job, const std::string& output) {
        codes_.clear();
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view) {
            if (code.substr(0, 4) != "B_PG") codes_.emplace_back(code);
        });
        run(fs::path(PYRLE_TEST_JOBS_DIR) / job, output);
        SetPageRecorder({});
    }
    bool emitted(const std::string& code) const {
        return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
    }

    // The number printed after a label; NaN when the label is missing.
    static double number(const std::string& text, const std::string& label) {
        const std::size_t at = text.find(label);
        if (at == std::string::npos) return std::nan("");
        return std::strtod(text.c_str() + at + label.size(), nullptr);
    }

    std::vector<std::string> codes_;
};

TEST_F(SupportPagesRun, LugsOfAVerticalVessel) {
    runJob("VERTLUG.RVT", "SUPLUG");
    for (const char* code : {"B_MB0036", "B_MB0037", "B_MB0038", "B_MB0039"}) EXPECT_TRUE(emitted(code)) << code;
    EXPECT_FALSE(emitted("B_EN0051"));  // ASME: no EN bracket check
    const std::string text = section("SUPLUG");
    // Shell-side design data of the job: 150 psi at 350 F with the liquid
    // head of the vertical unit, 240 in x 49 / 1728 = 6.81 psi: 156.8 psi;
    // OD 24 in (radius 12).
    EXPECT_NE(text.find("Design pressure P ....... 156.8 psi     Design temperature ...... 350 F"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Shell outside radius .... 12.0000 in"), std::string::npos) << text;
    // Pressure stress P R / t = 156.81 x 12 / (0.5 - 0.125) = 5018.
    EXPECT_NE(text.find("Pressure stress P R/t ... 5018 psi"), std::string::npos) << text;
    // The lug height used against height 1, that of the vessel's own lug
    // case (four lugs, no pad: case 3); the heights of the other cases (two
    // lugs or fewer need 12.89 and 11.81 in) are for information. The height
    // goes with the root of the compression per support: 4.4928 in at
    // 5714.12 lbf before the body flanges took the joint design's weld, 4.4928
    // x sqrt(5739.47/5714.12) = 4.5028 in now.
    EXPECT_NE(text.find("Lug height used hl ...... 6.0000 in    >= height 1 needed 4.5028 in     OK"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("for information (height 1 above, that"), std::string::npos) << text;
    EXPECT_NE(text.find("4: over 2 lugs, no pad .. 4.5028 in"), std::string::npos) << text;
    // The lug plate used against the largest it needs: plates 1 to 3 of
    // 0.0297, 0.0456, 0.0238 in and the radial extent 6/16 = 0.375 in.
    EXPECT_NE(text.find("Lug plate used tg ....... 0.3750 in    >= largest needed  0.3750 in     OK"),
              std::string::npos)
        << text;
    // Bolt circle 24 + 2 x 4 (lever arm) = 32. The heavier body flanges and
    // tubesheets raise the page's full vessel weight 11315.98 -> 11365.77 lbf
    // and the operating weight 11137.30 -> 11187.09; the seismic moment goes
    // with the operating weight: M = 54689 x 11187.09/11137.30 = 54933.5.
    // With 4 supports: 4 M / (D n) = 1716.67, 4 M / D = 6867; the weight per
    // support 11365.77 / 4 = 2841.44 (the full vessel weight of the page, with
    // the fixed tubesheets at their groove bottom in every case). The job
    // names no load case, so the governing load per support of the wind and
    // seismic section stands: G = 1716.67 + Ev = 2898.03 (Ev = 0.2 x 0.528 x
    // 11187.09 = 1181.36). Compression 2841.44 + 2898.03 = 5739.47 on the base
    // plate, uplift 2898.03 - 2841.44 = 56.6 against the bolt capacity 7005 x
    // 0.606 = 4245.
    EXPECT_NE(text.find("Bolt circle diameter D .. 32.0000 in    Number of supports n .... 4"), std::string::npos);
    EXPECT_NE(text.find("Total moment M .......... 54933 lbf*in"), std::string::npos) << text;
    EXPECT_NE(text.find("Load 4 M / (D n) ........ 1717 lbf      Weight per support ...... 2841 lbf"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Uplift per support ...... 57 lbf       <= bolt capacity . 4245 lbf    OK"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Governing load per support, wind or seismic  2898 lbf"), std::string::npos) << text;
    EXPECT_NE(text.find("Compression per support on the base plate  5739 lbf"), std::string::npos) << text;
    // Combined shell stress at the lug / 1.25: (6 OD W e Pk/(hl^2 t^2) + P R/t)
    // / 1.25 with W = C + Wf = 4 x 2898.03 + 11365.77 = 22957.89: (6 x 24 x
    // 22957.89 x 2.875 x 0.006/(36 x 0.375^2) + 5017.6)/1.25 = (11264.7 +
    // 5017.6)/1.25 = 13026 <= S 20015. Base plate: w = 5739.47/(6 + 2 x 0.375)
    // = 850.29 lbf/in, M = w (6 + 0.375)^2/8 = 4319.6 lbf in, 6 M/(t^2 b) =
    // 6 x 4319.6/(0.25 x 4.5) = 23038 <= 0.9 x 33039 = 29735.
    EXPECT_NE(text.find("Combined stress / 1.25 .. 13026 psi    <= allowable S ... 20015 psi     OK"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Bending stress .......... 23038 psi    <= allowed 0.9 Sy  29735 psi     OK"),
              std::string::npos)
        << text;
    // No additional moment: a dash, not a zero.
    EXPECT_NE(text.find("Additional moment ....... -"), std::string::npos);
}

// The lug vessel under EN 13445: the bracket check comes first, then the lug
// pages; the force on all supports together is set by no calculation and
// prints 0 with its share.
TEST_F(SupportPagesRun, BracketCheckUnderEn13445) {
    std::string job = test::readFile(fs::path(PYRLE_TEST_JOBS_DIR) / "VERTLUG.RVT");
    const std::string code = "\"DesignCode\",\"\",\"\",\"1\",2,1";
    const std::size_t at = job.find(code);
    ASSERT_NE(at, std::string::npos);
    job.replace(at, code.size(), "\"DesignCode\",\"\",\"\",\"1\",2,4");
    fs::create_directories(dir_.path() / "src");
    std::ofstream(dir_.path() / "src" / "ENLUG.RVT", std::ios::binary) << job;
    codes_.clear();
    SetPageRecorder([this](std::string_view, std::string_view c, std::string_view) { codes_.emplace_back(c); });
    run(dir_.path() / "src" / "ENLUG.RVT", "SUPENL");
    SetPageRecorder({});
    const std::vector<std::string> expected = {"B_EN0051", "B_EN0121", "B_EN0124", "B_EN0125",
                                               "B_MB0036", "B_MB0037", "B_MB0038", "B_MB0039"};
    std::vector<std::string> support;
    for (const std::string& c : codes_)
        if (std::find(expected.begin(), expected.end(), c) != expected.end()) support.push_back(c);
    EXPECT_EQ(support, expected);  // no reinforcing plate in the job
    const std::string text = section("SUPENL");
    EXPECT_NE(text.find("Number of supports n .... 4"), std::string::npos) << text;
    // No calculation forms the force on all supports: a dash, not 0 lbf.
    EXPECT_NE(text.find("Force on all supports together ............ -\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Share of one support ...................... -\n"), std::string::npos) << text;
    EXPECT_LT(text.find("SUPPORT BRACKETS (LUGS)"), text.find("SUPPORT LUGS OF A VERTICAL VESSEL"));
    // The job's shell-side design temperature, 350 F.
    EXPECT_NE(text.find("Design temperature ...... 350 F"), std::string::npos) << text;
    // en is a wall thickness, not a diameter: at least the analysis thickness,
    // and e/D its ratio to the diameter of the check (two decimals printed).
    const double D = number(text, "Shell diameter D ........ ");
    const double en = number(text, "Shell thickness en ...... ");
    const double ea = number(text, "Analysis thickness e .... ");
    const double ratio = number(text, "Ratio e/D ............... ");
    EXPECT_GT(D, 10.0 * en) << text;
    EXPECT_GE(en, ea);
    EXPECT_GT(ea, 0.0);
    EXPECT_NEAR(ratio, en / D, 0.00005) << text;
}

TEST_F(SupportPagesRun, RingOfAVerticalVessel) {
    runJob("RING1.RVT", "SUPRNG");
    for (const char* code : {"B_DN0079", "B_DN0080", "B_DN0081", "B_DN0082", "B_DN0083"})
        EXPECT_TRUE(emitted(code)) << code;
    EXPECT_FALSE(emitted("B_MB0036"));
    EXPECT_FALSE(emitted("B_EN0051"));
    const std::string text = section("SUPRNG");
    EXPECT_NE(text.find("Ring type ........ Type 2: plates t1, t2, t3 and gussets"), std::string::npos) << text;
    // The job's 12 bar is held as 1.2 N/mm2 and printed in that unit.
    EXPECT_NE(text.find("Design pressure p ....... 1.2 N/mm2"), std::string::npos) << text;
    EXPECT_NE(text.find("reduced for the pressure: fr = fT * (1-p*h*d1/(2*AT*fT))"), std::string::npos);
    // EN 13445 without item 55: safety factor 2.
    EXPECT_NE(text.find("Safety factor ........... 2.0"), std::string::npos);
    EXPECT_NE(text.find("Number of supports n .... 4"), std::string::npos) << text;
    // The shell: OD 720; the corroded wall (OD - d1) / 2 = (720 - 703.2) / 2 = 8.4.
    EXPECT_NE(text.find("Ring plate t3 ........... 14 mm         Shell outside diam. ..... 720 mm"), std::string::npos);
    EXPECT_NE(text.find("Corroded shell wall ..... 8.4 mm"), std::string::npos);
    EXPECT_NE(text.find("Page 5 of 5"), std::string::npos) << text;
}

}  // namespace
}  // namespace pyrle
