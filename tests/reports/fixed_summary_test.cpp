// The fixed-tubesheet TEMA summary through the page recorder: record order,
// field texts, limit marks, the skip rule and the page pairing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tube_joint_records.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "output/unit_table.h"
#include "reports/tubesheets_other/fixed_summary.h"
#include "reports/shared/fixed_tema_checks.h"
#include "reports/shared/ts_record.h"
#include "services/results.h"
#include "support/field_record.h"
#include "support/recording_host.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using test::readFile;
using test::RecordingHost;
using test::TempDir;

using Codes = std::vector<std::string>;

struct FixedSummaryEmitted {
    std::string code;
    std::vector<std::string> fields;
};

using test::setVoc;
using test::setVocD;

const std::string PageBreakLine = "------------------------------ Page Break ------------------------------";

class FixedSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "FXSM"));
        ResetPageEmitter();
        ResetMessageMemory();
        ResetFixedSummaryRun();
        RUNCTL.reportOff = 0;
        MASTARR = {};
        COMPRSLT.A = {};
        TSASRES = {};
        ResetTubeJointRecords();
        RUNSET(run::UnitSystem) = 1.0f;
        CURCOD() = 1.0f;
        OUTUNI(1);
        setVoc(6, 11, "Front tubesheet");
        setVoc(6, 13, "Second front tubesheet");
        setVoc(2, 13, "Front and rear tubesheet");
        setVocD(1, 34, "NO TEMPERATURE FACTOR");
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            emitted.push_back(FixedSummaryEmitted{std::string(code), RecordFields(record)});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        ResetFixedSummaryRun();
        RUNSET(run::UnitSystem) = 0.0f;
        CURCOD() = 0.0f;
        MASTARR = {};
        COMPRSLT.A = {};
        TSASRES = {};
        ResetTubeJointRecords();
    }
    static void rw(std::int64_t r, std::int64_t w, float v) { COMPRSLT.A(w, r) = v; }
    std::string report() const { return readFile(job.path() / "FXSM.RVO"); }
    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    Codes codes() const {
        Codes c;
        for (const FixedSummaryEmitted& e : emitted) c.push_back(e.code);
        return c;
    }
    const FixedSummaryEmitted& record(const std::string& code) const {
        for (const FixedSummaryEmitted& e : emitted)
            if (e.code == code) return e;
        static const FixedSummaryEmitted none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }
    bool has(const std::string& code) const {
        for (const FixedSummaryEmitted& e : emitted)
            if (e.code == code) return true;
        return false;
    }

    RecordingHost host;
    TempDir job;
    std::vector<FixedSummaryEmitted> emitted;
};

// A given plate of 1.5 in less the allowances the passes add back (0.125 +
// 0.1875) leaves 1.1875 in. A joint was designed (its passes 2 and 4 hold a
// requirement), so they set the thickness: pass 2 needs 1.125 (OK), pass 4
// 1.25 (FAIL); the passes without the joint are not the plate's check.
TEST_F(FixedSummaryTest, GivenPlateAgainstTheSweepThatSetsTheThickness) {
    for (int w = 76; w <= 79; ++w) rw(4, w, 180.0f);  // every pass formed (its length)
    rw(5, 25, 1.5f);
    rw(4, 100, 0.125f);
    rw(5, 1, 0.1875f);
    rw(4, 51, 2.0f);
    rw(4, 52, 1.125f);
    rw(4, 53, 3.0f);
    rw(4, 54, 1.25f);
    rw(4, 90, 29.0f);
    B_FXSUMO("DO ", 11, 0);
    const FixedSummaryEmitted& thickness = record("B_MB0019");
    ASSERT_EQ(thickness.fields.size(), 57u);
    for (int f = 3; f <= 6; ++f) EXPECT_EQ(thickness.fields[f], "1.5000") << f;
    // Columns in the order passes 1, 3, 2, 4.
    EXPECT_EQ(thickness.fields[11], "-");
    EXPECT_EQ(thickness.fields[12], "-");
    EXPECT_EQ(thickness.fields[13], "OK");
    EXPECT_EQ(thickness.fields[14], "FAIL");

    // A unit without a joint never forms its passes 2 and 4 (length 0): those
    // columns print no value and say why they hold no verdict.
    emitted.clear();
    rw(4, 52, 0.0f);
    rw(4, 54, 0.0f);
    rw(4, 77, 0.0f);
    rw(4, 79, 0.0f);
    B_FXSUMO("DO ", 11, 0);
    const FixedSummaryEmitted& alone = record("B_MB0019");
    ASSERT_EQ(alone.fields.size(), 57u);
    EXPECT_EQ(alone.fields[7], "2.0000");
    EXPECT_EQ(alone.fields[8], "3.0000");
    EXPECT_EQ(alone.fields[9], "-");
    EXPECT_EQ(alone.fields[10], "-");
    // 1.1875 left against 2.0 and 3.0: both fail.
    EXPECT_EQ(alone.fields[11], "FAIL");
    EXPECT_EQ(alone.fields[12], "FAIL");
    EXPECT_EQ(alone.fields[13], "no joint");
    EXPECT_EQ(alone.fields[14], "no joint");
}

