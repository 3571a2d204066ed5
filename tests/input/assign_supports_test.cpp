// The support step of the assignment: the standard saddle row from N_HORSUP, the
// saddles and vertical supports from the job, and the lifting-lug entries.
// Expected values worked by hand from the step's rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "support/damaged_data.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

// A table of our own: the smallest diameters 10, 20 ... 80 and, in row r, value j
// = 100 r + j, so that the row a vessel took shows in every cell.
std::vector<float> ownTable() {
    std::vector<float> v(80);
    for (int r = 1; r <= 8; ++r) {
        v[10 * (r - 1)] = 10.0f * r;
        for (int j = 2; j <= 10; ++j) v[10 * (r - 1) + j - 1] = 100.0f * r + j;
    }
    return v;
}

std::string bytesOf(const std::vector<float>& values) {
    std::string b(values.size() * 4, '\0');
    std::memcpy(b.data(), values.data(), b.size());  // the test machine is little-endian
    return b;
}

void writeTable(const std::filesystem::path& folder, const std::string& bytes) {
    std::filesystem::create_directories(folder);
    test::writeFile(folder / "N_HORSUP.PDA", bytes);
}

class AssignSupports : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        PATHCM.installDir.set(install_.str());
        PATHCM.jobDir.set(job_.str());
        clearJob();
    }
    // Standard supports on, from a table of our own in the install folder.
    void installTable(const std::vector<float>& values) {
        RUNSET(run::SaddleKept) = 1.0f;
        writeTable(install_.path() / "DAT" / "PDA", bytesOf(values));
    }
    // The row whose values stand in the saddle cells, by their value 2; scaled by f.
    void expectRow(int r, float f) {
        const float base = 100.0f * r;
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstSupport, ZTKS), (base + 2) * f);
        EXPECT_FLOAT_EQ(MASTARR(121, 3), (base + 3) * f);
        EXPECT_FLOAT_EQ(MASTARR(121, 5), (base + 4) * f);
        EXPECT_FLOAT_EQ(MASTARR(121, 7), base + 5);  // a count
        EXPECT_FLOAT_EQ(MASTARR(121, 8), (base + 6) * f);
        EXPECT_FLOAT_EQ(MASTARR(121, 9), (base + 7) * f);
        EXPECT_FLOAT_EQ(MASTARR(121, 6), (base + 8) * f);
        EXPECT_FLOAT_EQ(MASTARR(121, 4), (base + 9) * f);
        EXPECT_FLOAT_EQ(MASTARR(comp::RearHeadCover, ZDIMJ), (base + 10) * f);
        EXPECT_FLOAT_EQ(MASTARR(comp::SecondSupport, ZTKS), MASTARR(comp::FirstSupport, ZTKS));
    }
    // A horizontal vessel in US units, nothing else given.
    void clearJob() {
        MASTARR = {};
        INPARR = {};
        UNITSY() = 1.0f;
        cells::SupportType() = 1.0f;
        item(in::UnitOrientation) = 1.0f;
    }

    test::TempDir install_, job_;
};

