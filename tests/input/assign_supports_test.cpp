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
        RUNSET(214) = 1.0f;
        writeTable(install_.path() / "DAT" / "PDA", bytesOf(values));
    }
    // The row whose values stand in the saddle cells, by their value 2; scaled by f.
    void expectRow(int r, float f) {
        const float base = 100.0f * r;
        EXPECT_FLOAT_EQ(MASTARR(47, 4), (base + 2) * f);
        EXPECT_FLOAT_EQ(MASTARR(121, 3), (base + 3) * f);
        EXPECT_FLOAT_EQ(MASTARR(121, 5), (base + 4) * f);
        EXPECT_FLOAT_EQ(MASTARR(121, 7), base + 5);  // a count
        EXPECT_FLOAT_EQ(MASTARR(121, 8), (base + 6) * f);
        EXPECT_FLOAT_EQ(MASTARR(121, 9), (base + 7) * f);
        EXPECT_FLOAT_EQ(MASTARR(121, 6), (base + 8) * f);
        EXPECT_FLOAT_EQ(MASTARR(121, 4), (base + 9) * f);
        EXPECT_FLOAT_EQ(MASTARR(6, 15), (base + 10) * f);
        EXPECT_FLOAT_EQ(MASTARR(48, 4), MASTARR(47, 4));
    }
    // A horizontal vessel in US units, nothing else given.
    void clearJob() {
        MASTARR = {};
        INPARR = {};
        UNITSY() = 1.0f;
        MASTARR(123, 8) = 1.0f;
        item(209) = 1.0f;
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
        MASTARR(1, 1) = c.shellType;
        MASTARR(1, 3) = c.od;
        MASTARR(1, 13) = c.id;
        MASTARR(123, 9) = c.od123;
        MASTARR(123, 10) = c.id123;
        MASTARR(127, 3) = c.kettleOd;
        MASTARR(127, 10) = c.kettleId;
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
        RUNSET(101) = c.tableUnit;
        UNITSY() = c.system;
        MASTARR(1, 3) = c.od;
        B_ASGHSP();
        expectRow(c.row, c.f);
    }

    // A table unit the installation does not define: no row, nothing said.
    for (const float unit : {3.0f, 1.5f}) {
        clearJob();
        RUNSET(101) = unit;
        MASTARR(1, 3) = 25;
        B_ASGHSP();
        EXPECT_EQ(MASTARR(121, 3), 0.0f);
        EXPECT_EQ(MASTARR(47, 4), 0.0f);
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
    MASTARR(1, 3) = 25;
    item(1327) = 0;
    item(1344) = 77;   // chord, second choice
    item(1328) = 88;   // saddle width: the table's stands
    B_ASGHSP();
    EXPECT_EQ(MASTARR(121, 3), 77.0f);
    EXPECT_EQ(MASTARR(121, 5), 204.0f);

    clearJob();
    RUNSET(214) = 0;
    MASTARR(1, 3) = 25;
    item(1328) = 88;
    item(1329) = 0.5f;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(121, 5), 88.0f);
    EXPECT_EQ(MASTARR(47, 4), 0.5f);
    EXPECT_EQ(MASTARR(48, 4), 0.5f);
}

// N_HORSUP is installation data: a copy beside the job is not read; a missing or
// short file is said once and no row is taken.
TEST_F(AssignSupports, SaddleFileFromTheInstallationOnly) {
    RUNSET(214) = 1.0f;
    writeTable(job_.path(), bytesOf(ownTable()));
    MASTARR(1, 3) = 25;
    MASTARR(121, 3) = 7;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(121, 3), 7.0f);
    EXPECT_EQ(MASTARR(47, 4), 0.0f);
    EXPECT_EQ(host_.rec().notOpened, std::vector<std::string>{install_.str() + "DAT\\PDA\\N_HORSUP.PDA"});
    EXPECT_TRUE(host_.rec().messages.empty());

    // The installation's copy wins over the job's.
    std::vector<float> installed = ownTable();
    for (float& v : installed) v += 1000.0f;
    installTable(installed);
    clearJob();
    MASTARR(1, 3) = 25;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(47, 4), 1102.0f);  // row 1 of the installed table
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
        RUNSET(214) = 1.0f;
        writeTable(install_.path() / "DAT" / "PDA", c.bytes);
        MASTARR(1, 3) = 25;
        MASTARR(121, 5) = 7;
        const std::string said = test::damageSaid([] { B_ASGHSP(); });
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    EXPECT_TRUE(host_.rec().notOpened.empty());
}

