// Design loads of the shell cylinder (B_DESLDS): the load tables and their
// defaults, the eight combinations of both columns, the membrane and von
// Mises stresses, the governing marks and the stress check; the compressive
// allowables by band, the Kh search, the interaction forms and the governing
// cases of the external-pressure column; a shell without a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/supports/design_loads.h"
#include "calc/supports/supports.h"
#include "data/design_load_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/words.h"
#include "support/posted_messages.h"
#include "support/result_records.h"

namespace pyrle {
namespace design_loads_tests {

using namespace designloads;

float col(std::int64_t base, std::int64_t c, std::int64_t j) { return DESLOD.at(base, c, j); }
// The elements of a real array of the result file; an empty element is 0.
std::vector<double> numbers(const test::Elements& e) {
    std::vector<double> v;
    for (const std::string& x : e) v.push_back(x.empty() ? 0.0 : std::stod(x));
    return v;
}

float signed3(std::int64_t base, std::int64_t s, std::int64_t c, std::int64_t j) {
    return DESLOD.at(base, s, c, j);
}

// The shell of most cases: Do 20, t 0.625, c 0.125 (tc 0.5, Di 19), US units,
// joint efficiency not given (1).
class DesignLoads : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        shell();
    }
    void shell(float system = 1.0f) {
        fresh(system);
        MASTARR(comp::ShellCylinder, col::OutsideDiameter) = 20.0f;
        MASTARR(comp::ShellCylinder, col::Thickness) = 0.625f;
        MASTARR(comp::ShellCylinder, col::CylinderAllowance) = 0.125f;
        MASTARR(comp::ShellCylinder, col::InsideDiameter) = 18.75f;
        MASTARR(comp::ShellCylinder, col::ExternalPressureLength) = 120.0f;
    }
    // The records of the result file written so far.
    test::Records results() { return test::Records(test::takeResults(dir_.path() / "posted.txt")); }
};

// ---- Tables, defaults and combinations --------------------------------------

TEST_F(DesignLoads, EightCombinationsOfBothColumns) {
    // Rows: D -1000, F2 200, F3 7, F4 8, F5 500, F6 60; EM 4000, WM 3000;
    // shear V1 11, V2 12, VE 30, VW 50, V8 18; torsion Tn = 100 + n.
    // P 100, static head 5, Pe -15.
    const float force[] = {-1000, 200, 7, 8, 500, 60};
    for (int r = 0; r < 6; ++r) INPARR(2908 + r) = force[r];
    INPARR(2920) = 4000.0f;
    INPARR(2921) = 3000.0f;
    for (int n = 1; n <= 8; ++n) INPARR(2927 + n) = 100.0f + n;
    INPARR(2938) = 11.0f;
    INPARR(2939) = 12.0f;
    INPARR(2940) = 30.0f;
    INPARR(2941) = 50.0f;
    INPARR(2945) = 18.0f;
    INPARR(in::ShellDesignPressure) = 100.0f;
    INPARR(in::ShellVacuumPressure) = 15.0f;
    MASTARR(comp::ShellSideProcess, col::StaticHeadPressure) = 5.0f;
    B_DESLDS();

    // p + h = 105, 0.9 p + h = 95; D + 0.75 (F2 + F5) = -475;
    // M5 = max(3000, 0.7*4000) = 3000, M6 = max(2250, 2100) = 2250;
    // V5 = max(50, 21) = 50, V6 = max(37.5, 15.75) = 37.5.
    struct Case {
        float p1, p2, F, M, V;
    };
    const Case cases[8] = {{105, -15, -1000, 0, 11},      {105, -15, -800, 0, 12},  {105, -15, -500, 0, 30},
                           {95, -13.5f, -475, 0, 50},     {95, -13.5f, -1000, 3000, 50},
                           {95, -13.5f, -475, 2250, 37.5f}, {0, 0, -600, 3000, 50}, {-5, 0, -940, 0, 18}};
    for (int j = 1; j <= 8; ++j) {
        const Case& k = cases[j - 1];
        EXPECT_FLOAT_EQ(col(desword::CasePressure, 1, j), k.p1) << j;
        EXPECT_FLOAT_EQ(col(desword::CasePressure, 2, j), k.p2) << j;
        for (int c = 1; c <= 2; ++c) {
            EXPECT_FLOAT_EQ(col(desword::CaseForce, c, j), k.F) << j;
            EXPECT_FLOAT_EQ(col(desword::CaseMoment, c, j), k.M) << j;
            EXPECT_FLOAT_EQ(col(desword::CaseShear, c, j), k.V) << j;
            EXPECT_FLOAT_EQ(col(desword::CaseTorsion, c, j), 100.0f + j) << j;
        }
    }
    EXPECT_FALSE(std::signbit(col(desword::CasePressure, 2, 8)));
    EXPECT_FLOAT_EQ(DESLOD(desword::Pressure), 100.0f);
    EXPECT_FLOAT_EQ(DESLOD(desword::StaticHead), 5.0f);
    EXPECT_FLOAT_EQ(DESLOD(desword::ExternalPressure), -15.0f);
    // Shell values 14 to 22: F5, D, F2, F3, F4, F6, Sa, EM, WM.
    const float tail[] = {500, -1000, 200, 7, 8, 60, 0, 4000, 3000};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(DESLOD(desword::ShellValues + 13 + i), tail[i]) << i;
    // Both columns of the input tables.
    EXPECT_FLOAT_EQ(col(desword::ForceTable, 2, 5), 500.0f);
    EXPECT_FLOAT_EQ(col(desword::BendTable, 1, 4), 3000.0f);
    EXPECT_FLOAT_EQ(col(desword::TorsionTable, 2, 8), 108.0f);
    EXPECT_FLOAT_EQ(col(desword::ShearTable, 1, 3), 30.0f);
}

