// Formed-head pages and the Appendix 1-4(f) records: every field of a seeded
// ellipsoidal head, what differs for a torispherical one, the notes, and the
// trigger and text choices of the thin-head check at their boundaries.
#include "reports/summaries/thickness_page_fixture.h"

namespace pyrle::test {
namespace {

using Fields = std::vector<std::string>;

class FormedHeadPage : public ThicknessPageTest {
protected:
    // Front head cover (5), ellipsoidal, 24 in inside diameter, 150 psi at 300 F.
    static void seedHead(float kind) {
        w(1, 1, 24.0f);
        w(2, 1, 1.0f);
        w(4, 1, 0.3125f);
        w(5, 1, 24.5f);
        w(6, 1, 17500.0f);
        w(7, 1, 200.0f);
        w(12, 1, 2.0f);
        w(13, 1, 0.125f);
        w(15, 1, kind);
        w(23, 1, 0.1875f);
        w(43, 1, 0.0625f);
        w(45, 1, 150.0f);
        w(46, 1, 300.0f);
        w(48, 1, 0.05f);
        w(49, 1, 0.3f);
        w(36, 1, 0.95f);  // the joint coefficient es was formed with
        const std::pair<int, float> rec3[] = {
            {37, 1.1f}, {38, 1.2f}, {39, 1.3f}, {40, 1.4f}, {41, 1.5f}, {42, 1.6f}, {43, 1.7f}, {44, 1.8f},
            {52, 1.9f}, {56, 2.1f}, {57, 2.2f}, {34, 4.5f}, {35, 3.0f}, {46, 0.0625f}, {31, 24.25f},
            {48, 0.9f}, {51, 17500.0f}, {30, 0.2f}, {49, 0.21f}, {50, 0.22f}, {47, 0.23f}, {62, 0.5f},
            {58, 210.0f}, {59, 220.0f}, {60, 230.0f}, {65, 0.3f}, {66, 0.31f}, {64, 0.32f}, {67, 0.33f}};
        for (const auto& [word, value] : rec3) w(word, 3, value);
        MASTARR(comp::FrontHeadCover, ZNO) = 2.0f;
    }
};

TEST_F(FormedHeadPage, EllipsoidalHeadFields) {
    seedHead(2.0f);
    FormedHeadThicknessPage(frame(5, "Front head"));
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_EN0112", "B_EN0004", "B_EN0005"}));
    // Fields 3 to 8: words 52, 44, 56, 57, 42, 43 of record 3 with 2 decimals,
    // each shape value once (words 37 to 41 belong to no formed-head
    // calculation and do not print). 15 and 17 lengths of the ellipse
    // (E00A8200: up to four decimals, one kept on a whole number); the cone's
    // thickness margin (word 46) is not a head's and prints "-".
    EXPECT_EQ(fieldsOf("B_EN0112"),
              (Fields{"Front head", "in", "1.9", "1.8", "2.1", "2.2", "1.6", "1.7", "SA-516 70", "150 psi", "300 F", "Spot", "1", "17500 psi",
                      "4.5 in", "0.125 in", "3.0 in", "0.05 in", "-"}));
    // Nominal thickness: the chosen thickness t (word 4 of record 1), not the
    // cone's word 47 of record 3; the corroded thickness with four decimals
    // like the other lengths of the page.
    // es beside the z it was formed with (word 36 of record 1), Ps beside the
    // head's z (word 2): the torispherical passes may form es with another.
    // The TEMA minimum 0.1875 in against t 0.3125 in, ea 1.7 in against e 1.6 in:
    // both OK.
    EXPECT_EQ(fieldsOf("B_EN0004"), (Fields{"0.0625 in", "Di ...........", "24 in", "0.3 in", "0.1875 in", "0.3125 in",
                                            "OK", "24.25 in", "0.9", "17500 psi", "0.95", "0.2 in", "0.21 in",
                                            "0.22 in", "1.6 in", "0.3125 in", " ", "1.7 in", "1.6 in", "OK"}));
    // MASTARR(5,5) = 2 in field 11; P 150 <= 200: no note.
    EXPECT_EQ(fieldsOf("B_EN0005"), (Fields{"0.5", "17500 psi", "1", "210 psi", "220 psi", "230 psi", "200 psi", " ",
                                            "0.3 in", "0.31 in", "2 in", "0.32 in", "0.33 in"}));
}

TEST_F(FormedHeadPage, TorisphericalHeadPrintsItsRadiiAndNotes) {
    seedHead(3.0f);
    w(47, 1, 1.0f);
    w(52, 3, 0.0f);  // the new inside diameter is left unset on this basis
    w(46, 3, -0.1f);
    w(45, 1, 201.0f);
    w(4, 1, 0.125f);   // below the TEMA minimum 0.1875 in
    w(43, 3, 1.55f);   // ea short of e 1.6 in
    FormedHeadThicknessPage(frame(5));
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_EN0003", "B_EN0004", "B_EN0005"}));
    const Fields head = fieldsOf("B_EN0003");
    // The corroded crown and knuckle radii are lengths: E00A8200 in US units,
    // four decimals at most, one kept after the point, and the unit.
    EXPECT_EQ(head[2], "-");
    EXPECT_EQ(head[14], "4.5 in");
    EXPECT_EQ(head[16], "3.0 in");
    EXPECT_EQ(head[18], "-");
    EXPECT_EQ(fieldsOf("B_EN0004").at(1), "De ...........");
    EXPECT_EQ(fieldsOf("B_EN0004").at(2), "24.5 in");
    const Fields geometry = fieldsOf("B_EN0004");
    EXPECT_EQ(geometry.at(16), "THIN");  // word 46 of record 3 below 0
    EXPECT_EQ((Fields{geometry.at(5), geometry.at(6)}), (Fields{"0.125 in", "not met"}));
    EXPECT_EQ((Fields(geometry.begin() + 17, geometry.end())), (Fields{"1.55 in", "1.6 in", "not met"}));
    EXPECT_EQ(fieldsOf("B_EN0005").at(7), "FAIL");   // P 201 above MAWP 200
}

class Appendix14f : public FormedHeadPage {
protected:
    static void seedThinHead() {
        seedHead(2.0f);
        const std::pair<int, float> rec3[] = {
            {12, 25000.0f}, {13, 29000000.0f}, {9, 0.1f}, {7, 24.0f}, {8, 23.5f}, {10, 48.0f},
            {14, 0.0015f}, {35, 4.5f}, {31, 50.0f}, {24, 0.05f}, {15, 0.667f}, {16, 1.226f},
            {17, 30000.0f}, {18, 2.5f}, {19, 1.25f}, {21, 1.2f}, {22, 0.9f}, {20, 10.5f},
            {23, 22.1f}, {25, 120.0f}, {26, 300.0f}, {27, 0.4f}, {28, 72.0f}, {11, 70.0f}};
        for (const auto& [word, value] : rec3) w(word, 3, value);
    }
};

TEST_F(Appendix14f, RecordsOfAThinAsmeHead) {
    seedThinHead();
    Appendix14fRecords(frame(5));
    ASSERT_EQ(codes(), (std::vector<std::string>{"B_AC0116", "B_AC0117"}));
    // r/D = word 35 / word 31 of record 3 = 4.5 / 50 = 0.09, above 0.08.
    EXPECT_EQ(fieldsOf("B_AC0116"),
              (Fields{"25000 psi", "29000000 psi", "0.1 in", "24 in", "23.5 in", "48 in", "0.0015", "0.09", "0.05 in",
                      "0.692*r/D+0.605", "0.667", "1.46-2.6*r/D", "1.226", "30000 psi", "2.5 in", "1.25 in", "1.2",
                      "0.9", "a/(Cos(Beta-Phi))", "10.5", "22.1 in"}));
    EXPECT_EQ(fieldsOf("B_AC0117"),
              (Fields{"120 psi", "300 psi", "0.4", "0.6*Pe", "72 psi", "200 psi", "70 psi"}));
}

TEST_F(Appendix14f, WhenTheCheckApplies) {
    const struct {
        const char* name;
        float code, ratio, kind;
        bool records;
    } cases[] = {
        {"ASME ellipsoidal", 1, 0.0015f, 2, true},
        {"ASME torispherical", 1, 0.0019f, 3, true},
        {"CODAP", 2, 0.0015f, 2, false},
        {"EN 13445", 4, 0.0015f, 3, false},
        {"ratio 0.002", 1, 0.002f, 2, false},
        {"ratio 0", 1, 0.0f, 2, false},
        {"hemisphere", 1, 0.0015f, 7, false},
        {"cone", 1, 0.0015f, 6, false},
    };
    for (const auto& c : cases) {
        begin(1.0f);
        seedThinHead();
        DesignCodeSpec() = c.code;
        w(14, 3, c.ratio);
        w(15, 1, c.kind);
        Appendix14fRecords(frame(5));
        EXPECT_EQ(seen_.size(), c.records ? 2u : 0u) << c.name;
    }
}

TEST_F(Appendix14f, TextChoicesAtTheirBoundaries) {
    const struct {
        float knuckle, diameter;  // words 35 and 31 of record 3
        float beta, phi, pePy;    // words 21, 22, 27
        const char *rd, *c1, *c2, *c, *pck;
    } cases[] = {
        // 4 / 50 = 0.08: the branch for 0.08 or less.
        {4.0f, 50.0f, 1.0f, 1.0f, 1.0f, "0.08", "9.31*r/D-0.086", "1.25", "a", "0.6*Pe"},
        {4.5f, 50.0f, 1.0f, 1.1f, 8.29f, "0.09", "0.692*r/D+0.605", "1.46-2.6*r/D", "a", "0.408*Py+0.192*Pe"},
        // No diameter: r/D 0.
        {4.5f, 0.0f, 1.2f, 1.1f, 8.3f, "0", "9.31*r/D-0.086", "1.25", "a/(Cos(Beta-Phi))", "2*Py"},
    };
    for (const auto& c : cases) {
        begin(1.0f);
        seedThinHead();
        w(35, 3, c.knuckle);
        w(31, 3, c.diameter);
        w(21, 3, c.beta);
        w(22, 3, c.phi);
        w(27, 3, c.pePy);
        Appendix14fRecords(frame(5));
        const Fields first = fieldsOf("B_AC0116");
        ASSERT_EQ(first.size(), 21u);
        EXPECT_EQ(first[7], c.rd);
        EXPECT_EQ(first[9], c.c1);
        EXPECT_EQ(first[11], c.c2);
        EXPECT_EQ(first[18], c.c);
        EXPECT_EQ(fieldsOf("B_AC0117").at(3), c.pck);
    }
}

TEST_F(Appendix14f, RichTextIdentifiersButC2StaysAsNumber) {
    seedThinHead();
    w(35, 3, 2.0f);  // r/D 0.04
    ThicknessFrame f = frame(5);
    f.richText = true;
    Appendix14fRecords(f);
    const Fields first = fieldsOf("B_AC0116");
    EXPECT_EQ(first[9], "EQUATION00352");
    EXPECT_EQ(first[11], "1.25");
    EXPECT_EQ(first[18], "EQUATION00355");
    EXPECT_EQ(fieldsOf("B_AC0117").at(3), "EQUATION00357");
}

}  // namespace
}  // namespace pyrle::test
