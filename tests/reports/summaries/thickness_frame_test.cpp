// The frame of the required-thickness pages: what it hands every page, the
// page break, the dispatch by geometry kind and the closing records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/summaries/summaries.h"
#include "reports/summaries/thickness_frame.h"
#include "services/system_services.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

std::vector<std::string> g_log;
std::vector<ThicknessFrame> g_frames;

template <const char* Name>
void writerDouble(const ThicknessFrame& frame) {
    g_log.push_back(Name);
    g_frames.push_back(frame);
}
constexpr char Cylinder[] = "cylinder", Bolted[] = "bolted cover", Formed[] = "formed head", Flat[] = "flat end",
               Dished[] = "dished cover", Cone[] = "cone", Hemisphere[] = "hemisphere", Appendix[] = "appendix 1-4(f)";

std::vector<std::string> fields(std::string_view record) {
    std::vector<std::string> out;
    const std::size_t end = record.find('\x19');
    std::string_view body = record.substr(0, end);
    while (!body.empty()) {
        const std::size_t sep = body.find('\x03');
        out.emplace_back(body.substr(0, sep));
        if (sep == std::string_view::npos) break;
        body.remove_prefix(sep + 1);
    }
    return out;
}

class ThicknessFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunRecords();
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job_.str() + "JOB1.RVT", "2", "BATCH", "REPORT1"));
        ResetPageEmitter();
        LANGCD.page.set("ENG");
        thicknessPageWriters = {&writerDouble<Cylinder>, &writerDouble<Bolted>,     &writerDouble<Formed>,
                                &writerDouble<Flat>,     &writerDouble<Dished>,     &writerDouble<Cone>,
                                &writerDouble<Hemisphere>, &writerDouble<Appendix>};
        SetPageRecorder([](std::string_view, std::string_view code, std::string_view record) {
            g_log.push_back(std::string(code));
            recorded_ = fields(record);
        });
        g_log.clear();
        g_frames.clear();
        DesignCodeSpec() = 1.0f;
    }
    void TearDown() override {
        thicknessPageWriters = defaultThicknessPageWriters();
        SetPageRecorder({});
        ResetRunRecords();
    }
    // One call for component j with geometry kind `kind`; what the writers saw.
    std::vector<std::string> call(std::int64_t j, float kind, std::int64_t page = 1) {
        g_log.clear();
        g_frames.clear();
        COMPRSLT.A(15, 1) = kind;
        std::int64_t aux = 99;
        B_CMPTHO("DO ", j, page, aux, "Shell");
        EXPECT_EQ(aux, 0);
        return g_log;
    }
    const ThicknessFrame& frame() {
        static const ThicknessFrame none;
        return g_frames.empty() ? none : g_frames.front();
    }
    int pageBreaks() const {
        const std::string text = test::readFile(job_.path() / "REPORT1.RVO");
        int n = 0;
        for (std::size_t at = text.find("Page Break"); at != std::string::npos; at = text.find("Page Break", at + 1)) ++n;
        return n;
    }

    test::RecordingHost host_;
    test::TempDir job_;
    static inline std::vector<std::string> recorded_;
};

