// The EN U-tube tubesheet report through the page recorder: the pages each
// configuration prints, its texts in plain and rich text, the governing
// combination's load cases, the marks at equality and above, the flanged
// extension's position and the shell and channel limits by modulus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "calc/tubesheets/code_helpers.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubesheet_report_records.h"
#include "data/words.h"
#include "entry/entry.h"
#include "services/result_store.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "reports/tubesheets_other/ut_ts_en.h"
#include "support/field_record.h"
#include "support/report_rows.h"
#include "support/job_run.h"
#include "support/recording_host.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using test::readFile;
using test::RecordingHost;
using test::setVoc;
using test::TempDir;

using Codes = std::vector<std::string>;

using Emitted = test::EmittedRecord;

using test::PageBreak;

class UtubeEnReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "UTEN"));
        ResetPageEmitter();
        ResetResultStore();
        ResetEnUtubeTubesheetReport();
        RUNCTL.reportOff = 0;
        MASTARR = {};
        INPARR = {};
        COMPRSLT.A = {};
        CMPGEO.enExtension = {};
        CMPGEO.enFlangeExtThk = {};
        RUNSET(run::UnitSystem) = 1.0f;
        OUTUNI(1);
        setVoc(6, 11, "Front tubesheet");
        setVoc(6, 12, "Rear tubesheet");
        setVoc(1, 33, "DIFFERENTIAL PRESSURE DESIGN");
        setVoc(1, 51, "BENDING STRESS EXCEEDS");
        setVoc(1, 52, "REQUIRED THICKNESS EXCEEDS");
        test::recordPagesInto(emitted);
    }
    void TearDown() override {
        SetPageRecorder({});
        ResetEnUtubeTubesheetReport();
        ResetResultStore();
        RUNSET(run::UnitSystem) = 0.0f;
        RUNFLG.RTFFLAG = 0;
        MASTARR = {};
        INPARR = {};
        COMPRSLT.A = {};
        COMPRSLT.B = {};
        CMPGEO.enExtension = {};
        CMPGEO.enFlangeExtThk = {};
        CMPGEO.cylinder = {};
        CMPGEO.tubesheet = {};
    }
    // Word n of the six records read as one run of 600.
    static void w(std::int64_t n, float v) { COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1) = v; }
    // Element (k, j) of the load-case table that begins at word f.
    static void cell(std::int64_t f, std::int64_t k, std::int64_t j, float v) { w(f + (k - 1) + 4 * (j - 1), v); }
    static void store() {
        std::int64_t status = 0;
        DSKIO(2, 3, 6, 15, status);
    }
    void run(std::int64_t component = 11) {
        emitted.clear();
        B_UTSHOE("DO ", component);
    }
    Codes codes() const {
        Codes c;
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
    std::size_t pageBreaks() const {
        const std::string text = readFile(job.path() / "UTEN.RVO");
        std::size_t n = 0;
        for (std::size_t at = text.find(PageBreak); at != std::string::npos; at = text.find(PageBreak, at + 1)) ++n;
        return n;
    }

    RecordingHost host;
    TempDir job;
    std::vector<Emitted> emitted;
};

const Codes Common = {"B_EN0031", "B_EN0032", "B_EN0033", "B_EN0034", "B_EN0035", "B_EN0036", "B_EN0037"};

