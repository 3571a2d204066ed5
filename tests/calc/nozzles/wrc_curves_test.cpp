// The WRC 107 curve file and the cylinder curve sets: the reader, the figure
// lookups with their gaps, the correction tables and the fitted sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "calc/nozzles/nozzle_loads.h"
#include "calc/nozzles/wrc_curves.h"
#include "wrc_curve_fixture.h"

namespace pyrle {
namespace {

using test::WrcCurvesTest;

// A CYL line whose eleven values are all v, with 0.0 at the given grid points.
std::string cylLine(const char* figure, float gamma, float v, std::initializer_list<int> gaps = {}) {
    std::ostringstream s;
    s << "CYL," << figure << "," << gamma;
    for (int i = 0; i < 11; ++i) s << "," << (std::find(gaps.begin(), gaps.end(), i) != gaps.end() ? 0.0f : v);
    return s.str() + "\n";
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    const auto has = [&](const std::string& l) { return l.find(text) != std::string::npos; };
    return std::any_of(lines.begin(), lines.end(), has);
}
int countOf(const std::vector<std::string>& lines, const std::string& text) {
    const auto has = [&](const std::string& l) { return l.find(text) != std::string::npos; };
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), has));
}

TEST_F(WrcCurvesTest, ReaderSkipsCommentsAndSaysTheLinesItCannotInstall) {
    curveFile("# a comment, then a blank line\n"
              "\n" +
              cylLine("3C", 15, 2.0f) +                      // line 3
              cylLine("3C", 50, 8.0f) +                      // line 4
              "CYL,3C,100,1,2,3\n"                           // line 5: wrong count
              "CYL,4C,25,1,1,1,1,1,1,1,1,1,1,x\n"            // line 6: bad number
              "CYL,9Z,5,1,1,1,1,1,1,1,1,1,1,1\n"             // line 7: no such figure
              "CYL,3C,20,1,1,1,1,1,1,1,1,1,1,1\n" +          // line 8: no such curve
              cylLine("3C", 15, 9.0f) +                      // line 9: given twice
              "SPH,4,SMMY,1,1,1,1,1,1,1,1,1\n"               // line 10: grid C has 7 points
              "  # an indented comment\n");
    float value = 0.0f;
    // Halfway in gamma between 15 and 50, in the logarithm of the value: sqrt(2 * 8).
    ASSERT_TRUE(wrcCylinderLookup(kWrc3C, 0.12f, 32.5f, value));
    EXPECT_NEAR(value, 4.0f, 1e-5f);
    for (const int line : {5, 6, 7, 8, 9, 10}) {
        EXPECT_TRUE(contains(told(), "WRC107.TXT line " + std::to_string(line) + " not installed")) << line;
    }
    EXPECT_EQ(countOf(told(), "not installed:"), 6);

    // Between 50 and 100 the lookup needs the curve whose line was wrong: it
    // fails and the host hears of the curve once in the run.
    value = -1.0f;
    EXPECT_FALSE(wrcCylinderLookup(kWrc3C, 0.12f, 75.0f, value));
    EXPECT_FALSE(wrcCylinderLookup(kWrc3C, 0.30f, 80.0f, value));
    EXPECT_EQ(value, -1.0f);
    EXPECT_EQ(countOf(told(), "WRC107.TXT: WRC 107 curve CYL 3C GAMMA 100 is not installed"), 1);
}

TEST_F(WrcCurvesTest, AMissingFileInstallsNothingAndIsSaid) {
    float value = 0.0f;
    EXPECT_FALSE(wrcCylinderLookup(kWrc3C, 0.12f, 5.0f, value));
    EXPECT_TRUE(contains(told(), "WRC 107 curve file could not be read")) << ::testing::PrintToString(told());
    EXPECT_TRUE(contains(told(), "CYL 3C GAMMA 5 is not installed"));
}

