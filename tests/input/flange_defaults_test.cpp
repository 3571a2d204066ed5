// Flange defaults: the body-flange arrangement by exchanger type, the end flags
// and gasket rows, the flange kinds of column 5 and their messages.
#include <gtest/gtest.h>

#include <vector>

#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Cell;
using test::ItemValue;
using test::Posted;

class FlangeDefaults : public test::RecordsTest {
protected:
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        std::vector<ItemValue> items;
        std::vector<Cell> expected;
        std::vector<Posted> messages;
    };
    void check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            fresh();
            set(c.items, c.cells);
            B_FLSET();
            expectCells(c.expected);
            EXPECT_EQ(posted(), c.messages);
        }
    }
};

// Fixed tubesheets (EXCHTP 1): tubesheet types, the parts a bolted cover takes
// from the tubesheet side, and the heads welded to the tubesheet.
TEST_F(FlangeDefaults, FixedTubesheetEnds) {
    const std::vector<Cell> frontFlange = {{125, 4, 1}, {17, 2, 1211}, {17, 1, 11}, {31, 2, 1311}, {101, 2, 1159}};
    auto with = [](std::vector<Cell> cells, std::initializer_list<Cell> more) {
        cells.insert(cells.end(), more);
        return cells;
    };
    check({
        {"tubesheet types default to 1", {{125, 4, 1}, {12, 1, 3}}, {}, {{11, 1, 1}, {12, 1, 3}}, {}},
        {"a floating-head part makes the tubesheet type 2", {{125, 4, 1}, {25, 2, 1109}}, {}, {{11, 1, 1}, {12, 1, 2}}, {}},
        {"a bolted cover takes the tubesheet-side parts it lacks",
         with(frontFlange, {{5, 1, 1}, {5, 2, 1109}, {20, 2, 1213}, {18, 2, 1211}, {18, 1, 12}}), {},
         {{33, 2, 1311}, {103, 2, 1159}, {19, 2, 1211}, {19, 1, 11}, {20, 2, 1213}, {20, 1, 0}}, {}},
        {"a cover of type 1 without material takes nothing", with(frontFlange, {{5, 1, 1}}), {},
         {{33, 2, 0}, {103, 2, 0}, {19, 2, 0}, {19, 1, 0}}, {}},
        {"front head 33 with cover 7 and item 207 = 2 keeps tubesheet and flange",
         with(frontFlange, {{2, 1, 33}, {5, 1, 7}}), {{207, 2}},
         {{11, 1, 1}, {17, 2, 1211}, {17, 1, 11}, {31, 2, 1311}, {101, 2, 1159}}, {}},
        {"front head 33 with cover 7 and item 207 = 1 loses them", with(frontFlange, {{2, 1, 33}, {5, 1, 7}}),
         {{207, 1}}, {{11, 1, 0}, {17, 2, 0}, {17, 1, 0}, {31, 2, 0}, {101, 2, 0}}, {}},
        {"front head 33 with cover 1 loses them", with(frontFlange, {{2, 1, 33}, {5, 1, 1}}), {{207, 2}},
         {{11, 1, 0}, {17, 2, 0}, {17, 1, 0}, {31, 2, 0}, {101, 2, 0}}, {}},
        {"rear head 30 loses its side",
         {{125, 4, 1}, {3, 1, 30}, {18, 2, 1211}, {18, 1, 11}, {32, 2, 1311}, {102, 2, 1159}}, {},
         {{12, 1, 0}, {18, 2, 0}, {18, 1, 0}, {32, 2, 0}, {102, 2, 0}}, {}},
        {"front head 31 without flanges 17 and 21 is 32", {{125, 4, 1}, {2, 1, 31}}, {}, {{2, 1, 32}}, {}},
        {"front head 32 with flange 21 is 31", {{125, 4, 1}, {2, 1, 32}, {21, 2, 1211}}, {}, {{2, 1, 31}}, {}},
        {"front head 31 loses flange 17 and becomes 32", with(frontFlange, {{2, 1, 31}}), {},
         {{17, 2, 0}, {2, 1, 32}}, {}},
    });
}

