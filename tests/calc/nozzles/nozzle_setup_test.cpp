// The reinforcement set-up of one opening: the large-opening rule at its
// bounds, the limit of reinforcement, the neighbours (with the wrap-around, the
// expansion joint and flange diameters in the job's unit), the choice of the
// calculation, the stored record and its write-back, the host's pressures with
// the neck's thickness and the raised neck. The calculations are doubles.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calc/nozzles/nozzle_section.h"
#include "calc/nozzles/nozzle_section_doubles.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

using test::nozzle::nozzleDoubles;
using test::Posted;

class ReinforcementSetup : public test::nozzle::NozzleSectionTest {
protected:
    void SetUp() override {
        NozzleSectionTest::SetUp();
        withInstalledDatabank();
        prepare();
    }
    void next() {
        fresh();
        prepare();
    }
    // Nozzle 61 on the shell at 0 degrees, 50 in along it, and its pad 91.
    static void prepare() {
        nozzleCalls.nzrset = &B_NZRSET;
        MASTARR(comp::ShellCylinder, ZOD) = 31.0f;
        MASTARR(comp::FirstNozzle, ZMAT) = 1109.0f;
        MASTARR(comp::FirstNozzle, ZOD) = 8.625f;
        MASTARR(comp::FirstNozzle, ZTKS) = 0.5f;
        MASTARR(comp::FirstNozzle, ZNO) = 3.0f;
        MASTARR(comp::FirstNozzle, ZDIMA) = 50.0f;
        MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
        MASTARR(91, ZMAT) = 1109.0f;
        MASTARR(comp::ShellSide, ZNO) = 350.0f;
        MASTARR(comp::ShellSide, ZDIMI) = 70.0f;
        RUNSET(run::ShellDesignPressure) = 150.0f;
        RUNSET(run::NozzleInternalProjection) = 0.5f;
    }
    NozzleRecord host{}, neck{};
    void run() { B_NZRSET(61, 91, 1, 124, host, neck); }
};

// The opening is large above 60 unit lengths when d > D/3 or d > 40, else when
// d > D/2 or d > 20. A head host is never one, whatever the opening before it.
TEST_F(ReinforcementSetup, LargeOpeningsAtTheBounds) {
    struct Case {
        float type, D, d;
        std::int64_t large;
    };
    const std::vector<Case> cases{
        {0, 48, 26, 1},     {0, 66, 22, 0},    {0, 48, 20, 0},     {0, 60, 20, 0},
        {0, 60, 20.01f, 1}, {0, 61, 20.3f, 0}, {0, 61, 20.4f, 1},  {0, 150, 40, 0},
        {0, 150, 41, 1},    {0, 30, 15, 0},    {0, 30, 15.1f, 1},  {2, 48, 26, 0},
    };
    INPARR(in::LargeOpeningRule) = 2.0f;
    nozzleDoubles.alternativeMark = 1.0f;  // the alternative check alone
    for (const Case& k : cases) {
        host(15) = k.type;
        host(1) = k.D;
        neck(1) = k.d;
        run();
    }
    ASSERT_EQ(nozzleDoubles.alternatives.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(nozzleDoubles.alternatives[i].large, cases[i].large) << cases[i].D << " " << cases[i].d;
    EXPECT_TRUE(nozzleDoubles.necks.empty());
    EXPECT_EQ(nozzleDoubles.alternatives[0].materialClass, 51);  // plate

    // Without the mark the standard calculation follows; a dome takes the offset away.
    MASTARR(51, ZDIMH) = -2.5f;
    host(10) = 0.4f;
    nozzleDoubles.alternativeMark = 0.0f;
    run();
    MASTARR(71, ZMAT) = 1.0f;
    run();
    ASSERT_EQ(nozzleDoubles.necks.size(), 2u);
    EXPECT_FLOAT_EQ(nozzleDoubles.alternatives.end()[-2].offset, 2.5f);
    EXPECT_FLOAT_EQ(nozzleDoubles.alternatives.end()[-2].hostThickness, 0.4f);
    EXPECT_EQ(nozzleDoubles.alternatives.back().offset, 0.0f);
}

// Limit of reinforcement X = max(d, tH + tn + d_neck/2), with the opening of
// pad code 13 widened to 1/8 + 8.625 + 2 x 0.125 = 9.0; on a head it is bounded
// by D/2 and a larger given limit draws 188.
TEST_F(ReinforcementSetup, LimitOfReinforcement) {
    struct Case {
        float padCode, neckBore, expected;
    };
    // tH = 0.5 - 0.125 and tn = 0.5 - 0.125: 0.75 + d/2.
    const std::vector<Case> cases{{0, 8.0f, 8.0f}, {13, 8.0f, 9.0f}, {0, 0.5f, 1.0f}};
    for (const Case& k : cases) {
        next();
        host = {};
        neck = {};
        host(4) = 0.5f;
        host(13) = 0.125f;
        neck(1) = k.neckBore;
        neck(4) = 0.5f;
        neck(5) = 8.625f;
        neck(13) = 0.125f;
        MASTARR(91, ZDIMG) = k.padCode;
        run();
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, 25), k.expected) << k.padCode << " " << k.neckBore;
        EXPECT_TRUE(posted().empty());
    }

    next();
    host = {};
    neck = {};
    MASTARR(comp::FirstNozzle, ZDIMF) = 5.0f;
    MASTARR(comp::FirstNozzle, ZNO) = 1.0f;
    MASTARR(comp::FrontHeadCover, ZOD) = 14.0f;
    MASTARR(comp::FirstNozzle, ZDIMI) = 7.5f;
    neck(1) = 8.0f;
    B_NZRSET(61, 91, 5, 125, host, neck);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, 25), 8.0f);  // stored before the bound
    EXPECT_EQ(posted(), (std::vector<Posted>{{188, "Warning", 61, 7.5f, 7.0f}}));
}

