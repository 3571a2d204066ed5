// Placeholder until built.
#include "calc/shells/pressure_parts.h"

namespace pyrle {

void B_SEMITK(float, float, float, float, float, float, float, float, float, float, float, float, float, float,
              float&, float, float, float&, float&, float, float&, float) {}
void B_ENDPRS(float, float, float, float, float, float, float, float, float, float, float, float&, float&) {}
void B_ENBETA(float, float, float, float, float&) {}
void B_HDTHIN(float, float& a) { a = 0.0f; }
float TableInterpolation(float, const float*, const float*, std::int64_t, std::int64_t& mode) {
    mode = 0;
    return 0.0f;
}
float EllipseFactorK1(float) { return 0.0f; }
void FlatEndC1(float, float, float, float, float&) {}
void FlatEndC2(float, float, float, float, float&, float, float&, float&, std::int64_t) {}
void CurveFitA(float, float&, float&) {}
void CurveFitB(float, float&) {}
void CurveFitC(float, float&) {}

}  // namespace pyrle
