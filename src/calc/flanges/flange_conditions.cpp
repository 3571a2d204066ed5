// The condition words (CMPCND) the flange case driver fills for the bolting
// set-up and the joint design of one case.
#include <algorithm>
#include <utility>

#include "calc/flanges/flange_case.h"
#include "calc/flanges/flanges.h"
#include "calc/shared/pressure_parts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "data/text.h"
#include "data/whole.h"
#include "services/result_store.h"
#include "services/engineering.h"
#include "data/property_records.h"
#include "services/property.h"

namespace pyrle {

namespace {

float& C(std::int64_t word) { return CMPCND(word); }
float& M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }
// Rows a case names may be 0 (none): they read as 0.
float cell(std::int64_t row, std::int64_t column) { return row >= 1 && row <= 200 ? M(row, column) : 0.0f; }

bool sideIsTube(const FlangeCase& c) { return c.side() == 0; }

// Hub length and slope of a flange by the rules of words 58 and 59.
float hubLength(std::int64_t flange) {
    float h = cell(flange, col::HubLength);
    const float type = cell(flange, col::Type);
    if ((type == 41.0f || type == 42.0f) && h == 0.0f) {
        h = RUNSET(run::SlipOnHubLength) * RUNSET(run::StandardLengthFactor);
        if (UNITSY() == 2.0f || UNITSY() == 3.0f) h = B_RNDUP(h, 1.0f, RUNSET(run::ThicknessIncrement));
    }
    return h;
}
float hubSlope(std::int64_t flange) {
    float s = cell(flange, col::HubSlope);
    if (cell(flange, col::Type) == 41.0f && s == 0.0f) s = RUNSET(run::SlipOnWeld);
    return s;
}
// Thickness by the rule of words 57 and 77: a thickness given with its
// allowances (row flange + 7, column 11) loses them.
float thickness(std::int64_t flange) {
    if (cell(flange + 7, col::GivenFlangeThickness) > 0.0f) return cell(flange + 7, col::GivenFlangeThickness) - cell(flange, col::GrooveDepth) - cell(flange, col::FlangeAllowance);
    return cell(flange, col::Thickness);
}

// Gasket outside diameter, width and thickness of a row, with the defaults of
// the flag-1 and flag-4 cases.
void gasketWords(std::int64_t row, float flag, float& od, float& width, float& thick) {
    od = cell(row, col::OutsideDiameter);
    width = cell(row, col::GasketWidth);
    thick = cell(row, col::Thickness);
    if (flag == 1.0f) {
        if (od == 0.0f) od = 2.0f * RUNSET(run::HalfInchOr12mm) + M(comp::Baffles, col::OutsideDiameter);
        if (width == 0.0f) width = RUNSET(run::HalfInchOr12mm);
        if (thick == 0.0f) thick = RUNSET(run::ThreeEighthsInchOr9mm);
    } else if (flag == 4.0f) {
        od = M(comp::RearHeadCylinder, col::OutsideDiameter);
        width = std::min(RUNSET(run::HalfInchOr12mm), M(comp::RearHeadCylinder, col::Thickness));
    }
}

// The allowable stress of a material at the ambient temperature, freed of the
// 0.85 weld factor its stress table may hold.
float ambientAllowable(float material) {
    float t = FlangeAmbientTemperature();
    PROP(propcode::Allowable, material, t, 0.0f, 0.0f);
    float s = PROPRES(1);
    Text<3> note;
    note.blank();
    float tl = 0.0f, twoSy = 0.0f, weldFlag = 0.0f;
    B_MDMTCM(material, note, 3, tl, 0.0f, FlangeAmbientTemperature(), twoSy, weldFlag);
    if (weldFlag == 1.0f) s /= 0.85f;
    return s;
}

// Words 1 to 50 of record 1 of a component's stored results into CMPCND from
// word first on (all 0 when the component was never stored).
void storedWords(std::int64_t component, std::int64_t first) {
    std::int64_t status = 0;
    CURCMP() = static_cast<float>(component);
    DSKIO(1, 1, 5, component, status);
    for (std::int64_t k = 1; k <= 50; ++k) C(first + k - 1) = COMPRSLT.A(k, 1);
    // A cylinder without a material was never calculated: its dimensions as
    // the job gives them (corroded inside diameter, wall, outside diameter,
    // allowance), so that its flanges are bored and loaded on it.
    if (status != 0 && component >= 1 && component <= 4 && !(MASTARR(component, col::Material) > 0.0f)) {
        const GeoBlock g = GivenCylinderGeometry(static_cast<int>(component));
        C(first) = g.insideDiameter + 2.0f * g.corrosion;
        C(first + 3) = g.thickness;
        C(first + 4) = g.outsideDiameter;
        C(first + 12) = g.corrosion;
    }
}

}  // namespace

