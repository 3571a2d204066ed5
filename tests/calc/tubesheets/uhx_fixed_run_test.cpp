// E1 (BEM, fixed tubesheets, US units, ASME) run through EN with the code rule
// of both tubesheets: the stored records of components 15 and 16 and the keys
// of each design run, front then rear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/tubesheets/fixed_driver.h"
#include "calc/tubesheets/tubesheets.h"
#include "calc/tubesheets/uhx_fixed.h"
#include "data/fixed_uhx_records.h"
#include "data/result_store_records.h"
#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class FixedCodeRun : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "FXCODE"); }
};

// Tubes 0.75 in on a 0.9375 in pitch: mu = (0.9375 - 0.75)/0.9375 = 0.2.
// Tubesheet design temperature 350 F (the larger of 350 and 250 F); Ta 70 F
// under US units; S of the tubesheet 138 MPa = 20015.1 psi at 350 F and at 70 F.
TEST_F(FixedCodeRun, StoredRecordsAndKeysOfBothTubesheets) {
    for (int c : {15, 16}) {
        ASSERT_GT(DSKIDX.first(c), 0) << c;
        EXPECT_EQ(DSKIDX.count(c), 5) << c;
        EXPECT_FLOAT_EQ(stored(c, 1, 64), 0.2f) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 39), 350.0f) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 69), 70.0f) << c;
        EXPECT_NEAR(stored(c, 4, 18), 20015.1, 0.1) << c;
        EXPECT_NEAR(stored(c, 4, 19), 20015.1, 0.1) << c;
        EXPECT_FLOAT_EQ(stored(c, 2, 23), 1.0f) << c;
        EXPECT_FLOAT_EQ(stored(c, 4, 42), 3.0f) << c;
    }
    // One set of keys per design run, front then rear; the plate TEMA sets is
    // checked by a design run of its own after the code's sizing.
    const test::Elements mu = results_["TubSh_xMu"], T = results_["TubSh_T"];
    ASSERT_GE(mu.size(), 2u);
    EXPECT_EQ(mu.size(), T.size());
    for (const std::string& v : mu) EXPECT_EQ(v, "0.200000");
    for (const std::string& v : T) EXPECT_EQ(v, "350.000000");
    // The driver never stops on the code rule.
    EXPECT_EQ(cell(46, 16), 0.0f);
}


// With the load case each design run sizes h from h0 = 0.5 in steps of 1/16
// (RUNSET word 1), so the code thickness lies on that grid; it stands beside
// the TEMA thickness in the tubesheet arrays. The keys are those of each
// plate's last design run, the plate built (TEMA's 2.125 in less 0.1875:
// 1.9375 in), once per plate: its governing required thickness, which
// reaches col::CodeRequiredThickness and col::CodeDesignThickness, is by
// hand (the EN chain at 1.9375 in: H 3.09198, Pe -365.852 psi, mu* 0.228732,
// 1.5f 30022.65) hb = G1 sqrt(1.5 |Pe|/(6 H mu* 1.5f)) + h'g = 23.9375 x
// 0.0656322 + h'g (on the G1 the stress takes): 1.69607 in at each end (at
// h - h'g = 1.57107 the stress reaches 1.5f), h'g = max(hg - ct, 0) = 0.1875 -
// 0.0625 = 0.125 in (the rear's own recess is given, two passes or not).
TEST_F(FixedCodeRun, CodeThicknessBesideTheTemaThickness) {
    const test::Elements index = results_["CalcResIndex"];
    const test::Elements control = results_["TubSh_h_Control"];
    ASSERT_EQ(index.size(), 2u);
    ASSERT_EQ(control.size(), 2u);
    EXPECT_EQ(results_["TubesLongStrMaxCalc"].size(), 2u);
    const double hb[2] = {1.69607, 1.69607};
    for (int p = 1; p <= 2; ++p) {
        EXPECT_NEAR(std::stod(control[static_cast<std::size_t>(p - 1)]), hb[p - 1], 1e-4) << p;
        EXPECT_NEAR(cell(12 + p, 30), hb[p - 1], 1e-4) << p;
        EXPECT_FLOAT_EQ(cell(14 + p, 18), cell(12 + p, 30)) << p;
        EXPECT_FLOAT_EQ(cell(14 + p, 19), cell(12 + p, 30)) << p;
        EXPECT_EQ(std::stod(index[static_cast<std::size_t>(p - 1)]), stored(14 + p, 2, 59)) << p;
        EXPECT_FLOAT_EQ(stored(14 + p, 1, 61), 1.9375f) << p;
        const double code = element("ArTubShCodeThk", static_cast<std::size_t>(p));
        const double tema = element("ArTubShTEMAEffThk", static_cast<std::size_t>(p));
        EXPECT_GT(tema, 0.0) << p;
        const double steps = (code - 0.5) * 16.0;
        EXPECT_NEAR(steps, std::round(steps), 1e-4) << p;
    }
    // The shell key carries the EN page's check of the case nearest its
    // limit: the combined stress of the per-case table's largest row against
    // its allowable (all 60045.3 psi here), not the UHX total.
    const std::vector<std::string> lines = test::reportSection(test::readFile(dir_.path() / "FXCODE.RVO"), "DetTubesheets");
    std::vector<std::size_t> tables;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (test::printedText(lines[i]).find("Case sig,sm  sig,sb  sig,s") != std::string::npos) tables.push_back(i);
    ASSERT_EQ(tables.size(), 2u);
    for (std::size_t end = 0; end < 2; ++end) {
        double largest = 0.0;
        for (std::size_t c = 1; c <= 7; ++c) {
            std::istringstream row(test::printedText(lines[tables[end] + c]));
            int k = 0;
            double sm = 0, sb = 0, s = 0;
            if (row >> k >> sm >> sb >> s) largest = std::max(largest, s);
        }
        EXPECT_GT(largest, 0.0);
        EXPECT_NEAR(element("ShellTotalStress", end + 1), largest, 0.5) << end;
        EXPECT_NEAR(element("ShellTotalStress_Max", end + 1), 60045.3, 0.5) << end;
    }
}

