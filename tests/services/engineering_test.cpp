#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <string>

#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "platform/files.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

// Material library of the host: class and group of a few materials.
std::map<std::int64_t, std::pair<float, float>> g_classGroup;

void headerLibrary(float* selector, float*, float*, float*, std::int64_t* material, float*,
                   float* values, std::int64_t* status, char*, std::int32_t) {
    const auto it = g_classGroup.find(*material);
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    if (it == g_classGroup.end() || *selector != 1.0f) {
        *status = 2;
        return;
    }
    *status = 0;
    values[0] = static_cast<float>(*material);
    values[3] = it->second.first;
    values[4] = it->second.second;
}

std::string message(const char* kind, int number, int component, float v1) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "Message,%s;%4d;%2d;%f;%2d;%f;%2d,0", kind, number, component,
                  static_cast<double>(v1), 0, 0.0, 0);
    return buf;
}

class Engineering : public ::testing::Test {
protected:
    void SetUp() override {
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = headerLibrary;
        host_.apply();
        g_classGroup = {{1500, {60.0f, 1.0f}}, {1600, {60.0f, 3.0f}}, {1700, {101.0f, 1.0f}},
                        {1800, {60.0f, 0.0f}}};
        RUNSET = {};
        MASTARR = {};
        MAWPTAB = {};
        TRCKEYS = {};
        PROPRES = {};
        units(1);
        CURCMP() = 1.0f;
        CURCOD() = 1.0f;
        RUNCTL.file(role::Console) = role::Console;
        RUNFLG.RTNTAG.set("NOZZ");
        ResetMessageMemory();
        path_ = dir_.path() / "JOB.RES";
        ASSERT_TRUE(OpenResultLog(path_.c_str()));
    }
    void TearDown() override { CloseResultLog(); }
    void units(int system) {
        RUNSET(run::UnitSystem) = RUNSET(run::OutputUnitSystem) = static_cast<float>(system);
        RUNSET(run::LengthFactor) = system == 1 ? 1.0f : 25.4f;
        RUNSET(run::ThicknessIncrement) = system == 1 ? 0.0625f : 1.0f;
    }
    std::string results() {
        CloseResultLog();
        return test::readFile(path_);
    }

    test::RecordingHost host_;
    test::TempDir dir_;
    std::filesystem::path path_;
};

TEST(Rounding, ToAnIncrement) {
    struct Row {
        float x, d, s, expected;
    };
    const Row rows[] = {
        {0.5f, 1, 0.0625f, 0.5f},      {0.50001f, 1, 0.0625f, 0.5f}, {0.51f, 1, 0.0625f, 0.5625f},
        {0.51f, -1, 0.0625f, 0.5f},    {0.51f, 0, 0.0625f, 0.5625f}, {-0.3f, 1, 0.0625f, -0.30001f},
        {12.2f, 1, 1.0f, 13.0f},       {12.0f, 1, 1.0f, 12.0f},      {0.5f, 1, 0.0f, 0.49999f},
    };
    for (const Row& r : rows) {
        EXPECT_FLOAT_EQ(B_RNDUP(r.x, r.d, r.s), r.expected) << r.x << " " << r.d << " " << r.s;
    }
}

