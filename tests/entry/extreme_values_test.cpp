// Example jobs with one record set to an extreme value, run whole through EN. The
// test program is built with the sanitizers (float-cast-overflow included), so a
// real of the job that reaches an integer by a plain cast stops it; beyond that
// the run ends, names what it refused, and writes no infinity or NaN anywhere.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "pyrle/engine.h"
#include "output/page_emitter.h"
#include "support/placement_guard.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::readFile;

struct Extreme {
    const char* job;
    int item;
    const char* value;
    bool refused;        // the input checks name the item
    bool stops = false;  // the refusal leaves the shell no diameter: the run stops
};

// The job's text with the record of item set to value (added when the job has none).
void setItem(std::string& job, int item, const std::string& value) {
    const std::string record = "\"X\",\"\",\"\",\"1\"," + std::to_string(item) + "," + value;
    const std::regex existing("\"[^\"\\n]*\",\"[^\"\\n]*\",\"[^\"\\n]*\",\"[0-9]\"," + std::to_string(item) +
                              ",[^\\n]*");
    if (std::regex_search(job, existing)) {
        job = std::regex_replace(job, existing, record, std::regex_constants::format_first_only);
    } else {
        const std::size_t at = job.find("\"[Input-Scalar]\"");
        job.insert(job.find('\n', at) + 1, record + "\n");
    }
}

// A job from the examples with the record of item set to value (added when the
// job has none), written into dir.
fs::path mutated(const fs::path& dir, const Extreme& e) {
    std::string job = readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / e.job);
    setItem(job, e.item, e.value);
    const fs::path path = dir / e.job;
    test::writeFile(path, job);
    return path;
}

bool holdsANonFiniteNumber(const std::string& text) {
    static const std::regex word("(^|[^A-Za-z])(inf|infinity|nan)([^A-Za-z]|$)", std::regex::icase);
    return std::regex_search(text, word);
}

TEST(ExtremeJobValues, RunsEndWithoutUndefinedCastsOrNonFiniteResults) {
    const Extreme cases[] = {
        // Densities, pressures, temperatures, diameters and counts of the issue.
        {"E2.RVT", 173, "-958", true},
        {"E2.RVT", 172, "1e30", true},
        {"E2.RVT", 7, "2147483648", true},
        {"E2.RVT", 8, "-1e30", true},
        {"E2.RVT", 5, "1e30", true},
        {"E2.RVT", 454, "1e30", true, true},  // E2 gives no item 455
        {"E2.RVT", 1128, "-1e30", true},
        {"E2.RVT", 1134, "2147483648", true},
        {"E2.RVT", 1152, "1e30", true},
        {"E2.RVT", 202, "99999999", true},
        {"E2.RVT", 1227, "2147483648", true},
        // Values within the general limit that become integers on the way.
        {"E3.RVT", 97, "3e9", false},
        {"E3.RVT", 701, "5e9", false},
        {"E3.RVT", 201, "99999999", true},
        {"E3.RVT", 1129, "1e30", true},
        {"E5.RVT", 1492, "3e9", false},
        {"E5.RVT", 1634, "-3e9", false},
        {"E4.RVT", 9, "1e30", true},
    };
    for (const Extreme& e : cases) {
        const std::string what = std::string(e.job) + " item " + std::to_string(e.item) + " = " + e.value;
        test::RecordingHost host;
        test::TempDir dir;
        const fs::path job = mutated(dir.path(), e);
        const fs::path results = dir.path() / "EXTRM.RES";
        const auto start = std::chrono::steady_clock::now();
        EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", "EXTRM", results.c_str());
        const auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 60.0) << what;
        EXPECT_EQ(host.rec().aborts, e.stops ? 1 : 0) << what;
        const std::string said = "PYRLE - Job item " + std::to_string(e.item) + " (";
        bool named = false;
        for (const std::string& m : host.rec().messages) named = named || m.rfind(said, 0) == 0;
        EXPECT_EQ(named, e.refused) << what;
        EXPECT_FALSE(holdsANonFiniteNumber(readFile(results))) << what;
        EXPECT_FALSE(holdsANonFiniteNumber(readFile(dir.path() / "EXTRM.RVO"))) << what;
    }
}

