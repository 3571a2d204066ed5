// The EN fixed-tubesheet report through the page recorder: page order with its
// conditional records, texts by selector, the case marks, the heading count of
// B_EN0085 over calls and runs, and the "Ar_Sigma_To" array.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "calc/tubesheets/uhx_fixed.h"
#include "calc/tubesheets/uhx_fixed_results.h"
#include "data/fixed_uhx_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubesheet_report_records.h"
#include "data/tubesheet_work.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "entry/entry.h"
#include "services/result_store.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "services/results.h"
#include "reports/tubesheets_other/fx_ts_en.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "support/field_record.h"
#include "support/report_rows.h"
#include "support/recording_host.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using test::readFile;
using test::RecordingHost;
using test::TempDir;

using Codes = std::vector<std::string>;

using Emitted = test::EmittedRecord;

using test::setVoc;

class FixedEnReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "FXEN"));
        ResetPageEmitter();
        ResetMessageMemory();
        ResetResultStore();
        ResetEnFixedTubesheetReport();
        RUNCTL.reportOff = 0;
        MASTARR = {};
        COMPRSLT.A = {};
        ResetFixedUhxRecords();
        CMPGEO.enExtension = {};
        CMPGEO.enFlangeExtThk = {};
        TSWORK = {};
        RUNSET(run::UnitSystem) = 1.0f;
        OUTUNI(1);
        setVoc(6, 11, "Front tubesheet");
        setVoc(6, 12, "Rear tubesheet");
        setVoc(2, 13, "Front and rear tubesheet");
        test::recordPagesInto(emitted);
    }
    void TearDown() override {
        SetPageRecorder({});
        ResetEnFixedTubesheetReport();
        ResetResultStore();
        RUNSET(run::UnitSystem) = 0.0f;
        RUNFLG.RTFFLAG = 0;
        MASTARR = {};
        COMPRSLT.A = {};
        ResetFixedUhxRecords();
        CMPGEO.enExtension = {};
        CMPGEO.enFlangeExtThk = {};
        TSWORK = {};
    }
    static void rw(std::int64_t r, std::int64_t w, float v) { COMPRSLT.A(w, r) = v; }
    // Stores what set A holds as the code results of tubesheet 15 or 16.
    static void store(std::int64_t component) {
        std::int64_t status = 0;
        DSKIO(2, 3, 6, component, status);
    }
    std::string report() const { return readFile(job.path() / "FXEN.RVO"); }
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
    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    RecordingHost host;
    TempDir job;
    std::vector<Emitted> emitted;
};

using test::PageBreak;

const Codes Always = {"B_EN0075", "B_EN0076", "B_EN0077", "B_EN0078", "B_EN0079", "B_EN0080", "B_EN0081",
                      "B_EN0082", "B_EN0083", "B_EN0084", "B_EN0086", "B_EN0087", "B_EN0088", "B_EN0091",
                      "B_EN0092", "B_EN0093"};

