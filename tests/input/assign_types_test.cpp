// Type codes of shell, head cylinders and covers with the exchanger type, and the
// input data of the main body flanges. Expected codes are read off the rules of
// the steps by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class AssignTypes : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        units(1);
    }
    // B_ASGTYP as B_ASSIGN calls it: the head types, then the items themselves.
    void types(float front, float rear) {
        B_ASGTYP(front, rear, item(in::ShellType), item(in::FrontHeadDiameterOption),
                 item(in::RearHeadDiameterOption), item(in::FrontCoverType),
                 item(in::RearCoverType), item(in::ShellCoverWeldOption));
    }
};

TEST_F(AssignTypes, FrontHeads) {
    struct Case {
        float front, cover, option;
        float cylinder, coverType, coverAfter;
    };
    const Case cases[] = {
        {1, 5, 0, 11, 1, 1},   // front head 1 forces cover 1
        {2, 1, 0, 11, 1, 1},  {2, 2, 0, 28, 4, 2},
        {2, 3, 1, 23, 2, 3},  {2, 12, 0, 21, 2, 12}, {2, 14, 2, 21, 2, 14},
        {2, 13, 0, 21, 2, 3},  // 13 is read as 3
        {2, 0, 0, 21, 2, 3},   // no cover type: 3
        {2, 4, 2, 22, 3, 4},  {2, 11, 1, 24, 3, 11},
        {2, 5, 0, 33, 7, 5},  {2, 6, 0, 25, 6, 6},   {2, 7, 0, 26, 0, 7}, {2, 10, 0, 35, 1, 10},
        {3, 4, 0, 31, 1, 4},  {4, 4, 0, 32, 1, 4},   {5, 4, 0, 34, 4, 4},
    };
    for (const Case& c : cases) {
        fresh();
        item(in::FrontCoverType) = c.cover;
        item(in::FrontHeadDiameterOption) = c.option;
        types(c.front, 0);
        SCOPED_TRACE(testing::Message() << "front " << c.front << ", cover " << c.cover);
        EXPECT_EQ(MASTARR(comp::FrontHeadCylinder, col::Type), c.cylinder);
        EXPECT_EQ(MASTARR(comp::FrontHeadCover, col::Type), c.coverType);
        EXPECT_EQ(item(in::FrontCoverType), c.coverAfter);
        EXPECT_EQ(MASTARR(comp::FrontHeadCover, col::CoverType14Mark),
                  c.cover == 14 ? 14.0f : 0.0f);
    }
}

