// The tubesheet section driver against writer doubles: which writers run, with
// which arguments, and where the breaks fall.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubesheet_report_records.h"
#include "data/words.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

class TubesheetSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        MASTARR = {};
        INPARR = {};
        CURCOD() = 1.0f;
        DesignCodeSpec() = 1.0f;
        for (int c = 11; c <= 16; ++c) stored.insert(c);
        stored.insert(122);
        stored.insert(124);
        for (float& w : front) w = 0.0f;
        for (float& w : rear) w = 0.0f;

        TubesheetSectionServices s;
        s.restore = [this](std::int64_t c) -> std::int64_t {
            restores += std::to_string(c) + " ";
            if (!stored.count(c)) {
                for (std::int64_t i = 1; i <= 500; ++i) COMPRSLT.A((i - 1) % 100 + 1, (i - 1) / 100 + 1) = 0.0f;
                return 1;
            }
            for (std::int64_t i = 1; i <= 500; ++i)
                COMPRSLT.A((i - 1) % 100 + 1, (i - 1) / 100 + 1) = c == 15   ? front[i - 1]
                                                                    : c == 16 ? rear[i - 1]
                                                                    : c == 12 && i == 86 ? temaRearWord86
                                                                                         : 7.0f;
            return 0;
        };
        s.componentBreak = [this] { log("CB"); };
        s.pageBreak = [this] { log("PB"); };
        const auto one = [this](const char* name) {
            return [this, name](std::string_view, std::int64_t a) { log(std::string(name) + " " + std::to_string(a)); };
        };
        const auto two = [this](const char* name) {
            return [this, name](std::string_view, std::int64_t a, std::int64_t b) {
                log(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
            };
        };
        const auto none = [this](const char* name) { return [this, name](std::string_view) { log(name); }; };
        const auto floating = [this](const char* name) {
            return [this, name](std::string_view, std::int64_t a, std::int64_t& flag) {
                log(std::string(name) + " " + std::to_string(a) + " " + std::to_string(flag));
                flag = 0;  // as the EN writer does on entry
            };
        };
        s.tsmato = one("TSMATO");
        s.setnm3 = one("SETNM3");
        s.utshoe = one("UTSHOE");
        s.utshoa = one("UTSHOA");
        s.tsxpro = none("TSXPRO");
        s.bellow = none("BELLOE");
        s.beldno = none("BELDNO");
        s.fltsoe = floating("FLTSOE");
        s.fltsoa = floating("FLTSOA");
        s.fxsumo = two("FXSUMO");
        s.tsfxoe = two("TSFXOE");
        s.tsfxoa = two("TSFXOA");
        s.rptsdn = two("RPTSDN");
        s.exjlco = [this](std::string_view, std::int64_t& status) {
            log("EXJLCO");
            status = jointStatus;
        };
        SetTubesheetSectionServices(&s);
    }
    void TearDown() override {
        SetTubesheetSectionServices(nullptr);
        MASTARR = {};
        INPARR = {};
        CURCOD() = 0.0f;
    }

    void log(const std::string& s) { calls += (calls.empty() ? "" : "|") + s; }
    std::string run(std::string_view mode = "DO ") {
        calls.clear();
        restores.clear();
        B_DOTSHS(mode);
        return calls;
    }

    std::set<std::int64_t> stored;
    float front[500], rear[500];
    float temaRearWord86 = 7.0f;  // word 86 of the rear's TEMA results (component 12)
    std::int64_t jointStatus = 0;
    std::string calls, restores;
};

struct Case {
    const char* name;
    float type, code, cur, division, tsmeth, item202, item331, tspair;
    float jointMat, jointType, item586;
    std::set<std::int64_t> missing;
    const char* expected;
};

