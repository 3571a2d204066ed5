// The saddle stress calculation through its entry: the remedies of a failing
// pair, the records and Master Array cells it leaves, and its safe forms. The
// materials come from a test double with fixed values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/supports/supports.h"
#include "calc/supports/zick.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/saddle_records.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

// S = 20000 psi at every temperature, yield 60000, modulus 29e6, no weld factor.
float allowable(float, float) { return 20000.0f; }
float yield(float, float) { return 60000.0f; }
float modulus(float, float) { return 29.0f; }
float plainClass(float, float) { return 1.0f; }
float noWord22(float, float) { return 0.0f; }
float zickNoWeldFlag(float, float) { return 0.0f; }
int cylinderRuns = 0;
float spacingAtRun = 0.0f;
void cylndr(std::int64_t, std::int64_t, float) {
    ++cylinderRuns;
    spacingAtRun = MASTARR(comp::ShellCylinder, col::ExternalPressureLength);
}
int ringDataRuns = 0;
void rngdat(std::int64_t) { ++ringDataRuns; }

// A 60 in shell of 0.25 in, no allowance, 480 in long, 50 psi, 120 degree
// saddles 8 in wide, 60 in from the shell ends, 100000 lb each (taken as given),
// heads 15 in deep without head stresses. Front end at 0.
class ZickRun : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        prepare(1.0f, 1.0f);
    }
    // The vessel above, in a clean run of the unit system given.
    void prepare(float system, float lengthFactor) {
        zickCalls() = ZickCalls{allowable, yield, modulus, plainClass, noWord22, zickNoWeldFlag, cylndr, rngdat};
        cylinderRuns = ringDataRuns = 0;
        fresh(system);
        wear_ = 0, distA_ = 60, distB_ = 60, reactA_ = 100000, reactB_ = 100000, weight_ = 0;
        moved_ = {0, 0};
        RUNSET(run::LengthFactor) = lengthFactor;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        CURCOD() = 1.0f;
        RUNSET(run::LoadMethodOption) = 1.0f;  // the reactions as passed
        shell_.fill(0.0f);
        headA_.fill(0.0f);
        headB_.fill(0.0f);
        shell_[0] = 60.0f;    // inside diameter
        shell_[1] = 1.0f;     // joint efficiency
        shell_[3] = 0.25f;    // thickness
        shell_[4] = 60.5f;    // outside diameter
        shell_[13] = 1.0f;    // material
        // The EN check sees a light vessel: it passes and adds no wear plate.
        SADHND = SadHnd{500, 1000, 0, 500, 480, 15, 15, 60, 60};
        MASTARR(comp::FirstSupport, col::DimA) = 60.0f;
        MASTARR(comp::SecondSupport, col::DimA) = 420.0f;
        cells::CentreOfGravity() = 240.0f;
    }
    void TearDown() override {
        zickCalls() = DefaultZickCalls();
        SectionTest::TearDown();
    }
    void call() {
        SaddleStressArgs a{.shell = shell_,
                           .headA = headA_,
                           .headB = headB_,
                           .designPressure = 50,
                           .temperature = 100,
                           .shellLength = 480,
                           .saddleAngle = 120,
                           .saddleWidth = 8,
                           .wearPlateGiven = wear_,
                           .distanceA = distA_,
                           .distanceB = distB_,
                           .reactionA = reactA_,
                           .reactionB = reactB_,
                           .vesselWeight = weight_,
                           .yield = 0,
                           .allowable = 0,
                           .headDepthA = 15,
                           .headDepthB = 15,
                           .headCodeA = 0,
                           .headCodeB = 0,
                           .moved = moved_};
        B_ZICCAL(a);
        wear_ = a.wearPlateGiven, distA_ = a.distanceA, distB_ = a.distanceB;
        reactA_ = a.reactionA, reactB_ = a.reactionB, moved_ = a.moved;
    }
    static float r(int word, int record) { return COMPRSLT.B(word, record); }

    std::array<float, 50> shell_{}, headA_{}, headB_{};
    float wear_ = 0, distA_ = 60, distB_ = 60, reactA_ = 100000, reactB_ = 100000, weight_ = 0;
    std::array<std::int64_t, 2> moved_{0, 0};
};