TEST_F(FixedEnReportTest, PagesOfAPlainTubesheetAndTheResultArray) {
    rw(2, 44, 2.0f);   // configuration b
    rw(2, 59, 3.0f);   // load case 3 governs
    rw(4, 17, 0.0f);   // ... by the calculation's own choice
    rw(4, 45, 2.0f);   // 2f, factor 3
    rw(5, 4, 1.0f);    // fs, (13.5.7-7)
    rw(4, 46, 3.0f);   // same texts as 2
    rw(2, 43, 3.0f);   // square pattern: label 28
    rw(2, 10, -150.0f);
    rw(2, 50, -10.0f);  // outer tubes in compression
    rw(4, 91, 5.0f);    // inner tubes in tension: dashes
    rw(4, 94, 80.0f);
    rw(1, 39, 0.0f);    // no joint rate: 4/73 is a dash
    rw(4, 73, 2.5f);
    store(15);
    // The elastic tube stress of each case (array 80: words 1107 to 1120).
    LODRES(80, 1, 1) = 11.0f;
    LODRES(80, 2, 1) = 12.0f;
    LODRES(80, 1, 3) = 31.0f;
    LODRES(2, 1, 2) = 42.0f;  // array 15 of case 2: the first column of its row
    for (int k : {1, 2, 3}) LODRES(48, 1, k) = 1.0f;  // the cases formed
    B_TSFXOE("DO ", 11, 0);

    EXPECT_EQ(codes(), Always);
    const Emitted& data = record("B_EN0075");
    ASSERT_EQ(data.fields.size(), 37u);
    EXPECT_EQ(data.fields[0], "Front and rear tubesheet");
    EXPECT_EQ(data.fields[1], "b");
    EXPECT_EQ(data.fields[7], "-");  // no flange material
    // The job's types agree: no warning line.
    EXPECT_EQ(data.fields[36].find_first_not_of(' '), std::string::npos) << data.fields[36];
    EXPECT_EQ(record("B_EN0076").fields.size(), 39u);
    EXPECT_EQ(record("B_EN0076").fields[38], "-");
    // No shell band: its two expansion coefficients print a dash, not 0.
    EXPECT_EQ(record("B_EN0076").fields[30], "-");
    EXPECT_EQ(record("B_EN0076").fields[32], "-");

    const Emitted& mean = record("B_EN0079");
    EXPECT_EQ(mean.fields[0], "(Ds + Gc) / 2");
    EXPECT_EQ(mean.fields[2], "(13.5.4-2)");
    const Emitted& bending = record("B_EN0082");
    ASSERT_EQ(bending.fields.size(), 12u);
    EXPECT_EQ(bending.fields[3], "2f");
    EXPECT_EQ(bending.fields[4], "3");
    EXPECT_EQ(bending.fields[5].rfind("150 ", 0), 0u) << bending.fields[5];  // |sigma|
    // The compression -min(-10, 5) = 10 against min(St, Stb), which no
    // calculation formed here (0): not checked; sigma t,bk 80 holds it.
    const Emitted& buckling = record("B_EN0084");
    ASSERT_EQ(buckling.fields.size(), 11u);
    EXPECT_EQ(buckling.fields[0].rfind("10 ", 0), 0u) << buckling.fields[0];
    EXPECT_EQ(buckling.fields[2], "not checked");
    EXPECT_EQ(buckling.fields[3].rfind("80 ", 0), 0u) << buckling.fields[3];
    EXPECT_EQ(buckling.fields[4], "OK");
    const Emitted& shell = record("B_EN0086");
    EXPECT_EQ(shell.fields[3], "fs");
    EXPECT_EQ(shell.fields[5], "(13.5.7-7)");

    // The marks follow the letter: case 3 governs.
    const Emitted& cases = record("B_EN0091");
    ASSERT_EQ(cases.fields.size(), 80u);
    EXPECT_EQ(cases.fields[0], "b");
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(cases.fields[static_cast<std::size_t>(k)], k == 3 ? "***" : " ") << k;
    // Case 2's row begins after the letter, marks, two units and case 1's ten.
    EXPECT_EQ(cases.fields[10 + 10].rfind("42", 0), 0u) << cases.fields[20];
    EXPECT_EQ(record("B_EN0092").fields.size(), 64u);
    EXPECT_EQ(record("B_EN0093").fields.size(), 107u);

    // Headings after 0076, 0078, 0080 and 0082, where the 0089 pair would go,
    // and after 0091.
    EXPECT_EQ(count(report(), PageBreak), 6u);
}

// The first load-case table read as it prints: each column carries the
// quantity its caption names, as the calculation of case 1 stored it. Case 1
// has Pt 60 psi, Ps 40 psi, Pe 12.5 psi, sigma 150 against 450, tau 20
// against 160, and gamma = L (alpha_t (Tt,m - Ta) - alpha_s (Ts,m - Ta)) =
// 125 x (7E-6 x 300 - 6E-6 x 150) = 125 x 0.0012 = 0.15 in; the elastic tube
// stress of 99 is no column of this table.
TEST_F(FixedEnReportTest, LoadCaseColumnsHoldTheQuantitiesOfTheirCaptions) {
    store(15);
    UhxFixSetup setup;
    UhxFixCase c;
    c.Pt = 60.0f;
    c.Ps = 40.0f;
    c.Pe = 12.5f;
    c.sigma = 150.0f;
    c.sigmaAllow = 450.0f;
    c.tau = 20.0f;
    c.tauAllow = 160.0f;
    c.gamma = 0.15f;
    c.elastic.sigmaTo = 99.0f;
    uhxfix::writeCaseArrays(setup, 1, c);
    B_TSFXOE("DO ", 11, 0);

    std::vector<std::string> lines;
    std::istringstream in(report());
    for (std::string line; std::getline(in, line);) lines.push_back(test::printedText(line));
    const auto words = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream w(text);
        for (std::string word; w >> word;) out.push_back(word);
        return out;
    };
    std::size_t head = 0;
    while (head < lines.size() && lines[head].rfind("Case Pt ", 0) != 0) ++head;
    ASSERT_LT(head + 1, lines.size()) << "no load-case table";
    const std::vector<std::string> captions = words(lines[head]);
    const std::vector<std::string> case1 = words(lines[head + 1]);
    const std::vector<std::string> expected = {"Case",   "Pt",  "Ps",     "Pe",  "sigma", "allow.",
                                               "chk",    "tau", "allow.", "chk", "gamma"};
    ASSERT_EQ(captions, expected);
    EXPECT_EQ(case1,
              (std::vector<std::string>{"1", "60", "40", "12.5", "150", "450", "OK", "20", "160", "OK", "0.15"}));
    EXPECT_NE(lines[head - 1].find("gamma in in"), std::string::npos) << lines[head - 1];
}

