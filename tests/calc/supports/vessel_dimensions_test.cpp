// Vessel dimensions: tie rods, bolt lengths with the nut allowance, partition
// plate counts and sizes, lifting-lug defaults, the groove check, the pass
// turn-around area and overlapping nozzles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "services/result_store.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class VesselDims : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        inches();
    }
    static void inches() {
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::HalfInchOr10mm) = 0.5f;
    }
    static float& m(int j, int k) { return MASTARR(j, k); }
};

TEST(NutAllowance, BandsByBoltDiameter) {
    struct Case {
        float d, L, allowance;
    };
    const Case cases[] = {
        {1.0f, 1, 2.9375f},    {1.124f, 1, 2.9375f}, {1.125f, 1, 3.5f},     {1.5f, 1, 4.1875f},
        {1.875f, 1, 4.6875f},  {2.5f, 1, 5.375f},    {3.0f, 1, 6.375f},     {4.0f, 1, 6.375f},
        {38.1f, 25.4f, 106.3625f},  // 1.5 in in mm: 4.1875 x 25.4
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(NutAllowance(c.d, c.L), c.allowance) << c.d;
}

// Set 101: 3 - 0.5 + 3 - 0.5 + 2 - 0.25 - 0.25 + 4 x 1.125 + 2 x 0.125 =
// 11.25, up to 11.5 (1/2 in), + item 1283 0.25 + nut 3.5 (d = 1.125 in) = 15.25.
// Set 102 (item 202 = 6): 3 - 0.5 + 2 + 4 x 0.75 + 0.125 = 7.625, up to 8,
// + 0.25 + 2.9375 = 11.1875.
// Set 103: 2 - 0 + 2 - 0.5 + 4 x 3 = 15.5, + 0.25 + 6.375 = 22.125.
// Nozzle set 131: 2 x (1.25 + 0.625) = 3.75.
// Without item 1245 = 2 the nut allowances drop: 11.75, 8.25 and 15.75.
TEST_F(VesselDims, BoltLengthsWithTheNutAllowance) {
    for (float nuts : {2.0f, 1.0f}) {
        fresh();
        inches();
        set({{in::BoltSpacingOption, nuts}, {in::BoltLengthAddition, 0.25f}, {in::RearHeadType, 6}});
        for (int j : {101, 102, 103, 131}) m(j, ZMAT) = 1;
        m(101, ZOD) = 1.125f;
        m(102, ZOD) = 0.75f;
        m(103, ZOD) = 3.0f;
        m(131, ZOD) = 0.625f;
        m(17, ZTKS) = 3;
        m(17, ZDIMB) = 0.5f;
        m(21, ZTKS) = 3;
        m(21, ZDIMB) = 0.5f;
        m(11, ZTKS) = 2;
        m(11, ZDIMC) = 0.25f;
        m(11, ZDIMF) = 0.25f;
        m(18, ZTKS) = 3;
        m(18, ZDIMB) = 0.5f;
        m(12, ZTKS) = 2;
        m(32, ZTKS) = 0.125f;
        m(19, ZTKS) = 2;
        m(5, ZTKS) = 2;
        m(5, ZDIMD) = 0.5f;
        m(81, ZTKS) = 1.25f;
        B_MSCDIM();
        if (nuts == 2.0f) {
            expectCells({{101, ZDIMB, 15.25f}, {102, ZDIMB, 11.1875f}, {103, ZDIMB, 22.125f}, {131, ZDIMB, 3.75f}});
        } else {
            expectCells({{101, ZDIMB, 11.75f}, {102, ZDIMB, 8.25f}, {103, ZDIMB, 15.75f}});
        }
    }
}

// Bolt set 106 has no length formula: a second pass of the component loop
// adds its allowances to the length before the first, not once more.
// 6.2 up to 6.5, + 0.25 + 2.9375 (d 1 in) = 9.6875 in both passes.
TEST_F(VesselDims, BoltSetWithoutFormulaKeepsItsLengthOverPasses) {
    set({{in::BoltSpacingOption, 2}, {in::BoltLengthAddition, 0.25f}});
    m(106, ZMAT) = 1;
    m(106, ZOD) = 1.0f;
    m(106, ZDIMB) = 6.2f;
    B_MSCDIM();
    EXPECT_FLOAT_EQ(m(106, ZDIMB), 9.6875f);
    B_MSCDIM();
    EXPECT_FLOAT_EQ(m(106, ZDIMB), 9.6875f);
}

// Tie rods: (5 - 1) x 20 + 10 = 90, the second group 90 - 20 = 70. Lugs 8 and
// 10 take 3 in by 1/2 in; lug 9 keeps the thickness the job gave; flange types
// 48 and 56 drop the annular part of their nozzle, type 41 keeps it.
TEST_F(VesselDims, TieRodsLugDefaultsAndDroppedAnnularParts) {
    m(39, ZNO) = 5;
    m(39, ZDIME) = 20;
    m(39, ZDIMD) = 10;
    m(40, ZDIMB) = 1;
    for (int lug : {8, 9, 10}) m(lug, ZMAT) = 1;
    m(9, ZTKS) = 1.0f;
    m(81, ZTYP) = 48;
    m(82, ZTYP) = 56;
    m(83, ZTYP) = 41;
    for (int j : {91, 92, 93}) m(j, ZMAT) = 1;
    B_MSCDIM();
    expectCells({{40, ZDIMC, 90}, {40, ZDIMD, 70}, {8, ZOD, 3}, {8, ZTKS, 0.5f}, {9, ZOD, 3}, {9, ZTKS, 1},
                 {10, ZTKS, 0.5f}, {91, ZMAT, 0}, {92, ZMAT, 0}, {93, ZMAT, 1}});
    // In millimetres the lugs are 76.2 by 12.7.
    fresh(2.0f);
    RUNSET(run::LengthFactor) = 25.4f;
    m(8, ZMAT) = 1;
    B_MSCDIM();
    expectCells({{8, ZOD, 76.2f}, {8, ZTKS, 12.7f}});
}

// Groove 0.5 in deep, plate 0.375 in: allowance 0.125 in gives 0.5, not above
// the depth; class 3 (0.25 in) gives 0.625: message 906 with 0.5 and 0.625; a
// plate width given by item 1146 of 0.25 in makes it 0.5 again.
TEST_F(VesselDims, PartitionGrooveCheck) {
    struct Case {
        float cls, item1146;
        bool posted;
    };
    for (const Case& c : {Case{2, 0, false}, Case{3, 0, true}, Case{3, 0.25f, false}}) {
        fresh();
        inches();
        TEMCLS() = c.cls;
        INPARR(in::GrooveCheckPlateThickness) = c.item1146;
        m(44, ZMAT) = 1;
        m(44, 16) = 0.5f;
        m(44, ZTKS) = 0.375f;
        B_MSCDIM();
        if (c.posted) EXPECT_EQ(posted(), (std::vector<test::Posted>{{906, "Warning", 44, 0.5f, 0.625f}}));
        else EXPECT_TRUE(posted().empty()) << c.cls << " " << c.item1146;
    }
}

// Floating head with a type-2 rear cover, h = 0 (no dish segment): the
// turn-around area is s D = 3.9 x 10 = 39 against the bore of 100 tubes of
// 1 in over 2 passes, 3.1416 x 0.25 x 100 / 2 = 39.27: message 18. With s =
// 3.927 the two are equal and nothing is posted; class 3 needs 1.3 x 39.27 =
// 51.051.
TEST_F(VesselDims, TurnAroundAreaAtItsLimit) {
    struct Case {
        float s, cls;
        bool posted;
    };
    for (const Case& c : {Case{3.9f, 2, true}, Case{3.927f, 2, false}, Case{3.927f, 3, true}}) {
        fresh();
        inches();
        EXCHTP() = 3;
        TEMCLS() = c.cls;
        MASTARR(comp::TubeSide, col::Passes) = 2;
        m(6, ZTYP) = 2;
        m(6, ZOD) = 10.5f;
        m(6, ZTKS) = 0.25f;
        m(6, ZNO) = c.s;
        m(6, ZDIMB) = c.s + 0.25f;  // depth h = ZDIMB - ZNO - ZTKS = 0
        m(38, ZOD) = 1.25f;
        m(38, ZTKS) = 0.125f;
        m(38, ZNO) = 100;
        CURCMP() = 0;
        B_FLAREA(m(38, ZOD), m(38, ZTKS), m(38, ZNO), m(6, ZTKS), m(6, ZOD), m(6, ZDIME), 0.0f);
        const std::vector<test::Posted> got = posted();
        if (c.posted) {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].number, 18);
            EXPECT_EQ(got[0].component, 6);
            EXPECT_NEAR(got[0].value1, c.s * 10.0f, 1e-3);
            EXPECT_NEAR(got[0].value2, (c.cls == 3 ? 1.3 : 1.0) * 39.27, 1e-3);
        } else {
            EXPECT_TRUE(got.empty());
        }
        EXPECT_EQ(CURCMP(), 0.0f);
        EXPECT_FLOAT_EQ(m(6, ZDIME), 9.0f);  // 0.9 D
        EXPECT_NEAR(m(26, 18), c.s * 10.0f, 1e-4);
        EXPECT_NEAR(m(26, 19), 39.27f, 1e-4);
    }
}