TEST_F(UtubeEnReportTest, IntegralBothSidesPrintsTheGoverningCombination) {
    w(30, 3.0f);    // (a): shell and channel pages
    w(94, 2.0f);    // triangular pattern
    w(455, 2.0f);   // combination 2 governs
    w(49, 1.25f);   // K
    cell(209, 2, 1, 0.5f);
    cell(209, 1, 1, 9.0f);  // another combination: never printed
    cell(270, 2, 1, 10.0f);
    cell(270, 2, 2, 20.0f);
    cell(270, 2, 3, 30.0f);
    cell(270, 1, 2, 99.0f);
    w(423, 40.0f);  // 2S, printed under each case
    cell(466, 2, 3, 7.0f);
    store();
    run();

    Codes expected = Common;
    expected.insert(expected.end(), {"B_EN0119", "B_EN0117", "B_EN0120", "B_EN0118"});
    EXPECT_EQ(codes(), expected);
    // Pages 1 to 4, then one before the second record of the shell and of
    // the channel pair.
    EXPECT_EQ(pageBreaks(), 6u);

    const std::size_t sizes[] = {39, 34, 22, 11, 15, 15, 12, 17, 21, 17, 21};
    for (std::size_t i = 0; i < emitted.size(); ++i) EXPECT_EQ(emitted[i].fields.size(), sizes[i]) << emitted[i].code;

    EXPECT_EQ(record("B_EN0031").fields[0], "Front tubesheet");
    EXPECT_EQ(record("B_EN0031").fields[1], "(a)");
    const Emitted& ratios = record("B_EN0033");
    EXPECT_EQ(ratios.fields[1], "Ds / Do");
    EXPECT_EQ(ratios.fields[3], "Dc / Do");
    EXPECT_EQ(ratios.fields[18], "13.7.8-1");
    const Emitted& moment = record("B_EN0034");
    EXPECT_EQ(moment.fields[0], "1.25");
    EXPECT_EQ(moment.fields[2], "0.5");  // F of combination 2, case 1: word 210
    const Emitted& stress = record("B_EN0036");
    EXPECT_EQ(stress.fields[1], "10");  // words 271, 275, 279
    EXPECT_EQ(stress.fields[2], "20");
    EXPECT_EQ(stress.fields[3], "30");
    EXPECT_EQ(stress.fields[5], "40");
    EXPECT_EQ(stress.fields[7], "40");
    EXPECT_EQ(record("B_EN0037").fields[3], "7");  // tau of case 3: word 466 + 1 + 8
}

