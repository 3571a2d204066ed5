// The minimum design metal temperature: the curve table, the UNS and
// material-number rules, the stress ratio and its reduction, and whole passes
// over hand-set units with the engine's own material databank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "calc/shells/section_store.h"
#include "calc/supports/mdmt.h"
#include "calc/supports/supports.h"
#include "data/flange_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/mdmt_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/result_store.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

// t(i) = 0.25 + (i-1)/16 in.
TEST(MdmtCurve, TablePointsInterpolationAndEnds) {
    struct Case {
        float t;
        std::int64_t curve;
        float expected;
    };
    const Case cases[] = {
        {0.375f, mdmcurve::B, -20.0f},        // i = 3
        {0.394f, mdmcurve::B, -17.872f},      // -20 + 7 (0.394 - 0.375) 16
        {1.0f, mdmcurve::A, 68.0f},           // i = 13
        {2.03125f, mdmcurve::C, 26.5f},       // halfway between i = 29 (26) and 30 (27)
        {0.53125f, mdmcurve::D, -53.0f},      // halfway between -55 and -51
        {4.375f, mdmcurve::A, 119.0f},        // i = 67
        {6.0f, mdmcurve::B, 104.0f},          // i = 93
        {7.0f, mdmcurve::C, 66.0f},           // beyond the table: its end
        {0.1f, mdmcurve::D, -55.0f},          // below the table: its start
    };
    for (const Case& c : cases) {
        float t = 999.0f;
        B_MDMCRV(c.t, c.curve, t);
        EXPECT_NEAR(t, c.expected, 1e-3) << c.t << " curve " << c.curve;
    }
    for (std::int64_t other : {0, 1, 6}) {
        float t = 7.0f;
        B_MDMCRV(1.0f, other, t);
        EXPECT_EQ(t, 7.0f) << other;
    }
}

TEST(MdmtUns, ListsByNumberCarbonAndThickness) {
    struct Case {
        const char* uns;
        float thickness, lengthFactor, item33, in, expected, carbon;
    };
    const Case cases[] = {
        {"S30403", 0.5f, 1, 0, 0, -320, 0.10f},     // austenitic, low carbon
        {"S30403", 0.5f, 1, 1, 0, -155, 0.10f},     // limited by input item 33
        {"S30100 ANNEALED", 0.5f, 1, 0, 0, -55, 0.15f},  // above 0.10 %; six characters count
        {"S31803", 0.25f, 1, 0, 0, -20, 0.10f},     // duplex up to 0.375 in
        {"S31803", 0.5f, 1, 0, 0, 0, 0.10f},        // thicker duplex: no UNS value
        {"S31803", 9.5f, 25.4f, 0, 0, -20, 0.10f},  // 0.375 x 25.4 = 9.525 mm
        {"S31803", 10.0f, 25.4f, 0, 0, 0, 0.10f},
        {"N08020", 0.5f, 1, 0, 0, -320, 0.07f},     // nickel alloy
        {"S30400", 0.5f, 1, 0, -20, -20, 0.10f},    // a value already set stays
        {"K02700", 0.5f, 1, 0, 0, 0, 0.0f},         // in no list
    };
    for (const Case& c : cases) {
        INPARR = {};
        RUNSET(run::LengthFactor) = c.lengthFactor;
        INPARR(33) = c.item33;
        float carbon = -1.0f, t = c.in;
        B_UNSLST(c.uns, carbon, t, c.thickness);
        EXPECT_EQ(t, c.expected) << c.uns << " " << c.thickness;
        EXPECT_FLOAT_EQ(carbon, c.carbon) << c.uns;
    }
    INPARR = {};
    RUNSET(run::LengthFactor) = 0.0f;
}

