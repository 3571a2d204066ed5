// B_ASSIGN: the job's input items into the Master Array, the run settings and
// the heading lines. The chain of assignment steps, the rules the driver applies
// between them, the forced combination of front head type 5, the main cylinders
// and the covers.
#include <algorithm>
#include <cstdint>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/whole.h"
#include "input/assignment.h"
#include "input/assignment_rules.h"
#include "input/input.h"
#include "platform/host.h"
#include "services/results.h"

namespace pyrle {

namespace {

// The seven body flanges in the order their data are assigned, with their
// bolt-group and flange-standard rows.
struct BodyFlange {
    float flange, boltRow, standardRow;
};
constexpr BodyFlange kBodyFlanges[] = {
    {19, 103, 33}, {17, 101, 31}, {21, 101, 35}, {22, 105, 36},
    {18, 102, 32}, {20, 104, 34}, {23, 105, 36},
};

// Clad components with their cladding material and cladding thickness items.
struct CladPart {
    int component, materialItem, thicknessItem;
};
constexpr CladPart kCladParts[] = {
    {1, 452, 462}, {2, 477, 487}, {3, 502, 512}, {4, 527, 537},   {5, 253, 270},
    {6, 303, 320}, {7, 353, 370}, {127, 552, 562}, {126, 403, 420}, {123, 186, 187},
};

bool above0(float v) { return v > 0.0f; }
bool between(float v, float low, float high) { return v >= low && v <= high; }

// The job's length unit is the millimetre in unit systems above 1.
bool metricRun() { return RUNSET(95) > 1.0f; }

bool anyShellNozzleAt(float location) {
    for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
        if (MASTARR(n, 5) == location) return true;
    }
    return false;
}

// Middle spacing (41,30) of a split-flow shell before its fallbacks.
void givenMiddleSpacing(bool takesCentreSpacing) {
    if (above0(item(1262))) MASTARR(41, 30) = item(1262);
    if (takesCentreSpacing && above0(MASTARR(39, 23))) MASTARR(41, 30) = MASTARR(39, 23);
}

// Baffle type 5: (39,20) from the support items 1236 to 1238 over the given
// number of baffle spaces.
void supportSpacing(float spaces) {
    MASTARR(39, 20) = above0(item(1236)) ? item(1238) + item(1237) + item(1236) * spaces : 0.0f;
}

// Spaces per baffle space of baffle type 5: item 1236 support plates make
// item 1236 + 1 spaces (-1, given as zero, makes one).
float supportSpaces() { return std::max(item(1236), 0.0f) + 1.0f; }

}  // namespace

