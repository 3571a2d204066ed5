// The job's values against what an engineer could mean. A value no engineer
// could mean (a negative density, a pressure or a dimension of 1e30, a type code
// or a count beyond the tables, a value that is not a number) is refused: the host
// is told which item it was, once per run, and the item is taken as not given;
// the result file and the report's first lines say it as well.
// The limits are wide on purpose: they refuse nonsense, never a bold design.
#include <bitset>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "data/input.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/input.h"
#include "output/page_emitter.h"
#include "platform/host.h"
#include "services/results.h"

namespace pyrle {

namespace {

enum class Quantity { Pressure, Temperature, Density, Length, Count, Code };

struct Items {
    int first, last;
    Quantity quantity;
    float low = 0.0f, high = 0.0f;  // counts and codes: the whole numbers the tables hold
};

// Design, external and test pressures and the static heads of both sides.
// Design temperatures of both sides, mean metal temperatures, the temperatures
// of the operating conditions. Fluid densities. Diameters, thicknesses and
// lengths of the main cylinders and covers, the tubes, the baffles and the body
// flanges, the saddles' and supports' distances, the skirt, the tubesheet
// recesses and the backing ring, and the corrosion allowances. Tube count, passes and baffle count; the
// unit system, the head, shell, cover and tubesheet types and the baffle type.
constexpr Items kChecked[] = {
    {1, 1, Quantity::Code, 0, 3},
    {5, 6, Quantity::Temperature},
    {7, 12, Quantity::Pressure},
    {13, 14, Quantity::Length},
    {152, 153, Quantity::Length},
    {172, 175, Quantity::Density},
    {201, 201, Quantity::Code, 0, 5},
    {202, 202, Quantity::Code, 0, 8},
    {203, 203, Quantity::Code, 0, 10},
    {251, 251, Quantity::Code, 0, 14},
    {255, 259, Quantity::Length},
    {301, 301, Quantity::Code, 0, 14},
    {305, 309, Quantity::Length},
    {351, 351, Quantity::Code, 0, 14},
    {355, 359, Quantity::Length},
    {405, 409, Quantity::Length},
    {454, 458, Quantity::Length},
    {479, 483, Quantity::Length},
    {504, 508, Quantity::Length},
    {529, 533, Quantity::Length},
    {554, 558, Quantity::Length},
    {1007, 1009, Quantity::Temperature},
    {1102, 1103, Quantity::Temperature},
    {1003, 1003, Quantity::Code, 0, 3},
    {1037, 1037, Quantity::Length},
    {1087, 1087, Quantity::Length},
    {1128, 1129, Quantity::Length},
    {1134, 1134, Quantity::Count, 0, 160000},  // the layout's 400 rows of 400 positions
    {1139, 1139, Quantity::Length},
    {1152, 1152, Quantity::Count, 0, 16},      // the passes a tube layout takes
    {1154, 1154, Quantity::Length},
    {1168, 1168, Quantity::Length},
    {1227, 1227, Quantity::Code, 0, 8},
    {1228, 1228, Quantity::Count, 0, 1000},
    {1231, 1231, Quantity::Length},
    {1249, 1250, Quantity::Length},
    {1349, 1350, Quantity::Length},
    {1542, 1542, Quantity::Length},
    {1675, 1676, Quantity::Pressure},
    {1928, 1947, Quantity::Pressure},  // the operating conditions' pressures of both sides
    {1948, 1967, Quantity::Temperature},
    {3175, 3181, Quantity::Length},
    {3205, 3211, Quantity::Length},
    {3265, 3271, Quantity::Length},
    {3275, 3281, Quantity::Length},
    {3437, 3438, Quantity::Length},
};

// Diameters: none is below 0, and one given above 0 is at least 1 mm (0 stands
// for "not given" and lets another item serve).
constexpr int kDiameters[] = {278,  279,  288,  289,  290,  328,  329,  454,  455,  554,  555,  1031, 1081, 1128,
                              1168, 1184, 1192, 1250, 1385, 1531, 1533, 1543, 1703, 1733, 1796, 2903, 2907};

// The straight tube length given: above 0, at least 1 mm as a diameter.
constexpr int kLengths[] = {1139};

// Ellipse ratios D/2h of the front, rear and shell covers: one given above 0
// lies from 1 (a hemisphere) to 3, the range a formula of the codes covers
// (ASME VIII-1 1-4(c)); 0 or below is not given.
constexpr int kEllipseRatios[] = {260, 310, 360};

// Material numbers: whole, and 0 (none) up to the last number a databank or a
// host material library serves.
constexpr int kMaterials[] = {85,   109,  126,  220,  221,  252,  253,  302,  352,  402,  451,  476,  501,
                              526,  551,  576,  577,  578,  588,  589,  590,  952,  977,  1002, 1004, 1006,
                              1077, 1126, 1176, 1183, 1191, 1197, 1211, 1226, 1234, 1244, 1305, 1401, 1592,
                              1593, 1642, 1663, 1801, 1802, 1821, 1822};
constexpr float kLastMaterial = 29999.0f;

// The tube length (feet in US units, else the job's length unit) and the
// structure height (feet, metres), each below 100 m; the basic wind speed
// (mph, km/h) below 500 mph. Each magnitude within its bound.
struct Bounded {
    int item;
    float us, si, metric;
    const char* what;
    bool magnitude = false;  // no sign: below 0 is refused too
};
constexpr Bounded kBounded[] = {
    {1135, 328.0f, 100000.0f, 100000.0f, "a length"},
    {1729, 328.0f, 100.0f, 100.0f, "a length"},
    {1706, 500.0f, 800.0f, 800.0f, "a speed"},
    // ASCE 7 mapped accelerations Ss and S1 below 10 g (the maps stay under 5 g).
    {1201, 10.0f, 10.0f, 10.0f, "an acceleration"},
    {1202, 10.0f, 10.0f, 10.0f, "an acceleration"},
    // Baffle cut, in percent.
    {1229, 100.0f, 100.0f, 100.0f, "a baffle cut"},
    // Accessory weights (lbf, N, kgf), each below 10,000 t; a weight below 0
    // would take the vessel's own weight below 0.
    {3045, 2.2e7f, 1.0e8f, 1.0e7f, "a weight", true},
    {3046, 2.2e7f, 1.0e8f, 1.0e7f, "a weight", true},
    {3047, 2.2e7f, 1.0e8f, 1.0e7f, "a weight", true},
    {3048, 2.2e7f, 1.0e8f, 1.0e7f, "a weight", true},
    {3049, 2.2e7f, 1.0e8f, 1.0e7f, "a weight", true},
    {3050, 2.2e7f, 1.0e8f, 1.0e7f, "a weight", true},
    {3051, 2.2e7f, 1.0e8f, 1.0e7f, "a weight", true},
    {3052, 2.2e7f, 1.0e8f, 1.0e7f, "a weight", true},
    {3053, 2.2e7f, 1.0e8f, 1.0e7f, "a weight", true},
    {3054, 2.2e7f, 1.0e8f, 1.0e7f, "a weight", true},
};

// A side's design pressure below 0 is a vacuum only where the side has a
// vacuum item (shell 7 and 9, tube 8 and 10).
constexpr std::pair<int, int> kDesignPressures[] = {{7, 9}, {8, 10}};

// Any other item: a magnitude beyond this is no quantity of any unit the job
// uses (moments in N mm stay below it), and the empty-element mark stays.
constexpr float kAnyItem = 1.0e10f;

// Limits in the job's unit system (item 1): inches, psi, degrees F and lb/ft3
// for US units; millimetres, bar (kgf/cm2 in metric units), degrees C and kg/m3
// otherwise. A dimension is below 100 m, a pressure below 100000 psi, a
// temperature between absolute zero and 1500 C, a density at most 25000 kg/m3.
struct UnitLimits {
    float length, pressure, coldest, hottest, density;
};

UnitLimits unitLimits() {
    const std::int64_t system = wholePart(INPARR(in::UnitSystemAsked));
    if (system == 2) return {100000.0f, 6895.0f, -273.15f, 1500.0f, 25000.0f};
    if (system == 3) return {100000.0f, 7031.0f, -273.15f, 1500.0f, 25000.0f};
    return {3937.0f, 100000.0f, -459.67f, 2732.0f, 1560.0f};
}

struct Bounds {
    float low, high;
    const char* what;
};

Bounds boundsOf(const Items& items, const UnitLimits& u) {
    switch (items.quantity) {
        case Quantity::Pressure: return {-u.pressure, u.pressure, "a pressure"};
        case Quantity::Temperature: return {u.coldest, u.hottest, "a temperature"};
        case Quantity::Density: return {0.0f, u.density, "a density"};
        case Quantity::Length: return {-u.length, u.length, "a dimension"};
        case Quantity::Count: return {items.low, items.high, "a count"};
        case Quantity::Code: return {items.low, items.high, "a type code"};
    }
    return {-kAnyItem, kAnyItem, "a value"};
}

std::bitset<InputItems + 1> g_said;

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Said to the host, and where the engineer reads too: the result file and the
// report's head.
void refuseAs(int n, const std::string& why) {
    if (!g_said[static_cast<std::size_t>(n)]) {
        g_said[static_cast<std::size_t>(n)] = true;
        const std::string said = "Job item " + std::to_string(n) + " " + why;
        hostMessage("PYRLE - " + said);
        WriteResultString("JobItemRefused", said + "; taken as not given");
        NoteRefusedJobItem(said + "; taken as not given");
    }
    INPARR(n) = 0.0f;
    INPFLG(n) = 0.0f;
}

void refuse(int n, const char* what, float v, float low, float high) {
    const bool below = v < low;
    std::string line = "(";
    line += what;
    line += ") refused: ";
    line += number(v);
    if (std::isnan(v)) {
        line += " is not a number";
    } else {
        line += below ? " below " : " above ";
        line += number(below ? low : high);
    }
    refuseAs(n, line);
}

// A NaN lies outside every range.
bool within(float v, float low, float high) { return v >= low && v <= high; }

}  // namespace

void refuseFraction(int n, const char* what, float v) {
    refuseAs(n, std::string("(") + what + ") refused: " + number(v) + " is not a whole number");
}

bool whole(float v) { return v == std::floor(v); }

void CheckJobValues() {
    const UnitLimits u = unitLimits();
    std::bitset<InputItems + 1> listed;
    for (const Items& items : kChecked) {
        const Bounds b = boundsOf(items, u);
        const bool counted = items.quantity == Quantity::Count || items.quantity == Quantity::Code;
        for (int n = items.first; n <= items.last; ++n) {
            listed[static_cast<std::size_t>(n)] = true;
            const float v = INPARR(n);
            if (!within(v, b.low, b.high)) refuse(n, b.what, v, b.low, b.high);
            else if (counted && !whole(v)) refuseFraction(n, b.what, v);
        }
    }
    const float minDiameter = u.length / 100000.0f;  // 1 mm
    for (const int n : kDiameters) {
        const float v = INPARR(n);
        if (v == MissingValue || !std::isfinite(v)) continue;  // said below
        if (v < 0.0f) refuse(n, "a diameter", v, 0.0f, u.length);
        else if (v > 0.0f && v < minDiameter) refuse(n, "a diameter", v, minDiameter, u.length);
    }
    for (const int n : kLengths) {
        const float v = INPARR(n);
        if (v == MissingValue || !std::isfinite(v)) continue;
        if (v > 0.0f && v < minDiameter) refuse(n, "a length", v, minDiameter, u.length);
    }
    for (const int n : kEllipseRatios) {
        const float v = INPARR(n);
        if (v == MissingValue || !std::isfinite(v)) continue;
        if (v > 0.0f && !within(v, 1.0f, 3.0f)) refuse(n, "an ellipse ratio", v, 1.0f, 3.0f);
        listed[static_cast<std::size_t>(n)] = true;
    }
    for (const int n : kMaterials) {
        const float v = INPARR(n);
        if (v == MissingValue || !std::isfinite(v)) continue;
        if (!within(v, 0.0f, kLastMaterial)) refuse(n, "a material number", v, 0.0f, kLastMaterial);
        else if (!whole(v)) refuseFraction(n, "a material number", v);
        listed[static_cast<std::size_t>(n)] = true;
    }
    const std::int64_t system = wholePart(INPARR(in::UnitSystemAsked));
    for (const Bounded& b : kBounded) {
        const float v = INPARR(b.item);
        const float high = system == 2 ? b.si : system == 3 ? b.metric : b.us;
        if (v == MissingValue || !std::isfinite(v)) continue;
        const float low = b.magnitude ? 0.0f : -high;
        if (!within(v, low, high)) refuse(b.item, b.what, v, low, high);
        listed[static_cast<std::size_t>(b.item)] = true;
    }
    for (const auto& [design, vacuum] : kDesignPressures)
        if (INPARR(design) < 0.0f && INPARR(design) != MissingValue && !(INPARR(vacuum) > 0.0f))
            refuseAs(design, "(a design pressure) refused: " + number(INPARR(design)) + " below 0, no vacuum item " +
                                 std::to_string(vacuum));
    for (int n = 1; n <= InputItems; ++n) {
        const float v = INPARR(n);
        if (listed[static_cast<std::size_t>(n)] || v == MissingValue) continue;
        if (!within(v, -kAnyItem, kAnyItem)) refuse(n, "a value", v, -kAnyItem, kAnyItem);
    }
}

// Not a refusal (an item of 0 is not given, and the job was read whole), but a
// shell on a diameter of 0 is no design, and every part sized from it would be
// formed on 0: the run stops before the set-up.
bool CheckShellDiameterGiven() {
    if (INPARR(in::ShellOutsideDiameterGiven) > 0.0f || INPARR(in::ShellInsideDiameterGiven) > 0.0f) return true;
    WriteResultString("JobItemNotGiven",
                      "No shell diameter: give job item 454 (outside) or 455 (inside); the run is stopped");
    return false;
}

void RefuseJobItem(int n, const std::string& why) {
    if (n >= 1 && n <= InputItems) refuseAs(n, why);
}

void ResetJobValueChecks() { g_said.reset(); }

}  // namespace pyrle
