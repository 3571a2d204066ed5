// Nozzle set-up: hosts by location code and exchanger type, diameters, the
// materials of the nozzles' parts and the lengths of the unit. Materials come from
// the engine's own ASME databank of the install folder: 1109 SA-516 70 (plate, form
// 51), 1102 SA-106 B (pipe, form 1, plate equivalent 1108), 1211 SA-105 (forging,
// form 101, plate equivalent 1109), 1403 SA-179 (tube, form 2, no plate
// equivalent), 1164 SA-193 B8 (bolting).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "input/nozzle_setup.h"
#include "services/results.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Cell;
using test::ItemValue;
using test::Posted;

constexpr float kPlate = 1109.0f;
constexpr float kPipe = 1102.0f;
constexpr float kForging = 1211.0f;
constexpr float kTube = 1403.0f;

// ----- hosts ------------------------------------------------------------------

class NozzleHost : public test::RecordsTest {};

TEST_F(NozzleHost, ByLocationAndExchangerType) {
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        std::vector<ItemValue> items;
        float t;
        std::int64_t host;
    };
    // (125,4) EXCHTP, (2,1) front head, (3,1) rear head, (1,1) shell, (125,8)
    // tube passes, (29,1), (4,2) shell-cover cylinder material.
    const Case cases[] = {
        {"fixed: 5 on the shell", {{125, 4, 1}}, {}, 5, 1},
        {"fixed: 2.5 and 7.5 are still the shell", {{125, 4, 1}}, {}, 7.5f, 1},
        {"fixed: 2 on the front-head cylinder", {{125, 4, 1}}, {}, 2, 2},
        {"fixed: 8 stays on the rear-head cylinder", {{125, 4, 1}}, {}, 8, 3},
        {"fixed: 1 on the front cover", {{125, 4, 1}}, {}, 1, 5},
        {"fixed: 1 with front head 26 on its cylinder", {{125, 4, 1}, {2, 1, 26}}, {}, 1, 2},
        {"fixed: 9 on the rear cover", {{125, 4, 1}, {125, 8, 2}}, {}, 9, 6},
        {"fixed: 9 with (29,1) = 2 on the shell cover", {{125, 4, 1}, {29, 1, 2}}, {}, 9, 7},
        {"floating: 9 with two passes on the shell cover", {{125, 4, 3}, {125, 8, 2}}, {}, 9, 7},
        {"floating: 9 with one pass on the rear cover", {{125, 4, 3}, {125, 8, 1}}, {}, 9, 6},
        {"floating: 9 with three passes on the rear cover", {{125, 4, 3}, {125, 8, 3}}, {}, 9, 6},
        {"floating: 9 with rear head 26 on the shell-cover cylinder",
         {{125, 4, 3}, {125, 8, 2}, {3, 1, 26}, {4, 2, kPlate}}, {}, 9, 4},
        {"floating: 8, rear head 52, shell-cover cylinder", {{125, 4, 3}, {3, 1, 52}, {4, 2, kPlate}}, {}, 8, 4},
        {"floating: 8, rear head 52, no shell-cover cylinder", {{125, 4, 3}, {3, 1, 52}}, {}, 8, 1},
        {"floating: 8, rear head 85 keeps its cylinder", {{125, 4, 3}, {3, 1, 85}, {4, 2, kPlate}}, {}, 8, 3},
        {"floating: 8, rear head 45 keeps its cylinder", {{125, 4, 3}, {3, 1, 45}}, {}, 8, 3},
        {"U-tube: 8 on the shell", {{125, 4, 2}}, {}, 8, 1},
        {"U-tube: 8 with a kettle shell 65 on the kettle cylinder", {{125, 4, 2}, {1, 1, 65}}, {}, 8, 127},
        {"U-tube: 9 with two passes on the shell cover", {{125, 4, 2}, {125, 8, 2}}, {}, 9, 7},
        {"kettle: 3 on the reducer", {{125, 4, 4}}, {}, 3, 126},
        {"kettle: 5 on the kettle cylinder", {{125, 4, 4}}, {}, 5, 127},
        {"kettle: 8 on the kettle cylinder", {{125, 4, 4}}, {}, 8, 127},
        {"no tubesheets: 2 without front cylinder on the shell", {{125, 4, 5}}, {}, 2, 1},
        {"no tubesheets: 2 with front cylinder", {{125, 4, 5}, {2, 2, kPlate}}, {}, 2, 2},
        {"no tubesheets: 8 without rear cylinder on the shell", {{125, 4, 5}}, {}, 8, 1},
        {"no tubesheets: 9 with two passes on the rear cover", {{125, 4, 5}, {125, 8, 2}}, {}, 9, 6},
        {"joint 94 at 5 takes 4", {{125, 4, 1}, {117, 1, 94}, {117, 5, 5}}, {{1377, 3}}, 4, 117},
        {"joint 95 at 5 takes 6", {{125, 4, 1}, {117, 1, 95}, {117, 5, 5}}, {{1377, 3}}, 6, 117},
        {"joint 95 at 5 leaves 3", {{125, 4, 1}, {117, 1, 95}, {117, 5, 5}}, {{1377, 3}}, 3, 1},
        {"joint 95 at 3 leaves 5", {{125, 4, 1}, {117, 1, 95}, {117, 5, 3}}, {{1377, 3}}, 5, 1},
        {"joint of kind 2 at its location", {{125, 4, 1}, {117, 1, 92}, {117, 5, 6}}, {{1377, 2}}, 6, 117},
        {"joint of kind 3 takes no nozzle", {{125, 4, 1}, {117, 1, 93}, {117, 5, 6}}, {{1377, 3}}, 6, 1},
        {"joint 91 without location stands at 5", {{125, 4, 1}, {117, 1, 91}}, {{1377, 1}}, 5, 117},
        {"body element 115 at 4", {{125, 4, 1}, {115, 5, 4}}, {}, 4, 115},
        {"body elements 115 and 116 at 4: the later wins", {{125, 4, 1}, {115, 5, 4}, {116, 5, 4}}, {}, 4, 116},
        {"body element on a kettle", {{125, 4, 4}, {115, 5, 5}}, {}, 5, 115},
        {"location 0 has no host", {{125, 4, 1}}, {}, 0, 0},
        {"location 9.5 has no host", {{125, 4, 3}, {125, 8, 2}}, {}, 9.5f, 0},
        {"location -1 has no host", {{125, 4, 1}}, {}, -1, 0},
        {"location 12 has no host even at a body element there", {{125, 4, 1}, {115, 5, 12}}, {}, 12, 0},
    };
    for (const Case& c : cases) {
        fresh();
        set(c.items, c.cells);
        EXPECT_EQ(nozzleHost(c.t), c.host) << c.what;
    }
}

