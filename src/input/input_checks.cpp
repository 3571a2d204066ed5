// Checks of the assembled job: the input warnings (B_WARN), the weld joint
// categories and efficiencies of design codes 2 and 3 (B_JOEFF) and the rules of
// the special-service options (B_DESCHK). Findings are numbered messages; only
// B_JOEFF and B_DESCHK write settings that follow from the input.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

bool above0(float v) { return v > 0.0f; }

void post(std::int64_t message, std::int64_t kind) { B_MSGPST(message, kind, 0, 0, 0, 0.0f, 0.0f); }

void postFor(float component, std::int64_t message, std::int64_t kind) {
    CURCMP() = component;
    post(message, kind);
}

bool usable(float factor) { return factor > 0.0f && std::isfinite(factor); }

// The pressure factors of B_SETMEA. Before they are set (or if they were lost)
// the unit system's own serve, so no limit is compared with a quotient by 0.
// 1 psi in the pressure unit of the run settings (words 70, 71: MPa in SI,
// kgf/mm2 in metric units).
float settingsPsi(int word) {
    const float f = RUNSET(word);
    if (usable(f)) return f;
    if (UNITSY() == 2.0f) return 0.006894757f;
    if (UNITSY() == 3.0f) return 0.00070307f;
    return 1.0f;
}

// 1 psi in the pressure unit of the Master Array's design pressures (bar in SI,
// kgf/cm2 in metric units). Any other unit system counts as US units.
float masterPsi() {
    if (UNITSY() == 2.0f) return 0.06895f;
    if (UNITSY() == 3.0f) return 0.070307f;
    return 1.0f;
}

// ----- B_WARN ----------------------------------------------------------------

// Valid head type codes: a code is valid when it lies in one of the ranges.
struct CodeRange {
    int first, last;
};
constexpr CodeRange kFrontHeadTypes[] = {{10, 11}, {20, 35}};
constexpr CodeRange kRearHeadTypes[] = {{10, 11}, {20, 35}, {41, 43}, {50, 53}, {60, 64}, {70, 85}};

constexpr int kHeadCodes = 100;
template <std::size_t N>
constexpr std::array<bool, kHeadCodes + 1> headTable(const CodeRange (&ranges)[N]) {
    std::array<bool, kHeadCodes + 1> table{};
    for (const CodeRange& r : ranges) {
        for (int j = r.first; j <= r.last; ++j) table[j] = true;
    }
    return table;
}
constexpr auto kFrontHeadValid = headTable(kFrontHeadTypes);
constexpr auto kRearHeadValid = headTable(kRearHeadTypes);

// A type code above 100 has no entry and is as invalid as any other code
// outside the table.
bool validHead(const std::array<bool, kHeadCodes + 1>& table, std::int64_t j) {
    return j >= 1 && j <= kHeadCodes && table[static_cast<std::size_t>(j)];
}

void nozzlePositions() {
    const float support = cells::SupportType();
    for (int i = comp::FirstNozzle; i < comp::FirstNozzle + 10; ++i) {
        CURCMP() = static_cast<float>(i);
        const bool hasNeck = above0(MASTARR(i + 30, ZDIMD));
        if (RUNSET(run::NozzleInternalProjection) == 0.0f && !hasNeck) continue;
        const float location = MASTARR(i, col::NozzleLocation);
        const float angle = MASTARR(i, col::NozzleOrientation);
        if (EXCHTP() != 5.0f && location >= 2.5f && location <= 7.5f &&
            (!above0(MASTARR(comp::KettleShell, ZMAT)) || angle == 180.0f)) {
            if (hasNeck) post(200, WarningKind);
            continue;
        }
        if ((support == 2.0f && location == 9.0f) || (support == 1.0f && angle == 180.0f)) post(199, WarningKind);
    }
}

void ruleScope() {
    CURCMP() = 0.0f;
    const float d = std::max(cells::ShellOutsideDiameter(), cells::ShellInsideDiameter()) / RunLengthFactor();
    const float p = std::max(RUNSET(run::ShellDesignPressure), RUNSET(run::TubeDesignPressure)) / settingsPsi(98);
    const float pd = p * d;
    if (EXCHTP() == 5.0f || TEMCLS() == 4.0f) {
        if (DesignCodeSpec() == 1.0f && p > 3000.0f) post(510, LimitKind);
        return;
    }
    if (DesignCodeSpec() == 1.0f && (d > 100.0f || pd > 100000.0f || p > 3000.0f)) post(508, NoteKind);
    if (DesignCodeSpec() == 2.0f && d > 100.0f) post(673, LimitKind);
}

