// The TEMA tubesheet data page and the record builder, through the page
// recorder: record codes, field texts, page starts and message 197.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "services/results.h"
#include "output/unit_table.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "reports/shared/ts_record.h"
#include "support/field_record.h"
#include "support/recording_host.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using test::readFile;
using test::RecordingHost;
using test::TempDir;

struct TubesheetDataPageEmitted {
    std::string code;
    std::vector<std::string> fields;
};

using test::setVoc;

class TubesheetDataPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "TSDP"));
        ResetPageEmitter();
        ResetMessageMemory();
        RUNCTL.reportOff = 0;
        MASTARR = {};
        COMPRSLT.A = {};
        RUNSET(run::UnitSystem) = 1.0f;
        CURCMP() = 4.0f;
        OUTUNI(1);
        setVoc(6, 11, "Front tubesheet");
        setVoc(6, 12, "Rear tubesheet");
        setVoc(1, 52, "THE REQUIRED THICKNESS EXCEEDS THE TUBESHEET THICKNESS");
        ASSERT_TRUE(OpenResultLog((job.path() / "TSDP.RES").c_str()));
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            emitted.push_back(TubesheetDataPageEmitted{std::string(code), RecordFields(record)});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        CloseResultLog();
        RUNSET(run::UnitSystem) = 0.0f;
        CURCMP() = 0.0f;
        MASTARR = {};
        COMPRSLT.A = {};
    }
    static void word(std::int64_t n, float v) { COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1) = v; }
    std::string results() {
        CloseResultLog();
        return readFile(job.path() / "TSDP.RES");
    }
    std::string report() const { return readFile(job.path() / "TSDP.RVO"); }
    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    std::vector<std::string> codes() const {
        std::vector<std::string> c;
        for (const TubesheetDataPageEmitted& e : emitted) c.push_back(e.code);
        return c;
    }
    const TubesheetDataPageEmitted& record(const std::string& code) const {
        for (const TubesheetDataPageEmitted& e : emitted)
            if (e.code == code) return e;
        static const TubesheetDataPageEmitted none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }

    RecordingHost host;
    TempDir job;
    std::vector<TubesheetDataPageEmitted> emitted;
};

const std::string PageBreakLine = "------------------------------ Page Break ------------------------------";

TEST_F(TubesheetDataPageTest, WithoutFlangedExtensionTheLastRecordStartsThePageTwo) {
    MASTARR(comp::FrontTubesheet, ZTKS) = 2.0f;
    word(67, 150.0f);
    word(68, 75.5f);
    word(49, 300.0f);
    word(45, 1.5f);
    word(46, 2.0f);  // equal to the thickness: not short
    B_TSMATO("DO ", 11);
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_MB0043", "B_MB0045", "B_MB0046"}));
    EXPECT_EQ(count(report(), PageBreakLine), 2u);  // the heading, then page two before the last record

    const TubesheetDataPageEmitted& first = record("B_MB0043");
    ASSERT_EQ(first.fields.size(), 22u);
    EXPECT_EQ(first.fields[0], "Front tubesheet");
    EXPECT_EQ(first.fields[2], std::string(unitLabel(28, 1)));
    EXPECT_EQ(first.fields[3], "150");
    EXPECT_EQ(first.fields[4], "75.5");
    EXPECT_EQ(first.fields[15], "300");

    const TubesheetDataPageEmitted& thickness = record("B_MB0045");
    ASSERT_EQ(thickness.fields.size(), 13u);
    EXPECT_EQ(thickness.fields[2], "1.5000");  // thicknesses keep four decimals (US)
    EXPECT_EQ(thickness.fields[4], " ");  // not short: a blank
    EXPECT_EQ(count(results(), "Message,"), 0u);
}

TEST_F(TubesheetDataPageTest, FlangedExtensionEndsThePageOneAndPrintsMomentsInThousands) {
    RUNSET(run::UnitSystem) = 2.0f;  // SI: moments in thousands
    OUTUNI(2);
    MASTARR(comp::RearTubesheet, ZTKS) = 20.0f;
    word(75, 12.0f);
    word(72, 500.0f);
    word(56, 400.0f);
    word(47, 250000.0f);
    word(48, -3000.0f);
    word(54, 2000.0f);
    word(95, 0.5f);
    B_TSMATO("DO ", 12);
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_MB0043", "B_MB0047", "B_MB0045", "B_MB0046"}));
    EXPECT_EQ(count(report(), PageBreakLine), 2u);  // heading, then after B_MB0047

    const TubesheetDataPageEmitted& ext = record("B_MB0047");
    // Value and unit label join into one field: 1 name, 4 joined pairs, the
    // ratio, 5 joined pairs, the joined extension thickness, the label, 4 pressures.
    ASSERT_EQ(ext.fields.size(), 1u + 4u + 1u + 5u + 1u + 1u + 4u);
    EXPECT_EQ(ext.fields[5], "1.25");  // A / G = 500 / 400
    const std::string moment(unitLabel(32, 2));
    EXPECT_EQ(ext.fields[7], "250 " + moment);   // 250000 / 1000
    EXPECT_EQ(ext.fields[8], "-3 " + moment);    // -3000 / 1000
    EXPECT_EQ(ext.fields[10], "2 " + moment);  // 2000 / 1000

    // Word 95 prints for the rear tubesheet; word 66 not above 0 prints "-".
    const TubesheetDataPageEmitted& last = record("B_MB0046");
    EXPECT_EQ(last.fields[10], "0.5");
    EXPECT_EQ(last.fields[11], "0.5");
    EXPECT_EQ(last.fields[13], "-");
    // Word 75 above 0 with word 77 not 1: the PBs/PBt texts.
    EXPECT_EQ(last.fields[15], "    PBs=");
    EXPECT_EQ(last.fields[18], "> P=Ps / P=Ps-PBs=");
}

