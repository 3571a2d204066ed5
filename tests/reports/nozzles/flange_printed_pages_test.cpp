// Flange report pages printed through the installed English templates and
// vocabulary: each value lands under the label that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "output/vocabulary.h"
#include "reports/nozzles_supports/flange_pages.h"
#include "reports/nozzles_supports/flange_report.h"
#include "reports/summaries/body_flange_report.h"
#include "reports/summaries/summaries.h"
#include "support/posted_messages.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

class FlangePrintedPages : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job_.str() + "JOB1.RVT", "2", "BATCH", "NFLP"));
        ResetPageEmitter();
        RUNCTL.reportOff = 0;
        units(1.0f);
        OUTUNI(1);
        VOCLOD("B_BVOS", "LAN", VOCTXT.BVOS.area.c);
        ResetFlangeReportPages();
        CURCMP() = 83.0f;
        c_.title = pad("NOZZLE FLANGE N3", 24);
        c_.component = 83;
        c_.form = 1;
        c_.divisionNumber = 1.0f;
        c_.clauseReference = pad("Appendix 2, 2-14", 16);
        c_.hD = {pad("R+0.5*g1", 13), pad("(C-B)/2.0", 13)};
        c_.hT = {pad("(R+g1+hg)/2", 13), pad("(hd+hg)/2", 13)};
        c_.hG = pad("hg = (C-G)/2", 25);
        c_.gasketLoadLabel = pad("W", 20);
        c_.flangeDesignBoltLoad = pad("AB * SA", 14);
    }
    void TearDown() override {
        ResetFlangeReportPages();
        ResetRunRecords();
        RecordsTest::TearDown();
    }
    static std::string pad(std::string s, std::size_t n) {
        s.resize(n, ' ');
        return s;
    }
    static float& rw(int r, int w) { return COMPRSLT.B(w, r); }
    std::string report() const { return test::readFile(job_.path() / "NFLP.RVO"); }
    bool printed(const std::string& text) const { return report().find(text) != std::string::npos; }
    // What the page prints after `label` and its leader dots, up to a gap of two blanks.
    std::string after(const std::string& label) const {
        const std::string r = report();
        const std::size_t at = r.find(label);
        if (at == std::string::npos) return "<no " + label + ">";
        const std::size_t from = r.find_first_not_of(" .", at + label.size());
        const std::size_t end = std::min({r.find("  ", from), r.find('\t', from), r.find('\n', from)});
        return r.substr(from, end - from);
    }

    test::TempDir job_;
    flange_report::Context c_;
};

// The five loads of the arm page in the order 1.82, 1.73, 1.83, 1.84, 1.74:
// HD, a further load, HG, HT and a second further load.
TEST_F(FlangePrintedPages, ArmPageLoadsUnderTheirLabels) {
    rw(1, 82) = 100.0f;
    rw(1, 73) = 7.0f;
    rw(1, 83) = 200.0f;
    rw(1, 84) = 300.0f;
    rw(1, 74) = 9.0f;
    flange_report::stressStep(22, c_, "DO ");
    EXPECT_EQ(after("bore area  HD ......"), "100 lbf") << report();
    EXPECT_EQ(after("Further load (1) ...................."), "7 lbf");
    EXPECT_EQ(after("Gasket load  HG ...................."), "200 lbf");
    EXPECT_EQ(after("HT = H - HD ..."), "300 lbf");
    EXPECT_EQ(after("Further load (2) ...................."), "9 lbf");
}

// The hub-stress factors under their symbols: K and h0, Z beside F read from
// its figure, the flange thickness t and d = U h0 g0^2 / V.
TEST_F(FlangePrintedPages, HubFactorsUnderTheirSymbols) {
    rw(2, 1) = 1.6f;
    rw(2, 2) = 1.2f;
    rw(2, 5) = 2.1f;
    rw(2, 6) = 0.8f;
    rw(2, 27) = 0.8125f;
    rw(2, 13) = 1.19f;
    rw(2, 12) = 0.7f;
    c_.sketchNumber = 6;
    flange_report::stressStep(24, c_, "DO ");
    EXPECT_EQ(after("K = A/B ......"), "1.6") << report();
    EXPECT_EQ(after("h0 ........"), "1.2");
    EXPECT_EQ(after("Z ............"), "2.1");
    EXPECT_TRUE(printed("F   Fig.2-7.2"));
    EXPECT_EQ(after("F   Fig.2-7.2"), "= 0.8");
    EXPECT_EQ(after("Flange thick. t ..."), "0.8125 in");
    EXPECT_EQ(after("d ............."), "1.19");
    EXPECT_EQ(after("e = F/h0 ......"), "0.7");
}

