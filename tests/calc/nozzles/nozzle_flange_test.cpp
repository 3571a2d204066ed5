// The nozzle flange: its branches by flange type, the design case handed to the
// joint design (a double here, answering by pass), the write-back, the stored
// design, the MAWP entries of flange and bolting, the cold rating temperature,
// the hub a given flange brings, the lap-joint ring and the trace lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calc/nozzles/nozzle_flanges.h"
#include "calc/shells/section_store.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

struct DesignCall {
    float component;
    Array1<float, 500> conditions;
};

struct FlangeDoubles {
    std::vector<DesignCall> designs;
    // Set B words by pass (CMPCND word 18): (word, record) -> value.
    std::map<float, std::map<std::pair<int, int>, float>> answers;
    std::map<float, float> ambientStress;  // by material
    std::map<float, float> weldFlag;       // by material
    std::map<float, std::map<int, float>> header;  // by material, PROPRES words
    std::vector<float> stressTemperatures;
};

FlangeDoubles& flangeDoubles() {
    static FlangeDoubles d;
    return d;
}

void fakeDesign() {
    flangeDoubles().designs.push_back({CURCMP(), CMPCND});
    for (const auto& [at, value] : flangeDoubles().answers[CMPCND(18)]) COMPRSLT.B(at.first, at.second) = value;
}

void fakeProp(std::int64_t code, float material, float& temperature, float, float) {
    for (std::int64_t k = 1; k <= 30; ++k) PROPRES(k) = 0.0f;
    if (code == 5) {
        flangeDoubles().stressTemperatures.push_back(temperature);
        PROPRES(1) = flangeDoubles().ambientStress[material];
        temperature = 9999.0f;  // as the service may hand it back
    } else if (code == 1) {
        for (const auto& [word, value] : flangeDoubles().header[material]) PROPRES(word) = value;
    }
}

void fakeNotes(float material, Text<3>&, std::int64_t, float&, float, float, float&, float& weldFlag) {
    weldFlag = flangeDoubles().weldFlag[material];
}

constexpr std::int64_t F = 83;  // the flange of nozzle 3

class NozzleFlange : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        begin();
    }
    void TearDown() override {
        nozzleFlangeCalls = defaultNozzleFlangeCalls();
        SectionTest::TearDown();
    }
    void begin() {
        flangeDoubles() = FlangeDoubles{};
        nozzleFlangeCalls.spcfl = fakeDesign;
        nozzleFlangeCalls.prop = fakeProp;
        nozzleFlangeCalls.mdmtcm = fakeNotes;
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::OutputUnitSystem) = 1.0f;
        RUNSET(run::StandardLengthFactor) = 1.0f;
        RUNSET(run::ShellDesignPressure) = 150.0f;
        RUNSET(run::TubeDesignPressure) = 300.0f;
        CURCOD() = DesignCodeSpec() = 1.0f;
        TEMCLS() = 2.0f;
        MASTARR(comp::ShellSide, ZNO) = 400.0f;
        MASTARR(comp::TubeSide, ZNO) = 500.0f;
        cells::ShellAmbientTemperature() = 80.0f;
        cells::TubeAmbientTemperature() = 90.0f;
        MASTARR(F - 20, ZMAT) = 1109.0f;
        MASTARR(F, ZMAT) = 1130.0f;
        MASTARR(F, ZNO) = 2.0f;
        MASTARR(F, ZDIMH) = 0.0625f;
        MASTARR(F + 50, ZMAT) = 1159.0f;
        MASTARR(F + 90, ZMAT) = 1300.0f;
        MASTARR(F + 90, ZTKS) = 0.125f;
        MASTARR(F + 90, ZDIMC) = 3.0f;
        // A 6 in schedule 40 neck: corroded bore 6.315, wall 0.28, allowance
        // 0.125, so the uncorroded bore is 6.065.
        nozzle_ = {};
        nozzle_(1) = 6.315f;
        nozzle_(4) = 0.28f;
        nozzle_(5) = 6.625f;
        nozzle_(13) = 0.125f;
        nozzle_(14) = 1109.0f;
        flangeDoubles().ambientStress[1109.0f] = 20000.0f;
        flangeDoubles().answers[0.0f] = {{{6, 1}, 11.0f},   {{7, 1}, 9.5f},    {{8, 1}, 7.5f},   {{9, 1}, 8.0f},
                                   {{10, 1}, 0.75f},  {{11, 1}, 0.5f},   {{30, 1}, 2.5f},  {{31, 1}, 1.125f},
                                   {{45, 1}, 0.2f},   {{86, 2}, 3.0f},   {{13, 1}, 285.0f}, {{67, 1}, 290.0f},
                                   {{17, 1}, 300.0f}, {{71, 1}, 310.0f}};
        flangeDoubles().answers[2.0f] = {{{13, 1}, 270.0f}, {{67, 1}, 275.0f}, {{17, 1}, 280.0f}, {{71, 1}, 295.0f},
                                   {{86, 2}, 4.0f}};
        flangeDoubles().answers[1.0f] = {{{13, 1}, 320.0f}, {{67, 1}, 325.0f}, {{17, 1}, 330.0f}, {{71, 1}, 335.0f}};
    }
    void flange(float type, std::int64_t side = 124) {
        MASTARR(F, ZTYP) = type;
        B_NOZFLG(F, side, nozzle_);
    }
    static const std::vector<DesignCall>& designs() { return flangeDoubles().designs; }

    Array1<float, 50> nozzle_{};
};

