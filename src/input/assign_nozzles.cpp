// Expansion joint and nozzle input of the job into the Master Array: the joint's
// switch, kind, type code and material; the nozzles' sides, materials, type codes,
// designators and the rows of their parts.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assignment.h"
#include "platform/host.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr int kNozzles = 10;

bool given(int n) { return item(n) > 0.0f; }

// Copies item n into a cell when the job gave it, leaves the cell alone otherwise.
void copyGiven(float& cell, int n) {
    if (given(n)) cell = item(n);
}

// Messages of this step belong to no component. CURCMP may still name the last
// component an earlier step posted for; under it the message memory would keep
// only the first of several nozzles dropped for the same reason, and would
// charge the finding to that component.
void postForNoComponent(std::int64_t number, std::int64_t kind) {
    const float current = CURCMP();
    CURCMP() = 0.0f;
    B_MSGPST(number, kind, 0, 0, 0, 0.0f, 0.0f);
    CURCMP() = current;
}

// PROPRES words 4 (form) and 5 (class) of a material. PROP clears its answer
// first, so a material it does not know gives 0 for both, never an earlier answer.
struct MaterialKind {
    float form;
    float materialClass;
};
MaterialKind materialKindOf(float material) {
    float temperature = 0.0f;
    PROP(propcode::Header, material, temperature, 0.0f, 0.0f);
    return {PROPRES(4), PROPRES(5)};
}

// ----- expansion joint --------------------------------------------------------

constexpr float kJointMaterial = 6.0f;  // generic material a carbon-steel joint of type 93 takes

// The joint's material must not be carbon or low-alloy steel for the joint kinds
// of type 93 and 193.
void checkJointMaterial() {
    float& material = MASTARR(comp::ExpansionJoint, ZMAT);
    if (material == 0.0f) {
        material = kJointMaterial;
        return;
    }
    // A generic code stands for its own class.
    const float materialClass = material > 100.0f ? materialKindOf(material).materialClass : material;
    if (materialClass > 2.0f) return;
    const bool wasOne = material == 1.0f;
    material = kJointMaterial;
    if (!wasOne) postForNoComponent(130, WarningKind);
}

// ----- nozzles ----------------------------------------------------------------

// Flange ratings by rating index: pressure classes, then two series of nominal pressures.
constexpr std::array<float, 22> kRatings = {150, 300, 400, 600, 900, 1500, 2500, 10,  16,  20, 25,
                                            40,  50,  100, 6,   10,  16,   25,   40, 64, 100, 160};

// The rating of an index item; false when the item gives no index of the table.
bool ratingOf(float index, float& rating) {
    if (!(index > 0.0f)) return false;
    const std::int64_t k = wholePart(index);
    if (k < 1 || k > static_cast<std::int64_t>(kRatings.size())) return false;
    rating = kRatings[static_cast<std::size_t>(k - 1)];
    return true;
}

// The n-th nozzle of a side is given the n-th designator when it has none of its own.
constexpr std::array<std::string_view, kNozzles> kShellDesignators = {"S1", "S2", "S3", "S4", "S5",
                                                                      "S6", "S7", "S8", "S9", "S10"};
constexpr std::array<std::string_view, kNozzles> kTubeDesignators = {"T1", "T2", "T3", "T4", "T5",
                                                                     "T6", "T7", "T8", "T9", "T10"};
constexpr std::int64_t kDesignatorLength = 3;

// Type codes of a designed fitting by the fitting item 1..11: under other design
// codes, and under design code 2.
struct FittingType {
    float other;
    float codap;
};
constexpr std::array<FittingType, 11> kFittingTypes = {{{32, 32},
                                                        {31, 31},
                                                        {16, 16},
                                                        {17, 17},
                                                        {42, 42},
                                                        {41, 41},
                                                        {15, 15},
                                                        {11, 16},
                                                        {12, 16},
                                                        {13, 16},
                                                        {14, 15}}};

