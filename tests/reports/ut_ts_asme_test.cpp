// The U-tube tubesheet report by the ASME rules through the page recorder:
// the set-up texts and selectors (with the previous call's letter and marks),
// the first records and their conditions, words the calculation did not fill
// printed as "-", the page headings of every second call across calls and
// runs, and the record words the report must leave as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/outrec.h"
#include "data/run.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/tubesheets_asme/tubesheets_asme.h"
#include "reports/tubesheets_asme/ut_ts_asme.h"
#include "support/field_record.h"
#include "support/report_rows.h"
#include "support/recording_host.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using test::readFile;
using test::RecordingHost;
using test::setVoc;
using test::TempDir;

using Emitted = test::EmittedRecord;

using test::PageBreak;

std::string trimmed(const std::string& s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

class UTubeAsmeReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "UTAS"));
        ResetPageEmitter();
        ResetUTubeAsmeReport();
        clean();
        RUNCTL.reportOff = 0;
        RUNSET(run::UnitSystem) = 1.0f;
        OUTUNI(1);
        setVoc(6, 11, "Front tubesheet");
        setVoc(1, 122, "ASME VIII Division 2");
        setVoc(1, 33, "Differential pressure design");
        setVoc(1, 62, "Result set 2");
        test::recordPagesInto(emitted);
    }
    void TearDown() override {
        SetPageRecorder({});
        ResetUTubeAsmeReport();
        clean();
        RUNSET(run::UnitSystem) = 0.0f;
    }
    static void clean() {
        RUNFLG.RTFFLAG = 0;
        MASTARR = {};
        INPARR = {};
        TSASRES = {};
    }
    static void set(std::int64_t n, float v) { utube_words::set(n, v); }
    std::string report() const { return readFile(job.path() / "UTAS.RVO"); }
    std::vector<std::string> codes() const {
        std::vector<std::string> c;
        for (const Emitted& e : emitted) c.push_back(e.code);
        return c;
    }
    const Emitted& record(const std::string& code) const {
        for (const Emitted& e : emitted)
            if (e.code == code) return e;
        static const Emitted none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }
    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    RecordingHost host;
    TempDir job;
    std::vector<Emitted> emitted;
};

TEST_F(UTubeAsmeReportTest, LoadTermAndGrooveTexts) {
    struct Terms {
        float item296, rich;
        const char *first, *second;
    };
    for (const Terms& t : {Terms{0, 0, "Wm1s", "Wm1c"}, Terms{0, 1, "EQUATION00168", "EQUATION00169"},
                           Terms{1, 0, "Ws", "Wc"}, Terms{1, 1, "EQUATION00170", "EQUATION00170"}}) {
        SCOPED_TRACE(t.first);
        INPARR(in::LargerBoltLoad) = t.item296;
        RUNFLG.RTFFLAG = static_cast<std::int64_t>(t.rich);
        const ut_ts_asme::Context c = ut_ts_asme::setUp("DO ", 11);
        EXPECT_EQ(c.loadTermTexts[0], std::string(t.first).append(14 - std::string(t.first).size(), ' '));
        EXPECT_EQ(trimmed(c.loadTermTexts[1]), t.second);
    }

    // Cladding c, groove depths gt (word 2058) and gs (word 2059); a depth
    // nothing filled is neither above nor equal to 0.
    struct Groove {
        float clad, gt, gs;
        std::int64_t rich;
        const char* text;
    };
    const float none = std::nanf("");
    const Groove grooves[] = {
        {0, 0, 0, 0, "MAX[(hgt-ct),(0)]"},
        {0, 0.25f, 0.125f, 0, "MAX[(hgt-ct)+(hgs-cs),(0)]"},
        {0, 0.25f, 0, 0, "MAX[(hgt-ct),(0)]"},
        {0, 0, 0.125f, 0, "MAX[(hgs-cs),(0)]"},
        {0, none, none, 0, "MAX[(hgt-ct),(0)]"},
        {0, 0, 0, 1, "EQUATION00172"},
        {0, 0.25f, 0.125f, 1, "EQUATION00173"},
        {0, 0.25f, 0, 1, "EQUATION00174"},
        {0, 0, 0.125f, 1, "EQUATION00175"},
        {0.1f, 0, 0, 0, "MAX[(hgt-clad),(0)]"},
        {0.1f, 0.25f, 0.125f, 0, "MAX[(hgt-clad)+(hgs-cs),(0)]"},
        {0.1f, 0, 0.125f, 0, "MAX[(hgs-cs),(0)]"},
        {0.1f, 0, 0, 1, "EQUATION00176"},
        {0.1f, 0.25f, 0.125f, 1, "EQUATION00177"},
        {0.1f, 0.25f, 0, 1, "EQUATION00178"},
        {0.1f, 0, 0.125f, 1, "EQUATION00179"},
    };
    for (const Groove& g : grooves) {
        SCOPED_TRACE(g.text);
        TSASRES = {};
        MASTARR(comp::FrontTubesheetWork, ZTKS) = g.clad;
        if (!std::isnan(g.gt)) set(2058, g.gt);
        if (!std::isnan(g.gs)) set(2059, g.gs);
        RUNFLG.RTFFLAG = g.rich;
        const ut_ts_asme::Context c = ut_ts_asme::setUp("DO ", 11);
        ASSERT_EQ(c.grooveText.size(), 28u);
        EXPECT_EQ(trimmed(c.grooveText), g.text);
    }
}