TEST_F(DesignLoads, MomentDefaultsByUnitsAndSelection) {
    // Bending rows 3 and 4 not given; wind moment 100, seismic 50 from the
    // wind and seismic calculation, times 12 (US) or 1000 (SI, metric).
    struct Case {
        float units, selection, EM, WM, M5, M6;
    };
    const Case cases[] = {
        {1, 0, 600, 1200, 1200, 900},          // max(1200, 420); max(900, 315)
        {1, 3, 0, 1200, 1200, 900},            // wind only
        {1, 4, 600, 0, 420, 315},              // seismic only: 0.7*600, 0.525*600
        {1, 2, 0, 0, 0, 0},                    // given moments only
        {2, 1, 50000, 100000, 100000, 75000},  // SI
        {3, 0, 50000, 100000, 100000, 75000},  // metric
    };
    for (const Case& k : cases) {
        shell(k.units);
        MASTARR(comp::RunWideLoads, 14) = 100.0f;
        MASTARR(comp::RunWideLoads, 15) = 50.0f;
        INPARR(in::WindSeismicSelection) = k.selection;
        B_DESLDS();
        EXPECT_FLOAT_EQ(DESLOD(desword::ShellValues + 20), k.EM) << k.units << " " << k.selection;
        EXPECT_FLOAT_EQ(DESLOD(desword::ShellValues + 21), k.WM) << k.units << " " << k.selection;
        for (int c = 1; c <= 2; ++c) {
            EXPECT_FLOAT_EQ(col(desword::CaseMoment, c, 5), k.M5) << k.units << " " << k.selection;
            EXPECT_FLOAT_EQ(col(desword::CaseMoment, c, 6), k.M6) << k.units << " " << k.selection;
            EXPECT_FLOAT_EQ(col(desword::CaseMoment, c, 7), k.M5) << k.units << " " << k.selection;
        }
    }
    // Pressures in the job's units: 10 bar SI is 1 MPa, 10 metric is 0.1; an
    // external pressure is held negative whatever its sign.
    shell(2.0f);
    INPARR(in::ShellDesignPressure) = 10.0f;
    INPARR(in::ShellVacuumPressure) = -4.0f;
    B_DESLDS();
    EXPECT_FLOAT_EQ(DESLOD(desword::Pressure), 1.0f);
    EXPECT_FLOAT_EQ(DESLOD(desword::ExternalPressure), -0.4f);
    shell(3.0f);
    INPARR(in::ShellDesignPressure) = 10.0f;
    B_DESLDS();
    EXPECT_FLOAT_EQ(DESLOD(desword::Pressure), 0.1f);
}

