// The floating tubesheet report (ASME rules) from its load-case tables on,
// through the page recorder with a hand-made hand-over: which records follow
// by column count, side, letter and data; governing columns; the value index
// of the governing variant; page headings of the record and factor counters;
// joint tables and check; the closing record and the modulus it leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tube_joint_records.h"
#include "data/tubesheet_work.h"
#include "data/uhx_records.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/tubesheets_asme/fl_ts_asme.h"
#include "services/result_store.h"
#include "support/field_record.h"
#include "support/recording_host.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using Codes = std::vector<std::string>;
using FlContext = fl_ts_asme::Context;

using FlTsAsmeCasesEmitted = test::PagedRecord;

class FloatingAsmeCasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "FLAS"));
        ResetPageEmitter();
        ResetFloatingAsmeCasePages();
        clear();
        RUNCTL.reportOff = 0;
        RUNSET(run::UnitSystem) = 1.0f;
        OUTUNI(1);
        rw(4, 35, 1.0f);  // material factors of 1: no factor record unless a test asks
        rw(4, 36, 1.0f);
        test::recordPagedInto(emitted);
    }
    void TearDown() override {
        SetPageRecorder({});
        ResetFloatingAsmeCasePages();
        clear();
        RUNSET(run::UnitSystem) = 0.0f;
        RUNFLG.RTFFLAG = 0;
    }
    static void clear() {
        MASTARR = {};
        COMPRSLT.A = {};
        ResetUhxRecords();
        TSWORK = {};
        ResetTubeJointRecords();
        TSASRES = {};
        TSFXRS = {};
        for (int n : {1109, 1638, 1998}) INPARR(n) = 0.0f;
        CURCOD() = 0.0f;
        RUNSET(run::PageCounter) = 0.0f;
    }
    static void rw(std::int64_t r, std::int64_t w, float v) { COMPRSLT.A(w, r) = v; }
    // Tk(i, s, c) of the case tables.
    static void T(int k, int i, int s, int c, float v) { UHXARR(k + 1, i, s, c) = v; }

    static FlContext context(std::int64_t tubesheet, char letter, int columns) {
        FlContext c;
        c.mode = "DO ";
        c.tubesheet = tubesheet;
        c.side = static_cast<int>(tubesheet - 10);
        c.letter = letter;
        c.columns = columns;
        c.titleText = "Front and rear tubesheet";
        c.figureText = "Fig. 4.18.11(a)";
        return c;
    }
    void run(const FlContext& c) {
        emitted.clear();
        fl_ts_asme::caseAndClosingRecords(c);
    }
    Codes codes() const {
        Codes c;
        for (const FlTsAsmeCasesEmitted& e : emitted) c.push_back(e.code);
        return c;
    }
    const FlTsAsmeCasesEmitted& record(const std::string& code) const {
        for (const FlTsAsmeCasesEmitted& e : emitted)
            if (e.code == code) return e;
        static const FlTsAsmeCasesEmitted none{};
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }
    // Every optional record of the tail made to apply.
    static void everyOption() {
        rw(4, 35, 0.9f);              // a material factor below 1
        TSWORK(19) = TSWORK(20) = 50.0f;  // both film coefficients
        TSASRES.pair(10, 1) = 1.5f;   // hr of the front flanged extension (word 2291)
        TSASRES.pair(10, 2) = 1.5f;   // and of the rear (2292)
        MASTARR(comp::Baffles, col::Type) = 5.0f;        // baffle type 5 always closes with the band
    }

    test::RecordingHost host;
    test::TempDir job;
    std::vector<FlTsAsmeCasesEmitted> emitted;
};

// The leading number of a printed field.
double number(const std::string& field) { return std::stod(field); }

// Index of the one "***" among n mark fields from `first`; -1 unless exactly one.
int governing(const FlTsAsmeCasesEmitted& e, std::size_t first, int n) {
    int at = -1, count = 0;
    for (int c = 0; c < n; ++c)
        if (e.fields.at(first + static_cast<std::size_t>(c)) == "***") {
            at = c + 1;
            ++count;
        }
    return count == 1 ? at : -1;
}

