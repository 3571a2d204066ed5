// Default materials and type settings: generic material codes replaced from the
// default-material file, the fallbacks of the design codes, the type codes of
// covers and nozzles, the tube pitch and the heat-transfer area. Expected values
// are worked by hand from the rules of the step.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/default_materials.h"
#include "input/input.h"
#include "output/page_emitter.h"
#include "services/property.h"
#include "support/damaged_data.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

// A default-material record of our own: generic code 1 holds the limit 24 in
// (entry 1), 130 in entry 3 (the plate of kind 1 and the limit of kind 3) and
// 1000 + k in every other entry k up to 15, so that the entry a part took shows
// in its material. Code 2 holds nothing.
std::vector<float> markerTable() {
    std::vector<float> v(2500, 0.0f);
    for (int k = 1; k <= 15; ++k) v[k - 1] = 1000.0f + k;
    v[0] = 24.0f;
    v[2] = 130.0f;
    return v;
}

std::string materialBytesOf(const std::vector<float>& values) {
    std::string b(values.size() * 4, '\0');
    std::memcpy(b.data(), values.data(), b.size());  // the test machine is little-endian
    return b;
}

class DefaultMaterials : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ResetPageEmitter();  // each test is a run of its own: file failures not yet said
        PATHCM.installDir.set(install_.str());
        PATHCM.jobDir.set(job_.str());
        job();
        install("N_MTLDEF", markerTable());
    }
    // A US job under design code 1 with the ASME material standard.
    void job(float system = 1.0f, float designCode = 1.0f) {
        fresh(system);
        PATHCM.installDir.set(install_.str());
        PATHCM.jobDir.set(job_.str());
        DesignCodeSpec() = CURCOD() = designCode;
        DesignMatStd() = 1.0f;
        TEMCLS() = 2.0f;
    }
    void install(const char* name, const std::vector<float>& values) {
        std::filesystem::create_directories(install_.path() / "DAT" / "PDA");
        test::writeFile(install_.path() / "DAT" / "PDA" / (std::string(name) + ".PDA"), materialBytesOf(values));
    }
    // Component c with generic code 1 (or material m) and outside diameter d.
    static void part(int c, float m = 1.0f, float d = 0.0f, float type = 0.0f) {
        MASTARR(c, ZMAT) = m;
        MASTARR(c, ZOD) = d;
        MASTARR(c, ZTYP) = type;
    }

    test::TempDir install_, job_;
};

// ----- generic codes by diameter and part kind ------------------------------------

