// The installed ASME material databank (N_ASMEI/N_ASMEP): the records as they
// stand in the files, and the values the databank reader and PROP give from them.
// Expected values are the standard's numbers (ASME II-D 2025 metric, Tables 1A,
// 1B, 3, Y-1, U, TM-1; VIII-1 Table 2-5.1) worked onto the record grid by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/databank.h"
#include "services/property.h"
#include "services/results.h"
#include "support/installed_databank.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

constexpr std::size_t kRecordBytes = 1220;

std::string pdaFile(const std::string& name) {
    return test::readFile(std::string(PYRLE_TEST_INSTALL_DIR) + "DAT/PDA/" + name + ".PDA");
}

// One property record: numeric words 1..305 (61..120 read as text).
struct Record {
    std::string raw;
    float word(int w) const {
        const std::size_t at = w <= 60 ? 4u * static_cast<std::size_t>(w - 1)
                                       : 480u + 4u * static_cast<std::size_t>(w - 121);
        float f;
        std::memcpy(&f, raw.data() + at, 4);
        return f;
    }
    // Characters `first` to `first + n - 1` of the 240-character text.
    std::string text(int first, int n) const { return raw.substr(240 + static_cast<std::size_t>(first - 1), static_cast<std::size_t>(n)); }
};

struct Bank {
    std::vector<std::int16_t> index;
    std::map<int, Record> records;  // by material number
};

const Bank& bank() {
    static const Bank b = [] {
        Bank out;
        const std::string idx = pdaFile("N_ASMEI");
        const std::string prp = pdaFile("N_ASMEP");
        out.index.resize(idx.size() / 2);
        std::memcpy(out.index.data(), idx.data(), out.index.size() * 2);
        for (std::size_t i = 0; i < out.index.size() && out.index[i] != 0; ++i) {
            if ((i + 1) * kRecordBytes > prp.size()) break;
            out.records[out.index[i]] = Record{prp.substr(i * kRecordBytes, kRecordBytes)};
        }
        return out;
    }();
    return b;
}

const Record& rec(int material) {
    const auto it = bank().records.find(material);
    if (it == bank().records.end()) {
        ADD_FAILURE() << "no record for " << material;
        static const Record empty{std::string(kRecordBytes, '\0')};
        return empty;
    }
    return it->second;
}

TEST(MaterialFiles, IndexNamesEveryRecordInOrder) {
    const std::string idx = pdaFile("N_ASMEI");
    const std::string prp = pdaFile("N_ASMEP");
    ASSERT_EQ(idx.size(), 4000u);
    const Bank& b = bank();
    std::size_t used = 0;
    while (used < b.index.size() && b.index[used] != 0) ++used;
    ASSERT_GT(used, 0u);
    EXPECT_EQ(prp.size(), used * kRecordBytes);
    for (std::size_t i = used; i < b.index.size(); ++i) EXPECT_EQ(b.index[i], 0) << "entry " << i + 1;
    for (std::size_t i = 0; i < used; ++i) {
        const int m = b.index[i];
        EXPECT_TRUE((m >= 1000 && m <= 1999) || (m >= 11000 && m <= 11999)) << m;
        if (i > 0) {
            EXPECT_GT(m, b.index[i - 1]);
        }
        // Word 1 keys the reader's cache; every record is stored in SI with currency 1.
        EXPECT_EQ(rec(m).word(1), static_cast<float>(m));
        EXPECT_EQ(rec(m).word(2), 2.0f) << m;
        EXPECT_EQ(rec(m).word(3), 1.0f) << m;
    }
}

