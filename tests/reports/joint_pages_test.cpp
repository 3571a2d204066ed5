// The thick-walled expansion joint's report through the page recorder: the
// two passes and their break, the geometry record, the corroded thicknesses,
// the fatigue record code, the load-case limits and the fixed-tubesheet block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "data/fixed_tubesheet_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "services/result_store.h"
#include "support/field_record.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

using test::readFile;

struct JointPagesEmitted {
    std::string code;
    std::vector<std::string> fields;
};

template <const VocLayout& L>
void jointSetVoc(VocArea<L>& area, int group, std::int64_t entry, std::string_view text) {
    const std::int64_t at = vocOffset(L, group, entry);
    setPadded(area.area.c + at - 1, static_cast<std::size_t>(L[group - 1].width), text);
}

class JointPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "EXJL"));
        ResetResultStore();
        ResetPageEmitter();
        RUNCTL.reportOff = 0;
        MASTARR = {};
        INPARR = {};
        TSHRES = {};
        COMPRSLT.A = {};
        RUNSET(run::UnitSystem) = 1.0f;
        OUTUNI(1);
        jointSetVoc(VOCTXT.BVOD, 4, 2, "Uncorroded");
        jointSetVoc(VOCTXT.BVOD, 4, 3, "Corroded");
        jointSetVoc(VOCTXT.BVOD, 2, 105, "Inner element");
        jointSetVoc(VOCTXT.BVOD, 2, 106, "Outer element");
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            emitted.push_back(JointPagesEmitted{std::string(code), RecordFields(record)});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        files::close(ResultStoreUnit);
        RUNSET(run::UnitSystem) = 0.0f;
        MASTARR = {};
        INPARR = {};
        TSHRES = {};
        COMPRSLT.A = {};
    }
    // Stores component 118 or 119 from set B with the given words r/w.
    struct W {
        int r, w;
        float v;
    };
    static void store(std::int64_t component, std::initializer_list<W> words) {
        std::memset(&COMPRSLT.B, 0, sizeof COMPRSLT.B);
        for (const W& w : words) COMPRSLT.B(w.w, w.r) = w.v;
        std::int64_t status = -1;
        DSKIO(2, 1, 6, component, status);
        ASSERT_EQ(status, 0);
    }
    std::vector<std::string> codes() const {
        std::vector<std::string> c;
        for (const JointPagesEmitted& e : emitted) c.push_back(e.code);
        return c;
    }
    const JointPagesEmitted& record(const std::string& code, int nth = 0) const {
        for (const JointPagesEmitted& e : emitted)
            if (e.code == code && nth-- == 0) return e;
        static const JointPagesEmitted none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }
    std::string report() const { return readFile(job.path() / "EXJL.RVO"); }
    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    std::int64_t run() {
        std::int64_t status = -7;
        B_EXJLCO("DO ", status);
        return status;
    }

    test::RecordingHost host;
    test::TempDir job;
    std::vector<JointPagesEmitted> emitted;
};

const std::string JointComponentBreak = "------------------------- Component Break --------------------------";
const std::string JointPageBreak = "------------------------------ Page Break ------------------------------";

const std::vector<std::string> PassCodes(std::string geometry, std::string fatigue) {
    return {"B_MA0022", "B_MA0117", geometry, "B_MA0120", "B_MA0023", "B_MA0039",
            "B_MA0096", fatigue,    "B_MA0040", "B_MA0040"};
}

TEST_F(JointPagesTest, BothPassesWithOneBreakBetweenThem) {
    store(118, {{5, 24, 2.0f}, {5, 25, 2.0f}});
    store(119, {{5, 24, 2.0f}, {5, 25, 2.0f}});
    EXPECT_EQ(run(), 0);
    std::vector<std::string> both = PassCodes("B_MA0118", "B_MA0007");
    const std::vector<std::string> second = both;
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(codes(), both);
    // Two pages of the first half and three of the load cases, per pass.
    EXPECT_EQ(count(report(), JointPageBreak), 10u);
    EXPECT_EQ(count(report(), JointComponentBreak), 1u);
    EXPECT_EQ(record("B_MA0022", 0).fields.size(), 83u);
    EXPECT_EQ(record("B_MA0022", 0).fields[0], "Uncorroded");
    EXPECT_EQ(record("B_MA0022", 1).fields[0], "Corroded");
    EXPECT_EQ(record("B_MA0117").fields.size(), 14u);
    EXPECT_EQ(record("B_MA0120").fields.size(), 11u);
    EXPECT_EQ(record("B_MA0023").fields.size(), 64u);
    EXPECT_EQ(record("B_MA0039").fields.size(), 59u);
    EXPECT_EQ(record("B_MA0096").fields.size(), 67u);
    EXPECT_EQ(record("B_MA0007").fields.size(), 35u);
    EXPECT_EQ(record("B_MA0040").fields.size(), 117u);
}

