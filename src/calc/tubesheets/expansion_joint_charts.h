// The chart factor of the thick-walled expansion joint: the two 10 x 10
// charts and the factor that combines them with the length and power terms.
// Used by the joint analysis only.
#pragma once

namespace pyrle {

// Reads the knuckle-correction charts at (x, y). The value is written; the
// out-of-chart mark of the joint (col::FirstChartOutOfRange or
// col::SecondChartOutOfRange of the expansion joint's row) is set to 1.0 when
// (x, y) lies outside 1.5..8 by 0.05..1.0, else 0.
void B_EXJCH1(float& x, float& y, float& value);
void B_EXJCH2(float& x, float& y, float& value);

// The chart factor f of the joint whose analysis words COMPRSLT set A holds
// (record 5 words 17, 24, 25, 35; record 4 words 32 to 39); also left in
// record 6 word 4 with its working values in record 6. Not bounded here.
void B_EXJFAC(float& f);

// The length correction g(q) of a short shell element, q = length / d.
double exjLengthCorrection(double q);

}  // namespace pyrle
