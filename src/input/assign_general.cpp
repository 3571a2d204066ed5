// General design data: the run-wide selectors, the design pressures and
// temperatures of both sides with their static liquid heads, the pressure words of
// the run settings, and the test-as-design mode.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/master.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "services/results.h"

namespace pyrle {

namespace {

// A job's values are finite, but a head or a pressure built from extreme ones may
// not fit a 4-byte real: it is held at the largest one rather than stored infinite.
float stored(double v) {
    constexpr double top = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -top, top));
}

bool above0(int n) { return item(n) > 0.0f; }

// Weight density per unit volume of the length unit: the factor applied to the
// job's mass density, the value taken when that gives 0 (water), and water's own
// density in the job's units.
struct DensityUnits {
    double factor;
    float fallback;
    float water;
};

DensityUnits densityUnits(float system) {
    if (system == 2.0f) return {9.807e-9, 9.807e-6f, 1000.0f};
    if (system == 3.0f) return {1.0e-9, 1.0e-6f, 1000.0f};
    return {1.0 / 1728.0, 0.0361111f, 62.4f};  // lb/ft3 to lb/in3
}

float weightDensity(const DensityUnits& units, float density) {
    const float d = static_cast<float>(units.factor * density);
    return d == 0.0f ? units.fallback : d;
}

// True when one of the ten nozzle orientation entries has this kind and angle.
bool nozzleAt(float kind, float angle) {
    for (int i = 1; i <= 10; ++i) {
        if (item(1870 + i) == kind && item(1885 + i) == angle) return true;
    }
    return false;
}

}  // namespace