TEST_F(DefaultMaterials, CylindersByDiameterLimit) {
    struct Case {
        const char* what;
        float units;
        std::vector<test::Cell> given;
        int component;
        float expected;
    };
    // Code 1: limit 24 in; pipe 1002 up to it, plate 130 above. Kind 3 reads 130 in
    // (entry 3) as its limit: 1004 up to it, 1005 above.
    const Case cases[] = {
        {"shell below the limit", 1, {{1, 3, 20}}, 1, 1002},
        {"shell at the limit", 1, {{1, 3, 24}}, 1, 1002},
        {"shell above the limit", 1, {{1, 3, 30}}, 1, 130},
        {"shell given by its inside diameter", 1, {{1, 3, 20}, {123, 10, 19}}, 1, 130},
        {"nozzle neck keeps the pipe with an inside shell diameter", 1, {{61, 3, 10}, {123, 10, 19}}, 61, 1002},
        {"SI: 609.6 mm is the limit", 2, {{1, 3, 609.6f}}, 1, 1002},
        {"SI: above 609.6 mm", 2, {{1, 3, 610}}, 1, 130},
        {"shell cover cylinder at the limit, rear head 55", 1, {{4, 3, 24}, {3, 1, 55}}, 4, 130},
        {"shell cover cylinder at the limit, rear head 41", 1, {{4, 3, 24}, {3, 1, 41}}, 4, 1002},
        {"kettle by its cell 10", 1, {{127, 10, 20}}, 127, 1002},
        {"kettle by the shell diameter", 1, {{123, 9, 28}}, 127, 130},
        {"head below the kind-3 limit", 1, {{8, 3, 20}}, 8, 1004},
        {"head above the kind-3 limit", 1, {{8, 3, 140}}, 8, 1005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(c.units);
        MASTARR(c.component, ZMAT) = 1.0f;
        set({}, c.given);
        B_PLSET();
        EXPECT_EQ(MASTARR(c.component, ZMAT), c.expected);
    }
}

TEST_F(DefaultMaterials, PartKinds) {
    struct Case {
        const char* what;
        int component;
        std::vector<test::Cell> given;
        float expected;
    };
    const Case cases[] = {
        {"cover, kind 4", 5, {}, 1004},
        {"tubesheet, kind 5", 11, {{2, 1, 31}}, 1005},
        {"tubesheet of type 1 is forged", 11, {{11, 1, 1}}, 1015},
        {"tubesheet extended as a flange", 11, {{2, 1, 21}, {27, 2, 5}}, 1015},
        {"the same with a flange at 24", 11, {{2, 1, 21}, {27, 2, 5}, {24, 2, 1109}}, 1005},
        {"flange below type 40", 17, {{17, 1, 11}}, 1006},
        {"flange from type 40", 17, {{17, 1, 41}}, 1012},
        {"gasket row, code below 51", 33, {}, 1007},
        {"tubes, kind 8", 38, {}, 1008},
        {"bundle part, kind 9", 37, {}, 1009},
        {"support, kind 10", 47, {}, 1010},
        {"row 51, kind 11", 51, {}, 1011},
        {"bolting, kind 13", 101, {}, 1013},
        {"expansion joint, kind 14", 115, {}, 1014},
        {"nozzle of type 8 becomes 48: kind 12", 61, {{61, 1, 8}}, 1012},
        {"nozzle of type 6 becomes 56: kind 12", 62, {{62, 1, 6}}, 1012},
        {"nozzle of type 57", 63, {{63, 1, 57}, {63, 3, 10}}, 1012},
        {"no part kind: the code stays", 28, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job();
        MASTARR(c.component, ZMAT) = 1.0f;
        set({}, c.given);
        B_PLSET();
        EXPECT_EQ(MASTARR(c.component, ZMAT), c.expected);
    }
    // Real materials stay; a code above 0 but below 1 names no row: the fallback.
    job();
    part(1, 1109.5f, 20);
    part(2, 0.5f, 20);
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::ShellCylinder, ZMAT), 1109.5f);
    EXPECT_EQ(MASTARR(comp::FrontHeadCylinder, ZMAT), 1109.0f);
}

// Generic code 34 names fixed materials for the tubesheets and the tubes; on
// any other part it is a code of the file like the rest (here without an entry).
TEST_F(DefaultMaterials, GenericCode34) {
    job();
    for (const int c : {11, 12, 38, 1}) part(c, 34.0f, 20);
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 31.0f;
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::FrontTubesheet, ZMAT), 9202.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, ZMAT), 9202.0f);
    EXPECT_EQ(MASTARR(comp::Tubes, ZMAT), 9201.0f);
    EXPECT_EQ(MASTARR(comp::ShellCylinder, ZMAT), 1109.0f);
}

TEST_F(DefaultMaterials, FallbacksByDesignCode) {
    // Code 2 has no entry: each part takes the fallback of the design code.
    struct Case {
        int component;
        std::array<float, 4> expected;  // design codes 1 to 4
    };
    const Case cases[] = {
        {1, {1109, 2203, 3021, 24000}},  {6, {1109, 2203, 3021, 24000}},  {12, {1109, 2203, 3021, 24000}},
        {25, {1109, 2203, 3021, 24000}}, {114, {1109, 2203, 3021, 24000}}, {127, {1109, 2203, 3021, 24000}},
        {34, {1320, 2320, 3307, 1320}},  {38, {1403, 2701, 3491, 24223}},  {104, {1159, 2600, 3701, 24611}},
        {8, {0, 0, 0, 0}},               {26, {0, 0, 0, 0}},               {47, {0, 0, 0, 0}},
    };
    for (int code = 1; code <= 4; ++code) {
        job(1, static_cast<float>(code));
        for (const Case& c : cases) MASTARR(c.component, ZMAT) = 2.0f;
        B_PLSET();
        for (const Case& c : cases) {
            EXPECT_EQ(MASTARR(c.component, ZMAT), c.expected[code - 1]) << "component " << c.component << ", code " << code;
            float m = -1.0f;
            B_MTLFBK(c.component, m, code);
            EXPECT_EQ(m, c.expected[code - 1]);
        }
    }
    float m = -1.0f;
    B_MTLFBK(1, m, 5);
    EXPECT_EQ(m, 0.0f);
}