namespace assign {

void copyHeadings() {
    for (int i = 0; i < 5; ++i) TRCKEYS.line[i] = INPTXT.heading[i];
}

void headTypes(float& front, float& rear) {
    front = above0(item(201)) ? item(201) : 2.0f;
    rear = above0(item(202)) ? item(202) : 2.0f;
    if (item(203) == 10.0f || item(283) == 1.0f) B_MSGPST(797, WarningKind);
}

void shellPasses() {
    if (between(item(137), 2.0f, 4.0f)) MASTARR(1, 18) = item(137);
    std::int64_t n = 0;
    for (int i = 3861; i <= 3864; ++i) {
        if (item(i) != 0.0f) ++n;
    }
    float d = std::max(MASTARR(1, 3), MASTARR(1, 13));
    if (UNITSY() > 1.0f) d /= 25.4f;
    if (MASTARR(1, 18) == 0.0f && item(137) != 5.0f && n != 0) {
        // A pass lane needs room: fewer passes for the middle diameters.
        if (d > 24.0f && d <= 48.0f) n = std::min<std::int64_t>(n, 3);
        if (d > 48.0f && d <= 72.0f) n = std::min<std::int64_t>(n, 2);
        MASTARR(1, 18) = static_cast<float>(n);
    }
    if (MASTARR(1, 18) > 1.0f && MASTARR(1, 18) <= 4.0f) B_MSGPST(457, WarningKind);
}

void runDiameters() {
    if (!above0(MASTARR(123, 9))) MASTARR(123, 9) = MASTARR(1, 3);
    if (!above0(MASTARR(123, 10))) MASTARR(123, 10) = MASTARR(1, 13);
}

void kettleWeir() {
    if (item(203) != 6.0f) return;
    if (!above0(MASTARR(46, 2))) MASTARR(46, 2) = item(1401);
    if (item(1755) != 1.0f && (item(1755) == 2.0f || !anyShellNozzleAt(8.0f))) {
        MASTARR(46, 1) = -1.0f;
        MASTARR(46, 2) = 0.0f;
    }
}

void noTubesheetSection() {
    if (EXCHTP() == 5.0f) MASTARR(132, 9) = MASTARR(131, 9);
}

void claddingSwitches() {
    if (above0(item(1004)) && above0(item(270)) && !above0(item(253))) {
        item(253) = item(1004);
        if (!above0(item(185))) item(185) = 2.0f;
    }
    MASTARR(9, 25) = item(184);
    MASTARR(8, 25) = item(185);
}

void radiography() {
    if (wholePart(DesignCodeSpec()) >= 2) return;
    // Full radiography asked for a side whose cladding flag says it cannot be had.
    auto side = [](float asked, float flag, float& category) {
        if (asked == 1.0f) {
            if (flag == 0.0f) category = 2.0f;
            if (flag == 1.0f) B_MSGPST(931, WarningKind);
        } else {
            if (flag == 2.0f) category = 2.0f;
            if (category == 0.0f) category = 1.0f;
        }
    };
    side(item(15), item(185), MASTARR(10, 25));
    side(item(16), MASTARR(8, 25), MASTARR(10, 24));
}

void claddingCells() {
    if (MASTARR(9, 25) == 0.0f) {
        MASTARR(8, 25) = 0.0f;
        return;
    }
    if (above0(item(270))) {
        MASTARR(5, 27) = item(270);
        if (!above0(item(185))) item(185) = 2.0f;
    }
    const float defaultThickness = metricRun() ? 3.0f : 0.125f;
    for (const CladPart& p : kCladParts) {
        if (!above0(item(p.materialItem))) continue;
        MASTARR(p.component, 25) = item(p.materialItem);
        MASTARR(p.component, 27) =
            above0(item(p.thicknessItem)) ? item(p.thicknessItem) : defaultThickness;
    }
}

void pressureScale() {
    float f = 1.0f;
    if (RUNSET(11) == 2.0f) f = 10.0f;
    if (RUNSET(11) == 3.0f) f = 100.0f;
    MASTARR(124, 23) = MASTARR(124, 1) / f;
    MASTARR(125, 23) = MASTARR(125, 1) / f;
    MASTARR(5, 29) = item(2904);
    MASTARR(6, 29) = item(2905);
    MASTARR(7, 29) = item(2906);
}

void nozzleRoles() {
    if (item(203) != 1.0f) return;
    int first = 0;   // an end nozzle not yet marked as the inlet
    int second = 0;  // a middle nozzle not yet marked
    for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
        const float k = MASTARR(n, 5);
        const bool marked = MASTARR(n, 8) == 1.0f;
        if (between(k, 3.0f, 4.0f)) {
            if (marked) MASTARR(74, 16) = 1.0f;
            else first = n;
        } else if (between(k, 6.0f, 7.0f)) {
            if (marked) MASTARR(74, 16) = 2.0f;
            else second = n;
        }
    }
    if (MASTARR(74, 16) != 0.0f) return;
    if (second != 0) {
        MASTARR(74, 16) = 2.0f;
        MASTARR(second, 8) = 1.0f;
        if (first != 0) MASTARR(first, 8) = 2.0f;
        B_MSGPST(881, WarningKind);
    } else if (first != 0) {
        MASTARR(74, 16) = 1.0f;
        MASTARR(first, 8) = 1.0f;
        B_MSGPST(882, WarningKind);
    }
}

