// The kettle cone junction check end to end: a kettle AKU under the Division 2
// rules through EN, its junction pages against a hand calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/neighbour_records.h"
#include "output/page_emitter.h"
#include "support/field_record.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using Fields = std::vector<std::string>;

struct ConeSeen {
    std::string code;
    Fields fields;
};

class ConeJunctionRun : public test::JobRunTest {
protected:
    void SetUp() override {
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            // The junction pages are B_NP0052 to B_NP0071.
            if (code >= "B_NP0052" && code <= "B_NP0071") seen_.push_back({std::string(code), RecordFields(record)});
        });
        run(fs::path(PYRLE_TEST_JOBS_DIR) / "KETTLE2.RVT", "KETTL2");
        SetPageRecorder({});
    }
    Fields fieldsOf(std::string_view code) const {
        for (const ConeSeen& s : seen_)
            if (s.code == code) return s.fields;
        ADD_FAILURE() << "no record " << code;
        return {};
    }
    std::vector<ConeSeen> seen_;
};

// The run settles: cone with inside diameters 39 and 23 (OD - 2 x 0.5), no
// allowance on the cone, so RL = 19.5, RS = 11.5, tC = 0.5; the kettle
// cylinder tL = 0.375, the shell tS = 0.3125; alpha 30; P1 = 150, P2 = 0; no
// end loads; nu 0.3 for both.
//   Lmin = 2 SQRT(19.5*0.5/COS 30) + 1.4 SQRT(11.5*0.5/COS 30) = 6.71068 + 3.60742 = 10.3181
//   rho_L = 0.5/0.375 = 1.3333: 1/3 of the way from column 1.25 to 1.5,
//     A c1 = -3.113501 + (-3.140885 + 3.113501)/3 = -3.122629
//   H_L = SQRT(52) = 7.2111; Mp = -exp(P_A(ln 7.2111, ln 0.57735)) = -20.1617,
//   Qp = -6.73238, Mx = -0.791045, Qx = -0.251815
//   Ms = -20.1617*150*0.375^2 = -425.286; Q = -6.73238*150*0.375 = -378.697
//   beta = (2.73/(19.5^2*0.375^2))^0.25 = 0.475344; Ns = 150*19.5/2 = 1462.5
//   Ntheta = 2925 + 2*0.475344*19.5*(-378.697 + 0.475344*425.286) = -347.757
//   sm = 1462.5/0.375 = 3900; sb = 6*(-425.286)/0.140625 = -18145.55;
//   stm = -927.35; stb = 0.3*sb = -5443.67
// Small end: rho_S = 0.5/0.3125 = 1.6, RS/tS = 36.8, H_S = 6.0663;
//   Mp = exp(P_E(ln 36.8, ln 30)) = 10.9584, Qp = R_F(36.8, 30) = -3.99740,
//   Mx = R_G(6.0663, 0.57735) = 0.661770, Qx = P_H(ln 6.0663, ln 0.57735) = -0.247153
//   Ms = 10.9584*150*0.3125^2 = 160.523; Q = -3.9974*150*0.3125 = -187.378
//   beta = (2.73/(11.5^2*0.3125^2))^0.25 = 0.678058; Ns = 862.5
//   Ntheta = 1725 - 2*0.678058*11.5*(0.678058*160.523 - 187.378) = 2949.77
//   sm = 2760; sb = 6*160.523/0.09765625 = 9862.53; stm = 9439.25; stb = 2958.76
TEST_F(ConeJunctionRun, KettleJunctionPagesWorkedByHand) {
    ASSERT_FALSE(seen_.empty());
    EXPECT_EQ(seen_.front().code, "B_NP0052");
    EXPECT_EQ(seen_.size(), 25u);  // four, eight for the two cases, five, eight
    for (const std::string& m : host_.rec().messages) EXPECT_EQ(m.find("B_CONJCK"), std::string::npos) << m;

    EXPECT_EQ(fieldsOf("B_NP0052"), (Fields{"Kettle reducer", "19.5 in", "11.5 in", "0.375 in", "0.5 in", "10.3181 in",
                                            "13.875 in", "52", "1.333", "30"}));
    EXPECT_EQ(fieldsOf("B_NP0054").at(1), "-3.1226");
    EXPECT_EQ(fieldsOf("B_NP0055"), (Fields{"-20.162 lbf*in", "-6.732 lbf", "-0.791 lbf*in", "-0.252 lbf"}));
    const Fields forces = fieldsOf("B_NP0056");
    ASSERT_EQ(forces.size(), 32u);
    EXPECT_EQ(Fields(forces.begin(), forces.begin() + 7),
              (Fields{"150 psi", "-425.286", "lbf*in", "in", "-378.697", "lbf/in", "0.475"}));
    EXPECT_EQ(forces.at(26), "1462.5");
    EXPECT_EQ(forces.at(29), "-347.76");

    const std::string S15 = std::to_string(std::lround(1.5 * CMPGEO.cylinder(1).stress));
    const std::string S3 = std::to_string(std::lround(3.0 * CMPGEO.cylinder(1).stress));
    EXPECT_EQ(fieldsOf("B_NP0057"), (Fields{"psi", "3900", "3900", S15, "-18146", "-18146", "-14246", "-14246", S3,
                                            "22046", "22046", S3, "-927", "-927", S15, "-5444", "-5444", "-6371",
                                            "-6371", S3, "4516", "4516", S3}));
    EXPECT_EQ(fieldsOf("B_NP0063"), (Fields{"10.958 lbf*in", "-3.997 lbf", "0.662 lbf*in"}));
    EXPECT_EQ(fieldsOf("B_NP0064"), (Fields{"-0.247 lbf"}));
    EXPECT_EQ(fieldsOf("B_NP0066"), (Fields{"psi", "2760", "2760", S15, "9863", "9863", "12623", "12623", S3, "-7103",
                                            "-7103", S3, "9439", "9439", S15, "2959", "2959", "12398", "12398", S3,
                                            "6480", "6480", S3}));
}

}  // namespace
}  // namespace pyrle