// Material numbers the engine itself names as defaults, fallbacks and special
// cases, with the material their rules imply.
TEST(MaterialFiles, TheNumbersTheEngineNamesHoldTheImpliedMaterials) {
    struct Case {
        int number;
        const char* name;
        float form;   // word 4
        float group;  // word 5
    };
    const Case cases[] = {
        {1107, "SA-516 Grade 55", 51, 1},          // prompt fallback; Curve C
        {1108, "SA-516 Grade 60", 51, 1},          // Curve C
        {1109, "SA-516 Grade 70", 51, 1},          // default plate and flange; Curve B
        {1103, "SA-285 Grade C", 51, 1},           // default lug and ring plate
        {1176, "SA-36", 51, 1},                    // Curve A; warned on tubesheets
        {1159, "SA-193 Grade B7, d <= 64 mm", 165, 2},  // default bolting
        {1287, "SA-307 Grade B", 165, 1},          // anchor bolts; fixed -20 F
        {1125, "SA-240 Type 321", 51, 3},          // default bellows
        {1211, "SA-105", 101, 1},                  // small connections by class
        {1216, "SA-182 Grade F304, t <= 130 mm", 101, 3},
        {1403, "SA-179", 2, 1},                    // default tube
        {1479, "SA-234 Grade WPB", 102, 1},        // pipe-cap fitting
        {1535, "SA-213 Grade T11", 2, 2},          // P-No. 4 tube
        {1320, "Flat metal jacketed, with filler, iron or soft steel", 0, 0},  // default gasket
        {1668, "Graphite", 51, 1},
    };
    for (const Case& c : cases) {
        const Record& r = rec(c.number);
        EXPECT_EQ(r.text(1, 80), std::string(c.name) + std::string(80 - std::strlen(c.name), ' ')) << c.number;
        EXPECT_EQ(r.word(4), c.form) << c.number;
        EXPECT_EQ(r.word(5), c.group) << c.number;
    }
    // Gaskets of the flange rules, spiral-wound with centring rings.
    for (int m : {1383, 1384, 1388, 1389, 1390, 1391, 1665, 1666, 1667})
        EXPECT_EQ(rec(m).word(36), 2.0f) << m;
}

// No metal goes out without its allowable-stress line: one that the reference data
// lack is left out, so that the engine says it is not found instead of answering
// with another material's values. Graphite's values come from the property service.
TEST(MaterialFiles, EveryMetalHasItsAllowableStressTable) {
    for (const auto& [m, r] : bank().records) {
        if (r.word(4) == 0.0f || m == 1668) continue;  // gaskets, graphite
        EXPECT_GT(r.word(148), 0.0f) << m;             // step
        EXPECT_GT(r.word(149), 0.0f) << m;             // Tmax
        EXPECT_GT(r.word(150), 0.0f) << m;             // value at T0
    }
    // SA-194 2H nuts, SA-449, SB-283 C46400, SA-350 LF2 and LF3, SA-479 304 bar.
    for (int m : {1161, 1163, 1233, 1265, 1467, 1504}) EXPECT_EQ(bank().records.count(m), 0u) << m;
}

// SA-516 Grade 70 word by word. Table 1A: 138 MPa to 250 C, 136 at 300, 132 at
// 325, 128 at 350, 123 at 375, ..., 12.9 at 550; limit 538 C.
TEST(MaterialFiles, Sa516Grade70RecordHoldsTheStandardsValues) {
    const Record& r = rec(1109);
    const std::map<int, float> header = {{4, 51}, {5, 1}, {7, 0}, {10, 0}, {11, 7750}, {16, 100}, {17, 2},
                                         {18, 102}, {20, 260}, {21, 485}, {24, 32}, {25, 0.3f},
                                         {28, 1}, {29, 1}, {30, 0}};
    for (const auto& [w, v] : header) EXPECT_EQ(r.word(w), v) << "word " << w;
    // Allowable stress: lowest -30, T0 25, step 25, Tmax 538; 25 C holds the -30..40 value.
    const float allowable[] = {-30, 25, 25, 538, 138, 138, 138, 138, 138, 138, 138, 138, 138, 138,
                               137 /* 275: between 138 and 136 */, 136, 132, 128, 123, 101, 83.8f,
                               67.1f, 51.0f, 33.6f, 21.3f, 12.9f, 0};
    for (int i = 0; i < 27; ++i) EXPECT_EQ(r.word(146 + i), allowable[i]) << "word " << 146 + i;
    // Y-1: 262 at 40, 246 at 65, 239 at 100 -> 255.6 at 50; at 75 the line from
    // 255.6 through 246 (65 C): 255.6 + (246 - 255.6) x 25/15 = 239.6, below the
    // printed line's 244 so that 65 C reads no more than 246. Word 193 (225 C) is 0
    // so that no second stress table reads at 191.
    EXPECT_EQ(r.word(181), -30.0f);
    EXPECT_EQ(r.word(184), 525.0f);
    EXPECT_EQ(r.word(185), 262.0f);
    EXPECT_EQ(r.word(186), 255.6f);
    EXPECT_EQ(r.word(187), 239.6f);
    EXPECT_EQ(r.word(193), 0.0f);
    EXPECT_EQ(r.word(194), 216.0f);
    // TM-1, C <= 0.30 %: 209 GPa at -75, 202 at 25, 198 at 100 -> 203.75 at 0, 200.6667 at 50.
    EXPECT_EQ(r.word(231), -200.0f);
    EXPECT_EQ(r.word(232), 0.0f);
    EXPECT_EQ(r.word(233), 50.0f);
    EXPECT_EQ(r.word(234), 550.0f);
    EXPECT_EQ(r.word(235), 203.75f);
    EXPECT_EQ(r.word(236), 200.6667f);
    EXPECT_EQ(r.word(246), 137.0f);
    // TE-1 Group 1, mean coefficient from 20 C: 11.8 at 50, 12.7 at 200, 15.4 at 800.
    EXPECT_EQ(r.word(207), 50.0f);
    EXPECT_EQ(r.word(210), 11.8f);
    EXPECT_EQ(r.word(213), 12.7f);
    EXPECT_EQ(r.word(209), 800.0f);
    EXPECT_EQ(r.word(225), 15.4f);
    // Texts: name, notes of the stress line at 205, UNS number at 213.
    EXPECT_EQ(r.text(81, 40), "Plate, carbon steel (C-Mn-Si)           ");
    EXPECT_EQ(r.text(201, 18), "    T2      K02700");
}

