// Post-weld heat treatment: the P-number code of both widths, the UCS-56 table
// at its thickness limits, and whole passes with the engine's own databank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/supports/mdmt.h"
#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

TEST(PNumber, CodesOfBothWidthsAndTheirText) {
    struct Case {
        float code;
        std::int64_t p, letter;
        const char* text;
    };
    const Case cases[] = {
        {100, 1, 0, "1  "},    {502, 5, 2, "5 B"},    {1003, 10, 3, "10C"},  {1201, 12, 1, "12A"},
        {10300, 1, 3, "1 C"},  {50200, 5, 2, "5 B"},  {100600, 10, 6, "10F"}, {90000, 9, 0, "9  "},
        {0, 0, 0, "   "},
    };
    for (const Case& c : cases) {
        const PNumber pn = pNumberOf(c.code);
        EXPECT_EQ(pn.p, c.p) << c.code;
        EXPECT_EQ(pn.letter, c.letter) << c.code;
        EXPECT_EQ(pNumberText(pn), c.text) << c.code;
    }
}

TEST(Pwht, TableByPNumberGroupAndThickness) {
    struct Case {
        std::int64_t p, letter, group, material;
        double t;
        bool required;
    };
    const Case cases[] = {
        {1, 0, 1, 1103, 1.5, false},    {1, 0, 1, 1103, 1.5625, true}, {1, 0, 3, 1549, 1.6, true},
        {1, 0, 4, 1000, 1.6, true},     {1, 0, 5, 1000, 3.0, false},
        {3, 0, 1, 1000, 0.625, false},  {3, 0, 2, 1000, 0.6875, true}, {3, 0, 3, 1000, 0.1, true},
        {4, 0, 1, 1535, 0.625, false},  {4, 0, 1, 1536, 0.6875, true}, {4, 0, 2, 1212, 0.1, true},
        {4, 0, 3, 1212, 2.0, false},
        {5, 1, 1, 1461, 0.1, true},     {5, 3, 1, 1000, 0.1, true},    {5, 1, 2, 1000, 3.0, false},
        {5, 2, 2, 1000, 0.1, true},     {5, 3, 2, 1000, 3.0, false},   {5, 4, 1, 1000, 3.0, false},
        {9, 1, 1, 1000, 0.625, false},  {9, 2, 1, 1472, 0.6875, true}, {9, 3, 1, 1000, 3.0, false},
        {10, 1, 1, 1000, 0.6875, true}, {10, 2, 1, 1000, 0.1, true},   {10, 3, 1, 1580, 1.5, false},
        {10, 3, 1, 1580, 2.0, true},    {10, 6, 1, 1000, 0.1, true},   {10, 4, 1, 1000, 3.0, false},
        {10, 2, 2, 1000, 3.0, false},
        {2, 0, 1, 1000, 3.0, false},    {6, 0, 1, 1000, 3.0, false},   {8, 0, 1, 1123, 3.0, false},
        {11, 1, 1, 1000, 3.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pwhtRequired({c.p, c.letter}, c.group, c.material, c.t), c.required)
            << "P" << c.p << " letter " << c.letter << " group " << c.group << " t " << c.t;
}

// Databank materials: 1103 SA-285 C (P-No. 1 group 1), 1109 SA-516 70 (P-No. 1
// group 2), 1461 SA-387 22 Class 1 (P-No. 5A group 1).
class PwhtPass : public test::RecordsTest {
protected:
    void setUpCase(float system = 1.0f) {
        fresh(system);
        useInstalledDatabank();
        RUNSET(run::LengthFactor) = system == 1.0f ? 1.0f : 25.4f;
        DesignCodeSpec() = 1.0f;
    }
    static void part(int c, float m, float t, float type = 0.0f) {
        MASTARR(c, ZMAT) = m;
        MASTARR(c, ZTKS) = t;
        MASTARR(c, ZTYP) = type;
    }
    // The result file B_PWHT writes.
    test::Records results() { return test::Records(test::takeResults(dir_.path() / "posted.txt")); }
};

TEST_F(PwhtPass, RowsFlagsSelectorsAndMessage) {
    setUpCase();
    part(1, 1103, 1.5625f);  // above 1.5 in: a row, shell side
    part(2, 1109, 1.5f);     // not above 1.5 in
    part(3, 1461, 0.5f);     // P-No. 5A group 1: always, tube side
    part(5, 1461, 0.5f, 1);  // a flat cover is passed over
    part(11, 1461, 3.0f);    // tubesheets take no row
    B_PWHT();
    const test::Records r = results();
    EXPECT_EQ(r["ArPWHTCodeSection"], (test::Elements{"\"UCS-56\"", "\"UCS-56\""}));
    EXPECT_EQ(r["ArPWHT-P-No"], (test::Elements{"\"1  \"", "\"5 A\""}));
    EXPECT_EQ(r["ArPWHT-Gr-No"], (test::Elements{"1", "1"}));
    ASSERT_EQ(r["ArPWHTThk"].size(), 2u);
    EXPECT_FLOAT_EQ(std::stof(r["ArPWHTThk"][0]), 1.5625f);
    EXPECT_FLOAT_EQ(std::stof(r["ArPWHTThk"][1]), 0.5f);
    ASSERT_EQ(r["ArPWHTMtlName"].size(), 2u);
    EXPECT_EQ(r["ArPWHTMtlName"][0].substr(0, 15), "\"SA-285 Grade C");
    const test::Elements messages = r["Message"];
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].substr(0, 20), "Suggestion;  83; 1;0");
    EXPECT_EQ(messages[1].substr(0, 20), "Suggestion;  83; 3;0");
    expectCells({{41, 21, 1}, {124, 10, 2}, {125, 10, 2}});
}

TEST_F(PwhtPass, GivenSelectorsStayAndNothingNeededLeavesEmptyArrays) {
    // Both sides given by the job: the selectors stay as they were.
    setUpCase();
    part(1, 1103, 2.0f);
    part(2, 1461, 0.5f);
    set({{17, 1}, {18, 1}});
    B_PWHT();
    EXPECT_EQ(results()["ArPWHT-P-No"].size(), 2u);
    expectCells({{41, 21, 1}, {124, 10, 0}, {125, 10, 0}});

    // SI: 38.1 mm = 1.5 in needs nothing; a P-No. 1 group 2 part raises no selector.
    setUpCase(2.0f);
    part(1, 1109, 38.1f);
    B_PWHT();
    const test::Records r = results();
    EXPECT_TRUE(r["ArPWHT-P-No"].empty());
    EXPECT_FALSE(r.has("Message"));
    expectCells({{41, 21, 0}, {124, 10, 0}, {125, 10, 0}});

    // 39.6875 mm = 1.5625 in does.
    setUpCase(2.0f);
    part(1, 1109, 39.6875f);
    B_PWHT();
    EXPECT_EQ(results()["ArPWHT-P-No"], (test::Elements{"\"1  \""}));
    expectCells({{41, 21, 1}, {124, 10, 2}});
}

}  // namespace
}  // namespace pyrle
