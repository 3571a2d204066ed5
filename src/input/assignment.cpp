// B_ASSIGN: the job's input items into the Master Array, the run settings and
// the heading lines. The chain of assignment steps, the rules the driver applies
// between them, the forced combination of front head type 5, the main cylinders
// and the covers.
#include <algorithm>
#include <cstdint>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/assignment_rules.h"
#include "input/input.h"
#include "platform/host.h"
#include "services/results.h"

namespace pyrle {

namespace {

// The seven body flanges in the order their data are assigned, with their
// bolt-group and flange-standard rows.
struct BodyFlange {
    float flange, boltRow, standardRow;
};
constexpr BodyFlange kBodyFlanges[] = {
    {19, 103, 33}, {17, 101, 31}, {21, 101, 35}, {22, 105, 36},
    {18, 102, 32}, {20, 104, 34}, {23, 105, 36},
};

// Clad components with their cladding material and cladding thickness items.
struct CladPart {
    int component, materialItem, thicknessItem;
};
constexpr CladPart kCladParts[] = {
    {1, 452, 462}, {2, 477, 487}, {3, 502, 512}, {4, 527, 537},   {5, 253, 270},
    {6, 303, 320}, {7, 353, 370}, {127, 552, 562}, {126, 403, 420}, {123, 186, 187},
};

bool above0(float v) { return v > 0.0f; }
bool between(float v, float low, float high) { return v >= low && v <= high; }

// The job's length unit is the millimetre in unit systems above 1.
bool metricRun() { return RUNSET(run::OutputUnitSystem) > 1.0f; }

bool anyShellNozzleAt(float location) {
    for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
        if (MASTARR(n, col::NozzleLocation) == location) return true;
    }
    return false;
}

// The middle spacing of a split-flow shell before its fallbacks.
void givenMiddleSpacing(bool takesCentreSpacing) {
    if (above0(item(in::MiddleSpacingGiven))) cells::MiddleSpacing() = item(in::MiddleSpacingGiven);
    if (takesCentreSpacing && above0(MASTARR(comp::Baffles, col::GivenInletSpacing)))
        cells::MiddleSpacing() = MASTARR(comp::Baffles, col::GivenInletSpacing);
}

// Baffle type 5: the support count from the inlet, outlet and intermediate
// support plates over the given number of baffle spaces.
void supportSpacing(float spaces) {
    MASTARR(comp::Baffles, col::SupportCount) = above0(item(in::IntermediateSupports))
                                                    ? item(in::InletEndSupports) +
                                                          item(in::OutletEndSupports) +
                                                          item(in::IntermediateSupports) * spaces
                                                    : 0.0f;
}

// Spaces per baffle space of baffle type 5: n intermediate support plates make
// n + 1 spaces (-1, given as zero, makes one).
float supportSpaces() { return std::max(item(in::IntermediateSupports), 0.0f) + 1.0f; }

}  // namespace

