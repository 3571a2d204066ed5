// The WRC 107 stress summation of one nozzle with doubles for the shell
// routines and the allowable stress. Every expected value is worked by hand
// from the summation formulas.
//
// The cylinder case: host inside diameter 99, wall t = 1, no corrosion, no pad,
// so Rm = (99 + 1 + 0)/2 = 50, T = 1, gamma = 50; nozzle outside diameter 20,
// r0 = 10, beta = 0.875 x 10 / 50 = 0.175; Kn = Kb = 2, E = 1, A = 400. The
// double's curve values C1..C18 are 1, 0.1, 2, 0.2, 3, 0.3, 4, 0.4, 0.5, 5,
// 0.05, 6, 0.06, 7, 0.07, 8, 0.08, 0.09.
#include "calc/nozzles/wrc107.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/nozzles/nozzle_loads.h"
#include "calc/shells/section_store.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/nozzle_load_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "platform/files.h"
#include "services/files_service.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle::test {
namespace {

constexpr WrcSlots Curves{1, 0.1f, 2, 0.2f, 3, 0.3f, 4, 0.4f, 0.5f, 5, 0.05f, 6, 0.06f, 7, 0.07f, 8, 0.08f, 0.09f};

struct ShellDouble {
    int calls = 0;
    std::int64_t status = 0;
    float kind = 0, gamma = 0, beta = 0, u = 0, rho = 0, c1 = 0, c2 = 0;
    std::array<float, 12> betas{};
    WrcSlots given{};
    float stress = 20000, curcmpAsked = 0;
    const char* routine = "";
};
ShellDouble& shell() {
    static ShellDouble d;
    return d;
}
void fakeCylinder(float& kind, float& gamma, float& beta, std::int64_t& status, std::array<float, 12>& betas, float& c1,
                  float& c2, WrcSlots& given, WrcSlots& coefficients) {
    ShellDouble& d = shell();
    ++d.calls;
    d.routine = "cylinder";
    d.kind = kind, d.gamma = gamma, d.beta = beta, d.betas = betas, d.c1 = c1, d.c2 = c2, d.given = given;
    status = d.status;
    coefficients = Curves;
}
void fakeSphere(float& gamma, float& u, float& rho, std::int64_t& status, WrcSlots& given, WrcSlots& coefficients) {
    ShellDouble& d = shell();
    ++d.calls;
    d.routine = "sphere";
    d.gamma = gamma, d.u = u, d.rho = rho, d.given = given;
    status = d.status;
    coefficients = Curves;
}
void fakeRigid(float& u, std::int64_t& status, WrcSlots& given, WrcSlots& coefficients) {
    ShellDouble& d = shell();
    ++d.calls;
    d.routine = "rigid";
    d.u = u, d.given = given;
    status = d.status;
    coefficients = Curves;
}
float wrcFakeAllowable(float, float) {
    shell().curcmpAsked = CURCMP();
    return shell().stress;
}

std::string columns(std::initializer_list<std::pair<int, std::string_view>> fields) {
    std::string line(80, ' ');
    for (const auto& [column, text] : fields) line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

void putText(char* base, std::int64_t offset, std::size_t width, std::string_view text) {
    std::string padded(text);
    padded.resize(width, ' ');
    std::memcpy(base + offset - 1, padded.data(), width);
}

class Wrc107 : public SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        shell() = ShellDouble{};
        wrcShellCalls = {fakeCylinder, fakeSphere, fakeRigid, wrcFakeAllowable};
        PATHCM.prefix.set("WRC107");
        CURCMP() = 61.0f;
        OUTUNI(1);
        std::memset(VOCTXT.BVOD.area.c, ' ', sizeof VOCTXT.BVOD.area.c);
        std::memset(VOCTXT.BVOS.area.c, ' ', sizeof VOCTXT.BVOS.area.c);
        putText(VOCTXT.BVOD.area.c, vocOffset(BVOD_LAYOUT, 1, 16), 80, "OVER");
        putText(VOCTXT.BVOS.area.c, vocOffset(BVOS_LAYOUT, 4, 44), 12, "ABOVE");
        c_.hostId = 99, c_.hostWall = 1, c_.nozzleOd = 20, c_.nozzleWall = 1, c_.temperature = 100;
        c_.allowable = 400, c_.hostMaterial = 1, c_.kn = 2, c_.kb = 2, c_.mode = 1;
        c_.component = 61, c_.currentComponent = 61;
    }
    void TearDown() override {
        files::close(WrcReportUnit);
        wrcShellCalls = defaultWrcShellCalls();
        SectionTest::TearDown();
    }
    static float b(int record, int word) { return COMPRSLT.B(word, record); }
    static float a(int record, int word) { return COMPRSLT.A(word, record); }
    static std::int64_t integerB(int record, int word) {
        std::int64_t v = 0;
        std::memcpy(&v, &COMPRSLT.B(word, record), sizeof v);
        return v;
    }
    std::string record(int r) const {
        const std::string all = readFile(files::nativePath(ScratchPath(WrcReportUnit)));
        std::string line = all.substr(static_cast<std::size_t>(r - 1) * 80, 80);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    }
    // Stress intensities at Au..Dl (record 3 words 17..24).
    static void expectIntensities(const std::array<double, 8>& s) {
        for (int p = 0; p < 8; ++p) EXPECT_NEAR(b(3, 17 + p), s[static_cast<std::size_t>(p)], 1e-5 * s[static_cast<std::size_t>(p)] + 1e-4) << p;
    }
    static std::array<float, 8> flags(bool setA = false) {
        std::array<float, 8> f{};
        for (int p = 0; p < 8; ++p) f[static_cast<std::size_t>(p)] = setA ? a(4, 10 + p) : b(4, 10 + p);
        return f;
    }
    static void clearRecords() {
        COMPRSLT = CompRslt{};
    }