TEST_F(UtubeEnReportTest, ConfigurationTextsPlainAndRich) {
    struct Case {
        float code, rtf;
        const char *config, *ratio1, *ratio2, *f, *m, *fRef, *mRef;
        bool shell, channel;
    };
    const Case cases[] = {
        // Before any configuration was seen, an unknown code leaves everything blank.
        {2.5f, 0, " ", " ", " ", " ", " ", " ", " ", false, false},
        {3, 1, "(a)", "EQUATION00409", "EQUATION00410", "EQUATION00411", "EQUATION00412", "(13.4.4-7)",
         "(13.4.5-1)", true, true},
        {1, 0, "(b)", "Ds / Do", "Gc / Do", "((1-v*)/E*)*(lambdas+E*Ln(K))", "Mts - MPs - ((C-Gc) / (2*Pi*Do)) * Wc",
         "(13.4.4-8)", "(13.4.5-2)", true, false},
        {-1, 0, "(d)", "Gs / Do", "Gc / Do", "((1-v*)/E*)*E*Ln(K)", "Mts + ((Gc-Gs)/ (2*Pi*Do)) * Wmax",
         "(13.4.4-9)", "(13.4.5-4)", false, false},
        {0, 1, "(d)", "EQUATION00417", "EQUATION00418", "EQUATION00419", "EQUATION00420", "(13.4.4-9)",
         "(13.4.5-4)", false, false},
        {2, 1, "(e)", "EQUATION00421", "EQUATION00422", "EQUATION00423", "EQUATION00424", "(13.4.4-10)",
         "(13.4.5-6)", false, true},
        {3, 0, "(a)", "Ds / Do", "Dc / Do", "((1-v*)/E*)*(lambdas+lambdac+E*Ln(K))", "Mts + MPc - MPs",
         "(13.4.4-7)", "(13.4.5-1)", true, true},
        // An unknown code keeps the last configuration, and its texts follow it.
        {2.5f, 0, "(a)", "Ds / Do", "Dc / Do", "((1-v*)/E*)*(lambdas+lambdac+E*Ln(K))", "Mts + MPc - MPs",
         "(13.4.4-7)", "(13.4.5-1)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " rtf " + std::to_string(c.rtf));
        w(30, c.code);
        store();
        RUNFLG.RTFFLAG = static_cast<std::int64_t>(c.rtf);
        run();
        const Emitted& ratios = record("B_EN0033");
        EXPECT_EQ(ratios.fields[0], c.config);
        EXPECT_EQ(ratios.fields[1], c.ratio1);
        EXPECT_EQ(ratios.fields[3], c.ratio2);
        const Emitted& moment = record("B_EN0034");
        EXPECT_EQ(moment.fields[1], c.f);
        EXPECT_EQ(moment.fields[3], c.fRef);
        EXPECT_EQ(moment.fields[4], c.m);
        EXPECT_EQ(moment.fields[5], c.mRef);
        Codes expected = Common;
        if (c.shell) expected.insert(expected.end(), {"B_EN0119", "B_EN0117"});
        if (c.channel) expected.insert(expected.end(), {"B_EN0120", "B_EN0118"});
        EXPECT_EQ(codes(), expected);
    }
}

TEST_F(UtubeEnReportTest, FirstPageValueOrDashFieldsAndFigure) {
    w(94, 3.0f);      // square pattern
    w(456, 0.0f);     // no shell-side vacuum
    w(457, -0.1f);    // tube-side vacuum
    w(460, 0.0f);     // no shell band
    w(463, 12.0f);    // channel band thickness
    w(95, 0.0f);      // no bolt circle
    w(96, 5000.0f);   // Wmax
    w(393, -1.0f);    // Ws not above 0
    MASTARR(comp::FrontTubesheet, ZTKS) = 1.5f;
    MASTARR(comp::FrontTubesheetWork, col::Thickness) = 0.25f;
    store();
    run();
    const Emitted& data = record("B_EN0031");
    EXPECT_EQ(data.fields[10], "-");
    EXPECT_EQ(data.fields[11], "-0.1");
    EXPECT_EQ(data.fields[35], "-");
    EXPECT_EQ(data.fields[36], "12.0 in");  // digit 8: at least ".0"
    const Emitted& tubes = record("B_EN0032");
    EXPECT_EQ(tubes.fields[16], "-");
    EXPECT_EQ(tubes.fields[17], "5000 lbf");
    EXPECT_EQ(tubes.fields[18], "-");
    EXPECT_EQ(tubes.fields[23], "1.75 in");  // 1.5 + cladding 0.25
    EXPECT_EQ(record("B_EN0033").fields[18], "13.7.8-2");
}

TEST_F(UtubeEnReportTest, MarksNeedAStrictlyLargerValue) {
    struct Case {
        const char* name;
        float item101;
        std::int64_t component;
        float h1, h2, h3, s1, s2, s3, twoS;
        bool firstThin, thin, overstressed;
    };
    // Thicknesses against ZTKS 20 (component 11) or 25 (component 12); the
    // first page takes case 3 alone under a pressure-difference design.
    const Case cases[] = {
        {"Equal", 0, 11, 20, 10, 15, 100, 150, 120, 150, false, false, false},
        {"Above", 0, 11, 20.5f, 10, 15, 100, 150.5f, 120, 150, true, true, true},
        {"DifferentialCase3Below", 2.9f, 11, 20.5f, 10, 15, -5, -6, -7, 0, false, true, false},
        {"DifferentialCase3Above", 2.0f, 11, 1, 2, 21, 0, 0, 0, 0, true, true, false},
        {"OneIsNoDifferentialDesign", 1.0f, 11, 20.5f, 10, 15, -5, -6, -7, 0, true, true, false},
        {"OwnThickness", 0, 12, 24, 25, 10, 0, 0, 0, 0, false, false, false},
        {"OwnThicknessAbove", 0, 12, 24, 25.5f, 10, 0, 0, 0, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        INPARR(in::DifferentialDesign) = c.item101;
        MASTARR(comp::FrontTubesheet, ZTKS) = 20.0f;
        MASTARR(comp::RearTubesheet, ZTKS) = 25.0f;
        w(455, 1.0f);
        const float h[] = {c.h1, c.h2, c.h3}, s[] = {c.s1, c.s2, c.s3};
        for (int j = 1; j <= 3; ++j) {
            cell(354, 1, j, h[j - 1]);
            cell(270, 1, j, s[j - 1]);
        }
        w(423, c.twoS);
        store();
        run(c.component);
        EXPECT_EQ(record("B_EN0032").fields[24], c.firstThin ? "REQUIRED THICKNESS EXCEEDS" : " ");
        const Emitted& page3 = record("B_EN0036");
        EXPECT_EQ(page3.fields[8], c.overstressed ? "BENDING STRESS EXCEEDS" : " ");
        EXPECT_EQ(page3.fields[13], c.thin ? "REQUIRED THICKNESS EXCEEDS" : " ");
        EXPECT_EQ(page3.fields[14], c.item101 >= 2.0f ? "DIFFERENTIAL PRESSURE DESIGN" : " ");
        EXPECT_EQ(record("B_EN0031").fields[0], c.component == 11 ? "Front tubesheet" : "Rear tubesheet");
    }
}

TEST_F(UtubeEnReportTest, NoGoverningCombinationPrintsDashesAndNoMarks) {
    for (float k : {0.0f, 5.0f, -1.0f}) {
        SCOPED_TRACE(k);
        // Every table word holds a value, yet without a combination none is
        // read: no neighbour's word stands in for a case.
        for (std::int64_t n = 111; n <= 530; ++n) w(n, 3.0f);
        w(455, k);
        w(30, 1.0f);
        w(423, -1.0f);  // 2S below every stress
        store();
        run();
        const Emitted& stress = record("B_EN0036");
        for (std::size_t i : {1u, 2u, 3u, 10u, 11u, 12u}) EXPECT_EQ(stress.fields[i], "-") << i;
        EXPECT_EQ(stress.fields[8], " ");
        EXPECT_EQ(stress.fields[13], " ");
        EXPECT_EQ(record("B_EN0032").fields[24], " ");
        EXPECT_EQ(record("B_EN0034").fields[2], "-");
        const Emitted& shell = record("B_EN0117");
        for (std::size_t i : {2u, 14u, 15u, 16u, 18u, 19u, 20u}) EXPECT_EQ(shell.fields[i], "-") << i;
    }
}

TEST_F(UtubeEnReportTest, FlangedExtensionPosition) {
    struct Case {
        float code, hr1, hr2;
        int position;  // 0: no extension pages
    };
    const Case cases[] = {
        {0, 5, 6, 2},  // both sides gasketed: the larger
        {0, 6, 6, 1},  // a tie: position 1
        {-1, 0, 6, 2},
        {1, 5, 6, 1},  // integral with the shell: position 1 always
        {1, 0, 6, 0},  // ... and nothing when it needs nothing
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.hr1) + " " + std::to_string(c.hr2));
        w(30, c.code);
        store();
        CMPGEO.enPair(15, 1) = c.hr1;
        CMPGEO.enPair(15, 2) = c.hr2;
        CMPGEO.enPair(16, 1) = 1.5f;  // P at position 1
        CMPGEO.enPair(16, 2) = 2.5f;  // ... and 2
        const std::size_t before = pageBreaks();
        run();
        Codes expected = Common;
        if (c.position > 0) expected.insert(expected.end(), {"B_EN0073", "B_EN0074"});
        if (c.code == 1.0f) expected.insert(expected.end(), {"B_EN0119", "B_EN0117"});
        EXPECT_EQ(codes(), expected);
        // B_EN0073 shares the shear page; B_EN0074 opens one.
        const std::size_t shellBreak = c.code == 1.0f ? 1 : 0;
        EXPECT_EQ(pageBreaks() - before, 4u + (c.position > 0 ? 1u : 0u) + shellBreak);
        if (c.position == 0) continue;
        EXPECT_EQ(record("B_EN0073").fields.size(), 16u);
        EXPECT_EQ(record("B_EN0073").fields[0].substr(0, 4), c.position == 1 ? "1.5 " : "2.5 ");
        const float hr = c.position == 1 ? c.hr1 : c.hr2;
        EXPECT_EQ(record("B_EN0074").fields[1], std::to_string(static_cast<int>(hr)) + ".0 in");
        // No plate set: nothing built to hold against hr.
        EXPECT_EQ(record("B_EN0074").fields[2], "-");
        EXPECT_EQ(record("B_EN0074").fields[3], "-");
    }
}