TEST_F(AssignSupports, StandardRowByVesselDiameter) {
    installTable(ownTable());
    struct Case {
        const char* what;
        float shellType, od, id, od123, id123, kettleOd, kettleId;
        int row;
    };
    const Case cases[] = {
        {"within the second row", 0, 25, 0, 0, 0, 0, 0, 2},
        {"within the first row", 0, 15, 0, 0, 0, 0, 0, 2},
        {"below the first row", 0, 5, 0, 0, 0, 0, 0, 1},
        {"on a row's diameter", 0, 30, 0, 0, 0, 0, 0, 3},
        {"larger than the last row", 0, 95, 0, 0, 0, 0, 0, 8},
        {"inside diameter", 0, 0, 44, 0, 0, 0, 0, 4},
        {"run-wide diameter", 0, 0, 0, 52, 0, 0, 0, 5},
        {"run-wide inside diameter plus one", 0, 0, 0, 0, 59, 0, 0, 6},
        {"kettle", 60, 25, 0, 0, 0, 45, 0, 4},
        {"kettle inside diameter plus one", 69, 25, 0, 0, 0, 0, 38, 3},
        {"type 70 is no kettle", 70, 25, 0, 0, 0, 45, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearJob();
        MASTARR(comp::ShellCylinder, ZTYP) = c.shellType;
        MASTARR(comp::ShellCylinder, ZOD) = c.od;
        MASTARR(comp::ShellCylinder, col::InsideDiameter) = c.id;
        cells::ShellOutsideDiameter() = c.od123;
        cells::ShellInsideDiameter() = c.id123;
        MASTARR(comp::KettleShell, ZOD) = c.kettleOd;
        MASTARR(comp::KettleShell, col::KettleInsideDiameter) = c.kettleId;
        B_ASGHSP();
        expectRow(c.row, 1.0f);
    }
    EXPECT_TRUE(host_.rec().notOpened.empty());
    EXPECT_TRUE(host_.rec().messages.empty());
}

TEST_F(AssignSupports, TableUnitFactors) {
    installTable(ownTable());
    struct Case {
        const char* what;
        float tableUnit, system, od;
        int row;
        float f;
    };
    const Case cases[] = {
        {"inches, US job", 0, 1, 25, 2, 1},
        {"inches (word 1), US job", 1, 1, 25, 2, 1},
        {"inches, metric job", 0, 2, 25 * 25.4f, 2, 25.4f},
        {"inches, metric job, unit system 3", 0, 3, 45 * 25.4f, 4, 25.4f},
        // 1 in is 25.4 mm: row 2 of a millimetre table.
        {"millimetres, US job", 2, 1, 1, 2, 0.03937008f},
        {"millimetres, metric job", 2, 2, 45, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearJob();
        RUNSET(run::StandardUnitSystem) = c.tableUnit;
        UNITSY() = c.system;
        MASTARR(comp::ShellCylinder, ZOD) = c.od;
        B_ASGHSP();
        expectRow(c.row, c.f);
    }

    // A table unit the installation does not define: no row, nothing said.
    for (const float unit : {3.0f, 1.5f}) {
        clearJob();
        RUNSET(run::StandardUnitSystem) = unit;
        MASTARR(comp::ShellCylinder, ZOD) = 25;
        B_ASGHSP();
        EXPECT_EQ(MASTARR(121, 3), 0.0f);
        EXPECT_EQ(MASTARR(comp::FirstSupport, ZTKS), 0.0f);
    }
    EXPECT_TRUE(host_.rec().messages.empty());
    EXPECT_TRUE(host_.rec().notOpened.empty());
}

// The table stands above the job's items; cells it leaves at 0 take them. Without
// standard supports, or for a vertical vessel, the table is not read.
TEST_F(AssignSupports, TableAndItems) {
    std::vector<float> table = ownTable();
    table[10 * 1 + 2] = 0.0f;  // row 2 gives no chord
    installTable(table);
    MASTARR(comp::ShellCylinder, ZOD) = 25;
    item(1327) = 0;
    item(1344) = 77;   // chord, second choice
    item(1328) = 88;   // saddle width: the table's stands
    B_ASGHSP();
    EXPECT_EQ(MASTARR(121, 3), 77.0f);
    EXPECT_EQ(MASTARR(121, 5), 204.0f);

    clearJob();
    RUNSET(run::SaddleKept) = 0;
    MASTARR(comp::ShellCylinder, ZOD) = 25;
    item(1328) = 88;
    item(in::SupportThickness) = 0.5f;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(121, 5), 88.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZTKS), 0.5f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZTKS), 0.5f);
}

// N_HORSUP is installation data: a copy beside the job is not read; a missing or
// short file is said once and no row is taken.
TEST_F(AssignSupports, SaddleFileFromTheInstallationOnly) {
    RUNSET(run::SaddleKept) = 1.0f;
    writeTable(job_.path(), bytesOf(ownTable()));
    MASTARR(comp::ShellCylinder, ZOD) = 25;
    MASTARR(121, 3) = 7;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(121, 3), 7.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZTKS), 0.0f);
    EXPECT_EQ(host_.rec().notOpened, std::vector<std::string>{install_.str() + "DAT\\PDA\\N_HORSUP.PDA"});
    EXPECT_TRUE(host_.rec().messages.empty());

    // The installation's copy wins over the job's.
    std::vector<float> installed = ownTable();
    for (float& v : installed) v += 1000.0f;
    installTable(installed);
    clearJob();
    MASTARR(comp::ShellCylinder, ZOD) = 25;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZTKS), 1102.0f);  // row 1 of the installed table
}

