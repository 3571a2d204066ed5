// The governing MAWPs of the shell and tube sides handed to the host: the
// governing rows, every component's MAWP, the side summaries, and the warning
// when a governing MAWP falls short of its side's design pressure.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/property_records.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "platform/host.h"
#include "reports/summaries/mawp_summary.h"
#include "reports/summaries/summaries.h"
#include "services/results.h"

namespace pyrle {

namespace {

using namespace mawp;

constexpr std::int64_t GoverningLimit = 25;
constexpr std::int64_t NameWidth = 24;
constexpr std::int64_t ShortfallMessage = 717;

struct GoverningRows {
    std::int64_t count = 0;
    std::int64_t leftOut = 0;
    std::array<char, GoverningLimit * NameWidth> names{};
    std::array<char, GoverningLimit> sides{};
    std::array<float, GoverningLimit> designTemp{}, designStress{}, design{};
    std::array<float, GoverningLimit> ambientTemp{}, ambientStress{}, ambient{};
    std::array<char, GoverningLimit> designMarks{}, ambientMarks{};
};

// The component of the first row whose value (table k) is the governing one
// on the side; a continuation row stands for its parent.
std::int64_t governingComponent(const std::vector<Row>& rows, int k, const Minimum& governing, int wanted) {
    for (const Row& row : rows) {
        const bool onSide = noTubesheetSection() ? row.side == ShellSide || row.side == TubeSide : row.side == wanted;
        if (onSide && governing.governedBy(rated(row.component, k))) return row.named;
    }
    return 0;
}

}  // namespace

void B_DOMAWP() {
    SideTable sides = resultSideTable();
    const float factor = pressureFactor();
    std::array<float, Components> all{};
    for (std::int64_t k = 1; k <= Components; ++k) all[static_cast<std::size_t>(k - 1)] = table(k, 3);

    const Minima m = minimaPass(sides);
    const std::vector<Row> rows = walkRows(sides);

    GoverningRows g;
    g.names.fill(' ');
    for (const Row& row : rows) {
        const char designMark = governingMark(row.side, rated(row.component, 3), m.designShell, m.designTube);
        const char ambientMark = governingMark(row.side, rated(row.component, 6), m.ambientShell, m.ambientTube);
        if (designMark == ' ' && ambientMark == ' ') continue;
        // The first rows found stay; the host hears how many did not fit.
        if (g.count == GoverningLimit) {
            ++g.leftOut;
            continue;
        }
        const auto i = static_cast<std::size_t>(g.count++);
        rowName(row.named).copy(g.names.data() + i * NameWidth, NameWidth);
        g.sides[i] = sideLetter(row.side);
        g.designTemp[i] = table(row.component, 1);
        g.designStress[i] = table(row.component, 2);
        g.design[i] = factor * table(row.component, 3);
        g.designMarks[i] = designMark;
        g.ambientTemp[i] = table(row.component, 4);
        g.ambientStress[i] = table(row.component, 5);
        g.ambient[i] = factor * table(row.component, 6);
        g.ambientMarks[i] = ambientMark;
    }

    const std::int64_t n = g.count;
    WriteResultStringArray("ArMAWPCompName", g.names.data(), NameWidth, n);
    WriteResultStringArray("ArMAWPSide", g.sides.data(), 1, n);
    WriteResultRealList("ArMAWPDesTemp", g.designTemp.data(), n);
    WriteResultRealList("ArMAWPDesStress", g.designStress.data(), n);
    WriteResultRealListFlagged("ArMAWPDesign", g.design.data(), std::string_view(g.designMarks.data(), static_cast<std::size_t>(n)), n);
    WriteResultRealArray("ArMAWPDesignAll", all.data(), Components);
    WriteResultRealList("ArMAWPAmbTemp", g.ambientTemp.data(), n);
    WriteResultRealList("ArMAWPAmbStress", g.ambientStress.data(), n);
    WriteResultRealListFlagged("ArMAWPAmbient", g.ambient.data(), std::string_view(g.ambientMarks.data(), static_cast<std::size_t>(n)), n);
    if (g.leftOut > 0)
        hostMessage("PYRLE - MAWP results: " + std::to_string(g.leftOut) + " more governing rows than 25 left out");

    MASTARR(comp::RunWideOptions, 29) = m.designShell.reported(factor);
    MASTARR(comp::ShellSideTubesheetData, 29) = m.designTube.reported(factor);
    const std::array<float, 3> shell{MASTARR(comp::ShellSide, col::SidePressure), m.designShell.reported(factor),
                                     m.ambientShell.reported(factor)};
    const std::array<float, 3> tube{MASTARR(comp::TubeSide, col::SidePressure), m.designTube.reported(factor),
                                    m.ambientTube.reported(factor)};
    // A governing rating formed as 0 (no capacity left) is exported as the
    // table prints it, where the trimmed array would drop it; a rating no
    // part formed is still left off the end.
    const auto side = [](std::string_view key, const std::array<float, 3>& v, const Minimum& design,
                         const Minimum& ambient) {
        const bool zero = (design.found && design.value == 0.0f) || (ambient.found && ambient.value == 0.0f);
        if (zero) WriteResultRealList(key, v.data(), ambient.found ? 3 : 2);
        else WriteResultRealArray(key, v.data(), 3);
    };
    side("MAWPSumShl", shell, m.designShell, m.ambientShell);
    side("MAWPSumTube", tube, m.designTube, m.ambientTube);

    // Checked in this order; the warning goes to the component governing the
    // first side that falls short.
    const float ps = MASTARR(comp::ShellSide, col::SidePressure);
    const float pt = MASTARR(comp::TubeSide, col::SidePressure);
    std::int64_t governing = -1;
    if (fallsShort(ps, m.ambientShell, factor)) governing = governingComponent(rows, 6, m.ambientShell, ShellSide);
    else if (fallsShort(ps, m.designShell, factor)) governing = governingComponent(rows, 3, m.designShell, ShellSide);
    else if (fallsShort(pt, m.designTube, factor)) governing = governingComponent(rows, 3, m.designTube, TubeSide);
    else if (fallsShort(pt, m.ambientTube, factor)) governing = governingComponent(rows, 6, m.ambientTube, TubeSide);
    // A side that an operating case or a check of a tubesheet fails at the
    // design conditions falls short too, whatever its rated pressure: the
    // warning goes to that tubesheet.
    for (const std::int64_t row : {11, 12, 124, 125, 13, 14}) {
        if (governing >= 0) break;
        if (rowFails(row)) governing = row > 100 ? row - 113 : row;
    }
    if (governing >= 0) {
        if (governing > 0) CURCMP() = static_cast<float>(governing);
        B_MSGPST(ShortfallMessage, WarningKind);
    }
}

}  // namespace pyrle