void baffles() {
    const float length = MASTARR(38, 7);
    if (!above0(length)) return;
    const std::int64_t t = wholePart(MASTARR(39, 1));
    if (t >= 1 && t <= 3) {
        MASTARR(40, 30) = 2.0f * MASTARR(39, 10);
        MASTARR(40, 28) = MASTARR(39, 10);
    } else if (t >= 4 && t <= 7) {
        MASTARR(40, 28) = 0.0f;
        MASTARR(40, 30) = MASTARR(39, 10);
    } else if (t == 8) {
        MASTARR(40, 30) = 0.0f;
        MASTARR(39, 10) = 0.0f;
        MASTARR(39, 5) = 0.0f;
        MASTARR(40, 28) = 0.0f;
        MASTARR(39, 30) = length;
    }
    const float spacing = MASTARR(39, 10);
    if (!above0(spacing) || !above0(MASTARR(39, 5))) return;
    std::int64_t count = wholePart(MASTARR(39, 5));
    const std::int64_t s = wholePart(item(203));
    const float ends = item(222) + item(223);
    const bool endsGiven = above0(item(222)) && above0(item(223));

    switch (s) {
    case 1: case 2: case 6: case 7: case 8: {
        const auto n = static_cast<float>(count);
        MASTARR(39, 29) = spacing * (n - 1.0f);
        if (t == 5) {
            MASTARR(40, 30) = MASTARR(40, 30) / supportSpaces();
            supportSpacing(n - 1.0f);
        }
        break;
    }
    case 3: case 5: case 9: {
        // Split flow: baffles stand in pairs about the middle.
        if (count % 2 != 0) {
            --count;
            MASTARR(39, 5) = static_cast<float>(count);
            B_MSGPST(883, WarningKind);
        }
        const auto n = static_cast<float>(count);
        const float l0 = spacing * (n - 2.0f);
        givenMiddleSpacing(s == 3 || s == 5);
        float& middle = MASTARR(41, 30);
        if (middle == 0.0f && endsGiven) middle = length - l0 - ends;
        if (middle == 0.0f) middle = 2.0f * spacing;
        MASTARR(39, 29) = l0 + middle;
        MASTARR(44, 30) = std::max(item(1261), 1.0f);
        if (t == 5) {
            supportSpacing(n - 2.0f);
            MASTARR(40, 30) = std::max(MASTARR(40, 30) / supportSpaces(),
                                       middle / (MASTARR(44, 30) + 1.0f));
        } else {
            MASTARR(40, 30) = std::max(MASTARR(40, 30), middle / 2.0f + MASTARR(40, 28));
        }
        break;
    }
    case 4: {
        // Double split flow: four baffles about the two middle spaces.
        if (count % 4 != 0) {
            count -= count % 4;
            MASTARR(39, 5) = static_cast<float>(count);
            B_MSGPST(884, WarningKind);
        }
        const auto n = static_cast<float>(count);
        const float l0 = spacing * (n - 4.0f);
        // A centre space given as zero (-1) counts as not given.
        const float centre = std::max(item(1263), 0.0f);
        givenMiddleSpacing(true);
        float& middle = MASTARR(41, 30);
        if (middle == 0.0f && endsGiven) {
            middle = centre == 0.0f ? (length - l0 - ends) / 3.0f : (length - l0 - ends - centre) / 2.0f;
        }
        if (middle == 0.0f) middle = 2.0f * spacing;
        MASTARR(42, 30) = centre == 0.0f ? middle : centre;
        MASTARR(39, 29) = l0 + 2.0f * middle + MASTARR(42, 30);
        MASTARR(44, 30) = std::max(item(1261), 1.0f);
        MASTARR(44, 31) = std::max(item(1260), 1.0f);
        if (t == 5) {
            supportSpacing(n - 4.0f);
            MASTARR(40, 30) = std::max({MASTARR(40, 30) / supportSpaces(),
                                        middle / (MASTARR(44, 30) + 1.0f),
                                        MASTARR(42, 30) / (MASTARR(44, 31) + 1.0f)});
        } else {
            MASTARR(40, 30) = std::max({MASTARR(40, 30), middle / 2.0f + MASTARR(40, 28),
                                        MASTARR(42, 30) / 2.0f + MASTARR(40, 28)});
        }
        break;
    }
    default:
        break;
    }
}

