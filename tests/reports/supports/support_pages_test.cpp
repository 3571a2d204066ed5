// The support pages of vessels that are not horizontal: the driver's choice,
// the lug pages with their value-or-dash fields, the EN bracket check and the
// support-ring pages, each through the page recorder and doubles of the store.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/tubesheet_work.h"
#include "data/vertical_support_records.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "reports/nozzles_supports/support_pages.h"
#include "support/field_record.h"
#include "support/posted_messages.h"

namespace pyrle::test {
namespace {

using Fields = std::vector<std::string>;

class SupportPagesTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        OUTUNI(1);
        OUTREC.reply.set(" ");
        saved_ = supportPageCalls;
        SupportPageCalls& c = supportPageCalls;
        c.restore = [this](std::int64_t component) -> std::int64_t {
            log("R" + std::to_string(component));
            for (int r = 1; r <= 6; ++r)
                for (int w = 1; w <= 100; ++w) COMPRSLT.A(w, r) = stored_ ? (*stored_)[(r - 1) * 100 + w - 1] : 0.0f;
            return stored_ ? 0 : 1;
        };
        c.pageHeading = [this](std::int64_t page, std::int64_t variant) {
            log("H" + std::to_string(page) + std::to_string(variant));
        };
        c.componentBreak = [this] { log("CB"); };
        c.materialName = [this](float m) {
            log("M" + std::to_string(static_cast<int>(m)));
            std::string name = "MAT" + std::to_string(static_cast<int>(m));
            name.resize(80, 'x');
            return name;
        };
        c.reply = [this] {
            if (replies_.empty()) return ' ';
            const char r = replies_.front();
            replies_.pop_front();
            return r;
        };
        c.B_RPSPDN = [this](std::string_view) { log("RING"); };
        c.B_RPSKEN = [this](std::string_view) { log("SKIRT"); };
        c.B_RPSPEN = [this](std::string_view) { log("ENLUG"); };
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            log(std::string(code));
            seen_.push_back({std::string(code), RecordFields(record)});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        supportPageCalls = saved_;
        ResetSupportPagesRun();
        RecordsTest::TearDown();
    }

    void log(const std::string& s) { log_ += (log_.empty() ? "" : " ") + s; }
    void clear() {
        log_.clear();
        seen_.clear();
    }
    // Component 47 stored with word w of record r.
    float& word(int w, int r = 1) {
        if (!stored_) stored_.emplace();
        return (*stored_)[static_cast<std::size_t>((r - 1) * 100 + w - 1)];
    }
    const Fields& fields(const std::string& code, std::size_t nth = 0) {
        for (const auto& [c, f] : seen_)
            if (c == code && nth-- == 0) return f;
        static const Fields none;
        ADD_FAILURE() << "no record " << code;
        return none;
    }

    std::optional<std::array<float, 600>> stored_;
    std::string log_;
    std::vector<std::pair<std::string, Fields>> seen_;
    std::deque<char> replies_;

private:
    SupportPageCalls saved_;
};

// The writer follows the ring selector first, then the skirt kind under any
// code, then the EN check before the lug pages under EN 13445 alone.
TEST_F(SupportPagesTest, DriverChoosesByKindAndCode) {
    const std::string lugs = "R47 H1-2 M0 M0 M0 B_MB0036 B_MB0037 H1-2 B_MB0038 B_MB0039";
    const struct {
        float ring, kind, code;
        std::string log;
    } cases[] = {
        {3.0f, 3.0f, 4.0f, "RING"},
        {3.0f, 4.0f, 1.0f, "RING"},
        {0.0f, 4.0f, 4.0f, "SKIRT"},
        {0.0f, 4.0f, 2.0f, "SKIRT"},
        {0.0f, 1.0f, 4.0f, "ENLUG " + lugs},
        {0.0f, 2.0f, 4.9f, "ENLUG " + lugs},  // the code is truncated
        {0.0f, 1.0f, 1.0f, lugs},
        {0.0f, 0.0f, 3.0f, lugs},
        {2.0f, 3.0f, 1.0f, lugs},  // kind 3 in the item alone is not a ring
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        clear();
        word(1) = 0.0f;
        cells::VerticalSupportSelector() = c.ring;
        INPARR(in::SupportSelector) = c.kind;
        DesignCodeSpec() = c.code;
        B_DOSUPP("DO ");
        EXPECT_EQ(log_, c.log);
    }
}

