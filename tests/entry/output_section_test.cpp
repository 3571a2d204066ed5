// The output section: its order of exports and report pages, the language,
// the change list read back, the scratch chain and the closing result keys.
// The exports, report drivers and the change-code pass are test doubles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "entry/entry.h"
#include "entry/output_routines.h"
#include "entry/sections.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "reports/summaries/summaries.h"
#include "services/files_service.h"
#include "services/result_store.h"
#include "services/results.h"
#include "services/system_services.h"
#include "support/recording_host.h"
#include "support/scratch_bytes.h"

namespace pyrle {
namespace {

using test::frames;

namespace fs = std::filesystem;
using test::readFile;
using Calls = std::vector<std::string>;

Calls& outputCalls() {
    static Calls c;
    return c;
}

// What the change-code double hands back and leaves in the run settings.
std::int64_t g_unitRequest = 0;
float g_unitsAfterChange = 0.0f;

void record(const char* name) { outputCalls().push_back(name); }
void recordPage(const char* name, std::string_view mode) {
    outputCalls().push_back(mode == "DO " ? std::string(name) : std::string(name) + " mode '" + std::string(mode) + "'");
}

#define PLAIN(f) r.f = [] { record(#f); }
#define PAGES(f) r.f = [](std::string_view m) { recordPage(#f, m); }

OutputRoutines outputDoubles() {
    OutputRoutines r = defaultOutputRoutines();
    PLAIN(B_NZCNAM);
    PLAIN(B_EXPMAT);
    PLAIN(B_EXPDES);
    PLAIN(B_EXPCCY);
    PLAIN(B_EXPKBT);
    PLAIN(B_EXPNOZ);
    PLAIN(B_EXPNFL);
    PLAIN(B_EXPDOM);
    PLAIN(B_EXPBRF);
    PLAIN(B_EXPTSH);
    PLAIN(B_EXPEXJ);
    PLAIN(B_EXPSUP);
    PLAIN(B_EXPSP2);
    PLAIN(B_EXPLUG);
    PLAIN(B_EXPFIT);
    PLAIN(B_EXPLEN);
    r.OutputSectionStart = [](std::string_view name) { outputCalls().push_back(std::string("[").append(name) + "]"); };
    r.OutputSectionEnd = [] { record("[/]"); };
    r.OutputPageBreak = [] { record("page break"); };
    r.OutputComponentBreak = [] { record("component break"); };
    PAGES(B_DOPRSM);
    PLAIN(B_DOMAWP);
    PAGES(B_DOMDMT);
    PAGES(B_DOHYDT);
    PAGES(B_NIALCK);
    PAGES(B_DOCOMP);
    PAGES(B_DOFLGS);
    PAGES(B_DOTSHS);
    r.B_DONOZZ = [](std::string_view m, std::int64_t& page) {
        recordPage(page == 1 ? "B_DONOZZ" : "B_DONOZZ not from page 1", m);
    };
    PAGES(B_DOSUPP);
    PAGES(B_DOENGL);
    PAGES(B_DOSADL);
    PAGES(B_DOWNDS);
    PAGES(B_DOLUGS);
    r.B_CHANGE = [](std::int64_t& section, std::int64_t& unitChange, std::int64_t& option,
                    std::int64_t& unitRequest) {
        record(section == 1 && option == 7 && unitChange == 0 && unitRequest == 0 ? "B_CHANGE"
                                                                                   : "B_CHANGE bad arguments");
        unitRequest = g_unitRequest;
        if (g_unitsAfterChange != 0.0f) RUNSET(run::OutputUnitSystem) = g_unitsAfterChange;
    };
    return r;
}

#undef PLAIN
#undef PAGES

// The calls from the first entry named `from` up to, not including, `to`.
Calls outputBetween(const Calls& c, const std::string& from, const std::string& to) {
    auto b = std::find(c.begin(), c.end(), from);
    auto e = std::find(b, c.end(), to);
    return Calls(b, e);
}

constexpr char Prefix[] = "OSEQTS";

class OutputSection : public ::testing::Test {
protected:
    void SetUp() override { setUpPaths(PYRLE_TEST_INSTALL_DIR); }

