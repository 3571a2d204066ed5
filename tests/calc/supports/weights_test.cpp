// Weights and centre of gravity: small units whose weights are worked by hand
// from the weight table (comments give the arithmetic), the densities from the
// databank, and the weight dump beside the report.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/shells/section_store.h"
#include "calc/supports/supports.h"
#include "calc/supports/weights.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "output/page_emitter.h"

namespace pyrle {
namespace {

constexpr double WeightsPi = 3.14159265358979;
// Material 1998 is not in the databank: it has no density, steel is taken.
constexpr float NoDensity = 1998.0f;
// Material 1416 (SB-338 Grade 2, titanium): 4510 kg/m3 in the databank.
constexpr float Titanium = 1416.0f;

struct Part {
    int c;
    std::vector<std::pair<int, float>> cells;  // column, value
};

class Weights : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        withInstalledDatabank();
        metric();
    }
    void TearDown() override {
        ResetWeightsRun();
        SectionTest::TearDown();
    }
    void metric() { units(3.0f, 25.4f, 10.0f); }
    void units(float system, float length, float cgStep) {
        fresh(system);
        ResetWeightsRun();
        RUNSET(run::LengthFactor) = length;
        RUNSET(run::HalfInchOr10mm) = cgStep;
    }
    static void parts(const std::vector<Part>& list) {
        for (const Part& p : list) {
            MASTARR(p.c, ZMAT) = NoDensity;
            for (const auto& [k, v] : p.cells) MASTARR(p.c, k) = v;
        }
    }
    std::string readDump() {
        std::ifstream in(dir_.path() / "CEGR.TMP", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The steel density in metric units is 7.85e-6 kg/mm3.
//   shell OD 500, t 10, 1000 long: pi x 7.85e-6 x 1000 x 490 x 10 = 120.8414 kg at
//     X_S = ZTKS(11) + 1000/2 = 540
//   front head cylinder OD 500, t 10, 300 long: pi x 7.85e-6 x 300 x 490 x 10 = 36.2524 kg
//     at X_F = -(0 + 0 + 300/2) = -150, front end
//   front tubesheet OD 600, t 40, no tubes: pi x 300^2 x 40 x 7.85e-6 = 88.7814 kg at
//     ZTKS(15) + 40/2 = 20, bundle
//   accessory 1: 50 kg at 200; accessory 2 has no distance and is left out
//   W = 295.8752, M = 65254.34 - 5437.86 + 1775.63 + 10000 = 71592.10
//   centre of gravity 71592.10 / 295.8752 = 241.97, rounded up to 10 mm: 250
TEST_F(Weights, SmallUnitInMetricUnits) {
    parts({{1, {{ZOD, 500}, {ZTKS, 10}, {ZDIMA, 1000}}},
           {2, {{ZOD, 500}, {ZTKS, 10}, {ZDIMA, 300}}},
           {11, {{ZOD, 600}, {ZTKS, 40}}}});
    INPARR(3035) = 200.0f;
    INPARR(3045) = 50.0f;
    INPARR(3046) = 30.0f;
    // A gasket weighs nothing here: its material without data is not named.
    MASTARR(comp::WHeadRing, ZMAT) = 300.0f;
    B_MASS2();

    EXPECT_NEAR(cells::WeighedUnitWeight(), 295.8752, 2e-3);
    EXPECT_NEAR(cells::EmptyWeight(), 295.8752, 2e-3);  // no insulation asked
    EXPECT_NEAR(MASTARR(comp::SecondLiftingLug, col::DimB), 295.8752, 2e-3);
    EXPECT_NEAR(MASTARR(comp::FirstLiftingLug, col::DimB), 36.2524, 1e-3);
    EXPECT_EQ(MASTARR(comp::ThirdLiftingLug, col::DimB), 0.0f);
    EXPECT_NEAR(cells::BundleWeight(), 88.7814, 1e-3);
    EXPECT_FLOAT_EQ(cells::CentreOfGravity(), 250.0f);
    // The material without density is named to the host once.
    int said = 0;
    for (const std::string& m : host_.rec().messages) said += m.find("1998") != std::string::npos;
    EXPECT_EQ(said, 1);
    for (const std::string& m : host_.rec().messages) EXPECT_EQ(m.find("Material 300"), std::string::npos) << m;

    // A job that gives its empty and bundle weights keeps them on every pass.
    INPARR(in::EmptyWeightGiven) = 400.0f;
    INPARR(in::BundleWeightGiven) = 90.0f;
    B_MASS2();
    B_MASS2();
    EXPECT_FLOAT_EQ(cells::EmptyWeight(), 400.0f);
    EXPECT_FLOAT_EQ(cells::BundleWeight(), 90.0f);
    EXPECT_NEAR(cells::WeighedUnitWeight(), 295.8752, 2e-3);

    // The shell alone in SI weighs 9.807 times as much (newtons).
    units(2.0f, 25.4f, 10.0f);
    parts({{1, {{ZOD, 500}, {ZTKS, 10}, {ZDIMA, 1000}}}});
    B_MASS2();
    EXPECT_NEAR(cells::WeighedUnitWeight(), 120.8414 * 9.807, 0.02);
}

// Densities from the databank's record word 11, per unit system, and the
// AD-Merkblatt rule that weighs every metric job with steel.
TEST_F(Weights, DensityRules) {
    struct Case {
        float system, designCode, material, density;
    };
    const Case cases[] = {
        {1, 1, Titanium, 4510.0f * 3.6127e-5f},   // lb/in3: 0.16293
        {2, 1, Titanium, 4.51e-6f * 9.807f},      // N/mm3
        {3, 1, Titanium, 4.51e-6f},               // kg/mm3
        {3, 3, Titanium, 7.85e-6f},               // AD-Merkblatt, metric: steel
        {2, 3, Titanium, 4.51e-6f * 9.807f},      // ... only in metric units
        {1, 1, NoDensity, 0.283f},
        {2, 1, NoDensity, 7.698495e-5f},
        {3, 1, NoDensity, 7.85e-6f},
        {4, 1, Titanium, 0.0f},                   // no such unit system
    };
    for (const Case& k : cases) {
        units(k.system, k.system == 1 ? 1.0f : 25.4f, 10.0f);
        DesignCodeSpec() = k.designCode;
        EXPECT_NEAR(WeightDensity(k.material), k.density, k.density * 1e-4)
            << k.system << " " << k.designCode << " " << k.material;
    }
    // The wear plate of a support weighs with the shell's own density.
    units(3, 25.4f, 10.0f);
    DesignCodeSpec() = 3;
    EXPECT_NEAR(WeightDensity(Titanium, false), 4.51e-6f, 1e-9);
}

// Nozzle parts follow their nozzle's host, the floating-head parts take the hub
// of the body flange weighed before them, and a part 71 to 80 of another type
// takes the factor 1.0 when nothing set one in the pass.
//   nozzle 61 on the front cover (host 5): pi x 7.85e-6 x 200 x (100 - 10) x 10
//     = 4.43907 at -150, front end, and bundle with ZTYP(2) = 31
//   part 71, type 0: 7.85e-6 x 10 x (4 x 25.4 + 1.0 x 100 + 10)^2 = 3.51480, same host
//   part 24 OD 600, bore 500, t 20, no body flange before it: ring only,
//     1.1 x pi x 7.85e-6 x 20 x (300^2 - 250^2) = 14.92021, bundle (ZTYP(2) = 31)
//   with flange 21 (hub 40 long on the shell, t 10) before it the hub
//     pi x 7.85e-6 x 40 x 10 x (500 + 10) = 5.03095 is added: 19.95116
TEST_F(Weights, NozzlePartsAndFloatingHeadParts) {
    auto unit = [&](bool withFlange) {
        metric();
        MASTARR(comp::FrontHeadCylinder, ZTYP) = 31.0f;
        MASTARR(comp::ShellCylinder, ZTKS) = 10.0f;
        parts({{61, {{ZOD, 100}, {ZTKS, 10}, {ZDIMG, 200}, {ZDIMA, 150}, {ZDIMF, 5}}},
               {71, {{ZOD, 100}, {ZTKS, 10}}},
               {24, {{ZOD, 600}, {ZDIMA, 500}, {ZTKS, 20}}}});
        if (withFlange) parts({{21, {{ZOD, 600}, {ZDIMA, 500}, {ZTKS, 30}, {ZDIMC, 40}}}});
        B_MASS2();
    };
    unit(false);
    EXPECT_NEAR(MASTARR(comp::FirstLiftingLug, col::DimB), 4.43907 + 3.51480, 1e-4);
    EXPECT_NEAR(cells::BundleWeight(), 4.43907 + 3.51480 + 14.92021, 1e-4);
    // M = -150 x 7.95387 + 10 x 14.92021 = -1043.879; W = 22.87408; a negative
    // centre is not rounded: -45.636
    EXPECT_NEAR(cells::CentreOfGravity(), -1043.879 / 22.87408, 1e-3);

    unit(true);
    EXPECT_NEAR(cells::BundleWeight(), 4.43907 + 3.51480 + 19.95116, 1e-4);
}

// Bundle pieces: a cut given as a fraction, and a U-tube bundle without bends
// centred at half the tubesheet distance.
//   baffles: OD 480, t 6, 4 plates, less the 100 tube holes of 20; cut 0.25 -> 25 %,
//     single segmental: removed 1.1509 x 25 - 8.8375 = 19.935 %;
//     (1 - 0.19935) x 7.85e-6 x pi x (240^2 - 100 x 10^2) x 6 x 4 = 22.5570
//   tubes (U-tubes, rear head 70): 20 OD, 2 wall, 100 legs, 1000 long, ZDIME 0:
//     N = 50, L_t = 2000; pi x 7.85e-6 x 2000 x 50 x (20 - 2) x 2 = 88.7814
//     at ZDIMA(12)/2 = 600
TEST_F(Weights, BaffleCutAndUTubeBundle) {
    MASTARR(comp::RearHeadCylinder, ZTYP) = 70.0f;
    MASTARR(comp::RearTubesheet, ZDIMA) = 1200.0f;
    MASTARR(comp::BaffleRecord, ZDIME) = 0.25f;
    parts({{39, {{ZOD, 480}, {ZTKS, 6}, {ZNO, 4}}},
           {38, {{ZOD, 20}, {ZTKS, 2}, {ZNO, 100}, {ZDIMB, 1000}}}});
    B_MASS2();
    const double baffles = (1.0 - 0.19935) * 7.85e-6 * WeightsPi * (240.0 * 240.0 - 100.0 * 100.0) * 6.0 * 4.0;
    EXPECT_NEAR(baffles, 22.5570, 1e-3);
    EXPECT_NEAR(cells::BundleWeight(), baffles + 88.7814, 2e-3);
    // Baffles at ZTKS(15) + ZTKS(11) + ZDIMD(39) + 0 = 0, tubes at 600:
    // 88.7814 x 600 / 111.3410 = 478.43, rounded up to 480.
    EXPECT_FLOAT_EQ(cells::CentreOfGravity(), 480.0f);
}

// The cover factors and steel densities as the weight table gives them.
TEST(WeightTables, CoverFactorsAndSteel) {
    EXPECT_FLOAT_EQ(CoverWeightFactor(2), 1.09f);
    EXPECT_FLOAT_EQ(CoverWeightFactor(3), 1.082f);
    EXPECT_FLOAT_EQ(CoverWeightFactor(5), 0.918f);
    EXPECT_FLOAT_EQ(CoverWeightFactor(7), 1.571f);
    EXPECT_FLOAT_EQ(CoverWeightFactor(1), 0.7854f);
    EXPECT_FLOAT_EQ(CoverWeightFactor(4), 0.7854f);
    EXPECT_FLOAT_EQ(SteelDensity[0], 0.283f);
    EXPECT_FLOAT_EQ(SteelDensity[1], 7.698495e-5f);
    EXPECT_FLOAT_EQ(SteelDensity[2], 7.85e-6f);
}

// The dump lies beside the report output file: the first of a run creates it,
// later passes append, and the next run starts it afresh.
//   shell only: 120.8414 kg at X_S = 500, moment 60420.68
TEST_F(Weights, DumpBesideTheReportFreshThenAppended) {
    TRCKEYS.line[0].set("CEGR WEIGHTS");
    parts({{1, {{ZOD, 500}, {ZTKS, 10}, {ZDIMA, 1000}}}});
    std::filesystem::remove(dir_.path() / "CEGR.TMP");
    B_MASS2();
    const std::string one = readDump();
    const std::string block =
        "  ICOMP=    1\r\n"
        " DENS=        0.000007850 FWT=        120.8 XLONG=        500.0\r\n"
        "  XMOM=        60420.7 SUMFWT=          120.8 SUMCGS=        60420.7\r\n"
        "\r\n"
        " SUMFWT=            120.8 SUMCGS=          60420.7 CGLONG=            500.0\r\n"
        " BUNDLE=              0.0\r\n";
    ASSERT_NE(one.find(block), std::string::npos) << one;
    EXPECT_EQ(one[0], ' ');
    // The flooded weight: the shell's volume pi x 240^2 x ZDIMA(12) = 0 here, so
    // the empty weight alone.
    EXPECT_NE(one.find(" ZDIMA(123)=             121.\r\n"), std::string::npos) << one;

    B_MASS2();
    EXPECT_EQ(readDump(), one + one);

    ResetWeightsRun();
    B_MASS2();
    EXPECT_EQ(readDump(), one);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "CEGR.TMP"));
}

// A dump that cannot be written is said to the host once; the run goes on.
TEST_F(Weights, DumpFailureSaidOnce) {
    TRCKEYS.line[0].set("CEGR");
    parts({{1, {{ZOD, 500}, {ZTKS, 10}, {ZDIMA, 1000}}}});
    std::filesystem::remove(dir_.path() / "CEGR.TMP");
    std::filesystem::create_directory(dir_.path() / "CEGR.TMP");  // a folder is no file
    B_MASS2();
    B_MASS2();
    int said = 0;
    for (const std::string& m : host_.rec().messages) said += m.find("Weight dump not written") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_NEAR(cells::WeighedUnitWeight(), 120.8414, 1e-3);
    std::filesystem::remove(dir_.path() / "CEGR.TMP");
}

}  // namespace
}  // namespace pyrle
