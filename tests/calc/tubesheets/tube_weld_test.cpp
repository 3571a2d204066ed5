// The tube-to-tubesheet weld: the four weld cases worked by hand for full and
// partial strength, the strength type, the stored records of the tubes, the
// pitch the welds need and the bound of the sizing steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tube_joint_records.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/summaries/summaries.h"
#include "services/result_store.h"
#include "support/field_record.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Posted;

// A 1 in x 0.1 in tube, tube allowable 10000, weld (tubesheet) 12000:
//   Smin = 10000, fw = 1, Ft = 10000 x pi x 0.1 x 0.9 = 2827.4334, fd = 1
//   af,req = sqrt(2.73 x 0.09 + 0.5625) - 0.75 = sqrt(0.8082) - 0.75 = 0.1489994
//   ag,req = sqrt(1.76 x 0.09 + 0.5625) - 0.75 = sqrt(0.7209) - 0.75 = 0.0990583
//   ac,req = 2 (sqrt(1.07 x 0.09 + 0.5625) - 0.75) = 2 x 0.0616650 = 0.1233299
// Sizes grow in steps of 0.05 t = 0.005.
constexpr float Ft = 2827.4334f;
constexpr float AfReq = 0.1489994f;
constexpr float AgReq = 0.0990583f;
constexpr float AcReq = 0.1233299f;

struct WeldCall {
    float weldCase = 1, tubeOd = 1.0f, wall = 0.1f, tubeStress = 10000, weldStress = 12000;
    float groove = 0, fillet = 0, total = 0.1f, type = 0, load = 0;
};
struct WeldOut {
    float total = 0, type = 0, groove = 0, fillet = 0, load = 0;
};

class TubeWeld : public test::SectionTest {
protected:
    void joint(float code, float pitch = 1.25f) {
        fresh(1);
        MASTARR(comp::Tubes, ZDIMD) = code;
        MASTARR(comp::Tubes, ZDIMA) = pitch;
    }
    static WeldOut call(const WeldCall& c) {
        WeldOut o;
        o.total = c.total;
        o.type = c.type;
        o.load = c.load;
        B_TTSWLD(c.weldCase, c.tubeOd, c.wall, c.tubeStress, c.weldStress, c.groove, c.fillet, o.total, 400, 300,
                 o.type, o.groove, o.fillet, o.load, 0.25f);
        return o;
    }
    static float word(int w) { return COMPRSLT.B(w, 2); }
};

void expectWeldNear(float actual, float expected, const char* what) {
    EXPECT_NEAR(actual, expected, 2e-5f * std::fabs(expected) + 2e-7f) << what;
}

