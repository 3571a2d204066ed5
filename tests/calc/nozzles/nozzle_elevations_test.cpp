// Nozzle elevations: connection counts by side option and TEMA class, the
// build-up and projection, the common elevation, support heights, the head-end
// nozzles and the default connection material. A US unit on a 24 in shell
// (r = 12), increments 1/16 and 1/8 in, least projection 6 in; no pads or domes.
// Expected values are worked by hand in the comments.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/nozzles/nozzles.h"
#include "calc/shells/section_store.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/words.h"

namespace pyrle {
namespace {

using test::Cell;

class NozzleElevations : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        unit();
    }
    void next() {
        fresh();
        unit();
    }
    static void unit() {
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        CURCOD() = 1.0f;
        EXCHTP() = 1.0f;
        TEMCLS() = 2.0f;
        DesignCodeSpec() = 1.0f;
        set({}, {{1, ZOD, 24}, {2, ZOD, 24}, {3, ZOD, 24}, {181, ZMAT, 1000}, {182, ZMAT, 1000}});
    }
    // Nozzle i on host h at a code and angle, outside diameter d, flange height F.
    static void nozzle(int i, float host, float code, float angle, float d, float F) {
        set({}, {{60 + i, ZMAT, 1102}, {60 + i, ZNO, code}, {60 + i, ZDIMB, angle}, {60 + i, ZOD, d},
                 {60 + i, ZDIMF, host}, {80 + i, 19, F}});
    }
};

struct ConnectionCase {
    const char* what;
    float temcls, option, d;
    float host;
    // row 181 or 182: ZTYP, ZOD, ZTKS (first kind), ZNO, ZDIMA (second kind)
    float type, first, firstCount, second, secondCount;
    float elevation;
};

// S = c + b + F (F = 4); e = 12 + max(S, 6) rounded to 1/8.
TEST_F(NozzleElevations, ConnectionsByOptionAndClass) {
    const std::vector<ConnectionCase> cases{
        // class 1, option 0, 3.5 in: first kind 0.5, b = 3, no allowance: S = 7, e = 19.
        {"class 1 small", 1, 0, 3.5f, 1, 71, 0.5f, 1, 0, 0, 19},
        // 6.625 in: both kinds, b = 4, c = 0.5 + max(0.5, 1) = 1.5: S = 9.5, e = 21.5.
        {"class 1 large", 1, 0, 6.625f, 1, 71, 0.5f, 1, 1, 1, 21.5f},
        // class 2, option 0: nothing, b = 2: S = 6, e = 18.
        {"class 2", 2, 0, 6.625f, 1, 0, 0, 0, 0, 0, 18},
        // option 1: the first kind only, b = 4, c = 0.5 + 0.5 = 1: S = 9, e = 21.
        {"option 1", 1, 1, 6.625f, 1, 71, 0.5f, 1, 0, 0, 21},
        // class 3: first kind 0.75 (type 72), b = 3: S = 7, e = 19.
        {"class 3", 3, 0, 3.5f, 1, 72, 0.75f, 1, 0, 0, 19},
        // option 2 on a 1.9 in nozzle under class 2: both kinds, b = 2,
        // c = 0.5 + max(0.5, 1) = 1.5: S = 7.5, e = 19.5.
        {"option 2", 2, 2, 1.9f, 1, 71, 0.5f, 1, 1, 1, 19.5f},
        // option 3 on a 6.625 in nozzle: both kinds as by the class rule: e = 21.5.
        {"option 3", 2, 3, 6.625f, 1, 71, 0.5f, 1, 1, 1, 21.5f},
        // option below 0: none at all, b = 2: e = 18.
        {"none", 1, -1, 6.625f, 1, 0, 0, 0, 0, 0, 18},
        // the tube side counts in row 182 by its own option.
        {"tube side", 1, 0, 3.5f, 2, 71, 0.5f, 1, 0, 0, 19},
    };
    withInstalledDatabank();
    for (const ConnectionCase& c : cases) {
        next();
        TEMCLS() = c.temcls;
        const int row = c.host == 2 ? 182 : 181;
        MASTARR(row == 181 ? 129 : 130, ZTKS) = c.option;
        MASTARR(row == 181 ? 130 : 129, ZTKS) = -1.0f;  // the other side counts nothing
        nozzle(1, c.host, 3, 0, c.d, 4);
        // Two passes of the calculation loop count the same connections.
        for (int pass = 1; pass <= 2; ++pass) {
            B_NOZELV();
            EXPECT_EQ(MASTARR(row, ZTYP), c.type) << c.what;
            EXPECT_EQ(MASTARR(row, ZOD), c.first) << c.what;
            EXPECT_EQ(MASTARR(row, ZTKS), c.firstCount) << c.what << " pass " << pass;
            EXPECT_EQ(MASTARR(row, ZNO), c.second) << c.what;
            EXPECT_EQ(MASTARR(row, ZDIMA), c.secondCount) << c.what << " pass " << pass;
            EXPECT_EQ(MASTARR(row == 181 ? 182 : 181, ZTKS), 0.0f) << c.what;
            EXPECT_NEAR(MASTARR(comp::FirstNozzle, ZDIMD), c.elevation, 1e-5) << c.what;
            EXPECT_NEAR(MASTARR(comp::FirstNozzle, ZDIMG), c.elevation - 12.0f, 1e-5) << c.what;
        }
    }
}