// ----- the set-up of the nozzles ----------------------------------------------

class NozzleSetup : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        start(1);
    }
    // A floating-head unit in US units (or SI) whose shell, front and rear head
    // cylinders are SA-516 70, under ASME.
    void start(float system) {
        ResetRunRecords();
        ResetMessageMemory();
        posted();
        useInstalledDatabank();
        units(system);
        RUNSET(run::LengthFactor) = system == 1.0f ? 1.0f : 25.4f;
        RUNSET(run::ThicknessIncrement) = system == 1.0f ? 0.0625f : 1.0f;
        RUNSET(run::TwoInchesOr50mm) = system == 1.0f ? 0.125f : 3.0f;
        DesignCodeSpec() = CURCOD() = 1.0f;
        EXCHTP() = 3.0f;
        MASTARR(comp::TubeSide, col::Passes) = 2.0f;
        for (int j : {1, 2, 3}) MASTARR(j, ZMAT) = kPlate;
        MASTARR(comp::RearHeadCylinder, ZTYP) = 85.0f;  // a rear head that keeps its cylinder
    }
    // Nozzle k of material m at location t, outside diameter d, wall w and
    // inside diameter id.
    static void nozzle(int k, float m, float t, float d, float w = 0, float id = 0) {
        MASTARR(60 + k, ZMAT) = m;
        MASTARR(60 + k, ZNO) = t;
        MASTARR(60 + k, ZOD) = d;
        MASTARR(60 + k, ZTKS) = w;
        MASTARR(60 + k, 17) = id;
    }
};