TEST_F(DesignLoads, DeadLoadDefaultAndKeysReportTheTablesAsGiven) {
    // Axial row 1 not given: D = -25000 (full weight); row 2 below -1e35
    // counts as 0; the keys keep row 1 at 0 and rows 3, 4 without defaults.
    cells::FullWeight() = 25000.0f;
    MASTARR(comp::RunWideLoads, 14) = 10.0f;
    INPARR(2909) = -1.0e36f;
    INPARR(2910) = 7.0f;
    INPARR(2918) = 5.0f;
    INPARR(2929) = 9.0f;
    INPARR(2947) = 4.0f;
    JOBLST.descriptions[30].set("DEAD");
    JOBLST.descriptions[33].set("WIND");
    B_DESLDS();
    EXPECT_FLOAT_EQ(DESLOD(desword::ShellValues + 14), -25000.0f);
    EXPECT_FLOAT_EQ(col(desword::CaseForce, 1, 7), -15000.0f);  // 0.6 D
    EXPECT_FLOAT_EQ(col(desword::CaseForce, 1, 2), -25000.0f);  // D + F2, F2 not given
    EXPECT_FLOAT_EQ(DESLOD(desword::ShellValues + 21), 120.0f);  // WM = 12 * 10
    const test::Records r = results();
    EXPECT_EQ(numbers(r["DesignLoadForces"]), (std::vector<double>{0, 0, 7}));
    EXPECT_EQ(numbers(r["DesignLoadBendMoment"]), (std::vector<double>{5}));
    EXPECT_EQ(numbers(r["DesignLoadTorsMoment"]), (std::vector<double>{0, 9}));
    EXPECT_EQ(numbers(r["DesignLoadShearForces"]), (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
    ASSERT_EQ(r["DesignLoadNames"].size(), 4u);
    EXPECT_NE(r["DesignLoadNames"][0].find("DEAD"), std::string::npos);
    EXPECT_NE(r["DesignLoadNames"][3].find("WIND"), std::string::npos);
    // Keys in the order written.
    const std::vector<std::string> order = {"DesignLoadBendMoment", "DesignLoadTorsMoment", "DesignLoadForces",
                                            "DesignLoadNames", "DesignLoadShearForces"};
    EXPECT_EQ(r.keys, order);
}

// ---- Stresses, marks and the check --------------------------------------------

TEST_F(DesignLoads, PressureStressesMarksAndOneWarning) {
    // P 100 alone. Section Do 20, Di 19: ln(20/19) = 0.0512933, Do^2 - Di^2 = 39.
    // Cases 1-3: sigma_theta = 100/0.0512933 = 1949.573; sigma_x = 100*361/39 =
    // 925.641; sigma_r = -50; sigma_e = sqrt(((1023.932)^2 + (975.641)^2 +
    // (1999.573)^2)/2) = 1731.849. Cases 4-6 (p 90) lower, 7 and 8 zero.
    INPARR(in::ShellDesignPressure) = 100.0f;
    CMPGEO.cylinder(1).stress = 1700.0f;
    B_DESLDS();
    for (int s = 1; s <= 2; ++s) {
        EXPECT_NEAR(signed3(desword::Equivalent, s, 1, 1), 1731.849, 0.01) << s;
        EXPECT_NEAR(signed3(desword::Axial, s, 1, 2), 925.641, 0.001) << s;
        EXPECT_NEAR(signed3(desword::Sigma1, s, 1, 3), 1949.573, 0.01) << s;
        EXPECT_NEAR(signed3(desword::Sigma2, s, 1, 3), 925.641, 0.001) << s;
    }
    EXPECT_NEAR(col(desword::Hoop, 1, 1), 1949.573, 0.01);
    EXPECT_FLOAT_EQ(col(desword::Radial, 1, 1), -50.0f);
    EXPECT_FLOAT_EQ(col(desword::Shear, 1, 1), 0.0f);
    // Equal stresses of cases 1 to 3 all carry their marks; the rest stay 0.
    const float marks[8] = {1, 2, 3, 0, 0, 0, 0, 0};
    for (int s = 1; s <= 2; ++s)
        for (int j = 1; j <= 8; ++j) EXPECT_EQ(signed3(desword::Marks, s, 1, j), marks[j - 1]) << s << " " << j;
    // Without an external pressure column 2 repeats the cases and forms nothing.
    for (int j = 1; j <= 8; ++j) {
        EXPECT_EQ(col(desword::CasePressure, 2, j), col(desword::CasePressure, 1, j)) << j;
        EXPECT_EQ(col(desword::Hoop, 2, j), 0.0f) << j;
        EXPECT_EQ(signed3(desword::Equivalent, 1, 2, j), 0.0f) << j;
        EXPECT_EQ(signed3(desword::Marks, 1, 2, j), 0.0f) << j;
        EXPECT_EQ(col(desword::Fah, 2, j), 0.0f) << j;
    }
    for (int k = 0; k < 5; ++k) EXPECT_EQ(DESLOD(desword::Governing + k), 0.0f);
    // Cases 1 to 3 of both signs exceed Sa: the first (sign +, column 1, case 1) is reported once.
    const std::vector<test::Posted> p = posted();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].number, 872);
    EXPECT_EQ(p[0].kind, "Warning");
    EXPECT_EQ(p[0].component, 1);
    EXPECT_NEAR(p[0].value1, 1731.849, 0.01);
    EXPECT_FLOAT_EQ(p[0].value2, 1700.0f);

    // An equivalent stress equal to Sa posts nothing; Sa of 0 makes no check.
    const float se = signed3(desword::Equivalent, 1, 1, 1);
    for (float Sa : {se, 0.0f}) {
        shell();
        INPARR(in::ShellDesignPressure) = 100.0f;
        CMPGEO.cylinder(1).stress = Sa;
        B_DESLDS();
        EXPECT_TRUE(posted().empty()) << Sa;
    }
}

