#include "calc/tubesheets/fixed_records.h"

#include <algorithm>
#include <cmath>

#include "data/fixed_tubesheet_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {
constexpr std::int64_t kRecords = 5;
std::int64_t runNumber(SetBWord w) { return (w.record - 1) * 100 + w.word; }
}  // namespace

float keptSetBAt(const Array2<float, 100, 6>& kept, SetBWord first, std::int64_t index) {
    const std::int64_t n = runNumber(first) + index - 1;
    return kept((n - 1) % 100 + 1, (n - 1) / 100 + 1);
}

void fixedCodeSeriesFlag(float frontTubesheetMaterial) {
    const float m = frontTubesheetMaterial;
    const bool series = (m >= 3000.0f && m < 4000.0f) || (m >= 13000.0f && m < 14000.0f);
    RUNSET(run::CodeSeriesFlag) = std::lround(CURCOD()) == 3 && series ? 1.0f : 0.0f;
}

void fixedDesignWords(float tubeTemperature, float shellTemperature, float tubePressure, float shellPressure) {
    TSHRES.tubeDesignTemperature() = tubeTemperature;
    TSHRES.shellDesignTemperature() = shellTemperature;
    TSHRES.tubeDesignPressure() = tubePressure;
    TSHRES.shellDesignPressure() = shellPressure;
    setB(fixedword::ShellDesignPressure) = shellPressure;
    setB(fixedword::ShellDesignTemperature) = shellTemperature;
    setB(fixedword::TubeDesignPressure) = tubePressure;
    setB(fixedword::TubeDesignTemperature) = tubeTemperature;
}

void fixedClearMode(float cleared) {
    if (CMPCND(fixedcnd::Mode) == cleared) CMPCND(fixedcnd::Mode) = 0.0f;
}

void fixedSpringRateDefault() {
    if (CMPCND(fixedcnd::SpringRate) != 0.0f && CMPCND(fixedcnd::SpringRateCorroded) == 0.0f) {
        CMPCND(fixedcnd::SpringRateCorroded) = CMPCND(fixedcnd::SpringRate);
    }
}

void fixedMeanTemperatures(float shell, float tube, float tubesheet) {
    CMPCND(fixedcnd::ShellMeanTemperature) = shell;
    CMPCND(fixedcnd::TubeMeanTemperature) = tube;
    CMPCND(fixedcnd::TubesheetMeanTemperature) = tubesheet;
    TSASRES.fixedTubeMeanTemperature = tube;
}

void fixedEndFixity(float k) {
    CMPCND(fixedcnd::EndFixity) = k;
    TSASRES.fixedEndFixity(1) = k;
    TSASRES.fixedEndFixity(2) = k;
}

void fixedShellCompressiveAllowables(float uncorroded, float corroded) {
    setB(fixedword::ShellCompressiveAllowable) = uncorroded;
    setB(fixedword::ShellCompressiveAllowableCorroded) = corroded;
    cells::ShellCompressiveAllowable() = uncorroded;
    cells::ShellCompressiveAllowableCorroded() = corroded;
}

void fixedJointFactors(const Array1<float, 10>& factorsB) {
    for (std::int64_t row = 1; row <= 3; ++row) setBAt(fixedword::JointFactorB1, row) = factorsB(row);
    for (std::int64_t row = 7; row <= 10; ++row) setBAt(fixedword::JointFactorB7, row - 6) = factorsB(row);
}

void fixedStoreEnd(std::int64_t end, std::int64_t component, float allowable, FixedMasterPlace place) {
    checkIndex(end, 1, 2, CodePlace::here());
    std::int64_t status = 0;
    DSKIO(2, 1, kRecords, component, status);
    const std::int64_t row = place.rowBase + end;
    MASTARR(row, col::ExtensionThickness) = setB(fixedword::ExtensionRequired);
    MASTARR(row, col::TemaMinimumThickness) = setB(fixedword::TemaMinimum);
    MASTARR(row, col::TemaAllowable) = allowable;
    float largest = setBAt(fixedword::GList, 1);
    for (std::int64_t k = 2; k <= 4; ++k) largest = std::max(largest, setBAt(fixedword::GList, k));
    if (place.singleSide) {
        MASTARR(comp::FrontTubesheetRecord - 1 + end, col::TemaLargestPressureDiameter) = largest;
    } else {
        MASTARR(row, col::TemaPressureDiameter) = largest;
    }
}

void fixedSingleSidePlates() {
    TSASRES.temaPlates(1) = INPARR(in::ShellSidePlateTemperature);
    TSASRES.temaPlates(2) = INPARR(in::TubeSidePlateTemperature);
    TSASRES.temaPlates(3) = std::min(MASTARR(comp::FrontTubesheetRecord, col::TemaAllowable),
                                     MASTARR(comp::RearTubesheetRecord, col::TemaAllowable));
    TSASRES.temaPlates(4) =
        std::min(MASTARR(comp::FrontTubesheet, col::TemaAllowable), MASTARR(comp::RearTubesheet, col::TemaAllowable));
}

void fixedBellowsDiameters(float insideNew, float insideCorroded) {
    FXTSCM(33) = insideNew;
    FXTSCM(34) = insideCorroded;
}

void fixedJointOutsideDiameter(float outside) { MASTARR(comp::ExpansionJoint, col::LargestJointDiameter) = outside; }

void fixedResultKeys() {
    // Set B holds the end swept last, the rear.
    float stress = setBAt(fixedword::TubeCompressiveStress, 1);
    float allowable = TSASRES.fixedTubeCompressiveAllowable(1, 2);
    for (std::int64_t p = 2; p <= 4; ++p) {
        stress = std::min(stress, setBAt(fixedword::TubeCompressiveStress, p));
        allowable = std::max(allowable, TSASRES.fixedTubeCompressiveAllowable(p, 2));
    }
    WriteResultReal("TEMACalcTubeStress", stress);
    WriteResultReal("TEMAMaxCalcTubeStress", allowable);
}

}  // namespace pyrle
