// The seven bellows pages of the AD-Merkblatt records, printed from records 3
// and 4 of the restored results of component 122, with the page loop that a
// screen front end drives by its replies.
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/outrec.h"
#include "data/result_store_records.h"
#include "output/page_heading.h"
#include "platform/host.h"
#include "reports/tubesheets_other/bellows_pages.h"
#include "reports/shared/ts_record.h"
#include "reports/tubesheets_other/tubesheets_other.h"

namespace pyrle {

namespace {

constexpr std::int64_t JointComponent = 117;
constexpr std::int64_t PageCount = 7;
constexpr std::string_view Formula = "=1+C*(DSigvges/K-2)+0,1*B";

// The sequence argument of the page heading; nothing changes it within a run.
std::int64_t g_headingCounter = 0;

float v(std::int64_t r, std::int64_t w) { return COMPRSLT.A(w, r); }

void line(TsRecord& rec, std::int64_t r, std::initializer_list<std::int64_t> words) {
    for (std::int64_t w : words) rec.value("E00L2200", v(r, w));
}

// "*" when the value exceeds its limit, blank within, "-" when either is not
// a number and so no comparison can be made.
std::string_view exceedMark(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return "S00L01-";
    return a > b ? "S00L01*" : "S00L01 ";
}

void page(std::string_view mode, std::int64_t n) {
    TsRecord rec(mode);
    rec.text("W00L24", componentName(JointComponent));
    switch (n) {
        case 1:
            for (std::int64_t w : {86, 85, 84, 89}) rec.valueWithUnit("E00A2200", v(3, w), "D00L01");
            line(rec, 3, {51, 50, 49, 54, 53, 52, 57, 56, 55, 25, 26, 27});
            line(rec, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
            line(rec, 3, {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
            break;
        case 2: line(rec, 3, {28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}); break;
        case 3: line(rec, 3, {40, 41, 42, 43, 44, 45, 46, 47, 48}); break;
        case 4:
            rec.valueWithUnit("E00A0000", v(3, 93), "D00L34");
            rec.valueWithUnit("E00A4400", v(4, 14), "D00L01");
            rec.valueWithUnit("E00A2200", v(3, 97), "D00L34");
            rec.valueWithUnit("E00A2200", v(3, 91), "D00L43");
            line(rec, 3, {83, 64, 96, 73});
            rec.value("E00L3300", v(3, 68)).value("E00L3300", v(3, 69));
            rec.valueWithUnit("E00A2200", v(3, 98), "D00L01");
            rec.valueWithUnit("E00A2200", v(4, 3), "D00L32");
            rec.valueWithUnit("E00A4400", v(4, 2), "D00L01");
            rec.value("E00L0000", v(4, 1));
            break;
        case 5:
            rec.unit("D00L34");
            rec.value("E00L2200", v(3, 58)).value("E00L2200", v(4, 4)).value("E00L2200", v(3, 59));
            rec.value("E00L2200", v(3, 62)).value("E00L2200", v(4, 6));
            rec.value("E00L0000", v(3, 60)).value("E00L0000", v(3, 63)).value("E00L0000", v(4, 5));
            rec.value("E00L4400", v(4, 7)).value("E00L4400", v(3, 61));
            break;
        case 6:
            for (std::int64_t w : {8, 10, 12}) {
                const float a = v(4, w);
                const float b = v(4, w + 1);
                rec.value("E00L2200", a).value("E00L2200", b).unit(exceedMark(a, b));
            }
            break;
        case 7: {
            rec.unit("D00L34").value("E00L2200", v(3, 58));
            for (float x : {v(3, 59), v(3, 62), v(4, 4), v(4, 6)}) rec.value("E00L2200", 2.0f * x);
            line(rec, 3, {70, 71, 72});
            // The formula applies from 2 on; a value that is not a number
            // does not count as below it.
            const bool formula = !(v(3, 72) < 2.0f);
            for (std::int64_t w : {75, 74}) {
                if (formula) rec.text("W00L26", Formula);
                else rec.unit("S00L00 ");
                rec.value("E00L2200", v(3, w));
            }
            rec.value("E00L4400", v(3, 77)).value("E00L4400", v(3, 76)).value("E00L2200", v(3, 80));
            rec.value("E00L4400", v(3, 81)).value("E00L0000", v(3, 82)).value("E00L0000", v(3, 99));
            break;
        }
        default: break;
    }
    rec.integer("N00L01", n).integer("N00L01", PageCount);
    static constexpr std::string_view Codes[] = {"B_DN0094", "B_DN0095", "B_DN0096", "B_DN0097",
                                                 "B_DN0098", "B_DN0099", "B_DN0100"};
    rec.emit(Codes[n - 1]);
}

}  // namespace

void ResetBellowsPagesRun() {
    BellowsRecordCounter() = 0;
    g_headingCounter = 0;
}

void B_BELDNO(std::string_view mode) {
    const bool report = reportMode(mode);
    // The report section writes every page once, forward, whatever comes back.
    const bool batch = mode.substr(0, 2) == "DO";
    if (report) B_PAGHDR(1, g_headingCounter);

    int visits[PageCount + 1] = {};
    int moves = 0;
    std::int64_t n = 1;
    for (;;) {
        if (moves == kBellowsDinPageMoves || visits[n] == kBellowsDinPageVisits) {
            hostProgress(1, " B_BELDNO - page loop stopped after " + std::to_string(moves) + " pages");
            return;
        }
        ++moves;
        ++visits[n];
        page(mode, n);
        const char reply = batch ? ' ' : OUTREC.reply.c[0];
        if (reply == '3') return;
        std::int64_t next;
        if (reply == '7') next = n == 1 ? PageCount : n - 1;
        else if (reply == '8') next = n == PageCount ? 1 : n + 1;
        else if (n == PageCount) return;
        else next = n + 1;
        if (report && next == n + 1 && (next == 3 || next == 6)) B_PAGHDR(1, g_headingCounter);
        n = next;
    }
}

}  // namespace pyrle
