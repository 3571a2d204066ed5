// Every record code of the required-thickness pages has an English page whose
// marks take its fields one for one (a value joined to its unit label is one
// field).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/run.h"
#include "entry/entry.h"
#include "output/page_emitter.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

struct Page {
    const char* code;
    int fields;
    const char* family;  // the page source that gives it
};

// Field counts of each record as its writer composes it.
constexpr Page Pages[] = {
    {"B_EN0001", 18, "B_EN.ENG.thickness.txt"}, {"B_EN0002", 7, "B_EN.ENG.thickness.txt"},
    {"B_EN0006", 18, "B_EN.ENG.thickness.txt"}, {"B_EN0007", 6, "B_EN.ENG.thickness.txt"},
    {"B_EN0112", 28, "B_EN.ENG.thickness.txt"}, {"B_EN0003", 28, "B_EN.ENG.thickness.txt"},
    {"B_EN0004", 15, "B_EN.ENG.thickness.txt"}, {"B_EN0005", 12, "B_EN.ENG.thickness.txt"},
    {"B_AC0116", 21, "B_AC.ENG.thickness.txt"}, {"B_AC0117", 7, "B_AC.ENG.thickness.txt"},
    {"B_AC0105", 24, "B_AC.ENG.thickness.txt"}, {"B_EN0008", 16, "B_EN.ENG.thickness.txt"},
    {"B_EN0009", 12, "B_EN.ENG.thickness.txt"}, {"B_EN0010", 13, "B_EN.ENG.thickness.txt"},
    {"B_EN0011", 13, "B_EN.ENG.thickness.txt"}, {"B_EN0022", 23, "B_EN.ENG.thickness.txt"},
    {"B_EN0023", 6, "B_EN.ENG.thickness.txt"},  {"B_EN0110", 16, "B_EN.ENG.thickness.txt"},
    {"B_EN0111", 6, "B_EN.ENG.thickness.txt"},  {"B_AC0039", 12, "B_AC.ENG.thickness.txt"},
    {"B_EN0024", 16, "B_EN.ENG.thickness.txt"}, {"B_EN0025", 5, "B_EN.ENG.thickness.txt"},
    {"B_AC0106", 25, "B_AC.ENG.thickness.txt"}, {"B_EN0052", 13, "B_EN.ENG.thickness.txt"},
    {"B_EN0116", 6, "B_EN.ENG.ubend.txt"},
    // The nozzle section: external loads, summary, third method, closing line.
    {"B_AC0033", 19, "B_AC.ENG.nozzles.txt"}, {"B_AC0034", 17, "B_AC.ENG.nozzles.txt"},
    {"B_AC0035", 11, "B_AC.ENG.nozzles.txt"}, {"B_AC0041", 113, "B_AC.ENG.nozzles.txt"},
    {"B_MA0135", 24, "B_MA.ENG.nozzles.txt"}, {"B_MA0136", 14, "B_MA.ENG.nozzles.txt"},
    {"B_MA0137", 11, "B_MA.ENG.nozzles.txt"}, {"B_MA0138", 11, "B_MA.ENG.nozzles.txt"},
    {"B_MA0139", 11, "B_MA.ENG.nozzles.txt"}, {"B_MA0140", 11, "B_MA.ENG.nozzles.txt"},
    {"B_MA0141", 9, "B_MA.ENG.nozzles.txt"},  {"B_TE0013", 14, "B_TE.ENG.nozzles.txt"},
};

fs::path templateSources() { return fs::path(PYRLE_TEST_JOBS_DIR).parent_path().parent_path().parent_path() / "install/src/templates"; }

class ThicknessTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job_.str() + "JOB1.RVT", "2", "BATCH", "REPORT1"));
        ResetPageEmitter();
    }
    test::RecordingHost host_;
    test::TempDir job_;
};

TEST_F(ThicknessTemplatesTest, EveryRecordHasAPageWithAMarkPerField) {
    ASSERT_TRUE(fs::is_directory(templateSources())) << templateSources();
    for (const Page& p : Pages) {
        SCOPED_TRACE(p.code);
        // The pages of a family are checked from the day its source exists.
        if (!fs::exists(templateSources() / p.family)) continue;
        const std::string code(p.code);
        static PageText text;
        ASSERT_EQ(ReadPageTemplate(code.substr(0, 4) + ".ENG", text, std::stoll(code.substr(4))), 0);
        static PageGrid body;
        PageHeader header;
        SplitPageTemplate(text.view(), body, header);
        int marks = 0;
        for (char c : body.view()) marks += c == '{' || c == '}' || c == '`' || c == '~';
        EXPECT_EQ(marks, p.fields);
    }
}

}  // namespace
}  // namespace pyrle