// E4 (BEM, US units, operating conditions per case): the thermal cases 4 to
// 6 take the shell side from items 1928-1930 (150, 120, 135 psi) and the tube
// side from items 1938-1940 (none, 250, 300 psi), unscaled in US units, and
// the metal temperatures of conditions 1 to 3 (shell 300, 215, 340 F; tubes
// 110, 130, 180 F). Each case's Pe is the chart form worked with its own
// gamma = L (alpha_t (Tt,m - Ta) - alpha_s (Ts,m - Ta)) and pressures on the
// plate's constants as the stored record prints them (one plate for all the
// cases): Pe = (Kw gamma/2 - (1/(J Ks,t) + xt + 2(1 - xt) nu_t) Pt
// + (2 nu_s/Ks,t - ((DJ + 2w)^2 - Ds^2)/Ds^2 (1 - J)/(2 J Ks,t) + xs
// + 2 nu_t (1 - xs)) Ps) J Ks,t/(1 + Fq J Ks,t). The job gives no fourth
// condition: case 7 is not formed.
class FixedCodeOperatingCases : public test::JobRunTest {
protected:
    void SetUp() override { run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E4.RVT", "FXOPER"); }
};

TEST_F(FixedCodeOperatingCases, E4TakesEachSideFromItsOwnItems) {
    struct Case {
        int c;
        float Ps, Pt, Tsm, Ttm;
    };
    const Case cases[] = {{4, 150.0f, 0.0f, 300.0f, 110.0f}, {5, 120.0f, 250.0f, 215.0f, 130.0f},
                          {6, 135.0f, 300.0f, 340.0f, 180.0f}};
    for (int k : {1, 2}) {
        const int comp = 14 + k;
        const double xs = stored(comp, 1, 15), xt = stored(comp, 1, 16), J = stored(comp, 1, 38);
        const double Kst = stored(comp, 2, 57), Kw = stored(comp, 4, 85), Fq = stored(comp, 2, 13);
        const double nus = stored(comp, 1, 40), nut = stored(comp, 1, 42), Ds = stored(comp, 1, 24);
        const double DJw = stored(comp, 4, 73) + 2.0 * stored(comp, 1, 46);
        const double L = stored(comp, 4, 20), at = stored(comp, 1, 49), as = stored(comp, 1, 51);
        const double Ta = stored(comp, 2, 69);
        ASSERT_EQ(Ta, 70.0);
        for (const Case& t : cases) {
            SCOPED_TRACE(testing::Message() << "case " << t.c << ", tubesheet " << k);
            EXPECT_FLOAT_EQ(LODRES(1, k, t.c), t.Ps);
            EXPECT_FLOAT_EQ(LODRES(2, k, t.c), t.Pt);
            EXPECT_FLOAT_EQ(LODRES(48, k, t.c), 1.0f);
            const double gamma = L * (at * (t.Ttm - Ta) - as * (t.Tsm - Ta));
            EXPECT_NEAR(LODRES(3, k, t.c), gamma, 1e-5 + 1e-4 * std::fabs(gamma));
            const double pe = (Kw * gamma / 2.0 - (1.0 / (J * Kst) + xt + 2.0 * (1.0 - xt) * nut) * t.Pt +
                               (2.0 * nus / Kst - (DJw * DJw - Ds * Ds) / (Ds * Ds) * (1.0 - J) / (2.0 * J * Kst) +
                                xs + 2.0 * nut * (1.0 - xs)) * t.Ps) *
                              J * Kst / (1.0 + Fq * J * Kst);
            EXPECT_NEAR(LODRES(12, k, t.c), pe, 1e-3 * std::fabs(pe));
        }
        // No operating condition 4: case 7 is not formed and governs nothing.
        EXPECT_EQ(LODRES(48, k, 7), 0.0f);
        EXPECT_EQ(LODRES(12, k, 7), 0.0f);
        EXPECT_NE(stored(comp, 2, 59), 7.0f);
    }
}

// E1 (BEM: a bolted bonnet at each end, tubesheets welded to the shell) by the
// code rule and its EN page: one configuration for the plate and its page.
// E1 gives tubesheet type 1 (integral with shell and channel) but bolts each
// head to its plate (flanges 17 and 18): the plate is worked as the parts
// make it, gasketed on the channel side and extended as a flange (b), and
// the page says warning 942. With tubesheet type 2 the job's assembly adds
// the ring of a plate gasketed on the channel side and not extended (c).
class FixedConfigurationRun : public test::JobRunTest {
protected:
    // E1 with tubesheet type `type` (item 1003), written as `name`.
    fs::path withTubesheetType(int type, const std::string& name) {
        std::string job = test::readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT");
        const std::string item = "\"TubesheetType\",\"\",\"\",\"1\",1003,1";
        const std::size_t at = job.find(item);
        EXPECT_NE(at, std::string::npos);
        job.replace(at, item.size(), item.substr(0, item.size() - 1) + std::to_string(type));
        const fs::path source = dir_.path() / "src";
        fs::create_directories(source);
        std::ofstream(source / name, std::ios::binary) << job;
        return source / name;
    }
    std::vector<std::string> printed(const std::string& output) const {
        std::vector<std::string> out;
        for (const std::string& line :
             test::reportSection(test::readFile(dir_.path() / (output + ".RVO")), "DetTubesheets"))
            out.push_back(test::printedText(line));
        return out;
    }
    static std::size_t count(const std::vector<std::string>& lines, const std::string& what) {
        std::size_t n = 0;
        for (const std::string& l : lines)
            if (l.find(what) != std::string::npos) ++n;
        return n;
    }
};

// Both plates, each job: Ds = 23 + 2 x 0.125 = 23.25 in (shell inside
// diameter and both allowances), Gc the gasket reaction diameter of the
// end's flange (type 1: the tubesheet's own, 24.625 in; type 2: against the
// ring, 25.5 in). G1 = (Ds + Gc)/2: 23.9375 in (b) and 24.375 in (c), not
// (Ds + Dc)/2 = (23.25 + 23.5)/2 = 23.375 in of an integral channel. Both
// letters are gasketed on the channel side: the limit is 1.5 f = 1.5 x
// 20015.1 = 30022.65 psi in cases 1 to 3 (E1's case 3 governs). The bending
// stress is the printed formula of the printed terms,
// sigma = Pe (G1/(h - h'g))^2 1.5 Fm,EN/mu*, Fm,EN = 1/(6 H). Neither letter
// has an integral channel, so the channel adds no rotational rigidity: kC =
// 0 and Kr = kS/(Kw^0.25 D*^0.75), and the channel takes no bending. E1's
// front plate as built (TEMA's 2.125 in less the code's allowances 0.125 +
// 0.0625: h 1.9375), h'g 0.125, by hand: the untubed lane UL D = (0.5 +
// 0.75) x 22.5625 = 28.2031 in2 gives p* = 0.9375/sqrt(1 - 4 x 28.2031/(pi
// 22.5625^2)) = 0.972424, mu* = (p* - 0.75)/p* = 0.228732; at h/p = 2.0667
// the triangular polynomials of UHX-11.2 give E*/E 0.190029, nu* 0.420244,
// so D* = 1.9375^3 x 28050154 x 0.190029/(12(1 - nu*^2)) = 3923650; with
// kS 165459 and Kw 42438.6: Kr = 165459/(14.3529 x 88159.2) = 0.130762
// (with kC 60917 it would be 0.1791); XaEN = 11.96875 (Kw/D*)^0.25 =
// 3.85982, so H = T1(3.860, 0.1308) = 3.09198 and Fq = T2 = 2.76640 (rows
// 3.8 and 4.0, columns 0.2 and 0.1); the chart Pe of case 3 with J Ks,t =
// 0.0243896: -365.852 psi; sigma = -365.852 x (23.9375/1.8125)^2 x 1.5/(6 x
// 3.09198 x 0.228732) = -22557.2 psi. (Before the lane on UL, mu* 0.211367
// gave -23490.9; the printed mu* 0.2114 with Pe -365.4 gave -23486.7, the
// 4 psi being the rounding of mu*.) The code rule's own plate, 1.5 in,
// bends at -29327 psi of 30022.65.
TEST_F(FixedConfigurationRun, OneConfigurationForThePlateAndItsPage) {
    struct Case {
        int type;
        const char* output;
        float code, gc, g1;
        const char* letter;
        bool warning;
    };
    const Case cases[] = {{1, "FXCFG1", 2.0f, 24.625f, 23.9375f, "Configuration b", true},
                          {2, "FXCFG2", 3.0f, 25.5f, 24.375f, "Configuration c", false}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.type);
        run(withTubesheetType(t.type, "E1T" + std::to_string(t.type) + ".RVT"), t.output);
        for (int c : {15, 16}) {
            SCOPED_TRACE(c);
            EXPECT_FLOAT_EQ(stored(c, 2, 44), t.code);
            EXPECT_FLOAT_EQ(stored(c, 4, 46), t.code);
            EXPECT_FLOAT_EQ(stored(c, 1, 24), 23.25f);
            EXPECT_FLOAT_EQ(stored(c, 1, 21), t.gc);
            EXPECT_FLOAT_EQ(stored(c, 4, 88), t.g1);
            EXPECT_FLOAT_EQ(stored(c, 4, 45), 1.5f);  // the limit factor of b and c
            EXPECT_FLOAT_EQ(stored(c, 2, 59), 3.0f);
            EXPECT_NEAR(stored(c, 2, 8), 30022.65, 0.1);
            const double h = stored(c, 1, 61), hg = stored(c, 4, 49), pe = stored(c, 2, 7);
            const double H = stored(c, 4, 90), mu = stored(c, 1, 13);
            const double ratio = t.g1 / (h - hg);
            const double sigma = pe * ratio * ratio * 1.5 / (6.0 * H) / mu;
            EXPECT_NEAR(stored(c, 2, 10), sigma, 1e-4 * std::fabs(sigma));
            EXPECT_LE(std::fabs(stored(c, 2, 10)), stored(c, 2, 8));
            // The gasketed channel: no rigidity, no bending stress.
            EXPECT_EQ(stored(c, 4, 84), 0.0f);
            const double kS = stored(c, 1, 29), Kw = stored(c, 4, 85), Dstar = stored(c, 4, 82);
            EXPECT_GT(kS, 0.0);
            EXPECT_NEAR(stored(c, 4, 87), kS / (std::pow(Kw, 0.25) * std::pow(Dstar, 0.75)), 1e-5);
            EXPECT_EQ(stored(c, 2, 32), 0.0f);
        }
        const std::vector<std::string> lines = printed(t.output);
        EXPECT_EQ(count(lines, t.letter), 4u);  // data page and first table, front and rear
        EXPECT_EQ(count(lines, "Mean diameter G1 = (Ds + Gc) / 2"), 2u);
        EXPECT_EQ(count(lines, "Limit 1,5f"), 2u);
        EXPECT_EQ(count(lines, "Warning 942: tubesheet type 1 with a bolted head; configuration b is used"),
                  t.warning ? 2u : 0u);
    }
    // E1's front plate as worked above.
    run(withTubesheetType(1, "E1T1.RVT"), "FXCFG1");
    EXPECT_NEAR(stored(15, 1, 61), 1.9375, 1e-6);
    EXPECT_NEAR(stored(15, 1, 13), 0.228732, 1e-5);
    EXPECT_NEAR(stored(15, 4, 87), 0.130762, 1e-5);
    EXPECT_NEAR(stored(15, 4, 90), 3.09198, 1e-4);
    EXPECT_NEAR(stored(15, 2, 13), 2.76640, 1e-4);
    EXPECT_NEAR(stored(15, 2, 7), -365.852, 0.01);
    EXPECT_NEAR(stored(15, 2, 10), -22557.2, 1.0);
}