// Neighbours on the shell of 20 in (C = 62.832): at 0 and 350 degrees they are
// 1.7453 apart round the short way. Necks of 2.375 with flanges of 6 and a wall
// of 0.25: 114 up to 2.375, 341 up to 6, 20 below 1 + 0.25 + 1.1875 + 1.1875 +
// 0.25 = 3.875.
TEST_F(ReinforcementSetup, NeighbouringOpeningsAndTheExpansionJoint) {
    struct Case {
        const char* what;
        float angle, x, location, host;
        std::vector<std::int64_t> messages;
        std::int64_t overlap;
    };
    const std::vector<Case> cases{
        {"wrap-around", 350, 50, 3, 1, {114, 341, 20}, 1},
        {"opposite", 180, 50, 3, 1, {}, 0},
        {"3 apart", 0, 53, 3, 1, {341, 20}, 1},
        {"4 apart", 0, 54, 3, 1, {341}, 0},
        {"other location", 350, 50, 4, 1, {}, 0},
        {"other host", 350, 50, 3, 2, {}, 0},
    };
    for (const Case& k : cases) {
        next();
        MASTARR(comp::ShellCylinder, ZOD) = 20.0f;
        MASTARR(comp::FirstNozzle, ZOD) = 2.375f;
        MASTARR(comp::FirstNozzle, ZTKS) = 0.25f;
        MASTARR(comp::FirstNozzleFlange, ZOD) = 6.0f;
        MASTARR(62, ZMAT) = 1109.0f;
        MASTARR(62, ZOD) = 2.375f;
        MASTARR(82, ZOD) = 6.0f;
        MASTARR(62, ZDIMB) = k.angle;
        MASTARR(62, ZDIMA) = k.x;
        MASTARR(62, ZNO) = k.location;
        MASTARR(62, ZDIMF) = k.host;
        std::int64_t overlap = -1;
        float X = 1.0f;
        B_NZADJ(61, overlap, X, 0.0f);
        EXPECT_EQ(overlap, k.overlap) << k.what;
        EXPECT_EQ(postedNumbers(), k.messages) << k.what;
    }

    // Overlapping welds: the opening gets no reinforcement and its pad goes.
    next();
    MASTARR(comp::ShellCylinder, ZOD) = 20.0f;
    MASTARR(comp::FirstNozzle, ZOD) = 2.375f;
    MASTARR(comp::FirstNozzle, ZTKS) = 0.25f;
    MASTARR(62, ZMAT) = 1109.0f;
    MASTARR(62, ZOD) = 2.375f;
    MASTARR(62, ZDIMB) = 350.0f;
    MASTARR(62, ZDIMA) = 50.0f;
    MASTARR(62, ZNO) = 3.0f;
    MASTARR(62, ZDIMF) = 1.0f;
    neck(1) = 1.875f;
    run();
    EXPECT_EQ(MASTARR(91, ZMAT), 0.0f);
    EXPECT_TRUE(nozzleDoubles.necks.empty());
    std::int64_t status = 0;
    DSKIO(1, 0, 0, 91, status);
    EXPECT_EQ(status, 1);

    // An expansion joint at 52 with a width of 10 and 0.1 thick reaches the
    // opening at 50: |52 - 50| - 5 - 0.5 < 0. Not on a unit of type 53.
    for (float shellType : {0.0f, 53.0f}) {
        next();
        MASTARR(comp::ShellCylinder, ZTYP) = shellType;
        MASTARR(comp::ExpansionJoint, ZMAT) = 1.0f;
        MASTARR(comp::ExpansionJoint, ZDIMA) = 52.0f;
        MASTARR(comp::ExpansionJoint, ZDIMD) = 10.0f;
        MASTARR(comp::ExpansionJoint, ZTKS) = 0.1f;
        std::int64_t overlap = -1;
        float X = 1.0f;
        B_NZADJ(61, overlap, X, 0.0f);
        EXPECT_EQ(overlap, 0);
        EXPECT_EQ(postedNumbers(), shellType == 0.0f ? std::vector<std::int64_t>{20} : std::vector<std::int64_t>{});
    }

    // Flange diameters count in the job's unit under every code: 5 apart with
    // flanges of 6 is an overlap of the flanges (341) in an inch job under EN 13445.
    next();
    CURCOD() = 4.0f;
    MASTARR(comp::FirstNozzle, ZOD) = 2.375f;
    MASTARR(comp::FirstNozzleFlange, ZOD) = 6.0f;
    MASTARR(62, ZMAT) = 1109.0f;
    MASTARR(62, ZOD) = 2.375f;
    MASTARR(82, ZOD) = 6.0f;
    MASTARR(62, ZDIMA) = 55.0f;
    MASTARR(62, ZNO) = 3.0f;
    MASTARR(62, ZDIMF) = 1.0f;
    std::int64_t overlap = -1;
    float X = 1.0f;
    B_NZADJ(61, overlap, X, 0.0f);
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{341}));
}

