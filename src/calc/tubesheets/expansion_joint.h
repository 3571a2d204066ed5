// The thick-walled expansion joint of a fixed-tubesheet unit: the design of
// one pass (component 117, results stored as 118 or 119) and the
// flexible-shell-element analysis it runs.
#pragma once

#include <array>
#include <cstdint>

namespace pyrle {

// One analysis of a joint in its pass geometry.
struct JointAnalysisArgs {
    float shellOd = 0.0f;
    float shellThickness = 0.0f;
    float shellModulus = 0.0f;
    float jointOd = 0.0f;
    float jointThickness = 0.0f;
    float jointModulus = 0.0f;
    float outerThickness = 0.0f;
    float innerKnuckle = 0.0f;
    float outerKnuckle = 0.0f;
    float innerFlange = 0.0f;
    float outerFlange = 0.0f;
    float shellOutside = 0.0f;  // half the shell length outside the joints
    float outerHalfLength = 0.0f;
    float outerModulus = 0.0f;
    std::int64_t joints = 1;
    float shellPressure = 0.0f;
    float tubePressure = 0.0f;
    float pd = 0.0f;           // equivalent differential-expansion pressure
    float psEffective = 0.0f;  // Ps'
    float ptEffective = 0.0f;  // Pt'
    float pass = 2.0f;         // 2.0 or 4.0
};

// Fills COMPRSLT set A with the analysis; record 4 word 66 is the spring rate.
// chartFactor receives the bounded chart factor.
void B_EXJANA(const JointAnalysisArgs& args, float& chartFactor);
// The analyses B_EXJANA keeps for the run start afresh.
void ResetJointAnalysisRun();

using JointCheckFlags = std::array<std::int64_t, 6>;

// The design of one pass; members marked "in/out" or below "results" are
// written.
struct JointDesignArgs {
    std::int64_t mode = 0;
    float temperature = 0.0f;
    float jointMaterial = 0.0f;
    float outerMaterial = 0.0f;
    float shellMaterial = 0.0f;
    float shellOd = 0.0f;
    float shellThickness = 0.0f;
    float jointOd = 0.0f;         // 0: chosen here
    float jointThickness = 0.0f;  // 0: chosen here
    float outerThickness = 0.0f;  // 0: chosen here; negative: no outer cylinder
    float innerKnuckle = 0.0f;    // 0: default, -1: none
    float outerKnuckle = 0.0f;
    float innerFlange = 0.0f;  // in/out
    float outerFlange = 0.0f;  // in/out
    float shellLength = 0.0f;
    float outerHalfLength = 0.0f;  // 0: default; negative: no outer cylinder
    float shellModulus = 0.0f;     // millions
    float jointModulus = 0.0f;     // millions, 0: looked up
    float outerModulus = 0.0f;     // in/out, millions, 0: looked up
    std::int64_t joints = 1;
    float shellPressure = 0.0f;
    float tubePressure = 0.0f;
    std::array<float, 3> pass2Pressures{};  // Pd, Ps', Pt' of pass 2
    std::array<float, 3> pass4Pressures{};  // the same of pass 4
    float shellCorrosion = 0.0f;
    float jointCorrosion = 0.0f;
    float outerCorrosion = 0.0f;
    float outerAllowable = 0.0f;  // 0: looked up
    float jointAllowable = 0.0f;  // 0: looked up
    float requiredCycles = 0.0f;  // in/out
    float fatigueFactor = 0.0f;
    float jointKind = 0.0f;
    std::int64_t pass = 2;  // 2 or 4
    // results
    float outerIdNew = 0.0f;
    float outerIdCorroded = 0.0f;
    float springRate2 = 0.0f;
    float springRate4 = 0.0f;
    float axialLength = 0.0f;
    JointCheckFlags flags2{};
    JointCheckFlags flags4{};
    float annulusHeight = 0.0f;
};

void EXJDES_New(JointDesignArgs& args);

}  // namespace pyrle
