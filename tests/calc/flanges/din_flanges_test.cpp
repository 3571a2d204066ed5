// DIN flange tables over hand-made files in an install folder of the test's own:
// the PN walk with the strength correction, the kept requested PN, the two-pass
// search, the results by unit system, the limits and the files as installed.
//
// Materials (allowable stresses in MPa, flat from 20 to 320 C; design code 3,
// SI units, pressures in bar unless a case says otherwise):
//   3003 reference up to PN 16: 100      3670 reference from PN 25: 200
//   3100: 50  (r = 0.5 against 3003, 0.25 against 3670)
//   3200: 150 (r = 1.5 capped at 1 against 3003, 0.75 against 3670)
//   3300: 100 (r = 1 against 3003, 0.5 against 3670)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/flanges/flanges.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "output/page_emitter.h"
#include "services/databank.h"
#include "support/damaged_data.h"
#include "support/databank_files.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

constexpr std::array<float, 8> Pns = {6, 10, 16, 25, 40, 64, 100, 160};

// One record of a DIN file: its words (1-based) and the record's byte length.
struct DinRecord {
    int record;  // 1-based record number in the file
    std::vector<std::pair<int, float>> words;
};

std::string dinFile(int records, int recordBytes, const std::vector<DinRecord>& filled) {
    std::string bytes(static_cast<std::size_t>(records * recordBytes), '\0');
    for (const DinRecord& r : filled) {
        for (const auto& [w, v] : r.words)
            std::memcpy(&bytes[static_cast<std::size_t>((r.record - 1) * recordBytes + (w - 1) * 4)], &v, 4);
    }
    return bytes;
}

// A hubbed flange for a 114.3 mm pipe whose lengths are whole multiples of
// 1/4 in: OD 254 (10 in), thickness 25.4 (1), bolt circle 190.5 (7.5), length
// through hub 76.2 (3), hub 139.7 (5.5), wall 6.35 (0.25), raised face 177.8 (7),
// 8 bolts of 19.05 (0.75). Bore 114.3 - 2 x 6.35 = 101.6 (4 in); gasket width
// (177.8 - 101.6) / 2 = 38.1 (1.5 in).
std::vector<std::pair<int, float>> hubbedWords(float outsideDiameter = 254.0f) {
    return {{2, 114.3f}, {3, outsideDiameter}, {4, 25.4f},  {5, 190.5f}, {6, 76.2f},
            {7, 139.7f}, {8, 6.35f},          {11, 177.8f}, {13, 8.0f},  {14, 19.05f}};
}
// A hubless flange for the same pipe: bore 116.84 (4.6 in), OD 228.6 (9), thickness
// 22.86 (0.9), bolt circle 180.34 (7.1), 4 bolts of 15.875 (0.625).
std::vector<std::pair<int, float>> hublessWords(float outsideDiameter = 228.6f) {
    return {{2, 114.3f}, {3, 116.84f}, {4, outsideDiameter}, {5, 22.86f}, {7, 180.34f}, {8, 4.0f}, {9, 15.875f}};
}

test::MaterialRecord material(float number, float stress) {
    test::MaterialRecord r(number, 2.0f);
    r(4) = 51.0f;
    r(5) = 1.0f;
    r.table(146, -10, 20, 100, 320, {stress, stress, stress, stress});
    return r;
}

std::vector<test::MaterialRecord> standardMaterials() {
    return {material(3003, 100), material(3670, 200), material(3100, 50), material(3200, 150), material(3300, 100)};
}

