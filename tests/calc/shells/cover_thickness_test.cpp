// One head or cover under internal pressure: set-up messages, radii of the
// torispherical sub-types, the radiography raise, the substituted material and
// the pressure beyond what the formulas can carry.
#include "calc/shells/cover_thickness_fixture.h"

namespace pyrle::test {
namespace {

TEST_F(CoverThickness, ConeAboveThirtyDegreesWarnsUnderAsmeAndIsStillDesigned) {
    struct Case {
        float code, angle;
        std::vector<std::int64_t> messages;
    };
    for (const Case& c : {Case{1, 31, {64}}, Case{1, 30, {}}, Case{3, 31, {}}}) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " angle " << c.angle);
        start();
        CURCOD() = c.code;
        Head h;
        h.k = 7;
        h.type = 6;
        h.q = c.angle;
        h.dout = 40;
        h.stress = 10000;
        h.tMin = 0.25f;
        h.run();
        EXPECT_EQ(postedNumbers(), c.messages);
        EXPECT_FLOAT_EQ(w(15), 6);
        EXPECT_FLOAT_EQ(w(21), c.angle);
        EXPECT_GE(w(4), 0.25f);  // designed, at least the minimum thickness
    }
}

TEST_F(CoverThickness, TorisphericalRadiiBySubTypeRunSettingsAndGivenValues) {
    struct Case {
        const char* name;
        std::int64_t k;
        float subType, word165, word166, crown, knuckle, di, ca;
        float lc, rc;  // w18, w19
        std::vector<Posted> messages;
    };
    // Do = 48 (no inside diameter): D = 48.
    const Case cases[] = {
        {"defaults 100 % and 6 %", 7, 0, 0, 0, 0, 0, 0, 0, 48, 2.88f, {}},
        {"fractions of the run settings: 0.9 and 0.17", 7, 0, 0.9f, 0.17f, 0, 0, 0, 0, 43.2f, 8.16f, {}},
        {"sub-type 11: D and 0.1 D whatever the settings", 7, 11, 90, 17, 0, 0, 0, 0, 48, 4.8f, {}},
        {"sub-type 12: 0.8 D and 0.154 D", 7, 12, 90, 17, 0, 0, 0, 0, 38.4f, 7.392f, {}},
        {"crown 120 % of Do: 57.6, message 206 with Do", 7, 0, 0, 0, 120, 0, 0, 0, 57.6f, 2.88f,
         {{206, "Warning", 7, 48, 0}}},
        {"crown 70 % of Do: 33.6, message 207 with 0.8 Do", 7, 0, 0, 0, 70, 0, 0, 0, 33.6f, 2.88f,
         {{207, "Warning", 7, 38.4f, 0}}},
        {"knuckle 5 % below the 6 % setting: 2.4, message 204", 7, 0, 0, 0, 0, 5, 0, 0, 48, 2.4f,
         {{204, "Warning", 7, 5, 0}}},
        // Dc = 47 + 2 x 0.125 = 47.25.
        {"inside basis: sub-type 11 on Dc", 7, 11, 0, 0, 0, 0, 47, 0.125f, 47.25f, 4.725f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        RUNSET(165) = c.word165;
        RUNSET(166) = c.word166;
        MASTARR(c.k, 31) = c.subType;
        Head h;
        h.k = c.k;
        h.type = 3;
        h.dout = 48;
        h.di = c.di;
        h.ca = c.ca;
        h.crown = c.crown;
        h.knuckle = c.knuckle;
        h.stress = 17500;
        h.tMin = 0.0625f;
        h.run();
        EXPECT_NEAR(w(18), c.lc, 1e-4);
        EXPECT_NEAR(w(19), c.rc, 1e-4);
        EXPECT_NEAR(r3(56), c.lc, 1e-4);
        EXPECT_NEAR(r3(57), c.rc, 1e-4);
        // Corroded radii carry the allowance.
        EXPECT_NEAR(w(34), c.lc + c.ca, 1e-4);
        EXPECT_NEAR(w(35), c.rc + c.ca, 1e-4);
        EXPECT_EQ(posted(), c.messages);
    }
}

TEST_F(CoverThickness, GivenCrownAndKnuckleOfTheHeadComponentsWin) {
    start();
    MASTARR(28, 17) = 50;    // crown radius of component 5
    MASTARR(28, 16) = 4.7f;  // knuckle radius, taken as a whole number
    MASTARR(5, 31) = 11;
    Head h;
    h.k = 5;
    h.type = 3;
    h.dout = 48;
    h.crown = 120;  // not read: the given radius wins
    h.stress = 17500;
    h.tMin = 0.0625f;
    h.run();
    EXPECT_FLOAT_EQ(w(18), 50);
    EXPECT_FLOAT_EQ(w(19), 4);
    EXPECT_TRUE(posted().empty());
}

TEST_F(CoverThickness, ThicknessLimitOfTheMaterialRaisesTheRadiographyToThreeAtMost) {
    // Material 0: thickness limit 1.25 x L = 1.25 in; a given 2 in passes it, so
    // the category rises 1 -> 2 -> 3 and stops; message 5 as no material is named.
    start();
    Head h;
    h.k = 7;
    h.type = 7;
    h.material = 0;
    h.stress = 10000;
    h.dout = 40;
    h.tGiven = 2;
    h.radiography = 1;
    h.run();
    EXPECT_FLOAT_EQ(h.radiography, 3);
    EXPECT_FLOAT_EQ(w(12), 3);
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{5}));
}

TEST_F(CoverThickness, MaterialNamedForALargerDiameterIsTakenAndWrittenBack) {
    // Under code 3 the size rule of a tube-class material goes by the diameter:
    // 40 in is above its 30 in limit, so 1800 is named; the call runs again with
    // it, takes its allowable stress, and hands it back in argument 8.
    start();
    CURCOD() = 3;
    Head h;
    h.k = 7;
    h.type = 7;
    h.material = 1700;
    h.dout = 40;
    h.tMin = 0.25f;
    h.run();
    EXPECT_FLOAT_EQ(h.material, 1800);
    EXPECT_FLOAT_EQ(w(14), 1800);
    EXPECT_FLOAT_EQ(w(6), 16000);
}

TEST_F(CoverThickness, PressureBeyondTheFormulaFailsWithoutStepping) {
    // Hemisphere on an inside diameter at P = 4SE (40000 = 4 x 10000 x 1), cone
    // at P = 2SE (20000): no thickness exists; message 202 (Limit) with the
    // thickness in hand, the given one or the lower bound tl = tx = 0.25.
    struct Case {
        const char* name;
        float type, p, q, tGiven, thickness;
    };
    const Case cases[] = {
        {"hemisphere, given 0.5", 7, 40000, 0, 0.5f, 0.5f},
        {"hemisphere, lower bound", 7, 40000, 0, 0, 0.25f},
        {"cone 30 degrees, lower bound", 6, 20000, 30, 0, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        Head h;
        h.k = 7;
        h.type = c.type;
        h.q = c.q;
        h.p = c.p;
        h.stress = 10000;
        h.di = 199.5f;
        h.tGiven = c.tGiven;
        h.tMin = 0.25f;
        h.run();
        const std::vector<Posted> all = posted();
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front(), (Posted{202, "Limit", 7, c.thickness, 0}));
        EXPECT_FLOAT_EQ(w(4), c.thickness);
        EXPECT_TRUE(std::isfinite(w(3)));
        EXPECT_TRUE(std::isfinite(w(7)));
    }
}

}  // namespace
}  // namespace pyrle::test
