// Weld joint efficiencies E and Ec: radiography alone, seamless pipe by head
// type, the radiography designation, the fixed-tubesheet series, compulsory full
// radiography in both unit systems, given efficiencies and overrides; the seam
// check of pipe and plate shells.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calc/shells/own_materials.h"
#include "calc/shared/pressure_parts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"

namespace pyrle {
namespace {

using test::Cell;
using test::ItemValue;
using test::Posted;

// Made-up materials: form K, material code, P-number word (100 x P + letter), group.
enum : int {
    kP1g1 = 1501,    // carbon-steel plate, P-No. 1 group 1
    kP5g2 = 1502,
    kP5g3 = 1503,
    kP3g3 = 1504,
    kP4g2 = 1505,
    k9Ag1 = 1506,
    k9Bg1 = 1507,
    k10Bg2 = 1508,
    k10Cg1 = 1509,
    k9Ag2 = 1510,
    k10Ag1 = 1511,
    k10Fg6 = 1512,
    kCopper = 1513,
    kAluminium = 1514,
    kP1g4 = 1515,
    kPipe = 1520,       // seamless carbon-steel pipe (K 1)
    kAlloyPipe = 1521,  // K 25
    kForging = 1522,    // K 101
    kHostCoded = 1523,  // P-number word as the host's library codes it: 10000 x P + ...
    kTube = 1524,       // K 2
    kWeldedTube = 1525, // K 26
};

struct Out {
    float e, r, ec;
    std::int64_t flag;
};

class JointEfficiency : public test::OwnMaterials {
protected:
    void SetUp() override {
        OwnMaterials::SetUp();
        writeMaterials({
            test::materialRecord(kP1g1, 51, 1, 100, 1),      test::materialRecord(kP5g2, 51, 2, 502, 2),
            test::materialRecord(kP5g3, 51, 2, 501, 3),      test::materialRecord(kP3g3, 51, 2, 300, 3),
            test::materialRecord(kP4g2, 51, 2, 400, 2),      test::materialRecord(k9Ag1, 51, 2, 901, 1),
            test::materialRecord(k9Bg1, 51, 2, 902, 1),      test::materialRecord(k10Bg2, 51, 2, 1002, 2),
            test::materialRecord(k10Cg1, 51, 2, 1003, 1),    test::materialRecord(k9Ag2, 51, 2, 901, 2),
            test::materialRecord(k10Ag1, 51, 2, 1001, 1),    test::materialRecord(k10Fg6, 51, 2, 1006, 6),
            test::materialRecord(kCopper, 51, 5, 3100, 0),   test::materialRecord(kAluminium, 51, 8, 2100, 0),
            test::materialRecord(kP1g4, 51, 1, 100, 4),      test::materialRecord(kPipe, 1, 1, 100, 1),
            test::materialRecord(kAlloyPipe, 25, 3, 800, 1), test::materialRecord(kForging, 101, 1, 100, 1),
            test::materialRecord(kHostCoded, 51, 1, 10100, 1), test::materialRecord(kTube, 2, 1, 100, 1),
            test::materialRecord(kWeldedTube, 26, 3, 800, 1),
        });
    }
    // The next case: ASME, a unit that is not of the fixed-tubesheet type.
    void next(float units = 1.0f) {
        begin(units);
        EXCHTP() = 2.0f;
    }
    static Out run(float material, float r, std::int64_t mode, float endFlag, float givenE, std::int64_t c,
                   float t) {
        CURCMP() = static_cast<float>(c);
        Out o{-1.0f, r, -1.0f, -1};
        B_JNTEFF(static_cast<std::int64_t>(material), o.e, o.r, mode, endFlag, givenE, c, t, o.ec, o.flag);
        return o;
    }
    static void expectOut(const Out& o, float e, float r, float ec, std::int64_t flag) {
        EXPECT_FLOAT_EQ(o.e, e);
        EXPECT_FLOAT_EQ(o.r, r);
        EXPECT_FLOAT_EQ(o.ec, ec);
        EXPECT_EQ(o.flag, flag);
    }
};

// Without a material the category alone gives 0.70, 0.85, 1.00, in any mode.
TEST_F(JointEfficiency, RadiographyAlone) {
    for (const std::int64_t mode : {0, 3, 7}) {
        for (const float r : {1.0f, 2.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " R " << r);
            next();
            const float e = r == 1.0f ? 0.70f : (r == 2.0f ? 0.85f : 1.0f);
            expectOut(run(0, r, mode, 0, 0, 1, 1.0f), e, r, e, 0);
            EXPECT_EQ(RUNFLG.RTNTAG.view(), "JNTE");
            EXPECT_EQ(MASTARR(comp::ShellSide, col::Radiography), 0.0f);
        }
    }
}

// Compulsory full radiography of a spot-radiographed plate shell (E 0.85 found),
// by P-number and group, at the thicknesses of the table in inches and in mm; with
// full radiography (E 1) only the general limit flags. Flagged: E = Ec = 1, R = 3
// and the shell side's radiography 3.
TEST_F(JointEfficiency, CompulsoryFullRadiography) {
    struct Row {
        float units, material, r, t;
        bool flagged;
    };
    const Row rows[] = {
        // US customary: thickness in inches
        {1, kP1g1, 2, 1.30f, true},   {1, kP1g1, 2, 1.25f, false},   {1, kP1g4, 2, 1.30f, false},
        {1, kP1g4, 2, 1.51f, true},   {1, 0, 2, 1.51f, true},        {1, 0, 2, 1.50f, false},
        {1, kP5g2, 2, 0.10f, true},   {1, kP5g3, 2, 0.10f, false},   {1, kP3g3, 2, 0.76f, true},
        {1, kP3g3, 2, 0.75f, false},  {1, kP4g2, 2, 0.63f, true},    {1, kP4g2, 2, 0.625f, false},
        {1, k9Ag1, 2, 0.63f, true},   {1, k9Bg1, 2, 0.63f, true},    {1, k10Bg2, 2, 0.63f, true},
        {1, k10Cg1, 2, 0.63f, true},  {1, k10Cg1, 2, 0.625f, false}, {1, k9Ag2, 2, 0.63f, false},
        {1, k10Ag1, 2, 0.76f, true},  {1, k10Ag1, 2, 0.70f, false},  {1, k10Fg6, 2, 0.76f, true},
        {1, kCopper, 2, 0.10f, true}, {1, kAluminium, 2, 0.10f, true},
        {1, kP1g1, 3, 1.30f, false},  {1, kP1g1, 3, 1.51f, true},
        // SI and metric: thickness in mm
        {2, kP1g1, 2, 33, true},      {2, kP1g1, 2, 32, false},      {3, kP1g1, 2, 33, true},
        {2, 0, 2, 39, true},          {2, 0, 2, 38, false},          {2, kP3g3, 2, 20, true},
        {2, kP3g3, 2, 19, false},     {2, kP4g2, 2, 17, true},       {2, kP4g2, 2, 16, false},
        {2, k10Cg1, 2, 17, true},     {2, k10Cg1, 2, 16, false},     {2, k10Ag1, 2, 20, true},
        {2, k10Ag1, 2, 19, false},    {2, kP1g1, 2, 1.30f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "units " << row.units << " material " << row.material << " t " << row.t);
        next(row.units);
        const Out o = run(row.material, row.r, 0, 0, 0, 1, row.t);
        const float found = row.r == 3.0f ? 1.0f : 0.85f;
        if (row.flagged) expectOut(o, 1, 3, 1, 1);
        else expectOut(o, found, row.r, found, 0);
        EXPECT_EQ(MASTARR(comp::ShellSide, col::Radiography), row.flagged ? 3.0f : 0.0f);
    }
}

// Only under the ASME code.
TEST_F(JointEfficiency, NoCompulsoryRadiographyUnderOtherCodes) {
    for (const float code : {2.0f, 3.0f}) {
        next();
        DesignCodeSpec() = CURCOD() = code;
        expectOut(run(kP5g2, 2, 0, 0, 0, 1, 2.0f), 0.85f, 2, 0.85f, 0);
    }
}

// SA-516 55 of the installed databank (P-No. 1 group 1): a shell of 1.30 in
// (33 mm) with spot radiography is fully radiographed; 32 mm is not.
TEST_F(JointEfficiency, InstalledCarbonSteelShell) {
    struct Row {
        float units, t;
        bool flagged;
    };
    for (const Row& row : {Row{1, 1.30f, true}, Row{2, 33, true}, Row{2, 32, false}}) {
        SCOPED_TRACE(row.t);
        fresh(row.units);
        useInstalledDatabank();
        DesignCodeSpec() = CURCOD() = 1.0f;
        EXCHTP() = 2.0f;
        const Out o = run(1107, 2, 0, 0, 0, 1, row.t);
        if (row.flagged) expectOut(o, 1, 3, 1, 1);
        else expectOut(o, 0.85f, 2, 0.85f, 0);
        EXPECT_EQ(MASTARR(comp::ShellSide, col::Radiography), row.flagged ? 3.0f : 0.0f);
    }
}

// The P-number word as the host's library codes it (above 10000) is read as
// 10000 x P only when the job has a code year: 10100 is P-No. 1 then, and P-No.
// 101 (no rule) without one.
TEST_F(JointEfficiency, PNumberCoding) {
    struct Row {
        float year, material;
        bool flagged;
    };
    for (const Row& row : {Row{0, kHostCoded, false}, Row{2023, kHostCoded, true}, Row{2023, kP1g1, true}}) {
        SCOPED_TRACE(testing::Message() << row.year << " " << row.material);
        next();
        cells::CodeYear() = row.year;
        EXPECT_EQ(run(row.material, 2, 0, 0, 0, 1, 1.30f).flag, row.flagged ? 1 : 0);
    }
}

// The side's radiography designation X: item 299 for the shell side, 300 for the
// tube side (299 when there is no tubesheet section), else the run setting.
// X = 1: E 1, Ec 0.85 whatever R; X = 2: Ec 0.85, E 0.85 here. Written to row
// c + 39 for the components below 8. Plate of 0.5 in.
TEST_F(JointEfficiency, RadiographyDesignation) {
    struct Row {
        std::int64_t c, mode;
        float i299, i300, run252, exchtp, r, e, ec;
        float cell;  // MASTARR(c + 39, 22)
    };
    const Row rows[] = {
        {1, 0, 1, 0, 0, 2, 1, 1, 0.85f, 1},          {1, 0, 1, 0, 0, 2, 2, 1, 0.85f, 1},
        {1, 0, 1, 0, 0, 2, 3, 1, 0.85f, 1},          {1, 0, 2, 0, 0, 2, 1, 0.85f, 0.85f, 2},
        {1, 0, 0, 0, 2.7f, 2, 1, 0.85f, 0.85f, 2},   {1, 0, 0, 0, 0.5f, 2, 1, 0.70f, 0.70f, 0},
        {2, 0, 0, 2, 0, 2, 1, 0.85f, 0.85f, 2},      {2, 0, 1, 0, 0, 2, 1, 0.70f, 0.70f, 0},
        {2, 0, 1, 0, 0, 5, 1, 1, 0.85f, 1},          {38, 0, 1, 1, 0, 2, 1, 0.70f, 0.70f, 0},
        // modes 2, 3, 5 of a cover without end flag: X other than 2 gives E 1
        {5, 3, 0, 3, 0, 2, 2, 1, 1, 3},              {5, 4, 0, 3, 0, 2, 2, 0.85f, 0.85f, 3},
        {5, 3, 0, 2, 0, 2, 2, 0.85f, 0.85f, 2},      {5, 3, 0, 1, 0, 2, 2, 1, 0.85f, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "c " << row.c << " mode " << row.mode << " X " << row.i299 << "/"
                                        << row.i300 << "/" << row.run252 << " R " << row.r);
        next();
        EXCHTP() = row.exchtp;
        set({{299, row.i299}, {300, row.i300}});
        RUNSET(run::RadiographyDesignation) = row.run252;
        expectOut(run(kP1g1, row.r, row.mode, 0, 0, row.c, 0.5f), row.e, row.r, row.ec, 0);
        if (row.c < 8) {
            EXPECT_EQ(MASTARR(row.c + 39, 22), row.cell);
        }
    }
    // The kettle shell takes X1 but has no row to write it to.
    next();
    set({{299, 1}});
    expectOut(run(kP1g1, 1, 0, 0, 0, 127, 0.5f), 1, 1, 0.85f, 0);
    EXPECT_EQ(MASTARR(166, 22), 0.0f);
    // Full radiography found on a designated side is written there as R.
    next();
    set({{299, 2}});
    expectOut(run(kP1g1, 2, 0, 0, 0, 1, 1.30f), 1, 3, 1, 1);
    EXPECT_EQ(MASTARR(comp::BaffleRecord, 22), 3.0f);
}

// The shell of a fixed-tubesheet unit: Ec by R (1 for a shell without seam), or
// the 0.65 / 0.80 / 0.90 series of item 1016 = 3.
TEST_F(JointEfficiency, FixedTubesheetShell) {
    struct Row {
        float material, i1016, i299, ls, r;
        bool flagB;
        float e, ec;
        bool note924;
    };
    const Row rows[] = {
        {0, 3, 0, 100, 1, false, 0.65f, 0.65f, false},
        {0, 3, 0, 100, 2, false, 0.80f, 0.80f, false},
        {0, 3, 1, 100, 2, false, 0.90f, 0.80f, false},
        {0, 3, 0, 100, 3, false, 0.90f, 0.90f, false},
        // pipe of 240 in at most: a 100 in shell has no seam, a 300 in one has
        {kPipe, 0, 0, 100, 2, false, 1, 1, false},
        {kPipe, 0, 0, 300, 2, false, 1, 0.85f, true},
        {kPipe, 2, 0, 100, 2, false, 1, 0.85f, false},
        {kPipe, 0, 0, 100, 2, true, 1, 0.85f, false},
        {kPipe, 0, 0, 300, 1, false, 0.85f, 0.70f, true},
        {kPipe, 0, 0, 100, 3, false, 1, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.material << " 1016 " << row.i1016 << " Ls " << row.ls << " R "
                                        << row.r);
        next();
        EXCHTP() = 1.0f;
        set({{1016, row.i1016}, {299, row.i299}, {1376, row.flagB ? 2.0f : 0.0f}, {1377, 1}},
            {{1, 6, row.ls}});
        RUNSET(run::SeamlessLengthLimit) = 240.0f;
        expectOut(run(row.material, row.r, 0, 0, 0, 1, 0.5f), row.e, row.r, row.ec, 0);
        EXPECT_EQ(posted(), (row.note924 ? std::vector<Posted>{{924, "Note", 1, 0, 0}} : std::vector<Posted>{}));
    }
}

// A seamless-pipe shell (K 1) in mode 0: with item 202 = 7 or no tubesheet
// section by the flat shell cover and R, otherwise by item 1016 and the end flag.
// Pipe of 240 in at most; 0.5 in thick.
TEST_F(JointEfficiency, SeamlessPipeShell) {
    struct Row {
        float exchtp, i202, i1016, i299;
        bool flatCover;
        float ls, r, endFlag, e, ec;
        bool note924;
    };
    const Row rows[] = {
        {2, 7, 0, 0, true, 100, 1, 0, 1, 1, false},           {2, 7, 0, 0, true, 300, 1, 0, 0.85f, 0.70f, true},
        {2, 7, 0, 0, false, 300, 1, 0, 0.85f, 0.70f, false},  {2, 7, 0, 0, true, 300, 2, 0, 1, 1, false},
        {2, 7, 0, 0, false, 300, 2, 0, 1, 0.85f, false},      {2, 7, 0, 2, false, 300, 2, 0, 0.85f, 0.85f, false},
        {2, 7, 0, 0, false, 300, 3, 0, 1, 1, false},          {5, 0, 0, 0, true, 100, 1, 0, 1, 1, false},
        // item 202 other than 7
        {2, 0, 0, 0, false, 300, 1, 0, 0.85f, 0.85f, false},  {2, 0, 0, 0, false, 100, 1, 1, 1, 1, false},
        {2, 0, 0, 0, false, 300, 1, 1, 0.85f, 0.85f, true},   {2, 0, 0, 0, false, 300, 2, 0, 1, 1, false},
        {2, 0, 2, 0, false, 300, 2, 0, 1, 0.85f, false},      {2, 0, 2, 0, false, 300, 3, 0, 1, 1, false},
        {2, 0, 2, 2, false, 300, 2, 0, 0.85f, 0.85f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "EXCHTP " << row.exchtp << " 202 " << row.i202 << " 1016 " << row.i1016
                                        << " X " << row.i299 << " flat " << row.flatCover << " Ls " << row.ls
                                        << " R " << row.r << " end " << row.endFlag);
        next();
        EXCHTP() = row.exchtp;
        set({{202, row.i202}, {1016, row.i1016}, {299, row.i299}}, {{7, 1, row.flatCover ? 4.0f : 0.0f}, {1, 6, row.ls}});
        RUNSET(run::SeamlessLengthLimit) = 240.0f;
        expectOut(run(kPipe, row.r, 0, row.endFlag, 0, 1, 0.5f), row.e, row.r, row.ec, 0);
        EXPECT_EQ(posted(), (row.note924 ? std::vector<Posted>{{924, "Note", 1, 0, 0}} : std::vector<Posted>{}));
    }
}

// Seamless pipe (K 1) for the head cylinders, the shell-cover cylinder and other
// components, by their covers, flanges and materials; a cover with the flag of
// row c + 43 counts as seamless pipe whatever its material.
TEST_F(JointEfficiency, SeamlessPipeOtherComponents) {
    struct Row {
        std::int64_t c;
        float material, r, endFlag;
        std::vector<Cell> cells;
        float e, ec;
    };
    const Row rows[] = {
        {2, kPipe, 2, 0, {{2, 2, kPipe}, {5, 2, 1109}}, 1, 0.85f},
        {2, kPipe, 2, 0, {{2, 2, kPipe}, {5, 1, 4}}, 1, 1},
        {2, kPipe, 2, 0, {{2, 2, kPipe}, {19, 1, 41}}, 1, 0.85f},
        {2, kPipe, 2, 0, {{2, 2, kPipe}}, 1, 1},
        {2, kPipe, 1, 0, {{2, 2, kPipe}, {2, 1, 21}}, 0.85f, 0.70f},
        {2, kPipe, 1, 0, {{2, 2, kPipe}, {17, 1, 41}}, 0.85f, 0.70f},
        {2, kPipe, 1, 0, {{2, 2, kPipe}}, 0.85f, 0.85f},
        {2, kPipe, 1, 0, {{2, 2, kPipe}, {5, 1, 4}}, 0.85f, 1},
        {2, kPipe, 1, 1, {{2, 2, kPipe}, {5, 1, 4}}, 1, 1},
        {3, kPipe, 1, 0, {{3, 2, kPipe}, {6, 1, 4}}, 0.85f, 1},
        {3, kPipe, 2, 0, {{3, 2, kPipe}, {20, 1, 41}}, 1, 0.85f},
        {3, kPipe, 1, 0, {{3, 2, kPipe}, {18, 1, 41}}, 0.85f, 0.70f},
        {4, kPipe, 2, 0, {{4, 2, kPipe}, {7, 2, 1109}}, 1, 0.85f},
        {4, kPipe, 2, 0, {{4, 2, kPipe}}, 1, 1},
        {4, kPipe, 1, 0, {{4, 2, kPipe}, {7, 2, 1109}}, 0.85f, 0.70f},
        {4, kPipe, 1, 0, {{4, 2, kPipe}}, 0.85f, 0.85f},
        {38, kAlloyPipe, 2, 0, {}, 1, 1},
        {38, kAlloyPipe, 1, 0, {}, 0.85f, 0.85f},
        {5, kP1g1, 1, 0, {{48, 19, 1}}, 0.85f, 0.70f},
        {5, kP1g1, 2, 0, {{48, 19, 1}}, 1, 0.85f},
        {5, kP1g1, 1, 0, {}, 0.70f, 0.70f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "c " << row.c << " R " << row.r << " end " << row.endFlag << " cells "
                                        << row.cells.size());
        next();
        set({}, row.cells);
        set({}, {{1, 6, 100}});
        RUNSET(run::SeamlessLengthLimit) = 240.0f;
        expectOut(run(row.material, row.r, 0, row.endFlag, 0, row.c, 0.5f), row.e, row.r, row.ec, 0);
    }
}

// Under EN 13445 seamless and welded tube classes count as the pipe classes,
// except for the tubes themselves.
TEST_F(JointEfficiency, TubeClassesUnderEn) {
    struct Row {
        float code, material;
        std::int64_t c;
        float r, e, ec;
    };
    const Row rows[] = {
        {4, kTube, 1, 1, 0.85f, 0.85f},  {4, kTube, 38, 1, 0.70f, 0.70f}, {1, kTube, 1, 1, 0.70f, 0.70f},
        {4, kWeldedTube, 1, 2, 1, 1},    {1, kWeldedTube, 1, 2, 0.85f, 0.85f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "code " << row.code << " material " << row.material << " c " << row.c);
        next();
        DesignCodeSpec() = CURCOD() = row.code;
        expectOut(run(row.material, row.r, 0, 0, 0, row.c, 0.5f), row.e, row.r, row.ec, 0);
    }
}

// The head routine's modes: 7 and 6 by the end flag and class, any other by R.
// A flat component ends with E 1.
TEST_F(JointEfficiency, HeadModesAndFlatComponents) {
    struct Row {
        float material;
        std::int64_t mode;
        float r, endFlag;
        bool flat;
        float e, ec;
    };
    const Row rows[] = {
        {kP1g1, 7, 2, 0, false, 0.85f, 0.85f}, {kP1g1, 7, 1, 0, false, 0.70f, 0.70f},
        {kP1g1, 7, 3, 0, false, 1, 1},         {kP1g1, 7, 1, 1, false, 1, 1},
        {kP1g1, 6, 1, 1, false, 0.70f, 0.70f}, {kP1g1, 6, 2, 0, false, 0.85f, 0.85f},
        {kPipe, 6, 1, 0, false, 0.85f, 0.85f}, {kPipe, 6, 2, 0, false, 1, 1},
        {kPipe, 6, 1, 1, false, 1, 1},         {kP1g1, 3, 3, 0, false, 1, 1},
        {kP1g1, 3, 2, 0, false, 0.85f, 0.85f}, {kP1g1, 3, 1, 0, false, 0.85f, 0.85f},
        {kP1g1, 3, 1, 0, true, 1, 1},          {kP1g1, 0, 1, 0, true, 1, 0.70f},
        {0, 0, 1, 0, true, 1, 0.70f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.material << " mode " << row.mode << " R " << row.r << " end "
                                        << row.endFlag << " flat " << row.flat);
        next();
        MASTARR(comp::FrontHeadCover, col::Type) = row.flat ? 4.0f : 0.0f;
        expectOut(run(row.material, row.r, row.mode, row.endFlag, 0, 5, 0.5f), row.e, row.r, row.ec, 0);
    }
    // Flat and thick enough for full radiography: R goes to 3 but nothing is flagged.
    next();
    MASTARR(comp::ShellCylinder, col::Type) = 4.0f;
    expectOut(run(kP1g1, 2, 0, 0, 0, 1, 1.30f), 1, 3, 1, 0);
    EXPECT_EQ(MASTARR(comp::ShellSide, col::Radiography), 0.0f);
}

// A clad component without radiography is spot radiographed: E 0.85, R 2, its
// side's radiography 2, message 683.
TEST_F(JointEfficiency, CladComponent) {
    struct Row {
        std::int64_t c;
        float r, clad8, clad9;
        float e, rOut, ec;
        int sideRow;  // 124 or 125 when set to 2
    };
    const Row rows[] = {
        {1, 1, 0, 2, 0.85f, 2, 0.70f, 124}, {2, 1, 0, 1, 0.85f, 2, 0.70f, 125}, {38, 1, 0, 3, 0.85f, 2, 0.70f, 0},
        {1, 1, 2, 2, 0.70f, 1, 0.70f, 0},   {1, 1, 0, 4, 0.70f, 1, 0.70f, 0},   {1, 2, 0, 2, 0.85f, 2, 0.85f, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "c " << row.c << " R " << row.r << " (8,25) " << row.clad8 << " (9,25) "
                                        << row.clad9);
        next();
        set({}, {{static_cast<int>(row.c), 25, 1109}, {8, 25, row.clad8}, {9, 25, row.clad9}});
        expectOut(run(kP1g1, row.r, 0, 0, 0, row.c, 0.5f), row.e, row.rOut, row.ec, 0);
        for (int side : {124, 125}) EXPECT_EQ(MASTARR(side, 7), side == row.sideRow ? 2.0f : 0.0f) << side;
        const bool noted = row.sideRow != 0 || row.c == 38;
        EXPECT_EQ(posted(), (noted ? std::vector<Posted>{{683, "Note", row.c, 0, 0}} : std::vector<Posted>{}));
    }
}

// A given efficiency wins; a component that needs full radiography is warned
// (847, and 846 when the given E is below 1). The nozzle of class 101 without
// radiography and with end flag takes E 1 and no flag; nozzles are not warned.
TEST_F(JointEfficiency, GivenEfficiency) {
    struct Row {
        std::int64_t c;
        float material, r, endFlag, t, given, run4;
        bool flat;
        float e, rOut, ec;
        std::int64_t flag;
        std::vector<std::int64_t> warnings;
    };
    const Row rows[] = {
        {1, kP1g1, 2, 0, 1.30f, 0.9f, 0, false, 0.9f, 3, 1, 1, {846, 847}},
        {1, kP1g1, 2, 0, 1.30f, 1.0f, 0, false, 1, 3, 1, 1, {847}},
        {1, kP1g1, 2, 0, 1.30f, 0.9f, 2, false, 0.9f, 3, 0.9f, 1, {846, 847}},
        {1, kP1g1, 2, 0, 0.50f, 0.9f, 0, false, 0.9f, 2, 0.85f, 0, {}},
        {1, kP1g1, 2, 0, 1.30f, 0.9f, 0, true, 0.9f, 3, 1, 0, {}},
        {61, kForging, 1, 1, 2.0f, 0, 0, false, 1, 1, 0.70f, 0, {}},
        {61, kForging, 1, 1, 2.0f, 0.8f, 0, false, 0.8f, 1, 0.70f, 0, {}},
        {61, kForging, 1, 0, 2.0f, 0.8f, 0, false, 0.8f, 3, 1, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "c " << row.c << " t " << row.t << " given " << row.given << " end "
                                        << row.endFlag);
        next();
        RUNSET(run::DesignPass) = row.run4;
        MASTARR(static_cast<int>(row.c), 1) = row.flat ? 4.0f : 0.0f;
        expectOut(run(row.material, row.r, 0, row.endFlag, row.given, row.c, row.t), row.e, row.rOut, row.ec,
                  row.flag);
        std::vector<Posted> expected;
        for (std::int64_t n : row.warnings) expected.push_back({n, "Warning", row.c, 0, 0});
        EXPECT_EQ(posted(), expected);
    }
}

// Ec given for components 1 to 4 and 127 replaces the one found; a flagged front
// head cylinder sets the tube side's radiography to 3.
TEST_F(JointEfficiency, EcOverridesAndSideRadiography) {
    struct Row {
        std::int64_t c;
        float given29, t, e, ec;
        float side124, side125;
    };
    const Row rows[] = {
        {2, 0.77f, 0.5f, 0.85f, 0.77f, 0, 0}, {4, 0.9f, 0.5f, 0.85f, 0.9f, 0, 0},
        {127, 0.6f, 0.5f, 0.85f, 0.6f, 0, 0}, {5, 0.5f, 0.5f, 0.85f, 0.85f, 0, 0},
        {2, 0, 1.30f, 1, 1, 0, 3},             {3, 0, 1.30f, 1, 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "c " << row.c << " t " << row.t);
        next();
        MASTARR(static_cast<int>(row.c), 29) = row.given29;
        const Out o = run(kP1g1, 2, 0, 0, 0, row.c, row.t);
        EXPECT_FLOAT_EQ(o.e, row.e);
        EXPECT_FLOAT_EQ(o.ec, row.ec);
        EXPECT_EQ(MASTARR(comp::ShellSide, col::Radiography), row.side124);
        EXPECT_EQ(MASTARR(comp::TubeSide, col::Radiography), row.side125);
    }
}

class SeamCheck : public test::RecordsTest {
protected:
    static std::int64_t seam(std::int64_t m, std::int64_t k) {
        std::int64_t flag = -1;
        B_SEAMCK(m, k, flag);
        return flag;
    }
};

// Pipe: a seam when the shell is longer than the longest pipe (the shell length,
// else 0.95 x the tube length, item 457 first); message 924 for the shell only.
TEST_F(SeamCheck, Pipe) {
    struct Row {
        std::int64_t k;
        float lmax, shell, tubes, i457, component;
        std::int64_t flag;
    };
    const Row rows[] = {
        {1, 240, 300, 0, 0, 1, 1},   {25, 240, 300, 0, 0, 1, 1}, {1, 240, 300, 0, 0, 2, 1},
        {1, 300, 300, 0, 0, 1, 0},   {1, 300, 0, 320, 0, 1, 1},  // 0.95 x 320 = 304
        {1, 300, 0, 315, 0, 1, 0},                                // 0.95 x 315 = 299.25
        {1, 300, 400, 0, 200, 1, 0}, {101, 0, 300, 0, 0, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "K " << row.k << " Lmax " << row.lmax << " shell " << row.shell << " tubes "
                                        << row.tubes << " 457 " << row.i457 << " c " << row.component);
        fresh();
        RUNSET(run::SeamlessLengthLimit) = row.lmax;
        set({{457, row.i457}}, {{1, 6, row.shell}, {38, 7, row.tubes}});
        CURCMP() = row.component;
        EXPECT_EQ(seam(1, row.k), row.flag);
        const bool noted = row.flag == 1 && row.component == 1;
        EXPECT_EQ(posted(), (noted ? std::vector<Posted>{{924, "Note", 1, 0, 0}} : std::vector<Posted>{}));
    }
}

// Plate (K 51) of material code m: plates Lp long (word 4 + m) and Wp wide (word
// 14 + m). Shell 40 in outside, 0.5 in thick: circumference 3.1416 x 39.5 =
// 124.0932 in; Nc = INT(124.0932/Wp + 0.99), Nl = INT(Ls/Lp + 0.99). A plate size
// not above 0, or a word outside the table, needs no seam.
TEST_F(SeamCheck, Plate) {
    struct Row {
        std::int64_t m;
        float lp, wp, ls, od, id;
        std::int64_t flag;
    };
    const Row rows[] = {
        {1, 120, 130, 100, 40, 0, 0},  // Nc INT(0.9546 + 0.99) = 1, Nl INT(0.8333 + 0.99) = 1
        {1, 120, 120, 100, 40, 0, 1},  // Nc INT(1.0341 + 0.99) = 2
        {1, 120, 130, 200, 40, 0, 1},  // two courses: Nl INT(1.6667 + 0.99) = 2
        {1, 120, 120, 100, 0, 39, 1},  // 3.1416 x (39 + 0.5) from the inside diameter
        {1, 120, 130, 100, 0, 39, 0},
        {1, 0, 0, 200, 40, 0, 0},      // no plate sizes
        {1, 0, 120, 200, 40, 0, 1},
        {1, 120, 0, 200, 40, 0, 1},
        {6, 120, 120, 200, 40, 0, 1},  // words 10 and 20, the last of the table
        {7, 120, 120, 200, 40, 0, 1},  // word 11; word 21 is none
        {7, 120, 120, 100, 40, 0, 0},
        {17, 120, 120, 200, 40, 0, 0}, // words 21 and 31: none
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "m " << row.m << " Lp " << row.lp << " Wp " << row.wp << " Ls " << row.ls
                                        << " OD " << row.od);
        fresh();
        MTLSEL = {};
        const auto word = [](std::int64_t w) -> float& {
            return w <= 10 ? MTLSEL.first(w) : MTLSEL.second(w - 10);
        };
        if (4 + row.m <= 20) word(4 + row.m) = row.lp;
        if (14 + row.m <= 20) word(14 + row.m) = row.wp;
        set({}, {{1, 6, row.ls}, {1, 3, row.od}, {1, 4, 0.5f}, {1, 13, row.id}});
        CURCMP() = 2.0f;
        EXPECT_EQ(seam(row.m, 51), row.flag);
    }
}

}  // namespace
}  // namespace pyrle