// The connection material: the row's own, else the side's input item.
TEST_F(NozzleElevations, ConnectionMaterial) {
    withInstalledDatabank();
    TEMCLS() = 1.0f;
    MASTARR(181, ZMAT) = 0.0f;
    INPARR(1486) = 1212.0f;
    nozzle(1, 1, 3, 0, 3.5f, 4);
    B_NOZELV();
    EXPECT_EQ(MASTARR(181, ZMAT), 1212.0f);

    next();
    TEMCLS() = 1.0f;
    nozzle(1, 1, 3, 0, 3.5f, 4);
    B_NOZELV();
    EXPECT_EQ(MASTARR(181, ZMAT), 1000.0f);
}

// The least projection and the elevation's rounding. Class 2, option 0, F = 4:
// q = 6 on the 12 in radius.
TEST_F(NozzleElevations, LeastProjectionAndRounding) {
    struct Case {
        const char* what;
        std::vector<test::ItemValue> items;
        std::vector<Cell> cells;
        float elevation;
    };
    const std::vector<Case> cases{
        // m0 = 6 + item 177 1.3 = 7.3: e = 19.3, rounded up to 1/8: 19.375.
        {"item 177", {{177, 1.3f}}, {}, 19.375f},
        // e0 = label words 138 x 31 = 0.25 x 1: 19.3 -> 19.5.
        {"label increment", {{177, 1.3f}}, {}, 19.5f},
        // A common elevation 25.3: p = max(6, 6, 25.3 - 12) = 13.3, e = 25.3
        // left unrounded.
        {"common elevation", {}, {{130, ZDIME, 25.3f}}, 25.3f},
    };
    for (const Case& c : cases) {
        next();
        if (std::string(c.what) == "label increment") {
            RUNSET(run::NozzleElevationStep) = 0.25f;
            RUNSET(run::StandardLengthFactor) = 1.0f;
        }
        nozzle(1, 1, 3, 0, 3.5f, 4);
        set(c.items, c.cells);
        B_NOZELV();
        EXPECT_NEAR(MASTARR(comp::FirstNozzle, ZDIMD), c.elevation, 1e-5) << c.what;
        EXPECT_NEAR(MASTARR(comp::FirstNozzle, ZDIMG), c.elevation - 12.0f, 1e-5) << c.what;
    }
}

// Class 2, option 0: S = 2 + F. Nozzle 61 (F = 4): e = 18; nozzle 62 (F = 10):
// S = 12, e = 24; nozzle 63 with a given projection 9 and radial position 30:
// p = max(6, 6, 30 - 12) = 18, elevation the radial position 30. E = 24: the
// side nozzles end at 24 (projection 12); 63 keeps 30 and takes 9. The axial
// front-end nozzle 64 on the cover (r = 0): p = 6, ZDIMG 6 unless an earlier
// pass left 8; it adds to the overall length 200 and to ZDIMH(5) = 10.
TEST_F(NozzleElevations, CommonElevationAndHeadEnds) {
    for (float earlier : {0.0f, 8.0f}) {
        next();
        nozzle(1, 1, 3, 0, 3.5f, 4);
        nozzle(2, 1, 7, 90, 3.5f, 10);
        nozzle(3, 1, 5, 270, 3.5f, 4);
        nozzle(4, 5, 1, 360, 3.5f, 4);
        set({}, {{73, ZDIMI, 9}, {63, ZDIMH, 30}, {64, ZDIMG, earlier}, {15, ZDIMA, 200}, {5, ZDIMH, 10}});
        B_NOZELV();
        const float front = earlier > 6.0f ? earlier : 6.0f;
        expectCells({{61, ZDIMD, 24}, {61, ZDIMG, 12}, {62, ZDIMD, 24}, {62, ZDIMG, 12}, {63, ZDIMD, 30},
                     {63, ZDIMG, 9}, {64, ZDIMD, front}, {64, ZDIMG, front}, {14, ZDIMA, 200 + front},
                     {5, ZDIMH, 10 + front}, {6, ZDIMH, 0}});
        EXPECT_EQ(CURCMP(), 0.0f);
    }

    // Two front-end nozzles of 10 and 12 (F = 8 and 10 on the cover) add 12;
    // with head type 25 the highest-numbered one asks for the head again at
    // 12 - 10 = 2 with the cylinder's length.
    next();
    nozzle(1, 5, 1, 360, 3.5f, 8);
    nozzle(2, 5, 1, 360, 3.5f, 10);
    set({}, {{15, ZDIMA, 200}, {5, ZDIMH, 10}, {2, ZTYP, 25}, {2, ZDIMA, 30}});
    B_NOZELV();
    expectCells({{61, ZDIMD, 10}, {62, ZDIMD, 12}, {14, ZDIMA, 212}, {5, ZDIMH, 22}, {49, 16, 2}, {49, 17, 30}});
}