TEST_F(TubeWeld, FourCasesAtFullStrength) {
    struct Case {
        const char* name;
        float code;
        WeldCall in;
        float groove, fillet, required, strength, k;
        std::vector<std::int64_t> messages;
    };
    const Case cases[] = {
        // Fillet from the total 0.1 grown ten steps to 0.15 >= 0.149; its strength
        // 1.7278761 x 10000 x 0.15 x 1.1005 = 2852.29 is limited to Ft; throat
        // 0.1061 is not below the wall: k = 2. The leg needs a pitch of 1.3.
        {"fillet", 5, {}, 0, 0.15f, AfReq, Ft, 2, {800}},
        // A given fillet is not grown: short of the required size (120); throat
        // 0.0849 below the wall of a code-5 joint: k = 1; Ff = 17278.761 x 0.12 x
        // 1.0804 = 2240.157; the pitch 1.24 fits.
        {"given fillet", 5, {.fillet = 0.12f}, 0, 0.12f, AfReq, 2240.157f, 1, {120}},
        // Groove: required max(ag,req, t) = 0.1, taken as the size; its strength
        // 26703.54 x 0.1 x 1.067 = 2849.27 is limited to Ft.
        {"groove", 9, {.weldCase = 2, .total = 0}, 0.1f, 0, 0.1f, Ft, 2, {}},
        // Type 2: no tube-wall minimum; the groove alone then carries 26703.54 x
        // 0.0990583 x 1.0663691 = 2820.767, just below Ft.
        {"groove, type 2", 9, {.weldCase = 2, .total = 0, .type = 2}, AgReq, 0, AgReq, 2820.767f, 2, {}},
        // Together: 0.05 each from the total, grown to 0.065 each (>= ac,req/2
        // = 0.061665); Fg = 26703.54 x 0.065 x 1.04355 = 1811.321, Ff = 17278.761
        // x 0.065 x 1.04355 = 1172.031, together 2983.353; throat 0.0919 < t: k = 1.
        {"fillet and groove", 5, {.weldCase = 3}, 0.065f, 0.065f, AcReq, 2983.353f, 1, {}},
        // Groove 0.05 given: Fg = 26703.54 x 0.05 x 1.0335 = 1379.905, share
        // 0.4880417, R = 0.5119583; fillet for the rest sqrt(0.2457 R + 0.5625) -
        // 0.75 = 0.0796313 (raised from 0.1/2 - 0.005); Ff = 17278.761 x 0.0796313
        // x 1.0533530 = 1449.341.
        {"groove and fillet", 9, {.weldCase = 4, .groove = 0.05f}, 0.05f, 0.0796313f, 0.1296313f,
         1379.905f + 1449.341f, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        joint(c.code);
        const WeldOut o = call(c.in);
        expectWeldNear(o.groove, c.groove, "groove");
        expectWeldNear(o.fillet, c.fillet, "fillet");
        expectWeldNear(o.total, c.groove + c.fillet, "total");
        expectWeldNear(word(26), c.groove, "word 26");
        expectWeldNear(word(27), c.fillet, "word 27");
        expectWeldNear(word(63), c.required, "required");
        expectWeldNear(word(54), Ft, "Ft");
        expectWeldNear(MASTARR(comp::Tubes, col::WeldStrength), c.strength, "joint strength");
        expectWeldNear(word(55), std::min(c.strength, Ft), "word 55");
        EXPECT_EQ(word(61), c.k);
        expectWeldNear(word(59), std::min(c.k * c.strength, c.k * Ft), "word 59");
        expectWeldNear(cells::TubeWeldThroat(), 0.70710677f * (c.groove + c.fillet), "throat");
        expectWeldNear(MASTARR(comp::Baffles, col::JointAllowableLoad),
                       0.55f * 10000 * 3.1415927f * (c.groove + c.fillet), "partial load");
        EXPECT_EQ(word(65), 0.0f);
        EXPECT_EQ(o.type, c.in.type);
        expectWeldNear(o.load, Ft, "design load");
        EXPECT_EQ(postedNumbers(), c.messages);
        expectWeldNear(TTJCOM(899), Ft, "TTJCOM 899");
        expectWeldNear(TTJCOM(902), word(59), "TTJCOM 902");
    }
}

// With one size of a combined weld given, the other is sized to make up the rest
// of the required size, so the weld is not left short.
//   Fillet and groove, groove 0.03 given: the fillet grows from 0.1/2 to 0.095 >=
//   0.1233299 - 0.03 = 0.0933299; both then take half the sum, 0.0625; Fg =
//   26703.54 x 0.0625 x 1.041875 = 1738.859, Ff = 17278.761 x 0.0651172 =
//   1125.144; throat 0.0884 < t: k = 1.
//   Groove and fillet, fillet 0.06 given: the groove grows from 0.005 + 0.05 =
//   0.055 while fillet + groove is below the fillet for the rest plus the groove:
//   groove 0.055: Fg = 1522.816, R = 0.4614140, rest 0.0721128, 0.115 < 0.1271128;
//   groove 0.060: Fg = 1666.621, R = 0.4105533, rest 0.0644771, 0.120 < 0.1244771;
//   groove 0.065: Fg = 1811.321, R = 0.3593762, rest 0.0567210, 0.125 >= 0.1217210.
//   Ff = 17278.761 x 0.06 x 1.0402 = 1078.402.
TEST_F(TubeWeld, OneGivenSizeOfACombinedWeld) {
    struct Case {
        const char* name;
        float code;
        WeldCall in;
        float groove, fillet, required, strength, k;
    };
    const Case cases[] = {
        {"fillet and groove", 5, {.weldCase = 3, .groove = 0.03f}, 0.0625f, 0.0625f, AcReq, 1738.859f + 1125.144f,
         1},
        {"groove and fillet", 9, {.weldCase = 4, .fillet = 0.06f}, 0.065f, 0.06f, 0.1217210f, 1811.321f + 1078.402f,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        joint(c.code);
        const WeldOut o = call(c.in);
        expectWeldNear(o.groove, c.groove, "groove");
        expectWeldNear(o.fillet, c.fillet, "fillet");
        expectWeldNear(o.total, c.groove + c.fillet, "total");
        expectWeldNear(word(63), c.required, "required");
        expectWeldNear(MASTARR(comp::Tubes, col::WeldStrength), c.strength, "joint strength");
        EXPECT_EQ(word(61), c.k);
        EXPECT_TRUE(posted().empty());
    }
}

// The shares of the combined cases as the last sizing pass left them.
TEST_F(TubeWeld, GrooveShareAndRemainingLoad) {
    joint(9);
    call({.weldCase = 4, .groove = 0.05f});
    expectWeldNear(word(33), 0.4880417f, "share");
    expectWeldNear(word(53), 0.5119583f, "R");
    expectWeldNear(word(50), 0.0796313f, "fillet for the rest");

    joint(5);
    call({.weldCase = 3});
    expectWeldNear(word(33), 1811.321f / Ft, "share");
    expectWeldNear(word(43), AcReq, "required combined");
}

// Partial strength: no sizing, the note when the weld is below the full-strength
// size, no pitch widening, and the type comes back as 3.
TEST_F(TubeWeld, PartialStrength) {
    joint(4, 1.0f);
    const WeldOut o = call({});
    EXPECT_FLOAT_EQ(o.fillet, 0.1f);
    EXPECT_EQ(o.type, 3.0f);
    EXPECT_EQ(word(65), 1.0f);
    // 0.55 x 10000 x pi x 1 x 0.1
    expectWeldNear(MASTARR(comp::Tubes, col::WeldStrength), 1727.876f, "partial load");
    EXPECT_EQ(MASTARR(comp::Tubes, ZDIMA), 1.0f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{929, "Note", 38, 0, 0}}));
}

