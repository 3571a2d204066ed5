// Tubes, tube passes, pass partitions, baffles and tube projections: the bundle
// items into the Master Array, with the defaults the bundle, tubesheet and report
// calculations expect.
#include "data/master.h"
#include "data/property_records.h"
#include "data/whole.h"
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

// Fins per unit length of the standard low-fin tubes by tube type (item 1127).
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

bool given(int n) { return item(n) > 0.0f; }

bool usCustomary() { return item(1) == 1.0f; }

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
    MASTARR(38, 2) = item(1126);
    MASTARR(38, 16) = given(1127) ? item(1127) : 1.0f;
    MASTARR(41, 20) = item(1127);
    MASTARR(38, 1) = given(1127) ? item(1127) : 1.0f;
    if (item(1127) > 1.0f) {
        const std::int64_t type = wholePart(item(1127));
        for (const FinCount& f : FinsByType) {
            if (f.type == type) MASTARR(38, 1) = UNITSY() > 1.0f ? f.perMetre : f.perInch;
        }
        if (given(1131)) MASTARR(38, 1) = item(1131);
    }
}

void tubeWall() {
    MASTARR(38, 4) = item(1129);
    if (!given(1129) && given(1284)) {
        const float wall = bwgWall(wholePart(item(1284)));
        if (wall > 0.0f) MASTARR(38, 4) = wall;
    }
    if (MASTARR(38, 4) > 0.0f) return;

    float temperature = 0.0f;
    PROP(propcode::Header, MASTARR(38, 2), temperature, 0.0f, 0.0f);
    MASTARR(38, 4) = gaugeWall(PROPRES(5) > 2.0f ? Bwg16 : Bwg14);
    // A gauge was given but is not one of the table's.
    if (given(1284)) B_MSGPST(704, WarningKind);
}

void tubeLength() {
    MASTARR(38, 7) = JobTubeLength();
    if (!given(1139) && usCustomary()) item(1139) = MASTARR(38, 7);
}

void finGeometry() {
    if (!(MASTARR(38, 1) > 1.0f)) return;
    if (given(1796) && given(1797)) {
        MASTARR(40, 20) = item(1796);
        MASTARR(40, 21) = item(1797);
        return;
    }
    float fins = MASTARR(38, 1);
    if (UNITSY() > 1.0f && fins > 2.0f) fins = snappedFinsPerInch(fins);
    float od = MASTARR(38, 3), wall = MASTARR(38, 4), height = item(1132);
    float thickness = 0.0f, further = 0.0f;
    float finHeight = 0.0f, finThickness = 0.0f, r9 = 0.0f, r10 = 0.0f, root = 0.0f, inside = 0.0f;
    float r13 = 0.0f, r14 = 0.0f, r15 = 0.0f, r16 = 0.0f, rootWall = 0.0f;
    B_FINGEO(od, wall, fins, height, thickness, further, finHeight, finThickness, r9, r10, root, inside,
             r13, r14, r15, r16, rootWall);
    MASTARR(40, 20) = root;
    MASTARR(40, 21) = rootWall;
}

void tubePattern() {
    const float angle = item(1151);
    MASTARR(38, 8) = angle == 45.0f ? 4.0f : angle == 60.0f ? 2.0f : angle == 90.0f ? 3.0f : 1.0f;
}

bool uTube() { return item(202) == 7.0f; }

bool shellType234() { return item(203) == 2.0f || item(203) == 3.0f || item(203) == 4.0f; }

void passes() {
    MASTARR(125, 8) = item(1152) >= 1.0f ? item(1152) : 1.0f;
    if (uTube() && item(1152) < 2.0f) {
        item(1152) = 2.0f;
        MASTARR(125, 8) = 2.0f;
    }
    const float n = MASTARR(125, 8);
    if (n == 2.0f) {
        if (given(1244)) MASTARR(44, 2) = item(1244);
    } else if (n > 2.0f) {
        if (given(1244)) MASTARR(44, 2) = item(1244);
        if (given(1663)) MASTARR(45, 2) = item(1663);
    }

    MASTARR(44, 1) = item(1153);
    if (uTube() && n >= 4.0f && item(1153) > 1.0f) {
        // A U-tube bundle of four or more passes takes partitions of type 1.
        MASTARR(44, 1) = 1.0f;
        B_MSGPST(678, WarningKind);
    }
    if (!(MASTARR(44, 1) > 0.0f) && n >= 4.0f) {
        MASTARR(44, 1) = uTube() ? 1.0f : shellType234() ? 3.0f : 2.0f;
    }
}