// Every check prints its stress, its allowable and its verdict (E4's
// governing case): shell combined 104419 over 60045 and channel 73610 over
// 60045 fail; the tube tension 19923 exceeds the joint allowable 10721, but
// the stress intensity 19930 within 1.5 St = 20102 does not carry the joint:
// the tubes fail.
// The per-case shell and channel columns hold their own words.
TEST_F(FixedEnReportTest, EachCheckPrintsItsStressAllowableAndVerdict) {
    rw(5, 8, 104419.0f);
    rw(2, 30, 60045.0f);
    rw(5, 9, 73610.0f);
    rw(2, 34, 60045.0f);
    rw(2, 50, 19923.0f);
    rw(4, 91, 15000.0f);
    rw(4, 92, 10721.0f);
    rw(4, 97, 19930.0f);
    rw(5, 12, 20102.0f);
    rw(5, 2, 9000.0f);
    rw(5, 3, 15000.0f);
    store(15);
    LODRES(89, 1, 4) = 104419.0f;  // shell combined, its limit
    LODRES(33, 1, 4) = 60045.0f;
    LODRES(31, 1, 4) = 73610.0f;   // channel combined, its limit
    LODRES(34, 1, 4) = 60045.0f;
    LODRES(91, 1, 4) = 111310.0f;  // the compressive limit of the shell
    LODRES(48, 1, 4) = 1.0f;       // case 4 was formed
    B_TSFXOE("DO ", 11, 0);

    const Emitted& shell = record("B_EN0087");
    ASSERT_EQ(shell.fields.size(), 7u);
    EXPECT_EQ(shell.fields[4].rfind("104419 ", 0), 0u) << shell.fields[4];
    EXPECT_EQ(shell.fields[5].rfind("60045 ", 0), 0u) << shell.fields[5];
    EXPECT_EQ(shell.fields[6], "FAIL");
    const Emitted& channel = record("B_EN0088");
    ASSERT_EQ(channel.fields.size(), 5u);
    EXPECT_EQ(channel.fields[2].rfind("73610 ", 0), 0u) << channel.fields[2];
    EXPECT_EQ(channel.fields[3].rfind("60045 ", 0), 0u) << channel.fields[3];
    EXPECT_EQ(channel.fields[4], "FAIL");
    const Emitted& membrane = record("B_EN0086");
    EXPECT_EQ(membrane.fields[4].rfind("15000 ", 0), 0u) << membrane.fields[4];
    EXPECT_EQ(membrane.fields[6], "OK");
    const Emitted& tubes = record("B_EN0083");
    ASSERT_EQ(tubes.fields.size(), 10u);
    EXPECT_EQ(tubes.fields[5].rfind("10721 ", 0), 0u) << tubes.fields[5];
    EXPECT_EQ(tubes.fields[6], "FAIL");
    EXPECT_EQ(tubes.fields[9], "FAIL");
    const Emitted& intensity = record("B_EN0084");
    EXPECT_EQ(intensity.fields[7].rfind("19930 ", 0), 0u) << intensity.fields[7];
    EXPECT_EQ(intensity.fields[8].rfind("20102 ", 0), 0u) << intensity.fields[8];
    EXPECT_EQ(intensity.fields[9], "OK");
    EXPECT_EQ(intensity.fields[10], "FAIL");

    // Case 4 of the shell table: sig,sm, sig,sb, sig,s 104419, allow 60045,
    // FAIL, ..., the compressive limit 111310 in its own column; the channel's
    // row: sig,cm, sig,cb, sig,c 73610, allow 60045, FAIL.
    const Emitted& table = record("B_EN0093");
    const std::size_t shell4 = 1 + 3 * 10;
    EXPECT_EQ(table.fields[shell4 + 2], "104419");
    EXPECT_EQ(table.fields[shell4 + 3], "60045");
    EXPECT_EQ(table.fields[shell4 + 4], "FAIL");
    EXPECT_EQ(table.fields[shell4 + 8], "111310");
    const std::size_t channel4 = 1 + 70 + 1 + 3 * 5;
    EXPECT_EQ(table.fields[channel4 + 2], "73610");
    EXPECT_EQ(table.fields[channel4 + 3], "60045");
    EXPECT_EQ(table.fields[channel4 + 4], "FAIL");
}

