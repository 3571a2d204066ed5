// Class flange dimensions: the size window, the series, the dimension sets and
// the fixed hub tables, and the dimension file as the build installs it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/flanges/flanges.h"
#include "data/run.h"
#include "data/words.h"
#include "support/damaged_data.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

constexpr int RecordBytes = 92;

// A dimension file of our own: every flange the same record, whose word k holds
// k (so each result shows the word it came from), with changes.
struct Flange {
    int series;  // 0 A, 1 B
    int classIndex;  // 1..8 of 75, 150, 300, 400, 600, 900, 1500, 2500
    int sizeIndex;   // 1..39
};
std::string dimensionFile(const std::vector<Flange>& flanges, const std::vector<std::pair<int, float>>& changes = {}) {
    std::string bytes(RecordBytes * 41, '\0');
    for (const Flange& f : flanges) {
        const int row = f.sizeIndex <= 23 ? 2 * f.classIndex - 1 : 2 * f.classIndex;
        const int column = f.sizeIndex <= 23 ? f.sizeIndex : f.sizeIndex - 23;
        const std::int32_t record = 41;
        std::memcpy(&bytes[(f.series * 20 + row - 1) * RecordBytes + (column - 1) * 4], &record, 4);
    }
    std::array<float, 23> words;
    for (int k = 1; k <= 23; ++k) words[k - 1] = static_cast<float>(k);
    for (const auto& [k, v] : changes) words[k - 1] = v;
    std::memcpy(&bytes[40 * RecordBytes], words.data(), RecordBytes);
    return bytes;
}

class ClassDimensions : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ResetClassDimensionCache();
        fresh();
    }
    void TearDown() override {
        PATHCM = savedPaths_;
        ResetClassDimensionCache();
        RecordsTest::TearDown();
    }
    // A new run in unit system 1 (length factor L).
    void fresh(float L = 1.0f) {
        RecordsTest::fresh(L == 1.0f ? 1.0f : 2.0f);
        RUNSET(run::LengthFactor) = L;
        ResetClassDimensionCache();
    }
    void installed() { PATHCM.installDir.set(PYRLE_TEST_INSTALL_DIR); }
    void own(const std::string& bytes) {
        const auto folder = dir_.path() / "install" / "DAT" / "PDA";
        std::filesystem::create_directories(folder);
        test::writeFile(folder / "B_ANSIDM.PDA", bytes);
        PATHCM.installDir.set((dir_.path() / "install").string() + "/");
    }
    ClassFlangeDims dims(float cls, float d, float type) {
        ClassFlangeDims r{};
        r.outsideDiameter = -1.0f;
        B_ANSFDM(cls, d, type, r);
        return r;
    }
    void expectOne(std::int64_t number, const std::string& kind, float value) {
        const std::vector<test::Posted> p = posted();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].number, number);
        EXPECT_EQ(p[0].kind, kind);
        EXPECT_NEAR(p[0].value1, value, 1e-4 * (1 + value));
    }
    static void expectNone(const ClassFlangeDims& r) {
        EXPECT_EQ(r.outsideDiameter, 0.0f);
        EXPECT_EQ(r.boltCount, 0.0f);
        EXPECT_EQ(r.hubDiameter, 0.0f);
        EXPECT_EQ(r.bore, 0.0f);
        EXPECT_EQ(r.gasketWidth(3), 0.0f);
    }

private:
    PathCm savedPaths_ = PATHCM;
};