// Floating heads, U-tubes and kettles: shell-cover and rear flanges.
TEST_F(FlangeDefaults, OtherExchangerTypes) {
    const Posted changed{37, "Warning", 0, 0, 0};
    check({
        {"floating head: flange 22 of type 52 is 21 on both, message 37",
         {{125, 4, 3}, {22, 1, 52}, {22, 2, 1211}}, {},
         {{22, 1, 21}, {23, 1, 21}, {23, 2, 1211}}, {changed}},
        {"floating head: 51 is 11, flange 23's own material stays",
         {{125, 4, 3}, {22, 1, 51}, {22, 2, 1211}, {23, 2, 1213}}, {}, {{22, 1, 11}, {23, 1, 11}, {23, 2, 1213}},
         {changed}},
        {"floating head: 57 is 41", {{125, 4, 3}, {22, 1, 57}}, {}, {{22, 1, 41}, {23, 1, 41}}, {changed}},
        {"floating head: 50 stays, message 37", {{125, 4, 3}, {22, 1, 50}}, {}, {{22, 1, 50}, {23, 1, 50}}, {changed}},
        {"U-tube: 52 stays", {{125, 4, 2}, {22, 1, 52}}, {}, {{22, 1, 52}, {23, 1, 52}}, {}},
        {"rear head 85 ends the step", {{125, 4, 3}, {3, 1, 85}, {22, 1, 52}, {6, 1, 1}, {18, 2, 1211}}, {},
         {{22, 1, 52}, {23, 1, 0}, {6, 1, 1}, {18, 1, 0}}, {}},
        {"rear head 45 ends the step", {{125, 4, 3}, {3, 1, 45}, {22, 1, 52}}, {}, {{22, 1, 52}, {23, 1, 0}}, {}},
        {"shell cover of type 1: flange 23 untouched, the rear cover is 5",
         {{125, 4, 3}, {7, 1, 1}, {22, 1, 52}, {6, 1, 1}, {18, 2, 1211}, {18, 1, 12}}, {},
         {{22, 1, 52}, {23, 1, 0}, {6, 1, 5}, {18, 1, 11}}, {}},
        {"floating head, rear cover 2: flange 18 is 15", {{125, 4, 3}, {7, 1, 1}, {6, 1, 2}, {18, 2, 1211}}, {},
         {{6, 1, 2}, {18, 1, 15}}, {}},
        {"floating head: flange 18 of type 14 stays", {{125, 4, 3}, {7, 1, 1}, {6, 1, 2}, {18, 2, 1211}, {18, 1, 14}},
         {}, {{18, 1, 14}}, {}},
        {"floating head: flange 18 without material keeps its type",
         {{125, 4, 3}, {7, 1, 1}, {6, 1, 1}, {18, 1, 12}}, {}, {{6, 1, 5}, {18, 1, 12}}, {}},
        {"kettle, rear head 55: flange 18 of type 14 is 15",
         {{125, 4, 4}, {3, 1, 55}, {6, 2, 1109}, {6, 1, 2}, {18, 2, 1211}, {18, 1, 14}}, {}, {{18, 1, 15}}, {}},
        {"kettle, rear head 70: untouched", {{125, 4, 4}, {3, 1, 70}, {6, 2, 1109}, {6, 1, 1}, {18, 2, 1211}}, {},
         {{6, 1, 1}, {18, 1, 0}}, {}},
        {"kettle without rear cover material: type 0", {{125, 4, 4}, {6, 1, 3}}, {}, {{6, 1, 0}}, {}},
        {"no tubesheets: nothing", {{125, 4, 5}, {22, 1, 52}, {6, 1, 1}}, {}, {{23, 1, 0}, {6, 1, 1}}, {}},
    });
}

// End flags, TEMA class 3 notes and the gasket rows' column 5.
TEST_F(FlangeDefaults, EndFlagsAndGaskets) {
    const std::vector<Cell> ordinary = {{2, 1, 11}, {123, 2, 3}, {17, 2, 1211}, {31, 2, 1301}, {19, 2, 1211}, {33, 2, 1301},
                                        {18, 2, 1211}, {32, 2, 1301}};
    auto with = [](std::vector<Cell> cells, std::initializer_list<Cell> more) {
        cells.insert(cells.end(), more);
        return cells;
    };
    check({
        {"(123,3) = 4 sets both flags", {{123, 3, 4}, {31, 2, 1301}, {36, 2, 1301}}, {},
         {{2, 5, 1}, {3, 5, 1}, {31, 5, 1}, {36, 5, 1}}, {}},
        {"(123,3) = 2 the front one", {{123, 3, 2}, {31, 2, 1301}, {36, 2, 1301}}, {},
         {{2, 5, 1}, {3, 5, 0}, {31, 5, 1}, {36, 5, 0}}, {}},
        {"items 23 and 585 of 2 the rear one", {{32, 2, 1301}}, {{23, 2}, {585, 2}}, {{2, 5, 0}, {3, 5, 1}, {32, 5, 1}},
         {}},
        {"TEMA class 3: one note per end, for the first flange", ordinary, {},
         {{2, 5, 1}, {3, 5, 1}, {31, 5, 1}, {33, 5, 1}, {32, 5, 1}},
         {{458, "Note", 17, 0, 0}, {458, "Note", 18, 0, 0}}},
        {"TEMA class 3: flange 21 blocks the rear note too",
         {{123, 2, 3}, {21, 2, 1211}, {35, 2, 1301}, {18, 2, 1211}, {32, 2, 1301}}, {}, {{2, 5, 1}, {3, 5, 1}},
         {{458, "Note", 21, 0, 0}}},
        {"TEMA class 3: gaskets 1383 and 1384 need none",
         {{123, 2, 3}, {17, 2, 1211}, {31, 2, 1383}, {18, 2, 1211}, {32, 2, 1384}}, {}, {{2, 5, 0}, {3, 5, 0}}, {}},
        {"TEMA class 3: a ring joint in row 31 silences every note", with(ordinary, {{31, 2, 1389}}), {},
         {{2, 5, 0}, {3, 5, 0}}, {}},
        {"TEMA class 3: a flag already set", with(ordinary, {{123, 3, 2}}), {}, {{2, 5, 1}, {3, 5, 1}},
         {{458, "Note", 18, 0, 0}}},
        {"TEMA class 2: no note", with(ordinary, {{123, 2, 2}}), {}, {{2, 5, 0}, {3, 5, 0}, {31, 5, 0}}, {}},
    });
}

