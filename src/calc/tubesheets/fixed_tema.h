// The TEMA rules of a fixed-tubesheet unit (B_TSFIX and its single-side
// variant B_TSFIXE): set-up, material data, the sweeps of both ends with the
// thickness and pair iterations, the tube joints, the material re-check and the
// final checks. The services they call go through one table so that a test can
// answer the material look-ups, the chart factor, the tube joint and the
// expansion-joint decision itself; the table starts out holding the real ones.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "calc/tubesheets/expansion_joint.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/array.h"

namespace pyrle {

// What the expansion-joint decision after the first sweep hands back.
struct FixedJointOutcome {
    // True: run the joint sweep (passes 2 and 4), designing the joint in each
    // joint pass.
    bool jointSweep = false;
};

struct FixedTemaCalls {
    void (*prop)(std::int64_t code, float material, float& temperature, float thickness, float diameter);
    void (*exchfb)(std::int64_t material, float temperature, float& yield, float factorA, float& factorB,
                   float& modulus, Array1<float, 3>& chart, float chartOverride, std::int64_t& status);
    void (*ttjoin)(TtJoinArgs& args);
    // The expansion-joint decision after the first sweep (side 0 for B_TSFIX,
    // else the variant's pressure side).
    FixedJointOutcome (*expansionJoint)(std::int64_t side);
    // The joint designs of the joint passes: thick-walled and bellows.
    void (*exjdes)(JointDesignArgs& args);
    void (*bellej)(Array1<float, 37>& values);
};
extern FixedTemaCalls fixedTemaCalls;
FixedTemaCalls defaultFixedTemaCalls();

// The expansion-joint decision after the first sweep: unless TSMETH is 1, the
// shell and tube stresses of passes 1 and 3 of each end (the rear's first)
// against their allowables, the first failing check posting its message (614/127, 615/537, 616/535, 619/128
// by input item 1376); a joint type code strictly between 90 and 100 calls for
// a joint whatever the checks. The joint is added only when the type code is
// 0 or above.
FixedJointOutcome fixedExpansionJointHook(std::int64_t side);

// Set B as one end's stored record holds it.
using FixedEndRecord = Array2<float, 100, 6>;

// Messages 134 (a stress above its allowable) and 135 (a compressive stress
// beyond its buckling allowable) of the joint cases 2 and 4, from the cases of
// both ends (front may be null: not stored), each against its own allowables;
// posted under the shell (1) when a shell check fails, else the tubes (38).
void fixedJointCaseWarnings(const FixedEndRecord* front, const FixedEndRecord& rear);

// The joint sizing limits of one call, from the shell outside diameter and
// thickness: multipliers m_D and m_t (RUNSET words 236 to 238, input items 148
// and 149, else by the shell's size), the largest joint thickness m_t x ts,
// the step (half RUNSET word 14), the starting allowance n (in steps) and the
// starting and largest joint outside diameters.
struct FixedJointLimits {
    float odMultiplier = 0.0f;
    float thicknessMultiplier = 0.0f;
    float maxThickness = 0.0f;
    float step = 0.0f;
    int allowance = 0;
    float startOd = 0.0f;
    float maxOd = 0.0f;
};
FixedJointLimits fixedJointLimits(float shellOd, float shellThickness);

// The sizing loop's largest number of joints before it falls back to one.
inline constexpr std::int64_t kFixedJointMostJoints = 5;
// Restarts from R2 that the joint sizing loop may make in one call: every
// outside diameter of its range for every thickness of its range, for N up to
// kFixedJointMostJoints and the last round with N back at 1, each range with
// one value to spare for rounding at its edge. The ranges come from the given
// values and the limits (startThickness the lower start, rounded down); a step
// that cannot advance counts one value. A joint still failing at the bound
// ends at the geometry in hand; kFixedJointRestartCeiling holds the bound
// whatever the multipliers.
inline constexpr int kFixedJointRestartCeiling = 20000;
int fixedJointRestartBound(const FixedJointLimits& limits, float startThickness, float increment, bool odGiven,
                           bool thicknessGiven, bool jointsGiven);

// Repetitions of one pass's thickness iteration: each one beyond
// kFixedPassWarnAfter posts message 247, and the pass ends with its last
// required thickness after kFixedPassRepeatLimit.
inline constexpr int kFixedPassWarnAfter = 50;
inline constexpr int kFixedPassRepeatLimit = 100;
// The thickness iteration of one pass: `required` works the pass at the
// thickness in hand and gives its required thickness (0: no result). While the
// two differ by more than 1.5 % the thickness takes the requirement and the pass
// is repeated. Without a given thickness the thickness ends as the last
// requirement; the last requirement is returned (0 when there was none).
float fixedThicknessIteration(float& thickness, bool given, const std::function<float()>& required);

// Further sweeps of the pair iteration once the ends' thicknesses are known.
inline constexpr int kFixedPairRepeatLimit = 100;
// Restarts after a substituted tubesheet material; a material offered again
// ends them too.
inline constexpr int kFixedMaterialRestarts = 8;

// The effective modulus of a kettle shell for the length between the
// tubesheets [psi | N/mm2]: the shell (component 1), the reducer (126) and the
// kettle cylinder (127) as axial springs in series,
//   E = L Es 10^6 / (2 L1 + 4 Lc t1 D1 / ((Dk + D1) tc) + Lk t1 D1 / (tk Dk)),
// with Es in millions of the stress unit and D the mean diameters; 0 when a
// divisor of the formula has no value. The end index is not read.
void B_EXJSTF(float length, float shellModulus, float& result, std::int64_t endIndex);

// The values the fixed-tubesheet summary and the double-tubesheet pages print
// beside the calculation's own words: the double-tubesheet design temperatures
// (items 1000 and 999, else the temperature of the allowables) and the
// allowables of the materials of components 13 and 11 there; for a kettle
// shell (modulus in 10^6 units) the equivalent modulus for `length` and the
// dimensions it comes from, for both ends; 0 otherwise.
void FixedSummaryValues(bool kettle, float length, float shellModulus);

// The friction coefficient B_TTJOIN keeps from call to call starts afresh in
// every run.
void ResetFixedTemaRun();

}  // namespace pyrle