// Type 5 cover: D = 20, R = 10 gives h = 10 - sqrt(400 - 400)/2 = 10, the
// half disc: segment 100 x acos(0) - 0 = 157.0796; 2/2 of it plus no straight
// part. 500 tubes of 1 in over 2 passes: 3.1416 x 0.25 x 500 / 2 = 196.35.
// Message 18 with note 857; the record in its order.
TEST_F(VesselDims, TurnAroundRecordOfADishedCover) {
    EXCHTP() = 3;
    MASTARR(comp::TubeSide, col::Passes) = 2;
    m(6, ZTYP) = 5;
    m(6, ZMAT) = 1;
    m(6, ZOD) = 20;
    m(6, ZDIME) = 10;
    m(38, ZOD) = 1.25f;
    m(38, ZTKS) = 0.125f;
    m(38, ZNO) = 500;
    B_MSCDIM();
    const std::vector<test::Posted> got = posted();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].number, 18);
    EXPECT_NEAR(got[0].value1, 157.0796, 1e-3);
    EXPECT_NEAR(got[0].value2, 196.35, 1e-3);
    EXPECT_EQ(got[1], (test::Posted{857, "Note", 6, 0.0f, 0.0f}));
    const double record[17] = {20, 10, 10, 157.0796, 0, 2, 0, 157.0796, 1.25, 0.125, 500, 0.5, 196.35,
                               157.0796, 196.35, 0.7854, 0};
    for (int w = 1; w <= 17; ++w) EXPECT_NEAR(TSASRES.turnAround(w), record[w - 1], 1e-3) << "word " << w;
}