class DinFlanges : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        std::filesystem::create_directories(pda());
        test::writeStandardLabels(install_.path(), {});
        writeMaterials(standardMaterials());
        // PN block b: position 1 of "B_DINDM" (record 23 b + 1) and of "B_DINSO"
        // (18 b + 1) holds the 114.3 mm flange, OD 1000 + PN so the block shows.
        std::vector<DinRecord> hubbed;
        for (int b = 0; b < 8; ++b) hubbed.push_back({23 * b + 1, hubbedWords(1000.0f + Pns[b])});
        writeHubbed(hubbed);
        writeHubless({{1, hublessWords(1006.0f)}, {19, hublessWords(1010.0f)}});
        begin();
    }
    void TearDown() override {
        ResetDinRequest();
        RecordsTest::TearDown();
    }

    std::filesystem::path pda() const { return install_.path() / "DAT" / "PDA"; }
    void writeMaterials(const std::vector<test::MaterialRecord>& records) {
        test::writeDatabank(install_.path(), "N_ADMI", "N_ADMP", records);
        unloadDatabanks();
    }
    void writeHubbed(const std::vector<DinRecord>& records) {
        test::writeFile(pda() / "B_DINDM.PDA", dinFile(184, 92, records));
    }
    void writeHubless(const std::vector<DinRecord>& records) {
        test::writeFile(pda() / "B_DINSO.PDA", dinFile(36, 72, records));
    }

    // A new run over the test's install folder: design code 3 in the unit system.
    void begin(float system = 2.0f) {
        fresh(system);
        useInstalledDatabank();
        PATHCM.installDir.set(install_.str());
        unloadDatabanks();
        DesignCodeSpec() = CURCOD() = 3.0f;
        CURCMP() = 81.0f;
        ResetDinRequest();
        ResetPageEmitter();
        host_.rec().messages.clear();
        host_.rec().notOpened.clear();
    }

    struct Result {
        DinFlangeDims dims;
        std::int64_t found = -1;
        float pn = -1.0f;
        std::int64_t hubless = 0;
    };
    static DinFlangeDims untouched() {
        DinFlangeDims d{};
        d.outsideDiameter = d.boltCircle = d.boltCount = d.boltSize = d.thickness = -1.0f;
        d.hubLength = d.hubDiameter = d.bore = d.raisedFace = d.gasketWidth = -1.0f;
        return d;
    }
    static Result hubbed(float requested, float d, float p, float material, float t = 120.0f) {
        Result r{untouched()};
        B_DINFDM(requested, d, r.dims, r.found, p, t, r.pn, material);
        return r;
    }
    static Result hubless(float requested, float d, float p, float material, float t = 120.0f) {
        Result r{untouched()};
        B_DINFSO(requested, d, r.dims, r.found, p, t, r.pn, material, r.hubless);
        return r;
    }
    static void expectAll(const DinFlangeDims& d, float v) {
        for (float x : {d.outsideDiameter, d.boltCircle, d.boltCount, d.boltSize, d.thickness, d.hubLength,
                        d.hubDiameter, d.bore, d.raisedFace, d.gasketWidth})
            EXPECT_EQ(x, v);
    }
    int hostLinesWith(const std::string& part) {
        int n = 0;
        for (const std::string& l : host_.rec().messages) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    test::TempDir install_;
};

