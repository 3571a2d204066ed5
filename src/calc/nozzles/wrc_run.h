// The WRC Bulletin 107 run over the ten nozzle slots: each nozzle's geometry,
// pressures, loads and method options handed to B_WRC107.
#pragma once

#include <cstdint>

#include "calc/nozzles/nozzle_loads.h"

namespace pyrle {

// The stress calculation the driver runs; tests put a double.
struct WrcRunCalls {
    decltype(&B_WRC107) wrc107;
};
WrcRunCalls defaultWrcRunCalls();
extern WrcRunCalls wrcRunCalls;

// The work block of the method: rebuilt at every call of B_WRCGEN, then
// written word by word for each nozzle.
extern Wrc107Call WRCDAT;

// Clears the work block and sets its run-wide words. The unit factor scales
// only words that every nozzle overwrites.
void B_WRCINI(float unitFactor);
// Runs B_WRC107 for nozzle component N with the words of the work block and
// posts 357 or 859 when the curves gave no usable value.
void B_WRCDRV(std::int64_t& component);

}  // namespace pyrle
