// The calculation section's order of calls, its re-run conditions, iterations
// and bounds, driven with doubles in place of the calculation routines.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/voctxt.h"
#include "data/saddle_records.h"
#include "data/words.h"
#include "entry/calculation_routines.h"
#include "entry/entry.h"
#include "entry/main_program.h"
#include "entry/sections.h"
#include "input/input.h"
#include "output/page_emitter.h"
#include "services/results.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

// What the doubles saw and what they do.
Calls g_calls;
std::map<std::string, std::function<void()>> g_after;  // run after a plain routine is logged
std::function<void(std::int64_t&)> g_unitChange;       // B_CHANGE's second argument
std::function<void(std::int64_t&)> g_tubesheets;       // B_TSHDRV's request
std::function<void(float&, float&)> g_wind;            // B_WINDQU(a, w)
std::function<void(float&, float&)> g_versup;          // B_VERSUP(a, b)
std::function<void(float&)> g_sadsiz;
std::vector<std::int64_t> g_changeArgs;
std::vector<float> g_propdmArgs;

void called(const char* name) {
    g_calls.emplace_back(name);
    if (auto it = g_after.find(name); it != g_after.end() && it->second) it->second();
}

#define PLAIN(NAME) t.NAME = [] { called(#NAME); }

CalcRoutines doubles() {
    CalcRoutines t{};
    t.B_CHANGE = [](std::int64_t& section, std::int64_t& unitChange, std::int64_t& option, std::int64_t&) {
        called("B_CHANGE");
        g_changeArgs = {section, option};
        if (g_unitChange) g_unitChange(unitChange);
    };
    PLAIN(B_ASSIGN);
    PLAIN(B_UNITCV);
    PLAIN(B_PLSET);
    PLAIN(B_SETMEA);
    PLAIN(B_JOEFF);
    PLAIN(B_WARN);
    t.B_PROPDM = [](std::int64_t& mode, float& material, float& temperature, float& units) {
        called("B_PROPDM");
        g_propdmArgs = {static_cast<float>(mode), material, temperature, units};
    };
    PLAIN(B_GENSET);
    PLAIN(B_DESCHK);
    PLAIN(B_NZSET);
    PLAIN(B_FLSET);
    PLAIN(B_ANSI);
    PLAIN(B_CODDEF);
    PLAIN(B_SHELL);
    PLAIN(B_CONKET);
    PLAIN(B_TUBSET);
    PLAIN(B_FRHEAD);
    PLAIN(B_REHEAD);
    PLAIN(B_BUNDLE);
    PLAIN(B_FLGS);
    t.B_TSHDRV = [](std::int64_t& request) {
        called("B_TSHDRV");
        if (g_tubesheets) g_tubesheets(request);
    };
    PLAIN(B_OVRDIM);
    PLAIN(B_SUPDIM);
    PLAIN(B_NOZZLS);
    PLAIN(B_FITLOC);
    PLAIN(B_NZLDET);
    PLAIN(B_WRCGEN);
    PLAIN(B_NZLLD3);
    PLAIN(B_NOZELV);
    PLAIN(B_BAFHOL);
    PLAIN(B_MSCDIM);
    PLAIN(B_MASS2);
    t.B_WINDQU = [](float& a, float& w) {
        called("B_WINDQU");
        if (g_wind) g_wind(a, w);
    };
    t.B_VERSUP = [](float& a, float& b) {
        called("B_VERSUP");
        if (g_versup) g_versup(a, b);
    };
    PLAIN(B_DESLDS);
    PLAIN(B_SADDLE);
    t.B_SADSIZ = [](float& r) {
        called("B_SADSIZ");
        if (g_sadsiz) g_sadsiz(r);
    };
    PLAIN(B_SUPCD2);
    PLAIN(B_PWHT);
    PLAIN(B_MNDTMP);
    PLAIN(B_CMPSCN);
    PLAIN(B_LIFTGE);
    PLAIN(B_DCLOSE);
    PLAIN(B_POSTCK);
    PLAIN(B_CMPCPY);
    PLAIN(B_SAVE73);
    PLAIN(B_EXPRCV);
    PLAIN(B_ENDCKA);
    PLAIN(B_ENDCKE);
    return t;
}

#undef PLAIN

long count(const Calls& calls, const std::string& name) { return std::count(calls.begin(), calls.end(), name); }

// The calls from the first `from` up to, not including, the first `to` after it.
Calls between(const Calls& calls, const std::string& from, const std::string& to) {
    auto b = std::find(calls.begin(), calls.end(), from);
    auto e = std::find(b, calls.end(), to);
    return Calls(b, e);
}

// Group 6 of B_BVOC starts at line 186 of the file.
constexpr int NameLine0 = 185;

