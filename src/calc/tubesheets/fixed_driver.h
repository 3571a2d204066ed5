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

// The driver's kept values start clean in every run.
void ResetFixedDriverRun();

}  // namespace pyrle
