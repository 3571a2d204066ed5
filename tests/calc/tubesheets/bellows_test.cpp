// The bellows expansion joint: the coefficient lookups by C2 band and whole z,
// the rows the file does not hold, one U-shaped bellows worked by hand, the
// design from its defaults (C1 cut, convolutions before thickness, thickness
// steps, the pass bound), a given spring rate, the fatigue rows, the rating
// messages and the default materials of the databank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/shared/bellows.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/property.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

// Materials of the test's host library: the same at every temperature but the
// modulus, which is `cold` at 100 F and below.
struct Metal {
    float allowable, yield, hot, cold, poisson;
};
std::map<std::int64_t, Metal>& metals() {
    static std::map<std::int64_t, Metal> m;
    return m;
}
void metalLibrary(float* selector, float*, float*, float*, std::int64_t* material, float* temperature,
                  float* values, std::int64_t* status, char*, std::int32_t) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    const auto it = metals().find(*material);
    if (it == metals().end()) {
        *status = 2;
        return;
    }
    *status = 0;
    const Metal& m = it->second;
    switch (static_cast<int>(*selector)) {
        case 1:
            values[0] = static_cast<float>(*material);
            values[3] = 60.0f;
            values[4] = 3.0f;
            values[24] = m.poisson;
            break;
        case 146: values[0] = m.allowable; break;
        case 181: values[0] = m.yield; break;
        case 231: values[0] = *temperature <= 100.0f ? m.cold : m.hot; break;
        default: break;
    }
}

constexpr float Bellows = 1600.0f;  // S 20000, Sy 30000, E 25e6 hot, 30e6 at 70 F
constexpr float Ring = 1500.0f;     // S 15000, E 30e6

// Cp = Cf = Cd = 1 on every curve and B1 = B2 = B3 = 1 at every z: the
// formulas can be followed by hand.
std::string unitCoefficients() {
    std::string text;
    for (const char* c2 : {"0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.4", "1.6", "2.0", "2.5", "3.0", "3.5", "4.0"})
        for (const char* key : {"CP1", "CP2", "CF", "CD"}) text += std::string(key) + "," + c2 + ",1,0,0,0,0,0\n";
    for (int z = 1; z <= 20; ++z) text += "B," + std::to_string(z) + ",1,1,1\n";
    return text;
}

class BellowsJoint : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        metals() = {{1600, {20000, 30000, 25, 30, 0.3f}},
                    {1500, {15000, 25000, 30, 30, 0.3f}},
                    {1176, {16000, 30000, 29, 29, 0.3f}}};
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = metalLibrary;
        host_.apply();
        install_ = dir_.path() / "install";
        std::filesystem::create_directories(install_ / "DAT" / "PDA");
        coefficients(unitCoefficients());
        next();
    }
    void TearDown() override {
        ResetBellowsTablesRun();
        SectionTest::TearDown();
    }
    // The next case: clean records and message memory, US units, a caller of
    // its own, the coefficient file as it stands.
    void next(float system = 1.0f) {
        fresh(system);
        PATHCM.installDir.set(install_.string() + "/");
        ResetBellowsTablesRun();
        RUNSET(run::LengthFactor) = system == 1.0f ? 1.0f : 25.4f;
        CURCMP() = 5.0f;
        host_.rec().messages.clear();
        host_.rec().progress.clear();
    }
    void coefficients(const std::string& text) {
        test::writeFile(install_ / "DAT" / "PDA" / kBellowsCoefficientFile, text);
        ResetBellowsTablesRun();
    }
    void shippedCoefficients() {
        std::filesystem::copy_file(std::filesystem::path(PYRLE_TEST_INSTALL_DIR) / "DAT" / "PDA" /
                                       kBellowsCoefficientFile,
                                   install_ / "DAT" / "PDA" / kBellowsCoefficientFile,
                                   std::filesystem::copy_options::overwrite_existing);
        ResetBellowsTablesRun();
    }
    std::vector<std::string>& told() { return host_.rec().messages; }

    // The bellows worked by hand below: a 20 in x 1/4 in shell, one ply of
    // 0.05 in given, w 1, q 0.8, ri 0.2, four convolutions, 0.2 in movement.
    static Array1<float, 37> worked() {
        Array1<float, 37> v{};
        v(1) = 300.0f;
        v(2) = Bellows;
        v(3) = Ring;
        v(4) = 20.0f;
        v(5) = 0.25f;
        v(6) = 0.05f;
        v(7) = 50.0f;
        v(8) = 1.0f;
        v(9) = 0.8f;
        v(10) = 0.2f;
        v(12) = 0.2f;
        v(18) = 4.0f;
        v(19) = 3.0f;
        return v;
    }
    // Nothing given but the shell, the pressure and the movement.
    static Array1<float, 37> bare(float pressure, float movement, float type = 3.0f) {
        Array1<float, 37> v{};
        v(1) = 300.0f;
        v(2) = Bellows;
        v(3) = Ring;
        v(4) = 20.0f;
        v(5) = 0.25f;
        v(7) = pressure;
        v(12) = movement;
        v(19) = type;
        return v;
    }
    std::set<std::int64_t> numbers() {
        const std::vector<std::int64_t> n = postedNumbers();
        return {n.begin(), n.end()};
    }
    static float a(int word, int record) { return COMPRSLT.A(word, record); }

    std::filesystem::path install_;
};

void expectNear(float actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 2e-5 + 1e-6) << what;
}

// ---------------------------------------------------------------- the tables