TEST_F(AssignTypes, RearHeads) {
    struct Case {
        float rear, cover, shellCover, option, item213, item501, item1152, curcod;
        float cylinder, coverType, shellCoverType, coverAfter, shellCoverAfter;
    };
    const Case cases[] = {
        {1, 3, 0, 0, 0, 0, 0, 1, 11, 1, 0, 1, 0},
        {2, 1, 0, 0, 0, 0, 0, 1, 11, 1, 0, 1, 0},
        {2, 2, 0, 0, 0, 0, 0, 1, 28, 4, 0, 2, 0},
        // Flat cover on a bonnet: 23 unless the cylinder has a material or item 1152 is 1.
        {2, 3, 0, 0, 0, 0, 0, 1, 23, 2, 0, 3, 0},
        {2, 3, 0, 0, 0, 0, 1, 1, 21, 2, 0, 3, 0},
        {2, 3, 0, 0, 0, 0, 2, 1, 23, 2, 0, 3, 0},
        {2, 3, 0, 0, 0, 1109, 0, 1, 21, 2, 0, 3, 0},
        {2, 12, 0, 1, 0, 1109, 1, 1, 23, 2, 0, 12, 0},
        {2, 14, 0, 2, 0, 0, 0, 1, 21, 2, 0, 14, 0},
        {2, 8, 0, 0, 0, 0, 0, 3, 23, 2, 0, 12, 0},  // 8 becomes 12 under CURCOD 3
        {2, 8, 0, 0, 0, 0, 0, 1, 23, 2, 0, 3, 0},   // else 3
        {2, 4, 0, 2, 0, 0, 0, 1, 22, 3, 0, 4, 0},
        {2, 11, 0, 0, 0, 0, 0, 1, 24, 3, 0, 11, 0},
        {2, 5, 0, 0, 0, 0, 0, 1, 33, 7, 0, 5, 0},
        {2, 6, 0, 0, 0, 0, 0, 1, 25, 6, 0, 6, 0},
        {2, 7, 0, 0, 0, 0, 0, 1, 26, 0, 0, 7, 0},
        {2, 10, 0, 0, 0, 0, 0, 1, 28, 1, 0, 2, 0},  // 35 in a fixed-tubesheet unit: 28, cover 2
        {3, 3, 0, 0, 0, 0, 0, 1, 32, 1, 0, 3, 0},
        {4, 1, 0, 0, 0, 0, 0, 1, 41, 1, 0, 1, 0},
        {4, 12, 0, 0, 0, 0, 0, 1, 42, 2, 0, 12, 0},
        {4, 11, 0, 0, 0, 0, 0, 1, 43, 3, 0, 11, 0},
        {5, 0, 3, 0, 0, 0, 0, 1, 51, 5, 0, 8, 3},  // no rear cover type: 8
        {5, 3, 4, 0, 0, 0, 0, 1, 52, 2, 0, 3, 4},
        {5, 11, 0, 0, 0, 0, 0, 1, 51, 3, 0, 11, 0},
        {5, 14, 14, 0, 0, 0, 0, 1, 51, 2, 0, 14, 14},
        {6, 0, 0, 0, 0, 0, 0, 1, 62, 5, 0, 8, 3},  // no shell cover type: 3
        {6, 3, 1, 0, 0, 0, 0, 1, 61, 2, 0, 3, 1},
        {6, 4, 11, 0, 0, 0, 0, 1, 63, 3, 0, 4, 11},
        {6, 14, 2, 0, 0, 0, 0, 1, 61, 5, 0, 14, 2},  // neither case names 14 or 2 here
        {7, 3, 0, 0, 0, 0, 0, 1, 71, 0, 2, 3, 3},
        {7, 3, 4, 0, 0, 0, 0, 1, 72, 0, 3, 3, 4},
        {7, 3, 12, 0, 1, 0, 0, 1, 73, 0, 2, 3, 12},
        {7, 3, 4, 0, 1, 0, 0, 1, 74, 0, 3, 3, 4},
        {7, 3, 1, 0, 0, 0, 0, 1, 75, 0, 1, 3, 1},
        {7, 3, 2, 0, 0, 0, 0, 1, 78, 0, 4, 3, 2},
        {7, 3, 5, 0, 0, 0, 0, 1, 79, 0, 7, 3, 5},
        {8, 1, 0, 0, 0, 0, 0, 1, 81, 1, 0, 1, 0},
        {8, 12, 0, 0, 0, 0, 0, 1, 82, 2, 0, 12, 0},
        {8, 4, 0, 0, 0, 0, 0, 1, 83, 3, 0, 4, 0},
    };
    for (const Case& c : cases) {
        fresh();
        item(in::RearCoverType) = c.cover;
        item(in::ShellCoverWeldOption) = c.shellCover;
        item(in::RearHeadDiameterOption) = c.option;
        item(in::RearCoverFlangeOption) = c.item213;
        item(in::RearCylinderMaterial) = c.item501;
        item(in::TubePasses) = c.item1152;
        CURCOD() = c.curcod;
        types(0, c.rear);
        SCOPED_TRACE(testing::Message() << "rear " << c.rear << ", cover " << c.cover
                                        << ", shell cover " << c.shellCover);
        EXPECT_EQ(MASTARR(comp::RearHeadCylinder, col::Type), c.cylinder);
        EXPECT_EQ(MASTARR(comp::RearHeadCover, col::Type), c.coverType);
        EXPECT_EQ(MASTARR(comp::ShellCover, col::Type), c.shellCoverType);
        EXPECT_EQ(item(in::RearCoverType), c.coverAfter);
        EXPECT_EQ(item(in::ShellCoverWeldOption), c.shellCoverAfter);
    }
}

