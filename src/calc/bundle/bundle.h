// Tube bundle and tube layout: what the calculation section calls.
#pragma once

namespace pyrle {

// Tube bundle and tube layout (components 38, 39, 43, 46).
void B_BUNDLE();
// Baffle tube-hole diameter and clearance.
void B_BAFHOL();
// Tube-layout scratch files 73 and 74.
void B_SAVE73();
// The baffle outside diameter, and from it the outside diameter of the rear
// head cylinder of a pull-through floating head, MASTARR(3,3).
void B_BAFOTL();

// The unsupported tube span, its end factor and their product, the effective
// buckling length, also kept in MASTARR(38,31), (38,25) and (38,26); the last
// argument is the front tubesheet's thickness.
void B_BAFSPC(float& span, float& endFactor, float& effectiveLength, float tubesheetThickness);

}  // namespace pyrle