TEST_F(WrcCurvesTest, ShippedFileHoldsItsRowsAndNoOthers) {
    shippedFile();
    struct Case {
        WrcFigure figure;
        float beta, gamma;
        bool found;
        float expected;
    };
    for (const Case& c : {
             Case{kWrc3C, 0.12f, 5.0f, true, 0.99f},
             Case{kWrc3C, 0.12f, 4.0f, true, 0.99f},        // below the first curve: read on it
             Case{kWrc3C, 0.09f, 5.0f, true, 1.0098020f},   // halfway 0.06 - 0.12: sqrt(1.03 * 0.99)
             Case{kWrc3C, 0.005f, 5.0f, true, 1.05f},       // clamped at the grid's ends
             Case{kWrc3C, 0.70f, 5.0f, true, 0.60f},
             Case{kWrc1A, 0.02f, 5.0f, false, 0.0f},        // the gap at 0.01
             Case{kWrc1A, 0.03f, 5.0f, false, 0.0f},        // still bracketed by the gap
             Case{kWrc1A, 0.031f, 5.0f, true, 0.1089665f},  // 0.109 (0.108 / 0.109)^(0.001 / 0.03)
             Case{kWrc4C, 0.12f, 300.0f, false, 0.0f},      // needs the gamma 200 curve
             Case{kWrc2A, 0.12f, 5.0f, false, 0.0f},
         }) {
        float value = -1.0f;
        EXPECT_EQ(wrcCylinderLookup(c.figure, c.beta, c.gamma, value), c.found)
            << wrcFigureName(c.figure) << " " << c.beta << " " << c.gamma;
        if (c.found) {
            EXPECT_NEAR(value, c.expected, 2e-6f) << wrcFigureName(c.figure) << " " << c.beta;
        }
    }
    EXPECT_TRUE(contains(told(), "CYL 4C GAMMA 200 is not installed"));
    EXPECT_TRUE(contains(told(), "CYL 2A GAMMA 5 is not installed"));
    EXPECT_EQ(countOf(told(), "line"), 0);  // every shipped line installs
}

TEST_F(WrcCurvesTest, FigureGapsAndTheGammaFamilies) {
    // Synthetic families: curve k (from 1) of a figure holds the value k (3C: 1, 2, 4, 8, 16).
    const float twelve[12] = {5, 7.5f, 10, 15, 25, 35, 50, 75, 100, 150, 200, 300};
    const float five[5] = {5, 15, 50, 100, 300};
    std::string text;
    for (int k = 0; k < 12; ++k) {
        const float v = static_cast<float>(k + 1);
        // The curves 150, 200 and 300 have no value at 0.42, 0.48 and 0.50.
        const std::initializer_list<int> tail = {8, 9, 10};
        text += cylLine("2C-1", twelve[k], v, k >= 9 ? tail : std::initializer_list<int>{});
        text += cylLine("1C", twelve[k], v, {0});
        text += cylLine("4C", twelve[k], v);
    }
    for (int k = 0; k < 5; ++k) text += cylLine("3C", five[k], static_cast<float>(1 << k));
    curveFile(text);
    struct Case {
        WrcFigure figure;
        float beta, gamma;
        bool found;
        float expected;
    };
    for (const Case& c : {
             Case{kWrc2C1, 0.40f, 120.0f, false, 0},   // the gamma 150 curve has no value at 0.42
             Case{kWrc2C1, 0.45f, 120.0f, false, 0},
             Case{kWrc2C1, 0.36f, 120.0f, true, 9.387404f},  // 9 (10 / 9)^(20 / 50)
             Case{kWrc2C1, 0.36f, 300.0f, true, 12.0f},
             Case{kWrc2C1, 0.45f, 75.0f, true, 8.0f},  // on the gamma 75 curve
             Case{kWrc1C, 0.02f, 50.0f, false, 0},
             Case{kWrc1C, 0.03f, 50.0f, false, 0},
             Case{kWrc1C, 0.031f, 50.0f, true, 7.0f},
             Case{kWrc3C, 0.12f, 30.0f, true, 2.6918003f},  // 15 - 50: 2 * 2^(15 / 35)
             Case{kWrc4C, 0.12f, 30.0f, true, 5.4772256f},  // 25 - 35: 5 (6 / 5)^(5 / 10)
         }) {
        float value = -1.0f;
        EXPECT_EQ(wrcCylinderLookup(c.figure, c.beta, c.gamma, value), c.found)
            << wrcFigureName(c.figure) << " " << c.beta << " " << c.gamma;
        if (c.found) {
            EXPECT_NEAR(value, c.expected, 1e-5f) << wrcFigureName(c.figure) << " " << c.beta;
        }
    }
    EXPECT_EQ(countOf(told(), "not installed"), 0);  // gaps are no missing curves
}

