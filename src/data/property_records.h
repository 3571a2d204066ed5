// The material property answer, the MAWP collection and the per-component yield
// values that stand in when a material gives none.
#pragma once

#include <cstdint>

#include "data/array.h"
#include "data/text.h"

namespace pyrle {

// The answer of the last PROP call: word 1 the value asked for, words 2 to 30
// as the property code gives them, and the material's name or text field.
struct PropRes {
    Array1<float, 30> values;
    Text<80> name;  // kept from call to call until a code writes it

    float& operator()(std::int64_t word) { return values(word); }
    float operator()(std::int64_t word) const { return values(word); }
};
static_assert(sizeof(PropRes) == 200);

extern PropRes PROPRES;

// Six values per component J, in the order the MAWP summary prints them:
// design temperature, allowable stress, MAWP at design; then temperature,
// allowable stress and MAWP at the ambient condition. MAWPTAB(J, k).
using MawpTab = Array2<float, 200, 6>;
extern MawpTab MAWPTAB;

// Per component J: 1 where its MAWP at design (k = 1) or at ambient (k = 2)
// was formed and is 0, no capacity left, which MAWPTAB's 0 (no MAWP formed)
// cannot tell. MAWPZERO(J, k).
using MawpZero = Array2<float, 200, 2>;
extern MawpZero MAWPZERO;

// Per MAWP row J whose stress columns print the allowable its rating used
// rather than its material's at each temperature (a tubesheet the TEMA rules
// rate prints their design-temperature S in both states): the material's
// allowable at the design temperature (k = 1) and at ambient (k = 2), which
// the test pressure's stress ratio takes. 0 where the columns are the
// material's own. MAWPMATERIAL(J, k).
using MawpMaterial = Array2<float, 200, 2>;
extern MawpMaterial MAWPMATERIAL;

// The allowable at design (k = 1) or at ambient (k = 2) of row J's material,
// the stresses of its test stress ratio.
inline float MaterialAllowable(std::int64_t j, std::int64_t k) {
    const float kept = MAWPMATERIAL(j, k);
    return kept > 0.0f ? kept : MAWPTAB(j, k == 1 ? 2 : 5);
}

// Per MAWP row J (a tubesheet's shell side 11, 12, its tube side 124, 125):
// the first operating load case that fails at the design conditions, 0 where
// none does. The rating leaves such cases out (their differential expansion
// does not scale with pressure); the MAWP table marks the side.
using MawpFailedCase = Array1<float, 200>;
extern MawpFailedCase MAWPFAILEDCASE;

// Fixed tubesheets not made because a part's expansion coefficient was refused
// (its material holds none and the job gives none). Per MAWP row J, 1 where
// that part was not made (the plates 11, 12 and the expansion joint 117); and
// per refused part, in the order found: what it is (1 shell, 2 tube, 3
// tubesheet), its material and the input item that would give the value.
struct FixedNotMade {
    Array1<float, 200> row;
    Array1<float, 4> part, material, item;
};
extern FixedNotMade FIXEDNOTMADE;

// Yield strength to use per component number when its material gives none;
// written by the code-year defaults of input preparation, 0 where none is set.
struct CodDft {
    Array1<float, 300> yield;  // words 184 + J
    std::int64_t g5;           // words 177-178: 1 when the material notes hold G5
};
extern CodDft CODDFT;

}  // namespace pyrle
