// Flanges: the body-flange section, the flange case driver and the Appendix 2
// routines that the body flanges, the nozzle flanges and the inside floating
// head share. Arguments that a routine changes are references.
#pragma once

#include <cstdint>

#include "data/array.h"

#include "data/flange_records.h"
#include "data/words.h"

namespace pyrle {

// ---- Body-flange section (flange_section.cpp) ------------------------------

// The seven main body flanges (components 17 to 23); RUNSET word 12 is its stop
// flag.
void B_FLGS();

// ---- Flange case driver (flange_cases.cpp) ---------------------------------

// One flange case 1 to 10 of the case table; flag 1 and 4 select the defaults
// of a rear head type 81 to 89 and 41 to 49.
void B_FLG(float caseNumber, float flag);

// ---- Bolting set-up (flange_bolting.cpp) -------------------------------------

struct GeoBlock;
// The geometry of cylinder c (1 to 4) as the Master Array dimensions it, for a
// cylinder the run never calculated (no material, so no geometry record):
// outside and inside diameter, wall, the side's corrosion allowance and
// design pressure; every other word 0.
GeoBlock GivenCylinderGeometry(int c);

// The Appendix 2 bolting and first thickness of the main body flange CURCMP:
// the work record (set A records 1 and 2, stored) and the empty fields of its
// flange record.
void B_FLBOLT();
// Keeps the stress ratio of body flange `component` (17 to 23) for the record
// just stored: the largest of fs SH over its limit and of fs SR, fs ST and
// the two averages over Sf. A limit not above 0 leaves no ratio (0); a stress
// that could not be formed gives 1, no reduction.
void KeepFlangeStressRatio(std::int64_t component, float sh, float shLimit, float sr, float st, float shr, float sht,
                           float sf);
// The pressure a bolting holds over the annulus between d and D - c (c is the
// run's second unit constant, returned); designPressure is not read.
void B_BLTPRS(float d, float D, float boltArea, float allowable, float designPressure, float k, float& c,
              float& pressure);
// Routines of the family that the calculation flow does not call: the material
// step and the rib step of the bolting set-up on their own.
void FlangeMaterialStep(float gasketMaterial, std::int64_t flangeIndex, float designTemp, float ambientTemp,
                        float boltMaterial, float& gasketThickness, float secondTemp);
void FlangeRibStep(float& ribFactor, float& ribHalfWidth);

// ---- Flange design of one joint (flange_design*.cpp) ------------------------

// Designs or rates one bolted joint from CMPCND into set B records 1 to 5.
void B_SPCFL();
// The outer centring ring of spiral-wound gaskets: may enlarge the bolt circle
// and sets the flange outside diameter.
void B_GSKRNG(float boltSize, float gasketMaterialT, float gasketOdT, float& ringWidthT, float& ringOdT,
              float gasketMaterialS, float gasketOdS, float& ringWidthS, float& ringOdS, float givenBoltCircle,
              float& boltCircle, float edge, float& flangeOd, float circleIncrement);

// ---- Gasket seating width (gasket_width.cpp) --------------------------------

// b0 and b of Table 2-5.2 for a facing sketch 1 to 9 and column 1 or 2; the
// sketch, the column and w may come back changed.
void B_EGWIDT(float n, std::int64_t& sketch, std::int64_t& column, float& w, float t, float facingCode,
              float& b0, float& b);

// ---- Appendix 2 flange factors (flange_factors.cpp) -------------------------

// F, V, f, FL, VL of g1/g0 = xg and h/h0 = xh: the closed forms of Table 2-7.1
// and the logarithmic curve fits.
void B_FLFACT(float xg, float xh, float& F, float& V, float& f, float& FL, float& VL);
void B_FLCURV(float xg, float xh, float& F, float& V, float& f, float& FL, float& VL);
// The hub factor h0 = sqrt(B g0) of ASME VIII-1 Appendix 2, Table 2-7.1 (the
// factor F, V and f charts are read against h/h0); B and g0 in in or mm, h0 in
// the same unit, 0 when B g0 is not above 0.
void B_FLHUBF(float bore, float g0, float& h0);

// ---- Flange rigidity (rigidity.cpp) -------------------------------------------

struct RigidityArgs {
    float mo;             // 1 operating moment
    float mg;             // 2 seating moment
    float v;              // 3
    float l;              // 4
    float eDesign;        // 5 modulus at the design temperature
    float eAmbient;       // 6 modulus at the ambient temperature
    float g0;             // 7 (0 for loose flanges)
    float h0;             // 8
    float sketch;         // 9 flange sketch code
    float t;              // 10 in/out
    float k;              // 11
    float recorded;       // 12 a value recorded with the results
    float recordFlag;     // 13 0: write the FLGRES entry
    float raised;         // 14 out: 1 when t was raised
    float freeze;         // 15 not 0: never raise t
    float thicknessRef;   // 16 R of the Master Array values
    float checkMode;      // 17 out: 1 or 2
    float masterValue;    // 18 stored as an integer into MASTARR(CURCMP, col::RigidityKind)
    std::int64_t group;   // 19 1: integral and loose values both
    std::int64_t governing;  // 20 out: 0 single, 1 integral, 2 loose
    float jSeat;          // 21 out
    float jOp;            // 22 out
    float compareA;       // 23
    float compareB;       // 24
    // A flange calculated as loose whatever its sketch code (a ring flange, a
    // plain ring): the loose index.
    bool loose = false;
};
void B_FLRIGJ(RigidityArgs& a);
// 1: the rigidity index is reported only; 2: a thickness being found grows
// until J <= 1 (item 142, else the run setting; 1 when tests are the design).
int FlangeRigidityCheckMode();
// The rating mode's J values only (positions 12 to 16, 18, 23, 24 not read).
void B_FLRIG2(RigidityArgs& a);

// ---- Loads, moments and stresses by Appendix 2 (flange_loads.cpp) -----------

// The 62 arguments, named as in the routine's debug dump.
struct FlangeLoadArgs {
    float HGPXI;      // 1 Hp
    float GMX;        // 2 G
    float SIDX;       // 3 B
    float DPRES;      // 4 P
    float SODX;       // 5 outside diameter of the hub's small end
    float AVAN;       // 6 flange group (7 and above: minus 6, ring flag)
    float XSTFOP;     // 7 Sfo
    float WELODX;     // 8 hub outside diameter at the back of the flange
    float TKNM;       // 9 g0 nominal
    float HYDXI;      // 10 H
    std::int64_t IFLG;  // 11 side code
    float XSTFAT;     // 12 Sfa
    float XMFAC;      // 13 m
    float HVALX;      // 14 h
    float TKAS;       // 15 t under test, in/out
    float OTKAS;      // 16 thickness of the mating part
    float HGYXI;      // 17 Wm2
    float WOPX;       // 18 Wm1
    float GIFX;       // 19 out g1
    float ATKZ;       // 20 g0 used in h0
    float FDZ;        // 21 A
    float BCZ;        // 22 C
    float XNDBZ;      // 23 bolt size
    float XNOBZ;      // 24 number of bolts
    float CTPSIG;     // 25 pass-partition load option
    float XSTBOP;     // 26 Sb
    float XSTBAT;     // 27 Sa
    float TDTEMP;     // 28 design temperature
    float SDPSIG;     // 29 pressure of the side
    float SDTEMP;     // 30 temperature of the side
    float TKSF;       // 31 given thickness
    float ARBRQ;      // 32 Am
    float THACT;      // 33 out thickness
    float HUBLG;      // 34 out small-bore flag
    float TKGES;      // 35 previous thickness
    float ZZ169;      // 36 option A = C - d_b
    float CFL;        // 37 out CF
    float FLAG;       // 38 last-pass flag
    float BPSIG;      // 39 upper bound of the rating pressure
    float VESSTO;     // 40 Sno
    float VESSTA;     // 41 Sna
    float TFLTY;      // 42 sketch code
    float DMAWP;      // 43 out MAWP (rating mode)
    float XMAWP;      // 44 mode
    float EMODDES;    // 45
    float EMODRMTEMP; // 46
    float HO;         // 47 out h0
    float CA;         // 48 corrosion allowance
    float VACPRES;    // 49 external pressure
    float VACHYD;     // 50 end force of the caller
    float boltLoadOption;  // 51: 2 takes W = Am Sa
    Array1<float, 11> work;  // 52 to 62
};
void B_FLLOAD(FlangeLoadArgs& a);
// The arms of a full-face gasket.
void B_FFGARM(float sod, float bore, float group, float sketch, float& d, float a, float c, float& hG, float& g,
              float& b, float& hGp, float& ratio, float& halfRing, float& combined);
// The bolt-circle bending stress of a full-face flange into s; returns n d_h.
float FullFaceBoltCircleStress(float m, float t, float pi, float c, float n, float dh, float& s);

// ---- Ring flange, flat cover, hub cost, shell weld (ring_cover.cpp,
//      hub_cost.cpp, shell_weld.cpp) -------------------------------------------

// The fillet weld joining a ring-type flange to its shell of net wall g0, one
// leg for the joint design and the bolting set-up alike: the hub thickness
// given (or left) in the flange's cell, else 1.5 g0 for type 19, 0.7 g0/0.707
// for the loose rings 16 and 17, else the larger of 0.354 L and g0/0.707 (L
// the length factor), rounded up to the increment.
float FlangeWeldLeg(float type, float g0, float given, float L, float increment);

struct RingArgs {
    float temperature;      // 2
    float shellOd;          // 3
    float thickness;        // 4 in/out (above 0 on entry: given)
    float gasketOd;         // 5
    float flangeOd;         // 6
    float boltCircle;       // 7
    float boltLoad;         // 8 in/out
    float allowable;        // 9 out
    float arm;              // 10 out
    float moment;           // 11 out
    float weld;             // 12
    float givenAllowable;   // 13
    float material;         // 14 in/out
    float option;           // 15 above 0: the bolt circle is the ring's outer diameter
    float required;         // 16 out, before rounding
    float ambientAllowable; // 17 out
    float mode;             // 18 0 design
};
void B_FLRNGT(RingArgs& a);

struct CoverArgs {
    float p;                // 1
    float temperature;      // 2
    float modulus;          // 3 out
    float t1;               // 4 out
    float t2;               // 5 out
    float t3;               // 6 out
    float t;                // 7 out
    float d;                // 8 gasket reaction diameter
    float wm1;              // 9
    float w;                // 10
    float m;                // 11
    float hG;               // 12
    float ab;               // 14 total bolt root area
    float allowable;        // 15 out
    float ambientAllowable; // 16 out
    float material;         // 17 in/out
    float givenAllowable;   // 18
    float givenAmbient;     // 19
    float givenModulus;     // 20 in millions
    float fallbackMaterial; // 21
    float grooveFlag;       // 22
    float temcls;           // 23
    float givenC;           // 24 (0: 0.3)
    Array1<float, 4> property;  // 25 to 28 out
    float sb;               // 29
    float deflection;       // 31 out
    float deflectionLimit;  // 32 out
    float deflectionThickness;  // 33 out (kept when the check is skipped)
    float boltCircle;       // 34
    float b;                // 35
    float givenEfficiency;  // 36 (0: 1.0)
    float cUsed;            // 37 out
    float efficiencyUsed;   // 38 out
    float ratio;            // 39 (0: 1, above 2: 2)
    float allowance;        // 40 in/out
    float pressureHeld;     // 42 out
};
void B_FLSUB1(CoverArgs& a);

void B_FLSUB2(float material, float temperature, float bore, float g1, float slope, float h, float t, float od,
              float boltSize, float& weight, float& hours, float& cost, float bolts);
void B_FLAUX1(float& rate, float& rate2, std::int64_t materialClass, float holeDiameter, float& feed1, float& feed2,
              float word31, float word35);
// The shell-to-flange (or tubesheet) weld: leg y = max(g - x, fillet/0.707)
// rounded up, not below 3/16 in (or a smaller leg the caller brings), a given
// leg (item 1526) taking its place; the fillet is min(0.7 g, 1.4 mate
// thickness) for attachment sketches 9 and up. Thicknesses and legs in in or mm.
void B_FLWELD(float& weld, float shellThickness, float mateThickness, float& lengthTerm, float& legDefault,
              float& fillet, float& flag);

// ---- Class flange tables (class_ratings.cpp, class_dimensions.cpp) -----------

// Rating mode (class above 0): p := the class's rating at t. Class mode: the
// lowest class holding p.
void B_ANSFRT(float t, float& p, float material, float& cls);
// The rating look-up in F and psi for a material group and class index (0: the
// class mode, returning the class index in classIndex).
void B_ANSRAT(float t, float& p, std::int64_t group, std::int64_t& classIndex);
// Every run starts with no rating table and no dimension index read.
void ResetClassRatingCache();
void ResetClassDimensionCache();
struct ClassFlangeDims {
    float outsideDiameter;
    float boltCircle;
    float boltHole;
    float boltCount;
    float boltSize;
    float hubLength;   // length through hub
    float thickness;
    float hubDiameter;
    float bore;
    float raisedFace;
    Array1<float, 3> further;
    Array1<float, 3> gasketWidth;  // gasket kind 1, 2, 3
};
void B_ANSFDM(float cls, float outsideDiameter, float type, ClassFlangeDims& dims);
// The 23 words of one dimension record of series "A" or "B" (inches); status 0
// when read, 1 otherwise.
void B_ANSIRD(char series, float cls, float nominalSize, Array1<float, 23>& words, std::int64_t& status);
// Sets 15 and 16: the fixed tables that may replace the bore and hub diameter.
void B_ANSDIM(float cls, std::int64_t sizeIndex, float& bore, float& hubDiameter, std::int64_t set);

// ---- DIN flange tables (din_flanges.cpp) -------------------------------------

// The ten results of a DIN look-up, in the job's length unit (boltCount as read).
struct DinFlangeDims {
    float outsideDiameter;
    float boltCircle;
    float boltCount;
    float boltSize;
    float thickness;
    float hubLength;   // length through hub
    float hubDiameter;
    float bore;
    float raisedFace;
    float gasketWidth;
};
// Flanges with hub dimensions, PN 6 to PN 160, from "B_DINDM". found := 1 when a
// flange was found; pnChosen the PN taken (0: none).
void B_DINFDM(float requestedPn, float outsideDiameter, DinFlangeDims& dims, std::int64_t& found, float pressure,
              float temperature, float& pnChosen, float material);
// Flanges without hub dimensions, PN 6 and PN 10, from "B_DINSO"; hubless := 1
// with a flange found.
void B_DINFSO(float requestedPn, float outsideDiameter, DinFlangeDims& dims, std::int64_t& found, float pressure,
              float temperature, float& pnChosen, float material, std::int64_t& hubless);
// The requested PN kept between calls starts at 0 in every run.
void ResetDinRequest();

}  // namespace pyrle