TEST_F(SupportPagesTest, LugPagesPrintTheStoredWordsWithDashes) {
    for (int w = 1; w <= 100; ++w) word(w) = static_cast<float>(w) + 0.25f;
    for (int w = 1; w <= 100; ++w) word(w, 2) = static_cast<float>(w) + 0.5f;
    word(16) = 11.0f;     // support material
    word(36) = 12.0f;     // shell material
    word(7, 2) = 13.0f;   // bolt material
    word(3) = 4.0f;       // supports
    word(25) = 0.0f;      // a required thickness without margin
    word(27) = -1.0f;     // not above 0 either
    word(58) = -310.0f;   // no uplift
    word(60) = 0.0f;
    word(4, 2) = 0.0f;    // no wind or seismic moment
    cells::FullWeight() = 52000.0f;
    MASTARR(comp::FirstSupport, ZTKS) = 0.75f;
    cells::VerticalSupportSelector() = 0.0f;
    INPARR(in::SupportSelector) = 1.0f;
    DesignCodeSpec() = 1.0f;
    B_DOSUPP("DO ");
    EXPECT_EQ(log_, "R47 H1-2 M11 M12 M13 B_MB0036 B_MB0037 H1-2 B_MB0038 B_MB0039");

    const Fields& lugs = fields("B_MB0036");
    ASSERT_EQ(lugs.size(), 30u);
    EXPECT_EQ(lugs[0], "MAT11" + std::string(55, 'x'));  // 60 characters of the name
    EXPECT_EQ(lugs[1], "MAT12" + std::string(55, 'x'));
    EXPECT_EQ(lugs[2], "52.3 psi");  // one decimal: 52.25 -> 52.3
    EXPECT_EQ(lugs[10], "52000 lbf");
    EXPECT_EQ(lugs[15], "0.7500 in");  // base plate of the Master Array
    EXPECT_EQ(lugs[16], "4");
    // The lug height used, then height 1 and the verdict on its row.
    EXPECT_EQ(lugs[27], "45.2500 in");
    EXPECT_EQ(lugs[28], "-");  // word 25 of 0
    EXPECT_EQ(lugs[29], "-");  // no required height 1: no verdict
    const Fields& shell = fields("B_MB0037");
    ASSERT_EQ(shell.size(), 15u);
    EXPECT_EQ(shell[1], "26.2500 in");
    EXPECT_EQ(shell[2], "-");  // word 27 below 0
    EXPECT_EQ(shell[8], "33.2500 in");
    // The lug plate used (word 81) against the largest of words 30 to 33.
    EXPECT_EQ(shell[9], "81.2500 in");
    EXPECT_EQ(shell[10], "33.2500 in");
    EXPECT_EQ(shell[11], "OK");
    // Combined stress 50.25 against the shell's S of 5.25 (printed whole).
    EXPECT_EQ(shell[12], "50 psi");
    EXPECT_EQ(shell[13], "5 psi");
    EXPECT_EQ(shell[14], "FAIL");
    const Fields& bolts = fields("B_MB0038");
    ASSERT_EQ(bolts.size(), 18u);
    EXPECT_EQ(bolts[0], "MAT13" + std::string(55, 'x'));
    EXPECT_EQ(bolts[4], "-");  // r2 w4 of 0
    EXPECT_NE(bolts[5], "-");
    // The uplift, the bolt load capacity and the verdict on one row.
    EXPECT_EQ(bolts[11], "-");  // no uplift
    EXPECT_EQ(bolts[12], "12 lbf");  // capacity r2 w11, 11.5
    EXPECT_EQ(bolts[13], "no uplift");
    EXPECT_EQ(bolts[16], "16 lbf");  // the governing load per support, 15.5
    const Fields& base = fields("B_MB0039");
    ASSERT_EQ(base.size(), 16u);
    EXPECT_EQ(base[1], "-");
    EXPECT_EQ(base[12], base[13]);  // the bending stress twice
    EXPECT_EQ(base[15], "OK");  // 80.25 against 85.25

    // An uplift of 400 above the bolt load capacity of 11.5; a lug plate of
    // 0.25 below the 33.25 it needs; a bending stress of 90 above 85.25.
    word(58) = 400.0f;
    word(81) = 0.25f;
    word(80) = 90.0f;
    clear();
    B_DOSUPP("DO ");
    ASSERT_EQ(fields("B_MB0038").size(), 18u);
    EXPECT_EQ(fields("B_MB0038")[11], "400 lbf");
    EXPECT_EQ(fields("B_MB0038")[13], "FAIL");
    ASSERT_EQ(fields("B_MB0037").size(), 15u);
    EXPECT_EQ(fields("B_MB0037")[11], "not met");
    ASSERT_EQ(fields("B_MB0039").size(), 16u);
    EXPECT_EQ(fields("B_MB0039")[15], "FAIL");
}

