// The test-pressure records and page: the governing values of each side for
// the host, the heading with and without a tubesheet section, the rows and
// their pages of 15.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "data/master.h"
#include "data/property_records.h"
#include "data/scan_records.h"
#include "data/words.h"
#include "summary_pages_fixture.h"

namespace pyrle {
namespace {

using test::Elements;
using test::Fields;

// Material 1101 is "SA-516 70", 1102 "SA-106 B"; 1103 to 1106 have the long
// names of longNames.
const char* const longNames[] = {"SA-193 Grade B5, d <= 100 mm", "SA-193 Grade B8 Class 2, 20 < d <= 24 mm",
                                  "ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"};

void naming(float* selector, float*, float*, float*, std::int64_t* material, float*, float* values,
            std::int64_t* status, char* text, std::int32_t words) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    *status = 0;
    if (static_cast<int>(*selector) != 61) return;
    std::string name = *material == 1101 ? "SA-516 70" : "SA-106 B";
    if (*material >= 1103 && *material <= 1106) name = longNames[*material - 1103];
    name.resize(static_cast<std::size_t>(words) * 20, ' ');
    std::memcpy(text, name.data(), name.size());
}

std::string padded(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return "\"" + s + "\"";
}

class TestPressurePage : public test::SummaryPageTest {
protected:
    void SetUp() override {
        SummaryPageTest::SetUp();
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = naming;
        host_.apply();
        prepare();
    }

    void prepare() {
        begin(1.0f);
        test::putVocabulary(4, 23, "Shell side");
        test::putVocabulary(4, 24, "Tube side");
        test::putVocabulary(6, 1, "Shell cylinder");
        test::putVocabulary(6, 2, "Front head cylinder");
        EXCHTP() = 2.0f;
        // Shell side governed by the shell (component 1): stress ratio 1,
        // base pressure 150: 1.25 x 1 x 150 = 187.5 and 1.43 x 150 = 214.5.
        // Tube side by the front head cylinder (2): ratio 20000 / 17500 =
        // 1.142857, base pressure 300: 1.25 x 1.142857 x 300 = 428.57 and
        // 1.43 x 300 = 429. Outside ASME VIII-1 (word 40 = 0) both sides
        // test by 1.43 x P (rule 2).
        const std::pair<int, float> words[] = {{32, 2.0f}, {33, 2.0f},{1, 1.0f},       {2, 1.142857f}, {4, 1.0f},      {5, 2.0f},
                                               {11, 214.5f},    {12, 429.0f},   {13, 20000.0f}, {14, 20000.0f},
                                               {15, 17500.0f},  {16, 20000.0f}, {19, 300.0f},   {20, 400.0f},
                                               {22, 70.0f},     {23, 70.0f},    {26, 187.5f},   {27, 214.5f},
                                               {28, 428.57f},   {29, 429.0f}};
        for (const auto& [w, v] : words) COMPRSLT.A(w, 1) = v;
    }

