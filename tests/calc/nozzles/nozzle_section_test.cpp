// The nozzle section with doubles for the cylinder, head, junction,
// reinforcement and flange routines: offsets and turns, depths, projection and
// radial position, the host check, the reinforcement loop's stops and re-run,
// the rear axial joint and the neck arrays.
#include "calc/nozzles/nozzle_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/nozzles/nozzle_section_doubles.h"
#include "calc/nozzles/nozzles.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

using test::nozzle::nozzleDoubles;
using test::Posted;

class NozzleSection : public test::nozzle::NozzleSectionTest {};

// A nozzle of 8.625 in on the channel (component 2) of 40 in: without a given
// offset a0 = 8.625/2 + 0.75 = 5.0625 and c = asin(5.0625/20) x 57.2966 =
// 14.66272 degrees. A given offset of 10 in gives asin(0.5) = 30.00043 degrees.
TEST_F(NozzleSection, OffsetAngleTurnsByDirectionAndPasses) {
    struct Case {
        float angle, direction, passes, offset, expectedAngle, expectedC;
    };
    const std::vector<Case> cases{
        {180, 0, 4, 0, 165.33728f, 14.66272f},   // 90 and 180 turn back by c
        {90, 0, 4, 0, 75.33728f, 14.66272f},
        {270, 0, 4, 0, 284.66272f, 14.66272f},   // 0 and 270 turn on by c
        {0, 0, 2, 0, 345.33728f, 14.66272f},     // passes not a multiple of 4: c = -c, then + 360
        {270, 0, 6, 0, 255.33728f, 14.66272f},
        {30, 1, 4, 0, 44.66272f, 14.66272f},     // given direction: by its sign
        {10, -1, 4, 0, 355.33728f, 14.66272f},
        {180, 0, 8, 10, 149.99957f, 30.00043f},  // a given offset above a0 wins
        {180, 0, 8, 3, 165.33728f, 14.66272f},   // one below a0 does not
    };
    for (const Case& k : cases) {
        fresh();
        MASTARR(comp::FrontHeadCylinder, ZOD) = 40.0f;
        MASTARR(comp::FirstNozzle, ZOD) = 8.625f;
        MASTARR(comp::FirstNozzle, ZDIMF) = 2.0f;
        MASTARR(comp::FirstNozzle, ZDIMB) = k.angle;
        MASTARR(51, 20) = k.direction;
        MASTARR(51, ZDIMH) = k.offset;
        MASTARR(comp::TubeSide, col::Passes) = k.passes;
        const float c = B_NZLANG(61);
        EXPECT_NEAR(c, k.expectedC, 2e-4) << k.angle << " " << k.passes;
        EXPECT_NEAR(MASTARR(comp::FirstNozzle, ZDIMB), k.expectedAngle, 2e-4) << k.angle << " " << k.passes;
    }
}

// Depth below a dished end at the nozzle's outer edge: offset 10, OD 8, so
// d = 2 (10 + 4) = 28 and depth = R - sqrt(4R^2 - d^2)/2, rounded up to 1/16.
TEST_F(NozzleSection, HeadEndDepthByHeadType) {
    struct Case {
        float type, crown, expectedRadius, expectedDepth;
    };
    const std::vector<Case> cases{
        {2, 0, 36, 2.875f},    // 0.9 D: 36 - sqrt(4400)/2 = 2.8338
        {2, 30, 30, 3.5f},     // the head's own crown radius: 30 - sqrt(2816)/2 = 3.4670
        {3, 30, 30, 3.5f},
        {7, 99, 20, 5.75f},    // hemispherical: D/2, 20 - sqrt(816)/2 = 5.7171
        {3, 10, 10, 10.0f},    // an edge beyond the crown sphere: the whole radius, never NaN
    };
    for (const Case& k : cases) {
        float crown = k.crown, depth = -1.0f;
        B_NZDPTH(k.type, 8.0f, 10.0f, crown, depth, 40.0f);
        EXPECT_FLOAT_EQ(crown, k.expectedRadius) << k.type;
        EXPECT_FLOAT_EQ(depth, k.expectedDepth) << k.type << " " << k.crown;
    }
}

