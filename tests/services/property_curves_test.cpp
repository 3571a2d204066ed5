// The property curves of a job's fluids: preparing them and the values read from
// them. Expected values are worked by hand from the points each test gives.
#include "services/property_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "data/curves.h"
#include "data/input.h"
#include "data/run_reset.h"
#include "entry/job_reader.h"
#include "pyrle/engine.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

constexpr float M = MissingValue;
using Order = std::vector<std::int64_t>;

// One point of a curve: temperature (quantity 20), quantity 17, quantity 4.
struct Pt {
    float t, h, q4;
};

class Curves : public ::testing::Test {
protected:
    // The record as the job reader leaves it before it reads a curve.
    void SetUp() override {
        ResetRunRecords();
        XFPRE();
    }

    static void level(int set, int lvl, float pressure, std::initializer_list<Pt> pts) {
        CRVDAT.levelValue[set - 1][lvl - 1] = pressure;
        int p = 1;
        for (const Pt& pt : pts) {
            CRVDAT.point(20, set, lvl, p) = pt.t;
            CRVDAT.point(17, set, lvl, p) = pt.h;
            CRVDAT.point(4, set, lvl, p) = pt.q4;
            ++p;
        }
    }
    static void quantity(int q, int set, int lvl, std::initializer_list<float> values) {
        int p = 1;
        for (const float v : values) CRVDAT.point(q, set, lvl, p++) = v;
    }
    static void extension(int e, int set, int lvl, std::initializer_list<float> values) {
        int p = 0;
        for (const float v : values) CRVDAT.extension[e - 1][set - 1][lvl - 1][p++] = v;
    }
    template <std::size_t N>
    static std::vector<std::int64_t> list(const std::int64_t (&order)[N]) {
        std::vector<std::int64_t> v;
        for (const std::int64_t e : order)
            if (e != 0) v.push_back(e);
        return v;
    }
    static std::vector<std::int64_t> tempOrder(int set, int lvl) { return list(CRVDAT.tempOrder[set - 1][lvl - 1]); }
    static std::vector<std::int64_t> secondOrder(int set, int lvl) {
        return list(CRVDAT.secondOrder[set - 1][lvl - 1]);
    }
};

// --- lines, brackets and sorts ---------------------------------------------------

TEST(CurveLine, InterpolatesSnapsAndKeepsNonNegativeQuantitiesOffZero) {
    struct Case {
        float x, x1, y1, x2, y2;
        std::int64_t q;
        float expected;
    };
    for (const Case& c : {
             Case{2, 1, 10, 3, 20, 20, 15},
             Case{5, 1, 10, 3, 20, 20, 30},            // beyond the points
             Case{5, 1, 10, M, 20, 20, 10},            // no second point: y1
             Case{5, M, 10, 3, 20, 20, 20},            // no first point: y2
             Case{5, 3, 10, 3, 20, 20, 10},            // one abscissa: y1
             Case{1.00001f, 1, 10, 3, 20, 20, 10},     // within 2e-05 of x1: y1 exactly
             Case{2.99999f, 1, 10, 3, 20, 20, 20},     // within 2e-05 of x2: y2 exactly
             Case{7, 0, 10, 10, -10, 20, -4},          // quantity 20 may be negative
             Case{7, 0, 10, 10, -10, 101, -4},         // so may 101 and 102
             Case{7, 0, 10, 10, -10, 102, -4},
             // x1 below x2; -3 between the points, the second not above 0: the first
             Case{5, 0, 2, 10, -8, 5, 2},
             Case{5, 0, 2, 10, -8, 21, 2},
             Case{5, 0, 2, 10, -8, 103, 2},
             Case{5, 0, 2, 10, -8, 0, 2},              // any quantity below 20
             Case{1, 0, -8, 10, 2, 5, 2},              // -7 between: the second, above 0
             Case{12, 0, 2, 10, -8, 5, 0},             // beyond x2: y2, still negative
             Case{-1, 0, -8, 10, 2, 5, 0},             // below x1: y1, still negative
             Case{-3, 0, 2, 10, 12, 5, 2},             // -1 below x1: y1
             // x1 above x2
             Case{5, 10, 2, 0, -8, 5, 2},              // -3 between: y2 not above 0, so y1
             Case{5, 10, -8, 0, 2, 5, 2},              // -3 between: y2
             Case{-2, 10, 2, 0, -8, 5, 0},             // below x2: y2, still negative
             Case{11, 10, -8, 0, 2, 5, 0},             // above x1: y1, still negative
             Case{-4, 10, 12, 0, 2, 250, 2},           // -2 below x2: y2, for every quantity above 102
         }) {
        EXPECT_FLOAT_EQ(PRPLIN(c.x, c.x1, c.y1, c.x2, c.y2, c.q), c.expected)
            << "x " << c.x << " (" << c.x1 << ", " << c.y1 << ") (" << c.x2 << ", " << c.y2 << ") q " << c.q;
    }
}

