// Cylinder wall thickness: the two thickness formulas, the TEMA minimum table,
// the diameter basis, plate rounding and pipe schedules, the switch material,
// the given-thickness checks, the nozzle-neck minimum, the radiography mapping of
// design code 2, the end flag, and a pressure the formula cannot carry.
// Materials of the installed databank: 1109 SA-516 70 (plate, form 51, group 1,
// full-radiography thickness 32 mm = 1.2598 in), 1102 SA-106 B (seamless pipe,
// form 1), 1550 SA-524 I (seamless pipe, no plate equivalent).
// US units, length factor 1, thickness increment 1/16 in, no plate bands (so
// plates round to 1/16 in). Expected values are worked by hand in the comments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/shared/pressure_parts.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/results.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Posted;

constexpr float kPlate = 1109.0f;
constexpr float kPipe = 1102.0f;
constexpr float kPipeNoPlate = 1550.0f;
constexpr float kTol = 2e-5f;

// The arguments of one call, with the values of a plain ASME cylinder; each test
// changes what it is about.
struct Call {
    std::int64_t component = 1;
    float givenStress = 20000.0f;
    float p = 150.0f;
    float t = 100.0f;
    float radiography = 1.0f;
    float ca = 0.125f;
    float e = 1.0f;
    float material = kPlate;
    float tGiven = 0.0f;
    float id = 0.0f;
    float od = 24.0f;
    float tNozzleBasis = 0.0f;
    float temaClass = 4.0f;
    float option = 0.0f;
    float tAmbient = 0.0f;
    float tMin = 0.0f;
    float code = 0.0f;
    float codapRadiography = 0.0f;
    float endFlag = 0.0f;
    float extraAllowance = 0.0f;

    void run() {
        B_BCYLX({.component = component, .givenStress = givenStress, .pressure = p, .temperature = t,
                 .radiography = radiography, .corrosionAllowance = ca, .efficiency = e, .material = material,
                 .givenThickness = tGiven, .insideDiameter = id, .outsideDiameter = od,
                 .nozzleBasisThickness = tNozzleBasis, .temaClass = temaClass, .option = option,
                 .ambientTemperature = tAmbient, .minimumThickness = tMin, .code = code,
                 .codapRadiography = codapRadiography, .endFlag = endFlag, .extraAllowance = extraAllowance},
                COMPRSLT.B);
    }
};

float w(int word, int record = 1) { return COMPRSLT.B(word, record); }

class CylinderThickness : public test::RecordsTest {
protected:
    void SetUp() override {
        test::RecordsTest::SetUp();
        start();
    }
    // A clean ASME run in US units over the installed databank.
    void start() {
        fresh(1.0f);
        useInstalledDatabank();
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        CURCOD() = 1.0f;
        DesignCodeSpec() = 1.0f;
        TEMCLS() = 1.0f;
    }
};

// ----- the formulas -------------------------------------------------------------

TEST(CylinderFormulas, HoopAndLongitudinalThickness) {
    // Outside radius: 100*20/(2*15000*0.85 + 100) = 2000/25600 = 0.078125, + 0.125 + 0.0625.
    EXPECT_NEAR(B_ENCYLT(100, 10, 0, 15000, 0.85f, 0.125f, 0.0625f), 0.265625f, 1e-6f);
    // Inside radius wins: 100*19/(25500 - 100) = 0.0748031, + 0.1875.
    EXPECT_NEAR(B_ENCYLT(100, 10, 9.5f, 15000, 0.85f, 0.125f, 0.0625f), 0.2623031f, 1e-6f);
    // Neither radius: the allowances alone.
    EXPECT_NEAR(B_ENCYLT(100, 0, 0, 15000, 0.85f, 0.125f, 0.0f), 0.125f, 1e-7f);
    // P at or above 2SE on the inside radius, or no stress: no thickness exists,
    // and no finite value can pass a later check.
    EXPECT_TRUE(std::isinf(B_ENCYLT(15000, 0, 10, 15000, 0.5f, 0, 0)));
    EXPECT_TRUE(std::isinf(B_ENCYLT(30000, 0, 10, 15000, 0.5f, 0, 0)));
    EXPECT_TRUE(std::isinf(B_ENCYLT(0, 10, 0, 0, 1, 0, 0)));

    // Longitudinal: 100*10/(0.4*100 + 25500) = 1000/25540 = 0.0391543, + 0.125.
    EXPECT_NEAR(B_CYLTH2(100, 10, 15000, 0.85f, 0.125f, 0), 0.1641543f, 1e-6f);
    EXPECT_EQ(B_CYLTH2(100, 0, 15000, 0.85f, 0.125f, 0), 0.0f);
}