TEST_F(DesignLoads, MomentAndTorsionBySignAndExternalColumn) {
    // Given moments only: WM 12000, T5 6000. Do^4 - Di^4 = 29679;
    // sigma_x = +-32*12000*20/(pi*29679) = +-82.3687; tau = 16*6000*20/(pi*29679)
    // = 20.5922; sigma_e = sqrt(sigma_x^2 + 3 tau^2) = 89.7592 for both signs;
    // sigma_1 = (82.3687 + sqrt(82.3687^2 + 4*20.5922^2))/2 = 87.2298.
    // fb = M/Z = 12000/145.6865 = 82.3687; fv = V5/A = 61.2611/30.6305 = 2.
    INPARR(in::WindSeismicSelection) = 2.0f;
    INPARR(2921) = 12000.0f;
    INPARR(2932) = 6000.0f;
    INPARR(2941) = 61.2610567f;
    INPARR(in::ShellVacuumPressure) = 15.0f;
    B_DESLDS();
    EXPECT_NEAR(signed3(desword::Axial, 1, 1, 5), 82.3687, 1e-3);
    EXPECT_NEAR(signed3(desword::Axial, 2, 1, 5), -82.3687, 1e-3);
    EXPECT_NEAR(col(desword::Shear, 1, 5), 20.5922, 1e-3);
    EXPECT_NEAR(signed3(desword::Sigma1, 1, 1, 5), 87.2298, 1e-3);
    EXPECT_NEAR(signed3(desword::Sigma2, 1, 1, 5), -4.86115, 1e-3);
    for (int s = 1; s <= 2; ++s) EXPECT_NEAR(signed3(desword::Equivalent, s, 1, 5), 89.7592, 1e-3) << s;
    EXPECT_NEAR(col(desword::BendStress, 1, 5), 82.3687, 1e-3);
    EXPECT_NEAR(col(desword::ShearStress, 1, 5), 2.0, 1e-5);
    // Column 2, case 1: p = -15: sigma_theta = -292.4359, sigma_x = -138.8462,
    // sigma_r = 7.5, sigma_e = 259.7773.
    EXPECT_NEAR(col(desword::Hoop, 2, 1), -292.4359, 1e-3);
    EXPECT_NEAR(signed3(desword::Axial, 2, 2, 1), -138.8462, 1e-3);
    EXPECT_FLOAT_EQ(col(desword::Radial, 2, 1), 7.5f);
    EXPECT_NEAR(signed3(desword::Equivalent, 1, 2, 1), 259.7773, 1e-3);
    // Column 2 marks: the cases at p -15 (1-3) run level, cases 4-6 at p -13.5
    // carry the moment, 7 and 8 without pressure fall back.
    EXPECT_EQ(signed3(desword::Marks, 1, 2, 1), 1.0f);
    EXPECT_EQ(signed3(desword::Marks, 1, 2, 3), 3.0f);
    EXPECT_EQ(signed3(desword::Marks, 1, 2, 8), 0.0f);
}

TEST_F(DesignLoads, WarningTakesBothColumnsOfOneSignFirst) {
    // D -1000, WM 12000 given, Pe -15, P 0, Sa 100. 4F/(pi*39) = -32.647;
    // bending term 82.369 (as above).
    // Sign +, column 1: largest case 7, |-19.588 + 82.369| = 62.78 < Sa.
    // Sign +, column 2, case 1: sigma_theta = -292.436, sigma_x = -138.846 -
    // 32.647 = -171.493, sigma_r = 7.5: sigma_e = sqrt((120.943^2 + 178.993^2 +
    // 299.936^2)/2) = 261.369, the first above Sa.
    // Sign -, column 1, case 5: |-32.647 - 82.369| = 115.016, also above Sa but later.
    INPARR(in::WindSeismicSelection) = 2.0f;
    INPARR(2908) = -1000.0f;
    INPARR(2921) = 12000.0f;
    INPARR(in::ShellVacuumPressure) = 15.0f;
    CMPGEO.cylinder(1).stress = 100.0f;
    B_DESLDS();
    EXPECT_NEAR(signed3(desword::Equivalent, 2, 1, 5), 115.016, 1e-3);
    const std::vector<test::Posted> p = posted();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].number, 872);
    EXPECT_NEAR(p[0].value1, 261.369, 1e-3);
    EXPECT_FLOAT_EQ(p[0].value2, 100.0f);
}

TEST_F(DesignLoads, ShellWithoutWallFormsNoStressAndFailsTheCheck) {
    // t equal to the corrosion allowance: no section.
    MASTARR(comp::ShellCylinder, col::Thickness) = 0.125f;
    INPARR(in::ShellDesignPressure) = 100.0f;
    INPARR(in::ShellVacuumPressure) = 15.0f;
    INPARR(2921) = 5000.0f;
    CMPGEO.cylinder(1).stress = 17500.0f;
    CMPGEO.cylinder(1).yield = 30000.0f;
    CMPGEO.cylinder(1).modulus = 29.0e6f;
    MASTARR(comp::WHeadRing, 20) = 2.0f;
    MASTARR(comp::RearHeadCylinder, 20) = 5000.0f;
    B_DESLDS();
    for (std::int64_t w = 1; w <= DESLOD.w.size(); ++w) EXPECT_TRUE(std::isfinite(DESLOD(w))) << w;
    for (int j = 1; j <= 8; ++j) {
        EXPECT_EQ(signed3(desword::Equivalent, 1, 1, j), 0.0f) << j;
        EXPECT_EQ(signed3(desword::Marks, 1, 1, j), 0.0f) << j;
        EXPECT_EQ(col(desword::BendStress, 2, j), 0.0f) << j;
    }
    EXPECT_EQ(DESLOD(desword::Allowables + 7), 0.0f);  // Fxa
    EXPECT_EQ(col(desword::Ks, 2, 1), 0.0f);
    EXPECT_EQ(DESLOD(desword::Cm), 0.0f);
    EXPECT_FLOAT_EQ(col(desword::CasePressure, 1, 1), 100.0f);
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{872, "Warning", 1, 0.0f, 17500.0f}}));
}