TEST(CurveBracket, FindsTheTwoEntriesAroundX) {
    const float values[3] = {30, 10, 20};
    const std::int64_t sorted[3] = {2, 3, 1};  // 10, 20, 30
    struct Case {
        float x;
        std::int64_t first, second;
    };
    for (const Case& c : {Case{5, 2, 3}, Case{10, 2, 3}, Case{15, 2, 3}, Case{20, 2, 3}, Case{25, 3, 1},
                          Case{30, 3, 1}, Case{35, 3, 1}}) {
        std::int64_t pair[2] = {-1, -1};
        PRPBRK(c.x, values, pair, sorted);
        EXPECT_EQ(pair[0], c.first) << c.x;
        EXPECT_EQ(pair[1], c.second) << c.x;
    }
    struct Short {
        std::int64_t order[3];
        std::int64_t first, second;
    };
    for (const Short& c : {Short{{0, 0, 0}, 0, 0}, Short{{3, 0, 0}, 3, 0}, Short{{0, 2, 3}, 0, 0},
                           Short{{2, 7, 1}, 2, 0},  // an entry that is no value's ends the list
                           Short{{2, -1, 1}, 2, 0}}) {
        std::int64_t pair[2] = {-1, -1};
        PRPBRK(15, values, pair, c.order);
        EXPECT_EQ(pair[0], c.first);
        EXPECT_EQ(pair[1], c.second);
    }
}

TEST(CurveSort, ListsPresentValuesByAscendingValueAndStopsAtATie) {
    {
        const float values[5] = {5, M, 3, 5, 1};
        std::int64_t order[5] = {9, 9, 9, 9, 9};
        PRPSRT(order, values);
        EXPECT_EQ(Order(order, order + 5), (Order{5, 3, 1, 4, 0}));  // equal values keep their order
        const float one[3] = {M, 7, M};
        std::int64_t single[3] = {9, 9, 9};
        PRPSRT(single, one);
        EXPECT_EQ(Order(single, single + 3), (Order{2, 0, 0}));
        const float none[2] = {M, M};
        std::int64_t empty[2] = {9, 9};
        PRPSRT(empty, none);
        EXPECT_EQ(Order(empty, empty + 2), (Order{0, 0}));
    }
    struct Case {
        float values[3];
        float second[3];
        Order order;
        std::int64_t tie;
    };
    for (const Case& c : {
             Case{{5, 3, 5}, {1, 2, 1}, {2, 1, 3}, 0},  // equal values, equal second values
             Case{{5, 3, 5}, {1, 2, 9}, {2, 1, 3}, 1},  // found at the last comparison
             Case{{5, 5, 1}, {1, 2, 0}, {1, 2, 3}, 1},  // found at the first: the rest is not sorted
             Case{{5, M, 5}, {1, 2, 1}, {1, 3, 0}, 0},
         }) {
        std::int64_t order[3] = {9, 9, 9};
        std::int64_t tie = 7;
        PRPSR2(order, c.values, c.second, tie);
        EXPECT_EQ(Order(order, order + 3), c.order);
        EXPECT_EQ(tie, c.tie);
    }
}

// --- preparing the curves --------------------------------------------------------

TEST_F(Curves, BareAndRepeatedPointsLeaveTheAxes) {
    level(2, 1, 10,
          {{100, 10, 0}, {120, 30, 0}, {110, M, M}, {100, 10, 0},  // 3 bare, 1 repeated by 4
           {130, 50, 0.5f}, {130, 50, 0.5f},                        // 6 differs from 5 in quantity 1
           {140, 60, 1}, {140, 60, 1},                              // 7 repeated by 8
           {150, 70, 1}, {150, 70, 1}, {150, 70, 1}});              // 9 is compared with 10 only
    quantity(1, 2, 1, {M, M, M, M, M, 7, M, M, M, 3, M});
    level(2, 2, M, {{100, M, M}});  // no pressure: left as read
    PRPCLN();

    const float* t = CRVDAT.tempAxis[1][0];
    const float* h = CRVDAT.secondAxis[1][0];
    for (const int p : {1, 3, 7}) EXPECT_EQ(t[p - 1], M) << p;
    for (const int p : {2, 4, 5, 6, 8, 9, 10, 11}) EXPECT_EQ(t[p - 1], CRVDAT.point(20, 2, 1, p)) << p;
    for (const int p : {1, 3, 7}) EXPECT_EQ(h[p - 1], M) << p;
    EXPECT_EQ(h[3], 10.0f);
    EXPECT_EQ(CRVDAT.point(20, 2, 1, 1), M);  // the repeated point goes from the table too
    EXPECT_EQ(CRVDAT.point(17, 2, 1, 7), M);
    EXPECT_EQ(CRVDAT.point(4, 2, 1, 1), 0.0f);
    EXPECT_EQ(CRVDAT.point(20, 2, 1, 3), 110.0f);  // a bare point only leaves the axis
    EXPECT_EQ(tempOrder(2, 1), (Order{4, 2, 5, 6, 8, 9, 10, 11}));
    EXPECT_EQ(secondOrder(2, 1), (Order{4, 2, 5, 6, 8, 9, 10, 11}));
    EXPECT_EQ(tempOrder(2, 2), (Order{1}));
    EXPECT_EQ(CRVDAT.tempAxis[1][2][0], M);  // nothing read: nothing on the axes
}