// The trace of the same cover when the first heading line names "FLAR" among
// its words; none without it.
TEST_F(VesselDims, TurnAroundTrace) {
    for (const char* heading : {"TRAC    FLAR", "TRAC    SEMI"}) {
        fresh();
        inches();
        TRCKEYS.line[0].set(heading);
        EXCHTP() = 3;
        MASTARR(comp::TubeSide, col::Passes) = 2;
        m(6, ZTYP) = 5;
        m(6, ZOD) = 20;
        m(6, ZDIME) = 10;
        m(38, ZOD) = 1.25f;
        m(38, ZTKS) = 0.125f;
        m(38, ZNO) = 500;
        RUNCTL.file(role::Console) = role::Console;
        host_.rec().progress.clear();
        B_FLAREA(m(38, ZOD), m(38, ZTKS), m(38, ZNO), m(6, ZTKS), m(6, ZOD), m(6, ZDIME), 0.0f);
        const std::vector<std::string> expected = {
            " --- Exit B_FLAREA --- ",
            " COVOD =      20.0000  COVTHK=       0.0000",
            " DISHRD=      10.0000  XIDNEW=      20.0000  H     =      10.0000",
            " ASEGMT=     157.0796  AFLNG =       0.0000  ADISH =     157.0796",
            " TUBEOD=       1.2500  TUBETK=       0.1250  TUBENO=     500.0000",
            " ATURAD=       0.5000  AONEPA=     196.3500",
        };
        if (std::string(heading).find("FLAR") != std::string::npos) EXPECT_EQ(host_.rec().progress, expected);
        else EXPECT_TRUE(host_.rec().progress.empty()) << heading;
    }
}

