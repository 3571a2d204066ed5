// Overall dimensions: head cylinders and covers, the shell and tubesheet
// distances of fixed, U-tube and kettle units, overall and bundle-removal
// length, kettle nozzle positions, the kettle length checks and the baffle keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "services/results.h"
#include "support/posted_messages.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

class OverallDims : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        inches();
    }
    // Lengths in inches: increments of 1/16 and 1/8 in, 2 in for word 14.
    static void inches() {
        units(1);
        RUNSET(run::LengthFactor) = 1;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::TwoInchesOr50mm) = 2;
        RUNSET(run::StandardLengthFactor) = 1;
    }
    static float& m(int row, int column) { return MASTARR(row, column); }
    // A body flange f of thickness t, with ZDIMB b and ZDIMC c.
    static void flange(int f, float type, float t, float b, float c) {
        m(f, ZTYP) = type;
        m(f, ZMAT) = 1;
        m(f, ZTKS) = t;
        m(f, ZDIMB) = b;
        m(f, ZDIMC) = c;
    }
    std::string results() { return test::takeResults(dir_.path() / "posted.txt"); }

    // Fixed tubesheets: tubes 120 in, projections 1/4 in, tubesheets 1.5 in,
    // ZDIMC 0.5 and ZDIMG 0.25 each. A front head (cylinder with cover) on
    // flanges 17 (extent 2 - 0.5 + 0.25 = 1.75) and 19 (extent 1.5), and a rear
    // cover without cylinder on flange 18 (extent 1.75).
    static void fixedUnit(float rearFlangeType) {
        EXCHTP() = 1;
        m(1, ZTYP) = 1;
        m(38, ZDIMB) = 120;
        m(37, 12) = m(37, 14) = 0.25f;
        for (int t : {11, 12}) {
            m(t, ZTKS) = 1.5f;
            m(t, ZDIMC) = 0.5f;
            m(t, ZDIMG) = 0.25f;
        }
        m(2, ZMAT) = 1;
        m(2, ZDIMC) = 12;
        m(5, ZMAT) = 1;
        m(5, ZTYP) = 2;
        m(5, ZDIMB) = 3;
        flange(17, 1, 2, 0.5f, 0.25f);
        flange(19, 1, 1.5f, 0, 0);
        m(6, ZMAT) = 1;
        m(6, ZTYP) = 2;
        m(6, ZNO) = 2;
        m(6, ZDIMB) = 3;
        flange(18, rearFlangeType, 2, 0.5f, 0.25f);
        INPARR(in::BaffleType) = 8;
    }
};

// Q = 120 - 0.25 - 0.25 - 0.5 - 0.5 = 118.5; P = 120 - 3 - 0.5 = 116.5.
// Front head: length B + ZDIMC(2) + v = 1.75 + 12 + 1.5 = 15.25; cover at
// w + A - B - v + 15.25 + 3 = 18.25. Rear cover alone grows by B = 1.75 to
// 4.75 and sits at 0 + 1.75 - 1.75 + 0 + 4.75 = 4.75.
// Overall 4.75 + 18.25 + 0 + 118.5 = 141.5.
TEST_F(OverallDims, FixedTubesheetUnitLaidOutFromTheTubeLength) {
    fixedUnit(1);
    B_OVRDIM();
    expectCells({{1, ZDIMA, 116.5f}, {1, 16, 118.0f}, {12, ZDIMA, 118.5f}, {13, ZDIMA, 118.5f},
                 {16, ZDIMA, 118.5f}, {2, ZDIMA, 15.25f}, {5, ZDIMA, 18.25f}, {5, ZDIMH, 18.25f},
                 {2, 21, 15.25f}, {6, ZNO, 3.75f}, {6, ZDIMB, 4.75f}, {6, ZDIMA, 4.75f},
                 {15, ZDIMA, 141.5f}, {38, 19, 0.0f}});
    EXPECT_EQ(host_.rec().progress, std::vector<std::string>{" B_OVRDIM - Calculation of overall dimensions"});
}