TEST_F(AssignTypes, ShellCodes) {
    const float shells[][3] = {
        // item 203, shell code, item 203 afterwards
        {0, 10, 1}, {1, 10, 1}, {2, 20, 2}, {5, 51, 5}, {6, 60, 6}, {8, 53, 8}, {9, 52, 9}, {10, 10, 1},
        // A type whose tenfold no whole code holds: the code is still ten times it.
        {1.0e18f, 10.0f * 1.0e18f, 1.0e18f},
    };
    for (const auto& s : shells) {
        fresh();
        item(in::ShellType) = s[0];
        types(2, 2);
        EXPECT_EQ(MASTARR(comp::ShellCylinder, col::Type), s[1]) << s[0];
        EXPECT_EQ(item(in::ShellType), s[2]) << s[0];
    }
}

TEST_F(AssignTypes, ExchangerType) {
    struct Case {
        float rear, shell, cover, shellCover, item23, before;
        float exchanger;
    };
    const Case cases[] = {
        {2, 1, 3, 0, 0, 0, 1},   // rear cylinder 23
        {7, 1, 3, 3, 0, 0, 2},   // 71
        {7, 1, 3, 4, 0, 0, 2},   // 72 with shell cover 4 (74 with item 213 = 1, below)
        {4, 1, 1, 0, 0, 0, 3},   // 41
        {5, 1, 3, 3, 0, 0, 3},   // 51
        {5, 6, 3, 3, 0, 0, 4},   // a kettle with a floating head
        {7, 6, 3, 3, 0, 0, 4},
        {8, 1, 1, 0, 0, 0, 3},   // 81
        {8, 6, 1, 0, 0, 0, 4},
        {0, 1, 3, 0, 0, 2, 2},   // no rear cylinder code: left as it was
        {2, 1, 3, 0, 2, 0, 5},   // item 23 = 2
    };
    for (const Case& c : cases) {
        fresh();
        item(in::ShellType) = c.shell;
        item(in::RearCoverType) = c.cover;
        item(in::ShellCoverWeldOption) = c.shellCover;
        item(in::ShellSideOnly) = c.item23;
        EXCHTP() = c.before;
        types(2, c.rear);
        EXPECT_EQ(EXCHTP(), c.exchanger) << "rear " << c.rear << ", shell " << c.shell;
    }
    fresh();
    item(in::ShellCoverWeldOption) = 4.0f;
    item(in::RearCoverFlangeOption) = 1.0f;
    types(2, 7);
    EXPECT_EQ(MASTARR(comp::RearHeadCylinder, col::Type), 74.0f);
    EXPECT_EQ(MASTARR(comp::ShellCover, col::Type), 3.0f);
    EXPECT_EQ(EXCHTP(), 2.0f);
    // A kettle with rear head 5 and shell cover 3.
    fresh();
    item(in::ShellType) = 6.0f;
    item(in::ShellCoverWeldOption) = 3.0f;
    types(2, 5);
    EXPECT_EQ(MASTARR(comp::ShellCylinder, col::Type), 60.0f);
    EXPECT_EQ(MASTARR(comp::RearHeadCylinder, col::Type), 51.0f);
    EXPECT_EQ(EXCHTP(), 4.0f);
}

