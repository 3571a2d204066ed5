// The "DetFlanges" section: the seven main body flanges in their position order.
#include <cstdint>
#include <string_view>

#include "data/master.h"
#include "data/run.h"
#include "reports/summaries/external_pages.h"
#include "reports/summaries/body_flange_report.h"
#include "reports/summaries/summaries.h"
#include "reports/summaries/thickness_pages.h"

namespace pyrle {

namespace {

struct FlangePlace {
    int component;
    int position;
};
constexpr FlangePlace FlangeOrder[] = {{19, 3}, {17, 1}, {21, 5}, {18, 2}, {22, 6}, {23, 7}, {20, 4}};

// The material of flange 19 and 20 as the calculations left it, when the
// report took the flange out; 0 while it has not.
struct TakenOut {
    float material[2];
    bool taken[2];
};
TakenOut g_takenOut{};

// A flange behind a high-pressure closure belongs to the closure: the report
// pages after its own see it as absent.
void takeOutBehindClosure(int flange, int headCylinder) {
    if (MASTARR(headCylinder, ZTYP) != 34.0f) return;
    const int k = flange - 19;
    if (!g_takenOut.taken[k]) {
        g_takenOut.material[k] = MASTARR(flange, ZMAT);
        g_takenOut.taken[k] = true;
    }
    MASTARR(flange, ZMAT) = 0.0f;
}

}  // namespace

void B_DOFLGS(std::string_view mode) {
    const ReportPageRoutines& r = reportPageRoutines;
    for (const FlangePlace& f : FlangeOrder) {
        if (!(MASTARR(f.component, ZTYP) < 50.0f) || !(MASTARR(f.component, ZMAT) > 0.0f)) continue;
        if (!RestoreForReport(f.component, f.component)) continue;
        const float position = static_cast<float>(f.position);
        CURCMP() = static_cast<float>(f.component);
        r.B_FLGDOE(mode, position);
        r.OutputComponentBreak();
        if (f.component == 19) takeOutBehindClosure(19, comp::FrontHeadCylinder);
        if (f.component == 20) takeOutBehindClosure(20, comp::RearHeadCylinder);
    }
}

void KeepCalculatedFlangeMaterials(MastArr& copy) {
    for (int k = 0; k < 2; ++k)
        if (g_takenOut.taken[k]) copy(19 + k, ZMAT) = g_takenOut.material[k];
}

void ResetMainComponentReports() {
    g_takenOut = {};
    ResetThicknessPages();
    ResetExternalPressurePages();
    ResetBodyFlangeReport();
}

}  // namespace pyrle
