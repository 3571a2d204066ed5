// The MDMT summary of an ASME unit: the warmest effective MDMT of the unit and
// of each side from the MDMT list of the calculation section, the MDMT and
// stress-ratio pages of every listed component, the governing components and
// side MDMTs for the host, and the warnings on the temperatures the job asks.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/flange_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/mdmt_records.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/page_emitter.h"
#include "platform/host.h"
#include "reports/summaries/summaries.h"
#include "reports/summaries/thickness_support.h"
#include "services/results.h"

namespace pyrle {

namespace {

using thickness::PageRecord;

constexpr std::int64_t ListSlot = 130;
constexpr int ListLimit = 100;
constexpr int BlockRows = 15;
constexpr int GoverningLimit = 30;
constexpr float NoValue = -9999.0f;
// The words of MDMWRK by component.
constexpr int AmbientMawp = 1, DesignPressure = 2, PressureRatio = 3, RequiredThickness = 4, JointEfficiency = 5,
              NominalThickness = 6, Allowance = 7, Rts = 8;

struct Entry {
    float mdmt = 0.0f;
    float curve = 0.0f;
    float component = 0.0f;  // negative: exempt by UG-20(f)
    float ratio = 0.0f;
    float reduction = 0.0f;
    std::int64_t number() const { return wholePart(std::fabs(component)); }
    float effective() const { return mdmt - reduction; }
};

// The list as restored in set A: entries of five words from word 1 of record 1
// on. It ends at the first entry without a component; a component number no
// table holds ends it too.
std::vector<Entry> restoredList() {
    std::int64_t status = 0;
    reportPageRoutines.DSKIO(1, 1, 0, ListSlot, status);
    std::vector<Entry> list;
    if (status == 1) return list;  // no MDMT pass in this run
    const auto word = [](int entry, int w) {
        const int n = (entry - 1) * 5 + w;
        return COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1);
    };
    for (int e = 1; e <= ListLimit; ++e) {
        Entry x{word(e, 1), word(e, 2), word(e, 3), word(e, 4), word(e, 5)};
        if (!std::isfinite(x.component) || x.component == 0.0f) break;
        if (x.number() < 1 || x.number() > 200) break;
        list.push_back(x);
    }
    return list;
}

bool listed(std::int64_t c, std::initializer_list<std::int64_t> group) {
    for (std::int64_t g : group)
        if (g == c) return true;
    return false;
}

bool inGroup(int group, std::int64_t c, bool rearCover) {
    if (!rearCover) {
        switch (group) {
            case 1: return listed(c, {1, 4, 7, 21, 22, 23, 24, 25, 105, 115, 116, 117, 126, 127});
            case 2: return listed(c, {2, 3, 5, 6, 17, 19, 20, 44, 45, 101, 102, 103, 104});
            default: return listed(c, {11, 12, 38});
        }
    }
    switch (group) {
        case 1: return listed(c, {1, 4, 7, 21, 22, 23, 105, 115, 116, 117, 126, 127});
        case 2: return listed(c, {2, 3, 5, 17, 18, 19, 20, 44, 45, 101, 102, 103, 104});
        default: return listed(c, {6, 11, 12, 18, 25, 38});
    }
}

// The nozzle whose location decides the side of part c, 0 when c is no nozzle part.
std::int64_t nozzleOf(std::int64_t c) {
    if (c >= 61 && c <= 70) return c;
    if (c >= 71 && c <= 80) return c - 10;
    if (c >= 81 && c <= 90) return c - 20;
    if (c >= 91 && c <= 100) return c - 30;
    if (c >= 131 && c <= 140) return c - 70;
    return 0;
}

std::string curveLetter(float code) {
    if (code == 1.0f) return " ";
    if (code == 2.0f) return "A";
    if (code == 3.0f) return "B";
    if (code == 4.0f) return "C";
    if (code == 5.0f) return "D";
    return "-";
}

constexpr std::string_view PartitionNote =
    "Pass partitions carry the pass-to-pass pressure difference, so they are rated";

std::string_view componentName(std::int64_t c) { return VOCTXT.BVOS.text(ComponentNameGroup, c); }

// The warmest effective MDMT of the unit and of the shell side, the tube side
// and the parts of both (index 0, 1, 2), with the component giving each.
struct Governing {
    float overall;
    float side[3];
    std::int64_t component[3];
};

Governing findGoverning(const std::vector<Entry>& list, float rearEndType) {
    Governing g;
    g.overall = NoValue;
    for (int s = 0; s < 3; ++s) {
        g.side[s] = NoValue;
        g.component[s] = 0;
    }
    const bool rearCover = rearEndType == 5.0f || rearEndType == 6.0f;
    const auto take = [&g](int s, float e, std::int64_t c) {
        if (e >= g.side[s]) {
            g.side[s] = e;
            g.component[s] = c;
        }
    };
    for (const Entry& x : list) {
        const float e = x.effective();
        const std::int64_t c = x.number();
        if (e >= g.overall) g.overall = e;
        for (int s = 0; s < 3; ++s)
            if (inGroup(s + 1, c, rearCover)) take(s, e, c);
        const std::int64_t k = nozzleOf(c);
        if (k > 0) {
            const float at = MASTARR(k, ZNO);
            take(at < 3.0f || at > 7.0f ? 1 : 0, e, c);
        }
        // The parts common to both sides govern a side they are warmer on.
        for (int s = 0; s < 2; ++s)
            if (g.side[2] >= g.side[s]) {
                g.side[s] = g.side[2];
                g.component[s] = g.component[2];
            }
    }
    return g;
}

// Each side's MDMT and the part that sets it, after the MDMT blocks; without a
// tubesheet section the unit has one side. A side no part was listed for
// prints "-".
void sideLines(std::string_view mode, const Governing& g, bool governs) {
    PageRecord r(mode, "B_MA0103");
    const int sides = EXCHTP() != 5.0f ? 2 : 1;
    for (int s = 0; s < 2; ++s) {
        // One side: the warmer of the two groups.
        const int k = sides == 2 ? s : (g.side[1] > g.side[0] ? 1 : 0);
        r.text("W00L10", s == 0 ? (sides == 2 ? "Shell side" : "Unit") : (sides == 2 ? "Tube side" : " "));
        if (s < sides && governs && g.side[k] > NoValue && g.component[k] > 0) {
            r.value("F00A0000", g.side[k], "D00L11").text("W00L24", componentName(g.component[k]));
        } else if (s < sides) {
            r.text("W00L01", "-").text("W00L01", "-");
        } else {
            r.text("W00L01", " ").text("W00L01", " ");
        }
    }
    r.emit();
}

}  // namespace