    // Component k of material m with design temperature, design and ambient stress.
    static void component(std::int64_t k, float m, float t, float s, float sa, std::int64_t side) {
        MASTARR(k, ZMAT) = m;
        MAWPTAB(k, 1) = t;
        MAWPTAB(k, 2) = s;
        MAWPTAB(k, 5) = sa;
        CMPSID(k) = side;
    }
};

TEST_F(TestPressurePage, RecordsOfBothSidesAndTheirPage) {
    component(1, 1101, 300, 20000, 20000, 1);
    component(2, 1102, 400, 17500, 20000, 2);
    B_DOHYDT("DO ");

    const test::Records r = records();
    EXPECT_EQ(r.keys, (std::vector<std::string>{"ArSides", "HTPCompName", "HTPCompNameMat", "HTPOut", "HTPDesTemp",
                                                "HTPDesStress", "HTPTestTemp", "HTPTestStress", "HTPStressRatio"}));
    EXPECT_EQ(r["ArSides"], (Elements{padded("ShellSide", 12), padded("TubeSide", 12)}));
    EXPECT_EQ(r["HTPCompName"], (Elements{padded("Shell cylinder", 24), padded("Front head cylinder", 24)}));
    EXPECT_EQ(r["HTPCompNameMat"], (Elements{padded("SA-516 70", 40), padded("SA-106 B", 40)}));
    EXPECT_EQ(r["HTPOut"], (Elements{"214.500000", "429.000000"}));
    EXPECT_EQ(r["HTPDesTemp"], (Elements{"300.000000", "400.000000"}));
    EXPECT_EQ(r["HTPDesStress"], (Elements{"20000.000000", "17500.000000"}));
    EXPECT_EQ(r["HTPTestTemp"], (Elements{"70.000000", "70.000000"}));
    EXPECT_EQ(r["HTPTestStress"], (Elements{"20000.000000", "20000.000000"}));
    EXPECT_EQ(r["HTPStressRatio"], (Elements{"1.000000", "1.142857"}));

    ASSERT_EQ(codes(), (std::vector<std::string>{"B_MA0114", "B_EN0105"}));
    // Heading: the test pressures 214.5 and 429 with their unit and the rule
    // that gave each, then the units of temperature and stress; the head
    // cylinder's ratio 20000 / 17500 to four decimals 1.1429; the shell's 1.
    EXPECT_EQ(seen_[1].fields,
              (Fields{"214.5 psi", "429 psi", "1.43 x P", "1.43 x P", "F", "psi",
                      "Shell cylinder", "SA-516 70", "S", "300", "20000", "20000", "1",
                      "Front head cylinder", "SA-106 B", "T", "400", "17500", "20000", "1.1429"}));
}

// A row's material column holds 28 characters before the side letter, the
// governing page's 25: a longer name is cut where a word ends and marked, so
// that no range is printed cut short ("d <= 10" of "d <= 100 mm").
TEST_F(TestPressurePage, LongMaterialNamesAreCutWhereAWordEnds) {
    struct Case {
        float material;
        const char* row;        // 28 characters at most
        const char* governing;  // 25 characters at most
    };
    const Case cases[] = {
        // 28 characters: whole in the row; on the governing page the comma
        // after "B5" is the last that leaves room for the mark (21 + 4).
        {1103, "SA-193 Grade B5, d <= 100 mm", "SA-193 Grade B5, ..."},
        // 40: the comma after "Class 2" closes the row (24 + 4); within 22
        // characters there is no comma, and the last blank is after "Class".
        {1104, "SA-193 Grade B8 Class 2, ...", "SA-193 Grade B8 Class ..."},
        // 24: whole in both.
        {1105, "ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        // 30 without a blank: 24 (21) characters and the mark.
        {1106, "ABCDEFGHIJKLMNOPQRSTUVWX ...", "ABCDEFGHIJKLMNOPQRSTU ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        prepare();
        component(1, c.material, 300, 20000, 20000, 1);
        component(2, 1102, 400, 17500, 20000, 2);
        B_DOHYDT("DO ");
        ASSERT_EQ(codes(), (std::vector<std::string>{"B_MA0114", "B_EN0105"}));
        EXPECT_EQ(seen_[1].fields[7], c.row);
        EXPECT_EQ(seen_[1].fields[8], "S");
        EXPECT_EQ(seen_[0].fields[2], c.governing);
    }
}

TEST_F(TestPressurePage, WithoutTubesheetsTheTubeSideIsEmpty) {
    EXCHTP() = 5.0f;
    component(1, 1101, 300, 20000, 15000, 1);  // ambient below design: ratio 1
    B_DOHYDT("DO ");
    const test::Records r = records();
    EXPECT_EQ(r["ArSides"].size(), 2u);
    EXPECT_EQ(r["HTPCompName"], (Elements{padded("Shell cylinder", 24)}));
    EXPECT_EQ(r["HTPOut"], (Elements{"214.500000"}));
    EXPECT_EQ(r["HTPStressRatio"], (Elements{"1.000000"}));
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_MA0116", "B_EN0105"}));
    // 17 rows of one side with the UG-99(b) caption, and 3 note rows.
    EXPECT_EQ(seen_[0].fields.size(), 21u);
    const Fields& f = seen_[1].fields;
    ASSERT_EQ(f.size(), 13u);
    EXPECT_EQ(f[1], "-");
    EXPECT_EQ(f[3], "-");
    EXPECT_EQ(f[12], "1");
}

TEST_F(TestPressurePage, FifteenRowsToAPage) {
    // Components 1 to 20 except 121..125 of course; with 15 the one page, with
    // 16 a second page of one row; 121 to 125 never give a row; a component
    // without material or design stress neither; no side gives a blank letter.
    const auto fill = [](int n) {
        for (int k = 1; k <= n; ++k) component(k, 1101, 300, 20000, 20000, 0);
    };
    fill(15);
    for (int k = 121; k <= 125; ++k) component(k, 1101, 300, 20000, 20000, 1);
    component(30, 0, 300, 20000, 20000, 1);
    component(31, 1101, 300, 0, 20000, 1);
    B_DOHYDT("DO ");
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_MA0114", "B_EN0105"}));
    EXPECT_EQ(seen_[1].fields.size(), 6u + 15u * 7u);
    EXPECT_EQ(seen_[1].fields[8], " ");

    prepare();
    fill(16);
    B_DOHYDT("DO ");
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_MA0114", "B_EN0105", "B_EN0106"}));
    EXPECT_EQ(seen_[2].fields.size(), 6u + 7u);
    EXPECT_EQ(seen_[2].fields[0], "214.5 psi");

    // No component: no rows, only the governing values.
    prepare();
    B_DOHYDT("DO ");
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_MA0114"}));
}

TEST_F(TestPressurePage, OtherModesWalkThePagesABoundedNumberOfTimes) {
    // A mode other than "DO " walks the pages again until the reader ends
    // the walk; "DN" emits nothing and never replies "3".
    component(1, 1101, 300, 20000, 20000, 1);
    B_DOHYDT("DN ");
    EXPECT_EQ(seen_.size(), 1u + 3u);
    bool said = false;
    for (const std::string& p : host_.rec().progress) said = said || p.find("B_RPHYEN") != std::string::npos;
    EXPECT_TRUE(said);
}

// The governing values of each side with the rule of each test pressure and
// the pressure P it rests on. Shell: design pressure 150 within its MAWP 160,
// P = 150; tube: design pressure 400 above its MAWP 300, P = 300, and the page
// says so. ASME VIII-1 (word 40 the UG-99(b) factor 1.3): shell 1.3 x 1 x 150
// = 195, tube 1.3 x 1.142857 x 300 = 445.71, each by UG-99(b) (rule 3), the
// rows of 1.25 and 1.43 "-" (not VIII-1's rules); an edition before the 1999
// addenda (factor 1.5): 1.5 x 150 = 225 and 1.5 x 1.142857 x 300 = 514.29.
TEST_F(TestPressurePage, GoverningValuesNameTheComponentAndTheRule) {
    struct Case {
        float factor, shell, tube;
        const char *caption, *rule;
    } const cases[] = {
        {1.3f, 195.0f, 445.71f, "1.3 x stress ratio x P", "UG-99(b) 1.3 x ratio x P"},
        {1.5f, 225.0f, 514.29f, "1.5 x stress ratio x P", "UG-99(b) 1.5 x ratio x P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        prepare();
        const std::pair<int, float> words[] = {{30, c.shell}, {31, c.tube},  {32, 3.0f},   {33, 3.0f},
                                               {34, 150.0f},  {35, 300.0f},  {11, c.shell}, {12, c.tube},
                                               {36, 150.0f},  {37, 400.0f},  {7, 160.0f},  {8, 300.0f},
                                               {38, 1.0f},    {39, 2.0f},    {40, c.factor}};
        for (const auto& [w, v] : words) COMPRSLT.A(w, 1) = v;
        component(1, 1101, 300, 20000, 20000, 1);
        component(2, 1102, 400, 17500, 20000, 2);
        B_DOHYDT("DO ");
        ASSERT_GE(seen_.size(), 2u);
        EXPECT_EQ(seen_[0].code, "B_MA0114");
        const std::string shell = c.factor == 1.3f ? "195 psi" : "225 psi";
        const std::string tube = c.factor == 1.3f ? "445.71 psi" : "514.29 psi";
        Fields expected{"Shell cylinder", "Front head cylinder", "SA-516 70", "SA-106 B", "300 F", "400 F",
                        "20000 psi", "17500 psi", "70 F", "70 F", "20000 psi", "20000 psi", "1", "1.1429",
                        "150 psi", "400 psi", "160 psi", "300 psi", "150 psi", "300 psi", "design pressure",
                        "MAWP, below design P", "-", "-", "-", "-", c.caption, shell, tube, shell, tube, c.rule,
                        c.rule};
        // Both sides rated: the line naming a side without a test pressure
        // is blank; the three notes follow.
        ASSERT_EQ(seen_[0].fields.size(), expected.size() + 4u);
        EXPECT_EQ(Fields(seen_[0].fields.begin(), seen_[0].fields.begin() + static_cast<long>(expected.size())),
                  expected);
        EXPECT_EQ(seen_[0].fields[expected.size()], " ");
        EXPECT_EQ(seen_[0].fields[expected.size() + 1].rfind("ASME VIII-1 UG-99(b): 1.3 (1.5 before", 0), 0u);
        // The component pages head with the same test pressures and rule.
        EXPECT_EQ(seen_[1].fields[0], shell);
        EXPECT_EQ(seen_[1].fields[1], tube);
        EXPECT_EQ(seen_[1].fields[2], c.factor == 1.3f ? "1.3 x ratio x P" : "1.5 x ratio x P");
        EXPECT_EQ(seen_[1].fields[3], seen_[1].fields[2]);
    }

    // Another design code has no UG-99(b) value; a given test pressure says so.
    prepare();
    COMPRSLT.A(30, 1) = 0.0f;
    COMPRSLT.A(31, 1) = 0.0f;
    COMPRSLT.A(32, 1) = 4.0f;
    COMPRSLT.A(33, 1) = 1.0f;
    COMPRSLT.A(7, 1) = 999999.0f;
    component(1, 1101, 300, 20000, 20000, 1);
    B_DOHYDT("DO ");
    ASSERT_FALSE(seen_.empty());
    const Fields& f = seen_[0].fields;
    ASSERT_EQ(f.size(), 37u);
    EXPECT_EQ(f[22], "187.5 psi");
    EXPECT_EQ(f[25], "429 psi");
    EXPECT_EQ(f[26], "1.3 x stress ratio x P");
    EXPECT_EQ(f[27], "-");
    EXPECT_EQ(f[28], "-");
    EXPECT_EQ(f[31], "given in the job");
    EXPECT_EQ(f[32], "1.25 x stress ratio x P");
    EXPECT_EQ(f[34].rfind("The larger of 1.25 x stress ratio x P and 1.43 x P", 0), 0u);
    // A side no MAWP reached (999999) shows "-" for it, not 999999.
    EXPECT_EQ(f[16], "-");
    EXPECT_EQ(seen_[1].fields[2], "given in the job");
    EXPECT_EQ(seen_[1].fields[3], "1.25 x ratio x P");
}

// A shell side whose governing part rates 0 (record word 7 at 0, basis 4,
// no rule: a fixed plate whose joint has no spring rate) prints its MAWP as
// the MAWP table does, "0 FAIL", forms no P and no test pressure ("-") and
// says why; the tube side keeps 1.43 x 300 = 429. The host hears 0 for it.
// A row whose MAWP-table columns print the S its rating used (22026 in both)
// prints its material's allowables and their ratio: 25333 / 22026 = 1.1501.
TEST_F(TestPressurePage, ASideRatedZeroHasNoTestPressure) {
    const std::pair<int, float> words[] = {{7, 0.0f},  {8, 320.0f}, {11, 0.0f}, {26, 0.0f}, {27, 0.0f},
                                           {32, 0.0f}, {34, 0.0f},  {35, 300.0f}, {36, 150.68f},
                                           {37, 300.0f}, {38, 4.0f}, {39, 1.0f}};
    for (const auto& [w, v] : words) COMPRSLT.A(w, 1) = v;
    component(1, 1101, 300, 20000, 20000, 1);
    component(2, 1102, 400, 17500, 20000, 2);
    test::putVocabulary(6, 11, "Front tubesheet");
    component(11, 1101, 350, 22026, 22026, 1);
    MAWPMATERIAL(11, 1) = 22026.0f;
    MAWPMATERIAL(11, 2) = 25333.0f;
    B_DOHYDT("DO ");
    EXPECT_EQ(records()["HTPOut"], (Elements{"", "429.000000"}));
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_MA0114", "B_EN0105"}));
    const Fields& f = seen_[0].fields;
    ASSERT_EQ(f.size(), 37u);
    EXPECT_EQ(f[14], "150.68 psi");
    EXPECT_EQ(f[16], "0 FAIL");
    EXPECT_EQ(f[17], "320 psi");
    EXPECT_EQ(f[18], "-");
    EXPECT_EQ(f[20], "no rating: MAWP 0 FAIL");
    EXPECT_EQ(f[21], "design pressure");
    EXPECT_EQ(f[22], "-");
    EXPECT_EQ(f[24], "-");
    EXPECT_EQ(f[29], "-");
    EXPECT_EQ(f[30], "429 psi");
    EXPECT_EQ(f[31], "not rated: 0 FAIL");
    EXPECT_EQ(f[32], "1.43 x P");
    EXPECT_EQ(f[33], "The shell side is not rated (a part rates 0 FAIL): no test pressure is formed.");
    const Fields& page = seen_[1].fields;
    EXPECT_EQ(Fields(page.begin(), page.begin() + 4), (Fields{"-", "429 psi", "not rated: 0 FAIL", "1.43 x P"}));
    EXPECT_EQ(Fields(page.end() - 7, page.end()),
              (Fields{"Front tubesheet", "SA-516 70", "S", "350", "22026", "25333", "1.1501"}));
}

TEST_F(TestPressurePage, GoverningNumberBelowOneCountsAsOne) {
    COMPRSLT.A(4, 1) = 0.0f;
    COMPRSLT.A(5, 1) = -3.0f;
    B_DOHYDT("DO ");
    EXPECT_EQ(records()["HTPCompName"], (Elements{padded("Shell cylinder", 24), padded("Shell cylinder", 24)}));
}

TEST_F(TestPressurePage, GoverningNumberBeyondTheComponentsNamesNone) {
    // Tube side governed by "component 250": no component 200's name or
    // material in its place; the shell side (1) keeps its own. The writers
    // drop the trailing blank element.
    MASTARR(comp::ShellCylinder, ZMAT) = 1101;
    MASTARR(comp::MasterRows, ZMAT) = 1102;
    test::putVocabulary(6, 200, "Component 200");
    COMPRSLT.A(5, 1) = 250.0f;
    B_DOHYDT("DO ");
    EXPECT_EQ(records()["HTPCompName"], (Elements{padded("Shell cylinder", 24)}));
    EXPECT_EQ(records()["HTPCompNameMat"], (Elements{padded("SA-516 70", 40)}));
    EXPECT_EQ(records()["HTPOut"], (Elements{"214.500000", "429.000000"}));
}

}  // namespace
}  // namespace pyrle
