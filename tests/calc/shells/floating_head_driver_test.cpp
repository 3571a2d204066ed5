// The inside floating head's driver: what it gathers for the calculation, what
// it makes of the calculation's answers (given here by a double), the backing
// ring, the stores, the MAWP passes and the shell cover cylinder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "calc/shells/driver_calls.h"
#include "calc/shells/floating_head.h"
#include "calc/shared/pressure_parts.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "driver_doubles.h"

namespace pyrle::test {
namespace {

// ---- The calculation's double: one scripted answer per pass -----------------

struct PassAnswer {
    float flangeOd = 0.0f;
    std::vector<WordValue> setB;    // R.w of set B
    std::vector<WordValue> cover1;  // C1.w
    float flangeChecked = 0.0f;     // the closing check's flange thickness of the pass
};
struct CalcDouble {
    std::vector<FhData> seen;         // the block at each call
    std::vector<PassAnswer> answers;  // by call; the last answers the rest
    float looseRing = 0.0f, ringMinimum = 0.0f;
    std::vector<WordValue> cover2;  // C2.n, at every call
};
CalcDouble calc;

void calcDouble(FhData& data, float& flangeOd, WorkRecord& c1, WorkRecord& c2) {
    calc.seen.push_back(data);
    TSFXRS.floatingHead.looseRingThickness = calc.looseRing;
    TSFXRS.floatingHead.ringMinimum = calc.ringMinimum;
    if (calc.answers.empty()) return;
    const std::size_t k = std::min(calc.seen.size(), calc.answers.size()) - 1;
    const PassAnswer& a = calc.answers[k];
    flangeOd = a.flangeOd;
    if (a.flangeChecked > 0.0f) TSFXRS.floatingHead.flangeChecked[static_cast<int>(data(76))] = a.flangeChecked;
    for (const WordValue& w : a.setB) COMPRSLT.B(w.word, w.record) = w.value;
    for (const WordValue& w : a.cover1) coverWord1(c1, w.word) = w.value;
    for (const WordValue& w : calc.cover2) coverWord2(c2, w.word) = w.value;
}

// ---- The shell cover cylinder's double ---------------------------------------

struct CylinderDouble {
    std::vector<float> od, id;  // MASTARR(4,3) and (4,13) at each call
    float outside = 0.0f, wall = 0.0f;  // R1.5 and R1.4 it answers
    float idAfter = -1.0f;              // MASTARR(4,13) it leaves, when not negative
    bool stop = false;
};
CylinderDouble cylinder;

void cylinderDouble(std::int64_t, std::int64_t, float) {
    cylinder.od.push_back(MASTARR(comp::ShellCoverCylinder, col::OutsideDiameter));
    cylinder.id.push_back(MASTARR(comp::ShellCoverCylinder, col::InsideDiameter));
    COMPRSLT.B(5, 1) = cylinder.outside;
    COMPRSLT.B(4, 1) = cylinder.wall;
    COMPRSLT.B(12, 1) = 2.0f;
    if (cylinder.idAfter >= 0.0f) MASTARR(comp::ShellCoverCylinder, col::InsideDiameter) = cylinder.idAfter;
    if (cylinder.stop) RUNSET(run::StopRequest) = 1.0f;
}

// ---- Materials: class (word 5), plate or pipe (word 4), bolting word 20 ------

struct DriverMaterial {
    float materialClass = 1.0f;
    float form = 60.0f;  // above 50: plate
    float word20 = 0.0f;
    float allowable = 0.0f;
};
std::map<std::int64_t, DriverMaterial>& driverMaterials() {
    static std::map<std::int64_t, DriverMaterial> m;
    return m;
}
void materialLibrary(float* selector, float*, float*, float*, std::int64_t* material, float*, float* values,
                     std::int64_t* status, char*, std::int32_t) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    const auto it = driverMaterials().find(*material);
    if (it == driverMaterials().end()) {
        *status = 2;
        return;
    }
    *status = 0;
    switch (static_cast<int>(*selector)) {
        case 1:
            values[0] = static_cast<float>(*material);
            values[3] = it->second.form;
            values[4] = it->second.materialClass;
            values[19] = it->second.word20;
            break;
        case 146: values[0] = it->second.allowable; break;
        default: break;
    }
}

constexpr float CarbonSteel = 1511, Stainless = 1512, PipeSteel = 1513, Bolting = 1514;

class FloatingHeadDriverTest : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        driverMaterials() = {{1511, {1.0f, 60.0f, 0.0f, 20000.0f}},
                       {1512, {5.0f, 60.0f, 0.0f, 18000.0f}},
                       {1513, {1.0f, 10.0f, 0.0f, 17100.0f}},
                       {1514, {1.0f, 60.0f, 105000.0f, 25000.0f}}};
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = materialLibrary;
        host_.apply();
        job();
    }
    void TearDown() override {
        ResetFloatingHeadDriverRun();
        DriverTest::TearDown();
    }
    // A split-ring floating head in US units with a 1/16 in increment; no
    // MAWP passes unless a test asks for them.
    void job() {
        next(1.0f);
        ResetFloatingHeadDriverRun();
        driverCalls.sifhf = &calcDouble;
        driverCalls.cylndr = &cylinderDouble;
        calc = {};
        cylinder = {};
        MAWPTAB = {};
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::CalculationStarted) = 0.0f;
        MASTARR(comp::RearHeadCylinder, col::Type) = 55.0f;
        MASTARR(comp::RearHeadCover, col::Type) = 1.0f;
        MASTARR(comp::RunWideSelectors, 12) = 1.0f;
        MASTARR(comp::RunWideSelectors, 2) = 1.0f;
        MASTARR(comp::ShellSide, col::CorrosionAllowance) = 0.125f;
        MASTARR(comp::FloatingHead, col::Type) = 1.0f;
        MASTARR(comp::FloatingHead, col::BackingRingType) = 1.0f;
    }
    float word(std::int64_t w, std::size_t pass = 0) { return calc.seen.at(pass)(w); }
};