TEST_F(DesignLoads, ZeroMaterialValuesLeaveNoNaN) {
    // External pressure with each of Sy, Ey and FS missing in turn.
    struct Case {
        float Sy, Ey, FS;
    };
    for (const Case k : {Case{0, 29.0e6f, 2}, {30000, 0, 2}, {30000, 29.0e6f, 0}}) {
        shell();
        INPARR(in::ShellDesignPressure) = 100.0f;
        INPARR(in::ShellVacuumPressure) = 15.0f;
        INPARR(2921) = 5000.0f;
        INPARR(2941) = 40.0f;
        CMPGEO.cylinder(1).yield = k.Sy;
        CMPGEO.cylinder(1).modulus = k.Ey;
        MASTARR(comp::WHeadRing, 20) = k.FS;
        MASTARR(comp::RearHeadCylinder, 20) = 5000.0f;
        B_DESLDS();
        for (std::int64_t w = 1; w <= DESLOD.w.size(); ++w)
            EXPECT_TRUE(std::isfinite(DESLOD(w))) << w << " " << k.Sy << " " << k.Ey << " " << k.FS;
        EXPECT_EQ(DESLOD(desword::Allowables + 24), 0.0f) << k.Sy << " " << k.Ey << " " << k.FS;  // Fva
        if (k.FS == 0.0f) {
            EXPECT_EQ(DESLOD(desword::Allowables + 7), 0.0f);  // Fxa
        }
        if (k.Sy == 0.0f) {
            EXPECT_EQ(DESLOD(desword::C), 0.0f);
        }
    }
}

TEST_F(DesignLoads, GeometryOfShellOrKettleAndJointEfficiency) {
    // Kettle (ZTYP(1) 60): Do, t and L of component 127; c of the shell.
    // Otherwise L is MASTARR(1,12), or MASTARR(1,6) when that is 0.
    struct Case {
        bool kettle;
        float ringSpacing, Do, tc, L;
    };
    for (const Case k : {Case{true, 120, 40, 0.625f, 300}, {false, 120, 20, 0.5f, 120}, {false, 0, 20, 0.5f, 96}}) {
        shell();
        MASTARR(comp::ShellCylinder, col::Type) = k.kettle ? 60.0f : 1.0f;
        MASTARR(comp::ShellCylinder, col::ExternalPressureLength) = k.ringSpacing;
        MASTARR(comp::ShellCylinder, col::DimA) = 96.0f;
        MASTARR(comp::KettleShell, col::OutsideDiameter) = 40.0f;
        MASTARR(comp::KettleShell, col::Thickness) = 0.75f;
        MASTARR(comp::KettleShell, col::ExternalPressureLength) = 300.0f;
        B_DESLDS();
        EXPECT_EQ(DESLOD(desword::ShellValues + 4), k.Do) << k.kettle << " " << k.ringSpacing;
        EXPECT_EQ(DESLOD(desword::ShellValues + 8), k.tc) << k.kettle << " " << k.ringSpacing;
        EXPECT_EQ(DESLOD(desword::Roundness + 11), k.L) << k.kettle << " " << k.ringSpacing;
    }
    // E 0.85 divides the membrane stresses: sigma_theta = 100/(0.85*0.0512933) = 2293.615.
    shell();
    MASTARR(comp::FrontBolting, 16) = 0.85f;
    INPARR(in::ShellDesignPressure) = 100.0f;
    B_DESLDS();
    EXPECT_FLOAT_EQ(DESLOD(desword::ShellValues + 7), 0.85f);
    EXPECT_NEAR(col(desword::Hoop, 1, 1), 2293.615, 0.01);
}

// ---- Allowable compressive stresses ------------------------------------------------

Shell cylinder(double Do, double tc, double L, double Sy = 30000, double Ey = 29.0e6, double FS = 2) {
    Shell s;
    s.Do = Do;
    s.tc = tc;
    s.Di = Do - 2 * tc;
    s.t = tc;
    s.A = 3.14159265358979 / 4 * (Do * Do - s.Di * s.Di);
    s.L = L;
    s.Sy = Sy;
    s.Ey = Ey;
    s.FS = FS;
    s.valid = true;
    return s;
}

