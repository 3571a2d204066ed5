// The write-back of a flange case with its bolted flat cover: the cover's
// thickness against the required one, its lining, XFL and the allowable
// pressures.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/flanges/flange_case_doubles.h"
#include "calc/shells/fake_materials.h"
#include "data/property_records.h"
#include "data/words.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {
namespace {

using test::doubles;
using test::FlangeCaseTest;

// Case 3: flange 19 on the front head cylinder 2 with the flat cover 5. The
// flange design leaves the cover's values in XFL: C = 30, G = 27, b = 0.25,
// m = 3, nu = 0.3, T = 300, S = 15000 and Sa = 20000.
class FlangeCoverWriteBack : public FlangeCaseTest {
protected:
    void SetUp() override {
        FlangeCaseTest::SetUp();
        prepare();
    }
    void prepare() {
        MASTARR(comp::FrontCoverFlange, col::Material) = 5.0f;
        MASTARR(comp::FrontHeadCylinder, col::Material) = 5.0f;
        MASTARR(comp::FrontHeadCover, col::Type) = 1.0f;
        MASTARR(comp::FrontHeadCover, col::Material) = 5.0f;
        MASTARR(comp::TubeSide, col::CorrosionAllowance) = 0.125f;  // tube-side corrosion allowance
        doubles().design = {{{22, 1}, 1.5f}, {{6, 1}, 40.0f}, {{9, 1}, 10.0f}, {{10, 1}, 0.75f}};
        doubles().xfl = {{16, 30.0f}, {17, 27.0f}, {21, 0.25f}, {22, 3.0f}, {25, 0.3f},
                         {29, 300.0f}, {30, 15000.0f}, {19, 20000.0f}};
    }
};

// D = 3 (C - G)(G/4 + 2 b m) + (3/32) G^2 (3 + nu) = 74.25 + 225.534375 =
// 299.784375; with t = 2 and the allowance 0.125 the hot pressure is
// 1.875^2 x 15000 / D = 175.9077 and the cold one 2^2 x 20000 / D = 266.8585.
TEST_F(FlangeCoverWriteBack, AllowablePressuresOfTheCover) {
    MASTARR(comp::FrontHeadCover, col::Thickness) = 2.0f;
    runCase(19, 3);

    EXPECT_FLOAT_EQ(MAWPTAB(5, 1), 300.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(5, 2), 15000.0f);
    EXPECT_NEAR(MAWPTAB(5, 3), 175.9077f, 0.002f);
    EXPECT_FLOAT_EQ(MAWPTAB(5, 4), 70.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(5, 5), 20000.0f);
    EXPECT_NEAR(MAWPTAB(5, 6), 266.8585f, 0.002f);

    // XFL: required 1.5 + 0.125; n = 10, spacing pi 30/10 = 9.424779;
    // 2 x 0.75 + 6 x 2/3.5 = 4.928571; factor sqrt(9.424779/4.928571) = 1.38285.
    EXPECT_FLOAT_EQ(XFL(3), 1.625f);
    EXPECT_FLOAT_EQ(XFL(4), 2.0f);
    EXPECT_FLOAT_EQ(XFL(13), 0.125f);
    EXPECT_FLOAT_EQ(XFL(14), 5.0f);
    EXPECT_FLOAT_EQ(XFL(16), 30.0f);
    EXPECT_FLOAT_EQ(XFL(33), 2.0f);
    EXPECT_NEAR(XFL(34), 9.424779f, 1e-4f);
    EXPECT_NEAR(XFL(35), 4.928571f, 1e-5f);
    EXPECT_NEAR(XFL(39), 1.38285f, 1e-4f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCover, col::OutsideDiameter), 40.0f);