TEST(CylinderFormulas, TemaMinimumShellThickness) {
    struct Case {
        float k;
        std::int64_t pipe, n, m;
        float inches;
    };
    const Case cases[] = {
        // carbon plate, classes 1 and 2
        {1, 0, 6, 1, 0.245f}, {2, 0, 8, 2, 0.242375f}, {1, 0, 10, 1, 0.268625f}, {1, 0, 12, 1, 0.28875f},
        {1, 0, 13, 1, 0.3125f}, {1, 0, 24, 1, 0.3125f}, {1, 0, 29, 1, 0.3125f}, {1, 0, 30, 1, 0.375f},
        {1, 0, 39, 1, 0.375f}, {1, 0, 40, 1, 0.4375f}, {1, 0, 61, 1, 0.4375f}, {1, 0, 62, 1, 0.5f},
        // carbon plate, class 3
        {3, 0, 6, 1, 0.245f}, {3, 0, 12, 1, 0.28875f}, {3, 0, 13, 1, 0.375f}, {3, 0, 24, 1, 0.375f},
        {3, 0, 30, 1, 0.4375f}, {3, 0, 39, 1, 0.4375f}, {3, 0, 40, 1, 0.5f},
        // carbon pipe
        {1, 1, 6, 1, 0.28f}, {1, 1, 8, 1, 0.277f}, {1, 1, 10, 1, 0.307f}, {2, 1, 12, 1, 0.33f},
        {1, 1, 18, 1, 0.312f}, {1, 1, 20, 1, 0.375f}, {3, 1, 12, 1, 0.33f}, {3, 1, 14, 1, 0.375f},
        // alloys, plate or pipe alike
        {1, 0, 7, 3, 0.109f}, {1, 1, 8, 3, 0.125f}, {1, 0, 23, 3, 0.125f}, {1, 0, 24, 3, 0.1875f},
        {2, 0, 60, 6, 0.25f}, {1, 0, 61, 3, 0.3125f}, {1, 0, 81, 3, 0.375f},
        {3, 0, 12, 3, 0.125f}, {3, 1, 13, 3, 0.1875f}, {3, 0, 39, 3, 0.25f}, {3, 0, 80, 3, 0.3125f},
        {3, 0, 81, 3, 0.375f},
        // class 0 or less: the rows of classes 1 and 2 with a default of 0
        {0, 0, 35, 1, 0.0f}, {0, 0, 24, 1, 0.3125f}, {-1, 1, 20, 1, 0.0f}, {0, 0, 90, 4, 0.0f},
        // class 4: none
        {4, 0, 24, 1, 0.0f}, {4, 1, 6, 1, 0.0f}, {4, 0, 12, 3, 0.0f},
    };
    for (const Case& c : cases) {
        float out = -1.0f;
        B_STDPIP(c.k, c.pipe, c.n, c.m, out);
        EXPECT_FLOAT_EQ(out, c.inches) << "class " << c.k << " pipe " << c.pipe << " size " << c.n << " code "
                                       << c.m;
    }
}

// ----- plate cylinders ------------------------------------------------------------