// Without a tubesheet section both heads are plain vessel heads by their cover types.
TEST_F(AssignTypes, NoTubesheetSectionRetypesTheHeads) {
    struct Case {
        float front, rear, frontCover, rearCover;
        float frontCylinder, frontCoverType, rearCylinder, rearCoverType;
    };
    const Case cases[] = {
        {2, 5, 3, 4, 23, 2, 24, 3},  // 21 and 51 before
        {1, 7, 5, 12, 11, 1, 23, 2},
        {2, 2, 11, 2, 24, 3, 28, 4},
        {2, 2, 5, 6, 33, 7, 25, 6},
        {2, 2, 7, 1, 26, 0, 11, 1},
    };
    for (const Case& c : cases) {
        fresh();
        item(in::ShellSideOnly) = 2.0f;
        item(in::ShellType) = 6.0f;
        item(in::FrontCoverType) = c.frontCover;
        item(in::RearCoverType) = c.rearCover;
        item(in::ShellCoverWeldOption) = 3.0f;
        types(c.front, c.rear);
        SCOPED_TRACE(testing::Message() << "front " << c.front << ", rear " << c.rear);
        EXPECT_EQ(EXCHTP(), 5.0f);
        EXPECT_EQ(MASTARR(comp::FrontHeadCylinder, col::Type), c.frontCylinder);
        EXPECT_EQ(MASTARR(comp::FrontHeadCover, col::Type), c.frontCoverType);
        EXPECT_EQ(MASTARR(comp::RearHeadCylinder, col::Type), c.rearCylinder);
        EXPECT_EQ(MASTARR(comp::RearHeadCover, col::Type), c.rearCoverType);
        EXPECT_EQ(MASTARR(comp::ShellCylinder, col::Type), 10.0f);
    }
}

// ---- Body flanges -----------------------------------------------------------

class AssignFlangeData : public AssignTypes {
protected:
    // The flange's index k in the item groups: 19, 17, 21, 22, 23, 18, 20.
    static int index(int flange) {
        const int order[7] = {19, 17, 21, 22, 23, 18, 20};
        for (int k = 1; k <= 7; ++k) {
            if (order[k - 1] == flange) return k;
        }
        return 0;
    }
    static int firstItem(int flange) {
        const int items[7] = {601, 651, 801, 851, 901, 701, 751};
        return items[index(flange) - 1];
    }
    float& flangeItem(int base, int flange) { return item(base + index(flange)); }
    void dim(float flange, float boltRow, float standardRow) { B_ASGDIM(flange, boltRow, standardRow); }
    // The seven flanges in B_ASSIGN's order with their rows.
    void allFlanges() {
        dim(19, 103, 33);
        dim(17, 101, 31);
        dim(21, 101, 35);
        dim(22, 105, 36);
        dim(18, 102, 32);
        dim(20, 104, 34);
        dim(23, 105, 36);
    }
};

TEST_F(AssignFlangeData, AbsentFlangeClearsItsMaterials) {
    item(in::FrontHeadFlangeAsked) = 1109.0f;
    item(652) = 1159.0f;
    item(653) = 1320.0f;
    flangeItem(3104, 17) = -1.0f;
    flangeItem(3174, 17) = 40.0f;
    dim(19, 103, 33);
    dim(17, 101, 31);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::Material), 0.0f);
    EXPECT_EQ(MASTARR(comp::FrontBolting, col::Material), 0.0f);
    EXPECT_EQ(MASTARR(comp::FrontGasketRow, col::Material), 0.0f);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::OutsideDiameter),
              0.0f);  // nothing further for an absent flange
    // Present, the block's materials are taken.
    fresh();
    item(in::FrontHeadFlangeAsked) = 1109.0f;
    item(652) = 1159.0f;
    item(653) = -1.0f;
    dim(19, 103, 33);
    dim(17, 101, 31);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::Material), 1109.0f);
    EXPECT_EQ(MASTARR(comp::FrontBolting, col::Material), 1159.0f);
    EXPECT_EQ(MASTARR(comp::FrontGasketRow, col::Material), 0.0f);
}