// The items of one side; item n + i of the nozzle i where a base is named.
struct SideItems {
    int nozzleMaterial;
    int flangeMaterial;
    int material170;      // (170 + i, 2)
    int material130;      // (130 + i, 2)
    int flangeColumn5;    // (80 + i, 5)
    int s;                // for (70 + i, 14)
    int typeCode;
    int flangeStandard;   // e
    int fitting;          // g
};
constexpr SideItems kShellItems{1801, 1802, 1803, 1804, 1812, 1807, 1810, 1805, 1808};
constexpr SideItems kTubeItems{1821, 1822, 1823, 1824, 1832, 1827, 1830, 1825, 1828};

// What the side decision of a nozzle hands on to the copies of every nozzle.
struct NozzleSetting {
    float s = 0.0f;  // the side's value for (70 + i, 14); 0 for an absent nozzle
    float h = 0.0f;  // half the difference of the two diameters; 0 unless both given
};

struct Classes {
    float shell;
    float tube;
};

bool blankDesignator(const Text<40>& record) {
    for (std::int64_t k = 1; k <= kDesignatorLength; ++k) {
        if (record(k) != ' ' && record(k) != '\0') return false;
    }
    return true;
}

void setDesignator(Text<40>& record, std::string_view designator) {
    for (std::int64_t k = 1; k <= kDesignatorLength; ++k) {
        const auto at = static_cast<std::size_t>(k - 1);
        record(k) = at < designator.size() ? designator[at] : ' ';
    }
}

// Expansion-joint row 115 or 116 with its side cells in row - 2, from the nozzle
// items when item 2811 or 2812 is 4.
void jointRow(int row, int material, int od, int count, int col7, int thickness, int sideCell,
                   int col9, int col14, float shellMaterial, float shellForm) {
    MASTARR(row, ZTYP) = 96.0f;
    MASTARR(row, ZOD) = item(od);
    MASTARR(row, ZNO) = item(count);
    MASTARR(row, ZDIMB) = item(col7);
    if (given(material)) {
        MASTARR(row, ZMAT) = item(material);
    } else if ((shellMaterial > 0.0f && shellMaterial < 99.0f) || shellForm == 51.0f) {
        MASTARR(row, ZMAT) = shellMaterial;
    } else {
        MASTARR(row, ZMAT) = 1.0f;
    }
    MASTARR(row, ZTKS) = item(thickness);
    MASTARR(row - 2, ZDIMJ) = item(sideCell);
    MASTARR(row, ZDIMD) = item(col9);
    MASTARR(row, ZDIMI) = item(col14);
    MASTARR(row - 2, ZDIMI) = MASTARR(row, ZTKS);
}

