// The pressure-area reinforcement of one opening. Every expected value is
// worked from the area formulas by hand: f = 20000 psi for shell, neck and pad,
// increment 1/16 in, a 4.5 in neck of 0.5 in wall.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calc/nozzles/reinforcement.h"
#include "calc/shells/section_store.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle::test {
namespace {

// Allowable stress by material number, the same at every temperature unless
// the material has its own value at the design temperature of 300.
std::map<float, float>& stresses() {
    static std::map<float, float> s;
    return s;
}
std::map<float, float>& hotStresses() {
    static std::map<float, float> s;
    return s;
}
float fakeAllowable(float material, float temperature) {
    if (temperature == 300.0f) {
        const auto hot = hotStresses().find(material);
        if (hot != hotStresses().end()) return hot->second;
    }
    const auto it = stresses().find(material);
    return it == stresses().end() ? 0.0f : it->second;
}

class NozzleNeck : public SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        start();
    }
    void TearDown() override {
        reinforcementCalls = defaultReinforcementCalls();
        SectionTest::TearDown();
    }
    // A clean case: the 4.5 in nozzle 61 with pad row 91 on host.
    void start(float hostComponent = 1) {
        fresh(1.0f);
        ResetReinforcementRun();
        UNITSY() = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        RUNSET(run::TwoInchesOr50mm) = 2.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        stresses() = {{1.0f, 20000.0f}, {2.0f, 20000.0f}};
        hotStresses() = {};
        lbi_ = 0.0f;
        reinforcementCalls.allowable = fakeAllowable;
        CURCMP() = 91;
        MASTARR(comp::FirstNozzle, ZDIMF) = hostComponent;
        hostRec_ = {};
        neck_ = {};
        wall(0.5f, 49.0f);
        neck_(4) = 0.5f;
        neck_(5) = 4.5f;
        neck_(9) = 20000.0f;
        neck_(14) = 2.0f;
        w_ = {};
    }
    // Host wall es, outside diameter De, corrosion 1/8 in.
    void wall(float es, float De) {
        hostRec_(1) = De - 2 * es + 0.25f;
        hostRec_(4) = es;
        hostRec_(5) = De;
        hostRec_(6) = hostRec_(9) = 20000.0f;
        hostRec_(13) = 0.125f;
        hostRec_(14) = 1.0f;
    }
    void run(float p, float epGiven = 0, float dpGiven = 0, float padMaterial = 0, float k = 0,
             std::int64_t c = 61) {
        B_NZNECK(hostRec_, neck_, lbi_, epGiven, dpGiven, padMaterial, 300.0f, p, k, w_, c, status_);
    }

    NozzleRecord hostRec_{};
    NozzleRecord neck_{};
    ReinforcementRecord w_{};
    std::int64_t status_ = -1;
    float lbi_ = 0.0f;
};

