// One head or cover under internal pressure: set-up messages, radii of the
// torispherical sub-types, the radiography raise, the substituted material, the
// pressure beyond what the formulas can carry, and heads worked through (dished,
// pipe caps, the plate stepping and its bound, the given-thickness check, the
// cone junction).
#include "calc/shells/cover_thickness_fixture.h"

#include <algorithm>
#include <string>

#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/shell_records.h"
#include "data/words.h"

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
        // On the inside basis the radii are those of the new head, on Di; the
        // corroded ones add the allowance once: Di 1000, c 2 -> R 1002, r 62.
        {"inside basis: sub-type 11 on Di", 7, 11, 0, 0, 0, 0, 47, 0.125f, 47, 4.7f, {}},
        {"inside basis: 100 % and 6 % of Di 1000", 7, 0, 0, 0, 0, 0, 1000, 2, 1000, 60, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        RUNSET(run::CrownPercent) = c.word165;
        RUNSET(run::KnucklePercent) = c.word166;
        MASTARR(c.k, 31) = c.subType;
        Head h;
        h.k = c.k;
        h.type = 3;
        h.dout = c.di > 0 ? 0 : 48;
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

TEST_F(CoverThickness, HemisphereKeepsItsOutsideDiameterAndThicknessRatio) {
    // f 17500, z 1, P 100, CA 0. Inside basis Di 60: e = 6000/(70000 - 100) =
    // 0.085837; from the 1/16 minimum the plate is 0.125, De = 60 + 0.25 =
    // 60.25, e/De = 0.0014247. Outside basis Do 48: e = 4800/70100 = 0.068474,
    // De = 48, e/De = 0.0014265.
    struct Case {
        float di, dout, e, de, ratio;
    };
    for (const Case& c : {Case{60, 0, 0.085837f, 60.25f, 0.0014247f}, Case{0, 48, 0.068474f, 48, 0.0014265f}}) {
        SCOPED_TRACE(c.di);
        start();
        Head h;
        h.k = 7;
        h.type = 7;
        h.di = c.di;
        h.dout = c.dout;
        h.tMin = 0.0625f;
        h.run();
        EXPECT_NEAR(r3(42), c.e, 1e-6);
        EXPECT_FLOAT_EQ(r3(44), c.de);
        EXPECT_NEAR(r3(45), c.ratio, 1e-7);
    }
}

TEST_F(CoverThickness, GivenCrownAndKnuckleOfTheHeadComponentsWin) {
    start();
    MASTARR(comp::ShellNozzleStandardRow, 17) = 50;    // crown radius of component 5
    MASTARR(comp::ShellNozzleStandardRow, 16) = 4.7f;  // knuckle radius, taken as a whole number
    MASTARR(comp::FrontHeadCover, col::CoverCode) = 11;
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

TEST_F(CoverThickness, CompulsoryFullRadiographyRestartsTheCall) {
    // Hemisphere on Di = 798, P = 100, f = 10000, efficiency to be found, no
    // radiography: E = 0.70 gives t_req = 79800/(28000 - 100) = 2.860 -> 2.875,
    // above the 1.5 in of compulsory full radiography: message 542, the call runs
    // again with category 3 and E = 1: t_req = 79800/39900 = 2.0.
    start();
    Head h;
    h.k = 7;
    h.type = 7;
    h.stress = 10000;
    h.di = 798;
    h.e = 0;
    h.radiography = 1;
    h.tMin = 0.0625f;
    h.run();
    EXPECT_EQ(posted(), (std::vector<Posted>{{542, "Warning", 7, 0, 0}}));
    EXPECT_FLOAT_EQ(h.radiography, 3);
    EXPECT_FLOAT_EQ(w(12), 3);
    EXPECT_FLOAT_EQ(h.e, 1);
    EXPECT_FLOAT_EQ(w(2), 1);
    EXPECT_FLOAT_EQ(w(3), 2);
    EXPECT_FLOAT_EQ(w(4), 2);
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

TEST_F(CoverThickness, RequiredThicknessThatCannotBeComputedFailsWithoutStepping) {
    // Material 1 has no stress data: S = 0 from the material (or a given S with
    // no yield, so fb = 0 and eb of a dished end has no value). No thickness can
    // be required: message 202 (Limit) with the lower bound tl = tx = 0.25 in
    // hand (Do = 48 in, TEMA class 4), no plate stepping, and no allowable
    // pressure on that thickness (S = 0, or Pb = 0 with fb = 0).
    struct Case {
        const char* name;
        float type, stress, dout, di;
    };
    const Case cases[] = {
        {"ellipsoidal, S from the material", 2, 0, 48, 0},
        {"torispherical, S from the material", 3, 0, 48, 0},
        {"hemisphere on Di, S from the material", 7, 0, 0, 47.5f},
        {"ellipsoidal, S given, no yield for fb", 2, 10000, 48, 0},
        {"torispherical, S given, no yield for fb", 3, 10000, 48, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        host_.rec().progress.clear();
        Head h;
        h.k = 7;
        h.type = c.type;
        h.material = 1;
        h.stress = c.stress;
        h.dout = c.dout;
        h.di = c.di;
        h.tMin = 0.25f;
        h.run();
        EXPECT_EQ(posted(), (std::vector<Posted>{{202, "Limit", 7, 0.25f, 0}}));
        EXPECT_FLOAT_EQ(w(4), 0.25f);
        EXPECT_LT(w(3), 1.0f);
        EXPECT_FLOAT_EQ(w(7), 0);
        for (const std::string& line : host_.rec().progress) EXPECT_EQ(line.find("stopped after"), std::string::npos) << line;
    }
}

TEST_F(CoverThickness, EllipsoidalTwoToOneOnAnInsideDiameter) {
    // Di = 48, CA = 0.125: Dc = 48.25; R = 0.9 Dc = 43.425, r = 0.17 Dc = 8.2025;
    // f = 17500, z = 0.85, fb = 30000/1.5 = 20000, P = 150.
    // es = 150 x 43.425/(2 x 17500 x 0.85 - 75) = 6513.75/29675 = 0.21950
    // eb = (0.75R + 0.2Di)[(P/(111 fb))(Di/r)^0.825]^(2/3) = 0.18560
    // ey after 20 beta passes = 0.23320 (beta about 0.775 at r/Di = 0.17)
    // t_req = 0.23320 + 0.125 = 0.35820; from tx = 1.1 x 0.125 = 0.1375 the steps
    // are 0.1875, 0.25, 0.3125, 0.375 -> t = 0.375.
    // MAWP on e = 0.25: Ps = 2fz e/(R + e/2) = 170.78, Py = f e/(beta(0.75R + 0.2Di))
    // = 162.10, Pb = 234.49 -> 162.10.
    start();
    Head h;
    h.k = 7;
    h.type = 2;
    h.p = 150;
    h.di = 48;
    h.ca = 0.125f;
    h.e = 0.85f;
    h.run();
    EXPECT_NEAR(w(3), 0.35820f, 2e-4);
    EXPECT_FLOAT_EQ(w(24), w(3));
    EXPECT_FLOAT_EQ(w(4), 0.375f);
    EXPECT_FLOAT_EQ(w(5), 48.75f);  // Di + 2t
    EXPECT_FLOAT_EQ(w(1), 48.25f);
    EXPECT_FLOAT_EQ(w(21), 2);
    EXPECT_FLOAT_EQ(w(47), 2);
    EXPECT_FLOAT_EQ(w(6), 17500);
    EXPECT_FLOAT_EQ(w(2), 0.85f);
    EXPECT_FLOAT_EQ(r3(51), 20000);
    EXPECT_NEAR(r3(7), 43.425f, 1e-4);
    EXPECT_NEAR(w(7), 162.10f, 0.05);
    EXPECT_TRUE(posted().empty());
}

TEST_F(CoverThickness, PlateHeadsTakeTheTemaMinimumOnlyFlatEnHeadsTheirOwn) {
    // Material 1510 is a carbon plate of form 51, as the databank gives every
    // plate. 2:1 ellipsoidal bonnet, Di = 19.375 in, CA = 1/16, P = 300, f = 20000,
    // z = 1, fb = 30000/1.5 = 20000: Dc = 19.5, R = 0.9 Dc = 17.55, r = 0.17 Dc =
    // 3.315; es = 300 x 17.55/(40000 - 150) = 0.132120; eb = 17.0625 x [300/(111 x
    // 20000) x (19.5/3.315)^0.825]^(2/3) = 0.119072; ey after 20 beta passes =
    // 0.154978 governs -> t_req = 0.154978 + 0.0625 = 0.217478.
    // Nominal size INT(19.375 + 0.5) = 19: TEMA classes 1 and 2 (B, C), carbon
    // plate 12 to 30 in: 0.3125; class 3 (R): 0.375; class 4: none, so from
    // tx = 1.1 x 0.0625 the increments 0.125, 0.1875, 0.25 give 0.25.
    // In millimetres under code 4 the same head is Di = 492.125, CA = 1.5875:
    // t_req = 25.4 x 0.154978 + 1.5875 = 5.523941; the minimum 0.3125 x 25.4 =
    // 7.9375 is rounded up to 8; in inches under code 4 the minimum 0.3125 is
    // already a whole number of 1/16 in and stays. A flat end under code 4 keeps
    // its own lower bound:
    // P = 1, sketch 1, no shell wall (es = 0): C1 = 0.40825 x (1 + 3/16 x 1/20000)
    // = 0.408254, e = sqrt(1/20000) x 0.408254 x 495.3 = 1.429847, t_req =
    // 3.017347 -> 4 -> below 0.1875 x 25.4 = 4.7625 -> 5, no TEMA minimum.
    struct Case {
        const char* what;
        float code, units, tema, type, p, treq, minimum, t;
    };
    const Case cases[] = {
        {"TEMA B", 1, 1, 1, 2, 300, 0.217478f, 0.3125f, 0.3125f},
        {"TEMA C", 1, 1, 2, 2, 300, 0.217478f, 0.3125f, 0.3125f},
        {"TEMA R", 1, 1, 3, 2, 300, 0.217478f, 0.375f, 0.375f},
        {"no TEMA class", 1, 1, 4, 2, 300, 0.217478f, 0, 0.25f},
        {"code 4, mm", 4, 2, 1, 2, 300, 5.523941f, 8, 8},
        {"code 4, in", 4, 1, 1, 2, 300, 0.217478f, 0.3125f, 0.3125f},
        {"code 4, mm, flat end", 4, 2, 1, 4, 1, 3.017347f, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        const float l = c.units == 1 ? 1.0f : 25.4f;
        units(c.units);
        RUNSET(run::LengthFactor) = l;
        RUNSET(run::ThicknessIncrement) = c.units == 1 ? 0.0625f : 1.0f;
        CURCOD() = c.code;
        DesignCodeSpec() = c.code;
        COMPRSLT.B(23, 2) = 1;  // flat end: sketch 1
        Head h;
        h.k = 5;
        h.type = c.type;
        h.material = 1510;
        h.stress = 20000;
        h.p = c.p;
        h.di = 19.375f * l;
        h.ca = 0.0625f * l;
        h.tema = c.tema;
        h.run();
        EXPECT_NEAR(w(3), c.treq, 2e-5 * l);
        EXPECT_FLOAT_EQ(w(23), c.minimum);
        EXPECT_FLOAT_EQ(w(4), c.t);
    }
}

TEST_F(CoverThickness, GivenThicknessOfAConeIsRatedAsItStands) {
    // Cone cover, half-angle 30, Do = 24, P = 100, f = 20000, z = 1, CA = 0.0625,
    // carbon plate of form 51: t_req = 100 x 24/40100/cos 30 + 0.0625 = 0.131609.
    // Designed without TEMA class: from tx = 1.1 x 0.0625 the increments 0.125, 0.1875
    // give 0.1875. A given thickness is the thickness, rated on e = t - CA:
    // MAWP = 2 f z e cos 30/(Do - e); below the required 0.131609 (or, under TEMA
    // class B, below the plate minimum 0.3125 of size 24) it is warned of.
    struct Case {
        float tema, tGiven, t, mawp;
        std::vector<Posted> messages;
    };
    const Case cases[] = {
        {4, 0.188f, 0.188f, 182.0959f, {}},   // e 0.1255: 4347.4475/23.8745
        {4, 0.19f, 0.19f, 185.0133f, {}},     // e 0.1275
        {4, 0.2f, 0.2f, 199.6077f, {}},       // e 0.1375
        {4, 0.3f, 0.3f, 346.2279f, {}},       // e 0.2375
        // Covers t_req, which holds the allowance already: no warning.
        {4, 0.15f, 0.15f, 126.7575f, {}},     // e 0.0875
        {4, 0.125f, 0.125f, 90.44652f, {{203, "Warning", 7, 0.131609f, 0.125f}}},  // e 0.0625
        {1, 0.2f, 0.2f, 199.6077f, {{708, "Warning", 7, 0, 0}}},
        {1, 0.375f, 0.375f, 457.0055f, {}},   // e 0.3125
    };
    // The cone of every row: 24 in outside, 30 deg, 1/16 in allowance.
    const auto cone = [] {
        Head h;
        h.k = 7;
        h.type = 6;
        h.q = 30;
        h.material = 1510;
        h.stress = 20000;
        h.dout = 24;
        h.ca = 0.0625f;
        return h;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "TEMA " << c.tema << " given " << c.tGiven);
        start();
        Head h = cone();
        h.tema = c.tema;
        h.tGiven = c.tGiven;
        h.run();
        EXPECT_NEAR(w(3), 0.131609f, 2e-6);
        EXPECT_FLOAT_EQ(w(4), c.t);
        EXPECT_NEAR(w(7), c.mawp, 2e-3);
        EXPECT_FLOAT_EQ(CMPGEO.cone(coneword::Thickness, 1), c.t);
        EXPECT_EQ(posted(), c.messages);
    }
    // Without a given thickness the cone is designed, and rated on e = 0.125:
    // 40000 x 0.125 x cos 30/23.875 = 181.3666.
    start();
    Head h = cone();
    h.run();
    EXPECT_FLOAT_EQ(w(4), 0.1875f);
    EXPECT_NEAR(w(7), 181.3666f, 2e-3);
}

TEST_F(CoverThickness, TorisphericalFourPasses) {
    // Di = 60, CA = 0: Lc = 100 % x 60 = 60, rc = 6 % x 60 = 3.6; f = 17500,
    // z = 1, fb = 20000, P = 100.
    // es = 100 x 60/(35000 - 50) = 0.17167; eb = 0.33910; ey = 0.40053 -> t_req
    // 0.40053 in every pass (E = 1 throughout); steps of 1/16 from 0.0625 give
    // 0.4375. MAWP on 0.4375: Ps 254.28, Py 112.56, Pb 146.55 -> 112.56.
    start();
    Head h;
    h.k = 6;
    h.type = 3;
    h.p = 100;
    h.di = 60;
    h.tMin = 0.0625f;
    h.run();
    EXPECT_NEAR(w(3), 0.40053f, 2e-4);
    EXPECT_NEAR(w(16), 0.40053f, 2e-4);  // pass 1
    EXPECT_NEAR(w(10), 0.40053f, 2e-4);  // pass 2, less x and CA (both 0)
    EXPECT_FLOAT_EQ(w(4), 0.4375f);
    EXPECT_FLOAT_EQ(w(18), 60);
    EXPECT_NEAR(w(19), 3.6f, 1e-5);
    EXPECT_FLOAT_EQ(w(42), 60.4375f);
    EXPECT_FLOAT_EQ(w(12), 1);  // the category raised for the passes comes back
    EXPECT_NEAR(w(7), 112.56f, 0.05);
}

TEST_F(CoverThickness, PipeCapTakesTheLightestScheduleAtLeastTheTemaMinimum) {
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
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellCover, col::CoverType14Mark), 14);
    }
}

TEST_F(CoverThickness, PlateSteppingBeyondOneHundredNinetyTwoIncrements) {
    // Hemisphere on Di, P = 1000, f = 10000: t_req = 1000 Di/39000. From 0.0625
    // the n-th step stands at 0.0625 (n - 1).
    struct Case {
        float di, t;
        std::vector<Posted> messages;
    };
    const Case cases[] = {
        // 468 -> 12.0: reached at step 193 -> message 202 with 12.
        {468, 12, {{202, "Limit", 7, 12, 0}}},
        // 464.1 -> 11.9: 11.9375 at step 192 -> none.
        {464.1f, 11.9375f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Di " << c.di);
        start();
        Head h;
        h.k = 7;
        h.type = 7;
        h.stress = 10000;
        h.p = 1000;
        h.di = c.di;
        h.tMin = 0.0625f;
        h.run();
        EXPECT_FLOAT_EQ(w(4), c.t);
        EXPECT_EQ(posted(), c.messages);
    }
}

TEST_F(CoverThickness, PlateSteppingStopsAtItsBound) {
    // Hemisphere on Di = 10 at P = 39999 just under 4SE (40000): t_req = 39999 x
    // 10/(40000 - 39999) = 399990, beyond 10000 steps of 1/16 from 0.0625.
    start();
    Head h;
    h.k = 7;
    h.type = 7;
    h.stress = 10000;
    h.p = 39999;
    h.di = 10;
    h.tMin = 0.0625f;
    h.run();
    const std::vector<std::string>& lines = host_.rec().progress;
    EXPECT_NE(std::find(lines.begin(), lines.end(), " B_BCOVX - stopped after 10000 passes"), lines.end());
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{202}));
}

