// The side values of the assignment (B_ASGJEF) and its last step (B_ASGMSC):
// which components the job's head and shell types keep, and the checks of the
// assembled input.
#include "input/assign_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "input/assignment.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr std::array<std::int64_t, 108> kFlagList = {
    1479, 4067, 4073, 4106, 4136, 4162, 4169, 4175, 4191, 4354, 4418, 4420, 4439, 4477, 4505,
    4549, 4580, 4642, 4643, 4674, 4703, 4745, 4769, 4795, 4816, 4848, 4874, 4903, 4989, 4998,
    5009, 5092, 5759, 5773, 5785, 5802, 5819, 5835, 5855, 5883, 5913, 5933, 5956, 5991, 6044,
    6070, 6099, 6143, 6216, 6255, 6295, 6308, 6314, 6342, 6354, 6380, 6395, 6427, 6436, 6447,
    6461, 6478, 6490, 7153, 7200, 7215, 7257, 7259, 7373, 7391, 7463, 7629, 7658, 7670, 7680,
    7694, 7708, 7730, 7782, 7854, 7860, 7864, 7890, 8007, 8025, 4197, 4204, 4205, 4348, 4383,
    4524, 4905, 4906, 4907, 4908, 4909, 4910, 4911, 4912, 4913, 4914, 4960, 5891, 5892, 5894,
    7300, 7462, 7976};
// Every place filled, and no number twice.
static_assert([] {
    for (std::size_t i = 0; i < kFlagList.size(); ++i) {
        if (kFlagList[i] <= 0) return false;
        for (std::size_t k = 0; k < i; ++k) {
            if (kFlagList[k] == kFlagList[i]) return false;
        }
    }
    return true;
}());

bool above0(float v) { return v > 0.0f; }

// A test pressure over a design pressure; without a usable ratio the default
// ratio 1.43 stands.
float testRatio(float given, float test, float design) {
    float ratio = given;
    if (above0(test)) ratio = above0(design) ? test / design : 0.0f;
    if (ratio == 0.0f || !std::isfinite(ratio)) ratio = 1.43f;
    return ratio;
}

void clear(std::initializer_list<std::array<int, 2>> cells) {
    for (const auto& [row, column] : cells) MASTARR(row, column) = 0.0f;
}

void oneIfNotGiven(float& v) {
    if (!above0(v)) v = 1.0f;
}

void oneIfZero(float& v) {
    if (v == 0.0f) v = 1.0f;
}

bool anyNozzleFrom(float low, float belowHigh) {
    for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
        if (MASTARR(n, 5) >= low && MASTARR(n, 5) < belowHigh) return true;
    }
    return false;
}

// 915 under the flange, with both values, when its outside diameter is below
// column 6 of the row it is compared with.
void flangeBelow(int flange, int row) {
    const float od = MASTARR(flange, 3);
    const float other = MASTARR(row, 6);
    if (above0(od) && above0(other) && od < other) {
        CURCMP() = static_cast<float>(flange);
        B_MSGPST(915, WarningKind, 0, 0, 0, od, other);
    }
}

}  // namespace

bool materialFlagged(std::int64_t material) {
    return std::find(kFlagList.begin(), kFlagList.end(), material) != kFlagList.end();
}

void B_ASGFLG(std::int64_t& material, std::int64_t& component) {
    const std::int64_t row = 43 + component;
    if (row < 1 || row > comp::MasterRows) return;
    if (materialFlagged(material)) MASTARR(row, 19) = 1.0f;
}

void B_ASGJEF() {
    if (item(2) == 3.0f) {
        item(591) = std::min(item(591), 1.0f);
        item(579) = std::min(item(579), 1.0f);
    }
    MASTARR(38, 20) = item(51);
    MASTARR(101, 14) = item(52);
    MASTARR(129, 14) = item(53);
    MASTARR(130, 14) = item(54);
    int n = 55;
    for (int row : {181, 182, 183}) {
        MASTARR(row, 14) = item(n++);
        MASTARR(row, 15) = item(n++);
    }
    n = 63;
    for (int row : {185, 188, 189, 190, 191, 192}) {
        MASTARR(row, 14) = item(n++);
        MASTARR(row, 15) = item(n++);
    }
    MASTARR(184, 14) = testRatio(item(61), MASTARR(124, 2), MASTARR(124, 1));
    MASTARR(184, 15) = testRatio(item(62), MASTARR(125, 2), MASTARR(125, 1));
}

