// The WRC 107 coefficients of an attachment on a cylinder, with doubles for
// the figure lookups, the correction tables and the fitted sets. A figure's
// double value is 0.1 x (its position in the fitted-set order + 1), a fitted
// value is 10 + that position, so each slot's source can be told apart.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/nozzles/nozzle_loads.h"
#include "calc/nozzles/wrc107.h"
#include "data/master.h"
#include "data/nozzle_load_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "platform/files.h"
#include "services/files_service.h"
#include "support/posted_messages.h"

namespace pyrle::test {
namespace {

struct CylinderLookup {
    WrcFigure figure;
    float beta, gamma;
};
struct CylinderDoubles {
    std::vector<CylinderLookup> lookups;
    std::set<int> failing;      // figures whose lookup fails
    std::set<int> unformed;     // fitted entries not formed
    std::vector<std::pair<int, float>> corrections;  // table, ratio
    std::vector<float> fittedBetas;
};
CylinderDoubles& cylinderDoubles() {
    static CylinderDoubles d;
    return d;
}

float figureValue(int f) { return 0.1f * static_cast<float>(f + 1); }
float fittedValue(int f) { return 10.0f + static_cast<float>(f); }

bool fakeFigure(WrcFigure figure, float beta, float gamma, float& value) {
    cylinderDoubles().lookups.push_back({figure, beta, gamma});
    if (cylinderDoubles().failing.count(figure)) return false;
    value = figureValue(figure);
    return true;
}
// The gamma = 100 row of the eight correction tables at ratios 2.0 and 0.5.
bool fakeCorrection(int table, float ratio, float, float& value) {
    constexpr float AtTwo[8] = {1.10f, 0.95f, 1.43f, 1.12f, 0.89f, 1.07f, 0.81f, 1.15f};
    constexpr float AtHalf[8] = {1.04f, 1.26f, 0.51f, 0.76f, 1.07f, 1.02f, 0.97f, 0.68f};
    cylinderDoubles().corrections.push_back({table, ratio});
    value = ratio > 1.0f ? AtTwo[table] : AtHalf[table];
    return true;
}
void fakeFitted(float beta, float, std::array<float, 16>& values, std::array<bool, 16>* formed) {
    cylinderDoubles().fittedBetas.push_back(beta);
    for (int f = 0; f < 16; ++f) {
        const bool made = cylinderDoubles().unformed.count(f) == 0;
        if (made) values[static_cast<std::size_t>(f)] = fittedValue(f);
        if (formed) (*formed)[static_cast<std::size_t>(f)] = made;
    }
}

// The figure of each slot 1..18.
constexpr std::array<WrcFigure, 18> SlotFigure{kWrc4C, kWrc2C1, kWrc3A, kWrc1A, kWrc3B, kWrc1B,
                                               kWrc3C, kWrc1C,  kWrc1B1, kWrc3C, kWrc1C1, kWrc4A,
                                               kWrc2A, kWrc4B,  kWrc2B, kWrc4C, kWrc2C, kWrc2B1};

void putCylinderText(char* base, std::int64_t offset, std::size_t width, std::string_view text) {
    std::string padded(text);
    padded.resize(width, ' ');
    std::memcpy(base + offset - 1, padded.data(), width);
}

// A report line from texts at their columns, trailing blanks cut.
std::string cylinderColumns(std::initializer_list<std::pair<int, std::string_view>> fields) {
    std::string line(80, ' ');
    for (const auto& [column, text] : fields) line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

class WrcCylinder : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        cylinderDoubles() = CylinderDoubles{};
        wrcCylinderCalls = {fakeFigure, fakeCorrection, fakeFitted};
        RUNSET(run::DesignPass) = 1.0f;
        CURCMP() = 65.0f;
        PATHCM.tempDir.set(dir_.str());
        PATHCM.prefix.set("WRCC");
        OUTUNI(1);
        std::memset(VOCTXT.BVOD.area.c, ' ', sizeof VOCTXT.BVOD.area.c);
        std::memset(VOCTXT.BVOS.area.c, ' ', sizeof VOCTXT.BVOS.area.c);
        bvod(1, 10, "NO VALUES");
        bvod(1, 24, "RECTANGULAR");
        bvod(1, 25, "LOAD  BETAS");
        bvod(2, 434, "AT A AND B");
        bvod(2, 435, "AT C AND D");
        bvod(3, 25, "COEFFICIENT");
        bvod(4, 15, "MEMBRANE");
        bvod(4, 16, "BENDING");
        bvod(4, 20, "CODE");
        bvod(4, 21, "FIG.");
        bvos(4, 6, "----");
        bvos(5, 21, "====");
    }
    void TearDown() override {
        files::close(WrcReportUnit);
        wrcCylinderCalls = defaultWrcCylinderCalls();
        PATHCM = paths_;
        RecordsTest::TearDown();
    }
    static void bvod(int g, std::int64_t k, std::string_view t) {
        putCylinderText(VOCTXT.BVOD.area.c, vocOffset(BVOD_LAYOUT, g, k),
                static_cast<std::size_t>(BVOD_LAYOUT[static_cast<std::size_t>(g - 1)].width), t);
    }
    static void bvos(int g, std::int64_t k, std::string_view t) {
        putCylinderText(VOCTXT.BVOS.area.c, vocOffset(BVOS_LAYOUT, g, k),
                static_cast<std::size_t>(BVOS_LAYOUT[static_cast<std::size_t>(g - 1)].width), t);
    }
    // Record r of file 51, trailing blanks cut.
    std::string record(int r) const {
        const std::string all = readFile(files::nativePath(ScratchPath(WrcReportUnit)));
        std::string line = all.substr(static_cast<std::size_t>(r - 1) * 80, 80);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    }

