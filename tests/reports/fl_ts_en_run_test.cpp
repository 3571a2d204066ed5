// The EN floating-tubesheet pages of a whole run: examples/E3.RVT (AES under
// ASME Division 1, so the EN writers) through EN prints the front and the rear
// tubesheet's code pages, each titled, with its own figure, its own tube pages
// and shear rows, and the tube buckling allowable it checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/page_emitter.h"
#include "support/field_record.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

using Emitted = test::EmittedRecord;

class FloatingEnRun : public test::JobRunTest {};

TEST_F(FloatingEnRun, FrontAndRearPagesOfTheFloatingHeadExample) {
    std::vector<Emitted> emitted;
    SetPageRecorder([&](std::string_view, std::string_view code, std::string_view record) {
        const std::string c(code);
        if (c.substr(0, 4) != "B_EN") return;
        const int n = std::stoi(c.substr(4));
        if (n >= 57 && n <= 72) emitted.push_back(Emitted{c, RecordFields(record)});
    });
    run(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT", "FLENE3");
    SetPageRecorder({});

    // Two reports, each opened by B_EN0057, each with its tube and joint pages
    // and B_EN0070.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < emitted.size(); ++i)
        if (emitted[i].code == "B_EN0057") starts.push_back(i);
    ASSERT_EQ(starts.size(), 2u);
    const auto find = [&](std::size_t from, std::size_t to, const char* code) -> const Emitted* {
        for (std::size_t i = from; i < to; ++i)
            if (emitted[i].code == code) return &emitted[i];
        return nullptr;
    };
    const std::size_t ends[2] = {starts[1], emitted.size()};
    for (std::size_t n = 0; n < 2; ++n)
        for (const char* code : {"B_EN0058", "B_EN0062", "B_EN0063", "B_EN0064", "B_EN0067", "B_EN0068",
                                 "B_EN0069", "B_EN0070"})
            EXPECT_NE(find(starts[n], ends[n], code), nullptr) << code << (n == 0 ? " front" : " rear");

    // sigma t,bk of the tubes by EN 13445-3 13.9 (dt 0.75, et 0.083, di
    // 0.584, span 27.4286, Et 27808428, Rp 22258): sigma_e = pi^2 Et (0.5625 +
    // 0.341056)/(16 x 27.4286^2) = 20601.74, x = sqrt(20601.74/22258) =
    // 0.962075, eta = 0.206 x (1 - 0.2 x) = 0.1600532. Case 1 (Pt 300):
    // sigma_p = -300 x 0.341056/0.221444 = -462.0437, m = 22258 - 508.2480 =
    // 21749.75, (1 + eta) m/sigma_e = 1.224696, sigma t,bk = (-508.2480 +
    // 21749.75/1.581101)/1.1 = 12043.49; case 2 (Ps 150): sigma_p 381.0218,
    // 12906.97; case 3 (Ps 150, Pt 300): sigma_p -81.02184, 12519.26. Both
    // plates hold the same tubes under the same pressures. The inputs are
    // printed rounded (Rp to 1 psi moves sigma t,bk by 0.5 psi): within 1.
    const Emitted* frontBuckling = find(starts[0], ends[0], "B_EN0064");
    const Emitted* rearBuckling = find(starts[1], ends[1], "B_EN0064");
    ASSERT_NE(frontBuckling, nullptr);
    ASSERT_NE(rearBuckling, nullptr);
    const auto number = [](const std::string& field) { return std::stod(field); };
    EXPECT_NEAR(number(frontBuckling->fields[4]), 12043.49, 1.0) << frontBuckling->fields[4];
    EXPECT_NEAR(number(rearBuckling->fields[4]), 12043.49, 1.0) << rearBuckling->fields[4];
    EXPECT_EQ(frontBuckling->fields[5], "OK");  // |sigma t,i| 4097 within it
    const Emitted* frontTubes = find(starts[0], ends[0], "B_EN0070");
    ASSERT_NE(frontTubes, nullptr);
    ASSERT_EQ(frontTubes->fields.size(), 39u);
    EXPECT_NEAR(number(frontTubes->fields[18]), 12043.49, 1.0);
    EXPECT_NEAR(number(frontTubes->fields[19]), 12906.97, 1.0);
    EXPECT_NEAR(number(frontTubes->fields[20]), 12519.26, 1.0);
    // The export carries what the run checked, each plate's governing case 1.
    std::size_t exported = 0;
    const std::string records = test::readFile(dir_.path() / "FLENE3.RES");
    for (std::size_t at = records.find("\nTubSh_Sigma_to_Max_Comp,"); at != std::string::npos;
         at = records.find("\nTubSh_Sigma_to_Max_Comp,", at + 1)) {
        EXPECT_NEAR(std::stod(records.substr(at + 25)), 12043.49, 0.5);
        ++exported;
    }
    EXPECT_EQ(exported, 2u);
    // The bending thickness holds the bending stress on the diameter the
    // stress takes (D0 27.25 front, 24.25 rear), Pe negative or not: with
    // sigma = 1.5 Fm Pe (D/h')^2/mu*, h = h' sqrt(|sigma|/sigma_a) + h'g:
    // front 1.625 x sqrt(21080/39980) + 0.125 = 1.3050 (2 ao = 23.375 gave
    // 1.1372), rear, at the bottom of its recess too (0.1875 less ct 0.0625),
    // 1.625 x sqrt(17882/39980) + 0.125 = 1.2118.
    std::vector<double> controls;
    for (std::size_t at = records.find("\nTubSh_h_Control,"); at != std::string::npos;
         at = records.find("\nTubSh_h_Control,", at + 1))
        controls.push_back(std::stod(records.substr(at + 17)));
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_NEAR(controls[0], 1.3050, 0.0005);
    EXPECT_NEAR(controls[1], 1.2118, 0.0005);

    // The rear plate's shear in its table, as on its page: tau = Pe/(4 mu)
    // (Do/h) = 300/(4 x 0.25) x 23.375/1.75 = 4007.1 against 0.8 x 19989 =
    // 15991.2, hs = h'g + 23.375 x 300/(4 x 0.25 x 15991.2) = 0.125 + 0.4385 =
    // 0.5635 (the rear's groove as the front's, two passes or not).
    const Emitted* rearTable = find(starts[1], ends[1], "B_EN0069");
    ASSERT_NE(rearTable, nullptr);
    ASSERT_EQ(rearTable->fields.size(), 45u);
    EXPECT_EQ(rearTable->fields[29], "4007");
    EXPECT_EQ(rearTable->fields[32], "15991");
    EXPECT_EQ(rearTable->fields[35], "OK");
    EXPECT_EQ(rearTable->fields[38], "0.5635");
    EXPECT_EQ(emitted[starts[0]].fields[1].rfind("Fig. 13.6.1-2(", 0), 0u) << emitted[starts[0]].fields[1];
    EXPECT_EQ(emitted[starts[1]].fields[1].rfind("Fig. 13.6.1-3(", 0), 0u) << emitted[starts[1]].fields[1];

    const std::string report = test::readFile(dir_.path() / "FLENE3.RVO");
    std::size_t titles = 0;
    for (std::size_t at = report.find("FLOATING TUBESHEET - EN 13445-3 CLAUSE 13.6"); at != std::string::npos;
         at = report.find("FLOATING TUBESHEET - EN 13445-3 CLAUSE 13.6", at + 1))
        ++titles;
    EXPECT_EQ(titles, 2u);
    // The tube factors named by value: the outer row's chart factor T2(Xa,
    // 0) is the larger (Xa 3.7876: 2.778 + 0.938 x 0.163 = 2.9309), the inner
    // tubes' T3(Xa, 0) the smaller (-0.608 - 0.9587 x 0.1 = -0.7039).
    EXPECT_NE(report.find("Ft,max of the outer row ........... 2.9309"), std::string::npos);
    EXPECT_NE(report.find("Ft,min of the inner tubes ......... -0.7039"), std::string::npos);
}

}  // namespace
}  // namespace pyrle