void B_ASGGEN() {
    // Selectors.
    DesignCodeSpec() = above0(in::DesignCode) ? item(in::DesignCode) : 1.0f;
    if (!(CURCOD() > 0.0f)) CURCOD() = DesignCodeSpec();
    const float temaClass = item(in::TemaClass) == 9.0f ? 4.0f : item(in::TemaClass);
    TEMCLS() = temaClass > 0.0f ? temaClass : 1.0f;
    cells::ServiceClass() = above0(in::ServiceClass) ? item(in::ServiceClass) : 1.0f;
    const std::int64_t designCode = wholePart(DesignCodeSpec());

    const std::int64_t inputUnits = wholePart(item(in::UnitSystemAsked));
    const float ambient = inputUnits < 2 ? 70.0f : 20.0f;
    // Pressure scale of the run-setting words: every code's formulas take N/mm2
    // in SI units, AD-Merkblatt's bar included.
    float scale = 1.0f;
    if (inputUnits == 2) scale = 0.1f;
    if (inputUnits == 3) scale = 0.01f;

    // Temperatures.
    MASTARR(comp::ShellSide, col::DesignTemperature) = item(in::ShellDesignTemperature);
    MASTARR(comp::ShellSide, col::VacuumDesignTemperature) =
        itemGiven(in::ShellVacuumDesignTemperature) && above0(in::ShellVacuumDesignTemperature)
            ? item(in::ShellVacuumDesignTemperature)
            : item(in::ShellDesignTemperature);
    MASTARR(comp::TubeSide, col::VacuumDesignTemperature) =
        itemGiven(in::TubeVacuumDesignTemperature) && above0(in::TubeVacuumDesignTemperature)
            ? item(in::TubeVacuumDesignTemperature)
            : item(in::TubeDesignTemperature);

    // Densities.
    const DensityUnits units = densityUnits(RUNSET(run::OutputUnitSystem));
    MASTARR(comp::ShellSide, col::FirstDensity) = item(in::ShellFirstDensity);
    MASTARR(comp::TubeSide, col::FirstDensity) = item(in::TubeFirstDensity);
    cells::ShellSecondDensity() = item(in::ShellSecondDensity);
    cells::TubeSecondDensity() = item(in::TubeSecondDensity);
    cells::ShellDesignDensity() =
        item(in::ShellType) == 6.0f
            ? std::max(item(in::ShellFirstDensity), item(in::ShellSecondDensity))
            : stored((double{item(in::ShellFirstDensity)} + item(in::ShellSecondDensity)) / 2.0);
    cells::TubeDesignDensity() =
        stored((double{item(in::TubeFirstDensity)} + item(in::TubeSecondDensity)) / 2.0);
    cells::WaterDensity() = units.water;
    const float shellDensity = weightDensity(units, cells::ShellDesignDensity());
    const float tubeDensity = weightDensity(units, cells::TubeDesignDensity());
    MASTARR(comp::ShellSide, col::WeightDensity) = shellDensity;
    MASTARR(comp::TubeSide, col::WeightDensity) = tubeDensity;
    cells::WaterWeightDensity() = units.fallback;

    // Liquid pressure per unit height, on a side that holds liquid.
    const double shellGradient = item(in::ShellLiquid) == 2.0f ? shellDensity / scale : 0.0;
    const double tubeGradient = item(in::TubeLiquid) == 2.0f ? tubeDensity / scale : 0.0;

    // Liquid heights.
    if (item(in::UnitOrientation) > 1.0f) {  // vertical
        const float tubes = JobTubeLength();
        const float height = stored(1.25 * (tubes > 0.0f ? tubes : item(in::ShellLengthGiven)));
        MASTARR(comp::ShellSideProcess, col::LiquidHeight) = height;
        MASTARR(comp::TubeSideProcess, col::LiquidHeight) = height;
    } else {
        // A horizontal unit is full to the top of its shell (or kettle): the
        // outside diameter given, else the inside one (the block's next item), is
        // the height.
        const float shellHeight = above0(in::ShellOutsideDiameterGiven)
                                      ? item(in::ShellOutsideDiameterGiven)
                                      : item(in::ShellOutsideDiameterGiven + 1);
        const float kettleHeight = above0(in::KettleOutsideDiameterGiven)
                                       ? item(in::KettleOutsideDiameterGiven)
                                       : item(in::KettleInsideDiameterGiven);
        MASTARR(comp::ShellSideProcess, col::LiquidHeight) = shellHeight;
        MASTARR(comp::TubeSideProcess, col::LiquidHeight) = shellHeight;
        if (kettleHeight > 0.0f) MASTARR(comp::ShellSideProcess, col::LiquidHeight) = kettleHeight;
    }

    // Static heads.
    float shellHead =
        above0(in::ShellStaticHeadGiven)
            ? item(in::ShellStaticHeadGiven)
            : stored(shellGradient * MASTARR(comp::ShellSideProcess, col::LiquidHeight));
    float tubeHead = above0(in::TubeStaticHeadGiven)
                         ? item(in::TubeStaticHeadGiven)
                         : stored(tubeGradient * MASTARR(comp::TubeSideProcess, col::LiquidHeight));
    if (item(in::ShellLiquid) != 2.0f) shellHead = 0.0f;
    if (item(in::TubeLiquid) != 2.0f) tubeHead = 0.0f;
    MASTARR(comp::ShellSideProcess, col::StaticHeadPressure) = shellHead;
    MASTARR(comp::TubeSideProcess, col::StaticHeadPressure) = tubeHead;

    // Design pressures.
    float shellPressure = stored(double{shellHead} + item(in::ShellDesignPressure));
    float tubePressure = stored(double{tubeHead} + item(in::TubeDesignPressure));
    float tubeExternal = item(in::TubeVacuumPressure);
    MASTARR(comp::ShellSide, col::SidePressure) = shellPressure;
    MASTARR(comp::ShellSideProcess, col::ProcessDesignPressure) = item(in::ShellDesignPressure);
    MASTARR(comp::TubeSideProcess, col::ProcessDesignPressure) = item(in::TubeDesignPressure);
    MASTARR(comp::ShellSideTubesheetData, col::VacuumPressure) = item(in::ShellVacuumPressure);
    MASTARR(comp::ShellSide, col::TestPressure) = item(in::ShellTestPressure);
    MASTARR(comp::TubeSide, col::TestPressure) = item(in::TubeTestPressure);
    MASTARR(comp::ShellSideTubesheetData, col::FlangeDesignTemperature) =
        item(in::ShellFlangeDesignTemperature);
    MASTARR(comp::TubeSideTubesheetData, col::FlangeDesignTemperature) =
        item(in::TubeFlangeDesignTemperature);
    RUNSET(run::ShellDesignPressure) = stored(double{scale} * shellPressure);
    RUNSET(run::TubeDesignPressure) = stored(double{scale} * tubePressure);
    RUNSET(run::ShellTestPressure) = stored(double{scale} * item(in::ShellTestPressure));
    RUNSET(run::TubeTestPressure) = stored(double{scale} * item(in::TubeTestPressure));
    RUNSET(run::ShellVacuumPressure) = stored(double{scale} * item(in::ShellVacuumPressure));
    RUNSET(run::TubeVacuumPressure) = stored(double{scale} * item(in::TubeVacuumPressure));
    RUNSET(run::ShellPressureOverTubeVacuum) =
        stored(std::fabs(double{RUNSET(run::TubeVacuumPressure)}) + RUNSET(run::ShellDesignPressure));
    RUNSET(run::TubePressureOverShellVacuum) =
        stored(std::fabs(double{RUNSET(run::ShellVacuumPressure)}) + RUNSET(run::TubeDesignPressure));

    // The hydrostatic test taken as the design case.
    const std::int64_t givenCode = wholePart(item(in::DesignCode));
    const bool testAsDesign = item(in::TestAsDesign) == 2.0f && (givenCode == 1 || givenCode == 4);
    float tubeTemperature = item(in::TubeDesignTemperature);
    float eitherTemperature = above0(in::TubeDesignTemperature) ? item(in::TubeDesignTemperature)
                                                                : item(in::ShellDesignTemperature);
    if (testAsDesign) {
        B_MSGPST(729, NoteKind, 0, 0, 0, 0.0f, 0.0f);
        const double factor = givenCode == 4 ? 1.43 : 1.3;
        shellPressure = MASTARR(comp::ShellSide, col::TestPressure) > 0.0f
                            ? item(in::ShellTestPressure)
                            : stored(factor * item(in::ShellDesignPressure));
        tubePressure = above0(in::TubeTestPressure) ? item(in::TubeTestPressure)
                                                    : stored(factor * item(in::TubeDesignPressure));
        tubeExternal = 0.0f;
        MASTARR(comp::ShellSide, col::SidePressure) = shellPressure;
        MASTARR(comp::ShellSide, col::TestPressure) = shellPressure;
        MASTARR(comp::TubeSide, col::TestPressure) = tubePressure;
        MASTARR(comp::ShellSideTubesheetData, col::VacuumPressure) = 0.0f;
        RUNSET(run::ShellDesignPressure) = RUNSET(run::ShellTestPressure) =
            RUNSET(run::ShellPressureOverTubeVacuum) = stored(double{scale} * shellPressure);
        RUNSET(run::TubeTestPressure) = RUNSET(run::TubePressureOverShellVacuum) =
            stored(double{scale} * tubePressure);
        RUNSET(run::ShellVacuumPressure) = 0.0f;
        for (int side : {comp::ShellSide, comp::TubeSide}) {
            MASTARR(side, col::VacuumDesignTemperature) = ambient;
        }
        for (int side : {comp::ShellSideTubesheetData, comp::TubeSideTubesheetData}) {
            MASTARR(side, col::FlangeDesignTemperature) = ambient;
        }
        MASTARR(comp::ShellSide, col::DesignTemperature) = ambient;
        MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature) = ambient;
        MASTARR(comp::TubeSide, col::MeanMetalTemperature) = ambient;
        MASTARR(comp::ShellSide, col::MeanMetalTemperature) = ambient + 0.0001f;
        item(in::WindSeismicSelection) = 2.0f;
        tubeTemperature = eitherTemperature = ambient;
    }

    // Tube side; with item 23 = 2 it takes the shell side's values.
    if (item(in::ShellSideOnly) == 2.0f) {
        MASTARR(comp::TubeSide, col::SidePressure) = MASTARR(comp::ShellSide, col::SidePressure);
        RUNSET(run::TubeDesignPressure) = RUNSET(run::ShellDesignPressure);
        MASTARR(comp::TubeSideTubesheetData, col::VacuumPressure) =
            MASTARR(comp::ShellSideTubesheetData, col::VacuumPressure);
        RUNSET(run::TubeVacuumPressure) = RUNSET(run::ShellVacuumPressure);
        RUNSET(run::TubePressureOverShellVacuum) = RUNSET(run::ShellPressureOverTubeVacuum);
        MASTARR(comp::TubeSide, col::DesignTemperature) = eitherTemperature;
    } else {
        MASTARR(comp::TubeSide, col::SidePressure) = tubePressure;
        MASTARR(comp::TubeSideTubesheetData, col::VacuumPressure) = tubeExternal;
        RUNSET(run::TubeDesignPressure) = stored(double{scale} * tubePressure);
        MASTARR(comp::TubeSide, col::DesignTemperature) = tubeTemperature;
        if (testAsDesign) RUNSET(run::TubeVacuumPressure) = 0.0f;
    }

    // Pressure differences against the other side's external pressure.
    const float tubeSideExternal = MASTARR(comp::TubeSideTubesheetData, col::VacuumPressure);
    const float shellSideExternal = MASTARR(comp::ShellSideTubesheetData, col::VacuumPressure);
    MASTARR(comp::ShellSide, col::PressureDifference) =
        stored(double{MASTARR(comp::ShellSide, col::SidePressure)} - tubeSideExternal);
    MASTARR(comp::TubeSide, col::PressureDifference) =
        stored(double{MASTARR(comp::TubeSide, col::SidePressure)} - shellSideExternal);
    if (tubeSideExternal != 0.0f) RUNSET(run::TubeVacuumGiven) = tubeSideExternal;
    if (shellSideExternal != 0.0f) RUNSET(run::ShellVacuumGiven) = shellSideExternal;

    // Further design data.
    MASTARR(comp::ShellSide, col::CorrosionAllowance) = item(in::ShellCorrosionAllowance);
    MASTARR(comp::TubeSide, col::CorrosionAllowance) = item(in::TubeCorrosionAllowance);
    MASTARR(comp::ShellSide, col::Radiography) =
        designCode == 2 || above0(in::ShellRadiography) ? item(in::ShellRadiography) : 2.0f;
    MASTARR(comp::TubeSide, col::Radiography) =
        designCode == 2 || above0(in::TubeRadiography) ? item(in::TubeRadiography) : 2.0f;
    MASTARR(comp::ShellSide, col::PostWeldHeatTreatment) = item(in::ShellPostWeldHeatTreatment);
    MASTARR(comp::TubeSide, col::PostWeldHeatTreatment) = item(in::TubePostWeldHeatTreatment);
    if (above0(in::MaterialStandard)) {
        DesignMatStd() = item(in::MaterialStandard);
    } else {
        DesignMatStd() = designCode == 4 ? 5.0f : DesignCodeSpec();
    }
    MASTARR(comp::FrontTubesheet, col::DesignOption) = item(in::DifferentialDesign);
    cells::DifferentialDesignPressure() = scale * item(in::DifferentialPressureGiven);
    cells::DifferentialOutsidePressure() = scale * item(in::DifferentialOutsidePressureGiven);
    cells::DifferentialInsidePressure() = scale * item(in::DifferentialInsidePressureGiven);
    cells::SupportType() = above0(in::UnitOrientation) ? item(in::UnitOrientation) : 1.0f;

    if (item(in::TemaClass) == 3.0f) {
        for (int n : {in::RearFlangeMark, in::FrontFlangeMark}) {
            if (item(n) != 1.0f) item(n) = 2.0f;
        }
    }
    if (above0(in::RearFlangeMark)) cells::FlangeMark() = item(in::RearFlangeMark);
    if (above0(in::FrontFlangeMark)) cells::FlangeMark() = item(in::FrontFlangeMark);

    // Copies.
    cells::ShellExtraAllowance() = item(in::ShellSideExtraAllowance);
    cells::TubeExtraAllowance() = item(in::TubeSideExtraAllowance);
    MASTARR(comp::RunWideOptions, 6) = item(1769);
    MASTARR(comp::RunWideOptions, 7) = item(1770);
    MASTARR(comp::RunWideOptions, 8) = item(1813);
    MASTARR(comp::RunWideOptions, 9) = item(1833);
    MASTARR(comp::FrontBolting, col::BoltSeries) = item(in::BoltSeries);
    MASTARR(comp::TubeSideTubesheetData, 11) = item(108);
    MASTARR(comp::FrontPartitionRib, col::GivenRibLength) = item(in::FrontRibLength);
    MASTARR(comp::RearPartitionRib, col::GivenRibLength) = item(in::RearRibLength);
    MASTARR(comp::FrontPartitionRib, col::GivenRibWidth) = item(in::FrontRibWidth);
    MASTARR(comp::RearPartitionRib, col::GivenRibWidth) = item(in::RearRibWidth);
    MASTARR(comp::LongitudinalBaffle, col::DimD) = item(1219);
    constexpr int projectionItems[7] = {3406, 3410, 3405, 3411, 3407, 3408, 3409};  // rows 31 to 37
    for (int j = 0; j < 7; ++j) MASTARR(31 + j, 19) = item(projectionItems[j]);

    if (above0(in::FrontRibThickness)) {
        MASTARR(comp::FrontPartitionRib, col::Thickness) =
            MASTARR(comp::FrontPartitionRib, col::GivenRibThickness) = item(in::FrontRibThickness);
    }
    if (above0(in::RearRibThickness)) {
        MASTARR(comp::RearPartitionRib, col::Thickness) =
            MASTARR(comp::RearPartitionRib, col::GivenRibThickness) = item(in::RearRibThickness);
    }
    if (above0(in::EmptyWeightGiven)) cells::EmptyWeight() = item(in::EmptyWeightGiven);
    if (above0(in::BundleWeightGiven)) cells::BundleWeight() = item(in::BundleWeightGiven);
    if (above0(in::FullWeightGiven)) {
        cells::FullWeight() = item(in::FullWeightGiven);
    } else if (above0(116) && above0(117)) {
        cells::FullWeight() = stored(double{item(116)} + item(117));
    }

    float& method = TSMETH();
    if (RUNSET(run::LoadMethod) > 0.0f) method = RUNSET(run::LoadMethod);
    if (above0(in::TubesheetDesignMethod)) method = item(in::TubesheetDesignMethod);
    if (!(method > 0.0f)) method = 1.0f;
    if (item(in::DoubleTubesheetType) >= 2.0f) method = 2.0f;

    // Impingement plate kind.
    const float plate = item(in::ImpingementPlateKind);
    if (plate == 5.0f || plate == 3.0f) {
        MASTARR(comp::ImpingementPlate, col::Type) = 2.0f;
    } else if (plate == 4.0f || plate == 2.0f) {
        MASTARR(comp::ImpingementPlate, col::Type) = 3.0f;
    } else {
        MASTARR(comp::ImpingementPlate, col::Type) = plate;
    }

    MASTARR(comp::Baffles, col::DimJ) = !above0(234) || itemGiven(1157) ? item(1157) : 100.0f;

    // Orientation codes, from the nozzles of kinds 2 and 8 unless the job gives one.
    if (itemGiven(in::PartitionOrientation)) {
        MASTARR(comp::FrontPartitionRib, col::PartitionOrientation) = MASTARR(
            comp::RearPartitionRib, col::PartitionOrientation) = item(in::PartitionOrientation);
    } else {
        if (nozzleAt(2.0f, 90.0f) && nozzleAt(2.0f, 270.0f)) {
            MASTARR(comp::FrontPartitionRib, col::PartitionOrientation) = 2.0f;
        } else if (nozzleAt(2.0f, 0.0f) && nozzleAt(2.0f, 180.0f)) {
            MASTARR(comp::FrontPartitionRib, col::PartitionOrientation) = 1.0f;
        } else {
            MASTARR(comp::FrontPartitionRib, col::PartitionOrientation) =
                item(in::PartitionOrientation);
        }
        MASTARR(comp::RearPartitionRib, col::PartitionOrientation) =
            nozzleAt(8.0f, 90.0f) && nozzleAt(8.0f, 270.0f) ? 2.0f : item(in::PartitionOrientation);
    }

    MASTARR(comp::TubeNozzleStandardRow, col::Type) = above0(114) || item(in::RearHeadType) != 5.0f || item(in::TubePasses) > 1.0f
                         ? item(114)
                         : 2.0f;
    item(114) = MASTARR(comp::TubeNozzleStandardRow, col::Type);
    if (item(in::DivisionFlag) == 2.0f) item(243) = item(in::CodeEditionChoice) = 2.0f;
}

}  // namespace pyrle