namespace assign {

void copyHeadings() {
    for (int i = 0; i < 5; ++i) TRCKEYS.line[i] = INPTXT.heading[i];
}

void headTypes(float& front, float& rear) {
    front = above0(item(in::FrontHeadType)) ? item(in::FrontHeadType) : 2.0f;
    rear = above0(item(in::RearHeadType)) ? item(in::RearHeadType) : 2.0f;
    if (item(in::ShellType) == 10.0f || item(283) == 1.0f) B_MSGPST(797, WarningKind);
}

void shellPasses() {
    if (between(item(in::ShellPassesGiven), 2.0f, 4.0f))
        MASTARR(comp::ShellCylinder, col::ShellPasses) = item(in::ShellPassesGiven);
    std::int64_t n = 0;
    for (int i = 3861; i <= 3864; ++i) {
        if (item(i) != 0.0f) ++n;
    }
    float d = std::max(MASTARR(comp::ShellCylinder, col::OutsideDiameter),
                       MASTARR(comp::ShellCylinder, col::InsideDiameter));
    if (UNITSY() > 1.0f) d /= 25.4f;
    if (MASTARR(comp::ShellCylinder, col::ShellPasses) == 0.0f &&
        item(in::ShellPassesGiven) != 5.0f && n != 0) {
        // A pass lane needs room: fewer passes for the middle diameters.
        if (d > 24.0f && d <= 48.0f) n = std::min<std::int64_t>(n, 3);
        if (d > 48.0f && d <= 72.0f) n = std::min<std::int64_t>(n, 2);
        MASTARR(comp::ShellCylinder, col::ShellPasses) = static_cast<float>(n);
    }
    if (MASTARR(comp::ShellCylinder, col::ShellPasses) > 1.0f &&
        MASTARR(comp::ShellCylinder, col::ShellPasses) <= 4.0f)
        B_MSGPST(457, WarningKind);
}

void runDiameters() {
    if (!above0(cells::ShellOutsideDiameter()))
        cells::ShellOutsideDiameter() = MASTARR(comp::ShellCylinder, col::OutsideDiameter);
    if (!above0(cells::ShellInsideDiameter()))
        cells::ShellInsideDiameter() = MASTARR(comp::ShellCylinder, col::InsideDiameter);
}

void kettleWeir() {
    if (item(in::ShellType) != 6.0f) return;
    if (!above0(MASTARR(comp::Weir, col::Material)))
        MASTARR(comp::Weir, col::Material) = item(in::KettleWeirMaterial);
    if (item(in::KettleWeirOption) != 1.0f &&
        (item(in::KettleWeirOption) == 2.0f || !anyShellNozzleAt(8.0f))) {
        MASTARR(comp::Weir, col::Type) = -1.0f;
        MASTARR(comp::Weir, col::Material) = 0.0f;
    }
}

void noTubesheetSection() {
    if (EXCHTP() == 5.0f) cells::TubeExtraAllowance() = cells::ShellExtraAllowance();
}

void claddingSwitches() {
    if (above0(item(in::TubesheetCladdingMaterial)) &&
        above0(item(in::FrontCoverCladdingThickness)) &&
        !above0(item(in::FrontCoverCladdingMaterial))) {
        item(in::FrontCoverCladdingMaterial) = item(in::TubesheetCladdingMaterial);
        if (!above0(item(in::CladdingInThickness))) item(in::CladdingInThickness) = 2.0f;
    }
    cells::CladdingSwitch() = item(in::CladdingSwitch);
    cells::CladdingInThickness() = item(in::CladdingInThickness);
}

void radiography() {
    if (wholePart(DesignCodeSpec()) >= 2) return;
    // Full radiography asked for a side whose cladding flag says it cannot be had.
    auto side = [](float asked, float flag, float& category) {
        if (asked == 1.0f) {
            if (flag == 0.0f) category = 2.0f;
            if (flag == 1.0f) B_MSGPST(931, WarningKind);
        } else {
            if (flag == 2.0f) category = 2.0f;
            if (category == 0.0f) category = 1.0f;
        }
    };
    side(item(in::ShellRadiography), item(in::CladdingInThickness), cells::ShellRadiographyClass());
    side(item(in::TubeRadiography), cells::CladdingInThickness(), cells::TubeRadiographyClass());
}

void claddingCells() {
    if (cells::CladdingSwitch() == 0.0f) {
        cells::CladdingInThickness() = 0.0f;
        return;
    }
    if (above0(item(in::FrontCoverCladdingThickness))) {
        MASTARR(comp::FrontHeadCover, col::CladdingThickness) =
            item(in::FrontCoverCladdingThickness);
        if (!above0(item(in::CladdingInThickness))) item(in::CladdingInThickness) = 2.0f;
    }
    const float defaultThickness = metricRun() ? 3.0f : 0.125f;
    for (const CladPart& p : kCladParts) {
        if (!above0(item(p.materialItem))) continue;
        MASTARR(p.component, col::CladdingMaterial) = item(p.materialItem);
        MASTARR(p.component, col::CladdingThickness) =
            above0(item(p.thicknessItem)) ? item(p.thicknessItem) : defaultThickness;
    }
}

void pressureScale() {
    float f = 1.0f;
    if (RUNSET(run::UnitSystem) == 2.0f) f = 10.0f;
    if (RUNSET(run::UnitSystem) == 3.0f) f = 100.0f;
    MASTARR(comp::ShellSide, col::DesignPressureScaled) =
        MASTARR(comp::ShellSide, col::SidePressure) / f;
    MASTARR(comp::TubeSide, col::DesignPressureScaled) =
        MASTARR(comp::TubeSide, col::SidePressure) / f;
    MASTARR(comp::FrontHeadCover, 29) = item(2904);
    MASTARR(comp::RearHeadCover, 29) = item(2905);
    MASTARR(comp::ShellCover, 29) = item(2906);
}

void nozzleRoles() {
    if (item(in::ShellType) != 1.0f) return;
    int first = 0;   // an end nozzle not yet marked as the inlet
    int second = 0;  // a middle nozzle not yet marked
    for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
        const float k = MASTARR(n, col::NozzleLocation);
        const bool marked = MASTARR(n, col::NozzleDesignation) == 1.0f;
        if (between(k, 3.0f, 4.0f)) {
            if (marked) cells::InletNozzleEnd() = 1.0f;
            else first = n;
        } else if (between(k, 6.0f, 7.0f)) {
            if (marked) cells::InletNozzleEnd() = 2.0f;
            else second = n;
        }
    }
    if (cells::InletNozzleEnd() != 0.0f) return;
    if (second != 0) {
        cells::InletNozzleEnd() = 2.0f;
        MASTARR(second, col::NozzleDesignation) = 1.0f;
        if (first != 0) MASTARR(first, col::NozzleDesignation) = 2.0f;
        B_MSGPST(881, WarningKind);
    } else if (first != 0) {
        cells::InletNozzleEnd() = 1.0f;
        MASTARR(first, col::NozzleDesignation) = 1.0f;
        B_MSGPST(882, WarningKind);
    }
}