// A flange of type 41 to 55 does not count: the rear cover keeps its straight
// flange (ZNO 2, ZDIMB 3) and sits at 0 + 1.75 - 0 - 0 + 3 = 4.75.
// A given shell length of 110 shifts the tubesheet distances by 110 - 116.5.
TEST_F(OverallDims, UncountedFlangeAndGivenShellLength) {
    fixedUnit(41);
    m(1, ZDIMD) = 110;
    B_OVRDIM();
    expectCells({{6, ZNO, 2.0f}, {6, ZDIMB, 3.0f}, {6, ZDIMA, 4.75f}, {1, ZDIMA, 110.0f},
                 {12, ZDIMA, 112.0f}, {13, ZDIMA, 112.0f}, {16, ZDIMA, 112.0f}, {15, ZDIMA, 135.0f}});
}

// Later passes of one run lay the unit out as the first did: the rear cover
// without its cylinder takes the flange extent once, and the flat front cover
// with its plate (component 118) gives up ZDIMC(11) = 0.5 once. Cover at
// 18.25 - 0.5 = 17.75, front cylinder still 15.25; overall 4.75 + 17.75 +
// 118.5 = 141. A new run starts again from the job's values.
TEST_F(OverallDims, LaterPassesOfARunRepeatTheFirst) {
    const auto job = [this] {
        fresh(1);
        inches();
        fixedUnit(1);
        m(5, ZTYP) = 1;
        m(118, ZMAT) = 1;
    };
    const std::vector<test::Cell> laidOut = {{6, ZNO, 3.75f},  {6, ZDIMB, 4.75f}, {6, ZDIMA, 4.75f},
                                       {2, ZDIMA, 15.25f}, {2, 21, 15.25f},  {5, ZDIMA, 17.75f},
                                       {5, ZDIMH, 17.75f}, {15, ZDIMA, 141.0f}};
    job();
    for (int pass = 1; pass <= 3; ++pass) {
        B_OVRDIM();
        SCOPED_TRACE(testing::Message() << "pass " << pass);
        expectCells(laidOut);
    }
    job();
    B_OVRDIM();
    expectCells(laidOut);
}

// U-tube: tubes 96 in, front tubesheet 2 in, projection 1/4 in, shell OD 24 in,
// shell cover 0.5 in thick at 6.1 in (rounded to 6.125), flange 21 extent
// 3 - 0.5 + 0.25 = 2.75, no flanges 22 and 23. Without a shell-cover nozzle a
// flat cover adds 4 in; a nozzle of ZNO 8 with a part of 10 in OD adds
// 1.75 x 10 = 17.5 in and drops the 4 in.
// P = 1.75c + J + 0.5 + 12 - 2 - 0.25 + 96; ZDIMA(12) = P + 6.125;
// ZDIMA(1) = ZDIMA(12) - 6.125; ZDIMA(13) = ZDIMA(12) - 0.25 + 2.
TEST_F(OverallDims, UTubeUnitAndItsBundleRemovalLength) {
    struct Case {
        bool nozzle;
        float coverType, shellLength;
    };
    const Case cases[] = {
        {true, 2, 123.75f},   // 17.5 + 0 + 106.25
        {true, 1, 123.75f},   // the flat cover's 4 in dropped
        {false, 1, 110.25f},  // 0 + 4 + 106.25
        {false, 2, 106.25f},
    };
    for (const Case& c : cases) {
        fresh(1);
        inches();
        EXCHTP() = 2;
        m(38, ZDIMB) = 96;
        m(37, 12) = 0.25f;
        m(11, ZTKS) = 2;
        m(11, ZDIMG) = 0.25f;
        m(1, ZOD) = 24;
        m(7, ZMAT) = 1;
        m(7, ZTYP) = c.coverType;
        m(7, ZTKS) = 0.5f;
        m(7, ZDIMA) = 6.1f;
        flange(21, 1, 3, 0.5f, 0.25f);
        if (c.nozzle) {
            m(61, ZMAT) = 1;
            m(61, ZNO) = 8;
            m(61, ZOD) = 8.625f;
            m(71, ZMAT) = 1;
            m(71, ZOD) = 10;
        }
        INPARR(in::BaffleType) = 8;
        B_OVRDIM();
        SCOPED_TRACE(testing::Message() << "nozzle " << c.nozzle << " cover type " << c.coverType);
        expectCells({{7, ZDIMA, 6.125f},
                     {12, ZDIMA, c.shellLength + 6.125f},
                     {1, ZDIMA, c.shellLength},
                     {13, ZDIMA, c.shellLength + 7.875f},
                     {16, ZDIMA, 93.75f},
                     {15, ZDIMA, c.shellLength + 7.875f},  // ZDIMA(13) + ZDIMA(5), no flange 23
                     {38, 19, 102.0f}});                   // 0 + 6 + 96
    }

    // Item 202 = 7: half of ZDIMH(1) in place of the rear cover, 10.25 + 6 + 96
    // = 112.25, up to the whole inch; item 151 takes precedence.
    m(1, ZDIMH) = 20.5f;
    INPARR(in::RearHeadType) = 7;
    B_OVRDIM();
    EXPECT_FLOAT_EQ(m(38, 19), 113.0f);
    INPARR(in::BundleRemovalLengthGiven) = 110;
    B_OVRDIM();
    EXPECT_FLOAT_EQ(m(38, 19), 110.0f);
}