// Class 150 NPS 4 of the installed file, worked from the B16.5 row (O 9, W 7.5, hole
// 3/4, 8 bolts 5/8, tf 0.88, X 5.31, A 4.5, Y3 2.94, Y1 1.25, B1 4.57) and R 6.1875:
// gasket (6.1875 - 4.57)/2 = 0.80875.
TEST_F(ClassDimensions, InstalledFileReadBack) {
    installed();
    struct Case {
        float L;
        float type;
        float hubLength, bore;
    };
    for (const Case& c : {Case{1, 50, 2.94f, 4.0f}, Case{1, 53, 1.25f, 4.57f}, Case{25.4f, 50, 2.94f, 4.0f}}) {
        SCOPED_TRACE(c.type + c.L);
        fresh(c.L);
        installed();
        const ClassFlangeDims r = dims(150, 4.5f * c.L, c.type);
        EXPECT_FLOAT_EQ(r.outsideDiameter, 9.0f * c.L);
        EXPECT_FLOAT_EQ(r.boltCircle, 7.5f * c.L);
        EXPECT_FLOAT_EQ(r.boltHole, 0.75f * c.L);
        EXPECT_FLOAT_EQ(r.boltCount, 8.0f);
        EXPECT_FLOAT_EQ(r.boltSize, 0.625f * c.L);
        EXPECT_FLOAT_EQ(r.hubLength, c.hubLength * c.L);
        EXPECT_FLOAT_EQ(r.thickness, 0.88f * c.L);
        EXPECT_FLOAT_EQ(r.hubDiameter, 5.31f * c.L);
        EXPECT_FLOAT_EQ(r.bore, c.bore * c.L);
        EXPECT_FLOAT_EQ(r.raisedFace, 6.1875f * c.L);
        EXPECT_FLOAT_EQ(r.further(1), 4.5f * c.L);
        for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(r.gasketWidth(k), 0.80875f * c.L);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

// NPS 30 lies on the second index row of its class. B16.47 class 150: series A
// O 38.75, W 36, 28 bolts 1 1/4, Y 5.32, R 33.75, A 30; series B O 34.94, W 33.31,
// 44 bolts 3/4, Y 3.88, R 32, A 30.06. Gasket (R - A)/2: 1.875 and 0.97.
TEST_F(ClassDimensions, LargeSizesBySeries) {
    struct Case {
        float series;  // run setting 239
        float od, circle, count, bolt, hubLength, gasket;
    };
    for (const Case& c : {Case{0, 38.75f, 36, 28, 1.25f, 5.32f, 1.875f}, Case{1, 38.75f, 36, 28, 1.25f, 5.32f, 1.875f},
                          Case{2, 34.94f, 33.31f, 44, 0.75f, 3.88f, 0.97f}}) {
        SCOPED_TRACE(c.series);
        fresh();
        installed();
        RUNSET(run::FlangeSeries) = c.series;
        const ClassFlangeDims r = dims(150, 30, 50);
        EXPECT_FLOAT_EQ(r.outsideDiameter, c.od);
        EXPECT_FLOAT_EQ(r.boltCircle, c.circle);
        EXPECT_FLOAT_EQ(r.boltCount, c.count);
        EXPECT_FLOAT_EQ(r.boltSize, c.bolt);
        EXPECT_FLOAT_EQ(r.hubLength, c.hubLength);
        EXPECT_FLOAT_EQ(r.bore, 30.0f);
        EXPECT_FLOAT_EQ(r.gasketWidth(1), c.gasket);
    }
    // Class 900 below NPS 3 is class 1500's flange (NPS 1: O 5.88, W 4, 4 bolts 7/8).
    fresh();
    installed();
    const ClassFlangeDims small = dims(900, 1.315f, 50);
    EXPECT_FLOAT_EQ(small.outsideDiameter, 5.88f);
    EXPECT_FLOAT_EQ(small.boltCircle, 4.0f);
    EXPECT_FLOAT_EQ(small.boltSize, 0.875f);
    // A doubtful B16.47 row (series A class 600 NPS 36) and class 75 of series A are no flange.
    for (const auto& [cls, d] : {std::pair{600.0f, 36.0f}, std::pair{75.0f, 4.5f}}) {
        fresh();
        installed();
        expectNone(dims(cls, d, 50));
        expectOne(110, "Note", d);
    }
}

// The window is 2 % either side of the pipe's outside diameter (NPS 4: 4.5 in).
TEST_F(ClassDimensions, SizeWindowAndLimit) {
    struct Case {
        float L, d, code;
        bool found;
        std::int64_t message;
        float value;
    };
    for (const Case& c : {Case{1, 4.5f * 0.981f, 1, true, 0, 0}, Case{1, 4.5f * 1.019f, 1, true, 0, 0},
                          Case{1, 4.5f * 0.979f, 1, false, 110, 4.5f * 0.979f},
                          Case{1, 4.5f * 1.021f, 1, false, 110, 4.5f * 1.021f},
                          Case{25.4f, 114.3f * 1.021f, 1, false, 110, 114.3f * 1.021f},
                          Case{25.4f, 114.3f * 1.019f, 1, true, 0, 0},
                          // Above 60 in * 1.02: a limit, unless under code 3.
                          Case{1, 62, 1, false, 109, 0}, Case{25.4f, 62 * 25.4f, 1, false, 109, 0},
                          Case{1, 62, 3, false, 110, 62}}) {
        SCOPED_TRACE(c.d);
        fresh(c.L);
        own(dimensionFile({{0, 2, 10}}));
        CURCOD() = c.code;
        const ClassFlangeDims r = dims(150, c.d, 50);
        if (c.found) {
            EXPECT_FLOAT_EQ(r.outsideDiameter, 1.0f * c.L);
            EXPECT_TRUE(postedNumbers().empty());
        } else {
            expectNone(r);
            expectOne(c.message, c.message == 109 ? "Limit" : "Note", c.value);
        }
    }
}

// Which words each dimension set takes (record word k holds k), NPS 4 class 300.
// Set 15: hub 6.62 and bore 3.83 from its tables; set 16: hub 10.0.
TEST_F(ClassDimensions, DimensionSets) {
    struct Case {
        float type, hubLength, hubDiameter, bore;
    };
    for (const Case& c : {Case{50, 7, 11, 20}, Case{51, 7, 11, 20}, Case{52, 7, 11, 20}, Case{53, 8, 11, 21},
                          Case{54, 6, 11, 22}, Case{55, 9, 12, 23}, Case{56, 9, 6.62f, 3.83f},
                          Case{57, 9, 10.0f, 23}}) {
        SCOPED_TRACE(c.type);
        for (float L : {1.0f, 25.4f}) {
            fresh(L);
            own(dimensionFile({{0, 3, 10}}));
            const ClassFlangeDims r = dims(300, 4.5f * L, c.type);
            EXPECT_FLOAT_EQ(r.hubLength, c.hubLength * L);
            EXPECT_FLOAT_EQ(r.hubDiameter, c.hubDiameter * L);
            EXPECT_FLOAT_EQ(r.bore, c.bore * L);
            EXPECT_FLOAT_EQ(r.outsideDiameter, 1 * L);
            EXPECT_FLOAT_EQ(r.boltCircle, 2 * L);
            EXPECT_FLOAT_EQ(r.boltHole, 3 * L);
            EXPECT_FLOAT_EQ(r.boltCount, 4);
            EXPECT_FLOAT_EQ(r.boltSize, 5 * L);
            EXPECT_FLOAT_EQ(r.thickness, 10 * L);
            EXPECT_FLOAT_EQ(r.raisedFace, 13 * L);
            for (int k = 1; k <= 3; ++k) {
                EXPECT_FLOAT_EQ(r.further(k), (13 + k) * L);
                EXPECT_FLOAT_EQ(r.gasketWidth(k), (16 + k) * L);
            }
        }
    }
}

// The hub and bore replacements of sets 14 to 16 at their edges.
TEST_F(ClassDimensions, FixedTablesAndSmallSizes) {
    struct Case {
        const char* what;
        float cls, d, type;
        Flange at;
        std::vector<std::pair<int, float>> changes;
        float hubLength, hubDiameter, bore;
    };
    const std::vector<Case> cases = {
        // NPS 1/2 and 3/4 of set 14 take bore, 9 in length and the hub by class.
        {"set 14 NPS 1/2 class 600", 600, 0.84f, 55, {0, 5, 1}, {}, 9, 1.5f, 0.5f},
        {"set 14 NPS 3/4 class 2500", 2500, 1.05f, 55, {0, 8, 2}, {}, 9, 2.06f, 0.75f},
        {"set 14 NPS 1/2 class 400 keeps word 12", 400, 0.84f, 55, {0, 4, 1}, {}, 9, 12, 0.5f},
        // Class 150 with word 11 at 3.06 keeps word 11 in set 14.
        {"set 14 class 150 hub 3.06", 150, 4.5f, 55, {0, 2, 10}, {{11, 3.06f}}, 9, 3.06f, 23},
        {"set 14 class 300 hub 3.06", 300, 4.5f, 55, {0, 3, 10}, {{11, 3.06f}}, 9, 12, 23},
        // Set 15 where the table has no hub: hub 0, no bore: the nominal size.
        {"set 15 NPS 3 1/2 class 900", 900, 4.0f, 56, {0, 6, 9}, {}, 9, 0, 3.5f},
        // Class 400 uses the first column; NPS 24 is the last row (hub 27.5, bore 24).
        {"set 15 NPS 24 class 400", 400, 24, 56, {0, 4, 21}, {}, 9, 27.5f, 24},
        {"set 16 NPS 24 class 1500", 1500, 24, 57, {0, 7, 21}, {}, 9, 46, 23},
        // Above NPS 24 the record's own values stand.
        {"set 16 NPS 26", 150, 26, 57, {0, 2, 22}, {}, 9, 11, 23},
        {"set 15 NPS 26", 150, 26, 56, {0, 2, 22}, {}, 9, 11, 26},
        // A bore of 0 becomes the nominal size.
        {"set 11 no bore", 150, 4.5f, 50, {0, 2, 10}, {{20, 0}}, 7, 11, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        own(dimensionFile({c.at}, c.changes));
        const ClassFlangeDims r = dims(c.cls, c.d, c.type);
        EXPECT_FLOAT_EQ(r.hubLength, c.hubLength);
        EXPECT_FLOAT_EQ(r.hubDiameter, c.hubDiameter);
        EXPECT_FLOAT_EQ(r.bore, c.bore);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

// Series B only above NPS 24 and only with 239 at 2, which also takes a bolt size of
// 7.5 or more as ten times too large.
TEST_F(ClassDimensions, SeriesBAndItsBoltSizes) {
    struct Case {
        float series, d, bolt;
        Flange at;
        float boltSize;  // 0: no flange
    };
    for (const Case& c : {Case{2, 26, 8, {1, 2, 22}, 0.8f}, Case{2, 26, 7.5f, {1, 2, 22}, 0.75f},
                          Case{2, 26, 7.4f, {1, 2, 22}, 7.4f}, Case{0, 26, 8, {1, 2, 22}, 0},
                          Case{0, 26, 8, {0, 2, 22}, 8}, Case{2, 24, 8, {1, 2, 21}, 0},
                          Case{2, 24, 8, {0, 2, 21}, 0.8f}}) {
        SCOPED_TRACE(c.d + c.series);
        fresh();
        own(dimensionFile({c.at}, {{5, c.bolt}}));
        RUNSET(run::FlangeSeries) = c.series;
        const ClassFlangeDims r = dims(150, c.d, 50);
        EXPECT_FLOAT_EQ(r.boltSize, c.boltSize);
        EXPECT_EQ(postedNumbers(), c.boltSize > 0 ? std::vector<std::int64_t>{} : std::vector<std::int64_t>{110});
    }
}

// The index key: sizes and classes match up to 1 % below a list value.
TEST_F(ClassDimensions, IndexKey) {
    struct Case {
        char series;
        float cls, size;
        std::int64_t status;
    };
    own(dimensionFile({{0, 4, 24}, {1, 1, 1}}));
    for (const Case& c : {Case{'A', 400, 30, 0}, Case{'A', 350, 29, 0}, Case{'A', 403, 30.29f, 0},
                          Case{'A', 405, 30, 1}, Case{'A', 400, 30.4f, 1}, Case{'x', 400, 30, 0},
                          Case{'B', 400, 30, 1}, Case{'B', 75, 0.5f, 0}, Case{'B', 0, 0.5f, 1},
                          Case{'B', 75, 0, 1}, Case{'A', 400, 61, 1}, Case{'A', 2600, 30, 1}}) {
        SCOPED_TRACE(std::string(1, c.series) + " " + std::to_string(c.cls) + " " + std::to_string(c.size));
        Array1<float, 23> w{};
        w(1) = -1;
        std::int64_t status = -1;
        B_ANSIRD(c.series, c.cls, c.size, w, status);
        EXPECT_EQ(status, c.status);
        EXPECT_FLOAT_EQ(w(1), c.status == 0 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(w(23), c.status == 0 ? 23.0f : 0.0f);
    }
}

// A missing or short file gives no dimensions and is said once; the indexes are
// kept only when read whole, and a new run reads them again.
TEST_F(ClassDimensions, FileFailuresAndTheRunsCache) {
    const auto folder = dir_.path() / "install" / "DAT" / "PDA";
    std::filesystem::create_directories(folder);
    PATHCM.installDir.set((dir_.path() / "install").string() + "/");
    expectNone(dims(150, 4.5f, 50));
    expectNone(dims(150, 4.5f, 50));
    const std::string said = "Class flange dimension file could not be read: B_ANSIDM.PDA";
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{said});

    // Half its index: a damaged table, which ends the run.
    own(dimensionFile({{0, 2, 10}}).substr(0, 20 * RecordBytes));
    EXPECT_NE(test::damageSaid([&] { dims(150, 4.5f, 50); })
                  .find("B_ANSIDM.PDA, row 21: missing, 20 rows where its format names 40"),
              std::string::npos);
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{said});

    // The whole file, same run: read now, as nothing was kept of the short one.
    own(dimensionFile({{0, 2, 10}}));
    EXPECT_FLOAT_EQ(dims(150, 4.5f, 50).outsideDiameter, 1.0f);
    // Same run, a file that moved the flange: the indexes read stand.
    own(dimensionFile({{0, 2, 11}}));
    EXPECT_FLOAT_EQ(dims(150, 4.5f, 50).outsideDiameter, 1.0f);
    // A new run reads them again.
    fresh();
    own(dimensionFile({{0, 2, 11}}));
    expectNone(dims(150, 4.5f, 50));
    EXPECT_FLOAT_EQ(dims(150, 5.563f, 50).outsideDiameter, 1.0f);
}

}  // namespace
}  // namespace pyrle