// TEMA's rating of E1's plate as the MAWP table takes it: plate 2.125 in,
// TEMA thickness 1.8125, each plate less its own allowances c: the front the
// TEMA rules' 0.125 + 0.1875 (its recess) = 0.3125; the rear 0.125 + the
// larger of its ct 0.0625 and its own recess (0.1875: 0.3125; none: 0.1875):
//   c 0.3125: shell side hot corroded 150.68 x (2.125 - 0.3125) / 1.8125 =
//   150.68, tube side 300.86 likewise;
//   c 0.1875: 150.68 x 1.9375 / 1.8125 = 161.07, 300.86 x ... = 321.61.
// New and cold the corrosion comes back and the recess (0.1875 in) stays cut,
// c,state = c - recess, whatever the passes:
//   no recess (none given; a clad plate, the groove in its cladding):
//   150.68 x 2.125 / 1.8125 = 176.66, 300.86 x ... = 352.73;
//   the recess: 150.68 x 1.9375 / 1.8125 = 161.07, 300.86 x 1.9375 / 1.8125
//   = 321.61.
TEST_F(FixedSummaryTest, TemaRatingOfThePlateWithItsTerms) {
    struct Case {
        const char* what;
        std::int64_t component;
        float passes, cladding, recess;
        const char *c, *state, *shellHot, *tubeHot, *shellCold, *tubeCold;
    };
    const Case cases[] = {
        {"one pass", 11, 1.0f, 0.0f, 0.1875f, "0.3125", "0.1250", "150.7", "300.9", "161.1", "321.6"},
        {"front, two passes", 11, 2.0f, 0.0f, 0.1875f, "0.3125", "0.1250", "150.7", "300.9", "161.1", "321.6"},
        {"rear, two passes", 12, 2.0f, 0.0f, 0.1875f, "0.3125", "0.1250", "150.7", "300.9", "161.1", "321.6"},
        {"rear, no recess", 12, 2.0f, 0.0f, 0.0f, "0.1875", "0.1875", "161.1", "321.6", "176.7", "352.7"},
        {"rear, four passes", 12, 4.0f, 0.0f, 0.1875f, "0.3125", "0.1250", "150.7", "300.9", "161.1", "321.6"},
        {"clad front", 11, 2.0f, 0.3125f, 0.1875f, "0.3125", "0.3125", "150.7", "300.9", "176.7", "352.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emitted.clear();
        MASTARR = {};
        COMPRSLT.A = {};
        MASTARR(c.component, ZTKS) = 2.125f;
        MASTARR(c.component, col::Recess) = c.recess;
        MASTARR(c.component + 4, ZTKS) = c.cladding;
        MASTARR(comp::TubeSide, col::Passes) = c.passes;
        MASTARR(comp::TubeSideTubesheetData, ZDIMB) = 0.0625f;  // the rear's ct
        rw(4, 100, 0.125f);
        rw(5, 1, 0.1875f);
        rw(5, 32 + fixedSummaryIndex(c.component), 1.8125f);
        rw(4, 90, 29.0f);
        RUNSET(run::ShellPressureOverTubeVacuum) = 150.68f;
        RUNSET(run::TubePressureOverShellVacuum) = 300.86f;
        B_FXSUMO("DO ", c.component, 1);
        RUNSET(run::ShellPressureOverTubeVacuum) = RUNSET(run::TubePressureOverShellVacuum) = 0.0f;
        const FixedSummaryEmitted& thickness = record("B_MB0019");
        ASSERT_EQ(thickness.fields.size(), 57u);
        EXPECT_EQ(thickness.fields[31], "psi");
        EXPECT_EQ(thickness.fields[32], "in");
        const std::vector<std::vector<std::string>> rows = {
            {"150.7", "2.1250", c.c, "0.0000", "1.8125", c.shellHot},
            {"150.7", "2.1250", c.c, c.state, "1.8125", c.shellCold},
            {"300.9", "2.1250", c.c, "0.0000", "1.8125", c.tubeHot},
            {"300.9", "2.1250", c.c, c.state, "1.8125", c.tubeCold}};
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t f = 0; f < 6; ++f)
                EXPECT_EQ(thickness.fields[33 + 6 * r + f], rows[r][f]) << r << " " << f;
    }
}

