// Partition plates: TEMA default thickness, the three edge-support cases
// t = b sqrt(q B / (1.5 S)) + c, raises, messages and the stored record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/bundle/bundle.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "entry/entry.h"
#include "platform/files.h"
#include "services/result_store.h"
#include "services/results.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

struct Plate {
    float length = 30, width = 20, stress = 20000;
    std::int64_t group = 1;
    float diameter = 30, material = 0, u = 1;
    float t = 0;
    float code = 1, cls = 1;
    std::int64_t component = 44;
    float corrosion = 0, q = 10, factor = 1;
};

struct Result {
    float t, q, required;
    float allowed[3];
};

class PartitionPlates : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, dir_.str() + "JOB1.RVT", "2", "BATCH", "PLATE"));
        ResetResultStore();
        inches();
    }
    void TearDown() override {
        files::close(ResultStoreUnit);
        RecordsTest::TearDown();
    }
    // Thickness increment 1/16 in, the allowance step of 1/8 in.
    static void inches() {
        units(1);
        RUNSET(run::LengthFactor) = 1;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
    }
    static void millimetres() {
        units(2);
        RUNSET(run::LengthFactor) = 25.4f;
        RUNSET(run::ThicknessIncrement) = 1;
        RUNSET(run::EighthInchOr3mm) = 3;
    }
    static Result check(Plate p) {
        Result r{};
        r.t = p.t;
        r.q = p.q;
        B_BAFTHK(p.length, p.width, p.stress, p.group, p.diameter, p.material, p.u, r.t, r.allowed, p.code, p.cls,
                 p.component, p.corrosion, r.q, r.required, p.factor);
        return r;
    }
    static float word(int n) { return COMPRSLT.B(n, 1); }
    // The next case: no messages said yet, the paths and the store kept.
    void next() {
        ResetMessageMemory();
        posted();
        COMPRSLT = {};
        host_.rec().progress.clear();
    }
};

// A longitudinal baffle 120 x 23.25 in, no thickness, 10 psi at S 20000:
// start 1/4 in. r = R = 5.16: B 0.718, 0.5, 0.75; b = 23.25 in every case.
// treq = 23.25 sqrt(10 B / 30000): 0.359687, 0.300156, 0.367615 (case 3),
// raised once to 3/8. qa at 3/8 = 30000 (0.375 / 23.25)^2 / B
// = 7.80437 / B: 10.8696, 15.6087, 10.4058.
TEST_F(PartitionPlates, LongitudinalBaffleRaisedFromItsDefault) {
    Plate p{.length = 120, .width = 23.25f, .diameter = 23.25f, .component = 114};
    const Result r = check(p);
    EXPECT_FLOAT_EQ(r.t, 0.375f);
    EXPECT_NEAR(r.required, 0.367615f, 2e-5);
    EXPECT_NEAR(r.allowed[0], 10.8696f, 1e-3);
    EXPECT_NEAR(r.allowed[1], 15.6087f, 1e-3);
    EXPECT_NEAR(r.allowed[2], 10.4058f, 1e-3);
    EXPECT_TRUE(posted().empty());

    // The record as stored.
    std::int64_t status = 0;
    COMPRSLT.B = {};
    DSKIO(1, 1, 1, 114, status);
    ASSERT_EQ(status, 0);
    const auto A = [](int n) { return COMPRSLT.A(n, 1); };
    const float expected[][2] = {
        {1, 0.718f},   {2, 0.5f},      {3, 0.75f},    {11, 20000},   {12, 0},       {13, 10},
        {17, 120},     {18, 23.25f},   {19, 0.718f},  {20, 0.5f},    {21, 0.75f},   {25, 120},
        {26, 120},     {27, 120},      {28, 23.25f},  {29, 23.25f},  {30, 23.25f},  {31, 3},
        {32, 0.375f},  {33, 0.25f},
    };
    for (const auto& e : expected) EXPECT_FLOAT_EQ(A(static_cast<int>(e[0])), e[1]) << "word " << e[0];
    for (int n : {22, 23, 24}) EXPECT_NEAR(A(n), 5.16129f, 1e-4) << "word " << n;
    EXPECT_NEAR(A(14), 0.359687f, 2e-5);
    EXPECT_NEAR(A(15), 0.300156f, 2e-5);
    EXPECT_NEAR(A(16), 0.367615f, 2e-5);
    EXPECT_NEAR(A(4), 10.8696f, 1e-3);
}

