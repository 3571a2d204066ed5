// Records of the body-flange calculations: the flange record of each main
// flange and the pair block (both inside CMPGEO), the bolted cover's result
// record XFL and the flange result tables FLGRES that the report pages read.
#pragma once

#include <cstdint>

#include "data/array.h"

namespace pyrle {

// One main body flange (components 17 to 23, index CURCMP - 16). A field above
// 0 is given and kept; the bolting set-up fills only fields that are 0.
struct FlgRec {
    float FlgOD;          // flange outside diameter A
    float FlgBore;        // flange inside diameter B
    float FlgThkGiven;    // given thickness (0: to be found)
    float FlgThk;         // thickness found
    float FlgAllowDes;    // flange allowable at the design temperature
    float FlgAllowAmb;    // flange allowable at the ambient temperature
    float FlgYieldAmb;    // yield strength at the ambient temperature
    float FlgYieldDes;    // yield strength at the design temperature
    float FlgModDes;      // modulus at the design temperature (10^6 units)
    float FlgModAmb;      // modulus at the ambient temperature (10^6 units)
    std::int64_t FlgMatNo;
    float BoltCircle;     // C
    float BoltSize;       // nominal bolt diameter given by the job
    std::int64_t BoltCount;  // fixed when above 0
    float GsktOD;
    float GsktWidth;      // N
    float GsktThk;
    float HubLength;      // h
    float GsktFactorM;    // m
    float GsktSeatY;      // y
    float GsktMatNo;
    float BoltMatNo;
    float BoltAllowDes;   // Sb
    float BoltAllowAmb;   // Sa
    float BoltYieldAmb;   // bolting yield strength at the ambient temperature
    float BoltYieldDes;   // bolting yield strength at the design temperature
    float HubSlope;       // (g1 - g0)/h
    float HubThkEnd;      // hub thickness at the large end of a class flange
    float GrooveDepth;    // pass-partition groove depth, taken off a given thickness
    std::int64_t FlgKindGiven;  // whole part of MASTARR(J,19), 0 when not given
    float FlgDesTemp;
};

// The bolting shared by the two flanges of a mating pair for one case. The
// first member is flange 17, 18 or 23, the second 21 or 22.
struct FlangePair {
    struct Bolting {
        float boltCircle;
        float boltSize;
        float boltCount;
        float gasketOD;
        float flangeOD;
    };
    Bolting first;
    Bolting second;
    // The pair's loads.
    float hg;
    float wm2;
    float wm1;
    float am;
    // Set by the case driver before a call; 0 = not set.
    struct Overrides {
        float boltCircle;
        float boltSize;
        float boltCount;
        float gasketOD;
        float flangeOD;
        float hg;
        float wm2;
        float wm1;
    };
    Overrides given;
    float reset;        // 1: the next bolting set-up fills the record anew
    float designTemp;   // the pair's design temperature
};

// The bolted flat cover's result record, stored as the cover's record 1.
using Xfl = Array1<float, 100>;
extern Xfl XFL;

// Result tables of the flange calculations for the report pages.
struct FlgRes {
    // rigidity(i, k): array k (1..18) of body flange i = component - 16, one
    // entry per flange.
    Array2<float, 7, 18> rigidity;
    // boltSpacing(i, k): value k (1..7) of flange i = component - 16.
    Array2<float, 7, 7> boltSpacing;
    // division2(i, k): value k (1..17) of flange i = component - 16.
    Array2<float, 7, 17> division2;
    // The loose ring's rigidity: K, KL, E, J, M for ring 24 (1) and 25 (2).
    Array2<float, 2, 5> ringRigidity;
    // The flat covers' values in the order the cover routine stores them,
    // for cover 5 (1), 6 (2) and 7 (3); value 18 is the bolt stress SB the
    // deflection took.
    Array2<float, 3, 18> cover;
    // The operating rigidity index J of the last check of each flange, at
    // FlangeJEntry(c). The Master Array's column 24 of a flange is its ring
    // flag and never takes J.
    Array1<float, 17> jOperating;
    // The stress ratio of each body flange i = component - 16 as its stored
    // record checks it: the largest of its stresses over their limits (the hub
    // stress over its own). 0: not checked.
    Array1<float, 7> stressRatio;
    // The record of each body flange i = component - 16 as it is built: the
    // bolting set-up's work record whose dimensions its Master Array rows took
    // (word k of its record 2 at 100 + k, as FlangeWorkWord reads it). Its page,
    // its stress ratio and the tubesheet's flanged extension read it; the joint
    // design's record stored under the flange may describe another bolting.
    // Filled when its word 100 holds the run's second unit constant.
    Array2<float, 200, 7> built;
};
extern FlgRes FLGRES;

// True when set A record 1 holds the bolting set-up's work record (it marks
// its record with the run's second unit constant in word 100; the joint design
// keeps nothing there but for a cover's gasket). Its word 7 is then Hp and its
// bolt circle word 33.
bool BoltingRecordRestored();
// True when FLGRES.built holds the record of body flange c (17 to 23).
bool BuiltFlangeKept(std::int64_t c);
// The entry of flange c in the rigidity block of FLGRES: body flanges 17 to
// 23 take 1 to 7, each its own; 0 for the others.
std::int64_t FlangeRigidityEntry(std::int64_t c);
// The entry of flange c in FLGRES.jOperating: body flanges 17 to 23 take 1 to
// 7, nozzle flanges 81 to 90 take 8 to 17; 0 for the others.
std::int64_t FlangeJEntry(std::int64_t c);

}  // namespace pyrle
