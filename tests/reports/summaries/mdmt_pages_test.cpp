// The MDMT summary: the side groups and their governing components, the MDMT
// and stress-ratio blocks, the governing list for the host and the warnings on
// the temperatures the job asks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/mdmt_records.h"
#include "data/words.h"
#include "summary_pages_fixture.h"

namespace pyrle {
namespace {

using test::Elements;
using test::Fields;

struct Listed {
    float mdmt;
    float curve;
    float component;  // negative: UG-20(f)
    float ratio = 0.0f;
    float reduction = 0.0f;
};

class MdmtPages : public test::SummaryPageTest {
protected:
    void SetUp() override {
        SummaryPageTest::SetUp();
        prepare();
    }
    void prepare() {
        begin(1.0f);
        test::putVocabulary(6, 1, "Shell cylinder");
        test::putVocabulary(6, 2, "Front head cylinder");
        test::putVocabulary(6, 7, "Shell cover");
        test::putVocabulary(6, 117, "Expansion joint");
        test::putVocabulary(1, 99, "Whole unit heat treated - not printed");
        test::putVocabulary(1, 139, "Normalized");
        EXCHTP() = 2.0f;
    }
    // The list in set A, five words an entry across the records.
    static void list(const std::vector<Listed>& entries) {
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const float words[5] = {entries[e].mdmt, entries[e].curve, entries[e].component, entries[e].ratio,
                                    entries[e].reduction};
            for (int w = 0; w < 5; ++w) {
                const int n = static_cast<int>(e) * 5 + w + 1;
                COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1) = words[w];
            }
        }
    }
    // Entries n of effective MDMT t (no reduction), components 1, 2, ...
    static std::vector<Listed> plain(int n, float t) {
        std::vector<Listed> v;
        for (int i = 1; i <= n; ++i) v.push_back({t, 1.0f, static_cast<float>(i)});
        return v;
    }
    std::vector<test::Posted> numbered(std::int64_t n) {
        std::vector<test::Posted> out;
        for (const test::Posted& p : messages())
            if (p.number == n) out.push_back(p);
        return out;
    }
};

TEST_F(MdmtPages, SideGroupsNozzlesTiesAndTheCommonParts) {
    struct Case {
        const char* what;
        float rearEnd;  // input item 202
        std::vector<Listed> entries;
        float shell;
        std::int64_t shellComponent;
        float tube;
        std::int64_t tubeComponent;
    };
    // Effective MDMT = MDMT - reduction. Nozzle 61 sits at location 5 (shell
    // side), nozzle 62 at 8 (tube side); nozzle part 71 is nozzle 61's. First
    // case: shell -20 (1), then the tubesheet's -5 carried over, then nozzle
    // 61's 1; tube 30 - 20 = 10 (2), then nozzle 62's 20.
    const Case cases[] = {
        {"groups and nozzles", 1.0f,
         {{-20, 1, 1}, {30, 1, 2, 0.5f, 20}, {-5, 1, 11}, {1, 1, 61}, {20, 1, 62}, {-3, 1, 71}},
         1.0f, 61, 20.0f, 62},
        {"ties to the later entry", 1.0f, {{5, 1, 1}, {5, 1, -7}, {-40, 1, 2}}, 5.0f, 7, -40.0f, 2},
        {"common parts win ties", 1.0f, {{5, 1, 1}, {5, 1, 11}, {-40, 1, 2}}, 5.0f, 11, 5.0f, 11},
        {"rear cover on the tube side", 1.0f, {{-10, 1, 1}, {30, 1, 6}}, -10.0f, 1, 30.0f, 6},
        {"rear cover on both sides", 5.0f, {{-10, 1, 1}, {30, 1, 6}}, 30.0f, 6, 30.0f, 6},
        {"kettle rear end 6", 6.0f, {{-10, 1, 1}, {-30, 1, 6}, {-40, 1, 2}}, -10.0f, 1, -30.0f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int side = 0; side < 2; ++side) {
            prepare();
            INPARR(in::RearHeadType) = c.rearEnd;
            MASTARR(comp::FirstNozzle, ZNO) = 5.0f;
            MASTARR(62, ZNO) = 8.0f;
            list(c.entries);
            // A specified MDMT of -200 lies below any side MDMT: 873 with
            // the side's value under its governing component.
            INPARR(side == 0 ? 1716 : 1717) = -200.0f;
            B_DOMDMT("DO ");
            const test::Posted expected = side == 0 ? test::Posted{873, "Warning", c.shellComponent, -200.0f, c.shell}
                                                    : test::Posted{873, "Warning", c.tubeComponent, -200.0f, c.tube};
            EXPECT_EQ(numbered(873), (std::vector<test::Posted>{expected})) << "side " << side;
        }
    }
}