void B_ASGMSC() {
    const float u = UNITSY() <= 1.0f ? 1.0f : 25.4f;
    const float front = item(201);

    // 1-2. Head cylinders and flanges the head types ask for.
    if (front == 2.0f && item(251) != 2.0f && item(204) == 1.0f) MASTARR(2, 2) = 0.0f;
    if (item(202) <= 3.0f && item(205) == 1.0f) MASTARR(3, 2) = 0.0f;
    if (front == 1.0f || front == 3.0f || front == 4.0f) {
        oneIfNotGiven(MASTARR(2, 2));
        oneIfNotGiven(MASTARR(19, 2));
        item(251) = 1.0f;
    }
    if (item(202) == 1.0f || item(202) == 3.0f) {
        if (!above0(MASTARR(3, 2))) MASTARR(3, 2) = above0(MASTARR(2, 2)) ? MASTARR(2, 2) : 1.0f;
        oneIfNotGiven(MASTARR(20, 2));
        item(301) = 1.0f;
        MASTARR(22, 2) = 0.0f;
    }
    // 3. Cover flanges of covers of other types.
    if (item(251) != 1.0f) clear({{19, 2}, {33, 2}, {103, 2}, {19, 1}});
    if (item(301) != 1.0f) clear({{20, 2}, {34, 2}, {104, 2}, {20, 1}});
    // 4.
    if (front == 2.0f && item(204) == 2.0f && item(207) == 1.0f) {
        clear({{17, 2}, {17, 1}, {31, 2}, {31, 1}});
        if (item(214) != 1.0f) clear({{21, 2}, {35, 2}, {21, 1}, {101, 2}});
    }
    if (item(202) == 2.0f && item(205) == 2.0f && item(208) == 1.0f) {
        clear({{18, 2}, {18, 1}, {22, 2}, {22, 1}, {32, 2}, {102, 2}});
    }
    // 5. Fixed tubesheets have no shell cover.
    if (EXCHTP() == 1.0f) clear({{4, 2}, {7, 2}, {21, 2}, {21, 1}, {23, 2}, {23, 1}, {35, 2}});
    // 6. U-tube bundle.
    if (item(202) == 7.0f) {
        clear({{3, 2}, {4, 2}, {6, 2}, {12, 2}, {18, 2}, {32, 2}, {102, 2}, {117, 2}, {117, 5},
               {117, 1}});
        item(205) = 1.0f;
        item(1376) = 1.0f;
        oneIfNotGiven(MASTARR(7, 2));
        if (item(1152) < 2.0f) {
            item(1152) = 2.0f;
            MASTARR(125, 8) = 2.0f;
        }
        if (item(213) != 1.0f) clear({{22, 2}, {22, 1}, {23, 2}, {23, 1}, {105, 2}});
        if (item(351) == 1.0f) clear({{23, 2}, {23, 1}});
        if (front == 3.0f) clear({{17, 2}, {31, 2}});
    }
    // 7.
    if (EXCHTP() == 1.0f && item(301) == 8.0f) item(301) = CURCOD() == 3.0f ? 12.0f : 3.0f;
    // 8. Rear head type 4.
    if (item(202) == 4.0f) {
        item(301) = std::min(item(301), 1.0f);
        oneIfNotGiven(item(501));
        oneIfNotGiven(MASTARR(3, 2));
        clear({{7, 2}, {18, 2}, {22, 2}, {23, 2}, {32, 2}});
        MASTARR(34, 5) = 1.0f;
    }
    const float r = item(301);
    // 9. Floating heads.
    if (item(202) == 5.0f) {
        oneIfZero(MASTARR(4, 2));
        oneIfZero(MASTARR(7, 2));
        MASTARR(3, 2) = 0.0f;
    }
    if (item(202) == 6.0f) {
        if (item(213) <= 1.0f) {
            oneIfZero(MASTARR(4, 2));
            oneIfZero(MASTARR(7, 2));
        }
        clear({{3, 2}, {3, 3}});
        if (item(213) == 2.0f) clear({{22, 2}, {22, 1}, {23, 2}, {23, 1}});
        if (item(214) == 2.0f) clear({{21, 2}, {21, 1}, {35, 2}});
        if (EXCHTP() == 4.0f) MASTARR(4, 2) = 0.0f;
    }
    // 10. Rear head type 8.
    if (item(202) == 8.0f) {
        clear({{4, 2}, {7, 2}, {23, 2}, {105, 2}});
        EXCHTP() = 3.0f;
        MASTARR(32, 2) = 1326.0f;
        MASTARR(36, 2) = 1326.0f;
    }
    const float e = EXCHTP();
    // 11. Cover type 10: nozzles of the head move onto the cover.
    if (item(251) == 10.0f) {
        oneIfNotGiven(MASTARR(2, 2));
        for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
            if (MASTARR(n, 5) > 1.0f && MASTARR(n, 5) < 3.0f) MASTARR(n, 5) = 1.0f;
        }
    }
    if (r == 10.0f) {
        oneIfNotGiven(MASTARR(3, 2));
        for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
            if (MASTARR(n, 5) > 7.0f && MASTARR(n, 5) < 9.0f) MASTARR(n, 5) = 9.0f;
        }
    }
    // 12-14. Expansion joint.
    if (e != 1.0f && MASTARR(117, 1) >= 91.0f && MASTARR(117, 1) <= 93.0f) MASTARR(117, 2) = 0.0f;
    for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
        if (!above0(MASTARR(n, 2))) continue;
        MASTARR(n, 7) = std::max(MASTARR(n, 7), 0.0f);
        MASTARR(n, 8) = std::max(MASTARR(n, 8), 0.0f);
    }
    if (MASTARR(1, 1) == 53.0f && !above0(MASTARR(117, 2))) MASTARR(117, 2) = 1.0f;
    // 15. A pitch the tubes do not fit in.
    if (above0(MASTARR(38, 6)) && MASTARR(38, 6) <= MASTARR(38, 3)) {
        MASTARR(38, 6) = 1.25f * MASTARR(38, 3);
        CURCMP() = static_cast<float>(comp::Tubes);
        B_MSGPST(181, WarningKind);
    }
    // 16. Rear head cylinders the rear head needs.
    if (MASTARR(3, 1) == 21.0f && !above0(MASTARR(3, 2))) MASTARR(3, 2) = MASTARR(2, 2);
    if (e == 1.0f && MASTARR(3, 1) == 23.0f) {
        if (anyNozzleFrom(8.0f, 9.0f) && !above0(MASTARR(3, 2))) {
            float m = 1.0f;
            if (above0(MASTARR(5, 2))) m = MASTARR(5, 2);
            if (above0(MASTARR(2, 2))) m = MASTARR(2, 2);
            MASTARR(3, 2) = m;
        }
        MASTARR(3, 1) = 21.0f;
        item(205) = 2.0f;
    }
    // 17. Flanges the head combinations do without.
    if (front == 4.0f && item(202) == 3.0f) {
        clear({{17, 2}, {18, 2}, {21, 2}, {22, 2}, {23, 2}, {31, 2}, {32, 2}, {35, 2}, {36, 2}});
    }
    if (item(207) == 1.0f) {
        clear({{17, 2}, {31, 2}});
        if (front != 3.0f && item(214) != 1.0f) clear({{21, 2}, {35, 2}});
    }
    if (item(208) == 1.0f && item(202) != 5.0f) clear({{18, 2}, {32, 2}});
    // 18. Diameters of the main cylinders: a pipe keeps its outside diameter,
    // a rolled plate its inside diameter.
    for (int j = 1; j <= 4; ++j) {
        const float material = MASTARR(j, 2);
        if (material > 100.0f) {
            float temperature = 0.0f;
            PROP(propcode::Header, material, temperature, 0.0f, 0.0f);
            const std::int64_t form = wholePart(PROPRES(4));
            if ((form == 1 || form == 25) && above0(MASTARR(j, 3)) && above0(MASTARR(j, 13))) {
                MASTARR(j, 13) = 0.0f;
            }
        } else if (above0(MASTARR(j, 3)) && above0(MASTARR(j, 13)) && MASTARR(j, 3) <= 24.0f * u) {
            float od = 0.0f;
            std::int64_t size = 0;
            B_PIPSIZ(MASTARR(j, 3), 1, od, size);
            if (size == 0) MASTARR(j, 3) = 0.0f;
            else MASTARR(j, 13) = 0.0f;
        }
    }
    // 19.
    for (int j = 5; j <= 7; ++j) {
        if (MASTARR(j, 2) == 1102.0f) MASTARR(j, 2) = 1.0f;
    }
    // 20. Baffles far smaller than the shell.
    const float shell = above0(MASTARR(1, 3)) ? MASTARR(1, 3) : MASTARR(1, 13);
    if (above0(shell) && above0(MASTARR(39, 3)) && MASTARR(39, 3) < shell / 2.0f) {
        B_MSGPST(463, WarningKind);
    }
    // 21.
    if (item(202) == 2.0f) clear({{21, 2}, {22, 2}, {35, 2}, {36, 2}});
    if (EXCHTP() == 5.0f) {
        clear({{35, 2}, {36, 2}, {105, 2}, {125, 8}});
        if (item(204) == 1.0f) MASTARR(2, 2) = 0.0f;
        if (item(205) == 1.0f) MASTARR(3, 2) = 0.0f;
    }
    // 22.
    if (item(147) == 3.0f && above0(MASTARR(2, 4))) {
        item(147) = 0.0f;
        clear({{2, 16}, {3, 16}});
        B_MSGPST(741, NoteKind);
    }
    // 23.
    if (wholePart(DesignCodeSpec()) == 4 && item(202) == 2.0f) item(205) = 2.0f;
    if (item(203) == 6.0f && item(202) == 5.0f && item(213) == 2.0f) {
        clear({{22, 2}, {22, 1}, {23, 2}});
    }
    // 24.
    MASTARR(28, 18) = item(1605);
    MASTARR(29, 18) = item(1606);
    // 25.
    if (EXCHTP() == 1.0f && ((front == 1.0f && item(202) == 3.0f) ||
                             (front == 4.0f && item(202) == 1.0f))) {
        B_MSGPST(912, NoteKind);
    }
    // 26. Body flange outside diameters against their bolt-group rows.
    const float rear = item(202);
    if (rear == 7.0f) {
        flangeBelow(17, 101);
        flangeBelow(21, 101);
    } else if (rear == 1.0f || rear == 2.0f) {
        flangeBelow(17, 101);
        flangeBelow(18, 102);
    } else if (rear == 3.0f) {
        flangeBelow(19, 103);
        flangeBelow(20, 104);
    } else if (rear == 5.0f || rear == 6.0f) {
        flangeBelow(17, 101);
        flangeBelow(21, 101);
        flangeBelow(18, 102);
        flangeBelow(23, 105);
    }
    // 27.
    const bool option238 = item(238) == 2.0f;
    const bool option1685 = item(1685) == 2.0f;
    if (option238 || option1685) {
        if (option238) item(238) = 0.0f;
        if (option1685) item(1685) = 0.0f;
        if (item(1736) != 1.0f) {
            item(1736) = 2.0f;
            B_MSGPST(925, NoteKind);
        }
    }
    // 28. Full radiography asked for under ASME division 3 or 4.
    const std::int64_t division = wholePart(item(1998));
    if (division == 3 || division == 4) {
        if (item(15) == 1.0f) {
            CURCMP() = 0.0f;
            B_MSGPST(926, WarningKind);
        }
        if (item(16) == 1.0f) {
            CURCMP() = 0.0f;
            B_MSGPST(927, WarningKind);
        }
    }
    // 29.
    for (int j = 5; j <= 7; ++j) {
        if (materialFlagged(wholePart(MASTARR(j, 2)))) MASTARR(43 + j, 19) = 1.0f;
    }
    // 30. Flanges of type 31 or 32 with all three dimensions given are designed
    // as type 18; row J + 7 keeps the type they came with.
    for (int j = comp::FirstBodyFlange; j <= comp::LastBodyFlange; ++j) {
        const float type = MASTARR(j, 1);
        if (type != 31.0f && type != 32.0f) continue;
        if (above0(MASTARR(j, 8)) && above0(MASTARR(j, 12)) && above0(MASTARR(j, 23))) {
            MASTARR(j + 7, 24) = type;
            MASTARR(j, 1) = 18.0f;
        } else {
            MASTARR(j + 7, 24) = 0.0f;
        }
    }
}

}  // namespace pyrle