// A location code outside 1 to 9 gets no host and message 101, whatever the
// nozzle before it or an earlier set-up found.
TEST_F(NozzleSetup, LocationOutsideTheUnitHasNoHost) {
    nozzle(1, kPlate, 5, 10.75f, 0.5f, 9.75f);
    nozzle(2, kPlate, 12, 10.75f, 0.5f, 9.75f);
    B_NZSET();
    EXPECT_EQ(MASTARR(comp::FirstNozzle, ZDIMF), 1.0f);
    EXPECT_EQ(MASTARR(62, ZDIMF), 0.0f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{101, "Error", 62, 12.0f, 0.0f}}));

    // The next set-up: nozzle 1, last on the shell, now has a code of 0.
    nozzle(1, kPlate, 0, 10.75f, 0.5f, 9.75f);
    MASTARR(62, ZMAT) = 0.0f;
    B_NZSET();
    EXPECT_EQ(MASTARR(comp::FirstNozzle, ZDIMF), 0.0f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{101, "Error", 61, 0.0f, 0.0f}}));
}

TEST_F(NozzleSetup, HostWithoutMaterialAndMissingHeadCylinder) {
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        float curcod, t;
        std::vector<Posted> messages;
    };
    const Posted noHost{101, "Error", 61, 2.0f, 0.0f};
    const Case cases[] = {
        {"host with material", {}, 1, 2, {}},
        {"front cylinder missing", {{2, 2, 0}}, 1, 2, {noHost}},
        {"front head 25 without its cylinder", {{2, 2, 0}, {2, 1, 25}}, 1, 2, {{102, "Error", 61, 0, 0}, noHost}},
        {"front head 25 under EN 13445: 101 only", {{2, 2, 0}, {2, 1, 25}}, 4, 2, {noHost}},
        {"rear head 25 without its cylinder", {{125, 4, 1}, {3, 2, 0}, {3, 1, 25}}, 1, 8.5f,
         {{102, "Error", 61, 0, 0}, {101, "Error", 61, 8.5f, 0}}},
        {"front head 26: a nozzle at 1 needs no cylinder", {{2, 2, 0}, {2, 1, 26}}, 1, 1, {}},
        {"front cover missing", {}, 1, 1, {{101, "Error", 61, 1.0f, 0}}},
    };
    for (const Case& c : cases) {
        start(1);
        set({}, c.cells);
        CURCOD() = c.curcod;
        nozzle(1, kPlate, c.t, 10.75f, 0.5f, 9.75f);
        B_NZSET();
        EXPECT_EQ(posted(), c.messages) << c.what;
    }
}

// Standard outside diameters for pipe nozzles and nozzles with class flanges,
// when the nozzle's diameters are not all given.
TEST_F(NozzleSetup, PipeSizes) {
    struct Case {
        const char* what;
        float material, flangeType, d, w, id;
        float od;
        std::vector<Posted> messages;
    };
    const Case cases[] = {
        {"pipe, all given: 4.45 stays", kPipe, 0, 4.45f, 0.337f, 3.776f, 4.45f, {}},
        {"pipe, no wall: 4.45 is no size and is said", kPipe, 0, 4.45f, 0, 3.776f, 4.45f,
         {{278, "Warning", 61, 4.45f, 0}}},
        {"pipe, no wall: nominal 4 is 4.5", kPipe, 0, 4, 0, 0, 4.5f, {}},
        {"pipe, no inside diameter: 6 is 6.625", kPipe, 0, 6, 0.28f, 0, 6.625f, {}},
        {"plate, no wall: stays", kPlate, 0, 6, 0, 0, 6, {}},
        {"plate with a flange of type 50: sized", kPlate, 50, 6, 0, 0, 6.625f, {}},
    };
    for (const Case& c : cases) {
        start(1);
        nozzle(1, c.material, 5, c.d, c.w, c.id);
        MASTARR(comp::FirstNozzleFlange, ZTYP) = c.flangeType;
        B_NZSET();
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZOD), c.od) << c.what;
        EXPECT_EQ(posted(), c.messages) << c.what;
    }
}

