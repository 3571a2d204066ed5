// What the MAWP summary page (B_DOPRSM) and the MAWP result records
// (B_DOMAWP) share: the side tables and their rules, the governing minima and
// the walk of the rows with their continuation rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/shared/fixed_tema_checks.h"

namespace pyrle::mawp {

constexpr std::int64_t Components = 200;
constexpr int ShellSide = 1;
constexpr int TubeSide = 2;

// Side codes by component number (index 0 unused).
using SideTable = std::array<int, Components + 1>;
// Tubesheets on the shell side, their tube-side rows 124 and 125 on the tube
// side: the page and the result records mark the same governing rows.
SideTable resultSideTable();

// MAWPTAB(J, k) of a component 1 to 200, 0 outside.
float table(std::int64_t component, int k);
// The MAWP of table k (3 design, 6 ambient) was formed and is 0: no capacity
// left (MAWPZERO).
bool ratedZero(std::int64_t component, int k);
// The MAWP of table k as the minima and the marks take it: the stored value
// above 0, 0 where it was rated 0, not a number where none was formed.
float rated(std::int64_t component, int k);
// Shown MAWPs are pressures: the stress unit times this factor.
float pressureFactor();
// A stored MAWP the table shows as a value: above 0 and, times the factor, not
// the overflow it shows as missing.
bool shown(float stored, float factor);
bool noTubesheetSection();  // EXCHTP 5

// Smallest MAWP of a side. Values not below 0 take part; the minima pass
// hands them as rated() gives them, so a component without a value (not a
// number) cannot pin the minimum at 0 while one rated 0 does; a side no value
// reached has none and reports 0.
struct Minimum {
    float value = 999999.0f;
    bool found = false;
    void take(float v);
    // v governs: the side has a minimum and v equals it as stored.
    bool governedBy(float v) const { return found && v == value; }
    float reported(float factor) const { return found ? factor * value : 0.0f; }
};
struct Minima {
    Minimum designShell, designTube, ambientShell, ambientTube;
};
// A side's design pressure (in the job's pressure unit) exceeds the governing
// MAWP by more than 0.1; a pressure that is not a number cannot be shown to be
// within it and counts as falling short. A side without a MAWP does not.
bool fallsShort(float pressure, const Minimum& governing, float factor);

// The mark after a MAWP of a row of side s: "*" where it governs the shell side
// (or either side without a tubesheet section), "+" the tube side, else blank.
char governingMark(int s, float v, const Minimum& shell, const Minimum& tube);

// The minima pass over components 1 to 200: applies the side rules to the
// components it takes and gathers the four minima; 121 to 125 always take part.
// Under EXCHTP 5 both sides end with one design and one ambient minimum.
Minima minimaPass(SideTable& sides);

// One row of the summary: the component whose values it shows, the one whose
// name it carries (the parent of a continuation row) and its side code.
struct Row {
    std::int64_t component;
    std::int64_t named;
    int side;
};
std::vector<Row> walkRows(const SideTable& sides);

// The first operating case of a tubesheet that fails at the design
// conditions on side s, 0 where none does: that case is no rating, so the
// side does not reach its design pressure whatever its MAWPs.
float failedOperatingCase(const std::vector<Row>& rows, int s);

// A fixed plate's TEMA check of the unit as built that fails (its summary's
// stress page says FAIL), for a MAWP row of the plate: 11 to 14 and the tube
// side's rows 124 and 125 (the check loads both sides). None (an empty name)
// for other rows, other exchangers, or where no TEMA summary is made.
fxcheck::FailedCheck failedCheck(std::int64_t row);
// The row fails at the design conditions: an operating case or a check.
bool rowFails(std::int64_t row);
// The first failing check of a tubesheet row on side s (none: empty name).
fxcheck::FailedCheck failedCheckOnSide(const std::vector<Row>& rows, int s);

// A nozzle's row raised by the host-wall rule to the design pressure its neck
// was sized for: the host's pressure with the neck's thickness fell below it.
// The row's MAWP is then no rating of the part's own.
bool raised(std::int64_t component);

// A side's MAWP at design is a raised row's value (`raisedValue`), and the
// lowest MAWP of the side's rows that were not raised (`next`, its row in
// `nextRow`; not found when none has one).
struct RaisedSide {
    bool raisedValue = false;
    Minimum next;
    std::int64_t nextRow = 0;
};
RaisedSide raisedSide(const std::vector<Row>& rows, int s, const Minimum& design);

// The 24-character name of a row's named component (that of 122 for a type 96
// or 97 component).
std::string rowName(std::int64_t named);
// The side letter of a side code; blank for other codes and under EXCHTP 5.
char sideLetter(int side);
// The word shown in place of missing values (4 characters).
std::string missingWord();
// A row whose part the run did not make (fixed tubesheets whose expansion was
// refused): it prints "not made" in place of the missing word.
bool notMade(std::int64_t component);

// The U-tube tubesheet under CODAP or AD-Merkblatt where no rule checks it:
// neither code has a U-tube plate rule here and the TEMA rules are not applied
// (TEMA class 4, or the code thickness alone asked for). Its rows and its page
// say "not checked" where a plate's rating would stand.
bool plateNotChecked(std::int64_t component);
std::string_view notCheckedWord();

}  // namespace pyrle::mawp