TEST(MdmtMaterials, FixedValuesCurvesAndMinimums) {
    struct Fixed {
        float material, od, lengthFactor, expected;
    };
    const Fixed fixed[] = {
        {1287, 10, 1, -20},   {1159, 2.5f, 1, -55}, {1159, 2.6f, 1, -40}, {1268, 63.5f, 25.4f, -55},
        {1268, 64, 25.4f, -40}, {1161, 1, 1, -55},  {1344, 1, 1, 20},     {6515, 1, 1, 0},
        {6536, 1, 1, -100},   {6557, 1, 1, -150},   {6624, 1, 1, -325},   {6599, 1, 1, -425},
        {1109, 1, 1, 33},     // no fixed value: unchanged
    };
    for (const Fixed& f : fixed) {
        RUNSET(run::LengthFactor) = f.lengthFactor;
        float t = 33.0f;
        B_MDMMAT(f.material, t, f.od);
        EXPECT_EQ(t, f.expected) << f.material << " od " << f.od;
    }
    RUNSET(run::LengthFactor) = 0.0f;

    struct Curve {
        std::int64_t material, classCode;
        bool normalised;
        std::int64_t expected;
    };
    using namespace mdmcurve;
    const Curve curves[] = {
        {1103, 51, false, A}, {1103, 51, true, B},  // normalised plate on B, and a plate stays there
        {1102, 1, false, B},  {1102, 1, true, C},   // class 1 on B; normalised, not a plate: C
        {1104, 51, true, B},  {1109, 51, false, B}, {1109, 51, true, D},
        {1288, 101, false, C}, {1288, 101, true, C}, {1461, 51, true, C}, {1461, 51, false, A},
        {1107, 51, false, C}, {1108, 51, true, D},  {1176, 151, false, A}, {1176, 151, true, B},
        {1289, 51, false, D}, {7759, 1, true, D},
    };
    for (const Curve& c : curves)
        EXPECT_EQ(mdmtCurve(c.material, c.classCode, c.normalised), c.expected)
            << c.material << " class " << c.classCode << " normalised " << c.normalised;

    const std::pair<std::int64_t, float> minimums[] = {
        {1264, -50}, {4345, -75}, {7100, -100}, {1618, -150}, {4421, -320}};
    for (const auto& [material, least] : minimums) {
        float v = 0.0f;
        EXPECT_TRUE(mdmtMinimum(material, v)) << material;
        EXPECT_EQ(v, least) << material;
    }
    float v = 5.0f;
    EXPECT_FALSE(mdmtMinimum(1109, v));
}

// 1529.2113 - 9087.0732 r + 22341.002 r^2 - 27460.553 r^3 + 16699.820 r^4 - 4022.3845 r^5.
TEST(MdmtReduction, OverItsRanges) {
    EXPECT_EQ(mdmtReductionF(0.2f), 140.0f);
    EXPECT_EQ(mdmtReductionF(0.35f), 140.0f);
    EXPECT_NEAR(mdmtReductionF(0.36f), 128.230f, 0.01);
    EXPECT_NEAR(mdmtReductionF(0.5f), 56.395f, 0.01);
    EXPECT_NEAR(mdmtReductionF(0.8f), 20.182f, 0.01);
    EXPECT_NEAR(mdmtReductionF(1.0f), 0.0226f, 0.01);
    EXPECT_EQ(mdmtReductionF(1.2f), 0.0f);
    EXPECT_EQ(mdmtReductionF(std::nanf("")), 0.0f);
}

class MdmtPass : public test::SectionTest {
protected:
    // Component c of material m and thickness t.
    static void part(int c, float m, float t, float type = 0.0f) {
        MASTARR(c, ZMAT) = m;
        MASTARR(c, ZTKS) = t;
        MASTARR(c, ZTYP) = type;
    }
    // Component c stored with tn (word 4), tr (word 44), E (word 2) and c (word 13).
    static void storeWall(int c, float tn, float tr, float e, float allowance = 0.0f) {
        COMPRSLT.B = {};
        COMPRSLT.B(4, 1) = tn;
        COMPRSLT.B(44, 1) = tr;
        COMPRSLT.B(2, 1) = e;
        COMPRSLT.B(13, 1) = allowance;
        std::int64_t status = 0;
        DSKIO(2, 1, 6, c, status);
    }
    void setUpCase(float system = 1.0f) {
        fresh(system);
        withInstalledDatabank();
        RUNSET(run::LengthFactor) = system == 1.0f ? 1.0f : 25.4f;
        DesignCodeSpec() = 1.0f;
        EXCHTP() = 2.0f;
    }
    // Word w of entry e of the stored list.
    static float word(int e, int w) {
        std::int64_t status = 1;
        DSKIO(1, 0, 0, 130, status);
        EXPECT_EQ(status, 0);
        const int n = (e - 1) * 5 + w;
        return COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1);
    }
    static std::vector<float> entry(int e) { return {word(e, 1), word(e, 2), word(e, 3), word(e, 4), word(e, 5)}; }
};