float FlangeAmbientTemperature() {
    if (CURCOD() >= 2.0f) return EnAmbientTemperature();
    return UNITSY() >= 2.0f ? B_TCONV(70.0f, 1.0f) : 70.0f;
}

void ClearFlangeConditions() {
    for (std::int64_t w = 1; w <= 170; ++w) C(w) = 0.0f;
    for (std::int64_t w = 221; w <= 280; ++w) C(w) = 0.0f;
}

void FixedFlangeConditions(const FlangeCase& c, std::int64_t caseNumber) {
    C(flc::DesignCode) = DesignCodeSpec();
    C(flc::TemaClass) = TEMCLS();
    C(flc::Passes) = caseNumber == 6 || caseNumber == 7 ? 1.0f : M(comp::TubeSide, col::Passes);
    C(flc::FlangeComponent) = static_cast<float>(c.flange());
    C(flc::MateComponent) = static_cast<float>(c.mate());
    C(flc::BoltingComponent) = static_cast<float>(c.boltRow());

    // Pass-partition arrangement (a positive value is a given rib length) and
    // rib half width.
    C(flc::PassArrangement) = -M(comp::FrontPartitionRib, col::Type);
    float givenHalf = 0.0f;
    if (c.cylinder() == 2 || c.cylinder() == 3) {
        const std::int64_t row = c.cylinder() == 2 ? comp::FrontPartitionRib : comp::RearPartitionRib;
        if (M(row, col::GivenRibLength) > 0.0f) C(flc::PassArrangement) = M(row, col::GivenRibLength);
        givenHalf = M(row, col::GivenRibWidth);
    }
    C(flc::RibHalfWidth) = givenHalf > 0.0f ? givenHalf : M(comp::FrontPartitionRib, col::RibWidth);
    const float ribOption = INPARR(in::RibOption) > 0.0f ? INPARR(in::RibOption) : RUNSET(run::RibOption);
    if (ribOption < 2.0f) C(flc::RibHalfWidth) *= 0.5f;

    // Minimum bolt size: the bolt row's column 9 serves once.
    const std::int64_t b = c.boltRow();
    float minimum = cell(b, col::SmallestBoltSize);
    if (b >= 1 && b <= 200) M(b, col::SmallestBoltSize) = 0.0f;
    if (!(minimum > 0.0f)) minimum = RUNSET(run::BodyFlangeBoltSpacing) * RUNSET(run::StandardLengthFactor);
    if (INPARR(in::BodyFlangeBoltSize) > 0.0f) minimum = INPARR(in::BodyFlangeBoltSize);
    if (!(minimum > 0.0f)) minimum = RUNSET(run::StandardLengthFactor) / 2.0f;
    C(flc::MinimumBoltSize) = minimum;
}

