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

    // The marks agree with the block: |w25| and |w26| against f (w12).
    ASSERT_EQ(records[2].size(), 8u);
    const float f = SKRTRS.w(12);
    EXPECT_EQ(records[2][2] != " ", std::fabs(SKRTRS.w(25)) > f);
    EXPECT_EQ(records[2][5] != " ", std::fabs(SKRTRS.w(26)) > f);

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
        // 2 E' = 2*(887-750)/2 = 137 mm.
        "Junction height h ...... 152.40 mm\n",
        "Case 1: h**2*(eZ-DB+DZ-eB) .................. 696772.81\n",
        "Chair height hc ........... 137.00 mm\n",
        "Knuckle radius r ....... -\n",
        "Length w6 .............. -\n",
        // The skirt carries the full vessel, Wa = Wf = 60989 N; 4*M/DZ =
        // 4*3571460/740 = 19305.2 N: F1 = 19305.2 - 60989 = -41683.9 N.
        "Axial force F1 = 4*M/DZ-Wa ................... -41684 N\n",
        "Concrete class ............................ C25\n",
        "Moment of inertia of the skirt arc Ir ...... ",
    };
    for (const char* row : rows) EXPECT_NE(printed.find(row), std::string::npos) << row << printed;
    EXPECT_NE(printed.find(" mm4\n"), std::string::npos);
}

// Copies of E2 with the other connection types and bases; each value below is
// worked from the job and the values printed beside it (eZ = 10 mm, DB = 710
// mm, four M16 bolts; types B and C: DZ = 720 + 10 - 10 mm, bolt circle 778 mm).
TEST_F(SkirtPagesRun, OtherConnectionTypesAndBasesPrintTheirPages) {
    const struct {
        const char *job, *codes;
        std::vector<std::string> rows;
    } cases[] = {
        {"SKRTA1", "B_EN0139 B_EN0143 B_EN0149 B_EN0150 B_EN0151 B_EN0154 B_EN0155 B_EN0156 B_EN0160 B_EN0152 B_EN0153",
         {// Fr = Fc = Wf+4*M/Z = 61948+4*3571460/772 = 80453 N (the body
          // flanges at the thickness of their integral arm),
          // pf = Fr/(wr*pi*Z) = 80453/(115*pi*772) = 0.28845 N/mm2; fZ at the
          // 200 C shell the skirt joins: Rp0.2 225/1.5 = 150 N/mm2;
          // sqrt(3*pf/fZ)*E' = sqrt(3*0.28845/150)*68.5 = 5.203, bolts not in tension
          "Thickness needed, Ft <= 0 ...... -                   5.20 mm",
          // 3*pf*E'**2/tr**2 = 3*0.28845*68.5**2/6**2
          "Ring stress, Ft <= 0 ............. 112.79 N/mm2   150.00 N/mm2"}},
        {"SKRTB4",
         "B_EN0140 B_EN0141 B_EN0144 B_EN0145 B_EN0146 B_EN0147 B_EN0148 B_EN0149 B_EN0150 B_EN0151 B_EN0154 "
         "B_EN0155 B_EN0156 B_EN0160 B_EN0166 B_EN0167 B_EN0168 B_EN0169",
         {"Junction height h ...... -", "Knuckle radius r ....... 44.79 mm",
          // 0.63-0.057*(8/10)**2 = 0.5935; 1-(10+710-720+8)/(2*(8+44.79)) = 0.92423
          "Factor W = 0.63-0.057*(eB/eZ)**2 ........... 0.59",
          "Factor V = 1-(eZ+DB-DZ+eB)/(2*(eB+r)) ...... 0.9242",
          // F1 = 4*3571460/720 - 60975 = -41134 (the page's); s1 = (F1+444+19654)/(pi*710*8)
          // + p*DB/(4*eB) = -1.1792 + 36.7254 = 35.546; Q = 0.5*SQRT((2*8*0.92423+10)*10
          // + 64) = 8.8301; sb1 = 6*F1*Q*W/(pi*710*64) = -9.06; U = -34.02:
          // 35.55 + 9.06 - 34.02 (10.58 as the page rounds its terms)
          "Wall, case 1, s1-sb1+U ...................... 10.58 N/mm2",
          // pb = pi*778/4
          "Span b = pb ............................... 611.04 mm"}},
        {"SKRTC3",
         "B_EN0142 B_EN0144 B_EN0145 B_EN0146 B_EN0147 B_EN0148 B_EN0149 B_EN0150 B_EN0151 B_EN0154 B_EN0155 "
         "B_EN0156 B_EN0160 B_EN0162 B_EN0163 B_EN0164 B_EN0165",
         {// F1 = 4*3571460/720 - 60975 = -41134; M1 = F1*(DZ-DB)/2 = -205670;
          // 3*M1/(pi*DB*eB**2) = 3*(-205670)/(pi*710*100) = -2.766
          "Bending stress of the wall, case 1 sb1 ..... -2.77 N/mm2",
          // w6 = 6*16, w4 = 4*16, pb-w6 = 611.04-96
          "Bolt lever h from skirt ... 35.00 mm       Length w6 .............. 96.00 mm",
          "Length pb-w6 .............. 515.04 mm      Bolt pitch pb .......... 611.04 mm",
          // 96/sqrt((720-10)*10)
          "lambda = w6/SQRT((DZ-es)*es) .............. 1.139"}},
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
