// Material data of the newer rule sets: what each component family takes from
// its given items or its material, the substitute yields, and the
// temperature-limit checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "calc/shells/own_materials.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/words.h"
#include "input/input.h"

namespace pyrle {
namespace {

using test::Posted;

// Made-up SI materials (stresses in MPa, moduli in GPa), every table from 0 C in
// steps of 100 C up to 400 C, so that a value at a grid temperature reads as
// printed:
//   T (C)            0    100  200  300  400
//   1501 S          138   138  130  120  110    yield 260 250 240 230 220
//   1502 S          as 1501, notes "G5 T4" (family 1): flag 1, TL 900 F
//   1503 S (bolt)   172   172  160  150  140    no yield table
//   1504 S          140   140  130  120  110    no yield table
//   1505 S (bolt)   as 1503, notes "G5"
//   1506 S          150   130  120  110  100    yield as 1501
// All hold a modulus of 200 GPa, class 1 (word 5) and Poisson's ratio 0.3.
// Gaskets 1601 (m 2.75, y 25.5, 3 mm) and 1602 (m 3.5, y 44.8, 1.5 mm).
test::MaterialRecord metal(float number, std::vector<float> allowable, bool yieldTable,
                           const std::string& notes = "") {
    test::MaterialRecord r = test::materialRecord(number, 51, 1);
    r(25) = 0.3f;
    r(29) = 1.0f;
    r.table(146, -30, 0, 100, 400, std::move(allowable));
    if (yieldTable) r.table(181, -30, 0, 100, 400, {260, 250, 240, 230, 220});
    r.table(231, -30, 0, 100, 400, {200, 200, 200, 200, 200});
    test::setNotes(r, notes);
    return r;
}

test::MaterialRecord gasket(float number, float m, float y, float thickness) {
    test::MaterialRecord r = test::materialRecord(number, 51, 1);
    r(31) = m;
    r(32) = y;
    r(33) = thickness;
    return r;
}

class CodeEdition : public test::OwnMaterials {
protected:
    void SetUp() override {
        OwnMaterials::SetUp();
        writeMaterials({metal(1501, {138, 138, 130, 120, 110}, true),
                        metal(1502, {138, 138, 130, 120, 110}, true, "G5 T4"),
                        metal(1503, {172, 172, 160, 150, 140}, false),
                        metal(1504, {140, 140, 130, 120, 110}, false),
                        metal(1505, {172, 172, 160, 150, 140}, false, "G5"),
                        metal(1506, {150, 130, 120, 110, 100}, true), gasket(1601, 2.75f, 25.5f, 3.0f),
                        gasket(1602, 3.5f, 44.8f, 1.5f)});
    }
    // A job of the 2019 edition: shell side at ts, tube side at tt.
    void job(float units, float ts, float tt) {
        begin(units);
        cells::CodeYear() = 2019.0f;
        MASTARR(comp::ShellSide, col::DesignTemperature) = ts;
        MASTARR(comp::TubeSide, col::DesignTemperature) = tt;
    }
    static float& A(std::int64_t component) { return CODDFT.yield(component); }
};

TEST_F(CodeEdition, TemperatureLimitChecks) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* name;
        float t, tMax, material, code, division;
        std::vector<Posted> expected;
    };
    const Row rows[] = {
        {"above the limit", 650, 600, 1109, 1, 0, {{918, "Error", 1, 650, 600}}},
        {"within the margin", 600.0001f, 600, 1109, 1, 0, {}},
        {"at the limit", 600, 600, 1109, 1, 0, {}},
        {"below the limit", 550, 600, 1109, 1, 0, {}},
        {"no temperature", 0, 600, 1109, 1, 0, {}},
        // A negative limit is a limit for the first check, and none for the second.
        {"negative limit below", 30, -20, 1109, 1, 0, {{918, "Error", 1, 30, -20}, {969, "Error", 1, 1109, 1}}},
        {"no limit, Division 1", 500, 0, 1500, 1, 2, {{969, "Error", 1, 1500, 1}}},
        {"no limit, Division 2", 500, 0, 1500, 1, 3, {{969, "Error", 1, 1500, 2}}},
        {"no limit under CODAP", 500, 0, 1500, 2, 3, {}},
        {"no limit, lowest ASME number", 500, 0, 1000, 1, 0, {{969, "Error", 1, 1000, 1}}},
        {"no limit, highest ASME number", 500, 0, 8900, 1, 0, {{969, "Error", 1, 8900, 1}}},
        {"no limit, below the ASME numbers", 500, 0, 999, 1, 0, {}},
        {"no limit, above the ASME numbers", 500, 0, 8901, 1, 0, {}},
        // A limit that is no number is no limit.
        {"limit not a number", 500, nan, 1500, 1, 0, {{969, "Error", 1, 1500, 1}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fresh();
        CURCMP() = 1.0f;
        CURCOD() = r.code;
        INPARR(in::AsmeDivision) = r.division;
        B_TLIMCK(r.t, r.tMax, r.material);
        EXPECT_EQ(posted(), r.expected);
    }
    // A temperature that is no number cannot be shown within a known limit.
    fresh();
    CURCMP() = 1.0f;
    CURCOD() = 1.0f;
    B_TLIMCK(nan, 600, 1109);
    const std::vector<Posted> p = posted();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].number, 918);
    EXPECT_TRUE(std::isnan(p[0].value1));
    EXPECT_EQ(p[0].value2, 600.0f);
}

