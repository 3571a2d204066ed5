// Tubes, tube passes, pass partitions, baffles and tube projections: the bundle
// items into the Master Array, with the defaults the bundle, tubesheet and report
// calculations expect.
#include "data/master.h"
#include "data/property_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/low_fin.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

// Birmingham wire gauge walls. The rows agree with the BWG table (gauge, inch,
// millimetre) of the fluids library (C. Bell, fluids/piping.py, BWG_inch and
// BWG_SI). Odd gauges 19, 21 and 23 are not offered for tubes.
struct GaugeWall {
    int gauge;
    float inch, mm;
};
constexpr GaugeWall BwgWalls[] = {
    {7, 0.180f, 4.572f},  {8, 0.165f, 4.191f},  {9, 0.148f, 3.759f},  {10, 0.134f, 3.404f},
    {11, 0.120f, 3.048f}, {12, 0.109f, 2.769f}, {13, 0.095f, 2.413f}, {14, 0.083f, 2.108f},
    {15, 0.072f, 1.829f}, {16, 0.065f, 1.651f}, {17, 0.058f, 1.473f}, {18, 0.049f, 1.245f},
    {20, 0.035f, 0.889f}, {22, 0.028f, 0.711f}, {24, 0.022f, 0.559f},
};
constexpr GaugeWall Bwg14 = BwgWalls[7];
constexpr GaugeWall Bwg16 = BwgWalls[9];
static_assert(Bwg14.gauge == 14 && Bwg16.gauge == 16);

// Fins per unit length of the standard low-fin tubes by tube type.
struct FinCount {
    int type;
    float perInch, perMetre;
};
constexpr FinCount FinsByType[] = {
    {2, 19.0f, 748.0f},   {3, 26.0f, 1024.0f},  {4, 28.0f, 1102.0f},
    {5, 30.0f, 1181.0f},  {6, 36.0f, 1417.0f},  {7, 43.0f, 1692.0f},
    {8, 19.0f, 748.0f},   {9, 26.0f, 1024.0f},  {10, 40.0f, 1575.0f},
};

// Fins per metre turned into fins per inch land near a standard count; within
// one fin (open window) they are taken as that count.
struct FinSnap {
    float low, high, fins;
};
constexpr FinSnap FinSnaps[] = {
    {18.0f, 20.0f, 19.0f}, {25.0f, 27.0f, 26.0f}, {27.0f, 29.0f, 28.0f}, {29.0f, 31.0f, 30.0f},
    {35.0f, 37.0f, 36.0f}, {39.0f, 41.0f, 40.0f}, {42.0f, 44.0f, 43.0f},
};

// Rows 40 and 41 hold the tie rods and the spacers of the bundle.
constexpr int TieRods = comp::BaffleRecord;
constexpr int Spacers = comp::ShellSideProcess;

bool given(int n) { return item(n) > 0.0f; }

bool usCustomary() { return item(in::UnitSystemAsked) == 1.0f; }

float gaugeWall(const GaugeWall& g) { return usCustomary() ? g.inch : g.mm; }

// The wall of a gauge, 0 when the table does not hold it.
float bwgWall(std::int64_t gauge) {
    for (const GaugeWall& g : BwgWalls) {
        if (g.gauge == gauge) return gaugeWall(g);
    }
    return 0.0f;
}

float snappedFinsPerInch(float finsPerMetre) {
    const float perInch = finsPerMetre * 0.0254f;
    for (const FinSnap& s : FinSnaps) {
        if (perInch > s.low && perInch < s.high) return s.fins;
    }
    return perInch;
}

void tubeMaterialAndFins() {
    MASTARR(comp::Tubes, col::Material) = item(in::TubeMaterial);
    MASTARR(comp::Tubes, col::TubeType) = given(in::TubeType) ? item(in::TubeType) : 1.0f;
    cells::TubeTypeGiven() = item(in::TubeType);
    MASTARR(comp::Tubes, col::FinsPerLength) = given(in::TubeType) ? item(in::TubeType) : 1.0f;
    if (item(in::TubeType) > 1.0f) {
        const std::int64_t type = wholePart(item(in::TubeType));
        for (const FinCount& f : FinsByType) {
            if (f.type == type)
                MASTARR(comp::Tubes, col::FinsPerLength) = UNITSY() > 1.0f ? f.perMetre : f.perInch;
        }
        if (given(in::FinsPerLengthGiven))
            MASTARR(comp::Tubes, col::FinsPerLength) = item(in::FinsPerLengthGiven);
    }
}

