// The lifting lugs (components 8 to 10): the pieces their tests drive
// directly.
#pragma once

#include <cstdint>

namespace pyrle {

// The allowable stress (code 5) and yield strength (code 6) of a material at a
// temperature. Held in one pointer so that a test can put fixed values in
// place of the databank; it starts out asking PROP.
using LugProperty = float (*)(std::int64_t code, float material, float temperature);
LugProperty& lugProperty();

// A row of the standard lug table, in inches and pounds, with the dimension
// set that goes with it.
struct LugRow {
    double rated = 0, weld = 0, thickness = 0;
    double m = 0, K = 0, h = 0, l = 0;
};
// The first row whose limit lies above the design load G per lug; beyond the
// table the rated load, weld and thickness are 0 with the larger dimensions.
LugRow StandardLugRow(double G);

// Thickness steps of 1/16 in before the lug keeps what it has: far beyond any
// lug of the table.
constexpr int LugThicknessSteps = 1000;

// Sizes the lug of one position (8, 9 or 10): host material, host side design
// temperature, lifted weight, host outside diameter and thickness, position;
// the lug thickness, width and number of lugs come back (job units), the lug
// material goes in.
void B_LUGDIM(float hostMaterial, float hostTemperature, float W, float hostOD, float hostThickness,
              std::int64_t position, float& thicknessOut, float& widthOut, float& countOut, float lugMaterial);

}  // namespace pyrle