void baffles() {
    const float length = MASTARR(comp::Tubes, col::StraightTubeLength);
    if (!above0(length)) return;
    const std::int64_t t = wholePart(MASTARR(comp::Baffles, col::Type));
    if (t >= 1 && t <= 3) {
        MASTARR(comp::BaffleRecord, col::CentralSpan) =
            2.0f * MASTARR(comp::Baffles, col::BafflePitch);
        MASTARR(comp::BaffleRecord, col::EndSpanPitch) = MASTARR(comp::Baffles, col::BafflePitch);
    } else if (t >= 4 && t <= 7) {
        MASTARR(comp::BaffleRecord, col::EndSpanPitch) = 0.0f;
        MASTARR(comp::BaffleRecord, col::CentralSpan) = MASTARR(comp::Baffles, col::BafflePitch);
    } else if (t == 8) {
        MASTARR(comp::BaffleRecord, col::CentralSpan) = 0.0f;
        MASTARR(comp::Baffles, col::BafflePitch) = 0.0f;
        MASTARR(comp::Baffles, col::CountOrKind) = 0.0f;
        MASTARR(comp::BaffleRecord, col::EndSpanPitch) = 0.0f;
        MASTARR(comp::Baffles, col::UnbaffledLength) = length;
    }
    const float spacing = MASTARR(comp::Baffles, col::BafflePitch);
    if (!above0(spacing) || !above0(MASTARR(comp::Baffles, col::CountOrKind))) return;
    std::int64_t count = wholePart(MASTARR(comp::Baffles, col::CountOrKind));
    const std::int64_t s = wholePart(item(in::ShellType));
    const float ends = item(in::FrontEndLengthGiven) + item(in::RearEndLengthGiven);
    const bool endsGiven =
        above0(item(in::FrontEndLengthGiven)) && above0(item(in::RearEndLengthGiven));

    switch (s) {
    case 1: case 2: case 6: case 7: case 8: {
        const auto n = static_cast<float>(count);
        MASTARR(comp::Baffles, col::BaffledLength) = spacing * (n - 1.0f);
        if (t == 5) {
            MASTARR(comp::BaffleRecord, col::CentralSpan) =
                MASTARR(comp::BaffleRecord, col::CentralSpan) / supportSpaces();
            supportSpacing(n - 1.0f);
        }
        break;
    }
    case 3: case 5: case 9: {
        // Split flow: baffles stand in pairs about the middle.
        if (count % 2 != 0) {
            --count;
            MASTARR(comp::Baffles, col::CountOrKind) = static_cast<float>(count);
            B_MSGPST(883, WarningKind);
        }
        const auto n = static_cast<float>(count);
        const float l0 = spacing * (n - 2.0f);
        givenMiddleSpacing(s == 3 || s == 5);
        float& middle = cells::MiddleSpacing();
        if (middle == 0.0f && endsGiven) middle = length - l0 - ends;
        if (middle == 0.0f) middle = 2.0f * spacing;
        MASTARR(comp::Baffles, col::BaffledLength) = l0 + middle;
        cells::MiddleSpaceSupports() = std::max(item(in::MiddleSpaceSupports), 1.0f);
        if (t == 5) {
            supportSpacing(n - 2.0f);
            MASTARR(comp::BaffleRecord, col::CentralSpan) =
                std::max(MASTARR(comp::BaffleRecord, col::CentralSpan) / supportSpaces(),
                         middle / (cells::MiddleSpaceSupports() + 1.0f));
        } else {
            MASTARR(comp::BaffleRecord, col::CentralSpan) =
                std::max(MASTARR(comp::BaffleRecord, col::CentralSpan),
                         middle / 2.0f + MASTARR(comp::BaffleRecord, col::EndSpanPitch));
        }
        break;
    }
    case 4: {
        // Double split flow: four baffles about the two middle spaces.
        if (count % 4 != 0) {
            count -= count % 4;
            MASTARR(comp::Baffles, col::CountOrKind) = static_cast<float>(count);
            B_MSGPST(884, WarningKind);
        }
        const auto n = static_cast<float>(count);
        const float l0 = spacing * (n - 4.0f);
        // A centre space given as zero (-1) counts as not given.
        const float centre = std::max(item(in::CentreSpacingGiven), 0.0f);
        givenMiddleSpacing(true);
        float& middle = cells::MiddleSpacing();
        if (middle == 0.0f && endsGiven) {
            middle = centre == 0.0f ? (length - l0 - ends) / 3.0f : (length - l0 - ends - centre) / 2.0f;
        }
        if (middle == 0.0f) middle = 2.0f * spacing;
        cells::CentreSpacing() = centre == 0.0f ? middle : centre;
        MASTARR(comp::Baffles, col::BaffledLength) = l0 + 2.0f * middle + cells::CentreSpacing();
        cells::MiddleSpaceSupports() = std::max(item(in::MiddleSpaceSupports), 1.0f);
        cells::CentreSpaceSupports() = std::max(item(in::CentreSpaceSupports), 1.0f);
        if (t == 5) {
            supportSpacing(n - 4.0f);
            MASTARR(comp::BaffleRecord, col::CentralSpan) =
                std::max({MASTARR(comp::BaffleRecord, col::CentralSpan) / supportSpaces(),
                          middle / (cells::MiddleSpaceSupports() + 1.0f),
                          cells::CentreSpacing() / (cells::CentreSpaceSupports() + 1.0f)});
        } else {
            MASTARR(comp::BaffleRecord, col::CentralSpan) = std::max(
                {MASTARR(comp::BaffleRecord, col::CentralSpan),
                 middle / 2.0f + MASTARR(comp::BaffleRecord, col::EndSpanPitch),
                 cells::CentreSpacing() / 2.0f + MASTARR(comp::BaffleRecord, col::EndSpanPitch)});
        }
        break;
    }
    default:
        break;
    }
}