// ---- Kinds -------------------------------------------------------------------

TEST_F(FloatingHeadDriverTest, KindNineHasNoBackingRingAndLeavesTheShellCoverAlone) {
    MASTARR(comp::RearHeadCylinder, col::Type) = 60.0f;
    MASTARR(comp::FloatingHead, col::Material) = CarbonSteel;
    MASTARR(comp::ShellCoverCylinder, col::Material) = PipeSteel;
    calc.answers = {{30.0f, {{5, 2.0f}}, {}}};
    B_IFHFL();
    ASSERT_EQ(calc.seen.size(), 1u);
    EXPECT_EQ(word(30), 9.0f);
    EXPECT_EQ(word(9), 0.0f);   // no ring material ...
    EXPECT_EQ(word(31), 0.0f);  // ... and no ring type
    EXPECT_EQ(MASTARR(comp::FloatingHead, col::Thickness), 0.0f);
    EXPECT_EQ(MASTARR(comp::FloatingHead, col::DimJ), 0.0f);
    EXPECT_TRUE(cylinder.od.empty());

    job();
    MASTARR(comp::RearHeadCylinder, col::Type) = 59.0f;
    MASTARR(comp::FloatingHead, col::Material) = CarbonSteel;
    MASTARR(comp::ShellCoverCylinder, col::Material) = PipeSteel;
    calc.answers = {{30.0f, {{5, 2.0f}}, {}}};
    cylinder.outside = 40.0f;
    B_IFHFL();
    EXPECT_EQ(word(30), 5.0f);
    EXPECT_EQ(word(9), CarbonSteel);
    EXPECT_EQ(word(31), 1.0f);
    EXPECT_GT(MASTARR(comp::FloatingHead, col::Thickness), 0.0f);
    EXPECT_EQ(cylinder.od.size(), 1u);
}

// ---- Cover geometry and depth ------------------------------------------------