TEST_F(MdmtPages, RowsOfTheMdmtAndStressRatioPages) {
    // Shell: MDMT -20, curve B, exempt, Rts 0.65, reduction 35: effective
    // -55. Front head cylinder: MDMT 10, curve 7 ("-"), no reduction:
    // effective 10 (the MDMT itself), the warmest: "*". Each side's line: the
    // shell side -55 by the shell, the tube side 10 by the head cylinder.
    list({{-20, 3, -1, 0.65f, 35}, {10, 7, 2}});
    MDMWRK.w(1, 8) = 0.65f;
    MDMWRK.w(1, 4) = 0.2195f;
    MDMWRK.w(1, 5) = 1.0f;
    MDMWRK.w(1, 6) = 0.5f;
    MDMWRK.w(1, 7) = 0.125f;
    MDMWRK.w(1, 3) = 0.9f;
    MDMWRK.w(1, 2) = 300.0f;
    MDMWRK.w(1, 1) = 350.0f;
    MDMWRK.w(2, 8) = 1.2f;  // Rts and pressure ratio of 1 or more: dashes
    MDMWRK.w(2, 3) = 1.0f;
    INPARR(in::NormalisedMaterials) = 1.0f;
    B_DOMDMT("DO ");
    EXPECT_EQ(headings(), 1);
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_MA0101", "B_MA0103", "B_MA0070"}));

    const Fields& m = seen_[0].fields;
    ASSERT_EQ(m.size(), 126u);
    EXPECT_EQ(Fields(m.begin(), m.begin() + 19),
              (Fields{"Normalized", "UCS-66.1", "F",
                      "Shell cylinder", "B", "-20", "+", "0.65", "35", "-55", " ",
                      "Front head cylinder", "-", "10", " ", "-", "-", "10", "*"}));
    EXPECT_EQ(seen_[1].fields, (Fields{"Shell side", "-55 F", "Shell cylinder", "Tube side", "10 F",
                                       "Front head cylinder"}));
    for (std::size_t i = 19; i < 124; ++i) EXPECT_EQ(m[i], " ") << i;
    EXPECT_EQ(m[124], "1");
    EXPECT_EQ(m[125], "1");

    // Fixed decimals per column (US): tr, tn and c four, E* two, MAWP one.
    const Fields& s = seen_[2].fields;
    ASSERT_EQ(s.size(), 135u);
    EXPECT_EQ(Fields(s.begin(), s.begin() + 18),
              (Fields{"Shell cylinder", "0.65", "0.2195", "1.00", "0.5000", "0.1250", "0.90", "300.0", "350.0",
                      "Front head cylinder", "-", "-", "-", "-", "-", "-", "-", "-"}));
}

TEST_F(MdmtPages, BlocksOfFifteenAndTheEmptyList) {
    // 16 entries: P = whole part of 16/15 + 0.99 = 2.
    list(plain(16, 0.0f));
    B_DOMDMT("DO ");
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_MA0101", "B_MA0102", "B_MA0103", "B_MA0070", "B_MA0071"}));
    EXPECT_EQ(seen_[0].fields[124], "1");
    EXPECT_EQ(seen_[0].fields[125], "2");
    EXPECT_EQ(seen_[1].fields.size(), 126u);
    EXPECT_EQ(seen_[1].fields[3], " ");  // component 16 has no name here
    EXPECT_EQ(seen_[1].fields[5], "0");
    EXPECT_EQ(seen_[1].fields[124], "2");
    EXPECT_EQ(seen_[1].fields[125], "2");
    EXPECT_EQ(seen_[4].fields.size(), 135u);

    // No list stored: one block of each kind, 15 empty rows, page fields 1
    // and 0; no records for the host.
    prepare();
    stored() = false;
    B_DOMDMT("DO ");
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_MA0101", "B_MA0103", "B_MA0070"}));
    EXPECT_EQ(seen_[1].fields, (Fields{"Shell side", "-", "-", "Tube side", "-", "-"}));
    EXPECT_EQ(seen_[0].fields[0], " ");
    EXPECT_EQ(seen_[0].fields[124], "1");
    EXPECT_EQ(seen_[0].fields[125], "0");
    EXPECT_TRUE(records().keys.empty());
}

TEST_F(MdmtPages, HeatTreatmentNoteInTheSecondEmptyRow) {
    // One entry: the empty rows are rows 2 to 15; the note (26 characters)
    // takes row 3 and the block keeps its 15 rows.
    list(plain(1, 0.0f));
    INPARR(in::HeatTreatedAll) = 1.0f;
    B_DOMDMT("DO ");
    const Fields& m = seen_[0].fields;
    ASSERT_EQ(m.size(), 126u);
    EXPECT_EQ(m[3 + 8], " ");
    EXPECT_EQ(m[3 + 16], "Whole unit heat treated -");
    EXPECT_EQ(m[124], "1");
}