TEST_F(FixedSummaryTest, SingleTubesheetPagesInOrderWithoutJointFactor) {
    for (int w = 76; w <= 79; ++w) rw(4, w, 180.0f);  // every pass formed (its length)
    rw(4, 51, 1.0f);  // four-value group stored (1,1) (2,1) (1,2) (2,2)
    rw(4, 52, 2.0f);
    rw(4, 53, 3.0f);
    rw(4, 54, 4.0f);
    rw(4, 90, 29.0f);  // shell modulus in millions
    B_FXSUMO("DO ", 11, 0);
    // No joint factor anywhere in the run: the limit pages are skipped.
    EXPECT_EQ(codes(), (Codes{"B_MB0017", "B_MB0018", "B_MB0019", "B_MB0020", "B_MB0021", "B_MB0022",
                              "B_MB0023", "B_MB0024", "B_MB0025"}));
    const FixedSummaryEmitted& first = record("B_MB0017");
    ASSERT_EQ(first.fields.size(), 35u);
    EXPECT_EQ(first.fields[0], "Front and rear tubesheet");  // rear-differs 0: common title
    EXPECT_EQ(first.fields[22], "29000000");                 // 29 x 1 000 000

    const FixedSummaryEmitted& thickness = record("B_MB0019");
    ASSERT_EQ(thickness.fields.size(), 57u);
    for (int f = 3; f <= 6; ++f) EXPECT_EQ(thickness.fields[f], "-");  // no given thickness
    EXPECT_EQ(thickness.fields[7], "1.0000");
    EXPECT_EQ(thickness.fields[8], "3.0000");  // (1,2) is the third stored word
    EXPECT_EQ(thickness.fields[9], "2.0000");
    EXPECT_EQ(thickness.fields[10], "4.0000");
    // Nothing given to check: the row says the plate is the computed one.
    for (int f = 11; f <= 14; ++f) EXPECT_EQ(thickness.fields[f], "computed");
    // Heading, before B_MB0019, then before B_MB0021, B_MB0023 and B_MB0025.
    EXPECT_EQ(count(report(), PageBreakLine), 5u);
}

