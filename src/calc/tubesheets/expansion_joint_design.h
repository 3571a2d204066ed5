// The design of a thick-walled expansion joint (EXJDES_New) and its fatigue
// curve: what the design calls goes through one table so that a test can answer
// the material look-ups, the outer cylinder and the analysis itself; the table
// starts out holding the real routines.
#pragma once

#include <cstdint>

#include "calc/shared/pressure_parts.h"
#include "calc/tubesheets/expansion_joint.h"
#include "services/property.h"

namespace pyrle {

struct JointDesignCalls {
    decltype(&PROP) prop;
    decltype(&B_MDMTCM) mdmtcm;
    decltype(&B_CYLNDR) cylndr;
    decltype(&B_EXJANA) analysis;
};
extern JointDesignCalls jointDesignCalls;
JointDesignCalls defaultJointDesignCalls();

// The material values of the designs (moduli, allowables, the notes' range limits
// and weld flag, the joint's class) are kept for the run, keyed on everything
// their look-ups read. Start of a run: none kept, and no wall waiting for its rating.
void ResetJointMaterialsRun();
// The outer cylinder of the last design that settled its wall is rated at that
// wall (its stored record, MAWP row and messages); the sweep calls this once it
// has kept its joint. Nothing to rate: nothing happens.
void RateKeptJointOuterCylinder();
// How many designs of the engine's life looked their material values up.
std::uint64_t JointMaterialLookUps();

// Allowable cycles of a stress range on the fatigue curve of the material
// class (2 or below: carbon and low-alloy steels; 3 and above: the others),
// scaled by the stress factor and by the reference modulus over the modulus.
// The cycles go to `cycles` and to `classLow` or `classHigh` by the class (the
// other 0). Capped at 1,000,000; a range of 0 or less gets the cap; a modulus
// of 0 or less, or a value that is not finite, gives 0 (no life can be worked).
// The temperature does not enter the curve.
void B_EXJFAT(float range, float modulus, float& cycles, std::int64_t materialClass, float factor,
              float& classLow, float& classHigh, float temperature);

// The cap of every fatigue life, and the life given in place of a missing one.
inline constexpr float kJointLifeCap = 1.0e6f;
inline constexpr float kJointDefaultCycles = 2000.0f;

// Trials of the joint geometry (thickness and outside diameter) in one call;
// it settles in a handful.
inline constexpr int kJointGeometryLimit = 200;

}  // namespace pyrle
