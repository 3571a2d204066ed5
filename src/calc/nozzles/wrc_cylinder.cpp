// The eighteen WRC Bulletin 107 coefficients of one attachment on a
// cylindrical shell: the job's values first, then the digitised figures, and
// the fitted sets when the figures cannot serve.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "calc/nozzles/nozzle_loads.h"
#include "calc/nozzles/wrc107.h"
#include "data/master.h"
#include "data/nozzle_load_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "services/results.h"

namespace pyrle {

WrcCylinderCalls defaultWrcCylinderCalls() { return {wrcCylinderLookup, wrcCorrectionLookup, B_WRCCYF}; }
WrcCylinderCalls wrcCylinderCalls = defaultWrcCylinderCalls();

namespace {

constexpr float Open = 1.0e-4f;  // a given value at or below it is no value

struct Slot {
    WrcFigure figure;
    int beta;  // 1..12
};
// Slots 1..18 at index 0..17.
constexpr std::array<Slot, 18> Slots{{{kWrc4C, 1},   {kWrc2C1, 2},  {kWrc3A, 3},  {kWrc1A, 4},   {kWrc3B, 5},
                                      {kWrc1B, 6},   {kWrc3C, 1},   {kWrc1C, 2},  {kWrc1B1, 6},  {kWrc3C, 7},
                                      {kWrc1C1, 8},  {kWrc4A, 9},   {kWrc2A, 10}, {kWrc4B, 11},  {kWrc2B, 12},
                                      {kWrc4C, 7},   {kWrc2C, 8},   {kWrc2B1, 12}}};
constexpr std::array<int, 18> LookupOrder{7, 1, 8, 2, 3, 4, 5, 6, 9, 10, 16, 11, 17, 12, 13, 14, 15, 18};

// Correction tables in the lookup's order.
enum Correction : int { KMcPhi, KMcX, CMcPhi, CMcX, KMlPhi, KMlX, CMlPhi, CMlX };
// The membrane factor of slots 3, 5, 12 and 14 (index into WRCCYW.membrane).
int membraneOf(int slot) {
    switch (slot) {
        case 3: return 0;   // C for Mc, phi
        case 12: return 1;  // C for Mc, x
        case 5: return 2;   // C for ML, phi
        case 14: return 3;  // C for ML, x
        default: return -1;
    }
}

bool inRange(float v, float low, float high) { return v >= low && v <= high; }  // NaN is out

// ----- the report of missing coefficients ------------------------------------

struct ReportRow {
    int slot;
    const char* roundCode;
    const char* roundText;
    const char* rectCode;
    const char* rectText;
    int note;  // 40-character text 434 or 435 after the description, 0 none
    bool rectangularOnly;
};
constexpr std::array<ReportRow, 18> ReportRows{{
    {7, "C04L38", "SC13    3C     Nf/(P/Rm) and Nx/(P/Rm)", "C04L24", "SC13    3C     Nf/(P/Rm)", 0, false},
    {1, "C04L38", "SCC1    4C     Nf/(P/Rm) and Nx/(P/Rm)", "C04L24", "SCC1    4C     Nf/(P/Rm)", 0, false},
    {8, "C04L19", "SC14    1C     Mf/P", nullptr, nullptr, 435, false},
    {2, "C04L19", "SCC2   2C-1    Mf/P", nullptr, nullptr, 434, false},
    {3, "C04L35", "SCC3    3A     Nf/(Mc/(Rm*Rm*BETA))", nullptr, nullptr, 0, false},
    {4, "C04L32", "SCC4    1A     Mf/(Mc/(Rm*BETA))", nullptr, nullptr, 0, false},
    {5, "C04L35", "SCC5    3B     Nf/(Ml/(Rm*Rm*BETA))", nullptr, nullptr, 0, false},
    {6, "C04L32", "SCC6    1B     Mf/(Ml/(Rm*BETA))", nullptr, nullptr, 434, false},
    {9, "C04L32", "SC15   1B-1    Mf/(Ml/(Rm*BETA))", nullptr, nullptr, 435, false},
    {10, nullptr, nullptr, "C04L24", "SCC7    3C     Nx/(P/Rm)", 434, true},
    {16, nullptr, nullptr, "C04L24", "SC16    4C     Nx/(P/Rm)", 435, true},
    {11, "C04L19", "SCC8   1C-1    Mx/P", nullptr, nullptr, 434, false},
    {17, "C04L19", "SC17    2C     Mx/P", nullptr, nullptr, 435, false},
    {12, "C04L35", "SCC9    4A     Nx/(Mc/(Rm*Rm*BETA))", nullptr, nullptr, 0, false},
    {13, "C04L32", "SC10    2A     Mx/(Mc/(Rm*BETA))", nullptr, nullptr, 0, false},
    {14, "C04L35", "SC11    4B     Nx/(Ml/(Rm*Rm*BETA))", nullptr, nullptr, 0, false},
    {15, "C04L32", "SC12    2B     Mx/(Ml/(Rm*BETA))", nullptr, nullptr, 434, false},
    {18, "C04L32", "SC18   2B-1    Mx/(Ml/(Rm*BETA))", nullptr, nullptr, 435, false},
}};

std::string_view bvod(int group, std::int64_t k) { return VOCTXT.BVOD.text(group, k); }

struct Line {
    char c[80];
    Line() { std::memset(c, ' ', sizeof c); }
};

// Rectangular stop: every slot line and the load-name column one place left.
void writeMissing(bool rectangular, bool stopped, float beta, float gamma, const std::array<float, 12>& betas,
                  const WrcSlots& coefficients) {
    if (!wrcOpenReportFile()) return;
    const char* loadNames[3] = {"P ", "Mc", "Ml"};
    if (!rectangular) {
        Line l;
        OUTL07(0, "5", l.c, "C10L07", "BETA = ", OutItem("F00L9900", beta), "C40L08", "GAMMA = ",
               OutItem("F00L9900", gamma));
        wrcWriteReportLine(l.c);
    } else {
        for (int k : {24, 25}) {
            Line l;
            OUTL03(0, "5", l.c, "C20L48", bvod(1, k));
            wrcWriteReportLine(l.c);
        }
        for (int i = 0; i < 6; ++i) {
            Line l;
            OUTL07(0, "5", l.c, "C04L12", bvod(4, i % 2 == 0 ? 15 : 16), stopped ? "C14L02" : "C20L02",
                   loadNames[i / 2], OutItem("E31C9900", betas[static_cast<std::size_t>(i)]),
                   OutItem("E58C9900", betas[static_cast<std::size_t>(i + 6)]));
            wrcWriteReportLine(l.c);
        }
        Line g;
        OUTL04(0, "5", g.c, "C22L08", "GAMMA = ", OutItem("F00L9900", gamma));
        wrcWriteReportLine(g.c);
        if (stopped) {
            Line s;
            OUTL03(0, "5", s.c, "C01L70", bvod(1, 10));
            wrcWriteReportLine(s.c);
        }
    }
    Line h1;
    OUTL09(0, "5", h1.c, "C04L06", bvod(4, 20), "C12L05", bvod(4, 21), "C19L12", bvod(3, 25), "C65L04", "BETA");
    wrcWriteReportLine(h1.c);
    Line h2;
    OUTL05(0, "5", h2.c, "C04L04", VOCTXT.BVOS.text(4, 6), "C12L04", VOCTXT.BVOS.text(5, 21));
    wrcWriteReportLine(h2.c);

    for (const ReportRow& r : ReportRows) {
        if (r.rectangularOnly && !rectangular) continue;
        const std::size_t s = static_cast<std::size_t>(r.slot - 1);
        if (!stopped && coefficients[s] > Open) continue;
        const char* code = rectangular && r.rectCode ? r.rectCode : r.roundCode;
        const char* text = rectangular && r.rectText ? r.rectText : r.roundText;
        const float b = betas[static_cast<std::size_t>(Slots[s].beta - 1)];
        Line l;
        if (r.note != 0) {
            OUTL07(0, "5", l.c, code, text, "B01", "C40L40", bvod(2, r.note), OutItem("E65C9900", b));
        } else {
            OUTL04(0, "5", l.c, code, text, OutItem("E65C9900", b));
        }
        wrcWriteReportLine(l.c);
    }
}

}  // namespace

void B_WRCCYL(float& kind, float& gamma, float& beta, std::int64_t& status, std::array<float, 12>& betas, float& c1,
              float& c2, WrcSlots& given, WrcSlots& coefficients) {
    const WrcCylinderCalls& calls = wrcCylinderCalls;
    coefficients.fill(0.0f);
    std::array<float, 18> curve{};
    std::array<bool, 18> has{};  // a curve or fitted value stands in the slot
    const bool reports = RUNSET(run::DesignPass) != 1.0f;
    const bool rectangular = !(kind < 3.0f || c1 == c2);
    const bool gammaInRange = inRange(gamma, 5.0f, 300.0f);

    // Two readings of figures 4C and 3C: both take the larger.
    if (!rectangular) {
        const float f4c = std::max(given[0], given[15]);
        given[0] = given[15] = f4c;
        const float f3c = std::max(given[6], given[9]);
        given[6] = given[9] = f3c;
    }
    int open = 0;
    for (float g : given) open += g > Open ? 0 : 1;

    bool lookups = true;
    if (!rectangular) {
        WRCCYW.membrane.fill(1.0f);
        if (open == 0) {
            status = 0;
            betas.fill(beta);
        } else if (!inRange(beta, 0.01f, 0.5f) || !gammaInRange) {
            status = 1;
            lookups = false;
        } else {
            status = 0;
            betas.fill(beta);
        }
    } else {
        status = 0;
        if (gammaInRange) {
            const float circumferential = c2 == 0.0f ? 1.0f : c1 / c2;
            const float longitudinal = c1 == 0.0f ? 1.0f : c2 / c1;
            std::array<float, 8> factor{};
            for (int t = 0; t < 8; ++t) {
                const float ratio = t < 4 ? circumferential : longitudinal;
                if (!calls.correction(t, ratio, gamma, factor[static_cast<std::size_t>(t)])) status = 1;
            }
            const auto scale = [&](int b, Correction t) {
                if (factor[t] > 0.0f) betas[static_cast<std::size_t>(b - 1)] *= factor[t];
            };
            scale(4, KMcPhi);
            scale(10, KMcX);
            scale(6, KMlPhi);
            scale(12, KMlX);
            const std::array<Correction, 4> membraneTables{CMcPhi, CMcX, CMlPhi, CMlX};
            for (std::size_t m = 0; m < 4; ++m) {
                if (factor[membraneTables[m]] > 0.0f) WRCCYW.membrane[m] = factor[membraneTables[m]];
            }
        }
        if (!gammaInRange) status = 1;
        for (float b : betas) {
            if (!inRange(b, 0.01f, 0.5f)) status = 1;
        }
        if (open == 0) {
            status = 0;
            lookups = false;
        } else if (open == 18 && status == 1) {
            if (reports) {
                B_MSGPST(348, WarningKind, 0, 0, 0, 0.0f, 0.0f);
                writeMissing(true, true, beta, gamma, betas, coefficients);
            }
            return;
        }
    }

    if (lookups) {
        for (int slot : LookupOrder) {
            const std::size_t s = static_cast<std::size_t>(slot - 1);
            if (given[s] > Open) continue;
            float value = 0.0f;
            if (calls.figure(Slots[s].figure, betas[static_cast<std::size_t>(Slots[s].beta - 1)], gamma, value)) {
                curve[s] = value;
                has[s] = true;
            } else {
                status = 1;
            }
        }
    }

    // Completion: the fitted sets stand in when the figures could not serve
    // or the job asks for them.
    std::array<float, 16> fitted{};
    std::array<bool, 16> formed{};
    calls.fitted(beta, gamma, fitted, &formed);
    if (status == 1 || cells::WrcFittedCurves() == 1.0f) {
        for (std::size_t s = 0; s < 18; ++s) {
            const int f = Slots[s].figure;
            curve[s] = formed[static_cast<std::size_t>(f)] ? fitted[static_cast<std::size_t>(f)] : 0.0f;
            has[s] = formed[static_cast<std::size_t>(f)];
        }
    }
    {
        // Each evaluation of the nozzle says afresh whether the fitted sets
        // stood in, so a later evaluation that the figures serve clears a note
        // an earlier one left.
        std::int64_t n = wholePart(CURCMP()) - 60;
        if (n < 1) n = 1;
        if (n <= 10) NZLWRK.fittedSet(n) = status == 1 ? 1 : 0;
    }
    for (std::size_t s = 0; s < 18; ++s) {
        if (given[s] > Open) {
            coefficients[s] = given[s];
            continue;
        }
        const int m = membraneOf(static_cast<int>(s) + 1);
        coefficients[s] = m < 0 ? curve[s] : curve[s] * WRCCYW.membrane[static_cast<std::size_t>(m)];
        // A fitted value that cannot be formed leaves the slot without a value:
        // the nozzle gets no stresses from a coefficient that is not there.
        if (!has[s]) status = 1;
    }
    if (status == 1 && reports) {
        B_MSGPST(352, WarningKind, 0, 0, 0, 0.0f, 0.0f);
        writeMissing(rectangular, false, beta, gamma, betas, coefficients);
    }
}

}  // namespace pyrle
