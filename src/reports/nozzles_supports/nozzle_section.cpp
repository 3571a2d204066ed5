// The "DetNozzles" section: each nozzle with its further parts (thickness,
// external-pressure and reinforcement or cone-junction pages), then the load
// pages, the summary table with the flange reports and the closing lines of
// the nozzle flanges with given loads.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/neck_rule_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/result_store.h"
#include "output/page_emitter.h"
#include "output/page_heading.h"
#include "reports/nozzles_supports/flange_report_setup.h"
#include "reports/nozzles_supports/flange_pages.h"
#include "reports/nozzles_supports/nozzle_pages.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "reports/summaries/mawp_summary.h"
#include "reports/summaries/summaries.h"
#include "reports/shared/ts_record.h"
#include "services/property.h"

namespace pyrle {

namespace {

std::int64_t thirdMethodSelector = 0;

constexpr float ConeShape = 6.0f;

bool given(float v) { return v != 0.0f && !std::isnan(v); }

std::int64_t restoreStatus(std::int64_t component) {
    // A number the store cannot hold was never stored: the buffer is cleared
    // as for any component without results.
    if (component < 1 || component > comp::StoreLimit) {
        for (std::int64_t n = 1; n <= 600; ++n) NozzleBufferWord(n) = 0.0f;
        return 1;
    }
    std::int64_t status = 0;
    DSKIO(1, 1, 0, component, status);
    return status;
}

std::string realMaterialName(float material) { return MaterialName(material); }

void keepBuffer(std::array<float, 600>& into) {
    for (std::int64_t n = 1; n <= 600; ++n) into[static_cast<std::size_t>(n - 1)] = NozzleBufferWord(n);
}

// The line that forms the opening's row of the MAWP summary table: the table
// takes the host wall's pressure with the neck's thickness, not the neck's own
// MAWP of the page above, wherever that rule ran.
void summaryTableLine(std::int64_t x, std::string_view mode) {
    const bool formed = NCKRUL.formed(x) == 1.0f;
    const float f = mawp::pressureFactor();
    constexpr std::string_view Pressure = "F00A1200";
    constexpr std::string_view PressureUnit = "D00L43";
    // An AD report has no MAWP summary table: there the line is the
    // opening's rating.
    const bool ad = DesignCodeSpec() == 3.0f;
    TsRecord r(mode);
    r.text("W00L26", ad ? "RATING OF THE OPENING:" : "MAWP OF THE SUMMARY TABLE:");
    r.text("W00L52", formed ? "the host wall with the neck's thickness"
                            : "the neck's own MAWP, as above (no host-wall rule)");
    r.valueWithUnitOrDash("F00A4200", NCKRUL.thickness(x), "D00L01", formed);
    r.valueWithUnitOrDash(Pressure, f * NCKRUL.hostDesign(x), PressureUnit, formed)
        .valueWithUnitOrDash(Pressure, f * NCKRUL.hostAmbient(x), PressureUnit, formed);
    r.valueWithUnitOrDash(Pressure, f * NCKRUL.lowerBound(x), PressureUnit, formed).dash();
    r.valueWithUnitOrDash(Pressure, f * NCKRUL.upperDesign(x), PressureUnit, formed)
        .valueWithUnitOrDash(Pressure, f * NCKRUL.upperAmbient(x), PressureUnit, formed);
    // What the summary table prints, from the same table.
    r.text("W00L45", ad ? "Rating of the opening (no MAWP table) ......." : "MAWP of the summary table ...................");
    for (int k : {3, 6}) {
        const float v = mawp::table(x, k);
        r.valueWithUnitOrDash(Pressure, f * v, PressureUnit, mawp::shown(v, f));
    }
    r.emit("B_TE0020");
}

bool hasTableRow(std::int64_t x) { return (x >= 61 && x <= 70) || (x >= 151 && x <= 160); }

class NozzleWalk {
public:
    explicit NozzleWalk(std::string_view mode) : mode_(mode), calls_(nozzleSectionCalls) {}

