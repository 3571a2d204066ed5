// The cold-forming strain page: which parts give a row, the strain limit of
// each material rule and the mark and note of a carbon steel beyond its limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/words.h"
#include "summary_pages_fixture.h"

namespace pyrle {
namespace {

using test::Fields;

struct Material {
    float family;
    float pNumber;  // P-Number times 100 plus the letter
    float group;
    std::string name;
    std::string uns;
};

std::map<std::int64_t, Material>& materials() {
    static std::map<std::int64_t, Material> m;
    return m;
}

// Answers the header (words 5, 16, 17), the name and the UNS text.
void library(float* selector, float*, float*, float*, std::int64_t* material, float*, float* values,
             std::int64_t* status, char* text, std::int32_t words) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    const auto it = materials().find(*material);
    *status = it == materials().end() ? 2 : 0;
    if (*status != 0) return;
    const Material& m = it->second;
    const int s = static_cast<int>(*selector);
    std::string t;
    if (s == 1) {
        values[0] = static_cast<float>(*material);
        values[4] = m.family;
        values[15] = m.pNumber;
        values[16] = m.group;
        return;
    }
    if (s == 61) t = m.name;
    else if (s == 114) t = m.uns;
    else return;
    t.resize(static_cast<std::size_t>(words) * 20, ' ');
    std::memcpy(text, t.data(), t.size());
}

constexpr float CarbonSteel = 1101.0f;  // P-No. 1 group 1
constexpr float Group3 = 1102.0f;       // P-No. 1 group 3
constexpr float Special = 1103.0f;      // P-No. 1 group 1, name holding 10028
constexpr float Alloy625 = 1104.0f;
constexpr float Alloy22 = 1105.0f;
constexpr float Alloy800 = 1106.0f;
constexpr float Stainless = 1107.0f;
constexpr float EnStainless = 1108.0f;  // family 3, its UNS text naming EN 10028

class FormingStrainPage : public test::SummaryPageTest {
protected:
    void SetUp() override {
        SummaryPageTest::SetUp();
        materials() = {
            {1101, {1, 100, 1, "SA-516 70", ""}},
            {1102, {1, 100, 3, "SA-537 CL.3", ""}},
            {1103, {1, 100, 1, "P265GH EN 10028-2", ""}},
            {1104, {4, 4300, 1, "SB-443 625", "N06625 625"}},
            {1105, {4, 4400, 1, "SB-575 C-22", "N06022 C-22"}},
            {1106, {4, 4500, 1, "SB-409 800", "N08800 800"}},
            {1107, {3, 800, 1, "SA-240 316", "S31600 316"}},
            {1108, {3, 800, 1, "X5CrNi18-10", "EN 10028-7 1.4301"}},
        };
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = library;
        host_.apply();
        prepare(1.0f);
    }

    void prepare(float units) {
        begin(units);
        test::putVocabulary(6, 1, "Shell cylinder");
        test::putVocabulary(6, 2, "Front head cylinder");
        test::putVocabulary(6, 5, "Front head cover");
        test::putVocabulary(6, 6, "Rear head cover");
        test::putVocabulary(6, 61, "Nozzle 1");
        test::putVocabulary(1, 114, "Strain note");
        EXCHTP() = 2.0f;
    }

    // A cylinder c (1 to 4) or nozzle (61 to 70) of outside diameter 24 with
    // thickness t and strain x.
    static void part(std::int64_t c, float material, float t, float x) {
        MASTARR(c, ZMAT) = material;
        MASTARR(c, ZTKS) = t;
        MASTARR(c, ZOD) = 24.0f;
        if (c <= 7) MASTARR(c + 107, 16) = x;
        else MASTARR(c + 10, 17) = x;
    }

