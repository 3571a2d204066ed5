// B_FLGS: the seven main body flanges. Pass-partition widths, the standard
// class flanges sized from the class tables with their ratings, the fixed
// sequence of flange cases, and the defaults later steps read.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/flanges/flange_calls.h"
#include "calc/flanges/flanges.h"
#include "data/input_items.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

// The rows that belong to one body flange (0: none).
struct BodyFlange {
    std::int64_t cylinder;
    std::int64_t cover;
    std::int64_t boltRow;
    std::int64_t gasketRow;
};
constexpr BodyFlange kFlanges[7] = {
    {2, 5, 101, 31},  // 17
    {3, 6, 102, 32},  // 18
    {2, 0, 103, 33},  // 19
    {3, 0, 104, 34},  // 20
    {1, 0, 0, 35},    // 21
    {1, 0, 105, 36},  // 22
    {4, 7, 105, 36},  // 23
};

const BodyFlange& rowsOf(std::int64_t j) { return kFlanges[j - 17]; }

bool noTubesheetSection() { return EXCHTP() == 5.0f; }
bool exists(std::int64_t c) { return MASTARR(c, ZMAT) > 0.0f; }
float typeOf(std::int64_t c) { return MASTARR(c, ZTYP); }
bool isClassFlange(std::int64_t j) { return exists(j) && typeOf(j) >= 50.0f && typeOf(j) <= 54.0f; }
bool strictlyBetween(float v, float low, float high) { return v > low && v < high; }

// Without a tubesheet section the shell flanges take the front rows.
std::int64_t boltRowOf(std::int64_t j) {
    if (j == 21 && (noTubesheetSection() || MASTARR(comp::FrontHeadCylinder, col::Type) == 31.0f)) return 101;
    if (j == 22 && noTubesheetSection()) return 102;
    return rowsOf(j).boltRow;
}
std::int64_t gasketRowOf(std::int64_t j) {
    if (noTubesheetSection() && (j == 21 || j == 22)) return j == 21 ? 31 : 32;
    return rowsOf(j).gasketRow;
}

// The design data of the flange's side.
struct Side {
    float pressure;
    float temperature;
    float secondTemperature;
    float rating;
};
Side sideOf(std::int64_t j) {
    if (j <= 20 && !noTubesheetSection()) return {RUNSET(run::TubeDesignPressure), MASTARR(comp::TubeSide, col::DesignTemperature), cells::TubeAmbientTemperature(), MASTARR(comp::TubeSide, col::NozzleRatingNumber)};
    return {RUNSET(run::ShellDesignPressure), MASTARR(comp::ShellSide, col::DesignTemperature), cells::ShellAmbientTemperature(), MASTARR(comp::ShellSide, col::NozzleRatingNumber)};
}

// One class per flange 17..23, cleared at each call of the section.
struct ClassList {
    float cls[7] = {};
    float& operator()(std::int64_t j) { return cls[j - 17]; }
};

void passPartitionWidths() {
    if (!(MASTARR(comp::TubeSide, col::Passes) > 1.0f)) return;
    const float l = RunLengthFactor();
    const double n = std::floor(static_cast<double>(MASTARR(comp::ShellCylinder, col::InsideDiameter)) / l + 0.5);
    const float width = n < 24.0 ? 0.25f * l : 0.375f * l;
    MASTARR(comp::FrontPartitionRib, col::RibWidth) = MASTARR(comp::FrontPartitionRib, col::GivenRibWidth) > 0.0f ? MASTARR(comp::FrontPartitionRib, col::GivenRibWidth) : width;
    if (MASTARR(comp::TubeSide, col::Passes) > 2.0f) MASTARR(comp::RearPartitionRib, col::RibWidth) = MASTARR(comp::RearPartitionRib, col::GivenRibWidth) > 0.0f ? MASTARR(comp::RearPartitionRib, col::GivenRibWidth) : width;
}

float ambientTemperature() {
    if (CURCOD() >= 2.0f) return EnAmbientTemperature();
    if (UNITSY() == 2.0f || UNITSY() == 3.0f) return B_TCONV(70.0f, 1.0f);
    return 70.0f;
}

// The rating of a class at a temperature; 0 when the tables have none.
float ratingOf(float temperature, float material, float& cls) {
    float p = 0.0f;
    flangeCalls.ansfrt(temperature, p, material, cls);
    return p;
}