float rearHeadAllowance() {
    const float rear = item(in::RearHeadType);
    if (rear == 5.0f || rear == 6.0f) {
        // Floating head: room for the floating head behind the last baffle.
        MASTARR(comp::Baffles, col::RearSupportSelector) = item(in::RearSupportSelector);
        const bool given = above0(item(in::RearFreeLengthGiven));
        const float a = given ? item(in::RearFreeLengthGiven) : (metricRun() ? 300.0f : 12.0f);
        const float selector = item(in::RearSupportSelector);
        if (given || !(selector > 1.0f && selector <= 2.0f)) cells::RearFreeLength() = a;
        return a;
    }
    if (rear != 7.0f) return 0.0f;

    // U-tube bundle: the rear support selector and the supports along the bend.
    float& selector = MASTARR(comp::Baffles, col::RearSupportSelector);
    float& bendSupports = MASTARR(comp::Baffles, col::UBendSupports);
    switch (wholePart(item(in::UBendSupportKind))) {
    case 0: case 1: selector = 1.0f; bendSupports = 0.0f; break;
    case 2: selector = 2.0f; bendSupports = 2.0f; break;
    case 3: selector = 2.0f; bendSupports = 3.0f; break;
    case 4: selector = 2.0f; bendSupports = 0.0f; break;
    case 5: selector = 2.0f; bendSupports = 1.0f; break;
    default: break;
    }
    const float givenSelector = item(in::RearSupportSelector);
    if (givenSelector == 0.0f && selector == 0.0f) selector = 1.0f;
    if (above0(givenSelector)) {
        selector = givenSelector;
        const std::int64_t k = wholePart(givenSelector);
        const bool kettleOrSeven = item(in::ShellType) == 6.0f || item(in::ShellType) == 7.0f;
        if (k == 1 || k == 3 || (k == 4 && kettleOrSeven)) bendSupports = 1.0f;
        else if (k == 2) bendSupports = 0.0f;
    }
    const float kind = selector;
    if (kind == 1.0f || kind > 2.0f) {
        float a = item(in::RearFreeLengthGiven);
        if (!above0(a)) a = metricRun() ? 10.0f : 0.3937f;
        cells::RearFreeLength() = a;
        return a;
    }
    return 0.0f;
}

