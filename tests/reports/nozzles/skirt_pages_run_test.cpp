// The skirt pages of the example E2 (SI, EN 13445, a type-A skirt on a base
// ring with gussets, concrete class 2) and of three copies of it with the
// other connection types and bases: the skirt block each run through EN left,
// printed through the English templates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/skirt_records.h"
#include "output/page_emitter.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "reports/nozzles_supports/skirt_pages.h"
#include "support/field_record.h"
#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class SkirtPagesRun : public test::JobRunTest {
protected:
    // The printed rows of the support section of the job's report.
    std::string supportRows(const std::string& output) {
        std::string printed;
        for (const std::string& line : test::reportSection(test::readFile(dir_.path() / (output + ".RVO")), "DetSupports"))
            printed += test::printedText(line) + "\n";
        return printed;
    }
};

TEST_F(SkirtPagesRun, ExampleSkirtPrintsEveryBlockOfItsBase) {
    // An arrangement an earlier run left does not reach this one.
    SKPGKEEP.arrangement.set("B");
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "SKRTE2");
    EXPECT_NE(SKPGKEEP.arrangement.trimmed(), "B");
    const fs::path report = dir_.path() / "SKRTE2.RVO";
    const std::size_t before = test::readFile(report).size();
    host_.rec().messages.clear();

    std::string codes;
    std::vector<std::vector<std::string>> records;
    SetPageRecorder([&](std::string_view, std::string_view code, std::string_view record) {
        codes += std::string(code) + " ";
        records.push_back(RecordFields(record));
    });
    B_RPSKEN("DO ");
    SetPageRecorder({});

    EXPECT_EQ(codes,
              "B_EN0134 B_EN0135 B_EN0136 B_EN0137 B_EN0138 B_EN0139 B_EN0143 B_EN0149 B_EN0150 B_EN0151 "
              "B_EN0154 B_EN0155 B_EN0156 B_EN0160 B_EN0157 B_EN0158 B_EN0159 B_EN0161 ");
    // Every page has its template: the host hears of none missing.
    EXPECT_TRUE(host_.rec().messages.empty()) << host_.rec().messages.front();

    // The verdicts agree with the block: |w25| and |w26| against f (w12).
    ASSERT_EQ(records[2].size(), 8u);
    const float f = SKRTRS.w(12);
    EXPECT_EQ(records[2][2], std::fabs(SKRTRS.w(25)) > f ? "FAIL" : "OK");
    EXPECT_EQ(records[2][5], std::fabs(SKRTRS.w(26)) > f ? "FAIL" : "OK");

    // Lines worked from the job: junction item 1541 = 1 gives A, skirt
    // thickness item 1542 = 10 mm, foundation class item 1572 = 2 gives C25,
    // SI section units.
    std::string printed;
    const std::string all = test::readFile(report);
    ASSERT_GT(all.size(), before);
    std::string line;
    for (char c : all.substr(before)) {
        if (c == '\n') {
            const std::string text = test::printedText(line);
            if (!text.empty()) printed += text + "\n";
            line.clear();
        } else {
            line += c;
        }
    }
    const char* rows[] = {
        "Connection type of the skirt (A, B or C) ...... A\n",
        "Skirt thickness eZ ........................... 10.00 mm\n",
        // Item 1544 not given: the junction zone is 152.4 mm high, as its term
        // 152.4**2*(10-710+740-10) = 696772.8 mm3 has it; the chair height is
        // 2 E' = 2*(875-750)/2 = 125 mm (the ring of four M12 bolts).
        "Junction height h ...... 152.40 mm\n",
        "Case 1: h**2*(eZ-DB+DZ-eB) .................. 696772.81\n",
        "Chair height hc ........... 125.00 mm\n",
        "Knuckle radius r ....... -\n",
        "Length w6 .............. -\n",
        // The skirt carries the full vessel, Wa = Wf = 61748 N; at the junction
        // (4979.6 from the tubesheet, the c.g. at 2090) M = Fp x 2889.6 mm with
        // Fp = 0.1 W = 5412.237 N (W 54122.37, printed 54122) = 15639200 N*mm,
        // 4*M/DZ = 4*15639200/740 = 84536.2 N: F1 = 22788.2 N.
        "Moment at the junction M ..................... 15639200 N*mm\n",
        "Axial force F1 = 4*M/DZ-Wa ................... 22788 N\n",
        // The bolts at the base, the bottom end 5337: M = 5412.237 x 3247 =
        // 17573533 N*mm; Ft = (4*17573533/792 - 61748)/4 = +6751.8 N.
        "Load on one bolt Ft = (4*M/Dbc-Wf)/n ...... 6752 N\n",
        "Concrete class ............................ C25\n",
        "Moment of inertia of the skirt arc Ir ...... ",
    };
    for (const char* row : rows) EXPECT_NE(printed.find(row), std::string::npos) << row << printed;
    EXPECT_NE(printed.find(" mm4\n"), std::string::npos);
}

