#include "services/databank.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "data/run.h"
#include "platform/files.h"
#include "services/data_formats.h"
#include "support/damaged_data.h"
#include "support/databank_files.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

using Rec = test::MaterialRecord;

class Databank : public ::testing::Test {
protected:
    test::RecordingHost host;
    test::TempDir install;
    PathCm savedPaths = PATHCM;
    RunCtl savedRunCtl = RUNCTL;

    void SetUp() override {
        unloadDatabanks();
        ResetDataFormatChecks();
        useInstall(install);
        PATHCM.userDir.blank();
        for (std::int64_t r : {56, 64, 80, 81}) RUNCTL.file(r) = r;
        writeStdlab({});
    }
    void TearDown() override {
        unloadDatabanks();
        PATHCM = savedPaths;
        RUNCTL = savedRunCtl;
    }

    static void useInstall(const test::TempDir& d) {
        fs::create_directories(d.path() / "DAT" / "PDA");
        fs::create_directories(d.path() / "job");
        PATHCM.installDir.set(d.str());
        PATHCM.jobDir.set(d.str() + "job/");
    }
    fs::path pda(const std::string& name) const { return install.path() / "DAT" / "PDA" / (name + ".PDA"); }

    void writeStdlab(std::vector<float> factors) { test::writeStandardLabels(install.path(), std::move(factors)); }
    static void writeBank(const fs::path& folder, const std::string& index, const std::string& props,
                          const std::vector<Rec>& records) {
        test::writeDatabank(folder, index, props, records);
    }
    void writeBank(const std::string& index, const std::string& props, const std::vector<Rec>& records,
                   std::vector<std::int16_t> extra = {}, int entries = 2000) {
        test::writeDatabank(install.path(), index, props, records, std::move(extra), entries);
    }

    struct Answer {
        Array1<float, 30> values;
        std::int64_t status;
        Text<80> text;
    };
    static Answer ask(std::int64_t material, float selector, float units = 1.0f, float temperature = 0.0f,
                      float mode = 0.0f, float currency = 1.0f, float designation = 1.0f) {
        Answer a{};
        for (std::int64_t i = 1; i <= 30; ++i) a.values(i) = -1.0f;
        std::memset(a.text.c, '.', 80);
        a.status = 99;
        B_MATPRP(selector, mode, units, designation, currency, material, temperature, a.values, a.status,
                 a.text);
        return a;
    }
};

void expectClose(float got, double want, const std::string& what) {
    EXPECT_NEAR(got, want, std::abs(want) * 2e-6 + 1e-12) << what;
}

TEST(Sscanh, FindsTheFirstMatchingElementAndRefusesABadCall) {
    test::RecordingHost host;
    const std::array<std::int16_t, 4> table{5, 7, 9, 7};
    struct Case {
        std::int64_t first, last, size, step;
        std::int16_t key;
        std::int64_t position;
    };
    for (const Case c : {Case{1, 8, 2, 2, 5, 1}, Case{1, 8, 2, 2, 7, 3}, Case{1, 8, 2, 2, 9, 5},
                         Case{1, 8, 2, 2, 4, 0}, Case{1, 8, 2, 4, 9, 5}, Case{1, 8, 2, 4, 7, 0},
                         Case{3, 8, 2, 2, 5, 0}, Case{5, 8, 2, 2, 7, 7},
                         Case{1, 4000, 2, 2, 1, 0},  // runs past the table: stops at its end
                         Case{1, 8, 4, 2, 5, 0}, Case{1, 8, 2, 1, 5, 0}}) {
        std::int64_t position = -1;
        SSCANH(table, c.first, c.last, c.key, c.size, c.step, position);
        EXPECT_EQ(position, c.position) << c.first << ".." << c.last << " size " << c.size << " step "
                                        << c.step << " key " << c.key;
    }
    ASSERT_EQ(host.rec().progress.size(), 2u);
    EXPECT_EQ(host.rec().progress[0], " ERROR IN USING SSCANH, CONTACT RVOX");
}