TEST_F(CoverThickness, GivenThicknessJustBelowTheRequiredOne) {
    // Hemisphere on Di = 199.5, P = 100, f = 10000: t_req = 19950/39900 = 0.5.
    struct Case {
        float tGiven;
        std::vector<Posted> messages;
    };
    const Case cases[] = {
        {0.4999f, {}},
        {0.499f, {{203, "Warning", 7, 0.5f, 0.499f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "given " << c.tGiven);
        start();
        Head h;
        h.k = 7;
        h.type = 7;
        h.stress = 10000;
        h.di = 199.5f;
        h.tGiven = c.tGiven;
        h.tMin = 0.0625f;
        h.run();
        EXPECT_FLOAT_EQ(w(3), 0.5f);
        EXPECT_EQ(posted(), c.messages);
    }
}

TEST_F(CoverThickness, ConeJunctionWithTheFrontHeadCylinder) {
    // Cone on component 5, alpha 30, Do 40, P 100, f 10000, z 1, CA 0.0625, given
    // 0.375 taken as the thickness. t_req = 100 x 40/20100/cos 30 + 0.0625 = 0.29229,
    // e_cone = t_req - CA = 0.229791, margin t - t_req = 0.082709.
    // Cylinder 2: D 24, t 0.375, e_r 0.12: corroded 0.3125, Dm = 24 - 0.3125 = 23.6875.
    start();
    MASTARR(comp::FrontHeadCylinder, col::OutsideDiameter) = 24;
    MASTARR(comp::FrontHeadCylinder, col::Thickness) = 0.375f;
    MASTARR(comp::FrontHeadCylinder, 28) = 0.12f;
    MASTARR(comp::ShellCylinder, col::OutsideDiameter) = 30;
    MASTARR(63, col::OutsideDiameter) = 24;  // a nozzle at the small end
    MASTARR(63, col::NozzleLocation) = 1;
    MASTARR(63, col::NozzleOrientation) = 360;
    CMPGEO.cylinder(2).hotMawp = 250;
    Head h;
    h.k = 5;
    h.type = 6;
    h.q = 30;
    h.stress = 10000;
    h.dout = 40;
    h.ca = 0.0625f;
    h.tGiven = 0.375f;
    h.override = 1;
    h.run();
    EXPECT_FLOAT_EQ(w(4), 0.375f);
    EXPECT_NEAR(w(3), 0.29229f, 1e-4);
    // The small end on the nozzle's 24 in: 100 x 24/20100/cos 30 + 0.0625.
    EXPECT_NEAR(HDWORK.smallEndThickness, 0.20037f, 1e-4);
    struct Word {
        int n;
        float value;
    };
    const Word words[] = {
        {99, 0.375f},      {74, 0.12f},        {87, 0.3125f},     {46, 0.082709f},  // ea, t - t_req
        {43, 0.3125f},     {53, 0.375f},       {69, 23.6875f},    {68, 0.011425f},  // 0.3125 cos 30/Dm
        {42, 0.229791f},   {75, 0.229791f},  // e_cone
        {21, 1.100542f},   {73, 0.130345f},  // beta after 21 passes, e_j = P Dm beta/2f
        {39, 0.229791f},   {70, 0.130345f},    {72, 2.507038f},   {71, 1.757145f},  // sqrt(Dm e2/cos 30)
        {77, 3.509853f},   {76, 2.460003f},    {83, 0.3125f},     {86, 0.3125f},
        {84, 0.3125f},     {85, 0.3125f},      {82, 0.657653f},   // beta at e = 0.3125
        {79, 136.3820f},   {80, 136.3820f},  // 2fz 0.3125 cos 30/(40 - 0.3125)
        {81, 401.2030f},   {78, 250},          {88, 136.3820f},
    };
    for (const Word& word : words) {
        EXPECT_NEAR(r3(word.n), word.value, std::fabs(word.value) * 2e-5 + 2e-6) << "r3 w" << word.n;
    }
    EXPECT_NEAR(w(7), 136.382f, 0.01);
    EXPECT_FLOAT_EQ(CMPGEO.cone(coneword::Thickness, 1), 0.375f);
    EXPECT_FLOAT_EQ(CMPGEO.cone(coneword::HalfAngle, 1), 30);
    EXPECT_FLOAT_EQ(CMPGEO.cone(coneword::LargeDiameter, 1), 40);
    EXPECT_FLOAT_EQ(CMPGEO.cone(coneword::Corrosion, 1), 0.0625f);
    EXPECT_FLOAT_EQ(CMPGEO.cone(coneword::DesignPressure, 1), 100);
    EXPECT_FLOAT_EQ(CMPGEO.cone(coneword::Stress, 1), 10000);
    EXPECT_EQ(CMPGEO.lastCone, 1);
}

TEST_F(CoverThickness, ConeJunctionRatesTheConeAndPrintsThicknessesWithoutAllowances) {
    // 30 deg cone cover (5) on cylinder 2 of the same outside diameter Do;
    // cos 30 = 0.866025, beta(e) = sqrt(Dm/e) tan 30/(1 + 1/sqrt(cos 30))/3 - 0.15
    // = 0.092774 sqrt(Dm/e) - 0.15, Dm = Do - (t_j - CA).
    // e_cone = P Do/(2fz + P)/cos 30, t_req = e_cone + CA, margin = t - t_req,
    // e_j = P Dm beta/(2f) at its fixed point, e2 = max(e_cone, e_j),
    // l2 = sqrt(Dm e2/cos 30); the junction carries 2 f e/(Dm beta(e)) on
    // e = min(t - CA, t_j - CA); cold and new on e + CA and Dm - CA with Sa.
    // 5 bar (SI, f = Sa = 150, z 1, Do 1000, CA 2, t_j 6, Dm 996):
    //   e_cone = 500/300.5/0.866025 = 1.921299, e_j = 2.705585 (beta 1.629871),
    //   l2 = sqrt(996 x 2.705585/0.866025) = 55.7821.
    //   Given 4: e = 2, beta 1.920164: 600/(996 x 1.920164) = 0.313728 < 0.5,
    //   below the cone's 2 x 150 x 2 x 0.866025/998 = 0.520657; new: e 4, Dm 994,
    //   beta 1.312356: 1200/(994 x 1.312356) = 0.919905 (cone new
    //   2 x 150 x 4 x 0.866025/996 = 1.043404). The cone limits (2 < 4): 203
    //   with e_j + CA = 4.705585, and the host hears of the junction.
    //   Designed: 2.2 -> 3 -> 4 covers t_req 3.921299; the junction wants more,
    //   5 mm gives e = 3: 900/(996 x 1.540282) = 0.586655 >= 0.5; cone
    //   2 x 150 x 3 x 0.866025/997 = 0.781768 (new on 5: 1.305566; junction new
    //   e 5, Dm 994, beta 1.157971: 1500/(994 x 1.157971) = 1.303188).
    // 50 psi (f = Sa = 20015, z 0.85, Do 24, CA 0.125, t_j 0.3125, Dm 23.8125), given
    //   0.3125: e_cone = 1200/34075.5/0.866025 = 0.040664, t_req 0.165664, margin
    //   0.146836, e_j = 0.053662 governs e2, l2 = 1.214699; e = 0.1875:
    //   7505.625/(23.8125 x 0.895423) = 352.009 above the cone's 232.023.
    // 300 psi (t_j 0.375, Dm 23.75), designed 0.375: e_cone = 7200/34325.5/0.866025
    //   = 0.242206 governs e2 over e_j 0.169024, t_req 0.367206, margin 0.007794,
    //   l2 = sqrt(23.75 x 0.242206/0.866025) = 2.577264; e = 0.25: 558.715, the
    //   cone's 310.178 governs.
    struct Case {
        const char* what;
        float units, p, f, z, dout, ca, tj, tGiven;
        float t, eCone, margin, ej, e2, l2, junction, design, ambient;
        std::vector<std::int64_t> messages;
    };
    const Case cases[] = {
        {"5 bar, given 4 mm", 2, 0.5f, 150, 1, 1000, 2, 6, 4, 4, 1.921299f, 0.078701f, 2.705585f, 2.705585f,
         55.7821f, 0.313728f, 0.313728f, 0.919905f, {203}},
        {"5 bar, designed", 2, 0.5f, 150, 1, 1000, 2, 6, 0, 5, 1.921299f, 1.078701f, 2.705585f, 2.705585f,
         55.7821f, 0.586655f, 0.586655f, 1.303188f, {}},
        {"50 psi, given 0.3125 in", 1, 50, 20015, 0.85f, 24, 0.125f, 0.3125f, 0.3125f, 0.3125f, 0.040664f,
         0.146836f, 0.053662f, 0.053662f, 1.214699f, 352.009f, 232.023f, 388.746f, {}},
        {"300 psi, designed", 1, 300, 20015, 0.85f, 24, 0.125f, 0.375f, 0, 0.375f, 0.242206f, 0.007794f,
         0.169024f, 0.242206f, 2.577264f, 558.715f, 310.178f, 467.729f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        const bool si = c.units == 2;
        units(c.units);
        RUNSET(run::LengthFactor) = si ? 25.4f : 1.0f;
        RUNSET(run::ThicknessIncrement) = si ? 1.0f : 0.0625f;
        RUNSET(run::DesignPass) = 1;
        MASTARR(comp::FrontHeadCylinder, col::OutsideDiameter) = c.dout;
        MASTARR(comp::FrontHeadCylinder, col::Thickness) = c.tj;
        MASTARR(comp::FrontHeadCylinder, 28) = 0.01f * c.dout;
        CMPGEO.cylinder(2).hotMawp = 10 * c.p;
        Head h;
        h.k = 5;
        h.type = 6;
        h.q = 30;
        h.material = si ? 1520 : 1530;
        h.stress = c.f;
        h.e = c.z;
        h.p = c.p;
        h.dout = c.dout;
        h.ca = c.ca;
        h.tGiven = c.tGiven;
        h.run();
        const float tol = si ? 1e-3f : 1e-5f;
        EXPECT_FLOAT_EQ(w(4), c.t);
        EXPECT_NEAR(r3(75), c.eCone, tol) << "econ";
        EXPECT_NEAR(r3(42), c.eCone, tol) << "econ of the formula";
        EXPECT_NEAR(r3(46), c.margin, tol) << "margin";
        EXPECT_NEAR(r3(73), c.ej, tol) << "e_j";
        EXPECT_NEAR(r3(39), c.e2, tol) << "e2";
        EXPECT_NEAR(r3(72), c.l2, 2e-4f * c.l2) << "l2";
        EXPECT_NEAR(r3(81), c.junction, 2e-5f * c.junction) << "junction";
        // The MAWP table and the head block take the lower of cone and junction.
        EXPECT_NEAR(MAWPTAB(5, 3), c.design, 2e-5f * c.design) << "design MAWP";
        EXPECT_NEAR(MAWPTAB(5, 6), c.ambient, 2e-5f * c.ambient) << "ambient MAWP";
        EXPECT_NEAR(CMPGEO.head(1).hotMawp, c.design, 2e-5f * c.design);
        EXPECT_EQ(postedNumbers(), c.messages);
    }
}

TEST_F(CoverThickness, ConeJunctionNeedingBothWallsRaisesThemOrSaysSo) {
    // 30 deg cone cover (5) on its cylinder 2, both 4 mm, 5 bar, f = Sa = 150,
    // z 1, CA 2, SI with a 1 mm increment. The cone by its outside diameter
    // 1008, or by its inside diameter 1000 (the same cone: 1000 + 2 x 4).
    // Cylinder: Do 1008, corroded 4 - 2 = 2, Dm = 1008 - 2 = 1006, its MAWP
    // 2 x 150 x 2/(1008 - 2) = 0.596421, e_r = 0.5 x 1008/300.5 = 1.677205.
    // beta(e) = sqrt(1006/e) tan 30/(1 + 1/sqrt(cos 30))/3 - 0.15
    //         = 0.0927663 sqrt(1006/e) - 0.15;
    // e_j = P Dm beta/(2f) at its fixed point: beta 1.629871, e_j = 2.732750,
    //   so the junction wants e_j + CA = 4.732750 in both walls.
    // Cone: t_req 3.93667 (OD) or 3.93542 (ID) -> 4 mm, ea = 2.
    // Rated on e = min(e1a, e2a): 2 f e/(Dm beta(e)).
    //   e = 2 (4 mm walls): beta 1.930530, 600/(1006 x 1.930530) = 0.308942.
    //   Raising the cone alone leaves e = 2 (the cylinder), the same 0.308942.
    //   e = 3 (both walls 5 mm at the junction): beta 1.548746,
    //   900/(1006 x 1.548746) = 0.577649 >= 0.5.
    // Cone rows 2 f z e cos 30/(Do - e), Do = 1008 either way:
    //   e 2: 519.615/1006 = 0.516516; e 3: 779.423/1005 = 0.775545.
    // Cold and new: cone 2 x 150 x 4 x cos 30/(1008 - 4) = 1.035090; junction on
    //   e + 2 with Dm 1004: e 5: 1500/(1004 x beta(5) 1.164540) = 1.282937,
    //   e 4: 1200/(1004 x 1.319679) = 0.905679.
    // Designed: both walls at the junction take 5 mm, the cone keeps 4 mm;
    // given: the walls stay, message 203 says 4.732750 needed at 4 mm.
    struct Case {
        const char* what;
        float dout, di, tGiven;
        float e1a, e2a, junction, coneEa, coneE2a, block, design, ambient;
        bool warned;
    };
    const Case cases[] = {
        {"by OD, designed", 1008, 0, 0, 3, 3, 0.577649f, 0.516516f, 0.775545f, 0.516516f, 0.516516f, 1.035090f, false},
        {"by OD, given 4 mm", 1008, 0, 4, 2, 2, 0.308942f, 0.516516f, 0.516516f, 0.308942f, 0.308942f, 0.905679f,
         true},
        {"by ID, designed", 0, 1000, 0, 3, 3, 0.577649f, 0.516516f, 0.775545f, 0.516516f, 0.516516f, 1.035090f, false},
        {"by ID, given 4 mm", 0, 1000, 4, 2, 2, 0.308942f, 0.516516f, 0.516516f, 0.308942f, 0.308942f, 0.905679f,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        units(2);
        RUNSET(100) = 25.4f;
        RUNSET(1) = 1;
        RUNSET(4) = 1;
        MASTARR(2, 3) = 1008;
        MASTARR(2, 4) = 4;
        MASTARR(2, 28) = 1.677205f;
        CMPGEO.cylinder(2).hotMawp = 0.596421f;
        Head h;
        h.k = 5;
        h.type = 6;
        h.q = 30;
        h.material = 1520;
        h.stress = 150;
        h.p = 0.5f;
        h.dout = c.dout;
        h.di = c.di;
        h.ca = 2;
        h.tGiven = c.tGiven;
        h.run();
        EXPECT_FLOAT_EQ(w(4), 4) << "the cone keeps its own thickness";
        EXPECT_FLOAT_EQ(w(5), 1008) << "outside diameter";
        EXPECT_NEAR(r3(73), 2.732750f, 1e-4f) << "e_j";
        EXPECT_NEAR(r3(86), 2, 1e-5f) << "cylinder available";
        EXPECT_NEAR(r3(87), 2, 1e-5f) << "cone available";
        EXPECT_NEAR(r3(83), c.e1a, 1e-5f) << "e1a";
        EXPECT_NEAR(r3(84), c.e2a, 1e-5f) << "e2a";
        EXPECT_NEAR(r3(85), std::min(c.e1a, c.e2a), 1e-5f);
        EXPECT_NEAR(r3(81), c.junction, 2e-5f * c.junction) << "junction";
        EXPECT_NEAR(r3(79), c.coneEa, 2e-5f * c.coneEa) << "cone (ea)";
        EXPECT_NEAR(r3(80), c.coneE2a, 2e-5f * c.coneE2a) << "cone (e2a)";
        EXPECT_NEAR(r3(78), 0.596421f, 1e-6f);
        EXPECT_NEAR(r3(88), c.block, 2e-5f * c.block) << "block MAWP";
        EXPECT_NEAR(MAWPTAB(5, 3), c.design, 2e-5f * c.design) << "design MAWP";
        EXPECT_NEAR(MAWPTAB(5, 6), c.ambient, 2e-5f * c.ambient) << "ambient MAWP";
        const std::vector<Posted> said = posted();
        ASSERT_EQ(said.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(said[0].number, 203);
            EXPECT_EQ(said[0].component, 5);
            EXPECT_NEAR(said[0].value1, 4.732750f, 1e-4f) << "e_j + CA in both walls";
            EXPECT_FLOAT_EQ(said[0].value2, 4) << "at the 4 mm given";
        }
    }
}

TEST_F(CoverThickness, DishedHeadsAreRatedColdAndNewOnTheirNewRadii) {
    // 24 in OD, 0.5 in given, CA 0.125, Sa 17500, fb = 30000/1.5 = 20000, z 1.
    // New: Di = 24 - 2 x 0.5 = 23; ellipsoidal R = 0.9 Di = 20.7, r = 0.17 Di = 3.91;
    // torispherical (100 % and 6 % of Do) R = 24, r = 1.44.
    // Ps = 2 f e/(R + 0.5 e), Py = f e/(beta (0.75 R + 0.2 Di)),
    // Pb = 111 fb (e/(0.75 R + 0.2 Di))^1.5 (r/Di)^0.825:
    //   ellipsoidal: lever 20.125, Y = 0.5/20.7 = 0.024155, r/Di = 0.17,
    //     beta 0.549230: Ps 835.32, Py 8750/(0.549230 x 20.125) = 791.62, Pb 2015.2;
    //   torispherical: lever 22.6, Y = 0.020833, r/Di = 0.062609, beta 0.824572:
    //     Ps 721.65, Py 8750/(0.824572 x 22.6) = 469.54, Pb 742.79.
    // (On the corroded radii R 24.125, r 1.565 and Di 23.25 the torispherical
    // head would give 475.47.) The design rating keeps the corroded radii.
    struct Case {
        const char* what;
        float type, ambient;
    };
    const Case cases[] = {{"ellipsoidal", 2, 791.6226f}, {"torispherical", 3, 469.5381f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        Head h;
        h.type = c.type;
        h.dout = 24;
        h.tGiven = 0.5f;
        h.ca = 0.125f;
        h.run();
        EXPECT_NEAR(w(25), c.ambient, 2e-5f * c.ambient);
        if (c.type == 3) {
            EXPECT_NEAR(r3(34), 24.125f, 1e-5f) << "corroded crown radius";
            EXPECT_NEAR(r3(35), 1.565f, 1e-5f) << "corroded knuckle radius";
        }
    }
}

}  // namespace
}  // namespace pyrle::test
