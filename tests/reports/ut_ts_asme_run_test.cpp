// A Division 2 U-tube job through EN: the U-tube report's first records in
// the tubesheet section print what the calculation stored for component 15,
// not zeros, and the report lines carry them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "output/page_emitter.h"
#include "support/field_record.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

using Emitted = test::EmittedRecord;

class UTubeDivisionTwoRun : public test::JobRunTest {
protected:
    void SetUp() override {
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            if (code.substr(0, 6) == "B_RL00" || code.substr(0, 6) == "B_RL01")
                emitted.push_back(Emitted{std::string(code), RecordFields(record)});
        });
        run(fs::path(PYRLE_TEST_JOBS_DIR) / "UTDIV2.RVT", "UTDIV2");
        SetPageRecorder({});
        report = test::readFile(dir_.path() / "UTDIV2.RVO");
    }
    const Emitted* record(const std::string& code) const {
        for (const Emitted& e : emitted)
            if (e.code == code) return &e;
        return nullptr;
    }
    // The number after `label` on the report line that holds it.
    double after(const std::string& label) const {
        const std::size_t at = report.find(label);
        if (at == std::string::npos) return std::nan("");
        return std::stod(report.substr(at + label.size()));
    }

    std::vector<Emitted> emitted;
    std::string report;
};

// The job is UTUBEA (configuration d, both sides flanged) under Division 2:
// the pages follow code 0 (B_RL0100), and S, Ps, Pt, T and Ds are the stored
// record's words 1/5, 1/10, 1/11, 6/57 and 1/87.
TEST_F(UTubeDivisionTwoRun, FirstRecordsPrintTheStoredCalculation) {
    ASSERT_GT(DSKIDX.first(15), 0);
    const Emitted* data = record("B_RL0099");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->fields.size(), 39u);
    EXPECT_EQ(data->fields[2], "d");
    EXPECT_NEAR(std::stod(data->fields[11]), stored(15, 1, 10), 1e-3);
    EXPECT_NEAR(std::stod(data->fields[13]), stored(15, 1, 11), 1e-3);
    EXPECT_NEAR(std::stod(data->fields[24]), stored(15, 6, 57), 0.05);
    EXPECT_NEAR(std::stod(data->fields[25]), stored(15, 1, 5), 0.05);
    EXPECT_GT(stored(15, 1, 5), 0.0f);
    const Emitted* dims = record("B_RL0100");
    ASSERT_NE(dims, nullptr);
    EXPECT_EQ(record("B_RL0101"), nullptr);
    EXPECT_NEAR(std::stod(dims->fields[0]), stored(15, 1, 87), 0.05);

    EXPECT_NE(report.find("U-TUBE TUBESHEET"), std::string::npos);
    EXPECT_NEAR(after("Configuration d     Governing load case "), std::stod(data->fields[3]), 1e-6);
    EXPECT_NEAR(after("\nS ....... "), stored(15, 1, 5), 0.05);
    EXPECT_NEAR(after("\nDs ...... "), stored(15, 1, 87), 0.05);
}

// Flange 17 shares its bolting with flange 21, so its stored record is the
// bolting set-up's, where word 7 is a load (Hp). The bolt circle by hand:
// kind 8 on the 8 mm channel (Di 704, c 1.5875): g0 = 6.4125, Bc = 707.175,
// B = Bc + 2 g0 + 3 = 723; the slip-on's fillet weld, the joint design's:
// leg = max(0.354 x 25.4 = 8.99, 6.4125/0.707 = 9.070) -> 10 mm in 1 mm
// steps, g1 = g0 + leg = 16.4125; 5/8 in bolts, R = 15/16 in = 23.8125 mm;
// C = 723 + 32.825 + 47.625 = 803.45, rounded up to 804 (797 on g1 = 2 g0).
TEST_F(UTubeDivisionTwoRun, BoltCircleIsTheClampingFlangesDiameter) {
    EXPECT_NEAR(stored(15, 1, 95), 804.0f, 0.01f);
    EXPECT_NEAR(after("Bolt circle  C "), 804.0, 0.01);
}

}  // namespace
}  // namespace pyrle