// Flanges 17 and 21 share bolt-group row 101: the first one's material stays,
// unless front head 3 gives flange 21 its own.
TEST_F(AssignFlangeData, SharedBoltRow) {
    for (float front : {1.0f, 3.0f}) {
        fresh();
        item(in::FrontHeadType) = front;
        item(652) = 1159.0f;
        item(802) = 1160.0f;
        allFlanges();
        EXPECT_EQ(MASTARR(comp::FrontBolting, col::Material), front == 3.0f ? 1160.0f : 1159.0f);
    }
}

TEST_F(AssignFlangeData, StandardFlangeClassCodes) {
    struct Case {
        float classItem, before, stored;
    };
    // The k-th rating of the class list for code k: 9 is the second group's 16, 10 its 20.
    const Case cases[] = {{9, 0, 16}, {10, 0, 20}, {25, 0, 25}, {1, 0, 150}, {7, 0, 2500}, {8, 0, 10},
                          {15, 0, 6}, {17, 0, 16}, {24, 0, 320}, {0, 3, 400}, {0, 0, 0}, {0, 30, 30}};
    for (const Case& c : cases) {
        fresh();
        item(in::FrontHeadFlangeAsked) = 1109.0f;
        item(in::FrontFlangeKind) = 2.0f;  // standard flanges on the front side
        flangeItem(3144, 17) = c.classItem;
        MASTARR(comp::FrontBolting, col::StandardRating) = c.before;
        dim(19, 103, 33);
        dim(17, 101, 31);
        EXPECT_EQ(MASTARR(comp::FrontBolting, col::StandardRating), c.stored) << c.classItem;
        EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::Type),
                  51.0f);  // class selector 1 when none is given
    }
}

// A flange without its own class or face selector keeps the previous flange's,
// within one run; the next run starts without them.
TEST_F(AssignFlangeData, SelectorsCarryToTheNextFlangeOfTheRunOnly) {
    flangeItem(3104, 19) = 2.0f;  // standard, class selector 3
    flangeItem(3134, 19) = 3.0f;
    flangeItem(3104, 17) = 2.0f;  // standard, no selector of its own
    flangeItem(3104, 21) = 0.5f;  // designed, face selector 2
    flangeItem(3164, 21) = 2.0f;
    allFlanges();
    EXPECT_EQ(MASTARR(comp::FrontCoverFlange, col::Type), 53.0f);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::Type), 53.0f);
    EXPECT_EQ(MASTARR(comp::ShellFrontFlange, col::FaceMark), 1.0f);
    EXPECT_EQ(MASTARR(comp::RearShellFlange, col::FaceMark), 1.0f);  // designed too, with flange 21's face selector
    EXPECT_EQ(cells::FlangeMark(), 4.0f);

    fresh();
    flangeItem(3104, 19) = 2.0f;
    allFlanges();
    EXPECT_EQ(MASTARR(comp::FrontCoverFlange, col::Type), 51.0f);
    EXPECT_EQ(MASTARR(comp::RearShellFlange, col::FaceMark), 0.0f);
    EXPECT_EQ(cells::FlangeMark(), 0.0f);
}

TEST_F(AssignFlangeData, DesignedFlangeTypes) {
    const float types[18] = {32, 31, 16, 17, 42, 41, 15, 11, 12, 13, 14, 18, 19, 20, 24, 25, 26, 27};
    for (int q = 0; q <= 19; ++q) {
        for (float code : {1.0f, 2.0f}) {
            fresh();
            DesignCodeSpec() = code;
            item(in::FrontHeadFlangeAsked) = 1109.0f;
            flangeItem(3114, 17) = static_cast<float>(q);
            dim(19, 103, 33);
            dim(17, 101, 31);
            float expected = q >= 1 && q <= 18 ? types[q - 1] : 0.0f;
            if (code == 2.0f && q >= 8 && q <= 10) expected = 16.0f;
            if (code == 2.0f && q == 11) expected = 15.0f;
            EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::Type), expected)
                << "q " << q << ", design code " << code;
            EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::GivenFlangeKind), static_cast<float>(q));
        }
    }
    // A kind above 2 other than 2 is neither designed nor standard.
    fresh();
    item(in::FrontHeadFlangeAsked) = 1109.0f;
    item(in::FrontFlangeKind) = 3.0f;
    flangeItem(3114, 17) = 1.0f;
    dim(19, 103, 33);
    dim(17, 101, 31);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::Type), 0.0f);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::GivenFlangeKind), 0.0f);
}

