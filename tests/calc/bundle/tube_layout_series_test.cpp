// The trial series of the tube layout: the second arrangement that follows a
// series when none was asked, and the fixed stop of the four- and eight-pass
// series once the best imbalance is small. The series leaves the shifts, the
// parity and the band area of the last trial it set up, so those show which
// trials ran; expected values are worked by hand from the grid steps.
#include <gtest/gtest.h>

#include "calc/bundle/tube_layout.h"
#include "calc/bundle/tube_layout_fixture.h"
#include "data/tubelayout.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class TubeLayoutSeries : public test::RecordsTest {
protected:
    // 3/4 in tubes on a 1 in 30 degree pitch in a 6.5 in shell (N = 7: lane
    // 1/2, lane pitch 1.25, H = V = 0.625, row step 0.8660254), no cut lines,
    // no tie rods.
    static TubeLayoutArgs field(float otl) {
        TubeLayoutArgs a = test::smallLayoutField();
        a.otlDia = otl;
        a.pattern = 1;
        a.passes = 4;
        return a;
    }
};

constexpr float H = 0.625f;                   // half lane pitch, also V
constexpr float HalfRow = 0.4330127f;         // row step / 2
constexpr float TinyArea = 3.141593f * 0.16f;  // Ro = 0.4: 0.5026549
constexpr float Share = 0.75f * 0.4f * 0.5f;  // La per band factor: 0.75 Ro lane = 0.15

// An outer tube limit of 0.8 in leaves tube centres within 0.025 in of the
// axis, where no pass band holds a tube: every trial is rejected, the best
// imbalance stays 0, so the four- and eight-pass series stop before their
// third trial, and every series runs to its end otherwise.
TEST_F(TubeLayoutSeries, SecondArrangementFollowsWhenNoneWasAsked) {
    struct Case {
        const char* what;
        float passes, arrangement, shellKind, rearHead;
        int parity;
        float xs, ys, area, arrangementOut;
    };
    const Case cases[] = {
        // arrangement 1 asked: series B only, T1 (V, H, +1), T2 parity -1, T3 stop
        {"4 passes, arrangement 1", 4, 1, 1, 1, -1, H, H, TinyArea, 1},
        // a U-tube bundle takes no second arrangement
        {"4 passes, U-tubes", 4, 0, 1, 7, -1, H, H, TinyArea, 0},
        // B, then arrangement 2 runs series A: T1 (V, 0, +1), T2 parity -1,
        // T3 y shift half a row step, parity -1
        {"4 passes", 4, 0, 1, 1, -1, H, HalfRow, TinyArea, 0},
        // series A, then arrangement 2 (nb 4) runs series B, which stops at T3
        // on the carried-over best imbalance 0
        {"6 passes", 6, 0, 1, 1, -1, H, H, TinyArea, 0},
        // B, then arrangement 2 (nb 5, odd) runs series C to T12: T9 half a row
        // step on the full area, T10 to T12 each less La = 4.7 x 0.15 = 0.705
        {"8 passes", 8, 0, 1, 1, -1, H, HalfRow, TinyArea - 3 * 4.7f * Share, 0},
        // C with arrangement 1 (nb 5) ends on a half row step; the second C
        // (nb 6, even) keeps T1's y shift H and stops at T9 after T6 to T8,
        // each less La = 5.7 x 0.15 = 0.855
        {"10 passes", 10, 0, 1, 1, -1, H, H, TinyArea - 3 * 5.7f * Share, 0},
        // behind a longitudinal baffle the second arrangement is 3 (written
        // back): series C with x shift 0, nb 8 even, stop at T9; La = 6.4 x 0.15
        {"8 passes, split shell", 8, 0, 2, 1, -1, 0, H, TinyArea - 3 * 6.4f * Share, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        TubeLayoutArgs a = field(0.8f);
        a.passes = c.passes;
        a.arrangement = c.arrangement;
        a.shellKind = c.shellKind;
        a.rearHead = c.rearHead;
        B_TUBLAY(a);
        EXPECT_EQ(TLAYCM.LayoutTubes, 0);
        EXPECT_EQ(TLAYCM.RowParityStart, c.parity);
        EXPECT_NEAR(TLAYCM.XShift, c.xs, 1e-5);
        EXPECT_NEAR(TLAYCM.YShift, c.ys, 1e-5);
        EXPECT_NEAR(TLAYCM.LayoutArea, c.area, 1e-5);
        EXPECT_EQ(a.arrangement, c.arrangementOut);
    }
}

// A 6 in outer tube limit, symmetric: four passes in arrangement 1 are laid as
// a mirrored lower half, so both bands hold the same tubes and every accepted
// trial has imbalance 0. Series B then stops before T3 whatever argument 30
// allows: the area is never reduced and the parity of T2 stands.
TEST_F(TubeLayoutSeries, FourPassSeriesStopsOnABalancedBest) {
    for (const float pct : {0.0f, 0.1f}) {
        SCOPED_TRACE(pct);
        fresh();
        TubeLayoutArgs a = field(6);
        a.arrangement = 1;
        a.imbalancePct = pct;
        B_TUBLAY(a);
        EXPECT_GT(TLAYCM.LayoutTubes, 0);
        EXPECT_EQ(TLAYCM.PassImbalancePct, 0.0f);
        EXPECT_EQ(TLAYCM.RowParityStart, -1);
        EXPECT_NEAR(TLAYCM.YShift, H, 1e-6);
        EXPECT_NEAR(TLAYCM.LayoutArea, 3.141593f * 9.0f, 1e-4);  // pi Ro^2, Ro = 3
    }
}

}  // namespace
}  // namespace pyrle