TEST_F(FixedSummaryTest, DoubleTubesheetTakesTheDoubleTubesheetAllowable) {
    struct Case {
        float pair;
        const char* record;
        const char* allowable;
    };
    // TSPAIR 2 and 3 print DTSALW element 2 (150); 4 prints 4/97 (120).
    const Case cases[] = {{2, "B_MB0080", "150"}, {3, "B_MB0080", "150"}, {4, "B_MB0080", "120"}, {5, "B_MB0017", "120"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        emitted.clear();
        TSPAIR() = c.pair;
        rw(4, 97, 120.0f);
        TSASRES.doubleTsAllowable(1) = 140.0f;
        TSASRES.doubleTsAllowable(2) = 150.0f;
        B_FXSUMO("DO ", 11, 1);
        ASSERT_EQ(emitted.front().code, c.record);
        EXPECT_EQ(emitted.front().fields.size(), std::string(c.record) == "B_MB0080" ? 37u : 35u);
        EXPECT_EQ(emitted.front().fields[0], "Front tubesheet");
        const std::string unit(unitLabel(28, 1));
        EXPECT_EQ(record("B_MB0018").fields[2], std::string(c.allowable) + " " + unit);
    }
}

TEST_F(FixedSummaryTest, FlangeRatioMomentAndExpansionInSi) {
    RUNSET(run::UnitSystem) = 2.0f;
    OUTUNI(2);
    rw(5, 53, 500.0f);
    rw(4, 49, 400.0f);
    rw(4, 47, 250000.0f);
    rw(4, 98, -0.5f);
    B_FXSUMO("DO ", 12, 0);
    const FixedSummaryEmitted& data = record("B_MB0018");
    ASSERT_EQ(data.fields.size(), 13u);
    EXPECT_EQ(data.fields[5], "1.25");                                   // A / G = 500 / 400
    EXPECT_EQ(data.fields[7], "250 " + std::string(unitLabel(32, 2)));   // 250000 / 1000
    EXPECT_EQ(data.fields[12], "0.5 " + std::string(unitLabel(1, 2)));   // -(-0.5)

    emitted.clear();
    rw(4, 49, 0.0f);  // no diameter G: ratio 0, no division
    B_FXSUMO("DO ", 12, 0);
    EXPECT_EQ(record("B_MB0018").fields[5], "0.0");
}

TEST_F(FixedSummaryTest, EquivalentModulusByTubesheetIndex) {
    TSASRES.equivalentShell(1, 2) = 25.0f;
    TSASRES.equivalentShell(3, 2) = 7.0f;
    B_FXSUMO("DO ", 11, 0);  // front: element 1 is 0
    EXPECT_FALSE(has("B_MB0088"));
    B_FXSUMO("DO ", 13, 0);  // the second front tubesheet takes element 2
    const FixedSummaryEmitted& modulus = record("B_MB0088");
    ASSERT_EQ(modulus.fields.size(), 12u);
    EXPECT_EQ(modulus.fields[2], "7.0 " + std::string(unitLabel(1, 1)));
    EXPECT_EQ(modulus.fields[11], "25 " + std::string(unitLabel(28, 1)));
}

// Each stress of the stress page with the limit its pass is held to and the
// column's verdict; columns in the order (1,1) (1,2) (2,1) (2,2), stored
// (1,1) (2,1) (1,2) (2,2).
//   shell tensile 100 and 100.5 against S 100: equal passes, 100.5 fails;
//   shell compressive -12000 everywhere against 11000 full (4/95) and 13000
//   corroded (5/6): the full columns fail, the corroded pass;
//   tube tensile against a tube allowable of 0: no check ("no limit");
//   tube compressive -50 and -50.5 against the passes' buckling allowables
//   50 and 50: equal passes, -50.5 fails; no allowable in the corroded
//   passes: "no limit".
TEST_F(FixedSummaryTest, StressesWithTheirLimitsAndVerdicts) {
    for (int w = 76; w <= 79; ++w) rw(4, w, 180.0f);  // every pass formed (its length)
    for (int w = 59; w <= 62; ++w) rw(2, w, -12000.0f);
    rw(4, 95, 11000.0f);
    rw(5, 6, 13000.0f);
    rw(2, 63, 100.0f);
    rw(2, 64, 100.5f);
    rw(4, 96, 100.0f);
    rw(3, 7, -50.0f);
    rw(3, 8, -50.5f);
    TSASRES.fixedTubeCompressiveAllowable(1, 1) = 50.0f;
    TSASRES.fixedTubeCompressiveAllowable(2, 1) = 50.0f;
    rw(4, 88, 70.0f);  // the smallest Fs's allowable: not a pass's limit
    rw(3, 11, 10.0f);
    B_FXSUMO("DO ", 11, 0);
    const FixedSummaryEmitted& s = record("B_MB0020");
    ASSERT_EQ(s.fields.size(), 2u + 48u + 6u + 16u);
    // Check k: four stresses, four limits, four verdicts from field 2 + 12 k.
    auto row = [&](int k, int part) {
        std::vector<std::string> v;
        for (int c = 0; c < 4; ++c) v.push_back(s.fields[2 + 12 * k + 4 * part + c]);
        return v;
    };
    using Row = std::vector<std::string>;
    EXPECT_EQ(row(0, 1), (Row{"100", "100", "100", "100"}));
    EXPECT_EQ(row(0, 2), (Row{"OK", "OK", "FAIL", "OK"}));
    EXPECT_EQ(row(1, 1), (Row{"11000", "13000", "11000", "13000"}));
    EXPECT_EQ(row(1, 2), (Row{"FAIL", "OK", "FAIL", "OK"}));
    EXPECT_EQ(row(2, 1), (Row{"-", "-", "-", "-"}));
    EXPECT_EQ(row(2, 2), (Row{"no limit", "no limit", "no limit", "no limit"}));
    EXPECT_EQ(row(3, 1), (Row{"50", "-", "50", "-"}));
    EXPECT_EQ(row(3, 2), (Row{"OK", "no limit", "FAIL", "no limit"}));

    // The rear's page takes the rear's own buckling allowables.
    TSASRES.fixedTubeCompressiveAllowable(1, 2) = 40.0f;
    TSASRES.fixedTubeCompressiveAllowable(2, 2) = 40.0f;
    emitted.clear();
    B_FXSUMO("DO ", 12, 1);
    const FixedSummaryEmitted& rear = record("B_MB0020");
    EXPECT_EQ(rear.fields[2 + 36 + 4], "40");
    EXPECT_EQ(rear.fields[2 + 36 + 8], "FAIL");
    emitted.clear();

    // A stress that is not a number fails its check; a pass the run did not
    // form (the joint's, no joint designed: length 0) is no case: no stress,
    // and its verdict says the unit has no joint.
    emitted.clear();
    rw(2, 63, std::nanf(""));
    rw(4, 77, 0.0f);
    rw(4, 79, 0.0f);
    B_FXSUMO("DO ", 11, 0);
    const FixedSummaryEmitted& again = record("B_MB0020");
    EXPECT_EQ(again.fields[2 + 8], "FAIL");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(again.fields[2 + 12 * k + 2], "-") << k;
        EXPECT_EQ(again.fields[2 + 12 * k + 3], "-") << k;
        EXPECT_EQ(again.fields[2 + 12 * k + 8 + 2], "no joint") << k;
        EXPECT_EQ(again.fields[2 + 12 * k + 8 + 3], "no joint") << k;
    }
}