// Temperature limits, welded products and the lower austenitic line.
TEST(MaterialFiles, StressLinesCarryTheirLimitsAndNotes) {
    // SA-179: limit 482 C, widened to 900 F = 482.22 C; values printed to 500 C.
    EXPECT_EQ(rec(1403).word(149), 482.23f);
    EXPECT_EQ(rec(1403).word(150 + 19), 31.9f);
    // SA-214 and SA-249 values contain the 0.85 weld factor: note G24.
    EXPECT_EQ(rec(1404).text(205, 8), "G24 T2  ");
    EXPECT_EQ(rec(1409).text(205, 8), "G24 T8  ");
    EXPECT_EQ(rec(1404).word(150), 78.6f);
    // SA-240 304: the lower line, 138 MPa to 40 C (the higher line is for parts where
    // slight deformation is acceptable), printed to 825 C for its limit of 816 C
    // (1500 F = 815.56 C): beyond a 25 C grid of 31 values, so the table has a grid
    // of its own that reaches the limit.
    EXPECT_EQ(rec(1123).word(149), 816.0f);
    EXPECT_EQ(rec(1123).word(150), 138.0f);
    // Its yield strength, Table Y-1 207 MPa at 40 C to 64 MPa at 825 C, on 21 values:
    // it reaches 825 C; the first value serves 40 C and below; word 193 stays the
    // empty point.
    EXPECT_EQ(rec(1123).word(181), -30.0f);
    EXPECT_EQ(rec(1123).word(184), 825.0f);
    EXPECT_EQ(rec(1123).word(185), 207.0f);
    EXPECT_EQ(rec(1123).word(193), 0.0f);
    // SA-53 Type E pipe: the Code's line contains the 0.85 joint factor, 101 MPa
    // = 0.85 x 415 / 3.5 (rounded as the Code prints it).
    EXPECT_EQ(rec(1579).text(205, 8), "G24 T2  ");
    EXPECT_EQ(rec(1579).word(150), 101.0f);
}

// Corrections against the reference data: SA-662 B is UNS K02203 (K02007 is
// Grade C); SA-537 Class 1 takes chart CS-2; SA-612 holds 570 MPa to 12.5 mm and
// 560 MPa to 25 mm; SA-307 B has no specified minimum yield (ASTM A307); 3 1/2Ni
// steels weigh 7850 kg/m3 and take TM-1 Group B (191 GPa at 25 C).
TEST(MaterialFiles, DataCorrections) {
    EXPECT_EQ(rec(1582).text(213, 6), "K02203");
    EXPECT_EQ(rec(1528).word(18), 102.0f);
    EXPECT_EQ(rec(1549).word(18), 103.0f);
    EXPECT_EQ(rec(1580).word(21), 570.0f);
    EXPECT_EQ(rec(1583).word(21), 560.0f);
    EXPECT_EQ(rec(1287).word(20), 0.0f);
    EXPECT_EQ(rec(1287).word(21), 415.0f);
    EXPECT_EQ(rec(1472).word(11), 7850.0f);
    // TM-1 Group B: 197 GPa at -75 C, 191 at 25 C -> 192.5 at 0 C on the grid.
    EXPECT_EQ(rec(1472).word(235), 192.5f);
}

