// What the tubesheet band check of the fitting locations keeps for the report:
// per band case a nozzle that lies in the band but may not move. Lives for one run.
#pragma once

#include "data/array.h"

namespace pyrle {

// Case k: 1 front channel, 2 front shell, 3 rear shell, 4 rear channel.
struct FitBnd {
    Array1<float, 4> edge;        // distance of the nozzle's edge from the tubesheet
    Array1<float, 4> opening;     // the opening diameter (corroded neck bore)
    Array1<float, 4> limit;       // 0.3 x the corroded inside diameter
    Array1<float, 4> bandLength;  // 1.8 sqrt(Di T)
};
extern FitBnd FITBND;

}  // namespace pyrle