// Rear heads of types 81 to 89 by pressure, shell diameter and temperature.
void rearHeadRange() {
    const float type = MASTARR(comp::RearHeadCylinder, ZTYP);
    if (!(type > 80.0f && type < 90.0f)) return;
    const float p = std::max(MASTARR(comp::ShellSide, col::SidePressure), MASTARR(comp::TubeSide, col::SidePressure)) / masterPsi();
    float t = std::max(MASTARR(comp::ShellSide, col::DesignTemperature), MASTARR(comp::TubeSide, col::DesignTemperature));
    if (UNITSY() >= 2.0f) t = B_TCONV(t, 2.0f);
    const float od = MASTARR(comp::ShellCylinder, ZOD);
    const float d = (above0(od) ? od : MASTARR(comp::ShellCylinder, col::InsideDiameter)) / RunLengthFactor();

    const float temcls = TEMCLS();
    if (temcls == 2.0f) {
        if (p > 600.0f) post(314, WarningKind);
        return;
    }
    if (!(temcls <= 1.0f || temcls == 3.0f)) return;
    const bool outOfRange = (p > 150.0f && p <= 300.0f && d > 24.0f && d <= 42.0f) || p > 300.0f ||
                            (p > 75.0f && d > 42.0f) || (p > 50.0f && d > 60.0f);
    if (outOfRange) post(314, WarningKind);
    if (t > 375.0f) post(315, WarningKind);
}

// Both flanges of a pair are of the ring kinds (below 50) or both not.
void flangePair(int checked, int against) {
    const float other = MASTARR(against, ZTYP);
    const float type = MASTARR(checked, ZTYP);
    if (other >= 50.0f && type > 0.0f && type < 50.0f) postFor(static_cast<float>(checked), 163, ErrorKind);
}

void headTypes() {
    const std::int64_t front = wholePart(MASTARR(comp::FrontHeadCylinder, ZTYP));
    if (front > 0 && !validHead(kFrontHeadValid, front)) postFor(comp::FrontHeadCylinder, 138, ErrorKind);
    const std::int64_t rear = wholePart(MASTARR(comp::RearHeadCylinder, ZTYP));
    if (rear > 0 && !validHead(kRearHeadValid, rear)) postFor(comp::RearHeadCylinder, 138, ErrorKind);
}

// ----- B_JOEFF ---------------------------------------------------------------

constexpr int kFirstJointItem = 2998;  // CHGXY element k takes item 2998 + k

// Open ranges an efficiency of a category may lie in.
struct Window {
    float low, high;
};
bool within(float e, Window w) { return e > w.low && e < w.high; }
constexpr Window kFull = {0.999f, 1.001f};
constexpr Window kSpot = {0.849f, 0.851f};
constexpr Window kNone = {0.699f, 0.701f};

void checkEfficiency(float category, float e) {
    if ((category == 1.0f || category == 4.0f) && e > 0.0f && e <= 0.999f) post(70, ErrorKind);
    if (category == 2.0f && !within(e, kFull) && !within(e, kSpot)) post(72, ErrorKind);
    if (category == 3.0f && !within(e, kNone) && !within(e, kSpot)) post(74, ErrorKind);
}

void radiographyFromEfficiency(float& code, float e) {
    if (above0(code)) return;
    if (e >= 0.99f) code = 3.0f;
    else if (e >= 0.84f) code = 2.0f;
    else if (e >= 0.69f) code = 1.0f;
}

// Elements of the tube side that follow the shell side's one before them when
// there is no tube side.
constexpr int kTubeElements[] = {8, 11, 14, 17, 20, 23, 26, 29, 32, 34, 36};

// ----- The materials of the pressure parts -------------------------------------

// The material items of the covers, the shell and channel cylinders and the
// shell cover (each beside its cladding item).
constexpr int kPressurePartMaterials[] = {252, 302, 352, 402, 451, 476, 501, 526, 551};

// The engine's own ASME databank keeps a record's product form in word 4 (165
// bolting) and its material class in word 5 (1 to 9 for every metal; a gasket
// record has none).
constexpr float kBolting = 165.0f;

}  // namespace

void CheckPressurePartMaterials() {
    for (const int n : kPressurePartMaterials) {
        const float material = INPARR(n);
        if (!(material >= 1000.0f && material <= 1999.0f) || material != std::floor(material)) continue;
        float temperature = 0.0f;
        PROP(propcode::Header, material, temperature, 0.0f, 0.0f);
        if (PROPRES(1) != material) continue;  // not in the databank: said where it is read
        const bool bolting = PROPRES(4) == kBolting;
        if (!bolting && PROPRES(5) != 0.0f) continue;
        char value[16];
        std::snprintf(value, sizeof value, "%.0f", static_cast<double>(material));
        RefuseJobItem(n, std::string("(a pressure part) refused: ") + value + " is a " +
                             (bolting ? "bolting" : "gasket") + " material");
    }
}