TEST_F(CylinderThickness, DiameterBasis) {
    struct Case {
        const char* what;
        float id, od;
        float tCircle, basis, dc, odUsed;
    };
    const Case cases[] = {
        // 150*24/(2*20000 + 150) = 0.0896639, + CA 0.125; Dc = 24 - 2*0.25 + 0.25.
        {"outside diameter", 0.0f, 24.0f, 0.2146639f, 1, 23.75f, 24.0f},
        // Dc = 23.5 + 0.25 = 23.75; 150*23.75/(40000 - 150) = 0.0893977, + 0.125;
        // outside diameter 23.5 + 2*0.25.
        {"inside diameter", 23.5f, 0.0f, 0.2143977f, 2, 23.75f, 24.0f},
        {"both: the outside form", 23.5f, 24.0f, 0.2146639f, 1, 23.75f, 24.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        Call call;
        call.id = c.id;
        call.od = c.od;
        call.run();
        EXPECT_NEAR(w(3), c.tCircle, kTol);
        EXPECT_NEAR(w(16), c.tCircle, kTol);
        // Rounded up to 1/16 in; TEMA class 4 sets no minimum.
        EXPECT_FLOAT_EQ(w(4), 0.25f);
        EXPECT_FLOAT_EQ(w(47), c.basis);
        EXPECT_NEAR(w(1), c.dc, kTol);
        EXPECT_NEAR(w(5), c.odUsed, kTol);
        EXPECT_FLOAT_EQ(w(2), 1.0f);
        EXPECT_FLOAT_EQ(w(6), 20000.0f);
        EXPECT_FLOAT_EQ(w(13), 0.125f);
        EXPECT_FLOAT_EQ(w(44, 2), 0.125f);
        EXPECT_FLOAT_EQ(w(14), kPlate);
        EXPECT_FLOAT_EQ(w(17), 150.0f);
        EXPECT_FLOAT_EQ(w(18), 100.0f);
        EXPECT_FLOAT_EQ(w(23), 0.0f);
        // t_m = t_circ - CA; x = t - t_m - CA (plate, no extra allowance).
        const float tm = c.tCircle - 0.125f;
        EXPECT_NEAR(MASTARR(comp::ShellCylinder, 28), tm, kTol);
        EXPECT_NEAR(w(42, 3), tm, kTol);
        EXPECT_NEAR(w(46, 3), 0.25f - tm - 0.125f, kTol);
        EXPECT_NEAR(w(43, 3), 0.125f, kTol);   // t_m + x = t - CA
        EXPECT_NEAR(w(53, 3), 0.25f, kTol);    // t_m + CA + x = t
        EXPECT_FLOAT_EQ(w(47, 3), 0.25f);
        // Longitudinal words stay 0 without a circumferential-seam efficiency.
        EXPECT_EQ(w(30), 0.0f);
        EXPECT_EQ(w(31), 0.0f);
        EXPECT_EQ(w(32), 0.0f);
        const GeoBlock& b = CMPGEO.cylinder(1);
        EXPECT_NEAR(b.outsideDiameter, 24.0f, kTol);
        EXPECT_NEAR(b.insideDiameter, 23.5f, kTol);
        EXPECT_FLOAT_EQ(b.thickness, 0.25f);
        EXPECT_NEAR(b.requiredThickness, tm, kTol);
        EXPECT_FLOAT_EQ(b.corrosion, 0.125f);
        EXPECT_FLOAT_EQ(b.stress, 20000.0f);
        EXPECT_EQ(b.material, 1109);
        EXPECT_FLOAT_EQ(b.pressure, 150.0f);
        EXPECT_FLOAT_EQ(b.temperature, 100.0f);
        EXPECT_FLOAT_EQ(b.temperature2, 100.0f);
        EXPECT_EQ(b.underTolerance, 0.0f);
        EXPECT_EQ(b.fabricationAllowance, 0.0f);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

TEST_F(CylinderThickness, ExtraAllowanceServesPlateOnly) {
    // Plate (form 51): 0.0896639 + CA 0.125 + 0.0625 = 0.2771639 -> 0.3125;
    // t_m = 0.0896639, x = 0.3125 - t_m - 0.0625 - 0.125 = 0.0353361.
    Call plate;
    plate.extraAllowance = 0.0625f;
    plate.run();
    EXPECT_NEAR(w(3), 0.2771639f, kTol);
    EXPECT_FLOAT_EQ(w(4), 0.3125f);
    EXPECT_FLOAT_EQ(w(21), 0.0625f);
    EXPECT_FLOAT_EQ(w(55, 3), 0.0625f);
    EXPECT_NEAR(MASTARR(comp::ShellCylinder, 28), 0.0896639f, kTol);
    EXPECT_NEAR(w(46, 3), 0.0353361f, kTol);

    // Pipe drops it: NPS 8 as in the schedule case below, t_circ 0.0853960.
    start();
    Call pipe;
    pipe.material = kPipe;
    pipe.givenStress = 15000.0f;
    pipe.p = 300.0f;
    pipe.od = 8.625f;
    pipe.ca = 0.0f;
    pipe.extraAllowance = 0.0625f;
    pipe.run();
    EXPECT_NEAR(w(16), 0.0853960f + 0.03125f, kTol);  // t_circ + tp of the 0.25 wall
    EXPECT_FLOAT_EQ(w(4), 0.25f);
}

TEST_F(CylinderThickness, TemaMinimumOfA24InchCarbonPlateShell) {
    // 50*24/40050 = 0.02996 rounds to 0.0625; size INT(24.5 - 0.125) = 24, then
    // INT(24.5 - 2*t_std) = 23 with the same row value, so the search stops.
    struct Case {
        float temaClass, tMin, expected, stored, word23;
    };
    const Case cases[] = {
        {1, 0, 0.3125f, 0.3125f, 0.3125f},
        {3, 0, 0.375f, 0.375f, 0.375f},
        // Class 4: no minimum; the table gives 0 and the shell keeps its own 1/16 in.
        {4, 0, 0.0625f, 0.0f, 0.0f},
        // The given lower bound replaces the class-4 minimum and lifts class 1.
        {4, 0.5f, 0.5f, 0.0f, 0.0f},
        {1, 0.5f, 0.5f, 0.3125f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temaClass);
        start();
        Call call;
        call.p = 50.0f;
        call.ca = 0.0f;
        call.temaClass = c.temaClass;
        call.tMin = c.tMin;
        call.run();
        EXPECT_FLOAT_EQ(w(4), c.expected);
        EXPECT_FLOAT_EQ(MASTARR(comp::ShellCylinder, 22), c.stored);
        EXPECT_FLOAT_EQ(w(23), c.word23);
    }
}

TEST_F(CylinderThickness, MetricJobsRoundUpToTheRunIncrement) {
    // Metric: length factor 25.4, run increment 1 mm, plate increment of group 1
    // 0.5 mm. 1.5*600/(2*138 + 1.5) = 3.2432 mm + CA 3 = 6.2432: the plate rounds
    // to 6.5, the run's increment takes it to 7.
    fresh(3.0f);
    useInstalledDatabank();
    RUNSET(run::LengthFactor) = 25.4f;
    RUNSET(run::ThicknessIncrement) = 1.0f;
    RUNSET(481) = 0.5f;
    CURCOD() = 1.0f;
    DesignCodeSpec() = 1.0f;
    Call call;
    call.p = 1.5f;
    call.givenStress = 138.0f;
    call.od = 600.0f;
    call.ca = 3.0f;
    call.run();
    EXPECT_NEAR(w(3), 6.2432432f, 1e-4f);
    EXPECT_FLOAT_EQ(w(4), 7.0f);
}

// ----- pipe -------------------------------------------------------------------------

TEST_F(CylinderThickness, PipeScheduleAndUnderTolerance) {
    // NPS 8 (8.625 in). 300*8.625/(30000 + 300) = 0.0853960 needs 0.0975955 of
    // nominal wall; carbon steel is searched from schedule 20 on: 0.25 in. Under
    // TEMA class 1 the pipe minimum of NPS 8 is 0.277 in, which schedule 30 has.
    struct Case {
        float temaClass, t, word23;
    };
    for (const Case& c : {Case{4, 0.25f, 0.0f}, Case{1, 0.277f, 0.277f}}) {
        SCOPED_TRACE(c.temaClass);
        start();
        Call call;
        call.material = kPipe;
        call.givenStress = 15000.0f;
        call.p = 300.0f;
        call.od = 8.625f;
        call.ca = 0.0f;
        call.temaClass = c.temaClass;
        call.run();
        const float tCircle = 0.0853960f;
        const float tp = c.t / 8.0f;
        EXPECT_FLOAT_EQ(w(4), c.t);
        EXPECT_FLOAT_EQ(w(23), c.word23);
        EXPECT_FLOAT_EQ(w(21), tp);
        EXPECT_FLOAT_EQ(w(43), tp);
        EXPECT_NEAR(w(3), tCircle + tp, kTol);
        EXPECT_NEAR(w(16), tCircle + tp, kTol);
        EXPECT_NEAR(w(4, 3), tCircle + tp, kTol);
        EXPECT_NEAR(w(5, 3), tCircle + tp, kTol);
        EXPECT_NEAR(w(46, 3), c.t - tCircle - tp, kTol);  // x with c3 = tp
        EXPECT_NEAR(w(55, 3), tp, kTol);
        EXPECT_NEAR(w(5), 8.625f, kTol);
        EXPECT_FLOAT_EQ(CMPGEO.cylinder(1).fabricationAllowance, tp);
        EXPECT_TRUE(postedNumbers().empty());
    }
}

TEST_F(CylinderThickness, PipeWithoutAScheduleSwitchesMaterialOnce) {
    // A nozzle family member whose schedule option is 2 gets no wall when none of
    // NPS 4 is thick enough: 6000*4.5/(30000 + 6000) = 0.75 needs 0.857 of
    // nominal wall, above XXS 0.674. SA-524 names no plate, so the ASME default
    // 1109 takes over and the plate gets 0.75 in.
    cells::NozzleStandardOverride() = 2.0f;
    Call call;
    call.component = 91;
    call.material = kPipeNoPlate;
    call.givenStress = 15000.0f;
    call.p = 6000.0f;
    call.od = 4.5f;
    call.ca = 0.0f;
    call.run();
    EXPECT_FLOAT_EQ(call.material, kPlate);
    EXPECT_FLOAT_EQ(w(14), kPlate);
    EXPECT_NEAR(w(3), 0.75f, kTol);
    EXPECT_FLOAT_EQ(w(4), 0.75f);
    EXPECT_EQ(w(21), 0.0f);
    EXPECT_FLOAT_EQ(call.code, 1.0f);
    const std::vector<Posted> expected = {{54, "Warning", 91, 0, 0}, {4, "Note", 91, 0, 0}};
    EXPECT_EQ(posted(), expected);
}

TEST_F(CylinderThickness, PipeMessagesOfSize) {
    // A pipe without an outside diameter (inside diameter basis) is noted; one
    // above 42 in is at its limit.
    Call noOd;
    noOd.material = kPipe;
    noOd.od = 0.0f;
    noOd.id = 10.0f;
    noOd.run();
    Call big;
    big.component = 2;
    big.material = kPipe;
    big.od = 48.0f;
    big.run();
    const std::vector<Posted> got = posted();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front(), (Posted{255, "Note", 1, 0, 0}));
    bool limit = false;
    for (const Posted& p : got) limit = limit || p == Posted{246, "Limit", 2, 48, 0};
    EXPECT_TRUE(limit);
}

// ----- product size ---------------------------------------------------------------------

TEST_F(CylinderThickness, ProductSizeSubstitutionIsNotWrittenBack) {
    // SA-612 up to 12.5 mm (0.4921 in), 163 MPa = 23641 psi at 100 F:
    // 1000*24/(47282 + 1000) = 0.4971 -> 0.5, above its range, so the 12.5 to 25 mm
    // record (159 MPa = 23061 psi) takes over: 24000/(46122 + 1000) = 0.50932 ->
    // 0.5625, inside its range (and below its 16 mm radiography limit). The size
    // material stays in the component's record only.
    Call call;
    call.givenStress = 0.0f;
    call.material = 1580.0f;
    call.p = 1000.0f;
    call.ca = 0.0f;
    call.radiography = 3.0f;
    call.run();
    EXPECT_FLOAT_EQ(call.material, 1580.0f);
    EXPECT_FLOAT_EQ(w(14), 1583.0f);
    EXPECT_NEAR(w(6), 23061.0f, 2.0f);
    EXPECT_NEAR(w(3), 0.50932f, 1e-4f);
    EXPECT_FLOAT_EQ(w(4), 0.5625f);
    EXPECT_EQ(CMPGEO.cylinder(1).material, 1583);
}

// ----- given thickness ---------------------------------------------------------------

TEST_F(CylinderThickness, GivenThicknessChecks) {
    // Plate of 24 in: t_circ 0.2146639; under TEMA class 1 the minimum is 0.3125.
    struct Case {
        const char* what;
        float temaClass, given, option;
        std::vector<Posted> messages;
    };
    const Case cases[] = {
        {"below the pressure thickness", 4, 0.20f, 0, {{203, "Warning", 1, 0.2146639f, 0.20f}}},
        {"below the TEMA minimum", 1, 0.28f, 0, {{203, "Warning", 1, 0.3125f, 0.28f}}},
        {"option 7 leaves the minimum unchecked", 1, 0.28f, 7, {}},
        {"enough", 1, 0.375f, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        Call call;
        call.temaClass = c.temaClass;
        call.tGiven = c.given;
        call.option = c.option;
        call.run();
        EXPECT_FLOAT_EQ(w(4), c.given);
        EXPECT_FLOAT_EQ(CMPGEO.cylinder(1).handOver, c.given);
        const std::vector<Posted> got = posted();
        ASSERT_EQ(got.size(), c.messages.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].number, c.messages[i].number);
            EXPECT_EQ(got[i].kind, c.messages[i].kind);
            EXPECT_NEAR(got[i].value1, c.messages[i].value1, 1e-4f);
            EXPECT_NEAR(got[i].value2, c.messages[i].value2, 1e-4f);
        }
    }
}

TEST_F(CylinderThickness, GivenPipeWallWithTheToleranceSwitch) {
    // NPS 8 as above; schedule 0.25 gives tp = 0.03125 and t_net = 0.322 - tp,
    // which carries the pressure. Word 91 = 1 asks for message 671; the given wall
    // is taken, with its own under-tolerance 0.322/8.
    RUNSET(run::PipeToleranceOption) = 1.0f;
    Call call;
    call.material = kPipe;
    call.givenStress = 15000.0f;
    call.p = 300.0f;
    call.od = 8.625f;
    call.ca = 0.0f;
    call.tGiven = 0.322f;
    call.run();
    EXPECT_FLOAT_EQ(w(4), 0.322f);
    EXPECT_FLOAT_EQ(w(21), 0.04025f);
    const std::vector<Posted> expected = {{671, "Warning", 1, 0, 0}};
    EXPECT_EQ(posted(), expected);
}

// ----- nozzle necks ---------------------------------------------------------------

TEST_F(CylinderThickness, NozzleNeckMinimum) {
    // NPS 6 plate neck (6.625 in) on a part that needs 0.2 in, CA 1/16:
    // t_circ = 150*6.625/40150 + 0.0625 = 0.0872509 -> 0.125 (1/16 steps);
    // standard wall of NPS 6 is 0.28: t_b3 = 0.875*0.28 + 0.0625 = 0.3075;
    // t_b1 = 0.2625; t_b = min(max(0.2625, 0), 0.3075) = 0.2625;
    // t_a = 0.0872509; t_UG45 = 0.2625 lifts the plate, which rounds to 0.3125.
    Call call;
    call.component = 151;
    call.od = 6.625f;
    call.ca = 0.0625f;
    call.tNozzleBasis = 0.2f;
    call.run();
    EXPECT_FLOAT_EQ(w(1, 3), 0.2f);
    EXPECT_FLOAT_EQ(w(2, 3), 0.2625f);
    EXPECT_NEAR(w(3, 3), 0.3075f, kTol);
    EXPECT_NEAR(w(4, 3), 0.0872509f, kTol);
    EXPECT_NEAR(w(5, 3), 0.2625f, kTol);
    EXPECT_NEAR(w(11), 0.3075f, kTol);
    EXPECT_NEAR(w(23), 0.2625f, kTol);
    EXPECT_FLOAT_EQ(w(4), 0.3125f);
}

TEST_F(CylinderThickness, NozzleNeckOfANozzleTakesNoUg45LiftAndWarnsOnAThinGivenWall) {
    // Nozzle 61: t_UG45 is 0, so only the plate's 1/16 in stands; a given 0.05
    // is below it: message 208 (given, t).
    Call call;
    call.component = 61;
    call.od = 6.625f;
    call.ca = 0.0f;
    call.tNozzleBasis = 0.2f;
    call.tGiven = 0.05f;
    call.run();
    EXPECT_FLOAT_EQ(w(5, 3), 0.0f);
    EXPECT_NEAR(w(3, 3), 0.245f, kTol);
    EXPECT_FLOAT_EQ(w(4), 0.05f);
    const std::vector<Posted> expected = {{208, "Warning", 61, 0.05f, 0.0625f}};
    EXPECT_EQ(posted(), expected);
    EXPECT_FLOAT_EQ(CMPGEO.nozzle(1).thickness, 0.05f);
}

// ----- design code 2 ------------------------------------------------------------------

TEST_F(CylinderThickness, CodapRadiographyFromTheEfficiency) {
    // Argument 19 = 1 means category 3; the efficiency of word 2 (0.85) maps the
    // category back to 2 at the end, into argument 5 and word 12.
    CURCOD() = 2.0f;
    COMPRSLT.B(2, 1) = 0.85f;
    Call call;
    call.radiography = 0.0f;
    call.codapRadiography = 1.0f;
    call.e = 0.0f;
    call.run();
    EXPECT_FLOAT_EQ(call.e, 0.85f);
    EXPECT_FLOAT_EQ(w(2), 0.85f);
    EXPECT_FLOAT_EQ(call.radiography, 2.0f);
    EXPECT_FLOAT_EQ(w(12), 2.0f);
    EXPECT_FLOAT_EQ(call.code, 2.0f);
    // 150*24/(2*20000*0.85 + 150) = 3600/34150 = 0.1054173, + 0.125.
    EXPECT_NEAR(w(3), 0.2304173f, kTol);
}

// ----- a pressure the formula cannot carry ----------------------------------------------

TEST_F(CylinderThickness, PressureAtTheFormulaLimitKeepsTheThicknessInHand) {
    // Inside diameter basis, 2SE - P = 2*10000*1 - 20000 = 0.
    struct Case {
        const char* what;
        float given, temaClass, stress, t;
    };
    const Case cases[] = {
        {"given thickness kept", 0.5f, 4, 10000, 0.5f},
        {"TEMA minimum of a 20 in plate shell kept", 0.0f, 1, 10000, 0.3125f},
        {"no stress at all", 0.5f, 4, -1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        host_.rec().messages.clear();
        Call call;
        call.p = 20000.0f;
        call.givenStress = c.stress;
        call.material = c.stress > 0 ? kPlate : 0.0f;
        call.od = 0.0f;
        call.id = 20.0f;
        call.ca = 0.0f;
        call.tGiven = c.given;
        call.temaClass = c.temaClass;
        call.run();
        EXPECT_FLOAT_EQ(w(4), c.t);
        EXPECT_FLOAT_EQ(w(3), c.t);
        EXPECT_TRUE(std::isfinite(w(30)) && std::isfinite(w(10)));
        ASSERT_EQ(host_.rec().messages.size(), 1u);
        EXPECT_NE(host_.rec().messages[0].find("Component 1"), std::string::npos);
        for (const Posted& p : posted()) EXPECT_NE(p.number, 203) << "no check on a thickness that does not exist";
    }
}

// ----- the end flag -------------------------------------------------------------------

TEST_F(CylinderThickness, EndFlag) {
    struct Case {
        const char* what;
        std::int64_t component;
        std::vector<test::Cell> cells;
        float in, flag, word92;
        std::vector<std::int64_t> messages;
    };
    // Plate shell 1109 (form 51) and pipe shell 1102 (form 1). Flange types 41,
    // 42, 54 are loose; the covers 5, 6, 7; flanges 17 to 23.
    const Case cases[] = {
        {"design code above 1", 1, {{123, 12, 2}, {1, 2, kPipe}}, 1, 0, 0, {}},
        {"shell cover cylinder", 4, {{4, 2, kPipe}}, 1, 0, -1, {}},
        {"expansion joint", 117, {}, 1, 0, -1, {}},
        {"kettle cylinder", 127, {}, 1, 0, -1, {}},
        {"cover on a flange of its own", 5, {{5, 1, 1}, {17, 2, kPlate}, {17, 1, 1}}, 0, 1, -1, {}},
        {"flat cover", 5, {{5, 1, 4}, {17, 2, kPlate}}, 1, 0, -1, {}},
        {"cover with a cylinder", 6, {{6, 1, 1}, {3, 2, kPlate}, {18, 2, kPlate}}, 1, 0, -1, {}},
        {"shell cover on a loose flange", 7, {{7, 1, 1}, {23, 2, kPlate}, {23, 1, 42}}, 1, 0, -1, {}},
        {"shell cover on flange 23", 7, {{7, 1, 2}, {23, 2, kPlate}, {23, 1, 1}}, 0, 1, -1, {}},
        {"front cylinder, elliptical cover", 2, {{2, 2, kPipe}, {5, 1, 2}}, 1, 0, -1, {}},
        {"front cylinder, loose flange 19", 2, {{2, 2, kPipe}, {5, 1, 1}, {19, 1, 41}}, 1, 0, -1, {}},
        {"front cylinder, flat cover ignores flange 19", 2, {{2, 2, kPipe}, {5, 1, 4}, {19, 1, 41}}, 0, 1, -1, {}},
        {"rear cylinder, loose flange 18", 3, {{3, 2, kPipe}, {6, 1, 4}, {18, 1, 54}}, 1, 0, -1, {}},
        {"rear cylinder, plain", 3, {{3, 2, kPipe}, {6, 1, 1}}, 0, 1, -1, {}},
        {"nozzle on a welding-neck flange", 61, {{61, 2, kPipe}, {81, 1, 1}}, 0, 1, -1, {}},
        {"nozzle on a lap joint", 62, {{62, 2, kPlate}, {82, 1, 41}}, 1, 0, -1, {}},
        {"fixed unit, plate shell", 1, {{125, 4, 1}, {1, 2, kPlate}}, 1, 0, 0, {}},
        {"fixed unit, plate shell, U-tube keeps", 1, {{125, 4, 2}, {1, 2, kPlate}}, 1, 1, -1, {}},
        {"fixed unit, pipe shell", 1, {{125, 4, 1}, {1, 2, kPipe}}, 0, 1, 1, {}},
        {"fixed unit, pipe shell, joint inside", 1, {{125, 4, 1}, {1, 2, kPipe}, {117, 1, 50}}, 1, 0, 0, {}},
        {"fixed unit, kettle shell type", 1, {{125, 4, 1}, {1, 2, kPipe}, {1, 1, 60}}, 1, 0, 0, {}},
        {"fixed unit, word 118 = 3", 1, {{125, 4, 1}, {1, 2, kPipe}}, 1, 0, 0, {}},
        {"fixed unit, seam asked", 1, {{125, 4, 1}, {1, 2, kPipe}, {1, 14, 1}}, 1, 0, 0, {66}},
        {"fixed unit, keep 0 with a note", 1, {{125, 4, 1}, {1, 2, kPipe}, {1, 14, -1}}, 0, 0, 0, {66}},
        {"fixed unit, keep 1", 1, {{125, 4, 1}, {1, 2, kPipe}, {1, 14, -1}}, 1, 1, 1, {}},
        {"no tubesheets, flanges all there", 1,
         {{125, 4, 5}, {1, 2, kPipe}, {19, 2, kPlate}, {20, 2, kPlate}, {21, 2, kPlate}, {22, 2, kPlate}}, 0, 1, 1, {}},
        {"no tubesheets, neither flange 20 nor 22", 1,
         {{125, 4, 5}, {1, 2, kPipe}, {19, 2, kPlate}, {21, 2, kPlate}}, 1, 0, 0, {}},
        {"no tubesheets, loose flange 21", 1,
         {{125, 4, 5}, {1, 2, kPipe}, {19, 2, kPlate}, {20, 2, kPlate}, {21, 2, kPlate}, {22, 2, kPlate}, {21, 1, 54}},
         1, 0, 0, {}},
        {"no tubesheets, lap flange 19 without a front cylinder", 1,
         {{125, 4, 5}, {1, 2, kPipe}, {19, 2, kPlate}, {20, 2, kPlate}, {21, 2, kPlate}, {22, 2, kPlate}, {19, 1, 41}},
         1, 0, 0, {}},
        {"floating unit, loose flange 21", 1, {{125, 4, 3}, {1, 2, kPipe}, {21, 2, kPlate}, {21, 1, 41}}, 1, 0, 0, {}},
        {"floating unit, no flange 22", 1, {{125, 4, 3}, {1, 2, kPipe}}, 1, 0, 0, {}},
        {"floating unit, no flange 22, flat shell cover", 1, {{125, 4, 3}, {1, 2, kPipe}, {7, 1, 4}}, 0, 1, 1, {}},
        {"floating unit, loose flange 22 keeps", 1, {{125, 4, 3}, {1, 2, kPipe}, {22, 2, kPlate}, {22, 1, 42}}, 1, 1, 1,
         {}},
        {"floating unit, flange 22 welded", 1, {{125, 4, 3}, {1, 2, kPipe}, {22, 2, kPlate}}, 0, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        set({}, c.cells);
        if (std::string(c.what) == "fixed unit, word 118 = 3") RUNSET(run::RearTubesheetKind) = 3.0f;
        CURCMP() = static_cast<float>(c.component);
        RUNSET(run::SeamlessShell) = -1.0f;
        float flag = c.in;
        B_CMPFLG(c.component, flag);
        EXPECT_FLOAT_EQ(flag, c.flag);
        EXPECT_FLOAT_EQ(RUNSET(run::SeamlessShell), c.word92);
        EXPECT_EQ(postedNumbers(), c.messages);
    }
}

// ----- with the joint efficiency and the allowable pressure -------------------

// The cases that go through the joint-efficiency routine and the allowable-pressure
// formula as well, called with the arguments each one is about.
class CylinderThicknessWithNeighbours : public CylinderThickness {
protected:
    static void call(std::int64_t c, float s, float p, float& radiography, float ca, float& e, float& material,
                     float tGiven, float id, float od) {
        float code = 0.0f;
        B_BCYLX({.component = c, .givenStress = s, .pressure = p, .temperature = 100.0f, .radiography = radiography,
                 .corrosionAllowance = ca, .efficiency = e, .material = material, .givenThickness = tGiven,
                 .insideDiameter = id, .outsideDiameter = od, .nozzleBasisThickness = 0.0f, .temaClass = 4.0f,
                 .option = 0.0f, .ambientTemperature = 0.0f, .minimumThickness = 0.0f, .code = code,
                 .codapRadiography = 0.0f, .endFlag = 0.0f, .extraAllowance = 0.0f},
                COMPRSLT.B);
    }
};

TEST_F(CylinderThicknessWithNeighbours, HotAndColdAllowablePressure) {
    // 24 in outside, t 0.25, CA 0.125. Hot and corroded: e = 0.125, D = 24 - 0.125,
    // 2*20000*1*0.125/23.875 = 209.4241. Cold and new: e = 0.25, D = 23.75,
    // 2*20015.2*0.25/23.75 = 421.373.
    RUNSET(run::DesignPass) = 1.0f;
    float r = 1.0f, e = 1.0f, m = kPlate;
    call(1, 20000.0f, 150.0f, r, 0.125f, e, m, 0.0f, 0.0f, 24.0f);
    EXPECT_NEAR(w(7), 209.4241f, 1e-3f);
    EXPECT_NEAR(w(89, 3), 23.875f, kTol);
    EXPECT_NEAR(w(41), 20015.2f, 2.0f);
    EXPECT_NEAR(w(25), 421.373f, 0.1f);
    EXPECT_NEAR(w(20), 23.75f, kTol);
    EXPECT_NEAR(CMPGEO.cylinder(1).hotMawp, 209.4241f, 1e-3f);
    // Word 4 of the run asks for the MAWP table: T, S, hot; Ta 70, Sa, cold.
    EXPECT_FLOAT_EQ(MAWPTAB(1, 1), 100.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(1, 2), 20000.0f);
    EXPECT_NEAR(MAWPTAB(1, 3), 209.4241f, 1e-3f);
    EXPECT_FLOAT_EQ(MAWPTAB(1, 4), 70.0f);
    EXPECT_NEAR(MAWPTAB(1, 6), 421.373f, 0.1f);
}

TEST_F(CylinderThicknessWithNeighbours, HotMawpStandsOnTheCorrodedDiameter) {
    // Hot and corroded: e = t - CA on the corroded bore, D = ID + 2CA + e, or from
    // the outside D = OD - e, the same shell either way. S 20000, E 1.
    // ID 90, t 0.9375, CA 0.125: e = 0.8125, D = 90.25 + 0.8125 = 91.0625,
    // 2 x 20000 x 0.8125/91.0625 = 356.8977; OD 91.875: D = 91.875 - 0.8125.
    // ID 30, t 0.25: e = 0.125, D = 30.25 + 0.125 = 30.375, 5000/30.375 = 164.6091.
    // The cold and new pressure stays on the new bore: D = ID + t.
    struct Case {
        const char* what;
        float code, id, od, t, hot, hotMean, coldMean;
    };
    const Case cases[] = {
        {"inside diameter", 1, 90, 0, 0.9375f, 356.8977f, 91.0625f, 90.9375f},
        {"outside diameter", 1, 0, 91.875f, 0.9375f, 356.8977f, 91.0625f, 90.9375f},
        {"inside diameter, 30 in", 1, 30, 0, 0.25f, 164.6091f, 30.375f, 30.25f},
        {"outside diameter, 30 in", 1, 0, 30.5f, 0.25f, 164.6091f, 30.375f, 30.25f},
        {"inside diameter, code 3", 3, 90, 0, 0.9375f, 356.8977f, 91.0625f, 90.9375f},
        {"inside diameter, code 4", 4, 90, 0, 0.9375f, 356.8977f, 91.0625f, 90.9375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        CURCOD() = c.code;
        DesignCodeSpec() = c.code;
        float r = 1.0f, e = 1.0f, m = kPlate;
        call(1, 20000.0f, 150.0f, r, 0.125f, e, m, c.t, c.id, c.od);
        EXPECT_FLOAT_EQ(w(4), c.t);
        EXPECT_NEAR(w(7), c.hot, 1e-3f);
        EXPECT_NEAR(w(89, 3), c.hotMean, kTol);
        EXPECT_NEAR(w(20), c.coldMean, kTol);
        EXPECT_NEAR(CMPGEO.cylinder(1).hotMawp, c.hot, 1e-3f);
    }
}

TEST_F(CylinderThicknessWithNeighbours, PressureAtTheFormulaLimitStillGetsItsMawp) {
    // 2SE - P = 0 on 20 in inside: the given 0.5 stays, and its pressure is
    // 2*10000*0.5/(20 + 0.5) = 487.805, far below the 20000 asked.
    float r = 1.0f, e = 1.0f, m = kPlate;
    call(1, 10000.0f, 20000.0f, r, 0.0f, e, m, 0.5f, 20.0f, 0.0f);
    EXPECT_FLOAT_EQ(w(4), 0.5f);
    EXPECT_NEAR(w(7), 487.805f, 1e-2f);
}

TEST_F(CylinderThicknessWithNeighbours, ThicknessLimitRaisesTheRadiographyStepByStep) {
    // Design code 3 keeps the compulsory full radiography of the first code out,
    // so only the thickness limit drives the category. 60 in outside, P 1000,
    // S 20000, E given 0.70:
    //   0.70: 60000/29000 = 2.0690 -> 2.125 > 1.2598, category 2, E by radiography;
    //   0.85: 60000/35000 = 1.7143 -> 1.75 > 1.2598, category 3;
    //   1.00: 60000/41000 = 1.4634 -> 1.5, kept at category 3.
    // Longitudinal: Dc = 60 - 3 = 57, 1000*28.5/(400 + 40000) = 0.705446 with Ec = 1.
    DesignCodeSpec() = 3.0f;
    struct Case {
        std::int64_t component;
        float material;
        std::vector<std::int64_t> messages;
        float tLong, ec, sLong;
    };
    // Material 0 has a limit of 1.25 in; the tubes carry no longitudinal words.
    const Case cases[] = {{1, kPlate, {}, 0.705446f, 1.0f, 20000.0f},
                          {1, 0.0f, {5}, 0.705446f, 1.0f, 20000.0f},
                          {38, kPlate, {}, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        start();
        DesignCodeSpec() = 3.0f;
        float r = 1.0f, e = 0.7f, m = c.material;
        call(c.component, 20000.0f, 1000.0f, r, 0.0f, e, m, 0.0f, 0.0f, 60.0f);
        EXPECT_FLOAT_EQ(w(2), 1.0f);
        EXPECT_FLOAT_EQ(w(12), 3.0f);
        EXPECT_FLOAT_EQ(w(4), 1.5f);
        EXPECT_NEAR(w(3), 1.4634146f, kTol);
        EXPECT_EQ(e, 0.0f);
        EXPECT_NEAR(w(30), c.tLong, kTol);
        EXPECT_FLOAT_EQ(w(31), c.ec);
        EXPECT_FLOAT_EQ(w(32), c.sLong);
        EXPECT_EQ(postedNumbers(), c.messages);
    }
}

}  // namespace
}  // namespace pyrle
