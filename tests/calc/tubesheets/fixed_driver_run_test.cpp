// The fixed-tubesheet driver end to end: E1 (BEM, US units, ASME, rule 3)
// run through EN, with the MAWP trace its second heading line turns on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/fixed_uhx_records.h"
#include "data/master.h"
#include "data/property_records.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

class FixedDriverRun : public test::JobRunTest {};

// Each entry is the tubesheet design pressure with its static head, in both
// states, at the tubesheet design temperature (the larger of 350 and 250 F)
// and at 70 F. The heads of a liquid 24 in high (the shell OD):
//   shell side 150 + (48 + 50)/2 / 1728 x 24 = 150 + 0.6806 = 150.68 (11, 12)
//   tube side 300 + (62.25 + 61.75)/2 / 1728 x 24 = 300 + 0.8611 = 300.86 (124, 125)
// Rule 3 takes the larger of the TEMA thickness and the code thickness and
// rates the plate built by the lower of the two rules' ratings of it.
// The stresses are the tubesheet allowables the code rule's pressure mode
// leaves in record 4 words 18 and 19: 138 MPa = 20015 psi at 350 F and at 70 F.
TEST_F(FixedDriverRun, E1PressureEntries) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "FXDRE1");
    EXPECT_FLOAT_EQ(cell(129, 1), 350.0f);
    EXPECT_FLOAT_EQ(cell(15, 19), cell(15, 18));
    EXPECT_FLOAT_EQ(cell(13, 30), cell(15, 18));
    EXPECT_EQ(cell(46, 16), 0.0f);
    // TEMA sets the plate: 1.8125 in + the shell-side allowance 0.125 + the
    // recess 0.1875 counted on the tube side = 2.125 in.
    EXPECT_FLOAT_EQ(cell(11, 4), 2.125f);
    // The code rule's pages check that plate less its own allowances:
    // 2.125 - 0.125 - 0.0625 = 1.9375 in, not the 1.125 in it would need.
    EXPECT_FLOAT_EQ(stored(15, 1, 61), 1.9375f);
    EXPECT_FLOAT_EQ(stored(16, 1, 61), 1.9375f);
    // TEMA rates each plate less its own allowances: the front P x (2.125 -
    // 0.3125) / 1.8125 = P corroded; new and cold the corrosion comes back but
    // its 0.1875 in groove stays cut, P x (2.125 - 0.1875) / 1.8125 = 1.06897
    // P. The rear, with its own recess of 0.1875 in given, the same. The
    // code's checks of 1.9375 in allow more (the same plate given rates 278.0
    // psi), so TEMA's govern: each end 150.68 / 161.07 and 300.86 / 321.61.
    struct Row {
        int component;
        double pressure, hotPlate, newPlate;
    };
    for (const Row& r : {Row{11, 150.68, 1.8125, 1.9375}, Row{12, 150.68, 1.8125, 1.9375},
                         Row{124, 300.86, 1.8125, 1.9375}, Row{125, 300.86, 1.8125, 1.9375}}) {
        const std::vector<double> row = lastMawpLine(r.component);
        ASSERT_EQ(row.size(), 6u) << r.component;
        EXPECT_DOUBLE_EQ(row[0], 350.0) << r.component;
        EXPECT_NEAR(row[1], 20015.1, 0.1) << r.component;
        EXPECT_NEAR(row[2], r.pressure * r.hotPlate / 1.8125, 0.01) << r.component;
        EXPECT_DOUBLE_EQ(row[3], 70.0) << r.component;
        EXPECT_NEAR(row[4], 20015.1, 0.1) << r.component;
        EXPECT_NEAR(row[5], r.pressure * r.newPlate / 1.8125, 0.01) << r.component;
    }

    // The TEMA rules' thicknesses as the rear's stored record (the last one
    // stored) holds them reach rows 15 and 16; the tube-stress key is the
    // most compressive of the four passes' stresses of record 3.
    const float front = stored(12, 5, 33), rear = stored(12, 5, 34);
    EXPECT_GT(front, 0.0f);
    EXPECT_GT(rear, 0.0f);
    EXPECT_FLOAT_EQ(stored(11, 5, 33), front);
    EXPECT_FLOAT_EQ(cell(15, 12), front);
    EXPECT_FLOAT_EQ(cell(16, 12), rear);
    EXPECT_FLOAT_EQ(cell(15, 24), front);
    EXPECT_FLOAT_EQ(cell(16, 24), rear);
    float least = stored(12, 3, 7);
    for (int w = 8; w <= 10; ++w) least = std::min(least, stored(12, 3, w));
    // The keys of the last TEMA run, the plates settled.
    const auto last = [this](const std::string& key) {
        const test::Elements e = results_[key];
        return e.empty() ? std::nan("") : std::stod(e.back());
    };
    EXPECT_NEAR(last("TEMACalcTubeStress"), least, std::fabs(least) * 1e-5 + 1e-3);
    EXPECT_GT(last("TEMAMaxCalcTubeStress"), 0.0);
}

