// The shell expansion joint inside the TEMA fixed-tubesheet calculation: its
// sizing limits and start geometry, its design in each joint pass, the sizing
// loop that enlarges a failing thick-walled joint and its closing messages.
// Internal to the fixed-tubesheet rules (fixed_tema.cpp); the decision after
// the first sweep is fixedExpansionJointHook of fixed_tema.h.
#pragma once

#include <cstdint>

#include "calc/tubesheets/expansion_joint.h"
#include "calc/tubesheets/fixed_tema.h"

namespace pyrle {

// What one B_TSFIX or B_TSFIXE call keeps of its joint, over the restarts too.
struct FixedJointLoop {
    std::int64_t side = 0;  // 0 B_TSFIX, 1 tube side, 2 shell side
    FixedJointLimits limits;
    float od = 0.0f;
    float thickness = 0.0f;
    float outerThickness = 0.0f;
    std::int64_t joints = 1;
    bool failed = false;
    // The thick-walled design's arguments stay from call to call: a pass-4
    // call leaves the pass-2 results (and the other way round) as they were.
    JointDesignArgs design;
    bool designed = false;  // EXJDES_New ran in this call
    int styleRetries = 0;   // set to 0 at each restart from R2
    int restarts = 0;       // sizing-loop restarts of the whole call
    int restartBound = 0;   // fixedJointRestartBound of the call's limits
};

// The bellows design runs: a bellows style while the design code in force is
// not 3.
bool fixedJointBellows();

// The sizing limits and the start geometry, once per call.
void fixedJointStart(FixedJointLoop& loop, std::int64_t side);

// The joint of a joint pass (2 or 4) of length L: designs it (side 0 or 2) and
// leaves the spring rates and inside diameters in set B record 4 words 65 to 68.
void fixedJointPass(FixedJointLoop& loop, std::int64_t pass, float length);

// The sizing loop's next geometry for a failing joint; true when the
// calculation restarts from R2 with it.
bool fixedJointEnlarge(FixedJointLoop& loop);

// True when the sweep just ended is to be repeated for the joint style.
bool fixedJointStyleRetry(FixedJointLoop& loop);

// Messages 41 and 42 for the last thick-walled design that still fails.
void fixedJointMessages(const FixedJointLoop& loop);

}  // namespace pyrle