// Words 1..30 of a cached record are converted from its stored system at every
// change, so any order of requests gives the same answers; the price is
// converted once, by currency and by the unit of its class.
TEST_F(Databank, RecordWordsConvertFromTheStoredSystemInAnyOrder) {
    Rec us(1500, 1);  // US customary, priced per lb in currency 1
    us(10) = 2.0f;
    us(11) = 0.284f;
    us(12) = 0.5f;
    us(20) = 38.0f;
    us(26) = 10.0f;
    us(30) = 7.0f;
    Rec si(2500, 2);  // SI, priced per m in currency 2
    si(3) = 2.0f;
    si(4) = 2.0f;
    si(10) = 11.4f;
    si(11) = 7850.0f;
    si(12) = 12.0f;
    si(20) = 260.0f;
    si(26) = 254.0f;
    writeBank("N_ASMEI", "N_ASMEP", {us});
    writeBank("N_CODAPI", "N_CODAPP", {si});
    // Prime the cache, then take the files away: every answer below comes from it.
    ASSERT_EQ(ask(1500, 1).status, 0);
    ASSERT_EQ(ask(2500, 1).status, 0);
    fs::remove_all(install.path() / "DAT" / "PDA");

    struct Case {
        std::int64_t material;
        float units, currency;
        double price, density, length, stress, diameter;
    };
    const Case cases[] = {
        {1500, 2, 1, 2.0 * 2.2046, 0.284 * 27680 / 1e9, 12.7, 38 * 6.8947568, 10},
        {1500, 3, 1, 2.0 * 2.2046, 0.284 * 27680 / 1e9, 12.7, 38 * 0.70307, 10},
        {1500, 1, 1, 2.0, 0.284, 0.5, 38000, 10},
        {1500, 2, 1, 2.0 * 2.2046, 0.284 * 27680 / 1e9, 12.7, 38 * 6.8947568, 10},
        {2500, 1, 1, 11.4 / 1.14 * 0.3048, 7850 * 3.6127e-05, 12 * 0.03937, 260 * 145.037, 254 * 0.03937},
        {2500, 3, 1, 10.0, 7850 / 1e9, 12, 260 * 0.101972, 254},
        {2500, 2, 2, 11.4, 7850 / 1e9, 12, 260, 254},
        {2500, 2, 1, 10.0, 7850 / 1e9, 12, 260, 254},
        {2500, 1, 1, 11.4 / 1.14 * 0.3048, 7850 * 3.6127e-05, 12 * 0.03937, 260 * 145.037, 254 * 0.03937},
    };
    int row = 0;
    for (const Case& c : cases) {
        const Answer a = ask(c.material, 1, c.units, 0, 0, c.currency);
        const std::string what = "row " + std::to_string(row++);
        ASSERT_EQ(a.status, 0) << what;
        EXPECT_EQ(a.values(1), static_cast<float>(c.material)) << what;
        expectClose(a.values(10), c.price, what + " price");
        expectClose(a.values(11), c.density, what + " density");
        expectClose(a.values(12), c.length, what + " length");
        expectClose(a.values(20), c.stress, what + " stress");
        expectClose(a.values(26), c.diameter, what + " diameter");
    }
    EXPECT_EQ(ask(1500, 1, 2).values(30), 7.0f);
}

TEST_F(Databank, DensityScalingFollowsTheModeAndWordElevenWhereItStands) {
    Rec r(1500, 1);
    r(11) = 0.284f;
    r(12) = 0.5f;
    r(32) = 20.0f;
    r(40) = 3.0f;
    writeBank("N_ASMEI", "N_ASMEP", {r});
    const double kgm3 = 0.284 * 27680;

    expectClose(ask(1500, 1, 2, 0, 2).values(11), kgm3, "mode 2: no scaling");
    expectClose(ask(1500, 1, 2, 0, 4).values(11), kgm3 / 1e9, "mode 4: scaled");
    const Answer fromTwo = ask(1500, 2, 2);  // values 1..30 are words 2..31
    expectClose(fromTwo.values(10), kgm3 / 1e9, "density as value 10");
    expectClose(fromTwo.values(11), 12.7, "the length is not scaled");
    EXPECT_EQ(fromTwo.values(30), 0.0f);  // word 31, as stored

    // Words 31..60 are converted on output from the stored system.
    const Answer high = ask(1500, 31, 2);
    expectClose(high.values(2), 20 * 6.8947568, "word 32 in N/mm2");
    EXPECT_EQ(high.values(10), 3.0f);
    const Answer tail = ask(1500, 45, 1);  // words 45..60, values beyond are left
    EXPECT_EQ(tail.values(16), 0.0f);
    EXPECT_EQ(tail.values(17), -1.0f);
}