// Nozzle 61 of 8.625 in on the shell of 20 in at 30 degrees, flange height 1:
// e = 0.5 sin(30) 20 = 4.99994 -> 5.0; c = sin(30) 20 + 4.3125 = 14.31237;
// depth = 20 - sqrt(400 - 7.15619^2) = 1.32411 (the diameter where a radius
// would be, as the section has it); L = max(0 + 1.32411, 1.32411 + 4) = 5.32411,
// P = 6.32411; radial position 0 + 0 + 6.32411 + 10 -> 16.375.
TEST_F(NozzleSection, ThirtyDegreeNozzleOnTheShell) {
    storeHost(1, {{5, 20.0f}});
    MASTARR(comp::ShellCylinder, ZOD) = 20.0f;
    MASTARR(comp::FirstNozzle, ZMAT) = 1.0f;
    MASTARR(comp::FirstNozzle, ZOD) = 8.625f;
    MASTARR(comp::FirstNozzle, ZTKS) = 0.5f;
    MASTARR(comp::FirstNozzle, ZNO) = 3.0f;
    MASTARR(comp::FirstNozzle, ZDIMB) = 30.0f;
    MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
    MASTARR(comp::FirstNozzleFlange, col::LengthThroughHub) = 1.0f;
    B_NOZZLS();
    EXPECT_FLOAT_EQ(MASTARR(51, ZDIMH), 5.0f);
    EXPECT_FLOAT_EQ(MASTARR(51, 21), 30.0f);
    EXPECT_NEAR(MASTARR(comp::FirstNozzle, ZDIMG), 6.32411f, 1e-4);
    EXPECT_NEAR(MASTARR(71, 24), 6.0f, 1e-6);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZDIMH), 16.375f);
    EXPECT_TRUE(posted().empty());
    ASSERT_EQ(nozzleDoubles.setups.size(), 1u);
    EXPECT_EQ(nozzleDoubles.setups[0].opening, 61);
    EXPECT_EQ(nozzleDoubles.setups[0].record, 91);
    EXPECT_EQ(nozzleDoubles.setups[0].sideRow, 124);

    // Its edge beyond the radius: 10 < 5 + 6. The offset is cleared, depth 0,
    // so L = 0 + 4 is raised to 6 - 1 = 5 and P = 6.
    fresh();
    storeHost(1, {{5, 20.0f}});
    MASTARR(comp::ShellCylinder, ZOD) = 20.0f;
    MASTARR(comp::FirstNozzle, ZMAT) = 1.0f;
    MASTARR(comp::FirstNozzle, ZOD) = 12.0f;
    MASTARR(comp::FirstNozzle, ZNO) = 3.0f;
    MASTARR(comp::FirstNozzle, ZDIMB) = 30.0f;
    MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
    MASTARR(comp::FirstNozzleFlange, col::LengthThroughHub) = 1.0f;
    B_NOZZLS();
    EXPECT_EQ(MASTARR(51, ZDIMH), 0.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZDIMG), 6.0f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{103, "Error", 61, 3.0f, 0.0f}}));
}

// Four passes and a channel nozzle at 180 degrees: s = -1, which the head-end
// nozzle after it takes for its default offset, -0.25 x 40. A new pass of the
// section starts with +1 again.
TEST_F(NozzleSection, ChannelSignCarriesToLaterNozzlesUntilTheNextPass) {
    const auto job = [] {
        storeHost(2, {{5, 40.0f}});
        storeHost(5, {{5, 40.0f}, {15, 4.0f}});
        MASTARR(comp::FrontHeadCylinder, ZOD) = 40.0f;
        MASTARR(comp::FrontPartitionRib, ZTYP) = 1.0f;
        MASTARR(comp::TubeSide, col::Passes) = 4.0f;
        MASTARR(comp::FirstNozzle, ZMAT) = 1.0f;
        MASTARR(comp::FirstNozzle, ZOD) = 8.625f;
        MASTARR(comp::FirstNozzle, ZNO) = 2.0f;
        MASTARR(comp::FirstNozzle, ZDIMC) = 1.0f;
        MASTARR(comp::FirstNozzle, ZDIMB) = 180.0f;
        MASTARR(comp::FirstNozzle, ZDIMF) = 2.0f;
        MASTARR(62, ZMAT) = 1.0f;
        MASTARR(62, ZOD) = 2.375f;
        MASTARR(62, ZNO) = 1.0f;
        MASTARR(62, ZDIMB) = 90.0f;
        MASTARR(62, ZDIMF) = 5.0f;
    };
    job();
    B_NOZZLS();
    EXPECT_NEAR(MASTARR(comp::FirstNozzle, ZDIMB), 165.33728f, 2e-4);
    EXPECT_FLOAT_EQ(MASTARR(51, 21), 180.0f);  // the angle as given
    EXPECT_FLOAT_EQ(MASTARR(52, ZDIMH), -10.0f);

    MASTARR(comp::FirstNozzle, ZMAT) = 0.0f;  // no channel nozzle in the next pass
    B_NOZZLS();
    EXPECT_FLOAT_EQ(MASTARR(52, ZDIMH), 10.0f);
}

