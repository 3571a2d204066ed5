// The saddle stress pages of the Division 2 rules and the EN 13445 saddle
// pages, through the page recorder: the record order and choices at their
// boundaries, the texts and labels, the moment divisor and the dashes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/shells/section_store.h"
#include "data/input.h"
#include "data/master.h"
#include "data/nozzle_load_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/saddle_records.h"
#include "data/words.h"
#include "data/voctxt.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "output/unit_table.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "services/result_store.h"
#include "support/field_record.h"

namespace pyrle {
namespace {

namespace sadres = spsadres;

struct SaddlePagesEmitted {
    std::string code;
    std::vector<std::string> fields;
};

class SaddlePagesTest : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        ResetPageEmitter();
        RUNCTL.reportOff = 0;
        OUTUNI(1);
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            emitted.push_back(SaddlePagesEmitted{std::string(code), RecordFields(record)});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        RUNFLG.RTFFLAG = 0;
        SectionTest::TearDown();
    }
    static void w(int word, float v) { SADRES.w(word) = v; }
    std::vector<std::string> codes() const {
        std::vector<std::string> c;
        for (const SaddlePagesEmitted& e : emitted) c.push_back(e.code);
        return c;
    }
    const SaddlePagesEmitted& record(const std::string& code) const {
        for (const SaddlePagesEmitted& e : emitted)
            if (e.code == code) return e;
        static const SaddlePagesEmitted none;
        ADD_FAILURE() << code << " was not emitted";
        return none;
    }
    bool has(const std::string& code) const {
        for (const SaddlePagesEmitted& e : emitted)
            if (e.code == code) return true;
        return false;
    }
    // A plain shell between its heads: Rm 20, L 160 (= 8 Rm), t 0.5, no wear
    // plate, both saddles at a/Rm 0.5.
    static void plainShell() {
        w(sadres::ShellWallLessAllowance, 0.5f);
        w(sadres::MeanRadius, 20.0f);
        w(sadres::ShellLength, 160.0f);
        w(sadres::EightMeanRadii, 160.0f);
        w(sadres::DistanceRatio, 0.5f);
        w(sadres::DistanceRatio + 1, 0.5f);
        w(sadres::ShellAllowable, 20000.0f);
        w(sadres::HornAllowable, 25000.0f);
        w(sadres::StiffenerItem, 1.0f);
    }

    std::vector<SaddlePagesEmitted> emitted;
};

TEST_F(SaddlePagesTest, PlainShellRecordOrderWithDashesForTheMissingWearPlate) {
    plainShell();
    B_DOSADL("DO ");
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_NP0001", "B_NP0002", "B_NP0003", "B_NP0004", "B_NP0007",
                                                 "B_NP0010", "B_NP0012", "B_NP0016", "B_NP0017", "B_NP0021",
                                                 "B_NP0013", "B_NP0014", "B_NP0015"}));
    const SaddlePagesEmitted& data = record("B_NP0001");
    ASSERT_EQ(data.fields.size(), 27u);
    EXPECT_EQ(data.fields[9], "-");   // tr
    EXPECT_EQ(data.fields[10], "-");  // wear-plate width
    EXPECT_EQ(data.fields[26], "-");  // theta1
    // L equal to 8 Rm: the long-shell formula, no star.
    const SaddlePagesEmitted& horn = record("B_NP0017");
    ASSERT_EQ(horn.fields.size(), 15u);
    EXPECT_EQ(horn.fields[0], "sigma7 = -Q/(4*t*(b+x1+x2))-3*K7*Q/(2*t**2)");
    EXPECT_EQ(horn.fields[1], "(4.15.24)");
    EXPECT_EQ(horn.fields[10], " ");
    // The head shear words are 0: dashes; the block's shear words print.
    const SaddlePagesEmitted& shear = record("B_NP0010");
    ASSERT_EQ(shear.fields.size(), 9u);
    EXPECT_EQ(shear.fields[5], "-");
    EXPECT_EQ(shear.fields[6], "-");
    EXPECT_EQ(shear.fields[7], "-");
    EXPECT_EQ(shear.fields[8], "-");  // no head value formed, no verdict
}