    void run(float kind, float gamma, float beta, float c1 = 0.0f, float c2 = 0.0f) {
        kind_ = kind, gamma_ = gamma, beta_ = beta, c1_ = c1, c2_ = c2;
        B_WRCCYL(kind_, gamma_, beta_, status_, betas_, c1_, c2_, given_, coefficients_);
    }

    float kind_ = 2, gamma_ = 50, beta_ = 0.2f, c1_ = 0, c2_ = 0;
    std::int64_t status_ = -1;
    std::array<float, 12> betas_{};
    WrcSlots given_{};
    WrcSlots coefficients_{};
    PathCm paths_ = PATHCM;
};

TEST_F(WrcCylinder, RoundInRangeReadsEveryOpenSlotOffItsFigureInSlotOrder) {
    run(2, 50, 0.2f);
    EXPECT_EQ(status_, 0);
    for (std::size_t s = 0; s < 18; ++s) EXPECT_FLOAT_EQ(coefficients_[s], figureValue(SlotFigure[s])) << s + 1;
    EXPECT_EQ(coefficients_[6], coefficients_[9]);   // 3C both ways
    EXPECT_EQ(coefficients_[0], coefficients_[15]);  // 4C both ways
    // Slot order 7, 1, 8, 2, 3, 4, 5, 6, 9, 10, 16, 11, 17, 12, 13, 14, 15, 18.
    const std::vector<WrcFigure> order{kWrc3C, kWrc4C, kWrc1C, kWrc2C1, kWrc3A, kWrc1A, kWrc3B, kWrc1B, kWrc1B1,
                                       kWrc3C, kWrc4C, kWrc1C1, kWrc2C, kWrc4A, kWrc2A, kWrc4B, kWrc2B, kWrc2B1};
    ASSERT_EQ(cylinderDoubles().lookups.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(cylinderDoubles().lookups[i].figure, order[i]) << i;
        EXPECT_EQ(cylinderDoubles().lookups[i].beta, 0.2f);
        EXPECT_EQ(cylinderDoubles().lookups[i].gamma, 50.0f);
    }
    for (float b : betas_) EXPECT_EQ(b, 0.2f);
    for (float m : WRCCYW.membrane) EXPECT_EQ(m, 1.0f);
    EXPECT_EQ(NZLWRK.fittedSet(5), 0);
    EXPECT_TRUE(posted().empty());
}

// Slots 1/16 and 7/10 merge to the larger given value and write it back; a
// value of exactly 1.0E-4 is no value.
TEST_F(WrcCylinder, GivenValuesMergeAndTheBoundaryCountsAsOpen) {
    given_[15] = 3.0f;   // slot 16
    given_[6] = 1.5f;    // slot 7
    given_[9] = 2.5f;    // slot 10
    given_[1] = 1.0e-4f; // slot 2: open
    given_[2] = 1.1e-4f; // slot 3: given
    run(1, 50, 0.2f);
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(given_[0], 3.0f);
    EXPECT_EQ(given_[15], 3.0f);
    EXPECT_EQ(coefficients_[0], 3.0f);
    EXPECT_EQ(coefficients_[15], 3.0f);
    EXPECT_EQ(given_[6], 2.5f);
    EXPECT_EQ(given_[9], 2.5f);
    EXPECT_EQ(coefficients_[6], 2.5f);
    EXPECT_EQ(coefficients_[9], 2.5f);
    EXPECT_FLOAT_EQ(coefficients_[1], figureValue(kWrc2C1));
    EXPECT_EQ(coefficients_[2], 1.1e-4f);
    EXPECT_EQ(cylinderDoubles().lookups.size(), 18u - 5u);
}

// Status 1 paths: all open slots from the fitted sets and the flag of nozzle
// CURCMP - 60 set; every slot given: the given values, whatever the range.
TEST_F(WrcCylinder, UnusableFiguresHandTheOpenSlotsToTheFittedSets) {
    struct Case {
        const char* name;
        float beta;
        int failing;  // -1 none
        int givenUpTo;  // slots 1..givenUpTo given 2.0
        std::int64_t status;
        bool lookups, flagged;
    };
    const Case cases[] = {
        {"gap met by 1C-1", 0.4f, kWrc1C1, 0, 1, true, true},
        {"beta above the figures", 0.6f, -1, 0, 1, false, true},
        {"beta 0.6, slot 18 alone open", 0.6f, -1, 17, 1, false, true},
        {"beta 0.6, every slot given", 0.6f, -1, 18, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NZLWRK = NzlWrk{};
        cylinderDoubles() = CylinderDoubles{};
        if (c.failing >= 0) cylinderDoubles().failing.insert(c.failing);
        given_.fill(0.0f);
        for (int s = 0; s < c.givenUpTo; ++s) given_[static_cast<std::size_t>(s)] = 2.0f;
        run(2, 200, c.beta);
        EXPECT_EQ(status_, c.status);
        EXPECT_EQ(!cylinderDoubles().lookups.empty(), c.lookups);
        EXPECT_EQ(NZLWRK.fittedSet(5), c.flagged ? 1 : 0);
        for (std::size_t s = 0; s < 18; ++s) {
            const float expected = static_cast<int>(s) < c.givenUpTo ? 2.0f : fittedValue(SlotFigure[s]);
            EXPECT_EQ(coefficients_[s], expected) << s + 1;
        }
        ASSERT_EQ(cylinderDoubles().fittedBetas.size(), 1u);
        EXPECT_EQ(cylinderDoubles().fittedBetas[0], c.beta);
    }
}

// The flag tells the latest evaluation of the nozzle: one the figures serve
// (beta 0.2, gamma 50 in range, no gap) clears the flag an out-of-range one
// (beta 0.6) set; nozzle 5 only, nozzle 4 keeps its own.
TEST_F(WrcCylinder, EachEvaluationSetsTheFlagOfItsNozzleAfresh) {
    NZLWRK.fittedSet(4) = 1;
    run(2, 50, 0.6f);
    EXPECT_EQ(status_, 1);
    EXPECT_EQ(NZLWRK.fittedSet(5), 1);
    run(2, 50, 0.2f);
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(NZLWRK.fittedSet(5), 0);
    EXPECT_EQ(NZLWRK.fittedSet(4), 1);
}

TEST_F(WrcCylinder, ForcedFittedSetsServeOpenSlotsWithoutFlagOrStatus) {
    cells::WrcFittedCurves() = 1.0f;
    given_[4] = 0.7f;  // slot 5
    run(2, 50, 0.2f);
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(NZLWRK.fittedSet(5), 0);
    for (std::size_t s = 0; s < 18; ++s) EXPECT_EQ(coefficients_[s], s == 4 ? 0.7f : fittedValue(SlotFigure[s])) << s;
}

// A fitted value that cannot be formed is never a zero coefficient that
// passes: the slot stays empty and the nozzle gets status 1, forced or not.
TEST_F(WrcCylinder, AFittedValueThatCannotBeFormedLeavesTheSlotEmptyWithStatusOne) {
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "after a gap");
        cylinderDoubles() = CylinderDoubles{};
        cells::WrcFittedCurves() = forced ? 1.0f : 0.0f;
        cylinderDoubles().unformed.insert(kWrc2B1);
        if (!forced) cylinderDoubles().failing.insert(kWrc2A);
        run(2, 50, 0.2f);
        EXPECT_EQ(status_, 1);
        EXPECT_EQ(coefficients_[17], 0.0f);
        EXPECT_EQ(coefficients_[16], fittedValue(kWrc2C));
    }
}

