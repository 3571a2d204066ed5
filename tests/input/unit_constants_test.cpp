// Unit constants of the run settings and the bolt tables. Expected values are
// the unit words as tabled for each system, and bolt rows worked by hand: metric
// rows in mm and mm2 divided by 25.4 and 645.16; the spacing, radial and edge
// distances of metric rows from the inch bolt nearest in diameter, in whole mm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/bolts.h"
#include "data/master.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "input/unit_constants.h"
#include "output/line_composer.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

constexpr float mm(double v) { return static_cast<float>(v / 25.4); }
constexpr float mm2(double v) { return static_cast<float>(v / 645.16); }

class UnitConstants : public test::RecordsTest {};

TEST_F(UnitConstants, UnitWordsOfTheThreeSystems) {
    struct Word {
        int word;
        float us, si, metric;
    };
    const Word words[] = {
        {1, 0.0625f, 1, 1},       {2, 0.125f, 3, 3},     {4, 1, 1, 1},        {5, 0.03125f, 1, 1},
        {6, 0.3125f, 8, 8},       {7, 0.375f, 9, 9},     {13, 0.28125f, 7, 7}, {14, 2, 50, 50},
        {16, 0.5f, 10, 10},       {19, 0.1875f, 5, 5},   {20, 0.25f, 6, 6},    {21, 0.5f, 12, 12},
        {38, 1, 25, 25},          {95, 1, 2, 3},         {96, 1, 0.4536f, 0.4536f},
        {97, 1, 1.8f, 1.8f},      {98, 1, 0.006894757f, 0.00070307f},
        {99, 1, 0.006894757f, 0.00070307f},               {100, 1, 25.4f, 25.4f},
        {11, 1, 2, 3},
    };
    for (int u = 1; u <= 3; ++u) {
        fresh(static_cast<float>(u));
        MASTARR(comp::TubeSide, 4) = 1.0f;  // EXCHTP
        RUNSET(run::ChangeListStop) = 7.0f;
        B_SETMEA();
        for (const Word& w : words) {
            const float expected = u == 1 ? w.us : (u == 2 ? w.si : w.metric);
            EXPECT_EQ(RUNSET(w.word), expected) << "unit system " << u << ", word " << w.word;
        }
        EXPECT_EQ(RUNSET(run::ChangeListStop), u == 1 ? 0.0f : 7.0f)
            << "word 3 is set for US units only";
        EXPECT_EQ(RUNSET(run::ExchangerType), 1.0f);
        EXPECT_EQ(composerState().unitSystem, u);
        EXPECT_EQ(host_.rec().progress.back(), " B_SETMEA - Seting default values");
    }
}

// Mended: a unit system below 1 is US customary, so the length factor and the
// thickness increment are never 0.
TEST_F(UnitConstants, AUnitSystemBelowOneIsUsCustomary) {
    for (float system : {0.0f, 0.5f, -2.0f}) {
        fresh(system);
        B_SETMEA();
        EXPECT_EQ(RUNSET(run::ThicknessIncrement), 0.0625f) << system;
        EXPECT_EQ(RUNSET(run::LengthFactor), 1.0f) << system;
        EXPECT_EQ(RUNSET(run::UnitSystem), 1.0f) << system;
        EXPECT_EQ(RUNSET(run::OutputUnitSystem), 1.0f) << system;
        EXPECT_EQ(UNITSY(), 1.0f) << system;
        EXPECT_EQ(composerState().unitSystem, 1);
    }
}

TEST_F(UnitConstants, FactorsOfTheStandardDataRecord) {
    struct Case {
        float job, standard;
        float w31, w32, w33, w34, w35, w36;
    };
    const Case cases[] = {
        {1, 0, 1, 1, 1, 1, 1, 1},
        {1, 2, 0.03937008f, 2.204623f, 1, 1, 1, 1},
        {1, 1, 1, 1, 1, 1, 1, 1},
        {2, 1, 25.4f, 0.4535924f, 1, 1, 1, 1},
        {3, 1, 25.4f, 0.4535924f, 1, 1, 1, 1},
        {2, 0, 1, 1, 1, 1, 1, 1},
        // SI job, SI record: the length and mass words 1, not left as they were.
        {2, 2, 1, 1, 0.00002768f, 0.4535924f, 25.4f, 1},
    };
    for (const Case& c : cases) {
        fresh(c.job);
        RUNSET(run::StandardUnitSystem) = c.standard;
        RUNSET(run::StandardLengthFactor) = RUNSET(run::StandardMassFactor) = 9.0f;
        B_SETMEA();
        const float got[6] = {RUNSET(run::StandardLengthFactor),  RUNSET(run::StandardMassFactor),
                              RUNSET(run::StandardDensityFactor), RUNSET(run::StandardPoundFactor),
                              RUNSET(run::StandardInchFactor),    RUNSET(run::StandardUnitFactor)};
        const float expected[6] = {c.w31, c.w32, c.w33, c.w34, c.w35, c.w36};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(got[k], expected[k]) << "job " << c.job << ", record " << c.standard << ", word " << 31 + k;
    }
}