    void report(std::int64_t x, std::int64_t host, std::int64_t reinforcement) {
        calls_.restore(x);
        std::string title = NozzleComponentTitle(x);
        std::int64_t flag = 0;
        calls_.B_CMPTHO(mode_, x, 1, flag, title);
        if (NozzleBufferWord(58) != 0.0f) calls_.B_EXTPOE(mode_, x, 2, flag);
        if (hasTableRow(x)) summaryTableLine(x, mode_);
        // A class flange with no page of its own shows its rows of the summary
        // table, and its bolting's, on its nozzle's page.
        if (x >= comp::FirstNozzle && x <= 70 && !CalculatedNozzleFlange(x + 20) && !NozzleFlangeLoadsGiven(x - 60))
            FlangeMawpLines(mode_, x + 20, x + 70, false);

        const bool cone = NozzleBufferWord(15) == ConeShape && DesignCodeSpec() != 4.0f;
        if (cone) {
            calls_.restore(x + 120);
            title = NozzleComponentTitle(x);
            calls_.componentBreak();
            calls_.B_CONJOE(x + 120, mode_, title);
            calls_.componentBreak();
        } else if (reinforcement > 0) {
            reinforcementPage(x, host, reinforcement);
        }
        furtherParts(x);
    }

private:
    void reinforcementPage(std::int64_t x, std::int64_t host, std::int64_t r) {
        if (calls_.restore(r) != 0) {
            calls_.componentBreak();
            return;
        }
        keepBuffer(record_);
        if (calls_.restore(x) != 0) return;
        keepBuffer(component_);
        if (host <= 0) return;
        if (calls_.restore(host) != 0) return;

        const std::string title = NozzleComponentTitle(x);
        // The host's words 1 to 120 and 555 to 600 stay where the restore put them.
        auto from = [this](std::int64_t w) { return record_[static_cast<std::size_t>(w - 1)]; };
        for (std::int64_t k = 1; k <= 50; ++k) NozzleBufferWord(120 + k) = component_[static_cast<std::size_t>(k - 1)];
        for (std::int64_t k = 1; k <= 80; ++k) NozzleBufferWord(170 + k) = from(k);
        for (std::int64_t k = 1; k <= 50; ++k) NozzleBufferWord(250 + k) = from(200 + k);
        for (std::int64_t k = 1; k <= 254; ++k) NozzleBufferWord(300 + k) = from(250 + k);
        // The clause 9.5 words sit at 401 onward of the record under every
        // design code; the page reads them at the same words of the buffer.
        for (std::int64_t k = 401; k <= 500; ++k) NozzleBufferWord(k) = from(k);

        CURCMP() = static_cast<float>(x);
        calls_.B_RPNZEN(title, mode_);
        // The pad's row of the summary table is formed by this check.
        ComponentMawpLines(mode_, r);
        calls_.componentBreak();
    }

    void furtherParts(std::int64_t x) {
        if (x <= 70 && MASTARR(x + 10, ZMAT) > 0.0f) {
            report(x + 10, 0, 0);
        } else if (x >= 71 && x <= 80 && MASTARR(x + 80, ZMAT) > 0.0f) {
            report(x + 80, wholePart(MASTARR(x - 10, ZDIMF)), x + 90);
        }
    }