// A table short of its 80 values, or holding one that is no number, is a
// damaged table: the run ends on it, naming the row.
TEST_F(AssignSupports, ShortOrBrokenSaddleFile) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string said;
    };
    std::vector<float> withNan = ownTable();
    withNan[13] = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"short", bytesOf(ownTable()).substr(0, 316), "N_HORSUP.PDA, row 1: missing, 0 rows where its format names 1"},
        {"empty", "", "N_HORSUP.PDA, row 1: missing, 0 rows where its format names 1"},
        {"not a number", bytesOf(withNan), "N_HORSUP.PDA, row 1: word 14 is no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearJob();
        host_.rec().messages.clear();
        RUNSET(run::SaddleKept) = 1.0f;
        writeTable(install_.path() / "DAT" / "PDA", c.bytes);
        MASTARR(comp::ShellCylinder, ZOD) = 25;
        MASTARR(121, 5) = 7;
        const std::string said = test::damageSaid([] { B_ASGHSP(); });
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    EXPECT_TRUE(host_.rec().notOpened.empty());
}

// The file the build installs: rows worked from the rule in its comments.
TEST_F(AssignSupports, InstalledSaddleTable) {
    PATHCM.installDir.set(PYRLE_TEST_INSTALL_DIR);
    RUNSET(run::SaddleKept) = 1.0f;
    // 30 in: row 4 (24 to 36 in): 120 degree chord of 24 in, three ribs.
    MASTARR(comp::ShellCylinder, ZOD) = 30;
    B_ASGHSP();
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstSupport, ZTKS), 0.5f);
    EXPECT_FLOAT_EQ(MASTARR(121, 3), 20.875f);
    EXPECT_FLOAT_EQ(MASTARR(121, 5), 4.5f);
    EXPECT_FLOAT_EQ(MASTARR(121, 7), 3.0f);
    EXPECT_FLOAT_EQ(MASTARR(121, 8), 0.5f);
    EXPECT_FLOAT_EQ(MASTARR(121, 9), 0.875f);
    EXPECT_FLOAT_EQ(MASTARR(121, 6), 2.75f);
    EXPECT_FLOAT_EQ(MASTARR(121, 4), 14.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearHeadCover, ZDIMJ), 0.0f);

    // 1200 mm = 47.2 in: row 5 (36 to 48 in), in millimetres.
    clearJob();
    UNITSY() = 2;
    MASTARR(comp::ShellCylinder, ZOD) = 1200;
    B_ASGHSP();
    EXPECT_FLOAT_EQ(MASTARR(121, 3), 31.25f * 25.4f);
    EXPECT_FLOAT_EQ(MASTARR(121, 9), 1.25f * 25.4f);
    EXPECT_FLOAT_EQ(MASTARR(121, 7), 4.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstSupport, ZTKS), 0.5f * 25.4f);

    // 10 in, below the table: row 1, the saddle of row 2.
    clearJob();
    MASTARR(comp::ShellCylinder, ZOD) = 10;
    B_ASGHSP();
    EXPECT_FLOAT_EQ(MASTARR(121, 3), 10.5f);
    EXPECT_FLOAT_EQ(MASTARR(121, 4), 7.0f);
    EXPECT_TRUE(host_.rec().notOpened.empty());
    EXPECT_TRUE(host_.rec().messages.empty());
}