// Flange kinds 3 to 5 without their two small dimensions: 1/8 and 1/64 of an inch,
// or 3.175 and 0.396875 mm.
TEST_F(AssignFlangeData, SmallDimensionsOfKinds3To5) {
    struct Case {
        float kind, units, given;
        float dimension, second;
    };
    const Case cases[] = {
        {3, 1, 0, 0.125f, 0.015625f}, {5, 2, 0, 3.175f, 0.396875f}, {4, 3, 0.25f, 0.25f, 0.25f},
        {2, 1, 0, 0, 0},              {6, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        fresh();
        UNITSY() = c.units;
        item(in::FrontHeadFlangeAsked) = 1109.0f;
        flangeItem(3124, 17) = c.kind;
        flangeItem(3314, 17) = c.given;
        flangeItem(3324, 17) = c.given;
        dim(19, 103, 33);
        dim(17, 101, 31);
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::GasketFacingSketch), c.kind);
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstBodyFlange, col::DimH), c.dimension);
        EXPECT_FLOAT_EQ(MASTARR(comp::WHeadRing, col::FacingAllowance), c.second);
    }
}

// Kind 9 under design code 1: the standard row is flange + 14 (37 for flange 23,
// whose own row is 36), and its material must be 1327 to 1329.
TEST_F(AssignFlangeData, Kind9TakesRowFlangePlus14) {
    struct Case {
        float code, material;
        std::vector<std::int64_t> messages;
        int row;
    };
    const Case cases[] = {{1, 0, {470}, 37}, {1, 1326, {470}, 37}, {1, 1328, {}, 37}, {1, 1330, {470}, 37},
                          {2, 0, {}, 36}};
    for (const Case& c : cases) {
        fresh();
        DesignCodeSpec() = c.code;
        CURCMP() = 0.0f;
        item(901) = 1109.0f;
        flangeItem(3124, 23) = 9.0f;
        flangeItem(3264, 23) = 7.0f;
        MASTARR(comp::TubeProjections, col::Material) = c.material;
        dim(19, 103, 33);
        dim(23, 105, 36);
        SCOPED_TRACE(testing::Message() << "design code " << c.code << ", material " << c.material);
        EXPECT_EQ(postedNumbers(), c.messages);
        EXPECT_EQ(MASTARR(c.row, 3), 7.0f);
        EXPECT_EQ(MASTARR(c.row == 37 ? 36 : 37, 3), 0.0f);
    }
    fresh();
    DesignCodeSpec() = 1.0f;
    item(901) = 1109.0f;
    flangeItem(3124, 23) = 9.0f;
    dim(19, 103, 33);
    dim(23, 105, 36);
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{470, "Warning", 0, 0.0f, 0.0f}}));
}

