// The design-load and buckling pages of the shell: the records by external
// pressure, the moment factor, overstress marks, the governing case, the rule
// texts at the boundaries of their groups and the governing allowables.
#include <cmath>

#include "data/design_load_records.h"
#include "data/input.h"
#include "data/words.h"
#include "reports/summaries/summaries.h"
#include "thickness_page_fixture.h"

namespace pyrle::test {
namespace {

using Fields = std::vector<std::string>;

class BucklingPages : public ThicknessPageTest {
protected:
    void SetUp() override {
        ThicknessPageTest::SetUp();
        start(1.0f);
    }
    void start(float units) {
        begin(units);
        RUNSET(run::OutputUnitSystem) = units;
        putVocabulary(1, 34, "OVER: an equivalent stress is above the allowable stress Sa");
        putVocabulary(1, 101, "INT. internal pressure condition");
        putVocabulary(1, 102, "EXT. external pressure condition");
        putVocabulary(1, 117, "DIV1 ASME Section VIII Division 1");
        putVocabulary(1, 118, "DIV2 ASME Section VIII Division 2");
        DESLOD(326) = 20000.0f;  // Sa
    }
    static void external() { DESLOD(desword::ExternalPressure) = 15.0f; }
    // The rule texts of the external-pressure records for the given values.
    Fields rules(float doTc, float mx, float cvLimit, float lambdaC, float klr, float gamma, float fveSy) {
        seen_.clear();
        const std::pair<int, float> words[] = {{452, doTc}, {451, mx},  {465, cvLimit}, {459, lambdaC},
                                               {460, klr},  {462, gamma}, {469, fveSy}};
        for (const auto& [word, value] : words) DESLOD(word) = value;
        B_DONPBK("DO ", "Shell");
        const Fields a = fieldsOf("B_NP0075"), b = fieldsOf("B_NP0076"), c = fieldsOf("B_NP0077");
        if (a.size() != 13 || b.size() != 12 || c.size() != 13) return {};
        return {a[5], a[7], a[10], a[12], b[0], b[2], b[5], b[7], b[9], b[11], c[3], c[5], c[6], c[8], c[10], c[12]};
    }
};

TEST_F(BucklingPages, RecordsWithAndWithoutExternalPressure) {
    B_DONPBK("DO ", "Shell");
    EXPECT_EQ(codes(), (Fields{"B_NP0047", "B_NP0048", "B_NP0049", "B_NP0050", "B_NP0051"}));
    EXPECT_EQ(RUNSET(run::PageCounter), 0.0f);  // no heading of its own

    start(1.0f);
    external();
    B_DONPBK("DO ", "Shell");
    EXPECT_EQ(codes(), (Fields{"B_NP0047", "B_NP0048", "B_NP0049", "B_NP0049", "B_NP0050", "B_NP0050", "B_NP0051",
                               "B_NP0051", "B_NP0073", "B_NP0074", "B_NP0075", "B_NP0076", "B_NP0077", "B_NP0078",
                               "B_NP0079", "B_NP0080", "B_NP0081", "B_NP0082", "B_NP0083", "B_NP0084", "B_NP0085",
                               "B_NP0086", "B_NP0087", "B_NP0088"}));
    // The tables of the external-pressure records print column 2.
    for (int j = 1; j <= 8; ++j) {
        DESLOD.at(desword::BendStress, 1, j) = 1.0f;
        DESLOD.at(desword::BendStress, 2, j) = 2.0f;
    }
    seen_.clear();
    B_DONPBK("DO ", "Shell");
    const Fields stresses = fieldsOf("B_NP0074");
    ASSERT_EQ(stresses.size(), 26u);
    EXPECT_EQ((Fields{stresses[0], stresses[2], stresses[23]}), (Fields{"EXT.", "2", "2"}));
}

TEST_F(BucklingPages, ShellRecordAndMomentFactorInSi) {
    start(2.0f);
    INPARR(in::AsmeDivision) = 2.4f;  // nearest whole number 2
    const std::pair<int, float> words[] = {{312, 1000.0f}, {313, 990.0f}, {316, 10.5f}, {315, 9.5f}, {308, 55.125f},
                                           {309, 49.5f},   {5, 1.25f},    {6, 0.05f},   {321, 5000.0f}, {322, 250.0f},
                                           {327, 1500000.0f}, {328, 2500000.0f}, {320, 100.0f}, {325, 200.0f}};
    for (const auto& [word, value] : words) DESLOD(word) = value;
    DESLOD.at(desword::CaseMoment, 1, 1) = 3000000.0f;
    DESLOD.at(desword::CaseTorsion, 1, 1) = 42000.0f;
    B_DONPBK("DO ", "Shell");
    EXPECT_EQ(fieldsOf("B_NP0047"), (Fields{"Shell", "DIV2", "1000.00 mm", "990.00 mm", "10.50 mm", "9.50 mm",
                                            "55.125 mm", "49.5"}));  // lengths: fixed decimals
    // Moments of unit systems 2 and 3 print in thousands: 1.5e6 -> 1500.
    EXPECT_EQ(fieldsOf("B_NP0048"), (Fields{"1.25 N/mm2", "0.05 N/mm2", "5000 N", "250 N", "1500 N*m", "2500 N*m",
                                            "100 N", "200 N"}));
    const Fields cases = fieldsOf("B_NP0049");
    ASSERT_EQ(cases.size(), 55u);
    EXPECT_EQ((Fields{cases[0], cases[9], cases[10], cases[12]}), (Fields{"INT.", "3000", "42", "20000"}));

    // US customary: the moments as stored; a division outside 1 to 4 names none.
    start(1.0f);
    INPARR(in::AsmeDivision) = 0.0f;
    DESLOD(327) = 1500000.0f;
    B_DONPBK("DO ", "Shell");
    EXPECT_EQ(fieldsOf("B_NP0047")[1], "-");
    EXPECT_EQ(fieldsOf("B_NP0048")[4], "1500000 lbf*in");
}

TEST_F(BucklingPages, MarksAtAndAboveTheAllowable) {
    external();
    // Column 1: case 3 equal to Sa (no mark), case 5 above it. Column 2: none.
    DESLOD.at(desword::Equivalent, 1, 1, 3) = 20000.0f;
    DESLOD.at(desword::Equivalent, 1, 1, 5) = 20000.5f;
    DESLOD.at(desword::Equivalent, 2, 1, 5) = 90000.0f;  // the minus sign is not printed
    B_DONPBK("DO ", "Shell");
    std::vector<Fields> tables;
    for (const PageRecordSeen& r : seen_)
        if (r.code == "B_NP0050") tables.push_back(r.fields);
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(tables[0].size(), 67u);
    EXPECT_EQ(tables[0][2 + 8 * 2 + 7], " ");
    EXPECT_EQ(tables[0][2 + 8 * 4 + 6], "20001");  // 20000.5 to whole psi
    EXPECT_EQ(tables[0][2 + 8 * 4 + 7], "*");
    EXPECT_EQ(tables[0][66], "OVER");
    EXPECT_EQ(tables[1][0], "EXT.");
    EXPECT_EQ(tables[1][66], " ");
}

TEST_F(BucklingPages, GoverningCaseByColumn) {
    external();
    for (int c = 1; c <= 2; ++c)
        for (int j = 1; j <= 8; ++j) DESLOD.at(desword::Hoop, c, j) = static_cast<float>(100 * j + c);
    // Column 1 marked at cases 2 and 4: case 4 governs; column 2 has no mark
    // and takes column 1's case.
    DESLOD.at(desword::Marks, 1, 1, 2) = 2.0f;
    DESLOD.at(desword::Marks, 1, 1, 4) = 4.0f;
    B_DONPBK("DO ", "Shell");
    std::vector<Fields> governing;
    for (const PageRecordSeen& r : seen_)
        if (r.code == "B_NP0051") governing.push_back(r.fields);
    ASSERT_EQ(governing.size(), 2u);
    EXPECT_EQ(governing[0], (Fields{" ", "2", " ", "4", " ", " ", " ", " ", "401", "0", "0", "0", "0", "0", "0",
                                    "20000"}));
    EXPECT_EQ(governing[1][8], "402");

    // No mark anywhere: case 1.
    start(1.0f);
    for (int j = 1; j <= 8; ++j) DESLOD.at(desword::Hoop, 1, j) = static_cast<float>(100 * j + 1);
    B_DONPBK("DO ", "Shell");
    EXPECT_EQ(fieldsOf("B_NP0051")[8], "101");
}

TEST_F(BucklingPages, RuleTextsAtTheirBoundaries) {
    external();
    struct Case {
        float doTc, mx, cvLimit, lambdaC, klr, gamma, fveSy;
        Fields texts;  // Fxa1, Cx, c, Fca, Fba, Cv, alpha v, eta v: text and equation each
    };
    const Case cases[] = {
        {135, 1.5f, 30, 0.5f, 100, 0.2f, 0.48f,
         {"Sy/FS", "(4.4.62)", "min(409*c/(389+(Do/t)),0.9)", "(4.4.67)", "2.64", "(4.4.69)",
          "Fxa*(1-0.74*(lambdac-0.15))**0.3", "(4.4.72)", "Fxa", "(4.4.74)", "4.454", "(4.4.81)", "0.8", "(4.4.85)",
          "1.0", "(4.4.87)"}},
        {600, 15, 30, 1.147f, 100, 0.2f, 1.0f,
         {"0.5*Sy/FS", "(4.4.64)", "min(409*c/(389+(Do/t)),0.9)", "(4.4.67)", "1.0", "(4.4.71)",
          "0.88*Fxa/lambdac**2", "(4.4.73)", "Fxa", "(4.4.74)", "(9.64/Mx**2)*(1+0.0239*Mx**3)**0.5", "(4.4.82)",
          "1.389-0.218*LOG10(D_o/t)", "(4.4.86)", "0.43*(Sy/Fve)+0.1", "(4.4.88)"}},
        // lambda c of 0.15 in single precision is not above 0.15: no Fca text.
        {1247, 26, 30, 0.15f, 100, 0.2f, 1.7f,
         {"0.5*Sy/FS", "(4.4.64)", "0.25*c", "(4.4.68)", "1.0", "(4.4.71)", " ", " ", "Fxa", "(4.4.74)",
          "1.492/(Mx**0.5)", "(4.4.83)", "1.389-0.218*LOG10(D_o/t)", "(4.4.86)", "0.6*(Sy/Fve)", "(4.4.89)"}},
        {100, 26, 20, 0.5f, 200, 0.2f, 0.2f,
         {"Sy/FS", "(4.4.62)", "min(409*c/(389+(Do/t)),0.9)", "(4.4.67)", "1.0", "(4.4.71)", " ", " ",
          "466*Sy/(FS*(331+(Do/t)))", "(4.4.75)", "0.716*(t/D_o)**0.5", "(4.4.84)", "0.8", "(4.4.85)", "1.0",
          "(4.4.87)"}},
        // gamma of 0.11 compares equal in single precision.
        {99, 2, 30, 0.5f, 100, 0.11f, 0.2f,
         {"Sy/FS", "(4.4.62)", "min(409*c/(389+(Do/t)),0.9)", "(4.4.67)", "3.13/(Mx**0.42)", "(4.4.70)",
          "Fxa*(1-0.74*(lambdac-0.15))**0.3", "(4.4.72)", "1.081*Sy/FS", "(4.4.76)",
          "(9.64/Mx**2)*(1+0.0239*Mx**3)**0.5", "(4.4.82)", "0.8", "(4.4.85)", "1.0", "(4.4.87)"}},
        {99, 2, 30, 0.5f, 100, 0.1f, 0.2f,
         {"Sy/FS", "(4.4.62)", "min(409*c/(389+(Do/t)),0.9)", "(4.4.67)", "3.13/(Mx**0.42)", "(4.4.70)",
          "Fxa*(1-0.74*(lambdac-0.15))**0.3", "(4.4.72)", "Sy*(1.4-2.9*gamma)/FS", "(4.4.77)",
          "(9.64/Mx**2)*(1+0.0239*Mx**3)**0.5", "(4.4.82)", "0.8", "(4.4.85)", "1.0", "(4.4.87)"}},
        {500, 2, 30, 0.5f, 100, 0.2f, 0.2f,
         {"466*Sy/(FS*(331+(Do/t)))", "(4.4.63)", "min(409*c/(389+(Do/t)),0.9)", "(4.4.67)", "3.13/(Mx**0.42)",
          "(4.4.70)", "Fxa*(1-0.74*(lambdac-0.15))**0.3", "(4.4.72)", "Fxa", "(4.4.74)",
          "(9.64/Mx**2)*(1+0.0239*Mx**3)**0.5", "(4.4.82)", "0.8", "(4.4.85)", "1.0", "(4.4.87)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doTc);
        EXPECT_EQ(rules(c.doTc, c.mx, c.cvLimit, c.lambdaC, c.klr, c.gamma, c.fveSy), c.texts);
    }
    // Above 2000 no row of Fxa1, Cx or Fba applies: blank texts, not those of
    // the call before.
    const Fields beyond = rules(2500, 1.5f, 30, 0.5f, 100, 0.2f, 0.48f);
    ASSERT_EQ(beyond.size(), 16u);
    EXPECT_EQ((Fields{beyond[0], beyond[1], beyond[2], beyond[3], beyond[8], beyond[9]}),
              (Fields{" ", " ", " ", " ", " ", " "}));
}

TEST_F(BucklingPages, GoverningAllowablesAndCasesOutsideTheTable) {
    external();
    MASTARR(comp::RearHeadCylinder, 20) = 9000.0f;  // Fha
    DESLOD.at(desword::Fah, 2, 3) = 12345.0f;
    DESLOD.at(desword::Fvha, 2, 2) = 777.0f;
    const std::pair<int, float> cases[] = {{984, 3.0f}, {985, 0.0f}, {986, 9.0f}, {987, 2.7f}, {988, std::nanf("")}};
    for (const auto& [word, value] : cases) DESLOD(word) = value;
    B_DONPBK("DO ", "Shell");
    const Fields r = fieldsOf("B_NP0087");
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0], "9000 psi");
    EXPECT_EQ((Fields(r.begin() + 5, r.end())), (Fields{"12345 psi", "-", "-", "777 psi", "-"}));
}

// Without a design factor the allowables stay 0 and C is the -1 of (0 + Fha)
// times 0 less 1: none of them was formed, and each prints "-". Words their
// rule formed print as stored, 0 included: fxt and q of a column of lambda c
// up to 1.2, r of a case without shear, rho h of a case with Ks and Fah.
TEST_F(BucklingPages, WordsNoRuleFormedPrintADash) {
    external();
    MASTARR(comp::RearHeadCylinder, 20) = 15640.0f;  // Fha
    DESLOD(456) = 394455.0f;    // Fxe needs no design factor
    DESLOD(468) = 77765.0f;     // nor does Fve
    DESLOD(desword::C) = -1.0f;
    for (int j = 1; j <= 8; ++j) DESLOD.at(desword::Ks, 2, j) = 1.0f;
    B_DONPBK("DO ", "Shell");
    const Fields a = fieldsOf("B_NP0075");
    ASSERT_EQ(a.size(), 13u);
    EXPECT_EQ((Fields{a[3], a[4], a[6], a[8], a[9], a[11]}),
              (Fields{"15640 psi", "-", "-", "-", "394455 psi", "-"}));
    const Fields b = fieldsOf("B_NP0076");
    ASSERT_EQ(b.size(), 12u);
    EXPECT_EQ((Fields{b[3], b[6], b[8], b[10]}), (Fields{"-", "-", "-", "-"}));  // lambda c, Fca, gamma, Fba
    const Fields c = fieldsOf("B_NP0077");
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ((Fields{c[0], c[1], c[9], c[11]}), (Fields{"-", "77765 psi", "-", "-"}));  // Fva, Fve, Fve/Sy, eta v
    EXPECT_EQ(fieldsOf("B_NP0078"), (Fields{"-"}));
    const Fields hoop = fieldsOf("B_NP0080");
    ASSERT_EQ(hoop.size(), 65u);
    for (std::size_t k = 1; k < hoop.size(); ++k) EXPECT_EQ(hoop[k], "-") << k;
    const Fields shear = fieldsOf("B_NP0083");
    ASSERT_EQ(shear.size(), 65u);
    EXPECT_EQ((Fields(shear.begin() + 1, shear.begin() + 9)), (Fields{"-", "0", "-", "1", "-", "-", "-", "-"}));

    // A short column with Fxa and C formed: fxt of 0 and rho h of 0 print.
    seen_.clear();
    DESLOD(453) = 17000.0f;
    DESLOD(459) = 0.1f;
    DESLOD(desword::C) = 0.85f;
    DESLOD.at(desword::Fah, 2, 1) = 12000.0f;
    B_DONPBK("DO ", "Shell");
    EXPECT_EQ(fieldsOf("B_NP0075").at(4), "17000 psi");
    EXPECT_EQ(fieldsOf("B_NP0078"), (Fields{"0.85"}));
    const Fields formed = fieldsOf("B_NP0080");
    EXPECT_EQ((Fields(formed.begin() + 1, formed.begin() + 9)), (Fields{"12000", "0", "0", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(fieldsOf("B_NP0083").at(8), "0");  // rho h of case 1
    EXPECT_EQ(fieldsOf("B_NP0083").at(16), "-");  // case 2 has no Fah
}

}  // namespace
}  // namespace pyrle::test