// The PN walk: pe = p / r against the upper limits 0.6, 1.0, 1.6, 2.5, 4.0, 6.4,
// 10, 16 N/mm2, r against 3670 from PN 25 on.
TEST_F(DinFlanges, PnChoiceWithStrengthCorrection) {
    struct Case {
        const char* what;
        float requested, bar, material;
        float pn;
        bool warning56;
    };
    const Case cases[] = {
        {"r 1: pe 0.4 fits PN 6", 0, 4, 3300, 6, false},
        {"r 0.5: pe 0.8 moves to PN 10", 0, 4, 3100, 10, false},
        {"r 1.5 capped at 1: pe 0.8 (not 0.53) gives PN 10", 0, 8, 3200, 10, false},
        {"requested 10 with pe 1.3: kept, 56", 10, 13, 3300, 10, true},
        {"requested 12 with pe 0.5: the next step above, PN 16", 12, 5, 3300, 16, false},
        {"requested 2 means PN 6, pe 0.8 above its limit: 56", 2, 8, 3300, 6, true},
        {"requested 1 means PN 6", 1, 4, 3300, 6, false},
        {"requested 25 with pe 0.4: PN 25", 25, 4, 3300, 25, false},
        {"pe 1.9 needs PN 25, 3670 makes it 3.8: PN 40", 0, 19, 3300, 40, false},
        {"requested 40: pe 2.5 fits, 5.0 against 3670 does not: 56", 40, 25, 3300, 40, true},
        {"3670 kept above PN 25: pe 5 -> 6.67 passes PN 64, PN 100", 0, 50, 3200, 100, false},
        {"requested 160 with pe 0.4", 160, 4, 3300, 160, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        const Result r = hubbed(c.requested, 114.3f, c.bar, c.material);
        EXPECT_EQ(r.pn, c.pn);
        EXPECT_EQ(r.found, 1);
        EXPECT_FLOAT_EQ(r.dims.outsideDiameter, 1000.0f + c.pn);  // read from the chosen PN's block
        EXPECT_EQ(postedNumbers(), c.warning56 ? std::vector<std::int64_t>{56} : std::vector<std::int64_t>{});
    }
}

// Hubless flanges: PN 6 and 10 only, always against 3003; no step is no flange
// and searches nothing.
TEST_F(DinFlanges, HublessPnChoice) {
    struct Case {
        const char* what;
        float requested, bar, material;
        float pn;
        std::vector<std::int64_t> messages;
    };
    const Case cases[] = {
        {"pe 0.5 fits PN 6", 0, 5, 3300, 6, {}},
        {"r 0.5: pe 0.8 gives PN 10", 0, 4, 3100, 10, {}},
        {"pe 1.2 fits no step: no flange, nothing said", 0, 6, 3100, 0, {}},
        {"requested 10 with pe 1.2: kept, 56", 10, 6, 3100, 10, {56}},
        {"requested 8 with pe 0.5: PN 10", 8, 5, 3300, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        const Result r = hubless(c.requested, 114.3f, c.bar, c.material);
        EXPECT_EQ(r.pn, c.pn);
        EXPECT_EQ(r.found, c.pn > 0 ? 1 : 0);
        EXPECT_EQ(r.hubless, c.pn > 0 ? 1 : 0);
        EXPECT_FLOAT_EQ(r.dims.outsideDiameter, c.pn > 0 ? 1000.0f + c.pn : -1.0f);
        EXPECT_EQ(postedNumbers(), c.messages);
    }
}

// The requested PN holds until a caller asks for another, and every run starts
// without one. pe 0.4 alone would give PN 6.
TEST_F(DinFlanges, RequestedPnKeptBetweenCalls) {
    EXPECT_EQ(hubbed(12, 114.3f, 4, 3300).pn, 16);
    EXPECT_EQ(hubbed(150, 114.3f, 4, 3300).pn, 16) << "150 is not taken";
    EXPECT_EQ(hubbed(200, 114.3f, 4, 3300).pn, 16) << "above 160 is not taken";
    EXPECT_EQ(hubbed(10, 114.3f, 4, 3300).pn, 10);
    EXPECT_EQ(hubless(16, 114.3f, 4, 3300).pn, 10) << "above 10 is not taken by the hubless table";
    EXPECT_EQ(hubless(0, 114.3f, 4, 3300).pn, 6) << "0 takes the request back";
    EXPECT_EQ(hubbed(40, 114.3f, 4, 3300).pn, 40);
    ResetDinRequest();
    EXPECT_EQ(hubbed(150, 114.3f, 4, 3300).pn, 6);
}

// First pass on word 2 within 5 %, then word 1; the first record in order wins.
// PN 6 block: records 1 to 4 keyed (word 1, word 2) = (0, 100), (0, 104),
// (150, 200), (0, 155), OD = 10 x the position.
TEST_F(DinFlanges, TwoPassSearch) {
    std::vector<DinRecord> records;
    const float keys[4][2] = {{0, 100}, {0, 104}, {150, 200}, {0, 155}};
    for (int k = 0; k < 4; ++k)
        records.push_back({k + 1, {{1, keys[k][0]}, {2, keys[k][1]}, {3, 10.0f * static_cast<float>(k + 1)}}});
    writeHubbed(records);
    writeHubless({{1, {{1, 150}, {2, 200}, {4, 30}}}});
    struct Case {
        const char* what;
        float d;
        float od;  // 0: none
    };
    const Case cases[] = {
        {"102 lies within 5 % of 100 and of 104: the first", 102, 10},
        {"108 only within 5 % of 104 (98.8 .. 109.2)", 108, 20},
        {"150 matches word 2 of record 4 before word 1 of record 3", 150, 40},
        {"145 matches no word 2 (155: 147.25 ..), then word 1 = 150", 145, 30},
        {"an empty record of zeros matches no diameter, not even 0", 0, 0},
        {"300 matches nothing", 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        const Result r = hubbed(0, c.d, 4, 3300);
        EXPECT_EQ(r.found, c.od > 0 ? 1 : 0);
        EXPECT_EQ(r.pn, c.od > 0 ? 6 : 0);
        EXPECT_FLOAT_EQ(r.dims.outsideDiameter, c.od);
        if (c.od > 0) {
            EXPECT_TRUE(posted().empty());
        } else {
            EXPECT_EQ(posted(), (std::vector<test::Posted>{{680, "Warning", 81, c.d, 0}}));
            expectAll(r.dims, 0.0f);
        }
    }
    // The hubless table searches its second key as well.
    begin();
    const Result r = hubless(0, 145, 4, 3300);
    EXPECT_EQ(r.found, 1);
    EXPECT_FLOAT_EQ(r.dims.outsideDiameter, 30);
}

// The results in the job's length unit: millimetres, or inches in US units
// (pressure 100 psi = 0.6895 N/mm2: PN 10). The number of bolts is a count.
TEST_F(DinFlanges, ResultsByUnitSystem) {
    struct Case {
        float system, pressure, d, L;
    };
    for (const Case& c : {Case{2, 4, 114.3f, 1}, Case{1, 100, 4.5f, 25.4f}}) {
        SCOPED_TRACE(c.system);
        writeHubbed({{1, hubbedWords()}, {24, hubbedWords()}});
        begin(c.system);
        const Result h = hubbed(0, c.d, c.pressure, 3300);
        const float pn = c.system == 1 ? 10 : 6;
        EXPECT_EQ(h.pn, pn);
        EXPECT_EQ(h.found, 1);
        const float L = c.L;
        const DinFlangeDims& d = h.dims;
        EXPECT_FLOAT_EQ(d.outsideDiameter, 254 / L);
        EXPECT_FLOAT_EQ(d.boltCircle, 190.5f / L);
        EXPECT_FLOAT_EQ(d.boltCount, 8);
        EXPECT_FLOAT_EQ(d.boltSize, 19.05f / L);
        EXPECT_FLOAT_EQ(d.thickness, 25.4f / L);
        EXPECT_FLOAT_EQ(d.hubLength, 76.2f / L);
        EXPECT_FLOAT_EQ(d.hubDiameter, 139.7f / L);
        EXPECT_NEAR(d.bore, 101.6f / L, 1e-5 * 101.6 / L);
        EXPECT_FLOAT_EQ(d.raisedFace, 177.8f / L);
        EXPECT_NEAR(d.gasketWidth, 38.1f / L, 1e-5 * 38.1 / L);

        writeHubless({{1, hublessWords()}, {19, hublessWords()}});
        const Result s = hubless(0, c.d, c.pressure, 3300);
        EXPECT_EQ(s.pn, pn);
        EXPECT_EQ(s.hubless, 1);
        const DinFlangeDims& e = s.dims;
        EXPECT_FLOAT_EQ(e.outsideDiameter, 228.6f / L);
        EXPECT_FLOAT_EQ(e.boltCircle, 180.34f / L);
        EXPECT_FLOAT_EQ(e.boltCount, 4);
        EXPECT_FLOAT_EQ(e.boltSize, 15.875f / L);
        EXPECT_FLOAT_EQ(e.thickness, 22.86f / L);
        EXPECT_FLOAT_EQ(e.bore, 116.84f / L);
        for (float zero : {e.hubLength, e.hubDiameter, e.raisedFace, e.gasketWidth}) EXPECT_EQ(zero, 0.0f);

        // No flange: the diameter said in millimetres (20 in = 508 mm).
        const Result none = hubbed(0, 508 / L, c.pressure, 3300);
        EXPECT_EQ(none.found, 0);
        const std::vector<test::Posted> p = posted();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].number, 680);
        EXPECT_NEAR(p[0].value1, 508, 1e-3);
        // The block holds a flange, just not this one: its rows named, not "empty".
        EXPECT_EQ(hostLinesWith(") : no flange of 508.0 mm"), 0);
        EXPECT_EQ(hostLinesWith("): no flange of 508.0 mm"), 1);
        EXPECT_EQ(hostLinesWith("are empty"), 0);
    }
}

// Pressure in N/mm2 by unit system and code, seen at the upper limits: above
// them Limit 681 (16) or 682 (1.0), the ten results untouched, no flange.
TEST_F(DinFlanges, PressureLimitsLeaveResults) {
    struct Case {
        const char* what;
        float system, code, spec, pressure;
        bool hubbed;
        bool limit;
    };
    const Case cases[] = {
        {"2400 psi = 16.55", 1, 3, 3, 2400, true, true},
        {"2300 psi = 15.86", 1, 3, 3, 2300, true, false},
        {"170 bar = 17", 2, 3, 3, 170, true, true},
        {"150 bar = 15", 2, 3, 3, 150, true, false},
        {"code 1 in SI: 17 N/mm2", 2, 1, 1, 17, true, true},
        {"code 1 in SI: 15 N/mm2", 2, 1, 1, 15, true, false},
        {"EN 13445 in SI: 17 N/mm2, not bar", 2, 3, 4, 17, true, true},
        // CODAP's run pressures are N/mm2 as well (not bar: 17 read as 1.7)
        {"CODAP in SI: 17 N/mm2, not bar", 2, 2, 2, 17, true, true},
        {"CODAP in SI: 15 N/mm2", 2, 2, 2, 15, true, false},
        {"CODAP hubless: 1.1 N/mm2, not bar", 2, 2, 2, 1.1f, false, true},
        {"170 kg/cm2 = 16.67", 3, 3, 3, 170, true, true},
        {"160 kg/cm2 = 15.69", 3, 3, 3, 160, true, false},
        {"hubless: 11 bar = 1.1", 2, 3, 3, 11, false, true},
        {"hubless: 9.9 bar = 0.99", 2, 3, 3, 9.9f, false, false},
        {"hubless: 150 psi = 1.03", 1, 3, 3, 150, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin(c.system);
        CURCOD() = c.code;
        DesignCodeSpec() = c.spec;
        const Result r = c.hubbed ? hubbed(0, 114.3f, c.pressure, 3300) : hubless(0, 114.3f, c.pressure, 3300);
        const std::vector<std::int64_t> numbers = postedNumbers();
        const std::int64_t limit = c.hubbed ? 681 : 682;
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), limit), c.limit ? 1 : 0);
        if (c.limit) {
            EXPECT_EQ(numbers.size(), 1u);
            expectAll(r.dims, -1.0f);
            EXPECT_EQ(r.found, 0);
            EXPECT_EQ(r.pn, 0.0f);
        }
    }
}

