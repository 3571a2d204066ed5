// Estimate mode: the geometry invented from the heat-transfer area. Expected
// values are worked by hand from the estimate rules (arithmetic in comments).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/words.h"
#include "input/estimate.h"
#include "input/input.h"
#include "platform/files.h"
#include "pyrle/engine.h"
#include "support/posted_messages.h"
#include "support/scratch_bytes.h"

namespace pyrle {
namespace {

using test::ItemValue;

class Estimate : public test::RecordsTest {
protected:
    void job(float unitSystem, std::vector<ItemValue> items) {
        fresh(unitSystem);
        items.push_back({1, unitSystem});
        set(items);
        for (int n = 1; n <= 5000; ++n) flags_[n - 1] = INPFLG(n);
        B_ESTGEO();
    }
    static void expectItems(const std::vector<ItemValue>& expected) {
        for (const ItemValue& e : expected) EXPECT_FLOAT_EQ(INPARR(e.item), e.value) << "item " << e.item;
    }
    void expectFlagsUnchanged() const {
        for (int n = 1; n <= 5000; ++n) ASSERT_EQ(INPFLG(n), flags_[n - 1]) << "flag of item " << n;
    }
    float flags_[5000] = {};
};

// The nozzle size: the whole part of a third (0.333) of the larger diameter,
// then the first table size not below it.
TEST_F(Estimate, NozzleSizeFromBothTables) {
    struct Case {
        std::int64_t units;
        float a, b, size;
    } cases[] = {
        {1, 19.5f, 0.0f, 6.0f},      // 6.4935 -> 6 -> 6
        {1, 0.0f, 39.0f, 12.0f},     // 12.987 -> 12 -> 12
        {1, 7.0f, 5.0f, 2.0f},       // 2.331 -> 2 -> 2
        {1, 8.0f, 0.0f, 2.0f},       // 2.664 -> 2: 2.5 is never returned
        {1, 10.0f, 0.0f, 3.0f},      // 3.33 -> 3 -> 3
        {1, 0.0f, 0.0f, 1.0f},       // nothing known: the smallest size
        {1, 100.0f, 0.0f, 33.0f},    // 33.3 -> 33, beyond 30: the third itself
        {2, 507.0f, 0.0f, 203.0f},   // 168.83 -> 168 -> 203
        {2, 179.0f, 0.0f, 64.0f},    // 59.607 -> 59 -> 64
        {3, 0.0f, 3.0f, 25.0f},      // 0.999 -> 0 -> 25
        {2, 2400.0f, 0.0f, 799.0f},  // 799.2 -> 799, beyond 762
        {2, 114.3f, 0.0f, 38.0f},    // 38.06 -> 38 -> 38
    };
    for (Case c : cases) {
        EXPECT_FLOAT_EQ(B_NOZEST(c.units, c.a, c.b), c.size) << c.units << " " << c.a << " " << c.b;
    }
}

// US units, 1000 ft2, nothing else: 144000 in2 / (0.75 x 3.1416 x 192 = 452.39)
// = 318.3 -> 318 tubes; D = RNDUP(sqrt 318 x 1.0819 x 0.9375 = 18.09) = 18.25;
// k = (4 + 2) x 0.25 = 1.5: n = 318 + 18.25 x 1.5 / 0.9375 = 347.2,
// D = RNDUP(18.90) = 19.0; c = (0.1 + 7 x 0.004 + 0.25) = 0.378;
// S = 19.378 -> 19.5; spacing 0.8 x 19.5 = 15.6; nozzles 6 in.
TEST_F(Estimate, UsJobFromTheAreaAlone) {
    job(1.0f, {{115, 1000.0f}});
    expectItems({{202, 2}, {203, 1}, {1227, 1}, {1229, 25}, {1230, 1}, {1152, 4}, {1128, 0.75f},
                 {1129, 0.065f}, {1139, 192}, {1154, 0.9375f}, {1151, 30}, {1127, 1}, {1134, 318},
                 {454, 0}, {455, 19.5f}, {554, 0}, {1231, 15.6f}});
    // Materials: the always-set parts, rear cover (r = 2 is not 7), no rear head
    // cylinder (4 passes are even), no shell cover, no kettle parts.
    expectItems({{252, 1}, {451, 1}, {476, 1}, {588, 1}, {1126, 1}, {1002, 1}, {302, 1}, {352, 0},
                 {402, 0}, {501, 0}, {526, 0}, {551, 0}, {576, 0}, {1801, 1}, {1802, 1}, {1821, 1},
                 {1822, 1}, {1077, 1}, {1226, 1}});
    // Shell type 1: nozzles 1 and 2, then 3 and 4 (4 even passes: location 2).
    expectItems({{1841, 1}, {1871, 7}, {1886, 180}, {1842, 2}, {1872, 3}, {1887, 0},
                 {1843, 1}, {1873, 2}, {1888, 0}, {1844, 2}, {1874, 2}, {1889, 180},
                 {1845, 0}, {1846, 0}, {1856, 6}, {1857, 6}, {1858, 6}, {1859, 6},
                 {1860, 0}, {1861, 0}});
    expectFlagsUnchanged();
    EXPECT_TRUE(posted().empty());
}

// Variations of the US job; each line the hand-worked shell diameter.
TEST_F(Estimate, ShellDiameterByRearHeadAndBaffle) {
    // U-tubes: k = 1.5 + 2 = 3.5, n = 318 + 18.25 x 3.5 / 0.9375 = 386.1,
    // D = RNDUP(19.93) = 20.0; c = 0.1 + 8 x 0.004 + 0.25 = 0.382;
    // S = 20.382 below 24: - 0.5 = 19.882 -> 20.0. No rear cover, no 501, no 1077.
    job(1.0f, {{115, 1000.0f}, {202, 7.0f}});
    expectItems({{1134, 318}, {455, 20.0f}, {1231, 16.0f}, {302, 0}, {352, 1}, {501, 0},
                 {576, 1}, {1077, 0}});

    // Baffle type 5: cut 15, theta = acos(0.7) = 0.795399, 2 theta - sin 2 theta
    // = 1.590798 - 0.999800 = 0.590998; the two windows (19.378 / 2)^2 x 0.590998
    // = 55.481 in2 beside the circle's 0.7854 x 19.378^2 = 294.923 in2:
    // S = sqrt(350.404 / 0.7854) = 21.122 -> 21.25; nozzles 7.076 -> 7 -> 8 in.
    // (The windows taken as (2S)^2 x 0.591, sixteen times their area, gave 39.0.)
    job(1.0f, {{115, 1000.0f}, {1227, 5.0f}});
    expectItems({{1229, 15}, {455, 21.25f}, {1856, 8}, {1226, 1}});

    // The same with the cut given as a fraction (0.15 taken as 15): the item stays.
    job(1.0f, {{115, 1000.0f}, {1227, 5.0f}, {1229, 0.15f}});
    expectItems({{1229, 0.15f}, {455, 21.25f}});

    // Pull-through head (r = 4): c = 2.25; S = 19.0 + 2.25 = 21.25, below 24:
    // 20.75 -> 20.75.
    job(1.0f, {{115, 1000.0f}, {202, 4.0f}});
    expectItems({{455, 20.75f}});

    // r = 5, 4 passes: c = 0.1 x 19.0 x 2 = 3.8; S = 22.8 - 0.5 = 22.3 -> 22.5;
    // shell cover and its cylinder get material 1.
    job(1.0f, {{115, 1000.0f}, {202, 5.0f}});
    expectItems({{455, 22.5f}, {352, 1}, {526, 1}});

    // r = 6, 4 passes: c = 0.2 x 19.0 x 1.25 = 4.75; S = 23.75 - 0.5 = 23.25.
    job(1.0f, {{115, 1000.0f}, {202, 6.0f}});
    expectItems({{455, 23.25f}});

    // r = 8: c = 1.25; S = 20.25 - 0.5 = 19.75.
    job(1.0f, {{115, 1000.0f}, {202, 8.0f}});
    expectItems({{455, 19.75f}});

    // Pitch angle 45: C = 1.1625; D = RNDUP(sqrt 318 x 1.1625 x 0.9375 =
    // 19.435) = 19.5; n = 318 + 19.5 x 1.5 / 0.9375 = 349.2; D = RNDUP(20.366)
    // = 20.5; c = 0.1 + 8.5 x 0.004 + 0.25 = 0.384; S = 20.884 -> 21.0.
    job(1.0f, {{115, 1000.0f}, {1151, 45.0f}});
    expectItems({{455, 21.0f}});

    // One pass: k = 0, D = 18.25; c = 0.1 + 6.25 x 0.004 + 0.25 = 0.375;
    // S = 18.625 -> 18.75. Odd passes: rear head cylinder, nozzle 4 at 8.
    job(1.0f, {{115, 1000.0f}, {1152, 1.0f}});
    expectItems({{455, 18.75f}, {501, 1}, {1874, 8}});
}

// SI units, 100 m2: tube 19.05 mm, length 4876.8 mm, pitch 23.8125 mm;
// 1e8 / (19.05 x 3.1416 x 4876.8 = 291865) = 342.6 -> 342 tubes;
// D = RNDUP(sqrt 342 x 1.0819 x 23.8125 = 476.4) = 477;
// n = 342 + 477 x 1.5 / 23.8125 = 372.05, D = RNDUP(496.9) = 497;
// c = (0.1 + (497 / 25.4 - 12) x 0.004 + 0.25) x 25.4 = 9.6588;
// S = 506.66 -> 507; nozzles 168.8 -> 168 -> 203 mm.
TEST_F(Estimate, SiJobsRoundToWholeMillimetres) {
    job(2.0f, {{115, 100.0f}});
    expectItems({{1128, 19.05f}, {1129, 1.651f}, {1139, 4876.8f}, {1154, 23.8125f}, {1134, 342},
                 {455, 507}, {1231, 405.6f}, {1856, 203}, {1859, 203}});

    // 10 m2: 1e7 / 291865 = 34.26 -> 34; D = RNDUP(sqrt 34 x 1.0819 x 23.8125
    // = 150.2) = 151; n = 34 + 151 x 1.5 / 23.8125 = 43.51, D = RNDUP(169.9) = 170;
    // c = (0.1 + 0.25) x 25.4 = 8.89 (the 0.1 floor holds); S = 178.89 -> 179;
    // nozzles 59.6 -> 59 -> 64 mm.
    job(2.0f, {{115, 10.0f}});
    expectItems({{1134, 34}, {455, 179}, {1856, 64}});

    // Metric units take the millimetre rules too.
    job(3.0f, {{115, 10.0f}});
    expectItems({{1134, 34}, {455, 179}, {1856, 64}});
}

TEST_F(Estimate, GivenValuesStay) {
    // A given inside diameter stays; the count still comes from the area; the
    // nozzles follow the given diameter (0.333 x 30 = 9.99 -> 9 -> 10 in).
    job(1.0f, {{115, 1000.0f}, {455, 30.0f}, {1856, 3.0f}});
    expectItems({{1134, 318}, {455, 30}, {1231, 24}, {1856, 3}, {1857, 10}});

    // A given tube count is kept; no area gives no count and no diameter.
    job(1.0f, {{115, 1000.0f}, {1134, 100.0f}});
    // D = RNDUP(10 x 1.0819 x 0.9375 = 10.14) = 10.25; n = 100 + 10.25 x 1.6
    // = 116.4; D = RNDUP(sqrt 116.4 x 1.0819 x 0.9375 = 10.94) = 11.0;
    // c = 0.1 (floor) + 0.25 = 0.35; S = 11.35 -> 11.5.
    expectItems({{1134, 100}, {455, 11.5f}});
    job(1.0f, {});
    expectItems({{1134, 0}, {455, 0}, {1231, 0}, {1856, 1}, {451, 1}});

    // Items tested for 0 keep a value "given as zero" (-1), so no count is made
    // from a tube of no size, and nothing turns negative.
    job(1.0f, {{115, 1000.0f}, {1128, -1.0f}});
    expectItems({{1128, -1}, {1134, 0}, {455, 0}});

    // Materials already given stay, and the nozzles take the shell's.
    job(1.0f, {{115, 1000.0f}, {451, 1150.0f}, {252, 1200.0f}});
    expectItems({{451, 1150}, {1801, 1150}, {1802, 1150}, {1821, 1200}, {1822, 1200}});

    // A kettle: 554 is replaced by 1.25 x the larger shell diameter; the reducer
    // and the kettle cylinder get material 1; nozzles by shell type 6.
    job(1.0f, {{203, 6.0f}, {454, 20.0f}, {455, 19.0f}, {554, 99.0f}});
    expectItems({{554, 25}, {402, 1}, {551, 1}, {1231, 16}, {1871, 3}, {1886, 180}, {1872, 5},
                 {1887, 0}});

    // An odd U-tube count is lowered to an even one: 144 x 1005 / 452.39 =
    // 319.9 -> 319 -> 318; other rear heads keep 319.
    job(1.0f, {{115, 1005.0f}, {202, 7.0f}});
    expectItems({{1134, 318}});
    job(1.0f, {{115, 1005.0f}});
    expectItems({{1134, 319}});
}

// The arrangement overwrites the value, location and angle of the nozzles it
// names, and leaves nozzles 5 and 6 alone where it names none.
TEST_F(Estimate, NozzleArrangementByShellType) {
    struct Row {
        float shellType;
        float n1[3], n2[3], n5[3], n6[3];  // value, location, angle; 0 value: not set
    } rows[] = {
        {1, {1, 7, 180}, {2, 3, 0}, {}, {}},
        {2, {1, 3, 180}, {2, 3, 0}, {}, {}},
        {3, {1, 5, 0}, {2, 5, 180}, {}, {}},
        {7, {1, 5, 0}, {2, 5, 180}, {}, {}},
        {4, {1, 4, 0}, {2, 4, 180}, {1, 6, 0}, {2, 6, 180}},
        {5, {1, 5, 0}, {2, 3, 180}, {2, 8, 180}, {}},
        {8, {1, 5, 0}, {2, 3, 180}, {2, 8, 180}, {}},
        {6, {1, 3, 180}, {2, 5, 0}, {}, {}},
        {9, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}},  // any other type: all stay at 9
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shellType);
        // Every nozzle item starts at 9 so that what is left alone shows.
        std::vector<ItemValue> items{{203, row.shellType}};
        for (int i = 1; i <= 6; ++i)
            for (int base : {1840, 1870, 1885}) items.push_back({base + i, 9.0f});
        job(1.0f, items);
        const float* want[] = {row.n1, row.n2, nullptr, nullptr, row.n5, row.n6};
        for (int i : {1, 2, 5, 6}) {
            const float* w = want[i - 1];
            const bool unset = w[0] == 0.0f;
            EXPECT_EQ(INPARR(1840 + i), unset ? 9.0f : w[0]) << "nozzle " << i;
            EXPECT_EQ(INPARR(1870 + i), unset ? 9.0f : w[1]) << "nozzle " << i;
            EXPECT_EQ(INPARR(1885 + i), unset ? 9.0f : w[2]) << "nozzle " << i;
        }
        expectItems({{1843, 1}, {1873, 2}, {1888, 0}, {1844, 2}, {1874, 2}, {1889, 180}});
    }
}

}  // namespace
}  // namespace pyrle