// Weld-neck flange of a hub type 40 on the shell side, nothing given.
TEST_F(NozzleFlange, DesignedFlangeCaseWriteBackStoreAndRatings) {
    flangeDoubles().weldFlag[1109.0f] = 1.0f;
    for (std::int64_t w = 221; w <= 270; ++w) CMPCND(w) = 7.0f;
    flange(40.0f);
    ASSERT_EQ(designs().size(), 3u);

    const DesignCall& first = designs()[0];
    EXPECT_FLOAT_EQ(first.component, 83.0f);
    const std::map<int, float> words{{2, 150},  {4, 400},   {5, 1},     {6, 2},      {11, 1},   {15, 1},
                                     {18, 0},   {51, 40},   {52, 1130}, {70, 83},    {90, 83},  {92, 1159},
                                     {110, 133}, {111, 2},  {112, 1300}, {117, 0.125f}, {121, 3}, {122, 0.0625f},
                                     {171, 6.315f}, {174, 0.28f}, {175, 6.625f}, {183, 0.125f}, {184, 1109}};
    for (int w = 1; w <= 270; ++w) {
        const auto it = words.find(w);
        const float expected = it != words.end() ? it->second : (w == 16 ? first.conditions(16) : 0.0f);
        if (w > 170 && w <= 220 && it == words.end()) continue;  // the rest of the neck record
        EXPECT_FLOAT_EQ(first.conditions(w), expected) << "word " << w;
    }
    // 20000 freed of the weld factor: 20000 / 0.85, at 70 F.
    EXPECT_NEAR(first.conditions(16), 23529.41f, 0.01f);
    EXPECT_EQ(flangeDoubles().stressTemperatures, std::vector<float>{70.0f});

    // Written back: bore of a hub type the neck's, hub length and slope taken.
    const std::vector<test::Cell> cells{{F, ZOD, 11.0f},       {F, ZTKS, 1.125f},     {F, ZDIMA, 6.065f},
                                        {F, ZDIMC, 2.5f},      {F, ZDIMG, 0.2f},      {F, ZDIME, 3.0f},
                                        {F + 50, ZDIMA, 9.5f}, {F + 50, ZOD, 0.75f},  {F + 50, ZNO, 8.0f},
                                        {F + 90, ZOD, 7.5f},   {F + 90, ZDIMA, 0.5f}};
    for (const test::Cell& c : cells)
        EXPECT_FLOAT_EQ(MASTARR(c.row, c.column), c.value) << "row " << c.row << " column " << c.column;

    // The design, not a rating, is stored.
    std::int64_t status = 9;
    DSKIO(1, 1, 5, F, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(COMPRSLT.A(13, 1), 285.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(86, 2), 3.0f);

    // The ratings take the written-back flange and the designed hub.
    for (std::size_t k : {1u, 2u}) {
        const Array1<float, 500>& c = designs()[k].conditions;
        EXPECT_FLOAT_EQ(c(55), 11.0f);
        EXPECT_FLOAT_EQ(c(56), 9.5f);
        EXPECT_FLOAT_EQ(c(57), 1.125f);
        EXPECT_FLOAT_EQ(c(58), 2.5f);
        EXPECT_FLOAT_EQ(c(59), 0.2f);
        EXPECT_FLOAT_EQ(c(95), 0.75f);
        EXPECT_FLOAT_EQ(c(96), 8.0f);
        EXPECT_FLOAT_EQ(c(115), 7.5f);
        EXPECT_FLOAT_EQ(c(116), 0.5f);
    }
    EXPECT_FLOAT_EQ(designs()[1].conditions(18), 2.0f);
    EXPECT_FLOAT_EQ(designs()[1].conditions(4), 400.0f);
    EXPECT_FLOAT_EQ(designs()[2].conditions(18), 1.0f);
    EXPECT_FLOAT_EQ(designs()[2].conditions(4), 80.0f);

    const float flangeRow[6] = {400, 270, 275, 80, 320, 325};
    const float boltRow[6] = {400, 280, 295, 80, 330, 335};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_FLOAT_EQ(MAWPTAB(F, k), flangeRow[k - 1]) << k;
        EXPECT_FLOAT_EQ(MAWPTAB(F + 50, k), boltRow[k - 1]) << k;
    }
    // The ratings' second records go with them.
    EXPECT_FLOAT_EQ(COMPRSLT.B(86, 2), 0.0f);
    // Type 40 gets no ring.
    EXPECT_FLOAT_EQ(MASTARR(F + 60, ZMAT), 0.0f);
}