// Only the 2011 edition and later, or one of the options of the newer rules,
// gathers anything.
TEST_F(CodeEdition, EntryCondition) {
    struct Row {
        const char* name;
        float year;
        int item;  // set to 2; 0: none
        bool runs;
    };
    const Row rows[] = {
        {"2010", 2010, 0, false},      {"2011", 2011, 0, true},      {"2010, item 1109", 2010, 1109, true},
        {"2010, item 243", 2010, 243, true}, {"2010, item 1736", 2010, 1736, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        job(2, 200, 300);
        cells::CodeYear() = r.year;
        if (r.item > 0) INPARR(r.item) = 2.0f;
        for (const int c : {1, 5, 11, 38, 47, 61, 117, 126}) MASTARR(c, ZMAT) = 1501.0f;
        MASTARR(comp::FirstBodyFlange, ZMAT) = 1504.0f;
        MASTARR(comp::FrontBolting, ZMAT) = 1503.0f;
        INPARR(1679) = 1.0f;
        CURCMP() = 9.0f;
        const std::int64_t before = static_cast<std::int64_t>(CURCMP());
        B_CODDEF();
        if (r.runs) {
            EXPECT_EQ(CMPGEO.cylinder(1).yield, 240.0f);
            EXPECT_EQ(CURCMP(), 0.0f);
            continue;
        }
        const GeoBlock none{};
        for (const GeoBlock* b : {&CMPGEO.cylinder(1), &CMPGEO.head(1), &CMPGEO.tubes, &CMPGEO.nozzle(1),
                                  &CMPGEO.tubesheet(1), &CMPGEO.kettleCone}) {
            EXPECT_EQ(b->stress, none.stress);
            EXPECT_EQ(b->yield, none.yield);
            EXPECT_EQ(b->modulus, none.modulus);
            EXPECT_EQ(b->material, none.material);
        }
        EXPECT_EQ(CMPGEO.flgrec(1).FlgAllowDes, 0.0f);
        EXPECT_EQ(CMPGEO.flgrec(1).BoltMatNo, 0.0f);
        for (std::int64_t j = 1; j <= 128; ++j) EXPECT_EQ(A(j), 0.0f) << j;
        EXPECT_EQ(INPARR(1679), 1.0f);
        EXPECT_EQ(MASTARR(comp::FrontGasketRow, 20), 0.0f);
        EXPECT_EQ(static_cast<std::int64_t>(CURCMP()), before);
        EXPECT_TRUE(posted().empty());
    }
}

// One component of every family, SI, shell side 300 C, tube side 200 C. The
// substitute yield A is 1.5 S, or 1.1 S for a material whose notes hold G5.
TEST_F(CodeEdition, EveryFamilyTakesItsItemsOrItsMaterial) {
    job(2, 300, 200);
    EXCHTP() = 3.0f;
    MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature) =
        100.0f;  // tubesheet design temperature
    MASTARR(comp::ShellCylinder, ZMAT) = 1501.0f;
    MASTARR(comp::FrontHeadCylinder, ZMAT) = 1502.0f;
    set({{1292, 100}, {1293, 210}, {1294, 190}, {1296, 0.29f}});  // cylinder 2 given
    MASTARR(comp::KettleShell, ZMAT) = 1501.0f;
    MASTARR(comp::FrontHeadCover, ZMAT) = 1501.0f;
    MASTARR(comp::RearHeadCover, ZMAT) = 1501.0f;
    MASTARR(comp::ShellCover, ZMAT) = 1501.0f;
    set({{1507, 125}, {1508, 250}});  // cover 7 given S and yield
    MASTARR(comp::FrontTubesheet, ZMAT) = 1501.0f;
    MASTARR(comp::Tubes, ZMAT) = 1501.0f;
    MASTARR(comp::FirstNozzle, ZMAT) = 1501.0f;
    MASTARR(comp::FirstNozzle, col::DimF) = 5.0f;  // on the front-head cover: tube side
    MASTARR(62, ZMAT) = 1501.0f;
    MASTARR(62, col::DimF) = 1.0f;
    MASTARR(comp::KettleReducer, ZMAT) = 1501.0f;
    set({{4017, 195}, {4019, 0.31f}});  // kettle reducer given E and Poisson
    MASTARR(comp::FirstSupport, ZMAT) = 1501.0f;
    MASTARR(comp::ExpansionJoint, ZMAT) = 1502.0f;

    B_CODDEF();

    struct Expect {
        const char* name;
        const GeoBlock& block;
        float stress, yield, modulus, poisson, mdmt;
        std::int64_t material, materialClass;
    };
    const Expect blocks[] = {
        {"shell cylinder at ts", CMPGEO.cylinder(1), 120, 230, 200000, 0.3f, 0, 1501, 1},
        // Given items; the notes T4 give 900 F = 482.22 C.
        {"front-head cylinder given", CMPGEO.cylinder(2), 100, 210, 190000, 0.29f, 482.2222f, 1502, 1},
        {"kettle cylinder in block 5", CMPGEO.cylinder(5), 120, 230, 200000, 0.3f, 0, 1501, 1},
        {"front cover at tt", CMPGEO.head(1), 130, 240, 200000, 0, 0, 1501, 1},
        {"rear cover at the larger of tt and ts", CMPGEO.head(2), 120, 230, 200000, 0, 0, 1501, 1},
        {"shell cover given", CMPGEO.head(3), 125, 250, 200000, 0, 0, 1501, 1},
        {"tubes at the larger of ts and tt", CMPGEO.tubes, 120, 230, 200000, 0, 0, 1501, 0},
        {"nozzle on the front cover at tt", CMPGEO.nozzle(1), 0, 240, 200000, 0, 0, 0, 0},
        {"nozzle on the shell at ts", CMPGEO.nozzle(2), 0, 230, 200000, 0, 0, 0, 0},
        {"tubesheet yield only", CMPGEO.tubesheet(1), 0, 250, 0, 0, 0, 0, 0},
        {"kettle reducer", CMPGEO.kettleCone, 120, 230, 195000, 0.31f, 0, 1501, 1},
    };
    for (const Expect& e : blocks) {
        SCOPED_TRACE(e.name);
        EXPECT_FLOAT_EQ(e.block.stress, e.stress);
        EXPECT_FLOAT_EQ(e.block.yield, e.yield);
        EXPECT_NEAR(e.block.modulus, e.modulus, e.modulus * 1e-6);
        EXPECT_FLOAT_EQ(e.block.poisson, e.poisson);
        EXPECT_NEAR(e.block.mdmtTemperature, e.mdmt, 1e-3);
        EXPECT_EQ(e.block.material, e.material);
        EXPECT_EQ(e.block.materialClass, e.materialClass);
    }
    struct Substitute {
        std::int64_t component;
        float value;
    };
    const Substitute substitutes[] = {
        {1, 1.5f * 120}, {2, 1.1f * 100}, {127, 1.5f * 120}, {5, 1.5f * 130}, {6, 1.5f * 120},
        {7, 1.5f * 125}, {11, 1.5f * 138}, {38, 1.5f * 120}, {61, 1.5f * 130}, {62, 1.5f * 120},
        {126, 1.5f * 120}, {47, 1.5f * 120}, {117, 1.1f * 120},
        {3, 0}, {12, 0}, {48, 0},  // no material
    };
    for (const Substitute& s : substitutes) EXPECT_FLOAT_EQ(A(s.component), s.value) << s.component;
    EXPECT_EQ(CURCMP(), 0.0f);
    EXPECT_TRUE(posted().empty());
}

