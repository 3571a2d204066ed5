// The U-tube and floating tubesheet driver with doubles of the TEMA rules and
// the code-rule workers: what it gives them, what it stores and keeps, the rule
// choice, the channel re-size and the pressure entries.
#include "calc/tubesheets/ststma.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/tubesheets/section_calls.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

// What a TEMA run leaves in set B record 1.
struct Tema {
    float thickness = 0.0f, extension = 0.0f, bending = 0.0f, shear = 0.0f;
    std::array<float, 4> shears{};  // words 41 to 44
};

struct Doubles {
    std::vector<Tema> tema;  // answers in call order
    std::vector<std::array<float, 40>> conditions;  // CMPCND 1 to 39 at each TEMA run
    std::vector<std::int64_t> plates;
    bool noDesign = false;
    std::array<float, 2> uhxCode{};  // front, rear
    std::array<std::int64_t, 2> uhxAsk{};
    std::vector<float> uhxComponents;
    std::vector<std::array<float, 2>> uhxSaw;  // CMPCND 23 and 103 at each worker call
    std::vector<float> uhxStart;  // the thickness each worker call receives
    float utshtCode = 0.0f, utshtChannel = -1.0f;  // channel < 0: left alone
    std::vector<UtshtArgs> utshtArgs;
    std::vector<std::array<float, 3>> nzstdd;
    int temaCalls = 0;
};
Doubles d;

void answerTema() {
    std::array<float, 40> c{};
    for (int k = 1; k <= 39; ++k) c[k] = CMPCND(k);
    d.conditions.push_back(c);
    const Tema t = d.temaCalls < static_cast<int>(d.tema.size()) ? d.tema[d.temaCalls] : Tema{};
    ++d.temaCalls;
    COMPRSLT.B(61, 1) = t.thickness;
    COMPRSLT.B(75, 1) = t.extension;
    COMPRSLT.B(73, 1) = t.bending;
    COMPRSLT.B(74, 1) = t.shear;
    for (int k = 0; k < 4; ++k) COMPRSLT.B(41 + k, 1) = t.shears[k];
}
void statDouble() { answerTema(); }
void statrmDouble(std::int64_t& plate) {
    d.plates.push_back(plate);
    answerTema();
}
bool noDesignDouble() { return d.noDesign; }
void uhxfltDouble(float& component, float& code, std::int64_t& rerun) {
    d.uhxComponents.push_back(component);
    d.uhxSaw.push_back({CMPCND(tccond::PassGroove), CMPCND(103)});
    d.uhxStart.push_back(code);
    const std::size_t i = component == 11.0f ? 0 : 1;
    code = d.uhxCode[i];
    rerun = d.uhxAsk[i];
}
void utshtDouble(UtshtArgs& a) {
    EXPECT_EQ(a.store, 1);
    d.utshtArgs.push_back(a);
    a.codeThickness = d.utshtCode;
    if (d.utshtChannel >= 0.0f) a.channelThickness = d.utshtChannel;
}
void bafspcDouble(float&, float&, float&, float) { MASTARR(comp::Tubes, col::EffectiveTubeLength) = 1.0f; }
void nzstddDouble(float& size, float& psi, float& diameter) { d.nzstdd.push_back({size, psi, diameter}); }

// Carbon steel plate 1500 and carbon steel pipe 1501 (form code 1).
void materialLibrary(float* selector, float*, float*, float*, std::int64_t* material, float*, float* values,
                     std::int64_t* status, char*, std::int32_t) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    if (*material != 1500 && *material != 1501) {
        *status = 2;
        return;
    }
    *status = 0;
    if (static_cast<int>(*selector) == 1) {
        values[0] = static_cast<float>(*material);
        values[3] = *material == 1501 ? 1.0f : 60.0f;
        values[4] = 1.0f;
    }
}

struct Word {
    int record, word;
    float value;
};

