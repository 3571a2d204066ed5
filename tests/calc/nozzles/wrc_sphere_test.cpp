// The spherical-shell coefficients: the hollow attachment (cases, bands,
// corners, interpolation in rho then gamma, report lines, trace) and the rigid
// attachment.
//
// Synthetic curve file: every curve of case c is flat over its U grid, with
//   SPNX: 10, 9, 3, 1, 6, 5, 4, 3, 2, 1 for cases 1 to 10,
//   curve k of SPMX, SPNY, SPMY, SMNX, SMMX, SMNY, SMMY (k = 1 .. 7): c + k.
// Rigid curves k = 0 .. 7 (SR2NX, SR2MX, SR2NY, SR2MY, SR3NX, SR3MX, SR3NY,
// SR3MY): (k + 1) (8 - i) at grid point i = 0 .. 7.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "calc/nozzles/nozzle_loads.h"
#include "calc/nozzles/wrc_curves.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "platform/files.h"
#include "services/files_service.h"
#include "wrc_curve_fixture.h"

namespace pyrle {
namespace {

constexpr float kSpnx[10] = {10, 9, 3, 1, 6, 5, 4, 3, 2, 1};

float flatValue(int sphereCase, int curve) {
    return curve == kSpNx ? kSpnx[sphereCase - 1] : static_cast<float>(sphereCase + curve);
}

std::string sphereFile(int gapCase = 0) {
    std::ostringstream s;
    for (int c = 1; c <= 10; ++c) {
        for (int k = 0; k < kSphereCurveCount; ++k) {
            s << "SPH," << c << "," << wrcSphereCurveName(k);
            const std::size_t n = wrcSphereGrid(c, k).size();
            for (std::size_t i = 0; i < n; ++i) {
                // The gap case has no SMNY value at U = 0.05.
                s << "," << (c == gapCase && k == kSmNy && i == 0 ? 0.0f : flatValue(c, k));
            }
            s << "\n";
        }
    }
    for (int k = 0; k < kRigidCurveCount; ++k) {
        s << "RIGID," << wrcRigidCurveName(k);
        for (int i = 0; i < 8; ++i) s << "," << (k + 1) * (8 - i);
        s << "\n";
    }
    return s.str();
}

// Slots (1-based) of each hollow curve.
constexpr int kSlotOf[8][2] = {{1, 1}, {2, 2}, {10, 10}, {11, 11}, {3, 5}, {4, 6}, {12, 14}, {13, 15}};

class WrcSphere : public test::WrcCurvesTest {
protected:
    void SetUp() override {
        WrcCurvesTest::SetUp();
        PATHCM.tempDir.set(dir_.str());
        RUNSET(run::DesignPass) = 1.0f;
        RUNSET(run::LocalStressPageCounter) = 0.0f;
    }
    void TearDown() override {
        files::close(51);
        WrcCurvesTest::TearDown();
    }
    std::int64_t hollow(float gamma, float u, float rho) {
        status_ = -1;
        B_WRCSPH(gamma, u, rho, status_, given_, out_);
        return status_;
    }
    std::int64_t rigid(float u) {
        status_ = -1;
        B_WRCSRA(u, status_, given_, out_);
        return status_;
    }
    float slot(int s) const { return out_[static_cast<std::size_t>(s - 1)]; }
    void give(std::initializer_list<int> slots, float v) {
        for (const int s : slots) given_[static_cast<std::size_t>(s - 1)] = v;
    }
    // Record r of file 51 without its trailing blanks.
    std::string record(int r) const {
        const std::string bytes = test::readFile(files::nativePath(ScratchPath(51)));
        std::string line = bytes.substr(static_cast<std::size_t>(r - 1) * 80, 80);
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
    }