// No step holds the corrected pressure: Warning 680 and zeroed results (hubbed).
// An allowable stress that is no positive number makes the correction unknown:
// no step counts as sufficient, only a requested PN is taken, with 56.
TEST_F(DinFlanges, NoStepAndUnknownStrength) {
    // 3100 at 50 bar: pe 10 against 3003, 20 against 3670 from PN 25: above 16.
    Result r = hubbed(0, 114.3f, 50, 3100);
    EXPECT_EQ(r.found, 0);
    EXPECT_EQ(r.pn, 0.0f);
    expectAll(r.dims, 0.0f);
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{680, "Warning", 81, 114.3f, 0}}));

    // 3670 without an allowable stress: pe 1.9 needs PN 25, where the correction
    // cannot be made (taking r as 1 would give PN 25).
    std::vector<test::MaterialRecord> materials = standardMaterials();
    materials[1] = test::MaterialRecord(3670, 2.0f);
    writeMaterials(materials);
    struct Case {
        const char* what;
        float requested, bar, material;
        float pn;
    };
    const Case cases[] = {
        {"reference 3670 without a stress", 0, 19, 3300, 0},
        {"reference 3670 without a stress, PN 40 requested", 40, 19, 3300, 40},
        {"reference 3003 still serves PN 16", 0, 15, 3300, 16},
        {"flange material not in the databank", 0, 4, 3500, 0},
        {"flange material not in the databank, PN 16 requested", 16, 4, 3500, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        r = hubbed(c.requested, 114.3f, c.bar, c.material);
        EXPECT_EQ(r.pn, c.pn);
        EXPECT_EQ(r.found, c.pn > 0 ? 1 : 0);
        const std::vector<std::int64_t> numbers = postedNumbers();
        const bool chosenUnknown = c.requested > 0;
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 56), chosenUnknown ? 1 : 0);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 680), c.pn > 0 ? 0 : 1);
    }
}