TEST_F(ThicknessFrameTest, DispatchByGeometryKind) {
    struct Case {
        float kind;
        const char* writer;  // nullptr: no page
    };
    const Case cases[] = {{0, Cylinder}, {1, Bolted}, {2, Formed},     {3, Formed}, {4, Flat},
                          {5, Dished},   {6, Cone},   {7, Hemisphere}, {8, Cone},   {0.9f, Cylinder},
                          {9, nullptr},  {-1, nullptr}, {-0.5f, nullptr}, {std::nanf(""), nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(call(1, c.kind), c.writer ? std::vector<std::string>{c.writer} : std::vector<std::string>{});
    }
}

// An odd page number starts a new printed page; a kind without a page leaves
// only that break.
TEST_F(ThicknessFrameTest, OddPageNumbersBreakThePage) {
    call(1, 0, 1);
    EXPECT_EQ(pageBreaks(), 1);
    call(1, 0, 2);
    EXPECT_EQ(pageBreaks(), 1);
    call(1, 0, 3);
    EXPECT_EQ(pageBreaks(), 2);
    EXPECT_TRUE(call(1, 9, 1).empty());
    EXPECT_EQ(pageBreaks(), 3);
}

TEST_F(ThicknessFrameTest, WhatEveryPageIsHanded) {
    call(38, 0, 3);
    EXPECT_EQ(frame().mode, "DO ");
    EXPECT_EQ(frame().component, 38);
    EXPECT_EQ(frame().pageNumber, 3);
    EXPECT_EQ(frame().title, "Shell                   ");
    EXPECT_FALSE(frame().richText);
    RUNFLG.RTFFLAG = 1;
    call(38, 0);
    EXPECT_TRUE(frame().richText);
}

TEST_F(ThicknessFrameTest, CoverIndexOfMultiPassUnits) {
    struct Case {
        std::int64_t j;
        float passes;
        std::int64_t index;
    };
    for (const Case& c : {Case{5, 2, 1}, Case{6, 4, 2}, Case{7, 2, 0}, Case{1, 2, 0}, Case{5, 1, 0}, Case{6, 0, 0}}) {
        MASTARR(comp::TubeSide, col::Passes) = c.passes;
        call(c.j, 1);
        EXPECT_EQ(frame().coverIndex, c.index) << c.j << " with " << c.passes << " passes";
    }
}

TEST_F(ThicknessFrameTest, OpeningTextsByTheOpeningKind) {
    struct Case {
        float word64;
        bool rich;
        const char* text;
        const char* equation;
    };
    const Case cases[] = {
        {2.0f, false, "di - 2*A'/e       ", "(10.6-5)      "}, {2.9f, false, "di - 2*A'/e       ", "(10.6-5)      "},
        {0.0f, false, "de - 2*A'/e       ", "(10.6-6)      "}, {3.0f, false, "de - 2*A'/e       ", "(10.6-6)      "},
        {2.0f, true, "EQUATION00343     ", "(10.6-5)      "},  {1.0f, true, "EQUATION00344     ", "(10.6-6)      "},
    };
    for (const Case& c : cases) {
        COMPRSLT.A(64, 5) = c.word64;
        RUNFLG.RTFFLAG = c.rich ? 1 : 0;
        call(1, 4);
        EXPECT_EQ(frame().openingText, c.text) << c.word64;
        EXPECT_EQ(frame().openingEquation, c.equation) << c.word64;
    }
}

// A code outside 1 to 3 names no clad plate standard, whatever the page
// before it printed.
TEST_F(ThicknessFrameTest, CladPlateSpecification) {
    struct Case {
        float code;
        const char* spec;
    };
    const Case cases[] = {{2, "ASME SA-264"}, {0, "-          "}, {1, "ASME SA-263"}, {4, "-          "},
                          {3, "ASME SA-265"}, {5, "-          "}, {2, "ASME SA-264"}, {2.5f, "-          "},
                          {-1, "-          "}};
    for (const Case& c : cases) {
        cells::CladdingSwitch() = c.code;
        call(1, 0);
        EXPECT_EQ(frame().cladSpec, c.spec) << c.code;
    }
}

// TEMA RCB-2.31, to = c + t1*(1 + do/(4R)): do = 0.75, R = 0.75, required
// wall 0.06, allowance c = 0.01: t1 = 0.05, to = 0.01 + 0.05*1.25 = 0.0725.
TEST_F(ThicknessFrameTest, UBendRecordFollowsTheTubesPage) {
    INPARR(in::RearHeadType) = 7.0f;
    TEMCLS() = 1.0f;
    MASTARR(comp::Tubes, col::OutsideDiameter) = 0.75f;
    MASTARR(comp::Tubes, col::TubeRequiredThickness) = 0.06f;
    MASTARR(comp::Tubes, 23) = 0.0725f;
    MASTARR(comp::Tubes, 24) = 0.75f;
    cells::ImpingementAllowance() = 0.01f;
    MASTARR(comp::Tubes, ZTKS) = 0.083f;  // the tubes' wall: at least to, OK
    OUTUNI(1);  // US customary labels and decimals
    EXPECT_EQ(call(38, 0), (std::vector<std::string>{Cylinder, "B_EN0116"}));
    EXPECT_EQ(recorded_, (std::vector<std::string>{"0.0725 in", "0.083 in", "OK", "0.05 in", "0.75 in", "0.01 in",
                                                   "0.05 in", "0.75 in"}));
    const std::string report = test::readFile(job_.path() / "REPORT1.RVO");
    EXPECT_NE(report.find("  Tube wall before bending                  to  = 0.0725 in"), std::string::npos) << report;
    EXPECT_NE(report.find("  to = c + t1 * (1 + do / (4 * R))   with  t1  = 0.05 in"), std::string::npos);
    EXPECT_TRUE(host_.rec().messages.empty());
    // A wall of 0.065 in is below to = 0.0725 (the bundle warns): not met.
    MASTARR(comp::Tubes, ZTKS) = 0.065f;
    recorded_.clear();
    call(38, 0);
    ASSERT_GE(recorded_.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{recorded_[1], recorded_[2]}), (std::vector<std::string>{"0.065 in", "not met"}));

    struct Off {
        const char* what;
        float rearEnd, temaClass;
        std::int64_t j;
        float kind;
    };
    for (const Off& o : {Off{"not a U-tube rear end", 6, 1, 38, 0}, Off{"no TEMA rules", 7, 4, 38, 0},
                         Off{"not the tubes", 7, 1, 1, 0}, Off{"no page", 7, 1, 38, 9}}) {
        INPARR(in::RearHeadType) = o.rearEnd;
        TEMCLS() = o.temaClass;
        const std::vector<std::string> log = call(o.j, o.kind);
        EXPECT_EQ(std::count(log.begin(), log.end(), "B_EN0116"), 0) << o.what;
    }
}