class TubesheetDriver : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = materialLibrary;
        host_.apply();
        next();
    }
    void TearDown() override {
        tubesheetCalls = defaultTubesheetCalls();
        ResetStstmaRun();
        SectionTest::TearDown();
    }
    void next(float system = 1.0f) {
        fresh(system);
        const bool us = system == 1.0f;
        RUNSET(run::ThicknessIncrement) = us ? 0.0625f : 1.0f;
        RUNSET(run::HalfInchOr12mm) = us ? 0.5f : 12.0f;
        RUNSET(run::OutputUnitSystem) = system;
        RUNSET(run::PressureInPsi) = 1.0f;
        RUNSET(run::LengthFactor) = us ? 1.0f : 25.4f;
        ResetStstmaRun();
        d = {};
        tubesheetCalls.stat = &statDouble;
        tubesheetCalls.statrm = &statrmDouble;
        tubesheetCalls.noDesign = &noDesignDouble;
        tubesheetCalls.uhxflt = &uhxfltDouble;
        tubesheetCalls.utsht = &utshtDouble;
        tubesheetCalls.bafspc = &bafspcDouble;
        tubesheetCalls.nzstdd = &nzstddDouble;
    }

    static void storeRecords(int component, const std::vector<Word>& words) {
        COMPRSLT.B = {};
        for (const Word& w : words) COMPRSLT.B(w.word, w.record) = w.value;
        std::int64_t status = 0;
        DSKIO(2, 1, 5, component, status);
        COMPRSLT = {};
    }
    static float stored(int component, int record, int word) {
        std::int64_t status = 0;
        DSKIO(1, 1, 5, component, status);
        EXPECT_EQ(status, 0) << "component " << component;
        return COMPRSLT.A(word, record);
    }
    // Body flanges 17 and 21 stored with moments, bolt loads, bolt circles and
    // gasket diameters of their own; flange 18 likewise.
    static void storeFlanges() {
        storeRecords(17, {{3, 4, 100.0f}, {3, 39, 150.0f}, {3, 5, 200.0f}, {2, 92, 10.0f}, {2, 93, 20.0f},
                          {2, 99, 2.0f}, {1, 7, 30.0f}, {3, 50, 25.0f}});
        storeRecords(21, {{3, 4, 300.0f}, {3, 5, 400.0f}, {2, 92, 40.0f}, {2, 93, 5.0f}, {2, 99, 3.0f},
                          {1, 7, 28.0f}, {3, 50, 27.0f}});
        storeRecords(18, {{3, 4, 500.0f}, {3, 5, 600.0f}, {2, 92, 7.0f}, {2, 93, 8.0f}, {2, 99, 1.5f},
                          {1, 7, 31.0f}, {3, 50, 26.0f}});
    }

    // An AES unit under ASME: S rear head, bolted channel and shell flanges,
    // both tubesheets of carbon steel, TEMA class R, rule choice 0.
    static void floatingUnit() {
        DesignCodeSpec() = 1.0f;
        TEMCLS() = 1.0f;
        TSMETH() = 0.0f;
        INPARR(in::RearHeadType) = 5.0f;
        MASTARR(comp::FrontHeadCylinder, ZTYP) = 1.0f;
        MASTARR(comp::RearHeadCylinder, ZTYP) = 50.0f;
        for (int c : {1, 2, 11, 12, 17, 18, 21}) MASTARR(c, ZMAT) = 1500.0f;
        MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature) = 400.0f;
        RUNSET(run::ShellPressureOverTubeVacuum) = 150.0f;
        RUNSET(run::TubePressureOverShellVacuum) = 300.0f;
        storeFlanges();
    }
    // An AEU unit under ASME with its channel (component 2) stored: inside
    // diameter 15.25, wall 0.375 with a 0.125 allowance, so 0.25 corroded.
    static void uTubeUnit(float channelMaterial) {
        DesignCodeSpec() = 1.0f;
        TEMCLS() = 1.0f;
        INPARR(in::RearHeadType) = 7.0f;
        MASTARR(comp::FrontHeadCylinder, ZTYP) = 1.0f;
        MASTARR(comp::RearHeadCylinder, ZTYP) = 70.0f;
        for (int c : {1, 11, 17, 21}) MASTARR(c, ZMAT) = 1500.0f;
        MASTARR(comp::FrontHeadCylinder, ZMAT) = channelMaterial;
        MASTARR(comp::FrontHeadCylinder, ZOD) = 16.0f;
        MASTARR(comp::FrontHeadCylinder, ZTKS) = 0.375f;
        MASTARR(comp::FrontHeadCylinder, col::InsideDiameter) = 15.25f;
        MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature) = 400.0f;
        storeRecords(2, {{1, 1, 15.25f}, {1, 4, 0.375f}, {1, 13, 0.125f}, {1, 14, 7.0f}});
    }

    struct Out {
        float temaFront = 0.0f, temaRear = 0.0f, codeFront = 0.0f, codeRear = 0.0f;
        std::int64_t restart = -1;
    };
    static Out run(float frontThickness = 0.0f) {
        Out o;
        B_STSTMA(frontThickness, 0.125f, 0.0625f, 0.0f, 0.1f, 0.05f, o.temaFront, o.temaRear, o.codeFront,
                 o.codeRear, o.restart);
        return o;
    }
    int messagesAbout(const std::string& tubesheet) {
        int n = 0;
        for (const std::string& m : host_.rec().messages) n += m.find(tubesheet) != std::string::npos ? 1 : 0;
        return n;
    }
};