TEST_F(Databank, TemperatureTablesInterpolateBridgeZerosAndStopAtTheirEnds) {
    Rec r(1500, 1);
    r.table(121, 70, 100, 100, 300, {10, 11, 12});            // conductivity
    r.table(146, -20, 100, 100, 500, {20, 18, 0, 14, 12});   // allowable stress, ksi
    r.table(181, 100, 100, 100, 200, {30, 0});               // short yield table: no upper neighbour
    r.table(191, 100, 100, 100, 300, {25, 24, 23});          // must never bridge the table at 181
    r.table(206, 70, 100, 100, 300, {6.5, 7.0, 7.5});        // expansion, millionths per F
    r.table(231, 70, 100, 0, 500, {29000});                  // step 0
    r.table(281, 70, 100, 100, 300, {0, 60, 70});            // first value missing
    Rec si(1501, 2);  // an SI record: its limits are in C
    si.table(146, -30, 25, 25, 538, {138, 138});
    si.table(181, -30, 25, 25, 525, {262, 255.6f});
    Rec noTables(1502, 2);
    Rec codap(2500, 1);
    codap.table(181, 100, 100, 100, 300, {30, 28, 26});
    codap.table(191, 100, 100, 100, 300, {90, 90, 90});
    writeBank("N_ASMEI", "N_ASMEP", {r, si, noTables});
    writeBank("N_CODAPI", "N_CODAPP", {codap});

    // limit: value 30, the table's highest temperature in the requested system for
    // the tables that give nothing above it (146, 181, 281 as asked), so that the
    // caller can tell a temperature above the table from a missing value; every
    // other lookup leaves value 30 as it was (-1).
    struct Case {
        std::int64_t material;
        float selector, mode, units, temperature;
        double value;
        std::int64_t status;
        double limit;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {1500, 146, 0, 1, 100, 20000, 0, 500},   // at T0
        {1500, 146, 0, 1, -50, 20000, 0, 500},   // below the lowest temperature
        {1500, 146, 0, 1, 150, 19000, 0, 500},
        {1500, 146, 0, 1, 200, 18000, 0, 500},   // on a point
        {1500, 146, 0, 1, 250, 17000, 0, 500},   // across the zero at 300
        {1500, 146, 0, 1, 300, 16000, 0, 500},
        {1500, 146, 0, 1, 350, 15000, 0, 500},
        {1500, 146, 0, 1, 500, 12000, 0, 500},   // at Tmax
        {1500, 146, 0, 1, 600, 0, 1, 500},       // above Tmax: no allowable, and where it ends
        {1500, 146, 4, 1, 600, 12000, 1, 500},   // mode 4: the value at Tmax
        {1500, 146, 0, 2, 65, 19.02 * 6.8947568, 0, (500 - 32) / 1.8},  // 65 C is 149 F; 500 F is 260 C
        {1500, 146, 0, 3, 300, 0, 1, (500 - 32) / 1.8},
        {1500, 121, 0, 2, 65, 10.49 * 1.7307349, 0, -1},
        {1500, 206, 0, 1, 250, 7.25e-6, 0, -1},
        {1500, 206, 0, 1, 400, 7.5e-6, 1, -1},  // above Tmax: the value at Tmax
        {1500, 206, 0, 2, 260, 7.5 * 1.8e-6, 1, -1},
        {1500, 231, 0, 1, 200, 0, 1, -1},       // step 0
        {1500, 181, 0, 1, 150, 0, 0, 200},      // zero with no neighbour above
        {1500, 281, 0, 1, 150, 0, 0, 300},      // zero with no neighbour below
        {1500, 281, 0, 1, 250, 65000, 0, 300},
        {1500, 191, 0, 1, 150, 24500, 0, -1},   // the table at 191 of an ASME material
        {2500, 191, 0, 1, 150, 29000, 0, -1},   // a CODAP material reads the table at 181
        {2500, 191, 0, 1, 400, 26000, 1, -1},   // ... and keeps the value at Tmax above it
        {2500, 181, 0, 1, 400, 0, 1, 300},
        {1500, 146, 0, 1, nan, 0, 1, 500},      // no temperature, no value
        {1501, 146, 0, 1, 1022, 0, 1, 1.8 * 538 + 32},  // 550 C, above 538 C (1000.4 F)
        {1501, 181, 0, 1, 1000, 0, 1, 1.8 * 525 + 32},
        {1501, 146, 0, 2, 550, 0, 1, 538},
        {1502, 146, 0, 2, 100, 0, 1, 0},        // no table: no limit either
        {1502, 281, 0, 1, 100, 0, 1, 0},
    };
    for (const Case& c : cases) {
        const Answer a = ask(c.material, c.selector, c.units, c.temperature, c.mode);
        const std::string what = std::to_string(c.material) + " table " + std::to_string(int(c.selector)) +
                                 " mode " + std::to_string(int(c.mode)) + " units " +
                                 std::to_string(int(c.units)) + " at " + std::to_string(c.temperature);
        expectClose(a.values(1), c.value, what);
        EXPECT_EQ(a.status, c.status) << what;
        EXPECT_EQ(a.values(2), -1.0f) << what;  // nothing else of the answer is touched
        expectClose(a.values(30), c.limit, what + " limit");
    }
}