void B_DOMDMT(std::string_view mode) {
    const std::vector<Entry> list = restoredList();
    const int n = static_cast<int>(list.size());

    const Governing g = findGoverning(list, INPARR(in::RearHeadType));
    const bool governs = n > 0;

    // The governing list, in list order.
    std::vector<int> top;
    int leftOut = 0;
    for (int i = 0; i < n; ++i) {
        if (list[i].effective() != g.overall) continue;
        if (static_cast<int>(top.size()) < GoverningLimit) top.push_back(i);
        else ++leftOut;
    }
    if (leftOut > 0)
        hostMessage("PYRLE - MDMT governing list keeps " + std::to_string(GoverningLimit) + " components, " +
                    std::to_string(leftOut) + " more left out");

    reportPageRoutines.B_PAGHDR(0, 0);

    // Entries i and i + 15 side by side, as the two columns of the list.
    std::string names, letters;
    std::vector<float> temps;
    for (int i = 0; i < BlockRows; ++i)
        for (int j : {i, i + BlockRows}) {
            if (j >= static_cast<int>(top.size())) continue;
            const Entry& x = list[top[j]];
            std::string name(componentName(x.number()));
            name.resize(24, ' ');
            names += name;
            temps.push_back(x.effective());
            letters += curveLetter(x.curve);
        }
    const std::int64_t exported = static_cast<std::int64_t>(temps.size());
    WriteResultStringArray("ArMDMTCompName", names.data(), 24, exported);
    WriteResultRealArray("ArMDMTemp", temps.data(), exported);
    WriteResultStringArray("ArMDMTCurve", letters.data(), 1, exported);

    const std::int64_t pages = static_cast<std::int64_t>(static_cast<float>(n) / 15.0f + 0.99f);
    const std::int64_t blocks = pages > 0 ? pages : 1;
    const bool detailed = mode.substr(0, 2) == "DO";
    const bool normalised = INPARR(in::NormalisedMaterials) == 1.0f || RUNSET(run::NormalisedOption) == 1.0f;
    const bool treatedNote = INPARR(in::HeatTreatedAll) == 1.0f;

    // A pass partition that sets the unit's MDMT is said to be rated on purpose.
    bool partitionGoverns = false;
    for (const Entry& x : list)
        if ((x.number() == 44 || x.number() == 45) && x.effective() == g.overall) partitionGoverns = governs;

    int emptyRows = 0;
    for (std::int64_t p = 1; p <= blocks; ++p) {
        if (!detailed && OUTREC.reply.c[0] != '4') break;
        PageRecord page(mode, p == 1 || p == 4 ? "B_MA0101" : "B_MA0102");
        if (normalised) page.text("W00L70", VOCTXT.BVOS.text(1, 139));
        else page.text("W00L01", " ");
        page.text("W00L08", "UCS-66.1").unit("D00L11");
        for (std::int64_t i = BlockRows * (p - 1); i < BlockRows * p; ++i) {
            if (i < n) {
                const Entry& x = list[static_cast<std::size_t>(i)];
                page.text("W00L24", componentName(x.number()))
                    .text("W00L01", curveLetter(x.curve))
                    .value("F00L0000", x.mdmt)
                    .text("W00L01", x.component < 0.0f ? "+" : " ");
                // Without a reduction the effective MDMT is the MDMT itself.
                if (x.reduction > 0.0f) page.value("F00L2200", x.ratio).value("F00L0000", x.reduction);
                else page.unit("S00L01-").unit("S00L01-");
                page.value("F00L0000", x.effective());
                page.text("W00L01", x.effective() == g.overall ? "*" : " ");
                continue;
            }
            // The heat-treatment note stands in the row of the second empty
            // entry; the rows after it are empty, so the block keeps its rows.
            if (++emptyRows == 2 && treatedNote) {
                page.text("W00L26", VOCTXT.BVOS.text(1, 99));
                for (int f = 0; f < 7; ++f) page.unit("B00");
                continue;
            }
            for (int f = 0; f < 8; ++f) page.unit("B00");
        }
        page.text("W00L78", partitionGoverns ? PartitionNote : " ");
        page.value("I00L", static_cast<float>(p)).value("I00L", static_cast<float>(pages));
        page.emit();
    }

    sideLines(mode, g, governs);

    OutputPageBreak();
    for (std::int64_t p = 1; p <= blocks; ++p) {
        const bool first = p == 1 || p == 4;
        PageRecord page(mode, first ? "B_MA0070" : "B_MA0071");
        for (std::int64_t i = BlockRows * (p - 1); i < BlockRows * p; ++i) {
            if (i >= n) {
                for (int f = 0; f < 9; ++f) page.unit("B00");
                continue;
            }
            const std::int64_t c = list[static_cast<std::size_t>(i)].number();
            const auto w = [c](int a) { return MDMWRK.w(c, a); };
            page.text("W00L24", componentName(c));
            if (w(Rts) >= 1.0f) {
                for (int f = 0; f < 5; ++f) page.unit("S00L01-");
            } else if (c >= 17 && c <= 23 && FLGRES.stressRatio(c - 16) > 0.0f) {
                // A body flange is rated by its own stress ratio, not by
                // thicknesses: they print "-".
                page.value("F00L2200", FLGRES.stressRatio(c - 16));
                for (int f = 0; f < 4; ++f) page.unit("S00L01-");
            } else {
                // Fixed decimals: each column reads down with one point position.
                page.value("F00L2200", w(Rts))
                    .value("F00L4200", w(RequiredThickness))
                    .value("F00L2200", w(JointEfficiency))
                    .value("F00L4200", w(NominalThickness))
                    .value("F00L4200", w(Allowance));
            }
            if (w(PressureRatio) >= 1.0f)
                page.unit("S00L01-").unit("S00L01-").unit("S00L01-");
            else
                page.value("F00L2200", w(PressureRatio))
                    .value("F00L1200", w(DesignPressure))
                    .value("F00L1200", w(AmbientMawp));
        }
        if (first) OutputTOCBreak();
        page.emit();
    }

    // Each side's own MDMT (the parts of both sides count for each), not the
    // unit's warmest: a shell-side part does not set the tube side's.
    const float unitMdmt = governs ? g.overall : 0.0f;
    const auto sideMdmt = [&](int s) { return EXCHTP() != 5.0f && g.side[s] > NoValue ? g.side[s] : unitMdmt; };
    WriteResultReal("MDMTSS", INPARR(in::ShellSpecifiedMdmt) != 0.0f ? INPARR(in::ShellSpecifiedMdmt) : sideMdmt(0));
    if (EXCHTP() != 5.0f)
        WriteResultReal("MDMTTS", INPARR(in::TubeSpecifiedMdmt) != 0.0f ? INPARR(in::TubeSpecifiedMdmt) : sideMdmt(1));

    // The warnings go under the component that governs their side.
    const float current = CURCMP();
    const auto colder = [](float item, float side) { return item < 0.0f && side < 0.0f && std::fabs(item) > std::fabs(side); };
    const int asked[2][2] = {{169, 167}, {170, 168}};
    for (int s = 0; s < 2; ++s) {
        const float side = g.side[s];
        for (int item : asked[s]) {
            if (!colder(INPARR(item), side)) continue;
            CURCMP() = static_cast<float>(g.component[s]);
            B_MSGPST(950, WarningKind, 0, 0, 0, side, INPARR(item));
            break;
        }
    }
    for (int s = 0; s < 2; ++s) {
        const float specified = INPARR(s == 0 ? 1716 : 1717);
        const float side = g.side[s];
        if (specified != 0.0f && side != 0.0f && specified < side) {
            CURCMP() = static_cast<float>(g.component[s]);
            B_MSGPST(873, WarningKind, 0, 0, 0, specified, side);
        }
    }
    CURCMP() = current;
}

}  // namespace pyrle