    // Stored as the cover's record 1.
    std::int64_t status = 0;
    DSKIO(1, 1, 5, 5, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(COMPRSLT.A(4, 1), 2.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(17, 1), 27.0f);
}

// Required 1.0 + 0.125 = 1.125. Given 1/16 in thinner: Warnings 203 and 718
// under the cover, the thickness kept. Not given: the required thickness
// rounded up to 1/16 (1.01 + 0.125 = 1.135 -> 1.1875), no warning.
TEST_F(FlangeCoverWriteBack, CoverThinnerThanRequired) {
    struct Row {
        float required, given, expected;
        bool warned;
    };
    for (const Row& r : {Row{1.0f, 1.0625f, 1.0625f, true}, Row{1.01f, 0.0f, 1.1875f, false}}) {
        fresh();
        begin();
        prepare();
        doubles().design[{22, 1}] = r.required;
        MASTARR(comp::FrontHeadCover, col::Thickness) = r.given;
        runCase(19, 3);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCover, col::Thickness), r.expected);
        const auto p = posted();
        const auto find = [&](std::int64_t n) {
            return std::find_if(p.begin(), p.end(), [&](const test::Posted& m) { return m.number == n; });
        };
        if (r.warned) {
            ASSERT_NE(find(203), p.end());
            EXPECT_EQ(*find(203), (test::Posted{203, "Warning", 5, 1.125f, 1.0625f}));
            ASSERT_NE(find(718), p.end());
            EXPECT_EQ(find(718)->component, 5);
        } else {
            EXPECT_EQ(find(203), p.end());
            EXPECT_EQ(find(718), p.end());
        }
    }
}

// A carbon-steel cover on a stainless channel gets a lining row of the
// channel's material; on a carbon-steel channel it gets none and carries the
// corrosion allowance itself.
TEST_F(FlangeCoverWriteBack, LiningOfACarbonSteelCover) {
    struct Row {
        float channel;
        bool lined;
        float thickness;
    };
    for (const Row& r : {Row{1600.0f, true, 1.5f}, Row{1500.0f, false, 1.625f}}) {
        fresh();
        begin();
        test::useFakeMaterials(host_, {{1500, {1.0f}}, {1600, {3.0f}}});
        prepare();
        MASTARR(comp::FrontHeadCover, col::Material) = 1500.0f;
        MASTARR(comp::FrontHeadCylinder, col::Material) = r.channel;
        runCase(19, 3);
        if (r.lined) {
            EXPECT_FLOAT_EQ(MASTARR(118, col::Type), 1.0f);
            EXPECT_FLOAT_EQ(MASTARR(118, col::Material), 1600.0f);
            EXPECT_FLOAT_EQ(MASTARR(118, col::OutsideDiameter), 40.0f);
            EXPECT_FLOAT_EQ(MASTARR(118, col::Thickness), 0.125f);  // no groove: just c2
            EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCover, col::CoverHeight), 1.625f);    // lining + cover
        } else {
            EXPECT_EQ(MASTARR(118, col::Material), 0.0f);
            EXPECT_EQ(MASTARR(118, col::Thickness), 0.0f);
        }
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCover, col::Thickness), r.thickness) << r.channel;
    }
}

}  // namespace
}  // namespace pyrle

namespace pyrle {
namespace {

// The section runs its cases again on later passes of a run: the thickness the
// bolting set-up found (2 in) takes its groove (3/16 given) and allowance (1/8)
// once, 2.3125 in, and keeps it on the second pass; a new run starts afresh.
TEST_F(FlangeCoverWriteBack, GrooveAndAllowanceJoinTheThicknessOncePerRun) {
    doubles().bolt[19].words = {{34, 2.0f}};
    MASTARR(comp::FrontCoverFlange, col::GrooveDepth) = 0.1875f;
    MASTARR(comp::FrontCoverFlange, col::FlangeAllowance) = 0.125f;
    runCase(19, 3);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontCoverFlange, col::Thickness), 2.3125f);
    runCase(19, 3);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontCoverFlange, col::Thickness), 2.3125f);

    ResetFlangeCaseTables();
    MASTARR(comp::FrontCoverFlange, col::Thickness) = 0.0f;
    runCase(19, 3);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontCoverFlange, col::Thickness), 2.3125f);
}

}  // namespace
}  // namespace pyrle