TEST_F(AssignSupports, HorizontalSaddles) {
    item(1145) = 2;
    item(in::FirstSupportDistance) = 40;
    item(in::SecondSupportDistance) = 200;
    item(1343) = 150;
    item(1314) = 30;
    item(1327) = 0;
    item(1344) = 21;
    item(1334) = 3;
    item(1346) = 0.375f;
    B_ASGHSP();
    EXPECT_EQ(item(in::SupportMaterial), 1.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZMAT), 1.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZMAT), 1.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZTYP), 81.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZTYP), 81.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, 24), 2.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, 24), 2.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZNO), 3.5f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZNO), 6.5f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMC), 2.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZDIMC), 1.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMB), 180.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZDIMB), 180.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMA), 40.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZDIMA), 200.0f);
    EXPECT_EQ(MASTARR(comp::FrontHeadCylinder, ZDIMJ), 150.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMH), 30.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZDIMH), 30.0f);
    EXPECT_EQ(MASTARR(121, 3), 21.0f);
    EXPECT_EQ(MASTARR(121, 7), 3.0f);
    EXPECT_EQ(MASTARR(comp::RearHeadCover, ZDIMJ), 0.375f);
    for (const int r : {49, 50}) EXPECT_EQ(MASTARR(r, ZTYP), 0.0f);

    // Rear head 7 (U-tube), position code 4, four supports.
    clearJob();
    item(in::RearHeadType) = 7;
    item(in::SupportPairOption) = 4;
    item(in::SupportSelector) = 4;
    item(in::SupportMaterial) = 1109;
    item(in::FirstSaddleLocation) = 2.5f;
    item(in::FirstSupportDistance) = 40;
    item(in::SecondSupportDistance) = 200;
    item(in::SupportThickness) = 0.75f;
    item(1314) = 30;
    item(1145) = 2;
    B_ASGHSP();
    EXPECT_EQ(cells::SupportSelector(), 4.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZNO), 2.5f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZNO), 7.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMC), 1.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZDIMC), 2.0f);
    struct Follower {
        int row, pair;
        float position;
    };
    for (const Follower& f : {Follower{49, 47, 40}, Follower{50, 48, 200}}) {
        SCOPED_TRACE(f.row);
        EXPECT_EQ(MASTARR(f.row, ZTYP), 81.0f);
        EXPECT_EQ(MASTARR(f.row, ZMAT), 1109.0f);
        EXPECT_EQ(MASTARR(f.row, ZDIMA), f.position);
        EXPECT_EQ(MASTARR(f.row, 24), 2.0f);
        EXPECT_EQ(MASTARR(f.row, ZNO), MASTARR(f.pair, ZNO));
        EXPECT_EQ(MASTARR(f.row, ZDIMC), MASTARR(f.pair, ZDIMC));
        EXPECT_EQ(MASTARR(f.row, ZDIMB), 0.0f);
        EXPECT_EQ(MASTARR(f.row, ZDIMH), 30.0f);
        EXPECT_EQ(MASTARR(f.row, ZTKS), 0.75f);
    }
}

TEST_F(AssignSupports, SaddleAngles) {
    const float angles[][2] = {{150.7f, 150}, {150, 150}, {0, 180}, {-1, 180}, {0.4f, 180}, {120.99f, 120}};
    for (const auto& a : angles) {
        clearJob();
        item(in::SaddleAngle) = a[0];
        B_ASGHSP();
        EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMB), a[1]) << a[0];
        EXPECT_EQ(MASTARR(comp::SecondSupport, ZDIMB), a[1]) << a[0];
    }
}

TEST_F(AssignSupports, SupportSelector) {
    item(1330) = 2;
    B_ASGHSP();
    EXPECT_EQ(cells::SupportSelector(), 2.0f);

    // No supports: no support row, the lugs still placed.
    clearJob();
    installTable(ownTable());
    MASTARR(comp::ShellCylinder, ZOD) = 25;
    item(in::SupportSelector) = -1;
    item(1528) = 1;
    item(in::LugMaterial) = 1109;
    B_ASGHSP();
    EXPECT_EQ(cells::SupportSelector(), -1.0f);
    for (const int r : {47, 48, 49, 50})
        for (const int c : {1, 2, 4, 5, 7}) EXPECT_EQ(MASTARR(r, c), 0.0f) << r << "," << c;
    EXPECT_EQ(MASTARR(121, 3), 0.0f);
    EXPECT_EQ(item(in::SupportMaterial), 0.0f);
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, ZMAT), 1109.0f);
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, ZDIMC), 1.0f);

    // A vertical vessel with no supports: none either.
    clearJob();
    cells::SupportType() = 2;
    item(in::UnitOrientation) = 2;
    item(1330) = -1;
    item(in::SupportSelector) = -1;
    MASTARR(comp::ShellCylinder, ZOD) = 20;
    B_ASGHSP();
    EXPECT_EQ(cells::SupportSelector(), -1.0f);
    EXPECT_EQ(cells::VerticalSupportSelector(), -1.0f);
    for (const int r : {47, 48}) EXPECT_EQ(MASTARR(r, ZTYP), 0.0f);
}