// Warning 942 on the data page of the plate it concerns: tubesheet type 1
// (integral with shell and channel, item 1003) with the head bolted to it
// (flange 17 front, 18 rear), beside the letter the plate is worked in.
TEST_F(FixedEnReportTest, TypesThatDisagreePrintWarning942) {
    rw(2, 44, 2.0f);  // configuration b
    store(15);
    store(16);
    const std::string warning = "Warning 942: tubesheet type 1 with a bolted head; configuration b is used";
    struct Case {
        float item1003, flange17, flange18;
        bool front, rear;
    };
    const Case cases[] = {{1, 1, 0, true, false}, {1, 0, 1, false, true}, {1, 1, 1, true, true},
                          {2, 1, 1, false, false}, {1, 0, 0, false, false}};
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.item1003 << " " << t.flange17 << " " << t.flange18);
        INPARR(in::FloatingBand) = t.item1003;
        MASTARR(comp::FirstBodyFlange, ZMAT) = t.flange17;
        MASTARR(comp::FloatingHeadFlange, ZMAT) = t.flange18;
        for (std::int64_t slot : {11, 12}) {
            emitted.clear();
            B_TSFXOE("DO ", slot, 0);
            const std::string& line = record("B_EN0075").fields.at(36);
            const bool said = slot == 11 ? t.front : t.rear;
            if (said) EXPECT_EQ(line.substr(0, warning.size()), warning) << slot;
            else EXPECT_EQ(line.find_first_not_of(' '), std::string::npos) << slot << " " << line;
        }
    }
    INPARR(in::FloatingBand) = 0.0f;
}

// A case the calculation did not form (here case 7, an operating condition
// the job does not give, and cases 5 and 6 skipped) prints "-" in every
// field of its rows of the three tables; the formed cases print their values.
TEST_F(FixedEnReportTest, ACaseNotFormedPrintsDashes) {
    store(15);
    for (int k = 1; k <= 4; ++k) {
        LODRES(48, 1, k) = 1.0f;
        LODRES(2, 1, k) = 10.0f * static_cast<float>(k);  // Pt
    }
    B_TSFXOE("DO ", 11, 0);
    const Emitted& first = record("B_EN0091");
    ASSERT_EQ(first.fields.size(), 80u);
    // Letter, seven marks, two units; then ten fields a case.
    for (int k = 1; k <= 7; ++k) {
        const std::size_t row = 10 + 10 * static_cast<std::size_t>(k - 1);
        if (k <= 4) {
            EXPECT_EQ(first.fields[row].rfind(std::to_string(10 * k), 0), 0u) << k;
        } else {
            for (std::size_t f = 0; f < 10; ++f) EXPECT_EQ(first.fields[row + f], "-") << k << " " << f;
        }
    }
    const Emitted& second = record("B_EN0092");
    ASSERT_EQ(second.fields.size(), 64u);
    for (std::size_t f = 1 + 9 * 4; f < 64; ++f) EXPECT_EQ(second.fields[f], "-") << f;
    EXPECT_NE(second.fields[1 + 9 * 3], "-");
    const Emitted& third = record("B_EN0093");
    ASSERT_EQ(third.fields.size(), 107u);
    for (std::size_t f = 1 + 10 * 4; f < 71; ++f) EXPECT_EQ(third.fields[f], "-") << f;
    for (std::size_t f = 72 + 5 * 4; f < 107; ++f) EXPECT_EQ(third.fields[f], "-") << f;
    EXPECT_NE(third.fields[72 + 5 * 3], "-");
}

TEST_F(FixedEnReportTest, OptionalRecordsAndTheRearTubesheet) {
    rw(2, 27, -20.0f);  // B_EN0085
    rw(2, 64, 0.5f);    // B_EN0089, B_EN0090
    store(16);
    CMPGEO.enPair(15, 2) = 1.25f;  // e (page word 29), element 2: the rear's flanged extension
    TSWORK(tsworkword::ShellFilm) = 100.0f;
    TSWORK(tsworkword::TubeFilm) = 200.0f;
    TSWORK(tsworkword::Pattern) = 3.0f;
    LODRES(80, 1, 1) = 9.0f;
    B_TSFXOE("DO ", 12, 1);

    Codes expected = Always;
    expected.insert(expected.begin() + 10, "B_EN0085");
    expected.insert(expected.begin() + 14, {"B_EN0089", "B_EN0090"});
    expected.insert(expected.end(), {"B_EN0073", "B_EN0074", "B_MA0001", "B_MA0002"});
    EXPECT_EQ(codes(), expected);
    EXPECT_EQ(record("B_EN0075").fields[0], "Rear tubesheet");
    EXPECT_EQ(record("B_EN0074").fields[1].rfind("1.25 ", 0), 0u) << record("B_EN0074").fields[1];
    const Emitted& metal = record("B_MA0001");
    ASSERT_EQ(metal.fields.size(), 14u);
    EXPECT_EQ(metal.fields[4], "-");  // the ASME pages' third length
    EXPECT_EQ(metal.fields[8], "p**2-Pi/4*d**2");
    EXPECT_EQ(metal.fields[10], "Pi*d*L");
}