// Cf curves of a file of the test's own: at C2 0.2 Cf = 1 + C1, at 0.4
// Cf = 2 + C1^2, at 1.0 Cf = 3, at 3.5 Cf = 4, at 4.0 Cf = 4 + C1^5; no 0.6,
// 0.8 curve. Cp 1 for C1 up to 0.3, 2 above.
TEST_F(BellowsJoint, CoefficientsByBandLinearInC2) {
    coefficients(
        "CP1,0.2,1,0,0,0,0,0\nCP2,0.2,2,0,0,0,0,0\nCP1,0.4,1,0,0,0,0,0\nCP2,0.4,2,0,0,0,0,0\n"
        "CF,0.2,1,1,0,0,0,0\nCF,0.4,2,0,1,0,0,0\nCF,1.0,3,0,0,0,0,0\nCF,3.5,4,0,0,0,0,0\nCF,4.0,4,0,0,0,0,1\n"
        "CD,0.2,1,0,0,0,0,0\nCD,0.4,1,0,0,0,0,0\n");
    struct Case {
        float c1, c2;
        double cf;  // NaN: missing
    };
    const double nan = std::nan("");
    const std::vector<Case> cases{
        {0.5f, 0.2f, 1.5},     // the 0.2 curve itself
        {0.5f, 0.4f, 2.25},    // a band's upper end is that curve exactly
        {0.5f, 0.3f, 1.875},   // half way: (1.5 + 2.25) / 2
        {0.5f, 0.1f, 1.125},   // below 0.2: 1.5 - 0.5 x 0.75
        {0.5f, 1.0f, 3.0},     // band (0.8, 1.0]: the missing 0.8 curve takes no weight
        {1.0f, 4.5f, 6.0},     // above 4.0: 4 + 2 x (5 - 4)
        {0.5f, 0.9f, nan},     // needs the 0.8 curve
        {0.5f, 0.5f, nan},     // needs the 0.6 curve
    };
    for (const Case& c : cases) {
        float cp = 0, cf = 0, cd = 0;
        const bool found = B_BELCOF(c.c1, cp, cf, cd, c.c2);
        const std::string name = "C1 " + std::to_string(c.c1) + " C2 " + std::to_string(c.c2);
        if (std::isnan(c.cf)) {
            EXPECT_TRUE(std::isnan(cf)) << name;
            EXPECT_FALSE(found) << name;
        } else {
            EXPECT_NEAR(cf, c.cf, 1e-5) << name;
        }
    }
    float cp = 0, cf = 0, cd = 0;
    EXPECT_TRUE(B_BELCOF(0.3f, cp, cf, cd, 0.3f));
    EXPECT_FLOAT_EQ(cp, 1.0f);  // C1 up to 0.3: the first set
    B_BELCOF(0.31f, cp, cf, cd, 0.3f);
    EXPECT_FLOAT_EQ(cp, 2.0f);
    // Each missing Cf curve was said once in the run.
    std::vector<std::string> cfTold;
    for (const std::string& m : told())
        if (m.find(" CF ") != std::string::npos) cfTold.push_back(m);
    EXPECT_EQ(cfTold, (std::vector<std::string>{"BELLOWS.TXT: bellows row CF C2 0.8 is not installed",
                                                "BELLOWS.TXT: bellows row CF C2 0.6 is not installed"}));
}

// The rows the install folder holds: C2 = 0.2 of each curve, B at z 1, 10, 20.
TEST_F(BellowsJoint, ShippedRowsAndTheMissingOnesSaidOncePerRun) {
    shippedCoefficients();
    // C1 = 0.25: powers 0.25 0.0625 0.015625 0.00390625 0.0009765625
    // Cp = 1.001 - 0.112 - 0.07775 + 0.0301875 - 0.00155469 - 0.00028418 = 0.83959863
    // Cf = 1.006 + 0.59375 - 0.24856250 + 0.12964063 - 0.03278906 + 0.00311914 = 1.45115821
    // Cd = 1.000 + 0.28775 + 0.10531250 - 0.06896875 + 0.01782813 - 0.00160645 = 1.34031543
    float cp = 0, cf = 0, cd = 0;
    EXPECT_TRUE(B_BELCOF(0.25f, cp, cf, cd, 0.2f));
    EXPECT_NEAR(cp, 0.83959863, 1e-6);
    EXPECT_NEAR(cf, 1.45115821, 1e-6);
    EXPECT_NEAR(cd, 1.34031543, 1e-6);
    EXPECT_TRUE(told().empty());

    EXPECT_FALSE(B_BELCOF(0.25f, cp, cf, cd, 0.3f));
    EXPECT_TRUE(std::isnan(cp) && std::isnan(cf) && std::isnan(cd));
    EXPECT_FALSE(B_BELCOF(0.25f, cp, cf, cd, 0.35f));  // the same rows: not said again
    const std::vector<std::string> missing{"BELLOWS.TXT: bellows row CP1 C2 0.4 is not installed",
                                           "BELLOWS.TXT: bellows row CF C2 0.4 is not installed",
                                           "BELLOWS.TXT: bellows row CD C2 0.4 is not installed"};
    EXPECT_EQ(told(), missing);

    struct Case {
        float z;
        float b1, b2, b3;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 1, 1, 1},
                                           {0.99f, 1, 1, 1},
                                           {1.0f, 1.1f, 1.0f, 1.1f},
                                           {10.0f, 9.2f, 1.6f, 4.9f},
                                           {20.0f, 23.3f, 2.8f, 10.0f},
                                           {37.0f, 23.3f, 2.8f, 10.0f}}) {
        float b1 = 0, b2 = 0, b3 = 0;
        EXPECT_TRUE(B_BELTAB(c.z, b1, b2, b3)) << c.z;
        EXPECT_FLOAT_EQ(b1, c.b1) << c.z;
        EXPECT_FLOAT_EQ(b2, c.b2) << c.z;
        EXPECT_FLOAT_EQ(b3, c.b3) << c.z;
    }
    float b1 = 0, b2 = 0, b3 = 0;
    EXPECT_FALSE(B_BELTAB(9.5f, b1, b2, b3));  // row 9 missing
    EXPECT_TRUE(std::isnan(b1));
    EXPECT_EQ(told().back(), "BELLOWS.TXT: bellows row B z 9 is not installed");

    // A new run says it again.
    told().clear();
    ResetBellowsTablesRun();
    B_BELCOF(0.25f, cp, cf, cd, 0.3f);
    EXPECT_EQ(told(), missing);
}

