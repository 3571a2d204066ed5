// The geometry and allowance rules and the untubed band that the tubesheet
// section driver applies at fixed points of each cycle.
#pragma once

namespace pyrle {

// The allowances of one tubesheet in force for the thickness choice.
struct SideAllowances {
    float cs = 0.0f;    // shell-side corrosion allowance
    float ct = 0.0f;    // tube-side corrosion allowance
    float r = 0.0f;     // recess counted as an allowance
    float aMax = 0.0f;  // the larger of ct and r
    float at = 0.0f;    // tube-side allowance
    float r0 = 0.0f;    // bare recess: r when there is no tube-side corrosion allowance
    float g = 0.0f;     // recess default
};
struct TubesheetAllowances {
    SideAllowances front, rear;
};

// Outside diameters of both tubesheets.
void TubesheetDiameters();
// Corrosion allowances, recesses, tube-side allowances and cladding defaults.
TubesheetAllowances TubesheetAllowanceRules();
// Design and mean metal temperatures of the tubesheets when not given.
void TubesheetTemperatures();
// Shell-side and tube-side lands.
void TubesheetLands();
// Face steps, recess and cladding diameters, and the floating-head values of S
// and T rear heads.
void TubesheetFaceSteps();
// The ring of a W rear head and the copies to the cladding rows.
void TubesheetRingAndCopies();
// The plate thickness of the untubed band of both tubesheets.
void UntubedBand();

}  // namespace pyrle