namespace pyrle {
namespace {

using test::ItemValue;
namespace fs = std::filesystem;

// An estimate job through EN: the start-up invents the geometry before it
// saves the input items to scratch file 61, so the host finds them there.
// Values as in UsJobFromTheAreaAlone.
TEST(EstimateRun, StartUpWritesTheEstimatedItems) {
    test::RecordingHost host;
    test::TempDir dir;
    const fs::path job = dir.path() / "ESTIM1.RVT";
    fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / "ESTIM1.RVT", job);
    const fs::path results = dir.path() / "ESTRUN.RES";
    EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", "ESTRUN", results.c_str());
    EXPECT_EQ(host.rec().aborts, 0);

    fs::path temp = files::tempFolder();
    if (fs::is_directory(temp / "RVOXTEMP")) temp /= "RVOXTEMP";
    const std::string f61 = test::readFile(temp / "ESTRUN61.TMP");
    ASSERT_GT(f61.size(), 4u + 4u * 5000u);
    const auto item = [&](int n) { return test::f32(f61, 4 + 4 * static_cast<std::size_t>(n - 1)); };
    const ItemValue expected[] = {
        {21, 9},     {115, 1000}, {202, 2},    {203, 1},    {1229, 25},  {1152, 4},   {1128, 0.75f},
        {1139, 192}, {1154, 0.9375f}, {1134, 318}, {455, 19.5f}, {1231, 15.6f}, {451, 1}, {1126, 1},
        {1801, 1},   {1841, 1},   {1871, 7},   {1874, 2},   {1889, 180}, {1856, 6},   {1859, 6},
    };
    for (const ItemValue& e : expected) EXPECT_FLOAT_EQ(item(e.item), e.value) << "item " << e.item;
}

}  // namespace
}  // namespace pyrle