    std::string_view mode_;
    NozzleSectionCalls& calls_;
    std::array<float, 600> record_{};
    std::array<float, 600> component_{};
};

// The closing line of nozzle flange 80 + i with given loads; none when its
// check record was never stored.
void closingLine(std::int64_t i) {
    NozzleSectionCalls& calls = nozzleSectionCalls;
    if (calls.restore(170 + i) != 0) return;
    auto w = [](std::int64_t n) { return NozzleBufferWord(n); };
    const std::string title = NozzleComponentTitle(80 + i);
    calls.componentBreak();
    TsRecord r("DO ");
    r.text("W00L24", title)
        .valueWithUnit("E00A0000", w(8), "D00L39")
        .valueWithUnit("E00A0200", w(7), "D00L55")
        .valueWithUnit("E00A8200", w(12), "D00L01")
        .value("E00L2200", w(4))
        .valueWithUnit("E00A2200", w(1), "D00L28")
        .valueWithUnit("E00A2200", w(19), "D00L28")
        .valueWithUnit("E00A2200", w(2), "D00L28")
        .value("E00L0000", w(15))
        .value("E00L0000", w(16))
        .valueWithUnit("E00A2200", w(20), "D00L28")
        .valueWithUnit("E00A2200", w(3), "D00L28")
        .value("E00L0000", w(17))
        .value("E00L0000", w(18));
    r.emit("B_TE0013");
    FlangeMawpLines("DO ", 80 + i, 130 + i);
}

void thirdMethodPages(std::string_view mode) {
    NozzleSectionCalls& calls = nozzleSectionCalls;
    bool print = false;
    if (INPARR(in::NozzleLoadChoice) > 0.0f) {
        const std::int64_t k = wholePart(INPARR(in::NozzleLoadChoice));
        thirdMethodSelector = k >= 3 && k <= 5 ? 1 : k;
        print = thirdMethodSelector == 1;
    } else if (INPARR(in::NozzleLoadMethod) > 0.0f) {
        const std::int64_t k = wholePart(INPARR(in::NozzleLoadMethod));
        thirdMethodSelector = k >= 3 ? 1 : k;
        print = thirdMethodSelector == 1;
    } else {
        print = thirdMethodSelector == 1;
    }
    if (print) calls.B_RPNZMT(mode);
}

}  // namespace

NozzleSectionCalls defaultNozzleSectionCalls() {
    NozzleSectionCalls c;
    c.restore = restoreStatus;
    c.componentBreak = [] { OutputComponentBreak(); };
    c.pageBreak = [] { OutputPageBreak(); };
    c.pageHeading = [](std::int64_t page, std::int64_t variant) { B_PAGHDR(page, variant); };
    c.materialName = realMaterialName;
    c.B_CMPTHO = [](std::string_view m, std::int64_t x, std::int64_t n, std::int64_t& f, std::string_view t) {
        B_CMPTHO(m, x, n, f, t);
    };
    c.B_EXTPOE = [](std::string_view m, std::int64_t x, std::int64_t n, std::int64_t& f) { B_EXTPOE(m, x, n, f); };
    c.B_CONJOE = [](std::int64_t s, std::string_view m, std::string_view t) { B_CONJOE(s, m, t); };
    c.B_RPNZEN = [](std::string_view t, std::string_view m) { B_RPNZEN(t, m); };
    c.B_RPNZNX = [](std::string_view m, std::int64_t& n) { B_RPNZNX(m, n); };
    c.B_RPNZDT = [](std::string_view m, std::int64_t& d) { B_RPNZDT(m, d); };
    c.B_RPNZMT = [](std::string_view m) { B_RPNZMT(m); };
    c.B_RPNZSM = [](std::string_view m) { B_RPNZSM(m); };
    c.B_RPNFLG = [](std::int64_t f, float one, std::span<const float, 100> a, std::span<const float, 100> b,
                    std::span<const float, 160> c2, std::span<const float, 140> d, std::string_view t,
                    std::string_view m) { B_RPNFLG(f, one, a, b, c2, d, t, m); };
    return c;
}

NozzleSectionCalls nozzleSectionCalls = defaultNozzleSectionCalls();

bool NozzleFlangeLoadsGiven(std::int64_t i) { return given(INPARR(3800 + i)) || given(INPARR(3830 + i)); }

std::int64_t ThirdMethodSelector() { return thirdMethodSelector; }

void ResetNozzleReportRun() {
    thirdMethodSelector = 0;
    ResetLocalStressPages();
    flange_report::ResetFlangeReportSetup();
    ResetFlangeReportPages();
}

void B_DONOZZ(std::string_view mode, std::int64_t& pageCounter) {
    pageCounter = 0;
    NozzleSectionCalls& calls = nozzleSectionCalls;

    for (std::int64_t c = comp::FirstNozzle; c <= 70; ++c) {
        if (!given(MASTARR(c, ZMAT))) continue;
        const std::int64_t host = MASTARR(c + 10, ZMAT) > 0.0f ? c + 10 : wholePart(MASTARR(c, ZDIMF));
        NozzleWalk walk(mode);
        walk.report(c, host, c + 30);
        if (!NozzleDoMode(mode)) break;
    }

    std::int64_t current = 0;
    calls.B_RPNZNX(mode, current);
    std::int64_t done = 0;
    calls.B_RPNZDT(mode, done);
    if (done == 1) calls.componentBreak();

    thirdMethodPages(mode);
    calls.B_RPNZSM(mode);

    for (std::int64_t i = 1; i <= 10; ++i)
        if (NozzleFlangeLoadsGiven(i)) closingLine(i);
}

}  // namespace pyrle