// Plates whose material standard lowers the strengths of thicker plate: each range
// has its own record, chained by thickness (word 13 the upper limit, 15 the record
// above; 12 the lower limit, 14 the record below), with the Code's line for it
// (Table 1A at 40 C). SA-36 keeps 250 MPa yield to 200 mm only and the Code prints
// no line above, so nothing stands in there.
TEST(MaterialFiles, PlateSizeRangesChainWithTheirOwnStrengths) {
    struct Case {
        int m;
        float yield, tensile, thkMin, thkMax, below, above, s40;
    };
    const Case cases[] = {
        {1176, 250, 400, 0, 200, 0, 0, 114},      // SA-36
        {1528, 345, 485, 0, 65, 0, 1546, 138},    // SA-537 Class 1
        {1546, 310, 450, 65, 100, 1528, 0, 128},
        {1549, 415, 550, 0, 65, 0, 1547, 158},    // SA-537 Class 2
        {1547, 380, 515, 65, 100, 1549, 1560, 148},
        {1560, 315, 485, 100, 150, 1547, 0, 138},
        {1580, 345, 570, 0, 12.5f, 0, 1583, 163},  // SA-612
        {1583, 345, 560, 12.5f, 25, 1580, 0, 159},
    };
    for (const Case& c : cases) {
        const Record& r = rec(c.m);
        EXPECT_EQ(r.word(20), c.yield) << c.m;
        EXPECT_EQ(r.word(21), c.tensile) << c.m;
        EXPECT_EQ(r.word(12), c.thkMin) << c.m;
        EXPECT_EQ(r.word(13), c.thkMax) << c.m;
        EXPECT_EQ(r.word(14), c.below) << c.m;
        EXPECT_EQ(r.word(15), c.above) << c.m;
        EXPECT_EQ(r.word(150), c.s40) << c.m;
    }
}

// SA-193 B7 by diameter (Table 3: 172, 159, 130 MPa) and the chain of stand-ins.
TEST(MaterialFiles, BoltingSizeRangesChain) {
    struct Case {
        int m;
        float low, high, below, above, s40;
    };
    const Case cases[] = {{1159, 0, 64, 0, 1160, 172}, {1160, 64, 100, 1159, 1246, 159},
                          {1246, 100, 180, 1160, 0, 130}};
    for (const Case& c : cases) {
        const Record& r = rec(c.m);
        EXPECT_EQ(r.word(26), c.low) << c.m;
        EXPECT_EQ(r.word(27), c.high) << c.m;
        EXPECT_EQ(r.word(12), c.low) << c.m;  // the bolting size check reads 13 too
        EXPECT_EQ(r.word(13), c.high) << c.m;
        EXPECT_EQ(r.word(14), c.below) << c.m;
        EXPECT_EQ(r.word(15), c.above) << c.m;
        EXPECT_EQ(r.word(150), c.s40) << c.m;
        EXPECT_EQ(r.word(29), 3.0f) << c.m;
    }
}

// Table 2-5.1: flat metal jacketed, iron or soft steel, m 3.75, y 7600 psi, Column II.
TEST(MaterialFiles, GasketRecordHoldsTable25Values) {
    const Record& r = rec(1320);
    EXPECT_EQ(r.word(31), 3.75f);
    EXPECT_EQ(r.word(32), 52.4002f);  // 7600 psi x 0.0068947573 MPa/psi
    EXPECT_EQ(r.word(33), 3.175f);
    EXPECT_EQ(r.word(34), 2.0f);
    EXPECT_EQ(r.word(35), 2.0f);
    EXPECT_EQ(r.word(36), 1.0f);
    EXPECT_EQ(rec(1339).word(35), 3.0f);  // ring joint
    EXPECT_EQ(rec(1339).word(34), 1.0f);  // Column I
}

// ---------------------------------------------------------------------------
// Through the databank reader, in the job's unit system.

class MaterialRead : public test::InstalledDatabank {
protected:
    struct Answer {
        Array1<float, 30> values;
        std::int64_t status;
        Text<80> text;
    };
    static Answer ask(std::int64_t material, float selector, float units, float temperature = 0.0f) {
        Answer a{};
        std::memset(a.text.c, ' ', 80);
        float mode = 0.0f, designation = 1.0f, currency = 1.0f;
        B_MATPRP(selector, mode, units, designation, currency, material, temperature, a.values, a.status,
                 a.text);
        return a;
    }
};

