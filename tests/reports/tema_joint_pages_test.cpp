// The TEMA-type expansion joint's summary and row tables through the page
// recorder: the limit marks, the blocks no calculation fills ("-" and no
// rows), the bounded row count and the column of the second table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/outrec.h"
#include "data/run.h"
#include "data/tubesheet_report_records.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "support/field_record.h"
#include "support/recording_host.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using test::readFile;

struct TemaJointPagesEmitted {
    std::string code;
    std::vector<std::string> fields;
};

using test::setVoc;

class TemaJointPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "TEJS"));
        ResetPageEmitter();
        RUNCTL.reportOff = 0;
        ResetTubesheetReportRecords();
        RUNSET(run::UnitSystem) = 1.0f;
        OUTUNI(1);
        setVoc(1, 61, "Result set 1");
        setVoc(1, 62, "Result set 2");
        setVoc(1, 110, "Note 110");
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            emitted.push_back(TemaJointPagesEmitted{std::string(code), RecordFields(record)});
        });
        TEJDAT.filled = true;
        TEJDAT.allowable = 12.0f;  // S: 1.5 S = 18
        TEJDAT.limitL3 = 30.0f;
    }
    void TearDown() override {
        SetPageRecorder({});
        ResetTubesheetReportRecords();
        RUNSET(run::UnitSystem) = 0.0f;
    }
    std::vector<std::string> codes() const {
        std::vector<std::string> c;
        for (const TemaJointPagesEmitted& e : emitted) c.push_back(e.code);
        return c;
    }
    const TemaJointPagesEmitted& record(const std::string& code) const {
        for (const TemaJointPagesEmitted& e : emitted)
            if (e.code == code) return e;
        static const TemaJointPagesEmitted none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }
    // The mark field of pair k of B_TE0007.
    std::string mark(int k) const { return record("B_TE0007").fields.at(11 + 4 * (k - 1) + 3); }
    std::string report() const { return readFile(job.path() / "TEJS.RVO"); }

    test::RecordingHost host;
    test::TempDir job;
    std::vector<TemaJointPagesEmitted> emitted;
};

const std::string ComponentBreak = "------------------------- Component Break --------------------------";

TEST_F(TemaJointPagesTest, UnfilledBlocksPrintDashesAndNoMarks) {
    TEJSTR.pairs(2, 2) = 100.0f;  // not filled: not read
    TEJDAT.stiffness(1) = 5.0f;
    B_TEJSMO("DO ");
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_TE0006", "B_TE0007"}));
    EXPECT_NE(report().find(ComponentBreak), std::string::npos);
    const TemaJointPagesEmitted& data = record("B_TE0006");
    ASSERT_EQ(data.fields.size(), 22u);
    EXPECT_EQ(data.fields[20], "-");
    EXPECT_EQ(data.fields[21], "-");
    const TemaJointPagesEmitted& stresses = record("B_TE0007");
    ASSERT_EQ(stresses.fields.size(), 39u);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(stresses.fields[i], "-");
    // The limits still print: L3 for P1, 1.5 S for P2 and P3.
    EXPECT_EQ(stresses.fields[13], "30");
    EXPECT_EQ(stresses.fields[17], "18");
    EXPECT_EQ(stresses.fields[21], "18");
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(mark(k), " ");
}

// No calculation of a run fills the joint data: the data page and the limits
// of both pages print "-", never a zero taken for a value.
TEST_F(TemaJointPagesTest, UnfilledJointDataPrintsDashes) {
    TEJDAT.filled = false;
    TEJDAT.diameter = 12.0f;
    B_TEJSMO("DO ");
    const TemaJointPagesEmitted& data = record("B_TE0006");
    ASSERT_EQ(data.fields.size(), 22u);
    for (std::size_t i = 0; i < data.fields.size(); ++i) EXPECT_EQ(data.fields[i], "-") << "field " << i + 1;
    const TemaJointPagesEmitted& stresses = record("B_TE0007");
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(stresses.fields.at(11 + 4 * (k - 1) + 2), "-") << "limit of P" << k;
    emitted.clear();
    B_TEJTBO("DO ", 1);
    EXPECT_EQ(record("B_TE0001").fields[1], "-");
    EXPECT_EQ(record("B_TE0001").fields[2], "-");
}

