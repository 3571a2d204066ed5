#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "calc/tubesheets/tubesheets.h"
#include "calc/tubesheets/uhx_fixed.h"
#include "calc/tubesheets/uhx_floating.h"
#include "data/whole.h"
#include "data/words.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/saddle_records.h"
#include "data/trckeys.h"
#include "data/voctxt.h"
#include "entry/calculation_routines.h"
#include "entry/main_program.h"
#include "services/files_service.h"
#include "services/result_store.h"
#include "entry/sections.h"
#include "services/system_services.h"
#include "input/assignment.h"
#include "input/input.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "services/results.h"
#include "output/rich_text.h"
#include "output/vocabulary.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/engineering.h"

namespace pyrle {

namespace {

// A normal job re-runs the component loop a handful of times; a callee that
// never clears its request must not hang the host.
constexpr std::int64_t RerunLimit = 100;


float& ztyp(int j) { return MASTARR(j, ZTYP); }
float& zmat(int j) { return MASTARR(j, ZMAT); }
float supportType() { return cells::SupportType(); }

enum class Step { SetUp, Shells, Heads, Flanges, Notes, Nozzles, Weights, Wind, Saddles, End, NoTubesheets, Done };

// Everything the section carries from one step to the next. A fresh object per
// call: each run behaves like the first of a freshly loaded engine.
struct LoopState {
    bool secondPass = false;
    bool frontRerun = false;
    bool rearRerun = false;
    std::int64_t versupCount = 0;
    float largestShell = 0.0f;
    bool conditionBDone = false;
    std::int64_t saddleCount1 = 0;
    std::int64_t saddleCount2 = 0;
    bool windRepeatDone = false;
    std::int64_t skirtRepeats = 0;
    std::int64_t tubesheetRequest = 0;
    std::int64_t designCode = 0;
    std::int64_t supportMethod = 0;
    float a = 0.0f;
    float b = 0.0f;
    float w = 0.0f;
    std::int64_t reruns = 0;
};

void progress(std::string_view text) { hostProgress(1, text); }

Step setUp(LoopState& s) {
    const CalcRoutines& r = calcRoutines;
    const std::int64_t year = hostCodeYear();
    cells::CodeYear() = static_cast<float>(year);
    cells::CodeHostSetting() = static_cast<float>(hostSetting());

    std::int32_t rtf = 0;
    B_RTFENA(rtf);
    RUNFLG.RTFFLAG = rtf;

    UNITSY() = item(in::UnitSystemAsked) > 0.0f ? item(in::UnitSystemAsked) : 1.0f;
    RUNSET(run::UnitSystem) = RUNSET(run::OutputUnitSystem) = UNITSY();

    hostAsmeSetDivision(item(in::AsmeDivision) > 2.0f ? item(in::AsmeDivision) : 1.0f);

    VOCLOD("B_BVOC  ", "LAN     ", std::span<char>(VOCTXT.BVOC.area.c, VOCTXT.BVOC.area.size()));
    B_MSGPST(0, NoteKind);

    std::int64_t section = 1, unitChange = 0, option = 7, unitRequest = 0;
    r.B_CHANGE(section, unitChange, option, unitRequest);
    // The change codes are part of the job: their values meet the same limits.
    CheckJobValues();
    if (!StartupFailed() && !CheckShellDiameterGiven()) {
        StopRun(NoShellDiameterLine);
        return Step::Done;
    }
    CheckPressurePartMaterials();

    r.B_ASSIGN();
    s.designCode = wholePart(DesignCodeSpec());

    if (year == 1998 && s.designCode <= 1) {
        B_MSGPST(773, NoteKind, 0, 0, 0, 1998.0f);
    } else if (s.designCode == 3 && RUNSET(run::UnitSystem) != 2.0f) {
        B_MSGPST(471, WarningKind);
    }

    if (TRCKEYS.line[0].startsWith("TRAC"))
        OUTL02(RUNCTL.file(role::Console), "0", "C01L22", "+++ Tracing option on +++");

    if (unitChange > 0) r.B_UNITCV();
    r.B_PLSET();
    RUNSET(run::StopRequest) = RUNSET(run::PageCounter) = RUNSET(run::LocalStressPageCounter) =
        0.0f;

    std::int64_t status = 0, number = 0;
    B_SYSSRV(2, status, std::span<char>(RUNFLG.runDate.c), std::span<char>(RUNFLG.runTime.c), {}, number);
    B_SYSSRV(13, status, std::span<char>(RUNFLG.runName.c), {}, {}, number);
    progress(" Date: " + std::string(RUNFLG.runDate.view()) + " Time: " + std::string(RUNFLG.runTime.view()));
    progress(" B_bmain1 - Entering Pyrle calculation section");

    if (EXCHTP() == 5.0f) UseHeadComponentNames(VOCTXT.BVOC);

    r.B_SETMEA();
    if (s.designCode == 2 || s.designCode == 3) r.B_JOEFF();
    r.B_WARN();
    std::int64_t mode = 0;
    float material = 0.0f, temperature = 0.0f, units = RUNSET(run::UnitSystem);
    r.B_PROPDM(mode, material, temperature, units);
    r.B_GENSET();

    if (cells::ServiceClass() == 2.0f || item(in::ShellDesignDataCheck) == 2.0f || item(in::TubeDesignDataCheck) == 2.0f ||
        item(in::ShellSpecialMaterials) == 1.0f || item(in::TubeSpecialMaterials) == 1.0f)
        r.B_DESCHK();

    r.B_NZSET();
    r.B_FLSET();
    RUNSET(run::CalculationStarted) = 1.0f;
    r.B_ANSI();
    r.B_CODDEF();
    return Step::Shells;
}

Step shells(LoopState& s) {
    const CalcRoutines& r = calcRoutines;
    if (EXCHTP() == 5.0f) return Step::NoTubesheets;
    if (s.secondPass) return Step::Flanges;
    r.B_SHELL();
    if (wholePart(ztyp(1) / 10.0f) == 6 || zmat(127) > 0.0f) r.B_CONKET();
    r.B_TUBSET();
    return Step::Heads;
}

Step heads(LoopState& s) {
    const CalcRoutines& r = calcRoutines;
    r.B_FRHEAD();
    if (s.rearRerun) {
        r.B_REHEAD();
        return Step::Weights;
    }
    if (s.frontRerun) return Step::Weights;
    r.B_REHEAD();
    r.B_BUNDLE();
    return Step::Flanges;
}

// A re-run condition holds: true when the loop may run again. Past the limit the
// results of the last pass stand and the section goes on to the notes.
bool mayRerun(LoopState& s) {
    if (s.reruns >= RerunLimit) {
        if (s.reruns == RerunLimit) {
            progress(" B_bmain1 - Re-runs of the component loop stopped at the limit of " +
                     std::to_string(RerunLimit));
            ++s.reruns;
        }
        return false;
    }
    ++s.reruns;
    return true;
}

Step flanges(LoopState& s) {
    const CalcRoutines& r = calcRoutines;
    r.B_FLGS();
    r.B_TSHDRV(s.tubesheetRequest);

    // (a) floating head: part 25 again, from the rear tubesheet's thickness.
    if (EXCHTP() == 3.0f && MASTARR(comp::FloatingHead, col::BackingRingType) == 4.0f) {
        const float f = RUNSET(run::LengthFactor);
        const float x = MASTARR(comp::RearTubesheet, col::Thickness) -
                        MASTARR(comp::RearTubesheet, col::Recess) - 0.375f * f + f;
        const float y = B_RNDUP(x, 1.0f, RUNSET(run::ThicknessIncrement));
        if (y > MASTARR(comp::FloatingHead, col::Thickness) &&
            item(in::FloatingRingThickness) <= 0.0f) {
            if (!mayRerun(s)) return Step::Notes;
            MASTARR(comp::FloatingHead, col::Thickness) = 0.0f;
            item(in::FloatingRingThickness) = y;
            MASTARR(comp::FloatingHead, col::GivenRingThickness) = y;
            return Step::Shells;
        }
    }

    // (b) the bundle asks once per call for the set-up to be repeated.
    if (MASTARR(comp::Weir, col::RestartMark) == 1.0f && !s.conditionBDone &&
        item(in::ExpansionJointSwitch) != 2.0f && item(in::ExpansionJointKind) == 0.0f) {
        s.conditionBDone = true;
        item(in::ExpansionJointSwitch) = 2.0f;
        item(in::ExpansionJointKind) = 3.0f;
        MASTARR(comp::Weir, col::RestartMark) = 0.0f;
        return Step::SetUp;
    }

    // (c) tubesheet re-run mode.
    if (item(in::TubesheetOptimization) == 2.0f || item(in::TubesheetOptimization) == 3.0f) {
        if (MASTARR(comp::ShellCylinder, col::BandThickness) > 0.0f &&
            MASTARR(comp::ShellCylinder, col::BandThickness) > s.largestShell) {
            if (!mayRerun(s)) return Step::Notes;
            s.largestShell = MASTARR(comp::ShellCylinder, col::BandThickness);
            if (item(in::ExpansionJointDiameterGiven) <= 0.0f)
                MASTARR(comp::ExpansionJoint, col::OutsideDiameter) = 0.0f;
            if (item(in::ConvolutionHeightGiven) <= 0.0f) MASTARR(119, col::DimI) = 0.0f;
            if (item(1400) <= 0.0f) MASTARR(comp::JointResults, col::DimI) = 0.0f;
            return Step::Heads;
        }
        if (s.tubesheetRequest == 1) {
            if (!mayRerun(s)) return Step::Notes;
            if (MASTARR(comp::FrontTubesheet, col::FrozenThickness) <= 0.0f)
                MASTARR(comp::FrontTubesheet, col::Thickness) = 0.0f;
            if (MASTARR(comp::RearTubesheet, col::FrozenThickness) <= 0.0f)
                MASTARR(comp::RearTubesheet, col::Thickness) = 0.0f;
            if (INPFLG(in::TubesheetOptimization) == 0.0f) item(in::TubesheetOptimization) = 1.0f;
            if (ztyp(3) >= 41.0f && ztyp(3) <= 49.0f) {
                if (item(in::TubeCount) <= 0.0f) MASTARR(comp::Tubes, col::TubeCount) = 0.0f;
                if (item(in::OuterTubeLimitGiven) <= 0.0f)
                    MASTARR(comp::Tubes, col::OuterTubeLimit) = 0.0f;
                zmat(22) = 0.0f;
            }
            return Step::Heads;
        }
    }

    // (d) the shell asks for a larger tubesheet diameter.
    if (item(in::FloatingBand) == 1.0f &&
        MASTARR(comp::ShellCylinder, col::BandOutsideDiameter) > 0.0f && item(in::GivenFrontTubesheetDiameter) <= 0.0f &&
        MASTARR(comp::ShellCylinder, col::BandOutsideDiameter) >
            MASTARR(comp::FrontTubesheet, col::OutsideDiameter)) {
        if (!mayRerun(s)) return Step::Notes;
        MASTARR(comp::FrontTubesheet, col::OutsideDiameter) =
            MASTARR(comp::ShellCylinder, col::BandOutsideDiameter);
        return Step::Heads;
    }
    return Step::Notes;
}

Step notes() {
    // The shells at the tubesheets as the last pass left them.
    uhxFixPostShellMessages();
    uhxFixPostPlateMessages();
    UhxFloatingPostPlateMessages();
    UtshtPostPlateMessages();
    uhxFixWriteSettledKeys();
    UhxFloatingWriteSettledKeys();
    for (int c : {11, 12}) {
        if (MASTARR(c, 30) > 0.0f && MASTARR(c, 30) > item(in::GivenBandThickness)) {
            CURCMP() = static_cast<float>(c);
            B_MSGPST(524, NoteKind, 0, 0, 0, MASTARR(c, 30));
        }
    }
    if (item(in::TubesheetOptimization) == 2.0f && MASTARR(comp::ShellCylinder, col::BandThickness) >
                                           MASTARR(comp::ShellCylinder, col::Thickness)) {
        CURCMP() = 11.0f;
        B_MSGPST(524, NoteKind, 0, 0, 0, MASTARR(comp::ShellCylinder, col::BandThickness));
    }
    for (int c : {2, 3}) {
        const float kept = MASTARR(c, col::CodeChannelThickness);
        const float given = MASTARR(c, col::ChannelBandThickness);
        if (kept > 0.0f && (given <= 0.0f || kept > given)) {
            CURCMP() = static_cast<float>(c);
            B_MSGPST(509, NoteKind, 0, 0, 0, kept);
        }
    }
    return Step::Nozzles;
}

void nozzleLoads() {
    const CalcRoutines& r = calcRoutines;
    bool first = false, wrc = false, third = false;
    if (item(in::NozzleLoadMethod) > 0.0f) {
        const std::int64_t m = wholePart(item(in::NozzleLoadMethod));
        first = m == 0 || m == 1 || m == 3;
        wrc = m == 2 || m == 4;
        third = m >= 3;
    } else {
        const std::int64_t given = wholePart(item(in::NozzleLoadChoice));
        const std::int64_t m = INPFLG(in::NozzleLoadChoice) == 1.0f && given != 0
                                   ? given
                                   : wholePart(RUNSET(run::DefaultLoadMethod));
        first = m == 1 || m == 4;
        wrc = m == 2 || m == 5 || m == 6;
        third = m == 3 || m == 4 || m == 5;
        if (m == 6) cells::WrcFittedCurves() = 1.0f;
    }
    if (first) r.B_NZLDET();
    if (wrc) r.B_WRCGEN();
    if (third) r.B_NZLLD3();
}

Step nozzles(LoopState& s) {
    const CalcRoutines& r = calcRoutines;
    r.B_OVRDIM();
    if (supportType() <= 1.0f && zmat(47) > 0.0f) r.B_SUPDIM();
    r.B_NOZZLS();
    r.B_FITLOC();
    nozzleLoads();
    r.B_NOZELV();

    if (cells::FrontHeadRerun() > 0.0f && MASTARR(comp::ThirdSupport, 17) > 0.0f) s.frontRerun = true;
    if (cells::RearHeadRerun() > 0.0f && MASTARR(comp::FourthSupport, 17) > 0.0f) s.rearRerun = true;
    if (s.frontRerun) return Step::Heads;
    if (s.rearRerun) r.B_REHEAD();
    return Step::Weights;
}

Step weights(LoopState& s) {
    const CalcRoutines& r = calcRoutines;
    r.B_BAFHOL();
    r.B_MSCDIM();
    r.B_MASS2();
    s.windRepeatDone = false;
    return Step::Wind;
}

Step wind(LoopState& s) {
    const CalcRoutines& r = calcRoutines;
    for (;;) {
        if (!s.secondPass) r.B_WINDQU(s.a, s.w);
        if (supportType() != 2.0f || !(zmat(47) > 0.0f)) break;
        const float skirtBefore = MASTARR(comp::FirstSupport, col::DimA);
        r.B_VERSUP(s.a, s.b);
        // The skirt settles where it joins the vessel only in its own call; the
        // loads are formed again on the arms from where it now sits (the skirt's
        // place follows the geometry alone, so a second call leaves it).
        if (cells::VerticalSupportSelector() == 4.0f && MASTARR(comp::FirstSupport, col::DimA) != skirtBefore &&
            !s.secondPass && s.skirtRepeats < 2) {
            ++s.skirtRepeats;
            continue;
        }
        if (cells::VerticalSupportSelector() == 3.0f || cells::VerticalSupportSelector() == 4.0f) break;
        ++s.versupCount;
        // A difference that cannot be computed ends the iteration.
        if (!(std::fabs(s.a - s.b) > 0.01f) || s.versupCount > 5) break;
    }

    if (s.w == 1.0f && !s.secondPass) {
        s.secondPass = true;
        cells::SecondPass() = 1.0f;
        return EXCHTP() == 5.0f ? Step::NoTubesheets : Step::Flanges;
    }
    if (item(in::DesignLoadsOption) == 2.0f) r.B_DESLDS();
    if (supportType() == 1.0f && cells::SupportSelector() == -1.0f) return Step::End;
    if (supportType() == 2.0f) return Step::End;
    return Step::Saddles;
}

Step saddles(LoopState& s) {
    const CalcRoutines& r = calcRoutines;
    for (;;) {
        r.B_SADDLE();
        if (cells::WindRepeatRequest() == 1.0f && !s.windRepeatDone) {
            s.windRepeatDone = true;
            return Step::Wind;
        }
        if (s.designCode <= 1 && supportType() == 1.0f && zmat(47) > 0.0f) {
            float sized = 0.0f;
            r.B_SADSIZ(sized);
            if (sized != MASTARR(121, 5) && s.saddleCount1 <= 2) {
                ++s.saddleCount1;
                continue;
            }
            if (MASTARR(comp::FirstSupport, col::WearPlateWidth) > 0.0f && MASTARR(comp::FirstSupport, 21) > 0.0f && MASTARR(comp::FirstSupport, col::WearPlateWidth) > MASTARR(comp::FirstSupport, 21) &&
                s.saddleCount2 <= 2) {
                ++s.saddleCount2;
                continue;
            }
        }
        break;
    }

    if (item(in::UnitOrientation) <= 1.0f) {
        s.supportMethod = wholePart(std::max(item(243), item(in::DivisionFlag)));
        if (s.supportMethod == 2) {
            r.B_SUPCD2();
            // A horn that failed the second method took the saddle's remedy:
            // the saddles are placed, sized and checked again, at most three
            // times, as for the sizing's own checks.
            for (int k = 0; k < 3 && SADKEEP.hornAgain == 1.0f; ++k) {
                r.B_SADDLE();
                float width = 0.0f;
                r.B_SADSIZ(width);
                r.B_SUPCD2();
            }
        }
    }
    if (s.designCode <= 1 && zmat(47) > 0.0f && supportType() == 1.0f && s.supportMethod != 2 &&
        MASTARR(comp::FirstSupport, col::SaddlesFail) == 1.0f)
        B_MSGPST(46, WarningKind);
    return Step::End;
}

// One scratch copy for the host; false when it is missing. A write that fails
// after the file opened is told to the host (a failed open the file service tells).
bool writeScratch(std::int64_t unit, std::string_view openCode, std::int64_t recordLength,
                  std::initializer_list<files::Piece> record) {
    std::int64_t status = 0;
    B_FILOPN(1, unit, "", "TMP", 3, recordLength, 0, openCode, status);
    if (status != 0) return false;
    const std::string path = files::pathOf(unit);
    const bool written = files::writeRecord(unit, record);
    B_FILOPN(2, unit, "", "", 0, 0, 0, openCode, status);
    if (!written) ReportFileFailureOnce("Scratch file not written: ", path.substr(path.find_last_of('/') + 1));
    return written;
}

Step end(LoopState& s) {
    const CalcRoutines& r = calcRoutines;
    if (DesignCodeSpec() <= 1.0f) r.B_PWHT();
    if (s.designCode <= 1) r.B_MNDTMP();

    r.B_CMPSCN();
    if (item(in::LiftingLugOption) != -1.0f) r.B_LIFTGE();
    if (ztyp(2) == 34.0f) r.B_DCLOSE();
    r.B_POSTCK();
    r.B_CMPCPY();

    // The start-up's settings copy is rewritten, never made up: a start-up that
    // ended early left none (the run removes the last run's first), and an open
    // of the missing file would only be a stray failure.
    if (writeScratch(63, "DUSVUWZZ", 0, {{TRCKEYS.line, sizeof TRCKEYS}, {MASTARR.data(), sizeof MASTARR}}) &&
        files::exists(ScratchPath(69)))
        writeScratch(69, "DUSVOWZZ", sizeof RUNSET, {{RUNSET.data(), sizeof RUNSET}});
    // The change lists as input preparation left them; the start-up's copies hold
    // them cleared, and the output section reads list 67 back.
    if (DesignCodeSpec() == 2.0f)
        writeScratch(67, "DUSVUWZZ", sizeof INPTXT.CHGXY, {{INPTXT.CHGXY.data(), sizeof INPTXT.CHGXY}});
    else if (DesignCodeSpec() == 3.0f)
        writeScratch(68, "DUSVUWZZ", sizeof INPTXT.CHGDA, {{INPTXT.CHGDA.data(), sizeof INPTXT.CHGDA}});

    r.B_SAVE73();
    r.B_EXPRCV();
    if (s.designCode <= 1) r.B_ENDCKA();
    else if (s.designCode == 4) r.B_ENDCKE();

    progress(" B_bmain1 - Exiting Pyrle calculation section");
    return Step::Done;
}

// A unit without tubesheets: shell and heads only, the shell length from the
// heads that have no body flange.
Step noTubesheets(LoopState&) {
    const CalcRoutines& r = calcRoutines;
    if (ztyp(5) == 4.0f || ztyp(5) == 6.0f || ztyp(6) == 4.0f || ztyp(6) == 6.0f) {
        if (MASTARR(comp::ShellCylinder, col::GivenExternalLength) <= 0.0f)
            MASTARR(comp::ShellCylinder, col::ExternalPressureLength) =
                std::max(MASTARR(comp::ShellCylinder, col::DimC),
                         MASTARR(comp::ShellCylinder, col::CylinderLength));
        r.B_SHELL();
    }
    r.B_FRHEAD();
    r.B_REHEAD();
    if (MASTARR(comp::ShellCylinder, col::GivenExternalLength) > 0.0f) {
        r.B_SHELL();
        r.B_FLGS();
        return Step::Nozzles;
    }

    float length = std::max(MASTARR(comp::ShellCylinder, col::DimC),
                            MASTARR(comp::ShellCylinder, col::CylinderLength));
    float frontTerm = 0.0f, rearTerm = 0.0f;
    bool frontMarked = false, rearMarked = false;
    // Head h (5 front, 6 rear) without its body flange, with the row of its
    // head values (8, 9).
    const auto addHead = [&](int h, int headRow, float& term, bool& marked) {
        const float type = ztyp(h);
        if (type == 2.0f || type == 3.0f || type == 7.0f) {
            length += MASTARR(h, col::StraightFlange) +
                      (MASTARR(h, col::CoverHeight) - MASTARR(h, col::Thickness) + MASTARR(h, 17) -
                       MASTARR(h, col::StraightFlange)) /
                          3.0f;
        }
        if (type == 6.0f && MASTARR(headRow, 24) != 2.0f) {
            term = MASTARR(h, col::CoverHeight);
            // Row 8 for both heads, as the engine has always tested it.
            if (cells::ShellThicknessGiven() <= 0.0f)
                MASTARR(comp::ShellCylinder, col::Thickness) = 0.0f;
            marked = true;
        }
    };
    if (zmat(17) <= 0.0f) addHead(5, 8, frontTerm, frontMarked);
    if (zmat(18) <= 0.0f) addHead(6, 9, rearTerm, rearMarked);

    MASTARR(comp::ShellCylinder, col::ExternalPressureLength) = length + frontTerm + rearTerm;
    r.B_SHELL();

    if (frontMarked) {
        if (MASTARR(comp::FrontHeadCover + 3, col::GivenCoverThickness) <= 0.0f)
            MASTARR(comp::FirstLiftingLug, 26) = MASTARR(comp::ShellCylinder, col::Thickness);
        MASTARR(comp::FirstLiftingLug, 27) = MASTARR(comp::FirstLiftingLug, 24);
        r.B_FRHEAD();
    }
    if (rearMarked) {
        if (MASTARR(comp::RearHeadCover + 3, col::GivenCoverThickness) <= 0.0f)
            MASTARR(comp::SecondLiftingLug, 26) = MASTARR(comp::ShellCylinder, col::Thickness);
        MASTARR(comp::SecondLiftingLug, 27) = MASTARR(comp::SecondLiftingLug, 24);
        r.B_REHEAD();
    }
    r.B_FLGS();
    return Step::Nozzles;
}

}  // namespace

void B_BMAIN1() {
    RUNFLG.storeOpen = 0.0f;
    std::int64_t status = 0, runType = 0;
    B_SYSSRV(1, status, {}, {}, {}, runType);
    // Messages of the set-up belong to no component of an earlier run.
    CURCMP() = 0.0f;

    LoopState s;
    Step step = Step::SetUp;
    while (step != Step::Done) {
        switch (step) {
            case Step::SetUp: step = setUp(s); break;
            case Step::Shells: step = shells(s); break;
            case Step::Heads: step = heads(s); break;
            case Step::Flanges: step = flanges(s); break;
            case Step::Notes: step = notes(); break;
            case Step::Nozzles: step = nozzles(s); break;
            case Step::Weights: step = weights(s); break;
            case Step::Wind: step = wind(s); break;
            case Step::Saddles: step = saddles(s); break;
            case Step::End: step = end(s); break;
            case Step::NoTubesheets: step = noTubesheets(s); break;
            case Step::Done: break;
        }
    }
    // The host and the report find every component record in the file.
    FlushResultStore();
}

}  // namespace pyrle