TEST_F(FixedEnReportTest, HeadingBeforeTheShellStressOnEverySecondReport) {
    rw(2, 27, -20.0f);
    store(15);
    store(16);
    const auto breaksBefore85 = [&](std::int64_t slot) {
        emitted.clear();
        const std::size_t before = count(report(), PageBreak);
        B_TSFXOE("DO ", slot, 1);
        return count(report(), PageBreak) - before;
    };
    EXPECT_EQ(breaksBefore85(11), 6u);  // first report with the record: no heading
    EXPECT_EQ(breaksBefore85(12), 7u);  // second: one more
    EXPECT_EQ(breaksBefore85(11), 6u);
    ResetEnFixedTubesheetReport();  // a new run counts from 0
    EXPECT_EQ(breaksBefore85(11), 6u);
}

TEST_F(FixedEnReportTest, TextSelectors) {
    struct Case {
        float f, fs, mean, rtf;
        const char *fText, *fsText, *meanText, *meanRef;
    };
    const Case cases[] = {
        {1, 2, 1, 0, "1,5f", "1,5fs", "(Ds + Dc) / 2", "(13.5.4-1)"},
        {2, 1, 4, 0, "2f", "fs", "(Gs + Gc) / 2", "(13.6.4-3)"},
        {2, 1, 2, 1, "EQUATION00398", "EQUATION00400", "EQUATION00403", "(13.5.4-2)"},
        {3, 0, 1, 1, "EQUATION00399", "EQUATION00401", "EQUATION00402", "(13.5.4-1)"},
        // Outside 1 to 4 the mean diameter keeps the previous call's texts.
        {1, 1, 9, 1, "EQUATION00399", "EQUATION00400", "EQUATION00402", "(13.5.4-1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mean);
        rw(4, 45, c.f);
        rw(5, 4, c.fs);
        rw(4, 46, c.mean);
        const fx_ts_en::Texts t = fx_ts_en::texts(c.rtf > 0.0f);
        EXPECT_EQ(t.f, c.fText);
        EXPECT_EQ(t.factor, c.f == 2.0f ? 3.0f : 4.0f);
        EXPECT_EQ(t.fs, c.fsText);
        EXPECT_EQ(t.meanDiameter, c.meanText);
        EXPECT_EQ(t.meanReference, c.meanRef);
    }
}

TEST_F(FixedEnReportTest, CaseMarksByTheCalculationOrByEachCase) {
    rw(2, 59, 5.0f);
    auto marks = fx_ts_en::caseMarks();
    for (int k = 0; k < 7; ++k) EXPECT_EQ(marks[static_cast<std::size_t>(k)], k == 4 ? "***" : "   ");
    rw(4, 17, 1.0f);  // each case marked by its own flag 3/(86 + k)
    rw(3, 88, 1.0f);  // case 2
    rw(3, 93, 0.5f);  // case 7
    marks = fx_ts_en::caseMarks();
    for (int k = 0; k < 7; ++k) EXPECT_EQ(marks[static_cast<std::size_t>(k)], k == 1 || k == 6 ? "***" : "   ");
    rw(4, 17, std::nanf(""));  // not a number counts as given
    marks = fx_ts_en::caseMarks();
    EXPECT_EQ(marks[1], "***");
}

TEST_F(FixedEnReportTest, NeverStoredPrintsZerosAndTellsTheHostOnce) {
    rw(2, 44, 1.0f);  // left in set A: the restore clears it
    B_TSFXOE("DO ", 11, 0);
    B_TSFXOE("DO ", 11, 0);
    EXPECT_EQ(record("B_EN0075").fields[1], " ");  // the letter was never set
    std::size_t told = 0;
    for (const std::string& m : host.rec().messages)
        if (m.find("No results stored for the report of component 15") != std::string::npos) ++told;
    EXPECT_EQ(told, 1u);
}

}  // namespace
}  // namespace pyrle