// Projection: a given one above the base keeps its value; the neck length is
// g - F. The 1 in nozzle with a flange height of 0.5 and nothing given gets
// L = 2, raised to 5.5 so that F + L is 6.
TEST_F(NozzleSection, ProjectionAndRadialPositionOfAHeadEndNozzle) {
    struct Case {
        float od, flange, given, extra, expectedP, expectedNeck, expectedRadial;
    };
    const std::vector<Case> cases{
        {1.0f, 0.5f, 0.0f, 0.0f, 6.0f, 6.0f, 6.0f},
        {8.625f, 1.0f, 3.0f, 0.0f, 4.0f, 6.0f, 4.0f},    // g = 3 below b0 = 4: P = 4, L = 2 -> 6
        {3.5f, 1.0f, 9.0f, 0.53f, 9.0f, 8.0f, 9.5625f},  // b0 = 3; L = 8; radial 9.53 -> 9.5625
    };
    for (const Case& k : cases) {
        fresh();
        storeHost(5, {{5, 40.0f}, {15, 4.0f}});
        MASTARR(comp::FirstNozzle, ZMAT) = 1.0f;
        MASTARR(comp::FirstNozzle, ZOD) = k.od;
        MASTARR(comp::FirstNozzle, ZNO) = 1.0f;
        MASTARR(comp::FirstNozzle, ZDIMB) = 360.0f;
        MASTARR(comp::FirstNozzle, ZDIMF) = 5.0f;
        MASTARR(comp::FirstNozzleFlange, col::LengthThroughHub) = k.flange;
        MASTARR(71, col::DimI) = k.given;
        MASTARR(71, col::DimD) = k.extra;
        B_NOZZLS();
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZDIMG), k.expectedP) << k.od;
        EXPECT_FLOAT_EQ(MASTARR(71, 24), k.expectedNeck) << k.od;
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZDIMH), k.expectedRadial) << k.od;
        if (k.given > 0.0f) {
            EXPECT_FLOAT_EQ(MASTARR(71, col::DimI), k.expectedP);
        }
    }
}

// A host that was never calculated: the nozzle is skipped and the host hears
// which; the nozzle after it is calculated.
TEST_F(NozzleSection, HostNeverStoredSkipsTheNozzle) {
    storeHost(1, {{5, 20.0f}});
    MASTARR(comp::ShellCylinder, ZOD) = 20.0f;
    for (std::int64_t n : {61, 62}) {
        MASTARR(n, ZMAT) = 1.0f;
        MASTARR(n, ZOD) = 2.375f;
        MASTARR(n, ZNO) = 3.0f;
    }
    MASTARR(comp::FirstNozzle, ZDIMF) = 4.0f;  // shell cover cylinder, never stored
    MASTARR(62, ZDIMF) = 1.0f;
    B_NOZZLS();
    EXPECT_TRUE(std::any_of(host_.rec().progress.begin(), host_.rec().progress.end(), [](const std::string& line) {
        return line.find("B_NOZZLS - nozzle 61 skipped: host 4 not calculated") != std::string::npos;
    }));
    ASSERT_EQ(nozzleDoubles.cylinders.size(), 1u);
    EXPECT_EQ(nozzleDoubles.cylinders[0].component, 62);
    EXPECT_EQ(MASTARR(comp::FirstNozzle, ZDIMG), 0.0f);
}

