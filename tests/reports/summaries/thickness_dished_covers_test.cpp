// Spherically dished covers: the clad record with its formula and net
// thickness rule, and the unclad record whatever the cladding method.
#include "reports/summaries/thickness_page_fixture.h"

namespace pyrle::test {
namespace {

using Fields = std::vector<std::string>;

class DishedCoverPage : public ThicknessPageTest {
protected:
    // Rear head cover (6): dish radius 40 in, 150 psi at 300 F.
    static void seedCover() {
        const std::pair<int, float> rec1[] = {
            {2, 0.85f}, {4, 0.75f}, {5, 48.0f}, {6, 20000.0f}, {8, 0.9f}, {12, 1.0f}, {13, 0.1f}, {15, 5.0f},
            {16, 1.0f}, {22, 36.0f}, {23, 0.2f}, {24, 0.55f}, {27, 0.27f}, {43, 0.2f}, {45, 150.0f},
            {46, 300.0f}, {48, 0.03f}, {49, 40.0f}};
        for (const auto& [word, value] : rec1) w(word, 1, value);
    }
    static void clad() {
        MASTARR(comp::RearHeadCover, col::CladdingMaterial) = 1201.0f;
        MASTARR(comp::RearHeadCover, col::CladdingAllowable) = 18000.0f;
        MASTARR(comp::RearHeadCover, col::CladdingThickness) = 0.125f;
    }
};

TEST_F(DishedCoverPage, CladCoverRecord) {
    serveCladdingName();
    seedCover();
    clad();
    ThicknessFrame f = frame(6, "Rear cover");
    f.cladSpec = "ASME SA-265";
    DishedCoverThicknessPage(f);
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_AC0106"}));
    // The TEMA minimum 0.2 in against tn 0.75 in: OK; a 0.15 in cover is not
    // met. Without cladding 0.75 - 0.125 = 0.625; net 1.0 - 0.2 - 0.1 = 0.7. E00A8100
    // in US units: up to four decimals, one kept on a whole number.
    EXPECT_EQ(fieldsOf("B_AC0106"),
              (Fields{"Rear cover", "SA-516 70", "SB-265 GR 2", "150 psi", "300 F", "20000 psi", "ASME SA-265",
                      "18000 psi", "0.2 in", "0.75 in", "OK", "0.625 in", "0.125 in", "None", "0.85", "0.1 in", "0.03 in", "0.2 in",
                      "40.0 in", "48.0 in", "36.0 in", "t = 5*P*L/(6*S)+c+co+deltae+tc*(1-Sc/Sb)", "0.55 in", "0.75 in",
                      "Yes", "0.9", "0.7 in"}));
    seen_.clear();
    w(4, 1, 0.15f);
    DishedCoverThicknessPage(f);
    EXPECT_EQ(fieldsOf("B_AC0106").at(10), "not met");
}

TEST_F(DishedCoverPage, NetThicknessRule) {
    const struct {
        float t, allowance43, allowance13;
        const char* net;
    } cases[] = {{1.0f, 0.2f, 0.1f, "0.7 in"}, {0.2f, 0.3f, 0.1f, "0.1 in"}, {0.1f, 0.3f, 0.2f, "0.1 in"}};
    for (const auto& c : cases) {
        begin(1.0f);
        serveCladdingName();
        seedCover();
        clad();
        w(16, 1, c.t);
        w(43, 1, c.allowance43);
        w(13, 1, c.allowance13);
        DishedCoverThicknessPage(frame(6));
        EXPECT_EQ(fieldsOf("B_AC0106").at(26), c.net) << c.t;
    }
}

TEST_F(DishedCoverPage, CladdingMethodTwoWinsAndRichText) {
    serveCladdingName();
    seedCover();
    clad();
    cells::CladdingInThickness() = 2.0f;
    DishedCoverThicknessPage(frame(6));
    EXPECT_EQ(fieldsOf("B_AC0106").at(21), "t = 5*P*L/(6*S)+c+co+deltae+tc");
    EXPECT_EQ(fieldsOf("B_AC0106").at(24), "No");
    seen_.clear();
    ThicknessFrame f = frame(6);
    f.richText = true;
    DishedCoverThicknessPage(f);
    EXPECT_EQ(fieldsOf("B_AC0106").at(21), "EQUATION00341");
}

TEST_F(DishedCoverPage, UncladCoverRecordEvenUnderCladdingMethodTwo) {
    seedCover();
    cells::CladdingInThickness() = 2.0f;
    DishedCoverThicknessPage(frame(6, "Rear cover"));
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_EN0052"}));
    EXPECT_EQ(fieldsOf("B_EN0052"), (Fields{"Rear cover", "SA-516 70", "150 psi", "300 F", "20000 psi", "36.0 in", "0.1 in",
                                            "0.03 in", "0.2 in", "40.0 in", "0.27 in", "0.55 in", "0.75 in"}));
}

}  // namespace
}  // namespace pyrle::test