// Materials of the databank: 1103 SA-285 C plate (class 51, P-No. 1 group 1),
// 1109 SA-516 70 plate (P-No. 1 group 2), 1288 SA-182 F22 forging (class 101,
// P-No. 5A), 1123 SA-240 304 (austenitic, S30400).
TEST_F(MdmtPass, CurveValuesUg20AndTheCredit) {
    struct Case {
        const char* what;
        float material, thickness, system, item1700;
        std::vector<float> first;
    };
    const Case cases[] = {
        // Curve A at 1 in: 68 F; above the UG-20(f) limit of 0.5 in.
        {"curve A", 1103, 1.0f, 1, 0, {68, 2, 1, 0, 0}},
        // Curve A below 0.394 in is 17 F; within 0.5 in and warmer than -20: marked.
        {"thin curve A", 1103, 0.3f, 1, 0, {17, 2, -1, 0, 0}},
        // Curve B below 0.394 in: -20 F, not warmer than -20, so not marked.
        {"thin curve B", 1109, 0.3f, 1, 0, {-20, 3, 1, 0, 0}},
        // Heat treatment asked, none required: 68 - 30 = 38 F.
        {"credit", 1103, 1.0f, 1, 1, {38, 2, 1, 0, 0}},
        // SI: 7.62 mm = 0.3 in, -20 F = (-20 - 32)/1.8 = -28.89 C, the F value
        // converted, not cut to -28 C (1.6 F warmer than the same part in F).
        {"SI", 1109, 7.62f, 2, 0, {(-20.0f - 32.0f) / 1.8f, 3, 1, 0, 0}},
        // Class 101 puts 1288 on B, and 1288 takes C there: -55 F = -48.33 C.
        {"SI curve C", 1288, 7.62f, 2, 0, {(-55.0f - 32.0f) / 1.8f, 4, 1, 0, 0}},
        // Austenitic by its UNS number: -320 F, no curve.
        {"UNS", 1123, 1.0f, 1, 0, {-320, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        setUpCase(c.system);
        part(1, c.material, c.thickness);
        INPARR(in::HeatTreatedAll) = c.item1700;
        B_MNDTMP();
        std::vector<float> first = entry(1);
        first[3] = first[4] = 0.0f;  // no stored wall: Rts 1, nothing to reduce
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(word(2, 3), 0.0f) << c.what;
        const std::vector<std::int64_t> notes = postedNumbers();
        EXPECT_EQ(notes, c.item1700 == 1 ? std::vector<std::int64_t>{866} : std::vector<std::int64_t>{}) << c.what;
    }
}

TEST_F(MdmtPass, ComponentRulesFlangesTubesheetsAndNoExemption) {
    // Body flange 17 of type 51: -20 F and no curve whatever its material.
    setUpCase();
    part(17, 1103, 3.0f, 51.0f);
    B_MNDTMP();
    EXPECT_EQ(word(1, 1), -20.0f);
    EXPECT_EQ(word(1, 2), 0.0f);
    EXPECT_EQ(word(1, 3), 17.0f);

    // Tubesheet 18 in thick: g = 18/4 = 4.5 in. Fixed exchanger: above 4 in, 120 F.
    setUpCase();
    EXCHTP() = 1.0f;
    part(11, 1103, 18.0f);
    B_MNDTMP();
    EXPECT_EQ(word(1, 1), 120.0f);
    // U-tube: the curve A value at 4.5 in (i = 69): 119 F.
    setUpCase();
    part(11, 1103, 18.0f);
    B_MNDTMP();
    EXPECT_EQ(word(1, 1), 119.0f);
    EXPECT_EQ(word(1, 2), 2.0f);
}

TEST_F(MdmtPass, ReductionsTheirLimitsAndTheFlangesOwnRatio) {
    // Front head cylinder 2: SA-516 70 0.3 in (-20 F), stored with tr 0.25 over
    // tn 1: Rts 0.25, reduction 140, but -20 - 140 = -160 is colder than -155:
    // 135. Flange 17 on it, SA-285 C on g = E = 0.3 in: 17 F (marked). It keeps
    // its own ratio, never the host's lower 0.25: without a stress ratio of its
    // check, tr/tn = 0.5/1 = 0.5 and 56 F (17 - 56 = -39, within -55); with the
    // ratio its check kept, 0.6, the polynomial gives 39.76: 39.
    for (const float kept : {0.0f, 0.6f}) {
        SCOPED_TRACE(kept);
        setUpCase();
        part(2, 1109, 0.3f);
        part(17, 1103, 1.0f);
        MASTARR(comp::FirstBodyFlange, col::DesignedThickness) = 0.5f;
        MASTARR(comp::FrontHeadCylinder, col::Thickness) = 0.3f;
        storeWall(2, 1.0f, 0.25f, 1.0f);
        FLGRES.stressRatio(1) = kept;
        B_MNDTMP();
        const float own = kept > 0.0f ? kept : 0.5f;
        EXPECT_EQ(entry(1), (std::vector<float>{-20, 3, 2, 0.25f, 135}));
        EXPECT_EQ(entry(2), (std::vector<float>{17, 2, -17, own, kept > 0.0f ? 39.0f : 56.0f}));
        EXPECT_FLOAT_EQ(MDMWRK.w(17, 8), own);
        EXPECT_FLOAT_EQ(MDMWRK.w(2, 4), 0.25f);
        EXPECT_FLOAT_EQ(MDMWRK.w(2, 5), 1.0f);
    }
    FLGRES.stressRatio(1) = 0.0f;

    // Rts 0.5: 56 F, limited so that -20 - 56 is not colder than -55: 35.
    // E* 0.7 is raised to 0.8: tr 0.3125 x 0.8 / (1 - 0.5) = 0.5.
    setUpCase();
    part(1, 1109, 0.3f);
    storeWall(1, 1.0f, 0.3125f, 0.7f, 0.5f);
    B_MNDTMP();
    EXPECT_EQ(word(1, 1), -20.0f);
    EXPECT_NEAR(word(1, 4), 0.5f, 1e-6);
    EXPECT_EQ(word(1, 5), 35.0f);
    EXPECT_FLOAT_EQ(MDMWRK.w(1, 5), 0.8f);
    EXPECT_NEAR(MDMKEEP.ratio(1), 0.5f, 1e-6);

    // Nothing beyond the allowance (tn - c = 0): Rts stays 1, no reduction.
    setUpCase();
    part(1, 1109, 0.3f);
    storeWall(1, 0.5f, 0.3f, 1.0f, 0.5f);
    B_MNDTMP();
    EXPECT_EQ(word(1, 5), 0.0f);
    EXPECT_FLOAT_EQ(MDMWRK.w(1, 8), 1.0f);
}

// One unit in US and in SI units gives the same table: the procedure works in
// F and converts each entry once, and compares pressures with MAWPs in one
// unit. SA-516 70 (1109, curve B) throughout, U-tube exchanger:
//   shell 0.5 in (12.7 mm): curve B at 0.5 in -7 F; Rts = tr/(tn - c) =
//     0.1/(0.5 - 0.125) = 0.267 <= 0.35: 140 F, limited to -155: -147 F
//     (SI -21.67 C - 77.78 = -99.44 C, where cutting each to whole degrees gave
//     -21 - 77 = -98 C, -144.4 F);
//   tubesheet 1.5 in (38.1 mm), g = 1.5/4 = 0.375 in, below 0.394 in: curve
//     B -20 F; Rts = 1.2/(1.5 - 0.1875) = 0.914; the shell side's 150 psi over
//     its rating 300 psi is 0.5, the tube side's 300 over its row's 400 is
//     0.75 and governs the plate (SI: 15 bar over 3 N/mm2 = 30 bar, 30 bar
//     over 4 N/mm2 = 40 bar); Rts 0.75: reduction 1529.2113 - 9087.0732 r +
//     22341.002 r^2 - 27460.553 r^3 + 16699.820 r^4 - 4022.3845 r^5 = 25.20,
//     25 F: -45 F (SI -28.89 - 13.89 = -42.78 C; the shell side's 0.5 gave
//     56 F, limited to -55 F; in SI the 15 bar against 3 N/mm2 gave no ratio,
//     and whole degrees C gave -28 - 13 = -41 C, -41.8 F).
TEST_F(MdmtPass, OneTableInEitherUnitSystem) {
    std::vector<std::vector<float>> tables[2];
    for (int system : {1, 2}) {
        const float l = system == 1 ? 1.0f : 25.4f;   // length
        const float p = system == 1 ? 1.0f : 0.1f;    // design pressure, psi-like to bar-like
        const float m = system == 1 ? 1.0f : 0.01f;   // MAWP in stress units
        setUpCase(static_cast<float>(system));
        part(1, 1109, 0.5f * l);
        storeWall(1, 0.5f * l, 0.1f * l, 1.0f, 0.125f * l);
        part(11, 1109, 1.5f * l);
        MASTARR(comp::FrontTubesheetRecord, col::CodeRequiredThickness) = 1.2f * l;
        MASTARR(comp::ShellSideTubesheetData, col::FrontTubesheetAllowance) = 0.125f * l;
        MASTARR(comp::TubeSideTubesheetData, col::FrontTubesheetAllowance) = 0.0625f * l;
        TSMETH() = 1.0f;
        MASTARR(comp::ShellSide, col::SidePressure) = 150.0f * p;
        MASTARR(comp::TubeSide, col::SidePressure) = 300.0f * p;
        MAWPTAB(11, 6) = 300.0f * m;
        MAWPTAB(124, 6) = 400.0f * m;
        B_MNDTMP();
        for (int e = 1; e <= 2; ++e) tables[system - 1].push_back(entry(e));
    }
    const auto fahrenheit = [](int system, float t) { return system == 1 ? t : 1.8f * t + 32.0f; };
    const float curve[2] = {-7.0f, -20.0f};
    const float effective[2] = {-147.0f, -45.0f};
    const float ratio[2] = {0.1f / 0.375f, 0.75f};
    for (int system : {1, 2}) {
        for (int e = 0; e < 2; ++e) {
            SCOPED_TRACE(testing::Message() << "system " << system << " entry " << e + 1);
            const std::vector<float>& x = tables[system - 1][static_cast<std::size_t>(e)];
            const float mdmt = fahrenheit(system, x[0]);
            const float reduction = system == 1 ? x[4] : 1.8f * x[4];
            EXPECT_NEAR(mdmt, curve[e], 1e-3f);
            EXPECT_NEAR(mdmt - reduction, effective[e], 1e-3f);
            EXPECT_NEAR(x[3], ratio[e], 1e-5f);
        }
    }
}

// A nozzle flange of SA-36 (1176, P-No. 1 group 1) on a nozzle of type 51 takes
// 0 F and no curve; without a curve the UG-20(f) limit is 0.5 in: 0.5 in is
// marked, 0.75 in not.
TEST_F(MdmtPass, NoCurveTakesTheHalfInchUg20Limit) {
    const std::pair<float, float> cases[] = {{0.5f, -81.0f}, {0.75f, 81.0f}};
    for (const auto& [thickness, signedComponent] : cases) {
        setUpCase();
        part(61, 1103, thickness, 51.0f);
        part(81, 1176, 1.0f);
        B_MNDTMP();
        EXPECT_EQ(word(2, 1), 0.0f) << thickness;
        EXPECT_EQ(word(2, 2), 0.0f) << thickness;
        EXPECT_EQ(word(2, 3), signedComponent) << thickness;
    }
}

// A nozzle part takes the ratio of the shell its nozzle sits on when their
// materials agree: nozzle 1 (61) on the shell (1), part 91 of the shell's
// SA-516 70. Shell: Rts 0.3125 x 0.8 / 0.5 = 0.5 kept. Part 91, 0.3 in of curve
// B: -20 F, 56 F limited to 35 so as not to pass -55 F. The nozzle itself,
// SA-285 C 0.3 in, never stored: 17 F, marked by UG-20(f).
TEST_F(MdmtPass, NozzlePartsTakeTheirHostsRatio) {
    setUpCase();
    part(1, 1109, 0.3f);
    part(61, 1103, 0.3f);
    part(91, 1109, 0.3f);
    MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
    storeWall(1, 1.0f, 0.3125f, 0.7f, 0.5f);
    B_MNDTMP();
    EXPECT_EQ(word(2, 1), 17.0f);
    EXPECT_EQ(word(2, 3), -61.0f);
    EXPECT_EQ(word(3, 1), -20.0f);
    EXPECT_EQ(word(3, 3), 91.0f);
    EXPECT_NEAR(word(3, 4), 0.5f, 1e-6);
    EXPECT_EQ(word(3, 5), 35.0f);

    // Another material on the part: its own ratio (never stored: 1, nothing to take).
    setUpCase();
    part(1, 1109, 0.3f);
    part(61, 1103, 0.3f);
    part(91, 1103, 1.0f);
    MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
    storeWall(1, 1.0f, 0.3125f, 0.7f, 0.5f);
    B_MNDTMP();
    EXPECT_EQ(word(3, 3), 91.0f);
    EXPECT_EQ(word(3, 5), 0.0f);

    // Part 92 belongs to nozzle 2 on the front channel (2), of another material
    // than the part: it keeps its own ratio even though part 91's material
    // matches the shell nozzle 1 sits on.
    setUpCase();
    part(1, 1109, 0.3f);
    part(61, 1103, 0.3f);
    part(91, 1109, 0.3f);
    part(62, 1103, 0.3f);
    part(92, 1109, 0.3f);
    MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
    MASTARR(62, ZDIMF) = 2.0f;
    storeWall(1, 1.0f, 0.3125f, 0.7f, 0.5f);
    B_MNDTMP();
    int found = 0;
    for (int e = 1; e <= 6; ++e) {
        if (word(e, 3) == 91.0f) {
            EXPECT_EQ(word(e, 5), 35.0f);
            ++found;
        }
        if (word(e, 3) == 92.0f) {
            EXPECT_EQ(word(e, 5), 0.0f);
            ++found;
        }
    }
    EXPECT_EQ(found, 2);
}

// A nozzle part on the kettle shell (127) is rated before the shell: at the
// end it takes the words 4 and 5 of the shell's entry (Rts 0.5, 35 as above).
TEST_F(MdmtPass, KettleNozzlePartTakesTheShellsEntryAtTheEnd) {
    setUpCase();
    part(62, 1109, 0.3f);
    part(92, 1109, 0.3f);
    part(127, 1109, 0.3f);
    MASTARR(62, ZDIMF) = 127.0f;
    storeWall(127, 1.0f, 0.3125f, 0.7f, 0.5f);
    B_MNDTMP();
    EXPECT_EQ(word(2, 3), 92.0f);
    EXPECT_EQ(word(3, 3), 127.0f);
    EXPECT_NEAR(word(3, 4), 0.5f, 1e-6);
    EXPECT_EQ(word(3, 5), 35.0f);
    EXPECT_NEAR(word(2, 4), 0.5f, 1e-6);
    EXPECT_EQ(word(2, 5), 35.0f);
    EXPECT_EQ(MDMKEEP.kettleNozzle[1], 62);
}

// Tubesheet 11, f = MASTARR(15,12) 1.2 and g = MASTARR(13,30) 1.5, thickness 3,
// c = 0.125 + 0.0625 = 0.1875: tn = 3 (nominal), the plate checked tn - c =
// 2.8125, Rts = tr / 2.8125.
TEST_F(MdmtPass, TubesheetRatioByTheRuleChoice) {
    const std::pair<float, float> cases[] = {{1, 1.5f}, {2, 1.2f}, {0, 1.2f}, {3, 1.5f}, {4, 1.2f}};
    for (const auto& [method, tr] : cases) {
        setUpCase();
        MASTARR(comp::FrontTubesheet, ZTKS) = 3.0f;
        MASTARR(comp::FrontTubesheetWork, col::FinalTemaThickness) = 1.2f;
        MASTARR(comp::FrontTubesheetRecord, col::CodeRequiredThickness) = 1.5f;
        MASTARR(comp::ShellSideTubesheetData, col::FrontTubesheetAllowance) = 0.125f;
        MASTARR(comp::TubeSideTubesheetData, col::FrontTubesheetAllowance) = 0.0625f;
        TSMETH() = method;
        float rts = 0.0f, red = 0.0f;
        B_MDMRAT(11.0f, rts, red);
        EXPECT_NEAR(rts, tr / 2.8125f, 1e-6) << method;
        EXPECT_FLOAT_EQ(MDMWRK.w(11, 4), tr) << method;
        EXPECT_FLOAT_EQ(MDMWRK.w(11, 6), 3.0f) << method;
        EXPECT_FLOAT_EQ(MDMWRK.w(11, 7), 0.1875f) << method;
    }
    // The pressure ratio caps Rts: SI units, design pressures in bar, MAWPs in
    // N/mm2 (x 10 in bar). The shell side's 150 bar over the plate's MAWP at
    // ambient 30 N/mm2 = 300 bar: 0.5, not above Rts = 1.5/3 = 0.5 (no
    // allowance here); the MAWP at design (28) takes no part. The reduction of
    // Rts 0.5 is 56.395/1.8 = 31.33.
    setUpCase(2.0f);
    MASTARR(comp::FrontTubesheet, ZTKS) = 3.0f;
    MASTARR(comp::FrontTubesheetRecord, col::CodeRequiredThickness) = 1.5f;
    MASTARR(comp::ShellSide, col::SidePressure) = 150.0f;
    MASTARR(comp::TubeSide, col::SidePressure) = 400.0f;
    MAWPTAB(11, 3) = 28.0f;
    MAWPTAB(11, 6) = 30.0f;
    float rts = 0.0f, red = 0.0f;
    B_MDMRAT(11.0f, rts, red);
    EXPECT_FLOAT_EQ(rts, 0.5f);
    EXPECT_NEAR(red, 31.331f, 0.01);
    EXPECT_FLOAT_EQ(MDMWRK.w(11, 1), 300.0f);
    EXPECT_FLOAT_EQ(MDMWRK.w(11, 2), 150.0f);
    EXPECT_FLOAT_EQ(MDMWRK.w(11, 3), 0.5f);
    // The side that governs the plate: the tube side's 400 bar over its row's
    // (124) 100 N/mm2 = 1000 bar is 0.4, below the shell side's 0.5, which
    // stays; over 60 N/mm2 = 600 bar it is 0.667, and the tube side governs,
    // above Rts = 0.5.
    MAWPTAB(124, 6) = 100.0f;
    B_MDMRAT(11.0f, rts, red);
    EXPECT_FLOAT_EQ(MDMWRK.w(11, 3), 0.5f);
    MAWPTAB(124, 6) = 60.0f;
    B_MDMRAT(11.0f, rts, red);
    EXPECT_FLOAT_EQ(MDMWRK.w(11, 1), 600.0f);
    EXPECT_FLOAT_EQ(MDMWRK.w(11, 2), 400.0f);
    EXPECT_NEAR(MDMWRK.w(11, 3), 400.0f / 600.0f, 1e-6);
    EXPECT_NEAR(rts, 0.5f, 1e-6);
    // A tube-side body flange takes the tube side's 400 bar over its 80 N/mm2
    // = 800 bar: 0.5.
    MAWPTAB(17, 3) = 60.0f;
    MAWPTAB(17, 6) = 80.0f;
    B_MDMRAT(17.0f, rts, red);
    EXPECT_FLOAT_EQ(MDMWRK.w(17, 2), 400.0f);
    EXPECT_FLOAT_EQ(MDMWRK.w(17, 3), 0.5f);
    EXPECT_FLOAT_EQ(rts, 0.5f);
    // A nozzle flange with its own pressure, held in stress units as its
    // MAWPs: 45 over 30 N/mm2 is 1.5, not capped; the page's pressures are
    // 450 and 300 bar.
    MASTARR(comp::FirstNozzleFlange, col::FlangeDesignPressure) = 45.0f;
    MAWPTAB(81, 6) = 30.0f;
    B_MDMRAT(81.0f, rts, red);
    EXPECT_FLOAT_EQ(MDMWRK.w(81, 1), 300.0f);
    EXPECT_FLOAT_EQ(MDMWRK.w(81, 2), 450.0f);
    EXPECT_FLOAT_EQ(MDMWRK.w(81, 3), 1.5f);
    EXPECT_FLOAT_EQ(rts, 1.0f);
}

// The plate the MDMT ratio is formed on is the plate the tubesheet rules
// check, nominal less both allowances, with or without a pass-partition groove
// (tr 1.2 by the code rule, TSMETH 1; no MAWPs, so no pressure cap):
//   E6 rear: 1.75 - (0.125 + 0.0625) = 1.5625, Rts = 1.2/1.5625 = 0.768
//   E5 front, groove 0.1875: 1.9375 - (0.125 + 0.0625) = 1.75, Rts = 1.2/1.75 = 0.685714
//   no tube-side allowance, groove 0.25: 2.0 - 0.125 = 1.875, Rts = 0.64
TEST_F(MdmtPass, TubesheetRatioOnThePlateTheRulesCheck) {
    struct Case {
        int j;
        float nominal, cs, ct, groove, tn, c, rts;
    } const cases[] = {
        {12, 1.75f, 0.125f, 0.0625f, 0.0f, 1.75f, 0.1875f, 0.768f},
        {11, 1.9375f, 0.125f, 0.0625f, 0.1875f, 1.9375f, 0.1875f, 0.685714f},
        {11, 2.0f, 0.125f, 0.0f, 0.25f, 2.0f, 0.125f, 0.64f},
    };
    for (const Case& k : cases) {
        setUpCase();
        const int w = k.j == 11 ? col::FrontTubesheetAllowance : col::RearTubesheetAllowance;
        MASTARR(k.j, ZTKS) = k.nominal;
        MASTARR(k.j, ZDIMC) = k.groove;
        MASTARR(k.j + 2, col::CodeRequiredThickness) = 1.2f;
        MASTARR(comp::ShellSideTubesheetData, w) = k.cs;
        MASTARR(comp::TubeSideTubesheetData, w) = k.ct;
        TSMETH() = 1.0f;
        float rts = 0.0f, red = 0.0f;
        B_MDMRAT(static_cast<float>(k.j), rts, red);
        EXPECT_FLOAT_EQ(MDMWRK.w(k.j, 6), k.tn) << k.nominal;
        EXPECT_FLOAT_EQ(MDMWRK.w(k.j, 7), k.c) << k.nominal;
        EXPECT_NEAR(rts, k.rts, 1e-5) << k.nominal;
    }
}

// Every examined component of SA-285 C, 1 in thick: 142 of them, the hundredth
// is component 146 (1-7, 11-14, 17-25, 38, 44, 45, 61-113, 115-120, 126, 127
// make 84, then 131 on). The rest is left out, said once.
TEST_F(MdmtPass, ListFullAtAHundredEntriesIsSaid) {
    setUpCase();
    for (int j = 1; j <= 200; ++j) part(j, 1103, 1.0f);
    B_MNDTMP();
    EXPECT_EQ(std::fabs(word(100, 3)), 146.0f);
    const auto& lines = host_.rec().progress;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("MDMT list full") != std::string::npos; }),
              1);
}