// The stops of the reinforcement loop: a flat cover with a neck bore above half
// its diameter (298), a head-end nozzle on a host marked 2 (544 and the weld
// leg), and the neck re-run once when the set-up asks for it.
TEST_F(NozzleSection, ReinforcementLoopStopsAndReRun) {
    // Flat cover 5 of 20 in, neck bore 10.5 > 10: 298, no set-up, flange still.
    storeHost(5, {{1, 20.0f}, {5, 20.0f}, {15, 4.0f}});
    MASTARR(comp::FirstNozzle, ZMAT) = 1.0f;
    MASTARR(comp::FirstNozzle, ZOD) = 11.0f;
    MASTARR(comp::FirstNozzle, ZTKS) = 0.25f;
    MASTARR(comp::FirstNozzle, ZNO) = 1.0f;
    MASTARR(comp::FirstNozzle, ZDIMB) = 360.0f;
    MASTARR(comp::FirstNozzle, ZDIMF) = 5.0f;
    MASTARR(comp::FirstNozzleFlange, ZMAT) = 1.0f;
    B_NOZZLS();
    EXPECT_EQ(posted(), (std::vector<Posted>{{298, "Warning", 91, 0.0f, 0.0f}}));
    EXPECT_TRUE(nozzleDoubles.setups.empty());
    ASSERT_EQ(nozzleDoubles.flanges.size(), 1u);
    EXPECT_EQ(nozzleDoubles.flanges[0].flange, 81);
    EXPECT_EQ(nozzleDoubles.flanges[0].sideRow, 125);

    // Host 5 marked 2 in column 22: t_min = min(0.75, 0.4, 0.3) = 0.3, the leg
    // min(0.25, 0.21) / 0.7 = 0.3; a given leg is taken when the row has none.
    struct Case {
        float given, expectedLeg;
    };
    for (const Case& k : std::vector<Case>{{0.0f, 0.3f}, {0.375f, 0.375f}}) {
        fresh();
        storeHost(5, {{1, 40.0f}, {5, 40.0f}, {10, 0.4f}, {15, 2.0f}});
        MASTARR(comp::FrontHeadCover, 22) = 2.0f;
        MASTARR(comp::FirstNozzle, ZMAT) = 1.0f;
        MASTARR(comp::FirstNozzle, ZOD) = 4.5f;
        MASTARR(comp::FirstNozzle, ZNO) = 1.0f;
        MASTARR(comp::FirstNozzle, ZDIMB) = 360.0f;
        MASTARR(comp::FirstNozzle, ZDIMF) = 5.0f;
        MASTARR(91, 16) = k.given;
        nozzleDoubles.cylinderRecords[61] = {{1, 4.0f}, {4, 0.25f}, {5, 4.5f}, {10, 0.3f}};
        B_NOZZLS();
        EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{544}));
        EXPECT_NEAR(MASTARR(91, ZNO), k.expectedLeg, 1e-6);
        EXPECT_TRUE(nozzleDoubles.setups.empty());
    }

    // Re-run switch: the neck is calculated again and set up a second time, once.
    fresh();
    storeHost(1, {{1, 30.0f}, {5, 30.0f}, {10, 0.3f}});
    MASTARR(comp::ShellCylinder, ZOD) = 30.0f;
    MASTARR(comp::FirstNozzle, ZMAT) = 1.0f;
    MASTARR(comp::FirstNozzle, ZOD) = 4.5f;
    MASTARR(comp::FirstNozzle, ZNO) = 3.0f;
    MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
    MASTARR(comp::FirstNozzle, 20) = 1.0f;
    B_NOZZLS();
    EXPECT_EQ(nozzleDoubles.setups.size(), 2u);
    ASSERT_EQ(nozzleDoubles.cylinders.size(), 2u);
    EXPECT_FLOAT_EQ(nozzleDoubles.cylinders[1].tb1, 0.3f);
}