// Side, materials, type code and designator of nozzle i (rows 60 + i, 80 + i).
NozzleSetting sideOfNozzle(int i, const Classes& classes, int& shellCount, int& tubeCount) {
    NozzleSetting setting;
    float d = item(1855 + i);
    float w = item(2874 + i);
    const float loc = item(1870 + i);
    if ((d > 0.0f || w > 0.0f) && loc == 0.0f) {
        postForNoComponent(2009, SuggestionKind);
        d = w = 0.0f;
    }
    if (d > 0.0f && w > 0.0f) setting.h = (d - w) / 2.0f;

    const int nozzle = comp::FirstNozzle - 1 + i;
    const int flange = comp::FirstNozzleFlange - 1 + i;
    if (d > 0.0f || w > 0.0f) {
        const float rear = item(in::RearHeadType);
        const bool rearFiveToSeven = rear == 5.0f || rear == 6.0f || rear == 7.0f;
        bool shellSide = rearFiveToSeven ? loc > 2.5f : (loc > 2.5f && loc < 7.5f);
        if (EXCHTP() == 5.0f) shellSide = true;
        const SideItems& side = shellSide ? kShellItems : kTubeItems;

        MASTARR(nozzle, ZMAT) = given(side.nozzleMaterial) ? item(side.nozzleMaterial) : 1.0f;
        MASTARR(flange, ZMAT) = given(side.flangeMaterial) ? item(side.flangeMaterial) : 1.0f;
        MASTARR(170 + i, ZMAT) = item(side.material170);
        MASTARR(130 + i, ZMAT) = item(side.material130);
        MASTARR(flange, ZNO) = item(side.flangeColumn5);
        setting.s = item(side.s);

        float f = 0.0f;
        if (given(side.typeCode)) {
            f = item(side.typeCode) + 50.0f;
        } else {
            f = item(in::DesignCode) == 4.0f ? 54.0f : 51.0f;
            if ((shellSide ? classes.shell : classes.tube) >= 3.0f) f = 53.0f;
        }
        if (f <= 50.0f) f = 51.0f;
        if (f == 58.0f) f = 48.0f;
        if (f == 59.0f) f = 49.0f;
        MASTARR(nozzle, ZTYP) = f;

        int& count = shellSide ? shellCount : tubeCount;
        ++count;
        const auto& designators = shellSide ? kShellDesignators : kTubeDesignators;
        Text<40>& record = INPTXT.nozzleRecords[i - 1];
        if (count <= static_cast<int>(designators.size()) && blankDesignator(record)) {
            setDesignator(record, designators[static_cast<std::size_t>(count - 1)]);
        }

        const float e = item(side.flangeStandard);
        const float g = item(side.fitting);
        const float large = UNITSY() >= 2.0f ? 24.0f * 25.4f : 24.0f;
        if (e == 0.0f && DesignCodeSpec() != 3.0f && d > large && f >= 51.0f) MASTARR(nozzle, ZTYP) = 11.0f;
        if (e == 1.0f) {
            const std::int64_t k = wholePart(g);
            if (g <= 0.0f) {
                MASTARR(nozzle, ZTYP) = 11.0f;
            } else if (k >= 1 && k <= static_cast<std::int64_t>(kFittingTypes.size())) {
                const FittingType& t = kFittingTypes[static_cast<std::size_t>(k - 1)];
                MASTARR(nozzle, ZTYP) = wholePart(CURCOD()) == 2 ? t.codap : t.other;
            }
        }
    }
    MASTARR(flange, ZTYP) = MASTARR(nozzle, ZTYP);
    return setting;
}

// Rows 70 + i, 150 + i and 160 + i of the first three nozzles, when item 2810 + i
// or the two sizes ask for them.
void firstNozzleRows(int i) {
    const int part = 70 + i;
    const float x = item(2810 + i);
    if (x > 0.0f && x != 4.0f) {
        MASTARR(part, ZTYP) = x == 11.0f ? 62.0f : (x == 12.0f ? 61.0f : x + 60.0f);
    }
    if (given(2825 + i) && given(2828 + i) && x != 4.0f && !(MASTARR(part, ZTYP) > 0.0f)) {
        MASTARR(part, ZTYP) = 61.0f;
    }
    if (!(MASTARR(part, ZTYP) > 0.0f)) return;
    MASTARR(150 + i, ZMAT) = given(2816 + i) ? item(2816 + i) : MASTARR(60 + i, ZMAT);
    MASTARR(part, ZMAT) = given(2813 + i) ? item(2813 + i) : MASTARR(comp::ShellCylinder, ZMAT);
    copyGiven(MASTARR(part, ZOD), 2825 + i);
    copyGiven(MASTARR(part, ZNO), 2828 + i);
    copyGiven(MASTARR(part, ZDIMB), 2831 + i);
    copyGiven(MASTARR(part, ZTKS), 2834 + i);
    copyGiven(MASTARR(150 + i, ZTKS), 2837 + i);
    copyGiven(MASTARR(150 + i, ZDIMG), 2858 + i);
    copyGiven(MASTARR(160 + i, ZTKS), 2849 + i);
    copyGiven(MASTARR(160 + i, ZOD), 2846 + i);
    MASTARR(160 + i, ZDIME) = item(2852 + i);
    MASTARR(160 + i, ZDIMF) = item(2855 + i);
    MASTARR(160 + i, ZMAT) = item(2819 + i);
    MASTARR(160 + i, ZDIMG) = item(2822 + i);
}