TEST_F(UnitConstants, AUnitWithoutTubesheetsTestsBothSidesAtTheLargerPressure) {
    fresh(1);
    test::RecordsTest::set({}, {{125, 4, 5.0f}, {124, 2, 150.0f}, {125, 2, 200.0f}, {128, 12, 70.0f}, {128, 13, 40.0f}});
    B_SETMEA();
    expectCells({{124, 2, 200.0f}, {125, 2, 200.0f}, {128, 12, 70.0f}, {128, 13, 70.0f}});
    EXPECT_EQ(RUNSET(run::ExchangerType), 5.0f);

    fresh(1);
    test::RecordsTest::set({}, {{125, 4, 1.0f}, {124, 2, 150.0f}, {125, 2, 200.0f}});
    B_SETMEA();
    expectCells({{124, 2, 150.0f}, {125, 2, 200.0f}});
}

// ---------------------------------------------------------------------------
// Bolt tables.

struct Row {
    int k;
    float size, root, spacing, radial, edge;
};

void expectRows(const BoltTab& t, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_TRACE("row " + std::to_string(r.k));
        EXPECT_FLOAT_EQ(t.size(r.k), r.size);
        EXPECT_FLOAT_EQ(t.root(r.k), r.root);
        EXPECT_FLOAT_EQ(t.spacing(r.k), r.spacing);
        EXPECT_FLOAT_EQ(t.radial(r.k), r.radial);
        EXPECT_FLOAT_EQ(t.edge(r.k), r.edge);
    }
}