// A reference material that no table holds (the AD databank ships empty) is
// not asked of the property service: that would post 108, prompt, and in a
// batch run take material 1107's stress as the reference with 922. The
// correction is unknown as above (no PN by strength, a requested one with
// 56), and the host hears the missing number once in the run. Metric and SI
// runs under ASME (flange 1300 of the ASME range) and AD (3300).
TEST_F(DinFlanges, AReferenceMaterialNoTableHoldsIsSaidNotAskedFor) {
    test::writeDatabank(install_.path(), "N_ASMEI", "N_ASMEP", {material(1300, 100)});
    const struct {
        float code, system, flange;
    } runs[] = {{1, 3, 1300}, {1, 2, 1300}, {3, 2, 3300}};
    for (const auto& run : runs) {
        SCOPED_TRACE(testing::Message() << "code " << run.code << ", units " << run.system);
        writeMaterials({material(3300, 100)});
        begin(run.system);
        DesignCodeSpec() = CURCOD() = run.code;
        RUNCTL.noMorePrompts = 0.0f;  // as a batch run starts
        for (int call = 0; call < 2; ++call) {
            const Result r = hubbed(0, 114.3f, 4, run.flange);
            EXPECT_EQ(r.pn, 0.0f);
            EXPECT_EQ(r.found, 0);
        }
        const Result asked = hubbed(16, 114.3f, 4, run.flange);
        EXPECT_EQ(asked.pn, 16.0f);
        EXPECT_EQ(asked.found, 1);
        const std::vector<std::int64_t> numbers = postedNumbers();
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 108), 0);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 922), 0);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 56), 1);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 680), 1);
        EXPECT_EQ(hostLinesWith("no reference material 3003 in the tables"), 1);
        // The flange without a PN says which table it never reached, once.
        EXPECT_EQ(hostLinesWith("DIN flange of 114.3 mm: no PN chosen, no row of B_DINDM.PDA read"), 1);
        EXPECT_EQ(hostLinesWith("Material 3003"), 0);  // no fallback said
        EXPECT_EQ(RUNCTL.noMorePrompts, 0.0f);         // nothing was asked

        // 3003 held, 3670 not: 19 bar (1.9 N/mm2) is beyond PN 16, and from
        // PN 25 on the correction cannot be formed.
        writeMaterials({material(3003, 100), material(3300, 100)});
        begin(2.0f);
        DesignCodeSpec() = CURCOD() = 3.0f;
        RUNCTL.noMorePrompts = 0.0f;
        EXPECT_EQ(hubbed(0, 114.3f, 19, 3300).pn, 0.0f);
        EXPECT_EQ(hostLinesWith("no reference material 3670 in the tables"), 1);
        EXPECT_EQ(hostLinesWith("no reference material 3003"), 0);
    }
}

