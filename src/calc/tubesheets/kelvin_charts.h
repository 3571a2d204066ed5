// Kelvin functions and the digitised chart factors of the code-rule tubesheet
// calculations. All arguments by reference; a chart factor routine sets a
// negative argument to 0 in the caller's variable.
#pragma once

#include <array>
#include <cstdint>

namespace pyrle {

// k! for k = 0 to 30.
void B_KLVCOF(std::int64_t& k, double& factorial);
float B_KBER(double& x);
float B_KBEI(double& x);
float B_KBERP(double& x);
float B_KBEIP(double& x);
// ber, bei, ber' and bei' at x, each the value its own call gives.
std::array<float, 4> KelvinAtOnce(double x);
// The same four, or ber' and bei' alone, worked afresh and not kept: for
// points no later call asks again (a search's trial points).
std::array<float, 4> KelvinFresh(double x);
std::array<float, 2> KelvinSlopesFresh(double x);
float B_TSCHT1(float& xa, float& p);
float B_TSCHT2(float& xa, float& p);
float B_TSCHT3(float& xa, float& p);

}  // namespace pyrle