// The strength type by the argument, else by the joint code, else full strength;
// type 1 forces the tube strength as the design load.
TEST_F(TubeWeld, StrengthType) {
    struct Case {
        float code, type, load;
        float partial, typeOut, loadOut;
    };
    const Case cases[] = {
        {4, 1, 1000, 0, 1, Ft},   // the argument makes a partial code full
        {5, 3, 0, 1, 3, Ft},      // and a full code partial
        {5, 0, 1000, 0, 0, 1000}, // a design load below Ft stands
        {5, 0, 3000, 0, 0, Ft},   // above Ft it is Ft
        {11, 0, 0, 0, 0, Ft},     // a code that settles nothing: full
        {0, 0, 0, 0, 0, Ft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", type " << c.type);
        joint(c.code);
        const WeldOut o = call({.type = c.type, .load = c.load});
        EXPECT_EQ(word(65), c.partial);
        EXPECT_EQ(o.type, c.typeOut);
        expectWeldNear(o.load, c.loadOut, "design load");
        expectWeldNear(word(52), c.loadOut / Ft, "fd");
    }
}

// A pitch too small for the weld leg is widened (800) unless the job keeps its
// pitch (item 1154), which is only said (801).
TEST_F(TubeWeld, PitchForTheWeld) {
    joint(5);
    call({});
    EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, ZDIMA), 1.3f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{800, "Warning", 38, 1.3f, 0}}));

    joint(5);
    INPARR(in::GivenTubePitch) = 1;
    call({});
    EXPECT_EQ(MASTARR(comp::Tubes, ZDIMA), 1.25f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{801, "Warning", 38, 1.25f, 1.3f}}));

    // The leg of a groove weld is the groove: 1 + 2 x 0.1 = 1.2 fits 1.25.
    joint(9);
    call({.weldCase = 2, .total = 0});
    EXPECT_EQ(MASTARR(comp::Tubes, ZDIMA), 1.25f);
}