// A file that is missing: no flange (680), said to the host once in the run
// however often it is asked; the next run says it again. A file too short for
// its format (PN 10 takes records 19 to 36 of B_DINSO) is damage: the run ends
// on it, naming the first row missing.
TEST_F(DinFlanges, FileFailuresSaidOncePerRun) {
    std::filesystem::remove(pda() / "B_DINDM.PDA");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        begin();
        for (int call = 0; call < 2; ++call) {
            const Result h = hubbed(0, 114.3f, 4, 3300);
            EXPECT_EQ(h.found, 0);
            expectAll(h.dims, 0.0f);
        }
        EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{680});  // once per component
        EXPECT_EQ(hostLinesWith("B_DINDM.PDA"), 1);
        EXPECT_EQ(host_.rec().notOpened.size(), 1u);
    }
    test::writeFile(pda() / "B_DINSO.PDA", std::string(72 * 10, '\0'));
    ResetDataFormatChecks();
    begin();
    const std::string said = test::damageSaid([&] { hubless(10, 114.3f, 4, 3300); });
    EXPECT_NE(said.find("B_DINSO.PDA, row 11: missing, 10 rows where its format names 36"), std::string::npos) << said;
}

// The files the build installs: every PN block of both is read to its last
// record and finds no flange.
TEST_F(DinFlanges, InstalledFilesFindNoFlange) {
    for (const char* name : {"B_DINDM.PDA", "B_DINSO.PDA"})
        std::filesystem::copy_file(std::filesystem::path(PYRLE_TEST_INSTALL_DIR) / "DAT" / "PDA" / name, pda() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    // The host hears the rows looked at and that they are empty, once: PN
    // block b holds records 23 b + 1 to 23 b + 23 of B_DINDM (18 b + 1 to
    // 18 b + 18 of B_DINSO).
    for (std::size_t b = 0; b < Pns.size(); ++b) {
        const float pn = Pns[b];
        SCOPED_TRACE(pn);
        begin();
        for (int call = 0; call < 2; ++call) {
            const Result r = hubbed(pn, 114.3f, 4, 3300);
            EXPECT_EQ(r.found, 0);
            expectAll(r.dims, 0.0f);
        }
        EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{680});
        const int first = 23 * static_cast<int>(b) + 1;
        const std::vector<std::string> said = {"B_DINDM.PDA records " + std::to_string(first) + "-" +
                                               std::to_string(first + 22) + " (PN " + std::to_string(int(pn)) +
                                               ") are empty: no flange of 114.3 mm"};
        EXPECT_EQ(host_.rec().messages, said);
        if (pn <= 10) {
            begin();
            EXPECT_EQ(hubless(pn, 114.3f, 4, 3300).found, 0);
            EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{680});
            const int firstSo = 18 * static_cast<int>(b) + 1;
            EXPECT_EQ(host_.rec().messages,
                      std::vector<std::string>{"B_DINSO.PDA records " + std::to_string(firstSo) + "-" +
                                               std::to_string(firstSo + 17) + " (PN " + std::to_string(int(pn)) +
                                               ") are empty: no flange of 114.3 mm"});
        }
    }
}

