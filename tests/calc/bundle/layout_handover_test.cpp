// The hand-over to the host's tube-layout component: the eight records in
// metres with the unset marker, and what is taken back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "calc/bundle/layout_handover.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run_reset.h"
#include "data/tubelayout.h"
#include "data/words.h"
#include "pyrle/engine.h"
#include "support/env_guard.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

// A US job: shell 23.25 in inside, tubes 0.75 in on 0.9375 in, pattern 3,
// two passes, tie rods 0.375 in, no clear zones.
class LayoutHandOver : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunRecords();
        ResetTubeLayoutHandOver();
        TLayCm& t = TLAYCM;
        t.ShellID = 23.25f;
        t.TubeDia = 0.75f;
        t.TubePitch = 0.9375f;
        t.PatternCode = 3.0f;
        t.PassCount = 2.0f;
        t.TubePassLoutType = 1.0f;
        t.BaffleKind = 1.0f;
        t.ShellKind = 1.0f;
        t.HoBaffleFlag = 1;
        t.HoNozDesig(1) = 1;
        t.HoNozOrient(1) = 1;
        t.HoNozID(1) = 7.981f;
        t.HoNozWall(1) = 0.322f;
        t.ImpProtType = 2.0f;
        h.unitSystem = 1;
        h.tubes = 368;
        h.tieRods = 6;
        h.tieRodDia = 0.375f;
        h.spacerDia = 0.625f;
    }
    BndHnd h{};
};

TEST_F(LayoutHandOver, RecordsInMetresWithTheUnsetMarker) {
    TlParm p{};
    B_TLCREC(p, h);
    MarkTubeLayoutUnset(p);
    EXPECT_FLOAT_EQ(p.r4[4], 0.59055f);   // 23.25 x 0.0254
    EXPECT_FLOAT_EQ(p.r1[13], 0.009525f); // 0.375 x 0.0254
    EXPECT_FLOAT_EQ(p.r1[14], 0.015875f); // 0.625 x 0.0254
    EXPECT_FLOAT_EQ(p.r1[6], 2.0f);
    EXPECT_FLOAT_EQ(p.r1[7], 368.0f);
    EXPECT_FLOAT_EQ(p.r1[9], 6.0f);
    EXPECT_FLOAT_EQ(p.r1[8], TubeLayoutUnset);  // no strips
    for (int w = 0; w < 4; ++w) EXPECT_FLOAT_EQ(p.r2[w], TubeLayoutUnset) << w;  // no clear zones
    EXPECT_FLOAT_EQ(p.r6[0], 0.01905f);
    EXPECT_FLOAT_EQ(p.r6[1], 0.0238125f);
    EXPECT_FLOAT_EQ(p.r6[2], 90.0f);
    // Nozzle entry 1 with the impingement flag; entries 2 and 3 unset.
    EXPECT_FLOAT_EQ(p.r5[0], 1.0f);
    EXPECT_FLOAT_EQ(p.r5[1], 2.0f);
    EXPECT_FLOAT_EQ(p.r5[3], 7.981f * 0.0254f);
    EXPECT_FLOAT_EQ(p.r5[10], TubeLayoutUnset);
    // Words beyond the marked ones are not filled.
    EXPECT_EQ(p.r5[5], 0.0f);
    EXPECT_EQ(p.r1[20], 0.0f);
    EXPECT_EQ(p.r4[10], 0.0f);
    // Results cleared to the marker, the rest of record 7 left.
    for (int w = 0; w < 20; ++w) EXPECT_FLOAT_EQ(p.r7[w], TubeLayoutUnset) << w;
    EXPECT_EQ(p.r7[20], 0.0f);
    EXPECT_EQ(p.r8[0], 2);
    std::uint32_t bits;
    std::memcpy(&bits, &TubeLayoutUnset, 4);
    EXPECT_EQ(bits, 0x1E3CE508u);
}

TEST_F(LayoutHandOver, PitchAngleAndRecordEightByCode) {
    // Pattern code, option 1170, expected angle and record 8 word 1; a code
    // outside 1 to 4 repeats the previous call's angle.
    struct Case {
        float pattern;
        std::int64_t opt1170;
        float angle;
        std::int64_t word1;
    };
    for (const Case c : {Case{1, 0, 30, 2}, Case{2, 1, 60, 2}, Case{7, 5, 60, 5}, Case{4, 3, 45, 3},
                         Case{0, 0, 30, 2}}) {
        TLAYCM.PatternCode = c.pattern;
        TLAYCM.HoOpt1170 = c.opt1170;
        TlParm p{};
        B_TLCREC(p, h);
        EXPECT_FLOAT_EQ(p.r6[2], c.angle) << c.pattern;
        EXPECT_EQ(p.r8[0], c.word1) << c.pattern;
    }
}

TEST_F(LayoutHandOver, MetricLengthsInMetres) {
    h.unitSystem = 2;
    TLAYCM.ShellID = 590.0f;
    TLAYCM.HoTopZone = 20.0f;
    TlParm p{};
    B_TLCREC(p, h);
    EXPECT_FLOAT_EQ(p.r4[4], 0.59f);
    EXPECT_FLOAT_EQ(p.r2[0], 0.02f);
}

