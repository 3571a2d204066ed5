// The U-tube driver after the code rule: the worker's allowable stresses and
// pressures become the pressure entries of the tubesheet and the tube side, and
// a tubesheet that allows less than its design pressure is said once.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/tubesheets/section_calls.h"
#include "calc/tubesheets/ststma.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

// What the worker double leaves in set B: S (record 1 word 5), P (1.29), the
// allowable pressure (2.6), S at the reference temperature (2.8) and the
// new-and-cold pressure (2.9).
struct Worker {
    float S, P, mawp, Sref, cold;
};
Worker worker{};

void driverStatDouble() { COMPRSLT.B(61, 1) = 1.0f; }
void driverStatrmDouble(std::int64_t&) {}
bool driverNoDesignDouble() { return false; }
void driverUhxfltDouble(float&, float& code, std::int64_t& rerun) {
    code = 0.0f;
    rerun = 0;
}
void driverUtshtDouble(UtshtArgs& a) {
    a.codeThickness = 1.25f;
    COMPRSLT.B(5, 1) = worker.S;
    COMPRSLT.B(29, 1) = worker.P;
    COMPRSLT.B(6, 2) = worker.mawp;
    COMPRSLT.B(8, 2) = worker.Sref;
    COMPRSLT.B(9, 2) = worker.cold;
}
void driverBafspcDouble(float&, float&, float&, float) {}
void driverNzstddDouble(float&, float&, float&) {}

class UTubeEntries : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        next();
    }
    void TearDown() override {
        tubesheetCalls = defaultTubesheetCalls();
        ResetStstmaRun();
        SectionTest::TearDown();
    }
    void next() {
        fresh(1.0f);
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::HalfInchOr12mm) = 0.5f;
        RUNSET(run::OutputUnitSystem) = 1.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        ResetStstmaRun();
        tubesheetCalls.stat = &driverStatDouble;
        tubesheetCalls.statrm = &driverStatrmDouble;
        tubesheetCalls.noDesign = &driverNoDesignDouble;
        tubesheetCalls.uhxflt = &driverUhxfltDouble;
        tubesheetCalls.utsht = &driverUtshtDouble;
        tubesheetCalls.bafspc = &driverBafspcDouble;
        tubesheetCalls.nzstdd = &driverNzstddDouble;
        // An AEU unit under ASME, both sides flanged.
        DesignCodeSpec() = 1.0f;
        TEMCLS() = 1.0f;
        INPARR(in::RearHeadType) = 7.0f;
        MASTARR(comp::FrontHeadCylinder, ZTYP) = 1.0f;
        MASTARR(comp::RearHeadCylinder, ZTYP) = 70.0f;
        for (int c : {1, 2, 11, 17, 21}) MASTARR(c, ZMAT) = 1500.0f;
        MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature) = 400.0f;
    }
    static float run() {
        float tf = 0.0f, tr = 0.0f, cf = 0.0f, cr = 0.0f;
        std::int64_t restart = 0;
        B_STSTMA(0.0f, 0.125f, 0.0625f, 0.0f, 0.0f, 0.0f, tf, tr, cf, cr, restart);
        return cf;
    }
};

// Values 1 to 6 of both entries: T, S, the allowable pressure, the reference
// temperature 70 F, S there and the new-and-cold pressure. Message 717 when the
// smaller pressure is above 0 and more than 0.001 below P.
TEST_F(UTubeEntries, WorkerPressuresBecomeTheEntries) {
    struct Case {
        Worker w;
        std::vector<std::int64_t> messages;
    };
    const Case cases[] = {
        {{17500.0f, 300.0f, 412.5f, 20000.0f, 520.0f}, {}},
        {{17500.0f, 300.0f, 280.0f, 20000.0f, 350.0f}, {717}},  // 280 below 300
        {{17500.0f, 300.0f, 299.9995f, 20000.0f, 350.0f}, {}},  // within 0.001
        {{17500.0f, 300.0f, 0.0f, 0.0f, 0.0f}, {}},             // no allowable pressure
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w.mawp);
        next();
        worker = c.w;
        EXPECT_FLOAT_EQ(run(), 1.25f);
        for (int component : {11, 124}) {
            EXPECT_EQ(MAWPTAB(component, 1), 400.0f);
            EXPECT_EQ(MAWPTAB(component, 2), c.w.S);
            EXPECT_EQ(MAWPTAB(component, 3), c.w.mawp);
            EXPECT_EQ(MAWPTAB(component, 4), 70.0f);
            EXPECT_EQ(MAWPTAB(component, 5), c.w.Sref);
            EXPECT_EQ(MAWPTAB(component, 6), c.w.cold);
        }
        const std::vector<test::Posted> posted = this->posted();
        ASSERT_EQ(posted.size(), c.messages.size());
        if (!posted.empty()) {
            EXPECT_EQ(posted[0].number, 717);
            EXPECT_EQ(posted[0].kind, "Warning");
            EXPECT_EQ(posted[0].component, 11);
        }
    }
}

}  // namespace
}  // namespace pyrle
