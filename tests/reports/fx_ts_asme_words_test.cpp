// The fixed tubesheet report by the ASME rules reads the stored words of the
// code calculation: the words the pages number inside the span that now holds
// the per-case tables (2/75 to 4/14) must give the quantity the page names,
// taken from where the calculation writes it, and "-" (NaN) where the
// calculation keeps no such quantity. The set is written by the calculation's
// own writer, so a change of either side's layout shows here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "calc/tubesheets/uhx_fixed.h"
#include "calc/tubesheets/uhx_fixed_results.h"
#include "data/result_store_records.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "reports/tubesheets_asme/fx_ts_asme_words.h"

namespace pyrle {
namespace {

using fx_ts_asme::Context;
using fx_ts_asme::R;

// Table t, case k holds -(1000 t + k): no quantity the pages read is negative
// in that range, so a page word that lands in the tables shows at once.
constexpr float tableValue(int t, int k) { return -(1000.0f * static_cast<float>(t) + static_cast<float>(k)); }
bool isTableValue(float v) { return v <= -1001.0f && v >= -20007.0f && v == std::floor(v); }

class FixedAsmeWordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        COMPRSLT = {};
        // Distinct values, each a quantity the pages name.
        s.Ds = 40.125f;
        s.Dc = 41.25f;
        s.ts = 0.5625f;
        s.tc = 0.6875f;
        s.tsArg = 0.53125f;
        s.Do = 36.375f;
        s.AL = 12.5f;
        s.Et = 28100000.0f;
        s.EtT = 27400000.0f;
        s.shellEsDesign = 29500000.0f;
        s.Es = 29600000.0f;
        s.StT = 17100.0f;
        s.Sc = 17300.0f;
        s.shellSsDesign = 18100.0f;
        s.bandS = 18200.0f;
        s.Sy1 = 30100.0f;
        s.givenThickness = 2.25f;
        s.tubesheetMean = 311.0f;
        s.code = 3;
        s.Gs = 42.5f;
        s.Gc = 43.5f;
        s.Gc2 = 44.5f;
        s.cs = 0.0625f;
        s.DJ = 45.5f;
        s.alphaShellTps = 6.5e-6f;
        s.alphaBandTps = 6.75e-6f;

        r.L = 150.5f;
        r.hgPrime = 0.1875f;
        r.ks = 1100000.0f;
        r.kc = 1200000.0f;
        r.K = 1.3125f;
        r.F = 0.40625f;
        r.deltaS = 3.1e-7f;
        r.deltaC = 3.2e-7f;
        r.omegaS = 51.0f;
        r.omegaSs = 52.0f;
        r.omegaC = 53.0f;
        r.omegaCs = 54.0f;
        r.Prim = 61.0f;
        r.PW = 62.0f;
        r.PomegaN = 63.0f;
        r.Pgamma = 64.0f;
        r.Ptp = 65.0f;
        r.Psp = 66.0f;
        r.Fmx = 0.171875f;
        r.EsStar = 26000000.0f;
        r.EcStar = 25000000.0f;
        r.fs = 0.90625f;
        r.fc = 0.921875f;
        r.SsStar = 27100.0f;
        r.ScStar = 27200.0f;
        r.SPSs = 54300.0f;
        r.SPSc = 54400.0f;
        r.SPSsDesign = 54500.0f;
        r.Ks = 2500000.0f;
        r.KsArg2 = 2600000.0f;  // the shell term of the second argument is not Ks
        r.ltx = 1.75f;
        s.asmeRule = true;  // the procedure these pages print
        r.FtMin = 0.765625f;
        r.FtMax = 3.40625f;
        r.sigmaTo = -1000.25f;
        r.sigmaTi = 2000.5f;
        r.sigmaTMin = -1234.5f;
        r.Fq = 2.21875f;
        r.FtRim = 3.15625f;
        r.h = 2.375f;
        r.Pe = 71.0f;

        uhxfix::writeCaseWords(s, 1, r);
        uhxfix::Tables tables{};
        for (int t = 1; t <= 20; ++t)
            for (int k = 1; k <= 7; ++k) tables[uhxfix::tableAt(t, k)] = tableValue(t, k);
        uhxfix::tablesIntoRecords(tables);
        COMPRSLT.A = COMPRSLT.B;  // the restore of the stored set
        c.restored = true;
    }
    void TearDown() override { COMPRSLT = {}; }

    UhxFixSetup s;
    UhxFixCase r;
    Context c;
};