// Both tubesheets of a floating head: their conditions, the TEMA and code
// thicknesses, the stored records, the rule choice and the pressure entries.
TEST_F(TubesheetDriver, FloatingHeadBothTubesheets) {
    floatingUnit();
    d.tema = {{1.2f, 0.4f}, {1.1f, 0.3f}};
    d.uhxCode = {1.4f, 1.0f};
    TSASRES.codeFlangeExtThk(1) = 0.5f;
    TSASRES.codeFlangeExtThk(2) = 0.2f;
    const Out o = run();

    EXPECT_FLOAT_EQ(o.temaFront, 1.2f);
    EXPECT_FLOAT_EQ(o.temaRear, 1.1f);
    // Front code 1.4 above the rear 1.0 and no rear thickness given: the rear
    // takes the front's.
    EXPECT_FLOAT_EQ(o.codeFront, 1.4f);
    EXPECT_FLOAT_EQ(o.codeRear, 1.4f);
    EXPECT_EQ(o.restart, 0);
    EXPECT_EQ(d.uhxComponents, (std::vector<float>{11.0f, 12.0f}));
    // The front design starts from 0, the rear from the front's code thickness.
    EXPECT_EQ(d.uhxStart, (std::vector<float>{0.0f, 1.4f}));
    EXPECT_TRUE(d.utshtArgs.empty());
    EXPECT_TRUE(d.plates.empty());
    ASSERT_EQ(d.uhxSaw.size(), 2u);
    EXPECT_EQ(d.uhxSaw[0][0], 1.0f);  // the pass-groove word from the baffle spacing
    EXPECT_FLOAT_EQ(d.uhxSaw[0][1], 1.2f);

    ASSERT_EQ(d.conditions.size(), 2u);
    const auto& f = d.conditions[0];
    const auto& r = d.conditions[1];
    EXPECT_EQ(f[2], 1500.0f);
    EXPECT_EQ(f[28], 0.0f);
    EXPECT_EQ(r[28], 2.0f);
    EXPECT_EQ(f[4], 0.0f);  // shell side flanged
    EXPECT_EQ(f[11], 0.0f);  // channel side flanged
    EXPECT_EQ(f[14], 400.0f);
    EXPECT_EQ(f[15], 150.0f);
    EXPECT_EQ(f[16], 300.0f);
    EXPECT_FLOAT_EQ(f[21], 0.125f);
    EXPECT_FLOAT_EQ(f[22], 0.0625f);
    EXPECT_FLOAT_EQ(r[21], 0.1f);
    EXPECT_FLOAT_EQ(r[22], 0.05f);
    EXPECT_EQ(r[23], 1.0f);  // floating head 50 to 69
    // Neither side integral: the larger moments of flanges 21 and 17, G of 17.
    EXPECT_EQ(f[19], 300.0f);
    EXPECT_EQ(f[20], 400.0f);
    EXPECT_EQ(f[31], 25.0f);
    // The rear reads flange 18.
    EXPECT_EQ(r[19], 500.0f);
    EXPECT_EQ(r[20], 600.0f);
    EXPECT_EQ(r[31], 26.0f);
    EXPECT_EQ(TSASRES.clampGasketDiameter(1), 25.0f);
    EXPECT_EQ(TSASRES.clampGasketDiameter(2), 26.0f);
    EXPECT_EQ(TSASRES.bandWord(2371), 30.0f);
    EXPECT_EQ(TSASRES.bandWord(2372), 31.0f);
    EXPECT_EQ(TSASRES.bandWord(2373), 20.0f);
    EXPECT_EQ(TSASRES.bandWord(2374), 8.0f);
    EXPECT_EQ(TSASRES.bandWord(2375), 10.0f);
    EXPECT_EQ(TSASRES.bandWord(2376), 7.0f);
    EXPECT_EQ(TSASRES.bandWord(2377), 2.0f);
    EXPECT_EQ(TSASRES.bandWord(2378), 1.5f);
    EXPECT_EQ(TSASRES.referenceTemperature, 70.0f);

    EXPECT_FLOAT_EQ(stored(11, 1, 61), 1.2f);
    EXPECT_FLOAT_EQ(stored(12, 1, 61), 1.1f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, col::TemaThickness), 1.2f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetWork, col::TemaThickness), 1.1f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetWork, col::FinalTemaThickness), 1.2f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetWork, col::FinalTemaThickness), 1.1f);
    // Rule 0: the larger extension, code governs where TEMA is the thinner.
    EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::ExtensionThickness), 0.5f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, col::ExtensionThickness), 0.3f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheetWork, col::CodeGoverns), 1.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheetWork, col::CodeGoverns), 1.0f);
    // The rear's temperatures; the front's come from its own pressure entries.
    EXPECT_EQ(MAWPTAB(12, 1), 400.0f);
    EXPECT_EQ(MAWPTAB(12, 4), 70.0f);
    EXPECT_EQ(MAWPTAB(125, 1), 400.0f);
    EXPECT_EQ(MAWPTAB(11, 1), 0.0f);
    EXPECT_TRUE(d.nzstdd.empty());
}