TEST_F(Databank, TextSelectorsFollowTheDesignationSwitch) {
    Rec r(1500, 1);
    r.text = std::string(80, 'A') + std::string(40, 'B') + std::string(80, 'C') + std::string(40, 'D');
    writeBank("N_ASMEI", "N_ASMEP", {r});
    struct Case {
        float designation, selector;
        std::string text;
    };
    const std::string dots(40, '.');
    const Case cases[] = {
        {1, 61, std::string(80, 'A')},       {2, 61, std::string(80, 'C')},
        {1, 81, std::string(40, 'B') + dots}, {2, 81, std::string(40, 'D') + dots},
        {1, 111, std::string(40, 'B') + dots}, {2, 111, std::string(40, 'D') + dots},
        {0, 111, std::string(40, 'D') + dots}, {0, 91, std::string(80, 'C')},
        // From character 205: the record ends at 240, the rest is blank.
        {1, 112, std::string(36, 'D') + std::string(44, ' ')},
    };
    for (const Case& c : cases) {
        const Answer a = ask(1500, c.selector, 1, 0, 0, 1, c.designation);
        EXPECT_EQ(a.status, 0);
        EXPECT_EQ(std::string(a.text.view()), c.text)
            << "designation " << c.designation << " selector " << c.selector;
    }
}

// Host material libraries that say who was asked.
std::vector<std::string> g_calls;
std::int64_t g_libraryStatus = 0;
void libraryCall(const char* name, std::int64_t* material, float* values, std::int64_t* status) {
    g_calls.push_back(std::string(name) + " " + std::to_string(*material));
    values[0] = -7.0f;
    *status = g_libraryStatus;
}
void asmeProp(float*, float*, float*, float*, std::int64_t* m, float*, float* v, std::int64_t* s, char*,
              std::int32_t) {
    libraryCall("ASME", m, v, s);
}
void enProp(float*, float*, float*, float*, std::int64_t* m, float*, float* v, std::int64_t* s, char*,
            std::int32_t) {
    libraryCall("EN", m, v, s);
}
void jisProp(float*, float*, float*, float*, std::int64_t* m, float*, float* v, std::int64_t* s, char*,
             std::int32_t) {
    libraryCall("JIS", m, v, s);
}
std::vector<std::int64_t> g_priceAsked;
float g_price = 0.0f;
float asmePrice(std::int64_t* material, std::int64_t*) {
    g_priceAsked.push_back(*material);
    return g_price;
}

