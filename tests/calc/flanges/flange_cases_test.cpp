// The flange case driver: which table serves a case, the calls of the bolting
// set-up with the pair block at each, the messages of a case and the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "calc/flanges/flange_case_doubles.h"
#include "data/input.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "services/results.h"

namespace pyrle {
namespace {

using test::BoltAnswer;
using test::doubles;
using test::FlangeCaseTest;

class FlangeCases : public FlangeCaseTest {
protected:
    void restart() {
        fresh();
        begin();
    }
    struct Seen {
        float flange, mate, kind;
    };
    Seen lastCase() {
        EXPECT_FALSE(designCalls().empty());
        const auto& c = designCalls().back().conditions;
        return {c(70), c(90), c(11)};
    }
};

bool sameTable(const FlangeCaseTable& a, const FlangeCaseTable& b) {
    return std::equal(a.begin(), a.end(), b.begin(),
                      [](const FlangeCase& x, const FlangeCase& y) { return x.fields == y.fields; });
}

// The second table serves every case of a unit without tubesheets and, in
// another unit, only the flag-1 case; the next case is back on the first.
TEST_F(FlangeCases, TableServingEachCase) {
    struct Row {
        float exchanger;
        std::int64_t component;
        float caseNumber, flag;
        float flange, mate, kind;
    };
    const Row rows[] = {
        {1, 18, 7, 1, 18, 22, 3},  // flag 1: the second table's case 7
        {1, 18, 2, 0, 18, 0, 2},   // then the first table again
        {1, 23, 7, 0, 23, 22, 3},
        {5, 17, 1, 0, 17, 21, 3},  // no tubesheets: the second table from the first case on
        {5, 21, 5, 0, 21, 0, 1},
    };
    for (const Row& r : rows) {
        EXCHTP() = r.exchanger;
        runCase(r.component, r.caseNumber, r.flag);
        const Seen s = lastCase();
        const std::string where = "case " + std::to_string(static_cast<int>(r.caseNumber)) + " flag " +
                                  std::to_string(static_cast<int>(r.flag));
        EXPECT_EQ(s.flange, r.flange) << where;
        EXPECT_EQ(s.mate, r.mate) << where;
        EXPECT_EQ(s.kind, r.kind) << where;
    }
    EXPECT_TRUE(sameTable(RunFlangeCaseTable(false), FirstFlangeCaseTable()));
}

// Without tubesheets a rear flange on a channel without material gets the
// shell's data for its case and the cover cases move to it; the edit holds for
// the rest of the run and the next run starts from the tables as given.
TEST_F(FlangeCases, UnitWithoutTubesheetsEditsTheTablesForItsRunOnly) {
    EXCHTP() = 5.0f;
    MASTARR(comp::ShellCylinder, col::Material) = 7.0f;   // shell material
    MASTARR(comp::ShellCylinder, col::OutsideDiameter) = 24.0f;
    MASTARR(comp::ShellCylinder, col::Thickness) = 0.5f;
    MASTARR(comp::FloatingHeadFlange, col::Material) = 7.0f;
    MASTARR(comp::RearHeadCylinder, col::Type) = 10.0f;  // rear head type
    MASTARR(comp::RearHeadCover, col::Type) = 1.0f;   // cover 6, a flat cover
    MASTARR(comp::RearHeadCover, col::Material) = 9.0f;

    runCase(18, 2);
    EXPECT_EQ(designCalls().back().conditions(151), 0.0f);  // no cover in this case yet
    EXPECT_EQ(RunFlangeCaseTable(true)[1].field(9), 6);
    EXPECT_EQ(RunFlangeCaseTable(true)[3].field(9), 0);
    EXPECT_EQ(MASTARR(comp::RearHeadCylinder, col::Material), 0.0f);  // the lent material is taken back
    EXPECT_FLOAT_EQ(MASTARR(comp::RearHeadCylinder, col::OutsideDiameter), 24.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearHeadCylinder, col::Thickness), 0.5f);

    runCase(18, 2);  // the same run: the case now takes its cover
    EXPECT_FLOAT_EQ(designCalls().back().conditions(151), 9.0f);