// Between two whole z the three coefficients are linear in z.
TEST_F(BellowsJoint, ToroidalCoefficientsBetweenWholeZ) {
    coefficients("B,3,3,1,2\nB,4,5,2,2\n");
    float b1 = 0, b2 = 0, b3 = 0;
    EXPECT_TRUE(B_BELTAB(3.25f, b1, b2, b3));
    EXPECT_FLOAT_EQ(b1, 3.5f);
    EXPECT_FLOAT_EQ(b2, 1.25f);
    EXPECT_FLOAT_EQ(b3, 2.0f);
}

// A missing file is said once, and every lookup finds nothing.
TEST_F(BellowsJoint, MissingFileIsSaid) {
    std::filesystem::remove(install_ / "DAT" / "PDA" / kBellowsCoefficientFile);
    ResetBellowsTablesRun();
    float b1 = 0, b2 = 0, b3 = 0;
    EXPECT_FALSE(B_BELTAB(5.0f, b1, b2, b3));
    ASSERT_FALSE(told().empty());
    EXPECT_NE(told().front().find("Bellows coefficient file could not be read"), std::string::npos);
}

// ------------------------------------------------------------ one by hand

// Rating (ply thickness 0.05 in given), type 3 as formed, US units, CA 0.
//   Db = Db' = 20 - 2 x 0.25 = 19.5; w = 1, q = 0.8, ri = 0.2, N = 4, e = 0.2/4 = 0.05
//   Cr = 0.3 - (100/(0.6 x 50^1.5 + 320))^2 = 0.3 - (100/532.132)^2 = 0.2646848
//   k = 0.75 / (1.5 sqrt(19.5 x 0.05)) = 0.75 / 1.4811310 = 0.5063697
//   Ar = pi 0.2^2 = 0.1256637; Dm = 1 + 19.5 + 0.05 = 20.55
//   tp = tp* = 0.05 sqrt(19.5/20.55) = 0.0487059
//   A = (0.5707964 x 0.8 + 2) x 0.0487059 = 0.1196527; R = 25e6 A / (30e6 Ar) = 0.7934714
//   C1 = 0.8/2 = 0.4; C2 = 0.8 / (2.2 sqrt(20.55 x 0.0487059)) = 0.3634718; Cp = Cf = Cd = 1
//   S1 = P k D1 / (2 n t) = 50 x 0.5063697 x 19.55 / 0.1 = 4949.764
//   S2,E = 50 (19.55 x 0.75 + 0.8 x 20.55) / (2 (0.0487059 x 0.75 + A)) = 4978.564
//   S2,I = 50 x 0.8 x 20.55 / (2 A) = 3434.942
//   S3 = 50 / (2 x 0.0487059) = 513.2850; S4 = 50 x 0.5 x (1/0.0487059)^2 = 10538.46
//   Kb = pi/(2 x 0.91) x (1/4) x 20.55 x 25e6 x 0.0487059^3 = 25616.19
//   Sy* = 2.3 x 30000; Cz = sqrt(4.72 x 0.8 x 3.2 x Kb / (19.5 A Sy*)) = 1.386581 > 3.2/19.5
//   Psc = 0.87 (A Sy* / (19.5 x 0.8)) (1 - 0.73 x 3.2 / (Cz 19.5)) = 420.6532
//   delta = S4 / (3 S2,I) = 1.0226724; alpha = 4.9037789; Psi = (pi-2) A Sy* / (0.8 x 20.55 sqrt(alpha)) = 258.8901
//   S5 = 25e6 tp^2 0.05 / 2 = 1482.664; S6 = 5 x 25e6 tp 0.05 / 3 = 101470.58
//   St = 0.7 (S3 + S4) + S5 + S6 = 110689.47; S' = 30/25 St = 132827.36
//   Nalw = (1.3e6 / (S' - 40600))^2 = 198.6859
TEST_F(BellowsJoint, UShapedBellowsWorkedByHand) {
    Array1<float, 37> v = worked();
    B_BELLEJ(v);

    EXPECT_FLOAT_EQ(CURCMP(), 5.0f);  // the caller's component again
    expectNear(a(1, 1), 20000, "S");
    expectNear(a(2, 1), 25e6, "Eb");
    expectNear(a(3, 1), 30e6, "Er");
    expectNear(a(29, 1), 30e6, "Eo");
    expectNear(a(5, 1), 19.5, "Db");
    expectNear(a(7, 1), 0.05, "t");
    expectNear(a(13, 1), 0.1256637, "Ar");
    expectNear(a(14, 1), 0.7934714, "R");
    expectNear(a(17, 1), 0.05, "e");
    expectNear(a(18, 1), 0.2646848, "Cr");
    expectNear(a(45, 1), 0.0487059, "tp");
    expectNear(a(9, 2), 0.1196527, "A");
    expectNear(a(8, 2), 20.55, "Dm");
    expectNear(a(35, 2), 0.4, "C1");
    expectNear(a(36, 2), 0.3634718, "C2");
    expectNear(a(66, 2), 0.5063697, "k");
    expectNear(a(23, 2), 4949.764, "S1");
    expectNear(a(28, 2), 4978.564, "S2,E");
    expectNear(a(29, 2), 3434.942, "S2,I");
    expectNear(a(30, 2), 513.2850, "S3");
    expectNear(a(31, 2), 10538.46, "S4");
    expectNear(a(42, 1), 25616.19, "Kb");
    expectNear(a(40, 2), 1.386581, "Cz");
    expectNear(a(41, 2), 420.6532, "Psc");
    expectNear(a(42, 2), 258.8901, "Psi");
    expectNear(a(53, 2), 1482.664, "S5");
    expectNear(a(54, 2), 101470.58, "S6");
    expectNear(a(55, 2), 110689.47, "St");
    expectNear(a(48, 2), 132827.36, "S'");
    expectNear(a(51, 2), 198.6859, "Nalw");
    EXPECT_FLOAT_EQ(a(56, 2), 1.3e6f);
    EXPECT_FLOAT_EQ(a(57, 2), 40600.0f);
    EXPECT_FLOAT_EQ(a(50, 2), 40600.0f);
    EXPECT_FLOAT_EQ(a(49, 2), 0.0f);  // no switch as formed
    EXPECT_FLOAT_EQ(a(4, 2), 100.0f);  // Nreq default

    // What the caller gets: spring rates, Db + 2w and the w reached; nothing else.
    expectNear(v(14), 25616.19, "spring rate used");
    expectNear(v(15), 25616.19, "second spring rate");
    EXPECT_FLOAT_EQ(v(20), 21.5f);
    EXPECT_FLOAT_EQ(v(21), 1.0f);
    Array1<float, 37> untouched = worked();
    for (int k : {3, 8, 13, 24, 25, 27, 30}) EXPECT_FLOAT_EQ(v(k), untouched(k)) << "argument " << k;

    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZOD), 22.0f);   // 2w + Dsh
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZTKS), 0.0f);   // given: not written
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, ZDIMH), 1.6f);  // 2q
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, 27), 0.2f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ExpansionJoint, 28), 0.05f);
    EXPECT_FLOAT_EQ(MASTARR(118, ZDIMC), 100.0f);
    expectNear(MASTARR(118, ZDIMI), 198.6859, "row 118 Nalw");
    EXPECT_FLOAT_EQ(MASTARR(119, ZDIMI), 1.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::JointResults, ZDIMI), 0.8f);
    EXPECT_FLOAT_EQ(MASTARR(121, ZDIMI), 4.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(117, 1), 300.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(117, 2), 20000.0f);
    EXPECT_FLOAT_EQ(MAWPTAB(117, 4), 70.0f);
    EXPECT_TRUE(postedNumbers().empty());

    // Stored as component 118, three records.
    for (int k = 1; k <= 100; ++k) COMPRSLT.A(k, 1) = COMPRSLT.A(k, 2) = 0.0f;
    std::int64_t status = 9;
    DSKIO(1, 3, 0, 118, status);
    EXPECT_EQ(status, 0);
    expectNear(a(92, 1), 25616.19, "stored spring rate");
    EXPECT_FLOAT_EQ(a(2, 2), 3.0f);

    // A longer life asked for: the rating says the allowed and required cycles.
    next();
    MASTARR(118, ZDIMC) = 300.0f;
    v = worked();
    B_BELLEJ(v);
    const std::vector<test::Posted> posted = this->posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].number, 190);
    EXPECT_EQ(posted[0].component, 117);
    EXPECT_NEAR(posted[0].value1, 198.6859f, 1e-2f);
    EXPECT_FLOAT_EQ(posted[0].value2, 300.0f);
}

