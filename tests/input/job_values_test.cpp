// The job's values against what an engineer could mean: a value beyond its limit
// is named to the host with its item and taken as not given; a value within it
// stays, given-flag and all. Limits as documented in job_values.cpp.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/input.h"
#include "data/run_reset.h"
#include "data/words.h"
#include "input/input.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

class JobValues : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunRecords();
        ResetJobValueChecks();
    }
    // A job of the unit system with one item set (and flagged as given), checked.
    void check(float system, int n, float v) {
        ResetRunRecords();
        ResetJobValueChecks();
        host_.rec().messages.clear();
        INPARR(in::UnitSystemAsked) = system;
        INPARR(n) = v;
        INPFLG(n) = 1.0f;
        CheckJobValues();
    }
    test::RecordingHost host_;
};

TEST_F(JobValues, ValuesBeyondTheirLimitsAreRefusedWithTheirItem) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float system;
        int item;
        float value;
        const char* said;  // empty: the value stays
    };
    const Case cases[] = {
        // Densities: above 0 when given, at most 25000 kg/m3 (1560 lb/ft3).
        {2, 173, -958.0f, "PYRLE - Job item 173 (a density) refused: -958 below 0"},
        {2, 173, 958.0f, ""},
        {2, 172, 25000.0f, ""},
        {2, 172, 25001.0f, "PYRLE - Job item 172 (a density) refused: 25001 above 25000"},
        {1, 174, 1561.0f, "PYRLE - Job item 174 (a density) refused: 1561 above 1560"},
        // Pressures: within 100000 psi, 6895 bar, 7031 kgf/cm2, either sign.
        {1, 7, 2147483648.0f, "PYRLE - Job item 7 (a pressure) refused: 2.14748e+09 above 100000"},
        {1, 7, 100000.0f, ""},
        {1, 9, -100000.0f, ""},
        {2, 8, 6895.0f, ""},
        {2, 8, 6896.0f, "PYRLE - Job item 8 (a pressure) refused: 6896 above 6895"},
        {3, 11, 7032.0f, "PYRLE - Job item 11 (a pressure) refused: 7032 above 7031"},
        {1, 1675, -1e30f, "PYRLE - Job item 1675 (a pressure) refused: -1e+30 below -100000"},
        // Temperatures: from absolute zero to 1500 C (2732 F).
        {1, 5, -459.67f, ""},
        {1, 5, -460.0f, "PYRLE - Job item 5 (a temperature) refused: -460 below -459.67"},
        {2, 6, 1500.0f, ""},
        {2, 6, inf, "PYRLE - Job item 6 (a temperature) refused: inf above 1500"},
        {2, 1009, -274.0f, "PYRLE - Job item 1009 (a temperature) refused: -274 below -273.15"},
        // Dimensions: below 100 m (3937 in).
        {1, 454, 1e30f, "PYRLE - Job item 454 (a dimension) refused: 1e+30 above 3937"},
        {1, 454, 3937.0f, ""},
        {2, 1128, 100000.0f, ""},
        {2, 1139, 100001.0f, "PYRLE - Job item 1139 (a dimension) refused: 100001 above 100000"},
        {1, 13, -1.0f, ""},  // a corrosion allowance given as zero
        // Counts within the tables, type codes of the tables.
        {1, 1134, 160000.0f, ""},
        {1, 1134, -3.0f, "PYRLE - Job item 1134 (a count) refused: -3 below 0"},
        {1, 1152, 17.0f, "PYRLE - Job item 1152 (a count) refused: 17 above 16"},
        {1, 201, 99999999.0f, "PYRLE - Job item 201 (a type code) refused: 1e+08 above 5"},
        {1, 202, 8.0f, ""},
        {1, 1, 4.0f, "PYRLE - Job item 1 (a type code) refused: 4 above 3"},
        // Any other item: a magnitude of 1e10 at most, the empty-element mark, no NaN.
        {1, 3831, 2.0e9f, ""},
        {1, 3831, -2.0e10f, "PYRLE - Job item 3831 (a value) refused: -2e+10 below -1e+10"},
        {1, 2246, MissingValue, ""},
        {1, 2910, std::numeric_limits<float>::quiet_NaN(),
         "PYRLE - Job item 2910 (a value) refused: nan is not a number"},
    };
    for (const Case& c : cases) {
        check(c.system, c.item, c.value);
        const std::string what = "item " + std::to_string(c.item) + " = " + std::to_string(c.value);
        if (std::string(c.said).empty()) {
            EXPECT_TRUE(host_.rec().messages.empty()) << what;
            EXPECT_EQ(INPFLG(c.item), 1.0f) << what;
            EXPECT_EQ(INPARR(c.item), c.value) << what;
        } else {
            EXPECT_EQ(host_.rec().messages, std::vector<std::string>{c.said}) << what;
            EXPECT_EQ(INPARR(c.item), 0.0f) << what;
            EXPECT_EQ(INPFLG(c.item), 0.0f) << what;
        }
    }
}

TEST_F(JobValues, ARefusedItemIsNamedOncePerRun) {
    // The change codes put their value back on every set-up pass.
    INPARR(in::ShellDesignPressure) = 1e30f;
    CheckJobValues();
    INPARR(in::ShellDesignPressure) = 1e30f;
    CheckJobValues();
    EXPECT_EQ(host_.rec().messages.size(), 1u);
    EXPECT_EQ(INPARR(in::ShellDesignPressure), 0.0f);
    ResetJobValueChecks();
    INPARR(in::ShellDesignPressure) = 1e30f;
    CheckJobValues();
    EXPECT_EQ(host_.rec().messages.size(), 2u);
}

}  // namespace
}  // namespace pyrle
