// The side values of the assignment (B_ASGJEF) and its last step (B_ASGMSC):
// which components the job's head and shell types keep, and the checks of the
// assembled input.
#include "input/assign_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assignment.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr std::array<std::int64_t, 108> kFlagList = {
    1479, 4067, 4073, 4106, 4136, 4162, 4169, 4175, 4191, 4354, 4418, 4420, 4439, 4477, 4505,
    4549, 4580, 4642, 4643, 4674, 4703, 4745, 4769, 4795, 4816, 4848, 4874, 4903, 4989, 4998,
    5009, 5092, 5759, 5773, 5785, 5802, 5819, 5835, 5855, 5883, 5913, 5933, 5956, 5991, 6044,
    6070, 6099, 6143, 6216, 6255, 6295, 6308, 6314, 6342, 6354, 6380, 6395, 6427, 6436, 6447,
    6461, 6478, 6490, 7153, 7200, 7215, 7257, 7259, 7373, 7391, 7463, 7629, 7658, 7670, 7680,
    7694, 7708, 7730, 7782, 7854, 7860, 7864, 7890, 8007, 8025, 4197, 4204, 4205, 4348, 4383,
    4524, 4905, 4906, 4907, 4908, 4909, 4910, 4911, 4912, 4913, 4914, 4960, 5891, 5892, 5894,
    7300, 7462, 7976};
// Every place filled, and no number twice.
static_assert([] {
    for (std::size_t i = 0; i < kFlagList.size(); ++i) {
        if (kFlagList[i] <= 0) return false;
        for (std::size_t k = 0; k < i; ++k) {
            if (kFlagList[k] == kFlagList[i]) return false;
        }
    }
    return true;
}());

bool above0(float v) { return v > 0.0f; }

// A test pressure over a design pressure; without a usable ratio the default
// ratio 1.43 stands.
float testRatio(float given, float test, float design) {
    float ratio = given;
    if (above0(test)) ratio = above0(design) ? test / design : 0.0f;
    if (ratio == 0.0f || !std::isfinite(ratio)) ratio = 1.43f;
    return ratio;
}

void clear(std::initializer_list<std::array<int, 2>> cells) {
    for (const auto& [row, column] : cells) MASTARR(row, column) = 0.0f;
}

void oneIfNotGiven(float& v) {
    if (!above0(v)) v = 1.0f;
}

void oneIfZero(float& v) {
    if (v == 0.0f) v = 1.0f;
}

bool anyNozzleFrom(float low, float belowHigh) {
    for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
        if (MASTARR(n, col::NozzleLocation) >= low && MASTARR(n, col::NozzleLocation) < belowHigh) return true;
    }
    return false;
}

// 915 under the flange, with both values, when its outside diameter is below
// column 6 of the row it is compared with.
void flangeBelow(int flange, int row) {
    const float od = MASTARR(flange, ZOD);
    const float other = MASTARR(row, ZDIMA);
    if (above0(od) && above0(other) && od < other) {
        CURCMP() = static_cast<float>(flange);
        B_MSGPST(915, WarningKind, 0, 0, 0, od, other);
    }
}

}  // namespace

bool materialFlagged(std::int64_t material) {
    return std::find(kFlagList.begin(), kFlagList.end(), material) != kFlagList.end();
}

void B_ASGFLG(std::int64_t& material, std::int64_t& component) {
    const std::int64_t row = 43 + component;
    if (row < 1 || row > comp::MasterRows) return;
    if (materialFlagged(material)) MASTARR(row, col::MaterialFlag) = 1.0f;
}