TEST_F(PartitionPlates, PlateFactorsBySideRatio) {
    struct Case {
        float length, width;
        float b1, b2, b3;
    };
    const Case cases[] = {
        // r 0.6: 0.081 + 0.4 * 0.092; R 1.667: a third of the way from 1.6 to 1.8
        {12, 20, 0.1178f, 0.4969f, 0.6664f},
        {20, 20, 0.307f, 0.4182f, 0.4182f},
        {40, 20, 0.657f, 0.4973f, 0.7146f},
        // just beyond 2: the long-plate values; r 2.05: 0.657 + 0.05 * 0.061
        {41, 20, 0.66005f, 0.5f, 0.75f},
        // ends of the case-1 table
        {4, 20, 0.02f, 0.5f, 0.75f},
        {20, 4, 0.718f, 0.5f, 0.75f},
        // R 1.5 halfway between the tabulated points
        {30, 20, 0.539f, 0.4914f, 0.6264f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " x " + std::to_string(c.width));
        check({.length = c.length, .width = c.width});
        EXPECT_NEAR(word(1), c.b1, 1e-4);
        EXPECT_NEAR(word(2), c.b2, 1e-4);
        EXPECT_NEAR(word(3), c.b3, 1e-4);
        EXPECT_FLOAT_EQ(word(22), c.length / c.width);
        EXPECT_FLOAT_EQ(word(23), std::max(c.length, c.width) / std::min(c.length, c.width));
    }
}

// The default thickness of the plate, with a pressure too small to raise it.
TEST_F(PartitionPlates, DefaultThicknessByDiameterAndGroup) {
    struct Case {
        bool metric;
        float diameter;
        std::int64_t group;
        float corrosion;
        float t, word32;
    };
    const Case cases[] = {
        {false, 23.9f, 1, 0, 0.375f, 0.375f},
        {false, 24, 1, 0, 0.5f, 0.5f},
        {false, 59.9f, 2, 0, 0.5f, 0.5f},
        {false, 60, 1, 0, 0.625f, 0.625f},
        {false, 20, 3, 0, 0.25f, 0.25f},
        {false, 30, 3, 0, 0.375f, 0.375f},
        {false, 70, 3, 0, 0.5f, 0.5f},
        // 3/8 and an allowance within 1/8 of it: one step more
        {false, 20, 1, 0.3f, 0.5f, 0.375f},
        // code 3 without TEMA class: millimetres, word 32 stays 0
        {true, 600, 1, 0, 8, 0},
        {true, 601, 1, 0, 12, 0},
        {true, 700, 1, 0, 12, 0},
        {true, 1400, 1, 0, 12, 0},
        {true, 1401, 1, 0, 16, 0},
        {true, 600, 3, 0, 6, 0},
        {true, 1000, 3, 0, 10, 0},
        {true, 1500, 3, 0, 14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.diameter) + " group " + std::to_string(c.group));
        Plate p{.group = c.group, .diameter = c.diameter, .corrosion = c.corrosion, .q = 0.001f};
        if (c.metric) {
            millimetres();
            p.length = 1000, p.width = 700, p.stress = 140, p.u = 25.4f, p.code = 3, p.cls = 4;
        } else {
            inches();
        }
        const Result r = check(p);
        EXPECT_FLOAT_EQ(r.t, c.t);
        EXPECT_FLOAT_EQ(word(32), c.word32);
    }
}

// Longitudinal baffle: 1/4 in, 1/8 in for alloys, 1/4 in under class 3
// whatever the group; its word 33.
TEST_F(PartitionPlates, LongitudinalBaffleDefaults) {
    const struct {
        std::int64_t group;
        float cls, t;
    } cases[] = {{1, 1, 0.25f}, {3, 1, 0.125f}, {3, 3, 0.25f}};
    for (const auto& c : cases) {
        const Result r = check({.length = 120,
                                .width = 23.25f,
                                .group = c.group,
                                .cls = c.cls,
                                .component = 114,
                                .q = 0.001f});
        EXPECT_FLOAT_EQ(r.t, c.t) << c.group << " " << c.cls;
        EXPECT_FLOAT_EQ(word(33), c.t) << c.group << " " << c.cls;
    }
}

