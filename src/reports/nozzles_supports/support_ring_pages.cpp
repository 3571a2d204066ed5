// The support-ring pages of a vertical vessel (support option 3): ring type,
// material, design data and dimensions; the load, section values and
// resistances; the allowable total load; the load effects between the
// supports; and, for ring types with gussets, the gusset buckling check.
// They print record 1 of component 47 as the ring analysis left it.
#include <array>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "data/master.h"
#include "data/support_ring_records.h"
#include "data/tubesheet_work.h"
#include "data/whole.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "reports/nozzles_supports/support_pages.h"
#include "reports/shared/ts_record.h"

namespace pyrle {

namespace {

constexpr std::int64_t Words = 63;
constexpr int RingTypeGroup = 2;      // B_BVOD, 40-character texts
constexpr int RingTypeTextBase = 9;   // text 9 + ring type
// A walk of the pages outside the report ends after this many pages shown.
constexpr int WalkLimit = 1000;

std::int64_t pageCount = 0;
std::int64_t currentPage = 0;

struct RingPages {
    std::array<float, Words + 1> w{};  // w[1] to w[63]
    std::int64_t type = 0;
    std::string_view pressureUnit;
    std::string_view reducedAllowable;
    std::string_view mode;

    bool manySupports() const { return w[18] > 1.0f; }

    void closing(TsRecord& r, std::int64_t page) {
        r.integer("I00L01", page).integer("I00L01", pageCount);
    }

    static float degrees(float radians) { return static_cast<float>(radians * 180.0 / std::numbers::pi); }

    void page1() {
        TsRecord r(mode);
        if (type >= 1 && type <= 4) r.vocabulary("C00L40", Vocabulary::BVOD, RingTypeGroup, RingTypeTextBase + type);
        else r.dash();
        r.text("C00L60", TSWORK.ringMaterialName.view());
        r.valueWithUnit("E00A8100", w[25], "D00L01").valueWithUnit("E00A8100", w[24], "D00L01");
        r.valueWithUnit("E00A1100", w[20], "D00L11")
            .valueWithUnit("E00A8100", w[21], "D00L01")
            .valueWithUnit("E00A1300", w[5], pressureUnit)
            .valueWithUnit("E00A8100", w[22], "D00L01");
        r.valueWithUnit("E00A0100", w[3], "D00L28")
            .valueWithUnit("E00A8100", w[11], "D00L01")
            .valueWithUnit("E00A0000", w[4], "D00L28")
            .valueWithUnit("E00A0000", w[61], "D00L33")
            .valueWithUnit("E00A0000", w[63], "D00L39")
            .value("F00L1100", w[6]);
        const float wall = (w[16] - w[15]) / 2.0f;  // the shell's corroded wall
        for (float v : {w[12], w[15], w[13], w[16], w[9], wall, w[10], w[17], w[14]})
            r.valueWithUnit("E00A8100", v, "D00L01");
        r.valueOrDash("E00L0000", w[18], w[18] > 0.0f).valueOrDash("E00L0000", w[19], w[19] > 0.0f);
        r.emit("B_DN0079");
    }

    void page2() {
        TsRecord r(mode);
        r.valueWithUnit("E00A0000", w[2], "D00L33");
        if (type == 1 || type == 4) {
            r.valueWithUnit("E00A0000", w[27], "D00L28").text("C00L26", reducedAllowable);
            r.unit("S00L01-").unit("S00L01-");
        } else {
            r.unit("S00L01-").text("C00L26", reducedAllowable);
            r.valueWithUnit("E00A0000", w[27], "D00L28").valueWithUnit("E00A0000", w[26], "D00L03");
        }
        r.value("F00L2200", w[28]).value("F00L2200", w[29]).value("F00L2200", w[30]);
        r.valueWithUnit("E00A0000", w[31], "D00L39")
            .valueWithUnit("E00A0000", w[32], "D00L39")
            .valueWithUnit("E00A0000", w[33], "D00L33");
        closing(r, 2);
        r.emit("B_DN0080");
    }

    void page3() {
        TsRecord r(mode);
        for (int k : {39, 23, 40}) r.valueWithUnit("E00A0000", w[k], "D00L01");
        r.value("F00L2200", w[41]).value("F00L2200", w[42]);
        if (manySupports()) {
            r.valueWithUnit("E00A0000", w[36], "D00L33").valueWithUnit("E00A0000", w[37], "D00L33");
            r.value("F00L2200", w[34]).value("F00L2200", w[35]).unit("S00L01-");
        } else {
            for (int k = 0; k < 4; ++k) r.unit("S00L01-");
            r.valueWithUnit("E00A0000", w[38], "D00L33");
        }
        closing(r, 3);
        r.emit("B_DN0081");
    }