// What each flange type does: designed (three calls) or not, the bore, the
// hub words taken back, the default hub words handed in, the weld dimension.
TEST_F(NozzleFlange, BranchesByFlangeType) {
    RUNSET(run::SlipOnHubLength) = 3.0f;
    RUNSET(run::SlipOnWeld) = 0.25f;
    struct Case {
        float type;
        std::size_t calls;
        float bore, hubLength, hubSlope;  // written back (preset 5, 6, 7)
        float given58, given59;           // first call's words 58 and 59
        float weld;                        // ZDIME (preset 8)
    };
    const float neck = 6.065f, outside = 6.75f;  // 6.625 + 0.125
    const std::vector<Case> cases{
        {14, 3, neck, 6, 7, 0, 0, 3.0f},        {30, 3, outside, 6, 7, 0, 0, 3.0f},
        {39, 3, outside, 6, 7, 0, 0, 3.0f},     {40, 3, neck, 2.5f, 0.2f, 0, 0, 3.0f},
        {41, 3, neck, 2.5f, 0.2f, 3.0f, 0.25f, 3.0f}, {42, 3, neck, 6, 7, 3.0f, 0, 3.0f},
        {43, 0, 5, 6, 7, 0, 0, 8},              {49, 0, 5, 6, 7, 0, 0, 8},
        {50, 0, 5, 6, 7, 0, 0, 0.155f},         {52, 0, 5, 6, 7, 0, 0, 0.155f},
        {53, 0, 5, 6, 7, 0, 0, 8},              {54, 0, 5, 6, 7, 0, 0, 0.155f / 0.707f},
        {55, 0, 5, 6, 7, 0, 0, 8},
    };
    for (const Case& c : cases) {
        flangeDoubles().designs.clear();
        MASTARR(F, ZOD) = 0.0f;
        MASTARR(F, ZDIMA) = 5.0f;
        MASTARR(F, ZDIMC) = 6.0f;
        MASTARR(F, ZDIMG) = 7.0f;
        MASTARR(F, ZDIME) = 8.0f;
        flange(c.type);
        const std::string name = "type " + std::to_string(c.type);
        ASSERT_EQ(designs().size(), c.calls) << name;
        EXPECT_FLOAT_EQ(MASTARR(F, ZDIMA), c.bore) << name;
        EXPECT_FLOAT_EQ(MASTARR(F, ZDIMC), c.hubLength) << name;
        EXPECT_FLOAT_EQ(MASTARR(F, ZDIMG), c.hubSlope) << name;
        EXPECT_NEAR(MASTARR(F, ZDIME), c.weld, 1e-6f) << name;
        if (c.calls > 0) {
            EXPECT_FLOAT_EQ(designs()[0].conditions(58), c.given58) << name;
            EXPECT_FLOAT_EQ(designs()[0].conditions(59), c.given59) << name;
        }
    }
}