// The extension built is the plate less both allowances, whichever pair (the
// channel flange's or the shell flange's) the page shows: both clamp the one
// plate. Plate 2.125 in, c 0.125 + 0.0625: built 1.9375 in.
TEST_F(UtubeEnReportTest, FlangedExtensionBuiltAgainstHr) {
    struct Case {
        float code, hr1, hr2;
        const char* verdict;
    };
    const Case cases[] = {
        {1, 1.5f, 0, "OK"},         // 1.9375 >= 1.5
        {1, 1.9375f, 0, "OK"},      // equal passes
        {1, 2.0f, 0, "FAIL"},       // 1.9375 < 2.0
        {0, 1.0f, 2.0f, "FAIL"},    // the shell flange's pair, same plate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hr1) + " " + std::to_string(c.hr2));
        w(30, c.code);
        store();
        MASTARR(comp::FrontTubesheet, ZTKS) = 2.125f;
        MASTARR(comp::ShellSideTubesheetData, ZDIMA) = 0.125f;
        MASTARR(comp::TubeSideTubesheetData, ZDIMA) = 0.0625f;
        MASTARR(comp::RearTubesheet, ZTKS) = 9.0f;  // not this plate
        CMPGEO.enPair(15, 1) = c.hr1;
        CMPGEO.enPair(15, 2) = c.hr2;
        run();
        const Emitted& page = record("B_EN0074");
        ASSERT_EQ(page.fields.size(), 4u);
        EXPECT_EQ(page.fields[2], "1.9375 in");
        EXPECT_EQ(page.fields[3], c.verdict);
    }
}