    Fields page() {
        seen_.clear();
        B_NIALCK("DO ");
        EXPECT_EQ(codes(), (std::vector<std::string>{"B_TE0009"}));
        return seen_.empty() ? Fields{} : seen_[0].fields;
    }
    // The seven fields of row r (from 0).
    static Fields row(const Fields& f, int r) {
        if (f.size() < 2u + 7u * (static_cast<std::size_t>(r) + 1)) return {};
        return Fields(f.begin() + 2 + 7 * r, f.begin() + 2 + 7 * (r + 1));
    }
};

TEST_F(FormingStrainPage, CarbonSteelShellWithinAndBeyondItsLimit) {
    // t = 0.5 in: 0.5 / 1 is not above 0.625, no option set: limit 40.
    // R = (24 - 0.5) / 2 = 11.75.
    part(1, CarbonSteel, 0.5f, 6.0f);
    Fields f = page();
    ASSERT_EQ(f.size(), 108u);
    EXPECT_EQ(row(f, 0), (Fields{"Shell cylinder", "SA-516 70", "0.5", "11.75", "6", "40", " "}));
    EXPECT_EQ(f.back(), " ");
    EXPECT_TRUE(messages().empty());

    // t = 0.75 in is above 0.625: limit 5; strain 6.123 beyond it: "*", the
    // note, 909 with the strain rounded up to 6.13 under the shell, and
    // CURCMP back to 0.
    prepare(1.0f);
    part(1, CarbonSteel, 0.75f, 6.123f);
    CURCMP() = 9.0f;
    f = page();
    EXPECT_EQ(row(f, 0), (Fields{"Shell cylinder", "SA-516 70", "0.75", "11.625", "6.12", "5", "*"}));
    EXPECT_EQ(f.back(), "Strain note");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], (test::Posted{909, "Note", 1, 6.13f, 5.0f}));
    EXPECT_EQ(CURCMP(), 0.0f);
}