void tubeWall() {
    MASTARR(comp::Tubes, col::Thickness) = item(in::TubeWallGiven);
    if (!given(in::TubeWallGiven) && given(in::TubeGauge)) {
        const float wall = bwgWall(wholePart(item(in::TubeGauge)));
        if (wall > 0.0f) MASTARR(comp::Tubes, col::Thickness) = wall;
    }
    if (MASTARR(comp::Tubes, col::Thickness) > 0.0f) return;

    float temperature = 0.0f;
    PROP(propcode::Header, MASTARR(comp::Tubes, col::Material), temperature, 0.0f, 0.0f);
    MASTARR(comp::Tubes, col::Thickness) = gaugeWall(PROPRES(5) > 2.0f ? Bwg16 : Bwg14);
    // A gauge was given but is not one of the table's.
    if (given(in::TubeGauge)) B_MSGPST(704, WarningKind);
}

void tubeLength() {
    MASTARR(comp::Tubes, col::StraightTubeLength) = JobTubeLength();
    if (!given(in::TubeLengthGiven) && usCustomary())
        item(in::TubeLengthGiven) = MASTARR(comp::Tubes, col::StraightTubeLength);
}

void finGeometry() {
    if (!(MASTARR(comp::Tubes, col::FinsPerLength) > 1.0f)) return;
    if (given(in::FinRootDiameterGiven) && given(in::FinRootThicknessGiven)) {
        MASTARR(comp::BaffleRecord, col::FinRootDiameter) = item(in::FinRootDiameterGiven);
        MASTARR(comp::BaffleRecord, col::FinRootThickness) = item(in::FinRootThicknessGiven);
        return;
    }
    float fins = MASTARR(comp::Tubes, col::FinsPerLength);
    if (UNITSY() > 1.0f && fins > 2.0f) fins = snappedFinsPerInch(fins);
    float od = MASTARR(comp::Tubes, col::OutsideDiameter),
          wall = MASTARR(comp::Tubes, col::Thickness), height = item(in::FinHeight);
    float thickness = 0.0f, further = 0.0f;
    float finHeight = 0.0f, finThickness = 0.0f, r9 = 0.0f, r10 = 0.0f, root = 0.0f, inside = 0.0f;
    float r13 = 0.0f, r14 = 0.0f, r15 = 0.0f, r16 = 0.0f, rootWall = 0.0f;
    B_FINGEO(od, wall, fins, height, thickness, further, finHeight, finThickness, r9, r10, root, inside,
             r13, r14, r15, r16, rootWall);
    MASTARR(comp::BaffleRecord, col::FinRootDiameter) = root;
    MASTARR(comp::BaffleRecord, col::FinRootThickness) = rootWall;
}

void tubePattern() {
    const float angle = item(in::TubePitchAngle);
    MASTARR(comp::Tubes, col::TubePattern) = angle == 45.0f   ? 4.0f
                                             : angle == 60.0f ? 2.0f
                                             : angle == 90.0f ? 3.0f
                                                              : 1.0f;
}

bool uTube() { return item(in::RearHeadType) == 7.0f; }

bool shellType234() {
    return item(in::ShellType) == 2.0f || item(in::ShellType) == 3.0f ||
           item(in::ShellType) == 4.0f;
}

