// The working state of one B_SIFHF call, shared by its stages: built fresh per
// call, carried from the bolting and gasket stage to the cover and ring stages
// and kept across a material re-run.
#pragma once

#include <cstdint>

#include "calc/shells/floating_head.h"

namespace pyrle {

// Where B_SIFHF goes after a stage.
enum class FloatingHeadNext {
    CoverStage,     // the cover fit and flange thickness, then the ring and results
    FinalSteps,     // the final steps: the run's stop flag or nothing left to design
    RestartBolts,   // the bolt design again from its bolt-size step, the widened circle kept
    MaterialRerun,  // the whole calculation again with a substitute material
    RingStage,      // the backing ring, material re-runs and results
    Done,           // the closing check is stored: B_SIFHF returns
};

// What the cover-fit stage and the ring-and-results stage keep in the state;
// each stage's header fills its own block.
struct FloatingHeadFit;
struct FloatingHeadRing;

struct FloatingHeadWork {
    WorkRecord* cover1 = nullptr;  // cover record 1 of the call
    WorkRecord* cover2 = nullptr;  // cover record 2 of the call
    FloatingHeadFit* fit = nullptr;    // the cover-fit stage's values
    FloatingHeadRing* ring = nullptr;  // the ring-and-results stage's values

    // Entry (read once per call).
    bool entered = false;  // a second run of the stage is a material re-run
    int entryComponent = 0;
    float units = 1;       // UNITSY
    float L = 1;           // length factor
    float increment = 0.0625f;
    float boltLoadOption = 0;
    bool givenThickness = false;
    float flangeMaterial = 0, ringMaterial = 0, coverMaterial = 0;
    float boltMaterialBase = 0;  // w7, or the default bolting

    // Set-up.
    int kind = 0;          // 5 backing ring, 9 bolts inside the tubesheet
    float roundSign = 1;   // rounding direction of the diameters
    float shellBore = 0;   // Ds
    float gap = 0;         // g
    float tubesheetOd = 0; // D_ts
    float T = 0, T0 = 70;  // design and ambient temperature
    float cFlange = 0, cTube = 0, cShell = 0, cOutside = 0;  // c_f, c_t, c_s, c_A
    // The one allowance of a dish-only cover's flange thickness: built with it,
    // checked and rated less it (c_f, or the job's flange allowance; 0 new).
    float cDishFlange = 0;
    float Sfo = 0, Sfa = 0, Ed = 0, Ea = 0;  // flange allowables and moduli
    float Sro = 0, Sra = 0;                  // backing ring
    float Sc = 0;                            // cover at design temperature
    float boltMaterial = 0;                  // Mb after the size substitution
    float Sb = 0, Sa = 0;

    // Bolting.
    std::int64_t boltCount = 0;  // nt: sizes in the table
    std::int64_t j = 0, j0 = 0;  // bolt index in use, start of the search
    int attempt = 0;             // bolt-size attempts of this round
    float ribFactor = 0;         // fr
    float y = 0, m = 0;
    float gasketWord3 = 0, facingCode = 0;
    std::int64_t column = 0, sketch = 0;
    float facingWidth = 0;       // w
    float N = 0, Nmin = 0;       // gasket width and the least width against crushing
    float d = 0, C = 0, n = 0, nmax = 0;
    float estimatedThickness = 0;  // te, inches
    float Bm = 0, Bmax = 0;        // least and greatest bolt spacing
    float A = 0;                   // flange outside diameter, 2 c_A included
    float inset = 0;               // spiral-wound gasket inset
    float Go = 0, Gi = 0, G = 0;
    float boreNet = 0, bore = 0;   // Bn and B
    float b0 = 0, b = 0;
    float ribWidth = 0, ribLength = 0;  // wr, lr
    float Hp = 0, H = 0, Wm1 = 0, Wm2 = 0, Am = 0, Am2 = 0, Ab = 0;
    float boltPressureC = 0, gasketStress = 0;  // the results of B_BLTPRS
    float W = 0, Wseat = 0;        // W and W'
    float holeClearance = 0;       // Bc
    float interference = 0;        // I
    float ringReaction = 0;        // Dm
    float ringLeverArm = 0;        // (C - Dm) / 2
    bool circleEnlarged = false;   // the bolt circle was widened for the cover
    bool firstSeating = true;      // the facing sketch still comes from the data

    // Loop counters of one round.
    int seatingPasses = 0, crushingPasses = 0, steps = 0;
};

// Bounds of the gasket-stress and crushing loops; a loop that reaches one says
// so and goes on with what it has.
constexpr int FloatingHeadPassBound = 1000;

// The bolting and gasket of the floating-head flange. The first call of a
// state runs from the entry; a later call (a material re-run, with the state's
// materials replaced) starts again at the set-up and keeps an enlarged circle.
FloatingHeadNext FloatingHeadStage1(FloatingHeadWork& work, FhData& data);
// The bolt design again from its bolt-size step with the bolt circle kept (the
// cover-fit stage widened it).
FloatingHeadNext FloatingHeadRestartBolts(FloatingHeadWork& work, FhData& data);
// The cover and its fit, and the floating-head flange's thickness: RingStage,
// RestartBolts or FinalSteps.
FloatingHeadNext FloatingHeadStage2(FloatingHeadWork& work, FhData& data);
// The backing ring, the material re-runs and the report words: MaterialRerun or
// FinalSteps.
FloatingHeadNext FloatingHeadStage3(FloatingHeadWork& work, FhData& data);
// The final steps and the closing check; flangeOd receives the flange's outside diameter.
void FloatingHeadFinalSteps(FloatingHeadWork& work, FhData& data, float& flangeOd);

// What the bolting stage keeps between calls of B_SIFHF within one run.
struct FloatingHeadKept {
    float boltLoadOption = 0;
    int widthPasses = 0;   // gasket-width passes by bore
    float lastBore = 0;
    float nmax = 0;        // largest bolt count of the last design attempt
};
extern FloatingHeadKept floatingHeadKept;

}  // namespace pyrle