TEST(WrcCorrections, TablesReadLinearlyAndClampAtTheirEnds) {
    struct Case {
        int table;
        float ratio, gamma, expected;
    };
    for (const Case& c : {
             Case{0, 1.0f, 15, 1.1266667f},  // 1.09 + (1.20 - 1.09) (1 - 0.5) / 1.5
             Case{0, 2.0f, 100, 1.10f},      // c1 = 2 c2 at gamma 100, the four K and C tables
             Case{1, 2.0f, 100, 0.95f},
             Case{2, 2.0f, 100, 1.43f},
             Case{3, 2.0f, 100, 1.12f},
             Case{4, 0.5f, 100, 1.07f},      // and c2 / c1 = 0.5 for the longitudinal ones
             Case{5, 0.5f, 100, 1.02f},
             Case{6, 0.5f, 100, 0.97f},
             Case{7, 0.5f, 100, 0.68f},
             Case{0, 0.1f, 10, 1.31f},       // below both ends
             Case{0, 0.25f, 75, 1.20f},      // halfway 50 - 100: (1.24 + 1.16) / 2
             Case{7, 4.0f, 300, 1.33f},
         }) {
        float value = 0.0f;
        ASSERT_TRUE(wrcCorrectionLookup(c.table, c.ratio, c.gamma, value)) << c.table;
        EXPECT_NEAR(value, c.expected, 1e-6f) << "table " << c.table << " ratio " << c.ratio << " gamma " << c.gamma;
    }
    float value = 0.0f;
    EXPECT_FALSE(wrcCorrectionLookup(8, 1.0f, 50, value));
}

TEST_F(WrcCurvesTest, FittedSetsOfTheShippedRows) {
    shippedFile();
    // 3C gamma 5 at beta 0.01: numerator a + c b + e b^2 + g b^3 = 1.1461536,
    // denominator 1 + b b + d b^2 + f b^3 + h b^4 = 1.0780370, quotient 1.0631858.
    // 1A gamma 5 at 0.01: 0.1065706 / 0.9503066 = 0.1121434.
    struct Case {
        float beta, gamma, v3C, v1A;
    };
    for (const Case& c : {
             Case{0.01f, 5.0f, 1.0631858f, 0.1121434f},
             Case{0.01f, 4.0f, 1.0631858f, 0.1121434f},  // at or below gamma 5: the first curve
             Case{0.50f, 5.0f, 0.6116955f, 0.0881378f},
             Case{0.60f, 5.0f, 0.5390273f, 0.0833565f},  // beyond the grid: not clamped
         }) {
        std::array<float, 16> values;
        values.fill(-1.0f);
        std::array<bool, 16> formed{};
        B_WRCCYF(c.beta, c.gamma, values, &formed);
        EXPECT_NEAR(values[kWrc3C], c.v3C, 2e-6f) << c.beta;
        EXPECT_NEAR(values[kWrc1A], c.v1A, 2e-6f) << c.beta;
        for (int f = 0; f < kWrcFigureCount; ++f) {
            const bool installed = f == kWrc3C || f == kWrc1A;
            EXPECT_EQ(formed[f], installed) << wrcFigureName(static_cast<WrcFigure>(f));
            if (!installed) {
                EXPECT_EQ(values[f], -1.0f) << wrcFigureName(static_cast<WrcFigure>(f));
            }
        }
    }
    EXPECT_EQ(countOf(told(), "CYLFIT 4C GAMMA 5 is not installed"), 1);

    std::array<float, 16> values{};
    std::array<bool, 16> formed{};
    B_WRCCYF(0.2f, 301.0f, values, &formed);  // above the last curve: nothing
    EXPECT_EQ(values, (std::array<float, 16>{}));
    EXPECT_EQ(std::count(formed.begin(), formed.end(), true), 0);
}

TEST_F(WrcCurvesTest, FittedSetsInterpolateOnlyBetweenPositiveCurves) {
    // 3C: V = 2 at gamma 5 and 8 at gamma 15 (only a given); 4C: V = -1 at 5, 3 at 7.5.
    curveFile("CYLFIT,3C,5,2,0,0,0,0,0,0,0,0,0\n"
              "CYLFIT,3C,15,8,0,0,0,0,0,0,0,0,0\n"
              "CYLFIT,4C,5,-1,0,0,0,0,0,0,0,0,0\n"
              "CYLFIT,4C,7.5,3,0,0,0,0,0,0,0,0,0\n");
    std::array<float, 16> values;
    values.fill(-5.0f);
    std::array<bool, 16> formed{};
    B_WRCCYF(0.2f, 10.0f, values, &formed);
    EXPECT_NEAR(values[kWrc3C], 4.0f, 1e-5f);  // halfway in gamma, in ln V: sqrt(2 * 8)
    EXPECT_TRUE(formed[kWrc3C]);
    EXPECT_EQ(values[kWrc4C], -5.0f);          // 10 lies above 7.5: its curves are not installed
    B_WRCCYF(0.2f, 6.0f, values, &formed);
    EXPECT_EQ(values[kWrc4C], -5.0f);          // a non-positive bracketing curve: left alone
    EXPECT_FALSE(formed[kWrc4C]);
    B_WRCCYF(0.2f, 5.0f, values, &formed);
    EXPECT_EQ(values[kWrc4C], -1.0f);          // the first curve, whatever its sign
    EXPECT_TRUE(formed[kWrc4C]);
}

}  // namespace
}  // namespace pyrle