TEST_F(DefaultMaterials, FlangeStandardRows) {
    struct Case {
        const char* what;
        int row;
        float code;
        float curcod;
        float rearHead;
        float expected;
    };
    const Case cases[] = {
        {"code 51", 31, 51, 1, 0, 1330},
        {"code 56", 171, 56, 1, 0, 1303},
        {"code 60", 36, 60, 1, 0, 1345},
        {"code 85 counts as 55", 35, 85, 1, 0, 1330},
        {"code 89 counts as 59", 35, 89, 1, 0, 1325},
        {"CURCOD 3, code 52", 31, 52, 3, 0, 3305},
        {"CURCOD 3, code 59", 31, 59, 3, 0, 3326},
        {"code 70 is kept", 31, 70, 1, 0, 70},
        {"code below 51 from the file", 31, 1, 1, 0, 1007},
        {"rear head 85 under code 1: row 32", 32, 1, 1, 85, 1326},
        {"rear head 85 under code 1: row 36", 36, 55, 1, 85, 1326},
        {"rear head 85 under code 1: row 33 as usual", 33, 1, 1, 85, 1007},
        {"rear head 85 under code 2: row 32 as usual", 32, 1, 2, 85, 1007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(1, c.curcod);
        MASTARR(c.row, ZMAT) = c.code;
        MASTARR(comp::RearHeadCylinder, ZTYP) = c.rearHead;
        B_PLSET();
        EXPECT_EQ(MASTARR(c.row, ZMAT), c.expected);
    }
}

TEST_F(DefaultMaterials, ExpansionJointAndCodeCells) {
    // A real bellows material stays; the generic codes of its parts are replaced.
    job();
    part(117, 1123);
    MASTARR(comp::ExpansionJoint, 31) = 1;
    MASTARR(comp::JointResults, ZDIMJ) = 1;
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZMAT), 1123.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, 31), 1014.0f);
    EXPECT_EQ(MASTARR(comp::JointResults, ZDIMJ), 1014.0f);
    // Without such a code the step ends for 117.
    job();
    part(117, 1123);
    MASTARR(comp::ExpansionJoint, 31) = 150;
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, ZMAT), 1123.0f);
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, 31), 150.0f);

    // Cladding (entry 3, entry 4 for covers), item 85 by the shell diameter,
    // anchor bolts of the supports from entry 13; codes outside 1..100 stay.
    job();
    MASTARR(comp::ShellCylinder, col::CladdingMaterial) = 1;
    MASTARR(comp::RearHeadCover, col::CladdingMaterial) = 1;
    MASTARR(comp::RunWideSelectors, 25) = 1;
    MASTARR(comp::FrontHeadCylinder, col::CladdingMaterial) = 150;
    MASTARR(comp::ShellCylinder, col::InsideDiameter) = 25;
    set({{85, 1}, {1197, 1}, {1211, 100}});
    MASTARR(comp::FirstNozzleFlange, ZMAT) = 1211;
    B_PLSET();
    expectCells({{comp::ShellCylinder, col::CladdingMaterial, 130}, {comp::RearHeadCover, col::CladdingMaterial, 1004}, {123, 25, 130}, {comp::FrontHeadCylinder, col::CladdingMaterial, 150}, {124, 24, 130}, {48, 21, 1013},
                 {49, 21, 0}, {comp::FirstNozzle, ZDIME, 1211}});
    job();
    MASTARR(comp::ShellCylinder, col::InsideDiameter) = 24;
    set({{85, 1}});
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::ShellSide, 24), 1002.0f);
    job();
    set({{85, 0.5f}});
    MASTARR(comp::ShellSide, 24) = 7;
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::ShellSide, 24), 7.0f);
}

// ----- messages -----------------------------------------------------------------------