// Floating head: tubes 120 in, projections 1/4 in, tubesheets 1.5 in (front
// ZDIMG 0.25), ZOD(102) 2 in; flanges 21 and 22 of extent 2.75 each; shell
// cover 7 (depth 5, 0.5 in thick) without flanges, rear head type 55.
// Shell cover not flat: E = 120 - 0.25 - 1.5 - 6 - 0.5 - 1.5 - 0.25 = 110,
// ZDIMA(13) = 110 - 0.25 + 1.5 = 111.25. A cylinder 4 takes 6.5 + 6 + 1.5 +
// 0.5 - 5 = 9.5 and moves the cover to 9.5 + 5. Without flange 22 the welded
// cover's 5 in enter E and leave the shell and tubesheet lengths. A flat shell
// cover: E = 0 + 2 - 0.25 + 120 = 121.75.
// The 9.5 in are the room from the shell flange's face to the cover's seam, so
// a shell cover flange 23 (2 in thick) leaves the cover where it is: one that
// counts (type 1) lies within the cylinder, 9.5 in, cover at 0 + 9.5 + 5; one
// that does not (type 41) is taken off it, 9.5 - 2 = 7.5, cover at 2 + 7.5 + 5.
// (Once the counted flange was taken off too: cylinder 7.5, cover 12.5.)
// Overall ZDIMA(13) + ZDIMA(5) + ZDIMA(7); bundle out 0 + 6 + 120.
TEST_F(OverallDims, FloatingHeadUnitLengths) {
    struct Case {
        const char* name;
        float coverType;
        bool cylinder4, flange22;
        float flange23;  // type of the shell cover flange, 0 for none
        float shell, tubesheet, frontFace, cylinder, cover, overall;
    };
    const Case cases[] = {
        {"dished cover", 2, false, true, 0, 110, 110, 111.25f, 0, 5, 116.25f},
        {"with cylinder 4", 2, true, true, 0, 110, 110, 111.25f, 9.5f, 14.5f, 125.75f},
        {"cylinder 4, flange 23 that counts", 2, true, true, 1, 110, 110, 111.25f, 9.5f, 14.5f, 125.75f},
        {"cylinder 4, flange 23 that does not", 2, true, true, 41, 110, 110, 111.25f, 7.5f, 14.5f, 125.75f},
        {"welded cover", 2, false, false, 0, 110, 115, 111.25f, 0, 5, 116.25f},
        {"flat cover", 1, false, true, 0, 121.75f, 121.75f, 123, 0, 5, 128},
    };
    for (const Case& c : cases) {
        fresh(1);
        inches();
        EXCHTP() = 3;
        m(1, ZTYP) = 1;
        m(3, ZTYP) = 55;
        m(38, ZDIMB) = 120;
        m(37, 12) = m(37, 14) = 0.25f;
        m(11, ZTKS) = m(12, ZTKS) = 1.5f;
        m(11, ZDIMG) = 0.25f;
        m(102, ZOD) = 2;
        flange(21, 1, 3, 0.5f, 0.25f);
        flange(22, 1, 2.5f, 0, 0.25f);
        if (!c.flange22) m(22, ZMAT) = 0;
        m(7, ZMAT) = 1;
        m(7, ZTYP) = c.coverType;
        m(7, ZTKS) = 0.5f;
        m(7, ZDIMB) = 5;
        if (c.cylinder4) m(4, ZMAT) = 1;
        if (c.flange23 > 0.0f) flange(23, c.flange23, 2, 0, 0);
        INPARR(in::BaffleType) = 8;
        B_OVRDIM();
        SCOPED_TRACE(c.name);
        expectCells({{1, ZDIMA, c.shell},
                     {12, ZDIMA, c.tubesheet},
                     {13, ZDIMA, c.frontFace},
                     {16, ZDIMA, c.frontFace},
                     {4, ZDIMA, c.cylinder},
                     {7, ZDIMA, c.cover},
                     {4, 21, c.cover - 5},
                     {15, ZDIMA, c.overall},
                     {38, 19, 126.0f}});
    }
}

