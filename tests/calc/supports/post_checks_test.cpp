// The checks after the component loop: cylinders against their limits, the
// floating head's fit, kettle rings, the main-flange table, the expansion
// joint's results, the nozzle orientations, and what B_EXPRCV hands on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/supports/supports.h"
#include "data/end_check_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "entry/entry.h"
#include "input/assignment.h"
#include "platform/files.h"
#include "services/result_store.h"
#include "services/results.h"
#include "support/posted_messages.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

using test::Posted;

class PostChecks : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, dir_.str() + "JOB1.RVT", "2", "BATCH", "POSTCK"));
        ResetResultStore();
        units(1);
        RUNSET(run::LengthFactor) = 1;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        DesignCodeSpec() = 1;
    }
    void TearDown() override {
        files::close(ResultStoreUnit);
        RecordsTest::TearDown();
    }
    static void nozzle(int n, float angle, float location) {
        MASTARR(60 + n, ZMAT) = 1103;
        MASTARR(60 + n, ZDIMB) = angle;
        MASTARR(60 + n, ZNO) = location;
    }
    // Stores records 1 and 2 of component 118 from the given words.
    static void storeJoint(std::initializer_list<test::Word> words) {
        std::memset(&COMPRSLT.B, 0, sizeof COMPRSLT.B);
        for (const test::Word& w : words) COMPRSLT.B(w.word, w.record) = w.value;
        std::int64_t status = -1;
        DSKIO(2, 1, 2, 118, status);
        ASSERT_EQ(status, 0);
    }
    test::Records results() { return test::Records(test::takeResults(dir_.path() / "posted.txt")); }
};

TEST_F(PostChecks, NozzleOrientationsBySide) {
    // Shell side: 0, 90, 180 and 45 degrees (the fourth is counted, not kept);
    // a tube-side nozzle at 270 with location -1 in between; nozzle 7 has no
    // material and is passed over.
    nozzle(1, 0, 3);
    nozzle(2, 270, -1);
    nozzle(3, 90, 7);
    nozzle(4, 180, 5);
    nozzle(5, 45, 4);
    MASTARR(67, ZDIMB) = 90;
    MASTARR(67, ZNO) = 3;
    B_POSTCK();
    const test::Records r = results();
    EXPECT_EQ(r["NozOrientationSS"], (test::Elements{"1", "2", "3"}));
    EXPECT_EQ(r["NozOrientationTS"], (test::Elements{"4"}));
    EXPECT_EQ(MASTARR(62, ZNO), 0.0f);
    EXPECT_EQ(MASTARR(63, ZNO), 7.0f);

    // Only shell-side nozzles: the tube-side array stays empty.
    fresh(1);
    nozzle(1, 0, 3);
    B_POSTCK();
    const test::Records shellOnly = results();
    EXPECT_EQ(shellOnly["NozOrientationSS"], (test::Elements{"1"}));
    EXPECT_FALSE(shellOnly.has("NozOrientationTS"));
}

TEST_F(PostChecks, CylindersFloatingHeadKettleAndFlangeTable) {
    // Cylinder 2: 0.61 > 0.5 + 0.1 (item 481); cylinder 3 at its limit 0.6 = 0.5 + 0.1.
    set({{3, 1}, {481, 0.1f}, {506, 0.1f}, {202, 5}, {333, 2}},
        {{2, ZMAT, 1103}, {2, 22, 0.61f}, {2, 27, 0.5f}, {3, ZMAT, 1103}, {3, 22, 0.6f}, {3, 27, 0.5f},
         // Floating head: 30.2 - 30 = 0.2 > 1/8; tubesheet 29.5 > shell bore 29.25.
         {18, ZMAT, 1103}, {18, ZOD, 30}, {25, ZMAT, 1103}, {25, ZOD, 30.2f}, {12, ZMAT, 1103}, {12, ZOD, 29.5f},
         {1, ZDIMH, 29.25f},
         // Kettle of a fixed unit with a ring on 184 only.
         {125, 4, 1}, {1, ZTYP, 60}, {184, 7, 2}});
    // Flange 19 has results and fails checks 24 and 27; flange 20 fails 23
    // but has no results.
    FLGCHK(3)(2) = 1;
    FLGCHK(3)(24) = 2;
    FLGCHK(3)(27) = 2;
    FLGCHK(4)(23) = 2;
    B_POSTCK();
    EXPECT_EQ(posted(), (std::vector<Posted>{{699, "Warning", 2, 0, 0},
                                             {703, "Warning", 25, 0, 0},
                                             {705, "Warning", 12, 0, 0},
                                             {487, "Note", 184, 0, 0},
                                             {938, "Warning", 19, 0, 0},
                                             {940, "Warning", 19, 0, 0}}));

    // Without TEMA rules (item 3 = 4) and with item 354 = 1 neither the
    // cylinder nor the flange table is checked.
    set({{3, 4}, {354, 1}});
    ResetMessageMemory();
    B_POSTCK();
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{703, 705, 487}));
}