// The code rule's thickness covers every state its plate is rated in. E1's
// plates in configuration b (channel gasketed: kC = 0, Kr = kS/(Kw^0.25
// D*^0.75); 1.5f = 30022.65 psi; G1 23.9375 in), case 3 (Ps 150.68, Pt
// 300.86 psi) by the EN chain worked by hand (mu* 0.228732 with the lane on
// UL, AL = 1.25 x 22.5625; E*/E and nu* by the triangular polynomials of
// UHX-11.2 at h/p; H and Fq from the chart tables; Pe chart form; sigma =
// Pe (G1/(h - h'g))^2 1.5/(6 H mu*)):
//   each plate at its groove bottom, h'g = max(hg - ct, 0) = 0.1875 - 0.0625
//   = 0.125 in (the rear's recess is given as the front's; the chart Pe
//   takes no flange load, so both ends size alike): h 1.4375: Kr 0.24580,
//   H 4.29408, Pe -362.091, sigma -30656 psi, beyond 1.5f; h 1.5: Kr
//   0.22461, H 4.09582, Pe -362.606, sigma -29327 psi, within; required hb =
//   G1 sqrt(1.5 |Pe|/(6 H mu* 1.5f)) + h'g = 1.375 sqrt(29327/30022.65) +
//   0.125 = 1.48398 in.
// (Without the rear's groove it sized 1.1875 in: h 1.1875, Kr 0.36963, H
// 5.40692, Pe -359.891, sigma -29561 psi.) The hot corroded sizing sets both
// plates; new and cold they pass too. The result keys are those of the
// plate built (TEMA's, 1.9375 in checked), not of the sizing: its required
// hb 1.69607 in at each end (FixedCodeRun).
TEST_F(FixedDriverRun, E1CodeThicknessCoversEveryState) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "FXDRC1");
    EXPECT_DOUBLE_EQ(element("ArTubShCodeThk", 1), 1.5);
    EXPECT_DOUBLE_EQ(element("ArTubShCodeThk", 2), 1.5);
    const test::Elements control = results_["TubSh_h_Control"];
    ASSERT_EQ(control.size(), 2u);
    EXPECT_NEAR(std::stod(control[0]), 1.69607, 1e-4);
    EXPECT_NEAR(std::stod(control[1]), 1.69607, 1e-4);
    // The plate built bends at its groove bottom at each end: governing case
    // 3, sigma = Pe (G1/(h - h'g))^2 1.5/(6 H mu*) = -365.852 (23.9375/
    // 1.8125)^2 1.5/(6 x 3.09198 x 0.228732) = -22557.1 psi (the rear took
    // the whole 1.9375 in: -19741 psi).
    for (int c : {15, 16}) {
        EXPECT_EQ(stored(c, 2, 59), 3.0f) << c;
        EXPECT_NEAR(stored(c, 2, 10), -22557.1, 2.0) << c;
    }
}

// E6: operating case 6 fails its shell at the design conditions (80,216 psi
// against 60,045). Its differential expansion does not scale with pressure,
// so it rates nothing: the MAWP is no longer 150.68 x 60,045 / 80,216 =
// 112.8 psi, and both sides of each tubesheet are marked as failing case 6.
TEST_F(FixedDriverRun, E6FailingOperatingCaseIsNoRating) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E6.RVT", "FXDRE6");
    for (int row : {11, 12, 124, 125}) EXPECT_EQ(MAWPFAILEDCASE(row), 6.0f) << row;
    const std::vector<double> front = lastMawpLine(11);
    ASSERT_EQ(front.size(), 6u);
    EXPECT_GT(front[2], 150.68 * 60045.0 / 80216.0 + 1.0);
}