// Under design code 3 two flange values also go to cells 2593 + f and 2793 + f:
// for flange 17 cells 2610 and 2810, (10,14) and (10,15); for 23, (16,14) and (16,15).
TEST_F(AssignFlangeData, DesignCode3Cells) {
    for (float code : {3.0f, 1.0f}) {
        fresh();
        DesignCodeSpec() = code;
        item(in::FrontHeadFlangeAsked) = item(901) = 1109.0f;
        flangeItem(3224, 17) = 5.0f;
        flangeItem(3234, 17) = 6.0f;
        flangeItem(3224, 23) = 7.0f;
        flangeItem(3234, 23) = 8.0f;
        allFlanges();
        EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::DimC), 5.0f);
        EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::DimG), 6.0f);
        EXPECT_EQ(MASTARR(comp::LastBodyFlange, col::DimC), 7.0f);
        EXPECT_EQ(MASTARR(comp::LastBodyFlange, col::DimG), 8.0f);
        const bool cells = code == 3.0f;
        EXPECT_EQ(MASTARR(comp::ThirdLiftingLug, col::DimI), cells ? 5.0f : 0.0f);
        EXPECT_EQ(MASTARR(comp::ThirdLiftingLug, col::DimJ), cells ? 6.0f : 0.0f);
        EXPECT_EQ(MASTARR(comp::RearTubesheetWork, col::DimI), cells ? 7.0f : 0.0f);
        EXPECT_EQ(MASTARR(comp::RearTubesheetWork, col::DimJ), cells ? 8.0f : 0.0f);
    }
}

TEST_F(AssignFlangeData, FlangeBlockValues) {
    item(in::FrontHeadFlangeAsked) = 1109.0f;
    item(in::FrontFlangeMark) = 2.0f;
    flangeItem(3114, 17) = 2.0f;    // type 31
    flangeItem(3174, 17) = 40.0f;
    flangeItem(3194, 17) = 3.0f;
    flangeItem(3204, 17) = 0.5f;
    flangeItem(3244, 17) = 20.0f;
    flangeItem(3254, 17) = 0.75f;
    flangeItem(3294, 17) = 44.0f;
    flangeItem(3304, 17) = 1.5f;
    MASTARR(comp::FrontBolting, col::DimA) = 0.625f;
    MASTARR(comp::FrontBolting, col::CountOrKind) = 16.0f;
    dim(19, 103, 33);
    dim(17, 101, 31);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::Type), 31.0f);
    EXPECT_EQ(cells::FrontHeadStepped(), 1.0f);
    EXPECT_EQ(cells::RearHeadStepped(), 1.0f);
    EXPECT_EQ(cells::FlangeMark(), 4.0f);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::OutsideDiameter), 40.0f);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::GivenFlangeOutsideDiameter), 40.0f);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::Thickness), 3.0f);
    EXPECT_EQ(MASTARR(comp::FrontBackingRing, col::GivenFlangeThickness), 3.0f);
    EXPECT_EQ(MASTARR(comp::FrontGasketRow, 28), 3.0f);
    EXPECT_EQ(MASTARR(comp::FirstBodyFlange, col::DimA), 0.0f);
    EXPECT_EQ(MASTARR(comp::FrontBolting, col::DimA), 0.625f);   // the larger one
    EXPECT_EQ(MASTARR(comp::FrontBolting, col::CountOrKind), 16.0f);    // bolt count already set
    EXPECT_EQ(MASTARR(comp::FrontBolting, col::OutsideDiameter), 0.75f);
    EXPECT_EQ(MASTARR(comp::FrontBolting, col::DimD), 0.75f);
    EXPECT_EQ(MASTARR(comp::FrontStubEnd, col::OutsideDiameter), 44.0f);    // flange + 90, for types 31 and 32
    EXPECT_EQ(MASTARR(comp::FrontStubEnd, col::Thickness), 1.5f);
}

TEST_F(AssignFlangeData, AFlangeOutsideTheSevenIsLeftAlone) {
    item(in::FrontCoverFlangeAsked) = 1109.0f;
    dim(24, 103, 33);
    dim(19, 0, 33);
    dim(19, 103, 201);
    EXPECT_EQ(MASTARR(comp::FrontCoverFlange, col::Material), 0.0f);
    EXPECT_EQ(MASTARR(comp::FrontBackingRing, col::Material), 0.0f);
}

}  // namespace
}  // namespace pyrle