TEST_F(NozzleNeck, CylinderOpeningThatBalancesAsGivenGetsNoPad) {
    run(150);
    // Corroded: ec = 0.375, Di = 48.25, ris = 24.125, d = 4.5 - 2(0.5 - 0.125) = 3.75,
    // eb = 0.375; lso = l's = sqrt(48.625 x 0.375) = 4.270173; Afs = 1.601315;
    // Aps = 24.125 (4.270173 + 2.25) = 157.29917; lbo = sqrt(4.125 x 0.375) = 1.243734;
    // Afb = 0.375 (0.375 + 1.243734) = 0.607025; Apb = 1.875 x 1.618734 = 3.035127;
    // Afw = 0.0703125; R = 2.278652 x 19925 = 45402.15; F = 150 x 160.33429 = 24050.14;
    // Pmax = 20000 x 2.278652 / (160.33429 + 1.139326) = 282.2322.
    EXPECT_FLOAT_EQ(w_(nzpad::MeanRadius), 24.125f);
    EXPECT_FLOAT_EQ(w_(nzpad::ShellThickness), 0.375f);
    EXPECT_FLOAT_EQ(w_(nzpad::ShellLengthLimit), 4.2701727f);
    EXPECT_FLOAT_EQ(w_(nzpad::ShellStressArea), 1.6013148f);
    EXPECT_FLOAT_EQ(w_(nzpad::ShellPressureArea), 157.29917f);
    EXPECT_FLOAT_EQ(w_(nzpad::NeckLengthLimit), 1.2437343f);
    EXPECT_FLOAT_EQ(w_(nzpad::NeckStressArea), 0.60702536f);
    EXPECT_FLOAT_EQ(w_(nzpad::NeckPressureArea), 3.0351268f);
    EXPECT_FLOAT_EQ(w_(nzpad::WeldStressArea), 0.0703125f);
    EXPECT_NEAR(w_(nzpad::Resistance), 45402.15f, 0.05f);
    EXPECT_NEAR(w_(nzpad::PressureLoad), 24050.14f, 0.05f);
    EXPECT_NEAR(w_(nzpad::CorrodedMaxPressure), 282.2322f, 0.001f);
    // New and cold: ec = 0.5, ris = 24, d = 3.5, eb = 0.5; lso = sqrt(24.25) = 4.924429;
    // Afs = 2.462214, Aps = 172.18629, lbo = sqrt(2), Afb = 0.957107, Apb = 3.349874,
    // Afw = 0.125; Pmax = 20000 x 3.544321 / (175.53617 + 1.772161) = 399.7919.
    EXPECT_NEAR(w_(nzpad::NewColdMaxPressure), 399.7919f, 0.001f);
    EXPECT_FLOAT_EQ(w_(nzpad::OpeningDiameter), 3.75f);
    EXPECT_FLOAT_EQ(w_(nzpad::OpeningRatio), 3.75f / 48.25f);
    EXPECT_FLOAT_EQ(w_(nzpad::RatioLimit), 1.0f);
    EXPECT_FLOAT_EQ(w_(nzpad::PadThickness), 0.0f);
    EXPECT_FLOAT_EQ(w_(nzpad::RaisedNeckThickness), 0.0f);
    EXPECT_FLOAT_EQ(MASTARR(91, ZTKS), 0.0f);
    EXPECT_FLOAT_EQ(neck_(4), 0.5f);
    EXPECT_EQ(status_, 0);
    EXPECT_TRUE(postedNumbers().empty());
    // MAWP: design temperature, pad stress (none), both pressures, ambient 70 F.
    EXPECT_FLOAT_EQ(MAWPTAB(91, 1), 300.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(91, 2), 0.0f);
    EXPECT_NEAR(MAWPTAB(91, 3), 282.2322f, 0.001f);
    EXPECT_FLOAT_EQ(MAWPTAB(91, 4), 70.0f);
    EXPECT_NEAR(MAWPTAB(91, 6), 399.7919f, 0.001f);
}

TEST_F(NozzleNeck, PadIsWidenedToTheLimitThenThickened) {
    run(400, 0, 0, 1);
    // Balance needs Afp + e'p^2/2 >= 400 x 160.33429 / 19800 - 2.278652 = 0.960433.
    // From 1/8 x 2 in the pad widens by 1/16 while narrower than lso - 1/16 = 4.207673:
    // 4.25 in (Afp 0.531); then 3/16 in (0.814), then 1/4 in: 1.0625 + 0.03125 = 1.09375.
    EXPECT_FLOAT_EQ(w_(nzpad::PadWidth), 4.25f);
    EXPECT_FLOAT_EQ(w_(nzpad::PadThickness), 0.25f);
    EXPECT_FLOAT_EQ(w_(nzpad::PadOutsideDiameter), 13.0f);
    EXPECT_FLOAT_EQ(MASTARR(91, ZTKS), 0.25f);
    EXPECT_FLOAT_EQ(MASTARR(91, ZOD), 13.0f);
    EXPECT_FLOAT_EQ(w_(nzpad::PadStress), 20000.0f);
    EXPECT_FLOAT_EQ(w_(nzpad::PadMaterial), 1.0f);
    EXPECT_FLOAT_EQ(w_(nzpad::PadFactor), 1.0f);
    EXPECT_FLOAT_EQ(w_(nzpad::PadLength), 4.25f);
    EXPECT_FLOAT_EQ(w_(nzpad::PadStressArea), 1.0625f);
    // R = 19800 x 3.372402 = 66773.57 against F = 64133.72.
    EXPECT_NEAR(w_(nzpad::CorrodedMaxPressure), 416.2933f, 0.001f);
    EXPECT_NEAR(w_(nzpad::NewColdMaxPressure), 521.5559f, 0.001f);
    EXPECT_FLOAT_EQ(neck_(4), 0.5f);
    EXPECT_TRUE(postedNumbers().empty());
    EXPECT_FLOAT_EQ(MAWPTAB(91, 2), 20000.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(91, 5), 20000.0f);
}

