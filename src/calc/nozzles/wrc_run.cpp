// The WRC Bulletin 107 run per nozzle. The results and report lines are the
// stress calculation's; this keeps nothing of its own.
#include "calc/nozzles/wrc_run.h"

#include <cstdint>

#include "calc/nozzles/nozzles.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/trckeys.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/results.h"

namespace pyrle {

WrcRunCalls defaultWrcRunCalls() { return {B_WRC107}; }
WrcRunCalls wrcRunCalls = defaultWrcRunCalls();

Wrc107Call WRCDAT;

namespace {

bool tracing() { return TRCKEYS.line[0].startsWith("TRAC"); }

void trace(const char* line) {
    if (tracing()) files::writeLine(RUNCTL.file(role::Console), line);
}

}  // namespace

void B_WRCINI(float unitFactor) {
    WRCDAT = Wrc107Call{};
    WRCDAT.unitSystem = UNITSY();
    WRCDAT.pressure *= unitFactor;
    WRCDAT.vacuumPressure *= unitFactor;
    WRCDAT.attachmentKind = RUNSET(run::DesignPass) == 2.0f ? INPARR(in::WrcAttachmentKind) : 0.0f;
    if (!(WRCDAT.attachmentKind > 0.0f)) WRCDAT.attachmentKind = 2.0f;
    WRCDAT.c1 = INPARR(in::FrontEndLengthGiven);
    WRCDAT.c2 = INPARR(in::RearEndLengthGiven);
    WRCDAT.kn = INPARR(in::WrcMembraneFactor);
    WRCDAT.kb = INPARR(in::WrcBendingFactor);
    WRCDAT.mode = INPARR(in::WrcMode);
}

void B_WRCDRV(std::int64_t& component) {
    WRCDAT.finishing = 0.0f;
    WRCDAT.currentComponent = 0.0f;
    WRCDAT.component = component;
    // A status left by the nozzle before must not speak for this one.
    WRCDAT.status = 0;
    const float kind = WRCDAT.attachmentKind;
    // The sphere routines know the four attachment kinds only.
    if (WRCDAT.shellKind == 2.0f && !(kind == 1.0f || kind == 2.0f || kind == 3.0f || kind == 4.0f))
        WRCDAT.status = 1;
    else
        wrcRunCalls.wrc107(WRCDAT);
    if (WRCDAT.status == 1) B_MSGPST(cells::WrcFittedCurves() == 1.0f ? 859 : 357, WarningKind);
}

void B_WRCGEN() {
    hostProgress(1, " B_WRCGEN - Calculating loads - WRC method");
    const Text<4> savedTag = RUNFLG.RTNTAG;
    RUNFLG.RTNTAG.set("NZLD");
    if (tracing()) {
        trace("");
        trace("+++ Enter B_NZLDET +++");
    }
    const float system = INPARR(in::UnitSystemAsked);
    B_WRCINI(system == 3.0f ? 0.01f : system == 2.0f ? 0.1f : 1.0f);

    const std::int64_t exchanger = wholePart(EXCHTP());
    for (int i = 1; i <= 10; ++i) {
        std::int64_t N = comp::FirstNozzle - 1 + i;
        CURCMP() = float(N);
        if (!(MASTARR(N, ZMAT) > 0.0f)) continue;
        for (std::int64_t w = 1; w <= 100; ++w) CMPCND(w) = 0.0f;
        for (std::int64_t k = 1; k <= 5; ++k)
            for (std::int64_t w = 1; w <= 100; ++w) COMPRSLT.B(w, k) = 0.0f;
        if (MASTARR(N, ZNO) < 1.0f || MASTARR(N, ZNO) > 9.0f) continue;

        WRCDAT.nozzleOd = MASTARR(N - 10, ZDIMG) > 0.0f ? MASTARR(N - 10, ZDIMG) : MASTARR(N, ZOD);
        const std::int64_t H = wholePart(MASTARR(N, ZDIMF));
        WRCDAT.shellKind = (H == 5 || H == 6 || H == 7) ? 2.0f : 1.0f;
        if (!((H >= 1 && H <= 7) || H == comp::KettleShell)) continue;
        std::int64_t side = (H == 2 || H == 3 || H == 5 || H == 6) ? 1 : 0;
        if (exchanger == 5) side = 0;
        const std::int64_t row = comp::ShellSide + side;

        WRCDAT.hostOd = MASTARR(H, ZOD);
        WRCDAT.hostId = MASTARR(H, ZOD) > 0.0f ? 0.0f : MASTARR(H, col::InsideDiameter);
        WRCDAT.hostWall = MASTARR(H, ZTKS);
        WRCDAT.corrosion = MASTARR(row, col::CorrosionAllowance);
        WRCDAT.temperature = MASTARR(row, col::DesignTemperature);
        WRCDAT.hostMaterial = MASTARR(H, ZMAT);
        WRCDAT.padOd = MASTARR(N + 30, ZOD);
        WRCDAT.padThickness = MASTARR(N + 30, ZTKS);
        WRCDAT.nozzleWall = MASTARR(N, ZTKS);
        if (!(WRCDAT.efficiency > 0.0f)) WRCDAT.efficiency = 1.0f;
        WRCDAT.pressure = RUNSET(run::ShellDesignPressure + side);
        WRCDAT.vacuumPressure = RUNSET(run::ShellVacuumPressure + side);
        for (int k = 0; k < 6; ++k) {
            const float own = INPARR(3800 + 10 * k + i);
            WRCDAT.loads[k] = own == 0.0f ? INPARR(in::DefaultNozzleRadialLoad + k) : own;
        }
        if (INPARR(in::GivenWrcMembraneFactor) > 0.0f) WRCDAT.kn = INPARR(in::GivenWrcMembraneFactor);
        if (INPARR(in::GivenWrcBendingFactor) > 0.0f) WRCDAT.kb = INPARR(in::GivenWrcBendingFactor);
        B_WRCDRV(N);
    }

    RUNFLG.RTNTAG = savedTag;
    trace(" --- Exit B_NZLDET ---");
}

}  // namespace pyrle
