// The working state of B_SPCFL and its stages, shared by flange_design*.cpp.
// One call designs one joint: flange T (the case's flange) and, when the case
// names one, its mate S on a common bolting.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "data/result_store_records.h"
#include "data/shell_records.h"
#include "data/words.h"

namespace pyrle {

// The inner ring of a spiral-wound gasket on an inside diameter d: d becomes
// d + 2 width + e1; with copyFlag 1 width and newDiameter receive the ring
// width and the new diameter. Not called by the calculation flow.
void B_GSKIRN(float& d, float& width, float& newDiameter, float copyFlag);

namespace spcfl {

// Word n of the calculation-condition block and of the flange result record
// (set B records 1 to 5, word k of record r is word 100(r - 1) + k).
inline float& C(std::int64_t n) { return CMPCND(n); }
inline float& R(std::int64_t n) {
    return COMPRSLT.B(n >= 1 ? (n - 1) % 100 + 1 : 0, n >= 1 ? (n - 1) / 100 + 1 : 0);
}

// Where the state machine goes next.
enum class Stage {
    Material,     // materials, allowables and temperatures
    HubPass,      // the hub dimensions of a pass
    BoltSize,     // bolt size, first circle and bolt count
    Spacing,      // bolt spacing on the circle
    Circle,       // circle, gasket and flange diameters
    Fit,          // gaskets inside the bolt holes
    Width,        // seating widths, loads, required bolt area
    BoltArea,     // enough bolt area, or more or larger bolts
    Crushing,     // gasket crushing
    Thickness,    // flange thickness and the best combination
    Growth,       // wider gaskets while they fit
    AfterSearch,  // hubs, rings, covers, materials, seating stress
    Done,
};

// Every transition of a call counts; a call that reaches this many ends with a
// progress line. No sound job comes near it.
extern std::int64_t stepBound;
// Material re-runs of one call.
constexpr int MaterialRerunBound = 20;
// The gasket stress check adds four bolts per pass at most this often.
constexpr int SeatingPassBound = 250;

struct State {
    int entryComponent = 0;
    float L = 1, dt = 0.0625f, e1 = 0.125f, dc = 0.0625f;  // length factor, increments
    float boltLoadOption = 0;
    float mode = 0;
    std::int64_t kind = 0;  // case kind, C(flc::CaseKind)
    bool outerT = false, outerS = false, innerT = false, innerS = false;
    float odT = 0, odS = 0, boreT = 0, boreS = 0, gT = 0, gS = 0;
    float givenBolts = 0, givenBC = 0, givenSize = 0, givenOD = 0;
    float givenGasketT = 0, givenGasketS = 0;
    float hubLenT = 0, hubSlopeT = 0, hubLenS = 0, hubSlopeS = 0;
    bool ring = false, cover = false;
    int KT = 0, KS = 0;
    bool type19 = false;

    // Material stage.
    float pS = 0, pT = 0, pg = 0;
    float k = 0;  // clearance of the bolt holes
    float dmax = 0, wf = 0;
    float eT = 0, eTa = 0, eS = 0, eSa = 0;
    std::int64_t classT = 1, classS = 1;
    float ta = 70;
    float boltTemp = 0;
    float boltMaterialEvaluated = 0;
    float wT = 0, wS = 0;
    float idT = 0, idS = 0, id4 = 0;
    float fr = 0;
    float facingT = 0, facingS = 0;
    float gasketTemp = 0;
    float fcT = 0, fcS = 0;
    float w0 = 0;

    // Hub pass.
    int hubPasses = 0;
    std::int64_t i0 = 0;
    float h0T = 0, h0S = 0;
    float dh = 0;

    // Bolting and gasket search.
    std::int64_t i = 0;
    int tries = 0;
    float E = 0, Rr = 0, db = 0;
    float godmax = 0;
    float ns = 0, nmax = 0, bmin = 0, sb = 0;
    float aPrev = 0;
    int misfits = 0;
    bool said277 = false, said300 = false, widened = false;
    int enlargements = 0;
    float lastDeficit = 0;
    float gasketIdT = 0, gasketIdS = 0;
    float b0T = 0, bT = 0, b0S = 0, bS = 0;
    float GT = 0, GS = 0;
    float ApT = 0, AHT = 0, HpT = 0, HT = 0;
    float ApS = 0, AHS = 0, HpS = 0, HS = 0;
    float wm1 = 0, wm2 = 0, am = 0;
    bool sbSaid = false;

    // Best combination and gasket growth.
    float bestSum = 9999;
    float bestN = 0, bestR11 = 0, bestR8 = 0, bestR82 = 0, bestR83 = 0;
    int growth = 0;
    bool growthEnded = false;

    // Hub optimisation.
    bool hubFinished = false;
    bool haveBestT = false, haveBestS = false;
    float bestMeasureT = 0, bestMeasureS = 0;
    float bestLenT = 0, bestSlopeT = 0, bestLenS = 0, bestSlopeS = 0;

    // Material re-runs: the pairs of materials each material stage ran with.
    std::vector<std::pair<float, float>> materialsRun;
    int seatingPasses = 0;

    std::int64_t steps = 0;
};

bool standardFlange(const State& s);  // K_T from 7 to 9
int flangeGroup(float type);
float roundUp(float x, float increment);
float roundDown(float x, float increment);
// The ring width of an inner centring ring on a diameter d.
float innerRingWidth(const State& s, float d);
// The SPFL.TMP lines at the three points of the search (label 110, 150, 210).
void debugPoint(State& s, int label);

void entry(State& s);
Stage materialStage(State& s);
Stage hubPass(State& s);
Stage boltSize(State& s);
Stage spacing(State& s);
Stage circle(State& s);
Stage fit(State& s);
Stage width(State& s);
Stage boltArea(State& s);
Stage crushing(State& s);
Stage thickness(State& s);
Stage growthStep(State& s);
Stage afterSearch(State& s);
// The bolt material's allowables for a bolt size (bolt search and material stage).
void boltAllowables(State& s, float size, bool always);

}  // namespace spcfl
}  // namespace pyrle
