// The E2 example's front head cover, a bolted flat cover on a two-pass channel,
// as its required-thickness and deflection pages print it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class BoltedCoverOfE2 : public test::JobRunTest {
protected:
    void SetUp() override {
        run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "BCOVE2");
        const std::vector<std::string> section =
            test::reportSection(test::readFile(dir_.path() / "BCOVE2.RVO"), "DetMainComp");
        bool inCover = false;
        for (const std::string& line : section) {
            const std::string text = test::printedText(line);
            if (text.find("Front head cover") == 0) inCover = true;
            else if (text.find("Component Break") != std::string::npos) inCover = false;
            if (!inCover) continue;
            const std::size_t dots = text.find(" ..");
            if (dots == std::string::npos) continue;
            const std::size_t value = text.find_first_not_of(". ", dots);
            if (value == std::string::npos) continue;
            std::string v = text.substr(value);
            v.erase(v.find_last_not_of(' ') + 1);
            rows[text.substr(0, dots)].push_back(v);
        }
    }
    // The value printed beside a caption (its n-th occurrence on the pages).
    std::string at(const std::string& caption, std::size_t n = 0) {
        const auto it = rows.find(caption);
        if (it == rows.end() || n >= it->second.size()) return "(no row " + caption + ")";
        return it->second[n];
    }
    std::map<std::string, std::vector<std::string>> rows;
};

// By hand, SI units: P 1.6552 N/mm2 (the tube side), G = 753.15 mm, C = 791 mm,
// b = 6.4 mm, m = 3.75, nu = 0.3, S 154.667, Sa 174.667 N/mm2, W 983239 N,
// 60 bolts M12, corrosion 1.59 mm, 58 mm chosen:
//   x = C - G = 37.85; q = 2 b m + G/4 = 236.29
//   tb = sqrt((3 q x + 0.09375 G^2 (3 + nu)) P/S) = sqrt(202319 x 0.010702) = 46.53
//   ta = sqrt(W/Sa x 3x/(pi G)) = sqrt(5629.2 x 0.047991) = 16.44
//   deflection limit 700/800 = 0.875 mm; at tb 1.54 mm, so the thickness
//   46.53 (1.54/0.875)^(1/3) = 56.14; with the allowance 57.73, rounded 58
//   spacing pi 791/60 = 41.42; largest 2(12) + 6(58)/(3.75 + 0.5) = 105.88
//   MAWP (58 - 1.59)^2 154.667/202319 = 2.433 N/mm2 = 24.33 bar
TEST_F(BoltedCoverOfE2, EveryFieldHoldsTheWordItsCaptionNames) {
    EXPECT_EQ(at("Design pressure P"), "1.6552 N/mm2");
    EXPECT_EQ(at("Bolt load W"), "983239 N");
    EXPECT_EQ(at("Poisson's ratio"), "0.3");
    EXPECT_EQ(at("Gasket factor m"), "3.75");
    EXPECT_EQ(at("Bolt size d"), "12 mm");
    EXPECT_EQ(at("Bolt spacing"), "41.42 mm");
    EXPECT_EQ(at("Largest bolt spacing 2d + 6t/(m + 0.5)"), "105.88 mm");
    EXPECT_EQ(at("Thickness, operating (pressure) tb"), "46.53 mm");
    EXPECT_EQ(at("Thickness, gasket seating ta"), "16.44 mm");
    EXPECT_EQ(at("Thickness to meet the TEMA deflection"), "56.14 mm");
    EXPECT_EQ(at("Required thickness with allowances"), "57.73 mm");
    EXPECT_EQ(at("Corrosion allowance"), "1.59 mm");
    EXPECT_EQ(at("Nominal thickness"), "58 mm");
    // The deflection page: the pressure and the thickness the deflection is taken at.
    EXPECT_EQ(at("Design pressure P", 1), "1.6552 N/mm2");
    EXPECT_EQ(at("Pressure thickness T = max(ta, tb)"), "46.53 mm");
    EXPECT_EQ(at("Deflection at the pressure thickness T"), "1.54 mm");
    EXPECT_EQ(at("Allowed deflection"), "0.88 mm");
    for (const auto& [caption, values] : rows)
        for (const std::string& v : values) EXPECT_NE(v.rfind("0 ", 0), 0U) << caption << ": " << v;
}

}  // namespace
}  // namespace pyrle