// At 60 in (A/R 2) the horn stress is -129289 psi, below -1.25 x 20000: the
// saddles go to R/2 = 15 in. There (A/R 0.5, K6 a quarter) the horn is still
// -8148.5 - 30285.0 = -38434 psi; the wear plate of the shell's thickness (0.25 in, b' =
// 8 + 1.56 sqrt 7.5 = 12.2722, up to 12.3125 in) brings it to -10295 psi and the
// bottom to 8284 psi; the midspan stress with pressure, 14270.9 + 3000, stays
// below E S. The bottom nozzle 3 gets 335.
TEST_F(ZickRun, FailingPairIsMovedThenGivenAWearPlate) {
    MASTARR(63, ZNO) = 3.0f;
    MASTARR(63, ZDIMB) = 180.0f;
    MASTARR(64, ZNO) = 3.0f;  // on top: no message
    MASTARR(64, ZDIMB) = 0.0f;
    call();
    EXPECT_EQ(moved_, (std::array<std::int64_t, 2>{1, 2}));
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstSupport, col::DimA), 15.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::SecondSupport, col::DimA), 465.0f);
    EXPECT_FLOAT_EQ(distA_, 15.0f);
    EXPECT_FLOAT_EQ(distB_, 15.0f);
    EXPECT_FLOAT_EQ(r(1, 1), 15.0f);
    EXPECT_FLOAT_EQ(SADGEO.w(1, 2), 15.0f);
    EXPECT_FLOAT_EQ(r(22, 1), 0.25f);
    EXPECT_FLOAT_EQ(r(4, 2), 12.3125f);
    EXPECT_NEAR(r(13, 1), -10295.41, 0.05);
    EXPECT_NEAR(r(17, 1), 8284.22, 0.05);
    EXPECT_NEAR(r(25, 1), 17270.89, 0.05);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstSupport, col::SaddlesFail), 0.0f);
    EXPECT_FLOAT_EQ(cells::WearPlateSettled(), 0.25f);
    EXPECT_FLOAT_EQ(cells::SaddleWearPlate(), 0.25f);
    const std::vector<test::Posted> messages = posted();
    const auto has = [&](std::int64_t number, std::int64_t component) {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const test::Posted& p) { return p.number == number && p.component == component; });
    };
    EXPECT_TRUE(has(335, 63));
    EXPECT_FALSE(has(335, 64));
}

// The wear plate the second rule's failing horn asked for is on from the first
// pass though nothing fails (1000 lb a saddle: the horn at 60 in is a hundredth
// of -129289 psi): the shell's thickness, 0.25 in, its width b' = 8 + 1.56
// sqrt(30 x 0.25) = 12.2722, up to 12.3125 in; no saddle moves.
TEST_F(ZickRun, WearPlateAskedByTheSecondRuleStaysOn) {
    reactA_ = reactB_ = 1000;
    SADKEEP.hornWearPlate = 1.0f;
    call();
    EXPECT_EQ(moved_, (std::array<std::int64_t, 2>{0, 0}));
    EXPECT_FLOAT_EQ(r(22, 1), 0.25f);
    EXPECT_FLOAT_EQ(r(4, 2), 12.3125f);
    EXPECT_FLOAT_EQ(cells::SaddleWearPlate(), 0.25f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstSupport, col::SaddlesFail), 0.0f);
    SADKEEP.hornWearPlate = 0.0f;
    prepare(1.0f, 1.0f);
    reactA_ = reactB_ = 1000;
    call();
    EXPECT_FLOAT_EQ(r(22, 1), 0.0f);
}