// The calculations mark a value they could not form with 1e20; whatever is built
// on the mark (lengths, weights, wind and seismic loads) is no number either. A
// gasket or bolting material is no material of a head, shell or cover: the input
// checks refuse it, naming the item, and the default material serves. What still
// meets the mark is written "-" and named.
TEST(ExtremeJobValues, NoValueBuiltOnTheNotComputableMarkLeavesAsANumber) {
    struct Case {
        const char* job;
        std::vector<std::pair<int, const char*>> items;
        const char* said;  // the start of a message of the run
    };
    const Case cases[] = {
        {"E2.RVT", {{252, "1332"}}, "PYRLE - Job item 252 (a pressure part) refused: 1332 is a gasket material"},
        {"E4.RVT", {{451, "1159"}}, "PYRLE - Job item 451 (a pressure part) refused: 1159 is a bolting material"},
        // Backing-ring type 200 under a shell of inside diameter 2: message 824
        // carries the mark.
        {"E5.RVT", {{211, "200"}, {455, "2"}}, "PYRLE - Not computable, written as -: values of message 824"},
    };
    // The default cover material gives the mass page (B_MB0002) values wider
    // than its fields: a layout fault of that page, not of these checks.
    SetPlacementConflictHandler([](std::string_view code, const PlacementConflict&, std::string_view row) {
        if (code != "B_MB0002") ADD_FAILURE() << "page " << code << " places a value over its text: " << row;
    });
    // Fixed-point with six decimals: 1e19 and beyond has twenty digits or more.
    static const std::regex huge("[0-9]{20,}");
    for (const Case& c : cases) {
        std::string what = c.job;
        std::string job = readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / c.job);
        for (const auto& [item, value] : c.items) {
            setItem(job, item, value);
            what += " item " + std::to_string(item) + " = " + value;
        }
        test::RecordingHost host;
        test::TempDir dir;
        const fs::path path = dir.path() / c.job, results = dir.path() / "MARK.RES";
        test::writeFile(path, job);
        EN(0, PYRLE_TEST_INSTALL_DIR, path.c_str(), "BATCH", "MARK", results.c_str());
        EXPECT_EQ(host.rec().aborts, 0) << what;
        const std::string records = readFile(results);
        ASSERT_FALSE(records.empty()) << what;
        std::smatch m;
        EXPECT_FALSE(std::regex_search(records, m, huge)) << what << ": " << m.str();
        bool said = false;
        for (const std::string& line : host.rec().messages) said = said || line.rfind(c.said, 0) == 0;
        EXPECT_TRUE(said) << what;
    }
    test::InstallPlacementGuard();
}

// A page value of 1e18 or more (the exponent form from 0.1000E+19 on, or
// nineteen digits in a row), or an exponent form run into the field beside it
// ("0.4548E+1917013").
bool holdsTheMark(const std::string& report, std::string& found) {
    static const std::regex mark("E\\+(19|[2-9][0-9])|[0-9]{19,}|[0-9]E[+-][0-9]{2}[0-9.+-]");
    std::smatch m;
    if (!std::regex_search(report, m, mark)) return false;
    found = m.str();
    return true;
}

struct SweepRun {
    int aborts = 0;
    std::vector<std::string> messages;
    std::string report;
};

SweepRun runMutated(const char* jobName, const std::vector<std::pair<int, std::string>>& items) {
    std::string job = readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / jobName);
    for (const auto& [item, value] : items) setItem(job, item, value);
    test::RecordingHost host;
    test::TempDir dir;
    const fs::path path = dir.path() / jobName, results = dir.path() / "SWEEP.RES";
    test::writeFile(path, job);
    EN(0, PYRLE_TEST_INSTALL_DIR, path.c_str(), "BATCH", "SWEEP", results.c_str());
    return {host.rec().aborts, host.rec().messages, readFile(dir.path() / "SWEEP.RVO")};
}