class CalculationSection : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        g_after.clear();
        g_unitChange = nullptr;
        g_tubesheets = nullptr;
        g_wind = nullptr;
        g_versup = nullptr;
        g_sadsiz = nullptr;
        g_changeArgs.clear();
        g_propdmArgs.clear();

        MASTARR = {};
        INPARR = {};
        INPFLG = {};
        RUNSET = {};
        TRCKEYS = {};
        CURCMP() = 0.0f;
        INPARR(in::ShellOutsideDiameterGiven) = 24.0f;  // a shell to form

        // A vocabulary whose component names say their own number.
        fs::create_directories(install_.path() / "DAT" / "LAN");
        std::string voc;
        for (int r = 1; r <= 395; ++r)
            voc += (r > NameLine0 ? "NAME" + std::to_string(r - NameLine0) : "TEXT") + "\n";
        test::writeFile(install_.path() / "DAT" / "LAN" / "B_BVOC.ENG", voc);

        ASSERT_TRUE(SetupEnginePaths(install_.str(), job_.str() + "JOB.RVT", "2", "BATCH", "CALCSQ"));
        for (const char* n : {"63", "69"}) fs::remove(scratch(n));
        ResetPageEmitter();
        ResetMessageMemory();
        results_ = job_.path() / "CALCSQ.RES";
        fs::remove(results_);
        ASSERT_TRUE(OpenResultLog(results_.c_str()));
        calcRoutines = doubles();
    }
    void TearDown() override {
        calcRoutines = defaultCalcRoutines();
        CloseResultLog();
    }

    static fs::path scratch(const std::string& n) { return fs::path(std::getenv("TMPDIR")) / ("CALCSQ" + n + ".TMP"); }

    // One run of the section; the calls it made.
    Calls run() {
        g_calls.clear();
        B_BMAIN1();
        return g_calls;
    }
    // The message records written so far.
    std::vector<std::string> messages() {
        CloseResultLog();
        std::vector<std::string> lines;
        std::string all = test::readFile(results_);
        for (std::size_t p = 0; p < all.size();) {
            const std::size_t e = all.find("\r\n", p);
            const std::string line = all.substr(p, e - p);
            if (line.rfind("Message", 0) == 0) lines.push_back(line);
            p = e == std::string::npos ? all.size() : e + 2;
        }
        return lines;
    }
    std::string name(int component) const {
        return std::string(trimRight(VOCTXT.BVOC.text(ComponentNameGroup, component)));
    }

    test::RecordingHost host_;
    test::TempDir install_;
    test::TempDir job_;
    fs::path results_;
};

TEST(CalculationRoutines, TheDefaultTableHoldsEveryRoutine) {
    const CalcRoutines table = defaultCalcRoutines();
    using Entry = void (*)();
    static_assert(sizeof(CalcRoutines) % sizeof(Entry) == 0);
    Entry entries[sizeof(CalcRoutines) / sizeof(Entry)];
    std::memcpy(entries, &table, sizeof table);
    for (std::size_t i = 0; i < std::size(entries); ++i) EXPECT_NE(entries[i], nullptr) << "entry " << i;
}

// Without a shell diameter nothing is formed: the change codes (which may give
// one) are read, then the run stops, said to the host as a fatal line.
TEST_F(CalculationSection, NoShellDiameterStopsTheRunAfterTheChangeCodes) {
    DesignCodeSpec() = 1.0f;
    EXCHTP() = 1.0f;
    INPARR(in::ShellOutsideDiameterGiven) = 0.0f;
    EXPECT_EQ(run(), Calls{"B_CHANGE"});
    EXPECT_EQ(host_.rec().aborts, 1);
    ASSERT_FALSE(host_.rec().messages.empty());
    EXPECT_EQ(host_.rec().messages.back(), NoShellDiameterLine);
    EXPECT_TRUE(RunStopped());

    // An inside diameter alone is a diameter.
    INPARR(in::ShellInsideDiameterGiven) = 23.25f;
    EXPECT_EQ(run().size(), 36u);
}