// SA-516 Grade 70 at 650 F = 343.33 C: between 132 (325 C) and 128 (350 C).
TEST_F(MaterialRead, AllowableStressOfSa516Grade70At650F) {
    const double mpa = 132.0 + (128.0 - 132.0) * ((650.0 - 32.0) / 1.8 - 325.0) / 25.0;  // 129.067
    const Answer us = ask(1109, 146, 1.0f, 650.0f);
    EXPECT_EQ(us.status, 0);
    EXPECT_NEAR(us.values(1), mpa * 145.037, 0.5);  // about 18 719 psi
    const Answer si = ask(1109, 146, 2.0f, 20.0f);
    EXPECT_EQ(si.values(1), 138.0f);
    const Answer metric = ask(1109, 146, 3.0f, 350.0f);
    EXPECT_NEAR(metric.values(1), 128.0 * 0.101972, 1e-4);
}

// Between grid points the reader's line never stands above the printed table:
// SA-240 304L prints 115, 105, 97 MPa at 40, 65, 100 C; the 25 C grid holds 111 at
// 50 (the printed line) and 101 at 75 (the line from 111 through 105, below the
// printed line's 102.71), so 65 C reads 105 and 40 C 115 - 4 x 15/25.
TEST_F(MaterialRead, StrengthsBetweenGridPointsStayAtOrBelowTheTable) {
    EXPECT_NEAR(ask(1126, 146, 2.0f, 65.0f).values(1), 105.0, 1e-3);
    EXPECT_NEAR(ask(1126, 146, 2.0f, 40.0f).values(1), 115.0 - 4.0 * 15.0 / 25.0, 1e-3);
    // SB-338 Grade 2 yield prints 138, 121, 108 at 200, 225, 250 C; the bridge over
    // the empty 225 C point reads 121 there, so 250 C holds 2 x 121 - 138 = 104.
    EXPECT_NEAR(ask(1416, 181, 2.0f, 225.0f).values(1), 121.0, 1e-3);
    EXPECT_NEAR(ask(1416, 181, 2.0f, 250.0f).values(1), 104.0, 1e-3);
}

TEST_F(MaterialRead, TemperatureLimitOfTheStressLine) {
    // SA-179 at 900 F (482.22 C), between 44.5 (475 C) and 31.9 (500 C).
    const double at = 44.5 + (31.9 - 44.5) * ((900.0 - 32.0) / 1.8 - 475.0) / 25.0;
    const Answer in = ask(1403, 146, 1.0f, 900.0f);
    EXPECT_EQ(in.status, 0);
    EXPECT_NEAR(in.values(1), at * 145.037, 1.0);
    const Answer above = ask(1403, 146, 1.0f, 905.0f);
    EXPECT_EQ(above.status, 1);
    EXPECT_EQ(above.values(1), 0.0f);
    // SA-240 304 to its limit of 816 C: 11.1 MPa at 800 C, 8.73 at 825 C.
    const Answer limit = ask(1123, 146, 2.0f, 816.0f);
    EXPECT_EQ(limit.status, 0);
    EXPECT_LE(limit.values(1), 11.1 - 2.37 * 16.0 / 25.0 + 1e-4);
    EXPECT_GT(limit.values(1), 0.0f);
    const Answer beyond = ask(1123, 146, 2.0f, 817.0f);
    EXPECT_EQ(beyond.status, 1);
    EXPECT_EQ(beyond.values(1), 0.0f);
}

// A material left out of the databank is not found: status 2, no value.
TEST_F(MaterialRead, LeftOutMaterialsAreNotFound) {
    for (std::int64_t m : {1161, 1163, 1233, 1265, 1467, 1504}) {
        const Answer a = ask(m, 146, 2.0f, 100.0f);
        EXPECT_EQ(a.status, 2) << m;
        EXPECT_EQ(a.values(1), 0.0f) << m;
    }
}

TEST_F(MaterialRead, YieldModulusAndExpansion) {
    // Yield at 225 C bridges the empty point: (225 + 216) / 2.
    EXPECT_NEAR(ask(1109, 181, 2.0f, 225.0f).values(1), 220.5, 1e-3);
    // No second stress table at 191: the reader says so and gives 0.
    const Answer second = ask(1109, 191, 2.0f, 100.0f);
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.values(1), 0.0f);
    // TM-1 at 70 F (21.11 C), in 10^6 psi: 29.36, the customary table's 29.4.
    const double gpa = 203.75 + (200.6667 - 203.75) * ((70.0 - 32.0) / 1.8) / 50.0;
    EXPECT_NEAR(ask(1109, 231, 1.0f, 70.0f).values(1), gpa * 0.145037, 1e-3);
    // TE-1 Group 1 at 200 C: 12.7e-6 per C.
    EXPECT_NEAR(ask(1109, 206, 2.0f, 200.0f).values(1), 12.7e-6, 1e-10);
}