float rearHeadAllowance() {
    const float rear = item(202);
    if (rear == 5.0f || rear == 6.0f) {
        // Floating head: room for the floating head behind the last baffle.
        MASTARR(39, 21) = item(297);
        const bool given = above0(item(298));
        const float a = given ? item(298) : (metricRun() ? 300.0f : 12.0f);
        if (given || !(item(297) > 1.0f && item(297) <= 2.0f)) MASTARR(41, 31) = a;
        return a;
    }
    if (rear != 7.0f) return 0.0f;

    // U-tube bundle: the bend support kind (39,21) and its variant (39,22).
    switch (wholePart(item(1651))) {
    case 0: case 1: MASTARR(39, 21) = 1.0f; MASTARR(39, 22) = 0.0f; break;
    case 2: MASTARR(39, 21) = 2.0f; MASTARR(39, 22) = 2.0f; break;
    case 3: MASTARR(39, 21) = 2.0f; MASTARR(39, 22) = 3.0f; break;
    case 4: MASTARR(39, 21) = 2.0f; MASTARR(39, 22) = 0.0f; break;
    case 5: MASTARR(39, 21) = 2.0f; MASTARR(39, 22) = 1.0f; break;
    default: break;
    }
    if (item(297) == 0.0f && MASTARR(39, 21) == 0.0f) MASTARR(39, 21) = 1.0f;
    if (above0(item(297))) {
        MASTARR(39, 21) = item(297);
        const std::int64_t k = wholePart(item(297));
        const bool kettleOrSeven = item(203) == 6.0f || item(203) == 7.0f;
        if (k == 1 || k == 3 || (k == 4 && kettleOrSeven)) MASTARR(39, 22) = 1.0f;
        else if (k == 2) MASTARR(39, 22) = 0.0f;
    }
    const float kind = MASTARR(39, 21);
    if (kind == 1.0f || kind > 2.0f) {
        float a = item(298);
        if (!above0(a)) a = metricRun() ? 10.0f : 0.3937f;
        MASTARR(41, 31) = a;
        return a;
    }
    return 0.0f;
}

void endSpacings(float allowance) {
    const float length = MASTARR(38, 7);
    const float central = MASTARR(39, 29);
    const float front = item(222);
    const float rear = item(223);
    MASTARR(41, 29) = front;
    MASTARR(42, 29) = rear;
    if (!above0(front)) {
        if (!above0(rear)) {
            MASTARR(41, 29) = (length - allowance - central) / 2.0f;
            MASTARR(42, 29) = length - central - MASTARR(41, 29);
        } else {
            MASTARR(41, 29) = length - central - rear;
        }
    } else if (!above0(rear)) {
        MASTARR(42, 29) = length - central - front;
    } else {
        // Both given: they must fill the tube length with the central part.
        const float sum = front + rear + central;
        if (sum > 1.0001f * length || sum < 0.9999f * length) {
            MASTARR(41, 29) = (length - central) / 2.0f;
            MASTARR(42, 29) = MASTARR(41, 29);
            const float current = CURCMP();
            CURCMP() = static_cast<float>(comp::Baffles);
            B_MSGPST(250, WarningKind);
            CURCMP() = current;
        }
    }
}

void finalCells() {
    if (MASTARR(2, 1) == 25.0f && above0(item(220))) {
        MASTARR(185, 2) = item(220);
        MASTARR(186, 2) = item(220);
    }
    if (MASTARR(3, 1) == 25.0f && above0(item(221))) {
        MASTARR(187, 2) = item(221);
        MASTARR(188, 2) = item(221);
    }
    MASTARR(37, 16) = item(239);
}

}  // namespace assign

void B_ASSIGN() {
    hostProgress(1, " B_ASSIGN - Assigning input variables");
    assign::copyHeadings();
    B_ASGGEN();
    B_ASGSPC();

    float front = 0.0f;
    float rear = 0.0f;
    assign::headTypes(front, rear);
    B_ASGTYP(front, rear, item(203), item(204), item(205), item(251), item(301), item(351));

    for (std::int64_t c : {1, 2, 3, 4}) B_ASGCMP(c);
    if (item(203) == 6.0f) {
        std::int64_t c = comp::KettleShell;
        B_ASGCMP(c);
    }
    for (std::int64_t c : {5, 6, 7}) B_ASGSLT(c);
    if (item(203) == 6.0f || item(401) == 1.0f) {
        std::int64_t c = comp::KettleReducer;
        B_ASGSLT(c);
    }

    for (const BodyFlange& f : kBodyFlanges) {
        float flange = f.flange;
        float boltRow = f.boltRow;
        float standardRow = f.standardRow;
        B_ASGDIM(flange, boltRow, standardRow);
    }

    B_ASGMAT();
    for (std::int64_t c : {24, 25}) B_ASGTBL(c);

    if (EXCHTP() != 5.0f) {
        std::int64_t c = comp::FrontTubesheet;
        B_ASGFTS(c);
        const float rearType = MASTARR(3, 1);
        if (!(rearType > 70.0f && rearType < 80.0f)) {
            c = comp::RearTubesheet;
            B_ASGFTS(c);
        }
        B_ASGSIZ();
    }

    B_ASGHSP();
    B_ASGOPT();
    B_ASGNOZ();
    B_ASGJEF();

    assign::shellPasses();
    B_ASGMSC();
    assign::runDiameters();
    assign::kettleWeir();
    assign::noTubesheetSection();
    assign::claddingSwitches();
    assign::radiography();
    assign::claddingCells();
    assign::pressureScale();
    assign::nozzleRoles();
    float allowance = 0.0f;
    if (above0(MASTARR(38, 7))) {
        assign::baffles();
        allowance = assign::rearHeadAllowance();
    }
    assign::endSpacings(allowance);
    assign::finalCells();
}