// Where E6's tube load factors stand (front, case 3), by the Kelvin series
// from the terms its page prints: Xa 3.840, nu* 0.4202, Q3 0.0078;
// psi1 = bei + (1 - nu*)/Xa ber' = 1.9060, psi2 = ber - (1 - nu*)/Xa bei'
// = -2.0616, Za = bei' psi2 - ber' psi1 = 5.7740; Ft(x) = [Zd(x) + Q3 Zw(x)]
// Xa^4/2 with Zd(x) = (psi2 ber(x) + psi1 bei(x))/(Xa^3 Za) and Zw(x) =
// (ber'(Xa) ber(x) + bei'(Xa) bei(x))/(Xa^2 Za) falls from the rim to the
// centre: Ft,min = Ft(0) = psi2 Xa/(2 Za) + Q3 ber'(Xa) Xa^2/(2 Za) = -0.6855
// - 0.0288 = -0.7143, Ft,max = Ft(Xa) = 2.9679.
TEST_F(FixedDriverRun, E6TubeFactorsAndWhereTheyStand) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E6.RVT", "FXDRX6");
    EXPECT_NEAR(LODRES(20, 1, 3), -0.7143, 0.001);
    EXPECT_FLOAT_EQ(LODRES(96, 1, 3), 0.0f);
    EXPECT_NEAR(LODRES(45, 1, 3), 2.9679, 0.001);
    EXPECT_NEAR(LODRES(97, 1, 3), 3.840, 0.001);
}

// The tube buckling factor of the ASME procedure is UHX's rim value
// Fs = 3.25 - 0.25 (Zd + Q3 Zw) Xa^4 = 3.25 - 0.5 Ft(Xa), within 1.25 to 2,
// not the EN chart's Fq (2.8207, which gave 1.8396). E6 front, case 3 (it
// governs the front page): Ft(Xa) = 2.9679 by the Kelvin series above, so
// Fs = 3.25 - 1.48395 = 1.7661 (from the page's rounded Zd 0.0268, Q3 0.0078,
// Zw 0.0669, Xa 3.840: 3.25 - 0.25 x 0.027322 x 217.43 = 1.7648). The short
// column form with Sy,t 22606, l/r 100.9936, Ct 156.5008:
// Stb = 22606/1.7661 x (1 - 100.9936/313.0016) = 12800.1 x 0.677341 = 8670 psi.
TEST_F(FixedDriverRun, E6BucklingFactorTakesTheRimTubeLoad) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E6.RVT", "FXDRB6");
    EXPECT_NEAR(stored(15, 5, 13), 2.9679, 0.001);
    EXPECT_NEAR(stored(15, 2, 21), 1.7661, 0.001);
    EXPECT_NEAR(stored(15, 2, 25), 8670.0, 5.0);
    EXPECT_NEAR(LODRES(21, 1, 3), 1.7661, 0.001);
    // Each case its own rim load: case 2 (shell side alone) has the largest
    // Ft(Xa), printed 3.716 as its Ft,max, and so the smallest Fs, 3.25 -
    // 1.858 = 1.392.
    EXPECT_NEAR(LODRES(21, 1, 2), 1.392, 0.001);
    // The per-case tables print the tube load factor each case's Fs took,
    // Ft(Xa) = 2 (3.25 - Fs): case 3 (Zd + Q3 Zw) Xa^4/2 = (0.0268 + 0.0078
    // x 0.0669) x 3.840^4/2 = 2.970 on the printed terms (2.9679 unrounded);
    // case 2 2 (3.25 - 1.392) = 3.716. Not the chart's Fq (2.8207 in every
    // case).
    EXPECT_NEAR(LODRES(82, 1, 3), 2.9679, 0.001);
    EXPECT_NEAR(LODRES(82, 1, 2), 3.716, 0.002);
}

// E1 with both plates given (items 1032 and 1082). A plate as built rates as
// the same plate computed; one thinner than TEMA needs fails TEMA's rule.
class FixedGivenPlateRun : public test::JobRunTest {
protected:
    void runGiven(const std::string& thickness, const std::string& output) {
        std::string job = test::readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT");
        const std::size_t at = job.find("\"[Input-Scalar]\"");
        ASSERT_NE(at, std::string::npos);
        job.insert(job.find('\n', at) + 1, "\"GivenFront\",\"\",\"\",\"1\",1032," + thickness +
                                               "\n\"GivenRear\",\"\",\"\",\"1\",1082," + thickness + "\n");
        const fs::path source = dir_.path() / "src" / (output + ".RVT");
        fs::create_directories(source.parent_path());
        std::ofstream(source, std::ios::binary) << job;
        run(source, output);
        resultText_ = test::readFile(dir_.path() / (output + ".RES"));
    }
    bool posted(int number, int component) const {
        return resultText_.find("Message,Warning; " + std::to_string(number) + ";" + std::to_string(component) +
                                ";") != std::string::npos;
    }
    std::string resultText_;
};