void endSpacings(float allowance) {
    const float length = MASTARR(comp::Tubes, col::StraightTubeLength);
    const float central = MASTARR(comp::Baffles, col::BaffledLength);
    const float front = item(in::FrontEndLengthGiven);
    const float rear = item(in::RearEndLengthGiven);
    cells::FrontEndLength() = front;
    cells::RearEndLength() = rear;
    if (!above0(front)) {
        if (!above0(rear)) {
            cells::FrontEndLength() = (length - allowance - central) / 2.0f;
            cells::RearEndLength() = length - central - cells::FrontEndLength();
        } else {
            cells::FrontEndLength() = length - central - rear;
        }
    } else if (!above0(rear)) {
        cells::RearEndLength() = length - central - front;
    } else {
        // Both given: they must fill the tube length with the central part.
        const float sum = front + rear + central;
        if (sum > 1.0001f * length || sum < 0.9999f * length) {
            cells::FrontEndLength() = (length - central) / 2.0f;
            cells::RearEndLength() = cells::FrontEndLength();
            const float current = CURCMP();
            CURCMP() = static_cast<float>(comp::Baffles);
            B_MSGPST(250, WarningKind);
            CURCMP() = current;
        }
    }
}

void finalCells() {
    if (MASTARR(comp::FrontHeadCylinder, col::Type) == 25.0f &&
        above0(item(in::FrontHeadRingMaterial))) {
        MASTARR(comp::FrontHeadRing, col::Material) = item(in::FrontHeadRingMaterial);
        MASTARR(comp::FrontHeadSecondRing, col::Material) = item(in::FrontHeadRingMaterial);
    }
    if (MASTARR(comp::RearHeadCylinder, col::Type) == 25.0f &&
        above0(item(in::RearHeadRingMaterial))) {
        MASTARR(comp::RearHeadRing, col::Material) = item(in::RearHeadRingMaterial);
        MASTARR(comp::RearHeadSecondRing, col::Material) = item(in::RearHeadRingMaterial);
    }
    MASTARR(comp::TubeProjections, col::ThicknessNoteForm) = item(in::TubesheetRunOption);
}

}  // namespace assign