TEST_F(NozzleNeck, GivenPadIsNeitherResizedNorHelpedByTheNeck) {
    // 8 in x 1/4 in: Afp = 1.75 x 0.25 + 1/32 = 0.46875, short of 0.960433.
    run(400, 0.25f, 8.0f, 1);
    EXPECT_FLOAT_EQ(w_(nzpad::GivenPadThickness), 0.25f);
    EXPECT_FLOAT_EQ(w_(nzpad::PadWidth), 1.75f);
    EXPECT_FLOAT_EQ(w_(nzpad::PadOutsideDiameter), 8.0f);
    EXPECT_FLOAT_EQ(MASTARR(91, ZTKS), 0.25f);
    EXPECT_FLOAT_EQ(neck_(4), 0.5f);
    EXPECT_FLOAT_EQ(w_(nzpad::RaisedNeckThickness), 0.0f);
    EXPECT_NEAR(w_(nzpad::CorrodedMaxPressure), 339.7980f, 0.001f);
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{723});
}

// Each condition takes its own stresses: new and cold those at 70 F, corroded
// those at the design temperature, each with the smaller of shell and neck or
// pad. The 8 in x 1/4 in pad of the test above at P = 150, where F = 24050.14
// (corroded) and 26330.43 (new) fall short of R:
//   corroded Afs + Afw = 1.7028775, Afp = 0.4375, Afb = 0.607025, Aps + Apb +
//   (sum 2.7474026)/2 = 161.70799;
//   new Afs + Afw = 2.618464, Afp = 0.4375, Afb = 0.957107, denominator with
//   (sum 4.0130712)/2 = 177.54270.
// A weaker neck and pad: Pmax = (15000 x 0.607025 + 12000 x 0.4375 + 18000 x
//   1.7028775) / 161.70799 = 278.3237; new (17000, 16000, 20000): 426.0389.
// Both stronger than the shell: Pmax = fs x sum / denominator: 14000 x 2.7474026
//   / 161.70799 = 237.8586, new 15000 x 4.0130712 / 177.54270 = 339.0512;
//   R = 13925 x 2.7474026.
// A pad of the shell's plate takes the shell's own stresses times the pad
//   factor 0.9: fp = 16200, fpA = 18000; Pmax 300.9483 and 447.1399.
TEST_F(NozzleNeck, EachConditionTakesItsOwnStresses) {
    struct Case {
        const char* what;
        float hostA, host9, hostHot, neckA, neck9, pad, padA, padHot, factor;
        float fs, fb, fp, fob, fop, r, pCorroded, pNew, fpA;
    };
    const Case cases[] = {
        {"weaker neck and pad", 20000, 18000, 18000, 17000, 15000, 3, 16000, 12000, 0,
         18000, 15000, 12000, 15000, 12000, 44801.12f, 278.3237f, 426.0389f, 16000},
        {"stronger neck and pad", 15000, 14000, 14000, 20000, 19000, 3, 21000, 20000, 0,
         14000, 19000, 20000, 14000, 14000, 38257.58f, 237.8586f, 339.0512f, 21000},
        {"pad of the shell's plate", 20000, 18000, 17500, 20000, 20000, 1, 0, 0, 0.9f,
         18000, 20000, 16200, 18000, 16200, 48459.69f, 300.9483f, 447.1399f, 18000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        start();
        stresses() = {{1.0f, k.hostA}, {2.0f, k.neckA}, {3.0f, k.padA}};
        hotStresses() = {{1.0f, k.hostHot}, {3.0f, k.padHot}};
        hostRec_(9) = k.host9;
        neck_(9) = k.neck9;
        MASTARR(91, 27) = k.factor;
        run(150, 0.25f, 8.0f, k.pad);
        EXPECT_FLOAT_EQ(w_(nzpad::ShellStress), k.fs);
        EXPECT_FLOAT_EQ(w_(nzpad::NozzleStress), k.fb);
        EXPECT_FLOAT_EQ(w_(nzpad::PadStress), k.fp);
        EXPECT_FLOAT_EQ(w_(nzpad::NozzleStressAtShell), k.fob);
        EXPECT_FLOAT_EQ(w_(nzpad::PadStressAtShell), k.fop);
        EXPECT_FLOAT_EQ(w_(nzpad::PadFactor), k.factor > 0 ? k.factor : 1.0f);
        EXPECT_NEAR(w_(nzpad::Resistance), k.r, 0.05f);
        EXPECT_NEAR(w_(nzpad::CorrodedMaxPressure), k.pCorroded, 0.001f);
        EXPECT_NEAR(w_(nzpad::NewColdMaxPressure), k.pNew, 0.001f);
        EXPECT_FLOAT_EQ(MAWPTAB(91, 5), k.fpA);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

TEST_F(NozzleNeck, WithoutPadTheNeckGrowsUpToTheShellWall) {
    // Shell of 0.75 in; corroded Pmax by neck wall: 0.5625 -> 470.53, 0.625 -> 487.35,
    // 0.6875 -> 504.85, 0.75 -> 522.95.
    struct Case {
        float p, neck;
        bool short_;
    };
    for (const Case& k : {Case{480, 0.625f, false}, Case{600, 0.75f, true}}) {
        SCOPED_TRACE(k.p);
        start();
        INPARR(in::ShellNozzleStandard) = 2;
        wall(0.75f, 49.0f);
        run(k.p);
        EXPECT_EQ(status_, 2);
        EXPECT_FLOAT_EQ(neck_(4), k.neck);
        EXPECT_FLOAT_EQ(w_(nzpad::RaisedNeckThickness), k.neck);
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzle, ZTKS), k.neck);
        EXPECT_FLOAT_EQ(MASTARR(91, ZTKS), 0.0f);
        EXPECT_FLOAT_EQ(w_(nzpad::PadThickness), 0.0f);
        EXPECT_EQ(postedNumbers(), k.short_ ? std::vector<std::int64_t>{723} : std::vector<std::int64_t>{});
    }
}

// Whether the job asks for no pad is read from item 1606 for openings in the
// channel, the rear-head cylinder and the head covers, from 1605 for the shell,
// its cover and the expansion joints, and from neither elsewhere.
TEST_F(NozzleNeck, NoPadItemByHostOfTheOpening) {
    const std::pair<float, std::int64_t> cases[] = {
        {1, 5}, {2, 6}, {3, 6}, {4, 5}, {5, 6}, {6, 6}, {7, 5}, {115, 5}, {116, 5}, {117, 5}, {8, 0}, {0, 0},
    };
    for (const auto& [host, status] : cases) {
        SCOPED_TRACE(host);
        start(host);
        INPARR(in::ShellNozzleStandard) = 5;
        INPARR(in::TubeNozzleStandard) = 6;
        run(150);
        EXPECT_EQ(status_, status);
    }
}

TEST_F(NozzleNeck, MeanRadiusAndRatioLimitByHost) {
    // Di = 40.75 - 2 x 0.375 = 40 in the corroded condition.
    struct Case {
        float host, type;
        float ris, limit, cone;
    };
    const Case cases[] = {
        {1, 0, 20.0f, 1.0f, 0},
        {5, 2, 36.0f, 0.6f, 0},      // 0.02 x 40 + 0.44 x 1600 / 20
        {6, 3, 39.875f, 0.6f, 0},    // crown radius 40 less the corrosion
        {5, 7, 20.0f, 0.6f, 0},
        {6, 5, 20.0f, 0.6f, 0},
        {5, 6, 20.0f, 1.0f, 0},
        // Dm = 0.75 + (40 + 30)/2 = 35.75; ris = 35.75 / (2 cos 30) - 0.375.
        {2, 25, 20.265272f, 1.0f, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "host " << k.host << " type " << k.type);
        start(k.host);
        wall(0.5f, 40.75f);
        const auto h = static_cast<std::int64_t>(k.host);
        MASTARR(h, ZTYP) = k.type;
        MASTARR(h, 19) = 40.0f;
        CMPGEO.cone(coneword::HalfAngle, 1) = 30.0f;
        MASTARR(118, 20) = 40.0f;
        MASTARR(118, 21) = 30.0f;
        run(10);
        EXPECT_NEAR(w_(nzpad::MeanRadius), k.ris, 1e-4f);
        EXPECT_FLOAT_EQ(w_(nzpad::RatioLimit), k.limit);
        EXPECT_FLOAT_EQ(w_(nzpad::OnCone), k.cone);
        if (k.cone > 0) {
            EXPECT_FLOAT_EQ(w_(nzpad::ConeHalfAngle), 30.0f);
            EXPECT_FLOAT_EQ(w_(nzpad::RatioReference), 35.75f);
        }
    }
}

TEST_F(NozzleNeck, EllipsoidalCoverOpening) {
    start(5);
    wall(0.5f, 40.75f);
    MASTARR(comp::FrontHeadCover, ZTYP) = 2;
    run(150);
    // ris = 36; lso = sqrt(72.375 x 0.375) = 5.209666, l's = sqrt(40.375 x 0.375) = 3.891096;
    // Afs = 1.459161; Aps = 36 x 6.141096 = 221.07944; Afb, Apb, Afw as on the cylinder;
    // Pmax = 20000 x 2.136499 / (224.11457 + 1.068249) = 189.7568. Ratio d / De.
    EXPECT_FLOAT_EQ(w_(nzpad::ShellLength), 3.8910956f);
    EXPECT_NEAR(w_(nzpad::ShellPressureArea), 221.07944f, 0.001f);
    EXPECT_NEAR(w_(nzpad::CorrodedMaxPressure), 189.7568f, 0.001f);
    EXPECT_FLOAT_EQ(w_(nzpad::OpeningRatio), 3.75f / 40.75f);
    EXPECT_TRUE(postedNumbers().empty());
}

TEST_F(NozzleNeck, OpeningRatioIsJudgedOnItsOwnHost) {
    // A 28 in neck: d = 27.25. On the ellipsoidal cover 27.25 / 40.75 = 0.6687 > 0.6.
    start(5);
    wall(0.5f, 40.75f);
    MASTARR(comp::FrontHeadCover, ZTYP) = 2;
    MASTARR(comp::RearHeadCover, ZTYP) = 6;
    MASTARR(62, ZDIMF) = 6;
    neck_(5) = 28.0f;
    run(10);
    const auto messages = posted();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 902);
    EXPECT_EQ(messages[0].component, 91);
    EXPECT_NEAR(messages[0].value1, 27.25f / 40.75f, 1e-5f);
    EXPECT_NEAR(messages[0].value2, 0.6f, 1e-5f);
    // The next opening, on the conical cover, is judged as on a cylinder:
    // 27.25 / 40 = 0.68 against 1.0, not against the cover's 0.6 before it.
    CURCMP() = 92;
    run(10, 0, 0, 0, 0, 62);
    EXPECT_FLOAT_EQ(w_(nzpad::RatioLimit), 1.0f);
    EXPECT_FLOAT_EQ(w_(nzpad::OpeningRatio), 27.25f / 40.0f);
    EXPECT_TRUE(posted().empty());
}

