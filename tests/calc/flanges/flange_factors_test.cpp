// The hub factors F, V, f, FL and VL: the closed forms against a grid worked
// from the same expressions, the curve fits against the same grid's fit
// columns, the two against each other, the values of a hub without taper, the
// branch edges of the fits and the hub factor h0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/flanges/flanges.h"

namespace pyrle {
namespace {

struct Factors {
    float F = -1, V = -1, f = -1, FL = -1, VL = -1;
};

Factors flfact(float xg, float xh) {
    Factors r;
    B_FLFACT(xg, xh, r.F, r.V, r.f, r.FL, r.VL);
    return r;
}

Factors flcurv(float xg, float xh) {
    Factors r;
    B_FLCURV(xg, xh, r.F, r.V, r.f, r.FL, r.VL);
    return r;
}

std::string at(double xg, double xh) { return "g1/g0 " + std::to_string(xg) + " h/h0 " + std::to_string(xh); }

// The check grid of the flange-factor data note (flange_factors_check_grid.csv
// of the project's shared data, "flange-factors-appendix2"), copied row by row:
// g1/g0, h/h0, then F, V, f, FL, VL of the Table 2-7.1 expressions worked in
// double precision, then the same five from the Division 2 curve fits; each to
// 5 decimals.
struct GridRow {
    double xg, xh;
    double F, V, f, FL, VL;
    double Ffit, Vfit, ffit, FLfit, VLfit;
};
const GridRow Grid[] = {
    {1.05, 0.1, 0.90814, 0.53767, 1.00000, 7.53106, 135.70850, 0.92761, 0.53995, 1.00000, 7.50399, 134.78855},
    {1.05, 0.2, 0.90634, 0.52807, 1.00000, 3.76697, 17.04174, 0.93284, 0.52580, 1.00000, 3.76712, 16.93157},
    {1.05, 0.3, 0.90410, 0.52071, 1.00000, 2.51548, 5.14970, 0.92157, 0.52019, 1.00000, 2.50592, 5.16487},
    {1.05, 0.5, 0.89971, 0.51080, 1.00000, 1.53003, 1.29262, 0.90206, 0.50914, 1.00000, 1.52468, 1.28716},
    {1.05, 0.7, 0.89632, 0.50489, 1.00000, 1.13958, 0.68110, 0.89060, 0.50652, 1.00000, 1.14980, 0.67645},
    {1.05, 1.0, 0.89316, 0.49973, 1.00000, 0.92046, 0.51907, 0.88350, 0.49998, 1.00000, 0.93258, 0.52778},
    {1.05, 1.5, 0.89079, 0.49439, 1.00000, 0.88025, 0.50243, 0.88613, 0.49462, 1.00000, 0.86704, 0.49169},
    {1.05, 2.0, 0.88966, 0.48890, 1.00000, 0.88988, 0.49166, 0.89762, 0.49256, 1.00000, 0.91729, 0.48814},
    {1.2, 0.1, 0.90637, 0.50854, 1.18172, 7.61920, 130.85126, 0.92275, 0.50796, 1.20556, 7.60611, 129.95265},
    {1.2, 0.2, 0.90033, 0.47677, 1.00000, 3.81077, 16.41210, 0.92425, 0.47348, 1.00000, 3.81524, 16.32411},
    {1.2, 0.3, 0.89271, 0.45265, 1.00000, 2.54388, 4.93430, 0.90855, 0.45110, 1.00000, 2.53794, 4.94613},
    {1.2, 0.5, 0.87737, 0.42050, 1.00000, 1.54312, 1.19437, 0.88109, 0.41723, 1.00000, 1.53744, 1.20603},
    {1.2, 0.7, 0.86513, 0.40169, 1.00000, 1.14025, 0.58550, 0.86296, 0.40184, 1.00000, 1.14791, 0.58173},
    {1.2, 1.0, 0.85347, 0.38600, 1.00000, 0.90011, 0.40718, 0.84754, 0.38470, 1.00000, 0.91254, 0.40443},
    {1.2, 1.5, 0.84454, 0.37292, 1.00000, 0.83487, 0.37850, 0.83917, 0.37189, 1.00000, 0.82265, 0.36831},
    {1.2, 2.0, 0.84065, 0.36463, 1.00000, 0.84043, 0.36720, 0.84183, 0.36638, 1.00000, 0.85314, 0.36087},
    {1.5, 0.1, 0.90447, 0.47245, 1.84765, 7.77789, 122.11678, 0.91853, 0.47239, 1.84838, 7.77951, 121.26639},
    {1.5, 0.2, 0.89347, 0.41402, 1.47711, 3.88975, 15.29583, 0.91529, 0.41286, 1.49214, 3.89774, 15.23298},
    {1.5, 0.3, 0.87907, 0.37030, 1.15260, 2.59550, 4.57218, 0.89307, 0.37044, 1.16636, 2.59380, 4.57633},
    {1.5, 0.5, 0.84862, 0.31303, 1.00000, 1.56896, 1.05978, 0.85346, 0.31148, 1.00000, 1.56274, 1.07697},
    {1.5, 0.7, 0.82282, 0.28029, 1.00000, 1.14728, 0.47097, 0.82492, 0.28054, 1.00000, 1.15076, 0.47215},
    {1.5, 1.0, 0.79659, 0.25392, 1.00000, 0.87644, 0.27980, 0.79638, 0.25298, 1.00000, 0.88810, 0.27478},
    {1.5, 1.5, 0.77531, 0.23402, 1.00000, 0.76939, 0.23682, 0.77048, 0.23320, 1.00000, 0.76215, 0.22850},
    {1.5, 2.0, 0.76594, 0.22408, 1.00000, 0.76476, 0.22612, 0.75904, 0.22457, 1.00000, 0.76365, 0.21755},
    {2.0, 0.1, 0.90382, 0.44156, 3.28641, 8.00007, 109.89784, 0.91857, 0.44279, 3.24134, 8.00824, 109.12442},
    {2.0, 0.2, 0.88987, 0.36144, 2.63671, 4.00053, 13.75173, 0.91203, 0.36221, 2.62339, 4.00761, 13.70775},
    {2.0, 0.3, 0.87026, 0.30258, 2.07693, 2.66844, 4.09320, 0.88303, 0.30374, 2.07390, 2.66961, 4.09300},
    {2.0, 0.5, 0.82566, 0.22727, 1.22607, 1.60817, 0.91769, 0.82980, 0.22768, 1.21393, 1.60144, 0.92391},
    {2.0, 0.7, 0.78494, 0.18540, 1.00000, 1.16505, 0.37402, 0.78918, 0.18583, 1.00000, 1.16346, 0.37758},
    {2.0, 1.0, 0.73999, 0.15285, 1.00000, 0.86191, 0.18443, 0.74516, 0.15302, 1.00000, 0.87004, 0.18346},
    {2.0, 1.5, 0.70021, 0.13014, 1.00000, 0.70420, 0.13158, 0.69831, 0.13027, 1.00000, 0.70429, 0.12471},
    {2.0, 2.0, 0.68243, 0.12032, 1.00000, 0.68019, 0.12144, 0.66983, 0.12053, 1.00000, 0.67425, 0.11250},
    {2.5, 0.1, 0.90456, 0.42499, 5.13606, 8.18186, 99.90430, 0.92134, 0.42570, 5.03630, 8.18973, 99.19812},
    {2.5, 0.2, 0.89058, 0.33399, 4.12733, 4.09126, 12.49590, 0.91439, 0.33441, 4.08111, 4.09533, 12.46085},
    {2.5, 0.3, 0.86917, 0.26811, 3.26618, 2.72846, 3.71259, 0.88141, 0.26823, 3.24336, 2.73096, 3.71414},
    {2.5, 0.5, 0.81709, 0.18551, 1.97594, 1.64183, 0.82014, 0.81921, 0.18575, 1.96614, 1.63536, 0.81668},
    {2.5, 0.7, 0.76687, 0.14069, 1.13696, 1.18373, 0.32043, 0.77028, 0.14045, 1.11072, 1.17895, 0.32258},
    {2.5, 1.0, 0.70837, 0.10666, 1.00000, 0.86029, 0.14077, 0.71536, 0.10696, 1.00000, 0.86431, 0.14162},
    {2.5, 1.5, 0.65274, 0.08394, 1.00000, 0.66798, 0.08554, 0.65352, 0.08437, 1.00000, 0.67169, 0.07864},
    {2.5, 2.0, 0.62703, 0.07486, 1.00000, 0.62502, 0.07536, 0.61272, 0.07493, 1.00000, 0.62063, 0.06674},
    {3.0, 0.1, 0.90588, 0.41415, 7.39640, 8.33336, 91.57761, 0.92445, 0.41388, 7.23326, 8.34073, 90.92904},
    {3.0, 0.2, 0.89307, 0.31651, 5.94836, 4.16692, 11.45193, 0.91858, 0.31625, 5.86531, 4.16851, 11.42213},
    {3.0, 0.3, 0.87128, 0.24676, 4.71950, 2.77862, 3.39923, 0.88315, 0.24573, 4.67473, 2.78256, 3.40273},
    {3.0, 0.5, 0.81471, 0.16092, 2.89743, 1.67056, 0.74519, 0.81466, 0.16056, 2.88682, 1.66519, 0.73722},
    {3.0, 0.7, 0.75794, 0.11541, 1.72456, 1.20110, 0.28454, 0.75962, 0.11454, 1.71933, 1.19464, 0.28489},
    {3.0, 1.0, 0.68954, 0.08156, 1.00000, 0.86361, 0.11629, 0.69652, 0.08164, 1.00000, 0.86403, 0.11737},
    {3.0, 1.5, 0.62095, 0.05958, 1.00000, 0.64688, 0.06169, 0.62325, 0.05996, 1.00000, 0.65148, 0.05432},
    {3.0, 2.0, 0.58770, 0.05122, 1.00000, 0.58697, 0.05140, 0.57298, 0.05112, 1.00000, 0.58501, 0.04308},
    {4.0, 0.1, 0.90914, 0.39917, 13.14878, 8.57145, 78.49404, 0.92921, 0.39804, 12.83317, 8.58405, 77.93694},
    {4.0, 0.2, 0.89974, 0.29320, 10.58133, 4.28586, 9.81384, 0.92760, 0.29338, 10.41310, 4.28661, 9.79011},
    {4.0, 0.3, 0.87834, 0.21937, 8.42063, 2.85763, 2.91047, 0.88983, 0.21833, 8.32320, 2.86642, 2.90925},
    {4.0, 0.5, 0.81588, 0.13174, 5.26681, 1.71652, 0.63349, 0.81328, 0.13161, 5.23356, 1.71563, 0.62805},
    {4.0, 0.7, 0.75009, 0.08737, 3.26742, 1.23060, 0.23659, 0.74985, 0.08669, 3.27063, 1.22406, 0.23515},
    {4.0, 1.0, 0.66868, 0.05570, 1.53303, 0.87472, 0.08946, 0.67517, 0.05568, 1.54424, 0.87025, 0.08968},
    {4.0, 1.5, 0.58260, 0.03595, 1.00000, 0.62676, 0.03899, 0.58537, 0.03604, 1.00000, 0.62929, 0.03082},
    {4.0, 2.0, 0.53677, 0.02877, 1.00000, 0.54018, 0.02880, 0.52120, 0.02840, 1.00000, 0.54112, 0.02090},
    {5.0, 0.1, 0.91254, 0.38752, 20.54311, 8.75001, 68.68190, 0.93134, 0.38770, 20.04108, 8.77716, 68.19430},
    {5.0, 0.2, 0.90640, 0.27572, 16.53785, 4.37509, 8.58633, 0.93520, 0.27931, 16.26679, 4.38034, 8.56628},
    {5.0, 0.3, 0.88503, 0.19970, 13.19282, 2.91698, 2.54549, 0.89687, 0.20203, 13.01932, 2.93336, 2.52577},
    {5.0, 0.5, 0.81661, 0.11265, 8.37996, 1.75143, 0.55235, 0.81568, 0.11533, 8.25416, 1.75723, 0.55811},
    {5.0, 0.7, 0.74337, 0.07063, 5.36740, 1.25393, 0.20429, 0.74679, 0.07224, 5.26738, 1.25025, 0.20327},
    {5.0, 1.0, 0.65358, 0.04200, 2.73212, 0.88634, 0.07444, 0.66423, 0.04300, 2.69479, 0.87982, 0.07384},
    {5.0, 1.5, 0.55925, 0.02496, 1.00000, 0.61987, 0.02873, 0.56288, 0.02506, 1.00000, 0.61891, 0.02027},
    {5.0, 2.0, 0.50637, 0.01887, 1.00000, 0.51482, 0.01899, 0.48883, 0.01838, 1.00000, 0.51568, 0.01142},
};

// Within the grid's last printed decimal, and a relative margin for single
// precision.
void expectNear(float actual, double expected, double relative, const std::string& what) {
    EXPECT_NEAR(actual, expected, 6e-6 + relative * std::fabs(expected)) << what;
}

// The routine works in 4-byte reals as the rest of the engine does. The
// expressions divide by C = 43.68 (h/h0)^4 and solve 3x3 determinants by
// differences of products; E4, from which V comes, is a difference of terms
// some thousand times larger than V when h/h0 = 0.1 (C = 0.0044, 60/(7C) =
// 1962), so V keeps about 3 of the 7 digits there: 1.5e-3 for it, 1e-4 for the
// rest.
double closedFormTolerance(double xh, bool isV) { return isV && xh < 0.15 ? 1.5e-3 : 1e-4; }

TEST(FlangeFactors, ClosedFormsReproduceTheCheckGrid) {
    for (const GridRow& g : Grid) {
        const Factors r = flfact(static_cast<float>(g.xg), static_cast<float>(g.xh));
        const std::string where = at(g.xg, g.xh);
        expectNear(r.F, g.F, 1e-4, "F " + where);
        expectNear(r.V, g.V, closedFormTolerance(g.xh, true), "V " + where);
        expectNear(r.f, g.f, 1e-4, "f " + where);
        expectNear(r.FL, g.FL, 1e-4, "FL " + where);
        expectNear(r.VL, g.VL, 1e-4, "VL " + where);
    }
}

TEST(FlangeFactors, CurveFitsReproduceTheFitColumnsOfTheCheckGrid) {
    for (const GridRow& g : Grid) {
        const Factors r = flcurv(static_cast<float>(g.xg), static_cast<float>(g.xh));
        const std::string where = at(g.xg, g.xh);
        expectNear(r.F, g.Ffit, 2e-5, "F " + where);
        expectNear(r.V, g.Vfit, 2e-5, "V " + where);
        expectNear(r.f, g.ffit, 2e-5, "f " + where);
        expectNear(r.FL, g.FLfit, 2e-5, "FL " + where);
        expectNear(r.VL, g.VLfit, 2e-5, "VL " + where);
    }
}

// The Division 2 fits were drawn through the charts that the closed forms
// produce, so the two agree only as well as a chart reads: the data note found
// at most 3.6 % between them on its grid, and the expressions put the largest
// gap of this finer grid at 3.7 % (F at g1/g0 = 5, h/h0 = 0.15). 5 % passes
// that and still fails a wrong term, which moves a factor far more. VL is
// compared up to h/h0 = 1 only: beyond it the fit of the smallest VL drifts by
// tens of per cent at large g1/g0, where the chart is unreadable.
TEST(FlangeFactors, ClosedFormsAndCurveFitsAgreeAsTheChartsDo) {
    const float xgs[] = {1.05f, 1.1f, 1.2f, 1.35f, 1.5f, 1.75f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f};
    const float xhs[] = {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f, 0.6f,
                         0.7f, 0.85f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
    for (float xg : xgs) {
        for (float xh : xhs) {
            const Factors exact = flfact(xg, xh);
            const Factors fit = flcurv(xg, xh);
            const std::string where = at(xg, xh);
            EXPECT_NEAR(fit.F, exact.F, 0.05 * exact.F) << "F " << where;
            EXPECT_NEAR(fit.V, exact.V, 0.05 * exact.V) << "V " << where;
            EXPECT_NEAR(fit.f, exact.f, 0.05 * exact.f) << "f " << where;
            EXPECT_NEAR(fit.FL, exact.FL, 0.05 * exact.FL) << "FL " << where;
            if (xh <= 1.0f) {
                EXPECT_NEAR(fit.VL, exact.VL, 0.05 * exact.VL) << "VL " << where;
            }
        }
    }
}

TEST(FlangeFactors, HubWithoutTaperGivesTheTableValuesForGOneEqualGZero) {
    // g1 = g0: F = 0.908920, V = 0.550103 in the Code; the expressions move in
    // the 5th digit up to h/h0 = 0.5 (0.90891/0.55009 there) and further beyond
    // (V = 0.54982 at h/h0 = 1), so F and V are checked up to 0.5 and f, which
    // the clamp holds at 1, over the whole range.
    for (float xh : {0.1f, 0.2f, 0.3f, 0.5f}) {
        const Factors r = flfact(1.0f, xh);
        EXPECT_NEAR(r.F, 0.90892, 2e-5) << "h/h0 " << xh;
        EXPECT_NEAR(r.V, 0.55010, 2e-5 + closedFormTolerance(xh, true) * 0.55010) << "h/h0 " << xh;
    }
    for (float xh : {0.1f, 0.25f, 0.5f, 1.0f, 1.5f, 2.0f}) {
        EXPECT_EQ(flfact(1.0f, xh).f, 1.0f) << "h/h0 " << xh;
    }
}

TEST(FlangeFactors, HubStressFactorBelowOneIsOneInBothRoutines) {
    // Curve fit at g1/g0 = 1.05, h/h0 = 0.5: (0.0927779 - 0.0353465 + 1.0630040
    // + 0.0283143 + 0.0867685 - 0.5233738)/(1 + 0.81452 + 0.8733225 + 0.173815)
    // = 0.712144/2.861658 = 0.2489; the closed form's C36/(1 + A) is below 1
    // there too (the grid's f = 1.00000 while f = 1.22607 at g1/g0 = 2).
    EXPECT_EQ(flcurv(1.05f, 0.5f).f, 1.0f);
    EXPECT_EQ(flfact(1.05f, 0.5f).f, 1.0f);
    EXPECT_GT(flfact(2.0f, 0.5f).f, 1.2f);
}

TEST(FlangeFactors, CurveFitsTakeTheirBranchAtTheEdges) {
    // g1/g0 = 2 (a = ln 2 = 0.693147). Each edge takes the branch below it; the
    // branch above would give the value in brackets.
    //  h/h0 = 0.25: VL = exp(...) = 7.037588 (second formula 7.036359)
    //  h/h0 = 0.5:  V first formula 0.2276833 (second 0.2287559);
    //               VL second formula 0.9239095 (third 0.9163896)
    //  h/h0 = 1:    VL third formula: -0.0213643 - 0.0381799 + 0.10299
    //               - 0.0459031 + 0.1814438 - 0.160603 + 0.0590346 + 0.087353
    //               + 0.2637435 - 0.2450523 = 0.1834624 (fourth 0.1744746)
    struct Edge {
        float xh;
        double V, VL;
    };
    const Edge edges[] = {{0.25f, 0.3306114, 7.037588}, {0.5f, 0.2276833, 0.9239095}, {1.0f, 0.1530171, 0.1834624}};
    for (const Edge& e : edges) {
        const Factors r = flcurv(2.0f, e.xh);
        EXPECT_NEAR(r.V, e.V, 2e-6) << "V h/h0 " << e.xh;
        EXPECT_NEAR(r.VL, e.VL, 2e-6 * e.VL) << "VL h/h0 " << e.xh;
    }
}

TEST(FlangeFactors, ArgumentsThatDescribeNoHubGiveNoHubShare) {
    // The factors have no value there; F = V = FL = VL = 0 and f = 1 drop the
    // hub from the stiffness term, so the stresses can only come out larger.
    const float bad[][2] = {{0.0f, 0.5f}, {-1.0f, 0.5f}, {2.0f, 0.0f}, {2.0f, -0.5f}, {NAN, 0.5f}, {2.0f, INFINITY}};
    for (const auto& b : bad) {
        for (const Factors& r : {flfact(b[0], b[1]), flcurv(b[0], b[1])}) {
            EXPECT_EQ(r.F, 0.0f) << at(b[0], b[1]);
            EXPECT_EQ(r.V, 0.0f) << at(b[0], b[1]);
            EXPECT_EQ(r.f, 1.0f) << at(b[0], b[1]);
            EXPECT_EQ(r.FL, 0.0f) << at(b[0], b[1]);
            EXPECT_EQ(r.VL, 0.0f) << at(b[0], b[1]);
        }
    }
}

TEST(FlangeFactors, HubFactorIsTheRootOfBoreTimesGZero) {
    // sqrt(20 x 0.5) = sqrt(10) = 3.162278; sqrt(600 x 12) = sqrt(7200) = 84.852814.
    const struct {
        float bore, g0, h0;
    } cases[] = {{20.0f, 0.5f, 3.162278f}, {600.0f, 12.0f, 84.852814f}};
    for (const auto& k : cases) {
        float h0 = -1.0f;
        B_FLHUBF(k.bore, k.g0, h0);
        EXPECT_NEAR(h0, k.h0, 1e-5f * k.h0);
    }
    float h0 = -1.0f;
    B_FLHUBF(20.0f, 0.0f, h0);
    EXPECT_EQ(h0, 0.0f);
    B_FLHUBF(-20.0f, 0.5f, h0);
    EXPECT_EQ(h0, 0.0f);
}

}  // namespace
}  // namespace pyrle