class KettleDims : public OverallDims {
protected:
    // Tubes 120 in, projections 1/4 in, front tubesheet 2 in (ZDIMG 0.25),
    // reducer 24 in long, rear head type 55, flange 21 of 3 in (ZDIMB 0.5,
    // ZDIMC 0.25: extent 2.75). Nozzles 61 (OD 12.75) and 62 (OD 6.625) both
    // carry ZNO 8.
    static void unit() {
        EXCHTP() = 4;
        m(1, ZTYP) = 60;
        m(3, ZTYP) = 55;
        m(38, ZDIMB) = 120;
        m(37, 12) = m(37, 14) = 0.25f;
        m(11, ZTKS) = 2;
        m(11, ZDIMG) = 0.25f;
        m(126, ZDIMA) = 24;
        flange(21, 1, 3, 0.5f, 0.25f);
        for (int k : {61, 62, 63, 64, 65, 66}) m(k, ZMAT) = 1;
        m(61, ZNO) = 8;
        m(61, ZOD) = 12.75f;
        m(62, ZNO) = 8;
        m(62, ZOD) = 6.625f;
        m(63, ZNO) = 3;
        m(64, ZNO) = 3.5f;
        m(65, ZNO) = 5;
        m(66, ZNO) = 5;
        m(66, ZDIMA) = 50;
        m(51, ZNO) = 3;
        m(52, ZNO) = 3.5f;
        m(53, ZNO) = 5;
        m(53, ZDIMA) = -1;
        INPARR(in::BaffleType) = 8;
    }
};

// Nozzle 62 decides: c = max(12, 4 + 2 x 6.625) = 17.25 = g. Shell cylinder
// 3 x 2 = 6 in. Bundle side l = 120 - 0.5 - 2 - 24 - 6 - 3 - 0.25 = 84.25 = m.
// Weir 120 - 0.0625 + 6 = 125.9375. Kettle shell 17.25 + 84.25 = 101.5;
// ZNO(127) = 101.5 + 24 + 6 = 131.5; ZDIMA(13) = 2 - 0.25 + 131.5 = 133.25.
// Positions from 2 + 6 = 8: code 3 at 8 + 12 = 20, code 3.5 at 8 + 24 = 32,
// code 5 at 32 + 1.5 x 84.25/4 = 63.59375 -> 63.625, code 8 at
// 32 + 84.25 + 17.25/4 = 120.5625.
TEST_F(KettleDims, LengthsAndNozzlePositions) {
    unit();
    B_OVRDIM();
    expectCells({{1, ZDIMA, 6.0f},       {46, ZDIMA, 125.9375f}, {127, ZDIMA, 101.5f}, {1, ZNO, 1.0f},
                 {126, ZNO, 1.0f},       {127, ZNO, 131.5f},     {12, ZDIMA, 131.5f},  {13, ZDIMA, 133.25f},
                 {15, ZDIMA, 133.25f},   {38, 19, 126.0f},       {63, ZDIMA, 20.0f},   {64, ZDIMA, 32.0f},
                 {65, ZDIMA, 63.625f},   {61, ZDIMA, 120.5625f}, {62, ZDIMA, 120.5625f},
                 {66, ZDIMA, 50.0f},  // given
                 {51, ZDIMA, 20.0f},     {52, ZDIMA, 0.0f},  // the code between 3 and 4 places nozzles only
                 {53, ZDIMA, -1.0f}});                       // a row is placed only at exactly 0
    EXPECT_EQ(RUNFLG.RTNTAG.view(), std::string(4, '\0'));  // the kettle's tag is given back
}