// The letter by word 32 and the ratio texts by letter; a code outside 0 or
// less, 1, 2 and 3 keeps the letter of the call before, and before any call
// the letter is blank (a new run starts so).
TEST_F(UTubeAsmeReportTest, LetterAndDiameterRatioTextsAcrossCalls) {
    struct Step {
        float code;
        bool filled;
        char letter;
        const char *first, *second;
    };
    const Step steps[] = {
        {9, true, ' ', "", ""},
        {0, true, 'd', "Gs / Do", "Gc / Do"},
        {1, true, 'b', "Ds / Do", "Gc / Do"},
        {5, true, 'b', "Ds / Do", "Gc / Do"},
        {2, true, 'e', "Gs / Do", "Dc / Do"},
        {3, true, 'a', "Ds / Do", "Dc / Do"},
        {-1, true, 'd', "Gs / Do", "Gc / Do"},
        {2, true, 'e', "Gs / Do", "Dc / Do"},
        {0, false, 'd', "Gs / Do", "Gc / Do"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        TSASRES = {};
        if (s.filled) set(32, s.code);
        const ut_ts_asme::Context c = ut_ts_asme::setUp("DO ", 11);
        EXPECT_EQ(c.letter, s.letter);
        EXPECT_EQ(trimmed(c.diameterRatioTexts[0]), s.first);
        EXPECT_EQ(trimmed(c.diameterRatioTexts[1]), s.second);
        EXPECT_EQ(c.diameterRatioTexts[0].size(), 14u);
    }
    RUNFLG.RTFFLAG = 1;
    set(32, 1);
    ut_ts_asme::Context c = ut_ts_asme::setUp("DO ", 11);
    EXPECT_EQ(trimmed(c.diameterRatioTexts[0]), "EQUATION00186");
    EXPECT_EQ(trimmed(c.diameterRatioTexts[1]), "EQUATION00187");

    ResetUTubeAsmeReport();
    TSASRES = {};
    set(32, 7);
    c = ut_ts_asme::setUp("DO ", 11);
    EXPECT_EQ(c.letter, ' ');
}

// Selector (word 1647) and the marks of the two vacuum pressures; the
// tubesheet index from the argument (item 331 = 2) or word 2062; 0 is taken
// as 1, other values outside stay outside (their words print "-").
TEST_F(UTubeAsmeReportTest, SelectorMarksAndIndex) {
    struct Step {
        float selector;
        int y;
        const char *first, *second;
    };
    const Step steps[] = {{2, 2, " ", "*"}, {7, 7, " ", "*"}, {3, 3, "*", " "}, {4, 4, "*", "*"},
                          {0, 1, " ", " "}, {4, 4, "*", "*"}, {-3, -3, "*", "*"}, {1, 1, " ", " "}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.selector);
        TSASRES = {};
        set(1647, s.selector);
        const ut_ts_asme::Context c = ut_ts_asme::setUp("DO ", 11);
        EXPECT_EQ(c.selector, s.y);
        EXPECT_EQ(c.marks[0], s.first);
        EXPECT_EQ(c.marks[1], s.second);
    }

    struct Index {
        float item331, word2062;
        std::int64_t argument;
        int t;
    };
    for (const Index& i : {Index{2, 1, 2, 2}, Index{2, 2, 1, 1}, Index{2, 1, 0, 1}, Index{2, 1, 5, 3},
                           Index{0, 2, 11, 2}, Index{0, 0, 2, 1}}) {
        SCOPED_TRACE(i.argument);
        TSASRES = {};
        INPARR(in::UtubePagesTwice) = i.item331;
        set(2062, i.word2062);
        EXPECT_EQ(ut_ts_asme::setUp("DO ", i.argument).index, i.t);
    }
}

