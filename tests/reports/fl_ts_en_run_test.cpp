// The EN floating-tubesheet pages of a whole run: examples/E3.RVT (AES under
// ASME Division 1, so the EN writers) through EN prints the front and the rear
// tubesheet's code pages, each titled, with its own figure.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/page_emitter.h"
#include "support/field_record.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

using Emitted = test::EmittedRecord;

class FloatingEnRun : public test::JobRunTest {};

TEST_F(FloatingEnRun, FrontAndRearPagesOfTheFloatingHeadExample) {
    std::vector<Emitted> emitted;
    SetPageRecorder([&](std::string_view, std::string_view code, std::string_view record) {
        const std::string c(code);
        if (c.substr(0, 4) != "B_EN") return;
        const int n = std::stoi(c.substr(4));
        if (n >= 57 && n <= 72) emitted.push_back(Emitted{c, RecordFields(record)});
    });
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT", "FLENE3");
    SetPageRecorder({});

    // Two reports, each opened by B_EN0057: the front with its tube and joint
    // pages and B_EN0070, the rear without them.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < emitted.size(); ++i)
        if (emitted[i].code == "B_EN0057") starts.push_back(i);
    ASSERT_EQ(starts.size(), 2u);
    const auto has = [&](std::size_t from, std::size_t to, const char* code) {
        for (std::size_t i = from; i < to; ++i)
            if (emitted[i].code == code) return true;
        return false;
    };
    for (const char* code : {"B_EN0058", "B_EN0062", "B_EN0063", "B_EN0067", "B_EN0069", "B_EN0070"})
        EXPECT_TRUE(has(starts[0], starts[1], code)) << code;
    for (const char* code : {"B_EN0058", "B_EN0062", "B_EN0069"})
        EXPECT_TRUE(has(starts[1], emitted.size(), code)) << code;
    for (const char* code : {"B_EN0063", "B_EN0064", "B_EN0067", "B_EN0068", "B_EN0070"})
        EXPECT_FALSE(has(starts[1], emitted.size(), code)) << code;
    EXPECT_EQ(emitted[starts[0]].fields[1].rfind("Fig. 13.6.1-2(", 0), 0u) << emitted[starts[0]].fields[1];
    EXPECT_EQ(emitted[starts[1]].fields[1].rfind("Fig. 13.6.1-3(", 0), 0u) << emitted[starts[1]].fields[1];

    const std::string report = test::readFile(dir_.path() / "FLENE3.RVO");
    std::size_t titles = 0;
    for (std::size_t at = report.find("FLOATING TUBESHEET - EN 13445-3 CLAUSE 13.6"); at != std::string::npos;
         at = report.find("FLOATING TUBESHEET - EN 13445-3 CLAUSE 13.6", at + 1))
        ++titles;
    EXPECT_EQ(titles, 2u);
}

}  // namespace
}  // namespace pyrle