// The allowables S and Sr of the design data print as the stress tables of
// the later pages do, in whole psi: 20000.4 as 20000, 18000.6 as 18001.
TEST_F(SaddlePagesTest, AllowablesPrintAsTheStressTables) {
    plainShell();
    w(sadres::ShellAllowable, 20000.4f);
    w(sadres::PlateAllowablePrinted, 18000.6f);
    B_DOSADL("DO ");
    const SaddlePagesEmitted& data = record("B_NP0001");
    ASSERT_EQ(data.fields.size(), 27u);
    EXPECT_EQ(data.fields[5].substr(0, 6), "20000 ");
    EXPECT_EQ(data.fields[7].substr(0, 6), "18001 ");
}

TEST_F(SaddlePagesTest, ShellStiffenerChoicesAtTheirBoundaries) {
    struct Case {
        float stiffener, ratio1, ratio2;
        const char* longitudinal;
        const char* shear;
        const char* horn;  // "" none
    };
    // a/Rm of exactly 0.5 counts as near the head; a ring in the saddle plane
    // decides before the ratios.
    const Case cases[] = {
        {1.0f, 0.5f, 0.5f, "B_NP0004", "B_NP0010", "B_NP0017"},
        {0.0f, 0.51f, 0.6f, "B_NP0005", "B_NP0009", "B_NP0017"},
        {1.0f, 0.6f, 0.5f, "B_NP0006", "B_NP0010", "B_NP0017"},
        {1.0f, 0.5f, 0.6f, "B_NP0006", "B_NP0010", "B_NP0017"},
        {2.0f, 0.6f, 0.6f, "B_NP0004", "B_NP0008", "B_NP0019"},
        {3.0f, 0.6f, 0.6f, "B_NP0005", "B_NP0009", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stiffener << " " << c.ratio1 << " " << c.ratio2);
        emitted.clear();
        SADRES = {};
        plainShell();
        w(sadres::StiffenerItem, c.stiffener);
        w(sadres::DistanceRatio, c.ratio1);
        w(sadres::DistanceRatio + 1, c.ratio2);
        B_DOSADL("DO ");
        const std::vector<std::string> all = codes();
        ASSERT_EQ(all.size(), std::string(c.horn).empty() ? 12u : c.stiffener == 2.0f ? 14u : 13u);
        EXPECT_EQ(all[3], c.longitudinal);
        EXPECT_EQ(all[5], c.shear);
        // The horn or ring pages stand between the lengths and the splitting force.
        EXPECT_EQ(all[7], "B_NP0016");
        if (std::string(c.horn).empty()) EXPECT_EQ(all[8], "B_NP0021");
        else EXPECT_EQ(all[8], c.horn);
    }
}

TEST_F(SaddlePagesTest, RingWithoutRingDataPrintsDashesForItsStresses) {
    plainShell();
    w(sadres::StiffenerItem, 2.0f);
    w(sadres::BottomAllowable, 20000.0f);
    w(sadres::RingAllowable, 16000.0f);
    B_DOSADL("DO ");
    const SaddlePagesEmitted& ring = record("B_NP0020");
    ASSERT_EQ(ring.fields.size(), 13u);
    // Stresses and verdicts not formed without the ring.
    for (int k : {1, 2, 4, 5, 6, 8, 9, 10, 12}) EXPECT_EQ(ring.fields[static_cast<std::size_t>(k)], "-") << k;
    EXPECT_EQ(ring.fields[3], "20000");
    EXPECT_EQ(ring.fields[7], "25000");  // 1.25 x 20000, of the shell
    EXPECT_EQ(ring.fields[11], "-");     // the ring's allowable comes with its section
    // The ring's material, allowable and section print "-" as well; the
    // shell's material and S stand.
    const SaddlePagesEmitted& data = record("B_NP0019");
    ASSERT_EQ(data.fields.size(), 11u);
    for (std::size_t k = 1; k < data.fields.size(); ++k) {
        if (k != 3) {
            EXPECT_EQ(data.fields[k], "-") << k;
        }
    }

    emitted.clear();
    w(sadres::RingAreaUsed, 12.0f);  // with a ring area the stresses print as held
    w(sadres::RingStressShell, -150.0f);
    w(sadres::RingFibreDistanceC1, 2.5f);
    B_DOSADL("DO ");
    EXPECT_EQ(record("B_NP0020").fields[5], "-150");
    EXPECT_EQ(record("B_NP0020").fields[8], "OK");      // 150 <= 25000
    EXPECT_EQ(record("B_NP0020").fields[11], "20000");  // 1.25 x 16000
    EXPECT_EQ(record("B_NP0019").fields[7], "2.5000 in");  // c1, four decimals like the other lengths
    EXPECT_EQ(record("B_NP0019").fields[4], "0.0000 in");
}