// E4's section works a second cycle to hand the TEMA rules the plate built
// (3.625 in at each end, the code's 3.4375 in plus ct 0.0625 and cs 0.125).
// The code rule's cap stays the plate the TEMA rules size on their own in the
// first cycle: 2.75 in less cs 0.125 and the recess 0.1875 = 2.4375 in, not
// the plate built less them (3.625 - 0.3125 = 3.3125 in, the code rule's own
// answer). The second cycle then repeats the first's code-rule runs exactly.
// Each cycle, each end sizes from h0 0.5 in by 1/16 to 3.4375 in (48
// thicknesses) in six cases (the job gives no fourth operating condition) and
// rates its plate in two states (hot corroded, new and cold) three times: 2
// cycles x 2 ends x (48 x 6 + 3 x 2 x 6) = 1296 cases asked, of which 2 x (48
// x 6 + 2 x 6) = 600 are worked. The run leaves byte for byte what a run that
// works every case afresh (the same routine through a seam of its own) leaves.
std::vector<std::pair<float, float>> capsSeen;  // component, cap
void recordCap(UhxFixArgs& a) {
    capsSeen.emplace_back(a.component, a.thicknessCap);
    B_UHXFIX(a);
}
void everyCaseAfresh(const UhxFixSetup& s, int c, UhxFixCase& out, const UhxFixCaseCalls& calls) {
    uhxFixedCase(s, c, out, calls);
}