TEST_F(TubesheetDataPageTest, RatioWithoutDiameterPrintsADash) {
    word(75, 1.0f);
    word(72, 500.0f);
    word(56, 0.0f);
    B_TSMATO("DO ", 11);
    EXPECT_EQ(record("B_MB0047").fields[5], "-");
}

TEST_F(TubesheetDataPageTest, ShortThicknessTextAndMessageOncePerComponent) {
    MASTARR(comp::FrontTubesheet, ZTKS) = 2.0f;
    word(46, 2.0001f);  // short by a hair
    B_TSMATO("DO ", 11);
    B_TSMATO("DO ", 11);
    MASTARR(comp::FrontTubesheetRecord, ZTKS) = 2.0f;
    word(46, std::nanf(""));  // no comparison possible: short, never passed
    B_TSMATO("DO ", 13);
    EXPECT_EQ(record("B_MB0045").fields[4], "THE REQUIRED THICKNESS EXCEEDS THE TUBESHEET THICKNESS");
    EXPECT_EQ(emitted.back().code, "B_MB0046");
    EXPECT_EQ(CURCMP(), 4.0f);  // the caller's component is back
    const std::string res = results();
    EXPECT_EQ(count(res, "Message,Warning; 197;11;"), 1u);
    EXPECT_EQ(count(res, "Message,Warning; 197;13;"), 1u);
}

TEST_F(TubesheetDataPageTest, CodeThicknessOnlyPrintsTheTextWithoutMessage) {
    TSMETH() = 1.0f;
    MASTARR(comp::FrontTubesheet, ZTKS) = 2.0f;
    word(45, 3.0f);
    B_TSMATO("DO ", 11);
    EXPECT_NE(record("B_MB0045").fields[4], " ");
    EXPECT_EQ(count(results(), "Message,"), 0u);
}

TEST_F(TubesheetDataPageTest, OtherModeStartsOnePageOnly) {
    word(75, 1.0f);
    B_TSMATO("LO ", 11);
    EXPECT_EQ(codes().size(), 4u);
    EXPECT_EQ(count(report(), PageBreakLine), 1u);
}

TEST_F(TubesheetDataPageTest, PressureLabelsByConfiguration) {
    struct Case {
        float w77, w75;
        const char* shell;
        const char* shellTotal;
        const char* tube;
    };
    const Case cases[] = {{1, 0, "    PB =", "     P = Ps + PB =", "    PB ="},
                          {3, 0, "    PBs=", "> P=Ps / P=Ps-PBs=", "    PBt="},
                          {1, 5, "    PB =", "     P = Ps + PB =", "    PB ="},
                          {2, 0, "P = Ps =", "             ", "P = Pt ="}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w77);
        emitted.clear();
        word(77, c.w77);
        word(75, c.w75);
        word(67, 11.0f);
        word(80, 12.0f);
        word(100, 13.0f);
        B_TSMATO("DO ", 11);
        const TubesheetDataPageEmitted& last = emitted.back();
        ASSERT_EQ(last.code, "B_MB0046");
        ASSERT_EQ(last.fields.size(), 27u);
        EXPECT_EQ(last.fields[15], c.shell);
        EXPECT_EQ(last.fields[18], c.shellTotal);
        EXPECT_EQ(last.fields[21], c.tube);
        EXPECT_EQ(last.fields[16], c.w77 == 1 ? "12" : c.w77 == 3 ? "0" : "11");
    }
}

TEST_F(TubesheetDataPageTest, AreaVariantOfTheLastRecord) {
    word(104, 3.5f);
    word(105, 7.0f);
    B_TSMATO("DO ", 11);
    const TubesheetDataPageEmitted& last = emitted.back();
    ASSERT_EQ(last.code, "B_MB0058");
    EXPECT_EQ(last.fields[4], "3.5 " + std::string(unitLabel(3, 1)));
    EXPECT_EQ(last.fields[6], "7");
}

TEST_F(TubesheetDataPageTest, SecondMaterialSelectsTheTwoMaterialRecord) {
    MASTARR(comp::FrontTubesheetRecord, ZMAT) = 1668.0f;  // "Graphite"
    B_TSMATO("DO ", 11);
    const TubesheetDataPageEmitted& first = record("B_MB0087");
    ASSERT_EQ(first.fields.size(), 23u);
    EXPECT_EQ(first.fields[2], "Graphite");
}

TEST(TsRecord, TextsFillTheirWidthAndLoseMarks) {
    TsRecord r("DN ");
    r.text("C00L10", std::string("ab\x03" "c\x19") + std::string(1, '\0') + "d").text("W00L06", "xyz");
    r.dash().value("E00L2200", std::nanf(""));
    const std::string_view line = OUTREC.field.view();
    EXPECT_EQ(line.substr(0, line.find(RecordEnd) + 1),
              std::string("ab c  d   \x03xyz\x03-\x03-\x03\x19"));
}

}  // namespace
}  // namespace pyrle