// The flange decides the nozzle's material for types 48 and 55 to 57; the types
// 43 to 49 carry none.
TEST_F(NozzleSetup, FlangeMaterials) {
    struct Case {
        const char* what;
        float nozzleMaterial, flangeType, flangeMaterial;
        float nozzle_, flange_;
    };
    const Case cases[] = {
        {"type 56: the nozzle takes the flange's", kPipe, 56, kForging, kForging, kForging},
        {"type 56 on a nozzle of forging: stays", kForging, 56, 1213, kForging, 1213},
        {"type 56, a nozzle without material takes it", 0, 56, kForging, kForging, kForging},
        {"type 48: taken, then dropped from the flange", kPipe, 48, kForging, kForging, 0},
        {"type 45 loses its material", kPipe, 45, kForging, kPipe, 0},
        {"type 1 keeps both", kPipe, 1, kForging, kPipe, kForging},
    };
    for (const Case& c : cases) {
        start(1);
        nozzle(1, c.nozzleMaterial, 5, 6.625f, 0.28f, 6.065f);
        MASTARR(comp::FirstNozzleFlange, ZTYP) = c.flangeType;
        MASTARR(comp::FirstNozzleFlange, ZMAT) = c.flangeMaterial;
        B_NZSET();
        EXPECT_EQ(MASTARR(comp::FirstNozzle, ZMAT), c.nozzle_) << c.what;
        EXPECT_EQ(MASTARR(comp::FirstNozzleFlange, ZMAT), c.flange_) << c.what;
    }
}

// Row 91 (b) and 161 (q) take the host's plate material: its plate equivalent,
// the host itself when a plate, else the design code's plate.
TEST_F(NozzleSetup, HostPlateMaterial) {
    struct Case {
        const char* what;
        float shell, curcod, word4;
        float plate;
    };
    const Case cases[] = {
        {"plate shell", kPlate, 1, 0, kPlate},
        {"pipe shell: its plate equivalent", kPipe, 1, 0, 1108},
        {"forging shell: its plate equivalent", kForging, 1, 0, kPlate},
        {"tube shell under ASME", kTube, 1, 0, 1109},
        {"tube shell under CODAP", kTube, 2, 0, 2203},
        {"tube shell under AD", kTube, 3, 0, 3021},
        {"tube shell under EN 13445: itself", kTube, 4, 0, kTube},
        {"tube shell, generic materials asked", kTube, 1, 2, 1},
    };
    for (const Case& c : cases) {
        start(1);
        MASTARR(comp::ShellCylinder, ZMAT) = c.shell;
        CURCOD() = c.curcod;
        RUNSET(run::DesignPass) = c.word4;
        nozzle(1, kPipe, 5, 6.625f, 0.28f, 6.065f);
        MASTARR(71, ZMAT) = kPlate;  // a pad
        MASTARR(71, ZOD) = 12;
        B_NZSET();
        EXPECT_EQ(MASTARR(91, ZMAT), c.plate) << c.what;
        EXPECT_EQ(MASTARR(161, ZMAT), c.plate) << c.what;
    }
}