// Nozzles placed by plan coordinates (ZNO 1, ZDIMB 360): at (0, 0) and (3, 4),
// 5 apart. Sizes 6 and 4 meet at 5 (no overlap); 6 and 4.5 give 5.25: message
// 899 once under component 0. At the same point two nozzles overlap once
// either has a size; one not at 360 is not listed.
TEST_F(VesselDims, NozzlesPlacedOnThePlanOverlap) {
    struct Case {
        float x2, y2, size1, size2, ring3;
        bool posted;
    };
    const Case cases[] = {
        {3, 4, 6, 4, 0, false}, {3, 4, 6, 4.5f, 0, true}, {0, 0, 0, 0, 0, false},
        {0, 0, 0, 0, 1, true},  {0, 0, 0, 2, 0, true},
    };
    for (const Case& c : cases) {
        fresh();
        inches();
        for (int n : {61, 62, 63}) {
            m(n, ZNO) = 1;
            m(n, ZDIMB) = 360;
        }
        m(63, ZDIMB) = 359;
        m(63, ZOD) = 100;
        m(52, ZDIME) = c.x2;
        m(52, ZDIMF) = c.y2;
        m(61, ZOD) = c.size1;
        m(92, ZOD) = c.size2;  // the size is the largest of the nozzle's four parts
        m(71, ZOD) = c.ring3;
        B_MSCDIM();
        if (c.posted) EXPECT_EQ(posted(), (std::vector<test::Posted>{{899, "Warning", 0, 0.0f, 0.0f}}));
        else EXPECT_TRUE(posted().empty()) << c.x2 << " " << c.size1 << " " << c.size2;
    }
}

// Channel heads of 24 in OD, 1/2 in wall, with the databank's SA-516 70 (1109)
// for heads and plates: front cylinder length 10 (or 30) and cover depth 4,
// rear cylinder 8 and cover depth 3.
class Partitions : public VesselDims {
protected:
    void unit(float passes, float code, float frontLength = 10.0f) {
        fresh();
        inches();
        useInstalledDatabank();
        DesignCodeSpec() = 1.0f;
        CURCOD() = 1.0f;
        TEMCLS() = 2.0f;
        MASTARR(comp::TubeSide, col::DesignTemperature) = 300.0f;
        MASTARR(comp::TubeSide, col::Passes) = passes;
        for (int j : {2, 3, 5, 6, 44, 45}) m(j, ZMAT) = 1109;
        for (int j : {2, 3}) {
            m(j, ZOD) = 24;
            m(j, ZTKS) = 0.5f;
            m(j, ZDIMH) = 23;
        }
        m(2, ZDIMA) = frontLength;
        m(5, ZDIMB) = 4;
        m(3, ZDIMA) = 8;
        m(6, ZDIMB) = 3;
        m(44, ZTYP) = code;
    }
    // Word w of the stored plate record of component c.
    static float plateWord(int c, int w) {
        std::int64_t status = 0;
        DSKIO(1, 0, 0, c, status);
        return COMPRSLT.A(w, 1);
    }
};

