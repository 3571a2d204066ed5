// The cylinder driver with the real wall routine behind it.
#include <gtest/gtest.h>

#include "calc/shells/pressure_parts.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "entry/entry.h"
#include "entry/result_store.h"
#include "platform/files.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class DriversWithWallTest : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        units(1.0f);
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, dir_.str() + "JOB1.RVT", "2", "BATCH", "WALLS"));
        ResetResultStore();
    }
    void TearDown() override {
        files::close(ResultStoreUnit);
        RecordsTest::TearDown();
    }
};

TEST_F(DriversWithWallTest, ShellDesignedByTheWallRoutineIsWrittenBackAndStored) {
    GTEST_SKIP() << "needs B_BCYLX, B_CMPFLG and B_ENDPRS, not built yet";
    // 150 psi, OD 24, S 20000 given, E 1, CA 0.125, no TEMA minimum, material
    // without databank data (plate, class 0: the run's increment 1/16).
    set({{1287, 20000.0f}}, {{124, 5, 300.0f}, {124, 6, 0.125f}, {124, 7, 1.0f}, {123, 12, 1.0f}, {123, 2, 4.0f},
                             {1, 2, 50.0f}, {1, 3, 24.0f}, {101, 11, 1.0f}});
    RUNSET(24) = 1.0f;
    RUNSET(70) = 150.0f;
    RUNSET(1) = 0.0625f;
    RUNSET(100) = 1.0f;

    B_CYLNDR(1, 0, 0.0f);

    // t_circ = 150 x 24/(2 x 20000 + 150) + 0.125 = 0.08966 + 0.125 = 0.21466, up to 1/16: 0.25.
    expectCells({{1, 4, 0.25f}, {1, 3, 24.0f}, {1, 13, 23.5f}, {1, 17, 0.125f}, {101, 16, 1.0f}});
    EXPECT_NEAR(MASTARR(1, 28), 0.0896638f, 1e-5);  // t_circ - CA
    EXPECT_EQ(CMPGEO.cylinder(1).corrosion, 0.125f);
    std::int64_t status = 0;
    DSKIO(1, 1, 4, 1, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(4, 1), 0.25f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(1, 1), 23.75f);        // 24 - 2(0.25) + 2(0.125)
    EXPECT_NEAR(COMPRSLT.A(44, 1), 0.0896638f, 1e-5);  // w3 - w43 - w13
}

}  // namespace
}  // namespace pyrle