TEST_F(NozzleNeck, NothingToBalanceGivesNoBalanceAndNoNan) {
    struct Case {
        const char* what;
        float es, De, en, de, inc, epGiven;
    };
    const Case cases[] = {
        {"zero diameters", 0, 0, 0, 0, 0.0625f, 0},
        {"zero increment", 0.5f, 49, 0.5f, 4.5f, 0, 0},
        {"neck not above the corrosion", 0.5f, 49, 0.1f, 4.5f, 0.0625f, 0.25f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        start();
        wall(k.es, k.De);
        neck_(4) = k.en;
        neck_(5) = k.de;
        RUNSET(run::ThicknessIncrement) = k.inc;
        run(1000, k.epGiven);
        for (int word : {406, 412, 414, 416, 421, 425, 426, 427, 428, 434, 435, 472}) {
            EXPECT_TRUE(std::isfinite(w_(word))) << "word " << word;
        }
        const auto numbers = postedNumbers();
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), 723), numbers.end());
    }
}

// A flat front-head cover of stored kind, diameter 30, C = 0.3, Pc = 150, the
// required thickness without opening e0 = 2. The neck's wall in the opening
// area is its corroded analysis thickness eb = 0.5 - 0.125 = 0.375, and te is
// what its pressure needs (its cylinder's net thickness, here 0.375 as well):
// lo = 0.8 sqrt(4.125 x 0.375) = 0.994987, A = 2 x 0.375 = 0.75, A' = 0.75,
// d' = 4.5 - 2 x 0.75/2 = 3.75. (Before, both came from two words nothing
// wrote: 0, no credit, d' = 4.5.)
class FlatCoverOpening : public NozzleNeck {
protected:
    void cover(float type, float kind, float offset, float given = 0) {
        start(5);
        wall(2.0f, 30.0f);
        MASTARR(comp::FrontHeadCover, ZTYP) = type;
        MASTARR(comp::FrontHeadCover, ZTKS) = 2.0f;
        MASTARR(comp::FirstLiftingLug, col::GivenCoverThickness) = given;
        MASTARR(51, ZDIMH) = offset;
        CMPGEO.head(1).requiredThickness = 2.0f;
        CMPGEO.head(1).outsideDiameter = 40.0f;
        CMPGEO.nozzle(1).requiredThickness = 0.375f;
        store(5, kind, 30.0f, 0.3f, 150.0f);
    }
    static void store(std::int64_t component, float kind, float dc, float factor, float pc) {
        COMPRSLT.B = {};
        COMPRSLT.B(4, 1) = 2.0f;
        COMPRSLT.B(23, 2) = kind;    // word 123
        COMPRSLT.B(15, 3) = factor;  // word 215
        COMPRSLT.B(31, 3) = dc;      // word 231
        COMPRSLT.B(36, 3) = pc;      // word 236
        std::int64_t status = 0;
        DSKIO(2, 1, 5, component, status);
    }
    static float stored(std::int64_t component, int word) {
        std::int64_t status = 0;
        DSKIO(1, 0, 0, component, status);
        return COMPRSLT.A((word - 1) % 100 + 1, (word - 1) / 100 + 1);
    }
};