TEST_F(DefaultMaterials, Message62) {
    std::vector<float> table = markerTable();
    table[1] = 1155;  // code 1, pipe
    install("N_MTLDEF", table);
    job();
    part(5, 1104);
    part(1, 1.0f, 10);
    part(6, 1109);
    MASTARR(comp::ShellRing, ZMAT) = 1109;  // rings given: no look-up in a databank this test lacks
    B_PLSET();
    const std::vector<test::Posted> expected = {{62, "Warning", 1, 1155, 0}, {62, "Warning", 5, 1104, 0}};
    EXPECT_EQ(posted(), expected);
    EXPECT_EQ(CURCMP(), 5.0f);

    job(1, 2);
    part(5, 1104);
    MASTARR(comp::ShellRing, ZMAT) = 1109;
    B_PLSET();
    EXPECT_TRUE(posted().empty());
}

// ----- the file -------------------------------------------------------------------

TEST_F(DefaultMaterials, FileByMaterialStandard) {
    EXPECT_EQ(DefaultMaterialFile(0, 1), "N_MTLDEF");
    EXPECT_EQ(DefaultMaterialFile(1, 4), "N_MTLDEF");
    EXPECT_EQ(DefaultMaterialFile(2, 1), "N_MTLCDP");
    EXPECT_EQ(DefaultMaterialFile(3, 3), "N_MTLDIN");
    EXPECT_EQ(DefaultMaterialFile(4, 1), "N_MTLJIS");
    EXPECT_EQ(DefaultMaterialFile(5, 1), "N_MTLEN");
    EXPECT_EQ(DefaultMaterialFile(0, 4), "N_MTLEN");
    EXPECT_EQ(DefaultMaterialFile(7, 4), "N_MTLDEF");

    // Design code 4 without a material standard reads N_MTLEN.
    std::vector<float> en = markerTable();
    en[7] = 4008;  // code 1, tubes
    install("N_MTLEN", en);
    job(1, 4);
    DesignMatStd() = 0;
    part(38);
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::Tubes, ZMAT), 4008.0f);
}

TEST_F(DefaultMaterials, UnreadableFile) {
    // No file in the installation; a file of that name beside the job is not read.
    std::filesystem::remove(install_.path() / "DAT" / "PDA" / "N_MTLDEF.PDA");
    std::vector<float> beside = markerTable();
    beside[1] = 7777;
    test::writeFile(job_.path() / "N_MTLDEF.PDA", materialBytesOf(beside));
    for (int pass = 1; pass <= 2; ++pass) {
        job(1, 4);
        DesignMatStd() = 1;
        part(1, 1, 10);
        part(38);
        MASTARR(comp::ShellRing, ZMAT) = 1109;
        MASTARR(comp::ShellCylinder, col::CladdingMaterial) = 1;
        set({{1197, 1}});
        MASTARR(comp::SecondSupport, 21) = 5;
        EXCHTP() = 5;
        part(6, 1109);
        MASTARR(comp::RearHeadCover, col::CoverCode) = 11;
        B_PLSET();
        // Fallbacks of design code 4; the steps after the file still run.
        expectCells({{comp::ShellCylinder, ZMAT, 24000}, {comp::Tubes, ZMAT, 24223}, {comp::ShellCylinder, col::CladdingMaterial, 0}, {48, 21, 0}, {comp::ShellCylinder, ZTYP, 10}, {comp::RearHeadCover, ZTYP, 3}});
        EXPECT_EQ(TEMCLS(), 4.0f);
    }
    // Said once in the run, with the file's name.
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{"Default material file could not be read: N_MTLDEF.PDA"});

    // A short record is a damaged table: the run ends on it.
    install("N_MTLDEF", std::vector<float>(100, 1.0f));
    job();
    part(1, 1, 10);
    EXPECT_NE(test::damageSaid([] { B_PLSET(); })
                  .find("N_MTLDEF.PDA, row 1: missing, 0 rows where its format names 1 (400 bytes)"),
              std::string::npos);

    // A value that is no number is no default.
    std::vector<float> nan = markerTable();
    nan[1] = std::nanf("");
    install("N_MTLDEF", nan);
    job();
    part(1, 1, 10);
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::ShellCylinder, ZMAT), 1109.0f);
}