TEST_F(FixedSummaryTest, SecondSchemeRecords) {
    for (int w = 76; w <= 79; ++w) rw(4, w, 180.0f);  // every pass formed (its length)
    rw(4, 75, 2.0f);
    rw(1, 95, 1.0f);   // row 1 (1,1)
    rw(2, 2, 2.0f);    // row 1 (2,1): word 95 + 7 = 102
    rw(2, 9, 3.0f);    // row 1 (1,2): word 95 + 14 = 109
    rw(2, 16, 4.0f);   // row 1 (2,2): word 116
    rw(2, 22, 7.0f);   // row 7 (2,2): word 122, the last
    B_FXSUMO("DO ", 11, 0);
    EXPECT_TRUE(has("B_MB0055"));
    EXPECT_FALSE(has("B_MB0020"));
    const FixedSummaryEmitted& table = record("B_MB0026");
    ASSERT_EQ(table.fields.size(), 2u + 28u);
    EXPECT_EQ(table.fields[2], "1.0");
    EXPECT_EQ(table.fields[3], "3.0");
    EXPECT_EQ(table.fields[4], "2.0");
    EXPECT_EQ(table.fields[5], "4.0");
    EXPECT_EQ(table.fields[29], "7.0");
}

TEST_F(FixedSummaryTest, MomentsOfTheBoltingPressuresByUnitSystem) {
    rw(4, 63, 3000.0f);
    rw(4, 64, 5000.0f);
    B_FXSUMO("DO ", 11, 0);
    EXPECT_EQ(record("B_MB0023").fields[10], "5000 " + std::string(unitLabel(32, 1)));
    emitted.clear();
    RUNSET(run::UnitSystem) = 3.0f;
    OUTUNI(3);
    B_FXSUMO("DO ", 11, 0);
    EXPECT_EQ(record("B_MB0023").fields[10], "5 " + std::string(unitLabel(32, 3)));
    EXPECT_EQ(record("B_MB0023").fields[11], "3 " + std::string(unitLabel(32, 3)));
}

TEST_F(FixedSummaryTest, SkipRuleOverThreeTubesheetsAndAFreshRun) {
    B_RPTSH2("DO ", 11, 1);  // no joint factor yet: nothing
    EXPECT_TRUE(emitted.empty());
    rw(1, 16, 0.8f);
    B_RPTSH2("DO ", 12, 1);
    EXPECT_TRUE(has("B_MB0027"));
    emitted.clear();
    rw(1, 16, 0.0f);
    B_RPTSH2("DO ", 13, 1);  // the flag stays set for the run
    EXPECT_TRUE(has("B_MB0027"));
    emitted.clear();
    ResetFixedSummaryRun();  // a new run starts clean
    B_RPTSH2("DO ", 11, 1);
    EXPECT_TRUE(emitted.empty());
}