void B_ASGSPC() {
    if (item(201) != 5.0f) return;
    const bool asRequired = item(202) == 7.0f && item(203) == 1.0f && item(204) == 2.0f &&
                            item(207) == 1.0f;
    if (!asRequired) B_MSGPST(941, WarningKind);
    item(202) = 7.0f;
    item(203) = 1.0f;
    item(204) = 2.0f;
    item(207) = 1.0f;
    if (item(1152) < 2.0f) {
        item(1152) = 2.0f;
        MASTARR(125, 8) = 2.0f;
    }
    EXCHTP() = 2.0f;
    for (int c : {3, 4, 12, 17, 31}) MASTARR(c, 2) = 0.0f;
}

void B_ASGCMP(std::int64_t& c) {
    int b = 0;
    switch (c) {
    case 1: b = 451; break;
    case 2: b = 476; break;
    case 3: b = 501; break;
    case 4: b = 526; break;
    case comp::KettleShell: b = 551; break;
    default: return;
    }
    const int j = static_cast<int>(c);
    const bool kettle = j == comp::KettleShell;

    MASTARR(j, 2) = item(b);
    MASTARR(j, 3) = item(b + 3);
    if (kettle) MASTARR(j, 10) = item(b + 4);
    else MASTARR(j, 13) = item(b + 4);
    const float x = item(b + 5);
    MASTARR(j, 4) = x;

    if (j == 1) MASTARR(8, 31) = item(456);
    if ((j == 2 || j == 3) && above0(x)) {
        MASTARR(j, 19) = x;
        MASTARR(j, 16) = item(147) == 3.0f ? x : 0.0f;
    }

    MASTARR(j, 9) = item(b + 6);
    const float y = item(b + 7);
    MASTARR(j, 23) = y;
    if (j == 2 || j == 3) MASTARR(j, 18) = y;

    if (j == 1) {
        // The shell's stiffening ring, row 184.
        if (above0(item(90)) && item(458) == 0.0f) MASTARR(1, 23) = item(90);
        MASTARR(1, 24) = item(90);
        const float r = above0(item(90)) ? item(90) : y;
        if (above0(r)) MASTARR(184, 11) = r;
        if (above0(item(110))) MASTARR(184, 10) = item(110);
        if (above0(item(109))) {
            MASTARR(184, 9) = item(109);
            MASTARR(184, 2) = item(109);
        } else if (above0(MASTARR(184, 9)) && !above0(MASTARR(184, 2))) {
            MASTARR(184, 2) = MASTARR(184, 9);
        }
        MASTARR(1, 12) = above0(item(90)) ? item(90) : y;
    }
    if (kettle) {
        // The kettle's stiffening ring, row 183.
        const float z = above0(item(1645)) ? item(1645) : y;
        MASTARR(127, 24) = item(1645);
        if (above0(z)) MASTARR(183, 11) = z;
        if (above0(item(1646))) MASTARR(183, 10) = item(1646);
        MASTARR(127, 12) = z;
        if (above0(item(1642))) {
            MASTARR(183, 9) = item(1642);
            MASTARR(183, 2) = item(1642);
        } else if (above0(MASTARR(183, 9)) && !above0(MASTARR(183, 2))) {
            MASTARR(183, 2) = MASTARR(183, 9);
        }
        MASTARR(127, 11) = item(b + 8);
    }
    if (j >= 2 && j <= 4) MASTARR(j, 12) = y;
    if (j >= 1 && j <= 4) {
        MASTARR(100 + j, 11) = item(b + 8);
        if (j == 1) MASTARR(50, 14) = item(b + 8);
    }
    MASTARR(j, 29) = item(b + 12);
}