TEST_F(FixedGivenPlateRun, TheComputedPlateGivenRatesAlike) {
    runGiven("2.125", "FXGV21");
    // The code's pages check 2.125 - 0.1875 = 1.9375 in, as for E1 computed.
    EXPECT_FLOAT_EQ(stored(15, 1, 61), 1.9375f);
    // Hot corroded: TEMA less each plate's own allowances, each end (its
    // recess 0.1875 given) (2.125 - 0.3125) / 1.8125 = 1 against the code's
    // 278.0; new: less its recess (2.125 - 0.1875) / 1.8125 = 1.06897.
    for (const auto& [component, pressure, hotPlate, newPlate] :
         {std::tuple{11, 150.68, 1.8125, 1.9375}, {12, 150.68, 1.8125, 1.9375}, {124, 300.86, 1.8125, 1.9375},
          {125, 300.86, 1.8125, 1.9375}}) {
        const std::vector<double> row = lastMawpLine(component);
        ASSERT_EQ(row.size(), 6u) << component;
        EXPECT_NEAR(row[2], pressure * hotPlate / 1.8125, 0.01) << component;
        EXPECT_NEAR(row[5], pressure * newPlate / 1.8125, 0.01) << component;
    }
    EXPECT_FALSE(posted(129, 11));
}

TEST_F(FixedGivenPlateRun, APlateThinnerThanTemaNeedsFailsTema) {
    runGiven("1.5", "FXGV15");
    // The code's pages check the plate given: 1.5 - 0.1875 = 1.3125 in.
    EXPECT_FLOAT_EQ(stored(15, 1, 61), 1.3125f);
    // The TEMA rules check the plate given (T 1.5 in full, 1.1875 corroded),
    // with the joint their sweep designs there (Sj 5,043,186 lbf/in, J
    // 0.4772, full): by the page's terms the tube side bends at (PBt + P't +
    // Pd - P's)/2 = (84.5 + 192.6 + 817.6 + 5.3)/2 = 550.0 psi at the front,
    // (82.0 + ...)/2 = 548.75 at the rear (its own flange), t = F G/3
    // sqrt(P/(eta S)) = 0.9884 x 23/3 x sqrt(P/(0.41952 x 20015.1)) = 1.93939
    // -> 2.0 in and 1.93719 -> 1.9375 in. Each end (its recess 0.1875 given)
    // leaves 1.5 - 0.3125 = 1.1875 in:
    //   hot corroded P x 1.1875 / t: front 89.47 and 178.64 psi, rear 92.35
    //   and 184.40 psi;
    //   new and cold less its recess, P x (1.5 - 0.1875) / t: front 98.88 and
    //   197.44 psi, rear 102.07 and 203.81 psi,
    // below the code's ratings of the same plate (192.5 and 384.3 psi hot).
    for (const auto& [component, pressure, t] :
         {std::tuple{11, 150.68, 2.0}, {12, 150.68, 1.9375}, {124, 300.86, 2.0}, {125, 300.86, 1.9375}}) {
        const std::vector<double> row = lastMawpLine(component);
        ASSERT_EQ(row.size(), 6u) << component;
        EXPECT_NEAR(row[2], pressure * 1.1875 / t, 0.01) << component;
        EXPECT_NEAR(row[5], pressure * 1.3125 / t, 0.01) << component;
    }
    // The short plate is said for both tubesheets, and the unit falls short
    // of its design pressure.
    EXPECT_TRUE(posted(129, 11));
    EXPECT_TRUE(posted(129, 12));
    EXPECT_TRUE(posted(717, 11));
}