// The example exchanger end to end: an ASME job of SA-516 70 walls (1109, curve
// B, P-No. 1 group 2). Only its expansion joint is thicker than 1.5 in, so
// heat treatment is needed for it alone, and the MDMT list is stored as
// component 130.
class MdmtRun : public test::JobRunTest {};

TEST_F(MdmtRun, ExampleExchangerHeatTreatmentAndList) {
    run(PYRLE_TEST_EXAMPLES_DIR "E1.RVT", "MDMT01");
    EXPECT_LT(cell(1, ZTKS), 1.5f);
    // The joint of P-No. 1 group 2 above 1.5 in is the one row; it lies on the
    // shell side, whose selector becomes 2.
    if (cell(117, ZTKS) > 1.5f) {
        EXPECT_TRUE(results_.has("ArPWHTCodeSection"));
        EXPECT_EQ(cell(41, 21), 1.0f);
        EXPECT_EQ(scalar("PostWldHtTrSS"), 2.0);
    } else {
        EXPECT_FALSE(results_.has("ArPWHTCodeSection"));
        EXPECT_EQ(cell(41, 21), 0.0f);
        EXPECT_EQ(scalar("PostWldHtTrSS"), 0.0);
    }
    EXPECT_EQ(scalar("PostWldHtTrTS"), 0.0);

    const auto word = [&](int e, int w) {
        const int n = (e - 1) * 5 + w;
        return stored(130, (n - 1) / 100 + 1, (n - 1) % 100 + 1);
    };
    int shell = 0, count = 0;
    for (int e = 1; e <= 100 && word(e, 3) != 0.0f; ++e) {
        ++count;
        const float c = std::fabs(word(e, 3));
        EXPECT_GT(cell(static_cast<int>(c), ZMAT), 0.0f) << c;
        const float curve = word(e, 2);
        EXPECT_TRUE(curve == 0.0f || (curve >= 2.0f && curve <= 5.0f)) << c;
        // Never below the limit of the reduction: -155 F.
        EXPECT_GE(word(e, 1) - word(e, 5), -155.0f) << c;
        if (c == 1.0f) shell = e;
    }
    EXPECT_GT(count, 5);
    ASSERT_GT(shell, 0);
    EXPECT_EQ(word(shell, 2), 3.0f);
    // Curve B between 0.25 and 6 in: -20 to 104 F.
    EXPECT_GE(word(shell, 1), -20.0f);
    EXPECT_LE(word(shell, 1), 104.0f);
}