// The tubes and, under EXCHTP 3, the rear cover are designed at the larger of
// the two sides' temperatures. When one of them is no number, neither is that
// design temperature, and the limit check (1501: 400 C) says so instead of
// passing at the other side's 200 C.
TEST_F(CodeEdition, LargerTemperatureOfNoNumberIsNotTheOtherSides) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* name;
        int component;
        float ts, tt;
    };
    const Row rows[] = {{"tubes, shell side", 38, nan, 200}, {"tubes, tube side", 38, 200, nan},
                        {"rear cover, shell side", 6, nan, 200}, {"rear cover, tube side", 6, 200, nan}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        job(2, r.ts, r.tt);
        EXCHTP() = 3.0f;
        MASTARR(r.component, ZMAT) = 1501.0f;
        B_CODDEF();
        const std::vector<Posted> p = posted();
        const bool said = std::any_of(p.begin(), p.end(), [](const Posted& m) {
            return m.number == 918 && std::isnan(m.value1) && m.value2 == 400.0f;
        });
        EXPECT_TRUE(said);
    }
}

// Cylinders and covers need a material above 100; the tubesheets only one above 0.
TEST_F(CodeEdition, MaterialThresholds) {
    job(2, 300, 200);
    MASTARR(comp::ShellCylinder, ZMAT) = 100.0f;
    MASTARR(comp::FrontHeadCover, ZMAT) = 100.0f;
    MASTARR(comp::FrontTubesheet, ZMAT) = 1.0f;
    set({{1288, 250}, {1318, 250}, {1297, 222}});
    B_CODDEF();
    EXPECT_EQ(CMPGEO.cylinder(1).yield, 0.0f);
    EXPECT_EQ(CMPGEO.cylinder(1).material, 0);
    EXPECT_EQ(CMPGEO.head(1).yield, 0.0f);
    EXPECT_EQ(CMPGEO.tubesheet(1).yield, 222.0f);
}