TEST_F(CalculationSection, AnExchangerRunsItsSectionsInOrder) {
    DesignCodeSpec() = 1.0f;
    EXCHTP() = 1.0f;
    RUNSET(run::StopRequest) = RUNSET(run::PageCounter) = RUNSET(run::LocalStressPageCounter) =
        9.0f;
    RUNFLG.storeOpen = 1.0f;
    host_.rec().codeYear = 2019;
    host_.rec().setting48 = 7;

    const Calls expected = {"B_CHANGE", "B_ASSIGN", "B_PLSET",  "B_SETMEA", "B_WARN",   "B_PROPDM", "B_GENSET",
                            "B_NZSET",  "B_FLSET",  "B_ANSI",   "B_CODDEF", "B_SHELL",  "B_TUBSET", "B_FRHEAD",
                            "B_REHEAD", "B_BUNDLE", "B_FLGS",   "B_TSHDRV", "B_OVRDIM", "B_NOZZLS", "B_FITLOC",
                            "B_NOZELV", "B_BAFHOL", "B_MSCDIM", "B_MASS2",  "B_WINDQU", "B_SADDLE", "B_PWHT",
                            "B_MNDTMP", "B_CMPSCN", "B_LIFTGE", "B_POSTCK", "B_CMPCPY", "B_SAVE73", "B_EXPRCV",
                            "B_ENDCKA"};
    EXPECT_EQ(run(), expected);

    EXPECT_EQ(g_changeArgs, (std::vector<std::int64_t>{1, 7}));
    EXPECT_EQ(g_propdmArgs, (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(UNITSY(), 1.0f);  // item 1 not given
    EXPECT_EQ(RUNSET(run::UnitSystem), 1.0f);
    EXPECT_EQ(RUNSET(run::OutputUnitSystem), 1.0f);
    EXPECT_EQ(RUNSET(run::StopRequest), 0.0f);
    EXPECT_EQ(RUNSET(run::PageCounter), 0.0f);
    EXPECT_EQ(RUNSET(run::LocalStressPageCounter), 0.0f);
    EXPECT_EQ(RUNSET(run::CalculationStarted), 1.0f);
    EXPECT_EQ(RUNFLG.storeOpen, 0.0f);
    EXPECT_EQ(cells::CodeYear(), 2019.0f);
    EXPECT_EQ(cells::CodeHostSetting(), 7.0f);

    const auto& progress = host_.rec().progress;
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress[0].size(), 30u);
    EXPECT_EQ(progress[0].substr(0, 7), " Date: ");
    EXPECT_EQ(progress[0].substr(15, 7), " Time: ");
    EXPECT_EQ(progress[0].substr(7, 8), std::string(RUNFLG.runDate.view()));
    EXPECT_EQ(progress[1], " B_bmain1 - Entering Pyrle calculation section");
    EXPECT_EQ(progress[2], " B_bmain1 - Exiting Pyrle calculation section");
    EXPECT_EQ(RUNFLG.runName.str(), "JOB");
    EXPECT_TRUE(messages().empty());
}

TEST_F(CalculationSection, SetUpCallsFollowTheJob) {
    struct Case {
        const char* what;
        std::function<void()> job;
        const char* routine;
        long calls;
    };
    const Case cases[] = {
        {"no unit change", [] {}, "B_UNITCV", 0},
        {"unit change", [] { g_unitChange = [](std::int64_t& u) { u = 2; }; }, "B_UNITCV", 1},
        {"design code 1", [] { DesignCodeSpec() = 1.0f; }, "B_JOEFF", 0},
        {"design code 2", [] { DesignCodeSpec() = 2.0f; }, "B_JOEFF", 1},
        {"design code 3.5", [] { DesignCodeSpec() = 3.5f; }, "B_JOEFF", 1},
        {"design code 4", [] { DesignCodeSpec() = 4.0f; }, "B_JOEFF", 0},
        {"no design checks", [] { INPARR(in::ShellDesignDataCheck) = 1.0f; INPARR(in::ShellSpecialMaterials) = 2.0f; }, "B_DESCHK", 0},
        {"design checks by the job", [] { cells::ServiceClass() = 2.0f; }, "B_DESCHK", 1},
        {"design checks by item 132", [] { INPARR(in::TubeDesignDataCheck) = 2.0f; }, "B_DESCHK", 1},
        {"design checks by item 1205", [] { INPARR(in::TubeSpecialMaterials) = 1.0f; }, "B_DESCHK", 1},
        {"conical kettle shell", [] { MASTARR(comp::ShellCylinder, ZTYP) = 65.0f; }, "B_CONKET", 1},
        {"kettle shell cylinder", [] { MASTARR(comp::KettleShell, ZMAT) = 1.0f; }, "B_CONKET", 1},
        {"plain shell", [] { MASTARR(comp::ShellCylinder, ZTYP) = 59.0f; }, "B_CONKET", 0},
        {"lugs suppressed", [] { INPARR(in::LiftingLugOption) = -1.0f; }, "B_LIFTGE", 0},
        {"high-pressure closure", [] { MASTARR(comp::FrontHeadCylinder, ZTYP) = 34.0f; }, "B_DCLOSE", 1},
        {"EN end checks", [] { DesignCodeSpec() = 4.0f; }, "B_ENDCKE", 1},
        {"no ASME end checks under EN", [] { DesignCodeSpec() = 4.0f; }, "B_ENDCKA", 0},
        {"no PWHT under CODAP", [] { DesignCodeSpec() = 2.0f; }, "B_PWHT", 0},
        {"design loads", [] { INPARR(in::DesignLoadsOption) = 2.0f; }, "B_DESLDS", 1},
    };
    for (const Case& c : cases) {
        SetUp();
        EXCHTP() = 1.0f;
        c.job();
        EXPECT_EQ(count(run(), c.routine), c.calls) << c.what;
        TearDown();
    }
}

TEST_F(CalculationSection, EditionNotesAndDivisionFollowTheHost) {
    static float division = 0.0f;
    host_.table().asmemat_set_division = [](float* d) { division = *d; };
    host_.apply();

    // Edition 1998 under ASME: the note, never the unit warning.
    host_.rec().codeYear = 1998;
    DesignCodeSpec() = 1.0f;
    INPARR(in::AsmeDivision) = 3.0f;
    CURCMP() = 47.0f;  // left by an earlier run
    run();
    EXPECT_EQ(division, 3.0f);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Message,Note; 773; 0;1998.000000; 0;0.000000; 0,0"}));

    // AD-Merkblatt outside SI units: the warning, whatever the edition.
    SetUp();
    host_.rec().codeYear = 1998;
    DesignCodeSpec() = 3.0f;
    INPARR(in::AsmeDivision) = 2.0f;
    run();
    EXPECT_EQ(division, 1.0f);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Message,Warning; 471; 0;0.000000; 0;0.000000; 0,0"}));

    SetUp();
    DesignCodeSpec() = 3.0f;
    INPARR(in::UnitSystemAsked) = 2.0f;
    run();
    EXPECT_EQ(UNITSY(), 2.0f);
    EXPECT_TRUE(messages().empty());
}

TEST_F(CalculationSection, TraceHeadingSwitchesTheTraceLineOn) {
    g_after["B_ASSIGN"] = [] { TRCKEYS.line[0].set("TRAC MAWP"); };
    run();
    // Console lines reach the host's message service.
    EXPECT_EQ(host_.rec().messages, (std::vector<std::string>{"+++ Tracing option on"}));

    SetUp();
    g_after["B_ASSIGN"] = [] { TRCKEYS.line[0].set(" TRAC"); };
    TRCKEYS.line[0].set("TRAC");  // before the heading lines are assigned
    host_.rec().messages.clear();
    run();
    EXPECT_TRUE(host_.rec().messages.empty());
}

TEST_F(CalculationSection, FloatingHeadReRunsTheShellsOnce) {
    EXCHTP() = 3.0f;
    MASTARR(comp::FloatingHead, col::BackingRingType) = 4.0f;
    MASTARR(comp::FloatingHead, col::Thickness) = 1.0f;
    MASTARR(comp::RearTubesheet, col::Thickness) = 1.5f;
    MASTARR(comp::RearTubesheet, col::Recess) = 0.3f;
    g_after["B_SETMEA"] = [] {
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::LengthFactor) = 1.0f;
    };
    const Calls calls = run();
    // x = 1.5 - 0.3 - 0.375 + 1 = 1.825, rounded up to the sixteenth: 1.875.
    EXPECT_EQ(INPARR(in::FloatingRingThickness), 1.875f);
    EXPECT_EQ(MASTARR(comp::FloatingHead, col::GivenRingThickness), 1.875f);
    EXPECT_EQ(MASTARR(comp::FloatingHead, col::Thickness), 0.0f);
    EXPECT_EQ(count(calls, "B_SHELL"), 2);
    EXPECT_EQ(count(calls, "B_TSHDRV"), 2);
    EXPECT_EQ(between(calls, "B_TSHDRV", "B_TUBSET"), (Calls{"B_TSHDRV", "B_SHELL"}));
}

