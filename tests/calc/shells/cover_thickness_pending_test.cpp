// A pipe cap on the TEMA pipe minimum, held back until the TEMA minimum
// thicknesses land.
#include "calc/shells/cover_thickness_fixture.h"

namespace pyrle::test {
namespace {

class CoverThicknessPending : public CoverThickness {
protected:
    void SetUp() override {
        CoverThickness::SetUp();
        GTEST_SKIP() << "needs the TEMA minimum thicknesses of the cylinder routine";
    }
};

TEST_F(CoverThicknessPending, PipeCapTakesTheLightestScheduleAtLeastTheTemaMinimum) {
    // NPS 8 (8.625 in), hemisphere on the outside diameter, f = 15000, z = 1:
    // t_req = P x 8.625/(60000 + P). TEMA class 1 carbon pipe, size 8: 0.277.
    // Schedules of NPS 8 from 20 on: 0.250, 0.277, 0.322 ...
    struct Case {
        float p, treq, wall, t;
    };
    const Case cases[] = {
        // 17250/62000 = 0.27823; /0.875 = 0.31797 -> 0.322 (STD); above 0.277.
        {2000, 0.27823f, 0.322f, 0.322f},
        // 8625/61000 = 0.14139; /0.875 = 0.16159 -> 0.250 (20); the minimum 0.277 wins.
        {1000, 0.14139f, 0.250f, 0.277f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "P " << c.p);
        start();
        Head h;
        h.k = 7;
        h.type = 7;
        h.material = 1600;
        h.stress = 15000;
        h.p = c.p;
        h.dout = 8.625f;
        h.tema = 1;
        h.run();
        EXPECT_FLOAT_EQ(w(4), c.t);
        EXPECT_NEAR(w(3), c.treq + 0.125f * c.wall, 1e-4);  // with the under-tolerance of the wall
        EXPECT_FLOAT_EQ(w(23), 0.277f);
        EXPECT_NEAR(w(11), 0.875f * c.t, 1e-5);
        EXPECT_FLOAT_EQ(MASTARR(7, 23), 14);
    }
}

}  // namespace
}  // namespace pyrle::test