void straightCopies() {
    MASTARR(38, 6) = item(1154);
    MASTARR(45, 10) = MASTARR(39, 15);
    MASTARR(38, 13) = item(1158);
    MASTARR(38, 12) = item(22);
    MASTARR(38, 14) = item(1159);
    MASTARR(37, 2) = item(1176);
    MASTARR(40, 2) = item(1183);
    MASTARR(40, 3) = item(1184);
    MASTARR(40, 5) = MASTARR(40, 6) = item(1185);
    MASTARR(40, 8) = item(1186);
    MASTARR(40, 7) = item(1187);
    MASTARR(40, 9) = item(1188);
    MASTARR(41, 2) = item(1191);
    MASTARR(41, 3) = item(1192);
    MASTARR(41, 4) = item(1193);
    MASTARR(41, 6) = item(1194);
    MASTARR(40, 10) = item(1229);
}

// Outside 10 to 20 (a value not given aside).
bool outsideTenToTwenty(float v) { return (v > 0.0f && v < 10.0f) || v > 20.0f; }

void baffles() {
    const float type = item(1227);
    MASTARR(39, 1) = type;
    float m = item(1226) != 0.0f ? item(1226) : 1.0f;
    if (type == 8.0f) {
        MASTARR(39, 2) = 0.0f;
        m = 0.0f;
    } else {
        MASTARR(39, 2) = item(1226) != 0.0f ? item(1226) : 1.0f;
    }

    if (shellType234() && !(MASTARR(114, 2) > 0.0f)) MASTARR(114, 2) = m;
    if (given(1234)) MASTARR(114, 2) = item(1234);

    MASTARR(39, 6) = item(1230);
    if (m > 0.0f) {
        if (type == 4.0f) {
            MASTARR(39, 6) = 0.0f;
            MASTARR(39, 7) = 0.0f;
        } else {
            if (type != 2.0f && type != 3.0f && !given(1230) && item(203) == 1.0f) MASTARR(39, 6) = 1.0f;
            if (!(MASTARR(39, 6) > 0.0f)) MASTARR(39, 6) = 2.0f;
        }
    }

    MASTARR(39, 5) = item(1228);
    MASTARR(39, 24) = item(1231);
    MASTARR(39, 23) = item(1232);
    MASTARR(39, 11) = MASTARR(39, 25) = item(1233);
    if (given(1231) || !given(1228)) {
        MASTARR(39, 10) = item(1231);
    } else {
        MASTARR(39, 10) = MASTARR(38, 7) / (item(1228) + 1.0f);
    }

    if (type == 2.0f) {
        MASTARR(39, 8) = item(1252);
        MASTARR(39, 7) = item(1251);
    } else if (type == 3.0f) {
        MASTARR(39, 8) = item(1255);
        MASTARR(39, 7) = item(1253);
        MASTARR(39, 12) = item(1254);
        if (outsideTenToTwenty(item(1255)) || outsideTenToTwenty(item(1253)) || outsideTenToTwenty(item(1254)))
            B_MSGPST(368, WarningKind);
    }

    MASTARR(39, 3) = item(1250);
    MASTARR(39, 4) = item(1249);
    MASTARR(40, 15) = item(1017);
}

void projections() {
    if (item(1136) == -1.0f) {
        MASTARR(37, 12) = 0.0f;
    } else if (item(1136) == 0.0f) {
        MASTARR(37, 12) = UNITSY() <= 1.0f ? 0.125f : 3.0f;
    } else {
        MASTARR(37, 12) = item(1136);
    }
    if (item(1017) == 2.0f) {
        MASTARR(37, 12) = MASTARR(37, 14) = 0.0f;
        item(1136) = item(282) = 0.0f;
    }
    if (MASTARR(12, 2) > 0.0f) {
        MASTARR(37, 14) = MASTARR(37, 12);
    } else if (given(282)) {
        MASTARR(37, 14) = item(282);
    }
}

}  // namespace

float JobTubeLength() {
    if (given(1139)) return item(1139);
    if (usCustomary()) return 12.0f * item(1135);  // feet to inches
    return item(1135);
}

void B_ASGSIZ() {
    tubeMaterialAndFins();
    MASTARR(38, 3) = item(1128);
    tubeWall();
    MASTARR(37, 13) = item(1130);
    MASTARR(38, 5) = item(1134);
    tubeLength();
    finGeometry();
    tubePattern();
    passes();
    straightCopies();
    baffles();
    projections();
}

}  // namespace pyrle
