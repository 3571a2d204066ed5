// Supports and lifting lugs: the saddles of a horizontal vessel (from the
// installation's standard saddle table N_HORSUP when the installation asks for
// standard supports, and from the job), the supports of a vertical vessel, and
// up to six lifting-lug entries on the lug components 8, 9 and 10.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "data/master.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assignment.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/little_endian.h"
#include "services/engineering.h"
#include "services/files_service.h"

namespace pyrle {

namespace {

// N_HORSUP: one direct-access record of 8 rows of 10 reals, rows in ascending
// order of vessel diameter. Value 1 of a row is the smallest vessel outside
// diameter it serves; values 2 to 10 go to these cells (value 5, the number of
// ribs, is a count, the others are lengths in the table's unit).
constexpr std::int64_t SaddleFileUnit = 3;
constexpr std::int64_t SaddleRecordBytes = 320;
constexpr int SaddleRows = 8;
constexpr int SaddleValues = 10;
constexpr char SaddleOpenCode[] = "DUDVUWZZ";

struct SaddleCell {
    int row, col;
    bool length;
};
constexpr SaddleCell SaddleCells[SaddleValues - 1] = {
    {47, 4, true},  {121, 3, true}, {121, 5, true}, {121, 7, false}, {121, 8, true},
    {121, 9, true}, {121, 6, true}, {121, 4, true}, {6, 15, true},
};

using SaddleTable = float[SaddleRows][SaddleValues];

bool given(int n) { return item(n) > 0.0f; }

// Table units to job units: the table in inches (RUNSET word 101 at 1 or less)
// or millimetres (2). Any other word names no unit: no table row is taken.
bool tableFactor(float& f) {
    const bool metricJob = !(UNITSY() < 2.0f);
    if (RUNSET(run::StandardUnitSystem) <= 1.0f) {
        f = metricJob ? 25.4f : 1.0f;
        return true;
    }
    if (RUNSET(run::StandardUnitSystem) == 2.0f) {
        f = metricJob ? 1.0f : 0.03937008f;
        return true;
    }
    return false;
}

// Installation data only: a file of that name beside the job does not stand in
// for it. False when the table cannot be used; the host has heard why (the open
// service names a file it cannot open).
bool readSaddleTable(SaddleTable& table) {
    std::int64_t status = 0;
    B_FILOPN(1, SaddleFileUnit, "N_HORSUP", "PDA", 1, SaddleRecordBytes, 1, SaddleOpenCode, status);
    if (status != 0) return false;
    unsigned char raw[SaddleRecordBytes];
    const bool read = files::readDirect(SaddleFileUnit, 1, raw) == files::Read::Ok;
    B_FILOPN(2, SaddleFileUnit, "N_HORSUP", "PDA", 1, SaddleRecordBytes, 1, SaddleOpenCode, status);
    if (!read) {
        hostMessage("N_HORSUP.PDA could not be read: no standard saddle taken");
        return false;
    }
    for (int r = 0; r < SaddleRows; ++r) {
        for (int v = 0; v < SaddleValues; ++v) {
            table[r][v] = littleEndianFloat(raw + 4 * (SaddleValues * r + v));
            if (!std::isfinite(table[r][v])) {
                hostMessage("N_HORSUP.PDA holds a value that is not a number: no standard saddle taken");
                return false;
            }
        }
    }
    return true;
}

// The vessel's outside diameter in table units.
float vesselDiameter(float f) {
    const float shellType = MASTARR(comp::ShellCylinder, ZTYP);
    if (shellType >= 60.0f && shellType <= 69.0f) {
        const float d = MASTARR(comp::KettleShell, ZOD) / f;
        return d > 0.0f ? d : (MASTARR(comp::KettleShell, col::KettleInsideDiameter) + f) / f;
    }
    for (const float cell : {MASTARR(comp::ShellCylinder, ZOD), MASTARR(comp::ShellCylinder, col::InsideDiameter), cells::ShellOutsideDiameter()}) {
        if (cell / f > 0.0f) return cell / f;
    }
    return (cells::ShellInsideDiameter() + f) / f;
}

// Row k, k the number of rows whose smallest diameter is not above the vessel's:
// row 2 serves from row 1's diameter up to row 3's, and a vessel smaller than
// row 1's diameter takes row 1.
int saddleRow(const SaddleTable& table, float diameter) {
    int k = 0;
    for (int r = 0; r < SaddleRows; ++r) {
        if (table[r][0] <= diameter) ++k;
    }
    return k == 0 ? 1 : k == 1 ? 2 : k;
}

void standardSaddle() {
    float f = 0.0f;
    if (!tableFactor(f)) return;
    SaddleTable table{};
    if (!readSaddleTable(table)) return;
    const float* values = table[saddleRow(table, vesselDiameter(f)) - 1];
    for (int v = 2; v <= SaddleValues; ++v) {
        const SaddleCell& c = SaddleCells[v - 2];
        MASTARR(c.row, c.col) = c.length ? values[v - 1] * f : values[v - 1];
    }
}

// Cell := item when the cell is not above 0.
void fillFrom(int row, int col, int n) {
    if (!(MASTARR(row, col) > 0.0f)) MASTARR(row, col) = item(n);
}

// Cell := the first given of two items when the cell is not above 0.
void fillFromFirstGiven(int row, int col, int first, int second) {
    if (MASTARR(row, col) > 0.0f) return;
    if (given(first)) {
        MASTARR(row, col) = item(first);
    } else if (given(second)) {
        MASTARR(row, col) = item(second);
    }
}

void horizontalSaddles(std::int64_t selector) {
    MASTARR(comp::SecondSupport, ZMAT) = item(in::SupportMaterial);
    if (!(item(in::SupportMaterial) > 0.0f)) return;
    if (given(1145)) MASTARR(comp::FirstSupport, 24) = MASTARR(comp::SecondSupport, 24) = item(1145);
    MASTARR(comp::FirstSupport, ZTYP) = MASTARR(comp::SecondSupport, ZTYP) = 81.0f;
    MASTARR(comp::FirstSupport, ZNO) = given(in::FirstSaddleLocation) ? item(in::FirstSaddleLocation) : 3.5f;
    MASTARR(comp::SecondSupport, ZNO) = given(in::SecondSaddleLocation) ? item(in::SecondSaddleLocation) : item(in::RearHeadType) == 7.0f ? 7.0f : 6.5f;
    if (item(in::SupportPairOption) == 3.0f || item(in::SupportPairOption) == 0.0f) {
        MASTARR(comp::FirstSupport, ZDIMC) = 2.0f;
        MASTARR(comp::SecondSupport, ZDIMC) = 1.0f;
    } else if (item(in::SupportPairOption) == 4.0f) {
        MASTARR(comp::FirstSupport, ZDIMC) = 1.0f;
        MASTARR(comp::SecondSupport, ZDIMC) = 2.0f;
    }
    const float angle = B_RNDUP(item(in::SaddleAngle), -1.0f, 1.0f);
    MASTARR(comp::FirstSupport, ZDIMB) = MASTARR(comp::SecondSupport, ZDIMB) = angle > 0.0f ? angle : 180.0f;
    MASTARR(comp::FirstSupport, ZDIMA) = item(in::FirstSupportDistance);
    MASTARR(comp::SecondSupport, ZDIMA) = item(in::SecondSupportDistance);
    MASTARR(comp::FrontHeadCylinder, ZDIMJ) = item(1343);
    MASTARR(comp::FirstSupport, ZDIMH) = MASTARR(comp::SecondSupport, ZDIMH) = item(1314);

    if (selector == 4) {
        // Supports 3 and 4 follow saddles A and B.
        for (const int r : {49, 50}) {
            const int pair = r - 2;
            MASTARR(r, ZTYP) = 81.0f;
            MASTARR(r, ZDIMA) = item(r == 49 ? 1349 : 1350);
            MASTARR(r, 24) = item(1145);
            MASTARR(r, ZMAT) = item(in::SupportMaterial);
            MASTARR(r, ZNO) = MASTARR(pair, ZNO);
            MASTARR(r, ZDIMC) = MASTARR(pair, ZDIMC);
            MASTARR(r, ZDIMB) = 0.0f;
            MASTARR(r, ZDIMH) = item(1314);
            MASTARR(r, ZTKS) = item(in::SupportThickness);
        }
    }

    fillFrom(121, 3, 1327);
    fillFrom(121, 5, 1328);
    fillFrom(47, 4, 1329);
    fillFrom(121, 7, 1334);
    fillFrom(121, 8, 1335);
    fillFrom(121, 9, 1338);
    fillFrom(121, 6, 1340);
    fillFrom(121, 4, 1342);
    fillFrom(121, 3, 1344);
    fillFrom(121, 5, 1345);
    MASTARR(comp::SecondSupport, ZTKS) = MASTARR(comp::FirstSupport, ZTKS);
    fillFrom(6, 15, 1346);
}

void verticalSupports() {
    std::int64_t count = 0;
    if (given(in::SupportCount)) {
        count = wholePart(item(in::SupportCount));
    } else {
        const float limit = UNITSY() > 1.0f ? 24.0f * 25.4f : 24.0f;
        count = MASTARR(comp::ShellCylinder, ZOD) < limit ? 2 : 4;
    }
    if (item(in::SupportSelector) == 4.0f) count = 1;  // a skirt
    if (item(in::SupportPairOption) > 2.0f) item(in::SupportPairOption) = 2.0f;

    const float legs = item(in::SupportLegCount) == 0.0f ? 4.0f : item(in::SupportLegCount);
    MASTARR(comp::FirstSupport, ZNO) = legs;
    MASTARR(comp::FirstSupport, ZDIMB) = item(in::FirstSupportOrientation);
    MASTARR(comp::FirstSupport, ZTYP) = 82.0f;
    fillFromFirstGiven(47, 4, 1418, 1329);
    fillFromFirstGiven(121, 3, 1419, 1327);
    fillFromFirstGiven(121, 5, 1420, 1328);
    fillFromFirstGiven(121, 7, 1422, 1334);
    fillFromFirstGiven(121, 8, 1421, 1335);
    fillFromFirstGiven(121, 9, 1423, 1338);
    fillFromFirstGiven(121, 6, 1424, 1340);
    fillFrom(121, 4, 1341);
    MASTARR(comp::RearHeadCover, ZDIMJ) = !given(1346) || cells::SupportType() > 1.0f ? item(1417) : item(1346);

    // Nothing is kept from an earlier run: without either item s is 0.
    float s = 0.0f;
    if (given(1416)) {
        s = item(1416);
        item(in::FirstSupportDistance) = 0.0f;
        MASTARR(comp::FirstSupport, ZDIMA) = s;
    } else if (given(in::FirstSupportDistance)) {
        s = item(in::FirstSupportDistance);
        item(1416) = item(in::FirstSupportDistance);
        item(in::FirstSupportDistance) = 0.0f;
        MASTARR(comp::FirstSupport, ZDIMA) = s;
    }
    MASTARR(comp::FirstSupport, ZDIMH) = given(1352) ? item(1352) : item(1314);
    MASTARR(comp::FirstSupport, ZDIMC) = item(in::SupportPairOption);

    struct Further {
        int row;
        bool present;
        float angle;
    };
    const Further further[] = {
        {48, count > 1, item(in::SecondSupportOrientation) == 0.0f ? 180.0f : item(in::SecondSupportOrientation)},
        {49, given(in::ThirdSupportOrientation) || count > 2, given(in::ThirdSupportOrientation) ? item(in::ThirdSupportOrientation) : 90.0f},
        {50, given(in::FourthSupportOrientation) || count > 2, given(in::FourthSupportOrientation) ? item(in::FourthSupportOrientation) : 270.0f},
    };
    for (const Further& r : further) {
        if (!r.present) continue;
        MASTARR(r.row, ZNO) = legs;
        MASTARR(r.row, ZTYP) = 82.0f;
        MASTARR(r.row, ZTKS) = item(in::SupportThickness);
        MASTARR(r.row, ZDIMA) = s;
        MASTARR(r.row, ZDIMH) = item(1314);
        MASTARR(r.row, ZMAT) = item(in::SupportMaterial);
        MASTARR(r.row, ZDIMC) = item(in::SupportPairOption);
        MASTARR(r.row, ZDIMB) = r.angle;
    }
}

// The lug component of an entry by its position p: 8 front, 9 shell, 10 rear;
// 0 for a position that is not a number.
int lugComponent(float p) {
    if (std::isnan(p)) return 0;
    if (p > 0.0f && p <= 2.5f) return 8;
    if (p >= 7.5f) return 10;
    return 9;
}

void liftingLugs() {
    if (item(in::LugSwitch) == -1.0f) return;
    for (const int first : {1528, 1538, 1548, 1558, 1568, 1578}) {
        const float p = item(first), q = item(first + 1);
        // An entry the job left empty places nothing: it would take the place of a
        // given entry on the shell's lugs.
        if (p == 0.0f && q == 0.0f) continue;
        const int c = lugComponent(p);
        if (c == 0) continue;
        MASTARR(c, ZMAT) = item(in::LugMaterial);
        const int col = MASTARR(c, ZDIMC) > 0.0f ? 10 : 8;
        MASTARR(c, col) = p;
        MASTARR(c, col + 1) = q;
    }
}

}  // namespace

void B_ASGHSP() {
    // Support selector: -1 means no supports.
    std::int64_t n = 0;
    const std::int64_t t = wholePart(cells::SupportType());
    if (t <= 1) {
        for (const int k : {1301, 1330}) {
            if (item(k) > 0.0f || item(k) == -1.0f) {
                n = wholePart(item(k));
                cells::SupportSelector() = static_cast<float>(n);
            }
        }
    } else {
        for (const int k : {1301, 1330}) {
            if (item(k) == -1.0f) {
                n = -1;
                cells::SupportSelector() = -1.0f;
            }
        }
        if (t == 2) {
            n = wholePart(item(in::SupportSelector));
            cells::VerticalSupportSelector() = static_cast<float>(n);
        }
    }

    if (n != -1) {
        if (RUNSET(run::SaddleKept) == 1.0f && cells::SupportType() <= 1.0f) standardSaddle();
        if (item(in::SupportMaterial) == 0.0f) item(in::SupportMaterial) = 1.0f;
        MASTARR(comp::FirstSupport, ZMAT) = item(in::SupportMaterial);
        if (item(in::UnitOrientation) <= 1.0f) {
            horizontalSaddles(n);
        } else {
            verticalSupports();
        }
    }
    liftingLugs();
}

}  // namespace pyrle