TEST_F(FormingStrainPage, LimitsByMaterialThicknessThinningAndOptions) {
    struct Case {
        const char* what;
        float units;
        std::int64_t component;
        float material, t, strain;
        float exchanger, item131, item132, thinning;
        const char* limit;
        const char* mark;
    };
    const Case cases[] = {
        // Metric: 19.05 mm / 25.4 = 0.75 above 0.625; 15 mm / 25.4 = 0.59 not.
        {"metric thick", 2.0f, 1, CarbonSteel, 19.05f, 6.0f, 2, 0, 0, 0, "5", "*"},
        {"metric thin", 2.0f, 1, CarbonSteel, 15.0f, 6.0f, 2, 0, 0, 0, "40", " "},
        {"group 3 is no P-No. 1 rule", 1.0f, 1, Group3, 0.5f, 6.0f, 2, 0, 0, 0, "5", " "},
        {"name holding 10028", 1.0f, 1, Special, 0.5f, 6.0f, 2, 0, 0, 0, "5", " "},
        // Cover 5 of 0.5: thinning above 0.1 t = 0.05 limits it to 5.
        {"cover thinned", 1.0f, 5, CarbonSteel, 0.5f, 6.0f, 2, 0, 0, 0.06f, "5", "*"},
        {"cover thinned 0.1 t", 1.0f, 5, CarbonSteel, 0.5f, 6.0f, 2, 0, 0, 0.05f, "40", " "},
        // Exchanger type 1: the tube-side option limits 2, 3, 5, 6; the
        // shell-side option 1, 4, 7.
        {"type 1 tube option, tube part", 1.0f, 2, CarbonSteel, 0.5f, 6.0f, 1, 0, 2, 0, "5", "*"},
        {"type 1 tube option, shell part", 1.0f, 1, CarbonSteel, 0.5f, 6.0f, 1, 0, 2, 0, "40", " "},
        {"type 1 shell option, shell part", 1.0f, 1, CarbonSteel, 0.5f, 6.0f, 1, 2, 0, 0, "5", "*"},
        {"type 1 shell option, tube part", 1.0f, 2, CarbonSteel, 0.5f, 6.0f, 1, 2, 0, 0, "40", " "},
        // Other types: either option limits every part.
        {"type 2 shell option", 1.0f, 2, CarbonSteel, 0.5f, 6.0f, 2, 2, 0, 0, "5", "*"},
        {"type 3 tube option", 1.0f, 1, CarbonSteel, 0.5f, 6.0f, 3, 0, 2, 0, "5", "*"},
        // Family above 2: the UNS list, else no limit; never marked.
        {"N06022", 1.0f, 1, Alloy22, 0.5f, 20.0f, 2, 0, 0, 0, "15", " "},
        {"N06625", 1.0f, 1, Alloy625, 0.5f, 20.0f, 2, 0, 0, 0, "10", " "},
        {"N08800", 1.0f, 1, Alloy800, 0.5f, 20.0f, 2, 0, 0, 0, "10", " "},
        {"unlisted", 1.0f, 1, Stainless, 0.5f, 20.0f, 2, 0, 0, 0, "-", " "},
        {"UNS text holding 10028", 1.0f, 1, EnStainless, 0.5f, 20.0f, 2, 0, 0, 0, "5", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(c.units);
        part(c.component, c.material, c.t, c.strain);
        CMPGEO.head(1).knuckleRadius = 3.0f;
        MASTARR(comp::FrontHeadCover, 24) = c.thinning;
        EXCHTP() = c.exchanger;
        INPARR(in::ShellDesignDataCheck) = c.item131;
        INPARR(in::TubeDesignDataCheck) = c.item132;
        const Fields r = row(page(), 0);
        ASSERT_EQ(r.size(), 7u);
        EXPECT_EQ(r[5], c.limit);
        EXPECT_EQ(r[6], c.mark);
        EXPECT_EQ(messages().size(), std::string(c.mark) == "*" ? 1u : 0u);
    }
}

TEST_F(FormingStrainPage, RowsFromTheListOnlyAndTheCoverRadius) {
    // Nozzle 61 reads its strain at MASTARR(71,17); nozzle 69 is not listed;
    // the front head cylinder has no strain and the shell no thickness.
    part(61, CarbonSteel, 0.5f, 3.0f);
    part(69, CarbonSteel, 0.5f, 3.0f);
    part(2, CarbonSteel, 0.5f, 0.0f);
    part(1, CarbonSteel, 0.0f, 3.0f);
    // Cover 5: R = t/2 + its second head radius = 0.25 + 3 = 3.25; rear
    // cover 6 of type 5 takes the first radius: 0.25 + 20 = 20.25.
    part(5, CarbonSteel, 0.5f, 3.0f);
    part(6, CarbonSteel, 0.5f, 3.0f);
    CMPGEO.head(1).knuckleRadius = 3.0f;
    CMPGEO.head(2).crownRadius = 20.0f;
    CMPGEO.head(2).knuckleRadius = 4.0f;
    MASTARR(comp::RearHeadCover, ZTYP) = 5.0f;
    const Fields f = page();
    ASSERT_EQ(f.size(), 108u);
    EXPECT_EQ(row(f, 0)[0], "Front head cover");
    EXPECT_EQ(row(f, 0)[3], "3.25");
    EXPECT_EQ(row(f, 1)[0], "Rear head cover");
    EXPECT_EQ(row(f, 1)[3], "20.25");
    EXPECT_EQ(row(f, 2), (Fields{"Nozzle 1", "SA-516 70", "0.5", "11.75", "3", "40", " "}));
    // Rows 4 to 15 blank, then a blank closing field.
    for (std::size_t i = 2 + 3 * 7; i < f.size(); ++i) EXPECT_EQ(f[i], " ") << i;
}

TEST_F(FormingStrainPage, NoRowGivesTheUnitsAndBlankRows) {
    const Fields f = page();
    ASSERT_EQ(f.size(), 108u);
    EXPECT_EQ(f[0], "in");
    EXPECT_EQ(f[1], "in");
    for (std::size_t i = 2; i < f.size(); ++i) EXPECT_EQ(f[i], " ") << i;
}

}  // namespace
}  // namespace pyrle