// Each page word gives the quantity its symbol names, wherever the
// calculation keeps it.
TEST_F(FixedAsmeWordsTest, PageWordsInTheTableSpanReadTheNamedQuantity) {
    struct Case {
        int rec, word;
        float expected;
        const char* symbol;
    };
    const Case cases[] = {
        {2, 76, 17300.0f, "Sc"},
        {2, 77, 2.25f, "given h"},
        {2, 80, 150.5f, "L"},
        {2, 81, 28100000.0f, "Et"},
        {2, 82, 61.0f, "P_rim"},
        {2, 83, 62.0f, "P_W"},
        {2, 85, 64.0f, "P_gamma"},
        {2, 86, 65.0f, "P't"},
        {2, 87, 66.0f, "P's"},
        {2, 88, 0.171875f, "Fm at its largest"},
        {2, 89, 0.53125f, "ts (shell at design)"},
        {2, 90, 29500000.0f, "Es"},
        {2, 91, 18100.0f, "Ss"},
        {2, 92, 18200.0f, "S band"},
        {2, 93, 26000000.0f, "Es*"},
        {2, 94, 25000000.0f, "Ec*"},
        {2, 95, 0.90625f, "fs"},
        {2, 96, 0.921875f, "fc"},
        {2, 97, 27100.0f, "Ss*"},
        {2, 98, 27200.0f, "Sc*"},
        {2, 99, 54300.0f, "SPS,s"},
        {2, 100, 54400.0f, "SPS,c"},
        {3, 6, 3.0f, "configuration code"},
        {3, 7, 311.0f, "tubesheet mean metal temperature"},
        {3, 8, 36.375f, "Do"},
        {3, 9, 0.1875f, "h'g"},
        {3, 10, 1100000.0f, "ks"},
        {3, 11, 1200000.0f, "kc"},
        {3, 12, 1.3125f, "K"},
        {3, 13, 0.40625f, "F"},
        {3, 15, 42.5f, "Gs"},
        {3, 16, 43.5f, "Gc"},
        {3, 17, 0.0625f, "cs"},
        {3, 18, 30100.0f, "Sy band"},
        {3, 19, 54500.0f, "SPS,s at design"},
        {3, 20, 6.5e-6f, "alpha shell"},
        {3, 21, 6.75e-6f, "alpha band"},
        {3, 22, 44.5f, "G1"},
        {3, 24, 12.5f, "AL"},
        {3, 27, 3.1e-7f, "delta s"},
        {3, 28, 3.2e-7f, "delta c"},
        {3, 29, 51.0f, "omega s"},
        {3, 30, 52.0f, "omega s*"},
        {3, 31, 53.0f, "omega c"},
        {3, 32, 54.0f, "omega c*"},
        {3, 33, 45.5f, "DJ"},
        {3, 34, 27400000.0f, "Et at T"},
        {3, 35, 2500000.0f, "Ks"},
        {3, 36, 17100.0f, "St at T"},
        {3, 39, 0.765625f, "Ft,min"},
        {3, 42, 1.75f, "ltx"},
        {3, 47, 40.125f, "Ds"},
        {3, 48, 41.25f, "Dc"},
        {3, 53, 0.5625f, "ts"},
        {3, 54, 0.6875f, "tc"},
        {3, 60, -1000.25f, "tube stress at Ft,min (sigma t,o)"},
        {3, 61, 2000.5f, "tube stress at Ft,max (sigma t,i)"},
        {3, 62, 3.40625f, "Ft,max"},
        {3, 67, 3.15625f, "Ft(Xa), the rim's tube load factor fs takes"},
        {3, 79, -1234.5f, "least tube stress"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(R(c, k.rec, k.word), k.expected) << k.rec << "/" << k.word << " " << k.symbol;
}

// Quantities the calculation keeps nowhere print "-", though the tables hold
// values at those words; so does a word of the span that no page reads.
TEST_F(FixedAsmeWordsTest, UnstoredQuantitiesReadNotANumber) {
    const int words[][2] = {
        {3, 78},  // the larger tube stress magnitude
        {3, 81},  // tube joint load
        {3, 77},  // the shear's pressure limit
        {3, 64},  // stored pressures
        {3, 41},
        {3, 49},
        {3, 90},
        {2, 75},  // read by no page
        {4, 14},
    };
    for (const auto& w : words) EXPECT_TRUE(std::isnan(R(c, w[0], w[1]))) << w[0] << "/" << w[1];
}

// No page word of the span ever lands in a per-case table.
TEST_F(FixedAsmeWordsTest, NoPageWordReadsATableValue) {
    for (int n = 175; n <= 314; ++n) {
        const int rec = (n - 1) / 100 + 1, word = (n - 1) % 100 + 1;
        EXPECT_FALSE(isTableValue(R(c, rec, word))) << rec << "/" << word;
    }
}

// Outside the span the words are read where they stand; nothing restored
// reads "-".
TEST_F(FixedAsmeWordsTest, WordsOutsideTheSpanStandAndUnrestoredReadsNotANumber) {
    EXPECT_EQ(R(c, 1, 61), 2.375f);  // h
    EXPECT_EQ(R(c, 2, 7), 71.0f);    // Pe
    EXPECT_EQ(R(c, 1, 24), 40.125f); // Ds
    EXPECT_EQ(R(c, 4, 20), 150.5f);  // L at the calculation's own word
    EXPECT_EQ(fx_ts_asme::storedWord(3, 8), 348);
    EXPECT_EQ(fx_ts_asme::storedWord(3, 66), 83);  // Zw reads Zv
    EXPECT_EQ(fx_ts_asme::storedWord(1, 61), 61);
    EXPECT_EQ(fx_ts_asme::storedWord(7, 1), 0);
    EXPECT_TRUE(std::isnan(R(c, 7, 1)));
    EXPECT_TRUE(std::isnan(R(c, 2, 0)));
    c.restored = false;
    EXPECT_TRUE(std::isnan(R(c, 3, 8)));
    EXPECT_TRUE(std::isnan(R(c, 1, 61)));
}

}  // namespace
}  // namespace pyrle