// c1 = 2 c2 at gamma 100: circumferential tables at 2.0, longitudinal at 0.5.
// beta 4 x 1.10, beta 10 x 0.95, beta 6 x 1.07, beta 12 x 1.02; slot 3 x 1.43,
// slot 12 x 1.12, slot 5 x 0.97, slot 14 x 0.68.
TEST_F(WrcCylinder, RectangularAttachmentCorrectsBetasAndMembraneCoefficients) {
    betas_.fill(0.2f);
    run(4, 100, 0.2f, 2.0f, 1.0f);
    EXPECT_EQ(status_, 0);
    ASSERT_EQ(cylinderDoubles().corrections.size(), 8u);
    for (const auto& [table, ratio] : cylinderDoubles().corrections) EXPECT_EQ(ratio, table < 4 ? 2.0f : 0.5f) << table;
    const std::array<float, 12> betas{0.2f, 0.2f, 0.2f, 0.22f, 0.2f, 0.214f, 0.2f, 0.2f, 0.2f, 0.19f, 0.2f, 0.204f};
    for (std::size_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(betas_[i], betas[i]) << i + 1;
    EXPECT_FLOAT_EQ(coefficients_[2], figureValue(kWrc3A) * 1.43f);
    EXPECT_FLOAT_EQ(coefficients_[11], figureValue(kWrc4A) * 1.12f);
    EXPECT_FLOAT_EQ(coefficients_[4], figureValue(kWrc3B) * 0.97f);
    EXPECT_FLOAT_EQ(coefficients_[13], figureValue(kWrc4B) * 0.68f);
    EXPECT_FLOAT_EQ(coefficients_[3], figureValue(kWrc1A));
    // Each figure is read at its own beta: 1A at beta 4, 2B-1 at beta 12.
    for (const CylinderLookup& l : cylinderDoubles().lookups) {
        if (l.figure == kWrc1A) {
            EXPECT_FLOAT_EQ(l.beta, 0.22f);
        }
        if (l.figure == kWrc2B1) {
            EXPECT_FLOAT_EQ(l.beta, 0.204f);
        }
    }
}

// beta 12 = 0.495 x 1.02 = 0.5049 leaves the figures: status 1, the fitted
// sets at the single beta serve the open slots (membrane factors applied).
TEST_F(WrcCylinder, RectangularBetaPushedOutOfRangeTurnsToTheFittedSets) {
    betas_.fill(0.495f);
    given_[0] = 2.0f;
    run(3, 100, 0.3f, 2.0f, 1.0f);
    EXPECT_EQ(status_, 1);
    ASSERT_EQ(cylinderDoubles().fittedBetas.size(), 1u);
    EXPECT_EQ(cylinderDoubles().fittedBetas[0], 0.3f);
    EXPECT_EQ(coefficients_[0], 2.0f);
    EXPECT_FLOAT_EQ(coefficients_[2], fittedValue(kWrc3A) * 1.43f);
    EXPECT_EQ(coefficients_[17], fittedValue(kWrc2B1));
    EXPECT_EQ(NZLWRK.fittedSet(5), 1);
}

// gamma 400, nothing given: no tables, no lookups, no fitted sets, all zero,
// flag unchanged; with RUNSET word 4 not 1.0, message 348 and the full list.
TEST_F(WrcCylinder, RectangularOutOfRangeWithNothingGivenStops) {
    RUNSET(run::DesignPass) = 0.0f;
    betas_.fill(0.2f);
    run(4, 400, 0.2f, 2.0f, 1.0f);
    EXPECT_EQ(status_, 1);
    EXPECT_TRUE(cylinderDoubles().corrections.empty());
    EXPECT_TRUE(cylinderDoubles().lookups.empty());
    EXPECT_TRUE(cylinderDoubles().fittedBetas.empty());
    for (float c : coefficients_) EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(NZLWRK.fittedSet(5), 0);
    const std::vector<Posted> expected{{348, "Warning", 65, 0.0f, 0.0f}};
    EXPECT_EQ(posted(), expected);
    // 2 heading lines, 6 beta lines, gamma, the stop line, 2 column heads, 18 slots.
    EXPECT_EQ(RUNSET(run::LocalStressPageCounter), 30.0f);
    EXPECT_EQ(record(1), cylinderColumns({{20, "RECTANGULAR"}}));
    // Load name one place left (column 14), betas centred on columns 31 and 58.
    EXPECT_EQ(record(3), cylinderColumns({{4, "MEMBRANE"}, {14, "P"}, {30, "0.2"}, {57, "0.2"}}));
    EXPECT_EQ(record(10), cylinderColumns({{1, "NO VALUES"}}));
    EXPECT_EQ(record(11), cylinderColumns({{4, "CODE"}, {12, "FIG."}, {19, "COEFFICIENT"}, {65, "BETA"}}));
    EXPECT_EQ(record(12), cylinderColumns({{4, "----"}, {12, "===="}}));
    EXPECT_EQ(record(13), cylinderColumns({{4, "SC13    3C     Nf/(P/Rm)"}, {64, "0.2"}}));
    EXPECT_EQ(record(22), cylinderColumns({{4, "SCC7    3C     Nx/(P/Rm)"}, {40, "AT A AND B"}, {64, "0.2"}}));
}

// A round attachment whose figures fail at gamma 200: message 352 and the
// lines of the slots still without a value (2B-1 cannot be formed).
TEST_F(WrcCylinder, MissingCoefficientsAreListedOnlyWhenReportsAreOn) {
    for (float word4 : {1.0f, 0.0f}) {
        SCOPED_TRACE(word4);
        cylinderDoubles() = CylinderDoubles{};
        RUNSET(run::DesignPass) = word4;
        RUNSET(run::LocalStressPageCounter) = 4.0f;
        cylinderDoubles().failing.insert(kWrc1C1);
        cylinderDoubles().unformed.insert(kWrc2B1);
        run(2, 200, 0.4f);
        EXPECT_EQ(status_, 1);
        EXPECT_EQ(coefficients_[17], 0.0f);
        if (word4 == 1.0f) {
            EXPECT_TRUE(posted().empty());
            EXPECT_EQ(RUNSET(run::LocalStressPageCounter), 4.0f);
            continue;
        }
        const std::vector<Posted> expected{{352, "Warning", 65, 0.0f, 0.0f}};
        EXPECT_EQ(posted(), expected);
        EXPECT_EQ(RUNSET(run::LocalStressPageCounter), 8.0f);  // case line, two heads, slot 18
        EXPECT_EQ(record(5), cylinderColumns({{10, "BETA = 0.4"}, {40, "GAMMA = 200"}}));
        EXPECT_EQ(record(8), cylinderColumns({{4, "SC18   2B-1    Mx/(Ml/(Rm*BETA))"}, {40, "AT C AND D"}, {64, "0.4"}}));
    }
}

}  // namespace
}  // namespace pyrle::test