// A given modulus is in 10^6 psi in US units and in 10^3 N/mm2 otherwise; the
// material's 200 GPa reads 29.0074 x 10^6 psi (200 x 0.145037).
TEST_F(CodeEdition, ModulusByUnitSystem) {
    struct Row {
        float units, given, expected;
    };
    const Row rows[] = {{1, 29, 29.0e6f}, {2, 200, 200000}, {3, 200, 200000}, {1, 0, 29.0074e6f}, {2, 0, 200000}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "units " << r.units << ", given " << r.given);
        job(r.units, r.units == 1.0f ? 100.0f : 40.0f, 40.0f);
        MASTARR(comp::ShellCylinder, ZMAT) = 1501.0f;
        INPARR(in::GivenShellModulus) = r.given;
        B_CODDEF();
        EXPECT_NEAR(CMPGEO.cylinder(1).modulus, r.expected, r.expected * 1e-5);
    }
}

// The design temperature against the material's highest allowable-stress
// temperature (400 C for 1501).
TEST_F(CodeEdition, DesignTemperatureAboveTheMaterialsLimit) {
    job(2, 450, 200);
    MASTARR(comp::ShellCylinder, ZMAT) = 1501.0f;
    B_CODDEF();
    const std::vector<Posted> p = posted();
    EXPECT_NE(std::find(p.begin(), p.end(), Posted{918, "Error", 1, 450, 400}), p.end());
}