TEST_F(UnitConstants, EachBoltSeries) {
    // M12 and M10 (0.47 and 0.39 in) take the 1/2 in bolt: 1.25, 0.8125 and
    // 0.625 in are 31.75, 20.64 and 15.88 mm, so 32, 21 and 16. M20 (0.787 in)
    // the 3/4 in bolt: 44.45, 28.58, 20.64 mm. M100 (3.937 in) the 4 in bolt:
    // 206.4, 117.5, 92.1 mm.
    const Row m100 = {0, mm(100), mm2(6740.2), mm(206), mm(117), mm(92)};
    struct Case {
        float series;
        std::int64_t count;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {1, 29, {{1, 0.5f, 0.126f, 1.25f, 0.8125f, 0.625f}, {29, 6.0f, 26.8f, 13.0f, 6.378f, 4.92f}}},
        {2, 36, {{1, mm(16), mm2(144), mm(38), mm(24), mm(19)}, {2, mm(16), mm2(144), mm(38), mm(24), mm(19)},
                 {36, mm(150), mm2(16800), mm(330), mm(162), mm(125)}}},
        {3, 36, {{1, mm(16), mm2(157), mm(38), mm(24), mm(19)},
                 {36, mm(150), mm2(16800), mm(330), mm(162), mm(125)}}},
        {4, 16, {{1, mm(12), mm2(76.2), mm(32), mm(21), mm(16)}, {16, m100.size, m100.root, m100.spacing, m100.radial, m100.edge}}},
        {5, 26, {{1, mm(10), mm2(52.3), mm(32), mm(21), mm(16)}, {6, mm(20), mm2(225.2), mm(44), mm(29), mm(21)},
                 {26, m100.size, m100.root, m100.spacing, m100.radial, m100.edge}}},
        {6, 23, {{1, mm(10), mm2(52.3), mm(32), mm(21), mm(16)}, {3, mm(16), mm2(144.1), mm(38), mm(24), mm(19)},
                 {23, m100.size, m100.root, m100.spacing, m100.radial, m100.edge}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("series " + std::to_string(static_cast<int>(c.series)));
        fresh(1);
        B_BOLTBL(BLTTAB, 0, c.series, 1);
        EXPECT_EQ(BLTTAB.count, c.count);
        expectRows(BLTTAB, c.rows);
    }
}

TEST_F(UnitConstants, WhichSeriesIsTaken) {
    struct Case {
        const char* what;
        float previous;  // series filled before in this run; 0: none
        float standard, job, designCode;
        std::int64_t series;
    };
    const Case cases[] = {
        {"nothing named", 0, 0, 0, 1, 1},
        {"the job's series", 0, 3, 5, 1, 5},
        {"the standard data file's", 0, 3, 0, 1, 3},
        {"the one filled before in the run", 4, 0, 0, 1, 4},
        {"design code 4 without the job's", 0, 3, 0, 4, 6},
        {"design code 4 with the job's", 0, 0, 2, 4, 2},
        {"a series below 2 is 1", 0, 0, 1.5f, 1, 1},
        {"a job series not above 0", 0, 2, -3, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(1);
        if (c.previous > 0) B_BOLTBL(BLTTAB, 0, c.previous, 1);
        B_BOLTBL(BLTTAB, c.standard, c.job, c.designCode);
        EXPECT_EQ(BLTTAB.series, c.series);
        EXPECT_TRUE(host_.rec().messages.empty());
    }
}

TEST_F(UnitConstants, DesignCode4DefaultsToSeries6ThroughTheUnitConstants) {
    fresh(2);
    DesignCodeSpec() = 4.0f;
    B_SETMEA();
    EXPECT_EQ(BLTTAB.count, 23);
    EXPECT_FLOAT_EQ(BLTTAB.size(1), 10.0f / 25.4f);
}

// The series of the last fill is kept within a run only: the next run starts
// with series 1.
TEST_F(UnitConstants, TheSeriesOfTheLastFillDoesNotOutliveTheRun) {
    fresh(2);
    DesignCodeSpec() = 4.0f;
    B_SETMEA();
    ASSERT_EQ(BLTTAB.series, 6);
    ResetRunRecords();
    units(1);
    DesignCodeSpec() = 1.0f;
    B_SETMEA();
    EXPECT_EQ(BLTTAB.series, 1);
    EXPECT_EQ(BLTTAB.count, 29);
}

// A series above 6 leaves the table as it was; at the first fill of a run there
// is none, and series 1 is taken with a word to the host.
TEST_F(UnitConstants, AnUnknownSeries) {
    fresh(1);
    B_BOLTBL(BLTTAB, 0, 7, 1);
    EXPECT_EQ(BLTTAB.series, 1);
    EXPECT_EQ(BLTTAB.count, 29);
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{"PYRLE - Bolt series 7 not known: series 1 taken"});

    fresh(1);
    host_.rec().messages.clear();
    B_BOLTBL(BLTTAB, 0, 3, 1);
    B_BOLTBL(BLTTAB, 0, 9, 1);
    EXPECT_EQ(BLTTAB.series, 3);
    EXPECT_EQ(BLTTAB.count, 36);
    EXPECT_FLOAT_EQ(BLTTAB.root(1), mm2(157));
    EXPECT_TRUE(host_.rec().messages.empty());
}

TEST_F(UnitConstants, AlternativeSpacing) {
    struct Case {
        float series;
        std::int64_t count;
        float firstSize;
    };
    // Every series but 4 is cut to the 21 entries of the list; the list is in
    // inches and is not converted for the metric series.
    const Case cases[] = {{1, 21, 0.5f}, {2, 21, mm(16)}, {4, 16, mm(12)}, {6, 21, mm(10)}};
    for (const Case& c : cases) {
        SCOPED_TRACE("series " + std::to_string(static_cast<int>(c.series)));
        fresh(1);
        item(in::BoltSpacingOption) = 2.0f;
        B_BOLTBL(BLTTAB, 0, c.series, 1);
        EXPECT_EQ(BLTTAB.count, c.count);
        EXPECT_FLOAT_EQ(BLTTAB.size(1), c.firstSize);
        EXPECT_EQ(BLTTAB.spacing(1), 2.0625f);
        EXPECT_EQ(BLTTAB.radial(1), 1.375f);
        EXPECT_EQ(BLTTAB.spacing(4), 2.125f);
        EXPECT_EQ(BLTTAB.radial(5), 1.375f);
        EXPECT_EQ(BLTTAB.radial(6), 1.875f);
        EXPECT_EQ(BLTTAB.radial(9), 2.25f);
        EXPECT_EQ(BLTTAB.radial(16), 3.375f);
        EXPECT_EQ(BLTTAB.radial(17), 4.625f);
        EXPECT_EQ(BLTTAB.spacing(21), 8.125f);
        EXPECT_EQ(BLTTAB.radial(21), 4.625f);
    }
    // The edge distances stay those of the series.
    EXPECT_EQ(BLTTAB.edge(1), mm(16));
}

}  // namespace
}  // namespace pyrle