// The rings still take their material when the file cannot be read: the shell's
// fallback, SA-516 70 plate, from the installed databank.
TEST_F(DefaultMaterials, RingsAfterAFailedFile) {
    useInstalledDatabank();
    test::TempDir install;
    std::filesystem::create_directories(install.path() / "DAT" / "PDA");
    for (const char* f : {"N_ASMEI.PDA", "N_ASMEP.PDA", "N_STDLAB.PDA"})
        std::filesystem::copy_file(std::filesystem::path(PYRLE_TEST_INSTALL_DIR) / "DAT" / "PDA" / f,
                                   install.path() / "DAT" / "PDA" / f);
    PATHCM.installDir.set(install.str());
    DesignCodeSpec() = CURCOD() = DesignMatStd() = 1;
    UNITSY() = RUNSET(run::UnitSystem) = 1;
    part(1, 1, 20);
    B_PLSET();
    expectCells({{comp::ShellCylinder, ZMAT, 1109}, {comp::ShellRing, ZMAT, 1109}, {comp::ShellRing, col::RingMaterial, 1109}});
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{"Default material file could not be read: N_MTLDEF.PDA"});
}

// The set-up may run twice in a run: the second pass changes nothing.
TEST_F(DefaultMaterials, ASecondPassChangesNothing) {
    job();
    EXCHTP() = 5;
    set({{2361, 2}, {2406, 8}, {85, 1}, {1197, 1}},
        {{comp::ShellCylinder, ZTYP, 21}, {comp::FrontHeadCylinder, ZTYP, 20}, {comp::RearHeadCylinder, ZTYP, 70}, {comp::RearHeadCover, ZMAT, 1}, {comp::ShellCover, ZMAT, 1}, {comp::Tubes, ZOD, 0.75f}, {123, 10, 20},
         {comp::Tubes, ZDIMC, 4}, {comp::ShellSideTubesheetData, col::LeastThickness, -1}, {comp::ShellCylinder, col::CladdingMaterial, 1}, {comp::FrontGasketRow, ZMAT, 85}, {comp::ExpansionJoint, ZMAT, 1123}, {117, 31, 1}, {comp::FirstNozzle, ZOD, 10}});
    part(1, 1, 20);
    part(38);
    part(61, 1, 10, 3);
    MASTARR(comp::ShellRing, ZMAT) = 1109;
    B_PLSET();
    const MastArr once = MASTARR;
    B_PLSET();
    for (int col = 1; col <= 31; ++col)
        for (int row = 1; row <= 200; ++row)
            EXPECT_EQ(MASTARR(row, col), once(row, col)) << "(" << row << "," << col << ")";
}

// ----- type codes, pitch, area --------------------------------------------------------

TEST_F(DefaultMaterials, CoverTypes) {
    struct Case {
        float front, expectedFront;
    };
    const Case fronts[] = {{10, 1}, {31, 1}, {33, 7}, {34, 4}, {21, 2}, {22, 3}, {23, 2}, {24, 3},
                           {25, 6}, {26, 8}, {27, 7}, {28, 4}, {29, 7}, {41, 9}};
    for (const Case& c : fronts) {
        job();
        MASTARR(comp::FrontHeadCylinder, ZTYP) = c.front;
        MASTARR(comp::FrontHeadCover, ZTYP) = 9;
        B_PLSET();
        EXPECT_EQ(MASTARR(comp::FrontHeadCover, ZTYP), c.expectedFront) << "front head " << c.front;
    }
    struct Rear {
        float rear, exchanger, expected6, expected7;
    };
    // 30 and 80 are first made 31 and 81; 19 and 05 have no row.
    const Rear rears[] = {
        {11, 1, 1, 0}, {26, 1, 8, 0}, {28, 5, 4, 0}, {30, 1, 1, 0}, {34, 1, 1, 0}, {45, 1, 3, 0},
        {53, 1, 7, 0}, {64, 1, 7, 0}, {78, 1, 4, 0}, {80, 1, 1, 0}, {85, 1, 3, 0}, {95, 1, 4, 0},
        {98, 1, 3, 0}, {19, 1, 0, 0}, {5, 1, 0, 0},  {73, 2, 0, 2}, {92, 3, 0, 1},
    };
    for (const Rear& c : rears) {
        job();
        EXCHTP() = c.exchanger;
        MASTARR(comp::RearHeadCylinder, ZTYP) = c.rear;
        MASTARR(comp::RearHeadCover, ZMAT) = MASTARR(comp::ShellCover, ZMAT) = 1109;
        B_PLSET();
        EXPECT_EQ(MASTARR(comp::RearHeadCover, ZTYP), c.expected6) << "rear head " << c.rear;
        EXPECT_EQ(MASTARR(comp::ShellCover, ZTYP), c.expected7) << "rear head " << c.rear;
    }
    // A given rear cover type stays; a cover without material gets none.
    job();
    MASTARR(comp::RearHeadCylinder, ZTYP) = 26;
    MASTARR(comp::RearHeadCover, ZMAT) = 1109;
    MASTARR(comp::RearHeadCover, ZTYP) = 3;
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::RearHeadCover, ZTYP), 3.0f);
    job();
    MASTARR(comp::RearHeadCylinder, ZTYP) = 26;
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::RearHeadCover, ZTYP), 0.0f);
}

