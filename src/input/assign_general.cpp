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
    DesignCodeSpec() = above0(2) ? item(2) : 1.0f;
    if (!(CURCOD() > 0.0f)) CURCOD() = DesignCodeSpec();
    const float temaClass = item(3) == 9.0f ? 4.0f : item(3);
    TEMCLS() = temaClass > 0.0f ? temaClass : 1.0f;
    MASTARR(123, 13) = above0(4) ? item(4) : 1.0f;
    const std::int64_t designCode = wholePart(DesignCodeSpec());

    const std::int64_t inputUnits = wholePart(item(1));
    const float ambient = inputUnits < 2 ? 70.0f : 20.0f;
    float scale = 1.0f;  // pressure scale of the run-setting words
    if (designCode != 3 && inputUnits == 2) scale = 0.1f;
    if (designCode != 3 && inputUnits == 3) scale = 0.01f;

    // Temperatures.
    MASTARR(124, 5) = item(5);
    MASTARR(124, 22) = itemGiven(1102) && above0(1102) ? item(1102) : item(5);
    MASTARR(125, 22) = itemGiven(1103) && above0(1103) ? item(1103) : item(6);

    // Densities.
    const DensityUnits units = densityUnits(RUNSET(95));
    MASTARR(124, 17) = item(172);
    MASTARR(125, 17) = item(173);
    MASTARR(126, 17) = item(174);
    MASTARR(127, 17) = item(175);
    MASTARR(126, 16) = item(203) == 6.0f ? std::max(item(172), item(174))
                                          : stored((double{item(172)} + item(174)) / 2.0);
    MASTARR(127, 16) = stored((double{item(173)} + item(175)) / 2.0);
    MASTARR(127, 30) = units.water;
    const float shellDensity = weightDensity(units, MASTARR(126, 16));
    const float tubeDensity = weightDensity(units, MASTARR(127, 16));
    MASTARR(124, 30) = shellDensity;
    MASTARR(125, 30) = tubeDensity;
    MASTARR(128, 30) = units.fallback;

    // Liquid pressure per unit height, on a side that holds liquid.
    const double shellGradient = item(118) == 2.0f ? shellDensity / scale : 0.0;
    const double tubeGradient = item(1677) == 2.0f ? tubeDensity / scale : 0.0;

    // Liquid heights.
    if (item(209) > 1.0f) {  // vertical
        const float tubes = JobTubeLength();
        const float height = stored(1.25 * (tubes > 0.0f ? tubes : item(457)));
        MASTARR(41, 18) = height;
        MASTARR(42, 18) = height;
    } else {
        const float shellHeight = above0(454) ? item(454) : item(455);
        const float kettleHeight = above0(554) ? item(554) : item(555);
        MASTARR(41, 18) = shellHeight;
        MASTARR(42, 18) = shellHeight;
        if (kettleHeight > 0.0f) MASTARR(41, 18) = kettleHeight;
    }

    // Static heads.
    float shellHead = above0(1675) ? item(1675) : stored(shellGradient * MASTARR(41, 18));
    float tubeHead = above0(1676) ? item(1676) : stored(tubeGradient * MASTARR(42, 18));
    if (item(118) != 2.0f) shellHead = 0.0f;
    if (item(1677) != 2.0f) tubeHead = 0.0f;
    MASTARR(41, 17) = shellHead;
    MASTARR(42, 17) = tubeHead;

    // Design pressures.
    float shellPressure = stored(double{shellHead} + item(7));
    float tubePressure = stored(double{tubeHead} + item(8));
    float tubeExternal = item(10);
    MASTARR(124, 1) = shellPressure;
    MASTARR(41, 19) = item(7);
    MASTARR(42, 19) = item(8);
    MASTARR(129, 2) = item(9);
    MASTARR(124, 2) = item(11);
    MASTARR(125, 2) = item(12);
    MASTARR(129, 12) = item(587);
    MASTARR(130, 12) = item(599);
    RUNSET(70) = stored(double{scale} * shellPressure);
    RUNSET(71) = stored(double{scale} * tubePressure);
    RUNSET(72) = stored(double{scale} * item(11));
    RUNSET(73) = stored(double{scale} * item(12));
    RUNSET(74) = stored(double{scale} * item(9));
    RUNSET(75) = stored(double{scale} * item(10));
    const double sumFactor = designCode == 3 ? 0.1 : 1.0;
    RUNSET(76) = stored(sumFactor * (std::fabs(double{RUNSET(75)}) + RUNSET(70)));
    RUNSET(77) = stored(sumFactor * (std::fabs(double{RUNSET(74)}) + RUNSET(71)));

    // The hydrostatic test taken as the design case.
    const std::int64_t givenCode = wholePart(item(2));
    const bool testAsDesign = item(1105) == 2.0f && (givenCode == 1 || givenCode == 4);
    float tubeTemperature = item(6);
    float eitherTemperature = above0(6) ? item(6) : item(5);
    if (testAsDesign) {
        B_MSGPST(729, NoteKind, 0, 0, 0, 0.0f, 0.0f);
        const double factor = givenCode == 4 ? 1.43 : 1.3;
        shellPressure = MASTARR(124, 2) > 0.0f ? item(11) : stored(factor * item(7));
        tubePressure = above0(12) ? item(12) : stored(factor * item(8));
        tubeExternal = 0.0f;
        MASTARR(124, 1) = shellPressure;
        MASTARR(124, 2) = shellPressure;
        MASTARR(125, 2) = tubePressure;
        MASTARR(129, 2) = 0.0f;
        RUNSET(70) = RUNSET(72) = RUNSET(76) = stored(double{scale} * shellPressure);
        RUNSET(73) = RUNSET(77) = stored(double{scale} * tubePressure);
        RUNSET(74) = 0.0f;
        for (int row : {124, 125}) MASTARR(row, 22) = ambient;
        for (int row : {129, 130}) MASTARR(row, 12) = ambient;
        MASTARR(124, 5) = ambient;
        MASTARR(130, 1) = ambient;
        MASTARR(125, 9) = ambient;
        MASTARR(124, 9) = ambient + 0.0001f;
        item(97) = 2.0f;
        tubeTemperature = eitherTemperature = ambient;
    }

    // Tube side; with item 23 = 2 it takes the shell side's values.
    if (item(23) == 2.0f) {
        MASTARR(125, 1) = MASTARR(124, 1);
        RUNSET(71) = RUNSET(70);
        MASTARR(130, 2) = MASTARR(129, 2);
        RUNSET(75) = RUNSET(74);
        RUNSET(77) = RUNSET(76);
        MASTARR(125, 5) = eitherTemperature;
    } else {
        MASTARR(125, 1) = tubePressure;
        MASTARR(130, 2) = tubeExternal;
        RUNSET(71) = stored(double{scale} * tubePressure);
        MASTARR(125, 5) = tubeTemperature;
        if (testAsDesign) RUNSET(75) = 0.0f;
    }

    // Pressure differences against the other side's external pressure.
    const float tubeSideExternal = MASTARR(130, 2);
    const float shellSideExternal = MASTARR(129, 2);
    MASTARR(124, 13) = stored(double{MASTARR(124, 1)} - tubeSideExternal);
    MASTARR(125, 13) = stored(double{MASTARR(125, 1)} - shellSideExternal);
    if (tubeSideExternal != 0.0f) RUNSET(9) = tubeSideExternal;
    if (shellSideExternal != 0.0f) RUNSET(8) = shellSideExternal;

    // Further design data.
    MASTARR(124, 6) = item(13);
    MASTARR(125, 6) = item(14);
    MASTARR(124, 7) = designCode == 2 || above0(15) ? item(15) : 2.0f;
    MASTARR(125, 7) = designCode == 2 || above0(16) ? item(16) : 2.0f;
    MASTARR(124, 10) = item(17);
    MASTARR(125, 10) = item(18);
    if (above0(20)) {
        DesignMatStd() = item(20);
    } else {
        DesignMatStd() = designCode == 4 ? 5.0f : DesignCodeSpec();
    }
    MASTARR(11, 6) = item(101);
    MASTARR(10, 6) = scale * item(102);
    MASTARR(9, 18) = scale * item(292);
    MASTARR(10, 18) = scale * item(293);
    MASTARR(123, 8) = above0(209) ? item(209) : 1.0f;

    if (item(3) == 3.0f) {
        for (int n : {585, 597}) {
            if (item(n) != 1.0f) item(n) = 2.0f;
        }
    }
    if (above0(585)) MASTARR(123, 3) = item(585);
    if (above0(597)) MASTARR(123, 3) = item(597);

    // Copies.
    MASTARR(131, 9) = item(1754);
    MASTARR(132, 9) = item(1753);
    MASTARR(128, 6) = item(1769);
    MASTARR(128, 7) = item(1770);
    MASTARR(128, 8) = item(1813);
    MASTARR(128, 9) = item(1833);
    MASTARR(101, 13) = item(1768);
    MASTARR(130, 11) = item(108);
    MASTARR(44, 13) = item(1759);
    MASTARR(45, 13) = item(1761);
    MASTARR(44, 12) = item(1760);
    MASTARR(45, 12) = item(1762);
    MASTARR(114, 9) = item(1219);
    constexpr int projectionItems[7] = {3406, 3410, 3405, 3411, 3407, 3408, 3409};  // rows 31 to 37
    for (int j = 0; j < 7; ++j) MASTARR(31 + j, 19) = item(projectionItems[j]);

    if (above0(1257)) MASTARR(44, 4) = MASTARR(44, 19) = item(1257);
    if (above0(1258)) MASTARR(45, 4) = MASTARR(45, 19) = item(1258);
    if (above0(1764)) MASTARR(123, 5) = item(1764);
    if (above0(1766)) MASTARR(123, 7) = item(1766);
    if (above0(1765)) {
        MASTARR(123, 6) = item(1765);
    } else if (above0(116) && above0(117)) {
        MASTARR(123, 6) = stored(double{item(116)} + item(117));
    }

    float& method = MASTARR(123, 14);
    if (RUNSET(232) > 0.0f) method = RUNSET(232);
    if (above0(1023)) method = item(1023);
    if (!(method > 0.0f)) method = 1.0f;
    if (item(1001) >= 2.0f) method = 2.0f;

    // Impingement plate kind.
    const float plate = item(1155);
    if (plate == 5.0f || plate == 3.0f) {
        MASTARR(43, 1) = 2.0f;
    } else if (plate == 4.0f || plate == 2.0f) {
        MASTARR(43, 1) = 3.0f;
    } else {
        MASTARR(43, 1) = plate;
    }

    MASTARR(39, 15) = !above0(234) || itemGiven(1157) ? item(1157) : 100.0f;

    // Orientation codes, from the nozzles of kinds 2 and 8 unless the job gives one.
    if (itemGiven(1150)) {
        MASTARR(44, 23) = MASTARR(45, 23) = item(1150);
    } else {
        if (nozzleAt(2.0f, 90.0f) && nozzleAt(2.0f, 270.0f)) {
            MASTARR(44, 23) = 2.0f;
        } else if (nozzleAt(2.0f, 0.0f) && nozzleAt(2.0f, 180.0f)) {
            MASTARR(44, 23) = 1.0f;
        } else {
            MASTARR(44, 23) = item(1150);
        }
        MASTARR(45, 23) = nozzleAt(8.0f, 90.0f) && nozzleAt(8.0f, 270.0f) ? 2.0f : item(1150);
    }

    MASTARR(29, 1) = above0(114) || item(202) != 5.0f || item(1152) > 1.0f ? item(114) : 2.0f;
    item(114) = MASTARR(29, 1);
    if (item(1109) == 2.0f) item(243) = item(1736) = 2.0f;
}

}  // namespace pyrle