TEST_F(Curves, EqualTemperaturesWithDifferentQuantity17FollowQuantity17) {
    // A hot fluid: quantity 17 grows as it cools, and condenses at 200.
    for (const int set : {1, 2, 3}) level(set, 1, 10, {{300, 0, 1}, {200, 20, 1}, {200, 80, 0}, {100, 100, 0}});
    // The same temperatures, the two at 200 with one quantity 17: no tie.
    level(1, 2, 20, {{300, 0, 1}, {200, 20, 1}, {200, 20, 0}, {100, 100, 0}});
    CRVDAT.levelValue[0][2] = 5;
    PRPCLN();
    EXPECT_EQ(tempOrder(1, 1), (Order{4, 3, 2, 1}));  // set 1 against quantity 17
    EXPECT_EQ(tempOrder(2, 1), (Order{1, 2, 3, 4}));
    EXPECT_EQ(tempOrder(3, 1), (Order{1, 2, 3, 4}));
    EXPECT_EQ(secondOrder(1, 1), (Order{1, 2, 3, 4}));
    EXPECT_EQ(tempOrder(1, 2), (Order{4, 2, 3, 1}));
    EXPECT_EQ(list(CRVDAT.levelOrder[0]), (Order{3, 1, 2}));
    EXPECT_EQ(list(CRVDAT.levelOrder[1]), (Order{1}));
}

TEST_F(Curves, GapsAreFilledFromTheValidPointsNearEach) {
    level(2, 1, 10, {{100, 10, 0}, {200, 20, 0}, {300, 30, 0}, {400, 40, 0}, {500, 50, 0}, {600, 60, 0}, {700, 70, 0}});
    quantity(5, 2, 1, {0, 2, 5, 0, 8, 10, -1});
    quantity(6, 2, 1, {M, M, 3, M, M, M, M});
    quantity(7, 2, 1, {0, -1, M, 0, 0, 0, 0});
    quantity(21, 2, 1, {4, 0, M, 0, M, M, 8});
    quantity(1, 2, 1, {0, 2, 5, 0, 8, 10, 0});
    PRPCLN();
    struct Case {
        int q;
        std::vector<float> expected;
    };
    for (const Case& c : {
             // 100: line of the first two valid, -1 there, so the nearer one's 2; 400 between
             // 300 and 500; 700 beyond the last: the last two
             Case{5, {2, 2, 5, 6.5f, 8, 10, 12}},
             Case{6, {3, 3, 3, 3, 3, 3, 3}},  // one valid point
             Case{7, {0, -1, M, 0, 0, 0, 0}},  // none valid: left
             Case{21, {4, 4.6666667f, 5.3333333f, 6, 6.6666667f, 7.3333333f, 8}},  // two valid
             Case{1, {0, 2, 5, 0, 8, 10, 0}},  // quantity 1 is never filled
         }) {
        for (int p = 1; p <= 7; ++p)
            EXPECT_FLOAT_EQ(CRVDAT.point(c.q, 2, 1, p), c.expected[p - 1]) << "quantity " << c.q << " point " << p;
    }
}

