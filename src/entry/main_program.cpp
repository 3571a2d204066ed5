#include "data/whole.h"
#include "entry/main_program.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "entry/job_reader.h"
#include "entry/sections.h"
#include "input/input.h"
#include "output/exports.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/files_service.h"
#include "services/host_line.h"
#include "services/result_store.h"
#include "services/results.h"
#include "services/system_services.h"

namespace pyrle {

namespace {

// Items whose zero value must stay apart from "not given".
constexpr int MarkedItems[] = {13,   14,   195,  1384, 1393, 1392, 1391, 1388, 1389, 1594,
                               1338, 1358, 1346, 1010, 1011, 1136, 282,  1417, 67,   68,
                               1256, 3440, 3441, 3442, 3443, 3444, 3445, 3446, 3447, 3448,
                               1033, 1037, 1083, 1087, 1035, 1039, 1085};
static_assert(std::size(MarkedItems) == 37);

// Where the fifteen blocks of 20 N_STDMTL values go in RUNSET words 301..600.
constexpr int StdMtlBlockStart[15] = {1, 81, 501, 521, 541, 561, 581, 601, 621, 641, 661, 721, 741, 21, 41};

constexpr char ScratchCode[] = "DUSVNWZZ";

std::int64_t closeCodeUnit(std::int64_t unit, std::string_view code) {
    std::int64_t status = 0;
    B_FILOPN(2, unit, "", "", 0, 0, 0, code, status);
    return status;
}

bool openScratch(std::int64_t unit, std::int64_t recordLength) {
    std::int64_t status = 0;
    B_FILOPN(1, unit, "", "TMP", 3, recordLength, 0, ScratchCode, status);
    return status == 0;
}

// Reads record 1 of one standard data file; false when it cannot be opened or read.
bool readStandardFile(std::string_view name, void* buffer, std::int64_t recordLength) {
    const std::int64_t unit = RUNCTL.file(role::StandardData);
    std::int64_t status = 0;
    B_FILOPN(1, unit, name, "PDA", 4, recordLength, 1, "DUDFORZZ", status);
    bool ok = status == 0 && files::readDirect(unit, 1, buffer) == files::Read::Ok;
    closeCodeUnit(unit, "DUDFORZZ");
    return ok;
}

// Nearest integer, halves away from zero; a value without one counts as none.
bool nearestInteger(float v, long& out) {
    if (!std::isfinite(v) || std::fabs(v) > 1.0e9f) return false;
    out = std::lround(v);
    return true;
}

// The change-code copies are not checked by the start-up, yet the host looks
// for them: one it will not find is said.
// The scratch copies a run leaves for the host. An earlier job's copies under the
// same prefix must not be taken for this run's when this run writes none.
void removeOwnScratchCopies() {
    // 51: the local-stress lines are written by record number from 1 and never
    // cut, so an earlier job's longer file would keep its tail.
    for (std::int64_t unit : {51, 55, 61, 63, 67, 68, 69, 73, 74}) {
        const std::string path = ScratchPath(unit);
        if (!path.empty()) files::remove(path);
    }
}

void changeCodeCopy(std::int64_t unit, const void* data, std::int64_t length) {
    bool ok = openScratch(unit, length);
    if (ok) {
        ok = files::writeRecord(unit, data, length);
        closeCodeUnit(unit, ScratchCode);
    }
    if (ok) return;
    ReportFileFailureOnce("Scratch file not written: ", ScratchFileName(unit));
}

bool g_startupFailed = false;
bool g_runStopped = false;

void failStartup(std::string_view text) {
    g_startupFailed = true;
    B_HOSTLN(text);
    hostAbort();
}

}  // namespace

void B_UNSETM(std::int64_t operation) {
    if (operation == 0) {
        for (int item : MarkedItems) INPARR(item) = NotGivenMark;
    } else if (operation == 1) {
        for (int item : MarkedItems) {
            float& v = INPARR(item);
            if (v == NotGivenMark) v = 0.0f;
            else if (v == 0.0f) v = -1.0f;
        }
    }
}

bool WriteInputCopy(std::int64_t unit) {
    if (!openScratch(unit, 0)) return false;
    const bool ok =
        files::writeRecord(unit, {{INPARR.data(), sizeof INPARR}, {INPTXT.changeLines, sizeof INPTXT.changeLines}}) &&
        files::writeRecord(unit, {{INPTXT.heading, sizeof INPTXT.heading},
                                  {INPTXT.furtherLines, sizeof INPTXT.furtherLines},
                                  {INPTXT.nozzleRecords, sizeof INPTXT.nozzleRecords},
                                  {INPTXT.jobFields, sizeof INPTXT.jobFields},
                                  {INPTXT.furtherFields, sizeof INPTXT.furtherFields}}) &&
        files::writeRecord(unit, INPTXT.jobRecords, sizeof INPTXT.jobRecords);
    closeCodeUnit(unit, ScratchCode);
    return ok;
}

bool WriteRunSettingsCopy() {
    if (!openScratch(69, sizeof RUNSET)) return false;
    const bool ok = files::writeRecord(69, RUNSET.data(), sizeof RUNSET);
    closeCodeUnit(69, ScratchCode);
    return ok;
}

bool StartupFailed() { return g_startupFailed; }

void StopRun(std::string_view text) {
    g_runStopped = true;
    B_HOSTLN(text);
    hostAbort();
}

bool RunStopped() { return g_runStopped; }

void KMAIN() {
    g_startupFailed = false;
    g_runStopped = false;
    std::int64_t status = 0;
    std::int64_t runType = 0;
    B_SYSSRV(1, status, {}, {}, {}, runType);
    removeOwnScratchCopies();
    char jobName[255];
    char blankB[1], blankC[1];
    std::int64_t unused = 0;
    B_SYSSRV(13, status, std::span<char>(jobName), std::span<char>(blankB), std::span<char>(blankC), unused);

    if (runType == 4) RUNCTL.mode = 1;
    else if (runType == 2) RUNCTL.mode = 3;
    RUNCTL.noMorePrompts = 0.0f;

    const std::int64_t jobUnit = RUNCTL.file(role::JobInput);
    B_FILOPN(3, jobUnit, trimRight(std::string_view(jobName, sizeof jobName)), "RVT", 2, 80, 0,
             "DFSEORZZ", status);

    // Each run reads its own job: nothing of an earlier job stays in the items.
    ClearJobInput();
    B_UNSETM(0);
    std::int64_t readStatus = 0;
    B_XFREAD("PYRLE", readStatus);
    B_UNSETM(1);

    // Fixed input corrections.
    if (INPARR(in::ShellSideOnly) == 2.0f)
        INPARR(in::FrontHeadType) = INPARR(in::RearHeadType) = INPARR(in::ShellType) = 0.0f;
    for (int item : {1007, 1008})
        if (INPARR(item) == 0.0f && INPFLG(item) == 1.0f) INPARR(item) = 1.0E-7f;
    for (int n = 1; n <= InputItems; ++n)
        if (INPARR(n) == 0.0f) INPFLG(n) = 0.0f;
    if ((INPARR(in::RearHeadType) == 5.0f || INPARR(in::RearHeadType) == 6.0f) &&
        INPFLG(in::BodyFlangeBoltSize) == 0.0f)
        INPARR(in::BodyFlangeBoltSize) = 0.0f;
    if ((INPARR(in::ShellType) == 6.0f || INPARR(in::ShellType) == 7.0f) &&
        (INPARR(in::BaffleType) == 4.0f || INPARR(in::BaffleType) == 8.0f)) {
        INPARR(in::BaffleType) = 4.0f;
        if (INPARR(in::KettleSupportCount) > 0.0f)
            INPARR(in::BaffleCount) = INPARR(in::KettleSupportCount);
    }
    CheckJobValues();
    long division = 0;
    INPARR(in::DivisionFlag) =
        nearestInteger(INPARR(in::AsmeDivision), division) && division >= 2 && division <= 4 ? 2.0f
                                                                                             : 1.0f;

    closeCodeUnit(jobUnit, "DFSEORZZ");

    const bool enoughData = runType == 2   ? (INPARR(4982) != 0.0f || INPARR(4983) != 0.0f)
                            : runType == 4 ? INPARR(4984) != 0.0f
                                           : true;
    if (!enoughData) {
        failStartup("PYRLE - Does not contain sufficient data to execute");
        return;
    }

    const float designCode = INPARR(in::DesignCode);
    const std::int64_t designCodeWhole = wholePart(designCode);
    RUNCTL.mode2 = 1;

    switch (RUNCTL.mode) {
        case 1: MASTARR(134, 1) = 1.0f; break;
        case 2: MASTARR(comp::ShellCylinder, col::Type) = 1.0f; return;
        case 3: break;
        default: return;
    }

    static float stdopr[1000];
    static float stdlab[200];
    static float stdmtl[2000];
    if (!readStandardFile("N_STDOPR", stdopr, sizeof stdopr) ||
        !readStandardFile("N_STDLAB", stdlab, sizeof stdlab)) {
        failStartup("PYRLE - Problem reading a file in KMAIN");
        return;
    }
    // The label record lands as it is read, before N_STDMTL is tried.
    // The label record fills the run settings from word 101, its unit system, on.
    constexpr int LabelRecord = run::StandardUnitSystem;
    std::memcpy(&RUNSET(LabelRecord), stdlab, sizeof stdlab);
    if (!readStandardFile("N_STDMTL", stdmtl, sizeof stdmtl)) {
        failStartup("PYRLE - Problem reading a file in KMAIN");
        return;
    }
    for (int b = 0; b < 15; ++b)
        std::memcpy(&RUNSET(301 + 20 * b), &stdmtl[StdMtlBlockStart[b] - 1], 20 * sizeof(float));
    std::memcpy(&RUNSET(run::HubEfficiencyA), &stdopr[305 - 1], sizeof(float));
    std::memcpy(&RUNSET(run::HubEfficiencyB), &stdopr[255 - 1], sizeof(float));
    std::memcpy(MTLSEL.first.data(), &stdmtl[181 - 1], 10 * sizeof(float));
    std::memcpy(MTLSEL.second.data(), &stdmtl[201 - 1], 10 * sizeof(float));

    if (RUNCTL.mode == 3) {
        if (INPARR(21) == 9.0f) B_ESTGEO();
        if (!WriteInputCopy(61)) {
            failStartup("PYRLE - Problem writing a file in KMAIN");
            return;
        }
    } else if (!WriteInputCopy(63)) {
        failStartup("PYRLE - Problem writing a file in KMAIN");
        return;
    }

    // The change-code lists; a failure does not stop the start-up.
    if (designCodeWhole == 2) changeCodeCopy(67, INPTXT.CHGXY.data(), sizeof INPTXT.CHGXY);
    else if (designCodeWhole == 3) changeCodeCopy(68, INPTXT.CHGDA.data(), sizeof INPTXT.CHGDA);

    RUNSET(run::ScratchMark) = 0.0f;
    if (!WriteRunSettingsCopy()) failStartup("PYRLE - Problem writing a file in KMAIN");
}

void B_RUN() {
    KMAIN();
    B_BMAIN1();
    if (!RunStopped()) B_BMAIN2();
    // A host told that the output is complete may read the files at once.
    FlushResultStore();
    FlushResultLog();
    hostOutputComplete();
    if (!RunStopped()) B_EXPGEO();
}

}  // namespace pyrle