// Kettle length 6 + 24 + 101.5 = 131.5 against the ring spacings
// s1 = (ZNO(183) + 1) x MASTARR(183,18), s3 = MASTARR(126,28),
// s2 = (ZNO(184) + 1) x MASTARR(184,18); each only when exceeded.
TEST_F(KettleDims, LengthChecksPostTheirWarnings) {
    struct Case {
        const char* name;
        float code, ring183, spacing183, s3, spacing184;
        float tks127, tks126, tks1;
        std::vector<test::Posted> expected;
    };
    const std::vector<Case> cases = {
        {"843 and 845", 1, 1, 60, 200, 100, 0.5f, 0.75f, 0.5f,
         {{843, "Warning", 127, 0, 0}, {845, "Warning", 1, 0, 0}}},
        {"at s1, 844, equal thicknesses", 1, 0, 131.5f, 130, 100, 1, 0.75f, 0.75f,
         {{844, "Warning", 126, 0, 0}}},
        {"other design code", 2, 1, 60, 200, 100, 0.5f, 0.75f, 0.5f, {}},
    };
    for (const Case& c : cases) {
        fresh(1);
        inches();
        unit();
        DesignCodeSpec() = c.code;
        RUNSET(run::ShellVacuumPressure) = -100;
        INPARR(in::ShellType) = 6;
        m(183, ZNO) = c.ring183;
        m(183, 18) = c.spacing183;
        m(126, 28) = c.s3;
        m(184, 18) = c.spacing184;
        m(127, ZTKS) = c.tks127;
        m(126, ZTKS) = c.tks126;
        m(1, ZTKS) = c.tks1;
        B_OVRDIM();
        EXPECT_EQ(posted(), c.expected) << c.name;
    }
}

// The 17 baffle keys in their order, counts truncated to whole numbers; item
// 1227 = 8 writes none.
TEST_F(OverallDims, BaffleResultKeys) {
    EXCHTP() = 5;
    // The baffle spacing writes the end lengths, spacings and support counts:
    // spacings 10 (front, inlet there) and 12 given, tube projections 0.5, no
    // tubesheets: u = 10.5, t = 12.5, and 10.5 + 27 + 12.5 = L = 50 fits.
    // Baffles with supports (type 5): counts from items 1238, 1237, 1236.
    INPARR(in::ShellType) = 1;
    m(74, 16) = 1;
    m(39, 23) = 10;
    m(39, 25) = 12;
    m(37, 12) = m(37, 14) = 0.5f;
    m(38, 7) = 50;
    m(39, 29) = 27;
    m(41, 29) = 10.5f;
    m(42, 29) = 12.5f;
    m(39, ZTYP) = 5;
    INPARR(in::InletEndSupports) = 2.9f;
    INPARR(in::OutletEndSupports) = 3;
    INPARR(in::IntermediateSupports) = 4;
    m(41, 30) = 14;
    m(42, 30) = 16;
    m(39, 20) = 5;
    m(44, 30) = 6;
    m(44, 31) = 7;
    m(39, ZNO) = 8;
    m(39, ZDIME) = 9.5f;
    m(39, ZTKS) = 0.375f;
    m(39, ZOD) = 23.75f;
    m(39, ZDIMB) = 25;
    B_OVRDIM();
    const test::Records r(results());
    const std::vector<std::string> order = {
        "BafEndLngAtFrHd", "BafEndLngAtReHd", "BafSpcIn",         "BafSpcOut",    "BafSpcCenInOut",
        "BafSpcCenHShl",   "BafSupNumIn",     "BafSupNumOut",     "BafSupNumInterm", "BafSupNum",
        "SuppNumCenNoz",   "SuppNumatCenHShl", "BafNum",          "BafSpcCC",     "BafThk",
        "BafOD",           "BafCutPerc"};
    EXPECT_EQ(r.keys, order);
    const float values[] = {10.5f, 12.5f, 10, 12, 14, 16, 2, 3, 4, 5, 6, 7, 8, 9.5f, 0.375f, 23.75f, 25};
    for (std::size_t k = 0; k < order.size() && r.has(order[k]); ++k) {
        ASSERT_EQ(r[order[k]].size(), 1u) << order[k];
        EXPECT_FLOAT_EQ(std::strtof(r[order[k]][0].c_str(), nullptr), values[k]) << order[k];
    }
    EXPECT_EQ(r[order[6]][0], "2");

    INPARR(in::BaffleType) = 8;
    B_OVRDIM();
    EXPECT_TRUE(test::keys(results()).empty());
}

}  // namespace
}  // namespace pyrle