// A flange of given dimensions hands them to the design with its own hub,
// whatever the flange designed before it had.
TEST_F(NozzleFlange, GivenFlangeBringsItsOwnHub) {
    flange(40.0f);  // designs a hub of 2.5 and 0.2
    const std::int64_t g = 84;
    MASTARR(g - 20, ZMAT) = 1109.0f;
    MASTARR(g, ZTYP) = 40.0f;
    MASTARR(g, ZOD) = 12.0f;
    MASTARR(g, ZTKS) = 1.25f;
    MASTARR(g, ZDIMC) = 1.75f;
    MASTARR(g + 50, ZDIMA) = 10.0f;
    MASTARR(g + 50, ZOD) = 0.625f;
    MASTARR(g + 50, ZNO) = 12.0f;
    MASTARR(g + 90, ZOD) = 8.0f;
    MASTARR(g + 90, ZDIMA) = 0.4375f;
    flangeDoubles().designs.clear();
    B_NOZFLG(g, 124, nozzle_);
    ASSERT_EQ(designs().size(), 3u);
    const Array1<float, 500>& c = designs()[0].conditions;
    const std::map<int, float> given{{55, 12.0f}, {56, 10.0f}, {57, 1.25f}, {58, 1.75f}, {59, 0.0f},
                                     {95, 0.625f}, {96, 12.0f}, {115, 8.0f}, {116, 0.4375f}};
    for (const auto& [w, v] : given) EXPECT_FLOAT_EQ(c(w), v) << "word " << w;
}

// Tube side: its pressure, temperature and cold temperature. Where the cold
// temperature is 0, the ambient one: 70 F, 21.1 C in SI and metric units, 20 C
// under design codes 2 to 4; the ambient stress is asked there too.
TEST_F(NozzleFlange, SideAndColdRatingTemperature) {
    flange(30.0f, 125);
    ASSERT_EQ(designs().size(), 3u);
    EXPECT_FLOAT_EQ(designs()[0].conditions(2), 300.0f);
    EXPECT_FLOAT_EQ(designs()[0].conditions(4), 500.0f);
    EXPECT_FLOAT_EQ(designs()[2].conditions(4), 90.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(F, 1), 500.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(F, 4), 90.0f);

    struct Case {
        float units, code, ambient;
    };
    for (const Case& c : std::vector<Case>{{1, 1, 70.0f}, {2, 1, 21.11111f}, {3, 1, 21.11111f},
                                           // The European ambient is 20 C in the job's unit: 68 F.
                                           {1, 2, 68.0f},
                                           {2, 4, 20.0f}}) {
        begin();
        RUNSET(run::OutputUnitSystem) = UNITSY() = c.units;
        CURCOD() = c.code;
        cells::TubeAmbientTemperature() = 0.0f;
        flange(30.0f, 125);
        const std::string name = "units " + std::to_string(c.units) + " code " + std::to_string(c.code);
        ASSERT_EQ(designs().size(), 3u) << name;
        EXPECT_NEAR(designs()[2].conditions(4), c.ambient, 1e-4f) << name;
        ASSERT_EQ(flangeDoubles().stressTemperatures.size(), 1u) << name;
        EXPECT_NEAR(flangeDoubles().stressTemperatures[0], c.ambient, 1e-4f) << name;
        // Without the weld-factor flag the stress is the table's own.
        EXPECT_FLOAT_EQ(designs()[0].conditions(16), 20000.0f) << name;
    }
}

