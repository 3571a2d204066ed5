// The lines a component's own pages print for its rows of the MAWP summary
// table, read from the table the summary reads, so the two cannot differ.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/words.h"
#include "output/unit_table.h"
#include "reports/summaries/mawp_summary.h"
#include "reports/summaries/summaries.h"
#include "reports/summaries/thickness_support.h"

namespace pyrle {

namespace {

using thickness::PageRecord;

constexpr std::string_view Pressure = "F00A1200";
constexpr std::string_view PressureUnit = "D00L43";

using mawp::shown;

PageRecord& mawpField(PageRecord& r, float stored, float factor) {
    if (shown(stored, factor)) return r.value(Pressure, factor * stored, PressureUnit);
    return r.text("W00L01", "-");
}

bool hasValues(std::int64_t component) {
    return mawp::table(component, 3) > 0.0f || mawp::table(component, 6) > 0.0f;
}

// The rows of a nozzle, its flange, bolting and pad are printed on the
// nozzle's own pages, not on its thickness page.
bool nozzleRow(std::int64_t component) {
    return (component >= 61 && component <= 100) || (component >= 131 && component <= 170);
}

// One side of a tubesheet: P, then for the hot corroded plate at design and
// the new and cold plate at ambient the factor its rating puts on P and the
// MAWP of that column of the table row, P x (MAWP / P). A rating of 0 (no
// capacity the plate's rule can show) prints as the summary table prints it.
void tubesheetSide(PageRecord& r, std::int64_t row, float sidePressure, float factor) {
    r.positiveOrDash("E00A2400", sidePressure, "D00L43");
    for (int k : {3, 6}) {
        const float stored = mawp::table(row, k);
        if (mawp::ratedZero(row, k) && sidePressure > 0.0f) r.value("E00L4400", 0.0f);
        else if (shown(stored, factor) && sidePressure > 0.0f) r.value("E00L4400", factor * stored / sidePressure);
        else r.text("W00L01", "-");
        if (mawp::ratedZero(row, k)) r.text("W00L06", "0 FAIL");
        else mawpField(r, stored, factor);
    }
}

// The caption and column heads of a tubesheet's rows. An AD report has no
// MAWP summary table: there the rows are the plate's own ratings.
void tubesheetCaption(PageRecord& r) {
    const bool ad = DesignCodeSpec() == 3.0f;
    r.text("W00L54", ad ? "RATING BY SIDE (AD reports have no MAWP summary table)"
                        : "MAWP BY SIDE (rows of the MAWP summary table)");
    for (int state = 0; state < 2; ++state) {
        r.text("W00L08", ad ? "Rating/P" : "MAWP / P");
        r.text("W00L06", ad ? "Rating" : "MAWP");
    }
}

void tubesheetNote(PageRecord& r) {
    const bool ad = DesignCodeSpec() == 3.0f;
    r.text("W00L78", ad ? "Rating/P: the factor the rating of that state puts on the side's design P;"
                        : "MAWP / P: the factor the plate's rating in that state puts on the side's P;");
}

// A plate no rule checks: each side's design pressure and "not checked" where
// its rating would stand, then why.
void notCheckedSides(std::string_view mode, PageRecord& r) {
    for (int side : {comp::ShellSide, comp::TubeSide}) {
        r.positiveOrDash("E00A2400", MASTARR(side, col::SidePressure), "D00L43");
        for (int state = 0; state < 2; ++state) r.text("W00L01", "-").text("W00L11", mawp::notCheckedWord());
    }
    tubesheetNote(r);
    r.emit();
    const std::string codeName = DesignCodeSpec() == 3.0f ? "AD-Merkblatt" : "CODAP";
    PageRecord why(mode, "B_MA0086");
    why.text("W00L11", mawp::notCheckedWord())
        .text("W00L68", ": no U-tube plate rule of " + codeName + "; TEMA rules not applied");
    why.emit();
}

// Why a plate (or the joint designed with it) was not made: one line per part
// whose expansion coefficient was refused.
void notMadeLines(std::string_view mode, std::int64_t component) {
    if (!mawp::notMade(component)) return;
    static constexpr const char* parts[] = {"shell", "tube", "tubesheet"};
    for (std::int64_t n = 1; n <= FIXEDNOTMADE.part.size(); ++n) {
        const int part = static_cast<int>(FIXEDNOTMADE.part(n));
        if (part < 1 || part > 3) break;
        PageRecord r(mode, "B_MA0088");
        r.text("W00L24", mawp::rowName(component))
            .text("W00L56", "not made: " + std::string(parts[part - 1]) + " material " +
                                std::to_string(std::lround(FIXEDNOTMADE.material(n))) + " has no thermal")
            .text("W00L56", "expansion (give item " +
                                std::to_string(std::lround(FIXEDNOTMADE.item(n))) + ")");
        r.emit();
    }
}

}  // namespace

namespace {

// On another part's page the lines are headed by the component they rate.
void mawpLines(std::string_view mode, std::int64_t component, bool headed) {
    if (component < 1 || component > mawp::Components || !hasValues(component)) return;
    const float f = mawp::pressureFactor();
    const bool ad = DesignCodeSpec() == 3.0f;
    PageRecord r(mode, headed ? "B_MA0084" : "B_MA0082");
    if (headed) {
        r.text("W00L24", mawp::rowName(component));
        r.text("W00L54", ad ? "ratings (AD reports have no MAWP summary table)" : "rows of the MAWP summary table");
    }
    for (int first : {1, 4}) {
        if (first == 1) r.text("W00L38", ad ? "Rating at design ....................." : "MAWP of the summary table at design ..");
        else r.text("W00L38", ad ? "Rating at ambient (new and cold) ....." : "MAWP at ambient (new and cold) .......");
        mawpField(r, mawp::table(component, first + 2), f);
        r.positiveOrDash("E00A2200", mawp::table(component, first), "D00L11")
            .positiveOrDash("E00A0200", mawp::table(component, first + 1), "D00L48");
    }
    r.emit();
}

}  // namespace

void ComponentMawpLines(std::string_view mode, std::int64_t component, bool headed) {
    mawpLines(mode, component, headed);
}

void SummaryMawpLines(std::string_view mode, std::int64_t component) {
    if (!nozzleRow(component)) mawpLines(mode, component, false);
}

void FlangeMawpLines(std::string_view mode, std::int64_t flange, std::int64_t bolting, bool onFlangePage) {
    mawpLines(mode, flange, !onFlangePage);
    mawpLines(mode, bolting, true);
}

namespace {
bool jointExists() { return MASTARR(comp::ExpansionJoint, ZMAT) > 0.0f; }
}  // namespace

bool TubesheetMawpLines(std::string_view mode) {
    const float f = mawp::pressureFactor();
    // The plates and their rows as the summary table walks them: a plate's own
    // row holds its shell side, its continuation row (124, 125) the tube side.
    mawp::SideTable sides = mawp::resultSideTable();
    mawp::minimaPass(sides);
    const std::vector<mawp::Row> rows = mawp::walkRows(sides);
    bool printed = false;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const mawp::Row& plate = rows[n];
        if (plate.named < 11 || plate.named > 14 || plate.component != plate.named) continue;
        const bool continued = n + 1 < rows.size() && rows[n + 1].named == plate.named;
        PageRecord r(mode, "B_MA0083");
        r.text("W00L24", mawp::rowName(plate.named));
        tubesheetCaption(r);
        if (mawp::plateNotChecked(plate.component)) {
            notCheckedSides(mode, r);
            printed = true;
            continue;
        }
        tubesheetSide(r, plate.component, MASTARR(comp::ShellSide, col::SidePressure), f);
        if (continued) tubesheetSide(r, rows[n + 1].component, MASTARR(comp::TubeSide, col::SidePressure), f);
        else
            for (int f = 0; f < 5; ++f) r.text("W00L01", "-");
        tubesheetNote(r);
        r.emit();
        notMadeLines(mode, plate.component);
        // A side an operating case fails at the design conditions: that case
        // is no rating of the plate, so the side says it fails it.
        const float failed[2] = {MAWPFAILEDCASE(plate.component),
                                 continued ? MAWPFAILEDCASE(rows[n + 1].component) : 0.0f};
        // A plate its rules rate 0: the cases with the expansion joint could
        // not be worked (the joint has no spring rate).
        if (mawp::ratedZero(plate.component, 3) || (continued && mawp::ratedZero(rows[n + 1].component, 3))) {
            PageRecord z(mode, "B_MA0086");
            z.text("W00L11", "0 FAIL").text("W00L68", ": the expansion joint has no spring rate; its cases not worked");
            z.emit();
        }
        for (int side = 0; side < 2; ++side) {
            if (!(failed[side] > 0.0f)) continue;
            PageRecord f(mode, "B_MA0086");
            f.text("W00L10", side == 0 ? "Shell side" : "Tube side")
                .text("W00L24", "fails operating case " + std::to_string(static_cast<int>(failed[side])));
            f.emit();
        }
        // A TEMA check of the unit as built that fails loads both sides: each
        // says it fails it, with the column's stress and limit.
        const fxcheck::FailedCheck check = mawp::failedCheck(plate.component);
        for (int side = 0; side < 2 && !check.name.empty(); ++side) {
            if (side == 1 && !continued) break;
            PageRecord f(mode, "B_MA0086");
            f.text("W00L10", side == 0 ? "Shell side" : "Tube side")
                .text("W00L68", "fails the TEMA " + std::string(check.name) + " check: " +
                                    std::to_string(static_cast<long>(std::lround(check.stress))) + " against " +
                                    std::to_string(static_cast<long>(std::lround(check.limit))) + " " +
                                    std::string(unitLabel(28, static_cast<int>(std::lround(UNITSY())))));
            f.emit();
        }
        printed = true;
    }
    // The expansion joint is designed with the fixed plates: not made with them.
    if (printed && jointExists()) notMadeLines(mode, comp::ExpansionJoint);
    return printed;
}

