// Cylinder and hemispherical head pages: every field of a seeded shell, the
// formula variants in their order of precedence, the radiography words, the
// MAWP note and the SI decimals.
#include "reports/summaries/thickness_page_fixture.h"

namespace pyrle::test {
namespace {

using Fields = std::vector<std::string>;

class CylinderPage : public ThicknessPageTest {
protected:
    // A shell of 24 in inside diameter, 0.5 in thick, 150 psi at 300 F.
    static void seedShell() {
        w(1, 1, 24.0f);
        w(2, 1, 0.85f);
        w(4, 1, 0.5f);
        w(5, 1, 25.0f);
        w(6, 1, 20000.0f);
        w(7, 1, 180.0f);
        w(12, 1, 3.0f);
        w(13, 1, 0.125f);
        w(17, 1, 150.0f);
        w(18, 1, 300.0f);
        w(20, 1, 0.2f);
        w(23, 1, 0.375f);
        w(43, 1, 0.0625f);
        w(45, 1, 160.0f);
        w(46, 1, 400.0f);
        w(42, 3, 0.3125f);
        w(43, 3, 0.375f);
        w(44, 3, 25.0f);
        w(45, 3, 0.0123f);
        w(46, 3, 0.0625f);
        w(89, 3, 0.25f);
    }
};

TEST_F(CylinderPage, ShellFieldsInUsUnits) {
    seedShell();
    CylinderThicknessPage(frame(1));
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_EN0001", "B_EN0002"}));
    EXPECT_EQ(seen_[0].kind, "DO ");
    // Radiography code 3 -> entry 22, four characters; word 47 = 0: inside basis.
    // A cylinder keeps no additional allowance in word 48 of record 1: "-".
    EXPECT_EQ(fieldsOf("B_EN0001"),
              (Fields{"Shell", "0.3125 in", "25 in", "0.0123", "SA-516 70", "150 psi", "300 F", "Full", "0.85",
                      "20000 psi", "0.125 in", "-", "0.0625 in", "0.0625 in", "Di ...........", "24 in", "0.25 in",
                      "0.375 in", "0.5 in", "OK"}));
    // P 150 <= MAWP 180: no note.
    EXPECT_EQ(fieldsOf("B_EN0002"), (Fields{"e = (P*Di / (2f*z-P))", "0.3125 in", "(7.4-1)", "0.5 in", "0.375 in",
                                            "0.3125 in", "OK", "180 psi", " "}));
}

TEST_F(CylinderPage, SiDecimalsAndOutsideBasis) {
    begin(2.0f);
    // Values stored in the job's units: E00A4200 keeps 2 decimals under SI,
    // E00L4400 4, E00A2400 4, E00A0200 2, E00A1300 3.
    w(1, 1, 600.0f);
    w(5, 1, 612.7f);
    w(47, 1, 1.0f);
    w(7, 1, 1.2345f);
    w(17, 1, 1.5f);
    w(18, 1, 150.0f);
    w(42, 3, 6.355f);
    w(43, 3, 10.0f);
    CylinderThicknessPage(frame(1));
    const Fields data = fieldsOf("B_EN0001");
    ASSERT_EQ(data.size(), 20u);
    EXPECT_EQ(data[1], "6.36 mm");   // 6.355 to 2 decimals
    EXPECT_EQ(data[5], "1.5 N/mm2");
    EXPECT_EQ(data[6], "150 C");
    EXPECT_EQ(data[14], "De ...........");  // the name, then a leader
    EXPECT_EQ(data[15], "612.7 mm");
    const Fields formula = fieldsOf("B_EN0002");
    EXPECT_EQ(formula[0], "e = (P*De / (2f*z+P))");
    EXPECT_EQ(formula[2], "(7.4-2)");
    EXPECT_EQ(formula[7], "1.235 N/mm2");  // 1.2345 to 3 decimals
    // P 1.5 above MAWP 1.2345: the note's four characters.
    EXPECT_EQ(formula[8], "FAIL");
}

struct FormulaCase {
    const char* name;
    std::int64_t component;
    float basis;    // word 47 of record 1
    float clad;     // MASTARR(J,25)
    float method;   // MASTARR(8,25)
    const char* formula;
};

TEST_F(CylinderPage, FormulaVariantsInOrderOfPrecedence) {
    const FormulaCase cases[] = {
        {"plain inside", 1, 0, 0, 0, "e = (P*Di / (2f*z-P))"},
        {"plain outside", 1, 1, 0, 0, "e = (P*De / (2f*z+P))"},
        {"clad shell inside", 1, 0, 5, 0, "e = (P*Di / (2f*z-P))+c+co+deltae+tc*(1-Sc/Sb)"},
        {"clad shell outside", 1, 1, 5, 0, "e = (P*De / (2f*z+P))+c+co+deltae+tc*(1-Sc/Sb)"},
        {"clad tubes outside keep the plain formula", 38, 1, 5, 0, "e = (P*De / (2f*z+P))"},
        {"clad tubes inside", 38, 0, 5, 0, "e = (P*Di / (2f*z-P))+c+co+deltae+tc*(1-Sc/Sb)"},
        {"method 2 on an unclad shell", 1, 0, 0, 2, "e = (P*Di / (2f*z-P))+c+co+deltae+tc"},
        {"method 2 wins over cladding", 1, 1, 5, 2, "e = (P*De / (2f*z+P))+c+co+deltae+tc"},
        {"clad nozzle neck plain", 61, 0, 5, 0, "e = (P*Di / (2f*z-P))"},
        {"nozzle under method 2 plain", 70, 1, 5, 2, "e = (P*De / (2f*z+P))"},
    };
    for (const FormulaCase& c : cases) {
        begin(1.0f);
        w(47, 1, c.basis);
        MASTARR(c.component, 25) = c.clad;
        cells::CladdingInThickness() = c.method;
        CylinderThicknessPage(frame(c.component));
        EXPECT_EQ(fieldsOf("B_EN0002").at(0), c.formula) << c.name;
    }
}

TEST_F(CylinderPage, RichTextPrintsIdentifiers) {
    w(47, 1, 0.0f);
    ThicknessFrame f = frame(1);
    f.richText = true;
    CylinderThicknessPage(f);
    // W fields drop the padding blanks of the 48- and 14-character texts.
    EXPECT_EQ(fieldsOf("B_EN0001").at(14), "EQUATION00347");
    EXPECT_EQ(fieldsOf("B_EN0002").at(0), "EQUATION00313");
    EXPECT_EQ(fieldsOf("B_EN0002").at(2), "(7.4-1)");
}

TEST_F(CylinderPage, RadiographyWordOfTubesAndOtherComponents) {
    struct Case {
        std::int64_t component;
        float code;       // CURCOD
        float radiography;
        const char* word;
    } cases[] = {
        {38, 1, 3, "N/A"},  // tubes outside CODAP: entry 19
        {38, 4, 2, "N/A"},
        {38, 2, 2, "Spot"},  // CODAP tubes: 19 + 2
        {1, 1, 1, "None"},
        {1, 1, 0, "N/A"},
        {1, 1, 40, "-"},     // entry 59 is outside the group of 50
    };
    for (const Case& c : cases) {
        begin(1.0f);
        CURCOD() = c.code;
        w(12, 1, c.radiography);
        CylinderThicknessPage(frame(c.component));
        EXPECT_EQ(fieldsOf("B_EN0001").at(7), c.word) << c.component << " " << c.code << " " << c.radiography;
    }
}

TEST_F(CylinderPage, NoteOnlyWhenPressureAboveMawp) {
    const struct {
        float p, mawp;
        const char* note;
    } cases[] = {{180, 180, " "}, {180.5f, 180, "FAIL"}, {0, 0, " "}};
    for (const auto& c : cases) {
        begin(1.0f);
        w(17, 1, c.p);
        w(7, 1, c.mawp);
        CylinderThicknessPage(frame(1));
        EXPECT_EQ(fieldsOf("B_EN0002").at(8), c.note) << c.p;
    }
}

// The expansion joint's rings are not rated as cylinders: their MAWP is "-",
// never "0 FAIL"; the joint's outer cylinder (117) is rated like a shell.
TEST_F(CylinderPage, JointRingsPrintNoMawp) {
    const struct {
        std::int64_t component;
        float mawp;
        const char* printed;
        const char* note;
    } cases[] = {{115, 0, "-", " "}, {116, 0, "-", " "}, {117, 418.6f, "418.6 psi", " "}, {117, 0, "0 psi", "FAIL"}};
    for (const auto& c : cases) {
        begin(1.0f);
        w(17, 1, 150.0f);
        w(7, 1, c.mawp);
        CylinderThicknessPage(frame(c.component));
        EXPECT_EQ(fieldsOf("B_EN0002").at(7), c.printed) << c.component;
        EXPECT_EQ(fieldsOf("B_EN0002").at(8), c.note) << c.component;
    }
}

TEST_F(CylinderPage, HemisphereReadsHeadWordsAndHasNoVariants) {
    seedShell();
    MASTARR(comp::FrontHeadCover, col::CladdingMaterial) = 5.0f;  // cladding changes nothing on this page
    cells::CladdingInThickness() = 2.0f;
    HemisphereThicknessPage(frame(5, "Front head"));
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_EN0006", "B_EN0007"}));
    const Fields data = fieldsOf("B_EN0006");
    EXPECT_EQ(data[5], "160 psi");   // word 45
    EXPECT_EQ(data[6], "400 F");     // word 46
    EXPECT_EQ(data[16], "0.2 in");   // word 20 of record 1
    // Word 46 of record 3 (0.0625 in the seed) is a cone's margin, not a head's.
    EXPECT_EQ(data[13], "-");
    EXPECT_EQ(data[2], "25 in");    // outside diameter, word 44 of record 3
    EXPECT_EQ(data[3], "0.0123");   // e/De, word 45
    EXPECT_EQ((Fields(data.begin() + 17, data.end())), (Fields{"0.375 in", "0.5 in", "OK"}));
    // Formula record ends after the MAWP (eight fields), though P 160 < 180.
    EXPECT_EQ(fieldsOf("B_EN0007"), (Fields{"e = (P*Di / (4f*z-P))", "0.3125 in", "(7.4-4)", "0.5 in", "0.375 in",
                                            "0.3125 in", "OK", "180 psi"}));
}

TEST_F(CylinderPage, DiameterAndRatioNoCalculationFormedPrintDash) {
    for (bool sphere : {false, true}) {
        begin(1.0f);
        seedShell();
        w(44, 3, 0.0f);
        w(45, 3, 0.0f);
        if (sphere) HemisphereThicknessPage(frame(5));
        else CylinderThicknessPage(frame(1));
        const Fields data = fieldsOf(sphere ? "B_EN0006" : "B_EN0001");
        EXPECT_EQ(data[2], "-") << sphere;
        EXPECT_EQ(data[3], "-") << sphere;
    }
}

TEST_F(CylinderPage, HemisphereOnTheOutsideBasisNamesDe) {
    seedShell();
    w(47, 1, 1.0f);
    HemisphereThicknessPage(frame(5, "Front head"));
    EXPECT_EQ(fieldsOf("B_EN0006").at(14), "De ...........");
    EXPECT_EQ(fieldsOf("B_EN0006").at(15), "25 in");  // word 5
    EXPECT_EQ(fieldsOf("B_EN0007").at(0), "e = (P*De / (4f*z+P))");
    EXPECT_EQ(fieldsOf("B_EN0007").at(2), "(7.4-5)");
    ThicknessFrame f = frame(5);
    f.richText = true;
    seen_.clear();
    HemisphereThicknessPage(f);
    EXPECT_EQ(fieldsOf("B_EN0007").at(0), "EQUATION00338");
}


// E1's shell: plate 0.5 in, c 0.125 in, 24 in outside, 150.68 psi, f 20015 psi,
// z 0.85. TEMA minimum of a class R carbon-steel plate shell up to 29 in:
// 0.3125 in, held against t 0.5: OK. Corroded 0.5 - 0.125 = 0.375 in against
// e = P De / (2 f z + P) = 150.68 x 24 / (2 x 20015 x 0.85 + 150.68)
//   = 3616.3 / 34176.2 = 0.1058 in: OK.
// A 0.25 in plate is below the TEMA minimum (not met) while its corroded
// 0.125 in still covers e (OK); a corroded 0.1 in does not (not met). The
// hemispherical head's page carries the same two rows.
TEST_F(CylinderPage, MinimumAndCorrodedRowsEndWithTheirVerdicts) {
    const struct {
        float t, corroded;
        Fields tema, corrodedRow;
    } cases[] = {
        {0.5f, 0.375f, {"0.3125 in", "0.5 in", "OK"}, {"0.375 in", "0.1058 in", "OK"}},
        {0.25f, 0.125f, {"0.3125 in", "0.25 in", "not met"}, {"0.125 in", "0.1058 in", "OK"}},
        {0.25f, 0.1f, {"0.3125 in", "0.25 in", "not met"}, {"0.1 in", "0.1058 in", "not met"}},
    };
    for (const auto& c : cases) {
        begin(1.0f);
        w(4, 1, c.t);
        w(23, 1, 0.3125f);
        w(42, 3, 0.1058f);
        w(43, 3, c.corroded);
        for (const bool sphere : {false, true}) {
            seen_.clear();
            if (sphere) HemisphereThicknessPage(frame(5, "Front head"));
            else CylinderThicknessPage(frame(1));
            const Fields data = fieldsOf(sphere ? "B_EN0006" : "B_EN0001");
            const Fields formula = fieldsOf(sphere ? "B_EN0007" : "B_EN0002");
            ASSERT_EQ(data.size(), 20u);
            EXPECT_EQ((Fields(data.begin() + 17, data.end())), c.tema) << c.t << " " << sphere;
            EXPECT_EQ((Fields{formula[4], formula[5], formula[6]}), c.corrodedRow) << c.corroded << " " << sphere;
        }
    }
}

}  // namespace
}  // namespace pyrle::test