TEST_F(Curves, LimitsAreFoundExtrapolatedOrRejected) {
    struct Case {
        const char* what;
        int set;
        std::vector<Pt> pts;
        float t1, h1, t0, h0;  // where quantity 4 is 1, then 0
    };
    const std::vector<Pt> found = {{100, 0, 0}, {120, 20, 0}, {140, 40, 0.5f}, {160, 60, 0.9999995f}, {180, 80, 1}};
    const std::vector<Pt> open = {{100, 100, 0.25f}, {120, 120, 0.5f}, {150, 150, 0.75f}};
    const std::vector<Pt> falling = {{100, 100, 0.75f}, {120, 120, 0.5f}, {140, 140, 0.25f}};
    for (const Case& c : {
             Case{"found: set 2 first 1, last 0", 2, found, 160, 60, 120, 20},
             Case{"found: set 1 last 1, first 0", 1, found, 180, 80, 100, 0},
             // a quantity 4 that is not a number matches neither target
             Case{"not a number passed over", 2,
                  {{100, 0, 0}, {120, 20, std::numeric_limits<float>::quiet_NaN()}, {140, 40, 0.5f}, {160, 60, 1}},
                  160, 60, 100, 0},
             // set 2: 1 beyond the high end (slope 120 per unit), 0 beyond the low end (80)
             Case{"extrapolated, set 2", 2, open, 180, 180, 80, 80},
             Case{"extrapolated, set 1", 1, open, 160, 160, 60, 60},
             Case{"rejected, set 2", 2, falling, 0, 0, 0, 0},
             Case{"rejected, set 1", 1, falling, 0, 0, 0, 0},
             // the end point's neighbour at its own temperature is passed over
             Case{"past an equal temperature", 2, {{100, 100, 0.25f}, {120, 120, 0.5f}, {140, 130, 0.625f},
                                                   {140, 140, 0.75f}}, 160, 160, 80, 80},
             Case{"up to the other end", 2, {{100, 100, 0.25f}, {100, 120, 0.5f}}, 100, 160, 100, 80},
             Case{"one point", 1, {{100, 50, 0.5f}}, 100, 50, 100, 50},
             Case{"no quantity 17", 2, {{100, M, 0}, {120, M, 1}}, 0, 0, 0, 0},
         }) {
        SetUp();
        CRVDAT.levelValue[c.set - 1][1] = 10;
        int p = 1;
        for (const Pt& pt : c.pts) {
            CRVDAT.point(20, c.set, 2, p) = pt.t;
            CRVDAT.point(17, c.set, 2, p) = pt.h;
            CRVDAT.point(4, c.set, 2, p) = pt.q4;
            ++p;
        }
        PRPCLN();
        EXPECT_FLOAT_EQ(CRVDAT.limits[0][c.set - 1][1], c.t1) << c.what;
        EXPECT_FLOAT_EQ(CRVDAT.limits[2][c.set - 1][1], c.h1) << c.what;
        EXPECT_FLOAT_EQ(CRVDAT.limits[1][c.set - 1][1], c.t0) << c.what;
        EXPECT_FLOAT_EQ(CRVDAT.limits[3][c.set - 1][1], c.h0) << c.what;
        // Levels without a pressure, and set 3, keep what the reader left.
        EXPECT_EQ(CRVDAT.limits[0][c.set - 1][0], M) << c.what;
        EXPECT_EQ(CRVDAT.limits[3][c.set - 1][0], 0.0f) << c.what;
    }
    SetUp();
    level(3, 1, 10, {{100, 0, 1}});  // set 3 has no limit tables
    PRPCLN();
    EXPECT_EQ(CRVDAT.limits[0][2][0], M);
    EXPECT_EQ(CRVDAT.limits[2][2][0], 0.0f);
}

// --- values ------------------------------------------------------------------------

class CurveValues : public Curves {
protected:
    void SetUp() override {
        Curves::SetUp();
        level(2, 1, 10, {{100, 10, 0}, {200, 20, 0}, {300, 40, 0}});
        level(2, 2, 20, {{100, 30, 0}, {200, 50, 0}, {300, 90, 0}});
        level(2, 3, 40, {{100, 50, 0}, {200, 90, 0}, {300, 130, 0}});
        quantity(1, 2, 1, {M, 4, 6});  // absent on level 1: its first point lacks it
        quantity(1, 2, 2, {3, 2, 1});
        quantity(2, 2, 1, {1, -1, -3});
        extension(3, 2, 1, {5, 3, 1});
        extension(20, 2, 1, {5, 3, 1});
        level(3, 1, 5, {{100, 0, 0}, {200, 100, 0}});  // a set of one level
        PRPCLN();
    }
};

TEST_F(CurveValues, BetweenAndBeyondTheLevels) {
    struct Case {
        std::int64_t mode, q;
        float x, pressure;
        std::int64_t set;
        float expected;
    };
    for (const Case& c : {
             // quantity 17 at 150: 15 on level 1, 40 on level 2, 70 on level 3
             Case{1, 17, 150, 15, 2, 27.5f},
             Case{1, 17, 150, 10, 2, 15},
             Case{1, 17, 150, 5, 2, 2.5f},   // below the lowest: line of the two lowest
             Case{1, 17, 150, 30, 2, 55},
             Case{1, 17, 150, 50, 2, 85},    // above the highest: line of the two highest
             Case{1, 17, 150, 999, 3, 50},   // one level serves every pressure
             Case{1, 17, 150, -3, 3, 50},
             // along quantity 17
             Case{2, 20, 15, 10, 2, 150},
             Case{2, 20, 40, 15, 2, 225},    // 300 on level 1, 150 on level 2
             Case{2, 20, -50, 10, 2, -500},  // a temperature may be negative
             Case{1, 20, 123, 15, 2, 123},   // the abscissa itself
             Case{2, 17, 77, 15, 2, 77},
             // level 1 lacks quantity 1: level 2 alone, at any pressure
             Case{1, 1, 150, 15, 2, 2.5f},
             Case{1, 1, 150, 10, 2, 2.5f},
             Case{1, 1, 450, 20, 2, 1},      // -0.5 beyond the curve: the nearer end's 1
             Case{1, 2, 350, 10, 2, 0},      // ... and 0 when the end is negative too
             Case{1, 2, 250, 10, 2, 0},
         }) {
        EXPECT_FLOAT_EQ(PRPVAL(c.mode, c.q, c.x, c.pressure, c.set), c.expected)
            << "mode " << c.mode << " quantity " << c.q << " at " << c.x << ", pressure " << c.pressure;
    }
}

