// E5 (the floating-head unit of E3 under ASME Division 2) through EN: both
// tubesheets get their report in "DetTubesheets", the lines print what the
// run stored, and the result keys are written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/job_run.h"
#include "support/report_rows.h"

namespace pyrle {
namespace {

class FloatingAsmeRun : public test::JobRunTest {
protected:
    // The number printed right after the first "label " that a number follows.
    static double valueAfter(const std::vector<std::string>& lines, const std::string& label) {
        for (const std::string& line : lines) {
            const std::string text = test::printedText(line);
            for (std::size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
                if (at > 0 && text[at - 1] != ' ') continue;
                const char* from = text.c_str() + at + label.size();
                char* end = nullptr;
                const double v = std::strtod(from, &end);
                if (end != from) return v;
            }
        }
        ADD_FAILURE() << "no line with " << label;
        return std::nan("");
    }
    static std::size_t count(const std::vector<std::string>& lines, const std::string& what) {
        std::size_t n = 0;
        for (const std::string& line : lines) n += test::printedText(line).find(what) != std::string::npos;
        return n;
    }
};

TEST_F(FloatingAsmeRun, BothTubesheetsPrintTheirStoredResults) {
    run(PYRLE_TEST_EXAMPLES_DIR "E5.RVT", "FLASE5");
    const std::vector<std::string> section =
        test::reportSection(test::readFile(dir_.path() / "FLASE5.RVO"), "DetTubesheets");
    ASSERT_FALSE(section.empty());
    EXPECT_EQ(count(section, "Fig. 4.18.11("), 1u);
    EXPECT_EQ(count(section, "Fig. 4.18.12("), 1u);

    // The front tubesheet's pages come first: its governing load case, its
    // effective ligament efficiency (R 1.13), the tubesheet thickness of the
    // job and Xa (R 1.62).
    EXPECT_DOUBLE_EQ(valueAfter(section, "Load case "), stored(15, 2, 59));
    EXPECT_NEAR(valueAfter(section, "mu* "), stored(15, 1, 13), 1e-4);
    EXPECT_NEAR(valueAfter(section, "h (job) "), cell(11, 4), 1e-4);
    const double xa = stored(15, 1, 62);
    EXPECT_NEAR(valueAfter(section, "Xa "), xa, 1e-3 * std::fabs(xa) + 1e-3);

    // Both calls write the keys of both sides.
    const std::string res = test::readFile(dir_.path() / "FLASE5.RES");
    for (const char* key : {"TubShthkminbend123Fr,", "TubShthkminbend123Re,"}) {
        std::size_t n = 0;
        for (std::size_t at = res.find(key); at != std::string::npos; at = res.find(key, at + 1)) ++n;
        EXPECT_EQ(n, 2u) << key;
    }
}

}  // namespace
}  // namespace pyrle