TEST_F(NozzleSetup, PartMaterials) {
    // Row 91 with a flange of type 48 takes the nozzle's material; given rows stay.
    nozzle(1, kPipe, 5, 6.625f, 0.28f, 6.065f);
    MASTARR(comp::FirstNozzleFlange, ZTYP) = 48;
    nozzle(2, kPipe, 5, 6.625f, 0.28f, 6.065f);
    MASTARR(92, ZMAT) = 1123;
    B_NZSET();
    EXPECT_EQ(MASTARR(91, ZMAT), kPipe);
    EXPECT_EQ(MASTARR(92, ZMAT), 1123.0f);
    EXPECT_EQ(MASTARR(161, ZMAT), 0.0f);  // no pad, no row q
    EXPECT_EQ(MASTARR(151, ZMAT), 0.0f);

    // Pads: the kind of types 61 to 63, row p by the pad's diameter and form.
    struct Case {
        const char* what;
        float padMaterial, padType, padOd, rowP;
        float type_, kind_, padOd_, rowP_;
    };
    const Case cases[] = {
        {"pad 62 of 4, row p takes the pipe nozzle's, sized", kPlate, 62, 4, 0, 3, 2, 4.5f, kPipe},
        {"pad 63 of 12 (not above 12): nozzle's", kPlate, 63, 12, 0, 6, 3, 12.75f, kPipe},
        {"pad 61 above 12: the pad's plate, not sized", kPlate, 61, 12.5f, 0, 2, 1, 12.5f, kPlate},
        {"row p of forging takes the pad's plate", kPlate, 5, 4, kForging, 5, 0, 4, kPlate},
        {"row p of forging on a forging pad, small: sized", kForging, 5, 4, kForging, 5, 0, 4.5f, kForging},
    };
    for (const Case& c : cases) {
        start(1);
        nozzle(1, kPipe, 5, 6.625f, 0.28f, 6.065f);
        MASTARR(71, ZMAT) = c.padMaterial;
        MASTARR(71, ZTYP) = c.padType;
        MASTARR(71, ZOD) = c.padOd;
        MASTARR(151, ZMAT) = c.rowP;
        B_NZSET();
        EXPECT_EQ(MASTARR(71, ZTYP), c.type_) << c.what;
        EXPECT_EQ(MASTARR(71, 16), c.kind_) << c.what;
        EXPECT_FLOAT_EQ(MASTARR(71, ZOD), c.padOd_) << c.what;
        EXPECT_FLOAT_EQ(MASTARR(151, ZOD), c.padOd_) << c.what;
        EXPECT_EQ(MASTARR(151, ZMAT), c.rowP_) << c.what;
        EXPECT_EQ(MASTARR(71, ZDIMF), 1.0f) << c.what;
        EXPECT_EQ(MASTARR(151, ZDIMF), 1.0f) << c.what;
    }
}

// Bolting (row 131) and gasket (row 171) of a flanged nozzle.
TEST_F(NozzleSetup, FlangeBoltingAndGasket) {
    struct Case {
        const char* what;
        float flangeType, curcod, t;
        std::vector<Cell> cells;
        float bolting, gasket;
    };
    const Case cases[] = {
        {"no flange: none", 0, 1, 5, {{103, 2, 1164}}, 0, 0},
        {"flange 49: none", 49, 1, 5, {{103, 2, 1164}}, 0, 0},
        {"first body bolting", 1, 1, 5, {{103, 2, 1164}, {105, 2, 1159}}, 1164, 1301},
        {"ASME without body bolting", 1, 1, 5, {}, 1159, 1301},
        {"CODAP without", 1, 2, 5, {}, 2600, 2320},
        {"AD without", 1, 3, 5, {}, 3701, 3307},
        {"on the shell: row 36 first", 1, 1, 5, {{36, 2, 1302}, {35, 2, 1303}, {31, 2, 1304}}, 1159, 1302},
        {"on the shell: row 35 when 36 has none", 1, 1, 5, {{35, 2, 1303}, {31, 2, 1304}}, 1159, 1303},
        {"on the shell: the head rows when 35 and 36 have none", 1, 1, 5, {{32, 2, 1305}, {31, 2, 1304}}, 1159, 1305},
        {"on the front cylinder: row 34 first", 1, 1, 2, {{34, 2, 1306}, {33, 2, 1307}, {36, 2, 1302}}, 1159, 1306},
        {"on the front cylinder: rows 35, 36 when the heads have none", 1, 1, 2, {{35, 2, 1303}}, 1159, 1303},
        {"given row stays", 1, 1, 5, {{131, 2, 1160}, {171, 2, 1305}}, 1160, 1305},
    };
    for (const Case& c : cases) {
        start(1);
        set({}, c.cells);
        CURCOD() = c.curcod;
        nozzle(1, kPipe, c.t, 6.625f, 0.28f, 6.065f);
        MASTARR(comp::FirstNozzleFlange, ZTYP) = c.flangeType;
        B_NZSET();
        EXPECT_EQ(MASTARR(131, ZMAT), c.bolting) << c.what;
        EXPECT_EQ(MASTARR(171, ZMAT), c.gasket) << c.what;
    }
}

