// Baffle spacing and the governing unsupported tube span.
//
// The unit of every case unless a case says otherwise (inches, design code 1,
// fixed rear head code 1): tube length L = 120, baffled length S = 100, end
// lengths of input preparation 8 (front) and 12 (rear), tube projections 0.25
// at both ends, tubesheet 1.5, so the allowances are cF = cR = 0.25 + 1.5 =
// 1.75; baffle pitch P = 20, central span C = 20, baffle 0.5 thick, front
// tubesheet recess 0.25. Factors 0.6 / 0.8 / 1.0 (0.5 / 0.7 under codes 2, 4).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/bundle/bundle.h"
#include "calc/flanges/ring_cover.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

struct Span {
    float span, factor, length;
};

class BaffleSpacing : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        host_.apply();
        unit();
    }
    void unit() {
        fresh(1.0f);
        ResetRingCoverRun();
        RUNSET(run::LengthFactor) = 1.0f;
        DesignCodeSpec() = 1.0f;
        INPARR(in::RearHeadType) = 1.0f;
        set({}, {{37, 12, 0.25f},
                 {37, 14, 0.25f},
                 {38, 7, 120.0f},
                 {39, 29, 100.0f},
                 {41, 29, 8.0f},
                 {42, 29, 12.0f},
                 {40, 28, 20.0f},
                 {40, 30, 20.0f},
                 {39, 4, 0.5f},
                 {39, 1, 1.0f},
                 {11, 8, 0.25f}});
    }
    static Span run(float tubesheet = 1.5f) {
        Span s{-1.0f, -1.0f, -1.0f};
        B_BAFSPC(s.span, s.factor, s.length, tubesheet);
        return s;
    }
    // The three results, by argument and in the Master Array.
    static void expectSpan(const Span& s, float span, float factor, float length) {
        EXPECT_NEAR(s.span, span, 1e-4f);
        EXPECT_FLOAT_EQ(s.factor, factor);
        EXPECT_NEAR(s.length, length, 1e-4f);
        EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, col::UnsupportedTubeSpan), s.span);
        EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, col::TubeSpanFactor), s.factor);
        EXPECT_FLOAT_EQ(MASTARR(comp::Tubes, col::EffectiveTubeLength), s.length);
    }
};