// Every component stored unless listed; rear head type 60 (a floating head
// whose pages apply); tubesheets alike front and rear.
const Case RemovableCases[] = {
    {"UtubeAsme", 2, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, {}, "UTSHOA 11|CB|TSMATO 11|CB|TSMATO 12|CB"},
    // Two result sets: the ASME writer takes each by its index; the EN
    // calculation has one, so its pages come once, for the tubesheet.
    {"UtubeTwoSetsAsme", 2, 1, 1, 2, 0, 0, 2, 0, 0, 0, 0, {}, "UTSHOA 1|CB|UTSHOA 2|CB|TSMATO 11|CB|TSMATO 12|CB"},
    {"UtubeTwoSetsEn", 2, 4, 4, 1, 0, 0, 2, 0, 0, 0, 0, {}, "UTSHOE 11|CB|TSMATO 11|CB|TSMATO 12|CB"},
    {"FloatingAsmeBothEnds", 3, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, {},
     "FLTSOA 11 1|CB|PB|FLTSOA 12 1|CB|TSMATO 11|CB|TSMATO 12|CB"},
    {"FloatingEnFrontOnly", 3, 4, 4, 1, 0, 0, 0, 0, 0, 0, 0, {}, "FLTSOE 11 1|CB|PB|TSMATO 11|CB|TSMATO 12|CB"},
    {"UHeadIsUtube", 3, 1, 1, 1, 0, 7, 0, 0, 0, 0, 0, {}, "UTSHOE 11|CB|TSMATO 11|CB|TSMATO 12|CB"},
    // Code 2: the placeholder in the U-tube and the floating step, then the rear one.
    {"NationalPlaceholders", 3, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, {},
     "SETNM3 11|CB|SETNM3 11|CB|PB|SETNM3 12|CB|TSMATO 11|CB|TSMATO 12|CB"},
    {"NationalWithout122", 3, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0, {122}, "TSMATO 11|CB|TSMATO 12|CB"},
    {"CodeOnlyWithBellows", 2, 1, 1, 1, 1, 0, 0, 0, 5, 93, 0, {}, "UTSHOE 11|CB|BELLOE"},
    {"TemaOnly", 2, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, {}, "TSMATO 11|CB|TSMATO 12|CB"},
    {"DoubleTubesheetUtube", 2, 1, 1, 1, 0, 7, 0, 3, 0, 0, 0, {},
     "UTSHOE 11|CB|TSMATO 11|CB|TSMATO 13|CB|TSMATO 12|CB"},
    // A missing result skips its own page; the rest and the joint follow.
    {"Missing13", 2, 1, 1, 1, 0, 7, 0, 4, 5, 93, 0, {13}, "UTSHOE 11|CB|TSMATO 11|CB|TSMATO 12|CB|BELLOE"},
    {"Missing12", 2, 1, 1, 1, 0, 0, 0, 0, 5, 93, 0, {12}, "UTSHOE 11|CB|TSMATO 11|CB|BELLOE"},
    {"Missing11", 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, {11}, "UTSHOE 11|CB|TSMATO 12|CB"},
};

TEST_F(TubesheetSectionTest, RemovableBundleBranches) {
    for (const Case& c : RemovableCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXCHTP() = c.type;
        DesignCodeSpec() = c.code;
        CURCOD() = c.cur;
        INPARR(in::DivisionFlag) = c.division;
        TSMETH() = c.tsmeth;
        INPARR(in::RearHeadType) = c.item202;
        INPARR(in::UtubePagesTwice) = c.item331;
        TSPAIR() = c.tspair;
        MASTARR(comp::ExpansionJoint, ZMAT) = c.jointMat;
        MASTARR(comp::ExpansionJoint, ZTYP) = c.jointType;
        MASTARR(comp::RearTubesheet, ZMAT) = 3.0f;
        MASTARR(comp::RearHeadCylinder, ZTYP) = 60.0f;
        for (std::int64_t m : c.missing) stored.erase(m);
        EXPECT_EQ(run(), c.expected);
    }
}