// No pressure difference: q becomes the largest the TEMA default carries.
// 30 x 20, default 1/2 in: qa = 30000 (0.5 / 20)^2 / B = 18.75 / B with B
// 0.539, 0.4914, 0.6264: 34.7866, 38.1563, 29.9330. At q 38.1563 the
// required thickness is 20 sqrt(q B / 30000): 0.523660, 0.5, 0.564524; the
// plate is raised to 5/8.
TEST_F(PartitionPlates, NoPressureTakesWhatTheDefaultCarries) {
    Result r = check({.q = 0});
    EXPECT_NEAR(r.q, 38.1563f, 2e-3);
    EXPECT_NEAR(word(13), 38.1563f, 2e-3);
    EXPECT_NEAR(r.required, 0.564524f, 2e-5);
    EXPECT_FLOAT_EQ(r.t, 0.625f);
    EXPECT_FLOAT_EQ(word(31), 3);
    EXPECT_NEAR(word(14), 0.523660f, 2e-5);
    EXPECT_NEAR(word(15), 0.5f, 2e-5);
    // qa at 5/8: 30000 (0.625 / 20)^2 / B = 29.296875 / B
    EXPECT_NEAR(r.allowed[0], 54.3541f, 2e-3);
    EXPECT_NEAR(r.allowed[2], 46.7703f, 2e-3);

    // Case 1 selected: q = 34.7866, treq of case 1 = 0.5 exactly the default;
    // the governing case is still the one of the three that needs most
    // (case 3: 20 sqrt(34.7866 * 0.6264 / 30000) = 0.539016).
    MASTARR(comp::FrontPartitionRib, 20) = 1;
    r = check({.q = 0});
    EXPECT_NEAR(r.q, 34.7866f, 2e-3);
    EXPECT_NEAR(r.required, 0.5f, 2e-5);
    EXPECT_FLOAT_EQ(r.t, 0.5f);
    EXPECT_FLOAT_EQ(word(31), 3);
    EXPECT_NEAR(word(16), 0.539016f, 2e-5);
}

// A channel pass partition of 704 x 629 mm (704 mm channel, carbon steel,
// TEMA default 1/2 in = 12.7 mm), 10 mm given, S 154.667 N/mm2, no pressure
// difference given, in US, SI and metric units. The difference is what the
// default carries, qa(1) = 1.5 S (12.7 / b)^2 / B1, so the required
// thickness is 12.7 sqrt(B(j) / B1) in every unit system.
// 629 mm: r = R = 1.119237, B1 = 0.307 + 0.238474 x 0.232 = 0.362326,
//   B3 = 0.4182 + 0.596184 x 0.1026 = 0.479368: 12.7 x 1.150230 = 14.6079 mm;
//   q = 232.0005 x (12.7 / 629)^2 / 0.362326 = 0.261033 N/mm2 = 2.61033 bar
//   = 37.8597 psi.
// 627 mm (the metric job): r = 1.122807, B1 = 0.363982, B3 = 0.481200:
//   12.7 x 1.149799 = 14.6024 mm; S = 154.667 / 9.80665 = 15.77164 kg/mm2,
//   q = 23.65746 x (12.7 / 627)^2 / 0.363982 = 0.0266660 kg/mm2 = 2.66660 kg/cm2.
// A 10 mm plate is short in every system: 356 with 10 mm and the required.
TEST_F(PartitionPlates, PressureDifferenceFromTheDefaultInEveryUnitSystem) {
    constexpr float In = 25.4f;
    struct Case {
        float system, mm, width, stress, factor;
        float required, q;  // in the job's units
    };
    const Case cases[] = {
        {1, In, 629, 154.667f / 0.006894757f, 1.0f, 14.6079f / In, 37.8597f},
        {2, 1, 629, 154.667f, 0.1f, 14.6079f, 2.61033f},
        {3, 1, 627, 154.667f / 9.80665f, 0.01f, 14.6024f, 2.66660f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        next();
        if (c.system == 1) inches();
        else millimetres(), units(c.system);
        const float u = c.system == 1 ? 1.0f : In;
        const Plate p{.length = 704 / c.mm, .width = c.width / c.mm, .stress = c.stress, .diameter = 704 / c.mm,
                      .u = u, .t = 10 / c.mm, .code = 4, .q = 0, .factor = c.factor};
        const Result r = check(p);
        EXPECT_NEAR(r.required, c.required, 2e-5 * c.required);
        EXPECT_NEAR(r.q, c.q, 2e-5 * c.q);
        EXPECT_NEAR(word(13), c.q, 2e-5 * c.q);
        EXPECT_FLOAT_EQ(r.t, 10 / c.mm);
        EXPECT_FLOAT_EQ(word(31), 3);
        const std::vector<test::Posted> said = posted();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].number, 356);
        EXPECT_NEAR(said[0].value2, c.required, 2e-5 * c.required);
    }
}

