// Supports, vessel loads, weights and end-of-run checks: what the calculation
// section calls.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace pyrle {

// Overall dimensions and baffle spacing.
void B_OVRDIM();
// Support dimensions of horizontal vessels with supports.
void B_SUPDIM();
// Vessel dimensions.
void B_MSCDIM();
// Weights and centre of gravity.
void B_MASS2();
// Wind and seismic loads. supportValue is shared with B_VERSUP; windFlag 1.0
// asks for the second pass of the calculation section.
void B_WINDQU(float& supportValue, float& windFlag);
// Vertical supports: takes the support value of B_WINDQU, returns the new one.
void B_VERSUP(float& supportValue, float& newValue);
// The support ring (option 3) and the skirt (option 4) of a vertical vessel.
void BDVSRING();
void B_VSCALC();
// Design external loads table.
void B_DESLDS();
// Saddle supports (component 47); sets the saddle row's col::SaddlesFail.
void B_SADDLE();
// What the saddle placing hands to the saddle stress calculation and takes
// back. Lengths in the job's unit [in | mm], forces [lb | N] unless marked,
// stresses [psi | N/mm2]; the records are the first 50 words of record 1 of
// each component as the placing restored it.
struct SaddleStressArgs {
    std::span<const float, 50> shell;  // the shell cylinder (the kettle shell on a kettle)
    std::span<const float, 50> headA;  // the front head cover, end A
    std::span<const float, 50> headB;  // the shell cover or rear head cover, end B
    float designPressure;              // shell-side design pressure [psi | bar]
    float temperature;                 // shell-side design temperature [F | C]
    float shellLength;                 // L between the shell's ends
    float saddleAngle;                 // theta [deg]
    float saddleWidth;                 // b, along the axis
    float wearPlateGiven;              // the job's wear-plate thickness, 0 none
    float distanceA, distanceB;        // saddle A (B) from its shell end; a moved saddle's come back
    float reactionA, reactionB;        // saddle reactions [lb]; the calculation's come back
    float vesselWeight;                // the weighed unit
    float yield, allowable;            // the shell's; 0 asks the calculation to look them up
    float headDepthA, headDepthB;      // H1, H2 of the heads that close the shell
    float headCodeA, headCodeB;        // 1 ellipsoidal, 2 torispherical, 3 hemispherical, 99 kettle, else none
    std::array<std::int64_t, 2> moved;  // 1 (2) when saddle A (B) was moved; only ever raised
    // The shell's external design pressure Pe and allowable external pressure
    // Pa as its cylinder calculation stored them [psi | N/mm2]; 0 without a vacuum.
    float externalPressure = 0.0f, allowableExternal = 0.0f;
};
// Saddle stresses by Zick's method with the EN 13445-3 clause 16.8 checks,
// called by B_SADDLE.
void B_ZICCAL(SaddleStressArgs& args);
// Saddle sizing: value is compared with cells::SupportHeightOrSaddleWidth by the
// caller; writes the saddle row's col::WearPlateWidth and that cell.
void B_SADSIZ(float& value);
// Saddle stresses by the second method.
void B_SUPCD2();
// The remedy of a horn that fails the second method at either saddle, as the
// sizing takes for its own checks: a wear plate first, then a saddle wider by
// the plate increment (not where the job gives the base width or keeps the
// saddle). False when the horn passes or nothing is left to change. B_SUPCD2
// takes it for a sized saddle and marks SADKEEP.hornAgain for its caller.
bool SaddleHornRemedy();
// Post-weld heat treatment and minimum design metal temperature (design code 1).
void B_PWHT();
void B_MNDTMP();
// Pass over all components after the loop: side codes and governing values.
void B_CMPSCN();
// The side a component belongs to before the scan resolves nozzles and bolting:
// 1 shell side, 2 tube side, 4 a nozzle part (its host decides), 5 a bolt set,
// 0 none.
std::int64_t ComponentDefaultSide(int c);
// Lifting lugs (components 8 to 10).
void B_LIFTGE();
// High-pressure closures (front head cylinder of type 34).
void B_DCLOSE();
// Checks after the calculation loop.
void B_POSTCK();
// Recomputed values into the stored copies of every component.
void B_CMPCPY();
// Result keys of the rear head cover.
void B_EXPRCV();
// End checks of design codes 1 and 4.
void B_ENDCKA();
void B_ENDCKE();

}  // namespace pyrle

namespace pyrle {

// Kettle lengths and nozzle positions (exchanger type 4), called by B_OVRDIM
// with the extent of shell flange 21 and its counted value (both rounded in
// place), the tubesheet offset and the front tubesheet's face allowance.
void B_KETDIM(float& flange21Extent, float& flange21Counted, float tubesheetOffset, float faceAllowance);
// Standard saddle by outside diameter, all in millimetres: message 125 beyond
// the table.
void B_SADTAB(float od, float& chord, float& boltSpacing, float& width, float& innerWidth, float& ribs,
              float& web, float& boltHole, float& basePlate);

}  // namespace pyrle

namespace pyrle {

// The pass turn-around area of a floating-head exchanger's rear cover (types
// 2, 3 and 5) against the tube flow area per pass: message 18 (and note 857
// for types 3 and 5) when short; the record TSASRES.turnAround. Types 2 and 3
// write their dish radius; flangeThickness is not used.
void B_FLAREA(float tubeOD, float tubeWall, float tubeCount, float coverThickness, float coverOD,
              float& dishRadius, float flangeThickness);
// The nut allowance added to a bolt length, by the bolt diameter, times the
// length factor (1 or 25.4).
float NutAllowance(float boltDiameter, float lengthFactor);

// True when a material name (its first 80 characters) reads "pipe" from its
// first "p" and "Wld" from its first "W": welded pipe, for the end checks.
bool WeldedPipeName(std::string_view name);

}  // namespace pyrle