// The standard calculation's record is stored with the neck in words 81 on and
// written back: pad diameter, thickness and weld legs; no pad, no material.
TEST_F(ReinforcementSetup, StoredRecordAndWriteBack) {
    host(1) = 30.0f;
    neck(1) = 7.625f;
    neck(4) = 0.5f;
    neck(5) = 8.625f;
    neck(120) = 4.0f;
    MASTARR(91, ZTKS) = 0.375f;
    MASTARR(91, ZOD) = -1.0f;
    MASTARR(91, ZDIMG) = 2.0f;
    MASTARR(91, ZDIME) = 0.25f;
    MASTARR(91, 17) = 0.3125f;
    MASTARR(91, ZDIMB) = 9.0f;
    nozzleDoubles.neckAnswer = {{4, 0.4375f}, {5, 16.0f}};
    run();
    ASSERT_EQ(nozzleDoubles.necks.size(), 1u);
    const test::nozzle::NeckCall& call = nozzleDoubles.necks[0];
    EXPECT_FLOAT_EQ(call.lbi, 0.5f);
    EXPECT_FLOAT_EQ(call.padThickness, 0.375f);
    EXPECT_EQ(call.padOd, 0.0f);
    EXPECT_FLOAT_EQ(call.temperature, 350.0f);
    EXPECT_FLOAT_EQ(call.pressure, 150.0f);
    EXPECT_FLOAT_EQ(call.padCode, 2.0f);

    std::int64_t status = 1;
    DSKIO(1, 0, 0, 91, status);
    ASSERT_EQ(status, 0);
    EXPECT_FLOAT_EQ(COMPRSLT.A(2, 1), 0.3125f);  // pad weld leg
    EXPECT_FLOAT_EQ(COMPRSLT.A(3, 1), 0.25f);    // nozzle weld leg from ZDIME
    EXPECT_FLOAT_EQ(COMPRSLT.A(81, 1), 7.625f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(100, 2), 4.0f);   // neck word 120
    EXPECT_EQ(COMPRSLT.A(1, 6), 0.0f);

    EXPECT_FLOAT_EQ(MASTARR(91, ZOD), 16.0f);
    EXPECT_FLOAT_EQ(MASTARR(91, ZTKS), 0.4375f);
    EXPECT_FLOAT_EQ(MASTARR(91, ZDIMA), 0.3125f);
    EXPECT_FLOAT_EQ(MASTARR(91, ZNO), 0.25f);
    EXPECT_EQ(MASTARR(91, ZDIMB), 0.0f);
    EXPECT_FLOAT_EQ(MASTARR(91, 19), 2.0f);
    EXPECT_FLOAT_EQ(MASTARR(91, ZMAT), 1109.0f);

    next();
    host = {};
    neck = {};
    neck(1) = 7.625f;
    run();
    EXPECT_EQ(MASTARR(91, ZMAT), 0.0f);
}