TEST_F(NozzleSetup, FlatCoverDiameters) {
    struct Case {
        const char* what;
        float t;
        std::vector<Cell> cells;
        std::vector<ItemValue> items;
        Cell expected;
    };
    const Case cases[] = {
        {"front cover 6: item 278", 1, {{5, 1, 6}, {5, 2, kPlate}, {5, 4, 2}}, {{278, 30}, {279, 20}}, {5, 8, 30}},
        {"front cover 6: 2 t + item 279", 1, {{5, 1, 6}, {5, 2, kPlate}, {5, 4, 2}}, {{279, 20}}, {5, 8, 24}},
        {"front cover 6: the nozzle's outside", 1, {{5, 1, 6}, {5, 2, kPlate}}, {}, {5, 8, 6.625f}},
        {"front cover 1: untouched", 1, {{5, 1, 1}, {5, 2, kPlate}}, {{278, 30}}, {5, 8, 0}},
        {"rear cover 6, nozzle at 9: the nozzle's outside", 9,
         {{6, 1, 6}, {6, 2, kPlate}, {125, 8, 1}}, {}, {6, 8, 6.625f}},
        {"rear cover 6, nozzle on the shell: its inside", 5, {{6, 1, 6}}, {}, {6, 8, 6.065f}},
        {"rear cover 6: 2 t + item 329", 5, {{6, 1, 6}, {6, 4, 1}}, {{329, 10}}, {6, 8, 12}},
        {"rear cover 6: item 328 last", 5, {{6, 1, 6}, {6, 4, 1}}, {{329, 10}, {328, 15}}, {6, 8, 15}},
        {"U-tube, shell cover 6, nozzle at 9", 9, {{125, 4, 2}, {7, 1, 6}, {7, 2, kPlate}}, {}, {7, 8, 6.625f}},
    };
    for (const Case& c : cases) {
        start(1);
        set(c.items, c.cells);
        nozzle(1, kPipe, c.t, 6.625f, 0.28f, 6.065f);
        B_NZSET();
        EXPECT_FLOAT_EQ(MASTARR(c.expected.row, c.expected.column), c.expected.value) << c.what;
    }
}