// The ring's material: its own, the counterpart named in word 7 of the nozzle
// material's record, the nozzle's own (1112 here) for group 51 or 101, else
// 1109 for class below 2 and 1124 otherwise.
TEST_F(NozzleFlange, LapJointRing) {
    struct Case {
        float type, own;
        std::map<int, float> header;
        float material;
    };
    const std::vector<Case> cases{
        {53, 1200, {{7, 1130}}, 1200},   {53, 0, {{7, 1130}, {4, 51}}, 1130}, {53, 0, {{4, 51}, {5, 3}}, 1112},
        {53, 0, {{4, 101}}, 1112},       {53, 0, {{4, 60}, {5, 1}}, 1109},    {53, 0, {{4, 60}, {5, 3}}, 1124},
        {31, 0, {{5, 2}}, 1124},         {32, 0, {{7, 0.5f}, {5, 0}}, 1109},
    };
    for (const Case& c : cases) {
        begin();
        MASTARR(F - 20, ZMAT) = 1112.0f;
        flangeDoubles().header[1112.0f] = c.header;
        MASTARR(F + 60, ZMAT) = c.own;
        MASTARR(F + 90, ZOD) = 7.25f;
        flange(c.type);
        const std::string name = "type " + std::to_string(c.type) + " case for " + std::to_string(c.material);
        EXPECT_FLOAT_EQ(MASTARR(F + 60, ZMAT), c.material) << name;
        EXPECT_FLOAT_EQ(MASTARR(F + 60, ZTKS), 0.28f) << name;
        EXPECT_FLOAT_EQ(MASTARR(F + 60, ZDIMA), 6.065f) << name;
        // The gasket's outside diameter: given for 53, designed for 31 and 32.
        EXPECT_FLOAT_EQ(MASTARR(F + 60, ZOD), c.type == 53.0f ? 7.25f : 7.5f) << name;
    }
}

// A neck record without wall or bore leaves the ring the flange's thickness and
// bore.
TEST_F(NozzleFlange, RingWithoutNeckValuesTakesTheFlangeOnes) {
    nozzle_ = {};
    MASTARR(F, ZTKS) = 0.875f;
    MASTARR(F, ZDIMA) = 4.5f;
    MASTARR(F + 60, ZMAT) = 1109.0f;
    flange(53.0f);
    EXPECT_FLOAT_EQ(MASTARR(F + 60, ZTKS), 0.875f);
    EXPECT_FLOAT_EQ(MASTARR(F + 60, ZDIMA), 4.5f);
}

TEST_F(NozzleFlange, OnlyNozzleFlangesAndSideRows) {
    for (const auto& [f, side] : std::vector<std::pair<std::int64_t, std::int64_t>>{{80, 124}, {91, 124}, {83, 123}}) {
        if (f >= 81 && f <= 90) MASTARR(f, ZTYP) = 30.0f;
        B_NOZFLG(f, side, nozzle_);
    }
    EXPECT_TRUE(designs().empty());
    EXPECT_FLOAT_EQ(CURCMP(), 0.0f);
}

TEST_F(NozzleFlange, TraceLinesWhenTheHeadingAsksForThem) {
    RUNCTL.file(role::Console) = 56;
    TRCKEYS.line[0].set("TRAC");
    flange(45.0f);
    const std::vector<std::string>& lines = host_.rec().progress;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], " +++ Enter B_NOZFLG +++");
    EXPECT_EQ(lines[1], " --- Exit B_NOZFLG ---");

    TRCKEYS.line[0].set("XTRAC");
    flange(45.0f);
    EXPECT_EQ(host_.rec().progress.size(), 2u);
}

}  // namespace
}  // namespace pyrle