// Counts by passes and arrangement code. Front: code 1 one full plate and
// (P - 2)/2 half plates, other codes P/2 full plates. Rear (P of 3 or more):
// code 2 one full and P/2 half, codes 1 and 3 integer part of (P - 2)/2 + 0.6
// full, others none. Full plates 24 - 1 = 23 wide, 10 + 4 = 14 (front) or
// 8 + 3 = 11 (rear) long; half plates 11.5 wide.
TEST_F(Partitions, CountsByPassesAndArrangementCode) {
    struct Case {
        float passes, code;
        float frontFull, frontHalf, rearFull, rearHalf;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 0, 0}, {2, 1, 1, 0, 0, 0}, {4, 1, 1, 1, 1, 0},
        {6, 2, 3, 0, 1, 3}, {8, 3, 4, 0, 3, 0}, {4, 4, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        unit(c.passes, c.code);
        B_MSCDIM();
        SCOPED_TRACE(testing::Message() << "passes " << c.passes << " code " << c.code);
        expectCells({{44, ZDIMA, c.frontFull}, {44, ZDIMD, c.frontHalf}, {45, ZDIMA, c.rearFull},
                     {45, ZDIMD, c.rearHalf}});
        if (c.frontFull > 0) expectCells({{44, ZOD, 23}, {44, ZNO, 14}});
        if (c.frontHalf > 0) expectCells({{44, ZDIMB, 11.5f}, {44, ZDIMC, 14}});
        if (c.rearFull > 0) expectCells({{45, ZOD, 23}, {45, ZNO, 11}});
        if (c.rearHalf > 0) expectCells({{45, ZDIMB, 11.5f}, {45, ZDIMC, 11}});
        if (c.passes > 1) {
            EXPECT_GT(m(44, ZTKS), 0.0f);
        } else {
            EXPECT_EQ(m(44, ZTKS), 0.0f);
        }
        // A rear plate without thickness takes the front's.
        if (c.passes >= 3) {
            EXPECT_EQ(m(45, ZTKS), m(44, ZTKS));
        } else {
            EXPECT_EQ(m(45, ZTKS), 0.0f);
        }
    }
    // A front thickness the job gives stays, and the rear takes it.
    unit(4, 1);
    m(44, ZTKS) = 0.75f;
    B_MSCDIM();
    expectCells({{44, ZTKS, 0.75f}, {45, ZTKS, 0.75f}});
}

// Plate kind 1 (item 1152 above 1 with item 201 = 2) takes the plate width as
// side a and the length as b: 23 and 10 + 4 = 14 ... with a 30 in cylinder
// the length 34 exceeds the width, so kind 0 turns them: a 34, b 23. Items 26
// and 27 stand for either side.
// Pressure difference at six passes: item 1671 = 10 over 6/2: 3.3333; item
// 1256 given 5 replaces it, -1 reads as none; the rear takes item 1664 = 7.
TEST_F(Partitions, PanelSidesAndPressureDifference) {
    struct Case {
        float item1152, item26, item1256, flag1256;
        float a, b, frontQ;
    };
    const Case cases[] = {
        {2, 0, 0, 0, 23, 34, 10.0f / 3.0f},
        {0, 0, 5, 1, 34, 23, 5},
        {0, 40, 5, 0, 40, 23, 10.0f / 3.0f},
        {2, 0, -1, 1, 23, 34, 10.0f / 3.0f},
    };
    for (const Case& c : cases) {
        unit(6, 2, 30);
        set({{in::TubePasses, c.item1152},
             {in::FrontHeadType, 2},
             {in::FrontPartitionSideA, c.item26},
             {in::FrontPartitionPressureDifference, c.item1256},
             {in::PartitionPressureDifference, 10},
             {in::RearPartitionPressureDifference, 7}});
        INPFLG(1256) = c.flag1256;
        B_MSCDIM();
        SCOPED_TRACE(testing::Message() << "item 1152 " << c.item1152 << " item 1256 " << c.item1256);
        EXPECT_EQ(m(44, 21), c.item1152 > 1 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(plateWord(44, 17), c.a);
        EXPECT_FLOAT_EQ(plateWord(44, 18), c.b);
        EXPECT_FLOAT_EQ(plateWord(44, 13), c.frontQ);
        EXPECT_FLOAT_EQ(plateWord(45, 13), 7.0f);
        EXPECT_EQ(INPARR(in::FrontPartitionPressureDifference), c.item1256 == -1 ? 0.0f : c.item1256);
    }
}

}  // namespace
}  // namespace pyrle