// The worked bellows as a toroidal one (type 6), r 0.5, collar of 1176 by
// default (E 29e6, tc 0.1875); B1 = B2 = B3 = 1.
//   Dm = 2nt + Db' + 2r + 4 x 0.2 = 21.4; tp = 0.05 sqrt(19.5/21.4) = 0.04772879
//   Lr = 2 r N + 1.5 = 5.5; D1 = 19.55; Dc = 19.5 + 0.1 + 0.1875 = 19.7875
//   Q = n t D1 Eb Lr + Ec Dc (Lr - r) tc = 134406250 + 537972656.25 = 672378906.25
//   S1 = P D1^2 Eb Lr / (2Q) = 1953.989; collar S2 = P Lr Dc^2 Ec / (2Q) = 2322.033
//   S2 = P r / (2 n tp) = 261.8964; S3 = P (r/(n tp)) (Dm - r)/(Dm - 2r) = 536.6309
//   z = 6.61 r^2 / (Dm tp) = 1.617884
//   Kb = (1/4) Dm (tp/r)^3 Eb / (12 x 0.91) = 10653.75; Psc = 0.15 pi Kb / (4 r) = 2510.230
//   S5 = Eb tp^2 e / (34.3 r^3) = 664.1508; S6 = Eb tp e / (5.72 r^2) = 41720.97
//   St = 3 S3 + S5 + S6 = 43995.01; S' = 1.2 St = 52794.02 (below 65000)
//   Nalw = (6.7e6 / (S' - 30600))^2 = 91133.45
//   Outside diameter Dm + 2r = 22.4, w then (22.4 - 20)/2 = 1.2; the caller gets
//   the w of before (1) and Do - 2t = 22.3.
TEST_F(BellowsJoint, ToroidalBellowsWorkedByHand) {
    Array1<float, 37> v = worked();
    v(19) = 6.0f;
    v(31) = 0.5f;
    B_BELLEJ(v);
    expectNear(a(8, 2), 21.4, "Dm");
    expectNear(a(45, 1), 0.04772879, "tp");
    expectNear(a(67, 2), 5.5, "Lr");
    expectNear(a(68, 2), 5.0 * 0.1875, "(Lr - r) tc");
    expectNear(a(78, 2), 19.7875, "Dc");
    expectNear(a(74, 2), 29e6, "Ec");
    expectNear(a(23, 2), 1953.989, "S1");
    expectNear(a(24, 2), 2322.033, "collar S2");
    expectNear(a(60, 2), 261.8964, "S2");
    expectNear(a(30, 2), 536.6309, "S3");
    expectNear(a(69, 2), 1.617884, "z");
    expectNear(a(24, 1), 1.617884, "z");
    expectNear(a(42, 1), 10653.75, "Kb");
    expectNear(a(41, 2), 2510.230, "Psc");
    expectNear(a(53, 2), 664.1508, "S5");
    expectNear(a(54, 2), 41720.97, "S6");
    expectNear(a(55, 2), 43995.01, "St");
    expectNear(a(51, 2), 91133.45, "Nalw");
    EXPECT_FLOAT_EQ(a(49, 2), 65000.0f);
    EXPECT_NEAR(MASTARR(comp::ExpansionJoint, ZOD), 22.4f, 1e-5f);
    EXPECT_NEAR(a(4, 1), 1.2f, 1e-5f);
    EXPECT_FLOAT_EQ(v(21), 1.0f);
    EXPECT_NEAR(v(20), 22.3f, 1e-5f);
    expectNear(v(14), 10653.75, "spring rate");
    EXPECT_TRUE(postedNumbers().empty());
}