// (38, 8) is the layout code: 1 triangular 30, 2 rotated triangular 60, 3 square
// 90, 4 rotated square 45; the passes, (125, 8), play no part. 1.25 x OD, then
// a lane below 1/4 in between the tubes of codes 3 and 4 is widened to it;
// 5/8 in tubes of class 1 in shells of 12 in and smaller take 13/16 in; class 2
// takes 1.2 x OD below 0.63 in.
TEST_F(DefaultMaterials, TubePitch) {
    struct Case {
        const char* what;
        float units, temcls, od, shellId, layout, expected;
    };
    const Case cases[] = {
        {"3/4 in, 90, 29.25 in: 0.9375 leaves 0.1875, widened to 0.75 + 0.25", 1, 1, 0.75f, 29.25f, 3, 1.0f},
        {"3/4 in, 30, 29.25 in: no cleaning lane, 1.25 x 0.75", 1, 1, 0.75f, 29.25f, 1, 0.9375f},
        {"3/4 in, 60, 30 in: 1.25 x", 1, 1, 0.75f, 30, 2, 0.9375f},
        {"3/4 in, 45, 30 in: widened", 1, 1, 0.75f, 30, 4, 1.0f},
        {"3/4 in, 90, class 1, 10 in shell: widened", 1, 1, 0.75f, 10, 3, 1.0f},
        {"5/8 in, 90, class 1, 10 in shell: 13/16", 1, 1, 0.625f, 10, 3, 0.8125f},
        {"5/8 in, 45, class 1, 12 in shell: 13/16", 1, 1, 0.625f, 12, 4, 0.8125f},
        {"5/8 in, 30, class 1, 10 in shell: 1.25 x", 1, 1, 0.625f, 10, 1, 0.78125f},
        {"5/8 in, 90, class 1, 13 in shell: 0.625 + 0.25", 1, 1, 0.625f, 13, 3, 0.875f},
        {"5/8 in, 90, class 3, 10 in shell: 0.625 + 0.25", 1, 3, 0.625f, 10, 3, 0.875f},
        {"1/2 in, 90, class 2: 1.2 x", 1, 2, 0.5f, 20, 3, 0.6f},
        {"3/4 in, 90, class 2: widened", 1, 2, 0.75f, 20, 3, 1.0f},
        {"1 in, 90, class 3: the lane is 1/4 already", 1, 3, 1.0f, 30, 3, 1.25f},
        {"SI: 19.05 mm, 90, 743 mm shell", 2, 1, 19.05f, 743, 3, 25.4f},
        {"SI: 19.05 mm, 30, 743 mm shell", 2, 1, 19.05f, 743, 1, 23.8125f},
        {"SI: 15.875 mm, 45, class 1, 254 mm shell", 2, 1, 15.875f, 254, 4, 20.6375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(c.units);
        TEMCLS() = c.temcls;
        MASTARR(comp::Tubes, ZOD) = c.od;
        cells::ShellInsideDiameter() = c.shellId;
        MASTARR(comp::Tubes, ZDIMC) = c.layout;
        MASTARR(comp::TubeSide, col::Passes) = 4;
        B_PLSET();
        EXPECT_NEAR(MASTARR(comp::Tubes, ZDIMA), c.expected, 1e-4f * c.expected);
        EXPECT_EQ(MASTARR(comp::Tubes, ZDIMC), c.layout);
        EXPECT_EQ(MASTARR(comp::TubeSide, col::Passes), 4.0f);
    }
    // A given pitch stays; no layout code means triangular 30.
    job();
    MASTARR(comp::Tubes, ZOD) = 0.75f;
    MASTARR(comp::Tubes, ZDIMA) = 0.9f;
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::Tubes, ZDIMA), 0.9f);
    EXPECT_EQ(MASTARR(comp::Tubes, ZDIMC), 1.0f);
    job();
    MASTARR(comp::Tubes, ZOD) = 0.75f;
    cells::ShellInsideDiameter() = 29.25f;
    MASTARR(comp::TubeSide, col::Passes) = 4;
    B_PLSET();
    EXPECT_NEAR(MASTARR(comp::Tubes, ZDIMA), 0.9375f, 1e-6f);
}