TEST_F(FlangeDefaults, ConsistencyMessages) {
    const Posted radiography{148, "Warning", 0, 0, 0};
    check({
        {"front head 12 with a front cover flange", {{2, 1, 12}, {19, 2, 1211}}, {}, {}, {{675, "Error", 0, 0, 0}}},
        {"front head 11 with a front cover flange", {{2, 1, 11}, {19, 2, 1211}}, {}, {}, {}},
        {"a tube material below 401", {{38, 2, 300}}, {}, {}, {{530, "Error", 0, 0, 0}}},
        {"a databank tube material", {{38, 2, 1403}}, {}, {}, {}},
        {"tube side radiographed, flange 17 of type 31", {{125, 4, 1}, {125, 7, 3}, {17, 1, 31}}, {}, {},
         {radiography}},
        {"tube side radiographed, flange 17 of type 32", {{125, 4, 1}, {125, 7, 3}, {17, 1, 32}}, {}, {}, {}},
        {"tube side code 2", {{125, 4, 1}, {125, 7, 2}, {17, 1, 12}}, {}, {}, {}},
        {"kettle: flange 18 does not count", {{125, 4, 4}, {125, 7, 3}, {18, 1, 12}}, {}, {}, {}},
        {"U-tube: flange 18 counts", {{125, 4, 2}, {125, 7, 3}, {18, 1, 12}}, {}, {}, {radiography}},
        {"both sides", {{125, 4, 2}, {125, 7, 3}, {124, 7, 3}, {20, 1, 1}, {22, 1, 21}, {7, 1, 1}}, {}, {},
         {radiography, radiography}},
    });
}

// Column 5 of the flanges, message 326 and what it holds back.
TEST_F(FlangeDefaults, FlangeKinds) {
    check({
        {"body flanges with material get kind 1", {{17, 2, 1211}, {18, 2, 1211}, {18, 5, 2}, {81, 2, 1211}}, {},
         {{17, 5, 1}, {18, 5, 2}, {19, 5, 0}, {81, 5, 1}}, {}},
        {"kind 4 without column 13: message 326, nozzle flanges wait",
         {{17, 2, 1211}, {17, 5, 4}, {81, 2, 1211}, {2, 1, 35}}, {},
         {{17, 5, 4}, {81, 5, 0}, {19, 5, 0}, {11, 1, 1}}, {{326, "Warning", 17, 4, 0}}},
        {"kind 4 with column 13", {{17, 2, 1211}, {17, 5, 4}, {17, 13, 2}, {81, 2, 1211}}, {},
         {{81, 5, 1}}, {}},
        {"kind 6 on flange 23 too", {{22, 2, 1211}, {22, 5, 3}, {23, 2, 1211}, {23, 5, 6}}, {},
         {}, {{326, "Warning", 22, 3, 0}, {326, "Warning", 23, 6, 0}}},
        {"front head 35: flange 19 kind 3, front tubesheet 1",
         {{2, 1, 35}, {125, 4, 3}}, {}, {{19, 5, 3}, {11, 1, 1}}, {}},
        {"rear head 35: flange 20 kind 3, rear tubesheet 1", {{3, 1, 35}, {125, 4, 2}}, {}, {{20, 5, 3}, {12, 1, 1}},
         {}},
        {"gasket column 19 of flanges without material", {{31, 19, 2}, {32, 19, 2}, {18, 2, 1211}}, {},
         {{31, 19, 0}, {32, 19, 2}}, {}},
    });
}

TEST_F(FlangeDefaults, RepeatGivesTheSameAndLeavesTheComponent) {
    set({}, {{123, 2, 3}, {125, 4, 3}, {comp::RearShellFlange, ZTYP, 52}, {comp::RearShellFlange, ZMAT, 1211}, {comp::FirstBodyFlange, ZMAT, 1211}, {comp::FrontGasketRow, ZMAT, 1301}, {comp::ShellCover, ZTYP, 2},
             {comp::RearHeadCover, ZTYP, 1}, {comp::FloatingHeadFlange, ZMAT, 1211}, {comp::FirstNozzleFlange, ZMAT, 1211}});
    CURCMP() = 0.0f;
    B_FLSET();
    EXPECT_EQ(CURCMP(), 0.0f);
    const MastArr first = MASTARR;
    B_FLSET();
    for (int col = 1; col <= 31; ++col) {
        for (int row = 1; row <= 200; ++row) ASSERT_EQ(MASTARR(row, col), first(row, col)) << row << "," << col;
    }
}

}  // namespace
}  // namespace pyrle