// The extension pages print what the moment rule of the flange took, through
// B_TSCON1's pairs. Flange 21 on position 2: G = 22, C = 26, b = 0.5, m = 3,
// P = 150, W (word 23) = 23, Ms = 300000; B = 20; A = 28, nu = 0.3,
// S = Sa = 20000, T = 400 (row 1).
// Mo = pi 150 ([(26 - 20)/2 x 400 + (484 - 400)(52 - 20 - 22)/4]/4
//      + 2 x 0.5 x 22 x 3 x (26 - 22)/2) = pi 150 x 484.5 = 228315.25;
// K = pi 28 (1.3 + 0.7 (20/28)^2) = 145.76990;
// e,s = sqrt(12 x 300000/(K 20000)) = 1.1112258, e,o = sqrt(12 Mo/(K 20000))
// = 0.9694137, e = 1.1112258.
TEST_F(UtubeEnReportTest, FlangedExtensionPagesPrintTheMomentRuleOfItsFlange) {
    auto& flange = COMPRSLT.B;
    flange = {};
    for (auto [word, v] : {std::pair{2, 0.5f}, {3, 22.0f}, {4, 150.0f}, {5, 3.0f}, {23, 23.0f}, {24, 300000.0f}, {33, 26.0f}})
        flange(word, 1) = v;
    std::int64_t status = 0;
    DSKIO(2, 1, 5, 21, status);
    CMPGEO.cylinder(2).insideDiameter = 20.0f;
    GeoBlock& sheet = CMPGEO.tubesheet(2);
    sheet.outsideDiameter = 28.0f;
    sheet.poisson = 0.3f;
    sheet.stress = sheet.ambientStress = 20000.0f;
    CMPGEO.tubesheet(1).temperature = 400.0f;
    B_TSCON1(21, 2);
    COMPRSLT.A = {};
    w(30, 0.0f);  // both sides gasketed: the position whose extension needs more
    store();
    run();

    const auto number = [](const std::string& field) { return std::stod(field); };
    const Emitted& forces = record("B_EN0073");
    ASSERT_EQ(forces.fields.size(), 16u);
    // P, T, S, Sa, A, C, B, G, nu, K, W, b, m, e,s, Ms, e,o: K printed, so that
    // e,s and e,o follow from the page's own values.
    const double expected[16] = {150, 400, 20000, 20000, 28, 26,        20,     22,
                                 0.3, 145.76990, 23, 0.5, 3, 1.1112258, 300000, 0.9694137};
    for (std::size_t f = 0; f < 16; ++f)
        EXPECT_NEAR(number(forces.fields[f]), expected[f], 5e-4 * expected[f]) << f << " " << forces.fields[f];
    const Emitted& moment = record("B_EN0074");
    ASSERT_EQ(moment.fields.size(), 4u);
    EXPECT_NEAR(number(moment.fields[0]), 228315.25, 1.0) << moment.fields[0];
    EXPECT_NEAR(number(moment.fields[1]), 1.1112258, 1e-4) << moment.fields[1];
}

