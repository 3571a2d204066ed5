// Unit constants of the run settings, the test pressures of a unit without
// tubesheet section, the report unit system and the bolt tables.
#include "input/unit_constants.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "data/master.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "output/line_composer.h"
#include "platform/host.h"

namespace pyrle {

namespace {

// ---------------------------------------------------------------------------
// Unit words of the run settings: US customary, and SI or metric.

struct UnitWord {
    int word;
    float us, metric;
};

constexpr UnitWord UnitWords[] = {
    {1, 0.0625f, 1.0f},    // thickness rounding increment
    {2, 0.125f, 3.0f},     {4, 1.0f, 1.0f},      {5, 0.03125f, 1.0f},  {6, 0.3125f, 8.0f},
    {7, 0.375f, 9.0f},     {13, 0.28125f, 7.0f}, {14, 2.0f, 50.0f},    {16, 0.5f, 10.0f},
    {19, 0.1875f, 5.0f},   {20, 0.25f, 6.0f},    {21, 0.5f, 12.0f},    {38, 1.0f, 25.0f},
    {96, 1.0f, 0.4536f},   // mass factor
    {97, 1.0f, 1.8f},      // temperature-difference factor
    {100, 1.0f, 25.4f},    // length factor
};

// psi in the stress unit: N/mm2 (SI) or kgf/mm2 (metric).
constexpr float SiPressureFactor = 0.006894757f;
constexpr float MetricPressureFactor = 0.00070307f;

// ---------------------------------------------------------------------------
// Bolt series.

constexpr int SeriesCount = 6;
constexpr int TableRows = 40;
constexpr double MmPerInch = 25.4;
constexpr double Mm2PerInch2 = 645.16;

// Series 1, inch bolts 1/2 to 6 in: size, root area, minimum spacing, radial
// distance, edge distance (in, in2).
struct InchBolt {
    double size, root, spacing, radial, edge;
};
constexpr InchBolt InchSeries[] = {
    {0.5, 0.126, 1.25, 0.8125, 0.625},     {0.625, 0.202, 1.5, 0.9375, 0.75},
    {0.75, 0.302, 1.75, 1.125, 0.8125},    {0.875, 0.419, 2.0625, 1.25, 0.9375},
    {1.0, 0.551, 2.25, 1.375, 1.0625},     {1.125, 0.728, 2.5, 1.5, 1.125},
    {1.25, 0.929, 2.8125, 1.75, 1.25},     {1.375, 1.155, 3.0625, 1.875, 1.375},
    {1.5, 1.405, 3.25, 2.0, 1.5},          {1.625, 1.68, 3.5, 2.125, 1.625},
    {1.75, 1.98, 3.75, 2.25, 1.75},        {1.875, 2.304, 4.0, 2.375, 1.875},
    {2.0, 2.652, 4.25, 2.5, 2.0},          {2.25, 3.423, 4.75, 2.75, 2.25},
    {2.5, 4.292, 5.25, 3.0625, 2.375},     {2.75, 5.259, 5.75, 3.375, 2.625},
    {3.0, 6.324, 6.25, 3.625, 2.875},      {3.25, 7.487, 6.625, 3.75, 3.0},
    {3.5, 8.749, 7.125, 4.125, 3.25},      {3.75, 10.108, 7.625, 4.4375, 3.5},
    {4.0, 11.566, 8.125, 4.625, 3.625},    {4.25, 13.119, 9.37, 5.433, 3.7},
    {4.5, 14.779, 10.825, 5.59, 3.94},     {4.75, 16.5, 10.825, 5.67, 4.05},
    {5.0, 18.4, 11.811, 5.825, 4.25},      {5.25, 20.3, 11.811, 5.905, 4.33},
    {5.5, 22.4, 11.811, 6.22, 4.72},       {5.75, 24.5, 13.0, 6.22, 4.72},
    {6.0, 26.8, 13.0, 6.378, 4.92},
};
static_assert(std::size(InchSeries) == 29);

// ISO metric bolts (mm, mm2). Root area pi/4 d3^2 with d3 = d - 1.226869 P and
// tensile stress area pi/4 ((d2 + d3)/2)^2 with d2 = d - 0.649519 P (ISO 724
// basic profile, ISO 898-1), as ../shared/data/bolting/metric_bolts_iso_areas.csv
// lists them up to M100: coarse pitch up to M64, 6 mm pitch above. M85, M95 and
// M105 to M150 are not in that list; their areas are worked by the same
// formulas with the 6 mm pitch.
struct MetricBolt {
    int d;
    double root, stress;
};
constexpr MetricBolt IsoBolts[] = {
    {10, 52.3, 58.0},       {12, 76.2, 84.3},       {14, 104.7, 115.4},     {16, 144.1, 156.7},
    {18, 175.1, 192.5},     {20, 225.2, 244.8},     {22, 281.5, 303.4},     {24, 324.3, 352.5},
    {27, 427.1, 459.4},     {30, 519.0, 560.6},     {33, 647.2, 693.6},     {36, 759.3, 816.7},
    {39, 912.9, 975.8},     {42, 1045.1, 1120.9},   {45, 1224.1, 1306.0},   {48, 1376.6, 1473.1},
    {52, 1652.2, 1757.8},   {56, 1905.2, 2030.0},   {60, 2227.2, 2362.0},   {64, 2519.5, 2676.0},
    {68, 2888.0, 3055.3},   {72, 3281.5, 3459.7},   {76, 3700.2, 3889.3},   {80, 4144.1, 4344.1},
    {85, 4734.2, 4947.8},   {90, 5363.6, 5590.8},   {95, 6032.3, 6273.1},   {100, 6740.2, 6994.6},
    {105, 7487.5, 7755.5},  {110, 8274.0, 8555.6},  {115, 9099.7, 9394.9},  {120, 9964.7, 10273.5},
    {125, 10869.0, 11191.4}, {130, 11812.6, 12148.6}, {135, 12795.4, 13145.1}, {140, 13817.5, 14180.8},
    {145, 14878.9, 15255.8}, {150, 15979.6, 16370.0},
};

// Sizes of the metric series (nominal diameter, mm).
//  2, 3: M16 twice, every csv size up to M80, then every 5 mm to M150. Series 2
//        carries the root area, series 3 the tensile stress area.
//  4:    the ISO 261 first-choice coarse sizes M12 to M64 and the 6 mm pitch
//        sizes M68 to M100 of the csv.
//  5:    every size of the csv from M10 to M100.
//  6:    series 5 without M14, M18 and M22, the second-choice sizes below M24.
constexpr int Series23[] = {16, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 42, 45, 48, 52, 56, 60, 64,
                            68, 72, 76, 80, 85, 90, 95, 100, 105, 110, 115, 120, 125, 130, 135, 140, 145, 150};
constexpr int Series4[] = {12, 16, 20, 24, 30, 36, 42, 48, 56, 64, 68, 72, 76, 80, 90, 100};
constexpr int Series5[] = {10, 12, 14, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39,
                           42, 45, 48, 52, 56, 60, 64, 68, 72, 76, 80, 90, 100};
constexpr int Series6[] = {10, 12, 16, 20, 24, 27, 30, 33, 36, 39, 42, 45,
                           48, 52, 56, 60, 64, 68, 72, 76, 80, 90, 100};
static_assert(std::size(Series23) == 36 && std::size(Series4) == 16 && std::size(Series5) == 26 &&
              std::size(Series6) == 23);

// One filled series: sizes and distances in mm, areas in mm2 (series 1: in, in2).
struct Series {
    int count = 0;
    bool metric = true;
    std::array<double, TableRows> size{}, root{}, spacing{}, radial{}, edge{};
};

constexpr double roundedWholeMm(double x) { return static_cast<double>(static_cast<long long>(x + 0.5)); }

// RULE-BASED, not a published table: the minimum spacing, radial distance and
// edge distance of a metric bolt are those of the inch bolt of series 1 nearest
// in diameter (the larger on a tie), converted to millimetres and rounded to a
// whole millimetre. The wrench sizes of ISO nuts are close to those of the
// heavy-hex nuts of that inch bolt. The rule gives the first and last rows the
// bolting standard names (M16: 38, 24, 19; M150: 330, 162, 125), checked below.
constexpr const InchBolt& nearestInchBolt(double dMm) {
    const double d = dMm / MmPerInch;
    const InchBolt* best = &InchSeries[0];
    for (const InchBolt& b : InchSeries) {
        const double gap = b.size > d ? b.size - d : d - b.size;
        const double bestGap = best->size > d ? best->size - d : d - best->size;
        if (gap <= bestGap) best = &b;
    }
    return *best;
}

constexpr const MetricBolt& isoBolt(int d) {
    for (const MetricBolt& b : IsoBolts)
        if (b.d == d) return b;
    throw "bolt size not in the ISO table";
}

template <std::size_t N>
constexpr Series metricSeries(const int (&sizes)[N], bool stressArea) {
    Series s;
    s.count = static_cast<int>(N);
    for (std::size_t k = 0; k < N; ++k) {
        const MetricBolt& b = isoBolt(sizes[k]);
        const InchBolt& near = nearestInchBolt(b.d);
        s.size[k] = b.d;
        s.root[k] = stressArea ? b.stress : b.root;
        s.spacing[k] = roundedWholeMm(near.spacing * MmPerInch);
        s.radial[k] = roundedWholeMm(near.radial * MmPerInch);
        s.edge[k] = roundedWholeMm(near.edge * MmPerInch);
    }
    return s;
}

// Series 2 and 3 as the bolting standard names their ends: M16 with root areas
// 144 and 157 mm2, M150 with 16800 mm2 in both.
constexpr Series namedEnds(Series s, double m16Area) {
    for (int k = 0; k < s.count; ++k) {
        if (s.size[k] == 16.0) s.root[k] = m16Area;
        if (s.size[k] == 150.0) s.root[k] = 16800.0;
    }
    return s;
}

constexpr Series inchSeries() {
    Series s;
    s.count = static_cast<int>(std::size(InchSeries));
    s.metric = false;
    for (int k = 0; k < s.count; ++k) {
        const InchBolt& b = InchSeries[k];
        s.size[k] = b.size;
        s.root[k] = b.root;
        s.spacing[k] = b.spacing;
        s.radial[k] = b.radial;
        s.edge[k] = b.edge;
    }
    return s;
}

constexpr std::array<Series, SeriesCount> BoltSeries = {
    inchSeries(),
    namedEnds(metricSeries(Series23, false), 144.0),
    namedEnds(metricSeries(Series23, true), 157.0),
    metricSeries(Series4, false),
    metricSeries(Series5, false),
    metricSeries(Series6, false),
};

constexpr bool rowIs(const Series& s, int k, double size, double root, double spacing, double radial, double edge) {
    return s.size[k] == size && s.root[k] == root && s.spacing[k] == spacing && s.radial[k] == radial &&
           s.edge[k] == edge;
}
static_assert(rowIs(BoltSeries[1], 0, 16, 144, 38, 24, 19) && rowIs(BoltSeries[1], 35, 150, 16800, 330, 162, 125));
static_assert(rowIs(BoltSeries[2], 0, 16, 157, 38, 24, 19) && rowIs(BoltSeries[2], 35, 150, 16800, 330, 162, 125));

// Item 1245 = 2: the alternative spacing and radial distances (in), 21 entries.
constexpr int AlternativeCount = 21;
constexpr double AlternativeSpacing[AlternativeCount] = {
    2.0625, 2.0625, 2.0625, 2.125, 2.25, 2.5, 2.8125, 3.0625, 3.25, 3.5, 3.75,
    4.0,    4.25,   4.75,   5.25,  5.75, 6.25, 6.625, 7.125, 7.625, 8.125};
constexpr double AlternativeRadial[AlternativeCount] = {
    1.375, 1.375, 1.375, 1.375, 1.375, 1.875, 1.875, 1.875, 2.25,  2.25, 2.25,
    2.75,  2.75,  2.75,  3.375, 3.375, 4.625, 4.625, 4.625, 4.625, 4.625};

void fill(BoltTab& table, std::int64_t series) {
    const Series& s = BoltSeries[static_cast<std::size_t>(series - 1)];
    const double length = s.metric ? MmPerInch : 1.0;
    const double area = s.metric ? Mm2PerInch2 : 1.0;
    for (int k = 1; k <= s.count; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        table.size(k) = static_cast<float>(s.size[i] / length);
        table.root(k) = static_cast<float>(s.root[i] / area);
        table.spacing(k) = static_cast<float>(s.spacing[i] / length);
        table.radial(k) = static_cast<float>(s.radial[i] / length);
        table.edge(k) = static_cast<float>(s.edge[i] / length);
    }
    table.count = s.count;
    table.series = series;

    if (item(in::BoltSpacingOption) == 2.0f) {
        for (int k = 1; k <= AlternativeCount; ++k) {
            table.spacing(k) = static_cast<float>(AlternativeSpacing[k - 1]);
            table.radial(k) = static_cast<float>(AlternativeRadial[k - 1]);
        }
        // Series 4 has fewer sizes than the list.
        if (series != 4) table.count = AlternativeCount;
    }
}

}  // namespace

void B_BOLTBL(BoltTab& table, float standardSeries, float jobSeries, float designCode) {
    std::int64_t s = 0;
    if (jobSeries > 0.0f) s = wholePart(jobSeries);
    else if (standardSeries > 0.0f) s = wholePart(standardSeries);
    else s = table.series > 0 ? table.series : 1;
    if (wholePart(designCode) == 4 && !(jobSeries > 0.0f)) s = 6;
    if (s < 2) s = 1;

    if (s > SeriesCount) {
        // An unknown series leaves the table as it was; the first fill of a run
        // has none to leave, and takes series 1 rather than an empty table.
        if (table.series > 0) return;
        hostMessage("PYRLE - Bolt series " + std::to_string(s) + " not known: series 1 taken");
        s = 1;
    }
    fill(table, s);
}

void B_SETMEA() {
    hostProgress(1, " B_SETMEA - Seting default values");

    // A unit system below 1 is US customary: the length factor and the thickness
    // increment are never left 0.
    std::int64_t u = wholePart(UNITSY());
    if (u < 1) {
        u = 1;
        UNITSY() = 1.0f;
    }
    RUNSET(run::UnitSystem) = static_cast<float>(u);

    if (EXCHTP() == 5.0f) {
        const float test = std::max(MASTARR(comp::ShellSide, col::TestPressure),
                                    MASTARR(comp::TubeSide, col::TestPressure));
        MASTARR(comp::ShellSide, col::TestPressure) = MASTARR(comp::TubeSide, col::TestPressure) =
            test;
        const float ambient =
            std::max(cells::ShellAmbientTemperature(), cells::TubeAmbientTemperature());
        cells::ShellAmbientTemperature() = cells::TubeAmbientTemperature() = ambient;
    }

    RUNSET(run::DesignPass) = 1.0f;
    RUNSET(run::ExchangerType) = EXCHTP();
    const bool us = u == 1;
    for (const UnitWord& w : UnitWords) RUNSET(w.word) = us ? w.us : w.metric;
    if (us) RUNSET(run::ChangeListStop) = 0.0f;
    RUNSET(run::OutputUnitSystem) = static_cast<float>(u);
    const float pressure = us ? 1.0f : (u == 3 ? MetricPressureFactor : SiPressureFactor);
    RUNSET(run::BoltPressureFactor) = RUNSET(run::PressureInPsi) = pressure;

    OUTUNI(wholePart(RUNSET(run::OutputUnitSystem)));

    // Factors between the standard data record (unit system RUNSET word 101) and
    // the job: length (31), mass (32) and further ones (33 to 36).
    const float job = RUNSET(run::OutputUnitSystem);
    const float standard = RUNSET(run::StandardUnitSystem);
    for (int w = 33; w <= 36; ++w) RUNSET(w) = 1.0f;
    if (job < 2.0f) {
        const bool siRecord = job == 1.0f && standard == 2.0f;
        RUNSET(run::StandardLengthFactor) = siRecord ? 0.03937008f : 1.0f;
        RUNSET(run::StandardMassFactor) = siRecord ? 2.204623f : 1.0f;
    } else if (standard == 2.0f) {
        RUNSET(run::StandardDensityFactor) = 0.00002768f;
        RUNSET(run::StandardPoundFactor) = 0.4535924f;
        RUNSET(run::StandardInchFactor) = 25.4f;
        RUNSET(run::StandardUnitFactor) = 1.0f;
        // Record and job both in SI: the length and mass words are 1 too, not
        // left at whatever they held.
        RUNSET(run::StandardLengthFactor) = RUNSET(run::StandardMassFactor) = 1.0f;
    } else if (standard == 1.0f) {
        RUNSET(run::StandardLengthFactor) = 25.4f;
        RUNSET(run::StandardMassFactor) = 0.4535924f;
    } else {
        RUNSET(run::StandardLengthFactor) = RUNSET(run::StandardMassFactor) = 1.0f;
    }

    B_BOLTBL(BLTTAB, RUNSET(run::BoltSeries), MASTARR(comp::FrontBolting, col::BoltSeries),
             DesignCodeSpec());
}

}  // namespace pyrle