TEST_F(CurveValues, LimitTablesAndExtensionQuantities) {
    CRVDAT.limits[0][1][0] = -20;
    CRVDAT.limits[0][1][1] = -40;
    CRVDAT.limits[2][1][0] = -20;
    CRVDAT.limits[2][1][1] = -40;
    EXPECT_FLOAT_EQ(PRPVAL(1, 101, 0, 15, 2), -30);
    EXPECT_FLOAT_EQ(PRPVAL(1, 103, 0, 15, 2), 0);  // quantity 17 is never negative

    // Extension quantities are read along quantity 17; level 2 has none.
    EXPECT_FLOAT_EQ(PRPEXT(3, 15, 10, 2), 4);
    EXPECT_FLOAT_EQ(PRPVAL(1, 203, 15, 10, 2), 4);  // whatever the mode
    // Extension 20 beyond the curve: -1, kept off zero as any extension quantity,
    // not passed as a temperature would be.
    EXPECT_FLOAT_EQ(PRPEXT(20, 60, 10, 2), 1);
    EXPECT_FLOAT_EQ(PRPLIN(60, 20, 3, 40, 1, 20), -1);  // and the lines are themselves again
}

TEST_F(Curves, TheInverseSearchFollowsQuantity17) {
    // Set 2: at pressure 15, the temperature is 100 + 5/6 h.
    level(2, 1, 10, {{100, 0, 0}, {200, 100, 1}});
    level(2, 2, 20, {{100, 0, 0}, {200, 150, 1}});
    // Set 3: 100 + 2/3 h; 150 lies at h = 75, below 0.8 of the 100 read at 150.
    level(3, 1, 10, {{100, 0, 0}, {200, 100, 1}});
    level(3, 2, 20, {{100, 0, 0}, {200, 300, 1}});
    PRPCLN();
    EXPECT_FLOAT_EQ(PRPVAL(1, 17, 170, 15, 2), 87.5f);
    EXPECT_NEAR(PRPINV(1, 17, 170, 15, 2), 84.0f, 0.0012f);  // met within 0.001 of 170
    EXPECT_NEAR(PRPINV(1, 4, 170, 15, 2), 0.7f, 1e-5f);      // 0.84 and 0.56 at h = 84
    EXPECT_NEAR(PRPINV(1, 17, 150, 15, 3), 80.0f, 1e-3f);    // ends at the interval's low end
    EXPECT_FLOAT_EQ(PRPINV(2, 20, 84, 15, 2), 170);
    EXPECT_FLOAT_EQ(PRPINV(1, 20, 123, 15, 2), 123);
}

TEST_F(Curves, ScansFindQuantity17AtATemperature) {
    // Flat at 150 from h 50 to 250 on level 1, at 160 from 80 to 280 on level 2.
    level(2, 1, 10, {{100, 0, 0}, {150, 50, 0}, {150, 250, 1}, {200, 300, 1}});
    level(2, 2, 20, {{100, 20, 0}, {160, 80, 0}, {160, 280, 1}, {220, 340, 1}});
    PRPCLN();
    struct Case {
        const char* what;
        float got, expected;
    };
    for (const Case& c : {
             Case{"up to the flat", PRPSCU(150, 1, 2), 50},
             Case{"down to the flat", PRPSCD(150, 1, 2), 250},
             Case{"up, past it", PRPSCU(175, 1, 2), 275},
             Case{"down", PRPSCD(175, 1, 2), 275},
             Case{"out of reach", PRPSCU(250, 1, 2), M},
             Case{"within 0.001 below the curve, kept off zero", PRPSCU(99.9995f, 1, 2), 0},
             Case{"both levels, up", PRPTEM(150, 15, 2, 1), 60},    // 50 and 70
             Case{"both levels, down", PRPTEM(150, 15, 2, 2), 160},  // 250 and 70
             Case{"one level reaches", PRPTEM(205, 15, 2, 1), 325},
             Case{"none reaches", PRPTEM(300, 15, 2, 1), M},
         })
        EXPECT_FLOAT_EQ(c.got, c.expected) << c.what;
}