TEST_F(DefaultMaterials, AreaPassesAndFamilies) {
    job();
    set({}, {{comp::Tubes, col::StraightTubeLength, 240}, {comp::Tubes, ZOD, 0.75f}, {comp::Tubes, ZNO, 100}, {comp::ShellCylinder, ZTYP, 31}, {comp::RearHeadCylinder, ZTYP, 61}, {comp::FloatingHead, ZTYP, 5}, {comp::FloatingHead, ZMAT, 1109}});
    B_PLSET();
    // pi x 240 x 0.75 x 100 / 144 = 392.699 ft2.
    EXPECT_NEAR(cells::HeatTransferArea(), 392.699f, 0.001f);
    expectCells({{comp::ShellSide, col::Passes, 2}, {123, 4, 1}, {comp::FloatingHead, ZTYP, 0}, {comp::FloatingHead, ZMAT, 0}, {comp::RearTubesheet, ZTYP, 1}});

    job(2);
    set({}, {{comp::Tubes, col::StraightTubeLength, 6000}, {comp::Tubes, ZOD, 19.05f}, {comp::Tubes, ZNO, 100}, {comp::Tubes, ZTYP, 1}, {comp::ShellCylinder, ZTYP, 51}, {comp::RearHeadCylinder, ZTYP, 55}});
    B_PLSET();
    // pi x 6000 x 19.05 x 100 / 1e6 = 35.908 m2.
    EXPECT_NEAR(cells::HeatTransferArea(), 35.908f, 0.001f);
    expectCells({{comp::ShellSide, col::Passes, 1}, {123, 4, 25.4f}, {comp::RearTubesheet, ZTYP, 2}});

    job();
    set({}, {{comp::Tubes, col::StraightTubeLength, 240}, {comp::Tubes, ZOD, 0.75f}, {comp::Tubes, ZNO, 100}, {comp::Tubes, ZTYP, 2}});
    B_PLSET();
    EXPECT_EQ(cells::HeatTransferArea(), 0.0f);

    // Supports, expansion joints and rows 51 to 60.
    job();
    TEMCLS() = 3;
    set({}, {{comp::FirstSupport, ZTYP, 80}, {comp::SecondSupport, ZTYP, 70}, {51, 1, 70}, {comp::ShellBelt, ZTYP, 90}, {comp::ExpansionJointData, ZTYP, 92}});
    B_PLSET();
    expectCells({{comp::FirstSupport, ZTYP, 81}, {comp::SecondSupport, ZTYP, 70}, {51, 1, 72}, {comp::ShellBelt, ZTYP, 91}, {comp::ExpansionJointData, ZTYP, 92}});
    job();
    set({}, {{123, 8, 2}, {comp::FirstSupport, ZTYP, 80}, {51, 1, 70}});
    B_PLSET();
    expectCells({{comp::FirstSupport, ZTYP, 82}, {comp::FourthSupport, ZTYP, 82}, {51, 1, 71}});
}