// A saddle whose distance the job gives stays; only the other one moves. A job
// that places a saddle gets no 335.
TEST_F(ZickRun, GivenDistanceKeepsItsSaddle) {
    MASTARR(63, ZNO) = 7.0f;
    MASTARR(63, ZDIMB) = 180.0f;
    INPARR(152) = 60.0f;
    call();
    EXPECT_EQ(moved_, (std::array<std::int64_t, 2>{0, 2}));
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstSupport, col::DimA), 60.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::SecondSupport, col::DimA), 465.0f);
    for (const test::Posted& p : posted()) EXPECT_NE(p.number, 335);
}

// Four times the load fails after both remedies.
TEST_F(ZickRun, PairFailingAfterBothRemedies) {
    reactA_ = reactB_ = 400000;
    call();
    EXPECT_EQ(moved_, (std::array<std::int64_t, 2>{1, 2}));
    EXPECT_FLOAT_EQ(r(22, 1), 0.25f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstSupport, col::SaddlesFail), 1.0f);
}

// Without a move (run option 2) the wear plate is the only remedy.
TEST_F(ZickRun, RunOptionTwoDoesNotMove) {
    RUNSET(run::DesignPass) = 2.0f;
    call();
    EXPECT_EQ(moved_, (std::array<std::int64_t, 2>{0, 0}));
    EXPECT_FLOAT_EQ(r(22, 1), 0.25f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstSupport, col::SaddlesFail), 1.0f);  // -129289 psi at 60 in whatever the plate
}

// The cylinder left no EN values: D, c, e and the pressure come from the shell
// record. Its word 1 is the corroded diameter: D = 60, Di = 60 - 2 x 0.125;
// e = 0.5 - 0.125; the pressure is word 17.
TEST_F(ZickRun, EnValuesFromTheShellRecordWhenTheCylinderLeftNone) {
    shell_[12] = 0.125f;
    shell_[16] = 40.0f;
    shell_[3] = 0.5f;
    call();
    EXPECT_FLOAT_EQ(r(52, 3), 60.0f);
    EXPECT_FLOAT_EQ(r(53, 3), 0.125f);
    EXPECT_FLOAT_EQ(r(54, 3), 59.75f);
    EXPECT_FLOAT_EQ(r(69, 4), 40.0f);
    EXPECT_FLOAT_EQ(r(82, 3), 0.375f);  // 40 x 60/1.5 = 1600 psi needs no step
    // f from the yield strength, the modulus from the material, kept.
    EXPECT_FLOAT_EQ(CMPGEO.saddleShell.designStress, 60000.0f);
    EXPECT_FLOAT_EQ(CMPGEO.saddleShell.modulus, 29.0e6f);

    // Without word 1 the new diameter comes from the outside one, 60.5 - 2 x
    // 0.5 = 59.5, and D = 59.5 + 2 x 0.125.
    fresh(1.0f);
    RUNSET(run::LengthFactor) = 1.0f;
    RUNSET(run::ThicknessIncrement) = 0.0625f;
    RUNSET(run::LoadMethodOption) = 1.0f;
    shell_[0] = 0.0f;
    call();
    EXPECT_FLOAT_EQ(r(52, 3), 59.75f);
    EXPECT_FLOAT_EQ(r(54, 3), 59.5f);

    // Values the cylinder left are used as they stand.
    fresh(1.0f);
    RUNSET(run::LengthFactor) = 1.0f;
    RUNSET(run::ThicknessIncrement) = 0.0625f;
    RUNSET(run::LoadMethodOption) = 1.0f;
    CMPGEO.saddleShell.insideDiameter = 59.0f;
    CMPGEO.saddleShell.corrosion = 0.1f;
    CMPGEO.saddleShell.analysisThickness = 0.4f;
    CMPGEO.saddleShell.pressure = 45.0f;
    call();
    EXPECT_FLOAT_EQ(r(52, 3), 59.2f);
    EXPECT_FLOAT_EQ(r(54, 3), 59.0f);
    EXPECT_FLOAT_EQ(r(69, 4), 45.0f);
}

