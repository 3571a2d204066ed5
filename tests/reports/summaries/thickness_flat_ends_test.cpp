// Flat ends and bolted flat covers: the configurations with their texts, the
// "-" fields, the opening records of either kind and the pass-partition cover
// record from the flange calculation's cover table.
#include "data/flange_records.h"
#include "reports/summaries/thickness_page_fixture.h"

namespace pyrle::test {
namespace {

using Fields = std::vector<std::string>;

class FlatEndPage : public ThicknessPageTest {
protected:
    // Record 3 and 5: word n holds n / 100 so that each field names its word;
    // the stresses and the pressure hold values of their own.
    static void seedWords() {
        for (int n = 1; n <= 100; ++n) {
            w(n, 3, static_cast<float>(n) / 100.0f);
            w(n, 5, static_cast<float>(n) / 100.0f);
        }
        w(92, 3, 20000.0f);
        w(93, 3, 19000.0f);
        w(94, 3, 21000.0f);
        w(59, 5, 150.0f);
        w(76, 5, 20000.0f);
    }
    static void seedFlatEnd(float configuration) {
        seedWords();
        const std::pair<int, float> rec1[] = {{13, 0.125f}, {15, 4.0f}, {43, 0.0625f}, {45, 150.0f},
                                              {46, 300.0f}, {48, 0.03f}};
        for (const auto& [word, value] : rec1) w(word, 1, value);
        w(23, 2, configuration);
        w(40, 5, 0.0f);
    }
    static void seedBoltedCover() {
        seedWords();
        for (int n = 1; n <= 100; ++n) w(n, 1, static_cast<float>(n) / 100.0f);
        const std::pair<int, float> rec1[] = {{15, 1.0f}, {24, 150.0f}, {29, 300.0f}, {30, 20000.0f},
                                              {19, 21000.0f}, {18, 50000.0f}};
        for (const auto& [word, value] : rec1) w(word, 1, value);
        w(40, 5, 0.0f);
        TEMCLS() = 1.0f;
        FLGRES.cover(1, 1) = 17500.0f;
        FLGRES.cover(1, 2) = 2.25f;
        FLGRES.cover(1, 3) = 0.8f;
        FLGRES.cover(1, 4) = 1.2f;
        FLGRES.cover(3, 1) = 17000.0f;
        FLGRES.cover(1, 11) = 29000000.0f;
        FLGRES.cover(1, 12) = 12.5f;
        FLGRES.cover(1, 13) = 0.02f;
        FLGRES.cover(1, 14) = 0.03f;
        FLGRES.cover(1, 15) = 1.9f;
        FLGRES.cover(1, 16) = 1.5f;
        FLGRES.cover(1, 18) = 25000.0f;
    }
    static ThicknessFrame cover(std::int64_t component, std::int64_t index) {
        ThicknessFrame f = frame(component, "Front cover");
        f.coverIndex = index;
        return f;
    }
};

TEST_F(FlatEndPage, ConfigurationOneFields) {
    seedFlatEnd(1.0f);
    FlatEndThicknessPage(frame(5, "Front end"));
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_EN0022"}));  // no opening values
    EXPECT_EQ(fieldsOf("B_EN0022"),
              (Fields{"Front end", "1(a)", "SA-516 70", "150 psi", "300 F", "20000 psi", "21000 psi", "0.3 in",
                      "0.0625 in", "0.125 in", "0.03 in", "0.31 in", "0.95 in", "0.34 in", "0,5*SQRT((Di+es)*es)",
                      "0.91 in", "(10.4-1)", "0.96", "0.97", "0.15", "e = C1*Deq*SQRT(P/f)", "(10.4-3)",
                      "0.42 in"}));
}

TEST_F(FlatEndPage, SiDecimals) {
    begin(2.0f);
    seedFlatEnd(1.0f);
    w(45, 1, 1.25f);
    w(46, 1, 150.0f);
    w(92, 3, 137.5f);
    w(30, 3, 12.345f);
    w(97, 3, 0.1234567f);
    FlatEndThicknessPage(frame(5));
    const Fields f = fieldsOf("B_EN0022");
    ASSERT_EQ(f.size(), 23u);
    // SI decimals: E00A2400 4, E00A1100 1, E00A0300 3, E00A4100 1, E00L6600 6.
    EXPECT_EQ(f[3], "1.25 N/mm2");
    EXPECT_EQ(f[4], "150 C");
    EXPECT_EQ(f[5], "137.5 N/mm2");
    EXPECT_EQ(f[7], "12.3 mm");
    EXPECT_EQ(f[18], "0.123457");
}

TEST_F(FlatEndPage, ConfigurationTable) {
    const struct {
        float stored;  // word 23 of record 2
        const char *label, *first, *firstEq, *second, *secondEq, *last;
    } cases[] = {
        {0.0f, "1(a)", "0,5*SQRT((Di+es)*es)", "(10.4-1)", "e = C1*Deq*SQRT(P/f)", "(10.4-3)", "0.42 in"},
        {2.0f, "1(b)", "0,5*SQRT((Di+es)*es)", "(10.4-1)", "e = C1*Deq*SQRT(P/f)", "(10.4-3)", "0.42 in"},
        {3.0f, "2", "SQRT((Di+es)*es)", "(10.4-2)", "e = C1*Di*SQRT(P/f)", "(10.4-9a)", "0.7 in"},
        {4.9f, "3", "SQRT((Di+es)*es)", "(10.4-2)", "e = C1*Deq*SQRT(P/f)", "(10.4-3)", "0.42 in"},
        // No configuration of the table: no formula to show.
        {5.0f, "-", " ", " ", " ", " ", "0.42 in"},
    };
    for (const auto& c : cases) {
        begin(1.0f);
        seedFlatEnd(c.stored);
        FlatEndThicknessPage(frame(5));
        const Fields f = fieldsOf("B_EN0022");
        ASSERT_EQ(f.size(), 23u);
        EXPECT_EQ(f[1], c.label) << c.stored;
        EXPECT_EQ(f[14], c.first) << c.stored;
        EXPECT_EQ(f[16], c.firstEq) << c.stored;
        EXPECT_EQ(f[20], c.second) << c.stored;
        EXPECT_EQ(f[21], c.secondEq) << c.stored;
        EXPECT_EQ(f[22], c.last) << c.stored;
        EXPECT_EQ(seen_.size(), c.stored == 3.0f ? 2u : 1u) << c.stored;
    }
}

TEST_F(FlatEndPage, ConfigurationTwoAddsItsRecord) {
    seedFlatEnd(3.0f);
    FlatEndThicknessPage(frame(5));
    EXPECT_EQ(fieldsOf("B_EN0023"), (Fields{"19000 psi", "0.98", "0.97", "0.16", "0.39 in", "0.42 in"}));
}

TEST_F(FlatEndPage, ValuesNotAboveZeroPrintDash) {
    seedFlatEnd(1.0f);
    w(95, 3, 0.0f);
    w(34, 3, -1.0f);
    w(94, 3, 0.0f);  // no adjacent cylinder, no shell stress
    FlatEndThicknessPage(frame(5));
    EXPECT_EQ(fieldsOf("B_EN0022").at(6), "-");
    EXPECT_EQ(fieldsOf("B_EN0022").at(12), "-");
    EXPECT_EQ(fieldsOf("B_EN0022").at(13), "-");
}

TEST_F(FlatEndPage, RichTextKeepsLabelAndEquationNumbers) {
    seedFlatEnd(3.0f);
    ThicknessFrame f = frame(5);
    f.richText = true;
    FlatEndThicknessPage(f);
    const Fields r = fieldsOf("B_EN0022");
    EXPECT_EQ(r[1], "2");
    EXPECT_EQ(r[14], "EQUATION00350");
    EXPECT_EQ(r[16], "(10.4-2)");
    EXPECT_EQ(r[20], "EQUATION00351");
    EXPECT_EQ(r[21], "(10.4-9a)");
}

TEST_F(FlatEndPage, FlatEndOpeningRecords) {
    seedFlatEnd(1.0f);
    w(40, 5, 1.0f);
    ThicknessFrame f = frame(5);
    f.openingText = "di - 2*A'/e";
    f.openingEquation = "(10.6-5)";
    FlatEndThicknessPage(f);
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_EN0022", "B_EN0024", "B_EN0025"}));
    // Flat end: word 67 first, "-" second; word 92 of record 3 as the stress.
    EXPECT_EQ(fieldsOf("B_EN0024"),
              (Fields{"0.67 in", "-", "0.42 in", "0.58", "150 psi", "20000 psi", "0.41 in", "20000 psi", "0.56", "0.52",
                      "0.57", "0.53", "di - 2*A'/e", "(10.6-5)", "0.5 in", "0.47 in2"}));
    EXPECT_EQ(fieldsOf("B_EN0025"), (Fields{"0.66 in", "0.65 in", "0.49 in", "0.48 in", "0.45 in2"}));
}

TEST_F(FlatEndPage, OpeningWithoutWord58PrintsDash) {
    seedFlatEnd(1.0f);
    w(40, 5, 1.0f);
    w(58, 5, 0.0f);
    FlatEndThicknessPage(frame(5));
    EXPECT_EQ(fieldsOf("B_EN0024").at(3), "-");
}

TEST_F(FlatEndPage, BoltedCoverRecords) {
    seedBoltedCover();
    CURCOD() = 1.0f;
    BoltedCoverThicknessPage(cover(5, 1));
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_EN0110", "B_EN0111", "B_AC0039"}));
    EXPECT_EQ(fieldsOf("B_EN0110"),
              (Fields{"Front cover", "SA-516 70", "150 psi", "300 F", "20000 psi", "21000 psi", "0.16 in", "0.17 in",
                      "50000 lbf", "0.25", "0.21 in", "0.22", "0.31 in", "0.33 in", "0.34 in", "0.35 in"}));
    // tb and ta of the cover table, the deflection's thickness, the spacing
    // factor (word 39), the required thickness with allowances (3), the
    // corrosion allowance (13) and the thickness (4).
    // The page names the rule its ta and tb follow: EN 13445-3 10.5 under
    // every code, said to stand in place of UG-34 under ASME VIII-1.
    EXPECT_EQ(fieldsOf("B_EN0111"),
              (Fields{"Rule: EN 13445-3 10.5 bolted flat end (ta, tb), used under ASME VIII-1", "1.2 in", "0.8 in",
                      "1.9 in", "0.39", "0.03 in", "0.13 in", "0.04 in"}));
    // d = G (word 17), hG, P (word 24), modulus, the bolt stress SB the
    // deflection took, bolt area, the pressure thickness max (ta, tb) the
    // deflection is taken at, t, deflection, limit, thickness.
    EXPECT_EQ(fieldsOf("B_AC0039"), (Fields{"Front cover", "0.17 in", "1.5 in", "150 psi", "29000000 psi", "25000 psi",
                                            "12.5 in2", "1.2 in", "2.25 in", "0.02 in", "0.03 in", "1.9 in"}));

    // A deflection within its limit asks no thickness of its own.
    begin(1.0f);
    seedBoltedCover();
    FLGRES.cover(1, 15) = 0.0f;
    CURCOD() = 2.0f;
    BoltedCoverThicknessPage(cover(5, 1));
    EXPECT_EQ(fieldsOf("B_EN0111").at(0), "Rule: EN 13445-3 10.5 bolted flat end (ta, tb)");
    EXPECT_EQ(fieldsOf("B_EN0111").at(3), "-");
    EXPECT_EQ(fieldsOf("B_AC0039").at(11), "-");
}

TEST_F(FlatEndPage, PassPartitionCoverOnlyForHeadCoversUnderTema) {
    const struct {
        std::int64_t component, index;
        float temcls;
        bool record;
    } cases[] = {{5, 1, 1, true}, {6, 2, 3, true}, {5, 0, 1, false}, {7, 0, 1, false}, {5, 1, 4, false}};
    for (const auto& c : cases) {
        begin(1.0f);
        seedBoltedCover();
        TEMCLS() = c.temcls;
        BoltedCoverThicknessPage(cover(c.component, c.index));
        EXPECT_EQ(seen_.back().code == "B_AC0039", c.record) << c.component << " " << c.index << " " << c.temcls;
    }
}

TEST_F(FlatEndPage, BoltedCoverOpeningSwapsFieldsAndTakesCoverStress) {
    seedBoltedCover();
    w(40, 5, 1.0f);
    BoltedCoverThicknessPage(cover(5, 0));
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_EN0110", "B_EN0111", "B_EN0024", "B_EN0025"}));
    const Fields r = fieldsOf("B_EN0024");
    EXPECT_EQ(r[0], "-");
    EXPECT_EQ(r[1], "0.77 in");
    EXPECT_EQ(r[5], "17500 psi");  // allowable stress of the front cover's table
}

TEST_F(FlatEndPage, ShellCoverOpeningTakesItsOwnCoverStress) {
    seedBoltedCover();
    w(40, 5, 1.0f);
    BoltedCoverThicknessPage(cover(7, 0));
    EXPECT_EQ(fieldsOf("B_EN0024").at(5), "17000 psi");
}

}  // namespace
}  // namespace pyrle::test
