// The tubesheet section with doubles in place of the two tubesheet drivers: each
// records what it was given and hands back the TEMA and code thicknesses a test
// scripts. Unit constants and a small job of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "calc/shells/fake_materials.h"
#include "calc/tubesheets/section_calls.h"
#include "calc/tubesheets/section_rules.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle::test {

// What a tubesheet driver double hands back: TEMA and code thickness of the
// front and rear tubesheet, and the restart flag (negative: left alone).
struct Thicknesses {
    float temaFront = 0.0f, temaRear = 0.0f, codeFront = 0.0f, codeRear = 0.0f;
    std::int64_t restart = -1;
};
struct DriverCall {
    float frontThickness, frontShellAllowance, frontTubeAllowance, rearThickness;
    float frontTemaPlate = 0.0f, rearTemaPlate = 0.0f;  // the plates the TEMA rules check (fixed units)
};
struct PressureEntryCall {
    float thickness, temaTotal, tubeAllowance, shellAllowance, component;
};

struct SectionDoubles {
    std::vector<DriverCall> fixed, floating;
    std::vector<PressureEntryCall> entries;
    int doubleTubesheets = 0;
    // The answer to call n (from 1); by default the same every time.
    std::function<Thicknesses(std::size_t)> answer = [](std::size_t) { return Thicknesses{}; };
};
inline SectionDoubles section;

inline void hand(const Thicknesses& t, float& temaFront, float& temaRear, float& codeFront, float& codeRear,
                 std::int64_t& restart) {
    temaFront = t.temaFront;
    temaRear = t.temaRear;
    codeFront = t.codeFront;
    codeRear = t.codeRear;
    if (t.restart >= 0) restart = t.restart;
}

inline void fixedDouble(float tf, float cs, float at, float tr, float temaPlateFront, float temaPlateRear,
                        float& temaFront, float& temaRear, float& codeFront, float& codeRear,
                        std::int64_t& restart) {
    section.fixed.push_back({tf, cs, at, tr, temaPlateFront, temaPlateRear});
    hand(section.answer(section.fixed.size()), temaFront, temaRear, codeFront, codeRear, restart);
}
inline void floatingDouble(float tf, float cs, float at, float tr, float, float, float& temaFront,
                           float& temaRear, float& codeFront, float& codeRear, std::int64_t& restart) {
    section.floating.push_back({tf, cs, at, tr});
    hand(section.answer(section.floating.size()), temaFront, temaRear, codeFront, codeRear, restart);
}
inline void entryDouble(float t, float total, float at, float cs, float component) {
    section.entries.push_back({t, total, at, cs, component});
}
inline void pairDouble() { ++section.doubleTubesheets; }

// Carbon steel 1500 (class 1, default allowance 1/16 in) and austenitic 1600.
constexpr float Carbon = 1500.0f;
constexpr float Austenitic = 1600.0f;

class TubesheetSection : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        useFakeMaterials(host_, {{1500, {1.0f}}, {1600, {3.0f}}});
        tubesheetCalls = {&fixedDouble, &floatingDouble, &entryDouble, &pairDouble};
        next();
    }
    void TearDown() override {
        tubesheetCalls = defaultTubesheetCalls();
        ResetTubesheetDriverRun();
        RecordsTest::TearDown();
    }

    // The next case of a table: clean records, the unit constants, fresh doubles
    // and driver state.
    void next(float system = 1.0f) {
        fresh(system);
        const bool us = system == 1.0f;
        struct Word {
            int word;
            float us, metric;
        };
        constexpr Word words[] = {{1, 0.0625f, 1.0f},  {2, 0.125f, 3.0f},   {6, 0.3125f, 8.0f},
                                  {7, 0.375f, 9.0f},   {19, 0.1875f, 5.0f}, {20, 0.25f, 6.0f},
                                  {21, 0.5f, 12.0f},   {31, 1.0f, 1.0f},    {100, 1.0f, 25.4f}};
        for (const Word& w : words) RUNSET(w.word) = us ? w.us : w.metric;
        ResetTubesheetDriverRun();
        section = {};
    }

    // A fixed unit (BEM) under ASME with both tubesheets of carbon steel, the
    // allowances given (shell side cs, tube side ct) and a recess of r at both
    // ends; two tube passes, 3/4 in tubes, no joint minimum, no untubed band.
    static void fixedUnit(float cs, float ct, float recess, float method = 0.0f) {
        EXCHTP() = 1.0f;
        DesignCodeSpec() = 1.0f;
        TEMCLS() = 1.0f;
        TSMETH() = method;
        INPARR(in::RearHeadType) = 2.0f;
        for (int c : {1, 11, 12}) MASTARR(c, ZMAT) = Carbon;
        MASTARR(comp::ShellCylinder, ZOD) = 24.0f * RUNSET(run::LengthFactor);
        MASTARR(comp::ShellCylinder, ZTKS) = 0.5f * RUNSET(run::LengthFactor);
        MASTARR(comp::ShellCylinder, ZDIMH) = 23.0f * RUNSET(run::LengthFactor);
        MASTARR(comp::ShellSideTubesheetData, ZOD) = cs;
        MASTARR(comp::TubeSideTubesheetData, ZOD) = ct;
        INPARR(in::FrontRibGroove) = INPARR(in::RearRibGroove) = recess;
        MASTARR(comp::TubeSide, col::Passes) = 2.0f;
        MASTARR(comp::Tubes, ZOD) = 0.75f * RUNSET(run::LengthFactor);
        MASTARR(comp::Tubes, col::TubeJointType) = 0.0f;
    }
    static void answer(Thicknesses t) {
        section.answer = [t](std::size_t) { return t; };
    }
    static float thickness(int component) { return MASTARR(component, ZTKS); }
};

}  // namespace pyrle::test