TEST_F(CalculationSection, BundleRequestRepeatsTheSetUpOncePerCall) {
    // The bundle asks every time, as if the items were never changed.
    g_tubesheets = [](std::int64_t&) {
        MASTARR(comp::Weir, col::RestartMark) = 1.0f;
        INPARR(in::ExpansionJointSwitch) = 0.0f;
        INPARR(in::ExpansionJointKind) = 0.0f;
    };
    const Calls calls = run();
    EXPECT_EQ(count(calls, "B_CHANGE"), 2);
    EXPECT_EQ(count(calls, "B_ASSIGN"), 2);
    EXPECT_EQ(count(calls, "B_TSHDRV"), 2);
    EXPECT_EQ(between(calls, "B_TSHDRV", "B_ASSIGN"), (Calls{"B_TSHDRV", "B_CHANGE"}));
}

TEST_F(CalculationSection, TubesheetReRunModeRepeatsHeadsAndBundle) {
    // (1) a new largest shell value.
    INPARR(in::TubesheetOptimization) = 2.0f;
    INPARR(in::ConvolutionHeightGiven) = 1.0f;
    MASTARR(comp::ExpansionJoint, col::OutsideDiameter) = MASTARR(119, col::DimI) = 4.0f;
    g_tubesheets = [](std::int64_t&) { MASTARR(comp::ShellCylinder, col::BandThickness) = 5.0f; };
    Calls calls = run();
    EXPECT_EQ(count(calls, "B_TSHDRV"), 2);
    EXPECT_EQ(count(calls, "B_SHELL"), 1);
    EXPECT_EQ(between(calls, "B_TSHDRV", "B_BUNDLE"), (Calls{"B_TSHDRV", "B_FRHEAD", "B_REHEAD"}));
    EXPECT_EQ(MASTARR(comp::ExpansionJoint, col::OutsideDiameter), 0.0f);
    EXPECT_EQ(MASTARR(119, col::DimI), 4.0f);  // given by item 1399

    // (2) the tubesheet section asks once; item 147 was not given.
    SetUp();
    INPARR(in::TubesheetOptimization) = 3.0f;
    MASTARR(comp::RearHeadCylinder, ZTYP) = 45.0f;
    MASTARR(comp::RearShellFlange, ZMAT) = 8.0f;
    MASTARR(comp::FrontTubesheet, col::Thickness) = MASTARR(comp::RearTubesheet, col::Thickness) =
        0.5f;
    MASTARR(comp::RearTubesheet, col::FrozenThickness) = 1.0f;
    MASTARR(comp::Tubes, col::TubeCount) = 2.0f;
    g_tubesheets = [](std::int64_t& request) { request = count(g_calls, "B_TSHDRV") == 1 ? 1 : 0; };
    calls = run();
    EXPECT_EQ(count(calls, "B_TSHDRV"), 2);
    EXPECT_EQ(count(calls, "B_FRHEAD"), 2);
    EXPECT_EQ(INPARR(in::TubesheetOptimization), 1.0f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheet, col::Thickness), 0.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, col::Thickness), 0.5f);
    EXPECT_EQ(MASTARR(comp::Tubes, col::TubeCount), 0.0f);
    EXPECT_EQ(MASTARR(comp::RearShellFlange, ZMAT), 0.0f);
}

TEST_F(CalculationSection, LargerTubesheetDiameterRepeatsHeadsAndBundle) {
    INPARR(in::FloatingBand) = 1.0f;
    MASTARR(comp::FrontTubesheet, col::OutsideDiameter) = 38.0f;
    g_tubesheets = [](std::int64_t&) {
        MASTARR(comp::ShellCylinder, col::BandOutsideDiameter) = 40.0f;
    };
    const Calls calls = run();
    EXPECT_EQ(MASTARR(comp::FrontTubesheet, col::OutsideDiameter), 40.0f);
    EXPECT_EQ(count(calls, "B_TSHDRV"), 2);
    EXPECT_EQ(count(calls, "B_BUNDLE"), 2);
}

