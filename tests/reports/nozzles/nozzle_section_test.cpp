// The nozzle section driver: the walk over the nozzles and their further
// parts, the cone decision, the reinforcement buffer and its skip rules, the
// third-method selector and the closing lines.
#include <gtest/gtest.h>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "nozzle_fixture.h"
#include "output/line_composer.h"
#include "reports/nozzles_supports/nozzles_supports.h"

namespace pyrle::test {
namespace {

class NozzleReportDriverTest : public NozzleReportTest {
protected:
    void SetUp() override {
        NozzleReportTest::SetUp();
        OUTUNI(1);
        DesignCodeSpec() = 1.0f;
        ResetNozzleReportRun();
    }
    void TearDown() override {
        ResetNozzleReportRun();
        NozzleReportTest::TearDown();
    }
    std::string run(std::string_view mode = "DO ") {
        log_.clear();
        seen_.clear();
        std::int64_t counter = 1;
        B_DONOZZ(mode, counter);
        EXPECT_EQ(counter, 0);
        return log_;
    }
    // Nozzle 61 on host 1 with its reinforcement record 91, all stored.
    void oneNozzle() {
        MASTARR(comp::FirstNozzle, ZMAT) = 1.0f;
        MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
        for (int c : {61, 91, 1, 181}) store(c);
    }
};

TEST_F(NozzleReportDriverTest, WalksListedNozzlesWithTheirFurtherParts) {
    // 61 has both further parts (71 becomes its host; 151 sits on 61's host 1
    // with record 161, never stored); 62 is absent; 63 has a negative material.
    MASTARR(comp::FirstNozzle, ZMAT) = 1.0f;
    MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
    MASTARR(71, ZMAT) = 1.0f;
    MASTARR(151, ZMAT) = 1.0f;
    MASTARR(63, ZMAT) = -5.0f;
    MASTARR(63, ZDIMF) = 2.0f;
    for (int c : {61, 91, 71, 151, 63, 93, 2}) store(c);

    EXPECT_EQ(run(),
              "R61 T61/1 B_TE0020 R91 R61 R71 EN61 CB R71 T71/1 R151 T151/1 B_TE0020 R161 CB "
              "R63 T63/1 B_TE0020 R93 R63 R2 EN63 CB NX DT SM");
    // Another mode: the first listed nozzle and its further parts only.
    EXPECT_EQ(run("DN "), "R61 T61/1 B_TE0020 R91 R61 R71 EN61 CB R71 T71/1 R151 T151/1 B_TE0020 R161 CB NX DT SM");
}

TEST_F(NozzleReportDriverTest, NoNozzlesStillRunsTheClosingSteps) {
    localStressDone_ = 1;
    EXPECT_EQ(run(), "NX DT CB SM");
}

TEST_F(NozzleReportDriverTest, ConeDecisionByDesignCode) {
    oneNozzle();
    stored_[61][14] = 6.0f;   // word 15: conical
    stored_[61][57] = 2.5f;   // word 58: external pressure
    const struct {
        float code;
        const char* log;
    } cases[] = {
        {1.0f, "R61 T61/1 X61/2/5 B_TE0020 R181 CB J181 CB NX DT SM"},
        {3.0f, "R61 T61/1 X61/2/5 B_TE0020 R181 CB J181 CB NX DT SM"},
        {4.0f, "R61 T61/1 X61/2/5 B_TE0020 R91 R61 R1 EN61 CB NX DT SM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        DesignCodeSpec() = c.code;
        EXPECT_EQ(run(), c.log);
    }
}

TEST_F(NozzleReportDriverTest, ReinforcementSkipRules) {
    const struct {
        const char* what;
        int unstored;    // component taken out of the store
        float hostCode;  // ZDIMF of the nozzle
        const char* log;
    } cases[] = {
        {"no reinforcement record", 91, 1.0f, "R61 T61/1 B_TE0020 R91 CB NX DT SM"},
        {"no nozzle record", 61, 1.0f, "R61 T61/1 B_TE0020 R91 R61 NX DT SM"},
        {"no host given", 0, 0.0f, "R61 T61/1 B_TE0020 R91 R61 NX DT SM"},
        {"host never stored", 1, 1.0f, "R61 T61/1 B_TE0020 R91 R61 R1 NX DT SM"},
        {"host past the store", 0, 999.0f, "R61 T61/1 B_TE0020 R91 R61 R999 NX DT SM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        oneNozzle();
        stored_.erase(c.unstored);
        MASTARR(comp::FirstNozzle, ZDIMF) = c.hostCode;
        EXPECT_EQ(run(), c.log);
    }
}

TEST_F(NozzleReportDriverTest, ReinforcementBufferTakesTheClauseWordsUnderEveryCode) {
    MASTARR(comp::FirstNozzle, ZMAT) = 1.0f;
    MASTARR(comp::FirstNozzle, ZDIMF) = 1.0f;
    store(1, 3000.0f);   // host: word n holds 3000 + n
    store(61, 2000.0f);  // nozzle
    store(91, 1000.0f);  // reinforcement record
    vocabulary(6, 61, "SHELL INLET");
    for (float code : {1.0f, 4.0f}) {
        SCOPED_TRACE(code);
        DesignCodeSpec() = code;
        run();
        const struct {
            int word;
            float value;
        } layout[] = {
            {1, 3001},   {120, 3120}, {121, 2001}, {170, 2050}, {171, 1001}, {250, 1080},
            {251, 1201}, {300, 1250}, {301, 1251}, {400, 1350}, {401, 1401}, {477, 1477},
            {500, 1500}, {501, 1451}, {554, 1504}, {555, 3555}, {600, 3600},
        };
        for (const auto& l : layout) EXPECT_EQ(buffer_[static_cast<std::size_t>(l.word - 1)], l.value) << l.word;
        EXPECT_EQ(title_, "SHELL INLET             ");
        EXPECT_EQ(CURCMP(), 61.0f);
    }
}

TEST_F(NozzleReportDriverTest, ThirdMethodSelectorTestsItem1798First) {
    const struct {
        float item1798, item224;
        bool pages;
    } steps[] = {
        {2, 1, false},  // 1798 decides: 2 selects none
        {4, 0, true},   {0, 0, true},  // kept 1
        {0, 2, false},  {0, 0, false}, {0, 7, true}, {6, 0, false}, {1, 0, true},
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(n++);
        INPARR(in::NozzleLoadChoice) = s.item1798;
        INPARR(in::NozzleLoadMethod) = s.item224;
        EXPECT_EQ(run().find("MT") != std::string::npos, s.pages);
    }
    // A new run forgets the selector of the run before.
    ResetNozzleReportRun();
    INPARR(in::NozzleLoadChoice) = 0.0f;
    INPARR(in::NozzleLoadMethod) = 0.0f;
    EXPECT_EQ(run(), "NX DT SM");
}

TEST_F(NozzleReportDriverTest, ClosingLineOfAFlangeWithGivenLoads) {
    vocabulary(6, 85, "NOZZLE FLANGE 5");
    INPARR(3835) = 0.5f;
    INPARR(3801) = 1000.0f;  // flange 81's check record was never stored: no line
    std::array<float, 600>& w = store(175);
    const struct {
        int word;
        float value;
    } words[] = {{1, 123.456f}, {2, 100.5f}, {3, 90}, {4, 0.5f},  {7, 1500}, {8, 48000},
                 {12, 4.5f},    {15, 1234.4f}, {16, 2000}, {17, 1234.4f}, {18, 2500}, {19, 285}, {20, 300}};
    for (const auto& x : words) w[static_cast<std::size_t>(x.word - 1)] = x.value;

    EXPECT_EQ(run("DN "), "NX DT SM R171 R175 CB B_TE0013");
    const SeenRecord& r = record("B_TE0013");
    EXPECT_EQ(r.kind, "DO ");
    ASSERT_EQ(r.fields.size(), 14u);
    // Values joined to their unit labels: the number, a blank, the label.
    const char* expected[] = {"NOZZLE FLANGE 5", "48000 ", "1500 ", "4.5 ", "0.5", "123.46 ", "285 ",
                              "100.5 ", "1234",           "2000",   "300 ",  "90 ",  "1234", "2500"};
    for (std::size_t k = 0; k < 14; ++k) EXPECT_EQ(r.fields[k].rfind(expected[k], 0), 0u) << k << ": " << r.fields[k];
}

}  // namespace
}  // namespace pyrle::test