// Copies of the set-up: Do from the layout now (not word 23), the bending
// allowable of word 2245, E* = E x E*/E, the layout values, the head factor.
TEST_F(UTubeAsmeReportTest, CopiesOfTheSetUp) {
    set(23, 19.0f);
    set(2245, 40000.0f);
    set(1, 29.0e6f);
    set(106, 0.5f);
    set(2247, 3.0f);
    MASTARR(comp::Tubes, col::OuterTubeLimit) = 20.0f;
    MASTARR(comp::Tubes, col::EquivalentTubeLimit) = 19.5f;
    MASTARR(comp::Tubes, col::TubeOutlineArea) = 12.0f;
    MASTARR(comp::Tubes, col::TubeOutlinePerimeter) = 0.75f;
    MASTARR(comp::FrontTubesheet, ZTKS) = 2.0f;
    MASTARR(comp::FrontTubesheetWork, ZTKS) = 0.25f;
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 33.0f;
    INPARR(in::GivenPerimeterDiameter) = 19.25f;
    INPARR(in::DifferentialDesign) = 2.0f;
    ut_ts_asme::Context c = ut_ts_asme::setUp("DO ", 11);
    EXPECT_EQ(c.outerLimitDiameter, 20.0f);
    EXPECT_EQ(c.bendingAllowable, 40000.0f);
    EXPECT_EQ(c.product, 14.5e6f);
    EXPECT_EQ(c.governingCase, 3);
    EXPECT_EQ(c.dl, 19.25f);
    EXPECT_EQ(c.layoutDl, 19.5f);
    EXPECT_EQ(c.al, 12.0f);
    EXPECT_EQ(c.cl, 0.75f);
    EXPECT_EQ(c.thicknessSum, 2.25f);
    EXPECT_EQ(c.headFactor, 2.0f);
    EXPECT_EQ(c.headFlag, 1);
    EXPECT_EQ(c.loadCaseOption, 2);

    // Without E*/E there is no product; no DL given takes the layout's.
    TSASRES = {};
    set(1, 29.0e6f);
    INPARR(in::GivenPerimeterDiameter) = 0.0f;
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 1.0f;
    c = ut_ts_asme::setUp("DO ", 11);
    EXPECT_TRUE(std::isnan(c.product));
    EXPECT_EQ(c.dl, 19.5f);
    EXPECT_EQ(c.headFactor, 1.0f);
    EXPECT_EQ(c.headFlag, 0);
}

// A configuration d plate with a shell-side vacuum governing (selector 3):
// the design data record, then B_RL0100 for code 0. The record words the
// report reads stay as the calculation left them.
TEST_F(UTubeAsmeReportTest, DesignDataRecord) {
    set(32, 0);
    set(2247, 2);
    set(1647, 3);
    set(10, 150.0f);
    set(11, 300.0f);
    set(1648, -15.0f);
    set(1649, 0.0f);
    set(5, 20000.0f);
    set(23, 19.0f);
    set(2063, 21.0f);
    INPARR(in::AsmeDivision) = 2.0f;
    INPARR(in::DifferentialDesign) = 2.0f;
    MASTARR(comp::Tubes, col::OuterTubeLimit) = 20.0f;
    B_UTSHOA("DO ", 11);

    ASSERT_GE(emitted.size(), 2u);
    EXPECT_EQ(emitted[0].code, "B_RL0099");
    EXPECT_EQ(emitted[1].code, "B_RL0100");
    const std::vector<std::string>& f = emitted[0].fields;
    ASSERT_EQ(f.size(), 39u);
    EXPECT_EQ(trimmed(f[0]), "Front tubesheet");
    EXPECT_EQ(trimmed(f[1]), "ASME VIII Division 2");
    EXPECT_EQ(f[2], "d");
    EXPECT_NEAR(std::stof(f[3]), 2.0f, 1e-6f);
    EXPECT_EQ(trimmed(f[8]), "Differential pressure design");
    EXPECT_NEAR(std::stof(f[11]), 150.0f, 1e-3f);
    EXPECT_NEAR(std::stof(f[13]), 300.0f, 1e-3f);
    EXPECT_EQ(f[16], "*");  // selector 3 marks the shell-side vacuum
    EXPECT_NEAR(std::stof(f[17]), -15.0f, 1e-3f);
    EXPECT_EQ(f[19], "-");  // no tube-side vacuum
    EXPECT_EQ(f[25].rfind("20000", 0), 0u) << f[25];
    // Words nothing filled (St, E, the moduli, Poisson's ratios) print "-".
    for (std::size_t i : {26u, 31u, 32u, 35u, 36u, 37u, 38u}) EXPECT_EQ(f[i], "-") << i;
    const std::vector<std::string>& d = emitted[1].fields;
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].rfind("21", 0), 0u) << d[0];
    EXPECT_EQ(d[1], "-");

    EXPECT_EQ(utube_words::read(23), 19.0f);
    EXPECT_TRUE(std::isnan(utube_words::read(1527)));
}