TEST_F(Databank, NumbersGoToTheLibraryOrDatabankOfTheirRange) {
    writeBank("N_ASMEI", "N_ASMEP", {Rec(1999, 1)});
    writeBank("N_CODAPI", "N_CODAPP", {Rec(2000, 1)});
    // The ADM index also lists 4999, a number of no range: it must not be served.
    writeBank("N_ADMI", "N_ADMP", {Rec(3998, 1), Rec(4999, 1), Rec(13999, 1)});
    writeBank("N_PRIVI", "N_PRIVP", {Rec(9000, 1), Rec(9200, 1)}, {}, 200);
    writeBank("N_ZorvaI", "N_ZorvaP", {Rec(9201, 1), Rec(9400, 1)});
    for (const char* empty : {"N_JISI", "NAS2290I"}) test::writeFile(pda(empty), std::string(4000, '\0'));
    host.table().asmemat_prop = asmeProp;
    host.table().enmat_prop = enProp;
    host.table().jismat_prop = jisProp;
    host.apply();

    struct Case {
        std::int64_t material, year, libraryStatus;
        std::string call;  // library asked, or empty
        std::int64_t status;
        float word1;
    };
    const Case cases[] = {
        {1999, 2021, 0, "ASME 1999", 0, -7},
        {8999, 2021, 5, "ASME 8999", 5, -7},  // the library's status stands
        {1999, 0, 0, "", 0, 1999},
        {2000, 2021, 0, "", 0, 2000},
        {3998, 2021, 0, "", 0, 3998},
        {4999, 0, 0, "", 2, 0},  // the ADM index is loaded and lists it
        {3999, 0, 0, "", 2, 0},
        {5999, 0, 0, "", 2, 0},
        {13999, 0, 0, "", 0, 13999},
        {9000, 2021, 0, "", 0, 9000},
        {9200, 0, 0, "", 0, 9200},
        {9201, 0, 0, "", 0, 9201},
        {9400, 0, 0, "", 0, 9400},
        {9401, 0, 0, "", 2, 0},
        {4500, 0, 0, "", 2, 0},  // JIS databank without the number
        {24000, 0, 0, "EN 24000", 0, -7},
        {26999, 0, 0, "EN 26999", 0, -7},
        {24000, 0, 1, "EN 24000", 2, 0},  // refused: the databanks serve no such number
        {27000, 0, 0, "JIS 27000", 0, -7},
        {29999, 2021, 0, "JIS 29999", 0, -7},
        {30000, 2021, 0, "", 2, 0},
    };
    for (const Case& c : cases) {
        host.rec().codeYear = c.year;
        g_libraryStatus = c.libraryStatus;
        g_calls.clear();
        const Answer a = ask(c.material, 1);
        const std::string what = "material " + std::to_string(c.material) + " year " + std::to_string(c.year);
        EXPECT_EQ(g_calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call})
            << what;
        EXPECT_EQ(a.status, c.status) << what;
        EXPECT_EQ(a.values(1), c.word1) << what;
    }

    // Without the library the engine's own databank answers.
    host.table().enmat_prop = nullptr;
    host.table().asmemat_prop = nullptr;
    host.apply();
    host.rec().codeYear = 2021;
    EXPECT_EQ(ask(24000, 1).status, 2);
    EXPECT_EQ(ask(1999, 1).values(1), 1999.0f);
}

TEST_F(Databank, TheEleventhRecordReadReplacesTheFirstAndCachedRecordsOutliveTheirFiles) {
    std::vector<Rec> records;
    for (int m = 1001; m <= 1011; ++m) records.emplace_back(static_cast<float>(m), 1.0f);
    writeBank("N_ASMEI", "N_ASMEP", records);
    for (int m = 1001; m <= 1011; ++m) ASSERT_EQ(ask(m, 1).status, 0) << m;
    EXPECT_EQ(ask(1001 + 1, 1).status, 0);  // a cache hit does not take a slot
    fs::remove(pda("N_ASMEP"));
    EXPECT_EQ(ask(1002, 1).status, 0);
    EXPECT_EQ(ask(1011, 1).values(1), 1011.0f);
    EXPECT_EQ(ask(1001, 1).status, 2);
    EXPECT_EQ(ask(1005, 1, 1, 0, 3).status, 2);  // mode 3 reads the file again
    EXPECT_TRUE(host.rec().messages.empty());   // a missing databank file is not a message
}

// A property file that holds fewer records than its index lists, or a short
// index, is a damaged table: no value of it is taken, and the file is closed.
TEST_F(Databank, ATableShortOfItsListedRecordsIsRefusedAndItsFileClosed) {
    writeBank("N_ASMEI", "N_ASMEP", {Rec(1001, 1)}, {1002});  // 1002 is listed, its record missing
    auto refusal = [this](std::int64_t material) { return test::damageSaid([&] { ask(material, 1); }); };
    EXPECT_NE(refusal(1001).find("N_ASMEP.PDA, row 2: missing, 1 rows where its format names 2"), std::string::npos);
    EXPECT_FALSE(files::isOpen(81));

    test::writeFile(pda("N_CODAPI"), std::string(100, '\0'));  // a short index
    EXPECT_NE(refusal(2001).find("N_CODAPI.PDA, row 1: missing, 0 rows where its format names 1"), std::string::npos);
    EXPECT_FALSE(files::isOpen(80));
}