// The worked bellows with end zones (type 7): x' = 0.2 sqrt(20.55 x 0.05) = 0.2027313
//   S2,E = P [w x' + (q - x') Dm + (Lt + x'/2)(Db + n t)] / (2 ((Lt + 1.5 x') n tp* + A)) = 4257.591
//   S2,I = P [(Db + n t + w) x' + (q - x') Dm] / (2 (2 x' n tp* + A)) = 2948.327
//   St twice that of type 3: 221378.94; S' = 265654.73; Nalw = (1.3e6/(S' - 40600))^2 = 33.366
TEST_F(BellowsJoint, EndZoneBellowsWorkedByHand) {
    Array1<float, 37> v = worked();
    v(19) = 7.0f;
    B_BELLEJ(v);
    expectNear(a(81, 2), 0.2027313, "x'");
    expectNear(a(28, 2), 4257.591, "S2,E");
    expectNear(a(29, 2), 2948.327, "S2,I");
    expectNear(a(55, 2), 221378.94, "St");
    expectNear(a(51, 2), 33.366, "Nalw");
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{190}));
}

// The worked bellows reinforced (type 4): Cr4 = 0.2646848 (0.6 P^1.5 in psi),
// w4 = 1 - Cr4 x 0.8 = 0.7882521, R = 0.7934714, Ar = 0.1256637
//   S2 = (q P Dm / (2A)) R/(R + 1) = 1519.694; S2R = (q P Dm / (2 Ar)) / (R + 1) = 1823.633
//   Kb = pi/(2 x 0.91) (1/4) Dm Eb (tp/w4)^3 = 52302.09; Psc = 0.3 pi Kb / (N q) = 15404.24
//   S3 = 0.85 P w4 / (2 tp) = 343.9083; S4 = (0.85/2) (w4/tp)^2 P = 5565.785
//   S5 = Eb tp^2 e / (2 w4^3) = 3027.243; S6 = 5 Eb tp e / (3 w4^2) = 163308.90
//   St = 0.7 (S3 + S4) + S5 + S6 = 170472.93; S' = 204567.52 (above 82200)
//   Nalw = (6.6e6 / (S' - 48500))^2 = 1788.392
TEST_F(BellowsJoint, ReinforcedBellowsWorkedByHand) {
    Array1<float, 37> v = worked();
    v(19) = 4.0f;
    B_BELLEJ(v);
    expectNear(a(60, 2), 1519.694, "S2");
    expectNear(a(61, 2), 0.8 * 50 * 20.55, "q P Dm");
    expectNear(a(62, 2), 1823.633, "S2R");
    expectNear(a(62, 1), 52302.09, "Kb");
    expectNear(a(6, 2), 52302.09, "Kb");
    expectNear(a(41, 2), 15404.24, "Psc");
    expectNear(a(30, 2), 343.9083, "S3");
    expectNear(a(31, 2), 5565.785, "S4");
    expectNear(a(53, 2), 3027.243, "S5");
    expectNear(a(54, 2), 163308.90, "S6");
    expectNear(a(55, 2), 170472.93, "St");
    expectNear(a(51, 2), 1788.392, "Nalw");
    EXPECT_FLOAT_EQ(a(64, 2), 15000.0f);
    expectNear(v(14), 52302.09, "spring rate");
    EXPECT_TRUE(postedNumbers().empty());
}

