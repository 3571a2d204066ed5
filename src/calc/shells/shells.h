// Shells, cones, heads and covers: what the calculation section calls.
#pragma once

namespace pyrle {

// Shell cylinder and its related parts; works with the shell length (the
// external-pressure length, col::ExternalPressureLength, of the shell cylinder).
void B_SHELL();
// Cone or kettle belt (components 126, 127 and their stiffening rings).
void B_CONKET();
// The kettle cylinder's own length [in | mm] (given, else from the tubes),
// whatever its external-pressure design length holds.
double KettleCylinderOwnLength();
// Tubes (component 38).
void B_TUBSET();
// Front head: cylinder 2, cover 5, rings 185 and 186; writes cells::FrontHeadRerun().
void B_FRHEAD();
// Rear head: cylinder 3, cover 6, rings 187 and 188; writes cells::RearHeadRerun().
void B_REHEAD();

// A floating-head unit whose inside floating head (B_IFHFL) designs cover 6.
bool InsideFloatingHead();

}  // namespace pyrle