// A conical dome on the shell of 30 in: the dome cylinder (12 in) is set up as
// an opening of its own, then the head; the cylinder sinks r - h = 15 -
// sqrt(900 - 144)/2 = 1.25227 into the shell and gets the length 1.3125 + 2 and a
// second calculation. The neck is the cone's small end: the junction, first
// stored without a check and then checked, decides its wall; no set-up of its own.
TEST_F(NozzleSection, ConicalDomeAndItsJunction) {
    storeHost(1, {{5, 30.0f}, {10, 0.45f}});
    MASTARR(comp::ShellCylinder, ZOD) = 30.0f;
    MASTARR(comp::FirstNozzle, ZMAT) = 1.0f;
    MASTARR(comp::FirstNozzle, ZOD) = 8.625f;
    MASTARR(comp::FirstNozzle, ZTKS) = 0.322f;
    MASTARR(comp::FirstNozzle, ZNO) = 3.0f;
    MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
    MASTARR(71, ZMAT) = 1.0f;
    MASTARR(71, ZTYP) = 6.0f;
    MASTARR(151, ZMAT) = 1.0f;
    nozzleDoubles.cylinderRecords[151] = {{1, 11.5f}, {4, 0.5f}, {5, 12.0f}};
    nozzleDoubles.headRecords[71] = {{3, 0.4f}, {5, 12.0f}, {10, 0.7f}, {15, 6.0f}};
    nozzleDoubles.junctionThickness = 0.5f;
    B_NOZZLS();

    EXPECT_FLOAT_EQ(MASTARR(71, ZDIMC), 8.625f);
    ASSERT_EQ(nozzleDoubles.cylinders.size(), 3u);
    EXPECT_EQ(nozzleDoubles.cylinders[0].component, 151);
    EXPECT_FLOAT_EQ(nozzleDoubles.cylinders[0].tb1, 0.45f);
    EXPECT_EQ(nozzleDoubles.cylinders[1].component, 151);
    EXPECT_EQ(nozzleDoubles.cylinders[2].component, 61);
    EXPECT_FLOAT_EQ(nozzleDoubles.cylinders[2].tb1, 0.7f);  // the dome head is the host now
    ASSERT_EQ(nozzleDoubles.setups.size(), 1u);
    EXPECT_EQ(nozzleDoubles.setups[0].opening, 151);
    EXPECT_EQ(nozzleDoubles.setups[0].record, 161);
    ASSERT_EQ(nozzleDoubles.heads.size(), 1u);
    EXPECT_EQ(nozzleDoubles.heads[0].component, 71);
    EXPECT_NEAR(MASTARR(151, ZDIME), 1.25227f, 1e-5);
    EXPECT_FLOAT_EQ(MASTARR(151, ZDIMG), 3.3125f);
    EXPECT_EQ(nozzleDoubles.junctionModes, (std::vector<float>{1.0f, 0.0f}));

    // P = 6 (b0 4, raised to 6); radial 3.3125 + 6 + 15 = 24.3125.
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZDIMH), 24.3125f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZTKS), 0.5f);
    std::int64_t status = 1;
    DSKIO(1, 0, 0, 61, status);
    EXPECT_FLOAT_EQ(COMPRSLT.A(4, 1), 0.5f);
    DSKIO(1, 0, 0, 191, status);
    EXPECT_EQ(status, 0);
}

// The neck arrays: slot by connection number and side; a second tube-side
// connection 2 takes slot 3 and a third overwrites it; every pass starts empty.
TEST_F(NozzleSection, NeckArraysBySideAndConnection) {
    storeHost(1, {{5, 30.0f}});
    storeHost(2, {{5, 30.0f}});
    MASTARR(comp::ShellCylinder, ZOD) = 30.0f;
    MASTARR(comp::FrontHeadCylinder, ZOD) = 30.0f;
    struct Row {
        std::int64_t n;
        float host, connection, od, wall;
    };
    const std::vector<Row> rows{
        {61, 1, 1, 8.625f, 0.5f}, {62, 1, 2, 6.625f, 0.25f}, {63, 2, 2, 4.5f, 0.25f},
        {64, 2, 2, 3.5f, 0.25f},  {65, 2, 2, 2.375f, 0.125f}, {66, 2, 1, 10.75f, 0.375f},
        {67, 1, 3, 1.315f, 0.1f},
    };
    for (const Row& r : rows) {
        MASTARR(r.n, ZMAT) = 1.0f;
        MASTARR(r.n, ZDIMF) = r.host;
        MASTARR(r.n, ZDIMC) = r.connection;
        MASTARR(r.n, ZOD) = r.od;
        MASTARR(r.n, ZTKS) = r.wall;
        MASTARR(r.n, ZNO) = r.host == 1 ? 4.0f : 2.0f;
    }
    B_NOZZLS();
    const NozzleActuals& a = NozzleActualArrays();
    EXPECT_FLOAT_EQ(a.odSS(1), 8.625f);
    EXPECT_FLOAT_EQ(a.idSS(2), 6.125f);
    EXPECT_FLOAT_EQ(a.odTS(1), 10.75f);
    EXPECT_FLOAT_EQ(a.odTS(2), 4.5f);
    EXPECT_FLOAT_EQ(a.odTS(3), 2.375f);  // 3.5 first, then overwritten
    EXPECT_FLOAT_EQ(a.wallTS(3), 0.125f);
    EXPECT_FLOAT_EQ(MASTARR(67, 18), 1.115f);
    const test::Records records(test::takeResults(dir_.path() / "posted.txt"));
    for (const char* key : {"NozActualODSS", "NozActualODTS", "NozWallThkSS", "NozWallThkTS", "NozActualIDSS",
                            "NozActualIDTS"})
        EXPECT_TRUE(records.has(key)) << key;

    for (const Row& r : rows) MASTARR(r.n, ZMAT) = r.n == 61 ? 1.0f : 0.0f;
    B_NOZZLS();
    EXPECT_FLOAT_EQ(NozzleActualArrays().odSS(1), 8.625f);
    EXPECT_EQ(NozzleActualArrays().odTS(1), 0.0f);
    EXPECT_EQ(NozzleActualArrays().odSS(2), 0.0f);
}