TEST_F(AssignSupports, VerticalSupports) {
    struct Case {
        const char* what;
        float system, od, count98, kind1301, angle1312;
        bool rows[3];  // 48, 49, 50
    };
    const Case cases[] = {
        {"20 in, two supports", 1, 20, 0, 0, 0, {true, false, false}},
        {"30 in, four supports", 1, 30, 0, 0, 0, {true, true, true}},
        {"508 mm, two supports", 2, 508, 0, 0, 0, {true, false, false}},
        {"700 mm, four supports", 2, 700, 0, 0, 0, {true, true, true}},
        {"a skirt: one support", 1, 30, 0, 4, 0, {false, false, false}},
        {"three supports given", 1, 20, 3, 0, 0, {true, true, true}},
        {"third support placed", 1, 20, 0, 0, 120, {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearJob();
        UNITSY() = c.system;
        cells::SupportType() = 2;
        item(in::UnitOrientation) = 2;
        MASTARR(comp::ShellCylinder, ZOD) = c.od;
        item(in::SupportCount) = c.count98;
        item(in::SupportSelector) = c.kind1301;
        item(in::ThirdSupportOrientation) = c.angle1312;
        item(in::SupportThickness) = 0.5f;
        item(1314) = 12;
        B_ASGHSP();
        EXPECT_EQ(cells::VerticalSupportSelector(), c.kind1301);
        EXPECT_EQ(MASTARR(comp::FirstSupport, ZTYP), 82.0f);
        EXPECT_EQ(MASTARR(comp::FirstSupport, ZMAT), 1.0f);
        EXPECT_EQ(MASTARR(comp::FirstSupport, ZNO), 4.0f);
        const int rows[3] = {48, 49, 50};
        const float angles[3] = {180, c.angle1312 > 0 ? c.angle1312 : 90, 270};
        for (int k = 0; k < 3; ++k) {
            const int r = rows[k];
            if (!c.rows[k]) {
                EXPECT_EQ(MASTARR(r, ZTYP), 0.0f) << r;
                continue;
            }
            EXPECT_EQ(MASTARR(r, ZTYP), 82.0f) << r;
            EXPECT_EQ(MASTARR(r, ZMAT), 1.0f) << r;
            EXPECT_EQ(MASTARR(r, ZNO), 4.0f) << r;
            EXPECT_EQ(MASTARR(r, ZTKS), 0.5f) << r;
            EXPECT_EQ(MASTARR(r, ZDIMH), 12.0f) << r;
            EXPECT_EQ(MASTARR(r, ZDIMB), angles[k]) << r;
        }
    }
}

TEST_F(AssignSupports, VerticalSupportValues) {
    cells::SupportType() = 2;
    item(in::UnitOrientation) = 2;
    MASTARR(comp::ShellCylinder, ZOD) = 30;
    item(in::SupportPairOption) = 3;
    item(in::SupportLegCount) = 6;
    item(in::FirstSupportOrientation) = 45;
    item(in::SecondSupportOrientation) = 200;
    item(1418) = 0;
    item(in::SupportThickness) = 0.75f;
    item(1419) = 9;
    item(1327) = 8;
    item(1341) = 11;
    item(1346) = 0.5f;
    item(1417) = 0.25f;
    item(1352) = 14;
    item(1314) = 12;
    item(1416) = 5;
    item(in::FirstSupportDistance) = 6;
    B_ASGHSP();
    EXPECT_EQ(item(in::SupportPairOption), 2.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMC), 2.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZNO), 6.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMB), 45.0f);
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZTKS), 0.75f);
    EXPECT_EQ(MASTARR(121, 3), 9.0f);
    EXPECT_EQ(MASTARR(121, 4), 11.0f);
    EXPECT_EQ(MASTARR(comp::RearHeadCover, ZDIMJ), 0.25f);  // the support type is 2
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMH), 14.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZDIMH), 12.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZDIMB), 200.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZDIMC), 2.0f);
    // s from item 1416; item 1349 is cleared.
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMA), 5.0f);
    EXPECT_EQ(MASTARR(comp::FourthSupport, ZDIMA), 5.0f);
    EXPECT_EQ(item(in::FirstSupportDistance), 0.0f);

    // s from item 1349, which moves to item 1416.
    MASTARR = {};
    cells::SupportType() = 2;
    MASTARR(comp::ShellCylinder, ZOD) = 30;
    item(1416) = 0;
    item(in::FirstSupportDistance) = 6;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMA), 6.0f);
    EXPECT_EQ(MASTARR(comp::ThirdSupport, ZDIMA), 6.0f);
    EXPECT_EQ(item(1416), 6.0f);
    EXPECT_EQ(item(in::FirstSupportDistance), 0.0f);

    // Neither: s is 0, whatever an earlier call had.
    MASTARR = {};
    cells::SupportType() = 2;
    MASTARR(comp::ShellCylinder, ZOD) = 30;
    item(1416) = 0;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(comp::FirstSupport, ZDIMA), 0.0f);
    EXPECT_EQ(MASTARR(comp::SecondSupport, ZDIMA), 0.0f);
    EXPECT_EQ(MASTARR(comp::FourthSupport, ZDIMA), 0.0f);
}