TEST(Rounding, TemperatureConversion) {
    EXPECT_FLOAT_EQ(B_TCONV(212.0f, 1.0f), 100.0f);
    EXPECT_FLOAT_EQ(B_TCONV(100.0f, 2.0f), 212.0f);
    EXPECT_FLOAT_EQ(B_TCONV(32.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(B_TCONV(-40.0f, 1.0f), -40.0f);
    EXPECT_FLOAT_EQ(B_TCONV(-40.0f, 3.0f), -40.0f);
}

TEST_F(Engineering, PipeSizeOfADiameter) {
    struct Row {
        int system;
        float x;
        std::int64_t mode, index;
        float od;
    };
    const Row rows[] = {
        {1, 2.375f, 1, 9, 2.375f},   {1, 2.0f, 0, 9, 2.375f},    {1, 2.5f, 1, 10, 2.875f},
        {1, 0.405f, 0, 1, 0.405f},   {1, 42.0f, 1, 31, 42.0f},   {1, 2.7f, 1, 10, 2.7f},
        {1, 48.0f, 1, 0, 48.0f},     {2, 60.3f, 1, 9, 60.325f},  {2, 50.0f, 0, 9, 60.325f},
        {2, 1200.0f, 1, 0, 1200.0f}, {2, 0.0f, 1, 1, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.system << " " << r.x << " mode " << r.mode);
        units(r.system);
        float od = -1.0f;
        std::int64_t index = -1;
        B_PIPSIZ(r.x, r.mode, od, index);
        EXPECT_EQ(index, r.index);
        EXPECT_FLOAT_EQ(od, r.od);
    }
    EXPECT_EQ(results(), "");  // 278 only after a material of class 1 or 25
}

// The assignment of the input sizes pipes before the unit constants are set:
// word 100 is still 0 and the unit system's own length factor serves.
TEST_F(Engineering, PipeSizeBeforeTheLengthFactorIsSet) {
    struct Row {
        int system;
        float x;
        std::int64_t index;
        float od;
    };
    const Row rows[] = {
        {1, 10.75f, 17, 10.75f},     // NPS 10
        {1, 10.5f, 17, 10.5f},       // no size: the next larger, NPS 10
        {2, 273.05f, 17, 273.05f},   // 10.75 in
        {3, 168.3f, 15, 168.275f},   // 6.625 in
        {2, 1200.0f, 0, 1200.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.system << " " << r.x);
        units(r.system);
        RUNSET(run::LengthFactor) = 0.0f;
        float od = -1.0f;
        std::int64_t index = -1;
        B_PIPSIZ(r.x, 1, od, index);
        EXPECT_EQ(index, r.index);
        EXPECT_FLOAT_EQ(od, r.od);
    }
}

TEST_F(Engineering, PipeSizeWithoutMatchWarnsForPipeClasses) {
    PROPRES(4) = 25.0f;
    float od = 0.0f;
    std::int64_t index = 0;
    B_PIPSIZ(2.7f, 1, od, index);
    EXPECT_EQ(index, 10);
    EXPECT_NE(results().find(message("Warning", 278, 1, 2.7f)), std::string::npos);
}

TEST_F(Engineering, MawpKeepsTheLastNonZeroValues) {
    MAWP(5.0f, 100.0f, 0, 0, 0, 0, 0);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(MAWPTAB(5, k), k == 1 ? 100.0f : 0.0f);
    MAWP(5.7f, 0.0f, 20000.0f, 150.0f, 70.0f, 0.0f, 160.0f);
    const float expected[6] = {100.0f, 20000.0f, 150.0f, 70.0f, 0.0f, 160.0f};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(MAWPTAB(5, k), expected[k - 1]);
    MAWP(200.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f);
    EXPECT_EQ(MAWPTAB(200, 6), 6.0f);
    const MawpTab before = MAWPTAB;
    for (float j : {0.0f, -3.0f, 201.0f, std::numeric_limits<float>::quiet_NaN()}) {
        MAWP(j, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    EXPECT_EQ(std::memcmp(&before, &MAWPTAB, sizeof before), 0);
}

// A later job of the loaded engine must not print an earlier job's MAWP of a
// component it does not have, nor take its per-component yield value.
TEST_F(Engineering, MawpTableStartsEmptyInEveryRun) {
    MAWP(17.0f, 650.0f, 17500.0f, 150.0f, 70.0f, 20000.0f, 180.0f);
    CODDFT.yield(47) = 32000.0f;
    ResetPropertyRun();
    const MawpTab empty{};
    EXPECT_EQ(std::memcmp(&empty, &MAWPTAB, sizeof empty), 0);
    EXPECT_EQ(CODDFT.yield(47), 0.0f);
}

TEST_F(Engineering, MawpTrace) {
    TRCKEYS.line[1].set("TRACCEGRMAWP");
    CURCMP() = 5.0f;
    MAWP(5.0f, 650.0f, 17500.0f, 0, 0, 0, 0);
    ASSERT_EQ(host_.rec().progress.size(), 2u);
    EXPECT_EQ(host_.rec().progress[0], "     EXIT  MAWP - COMPONENT   5.");
    EXPECT_EQ(host_.rec().progress[1],
              " MAWP    5      650.00  17500.00      0.00      0.00      0.00      0.00");
}

// Trace text is formed only where it is read: without the host's progress
// service nothing is written, yet the table is kept; a console unit open as a
// file still takes the lines.
TEST_F(Engineering, MawpTraceOnlyWhereItIsRead) {
    host_.table().progress = nullptr;
    host_.apply();
    TRCKEYS.line[1].set("TRACCEGRMAWP");
    CURCMP() = 5.0f;
    MAWP(5.0f, 650.0f, 17500.0f, 0, 0, 0, 0);
    EXPECT_EQ(MAWPTAB(5, 1), 650.0f);
    EXPECT_EQ(MAWPTAB(5, 2), 17500.0f);

    const std::filesystem::path console = dir_.path() / "CONSOLE.TXT";
    ASSERT_EQ(files::open(role::Console, console.string(), {}), 0);
    MAWP(5.0f, 0, 0, 150.0f, 0, 0, 0);
    ASSERT_TRUE(files::close(role::Console));
    EXPECT_EQ(test::readFile(console),
              "     EXIT  MAWP - COMPONENT   5.\r\n"
              " MAWP    5      650.00  17500.00    150.00      0.00      0.00      0.00\r\n");
    EXPECT_TRUE(host_.rec().progress.empty());
}

TEST_F(Engineering, CorrosionAllowanceByGroupAndTemaClass) {
    struct Row {
        int system;
        float temcls, material, expected;
    };
    const Row rows[] = {
        {1, 3, 1500, 0.125f}, {1, 1, 1500, 0.0625f}, {2, 3, 1500, 3.175f},
        {2, 2, 1500, 1.5875f}, {1, 3, 1600, 0.0f},   {2, 1, 1600, 0.0f},
    };
    for (const Row& r : rows) {
        units(r.system);
        float allowance = -1.0f;
        B_CORALW(r.temcls, r.material, allowance);
        EXPECT_FLOAT_EQ(allowance, r.expected) << r.temcls << " " << r.material;
    }
    float allowance = 9.0f;
    B_CORALW(3.0f, 0.0f, allowance);
    EXPECT_EQ(allowance, 9.0f);
    EXPECT_EQ(RUNFLG.RTNTAG.str(), "NOZZ");
}

TEST_F(Engineering, PlateThicknessBands) {
    // Group 1: minimum 3/16 in, bands up to 1 in and 2 in (standard data in
    // inches), increments 1/16, 1/8, 1/4 in or 1, 2, 5 mm.
    RUNSET(501) = 0.1875f;
    RUNSET(341) = 1.0f;
    RUNSET(361) = 2.0f;
    RUNSET(381) = 0.0625f;
    RUNSET(401) = 0.125f;
    RUNSET(421) = 0.25f;
    RUNSET(441) = 1.0f;
    RUNSET(461) = 2.0f;
    RUNSET(481) = 5.0f;
    struct Row {
        int system;
        float t, d, material, expected;
    };
    const Row rows[] = {
        {1, 0.1f, 1, 1500, 0.1875f},  // the group's minimum
        {1, 0.7f, 1, 1500, 0.75f},    {1, 1.0f, 1, 1500, 1.0f},   {1, 1.3f, 1, 1500, 1.375f},
        {1, 2.6f, 1, 1500, 2.75f},    {1, 0.7f, -1, 1500, 0.6875f},
        {1, 1.3f, 1, 1700, 1.3125f},  // class 101: the run's increment
        {1, 0.7f, 1, 1800, 0.75f},    // no group: the run's increment
        {2, 31.0f, 1, 1500, 32.0f},   {2, 60.2f, 1, 1500, 65.0f}, {2, 3.0f, 1, 1500, 5.0f},
    };
    for (const Row& r : rows) {
        units(r.system);
        RUNSET(run::StandardLengthFactor) = r.system == 1 ? 1.0f : 25.4f;
        EXPECT_FLOAT_EQ(B_RNDINC(r.t, r.d, r.material), r.expected)
            << r.system << " " << r.t << " " << r.material;
    }
    EXPECT_EQ(RUNFLG.RTNTAG.str(), "NOZZ");
}

TEST_F(Engineering, PipeWallTableHoldsTheStandardRows) {
    const float rows[][16] = {
        {1, 0, 0.049f, 0, 0, 0, 0.068f, 0.068f, 0, 0.095f, 0.095f, 0, 0, 0, 0, 0},
        {9, 0.065f, 0.109f, 0, 0, 0, 0.154f, 0.154f, 0, 0.218f, 0.218f, 0, 0, 0, 0.344f, 0.436f},
        {16, 0.109f, 0.148f, 0, 0.25f, 0.277f, 0.322f, 0.322f, 0.406f, 0.5f, 0.5f, 0.594f, 0.719f,
         0.812f, 0.906f, 0.875f},
        {24, 0.218f, 0.25f, 0.25f, 0.375f, 0.562f, 0.375f, 0.688f, 0.969f, 0.5f, 1.218f, 1.531f,
         1.812f, 2.062f, 2.344f, 0},
        {31, 0, 0, 0, 0, 0, 0.375f, 0, 0, 0.5f, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        for (int s = 1; s <= 15; ++s) EXPECT_EQ(pipeWall(static_cast<int>(row[0]), s), row[s]) << row[0] << " " << s;
    }
    // Gaps the standard leaves: 5S below 1/2, schedule 10 below 14, 40 of 22,
    // 160 of 3 1/2, XXS from 14 on.
    for (int size = 1; size <= 3; ++size) EXPECT_EQ(pipeWall(size, 1), 0.0f);
    for (int size = 1; size <= 18; ++size) EXPECT_EQ(pipeWall(size, 3), 0.0f);
    EXPECT_EQ(pipeWall(23, 7), 0.0f);
    EXPECT_EQ(pipeWall(12, 14), 0.0f);
    for (int size = 19; size <= 31; ++size) EXPECT_EQ(pipeWall(size, 15), 0.0f);
    // Within a size the numbered schedules grow.
    for (int size = 1; size <= 31; ++size) {
        float last = 0.0f;
        for (int s : {3, 4, 5, 7, 8, 10, 11, 12, 13, 14}) {
            const float w = pipeWall(size, s);
            if (w == 0.0f) continue;
            EXPECT_GT(w, last) << size << " " << s;
            last = w;
        }
    }
    EXPECT_EQ(pipeWall(0, 6), 0.0f);
    EXPECT_EQ(pipeWall(9, 16), 0.0f);
}

TEST_F(Engineering, PipeScheduleForARequiredWall) {
    struct Row {
        const char* name;
        int system;
        std::int64_t group, size, schedule;
        float option, required, expected;
    };
    const Row rows[] = {
        {"20 and heavier", 1, 1, 9, 0, 0, 0.15f, 0.154f},
        {"STD kept, 40 and heavier", 1, 1, 18, 0, 3, 0.37f, 0.375f},
        {"STD and heavier", 1, 1, 16, 0, 2, 0.26f, 0.322f},
        {"every schedule", 1, 1, 16, 0, 1, 0.26f, 0.277f},
        {"5S never for carbon steel", 1, 1, 4, 0, 5, 0.06f, 0.083f},
        {"stainless 5S", 1, 3, 4, 0, 0, 0.06f, 0.065f},
        {"exact wall", 1, 1, 9, 0, 1, 0.218f, 0.218f},
        {"given schedule", 1, 1, 9, 10, 0, 0.5f, 0.218f},
        {"in millimetres", 2, 1, 9, 0, 0, 3.5f, 0.154f * 25.4f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        units(r.system);
        RUNSET(run::PipeScheduleSelection) = r.option;
        float wall = 0.0f;
        B_PIPSCH(r.group, r.size, r.schedule, r.required, wall);
        EXPECT_FLOAT_EQ(wall, r.expected);
    }
    units(1);
    RUNSET(run::PipeScheduleOption) = 1.0f;
    float wall = 0.0f;
    B_PIPSCH(3, 4, 0, 0.06f, wall);
    EXPECT_FLOAT_EQ(wall, 0.083f);  // 5S not used
    EXPECT_EQ(results(), "");
}

TEST_F(Engineering, PipeScheduleWhenNothingFits) {
    float wall = 0.0f;
    B_PIPSCH(1, 9, 0, 0.5f, wall);  // above XXS of 2 in
    EXPECT_FLOAT_EQ(wall, 0.5f);
    // A schedule the size does not have is no wall of 0, nor is a schedule
    // without a size.
    CURCMP() = 2.0f;
    B_PIPSCH(1, 9, 3, 0.1f, wall);
    EXPECT_FLOAT_EQ(wall, 0.1f);
    CURCMP() = 3.0f;
    B_PIPSCH(1, 0, 6, 0.1f, wall);
    EXPECT_FLOAT_EQ(wall, 0.1f);
    // Nozzle families under nozzle standard 2: 9999 and message 54.
    CURCMP() = 95.0f;
    cells::NozzleStandardOverride() = 2.0f;
    B_PIPSCH(1, 9, 0, 0.5f, wall);
    EXPECT_EQ(wall, 9999.0f);
    CURCMP() = 161.0f;
    cells::NozzleStandardOverride() = 0.0f;
    MASTARR(comp::ShellNozzleStandardRow, col::NozzleStandard) = 1.0f;
    MASTARR(comp::TubeNozzleStandardRow, col::NozzleStandard) = 2.0f;
    B_PIPSCH(1, 9, 0, 0.5f, wall);
    EXPECT_EQ(wall, 9999.0f);
    CURCMP() = 170.0f;
    MASTARR(comp::TubeNozzleStandardRow, col::NozzleStandard) = 1.0f;
    B_PIPSCH(1, 9, 0, 0.5f, wall);
    EXPECT_FLOAT_EQ(wall, 0.5f);
    const std::string text = results();
    for (int c : {1, 2, 3}) EXPECT_NE(text.find(message("Warning", 201, c, 0.0f)), std::string::npos) << c;
    for (int c : {95, 161}) EXPECT_NE(text.find(message("Warning", 54, c, 0.0f)), std::string::npos) << c;
    EXPECT_EQ(text.find(";170;"), std::string::npos);
}

}  // namespace
}  // namespace pyrle