void B_ASSIGN() {
    hostProgress(1, " B_ASSIGN - Assigning input variables");
    assign::copyHeadings();
    B_ASGGEN();
    B_ASGSPC();

    float front = 0.0f;
    float rear = 0.0f;
    assign::headTypes(front, rear);
    B_ASGTYP(front, rear, item(in::ShellType), item(in::FrontHeadDiameterOption),
             item(in::RearHeadDiameterOption), item(in::FrontCoverType), item(in::RearCoverType),
             item(in::ShellCoverWeldOption));

    for (std::int64_t c : {1, 2, 3, 4}) B_ASGCMP(c);
    if (item(in::ShellType) == 6.0f) {
        std::int64_t c = comp::KettleShell;
        B_ASGCMP(c);
    }
    for (std::int64_t c : {5, 6, 7}) B_ASGSLT(c);
    if (item(in::ShellType) == 6.0f || item(in::KettleReducerSelector) == 1.0f) {
        std::int64_t c = comp::KettleReducer;
        B_ASGSLT(c);
    }

    for (const BodyFlange& f : kBodyFlanges) {
        float flange = f.flange;
        float boltRow = f.boltRow;
        float standardRow = f.standardRow;
        B_ASGDIM(flange, boltRow, standardRow);
    }

    B_ASGMAT();
    for (std::int64_t c : {24, 25}) B_ASGTBL(c);

    if (EXCHTP() != 5.0f) {
        std::int64_t c = comp::FrontTubesheet;
        B_ASGFTS(c);
        const float rearType = MASTARR(comp::RearHeadCylinder, col::Type);
        if (!(rearType > 70.0f && rearType < 80.0f)) {
            c = comp::RearTubesheet;
            B_ASGFTS(c);
        }
        B_ASGSIZ();
    }

    B_ASGHSP();
    B_ASGOPT();
    B_ASGNOZ();
    B_ASGJEF();

    assign::shellPasses();
    B_ASGMSC();
    assign::runDiameters();
    assign::kettleWeir();
    assign::noTubesheetSection();
    assign::claddingSwitches();
    assign::radiography();
    assign::claddingCells();
    assign::pressureScale();
    assign::nozzleRoles();
    float allowance = 0.0f;
    if (above0(MASTARR(comp::Tubes, col::StraightTubeLength))) {
        assign::baffles();
        allowance = assign::rearHeadAllowance();
    }
    assign::endSpacings(allowance);
    assign::finalCells();
}

void B_ASGSPC() {
    if (item(in::FrontHeadType) != 5.0f) return;
    const bool asRequired = item(in::RearHeadType) == 7.0f && item(in::ShellType) == 1.0f &&
                            item(in::FrontHeadDiameterOption) == 2.0f && item(in::TubeSideLands) == 1.0f;
    if (!asRequired) B_MSGPST(941, WarningKind);
    item(in::RearHeadType) = 7.0f;
    item(in::ShellType) = 1.0f;
    item(in::FrontHeadDiameterOption) = 2.0f;
    item(in::TubeSideLands) = 1.0f;
    if (item(in::TubePasses) < 2.0f) {
        item(in::TubePasses) = 2.0f;
        MASTARR(comp::TubeSide, col::Passes) = 2.0f;
    }
    EXCHTP() = 2.0f;
    for (int c : {3, 4, 12, 17, 31}) MASTARR(c, col::Material) = 0.0f;
}