// Copies of nozzle i, present or not.
void nozzleCopies(int i, const NozzleSetting& setting, const Classes& classes) {
    const int attached = 50 + i;
    const int nozzle = 60 + i;
    const int row70 = 70 + i;
    const int flange = 80 + i;
    const int row90 = 90 + i;
    const float loc = item(1870 + i);

    MASTARR(nozzle, ZDIMC) = item(1840 + i);
    MASTARR(nozzle, col::NozzleInsideDiameter) = item(2874 + i);
    MASTARR(row70, 25) = item(2235 + i);
    MASTARR(nozzle, ZOD) = item(1855 + i) >= 0.0f ? item(1855 + i) : 0.0f;
    MASTARR(nozzle, col::NozzleLocation) = item(in::RearHeadType) == 7.0f && loc == 8.0f && item(in::ShellType) != 6.0f ? 7.0f : loc;

    const float angle = item(1885 + i);
    MASTARR(attached, 24) = angle;
    if (angle >= 0.00001f) {
        MASTARR(nozzle, ZDIMB) = angle;
    } else {
        MASTARR(nozzle, ZDIMB) = 0.0f;
        item(1885 + i) = 0.0f;
    }

    if (setting.s > 0.0f) MASTARR(row70, ZDIMI) = setting.s;
    copyGiven(MASTARR(row70, ZDIMI), 1915 + i);
    copyGiven(MASTARR(nozzle, ZMAT), 2015 + i);

    if (i <= 3) firstNozzleRows(i);

    MASTARR(row90, ZMAT) = item(2030 + i);

    const float t = item(2045 + i);
    if (t > 0.0f || setting.h == 0.0f) {
        MASTARR(nozzle, col::GivenNozzleWall) = t;
        MASTARR(nozzle, ZTKS) = t < 0.0f ? 0.0f : t;
    } else {
        MASTARR(nozzle, col::GivenNozzleWall) = setting.h;
        MASTARR(nozzle, ZTKS) = setting.h;
    }

    MASTARR(nozzle, 30) = item(604 + i);
    MASTARR(row90, ZOD) = item(2060 + i);
    MASTARR(nozzle, 27) = item(1967 + i);
    MASTARR(row90, ZDIME) = MASTARR(row90, 16) = item(2120 + i);
    MASTARR(nozzle, 31) = item(1987 + i);
    MASTARR(row90, ZDIMF) = MASTARR(row90, 17) = item(2135 + i);
    MASTARR(row90, ZDIMD) = item(2150 + i);
    MASTARR(row90, ZDIMG) = item(2105 + i);
    MASTARR(row90, 26) = item(2210 + i);
    MASTARR(row90, 27) = item(1977 + i);
    MASTARR(nozzle, 16) = item(2225 + i);
    MASTARR(nozzle, ZDIMA) = MASTARR(nozzle, 23) = item(2165 + i);
    MASTARR(row90, ZTKS) = item(2075 + i) < 0.0f ? 0.0f : item(2075 + i);
    MASTARR(nozzle, ZDIMI) = item(2090 + i) < 0.0f ? 0.0f : item(2090 + i);
    MASTARR(nozzle, 22) = item(2195 + i);

    const bool onHead = loc == 1.0f || loc == 9.0f;
    if (onHead) {
        if (item(2245 + i) != MissingValue) MASTARR(attached, ZDIME) = item(2245 + i);
        if (item(2255 + i) != MissingValue) MASTARR(attached, ZDIMF) = item(2255 + i);
    }
    float q = item(2180 + i);
    if (q < -1000000.0f) {
        q = 0.0f;
        item(2180 + i) = 0.0f;
    }
    MASTARR(attached, 20) = q;
    if (onHead && MASTARR(nozzle, ZDIMB) == 360.0f && q == 0.0f) {
        const double x = MASTARR(attached, ZDIME);
        const double y = MASTARR(attached, ZDIMF);
        MASTARR(attached, ZDIMH) = static_cast<float>(std::sqrt(x * x + y * y));
    } else {
        MASTARR(attached, ZDIMH) = std::fabs(q);
    }

    if (given(2315 + i)) MASTARR(flange, ZMAT) = MASTARR(nozzle, ZMAT) > 0.0f ? item(2315 + i) : 0.0f;
    if (!(MASTARR(130 + i, ZMAT) > 0.0f)) MASTARR(130 + i, ZMAT) = item(2330 + i);
    copyGiven(MASTARR(170 + i, ZMAT), 2345 + i);
    copyGiven(MASTARR(nozzle, ZTYP), 2375 + i);
    copyGiven(MASTARR(nozzle, ZTYP), 2405 + i);
    copyGiven(MASTARR(flange, ZNO), 2390 + i);
    copyGiven(MASTARR(flange, ZNO), 2435 + i);
    if (float rating = 0.0f; ratingOf(item(2420 + i), rating)) {
        MASTARR(flange, ZDIMI) = MASTARR(flange, ZDIMF) = rating;
    }

    MASTARR(flange, ZOD) = item(2465 + i);
    MASTARR(130 + i, ZOD) = item(2585 + i);
    MASTARR(170 + i, ZOD) = item(2600 + i);
    MASTARR(flange, ZDIMA) = item(2480 + i);
    MASTARR(130 + i, ZDIMA) = item(2510 + i);
    MASTARR(170 + i, ZDIMA) = item(2615 + i);
    MASTARR(flange, ZTKS) = item(2495 + i);
    MASTARR(170 + i, ZTKS) = item(2630 + i);
    MASTARR(140 + i, ZOD) = item(2645 + i);
    MASTARR(140 + i, ZTKS) = item(2660 + i);
    MASTARR(flange, ZDIMC) = item(2540 + i);
    MASTARR(flange, ZDIMG) = item(2555 + i);
    MASTARR(130 + i, ZNO) = item(2570 + i);
    MASTARR(flange, ZDIMH) = item(2675 + i);

    // The attached part's material: by the shell's class, or by the tube side's
    // at the positions of the tube side.
    if (given(1435 + i)) MASTARR(attached, ZTYP) = item(1435 + i) + 70.0f;
    const float p = item(1445 + i);
    MASTARR(attached, ZNO) = p;
    MASTARR(attached, ZDIMB) = item(1455 + i);
    const float m = item(1465 + i);
    MASTARR(attached, ZOD) = m;
    float u = item(1425 + i);
    if (m > 0.0f && !(u > 0.0f)) {
        float materialClass = classes.shell;
        u = item(1486);
        if ((p <= 2.5f || p >= 7.5f) && EXCHTP() != 5.0f) {
            u = item(1487);
            materialClass = classes.tube;
        }
        if (wholePart(CURCOD()) <= 1 && !(u > 0.0f)) u = materialClass > 2.0f ? 1216.0f : 1211.0f;
    }
    MASTARR(attached, ZMAT) = u;
}

}  // namespace