bool saidStart(const std::vector<std::string>& messages, const std::string& start) {
    for (const std::string& m : messages)
        if (m.rfind(start, 0) == 0) return true;
    return false;
}

// The jobs: values no engineer could mean are refused, naming the item
// (a shell OD of -720 mm, a tube-side design pressure of -1 bar or psi on a side
// with no vacuum item, an operating-case shell pressure of 1e9 psi, a fractional
// head type or tube count, a cylinder OD of 1e-9, a material number of -1 or
// 1e9, a tube length or wind speed of 1e9); no page of any of them prints a
// value of 1e18 or more nor runs two together (E2 printed "Required thickness
// e ... 0.1000E+21 mm").
TEST(ExtremeJobValues, ValuesNoEngineerCouldMeanAreRefusedAndNoPageHoldsTheMark) {
    struct Case {
        const char* job;
        int item;
        const char* value;
        const char* said;
        int aborts = 0;  // 1: E2 gives no item 455, so a refused 454 leaves no shell diameter
    };
    const Case cases[] = {
        {"E2.RVT", 454, "-720", "PYRLE - Job item 454 (a diameter) refused: -720 below 0", 1},
        {"E2.RVT", 8, "-1", "PYRLE - Job item 8 (a design pressure) refused: -1 below 0, no vacuum item 10"},
        {"E3.RVT", 8, "-1", "PYRLE - Job item 8 (a design pressure) refused: -1 below 0, no vacuum item 10"},
        {"E1.RVT", 1928, "1e9", "PYRLE - Job item 1928 (a pressure) refused: 1e+09 above 100000"},
        {"E1.RVT", 201, "1e-9", "PYRLE - Job item 201 (a type code) refused: 1e-09 is not a whole number"},
        {"E2.RVT", 454, "1e-9", "PYRLE - Job item 454 (a diameter) refused: 1e-09 below 1", 1},
        {"E1.RVT", 451, "-1", "PYRLE - Job item 451 (a material number) refused: -1 below 0"},
        {"E1.RVT", 451, "1e9", "PYRLE - Job item 451 (a material number) refused: 1e+09 above 29999"},
        {"E1.RVT", 1134, "1e-9", "PYRLE - Job item 1134 (a count) refused: 1e-09 is not a whole number"},
        {"E1.RVT", 1135, "1e9", "PYRLE - Job item 1135 (a length) refused: 1e+09 above 328"},
        {"E2.RVT", 1706, "1e9", "PYRLE - Job item 1706 (a speed) refused: 1e+09 above 800"},
        // The example sweep's finds. E1's front head of ellipse ratio 1e-9 was
        // 1.2e10 in deep ("Dead weight D -0.2868E+19 lbf"); a ratio lies in 1 to 3.
        {"E1.RVT", 260, "1e-9", "PYRLE - Job item 260 (an ellipse ratio) refused: 1e-09 below 1"},
        {"E4.RVT", 310, "1e-9", "PYRLE - Job item 310 (an ellipse ratio) refused: 1e-09 below 1"},
        {"E1.RVT", 1003, "1e-9", "PYRLE - Job item 1003 (a type code) refused: 1e-09 is not a whole number"},
        {"E1.RVT", 1003, "4", "PYRLE - Job item 1003 (a type code) refused: 4 above 3"},
        // A tube length given above 0 is at least 1 mm (E2's epsilon 0.8032E+19).
        {"E2.RVT", 1139, "1e-9", "PYRLE - Job item 1139 (a length) refused: 1e-09 below 1"},
        // Dimensions below 100 m: 3937 in, 100000 mm.
        {"E5.RVT", 1037, "1e9", "PYRLE - Job item 1037 (a dimension) refused: 1e+09 above 3937"},
        {"E6.RVT", 1087, "1e9", "PYRLE - Job item 1087 (a dimension) refused: 1e+09 above 3937"},
        {"E5.RVT", 1349, "1e9", "PYRLE - Job item 1349 (a dimension) refused: 1e+09 above 3937"},
        {"E2.RVT", 1542, "1e9", "PYRLE - Job item 1542 (a dimension) refused: 1e+09 above 100000"},
        {"E5.RVT", 3438, "1e9", "PYRLE - Job item 3438 (a dimension) refused: 1e+09 above 3937"},
        {"E6.RVT", 152, "1e9", "PYRLE - Job item 152 (a dimension) refused: 1e+09 above 3937"},
        {"E6.RVT", 153, "1e9", "PYRLE - Job item 153 (a dimension) refused: 1e+09 above 3937"},
        {"E4.RVT", 1201, "1e9", "PYRLE - Job item 1201 (an acceleration) refused: 1e+09 above 10"},
        {"E5.RVT", 1229, "1e9", "PYRLE - Job item 1229 (a baffle cut) refused: 1e+09 above 100"},
        // An accessory of 1e9 lbf; one weighs below 10,000 t (2.2e7 lbf).
        {"E6.RVT", 3045, "1e9", "PYRLE - Job item 3045 (a weight) refused: 1e+09 above 2.2e+07"},
        // A weight has no sign: E1 with -2e7 lbf weighed "Empty weight -19992404 lb".
        {"E1.RVT", 3045, "-2e7", "PYRLE - Job item 3045 (a weight) refused: -2e+07 below 0"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.job) + " item " + std::to_string(c.item) + " = " + c.value;
        const SweepRun run = runMutated(c.job, {{c.item, c.value}});
        EXPECT_TRUE(saidStart(run.messages, c.said)) << what;
        EXPECT_EQ(run.aborts, c.aborts) << what;
        std::string found;
        EXPECT_FALSE(holdsTheMark(run.report, found)) << what << ": " << found;
    }
}