// Cr takes P^1.5 in the job's own pressure unit with that unit's factor: 1 MPa
// (SI) and 145.0377 psi are the same pressure.
//   SI: 0.3 - (100 / (1048 x 1 + 320))^2 = 0.2946565
//   US: 0.6 x 145.0377^1.5 = 1048.0; the same 0.2946565
//   metric (1 kgf/mm2): 0.3 - (100 / (32185 + 320))^2 = 0.2999905
TEST_F(BellowsJoint, CrInTheJobsPressureUnit) {
    struct Case {
        float units, pressure;
        double cr;
    };
    for (const Case& c : std::vector<Case>{{2, 1.0f, 0.2946565}, {1, 145.0377f, 0.2946565}, {3, 1.0f, 0.2999905}}) {
        next(c.units);
        Array1<float, 37> v = worked();
        v(7) = c.pressure;
        B_BELLEJ(v);
        EXPECT_NEAR(a(18, 1), c.cr, 2e-6) << "units " << c.units;
    }
}

// A given spring rate is the one used; the calculated one stays in its words.
TEST_F(BellowsJoint, GivenSpringRateIsUsed) {
    Array1<float, 37> v = worked();
    v(16) = 5000.0f;
    v(17) = 6000.0f;
    B_BELLEJ(v);
    EXPECT_FLOAT_EQ(v(14), 5000.0f);
    EXPECT_FLOAT_EQ(v(15), 6000.0f);
    EXPECT_FLOAT_EQ(a(92, 1), 5000.0f);
    EXPECT_FLOAT_EQ(a(93, 1), 6000.0f);
    expectNear(a(42, 1), 25616.19, "calculated Kb");
    expectNear(a(37, 2), 25616.19, "calculated Kb");
}

// ------------------------------------------------------------------ design

// Nothing given, 1 psi and no movement: the first pass holds. t = 0.04,
// ri = 3t = 0.12, q = 2t + 4ri = 0.56, w = 1 (C1 = 0.28), N = 2, Nreq 100.
// With ri 0.6 the pitch is 0.08 + 2.4 = 2.48: C1 = 1.24 cuts w to q/2 unless
// w is given.
TEST_F(BellowsJoint, DesignStartsFromItsDefaultsAndCutsC1) {
    Array1<float, 37> v = bare(1.0f, 0.0f);
    B_BELLEJ(v);
    EXPECT_NEAR(a(7, 1), 0.04f, 1e-6f);
    EXPECT_NEAR(a(8, 1), 0.12f, 1e-6f);
    EXPECT_NEAR(a(10, 1), 0.56f, 1e-6f);
    EXPECT_FLOAT_EQ(a(4, 1), 1.0f);
    EXPECT_FLOAT_EQ(a(16, 1), 2.0f);
    EXPECT_FLOAT_EQ(a(43, 1), 1.0f);      // one ply
    EXPECT_FLOAT_EQ(a(12, 2), 0.75f);     // Lt
    EXPECT_FLOAT_EQ(a(51, 2), 1.0e6f);    // S' at or below the endurance value
    EXPECT_FLOAT_EQ(a(63, 1), Ring);
    EXPECT_NEAR(MASTARR(comp::ExpansionJoint, ZTKS), 0.04f, 1e-6f);  // designed: written
    EXPECT_TRUE(postedNumbers().empty());
    EXPECT_EQ(host_.rec().progress.front(), " B_BELLEJ - Bellows expansion - component: 5");

    struct Case {
        float w;
        float wReached, c1;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 1.24f, 1.0f}, {1.0f, 1.0f, 1.24f}}) {
        next();
        v = bare(1.0f, 0.0f);
        v(10) = 0.6f;
        v(8) = c.w;
        B_BELLEJ(v);
        EXPECT_NEAR(a(4, 1), c.wReached, 1e-5f) << "w given " << c.w;
        EXPECT_NEAR(a(35, 2), c.c1, 1e-5f) << "w given " << c.w;
        EXPECT_NEAR(v(21), c.wReached, 1e-5f) << "w given " << c.w;
        EXPECT_FLOAT_EQ(v(8), c.w);
    }

    // A second call starts from its own defaults, not from the first call's.
    next();
    v = bare(1.0f, 0.0f);
    v(10) = 0.6f;
    B_BELLEJ(v);
    B_BELLEJ(v);
    EXPECT_NEAR(a(4, 1), 1.24f, 1e-5f);
    EXPECT_FLOAT_EQ(v(8), 0.0f);
}

// Short life adds convolutions at the same thickness; a failed stress check
// raises t by 0.01 in and starts N again at 2 (Cp = Cf = Cd = 1 here):
//   1 psi, x 0.5: at t 0.04 the stresses hold and Nalw reaches 100 first at
//     N = 6 (S' = 164578.5, Nalw = (1.3e6/(S' - 40600))^2 = 109.95).
//   200 psi, x 0.5: at t 0.04 S1 = 27656 > S, S3 + S4 = 68399 > 3 S and
//     Psi = 175.3 < P; at t 0.05 (ri 0.15, q 0.7) all hold and N goes to 10
//     (Nalw 117.21).
//   300 psi, no movement: S2,E = 20060 > S at t 0.09 (and Psi < P up to 0.08);
//     at t 0.10 S2,E = 18914, Psi = 509.5 and everything holds.
TEST_F(BellowsJoint, DesignRaisesConvolutionsThenThickness) {
    struct Case {
        float pressure, movement;
        float t, N;
        double nalw;
    };
    for (const Case& c : std::vector<Case>{{1.0f, 0.5f, 0.04f, 6.0f, 109.9497},
                                           {200.0f, 0.5f, 0.05f, 10.0f, 117.2091},
                                           {300.0f, 0.0f, 0.10f, 2.0f, 1.0e6}}) {
        next();
        Array1<float, 37> v = bare(c.pressure, c.movement);
        B_BELLEJ(v);
        const std::string name = std::to_string(c.pressure) + " psi";
        EXPECT_NEAR(a(7, 1), c.t, 1e-6f) << name;
        EXPECT_FLOAT_EQ(a(16, 1), c.N) << name;
        EXPECT_NEAR(a(51, 2), c.nalw, c.nalw * 1e-4) << name;
        EXPECT_TRUE(postedNumbers().empty()) << name;
    }
}