// 90Cu-10Ni (SB-111 C70600): TE-3 prints 17.1e-6/C at 275 C as the mean from 20 C
// (A = B, C = 4.4 mm/m = 17.1e-6 x 255 C), a constant held from 20 C; no longer carbon
// steel's 12.4e-6/C at 150 C. In US units 17.1e-6 x 5/9 = 9.5e-6/F (the reader's factor
// 5.555e-7 gives 9.4991e-6).
TEST_F(MaterialRead, CopperNickel9010ExpansionIsTheCodesConstantLine) {
    for (float t : {20.0f, 100.0f, 150.0f, 275.0f}) {
        const Answer si = ask(1414, 206, 2.0f, t);
        EXPECT_NEAR(si.values(1), 17.1e-6, 1e-11) << t;
    }
    EXPECT_NEAR(ask(1414, 206, 1.0f, 300.0f).values(1), 17.1 * 5.555e-7, 1e-11);
    EXPECT_NEAR(ask(1107, 206, 2.0f, 150.0f).values(1), 12.4e-6, 1e-11);  // what it was given before
}

TEST_F(MaterialRead, HeaderTextsAndGasketInUsUnits) {
    const Answer header = ask(1160, 1, 1.0f);
    EXPECT_EQ(header.status, 0);
    EXPECT_NEAR(header.values(27), 100.0 * 0.03937, 1e-5);  // diameter limit, in
    EXPECT_NEAR(header.values(13), 100.0 * 0.03937, 1e-5);
    EXPECT_EQ(header.values(15), 1246.0f);
    EXPECT_NEAR(header.values(20), 655.0 * 145.037, 1.0);  // minimum yield, psi
    EXPECT_NEAR(header.values(11), 7750.0 * 3.6127e-05, 1e-6);  // lb/in3

    EXPECT_EQ(ask(1109, 61, 1.0f).text.trimmed(), "SA-516 Grade 70");
    EXPECT_EQ(ask(1109, 114, 1.0f).text.trimmed(), "K02700");    // UNS number
    EXPECT_EQ(ask(1109, 112, 1.0f).text.trimmed(), "T2      K02700");  // notes first

    const Answer gasket = ask(1320, 31, 1.0f);
    EXPECT_EQ(gasket.values(1), 3.75f);
    EXPECT_NEAR(gasket.values(2), 7600.0, 1.0);
    EXPECT_NEAR(gasket.values(3), 0.125, 1e-4);
}

// ---------------------------------------------------------------------------
// Through PROP in a batch run (no prompts), design code 1, SI units: the values
// come from the databank itself, never from the fallback material.

class MaterialProp : public test::InstalledDatabank {
protected:
    void SetUp() override {
        InstalledDatabank::SetUp();
        units(2.0f);
        CURCOD() = 1.0f;
        ASSERT_TRUE(OpenResultLog((job_.path() / "JOB.RES").c_str()));
    }
    void TearDown() override {
        CloseResultLog();
        InstalledDatabank::TearDown();
    }
    float prop(std::int64_t code, float material, float temperature, float thickness = 0.0f) {
        temperature_ = temperature;
        PROP(code, material, temperature_, thickness, 0.0f);
        return PROPRES(1);
    }
    std::string results() {
        CloseResultLog();
        return test::readFile(job_.path() / "JOB.RES");
    }
};