void passes() {
    MASTARR(comp::TubeSide, col::Passes) =
        item(in::TubePasses) >= 1.0f ? item(in::TubePasses) : 1.0f;
    if (uTube() && item(in::TubePasses) < 2.0f) {
        item(in::TubePasses) = 2.0f;
        MASTARR(comp::TubeSide, col::Passes) = 2.0f;
    }
    const float n = MASTARR(comp::TubeSide, col::Passes);
    if (n == 2.0f) {
        if (given(in::FrontPartitionMaterial))
            MASTARR(comp::FrontPartitionRib, col::Material) = item(in::FrontPartitionMaterial);
    } else if (n > 2.0f) {
        if (given(in::FrontPartitionMaterial))
            MASTARR(comp::FrontPartitionRib, col::Material) = item(in::FrontPartitionMaterial);
        if (given(in::RearPartitionMaterial))
            MASTARR(comp::RearPartitionRib, col::Material) = item(in::RearPartitionMaterial);
    }

    MASTARR(comp::FrontPartitionRib, col::Type) = item(in::PartitionType);
    if (uTube() && n >= 4.0f && item(in::PartitionType) > 1.0f) {
        // A U-tube bundle of four or more passes takes partitions of type 1.
        MASTARR(comp::FrontPartitionRib, col::Type) = 1.0f;
        B_MSGPST(678, WarningKind);
    }
    if (!(MASTARR(comp::FrontPartitionRib, col::Type) > 0.0f) && n >= 4.0f) {
        MASTARR(comp::FrontPartitionRib, col::Type) = uTube() ? 1.0f : shellType234() ? 3.0f : 2.0f;
    }
}

void straightCopies() {
    MASTARR(comp::Tubes, col::TubePitch) = item(in::GivenTubePitch);
    MASTARR(comp::RearPartitionRib, col::DimE) = MASTARR(comp::Baffles, col::DimJ);
    MASTARR(comp::Tubes, col::GivenPassLaneWidth) = item(in::GivenLaneWidth);
    MASTARR(comp::Tubes, col::TubeDesignTemperature) = item(in::TubeMetalDesignTemperature);
    MASTARR(comp::Tubes, col::OuterTubeLimit) = item(in::OuterTubeLimitGiven);
    MASTARR(comp::TubeProjections, col::Material) = item(in::TubeProjectionMaterial);
    MASTARR(TieRods, col::Material) = item(in::TieRodMaterial);
    MASTARR(TieRods, col::OutsideDiameter) = item(in::TieRodDiameter);
    MASTARR(TieRods, col::CountOrKind) = MASTARR(TieRods, col::DimA) = item(in::TieRodCount);
    MASTARR(TieRods, col::DimC) = item(1186);
    MASTARR(TieRods, col::DimB) = item(1187);
    MASTARR(TieRods, col::DimD) = item(1188);
    MASTARR(Spacers, col::Material) = item(in::SpacerMaterial);
    MASTARR(Spacers, col::OutsideDiameter) = item(in::SpacerDiameter);
    MASTARR(Spacers, col::Thickness) = item(in::SpacerThickness);
    MASTARR(Spacers, col::DimA) = item(1194);
    MASTARR(comp::BaffleRecord, col::BaffleCut) = item(in::BaffleCut);
}

// Outside 10 to 20 (a value not given aside).
bool outsideTenToTwenty(float v) { return (v > 0.0f && v < 10.0f) || v > 20.0f; }