TEST_F(TubesheetDriver, RuleChoiceTable) {
    struct Case {
        std::int64_t method;
        float tema, code;
        float extension, governs;
    };
    // TEMA extension 0.4, code extension 0.5.
    const Case cases[] = {
        {0, 1.2f, 1.4f, 0.5f, 1.0f},  {0, 1.5f, 1.4f, 0.5f, 0.0f}, {-1, 1.2f, 1.4f, 0.5f, 1.0f},
        {3, 1.2f, 1.4f, 0.5f, 1.0f},  {3, 1.5f, 1.4f, 0.5f, 0.0f}, {1, 1.5f, 1.4f, 0.5f, 1.0f},
        {2, 1.2f, 1.4f, 0.4f, 0.0f},  {4, 1.2f, 1.4f, 0.4f, 0.0f}, {4, 1.5f, 1.4f, 0.4f, 1.0f},
        {5, 1.2f, 1.4f, 9.0f, 0.0f},
    };
    for (const Case& c : cases) {
        float extension = 9.0f, governs = 0.0f;
        tubesheetRuleChoice(c.method, c.tema, c.code, 0.4f, 0.5f, extension, governs);
        EXPECT_FLOAT_EQ(extension, c.extension) << c.method << " " << c.tema;
        EXPECT_EQ(governs, c.governs) << c.method << " " << c.tema;
    }
}