void B_ASGSLT(std::int64_t& c) {
    int b = 0;
    switch (c) {
    case 5: b = 251; break;
    case 6: b = 301; break;
    case 7: b = 351; break;
    case comp::KettleReducer: b = 401; break;
    default: return;
    }
    const int j = static_cast<int>(c);
    const bool reducer = j == comp::KettleReducer;
    const bool cover = j >= 5 && j <= 7;

    if (reducer && !(item(401) > 1.0f)) MASTARR(126, 1) = 6.0f;
    if (CURCOD() > 1.0f) MASTARR(j, 31) = item(b);
    MASTARR(j, 2) = item(b + 1);
    if (reducer && !above0(item(402))) MASTARR(126, 2) = MASTARR(127, 2);

    if (cover) {
        if (MASTARR(9, 25) != 0.0f && above0(item(b + 2)) && !above0(MASTARR(j + 113, 2))) {
            MASTARR(j + 113, 2) = item(b + 2);
        }
        if (above0(item(b + 19)) && !above0(MASTARR(j + 113, 4))) MASTARR(j + 113, 4) = item(b + 19);
    }

    const float d = item(b + 5);
    MASTARR(j, 3) = item(b + 4);
    float inside = d;
    if (!above0(item(b + 4)) && !above0(d) && (j == 5 || j == 6) && above0(MASTARR(j, 2)) &&
        EXCHTP() != 3.0f) {
        // A cover without diameters takes its neighbour's.
        const float option = j == 5 ? item(204) : item(205);
        bool fromShell = option == 1.0f;
        if (!fromShell) {
            MASTARR(j, 3) = MASTARR(j - 3, 3);
            fromShell = !above0(MASTARR(j - 3, 3)) && !above0(MASTARR(j - 3, 13));
        }
        if (fromShell) {
            MASTARR(j, 3) = MASTARR(1, 3);
            if (!above0(MASTARR(1, 3))) inside = MASTARR(1, 13);
        }
    }
    MASTARR(j + 3, 23) = inside;

    MASTARR(j, 4) = item(b + 6);
    MASTARR(j + 3, 19) = item(b + 6);
    if (cover) {
        MASTARR(j + 23, 16) = item(559 + j);
        MASTARR(j + 23, 17) = item(b + 12);
    }

    const float e = above0(item(b + 8)) ? item(b + 8) : item(b + 12);
    const float g = item(b + 7);
    if (j == 6) {
        const bool bothCleared = MASTARR(6, 1) == 5.0f && above0(e) && above0(g);
        MASTARR(6, 11) = bothCleared ? 0.0f : g;
        MASTARR(6, 10) = bothCleared ? 0.0f : e;
    } else {
        MASTARR(j, 10) = e;
        MASTARR(j, 11) = g;
    }

    const float t = MASTARR(j, 1);
    if (t == 1.0f || t == 4.0f) {
        if (j == 5) {
            MASTARR(5, 12) = item(280);
            MASTARR(5, 22) = item(154);
            MASTARR(5, 18) = MASTARR(5, 12);
        } else if (j == 6) {
            MASTARR(6, 12) = item(330);
            MASTARR(6, 22) = item(155);
            MASTARR(6, 18) = MASTARR(6, 12);
        } else if (j == 7) {
            MASTARR(7, 12) = item(380);
            MASTARR(7, 18) = MASTARR(7, 12);
        }
    }
    if (t == 2.0f) MASTARR(j, 12) = item(b + 9);
    if (t == 4.0f) {
        if (above0(item(111))) MASTARR(j, 12) = item(111);
        if (above0(item(b + 29))) MASTARR(j, 12) = item(b + 29);
    }
    if (t == 6.0f) {
        const float v = item(b + 10);
        if (item(2) == 2.0f && v > 60.0f) {
            MASTARR(j, 12) = 60.0f;
            CURCMP() = static_cast<float>(j);
            B_MSGPST(21, NoteKind);
        } else {
            MASTARR(j, 12) = v;
        }
    }

    MASTARR(j, 5) = item(b + 13);
    if (t == 1.0f) {
        MASTARR(j, 9) = item(b + 15);
        MASTARR(j, 10) = item(b + 17);
    }

    if (cover) {
        MASTARR(100 + j, 11) = item(b + 26);
        MASTARR(j, 21) = item(b + 26);
    }
    if (reducer) MASTARR(126, 11) = item(b + 26);

    if (item(301) == 8.0f && j == 6) MASTARR(6, 11) = item(212);
    if (!above0(MASTARR(8, 10)) && above0(item(111))) MASTARR(8, 10) = item(111);
}

}  // namespace pyrle