void FlangeDataConditions(const FlangeCase& c, float flag, bool clearFlange, bool clearMate) {
    const std::int64_t f = c.flange();
    const std::int64_t s = c.mate();
    const std::int64_t b = c.boltRow();
    const std::int64_t g = c.gasketRow();

    C(flc::FlangeMaterial) = cell(f, col::Material);
    C(flc::FlangeBoltCircle) = cell(b, col::BoltCircle);
    C(flc::MateBoltCircle) = cell(b, col::BoltCircle);
    C(flc::BoltMaterial) = cell(b, col::Material);
    C(flc::FlangeFacingSketch) = cell(f, col::GasketFacingSketch);
    C(flc::FlangeGasketMaterial) = cell(g, col::Material);
    C(flc::FlangeGasketSeatingStress) = cell(g, col::GasketSeatingStressY);
    C(flc::FlangeGasketFactor) = cell(g, col::GasketFactorM);
    if (!clearFlange) {
        C(flc::FlangeOutsideDiameter) = cell(f, col::OutsideDiameter);
        C(flc::FlangeThickness) = thickness(f);
        C(flc::FlangeHubLength) = hubLength(f);
        C(flc::FlangeHubSlope) = hubSlope(f);
        C(flc::FlangeHubThickness) = cell(f, col::HubThickness);
        C(flc::FlangeBore) = cell(f, col::FlangeInsideDiameter);
        C(flc::BoltSize) = cell(b, col::BoltSize);
        C(flc::BoltCount) = cell(b, col::BoltCount);
        gasketWords(g, flag, C(flc::FlangeGasketOutsideDiameter), C(flc::FlangeGasketWidth), C(flc::FlangeGasketThickness));
    }
    if (s > 0) {
        C(flc::MateType) = cell(s, col::Type);
        C(flc::MateMaterial) = cell(s, col::Material);
        // A thickness given with its allowances stands even when the mate's
        // other dimensions are to be found again.
        C(flc::MateThickness) = thickness(s);
        if (!clearMate) {
            C(flc::MateOutsideDiameter) = cell(s, col::OutsideDiameter);
            C(flc::MateHubLength) = hubLength(s);
            C(flc::MateHubSlope) = hubSlope(s);
            C(flc::MateHubThickness) = cell(s, col::HubThickness);
            C(flc::MateBore) = cell(s, col::FlangeInsideDiameter);
        }
    }
}

void StoredFlangeConditions(const FlangeCase& c) {
    const float entry = CURCMP();
    storedWords(c.cylinder(), 171);
    C(flc::FlangeShellAmbientAllowable) = ambientAllowable(cell(c.cylinder(), col::Material));
    if (c.otherSide() > 0) {
        storedWords(c.otherSide(), 221);
        C(flc::MateShellAmbientAllowable) = ambientAllowable(cell(c.otherSide(), col::Material));
    }
    CURCMP() = entry;
}

