// Which body flanges the unit needs and their defaults, the floating-head parts,
// and the tubesheets with their side records and design temperatures.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assign_codes.h"
#include "input/assignment.h"
#include "input/input.h"
#include "services/property.h"
#include "services/results.h"
#include "services/user_materials.h"

namespace pyrle {

namespace {

// The seven body flanges with their bolt-group and flange-standard rows, in the
// order they are handled (a row two flanges share takes the first one's values).
struct BodyFlange {
    int flange;
    int boltRow;
    int standardRow;
};
constexpr BodyFlange bodyFlanges[7] = {
    {comp::FrontCoverFlange, comp::FrontCoverBolting, comp::FrontCoverStandardRow},
    {comp::FirstBodyFlange, comp::FrontBolting, comp::FrontGasketRow},
    {comp::ShellFrontFlange, comp::FrontBolting, comp::ShellGasketRow},
    {comp::RearShellFlange, comp::RearShellBolting, comp::RearShellStandardRow},
    {comp::FloatingHeadFlange, comp::FloatingHeadBolting, comp::FloatingGasketRow},
    {comp::RearCoverFlange, comp::RearCoverBolting, comp::RearCoverStandardRow},
    {comp::LastBodyFlange, comp::RearShellBolting, comp::RearShellStandardRow},
};

// Default items of one side's flanges.
struct FlangeSide {
    int flangeMaterial;
    int boltMaterial;
    int standardMaterial;
    int kind;         // 1 or less designed, 2 standard
    int classItem;    // class 1 to 4
    int mark;         // 2 marks the flange
};
constexpr FlangeSide frontSide{in::FrontFlangeMaterial, in::FrontBoltMaterial, in::FrontStandardMaterial,
                               in::FrontFlangeKind, in::FrontFlangeClass, in::FrontFlangeMark};
constexpr FlangeSide rearSide{in::RearFlangeMaterial, in::RearBoltMaterial, in::RearStandardMaterial,
                              in::RearFlangeKind, in::RearFlangeClass, in::RearFlangeMark};

// Layout code of the tube pattern codes 1 to 10.
constexpr float layoutCodes[10] = {10, 9, 8, 2, 1, 7, 6, 5, 4, 3};

bool above0(int n) { return item(n) > 0.0f; }
bool isUserMaterial(float material) { return material >= 480.0f && material <= 499.0f; }

// The material class (PROP code 1, word 5) of a material.
std::int64_t materialClass(float material) {
    float temperature = 0.0f;
    PROP(1, material, temperature, 0.0f, 0.0f);
    return wholePart(PROPRES(5));
}

// Type code of a body flange without one, by the side's kind and class; 0 when
// they name none.
float flangeType(const FlangeSide& side, int flange, bool front, std::int64_t sideMaterialClass) {
    const float kind = item(side.kind);
    const float flangeClass = item(side.classItem);
    const bool noClass = !(flangeClass > 0.0f);
    const std::int64_t c = codeOf(flangeClass);
    float type = 0.0f;
    if (!(kind > 1.0f)) {  // designed
        const bool codap = CURCOD() == 2.0f;
        if (c == 1) type = codap ? 16.0f : 11.0f;
        if (c == 2) type = codap ? 16.0f : 21.0f;
        if (c == 3) type = 31.0f;
        if (c == 4) type = 41.0f;
        if (noClass && sideMaterialClass > 2) type = 31.0f;
        if (front && flange == 20 && item(in::RearHeadType) == 4.0f) type = 31.0f;
    } else if (kind == 2.0f) {  // standard
        if (c >= 1 && c <= 4) type = static_cast<float>(50 + c);
        if (noClass && sideMaterialClass > 2) type = 53.0f;
    }
    return type;
}

}  // namespace

void B_ASGMAT() {
    if (item(in::ShellSideOnly) == 2.0f) {
        if (item(in::FrontHeadFlangeAsked) == 1.0f) item(in::FrontShellFlangeAsked) = 1.0f;
        if (item(in::FloatingHeadFlangeAsked) == 1.0f) item(in::RearShellFlangeAsked) = 1.0f;
    }

    // The flanges this unit needs.
    const float front = item(in::FrontHeadType);
    const float rear = item(in::RearHeadType);
    bool needed[24] = {};
    needed[17] = front == 1.0f || front == 2.0f || item(in::FrontHeadFlangeAsked) == 1.0f;
    needed[18] = rear == 1.0f || rear == 2.0f || rear == 5.0f || rear == 6.0f || rear == 8.0f ||
                 item(in::FloatingHeadFlangeAsked) == 1.0f;
    needed[19] = front == 1.0f || front == 3.0f || front == 4.0f || item(in::FrontCoverFlangeAsked) == 1.0f;
    needed[20] = rear == 1.0f || rear == 3.0f || item(in::RearCoverFlangeAsked) == 1.0f || (rear == 4.0f && !(item(in::RearCoverType) > 2.0f)) ||
                 (rear == 8.0f && item(in::RearCoverType) == 1.0f);
    const bool noBackFlange = (front == 4.0f && rear == 7.0f) || (front == 5.0f && rear == 7.0f) ||
                              (front == 4.0f && rear == 5.0f) || (front == 4.0f && rear == 6.0f) ||
                              (rear == 7.0f && item(in::FrontFlangeOption) == 2.0f);
    needed[21] = ((rear >= 4.0f && rear <= 8.0f) || item(in::FrontHeadFlangeAsked) == 1.0f) && !noBackFlange;
    if (!above0(in::RearCoverFlangeOption) && item(in::ShellType) == 6.0f) item(in::RearCoverFlangeOption) = 2.0f;
    const bool floatingHeadFlanges = rear == 5.0f || rear == 6.0f || rear == 8.0f || item(in::FloatingHeadFlangeAsked) == 1.0f;
    const bool noneInKettle = rear == 6.0f && item(in::RearCoverFlangeOption) == 2.0f;
    needed[22] = (floatingHeadFlanges && !noneInKettle) ||
                 (rear == 7.0f && (item(in::ShellCoverWeldOption) == 1.0f || item(in::RearCoverFlangeOption) == 1.0f));
    needed[23] = floatingHeadFlanges && !noneInKettle && EXCHTP() != 5.0f && rear != 8.0f;

    // Material classes of the shell and of the front side; user materials are
    // asked for first.
    const float shellMaterial = MASTARR(comp::ShellCylinder, ZMAT);
    const float frontMaterial = MASTARR(comp::FrontHeadCylinder, ZMAT) > 0.0f ? MASTARR(comp::FrontHeadCylinder, ZMAT) : MASTARR(comp::FrontHeadCover, ZMAT);
    if (isUserMaterial(shellMaterial) || isUserMaterial(frontMaterial)) {
        std::int64_t collect = 0;
        float material = isUserMaterial(shellMaterial) ? shellMaterial : frontMaterial;
        float temperature = 0.0f;
        float units = RUNSET(run::UnitSystem);
        B_PROPDM(collect, material, temperature, units);
    }
    const std::int64_t shellClass = materialClass(shellMaterial);
    const std::int64_t frontClass = materialClass(frontMaterial);

    const std::int64_t designCode = wholePart(DesignCodeSpec());
    for (const BodyFlange& b : bodyFlanges) {
        if (!needed[b.flange]) continue;
        const bool onFront = b.flange < 21 && item(in::ShellSideOnly) != 2.0f;
        const FlangeSide& side = onFront ? frontSide : rearSide;
        float& flangeMaterial = MASTARR(b.flange, ZMAT);
        float& boltMaterial = MASTARR(b.boltRow, ZMAT);
        float& standardMaterial = MASTARR(b.standardRow, ZMAT);
        if (!(flangeMaterial > 0.0f)) flangeMaterial = item(side.flangeMaterial);
        if (!(boltMaterial > 0.0f)) boltMaterial = item(side.boltMaterial);
        if (!(standardMaterial > 0.0f)) standardMaterial = item(side.standardMaterial);
        if (item(side.mark) == 2.0f) MASTARR(b.flange, ZDIMJ) = 1.0f;
        float& type = MASTARR(b.flange, ZTYP);
        if (!(type > 0.0f)) type = flangeType(side, b.flange, onFront, onFront ? frontClass : shellClass);

        const bool designCode1 = designCode < 2;
        if (!(flangeMaterial > 0.0f)) flangeMaterial = designCode1 ? 1109.0f : 1.0f;
        if (!(boltMaterial > 0.0f)) boltMaterial = designCode1 ? 1159.0f : 1.0f;
        if (!(standardMaterial > 0.0f)) standardMaterial = designCode1 ? 1320.0f : 1.0f;

        if (!(type > 0.0f)) type = CURCOD() == 2.0f ? 16.0f : 11.0f;
        if (!(MASTARR(b.flange, ZNO) > 0.0f)) MASTARR(b.flange, ZNO) = 1.0f;
    }

    MASTARR(comp::SecondSupport, 30) = item(962);
    MASTARR(comp::SecondSupport, 18) = item(963);
}

void B_ASGTBL(std::int64_t& c) {
    if (c != 24 && c != 25) return;
    const int p = c == 24 ? 951 : 976;
    const int q = c == 24 ? 687 : 737;
    const float material = above0(in::RearFlangeMaterial) ? item(in::RearFlangeMaterial) : 1.0f;

    if (c == 24 && !(item(in::FrontHeadType) > 3.0f) && item(in::FloatingBand) == 2.0f) MASTARR(comp::FrontBackingRing, ZMAT) = material;
    if (c == 25 && !(item(in::RearHeadType) > 2.0f) && item(in::FloatingBand) == 2.0f) MASTARR(comp::FloatingHead, ZMAT) = material;
    if (item(in::RearHeadType) == 5.0f) {
        MASTARR(comp::FloatingHead, ZMAT) = material;
        if (above0(in::BackingRingTypeGiven)) {
            MASTARR(comp::FloatingHead, col::BackingRingType) = item(in::BackingRingTypeGiven);
        } else if (!(MASTARR(comp::FloatingHead, col::BackingRingType) > 0.0f)) {
            MASTARR(comp::FloatingHead, col::BackingRingType) = RUNSET(run::BackingRingType) > 0.0f ? RUNSET(run::BackingRingType) : 2.0f;
        }
        MASTARR(comp::FloatingHead, ZTYP) = above0(in::FloatingHeadTypeGiven) ? item(in::FloatingHeadTypeGiven) : 1.0f;
    }
    if (c == 24 && above0(in::FrontBackingRingMaterial)) MASTARR(comp::FrontBackingRing, ZMAT) = item(in::FrontBackingRingMaterial);
    if (c == 25) {
        if (above0(in::FloatingHeadMaterial)) MASTARR(comp::FloatingHead, ZMAT) = item(in::FloatingHeadMaterial);
        if (above0(in::FloatingRingMaterialGiven)) MASTARR(comp::FloatingHead, ZMAT) = item(in::FloatingRingMaterialGiven);
    }

    MASTARR(c, ZDIMA) = item(p + 5);
    MASTARR(c, ZDIMB) = item(p + 7);
    MASTARR(c, ZDIMD) = item(p + 8);
    MASTARR(c, ZTKS) = above0(q) ? item(q) : item(p + 6);
    MASTARR(c, ZOD) = above0(q + 1) ? item(q + 1) : item(p + 4);
    if (MASTARR(c, ZMAT) > 0.0f) {
        if (above0(in::FloatingRingThickness)) MASTARR(c, 16) = item(in::FloatingRingThickness);
        if (above0(in::FloatingRingWidth)) MASTARR(c, 17) = item(in::FloatingRingWidth);
    }
}

void B_ASGFTS(std::int64_t& c) {
    if (c != 11 && c != 12) return;
    const int b = c == 11 ? 1026 : 1076;
    const float front = item(in::FrontHeadType);
    const float rear = item(in::RearHeadType);

    MASTARR(comp::KettleReducer, ZDIMI) = item(in::DoubleTubesheetType);
    MASTARR(c, ZMAT) = item(in::TubesheetMaterial);

    // Tubesheet type.
    float& type = MASTARR(c, ZTYP);
    if (above0(in::FloatingBand)) {
        type = item(in::FloatingBand) == 3.0f ? 1.0f : item(in::FloatingBand);
    } else if (c == 11) {
        if (item(in::TubesheetConstruction) != 1.0f) {
            type = 1.0f;
        } else if (front == 3.0f || (!(EXCHTP() > 1.0f) && (front == 1.0f || front == 2.0f))) {
            type = 1.0f;
        } else {
            type = rear >= 4.0f ? 2.0f : item(in::FloatingBand);
        }
    } else {
        if (rear == 5.0f) {
            type = 2.0f;
        } else if (rear == 1.0f || rear == 2.0f || rear == 6.0f) {
            type = 1.0f;
        } else {
            type = item(in::FloatingBand);
        }
        if (rear != 5.0f && item(1014) == 0.0f) MASTARR(comp::FloatingHead, ZMAT) = 0.0f;
    }

    // Side records.
    MASTARR(c + 4, ZMAT) = item(in::TubesheetCladdingMaterial);
    if (item(in::DoubleTubesheetType) < 2.0f) {
        MASTARR(c + 2, ZMAT) = item(in::TubesheetSecondMaterial);
    } else {
        MASTARR(c + 2, ZMAT) = above0(in::TubesheetSecondMaterial) ? item(in::TubesheetSecondMaterial) : item(in::TubesheetMaterial);
        MASTARR(c + 2, ZTYP) = 1.0f;
    }

    // Mean metal temperatures: the first of the job's values that is given.
    auto firstOf = [](std::initializer_list<int> items) {
        for (int n : items) {
            if (item(n) != 0.0f) return item(n);
        }
        return 0.0f;
    };
    if (MASTARR(comp::TubeSide, col::MeanMetalTemperature) == 0.0f) {
        MASTARR(comp::TubeSide, col::MeanMetalTemperature) = firstOf({1007, 3871, 3872});
        if (c == 11 && item(in::SecondTubePassTemperature) != 0.0f) B_MSGPST(861, NoteKind, 0, 0, 0, 0.0f, 0.0f);
    }
    if (MASTARR(comp::ShellSide, col::MeanMetalTemperature) == 0.0f) MASTARR(comp::ShellSide, col::MeanMetalTemperature) = firstOf({1008, 3861, 3862});
    if (MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature) == 0.0f) MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature) = item(in::GivenTubesheetPropertyTemperature);
    if (!(MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature) > 0.0f)) MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature) = std::max(MASTARR(comp::ShellSide, col::MeanMetalTemperature), MASTARR(comp::TubeSide, col::MeanMetalTemperature));

    MASTARR(comp::ShellSideTubesheetData, col::TubesheetAllowance) = item(in::ShellTubesheetAllowance);
    MASTARR(comp::TubeSideTubesheetData, col::TubesheetAllowance) = item(in::TubeTubesheetAllowance);
    if (above0(in::TubePattern)) {
        cells::TubePatternGiven() = MASTARR(comp::Tubes, ZDIMD) = item(in::TubePattern);
    } else {
        MASTARR(comp::Tubes, ZDIMD) = 3.0f;
    }
    // A pattern code outside the table takes no layout code.
    const std::int64_t pattern = codeOf(MASTARR(comp::Tubes, ZDIMD));
    if (pattern >= 1 && pattern <= 10) cells::TubeLayoutCode() = layoutCodes[pattern - 1];
    MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature) = above0(in::TubesheetDesignTemperatureGiven) ? item(in::TubesheetDesignTemperatureGiven) : std::max(MASTARR(comp::ShellSide, col::DesignTemperature), MASTARR(comp::TubeSide, col::DesignTemperature));
    cells::TubesheetVacuumTemperature() = item(1286);

    // The tubesheet's own block.
    if (above0(b + 1)) MASTARR(c, ZMAT) = item(b + 1);
    MASTARR(c, ZOD) = item(b + 5);
    MASTARR(c, ZTKS) = MASTARR(c + 4, ZDIMH) = MASTARR(c, 31) = item(b + 6);
    MASTARR(c, ZDIMF) = item(b + 7);
    MASTARR(c, ZDIMH) = item(b + 8);
    MASTARR(c, ZDIMC) = above0(b + 11) ? item(b + 11) : item(1019);
    MASTARR(c, ZDIME) = item(b + 12);
    MASTARR(c, ZDIMB) = item(b + 13);
    MASTARR(c, ZDIMD) = item(b + 14);
    MASTARR(c + 4, ZTKS) = item(b + 15);
    MASTARR(c + 4, ZOD) = item(b + 16);
    if (above0(b + 19)) MASTARR(c + 2, ZMAT) = item(b + 19);
    MASTARR(c + 2, ZTKS) = item(b + 21);

    if (c == 11) {
        MASTARR(comp::FrontPartitionRib, ZDIMI) = item(1048);
        MASTARR(comp::FrontPartitionRib, ZDIMJ) = item(in::FrontRibGroove);
    } else {
        MASTARR(comp::RearPartitionRib, ZDIMI) = item(1098);
        MASTARR(comp::RearPartitionRib, ZDIMJ) = item(in::RearRibGroove);
        if (rear == 8.0f) {
            MASTARR(comp::WHeadRing, ZTYP) = above0(1275) ? item(1275) : 1.0f;
            MASTARR(comp::WHeadRing, ZMAT) = above0(1276) ? item(1276) : 1.0f;
            constexpr int columns[6] = {3, 6, 4, 5, 8, 7};  // items 1277 to 1282
            for (int i = 0; i < 6; ++i) MASTARR(26, columns[i]) = item(1277 + i);
        }
        if (rear == 4.0f) {
            if (MASTARR(comp::RearShellFlange, ZMAT) > 0.0f) MASTARR(comp::FirstNozzleStandardRow, ZMAT) = MASTARR(comp::RearShellFlange, ZMAT);
            if (!(MASTARR(comp::FirstNozzleStandardRow, ZMAT) > 0.0f)) MASTARR(comp::FirstNozzleStandardRow, ZMAT) = 1.0f;
            if (MASTARR(comp::FloatingHeadFlange, ZMAT) > 0.0f) MASTARR(comp::TubeNozzleStandardRow, ZMAT) = MASTARR(comp::FloatingHeadFlange, ZMAT);
            if (!(MASTARR(comp::TubeNozzleStandardRow, ZMAT) > 0.0f)) MASTARR(comp::TubeNozzleStandardRow, ZMAT) = 1.0f;
        }
    }

    MASTARR(comp::Tubes, col::GivenExpansionRatio) = item(95);
    if (MASTARR(comp::FrontTubesheet, ZTKS) > 0.0f) MASTARR(comp::FrontTubesheetWork, 23) = 1.0f;
    if (MASTARR(comp::RearTubesheet, ZTKS) > 0.0f) MASTARR(comp::RearTubesheetWork, 23) = 1.0f;
}

}  // namespace pyrle
