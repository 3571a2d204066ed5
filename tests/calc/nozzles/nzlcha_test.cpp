// The digitised-curve lookup: bracketing, clamping, gaps and the four axis modes.
//
// Family used throughout (abscissae 1, 2, 3 on both curves):
//   curve p = 10: 0.1, 0.4, 1.6
//   curve p = 20: 0.2, 0.8, 3.2
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/nozzles/nozzle_loads.h"
#include "data/run.h"
#include "platform/files.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

struct Family {
    std::vector<float> x, y, p;
    std::int64_t n, m;
};

Family twoCurves() { return {{1, 2, 3, 1, 2, 3}, {0.1f, 0.4f, 1.6f, 0.2f, 0.8f, 3.2f}, {10, 20}, 3, 2}; }

struct Lookup {
    std::int64_t mode;
    float x, p;
    float expected;
};

bool lookUp(const Family& f, std::int64_t mode, float x, float p, float& result) {
    std::int64_t fail = 0;
    NZLCHA(f.x.data(), f.y.data(), f.p.data(), f.n, f.m, mode, x, p, result, fail);
    return fail == 0;
}

TEST(Nzlcha, ReadsAlongAndAcrossInEveryMode) {
    const Family f = twoCurves();
    for (const Lookup& c : {
             Lookup{2, 1.5f, 10, 0.2f},        // halfway on a log value axis: sqrt(0.1 * 0.4)
             Lookup{1, 1.5f, 10, 0.25f},       // linear
             Lookup{2, 0.5f, 5, 0.1f},         // below the first point and the first curve
             Lookup{2, 4.0f, 5, 1.6f},         // above the last point
             Lookup{1, 2.0f, 10, 0.4f},        // on a point
             Lookup{2, 2.0f, 15, 0.5656854f},  // across p in ln: sqrt(0.4 * 0.8)
             Lookup{1, 2.0f, 15, 0.6f},        // across p linear: (0.4 + 0.8) / 2
             Lookup{2, 2.0f, 20, 0.8f},        // p on the upper curve's parameter
             Lookup{3, 1.4142136f, 10, 0.25f}, // ln x halfway between 1 and 2, y linear
             Lookup{4, 1.4142136f, 10, 0.2f},  // both logarithmic
             Lookup{4, 2.0f, 15, 0.5656854f},  // across p in ln for mode 4 too
             Lookup{3, 2.0f, 15, 0.6f},        // and linearly for mode 3
         }) {
        float result = -1.0f;
        EXPECT_TRUE(lookUp(f, c.mode, c.x, c.p, result)) << "mode " << c.mode << " x " << c.x << " p " << c.p;
        EXPECT_NEAR(result, c.expected, 1e-6f) << "mode " << c.mode << " x " << c.x << " p " << c.p;
    }
}

TEST(Nzlcha, OneCurveFamilyAtParameterZero) {
    // How the sphere routines use it: one curve labelled 0.0, looked up at 0.0.
    const Family f{{0.05f, 0.15f, 0.3f}, {0.39f, 0.23f, 0.145f}, {0.0f}, 3, 1};
    float result = 0.0f;
    ASSERT_TRUE(lookUp(f, 2, 0.15f, 0.0f, result));
    EXPECT_FLOAT_EQ(result, 0.23f);
    ASSERT_TRUE(lookUp(f, 2, 0.01f, 0.0f, result));
    EXPECT_FLOAT_EQ(result, 0.39f);
}

TEST(Nzlcha, AGapAtABracketingPointFailsAndLeavesTheResult) {
    // Curve 1 has no value at x = 1; curve 2 none at x = 3.
    Family f = twoCurves();
    f.y[0] = 0.0f;
    f.y[5] = 0.0f;
    struct Case {
        std::int64_t mode;
        float x, p;
        bool found;
    };
    for (const Case& c : {
             Case{1, 2.0f, 10, false},  // x on the positive point: its lower neighbour is the gap
             Case{2, 2.0f, 10, false},
             Case{2, 0.5f, 10, false},  // clamped onto the gap
             Case{2, 2.5f, 10, true},
             Case{2, 2.5f, 15, false},  // the lower curve is fine, the upper has the gap
             Case{2, 1.5f, 15, false},  // the upper curve is fine, the lower has the gap
         }) {
        float result = 7.0f;
        std::int64_t fail = 0;
        NZLCHA(f.x.data(), f.y.data(), f.p.data(), f.n, f.m, c.mode, c.x, c.p, result, fail);
        EXPECT_EQ(fail == 0, c.found) << "mode " << c.mode << " x " << c.x << " p " << c.p;
        if (!c.found) {
            EXPECT_EQ(result, 7.0f);
        }
    }
    // The flag is never cleared by a later lookup that succeeds.
    std::int64_t fail = 0;
    float result = 0.0f;
    NZLCHA(f.x.data(), f.y.data(), f.p.data(), f.n, f.m, 2, 2.0f, 10, result, fail);
    NZLCHA(f.x.data(), f.y.data(), f.p.data(), f.n, f.m, 2, 2.5f, 10, result, fail);
    EXPECT_EQ(fail, 1);
}

TEST(Nzlcha, LogarithmicAbscissaNeedsPositiveAbscissae) {
    const Family f{{0.0f, 1.0f, 2.0f}, {1.0f, 2.0f, 4.0f}, {0.0f}, 3, 1};
    for (const std::int64_t mode : {1, 2, 3, 4}) {
        float result = 0.0f;
        EXPECT_EQ(lookUp(f, mode, 0.5f, 0.0f, result), mode <= 2) << "mode " << mode;
    }
}

TEST(Nzlcha, BadFamilyOrPointFails) {
    const Family f = twoCurves();
    float result = 5.0f;
    std::int64_t fail = 0;
    NZLCHA(f.x.data(), f.y.data(), f.p.data(), 0, 2, 2, 1.5f, 10, result, fail);
    EXPECT_EQ(fail, 1);
    fail = 0;
    NZLCHA(f.x.data(), f.y.data(), f.p.data(), 3, 2, 2, std::nanf(""), 10, result, fail);
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(result, 5.0f);
}

TEST(Nzlcha, AboveTheLastCurveSaysSoAndHoldsTheLastCurve) {
    test::TempDir dir;
    const std::string path = (dir.path() / "console.txt").string();
    const std::int64_t saved = RUNCTL.file(role::Console);
    constexpr std::int64_t unit = 77;
    files::OpenSpec spec;
    ASSERT_EQ(files::open(unit, path, spec), 0);
    RUNCTL.file(role::Console) = unit;

    const Family f = twoCurves();
    float result = 0.0f;
    std::int64_t fail = 0;
    NZLCHA(f.x.data(), f.y.data(), f.p.data(), f.n, f.m, 2, 1.5f, 25.0f, result, fail);
    files::close(unit);
    RUNCTL.file(role::Console) = saved;

    EXPECT_EQ(fail, 0);
    EXPECT_NEAR(result, 0.4f, 1e-6f);  // curve 2 at x = 1.5: sqrt(0.2 * 0.8)
    EXPECT_EQ(test::readFile(path),
              // Three lines: the first and the second begin with one blank;
              // p and the last parameter in 8-wide fields with 4 decimals,
              // after one and after four blanks.
              " \"NZLCHA\" - SOMETHING IS WRONG. PLEASE CALL R-VOX\r\n"
              " VALUE FOR INTERPOLATION IS GREATER THAN MAX CURVE VALUE\r\n"
              "  25.0000     20.0000\r\n");
}

}  // namespace
}  // namespace pyrle