TEST_F(AssignSupports, LiftingLugs) {
    struct Entry {
        float p, q;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;  // pairs 1528/1529, 1538/1539 ...
        int component;
        float c8, c9, c10, c11;
    };
    const Case cases[] = {
        {"front", {{1, 11}}, 8, 1, 11, 0, 0},
        {"shell", {{5, 12}}, 9, 5, 12, 0, 0},
        {"rear", {{9, 13}}, 10, 9, 13, 0, 0},
        {"2.5 is the front", {{2.5f, 1}}, 8, 2.5f, 1, 0, 0},
        {"7.5 is the rear", {{7.5f, 1}}, 10, 7.5f, 1, 0, 0},
        {"7.4 is the shell", {{7.4f, 1}}, 9, 7.4f, 1, 0, 0},
        {"position given as zero", {{-1, 3}}, 9, -1, 3, 0, 0},
        {"no position", {{0, 3}}, 9, 0, 3, 0, 0},
        {"two on the shell", {{5, 12}, {5, 14}}, 9, 5, 12, 5, 14},
        {"three on the shell: the last in 10 and 11", {{5, 12}, {5, 14}, {6, 16}}, 9, 5, 12, 6, 16},
        {"empty entries between", {{0, 0}, {5, 12}, {0, 0}, {5, 14}}, 9, 5, 12, 5, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearJob();
        item(in::LugMaterial) = 1109;
        for (std::size_t k = 0; k < c.entries.size(); ++k) {
            item(1528 + 10 * static_cast<int>(k)) = c.entries[k].p;
            item(1529 + 10 * static_cast<int>(k)) = c.entries[k].q;
        }
        B_ASGHSP();
        for (const int lug : {8, 9, 10}) {
            SCOPED_TRACE(lug);
            const bool placed = lug == c.component;
            EXPECT_EQ(MASTARR(lug, ZMAT), placed ? 1109.0f : 0.0f);
            EXPECT_EQ(MASTARR(lug, ZDIMC), placed ? c.c8 : 0.0f);
            EXPECT_EQ(MASTARR(lug, ZDIMD), placed ? c.c9 : 0.0f);
            EXPECT_EQ(MASTARR(lug, ZDIME), placed ? c.c10 : 0.0f);
            EXPECT_EQ(MASTARR(lug, ZDIMF), placed ? c.c11 : 0.0f);
        }
    }

    // Three components at once; item 1597 = -1 places none.
    clearJob();
    item(in::LugMaterial) = 1109;
    item(1528) = 1;
    item(1538) = 5;
    item(1548) = 9;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, ZDIMC), 1.0f);
    EXPECT_EQ(MASTARR(comp::SecondLiftingLug, ZDIMC), 5.0f);
    EXPECT_EQ(MASTARR(comp::ThirdLiftingLug, ZDIMC), 9.0f);
    clearJob();
    item(in::LugSwitch) = -1;
    item(1528) = 1;
    item(in::LugMaterial) = 1109;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, ZMAT), 0.0f);
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, ZDIMC), 0.0f);
}

}  // namespace
}  // namespace pyrle