TEST_F(FloatingAsmeCasesTest, RecordsByColumnCountSideAndLetter) {
    struct Case {
        std::int64_t tubesheet;
        char letter;
        int columns;
        Codes expected;
    };
    const Case cases[] = {
        // Every plate prints its tube stresses case by case (B_MB0003) after
        // its load-case table, over 8 columns as over 4; the front's stress
        // table follows unless its letter is d.
        {11, 'a', 8, {"B_MB0116", "B_MB0003", "B_MA0065", "B_MB0016", "B_MB0156", "B_MB0157"}},
        {11, 'd', 8, {"B_MB0116", "B_MB0003", "B_MB0016", "B_MB0156", "B_MB0157"}},
        {11, 'a', 4, {"B_MB0002", "B_MB0003", "B_MA0065", "B_MB0091", "B_MB0156", "B_MB0157"}},
        {11, 'd', 4, {"B_MB0002", "B_MB0003", "B_MB0091", "B_MB0156", "B_MB0157"}},
        // Rear: no joint records; A prints the channel table, B to D nothing more.
        {12, 'A', 8, {"B_MB0117", "B_MB0003", "B_MA0067"}},
        {12, 'A', 4, {"B_MA0064", "B_MB0003", "B_MA0067"}},
        {12, 'B', 8, {"B_MB0117", "B_MB0003"}},
        {12, 'C', 4, {"B_MA0064", "B_MB0003"}},
        {12, 'D', 8, {"B_MB0117", "B_MB0003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " N=" + std::to_string(c.columns));
        run(context(c.tubesheet, c.letter, c.columns));
        EXPECT_EQ(codes(), c.expected);
    }
}

TEST_F(FloatingAsmeCasesTest, OptionalRecordsFollowTheirData) {
    everyOption();
    run(context(11, 'a', 8));
    EXPECT_EQ(codes(), (Codes{"B_MB0116", "B_MB0003", "B_MA0065", "B_MB0092", "B_MA0001", "B_MA0002", "B_MB0001",
                              "B_MB0016", "B_MB0156", "B_MB0157", "B_MB0054"}));

    // A rear tubesheet with letters B to D prints no factor record either.
    run(context(12, 'B', 8));
    EXPECT_EQ(codes(), (Codes{"B_MB0117", "B_MB0003", "B_MA0001", "B_MA0002", "B_MB0001", "B_MB0054"}));

    // Item 1638 = 1 drops the flanged extension; one film coefficient of 0
    // drops both temperature records; interface method 3 prints one joint
    // check; both factors exactly 1 print no factor record.
    INPARR(in::TubesheetConstruction) = 1.0f;
    TSWORK(19) = 0.0f;
    TTJCOM.setMethod(3);
    rw(4, 35, 1.0f);
    run(context(11, 'a', 8));
    EXPECT_EQ(codes(), (Codes{"B_MB0116", "B_MB0003", "B_MA0065", "B_MB0016", "B_MB0121", "B_MB0054"}));
}

TEST_F(FloatingAsmeCasesTest, LoadCaseTableMarksItsGoverningColumn) {
    struct Case {
        const char* name;
        std::vector<float> t45;  // T45(1, 1, c), c = 1, 2, ...
        int expected;
    };
    const Case cases[] = {
        {"all zero marks column 1", {0, 0, 0, 0}, 1},
        {"none above 0 marks column 1", {-2, -1, 0, -5}, 1},
        {"largest wins", {1, 3, 2, 0}, 2},
        {"first of two equal largest", {1, 7, 3, 7}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetUhxRecords();
        for (std::size_t i = 0; i < c.t45.size(); ++i) T(45, 1, 1, static_cast<int>(i) + 1, c.t45[i]);
        run(context(11, 'a', 4));
        const FlTsAsmeCasesEmitted& table = record("B_MB0002");
        ASSERT_EQ(table.fields.size(), 68u);  // 3 + 4 marks + 14 rows of 4 + 4 verdicts + note
        EXPECT_EQ(governing(table, 3, 4), c.expected);
    }
}

TEST_F(FloatingAsmeCasesTest, LoadCaseTableScalesFlangeLoadsAndRowsByColumnCount) {
    // Required thickness h (T47) of case 2 on both sides; Ps (T0) of cases 2
    // and 7 (7 not worked).
    T(47, 1, 1, 2, 1.25f);
    T(47, 1, 2, 2, 2.5f);
    T(0, 1, 1, 2, 150.0f);
    T(0, 1, 1, 7, 150.0f);
    rw(2, 10, -160.0f);  // |sigma| 160 above the allowable 150
    rw(2, 8, 150.0f);
    rw(2, 45, 236270.0f);  // the bolt load W of every case worked
    test::setVoc(1, 51, "TUBESHEET BENDING STRESS ABOVE ITS ALLOWABLE");

    run(context(11, 'a', 8));
    const FlTsAsmeCasesEmitted& front = record("B_MB0116");
    ASSERT_EQ(front.fields.size(), 132u);  // 3 + 8 marks + 14 rows of 8 + 8 verdicts + note
    EXPECT_EQ(front.fields[2], "W* x 10-3");
    // Field layout: marks 3..10, Mp 11..18, W* 19..26, Q3, Fm, Pt, Ps 51..58.
    // W* of case 2, the one case worked (its h above 0), in thousands: 236.27.
    for (int c = 0; c < 8; ++c) {
        if (c == 1) continue;
        EXPECT_EQ(front.fields[static_cast<std::size_t>(19 + c)], "-") << c;
    }
    EXPECT_NEAR(number(front.fields[20]), 236.27, 0.05);
    EXPECT_NEAR(number(front.fields[52]), 150.0, 1e-3);  // Ps of case 2
    EXPECT_EQ(front.fields[57], "-");                   // case 7 was not worked
    EXPECT_EQ(front.fields[58], "-");                   // no case 8 is kept
    // h is the last row: fields 115..122; case 2 is field 116.
    EXPECT_EQ(front.fields[116], "1.2500");  // thicknesses keep four decimals in US units
    EXPECT_EQ(front.fields[131], "TUBESHEET BENDING STRESS ABOVE ITS ALLOWABLE");

    rw(2, 10, 150.0f);  // exactly the allowable: no note
    run(context(12, 'A', 8));
    const FlTsAsmeCasesEmitted& rear = record("B_MB0117");
    ASSERT_EQ(rear.fields.size(), 132u);  // the rear prints the shear rows too
    EXPECT_EQ(rear.fields[116], "2.5000");  // h of case 2 (fields 115..122)
    EXPECT_EQ(rear.fields[131], " ");

    run(context(12, 'A', 4));
    EXPECT_EQ(record("B_MA0064").fields.size(), 68u);
    EXPECT_EQ(record("B_MA0064").fields[2], " ");  // no scale label with 4 columns
}

// Every case column of the floating tables ends with its verdict, from the
// values the column prints ("-" for a case not worked, h not above 0):
// load-case table, |sigma| <= 1.5 S/2 S and |tau| <= 0.8 S:
//   case 1 27244 <= 39979, 4007 <= 15991 OK; case 2 41000 > 39979 FAIL;
//   case 3 16000 > 15991 FAIL;
// tube stresses, |sigma t| <= sigma t,a, SI <= St and a compressed tube
//   within Stb: case 1 5253 <= 10721, 5403 <= 13401, 3597 <= 9183 OK (E5
//   front case 1: SI = sigma t,2 - sigma r = 5253 + 300/2); case 2 -2777
//   with no Stb FAIL; case 3 11000 > 10721 FAIL; case 6, its tubes as case
//   1's, SI 13500 > 13401 FAIL;
// stress table, the tubes and sigma s <= 3 Ss: case 1 50000 <= 60045 OK,
//   case 5 (tubes 0) 61000 > 60045 FAIL.
// The rear's load-case table checks its |tau| as the front's: case 1
// |-4007| <= 15991 OK, case 2 16000 > 15991 FAIL.
TEST_F(FloatingAsmeCasesTest, EachCaseColumnEndsWithItsVerdict) {
    for (int c : {1, 2, 3, 5, 6}) T(47, 1, 1, c, 1.75f);
    for (int c : {1, 2, 3, 5, 6}) {
        T(16, 1, 1, c, 39979.0f);  // 1.5 S/2 S
        T(18, 1, 1, c, 15991.0f);  // 0.8 S
        T(22, 1, 1, c, 10721.0f);  // sigma t,a
    }
    for (int c : {1, 6}) {
        T(21, 1, 1, c, -3597.0f);
        T(64, 1, 1, c, 5253.0f);
        T(23, 1, 1, c, 9183.0f);
        T(65, 1, 1, c, 13401.0f);  // St
    }
    T(63, 1, 1, 1, 5403.0f);   // SI of case 1
    T(63, 1, 1, 6, 13500.0f);  // SI of case 6
    T(15, 1, 1, 1, -27244.0f);
    T(17, 1, 1, 1, -4007.0f);
    T(15, 1, 1, 2, 41000.0f);
    T(15, 1, 1, 3, 100.0f);
    T(17, 1, 1, 3, 16000.0f);
    T(64, 1, 1, 2, -2777.0f);  // compressed, no Stb formed
    T(64, 1, 1, 3, 11000.0f);
    T(31, 1, 1, 1, 50000.0f);
    T(32, 1, 1, 1, 60045.0f);
    T(31, 1, 1, 5, 61000.0f);
    T(32, 1, 1, 5, 60045.0f);
    run(context(11, 'a', 8));
    const auto last = [](const FlTsAsmeCasesEmitted& e, std::size_t from_end, std::size_t n) {
        std::vector<std::string> v;
        for (std::size_t k = 0; k < n; ++k) {
            std::string f = e.fields.at(e.fields.size() - from_end - n + k);
            f.erase(0, f.find_first_not_of(' '));
            v.push_back(f);
        }
        return v;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(last(record("B_MB0116"), 1, 8), (V{"OK", "FAIL", "FAIL", "-", "OK", "OK", "-", "-"}));
    EXPECT_EQ(last(record("B_MB0003"), 0, 8), (V{"OK", "FAIL", "FAIL", "-", "OK", "FAIL", "-", "-"}));
    EXPECT_EQ(last(record("B_MA0065"), 0, 8), (V{"OK", "FAIL", "FAIL", "-", "FAIL", "FAIL", "-", "-"}));

    for (int c : {1, 2}) {
        T(47, 1, 2, c, 1.75f);
        T(16, 1, 2, c, 39979.0f);
        T(18, 1, 2, c, 15991.0f);
    }
    T(17, 1, 2, 1, -4007.0f);
    T(17, 1, 2, 2, 16000.0f);
    run(context(12, 'C', 8));
    EXPECT_EQ(last(record("B_MB0117"), 1, 8), (V{"OK", "FAIL", "-", "-", "-", "-", "-", "-"}));
}

// A run of the three pressure cases prints four columns; the calculation did
// not work case 4 (its h 0) and formed nothing there, so column 4 prints "-"
// in every row of every table, its limits included, while the cases worked
// print theirs. The limits are kept in column 4 too: the column follows the
// case, not the value.
TEST_F(FloatingAsmeCasesTest, ACaseNotWorkedPrintsDashInEveryRow) {
    for (int s : {1, 2})
        for (int c = 1; c <= 4; ++c) {
            if (c <= 3) UHXARR(rtauhx::Thickness, 1, s, c) = 1.75f;
            UHXARR(rtauhx::BendingAllowable, 1, s, c) = 39979.0f;  // 1.5 S/2 S
            UHXARR(rtauhx::ShearAllowable, 1, s, c) = 15991.0f;    // 0.8 S
            UHXARR(rtauhx::TubeAllowable, 1, s, c) = 10721.0f;     // sigma t,a
            UHXARR(rtauhx::TubeAllowableSt, 1, s, c) = 13401.0f;   // St
            UHXARR(rtauhx::BucklingAllowable, 1, s, c) = 7855.0f;  // Stb
            UHXARR(rtauhx::ShellStressLimit, 1, s, c) = 60045.0f;  // 3 Ss
        }
    struct Table {
        std::int64_t tubesheet;
        char letter;
        const char* code;
        std::vector<std::size_t> column4;  // the fields of column 4, verdict last
        std::size_t limit;                 // a limit's field of column 1
        double value;
    };
    // Load-case tables: 3 heads, 4 marks, then 14 rows and the verdicts, 4
    // fields each (1.5 S/2 S is row 9). Tube table: the heads, then 13 rows
    // and the verdicts, 8 fields each (St is row 13). Stress table: 2 titles,
    // 8 marks, eight rows of 8 fields, T34 and T35 of 4 (after rows 8 and 10),
    // the verdicts.
    const auto every = [](std::size_t first, std::size_t width, std::size_t rows) {
        std::vector<std::size_t> f;
        for (std::size_t r = 0; r < rows; ++r) f.push_back(first + r * width + 3);
        return f;
    };
    const Table tables[] = {
        {11, 'a', "B_MB0002", every(7, 4, 15), 7 + 8 * 4, 39979},
        {12, 'C', "B_MA0064", every(7, 4, 15), 7 + 8 * 4, 39979},
        {12, 'C', "B_MB0003", every(1, 8, 14), 1 + 12 * 8, 13401},
        {11, 'a', "B_MA0065", {13, 21, 29, 37, 45, 53, 61, 69, 77, 81, 89, 97, 101}, 10 + 3 * 8, 13401},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.code);
        run(context(t.tubesheet, t.letter, 4));
        const FlTsAsmeCasesEmitted& e = record(t.code);
        ASSERT_GT(e.fields.size(), t.column4.back());
        for (std::size_t f : t.column4) {
            std::string v = e.fields[f];
            EXPECT_EQ(v.erase(0, v.find_first_not_of(' ')), "-") << f;
        }
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(number(e.fields[t.limit + c]), t.value, 0.5) << c;
    }
}

TEST_F(FloatingAsmeCasesTest, GoverningVariantIndex) {
    // T1(i, 1, 1) = 100 i shows which value index the table prints; every
    // index worked case 1.
    for (int i = 1; i <= 4; ++i) {
        T(1, i, 1, 1, 100.0f * static_cast<float>(i));
        T(47, i, 1, 1, 1.75f);
    }
    struct Case {
        const char* name;
        void (*seed)();
        double pt;
    };
    const Case cases[] = {
        {"nothing beyond a limit: index 1", [] {}, 100},
        {"tension beyond its limit",
         [] {
             UHXARR(rtauhx::TubeStress, 2, 1, 4) = -60.0f;  // |sigma t,1| 60 above sigma t,a 50
             UHXARR(rtauhx::TubeAllowable, 2, 1, 4) = 50.0f;
         },
         200},
        {"buckling beyond its limit beats tension",
         [] {
             UHXARR(rtauhx::TubeStress, 4, 1, 1) = 70.0f;   // tension 70 above sigma t,a 50 for index 4
             UHXARR(rtauhx::TubeAllowable, 4, 1, 1) = 50.0f;
             UHXARR(rtauhx::TubeStress, 3, 1, 2) = -50.0f;  // compression 50 above Stb 40 for index 3
             UHXARR(rtauhx::BucklingAllowable, 3, 1, 2) = 40.0f;
         },
         300},
        {"stress intensity beyond St",
         [] {
             UHXARR(rtauhx::TubeStressIntensity, 3, 1, 2) = 14000.0f;  // above St 13401 for index 3
             UHXARR(rtauhx::TubeAllowableSt, 3, 1, 2) = 13401.0f;
         },
         300},
        {"compression within its buckling limit does not count",
         [] {
             UHXARR(rtauhx::TubeStress, 4, 1, 3) = -30.0f;  // |.| 30 not above Stb 40, nor above sigma t,a 30
             UHXARR(rtauhx::BucklingAllowable, 4, 1, 3) = 40.0f;
             UHXARR(rtauhx::TubeAllowable, 4, 1, 3) = 30.0f;
         },
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k : {21, 22, 23, 63, 65}) {
            for (int i = 1; i <= 4; ++i)
                for (int col = 1; col <= 4; ++col) UHXARR(k + 1, i, 1, col) = 0.0f;
        }
        c.seed();
        run(context(11, 'd', 4));
        const FlTsAsmeCasesEmitted& variant = record("B_MB0003");
        // The column heads, then thirteen rows of 8 fields and the verdicts
        // (columns 5 to 8 blank under four columns).
        ASSERT_EQ(variant.fields.size(), 113u);
        EXPECT_EQ(variant.fields[0], "       1       2       3       4");
        EXPECT_NEAR(number(variant.fields[1]), c.pt, 1e-3);
        EXPECT_EQ(variant.fields[5], " ");
        // fs and Stb of the index: "-" where they are not above 0.
        EXPECT_EQ(variant.fields[57], "-");
        EXPECT_EQ(variant.fields[65], "-");
    }
}

// The rear plate prints its tube stresses case by case as the front does, and
// a run of seven cases shows them all: rear letter C over 8 columns, the
// compressed tube of case 2 (sigma t,2 -2267 on Ft,max 2.9157, with its fs
// 1.7922 and Stb 7855) in its column; column 8 has no case.
TEST_F(FloatingAsmeCasesTest, TheRearPlatePrintsEveryCaseOfItsTubeStresses) {
    for (int c = 1; c <= 7; ++c) {
        UHXARR(rtauhx::TubeStress, 1, 2, c) = 100.0f * static_cast<float>(c);
        UHXARR(rtauhx::Thickness, 1, 2, c) = 1.75f;
    }
    UHXARR(rtauhx::FtMax, 1, 2, 2) = 2.9157f;
    UHXARR(rtauhx::SecondTubeStress, 1, 2, 2) = -2267.0f;
    UHXARR(rtauhx::SecondTubeStress, 1, 2, 6) = -2267.0f;
    UHXARR(rtauhx::BucklingFactor, 1, 2, 2) = 1.7922f;
    UHXARR(rtauhx::BucklingAllowable, 1, 2, 2) = 7855.0f;
    UHXARR(rtauhx::TubeStressIntensity, 1, 2, 2) = 2192.0f;
    UHXARR(rtauhx::TubeStress, 1, 1, 2) = -9999.0f;  // the front's: not on the rear's page
    run(context(12, 'C', 8));
    const FlTsAsmeCasesEmitted& variant = record("B_MB0003");
    ASSERT_EQ(variant.fields.size(), 113u);
    EXPECT_EQ(variant.fields[0], "       1       2       3       4       5       6       7       8");
    // Rows: Pt 1..8, Ps 9..16, Ft,min 17..24, Ft,max 25..32, sigma t,1
    // 33..40, sigma t,2 41..48, sigma t,a 49..56, fs 57..64, Stb 65..72,
    // sigma r 73..80, sigma th 81..88, SI 89..96, St 97..104.
    EXPECT_EQ(variant.fields[26], "2.9157");                 // Ft,max of case 2
    EXPECT_NEAR(number(variant.fields[34]), 200.0, 1e-3);   // sigma t,1 of case 2
    EXPECT_NEAR(number(variant.fields[39]), 700.0, 1e-3);   // and of case 7
    EXPECT_EQ(variant.fields[40], "-");                      // no case 8
    EXPECT_NEAR(number(variant.fields[42]), -2267.0, 1e-3);  // sigma t,2 of case 2
    EXPECT_NEAR(number(variant.fields[46]), -2267.0, 1e-3);  // and of case 6
    EXPECT_EQ(variant.fields[58], "1.7922");                 // fs of case 2
    EXPECT_EQ(variant.fields[57], "-");                      // case 1 compresses no tube
    EXPECT_NEAR(number(variant.fields[66]), 7855.0, 1e-3);   // Stb of case 2
    EXPECT_NEAR(number(variant.fields[90]), 2192.0, 1e-3);   // SI of case 2
}

TEST_F(FloatingAsmeCasesTest, StressTableGoverningColumnAndConfigurationRows) {
    const auto c4 = [](int code) {
        FlContext k = context(11, 'a', 4);
        k.configCode = code;
        return k;
    };
    // The governing column: the case of the largest ratio of a stress the
    // page prints to its limit, the first on ties. An allowable alone never
    // governs (St 99999 in case 1). Every case was worked.
    for (int c = 1; c <= 7; ++c) T(47, 1, 1, c, 1.75f);
    T(65, 1, 1, 1, 99999.0f);
    // Case 2: sigma t,2 -90 against Stb 100 (0.9) and sigma t,a 200 (0.45).
    T(64, 1, 1, 2, -90.0f);
    T(23, 1, 1, 2, 100.0f);
    T(22, 1, 1, 2, 200.0f);
    // Case 5: sigma t,1 150 against sigma t,a 200 (0.75).
    T(21, 1, 1, 5, 150.0f);
    T(22, 1, 1, 5, 200.0f);
    // Case 6: the shell's 270 against 3 Ss 300 (0.9), a tie: case 2 stays.
    T(31, 1, 1, 6, 270.0f);
    T(32, 1, 1, 6, 300.0f);
    T(23, 1, 1, 3, 40.0f);   // Stb of case 3 without compression: no ratio
    T(30, 3, 1, 1, 31.0f);   // configuration code 3 selects value index 3 of T30 and T33
    T(33, 3, 1, 1, 330.0f);
    FlContext c = context(11, 'a', 8);
    c.configCode = 3;
    run(c);
    const FlTsAsmeCasesEmitted& e = record("B_MA0065");
    ASSERT_EQ(e.fields.size(), 106u);
    EXPECT_EQ(e.fields[0], "Front and rear tubesheet");
    EXPECT_EQ(e.fields[1], "Fig. 4.18.11(a)");
    EXPECT_EQ(governing(e, 2, 8), 2);
    // Rows sigma t,1, sigma t,2, SI, St, sigma t,a (10..49); T23 (Stb): fields
    // 50..57, cases 2 and 3 above 0.
    EXPECT_EQ(e.fields[50], "-");
    EXPECT_NEAR(number(e.fields[52]), 40.0, 1e-3);
    // After T31, T32 (8 each, 58..73) and T34 (4, 74..77): T30 at 78, T33 at 86.
    EXPECT_NEAR(number(e.fields[78]), 31.0, 1e-3);
    EXPECT_NEAR(number(e.fields[86]), 330.0, 1e-3);
    // The channel of case 7 at 320 against 330 (0.970) governs.
    T(30, 3, 1, 7, 320.0f);
    T(33, 3, 1, 7, 330.0f);
    run(c);
    EXPECT_EQ(governing(record("B_MA0065"), 2, 8), 7);
    // The tube stress intensity of case 4, 990 against St 1000 (0.990), governs.
    T(63, 1, 1, 4, 990.0f);
    T(65, 1, 1, 4, 1000.0f);
    run(c);
    EXPECT_EQ(governing(record("B_MA0065"), 2, 8), 4);

    // All stresses 0 mark column 1.
    ResetUhxRecords();
    run(context(11, 'a', 8));
    EXPECT_EQ(governing(record("B_MA0065"), 2, 8), 1);

    // Four columns keep the page's places: columns 5 to 8 blank, T30 still at 78.
    T(47, 1, 1, 1, 1.75f);
    T(30, 3, 1, 1, 310.0f);
    run(c4(3));
    const FlTsAsmeCasesEmitted& four = record("B_MA0065");
    ASSERT_EQ(four.fields.size(), 106u);
    for (std::size_t f : {6u, 7u, 8u, 9u, 54u, 57u, 82u, 85u}) EXPECT_EQ(four.fields[f], " ") << f;
    EXPECT_NEAR(number(four.fields[78]), 310.0, 1e-3);
}

TEST_F(FloatingAsmeCasesTest, RearChannelTableOfLetterA) {
    // Cases 1 to 3 print T33 only where T35 is 1; case 4 on prints it always.
    for (int c = 1; c <= 4; ++c) {
        T(33, 1, 2, c, 100.0f * static_cast<float>(c));
        T(47, 1, 2, c, 2.0f);
    }
    T(35, 1, 2, 2, 1.0f);
    // The governing column by the channel's ratio: 150/200 in case 2, 250/300
    // in case 3.
    T(30, 1, 2, 2, 150.0f);
    T(30, 1, 2, 3, 250.0f);
    run(context(12, 'A', 8));
    const FlTsAsmeCasesEmitted& e = record("B_MA0067");
    ASSERT_EQ(e.fields.size(), 42u);  // 2 + 8 marks + T30 8 + T33 8 + 4 + 4 + 8 verdicts
    EXPECT_EQ(governing(e, 2, 8), 3);
    // T33 by case: fields 18..25.
    EXPECT_EQ(e.fields[18], "-");
    EXPECT_NEAR(number(e.fields[19]), 200.0, 1e-3);
    EXPECT_EQ(e.fields[20], "-");
    EXPECT_NEAR(number(e.fields[21]), 400.0, 1e-3);
    EXPECT_EQ(e.fields[25], "-");  // case 8 is not kept

    // Verdicts (fields 34..41) of the cases worked (h above 0), |sigma c|
    // against its 3 Sc: 0 <= 100, 150 <= 200, 250 <= 300 OK; case 4
    // 450 > 400 FAIL.
    T(30, 1, 2, 4, 450.0f);
    run(context(12, 'A', 8));
    std::vector<std::string> v;
    for (std::size_t f = 34; f < 42; ++f) {
        std::string t = record("B_MA0067").fields.at(f);
        v.push_back(t.erase(0, t.find_first_not_of(' ')));
    }
    EXPECT_EQ(v, (std::vector<std::string>{"OK", "OK", "OK", "FAIL", "-", "-", "-", "-"}));
}

TEST_F(FloatingAsmeCasesTest, MaterialFactorRecord) {
    rw(4, 35, 1.2f);
    rw(4, 36, 0.8f);
    rw(4, 39, 0.0f);  // the first yield stress not above 0: "-"
    rw(4, 37, 30.0f);
    MASTARR(comp::TubeSide, 4) = 1.0f;  // exchanger type 1: 13.7
    run(context(12, 'A', 8));
    const FlTsAsmeCasesEmitted& e = record("B_MB0092");
    ASSERT_EQ(e.fields.size(), 15u);
    EXPECT_NEAR(number(e.fields[0]), 13.7, 1e-3);
    EXPECT_EQ(e.fields[5], "-");
    // Factors and the smaller of 1 and each: 1.2, 1, 0.8, 0.8.
    EXPECT_NEAR(number(e.fields[9]), 1.2, 1e-3);
    EXPECT_NEAR(number(e.fields[10]), 1.0, 1e-3);
    EXPECT_NEAR(number(e.fields[11]), 0.8, 1e-3);
    EXPECT_NEAR(number(e.fields[12]), 0.8, 1e-3);

    MASTARR(comp::TubeSide, 4) = 3.0f;
    run(context(12, 'A', 8));
    EXPECT_NEAR(number(record("B_MB0092").fields[0]), 14.8, 1e-3);
}

TEST_F(FloatingAsmeCasesTest, RecordCounterStartsPagesAndFactorCounterRunsAcrossCalls) {
    everyOption();
    // Front, 4 columns, letter a: B_MB0002 opens a page (counter 0);
    // B_MB0003 sets it to 1, so B_MA0065 starts the next page; B_MB0092 is the
    // first factor record: same page; B_MA0001 counts 1, B_MA0002 2: new page;
    // B_MB0001 1; the joint tables raise it to 2 (their own limit is 3);
    // B_MB0156 counts past 2: new page; B_MB0157 1; B_MB0054 2: new page.
    run(context(11, 'a', 4));
    ASSERT_EQ(codes(), (Codes{"B_MB0002", "B_MB0003", "B_MA0065", "B_MB0092", "B_MA0001", "B_MA0002", "B_MB0001",
                              "B_MB0091", "B_MB0156", "B_MB0157", "B_MB0054"}));
    std::vector<float> pages;
    for (const FlTsAsmeCasesEmitted& e : emitted) pages.push_back(e.page);
    EXPECT_EQ(pages, (std::vector<float>{1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5}));

    // The factor record: a heading before every second one of the run,
    // whichever tubesheet; a new run counts from 0. Rear letter A: B_MB0117
    // opens its page, B_MB0003 sets the counter to 1, B_MA0067 starts the
    // next page, then B_MB0092.
    ResetFloatingAsmeCasePages();
    MASTARR(comp::Baffles, col::Type) = 0.0f;
    TSWORK(19) = 0.0f;
    TSASRES.pair(10, 2) = 0.0f;
    auto headingBeforeFactors = [this] {
        run(context(12, 'A', 8));
        EXPECT_EQ(codes(), (Codes{"B_MB0117", "B_MB0003", "B_MA0067", "B_MB0092"}));
        return record("B_MB0092").page - record("B_MA0067").page;
    };
    EXPECT_EQ(headingBeforeFactors(), 0.0f);
    EXPECT_EQ(headingBeforeFactors(), 1.0f);
    EXPECT_EQ(headingBeforeFactors(), 0.0f);
    EXPECT_EQ(headingBeforeFactors(), 1.0f);
    ResetFloatingAsmeCasePages();
    EXPECT_EQ(headingBeforeFactors(), 0.0f);
}

TEST_F(FloatingAsmeCasesTest, TemperatureRecordsOfTheGoverningCase) {
    TSWORK(19) = 10.0f;
    TSWORK(20) = 20.0f;
    TSWORK(28) = 3.0f;  // square pattern
    TSWORK(24) = 0.25f;
    TSWORK(51) = 2.0f;  // h
    TSWORK(32) = 2.5f;  // m
    TSWORK(33) = 0.75f;  // r, not printed here
    TSWORK(35) = 1.9f;  // F1
    // Case 3: the tables from words 64, 77, 103, 90, 116, 51, 129, 142, 155.
    const int words[] = {64, 77, 103, 90, 116, 51, 129, 142, 155};
    for (int i = 0; i < 9; ++i) TSWORK(words[i] + 3) = 100.0f + static_cast<float>(i);
    FlContext c = context(12, 'B', 8);
    c.governingCase = 3;
    run(c);
    const FlTsAsmeCasesEmitted& data = record("B_MA0001");
    ASSERT_EQ(data.fields.size(), 14u);
    EXPECT_EQ(data.fields[8], "p**2-Pi/4*d**2");
    EXPECT_EQ(data.fields[10], "Pi*d*L");
    EXPECT_NEAR(number(data.fields[4]), 2.0, 1e-3);
    EXPECT_NEAR(number(data.fields[12]), 2.5, 1e-3);
    EXPECT_NEAR(number(data.fields[13]), 1.9, 1e-3);
    const FlTsAsmeCasesEmitted& temps = record("B_MA0002");
    ASSERT_EQ(temps.fields.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(number(temps.fields[static_cast<std::size_t>(i)]), 100.0 + i, 1e-3);

    // Triangular pattern in rich text: the identifiers.
    TSWORK(28) = 1.0f;
    c.richText = true;
    run(c);
    EXPECT_EQ(record("B_MA0001").fields[8], "EQUATION00223");
    EXPECT_EQ(record("B_MA0001").fields[10], "EQUATION00222");
}

TEST_F(FloatingAsmeCasesTest, FlangedExtensionOfTheReportedSide) {
    // Rear side: words 2274 (G), 2282 (hG), 2286 (Sa), 2284 (S), ... 2292 (hr).
    TSASRES.pair(1, 2) = 30.0f;
    TSASRES.pair(5, 2) = 1.5f;
    TSASRES.pair(7, 2) = 200.0f;
    TSASRES.pair(6, 2) = 100.0f;
    TSASRES.pair(10, 2) = 2.5f;
    TSASRES.pair(1, 1) = 99.0f;  // the front's G is not this page's
    run(context(12, 'B', 8));
    const FlTsAsmeCasesEmitted& e = record("B_MB0001");
    ASSERT_EQ(e.fields.size(), 13u);
    EXPECT_NEAR(number(e.fields[0]), 30.0, 1e-3);
    EXPECT_NEAR(number(e.fields[1]), 1.5, 1e-3);
    EXPECT_NEAR(number(e.fields[2]), 200.0, 1e-3);
    EXPECT_NEAR(number(e.fields[3]), 100.0, 1e-3);
    EXPECT_NEAR(number(e.fields[10]), 2.5, 1e-3);
    // No rear plate set: nothing built to check.
    EXPECT_EQ(e.fields[11], "-");
    EXPECT_EQ(e.fields[12], "not checked");

    // The extension built, the rear plate less its allowances, against hr
    // 2.5 in: 2.75 - 0.125 - 0.0625 = 2.5625 OK; 2.625 - 0.1875 = 2.4375
    // not met.
    MASTARR(comp::ShellSideTubesheetData, ZDIMB) = 0.125f;
    MASTARR(comp::TubeSideTubesheetData, ZDIMB) = 0.0625f;
    for (const auto& [plate, built, verdict] : {std::tuple{2.75f, 2.5625, "OK"}, std::tuple{2.625f, 2.4375, "not met"}}) {
        MASTARR(comp::RearTubesheet, ZTKS) = plate;
        run(context(12, 'B', 8));
        const FlTsAsmeCasesEmitted& r = record("B_MB0001");
        EXPECT_NEAR(number(r.fields[11]), built, 1e-4);
        EXPECT_EQ(r.fields[12], verdict);
    }
}

TEST_F(FloatingAsmeCasesTest, JointTableTextsLoadsAndMarks) {
    test::setVoc(1, 17, "Expanded, two grooves");
    test::setVoc(1, 118, "DIV2 ASME Section VIII Division 2");
    test::setVoc(1, 126, "Div.2");
    INPARR(in::AsmeDivision) = 2.0f;
    INPARR(in::DivisionFlag) = 2.0f;
    TTJCOM(23) = 3.4f;   // joint index 3: text 14 + 3
    for (int w = 24; w <= 43; ++w) TTJCOM(w) = 0.7f;  // factors of the ten joint kinds, both columns
    TTJCOM(64) = 1100.0f;  // L1(1, m = 1): word 53 + 10 + 1
    TTJCOM(194) = 900.0f;  // L2(1, 1): word 183 + 10 + 1
    run(context(11, 'a', 4));
    const FlTsAsmeCasesEmitted& e = record("B_MB0091");
    ASSERT_EQ(e.fields.size(), 84u);
    EXPECT_EQ(e.fields[0], "Expanded, two grooves");
    // No test value is kept for any case: the five rows print "-".
    for (std::size_t f = 2; f < 22; ++f) EXPECT_EQ(e.fields[f], "-") << f;
    EXPECT_EQ(e.fields[22], "DIV2 ASME Section VIII Division 2");
    EXPECT_EQ(e.fields[23], "Div.2");
    // First pair of joint kind 1: factor, L1 and its mark; L2 and its mark.
    EXPECT_NEAR(number(e.fields[24]), 0.7, 1e-3);
    EXPECT_NEAR(number(e.fields[25]), 1100.0, 1e-3);
    EXPECT_EQ(e.fields[26], " ");
    EXPECT_NEAR(number(e.fields[28]), 900.0, 1e-3);

    // No case has a test value, so M is 0 and only a load below 0 is
    // exceeded. Kind 2 (pair fields 30..35): L1(2, 1) = word 53 + 10 + 2 = 65
    // at -5: 0 > -5 marks it; L2(2, 1) = word 183 + 10 + 2 = 195 at 0: 0 is
    // not above 0, blank.
    TTJCOM(65) = -5.0f;
    TTJCOM(195) = 0.0f;
    run(context(11, 'a', 4));
    const FlTsAsmeCasesEmitted& below = record("B_MB0091");
    EXPECT_EQ(below.fields[32], "*");
    EXPECT_EQ(below.fields[35], " ");

    // Under design code 3 the marks are "-"; a joint index outside 1 to 10
    // has no text.
    CURCOD() = 3.0f;
    TTJCOM(23) = 12.0f;
    run(context(11, 'a', 8));
    const FlTsAsmeCasesEmitted& eight = record("B_MB0016");
    ASSERT_EQ(eight.fields.size(), 104u);
    EXPECT_EQ(eight.fields[0], "-");
    for (std::size_t r = 0; r < 10; ++r) {
        EXPECT_EQ(eight.fields[44 + 6 * r + 2], "-");
        EXPECT_EQ(eight.fields[44 + 6 * r + 5], "-");
    }

    // Joint type 10 would name itself with the flange pages' over-allowable
    // note, which shares its place in the vocabulary.
    test::setVoc(1, 24, "** Above the allowable stress **");
    TTJCOM(23) = 10.0f;
    run(context(11, 'a', 8));
    EXPECT_EQ(record("B_MB0016").fields[0], "-");

    // No joint worked out (no factors kept): each kind's factor, load and
    // mark print "-", not 0.
    CURCOD() = 0.0f;
    for (int w = 24; w <= 43; ++w) TTJCOM(w) = 0.0f;
    run(context(11, 'a', 4));
    const FlTsAsmeCasesEmitted& none = record("B_MB0091");
    ASSERT_EQ(none.fields.size(), 84u);
    for (std::size_t f = 24; f < 84; ++f) EXPECT_EQ(none.fields[f], "-") << f;
}

TEST_F(FloatingAsmeCasesTest, JointCheckAllowableNoteAndTemperature) {
    test::setVocD(1, 34, "No temperature factor applies to this joint.");
    TTJCOM(19) = 21.0f;  // 0.58 Sy
    for (int w = 24; w <= 43; ++w) TTJCOM(w) = 0.7f;  // the joint was worked out
    TSWORK(9) = 70.0f;
    FlContext c = context(11, 'd', 8);
    c.governingCase = 2;
    struct Case {
        float ratioCode;   // MASTARR(38, 9)
        float pressureRatio;  // TTJCOM w6
        const char* allowable;
        const char* note;
    };
    const Case cases[] = {
        {2.0f, 0.0f, "21", "No temperature factor applies to this joint."},
        {4.0f, 0.0f, "-", " "},
        {0.0f, 0.5f, "-", " "},
        {3.0f, 0.0f, "21", "No temperature factor applies to this joint."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ratioCode);
        MASTARR(comp::Tubes, col::TubeJointType) = k.ratioCode;
        TTJCOM(6) = k.pressureRatio;
        run(c);
        const FlTsAsmeCasesEmitted& last = record("B_MB0157");
        ASSERT_EQ(last.fields.size(), 4u);
        EXPECT_EQ(last.fields[2].substr(0, last.fields[2].find(' ')), k.allowable);
        EXPECT_EQ(last.fields[3], k.note);
    }
    // Joint temperature: word 51 + n when not 0, else word 9. B_MB0156 has it
    // after At, St, x, Sy,ts, Sy,t, ratio, Sy, four values, do, di, t, (do-t)/2.
    const FlTsAsmeCasesEmitted& check = record("B_MB0156");
    EXPECT_NEAR(number(check.fields[15]), 70.0, 1e-3);
    TSWORK(53) = 300.0f;
    run(c);
    EXPECT_NEAR(number(record("B_MB0156").fields[15]), 300.0, 1e-3);
}

TEST_F(FloatingAsmeCasesTest, ClosingRecordConditionsAndTheModulusLeftAlone) {
    rw(1, 5, 29.0f);  // E of the tubesheet
    struct Case {
        const char* name;
        float band20, band21, limit15, limit16, baffle;
        bool emitted;
    };
    const Case cases[] = {
        {"nothing exceeds", 1.0f, 1.0f, 2.0f, 2.0f, 0.0f, false},
        {"rear plate above its limit", 0.0f, 2.5f, 2.0f, 2.0f, 0.0f, true},
        {"front plate above its limit", 2.5f, 0.0f, 2.0f, 2.0f, 0.0f, true},
        {"equal is not above", 2.0f, 2.0f, 2.0f, 2.0f, 0.0f, false},
        {"baffle type 5", 0.0f, 0.0f, 2.0f, 2.0f, 5.0f, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TSFXRS.untubedBand(20) = k.band20;
        TSFXRS.untubedBand(21) = k.band21;
        MASTARR(comp::FrontTubesheetWork, col::DimF) = k.limit15;
        MASTARR(comp::RearTubesheetWork, col::DimF) = k.limit16;
        MASTARR(comp::Baffles, col::Type) = k.baffle;
        run(context(12, 'B', 8));
        EXPECT_EQ(!codes().empty() && codes().back() == "B_MB0054", k.emitted);
        EXPECT_EQ(COMPRSLT.A(5, 1), 29.0f);
    }

    // Fields of the rear tubesheet (c = 12): allowable word 31, bolt circle
    // 23, length 5, load 25, arm 27, plate 21; the modulus field prints 1.
    TSFXRS.untubedBand(31) = 131.0f;
    TSFXRS.untubedBand(23) = 123.0f;
    TSFXRS.untubedBand(5) = 105.0f;
    TSFXRS.untubedBand(25) = 125.0f;
    TSFXRS.untubedBand(27) = 127.0f;
    TSFXRS.untubedBand(21) = 3.0f;
    run(context(12, 'B', 8));
    const FlTsAsmeCasesEmitted& e = record("B_MB0054");
    ASSERT_EQ(e.fields.size(), 13u);
    EXPECT_NEAR(number(e.fields[3]), 131.0, 1e-3);
    EXPECT_NEAR(number(e.fields[5]), 1.0, 1e-3);
    EXPECT_NEAR(number(e.fields[8]), 123.0, 1e-3);
    EXPECT_NEAR(number(e.fields[9]), 105.0, 1e-3);
    EXPECT_NEAR(number(e.fields[10]), 125.0, 1e-3);
    EXPECT_NEAR(number(e.fields[11]), 127.0, 1e-3);
    EXPECT_NEAR(number(e.fields[12]), 3.0, 1e-3);
    EXPECT_EQ(COMPRSLT.A(5, 1), 29.0f);
}

}  // namespace
}  // namespace pyrle
