// What the two halves of the fixed-tubesheet driver share: the values it keeps
// between calls, the walls and flanges it reads and the per-call context.
#pragma once

#include <array>
#include <cstdint>

#include "calc/tubesheets/fixed_records.h"
#include "data/array.h"

namespace pyrle::fixed {

// Kept from one call to the next (a branch that reads no flange keeps the
// last one's words; no code run keeps the last code thicknesses); clean in
// every run.
struct Kept {
    std::array<float, 2> flangeWordC{};    // front, rear
    std::array<float, 2> partition{};      // pass-partition values, front, rear
    std::array<float, 2> code{};           // code thicknesses, front, rear
    // The plate less the code rule's allowances that its pages checked, where
    // the plate is not given (0: none yet, or given).
    std::array<float, 2> checked{};
    // The whole plate the TEMA rating of the pressure entries took before the
    // section had built one (0: none, or a plate built or given).
    std::array<float, 2> temaRated{};
    // The end thickness the TEMA rules sized on their own (neither given nor
    // handed a plate) in the last call that sized it; 0: none yet.
    std::array<float, 2> temaOwn{};
    bool refusalSaid = false;              // the host heard why the design is not made
};
extern Kept kept;

// A cylinder next to the tubesheets as its stored record gives it: a clad wall
// counts its cladding by the credit factor and has no allowance.
struct Wall {
    float allowance = 0.0f, effective = 0.0f, diameter = 0.0f, corroded = 0.0f, material = 0.0f;
};

struct EndFlange {
    float headWord = 0.0f, momentA = 0.0f, momentB = 0.0f, load = 0.0f, boltCircle = 0.0f, gasket = 0.0f;
    // The bolted flange's outside diameter and gasket reaction diameter as
    // its calculation found them; 0 where the end has no such flange.
    float outside = 0.0f, reaction = 0.0f;
};

struct Joint {
    float index = 0.0f, material = 0.0f, allowance = 0.0f;
};

struct Given {
    float frontThickness, shellAllowance, tubeAllowance, rearThickness;
    float frontTemaPlate = 0.0f, rearTemaPlate = 0.0f;  // what the TEMA rules check where none is given
};

// The pressure entries of one tubesheet: allowable stress and pressure of the
// shell-side (i = 0) and tube-side (i = 1) pass in the design (j = 0) and the
// new and cold (j = 1) state.
struct Entries {
    float stress[2][2] = {};
    float pressure[2][2] = {};
    bool jointNotRated = false;  // the TEMA rules could not work a case with the joint
    bool temaRated[2] = {};      // a state of the side's entry is the TEMA rating
};

struct Context {
    float reference = 0.0f;
    std::array<EndFlange, 2> flange{};
    bool joint = false;                 // a joint stands for the code rules
    Array2<float, 100, 6> tema{};       // set B as the TEMA rules left it
    std::int64_t method = 0;
    bool codeRuns = false;
    std::array<float, 2> thicknessCap{};  // the code rule's cap of each end
};

enum class EndResult { Done, Stop };

// A word of set B as the TEMA rules left it: the group's entry `index`
// (pass, state or end), counted on into the next record as setBAt does.
float temaWord(const Context& x, SetBWord first, std::int64_t index = 1);

float& A(std::int64_t word, std::int64_t record = 1);
float& B(std::int64_t word, std::int64_t record = 1);
float& cond(std::int64_t word);
void readStored(std::int64_t component);
void clearSetB();
Wall readWall(std::int64_t component, std::int64_t cladRow, std::int64_t factorRow);
EndFlange endFlange(int end);

// The code-rule half for end 0 (front) or 1 (rear): the code rule, the channel
// re-size, the rule choice and the pressure entries. Stop: the calculation
// section asked for its restart.
EndResult codeEnd(int end, float given, float tema, Context& x, std::int64_t& restart);

}  // namespace pyrle::fixed