// Height 1 (the vessel's own lug case) sizes the lug: the height used meets
// it or not (message 106); the heights of the four cases follow for
// information and take no verdict. E4: 6 in used against 4.4567 in. Two
// lugs without a pad (case 1) would need 12.7877 in: 6 in does not meet it.
TEST_F(SupportPagesTest, LugHeightUsedAgainstHeightOne) {
    const struct {
        float required, used;
        const char* verdict;
    } cases[] = {{4.4567f, 6.0f, "OK"}, {12.7877f, 6.0f, "not met"}, {6.0f, 6.0f, "OK"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.required);
        for (int w = 1; w <= 100; ++w) word(w) = 1.0f;
        word(25) = c.required;
        word(45) = c.used;
        cells::VerticalSupportSelector() = 0.0f;
        INPARR(in::SupportSelector) = 1.0f;
        DesignCodeSpec() = 1.0f;
        clear();
        B_DOSUPP("DO ");
        const Fields& lugs = fields("B_MB0036");
        ASSERT_EQ(lugs.size(), 30u);
        EXPECT_EQ(lugs[29], c.verdict);
        EXPECT_EQ(fields("B_MB0037").size(), 15u);  // heights 2 to 5 as they were
    }
}

// A support never stored gets no pages of zeros: it is said instead.
TEST_F(SupportPagesTest, NeverStoredSupportPrintsNothing) {
    cells::VerticalSupportSelector() = 0.0f;
    INPARR(in::SupportSelector) = 1.0f;
    DesignCodeSpec() = 1.0f;
    B_DOSUPP("DO ");
    EXPECT_EQ(log_, "R47");
    cells::VerticalSupportSelector() = 3.0f;
    supportPageCalls.B_RPSPDN = &B_RPSPDN;
    clear();
    B_DOSUPP("DO ");
    EXPECT_EQ(log_, "R47");
}

class BracketPageTest : public SupportPagesTest {
protected:
    void seed(float plate) {
        // Word k holds k + 0.25; the plate thickness, n and the words that
        // form the two limits values of their own.
        for (int k = 1; k <= 36; ++k) VSENRS.w(k) = static_cast<float>(k) + 0.25f;
        VSENRS.w(5) = 8.0f;    // bracket height h1
        VSENRS.w(10) = 10.0f;  // plate height b2 = h1 + 2 in
        VSENRS.w(7) = plate;
        VSENRS.w(21) = 4.0f;
        VSENRS.w(25) = 0.0f;   // set by no calculation
        VSENRS.w(26) = 0.0f;
    }
};

