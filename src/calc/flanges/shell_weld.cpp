// B_FLWELD: the weld that attaches the shell to its flange, and the weld cells
// of the Master Array that the flange routines and report pages share.
#include <algorithm>

#include "calc/flanges/flanges.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "services/engineering.h"

namespace pyrle {

void B_FLWELD(float& weld, float shellThickness, float mateThickness, float& lengthTerm, float& legDefault,
              float& fillet, float& flag) {
    float type = INPARR(in::TubesheetWeldType);
    if (type == 0.0f) type = MASTARR(comp::FrontTubesheet, col::Type) == 1.0f ? 10.0f : 3.0f;
    cells::ShellWeldSketch() = type;

    if (type == 1.0f || type == 5.0f || type == 8.0f || type == 9.0f || type == 13.0f) legDefault = 0.0f;
    const float x = legDefault;

    const float g = MASTARR(comp::ShellCylinder, col::BandThickness) > 0.0f ? MASTARR(comp::ShellCylinder, col::BandThickness) - MASTARR(comp::ShellCylinder, col::BandAllowance) : shellThickness;
    lengthTerm = 2.0f * g - x;
    flag = 0.0f;

    fillet = type < 9.0f ? 0.0f : std::min(0.7f * g, 1.4f * mateThickness);

    const float y = B_RNDUP(std::max(g - x, fillet / 0.707f), 1.0f, RUNSET(run::ThicknessIncrement));
    const float minimum = weld > 0.0f && weld < RUNSET(run::ThreeSixteenthsInchOr5mm) ? weld : RUNSET(run::ThreeSixteenthsInchOr5mm);

    if (INPARR(in::ShellWeldLegGiven) > 0.0f) {
        weld = INPARR(in::ShellWeldLegGiven);
    } else {
        weld = y >= minimum ? y : RUNSET(run::ThreeSixteenthsInchOr5mm);
    }
    cells::TubesheetWeldLeg() = weld;

    if (type >= 9.0f && type <= 11.0f) lengthTerm = g + cells::TubesheetWeldLeg();
    cells::ShellWeldLengthTerm() = lengthTerm;
    cells::ShellWeldLegDefault() = legDefault;
    cells::ShellWeldFillet() = fillet;
}

float FlangeWeldLeg(float type, float g0, float given, float L, float increment) {
    if (given > 0.0f) return given;
    const auto up = [increment](float x) { return B_RNDUP(x, 1.0f, increment); };
    float leg = std::max(0.354f * L, g0 / 0.707f);
    if (type == 16.0f || type == 17.0f) leg = up(0.7f * g0 / 0.707f);
    if (type == 19.0f) leg = 1.5f * g0;
    return up(leg);
}

}  // namespace pyrle