// In SI units the data page prints the tube and pitch to the hundredth, so
// that mu = (p - dt)/p = (25.4 - 19.05)/25.4 = 0.25 and
// d* = dt - 2 rho tt (Et,T/E)(St,T/S) = 19.05 - 2 x 0.9608 x 2.11 x 1 x 92.4/138
// = 16.335 follow from what is printed (19.05 printed as "19" gave 0.252 and
// 16.28); each row of load cases keeps one number of decimals.
TEST_F(UtubeEnReportTest, SiLengthsAndCaseRowsKeepTheirDecimals) {
    OUTUNI(2);
    w(30, 0.0f);
    w(455, 3.0f);
    w(88, 19.05f);   // dt
    w(92, 2.11f);    // tt
    w(90, 25.4f);    // p
    w(22, 0.25f);    // mu
    w(99, 16.3352f);  // dt - 2 rho tt (Et,T/E)(St,T/S), as the calculation leaves it
    for (std::int64_t j = 1; j <= 3; ++j) {
        cell(395, 3, j, j == 1 ? 0.0f : -0.1f);   // Ps
        cell(407, 3, j, j == 2 ? 0.0f : 1.655f);  // Pt
        cell(270, 3, j, 250.0f + static_cast<float>(j) * 0.5f);
        cell(354, 3, j, 34.0f + static_cast<float>(j));
    }
    w(423, 276.0f);  // 2S
    store();
    run();
    const Emitted& tubes = record("B_EN0032");
    EXPECT_EQ(tubes.fields[0], "19.05 mm");
    EXPECT_EQ(tubes.fields[1], "2.11 mm");
    EXPECT_EQ(tubes.fields[3], "25.4 mm");
    EXPECT_EQ(tubes.fields[25], "0.25");
    EXPECT_EQ(tubes.fields[26], "16.34 mm");
    const Emitted& moments = record("B_EN0033");
    EXPECT_EQ(Codes(moments.fields.begin() + 6, moments.fields.begin() + 9), (Codes{"0.000", "-0.100", "-0.100"}));
    EXPECT_EQ(Codes(moments.fields.begin() + 10, moments.fields.begin() + 13), (Codes{"1.655", "0.000", "1.655"}));
    const Emitted& stress = record("B_EN0036");
    EXPECT_EQ(Codes(stress.fields.begin() + 1, stress.fields.begin() + 4), (Codes{"250.50", "251.00", "251.50"}));
    EXPECT_EQ(Codes(stress.fields.begin() + 5, stress.fields.begin() + 8), (Codes{"276.00", "276.00", "276.00"}));
    EXPECT_EQ(Codes(stress.fields.begin() + 10, stress.fields.begin() + 13), (Codes{"35.00", "36.00", "37.00"}));
}