TEST_F(TemaJointPagesTest, MarksStrictlyAboveTheLimitAndWhereNoCheckCanBeMade) {
    TEJSTR.filled = true;
    TEJDAT.stiffnessFilled = true;
    TEJDAT.stiffness(1) = 5.0f;
    TEJDAT.stiffness(2) = 7.0f;
    const float pairs[7][2] = {
        {30.0f, 30.0f},          // P1: 30 is not above L3 = 30
        {10.0f, 20.0f},          // P2: 20 above 1.5 S = 18
        {18.0f, -40.0f},         // P3: the larger, 18, is not above 18
        {31.0f, -5.0f},          // P4: above L3
        {std::nanf(""), 1.0f},   // P5: cannot be compared
        {0.0f, 0.0f},            // P6
        {29.0f, 30.5f},          // P7: above L3
    };
    for (int k = 1; k <= 7; ++k) {
        TEJSTR.pairs(1, k) = pairs[k - 1][0];
        TEJSTR.pairs(2, k) = pairs[k - 1][1];
    }
    B_TEJSMO("DO ");
    const std::vector<std::string> marks{" ", "***", " ", "***", "***", " ", "***"};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(mark(k), marks[k - 1]) << "P" << k;
    const TemaJointPagesEmitted& data = record("B_TE0006");
    EXPECT_EQ(data.fields[7], "0.0000 in");  // a length of 0 keeps the decimals of the others
    EXPECT_EQ(data.fields[20].substr(0, 1), "7");  // the second stiffness first
    EXPECT_EQ(data.fields[21].substr(0, 1), "5");
}

TEST_F(TemaJointPagesTest, RowTablesWithoutFilledRowsPrintTheirHeadingsOnly) {
    TEJSTR.rowCount = 3.0f;
    B_TEJTBO("DO ", 1);
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_TE0001", "B_TE0002"}));
    const TemaJointPagesEmitted& heading = record("B_TE0001");
    ASSERT_EQ(heading.fields.size(), 5u);
    EXPECT_EQ(heading.fields[0], "Result set 1");
    EXPECT_EQ(heading.fields[1], "18");
    EXPECT_EQ(heading.fields[2], "30");
    EXPECT_EQ(heading.fields[3], " ");
}

TEST_F(TemaJointPagesTest, RowCountIsBoundedByTheTable) {
    TEJSTR.filled = true;
    TEJROW.filled = true;
    struct Case {
        float n;
        std::size_t rows;
    };
    for (const Case& c : {Case{2.9f, 2}, Case{50.0f, 50}, Case{75.0f, 50}, Case{-3.0f, 0}, Case{0.0f, 0},
                          Case{std::nanf(""), 0}, Case{INFINITY, 50}}) {
        SCOPED_TRACE(c.n);
        emitted.clear();
        TEJSTR.rowCount = c.n;
        B_TEJTBO("DO ", 1);
        ASSERT_EQ(emitted.size(), 2 + 2 * c.rows);
        EXPECT_EQ(emitted[0].code, "B_TE0001");
        EXPECT_EQ(emitted[1 + c.rows].code, "B_TE0002");
    }
}

TEST_F(TemaJointPagesTest, SecondIndexTakesColumnTwoAndItsHeading) {
    TEJSTR.filled = true;
    TEJROW.filled = true;
    TEJSTR.rowCount = 1.0f;
    TEJROW.flag = 1;
    TejRow::Row& row = TEJROW.rows(1);
    row.number = 7;
    std::memcpy(row.text.c, "Outer knuckle", 13);
    for (std::int64_t k = 1; k <= 6; ++k) {
        row.first(k, 1) = static_cast<float>(k);
        row.first(k, 2) = static_cast<float>(10 * k);
    }
    for (std::int64_t k = 1; k <= 4; ++k) row.second(k, 2) = static_cast<float>(100 * k);
    row.marks(1, 2) = '*';
    row.marks(2, 2) = '#';
    for (std::int64_t index : {2, 5}) {
        SCOPED_TRACE(index);
        emitted.clear();
        B_TEJTBO("DO ", index);
        ASSERT_EQ(codes(), (std::vector<std::string>{"B_TE0001", "B_TE0003", "B_TE0002", "B_TE0004"}));
        const bool two = index == 2;
        EXPECT_EQ(emitted[0].fields[0], two ? "Result set 2" : "Result set 1");
        EXPECT_EQ(emitted[0].fields[3], "Note 110");
        const std::vector<std::string>& first = emitted[1].fields;
        ASSERT_EQ(first.size(), 9u);
        EXPECT_EQ(first[0], "7");
        EXPECT_EQ(first[2], two ? "10" : "1");
        EXPECT_EQ(first[7], two ? "60" : "6");
        EXPECT_EQ(first[8], two ? "*" : " ");
        const std::vector<std::string>& second = emitted[3].fields;
        ASSERT_EQ(second.size(), 7u);
        EXPECT_EQ(second[5], two ? "400" : "0");
        EXPECT_EQ(second[6], two ? "#" : " ");
    }
}

}  // namespace
}  // namespace pyrle
