// A fixed-tubesheet job with a flanged-and-flued expansion joint through EN
// (tests/jobs/FIXEJ1.RVT): the joint's two passes close the tubesheet section,
// each under its condition label, with its pages in the report output file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "output/page_emitter.h"
#include "support/field_record.h"
#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class JointPagesRun : public test::JobRunTest {
protected:
    void SetUp() override {
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            if (code.substr(0, 4) != "B_MA") return;
            codes.emplace_back(code);
            if (code == "B_MA0022") labels.push_back(RecordFields(record).at(0));
        });
        run(fs::path(PYRLE_TEST_JOBS_DIR) / "FIXEJ1.RVT", "EXJLRN");
        SetPageRecorder({});
        section = test::reportSection(test::readFile(dir_.path() / "EXJLRN.RVO"), "DetTubesheets");
    }
    std::vector<std::string> codes, labels, section;
};

TEST_F(JointPagesRun, BothPassesCloseTheTubesheetSection) {
    const std::vector<std::string> pass{"B_MA0022", "B_MA0117", "B_MA0118", "B_MA0120", "B_MA0019",
                                        "B_MA0039", "B_MA0096", "B_MA0007", "B_MA0040", "B_MA0040"};
    // The joint's records, from its first data record on (the nozzle pages follow in their own section).
    const auto from = std::find(codes.begin(), codes.end(), "B_MA0022");
    ASSERT_GE(codes.end() - from, 20);
    const std::vector<std::string> last(from, from + 20);
    std::vector<std::string> both = pass;
    both.insert(both.end(), pass.begin(), pass.end());
    // The job's knuckles are equal (B_MA0118), it takes the joint loads from the
    // fixed-tubesheet conditions (B_MA0019) and its units are US customary (B_MA0007).
    EXPECT_EQ(last, both);
    EXPECT_EQ(labels, (std::vector<std::string>{"Uncorroded", "Corroded"}));

    ASSERT_FALSE(section.empty());
    const auto printed = [this](const std::string& what) {
        return std::count_if(section.begin(), section.end(), [&](const std::string& line) {
            return test::printedText(line).find(what) != std::string::npos;
        });
    };
    EXPECT_EQ(printed("THICK-WALLED EXPANSION JOINT: Uncorroded"), 1);
    EXPECT_EQ(printed("THICK-WALLED EXPANSION JOINT: Corroded"), 1);
    EXPECT_EQ(printed("Inner element, first point"), 2);
    // The section ends with the joint: the corroded pass's last page, then the
    // driver's component break.
    EXPECT_NE(section.back().find("Component Break"), std::string::npos);
}

}  // namespace
}  // namespace pyrle