void classAndRating(std::int64_t j, ClassList& list) {
    CURCMP() = static_cast<float>(j);
    const Side s = sideOf(j);
    const float material = MASTARR(j, ZMAT);

    float needed = 0.0f;
    float pressure = s.pressure;
    flangeCalls.ansfrt(s.temperature, pressure, material, needed);
    const float given = MASTARR(j + 84, col::StandardRating);
    float c = given > 0.0f ? given : needed;
    if (c < needed) B_MSGPST(724, WarningKind, 0, 0, 0, 0.0f, 0.0f);

    // The rating call also turns a class index 1..7 into its class.
    float pd = 0.0f;
    float p2 = 0.0f;
    if (c > 0.0f) {
        pd = ratingOf(s.temperature, material, c);
        const float t2 = s.secondTemperature != 0.0f ? s.secondTemperature : ambientTemperature();
        float second = c;
        p2 = ratingOf(t2, material, second);
        MAWP(static_cast<float>(j), s.temperature, 0.0f, pd, t2, 0.0f, p2);
    } else if (!(s.rating > 0.0f)) {
        B_MSGPST(198, ErrorKind, 0, 0, 0, 0.0f, 0.0f);
    }
    list(j) = c;
    MASTARR(j + 14, col::FlangeClassUsed) = c;
}

void mateClasses(ClassList& list, std::int64_t a, std::int64_t b) {
    auto classType = [](std::int64_t j) { return typeOf(j) >= 50.0f && typeOf(j) <= 54.0f; };
    if (!classType(a) || !classType(b) || list(a) == list(b)) return;
    list(a) = list(b) = std::max(list(a), list(b));
}

// The gasket width and reaction diameter of a class flange's gasket row.
void classGasket(std::int64_t j, const ClassFlangeDims& d) {
    const std::int64_t r = gasketRowOf(j);
    if (MASTARR(r, ZMAT) >= 327.0f && MASTARR(r, ZMAT) <= 329.0f) MASTARR(r, ZMAT) = 301.0f;
    float temperature = sideOf(j).temperature;
    PROP(propcode::Words31, MASTARR(r, ZMAT), temperature, 0.0f, 0.0f);
    MASTARR(r, col::Thickness) = PROPRES(3);
    const float kind = PROPRES(6);
    const float n = kind == 3.0f ? d.gasketWidth(3) : kind == 2.0f ? d.gasketWidth(2) : d.gasketWidth(1);
    MASTARR(r, col::GasketWidth) = n;
    const float face = d.raisedFace;
    MASTARR(r, col::OutsideDiameter) = face;
    const float l = RunLengthFactor();
    if (n <= 0.25f * l) {
        MASTARR(r, col::GasketDiameter) = face - n;
    } else {
        const double b = 0.5 * l * std::sqrt(static_cast<double>(n) / (2.0 * l));
        MASTARR(r, col::GasketDiameter) = static_cast<float>(face - 2.0 * b);
    }
}

// The stub end of a lap-joint class flange.
void stubEnd(std::int64_t j, float raisedFace) {
    const std::int64_t row = j + 90;
    MASTARR(row, col::OutsideDiameter) = raisedFace;
    std::int64_t c = rowsOf(j).cylinder;
    if ((j == 17 || j == 18) && !exists(c)) c = rowsOf(j).cover;
    float temperature = 0.0f;
    PROP(propcode::Header, MASTARR(c, ZMAT), temperature, 0.0f, 0.0f);
    MASTARR(row, ZMAT) = PROPRES(7) > 0.0f ? PROPRES(7) : MASTARR(c, ZMAT);
    std::int64_t bore = c;
    float thickness = MASTARR(c, col::Thickness);
    if (j == 23) {
        thickness = MASTARR(comp::ShellCoverCylinder, col::Thickness) > 0.0f ? MASTARR(comp::ShellCoverCylinder, col::Thickness) : MASTARR(comp::ShellCover, col::Thickness);
        if (!exists(4)) bore = 7;
    }
    MASTARR(row, col::StubInsideDiameter) = MASTARR(bore, col::OutsideDiameter) - 2.0f * MASTARR(bore, col::Thickness);
    MASTARR(row, col::Thickness) = B_RNDUP(thickness, 1.0f, RUNSET(run::ThicknessIncrement));
}

