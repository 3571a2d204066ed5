// Low-fin tubes: the root diameter (at the foot of the fins) and the root wall
// (under the fins), from the tables of standard low-fin tubes or from a general
// rule by the fins per inch.
#pragma once

#include <cstdint>

namespace pyrle {

// Inputs: outside diameter, wall (job units), fins per inch, fin height (0 when
// not given), fin thickness, and one further input the tables do not use.
// Results: fin height, fin thickness, further fin values (inside diameter under
// the fins, surface values), root diameter, and the root wall last. The tube
// type is cells::TubeTypeGiven(): 3 to 7 and 8 to 18 look in the two tables, 2 and a tube
// the tables do not hold take the general rule.
void B_FINGEO(float& outsideDiameter, float& wall, float& finsPerInch, float& finHeight,
              float& finThickness, float& further, float& finHeightOut, float& finThicknessOut,
              float& result9, float& result10, float& rootDiameter, float& insideDiameter,
              float& result13, float& result14, float& result15, float& result16, float& rootWall);

// The tables of standard low-fin tubes: 19, 26 and 40 fins per inch (tube types 8
// to 18), and 26, 28, 30, 36 and 43 fins per inch (tube types 3 to 7). Outside
// diameter and wall in inches; the results in job units. status 0 when a row
// was found, -1 when none (the results other than the fin thickness are then
// left alone); unknownDiameter := 1 with message 874 when the outside diameter
// is of no class of the table.
void B_FINTB1(float& outsideDiameter, float& wall, float& finsPerInch, float& finHeight,
              float& finThickness, float& result9, float& result10, float& rootDiameter,
              float& insideDiameter, float& result13, float& result14, float& result15,
              std::int64_t& status, float& rootWall, float& unknownDiameter);
void B_FINTB2(float& outsideDiameter, float& wall, float& finsPerInch, float& finHeight,
              float& finThickness, float& result9, float& result10, float& rootDiameter,
              float& insideDiameter, float& result13, float& result14, float& result15,
              std::int64_t& status, float& rootWall, float& unknownDiameter);

}  // namespace pyrle