TEST_F(Curves, RangesLevelsAndClearing) {
    for (const int set : {1, 2}) level(set, 1, 10, {{300, 0, 1}, {200, 20, 1}, {200, 80, 0}, {100, 100, 0}});
    CRVDAT.levelValue[1][2] = 30;
    CRVDAT.point(20, 2, 3, 1) = 50;
    PRPCLN();
    float low = 0, high = 0;
    PRPRNT(low, high, 1, 1);
    EXPECT_EQ(low, 100.0f);
    EXPECT_EQ(high, 300.0f);
    PRPRNT(low, high, 1, 2);  // first and last in temperature order, which follows quantity 17
    EXPECT_EQ(low, 300.0f);
    EXPECT_EQ(high, 100.0f);
    PRPRNS(low, high, 1, 2);
    EXPECT_EQ(low, 0.0f);
    EXPECT_EQ(high, 100.0f);
    PRPRNS(low, high, 3, 2);  // a point without quantity 17
    EXPECT_EQ(low, M);
    EXPECT_EQ(high, M);
    PRPRNT(low, high, 2, 2);
    EXPECT_EQ(low, M);
    EXPECT_EQ(high, M);
    EXPECT_EQ(PRPNLV(1), 1);
    EXPECT_EQ(PRPNLV(2), 2);
    EXPECT_EQ(PRPNLV(3), 0);

    const std::vector<std::int64_t> orders = tempOrder(2, 1);
    const float limit3 = CRVDAT.limits[2][1][0] = 12.5f;
    PRPCLR(2);
    EXPECT_EQ(PRPNLV(2), 0);
    EXPECT_EQ(CRVDAT.limits[0][1][0], M);
    EXPECT_EQ(CRVDAT.tempAxis[1][0][0], M);
    EXPECT_EQ(CRVDAT.point(4, 2, 1, 1), M);
    EXPECT_EQ(tempOrder(2, 1), orders);  // orders and the last two tables wait for PRPCLN
    EXPECT_EQ(CRVDAT.limits[2][1][0], limit3);
    EXPECT_EQ(PRPNLV(1), 1);
    EXPECT_EQ(CRVDAT.tempAxis[0][0][0], 300.0f);
}

TEST_F(Curves, TheOrderCheckAnswers) {
    struct Case {
        std::vector<float> t;  // in quantity-17 order
        std::int64_t expected;
        std::vector<float> t2 = {};  // a second level
    };
    for (const Case& c : {
             Case{{100, 110, 120}, 0},
             Case{{120, 110, 100}, 0},
             Case{{100, 100.0005f}, 2},
             Case{{100, 110, 105}, 1},
             Case{{100, 110, 110.0009f, 120}, 2},
             Case{{100, 110, 120}, 1, {130, 120, 125}},
             Case{{100, 110, 120}, 0, {130, 120, 110}},  // each level has its own direction
             Case{{100, std::numeric_limits<float>::quiet_NaN(), 120}, 1},
         }) {
        SetUp();
        for (int l = 1; l <= 2; ++l) {
            const std::vector<float>& t = l == 1 ? c.t : c.t2;
            if (t.empty()) continue;
            CRVDAT.levelValue[1][l - 1] = 10.0f * static_cast<float>(l);
            for (std::size_t p = 0; p < t.size(); ++p) {
                CRVDAT.point(20, 2, l, static_cast<int>(p + 1)) = t[p];
                CRVDAT.point(17, 2, l, static_cast<int>(p + 1)) = 10.0f * static_cast<float>(p + 1);
            }
        }
        PRPCLN();
        EXPECT_EQ(PRPCHK(2), c.expected) << c.t[0] << ", " << c.t[1];
        CRVDAT.levelValue[1][0] = M;  // a level without a pressure is not checked
        CRVDAT.levelValue[1][1] = M;
        EXPECT_EQ(PRPCHK(2), 0);
    }
}

// A set, level or quantity outside the record has the missing answer and reads
// nothing (the sanitizer build checks the reads).
TEST_F(CurveValues, OutsideTheRecordAnswersTheMissingAnswer) {
    float low = 0, high = 0;
    for (const std::int64_t set : {0, 4, -1}) {
        EXPECT_EQ(PRPVAL(1, 17, 150, 15, set), 0.0f) << set;
        EXPECT_EQ(PRPINV(1, 4, 150, 15, set), 0.0f) << set;
        EXPECT_EQ(PRPTEM(150, 15, set, 1), M) << set;
        EXPECT_EQ(PRPSCU(150, 1, set), M) << set;
        EXPECT_EQ(PRPCHK(set), 0) << set;
        EXPECT_EQ(PRPNLV(set), 0) << set;
        PRPRNT(low, high, 1, set);
        EXPECT_EQ(low, M);
        PRPCLR(set);
    }
    for (const std::int64_t q : {0, 22, 100, 105, 200, 251, -101}) {
        EXPECT_EQ(PRPVAL(1, q, 150, 15, 2), 0.0f) << q;
        EXPECT_EQ(PRPINV(1, q, 150, 15, 2), 0.0f) << q;
    }
    for (const std::int64_t e : {0, 51, -99}) EXPECT_EQ(PRPEXT(e, 15, 10, 2), 0.0f) << e;
    for (const std::int64_t l : {0, 4, -1}) {
        EXPECT_EQ(PRPSCU(150, l, 2), M) << l;
        EXPECT_EQ(PRPSCD(150, l, 2), M) << l;
        PRPRNT(low, high, l, 2);
        EXPECT_EQ(low, M) << l;
        EXPECT_EQ(high, M) << l;
        PRPRNS(low, high, l, 2);
        EXPECT_EQ(low, M) << l;
        EXPECT_EQ(PRPCRV(CurveTable::Points, 150, CurveAxis::Temperature, CurveAxis::Temperature, l, 2, 17), M);
    }
    EXPECT_EQ(PRPCRV(CurveTable::Points, 150, CurveAxis::Temperature, CurveAxis::Temperature, 1, 2, 22), M);
    EXPECT_EQ(PRPCRV(CurveTable::Extension, 15, CurveAxis::Second, CurveAxis::Second, 1, 2, 51), M);
    EXPECT_FLOAT_EQ(PRPCRV(CurveTable::Points, 150, CurveAxis::Temperature, CurveAxis::Temperature, 1, 2, 17), 15);
    EXPECT_EQ(PRPNLV(2), 3);  // nothing was cleared
}