    ResetFlangeCaseTables();  // the start of the next run
    EXPECT_TRUE(sameTable(RunFlangeCaseTable(true), SecondFlangeCaseTable()));
    EXPECT_TRUE(sameTable(RunFlangeCaseTable(false), FirstFlangeCaseTable()));
    EXPECT_EQ(SecondFlangeCaseTable()[1].field(9), 0);
    EXPECT_EQ(SecondFlangeCaseTable()[3].field(9), 6);
}

// Case 5: the pair 17/21 shares the larger Wm2 and Wm1 (the member with the
// smaller Wm1 raises its HG by the difference) and the bolting of the member
// that needs more bolt area, the first one on a tie.
TEST_F(FlangeCases, FrontPairSharesLoadsAndTheLargerBolting) {
    const FlangePair::Bolting bolting17{30.0f, 0.75f, 24.0f, 27.0f, 33.0f};
    const FlangePair::Bolting bolting21{32.0f, 0.875f, 28.0f, 28.5f, 35.0f};
    struct Row {
        float am17, am21;
        bool takes21;
    };
    for (const Row& r : {Row{10, 20, true}, Row{20, 10, false}, Row{15, 15, false}}) {
        restart();
        MASTARR(comp::FirstBodyFlange, col::Material) = MASTARR(comp::ShellFrontFlange, col::Material) = MASTARR(comp::FrontHeadCylinder, col::Material) = 5.0f;
        doubles().bolt[17] = BoltAnswer{100, 500, 1000, r.am17, bolting17, {}};
        doubles().bolt[21] = BoltAnswer{80, 700, 900, r.am21, bolting21, {}};
        runCase(17, 5);

        const auto& calls = boltCalls();
        ASSERT_EQ(calls.size(), 4u);
        const std::int64_t order[] = {17, 21, 17, 21};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(calls[i].component, order[i]);
            EXPECT_EQ(calls[i].reset, 0.0f);
        }
        // The mate's first call takes nothing of flange 17's loads.
        EXPECT_EQ(calls[1].given.hg, 0.0f);
        EXPECT_EQ(calls[1].given.wm1, 0.0f);
        EXPECT_EQ(calls[1].given.boltCircle, 0.0f);

        const FlangePair::Bolting& b = r.takes21 ? bolting21 : bolting17;
        for (std::size_t i : {2u, 3u}) {
            const auto& g = calls[i].given;
            EXPECT_FLOAT_EQ(g.wm2, 700.0f);
            EXPECT_FLOAT_EQ(g.wm1, 1000.0f);
            EXPECT_FLOAT_EQ(g.boltCircle, b.boltCircle) << r.am17 << " " << r.am21;
            EXPECT_FLOAT_EQ(g.boltSize, b.boltSize);
            EXPECT_FLOAT_EQ(g.boltCount, b.boltCount);
            EXPECT_FLOAT_EQ(g.gasketOD, b.gasketOD);
            EXPECT_FLOAT_EQ(g.flangeOD, b.flangeOD);
        }
        EXPECT_EQ(calls[2].given.hg, 0.0f);              // 17 has the larger Wm1
        EXPECT_FLOAT_EQ(calls[3].given.hg, 180.0f);      // 80 - 900 + 1000
    }
}

// Case 7: flange 22 is set up on the bolting flange 23 found.
TEST_F(FlangeCases, RearShellFlangeTakesTheFirstMembersBolting) {
    MASTARR(comp::LastBodyFlange, col::Material) = MASTARR(comp::RearShellFlange, col::Material) = MASTARR(comp::ShellCoverCylinder, col::Material) = 5.0f;
    const FlangePair::Bolting bolting23{40.0f, 1.0f, 32.0f, 37.0f, 43.0f};
    doubles().bolt[23] = BoltAnswer{0, 0, 0, 0, bolting23, {}};
    doubles().bolt[22] = BoltAnswer{0, 0, 0, 0, {41.0f, 1.125f, 36.0f, 38.0f, 44.0f}, {}};
    runCase(23, 7);

    const auto& calls = boltCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].component, 23);
    EXPECT_EQ(calls[0].given.boltCircle, 0.0f);
    EXPECT_EQ(calls[1].component, 22);
    EXPECT_FLOAT_EQ(calls[1].given.boltCircle, 40.0f);
    EXPECT_FLOAT_EQ(calls[1].given.boltSize, 1.0f);
    EXPECT_FLOAT_EQ(calls[1].given.boltCount, 32.0f);
    EXPECT_FLOAT_EQ(calls[1].given.gasketOD, 37.0f);
    EXPECT_EQ(calls[1].given.flangeOD, 0.0f);
}