    void page4() {
        TsRecord r(mode);
        if (manySupports()) {
            r.value("F00L2200", w[43]);
            r.valueWithUnit("E00A0000", w[45], "D00L39").value("F00L1100", degrees(w[48]));
            r.valueWithUnit("E00A0000", w[46], "D00L39").value("F00L1100", degrees(w[49]));
            r.valueWithUnit("E00A0000", w[47], "D00L33").value("F00L1100", degrees(w[50]));
            r.unit("S00L01-");
        } else {
            for (int k = 0; k < 7; ++k) r.unit("S00L01-");
            r.valueWithUnit("E00A0000", w[45], "D00L39");
        }
        closing(r, 4);
        r.emit("B_DN0082");
    }

    void page5() {
        TsRecord r(mode);
        r.valueWithUnit("E00A0000", w[55], "D00L33")
            .valueWithUnit("E00A1100", w[51], "D00L28")
            .valueWithUnit("E00A0000", w[57], "D00L33");
        r.value("F00L2200", w[56]).value("F00L2200", w[52]).value("F00L2200", w[53]);
        const float y = w[53];
        if (type == 2 && y <= 1.0f) {
            r.text("W00L12", "6*(y+1/y)**2").unit("S00L01=").value("F00L2200", w[54]);
        } else if (type != 2 && y <= 1.64f) {
            r.text("W00L28", "6*(0.56+(1/y)**2+0.13*y**2) ").unit("S00L01=").value("F00L2200", w[54]);
        } else {
            r.value("F00L2200", w[54]).unit("S00L01 ").unit("S00L01 ");
        }
        r.value("F00L1100", w[58]).value("F00L2200", w[59]).value("F00L2200", w[60]);
        // A slenderness or limit that is no number is not shown as met.
        if (w[59] <= w[60]) r.text("W00L02", "<=").text("W00L04", "(18)");
        else r.text("W00L02", "> ").unit("S00L01 ");
        closing(r, 5);
        r.emit("B_DN0083");
    }

    void show(std::int64_t page) {
        currentPage = page;
        switch (page) {
            case 1: page1(); break;
            case 2: page2(); break;
            case 3: page3(); break;
            case 4: page4(); break;
            default: page5(); break;
        }
    }
};

}  // namespace

std::int64_t RingPageCount() { return pageCount; }
std::int64_t RingCurrentPage() { return currentPage; }

void ResetSupportPagesRun() {
    pageCount = 0;
    currentPage = 0;
}

void B_RPSPDN(std::string_view mode) {
    SupportPageCalls& calls = supportPageCalls;
    if (!RestoreSupportComponent()) return;
    RingPages pages;
    for (std::int64_t k = 1; k <= Words; ++k) pages.w[static_cast<std::size_t>(k)] = SupportWord(static_cast<int>(k));
    pages.mode = mode;
    // The run settings hold the pressure in the stress unit under every code;
    // the text shows the factor the ring analysis reduced fT with.
    pages.pressureUnit = "D00L48";
    const double factor = RingPressureFactor();
    pages.reducedAllowable = factor == 20.0    ? "fT * (1-p*h*d1/(20*AT*fT))"
                             : factor == 200.0 ? "fT*(1-p*h*d1/(200*AT*fT)) "
                                               : "fT * (1-p*h*d1/(2*AT*fT)) ";
    const float type = pages.w[1];
    pages.type = type >= 1.0f && type < 5.0f ? static_cast<std::int64_t>(type) : 0;

    if (reportMode(mode)) calls.pageHeading(1, -2);
    pageCount = pages.type == 1 ? 4 : 5;

    if (mode.substr(0, 2) == "DO") {
        pages.show(1);
        pages.show(2);
        calls.pageHeading(1, -2);
        pages.show(3);
        pages.show(4);
        if (pageCount == 5) pages.show(5);
        return;
    }
    std::int64_t page = 1;
    for (int shown = 0; shown < WalkLimit; ++shown) {
        pages.show(page);
        const char reply = calls.reply();
        if (reply == '8') page = page == pageCount ? 1 : page + 1;
        else if (reply == '7') page = page == 1 ? pageCount : page - 1;
        else return;
    }
}

}  // namespace pyrle