// The rear code thickness under ASME follows the front unless a thickness is
// given; above design code 1 each keeps its own.
TEST_F(TubesheetDriver, RearCodeThickness) {
    struct Case {
        float designCode, front, rear, givenFront, givenRear;
        float codeFront, codeRear;
    };
    const Case cases[] = {
        {1, 1.4f, 1.0f, 0, 0, 1.4f, 1.4f}, {1, 1.4f, 1.0f, 0, 2.0f, 1.4f, 1.0f},
        {1, 1.0f, 1.4f, 0, 0, 1.4f, 1.4f}, {1, 1.0f, 1.4f, 2.0f, 0, 1.0f, 1.4f},
        {4, 1.4f, 1.0f, 0, 0, 1.4f, 1.0f},
    };
    for (const Case& c : cases) {
        next();
        floatingUnit();
        DesignCodeSpec() = c.designCode;
        MASTARR(comp::FrontTubesheet, col::FrozenThickness) = c.givenFront;
        MASTARR(comp::RearTubesheet, col::FrozenThickness) = c.givenRear;
        d.uhxCode = {c.front, c.rear};
        const Out o = run();
        EXPECT_FLOAT_EQ(o.codeFront, c.codeFront) << c.designCode << " " << c.front << " " << c.givenFront;
        EXPECT_FLOAT_EQ(o.codeRear, c.codeRear) << c.designCode << " " << c.front << " " << c.givenRear;
    }
}

// A floating head of type 3 or 4 adds the worker's largest shear word plus
// 1/2 in to the rear TEMA thickness when that is larger.
TEST_F(TubesheetDriver, FloatingHeadAllowance) {
    struct Case {
        float head, largest, rear;
    };
    const Case cases[] = {{4, 0.8f, 1.3f}, {3, 0.8f, 1.3f}, {2, 0.8f, 1.1f}, {4, 0.5f, 1.1f}};
    for (const Case& c : cases) {
        next();
        floatingUnit();
        MASTARR(comp::FloatingHead, ZTYP) = c.head;
        d.tema = {{1.2f}, {1.1f, 0.0f, 0.0f, 0.0f, {0.3f, c.largest, 0.2f, 0.1f}}};
        const Out o = run();
        EXPECT_FLOAT_EQ(o.temaRear, c.rear) << c.head << " " << c.largest;
        EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheetWork, col::FinalTemaThickness), c.rear) << c.head << " " << c.largest;
    }
}

// Under design codes 2 and 3 no code rule runs: no code thickness, and the
// rule choice sees no code extension whatever an earlier calculation left.
TEST_F(TubesheetDriver, NoCodeRuleUnderDesignCodes2And3) {
    for (float designCode : {2.0f, 3.0f}) {
        for (float method : {0.0f, 1.0f}) {
            next();
            floatingUnit();
            DesignCodeSpec() = designCode;
            TSMETH() = method;
            TSASRES.codeFlangeExtThk(1) = TSASRES.codeFlangeExtThk(2) = 5.0f;
            CMPGEO.enFlangeExtThk(1) = CMPGEO.enFlangeExtThk(2) = 5.0f;
            d.tema = {{1.2f, 0.4f}, {1.1f, 0.3f}};
            const Out o = run();
            EXPECT_TRUE(d.uhxComponents.empty());
            EXPECT_EQ(o.codeFront, 0.0f);
            EXPECT_EQ(o.codeRear, 0.0f);
            // Rule 0 keeps the TEMA extensions; rule 1 takes the (absent) code
            // extension and both code-governs writes go to component 15.
            EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::ExtensionThickness), method == 0.0f ? 0.4f : 0.0f)
                << designCode;
            EXPECT_FLOAT_EQ(MASTARR(comp::RearTubesheet, col::ExtensionThickness), method == 0.0f ? 0.3f : 0.0f)
                << designCode;
            EXPECT_EQ(MASTARR(comp::FrontTubesheetWork, col::CodeGoverns), method == 0.0f ? 0.0f : 1.0f) << designCode;
            EXPECT_EQ(MASTARR(comp::RearTubesheetWork, col::CodeGoverns), 0.0f) << designCode;
        }
    }
}