// Code -1 is letter d but not code 0: B_RL0101, here for the second result
// set with a shell band (word 1652 above 0); no 1653. Rich text adds the
// configuration records before it.
TEST_F(UTubeAsmeReportTest, DimensionRecordAndRichTextRecords) {
    set(32, -1);
    set(1652, 1.5f);
    set(2071, 1.5f);
    set(2072, 8.0f);
    set(1653, 0.0f);
    set(2062, 1);
    INPARR(in::UtubePagesTwice) = 2.0f;
    B_UTSHOA("DO ", 2);
    ASSERT_GE(emitted.size(), 2u);
    EXPECT_EQ(emitted[1].code, "B_RL0101");
    const std::vector<std::string>& f = emitted[1].fields;
    ASSERT_EQ(f.size(), 17u);
    EXPECT_EQ(trimmed(f[0]), "Result set 2");
    EXPECT_EQ(f[7].rfind("1.5", 0), 0u) << f[7];
    EXPECT_EQ(f[8].rfind("8", 0), 0u) << f[8];
    EXPECT_EQ(f[15], "-");

    // Without a band both band fields are dashes; outside the two result sets
    // the first field is blank.
    emitted.clear();
    TSASRES = {};
    set(32, 2);
    INPARR(in::UtubePagesTwice) = 0.0f;
    B_UTSHOA("DO ", 11);
    ASSERT_GE(emitted.size(), 2u);
    EXPECT_EQ(trimmed(emitted[1].fields[0]), "");
    EXPECT_EQ(emitted[1].fields[7], "-");
    EXPECT_EQ(emitted[1].fields[8], "-");

    struct Rich {
        float code;
        std::vector<std::string> first;
    };
    for (const Rich& r : {Rich{0, {"B_IM0017", "B_IM0013", "B_RL0099", "B_RL0100"}},
                          Rich{3, {"B_IM0017", "B_IM0010", "B_RL0099", "B_RL0101"}},
                          Rich{1, {"B_IM0017", "B_IM0011", "B_RL0099", "B_RL0101"}},
                          Rich{2, {"B_IM0017", "B_IM0015", "B_RL0099", "B_RL0101"}}}) {
        SCOPED_TRACE(r.code);
        emitted.clear();
        TSASRES = {};
        set(32, r.code);
        RUNFLG.RTFFLAG = 1;
        B_UTSHOA("DO ", 11);
        ASSERT_GE(emitted.size(), 4u);
        const std::vector<std::string> all = codes();
        EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 4), r.first);
    }
}

// Every second call of a run begins with two page headings; the count starts
// again in a new run.
TEST_F(UTubeAsmeReportTest, HeadingsOfEverySecondCall) {
    set(32, 0);
    const auto breaks = [&] {
        const std::size_t before = count(report(), PageBreak);
        B_UTSHOA("DO ", 11);
        return count(report(), PageBreak) - before;
    };
    const std::size_t first = breaks();
    EXPECT_EQ(breaks(), first + 1);
    EXPECT_EQ(breaks(), first);
    EXPECT_EQ(breaks(), first + 1);
    breaks();
    ResetUTubeAsmeReport();
    EXPECT_EQ(breaks(), first);
}

}  // namespace
}  // namespace pyrle