// A heavy vessel (1e6 lb, the EN loads W/2) is above its load limit without a
// wear plate: the pass starts again with a plate of the analysis thickness,
// which goes to the saddle blocks with D/10 = 6 and to the records. The light
// Zick reactions pass, so no later remedy replaces that plate. The thickness
// steps first: q = 1e6/520 = 1923.077, M3 = 5e5 x 180 - q x 250^2/2 =
// 29903846; K = 1.6 (L/D 8); sigma = (4 M3 K/(pi 3600) + 50 x 60/4)/e =
// 17672.1/e, above 20000 at 0.875 (20196.7), not at 0.9375.
TEST_F(ZickRun, LoadAboveTheLimitAddsAPlateOfTheAnalysisThickness) {
    SADHND = SadHnd{1000000, 1000000, 0, 0, 480, 15, 15, 60, 60};
    reactA_ = reactB_ = 1000;
    call();
    ASSERT_LT(r(70, 4), r(67, 3));  // Fmax below F1
    const float e = r(82, 3);
    EXPECT_FLOAT_EQ(e, 0.9375f);
    EXPECT_FLOAT_EQ(r(22, 1), e);
    EXPECT_FLOAT_EQ(r(86, 4), e);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_FLOAT_EQ(SADGEO.w(7, k), e);
        EXPECT_FLOAT_EQ(SADGEO.w(2, k), 6.0f);
    }
    EXPECT_EQ(moved_, (std::array<std::int64_t, 2>{0, 0}));
    EXPECT_FLOAT_EQ(cells::WearPlateSettled(), e);
}

// Thickness steps that never pass stop, with 744 under the saddle's component
// whatever component was current.
TEST_F(ZickRun, ThicknessStepsStopWith744UnderTheSaddle) {
    zickCalls().allowable = [](float, float) { return 0.001f; };
    CURCMP() = 5.0f;
    call();
    EXPECT_FLOAT_EQ(CURCMP(), 5.0f);
    bool found = false;
    for (const test::Posted& p : posted()) {
        if (p.number == 744) {
            EXPECT_EQ(p.component, 47);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// An empty shell record: nothing can be formed, nothing is NaN, the saddles fail.
TEST_F(ZickRun, EmptyShellFailsSafe) {
    shell_.fill(0.0f);
    SADHND = SadHnd{};
    call();
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstSupport, col::SaddlesFail), 1.0f);
    for (int k = 1; k <= 4; ++k) {
        for (int w = 1; w <= 100; ++w) EXPECT_TRUE(std::isfinite(r(w, k))) << k << " " << w;
    }
    for (int c : {16, 17}) EXPECT_TRUE(std::isfinite(MASTARR(47, c)));
}

// With rings: no move, K1 = 1, the horn stress 0; the shell's stored largest
// spacing 200 in is below the 360 in between the saddles: spacing 180 and one
// ring more; the shell is calculated again and stored with the ring words.
TEST_F(ZickRun, RingsRerunTheShell) {
    INPARR(in::RingNote) = 2.0f;
    MASTARR(comp::ShellCylinder, col::Thickness) = 0.25f;
    COMPRSLT.B(99, 1) = 200.0f;
    std::int64_t status = 0;
    DSKIO(2, 1, 3, 1, status);
    COMPRSLT = CompRslt{};
    call();
    EXPECT_EQ(moved_, (std::array<std::int64_t, 2>{0, 0}));
    EXPECT_FLOAT_EQ(r(13, 1), 0.0f);
    EXPECT_EQ(cylinderRuns, 1);
    EXPECT_FLOAT_EQ(spacingAtRun, 180.0f);
    EXPECT_EQ(ringDataRuns, 1);
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellRing, col::CountOrKind), 3.0f);  // 2 by default, one more
    // The stored shell carries the count and the ring size.
    DSKIO(1, 0, 0, 1, status);
    EXPECT_FLOAT_EQ(COMPRSLT.A(19, 2), 3.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(22, 2), 180.0f);
    EXPECT_GE(COMPRSLT.A(51, 2), 0.1875f);
    // Set B holds the saddle results again.
    EXPECT_FLOAT_EQ(r(1, 1), 60.0f);
}

