// The tubes' thermal expansion coefficient: the one rule every calculation that
// needs it follows, so that a change to it is made once.
#pragma once

#include "data/input.h"
#include "data/words.h"

namespace pyrle {

// True when the job gives the tubes' coefficient (item GivenTubeExpansion
// above 0), so that no material need hold one.
inline bool tubeExpansionGiven() { return INPARR(in::GivenTubeExpansion) > 0.0f; }

// The tubes' mean thermal expansion coefficient [1e-6/F | 1e-6/C]: the job's
// given value, else the material's, which `fromMaterial` looks up only then (a
// lookup may post a message or move the current component). Each caller keeps
// its own scaling and precision.
template <class FromMaterial>
float tubeExpansionCoefficient(FromMaterial&& fromMaterial) {
    return tubeExpansionGiven() ? INPARR(in::GivenTubeExpansion) : fromMaterial();
}

}  // namespace pyrle
