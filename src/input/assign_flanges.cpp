// Which body flanges the unit needs and their defaults, the floating-head parts,
// and the tubesheets with their side records and design temperatures.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "input/assign_codes.h"
#include "input/assignment.h"
#include "input/input.h"
#include "services/property.h"
#include "services/results.h"
#include "services/user_materials.h"

namespace pyrle {

namespace {

// The seven body flanges with their bolt-group and flange-standard rows, in the
// order they are handled (a row two flanges share takes the first one's values).
struct BodyFlange {
    int flange;
    int boltRow;
    int standardRow;
};
constexpr BodyFlange bodyFlanges[7] = {
    {19, 103, 33}, {17, 101, 31}, {21, 101, 35}, {22, 105, 36},
    {18, 102, 32}, {20, 104, 34}, {23, 105, 36},
};

// Default items of one side's flanges.
struct FlangeSide {
    int flangeMaterial;
    int boltMaterial;
    int standardMaterial;
    int kind;         // 1 or less designed, 2 standard
    int classItem;    // class 1 to 4
    int mark;         // 2 marks the flange
};
constexpr FlangeSide frontSide{588, 589, 590, 591, 592, 597};
constexpr FlangeSide rearSide{576, 577, 578, 579, 580, 585};

// Layout code of the tube pattern codes 1 to 10.
constexpr float layoutCodes[10] = {10, 9, 8, 2, 1, 7, 6, 5, 4, 3};

bool above0(int n) { return item(n) > 0.0f; }
bool isUserMaterial(float material) { return material >= 480.0f && material <= 499.0f; }

// The material class (PROP code 1, word 5) of a material.
std::int64_t materialClass(float material) {
    float temperature = 0.0f;
    PROP(1, material, temperature, 0.0f, 0.0f);
    return wholePart(PROPRES(5));
}

// Type code of a body flange without one, by the side's kind and class; 0 when
// they name none.
float flangeType(const FlangeSide& side, int flange, bool front, std::int64_t sideMaterialClass) {
    const float kind = item(side.kind);
    const float flangeClass = item(side.classItem);
    const bool noClass = !(flangeClass > 0.0f);
    const std::int64_t c = codeOf(flangeClass);
    float type = 0.0f;
    if (!(kind > 1.0f)) {  // designed
        const bool codap = CURCOD() == 2.0f;
        if (c == 1) type = codap ? 16.0f : 11.0f;
        if (c == 2) type = codap ? 16.0f : 21.0f;
        if (c == 3) type = 31.0f;
        if (c == 4) type = 41.0f;
        if (noClass && sideMaterialClass > 2) type = 31.0f;
        if (front && flange == 20 && item(202) == 4.0f) type = 31.0f;
    } else if (kind == 2.0f) {  // standard
        if (c >= 1 && c <= 4) type = static_cast<float>(50 + c);
        if (noClass && sideMaterialClass > 2) type = 53.0f;
    }
    return type;
}

}  // namespace

void B_ASGMAT() {
    if (item(23) == 2.0f) {
        if (item(651) == 1.0f) item(801) = 1.0f;
        if (item(701) == 1.0f) item(851) = 1.0f;
    }

    // The flanges this unit needs.
    const float front = item(201);
    const float rear = item(202);
    bool needed[24] = {};
    needed[17] = front == 1.0f || front == 2.0f || item(651) == 1.0f;
    needed[18] = rear == 1.0f || rear == 2.0f || rear == 5.0f || rear == 6.0f || rear == 8.0f ||
                 item(701) == 1.0f;
    needed[19] = front == 1.0f || front == 3.0f || front == 4.0f || item(601) == 1.0f;
    needed[20] = rear == 1.0f || rear == 3.0f || item(751) == 1.0f || (rear == 4.0f && !(item(301) > 2.0f)) ||
                 (rear == 8.0f && item(301) == 1.0f);
    const bool noBackFlange = (front == 4.0f && rear == 7.0f) || (front == 5.0f && rear == 7.0f) ||
                              (front == 4.0f && rear == 5.0f) || (front == 4.0f && rear == 6.0f) ||
                              (rear == 7.0f && item(214) == 2.0f);
    needed[21] = ((rear >= 4.0f && rear <= 8.0f) || item(651) == 1.0f) && !noBackFlange;
    if (!above0(213) && item(203) == 6.0f) item(213) = 2.0f;
    const bool floatingHeadFlanges = rear == 5.0f || rear == 6.0f || rear == 8.0f || item(701) == 1.0f;
    const bool noneInKettle = rear == 6.0f && item(213) == 2.0f;
    needed[22] = (floatingHeadFlanges && !noneInKettle) ||
                 (rear == 7.0f && (item(351) == 1.0f || item(213) == 1.0f));
    needed[23] = floatingHeadFlanges && !noneInKettle && EXCHTP() != 5.0f && rear != 8.0f;

    // Material classes of the shell and of the front side; user materials are
    // asked for first.
    const float shellMaterial = MASTARR(1, ZMAT);
    const float frontMaterial = MASTARR(2, ZMAT) > 0.0f ? MASTARR(2, ZMAT) : MASTARR(5, ZMAT);
    if (isUserMaterial(shellMaterial) || isUserMaterial(frontMaterial)) {
        std::int64_t collect = 0;
        float material = isUserMaterial(shellMaterial) ? shellMaterial : frontMaterial;
        float temperature = 0.0f;
        float units = RUNSET(11);
        B_PROPDM(collect, material, temperature, units);
    }
    const std::int64_t shellClass = materialClass(shellMaterial);
    const std::int64_t frontClass = materialClass(frontMaterial);

    const std::int64_t designCode = wholePart(DesignCodeSpec());
    for (const BodyFlange& b : bodyFlanges) {
        if (!needed[b.flange]) continue;
        const bool onFront = b.flange < 21 && item(23) != 2.0f;
        const FlangeSide& side = onFront ? frontSide : rearSide;
        float& flangeMaterial = MASTARR(b.flange, ZMAT);
        float& boltMaterial = MASTARR(b.boltRow, ZMAT);
        float& standardMaterial = MASTARR(b.standardRow, ZMAT);
        if (!(flangeMaterial > 0.0f)) flangeMaterial = item(side.flangeMaterial);
        if (!(boltMaterial > 0.0f)) boltMaterial = item(side.boltMaterial);
        if (!(standardMaterial > 0.0f)) standardMaterial = item(side.standardMaterial);
        if (item(side.mark) == 2.0f) MASTARR(b.flange, 15) = 1.0f;
        float& type = MASTARR(b.flange, ZTYP);
        if (!(type > 0.0f)) type = flangeType(side, b.flange, onFront, onFront ? frontClass : shellClass);

        const bool designCode1 = designCode < 2;
        if (!(flangeMaterial > 0.0f)) flangeMaterial = designCode1 ? 1109.0f : 1.0f;
        if (!(boltMaterial > 0.0f)) boltMaterial = designCode1 ? 1159.0f : 1.0f;
        if (!(standardMaterial > 0.0f)) standardMaterial = designCode1 ? 1320.0f : 1.0f;

        if (!(type > 0.0f)) type = CURCOD() == 2.0f ? 16.0f : 11.0f;
        if (!(MASTARR(b.flange, 5) > 0.0f)) MASTARR(b.flange, 5) = 1.0f;
    }

    MASTARR(48, 30) = item(962);
    MASTARR(48, 18) = item(963);
}

void B_ASGTBL(std::int64_t& c) {
    if (c != 24 && c != 25) return;
    const int p = c == 24 ? 951 : 976;
    const int q = c == 24 ? 687 : 737;
    const float material = above0(576) ? item(576) : 1.0f;

    if (c == 24 && !(item(201) > 3.0f) && item(1003) == 2.0f) MASTARR(24, ZMAT) = material;
    if (c == 25 && !(item(202) > 2.0f) && item(1003) == 2.0f) MASTARR(25, ZMAT) = material;
    if (item(202) == 5.0f) {
        MASTARR(25, ZMAT) = material;
        if (above0(211)) {
            MASTARR(25, 5) = item(211);
        } else if (!(MASTARR(25, 5) > 0.0f)) {
            MASTARR(25, 5) = RUNSET(194) > 0.0f ? RUNSET(194) : 2.0f;
        }
        MASTARR(25, ZTYP) = above0(210) ? item(210) : 1.0f;
    }
    if (c == 24 && above0(952)) MASTARR(24, ZMAT) = item(952);
    if (c == 25) {
        if (above0(977)) MASTARR(25, ZMAT) = item(977);
        if (above0(736)) MASTARR(25, ZMAT) = item(736);
    }

    MASTARR(c, 6) = item(p + 5);
    MASTARR(c, 7) = item(p + 7);
    MASTARR(c, 9) = item(p + 8);
    MASTARR(c, ZTKS) = above0(q) ? item(q) : item(p + 6);
    MASTARR(c, ZOD) = above0(q + 1) ? item(q + 1) : item(p + 4);
    if (MASTARR(c, ZMAT) > 0.0f) {
        if (above0(3437)) MASTARR(c, 16) = item(3437);
        if (above0(3438)) MASTARR(c, 17) = item(3438);
    }
}

void B_ASGFTS(std::int64_t& c) {
    if (c != 11 && c != 12) return;
    const int b = c == 11 ? 1026 : 1076;
    const float front = item(201);
    const float rear = item(202);

    MASTARR(126, 14) = item(1001);
    MASTARR(c, ZMAT) = item(1002);

    // Tubesheet type.
    float& type = MASTARR(c, ZTYP);
    if (above0(1003)) {
        type = item(1003) == 3.0f ? 1.0f : item(1003);
    } else if (c == 11) {
        if (item(1638) != 1.0f) {
            type = 1.0f;
        } else if (front == 3.0f || (!(EXCHTP() > 1.0f) && (front == 1.0f || front == 2.0f))) {
            type = 1.0f;
        } else {
            type = rear >= 4.0f ? 2.0f : item(1003);
        }
    } else {
        if (rear == 5.0f) {
            type = 2.0f;
        } else if (rear == 1.0f || rear == 2.0f || rear == 6.0f) {
            type = 1.0f;
        } else {
            type = item(1003);
        }
        if (rear != 5.0f && item(1014) == 0.0f) MASTARR(25, ZMAT) = 0.0f;
    }

    // Side records.
    MASTARR(c + 4, ZMAT) = item(1004);
    if (item(1001) < 2.0f) {
        MASTARR(c + 2, ZMAT) = item(1006);
    } else {
        MASTARR(c + 2, ZMAT) = above0(1006) ? item(1006) : item(1002);
        MASTARR(c + 2, ZTYP) = 1.0f;
    }

    // Mean metal temperatures: the first of the job's values that is given.
    auto firstOf = [](std::initializer_list<int> items) {
        for (int n : items) {
            if (item(n) != 0.0f) return item(n);
        }
        return 0.0f;
    };
    if (MASTARR(125, 9) == 0.0f) {
        MASTARR(125, 9) = firstOf({1007, 3871, 3872});
        if (c == 11 && item(3872) != 0.0f) B_MSGPST(861, NoteKind, 0, 0, 0, 0.0f, 0.0f);
    }
    if (MASTARR(124, 9) == 0.0f) MASTARR(124, 9) = firstOf({1008, 3861, 3862});
    if (MASTARR(130, 1) == 0.0f) MASTARR(130, 1) = item(1009);
    if (!(MASTARR(130, 1) > 0.0f)) MASTARR(130, 1) = std::max(MASTARR(124, 9), MASTARR(125, 9));

    MASTARR(129, 3) = item(1010);
    MASTARR(130, 3) = item(1011);
    if (above0(1012)) {
        MASTARR(46, 18) = MASTARR(38, 9) = item(1012);
    } else {
        MASTARR(38, 9) = 3.0f;
    }
    // A pattern code outside the table takes no layout code.
    const std::int64_t pattern = codeOf(MASTARR(38, 9));
    if (pattern >= 1 && pattern <= 10) MASTARR(40, 24) = layoutCodes[pattern - 1];
    MASTARR(129, 1) = above0(1013) ? item(1013) : std::max(MASTARR(124, 5), MASTARR(125, 5));
    MASTARR(126, 22) = item(1286);

    // The tubesheet's own block.
    if (above0(b + 1)) MASTARR(c, ZMAT) = item(b + 1);
    MASTARR(c, ZOD) = item(b + 5);
    MASTARR(c, ZTKS) = MASTARR(c + 4, 13) = MASTARR(c, 31) = item(b + 6);
    MASTARR(c, 11) = item(b + 7);
    MASTARR(c, 13) = item(b + 8);
    MASTARR(c, 8) = above0(b + 11) ? item(b + 11) : item(1019);
    MASTARR(c, 10) = item(b + 12);
    MASTARR(c, 7) = item(b + 13);
    MASTARR(c, 9) = item(b + 14);
    MASTARR(c + 4, 4) = item(b + 15);
    MASTARR(c + 4, 3) = item(b + 16);
    if (above0(b + 19)) MASTARR(c + 2, ZMAT) = item(b + 19);
    MASTARR(c + 2, 4) = item(b + 21);

    if (c == 11) {
        MASTARR(44, 14) = item(1048);
        MASTARR(44, 15) = item(1049);
    } else {
        MASTARR(45, 14) = item(1098);
        MASTARR(45, 15) = item(1099);
        if (rear == 8.0f) {
            MASTARR(26, ZTYP) = above0(1275) ? item(1275) : 1.0f;
            MASTARR(26, ZMAT) = above0(1276) ? item(1276) : 1.0f;
            constexpr int columns[6] = {3, 6, 4, 5, 8, 7};  // items 1277 to 1282
            for (int i = 0; i < 6; ++i) MASTARR(26, columns[i]) = item(1277 + i);
        }
        if (rear == 4.0f) {
            if (MASTARR(22, ZMAT) > 0.0f) MASTARR(27, ZMAT) = MASTARR(22, ZMAT);
            if (!(MASTARR(27, ZMAT) > 0.0f)) MASTARR(27, ZMAT) = 1.0f;
            if (MASTARR(18, ZMAT) > 0.0f) MASTARR(29, ZMAT) = MASTARR(18, ZMAT);
            if (!(MASTARR(29, ZMAT) > 0.0f)) MASTARR(29, ZMAT) = 1.0f;
        }
    }

    MASTARR(38, 17) = item(95);
    if (MASTARR(11, ZTKS) > 0.0f) MASTARR(15, 23) = 1.0f;
    if (MASTARR(12, ZTKS) > 0.0f) MASTARR(16, 23) = 1.0f;
}

}  // namespace pyrle