TEST_F(JointPagesTest, MissingResultSets) {
    // Only the uncorroded set: its pass, the break, and the status of 119.
    store(118, {});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(codes(), PassCodes("B_MA0123", "B_MA0007"));
    EXPECT_EQ(count(report(), JointComponentBreak), 1u);
}

TEST_F(JointPagesTest, NoUncorrodedSetStillBreaksAndPrintsTheCorrodedPass) {
    store(119, {});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(codes(), PassCodes("B_MA0123", "B_MA0007"));
    EXPECT_EQ(record("B_MA0022").fields[0], "Corroded");
    const std::string rvo = report();
    EXPECT_LT(rvo.find(JointComponentBreak), rvo.find(JointPageBreak));
}

TEST_F(JointPagesTest, GeometryRecordByTheTwoLengths) {
    struct Case {
        float first, second;
        const char* code;
        std::size_t fields;
        bool labelled;
    };
    const Case cases[] = {
        {2.0f, 2.0f, "B_MA0118", 10, true},  {2.0f, 3.0f, "B_MA0119", 20, true},
        {0.0f, 3.0f, "B_MA0121", 7, false},  {-1.0f, 3.0f, "B_MA0121", 7, false},
        {2.0f, 0.0f, "B_MA0122", 13, false}, {0.0f, 0.0f, "B_MA0123", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        emitted.clear();
        ResetResultStore();
        store(118, {{5, 24, c.first}, {5, 25, c.second}, {6, 17, 7.0f}, {6, 4, 0.25f}});
        run();
        const JointPagesEmitted& g = emitted.at(2);
        EXPECT_EQ(g.code, c.code);
        ASSERT_EQ(g.fields.size(), c.fields);
        EXPECT_EQ(g.fields[0] == "Uncorroded", c.labelled);
        EXPECT_EQ(g.fields.back(), "0.2500");  // 6/4 closes every variant (F00L4400)
    }
}

TEST_F(JointPagesTest, CorrodedPassTakesItsThicknessesFromTheMasterArray) {
    // Uncorroded: T1 = 5/17, T2 = 5/19, ID = 5/33; corroded: MASTARR(130, 18)
    // and (130, 19), ID = 5/34. B_MA0117 repeats T1 as its second field.
    const std::initializer_list<W> words{{5, 17, 1.25f}, {5, 19, 1.5f}, {5, 33, 40.0f}, {5, 34, 40.25f},
                                         {4, 45, 0.5f},  {4, 52, 0.25f}, {4, 47, 3.0f},  {6, 28, 0.875f}};
    store(118, words);
    store(119, words);
    cells::JointCorrodedThickness() = 1.125f;
    cells::JointCorrodedOuterThickness() = 1.375f;
    run();
    const JointPagesEmitted& uncorroded = record("B_MA0022", 0);
    const JointPagesEmitted& corroded = record("B_MA0022", 1);
    EXPECT_EQ(uncorroded.fields[3], "1.25");
    EXPECT_EQ(uncorroded.fields[9], "1.5");
    EXPECT_EQ(uncorroded.fields[10], "40.0");  // F00L8200: up to four decimals in US units
    EXPECT_EQ(corroded.fields[3], "1.125");
    EXPECT_EQ(corroded.fields[9], "1.375");
    EXPECT_EQ(corroded.fields[10], "40.25");
    EXPECT_EQ(record("B_MA0117", 0).fields[1], "1.25 in");
    EXPECT_EQ(record("B_MA0117", 1).fields[1], "1.125 in");
    // The length corrections g1 and g2 are ratios: no length unit.
    EXPECT_EQ(record("B_MA0117", 0).fields[12], "0.875");
    EXPECT_EQ(record("B_MA0117", 0).fields[13], "0.0");
    // Held in millions: 4/45 and 4/52 print in full; 4/47 as stored.
    EXPECT_EQ(uncorroded.fields[55], "500000.0");
    EXPECT_EQ(uncorroded.fields[56], "250000.00");
    EXPECT_EQ(uncorroded.fields[65], "3.0");
}

TEST_F(JointPagesTest, FatigueRecordCodeByUnitSystem) {
    for (float units : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(units);
        emitted.clear();
        ResetResultStore();
        RUNSET(run::UnitSystem) = units;
        store(118, {});
        run();
        EXPECT_EQ(emitted.at(7).code, units == 1.0f ? "B_MA0007" : "B_MA0006");
    }
}

TEST_F(JointPagesTest, LoadCaseLimitsByTheFactors) {
    // 5/81 = 100 and 5/80 = 70; factor A not given (1.5), B = 2.
    // C = 0: cases 1, 5, 6, 7 take 5/80; case 2 1.5 x 100; cases 3, 4 2 x 100.
    // C = 2.5: cases 1, 5, 6, 7 take 2.5 x 100 = 250.
    MASTARR(comp::ExpansionJoint, col::CaseThreeFourStressFactor) = 2.0f;
    for (float c : {0.0f, 2.5f}) {
        SCOPED_TRACE(c);
        emitted.clear();
        ResetResultStore();
        MASTARR(comp::ExpansionJoint, col::OtherCasesStressFactor) = c;
        store(118, {{5, 81, 100.0f}, {5, 80, 70.0f}, {3, 100, 0.75f}, {1, 64, 12.0f}});
        run();
        const std::string o = c > 0.0f ? "250" : "70";
        const std::vector<std::string> limits{o, "150", "200", "200", o, o, o};
        for (int table = 0; table < 2; ++table) {
            const JointPagesEmitted& t = record("B_MA0040", table);
            ASSERT_EQ(t.fields.size(), 117u);
            EXPECT_EQ(t.fields[1], table == 0 ? "Inner" : "Outer");  // five characters of the heading
            for (int block = 0; block < 2; ++block) {
                const std::size_t at = 1 + 58 * block;
                EXPECT_EQ(std::vector<std::string>(t.fields.begin() + at + 9, t.fields.begin() + at + 16), limits);
            }
        }
        // First table, first block: stress 1/64, then the repeated 3/100 seven times.
        const JointPagesEmitted& first = record("B_MA0040", 0);
        EXPECT_EQ(first.fields[3], "12");
        for (std::size_t i = 45; i < 52; ++i) EXPECT_EQ(first.fields[i], "0.75");
    }
}

TEST_F(JointPagesTest, FixedTubesheetBlockInTheFixedCaseOrder) {
    INPARR(in::PerCaseConditions) = 2.0f;
    for (int i = 1; i <= 4; ++i) INPARR(1957 + i) = 300.0f;  // conditions 1 to 4 given (tube metal temperature)
    INPARR(in::GivenJointSpringRateCorroded) = 5000.0f;  // the corroded joint's given spring rate
    for (std::int64_t n = 1; n <= 7; ++n) {
        TSHRES.shellTemperature(n) = 100.0f + static_cast<float>(n);
        TSHRES.tubeTemperature(n) = 200.0f + static_cast<float>(n);
    }
    for (std::int64_t i = 1; i <= 4; ++i) {
        TSHRES.pd(1, 2, i) = 10.0f * static_cast<float>(i);  // uncorroded, pass 2
        TSHRES.pd(2, 4, i) = -1.0f * static_cast<float>(i);  // corroded, pass 4
        TSHRES.expansion(i) = 0.5f * static_cast<float>(i);
    }
    store(118, {});
    store(119, {});
    run();
    const JointPagesEmitted& first = record("B_MA0019", 0);
    ASSERT_EQ(first.fields.size(), 92u);
    EXPECT_EQ(first.fields[4], "-");  // item 1398 not given
    const std::vector<std::string> shell{"104.00", "102.00", "101.00", "103.00", "106.00", "105.00", "107.00"};
    EXPECT_EQ(std::vector<std::string>(first.fields.begin() + 8, first.fields.begin() + 15), shell);
    EXPECT_EQ(first.fields[15], "204.00");
    EXPECT_EQ(first.fields[21], "207.00");
    // Pd of conditions 1, -, -, -, 3, 2, 4; then the differential expansion.
    const std::vector<std::string> pd{"10.00", "-", "-", "-", "30.00", "20.00", "40.00"};
    EXPECT_EQ(std::vector<std::string>(first.fields.begin() + 22, first.fields.begin() + 29), pd);
    const std::vector<std::string> dl{"0.5000", "-", "-", "-", "1.5000", "1.0000", "2.0000"};
    EXPECT_EQ(std::vector<std::string>(first.fields.begin() + 29, first.fields.begin() + 36), dl);
    const JointPagesEmitted& second = record("B_MA0019", 1);
    EXPECT_EQ(second.fields[4], "5000");
    EXPECT_EQ(second.fields[22], "-1.00");
    EXPECT_EQ(second.fields[27], "-2.00");

    // Condition 4 not given: case 7 takes the governing Pd printed above and
    // its column prints "-".
    emitted.clear();
    INPARR(1961) = 0.0f;
    run();
    const JointPagesEmitted& three = record("B_MA0019", 0);
    EXPECT_EQ(std::vector<std::string>(three.fields.begin() + 8, three.fields.begin() + 15),
              (std::vector<std::string>{"104.00", "102.00", "101.00", "103.00", "106.00", "105.00", "-"}));
    EXPECT_EQ(three.fields[21], "-");
    EXPECT_EQ(std::vector<std::string>(three.fields.begin() + 22, three.fields.begin() + 29),
              (std::vector<std::string>{"10.00", "-", "-", "-", "30.00", "20.00", "-"}));
    EXPECT_EQ(std::vector<std::string>(three.fields.begin() + 29, three.fields.begin() + 36),
              (std::vector<std::string>{"0.5000", "-", "-", "-", "1.5000", "1.0000", "-"}));

    // Item 1105 = 2 takes the block away again.
    emitted.clear();
    INPARR(in::TestAsDesign) = 2.0f;
    run();
    EXPECT_EQ(record("B_MA0023").fields.size(), 64u);
}

// Each ring point's seven ranges end with a verdict row, |range| <= limit per
// case: E1 corroded, case 5 at a: 60,039 against 60,045 psi passes; a range of
// -60,046 at b fails by its magnitude, as does one that is no number.
TEST_F(JointPagesTest, EachStressRangeHasItsVerdict) {
    store(118, {{1, 47, 60039.0f}, {5, 63, 60045.0f},    // a, case 5
                {1, 54, -60046.0f}, {5, 70, 60045.0f},   // b, case 5
                {1, 50, -60045.0f}, {5, 66, 60045.0f},   // b, case 1: at its limit
                {1, 58, NAN}, {5, 74, 60045.0f}});       // r*, case 2
    run();
    const JointPagesEmitted& ranges = record("B_MA0096");
    ASSERT_EQ(ranges.fields.size(), 67u);
    // label, unit; then per point 7 ranges, 7 limits, 7 verdicts
    const auto verdict = [&](int point, int loadCase) {
        return ranges.fields[static_cast<std::size_t>(2 + 21 * point + 14 + loadCase - 1)];
    };
    EXPECT_EQ(verdict(0, 5), "OK");
    EXPECT_EQ(verdict(1, 5), "FAIL");
    EXPECT_EQ(verdict(1, 1), "OK");
    EXPECT_EQ(verdict(2, 2), "FAIL");
    EXPECT_EQ(verdict(0, 1), "OK");  // 0 against a limit of 0
}

TEST_F(JointPagesTest, HoopStressesAndLivesEndWithTheirVerdicts) {
    // Limits: case 1 takes 5/80 = 70, case 2 1.5 x 5/81 = 150.
    // Inner element, first point: |12| <= 70 OK; |-151| > 150 FAIL.
    // Lives against the 2000 cycles asked: 14039 and 62035 reach them, 1500 does not.
    store(118, {{5, 81, 100.0f}, {5, 80, 70.0f}, {1, 64, 12.0f}, {1, 65, -151.0f},
                {5, 55, 14039.0f}, {5, 56, 1500.0f}, {5, 57, 62035.0f}, {5, 58, 2000.0f}});
    run();
    const JointPagesEmitted& hoop = record("B_MA0040", 0);
    ASSERT_EQ(hoop.fields.size(), 117u);
    // label; heading, unit, 7 stresses, 7 limits, then the 7 verdicts
    EXPECT_EQ(hoop.fields[17], "OK");
    EXPECT_EQ(hoop.fields[18], "FAIL");
    const JointPagesEmitted& fatigue = record("B_MA0007");
    ASSERT_EQ(fatigue.fields.size(), 35u);
    EXPECT_EQ((std::vector<std::string>(fatigue.fields.begin() + 32, fatigue.fields.end())),
              (std::vector<std::string>{"OK", "not met", "OK"}));
}

TEST_F(JointPagesTest, DashesOfTheValuesThatDoNotApply) {
    store(118, {{5, 85, 0.0f}, {5, 84, 30.0f}, {5, 57, 0.0f}, {5, 56, 1000000.0f}});
    run();
    const JointPagesEmitted& ranges = record("B_MA0096");
    EXPECT_EQ(ranges.fields[65], "-");
    EXPECT_EQ(ranges.fields[66], "30.00");
    const JointPagesEmitted& fatigue = record("B_MA0007");
    EXPECT_EQ(fatigue.fields[27], "1000000");
    EXPECT_EQ(fatigue.fields[28], "-");
    EXPECT_EQ(fatigue.fields[34], "-");  // no life, no verdict
}

}  // namespace
}  // namespace pyrle