void baffles() {
    const float type = item(in::BaffleType);
    MASTARR(comp::Baffles, col::Type) = type;
    float m = item(in::BaffleMaterial) != 0.0f ? item(in::BaffleMaterial) : 1.0f;
    if (type == 8.0f) {
        MASTARR(comp::Baffles, col::Material) = 0.0f;
        m = 0.0f;
    } else {
        MASTARR(comp::Baffles, col::Material) =
            item(in::BaffleMaterial) != 0.0f ? item(in::BaffleMaterial) : 1.0f;
    }

    if (shellType234() && !(MASTARR(comp::LongitudinalBaffle, col::Material) > 0.0f))
        MASTARR(comp::LongitudinalBaffle, col::Material) = m;
    if (given(in::LongitudinalBaffleMaterial))
        MASTARR(comp::LongitudinalBaffle, col::Material) = item(in::LongitudinalBaffleMaterial);

    MASTARR(comp::Baffles, col::BaffleOrientation) = item(in::BaffleOrientation);
    if (m > 0.0f) {
        if (type == 4.0f) {
            MASTARR(comp::Baffles, col::BaffleOrientation) = 0.0f;
            MASTARR(comp::Baffles, col::FirstCut) = 0.0f;
        } else {
            if (type != 2.0f && type != 3.0f && !given(in::BaffleOrientation) &&
                item(in::ShellType) == 1.0f)
                MASTARR(comp::Baffles, col::BaffleOrientation) = 1.0f;
            if (!(MASTARR(comp::Baffles, col::BaffleOrientation) > 0.0f))
                MASTARR(comp::Baffles, col::BaffleOrientation) = 2.0f;
        }
    }

    MASTARR(comp::Baffles, col::BaffleCount) = item(in::BaffleCount);
    MASTARR(comp::Baffles, col::GivenBafflePitch) = item(in::BafflePitchGiven);
    MASTARR(comp::Baffles, col::GivenInletSpacing) = item(in::InletSpacingGiven);
    MASTARR(comp::Baffles, col::OutletSpacing) = MASTARR(comp::Baffles, col::GivenOutletSpacing) =
        item(in::OutletSpacingGiven);
    if (given(in::BafflePitchGiven) || !given(in::BaffleCount)) {
        MASTARR(comp::Baffles, col::BafflePitch) = item(in::BafflePitchGiven);
    } else {
        MASTARR(comp::Baffles, col::BafflePitch) =
            MASTARR(comp::Tubes, col::StraightTubeLength) / (item(in::BaffleCount) + 1.0f);
    }

    if (type == 2.0f) {
        MASTARR(comp::Baffles, col::SecondCut) = item(in::DoubleSegmentalSecondCut);
        MASTARR(comp::Baffles, col::FirstCut) = item(in::DoubleSegmentalFirstCut);
    } else if (type == 3.0f) {
        MASTARR(comp::Baffles, col::SecondCut) = item(in::Type3SecondCut);
        MASTARR(comp::Baffles, col::FirstCut) = item(in::Type3FirstCut);
        MASTARR(comp::Baffles, col::ThirdCut) = item(in::Type3ThirdCut);
        if (outsideTenToTwenty(item(in::Type3SecondCut)) ||
            outsideTenToTwenty(item(in::Type3FirstCut)) ||
            outsideTenToTwenty(item(in::Type3ThirdCut)))
            B_MSGPST(368, WarningKind);
    }

    MASTARR(comp::Baffles, col::OutsideDiameter) = item(in::BaffleDiameter);
    MASTARR(comp::Baffles, col::Thickness) = item(in::BaffleThickness);
    MASTARR(comp::BaffleRecord, col::TubeWeldType) = item(in::TubeWeldType);
}

void projections() {
    if (item(in::TubeProjectionGiven) == -1.0f) {
        MASTARR(comp::TubeProjections, col::FrontTubeProjection) = 0.0f;
    } else if (item(in::TubeProjectionGiven) == 0.0f) {
        MASTARR(comp::TubeProjections, col::FrontTubeProjection) = UNITSY() <= 1.0f ? 0.125f : 3.0f;
    } else {
        MASTARR(comp::TubeProjections, col::FrontTubeProjection) = item(in::TubeProjectionGiven);
    }
    if (item(in::TubeWeldType) == 2.0f) {
        MASTARR(comp::TubeProjections, col::FrontTubeProjection) =
            MASTARR(comp::TubeProjections, col::RearTubeProjection) = 0.0f;
        item(in::TubeProjectionGiven) = item(in::RearTubeProjectionGiven) = 0.0f;
    }
    if (MASTARR(comp::RearTubesheet, col::Material) > 0.0f) {
        MASTARR(comp::TubeProjections, col::RearTubeProjection) =
            MASTARR(comp::TubeProjections, col::FrontTubeProjection);
    } else if (given(in::RearTubeProjectionGiven)) {
        MASTARR(comp::TubeProjections, col::RearTubeProjection) = item(in::RearTubeProjectionGiven);
    }
}

}  // namespace

float JobTubeLength() {
    if (given(in::TubeLengthGiven)) return item(in::TubeLengthGiven);
    if (usCustomary()) return 12.0f * item(in::TubeLengthNominal);  // feet to inches
    return item(in::TubeLengthNominal);
}

void B_ASGSIZ() {
    tubeMaterialAndFins();
    MASTARR(comp::Tubes, col::OutsideDiameter) = item(in::TubeOutsideDiameter);
    tubeWall();
    MASTARR(comp::TubeProjections, col::DimH) = item(1130);
    MASTARR(comp::Tubes, col::TubeCount) = item(in::TubeCount);
    tubeLength();
    finGeometry();
    tubePattern();
    passes();
    straightCopies();
    baffles();
    projections();
}

}  // namespace pyrle