// E1's expansion joint is its 1.5625 in outer cylinder (curve D, -13 F) and
// its 0.5625 in flanges of SA-516 70 (curve B: t = 0.25 + 5/16, the sixth
// point, -1 F); the flanges are warmer and rate the joint, which counts for
// the shell side: a shell-side MDMT of -40 F given in the job is colder than
// the side's -1 F and posts warning 873 under the joint (none as shipped).
TEST_F(MdmtRun, ExpansionJointRatedByItsFlangesForTheShellSide) {
    namespace fs = std::filesystem;
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given ? "shell-side MDMT -40 F given" : "as shipped");
        fs::path job = fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT";
        if (given) {
            std::string text = test::readFile(job);
            const std::string at = "\"[Input-Scalar]\",\"\",\"\",\"0\",0,0";
            const std::size_t p = text.find(at);
            ASSERT_NE(p, std::string::npos);
            text.insert(text.find('\n', p) + 1, "\"ShellMdmt\",\"\",\"\",\"1\",1716,-40\r\n");
            job = dir_.path() / "COLD" / "E1COLD.RVT";
            fs::create_directories(job.parent_path());
            std::ofstream(job, std::ios::binary) << text;
        }
        run(job, "MDMT02");
        bool found = false;
        for (int e = 1; e <= 100; ++e) {
            const int n = (e - 1) * 5;
            // The sign of the component marks the UG-20(f) exemption.
            if (std::fabs(stored(130, n / 100 + 1, n % 100 + 3)) != 117.0f) continue;
            found = true;
            EXPECT_EQ(stored(130, n / 100 + 1, n % 100 + 1), -1.0f);
            EXPECT_EQ(stored(130, n / 100 + 1, n % 100 + 2), 3.0f);
        }
        EXPECT_TRUE(found);
        const std::string results = test::readFile(dir_.path() / "MDMT02.RES");
        EXPECT_EQ(results.find("Message,Warning; 873;117;-40.000000; 0;-1.000000;") != std::string::npos, given);
    }
}

}  // namespace
}  // namespace pyrle