void classDimensions(std::int64_t j, float cls) {
    CURCMP() = static_cast<float>(j);
    const BodyFlange& f = rowsOf(j);
    std::int64_t a = f.cylinder;
    if (a >= 2 && !exists(a)) a += 3;
    const float type = typeOf(j);
    ClassFlangeDims d{};
    flangeCalls.ansfdm(cls, MASTARR(a, col::OutsideDiameter), type, d);

    MASTARR(j, col::OutsideDiameter) = d.outsideDiameter;
    MASTARR(j, col::Thickness) = d.thickness;
    const float neck = d.hubLength - d.thickness;
    if (type == 54.0f) {
        MASTARR(j, col::HubLength) = neck;
        if (MASTARR(j, col::HubSlope) == 0.0f && neck > 0.0f) MASTARR(j, col::HubSlope) = (d.hubDiameter - MASTARR(a, col::OutsideDiameter)) / 2.0f / neck;
    }

    float bore = d.bore;
    if (!(bore > 0.0f)) bore = MASTARR(f.cylinder, col::OutsideDiameter) - 2.0f * MASTARR(f.cylinder, col::Thickness);
    if (!(bore > 0.0f) && f.cover > 0 && exists(f.cover)) bore = MASTARR(f.cover, col::OutsideDiameter) - 2.0f * MASTARR(f.cover, col::Thickness);
    if (type == 51.0f) MASTARR(j, col::HubThickness) = (d.hubDiameter - bore) / 2.0f;
    MASTARR(j, col::FlangeInsideDiameter) = bore;

    const std::int64_t g = boltRowOf(j);
    if (g > 0) {
        MASTARR(g, col::BoltCount) = d.boltCount;
        MASTARR(g, col::BoltCircle) = d.boltCircle;
        MASTARR(g, col::BoltHoleDiameter) = d.boltHole;
        MASTARR(g, col::BoltSize) = d.boltSize;
    }
    classGasket(j, d);
    if (type == 53.0f) stubEnd(j, d.raisedFace);
}

void classFlanges() {
    ClassList list;
    for (std::int64_t j = 17; j <= 23; ++j) {
        if (isClassFlange(j)) classAndRating(j, list);
    }
    if (list(17) > 0.0f && list(21) > 0.0f) MASTARR(comp::FirstBodyFlange + 14, col::FlangeClassUsed) = MASTARR(comp::ShellFrontFlange + 14, col::FlangeClassUsed) = std::max(list(17), list(21));
    mateClasses(list, 17, 21);
    mateClasses(list, 22, 23);
    // A flange without a class keeps the rows the job gave it.
    for (std::int64_t j = 17; j <= 23; ++j) {
        if (isClassFlange(j) && list(j) > 0.0f) classDimensions(j, list(j));
    }
}

// One flange case for flange j; true when the section's stop flag is up after it.
bool runCase(float caseNumber, std::int64_t j, float flag = 0.0f) {
    CURCMP() = static_cast<float>(j);
    flangeCalls.flg(caseNumber, flag);
    return RUNSET(run::StopRequest) == 1.0f;
}

// The paired removable bundles: their order follows the two sides' pressures.
void pairedBundles() {
    const bool frontFirst = MASTARR(comp::ShellSide, col::SidePressure) <= MASTARR(comp::TubeSide, col::SidePressure);
    auto front = [] { if (exists(17)) runCase(1.0f, 17); };
    auto shell = [] { if (exists(21)) runCase(8.0f, 21); };
    if (frontFirst) {
        front();
        shell();
    } else {
        shell();
        front();
    }
    if (exists(19)) runCase(3.0f, 19);
}

// The cases from the front pair on; false when the stop flag ended them.
bool flangeCases() {
    const float rearType = MASTARR(comp::RearHeadCylinder, col::Type);
    const bool rearFloating = strictlyBetween(rearType, 80.0f, 90.0f);

    std::int64_t n = 0;
    if (exists(17)) n = exists(21) ? 5 : 1;
    else if (exists(21)) n = 8;
    if (n == 5 && typeOf(17) >= 50.0f && item(in::TubesheetConstruction) == 1.0f) n = 0;
    if (n > 0 && noTubesheetSection()) {
        if (n == 5) n = 1;
        if (n == 8) n = 0;
    }
    if (n > 0 && runCase(static_cast<float>(n), n == 8 ? 21 : 17)) return false;

    if (exists(18) && (EXCHTP() < 3.0f || noTubesheetSection() || rearType >= 80.0f) &&
        (EXCHTP() == 1.0f || typeOf(18) < 50.0f)) {
        if (rearFloating ? runCase(7.0f, 18, 1.0f) : runCase(2.0f, 18)) return false;
    }
    if (exists(19) && typeOf(19) < 50.0f) {
        const float frontType = MASTARR(comp::FrontHeadCylinder, col::Type);
        if (runCase(frontType == 34.0f || frontType == 35.0f ? 9.0f : 3.0f, 19)) return false;
    }
    if (exists(20) && typeOf(20) < 50.0f) {
        const float flag = strictlyBetween(rearType, 40.0f, 50.0f) ? 4.0f : 0.0f;
        if (runCase(rearType == 34.0f || rearType == 35.0f ? 10.0f : 4.0f, 20, flag)) return false;
    }
    if (noTubesheetSection()) {
        if (exists(21) && !exists(17) && !exists(19) && !exists(2) && runCase(5.0f, 21)) return false;
        if (exists(22) && !exists(18) && !exists(20) && !exists(3) && !rearFloating && runCase(6.0f, 22))
            return false;
    } else if (exists(22) && !rearFloating && typeOf(22) < 50.0f && typeOf(23) < 50.0f) {
        const float c = exists(23) ? 7.0f : 6.0f;
        CURCMP() = CURCOD() == 4.0f ? 23.0f : 22.0f;
        flangeCalls.flg(c, 0.0f);
        if (RUNSET(run::StopRequest) == 1.0f) return false;
    }
    return true;
}