TEST_F(SaddlePagesTest, HornTextsWithAWearPlateByLengthAndPlateThickness) {
    struct Case {
        float length, plate;
        const char* label;
        const char* subscript;
        const char* star;
    };
    // t 0.5: 2 t = 1.0; 8 Rm = 160.
    const Case cases[] = {
        {160.0f, 1.01f, "(4.15.30)", "1", " "},
        {160.0f, 1.0f, "(4.15.27)", "r", " "},
        {159.9f, 1.01f, "(4.15.31)", "1", "*"},
        {159.9f, 1.0f, "(4.15.28)", "r", "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        emitted.clear();
        SADRES = {};
        plainShell();
        w(sadres::ShellLength, c.length);
        w(sadres::WearPlateThickness, c.plate);
        B_DOSADL("DO ");
        ASSERT_FALSE(has("B_NP0017"));
        const SaddlePagesEmitted& horn = record("B_NP0018");
        ASSERT_EQ(horn.fields.size(), 16u);
        EXPECT_EQ(horn.fields[1], c.label);
        EXPECT_EQ(horn.fields[10], c.subscript);
        EXPECT_EQ(horn.fields[11], c.star);
        EXPECT_NE(record("B_NP0001").fields[9], "-");  // tr prints
    }
    emitted.clear();
    SADRES = {};
    plainShell();
    w(sadres::ShellLength, 159.9f);
    B_DOSADL("DO ");
    EXPECT_EQ(record("B_NP0017").fields[0], "sigma7* = -Q/(4*t*(b+x1+x2))-12*K7*Q*Rm/(L*t**2)");
    EXPECT_EQ(record("B_NP0017").fields[10], "*");
}

// The horn's verdict closes its line: FAIL when either saddle's sigma7 is above
// 1.25 S in magnitude (warning 840's rule), on both horn pages. E5 before its
// saddles carried the governing load in Zick's check: -27925 psi against
// 1.25 x 20015 = 25019 psi at saddle 1 failed, saddle 2's -21862 passed.
TEST_F(SaddlePagesTest, HornVerdictOnItsLine) {
    struct Case {
        float horn1, horn2, plate;
        const char* verdict;
    };
    const Case cases[] = {
        {-27925.0f, -21862.0f, 0.0f, "FAIL"},  // E5, saddle 1 above 25019
        {-21862.0f, -27925.0f, 0.0f, "FAIL"},  // saddle 2 alone
        {-25019.0f, -25019.0f, 0.0f, "OK"},    // at the allowable passes
        {-4440.0f, -3476.0f, 0.3125f, "OK"},   // E5 with its wear plate
        {-26000.0f, 0.0f, 0.3125f, "FAIL"},    // the plated page too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.horn1) + " " + std::to_string(c.horn2));
        emitted.clear();
        SADRES = {};
        plainShell();
        w(sadres::HornAllowable, 25019.0f);
        w(sadres::HornUsed, c.horn1);
        w(sadres::HornUsed + 1, c.horn2);
        w(sadres::WearPlateThickness, c.plate);
        B_DOSADL("DO ");
        const SaddlePagesEmitted& horn = record(c.plate > 0.0f ? "B_NP0018" : "B_NP0017");
        ASSERT_FALSE(horn.fields.empty());
        EXPECT_EQ(horn.fields.back(), c.verdict);
    }
}

// The sigma6 line prints the allowable check 839 holds it to: min(S, Sr), the
// wear plate's allowable where it is the lower (S 20000, Sr 17100 -> 17100), on
// the bare-shell page and the plated one alike.
TEST_F(SaddlePagesTest, Sigma6LinePrintsTheAllowableItsCheckUses) {
    for (const float plate : {0.0f, 0.3125f}) {
        SCOPED_TRACE(plate);
        emitted.clear();
        SADRES = {};
        plainShell();
        w(sadres::WearPlateThickness, plate);
        w(sadres::WearPlateAllowable, 17100.0f);
        w(sadres::BottomAllowable, 17100.0f);
        B_DOSADL("DO ");
        const SaddlePagesEmitted& horn = record(plate > 0.0f ? "B_NP0018" : "B_NP0017");
        // After the sigma6 allowable: its verdict, (the plated page's subscript,)
        // the mark, sigma7 of both saddles, its allowable and the verdict.
        const std::size_t after = plate > 0.0f ? 8u : 7u;
        ASSERT_GT(horn.fields.size(), after);
        EXPECT_EQ(horn.fields[horn.fields.size() - after], "17100");
    }
}

// Every stress row of the Division 2 pages ends with its verdict from the
// values printed on it. Shell S 20015, E 0.85: S*E = 17012.75; Sc 25622 (18000
// in the last case), a compressive stress against min(S, Sc), printed; shear
// 0.8 S = 16012; wear plate Sr 15000: the bottom stress takes min(S, Sr).
TEST_F(SaddlePagesTest, EveryStressRowEndsWithItsVerdict) {
    struct Case {
        const char* what;
        float sigma1, tau, sigma6;
        const char* longitudinal;  // verdict of the first longitudinal row
        const char* shear;
        const char* bottom;
        float Sc = 25622.0f;
        const char* compressiveAllowable = "20015";  // min(S, Sc) as printed
    };
    const Case cases[] = {
        {"all within", 13852.0f, 4018.0f, -248.0f, "OK", "OK", "OK"},
        // 17100 tensile > S*E 17013; tau 16100 > 16012; |-16000| > min(S, Sr) 15000
        {"each above", 17100.0f, 16100.0f, -16000.0f, "FAIL", "FAIL", "FAIL"},
        // compressive -20000: above S*E, but |s| 20000 <= min(S, Sc) = S 20015
        {"compressive within S and Sc", -20000.0f, 0.0f, 0.0f, "OK", "OK", "OK"},
        {"compressive above Sc", -26000.0f, 0.0f, 0.0f, "FAIL", "OK", "OK"},
        // |-21000| <= Sc 25622 but > S 20015: Sc does not lift the allowable above S
        {"compressive above S within Sc", -21000.0f, 0.0f, 0.0f, "FAIL", "OK", "OK"},
        // Sc 18000 below S: |-19000| <= S but > Sc
        {"compressive above Sc within S", -19000.0f, 0.0f, 0.0f, "FAIL", "OK", "OK", 18000.0f, "18000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emitted.clear();
        SADRES = {};
        plainShell();
        w(sadres::DistanceRatio, 0.6f);  // away from the heads: tau2's page
        w(sadres::DistanceRatio + 1, 0.6f);
        w(sadres::TensionAllowable, 17012.75f);
        w(sadres::CompressiveAllowable, c.Sc);
        w(sadres::ShearAllowable, 16012.0f);
        w(sadres::ShellAllowable, 20015.0f);
        w(sadres::BottomAllowable, 15000.0f);
        w(sadres::Sigma3, c.sigma1);  // the first row of the table
        w(sadres::ShearAwayFromHead + 1, c.tau);
        w(sadres::Sigma6 + 1, c.sigma6);
        B_DOSADL("DO ");
        const SaddlePagesEmitted& lon = record("B_NP0007");
        ASSERT_EQ(lon.fields.size(), 22u);  // the membrane stress and its unit, then 4 rows of 5
        EXPECT_EQ(lon.fields[5], c.compressiveAllowable);
        EXPECT_EQ(lon.fields[6], c.longitudinal);
        for (std::size_t row : {1u, 2u, 3u}) EXPECT_EQ(lon.fields[6 + 5 * row], "OK") << row;
        const SaddlePagesEmitted& shear = record("B_NP0009");
        ASSERT_EQ(shear.fields.size(), 5u);
        EXPECT_EQ(shear.fields[4], c.shear);
        const SaddlePagesEmitted& horn = record("B_NP0017");
        EXPECT_EQ(horn.fields[8], "15000");  // the allowable the row is checked against
        EXPECT_EQ(horn.fields[9], c.bottom);
    }
    // The head rows: each saddle's formed value against its own allowable
    // (1.25 Sh = 25019); saddle 2's head stress 26000 fails.
    emitted.clear();
    SADRES = {};
    plainShell();
    w(sadres::FrontCoverType, 3.0f);
    w(sadres::HeadStressPrinted, 900.0f);
    w(sadres::HeadStressPrinted + 1, 26000.0f);
    w(sadres::HeadStressAllowable, 25019.0f);
    w(sadres::HeadStressAllowable + 1, 25019.0f);
    B_DOSADL("DO ");
    EXPECT_EQ(record("B_NP0011").fields.back(), "FAIL");
}

TEST_F(SaddlePagesTest, HeadStressTextByTheHeadTypeAtSaddleOne) {
    struct Case {
        float type, stress1, stress2;
        const char* label;  // "" no page
    };
    const Case cases[] = {
        {2.0f, 900.0f, 0.0f, "(4.15.18)"},
        {3.0f, 0.0f, -5.0f, "(4.15.17)"},
        {4.0f, 900.0f, 900.0f, ""},
        {2.0f, 0.0f, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        emitted.clear();
        SADRES = {};
        plainShell();
        w(sadres::FrontCoverType, c.type);
        w(sadres::HeadStressPrinted, c.stress1);
        w(sadres::HeadStressPrinted + 1, c.stress2);
        w(sadres::HeadStressAllowable, 30000.0f);
        B_DOSADL("DO ");
        if (std::string(c.label).empty()) {
            EXPECT_FALSE(has("B_NP0011"));
            continue;
        }
        const SaddlePagesEmitted& head = record("B_NP0011");
        ASSERT_EQ(head.fields.size(), 7u);
        EXPECT_EQ(head.fields[1], c.label);
        EXPECT_EQ(head.fields[0], c.type == 2.0f ? "K4*Q/(Rm*th)+(P*Ri/(2*th))*(Ri/h2)" : "K4*Q/(Rm*th)+P*Ri/(2*th)");
        // Values not above 0 print "-".
        EXPECT_EQ(head.fields[3], c.stress1 > 0.0f ? "900" : "-");
        EXPECT_EQ(head.fields[4], "-");
        EXPECT_EQ(head.fields[5], "30000");
    }
}

TEST_F(SaddlePagesTest, MomentsInThousandsOutsideUsUnitsAndTheDivisionText) {
    const std::int64_t at = vocOffset(BVOS_LAYOUT, 1, 118);
    setPadded(VOCTXT.BVOS.area.c + at - 1, static_cast<std::size_t>(BVOS_LAYOUT[0].width),
              "DIV2 ASME Section VIII Division 2 - rules for saddles");
    INPARR(in::AsmeDivision) = 1.6f;  // nearest whole number 2: text 118
    plainShell();
    w(sadres::MomentAtSaddle, 250000.0f);
    w(sadres::MomentAtMidspan + 1, -3000.0f);
    w(sadres::HornMoment, 12000.0f);
    w(sadres::FrontOverhangMoment, 31197.0f);  // the front overhang, already within M1
    NZLWRK.units = 1;
    B_DOSADL("DO ");
    EXPECT_EQ(record("B_NP0001").fields[0], "DIV2 ASME Section VIII Division 2");  // the first 33 characters
    EXPECT_EQ(record("B_NP0002").fields[9], "250000");
    EXPECT_EQ(record("B_NP0002").fields[15], "31197 lbf*in");
    EXPECT_EQ(record("B_NP0012").fields[1], "12000");

    emitted.clear();
    NZLWRK.units = 2;
    OUTUNI(2);
    B_DOSADL("DO ");
    EXPECT_EQ(record("B_NP0002").fields[9], "250");  // 250000 / 1000
    EXPECT_EQ(record("B_NP0002").fields[13], "-3");
    EXPECT_EQ(record("B_NP0002").fields[15], "31 N*m");
    EXPECT_EQ(record("B_NP0012").fields[1], "12");
    EXPECT_EQ(SADRES.w(sadres::MomentAtSaddle), 250000.0f);  // the block keeps its value
}

// The EN pages read the stored first support.
class EnSaddlePagesTest : public SaddlePagesTest {
protected:
    void SetUp() override {
        SaddlePagesTest::SetUp();
        RUNSET(run::DesignPass) = 1.0f;
    }
    static void word(int record, int word, float v) { COMPRSLT.B(word, record) = v; }
    static void store() {
        std::int64_t status = 0;
        DSKIO(2, 1, 4, 47, status);
        COMPRSLT.A = {};
    }
};

TEST_F(EnSaddlePagesTest, NeverStoredSupportGivesNoPage) {
    B_DOENGL("DO ");
    EXPECT_TRUE(emitted.empty());
}

TEST_F(EnSaddlePagesTest, TextsAtTheirBoundariesAndTheShortLoadPage) {
    word(3, 95, 424.0f);   // D/ea at its limit: (16.14-16)
    word(3, 98, 0.5f);     // alpha K at 0.5: (16.14-19)
    word(4, 71, 12.0f);    // 8.7 SQRT(R/ea) equal to L/R: (16.8-30)
    word(4, 72, 12.0f);
    word(4, 70, 45000.0f);
    word(4, 87, 67500.0f);
    store();
    B_DOENGL("DO ");
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_EN0038", "B_EN0039", "B_EN0040", "B_EN0041", "B_EN0042",
                                                 "B_EN0043", "B_EN0044", "B_EN0045", "B_EN0046", "B_EN0047",
                                                 "B_EN0109", "B_EN0049"}));
    const SaddlePagesEmitted& allow = record("B_EN0041");
    ASSERT_EQ(allow.fields.size(), 18u);
    EXPECT_EQ(allow.fields[10], "0.83/(SQRT(1+0.005*D/ea))");
    EXPECT_EQ(allow.fields[11], "(16.14-16)");
    EXPECT_EQ(allow.fields[15], "(1-0.4123/((alpha*K)**(0.6)))/1.5");
    EXPECT_EQ(allow.fields[16], "(16.14-19)");

    const SaddlePagesEmitted& inter = record("B_EN0049");
    ASSERT_EQ(inter.fields.size(), 43u);
    EXPECT_EQ(inter.fields[2], "0.75*Pi*R*ea*E*(ea/R)**1.25/1.5*");  // points, not commas; the wall ea
    EXPECT_EQ(inter.fields[3], "(16.8-30)");
    EXPECT_EQ(inter.fields[4], "SQRT((R/L)*(1+42*(R/L)**3*(ea/R)**1.5))");

    // Without the shell's own stress and allowable (r4 w2 of 0) that term
    // shows "-" on both pages, not 0.
    const SaddlePagesEmitted& ratios = record("B_EN0042");
    ASSERT_EQ(ratios.fields.size(), 5u);
    EXPECT_EQ(ratios.fields[0], "-");
    EXPECT_EQ(ratios.fields[1], "-");
    for (std::size_t k : {8u, 9u, 11u, 12u}) EXPECT_EQ(inter.fields[k], "-") << k;

    // Without a wear plate the load page prints "-" for its four values and
    // the width's verdict, and the smallest allowable load twice.
    const SaddlePagesEmitted& load = record("B_EN0109");
    ASSERT_EQ(load.fields.size(), 18u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(load.fields[static_cast<std::size_t>(k)], "-") << k;
    EXPECT_EQ(load.fields[12], "45000");
    EXPECT_EQ(load.fields[13], "45000");
    EXPECT_EQ(record("B_EN0045").fields.size(), 27u);
    EXPECT_EQ(record("B_EN0047").fields.size(), 21u);
}

TEST_F(EnSaddlePagesTest, OtherSideOfTheBoundariesWithAWearPlate) {
    word(1, 22, 0.375f);  // wear plate: the longer load page
    word(3, 95, 424.5f);
    word(3, 98, 0.4999f);
    word(4, 71, 12.0f);
    word(4, 72, 11.99f);
    word(4, 70, 45000.0f);
    word(4, 87, 67500.0f);
    word(4, 85, 0.25f);
    store();
    B_DOENGL("DO ");
    const SaddlePagesEmitted& allow = record("B_EN0041");
    EXPECT_EQ(allow.fields[10], "0.7/(SQRT(0.1+0.005*D/ea))");
    EXPECT_EQ(allow.fields[11], "(16.14-17)");
    EXPECT_EQ(allow.fields[15], "0.75*alpha*K/1.5");
    EXPECT_EQ(allow.fields[16], "(16.14-18)");
    const SaddlePagesEmitted& inter = record("B_EN0049");
    EXPECT_EQ(inter.fields[2], "(0.25*Pi*R*ea*E*(ea/R)**1.5)/1.5");
    EXPECT_EQ(inter.fields[3], "(16.8-31)");
    EXPECT_EQ(inter.fields[4], " ");  // text D blank
    const SaddlePagesEmitted& load = record("B_EN0109");
    ASSERT_EQ(load.fields.size(), 18u);
    EXPECT_EQ(load.fields[4], "0.25");
    EXPECT_EQ(load.fields[12], "67500");  // 1.5 x the smallest load
}

// The EN check rows end with their verdicts: E3's values pass (midspan 13556
// against E x S 17013 psi, ratios 0.2874/0.1756 <= 1, Fi 11322/8942 against the
// 1.5 x 19543 = 29315 lbf of the wear plate, sums 0.1592/0.1125 <= 1, width
// 7.625 >= 7.6157 in); each second case oversteps by a little.
TEST_F(EnSaddlePagesTest, CheckRowsEndWithTheirVerdicts) {
    struct Case {
        const char* what;
        float midspan2, ratio2, load2, sum2, width;
        const char* midspan;
        const char* ratio;
        const char* load;
        const char* sum;
        const char* widthVerdict;
    };
    const Case cases[] = {
        {"E3", 10247.0f, 0.1756f, 8942.0f, 0.1125f, 7.625f, "OK", "OK", "OK", "OK", "OK"},
        {"over", 17100.0f, 1.02f, 29400.0f, 1.05f, 7.5f, "FAIL", "FAIL", "FAIL", "FAIL", "not met"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emitted.clear();
        COMPRSLT = {};
        word(1, 22, 0.3125f);  // a wear plate
        word(3, 87, 13556.0f);
        word(3, 88, c.midspan2);
        word(3, 89, 17013.0f);
        word(4, 2, 0.0f);
        word(4, 3, 0.2874f);
        word(4, 4, c.ratio2);
        word(3, 67, 11322.0f);
        word(3, 68, c.load2);
        word(4, 70, 19543.0f);
        word(4, 87, 29315.0f);
        word(4, 53, 0.1592f);
        word(4, 54, c.sum2);
        word(4, 73, 140736.0f);  // the interaction's shear and axial limits
        word(4, 74, 555566.0f);
        word(4, 83, 7.6157f);
        word(4, 84, c.width);
        store();
        B_DOENGL("DO ");
        const SaddlePagesEmitted& mid = record("B_EN0040");
        ASSERT_GE(mid.fields.size(), 6u);
        EXPECT_EQ(mid.fields[2], "OK");
        EXPECT_EQ(mid.fields[5], c.midspan);
        EXPECT_EQ(record("B_EN0042").fields.back(), c.ratio);
        const SaddlePagesEmitted& load = record("B_EN0109");
        ASSERT_EQ(load.fields.size(), 18u);
        EXPECT_EQ(load.fields[3], c.widthVerdict);
        EXPECT_EQ(load.fields[12], "29315");
        EXPECT_EQ(load.fields[17], c.load);
        const SaddlePagesEmitted& inter = record("B_EN0049");
        ASSERT_EQ(inter.fields.size(), 43u);
        EXPECT_EQ(inter.fields[36], "OK");
        EXPECT_EQ(inter.fields[42], c.sum);
    }
}

// A support whose check never ran (no limits formed) leaves the cleared sums
// of 0, which would read as a pass: values and verdict are "-".
TEST_F(EnSaddlePagesTest, AnInteractionNeverWorkedHasNoVerdict) {
    word(4, 53, 0.0f);
    word(4, 74, 555566.0f);  // one limit alone does not make the check
    store();
    B_DOENGL("DO ");
    const SaddlePagesEmitted& inter = record("B_EN0049");
    ASSERT_EQ(inter.fields.size(), 43u);
    for (int f : {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42}) EXPECT_EQ(inter.fields[f], "-") << f;
}

TEST_F(EnSaddlePagesTest, RichTextPutsIdentifiersAndTheLabelAfterTextD) {
    word(3, 95, 100.0f);
    word(3, 98, 0.2f);
    word(4, 71, 10.0f);
    word(4, 72, 11.0f);
    store();
    RUNFLG.RTFFLAG = 1;
    B_DOENGL("DO ");
    const SaddlePagesEmitted& allow = record("B_EN0041");
    EXPECT_EQ(allow.fields[10], "EQUATION00391");
    EXPECT_EQ(allow.fields[11], "(16.14-16)");
    EXPECT_EQ(allow.fields[15], "EQUATION00393");
    const SaddlePagesEmitted& inter = record("B_EN0049");
    EXPECT_EQ(inter.fields[2], "EQUATION00395");
    EXPECT_EQ(inter.fields[3], "EQUATION00396");
    EXPECT_EQ(inter.fields[4], "(16.8-30)");
}

// Under the ASME codes the saddle sizing stores its bolt values over record 3
// words 52 to 59 (here what it leaves: Fb 0, W/2 5819, the bolt yield
// 35969). D and L then come from the check's words that stand: D = (D + ea)
// - ea = 24.375 - 0.375 = 24.0 in, L = (L/D) D = 10 x 24 = 240 in; W is the
// Master Array's 11638 lbf. Under EN 13445 the check's own words print. A
// check without a diameter prints "-" for D and L.
TEST_F(EnSaddlePagesTest, DesignDataUnderAsmeFromTheWordsTheSizingLeaves) {
    word(3, 52, 0.0f);
    word(3, 55, 5819.0f);
    word(3, 57, 35969.0f);
    word(3, 82, 0.375f);
    word(3, 83, 10.0f);
    word(3, 90, 24.375f);
    cells::FullWeight() = 11638.0f;
    store();
    DesignCodeSpec() = 1.0f;
    B_DOENGL("DO ");
    const SaddlePagesEmitted asme = record("B_EN0038");
    ASSERT_EQ(asme.fields.size(), 24u);
    // Lengths print four decimals like the thickness beside them.
    EXPECT_EQ(asme.fields[0].rfind("24.0000 ", 0), 0u) << asme.fields[0];   // D
    EXPECT_EQ(asme.fields[1].rfind("240.0000 ", 0), 0u) << asme.fields[1];  // L
    EXPECT_EQ(asme.fields[5].rfind("11638 ", 0), 0u) << asme.fields[5];  // W
    EXPECT_EQ(asme.fields[2].rfind("0.3750 ", 0), 0u) << asme.fields[2];  // ea

    emitted.clear();
    word(3, 90, 0.375f);  // D + ea = ea: no diameter
    store();
    B_DOENGL("DO ");
    EXPECT_EQ(record("B_EN0038").fields[0], "-");
    EXPECT_EQ(record("B_EN0038").fields[1], "-");

    // An EN job: the words 52, 57 and 55 are the check's D, L and W.
    emitted.clear();
    word(3, 52, 24.0f);
    word(3, 55, 11638.0f);
    word(3, 57, 240.0f);
    cells::FullWeight() = 0.0f;
    store();
    DesignCodeSpec() = 4.0f;
    B_DOENGL("DO ");
    const SaddlePagesEmitted en = record("B_EN0038");
    ASSERT_EQ(en.fields.size(), 24u);
    EXPECT_EQ(en.fields[0].rfind("24", 0), 0u) << en.fields[0];
    EXPECT_EQ(en.fields[1].rfind("240", 0), 0u) << en.fields[1];
    EXPECT_EQ(en.fields[5].rfind("11638", 0), 0u) << en.fields[5];
}

// The pressure of the check prints with the places its stresses use: 150.6806
// psi, and 150.6806 psi = 1.0389 N/mm2 in an SI job (not "1"). The pressure
// column of the load-limit rows (nu, K1 and sigma,all tables) keeps four places
// in SI too (1.0389, not 1.04), two in psi.
TEST_F(EnSaddlePagesTest, PressureOfTheCheckKeepsItsPlacesInEitherUnitSystem) {
    const struct {
        int units;
        float P;
        const char* printed;
        const char* column;
    } cases[] = {{1, 150.6806f, "150.6806 ", "150.68"}, {2, 1.0389f, "1.0389 ", "1.0389"}, {2, 1.0f, "1 ", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        emitted.clear();
        word(4, 69, c.P);
        store();
        OUTUNI(c.units);
        B_DOENGL("DO ");
        const SaddlePagesEmitted data = record("B_EN0038");
        ASSERT_EQ(data.fields.size(), 24u);
        EXPECT_EQ(data.fields[9].rfind(c.printed, 0), 0u) << data.fields[9];
        // The rows with pressure: nu (fields 19, 23), K1 (5, 13), sigma,all (5, 15).
        const struct {
            const char* code;
            std::size_t size, first, second;
        } tables[] = {{"B_EN0045", 27, 19, 23}, {"B_EN0046", 17, 5, 13}, {"B_EN0047", 21, 5, 15}};
        for (const auto& t : tables) {
            const SaddlePagesEmitted& rows = record(t.code);
            ASSERT_EQ(rows.fields.size(), t.size) << t.code;
            EXPECT_EQ(rows.fields[t.first], c.column) << t.code;
            EXPECT_EQ(rows.fields[t.second], c.column) << t.code;
        }
    }
}

TEST_F(EnSaddlePagesTest, OutsideTheReportSectionsTheBufferIsNotRestored) {
    store();
    RUNSET(run::DesignPass) = 0.0f;
    COMPRSLT.A(95, 3) = 500.0f;  // what the caller's buffer holds prints
    B_DOENGL("DO ");
    EXPECT_EQ(record("B_EN0041").fields[11], "(16.14-17)");
}

}  // namespace
}  // namespace pyrle