namespace {

// ----- B_DESCHK --------------------------------------------------------------

float materialClass(float material) {
    float temperature = 0.0f;
    PROP(propcode::Header, material, temperature, 0.0f, 0.0f);
    return PROPRES(5);
}

bool carbonOrLowAlloy(float materialClass) { return materialClass == 1.0f || materialClass == 2.0f; }

constexpr float kSpecialMaterials[] = {1267.0f, 1579.0f, 1581.0f, 4037.0f, 4063.0f};
constexpr int kShellSideParts[] = {1, 4, 7, 11, 12, 126, 127};
constexpr int kTubeSideParts[] = {2, 3, 5, 6, 11, 12};

template <std::size_t N>
void specialMaterials(const int (&components)[N]) {
    for (const int c : components) {
        const float material = MASTARR(c, ZMAT);
        if (std::find(std::begin(kSpecialMaterials), std::end(kSpecialMaterials), material) !=
            std::end(kSpecialMaterials))
            postFor(static_cast<float>(c), 759, WarningKind);
    }
}

}  // namespace

void B_WARN() {
    hostProgress(1, " B_WARN - Sending warning messages");
    nozzlePositions();
    ruleScope();
    if (TEMCLS() < 1.0f || TEMCLS() > 4.0f) post(131, ErrorKind);
    if (MASTARR(comp::FrontPartitionRib, ZTYP) == 0.0f && MASTARR(comp::TubeSide, col::Passes) > 2.0f) post(157, ErrorKind);
    if (cells::ServiceClass() == 3.0f) post(122, WarningKind);
    rearHeadRange();
    const float rear = MASTARR(comp::RearHeadCylinder, ZTYP);
    if (rear > 40.0f && rear < 50.0f && MASTARR(comp::ShellSide, col::SidePressure) / masterPsi() > 600.0f) post(320, WarningKind);

    flangePair(21, 17);
    flangePair(17, 21);
    flangePair(20, 19);
    flangePair(19, 20);

    // The stored tube wall is a thickness: the assignment has already turned a
    // gauge number of the input into one.
    CURCMP() = comp::FrontTubesheet;
    if (EXCHTP() != 5.0f) {
        if (MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature) == 0.0f) post(325, WarningKind);
        CURCMP() = comp::Tubes;
        const float od = MASTARR(comp::Tubes, ZOD);
        if (!(od > 2.0f * MASTARR(comp::Tubes, ZTKS))) post(141, ErrorKind);
        if (!(MASTARR(comp::Tubes, ZDIMA) > od)) post(155, ErrorKind);
    }

    headTypes();
    if (EXCHTP() == 4.0f && rear >= 70.0f && MASTARR(comp::FrontPartitionRib, ZTYP) == 3.0f && MASTARR(comp::TubeSide, col::Passes) == 4.0f)
        postFor(comp::Tubes, 216, WarningKind);
    if (TSPAIR() > 1.0f) postFor(212.0f, 60, WarningKind);
    for (int c = 11; c <= 14; ++c) {
        if (MASTARR(c, ZMAT) == 1176.0f) postFor(static_cast<float>(c), 100, WarningKind);
    }
    if (item(in::FloatingBand) == 3.0f && item(1014) == 1.0f) postFor(comp::FrontTubesheet, 888, WarningKind);
}

void B_JOEFF() {
    // An element an XY list of the change codes has set is the user's change
    // and stays; the job's items fill the others (item 3000 holds the class
    // code plus 1). A repeat pass finds its own values and keeps them.
    auto& xy = INPTXT.CHGXY;
    for (int k = 2; k <= 40; ++k) {
        if (xy(k) != 0.0f) continue;
        xy(k) = item(kFirstJointItem + k);
        if (k == 2) xy(k) -= 1.0f;
    }
    xy(2) = std::max(xy(2), 1.0f);
    if (!above0(item(in::TemaClass)) && !above0(TEMCLS())) {
        if (xy(2) == 1.0f) TEMCLS() = 1.0f;
        if (xy(2) == 2.0f) TEMCLS() = 3.0f;
    }

    MASTARR(comp::ShellSideTubesheetData, col::RadiographyCategory) = xy(3);
    MASTARR(comp::TubeSideTubesheetData, col::RadiographyCategory) = xy(4);
    MASTARR(comp::ShellSideTubesheetData, col::SideJointEfficiency) = xy(5);
    MASTARR(comp::TubeSideTubesheetData, col::SideJointEfficiency) = xy(6);
    const bool tubeSide = item(in::ShellSideOnly) != 2.0f;
    checkEfficiency(xy(3), xy(5));
    if (tubeSide) checkEfficiency(xy(4), xy(6));
    radiographyFromEfficiency(MASTARR(comp::ShellSide, col::Radiography), xy(5));
    if (tubeSide) radiographyFromEfficiency(MASTARR(comp::TubeSide, col::Radiography), xy(6));

    if (EXCHTP() == 5.0f) {
        MASTARR(comp::TubeSideTubesheetData, col::RadiographyCategory) = MASTARR(comp::ShellSideTubesheetData, col::RadiographyCategory);
        MASTARR(comp::TubeSideTubesheetData, col::SideJointEfficiency) = MASTARR(comp::ShellSideTubesheetData, col::SideJointEfficiency);
        if (!above0(MASTARR(comp::TubeSide, col::Radiography))) MASTARR(comp::TubeSide, col::Radiography) = MASTARR(comp::ShellSide, col::Radiography);
        for (const int k : kTubeElements) xy(k) = xy(k - 1);
    }
}