// An allowable stress no thickness can meet ends at the pass bound with the
// rating messages of the last pass.
TEST_F(BellowsJoint, DesignStopsAtItsBound) {
    Array1<float, 37> v = bare(50.0f, 0.0f);
    v(23) = 0.5f;
    B_BELLEJ(v);
    const auto& progress = host_.rec().progress;
    EXPECT_NE(std::find(progress.begin(), progress.end(), " B_BELLEJ - design stopped at 2000 passes"),
              progress.end());
    EXPECT_TRUE(numbers().count(182));
    EXPECT_FLOAT_EQ(CURCMP(), 5.0f);
}

// ------------------------------------------------------------- the checks

// The rating messages of the worked bellows under other loads and shapes.
//   2000 psi: S1 = 197990, S2,E = 199143 > 20000 (182); S3 + S4 = 442070 >
//     60000 (184); Psc 420.7 and Psi 258.9 < 2000 (684, 685); Nalw < 100 (190).
//   6 plies: n > 5 (688), n t = 0.3 > 0.2 (686).
//   N 80: N q = 64 > 3 x 19.5 (687). w 7: w > 19.5 / 3 (689).
TEST_F(BellowsJoint, RatingMessages) {
    struct Case {
        const char* name;
        int argument;
        float value;
        std::set<std::int64_t> include, exclude;
    };
    const std::vector<Case> cases{
        {"2000 psi", 7, 2000.0f, {182, 184, 190, 684, 685}, {686, 687, 688, 689}},
        {"six plies", 13, 6.0f, {686, 688}, {182, 687, 689}},
        {"80 convolutions", 18, 80.0f, {687}, {688, 689}},
        {"w 7", 8, 7.0f, {689}, {687, 688}},
    };
    for (const Case& c : cases) {
        next();
        Array1<float, 37> v = worked();
        v(c.argument) = c.value;
        B_BELLEJ(v);
        const std::set<std::int64_t> got = numbers();
        for (std::int64_t m : c.include) EXPECT_TRUE(got.count(m)) << c.name << " " << m;
        for (std::int64_t m : c.exclude) EXPECT_FALSE(got.count(m)) << c.name << " " << m;
        for (const test::Posted& p : posted()) EXPECT_EQ(p.component, 117) << c.name;
    }
}

// Toroidal (B = 1 at every z) at 2000 psi, r 0.5, t 0.05 given: S3 = P (r/(n tp))
// (Dm - r)/(Dm - 2r) is far above S (183); reinforced with a ring allowable of
// 1 psi: S2R above it (329).
TEST_F(BellowsJoint, ToroidalAndReinforcedMessages) {
    Array1<float, 37> v = worked();
    v(19) = 6.0f;
    v(7) = 2000.0f;
    v(31) = 0.5f;
    B_BELLEJ(v);
    EXPECT_TRUE(numbers().count(183));
    EXPECT_FLOAT_EQ(a(59, 2), 1176.0f);  // toroidal collar default
    EXPECT_FLOAT_EQ(a(76, 2), 0.5f);
    EXPECT_FLOAT_EQ(MASTARR(118, 16), 0.5f);

    next();
    metals()[1501] = {1.0f, 25000, 30, 30, 0.3f};
    v = worked();
    v(19) = 4.0f;
    v(3) = 1501.0f;
    B_BELLEJ(v);
    EXPECT_TRUE(numbers().count(329));
    EXPECT_GT(a(62, 2), 1.0f);
    EXPECT_GT(a(62, 1), 0.0f);  // type 4 keeps its spring rate in its own word
    EXPECT_FLOAT_EQ(a(42, 1), 0.0f);
}