TEST_F(BracketPageTest, PlateDecidesThePairAndTheLimitsArePrinted) {
    const struct {
        float plate;
        const char* log;
    } cases[] = {
        {0.0f, "B_EN0051 B_EN0121 H1-2 B_EN0124 B_EN0125 CB"},
        {-1.0f, "B_EN0051 B_EN0121 H1-2 B_EN0124 B_EN0125 CB"},
        {0.375f, "B_EN0051 B_EN0121 H1-2 B_EN0122 B_EN0123 CB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plate);
        clear();
        seed(c.plate);
        B_RPSPEN("DO ");
        EXPECT_EQ(log_, c.log);
    }
    const Fields& geometry = fields("B_EN0051");
    ASSERT_EQ(geometry.size(), 21u);
    EXPECT_EQ(geometry[0], "1.2500 in");
    EXPECT_EQ(geometry[10], "4");
    EXPECT_EQ(geometry[14], "in");  // the unit label alone
    // Pairs: e2 0.375 against en 2.25; b2 10 against 1.5 h1 = 1.5 x 8 = 12;
    // b3 9.25 against 0.6 b2 = 0.6 x 10 = 6.
    EXPECT_EQ(geometry[15], "0.3750");
    EXPECT_EQ(geometry[16], "2.2500");
    EXPECT_EQ(geometry[17], "10.0000");
    EXPECT_EQ(geometry[18], "12.0000");
    EXPECT_EQ(geometry[19], "9.2500");
    EXPECT_EQ(geometry[20], "6.0000");
    const Fields& loads = fields("B_EN0121");
    ASSERT_EQ(loads.size(), 8u);
    EXPECT_EQ(loads[5], "-");  // word 25: formed by no calculation
    EXPECT_EQ(loads[7], "-");  // word 26, its share per support
    const Fields& capacity = fields("B_EN0123");
    ASSERT_EQ(capacity.size(), 4u);
    EXPECT_EQ(capacity[1], "34 lbf");  // Fmax, the load, Fmax again
    EXPECT_EQ(capacity[2], "19 lbf");
    EXPECT_EQ(capacity[3], "34 lbf");
    EXPECT_EQ(fields("B_EN0122").size(), 7u);
}

class RingPagesTest : public SupportPagesTest {
protected:
    void seed(float type, float n = 4.0f) {
        for (int w = 1; w <= 63; ++w) word(w) = static_cast<float>(w) + 0.25f;
        word(1) = type;
        word(18) = n;
        word(19) = 8.0f;
        word(6) = 2.0f;
        cells::VerticalSupportSelector() = 3.0f;
        DesignCodeSpec() = 4.0f;
        TSWORK.ringMaterialName.set("SA-516 70");
    }
};

TEST_F(RingPagesTest, PageCountFollowsTheRingType) {
    const struct {
        float type;
        const char* log;
        const char* count;
    } cases[] = {
        {1.0f, "R47 H1-2 B_DN0079 B_DN0080 H1-2 B_DN0081 B_DN0082", "4"},
        {2.0f, "R47 H1-2 B_DN0079 B_DN0080 H1-2 B_DN0081 B_DN0082 B_DN0083", "5"},
        {4.0f, "R47 H1-2 B_DN0079 B_DN0080 H1-2 B_DN0081 B_DN0082 B_DN0083", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        clear();
        seed(c.type);
        B_RPSPDN("DO ");
        EXPECT_EQ(log_, c.log);
        for (const char* code : {"B_DN0080", "B_DN0081", "B_DN0082"}) EXPECT_EQ(fields(code).back(), c.count);
        EXPECT_EQ(fields("B_DN0082")[fields("B_DN0082").size() - 2], "4");
        EXPECT_EQ(RingPageCount(), std::stoll(c.count));
    }
}

TEST_F(RingPagesTest, FirstPageTextsAndDashes) {
    seed(2.0f, 0.0f);
    word(19) = 0.0f;
    B_RPSPDN("DO ");
    const Fields& first = fields("B_DN0079");
    ASSERT_EQ(first.size(), 25u);
    EXPECT_EQ(first[1], "SA-516 70" + std::string(51, ' '));
    EXPECT_EQ(first[6], "5.3 psi");  // p, one decimal
    // (w16 - w15) / 2 = (16.25 - 15.25) / 2
    EXPECT_EQ(first[19], "0.5 in");
    EXPECT_EQ(first[23], "-");
    EXPECT_EQ(first[24], "-");
    const Fields& second = fields("B_DN0080");
    ASSERT_EQ(second.size(), 13u);
    EXPECT_EQ(second[1], "-");
    EXPECT_EQ(second[2], "fT * (1-p*h*d1/(2*AT*fT)) ");
}

TEST_F(RingPagesTest, TypesWithoutReduction) {
    seed(4.0f);
    DesignCodeSpec() = 1.0f;
    B_RPSPDN("DO ");
    const Fields& second = fields("B_DN0080");
    ASSERT_EQ(second.size(), 13u);
    EXPECT_EQ(second[1], "27 psi");  // fT, no decimals
    EXPECT_EQ(second[2], "fT * (1-p*h*d1/(2*AT*fT)) ");
    EXPECT_EQ(second[3], "-");
    EXPECT_EQ(second[4], "-");
}

// The run settings hold the shell pressure in N/mm2 in an SI job under every
// design code: the label says so, and the formula shows the factor 2.
TEST_F(RingPagesTest, PressureLabelFollowsTheUnitItIsHeldIn) {
    OUTUNI(2);
    INPARR(in::UnitSystemAsked) = 2.0f;
    const struct {
        float code;
        const char* unit;
        const char* formula;
    } cases[] = {{1.0f, "N/mm2", "fT * (1-p*h*d1/(2*AT*fT)) "},
                 {3.0f, "N/mm2", "fT * (1-p*h*d1/(2*AT*fT)) "},
                 {4.0f, "N/mm2", "fT * (1-p*h*d1/(2*AT*fT)) "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        clear();
        seed(2.0f);
        DesignCodeSpec() = c.code;
        B_RPSPDN("DO ");
        const Fields& first = fields("B_DN0079");
        ASSERT_EQ(first.size(), 25u);
        const std::string& p = first[6];
        ASSERT_GE(p.size(), std::string(c.unit).size());
        EXPECT_EQ(p.substr(p.size() - std::string(c.unit).size()), c.unit) << p;
        EXPECT_EQ(fields("B_DN0080")[2], c.formula);
    }
}

// One support: the value-less fields and the values that stand for them.
TEST_F(RingPagesTest, SingleSupportPrintsItsOwnValues) {
    seed(2.0f, 1.0f);
    B_RPSPDN("DO ");
    const Fields& third = fields("B_DN0081");
    ASSERT_EQ(third.size(), 12u);
    EXPECT_EQ((Fields(third.begin() + 5, third.begin() + 9)), (Fields{"-", "-", "-", "-"}));
    EXPECT_NE(third[9], "-");
    const Fields& fourth = fields("B_DN0082");
    ASSERT_EQ(fourth.size(), 10u);
    EXPECT_EQ((Fields(fourth.begin(), fourth.begin() + 7)), Fields(7, "-"));
    EXPECT_EQ(fourth[7], "45 lbf*in");
}

// Angles in degrees by 180/pi: an angle of pi prints 180.0 (3.14 would give
// 180.1).
TEST_F(RingPagesTest, AnglesInDegrees) {
    seed(2.0f);
    word(48) = static_cast<float>(std::numbers::pi);
    word(49) = static_cast<float>(std::numbers::pi / 4.0);
    word(50) = 0.0f;
    B_RPSPDN("DO ");
    const Fields& fourth = fields("B_DN0082");
    ASSERT_EQ(fourth.size(), 10u);
    EXPECT_EQ(fourth[2], "180.0");
    EXPECT_EQ(fourth[4], "45.0");
    EXPECT_EQ(fourth[6], "0.0");
    EXPECT_EQ(fourth[7], "-");
}

TEST_F(RingPagesTest, BucklingCoefficientAndSlenderness) {
    const struct {
        float type, y, slender, limit;
        Fields coefficient;
        Fields check;
    } cases[] = {
        {2.0f, 1.0f, 3.0f, 3.0f, {"6*(y+1/y)**2", "=", "54.25"}, {"<=", "(18)"}},
        {2.0f, 1.01f, 3.0f, 2.0f, {"54.25", " ", " "}, {">", " "}},
        {3.0f, 1.64f, 3.0f, 4.0f, {"6*(0.56+(1/y)**2+0.13*y**2)", "=", "54.25"}, {"<=", "(18)"}},
        {4.0f, 1.65f, 3.0f, 4.0f, {"54.25", " ", " "}, {"<=", "(18)"}},
        {3.0f, 0.5f, 3.0f, NAN, {"6*(0.56+(1/y)**2+0.13*y**2)", "=", "54.25"}, {">", " "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        clear();
        seed(c.type);
        word(53) = c.y;
        word(59) = c.slender;
        word(60) = c.limit;
        B_RPSPDN("DO ");
        const Fields& fifth = fields("B_DN0083");
        ASSERT_EQ(fifth.size(), 16u);
        EXPECT_EQ((Fields(fifth.begin() + 6, fifth.begin() + 9)), c.coefficient);
        EXPECT_EQ((Fields(fifth.begin() + 12, fifth.begin() + 14)), c.check);
        EXPECT_EQ(fifth[14], "5");
        EXPECT_EQ(fifth[15], "5");
    }
}

// Outside the report the reply walks the pages: "8" past the last shows page
// 1, "7" before page 1 the last; any other reply ends the walk.
TEST_F(RingPagesTest, ReplyWalk) {
    const struct {
        float type;
        std::deque<char> replies;
        const char* log;
    } cases[] = {
        {2.0f, {'7', '8', '3'}, "R47 B_DN0079 B_DN0083 B_DN0079"},
        {1.0f, {'8', '8', '8', '8', ' '}, "R47 B_DN0079 B_DN0080 B_DN0081 B_DN0082 B_DN0079"},
        {1.0f, {'7', '7', 'x'}, "R47 B_DN0079 B_DN0082 B_DN0081"},
    };
    for (const auto& c : cases) {
        clear();
        seed(c.type);
        replies_ = c.replies;
        B_RPSPDN("SH ");
        EXPECT_EQ(log_, c.log);
    }
    EXPECT_EQ(RingCurrentPage(), 3);
    // A new run starts without the counts of the last.
    ResetSupportPagesRun();
    EXPECT_EQ(RingPageCount(), 0);
    EXPECT_EQ(RingCurrentPage(), 0);
}

}  // namespace
}  // namespace pyrle::test