// The nozzle flanges of the DIN mode (design code 3: DIN tables when items 1805
// and 1825 are not given), material 3300 at 120 C, body gaskets 250 (row 31) and
// 260 (row 35). Nozzle 1 on the shell (12 bar: pe 1.2, PN 16) is a type 54:
// the hubbed flange of PN 16 (OD 1016), its hub length the length through hub.
// Nozzle 2 on the front head (5 bar: PN 6) is a type 51: the hubless flange
// (OD 1006) found first, the type kept, the gasket of the shell-side order.
// Nozzle 3 on the shell is a type 51 above the hubless limit (682): hubbed, type 54.
TEST_F(DinFlanges, NozzleFlangesFoundInTheTables) {
    std::vector<test::MaterialRecord> materials = standardMaterials();
    materials.push_back(material(3400, 300));  // bolting
    writeMaterials(materials);
    auto setUpRun = [this](float code) {
        begin();
        DesignCodeSpec() = 3.0f;
        CURCOD() = code;
        RUNSET(run::ShellDesignPressure) = 12.0f;
        RUNSET(run::TubeDesignPressure) = 5.0f;
        MASTARR(comp::ShellSide, col::DesignTemperature) = MASTARR(comp::TubeSide, col::DesignTemperature) = 120.0f;
        MASTARR(comp::FrontGasketRow, ZMAT) = 250.0f;
        MASTARR(comp::ShellGasketRow, ZMAT) = 260.0f;
    };
    auto nozzle = [](int k, float host, float type) {
        MASTARR(60 + k, ZTYP) = MASTARR(80 + k, ZTYP) = type;
        MASTARR(60 + k, ZMAT) = 3300.0f;
        MASTARR(60 + k, 3) = 114.3f;
        MASTARR(60 + k, 5) = 3.0f;
        MASTARR(60 + k, 11) = host;
        MASTARR(80 + k, ZMAT) = 3300.0f;
        MASTARR(130 + k, ZMAT) = 3400.0f;
    };

    setUpRun(3.0f);
    nozzle(1, 1.0f, 54.0f);
    nozzle(2, 2.0f, 51.0f);
    nozzle(3, 1.0f, 51.0f);
    B_ANSI();
    expectCells({
        // the sides: DIN, a hubbed flange on the shell side, a hubless one on the tube side
        {124, 15, 4}, {125, 15, 4}, {124, 3, 16}, {125, 3, 6},
        // nozzle 1: PN 16 hubbed
        {61, ZTYP, 54}, {81, ZTYP, 54}, {81, 15, 4}, {81, 16, 12}, {81, 11, 16}, {81, 9, 0}, {81, 7, 114.3f},
        {81, 3, 1016}, {131, 6, 190.5f}, {131, 5, 8}, {131, 3, 19.05f}, {131, 7, 0}, {81, 4, 25.4f},
        {81, 19, 76.2f}, {81, 6, 101.6f}, {81, 8, 76.2f}, {171, 2, 250}, {171, 3, 177.8f}, {171, 6, 38.1f},
        // nozzle 2: PN 6 hubless, no raised face or gasket width in its table
        {62, ZTYP, 51}, {82, ZTYP, 51}, {82, 15, 4}, {82, 16, 5}, {82, 11, 6}, {82, 9, 1},
        {82, 3, 1006}, {132, 6, 180.34f}, {132, 5, 4}, {132, 3, 15.875f}, {82, 4, 22.86f}, {82, 19, 0},
        {82, 8, 0},  // no hub: h is 0, not minus the thickness
        {82, 6, 116.84f}, {172, 2, 250}, {172, 3, 0}, {172, 6, 0},
        // nozzle 3: the hubbed flange of PN 16
        {63, ZTYP, 54}, {83, ZTYP, 54}, {83, 11, 16}, {83, 3, 1016}, {83, 8, 76.2f}, {173, 6, 38.1f},
    });
    EXPECT_FLOAT_EQ(RUNSET(43), 2);
    EXPECT_FLOAT_EQ(RUNSET(run::CodeSeriesFlag), 1);
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{682, "Limit", 83, 0, 0}}));

    // Under design code 4 the flange names no side (column 9 stays 0): the
    // tube-side flange's PN raises the shell side's rating. Its pressure is the
    // run's N/mm2 (1.2 N/mm2 = 12 bar: PN 16), handed on as it stands.
    setUpRun(4.0f);
    RUNSET(run::TubeDesignPressure) = 1.2f;
    nozzle(1, 2.0f, 54.0f);
    B_ANSI();
    expectCells({{81, 11, 16}, {81, 9, 0}, {124, 3, 16}, {125, 3, 0}, {125, 15, 4}, {124, 15, 0}, {81, 3, 1016}});
    EXPECT_FLOAT_EQ(RUNSET(run::CodeSeriesFlag), 2);
    EXPECT_TRUE(posted().empty());
}