// The fatigue constants by type, material state and units, at no movement and
// 1 psi (S' far below every switch value: the first pair).
TEST_F(BellowsJoint, FatigueRowsByTypeStateAndUnits) {
    struct Case {
        float type, state, units;
        float switchWord, a0, b0, endurance;
    };
    const std::vector<Case> cases{
        {3, 2, 1, 76900, 4.87e6f, 40500, 40500}, {7, 2, 2, 530, 33600, 279, 279},
        {3, 2, 3, 54, 3430, 28.5f, 28.5f},       {3, 0, 1, 0, 1.3e6f, 40600, 40600},
        {7, 0, 2, 0, 8900, 280, 280},            {3, 1, 3, 0, 908, 28.6f, 28.6f},
        {4, 0, 1, 82200, 8.5e6f, 38800, 38800},  {4, 2, 2, 567, 58605, 268, 268},
        {4, 0, 3, 57.8f, 5976, 27.3f, 27.3f},    {6, 0, 1, 65000, 6.7e6f, 30600, 30600},
        {6, 2, 2, 448, 46200, 211, 211},         {6, 0, 3, 45.7f, 4711, 21.5f, 21.5f},
    };
    for (const Case& c : cases) {
        next(c.units);
        Array1<float, 37> v = worked();
        v(7) = 0.001f;
        v(12) = 0.0f;
        v(19) = c.type;
        v(29) = c.state;
        if (c.type == 6.0f) v(31) = 0.5f;
        B_BELLEJ(v);
        const std::string name = "type " + std::to_string(c.type) + " state " + std::to_string(c.state) +
                                 " units " + std::to_string(c.units);
        EXPECT_FLOAT_EQ(a(49, 2), c.switchWord) << name;
        EXPECT_FLOAT_EQ(a(56, 2), c.a0) << name;
        EXPECT_FLOAT_EQ(a(57, 2), c.b0) << name;
        EXPECT_FLOAT_EQ(a(50, 2), c.endurance) << name;
        EXPECT_FLOAT_EQ(a(51, 2), 1.0e6f) << name;
        EXPECT_FLOAT_EQ(a(83, 2), c.type == 7.0f ? 2.0f : 1.0f) << name;
    }
    // Above the switch the second pair: the worked bellows annealed, S' = 132827.4.
    next();
    Array1<float, 37> v = worked();
    v(29) = 2.0f;
    B_BELLEJ(v);
    EXPECT_FLOAT_EQ(a(56, 2), 3.52e6f);
    EXPECT_FLOAT_EQ(a(57, 2), 50600.0f);
    // Nalw = (3.52e6 / (132827.36 - 50600))^2 = 1832.52
    EXPECT_NEAR(a(51, 2), 1832.52f, 0.05f);
}

// With the shipped rows the worked bellows (C1 0.4, C2 0.36) has no Cp, Cf or
// Cd: the checks that need them are reported as not made, the hoop stresses
// are checked, the design does not chase the missing value with thickness,
// and no NaN reaches the records or the caller.
TEST_F(BellowsJoint, MissingCoefficientsAreNotReadAsZero) {
    shippedCoefficients();
    Array1<float, 37> v = worked();
    B_BELLEJ(v);
    std::set<std::int64_t> got = numbers();
    for (std::int64_t m : {184, 190, 684, 685}) EXPECT_TRUE(got.count(m)) << m;
    EXPECT_FALSE(got.count(182));
    EXPECT_FLOAT_EQ(v(14), 0.0f);
    EXPECT_FLOAT_EQ(v(15), 0.0f);
    for (int r = 1; r <= 2; ++r)
        for (int k = 1; k <= 100; ++k) EXPECT_TRUE(std::isfinite(a(k, r))) << r << "." << k;
    EXPECT_FALSE(told().empty());

    next();
    shippedCoefficients();
    v = bare(100.0f, 0.1f);
    v(10) = 0.3f;  // q = 0.08 + 1.2: C1 0.64, C2 about 1.4
    B_BELLEJ(v);
    EXPECT_NEAR(a(7, 1), 0.04f, 1e-6f);
    EXPECT_FLOAT_EQ(a(16, 1), 2.0f);
}

// A kind the bellows design does not know is said and designs nothing.
TEST_F(BellowsJoint, UnknownTypeIsSaid) {
    Array1<float, 37> v = worked();
    v(19) = 5.0f;
    v(14) = 9.0f;
    B_BELLEJ(v);
    EXPECT_EQ(told(), (std::vector<std::string>{"B_BELLEJ - bellows type 5 is not 3, 4, 6 or 7: no bellows designed"}));
    EXPECT_FLOAT_EQ(v(14), 0.0f);
    EXPECT_FLOAT_EQ(CURCMP(), 5.0f);
}

// The ring material defaults to 1176 and is fetched under component 129: a
// ring material the library does not have is said there.
TEST_F(BellowsJoint, RingMaterialDefaultAndItsComponent) {
    Array1<float, 37> v = worked();
    v(3) = 0.0f;
    B_BELLEJ(v);
    EXPECT_FLOAT_EQ(a(63, 1), 1176.0f);
    expectNear(a(3, 1), 29e6, "Er of 1176");
    EXPECT_FLOAT_EQ(v(3), 0.0f);

    next();
    v = worked();
    v(3) = 1999.0f;
    B_BELLEJ(v);
    const std::vector<test::Posted> p = posted();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front().number, 108);
    EXPECT_EQ(p.front().component, 129);
}

// The default bellows materials in the engine's own databank: 1123, 1125 and
// 1176 have strength and modulus tables; 3048 lies in a databank range that
// holds nothing and is said as not found (108).
class BellowsMaterials : public test::SectionTest {};

TEST_F(BellowsMaterials, DefaultMaterialsOfTheDatabank) {
    withInstalledDatabank();
    units(1.0f);
    RUNSET(run::LengthFactor) = 1.0f;
    CURCMP() = 117.0f;
    for (float m : {1123.0f, 1125.0f, 1176.0f}) {
        for (std::int64_t code : {propcode::Allowable, propcode::Yield, propcode::Modulus}) {
            float t = 300.0f;
            PROP(code, m, t, 0.0f, 0.0f);
            EXPECT_GT(PROPRES(1), 0.0f) << m << " code " << code;
        }
    }
    EXPECT_TRUE(postedNumbers().empty());
    float t = 300.0f;
    PROP(propcode::Allowable, 3048.0f, t, 0.0f, 0.0f);
    const std::vector<test::Posted> p = posted();
    const auto notFound = std::find_if(p.begin(), p.end(), [](const test::Posted& x) { return x.number == 108; });
    ASSERT_NE(notFound, p.end());
    EXPECT_FLOAT_EQ(notFound->value1, 3048.0f);
    EXPECT_EQ(notFound->component, 117);
}

}  // namespace
}  // namespace pyrle