// Records filled from the reference data, read back against the Code's printed
// values: at a printed temperature, and between two (the straight line).
TEST_F(MaterialProp, FilledRecordsGiveTheCodeValues) {
    struct Case {
        const char* what;
        std::int64_t code;
        float material, temperature;
        double expected;
    };
    const Case cases[] = {
        {"SA-307 B, Table 3", 5, 1287, 100, 48.3},
        {"SA-307 B, to its limit 232 C", 5, 1287, 232, 48.3},
        {"SA-53 B Type E", 5, 1579, 350, 99.7},
        {"SA-53 B Type E, 99.7 to 89.7", 5, 1579, 360, 99.7 + (89.7 - 99.7) * 10.0 / 25.0},
        {"SA-285 A", 5, 1274, 300, 86.3},
        {"SA-213 T11", 5, 1535, 500, 72.9},
        {"SA-213 T11, 72.9 to 51.0", 5, 1535, 510, 72.9 + (51.0 - 72.9) * 10.0 / 25.0},
        {"SB-381 F-2, Table 1B", 5, 1224, 150, 70.8},
        {"SB-381 F-2, 70.8 to 65.8", 5, 1224, 160, 70.8 + (65.8 - 70.8) * 10.0 / 25.0},
        {"SA-193 B16, d <= 64 mm", 5, 1162, 450, 164},
        {"SA-662 B, 127 to 114", 5, 1582, 360, 127.0 + (114.0 - 127.0) * 10.0 / 25.0},
        {"SA-537 Class 1 yield, Y-1", 6, 1528, 200, 261},
        {"SA-203 E yield", 6, 1552, 300, 212},
        {"SA-612 over 12.5 mm tensile, U", 10, 1583, 150, 547},
    };
    for (const Case& c : cases) EXPECT_NEAR(prop(c.code, c.material, c.temperature), c.expected, 1e-3) << c.what;
    // In US units: SA-307 B at 70 F, 48.3 MPa = 7005 psi, the customary 7.0 ksi.
    RUNSET(run::UnitSystem) = RUNSET(run::OutputUnitSystem) = 1.0f;
    RUNSET(run::LengthFactor) = 1.0f;
    EXPECT_NEAR(prop(5, 1287, 70), 48.3 * 145.037, 0.5);
    EXPECT_TRUE(host_.rec().prompts.empty());
    EXPECT_EQ(results().find("Message,Error; 922;"), std::string::npos);
}

// A plate beyond its range: the size rule (code 11) names the stand-in, which
// holds the lowered strengths of the thicker plate.
TEST_F(MaterialProp, ThickPlateTakesTheStandInWithItsStrengths) {
    EXPECT_EQ(prop(11, 1528, 20, 80), 1546.0f);  // SA-537 Class 1, 80 mm
    EXPECT_EQ(prop(5, 1546, 100, 80), 128.0f);   // 65 to 100 mm: 128 MPa, not 138
    EXPECT_EQ(prop(6, 1546, 100, 80), 283.0f);
    prop(1, 1546, 20, 80);
    EXPECT_EQ(PROPRES(20), 310.0f);
    EXPECT_EQ(PROPRES(21), 450.0f);
    EXPECT_EQ(prop(11, 1546, 20, 50), 1528.0f);  // and back below 65 mm
    // SA-537 Class 2, 120 mm: two steps up, to the 100 to 150 mm line.
    EXPECT_EQ(prop(11, 1549, 20, 120), 1547.0f);
    EXPECT_EQ(prop(11, 1547, 20, 120), 1560.0f);
    EXPECT_EQ(prop(5, 1560, 40, 120), 138.0f);
    // SA-612, 20 mm: 159 MPa and 558 MPa tensile at 40 C (163 and 572 to 12.5 mm).
    EXPECT_EQ(prop(11, 1580, 20, 20), 1583.0f);
    EXPECT_EQ(prop(5, 1583, 40, 20), 159.0f);
    EXPECT_EQ(prop(10, 1583, 40, 20), 558.0f);
    EXPECT_EQ(prop(5, 1580, 40, 10), 163.0f);
}

// Austenitic yield and tensile strengths run to the Code's last column (825 C;
// 650 C for the low-carbon grades), no longer ending at 525 C. Where the grid
// does not land on a printed column the value lies at or a little below it.
TEST_F(MaterialProp, AusteniticStrengthsAbove525C) {
    struct Case {
        const char* what;
        std::int64_t code;
        float material, temperature;
        double printed;
        bool onGrid;
    };
    const Case cases[] = {
        {"SA-240 304 yield, first column", 6, 1123, 40, 207, true},
        {"SA-240 304 yield", 6, 1123, 600, 101, false},
        {"SA-240 304 yield", 6, 1123, 700, 89.1, false},
        {"SA-240 304 yield, last column", 6, 1123, 825, 64, true},
        {"SA-240 316L yield", 6, 1127, 650, 85.3, false},
        {"SA-240 304 tensile", 10, 1123, 700, 275, false},
        {"SA-240 321 tensile", 10, 1125, 800, 237, false},
        {"SA-240 316L tensile", 10, 1127, 600, 359, false},
        {"SA-240 304 allowable", 5, 1123, 800, 11.1, false},
    };
    for (const Case& c : cases) {
        const double got = prop(c.code, c.material, c.temperature);
        if (c.onGrid) {
            EXPECT_NEAR(got, c.printed, 1e-3) << c.what << " at " << c.temperature;
        } else {
            EXPECT_LE(got, c.printed + 1e-4) << c.what << " at " << c.temperature;
            EXPECT_GE(got, 0.975 * c.printed) << c.what << " at " << c.temperature;
        }
    }
    EXPECT_TRUE(host_.rec().prompts.empty());
}

