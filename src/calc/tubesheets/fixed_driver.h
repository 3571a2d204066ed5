// What the fixed-tubesheet driver calls, through a table a test can fill with
// doubles, and the pressure-entry arithmetic it shares with its tests.
#pragma once

#include <cstdint>

#include "calc/bundle/bundle.h"
#include "calc/tubesheets/tubesheets.h"

namespace pyrle {

// The thermal expansion coefficient of a material at a temperature as the
// material service gives it (0 when refused).
float fixedExpansionCoefficient(float material, float temperature);

struct FixedDriverCalls {
    decltype(&fixedExpansionCoefficient) expansion = &fixedExpansionCoefficient;
    decltype(&B_TSFIX) tsfix = &B_TSFIX;
    decltype(&B_TSFIXE) tsfixe = &B_TSFIXE;
    decltype(&B_UHXFIX) uhxfix = &B_UHXFIX;
    decltype(&B_BAFSPC) bafspc = &B_BAFSPC;
};
// Starts out holding the real routines; FixedDriverCalls{} restores them.
extern FixedDriverCalls fixedDriverCalls;

// The thickness a tubesheet has above what one state requires, for scaling its
// design pressure. plate: the total plate with its allowances (0 or less: not
// yet known, the governing thickness stands for it); allowances: both
// corrosion allowances of the tubesheet; stateAllowance: 0 in the corroded
// state, the allowances in the new state; required: the code rule's requirement
// of the state. Under methods 2 and 4 the TEMA thickness is the requirement. 0
// when no requirement is known.
float fixedPressureExcess(std::int64_t method, float plate, float allowances, float stateAllowance,
                          float governing, float tema, float required);
// The design pressure scaled by the excess over the governing thickness when
// the code rule allows scaling (flag 0); never below 0, never NaN.
float fixedPressureScaled(float pressure, float excess, float governing, std::int64_t scaling);

// The rating of a plate by the TEMA rules: the design pressure times the
// plate's thickness over the TEMA thickness. plate: the whole plate;
// allowances: those the TEMA rules add to their thickness; stateAllowance: 0
// in the corroded state, the allowances in the new one. 0 where no TEMA
// thickness or no plate is known.
float fixedTemaRating(float pressure, float plate, float allowances, float stateAllowance, float tema);

// Where the plate is rated by both rules: rule 1 takes the code's rating, 2
// the TEMA rules', 4 (a plate built to pass either) the higher, every other
// choice (a plate that passes both) the lower. A rating not formed (below 0)
// leaves the other; neither formed gives `fallback`.
float fixedRuleRating(std::int64_t method, float tema, float byCode, float fallback);

// The code rule's thickness rises at most this many increments for the
// states its plate is rated in.
inline constexpr int kFixedCoveringSteps = 32;

// True when a tubesheet the code rule checked (not given), or whose TEMA
// rating the pressure entries took, is now built to another thickness than
// its pages print, so that the calculation section works the tubesheets once
// more.
bool FixedCodePlateMoved();

// The driver's kept values start clean in every run.
void ResetFixedDriverRun();

}  // namespace pyrle