// Item 139 = 2: the flange design bolt load is Ab*Sa and the page says so
// with text 116 of the installed vocabulary.
TEST_F(FlangePrintedPages, FullBoltAreaNoteOnTheLoadPage) {
    INPARR(in::BoltLoadOption) = 2.0f;
    rw(1, 85) = 52324.0f;
    flange_report::dataStep(21, c_, "DO ");
    EXPECT_TRUE(printed("Flange design bolt load W = AB * SA")) << report();
    EXPECT_TRUE(printed("Full bolt area: W=Ab*Sa")) << report();
}

// The backing-ring page of the second part: the diameter with no kept value
// reads 0 and the twenty-second field is the second part's thickness (report
// word 3.86 = 0.75), beside the loose-ring thickness tl = 1.0.
TEST_F(FlangePrintedPages, BackingRingPageOfTheSecondPart) {
    TSFXRS.floatingHead.ringIdUsed = 10.0f;
    TSFXRS.floatingHead.looseRingThickness = 1.0f;
    rw(3, 86) = 0.75f;
    c_.figureMark = 'B';
    flange_report::secondPartStep(39, c_, "DO ");
    EXPECT_EQ(after("Ring inside diameter Di ...."), "10.0000 in") << report();
    EXPECT_EQ(after("Outer diameter ..."), "0.0000 in");
    EXPECT_EQ(after("Loose-ring thickness tl ...."), "1.0000 in");
    EXPECT_EQ(after("Minimum of ts ...."), "0.7500 in");
}

// The rear head flange prints the same page from its own list: the ring
// outside diameter used (30.5) in the third field and the minimum of ts
// (0.625) in the twenty-second, under the same two labels.
TEST_F(FlangePrintedPages, BackingRingPageOfTheRearHeadFlange) {
    ResetBodyFlangeReport();
    COMPRSLT.A(100, 1) = RUNSET(run::EighthInchOr3mm) = 0.125f;
    COMPRSLT.A(20, 1) = 6.0f;
    MASTARR(comp::RearHeadCylinder, ZTYP) = 60.0f;
    MASTARR(comp::FloatingHead, ZMAT) = 5.0f;
    TSFXRS.floatingHead.ringIdUsed = 24.5f;
    TSFXRS.floatingHead.ringOdUsed = 30.5f;
    TSFXRS.floatingHead.looseRingThickness = 1.5f;
    TSFXRS.floatingHead.shearMinimum = 0.625f;
    CURCMP() = 18.0f;
    B_FLGDOE("DO ", 2.0f);
    ResetBodyFlangeReport();
    EXPECT_EQ(after("Ring inside diameter Di ...."), "24.5000 in") << report();
    EXPECT_EQ(after("Outer diameter ..."), "30.5000 in");
    EXPECT_EQ(after("Loose-ring thickness tl ...."), "1.5000 in");
    EXPECT_EQ(after("Minimum of ts ...."), "0.6250 in");
}

// The rigidity page of an integral flange (type 41, no loose selector): the
// letter I stands apart as J's subscript and the kind of each rule line.
TEST_F(FlangePrintedPages, RigidityLettersOfAnIntegralFlange) {
    COMPRSLT.A(17, 4) = 41.0f;
    COMPRSLT.A(20, 4) = 0.5f;
    COMPRSLT.A(21, 4) = 0.25f;
    flange_report::B_RPFRIG("DO ", c_.title, c_);
    EXPECT_EQ(after("Flange kind (I integral, L loose) ..........."), "I") << report();
    EXPECT_TRUE(printed("index JI"));
    // The hub-flange lines carry the letter in J and K and the indices.
    EXPECT_EQ(after("Hub flange JI = 52.14 V M / (L E g0^2 KI h0), seating Mg, E ambient ."), "0.5");
    EXPECT_EQ(after("Hub flange JI = 52.14 V M / (L E g0^2 KI h0), operating Mo, E design "), "0.25");
}

}  // namespace
}  // namespace pyrle