// The TEMA rules found no allowable stress: no TEMA thickness or extension is
// taken, and the host hears it once per tubesheet and run.
TEST_F(TubesheetDriver, NoAllowableStress) {
    floatingUnit();
    d.noDesign = true;
    d.tema = {{0.9f, 0.4f}, {0.8f, 0.3f}, {0.9f, 0.4f}, {0.8f, 0.3f}, {0.9f, 0.4f}, {0.8f, 0.3f}};
    d.uhxCode = {1.4f, 1.0f};
    Out o = run();
    EXPECT_EQ(o.temaFront, 0.0f);
    EXPECT_EQ(o.temaRear, 0.0f);
    EXPECT_FLOAT_EQ(o.codeFront, 1.4f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheetWork, col::TemaThickness), 0.0f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheet, col::ExtensionThickness), 0.0f);
    EXPECT_EQ(MASTARR(comp::FrontTubesheetWork, col::CodeGoverns), 1.0f);  // the code rule governs
    o = run();
    EXPECT_EQ(messagesAbout("Tubesheet 11"), 1);
    EXPECT_EQ(messagesAbout("Tubesheet 12"), 1);
    ResetStstmaRun();  // the next run
    run();
    EXPECT_EQ(messagesAbout("Tubesheet 11"), 2);
    EXPECT_EQ(messagesAbout("Tubesheet 12"), 2);
}

// A U-tube unit: the code rule of the U-tube worker, its pressure entries, and
// the channel it may re-size: a pipe keeps its outside diameter and takes the
// lightest schedule that covers required + allowance (NPS 16: 0.525 -> sch 60,
// 0.656), or required + allowance rounded up to 1/16 when none does; a plate
// keeps its inside diameter.
TEST_F(TubesheetDriver, UTubeChannelRaise) {
    struct Case {
        float material, required;
        float wall, od, id;
        std::int64_t restart;
    };
    const Case cases[] = {
        {1501, 0.40f, 0.656f, 16.0f, 14.688f, 1},       // pipe
        {1501, 1.90f, 2.0625f, 16.0f, 11.875f, 1},      // pipe, no schedule thick enough
        {1500, 0.40f, 0.5625f, 16.375f, 15.25f, 1},     // plate: 0.525 -> 0.5625
        {1500, 0.25f, 0.375f, 16.0f, 15.25f, 0},        // not above 0.25: no raise
    };
    for (const Case& c : cases) {
        next();
        uTubeUnit(c.material);
        d.tema = {{1.1f, 0.2f}};
        d.utshtCode = 1.3f;
        d.utshtChannel = c.required;
        const Out o = run(0.9f);
        ASSERT_EQ(d.utshtArgs.size(), 1u);
        const auto& a = d.utshtArgs[0];
        EXPECT_FLOAT_EQ(a.channelId, 15.25f);
        EXPECT_FLOAT_EQ(a.channelMaterial, 7.0f);
        EXPECT_EQ(a.configuration, 0.0f);  // both sides flanged
        EXPECT_FLOAT_EQ(a.givenThickness, 0.9f);
        EXPECT_FLOAT_EQ(a.temaThickness, 1.1f);
        EXPECT_TRUE(d.uhxComponents.empty());
        EXPECT_FLOAT_EQ(o.codeFront, 1.3f);
        EXPECT_EQ(o.restart, c.restart) << c.material << " " << c.required;
        EXPECT_NEAR(MASTARR(comp::FrontHeadCylinder, ZTKS), c.wall, 1e-5f) << c.material << " " << c.required;
        EXPECT_NEAR(MASTARR(comp::FrontHeadCylinder, ZOD), c.od, 1e-4f) << c.material << " " << c.required;
        EXPECT_NEAR(MASTARR(comp::FrontHeadCylinder, col::InsideDiameter), c.id, 1e-4f)
            << c.material << " " << c.required;
        if (c.restart == 1) {
            EXPECT_NEAR(MASTARR(comp::FrontHeadCylinder, col::CodeChannelThickness), c.wall, 1e-5f);
            EXPECT_NEAR(stored(2, 1, 4), c.wall, 1e-5f);
            EXPECT_FLOAT_EQ(stored(2, 1, 14), 7.0f);  // the rest of the record kept
        }
        EXPECT_EQ(MAWPTAB(11, 1), 400.0f);
        EXPECT_EQ(MAWPTAB(11, 4), 70.0f);
        EXPECT_EQ(MAWPTAB(124, 1), 400.0f);
        EXPECT_EQ(MAWPTAB(11, 3), 0.0f);
    }
}

