// The small field the tube layout tests lay out: 3/4 in tubes on a 1 in
// square pitch in a 6.5 in shell with a 6 in outer tube limit, inch job,
// TEMA class 1, one pass, baffle type 4 with a 25 % horizontal cut, no tie
// rods. Each test changes what its case needs.
#pragma once

#include "calc/bundle/tube_layout.h"

namespace pyrle::test {

inline TubeLayoutArgs smallLayoutField() {
    TubeLayoutArgs a{};
    a.mode = 3;
    a.unitSystem = 1;
    a.shellKind = 1;
    a.rearHead = 1;
    a.temaClass = 1;
    a.shellId = 6.5f;
    a.otlDia = 6;
    a.tubeOd = 0.75f;
    a.pitch = 1;
    a.pattern = 3;
    a.passes = 1;
    a.baffleType = 4;
    a.cut1 = 0.25f;
    a.cutOrient = 1;
    a.tieRods = -1;
    return a;
}

}  // namespace pyrle::test