TEST_F(CalculationSection, ReRunsThatNeverSettleStopAtTheLimit) {
    struct Case {
        const char* what;
        std::function<void()> job;
    };
    const Case cases[] = {
        {"tubesheet request never cleared",
         [] {
             INPARR(in::TubesheetOptimization) = 2.0f;
             INPFLG(in::TubesheetOptimization) = 1.0f;
             g_tubesheets = [](std::int64_t& request) {
                 request = 1;
                 MASTARR(comp::FrontTubesheet, col::Thickness) = 0.75f;
             };
         }},
        {"shell value growing",
         [] {
             INPARR(in::TubesheetOptimization) = 3.0f;
             g_tubesheets = [](std::int64_t&) {
                 MASTARR(comp::ShellCylinder, col::BandThickness) += 1.0f;
                 MASTARR(comp::FrontTubesheet, col::Thickness) = 0.75f;
             };
         }},
        {"shell diameter growing",
         [] {
             INPARR(in::FloatingBand) = 1.0f;
             g_tubesheets = [](std::int64_t&) {
                 MASTARR(comp::ShellCylinder, col::BandOutsideDiameter) += 1.0f;
                 MASTARR(comp::FrontTubesheet, col::Thickness) = 0.75f;
             };
         }},
        {"backing device never fits",
         [] {
             EXCHTP() = 3.0f;
             MASTARR(comp::FloatingHead, col::BackingRingType) = 4.0f;
             g_tubesheets = [](std::int64_t&) {
                 MASTARR(comp::RearTubesheet, col::Thickness) = 2.0f;
                 MASTARR(comp::FloatingHead, col::Thickness) = -1.0f;
                 INPARR(in::FloatingRingThickness) = 0.0f;
                 MASTARR(comp::FrontTubesheet, col::Thickness) = 0.75f;
             };
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.job();
        const Calls calls = run();
        EXPECT_EQ(count(calls, "B_TSHDRV"), 101) << c.what;
        EXPECT_EQ(MASTARR(comp::FrontTubesheet, col::Thickness), 0.75f)
            << c.what;  // the last pass stands
        const auto& progress = host_.rec().progress;
        EXPECT_EQ(std::count(progress.begin(), progress.end(),
                             " B_bmain1 - Re-runs of the component loop stopped at the limit of 100"),
                  1)
            << c.what;
        EXPECT_EQ(progress.back(), " B_bmain1 - Exiting Pyrle calculation section") << c.what;
        EXPECT_EQ(count(calls, "B_ENDCKA"), 1) << c.what;
        TearDown();
        host_.rec() = test::Recorded{};
    }
}

TEST_F(CalculationSection, TubesheetAndHeadNotes) {
    struct Case {
        const char* what;
        std::function<void()> job;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"tubesheets above the limit",
         [] {
             INPARR(in::GivenBandThickness) = 4.0f;
             MASTARR(comp::FrontTubesheet, 30) = 5.0f;
             MASTARR(comp::RearTubesheet, 30) = 4.0f;
         },
         {"Message,Note; 524;11;5.000000; 0;0.000000; 0,0"}},
        {"shell value above the shell thickness",
         [] {
             INPARR(in::TubesheetOptimization) = 2.0f;
             MASTARR(comp::ShellCylinder, col::Thickness) = 1.0f;
             g_tubesheets = [](std::int64_t&) {
                 MASTARR(comp::ShellCylinder, col::BandThickness) = 2.5f;
             };
         },
         {"Message,Note; 524;11;2.500000; 0;0.000000; 0,0"}},
        {"head cylinders",
         [] {
             MASTARR(comp::FrontHeadCylinder, col::CodeChannelThickness) = 0.5f;
             MASTARR(comp::RearHeadCylinder, col::CodeChannelThickness) = 0.5f;
             MASTARR(comp::RearHeadCylinder, col::ChannelBandThickness) = 0.4f;
         },
         {"Message,Note; 509; 2;0.500000; 0;0.000000; 0,0", "Message,Note; 509; 3;0.500000; 0;0.000000; 0,0"}},
        {"head cylinder within its value",
         [] {
             MASTARR(comp::RearHeadCylinder, col::CodeChannelThickness) = 0.5f;
             MASTARR(comp::RearHeadCylinder, col::ChannelBandThickness) = 0.5f;
         },
         {}},
    };
    for (const Case& c : cases) {
        SetUp();
        EXCHTP() = 1.0f;
        c.job();
        run();
        EXPECT_EQ(messages(), c.expected) << c.what;
        TearDown();
    }
}

TEST_F(CalculationSection, UnitWithoutTubesheets) {
    EXCHTP() = 5.0f;
    INPARR(in::TubesheetOptimization) = 2.0f;      // would ask for re-runs with tubesheets
    MASTARR(comp::FrontHeadCylinder, col::CodeChannelThickness) = 0.5f;   // would post a head note
    MASTARR(comp::ShellCylinder, col::DimC) = 100.0f;
    MASTARR(comp::ShellCylinder, col::CylinderLength) = 120.0f;
    MASTARR(comp::FloatingHeadFlange, ZMAT) = 1.0f;  // the rear head has its flange
    MASTARR(comp::FrontHeadCover, ZTYP) = 2.0f;
    MASTARR(comp::FrontHeadCover, col::StraightFlange) = 10.0f;
    MASTARR(comp::FrontHeadCover, col::CoverHeight) = 40.0f;
    MASTARR(comp::FrontHeadCover, col::Thickness) = 1.0f;
    MASTARR(comp::FrontHeadCover, 17) = 4.0f;
    std::vector<float> lengths;
    g_after["B_SHELL"] = [&] {
        lengths.push_back(MASTARR(comp::ShellCylinder, col::ExternalPressureLength));
    };

    Calls calls = run();
    EXPECT_EQ(between(calls, "B_CODDEF", "B_OVRDIM"),
              (Calls{"B_CODDEF", "B_FRHEAD", "B_REHEAD", "B_SHELL", "B_FLGS"}));
    EXPECT_EQ(count(calls, "B_TSHDRV"), 0);
    // 120 + 10 + (40 - 1 + 4 - 10) / 3
    EXPECT_EQ(lengths, std::vector<float>{141.0f});
    EXPECT_TRUE(messages().empty());
    // Flanges, gaskets and bolting take the head components' names.
    for (auto [to, from] : {std::pair{17, 203}, {18, 204}, {31, 205}, {32, 206}, {101, 207}, {102, 208},
                            {107, 209}, {108, 210}})
        EXPECT_EQ(name(to), "NAME" + std::to_string(from)) << to;
    EXPECT_EQ(name(203), "NAME203");

    // A flat front cover of type 6 without its flange: the shell first at its own
    // length, the cover's term added, the front head again.
    SetUp();
    EXCHTP() = 5.0f;
    MASTARR(comp::ShellCylinder, col::DimC) = 100.0f;
    MASTARR(comp::ShellCylinder, col::CylinderLength) = 120.0f;
    MASTARR(comp::FloatingHeadFlange, ZMAT) = 1.0f;
    MASTARR(comp::FrontHeadCover, ZTYP) = 6.0f;
    MASTARR(comp::FrontHeadCover, col::CoverHeight) = 12.0f;
    MASTARR(comp::ShellCylinder, col::Thickness) = 0.5f;
    MASTARR(comp::FirstLiftingLug, 24) = 3.0f;
    lengths.clear();
    g_after["B_SHELL"] = [&] {
        lengths.push_back(MASTARR(comp::ShellCylinder, col::ExternalPressureLength));
    };
    calls = run();
    EXPECT_EQ(between(calls, "B_CODDEF", "B_OVRDIM"),
              (Calls{"B_CODDEF", "B_SHELL", "B_FRHEAD", "B_REHEAD", "B_SHELL", "B_FRHEAD", "B_FLGS"}));
    EXPECT_EQ(lengths, (std::vector<float>{120.0f, 132.0f}));
    EXPECT_EQ(MASTARR(comp::ShellCylinder, col::Thickness), 0.0f);
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, 26), 0.0f);
    EXPECT_EQ(MASTARR(comp::FirstLiftingLug, 27), 3.0f);

    // A given shell length: the shell once, after the heads.
    SetUp();
    EXCHTP() = 5.0f;
    MASTARR(comp::ShellCylinder, col::GivenExternalLength) = 1.0f;
    calls = run();
    EXPECT_EQ(between(calls, "B_CODDEF", "B_OVRDIM"), (Calls{"B_CODDEF", "B_FRHEAD", "B_REHEAD", "B_SHELL", "B_FLGS"}));
}