// The file the build installs: rows worked from the rule in its comments.
TEST_F(AssignSupports, InstalledSaddleTable) {
    PATHCM.installDir.set(PYRLE_TEST_INSTALL_DIR);
    RUNSET(214) = 1.0f;
    // 30 in: row 4 (24 to 36 in): 120 degree chord of 24 in, three ribs.
    MASTARR(1, 3) = 30;
    B_ASGHSP();
    EXPECT_FLOAT_EQ(MASTARR(47, 4), 0.5f);
    EXPECT_FLOAT_EQ(MASTARR(121, 3), 20.875f);
    EXPECT_FLOAT_EQ(MASTARR(121, 5), 4.5f);
    EXPECT_FLOAT_EQ(MASTARR(121, 7), 3.0f);
    EXPECT_FLOAT_EQ(MASTARR(121, 8), 0.5f);
    EXPECT_FLOAT_EQ(MASTARR(121, 9), 0.875f);
    EXPECT_FLOAT_EQ(MASTARR(121, 6), 2.75f);
    EXPECT_FLOAT_EQ(MASTARR(121, 4), 14.0f);
    EXPECT_FLOAT_EQ(MASTARR(6, 15), 0.0f);

    // 1200 mm = 47.2 in: row 5 (36 to 48 in), in millimetres.
    clearJob();
    UNITSY() = 2;
    MASTARR(1, 3) = 1200;
    B_ASGHSP();
    EXPECT_FLOAT_EQ(MASTARR(121, 3), 31.25f * 25.4f);
    EXPECT_FLOAT_EQ(MASTARR(121, 9), 1.25f * 25.4f);
    EXPECT_FLOAT_EQ(MASTARR(121, 7), 4.0f);
    EXPECT_FLOAT_EQ(MASTARR(47, 4), 0.5f * 25.4f);

    // 10 in, below the table: row 1, the saddle of row 2.
    clearJob();
    MASTARR(1, 3) = 10;
    B_ASGHSP();
    EXPECT_FLOAT_EQ(MASTARR(121, 3), 10.5f);
    EXPECT_FLOAT_EQ(MASTARR(121, 4), 7.0f);
    EXPECT_TRUE(host_.rec().notOpened.empty());
    EXPECT_TRUE(host_.rec().messages.empty());
}

TEST_F(AssignSupports, HorizontalSaddles) {
    item(1145) = 2;
    item(1349) = 40;
    item(1350) = 200;
    item(1343) = 150;
    item(1314) = 30;
    item(1327) = 0;
    item(1344) = 21;
    item(1334) = 3;
    item(1346) = 0.375f;
    B_ASGHSP();
    EXPECT_EQ(item(1305), 1.0f);
    EXPECT_EQ(MASTARR(47, 2), 1.0f);
    EXPECT_EQ(MASTARR(48, 2), 1.0f);
    EXPECT_EQ(MASTARR(47, 1), 81.0f);
    EXPECT_EQ(MASTARR(48, 1), 81.0f);
    EXPECT_EQ(MASTARR(47, 24), 2.0f);
    EXPECT_EQ(MASTARR(48, 24), 2.0f);
    EXPECT_EQ(MASTARR(47, 5), 3.5f);
    EXPECT_EQ(MASTARR(48, 5), 6.5f);
    EXPECT_EQ(MASTARR(47, 8), 2.0f);
    EXPECT_EQ(MASTARR(48, 8), 1.0f);
    EXPECT_EQ(MASTARR(47, 7), 180.0f);
    EXPECT_EQ(MASTARR(48, 7), 180.0f);
    EXPECT_EQ(MASTARR(47, 6), 40.0f);
    EXPECT_EQ(MASTARR(48, 6), 200.0f);
    EXPECT_EQ(MASTARR(2, 15), 150.0f);
    EXPECT_EQ(MASTARR(47, 13), 30.0f);
    EXPECT_EQ(MASTARR(48, 13), 30.0f);
    EXPECT_EQ(MASTARR(121, 3), 21.0f);
    EXPECT_EQ(MASTARR(121, 7), 3.0f);
    EXPECT_EQ(MASTARR(6, 15), 0.375f);
    for (const int r : {49, 50}) EXPECT_EQ(MASTARR(r, 1), 0.0f);

    // Rear head 7 (U-tube), position code 4, four supports.
    clearJob();
    item(202) = 7;
    item(1307) = 4;
    item(1301) = 4;
    item(1305) = 1109;
    item(1308) = 2.5f;
    item(1349) = 40;
    item(1350) = 200;
    item(1329) = 0.75f;
    item(1314) = 30;
    item(1145) = 2;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(130, 16), 4.0f);
    EXPECT_EQ(MASTARR(47, 5), 2.5f);
    EXPECT_EQ(MASTARR(48, 5), 7.0f);
    EXPECT_EQ(MASTARR(47, 8), 1.0f);
    EXPECT_EQ(MASTARR(48, 8), 2.0f);
    struct Follower {
        int row, pair;
        float position;
    };
    for (const Follower& f : {Follower{49, 47, 40}, Follower{50, 48, 200}}) {
        SCOPED_TRACE(f.row);
        EXPECT_EQ(MASTARR(f.row, 1), 81.0f);
        EXPECT_EQ(MASTARR(f.row, 2), 1109.0f);
        EXPECT_EQ(MASTARR(f.row, 6), f.position);
        EXPECT_EQ(MASTARR(f.row, 24), 2.0f);
        EXPECT_EQ(MASTARR(f.row, 5), MASTARR(f.pair, 5));
        EXPECT_EQ(MASTARR(f.row, 8), MASTARR(f.pair, 8));
        EXPECT_EQ(MASTARR(f.row, 7), 0.0f);
        EXPECT_EQ(MASTARR(f.row, 13), 30.0f);
        EXPECT_EQ(MASTARR(f.row, 4), 0.75f);
    }
}