TEST_F(FloatingHeadDriverTest, CoverDepthByType) {
    struct Case {
        int type;
        float t, D, Lc, r, q, handedAs, depth, straight;
    };
    // Straight flange 1.5 for the types that have one.
    //  2: 1.5 + 0.5 + ((41 - 1)/2)/2 = 12 (q taken as 2)
    //  3: 1.5 + 40 - sqrt(36^2 - 16.5^2) = 41.5 - sqrt(1023.75) = 9.50391 -> 9.5625
    //  5: 0.5 + 40 - sqrt(40^2 - 20^2) = 40.5 - 34.64102 = 5.85898 -> 5.875
    //  7: 41/2 = 20.5
    const Case cases[] = {{2, 0.5f, 41.0f, 0.0f, 0.0f, 0.0f, 2.0f, 12.0f, 1.5f},
                          {3, 0.5f, 41.0f, 40.0f, 4.0f, 0.0f, 3.0f, 9.5625f, 1.5f},
                          {5, 0.5f, 40.0f, 40.0f, 0.0f, 0.0f, 1.0f, 5.875f, 1.5f},
                          {7, 0.5f, 41.0f, 0.0f, 0.0f, 0.0f, 7.0f, 20.5f, 1.5f},
                          {1, 0.5f, 41.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        job();
        RUNSET(run::TwoInchesOr50mm) = 1.5f;
        MASTARR(comp::RearHeadCover, col::Type) = static_cast<float>(c.type);
        calc.answers = {{0.0f, {}, {{4, c.t}, {5, c.D}, {18, c.Lc}, {19, c.r}, {21, c.q}}}};
        B_IFHFL();
        const std::string what = "type " + std::to_string(c.type);
        EXPECT_EQ(word(21), c.handedAs) << what;
        EXPECT_FLOAT_EQ(MASTARR(comp::RearHeadCover, col::CoverHeight), c.depth) << what;
        EXPECT_EQ(MASTARR(comp::RearHeadCover, col::StraightFlange), c.straight) << what;
        EXPECT_EQ(MASTARR(comp::RearHeadCover, col::Thickness), c.t) << what;
        EXPECT_EQ(MASTARR(comp::RearHeadCover, col::OutsideDiameter), c.D) << what;
        EXPECT_EQ(MASTARR(comp::RearHeadCover, col::CrownRadius), c.Lc) << what;
    }
}

TEST_F(FloatingHeadDriverTest, DepthWithoutARealRootIsSaidAndNotWritten) {
    // 5: 10^2 - 20^2 < 0; 3: (10 - 2)^2 - (20 - 2)^2 < 0.
    for (const float type : {5.0f, 3.0f}) {
        job();
        host_.rec().messages.clear();
        MASTARR(comp::RearHeadCover, col::Type) = type;
        MASTARR(comp::RearHeadCover, col::CoverHeight) = 3.0f;
        calc.answers = {{0.0f, {}, {{4, 0.5f}, {5, 40.0f}, {18, 10.0f}, {19, 2.0f}}}};
        B_IFHFL();
        EXPECT_EQ(MASTARR(comp::RearHeadCover, col::CoverHeight), 3.0f) << type;
        int said = 0;
        for (const std::string& line : host_.rec().messages) said += line.find("depth not computable") != std::string::npos;
        EXPECT_EQ(said, 1) << type;
        EXPECT_TRUE(std::isfinite(MASTARR(comp::RearHeadCover, col::CoverHeight)));
    }
}

// ---- Pressures ----------------------------------------------------------------

TEST_F(FloatingHeadDriverTest, PressuresWithTheDifferentialDesign) {
    struct Case {
        float code, item101, shell, tube, shellVacuum, tubeVacuum, given1, given2, p1, p2;
    };
    // RUNSET 76/77 (design pressures) are 300/400 throughout.
    const Case cases[] = {
        {1, 2, 100, 100, 0, 0, 0, 0, 0.0f, 0.0001f},   // equal: P2 takes the token value
        {1, 2, 150, 100, 0, -15, 0, 0, 50.0f, -15.0f},  // shell higher: tube vacuum
        {1, 2, 100, 150, 0, 0, 0, 0, 0.00001f, 50.0f},  // tube higher: token on the shell side
        {1, 2, 100, 150, -14.7f, 0, 0, 0, -14.7f, 50.0f},
        {1, 1, 100, 150, 0, 0, 0, 0, 300.0f, 400.0f},   // no differential design
        {2, 2, 100, 150, 0, 0, 0, 0, 300.0f, 400.0f},   // not under the second code
        {1, 2, 100, 100, 0, 0, 7, 9, 7.0f, 9.0f},       // given pressures win
    };
    for (const Case& c : cases) {
        job();
        MASTARR(comp::RunWideSelectors, 12) = c.code;
        INPARR(in::DifferentialDesign) = c.item101;
        RUNSET(run::ShellDesignPressure) = c.shell;
        RUNSET(run::TubeDesignPressure) = c.tube;
        RUNSET(run::ShellVacuumPressure) = c.shellVacuum;
        RUNSET(run::TubeVacuumPressure) = c.tubeVacuum;
        RUNSET(run::ShellPressureOverTubeVacuum) = 300.0f;
        RUNSET(run::TubePressureOverShellVacuum) = 400.0f;
        cells::DifferentialOutsidePressure() = c.given1;
        cells::DifferentialInsidePressure() = c.given2;
        B_IFHFL();
        EXPECT_EQ(word(1), c.p1) << c.shell << "/" << c.tube << " code " << c.code;
        EXPECT_EQ(word(2), c.p2) << c.shell << "/" << c.tube << " code " << c.code;
    }
}

// ---- The data block -------------------------------------------------------------

TEST_F(FloatingHeadDriverTest, DataBlockWordsFromTheirSources) {
    struct Source {
        int word;
        int row, column;  // a Master Array cell, or row 0 and an item in column
    };
    // Materials are checked apart: they must be ones the library knows.
    const Source sources[] = {
        {3, 124, 5},   {4, 125, 5},   {5, 32, 11},   {6, 32, 10},   {10, 1, 3},    {11, 1, 4},
        {12, 32, 2},   {14, 125, 8},  {15, 0, 1520}, {16, 0, 2966}, {17, 0, 4008}, {18, 0, 4009},
        {19, 0, 1556}, {22, 45, 13},  {24, 18, 3},   {25, 102, 6},  {26, 102, 5},  {27, 102, 3},
        {28, 32, 3},   {29, 32, 6},   {32, 6, 10},   {34, 0, 1321}, {35, 124, 6},  {36, 125, 6},
        {37, 6, 10},   {39, 6, 12},   {40, 125, 7},  {41, 125, 7},  {42, 6, 4},    {44, 18, 1},
        {45, 6, 11},   {46, 18, 6},   {48, 32, 4},   {49, 32, 8},   {50, 18, 5},   {51, 18, 13},
        {53, 128, 1},  {54, 130, 8},  {55, 102, 9},  {58, 128, 13}, {59, 130, 14}, {61, 0, 3438}};
    std::map<std::pair<int, int>, float> given;
    float v = 1.5f;
    for (const Source& s : sources) {
        if (given.emplace(std::pair{s.row, s.column}, v).second) {
            (s.row == 0 ? INPARR(s.column) : MASTARR(s.row, s.column)) = v;
            v += 1.0f;
        }
    }
    MASTARR(comp::FloatingHeadBolting, col::Material) = Bolting;
    MASTARR(comp::FloatingHeadFlange, col::Material) = CarbonSteel;
    MASTARR(comp::FloatingHead, col::Material) = Stainless;
    MASTARR(comp::RearHeadCover, col::Material) = Stainless;
    MASTARR(comp::FloatingHead, col::Type) = 3.0f;
    MASTARR(comp::RunWideSelectors, 2) = 2.0f;
    MASTARR(comp::RearHeadCover, col::Type) = 7.0f;
    RUNSET(run::ShellPressureOverTubeVacuum) = 300.0f;
    RUNSET(run::TubePressureOverShellVacuum) = 400.0f;
    B_IFHFL();
    for (const Source& s : sources) EXPECT_EQ(word(s.word), (given[{s.row, s.column}])) << "word " << s.word;
    EXPECT_EQ(word(1), 300.0f);
    EXPECT_EQ(word(2), 400.0f);
    EXPECT_EQ(word(7), Bolting);
    EXPECT_EQ(word(8), CarbonSteel);
    EXPECT_EQ(word(9), Stainless);
    EXPECT_EQ(word(33), Stainless);
    EXPECT_EQ(word(13), 2.0f);
    EXPECT_EQ(word(21), 7.0f);
    EXPECT_EQ(word(30), 5.0f);
    EXPECT_EQ(word(31), 3.0f);
    EXPECT_EQ(word(56), 1.0f);
    EXPECT_EQ(word(76), 0.0f);
    EXPECT_EQ(word(60), INPARR(in::RearCoverAllowableGiven));  // the given cover allowable wins
    EXPECT_EQ(MASTARR(comp::FloatingHeadBolting, 17), 105000.0f);

    // Without a given one: the cover material's allowable at 70 F; without item
    // 3438 the ring minimum of the Master Array.
    job();
    MASTARR(comp::RearHeadCover, col::Material) = Stainless;
    MASTARR(comp::FloatingHead, col::RingTubesheetPart) = 0.1875f;
    B_IFHFL();
    EXPECT_EQ(word(60), 18000.0f);
    EXPECT_EQ(word(61), 0.1875f);
}

TEST_F(FloatingHeadDriverTest, RibWidthAndGivenFlangeThickness) {
    struct Case {
        float passes, shellId, given, ribs, item1773, width;
    };
    // 1/4 in up to a 23 in shell, 3/8 in above; halved for one rib.
    const Case cases[] = {{4, 23.4f, 0, 2, 0, 0.25f},  {4, 23.6f, 0, 2, 0, 0.375f}, {4, 30, 0, 1, 0, 0.1875f},
                          {4, 30, 0, 1, 2, 0.375f},    {4, 30, 0.5f, 2, 0, 0.5f},   {2, 30, 0.5f, 2, 0, 0.0f}};
    for (const Case& c : cases) {
        job();
        MASTARR(comp::TubeSide, col::Passes) = c.passes;
        MASTARR(comp::ShellCylinder, col::InsideDiameter) = c.shellId;
        MASTARR(comp::RearPartitionRib, col::GivenRibWidth) = c.given;
        RUNSET(run::RibOption) = c.ribs;
        INPARR(in::RibOption) = c.item1773;
        B_IFHFL();
        EXPECT_EQ(word(57), c.width) << c.shellId << " " << c.ribs;
    }

    // A given total flange thickness of 2.5 with a 0.25 step: word 52 = 2.25
    // designs nothing, and a dish-only cover's R1.31 carries its allowance, so the
    // flange stays as given: MASTARR(18,4) cleared, then R1.31 2.25 + step 0.25 = 2.5.
    job();
    cells::RearHeadStepped() = 1.0f;
    MASTARR(comp::FloatingHeadFlange, col::FlangeStepHeight) = 0.25f;
    MASTARR(comp::FloatingHeadFlange, col::Thickness) = 9.0f;
    MASTARR(comp::FloatingHead, col::GivenFlangeThickness) = 2.5f;
    calc.answers = {{0.0f, {{31, 2.25f}}, {}}};
    B_IFHFL();
    EXPECT_EQ(word(52), 2.25f);
    EXPECT_EQ(TSFXRS.floatingHead.flangeAllowance, 0.125f);
    EXPECT_EQ(MASTARR(comp::FloatingHeadFlange, col::Thickness), 2.5f);
    EXPECT_EQ(MASTARR(comp::FloatingHeadFlange, col::DesignedThickness), 2.25f);
}

// ---- Corrosion allowances -------------------------------------------------------

TEST_F(FloatingHeadDriverTest, CorrosionAllowancesByMaterialClass) {
    struct Case {
        float shell, cover, ring, temcls, code, given11, item3448, caCover, caRing;
    };
    // Shell side 0.25. Classes: carbon steel 1, stainless 5. The ring's
    // allowance shows in a type 3 ring: MASTARR(25,4) = R1.5 (2) + cr2.
    const Case cases[] = {
        {CarbonSteel, CarbonSteel, CarbonSteel, 1, 1, 0, 0, 0.25f, 0.5f},
        {Stainless, CarbonSteel, Stainless, 1, 1, 0, 0, 0.0625f, 0.125f},  // default 1/16
        {Stainless, CarbonSteel, Stainless, 3, 1, 0, 0, 0.125f, 0.25f},    // class R: 1/8
        {Stainless, CarbonSteel, Stainless, 4, 1, 0, 0, 0.0f, 0.0f},
        {Stainless, CarbonSteel, Stainless, 4, 3, 0, 0, 1.0f, 2.0f},
        {CarbonSteel, Stainless, Stainless, 1, 1, 0, 0, 0.0f, 0.0f},
        {Stainless, Stainless, CarbonSteel, 1, 1, 0, 0, 0.25f, 0.5f},
        {Stainless, Stainless, Stainless, 1, 1, 0.1875f, 0, 0.1875f, 0.375f},
        {Stainless, Stainless, Stainless, 1, 1, 0, 0.3125f, 0.25f, 0.3125f},
        {CarbonSteel, CarbonSteel, CarbonSteel, 1, 1, 0, -1, 0.25f, 0.0f},
    };
    for (const Case& c : cases) {
        job();
        MASTARR(comp::ShellSide, col::CorrosionAllowance) = 0.25f;
        MASTARR(comp::ShellCylinder, col::Material) = c.shell;
        MASTARR(comp::RearHeadCover, col::Material) = c.cover;
        MASTARR(comp::FloatingHead, col::Material) = c.ring;
        MASTARR(comp::FloatingHead, col::BackingRingType) = 3.0f;
        MASTARR(comp::RunWideSelectors, 2) = c.temcls;
        MASTARR(comp::RunWideSelectors, 12) = c.code;
        cells::FloatingCoverAllowance() = c.given11;
        INPARR(in::FloatingRingAllowance) = c.item3448;
        calc.answers = {{0.0f, {{5, 2.0f}}, {}}};
        B_IFHFL();
        const std::string what = std::to_string(c.shell) + "/" + std::to_string(c.cover) + " TEMA " +
                                 std::to_string(c.temcls) + " code " + std::to_string(c.code);
        EXPECT_EQ(word(47), c.caCover) << what;
        EXPECT_EQ(MASTARR(comp::FloatingHead, col::Thickness), 2.0f + c.caRing) << what;
        // The ring's page checks its loose-ring thickness with the same allowance.
        EXPECT_EQ(TSFXRS.floatingHead.ringAllowance, c.caRing) << what;
    }
}

TEST_F(FloatingHeadDriverTest, RingClassOutlivesACallButNotTheRun) {
    MASTARR(comp::ShellSide, col::CorrosionAllowance) = 0.25f;
    MASTARR(comp::ShellCylinder, col::Material) = Stainless;
    MASTARR(comp::RearHeadCover, col::Material) = Stainless;
    MASTARR(comp::FloatingHead, col::BackingRingType) = 3.0f;
    MASTARR(comp::FloatingHead, col::Material) = Stainless;
    calc.answers = {{0.0f, {{5, 2.0f}}, {}}};
    B_IFHFL();
    ASSERT_EQ(MASTARR(comp::FloatingHead, col::Thickness), 2.5f);  // 2 + 2 x 0.25 either way: the cover's ca equals the shell's

    // The cover's allowance now differs from the shell side's: 0.0625 by
    // TEMA class C for a carbon-steel cover on a stainless shell.
    const auto again = [&] {
        MASTARR(comp::FloatingHead, col::Material) = 0.0f;
        MASTARR(comp::FloatingHead, col::Thickness) = 0.0f;
        MASTARR(comp::RearHeadCover, col::Material) = CarbonSteel;
        B_IFHFL();
        return MASTARR(comp::FloatingHead, col::Thickness);
    };
    EXPECT_EQ(again(), 2.125f);  // stainless ring kept: 2 + 2 x 0.0625
    ResetFloatingHeadDriverRun();
    EXPECT_EQ(again(), 2.5f);  // a new run knows no ring class: carbon steel's 2 x 0.25
}

// ---- Backing ring ---------------------------------------------------------------

TEST_F(FloatingHeadDriverTest, RingThicknessByRingTypeAndItem159) {
    struct Case {
        float kt, ringType, item159, temcls, tr, thickness;
    };
    // Split-ring value R1.5 = 2, loose-ring value 2.5, cr2 = 2 x 0.125 = 0.25,
    // ring minimum of type 5: 0.375; RUNSET 194 (type 0): 0.1875.
    // Types 3, 4: tr + cr2; others: tr + cr2/2 + max(MASTARR(25,7), cr2/2).
    const Case cases[] = {
        {1, 1, 0, 1, 2.5f, 2.75f},   {1, 1, 0, 4, 2.0f, 2.25f},   {1, 1, 1, 1, 2.5f, 2.75f},
        {1, 1, 2, 1, 2.0f, 2.25f},   {1, 1, 3, 1, 2.0f, 2.25f},   {1, 1, 4, 1, 2.5f, 2.75f},
        {0, 1, 0, 1, 2.5f, 2.8125f}, {2, 1, 2, 1, 2.0f, 2.25f},   {3, 1, 1, 1, 2.0f, 2.25f},
        {4, 1, 2, 1, 2.5f, 2.75f},   {5, 1, 2, 1, 2.5f, 3.0f},    {1, 2, 4, 1, 1.0f, 1.25f},
    };
    for (const Case& c : cases) {
        job();
        MASTARR(comp::FloatingHead, col::BackingRingType) = c.kt;
        MASTARR(comp::FloatingHead, col::Type) = c.ringType;
        INPARR(in::FloatingRingRule) = c.item159;
        INPARR(in::FloatingRingWidth) = 0.125f;  // type 2's ring minimum
        MASTARR(comp::RunWideSelectors, 2) = c.temcls;
        RUNSET(run::BackingRingType) = 0.1875f;
        calc.looseRing = 2.5f;
        calc.ringMinimum = 0.375f;
        calc.answers = {{0.0f, {{5, 2.0f}}, {}}};
        B_IFHFL();
        const std::string what = "kt " + std::to_string(c.kt) + " type " + std::to_string(c.ringType) +
                                 " item 159 " + std::to_string(c.item159);
        EXPECT_EQ(MASTARR(comp::FloatingHead, col::DimJ), c.tr) << what;
        EXPECT_EQ(MASTARR(comp::FloatingHead, col::DesignedThickness), c.tr) << what;
        EXPECT_EQ(MASTARR(comp::FloatingHead, col::Thickness), c.thickness) << what;
        EXPECT_EQ(MASTARR(comp::FloatingHead, col::PartExtraThickness), c.ringType == 2.0f ? c.tr : 0.0f) << what;
        EXPECT_TRUE(postedNumbers().empty()) << what;
    }
}

TEST_F(FloatingHeadDriverTest, TaperedRingLengthByTheLimitedAngle) {
    struct Case {
        float kt, item, angle, length;
    };
    // (40 - 36)/2 = 2 over tan a, rounded up to 1/16: 45 deg 2; 60 deg 1.1547 -> 1.1875;
    // 75 deg 0.5359 -> 0.5625. Angles are held to 45..75.
    const Case cases[] = {{3, 0, 45, 2.0f},     {3, 30, 45, 2.0f},     {3, 60, 60, 1.1875f},
                          {3, 80, 75, 0.5625f}, {4, 60, 60, 1.1875f}};
    for (const Case& c : cases) {
        job();
        MASTARR(comp::FloatingHead, col::BackingRingType) = c.kt;
        INPARR(c.kt == 3.0f ? 100 : 99) = c.item;
        INPARR(in::FloatingRingStep) = 40.0f;
        INPARR(in::FloatingRingId) = 36.0f;
        B_IFHFL();
        EXPECT_EQ(TSFXRS.floatingHead.taperAngle, c.angle) << c.kt << " " << c.item;
        EXPECT_EQ(MASTARR(comp::FloatingHead, col::DimC), c.length) << c.kt << " " << c.item;
        EXPECT_EQ(cells::RearHeadStepped(), 1.0f);
    }
}

TEST_F(FloatingHeadDriverTest, GivenRingBelowTheRequiredOneIsWarned) {
    struct Case {
        float given, split16;
        bool warned;
        float required;
    };
    // Type 1 ring, loose value 2.5 governs, cr2 0.25: 2.75 required.
    // Halved ring (type 2) with a given thickness in MASTARR(25,16): R1.5 + cr2.
    const Case cases[] = {{2.5f, 0, true, 2.75f}, {2.75f, 0, false, 0}};
    for (const Case& c : cases) {
        job();
        INPARR(in::FloatingRingThickness) = c.given;
        calc.looseRing = 2.5f;
        calc.answers = {{0.0f, {{5, 2.0f}}, {}}};
        B_IFHFL();
        EXPECT_EQ(MASTARR(comp::FloatingHead, col::Thickness), c.given);
        if (c.warned) {
            const std::vector<Posted> expected{{164, "Warning", 25, c.given, c.required}};
            EXPECT_EQ(posted(), expected);
        } else {
            EXPECT_TRUE(postedNumbers().empty());
        }
    }

    job();
    MASTARR(comp::FloatingHead, col::Type) = 2.0f;
    MASTARR(comp::FloatingHead, col::GivenRingThickness) = 2.0f;
    INPARR(in::FloatingRingThickness) = 2.0f;
    calc.answers = {{0.0f, {{5, 2.0f}}, {}}};
    B_IFHFL();
    EXPECT_EQ(MASTARR(comp::FloatingHead, col::DimJ), 1.0f);
    const std::vector<Posted> expected{{164, "Warning", 25, 2.0f, 2.25f}};
    EXPECT_EQ(posted(), expected);
}

// ---- Stores and MAWP passes --------------------------------------------------------

TEST_F(FloatingHeadDriverTest, FourthCodeStoresNothingAndRunsNoMawpPass) {
    RUNSET(run::CalculationStarted) = 1.0f;
    MASTARR(comp::RunWideSelectors, 12) = 4.0f;
    B_IFHFL();
    EXPECT_EQ(calc.seen.size(), 1u);
    EXPECT_FALSE(stored(18));
    EXPECT_FALSE(stored(6));

    job();
    RUNSET(run::CalculationStarted) = 1.0f;
    MASTARR(comp::RunWideSelectors, 12) = 1.0f;
    calc.answers = {{0.0f, {{31, 1.5f}, {77, 8.0f}}, {{3, 0.75f}, {43, 0.125f}, {50, 0.5f}}}};
    B_IFHFL();
    EXPECT_EQ(calc.seen.size(), 3u);
    ASSERT_TRUE(stored(18));
    ASSERT_TRUE(stored(6));
    EXPECT_EQ(storedWord(18, 31), 1.5f);
    // The cover's words 1 to 50 over the flange's; word 44: max(0.5, 0.75) - 0.125.
    EXPECT_EQ(storedWord(6, 3), 0.75f);
    EXPECT_EQ(storedWord(6, 44), 0.625f);
    EXPECT_EQ(storedWord(6, 31), 0.0f);
    EXPECT_EQ(storedWord(6, 77), 0.0f);  // cover record 2's word 27
}

// The cover records are kept between the calls of one run, not into the next.
TEST_F(FloatingHeadDriverTest, TheNextRunStartsWithoutTheCoverWordsOfThisOne) {
    RUNSET(run::CalculationStarted) = 1.0f;
    calc.answers = {{0.0f, {{31, 1.5f}}, {{3, 0.75f}}}};
    calc.cover2 = {{27, 324.0f}};
    B_IFHFL();
    ASSERT_TRUE(stored(6));
    EXPECT_EQ(storedWord(6, 77), 324.0f);

    job();
    RUNSET(run::CalculationStarted) = 1.0f;
    calc.answers = {{0.0f, {{31, 1.5f}}, {{3, 0.75f}}}};
    B_IFHFL();
    ASSERT_TRUE(stored(6));
    EXPECT_EQ(storedWord(6, 77), 0.0f);
}

TEST_F(FloatingHeadDriverTest, MawpPassesAndTheirEntries) {
    RUNSET(run::CalculationStarted) = 1.0f;
    RUNSET(run::ShellPressureOverTubeVacuum) = 150.0f;
    RUNSET(run::TubePressureOverShellVacuum) = 120.0f;
    MASTARR(comp::ShellSide, col::DesignTemperature) = 300.0f;
    MASTARR(comp::TubeSide, col::DesignTemperature) = 400.0f;
    MASTARR(comp::RearHeadCover, col::Type) = 5.0f;
    MASTARR(comp::FloatingHeadFlange, col::FlangeInsideDiameter) = 37.0f;
    MASTARR(comp::FloatingHead, col::Thickness) = 2.5f;
    MASTARR(comp::FloatingHead, col::PartExtraThickness) = 1.0f;
    const std::vector<WordValue> cover{{4, 0.5f}, {5, 40.0f}, {18, 40.0f}};
    // Pass 2 has no flange pressure: Pm = 150, tq = max(1.0, 1.2, 1.1), tf = 1.5
    // (the dish flange as its closing check took it: R1.31 less its allowance):
    // Pd = 150 (1 + 0.3/1.5) = 180; Pa = 180 x 20000/16000 = 225, at the
    // calculation's temperature R3.100 = 395 as the ring and bolting.
    calc.answers = {
        {0.0f, {{72, 0.8f}}, cover},
        {0.0f, {{17, 25000}, {71, 300}, {16, 20000}, {69, 310}, {13, 16000}, {67, 320}, {72, 0.9f}}, cover},
        {0.0f,
         {{17, 24000}, {71, 200}, {16, 19000}, {69, 210}, {13, 16000}, {67, 0}, {15, 20000}, {1, 1.0f}, {2, 1.2f},
          {3, 1.1f}, {31, 1.625f}, {100, 395.0f, 3}, {72, 1.0f}},
         cover, 1.5f}};
    B_IFHFL();
    ASSERT_EQ(calc.seen.size(), 3u);
    EXPECT_EQ(word(76, 0), 0.0f);
    EXPECT_EQ(word(76, 1), 1.0f);
    EXPECT_EQ(word(76, 2), 2.0f);
    // Cold pass: both temperatures ambient (70 F), the given ring thickness,
    // a dish-only cover's flange inside diameter.
    EXPECT_EQ(word(3, 1), 70.0f);
    EXPECT_EQ(word(4, 1), 70.0f);
    EXPECT_EQ(word(58, 1), 70.0f);
    EXPECT_EQ(word(77, 1), 2.5f);
    EXPECT_EQ(word(46, 1), 37.0f);
    EXPECT_EQ(word(44, 1), 0.0f);
    EXPECT_EQ(MASTARR(192, 16), 37.0f);
    // Hot pass: design temperatures.
    EXPECT_EQ(word(3, 2), 300.0f);
    EXPECT_EQ(word(4, 2), 400.0f);
    EXPECT_EQ(word(58, 2), 400.0f);

    const std::map<int, std::vector<float>> rows{{102, {395, 24000, 200, 70, 25000, 300}},
                                                 {25, {395, 19000, 210, 70, 20000, 310}},
                                                 {18, {395, 16000, 180, 70, 20000, 225}}};
    for (const auto& [j, row] : rows)
        for (int k = 1; k <= 6; ++k) EXPECT_NEAR(MAWPTAB(j, k), row[k - 1], 1e-3) << j << " entry " << k;
    // The dish offset is the design pass's.
    EXPECT_EQ(MASTARR(comp::FloatingHead, 20), 0.8f);
    EXPECT_EQ(MASTARR(comp::FloatingHead, col::DimG), 0.8f);
}

// ---- Shell cover cylinder -----------------------------------------------------------

TEST_F(FloatingHeadDriverTest, PipeShellCoverTriesTheNextEvenSizeFirst) {
    // Required 24.8 + 1/2 = 25.3 -> 25.3125; n = 26, the next even size 28 in.
    MASTARR(comp::ShellCoverCylinder, col::Material) = PipeSteel;
    calc.answers = {{24.8f, {}, {}}};
    cylinder.outside = 28.0f;
    cylinder.wall = 0.375f;
    B_IFHFL();
    ASSERT_EQ(cylinder.od.size(), 1u);
    EXPECT_EQ(cylinder.od[0], 28.0f);
    EXPECT_EQ(cylinder.id[0], 0.0f);
    EXPECT_EQ(MASTARR(comp::ShellCover, col::OutsideDiameter), 28.0f);
    EXPECT_EQ(MASTARR(comp::ShellSide, col::Radiography), 2.0f);

    // A plate cover takes the required diameter as its inside diameter.
    job();
    MASTARR(comp::ShellCoverCylinder, col::Material) = CarbonSteel;
    calc.answers = {{24.8f, {}, {}}};
    cylinder.outside = 26.0f;
    cylinder.wall = 0.25f;
    B_IFHFL();
    ASSERT_EQ(cylinder.id.size(), 1u);
    EXPECT_EQ(cylinder.id[0], 25.3125f);
    EXPECT_EQ(cylinder.od[0], 0.0f);
}

TEST_F(FloatingHeadDriverTest, ShellCoverLoopEndsWithinElevenPasses) {
    // Never fits: sizes 28, 30, ..., 48 in are tried, then 116 and the last stays.
    MASTARR(comp::ShellCoverCylinder, col::Material) = PipeSteel;
    calc.answers = {{24.8f, {}, {}}};
    cylinder.outside = 20.0f;
    cylinder.idAfter = 100.0f;
    B_IFHFL();
    ASSERT_EQ(cylinder.od.size(), 11u);
    for (std::size_t k = 0; k < cylinder.od.size(); ++k) EXPECT_EQ(cylinder.od[k], 28.0f + 2.0f * k) << k;
    EXPECT_EQ(MASTARR(comp::ShellCoverCylinder, col::OutsideDiameter), 48.0f);
    EXPECT_EQ(MASTARR(comp::ShellCover, col::OutsideDiameter), 0.0f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{116, "Warning", 4, 48.0f, 0.0f}}));

    // A given diameter too small: 116 with it, once, and it stays.
    job();
    MASTARR(comp::ShellCoverCylinder, col::Material) = PipeSteel;
    MASTARR(comp::ShellCoverCylinder, col::OutsideDiameter) = 24.0f;
    calc.answers = {{24.8f, {}, {}}};
    cylinder.outside = 24.0f;
    cylinder.idAfter = 100.0f;
    B_IFHFL();
    EXPECT_EQ(cylinder.od.size(), 1u);
    EXPECT_EQ(MASTARR(comp::ShellCoverCylinder, col::OutsideDiameter), 24.0f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{116, "Warning", 4, 24.0f, 0.0f}}));

    // The run's stop flag ends it at once.
    job();
    MASTARR(comp::ShellCoverCylinder, col::Material) = PipeSteel;
    calc.answers = {{24.8f, {}, {}}};
    cylinder.idAfter = 100.0f;
    cylinder.stop = true;
    B_IFHFL();
    EXPECT_EQ(cylinder.od.size(), 1u);
    EXPECT_EQ(MASTARR(comp::ShellCover, col::OutsideDiameter), 0.0f);
    EXPECT_TRUE(postedNumbers().empty());
}

}  // namespace
}  // namespace pyrle::test