TEST_F(TubesheetSectionTest, FloatingHeadByRearHeadType) {
    EXCHTP() = 4.0f;
    MASTARR(comp::RearHeadCylinder, ZTYP) = 50.0f;  // not above 50: the data pages only
    EXPECT_EQ(run(), "TSMATO 11|CB|TSMATO 12|CB");
    MASTARR(comp::RearHeadCylinder, ZTYP) = 51.0f;
    EXPECT_EQ(run(), "FLTSOE 11 1|CB|PB|FLTSOE 12 1|CB|TSMATO 11|CB|TSMATO 12|CB");
}

const Case FixedCases[] = {
    {"Asme", 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, {}, "FXSUMO 11 0|CB|TSFXOA 11 0"},
    {"EnTwoSets", 1, 4, 4, 1, 0, 0, 2, 0, 0, 0, 0, {}, "FXSUMO 11 0|CB|TSFXOE 11 0"},
    {"Bellows", 1, 1, 1, 2, 0, 0, 0, 0, 5, 93, 0, {}, "FXSUMO 11 0|CB|TSFXOA 11 0|CB|BELLOE|CB"},
    {"BellowsWithoutMaterial", 1, 1, 1, 2, 0, 0, 0, 0, 0, 97, 0, {}, "FXSUMO 11 0|CB|TSFXOA 11 0|BELLOE|CB"},
    {"ThickJoint", 1, 1, 1, 2, 0, 0, 0, 0, 5, 12, 0, {}, "FXSUMO 11 0|CB|TSFXOA 11 0|CB|EXJLCO|CB"},
    {"TemaJointTwoSets", 1, 1, 1, 2, 0, 0, 2, 0, 5, 12, 2, {},
     "FXSUMO 11 0|CB|TSFXOA 11 0|CB|TSFXOA 11 0|CB|EXJLCO|CB"},
    {"NoTemaClass", 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, {}, "TSFXOA 11 0"},
    {"CodeOnly", 1, 1, 1, 2, 1, 0, 0, 0, 0, 0, 0, {}, "TSFXOA 11 0"},
    {"TemaOnly", 1, 1, 1, 2, 2, 0, 0, 0, 0, 0, 0, {}, "FXSUMO 11 0|CB"},
    {"NationalCode3Bellows", 1, 3, 3, 1, 0, 0, 0, 0, 5, 96, 0, {}, "FXSUMO 11 0|CB|RPTSDN 11 0|CB|BELDNO|CB"},
    {"NationalWithout122", 1, 3, 3, 1, 0, 0, 0, 0, 5, 96, 0, {122}, "FXSUMO 11 0|CB"},
    // The code pages follow their own results, not the TEMA restore before them.
    {"CodeResultsMissing", 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, {15, 16}, "FXSUMO 11 0|CB"},
    {"TemaResultMissing", 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, {11}, "TSFXOA 11 0"},
};

TEST_F(TubesheetSectionTest, FixedTubesheetBranches) {
    for (const Case& c : FixedCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXCHTP() = c.type;
        DesignCodeSpec() = c.code;
        CURCOD() = c.cur;
        INPARR(in::DivisionFlag) = c.division;
        TSMETH() = c.tsmeth;
        INPARR(in::UtubePagesTwice) = c.item331;
        TSPAIR() = c.tspair;
        TEMCLS() = std::string(c.name) == "NoTemaClass" ? 4.0f : 1.0f;
        MASTARR(comp::ExpansionJoint, ZMAT) = c.jointMat;
        MASTARR(comp::ExpansionJoint, ZTYP) = c.jointType;
        INPARR(in::AutomationHandOver) = c.item586;
        for (std::int64_t m : c.missing) stored.erase(m);
        EXPECT_EQ(run(), c.expected);
    }
}