TEST_F(CurveValues, TheExportsTakeEveryArgumentByReference) {
    std::int64_t mode = 1, q = 17, set = 2, level = 1, table = 1, axis = 1, bad = 3;
    float x = 150, p = 15, low = 0, high = 0;
    EXPECT_FLOAT_EQ(::PRPVAL(&mode, &q, &x, &p, &set), 27.5f);
    // The temperature at pressure 15 is 150 + 5 (h - 25) for h from 20 to 30.
    EXPECT_NEAR(::PRPINV(&mode, &q, &x, &p, &set), 25.0f, 2e-4f);
    EXPECT_FLOAT_EQ(::PRPCRV(&table, &x, &axis, &axis, &level, &set, &q), 15);
    EXPECT_EQ(::PRPCRV(&bad, &x, &axis, &axis, &level, &set, &q), M);
    EXPECT_EQ(::PRPCRV(&table, &x, &axis, &bad, &level, &set, &q), M);
    ::PRPRNS(&low, &high, &level, &set);
    EXPECT_EQ(low, 10.0f);
    EXPECT_EQ(high, 40.0f);
    EXPECT_EQ(::GetCurveLevel(&level, &set), 10.0f);
    EXPECT_EQ(::GetCurveLevel(&bad, &set), 40.0f);
    std::int64_t four = 4;
    EXPECT_EQ(::GetCurveLevel(&four, &set), M);
    EXPECT_EQ(::PRPNLV(&set), 3);
    // Null arguments have the missing answer.
    EXPECT_EQ(::PRPVAL(nullptr, &q, &x, &p, &set), 0.0f);
    EXPECT_EQ(::PRPTEM(&x, &p, nullptr, &mode), M);
    ::PRPRNT(&low, &high, nullptr, &set);
    EXPECT_EQ(low, M);
    EXPECT_EQ(::PRPCHK(nullptr), 0);

    const float values[3] = {30, 10, 20};
    std::int64_t order[3] = {0, 0, 0}, pair[2] = {-1, -1}, count = 3, tie = 9;
    ::PRPSRT(order, values, &count);
    EXPECT_EQ(Order(order, order + 3), (Order{2, 3, 1}));
    ::PRPBRK(&x, values, pair, order, &count);  // 150 above every value: the last two
    EXPECT_EQ(pair[0], 3);
    EXPECT_EQ(pair[1], 1);
    const float second[3] = {1, 2, 3};
    ::PRPSR2(order, values, second, &count, &tie);
    EXPECT_EQ(tie, 0);
    std::int64_t none = 0;
    ::PRPSR2(order, values, second, &none, &tie);
    EXPECT_EQ(tie, 0);
    ::PRPBRK(&x, values, pair, order, &none);
    EXPECT_EQ(pair[0], 0);
    float x1 = 1, y1 = 10, x2 = 3, y2 = 20, at = 2;
    EXPECT_FLOAT_EQ(::PRPLIN(&at, &x1, &y1, &x2, &y2, &q), 15);
}

// --- the example job through the engine -------------------------------------------

class ExampleCurves : public ::testing::Test {
protected:
    void run(const std::string& source) {
        const std::filesystem::path job = dir_.path() / std::filesystem::path(source).filename();
        std::filesystem::copy_file(source, job, std::filesystem::copy_options::overwrite_existing);
        EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", "CURVES", (dir_.str() + "CURVES.RES").c_str());
        ASSERT_EQ(host_.rec().aborts, 0);
    }
    static float value(std::int64_t mode, std::int64_t q, float x, float pressure, std::int64_t set) {
        return ::PRPVAL(&mode, &q, &x, &pressure, &set);
    }
    static std::int64_t levels(std::int64_t set) { return ::PRPNLV(&set); }
    static std::int64_t check(std::int64_t set) { return ::PRPCHK(&set); }
    static float tem(float t, float p, std::int64_t set, std::int64_t direction) {
        return ::PRPTEM(&t, &p, &set, &direction);
    }
    static void rangeT(std::int64_t level, std::int64_t set, float& low, float& high) {
        ::PRPRNT(&low, &high, &level, &set);
    }

    test::RecordingHost host_;
    test::TempDir dir_;
};

