// Unit conversion of the working records: when a change code names another unit
// system, the filled Master Array is converted cell by cell by the unit kind of
// the cell, UNITSY switches and the pressure words of the run settings that the
// assignment set are computed again. Input items are not converted.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/master.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/input.h"
#include "output/unit_table.h"

namespace pyrle {

namespace {

constexpr int KindCount = 50;
constexpr int ConvertedColumns = 13;  // columns 14 to 31 are never converted
constexpr int Rows = 200;

constexpr int Length = 1;
constexpr int PerLength = 8;
constexpr int Temperature = 11;
constexpr int Pressure = 43;

// Factors from US customary units to SI by unit kind (the unit codes of the
// report formatter). 0: no cell is of that kind.
constexpr std::array<float, KindCount> UNITFAC = {
    25.4f,       304.8f,     645.16f,     0.09290304f, 0.4535924f,  // 1-5
    16387.0f,    0.0028316f, 39.37001f,   0.3048f,     0.5555555f,  // 6-10
    0.5555555f,  0.000126f,  2.326f,      0.2931f,     4.187f,      // 11-15
    0.3048f,     16.02f,     1.0f,        1.730735f,   14.5939f,    // 16-20
    0.1761184f,  5.678263f,  6.894757f,   6.894757f,   6.894757f,   // 21-25
    0.1333224f,  0.248843f,  6.894757f,   1.0f,        1.488164f,   // 26-30
    0.0805765f,  0.001f,     0.001f,      0.001f,      3.154592f,   // 31-35
    1000.0f,     0.1751268f, 0.5555555f,  0.0f,        0.7457f,     // 36-40
    0.0004719f,  0.0f,       0.06894757f, 0.06894757f, 0.06894757f, // 41-45
    1.0f,        25.4f,      0.006894757f, 0.0f,       0.0f,        // 46-50
};

// The unit kind of the cells of one column over a run of rows.
struct KindRun {
    int column, first, last, kind;
};

constexpr int AreaFt2 = 4, Mass = 5, SpringRate = 37;

constexpr KindRun UNITKND_RUNS[] = {
    {1, 121, 122, Length}, {1, 123, 123, AreaFt2}, {1, 124, 125, Pressure}, {1, 129, 130, Temperature},

    {2, 121, 122, Length}, {2, 124, 125, Pressure}, {2, 129, 130, Pressure},

    {3, 1, 25, Length}, {3, 31, 36, Length}, {3, 38, 41, Length}, {3, 43, 46, Length},
    {3, 51, 122, Length}, {3, 126, 127, Length}, {3, 129, 200, Length},

    {4, 1, 25, Length}, {4, 31, 36, Length}, {4, 38, 39, Length}, {4, 43, 50, Length},
    {4, 61, 100, Length}, {4, 107, 123, Length}, {4, 126, 128, Length}, {4, 141, 180, Length},
    {4, 183, 200, Length},

    {5, 5, 7, Length}, {5, 44, 46, Length}, {5, 91, 100, Length}, {5, 121, 122, Length},
    {5, 130, 130, Length}, {5, 161, 170, Length}, {5, 181, 182, Length}, {5, 123, 123, Mass},
    {5, 124, 125, Temperature},

    {6, 1, 7, Length}, {6, 12, 13, Length}, {6, 17, 25, Length}, {6, 31, 36, Length},
    {6, 38, 38, Length}, {6, 42, 43, Length}, {6, 46, 70, Length}, {6, 81, 117, Length},
    {6, 121, 122, Length}, {6, 124, 150, Length}, {6, 161, 180, Length}, {6, 183, 200, Length},
    {6, 123, 123, Mass},

    {7, 1, 7, Length}, {7, 11, 12, Length}, {7, 17, 23, Length}, {7, 31, 36, Length},
    {7, 38, 39, Length}, {7, 42, 42, Length}, {7, 44, 45, Length}, {7, 91, 120, Length},
    {7, 122, 122, Length}, {7, 127, 140, Length}, {7, 161, 170, Length}, {7, 123, 123, Mass},

    {8, 1, 4, Length}, {8, 11, 12, Length}, {8, 17, 23, Length}, {8, 39, 40, Length},
    {8, 42, 42, Length}, {8, 44, 45, Length}, {8, 81, 100, Length}, {8, 115, 117, Length},
    {8, 121, 122, Length}, {8, 127, 130, Length}, {8, 161, 170, Length},

    {9, 1, 7, Length}, {9, 11, 12, Length}, {9, 17, 23, Length}, {9, 31, 36, Length},
    {9, 39, 40, Length}, {9, 42, 42, Length}, {9, 61, 80, Length}, {9, 91, 106, Length},
    {9, 115, 117, Length}, {9, 121, 123, Length}, {9, 128, 129, Length}, {9, 124, 125, Temperature},

    {10, 1, 4, Length}, {10, 6, 6, Length}, {10, 11, 12, Length}, {10, 17, 30, Length},
    {10, 38, 39, Length}, {10, 47, 50, Length}, {10, 81, 90, Length}, {10, 118, 118, Length},
    {10, 121, 123, Length}, {10, 127, 128, Length}, {10, 130, 130, Length}, {10, 151, 160, Length},
    {10, 115, 117, SpringRate},

    {11, 6, 6, Length}, {11, 17, 30, Length}, {11, 38, 39, Length}, {11, 118, 118, Length},
    {11, 123, 123, Length}, {11, 115, 117, SpringRate},

    {12, 38, 38, Length}, {12, 44, 45, Length}, {12, 61, 80, Length}, {12, 116, 118, Length},
    {12, 151, 160, Length}, {12, 129, 130, Temperature},

    // Rows 1 to 4: the inside diameters of the main cylinders, converted like
    // their outside diameters in column 3.
    {13, 1, 4, Length}, {13, 17, 23, Length}, {13, 44, 45, Length}, {13, 47, 50, Length},
    {13, 61, 70, Length}, {13, 81, 90, Length}, {13, 116, 118, Length}, {13, 129, 130, Length},
    {13, 6, 6, Temperature}, {13, 124, 125, Pressure},
};

// Unit kind by flat cell 200 x (column - 1) + row - 1 of columns 1 to 13.
using KindTable = std::array<std::uint8_t, Rows * ConvertedColumns>;

consteval KindTable buildKinds() {
    KindTable t{};
    for (const KindRun& r : UNITKND_RUNS) {
        if (r.column < 1 || r.column > ConvertedColumns || r.first < 1 || r.last > Rows || r.first > r.last ||
            r.kind < 1 || r.kind > KindCount || UNITFAC[r.kind - 1] == 0.0f)
            throw "unit kind run out of range";
        for (int row = r.first; row <= r.last; ++row) {
            std::uint8_t& cell = t[static_cast<std::size_t>(Rows * (r.column - 1) + row - 1)];
            if (cell != 0) throw "a cell of two unit kinds";
            cell = static_cast<std::uint8_t>(r.kind);
        }
    }
    return t;
}

constexpr KindTable UNITKND = buildKinds();

// A converted value that no longer fits a 4-byte real is held at the largest one
// rather than stored infinite.
float stored(double v) {
    constexpr double top = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -top, top));
}

