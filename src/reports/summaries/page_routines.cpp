#include <string>

#include "output/page_emitter.h"
#include "output/page_heading.h"
#include "platform/host.h"
#include "reports/summaries/summaries.h"
#include "services/result_store.h"

namespace pyrle {

namespace {

constexpr ReportPageRoutines RealRoutines{
    .DSKIO = &pyrle::DSKIO,
    .OutputComponentBreak = &pyrle::OutputComponentBreak,
    .B_PAGHDR = &pyrle::B_PAGHDR,
    .B_CMPTHO = &pyrle::B_CMPTHO,
    .B_EXTPOE = &pyrle::B_EXTPOE,
    .B_CONJCK = &pyrle::B_CONJCK,
    .B_CONJOE = &pyrle::B_CONJOE,
    .B_DONPBK = &pyrle::B_DONPBK,
    .B_FLGDOE = &pyrle::B_FLGDOE,
    .B_TTWLDO = &pyrle::B_TTWLDO,
    .B_JKCLOA = &pyrle::B_JKCLOA,
    .B_OUT200 = &pyrle::B_OUT200,
    .B_OUT027 = &pyrle::B_OUT027,
    .B_LBAFOT = &pyrle::B_LBAFOT,
};

}  // namespace

ReportPageRoutines reportPageRoutines = RealRoutines;

ReportPageRoutines defaultReportPageRoutines() { return RealRoutines; }

bool RestoreForReport(std::int64_t slot, std::int64_t component) {
    std::int64_t status = 0;
    reportPageRoutines.DSKIO(1, 1, 0, slot, status);
    if (status != 1) return true;
    std::string text = "PYRLE - No results stored for the report of component " + std::to_string(component);
    if (slot != component) text += " (record " + std::to_string(slot) + ")";
    hostMessage(text);
    return false;
}

}  // namespace pyrle