TEST_F(MdmtPages, GoverningListInTwoColumnsAndTheSideRecords) {
    // 17 entries at 10: the export takes 1, 16, 2, 17, 3, ... 15.
    std::vector<Listed> v = plain(17, 10.0f);
    v[0].curve = 2;   // A
    v[15].curve = 5;  // D
    v[1].curve = 3;   // B
    v[16].curve = 4;  // C
    list(v);
    INPARR(in::ShellSpecifiedMdmt) = -20.0f;
    B_DOMDMT("DO ");
    const test::Records r = records();
    EXPECT_EQ(r.keys, (std::vector<std::string>{"ArMDMTCompName", "ArMDMTemp", "ArMDMTCurve", "MDMTSS", "MDMTTS", "Message"}));
    EXPECT_EQ(r["ArMDMTemp"].size(), 17u);
    const Elements curves = r["ArMDMTCurve"];
    ASSERT_EQ(curves.size(), 4u);  // trailing blank letters are dropped
    EXPECT_EQ(curves, (Elements{"\"A\"", "\"D\"", "\"B\"", "\"C\""}));
    EXPECT_EQ(r["MDMTSS"], (Elements{"-20.000000"}));
    EXPECT_EQ(r["MDMTTS"], (Elements{"10.000000"}));
    // Specified shell-side MDMT -20 below the shell side's 10 (the tubesheet
    // 12 carried over the shell parts 1, 4 and 7 at the same value): 873 once.
    EXPECT_EQ(numbered(873).size(), 1u);
}

TEST_F(MdmtPages, GoverningListKeepsThirty) {
    list(plain(32, 10.0f));
    EXCHTP() = 5.0f;
    B_DOMDMT("DO ");
    const test::Records r = records();
    EXPECT_EQ(r["ArMDMTemp"].size(), 30u);
    EXPECT_FALSE(r.has("MDMTTS"));
    int said = 0;
    for (const std::string& m : host_.rec().messages)
        if (m.find("MDMT governing list") != std::string::npos) {
            ++said;
            EXPECT_NE(m.find("2 more left out"), std::string::npos) << m;
        }
    EXPECT_EQ(said, 1);
}

// A pass partition that sets the unit's MDMT says why it is rated; the
// expansion joint counts for the shell side, so a colder shell-side MDMT the
// job gives (-40 against the joint's -1) is warned under the joint, and the
// tube side's MDMT is its own -30 (front head cylinder), not the joint's -1.
TEST_F(MdmtPages, PartitionNoteAndTheJointOnTheShellSide) {
    const struct {
        float partition;
        bool note;
    } cases[] = {{-10, true}, {-30, false}};
    for (const auto& c : cases) {
        prepare();
        list({{c.partition, 3, 44}, {-20, 3, 1}});
        B_DOMDMT("DO ");
        ASSERT_FALSE(seen_.empty());
        EXPECT_EQ(seen_[0].fields[123],
                  c.note ? "Pass partitions carry the pass-to-pass pressure difference, so they are rated" : " ")
            << c.partition;
    }

    prepare();
    list({{-1, 3, -117}, {-20, 3, 1}, {-30, 3, 2}});
    INPARR(in::ShellSpecifiedMdmt) = -40.0f;
    B_DOMDMT("DO ");
    EXPECT_EQ(numbered(873), (std::vector<test::Posted>{{873, "Warning", 117, -40.0f, -1.0f}}));
    EXPECT_EQ(records()["MDMTTS"], (Elements{"-30.000000"}));

    // Without a tubesheet section one line for the unit: its warmest part.
    prepare();
    EXCHTP() = 5.0f;
    list({{-20, 3, 1}, {-30, 3, 2}, {-1, 3, 117}});
    B_DOMDMT("DO ");
    ASSERT_EQ(codes().size(), 3u);
    EXPECT_EQ(seen_[1].fields, (Fields{"Unit", "-1 F", "Expansion joint", " ", " ", " "}));
}

TEST_F(MdmtPages, SpecifiedTemperaturesColderThanTheSide) {
    struct Case {
        float item169, item167, item170, item168;
        std::vector<test::Posted> expected;
    };
    // Shell side -20 (component 1), tube side -30 (component 2).
    const Case cases[] = {
        {-50, -40, 0, 0, {{950, "Warning", 1, -20.0f, -50.0f}}},
        {-10, -40, 0, 0, {{950, "Warning", 1, -20.0f, -40.0f}}},
        {-20, 10, 0, 0, {}},  // as cold as the side, and above 0
        {0, 0, -60, -35, {{950, "Warning", 2, -30.0f, -60.0f}}},
        {0, 0, -25, -35, {{950, "Warning", 2, -30.0f, -35.0f}}},
    };
    for (const Case& c : cases) {
        prepare();
        list({{-20, 1, 1}, {-30, 1, 2}});
        INPARR(in::ShellFluidTemperatureTwo) = c.item169;
        INPARR(in::ShellFluidTemperatureOne) = c.item167;
        INPARR(in::TubeFluidTemperatureTwo) = c.item170;
        INPARR(in::TubeFluidTemperatureOne) = c.item168;
        CURCMP() = 40.0f;
        B_DOMDMT("DO ");
        EXPECT_EQ(numbered(950), c.expected);
        EXPECT_EQ(CURCMP(), 40.0f);
    }
}

}  // namespace
}  // namespace pyrle