TEST_F(Databank, PricesComeFromTheHostListOrAStandInMaterial) {
    Rec own(2500, 1);
    own(19) = 2600;
    Rec standIn(2600, 1);
    standIn(10) = 5.0f;
    Rec noStandIn(2501, 1);
    Rec lost(2502, 1);
    lost(19) = 2999;  // not in the databank
    Rec asme(1500, 1);
    asme(19) = 1501;
    Rec asme2(1501, 1);
    asme2(10) = 9.0f;
    writeBank("N_CODAPI", "N_CODAPP", {own, standIn, noStandIn, lost});
    writeBank("N_ASMEI", "N_ASMEP", {asme, asme2});

    Answer a = ask(2500, 1);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.values(1), 2500.0f);
    EXPECT_EQ(a.values(10), 5.0f);
    EXPECT_EQ(a.values(19), 2600.0f);
    EXPECT_EQ(ask(2500, 1, 1, 0, 2).values(10), 0.0f);  // mode 2: no price step
    EXPECT_EQ(ask(2501, 1).values(10), 0.0f);
    a = ask(2502, 1);
    EXPECT_EQ(a.status, 2);
    EXPECT_EQ(a.values(1), 2502.0f);

    // The host's ASME price list answers for the requested number in both passes.
    host.table().asmemat_price = asmePrice;
    host.apply();
    g_priceAsked.clear();
    g_price = 0.0f;
    EXPECT_EQ(ask(1500, 1).values(10), 0.0f);
    EXPECT_EQ(g_priceAsked, (std::vector<std::int64_t>{1500, 1500}));
    g_price = 3.5f;
    EXPECT_EQ(ask(1500, 1, 2).values(10), 3.5f);
    g_priceAsked.clear();
    EXPECT_EQ(ask(2500, 1).values(10), 5.0f);  // CODAP numbers are not priced by the host
    EXPECT_TRUE(g_priceAsked.empty());
}

TEST_F(Databank, CurrencyFactorsComeFromTheStandardLabelFileOnce) {
    writeStdlab({0.0f, 2.0f, std::numeric_limits<float>::quiet_NaN()});  // factors 2, 3, 4
    Rec r(1500, 1);
    r(10) = 2.0f;
    writeBank("N_ASMEI", "N_ASMEP", {r});
    expectClose(ask(1500, 1, 1, 0, 0, 2).values(10), 2.0 * 1.14, "factor 2 kept");
    expectClose(ask(1500, 1, 1, 0, 0, 3).values(10), 4.0, "factor 3 from the file");
    expectClose(ask(1500, 1, 1, 0, 0, 4).values(10), 2.0 * 0.6, "no number: kept");
    expectClose(ask(1500, 1, 1, 0, 0, 0).values(10), 2.0, "currency at least 1");
    writeStdlab({5.0f, 5.0f});
    expectClose(ask(1500, 1, 1, 0, 0, 3).values(10), 4.0, "read once");
    EXPECT_TRUE(host.rec().messages.empty());

    unloadDatabanks();
    fs::remove(pda("N_STDLAB"));
    expectClose(ask(1500, 1, 1, 0, 0, 3).values(10), 2.0 * 5.9, "defaults without the file");
    ASSERT_EQ(host.rec().messages.size(), 1u);
    EXPECT_NE(host.rec().messages[0].find("N_STDLAB"), std::string::npos);
}

// An index is kept for the file it came from: a later run with other folders
// reads its own, while cached records stay.
TEST_F(Databank, AnIndexIsReadAgainFromAnotherFolder) {
    writeBank("N_CODAPI", "N_CODAPP", {Rec(2001, 1)});
    ASSERT_EQ(ask(2001, 1).status, 0);
    test::TempDir other;
    useInstall(other);
    writeBank(other.path(), "N_CODAPI", "N_CODAPP", {Rec(2002, 1)});
    EXPECT_EQ(ask(2002, 1).values(1), 2002.0f);
    EXPECT_EQ(ask(2001, 1).values(1), 2001.0f);  // still cached
}

// The install folder's empty databanks are valid files that hold no material.
TEST_F(Databank, TheInstalledEmptyDatabanksAnswerNotFound) {
    PATHCM.installDir.set(PYRLE_TEST_INSTALL_DIR);
    for (std::int64_t m : {2500, 12500, 3500, 4500, 5500, 9100, 9300}) {
        const Answer a = ask(m, 1);
        EXPECT_EQ(a.status, 2) << m;
        EXPECT_EQ(a.values(1), 0.0f) << m;
    }
    EXPECT_TRUE(host.rec().notOpened.empty());
    EXPECT_TRUE(host.rec().progress.empty());
}

}  // namespace
}  // namespace pyrle
