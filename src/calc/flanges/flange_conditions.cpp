// The condition words (CMPCND) the flange case driver fills for the bolting
// set-up and the joint design of one case.
#include <algorithm>
#include <utility>

#include "calc/flanges/flange_case.h"
#include "calc/shells/pressure_parts.h"
#include "data/input.h"
#include "data/master.h"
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
    float h = cell(flange, 8);
    const float type = cell(flange, 1);
    if ((type == 41.0f || type == 42.0f) && h == 0.0f) {
        h = RUNSET(run::SlipOnHubLength) * RUNSET(run::StandardLengthFactor);
        if (UNITSY() == 2.0f || UNITSY() == 3.0f) h = B_RNDUP(h, 1.0f, RUNSET(run::ThicknessIncrement));
    }
    return h;
}
float hubSlope(std::int64_t flange) {
    float s = cell(flange, 12);
    if (cell(flange, 1) == 41.0f && s == 0.0f) s = RUNSET(run::SlipOnWeld);
    return s;
}
// Thickness by the rule of words 57 and 77: a thickness given with its
// allowances (row flange + 7, column 11) loses them.
float thickness(std::int64_t flange) {
    if (cell(flange + 7, 11) > 0.0f) return cell(flange + 7, 11) - cell(flange, 7) - cell(flange, 11);
    return cell(flange, 4);
}