void B_ASGOPT() {
    const std::int64_t c = wholePart(CURCOD());

    if (item(in::ExpansionJointLegacy) > 0.0f && item(in::ExpansionJointSwitch) == 0.0f) {
        if (item(in::ExpansionJointLegacy) == 6.0f) {
            item(in::ExpansionJointSwitch) = 1.0f;
            item(in::ExpansionJointKind) = 0.0f;
        } else {
            item(in::ExpansionJointSwitch) = 2.0f;
            item(in::ExpansionJointKind) = item(in::ExpansionJointLegacy);
        }
    }
    if (item(in::DesignCode) == 2.0f && EXCHTP() == 1.0f) {
        const float kind = item(in::ExpansionJointKind);
        if (kind == 1.0f || kind == 2.0f || kind == 8.0f || kind == 9.0f) item(in::ExpansionJointKind) = 3.0f;
    }

    // The joint kind in the calculation's numbering.
    float kind = item(in::ExpansionJointKind);
    if (kind == 5.0f) {
        kind = 6.0f;
    } else if (kind == 6.0f) {
        kind = c == 1 ? 3.0f : 7.0f;
    }
    MASTARR(comp::ExpansionJointData, ZDIMJ) = kind;

    const bool present = item(in::ExpansionJointSwitch) == 2.0f;
    float v = kind;
    if (present) {
        if (v > 0.0f && v < 99.0f) v += 90.0f;
        if (v == 94.0f) v = 93.0f;
    } else {
        if (v > 0.0f && v < 199.0f) v += 190.0f;
        if (v == 194.0f) v = 193.0f;
    }
    if (present && !(item(in::ExpansionJointKind) > 0.0f)) {
        if (item(in::TemaClass) == 9.0f) v = 93.0f;
        if (item(in::TemaClass) <= 3.0f) v = 91.0f;
        if (MASTARR(comp::RunWideSelectors, 14) == 1.0f) v = 93.0f;
    }
    float& type = MASTARR(comp::ExpansionJoint, ZTYP);
    type = v;

    float& material = MASTARR(comp::ExpansionJoint, ZMAT);
    MASTARR(comp::ExpansionJoint, ZNO) = item(1378);
    copyGiven(material, 1379);
    if (present && !(material > 0.0f)) {
        const float asme =
            item(in::ExpansionJointKind) < 3.0f || item(in::ExpansionJointKind) >= 8.0f ? 1109.0f : kJointMaterial;
        if (c == 1) {
            material = asme;
        } else if (c == 2) {
            material = 2215.0f;
            // The CODAP databank ships empty: a default no material table
            // holds leaves the joint the material code 1 gives its kind,
            // and the host hears of it (not Error 108 at every lookup).
            if (!MaterialHeld(material)) {
                hostMessage("Expansion joint material 2215 is in no material table: " +
                            std::to_string(static_cast<int>(asme)) + " taken");
                material = asme;
            }
        }
    }
    if (v == 93.0f || v == 193.0f) checkJointMaterial();

    MASTARR(comp::TubeSideTubesheetData, col::ExpansionJointAllowance) = -1.0f;
    if (item(in::ExpansionJointSwitch) == 1.0f) type = -1.0f;

    MASTARR(comp::ExpansionJoint, ZDIMA) = item(1382);
    copyGiven(MASTARR(comp::ExpansionJoint, ZDIMF), 1383);
    copyGiven(MASTARR(comp::ExpansionJoint, ZDIME), 1398);
    if (!(MASTARR(comp::ShellSide, col::CorrosionAllowance) == -1.0f && !given(1384))) MASTARR(comp::TubeSideTubesheetData, col::ExpansionJointAllowance) = item(1384);
    MASTARR(118, ZDIMG) = item(1388);
    MASTARR(118, ZDIMH) = item(1389);
    MASTARR(118, ZDIME) = item(1392);
    MASTARR(118, ZDIMF) = item(1393);
    MASTARR(comp::ExpansionJoint, ZDIMI) = item(1394);
    MASTARR(121, ZDIMI) = MASTARR(118, ZDIMJ) = item(1395);
    MASTARR(118, ZDIMC) = item(1396);
    if (item(in::ExpansionJointKind) == 4.0f) MASTARR(119, ZDIMJ) = 2.0f;
    MASTARR(comp::JointResults, ZDIMJ) = item(1380);
    MASTARR(119, ZDIMI) = item(in::ConvolutionHeightGiven);
    MASTARR(comp::JointResults, ZDIMI) = item(1400);

    if (item(in::ShellType) == 8.0f) {
        // Shell type 8: the joint's size comes from the shell items.
        if (item(1415) <= 1.0f) {
            type = 94.0f;
        } else if (item(1415) == 2.0f) {
            type = 95.0f;
        }
        MASTARR(comp::ExpansionJoint, ZTKS) = item(2871);
        MASTARR(comp::ExpansionJoint, ZOD) = item(in::ExpansionJointDiameterGiven);
        if (given(2873)) MASTARR(comp::ExpansionJoint, ZOD) = 2.0f * item(2871) + item(2873);
        copyGiven(MASTARR(comp::ExpansionJoint, ZOD), 2872);
        MASTARR(comp::ExpansionJoint, ZDIMD) = item(2874);
        MASTARR(comp::ExpansionJoint, ZNO) = 5.0f;
        MASTARR(comp::ExpansionJoint, ZDIMC) = MASTARR(comp::ExpansionJoint, ZTKS);
    } else {
        MASTARR(comp::ExpansionJoint, ZTKS) = item(in::ExpansionJointThickness);
        MASTARR(comp::ExpansionJoint, ZDIMC) = item(1390);
        MASTARR(comp::ExpansionJoint, ZDIMD) = item(1387);
        MASTARR(comp::ExpansionJoint, ZOD) = item(in::ExpansionJointDiameterGiven);
    }

    if (MASTARR(comp::ShellBelt, ZTYP) == 96.0f || MASTARR(comp::ShellBelt, ZTYP) == 97.0f) {
        copyGiven(MASTARR(113, ZDIMJ), 2838);
        copyGiven(MASTARR(comp::LongitudinalBaffle, ZDIMJ), 2839);
        copyGiven(MASTARR(113, ZDIMI), 2835);
        copyGiven(MASTARR(comp::LongitudinalBaffle, ZDIMI), 2836);
    }

    for (int k = 0; k < 3; ++k) {
        MASTARR(comp::ExpansionJoint, 21 + k) = item(1412 + k);
        MASTARR(comp::ExpansionJoint, 24 + k) = item(1488 + k);
    }
    MASTARR(comp::ExpansionJoint, 31) = item(199);

    if (type == 91.0f && (item(in::AutomationHandOver) == 2.0f || item(1116) == 2.0f)) cells::JointLimitOption() = 2.0f;
}

