// The bending, shear, tube, joint and buckling pages of the fixed tubesheet
// report by the ASME rules through the page recorder: the record choices by
// the effective pressure, the slenderness and the governing case, the marks
// of the checks, the joint values by weld option and joint type, the "-" of
// blocks no calculation fills, and the paging.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tube_joint_records.h"
#include "data/tubesheet_report_records.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "support/field_record.h"
#include "support/fx_words.h"
#include "support/recording_host.h"
#include "support/report_rows.h"
#include "support/vocabulary_texts.h"

namespace pyrle {
namespace {

using fx_ts_asme::Context;
using Codes = std::vector<std::string>;

const std::string TubesBendingMark = "** Tubesheet bending stress above the allowable **";
const std::string ShearMark = "** Tubesheet shear stress above the allowable **";
const std::string TubesTubeMark = "** Tube stress above the allowable **";

class FixedAsmeTubePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "FXTB"));
        ResetPageEmitter();
        ResetFixedAsmeReport();
        RUNCTL.reportOff = 0;
        clearRecords();
        RUNSET(run::UnitSystem) = 1.0f;
        OUTUNI(1);
        test::setVoc(1, 65, TubesBendingMark);
        test::setVoc(1, 69, ShearMark);
        test::setVoc(1, 70, TubesTubeMark);
        c.mode = "DO ";
        c.restored = true;
        test::recordPagesInto(emitted);
    }
    void TearDown() override {
        SetPageRecorder({});
        ResetFixedAsmeReport();
        RUNSET(run::UnitSystem) = 0.0f;
        clearRecords();
    }
    static void clearRecords() {
        MASTARR = {};
        INPARR = {};
        COMPRSLT.A = {};
        TSFXWK = {};
        ResetTubeJointRecords();
    }
    static void rw(std::int64_t r, std::int64_t w, float v) { test::setPageWord(r, w, v); }
    void run() {
        emitted.clear();
        fx_ts_asme::tubePages(c);
    }
    Codes codes() const {
        Codes out;
        for (const auto& e : emitted) out.push_back(e.code.substr(4));
        return out;
    }
    const test::EmittedRecord& record(const std::string& code) const { return test::findRecord(emitted, code); }
    std::string field(const std::string& code, std::size_t i) const { return test::findField(emitted, code, i); }
    float number(const std::string& code, std::size_t i) const { return test::findNumber(emitted, code, i); }
    static std::string trimmed(std::string s) {
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    test::RecordingHost host;
    test::TempDir job;
    std::vector<test::EmittedRecord> emitted;
    Context c;
};