TEST_F(AssignSupports, SaddleAngles) {
    const float angles[][2] = {{150.7f, 150}, {150, 150}, {0, 180}, {-1, 180}, {0.4f, 180}, {120.99f, 120}};
    for (const auto& a : angles) {
        clearJob();
        item(1303) = a[0];
        B_ASGHSP();
        EXPECT_EQ(MASTARR(47, 7), a[1]) << a[0];
        EXPECT_EQ(MASTARR(48, 7), a[1]) << a[0];
    }
}

TEST_F(AssignSupports, SupportSelector) {
    item(1330) = 2;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(130, 16), 2.0f);

    // No supports: no support row, the lugs still placed.
    clearJob();
    installTable(ownTable());
    MASTARR(1, 3) = 25;
    item(1301) = -1;
    item(1528) = 1;
    item(1592) = 1109;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(130, 16), -1.0f);
    for (const int r : {47, 48, 49, 50})
        for (const int c : {1, 2, 4, 5, 7}) EXPECT_EQ(MASTARR(r, c), 0.0f) << r << "," << c;
    EXPECT_EQ(MASTARR(121, 3), 0.0f);
    EXPECT_EQ(item(1305), 0.0f);
    EXPECT_EQ(MASTARR(8, 2), 1109.0f);
    EXPECT_EQ(MASTARR(8, 8), 1.0f);

    // A vertical vessel with no supports: none either.
    clearJob();
    MASTARR(123, 8) = 2;
    item(209) = 2;
    item(1330) = -1;
    item(1301) = -1;
    MASTARR(1, 3) = 20;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(130, 16), -1.0f);
    EXPECT_EQ(MASTARR(130, 17), -1.0f);
    for (const int r : {47, 48}) EXPECT_EQ(MASTARR(r, 1), 0.0f);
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
        MASTARR(123, 8) = 2;
        item(209) = 2;
        MASTARR(1, 3) = c.od;
        item(98) = c.count98;
        item(1301) = c.kind1301;
        item(1312) = c.angle1312;
        item(1329) = 0.5f;
        item(1314) = 12;
        B_ASGHSP();
        EXPECT_EQ(MASTARR(130, 17), c.kind1301);
        EXPECT_EQ(MASTARR(47, 1), 82.0f);
        EXPECT_EQ(MASTARR(47, 2), 1.0f);
        EXPECT_EQ(MASTARR(47, 5), 4.0f);
        const int rows[3] = {48, 49, 50};
        const float angles[3] = {180, c.angle1312 > 0 ? c.angle1312 : 90, 270};
        for (int k = 0; k < 3; ++k) {
            const int r = rows[k];
            if (!c.rows[k]) {
                EXPECT_EQ(MASTARR(r, 1), 0.0f) << r;
                continue;
            }
            EXPECT_EQ(MASTARR(r, 1), 82.0f) << r;
            EXPECT_EQ(MASTARR(r, 2), 1.0f) << r;
            EXPECT_EQ(MASTARR(r, 5), 4.0f) << r;
            EXPECT_EQ(MASTARR(r, 4), 0.5f) << r;
            EXPECT_EQ(MASTARR(r, 13), 12.0f) << r;
            EXPECT_EQ(MASTARR(r, 7), angles[k]) << r;
        }
    }
}