// The bolting set-up runs again in reset mode after the design for a flange
// without a mate whose bolting the job did not give, and for flange 21 whose
// design asks for a wider bolt circle.
TEST_F(FlangeCases, ResetModeReRuns) {
    struct Call {
        std::int64_t component;
        float reset;
    };
    struct Row {
        const char* name;
        std::int64_t flange;
        float caseNumber;
        float givenBoltCircle;
        bool wider;
        std::vector<Call> calls;
    };
    const Row rows[] = {
        {"17 alone", 17, 1, 0, false, {{17, 0}, {17, 1}}},
        {"17 with its bolt circle given", 17, 1, 30, false, {{17, 0}}},
        {"19 with its cover", 19, 3, 0, false, {{19, 0}, {19, 1}}},
        {"22 alone", 22, 6, 0, false, {{22, 0}}},
        {"21 widened", 21, 8, 0, true, {{21, 0}, {21, 1}}},
    };
    for (const Row& r : rows) {
        restart();
        MASTARR(r.flange, 2) = 5.0f;
        MASTARR(comp::FrontBolting, col::BoltCircle) = MASTARR(comp::FrontCoverBolting, col::BoltCircle) = MASTARR(comp::RearShellBolting, col::BoltCircle) = r.givenBoltCircle;
        if (r.wider) {
            INPARR(in::FrontHeadType) = 3.0f;
            cells::TubesheetWeldLeg() = 1.0f;
            doubles().bolt[21].bolting.boltCircle = 38.0f;
            doubles().design[{7, 1}] = 40.0f;
            doubles().design[{8, 1}] = 36.0f;
        }
        runCase(r.flange, r.caseNumber);
        const auto& calls = boltCalls();
        ASSERT_EQ(calls.size(), r.calls.size()) << r.name;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].component, r.calls[i].component) << r.name;
            EXPECT_EQ(calls[i].reset, r.calls[i].reset) << r.name;
        }
        if (r.wider) {
            EXPECT_FLOAT_EQ(calls[1].given.boltCircle, 40.0f);
            EXPECT_FLOAT_EQ(calls[1].given.gasketOD, 36.0f);
        }
    }
}

// Error 290: a flange whose attached cylinder has no material, nor the cover
// that may stand in for it.
TEST_F(FlangeCases, FlangeWithoutCylinderOrCoverMaterial) {
    struct Row {
        std::int64_t flange;
        float caseNumber, cylinder, cover;
        bool error;
    };
    const Row rows[] = {
        {19, 3, 0, 0, true}, {19, 3, 5, 0, false}, {17, 1, 0, 5, false}, {17, 1, 0, 0, true},
    };
    for (const Row& r : rows) {
        restart();
        MASTARR(r.flange, 2) = 5.0f;
        MASTARR(comp::FrontHeadCylinder, col::Material) = r.cylinder;
        MASTARR(comp::FrontHeadCover, col::Material) = r.cover;
        runCase(r.flange, r.caseNumber);
        const auto p = posted();
        const bool found = std::any_of(p.begin(), p.end(), [&](const test::Posted& m) {
            return m.number == 290 && m.kind == "Error" && m.component == r.flange;
        });
        EXPECT_EQ(found, r.error) << r.flange << " cylinder " << r.cylinder << " cover " << r.cover;
    }
}

// The tubesheet pages' slots come from the flange that clamps the plate as it
// is built: G, Wm1, W, hG and C of its bolting set-up's record (words 3, 10,
// 23, 21, 33), not the joint design's own bolting (words 70, 13, 12, 19 of its
// record 2 and word 7 of its record 1, set here to other values).
TEST_F(FlangeCases, TubesheetSlots) {
    struct Row {
        std::int64_t flange;
        float caseNumber, frontType, rearType;
        std::int64_t slot;
    };
    const Row rows[] = {{17, 1, 0, 0, 1}, {18, 2, 0, 0, 2}, {21, 8, 31, 71, 1}, {21, 8, 31, 60, 0}};
    for (const Row& r : rows) {
        restart();
        MASTARR(r.flange, 2) = 5.0f;
        MASTARR(comp::FrontHeadCylinder, col::Type) = r.frontType;
        MASTARR(comp::RearHeadCylinder, col::Type) = r.rearType;
        doubles().bolt[r.flange] = BoltAnswer{0, 0, 0, 0, {}, {{3, 1.0f}, {10, 2.0f}, {23, 3.0f}, {21, 4.0f}, {33, 5.0f}}};
        doubles().design = {{{70, 2}, 91.0f}, {{13, 2}, 92.0f}, {{12, 2}, 93.0f}, {{19, 2}, 94.0f}, {{7, 1}, 95.0f}};
        runCase(r.flange, r.caseNumber);
        for (std::int64_t slot = 1; slot <= 2; ++slot) {
            for (std::int64_t w = 1; w <= 5; ++w) {
                const float expected = slot == r.slot ? static_cast<float>(w) : 0.0f;
                EXPECT_EQ(TSASRES.flangeSlots(w, slot), expected) << r.flange << " slot " << slot << " word " << w;
            }
        }
    }
}