// Item 586 = 2 asks the TEMA form of a thick-walled joint; the joint is designed
// as any other, so its pages are those of the joint that was designed.
TEST_F(TubesheetSectionTest, TemaJointFormPrintsTheJointDesigned) {
    for (const float item586 : {0.0f, 2.0f}) {
        SCOPED_TRACE(item586);
        SetUp();
        EXCHTP() = 1.0f;
        TSMETH() = 2.0f;
        TEMCLS() = 1.0f;
        MASTARR(comp::ExpansionJoint, ZMAT) = 5.0f;
        MASTARR(comp::ExpansionJoint, ZTYP) = 12.0f;
        INPARR(in::AutomationHandOver) = item586;
        INPARR(in::UtubePagesTwice) = 2.0f;
        EXPECT_NE(run().find("EXJLCO|CB"), std::string::npos);
    }
}

TEST_F(TubesheetSectionTest, FixedRearPagesWhenTheEndsDiffer) {
    EXCHTP() = 1.0f;
    INPARR(in::DivisionFlag) = 2.0f;
    TSPAIR() = 3.0f;
    MASTARR(comp::ExpansionJoint, ZMAT) = 5.0f;
    MASTARR(comp::ExpansionJoint, ZTYP) = 93.0f;
    rear[57] = 1.0f;
    EXPECT_EQ(run(), "FXSUMO 11 1|CB|FXSUMO 12 1|CB|FXSUMO 13 1|CB|FXSUMO 14 1|CB|TSFXOA 11 1|CB|TSFXOA 12 1|CB|"
                     "BELLOE|CB");
    // The front's code results missing: the rear pages follow without a break.
    stored.erase(15);
    EXPECT_EQ(run(), "FXSUMO 11 1|CB|FXSUMO 12 1|CB|FXSUMO 13 1|CB|FXSUMO 14 1|CB|TSFXOA 12 1|CB|BELLOE|CB");
}

// The rear plate's TEMA summary follows its own stored TEMA results: under
// CODAP and AD no code results tell the ends apart, yet the rear's loads are its
// own. The code pages keep the flag of the code results.
TEST_F(TubesheetSectionTest, RearTemaSummaryWhenItsTemaResultsDiffer) {
    EXCHTP() = 1.0f;
    TEMCLS() = 1.0f;
    for (const float code : {2.0f, 3.0f, 1.0f}) {
        SCOPED_TRACE(code);
        DesignCodeSpec() = CURCOD() = code;
        INPARR(in::DivisionFlag) = 2.0f;
        temaRearWord86 = 7.0f;
        const std::string codePage = code == 1.0f ? "TSFXOA 11 0" : "RPTSDN 11 0";
        EXPECT_EQ(run(), "FXSUMO 11 0|CB|" + codePage);
        temaRearWord86 = -7.0f;  // the sign counts: a stress on the other side
        EXPECT_EQ(run(), "FXSUMO 11 1|CB|FXSUMO 12 1|CB|" + codePage);
        stored.erase(12);  // a rear never stored is not told apart
        EXPECT_EQ(run(), "FXSUMO 11 0|CB|" + codePage);
        stored.insert(12);
    }
}