// Given spacings gi = (39,23), go = (39,25) by arrangement code (item 203) and
// inlet end (74,16); the front fit (u = cF + si, t = L - S - u when the sum is
// off by more than 0.01 %), the rear fit (t = so + cR) and their overflows.
TEST_F(BaffleSpacing, SpacingsByArrangementFitsAndOverflows) {
    struct Case {
        const char* what;
        std::vector<test::ItemValue> items;
        std::vector<test::Cell> cells;
        float span, length, si, so, u, t, rearFree;
        std::vector<std::int64_t> messages;
    };
    // Both fitting spacings 6.5 + 10 = L - S - cF - cR = 16.5.
    const Case cases[] = {
        // si = 8 - 1.75 = 6.25, so = 12 - 1.75 = 10.25; A = 6.25 + 20 = 26.25,
        // B = R = 10.25 + 20 = 30.25; eB = 24.2 > C: span 30.25, length 24.2.
        {"no given spacings", {}, {}, 30.25f, 24.2f, 6.25f, 10.25f, 8.0f, 12.0f, 0.0f, {}},
        {"code 3 takes neither", {{203, 3}}, {{39, 23, 6.5f}, {39, 25, 10.0f}},
         30.25f, 24.2f, 6.25f, 10.25f, 8.0f, 12.0f, 0.0f, {}},
        // u = 8.25; 100 + 8.25 + 12 = 120.25 off: t = 11.75, free = 11.75 - 10;
        // rear t = 10 + 1.75 = 11.75 fits. A = 26.5, B = 10 + 20 = 30: length 24.
        {"code 1, inlet at the front", {{203, 1}}, {{39, 23, 6.5f}, {39, 25, 10.0f}, {74, 16, 1.0f}},
         30.0f, 24.0f, 6.5f, 10.0f, 8.25f, 11.75f, 1.75f, {}},
        // si = 10: u = 11.75, t = 8.25, free = 8.25 - 6.5; A = 30, B = 26.5.
        {"code 1, inlet at the rear", {{203, 1}}, {{39, 23, 6.5f}, {39, 25, 10.0f}, {74, 16, 2.0f}},
         30.0f, 24.0f, 10.0f, 6.5f, 11.75f, 8.25f, 1.75f, {}},
        // so not given: t = 11.75 from the front fit, so = 11.75 - 1.75.
        {"code 2, inlet only", {{203, 2}}, {{39, 23, 6.5f}, {39, 25, 10.0f}},
         30.0f, 24.0f, 6.5f, 10.0f, 8.25f, 11.75f, 0.0f, {}},
        // si = so = 8.25: u = 10, front fit t = 10, free 1.75; rear t = 10 fits.
        // A = B = 8.25 + 20 = 28.25, length 22.6.
        {"code 5, the outlet spacing at both ends", {{203, 5}}, {{39, 23, 6.5f}, {39, 25, 8.25f}},
         28.25f, 22.6f, 8.25f, 8.25f, 10.0f, 10.0f, 1.75f, {}},
        {"code 9, the inlet spacing at both ends", {{203, 9}}, {{39, 23, 8.25f}, {39, 25, 10.0f}},
         28.25f, 22.6f, 8.25f, 8.25f, 10.0f, 10.0f, 1.75f, {}},
        // si = 0: rear t = 11.75, u = 120 - 100 - 11.75 = 8.25, si = 6.5.
        {"code 1, outlet only", {{203, 1}}, {{39, 25, 10.0f}, {74, 16, 1.0f}},
         30.0f, 24.0f, 6.5f, 10.0f, 8.25f, 11.75f, 0.0f, {}},
        // u = 21.75: 21.75 + 100 + 1.75 = 123.5 > 120: u = t = 10; si = so = 8.25.
        {"front overflow", {{203, 2}}, {{39, 23, 20.0f}},
         28.25f, 22.6f, 8.25f, 8.25f, 10.0f, 10.0f, 0.0f, {250}},
        // Front fits (8.25 + 100 + 11.75); rear t = 21.75: 1.75 + 100 + 21.75 > 120.
        {"rear overflow", {{203, 1}}, {{39, 23, 6.5f}, {39, 25, 20.0f}, {74, 16, 1.0f}, {42, 29, 11.75f}},
         28.25f, 22.6f, 8.25f, 8.25f, 10.0f, 10.0f, 0.0f, {250}},
        // Rear t = 11.756: 120.006 within 119.988 to 120.012, kept; B = 30.006.
        {"both given, within 0.01 %", {{203, 1}}, {{39, 23, 6.5f}, {39, 25, 10.006f}, {74, 16, 1.0f}, {42, 29, 11.75f}},
         30.006f, 24.0048f, 6.5f, 10.006f, 8.25f, 11.756f, 0.0f, {}},
        // Rear t = 11.77: 120.02 outside: t = 120 - 100 - 8.25 = 11.75, B = 30.
        {"both given, outside 0.01 %", {{203, 1}}, {{39, 23, 6.5f}, {39, 25, 10.02f}, {74, 16, 1.0f}, {42, 29, 11.75f}},
         30.0f, 24.0f, 6.5f, 10.02f, 8.25f, 11.75f, 0.0f, {250}},
        // si = so = 10: u = 11.75, front fit t = 8.25, free 8.25 - 10 < 0: t = 0,
        // 880; rear t = 11.75, 123.5 off: t = 8.25, 250. A = 30, B = 26.5.
        {"code 5, both messages", {{203, 5}}, {{39, 23, 6.5f}, {39, 25, 10.0f}},
         30.0f, 24.0f, 10.0f, 10.0f, 11.75f, 8.25f, 0.0f, {880, 250}},
        // Floating head with rear support: front as code 1 (free 1.75), rear
        // t = 10 + free = 11.75 fits; x = 1.75 - 0.25, B = max(30 - 1.5, 1.5 - 1.75).
        {"floating head, rear support", {{203, 1}, {202, 5}}, {{39, 23, 6.5f}, {39, 25, 10.0f}, {74, 16, 1.0f}, {39, 21, 1.0f}},
         28.5f, 22.8f, 6.5f, 10.0f, 8.25f, 11.75f, 1.75f, {}},
        // so = 14: front fit free = 11.75 - 14 < 0: t = 0, 880; rear t = 14 + 0,
        // 122.25 off: t = 11.75, r = -2.25: t = 0 again. x = -0.25,
        // B = max(18.25 + 0.25, -2) = 18.5, A = 26.5: length 21.2.
        {"floating head, rear free length below 0", {{203, 1}, {202, 6}}, {{39, 23, 6.5f}, {39, 25, 14.0f}, {74, 16, 1.0f}, {39, 21, 3.0f}},
         26.5f, 21.2f, 6.5f, 14.0f, 8.25f, 0.0f, 0.0f, {880}},
        // No given spacings, free 6: x = 5.75, B = max(30.25 - 5.75, 5.75 - 1.75)
        // = 24.5, so = 12 - 6; A = 26.25 governs.
        {"floating head, rear support, none given", {{202, 5}}, {{39, 21, 1.0f}, {41, 31, 6.0f}},
         26.25f, 21.0f, 6.25f, 6.0f, 8.0f, 12.0f, 6.0f, {}},
        // Selector 2 is no rear support: B = R = 30.25, so = 12 - 1.75.
        {"floating head, selector 2", {{202, 6}}, {{39, 21, 2.0f}, {41, 31, 6.0f}},
         30.25f, 24.2f, 6.25f, 10.25f, 8.0f, 12.0f, 6.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unit();
        set(c.items, c.cells);
        const float saved = 11.0f;
        CURCMP() = saved;
        expectSpan(run(), c.span, 0.8f, c.length);
        EXPECT_NEAR(MASTARR(comp::Baffles, col::DimD), c.si, 1e-4f);
        EXPECT_NEAR(MASTARR(comp::Baffles, col::OutletSpacing), c.so, 1e-4f);
        EXPECT_NEAR(MASTARR(comp::ShellSideProcess, 28), c.u, 1e-4f);
        EXPECT_NEAR(MASTARR(comp::TubeSideProcess, 28), c.t, 1e-4f);
        EXPECT_NEAR(cells::RearFreeLength(), c.rearFree, 1e-4f);
        // 1.5 - 0.25 + si
        EXPECT_NEAR(MASTARR(comp::TubeSideProcess, 31), 1.25f + c.si, 1e-4f);
        EXPECT_EQ(CURCMP(), saved);
        std::vector<std::int64_t> numbers;
        for (const test::Posted& p : posted()) {
            numbers.push_back(p.number);
            EXPECT_EQ(p.component, 39);
            EXPECT_EQ(p.kind, "Warning");
            EXPECT_EQ(p.value1, 0.0f);
            EXPECT_EQ(p.value2, 0.0f);
        }
        EXPECT_EQ(numbers, c.messages);
    }
}

// U-tube bundle (rear head 7): cR = 0, R = 12 + 20 = 32, bend arc
// b = 3.142 x 10 = 31.42 (15.71 with one bend support); A = 26.25.
TEST_F(BaffleSpacing, UTubeSpansOverTheBend) {
    struct Case {
        const char* what;
        float selector, bendSupports, rearFree;
        float bend, so;
    };
    const Case cases[] = {
        // t + b + R = 12 + 31.42 + 32 = 2t + b + P.
        {"no rear support, no bend supports", 0, 0, 0, 75.42f, 12.0f},
        // max(R + b, b + t) = max(47.71, 27.71).
        {"no rear support, one bend support", 0, 1, 0, 47.71f, 12.0f},
        // x = 6 - 0.25: max(32 - 5.75, 31.42 + 5.75); so = 12 - 6.
        {"rear support", 1, 0, 6, 37.17f, 6.0f},
        // max(26.25, 15.71 + 5.75).
        {"rear support, one bend support", 4, 1, 6, 26.25f, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unit();
        INPARR(in::RearHeadType) = 7.0f;
        set({}, {{38, 28, 10.0f}, {39, 21, c.selector}, {39, 22, c.bendSupports}, {41, 31, c.rearFree}});
        const Span s = run();
        EXPECT_NEAR(MASTARR(comp::Baffles, 31), c.bend, 1e-3f);
        const float span = std::max(26.25f, c.bend);
        expectSpan(s, span, 0.8f, 0.8f * span);
        EXPECT_NEAR(MASTARR(comp::Baffles, col::OutletSpacing), c.so, 1e-4f);
        EXPECT_FLOAT_EQ(MASTARR(comp::Baffles, col::DimD), 6.25f);
    }
    // Other rear heads leave the bend span alone.
    unit();
    MASTARR(comp::Baffles, 31) = 5.0f;
    run();
    EXPECT_EQ(MASTARR(comp::Baffles, 31), 5.0f);
}

// Factors by design code; the central span governs when it is above both
// effective end spans; a bundle without baffles spans between the tubesheets.
TEST_F(BaffleSpacing, GoverningSpanAndFactors) {
    struct Case {
        const char* what;
        float code, rearHead, central, freeLength;
        Span expected;
    };
    const Case cases[] = {
        {"code 1", 1, 1, 20, 0, {30.25f, 0.8f, 24.2f}},
        {"code 2", 2, 1, 20, 0, {30.25f, 0.7f, 21.175f}},
        {"code 4", 4, 1, 20, 0, {30.25f, 0.7f, 21.175f}},
        // 30 above eA = 21 and eB = 24.2.
        {"central span", 1, 1, 30, 0, {30, 1.0f, 30}},
        // w = 110 - 1.75 - 1.75 = 106.5; 0.6 w = 63.9.
        {"no baffles", 1, 1, 20, 110, {106.5f, 0.6f, 63.9f}},
        {"no baffles, code 4", 4, 1, 20, 110, {106.5f, 0.5f, 53.25f}},
        // U-tube: cR = 0, w = 110 - 1.75.
        {"no baffles, U-tube", 3, 7, 20, 110, {108.25f, 0.6f, 64.95f}},
        // Free length inside the allowances: w = -3.5, the central span is left.
        {"no baffles, nothing free", 1, 1, 20, 0.0001f, {20, 1.0f, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unit();
        DesignCodeSpec() = c.code;
        INPARR(in::RearHeadType) = c.rearHead;
        set({{1238, 1}}, {{40, 30, c.central}, {39, 30, c.freeLength}, {39, 1, 5}, {39, 20, 4}, {39, 23, 5}});
        if (c.freeLength <= 0.0f) MASTARR(comp::Baffles, col::Type) = 1.0f;
        expectSpan(run(), c.expected.span, c.expected.factor, c.expected.length);
        if (c.freeLength > 0.0f) {
            // Nothing of the baffles is written for such a bundle.
            test::RecordsTest::expectCells({{39, 9, 0}, {39, 11, 0}, {41, 28, 0}, {42, 28, 0}, {44, 28, 0},
                                            {44, 29, 0}, {44, 27, 0}, {44, 20, 0}, {42, 31, 1.25f}});
        }
    }
}

// Baffle type 5: support counts from items 1238, 1237, 1236 and (39,20), whole
// parts, dividing the end spans; P = 0. A = 6.25 / 2, B = 10.25 / 3.
TEST_F(BaffleSpacing, SupportCountsOfBaffleType5) {
    unit();
    set({{1238, 1}, {1237, 2.5f}, {1236, 3}}, {{39, 1, 5}, {39, 20, 9.7f}, {40, 28, 0}, {40, 30, 2}});
    expectSpan(run(), 10.25f / 3.0f, 0.8f, 0.8f * 10.25f / 3.0f);
    expectCells({{44, 28, 1}, {44, 29, 2}, {44, 27, 3}, {44, 20, 9}});

    // Central span 3 above eA = 2.5 and eB = 2.7333.
    MASTARR(comp::BaffleRecord, col::CentralSpan) = 3.0f;
    expectSpan(run(), 3.0f, 1.0f, 3.0f);

    // Other baffle types count nothing: A = 6.25, B = 10.25, C = 3 above neither.
    MASTARR(comp::Baffles, col::Type) = 4.0f;
    expectSpan(run(), 10.25f, 0.8f, 8.2f);
    expectCells({{44, 28, 0}, {44, 29, 0}, {44, 27, 0}, {44, 20, 0}});

    // A negative count would divide by zero: read as none, and said.
    // A = 6.25, eA = 5 above C = 3; B = 10.25 / 3.
    MASTARR(comp::Baffles, col::Type) = 5.0f;
    INPARR(in::InletEndSupports) = -1.0f;
    expectSpan(run(), 6.25f, 0.8f, 5.0f);
    EXPECT_EQ(MASTARR(comp::FrontPartitionRib, 28), 0.0f);
    ASSERT_EQ(host_.rec().messages.size(), 1u);
    EXPECT_NE(host_.rec().messages[0].find("1238"), std::string::npos);
}

// Items 1241 and 1242 replace the span and the factor; either given makes the
// length their product.
TEST_F(BaffleSpacing, GivenSpanAndFactor) {
    struct Case {
        float span, factor;
        Span expected;
    };
    const Case cases[] = {
        {50, 0.9f, {50, 0.9f, 45}},
        {50, 0, {50, 0.8f, 40}},
        {0, 1.0f, {30.25f, 1.0f, 30.25f}},
        {-5, -1, {30.25f, 0.8f, 24.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.span << " " << c.factor);
        unit();
        set({{1241, c.span}, {1242, c.factor}});
        expectSpan(run(), c.expected.span, c.expected.factor, c.expected.length);
    }
    // Whatever the layout: a bundle without baffles too.
    unit();
    set({{1241, 50}, {1242, 0.9f}}, {{39, 30, 110}});
    expectSpan(run(), 50, 0.9f, 45);
}

// A length that cannot be had gives a span that cannot be had, never a
// shorter one that passes the span check.
TEST_F(BaffleSpacing, UnknownLengthsGiveNoSpan) {
    const std::vector<test::Cell> cases[] = {
        {{40, 30, std::nanf("")}},
        {{42, 29, std::nanf("")}},
        {{41, 29, std::nanf("")}},
    };
    for (const auto& cells : cases) {
        SCOPED_TRACE(testing::Message() << "(" << cells[0].row << "," << cells[0].column << ")");
        unit();
        set({}, cells);
        const Span s = run();
        EXPECT_TRUE(std::isnan(s.span));
        EXPECT_TRUE(std::isnan(s.length));
        EXPECT_TRUE(std::isnan(MASTARR(comp::Tubes, col::UnsupportedTubeSpan)));
    }
    // The free length of a bundle without baffles (the tube projection unknown).
    unit();
    set({}, {{39, 30, 110}, {37, 14, std::nanf("")}});
    EXPECT_TRUE(std::isnan(run().span));
}

// The floating tubesheet calls once per trial thickness: each call stands on
// its own, the allowances follow the thickness argument.
TEST_F(BaffleSpacing, EachCallStandsAlone) {
    unit();
    set({{203, 2}}, {{39, 23, 20}});
    run();
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{250});
    // Then without the given spacing, tubesheet 0.25: cF = cR = 0.5,
    // si = 8 - 0.5 = 7.5, so = 12 - 0.5 = 11.5, A = 27.5, B = 31.5; the end
    // lengths of input preparation again, not those of the overflow.
    MASTARR(comp::Baffles, col::GivenInletSpacing) = 0.0f;
    expectSpan(run(0.25f), 31.5f, 0.8f, 25.2f);
    EXPECT_FLOAT_EQ(MASTARR(comp::Baffles, col::DimD), 7.5f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellSideProcess, 28), 8.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::TubeSideProcess, 31), 0.25f - 0.25f + 7.5f);
}

}  // namespace
}  // namespace pyrle