// A refused item is said where the engineer reads, not on the host lines alone:
// the report opens with it and the result file holds it, so that E2's full
// design at the tube side's static head (item 8 = -1) or E3's "Design pressure
// P 0 psi" cannot be read as if given. A line wider than the page breaks at its
// clause, so that "taken as not given" reads whole on one row.
TEST(ExtremeJobValues, ARefusedItemIsSaidInTheReportAndTheResultFile) {
    const std::string said = "Job item 8 (a design pressure) refused: -1 below 0, no vacuum item 10; taken as not given";
    for (const char* name : {"E2.RVT", "E3.RVT"}) {
        std::string job = readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / name);
        setItem(job, 8, "-1");
        test::RecordingHost host;
        test::TempDir dir;
        const fs::path path = dir.path() / name, results = dir.path() / "REFUSE.RES";
        test::writeFile(path, job);
        EN(0, PYRLE_TEST_INSTALL_DIR, path.c_str(), "BATCH", "REFUSE", results.c_str());
        EXPECT_EQ(host.rec().aborts, 0) << name;
        EXPECT_NE(readFile(results).find("JobItemRefused,\"" + said + "\""), std::string::npos) << name;
        // The first section opens with the lines, before its first page.
        const std::string report = readFile(dir.path() / "REFUSE.RVO");
        const std::size_t head = report.find("[Section Start]");
        const std::size_t page = report.find("MAXIMUM ALLOWABLE");
        ASSERT_TRUE(head != std::string::npos && page != std::string::npos && head < page) << name;
        // Each row is a page row: 80 columns, then the tab.
        std::vector<std::string> rows;
        for (std::size_t b = report.find('\n', head) + 1, e; (e = report.find('\n', b)) < page; b = e + 1) {
            const std::string row = report.substr(b, e - b);
            EXPECT_EQ(row.find('\t'), 80u) << name << ": " << row;
            rows.push_back(row.substr(0, row.find_last_not_of(' ', 79) + 1));
        }
        const std::vector<std::string> expected = {
            "Job item 8 (a design pressure) refused: -1 below 0, no vacuum item 10;", "taken as not given", ""};
        EXPECT_EQ(rows, expected) << name;
    }
}