TEST_F(FixedSummaryTest, TubeCompressiveLimitAndJointVerdicts) {
    rw(1, 15, 1.0f);
    rw(4, 76, 180.0f);
    TSASRES.fixedTubeCompressiveAllowable(1, 1) = 9000.0f;
    rw(3, 7, -8500.0f);
    rw(5, 86, 5200.0f);
    rw(5, 79, -5000.0f);  // joint type 4, first allowable: below the governing load
    rw(5, 80, 5200.0f);   // joint type 5: equal, not marked
    rw(5, 91, 0.0f);      // joint type 4, no second allowable
    struct Case {
        float tubeAllowable;
        const char* mark;
    };
    // |-8500| against 8000 with a tube allowable of 8000 (the smaller); against
    // the pass's 9000 when the tube allowable is 0.
    for (const Case& c : {Case{8000.0f, "FAIL"}, Case{0.0f, "OK"}}) {
        SCOPED_TRACE(c.tubeAllowable);
        emitted.clear();
        rw(4, 89, c.tubeAllowable);
        B_RPTSH2("DO ", 11, 0);
        const FixedSummaryEmitted& tubes = record("B_MB0028");
        // title, unit, D00L01, 4 diameters, 4 Fs, unit, 4 allowables, 4
        // tensile stresses, 4 verdicts, unit, then the compressive limits,
        // stresses and verdicts.
        const std::size_t limits = 2 + 1 + 4 + 4 + 1 + 12 + 1;
        EXPECT_EQ(tubes.fields[limits], c.tubeAllowable > 0.0f ? "8000" : "9000");
        EXPECT_EQ(tubes.fields[limits + 8], c.mark);
    }
    // The largest joint load 5200 lbf above the table, named by its cases (no
    // spring rate in 4/65, 4/66: those without the joint); each type's
    // allowable load (by magnitude) against it.
    const FixedSummaryEmitted& joints = record("B_MB0031");
    ASSERT_EQ(joints.fields.size(), 4u + 60u);
    EXPECT_EQ(joints.fields[2], "5200 " + std::string(unitLabel(33, 1)));
    EXPECT_EQ(joints.fields[3], "without expansion joint (full, corroded)");
    auto field = [&](int t, int f) { return joints.fields[4 + 6 * (t - 1) + f - 1]; };
    EXPECT_EQ(field(4, 3), "FAIL");  // 5200 > |-5000|
    // No allowable load (a type without an efficiency): "-" for the load,
    // nothing to check against: "not checked".
    EXPECT_EQ(field(4, 5), "-");
    EXPECT_EQ(field(4, 6), "not checked");
    EXPECT_EQ(field(5, 3), "OK");  // 5200 <= 5200
    EXPECT_FALSE(has("B_MB0093"));

    // The joint's corroded case not worked (5/24: no spring rate): the load it
    // sets was never formed, so 5200 is only that of the cases without the
    // joint, and no type passes on it; the lines under the table say why.
    emitted.clear();
    rw(5, 24, 1.0f);
    B_RPTSH2("DO ", 11, 0);
    const FixedSummaryEmitted& unknown = record("B_MB0031");
    EXPECT_EQ(unknown.fields[3], "without joint (joint cases not worked)");
    EXPECT_EQ(unknown.fields[4 + 6 * 4 + 2], "FAIL");         // type 5, 5200 against 5200
    EXPECT_EQ(unknown.fields[4 + 6 * 3 + 5], "not checked");  // type 4, no allowable
    ASSERT_TRUE(has("B_MB0093"));
    EXPECT_NE(record("B_MB0093").fields[0].find("the cases with the expansion joint set W"), std::string::npos);

    // The AD rule makes no joint-load check: every verdict of every type says so.
    for (const float notWorked : {0.0f, 1.0f}) {
        emitted.clear();
        rw(5, 24, notWorked);
        CURCOD() = 3.0f;
        B_RPTSH2("DO ", 11, 0);
        for (int t = 1; t <= 10; ++t) {
            EXPECT_EQ(record("B_MB0031").fields[4 + 6 * (t - 1) + 2], "not checked") << t;
            EXPECT_EQ(record("B_MB0031").fields[4 + 6 * (t - 1) + 5], "not checked") << t;
        }
        EXPECT_FALSE(has("B_MB0093"));
    }
}

TEST_F(FixedSummaryTest, JointDataPagesAndTheirClosingFields) {
    rw(1, 15, 1.0f);
    TTJCOM(ttjword::YieldMin) = 200.0f;  // shear limit 0.58 x 200 = 116
    TTJCOM(ttjword::AxialCapacity) = 2500.0f;  // 0.25 in2 x 10000 psi
    TTJCOM.setMethod(2);
    MASTARR(comp::Tubes, 9) = 2.0f;
    B_RPTSH2("DO ", 11, 0);
    B_RPTSH2("DO ", 12, 0);
    EXPECT_EQ(codes(), (Codes{"B_MB0027", "B_MB0028", "B_MB0029", "B_MB0030", "B_MB0031", "B_MB0156",
                              "B_MB0157", "B_MB0027", "B_MB0028", "B_MB0029", "B_MB0030", "B_MB0031",
                              "B_MB0156", "B_MB0157"}));
    // Three page starts per tubesheet, and the second B_MB0157 starts one more.
    EXPECT_EQ(count(report(), PageBreakLine), 7u);
    // The axial tube load At St is a force; the two positions after the
    // interface ratio and the temperature factor are filled by nothing.
    const FixedSummaryEmitted& data = record("B_MB0156");
    ASSERT_GE(data.fields.size(), 11u);
    EXPECT_EQ(data.fields[2], "2500 " + std::string(unitLabel(33, 1)));
    EXPECT_EQ(data.fields[8], "-");
    EXPECT_EQ(data.fields[10], "-");
    const FixedSummaryEmitted& closing = emitted.back();
    ASSERT_EQ(closing.fields.size(), 4u);
    EXPECT_EQ(closing.fields[2], "116 " + std::string(unitLabel(48, 1)));
    EXPECT_EQ(closing.fields[3], "NO TEMPERATURE FACTOR");

    emitted.clear();
    MASTARR(comp::Tubes, 9) = 4.0f;  // joint type 4: the shear limit, no note
    TTJCOM.setMethod(3);
    B_RPTSH2("DO ", 11, 0);
    const FixedSummaryEmitted& single = emitted.back();
    EXPECT_EQ(single.code, "B_MB0121");
    EXPECT_EQ(single.fields[single.fields.size() - 2], "116 " + std::string(unitLabel(48, 1)));
    EXPECT_EQ(single.fields.back(), " ");
}

