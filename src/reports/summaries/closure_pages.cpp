// The pages of the high-pressure closure (component 200: B_MB0059 to
// B_MB0061, a page loop the page-control reply steers) and of component 27
// (B_MB0062); each restores its component itself.
#include <span>
#include <string>
#include <string_view>

#include "data/master.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/words.h"
#include "output/page_emitter.h"
#include "platform/host.h"
#include "reports/summaries/closing_pages.h"
#include "reports/summaries/summaries.h"
#include "reports/shared/ts_record.h"

namespace pyrle {

ClosurePageCall closurePageCall = &B_MSGCOD;

namespace {

float word(int w) { return COMPRSLT.A(w, 1); }

struct ClosureNames {
    std::string cylinder, cover, gasket, bolts;
};

void closureCylinderPage(TsRecord& rec, const ClosureNames& n) {
    rec.text("W00L60", n.cylinder)
        .text("W00L60", n.cover)
        .valueWithUnit("E00A2400", word(1), "D00L28")
        .valueWithUnit("F00A4100", word(2), "D00L01")
        .valueWithUnit("E00A2200", word(4), "D00L11")
        .valueWithUnit("E00A0200", word(7), "D00L28")
        .valueWithUnit("E00A0200", word(8), "D00L28")
        .valueWithUnit("F00A4100", word(10), "D00L01")
        .valueWithUnit("F00A4100", word(22), "D00L01")
        .valueWithUnit("F00A4100", word(20), "D00L01")
        .valueWithUnit("F00A4100", word(21), "D00L01")
        .valueWithUnit("F00A4100", word(18), "D00L01")
        .valueWithUnit("F00A4100", word(42), "D00L01")
        .value("E00L2200", word(46))
        .valueWithUnit("F00A4100", word(17), "D00L01")
        .valueWithUnit("E00A0200", word(11), "D00L28")
        .valueWithUnit("E00A0000", word(12), "D00L33")
        .valueWithUnit("F00A4100", word(13), "D00L01");
}

void closureRingPage(TsRecord& rec) {
    rec.valueWithUnit("F00A4100", word(26), "D00L01")
        .valueWithUnit("F00A4100", word(15), "D00L01")
        .valueWithUnit("F00A4100", word(29), "D00L01")
        .value("E00L0000", word(30))
        .valueWithUnit("E00A8100", word(31), "D00L03")
        .valueWithUnit("E00A0200", word(32), "D00L28")
        .valueWithUnit("F00A4100", word(16), "D00L01")
        .valueWithUnit("E00A0200", word(25), "D00L28")
        .valueWithUnit("E00A0200", word(28), "D00L28")
        .valueWithUnit("F00A4100", word(14), "D00L01");
}

void closureGasketPage(TsRecord& rec, const ClosureNames& n) {
    rec.text("W00L60", n.gasket)
        .text("W00L60", n.bolts)
        .valueWithUnit("E00A0000", word(35), "D00L28")
        .valueWithUnit("F00A4100", word(36), "D00L01")
        .valueWithUnit("F00A4100", word(41), "D00L01")
        .unit("D00L03")
        .valueWithUnit("E00A0000", word(38), "D00L33")
        .value("F00L2000", word(39))
        .value("F00L2000", word(40))
        .valueWithUnit("F00A4100", word(37), "D00L01")
        .valueWithUnit("F00A4100", word(43), "D00L01")
        .valueWithUnit("F00A4200", word(44), "D00L01");
}

constexpr const char* ClosureCodes[] = {"B_MB0059", "B_MB0060", "B_MB0061"};

// The page after page p (1 to 3) for a reply; 0 stops.
int nextClosurePage(int p, char reply) {
    if (reply == '3') return 0;
    const bool back = reply == '7';
    const bool forward = reply == '8';
    switch (p) {
        case 1: return back ? 3 : 2;
        case 2: return back ? 1 : 3;
        default: return back ? 2 : (forward ? 1 : 0);
    }
}

}  // namespace

void B_OUT200(std::string_view mode) {
    const ReportPageRoutines& r = reportPageRoutines;
    std::int64_t status = 0;
    r.DSKIO(1, 1, 0, 200, status);
    if (status != 0) return;
    const bool report = mode == "DO ";
    if (report) r.B_PAGHDR(1, -2);

    ClosureNames names;
    names.gasket = pageMaterialName(word(33));
    names.bolts = pageMaterialName(word(34));
    names.cylinder = pageMaterialName(MASTARR(comp::FrontHeadCylinder, ZMAT));
    names.cover = pageMaterialName(MASTARR(comp::FrontHeadCover, ZMAT));

    int page = 1;
    for (int written = 0; written < ClosurePageLimit; ++written) {
        if (page == 3 && report) r.B_PAGHDR(1, -2);
        TsRecord rec(mode);
        if (page == 1) closureCylinderPage(rec, names);
        else if (page == 2) closureRingPage(rec);
        else closureGasketPage(rec, names);
        OUTREC.reply.blank();
        closurePageCall(mode, ClosureCodes[page - 1], OUTREC.field.view(), OUTREC.second.view(),
                        std::span<char>(OUTREC.reply.c, 1));
        page = nextClosurePage(page, OUTREC.reply.c[0]);
        if (page == 0) return;
    }
    hostProgress(1, " B_OUT200 - page loop stopped after " + std::to_string(ClosurePageLimit) + " pages");
}

void B_OUT027(std::string_view mode) {
    const ReportPageRoutines& r = reportPageRoutines;
    std::int64_t status = 0;
    r.DSKIO(1, 1, 0, 27, status);
    if (status != 0) return;
    if (mode == "DO ") r.B_PAGHDR(1, -2);

    const std::string gland = pageMaterialName(MASTARR(comp::TubeNozzleStandardRow, ZMAT));
    const std::string joint = pageMaterialName(MASTARR(comp::FirstNozzleStandardRow, ZMAT));
    TsRecord rec(mode);
    rec.text("W00L40", gland)
        .text("W00L40", joint)
        .valueWithUnit("F00A4100", MASTARR(comp::FirstNozzleStandardRow, ZOD), "D00L01")
        .valueWithUnit("F00A4100", MASTARR(comp::FirstNozzleStandardRow, 20), "D00L01")
        .valueWithUnit("F00A4100", MASTARR(comp::FirstNozzleStandardRow, ZDIMC), "D00L01")
        .value("E00L0000", MASTARR(comp::FirstNozzleStandardRow, ZNO))
        .valueWithUnit("F00A4100", MASTARR(comp::FirstNozzleStandardRow, ZDIMA), "D00L01")
        .valueWithUnit("F00A4100", word(21), "D00L01")
        .valueWithUnit("F00A4100", word(10), "D00L01")
        .valueWithUnit("F00A4100", MASTARR(comp::FirstNozzleStandardRow, 21), "D00L01")
        .valueWithUnit("F00A4100", MASTARR(comp::FirstNozzleStandardRow, ZDIMB), "D00L01")
        .valueWithUnit("F00A4100", MASTARR(comp::TubeNozzleStandardRow, ZTKS), "D00L01")
        .valueWithUnit("F00A4100", MASTARR(comp::TubeNozzleStandardRow, ZDIMA), "D00L01")
        .valueWithUnit("F00A4100", MASTARR(comp::ShellNozzleStandardRow, ZOD), "D00L01")
        .valueWithUnit("F00A4100", MASTARR(comp::ShellNozzleStandardRow, ZTKS), "D00L01")
        .value("E00L0000", MASTARR(comp::ShellNozzleStandardRow, ZNO))
        .emit("B_MB0062");
}

}  // namespace pyrle