// A metric run holds its pressures in kg/mm2 under every code; the tables take
// kg/cm2 (x 100), then N/mm2 (x 0.09807): under AD-Merkblatt (3) and under EN
// (4, reading the same databank here as in the case above). Shell 0.12 kg/mm2 =
// 12 kg/cm2 = 1.177 N/mm2: above PN 10's 1.0, PN 16 (material 3300, r = 1);
// tube 0.05 kg/mm2 = 5 kg/cm2 = 0.490 N/mm2: PN 6. Read as kg/cm2 the shell's
// 0.12 would be 0.0118 N/mm2 and take PN 6.
TEST_F(DinFlanges, AMetricRunTakesItsPressureInKgPerCm2UnderEveryCode) {
    std::vector<test::MaterialRecord> materials = standardMaterials();
    materials.push_back(material(3400, 300));  // bolting
    writeMaterials(materials);
    for (const float code : {4.0f, 3.0f}) {
        SCOPED_TRACE(code);
        begin(3.0f);
        item(in::UnitSystemAsked) = 3.0f;
        item(in::FlangeStandardChoice) = 3.0f;  // the DIN tables under every code
        CURCOD() = code;
        RUNSET(run::ShellDesignPressure) = 0.12f;
        RUNSET(run::TubeDesignPressure) = 0.05f;
        MASTARR(comp::ShellSide, col::DesignTemperature) = MASTARR(comp::TubeSide, col::DesignTemperature) = 120.0f;
        MASTARR(comp::FrontGasketRow, ZMAT) = 250.0f;
        MASTARR(comp::ShellGasketRow, ZMAT) = 260.0f;
        for (int k : {1, 2}) {
            MASTARR(60 + k, ZTYP) = MASTARR(80 + k, ZTYP) = 54.0f;
            MASTARR(60 + k, ZMAT) = MASTARR(80 + k, ZMAT) = 3300.0f;
            MASTARR(60 + k, 3) = 114.3f;
            MASTARR(60 + k, 5) = 3.0f;
            MASTARR(60 + k, 11) = static_cast<float>(k);
            MASTARR(130 + k, ZMAT) = 3400.0f;
        }
        B_ANSI();
        expectCells({{81, 11, 16}, {81, 3, 1016}, {82, 11, 6}, {82, 3, 1006}});
    }
}

}  // namespace
}  // namespace pyrle