void RemainingFlangeConditions(const FlangeCase& c, std::int64_t caseNumber, float flag) {
    const std::int64_t f = c.flange();
    const std::int64_t s = c.mate();
    const std::int64_t kind = c.kind();
    const std::int64_t side = c.side();

    // Pressures and temperatures of the mate side (S) and of the flange (T).
    C(flc::MatePressure) = kind == 1 ? 0.0f : (side == 1 ? RUNSET(run::TubeDesignPressure) : RUNSET(run::ShellDesignPressure));
    C(flc::FlangePressure) = side == 0 ? RUNSET(run::TubeDesignPressure) : RUNSET(run::ShellDesignPressure);
    if (kind != 1) C(flc::MateTemperature) = M(comp::ShellSideTubesheetData, col::FlangeDesignTemperature) != 0.0f ? M(comp::ShellSideTubesheetData, col::FlangeDesignTemperature) : (side == 1 ? M(comp::TubeSide, col::DesignTemperature) : M(comp::ShellSide, col::DesignTemperature));
    C(flc::FlangeTemperature) = M(comp::TubeSideTubesheetData, col::FlangeDesignTemperature) != 0.0f ? M(comp::TubeSideTubesheetData, col::FlangeDesignTemperature) : (sideIsTube(c) ? M(comp::TubeSide, col::DesignTemperature) : M(comp::ShellSide, col::DesignTemperature));

    const float exchanger = EXCHTP();
    float arrangement = 1.0f;
    if (exchanger == 2.0f && kind == 3) arrangement = 2.0f;
    if (exchanger >= 3.0f && (kind == 3 || kind == 4)) {
        arrangement = exchanger == 4.0f && kind == 3 && M(comp::RearHeadCylinder, col::Type) >= 70.0f ? 2.0f : 3.0f;
    }
    C(flc::TubesheetArrangement) = arrangement;
    C(flc::TemaClass) = TEMCLS();
    C(flc::Passes) = caseNumber == 6 || caseNumber == 7 ? 1.0f : M(comp::TubeSide, col::Passes);
    C(flc::CaseKind) = static_cast<float>(kind);

    float t = 0.0f;
    PROP(propcode::Header, cell(f, col::Material), t, 0.0f, 0.0f);
    const std::int64_t materialClass = wholePart(PROPRES(5));
    if (materialClass > 0 && 520 + materialClass <= 604) C(flc::ClassFactor) = RUNSET(520 + materialClass);

    // Tubesheet flag.
    const bool frontKind2 = kind == 2 && (f == 17 || f == 21);
    float tubesheet = 0.0f;
    if (M(comp::RearHeadCylinder, col::Type) >= 70.0f && M(comp::RearHeadCylinder, col::Type) <= 79.0f && frontKind2 && RUNSET(run::FrontTubesheetOption) != 1.0f) tubesheet = 1.0f;
    if (cells::FlangeTubesheetOption() > 0.0f) tubesheet = cells::FlangeTubesheetOption() == 2.0f && frontKind2 ? 1.0f : 0.0f;
    C(flc::TubesheetFlag) = tubesheet;
    if (flag == 1.0f) C(flc::FixedGasket) = M(comp::Baffles, col::OutsideDiameter);
    if (flag == 4.0f) C(flc::RearCylinderGasket) = 4.0f;
    // External pressures: shell side word 74, tube side word 75.
    C(flc::MateExternalPressure) = side == 1 ? RUNSET(run::TubeVacuumPressure) : RUNSET(run::ShellVacuumPressure);
    C(flc::FlangeExternalPressure) = side == 0 ? RUNSET(run::TubeVacuumPressure) : RUNSET(run::ShellVacuumPressure);

    C(flc::FlangeType) = caseNumber == 9 || caseNumber == 10 ? 19.0f : cell(f, col::Type);
    if (s > 0) C(flc::MateType) = cell(s, col::Type);
    if (caseNumber == 9 || caseNumber == 10) {
        C(flc::FlangeContactWidth) = cell(c.cylinder(), col::Thickness);
        M(f, col::GasketFacingWidth) = C(flc::FlangeContactWidth);
    } else {
        C(flc::FlangeContactWidth) = cell(f, col::GasketFacingWidth);
    }
    C(flc::FlangeGivenReactionDiameter) = cell(f + 9, col::GivenReactionDiameter);

    if (s > 0) {
        const std::int64_t gs = c.mateGasketRow();
        C(flc::MateFacingSketch) = cell(s, col::GasketFacingSketch);
        C(flc::MateGasketMaterial) = cell(gs, col::Material);
        C(flc::MateGasketSeatingStress) = cell(gs, col::GasketSeatingStressY);
        C(flc::MateGasketFactor) = cell(gs, col::GasketFactorM);
        gasketWords(gs, flag == 1.0f ? 1.0f : 0.0f, C(flc::MateGasketOutsideDiameter), C(flc::MateGasketWidth), C(flc::MateGasketThickness));
        C(flc::MateContactWidth) = cell(s, col::GasketFacingWidth);
        C(flc::MateGivenReactionDiameter) = cell(s + 9, col::GivenReactionDiameter);
    }

    const std::int64_t k = c.cover();
    if (k > 0) {
        if (cell(k, col::Type) == 1.0f) C(flc::CoverMaterial) = cell(k, col::Material);
        if (cell(k, col::Thickness) > 0.0f) C(flc::CoverThickness) = cell(k, col::Thickness);
        for (const auto& [word, column] : {std::pair{161, 17}, std::pair{162, 20}, std::pair{163, 21}}) {
            if (cell(k, column) > 0.0f) C(word) = cell(k, column);
        }
    }
    if (c.floatingPart() > 0) C(flc::RingMaterial) = cell(c.floatingPart(), col::Material);
    if (cell(f, col::Type) >= 50.0f) {
        C(flc::ClassHubThickness) = cell(f, col::HubThickness);
        C(flc::ClassBore) = cell(f, col::FlangeInsideDiameter);
    }

    // Words of the material blocks of design code 3; cleared otherwise so that
    // no case reads a previous one's.
    for (std::int64_t i = 0; i < 10; ++i) {
        C(271 + i) = DesignCodeSpec() == 3.0f ? M(181 + i / 2, 14 + i % 2) : 0.0f;
    }
}

}  // namespace pyrle
