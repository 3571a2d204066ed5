// The routines of the shell, cone, head and cover calculations that the section
// drivers, the inside floating head and the other subsystems call. Arguments that
// a routine changes are references; the work record is set B of COMPRSLT.
#pragma once

#include <cstdint>

#include "data/array.h"
#include "data/text.h"

namespace pyrle {

// The work records 1 to 6 of a component calculation: work(i, k) is word i of
// record k (COMPRSLT set B in every caller).
using WorkRecord = Array2<float, 100, 6>;

// ---- Material stress-table notes (material_notes.cpp) -------------------------

// The notes of a material's allowable-stress entry: the "T" note code and its
// temperature limit tl, 2Sy when it may serve as the limit of primary-plus-
// secondary stress, and the weld-factor flag (0, 1 or 2).
void B_MDMTCM(float material, Text<3>& noteCode, std::int64_t noteLength, float& tl, float sy,
              float temperature, float& twoSy, float& weldFlag);

// ---- Joint efficiency (joint_efficiency.cpp) ----------------------------------

// E and Ec of one component; fullFlag 1 when full radiography is compulsory.
void B_JNTEFF(std::int64_t material, float& e, float& radiography, std::int64_t mode, float endFlag, float givenE,
              std::int64_t component, float thickness, float& ec, std::int64_t& fullFlag);
// flag 1 when the component needs a seam.
void B_SEAMCK(std::int64_t materialCode, std::int64_t materialClass, std::int64_t& flag);

// ---- Head thickness formulas and allowable pressures (head_formulas.cpp) ------

// A head as the thickness formulas take it; the references are written back.
struct HeadFormula {
    float pressure;            // P [psi | N/mm2]
    float outsideDiameter;     // De (a cone's small-end diameter in its small-end call) [in | mm]
    float insideDiameter;      // Di [in | mm]; 0: from De and the current thickness
    float stress;              // f [psi | N/mm2]
    float efficiency;          // z
    float corrosionAllowance;  // c [in | mm]
    float shape;               // a cone's half-angle [deg]; of other types shown in the trace only
    float type;                // head type: 2 ellipsoidal, 3 torispherical, 4 flat, 5 dish only, 6 cone, 7 hemisphere
    float extraAllowance;      // c2, added to c [in | mm]
    float crownRadius;         // R, corroded [in | mm]
    float crownPlusThickness;  // the head's crown radius plus thickness, shown in the trace only [in | mm]
    float knuckleRadius;       // r, corroded [in | mm]
    float& thickness;          // in: the current thickness; out: the required one [in | mm]
    float flatEndStress;       // fb, the yield strength over 1.5 [psi | N/mm2]
    float component;           // component number
    float& dishPlusThinning;   // out: a dish-only cover's thickness plus thinning [in | mm]
    float& dish;               // out: a dish-only cover's thickness [in | mm]
    float& thinning;           // out: the forming-thinning allowance [in | mm]
    float extra;               // thickness x added to the result [in | mm]
};
// Required thickness of a head by its type: EN 13445-3 7.4.3 (sphere), 7.5
// (dished ends), 7.6 (cones) and clause 10 (flat ends), and ASME VIII-1 Appendix
// 1-6 for the dish of a dish-only cover (t = 5PL/6S).
void B_SEMITK(const HeadFormula& head);
// Maximum allowable pressure of a head or cylinder of (corroded) thickness e.
void B_ENDPRS(float type, float f, float z, float e, float traced5, float de, float di, float cOrAngle,
              float traced9, float radius, float fb, float& meanDiameter, float& pmax);
// Beta of torispherical ends; r/Di above 0.2 takes the 0.2 value.
void B_ENBETA(float e, float di, float crownRadius, float knuckleRadius, float& beta);
// Forming-thinning allowance a of a formed head of thickness t (component CURCMP).
void B_HDTHIN(float t, float& a);
// Linear interpolation in x[0..n-1] ascending / y[0..n-1]; outside the table the
// mode's end values (1: 0.908 / 0.625, 2: 0.55 / 0.08, 3: - / 1.0, else 0).
// mode is reset to 0.
float TableInterpolation(float x, const float* xs, const float* ys, std::int64_t n, std::int64_t& mode);
// K1 of an ellipsoidal head by D/2h (0 outside 1.0 to 3.0).
float EllipseFactorK1(float ratio);
// Library routines of the family that nothing calls.
void FlatEndC1(float fs, float p, float di, float es, float& c1);
void FlatEndC2(float f, float p, float di, float es, float& c2, float rho, float& fMin, float& fs,
               std::int64_t cylinderIndex);
void CurveFitA(float x, float& y, float& second);
void CurveFitB(float x, float& y);
void CurveFitC(float x, float& y);

// ---- Cylinder thickness by design code (cylinder_thickness.cpp) ---------------

// What B_BCYLX designs or rates a cylinder for; the references are the
// caller's values it writes back.
struct CylinderWall {
    std::int64_t component;      // component number (made the current one when above 0)
    float givenStress;           // allowable stress the user gives, 0 or less: the material's [psi | N/mm2]
    float pressure;              // internal design pressure P [psi | N/mm2]
    float temperature;           // design temperature T [F | C]
    float& radiography;          // radiography category 1 to 3, raised where the code asks
    float corrosionAllowance;    // CA [in | mm]; -1 asks for the material's default
    float& efficiency;           // joint efficiency E; 0: found here and written back
    float& material;             // material number, written back when a substitute is taken
    float givenThickness;        // thickness to rate [in | mm]; 0 designs the wall
    float insideDiameter;        // [in | mm], the basis when the outside diameter is not above 0
    float outsideDiameter;       // [in | mm], governs when above 0
    float nozzleBasisThickness;  // a nozzle neck only: UG-45's t_b1 of the part it sits on, uncorroded [in | mm]
    float temaClass;             // TEMA class (4: no TEMA minimum)
    float option;                // 7 leaves out the given-thickness checks
    float ambientTemperature;    // temperature of the ambient allowable [F | C]; 0: the reference one
    float minimumThickness;      // lower bound of the thickness [in | mm]: the external-pressure one on a repeat
    float& code;                 // receives the design code in force
    float codapRadiography;      // under CODAP: 1, 2, 3 give radiography categories 3, 2, 1
    float endFlag;               // end flag of B_CMPFLG (1 for tubes)
    float extraAllowance;        // allowance added for material class 51 [in | mm]
};
// Required and chosen wall of a cylinder under internal pressure by the design
// code in force (ASME VIII-1 UG-27(c) and UG-45 for nozzle necks, ASME VIII-2
// 4.3.3, CODAP, EN 13445-3 7.4.2), with TEMA's minimum wall; fills records 1
// and 3 of work.
void B_BCYLX(const CylinderWall& wall, WorkRecord& work);
// Circumferential-stress thickness (ri wins when both radii are set).
float B_ENCYLT(float p, float ro, float ri, float s, float e, float c1, float c2);
// Longitudinal-stress thickness; 0 when ri is not above 0.
float B_CYLTH2(float p, float ri, float s, float e, float c1, float c2);
// TEMA minimum shell thickness in inches.
void B_STDPIP(float temaClass, std::int64_t pipeFlag, std::int64_t nominalSize, std::int64_t materialCode,
              float& out);
// End flag (1 or 0) of a component.
void B_CMPFLG(std::int64_t component, float& flag);

// ---- Head and cover thickness (cover_thickness.cpp) ---------------------------

// What B_BCOVX designs or rates a head or cover for; the references are the
// caller's values it writes back.
struct HeadWall {
    std::int64_t component;      // component k
    float givenStress;           // allowable stress the user gives, 0: the material's [psi | N/mm2]
    float pressure;              // internal design pressure P [psi | N/mm2]
    float temperature;           // design temperature T [F | C]
    float& radiography;          // radiography category (0 taken as 1), raised where the code asks
    float& corrosionAllowance;   // CA [in | mm]; -1 asks for the material's default, which comes back
    float& efficiency;           // joint efficiency E; 0: found here and written back
    float& material;             // material number; 0 when both alternative materials fail
    float givenThickness;        // thickness to rate [in | mm]; 0 designs the head
    float insideDiameter;        // Di [in | mm]; 0: the outside diameter is the basis
    float outsideDiameter;       // Do [in | mm]
    float type;                  // head type: 2 ellipsoidal, 3 torispherical, 4 flat, 5 dish only, 6 conical, 7 hemispherical
    float crownPercent;          // crown radius, percent of the diameter (torispherical)
    float knucklePercent;        // knuckle radius, percent of the diameter
    float shape;                 // ellipse ratio (type 2), half-angle [deg] (type 6), flat-cover factor (type 4)
    float temaClass;             // TEMA class (4: no TEMA minimums)
    float secondTemperature;     // temperature of the ambient allowable [F | C]; 0: ambient
    float thicknessOverride;     // above 0: the chosen thickness is replaced by the given one
    float minimumThickness;      // tx [in | mm]; 0: 1.1 x (CA + the extra allowance)
    float& code;                 // receives the design code in force
    float endFlag;               // end flag F of B_CMPFLG
    float extraAllowance;        // added to CA in the radii [in | mm]
};
// Required and chosen thickness of a formed head, flat cover or cone under
// internal pressure by the design code in force (ASME VIII-1 UG-32, UG-34 and
// Appendix 1-4, ASME VIII-2 4.3, CODAP, EN 13445-3 clauses 7.5 to 7.7 and 10),
// with TEMA's minimum; fills records 1 and 3 of work.
void B_BCOVX(const HeadWall& head, WorkRecord& work);

// ---- External pressure (external_pressure.cpp) --------------------------------

// The external-pressure check of a cylinder, head or cover (B_ENEXTP; the
// bellows of component 115 are their joint's), with the wall taken from the
// component's geometry block: its words go into work (word 51 on of record 1,
// words 1 to 20 of record 2). length: the unsupported length [in | mm]; pe:
// the external design pressure [psi | N/mm2]; temperature [F | C], which a
// head (components 5 to 7) keeps as its second temperature when it has none.
void B_EPCAL(std::int64_t component, float length, float pe, float temperature, WorkRecord& work);
void B_ENEXTP(std::int64_t component, float length, float pe);

// ---- Stiffening rings and the cone small-end junction (rings.cpp) -------------

void B_RNGDAT(std::int64_t component);
// The cone-cylinder junction of a ring row (component 186: side 1, 188: side 2,
// any other: the side of the last call), EN 13445-3 7.6 (the small end) with the junction's
// stored cone and cylinder words; its words are left in record 2 of the work
// record. result: the raised cylinder thickness [in | mm], 0 when the wall is
// thick enough or in mode 1, which only asks that nothing be filled.
void B_ITRTHK(float mode, float& result, float component);

// ---- One cylinder, one head or cover (cylinder.cpp, head_cover.cpp) -----------

void B_CYLNDR(std::int64_t component, std::int64_t side, float tb1);
// B_CYLNDR for the outer cylinder of the thick-walled expansion joint, which the
// fixed-tubesheet sweep sizes once per joint design: a call that reads what an
// earlier one of the run read gets that call's answer (records, Master Array
// cells, stored record). Any other call goes to B_CYLNDR.
void JointOuterCylinder(std::int64_t component, std::int64_t side, float tb1);
// The kept answers are the run's own.
void ResetJointOuterCylinderRun();
// What that call reads besides the run settings: its Master Array cells and
// job items, the change text, the routine tag and the property text. Taken
// when a joint design settles its wall, put back when the wall is rated.
struct JointCylinderInputs {
    Array1<float, 25> cells{};
    float change = 0.0f;
    Text<4> tag{};
    Text<80> name{};
};
JointCylinderInputs JointOuterCylinderInputs();
void PutJointOuterCylinderInputs(const JointCylinderInputs& inputs);
void B_HDCOVR(std::int64_t component, std::int64_t side);

// ---- Shell section (shell.cpp) ------------------------------------------------

void B_EXJDRV(std::int64_t component);
void B_CY96DM(float shellOd, float& od, float shellThickness, float thickness, float required, float material,
              float p, float s, float increment, float& b, float& c2, float& c3, float& tc, float& gap, float ca,
              std::int64_t& closureType, float tcLimit);
void B_CMPTKS(std::int64_t k, float& a, float e, float& r, float& s, float& out);

// ---- Front and rear heads (heads.cpp) -----------------------------------------

void B_NOZSID(float& flag, float side);

// ---- Inside floating head: declared here, built with the floating head ---------

void B_IFHFL();

}  // namespace pyrle
