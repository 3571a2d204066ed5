// The double tubesheet (B_BNDPRP of tubesheets.h): the material look-ups go
// through one table so that a test can answer them; it starts out holding the
// real service.
#pragma once

#include <cstdint>

namespace pyrle {

struct DoubleTubesheetCalls {
    void (*prop)(std::int64_t code, float material, float& temperature, float thickness, float diameter);
};
extern DoubleTubesheetCalls doubleTubesheetCalls;
DoubleTubesheetCalls defaultDoubleTubesheetCalls();

// The raising loops of the connecting element stop at this thickness (in
// inches, times the length factor) when its stress never comes within the
// allowable, as with an allowable of 0; the loop's message says so.
inline constexpr float kConnectingThicknessLimit = 12.0f;

}  // namespace pyrle