TEST_F(ExampleCurves, TheExampleJobsCurvesThroughTheExports) {
    run(std::string(PYRLE_TEST_EXAMPLES_DIR) + "E1.RVT");
    PRPCLN();
    EXPECT_EQ(levels(1), 2);
    EXPECT_EQ(levels(2), 2);
    EXPECT_EQ(levels(3), 0);
    EXPECT_EQ(check(1), 2);  // water: the phase change keeps the temperature
    EXPECT_EQ(check(2), 2);

    float low = 0, high = 0;
    rangeT(1, 1, low, high);  // steam from 350 F condensed and cooled to 200 F
    EXPECT_FLOAT_EQ(low, 200);
    EXPECT_FLOAT_EQ(high, 350);
    std::int64_t level = 2, set = 2;
    ::PRPRNS(&low, &high, &level, &set);
    EXPECT_FLOAT_EQ(low, 0);
    EXPECT_FLOAT_EQ(high, 1047.60f);

    struct Case {
        std::int64_t mode, q;
        float x, pressure;
        std::int64_t set;
        float expected;
    };
    for (const Case& c : {
             // the limit tables at each level's pressure: saturation temperature, and the
             // enthalpy given up to the dew and bubble points (set 1), taken up (set 2)
             Case{1, 101, 0, 100, 1, 327.82f}, Case{1, 102, 0, 100, 1, 327.82f},
             Case{1, 103, 0, 100, 1, 12.95f},  Case{1, 104, 0, 100, 1, 901.87f},
             Case{1, 101, 0, 125, 1, 344.35f}, Case{1, 103, 0, 125, 1, 3.52f},
             Case{1, 104, 0, 125, 1, 879.12f},
             Case{1, 101, 0, 20, 2, 227.92f},  Case{1, 103, 0, 20, 2, 1038.18f},
             Case{1, 104, 0, 20, 2, 78.23f},
             Case{1, 102, 0, 25, 2, 240.03f},  Case{1, 103, 0, 25, 2, 1042.52f},
             Case{1, 104, 0, 25, 2, 90.48f},
             Case{1, 101, 0, 112.5f, 1, 336.085f},  // halfway between the levels
             // quality halfway between 0.5 at 457.41 and 0.25 at 679.64 given up
             Case{2, 4, 568.525f, 100, 1, 0.375f},
             Case{2, 20, 568.525f, 100, 1, 327.82f},
             Case{1, 17, 190, 22.5f, 2, 40.06f},  // 40.06 on both levels
         }) {
        EXPECT_NEAR(value(c.mode, c.q, c.x, c.pressure, c.set), c.expected, 2e-4f * std::fabs(c.expected))
            << "mode " << c.mode << " quantity " << c.q << " at " << c.x << ", pressure " << c.pressure;
    }
    // Condensing from the inlet, quantity 17 first reaches 327.82 F at the dew point;
    // from the outlet, at the bubble point.
    EXPECT_FLOAT_EQ(tem(327.82f, 100, 1, 1), 12.95f);
    EXPECT_FLOAT_EQ(tem(327.82f, 100, 1, 2), 901.87f);
    std::int64_t mode = 1, q = 17;
    float t = 300, p = 100;
    set = 1;
    EXPECT_NEAR(::PRPINV(&mode, &q, &t, &p, &set), 930.62f, 0.01f);
    std::int64_t extension = 1;
    EXPECT_EQ(::PRPEXT(&extension, &t, &p, &set), 0.0f);  // the job gives none
}

// Orders and limit tables are the run's own: until PRPCLN they hold no curve, not
// the previous job's.
TEST_F(ExampleCurves, ARunStartsWithoutThePreviousJobsCurves) {
    const std::string example = std::string(PYRLE_TEST_EXAMPLES_DIR) + "E1.RVT";
    run(example);
    PRPCLN();
    ASSERT_FLOAT_EQ(value(1, 101, 0, 100, 1), 327.82f);

    run(std::string(PYRLE_TEST_JOBS_DIR) + "UTUBE2.RVT");  // no curves
    EXPECT_EQ(levels(1), 0);
    EXPECT_EQ(value(1, 101, 0, 100, 1), 0.0f);
    EXPECT_EQ(value(2, 4, 568.525f, 100, 1), 0.0f);
    float low = 0, high = 0;
    rangeT(1, 1, low, high);
    EXPECT_EQ(low, M);
    EXPECT_EQ(tem(327.82f, 100, 1, 1), M);

    run(example);  // the same curves read again, not yet prepared
    EXPECT_EQ(levels(1), 2);
    EXPECT_EQ(value(1, 101, 0, 100, 1), 0.0f);
    EXPECT_EQ(value(1, 17, 300, 100, 1), 0.0f);
    rangeT(1, 1, low, high);
    EXPECT_EQ(high, M);
    EXPECT_EQ(check(1), 0);
    PRPCLN();
    EXPECT_FLOAT_EQ(value(1, 101, 0, 100, 1), 327.82f);
}

}  // namespace
}  // namespace pyrle