TEST_F(PostChecks, ExpansionJointOfEachKind) {
    struct Case {
        const char* name;
        float kind;
        bool given1377;
        std::vector<test::Word> words;
        std::vector<Posted> expected;
    };
    const std::vector<Case> cases = {
        {"kind 4, r2 w30 above r1 w1, item 1377 not given",
         4,
         false,
         {{1, 1, 100}, {2, 30, 101}},
         {{183, "Warning", 117, 0, 0}, {946, "Note", 117, 0, 0}, {947, "Note", 117, 0, 0}}},
        {"kind 4 passing: only the note of the missing item", 4, false, {{1, 1, 100}, {2, 30, 100}},
         {{947, "Note", 117, 0, 0}}},
        {"kind 3: cycles, 685, shear 182, 184, 686",
         3,
         true,
         // r1 w9 = 10 above r2 w41 = 9 and w42 = 8; |r2 w24| = 7 > 2 x 3;
         // r2 w33 = 5 > w34 = 4; r2 w18 = 2 > w19 = 1.
         {{1, 1, 100}, {1, 9, 10}, {2, 41, 9}, {2, 42, 8}, {2, 24, -7}, {2, 25, 2}, {2, 26, 3}, {2, 33, 5},
          {2, 34, 4}, {2, 18, 2}, {2, 19, 1}},
         {{686, "Warning", 117, 0, 0},
          {684, "Warning", 117, 0, 0},
          {685, "Warning", 117, 0, 0},
          {182, "Warning", 117, 0, 0},
          {184, "Warning", 117, 0, 0},
          {945, "Note", 117, 0, 0}}},
        {"kind 6: 154, 688, 690, 689, 329 on word 92, 190 with its values, 944",
         6,
         false,
         {{1, 1, 100}, {2, 18, 2}, {2, 19, 1}, {1, 43, 6}, {2, 21, 3}, {2, 15, 2}, {1, 4, 5}, {2, 22, 4},
          {2, 64, 2}, {2, 63, 10}, {2, 92, -21}, {2, 62, 50}, {1, 94, 40}, {2, 4, 45}, {2, 16, 1}, {2, 17, 1}},
         {{154, "Warning", 117, 0, 0},
          {688, "Warning", 117, 0, 0},
          {690, "Warning", 117, 0, 0},
          {689, "Warning", 117, 0, 0},
          {329, "Warning", 117, 0, 0},
          {190, "Warning", 117, 40, 45},
          {944, "Note", 117, 0, 0}}},
    };
    for (const Case& c : cases) {
        fresh(1);
        ResetResultStore();
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        DesignCodeSpec() = 1;
        MASTARR(comp::ExpansionJoint, ZTYP) = 93;
        if (c.given1377) INPFLG(in::ExpansionJointKind) = 1.0f;
        std::vector<test::Word> words = c.words;
        words.push_back({2, 2, c.kind});
        std::memset(&COMPRSLT.B, 0, sizeof COMPRSLT.B);
        for (const test::Word& w : words) COMPRSLT.B(w.word, w.record) = w.value;
        std::int64_t status = -1;
        DSKIO(2, 1, 2, 118, status);
        B_POSTCK();
        EXPECT_EQ(posted(), c.expected) << c.name;
    }
}

TEST_F(PostChecks, ExpansionJointSkippedUnderCode3OrWhenNeverStored) {
    MASTARR(comp::ExpansionJoint, ZTYP) = 96;
    B_POSTCK();  // never stored: the missing item 1377 says nothing either
    EXPECT_TRUE(posted().empty());

    storeJoint({{2, 2, 4}, {1, 1, 100}, {2, 30, 101}});
    DesignCodeSpec() = 3;
    B_POSTCK();
    EXPECT_TRUE(posted().empty());

    // Type 95 is no joint the checks know.
    DesignCodeSpec() = 1;
    MASTARR(comp::ExpansionJoint, ZTYP) = 95;
    B_POSTCK();
    EXPECT_TRUE(posted().empty());
}

TEST_F(PostChecks, HubThicknessesRearFlangeAndCoverKeys) {
    set({}, {// 17 type 11 on cylinder 2 without thickness: cover 5's 0.5.
             {17, ZMAT, 1103}, {17, ZTYP, 11}, {5, ZTKS, 0.5f},
             // 21 type 17 on the shell; 22 type 12 is no hub flange.
             {21, ZMAT, 1103}, {21, ZTYP, 17}, {1, ZTKS, 0.375f}, {22, ZMAT, 1103}, {22, ZTYP, 12}, {22, 17, 9},
             // 23 type 16 without material is passed over.
             {23, ZTYP, 16}, {4, ZTKS, 0.3f},
             // Rear flange 18 as wide as the cover cylinder's bore: no 751.
             {18, ZOD, 40}, {4, ZDIMH, 40}, {6, ZDIME, 36}});
    B_EXPRCV();
    expectCells({{17, 17, 0.5f}, {21, 17, 0.375f}, {22, 17, 9}, {23, 17, 0}});
    const test::Records r = results();  // no message among them
    EXPECT_EQ(r.keys, (std::vector<std::string>{"HdReCovDishRad"}));
    EXPECT_EQ(r["HdReCovDishRad"], (test::Elements{"36.000000"}));

    MASTARR(comp::FloatingHeadFlange, ZOD) = 40.5f;
    B_EXPRCV();
    EXPECT_EQ(posted(), (std::vector<Posted>{{751, "Warning", 18, 40.5f, 40}}));
}

}  // namespace
}  // namespace pyrle
