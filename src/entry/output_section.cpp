#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "data/whole.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "services/files_service.h"
#include "entry/main_program.h"
#include "entry/output_routines.h"
#include "entry/sections.h"
#include "services/system_services.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "services/results.h"
#include "output/vocabulary.h"
#include "platform/files.h"
#include "platform/host.h"
#include "reports/summaries/summaries.h"

namespace pyrle {

namespace {

constexpr std::string_view ReportMode = "DO ";
constexpr std::string_view NewScratch = "DUSVNWZZ";
constexpr std::string_view UpdateScratch = "DUSVUWZZ";
constexpr std::string_view AppendScratch = "DUSVNWAZ";
constexpr std::string_view OldScratch = "DUSVOWZZ";

bool exists(int component) { return MASTARR(component, ZMAT) > 0.0f; }

// The report language named by input item 24.
std::string_view reportLanguage(float item) {
    if (item == 2.0f) return "GER";
    if (item == 3.0f) return "SPA";
    if (item == 4.0f) return "FRE";
    if (item == 5.0f) return "ITA";
    return "ENG";
}

bool openScratch(std::int64_t unit, std::int64_t recordLength, std::string_view code) {
    std::int64_t status = 0;
    B_FILOPN(1, unit, "", "TMP", 3, recordLength, 0, code, status);
    return status == 0;
}

void closeScratch(std::int64_t unit, std::string_view code) {
    std::int64_t status = 0;
    B_FILOPN(2, unit, "", "", 0, 0, 0, code, status);
}

// The host hears of every scratch copy it will not find.
bool written(std::int64_t unit, bool ok) {
    if (!ok) ReportFileFailureOnce("Scratch file not written: ", ScratchFileName(unit));
    return ok;
}

// The change-code list as the start-up saved it. A record that is missing or
// short leaves the list as it was.
bool readChangeList() {
    constexpr std::int64_t unit = 67;
    bool ok = openScratch(unit, 0, OldScratch);
    if (ok) {
        float list[40];
        std::int64_t length = 0;
        ok = files::readRecord(unit, list, sizeof list, length) == files::Read::Ok &&
             length >= static_cast<std::int64_t>(sizeof list);
        if (ok) std::memcpy(INPTXT.CHGXY.data(), list, sizeof list);
        closeScratch(unit, OldScratch);
    }
    if (!ok) ReportFileFailureOnce("Scratch file not read: ", ScratchFileName(unit));
    return ok;
}

bool writeChangeList() {
    constexpr std::int64_t unit = 67;
    bool ok = openScratch(unit, sizeof INPTXT.CHGXY, UpdateScratch);
    if (ok) {
        ok = files::writeRecord(unit, INPTXT.CHGXY.data(), sizeof INPTXT.CHGXY);
        closeScratch(unit, UpdateScratch);
    }
    return written(unit, ok);
}

// The start-up's three records of the input, then the separate list.
bool writeInputAndList() {
    constexpr std::int64_t unit = 61;
    bool ok = WriteInputCopy(unit) && openScratch(unit, 0, AppendScratch);
    if (ok) {
        ok = files::writeRecord(unit, JOBLST.separateList, sizeof JOBLST.separateList);
        closeScratch(unit, AppendScratch);
    }
    return written(unit, ok);
}

bool writeMasterCopy() {
    constexpr std::int64_t unit = 63;
    bool ok = openScratch(unit, 0, UpdateScratch);
    if (ok) {
        // The host's copy holds what the calculations left, not what the report took out.
        static MastArr hostCopy;
        hostCopy = MASTARR;
        KeepCalculatedFlangeMaterials(hostCopy);
        ok = files::writeRecord(unit, {{TRCKEYS.line, sizeof TRCKEYS.line}, {hostCopy.data(), sizeof hostCopy}});
        closeScratch(unit, UpdateScratch);
    }
    return written(unit, ok);
}

bool writeStoreIndex() {
    constexpr std::int64_t unit = 55;
    bool ok = openScratch(unit, 0, NewScratch);
    if (ok) {
        ok = files::writeRecord(unit, &DSKIDX, sizeof DSKIDX);
        closeScratch(unit, NewScratch);
    }
    return written(unit, ok);
}

void runExports() {
    const OutputRoutines& r = outputRoutines;
    r.B_EXPMAT();
    r.B_EXPDES();
    r.B_EXPCCY();
    r.B_EXPKBT();
    r.B_EXPNOZ();
    r.B_EXPNFL();
    r.B_EXPDOM();
    r.B_EXPBRF();
    if (EXCHTP() != 5.0f) {
        r.B_EXPTSH();
        r.B_EXPEXJ();
    }
    if (DesignCodeSpec() == 2.0f && INPARR(in::UnitOrientation) != 2.0f) r.B_EXPSP2();
    else r.B_EXPSUP();
    r.B_EXPLUG();
    r.B_EXPFIT();
    r.B_EXPLEN();
}

void writeReport(std::int64_t designCode) {
    const OutputRoutines& r = outputRoutines;
    if (designCode != 3) {
        r.OutputSectionStart("DetMAWP-MDMT-HY");
        r.B_DOPRSM(ReportMode);
        r.B_DOMAWP();
        // The MDMT pages apply ASME's impact-test rules; CODAP's are not applied.
        if (designCode <= 1) {
            r.OutputComponentBreak();
            r.B_DOMDMT(ReportMode);
        }
        r.OutputComponentBreak();
        r.OutputPageBreak();
        r.B_DOHYDT(ReportMode);
        if (designCode <= 1) {
            r.OutputComponentBreak();
            r.OutputPageBreak();
            r.B_NIALCK(ReportMode);
        }
        r.OutputSectionEnd();
    }
    r.OutputSectionStart("DetMainComp");
    r.B_DOCOMP(ReportMode);
    r.OutputSectionEnd();

    r.OutputSectionStart("DetFlanges");
    r.B_DOFLGS(ReportMode);
    r.OutputSectionEnd();

    if (EXCHTP() != 5.0f) {
        r.OutputSectionStart("DetTubesheets");
        r.B_DOTSHS(ReportMode);
        r.OutputSectionEnd();
    }

    r.OutputSectionStart("DetNozzles");
    std::int64_t page = 1;
    r.B_DONOZZ(ReportMode, page);
    r.OutputSectionEnd();

    r.OutputSectionStart("DetSupports");
    const float supportType = cells::SupportType();
    if (exists(comp::FirstSupport)) {
        if (supportType == 1.0f) {
            const float method = INPARR(243) > INPARR(in::DivisionFlag) ? INPARR(243) : INPARR(in::DivisionFlag);
            if (wholePart(method) == 2) r.B_DOSADL(ReportMode);
            r.B_DOENGL(ReportMode);
        } else {
            r.B_DOSUPP(ReportMode);
        }
    }
    r.OutputSectionEnd();

    r.OutputSectionStart("DetWindSeismic");
    r.B_DOWNDS(ReportMode);
    r.OutputSectionEnd();

    r.OutputSectionStart("DetLiftLugs");
    r.B_DOLUGS(ReportMode);
    r.OutputSectionEnd();
}

void writeRingKeys(std::string_view suffix, int component) {
    const std::string s(suffix);
    WriteResultReal("StiffRingNumber" + s, MASTARR(component, ZNO));
    WriteResultReal("StiffRingThk" + s, MASTARR(component, ZTKS));
    WriteResultReal("StiffRingHeight" + s, MASTARR(component, ZDIMA));
    WriteResultReal("StiffRingOD" + s, MASTARR(component, ZOD));
}

// A group of head-cylinder rings: its count, then the sizes of the first ring
// that exists.
void writeHeadRingKeys(std::string_view suffix, int first, int second) {
    const int count = (exists(first) ? 1 : 0) + (exists(second) ? 1 : 0);
    if (count == 0) return;
    const int from = exists(first) ? first : second;
    const std::string s(suffix);
    WriteResultReal("StiffRingNumber" + s, static_cast<float>(count));
    WriteResultReal("StiffRingThk" + s, MASTARR(from, ZTKS));
    WriteResultReal("StiffRingHeight" + s, MASTARR(from, ZDIMA));
    WriteResultReal("StiffRingOD" + s, MASTARR(from, ZOD));
}

void writeClosingKeys() {
    writeRingKeys("", 184);
    if (EXCHTP() != 5.0f) {
        writeRingKeys("KLC", 183);
        WriteResultReal("TubeProjFrTsh", MASTARR(comp::TubeProjections, col::FrontTubeProjection));
        WriteResultReal("TubeProjReTsh", MASTARR(comp::TubeProjections, col::RearTubeProjection));
        WriteResultReal("TubShTubeHoleDiam", MASTARR(comp::Baffles, col::TubeHoleDiameter));
    } else {
        writeHeadRingKeys("KLC", 185, 187);
        writeHeadRingKeys("2", 186, 188);
    }
}

// The last copies for the host, each only after the one before it was written.
void writeScratchChain() {
    if (!writeChangeList() || !writeInputAndList() || !writeMasterCopy()) return;

    // Only the geometry export that follows reads what is cleared here.
    RUNOPT.adFlag = 0;
    for (int w = 50; w <= 56; ++w) RUNSET(w) = 0.0f;
    if (MASTARR(comp::FrontHeadCylinder, ZTYP) == 34.0f)
        for (int k = 1; k <= 4; ++k) MASTARR(19, k) = 0.0f;
    if (MASTARR(comp::RearHeadCylinder, ZTYP) == 34.0f)
        for (int k = 1; k <= 4; ++k) MASTARR(20, k) = 0.0f;

    if (!writeStoreIndex()) return;
    writeClosingKeys();
}

}  // namespace

void B_BMAIN2() {
    const std::int64_t designCode = wholePart(CURCOD());
    std::int64_t status = 0;
    std::int64_t unused = 0;
    B_SYSSRV(2, status, std::span<char>(RUNFLG.runDate.c), std::span<char>(RUNFLG.runTime.c), {}, unused);
    B_SYSSRV(13, status, std::span<char>(RUNFLG.runName.c), {}, {}, unused);
    hostProgress(1, " B_bmain2 - Entering Pyrle output section");

    if (INPARR(in::NoPrompts) == 1.0f) {
        RUNCTL.file(role::TerminalInput) = 0;
        MASTARR(30, col::DimI) = -5.0f;
    }

    if (INPARR(in::ReportLanguage) > 0.0f) {
        const std::string_view code = reportLanguage(INPARR(in::ReportLanguage));
        LANGCD.run.set(code);
        char reply[5];
        B_MSGCOD("SN", code, "", "", std::span<char>(reply));
    }

    if (DesignCodeSpec() == 2.0f && !readChangeList()) {
        hostProgress(1, " B_bmain2 - Exiting Pyrle output section");
        return;
    }

    RUNSET(run::RevisionCounter) += 1.0f;
    if (RUNSET(run::StopRequest) > 0.0f && RUNSET(run::FlangeNoteFlag) <= 0.0f)
        RUNSET(run::FlangeNoteFlag) = 1.0f;

    VOCLOD("B_BVOC  ", "LAN     ", std::span<char>(VOCTXT.BVOC.area.c));
    VOCLOD("B_BVOS  ", "LAN     ", std::span<char>(VOCTXT.BVOS.area.c));
    VOCLOD("B_BVOD  ", "LAN     ", std::span<char>(VOCTXT.BVOD.area.c));
    if (EXCHTP() == 5.0f) UseHeadComponentNames(VOCTXT.BVOS);

    outputRoutines.B_NZCNAM();
    std::int64_t units = wholePart(RUNSET(run::OutputUnitSystem));
    const bool unitsDiffer = units != wholePart(INPARR(in::UnitSystemAsked));
    OUTUNI(units);
    RUNSET(run::DesignPass) = 1.0f;
    CURCMP() = 0.0f;

    runExports();
    writeReport(designCode);

    std::int64_t section = 1;
    std::int64_t unitChange = 0;
    std::int64_t option = 7;
    std::int64_t unitRequest = 0;
    outputRoutines.B_CHANGE(section, unitChange, option, unitRequest);
    if (unitRequest > 0 || unitsDiffer) {
        units = wholePart(RUNSET(run::OutputUnitSystem));
        OUTUNI(units);
    }

    writeScratchChain();
    hostProgress(1, " B_bmain2 - Exiting Pyrle output section");
}

}  // namespace pyrle
