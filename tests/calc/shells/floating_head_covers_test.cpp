// The floating-head cover: dish-only covers (TEMA minimum, thickness and
// pressures worked by hand, the radiography raise, messages 547 and 269, values
// that cannot be computed, the stop flag) and formed covers (the external-
// pressure rounds, the corroded radii, the MAWP entries of component 122).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "calc/shells/driver_calls.h"
#include "calc/shells/floating_head.h"
#include "calc/shared/head_formulas.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/results.h"
#include "support/posted_messages.h"

namespace pyrle::test {
namespace {

// Header (material class, with a plate form), allowable stress, yield strength
// and modulus (millions), the same at every temperature.
struct CoverMaterial {
    float materialClass, allowable, yield, modulus;
};

const std::map<std::int64_t, CoverMaterial>& coverMaterials() {
    static const std::map<std::int64_t, CoverMaterial> m = {
        {1500, {1, 17500, 30000, 30}},  // carbon steel plate
        {1700, {3, 17000, 25000, 28}},  // cladding
    };
    return m;
}

void coverLibrary(float* selector, float*, float*, float*, std::int64_t* material, float*, float* values,
                  std::int64_t* status, char*, std::int32_t) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    const auto it = coverMaterials().find(*material);
    if (it == coverMaterials().end()) {
        *status = 2;
        return;
    }
    *status = 0;
    const CoverMaterial& m = it->second;
    if (*selector == 1.0f) {
        values[0] = static_cast<float>(*material);
        values[3] = 60.0f;  // plate
        values[4] = m.materialClass;
        values[21] = 70000.0f;
        values[24] = 0.3f;
    } else if (*selector == 146.0f) {
        values[0] = m.allowable;
    } else if (*selector == 181.0f) {
        values[0] = m.yield;
    } else if (*selector == 231.0f) {
        values[0] = m.modulus;
    }
}

// A dish-only cover: bore 30 in (crown radius 24), carbon steel, 150 psi inside,
// allowances 1/8 in on either side, in a 30 in shell of TEMA class 1.
struct Dish {
    float radiography = 1, bore = 30, crown = 0;
    std::int64_t materialClass = 1;
    float shellId = 30, tema = 1, stress = 17500, p2 = 150, cs = 0.125f, material = 1500, ct = 0.125f, p1 = 0,
          t = 300, t0 = 70, tg = 0;
    std::int64_t materialNumber = 1500;
    float td = 0, corrodedRadius = 0, boreN = 31;
    void run(WorkRecord& c1, WorkRecord& c2) {
        B_DSHFH({.radiography = radiography, .bore = bore, .givenCrownRadius = crown, .materialClass = materialClass,
                 .shellInsideDiameter = shellId, .temaClass = tema, .stress = stress, .tubePressure = p2,
                 .shellAllowance = cs, .material = material, .tubeAllowance = ct, .shellPressure = p1,
                 .temperature = t, .ambient = t0, .givenThickness = tg, .materialNumber = materialNumber,
                 .dishThickness = td, .corrodedRadius = corrodedRadius, .boreNet = boreN},
                c1, c2);
    }
};

// A formed cover: a hemisphere of 40 in outside diameter, carbon steel, 50 psi
// inside, no allowances, minimum thickness 3/16 in, no TEMA minimum.
struct Formed {
    float stress = 0, p2 = 50, t = 300, radiography = 1, cs = 0, efficiency = 1, material = 1500, tg = 0, di = 0,
          dout = 40, type = 7, crown = 0, knuckle = 0, shape = 0, tema = 4, t2 = 0, tMin = 0.1875f,
          code = 0, ct = 0, p1 = 0, ambient = 70;
    void run(WorkRecord& c1, WorkRecord& c2) {
        B_FORFH({.stress = stress, .tubePressure = p2, .temperature = t, .radiography = radiography,
                 .shellAllowance = cs, .efficiency = efficiency, .material = material, .givenThickness = tg,
                 .insideDiameter = di, .outsideDiameter = dout, .type = type, .crownRadius = crown,
                 .knuckleRadius = knuckle, .shape = shape, .temaClass = tema, .secondTemperature = t2,
                 .minimumThickness = tMin, .code = code, .tubeAllowance = ct,
                 .shellPressure = p1, .ambient = ambient},
                c1, c2);
    }
};

// Doubles for rounds that never settle: the external-pressure step always asks
// for 1 in more than it is given, and the head routine gives what it is asked.
int externalCalls = 0;
void hungryExternal(std::int64_t component, float, float, float, WorkRecord& work) {
    const float thickness = CMPGEO.head(component - 4).thickness;
    ++externalCalls;
    work(98, 1) = thickness + 1.0f;
}
void settledExternal(std::int64_t component, float, float, float, WorkRecord& work) {
    const float thickness = CMPGEO.head(component - 4).thickness;
    ++externalCalls;
    work(98, 1) = thickness;
}
void obligingCover(const HeadWall& head, WorkRecord& work) {
    work(4, 1) = std::max(head.minimumThickness, 0.25f);
    work(24, 1) = 0.2f;
}

class FloatingHeadCovers : public RecordsTest {
protected:
    void TearDown() override {
        driverCalls = defaultDriverCalls();
        RecordsTest::TearDown();
    }
    void SetUp() override {
        RecordsTest::SetUp();
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = coverLibrary;
        host_.apply();
        start();
    }
    // A fresh case: US units, 1/16 in plates, design code 1, MAWP collected.
    void start() {
        fresh(1);
        RUNSET(run::LengthFactor) = 1;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::StandardLengthFactor) = 1;
        RUNSET(run::DesignPass) = 1;
        CURCOD() = 1;
        DesignCodeSpec() = 1;
        cover1_ = WorkRecord{};
        cover2_ = WorkRecord{};
        host_.rec().progress.clear();
        host_.rec().messages.clear();
    }
    float c1(std::int64_t w) { return coverWord1(cover1_, w); }
    float c2(std::int64_t n) { return coverWord2(cover2_, n); }
    std::int64_t progressLines(const std::string& start) {
        const auto& lines = host_.rec().progress;
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }

    WorkRecord cover1_{};
    WorkRecord cover2_{};
};

TEST_F(FloatingHeadCovers, DishTemaMinimumByMaterialTemaClassAndShellSize) {
    struct Case {
        const char* name;
        std::int64_t materialClass;
        float tema, shellId, system, tm;
    };
    const Case cases[] = {
        {"carbon steel, class 3, 30 in: 1/16 + 3/8", 1, 3, 30, 1, 0.4375f},
        {"carbon steel, class 3, 62 in: 1/2 as class 1", 1, 3, 62, 1, 0.5f},
        {"carbon steel, class 1, 62 in", 1, 1, 62, 1, 0.5f},
        {"carbon steel, class 1, 29.5 in: 5/16", 1, 1, 29.5f, 1, 0.3125f},
        {"carbon steel, class 3, 29.5 in: 1/16 + 5/16", 1, 3, 29.5f, 1, 0.375f},
        {"carbon steel, class 2, 40 in: 7/16", 2, 2, 40, 1, 0.4375f},
        {"carbon steel, class 3, 40 in: 1/16 + 7/16", 1, 3, 40, 1, 0.5f},
        {"carbon steel, class 1, 60.5 in: 7/16", 1, 1, 60.5f, 1, 0.4375f},
        {"alloy, 12.5 in: 1/8", 3, 1, 12.5f, 1, 0.125f},
        {"alloy, 13 in: 3/16", 3, 3, 13, 1, 0.1875f},
        {"alloy, 30 in: 1/4", 4, 1, 30, 1, 0.25f},
        {"alloy, 80.5 in: 5/16", 3, 1, 80.5f, 1, 0.3125f},
        {"alloy, 81 in: 3/8", 3, 1, 81, 1, 0.375f},
        {"TEMA class 4: none", 1, 4, 30, 1, 0.0f},
        {"SI: carbon steel, class 3, 762 mm: 7/16 x 25.4", 1, 3, 762, 2, 11.1125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        if (c.system == 2) {
            fresh(2);
            RUNSET(run::LengthFactor) = 25.4f;
            RUNSET(run::StandardLengthFactor) = 25.4f;
            RUNSET(run::ThicknessIncrement) = 1;
            RUNSET(run::DesignPass) = 1;
            CURCOD() = 1;
        }
        Dish d;
        d.materialClass = c.materialClass;
        d.tema = c.tema;
        d.shellId = c.shellId;
        d.p2 = 10;
        d.run(cover1_, cover2_);
        EXPECT_NEAR(c1(23), c.tm, 1e-5f);
    }
}

TEST_F(FloatingHeadCovers, DishWorkedByHand) {
    // R = AINT(0.8 x 30) = 24, R' = 24.125.
    // e = 5 x 150 x 24.125/(6 x 17500) = 0.1723214; t_req = e + 0.125 + 0.125 = 0.4223214
    // TEMA minimum 3/8 (carbon steel, class 1, 30 in): td = 0.4223214, below 1.25: category 1.
    // Rounded to 1/16: 0.4375; no shell-side pressure: te = 0.4375.
    // P_d = 6 x 17500 x (0.4375 - 0.25)/(5 x 24.125) = 163.21244
    // P_a = 6 x 17500 x 0.4375/(5 x 24) = 382.8125
    WorkRecord& flange = COMPRSLT.B;
    flange(57, 1) = 123;  // a flange word the cover must leave alone
    flange(6, 3) = 45;
    MAWPTAB(122, 3) = 777;
    Dish d;
    d.run(cover1_, cover2_);

    EXPECT_FLOAT_EQ(d.td, 0.4375f);
    EXPECT_FLOAT_EQ(d.corrodedRadius, 24.125f);
    EXPECT_FLOAT_EQ(d.radiography, 1);
    EXPECT_FLOAT_EQ(c1(1), 30);
    EXPECT_NEAR(c1(3), 0.4375f, 1e-6f);
    EXPECT_FLOAT_EQ(c1(4), 0.4375f);
    EXPECT_FLOAT_EQ(c1(5), 31);
    EXPECT_FLOAT_EQ(c1(6), 17500);
    EXPECT_FLOAT_EQ(c1(8), 1);
    EXPECT_FLOAT_EQ(c1(9), 0);
    EXPECT_FLOAT_EQ(c1(10), 0);
    EXPECT_FLOAT_EQ(c1(12), 1);
    EXPECT_FLOAT_EQ(c1(13), 0.125f);
    EXPECT_FLOAT_EQ(c1(14), 1500);
    EXPECT_FLOAT_EQ(c1(15), 5);
    EXPECT_FLOAT_EQ(c1(18), 24);
    EXPECT_FLOAT_EQ(c1(22), 24.125f);
    EXPECT_FLOAT_EQ(c1(34), 24.125f);
    EXPECT_FLOAT_EQ(c1(23), 0.375f);
    EXPECT_NEAR(c1(24), 0.4223214f, 2e-6f);
    EXPECT_NEAR(c1(27), 0.4223214f, 2e-6f);  // dish thickness with allowances and (no) thinning
    EXPECT_NEAR(c1(36), 0.1723214f, 2e-6f);  // the dish alone
    EXPECT_FLOAT_EQ(c1(45), 150);
    EXPECT_FLOAT_EQ(c1(46), 300);
    EXPECT_FLOAT_EQ(c1(48), 0.125f);
    EXPECT_FLOAT_EQ(c1(50), 0.4375f);
    EXPECT_FLOAT_EQ(c2(48), 0.4375f);
    EXPECT_EQ(RUNSET(run::FloatingCoverThicker), 0.0f);

    EXPECT_FLOAT_EQ(MAWPTAB(6, 1), 300);
    EXPECT_FLOAT_EQ(MAWPTAB(6, 2), 17500);
    EXPECT_NEAR(MAWPTAB(6, 3), 163.21244f, 2e-3f);
    EXPECT_FLOAT_EQ(MAWPTAB(6, 4), 70);
    EXPECT_FLOAT_EQ(MAWPTAB(6, 5), 17500);
    EXPECT_NEAR(MAWPTAB(6, 6), 382.8125f, 2e-3f);
    EXPECT_FLOAT_EQ(MAWPTAB(122, 1), 300);
    EXPECT_FLOAT_EQ(MAWPTAB(122, 2), 17500);
    EXPECT_FLOAT_EQ(MAWPTAB(122, 3), 777);  // no pressure recorded for 122
    EXPECT_FLOAT_EQ(MAWPTAB(122, 4), 70);
    EXPECT_FLOAT_EQ(MAWPTAB(122, 5), 17500);

    EXPECT_TRUE(postedNumbers().empty());
    EXPECT_TRUE(host_.rec().messages.empty());
    EXPECT_EQ(progressLines(" B_DSHFH - Calculating dish-only heads    6"), 1);
    EXPECT_FLOAT_EQ(CURCMP(), 6);
    // The flange's set B is the caller's again.
    EXPECT_FLOAT_EQ(flange(57, 1), 123);
    EXPECT_FLOAT_EQ(flange(6, 3), 45);
}

TEST_F(FloatingHeadCovers, DishThicknessFollowsTheShellSidePressure) {
    // The worked dish with crown radius R' = 24.125 in the head block, allowances
    // 1/8 + 1/8 off the wall; sigma_e 30000, E 30e6, S = 1.5:
    //   t = 0.4375 (ea 0.1875): Py = 466.3212, Pm = 1.21 x 30e6 x 0.1875^2/24.125^2 = 2192.67,
    //     x = 4.7021, y = 0.533 + 0.015 x 0.2021/0.5 = 0.539063, Pa = 167.58
    //   t = 0.5 (ea 0.25): Py = 621.762, Pm = 3898.09, x = 6.2694, y = 0.565388, Pa = 234.36
    // Hot pressure at 0.5: 6 x 17500 x 0.25/(5 x 24.125) = 217.61658.
    struct Case {
        const char* name;
        float p1, given, t, hot;
        std::vector<std::int64_t> messages;
    };
    const Case cases[] = {
        {"no shell-side pressure", 0, 0, 0.4375f, 163.21244f, {}},
        {"200 psi needs 1/2 in", 200, 0, 0.5f, 217.61658f, {505}},
        {"a given 0.4375 is kept and warned", 200, 0.4375f, 0.4375f, 163.21244f, {512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        Dish d;
        d.p1 = c.p1;
        d.tg = c.given;
        d.run(cover1_, cover2_);
        EXPECT_EQ(postedNumbers(), c.messages);
        EXPECT_FLOAT_EQ(c1(50), c.t);
        EXPECT_FLOAT_EQ(c2(48), c.t);
        EXPECT_FLOAT_EQ(c1(3), c.t);
        EXPECT_FLOAT_EQ(c1(4), c.t);
        EXPECT_FLOAT_EQ(d.td, c.t);
        EXPECT_NEAR(MAWPTAB(6, 3), c.hot, 2e-3f);
        EXPECT_EQ(progressLines(" B_EPCAL"), c.p1 > 0 && c.given == 0 ? 2 : 1);
    }
}

TEST_F(FloatingHeadCovers, ThickDishRaisesTheRadiographyCategory) {
    // Bore 60: R = 48, no allowances, S = 20000, shell 60 in (TEMA minimum 7/16).
    struct Case {
        const char* name;
        float p2, code, word186, cladding;
        float category, factor, returned, required, t, raised94;
    };
    const Case cases[] = {
        // Category 1: 5 x 700 x 48/(6 x 20000) = 1.4 above 1.25; category 2 with 0.85 S:
        // 1.6470588, still above; category 3 with S: 1.4 -> 1.4375, above 1.25: word 94.
        {"to 2 with 0.85 S, then 3 with S", 700, 1, 0, 0, 3, 1, 3, 1.4f, 1.4375f, 1},
        // Cladding 2 in of allowable 17000: category 1: 5 x 500 x 48/120000 = 1.0 plus
        // 2 x (1 - 17000/20000) = 0.3, 1.3 above 1.25; category 2 with 0.85 S = 17000:
        // 120000/102000 = 1.1764706 and no cladding addition: stays at 2 -> 1.1875.
        {"stays at 2 when 0.85 S brings the dish below 1.25", 500, 1, 0, 2, 2, 0.85f, 2, 1.1764706f, 1.1875f, 0},
        // Under code 2 the limit is 999: category 1, recorded as 0.
        {"never raised under code 2", 700, 2, 0, 0, 0, 1, 1, 1.4f, 1.4375f, 0},
        // A run minimum in word 186 keeps the argument as given.
        {"argument kept when word 186 is set", 700, 1, 1, 0, 3, 1, 1, 1.4f, 1.4375f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        CURCOD() = c.code;
        DesignCodeSpec() = c.code;
        RUNSET(run::LeastRadiography) = c.word186;
        if (c.cladding > 0) {
            MASTARR(comp::RearHeadCover, col::CladdingMaterial) = 1700;
            MASTARR(comp::RearHeadCover, col::CladdingThickness) = c.cladding;
        }
        Dish d;
        d.bore = 60;
        d.shellId = 60;
        d.stress = 20000;
        d.p2 = c.p2;
        d.ct = d.cs = 0;
        d.run(cover1_, cover2_);
        EXPECT_FLOAT_EQ(c1(12), c.category);
        EXPECT_FLOAT_EQ(c1(8), c.factor);
        EXPECT_FLOAT_EQ(d.radiography, c.returned);
        EXPECT_NEAR(c1(24), c.required, 2e-6f);
        EXPECT_FLOAT_EQ(c1(4), c.t);
        EXPECT_FLOAT_EQ(d.td, c.t);
        EXPECT_EQ(RUNSET(run::FloatingCoverThicker), c.raised94);
        EXPECT_FLOAT_EQ(c1(10), 0);  // the cladding of the last pass adds nothing
        if (c.cladding > 0) {
            EXPECT_FLOAT_EQ(MASTARR(comp::RearHeadCover, col::CladdingAllowable), 17000);
            // Hot: 6 x 17000 x 1.1875/(5 x 48) = 504.6875; cold: 0.85 x 17500 = 14875,
            // 6 x 14875 x 1.1875/240 = 441.60156
            EXPECT_FLOAT_EQ(MAWPTAB(6, 2), 17000);
            EXPECT_NEAR(MAWPTAB(6, 3), 504.6875f, 1e-3f);
            EXPECT_FLOAT_EQ(MAWPTAB(6, 5), 14875);
            EXPECT_NEAR(MAWPTAB(6, 6), 441.60156f, 1e-3f);
        }
    }
}

TEST_F(FloatingHeadCovers, CategoryBelowTheRunMinimumIsWarnedAndRaised) {
    struct Case {
        float category, word186;
        std::vector<Posted> messages;
        float used;
    };
    for (const Case& c : {Case{1, 2, {{547, "Warning", 6, 0, 0}}, 2}, Case{2, 2, {}, 2}, Case{3, 2, {}, 3}}) {
        SCOPED_TRACE(testing::Message() << "category " << c.category);
        start();
        RUNSET(run::LeastRadiography) = c.word186;
        Dish d;
        d.radiography = c.category;
        d.run(cover1_, cover2_);
        EXPECT_EQ(posted(), c.messages);
        EXPECT_FLOAT_EQ(c1(12), c.used);
        EXPECT_FLOAT_EQ(d.radiography, c.category);  // word 186 set: not handed back
    }
}

TEST_F(FloatingHeadCovers, GivenDishTooThinIsWarned) {
    // Required 0.4375 (C1.3 of the worked case), TEMA minimum 0.375.
    struct Case {
        const char* name;
        float given, flag;
        std::vector<Posted> messages;
    };
    const Case cases[] = {
        {"below the required thickness", 0.375f, 1, {{269, "Warning", 6, 0.4375f, 0.375f}}},
        {"enough", 0.5f, 1, {}},
        {"not checked without MASTARR(comp::RearHeadCover, 19)", 0.375f, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        MASTARR(comp::RearHeadCover, 19) = c.flag;
        Dish d;
        d.tg = c.given;
        d.run(cover1_, cover2_);
        EXPECT_EQ(posted(), c.messages);
        EXPECT_FLOAT_EQ(c1(4), c.given);
        EXPECT_FLOAT_EQ(d.td, c.given);
    }
}

TEST_F(FloatingHeadCovers, GivenDishBelowTheTemaMinimumGetsTheSecondForm) {
    // The required thickness is never below the TEMA minimum, so the second form
    // follows the first; with the poster's memory full both reach the host.
    for (int m = 1; m <= 50; ++m) {
        CURCMP() = 99;
        B_MSGPST(1000 + m, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    }
    posted();
    MASTARR(comp::RearHeadCover, 19) = 1;
    Dish d;
    d.tg = 0.25f;
    d.run(cover1_, cover2_);
    const std::vector<Posted> expected = {{269, "Warning", 6, 0.4375f, 0.25f}, {269, "Warning", 6, 0.375f, 0.25f}};
    EXPECT_EQ(posted(), expected);
}

TEST_F(FloatingHeadCovers, DishThatCannotBeComputedFailsAndKeepsTheThicknessInHand) {
    struct Case {
        const char* name;
        float stress, bore, allowance;
    };
    const Case cases[] = {
        {"no allowable stress", 0, 30, 0.125f},
        {"no crown radius", 17500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        Dish d;
        d.stress = c.stress;
        d.bore = c.bore;
        d.ct = d.cs = c.allowance;
        d.run(cover1_, cover2_);
        const auto& said = host_.rec().messages;
        EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const std::string& m) {
            return m.find("B_DSHFH") != std::string::npos && m.find("cannot be computed") != std::string::npos;
        }));
        EXPECT_TRUE(isNotComputable(c1(3)));
        EXPECT_TRUE(isNotComputable(c1(24)));
        EXPECT_FLOAT_EQ(c1(4), 0.375f);  // the TEMA minimum
        EXPECT_FLOAT_EQ(c1(12), 1);      // no raise on a value that does not exist
        EXPECT_EQ(MAWPTAB(6, 3), 0.0f);  // no hot pressure carried
    }
}

TEST_F(FloatingHeadCovers, StopFlagEndsEachRoutine) {
    {
        SCOPED_TRACE("dish only");
        start();
        RUNSET(run::StopRequest) = 1;
        Dish d;
        d.run(cover1_, cover2_);
        EXPECT_FLOAT_EQ(c1(4), 0.4375f);
        EXPECT_EQ(c1(15), 0.0f);  // no record words, no pressures
        EXPECT_EQ(MAWPTAB(6, 1), 0.0f);
    }
    {
        SCOPED_TRACE("formed");
        start();
        RUNSET(run::StopRequest) = 1;
        Formed f;
        f.run(cover1_, cover2_);
        EXPECT_EQ(progressLines(" B_BCOVX"), 1);
        EXPECT_EQ(progressLines(" B_EPCAL"), 0);
        EXPECT_EQ(f.t2, 0.0f);
        EXPECT_EQ(MAWPTAB(122, 1), 0.0f);
    }
}

TEST_F(FloatingHeadCovers, FormedCoverIsDesignedAgainWhileTheShellSidePressureNeedsMore) {
    // Hemisphere Do 40: B_BCOVX gives the minimum 3/16 (50 psi needs 0.0286).
    // Outside radius 20, sigma_e 30000, E 30e6, S = 1.5:
    //   e = 0.1875: Py = 562.5, Pm = 1.21 x 30e6 x 0.1875^2/400 = 3190.43, x = 5.672,
    //               y = 0.565 - 0.005 x 0.172/0.5 = 0.56328, Pa = 211.2
    //   e = 0.25:   Py = 750, x = 7.56, y = 0.57, Pa = 285
    //   e = 0.3125: Py = 937.5, y = 0.57, Pa = 356.25
    // Thinning 10 %: C1.3 = te x 1.1, rounded up to t. That is more than the
    // head B_BCOVX rated, so the cover is rated once more at t (one more
    // B_BCOVX round) and its external-pressure record is that of t.
    struct Case {
        float p1;
        std::int64_t rounds;
        float te, required, thinning, t;
    };
    for (const Case& c : {Case{15, 2, 0.1875f, 0.20625f, 0.01875f, 0.25f},
                          Case{300, 3, 0.3125f, 0.34375f, 0.03125f, 0.375f}}) {
        SCOPED_TRACE(testing::Message() << "P1 " << c.p1);
        start();
        RUNSET(run::DishAllowancePercent) = 10;
        MAWPTAB(122, 3) = 777;
        MAWPTAB(122, 6) = 888;
        Formed f;
        f.p1 = c.p1;
        f.run(cover1_, cover2_);
        EXPECT_EQ(progressLines(" B_BCOVX - Head/cover calculations - component: 6"), c.rounds);
        EXPECT_EQ(progressLines(" B_FORFH - Calculating tori or hemi heads -     component:     6"), 1);
        EXPECT_FLOAT_EQ(c1(50), c.te);
        EXPECT_FLOAT_EQ(c2(48), c.t);
        EXPECT_NEAR(c1(3), c.required, 1e-6f);
        EXPECT_NEAR(c2(18), c.thinning, 1e-6f);
        EXPECT_FLOAT_EQ(c1(4), c.t);
        // Argument 17 takes the ambient temperature; 122 keeps its pressures,
        // positive in the cover's entries.
        EXPECT_FLOAT_EQ(f.t2, 70);
        EXPECT_FLOAT_EQ(MAWPTAB(122, 1), 300);
        EXPECT_FLOAT_EQ(MAWPTAB(122, 2), 17500);
        EXPECT_FLOAT_EQ(MAWPTAB(122, 3), 777);
        EXPECT_FLOAT_EQ(MAWPTAB(122, 4), 70);
        EXPECT_FLOAT_EQ(MAWPTAB(122, 5), 17500);
        EXPECT_FLOAT_EQ(MAWPTAB(122, 6), 888);
        EXPECT_GT(MAWPTAB(6, 3), 0.0f);
    }
}

TEST_F(FloatingHeadCovers, FormedCoverMawpOf122OnlyWhenCollectedAndWithItsOwnSecondTemperature) {
    struct Case {
        float word4, t2;
        float expected1, expected4;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 100, 300, 100}}) {
        SCOPED_TRACE(testing::Message() << "word 4 " << c.word4 << ", second temperature " << c.t2);
        start();
        RUNSET(run::DesignPass) = c.word4;
        Formed f;
        f.t2 = c.t2;
        f.run(cover1_, cover2_);
        EXPECT_FLOAT_EQ(f.t2, c.t2 > 0 ? c.t2 : 70);
        EXPECT_FLOAT_EQ(MAWPTAB(122, 1), c.expected1);
        EXPECT_FLOAT_EQ(MAWPTAB(122, 4), c.expected4);
    }
}

TEST_F(FloatingHeadCovers, FormedCoverRecordsOnlyNegativePressuresUnder122) {
    // The cover's entries as a head routine left them: -167 hot, 334 cold.
    driverCalls.epcal = settledExternal;
    driverCalls.bcovx = obligingCover;
    MAWPTAB(6, 2) = 17500;
    MAWPTAB(6, 3) = -167;
    MAWPTAB(6, 5) = 17000;
    MAWPTAB(6, 6) = 334;
    MAWPTAB(122, 6) = 888;
    Formed f;
    f.run(cover1_, cover2_);
    EXPECT_FLOAT_EQ(MAWPTAB(122, 1), 300);
    EXPECT_FLOAT_EQ(MAWPTAB(122, 2), 17500);
    EXPECT_NEAR(MAWPTAB(122, 3), -100.0f, 1e-4f);  // -167/1.67
    EXPECT_FLOAT_EQ(MAWPTAB(122, 4), 70);
    EXPECT_FLOAT_EQ(MAWPTAB(122, 5), 17000);
    EXPECT_FLOAT_EQ(MAWPTAB(122, 6), 888);  // min(0, 334/1.67) = 0 leaves it
}

TEST_F(FloatingHeadCovers, RoundsThatNeverSettleStopAtTheirBound) {
    driverCalls.epcal = hungryExternal;
    driverCalls.bcovx = obligingCover;
    {
        SCOPED_TRACE("formed: round k has t = 0.25 + (k - 1), te = t + 1");
        externalCalls = 0;
        Formed f;
        f.run(cover1_, cover2_);
        // The 100 rounds, and the rating of the cover as it is made (te of the
        // last round, above the thickness rated there).
        EXPECT_EQ(externalCalls, 101);
        EXPECT_EQ(progressLines(" B_FORFH - stopped after 100 rounds"), 1);
        EXPECT_FLOAT_EQ(c1(50), 100.25f);
        EXPECT_FLOAT_EQ(c1(3), 100.25f);
        EXPECT_FLOAT_EQ(c1(4), 100.25f);
    }
    {
        SCOPED_TRACE("dish only: round k has t = 0.4375 + (k - 1), te = t + 1");
        start();
        externalCalls = 0;
        Dish d;
        d.run(cover1_, cover2_);
        EXPECT_EQ(externalCalls, 100);
        EXPECT_EQ(progressLines(" B_DSHFH - stopped after 100 rounds"), 1);
        EXPECT_FLOAT_EQ(c1(50), 100.4375f);
        EXPECT_FLOAT_EQ(c1(3), 100.4375f);
        EXPECT_FLOAT_EQ(c1(4), 100.4375f);
        EXPECT_EQ(RUNSET(run::FloatingCoverThicker), 1.0f);
    }
}

TEST_F(FloatingHeadCovers, TorisphericalCoverHandsOnItsCorrodedRadii) {
    // Do 40, crown 100 % and knuckle 6 % of it: 40 and 2.4, plus 1/8 + 1/16.
    Formed f;
    f.type = 3;
    f.ct = 0.125f;
    f.cs = 0.0625f;
    f.tMin = 0.375f;
    f.run(cover1_, cover2_);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearHeadCover, col::GivenShapeValue), 40.1875f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearHeadCover, 19), 2.5875f);
}

}  // namespace
}  // namespace pyrle::test