// 30 x 20 in, S 20000, TEMA default 1/2 in. At 50 psi case 3 needs
// 20 sqrt(50 * 0.6264 / 30000) = 0.646220; at 10 psi 0.288998.
TEST_F(PartitionPlates, GivenThicknessMessages) {
    struct Case {
        const char* what;
        std::int64_t component;
        float t, q, cls;
        std::vector<test::Posted> said;
    };
    const Case cases[] = {
        {"below required: 356, stays", 44, 0.5f, 50, 1, {{356, "Warning", 44, 0.5f, 0.64622f}}},
        {"covers, below default: 753", 45, 0.4375f, 10, 1, {{753, "Warning", 45, 0.4375f, 0.5f}}},
        {"no 753 without TEMA class", 45, 0.4375f, 10, 4, {}},
        {"covers and default", 44, 0.5f, 10, 1, {}},
        // the longitudinal baffle is never raised; its default is word 33
        {"baffle below required", 114, 0.25f, 10, 1, {{356, "Warning", 114, 0.25f, 0.367615f}}},
        {"baffle below its default", 114, 0.1875f, 0.1f, 1, {{753, "Warning", 114, 0.1875f, 0.25f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        next();
        Plate p{.t = c.t, .cls = c.cls, .component = c.component, .q = c.q};
        if (c.component == 114) p.length = 120, p.width = 23.25f, p.diameter = 23.25f;
        const Result r = check(p);
        EXPECT_FLOAT_EQ(r.t, c.t);
        const std::vector<test::Posted> said = posted();
        ASSERT_EQ(said.size(), c.said.size());
        for (std::size_t i = 0; i < said.size(); ++i) {
            EXPECT_EQ(said[i].number, c.said[i].number);
            EXPECT_EQ(said[i].kind, c.said[i].kind);
            EXPECT_EQ(said[i].component, c.said[i].component);
            EXPECT_NEAR(said[i].value1, c.said[i].value1, 1e-4);
            EXPECT_NEAR(said[i].value2, c.said[i].value2, 1e-4);
        }
    }
}

// A plate without length, width or stress is not checked: a progress line,
// the starting thickness, zeros and no NaN in the record.
TEST_F(PartitionPlates, NoPlateNoCheck) {
    const Plate plates[] = {{.length = 0}, {.width = -1}, {.stress = 0}};
    for (const Plate& p : plates) {
        next();
        const Result r = check(p);
        EXPECT_FLOAT_EQ(r.t, 0.5f);
        EXPECT_EQ(r.required, 0.0f);
        for (float a : r.allowed) EXPECT_EQ(a, 0.0f);
        for (int n = 1; n <= 33; ++n) EXPECT_FALSE(std::isnan(word(n))) << n;
        EXPECT_EQ(word(31), 0.0f);
        EXPECT_EQ(host_.rec().progress.size(), 1u);
        EXPECT_TRUE(posted().empty());
    }
}

}  // namespace
}  // namespace pyrle