// A bolted flat cover on a class flange takes the flange's diameter and thickness.
void afterCases() {
    CURCMP() = 0.0f;
    constexpr std::int64_t coverFlange[3][2] = {{5, 19}, {6, 20}, {7, 23}};
    for (const auto& cf : coverFlange) {
        const std::int64_t cover = cf[0];
        const std::int64_t j = cf[1];
        if (typeOf(cover) != 1.0f || MASTARR(j, ZMAT) == 0.0f || !(typeOf(j) >= 50.0f)) continue;
        MASTARR(cover, col::OutsideDiameter) = MASTARR(j, col::OutsideDiameter);
        MASTARR(cover, col::Thickness) = MASTARR(j, col::Thickness);
        MASTARR(cover, col::ClassCoverDimensions) = 1.0f;
    }
    for (std::int64_t part : {24, 25}) {
        if (!(MASTARR(part, col::Thickness) > 0.0f)) MASTARR(part, ZMAT) = 0.0f;
    }
}

bool facingSketch(std::int64_t j) { return MASTARR(j, col::GasketFacingSketch) >= 3.0f && MASTARR(j, col::GasketFacingSketch) <= 6.0f; }

void facingDefaults() {
    for (std::int64_t j : {17, 18, 19, 20, 21, 23}) {
        if (!exists(j) || !facingSketch(j)) continue;
        if (!(MASTARR(j + 9, col::GivenReactionDiameter) > 0.0f)) MASTARR(j + 9, col::GivenReactionDiameter) = MASTARR(rowsOf(j).gasketRow, col::GasketDiameter);
        if (!(MASTARR(j + 9, col::FacingAllowance) > 0.0f)) MASTARR(j + 9, col::FacingAllowance) = RunLengthFactor() / 64.0f;
    }
    if (facingSketch(22)) MASTARR(comp::RearShellFlange + 9, col::FacingAllowance) = MASTARR(comp::RearShellFlange + 9, col::GivenReactionDiameter) = 0.0f;
}

// The side's corrosion allowance goes onto the flange thickness once per run;
// items 337 (tube side) and 336 (shell side) remember that it has.
void corrosionAllowance() {
    if (RUNSET(run::FlangeSectionCheck) != 2.0f) return;
    struct SideFlanges {
        std::int64_t first, last;
        int onceItem;
        float allowance;
    };
    const SideFlanges sides[2] = {{17, 20, 337, MASTARR(comp::TubeSide, col::CorrosionAllowance)}, {21, 23, 336, MASTARR(comp::ShellSide, col::CorrosionAllowance)}};
    for (const SideFlanges& s : sides) {
        if (item(s.onceItem) == 2.0f) continue;
        float a = s.allowance;
        for (std::int64_t j = s.first; j <= s.last; ++j) {
            if (!exists(j) || !(MASTARR(j, col::Thickness) > 0.0f)) continue;
            item(s.onceItem) = 2.0f;
            float temperature = 0.0f;
            PROP(propcode::Header, MASTARR(j, ZMAT), temperature, 0.0f, 0.0f);
            if (PROPRES(5) > 2.0f) a = 0.0f;
            MASTARR(j, col::Thickness) += a;
        }
    }
}

}  // namespace

void B_FLGS() {
    hostProgress(1, " B_FLGS - Entering flange design section");
    passPartitionWidths();
    classFlanges();

    CURCMP() = 0.0f;
    if (CURCOD() == 3.0f) {
        if (RUNSET(run::FlangeSectionNote) == 1.0f) B_MSGPST(51, WarningKind, 0, 0, 0, 0.0f, 0.0f);
        if (RUNSET(run::FlangeSectionNote) == 2.0f) B_MSGPST(52, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    }

    RUNSET(run::StopRequest) = 0.0f;
    if ((EXCHTP() == 2.0f || EXCHTP() == 4.0f) && (TSPAIR() == 3.0f || TSPAIR() == 4.0f)) {
        pairedBundles();
    } else if (flangeCases()) {
        afterCases();
    }

    facingDefaults();
    corrosionAllowance();
    if (TRCKEYS.line[0].startsWith("TRAC")) files::writeLine(RUNCTL.file(role::Console), " --- Exit B_FLGS ---");
}

}  // namespace pyrle
