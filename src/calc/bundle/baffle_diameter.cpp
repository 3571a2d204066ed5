// The baffle outside diameter, and from it the rear head cylinder of a
// pull-through floating head, which has to pass over the bundle.
#include <array>

#include "calc/bundle/bundle.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "services/engineering.h"

namespace pyrle {

namespace {

struct ClearanceBand {
    float upToDiameter;  // shell inside diameter, inches
    float clearance;     // diametral clearance shell to baffle, inches
};

// TEMA diametral clearance between shell and baffles by the shell's inside diameter.
constexpr std::array<ClearanceBand, 5> BaffleClearance{{
    {17.5f, 0.125f},
    {39.5f, 0.1875f},
    {54.5f, 0.25f},
    {69.5f, 0.3125f},
    {84.5f, 0.375f},
}};
constexpr float LargestShellClearance = 0.4375f;

}  // namespace

void B_BAFOTL() {
    const float u = RunLengthFactor();
    const float di = MASTARR(1, 3) - 2.0f * MASTARR(1, 4);
    const float diInches = di / u;
    float clearance = LargestShellClearance;
    for (const ClearanceBand& band : BaffleClearance) {
        if (diInches <= band.upToDiameter) {
            clearance = band.clearance;
            break;
        }
    }
    const bool millimetres = UNITSY() >= 2.0f;
    float baffle = di - clearance * u;
    if (millimetres) baffle = B_RNDUP(baffle, 1.0f, 1.0f);

    float given = INPARR(504);
    if (INPARR(505) > 0.0f && !(given > 0.0f)) given = 2.0f * MASTARR(3, 4) + INPARR(505);
    // Without a shell there is no baffle, and the rear head keeps what it has.
    if (given > 0.0f) {
        MASTARR(3, 3) = given;
    } else if (baffle > 0.0f) {
        MASTARR(3, 3) = baffle - (millimetres ? 2.0f : RUNSET(1));
    }
}

}  // namespace pyrle