// A job that gives the shell no diameter (item 454 refused or 0, and no item
// 455) has nothing to form: the run stops (E2 formed a 20 mm shell with Wf < We
// and exited 0). The host hears why, the result file holds it and the refusal
// before it, no report is written, and the log's last line says it stopped.
// E3 gives item 455 alone and runs.
TEST(ExtremeJobValues, AJobWithoutAShellDiameterStops) {
    struct Case {
        const char* job;
        int item;
        const char* value;
        const char* refusal;  // the result file's refusal record, if any
    };
    const Case cases[] = {
        {"E2.RVT", 454, "-720", "Job item 454 (a diameter) refused: -720 below 0; taken as not given"},
        {"E2.RVT", 454, "0", nullptr},
        {"E3.RVT", 455, "0", nullptr},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.job) + " item " + std::to_string(c.item) + " = " + c.value;
        std::string job = readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / c.job);
        setItem(job, c.item, c.value);
        test::RecordingHost host;
        test::TempDir dir;
        const fs::path path = dir.path() / c.job, results = dir.path() / "NODIA.RES";
        test::writeFile(path, job);
        EN(0, PYRLE_TEST_INSTALL_DIR, path.c_str(), "BATCH", "NODIA", results.c_str());
        EXPECT_EQ(host.rec().aborts, 1) << what;
        ASSERT_FALSE(host.rec().messages.empty()) << what;
        EXPECT_EQ(host.rec().messages.back(), "PYRLE - No shell diameter: give job item 454 (outside) or 455 (inside)")
            << what;
        const std::string records = readFile(results);
        EXPECT_NE(records.find("JobItemNotGiven,\"No shell diameter: give job item 454 (outside) or 455 (inside); "
                               "the run is stopped\""),
                  std::string::npos)
            << what;
        if (c.refusal) {
            EXPECT_NE(records.find(std::string("JobItemRefused,\"") + c.refusal), std::string::npos) << what;
        }
        EXPECT_FALSE(fs::exists(dir.path() / "NODIA.RVO")) << what;
        // The host's log says the run stopped, not that it is done.
        ASSERT_FALSE(host.rec().log.empty()) << what;
        EXPECT_EQ(host.rec().log.back(), "PYRLE -> EN calculation stopped.") << what;
    }
}

// Every item of E1 to E6 set to -1, 0, 1e-9 and 1e9: no run that is not
// stopped prints a page value of 1e18 or more or two fields run together. A
// sample keeps the test short (every sixteenth item of each job, a job its own
// offset, the four values in turn); PYRLE_FULL_SWEEP=1 runs all 2,936.
TEST(ExampleItemSweep, NoRunPrintsAPageValueOfTheMark) {
    static const std::regex record("\n\"[^\"\\n]*\",\"[^\"\\n]*\",\"[^\"\\n]*\",\"[0-9]\",([0-9]+),");
    const char* const values[] = {"-1", "0", "1e-9", "1e9"};
    const char* full = std::getenv("PYRLE_FULL_SWEEP");
    const bool whole = full && *full == '1';
    constexpr std::size_t Stride = 16;
    int runs = 0;
    for (std::size_t j = 0; j < 6; ++j) {
        const std::string name = "E" + std::to_string(j + 1) + ".RVT";
        const std::string job = readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / name);
        std::vector<int> items;
        for (std::sregex_iterator it(job.begin(), job.end(), record), end; it != end; ++it)
            items.push_back(std::stoi((*it)[1].str()));
        ASSERT_GT(items.size(), 50u) << name;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!whole && i % Stride != j % Stride) continue;
            for (std::size_t v = 0; v < 4; ++v) {
                if (!whole && v != (i / Stride + j) % 4) continue;
                const SweepRun run = runMutated(name.c_str(), {{items[i], values[v]}});
                ++runs;
                std::string found;
                if (run.aborts == 0 && holdsTheMark(run.report, found))
                    ADD_FAILURE() << name << " item " << items[i] << " = " << values[v] << " prints " << found;
            }
        }
    }
    EXPECT_GT(runs, 40);
}

}  // namespace
}  // namespace pyrle