    // The records this test changes go back as they were, so that later tests
    // in the same process meet the state they expect.
    struct Records {
        MastArr master;
        InpArr items;
        InpTxt texts;
        JobLists lists;
        TrcKeys keys;
        DskIdx index;
        RunSet settings;
        RunCtl control;
        RunOpt options;
        LanguageCodes language;
    };
    static void save(Records& r) {
        r = Records{MASTARR, INPARR, INPTXT, JOBLST, TRCKEYS, DSKIDX, RUNSET, RUNCTL, RUNOPT, LANGCD};
    }
    static void restore(const Records& r) {
        MASTARR = r.master;
        INPARR = r.items;
        INPTXT = r.texts;
        JOBLST = r.lists;
        TRCKEYS = r.keys;
        DSKIDX = r.index;
        RUNSET = r.settings;
        RUNCTL = r.control;
        RUNOPT = r.options;
        LANGCD = r.language;
    }

    void setUpPaths(const std::string& install) {
        if (!saved_) {
            saved_ = std::make_unique<Records>();
            save(*saved_);
        }
        ASSERT_TRUE(SetupEnginePaths(install, job_.str() + "OSEQ.RVT", "2", "BATCH", Prefix));
        ResetResultStore();
        ResetPageEmitter();
        std::memset(&MASTARR, 0, sizeof MASTARR);
        std::memset(&INPARR, 0, sizeof INPARR);
        std::memset(&INPTXT, 0, sizeof INPTXT);
        std::memset(&TRCKEYS, 0, sizeof TRCKEYS);
        std::memset(&JOBLST, 0, sizeof JOBLST);
        std::memset(&DSKIDX, 0, sizeof DSKIDX);
        RUNSET(run::DesignCodeInForce) = 1.0f;
        RUNSET(run::OutputUnitSystem) = 1.0f;
        INPARR(in::UnitSystemAsked) = 1.0f;
        EXCHTP() = 1.0f;
        for (int unit : {55, 61, 63, 67}) fs::remove_all(scratch(unit));
        outputCalls().clear();
        g_unitRequest = 0;
        g_unitsAfterChange = 0.0f;
        outputRoutines = outputDoubles();
        results_ = job_.path() / "OSEQ.RES";
        ASSERT_TRUE(OpenResultLog(results_.c_str()));
    }
    void TearDown() override {
        CloseResultLog();
        outputRoutines = defaultOutputRoutines();
        if (saved_) restore(*saved_);
    }

    static fs::path scratch(int unit) {
        Text<256> path;
        B_FILNAM(path, std::string(Prefix) + std::to_string(unit), "TMP", 3);
        return files::nativePath(path.trimmed());
    }
    std::string resultText() {
        CloseResultLog();
        return readFile(results_);
    }
    void writeChangeList(const std::string& record) {
        std::string framed(4, '\0');
        const auto n = static_cast<std::uint32_t>(record.size());
        for (int i = 0; i < 4; ++i) framed[static_cast<std::size_t>(i)] = static_cast<char>(n >> (8 * i));
        test::writeFile(scratch(67), framed + record + framed);
    }

