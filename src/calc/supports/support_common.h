// What the support calculations share: material values through PROP, and
// arithmetic that never hands a NaN to a check.
#pragma once

#include <cmath>
#include <cstdint>

namespace pyrle {

// PROPRES word 1 for a property code, material and temperature (PROP may
// change the temperature it is given, so it gets a copy).
float EngineSupportProperty(std::int64_t code, float material, float temperature);

namespace support {

// a / b; 0 when b is 0 or the quotient is not a number.
inline double quot(double a, double b) {
    if (b == 0.0) return 0.0;
    const double q = a / b;
    return std::isfinite(q) ? q : 0.0;
}
// The square root of x; 0 for x of 0 or less (or not a number).
inline double root(double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }
// v as a stored word: 0 when it is not a number, so no NaN reaches a record.
inline float stored(double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; }
// The load case of the supports (input item 97): 1 the larger of wind and
// seismic, 2 none, 3 wind, 4 seismic. A job that names none takes the
// installation's default (run settings word 230) and, without one, the
// larger of wind and seismic: the supports are never left without the
// governing load their wind and seismic section forms unless asked.
inline int SupportLoadCase(float item97, float standardDefault) {
    const auto inRange = [](float v) { return v >= 1.0f && v < 5.0f; };
    if (inRange(item97)) return static_cast<int>(item97);
    if (inRange(standardDefault)) return static_cast<int>(standardDefault);
    return 1;
}
// The same for the job in hand.
int SupportLoadCase();
// The governing load per support of the wind and seismic section for the load
// case: cells::GoverningSupportLoad the larger, cells::WindSupportLoad
// wind, cells::SeismicSupportLoad seismic.
double GoverningSupportLoad();

// The depth of the formed cover (5, 6 or 7) that closes an end of the unit, as
// the head calculation formed it (the corroded inside depth); 0 for a flat
// cover or none. Not the cover's place in the layout, which holds its flanges
// and cylinder too.
double ClosingHeadDepth(int cover);

// The front channel (the front head cylinder), its cover, flanges, pass
// partition and nozzles hang beyond saddle 1 of an exchanger, outside the
// shell the saddle checks measure: their own weight and the moment it makes
// over a saddle at the given position (job units: lb, N or kg, and that times
// the job's length), the arm the moment over the weight. Parts that do not lie
// ahead of the saddle add nothing; a unit without tubesheets has none (its
// front cover closes the shell as head 1).
struct FrontOverhang {
    double weight = 0.0, arm = 0.0, moment = 0.0;
};
FrontOverhang FrontOverhangAt(double saddlePosition);

// Posts a warning under the given component, which stays current afterwards.
void warn(std::int64_t component, std::int64_t message, float v1 = 0.0f, float v2 = 0.0f);

}  // namespace support
}  // namespace pyrle