// The component of tests/fixtures in an install folder of the test's own,
// reached through ENTL (a run of an empty job sets the bridge up).
class ComponentHandOver : public LayoutHandOver {
protected:
    void SetUp() override {
        fs::create_directories(install_.path() / "RUD");
        fs::copy_file(PYRLE_TEST_TUBE_LAYOUT, install_.path() / "RUD" / "tubelayoutcomponent.so");
        connect(install_.str());
        LayoutHandOver::SetUp();
        TLEXST[0] = 0.0f;
    }
    void connect(const std::string& installDir) {
        test::writeFile(job_.path() / "E1.RVT", "");
        const std::string jobPath = job_.str() + "E1.RVT";
        const std::string results = job_.str() + "E1.RES";
        void* handle = &host_;
        ENTL(0, installDir.c_str(), jobPath.c_str(), "BATCH", "E1", results.c_str(), &handle);
    }
    std::string dumped() const {
        std::ifstream in(dump_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    test::RecordingHost host_;
    test::TempDir install_, job_, out_;
    fs::path dump_ = out_.path() / "records.bin";
    test::EnvGuard env_{"PYRLE_FAKE_TUBE_LAYOUT_RECORDS", dump_.string()};
};

TEST_F(ComponentHandOver, MetricCountAndFieldTakenBack) {
    h.unitSystem = 2;
    TLAYCM.ShellID = 590.0f;
    INPARR(200) = 1.0f;
    const TubeLayoutAnswer a = ConsultTubeLayoutComponent(h);
    EXPECT_TRUE(a.countReturned);
    EXPECT_FLOAT_EQ(a.count, 1234.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, ZNO), 1234.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, col::TubeOutlineArea), 250000.0f);  // 0.25 m2 in mm2
    EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, col::TubeOutlinePerimeter), 2000.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, ZDIMF), 500.0f);
    EXPECT_FLOAT_EQ(TLAYCM.FieldHydDia, 500.0f);

    // The component got the records as marked: 130 words of records 1 to 7 and
    // 160 bytes of record 8.
    const std::string bytes = dumped();
    ASSERT_EQ(bytes.size(), 520u + 160u);
    float r4w5;
    std::memcpy(&r4w5, bytes.data() + (24 + 12 + 12 + 4) * 4, 4);
    EXPECT_FLOAT_EQ(r4w5, 0.59f);
    float r2w1;
    std::memcpy(&r2w1, bytes.data() + 24 * 4, 4);
    EXPECT_FLOAT_EQ(r2w1, TubeLayoutUnset);
    std::int64_t r8w1;
    std::memcpy(&r8w1, bytes.data() + 520, 8);
    EXPECT_EQ(r8w1, 2);
}

TEST_F(ComponentHandOver, CountNotTakenWhenTheJobGivesOneOrNoComponentLayoutIsAsked) {
    INPARR(200) = 1.0f;
    INPARR(in::TubeCount) = 368.0f;
    MASTARR(comp::Tubes, ZNO) = 368.0f;
    TubeLayoutAnswer a = ConsultTubeLayoutComponent(h);
    EXPECT_TRUE(a.countReturned);  // message 954 compares with it
    EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, ZNO), 368.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, ZDIMF), 0.5f * 39.37008f);

    // Not asked for the component's values: the engine's stay.
    INPARR(200) = 0.0f;
    INPARR(in::TubeCount) = 0.0f;
    MASTARR(comp::Tubes, ZDIMF) = 0.0f;
    ConsultTubeLayoutComponent(h);
    EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, ZNO), 368.0f);
    EXPECT_EQ(MASTARR(comp::Tubes, ZDIMF), 0.0f);

    // The job carries its map and the host holds a layout (the stand-in says
    // 7.0): no layout is created, nothing comes back.
    fs::remove(dump_);
    TLAYCM.TubeMapGiven = 1;
    INPARR(200) = 1.0f;
    a = ConsultTubeLayoutComponent(h);
    EXPECT_FALSE(fs::exists(dump_));
    EXPECT_FALSE(a.countReturned);
    EXPECT_FLOAT_EQ(TLEXST[0], 7.0f);
    EXPECT_FLOAT_EQ(TLPARM.r7[13], TubeLayoutUnset);
}

TEST_F(ComponentHandOver, UnreachableComponentSaidOncePerRunThroughEntlOnly) {
    // An install folder without the component: the run itself may already
    // have asked for it.
    test::TempDir empty;
    host_.rec().messages.clear();
    connect(empty.str());
    INPARR(200) = 1.0f;
    for (int pass = 0; pass < 2; ++pass) {
        const TubeLayoutAnswer a = ConsultTubeLayoutComponent(h);
        EXPECT_FALSE(a.countReturned);
    }
    int said = 0;
    for (const std::string& m : host_.rec().messages) said += m.find("tubelayoutcomponent") != std::string::npos;
    EXPECT_EQ(said, 1) << ::testing::PrintToString(host_.rec().messages);
    EXPECT_EQ(TLEXST[0], 0.0f);

    // A run through EN reaches no component and says nothing.
    const std::string jobPath = job_.str() + "E1.RVT";
    const std::string results = job_.str() + "E1.RES";
    EN(0, PYRLE_TEST_INSTALL_DIR, jobPath.c_str(), "BATCH", "E1", results.c_str());
    host_.rec().messages.clear();
    ConsultTubeLayoutComponent(h);
    for (const std::string& m : host_.rec().messages) EXPECT_EQ(m.find("tubelayoutcomponent"), std::string::npos) << m;
}

}  // namespace
}  // namespace pyrle