// Body flange 17 on bolting row 101 and gasket row 31, tube side (200 C, ambient
// 70 F = 21.11 C). Flange and bolting have no yield table, so their yields are
// the substitutes: the flange's own 1.5 x 130 = 195, the bolting's
// 1.5 x 160 = 240 on its bolting row.
TEST_F(CodeEdition, BodyFlangeAndItsBolting) {
    job(2, 300, 200);
    MASTARR(comp::FirstBodyFlange, ZMAT) = 1504.0f;
    MASTARR(comp::FrontBolting, ZMAT) = 1503.0f;
    MASTARR(comp::FrontGasketRow, ZMAT) = 1601.0f;
    INPARR(1679) = 1.0f;
    B_CODDEF();
    const FlgRec& f = CMPGEO.flgrec(1);
    EXPECT_FLOAT_EQ(f.FlgAllowDes, 130.0f);
    EXPECT_FLOAT_EQ(f.FlgAllowAmb, 140.0f);
    EXPECT_FLOAT_EQ(f.FlgYieldDes, 195.0f);
    EXPECT_FLOAT_EQ(f.FlgYieldAmb, 195.0f);
    EXPECT_FLOAT_EQ(f.FlgModDes, 0.2f);  // 10^6 N/mm2, as the property gives it
    EXPECT_FLOAT_EQ(f.FlgModAmb, 0.2f);
    EXPECT_FLOAT_EQ(f.FlgDesTemp, 200.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontGasketRow, 20), 130.0f);
    EXPECT_FLOAT_EQ(f.GsktFactorM, 2.75f);
    EXPECT_FLOAT_EQ(f.GsktSeatY, 25.5f);
    EXPECT_FLOAT_EQ(f.GsktThk, 3.0f);
    EXPECT_FLOAT_EQ(f.GsktMatNo, 1601.0f);
    EXPECT_FLOAT_EQ(f.BoltMatNo, 1503.0f);
    EXPECT_FLOAT_EQ(f.BoltAllowDes, 160.0f);
    EXPECT_FLOAT_EQ(f.BoltAllowAmb, 172.0f);
    EXPECT_FLOAT_EQ(f.BoltYieldDes, 240.0f);
    EXPECT_FLOAT_EQ(f.BoltYieldAmb, 240.0f);
    EXPECT_FLOAT_EQ(A(17), 195.0f);
    EXPECT_FLOAT_EQ(A(101), 240.0f);
    EXPECT_EQ(INPARR(1679), 0.0f);
    // The bolting row's substitute serves its yield, which is noted once.
    EXPECT_EQ(posted(), (std::vector<Posted>{{923, "Note", 101, 200, 0}}));
}

// Flanges 17 (tube side, 200 C) and 21 (shell side, 300 C) share bolting row
// 101: both take the bolting at 300 C (1503: S 150, not 160 at 200 C), each
// flange its own S (1504: 130 and 120); the bolting's substitute 1.5 x 150.
TEST_F(CodeEdition, MatingFlangesShareTheirBoltingAtTheHotterTemperature) {
    job(2, 300, 200);
    MASTARR(comp::FirstBodyFlange, ZMAT) = 1504.0f;
    MASTARR(comp::ShellFrontFlange, ZMAT) = 1504.0f;
    MASTARR(comp::FrontBolting, ZMAT) = 1503.0f;
    MASTARR(comp::FrontGasketRow, ZMAT) = 1601.0f;
    MASTARR(comp::ShellGasketRow, ZMAT) = 1601.0f;
    B_CODDEF();
    const FlgRec& tube = CMPGEO.flgrec(1);
    const FlgRec& shell = CMPGEO.flgrec(5);
    EXPECT_FLOAT_EQ(tube.FlgAllowDes, 130.0f);
    EXPECT_FLOAT_EQ(shell.FlgAllowDes, 120.0f);
    EXPECT_FLOAT_EQ(tube.BoltAllowDes, 150.0f);
    EXPECT_FLOAT_EQ(shell.BoltAllowDes, 150.0f);
    EXPECT_FLOAT_EQ(tube.BoltAllowAmb, shell.BoltAllowAmb);
    EXPECT_FLOAT_EQ(A(101), 225.0f);
}

