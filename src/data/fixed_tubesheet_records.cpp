#include "data/fixed_tubesheet_records.h"

#include <algorithm>

#include "data/master.h"
#include "data/words.h"

namespace pyrle {

TshRes TSHRES;
FxTsCm FXTSCM;

float tubesheetGroove(std::int64_t component) {
    if (MASTARR(component + 4, ZTKS) > 0.0f) return 0.0f;
    return std::max(MASTARR(component, col::Recess), 0.0f);
}

float fixedPlateTemaAllowance(std::int64_t component, float shellSide, float frontTubeSide) {
    // The plates of a double tubesheet take their allowances by their own rule.
    const bool doublePlates = TSPAIR() >= 2.0f && TSPAIR() <= 4.0f;
    if (component != comp::RearTubesheet || doublePlates) return shellSide + frontTubeSide;
    const float ct = std::max(MASTARR(comp::TubeSideTubesheetData, ZDIMB), 0.0f);
    return shellSide + std::max(ct, tubesheetGroove(component));
}

}  // namespace pyrle