    test::RecordingHost host_;
    test::TempDir job_;
    fs::path results_;
    std::unique_ptr<Records> saved_;
};

TEST_F(OutputSection, ExportsThenTheEightReportSectionsThenTheChangePass) {
    cells::SupportType() = 1.0f;
    MASTARR(comp::FirstSupport, ZMAT) = 3.0f;
    B_BMAIN2();
    EXPECT_EQ(outputCalls(), (Calls{"B_NZCNAM",
                              "B_EXPMAT", "B_EXPDES", "B_EXPCCY", "B_EXPKBT", "B_EXPNOZ", "B_EXPNFL",
                              "B_EXPDOM", "B_EXPBRF", "B_EXPTSH", "B_EXPEXJ", "B_EXPSUP", "B_EXPLUG",
                              "B_EXPFIT", "B_EXPLEN",
                              "[DetMAWP-MDMT-HY]", "B_DOPRSM", "B_DOMAWP", "component break", "B_DOMDMT",
                              "component break", "page break", "B_DOHYDT", "component break", "page break",
                              "B_NIALCK", "[/]",
                              "[DetMainComp]", "B_DOCOMP", "[/]",
                              "[DetFlanges]", "B_DOFLGS", "[/]",
                              "[DetTubesheets]", "B_DOTSHS", "[/]",
                              "[DetNozzles]", "B_DONOZZ", "[/]",
                              "[DetSupports]", "B_DOENGL", "[/]",
                              "[DetWindSeismic]", "B_DOWNDS", "[/]",
                              "[DetLiftLugs]", "B_DOLUGS", "[/]",
                              "B_CHANGE"}));
    const auto& progress = host_.rec().progress;
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front(), " B_bmain2 - Entering Pyrle output section");
    EXPECT_EQ(progress.back(), " B_bmain2 - Exiting Pyrle output section");
    EXPECT_EQ(CURCMP(), 0.0f);
    EXPECT_EQ(RUNSET(run::DesignPass), 1.0f);
    EXPECT_EQ(RUNFLG.runName.view(), "OSEQ    ");
    EXPECT_EQ(RUNFLG.runDate(3), '/');
}

TEST_F(OutputSection, TheSummarySectionFollowsTheDesignCode) {
    struct Case {
        float code;
        Calls section;
    } cases[] = {
        {1.0f, {"[DetMAWP-MDMT-HY]", "B_DOPRSM", "B_DOMAWP", "component break", "B_DOMDMT", "component break",
                "page break", "B_DOHYDT", "component break", "page break", "B_NIALCK", "[/]"}},
        {0.0f, {"[DetMAWP-MDMT-HY]", "B_DOPRSM", "B_DOMAWP", "component break", "B_DOMDMT", "component break",
                "page break", "B_DOHYDT", "component break", "page break", "B_NIALCK", "[/]"}},
        // CODAP: no MDMT pages, no impact-test rule of the code being applied.
        {2.9f, {"[DetMAWP-MDMT-HY]", "B_DOPRSM", "B_DOMAWP", "component break", "page break", "B_DOHYDT", "[/]"}},
        {4.0f, {"[DetMAWP-MDMT-HY]", "B_DOPRSM", "B_DOMAWP", "component break", "page break", "B_DOHYDT", "[/]"}},
        {3.0f, {}},
        // A code without an integer part counts as 0.
        {std::numeric_limits<float>::quiet_NaN(),
         {"[DetMAWP-MDMT-HY]", "B_DOPRSM", "B_DOMAWP", "component break", "B_DOMDMT", "component break",
          "page break", "B_DOHYDT", "component break", "page break", "B_NIALCK", "[/]"}},
    };
    for (const Case& c : cases) {
        outputCalls().clear();
        RUNSET(run::DesignCodeInForce) = c.code;
        B_BMAIN2();
        EXPECT_EQ(outputBetween(outputCalls(), "B_EXPLEN", "[DetMainComp]"), [&] {
            Calls want{"B_EXPLEN"};
            want.insert(want.end(), c.section.begin(), c.section.end());
            return want;
        }()) << "design code " << c.code;
    }
}

TEST_F(OutputSection, SupportPagesFollowTheSupportTypeAndMethod) {
    struct Case {
        float type, material, item243, item1109;
        Calls pages;
    } cases[] = {
        {1.0f, 4.0f, 2.0f, 1.0f, {"B_DOSADL", "B_DOENGL"}},
        {1.0f, 4.0f, 0.0f, 2.7f, {"B_DOSADL", "B_DOENGL"}},
        {1.0f, 4.0f, 1.0f, 1.0f, {"B_DOENGL"}},
        {1.0f, 4.0f, 3.0f, 2.0f, {"B_DOENGL"}},  // the larger of the two decides
        {2.0f, 4.0f, 2.0f, 2.0f, {"B_DOSUPP"}},
        {0.0f, 4.0f, 0.0f, 0.0f, {"B_DOSUPP"}},
        {1.0f, 0.0f, 2.0f, 2.0f, {}},
        {2.0f, -1.0f, 0.0f, 0.0f, {}},
    };
    for (const Case& c : cases) {
        outputCalls().clear();
        cells::SupportType() = c.type;
        MASTARR(comp::FirstSupport, ZMAT) = c.material;
        INPARR(243) = c.item243;
        INPARR(in::DivisionFlag) = c.item1109;
        B_BMAIN2();
        Calls want{"[DetSupports]"};
        want.insert(want.end(), c.pages.begin(), c.pages.end());
        want.push_back("[/]");
        EXPECT_EQ(outputBetween(outputCalls(), "[DetSupports]", "[DetWindSeismic]"), want)
            << "type " << c.type << " material " << c.material << " items " << c.item243 << ", " << c.item1109;
    }
}

TEST_F(OutputSection, SupportExportByDesignCodeAndItem209) {
    struct Case {
        float code, item209;
        const char* exportCalled;
    } cases[] = {
        {2.0f, 0.0f, "B_EXPSP2"},
        {2.0f, 2.0f, "B_EXPSUP"},
        {1.0f, 0.0f, "B_EXPSUP"},
        {2.5f, 0.0f, "B_EXPSUP"},
    };
    for (const Case& c : cases) {
        outputCalls().clear();
        writeChangeList(std::string(160, '\0'));
        DesignCodeSpec() = c.code;
        INPARR(in::UnitOrientation) = c.item209;
        B_BMAIN2();
        EXPECT_EQ(outputBetween(outputCalls(), "B_EXPEXJ", "B_EXPLUG"), (Calls{"B_EXPEXJ", c.exportCalled}))
            << c.code << " " << c.item209;
    }
}

TEST_F(OutputSection, AUnitWithoutTubesheetsSkipsTheirExportsAndPagesAndRenamesComponents) {
    // An install whose component names all differ, so that the renaming shows.
    test::TempDir install;
    fs::create_directories(install.path() / "DAT" / "LAN");
    std::string bvos;
    for (int line = 1; line <= 635; ++line)
        bvos += (line > 425 ? "NAME " + std::to_string(line - 425) : std::string("TEXT")) + "\r\n";
    test::writeFile(install.path() / "DAT" / "LAN" / "B_BVOS.ENG", bvos);
    CloseResultLog();
    setUpPaths(install.str());
    EXCHTP() = 5.0f;

    B_BMAIN2();
    EXPECT_EQ(outputBetween(outputCalls(), "B_EXPBRF", "B_EXPLUG"), (Calls{"B_EXPBRF", "B_EXPSUP"}));
    EXPECT_EQ(std::count(outputCalls().begin(), outputCalls().end(), "[DetTubesheets]"), 0);
    EXPECT_EQ(std::count(outputCalls().begin(), outputCalls().end(), "B_DOTSHS"), 0);
    EXPECT_EQ(outputBetween(outputCalls(), "[DetFlanges]", "[DetNozzles]"), (Calls{"[DetFlanges]", "B_DOFLGS", "[/]"}));

    const auto name = [](int k) { return std::string(trimRight(VOCTXT.BVOS.text(ComponentNameGroup, k))); };
    const int replaced[] = {17, 18, 31, 32, 101, 102, 107, 108};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(name(replaced[i]), "NAME " + std::to_string(203 + i));
    EXPECT_EQ(name(16), "NAME 16");
    EXPECT_EQ(name(203), "NAME 203");

    // A unit with tubesheets keeps the names as loaded.
    EXCHTP() = 1.0f;
    B_BMAIN2();
    EXPECT_EQ(name(17), "NAME 17");
}

TEST_F(OutputSection, Item24ChoosesTheReportLanguage) {
    // The install holds the English marker only: English switches the report,
    // the other languages become the run's language without a marker.
    struct Case {
        float item;
        const char* run;
        const char* page;
    } cases[] = {
        {1.0f, "ENG", "ENG"}, {2.0f, "GER", "FRE"}, {3.0f, "SPA", "FRE"}, {4.0f, "FRE", "FRE"},
        {5.0f, "ITA", "FRE"}, {6.0f, "ENG", "ENG"}, {2.5f, "ENG", "ENG"}, {0.0f, "FRE", "FRE"},
        {-2.0f, "FRE", "FRE"},
    };
    for (const Case& c : cases) {
        LANGCD.run.set("FRE");
        LANGCD.page.set("FRE");
        INPARR(in::ReportLanguage) = c.item;
        B_BMAIN2();
        EXPECT_EQ(LANGCD.run.view(), c.run) << c.item;
        EXPECT_EQ(LANGCD.page.view(), c.page) << c.item;
    }
}

TEST_F(OutputSection, Item121SwitchesTerminalInputOff) {
    RUNCTL.file(role::TerminalInput) = 55;
    INPARR(in::NoPrompts) = 2.0f;
    B_BMAIN2();
    EXPECT_EQ(RUNCTL.file(role::TerminalInput), 55);
    EXPECT_EQ(MASTARR(30, col::DimI), 0.0f);
    INPARR(in::NoPrompts) = 1.0f;
    B_BMAIN2();
    EXPECT_EQ(RUNCTL.file(role::TerminalInput), 0);
    EXPECT_EQ(MASTARR(30, col::DimI), -5.0f);
}

TEST_F(OutputSection, TheRevisionCounterCountsEveryOutputSection) {
    RUNSET(run::RevisionCounter) = 4.0f;
    B_BMAIN2();
    B_BMAIN2();
    EXPECT_EQ(RUNSET(run::RevisionCounter), 6.0f);

    struct Case {
        float word12, word79, want79;
    } cases[] = {{1.0f, 0.0f, 1.0f}, {1.0f, -2.0f, 1.0f}, {1.0f, 3.0f, 3.0f}, {0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        RUNSET(run::StopRequest) = c.word12;
        RUNSET(run::FlangeNoteFlag) = c.word79;
        B_BMAIN2();
        EXPECT_EQ(RUNSET(run::FlangeNoteFlag), c.want79) << c.word12 << " " << c.word79;
    }
}

TEST_F(OutputSection, TheClosingChangePassSetsTheReportUnitsAgain) {
    struct Case {
        float item1, word95;
        std::int64_t request;
        float word95After;
        std::int32_t units;
    } cases[] = {
        {1.0f, 1.0f, 0, 3.0f, 1},  // nothing asks: the units stay
        {1.0f, 1.0f, 3, 3.0f, 3},  // a change code names a unit system
        {1.0f, 2.0f, 0, 3.0f, 3},  // the report ran in other units than the job's
        {2.0f, 2.0f, 0, 0.0f, 2},
    };
    for (const Case& c : cases) {
        INPARR(in::UnitSystemAsked) = c.item1;
        RUNSET(run::OutputUnitSystem) = c.word95;
        g_unitRequest = c.request;
        g_unitsAfterChange = c.word95After;
        B_BMAIN2();
        EXPECT_EQ(composerState().unitSystem, c.units) << c.item1 << " " << c.word95 << " " << c.request;
    }
}

TEST_F(OutputSection, TheChangeListIsReadBackUnderDesignCode2) {
    std::string list(160, '\0');
    for (int i = 0; i < 40; ++i) {
        const float v = static_cast<float>(i + 1);
        std::memcpy(&list[static_cast<std::size_t>(4 * i)], &v, 4);
    }
    writeChangeList(list);
    DesignCodeSpec() = 2.0f;
    B_BMAIN2();
    EXPECT_EQ(INPTXT.CHGXY(1), 1.0f);
    EXPECT_EQ(INPTXT.CHGXY(40), 40.0f);
    EXPECT_TRUE(host_.rec().messages.empty());
    // Saved again at the end: one framed record of 160 bytes.
    const std::string f67 = readFile(scratch(67));
    EXPECT_EQ(frames(f67), (std::vector<std::uint32_t>{160}));
    EXPECT_EQ(f67.substr(4, 160), list);
}

TEST_F(OutputSection, AnUnreadableChangeListIsSaidAndEndsTheSection) {
    struct Case {
        const char* what;
        bool present;
        std::size_t bytes;
    } cases[] = {{"missing", false, 0}, {"short record", true, 80}};
    for (const Case& c : cases) {
        host_.rec() = test::Recorded{};
        ResetPageEmitter();
        outputCalls().clear();
        fs::remove(scratch(67));
        if (c.present) writeChangeList(std::string(c.bytes, '\x7f'));
        DesignCodeSpec() = 2.0f;
        INPTXT.CHGXY(1) = 9.0f;
        RUNSET(run::RevisionCounter) = 1.0f;
        B_BMAIN2();
        const auto& rec = host_.rec();
        EXPECT_EQ(rec.messages, (std::vector<std::string>{"Scratch file not read: OSEQTS67.TMP"})) << c.what;
        EXPECT_EQ(rec.progress, (std::vector<std::string>{" B_bmain2 - Entering Pyrle output section",
                                                          " B_bmain2 - Exiting Pyrle output section"}))
            << c.what;
        EXPECT_TRUE(outputCalls().empty()) << c.what;
        EXPECT_EQ(INPTXT.CHGXY(1), 9.0f) << c.what;
        EXPECT_EQ(RUNSET(run::RevisionCounter), 1.0f) << c.what;
        for (int unit : {55, 61, 63})
            EXPECT_FALSE(fs::exists(scratch(unit))) << c.what << " " << unit;
    }
}

TEST_F(OutputSection, TheScratchCopiesHoldWhatTheHostReads) {
    INPARR(in::ShellDesignPressure) = 7.5f;
    INPTXT.CHGXY(3) = 3.0f;
    INPTXT.heading[0].set("HEADING");
    JOBLST.separateList[0].set("SEPARATE");
    JOBLST.separateList[49].set("LAST");
    TRCKEYS.line[0].set("TRACE LINE");
    DSKIDX.first(5) = 1;
    DSKIDX.count(5) = 2;
    DSKIDX.first(300) = 3;
    // The front head cylinder of type 34 has its row 19 cleared once saved.
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 34.0f;
    for (int k = 1; k <= 5; ++k) MASTARR(19, k) = 10.0f + static_cast<float>(k);
    MASTARR(comp::RearCoverFlange, col::Type) = 21.0f;
    for (int w = 49; w <= 57; ++w) RUNSET(w) = 1.0f;
    RUNOPT.adFlag = 1;
    B_BMAIN2();
    EXPECT_TRUE(host_.rec().messages.empty());

    const std::string f67 = readFile(scratch(67));
    ASSERT_EQ(frames(f67), (std::vector<std::uint32_t>{160}));
    float v;
    std::memcpy(&v, &f67[4 + 8], 4);
    EXPECT_EQ(v, 3.0f);

    // Items and change lines, the texts, the job records, the separate list.
    const std::string f61 = readFile(scratch(61));
    ASSERT_EQ(frames(f61), (std::vector<std::uint32_t>{21440, 3140, 800, 2000}));
    std::memcpy(&v, &f61[4 + 24], 4);
    EXPECT_EQ(v, 7.5f);
    EXPECT_EQ(f61.substr(4 + 21440 + 8, 7), "HEADING");
    const std::size_t list = 4 + 21440 + 8 + 3140 + 8 + 800 + 8;
    EXPECT_EQ(f61.substr(list, 40), "SEPARATE" + std::string(32, ' '));
    EXPECT_EQ(f61.substr(list + 49 * 40, 40), "LAST" + std::string(36, ' '));

    // Heading lines, then the Master Array as it stood before the clearing.
    const std::string f63 = readFile(scratch(63));
    ASSERT_EQ(frames(f63), (std::vector<std::uint32_t>{25200}));
    EXPECT_EQ(f63.substr(4, 10), "TRACE LINE");
    auto master = [&](int j, int k) {
        float m;
        std::memcpy(&m, &f63[4 + 400 + 800 * static_cast<std::size_t>(k - 1) + 4 * static_cast<std::size_t>(j - 1)], 4);
        return m;
    };
    EXPECT_EQ(master(19, 1), 11.0f);
    EXPECT_EQ(master(19, 4), 14.0f);
    EXPECT_EQ(master(2, 1), 34.0f);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(MASTARR(19, k), 0.0f) << k;
    EXPECT_EQ(MASTARR(comp::FrontCoverFlange, col::GasketFacingSketch), 15.0f);
    EXPECT_EQ(MASTARR(comp::RearCoverFlange, col::Type), 21.0f);  // rear head cylinder not of type 34

    // The store index: 300 first records, then 300 counts, 8 bytes each.
    const std::string f55 = readFile(scratch(55));
    ASSERT_EQ(frames(f55), (std::vector<std::uint32_t>{4800}));
    auto index = [&](std::size_t at) {
        std::int64_t n;
        std::memcpy(&n, &f55[4 + 8 * at], 8);
        return n;
    };
    EXPECT_EQ(index(4), 1);
    EXPECT_EQ(index(299), 3);
    EXPECT_EQ(index(300 + 4), 2);

    EXPECT_EQ(RUNOPT.adFlag, 0);
    EXPECT_EQ(RUNSET(49), 1.0f);
    for (int w = 50; w <= 56; ++w) EXPECT_EQ(RUNSET(w), 0.0f) << w;
    EXPECT_EQ(RUNSET(57), 1.0f);
}

// The flange pages take flange 19 out behind a front closure; the host's copy
// of the Master Array keeps the material the calculations left.
TEST_F(OutputSection, TheMasterCopyKeepsAFlangeTheReportTookOut) {
    ResetMainComponentReports();
    outputRoutines.B_DOFLGS = &pyrle::B_DOFLGS;
    reportPageRoutines.DSKIO = [](std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t& status) {
        status = 0;
    };
    reportPageRoutines.B_FLGDOE = [](std::string_view, float) {
        outputCalls().push_back("flange page, material " + std::to_string(static_cast<int>(MASTARR(comp::FrontCoverFlange, ZMAT))));
    };
    reportPageRoutines.OutputComponentBreak = [] {};
    MASTARR(comp::FrontHeadCylinder, ZTYP) = 34.0f;
    MASTARR(comp::FrontCoverFlange, ZTYP) = 11.0f;
    MASTARR(comp::FrontCoverFlange, ZMAT) = 1211.0f;
    B_BMAIN2();
    reportPageRoutines = defaultReportPageRoutines();
    ResetMainComponentReports();
    EXPECT_EQ(std::count(outputCalls().begin(), outputCalls().end(), "flange page, material 1211"), 1);

    const std::string f63 = readFile(scratch(63));
    ASSERT_EQ(frames(f63), (std::vector<std::uint32_t>{25200}));
    float material;
    std::memcpy(&material, &f63[4 + 400 + 800 * (ZMAT - 1) + 4 * (19 - 1)], 4);
    EXPECT_EQ(material, 1211.0f);
}

TEST_F(OutputSection, AScratchCopyThatCannotBeWrittenEndsTheChainAndIsSaid) {
    struct Case {
        int blocked;
        std::vector<int> written;
        bool cleared;
    } cases[] = {
        {67, {}, false},
        {61, {67}, false},
        {63, {67, 61}, false},
        {55, {67, 61, 63}, true},
    };
    for (const Case& c : cases) {
        host_.rec() = test::Recorded{};
        ResetPageEmitter();
        for (int unit : {55, 61, 63, 67}) fs::remove_all(scratch(unit));
        fs::create_directory(scratch(c.blocked));  // a folder where the file should go
        CloseResultLog();
        fs::remove(results_);
        ASSERT_TRUE(OpenResultLog(results_.c_str()));
        MASTARR(comp::ShellRing, ZNO) = 2.0f;
        RUNSET(50) = 1.0f;

        B_BMAIN2();
        EXPECT_EQ(host_.rec().messages,
                  (std::vector<std::string>{"Scratch file not written: OSEQTS" + std::to_string(c.blocked) + ".TMP"}))
            << c.blocked;
        for (int unit : {55, 61, 63, 67}) {
            const bool want = std::find(c.written.begin(), c.written.end(), unit) != c.written.end();
            EXPECT_EQ(fs::is_regular_file(scratch(unit)), want) << "blocked " << c.blocked << ", file " << unit;
        }
        EXPECT_EQ(RUNSET(50), c.cleared ? 0.0f : 1.0f) << c.blocked;
        EXPECT_EQ(resultText(), "") << c.blocked;  // no closing keys
        fs::remove_all(scratch(c.blocked));
    }
}

TEST_F(OutputSection, ClosingKeysOfAUnitWithTubesheets) {
    MASTARR(comp::ShellRing, ZOD) = 30.0f;
    MASTARR(comp::ShellRing, ZTKS) = 0.5f;
    MASTARR(comp::ShellRing, ZNO) = 4.0f;
    MASTARR(comp::ShellRing, ZDIMA) = 2.0f;
    MASTARR(comp::KettleRing, ZNO) = 1.0f;
    MASTARR(comp::KettleRing, ZDIMA) = 3.0f;
    MASTARR(comp::TubeProjections, 12) = 0.125f;
    MASTARR(comp::TubeProjections, 14) = 0.25f;
    MASTARR(comp::Baffles, 19) = 0.765f;
    MASTARR(comp::FrontHeadRing, ZMAT) = 1.0f;  // head rings are not exported with tubesheets
    MASTARR(comp::FrontHeadRing, ZTKS) = 9.0f;
    B_BMAIN2();
    EXPECT_EQ(resultText(),
              "StiffRingNumber,4.000000,0\r\n"
              "StiffRingThk,0.500000,0\r\n"
              "StiffRingHeight,2.000000,0\r\n"
              "StiffRingOD,30.000000,0\r\n"
              "StiffRingNumberKLC,1.000000,0\r\n"
              "StiffRingHeightKLC,3.000000,0\r\n"
              "TubeProjFrTsh,0.125000,0\r\n"
              "TubeProjReTsh,0.250000,0\r\n"
              "TubShTubeHoleDiam,0.765000,0\r\n");
}

TEST_F(OutputSection, ClosingKeysOfAUnitWithoutTubesheetsCountTheHeadRings) {
    // Rings 185 and 187 form the "KLC" group, 186 and 188 the "2" group; the
    // sizes come from the first ring of a group that exists.
    struct Case {
        std::vector<int> rings;
        std::string keys;
    } cases[] = {
        {{}, ""},
        {{185, 187},
         "StiffRingNumberKLC,2.000000,0\r\nStiffRingThkKLC,185.000000,0\r\n"
         "StiffRingHeightKLC,1185.000000,0\r\nStiffRingODKLC,2185.000000,0\r\n"},
        {{187, 188},
         "StiffRingNumberKLC,1.000000,0\r\nStiffRingThkKLC,187.000000,0\r\n"
         "StiffRingHeightKLC,1187.000000,0\r\nStiffRingODKLC,2187.000000,0\r\n"
         "StiffRingNumber2,1.000000,0\r\nStiffRingThk2,188.000000,0\r\n"
         "StiffRingHeight2,1188.000000,0\r\nStiffRingOD2,2188.000000,0\r\n"},
        {{186},
         "StiffRingNumber2,1.000000,0\r\nStiffRingThk2,186.000000,0\r\n"
         "StiffRingHeight2,1186.000000,0\r\nStiffRingOD2,2186.000000,0\r\n"},
    };
    for (const Case& c : cases) {
        CloseResultLog();
        fs::remove(results_);
        ASSERT_TRUE(OpenResultLog(results_.c_str()));
        std::memset(&MASTARR, 0, sizeof MASTARR);
        EXCHTP() = 5.0f;
        MASTARR(comp::ShellRing, ZNO) = 3.0f;
        MASTARR(comp::TubeProjections, 12) = 1.0f;  // no tube projections without tubesheets
        for (int j = 185; j <= 188; ++j) {
            MASTARR(j, ZTKS) = static_cast<float>(j);
            MASTARR(j, ZDIMA) = static_cast<float>(1000 + j);
            MASTARR(j, ZOD) = static_cast<float>(2000 + j);
        }
        for (int j : c.rings) MASTARR(j, ZMAT) = 1.0f;
        B_BMAIN2();
        EXPECT_EQ(resultText(), "StiffRingNumber,3.000000,0\r\n" + c.keys) << c.rings.size();
    }
}

}  // namespace
}  // namespace pyrle