void B_ASGNOZ() {
    float rating = 0.0f;
    if (ratingOf(item(in::ShellRatingIndex), rating)) MASTARR(comp::ShellSide, col::NozzleRatingNumber) = rating;
    if (ratingOf(item(in::TubeRatingIndex), rating)) MASTARR(comp::TubeSide, col::NozzleRatingNumber) = rating;

    MASTARR(comp::TubeSideTubesheetData, ZTKS) = item(1826);
    MASTARR(comp::ShellSideTubesheetData, ZTKS) = item(1806);
    MASTARR(182, ZMAT) = item(1487);
    MASTARR(181, ZMAT) = item(1486);

    const float shellMaterial = MASTARR(comp::ShellCylinder, ZMAT);
    const MaterialKind shell = materialKindOf(shellMaterial);
    const float frontMaterial = MASTARR(comp::FrontHeadCylinder, ZMAT) > 0.0f
                                    ? MASTARR(comp::FrontHeadCylinder, ZMAT)
                                    : MASTARR(comp::FrontHeadCover, ZMAT);
    const Classes classes{shell.materialClass, materialKindOf(frontMaterial).materialClass};

    if (item(in::ShellBeltKind) == 4.0f) {
        jointRow(115, 2817, 2826, 2829, 2814, 2838, 2835, 2859, 2862, shellMaterial, shell.form);
    }
    if (item(in::SecondBeltKind) == 4.0f) {
        jointRow(116, 2818, 2827, 2830, 2815, 2839, 2836, 2860, 2863, shellMaterial, shell.form);
    }

    int shellCount = 0;
    int tubeCount = 0;
    for (int i = 1; i <= kNozzles; ++i) {
        const NozzleSetting setting = sideOfNozzle(i, classes, shellCount, tubeCount);
        nozzleCopies(i, setting, classes);
    }

    copyGiven(MASTARR(comp::RunWideOptions, ZDIME), 106);
}

}  // namespace pyrle