// The record prints the t1 the bundle formed to from: the external required
// wall (38, 22) where the check stepped the wall 0.049 up to 0.0615 (to =
// 0.0615 x (1 + 0.75 / 4.5) = 0.07175, R 1.125), the internal 0.03 where the
// external word is only the wall in hand.
TEST_F(ThicknessFrameTest, UBendRecordPrintsTheWallTheBendWasFormedFrom) {
    INPARR(in::RearHeadType) = 7.0f;
    TEMCLS() = 1.0f;
    MASTARR(comp::Tubes, col::OutsideDiameter) = 0.75f;
    MASTARR(comp::Tubes, col::Thickness) = 0.049f;
    MASTARR(comp::Tubes, col::TubeRequiredThickness) = 0.03f;
    MASTARR(comp::Tubes, col::TubeExternalThickness) = 0.0615f;
    MASTARR(comp::Tubes, 23) = 0.07175f;
    MASTARR(comp::Tubes, 24) = 1.125f;
    OUTUNI(1);
    call(38, 0);
    ASSERT_EQ(recorded_.size(), 8u);
    // The wall in hand, 0.049, is below to: not met.
    EXPECT_EQ((std::vector<std::string>{recorded_[1], recorded_[2]}), (std::vector<std::string>{"0.049 in", "not met"}));
    EXPECT_EQ(recorded_[3], "0.0615 in");
    EXPECT_EQ(recorded_[6], "0.0615 in");
    MASTARR(comp::Tubes, col::TubeExternalThickness) = 0.049f;
    call(38, 0);
    ASSERT_EQ(recorded_.size(), 8u);
    EXPECT_EQ(recorded_[3], "0.03 in");
}

// The check of ASME VIII-1 Appendix 1-4(f) is for thin ellipsoidal and
// torispherical heads only: t/L strictly between 0 and 0.002.
TEST_F(ThicknessFrameTest, AppendixCheckOfThinFormedHeads) {
    struct Case {
        float code, ratio, kind;
        bool check;
    };
    const Case cases[] = {{1, 0.001f, 2, true},   {1, 0.0019f, 3, true}, {0, 0.001f, 2, true},
                          {1, 0.002f, 2, false},  {1, 0.0f, 2, false},   {1, -0.001f, 3, false},
                          {2, 0.001f, 2, false},  {4, 0.001f, 3, false}, {1, 0.001f, 7, false},
                          {1, 0.001f, 6, false},  {1, std::nanf(""), 2, false}};
    for (const Case& c : cases) {
        DesignCodeSpec() = c.code;
        COMPRSLT.A(14, 3) = c.ratio;
        const std::vector<std::string> log = call(1, c.kind);
        EXPECT_EQ(!log.empty() && log.back() == Appendix, c.check) << c.code << " " << c.ratio << " " << c.kind;
    }
}

}  // namespace
}  // namespace pyrle