TEST_F(UtubeEnReportTest, ShellAndChannelLimitsFollowTheModulusOfEachCase) {
    w(30, 3.0f);
    w(455, 1.0f);
    w(3, 200000.0f);  // Es
    cell(366, 1, 1, 200000.0f);
    cell(366, 1, 2, 150000.0f);  // lowered: elastic-plastic
    cell(366, 1, 3, 200000.0f);
    w(426, 225.0f);  // 1.5 Ss
    w(452, 300.0f);  // SPS,s
    w(4, 190000.0f);  // Ec
    cell(378, 1, 1, 190000.0f);
    cell(378, 1, 2, 190000.0f);
    cell(378, 1, 3, 100000.0f);
    w(427, 210.0f);
    w(453, 280.0f);
    store();
    run();
    const Emitted& shell = record("B_EN0117");
    const std::vector<std::string> shellLimits = {"225", "-", "225", "-", "300", "-"};
    const Emitted& channel = record("B_EN0118");
    const std::vector<std::string> channelLimits = {"210", "210", "-", "-", "-", "280"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shell.fields[14 + i], shellLimits[i]) << i;
        EXPECT_EQ(shell.fields[18 + i], shellLimits[3 + i]) << i;
        EXPECT_EQ(channel.fields[14 + i], channelLimits[i]) << i;
        EXPECT_EQ(channel.fields[18 + i], channelLimits[3 + i]) << i;
    }
    EXPECT_EQ(record("B_EN0119").fields[2], "200000");
    EXPECT_EQ(record("B_EN0119").fields[3], "150000");
    EXPECT_EQ(record("B_EN0120").fields[4], "100000");
}

TEST_F(UtubeEnReportTest, NeverStoredPrintsAClearedSetAndTellsTheHostOnce) {
    w(30, 3.0f);
    w(554, 99.0f);  // record 6, left by an earlier restore
    run();
    run();
    EXPECT_EQ(record("B_EN0031").fields[1], "(d)");   // configuration code 0
    EXPECT_EQ(record("B_EN0031").fields[25], "0 psi");  // word 554 cleared
    EXPECT_EQ(codes(), Common);
    std::size_t told = 0;
    for (const std::string& m : host.rec().messages)
        if (m.find("No results stored for the report of component 15") != std::string::npos) ++told;
    EXPECT_EQ(told, 1u);
    // A new run hears it again, and its texts start blank.
    ResetEnUtubeTubesheetReport();
    run();
    told = 0;
    for (const std::string& m : host.rec().messages)
        if (m.find("No results stored for the report of component 15") != std::string::npos) ++told;
    EXPECT_EQ(told, 2u);
}

// The EN 13445 U-tube example run whole: the U-tube pages in the section.
class UtubeEnReportRun : public test::JobRunTest {};

TEST_F(UtubeEnReportRun, ExampleE2) {
    std::vector<Emitted> pages;
    SetPageRecorder([&](std::string_view, std::string_view code, std::string_view record) {
        const std::string c(code);
        if (c == "B_EN0031" || c == "B_EN0032" || c == "B_EN0033" || c == "B_EN0034" || c == "B_EN0035" ||
            c == "B_EN0036" || c == "B_EN0037" || c == "B_EN0117" || c == "B_EN0118" || c == "B_EN0119" ||
            c == "B_EN0120")
            pages.push_back(Emitted{c, RecordFields(record)});
    });
    run(std::filesystem::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT", "UTENE2");
    SetPageRecorder({});
    ASSERT_GE(pages.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(pages[i].code, Common[i]);
    EXPECT_EQ(pages[0].fields[0], "Front tubesheet");
    const std::string report = readFile(dir_.path() / "UTENE2.RVO");
    const std::string title = "U-TUBE TUBESHEET - EN 13445-3 CLAUSE 13.4";
    const std::size_t at = report.find(title);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(report.find(title, at + 1), std::string::npos);
    EXPECT_LT(report.find("[Section Start] DetTubesheets"), at);
}

}  // namespace
}  // namespace pyrle