void B_ASGJEF() {
    if (item(in::DesignCode) == 3.0f) {
        item(in::FrontFlangeKind) = std::min(item(in::FrontFlangeKind), 1.0f);
        item(in::RearFlangeKind) = std::min(item(in::RearFlangeKind), 1.0f);
    }
    MASTARR(comp::Tubes, 20) = item(51);
    MASTARR(comp::FrontBolting, ZDIMI) = item(52);
    MASTARR(comp::ShellSideTubesheetData, col::RadiographyCategory) = item(in::ShellRadiographyCategory);
    MASTARR(comp::TubeSideTubesheetData, col::RadiographyCategory) = item(in::TubeRadiographyCategory);
    int n = 55;
    for (int row : {181, 182, 183}) {
        MASTARR(row, ZDIMI) = item(n++);
        MASTARR(row, ZDIMJ) = item(n++);
    }
    n = 63;
    for (int row : {185, 188, 189, 190, 191, 192}) {
        MASTARR(row, ZDIMI) = item(n++);
        MASTARR(row, ZDIMJ) = item(n++);
    }
    cells::ShellTestRatio() = testRatio(item(in::ShellTestRatioGiven), MASTARR(comp::ShellSide, col::TestPressure), MASTARR(comp::ShellSide, col::SidePressure));
    cells::TubeTestRatio() = testRatio(item(in::TubeTestRatioGiven), MASTARR(comp::TubeSide, col::TestPressure), MASTARR(comp::TubeSide, col::SidePressure));
}