void B_DESCHK() {
    const bool shellOption = item(in::ShellDesignDataCheck) == 2.0f;
    const bool tubeOption = item(in::TubeDesignDataCheck) == 2.0f;
    if (shellOption && EXCHTP() == 5.0f) cells::ServiceClass() = 2.0f;
    const bool service = cells::ServiceClass() == 2.0f;

    // Radiography.
    if (service) MASTARR(comp::ShellSide, col::Radiography) = MASTARR(comp::TubeSide, col::Radiography) = 3.0f;
    if (shellOption) MASTARR(comp::ShellSide, col::Radiography) = 3.0f;
    if (tubeOption) MASTARR(comp::TubeSide, col::Radiography) = 3.0f;
    const bool special = service || shellOption || tubeOption;
    const bool shellByPressure = item(in::ShellSpecialMaterials) == 1.0f && RUNSET(run::ShellDesignPressure) / settingsPsi(99) > 50.0f;
    const bool tubeByPressure = item(in::TubeSpecialMaterials) == 1.0f && RUNSET(run::TubeDesignPressure) / settingsPsi(99) > 50.0f;
    if (shellByPressure) MASTARR(comp::ShellSide, col::Radiography) = 3.0f;
    if (tubeByPressure) MASTARR(comp::TubeSide, col::Radiography) = 3.0f;

    // Post-weld heat treatment of carbon and low-alloy steels.
    if ((service || shellOption || shellByPressure) && carbonOrLowAlloy(materialClass(MASTARR(comp::ShellCylinder, ZMAT))))
        MASTARR(comp::ShellSide, col::PostWeldHeatTreatment) = 2.0f;
    const float cylinder = MASTARR(comp::FrontHeadCylinder, ZMAT);
    const float tubeMaterial = above0(cylinder) ? cylinder : MASTARR(comp::FrontHeadCover, ZMAT);
    if (above0(tubeMaterial) && (service || tubeOption || tubeByPressure) &&
        carbonOrLowAlloy(materialClass(tubeMaterial)))
        MASTARR(comp::TubeSide, col::PostWeldHeatTreatment) = 2.0f;

    // Nozzle flanges of the nozzle's own type on a special-service side.
    for (int k = 1; k <= 10; ++k) {
        const int nozzle = comp::FirstNozzle - 1 + k;
        if (!above0(MASTARR(nozzle, ZMAT))) continue;
        const float location = MASTARR(nozzle, ZNO);
        const bool onShell = location >= 2.6f && location <= 7.5f;
        const bool onTubes = location <= 2.5f || location >= 7.6f;
        if (!service && ((onShell && !shellOption) || (onTubes && !tubeOption))) continue;
        MASTARR(comp::FirstNozzleFlange - 1 + k, ZTYP) = MASTARR(nozzle, ZTYP);
    }

    if ((service || shellOption) && EXCHTP() == 1.0f) {
        MASTARR(comp::RearTubesheet, ZNO) = 3.0f;
        RUNSET(run::RearTubesheetKind) = 3.0f;
    }

    // Notes. Without a tube material there is no tube form to note.
    if (shellOption != tubeOption && EXCHTP() != 5.0f && above0(MASTARR(comp::Tubes, ZMAT))) {
        float temperature = 0.0f;
        PROP(propcode::Header, MASTARR(comp::Tubes, ZMAT), temperature, 0.0f, 0.0f);
        const float form = PROPRES(4);
        if (form >= 1.0f && form != 2.0f) post(192, NoteKind);
    }
    if (special) post(338, NoteKind);
    if (shellByPressure || tubeByPressure) post(727, NoteKind);

    if (shellOption || item(in::ShellSpecialMaterials) == 1.0f || service) specialMaterials(kShellSideParts);
    if (tubeOption || item(in::TubeSpecialMaterials) == 1.0f || service) specialMaterials(kTubeSideParts);
}

}  // namespace pyrle