void DesignPressureLines(std::string_view mode) {
    // The run words hold the pressures in the stress unit; the factor shows
    // them in the table's pressure unit, as the job's own values are.
    const float f = mawp::pressureFactor();
    const bool tubeSide = !mawp::noTubesheetSection();
    constexpr std::string_view Value = "F00A2300";  // the static head of E2 is 0.552 bar
    PageRecord r(mode, "B_MA0158");
    const auto sides = [&](float shell, float tube) {
        r.value(Value, shell, PressureUnit);
        if (tubeSide) r.value(Value, tube, PressureUnit);
        else r.text("W00L01", "-");
    };
    sides(MASTARR(comp::ShellSideProcess, col::ProcessDesignPressure),
          MASTARR(comp::TubeSideProcess, col::ProcessDesignPressure));
    sides(MASTARR(comp::ShellSideProcess, col::StaticHeadPressure),
          MASTARR(comp::TubeSideProcess, col::StaticHeadPressure));
    sides(MASTARR(comp::ShellSide, col::SidePressure), MASTARR(comp::TubeSide, col::SidePressure));
    sides(f * std::fabs(RUNSET(run::ShellVacuumPressure)), f * std::fabs(RUNSET(run::TubeVacuumPressure)));
    sides(f * RUNSET(run::ShellPressureOverTubeVacuum), f * RUNSET(run::TubePressureOverShellVacuum));
    // The tubes' own pressure: the tube side's P with the shell side's
    // external pressure added, unless the job designs them for the difference.
    const bool differential = INPARR(in::DifferentialDesign) == 2.0f;
    if (!tubeSide || differential) r.text("W00L01", "-");
    else r.value(Value, f * RUNSET(run::TubePressureOverShellVacuum), PressureUnit);
    if (!tubeSide) r.text("W00L01", "-");
    else if (differential) r.text("W00L70", "(differential design: the difference of the side pressures)");
    else r.text("W00L70", "(the tube side's P plus the shell side's external pressure)");
    r.emit();
}

}  // namespace pyrle