// The results are stored as records 1 and 2 of the tubes.
TEST_F(TubeWeld, StoredWithTheTubes) {
    joint(5);
    COMPRSLT.B(7, 1) = 0.5f;  // the tube wall calculation's record
    call({});
    COMPRSLT.B = {};
    std::int64_t status = -1;
    DSKIO(1, 1, 0, 38, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(COMPRSLT.A(7, 1), 0.5f);
    EXPECT_EQ(COMPRSLT.A(21, 2), 1.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(27, 2), 0.15f);
    EXPECT_EQ(COMPRSLT.A(37, 2), 400.0f);
    EXPECT_EQ(COMPRSLT.A(38, 2), 300.0f);
    EXPECT_EQ(COMPRSLT.A(64, 2), 0.25f);
}

// The weld page's size row says what the sizing decided, on the record it
// stored. A given fillet of 0.12 in on a joint-code-5 tube (t = 0.1): af,req =
// 0.1489994 > t, so 0.1489994 is required. Full strength (type 1): short, the
// weld warns (120) and the row is "not met". Partial strength (type 3): short,
// only a note (929), and the row is "note". A given 0.15 >= 0.1489994: nothing
// posted (a partial joint widens no pitch), "OK".
TEST_F(TubeWeld, ThePageSaysWhatTheSizingDecided) {
    struct Case {
        float type, fillet;
        std::vector<std::int64_t> messages;
        const char* verdict;
    };
    const Case cases[] = {
        {1, 0.12f, {120}, "not met"},
        {3, 0.12f, {929}, "note"},
        {3, 0.15f, {}, "OK"},
    };
    // The page in US units, whatever an earlier test of the process left the
    // line composer.
    OUTUNI(1);
    std::vector<std::string> fields;
    SetPageRecorder([&fields](std::string_view, std::string_view code, std::string_view record) {
        if (code == "B_MB0064") fields = RecordFields(record);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", fillet " << c.fillet);
        joint(5);
        call({.fillet = c.fillet, .type = c.type});
        EXPECT_EQ(postedNumbers(), c.messages);
        COMPRSLT.B = {};
        std::int64_t status = -1;
        DSKIO(1, 1, 0, 38, status);
        ASSERT_EQ(status, 0);
        fields.clear();
        B_TTWLDO("DL ");
        ASSERT_EQ(fields.size(), 24u);
        EXPECT_EQ(fields[17], "0.1490 in");
        EXPECT_EQ(fields[19], c.verdict);
    }
    SetPageRecorder({});
}

// A weld far weaker than the tube would need about 10 000 steps: the sizing stops
// at its bound, says so, and keeps what it reached (0.1 + 1000 x 0.005).
TEST_F(TubeWeld, SizingIsBounded) {
    joint(5, 100);
    const WeldOut o = call({.weldStress = 1});
    EXPECT_FLOAT_EQ(o.fillet, 5.1f);
    ASSERT_EQ(host_.rec().progress.size(), 1u);
    EXPECT_NE(host_.rec().progress[0].find("B_TTSWLD"), std::string::npos);
    const std::vector<Posted> got = posted();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].number, 120);
    EXPECT_FLOAT_EQ(got[0].value1, 5.1f);
    EXPECT_GT(got[0].value2, 48.0f);  // sqrt(2.73 x 10000 x 0.09 + 0.5625) - 0.75 = 48.82
}

// No wall, no tube strength or no weld stress: nothing NaN, and no endless sizing.
TEST_F(TubeWeld, DegenerateTubeGivesNoNaN) {
    for (const WeldCall in : {WeldCall{.wall = 0}, WeldCall{.tubeStress = 0}, WeldCall{.weldStress = 0},
                              WeldCall{.weldCase = 3, .wall = 0, .total = 0}}) {
        joint(5);
        const WeldOut o = call(in);
        for (int w = 21; w <= 65; ++w) ASSERT_TRUE(std::isfinite(word(w))) << "word " << w;
        EXPECT_TRUE(std::isfinite(o.total));
        EXPECT_TRUE(host_.rec().progress.empty());
    }
}

}  // namespace
}  // namespace pyrle