TEST_F(CalculationSection, ExchangerKeepsItsComponentNames) {
    EXCHTP() = 1.0f;
    run();
    EXPECT_EQ(name(17), "NAME17");
    EXPECT_EQ(name(108), "NAME108");
}

TEST_F(CalculationSection, WindAskingForTheSecondPassRepeatsFromTheFlanges) {
    EXCHTP() = 1.0f;
    g_wind = [](float&, float& w) { w = 1.0f; };
    Calls calls = run();
    EXPECT_EQ(cells::SecondPass(), 1.0f);
    EXPECT_EQ(count(calls, "B_WINDQU"), 1);
    EXPECT_EQ(count(calls, "B_SHELL"), 1);
    EXPECT_EQ(between(calls, "B_WINDQU", "B_TSHDRV"), (Calls{"B_WINDQU", "B_FLGS"}));
    EXPECT_EQ(count(calls, "B_MASS2"), 2);

    SetUp();
    EXCHTP() = 5.0f;
    g_wind = [](float&, float& w) { w = 1.0f; };
    calls = run();
    EXPECT_EQ(between(calls, "B_WINDQU", "B_OVRDIM"), (Calls{"B_WINDQU", "B_FRHEAD", "B_REHEAD", "B_SHELL", "B_FLGS"}));
    EXPECT_EQ(count(calls, "B_FLGS"), 2);
}