TEST(DesignLoadAllowables, AxialAndBendingBandsAtTheirBounds) {
    // tc 1 throughout, Sy 30000, FS 2, L long enough for c = 1 (Mx >= 15).
    struct Case {
        double Do, Sy, Fxa1, Fba;
    };
    const Case cases[] = {
        {135, 30000, 15000, 15000},                     // Sy/FS; Fba = Fxa
        {300, 30000, 11077.6545, 11077.6545},           // 466*30000/(631*2)
        {600, 30000, 7500, 7500},                       // 0.5 Sy/FS
        {100, 30000, 15000, 16218.0974},                // Fba = 466*30000/(431*2)
        {50, 30000, 15000, 18750},                      // gamma 0.0517: (1.4 - 0.15)*15000
        {50, 70000, 35000, 37835},                      // gamma 0.1207: 1.081*35000
        {2500, 30000, 0, 0},                            // beyond every band
    };
    for (const Case& k : cases) {
        const Allowables a = shellAllowables(cylinder(k.Do, 1, 40 * k.Do, k.Sy));
        EXPECT_NEAR(a.Fxa1, k.Fxa1, 1e-3) << k.Do;
        EXPECT_NEAR(a.Fba, k.Fba, 1e-3) << k.Do;
        EXPECT_EQ(a.cbar, 1.0) << k.Do;
    }
    // Cx: 409/(389 + 135) = 0.780534 below 1247; 0.25 c at 1247; 0 beyond 2000.
    EXPECT_NEAR(shellAllowables(cylinder(135, 1, 5400)).Cx, 0.780534, 1e-6);
    EXPECT_NEAR(shellAllowables(cylinder(1247, 1, 50000)).Cx, 0.25, 1e-12);
    EXPECT_EQ(shellAllowables(cylinder(2500, 1, 100000)).Cx, 0.0);
    EXPECT_EQ(shellAllowables(cylinder(2500, 1, 100000)).Fxa, 0.0);
    // Fxa2 = Cx Ey tc/(Do FS) = (409/524)*29e6/270 = 83835.17; Fxa the smaller.
    const Allowables a = shellAllowables(cylinder(135, 1, 5400));
    EXPECT_NEAR(a.Fxa2, 83835.17, 0.01);
    EXPECT_EQ(a.Fxa, 15000.0);
    // alpha_v: 0.8 up to D/t 500, 1.389 - 0.218*3 at 1000.
    EXPECT_EQ(shellAllowables(cylinder(500, 1, 20000)).alphaV, 0.8);
    EXPECT_NEAR(shellAllowables(cylinder(1000, 1, 40000)).alphaV, 0.735, 1e-12);
    // Without a modulus the axial allowable is Fxa1 alone, no slenderness.
    const Allowables noE = shellAllowables(cylinder(300, 1, 3000, 30000, 0));
    EXPECT_NEAR(noE.Fxa, 11077.6545, 1e-3);
    EXPECT_FALSE(noE.lambdaFormed);
    EXPECT_EQ(noE.Fca, 0.0);
}

TEST(DesignLoadAllowables, LengthBandsOfCAndCv) {
    // Do 200, tc 1: Mx = L/10. D/t 200, 4.347 D/t = 869.4.
    struct Case {
        double L, cbar, Cv;
    };
    const Case cases[] = {
        {15, 2.64, 4.454},             // Mx 1.5
        {50, 1.592124, 0.769994},      // Mx 5: 3.13/5^0.42; 9.64/25*sqrt(1 + 0.0239*125)
        {150, 1.0, 0.387174},          // Mx 15: 9.64/225*sqrt(1 + 0.0239*3375)
        {260, 1.0, 0.292605},          // Mx 26: 1.492/sqrt(26)
        {10000, 1.0, 0.0506288},       // Mx 1000 >= 869.4: 0.716*sqrt(1/200)
    };
    for (const Case& k : cases) {
        const Allowables a = shellAllowables(cylinder(200, 1, k.L));
        EXPECT_NEAR(a.Mx, k.L / 10, 1e-12) << k.L;
        EXPECT_NEAR(a.cbar, k.cbar, 1e-6) << k.L;
        EXPECT_NEAR(a.Cv, k.Cv, 1e-6) << k.L;
    }
    // Cx with c = 2.64 is held at 0.9 (409*2.64/589 = 1.833).
    EXPECT_EQ(shellAllowables(cylinder(200, 1, 15)).Cx, 0.9);
}

TEST(DesignLoadAllowables, ShearBandsByFveOverSy) {
    // Do 200, tc 1, L 15: Fve = 0.8*4.454*29e6/200 = 516664.
    struct Case {
        double Sy, ratio, etaV;
    };
    const Case cases[] = {{2.0e6, 0.258332, 1.0}, {516664, 1.0, 0.53}, {258332, 2.0, 0.3}};
    for (const Case& k : cases) {
        const Allowables a = shellAllowables(cylinder(200, 1, 15, k.Sy));
        EXPECT_NEAR(a.Fve, 516664.0, 1e-4) << k.Sy;
        EXPECT_NEAR(a.FveSy, k.ratio, 1e-9) << k.Sy;
        EXPECT_NEAR(a.etaV, k.etaV, 1e-9) << k.Sy;
        EXPECT_NEAR(a.Fva, k.etaV * 516664.0 / 2, 1e-3) << k.Sy;
    }
}

