// A vertical ASME exchanger on four lugs end to end through EN: the lugs, their
// anchor bolts and component 47, beside the heat-treatment and MDMT passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/job_run.h"

namespace pyrle {
namespace {

class VerticalLugJob : public test::JobRunTest {};

TEST_F(VerticalLugJob, FourLugsOnATwentyFourInchShell) {
    run(PYRLE_TEST_JOBS_DIR "VERTLUG.RVT", "VERTLG");
    const auto& progress = host_.rec().progress;
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](const std::string& l) {
        return l.find(" B_VERSUP -  Calculating vertical supports") != std::string::npos;
    }));

    // OD 24, shell 0.5 with 0.125 allowance, four supports (24 in is not below
    // 24), no pad (-1). The load per lug of a 24 in unit is class 1: bolt line
    // 6 + 12 = 18, r = 6, Q = 6, width 4 x 0.375 + 6 = 7.5, d6 = 2, so b = 4,
    // Db = 32 and e = 4 - 1.125 = 2.875.
    auto r1 = [&](int w) { return stored(47, 1, w); };
    auto r2 = [&](int w) { return stored(47, 2, w); };
    EXPECT_EQ(r1(3), 4.0f);
    EXPECT_FLOAT_EQ(r1(1), r1(2) / 4.0f);
    ASSERT_LT(r1(1), 23500.0f);
    EXPECT_EQ(r1(35), 24.0f);
    EXPECT_EQ(r1(4), 0.375f);
    EXPECT_EQ(r1(8), 18.0f);
    EXPECT_EQ(r1(18), 6.0f);
    EXPECT_EQ(r1(54), 6.0f);
    EXPECT_EQ(r1(9), 7.5f);
    EXPECT_EQ(r1(34), 4.0f);
    EXPECT_EQ(r1(55), 32.0f);
    EXPECT_EQ(r1(7), 2.875f);
    EXPECT_EQ(r1(17), 0.0f);

    // Case 3 at beta = 6 / 24 = 0.25: 0.017010 - 0.01390075 - 0.001862 +
    // 0.00720881 - 0.0024562 = 0.0059999.
    EXPECT_EQ(r1(19), 0.25f);
    EXPECT_NEAR(r1(20), 0.0059999f, 1e-7f);
    // The required height from the stored load, stress and pressure:
    // sqrt(Pk 6 OD (C + Wf) e / ((1.25 S - p OD / 2 / t) t^2)); the lug is
    // at least hmin = 6 and a multiple of 1/8.
    const double S = r1(5), p = r1(52), load = r1(2);
    ASSERT_GT(S, 0.0);
    const double sh = p * 12.0 / 0.375;
    EXPECT_NEAR(r1(53), sh, 1e-3 * sh);
    ASSERT_GT(1.25 * S, sh);
    const double need = std::sqrt(0.0059999 * 6.0 * 24.0 * load * 2.875 / ((1.25 * S - sh) * 0.140625));
    EXPECT_NEAR(r1(25), need, 1e-3 * need);
    const double hl = std::ceil(std::max(6.0, need) * 8.0 - 1e-4) / 8.0;
    EXPECT_EQ(r1(11), static_cast<float>(hl));
    // Plate: r / 16 = 0.375 is the least it may be.
    EXPECT_GE(r1(14), 0.375f);

    // The job names no load case of the supports: they carry the governing
    // load per support G of the wind and seismic section (Master Array
    // 122,11) on every lug, C = n G; the bolts and base plate take F, the
    // larger of G and the moment share 4 Mt / (Db n): uplift F - Wf / n,
    // compression Wf / n + F.
    const float G = cell(122, 11);
    ASSERT_GT(G, 0.0f);
    EXPECT_NEAR(r2(6), 4.0f * G, 1e-3f * G);
    EXPECT_NEAR(r1(2), cell(123, 6) + 4.0f * G, 1e-3f * G);
    EXPECT_NEAR(r2(15), std::max(r1(57), G), 1e-3f * G);
    EXPECT_NEAR(r2(14), cell(123, 6) / 4.0f, 1e-3f * r2(14));
    EXPECT_NEAR(r1(58), r2(15) - r2(14), 1e-3f * r2(14));
    EXPECT_NEAR(r1(59), r2(14) + r2(15), 1e-3f * r2(14));

    // Anchor bolts: default material 1287, hole 1.125, d = 1 with the
    // tabulated 0.606, which holds the uplift, so no larger bolt.
    EXPECT_EQ(r2(7), 1287.0f);
    ASSERT_LT(r1(58), r2(8) * 0.606f);
    EXPECT_EQ(r2(10), 1.0f);
    EXPECT_EQ(r2(12), 0.606f);
    EXPECT_EQ(r2(9), 1.125f);
    EXPECT_NEAR(r2(11), r2(8) * 0.606f, 1e-3f * r2(11));
    for (int r = 1; r <= 2; ++r)
        for (int w = 1; w <= 100; ++w) EXPECT_TRUE(std::isfinite(stored(47, r, w))) << r << " " << w;

    // Row 121 and the support rows.
    EXPECT_EQ(cell(121, 2), 18.0f);
    EXPECT_EQ(cell(121, 3), 7.5f);
    EXPECT_EQ(cell(121, 4), 3.75f);
    EXPECT_EQ(cell(121, 5), r1(11));
    EXPECT_EQ(cell(121, 6), 2.0f);
    EXPECT_EQ(cell(121, 7), 2.0f);
    EXPECT_EQ(cell(121, 11), r1(11));
    EXPECT_EQ(cell(121, 12), 6.0f);
    EXPECT_EQ(cell(47, 14), 4.0f);
    EXPECT_EQ(cell(47, 22), 16.0f);
    for (int j = 47; j <= 50; ++j) {
        EXPECT_EQ(cell(j, 4), r1(83)) << j;
        EXPECT_EQ(cell(j, 10), 16.0f) << j;
    }

    // The end passes of an ASME job ran: heat-treatment selectors exported and
    // the MDMT list stored as component 130.
    EXPECT_FALSE(std::isnan(scalar("PostWldHtTrSS")));
    EXPECT_GT(DSKIDX.first(130), 0);
}

}  // namespace
}  // namespace pyrle