TEST_F(DefaultMaterials, NozzleTypes) {
    struct Case {
        const char* what;
        float type;
        std::vector<test::ItemValue> items;  // items of nozzle 61 (i = 1)
        float curcod;
        float expected;
    };
    const Case cases[] = {
        {"type 1", 1, {}, 1, 51},
        {"type 7", 7, {}, 1, 57},
        {"type 8", 8, {}, 1, 48},
        {"type 9", 9, {}, 1, 49},
        {"designed flange, style 1", 1, {{2361, 1}, {2376, 1}}, 1, 32},
        {"designed flange, style 8", 1, {{2361, 1}, {2376, 8}}, 1, 11},
        {"designed flange, style 11", 1, {{2361, 1}, {2376, 11}}, 1, 14},
        {"designed flange, style 8 under CODAP", 1, {{2361, 1}, {2376, 8}}, 2, 16},
        {"designed flange, style 11 under CODAP", 1, {{2361, 1}, {2376, 11}}, 2, 15},
        {"designed flange, no style", 1, {{2361, 1}}, 1, 11},
        {"designed flange, style 12 has no row", 1, {{2361, 1}, {2376, 12}}, 1, 11},
        {"standard flange 3", 0, {{2361, 2}, {2406, 3}}, 1, 53},
        {"standard flange 8", 0, {{2361, 2}, {2406, 8}}, 1, 48},
        {"standard flange 9", 0, {{2361, 2}, {2406, 9}}, 1, 49},
        {"no type, a diameter", 0, {}, 1, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job(1, c.curcod);
        MASTARR(comp::FirstNozzle, ZTYP) = c.type;
        MASTARR(comp::FirstNozzle, ZOD) = 10;
        set(c.items);
        B_PLSET();
        EXPECT_EQ(MASTARR(comp::FirstNozzle, ZTYP), c.expected);
        EXPECT_EQ(MASTARR(comp::FirstNozzleFlange, ZTYP), c.expected);
    }
    // A designed flange without style keeps the flange row's type.
    job();
    set({{2361, 1}}, {{comp::FirstNozzleFlange, ZTYP, 13}});
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::FirstNozzle, ZTYP), 13.0f);
    // Material above 122 and cell 9 at 176.
    job();
    set({}, {{comp::FirstNozzle, ZTYP, 2}, {comp::FirstNozzle, ZMAT, 1123}, {comp::FirstNozzle, ZDIMD, 176}});
    B_PLSET();
    EXPECT_EQ(MASTARR(comp::FirstNozzle, ZTYP), 53.0f);
}

// ----- the installed files ------------------------------------------------------------

// Every material the installed default-material files name is found in the
// installed databanks, and a shell of generic code 1 gets pipe below 24 in and
// plate above, rings their plate equivalent.
TEST_F(DefaultMaterials, InstalledFiles) {
    useInstalledDatabank();
    for (const char* name : {"N_MTLDEF", "N_MTLCDP", "N_MTLDIN", "N_MTLJIS", "N_MTLEN"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path path =
            std::filesystem::path(PYRLE_TEST_INSTALL_DIR) / "DAT" / "PDA" / (std::string(name) + ".PDA");
        const std::string bytes = test::readFile(path);
        ASSERT_EQ(bytes.size(), 10000u);
        std::vector<float> v(2500);
        std::memcpy(v.data(), bytes.data(), bytes.size());
        for (int code = 1; code <= 100; ++code) {
            for (int k = 2; k <= 25; ++k) {
                const float m = v[(code - 1) * 25 + k - 1];
                if (m == 0.0f) continue;
                float t = 0.0f;
                PROP(propcode::Header, m, t, 0, 0);
                EXPECT_GT(PROPRES(1), 0.0f) << "code " << code << " entry " << k << " material " << m;
            }
        }
    }
    EXPECT_TRUE(posted().empty());

    fresh();
    useInstalledDatabank();
    DesignCodeSpec() = CURCOD() = DesignMatStd() = 1;
    part(1, 1, 20);
    part(127, 1, 30);
    part(38);
    part(17);
    B_PLSET();
    // SA-106 B pipe, whose plate equivalent SA-516 60 goes to the rings; SA-516 70
    // plate, which the kettle's rings take as it is; SA-179 tubes; SA-105 flange.
    expectCells({{comp::ShellCylinder, ZMAT, 1102}, {comp::ShellRing, ZMAT, 1108}, {comp::ShellRing, col::RingMaterial, 1108}, {comp::KettleShell, ZMAT, 1109}, {comp::KettleRing, ZMAT, 1109}, {comp::KettleRing, col::RingMaterial, 1109},
                 {comp::Tubes, ZMAT, 1403}, {comp::FirstBodyFlange, ZMAT, 1211}});
}

}  // namespace
}  // namespace pyrle