TEST(DesignLoadAllowables, ColumnBucklingBySlenderness) {
    // Do 200, tc 1, Di 198: rg = 0.25*sqrt(200^2 + 198^2) = 70.35801; Fxa =
    // Fxa1 = 466*30000/(531*2) = 13163.842; lambda = (2.1 L/(pi rg)) sqrt(2 Fxa/29e6).
    struct Case {
        double L, KLuRg, lambda, Fca;
    };
    const Case cases[] = {
        {500, 14.92367, 0.143131, 0},          // short column: no Fca
        {3000, 89.54204, 0.858785, 10532.41},  // Fxa (1 - 0.74 (lambda - 0.15))^0.3
        {5000, 149.2367, 1.431308, 5654.562},  // 0.88 Fxa / lambda^2
        {8000, 238.7788, 2.290093, 0},         // K Lu/rg of 200 or more
    };
    for (const Case& k : cases) {
        const Allowables a = shellAllowables(cylinder(200, 1, k.L));
        EXPECT_NEAR(a.Fxa, 13163.842, 1e-3) << k.L;
        EXPECT_NEAR(a.KLuRg, k.KLuRg, 1e-4) << k.L;
        EXPECT_NEAR(a.lambdaC, k.lambda, 1e-6) << k.L;
        EXPECT_NEAR(a.Fca, k.Fca, 0.01) << k.L;
    }
}

TEST(DesignLoadAllowables, OutOfRoundness) {
    // Do 200, tc 1, L 3000: Rm 99.5; cn = min(2.28*99.5^0.54, 2.8) = 2.8;
    // beta = 0.38*99.5^0.044 = 0.465252; n = 2.8*(sqrt(99.5)*99.5/3000)^beta =
    // 1.673622; Sc = 2*99.5*sin(pi/(2n)) = 160.535; ec = 0.0165*(160.535/sqrt(99.5)
    // + 3.25)^1.069 = 0.391559 = e; Lc = 4 sqrt(99.5) = 39.8999.
    // u' = 29e6/99.5*(0.944 - |0.286 log10(0.0005*0.391559/0.199)|) = 24474.63;
    // (2*13163.842 - u')/2 = 926.525.
    const Shell s = cylinder(200, 1, 3000);
    const Allowables a = shellAllowables(s);
    Roundness r = outOfRoundness(s);
    EXPECT_DOUBLE_EQ(r.Rm, 99.5);
    EXPECT_DOUBLE_EQ(r.cn, 2.8);
    EXPECT_NEAR(r.betaN, 0.465252, 1e-6);
    EXPECT_NEAR(r.n, 1.673622, 1e-6);
    EXPECT_NEAR(r.Sc, 160.535, 1e-3);
    EXPECT_NEAR(r.ec, 0.391559, 1e-6);
    EXPECT_DOUBLE_EQ(r.e, r.ec);
    EXPECT_NEAR(r.Lc, 39.8999, 1e-4);
    roundnessStress(s, a, r);
    EXPECT_NEAR(r.uPrime, 24474.63, 0.01);
    EXPECT_NEAR(r.uAllowable, 926.525, 0.01);
}

// ---- External pressure: Kh, interactions, governing cases ----------------------

TEST(DesignLoadKh, SearchStopsBeyondTheChangeOfSignOrAfterSeventeenSteps) {
    struct Case {
        double m, B, Kh;
    };
    const Case cases[] = {
        {1, 1, 0.75},                      // g = 2.6a^2 - 1: -0.35 at 0.5, +0.4625 at 0.75
        {1, 2, 0.25},                      // g = 6.2a^2 - 1: +0.55 at 0.5, -0.6125 at 0.25
        {1, 1e-9, 1 - std::ldexp(1, -18)},  // g < 0 below 1: 17 steps up
        {1, 1e6, std::ldexp(1, -18)},       // g >= 0 down to 2^-18: 17 steps down
    };
    for (const Case& k : cases) EXPECT_DOUBLE_EQ(khSearch(k.m, k.B), k.Kh) << k.B;
}

// An allowables record for the interaction cases: lambda in the middle band,
// Fxa 1500, Fca 1000, Fba 2000, Fva 800, fh 100, fx 0; Fha 5000, Sy 30000,
// FS 2; C 0.2, m 1, Fe 100000.
struct Interaction {
    Shell s;
    Allowables a;
    HoopValues h;
    Interaction(double lambda) {
        s.Fha = 5000;
        s.Sy = 30000;
        s.FS = 2;
        a.lambdaFormed = true;
        a.lambdaC = lambda;
        a.Fxa = 1500;
        a.Fca = 1000;
        a.Fba = 2000;
        a.Fva = 800;
        a.fh = 100;
        h.C = 0.2;
        h.m = 1;
        h.Fe = 100000;
        h.cFormed = h.mFormed = h.feFormed = true;
    }
};

