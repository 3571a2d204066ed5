// The skirt pages of the example E2 (SI, EN 13445, a type-A skirt on a base
// ring with gussets, concrete class 2): the skirt block its run through EN
// left, printed through the English templates.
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

class SkirtPagesRun : public test::JobRunTest {};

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
    EXPECT_NE(printed.find("Connection type of the skirt (A, B or C) ...... A\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Skirt thickness eZ ........................... 10 mm\n"), std::string::npos);
    EXPECT_NE(printed.find("Concrete class ............................ C25\n"), std::string::npos);
    EXPECT_NE(printed.find("Moment of inertia ......... "), std::string::npos);
    EXPECT_NE(printed.find(" mm4\n"), std::string::npos);
}

}  // namespace
}  // namespace pyrle