// E4: the plate built is the larger of TEMA's own (2.4375 in effective + the
// allowances 0.3125 = 2.75 in; checking the plate built, its rules need
// 2.5625 in, still less) and the code rule's (its thickness + the
// code's allowances 0.125 + 0.0625); the code's pages check that plate less
// those allowances, not the code's own minimum. The code rule sets E4's
// plate by its operating case 6 (Ps 135, Pt 300 psi, shell and tubes at 340
// and 180 F): the plate's bending against kT f = 2.25 x 20015.1 = 45034 psi
// (configuration b), the front plate at its groove bottom in that thermal
// case too: h'g = max(hg - ct, 0) = 0.1875 - 0.0625 = 0.125 in. By hand, the
// EN chain as the page prints it: mu* 0.343031 (d* 0.63885 with the tubes
// expanded, the lane on UL: p* 0.972424), E*/E 0.337936 and nu* 0.329559
// (UHX-11.2 at h/p >= 2), L = 191.875 - 2h, gamma = L (6.5549e-6 x 110 -
// 6.8845e-6 x 270), Kr = kS/(Kw^0.25 D*^0.75), H and Fq from the charts, the
// chart Pe with J 1:
//   h 2.9375: L 186.0, XaEN 2.50200, Kr 0.03524, H 1.37995, Pe -1279.15,
//   sigma = Pe (23.9375)^2 1.5/(6 H mu*) / h^2 = -44861 psi on the full
//   plate, -44861 (2.9375/2.8125)^2 = -48937 psi at the groove bottom:
//   beyond 45034, so the front plate is raised.
// Front and rear share Pe and each is given its recess of 0.1875 in (the
// rear's counts though its two passes turn there), so both bend at h - 0.125
// alike at the plate both check.
class FixedDriverRunE4 : public test::JobRunTest {};
TEST_F(FixedDriverRunE4, CodePagesCheckThePlateBuilt) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E4.RVT", "FXDRE4");
    const double tema = element("ArTubShTEMAEffThk", 1);
    EXPECT_EQ(stored(15, 2, 59), 6.0f);
    EXPECT_EQ(stored(16, 2, 59), 6.0f);
    // The plate built is the code's (TEMA's, with its allowances, is less),
    // and both ends check it less the code's allowances.
    const float built = cell(11, 4);
    EXPECT_LE(tema + 0.3125, built);
    const double h = stored(15, 1, 61);
    EXPECT_GT(h, 2.9375);
    EXPECT_FLOAT_EQ(stored(15, 1, 61), built - 0.1875f);
    EXPECT_FLOAT_EQ(stored(16, 1, 61), built - 0.1875f);
    for (int c : {15, 16}) {
        EXPECT_FLOAT_EQ(stored(c, 2, 60), 0.1875f) << c;  // hg
        EXPECT_FLOAT_EQ(stored(c, 4, 49), 0.125f) << c;   // h'g
    }
    EXPECT_NEAR(stored(15, 2, 10), stored(16, 2, 10), 1.0);
    EXPECT_LE(std::fabs(stored(15, 2, 10)), stored(15, 2, 8));
    EXPECT_NEAR(stored(15, 2, 8), 45034.0, 0.5);
}

// E4's joint (type 2, neither welded nor expanded by rule: 0.8 S') holds
// |sigma t| to 0.8 min(S, St) = 0.8 x min(20015.1, 13401.4) = 10721.1 psi. Its
// operating cases 4 (Ps 150, Pt 0) and 6 (Ps 135, Pt 300) load the outer
// tubes beyond it (the tables print 14,641 and 13,677 psi); the stress
// intensity within 1.5 St does not carry the joint. Each plate posts 136 with
// its first failing case's stress and the allowable, and the sides that case
// loads fall short: the shell side by case 4, the tube side by case 6, and
// warning 717 (a side below its design pressure) counts them, on the front
// plate, though each side's MAWP is above its design pressure.
TEST_F(FixedDriverRunE4, AFailingJointOfAnOperatingCaseIsAFailure) {
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E4.RVT", "FXDRJ4");
    EXPECT_EQ(MAWPFAILEDCASE(11), 4.0f);
    EXPECT_EQ(MAWPFAILEDCASE(124), 6.0f);
    const std::string text = test::readFile(dir_.path() / "FXDRJ4.RES");
    EXPECT_NE(text.find("Message,Warning; 717;11;"), std::string::npos);
    for (int component : {11, 12}) {
        const std::string head = "Message,Warning; 136;" + std::to_string(component) + ";";
        const std::size_t at = text.find(head);
        ASSERT_NE(at, std::string::npos) << component;
        std::istringstream in(text.substr(at + head.size()));
        double stress = 0.0, zero = 0.0, limit = 0.0;
        char sep = 0;
        in >> stress >> sep >> zero >> sep >> limit;
        EXPECT_GT(stress, 10721.1) << component;
        EXPECT_NEAR(limit, 10721.1, 0.1) << component;
        EXPECT_EQ(text.find(head, at + 1), std::string::npos) << "once per plate";
    }
}

}  // namespace
}  // namespace pyrle