void B_ASGMSC() {
    const float u = UNITSY() <= 1.0f ? 1.0f : 25.4f;
    const float front = item(in::FrontHeadType);

    // 1-2. Head cylinders and flanges the head types ask for.
    if (front == 2.0f && item(in::FrontCoverType) != 2.0f && item(in::FrontHeadDiameterOption) == 1.0f) MASTARR(comp::FrontHeadCylinder, ZMAT) = 0.0f;
    if (item(in::RearHeadType) <= 3.0f && item(in::RearHeadDiameterOption) == 1.0f) MASTARR(comp::RearHeadCylinder, ZMAT) = 0.0f;
    if (front == 1.0f || front == 3.0f || front == 4.0f) {
        oneIfNotGiven(MASTARR(comp::FrontHeadCylinder, ZMAT));
        oneIfNotGiven(MASTARR(comp::FrontCoverFlange, ZMAT));
        item(in::FrontCoverType) = 1.0f;
    }
    if (item(in::RearHeadType) == 1.0f || item(in::RearHeadType) == 3.0f) {
        if (!above0(MASTARR(comp::RearHeadCylinder, ZMAT))) MASTARR(comp::RearHeadCylinder, ZMAT) = above0(MASTARR(comp::FrontHeadCylinder, ZMAT)) ? MASTARR(comp::FrontHeadCylinder, ZMAT) : 1.0f;
        oneIfNotGiven(MASTARR(comp::RearCoverFlange, ZMAT));
        item(in::RearCoverType) = 1.0f;
        MASTARR(comp::RearShellFlange, ZMAT) = 0.0f;
    }
    // 3. Cover flanges of covers of other types.
    if (item(in::FrontCoverType) != 1.0f) clear({{comp::FrontCoverFlange, ZMAT}, {comp::FrontCoverStandardRow, ZMAT}, {comp::FrontCoverBolting, ZMAT}, {comp::FrontCoverFlange, ZTYP}});
    if (item(in::RearCoverType) != 1.0f) clear({{comp::RearCoverFlange, ZMAT}, {comp::RearCoverStandardRow, ZMAT}, {comp::RearCoverBolting, ZMAT}, {comp::RearCoverFlange, ZTYP}});
    // 4.
    if (front == 2.0f && item(in::FrontHeadDiameterOption) == 2.0f && item(in::TubeSideLands) == 1.0f) {
        clear({{comp::FirstBodyFlange, ZMAT}, {comp::FirstBodyFlange, ZTYP}, {comp::FrontGasketRow, ZMAT}, {comp::FrontGasketRow, ZTYP}});
        if (item(in::FrontFlangeOption) != 1.0f) clear({{comp::ShellFrontFlange, ZMAT}, {comp::ShellGasketRow, ZMAT}, {comp::ShellFrontFlange, ZTYP}, {comp::FrontBolting, ZMAT}});
    }
    if (item(in::RearHeadType) == 2.0f && item(in::RearHeadDiameterOption) == 2.0f && item(in::RearFlangeOption) == 1.0f) {
        clear({{comp::FloatingHeadFlange, ZMAT}, {comp::FloatingHeadFlange, ZTYP}, {comp::RearShellFlange, ZMAT}, {comp::RearShellFlange, ZTYP}, {comp::FloatingGasketRow, ZMAT}, {comp::FloatingHeadBolting, ZMAT}});
    }
    // 5. Fixed tubesheets have no shell cover.
    if (EXCHTP() == 1.0f) clear({{comp::ShellCoverCylinder, ZMAT}, {comp::ShellCover, ZMAT}, {comp::ShellFrontFlange, ZMAT}, {comp::ShellFrontFlange, ZTYP}, {comp::LastBodyFlange, ZMAT}, {comp::LastBodyFlange, ZTYP}, {comp::ShellGasketRow, ZMAT}});
    // 6. U-tube bundle.
    if (item(in::RearHeadType) == 7.0f) {
        clear({{comp::RearHeadCylinder, ZMAT}, {comp::ShellCoverCylinder, ZMAT}, {comp::RearHeadCover, ZMAT}, {comp::RearTubesheet, ZMAT}, {comp::FloatingHeadFlange, ZMAT}, {comp::FloatingGasketRow, ZMAT}, {comp::FloatingHeadBolting, ZMAT}, {comp::ExpansionJoint, ZMAT}, {comp::ExpansionJoint, ZNO},
               {comp::ExpansionJoint, ZTYP}});
        item(in::RearHeadDiameterOption) = 1.0f;
        item(in::ExpansionJointSwitch) = 1.0f;
        oneIfNotGiven(MASTARR(comp::ShellCover, ZMAT));
        if (item(in::TubePasses) < 2.0f) {
            item(in::TubePasses) = 2.0f;
            MASTARR(comp::TubeSide, col::Passes) = 2.0f;
        }
        if (item(in::RearCoverFlangeOption) != 1.0f) clear({{comp::RearShellFlange, ZMAT}, {comp::RearShellFlange, ZTYP}, {comp::LastBodyFlange, ZMAT}, {comp::LastBodyFlange, ZTYP}, {comp::RearShellBolting, ZMAT}});
        if (item(in::ShellCoverWeldOption) == 1.0f) clear({{comp::LastBodyFlange, ZMAT}, {comp::LastBodyFlange, ZTYP}});
        if (front == 3.0f) clear({{comp::FirstBodyFlange, ZMAT}, {comp::FrontGasketRow, ZMAT}});
    }
    // 7.
    if (EXCHTP() == 1.0f && item(in::RearCoverType) == 8.0f) item(in::RearCoverType) = CURCOD() == 3.0f ? 12.0f : 3.0f;
    // 8. Rear head type 4.
    if (item(in::RearHeadType) == 4.0f) {
        item(in::RearCoverType) = std::min(item(in::RearCoverType), 1.0f);
        oneIfNotGiven(item(in::RearCylinderMaterial));
        oneIfNotGiven(MASTARR(comp::RearHeadCylinder, ZMAT));
        clear({{comp::ShellCover, ZMAT}, {comp::FloatingHeadFlange, ZMAT}, {comp::RearShellFlange, ZMAT}, {comp::LastBodyFlange, ZMAT}, {comp::FloatingGasketRow, ZMAT}});
        MASTARR(comp::RearCoverStandardRow, ZNO) = 1.0f;
    }
    const float r = item(in::RearCoverType);
    // 9. Floating heads.
    if (item(in::RearHeadType) == 5.0f) {
        oneIfZero(MASTARR(comp::ShellCoverCylinder, ZMAT));
        oneIfZero(MASTARR(comp::ShellCover, ZMAT));
        MASTARR(comp::RearHeadCylinder, ZMAT) = 0.0f;
    }
    if (item(in::RearHeadType) == 6.0f) {
        if (item(in::RearCoverFlangeOption) <= 1.0f) {
            oneIfZero(MASTARR(comp::ShellCoverCylinder, ZMAT));
            oneIfZero(MASTARR(comp::ShellCover, ZMAT));
        }
        clear({{comp::RearHeadCylinder, ZMAT}, {comp::RearHeadCylinder, ZOD}});
        if (item(in::RearCoverFlangeOption) == 2.0f) clear({{comp::RearShellFlange, ZMAT}, {comp::RearShellFlange, ZTYP}, {comp::LastBodyFlange, ZMAT}, {comp::LastBodyFlange, ZTYP}});
        if (item(in::FrontFlangeOption) == 2.0f) clear({{comp::ShellFrontFlange, ZMAT}, {comp::ShellFrontFlange, ZTYP}, {comp::ShellGasketRow, ZMAT}});
        if (EXCHTP() == 4.0f) MASTARR(comp::ShellCoverCylinder, ZMAT) = 0.0f;
    }
    // 10. Rear head type 8.
    if (item(in::RearHeadType) == 8.0f) {
        clear({{comp::ShellCoverCylinder, ZMAT}, {comp::ShellCover, ZMAT}, {comp::LastBodyFlange, ZMAT}, {comp::RearShellBolting, ZMAT}});
        EXCHTP() = 3.0f;
        MASTARR(comp::FloatingGasketRow, ZMAT) = 1326.0f;
        MASTARR(comp::RearShellStandardRow, ZMAT) = 1326.0f;
    }
    const float e = EXCHTP();
    // 11. Cover type 10: nozzles of the head move onto the cover.
    if (item(in::FrontCoverType) == 10.0f) {
        oneIfNotGiven(MASTARR(comp::FrontHeadCylinder, ZMAT));
        for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
            if (MASTARR(n, col::NozzleLocation) > 1.0f && MASTARR(n, col::NozzleLocation) < 3.0f) MASTARR(n, col::NozzleLocation) = 1.0f;
        }
    }
    if (r == 10.0f) {
        oneIfNotGiven(MASTARR(comp::RearHeadCylinder, ZMAT));
        for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
            if (MASTARR(n, col::NozzleLocation) > 7.0f && MASTARR(n, col::NozzleLocation) < 9.0f) MASTARR(n, col::NozzleLocation) = 9.0f;
        }
    }
    // 12-14. Expansion joint.
    if (e != 1.0f && MASTARR(comp::ExpansionJoint, ZTYP) >= 91.0f && MASTARR(comp::ExpansionJoint, ZTYP) <= 93.0f) MASTARR(comp::ExpansionJoint, ZMAT) = 0.0f;
    for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
        if (!above0(MASTARR(n, ZMAT))) continue;
        MASTARR(n, col::NozzleOrientation) = std::max(MASTARR(n, col::NozzleOrientation), 0.0f);
        MASTARR(n, ZDIMC) = std::max(MASTARR(n, ZDIMC), 0.0f);
    }
    if (MASTARR(comp::ShellCylinder, ZTYP) == 53.0f && !above0(MASTARR(comp::ExpansionJoint, ZMAT))) MASTARR(comp::ExpansionJoint, ZMAT) = 1.0f;
    // 15. A pitch the tubes do not fit in.
    if (above0(MASTARR(comp::Tubes, ZDIMA)) && MASTARR(comp::Tubes, ZDIMA) <= MASTARR(comp::Tubes, ZOD)) {
        MASTARR(comp::Tubes, ZDIMA) = 1.25f * MASTARR(comp::Tubes, ZOD);
        CURCMP() = static_cast<float>(comp::Tubes);
        B_MSGPST(181, WarningKind);
    }
    // 16. Rear head cylinders the rear head needs.
    if (MASTARR(comp::RearHeadCylinder, ZTYP) == 21.0f && !above0(MASTARR(comp::RearHeadCylinder, ZMAT))) MASTARR(comp::RearHeadCylinder, ZMAT) = MASTARR(comp::FrontHeadCylinder, ZMAT);
    if (e == 1.0f && MASTARR(comp::RearHeadCylinder, ZTYP) == 23.0f) {
        if (anyNozzleFrom(8.0f, 9.0f) && !above0(MASTARR(comp::RearHeadCylinder, ZMAT))) {
            float m = 1.0f;
            if (above0(MASTARR(comp::FrontHeadCover, ZMAT))) m = MASTARR(comp::FrontHeadCover, ZMAT);
            if (above0(MASTARR(comp::FrontHeadCylinder, ZMAT))) m = MASTARR(comp::FrontHeadCylinder, ZMAT);
            MASTARR(comp::RearHeadCylinder, ZMAT) = m;
        }
        MASTARR(comp::RearHeadCylinder, ZTYP) = 21.0f;
        item(in::RearHeadDiameterOption) = 2.0f;
    }
    // 17. Flanges the head combinations do without.
    if (front == 4.0f && item(in::RearHeadType) == 3.0f) {
        clear({{comp::FirstBodyFlange, ZMAT}, {comp::FloatingHeadFlange, ZMAT}, {comp::ShellFrontFlange, ZMAT}, {comp::RearShellFlange, ZMAT}, {comp::LastBodyFlange, ZMAT}, {comp::FrontGasketRow, ZMAT}, {comp::FloatingGasketRow, ZMAT}, {comp::ShellGasketRow, ZMAT}, {comp::RearShellStandardRow, ZMAT}});
    }
    if (item(in::TubeSideLands) == 1.0f) {
        clear({{comp::FirstBodyFlange, ZMAT}, {comp::FrontGasketRow, ZMAT}});
        if (front != 3.0f && item(in::FrontFlangeOption) != 1.0f) clear({{comp::ShellFrontFlange, ZMAT}, {comp::ShellGasketRow, ZMAT}});
    }
    if (item(in::RearFlangeOption) == 1.0f && item(in::RearHeadType) != 5.0f) clear({{comp::FloatingHeadFlange, ZMAT}, {comp::FloatingGasketRow, ZMAT}});
    // 18. Diameters of the main cylinders: a pipe keeps its outside diameter,
    // a rolled plate its inside diameter.
    for (int j = 1; j <= 4; ++j) {
        const float material = MASTARR(j, ZMAT);
        if (material > 100.0f) {
            float temperature = 0.0f;
            PROP(propcode::Header, material, temperature, 0.0f, 0.0f);
            const std::int64_t form = wholePart(PROPRES(4));
            if ((form == 1 || form == 25) && above0(MASTARR(j, ZOD)) && above0(MASTARR(j, col::InsideDiameter))) {
                MASTARR(j, col::InsideDiameter) = 0.0f;
            }
        } else if (above0(MASTARR(j, ZOD)) && above0(MASTARR(j, col::InsideDiameter)) && MASTARR(j, ZOD) <= 24.0f * u) {
            float od = 0.0f;
            std::int64_t size = 0;
            B_PIPSIZ(MASTARR(j, ZOD), 1, od, size);
            if (size == 0) MASTARR(j, ZOD) = 0.0f;
            else MASTARR(j, col::InsideDiameter) = 0.0f;
        }
    }
    // 19.
    for (int j = 5; j <= 7; ++j) {
        if (MASTARR(j, ZMAT) == 1102.0f) MASTARR(j, ZMAT) = 1.0f;
    }
    // 20. Baffles far smaller than the shell.
    const float shell = above0(MASTARR(comp::ShellCylinder, ZOD)) ? MASTARR(comp::ShellCylinder, ZOD) : MASTARR(comp::ShellCylinder, col::InsideDiameter);
    if (above0(shell) && above0(MASTARR(comp::Baffles, ZOD)) && MASTARR(comp::Baffles, ZOD) < shell / 2.0f) {
        B_MSGPST(463, WarningKind);
    }
    // 21.
    if (item(in::RearHeadType) == 2.0f) clear({{comp::ShellFrontFlange, ZMAT}, {comp::RearShellFlange, ZMAT}, {comp::ShellGasketRow, ZMAT}, {comp::RearShellStandardRow, ZMAT}});
    if (EXCHTP() == 5.0f) {
        clear({{comp::ShellGasketRow, ZMAT}, {comp::RearShellStandardRow, ZMAT}, {comp::RearShellBolting, ZMAT}, {comp::TubeSide, col::Passes}});
        if (item(in::FrontHeadDiameterOption) == 1.0f) MASTARR(comp::FrontHeadCylinder, ZMAT) = 0.0f;
        if (item(in::RearHeadDiameterOption) == 1.0f) MASTARR(comp::RearHeadCylinder, ZMAT) = 0.0f;
    }
    // 22.
    if (item(in::TubesheetOptimization) == 3.0f && above0(MASTARR(comp::FrontHeadCylinder, ZTKS))) {
        item(in::TubesheetOptimization) = 0.0f;
        clear({{comp::FrontHeadCylinder, col::CodeChannelThickness}, {comp::RearHeadCylinder, col::CodeChannelThickness}});
        B_MSGPST(741, NoteKind);
    }
    // 23.
    if (wholePart(DesignCodeSpec()) == 4 && item(in::RearHeadType) == 2.0f) item(in::RearHeadDiameterOption) = 2.0f;
    if (item(in::ShellType) == 6.0f && item(in::RearHeadType) == 5.0f && item(in::RearCoverFlangeOption) == 2.0f) {
        clear({{comp::RearShellFlange, ZMAT}, {comp::RearShellFlange, ZTYP}, {comp::LastBodyFlange, ZMAT}});
    }
    // 24.
    MASTARR(comp::ShellNozzleStandardRow, col::NozzleStandard) = item(in::ShellNozzleStandard);
    MASTARR(comp::TubeNozzleStandardRow, col::NozzleStandard) = item(in::TubeNozzleStandard);
    // 25.
    if (EXCHTP() == 1.0f && ((front == 1.0f && item(in::RearHeadType) == 3.0f) ||
                             (front == 4.0f && item(in::RearHeadType) == 1.0f))) {
        B_MSGPST(912, NoteKind);
    }
    // 26. Body flange outside diameters against their bolt-group rows.
    const float rear = item(in::RearHeadType);
    if (rear == 7.0f) {
        flangeBelow(17, 101);
        flangeBelow(21, 101);
    } else if (rear == 1.0f || rear == 2.0f) {
        flangeBelow(17, 101);
        flangeBelow(18, 102);
    } else if (rear == 3.0f) {
        flangeBelow(19, 103);
        flangeBelow(20, 104);
    } else if (rear == 5.0f || rear == 6.0f) {
        flangeBelow(17, 101);
        flangeBelow(21, 101);
        flangeBelow(18, 102);
        flangeBelow(23, 105);
    }
    // 27.
    const bool option238 = item(in::LargeOpeningRule) == 2.0f;
    const bool option1685 = item(in::LargeOpeningRuleNozzles) == 2.0f;
    if (option238 || option1685) {
        if (option238) item(in::LargeOpeningRule) = 0.0f;
        if (option1685) item(in::LargeOpeningRuleNozzles) = 0.0f;
        if (item(in::CodeEditionChoice) != 1.0f) {
            item(in::CodeEditionChoice) = 2.0f;
            B_MSGPST(925, NoteKind);
        }
    }
    // 28. Full radiography asked for under ASME division 3 or 4.
    const std::int64_t division = wholePart(item(in::AsmeDivision));
    if (division == 3 || division == 4) {
        if (item(in::ShellRadiography) == 1.0f) {
            CURCMP() = 0.0f;
            B_MSGPST(926, WarningKind);
        }
        if (item(in::TubeRadiography) == 1.0f) {
            CURCMP() = 0.0f;
            B_MSGPST(927, WarningKind);
        }
    }
    // 29.
    for (int j = 5; j <= 7; ++j) {
        if (materialFlagged(wholePart(MASTARR(j, ZMAT)))) MASTARR(43 + j, col::MaterialFlag) = 1.0f;
    }
    // 30. Flanges of type 31 or 32 with all three dimensions given are designed
    // as type 18; row J + 7 keeps the type they came with.
    for (int j = comp::FirstBodyFlange; j <= comp::LastBodyFlange; ++j) {
        const float type = MASTARR(j, ZTYP);
        if (type != 31.0f && type != 32.0f) continue;
        if (above0(MASTARR(j, ZDIMC)) && above0(MASTARR(j, ZDIMG)) && above0(MASTARR(j, 23))) {
            MASTARR(j + 7, col::OriginalFlangeType) = type;
            MASTARR(j, ZTYP) = 18.0f;
        } else {
            MASTARR(j + 7, col::OriginalFlangeType) = 0.0f;
        }
    }
}

}  // namespace pyrle