TEST_F(AssignSupports, VerticalSupportValues) {
    MASTARR(123, 8) = 2;
    item(209) = 2;
    MASTARR(1, 3) = 30;
    item(1307) = 3;
    item(1302) = 6;
    item(1310) = 45;
    item(1311) = 200;
    item(1418) = 0;
    item(1329) = 0.75f;
    item(1419) = 9;
    item(1327) = 8;
    item(1341) = 11;
    item(1346) = 0.5f;
    item(1417) = 0.25f;
    item(1352) = 14;
    item(1314) = 12;
    item(1416) = 5;
    item(1349) = 6;
    B_ASGHSP();
    EXPECT_EQ(item(1307), 2.0f);
    EXPECT_EQ(MASTARR(47, 8), 2.0f);
    EXPECT_EQ(MASTARR(47, 5), 6.0f);
    EXPECT_EQ(MASTARR(47, 7), 45.0f);
    EXPECT_EQ(MASTARR(47, 4), 0.75f);
    EXPECT_EQ(MASTARR(121, 3), 9.0f);
    EXPECT_EQ(MASTARR(121, 4), 11.0f);
    EXPECT_EQ(MASTARR(6, 15), 0.25f);  // the support type is 2
    EXPECT_EQ(MASTARR(47, 13), 14.0f);
    EXPECT_EQ(MASTARR(48, 13), 12.0f);
    EXPECT_EQ(MASTARR(48, 7), 200.0f);
    EXPECT_EQ(MASTARR(48, 8), 2.0f);
    // s from item 1416; item 1349 is cleared.
    EXPECT_EQ(MASTARR(47, 6), 5.0f);
    EXPECT_EQ(MASTARR(50, 6), 5.0f);
    EXPECT_EQ(item(1349), 0.0f);

    // s from item 1349, which moves to item 1416.
    MASTARR = {};
    MASTARR(123, 8) = 2;
    MASTARR(1, 3) = 30;
    item(1416) = 0;
    item(1349) = 6;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(47, 6), 6.0f);
    EXPECT_EQ(MASTARR(49, 6), 6.0f);
    EXPECT_EQ(item(1416), 6.0f);
    EXPECT_EQ(item(1349), 0.0f);

    // Neither: s is 0, whatever an earlier call had.
    MASTARR = {};
    MASTARR(123, 8) = 2;
    MASTARR(1, 3) = 30;
    item(1416) = 0;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(47, 6), 0.0f);
    EXPECT_EQ(MASTARR(48, 6), 0.0f);
    EXPECT_EQ(MASTARR(50, 6), 0.0f);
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
        item(1592) = 1109;
        for (std::size_t k = 0; k < c.entries.size(); ++k) {
            item(1528 + 10 * static_cast<int>(k)) = c.entries[k].p;
            item(1529 + 10 * static_cast<int>(k)) = c.entries[k].q;
        }
        B_ASGHSP();
        for (const int lug : {8, 9, 10}) {
            SCOPED_TRACE(lug);
            const bool placed = lug == c.component;
            EXPECT_EQ(MASTARR(lug, 2), placed ? 1109.0f : 0.0f);
            EXPECT_EQ(MASTARR(lug, 8), placed ? c.c8 : 0.0f);
            EXPECT_EQ(MASTARR(lug, 9), placed ? c.c9 : 0.0f);
            EXPECT_EQ(MASTARR(lug, 10), placed ? c.c10 : 0.0f);
            EXPECT_EQ(MASTARR(lug, 11), placed ? c.c11 : 0.0f);
        }
    }

    // Three components at once; item 1597 = -1 places none.
    clearJob();
    item(1592) = 1109;
    item(1528) = 1;
    item(1538) = 5;
    item(1548) = 9;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(8, 8), 1.0f);
    EXPECT_EQ(MASTARR(9, 8), 5.0f);
    EXPECT_EQ(MASTARR(10, 8), 9.0f);
    clearJob();
    item(1597) = -1;
    item(1528) = 1;
    item(1592) = 1109;
    B_ASGHSP();
    EXPECT_EQ(MASTARR(8, 2), 0.0f);
    EXPECT_EQ(MASTARR(8, 8), 0.0f);
}

}  // namespace
}  // namespace pyrle