    Wrc107Call c_{};
};

// Loads P, Vc, VL, Mc, ML, Mt.
TEST_F(Wrc107, CylinderSummationAtTheEightPoints) {
    struct Case {
        const char* name;
        std::array<float, 6> loads;
        float pressure;
        std::array<double, 8> s;
        int governing;  // 0..7, -1 none over A
    };
    const Case cases[] = {
        // Row 1: m1 = C1 Kn P/(Rm T) = 1 x 2 x 100/50 = 4, m2 = C7 ... = 16; row 2:
        // m1 = 6 C2 Kb P/T^2 = 120, m2 = 6 x 0.4 x 2 x 100 = 480; row 3: 20, 32; row 4:
        // 60, 96. Au: phi = -4 - 120, x = -20 - 60: S = 124. Al: phi = 116, x = 40.
        // Cu: phi = -16 - 480 = -496, x = -128. Cl: 464, 64.
        {"radial load", {100, 0, 0, 0, 0, 0}, 0, {124, 116, 124, 116, 496, 464, 496, 464}, 4},
        // beta Rm^2 T = 437.5, beta Rm T^2 = 8.75. Mc: row 5 = 2 x 2 x 1000/437.5 =
        // 9.142857, row 6 = 6 x 0.2 x 2 x 1000/8.75 = 274.285714, row 7 = 27.428571,
        // row 8 = 82.285714. ML: row 9 = 3 x 2 x 2000/437.5 = 27.428571, row 10 =
        // 6 x 0.3 x 4000/8.75 = 822.857143, row 11 = 64, row 12 = 192.
        // Au: phi = -27.428571 - 822.857143, x = -64 - 192; Bu the same magnitude
        // and only later: Au governs.
        {"moments", {0, 0, 0, 1000, 2000, 0}, 0,
         {850.285714, 795.428571, 850.285714, 795.428571, 283.428571, 265.142857, 283.428571, 265.142857}, 0},
        // Mt/(2 pi r0^2 T) = 628.318/628.318 = 1 everywhere; VL/(pi r0 T) = 10 at
        // C (-) and D (+): tau 1, -9, 11 give S = 2 tau: 2, 18, 22.
        {"shears", {0, 0, 314.159f, 0, 0, 628.318f}, 0, {2, 2, 2, 2, 18, 18, 22, 22}, -1},
        // Ro = t + ID/2 = 50.5, tc = 1: phi = 10 (50.5 - 0.4) = 501, x = 10 (50.5 -
        // 1.4)/2 = 245.5 at every point.
        {"pressure", {0, 0, 0, 0, 0, 0}, 10, {501, 501, 501, 501, 501, 501, 501, 501}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        clearRecords();
        RUNSET(run::LocalStressPageCounter) = 0.0f;
        ResetMessageMemory();
        Wrc107Call call = c_;
        call.loads = k.loads;
        call.pressure = k.pressure;
        B_WRC107(call);
        EXPECT_EQ(call.status, 0);
        expectIntensities(k.s);
        std::array<float, 8> expectedFlags{};
        if (k.governing >= 0) expectedFlags[static_cast<std::size_t>(k.governing)] = 1.0f;
        EXPECT_EQ(flags(), expectedFlags);
        const std::vector<std::int64_t> numbers = postedNumbers();
        EXPECT_EQ(numbers.size(), k.governing >= 0 ? 1u : 0u);
        if (k.governing >= 0) {
            EXPECT_EQ(RUNSET(run::LocalStressPageCounter), 2.0f);
            EXPECT_EQ(record(1), columns({{5, "OVER"}}));
            const std::string name = std::string("AuAlBuBlCuClDuDl").substr(static_cast<std::size_t>(2 * k.governing), 2);
            const std::string s = std::to_string(static_cast<int>(std::lround(k.s[static_cast<std::size_t>(k.governing)])));
            EXPECT_EQ(record(2), columns({{10, name}, {13, s}, {25, "ABOVE"}, {31, "400"}}));
        }
    }
    // The last case's record: row 1 words 9..18 hold zero loads; the pressure
    // stresses; the geometry words.
    EXPECT_FLOAT_EQ(b(2, 59), 501.0f);
    EXPECT_FLOAT_EQ(b(2, 60), 245.5f);
    EXPECT_FLOAT_EQ(b(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(b(1, 2), 50.0f);
    EXPECT_FLOAT_EQ(b(1, 3), 0.175f);
    EXPECT_FLOAT_EQ(b(1, 6), 10.0f);
    EXPECT_NEAR(b(1, 8), 2.0 / 5.6, 1e-6);  // max(2/(5.6 x 1), 2/(10.74 x 1))
    EXPECT_FLOAT_EQ(b(3, 74), 50.0f);
    for (int w = 84; w <= 95; ++w) EXPECT_FLOAT_EQ(b(3, w), 0.175f) << w;
    // Curve values in the order 1, 2, 10, 11, 3, 4, 5, 6, 12, 13, 14, 15, 7, 8, 16, 17, 9, 18.
    const std::array<int, 18> order{1, 2, 10, 11, 3, 4, 5, 6, 12, 13, 14, 15, 7, 8, 16, 17, 9, 18};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(b(3, 25 + i), Curves[static_cast<std::size_t>(order[static_cast<std::size_t>(i)] - 1)]);
    EXPECT_EQ(shell().gamma, 50.0f);
    EXPECT_FLOAT_EQ(shell().beta, 0.175f);
    EXPECT_EQ(shell().curcmpAsked, 61.0f);
}

// The signed rows of the radial-load case and the second curves of the
// moment rows, in their words.
TEST_F(Wrc107, RowsHoldSignedPointValuesAndTheirMagnitudes) {
    c_.loads = {100, 0, 0, 0, 2000, 0};
    B_WRC107(c_);
    const std::array<float, 10> row1{-4, -4, -4, -4, -16, -16, -16, -16, 4, 16};
    const std::array<float, 10> row2{-120, 120, -120, 120, -480, 480, -480, 480, 120, 480};
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(b(1, 9 + i), row1[static_cast<std::size_t>(i)], 1e-4) << i;
        EXPECT_NEAR(b(1, 19 + i), row2[static_cast<std::size_t>(i)], 1e-3) << i;
    }
    // Row 10 (record 1 words 99..100, record 2 words 1..8): -m1, +m1, +m1, -m1 at
    // A and B, m1 = 822.857143, second curve 6 x 0.5 x 4000/8.75 = 1371.428571.
    EXPECT_NEAR(b(1, 99), -822.857143, 1e-3);
    EXPECT_NEAR(b(1, 100), 822.857143, 1e-3);
    EXPECT_NEAR(b(2, 1), 822.857143, 1e-3);
    EXPECT_NEAR(b(2, 2), -822.857143, 1e-3);
    EXPECT_NEAR(b(2, 8), 1371.428571, 1e-3);
    // Row 12 (record 2 words 19..28): second curve 6 x 0.09 x 4000/8.75 = 246.857143.
    EXPECT_NEAR(b(2, 28), 246.857143, 1e-3);
}

// Pressure stresses: cylinder phi = p (Ro - 0.4 tc)/(E tc), x = p (Ro - 1.4 tc)/
// (2 E tc); design code 2: phi = p (Ro - 0.5 tc)/(E tc), x = phi/2; sphere both
// p (Ro - 0.8 tc)/(2 E tc), code 2 p (Ro - 0.5 tc)/(2 E tc). p = 10, Ro = 50.5, tc = 1.
TEST_F(Wrc107, PressureStressesByShellAndDesignCode) {
    struct Case {
        float shellKind, code, efficiency;
        float phi, x;
    };
    const Case cases[] = {
        {1, 1, 0, 501.0f, 245.5f},
        {1, 1, 0.8f, 626.25f, 306.875f},
        {1, 2, 1, 500.0f, 250.0f},
        {2, 1, 1, 248.5f, 248.5f},
        {2, 2, 1, 250.0f, 250.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shellKind * 10 + k.code);
        clearRecords();
        CURCOD() = k.code;
        Wrc107Call call = c_;
        call.shellKind = k.shellKind;
        call.nozzleWall = 2;
        call.efficiency = k.efficiency;
        call.pressure = 10;
        B_WRC107(call);
        EXPECT_EQ(call.status, 0);
        EXPECT_FLOAT_EQ(b(2, 59), k.phi);
        EXPECT_FLOAT_EQ(b(2, 60), k.x);
    }
}

// Kn 1.51 and Kb 1.24 when not given; not above 1 becomes 1.0001 and the fillet
// radius 0. Fillet: 2/(5.6 x 0.51^1.538462) = 2/(5.6 x 0.354901) = 1.006316 and
// 2/(10.74 x 0.24^1.176471) = 2/(10.74 x 0.186568) = 0.998135: the larger.
TEST_F(Wrc107, ConcentrationFactorsAndFilletRadius) {
    struct Case {
        float kn, kb;
        float usedKn, usedKb;
        double fillet;
    };
    const Case cases[] = {
        {0, 0, 1.51f, 1.24f, 1.006316},
        {1, 0, 1.0001f, 1.24f, 0},
        {0.5f, 3, 1.0001f, 3, 0},
    };
    for (const Case& k : cases) {
        clearRecords();
        Wrc107Call call = c_;
        call.kn = k.kn, call.kb = k.kb;
        B_WRC107(call);
        EXPECT_EQ(b(3, 81), k.usedKn);
        EXPECT_EQ(b(3, 82), k.usedKb);
        EXPECT_NEAR(b(1, 8), k.fillet, 2e-5);
    }
}

// Rectangular betas with beta1 = c1/Rm, beta2 = c2/Rm, r = beta1/beta2,
// s = sqrt(beta1 beta2) = sqrt(0.02) = 0.14142136.
// c1 = 10, c2 = 5: r = 2: (1 - 0.09/3) s = 0.13717872, (1 + 0.76/3) s = 0.17724810,
// (1 + 0.68/3) s = 0.17347687, (1 + 0.2/3) s = 0.15084945; Mc (0.04 x 0.1)^0.3333 =
// 0.1587693, ML (0.2 x 0.01)^0.3333 = 0.1260182. c1 = 5, c2 = 10: r = 0.5:
// (1 + 1.92 x 0.5/3) s = 0.18667619, (1 - 0.48 x 0.5/3) s = 0.13010765,
// (1 + 0.8 x 0.5/3) s = 0.16027754, (1 + 0.5/3) s = 0.16499159; Mc 0.1260182,
// ML 0.1587693. Square c1 = c2 = 10: beta = 0.2 everywhere.
TEST_F(Wrc107, RectangularAttachmentBetas) {
    struct Case {
        float c1, c2, beta;
        std::array<double, 12> betas;
    };
    const double mcA = 0.1587693, mlA = 0.1260182;
    const Case cases[] = {
        {10, 5, 0.15f, {0.13717872, 0.17724810, mcA, mcA, mlA, mlA, 0.17347687, 0.15084945, mcA, mcA, mlA, mlA}},
        {5, 10, 0.15f, {0.18667619, 0.13010765, mlA, mlA, mcA, mcA, 0.16027754, 0.16499159, mlA, mlA, mcA, mcA}},
        {10, 10, 0.2f, {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c1 * 100 + k.c2);
        clearRecords();
        Wrc107Call call = c_;
        call.attachmentKind = 3;
        call.c1 = k.c1, call.c2 = k.c2;
        B_WRC107(call);
        EXPECT_EQ(call.status, 0);
        EXPECT_FLOAT_EQ(shell().beta, k.beta);
        for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(shell().betas[i], k.betas[i], 2e-7) << i + 1;
        EXPECT_FLOAT_EQ(b(3, 79), k.c1 / 50.0f);
        EXPECT_FLOAT_EQ(b(3, 80), k.c2 / 50.0f);
    }
}

// Square and rectangular attachments: no torsional shear; Vc/(4 c1 T) and
// VL/(4 c2 T) on a cylinder, VL/(4 c1 T) on a sphere. Vc = 400, VL = 800, Mt = 1000.
TEST_F(Wrc107, ShearsOfSquareAndRectangularAttachments) {
    struct Case {
        float shellKind, c1, c2;
        float vc, vl;  // row 14 and 15 magnitudes
    };
    const Case cases[] = {{1, 10, 10, 10, 20}, {1, 10, 5, 10, 40}, {2, 10, 10, 10, 20}};
    for (const Case& k : cases) {
        clearRecords();
        Wrc107Call call = c_;
        call.shellKind = k.shellKind;
        call.attachmentKind = 3;
        call.c1 = k.c1, call.c2 = k.c2;
        call.loads = {0, 400, 800, 0, 0, 1000};
        B_WRC107(call);
        EXPECT_EQ(call.status, 0);
        EXPECT_EQ(b(2, 37), 0.0f);  // row 13 m1
        EXPECT_FLOAT_EQ(b(2, 47), k.vc);
        EXPECT_FLOAT_EQ(b(2, 57), k.vl);
    }
}

// Sphere, hollow attachment: t_n = 2, rm = 10 - 1 = 9, U = 10/sqrt(50) =
// 1.4142136, gamma_s = 9/2 = 4.5, rho = 1/2 = 0.5. Q = T^2 sqrt(Rm T) =
// 7.0710678, Mc = 707.10678 so Mc/Q = 100. P rows: 200, 120, 1000, 60 at every
// point (C and D take m1); Mc rows: 400, 240, 1200, 72.
// Au: phi = -200 - 120, x = -1000 - 60: 1060. Al: -80, -940: 940.
// Cu: phi = -320 - 640 = -960, x = -1060 - 1272 = -2332: 2332.
// Cl: phi = -80 - 400 + 240 = -240, x = -940 - 1200 + 72 = -2068: 2068.
// Du: phi = -320 + 640 = 320, x = -1060 + 1272 = 212: 320.
// Dl: phi = -80 + 400 - 240 = 80, x = -940 + 1200 - 72 = 188: 188.
TEST_F(Wrc107, SphereSummationAtTheEightPoints) {
    c_.shellKind = 2;
    c_.nozzleWall = 2;
    c_.loads = {100, 0, 0, 707.10678f, 0, 0};
    c_.allowable = 3000;
    B_WRC107(c_);
    EXPECT_EQ(c_.status, 0);
    EXPECT_STREQ(shell().routine, "sphere");
    EXPECT_FLOAT_EQ(shell().gamma, 4.5f);
    EXPECT_FLOAT_EQ(shell().u, 1.4142136f);
    EXPECT_FLOAT_EQ(shell().rho, 0.5f);
    expectIntensities({1060, 940, 1060, 940, 2332, 2068, 320, 188});
    EXPECT_FLOAT_EQ(b(1, 2), 4.5f);
    EXPECT_FLOAT_EQ(b(1, 3), 0.5f);
    EXPECT_FLOAT_EQ(b(1, 4), 1.4142136f);
    EXPECT_FLOAT_EQ(b(1, 5), 2.0f);
    EXPECT_FLOAT_EQ(b(1, 7), 9.0f);
    EXPECT_EQ(b(1, 18), 0.0f);  // no second magnitudes on a sphere
    EXPECT_EQ(b(3, 37), 0.0f);  // curve values end at word 36
    EXPECT_EQ(integerB(3, 96), 341);
    EXPECT_EQ(integerB(3, 47), 345);
    EXPECT_EQ(integerB(4, 18), 371);
    EXPECT_EQ(b(3, 98), 7.0f);
    EXPECT_EQ(b(4, 3), 12.0f);

    // A rigid attachment goes to the rigid routine with U.
    clearRecords();
    Wrc107Call rigid = c_;
    rigid.attachmentKind = 1;
    B_WRC107(rigid);
    EXPECT_STREQ(shell().routine, "rigid");
    EXPECT_FLOAT_EQ(shell().u, 1.4142136f);
}

// A rectangular hollow attachment on a sphere: message 541 and the square of
// side 2 c1: U = 10/(0.875 sqrt(50)) = 1.6162441, rm = c1 - t_n/2 = 9,
// gamma_s = 9/(0.875 x 2) = 5.1428571.
TEST_F(Wrc107, RectangularAttachmentOnASphereUsesC1) {
    c_.shellKind = 2;
    c_.attachmentKind = 4;
    c_.c1 = 10, c_.c2 = 5;
    c_.nozzleWall = 2;
    B_WRC107(c_);
    EXPECT_EQ(c_.status, 0);
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{541});
    EXPECT_FLOAT_EQ(shell().u, 1.6162441f);
    EXPECT_FLOAT_EQ(shell().gamma, 5.1428571f);
    EXPECT_FLOAT_EQ(b(1, 7), 9.0f);
}

// A nozzle on a cover takes the mean radius of the cover's corroded spherical
// wall from the cover's head block, w = t - CA: a hemisphere's crown word is
// its outside radius, Rm = crown - w/2; a dished end's is its corroded inside
// crown radius, Rm = crown + w/2. Without the cover the host's own Rm would be
// (500 + 1)/2 = 250.5. A cover with no sphere in it ends the nozzle at status 1
// before the shell routine.
TEST_F(Wrc107, SphereOnACoverTakesTheCoverMeanRadius) {
    struct Block {
        float type, crown, t, ca;
    };
    struct Case {
        const char* name;
        float location;
        Block front, rear, shellCover;  // type 0: no such cover
        float rm;                       // 0: status 1
    };
    const Block none{0, 0, 0, 0};
    const Case cases[] = {
        // Both rear covers: the shell cover's hemisphere, 50 - (2.5 - 0.5)/2.
        {"rear end, shell cover wins", 9, none, {3, 300, 2, 0}, {7, 50, 2.5f, 0.5f}, 49.0f},
        // The rear head cover alone: hemisphere 40 - (1 - 0)/2.
        {"rear head cover", 9, none, {7, 40, 1, 0}, none, 39.5f},
        // Torispherical: 80.25 + (1.25 - 0.25)/2.
        {"torispherical front cover", 1, {3, 80.25f, 1.25f, 0.25f}, none, none, 80.75f},
        // 2:1 ellipsoid, crown 0.9 x 50: 45 + (0.625 - 0.125)/2.
        {"ellipsoidal front cover", 1, {2, 45, 0.625f, 0.125f}, none, none, 45.25f},
        // Dish only: 60 + 0.5/2.
        {"dished front cover", 1, {5, 60, 0.5f, 0}, none, none, 60.25f},
        {"flat front cover", 1, {4, 0, 1, 0}, none, none, 0},
        {"cone with a crown word left", 1, {6, 70, 1, 0}, none, none, 0},
        {"no wall left after corrosion", 1, {3, 80, 0.25f, 0.25f}, none, none, 0},
        {"crown not finite", 1, {3, std::numeric_limits<float>::infinity(), 1, 0}, none, none, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        clearRecords();
        shell() = ShellDouble{};
        MASTARR(comp::FirstNozzle, ZNO) = k.location;
        const Block* blocks[] = {&k.front, &k.rear, &k.shellCover};
        for (int i = 0; i < 3; ++i) {
            const int c = 5 + i;
            MASTARR(c, ZTYP) = blocks[i]->type;
            MASTARR(c, ZMAT) = blocks[i]->type > 0 ? 1.0f : 0.0f;
            CMPGEO.head(c - 4) = GeoBlock{};
            CMPGEO.head(c - 4).crownRadius = blocks[i]->crown;
            CMPGEO.head(c - 4).thickness = blocks[i]->t;
            CMPGEO.head(c - 4).corrosion = blocks[i]->ca;
        }
        Wrc107Call call = c_;
        call.shellKind = 2;
        call.nozzleWall = 2;
        call.hostId = 500;
        B_WRC107(call);
        if (k.rm > 0.0f) {
            EXPECT_EQ(call.status, 0);
            EXPECT_FLOAT_EQ(b(3, 74), k.rm);
            EXPECT_STREQ(shell().routine, "sphere");
        } else {
            EXPECT_EQ(call.status, 1);
            EXPECT_EQ(shell().calls, 0);
        }
    }
}

// Labels and the five-record result: stored in pass 1 as component 231 (never
// 188, the stiffening ring's), copied into set A.
TEST_F(Wrc107, ResultRecordLabelsAndStore) {
    B_WRC107(c_);
    EXPECT_EQ(integerB(3, 44), 314);
    EXPECT_EQ(b(3, 46), 99.0f);
    EXPECT_EQ(integerB(3, 57), 319);
    EXPECT_EQ(b(3, 59), 20.0f);
    EXPECT_EQ(integerB(3, 47), 308);
    EXPECT_EQ(integerB(3, 51), 309);
    EXPECT_EQ(integerB(3, 60), 311);
    EXPECT_EQ(integerB(3, 64), 312);
    EXPECT_EQ(integerB(3, 96), 303);
    EXPECT_EQ(integerB(4, 4), 249);
    EXPECT_EQ(integerB(4, 8), 304);
    EXPECT_EQ(integerB(4, 18), 250);
    EXPECT_EQ(integerB(3, 71), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(b(3, 98 + k), 1.0f + k);
        EXPECT_EQ(b(4, 1 + k), 4.0f + k);
    }
    EXPECT_EQ(b(4, 20), 99.0f);
    EXPECT_EQ(b(4, 21), 101.0f);
    EXPECT_EQ(b(4, 22), 1.5f);
    EXPECT_EQ(b(4, 23), 20000.0f);
    EXPECT_EQ(b(3, 77), 400.0f);
    EXPECT_EQ(a(3, 46), 99.0f);
    EXPECT_GT(DSKIDX.first(wrcResultComponent(1)), 0);
    EXPECT_EQ(wrcResultComponent(1), 231);
    EXPECT_EQ(DSKIDX.first(188), 0);

    // Computed allowable: S x 1.5 = 30000.
    clearRecords();
    Wrc107Call computed = c_;
    computed.allowable = 0;
    B_WRC107(computed);
    EXPECT_EQ(b(3, 77), 30000.0f);
}

TEST_F(Wrc107, FinishingSwitchAndStoreSwitch) {
    c_.finishing = 2;
    B_WRC107(c_);
    EXPECT_EQ(integerB(3, 44), 0);
    EXPECT_EQ(a(3, 77), 0.0f);  // set A not copied
    EXPECT_GT(DSKIDX.first(231), 0);

    ResetResultStore();
    clearRecords();
    RUNSET(run::LoadMethodOption) = 1.0f;
    Wrc107Call call = c_;
    call.finishing = 0;
    call.component = 62;
    B_WRC107(call);
    EXPECT_EQ(DSKIDX.first(232), 0);
}

// Pass 2 (vacuum pressure 10) over-stresses where pass 1 (no pressure) did
// not: its message and flags, while set A and the store keep pass 1.
TEST_F(Wrc107, SecondPassReportsButTheStoredRecordKeepsPassOne) {
    c_.vacuumPressure = 10;
    B_WRC107(c_);
    EXPECT_EQ(c_.status, 0);
    const std::vector<Posted> expected{{186, "Warning", 61, 501.0f, 400.0f}};
    EXPECT_EQ(posted(), expected);
    EXPECT_EQ(integerB(3, 71), 2);
    EXPECT_EQ(b(3, 73), 10.0f);
    EXPECT_EQ(flags()[0], 1.0f);
    EXPECT_EQ(a(3, 73), 0.0f);
    EXPECT_EQ(flags(true), (std::array<float, 8>{}));
    std::int64_t status = 0;
    DSKIO(1, 1, 5, 231, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(a(3, 73), 0.0f);
    EXPECT_EQ(a(3, 17), 0.0f);
    EXPECT_EQ(shell().calls, 2);
}

// Pad sizing, radial load 100, A = 400, increment 0.0625. At Cu S = 16/T +
// 480/T^2: T = 1: 496; T = 1.0625: 15.058824 + 425.190311 = 440.249; T = 1.125:
// 14.222222 + 379.259259 = 393.481481, which passes.
TEST_F(Wrc107, PadSizingRaisesThePadUntilTheStressesPass) {
    RUNSET(run::ThicknessIncrement) = 0.0625f;
    c_.mode = 2;
    c_.loads = {100, 0, 0, 0, 0, 0};
    c_.given[3] = 0.5f;
    B_WRC107(c_);
    EXPECT_EQ(c_.status, 0);
    EXPECT_EQ(shell().calls, 3);
    EXPECT_EQ(c_.padThickness, 0.125f);
    EXPECT_EQ(b(3, 68), 0.125f);
    EXPECT_EQ(a(3, 68), 0.125f);
    EXPECT_NEAR(b(3, 21), 393.481481, 1e-3);
    EXPECT_EQ(shell().given, WrcSlots{});
    EXPECT_TRUE(posted().empty());
}

// Pressure alone above the allowable: a pad never helps. The steps stop at
// their bound with a progress line and message 186.
TEST_F(Wrc107, PadStepsStopAtTheirBound) {
    RUNSET(run::ThicknessIncrement) = 0.0625f;
    c_.mode = 2;
    c_.pressure = 10;
    B_WRC107(c_);
    EXPECT_EQ(shell().calls, WrcPadStepLimit + 1);
    EXPECT_FLOAT_EQ(c_.padThickness, 0.0625f * WrcPadStepLimit);
    ASSERT_FALSE(host_.rec().progress.empty());
    EXPECT_NE(host_.rec().progress.back().find("pad steps"), std::string::npos);
    const std::vector<Posted> expected{{186, "Warning", 61, 501.0f, 400.0f}};
    EXPECT_EQ(posted(), expected);
}

// Allowable loads, ML = 2000 alone, A = 500: Au S = 850.285714 (see the
// summation case), f = 850.285714/(0.9999 x 500) = 1.7007415, ML = 2000/f =
// 1175.9577 and S = 499.95, inside 97 to 100 per cent of A: four restarts,
// each calling the shell routine again, then the pass ends.
TEST_F(Wrc107, AllowableLoadsScaleIntoTheWindow) {
    c_.mode = 3;
    c_.allowable = 500;
    c_.loads = {0, 0, 0, 0, 2000, 0};
    B_WRC107(c_);
    EXPECT_EQ(c_.status, 0);
    EXPECT_EQ(shell().calls, 5);
    EXPECT_NEAR(b(3, 53), 1175.9577, 0.02);
    EXPECT_NEAR(b(3, 17), 499.95, 0.01);
    EXPECT_EQ(flags(), (std::array<float, 8>{}));
    EXPECT_TRUE(posted().empty());
}

// Pressure alone just under A (501 against A = 501/0.99995): each scaling
// divides the loads by f = S/(0.9999 A) > 1, yet S = 501 + (load part) stays
// above A for many thousands of steps. The scaling stops at its bound with a
// progress line; the loads are still above 0.1.
TEST_F(Wrc107, AllowableLoadScalingStopsAtItsBound) {
    c_.mode = 3;
    c_.pressure = 10;
    c_.allowable = 501.0f / 0.99995f;
    c_.loads = {0, 0, 0, 0, 2000, 0};
    B_WRC107(c_);
    EXPECT_EQ(c_.status, 0);
    EXPECT_EQ(shell().calls, 1);
    ASSERT_FALSE(host_.rec().progress.empty());
    EXPECT_NE(host_.rec().progress.back().find("load scaling stopped after"), std::string::npos);
    EXPECT_GT(b(3, 53), 0.1f);
    EXPECT_LT(b(3, 53), 2000.0f);
}

// Allowable loads with every load at 0.1 or less (P = 0.1 beside pressure 10,
// A = 400): rows 1 to 4 at A/B are 0.004, 0.12, 0.02, 0.06, so Au: phi = 501 -
// 0.124, x = 245.5 - 0.08: S = 500.876. Every point is listed after one header,
// the message names Au, no load changes.
TEST_F(Wrc107, AllowableLoadsWithoutLoadsListEveryOverstressedPoint) {
    c_.mode = 3;
    c_.pressure = 10;
    c_.loads = {0.1f, 0, 0, 0, 0, 0};
    B_WRC107(c_);
    EXPECT_EQ(flags(), (std::array<float, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    const std::vector<Posted> messages = posted();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 186);
    EXPECT_NEAR(messages[0].value1, 500.876, 1e-3);
    EXPECT_EQ(messages[0].value2, 400.0f);
    EXPECT_EQ(RUNSET(run::LocalStressPageCounter), 9.0f);
    EXPECT_EQ(record(1), columns({{5, "OVER"}}));
    EXPECT_EQ(record(9), columns({{10, "Dl"}, {13, "501"}, {25, "ABOVE"}, {31, "400"}}));
    EXPECT_EQ(b(3, 43), 0.1f);
}

// Modes above 3 check, as mode 1 does.
TEST_F(Wrc107, ModesAboveThreeCheck) {
    RUNSET(run::ThicknessIncrement) = 0.0625f;
    c_.mode = 7;
    c_.loads = {100, 0, 0, 0, 0, 0};
    B_WRC107(c_);
    EXPECT_EQ(shell().calls, 1);
    EXPECT_EQ(c_.padThickness, 0.0f);
    const std::vector<Posted> expected{{186, "Warning", 61, 496.0f, 400.0f}};
    EXPECT_EQ(posted(), expected);
}

// File 51 that cannot be opened: the host is told once, the run goes on and
// later nozzles do not try again.
TEST_F(Wrc107, ReportFileThatCannotBeOpenedIsSaidOnce) {
    PATHCM.tempDir.set((dir_.path() / "missing" / "").string());
    RUNSET(run::LoadMethodOption) = 1.0f;
    c_.loads = {100, 0, 0, 0, 0, 0};
    for (std::int64_t n : {61, 62}) {
        Wrc107Call call = c_;
        call.component = n;
        B_WRC107(call);
        EXPECT_EQ(call.status, 0);
    }
    EXPECT_EQ(host_.rec().notOpened.size(), 1u);
    EXPECT_EQ(RUNSET(run::LocalStressPageCounter), 0.0f);
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{186});
}

// Status 1, from the shell routine (in every mode) or from a value the
// stresses divide by: nothing is stored and no message is posted.
TEST_F(Wrc107, StatusOneEndsTheNozzleWithoutARecord) {
    struct Case {
        const char* name;
        void (*change)(Wrc107Call&);
        bool shellStatus;
    };
    const Case cases[] = {
        {"shell routine, check mode", [](Wrc107Call&) {}, true},
        {"shell routine, pad sizing", [](Wrc107Call& c) { c.mode = 2; }, true},
        {"T not above 0", [](Wrc107Call& c) { c.corrosion = 1; }, false},
        {"tc not above 0", [](Wrc107Call& c) { c.corrosion = 1, c.padThickness = 1; }, false},
        {"no host diameter", [](Wrc107Call& c) { c.hostId = 0; }, false},
        {"no nozzle", [](Wrc107Call& c) { c.nozzleOd = 0; }, false},
        {"rectangular without c2", [](Wrc107Call& c) { c.attachmentKind = 3, c.c1 = 10, c.c2 = 0; }, false},
        {"hollow sphere, tn not above c", [](Wrc107Call& c) { c.shellKind = 2, c.nozzleWall = 0; }, false},
        {"sphere, kind 5", [](Wrc107Call& c) { c.shellKind = 2, c.nozzleWall = 2, c.attachmentKind = 5; }, false},
        {"allowable not above 0", [](Wrc107Call& c) { c.allowable = -1; }, false},
        {"NaN load", [](Wrc107Call& c) { c.loads[0] = std::numeric_limits<float>::quiet_NaN(); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ResetResultStore();
        clearRecords();
        shell() = ShellDouble{};
        shell().status = k.shellStatus ? 1 : 0;
        if (std::string_view(k.name) == "allowable not above 0") shell().stress = 0;
        Wrc107Call call = c_;
        call.pressure = 10;
        k.change(call);
        B_WRC107(call);
        EXPECT_EQ(call.status, 1);
        EXPECT_EQ(DSKIDX.first(231), 0);
        EXPECT_EQ(a(3, 77), 0.0f);
        EXPECT_TRUE(posted().empty());
    }
}

}  // namespace
}  // namespace pyrle::test