class FixedCodeCasesOnce : public test::JobRunTest {
protected:
    void TearDown() override {
        fixedDriverCalls = FixedDriverCalls{};
        uhxFixCalls = defaultUhxFixCalls();
        capsSeen.clear();
    }
    struct Left {
        std::string results, report, store, master;
    };
    // The report is written after any the folder holds: each run starts one.
    Left runE4() {
        fs::remove(dir_.path() / "FXONCE.RVO");
        run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E4.RVT", "FXONCE");
        return {test::readFile(dir_.path() / "FXONCE.RES"), test::readFile(dir_.path() / "FXONCE.RVO"), f53_, f63_};
    }
};

TEST_F(FixedCodeCasesOnce, E4WorksEachCaseOnceAndLeavesWhatEveryCaseAfreshLeaves) {
    fixedDriverCalls.uhxfix = &recordCap;
    const Left once = runE4();
    const UhxLoadCaseCount n = UhxFixLoadCaseCounts();
    EXPECT_EQ(n.worked, 600);
    EXPECT_EQ(n.worked + n.repeated, 1296);
    std::size_t ratios = 0;
    for (std::size_t at = once.results.find("Ratiohp,"); at != std::string::npos;
         at = once.results.find("Ratiohp,", at + 1))
        ++ratios;
    EXPECT_EQ(ratios, 1296u);  // each case asked writes its h/p line, a repeat too
    ASSERT_EQ(capsSeen.size(), 28u);  // 2 cycles x 2 ends x (design run + 3 x 2 ratings)
    for (const auto& [component, cap] : capsSeen) EXPECT_EQ(cap, 2.4375f) << component;

    uhxFixCalls.loadCase = &everyCaseAfresh;
    const Left afresh = runE4();
    EXPECT_EQ(UhxFixLoadCaseCounts().worked, 0);
    EXPECT_EQ(once.results, afresh.results);
    EXPECT_EQ(once.report, afresh.report);
    EXPECT_EQ(once.store, afresh.store);
    EXPECT_EQ(once.master, afresh.master);
}

}  // namespace
}  // namespace pyrle