TEST_F(FlatCoverOpening, RequiredThicknessByY1AndY2) {
    struct Case {
        const char* what;
        float type, offset;
        float y1, y2, e, rounded;
    };
    const Case cases[] = {
        // j = 16: Y1 = cbrt(16 / 12.25) = 1.093104; Y2 = sqrt(30 / 26.25) = 1.069045;
        // e = max(2.186207, 0.3 x 1.069045 x 30 x sqrt(150 / 20000) = 0.833238);
        // c + e = 2.311207 -> 2.3125.
        {"kind 3", 4, 8, 1.0931035f, 1.0690450f, 2.1862071f, 2.3125f},
        // j = 2 is not above d': Y1 = 2, e = 4.
        {"near the centre", 4, 1, 2.0f, 1.0690450f, 4.0f, 4.125f},
        // A plain cover: Y2 on the side's cover diameter 40 = sqrt(40/36.25) =
        // 1.050451, e = Y2 e0 = 2.100903.
        {"plain", 1, 8, 1.0931035f, 1.0504515f, 2.1009029f, 2.25f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        cover(k.type, 3, k.offset);
        run(150);
        EXPECT_FLOAT_EQ(w_(nzpad::NeckThickness), 0.375f);    // te
        EXPECT_FLOAT_EQ(w_(nzpad::NeckThicknessEb), 0.375f);  // eb
        EXPECT_FLOAT_EQ(w_(nzpad::CoverOpeningArea), 0.75f);
        EXPECT_FLOAT_EQ(w_(nzpad::EquivalentDiameter), 3.75f);
        EXPECT_FLOAT_EQ(w_(nzpad::FactorY1), k.y1);
        EXPECT_FLOAT_EQ(w_(nzpad::FactorY2), k.y2);
        EXPECT_FLOAT_EQ(w_(nzpad::OpeningCoverThickness), k.e);
        EXPECT_FLOAT_EQ(w_(nzpad::RatioLimit), 1.0f);
        EXPECT_FLOAT_EQ(stored(5, 3), 0.125f + k.e);
        EXPECT_FLOAT_EQ(stored(5, 4), k.rounded);
        EXPECT_FLOAT_EQ(stored(5, 467), k.e);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCover, ZTKS), k.rounded);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

// An inner projection adds li = 0.8 sqrt((d + te) eb); a set-in neck (pad code
// 2) counts only (eb - te) lo and is taken off d. With te = 0.25, eb = 0.375
// and d = 3.75: li = 0.8 sqrt(1.5) = 0.979796, lo = 0.994987; A = 2.979796 x
// 0.375 + 0.125 x lo = 1.241797 or 0.124373 set in. A neck of 15000 on the
// cover's 20000 counts three quarters: A' = 0.931348, d' = 4.5 - A' = 3.568652;
// set in A' = 0.093280, d' = 3.75 - A' = 3.656720.
// A projection of 0.5 reaches less far than 0.979796 and counts its own
// length: A = 2.5 x 0.375 + 0.124373 = 1.061873, A' = 0.796405, d' = 3.703595
// (a set-in neck counts no inner projection either way).
TEST_F(FlatCoverOpening, OpeningAreaByProjectionAndPadCode) {
    struct Case {
        float k, lbi;
        float li, area, credited, equivalent;
    };
    for (const Case& k : {Case{0, 1.0f, 0.97979590f, 1.2417969f, 0.93134767f, 3.5686523f},
                          Case{2, 1.0f, 0.97979590f, 0.12437343f, 0.093280072f, 3.6567199f},
                          Case{0, 0.5f, 0.5f, 1.0618734f, 0.79640508f, 3.7035949f},
                          Case{2, 0.5f, 0.5f, 0.12437343f, 0.093280072f, 3.6567199f}}) {
        SCOPED_TRACE(std::to_string(k.k) + " " + std::to_string(k.lbi));
        cover(4, 3, 8);
        CMPGEO.nozzle(1).requiredThickness = 0.25f;
        neck_(9) = 15000.0f;
        lbi_ = k.lbi;
        run(150, 0, 0, 0, k.k);
        EXPECT_FLOAT_EQ(w_(nzpad::CoverOpeningDiameter), 3.75f);
        EXPECT_FLOAT_EQ(w_(nzpad::CoverInnerLength), k.li);
        EXPECT_FLOAT_EQ(w_(nzpad::CoverOuterLength), 0.99498744f);
        EXPECT_FLOAT_EQ(w_(nzpad::CoverOpeningArea), k.area);
        EXPECT_FLOAT_EQ(w_(nzpad::CoverCreditedArea), k.credited);
        EXPECT_FLOAT_EQ(w_(nzpad::EquivalentDiameter), k.equivalent);
    }
}

// c + e = 0.125 + 2.186207 (above) = 2.311207, above the 2.25 given.
TEST_F(FlatCoverOpening, GivenCoverThicknessBelowTheRequiredIsReported) {
    cover(4, 3, 8, 2.25f);
    run(150);
    EXPECT_FLOAT_EQ(stored(5, 3), 2.3112071f);
    EXPECT_FLOAT_EQ(stored(5, 4), 2.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontHeadCover, ZTKS), 2.0f);
    const auto messages = posted();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 203);
    EXPECT_NEAR(messages[0].value1, 2.3112071f, 1e-5f);
    EXPECT_NEAR(messages[0].value2, 2.25f, 1e-5f);
}