// The rear axial nozzle of a single-pass unit: the packed joint with the
// pressure in psi by the run's own unit and the default materials; the bellows
// with the shell diameter in inches. Empty pads lose their material.
TEST_F(NozzleSection, RearAxialJointAndEmptyPads) {
    const auto job = [&](float joint) {
        storeHost(6, {{5, 40.0f}, {15, 4.0f}});
        MASTARR(comp::TubeSide, 4) = 3.0f;  // EXCHTP
        MASTARR(comp::TubeSide, col::Passes) = 1.0f;
        MASTARR(comp::TubeNozzleStandardRow, ZTYP) = joint;
        MASTARR(comp::RearHeadCover, ZOD) = 40.0f;
        MASTARR(comp::ShellCylinder, ZOD) = 1000.0f;
        MASTARR(comp::ShellSide, col::SidePressure) = 10.0f;
        MASTARR(comp::TubeSide, col::SidePressure) = 20.0f;
        MASTARR(comp::FirstNozzle, ZMAT) = 1.0f;
        MASTARR(comp::FirstNozzle, ZOD) = 219.1f;
        MASTARR(comp::FirstNozzle, ZTKS) = 8.0f;
        MASTARR(comp::FirstNozzle, ZNO) = 9.0f;
        MASTARR(comp::FirstNozzle, ZDIMB) = 360.0f;
        MASTARR(comp::FirstNozzle, ZDIMF) = 6.0f;
        MASTARR(95, ZMAT) = 1.0f;  // a pad with neither diameter nor thickness
    };
    MASTARR(comp::ShellSide, 4) = 2.0f;  // SI: bar, one psi = 0.06895 bar
    RUNSET(run::LengthFactor) = 25.4f;
    RUNSET(run::ThicknessIncrement) = 1.0f;
    RUNSET(run::PressureInPsi) = 0.06895f;
    job(1.0f);
    B_NOZZLS();
    ASSERT_EQ(nozzleDoubles.packed.size(), 1u);
    EXPECT_NEAR(nozzleDoubles.packed[0].a, 219.1f / 25.4f, 1e-5);
    EXPECT_NEAR(nozzleDoubles.packed[0].b, 145.0326f, 1e-3);
    EXPECT_FLOAT_EQ(nozzleDoubles.packed[0].c, 219.1f);
    EXPECT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZMAT), 1109.0f);
    EXPECT_EQ(MASTARR(comp::TubeNozzleStandardRow, ZMAT), 1109.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZDIMG), 290.0f);  // 0.25 x 40 + 280
    EXPECT_EQ(MASTARR(95, ZMAT), 0.0f);

    fresh();
    MASTARR(comp::ShellSide, 4) = 2.0f;
    RUNSET(run::LengthFactor) = 25.4f;
    RUNSET(run::ThicknessIncrement) = 1.0f;
    job(2.0f);
    B_NOZZLS();
    EXPECT_TRUE(nozzleDoubles.packed.empty());
    ASSERT_EQ(nozzleDoubles.bellows.size(), 1u);
    EXPECT_NEAR(nozzleDoubles.bellows[0].a, 1000.0f / 25.4f, 1e-4);
    EXPECT_FLOAT_EQ(nozzleDoubles.bellows[0].b, 10.0f);
    EXPECT_FLOAT_EQ(nozzleDoubles.bellows[0].c, 20.0f);
    EXPECT_FLOAT_EQ(nozzleDoubles.bellows[0].e, 8.0f);
}

}  // namespace
}  // namespace pyrle