// The unit system a conversion starts from: a system below 1 is US customary.
std::int64_t fromSystem() {
    const std::int64_t u = wholePart(UNITSY());
    return u < 1 ? 1 : u;
}

// Factor from the job's units into the units it is converted to, by kind. A
// metric job (unit system 3: mm, kg/cm2 ...) is converted with the factors of
// its own units, those the report formatter prints unit system 3 with.
std::array<double, KindCount> workingFactors(std::int64_t from) {
    std::array<double, KindCount> w{};
    for (int k = 1; k <= KindCount; ++k) {
        const double si = UNITFAC[k - 1];
        if (si == 0.0) continue;
        if (from == 1) {
            w[k - 1] = si;
        } else {
            const double own = from == 3 ? unitFactor(k, 3) : si;
            w[k - 1] = own != 0.0 ? 1.0 / own : 0.0;
        }
    }
    return w;
}

}  // namespace

void B_UNITCV() {
    const Text<4> savedTag = RUNFLG.RTNTAG;
    RUNFLG.RTNTAG.set("MEAS");

    const std::int64_t from = fromSystem();
    const std::array<double, KindCount> w = workingFactors(from);
    const auto factor = [&w](int kind) { return w[static_cast<std::size_t>(kind - 1)]; };

    for (std::size_t i = 0; i < UNITKND.size(); ++i) {
        const int kind = UNITKND[i];
        if (kind == 0) continue;
        float& v = MasterCell(static_cast<std::int64_t>(i) + 1);
        if (v == 0.0f) continue;
        if (kind == Temperature) {
            v = stored(from == 1 ? (double{v} - 32.0) * factor(kind) : v * factor(kind) + 32.0);
        } else if (v != -1.0f) {  // -1: given as zero
            v = stored(v * factor(kind));
        }
    }
    float& fins = MASTARR(comp::Tubes, col::FinsPerLength);
    if (fins > 1.0f) fins = stored(fins * factor(PerLength));

    // A US job goes to SI; SI and metric jobs go to US customary. The pressure
    // words come out as the assignment sets them for a job given in the new
    // units: design code 3 keeps them in bar and scales the two sums by 0.1.
    const float to = from == 1 ? 2.0f : 1.0f;
    const bool designCode3 = wholePart(DesignCodeSpec()) == 3;
    const double e = from == 1 && !designCode3 ? 0.1 : 1.0;
    const double sum = designCode3 ? 0.1 : 1.0;
    UNITSY() = to;

    RUNSET(run::ShellDesignPressure) = stored(e * MASTARR(comp::ShellSide, col::SidePressure));
    RUNSET(run::TubeDesignPressure) = stored(e * MASTARR(comp::TubeSide, col::SidePressure));
    RUNSET(run::ShellTestPressure) = stored(e * MASTARR(comp::ShellSide, col::TestPressure));
    RUNSET(run::TubeTestPressure) = stored(e * MASTARR(comp::TubeSide, col::TestPressure));
    RUNSET(run::ShellVacuumPressure) =
        stored(e * MASTARR(comp::ShellSideTubesheetData, col::VacuumPressure));
    RUNSET(run::TubeVacuumPressure) =
        stored(e * MASTARR(comp::TubeSideTubesheetData, col::VacuumPressure));
    RUNSET(run::ShellPressureOverTubeVacuum) =
        stored(sum * (e * MASTARR(comp::ShellSide, col::SidePressure) +
                      std::fabs(e * MASTARR(comp::TubeSideTubesheetData, col::VacuumPressure))));
    RUNSET(run::TubePressureOverShellVacuum) =
        stored(sum * (e * MASTARR(comp::TubeSide, col::SidePressure) +
                      std::fabs(e * MASTARR(comp::ShellSideTubesheetData, col::VacuumPressure))));
    RUNSET(run::ShellVacuumGiven) = stored(RUNSET(run::ShellVacuumGiven) * factor(Pressure));
    RUNSET(run::TubeVacuumGiven) = stored(RUNSET(run::TubeVacuumGiven) * factor(Pressure));
    RUNSET(run::ConvertedLength) = stored(RUNSET(run::ConvertedLength) * factor(Length));

    RUNFLG.RTNTAG = savedTag;
    RUNSET(run::UnitSystem) = RUNSET(run::OutputUnitSystem) = UNITSY();
}

}  // namespace pyrle
