// Cone pages: the clad record with the cladding material's name and its
// formula variants, the four records of an unclad cone, and kind 8.
#include "reports/summaries/thickness_page_fixture.h"

namespace pyrle::test {
namespace {

using Fields = std::vector<std::string>;

class ConePage : public ThicknessPageTest {
protected:
    // A 30 degree cone of 30 in inside diameter as front head cover (5).
    static void seedCone() {
        const std::pair<int, float> rec1[] = {
            {1, 30.0f}, {2, 0.85f}, {4, 0.75f}, {5, 31.5f}, {6, 20000.0f}, {7, 190.0f}, {12, 3.0f},
            {13, 0.125f}, {15, 6.0f}, {20, 0.55f}, {21, 30.0f}, {23, 0.25f}, {24, 0.6f}, {43, 0.0625f},
            {45, 150.0f}, {46, 300.0f}, {48, 0.03f}, {57, 40.0f}};
        for (const auto& [word, value] : rec1) w(word, 1, value);
        // Record 3: word n holds n / 100 so that each field names its word.
        for (int n = 1; n <= 100; ++n) w(n, 3, static_cast<float>(n) / 100.0f);
    }
    static void clad() {
        MASTARR(comp::FrontHeadCover, col::CladdingMaterial) = 1201.0f;
        MASTARR(comp::FrontHeadCover, col::CladdingAllowable) = 18000.0f;
        MASTARR(comp::FrontHeadCover, col::CladdingThickness) = 0.125f;
    }
};

TEST_F(ConePage, CladConeRecord) {
    serveCladdingName();
    seedCone();
    clad();
    ThicknessFrame f = frame(5, "Front cone");
    f.cladSpec = "ASME SA-264";
    ConeThicknessPage(f);
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_AC0105"}));
    // The TEMA minimum 0.25 in held against tn 0.75 in: OK. Thickness without
    // cladding 0.75 - 0.125 = 0.625; cladding counted by Sc/Sb (method not 2):
    // entry 14 "Yes".
    EXPECT_EQ(fieldsOf("B_AC0105"),
              (Fields{"Front cone", "SA-516 70", "SB-265 GR 2", "150 psi", "300 F", "20000 psi", "ASME SA-264",
                      "18000 psi", "0.25 in", "0.75 in", "OK", "0.625 in", "0.125 in", "Full", "0.85", "0.125 in", "0.03 in",
                      "0.0625 in", "31.5 in", "30 in", "40 in", "30 Deg",
                      "t = (P*D/(2*COS(Alpha)*(S*E-0.6*P))+c+co+deltae+tc*(1-Sc/Sb)", "0.6 in", "0.75 in", "Yes"}));
}

TEST_F(ConePage, CladFormulaVariants) {
    const struct {
        float basis, method;
        const char *formula, *method13or14;
    } cases[] = {
        {0, 0, "t = (P*D/(2*COS(Alpha)*(S*E-0.6*P))+c+co+deltae+tc*(1-Sc/Sb)", "Yes"},
        {1, 0, "t = (P*Do/(2*COS(Alpha)*(S*E+0.4*P))+c+co+deltae+tc*(1-Sc/Sb)", "Yes"},
        {0, 2, "t = (P*D/(2*COS(Alpha)*(S*E-0.6*P))+c+co+deltae+tc", "No"},
        {1, 2, "t = (P*Do/(2*COS(Alpha)*(S*E+0.4*P))+c+co+deltae+tc", "No"},
    };
    for (const auto& c : cases) {
        begin(1.0f);
        serveCladdingName();
        seedCone();
        clad();
        w(47, 1, c.basis);
        cells::CladdingInThickness() = c.method;
        ConeThicknessPage(frame(5));
        const Fields r = fieldsOf("B_AC0105");
        ASSERT_EQ(r.size(), 26u);
        EXPECT_EQ(r[22], c.formula);
        EXPECT_EQ(r[25], c.method13or14);
    }
}

TEST_F(ConePage, CladSpecificationWithoutTextPrintsDash) {
    serveCladdingName();
    seedCone();
    clad();
    ThicknessFrame f = frame(5);
    f.cladSpec = "           ";
    ConeThicknessPage(f);
    EXPECT_EQ(fieldsOf("B_AC0105").at(6), "-");
}

TEST_F(ConePage, UncladConeFourRecords) {
    seedCone();
    ConeThicknessPage(frame(5, "Front cone"));
    // US decimals: E00A8000 keeps one decimal of the angle, E00A1300 one. The
    // TEMA minimum 0.25 in against t 0.75 in, the corroded 0.43 in against
    // econ 0.42 in: both OK.
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_EN0008", "B_EN0009", "B_EN0010", "B_EN0011"}));
    EXPECT_EQ(fieldsOf("B_EN0008"),
              (Fields{"Front cone", "30.0 Deg", "0.43 in", "0.69 in", "0.68", "SA-516 70", "150 psi", "300 F", "Full",
                      "0.85", "20000 psi", "0.25 in", "0.75 in", "OK", "0.125 in", "0.03 in", "0.0625 in", "0.46 in"}));
    EXPECT_EQ(fieldsOf("B_EN0009"),
              (Fields{"31.5 in", "30 in", "40 in", "30.0 Deg", "0.55 in", "0.42 in",
                      "econ = P * Di /( 2 * f * z - P )*(1/COS(alpha))", "0.6 in", "(7.6-2)", "0.75 in", "0.43 in",
                      "0.42 in", "OK", "190 psi"}));
    EXPECT_EQ(fieldsOf("B_EN0010"), (Fields{"0.7 in", "0.39 in", "0.71 in", "0.72 in", "0.21", "(P*Dc*Beta/(2f))",
                                            "0.73 in", "0.74 in", "0.7 in", "0.76 in", "0.75 in", "0.39 in",
                                            "0.77 in"}));
    EXPECT_EQ(fieldsOf("B_EN0011"), (Fields{"0.99 in", "0.47 in", "0.86 in", "0.87 in", "0.83 in", "0.84 in", "0.82",
                                            "0.85 in", "0.8 psi", "0.8 psi", "0.8 psi", "0.8 psi", "0.9 psi"}));
}

// A cone given 0.2 in (below the TEMA minimum 0.25 in) with a corroded 0.41 in
// short of econ 0.42 in: both rows not met, on either record.
TEST_F(ConePage, ThicknessesShortOfTheirMinimumsAreNotMet) {
    for (const bool cladCone : {false, true}) {
        begin(1.0f);
        serveCladdingName();
        seedCone();
        if (cladCone) clad();
        w(4, 1, 0.2f);
        w(43, 3, 0.41f);
        ConeThicknessPage(frame(5));
        if (cladCone) {
            const Fields r = fieldsOf("B_AC0105");
            EXPECT_EQ((Fields(r.begin() + 8, r.begin() + 11)), (Fields{"0.25 in", "0.2 in", "not met"}));
            continue;
        }
        const Fields data = fieldsOf("B_EN0008");
        const Fields formula = fieldsOf("B_EN0009");
        EXPECT_EQ((Fields(data.begin() + 11, data.begin() + 14)), (Fields{"0.25 in", "0.2 in", "not met"}));
        EXPECT_EQ((Fields(formula.begin() + 10, formula.begin() + 13)), (Fields{"0.41 in", "0.42 in", "not met"}));
    }
}

TEST_F(ConePage, UncladOutsideBasisAndRichText) {
    seedCone();
    w(47, 1, 1.0f);
    cells::CladdingInThickness() = 2.0f;  // cladding method alone does not make the clad record
    ConeThicknessPage(frame(5));
    EXPECT_EQ(fieldsOf("B_EN0009").at(6), "econ = P * De /( 2 * f * z + P )*(1/COS(alpha))");
    EXPECT_EQ(fieldsOf("B_EN0009").at(8), "(7.6-3)");
    seen_.clear();
    ThicknessFrame f = frame(5);
    f.richText = true;
    ConeThicknessPage(f);
    EXPECT_EQ(fieldsOf("B_EN0009").at(6), "EQUATION00331");
    EXPECT_EQ(fieldsOf("B_EN0009").at(8), "(7.6-3)");
    EXPECT_EQ(fieldsOf("B_EN0010").at(5), "EQUATION00312");
}

}  // namespace
}  // namespace pyrle::test