// The pages each set of stored words calls for, in order. The shear limit
// 3.2 S mu h/Do is formed from the stored S, mu, h and Do (1, 1, 1 and
// 3.2/limit here): beyond it B_RL0029, within it B_RL0030.
TEST_F(FixedAsmeTubePagesTest, RecordChoices) {
    struct Case {
        const char* what;
        float pe, shearLimit;           // 2/7, 3.2 S mu h/Do
        float slenderness, limit;       // 2/20, 2/18
        float governing;                // the set-up's case (the pair unfilled)
        Codes expected;
    };
    const Case cases[] = {
        // Case 4, an operating case: the checks of cases 4 to 7.
        {"pressure, beyond the shear limit, case 4", 10.0f, 5.0f, 3.0f, 3.0f, 4.0f,
         {"0024", "0025", "0028", "0029", "0031", "0032", "0033", "0035", "0037", "0038", "0039", "0040", "0042",
          "0044"}},
        // A compressive Pe beyond the limit by its magnitude.
        {"negative pressure, case 5", -10.0f, 5.0f, 1.0f, 2.0f, 5.0f,
         {"0024", "0025", "0028", "0029", "0031", "0032", "0033", "0035", "0037", "0038", "0039", "0040", "0043",
          "0044"}},
        {"no pressure, case 6", 0.0f, 5.0f, 1.0f, 2.0f, 6.0f,
         {"0024", "0026", "0028", "0030", "0031", "0032", "0034", "0035", "0037", "0038", "0039", "0041", "0043",
          "0044"}},
        // Within the shear limit; no case found.
        {"pressure within the limit, case 0", 4.0f, 5.0f, 2.0f, 1.0f, 0.0f,
         {"0024", "0025", "0027", "0030", "0031", "0032", "0033", "0035", "0036", "0038", "0039", "0040", "0042",
          "0044"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearRecords();
        rw(2, 7, k.pe);
        rw(1, 8, 1.0f);
        rw(1, 64, 1.0f);
        rw(1, 61, 1.0f);
        rw(4, 48, 3.2f / k.shearLimit);
        rw(2, 20, k.slenderness);
        rw(2, 18, k.limit);
        c.governingCase = k.governing;
        run();
        EXPECT_EQ(codes(), k.expected);
        if (k.pe == 0.0f) {
            EXPECT_TRUE(record("B_RL0041").fields.empty());
        }
    }
}

// With the work pair filled the search is made again on it: the larger of
// both arrays per case, the first case on ties; the set-up's case is not used.
TEST_F(FixedAsmeTubePagesTest, GoverningCaseSearchChoosesTheCheckRecords) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> first, second;  // (load case, value) of W22 and W23
        const char* bending;
        const char* tube;
    };
    const Case cases[] = {
        {"largest in case 6", {{2, 3.0f}, {6, 9.0f}}, {{4, 8.0f}}, "B_RL0028", "B_RL0037"},
        // Case 4 is the first operating case: it has the operating records.
        {"largest in case 4 (second array)", {{2, 3.0f}, {6, 5.0f}}, {{4, 8.0f}}, "B_RL0028", "B_RL0037"},
        {"tie of cases 3 and 7: case 3", {{3, 8.0f}}, {{7, 8.0f}}, "B_RL0027", "B_RL0036"},
        {"nothing above 0: case 0", {{5, -4.0f}}, {{6, 0.0f}}, "B_RL0027", "B_RL0036"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearRecords();
        TSFXWK.pairFilled = true;
        // Element (g, s, k, S) at (g-1) + 4(s-1) + 8(k-1) + 104(S-1) + 1 for
        // group 1, front, result set 1.
        for (auto [n, v] : k.first) TSFXWK.cases(rtawork::BendingRatio)(1 + 8 * (n - 1)) = v;
        for (auto [n, v] : k.second) TSFXWK.cases(rtawork::ShearRatio)(1 + 8 * (n - 1)) = v;
        c.governingCase = 2.0f;  // the set-up's value, which the pair overrides
        run();
        EXPECT_EQ(emitted.at(2).code, k.bending);
        EXPECT_EQ(emitted.at(8).code, k.tube);
    }
}

// The marks of the bending, shear, tube tension and tube compression checks:
// the text beyond the allowable, blank within it, "-" when the check cannot
// be made; the bending and tension rows end with their verdict.
TEST_F(FixedAsmeTubePagesTest, CheckMarks) {
    struct Case {
        const char* what;
        float sigma, allowable;      // 2/10, 2/8
        float tau, tauAllowable;     // 2/48, 2/49
        float outer, inner, tubeAllowable;  // 2/50, 4/91, 2/14
        float stb1, stb2;            // 2/24, 2/25
        std::string bending, shear, tension, compression;
        std::string bendingVerdict, tensionVerdict;
        std::string shearVerdict, compressionVerdict;  // |tau| <= 2/49; |sigma t,min| <= max(2/24, 2/25)
    };
    const Case cases[] = {
        // The tension check takes the larger magnitude of the outer and inner
        // tube stresses: |-25| beyond 15.
        {"all beyond", -30.0f, 25.0f, -12.0f, 10.0f, 20.0f, -25.0f, 15.0f, 8.0f, 5.0f, TubesBendingMark,
         ShearMark, TubesTubeMark, TubesTubeMark, "FAIL", "FAIL",
         "FAIL", "FAIL"},
        {"all within", 20.0f, 25.0f, 9.0f, 10.0f, 10.0f, -12.0f, 15.0f, 13.0f, 5.0f, " ", " ", " ", " ", "OK",
         "OK", "OK", "OK"},
        // A compressive tube stress (-7, the less of 15 and -7) inside its
        // buckling allowable 8; 15 is within 15.
        {"compression within", 20.0f, 25.0f, 9.0f, 10.0f, 15.0f, -7.0f, 15.0f, 5.0f, 8.0f, " ", " ", " ",
         " ", "OK", "OK", "OK", "OK"},
        // Both tube stresses in tension (10 and 4): nothing to buckle, the
        // compression row is not checked.
        {"tubes in tension", 20.0f, 25.0f, 9.0f, 10.0f, 10.0f, 4.0f, 15.0f, 5.0f, 8.0f, " ", " ", " ", " ",
         "OK", "OK", "OK", "not checked"},
        {"no allowables", -30.0f, 0.0f, -12.0f, -1.0f, 20.0f, 5.0f, 0.0f, 0.0f, 0.0f, "-", "-", "-", "-",
         "not checked", "not checked", "not checked", "not checked"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearRecords();
        rw(2, 10, k.sigma);
        rw(2, 8, k.allowable);
        rw(2, 48, k.tau);
        rw(2, 49, k.tauAllowable);
        rw(2, 50, k.outer);
        rw(4, 91, k.inner);
        rw(2, 14, k.tubeAllowable);
        rw(2, 24, k.stb1);
        rw(2, 25, k.stb2);
        run();
        EXPECT_EQ(trimmed(field("B_RL0027", 0)), trimmed(k.bending));
        EXPECT_EQ(trimmed(field("B_RL0027", 3)), k.bendingVerdict);
        EXPECT_EQ(trimmed(field("B_RL0031", 12)), trimmed(k.shear));
        EXPECT_EQ(trimmed(field("B_RL0036", 2)), k.tensionVerdict);
        EXPECT_EQ(trimmed(field("B_RL0036", 3)), trimmed(k.tension));
        EXPECT_EQ(trimmed(field("B_RL0031", 15)), k.shearVerdict);
        EXPECT_EQ(trimmed(field("B_RL0044", 5)), k.compressionVerdict);
        EXPECT_EQ(trimmed(field("B_RL0044", 6)), trimmed(k.compression));
    }
}

// The magnitudes and allowables beside the marks, and the larger buckling
// allowable M2: 2/10 = -30, 2/8 = 25 print 30 and 25; 2/48 = -12 prints 12;
// the tube stresses 2/50 = 6 and 4/91 = -9 give sigma t,min = -9, printed
// with its magnitude 9 and M2 = 8 of 2/24 = 8, 2/25 = 5.
TEST_F(FixedAsmeTubePagesTest, CheckValues) {
    rw(2, 10, -30.0f);
    rw(2, 8, 25.0f);
    rw(2, 48, -12.0f);
    rw(2, 49, 10.0f);
    rw(2, 24, 8.0f);
    rw(2, 25, 5.0f);
    rw(2, 50, 6.0f);
    rw(4, 91, -9.0f);
    run();
    EXPECT_EQ(number("B_RL0027", 1), 30.0f);
    EXPECT_EQ(number("B_RL0027", 2), 25.0f);
    EXPECT_EQ(number("B_RL0031", 11), -12.0f);
    EXPECT_EQ(number("B_RL0031", 13), 12.0f);
    EXPECT_EQ(number("B_RL0031", 14), 10.0f);
    EXPECT_EQ(number("B_RL0044", 0), 6.0f);
    EXPECT_EQ(number("B_RL0044", 1), -9.0f);
    EXPECT_EQ(number("B_RL0044", 2), -9.0f);
    EXPECT_EQ(number("B_RL0044", 3), 9.0f);
    EXPECT_EQ(number("B_RL0044", 4), 8.0f);
    // sigma t,max: the larger magnitude of the outer (2/50 = 6) and inner
    // (4/91 = -9) tube stresses, 9, on the tension page, its check and the
    // joint load page.
    EXPECT_EQ(number("B_RL0035", 0), 6.0f);
    EXPECT_EQ(number("B_RL0035", 1), -9.0f);
    EXPECT_EQ(number("B_RL0035", 2), 9.0f);
    EXPECT_EQ(number("B_RL0036", 0), 9.0f);
    EXPECT_EQ(number("B_RL0038", 0), 9.0f);
    // No limit can be formed (no S, h or Do stored): the shear page that
    // checks prints the calculation's tau (2/48).
    EXPECT_EQ(field("B_RL0029", 7), "-");
    EXPECT_EQ(field("B_RL0029", 12), "-12 psi");
    // 2/7 = 0: the buckling allowable 2/24 of B_RL0042 (2/20 = 2/18 = 0).
    EXPECT_EQ(number("B_RL0042", 4), 8.0f);
}

// The shear stress of the calculation is (1/(4 mu)) (DL/h) |Pe| with DL the
// tube value (item 1168, else the layout's 4 Ap/Cp), whatever shear diameter
// the header shows: mu = 0.2, DL = 15.8031, h = 1.3125, Pe = -344.54 give
// 1.25 x 12.04046 x 344.54 = 5185.5, the stored 2/48. The limit 3.2 S mu h/Do
// = 3.2 x 20015 x 0.2 x 1.3125 / 22.5625 = 745.1 psi is above |Pe|: the page
// that needs no shear check.
TEST_F(FixedAsmeTubePagesTest, ShearFormulaPrintsTheDiameterOfTheCalculation) {
    c.tubeValue = 15.8031f;
    c.t2 = 22.5625f;
    rw(1, 8, 20015.0f);
    rw(1, 64, 0.2f);
    rw(1, 61, 1.3125f);
    rw(4, 48, 22.5625f);
    rw(2, 7, -344.54f);
    rw(2, 48, -5185.5f);
    run();
    EXPECT_EQ(field("B_RL0031", 8), "15.8031");
    EXPECT_EQ(number("B_RL0031", 9), 1.3125f);
    EXPECT_EQ(field("B_RL0030", 4), "22.5625 in");  // the header's shear diameter stays
    EXPECT_NEAR(number("B_RL0030", 7), 745.1f, 0.1f);
    EXPECT_EQ(field("B_RL0030", 12), "-5186 psi");
}

// The tube stress pages follow the stresses the calculation checks, at the
// extremes of the rule's Ft(x): Ft,1 = Ft,min (4/79) with sigma t,o (2/50),
// Ft,2 = Ft,max (4/93) with sigma t,i (4/91); never the chart's Fq (2/13),
// which only the buckling factor takes. Each row: Ps, xs, Pt, xt, Pe (or Q2
// and ao without one), Ft, xt, xs, sigma t.
TEST_F(FixedAsmeTubePagesTest, TubeStressesAtTheExtremesOfFt) {
    rw(2, 13, 2.7f);
    rw(4, 79, -0.5f);
    rw(4, 93, 3.0f);
    rw(2, 50, 6.0f);
    rw(4, 91, -9.0f);
    rw(2, 7, -2.0f);
    run();
    EXPECT_EQ(number("B_RL0032", 0), -0.5f);
    EXPECT_EQ(number("B_RL0032", 1), 3.0f);
    EXPECT_EQ(number("B_RL0033", 5), -0.5f);
    EXPECT_EQ(number("B_RL0033", 8), 6.0f);
    EXPECT_EQ(number("B_RL0033", 14), 3.0f);
    EXPECT_EQ(number("B_RL0033", 17), -9.0f);
    // Without an equivalent pressure the same factors and stresses.
    rw(2, 7, 0.0f);
    run();
    EXPECT_EQ(number("B_RL0032", 0), -0.5f);
    EXPECT_EQ(number("B_RL0032", 1), 3.0f);
    EXPECT_EQ(number("B_RL0034", 6), -0.5f);
    EXPECT_EQ(number("B_RL0034", 9), 6.0f);
    EXPECT_EQ(number("B_RL0034", 16), 3.0f);
    EXPECT_EQ(number("B_RL0034", 19), -9.0f);
}

// Joint values D, J1, J2 and M of B_RL0038 (fields 6 to 10 and 12):
// weld values 899 to 902 = 300, 600, 700, 200; (39,28) = 480 unless set to 0.
// Joint type 4 has code 2, type 1 (and 0) code 10. JL1(c, k) is word
// 53 + 10k + c, JL2(c, k) word 183 + 10k + c.
TEST_F(FixedAsmeTubePagesTest, JointValues) {
    struct Case {
        const char* what;
        float option;  // item 1054
        float type;    // TTJCOM word 23
        float governing;
        float given;   // MASTARR(39, 28)
        std::string d, j1;
        float j2, m;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        // Case 2 (not above 3): W11 = 300 with option 1; M = min(480, 300, 650, 520).
        {"option 1, case 2", 1.0f, 4.0f, 2.0f, 480.0f, "300", "650", 520.0f, 300.0f},
        // W12 = 600; M = min(480, 600, 650, 520) = 480.
        {"option 2, case 2", 2.0f, 4.0f, 2.0f, 480.0f, "600", "650", 520.0f, 480.0f},
        // D = 0 prints "-"; (39,28) = 0 too: M = min(1e6, 1e6, 650, 520) = 520.
        {"option 3, nothing given", 3.0f, 4.0f, 2.0f, 0.0f, "-", "650", 520.0f, 520.0f},
        // Case 5: W22 = 200; M = min(480, 200, 900, 950).
        {"option 2, case 5", 2.0f, 4.0f, 5.0f, 480.0f, "200", "900", 950.0f, 200.0f},
        // Case 5: W21 = 700; M = min(480, 700, 900, 950) = 480.
        {"option 1, case 5", 1.0f, 4.0f, 5.0f, 480.0f, "700", "900", 950.0f, 480.0f},
        // Case 0 reads case 1: JL1(2,1) = word 65 = 610, JL2(2,1) = word 195 = 0
        // (taken as 1e6); M = min(480, 300, 610, 1e6) = 300.
        {"case 0 is case 1", 1.0f, 4.0f, 0.0f, 480.0f, "300", "610", 0.0f, 300.0f},
        // Type 0 is type 1, code 10: JL1 word 83 = 410, JL2 word 213 = 430.
        {"type 0", 3.0f, 0.0f, 2.0f, 480.0f, "-", "410", 430.0f, 410.0f},
        // A type past the code map reads its table values as 0: J1 "-", J2 0,
        // M = min(480, 1e6, 1e6, 1e6).
        {"type 12", 3.0f, 12.0f, 2.0f, 480.0f, "-", "-", 0.0f, 480.0f},
        // A type past the map with nothing else: no allowable load at all, M
        // "-" and the check not made.
        {"all zero", 3.0f, 12.0f, 2.0f, 0.0f, "-", "-", 0.0f, nan},
        // A case no table keeps: J1 and J2 unknown, so M is unknown.
        {"case 14", 1.0f, 4.0f, 14.0f, 480.0f, "700", "-", nan, nan},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearRecords();
        TTJCOM(899) = 300.0f;
        TTJCOM(900) = 600.0f;
        TTJCOM(901) = 700.0f;
        TTJCOM(902) = 200.0f;
        TTJCOM(53 + 20 + 2) = 650.0f;   // JL1(2, 2)
        TTJCOM(183 + 20 + 2) = 520.0f;  // JL2(2, 2)
        TTJCOM(53 + 50 + 2) = 900.0f;   // JL1(2, 5)
        TTJCOM(183 + 50 + 2) = 950.0f;  // JL2(2, 5)
        TTJCOM(53 + 10 + 2) = 610.0f;   // JL1(2, 1)
        TTJCOM(53 + 20 + 10) = 410.0f;  // JL1(10, 2)
        TTJCOM(183 + 20 + 10) = 430.0f; // JL2(10, 2)
        TTJCOM(23) = k.type;
        INPARR(in::TubeJointOption) = k.option;
        MASTARR(comp::Baffles, col::JointAllowableLoad) = k.given;
        c.governingCase = k.governing;
        run();
        if (k.given > 0.0f) EXPECT_EQ(number("B_RL0038", 5), k.given);
        else EXPECT_EQ(field("B_RL0038", 5), "-");
        const std::string d = field("B_RL0038", 6);
        EXPECT_EQ(d.substr(0, d.find(' ')), k.d);
        const std::string j1 = field("B_RL0038", 7);
        EXPECT_EQ(j1.substr(0, j1.find(' ')), k.j1);
        if (std::isnan(k.j2)) EXPECT_EQ(field("B_RL0038", 8), "-");
        // A joint value of 0 is no limit: "-", as J1.
        else if (k.j2 > 0.0f) EXPECT_EQ(number("B_RL0038", 8), k.j2);
        else EXPECT_EQ(field("B_RL0038", 8), "-");
        if (std::isnan(k.m)) {
            EXPECT_EQ(field("B_RL0038", 9), "-");
            EXPECT_EQ(field("B_RL0038", 11), "-");
            EXPECT_EQ(field("B_RL0038", 12), "not checked");
        } else {
            EXPECT_EQ(number("B_RL0038", 9), k.m);
            EXPECT_EQ(number("B_RL0038", 11), k.m);
        }
        // The tube stresses and dimensions stored are 0: Wt = 0.
        EXPECT_EQ(field("B_RL0038", 10), "0 lbf");
    }
}

// While the work values are unfilled, Ps and Pt (V1, V2) are the governing
// case's as the stored set keeps them (1/54, 1/53); once filled, the work
// values. A set that was not restored prints "-" throughout and takes the
// pages its zeros would.
TEST_F(FixedAsmeTubePagesTest, UnfilledBlocksPrintADash) {
    rw(3, 30, 1.5f);
    rw(2, 7, 3.0f);
    rw(1, 54, 4.5f);
    rw(1, 53, 2.5f);
    run();
    EXPECT_EQ(number("B_RL0024", 1), 4.5f);   // Ps
    EXPECT_EQ(number("B_RL0024", 3), 2.5f);   // Pt
    EXPECT_EQ(number("B_RL0033", 0), 4.5f);
    EXPECT_EQ(number("B_RL0024", 0), 1.5f);

    TSFXWK.filled = true;
    TSFXWK.governing(1) = 12.5f;
    TSFXWK.governing(2) = 7.0f;
    run();
    EXPECT_EQ(number("B_RL0024", 1), 12.5f);
    EXPECT_EQ(number("B_RL0024", 3), 7.0f);
    EXPECT_EQ(number("B_RL0033", 0), 12.5f);
    EXPECT_EQ(number("B_RL0033", 9), 12.5f);

    c.restored = false;
    c.governingCase = std::nanf("");
    INPARR(in::TubeJointOption) = 1.0f;
    MASTARR(comp::Baffles, col::JointAllowableLoad) = 480.0f;
    run();
    // Nothing restored forms no shear limit: the page of the shear check.
    EXPECT_EQ(codes(), (Codes{"0024", "0026", "0027", "0029", "0031", "0032", "0034", "0035", "0036", "0038",
                              "0039", "0041", "0042", "0044"}));
    EXPECT_EQ(field("B_RL0024", 0), "-");
    EXPECT_EQ(field("B_RL0026", 4), "-");
    for (std::size_t i : {0u, 2u}) EXPECT_EQ(field("B_RL0027", i), "-");
    EXPECT_EQ(field("B_RL0031", 12), "-");
    // The weld value of an unknown case is unknown, and so is M.
    EXPECT_EQ(field("B_RL0038", 6), "-");
    EXPECT_EQ(field("B_RL0038", 9), "-");
    EXPECT_EQ(field("B_RL0044", 5), "not checked");
    EXPECT_EQ(field("B_RL0044", 6), "-");
}

// Three page headings, none between the records; the counter moves between
// 0 and 1 after eleven of the records, so it ends where it did not start.
TEST_F(FixedAsmeTubePagesTest, Paging) {
    rw(2, 7, 10.0f);
    c.pageCounter = 0;
    run();
    EXPECT_EQ(c.pageCounter, 1);
    const std::string text = test::readFile(job.path() / "FXTB.RVO");
    std::size_t breaks = 0;
    for (std::size_t at = text.find(test::PageBreak); at != std::string::npos; at = text.find(test::PageBreak, at + 1))
        ++breaks;
    EXPECT_EQ(breaks, 3u);
    c.pageCounter = 1;
    run();
    EXPECT_EQ(c.pageCounter, 0);
}

}  // namespace
}  // namespace pyrle