// Shell and kettle lengths, the body-element widths and the position of a body
// element or joint: with L = 1, tube length 192, Ls = 192 and Ls/5 = 38.4.
TEST_F(NozzleSetup, ShellLengthsAndBodyElements) {
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        std::vector<Cell> expected;
    };
    const Case cases[] = {
        {"shell length is the tube length", {}, {{1, 8, 192}, {1, 12, 192}}},
        // 192 + 25 - 17/0.577 - 6 = 181.53726
        {"kettle", {{125, 4, 4}, {1, 3, 25}, {1, 13, 24}, {127, 3, 42}, {127, 10, 41}},
         {{1, 8, 6}, {127, 8, 181.53726f}}},
        // 192 - 2 (17/0.577 + 6) = 121.07452
        {"fixed, kettle shell 65", {{125, 4, 1}, {1, 1, 65}, {1, 3, 25}, {127, 3, 42}},
         {{1, 8, 6}, {127, 8, 121.07452f}}},
        // 38.4 x max(1.5, 3.5) - 10/2 = 129.4
        {"element 96 at 4", {{115, 1, 96}, {115, 5, 4}, {115, 9, 10}}, {{1, 12, 129.4f}}},
        {"element 95 is not placed", {{115, 1, 95}, {115, 5, 4}, {115, 9, 10}}, {{1, 12, 192}}},
        // 38.4 x 2.5 - 8/2 = 92 for the joint; v of row 116: 38.4 x 4 - 0 = 153.6
        {"joint 91 without location at 5",
         {{117, 1, 91}, {117, 9, 8}, {116, 1, 97}, {116, 5, 6.5f}}, {{117, 5, 5}, {1, 12, 92}}},
        {"joint 93: the element's", {{117, 1, 93}, {117, 5, 3}, {116, 1, 97}, {116, 5, 6.5f}},
         {{117, 5, 3}, {1, 12, 153.6f}}},
        {"given position stays", {{1, 12, 50}, {117, 1, 91}}, {{1, 12, 50}, {117, 5, 0}}},
        {"no tubesheets: no position", {{125, 4, 5}, {117, 1, 91}}, {{1, 12, 0}, {117, 5, 0}}},
    };
    for (const Case& c : cases) {
        start(1);
        MASTARR(comp::Tubes, col::StraightTubeLength) = 192;
        set({}, c.cells);
        B_NZSET();
        for (const Cell& e : c.expected) {
            EXPECT_NEAR(MASTARR(e.row, e.column), e.value, 1e-3) << c.what << " (" << e.row << "," << e.column << ")";
        }
    }

    // A nozzle on a body element without width gives it twice its pad's
    // diameter, or twice its own.
    start(1);
    MASTARR(comp::ShellBelt, ZMAT) = kPlate;
    MASTARR(comp::ShellBelt, ZNO) = 4;
    MASTARR(comp::ExpansionJointData, ZMAT) = kPlate;
    MASTARR(comp::ExpansionJointData, ZNO) = 6;
    nozzle(1, kPlate, 4, 8.625f, 0.5f, 7.625f);
    MASTARR(71, ZMAT) = kPlate;
    MASTARR(71, ZOD) = 14;
    nozzle(2, kPlate, 6, 8.625f, 0.5f, 7.625f);
    B_NZSET();
    EXPECT_EQ(MASTARR(comp::FirstNozzle, ZDIMF), 115.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellBelt, ZDIMD), 28.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJointData, ZDIMD), 17.25f);
}

