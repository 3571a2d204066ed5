// The WRC Bulletin 107 run over the nozzle slots with a double of the stress
// calculation: what each nozzle hands over (loads and their defaults, host and
// side, attachment kind, Kn and Kb), which slots are skipped, and the status
// warnings.
#include "calc/nozzles/wrc_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calc/nozzles/nozzles.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Posted;

std::vector<Wrc107Call> g_calls;
std::int64_t g_status = 0;

void wrc107Double(Wrc107Call& call) {
    g_calls.push_back(call);
    call.status = g_status;
}

class WrcRun : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        wrcRunCalls = {&wrc107Double};
        g_calls.clear();
        g_status = 0;
        prepare();
    }
    void TearDown() override {
        wrcRunCalls = defaultWrcRunCalls();
        RecordsTest::TearDown();
    }
    void next() {
        fresh();
        g_calls.clear();
        prepare();
    }
    // Shell 1 (24 x 0.5), front cover 5 (24 x 0.75), shell cover 7, kettle
    // shell 127 (40 x 0.625); shell side 150 psi, 15 vacuum, 350 F, 0.125;
    // tube side 300 psi, 14.7 vacuum, 250 F, 0.0625.
    static void prepare() {
        for (int h : {1, 2, 5, 7, 127}) {
            MASTARR(h, ZMAT) = 1109.0f;
            MASTARR(h, ZOD) = h == 127 ? 40.0f : 24.0f;
            MASTARR(h, ZTKS) = h == 127 ? 0.625f : h == 5 ? 0.75f : 0.5f;
        }
        RUNSET(run::ShellDesignPressure) = 150.0f;
        RUNSET(run::TubeDesignPressure) = 300.0f;
        RUNSET(run::ShellVacuumPressure) = 15.0f;
        RUNSET(run::TubeVacuumPressure) = 14.7f;
        MASTARR(comp::ShellSide, ZNO) = 350.0f;
        MASTARR(comp::TubeSide, ZNO) = 250.0f;
        MASTARR(comp::ShellSide, col::CorrosionAllowance) = 0.125f;
        MASTARR(comp::TubeSide, col::CorrosionAllowance) = 0.0625f;
        for (int k = 0; k < 6; ++k) INPARR(225 + k) = 100.0f * float(k + 1);
    }
    static void nozzle(int i, float host, float location = 3.0f) {
        const int n = 60 + i;
        MASTARR(n, ZMAT) = 1102.0f;
        MASTARR(n, ZOD) = 8.625f;
        MASTARR(n, ZTKS) = 0.5f;
        MASTARR(n, ZNO) = location;
        MASTARR(n, ZDIMF) = host;
        MASTARR(n + 30, ZOD) = 14.0f;
        MASTARR(n + 30, ZTKS) = 0.375f;
    }
};

// Nozzle 1 gives no load of its own and takes the six defaults 100..600;
// nozzle 2 gives P only; nozzle 3 all six (a negative one is its own).
TEST_F(WrcRun, LoadsAndTheirDefaults) {
    nozzle(1, 1.0f);
    nozzle(2, 1.0f);
    nozzle(3, 1.0f);
    INPARR(3802) = 1500.0f;
    for (int k = 0; k < 6; ++k) INPARR(3803 + 10 * k) = -1.0f - float(k);
    B_WRCGEN();
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].loads, (std::array<float, 6>{100, 200, 300, 400, 500, 600}));
    EXPECT_EQ(g_calls[1].loads, (std::array<float, 6>{1500, 200, 300, 400, 500, 600}));
    EXPECT_EQ(g_calls[2].loads, (std::array<float, 6>{-1, -2, -3, -4, -5, -6}));
    EXPECT_EQ(g_calls[0].component, 61);
    EXPECT_EQ(g_calls[2].component, 63);
    const Wrc107Call& c = g_calls[0];
    EXPECT_EQ(c.shellKind, 1.0f);
    EXPECT_EQ(c.hostOd, 24.0f);
    EXPECT_EQ(c.hostId, 0.0f);
    EXPECT_EQ(c.hostWall, 0.5f);
    EXPECT_EQ(c.hostMaterial, 1109.0f);
    EXPECT_EQ(c.nozzleOd, 8.625f);
    EXPECT_EQ(c.nozzleWall, 0.5f);
    EXPECT_EQ(c.padOd, 14.0f);
    EXPECT_EQ(c.padThickness, 0.375f);
    EXPECT_EQ(c.efficiency, 1.0f);
    EXPECT_EQ(c.allowable, 0.0f);
    EXPECT_EQ(c.nozzleId, 0.0f);
    EXPECT_EQ(c.finishing, 0.0f);
    EXPECT_EQ(c.currentComponent, 0.0f);
    EXPECT_EQ(c.attachmentKind, 2.0f);
}