// Flange 20 seals on its own gasket row 34; its given stress and design yield
// stand, the design yield for its bolting too; its bolting's notes hold G5, so
// the bolting row's substitute is 1.1 x 160 = 176.
TEST_F(CodeEdition, Flange20TakesItsOwnGasketRowAndGivenItems) {
    job(2, 300, 200);
    MASTARR(comp::RearCoverFlange, ZMAT) = 1504.0f;
    MASTARR(comp::RearCoverBolting, ZMAT) = 1505.0f;
    MASTARR(comp::FrontCoverStandardRow, ZMAT) = 1601.0f;
    MASTARR(comp::RearCoverStandardRow, ZMAT) = 1602.0f;
    set({{1521, 125}, {2947, 262}, {3431, 50}});
    B_CODDEF();
    const FlgRec& f = CMPGEO.flgrec(4);
    EXPECT_FLOAT_EQ(f.GsktMatNo, 1602.0f);
    EXPECT_FLOAT_EQ(f.GsktFactorM, 3.5f);
    EXPECT_FLOAT_EQ(f.GsktSeatY, 50.0f);
    EXPECT_FLOAT_EQ(f.GsktThk, 1.5f);
    EXPECT_FLOAT_EQ(f.FlgAllowDes, 125.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearCoverStandardRow, 20), 125.0f);
    EXPECT_FLOAT_EQ(f.FlgYieldDes, 262.0f);
    EXPECT_FLOAT_EQ(f.FlgYieldAmb, 1.5f * 125.0f);
    EXPECT_FLOAT_EQ(f.BoltYieldDes, 262.0f);
    EXPECT_FLOAT_EQ(f.BoltYieldAmb, 176.0f);
    EXPECT_FLOAT_EQ(A(20), 1.5f * 125.0f);
    EXPECT_FLOAT_EQ(A(104), 176.0f);
}

// Flange 18 of a job with item 202 of 4 or 6 is designed at the mean of the
// flange temperatures (items 599 and 587) and the ambient ones. 1506 reads
// S = 110 at 300 C, 120 at 200 C; 148 at 10 C, 146 at 20 C.
TEST_F(CodeEdition, Flange18AtMeanTemperatures) {
    struct Row {
        float item202, t, sd, sa;
    };
    const Row rows[] = {{0, 300, 110, 148}, {4, 200, 120, 146}, {6, 200, 120, 146}, {5, 300, 110, 148}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "item 202 = " << r.item202);
        job(2, 50, 60);
        set({{202, r.item202}, {599, 300}, {587, 100}}, {{128, 12, 30}, {128, 13, 10}});
        MASTARR(comp::FloatingHeadFlange, ZMAT) = 1506.0f;
        B_CODDEF();
        const FlgRec& f = CMPGEO.flgrec(2);
        EXPECT_FLOAT_EQ(f.FlgDesTemp, r.t);
        EXPECT_FLOAT_EQ(f.FlgAllowDes, r.sd);
        EXPECT_FLOAT_EQ(f.FlgAllowAmb, r.sa);
    }
}

// Without a tubesheet section the shell-side flanges 21 and 22 take the front
// rows: gasket 31 and 32, flange 22's bolting 102.
TEST_F(CodeEdition, FlangeRowsWithoutTubesheetSection) {
    struct Row {
        float exchangerType;
        float gasket21, gasket22, bolting22;
    };
    const Row rows[] = {{1, 635, 636, 705}, {5, 631, 632, 702}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "EXCHTP " << r.exchangerType);
        job(2, 300, 200);
        EXCHTP() = r.exchangerType;
        MASTARR(comp::ShellFrontFlange, ZMAT) = MASTARR(comp::RearShellFlange, ZMAT) = 1504.0f;
        // Numbers that PROP answers without a databank: only the rows tell.
        for (const int row : {31, 32, 35, 36, 101, 102, 105}) MASTARR(row, ZMAT) = 600.0f + static_cast<float>(row);
        B_CODDEF();
        EXPECT_EQ(CMPGEO.flgrec(5).GsktMatNo, r.gasket21);
        EXPECT_EQ(CMPGEO.flgrec(6).GsktMatNo, r.gasket22);
        EXPECT_EQ(CMPGEO.flgrec(6).BoltMatNo, r.bolting22);
        EXPECT_EQ(CMPGEO.flgrec(5).BoltMatNo, 701.0f);
    }
}

}  // namespace
}  // namespace pyrle