// Head cylinders: 2 x the largest nozzle + 2 s, at least Lc = 0.4 x (123,9 or 10)
// rounded up and held to 6..24 in (150..600 mm); a flat cover of type 6 makes
// Lc 6 L for its cylinder and those after it.
TEST_F(NozzleSetup, HeadCylinderLengths) {
    struct Case {
        const char* what;
        float system;
        std::vector<Cell> cells;
        float front, rear, shellCover;
    };
    const Case cases[] = {
        // Lc = 0.4 x 30 = 12; front: 2 x 8.625 + 2 x 0.125 = 17.5
        {"US", 1, {{123, 9, 30}, {123, 10, 25}}, 17.5f, 12, 0},
        // 0.4 x 31 = 12.4, up to 12.4375
        {"US, Lc rounded up", 1, {{123, 9, 31}}, 17.5f, 12.4375f, 0},
        {"US, Lc at least 6", 1, {{123, 10, 5}}, 17.5f, 6, 0},
        {"US, Lc at most 24", 1, {{123, 9, 100}}, 24, 24, 0},
        {"US, given length stays", 1, {{123, 9, 30}, {2, 9, 20}, {3, 9, 30}}, 20, 30, 0},
        {"US, allowance of (128,6)", 1, {{123, 9, 30}, {128, 6, 0.25f}}, 17.75f, 12, 0},
        {"US, front cover 6: 6 for all later cylinders", 1, {{123, 9, 50}, {5, 1, 6}, {4, 2, kPlate}}, 17.5f, 6, 6},
        {"US, rear cover 6: front keeps Lc", 1, {{123, 9, 50}, {6, 1, 6}, {4, 2, kPlate}}, 20, 6, 6},
        {"US, shell cover cylinder takes Lc", 1, {{123, 9, 30}, {4, 2, kPlate}}, 17.5f, 12, 12},
        // Lc = 0.4 x 1000 = 400; front: 2 x 219.075 + 2 x 3 = 444.15
        {"SI", 2, {{123, 9, 1000}}, 444.15f, 400, 0},
        {"SI, Lc at least 150", 2, {{123, 9, 300}}, 444.15f, 150, 0},
        {"SI, Lc at most 600", 2, {{123, 9, 2000}}, 600, 600, 0},
        // 6 L = 152.4
        {"SI, front cover 6", 2, {{123, 9, 2000}, {5, 1, 6}}, 444.15f, 152.4f, 0},
    };
    for (const Case& c : cases) {
        start(c.system);
        set({}, c.cells);
        const float l = RUNSET(run::LengthFactor);
        nozzle(1, kPlate, 2, 8.625f * l, 0.5f * l, 7.625f * l);
        nozzle(2, kPlate, 2, 6.625f * l, 0.28f * l, 6.065f * l);
        B_NZSET();
        EXPECT_NEAR(MASTARR(comp::FrontHeadCylinder, ZDIMC), c.front, 1e-3) << c.what;
        EXPECT_NEAR(MASTARR(comp::RearHeadCylinder, ZDIMC), c.rear, 1e-3) << c.what;
        EXPECT_NEAR(MASTARR(comp::ShellCoverCylinder, ZDIMC), c.shellCover, 1e-3) << c.what;
        EXPECT_NEAR(MASTARR(comp::FrontHeadCylinder, col::ExternalPressureLength), c.front, 1e-3) << c.what;
        EXPECT_NEAR(MASTARR(comp::RearHeadCylinder, col::ExternalPressureLength), c.rear, 1e-3) << c.what;
    }
    // The position (column 12) is kept when given.
    start(1);
    cells::ShellOutsideDiameter() = 30;
    MASTARR(comp::RearHeadCylinder, col::ExternalPressureLength) = 40;
    B_NZSET();
    EXPECT_EQ(MASTARR(comp::RearHeadCylinder, col::ExternalPressureLength), 40.0f);
}

// A second set-up pass finds what the first left.
TEST_F(NozzleSetup, RepeatGivesTheSame) {
    MASTARR(comp::Tubes, col::StraightTubeLength) = 192;
    MASTARR(comp::ExpansionJoint, ZTYP) = 91;
    MASTARR(comp::ExpansionJoint, ZMAT) = kPlate;
    item(in::ExpansionJointKind) = 1;
    cells::ShellOutsideDiameter() = 30;
    nozzle(1, kPlate, 5, 8.625f, 0.5f, 7.625f);
    nozzle(2, kPipe, 2, 4, 0, 0);
    MASTARR(72, ZMAT) = kPlate;
    MASTARR(72, ZTYP) = 62;
    MASTARR(72, ZOD) = 8;
    MASTARR(82, ZTYP) = 1;
    B_NZSET();
    EXPECT_EQ(MASTARR(comp::FirstNozzle, ZDIMF), 117.0f);
    const MastArr first = MASTARR;
    B_NZSET();
    for (int col = 1; col <= 31; ++col) {
        for (int row = 1; row <= 200; ++row) {
            ASSERT_EQ(MASTARR(row, col), first(row, col)) << "(" << row << "," << col << ")";
        }
    }
}

}  // namespace
}  // namespace pyrle
