// Design loads end to end: the example exchanger (ASME, horizontal, US units)
// with its design-load table run through EN; the keys of the result file and
// the design-load record the run leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/design_load_records.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

class DesignLoadRun : public test::JobRunTest {
protected:
    std::vector<double> numbers(const std::string& key) const {
        std::vector<double> v;
        for (const std::string& x : results_[key]) v.push_back(x.empty() ? 0.0 : std::stod(x));
        return v;
    }
};

TEST_F(DesignLoadRun, ExampleExchangerWithItsLoadTable) {
    run(PYRLE_TEST_EXAMPLES_DIR "E1.RVT", "DESLD1");
    // The tables as the job gives them (force rows 2 and 5, bending rows 3 and
    // 4, torsion row 5, shear rows 3 and 4), and the four names.
    EXPECT_EQ(numbers("DesignLoadBendMoment"), (std::vector<double>{0, 0, 50000, 80000}));
    EXPECT_EQ(numbers("DesignLoadForces"), (std::vector<double>{0, 2000, 0, 0, 1500}));
    EXPECT_EQ(numbers("DesignLoadTorsMoment"), (std::vector<double>{0, 0, 0, 0, 10000}));
    EXPECT_EQ(numbers("DesignLoadShearForces"), (std::vector<double>{0, 0, 300, 500}));
    const test::Elements names = results_["DesignLoadNames"];
    ASSERT_EQ(names.size(), 4u);
    EXPECT_NE(names[3].find("WIND"), std::string::npos);

    // Shell-side design pressure 150 psi; D the full weight, negative; the
    // moments as given (M5 = max(80000, 0.7*50000), M6 = max(0.75*80000,
    // 0.525*50000) = 60000); the section of the shell cylinder.
    EXPECT_FLOAT_EQ(DESLOD(desword::Pressure), 150.0f);
    EXPECT_GT(cell(123, 6), 0.0f);
    EXPECT_FLOAT_EQ(DESLOD(desword::ShellValues + 14), -cell(123, 6));
    EXPECT_FLOAT_EQ(DESLOD.at(desword::CaseMoment, 1, 5), 80000.0f);
    EXPECT_FLOAT_EQ(DESLOD.at(desword::CaseMoment, 1, 6), 60000.0f);
    EXPECT_FLOAT_EQ(DESLOD.at(desword::CaseForce, 1, 2), -cell(123, 6) + 2000.0f);
    EXPECT_FLOAT_EQ(DESLOD(desword::ShellValues + 4), cell(1, 3));
    EXPECT_FLOAT_EQ(DESLOD(desword::ShellValues + 8), cell(1, 4) - cell(1, 17));
    // Hoop stress of case 1 by its formula from the stored words: p/(E ln(Do/Di)).
    const double p = DESLOD.at(desword::CasePressure, 1, 1), E = DESLOD(desword::ShellValues + 7);
    const double Do = DESLOD(desword::ShellValues + 4), Di = DESLOD(desword::ShellValues + 6);
    ASSERT_GT(Di, 0.0);
    EXPECT_NEAR(DESLOD.at(desword::Hoop, 1, 1), p / (E * std::log(Do / Di)), 1e-3 * std::fabs(p / std::log(Do / Di)));
    // A governing case is marked for each sign; no external pressure, so
    // column 2 has no stresses.
    for (std::int64_t s = 1; s <= 2; ++s) {
        float marked = 0.0f;
        for (std::int64_t j = 1; j <= 8; ++j) marked += DESLOD.at(desword::Marks, s, 1, j);
        EXPECT_GT(marked, 0.0f) << s;
        EXPECT_EQ(DESLOD.at(desword::Equivalent, s, 2, 1), 0.0f) << s;
    }
    for (std::int64_t w = 1; w <= DESLOD.w.size(); ++w) EXPECT_TRUE(std::isfinite(DESLOD(w))) << w;
}

// The shell job of the test jobs with an external design pressure of 15 psi and
// a wind moment: column 2 is formed from the real shell values.
TEST_F(DesignLoadRun, ExternalPressureColumnOfARealShell) {
    test::TempDir source;
    test::writeShellsJobVariant(source.path(),
                                "\"DesignLoads\",\"\",\"\",\"1\",1799,2\r\n"
                                "\"ShellExtPress\",\"\",\"\",\"1\",9,15\r\n"
                                "\"DesignLoadBend4\",\"\",\"\",\"1\",2921,80000\r\n",
                                "DESIGN LOADS OUTSIDE", "DESLD2.RVT");
    run(source.path() / "in" / "DESLD2.RVT", "DESLD2");
    EXPECT_FLOAT_EQ(DESLOD(desword::ExternalPressure), -15.0f);
    // Case 1 of column 2 carries -15 psi: a compressive hoop stress; case 5
    // the wind moment as bending stress M/Z.
    EXPECT_FLOAT_EQ(DESLOD.at(desword::CasePressure, 2, 1), -15.0f);
    EXPECT_LT(DESLOD.at(desword::Hoop, 2, 1), 0.0f);
    const double Z = DESLOD(desword::Allowables + 1);
    ASSERT_GT(Z, 0.0);
    EXPECT_NEAR(DESLOD.at(desword::BendStress, 2, 5), 80000.0 / Z, 1e-3 * 80000.0 / Z);
    // fh = Do |Pe| / (2 tc) from the stored section.
    const double Do = DESLOD(desword::ShellValues + 4), tc = DESLOD(desword::ShellValues + 8);
    EXPECT_NEAR(DESLOD(desword::Allowables + 2), Do * 15.0 / (2.0 * tc), 1e-4 * Do * 15.0 / (2.0 * tc));
    EXPECT_GT(DESLOD(desword::Roundness + 12), 0.0f);  // Ey of the shell's external-pressure calculation
    for (std::int64_t s = 1; s <= 2; ++s) EXPECT_GT(DESLOD.at(desword::Equivalent, s, 2, 1), 0.0f) << s;
    for (std::int64_t w = 1; w <= DESLOD.w.size(); ++w) EXPECT_TRUE(std::isfinite(DESLOD(w))) << w;
}

}  // namespace
}  // namespace pyrle