// Copies of E2 with the other connection types and bases; each value below is
// worked from the job and the values printed beside it (eZ = 10 mm, DB = 710
// mm, four M12 bolts; types B and C: DZ = 720 + 10 - 10 mm, bolt circle 772 mm).
TEST_F(SkirtPagesRun, OtherConnectionTypesAndBasesPrintTheirPages) {
    const struct {
        const char *job, *codes;
        std::vector<std::string> rows;
    } cases[] = {
        {"SKRTA1", "B_EN0139 B_EN0143 B_EN0149 B_EN0150 B_EN0151 B_EN0154 B_EN0155 B_EN0156 B_EN0160 B_EN0152 B_EN0153",
         {// Base moment M = 17573533 N*mm; M12 bolts on Dbc 792: Ft = (4*M/792 -
          // 61748)/4 = +6751.8 N, bolts in tension. Z = 769 (wr 106, E' 62.5):
          // Fr = Fc = Wf+4*M/Z = 61748+91409.8 = 153158 N, pf = Fr/(wr*pi*Z) =
          // 153158/(106*pi*769) = 0.598077 N/mm2; fZ at the 200 C shell the
          // skirt joins: Rp0.2 225/1.5 = 150 N/mm2; t1 = sqrt(3*pf/fZ)*E' =
          // sqrt(3*0.598077/150)*62.5 = 6.836; t2 = sqrt(h*4*n*Ft/(fZ*pi*Di,s)) =
          // sqrt(29*16*6751.8/(150*pi*730)) = 3.02
          "Thickness needed, Ft > 0 ....... 6.84 mm             -",
          // tr 7: 3*pf*E'**2/tr**2 = 3*0.598077*62.5**2/49
          "Ring stress, Ft > 0 .............. 143.03 N/mm2   150.00 N/mm2    OK"}},
        {"SKRTB4",
         "B_EN0140 B_EN0141 B_EN0144 B_EN0145 B_EN0146 B_EN0147 B_EN0148 B_EN0149 B_EN0150 B_EN0151 B_EN0154 "
         "B_EN0155 B_EN0156 B_EN0160 B_EN0166 B_EN0167 B_EN0168 B_EN0169",
         {"Junction height h ...... -", "Knuckle radius r ....... 44.79 mm",
          // 0.63-0.057*(8/10)**2 = 0.5935; 1-(10+710-720+8)/(2*(8+44.79)) = 0.92423
          "Factor W = 0.63-0.057*(eB/eZ)**2 ........... 0.59",
          "Factor V = 1-(eZ+DB-DZ+eB)/(2*(eB+r)) ...... 0.9242",
          // The knuckle junction: theta = acos(0.92423) = 0.39163, (8+44.79)
          // sin(theta) - 3 = 17.16 below the shell's end 5165, at 5182.16; M =
          // 5412.237 x (5182.16 - 2090) = 16735484 N*mm.
          // The knuckle is the shell cover's (item 202 = 7): the shell side's
          // 12 bar, p = 1.2 N/mm2 (not the tube side's 1.66), and its test
          // pressure, 0 in the job.
          "Design pressure p of the vessel part ......... 1.2 N/mm2",
          // F1 = 4*16735484/720 - 61748 = 31226.9; s1 = (F1+444+19616)/(pi*710*8)
          // + p*DB/(4*eB) = 2.8741 + 1.2*710/32 = 29.4991; Q = 0.5*SQRT((2*8*0.92423+10)*10
          // + 64) = 8.8301; sb1 = 6*F1*Q*W/(pi*710*64) = 6.8784; the torispherical
          // cover: beta 45 deg, x = 125*8/710 = 1.40845, c = (0.33714x - 2.2877)x
          // + 9.3341 = 6.78078, theta = acos(0.92423) = 0.39163; U = (theta/(beta*c)
          // - 1)*p*DB/(4*eB) = -0.92646*26.625 = -24.666: 29.499 - 6.878 - 24.666
          "Wall, case 1, s1-sb1+U ...................... -2.05 N/mm2",
          // M12 bolts, bolt circle 772: pb = pi*772/4
          "Span b = pb ............................... 606.33 mm"}},
        {"SKRTC3",
         "B_EN0142 B_EN0144 B_EN0145 B_EN0146 B_EN0147 B_EN0148 B_EN0149 B_EN0150 B_EN0151 B_EN0154 B_EN0155 "
         "B_EN0156 B_EN0160 B_EN0162 B_EN0163 B_EN0164 B_EN0165",
         {// On the shell as type A: M = 15639200 N*mm, F1 = 4*15639200/720 - 61748
          // = 25136.5; M1 = F1*(DZ-DB)/2 = 125682.4;
          // 3*M1/(pi*DB*eB**2) = 3*125682.4/(pi*710*100) = 1.690
          "Bending stress of the wall, case 1 sb1 ..... 1.69 N/mm2",
          // M12 bolts on 772: w6 = 6*12, w4 = 4*12, pb = pi*772/4, pb-w6 = 606.33-72
          "Bolt lever h from skirt ... 29.00 mm       Length w6 .............. 72.00 mm",
          "Length pb-w6 .............. 534.33 mm      Bolt pitch pb .......... 606.33 mm",
          // 72/sqrt((720-10)*10)
          "lambda = w6/SQRT((DZ-es)*es) .............. 0.854"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        std::string codes;
        SetPageRecorder([&](std::string_view, std::string_view code, std::string_view) {
            if (code > "B_EN0138" && code <= "B_EN0169") codes += std::string(code) + " ";
        });
        run(fs::path(PYRLE_TEST_JOBS_DIR) / (std::string(c.job) + ".RVT"), c.job);
        SetPageRecorder({});
        EXPECT_EQ(codes, std::string(c.codes) + " ");
        const std::string printed = supportRows(c.job);
        for (const std::string& row : c.rows) EXPECT_NE(printed.find(row + "\n"), std::string::npos) << row << "\n" << printed;
    }
}

}  // namespace
}  // namespace pyrle