void B_ASGCMP(std::int64_t& c) {
    int b = 0;
    switch (c) {
    case 1: b = 451; break;
    case 2: b = 476; break;
    case 3: b = 501; break;
    case 4: b = 526; break;
    case comp::KettleShell: b = 551; break;
    default: return;
    }
    const int j = static_cast<int>(c);
    const bool kettle = j == comp::KettleShell;

    MASTARR(j, col::Material) = item(b);
    MASTARR(j, col::OutsideDiameter) = item(b + 3);
    if (kettle) MASTARR(j, col::KettleInsideDiameter) = item(b + 4);
    else MASTARR(j, col::InsideDiameter) = item(b + 4);
    const float x = item(b + 5);
    MASTARR(j, col::Thickness) = x;

    if (j == 1) cells::ShellThicknessGiven() = x;
    if ((j == 2 || j == 3) && above0(x)) {
        MASTARR(j, col::ChannelBandThickness) = x;
        MASTARR(j, col::CodeChannelThickness) = item(in::TubesheetOptimization) == 3.0f ? x : 0.0f;
    }

    MASTARR(j, col::CylinderLength) = item(b + 6);
    const float y = item(b + 7);
    MASTARR(j, col::GivenExternalLength) = y;
    if (j == 2 || j == 3) MASTARR(j, col::GivenHeadLength) = y;

    if (j == 1) {
        // The shell's stiffening ring, row 184.
        if (above0(item(in::ShellRingSpacing)) && item(in::ShellRingLength) == 0.0f)
            MASTARR(comp::ShellCylinder, col::GivenExternalLength) = item(in::ShellRingSpacing);
        MASTARR(comp::ShellCylinder, col::GivenRingSpacing) = item(in::ShellRingSpacing);
        const float r = above0(item(in::ShellRingSpacing)) ? item(in::ShellRingSpacing) : y;
        if (above0(r)) MASTARR(comp::ShellRing, col::RingSpacing) = r;
        if (above0(item(in::ShellRingCount)))
            MASTARR(comp::ShellRing, col::RingCount) = item(in::ShellRingCount);
        if (above0(item(in::ShellRingMaterial))) {
            MASTARR(comp::ShellRing, col::RingMaterial) = item(in::ShellRingMaterial);
            MASTARR(comp::ShellRing, col::Material) = item(in::ShellRingMaterial);
        } else if (above0(MASTARR(comp::ShellRing, col::RingMaterial)) &&
                   !above0(MASTARR(comp::ShellRing, col::Material))) {
            MASTARR(comp::ShellRing, col::Material) = MASTARR(comp::ShellRing, col::RingMaterial);
        }
        MASTARR(comp::ShellCylinder, col::ExternalPressureLength) =
            above0(item(in::ShellRingSpacing)) ? item(in::ShellRingSpacing) : y;
    }
    if (kettle) {
        // The kettle's stiffening ring, row 183.
        const float z = above0(item(in::KettleRingSpacing)) ? item(in::KettleRingSpacing) : y;
        MASTARR(comp::KettleShell, col::GivenRingSpacing) = item(in::KettleRingSpacing);
        if (above0(z)) MASTARR(comp::KettleRing, col::RingSpacing) = z;
        if (above0(item(in::KettleRingCount)))
            MASTARR(comp::KettleRing, col::RingCount) = item(in::KettleRingCount);
        MASTARR(comp::KettleShell, col::ExternalPressureLength) = z;
        if (above0(item(in::KettleRingMaterial))) {
            MASTARR(comp::KettleRing, col::RingMaterial) = item(in::KettleRingMaterial);
            MASTARR(comp::KettleRing, col::Material) = item(in::KettleRingMaterial);
        } else if (above0(MASTARR(comp::KettleRing, col::RingMaterial)) &&
                   !above0(MASTARR(comp::KettleRing, col::Material))) {
            MASTARR(comp::KettleRing, col::Material) = MASTARR(comp::KettleRing, col::RingMaterial);
        }
        MASTARR(comp::KettleShell, col::KettleJointEfficiency) = item(b + 8);
    }
    if (j >= 2 && j <= 4) MASTARR(j, col::ExternalPressureLength) = y;
    if (j >= 1 && j <= 4) {
        MASTARR(100 + j, col::OwnJointEfficiency) = item(b + 8);
        if (j == 1) cells::ShellJointEfficiency() = item(b + 8);
    }
    MASTARR(j, col::GivenJointEfficiency) = item(b + 12);
}