    WrcSlots given_{}, out_{};
    std::int64_t status_ = 0;
};

TEST_F(WrcSphere, CasesBandsAndCorners) {
    curveFile(sphereFile());
    struct Case {
        float gamma, rho;
        float spnx, spmx;  // worked from the flat values above
    };
    for (const Case& c : {
             Case{5, 0.25f, 10, 2},        // case 1
             Case{50, 10, 1, 11},          // case 10 (corners 7, 8, 9, 10)
             Case{10, 2, 4, 5.5f},         // mean of cases 3 and 6: (3 + 5) / 2, (4 + 7) / 2
             Case{15, 0.5f, 6, 6},         // case 5: band 2 holds its first case
             Case{30, 2, 3.7142857f, 8.285714f},  // band 2 case 6 (5, 7), band 3 case 9 (2, 10): 15 / 35 of the way
             Case{5, 8, 0, 7},             // cases 3 and 4 extrapolated to rho 8: SPNX 3 + 3 (1 - 3) < 0
         }) {
        given_ = {};
        const std::int64_t status = hollow(c.gamma, 0.3f, c.rho);
        EXPECT_NEAR(slot(1), c.spnx, 1e-5f) << "gamma " << c.gamma << " rho " << c.rho;
        EXPECT_NEAR(slot(2), c.spmx, 1e-5f) << "gamma " << c.gamma << " rho " << c.rho;
        // An extrapolated coefficient at or below 1.0E-4 is no coefficient.
        EXPECT_EQ(status, c.spnx > 0 ? 0 : 1) << "gamma " << c.gamma << " rho " << c.rho;
        for (const int s : {7, 8, 9, 16, 17, 18}) EXPECT_EQ(slot(s), 1.0f);
    }
    // Each curve reaches its slots: case 1, curve k gives 1 + k.
    hollow(5, 0.3f, 0.25f);
    for (int k = 1; k < 8; ++k) {
        EXPECT_FLOAT_EQ(slot(kSlotOf[k][0]), 1.0f + k) << k;
        EXPECT_FLOAT_EQ(slot(kSlotOf[k][1]), 1.0f + k) << k;
    }
    // The failed extrapolation is covered by a given value.
    give({1}, 2.5f);
    EXPECT_EQ(hollow(5, 0.3f, 8), 0);
    EXPECT_EQ(slot(1), 2.5f);
}

TEST_F(WrcSphere, AGapAtAnyCornerRemovesTheCurve) {
    curveFile(sphereFile(9));
    // U = 0.01 is read at U = 0.05, where case 9 has no SMNY; rho 10 gives case 9
    // no weight, but it is a corner.
    EXPECT_EQ(hollow(50, 0.01f, 10), 1);
    EXPECT_EQ(slot(12), 0.0f);
    EXPECT_EQ(slot(14), 0.0f);
    EXPECT_FLOAT_EQ(slot(13), 17.0f);  // SMMY of case 10
    give({12, 14}, 0.5f);
    EXPECT_EQ(hollow(50, 0.01f, 10), 0);
    EXPECT_EQ(slot(12), 0.5f);
    // Away from the gap the curve is there.
    given_ = {};
    EXPECT_EQ(hollow(50, 0.3f, 10), 0);
    EXPECT_FLOAT_EQ(slot(12), 16.0f);
}

TEST_F(WrcSphere, OutOfRangeGivesZerosUnlessEveryCurveSlotIsGiven) {
    curveFile(sphereFile());
    for (const auto& [gamma, u, rho] : {std::array<float, 3>{60, 0.3f, 1}, {5, 2.3f, 1}, {5, 0.3f, 0.2f}}) {
        out_.fill(9.0f);
        given_ = {};
        EXPECT_EQ(hollow(gamma, u, rho), 1);
        EXPECT_EQ(out_, WrcSlots{}) << gamma << " " << u << " " << rho;
    }
    give({1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15}, 0.25f);
    give({7}, 2.0f);
    EXPECT_EQ(hollow(60, 0.3f, 1), 0);
    for (const int s : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(slot(s), 0.25f) << s;
    EXPECT_EQ(slot(7), 2.0f);
    EXPECT_EQ(slot(8), 1.0f);
    // A given value of exactly 1.0E-4 is not given.
    give({15}, 1.0e-4f);
    out_.fill(9.0f);
    EXPECT_EQ(hollow(60, 0.3f, 1), 1);
    EXPECT_EQ(slot(15), 0.0f);
}

TEST_F(WrcSphere, ShippedRowsAndTheFittedFormula) {
    shippedFile();
    EXPECT_EQ(hollow(5, 0.3f, 0.25f), 1);  // only SPMX of case 1 is installed
    EXPECT_FLOAT_EQ(slot(2), 0.145f);
    EXPECT_EQ(slot(1), 0.0f);
    const auto spnx = [](const std::string& m) { return m.find("SPH 1 SPNX is not installed") != std::string::npos; };
    EXPECT_EQ(std::count_if(told().begin(), told().end(), spnx), 1);
    // The fitted formula at U = 0.3: (3.7231312 + 26.43683 (0.3) + 648.00757 (0.09) - 160.34796 (0.027))
    // / (1 + 186.71976 (0.3) + 1419.4954 (0.09) + 9734.642 (0.027)) = 65.645467 / 447.60585 = 0.1466591.
    INPARR(in::NozzleLoadChoice) = 6.0f;
    EXPECT_EQ(hollow(5, 0.3f, 0.25f), 1);
    EXPECT_NEAR(slot(2), 0.1466591f, 1e-6f);

    WrcCorners values{};
    std::array<std::int64_t, 8> fails{};
    B_WRCSPC(1, 2, 0.3f, values, &fails);
    EXPECT_NEAR(values[kSpMx][1], 0.1466591f, 1e-6f);
    EXPECT_EQ(fails[kSpMx], 0);
    EXPECT_EQ(fails[kSpNx], 1);  // no fit installed: no value
    // Each curve set keeps to its own cases and to corners 1 to 4.
    B_WRCSP2(1, 1, 0.3f, fails, values);
    B_WRCSP1(1, 5, 0.3f, fails, values);
    EXPECT_EQ(values[kSpMx][0], 0.0f);
    B_WRCSP1(1, 1, 0.3f, fails, values);
    EXPECT_FLOAT_EQ(values[kSpMx][0], 0.145f);
}

TEST_F(WrcSphere, ReportLinesOnlyWhenTheModeWordAsksForThem) {
    curveFile(sphereFile());
    hollow(60, 0.3f, 1);
    EXPECT_EQ(RUNSET(run::LocalStressPageCounter), 0.0f);
    EXPECT_TRUE(postedNumbers().empty());

    RUNSET(run::DesignPass) = 2.0f;
    hollow(60, 0.3f, 1);
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{352});
    // The case line, two heading lines and the twelve curve slots.
    ASSERT_EQ(RUNSET(run::LocalStressPageCounter), 15.0f);
    EXPECT_EQ(record(1).substr(9, 6), "RHO = ");
    EXPECT_EQ(record(1).substr(34, 7), "GAMA = ");
    EXPECT_EQ(record(1).substr(59, 4), "U = ");
    EXPECT_EQ(record(4), "   SCC1   SP-1 TO SP-10    Nx*T/P");
    EXPECT_EQ(record(15), "   SC12   SM-1 TO SM-10    My*SQRT(Rm*T)/M2");

    // Rigid, out of range with a key slot open: every output 0, so the U line,
    // the heads and all twelve curve slots.
    give({1, 2, 3, 4, 10, 11, 12}, 0.5f);
    EXPECT_EQ(rigid(0.01f), 1);
    ASSERT_EQ(RUNSET(run::LocalStressPageCounter), 30.0f);
    EXPECT_EQ(record(16).substr(9, 4), "U = ");
    EXPECT_EQ(record(19), "   SCC1   SR-2    Nx*T/P");
    EXPECT_EQ(record(28), "   SC10   SR-3    My*SQRT(Rm*T)/M1");
}

TEST_F(WrcSphere, AReportFileThatCannotBeOpenedIsSaidOnce) {
    curveFile(sphereFile());
    PATHCM.tempDir.set((dir_.path() / "no such folder").string() + "/");
    RUNSET(run::DesignPass) = 2.0f;
    EXPECT_EQ(hollow(60, 0.3f, 1), 1);
    EXPECT_EQ(rigid(0.01f), 1);
    // The open service tells the host; no line is numbered and no later open is tried.
    EXPECT_EQ(host_.rec().notOpened.size(), 1u);
    EXPECT_EQ(RUNSET(run::LocalStressPageCounter), 0.0f);
}

TEST_F(WrcSphere, TraceOfTheInterpolation) {
    curveFile(sphereFile());
    const std::string path = (dir_.path() / "console.txt").string();
    const std::int64_t saved = RUNCTL.file(role::Console);
    ASSERT_EQ(files::open(78, path, files::OpenSpec{}), 0);
    RUNCTL.file(role::Console) = 78;
    TRCKEYS.line[0].set("TRACWRCP");
    hollow(10, 0.3f, 2);
    files::close(78);
    RUNCTL.file(role::Console) = saved;
    const std::string text = test::readFile(path);
    EXPECT_NE(text.find("COMPLETED NZLCHA LOOP!"), std::string::npos);
    // SPNX: band 1 between case 2 (rho 1, 9) and case 3 (rho 2, 3) at rho 2; band 2
    // on cases 5 and 6 (6, 5); gamma 10 between 5 and 15.
    EXPECT_NE(text.find(" SPNX      1.00000     9.00000     2.00000     3.00000     2.00000     3.00000\r\n"
                        " SPNX      1.00000     6.00000     2.00000     5.00000     2.00000     5.00000\r\n"
                        " SPNX      5.00000     3.00000    15.00000     5.00000    10.00000     4.00000\r\n"),
              std::string::npos)
        << text;
}

TEST_F(WrcSphere, RigidAttachment) {
    curveFile(sphereFile());
    // U = 0.25 is grid point 2: (k + 1) 6.
    EXPECT_EQ(rigid(0.25f), 0);
    const float at025[18] = {6, 12, 30, 36, 30, 36, 1, 1, 1, 18, 24, 42, 48, 42, 48, 1, 1, 1};
    for (int s = 1; s <= 18; ++s) EXPECT_FLOAT_EQ(slot(s), at025[s - 1]) << s;

    out_.fill(9.0f);
    EXPECT_EQ(rigid(0.04f), 1);
    EXPECT_EQ(out_, WrcSlots{});

    // With the eight key slots given, U out of range reads the curves' ends.
    give({1, 2, 3, 4, 10, 11, 12, 13}, 0.5f);
    EXPECT_EQ(rigid(0.04f), 0);
    EXPECT_FLOAT_EQ(slot(5), 40.0f);
    EXPECT_FLOAT_EQ(slot(6), 48.0f);
    EXPECT_FLOAT_EQ(slot(14), 56.0f);
    EXPECT_FLOAT_EQ(slot(15), 64.0f);
    EXPECT_EQ(rigid(2.5f), 0);
    EXPECT_FLOAT_EQ(slot(5), 5.0f);
    EXPECT_FLOAT_EQ(slot(15), 8.0f);

    given_ = {};
    give({3}, 0.7f);
    EXPECT_EQ(rigid(0.25f), 0);
    EXPECT_EQ(slot(3), 0.7f);
    EXPECT_FLOAT_EQ(slot(5), 30.0f);

    // The shipped file holds no rigid curve: every needed one fails and is told.
    shippedFile();
    given_ = {};
    EXPECT_EQ(rigid(0.25f), 1);
    EXPECT_EQ(slot(1), 0.0f);
    EXPECT_EQ(slot(7), 1.0f);
    const auto sr2nx = [](const std::string& m) { return m.find("RIGID SR2NX is not installed") != std::string::npos; };
    EXPECT_TRUE(std::any_of(told().begin(), told().end(), sr2nx));
}

}  // namespace
}  // namespace pyrle