// The host's pressures with the neck's thickness on a cylinder of 30 in:
// p1 = 2 S t / (30 - t) with S = 20000 and t = max(0.3, 0.5 - 0.125) = 0.375:
// 506.329; p2 with 21000 and t + 0.125 = 0.5: 711.864. A pipe neck takes 12.5 %
// off: t = 0.4375 - 0.125 = 0.3125, p1 = 421.053, p2 = 21000 x 0.875 / 29.5625 =
// 621.564. A host thicker than the neck's margin gets none.
TEST_F(ReinforcementSetup, HostPressuresWithTheNeckThickness) {
    struct Case {
        float neckMaterial, hostWord10;
        float p1, p2;
    };
    const std::vector<Case> cases{
        {1109, 0.3f, 506.329f, 711.864f}, {1102, 0.3f, 421.053f, 621.564f}, {1109, 0.9f, 0.0f, 0.0f}};
    for (const Case& k : cases) {
        next();
        host = {};
        neck = {};
        host(1) = 29.0f;
        host(4) = 0.5f;
        host(5) = 30.0f;
        host(6) = 20000.0f;
        host(10) = k.hostWord10;
        host(41) = 21000.0f;
        neck(1) = 7.625f;
        neck(4) = 0.5f;
        neck(6) = 17100.0f;
        neck(7) = 600.0f;
        neck(11) = 1.0f;
        neck(13) = 0.125f;
        neck(14) = k.neckMaterial;
        neck(25) = 1000.0f;
        neck(41) = 17100.0f;
        run();
        EXPECT_NEAR(MAWPTAB(61, 3), k.p1, 2e-3) << k.neckMaterial;
        EXPECT_NEAR(MAWPTAB(61, 6), k.p2, 2e-3) << k.neckMaterial;
        if (k.p1 > 0.0f) {
            EXPECT_FLOAT_EQ(MAWPTAB(61, 1), 350.0f);
            EXPECT_FLOAT_EQ(MAWPTAB(61, 4), 70.0f);
        }
    }
}

// A neck the standard calculation made thicker is stored again (six records,
// more than its first store reserved) with its words 201 to 210 kept; status 2
// draws 711. Under EN 13445 the neck is not stored again.
TEST_F(ReinforcementSetup, RaisedNeckIsStoredAgain) {
    for (float code : {1.0f, 4.0f}) {
        next();
        DesignCodeSpec() = code;
        test::nozzle::clearWork();
        COMPRSLT.B(4, 1) = 0.5f;
        COMPRSLT.B(1, 3) = 7.0f;
        std::int64_t status = 0;
        DSKIO(2, 1, 3, 61, status);
        COMPRSLT.B(1, 1) = 62.0f;
        DSKIO(2, 1, 3, 62, status);
        MASTARR(comp::FirstNozzle, col::NozzleInsideDiameter) = 8.0f;
        host(1) = 30.0f;
        neck(1) = 8.0f;
        neck(4) = 0.5f;
        nozzleDoubles.neckRaisedTo = 0.625f;
        nozzleDoubles.neckStatus = 2;
        run();
        EXPECT_FLOAT_EQ(neck(4), 0.625f);
        DSKIO(1, 0, 0, 61, status);
        if (code == 1.0f) {
            EXPECT_FLOAT_EQ(COMPRSLT.A(4, 1), 0.625f);
            EXPECT_FLOAT_EQ(COMPRSLT.A(1, 3), 7.0f);
            EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZTKS), 0.625f);
            EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZOD), 9.25f);
            EXPECT_EQ(posted(), (std::vector<Posted>{{711, "Note", 91, 0.0f, 0.0f}}));
        } else {
            EXPECT_FLOAT_EQ(COMPRSLT.A(4, 1), 0.5f);
            EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZTKS), 0.5f);
            EXPECT_TRUE(posted().empty());
        }
        DSKIO(1, 0, 0, 62, status);
        EXPECT_FLOAT_EQ(COMPRSLT.A(1, 1), 62.0f);
    }
}

}  // namespace
}  // namespace pyrle