TEST_F(CalculationSection, VerticalSupportIterationIsCappedAtSixEvaluations) {
    struct Case {
        const char* what;
        std::function<void()> job;
        long versup;
        long windqu;
    };
    const Case cases[] = {
        {"never agreeing", [] { g_versup = [](float& a, float& b) { b = a + 1.0f; }; }, 6, 6},
        {"agreeing at once", [] { g_versup = [](float& a, float& b) { b = a + 0.01f; }; }, 1, 1},
        {"agreeing on the third", [] {
             g_versup = [](float& a, float& b) { b = count(g_calls, "B_VERSUP") == 3 ? a : a + 1.0f; };
         }, 3, 3},
        {"a value that cannot be computed",
         [] { g_versup = [](float&, float& b) { b = std::numeric_limits<float>::quiet_NaN(); }; }, 1, 1},
        {"stopped by the support option",
         [] {
             cells::VerticalSupportSelector() = 3.0f;
             g_versup = [](float& a, float& b) { b = a + 1.0f; };
         }, 1, 1},
        {"not counted across the second pass",
         [] {
             g_wind = [](float&, float& w) { w = 1.0f; };
             g_versup = [](float& a, float& b) { b = a + 1.0f; };
         }, 7, 6},
        {"no support", [] { MASTARR(comp::FirstSupport, ZMAT) = 0.0f; }, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        EXCHTP() = 1.0f;
        cells::SupportType() = 2.0f;
        MASTARR(comp::FirstSupport, ZMAT) = 1.0f;
        c.job();
        const Calls calls = run();
        EXPECT_EQ(count(calls, "B_VERSUP"), c.versup) << c.what;
        EXPECT_EQ(count(calls, "B_WINDQU"), c.windqu) << c.what;
        EXPECT_EQ(count(calls, "B_SADDLE"), 0) << c.what;  // vertical: straight to the end
        EXPECT_EQ(count(calls, "B_SUPDIM"), 0) << c.what;
        TearDown();
    }
}

TEST_F(CalculationSection, SaddlePassesAreAtMostThreeMorePerCheck) {
    struct Case {
        const char* what;
        bool sizeMatches;
        bool widthTooLarge;
        long saddles;
    };
    const Case cases[] = {
        {"both checks met", true, false, 1},
        {"sizing never matches", false, false, 4},
        {"width check never met", true, true, 4},
        {"neither check met", false, true, 7},
    };
    for (const Case& c : cases) {
        SetUp();
        EXCHTP() = 1.0f;
        DesignCodeSpec() = 1.0f;
        cells::SupportType() = 1.0f;
        MASTARR(comp::FirstSupport, ZMAT) = 1.0f;
        MASTARR(121, 5) = 30.0f;
        if (c.widthTooLarge) {
            MASTARR(comp::FirstSupport, col::WearPlateWidth) = 2.0f;
            MASTARR(comp::FirstSupport, 21) = 1.0f;
        }
        const bool matches = c.sizeMatches;
        g_sadsiz = [matches](float& r) { r = matches ? 30.0f : 31.0f; };
        const Calls calls = run();
        EXPECT_EQ(count(calls, "B_SADDLE"), c.saddles) << c.what;
        EXPECT_EQ(count(calls, "B_SADSIZ"), c.saddles) << c.what;
        EXPECT_EQ(between(calls, "B_OVRDIM", "B_NOZZLS"), (Calls{"B_OVRDIM", "B_SUPDIM"})) << c.what;
        TearDown();
    }
}

TEST_F(CalculationSection, SaddlePhaseOptions) {
    struct Case {
        const char* what;
        std::function<void()> job;
        const char* routine;
        long calls;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"CODAP saddles are not sized", [] { DesignCodeSpec() = 2.0f; }, "B_SADSIZ", 0, {}},
        {"saddle phase skipped", [] { cells::SupportSelector() = -1.0f; }, "B_SADDLE", 0, {}},
        {"wind and supports repeated once",
         [] { g_after["B_SADDLE"] = [] { cells::WindRepeatRequest() = 1.0f; }; },
         "B_WINDQU",
         2,
         {}},
        {"second saddle method", [] { INPARR(243) = 2.0f; }, "B_SUPCD2", 1, {}},
        {"second method by the division flag", [] { INPARR(in::DivisionFlag) = 2.0f; }, "B_SUPCD2", 1, {}},
        {"method not asked",
         [] {
             INPARR(in::UnitOrientation) = 2.0f;
             INPARR(243) = 2.0f;
         },
         "B_SUPCD2",
         0,
         {}},
        {"Zick's warning",
         [] {
             g_after["B_SADDLE"] = [] {
                 MASTARR(comp::FirstSupport, col::SaddlesFail) = 1.0f;
                 CURCMP() = 47.0f;
             };
         },
         "B_SUPCD2", 0, {"Message,Warning;  46;47;0.000000; 0;0.000000; 0,0"}},
        // A horn failing the second method took a remedy: the saddles are
        // placed, sized and checked again, three times at most.
        {"second method's remedy, once",
         [] {
             INPARR(243) = 2.0f;
             g_after["B_SUPCD2"] = [] {
                 SADKEEP.hornAgain = SADKEEP.hornRemedies == 0.0f ? 1.0f : 0.0f;
                 SADKEEP.hornRemedies += 1.0f;
             };
         },
         "B_SADDLE", 2, {}},
        {"second method's remedies, three at most",
         [] {
             INPARR(243) = 2.0f;
             g_after["B_SUPCD2"] = [] { SADKEEP.hornAgain = 1.0f; };
         },
         "B_SUPCD2", 4, {}},
        {"no warning under the second method",
         [] {
             INPARR(243) = 2.0f;
             g_after["B_SADDLE"] = [] { MASTARR(comp::FirstSupport, col::SaddlesFail) = 1.0f; };
         },
         "B_SUPCD2", 1, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        SADKEEP = {};
        EXCHTP() = 1.0f;
        DesignCodeSpec() = 1.0f;
        cells::SupportType() = 1.0f;
        MASTARR(comp::FirstSupport, ZMAT) = 1.0f;
        c.job();
        EXPECT_EQ(count(run(), c.routine), c.calls) << c.what;
        EXPECT_EQ(messages(), c.messages) << c.what;
        TearDown();
    }
}

TEST_F(CalculationSection, NozzleLoadMethodSelection) {
    struct Case {
        float item224;
        float item1798;
        float given1798;
        float word242;
        Calls expected;
        float method6Flag;
    };
    const Case cases[] = {
        {0.5f, 0, 0, 0, {"B_NZLDET"}, 0},
        {1, 0, 0, 0, {"B_NZLDET"}, 0},
        {2, 0, 0, 0, {"B_WRCGEN"}, 0},
        {3, 0, 0, 0, {"B_NZLDET", "B_NZLLD3"}, 0},
        {4, 0, 0, 0, {"B_WRCGEN", "B_NZLLD3"}, 0},
        {6, 0, 0, 0, {"B_NZLLD3"}, 0},
        {0, 1, 1, 2, {"B_NZLDET"}, 0},
        {0, 4, 1, 0, {"B_NZLDET", "B_NZLLD3"}, 0},
        {0, 5, 1, 0, {"B_WRCGEN", "B_NZLLD3"}, 0},
        {0, 6, 1, 0, {"B_WRCGEN"}, 1},
        {0, 0, 0, 4, {"B_NZLDET", "B_NZLLD3"}, 0},
        {0, 2, 0, 3, {"B_NZLLD3"}, 0},       // not given: the standard's method
        {0, 0.5f, 1, 2, {"B_WRCGEN"}, 0},    // whole part 0: the standard's method
        {0, 0, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        EXCHTP() = 1.0f;
        INPARR(in::NozzleLoadMethod) = c.item224;
        INPARR(in::NozzleLoadChoice) = c.item1798;
        INPFLG(in::NozzleLoadChoice) = c.given1798;
        g_after["B_SETMEA"] = [&c] { RUNSET(run::DefaultLoadMethod) = c.word242; };
        const Calls calls = run();
        Calls loads = between(calls, "B_FITLOC", "B_NOZELV");
        loads.erase(loads.begin());
        EXPECT_EQ(loads, c.expected) << c.item224 << " " << c.item1798 << " " << c.word242;
        EXPECT_EQ(cells::WrcFittedCurves(), c.method6Flag) << c.item1798;
        TearDown();
    }
}

TEST_F(CalculationSection, NozzleLoadsAskingForHeadReRuns) {
    struct Case {
        const char* what;
        float front16, front17, rear16, rear17;
        Calls afterNozzles;
    };
    const Case cases[] = {
        {"none", 0, 0, 0, 0, {"B_NOZELV", "B_BAFHOL"}},
        {"front only half asked", 1, 0, 0, 0, {"B_NOZELV", "B_BAFHOL"}},
        {"front", 1, 1, 0, 0, {"B_NOZELV", "B_FRHEAD", "B_BAFHOL"}},
        {"rear", 0, 0, 1, 1, {"B_NOZELV", "B_REHEAD", "B_BAFHOL"}},
        {"both", 1, 1, 1, 1, {"B_NOZELV", "B_FRHEAD", "B_REHEAD", "B_BAFHOL"}},
    };
    for (const Case& c : cases) {
        SetUp();
        EXCHTP() = 1.0f;
        g_after["B_NOZELV"] = [&c] {
            cells::FrontHeadRerun() = c.front16;
            MASTARR(comp::ThirdSupport, 17) = c.front17;
            cells::RearHeadRerun() = c.rear16;
            MASTARR(comp::FourthSupport, 17) = c.rear17;
        };
        EXPECT_EQ(between(run(), "B_NOZELV", "B_MSCDIM"), c.afterNozzles) << c.what;
        TearDown();
    }

    // Once asked, the front head is calculated again in the second pass too.
    SetUp();
    EXCHTP() = 1.0f;
    g_after["B_NOZELV"] = [] {
        const bool first = count(g_calls, "B_NOZELV") == 1;
        cells::FrontHeadRerun() = MASTARR(comp::ThirdSupport, 17) = first ? 1.0f : 0.0f;
    };
    g_wind = [](float&, float& w) { w = 1.0f; };
    const Calls calls = run();
    EXPECT_EQ(count(calls, "B_FRHEAD"), 3);
    EXPECT_EQ(count(calls, "B_BUNDLE"), 1);
}

TEST_F(CalculationSection, ScratchCopiesOfTheMasterArrayAndSettings) {
    EXCHTP() = 1.0f;
    g_after["B_CMPCPY"] = [] {
        TRCKEYS.line[0].set("HEADING ONE");
        MASTARR(comp::MasterRows, 31) = 6.5f;
        RUNSET(604) = 2.5f;
    };
    test::writeFile(scratch("69"), "start-up copy");
    run();

    const std::string f63 = test::readFile(scratch("63"));
    ASSERT_EQ(f63.size(), 400u + 24800u + 8u);
    std::uint32_t length = 0;
    std::memcpy(&length, f63.data(), 4);
    EXPECT_EQ(length, 25200u);
    EXPECT_EQ(f63.substr(4, 80), "HEADING ONE" + std::string(69, ' '));
    float last = 0.0f;
    std::memcpy(&last, f63.data() + 4 + 400 + 24796, 4);
    EXPECT_EQ(last, 6.5f);

    const std::string f69 = test::readFile(scratch("69"));
    ASSERT_EQ(f69.size(), 2416u + 8u);
    std::memcpy(&last, f69.data() + 4 + 2412, 4);
    EXPECT_EQ(last, 2.5f);
    EXPECT_TRUE(host_.rec().messages.empty());
}

TEST_F(CalculationSection, SettingsCopyIsOnlyRewritten) {
    // The start-up wrote no copy: the section does not make one up, nor tries
    // to open it.
    EXCHTP() = 1.0f;
    run();
    EXPECT_TRUE(fs::exists(scratch("63")));
    EXPECT_FALSE(fs::exists(scratch("69")));
    EXPECT_TRUE(host_.rec().notOpened.empty());
    EXPECT_TRUE(host_.rec().messages.empty());
    EXPECT_EQ(count(g_calls, "B_SAVE73"), 1);
}

TEST_F(CalculationSection, AScratchCopyThatCannotBeWrittenIsSaid) {
    EXCHTP() = 1.0f;
    test::writeFile(scratch("69"), "start-up copy");
    // Files may not grow past 1000 bytes while the section runs.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    g_after["B_CMPCPY"] = [&saved] {
        rlimit small{1000, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    };
    g_after["B_SAVE73"] = [&saved] { setrlimit(RLIMIT_FSIZE, &saved); };
    run();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(host_.rec().messages, (std::vector<std::string>{"Scratch file not written: CALCSQ63.TMP"}));
    EXPECT_EQ(test::readFile(scratch("69")), "start-up copy");  // skipped after the failure
    EXPECT_EQ(host_.rec().progress.back(), " B_bmain1 - Exiting Pyrle calculation section");
}

TEST_F(CalculationSection, EachRunStartsFromAFreshLoopState) {
    // A job that sets every flag and counter of the loop.
    const auto job = [] {
        EXCHTP() = 1.0f;
        DesignCodeSpec() = 1.0f;
        cells::SupportType() = 2.0f;
        MASTARR(comp::FirstSupport, ZMAT) = 1.0f;
        INPARR(in::TubesheetOptimization) = 2.0f;
        g_tubesheets = [](std::int64_t&) {
            MASTARR(comp::ShellCylinder, col::BandThickness) = 5.0f;
            MASTARR(comp::Weir, col::RestartMark) = 1.0f;
        };
        g_after["B_ASSIGN"] = [] {
            INPARR(in::ExpansionJointSwitch) = 0.0f;
            INPARR(in::ExpansionJointKind) = 0.0f;
        };
        g_after["B_NOZELV"] = [] { cells::FrontHeadRerun() = MASTARR(comp::ThirdSupport, 17) = 1.0f; };
        g_wind = [](float&, float& w) { w = 1.0f; };
        g_versup = [](float& a, float& b) { b = a + 1.0f; };
    };
    job();
    const Calls first = run();
    TearDown();
    SetUp();
    job();
    const Calls second = run();
    EXPECT_EQ(first, second);
    EXPECT_EQ(count(first, "B_VERSUP"), 7);
    EXPECT_EQ(count(first, "B_CHANGE"), 2);
}

}  // namespace
}  // namespace pyrle