TEST_F(FixedSummaryTest, PerCaseQuantitiesPrintUnderTheirHeadings) {
    // Every per-case word seeded 10 i + j (i 1 no joint, 2 joint; j 1 full,
    // 2 corroded), stored (1,1) (2,1) (1,2) (2,2): the columns no joint full,
    // no joint corroded, joint full, joint corroded print 11 12 21 22.
    struct Group {
        const char* record;
        int r, w;
        std::size_t field;  // first of the four fields
    };
    const Group groups[] = {
        {"B_MB0020", 3, 31, 51},  // joint loads
        {"B_MB0020", 1, 65, 56},  // governing pressures: bending shell side
        {"B_MB0020", 1, 91, 60},  // bending tube side
        {"B_MB0020", 3, 75, 64},  // shear shell side
        {"B_MB0020", 3, 79, 68},  // shear tube side
        {"B_MB0022", 4, 76, 36},  // L
        {"B_MB0022", 1, 15, 40},  // J
        {"B_MB0022", 1, 19, 53},  // Fq
        {"B_MB0022", 1, 27, 57},  // Pd
        {"B_MB0024", 1, 37, 40},  // P's
        {"B_MB0025", 5, 58, 18},  // tube-side pressure with J = 0
        {"B_MB0025", 1, 71, 31},  // P't
        {"B_MB0028", 4, 81, 7},   // Fs
        {"B_MB0028", 2, 67, 38},  // tube-side term T
        {"B_MB0028", 2, 71, 42},  // shell-side term S
        {"B_MB0030", 3, 31, 7},   // joint loads again
    };
    auto seed = [](int r, int w) {
        rw(r, w, 11.0f);
        rw(r, w + 1, 21.0f);
        rw(r, w + 2, 12.0f);
        rw(r, w + 3, 22.0f);
    };
    for (const Group& g : groups) seed(g.r, g.w);
    // The second scheme's governing pressures, and the rows of P's in the
    // shell-side table (row 2 of the 6 x 2 x 2 table at 1/41).
    seed(2, 23);
    seed(4, 11);
    seed(5, 54);  // the shell stiffness word, Ks / (10 pi)
    rw(1, 42, 11.0f);
    rw(1, 48, 21.0f);
    rw(1, 54, 12.0f);
    rw(1, 60, 22.0f);
    rw(4, 65, 1000.0f);  // joint spring rates formed: J of the joint columns prints
    rw(4, 66, 1000.0f);
    B_FXSUMO("DO ", 11, 0);
    auto expectColumns = [&](const std::string& code, std::size_t first) {
        SCOPED_TRACE(code + " field " + std::to_string(first));
        const FixedSummaryEmitted& e = record(code);
        ASSERT_GE(e.fields.size(), first + 4);
        const float want[] = {11.0f, 12.0f, 21.0f, 22.0f};
        for (std::size_t c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(std::stof(e.fields[first + c]), want[c]) << c;
    };
    for (const Group& g : groups) expectColumns(g.record, g.field);
    expectColumns("B_MB0024", 6);  // P's of the table agrees with the P's row
    // Ks, in Sj's unit, is formed beside a joint of some spring rate only:
    // "-" in the no-joint columns.
    {
        const FixedSummaryEmitted& e = record("B_MB0022");
        ASSERT_GE(e.fields.size(), 49u);
        EXPECT_EQ(e.fields[27], e.fields[44]) << "Ks in the unit of Sj";
        EXPECT_EQ(e.fields[45], "-");
        EXPECT_EQ(e.fields[46], "-");
        // The word keeps Es ts (Do - ts) / (10 L): Ks is 10 pi times it.
        EXPECT_NEAR(std::stof(e.fields[47]), 21.0 * 31.416, 0.5);  // printed to the unit
        EXPECT_NEAR(std::stof(e.fields[48]), 22.0 * 31.416, 0.5);
    }

    // No joint spring rate formed (0, a bellows no rule rates): the joint's
    // cases still ran, so their J (0 in a run: Sj L/(Sj L + ...)) prints;
    // where those cases were never formed (no joint: their tube lengths 0)
    // J is "-", the no-joint columns keep theirs.
    emitted.clear();
    rw(4, 65, 0.0f);
    rw(4, 66, 0.0f);
    B_FXSUMO("DO ", 11, 0);
    {
        const FixedSummaryEmitted& e = record("B_MB0022");
        ASSERT_GE(e.fields.size(), 44u);
        EXPECT_FLOAT_EQ(std::stof(e.fields[42]), 21.0f);
        EXPECT_FLOAT_EQ(std::stof(e.fields[43]), 22.0f);
        // ... while a joint of no spring rate has no stiffness term.
        for (std::size_t f = 45; f < 49; ++f) EXPECT_EQ(e.fields[f], "-") << f;
    }
    emitted.clear();
    rw(4, 77, 0.0f);
    rw(4, 79, 0.0f);
    B_FXSUMO("DO ", 11, 0);
    {
        const FixedSummaryEmitted& e = record("B_MB0022");
        ASSERT_GE(e.fields.size(), 44u);
        EXPECT_NE(e.fields[40], "-");
        EXPECT_NE(e.fields[41], "-");
        EXPECT_EQ(e.fields[42], "-");
        EXPECT_EQ(e.fields[43], "-");
    }
    rw(4, 77, 21.0f);
    rw(4, 79, 22.0f);
    // The second scheme prints its two governing pressures the same way.
    emitted.clear();
    rw(4, 75, 2.0f);
    B_FXSUMO("DO ", 11, 0);
    expectColumns("B_MB0055", 56);
    expectColumns("B_MB0055", 60);
}

// The check the MAWP table marks: the first failing column of the unit as
// built, the cases with the joint where the unit has one (those without say
// why it is there), else the cases without; by the page's own verdict, a
// compressive-side stress by its magnitude, equal to its limit holding.
// E4 has no joint: shell compressive -18694 against 4/95 16140 (full) fails;
// E1's joint cases hold (-161, -185) while its cases without joint fail.
TEST_F(FixedSummaryTest, FailedCheckOfTheUnitAsBuilt) {
    struct Case {
        const char* what;
        bool joint;
        float s1, s2, s3, s4;  // shell compressive side 2/59 to 2/62 (passes 1 to 4)
        float tensile4;        // shell tensile side of pass 4, 2/66
        float tubeTensile1;    // tube tensile side of pass 1, 3/11
        const char* name;
        float stress, limit;
        int pass;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"E4, no joint", false, -18694.0f, 0, -20333.0f, 0, 0, 0, "shell compressive", -18694.0f, 16140.0f, 1},
        {"at its limits", false, -16140.0f, 0, -15640.0f, 0, 0, 0, "", 0, 0, 0},
        {"corroded only", false, -16000.0f, 0, -15641.0f, 0, 0, 0, "shell compressive", -15641.0f, 15640.0f, 3},
        {"E1, joint holds", true, -16648.0f, -161.0f, -17480.0f, -185.0f, 0, 0, "", 0, 0, 0},
        {"joint case fails", true, 0, 0, 0, 0, 20016.0f, 0, "shell tensile", 20016.0f, 20015.0f, 4},
        {"no number fails", false, 0, 0, 0, 0, 0, nan, "tube tensile", nan, 13401.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COMPRSLT.A = {};
        TSASRES = {};
        rw(4, 95, 16140.0f);
        rw(5, 6, 15640.0f);
        rw(4, 96, 20015.0f);
        rw(4, 89, 13401.0f);
        for (int p = 1; p <= 4; ++p) TSASRES.fixedTubeCompressiveAllowable(p, 1) = 7726.0f;
        rw(4, 76, 186.5f);
        rw(4, 78, 187.1f);
        if (c.joint) {
            rw(4, 77, 187.9f);
            rw(4, 79, 188.0f);
        }
        rw(2, 59, c.s1);
        rw(2, 60, c.s2);
        rw(2, 61, c.s3);
        rw(2, 62, c.s4);
        rw(2, 66, c.tensile4);
        rw(3, 11, c.tubeTensile1);
        const fxcheck::FailedCheck f = fxcheck::failedCheck(1);
        EXPECT_EQ(f.name, c.name);
        EXPECT_EQ(f.pass, c.pass);
        if (std::isnan(c.stress)) EXPECT_TRUE(std::isnan(f.stress));
        else EXPECT_EQ(f.stress, c.stress);
        EXPECT_EQ(f.limit, c.limit);
    }
}

}  // namespace
}  // namespace pyrle
