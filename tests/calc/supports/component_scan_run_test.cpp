// The component scan end to end: example E1 (ASME fixed BEM, US units, shell
// side 150 psi, tube side 300 psi, no test pressures given) run through EN;
// the MDMT pass before it on E3 in US and SI units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <tuple>

#include "support/job_run.h"

namespace pyrle {
namespace {

class ComponentScanRun : public test::JobRunTest {
public:
    // Word w of record r of the stored MDMT list (component 130).
    float listWord(int r, int w) const { return stored(130, r, w); }
};

// Basis: the design pressures of the Master Array (the job's 150 and 300 psi
// with their static heads): E1 is ASME VIII-1, so each side tests at UG-99(b)'s
// 1.3 x its governing ratio x P (the job gives no edition year), the ratio
// that of the governing component's own two stresses; 1.25 x ratio x P and
// 1.43 P stay in the record.
TEST_F(ComponentScanRun, ExampleExportsTheTestPressuresOfBothSides) {
    run(std::filesystem::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "SCAN01");
    EXPECT_FLOAT_EQ(stored(198, 1, 25), 1.25f);
    const float shell = cell(124, 1);
    const float tube = cell(125, 1);
    EXPECT_GE(shell, 150.0f);
    EXPECT_GE(tube, 300.0f);
    EXPECT_FLOAT_EQ(stored(198, 1, 27), 1.43f * shell);
    EXPECT_FLOAT_EQ(stored(198, 1, 29), 1.43f * tube);
    for (const auto& [ratio, governing, stresses, test, key] :
         {std::tuple{1, 4, 13, 11, "TestPressSS"}, std::tuple{2, 5, 15, 12, "TestPressTS"}}) {
        SCOPED_TRACE(key);
        const float r = stored(198, 1, ratio);
        EXPECT_GE(r, 1.0f);
        if (stored(198, 1, governing) > 0.0f) {
            EXPECT_FLOAT_EQ(r, stored(198, 1, stresses + 1) / stored(198, 1, stresses));
        }
        const float p = ratio == 1 ? shell : tube;
        const float expected = 1.3f * r * p;
        EXPECT_FLOAT_EQ(stored(198, 1, test), expected);
        EXPECT_FLOAT_EQ(static_cast<float>(scalar(key)), expected);
    }
    EXPECT_FLOAT_EQ(cell(124, 2), stored(198, 1, 11));
    EXPECT_FLOAT_EQ(cell(125, 2), stored(198, 1, 12));
}

// The stress ratio over the pressure parts, bolting left out, and UG-99(b)'s
// floor under design code 1. Hand values from the allowables the materials
// give (P the design pressure with its static head, read from the run):
// - E1 as shipped (ASME VIII-1): every ratio 1 (SA-193 B7 too); UG-99(b)
//   1.3 x 1 x P on both sides: 1.3 x 150.68 = 195.88 psi, 1.3 x 300.86 =
//   391.12 psi (1.43 x P, 215.47 and 430.23, is Division 2's rule).
// - E3 (ASME VIII-1, 150 and 300 psi without static head, every ratio 1):
//   1.3 x 150 = 195 psi, 1.3 x 300 = 390 psi (not 214.5 and 429).
// - E5 (ASME VIII-2, same pressures, ratio 1): the larger of 1.25 x 1 x P
//   and 1.43 P: 1.43 x 150 = 214.5 psi, 1.43 x 300 = 429 psi.
// - E1 at 750 F on both sides: shell side SA-106 B nozzles 17114 / 12998 =
//   1.3167 (not the bolting's 24946 / 23560 = 1.0588); tube side SA-179 tubes
//   13401 / 10702 = 1.2522. At 750 F the shell side's MAWP at design falls
//   short of 150.68 psi: nozzle flange S1 rates 0 (the MAWP table's "0
//   FAIL"), so that side is not rated (word 7 at 0, basis 4) and gets no test
//   pressure (0, rule 0), not one formed on the next part's MAWP. The tube side's
//   MAWP is not below 300.86 psi (the tubesheets rated as built: TEMA's own
//   plate, P x (plate - c)/t = P x 2.0625/2.0625), so it is tested on its
//   design pressure (basis 1): 1.3 x 1.2522 x 300.86 = 489.76.
// - E2 (EN 13445, bar): shell side 1.1643 (SA-266 2 / SA-106 B / SA-105,
//   not SA-193 B7's 1.0229): 1.25 x 1.1643 x 12 = 17.46 bar (15.34 before)
//   above 1.43 x 12 = 17.16.
TEST_F(ComponentScanRun, TestPressureByTheLowestRatioOfThePressureParts) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        const char* job;
        bool hot;
        float ratio1, ratio2, test1, test2, rule1, rule2, tolerance;
    };
    const Case cases[] = {
        {"E1", "E1.RVT", false, 1.0f, 1.0f, 195.88f, 391.12f, 3, 3, 0.01f},
        {"E3", "E3.RVT", false, 1.0f, 1.0f, 195.0f, 390.0f, 3, 3, 0.01f},
        {"E5", "E5.RVT", false, 1.0f, 1.0f, 214.5f, 429.0f, 2, 2, 0.01f},
        // 0: formed on the side's MAWP, which the run gives.
        {"E1 at 750 F", "E1.RVT", true, 1.3167f, 1.2522f, 0.0f, 0.0f, 0, 3, 0.1f},
        {"E2", "E2.RVT", false, 1.1643f, 0.0f, 17.46f, 0.0f, 1, 0, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path job = fs::path(PYRLE_TEST_EXAMPLES_DIR) / c.job;
        if (c.hot) {
            std::string text = test::readFile(job);
            for (const auto& [from, to] : {std::pair{"\"ShellDesignTemp\",\"\",\"\",\"1\",5,350",
                                                     "\"ShellDesignTemp\",\"\",\"\",\"1\",5,750"},
                                           std::pair{"\"TubeDesignTemp\",\"\",\"\",\"1\",6,250",
                                                     "\"TubeDesignTemp\",\"\",\"\",\"1\",6,750"}}) {
                const std::size_t at = text.find(from);
                ASSERT_NE(at, std::string::npos);
                text.replace(at, std::string(from).size(), to);
            }
            job = dir_.path() / "HOT" / "E1HOT.RVT";
            fs::create_directories(job.parent_path());
            std::ofstream(job, std::ios::binary) << text;
        }
        run(job, "SCAN02");
        EXPECT_NEAR(stored(198, 1, 1), c.ratio1, 1e-4f);
        EXPECT_FLOAT_EQ(stored(198, 1, 32), c.rule1);
        if (c.hot) {
            EXPECT_EQ(stored(198, 1, 7), 0.0f);
            EXPECT_EQ(stored(198, 1, 34), 0.0f);
            EXPECT_FLOAT_EQ(stored(198, 1, 38), 4.0f);
            EXPECT_EQ(stored(198, 1, 11), 0.0f);
            EXPECT_GE(stored(198, 1, 8), stored(198, 1, 37));
            EXPECT_FLOAT_EQ(stored(198, 1, 35), stored(198, 1, 37));
            EXPECT_FLOAT_EQ(stored(198, 1, 39), 1.0f);
            EXPECT_NEAR(stored(198, 1, 12), 489.76f, c.tolerance);
            EXPECT_NEAR(stored(198, 1, 36), 150.68f, 0.005f);
            EXPECT_NEAR(stored(198, 1, 37), 300.86f, 0.005f);
            EXPECT_NEAR(stored(198, 1, 2), c.ratio2, 1e-4f);
            EXPECT_FLOAT_EQ(stored(198, 1, 33), c.rule2);
            continue;
        }
        EXPECT_NEAR(stored(198, 1, 11), c.test1, c.tolerance);
        if (c.test2 > 0.0f) {
            EXPECT_NEAR(stored(198, 1, 2), c.ratio2, 1e-4f);
            EXPECT_NEAR(stored(198, 1, 12), c.test2, c.tolerance);
            EXPECT_FLOAT_EQ(stored(198, 1, 33), c.rule2);
        }
    }
}

// The MDMT list of a run by component: the effective MDMT (MDMT less its
// reduction) of each entry, in F.
std::map<int, float> effectiveMdmts(const ComponentScanRun& run, bool celsius);

// The MDMT table of E3 is the same in either unit system. The SI job is E3
// converted by hand (temperatures in C, pressures in bar, lengths in mm,
// nozzle sizes in mm), with the plates the US run builds given, so both runs
// rate one unit: tubesheets 1.9375 in = 49.2125 mm, front cover 2.3125 in =
// 58.7375 mm, pass-partition rib 0.625 in = 15.875 mm. Every part is rated in
// F and converted once, so each row agrees within 1 F, where cutting the C
// values to whole degrees and comparing bar with N/mm2 put the front head
// cover at -45 C (-49 F) against -55 F: curve D -50 F, Rts = P / MAWP at
// ambient = 300 / 400 psi (20.68 bar / 2.758 N/mm2 = 27.58 bar) = 0.75,
// reduction 25 F limited to -55 F. Left out: the body flanges, whose SI
// designs are sized in whole millimetres and rated by their own stress
// ratios, and the tubesheets and backing ring, whose ratings the SI run
// forms otherwise (front plate 22.0 bar at ambient against 370.7 psi).
TEST_F(ComponentScanRun, MdmtTableInEitherUnitSystem) {
    namespace fs = std::filesystem;
    const fs::path us = fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT";
    std::string text = test::readFile(us);
    const std::pair<const char*, const char*> values[] = {
        {"\"UnitSystem\",\"\",\"\",\"1\",1,1", "\"UnitSystem\",\"\",\"\",\"1\",1,2"},
        {",5,400", ",5,204.4444"},     {",6,300", ",6,148.8889"},     {",7,150", ",7,10.34214"},
        {",8,300", ",8,20.68427"},     {",13,0.125", ",13,3.175"},    {",14,0.0625", ",14,1.5875"},
        {",455,25", ",455,635"},       {",480,25", ",480,635"},       {",1007,260", ",1007,126.6667"},
        {",1008,330", ",1008,165.5556"}, {",1037,0.1875", ",1037,4.7625"}, {",1087,0.1875", ",1087,4.7625"},
        {",1128,0.75", ",1128,19.05"}, {",1135,16", ",1135,4876.8"},  {",1154,1", ",1154,25.4"},
        {",1168,20.5", ",1168,520.7"}, {",1249,0.25", ",1249,6.35"},  {",1349,30", ",1349,762"},
        {",1350,162", ",1350,4114.8"}, {",3438,0.1875", ",3438,4.7625\n\"T1\",\"\",\"\",\"1\",1032,49.2125\n"
                                                        "\"T2\",\"\",\"\",\"1\",1082,49.2125\n"
                                                        "\"C1\",\"\",\"\",\"1\",257,58.7375\n"
                                                        "\"R1\",\"\",\"\",\"1\",1257,15.875"},
        {"\"\",\"\",8\n\"\",\"\",8\n\"\",\"\",6\n\"\",\"\",6\n\"\",\"\",1\n",
         "\"\",\"\",203\n\"\",\"\",203\n\"\",\"\",152\n\"\",\"\",152\n\"\",\"\",25\n"},
    };
    for (const auto& [from, to] : values) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, std::string(from).size(), to);
    }
    const fs::path si = dir_.path() / "SI" / "E3SI.RVT";
    fs::create_directories(si.parent_path());
    std::ofstream(si, std::ios::binary) << text;

    run(us, "MDMTUS");
    const std::map<int, float> f = effectiveMdmts(*this, false);
    run(si, "MDMTSI");
    const std::map<int, float> c = effectiveMdmts(*this, true);
    ASSERT_EQ(f.size(), c.size());
    int compared = 0;
    for (const auto& [component, t] : f) {
        if ((component >= 11 && component <= 12) || (component >= 17 && component <= 23) || component == 25) continue;
        SCOPED_TRACE(component);
        ASSERT_EQ(c.count(component), 1u);
        EXPECT_NEAR(c.at(component), t, 1.0f);
        ++compared;
    }
    EXPECT_GE(compared, 30);
    EXPECT_NEAR(f.at(5), -55.0f, 1e-3f);
    EXPECT_NEAR(c.at(5), -55.0f, 0.01f);
}

std::map<int, float> effectiveMdmts(const ComponentScanRun& run, bool celsius) {
    std::map<int, float> out;
    const auto word = [&](int e, int w) {
        const int n = (e - 1) * 5 + w;
        return run.listWord((n - 1) / 100 + 1, (n - 1) % 100 + 1);
    };
    for (int e = 1; e <= 100; ++e) {
        const float component = word(e, 3);
        if (component == 0.0f) break;
        const float mdmt = word(e, 1), reduction = word(e, 5);
        const float effective = celsius ? 1.8f * (mdmt - reduction) + 32.0f : mdmt - reduction;
        out[static_cast<int>(std::fabs(component))] = effective;
    }
    return out;
}

}  // namespace
}  // namespace pyrle