TEST_F(FlatCoverOpening, KindFiveTakesTheFactorOfTheCoverBeforeUntilTheRunEnds) {
    // Shell cover 7 of kind 5 with e0 = 0.4: A = 0.4 x 0.375 = 0.15, d' = 3.75
    // again; Y1 e0 = 0.437241; on the front side's diameter 40 the second term is
    // 0.3 x 1.050451 x 30 x sqrt(150 / 20000) = 0.818746 with C of the cover before.
    auto shellCover = [&] {
        MASTARR(comp::ShellCover, ZTYP) = 4;
        MASTARR(62, ZDIMF) = 7;
        MASTARR(52, ZDIMH) = 8;
        CMPGEO.head(3).requiredThickness = 0.4f;
        CMPGEO.nozzle(2).requiredThickness = 0.375f;
        store(7, 5, 30.0f, 0.9f, 999.0f);
        CURCMP() = 92;
        w_ = {};
        run(150, 0, 0, 0, 0, 62);
    };
    cover(4, 3, 8);
    run(150);
    shellCover();
    EXPECT_FLOAT_EQ(w_(nzpad::CoverFactorC), 0.3f);
    EXPECT_FLOAT_EQ(w_(nzpad::CoverPressure), 150.0f);
    EXPECT_FLOAT_EQ(w_(nzpad::SecondCoverTerm), 0.81874589f);
    EXPECT_FLOAT_EQ(w_(nzpad::OpeningCoverThickness), 0.81874589f);

    cover(4, 3, 8);
    run(150);
    ResetReinforcementRun();
    shellCover();
    // A new run has no cover before: no side, no factor.
    EXPECT_FLOAT_EQ(w_(nzpad::SecondCoverTerm), 0.0f);
    EXPECT_FLOAT_EQ(w_(nzpad::OpeningCoverThickness), 0.0f);
}