// A U-tube double tubesheet: the shell-side plate (13) with the moments of
// flange 21, then the tube-side plate (11) with those of flange 17; TSPAIR 3
// gives both plates the larger bending and shear, 4 each its own.
TEST_F(TubesheetDriver, UTubeDoubleTubesheet) {
    for (float pairing : {3.0f, 4.0f}) {
        next();
        uTubeUnit(1500.0f);
        storeFlanges();
        TSPAIR() = pairing;
        d.tema = {{1.0f, 0.2f, 0.9f, 0.5f}, {1.1f, 0.3f, 0.8f, 0.6f}};
        const Out o = run();
        EXPECT_EQ(d.plates, (std::vector<std::int64_t>{2, 1}));
        ASSERT_EQ(d.conditions.size(), 2u);
        EXPECT_EQ(d.conditions[0][tccond::FirstBoltMoment], 300.0f);
        EXPECT_EQ(d.conditions[0][tccond::SecondBoltMoment], 400.0f);
        EXPECT_EQ(d.conditions[1][tccond::FirstBoltMoment], 100.0f);
        EXPECT_EQ(d.conditions[1][tccond::SecondBoltMoment], 200.0f);
        EXPECT_EQ(d.conditions[0][tccond::GasketReactionDiameter], 27.0f);  // the larger G
        EXPECT_FLOAT_EQ(stored(13, 1, 61), 1.0f);
        EXPECT_FLOAT_EQ(stored(11, 1, 61), 1.1f);
        EXPECT_FLOAT_EQ(o.temaFront, 1.1f);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetRecord, col::TemaPlateThickness), 1.0f);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetRecord, col::ExtensionThickness), 0.2f);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::TemaPlateThickness), 1.1f);
        const bool shared = pairing == 3.0f;
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::DoubleBendingThickness), shared ? 0.9f : 0.8f);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetRecord, col::DoubleBendingThickness), 0.9f);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheet, col::DoubleShearThickness), 0.6f);
        EXPECT_FLOAT_EQ(MASTARR(comp::FrontTubesheetRecord, col::DoubleShearThickness), shared ? 0.6f : 0.5f);
        EXPECT_EQ(TSASRES.bandWord(2373), 5.0f);
        EXPECT_EQ(TSASRES.bandWord(2375), 40.0f);
        EXPECT_EQ(TSASRES.bandWord(2377), 3.0f);
        EXPECT_EQ(TSASRES.clampGasketDiameter(1), 27.0f);
        EXPECT_EQ(TSASRES.bandWord(2371), 30.0f);
        ASSERT_EQ(d.utshtArgs.size(), 1u);
        EXPECT_EQ(d.utshtArgs[0].boltLoad, 40.0f);  // the larger bolt load of the two
        EXPECT_EQ(d.utshtArgs[0].boltCircle, 30.0f);
        EXPECT_EQ(d.utshtArgs[0].channelBoltLoad, 20.0f);
        EXPECT_EQ(d.utshtArgs[0].shellBoltLoad, 40.0f);
    }
}