TEST(DesignLoadInteraction, FormsSwitchAtRhoOfTwoTenths) {
    const Interaction x(0.5);
    // fa 200, fb 100: q = 2, Fxha = [1/1500^2 - 0.2/(1500*5000*2) + 1/(5000*2)^2]^-1/2
    // = 1505.657 > Fca, so Fah = 1000 and rho_h = rho_c = 0.2.
    // B = 1*5000/2000 = 2.5; Kh: g = 8.75a^2 - 1 -> 0.25; Fbha = 1250 = Fhba.
    // Delta = 1/(1 - 2*200/1e5) = 1.004016. I2a = 0.2 + 8/9*1.004016*100/1250
    // = 0.271397; I4a = 0.2 + 8/9*1.004016*100/2000 = 0.244623.
    CaseBuckling b = caseBuckling(x.s, x.a, x.h, 200, 100, 0);
    EXPECT_NEAR(b.Fxha, 1505.657, 1e-3);
    EXPECT_DOUBLE_EQ(b.Fah, 1000);
    EXPECT_DOUBLE_EQ(b.fxt, 200);
    EXPECT_DOUBLE_EQ(b.Ks, 1);
    EXPECT_DOUBLE_EQ(b.Kh, 0.25);
    EXPECT_DOUBLE_EQ(b.Fbha, 1250);
    EXPECT_DOUBLE_EQ(b.Fhba, 1250);
    EXPECT_DOUBLE_EQ(b.rhoH, 0.2);
    EXPECT_NEAR(b.I2a, 0.271397, 1e-6);
    EXPECT_EQ(b.I2b, 0.0);
    EXPECT_NEAR(b.I4a, 0.244623, 1e-6);
    EXPECT_EQ(b.I4b, 0.0);
    EXPECT_EQ(b.Fvha, 0.0);  // no shear
    // fa 190: rho 0.19, Delta = 1/(1 - 0.0038) = 1.003815; I2b = 0.095 + 1.003815*0.08
    // = 0.175305; I4b = 0.095 + 1.003815*0.05 = 0.145191.
    b = caseBuckling(x.s, x.a, x.h, 190, 100, 0);
    EXPECT_NEAR(b.I2b, 0.175305, 1e-6);
    EXPECT_NEAR(b.I4b, 0.145191, 1e-6);
    EXPECT_EQ(b.I2a, 0.0);
    EXPECT_EQ(b.I4a, 0.0);
    // Shear 50: r 0.5, k = 800^2/(2*0.5*5000) = 128, Fvha = sqrt(128^2 + 800^2) - 128
    // = 682.1753, Fhva = 1364.3506, Ks = 1 - (50/800)^2 = 0.99609375.
    b = caseBuckling(x.s, x.a, x.h, 200, 0, 50);
    EXPECT_NEAR(b.Fvha, 682.1753, 1e-4);
    EXPECT_NEAR(b.Fhva, 1364.3506, 1e-4);
    EXPECT_DOUBLE_EQ(b.Ks, 0.99609375);
    // No bending: no Kh, Fbha, Fhba and no I2 form.
    EXPECT_EQ(b.Kh, 0.0);
    EXPECT_EQ(b.Fbha, 0.0);
    EXPECT_EQ(b.I2a + b.I2b, 0.0);
}

TEST(DesignLoadInteraction, ShortAndSlenderColumns) {
    // Short (lambda 0.1): fxt = fa + fx = 300, q = 3, Fah = Fxha = 1507.557;
    // I3 = (300/1500)^1.7 + 0 = 0.0648263; no I1 without bending.
    const Interaction shortColumn(0.1);
    const CaseBuckling b = caseBuckling(shortColumn.s, shortColumn.a, shortColumn.h, 300, 0, 0);
    EXPECT_NEAR(b.Fah, 1507.557, 1e-3);
    EXPECT_NEAR(b.I3, 0.0648263, 1e-7);
    EXPECT_EQ(b.I1, 0.0);
    EXPECT_EQ(b.rhoC, 0.0);
    // Above 1.2: no axial allowable and no interaction.
    const Interaction slender(1.3);
    const CaseBuckling c = caseBuckling(slender.s, slender.a, slender.h, 200, 100, 0);
    EXPECT_EQ(c.Fah + c.Fxha + c.fxt + c.q, 0.0);
    EXPECT_EQ(c.I1 + c.I2a + c.I2b + c.I3 + c.I4a + c.I4b + c.rhoH + c.rhoC, 0.0);
    EXPECT_GT(c.Fbha, 0.0);  // the bending allowable does not depend on lambda
}

TEST(DesignLoadGoverning, LastOfTheLargestNonZeroValues) {
    DESLOD = {};
    const float fah[8] = {0, 5, 7, 7, 3, 0, 0, 0};
    for (int j = 1; j <= 8; ++j) DESLOD.at(desword::Fah, 2, j) = fah[j - 1];
    DESLOD.at(desword::Fah, 1, 1) = 100.0f;  // column 1 does not count
    DESLOD.at(desword::Fvha, 2, 8) = -2.0f;  // a lone value, though negative
    DESLOD(desword::Governing + 1) = 6.0f;
    storeGoverningCases();
    EXPECT_EQ(DESLOD(desword::Governing), 4.0f);
    EXPECT_EQ(DESLOD(desword::Governing + 1), 6.0f);  // all 0: not set
    EXPECT_EQ(DESLOD(desword::Governing + 3), 8.0f);
}

}  // namespace design_loads_tests
}  // namespace pyrle