TEST(WeldSketch, LabelAndAdmissibilityByPadCode) {
    struct Case {
        float k;
        const char* label;
        std::int64_t admissible;
    };
    const Case cases[] = {
        {0, "(c)", 1},       {1, "(c)", 1},  {2, "(a)", 1},  {3, "(a)", 1},  {4, "(b)", 1},
        {5, "(a-1)", 0},     {6, "(a-1)(c)", 0}, {7, "(c)", 1}, {8, "(d)", 1},  {9, "(e)", 1},
        {10, "(h)", 0},      {11, "(i)", 0}, {12, "(j)", 0}, {13, "(k)", 0}, {14, "(q)", 0},
        {15, "(s)", 0},
    };
    ResetReinforcementRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        Text<8> label;
        std::int64_t admissible = -1;
        B_NZWSKT(c.k, label, 1, admissible);
        EXPECT_EQ(label.trimmed(), c.label);
        EXPECT_EQ(admissible, c.admissible);
    }
    // A code without a sketch leaves the label as it was and is not admissible.
    Text<8> label;
    std::int64_t admissible = -1;
    B_NZWSKT(16, label, 1, admissible);
    EXPECT_EQ(label.trimmed(), "(s)");
    EXPECT_EQ(admissible, 0);
    B_NZWSKT(3, label, 1, admissible);
    EXPECT_EQ(admissible, 1);
    B_NZWSKT(-1, label, 1, admissible);
    EXPECT_EQ(label.trimmed(), "(a)");
    EXPECT_EQ(admissible, 0);
    // A new run starts without a label.
    ResetReinforcementRun();
    B_NZWSKT(99, label, 0, admissible);
    EXPECT_EQ(label.trimmed(), "");
}

}  // namespace
}  // namespace pyrle::test