// Every metal record that holds no modulus, expansion or conductivity table (step
// word 0), as the reference data leave them: conductivity of the copper alloys, of
// 3 1/2Ni (SA-333 3, SA-203 E, SA-420 WPL3) and of 1Cr-1/2Mo-V (SA-193 B16), expansion
// of 5Cr-1/2Mo (SA-193 B5). PROP refuses each such property with message 108 under
// the material's number and names the property to the host; it never answers with
// material 1107's value (198 GPa, 12.1e-6/C, 58 W/(m K) at 100 C). Every other metal
// answers all three from its own record.
TEST_F(MaterialProp, EveryMetalWithoutAPhysicalTableIsRefused) {
    struct Kind {
        std::int64_t code;
        int word;  // first word of the table
        const char* words;
    };
    const Kind kinds[] = {{propcode::Expansion, 206, "thermal expansion"},
                          {propcode::Modulus, 231, "modulus of elasticity"},
                          {propcode::Conductivity, 121, "thermal conductivity"}};
    std::map<int, std::vector<std::int64_t>> missing;
    for (const auto& [m, r] : bank().records) {
        if (r.word(4) == 0.0f || m == 1668) continue;  // gaskets, graphite
        for (const Kind& k : kinds) {
            if (r.word(k.word + 2) == 0.0f) missing[m].push_back(k.code);
        }
    }
    const std::map<int, std::vector<std::int64_t>> expected = {
        {1158, {propcode::Expansion}},    {1162, {propcode::Conductivity}},
        {1411, {propcode::Conductivity}}, {1412, {propcode::Conductivity}},
        {1413, {propcode::Conductivity}}, {1414, {propcode::Conductivity}},
        {1415, {propcode::Conductivity}}, {1472, {propcode::Conductivity}},
        {1552, {propcode::Conductivity}}, {1618, {propcode::Conductivity}},
    };
    EXPECT_EQ(missing, expected);

    RUNOPT.batchMode = 1;
    std::vector<std::string> said;
    for (const auto& [m, r] : bank().records) {
        if (r.word(4) == 0.0f || m == 1668) continue;
        for (const Kind& k : kinds) {
            ResetMessageMemory();
            const auto it = expected.find(m);
            const bool refused = it != expected.end() &&
                                 std::find(it->second.begin(), it->second.end(), k.code) != it->second.end();
            const float got = prop(k.code, static_cast<float>(m), 100.0f);
            if (refused) {
                EXPECT_EQ(got, 0.0f) << m << " " << k.words;
                said.push_back("Material " + std::to_string(m) + ": no " + k.words +
                               " at 100 C, refused (no substitute)");
            } else {
                EXPECT_GT(got, 0.0f) << m << " " << k.words;
            }
        }
    }
    EXPECT_EQ(host_.rec().messages, said);
    EXPECT_TRUE(host_.rec().prompts.empty());
    const std::string text = results();
    for (const auto& [m, codes] : expected) {
        char line[80];
        std::snprintf(line, sizeof line, "Message,Error; 108; 1;%f;", static_cast<double>(m));
        std::size_t n = 0;
        for (std::size_t p = text.find(line); p != std::string::npos; p = text.find(line, p + 1)) ++n;
        EXPECT_EQ(n, codes.size()) << m;
    }
    EXPECT_EQ(text.find("Message,Error; 922;"), std::string::npos);
    RUNOPT = {};
}

// 90Cu-10Ni through PROP, in millionths per degree: 17.1 per C, 9.5 per F.
TEST_F(MaterialProp, CopperNickel9010Expansion) {
    EXPECT_NEAR(prop(propcode::Expansion, 1414, 150), 17.1, 1e-4);
    units(1.0f);
    EXPECT_NEAR(prop(propcode::Expansion, 1414, 300), 9.5, 1e-3);
    EXPECT_EQ(results().find("Message"), std::string::npos);
}

// A material left out of the databank is said to be missing, under its own number.
TEST_F(MaterialProp, LeftOutMaterialPostsMessage108) {
    prop(5, 1265, 100);  // SA-350 LF2: no allowable-stress line in the reference data
    char line[80];
    std::snprintf(line, sizeof line, "Message,Error; 108; 1;%f;", 1265.0);
    EXPECT_NE(results().find(line), std::string::npos);
}

}  // namespace
}  // namespace pyrle