// E5's channel and flat cover hang ahead of saddle 1 (at 60 in; their parts as
// in saddle_test.cpp, steel): 161.7518 lb at -14.375 in and 443.5217 lb
// at -24.15625 in, Mo = 161.7518 x 74.375 + 443.5217 x 84.15625 = 49355.41 lb in.
// Light loads (10000 lb a saddle) and no moves keep the saddles where they are.
//   EN, job units: q = 1000/(480 + 4 x 30/3) = 1.923077, Mh = 0.5 q 60^2/16 =
//     216.3462; M1 = q 70^2/2 - Mh = 4495.19 before, 53850.60 after.
//   Zick: f1 = 1 + 60/1440, Kz = (0.875 + 675/57600)/f1 = 0.85125; M1 = Q A
//     (1 - Kz) = 89250 lb in, so S1 at saddle 1 grows by (89250 + 49355.41)/89250
//     = 1.553002; saddle 2 keeps its values.
// In SI (the same cells read as mm and N, the parts x 25.4, the saddle at 60 mm)
//   Mo = 721.0573 x 425.125 + 1977.1307 x 673.56875 = 1638272.9 N mm, which
//   Zick's stresses take as 1638272.9/(4.44822 x 25.4) = 14499.94 lb in.
TEST_F(ZickRun, FrontOverhangAddsToTheMomentOverSaddle1) {
    withInstalledDatabank();
    const struct Case {
        float system, length;
        double moment, momentLbIn, enBefore, enAfter;
    } cases[] = {{1, 1, 49355.41, 49355.41, 4495.19, 53850.60}, {2, 25.4f, 1638272.9, 14499.94, 0, 0}};
    for (const Case& c : cases) {
        const auto run = [&](bool parts) {
            prepare(c.system, c.length);
            RUNSET(run::DesignPass) = 2.0f;  // no moves
            EXCHTP() = 2.0f;
            reactA_ = reactB_ = 10000;
            if (!parts) return;
            const float f = c.length;
            for (int part : {2, 5}) MASTARR(part, ZMAT) = 1998.0f;
            MASTARR(comp::FrontHeadCylinder, ZTYP) = 11;
            MASTARR(comp::FrontHeadCylinder, ZOD) = 25.625f * f;
            MASTARR(comp::FrontHeadCylinder, ZTKS) = 0.3125f * f;
            MASTARR(comp::FrontHeadCylinder, ZDIMA) = 23 * f;
            MASTARR(comp::FirstBodyFlange, ZTKS) = 2.875f * f;
            MASTARR(comp::FrontHeadCover, ZTYP) = 1;
            MASTARR(comp::FrontHeadCover, ZOD) = 29.375f * f;
            MASTARR(comp::FrontHeadCover, ZTKS) = 2.3125f * f;
            MASTARR(comp::FrontHeadCover, ZDIMA) = 25.3125f * f;
            MASTARR(comp::FrontHeadCover, ZDIMB) = 2.3125f * f;
        };
        run(false);
        call();
        const float enBefore = r(69, 3), enSaddle2 = r(70, 3), s1Before = r(3, 1), s1Saddle2 = r(4, 1);
        EXPECT_EQ(r(88, 4), 0.0f);
        run(true);
        call();
        EXPECT_NEAR(r(88, 4), c.moment, 1e-5 * c.moment) << c.system;
        EXPECT_NEAR(r(51, 1), c.momentLbIn, 1e-5 * c.momentLbIn) << c.system;
        EXPECT_NEAR(r(69, 3) - enBefore, c.moment, 1e-5 * c.moment) << c.system;
        EXPECT_EQ(r(70, 3), enSaddle2) << c.system;
        EXPECT_EQ(r(4, 1), s1Saddle2) << c.system;
        if (c.system == 1) {
            EXPECT_NEAR(enBefore, c.enBefore, 0.01);
            EXPECT_NEAR(r(69, 3), c.enAfter, 0.01);
            EXPECT_NEAR(r(3, 1) / s1Before, 1.553002, 1e-5);
        }
    }
}

}  // namespace
}  // namespace pyrle