// Each flange keeps the record it is built from, the bolting set-up's work
// record its rows took (the mate's too), and its stress ratio comes from that
// record's checks, not from the joint design stored under the flange after it.
// The set-up answers fs SH 15000 against 1.5 Sf 30000, fs SR 1000, fs ST 18000,
// (SR + SH)/2 8000 and (SH + ST)/2 16500 against Sf 20000:
//   ratio = max(15000/30000, 1000/20000, 18000/20000, 8000/20000, 16500/20000) = 0.9
// where the joint design's words (hub 2000 against 30000, ST 10000 against
// 20000) would give 0.5.
TEST_F(FlangeCases, FlangeKeepsTheRecordItIsBuiltFrom) {
    struct Row {
        std::int64_t flange, mate;
        float caseNumber;
    };
    const Row rows[] = {{19, 0, 3}, {17, 21, 5}, {18, 0, 2}};
    for (const Row& r : rows) {
        restart();
        MASTARR(r.flange, 2) = 5.0f;
        MASTARR(comp::FrontHeadCylinder, col::Material) = MASTARR(comp::RearHeadCylinder, col::Material) = 5.0f;
        if (r.mate > 0) MASTARR(r.mate, 2) = 5.0f;
        const std::map<int, float> words{{29, 30.125f}, {33, 28.625f}, {54, 20000.0f}, {57, 15000.0f},
                                         {58, 30000.0f}, {59, 1000.0f}, {60, 18000.0f}, {61, 8000.0f},
                                         {62, 16500.0f}, {100, 0.125f}};
        doubles().bolt[r.flange] = BoltAnswer{0, 0, 0, 0, {}, words};
        if (r.mate > 0) doubles().bolt[r.mate] = BoltAnswer{0, 0, 0, 0, {}, {{29, 31.0f}, {100, 0.125f}}};
        doubles().design = {{{13, 1}, 20000.0f}, {{28, 3}, 2000.0f}, {{56, 3}, 30000.0f}, {{29, 3}, 100.0f},
                            {{30, 3}, 10000.0f},  {{31, 3}, 100.0f},  {{32, 3}, 100.0f}};
        runCase(r.flange, r.caseNumber);

        const std::string where = "flange " + std::to_string(r.flange);
        ASSERT_TRUE(BuiltFlangeKept(r.flange)) << where;
        EXPECT_FLOAT_EQ(FLGRES.built(29, r.flange - 16), 30.125f) << where;
        EXPECT_FLOAT_EQ(FLGRES.built(33, r.flange - 16), 28.625f) << where;
        EXPECT_FLOAT_EQ(MASTARR(r.flange, col::OutsideDiameter), FLGRES.built(29, r.flange - 16)) << where;
        EXPECT_NEAR(FLGRES.stressRatio(r.flange - 16), 0.9f, 1e-6f) << where;
        if (r.mate > 0) {
            ASSERT_TRUE(BuiltFlangeKept(r.mate)) << where;
            EXPECT_FLOAT_EQ(FLGRES.built(29, r.mate - 16), 31.0f) << where;
        }
    }
}

// The exit line and the XFL dump go to the trace unit, the dump once for each
// "FLGA" among the words 2 to 20 of the first heading line.
TEST_F(FlangeCases, TraceDumpsOncePerKey) {
    struct Row {
        const char* heading;
        std::size_t exits, dumps;
    };
    const Row rows[] = {
        {"TRACFLGAFLGA", 1, 2}, {"TRACFLGA", 1, 1}, {"TRACXXXX", 1, 0}, {"XXXXFLGA", 0, 0},
    };
    for (const Row& r : rows) {
        restart();
        RUNCTL.file(role::Console) = role::Console;
        TRCKEYS.line[0].set(r.heading);
        MASTARR(comp::FrontCoverFlange, col::Material) = 5.0f;
        host_.rec().progress.clear();
        runCase(19, 3);
        const auto& lines = host_.rec().progress;
        const auto exits = std::count(lines.begin(), lines.end(), std::string(" --- Exit B_FLG ---"));
        const auto dumps = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind(" XFL(100) Array  - Component=  19.", 0) == 0;
        });
        EXPECT_EQ(static_cast<std::size_t>(exits), r.exits) << r.heading;
        EXPECT_EQ(static_cast<std::size_t>(dumps), r.dumps) << r.heading;
    }
}

}  // namespace
}  // namespace pyrle