// Gasket outside diameter, width and thickness of a row, with the defaults of
// the flag-1 and flag-4 cases.
void gasketWords(std::int64_t row, float flag, float& od, float& width, float& thick) {
    od = cell(row, 3);
    width = cell(row, 6);
    thick = cell(row, 4);
    if (flag == 1.0f) {
        if (od == 0.0f) od = 2.0f * RUNSET(run::HalfInchOr12mm) + M(39, 3);
        if (width == 0.0f) width = RUNSET(run::HalfInchOr12mm);
        if (thick == 0.0f) thick = RUNSET(run::ThreeEighthsInchOr9mm);
    } else if (flag == 4.0f) {
        od = M(3, 3);
        width = std::min(RUNSET(run::HalfInchOr12mm), M(3, 4));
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
    C(flc::Passes) = caseNumber == 6 || caseNumber == 7 ? 1.0f : M(125, 8);
    C(flc::FlangeComponent) = static_cast<float>(c.flange());
    C(flc::MateComponent) = static_cast<float>(c.mate());
    C(flc::BoltingComponent) = static_cast<float>(c.boltRow());

    // Pass-partition arrangement (a positive value is a given rib length) and
    // rib half width.
    C(flc::PassArrangement) = -M(44, 1);
    float givenHalf = 0.0f;
    if (c.cylinder() == 2 || c.cylinder() == 3) {
        const std::int64_t row = c.cylinder() == 2 ? 44 : 45;
        if (M(row, 13) > 0.0f) C(flc::PassArrangement) = M(row, 13);
        givenHalf = M(row, 12);
    }
    C(flc::RibHalfWidth) = givenHalf > 0.0f ? givenHalf : M(44, 17);
    const float ribOption = INPARR(in::RibOption) > 0.0f ? INPARR(in::RibOption) : RUNSET(run::RibOption);
    if (ribOption < 2.0f) C(flc::RibHalfWidth) *= 0.5f;

    // Minimum bolt size: the bolt row's column 9 serves once.
    const std::int64_t b = c.boltRow();
    float minimum = cell(b, 9);
    if (b >= 1 && b <= 200) M(b, 9) = 0.0f;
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

    C(flc::FlangeMaterial) = cell(f, 2);
    C(flc::FlangeBoltCircle) = cell(b, 6);
    C(flc::MateBoltCircle) = cell(b, 6);
    C(flc::BoltMaterial) = cell(b, 2);
    C(flc::FlangeFacingSketch) = cell(f, 5);
    C(flc::FlangeGasketMaterial) = cell(g, 2);
    C(flc::FlangeGasketSeatingStress) = cell(g, 11);
    C(flc::FlangeGasketFactor) = cell(g, 10);
    if (!clearFlange) {
        C(flc::FlangeOutsideDiameter) = cell(f, 3);
        C(flc::FlangeThickness) = thickness(f);
        C(flc::FlangeHubLength) = hubLength(f);
        C(flc::FlangeHubSlope) = hubSlope(f);
        C(flc::FlangeHubThickness) = cell(f, 10);
        C(flc::FlangeBore) = cell(f, 6);
        C(flc::BoltSize) = cell(b, 3);
        C(flc::BoltCount) = cell(b, 5);
        gasketWords(g, flag, C(flc::FlangeGasketOutsideDiameter), C(flc::FlangeGasketWidth), C(flc::FlangeGasketThickness));
    }
    if (s > 0) {
        C(flc::MateType) = cell(s, 1);
        C(flc::MateMaterial) = cell(s, 2);
        // A thickness given with its allowances stands even when the mate's
        // other dimensions are to be found again.
        C(flc::MateThickness) = thickness(s);
        if (!clearMate) {
            C(flc::MateOutsideDiameter) = cell(s, 3);
            C(flc::MateHubLength) = hubLength(s);
            C(flc::MateHubSlope) = hubSlope(s);
            C(flc::MateHubThickness) = cell(s, 10);
            C(flc::MateBore) = cell(s, 6);
        }
    }
}

void StoredFlangeConditions(const FlangeCase& c) {
    const float entry = CURCMP();
    storedWords(c.cylinder(), 171);
    C(flc::FlangeShellAmbientAllowable) = ambientAllowable(cell(c.cylinder(), 2));
    if (c.otherSide() > 0) {
        storedWords(c.otherSide(), 221);
        C(flc::MateShellAmbientAllowable) = ambientAllowable(cell(c.otherSide(), 2));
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
    if (kind != 1) C(flc::MateTemperature) = M(129, 12) != 0.0f ? M(129, 12) : (side == 1 ? M(125, 5) : M(124, 5));
    C(flc::FlangeTemperature) = M(130, 12) != 0.0f ? M(130, 12) : (sideIsTube(c) ? M(125, 5) : M(124, 5));

    const float exchanger = EXCHTP();
    float arrangement = 1.0f;
    if (exchanger == 2.0f && kind == 3) arrangement = 2.0f;
    if (exchanger >= 3.0f && (kind == 3 || kind == 4)) {
        arrangement = exchanger == 4.0f && kind == 3 && M(3, 1) >= 70.0f ? 2.0f : 3.0f;
    }
    C(flc::TubesheetArrangement) = arrangement;
    C(flc::TemaClass) = TEMCLS();
    C(flc::Passes) = caseNumber == 6 || caseNumber == 7 ? 1.0f : M(125, 8);
    C(flc::CaseKind) = static_cast<float>(kind);

    float t = 0.0f;
    PROP(propcode::Header, cell(f, 2), t, 0.0f, 0.0f);
    const std::int64_t materialClass = wholePart(PROPRES(5));
    if (materialClass > 0 && 520 + materialClass <= 604) C(flc::ClassFactor) = RUNSET(520 + materialClass);

    // Tubesheet flag.
    const bool frontKind2 = kind == 2 && (f == 17 || f == 21);
    float tubesheet = 0.0f;
    if (M(3, 1) >= 70.0f && M(3, 1) <= 79.0f && frontKind2 && RUNSET(run::FrontTubesheetOption) != 1.0f) tubesheet = 1.0f;
    if (M(13, 5) > 0.0f) tubesheet = M(13, 5) == 2.0f && frontKind2 ? 1.0f : 0.0f;
    C(flc::TubesheetFlag) = tubesheet;
    if (flag == 1.0f) C(flc::FixedGasket) = M(39, 3);
    if (flag == 4.0f) C(flc::RearCylinderGasket) = 4.0f;
    // External pressures: shell side word 74, tube side word 75.
    C(flc::MateExternalPressure) = side == 1 ? RUNSET(run::TubeVacuumPressure) : RUNSET(run::ShellVacuumPressure);
    C(flc::FlangeExternalPressure) = side == 0 ? RUNSET(run::TubeVacuumPressure) : RUNSET(run::ShellVacuumPressure);

    C(flc::FlangeType) = caseNumber == 9 || caseNumber == 10 ? 19.0f : cell(f, 1);
    if (s > 0) C(flc::MateType) = cell(s, 1);
    if (caseNumber == 9 || caseNumber == 10) {
        C(flc::FlangeContactWidth) = cell(c.cylinder(), 4);
        M(f, 13) = C(flc::FlangeContactWidth);
    } else {
        C(flc::FlangeContactWidth) = cell(f, 13);
    }
    C(flc::FlangeGivenReactionDiameter) = cell(f + 9, 13);

    if (s > 0) {
        const std::int64_t gs = c.mateGasketRow();
        C(flc::MateFacingSketch) = cell(s, 5);
        C(flc::MateGasketMaterial) = cell(gs, 2);
        C(flc::MateGasketSeatingStress) = cell(gs, 11);
        C(flc::MateGasketFactor) = cell(gs, 10);
        gasketWords(gs, flag == 1.0f ? 1.0f : 0.0f, C(flc::MateGasketOutsideDiameter), C(flc::MateGasketWidth), C(flc::MateGasketThickness));
        C(flc::MateContactWidth) = cell(s, 13);
        C(flc::MateGivenReactionDiameter) = cell(s + 9, 13);
    }

    const std::int64_t k = c.cover();
    if (k > 0) {
        if (cell(k, 1) == 1.0f) C(flc::CoverMaterial) = cell(k, 2);
        if (cell(k, 4) > 0.0f) C(flc::CoverThickness) = cell(k, 4);
        for (const auto& [word, column] : {std::pair{161, 17}, std::pair{162, 20}, std::pair{163, 21}}) {
            if (cell(k, column) > 0.0f) C(word) = cell(k, column);
        }
    }
    if (c.floatingPart() > 0) C(flc::RingMaterial) = cell(c.floatingPart(), 2);
    if (cell(f, 1) >= 50.0f) {
        C(flc::ClassHubThickness) = cell(f, 10);
        C(flc::ClassBore) = cell(f, 6);
    }

    // Words of the material blocks of design code 3; cleared otherwise so that
    // no case reads a previous one's.
    for (std::int64_t i = 0; i < 10; ++i) {
        C(271 + i) = DesignCodeSpec() == 3.0f ? M(181 + i / 2, 14 + i % 2) : 0.0f;
    }
}

}  // namespace pyrle