// Host and side: the front cover (5) is a sphere on the tube side, the shell
// cover (7) a sphere on the shell side, the kettle shell (127) a cylinder on
// the shell side; under exchanger type 5 a nozzle on the head cylinder (2)
// takes the shell side.
TEST_F(WrcRun, HostKindAndSide) {
    struct Case {
        float host, exchanger;
        float kind, pressure, vacuum, temperature, corrosion, od;
    } cases[] = {
        {5.0f, 0.0f, 2.0f, 300.0f, 14.7f, 250.0f, 0.0625f, 24.0f},
        {7.0f, 0.0f, 2.0f, 150.0f, 15.0f, 350.0f, 0.125f, 24.0f},
        {127.0f, 0.0f, 1.0f, 150.0f, 15.0f, 350.0f, 0.125f, 40.0f},
        {2.0f, 0.0f, 1.0f, 300.0f, 14.7f, 250.0f, 0.0625f, 24.0f},
        {2.0f, 5.0f, 1.0f, 150.0f, 15.0f, 350.0f, 0.125f, 24.0f},
    };
    for (const Case& k : cases) {
        next();
        EXCHTP() = k.exchanger;
        nozzle(4, k.host);
        B_WRCGEN();
        ASSERT_EQ(g_calls.size(), 1u) << k.host;
        const Wrc107Call& c = g_calls[0];
        EXPECT_EQ(c.shellKind, k.kind) << k.host;
        EXPECT_EQ(c.pressure, k.pressure) << k.host;
        EXPECT_EQ(c.vacuumPressure, k.vacuum) << k.host;
        EXPECT_EQ(c.temperature, k.temperature) << k.host;
        EXPECT_EQ(c.corrosion, k.corrosion) << k.host;
        EXPECT_EQ(c.hostOd, k.od) << k.host;
        EXPECT_EQ(c.component, 64);
    }
}

// Slots without material, with a location outside 1..9 or on another host (the
// expansion joint 117) are skipped without a word; a host without an outside
// diameter gives its inside diameter.
TEST_F(WrcRun, SkippedSlotsAndTheInsideDiameter) {
    nozzle(1, 1.0f, 0.0f);
    nozzle(2, 117.0f);
    nozzle(3, 1.0f, 10.0f);
    nozzle(5, 1.0f, 9.0f);
    MASTARR(comp::ShellCylinder, ZOD) = 0.0f;
    MASTARR(comp::ShellCylinder, col::InsideDiameter) = 23.0f;
    B_WRCGEN();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].component, 65);
    EXPECT_EQ(g_calls[0].hostId, 23.0f);
    EXPECT_TRUE(posted().empty());
}

// The attachment kind comes from item 219 only when run setting 4 is 2; c1,
// c2, Kn, Kb and the mode from their items, Kn and Kb from items 1210 and
// 1209 when these are above 0.
TEST_F(WrcRun, AttachmentKindAndOptions) {
    struct Case {
        float setting, item219, item1210, item1209;
        float kind, kn, kb;
    } cases[] = {
        {2.0f, 3.0f, 0.0f, 0.0f, 3.0f, 1.5f, 1.25f},
        {1.0f, 3.0f, 0.0f, 0.0f, 2.0f, 1.5f, 1.25f},
        {2.0f, 0.0f, 2.2f, 1.8f, 2.0f, 2.2f, 1.8f},
    };
    for (const Case& k : cases) {
        next();
        RUNSET(run::DesignPass) = k.setting;
        INPARR(in::WrcAttachmentKind) = k.item219;
        INPARR(in::FrontEndLengthGiven) = 3.0f;
        INPARR(in::RearEndLengthGiven) = 4.0f;
        INPARR(in::WrcMembraneFactor) = 1.5f;
        INPARR(in::WrcBendingFactor) = 1.25f;
        INPARR(in::WrcMode) = 3.0f;
        INPARR(in::GivenWrcMembraneFactor) = k.item1210;
        INPARR(in::GivenWrcBendingFactor) = k.item1209;
        nozzle(1, 1.0f);
        B_WRCGEN();
        ASSERT_EQ(g_calls.size(), 1u);
        const Wrc107Call& c = g_calls[0];
        EXPECT_EQ(c.attachmentKind, k.kind);
        EXPECT_EQ(c.kn, k.kn);
        EXPECT_EQ(c.kb, k.kb);
        EXPECT_EQ(c.c1, 3.0f);
        EXPECT_EQ(c.c2, 4.0f);
        EXPECT_EQ(c.mode, 3.0f);
    }
}

// A status of 1 gives 357, or 859 when the fitted sets are forced; every call
// starts from status 0 though the nozzle before ended on 1. A sphere with an
// attachment kind outside 1..4 gets status 1 without a call.
TEST_F(WrcRun, StatusWarnings) {
    nozzle(1, 1.0f);
    nozzle(2, 1.0f);
    g_status = 1;
    B_WRCGEN();
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].status, 0);
    EXPECT_EQ(posted(), (std::vector<Posted>{{357, "Warning", 61, 0, 0}, {357, "Warning", 62, 0, 0}}));

    next();
    cells::WrcFittedCurves() = 1.0f;
    nozzle(1, 1.0f);
    g_status = 1;
    B_WRCGEN();
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{859}));

    next();
    g_status = 0;
    RUNSET(run::DesignPass) = 2.0f;
    INPARR(in::WrcAttachmentKind) = 5.0f;
    nozzle(1, 7.0f);
    nozzle(2, 1.0f);
    B_WRCGEN();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].component, 62);
    EXPECT_EQ(posted(), (std::vector<Posted>{{357, "Warning", 61, 0, 0}}));
}

}  // namespace
}  // namespace pyrle