// Which clamping flange the front reads, by the integral flags and the option.
TEST_F(TubesheetDriver, ClampingFlangeData) {
    struct Case {
        const char* name;
        float channelType, flange17, flange21, flange17Type, option, designCode;
        float m1, m2, g, boltCircleWord;
    };
    const Case cases[] = {
        {"neither integral", 1, 1500, 1500, 1, 0, 1, 300, 400, 25, 30},
        {"channel integral", 32, 1500, 1500, 1, 0, 1, 300, 400, 27, 28},
        {"shell integral, flange type 16", 1, 1500, 0, 16, 0, 1, 150, 200, 25, 30},
        {"both integral", 32, 0, 0, 1, 0, 1, 0, 0, 0, 0},
        {"both integral, option 2", 32, 0, 0, 1, 2, 1, 0, 0, 0, 0},
        {"neither integral under EN", 1, 1500, 1500, 1, 0, 4, 300, 400, 25, 0},
    };
    for (const Case& c : cases) {
        next();
        floatingUnit();
        DesignCodeSpec() = c.designCode;
        MASTARR(comp::FrontHeadCylinder, ZTYP) = c.channelType;
        MASTARR(comp::FirstBodyFlange, ZMAT) = c.flange17;
        MASTARR(comp::FirstBodyFlange, ZTYP) = c.flange17Type;
        MASTARR(comp::ShellFrontFlange, ZMAT) = c.flange21;
        MASTARR(comp::RearTubesheet, ZMAT) = 0.0f;
        INPARR(in::TubesheetConstruction) = c.option;
        d.tema = {{1.2f}};
        run();
        ASSERT_EQ(d.conditions.size(), 1u) << c.name;
        EXPECT_EQ(d.conditions[0][tccond::FirstBoltMoment], c.m1) << c.name;
        EXPECT_EQ(d.conditions[0][tccond::SecondBoltMoment], c.m2) << c.name;
        EXPECT_EQ(d.conditions[0][tccond::GasketReactionDiameter], c.g) << c.name;
        EXPECT_EQ(TSASRES.bandWord(2371), c.boltCircleWord) << c.name;
    }
}

// The standard dimensions of a P rear head get the shell-side pressure in psi
// by the job's own pressure unit: 1000 kPa / 6.894757 kPa per psi.
TEST_F(TubesheetDriver, PackedHeadPressureInPsi) {
    next(2.0f);
    floatingUnit();
    INPARR(in::RearHeadType) = 4.0f;
    MASTARR(comp::RearHeadCylinder, ZTYP) = 45.0f;
    MASTARR(comp::RearHeadCylinder, ZOD) = 609.6f;
    MASTARR(comp::RearTubesheet, ZOD) = 640.0f;
    MASTARR(comp::ShellSide, col::SidePressure) = 1000.0f;
    RUNSET(run::PressureInPsi) = 6.894757f;
    run();
    ASSERT_EQ(d.nzstdd.size(), 1u);
    EXPECT_FLOAT_EQ(d.nzstdd[0][0], 24.0f);
    EXPECT_NEAR(d.nzstdd[0][1], 145.0377f, 1e-3f);
    EXPECT_EQ(d.nzstdd[0][2], 640.0f);
    EXPECT_FLOAT_EQ(TSASRES.referenceTemperature, 21.111111f);  // 70 F under ASME
    EXPECT_EQ(d.conditions[1][tccond::ConstructionKind], 4.0f);
}

}  // namespace
}  // namespace pyrle