// A bottom nozzle standing 30 in from the axis (F = 16: S = 18) and a support
// height of 28: E = 30 lifts it to 29.875, the supports' elevation 29.875 then
// clears the bottom nozzle at 30.125.
TEST_F(NozzleElevations, SupportsClearTheBottomNozzles) {
    struct Case {
        const char* what;
        std::vector<Cell> extra;
        float item209;
        float elevation, height;
    };
    const std::vector<Case> cases{
        {"cleared", {}, 1, 30.125f, 29.875f},
        {"item 209", {}, 2, 29.875f, 29.875f},
        {"given elevation", {{47, ZDIMH, 40}}, 1, 0, 28},
    };
    for (const Case& c : cases) {
        next();
        nozzle(1, 1, 5, 180, 3.5f, 16);
        set({{209, c.item209}}, {{123, 8, 1}, {121, ZMAT, 28}, {47, ZMAT, 1176}, {48, ZMAT, 1176}});
        set({}, c.extra);
        B_NOZELV();
        EXPECT_NEAR(MASTARR(comp::FirstNozzle, ZDIMD), 30.0f, 1e-5) << c.what;
        EXPECT_NEAR(MASTARR(comp::FirstSupport, ZDIME), c.elevation, 1e-5) << c.what;
        EXPECT_NEAR(MASTARR(comp::SecondSupport, ZDIME), c.elevation, 1e-5) << c.what;
        EXPECT_NEAR(MASTARR(121, ZMAT), c.height, 1e-5) << c.what;
    }
}

// A kettle shell: the two kettle nozzles (r = 20 on a 40 in kettle, F = 4 and
// 10: 26 and 32) both end at 32; the front head cylinder nozzle keeps its 18.
TEST_F(NozzleElevations, KettleNozzlesShareTheirLargestElevation) {
    set({}, {{1, ZTYP, 60}, {127, ZOD, 40}});
    nozzle(1, 127, 5, 0, 3.5f, 4);
    nozzle(2, 127, 6, 0, 3.5f, 10);
    nozzle(3, 2, 2, 0, 3.5f, 4);
    B_NOZELV();
    expectCells({{61, ZDIMD, 32}, {62, ZDIMD, 32}, {63, ZDIMD, 18}});
}

// Default connection material by class under design code 1.
TEST_F(NozzleElevations, DefaultConnectionMaterial) {
    struct Case {
        float code, cls, given, expected;
    };
    for (const Case& c : std::vector<Case>{{1, 1, 0, 1211}, {1, 2, 0, 1212}, {1, 3, 0, 1216}, {1, 4, 0, 1224},
                                           {1, 7, 0, 1224}, {1, 9, 0, 1224}, {1, 5, 0, 1233}, {1, 6, 0, 0},
                                           {1, 1, 1500, 1500}, {2, 1, 0, 0}}) {
        DesignCodeSpec() = c.code;
        PROPRES(5) = c.cls;
        PROPRES(9) = c.given;
        B_NZDMAT(9);
        EXPECT_EQ(PROPRES(9), c.expected) << c.code << " class " << c.cls;
    }
    PROPRES(9) = 0.0f;
    DesignCodeSpec() = 1.0f;
    B_NZDMAT(8);
    EXPECT_EQ(PROPRES(9), 0.0f);
}

}  // namespace
}  // namespace pyrle
