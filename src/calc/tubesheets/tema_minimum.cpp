// The TEMA minimum tubesheet thickness and the thickness of a tubesheet's
// flanged extension.
#include <algorithm>
#include <cmath>

#include "calc/tubesheets/tema_rules.h"
#include "services/engineering.h"

namespace pyrle {

void B_TEMTST(std::int64_t& tubesheetClass, float& corrosionAllowance, float& tubeOd, float& minimum) {
    if (tubesheetClass <= 0) return;
    if (tubesheetClass >= 4) tubesheetClass = 2;
    const float u = RunLengthFactor();
    const float d = tubeOd;
    float m = 1.25f * u;
    if (d <= u) {
        m = 0.75f * d;
    } else if (d <= 1.25f * u) {
        m = 0.875f * u;
    } else if (d <= 1.5f * u) {
        m = u;
    }
    const float floor = 0.75f * u;
    switch (tubesheetClass) {
        case 1: minimum = m + corrosionAllowance < floor ? floor - corrosionAllowance : m; break;
        case 3: minimum = d + corrosionAllowance < floor ? floor - corrosionAllowance : d; break;
        default: minimum = m; break;
    }
}

void B_TSFXTT(float& outsideDiameter, float& m1, float& m2, float& gDiameter, float& stress,
              float& moment, float& stressOut, float& thickness) {
    moment = std::max(m1, m2);
    stressOut = stress;
    thickness = 0.0f;
    const float A = outsideDiameter;
    const float G = gDiameter;
    const float S = stress;
    if (!(A > G && G > 0.0f && S > 0.0f)) return;
    const float K = A / G;
    const float ratio = moment * ((3.71f * K * std::log(K) + K) * K - 1.0f) / (S * (A - G) * (1.86f * K * K + 1.0f));
    if (!(ratio >= 0.0f) || !std::isfinite(ratio)) return;
    thickness = 0.98f * std::sqrt(ratio);
}

}  // namespace pyrle