void B_ASGSLT(std::int64_t& c) {
    int b = 0;
    switch (c) {
    case 5: b = 251; break;
    case 6: b = 301; break;
    case 7: b = 351; break;
    case comp::KettleReducer: b = 401; break;
    default: return;
    }
    const int j = static_cast<int>(c);
    const bool reducer = j == comp::KettleReducer;
    const bool cover = j >= 5 && j <= 7;

    if (reducer && !(item(in::KettleReducerSelector) > 1.0f))
        MASTARR(comp::KettleReducer, col::Type) = 6.0f;
    if (CURCOD() > 1.0f) MASTARR(j, col::CoverCode) = item(b);
    MASTARR(j, col::Material) = item(b + 1);
    if (reducer && !above0(item(in::KettleReducerMaterial)))
        MASTARR(comp::KettleReducer, col::Material) = MASTARR(comp::KettleShell, col::Material);

    if (cover) {
        if (cells::CladdingSwitch() != 0.0f && above0(item(b + 2)) &&
            !above0(MASTARR(j + 113, col::Material))) {
            MASTARR(j + 113, col::Material) = item(b + 2);
        }
        if (above0(item(b + 19)) && !above0(MASTARR(j + 113, col::Thickness)))
            MASTARR(j + 113, col::Thickness) = item(b + 19);
    }

    const float d = item(b + 5);
    MASTARR(j, col::OutsideDiameter) = item(b + 4);
    float inside = d;
    if (!above0(item(b + 4)) && !above0(d) && (j == 5 || j == 6) &&
        above0(MASTARR(j, col::Material)) && EXCHTP() != 3.0f) {
        // A cover without diameters takes its neighbour's.
        const float option =
            j == 5 ? item(in::FrontHeadDiameterOption) : item(in::RearHeadDiameterOption);
        bool fromShell = option == 1.0f;
        if (!fromShell) {
            MASTARR(j, col::OutsideDiameter) = MASTARR(j - 3, col::OutsideDiameter);
            fromShell = !above0(MASTARR(j - 3, col::OutsideDiameter)) &&
                        !above0(MASTARR(j - 3, col::InsideDiameter));
        }
        if (fromShell) {
            MASTARR(j, col::OutsideDiameter) = MASTARR(comp::ShellCylinder, col::OutsideDiameter);
            if (!above0(MASTARR(comp::ShellCylinder, col::OutsideDiameter)))
                inside = MASTARR(comp::ShellCylinder, col::InsideDiameter);
        }
    }
    MASTARR(j + 3, col::CoverInsideDiameter) = inside;

    MASTARR(j, col::Thickness) = item(b + 6);
    MASTARR(j + 3, col::GivenCoverThickness) = item(b + 6);
    if (cover) {
        MASTARR(j + 23, 16) = item(559 + j);
        MASTARR(j + 23, 17) = item(b + 12);
    }

    const float e = above0(item(b + 8)) ? item(b + 8) : item(b + 12);
    const float g = item(b + 7);
    if (j == 6) {
        const bool bothCleared =
            MASTARR(comp::RearHeadCover, col::Type) == 5.0f && above0(e) && above0(g);
        MASTARR(comp::RearHeadCover, col::KnuckleRadius) = bothCleared ? 0.0f : g;
        MASTARR(comp::RearHeadCover, col::CrownRadius) = bothCleared ? 0.0f : e;
    } else {
        MASTARR(j, col::CrownRadius) = e;
        MASTARR(j, col::KnuckleRadius) = g;
    }

    const float t = MASTARR(j, col::Type);
    if (t == 1.0f || t == 4.0f) {
        if (j == 5) {
            MASTARR(comp::FrontHeadCover, col::ShapeValue) = item(in::FrontCoverShape);
            MASTARR(comp::FrontHeadCover, 22) = item(154);
            MASTARR(comp::FrontHeadCover, col::GivenShapeValue) =
                MASTARR(comp::FrontHeadCover, col::ShapeValue);
        } else if (j == 6) {
            MASTARR(comp::RearHeadCover, col::ShapeValue) = item(in::RearCoverShape);
            MASTARR(comp::RearHeadCover, 22) = item(155);
            MASTARR(comp::RearHeadCover, col::GivenShapeValue) =
                MASTARR(comp::RearHeadCover, col::ShapeValue);
        } else if (j == 7) {
            MASTARR(comp::ShellCover, col::ShapeValue) = item(in::ShellCoverShape);
            MASTARR(comp::ShellCover, col::GivenShapeValue) =
                MASTARR(comp::ShellCover, col::ShapeValue);
        }
    }
    if (t == 2.0f) MASTARR(j, col::ShapeValue) = item(b + 9);
    if (t == 4.0f) {
        if (above0(item(111))) MASTARR(j, col::ShapeValue) = item(111);
        if (above0(item(b + 29))) MASTARR(j, col::ShapeValue) = item(b + 29);
    }
    if (t == 6.0f) {
        const float v = item(b + 10);
        if (item(in::DesignCode) == 2.0f && v > 60.0f) {
            MASTARR(j, col::ShapeValue) = 60.0f;
            CURCMP() = static_cast<float>(j);
            B_MSGPST(21, NoteKind);
        } else {
            MASTARR(j, col::ShapeValue) = v;
        }
    }

    MASTARR(j, col::StraightFlange) = item(b + 13);
    if (t == 1.0f) {
        MASTARR(j, col::DimD) = item(b + 15);
        MASTARR(j, col::CrownRadius) = item(b + 17);
    }

    if (cover) {
        MASTARR(100 + j, col::OwnJointEfficiency) = item(b + 26);
        MASTARR(j, col::CoverJointEfficiency) = item(b + 26);
    }
    if (reducer) MASTARR(comp::KettleReducer, col::ReducerJointEfficiency) = item(b + 26);

    if (item(in::RearCoverType) == 8.0f && j == 6)
        MASTARR(comp::RearHeadCover, col::KnuckleRadius) = item(212);
    if (!above0(MASTARR(comp::FirstLiftingLug, col::DimE)) && above0(item(111))) MASTARR(comp::FirstLiftingLug, col::DimE) = item(111);
}

}  // namespace pyrle
