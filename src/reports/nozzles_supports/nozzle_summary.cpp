// The summary table of the ten nozzle positions with their flanges, then the
// flange calculation report of every calculated nozzle flange.
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/run.h"
#include "data/whole.h"
#include "platform/host.h"
#include "reports/nozzles_supports/nozzle_pages.h"
#include "reports/summaries/summaries.h"
#include "reports/shared/ts_record.h"

namespace pyrle {

namespace {

constexpr int FlangeKindGroup = 4;  // B_BVOS: 60 names of 12 characters
constexpr int StepLimit = 1000;     // a reply walk the user drives ends

// The entry of the flange-kind name of position i, 0 or below for a blank row.
std::int64_t flangeKindEntry(std::int64_t i) {
    const float t = MASTARR(80 + i, ZTYP);
    std::int64_t l = 0;
    if (t < 50.0f) {
        const std::int64_t d = wholePart(t / 10.0f);
        constexpr std::int64_t Below50[] = {33, 33, 34, 35};
        l = d >= 1 && d <= 4 ? Below50[d - 1] : d;
    } else {
        const std::int64_t e = wholePart(t - 49.0f);
        constexpr std::int64_t Class[] = {30, 30, 30, 31, 32, 36, 32};
        l = e >= 1 && e <= 7 ? Class[e - 1] : e;
    }
    if (l <= 0) return l;
    const float kind = MASTARR(80 + i, ZDIMJ);
    if (kind == 3.0f || kind == 4.0f) l += 24;
    return l;
}

void summaryPage(std::string_view mode) {
    if (NozzleDoMode(mode)) nozzleSectionCalls.pageHeading(1, -2);
    TsRecord r(mode);
    r.unit("D00L01");
    for (std::int64_t i = 1; i <= 10; ++i) {
        const std::int64_t l = flangeKindEntry(i);
        if (!(MASTARR(80 + i, ZMAT) > 0.0f) || l <= 0) {
            for (int k = 0; k < 11; ++k) r.unit("B01");
            continue;
        }
        const int n = static_cast<int>(60 + i), f = static_cast<int>(80 + i), b = static_cast<int>(130 + i),
                  g = static_cast<int>(170 + i);
        const std::string_view designator = INPTXT.nozzleRecords[i - 1].view().substr(0, 3);
        // An entry past the name group is no name: a blank (the lookup gives none).
        // Each length column prints with one number of decimals; a flange
        // without a pressure class (an optional flange) shows a dash.
        const float rating = MASTARR(f, ZDIMF);
        r.text("C00L03", designator)
            .vocabulary("W00L12", Vocabulary::BVOS, FlangeKindGroup, l)
            .value("F00L4200", MASTARR(f, ZTYP) < 50.0f ? MASTARR(f, ZOD) : MASTARR(n, ZOD))
            .valueOrDash("E00L0000", rating, rating > 0.0f)
            .value("F00L4200", MASTARR(n, ZTKS))
            .value("F00L4200", MASTARR(f, ZTKS))
            .value("F00L4200", MASTARR(b, ZDIMA))
            .value("F00L4200", MASTARR(g, ZOD))
            .value("F00L4200", MASTARR(g, ZDIMA))
            .integer("I00L", wholePart(MASTARR(b, ZNO)))
            .value("F00L4200", MASTARR(b, ZOD));
    }
    r.integer("I00L", 1).integer("I00L", 1);
    r.emit("B_AC0041");
}


void flangeReport(std::string_view mode, std::int64_t f) {
    NozzleSectionCalls& calls = nozzleSectionCalls;
    const std::string title = NozzleComponentTitle(f);
    calls.restore(f);
    std::array<float, 100> words1{};
    std::array<float, 160> words101{};
    std::array<float, 100> words261{};
    std::array<float, 140> words361{};
    for (std::int64_t k = 1; k <= 100; ++k) words1[k - 1] = NozzleBufferWord(k);
    for (std::int64_t k = 1; k <= 160; ++k) words101[k - 1] = NozzleBufferWord(100 + k);
    for (std::int64_t k = 1; k <= 100; ++k) words261[k - 1] = NozzleBufferWord(260 + k);
    for (std::int64_t k = 1; k <= 140; ++k) words361[k - 1] = NozzleBufferWord(360 + k);
    // The flange's messages name the flange, and no body-flange row is taken for it.
    const float current = CURCMP();
    CURCMP() = static_cast<float>(f);
    calls.B_RPNFLG(f, 1.0f, words1, words261, words101, words361, title, mode);
    CURCMP() = current;
    // The flange's and its bolting's rows of the summary table (bolting 131 to 140).
    FlangeMawpLines(mode, f, f + 50);
}

}  // namespace

bool CalculatedNozzleFlange(std::int64_t f) {
    const float material = MASTARR(f, ZMAT);
    return MASTARR(f, ZTYP) < 49.0f && material != 0.0f && !std::isnan(material);
}

void B_RPNZSM(std::string_view mode) {
    for (int step = 0; step < StepLimit; ++step) {
        summaryPage(mode);
        char reply = OUTREC.reply(1);
        if (reply == '3' || reply == '7') return;

        OUTREC.reply(1) = ' ';
        reply = ' ';
        bool reported = false;
        std::int64_t j = 1;
        bool again = false;
        for (; step < StepLimit; ++step) {
            const std::int64_t f = 80 + j;
            if (CalculatedNozzleFlange(f)) {
                flangeReport(mode, f);
                reported = true;
                reply = OUTREC.reply(1);
            }
            if (reply == '3') return;
            if (reply == '8' || reportMode(mode)) {
                if (j < 10) {
                    ++j;
                    continue;
                }
                if (reportMode(mode)) return;
                if (!reported) {
                    again = true;
                    break;
                }
                j = 1;
                continue;
            }
            if (reply == '7' && j > 1) {
                --j;
                continue;
            }
            return;
        }
        if (!again) return;
    }
    hostProgress(1, " B_RPNZSM - page walk stopped after " + std::to_string(StepLimit) + " steps");
}

}  // namespace pyrle