TEST_F(TubesheetSectionTest, RearDiffersBySizeOfWordsAndByInputPairs) {
    EXCHTP() = 1.0f;
    TSMETH() = 2.0f;  // the summaries alone show the flag
    const auto differs = [this] { return run() == "FXSUMO 11 1|CB|FXSUMO 12 1|CB"; };

    for (int i = 0; i < 500; ++i) front[i] = rear[i] = static_cast<float>(i);
    rear[10] = -10.0f;  // sign alone
    for (int i = 429; i <= 439; ++i) rear[i] = 99.0f;  // words 430 to 440
    rear[20] = 20.00001f;  // within 1.0E-5
    EXPECT_FALSE(differs());
    rear[428] = 99.0f;  // word 429
    EXPECT_TRUE(differs());
    rear[428] = 428.0f;
    rear[440] = 99.0f;  // word 441
    EXPECT_TRUE(differs());
    rear[440] = 440.0f;
    rear[499] = std::nanf("");  // a word that is not a number is no match
    EXPECT_TRUE(differs());
    rear[499] = 499.0f;
    ASSERT_FALSE(differs());

    struct Pair {
        const char* name;
        int j1, k1, j2, k2;
    };
    const Pair pairs[] = {{"material", 11, ZMAT, 12, ZMAT}, {"type", 11, ZTYP, 12, ZTYP},
                          {"diameter", 11, ZOD, 12, ZOD},   {"column 11", 15, ZDIMF, 16, ZDIMF},
                          {"thickness", 11, ZTKS, 12, ZTKS}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        MASTARR(p.j1, p.k1) = 2.0f;
        MASTARR(p.j2, p.k2) = 3.0f;
        EXPECT_TRUE(differs());
        MASTARR(p.j2, p.k2) = 2.0f;
        EXPECT_FALSE(differs());
    }
    // Head cylinders count only when items 207 and 208 are both 1.
    MASTARR(comp::FrontHeadCylinder, ZMAT) = 5.0f;
    EXPECT_FALSE(differs());
    INPARR(in::TubeSideLands) = 1.0f;
    EXPECT_FALSE(differs());
    INPARR(in::RearFlangeOption) = 1.0f;
    EXPECT_TRUE(differs());
    MASTARR(comp::RearHeadCylinder, ZMAT) = 5.0f;
    EXPECT_FALSE(differs());
    MASTARR(comp::RunWideOptions, 18) = 1.0f;
    EXPECT_FALSE(differs());  // column 19 still 0
    MASTARR(comp::RunWideOptions, 19) = -1.0f;
    EXPECT_TRUE(differs());
}

TEST_F(TubesheetSectionTest, OtherModeGetsOnlyThePropertyPage) {
    EXCHTP() = 1.0f;
    INPARR(in::DoubleTubesheetType) = 2.0f;
    EXPECT_EQ(run("SO "), "TSXPRO");
    EXPECT_EQ(restores, "15 16 ");  // the rear-differs test still ran
    EXPECT_EQ(run(), "FXSUMO 11 0|CB|TSFXOE 11 0|TSXPRO");
}

TEST_F(TubesheetSectionTest, ThicknessesHandedBackAndTagRestored) {
    EXCHTP() = 1.0f;
    MASTARR(comp::FrontTubesheet, ZTKS) = 40.0f;
    MASTARR(comp::RearTubesheet, ZTKS) = 41.0f;
    MASTARR(comp::FrontTubesheetWork, col::BaseThickness) = 45.0f;
    MASTARR(comp::RearTubesheetWork, col::BaseThickness) = 0.0f;
    RUNFLG.RTNTAG.set("OUTS");
    run();
    EXPECT_EQ(MASTARR(comp::FrontTubesheet, ZTKS), 45.0f);
    EXPECT_EQ(MASTARR(comp::RearTubesheet, ZTKS), 41.0f);  // no positive thickness of 16
    EXPECT_EQ(RUNFLG.RTNTAG.view(), "OUTS");
}

// E1 (a thick-walled joint) with item 586 = 2: the joint's two pages, uncorroded
// and corroded, as without it; the TEMA form has no analysis to print.
class TemaJointFormRun : public test::JobRunTest {};

TEST_F(TemaJointFormRun, E1KeepsItsThickWalledJointPages) {
    std::string job = test::readFile(std::filesystem::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT");
    const std::size_t at = job.find("\"[Input-Scalar]\"");
    ASSERT_NE(at, std::string::npos);
    job.insert(job.find('\n', at) + 1, "\"AutomationHandOver\",\"\",\"\",\"1\",586,2\n");
    std::filesystem::create_directories(dir_.path() / "in");
    const std::filesystem::path source = dir_.path() / "in" / "E1TEMJ.RVT";
    std::ofstream(source, std::ios::binary) << job;
    run(source, "E1TEMJ");
    const std::string report = test::readFile(dir_.path() / "E1TEMJ.RVO");
    EXPECT_NE(report.find("THICK-WALLED EXPANSION JOINT: Uncorroded"), std::string::npos);
    EXPECT_NE(report.find("THICK-WALLED EXPANSION JOINT: Corroded"), std::string::npos);
}

}  // namespace
}  // namespace pyrle
