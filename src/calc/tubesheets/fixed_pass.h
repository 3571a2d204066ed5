// One calculation pass of a fixed tubesheet by the TEMA rules (RCB-7): the
// factors F, K, fs, ft, fq, J and Fs, the equivalent pressures of a fixed
// tubesheet unit (RCB-7.16), the governing pressures, the shell and tube
// stresses, the tube joint load and the required thickness by bending
// (RCB-7.132) and shear (RCB-7.133) of one end in one state. Lengths [in | mm],
// pressures and stresses [psi | N/mm2], moduli in millions (US) or thousands
// (SI) of the stress unit, as the job holds them.
//
// The pass reads the end's data from set B of COMPRSLT, which the driver fills
// before the passes (word names in fixed_records.h):
//   record 1: ShellG, ChannelG, ShellThickness, ChannelThickness (both states),
//             PassThickness of this pass (the thickness under iteration);
//   record 4: ShellMoment, TubeMoment, SpringRate and JointInsideDiameter (both
//             states), TubeDeltaT, ShellDeltaT, ShellExpansion, TubeExpansion,
//             ShellModulus, TubeModulus, TubesheetModulus (this end), Eta,
//             TubeAllowable, TubesheetAllowable (this end), TubeYield,
//             TubesheetShellSideAllowance;
//   record 5: TubesheetTubeSideAllowance, ShellOd, TubeOd, TubeWall, TubeCount,
//             Pitch, TubeLength, ShellDesignPressure, TubeDesignPressure,
//             HeadCode (this end), TubesheetYield;
// and the operating conditions from TSHRES (B_TSFPRP). It writes the words of
// its pass and state listed in fixed_records.h, the per-condition words of
// TSHRES, the tube compressive allowable of the pass in TSASRES and, in
// passes 3 and 4, the governing bending and shear thickness in MASTARR.
#pragma once

#include <cstdint>
#include <functional>

namespace pyrle {

struct FixedPassInput {
    std::int64_t end = 1;   // 1 front tubesheet, 2 rear
    std::int64_t pass = 1;  // 1 and 3 without joint (J = 1), 2 and 4 with it;
                            // passes 1 and 2 are the uncorroded state, 3 and 4 the corroded
    float minimumThickness = 0.0f;    // tmin: the larger of the flanged-extension thickness and the TEMA minimum
    float baseCompressive = 0.0f;     // Sc0, the tube compressive stress before the factor of safety
    float mode = 0.0f;                // design-mode word (CMPCND 45): above 0 the differential design
    float perimeterDiameter = 0.0f;   // DL (CMPCND 46); 0: no shear check
    // The pair iteration: both ends' thicknesses of the last sweep (0 while not
    // known) and both tubesheet moduli; the length between the tubesheets is
    // split by them when the ends differ.
    bool endsDiffer = false;
    float previousThickness[2] = {0.0f, 0.0f};
    float tubesheetModulus[2] = {0.0f, 0.0f};
    // Master Array row of the governing thicknesses: 10 + end, or 12 + end in
    // the single-side variant's shell-side call.
    std::int64_t masterRow = 0;  // 0: 10 + end
    // A kettle shell: the effective shell modulus (10^6 units) for a length
    // between the tubesheets. Empty for an ordinary shell.
    std::function<float(float length)> shellModulusFor;
    // The joint passes (2 and 4): designs the expansion joint for the pass's
    // length L and leaves its spring rate and inside diameter in set B record 4
    // words 65 to 68 before the pass reads them. Empty: the words stand.
    std::function<void(float length)> jointDesign;
};

// Kept by the driver across the passes of one calculation; a restart after a
// material substitution starts it afresh.
struct FixedPassState {
    float smallestSafetyFactor = 2.0f;  // the smallest Fs met so far
};

struct FixedPassResult {
    // False when a divisor of the pass is zero (no tubes, no shell diameter, no
    // modulus, no allowable ...): then nothing of the pass is written and the
    // driver takes no thickness from it.
    bool complete = false;
    float required = 0.0f;  // t_req, rounded up to the thickness increment
};

// TEMA's factor F of an integral shell or channel (the straight line of its
// figure to RCB-7.132) from the ratio r = t/G [-]: 1.0 up to 0.02, 0.8 from
// 0.05, 1.1333 - 6.666 r between.
float fixedRatioFactor(double r);

FixedPassResult fixedTubesheetPass(const FixedPassInput& in, FixedPassState& state);

}  // namespace pyrle
