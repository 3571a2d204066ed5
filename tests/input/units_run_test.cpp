// A change line "MEAS" naming another unit system than the job's is refused:
// the input items that later steps read in the job's units are not converted,
// so a switched run would read them in the wrong units. The job runs in its
// own units and the host is told. tests/jobs/MEAS2.RVT is examples/E1.RVT (TEMA
// BEM, US customary) with the change line "MEAS 2" in place of its own; E2
// (SI) is run with "MEAS 1" added to its change lines. Read back: the Master
// Array (scratch file 63), the run settings (69) and the result record file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/property_records.h"
#include "output/line_composer.h"
#include "platform/files.h"
#include "pyrle/engine.h"
#include "support/recording_host.h"
#include "support/result_records.h"
#include "support/scratch_bytes.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::f32;
using test::readFile;

fs::path scratch(const std::string& output, int unit) {
    fs::path dir = files::tempFolder();
    if (fs::is_directory(dir / "RVOXTEMP")) dir /= "RVOXTEMP";
    return dir / (output + std::to_string(unit) + ".TMP");
}

class MeasRun : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path job = fs::path(PYRLE_TEST_JOBS_DIR) / "MEAS2.RVT";
        fs::copy_file(job, dir_.path() / job.filename(), fs::copy_options::overwrite_existing);
        for (int unit : {63, 69}) fs::remove(scratch("MEASRN", unit));
        const fs::path results = dir_.path() / "MEASRN.RES";
        EN(0, PYRLE_TEST_INSTALL_DIR, (dir_.path() / job.filename()).c_str(), "BATCH", "MEASRN", results.c_str());
        ASSERT_EQ(host_.rec().aborts, 0);
        results_ = readFile(results);
        f63_ = readFile(scratch("MEASRN", 63));
        f69_ = readFile(scratch("MEASRN", 69));
        ASSERT_EQ(test::frames(f63_), std::vector<std::uint32_t>{25200});
        ASSERT_EQ(test::frames(f69_), std::vector<std::uint32_t>{2416});
    }
    // MASTARR(j, k) behind the 400 characters of the heading lines.
    float cell(int j, int k) const {
        return f32(f63_, 4 + 400 + 800 * static_cast<std::size_t>(k - 1) + 4 * static_cast<std::size_t>(j - 1));
    }
    float word(int w) const { return f32(f69_, 4 + 4 * static_cast<std::size_t>(w - 1)); }
    double result(const std::string& key) const {
        const test::Elements e = test::Records(results_)[key];
        return e.size() == 1 ? std::stod(e[0]) : std::nan("");
    }

    test::RecordingHost host_;
    test::TempDir dir_;
    std::string results_, f63_, f69_;
};

constexpr char Refused2[] = "PYRLE - Change line 1: code MEAS 2 not applied: the job runs in its own units";

TEST_F(MeasRun, AUsJobStaysInUsUnits) {
    struct Cell {
        int j, k;
        float value;
    };
    const Cell cells[] = {
        {124, 4, 1.0f},                   // UNITSY
        {1, 3, 24.0f}, {123, 9, 24.0f},   // shell 24 in
        {38, 3, 0.75f}, {38, 7, 192.0f},  // tubes 3/4 in, 192 in
        {124, 5, 350.0f}, {125, 5, 250.0f},
    };
    for (const Cell& c : cells) EXPECT_FLOAT_EQ(cell(c.j, c.k), c.value) << "MASTARR(" << c.j << "," << c.k << ")";
    EXPECT_EQ(word(11), 1.0f);
    EXPECT_EQ(word(95), 1.0f);
    EXPECT_EQ(word(100), 1.0f);
    EXPECT_EQ(word(1), 0.0625f);
    EXPECT_DOUBLE_EQ(result("DesTempSS"), 350.0);
    EXPECT_DOUBLE_EQ(result("CorAllowSS"), 0.125);
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{Refused2});
}

// E2 with "MEAS 1" gives E2's results: tubesheet, MAWP table and all.
TEST(MeasRefused, AnSiJobGivesItsOwnResults) {
    const fs::path job = fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E2.RVT";
    std::string text = readFile(job);
    const std::string changes = "\"Changes\",\"\",\"\",\"0\",18001,1\n\"SHTH 10\",\"\",0";
    const std::size_t at = text.find(changes);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, changes.size(), "\"Changes\",\"\",\"\",\"0\",18001,2\n\"SHTH 10\",\"\",0\n\"MEAS 1\",\"\",0");

    test::TempDir dir;
    const auto run = [&dir](const std::string& name, const std::string& content, test::RecordingHost& host) {
        const fs::path rvt = dir.path() / (name + ".RVT");
        std::ofstream(rvt, std::ios::binary) << content;
        const fs::path results = dir.path() / (name + ".RES");
        EN(0, PYRLE_TEST_INSTALL_DIR, rvt.c_str(), "BATCH", name.c_str(), results.c_str());
        EXPECT_EQ(host.rec().aborts, 0);
        return readFile(results);
    };
    std::string plain, switched;
    {
        test::RecordingHost host;
        plain = run("E2PLN", readFile(job), host);
        EXPECT_TRUE(host.rec().messages.empty());
    }
    {
        test::RecordingHost host;
        switched = run("E2MEAS", text, host);
        EXPECT_EQ(host.rec().messages,
                  std::vector<std::string>{"PYRLE - Change line 2: code MEAS 1 not applied: the job runs in its own units"});
    }
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(test::Records(switched)["MAWPSumShl"], test::Records(plain)["MAWPSumShl"]);
    EXPECT_EQ(test::Records(switched)["ArMAWPDesignAll"], test::Records(plain)["ArMAWPDesignAll"]);
    EXPECT_EQ(switched, plain);
}

// E2 given in US units (tests/jobs/E2US.RVT, converted by hand) under design
// code 4: the European ambient of 20 C is 68 F on every row of the MAWP table
// that has one (cylinders, covers, tubesheet, tubes, nozzles, pads, nozzle
// flanges and their bolting).
TEST(EnAmbient, SixtyEightFahrenheitInAUsJob) {
    test::RecordingHost host;
    test::TempDir dir;
    const fs::path job = dir.path() / "E2US.RVT";
    fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / "E2US.RVT", job);
    const fs::path results = dir.path() / "E2US.RES";
    EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", "E2US", results.c_str());
    ASSERT_EQ(host.rec().aborts, 0);
    int rows = 0;
    for (int j = 1; j <= 200; ++j) {
        if (MAWPTAB(j, 4) == 0.0f) continue;
        ++rows;
        EXPECT_EQ(MAWPTAB(j, 4), 68.0f) << "component " << j;
    }
    EXPECT_GT(rows, 20);
    const test::Elements ambient = test::Records(readFile(results))["ArMAWPAmbTemp"];
    ASSERT_FALSE(ambient.empty());
    for (const std::string& t : ambient) EXPECT_DOUBLE_EQ(std::stod(t), 68.0);
}

}  // namespace
}  // namespace pyrle

// E1 (US units) and E2 (SI units) with only input item 2 changed: 2 CODAP, 3
// AD-Merkblatt. Each job runs once; the rows read the report's lines and hold
// values worked by hand from the job's input and the material tables.
namespace pyrle {
namespace national_codes {

namespace fs = std::filesystem;

// The report's lines without the placement columns behind the tab.
std::vector<std::string> ncReportLines(const fs::path& report) {
    std::vector<std::string> lines;
    std::istringstream in(test::readFile(report));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line.substr(0, line.find('\t')));
    }
    return lines;
}

struct NcRun {
    std::vector<std::string> lines;
    std::vector<std::string> results;  // the result record file's lines
    std::vector<std::string> host;     // what the host heard
    int aborts = 0;
};

// A job's text with the value of one input line replaced (the line starts
// with line; its value is the one character after it).
std::string ncEdited(std::string text, const std::string& line, char value) {
    const std::size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) text[at + line.size()] = value;
    return text;
}

// One run of a job's text under name, kept for the run's tests.
const NcRun& ncRunText(const std::string& name, const std::function<std::string()>& text) {
    static std::map<std::string, NcRun> runs;
    static test::TempDir dir;
    if (const auto it = runs.find(name); it != runs.end()) return it->second;
    const fs::path job = dir.path() / (name + ".RVT");
    std::ofstream(job, std::ios::binary) << text();
    const fs::path results = dir.path() / (name + ".RES");
    test::RecordingHost host;
    EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", name.c_str(), results.c_str());
    NcRun& r = runs[name];
    r.aborts = host.rec().aborts;
    r.lines = ncReportLines(dir.path() / (name + ".RVO"));
    r.results = ncReportLines(results);
    r.host = host.rec().messages;
    OUTUNI(1);  // the composer as a fresh process has it, not in the SI job's units
    return r;
}

// "E1C3": examples/E1.RVT with design code 3.
const NcRun& ncRun(const std::string& name) {
    return ncRunText(name, [&name] {
        return ncEdited(test::readFile(fs::path(PYRLE_TEST_EXAMPLES_DIR) / (name.substr(0, 2) + ".RVT")),
                        "\"DesignCode\",\"\",\"\",\"1\",2,", name[3]);
    });
}

// The numbers on the first line after the line holding anchor that starts with
// caption (the caption's own digits left out; a unit's count, as the 2 of N/mm2).
std::vector<double> ncNumbers(const NcRun& r, const std::string& anchor, const std::string& caption) {
    std::size_t i = 0;
    while (i < r.lines.size() && r.lines[i].find(anchor) == std::string::npos) ++i;
    for (; i < r.lines.size(); ++i) {
        if (r.lines[i].rfind(caption, 0) != 0) continue;
        std::vector<double> v;
        const std::string rest = r.lines[i].substr(caption.size());
        const char* p = rest.c_str();
        while (*p) {
            if ((*p >= '0' && *p <= '9') || ((*p == '-' || *p == '.') && p[1] >= '0' && p[1] <= '9')) {
                char* end = nullptr;
                v.push_back(std::strtod(p, &end));
                p = end;
            } else {
                ++p;
            }
        }
        return v;
    }
    return {};
}

struct NcRow {
    const char* what;
    const char* job;
    const char* anchor;
    const char* caption;
    std::size_t index;  // which number of the line
    double expected;
    double tolerance;
};

void ncCheck(const NcRow& row) {
    SCOPED_TRACE(std::string(row.job) + ": " + row.what);
    const NcRun& r = ncRun(row.job);
    EXPECT_EQ(r.aborts, 0);
    const std::vector<double> v = ncNumbers(r, row.anchor, row.caption);
    ASSERT_GT(v.size(), row.index) << row.caption;
    EXPECT_NEAR(v[row.index], row.expected, row.tolerance) << row.caption;
}

// Design stress under AD-Merkblatt: f = K/S, S = 1.5 for rolled and forged
// steels. SA-516 70 K at 350 F = 33,039 psi (table 181), at 135 C (E2) 225 N/mm2;
// SA-105 (the E1 body flanges) K = 32,433 psi at 350 F.
TEST(NationalCodes, AdDesignStressIsKOverS) {
    const NcRow rows[] = {
        // 33039 / 1.5 = 22026
        {"shell f", "E1C3", "Shell cylinder", "Nominal design stress f", 0, 22026.0, 0.5},
        // 2 f z e / Dm = 2 x 22026 x 0.85 x 0.375 / 23.625 = 594.37
        {"shell MAWP", "E1C3", "Shell cylinder", "Maximum allowable pressure (MAWP)", 0, 594.4, 0.05},
        // 225 / 1.5 = 150
        {"shell f", "E2C3", "Shell cylinder", "Nominal design stress f", 0, 150.0, 0.01},
        // 32433 / 1.5 = 21622; the hub's limit 1.5 f = 32433
        {"front flange f", "E1C3", "Front head flange", "Allowable stress f (design)", 0, 21622.0, 0.5},
        {"front flange hub limit", "E1C3", "Front head flange", "Hub stress SH (x fs)", 1, 32433.0, 1.0},
        // the thick-walled joint's limits 3 f and 1.5 f: 66078, 33039
        {"joint limit 3f", "E1C3", "THICK-WALLED EXPANSION JOINT", "  limit", 0, 66078.0, 1.0},
        {"joint limit 1.5f", "E1C3", "THICK-WALLED EXPANSION JOINT", "  limit", 1, 33039.0, 1.0},
        // the tubesheet's allowable stays the one K/S
        {"tubesheet S", "E1C3", "Front tubesheet - TEMA RCB-7", "Tubesheet allowable stress", 0, 22026.0, 0.5},
        // CODAP keeps min(Rp0.2/1.5, Rm/2.4): SA-516 70, min(33039/1.5, 70000/2.4) = 22026
        {"CODAP shell f", "E1C2", "Shell cylinder", "Nominal design stress f", 0, 22026.0, 0.5},
    };
    for (const NcRow& row : rows) ncCheck(row);
}

// A fixed tubesheet under AD-Merkblatt in US units takes the job's pressures
// (150 + 0.68 static head, 300 + 0.86). Tube side, full thickness without a
// joint, by the page's geometry terms (none of them hangs on the pressure):
// P't = Pt (1 + 0.4 J K (1.5 + ft)) / (1 + J K Fq)
//     = 300.86 (1 + 0.4 x 0.5595 x 2.2627) / (1 + 0.5595 x 2.4040) = 193.26;
// bolting, from the front head flange's moment M 161,937 lbf in:
// PBt = 6.2 M / (F^2 G^3) = 6.2 x 161937 / (0.9884^2 x 23^3) = 84.47;
// bending on the page's P = (Pd + P't + PBt) / 2 = (1416.9 + 193.26 + 84.47) / 2
// = 847.3 (Pd 1416.9 from the page's factors, its delta L on the 70 F
// reference), the front plate's own case:
// T = F G / 3 sqrt(P / (eta S)) = 0.98839 x 23 / 3 x sqrt(847.3 / (0.41952 x 22026))
//   = 2.2946 in, rounded up to 2.3125 in.
TEST(NationalCodes, AdFixedTubesheetAtTheJobsPressures) {
    const NcRow rows[] = {
        {"shell-side P", "E1C3", "Front tubesheet - TEMA RCB-7", "Design pressure Ps, Pt", 0, 150.68, 0.005},
        {"tube-side P", "E1C3", "Front tubesheet - TEMA RCB-7", "Design pressure Ps, Pt", 1, 300.86, 0.005},
        {"P't", "E1C3", "Tube side pressure, J = 0", "P't", 0, 193.3, 0.1},
        {"PBt", "E1C3", "Bolting pressures", "PBt", 0, 84.5, 0.1},
        {"bending, tube side", "E1C3", "Front tubesheet - TEMA RCB-7", "Req. bending, tube-side P", 0, 2.2946, 0.0006},
        {"required", "E1C3", "Front tubesheet - TEMA RCB-7", "Required thickness, rounded up", 0, 2.3125, 1e-9},
    };
    for (const NcRow& row : rows) ncCheck(row);
}

// AD-Merkblatt in SI units: the job's 12 bar enter every formula as 1.2 N/mm2.
// Shell (E2): De 720 mm, 10 mm less c 1.5875 = 8.4125 mm, f = 225/1.5 = 150, z 0.85:
// e = P De / (2 f z + P) = 1.2 x 720 / (255 + 1.2) = 3.372 mm;
// MAWP = 2 f z e / (De - e) = 255 x 8.4125 / 711.5875 = 3.0147 N/mm2 = 30.15 bar.
TEST(NationalCodes, AdPressuresInNPerMm2) {
    const NcRow rows[] = {
        {"P", "E2C3", "Shell cylinder", "Design pressure P", 0, 1.2, 1e-9},
        {"required e", "E2C3", "Shell cylinder", "Required thickness e", 0, 3.37, 0.005},
        {"MAWP", "E2C3", "Shell cylinder", "Maximum allowable pressure (MAWP)", 0, 3.015, 0.0005},
        // An AD report has no MAWP summary table: the shell's own rating.
        {"rating in bar", "E2C3", "Shell cylinder", "Rating at design", 0, 30.15, 0.005},
        // CODAP gives the same shell: f = min(Rp0.2/1.5, Rm/2.4) = min(225/1.5, 485/2.4) = 150
        {"CODAP MAWP in bar", "E2C2", "REQUIRED THICKNESS - CYLINDER", "MAWP of the summary table at design",
         0, 30.15, 0.005},
    };
    for (const NcRow& row : rows) ncCheck(row);
}

// CODAP body flange (E2's front cover flange, SA-105, 150 C): the hub's limit on
// the design allowable, 1.5 x 146 = 219 (not 1.5 x f(20 C) = 248); the arms from
// the bore the page prints, B 723, g0 6.41 and its weld (under CODAP the slip-on
// is type 16: leg 0.7 x 6.41/0.707 = 6.35 -> 7 mm, g1 = 13.41), C = B + 2 g1 +
// 2R = 723 + 26.82 + 47.625 = 797.45 -> 798, hG = (798 - 756.28)/2 = 20.86.
// Type 16 is a loose ring without a hub, built as its joint design takes it:
// hD = (C - B)/2 = 37.50, hT = (hD + hG)/2 = 29.18;
// 5/8 in bolts: root diameter 0.5069 in = 12.88 mm, minimum spacing 1.5 in = 38.10 mm.
TEST(NationalCodes, CodapFlangeOnTheDesignAllowable) {
    const NcRow rows[] = {
        {"hub limit", "E2C2", "Front cover flange        Ring", "Hub stress SH (x fs)", 2, 219.0, 0.5},
        {"f design", "E2C2", "Front cover flange        Ring", "Allowable stress f (design)", 0, 146.0, 0.5},
        {"hD", "E2C2", "Front cover flange        Ring", "hD = (C-B)/2", 0, 37.50, 0.006},
        {"hT", "E2C2", "Front cover flange        Ring", "hT ..", 0, 29.18, 0.01},
        {"root diameter", "E2C2", "Front cover flange        Ring", "Bolt diameter at the root", 0, 12.88, 0.005},
        {"minimum spacing", "E2C2", "Front cover flange        Ring", "Bolt spacing", 1, 38.10, 0.005},
    };
    for (const NcRow& row : rows) ncCheck(row);
}

// The first line after the line holding anchor that starts with caption.
std::string ncLine(const NcRun& r, const std::string& anchor, const std::string& caption) {
    std::size_t i = 0;
    while (i < r.lines.size() && r.lines[i].find(anchor) == std::string::npos) ++i;
    for (; i < r.lines.size(); ++i)
        if (r.lines[i].rfind(caption, 0) == 0) return r.lines[i];
    return {};
}

int ncCount(const std::string& line, const std::string& word) {
    int n = 0;
    for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) ++n;
    return n;
}

// E2 is a U-tube unit of TEMA class 4: under CODAP and AD-Merkblatt no rule
// checks its plate (neither code's U-tube rule is built, TEMA's is not applied),
// so where a rating would stand the report says "not checked", never "N/A" (a
// flange's word) or a bare "-", and no side is said to reach its pressure.
TEST(NationalCodes, AUTubePlateNoRuleChecksIsSaidNotChecked) {
    struct Row {
        const char* job;
        const char* anchor;
        const char* caption;
        const char* word;
        int count;
    };
    const Row rows[] = {
        // the summary row: design and ambient MAWP
        {"E2C2", "MAWP) BY COMPONENT", "Front tubesheet          S", "not checked", 2},
        {"E2C2", "MAWP) BY COMPONENT", "Front tubesheet          S", "N/A", 0},
        {"E2C2", "MAWP) BY COMPONENT", "not checked: no rule of the design code", "not checked", 1},
        {"E2C2", "Design P        MAWP design", "Shell side .......", "reached", 0},
        {"E2C2", "Design P        MAWP design", "Tube side ........", "not checked", 1},
        // the plate's own page: both sides, and why
        {"E2C2", "MAWP BY SIDE", "Shell side .......", "not checked", 2},
        {"E2C2", "MAWP BY SIDE", "Tube side ........", "not checked", 2},
        {"E2C2", "MAWP BY SIDE", "not checked:", "U-tube plate rule of CODAP; TEMA rules not applied", 1},
        // an AD report has no MAWP summary table: the plate's rows are its ratings
        {"E2C3", "RATING BY SIDE", "Tube side ........", "not checked", 2},
        {"E2C3", "RATING BY SIDE", "not checked:", "U-tube plate rule of AD-Merkblatt; TEMA rules not applied",
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.job) + ": " + row.caption);
        const NcRun& r = ncRun(row.job);
        const std::string line = ncLine(r, row.anchor, row.caption);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(ncCount(line, row.word), row.count) << line;
    }
    // The tube side's design pressure stands on the page: the job's 16 bar plus its
    // static head 0.55 bar = 16.55 bar.
    const std::vector<double> tube = ncNumbers(ncRun("E2C3"), "RATING BY SIDE", "Tube side ........");
    ASSERT_FALSE(tube.empty());
    EXPECT_NEAR(tube[0], 16.55, 0.01);
}

// E1 under CODAP designs its expansion joint as a U-shaped bellows. C1 = q/(2w)
// = 0.7/2 = 0.35 and C2 = 0.2934 lie in the band 0.2 to 0.4, whose 0.4 curves
// (and CP2, C1 above 0.3) the installed coefficient file does not hold: Cp,
// Cf and Cd have no value. What is formed from the terms stands; what needs a
// missing coefficient prints "-", and its check is not met, naming the rows.
// Ply: t + c = 0.175 in with c = 0.125, so t = 0.05 and n t = 1 x 0.05 = 0.05;
// tp = t sqrt(Db'/Dm) = 0.05 sqrt(23/24.05) = 0.048896;
// S3 = P w / (2 n tp) = 150.68 x 1 / (2 x 0.048896) = 1540.8 psi.
TEST(NationalCodes, CodapBellowsFormsWhatItsCoefficientsAllow) {
    const NcRun& r = ncRun("E1C2");
    const std::string anchor = "BELLOWS EXPANSION JOINT";
    const std::vector<double> ply = ncNumbers(r, anchor, "Ply thickness with allowance, corroded");
    ASSERT_EQ(ply.size(), 2u);
    EXPECT_NEAR(ply[0], 0.175, 1e-9);
    EXPECT_NEAR(ply[1], 0.05, 1e-9);
    const std::vector<double> nt = ncNumbers(r, anchor, "Total ply thickness");
    ASSERT_FALSE(nt.empty());
    EXPECT_NEAR(nt[0], 0.05, 1e-9);
    const std::vector<double> s3 = ncNumbers(r, anchor, "MERIDIONAL MEMBRANE STRESS DUE TO PRESSURE  S3");
    ASSERT_FALSE(s3.empty());
    EXPECT_NEAR(s3[0], 1540.8, 1.0);

    struct Row {
        const char* caption;
        const char* says;
    };
    const Row rows[] = {
        {"MERIDIONAL BENDING STRESS DUE TO PRESSURE   S4       -", ""},
        {"Meridional stress                           S3 + S4", "not met: Cp missing"},
        {"Allowable pressure, column instability      Psc      -", ""},
        {"                                            Psc    =", "not met: Cf missing"},
        {"                                            Psi    =", "not met: Cp missing"},
        {"Total stress range                          St       -", ""},
        {"Allowable number of cycles                  Nalw", "not met: Cp,Cf,Cd missing"},
        {"Axial spring rate                           Kb       -", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        const std::string line = ncLine(r, anchor, row.caption);
        ASSERT_FALSE(line.empty());
        if (*row.says != '\0') {
            EXPECT_EQ(ncCount(line, row.says), 1) << line;
        }
        EXPECT_EQ(ncCount(line, " 0 "), 0) << line;
    }
}

// CODAP and AD-Merkblatt build no fixed tubesheet rule and no shell load
// combination of their own: the pages say whose rule they carry out (TEMA's
// plate, ASME VIII's combinations), never an ASME division the job did not ask.
TEST(NationalCodes, PagesNameTheRuleTheyFollow) {
    const struct {
        const char* job;
        const char* anchor;
        const char* caption;
        const char* says;
        const char* never;
    } rows[] = {
        {"E1C2", "[Section Start] DetTubesheets", "Front tubesheet - TEMA RCB-7", "TEMA RCB-7 rules, used under CODAP", "DIV"},
        {"E1C3", "[Section Start] DetTubesheets", "Front tubesheet - TEMA RCB-7", "TEMA RCB-7 rules, used under AD-Merkblatt", "DIV"},
        {"E1C2", "DESIGN LOADS AND BUCKLING OF THE SHELL", "                          ASME Section VIII",
         "rules (CODAP job)", "DIV1"},
        {"E1C3", "DESIGN LOADS AND BUCKLING OF THE SHELL", "                          ASME Section VIII",
         "rules (AD job)", "DIV1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.job) + ": " + row.says);
        const std::string line = ncLine(ncRun(row.job), row.anchor, row.caption);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(ncCount(line, row.says), 1) << line;
        EXPECT_EQ(ncCount(line, row.never), 0) << line;
    }
}

// The TEMA fixed-tubesheet stress page under CODAP and AD-Merkblatt prints
// each stress with its allowable and ends each column's check in its verdict,
// formed from the two values printed. The shell allowable is the job's own
// design stress of SA-516 70 at 350 F: Rp0.2/1.5 = K/1.5 = 33,039/1.5 =
// 22,026 psi under both codes (the CODAP Rm/2.4 = 70,343/2.4 = 29,310 psi does
// not govern).
TEST(NationalCodes, TemaStressPageEndsEachCheckInItsVerdict) {
    for (const char* job : {"E1C2", "E1C3"}) {
        SCOPED_TRACE(job);
        const NcRun& r = ncRun(job);
        std::size_t i = 0;
        while (i < r.lines.size() && r.lines[i].find("[Section Start] DetTubesheets") == std::string::npos) ++i;
        while (i < r.lines.size() && r.lines[i].rfind("Shell tensile", 0) != 0) ++i;
        ASSERT_LT(i + 11, r.lines.size());
        int checks = 0;
        for (std::size_t k = i; k < i + 12; k += 3) {
            const bool compressive = r.lines[k].find("compressive") != std::string::npos;
            std::istringstream stress(r.lines[k].substr(30)), limit(r.lines[k + 1].substr(30)),
                verdicts(r.lines[k + 2].substr(30));
            ASSERT_EQ(r.lines[k + 2].rfind("  verdict", 0), 0u) << r.lines[k + 2];
            for (int c = 0; c < 4; ++c) {
                std::string s, l, v;
                stress >> s;
                limit >> l;
                verdicts >> v;
                // A case not worked (E1C2's joint has no spring rate): its
                // check is not made, and fails.
                if (s == "-") {
                    EXPECT_EQ(v, "FAIL") << r.lines[k];
                } else {
                    const double x = std::stod(s), lim = std::stod(l);
                    EXPECT_EQ(v, (compressive ? -x : x) <= lim ? "OK" : "FAIL")
                        << r.lines[k] << " / " << r.lines[k + 1];
                }
                ++checks;
            }
        }
        EXPECT_EQ(checks, 16);
        EXPECT_EQ(ncNumbers(r, "[Section Start] DetTubesheets", "  allowable S"),
                  (std::vector<double>{22026, 22026, 22026, 22026}));
    }
}

// E4 builds no expansion joint: the joint's passes are never formed, so the
// TEMA summary's joint columns are no case. Each verdict row ends its two
// columns of the unit as built in OK or FAIL and its joint columns in "no
// joint", never a bare "-"; the stresses above them print "-" (nothing formed
// them), not 0. E1 has its joint: four verdicts.
TEST(NationalCodes, TemaJointColumnsOfAUnitWithoutJointSaySo) {
    const auto trimmed = [](std::string line) {
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
    };
    const auto endsWith = [](const std::string& line, const std::string& tail) {
        return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (const char* job : {"E4C1", "E4C2", "E4C3", "E1C1"}) {
        SCOPED_TRACE(job);
        const bool joint = std::string(job) == "E1C1";
        const NcRun& r = ncRun(job);
        std::size_t i = 0;
        while (i < r.lines.size() && r.lines[i].find("[Section Start] DetTubesheets") == std::string::npos) ++i;
        int verdictRows = 0;
        for (; i < r.lines.size(); ++i) {
            const std::string line = trimmed(r.lines[i]);
            // The summary's verdict rows stand under their limit or stress
            // (the expansion joint's pages have rows of their own).
            const std::string above = i > 0 ? r.lines[i - 1] : std::string();
            const bool summaryRow = above.rfind("  allowable S", 0) == 0 ||
                                    above.rfind("  compressive allowable", 0) == 0 ||
                                    above.rfind("  tube allowable St", 0) == 0 ||
                                    above.rfind("Tensile stress", 0) == 0 || above.rfind("Compressive stress", 0) == 0;
            const bool verdicts = (line.rfind("  verdict", 0) == 0 && summaryRow) ||
                                  line.rfind("That plate against required", 0) == 0;
            const bool stresses = line.rfind("Shell tensile", 0) == 0 || line.rfind("Shell compressive", 0) == 0 ||
                                  line.rfind("Tube tensile", 0) == 0 || line.rfind("Tube compressive", 0) == 0 ||
                                  line.rfind("Diameter of the case", 0) == 0;
            if (stresses) {
                EXPECT_EQ(endsWith(line, "         -         -"), !joint) << line;
            }
            if (!verdicts) continue;
            ++verdictRows;
            std::istringstream words(line.substr(30));
            std::vector<std::string> w;
            for (std::string x; words >> x;) w.push_back(x);
            if (line.rfind("That plate", 0) == 0 && !joint) {
                // the plate built where another rule set it thicker (the code
                // rule's 3.625 in, under code 1), else the TEMA rules' own
                ASSERT_EQ(w.size(), 6u) << line;
                EXPECT_EQ(w[0] + " " + w[1], std::string(job) == "E4C1" ? "OK OK" : "computed computed") << line;
                EXPECT_EQ(w[4] + " " + w[5], "no joint") << line;
                continue;
            }
            if (line.rfind("That plate", 0) == 0) {
                // E1 gives no plate: each case says its plate is the computed one
                EXPECT_EQ(w, std::vector<std::string>(4, "computed")) << line;
                continue;
            }
            ASSERT_EQ(w.size(), joint ? 4u : 6u) << line;
            for (std::size_t c = 0; c < 2; ++c) EXPECT_TRUE(w[c] == "OK" || w[c] == "FAIL") << line;
            if (joint) {
                for (std::size_t c = 2; c < 4; ++c) EXPECT_TRUE(w[c] == "OK" || w[c] == "FAIL") << line;
            } else {
                EXPECT_EQ(w[2] + " " + w[3], "no joint") << line;
                EXPECT_EQ(w[4] + " " + w[5], "no joint") << line;
            }
        }
        // Front and rear: B_MB0019's plate row, four on the stress page, two
        // on each of the shell and tube stress pages.
        EXPECT_EQ(verdictRows, 2 * (1 + 4 + 2 + 2));
    }
}

// The shell's longitudinal stress of each case, tensile and compressive on
// their own rows, each against its own allowable: fs' = (Do - ts)/(4 ts) times
// the largest positive combination (those with Pd counted at half) and the
// most negative one. E4 front, its TEMA rules checking the code's 3.625 in
// plate (TemaPlateRatedNewAtTheBottomOfItsGroove works its Fq and Pd), P't
// 222.59 / 224.74, so Pt - P't = 308.61 - P't:
//   full, ts 0.5:      fs' = 23.5/2 = 11.75; combinations 86.02, 80.48,
//     -1590.90, 166.50, -1504.88, -1510.42, -1424.40: tensile 166.50 x 11.75
//     = 1956.3 against 20015 OK; compressive -1590.90 x 11.75 = -18693.1
//     against 16140: FAIL (Pd from the page's rounded terms: within 1.2 psi);
//   corroded, ts 0.375: fs' = 23.625/1.5 = 15.75; 83.88, 79.05, -1290.95,
//     162.93, -1207.07, -1211.90, -1128.02: tensile 162.93 x 15.75 = 2566.1;
//     compressive -1290.95 x 15.75 = -20332.4 against 15640: FAIL.
// (The tensile row printed the compressive magnitude, 17087 and 18029.)
TEST(NationalCodes, TemaShellTensileRowHoldsTheTensileStress) {
    const NcRow rows[] = {
        {"full", "E4C1", "Front tubesheet", "Shell tensile", 0, 1956.3, 0.7},
        {"corroded", "E4C1", "Front tubesheet", "Shell tensile", 1, 2566.1, 0.9},
        {"full", "E4C1", "Front tubesheet", "Shell compressive", 0, -18693.1, 1.2},
        {"corroded", "E4C1", "Front tubesheet", "Shell compressive", 1, -20332.4, 1.2},
        {"shell stress page, full", "E4C1", "Shell allowable S,", "Tensile stress", 0, 1956.3, 0.7},
        {"shell stress page, corroded", "E4C1", "Shell allowable S,", "Tensile stress", 1, 2566.1, 0.9},
    };
    for (const NcRow& row : rows) ncCheck(row);
    const NcRun& r = ncRun("E4C1");
    EXPECT_EQ(ncLine(r, "Front tubesheet", "Shell tensile").find("17087"), std::string::npos);
}

// The tube joints carry the loads of the cases the plate is designed for,
// W = fq pi G^2 m / (4 N), m = max(|T|, |S|, |T - S|) of the case, N 368:
//   E1 (code 1), joint's corroded case: fq 3.1938, G 23.25, T 213.5, S -106.5,
//     m = 320.0: 3.1938 x 3.1416 x 540.5625 x 320.0 / 1472 = 1179.1 lbf;
//   E1 under CODAP the joint has no spring rate, its cases are not worked,
//     those without it stand, corroded: front fq 2.8091, T 108.1, S 32.9,
//     m 108.1: 2.8091 x 3.1416 x 540.5625 x 108.1 / 1472 = 350.3 lbf; rear
//     fq 2.8649, T 107.7: 356.0 lbf (the full cases give 265). The joint's
//     cases would set W and were not worked: no type passes on 350 lbf (type
//     7, 0.5 At St = 0.5 x 0.1739 x 15071 = 1310.5 lbf, would), each fails,
//     and the job's joint check posts 136 and 340.
TEST(NationalCodes, TubeJointsCarryTheLoadOfTheCasesThatSetThePlate) {
    const struct {
        const char* job;
        double front, rear;
        const char* cases;
    } rows[] = {{"E1C1", 1179.1, 1179.1, "the larger of its cases with expansion joint"},
                {"E1C2", 350.3, 356.0, "the larger of its cases without joint (joint cases not worked)"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.job);
        const NcRun& r = ncRun(row.job);
        std::size_t i = 0;
        while (i < r.lines.size() && r.lines[i].find("[Section Start] DetTubesheets") == std::string::npos) ++i;
        int plates = 0;
        const std::string caption = "Largest joint load per tube W";
        for (; i + 1 < r.lines.size(); ++i) {
            if (r.lines[i].rfind(caption, 0) != 0) continue;
            const double W = plates++ == 0 ? row.front : row.rear;
            EXPECT_NEAR(std::strtod(r.lines[i].c_str() + caption.size(), nullptr), W, 1.0) << r.lines[i];
            EXPECT_NE(r.lines[i + 1].find(row.cases), std::string::npos) << r.lines[i + 1];
        }
        EXPECT_EQ(plates, 2);
    }
    const NcRun& c2 = ncRun("E1C2");
    EXPECT_NE(ncLine(c2, "Largest joint load per tube W", "   7 ").find("1311 FAIL"), std::string::npos);
    for (const char* type : {"   1 ", "   2 ", "   8 ", "  10 "}) {
        const std::string line = ncLine(c2, "Largest joint load per tube W", type);
        EXPECT_EQ(ncCount(line, "FAIL"), 2) << line;
        EXPECT_EQ(ncCount(line, "OK"), 0) << line;
    }
    // Type 3 has no allowable load without a test: nothing to check.
    EXPECT_EQ(ncCount(ncLine(c2, "Largest joint load per tube W", "   3 "), "- not checked"), 1);
    const std::string why = "Joint loads: the cases with the expansion joint set W";
    EXPECT_FALSE(ncLine(c2, "Largest joint load per tube W", why).empty());
    for (const char* number : {"136", "340"}) {
        bool posted = false;
        for (const std::string& line : c2.results)
            posted = posted || line.rfind(std::string("Message,Warning; ") + number + ";38;", 0) == 0;
        EXPECT_TRUE(posted) << number;
    }
}

// E1 under CODAP: the expansion joint is a U-shaped bellows whose Cf needs the
// C2 = 0.4 coefficient row (C2 = 0.2934 lies between 0.2 and 0.4), which is not
// installed: no spring rate Kb, so no J = Sj L / (Sj L + pi Es ts (Do - ts)).
// J = 0 would work the cases as if the joint were free (it passed them and the
// plate at 1.9375 in "reached"). The joint's cases are not worked ("-"), their
// checks fail, the plate is built to the cases without the joint and the TEMA
// rules rate it 0: front, tube-side bending, full, F G/3 sqrt(P/(eta S)) =
// 0.9884 x 23/3 x sqrt(847.0/(0.4195 x 22026)) = 2.2943 -> 2.3125, corroded
// 1.0 x 23.25/3 x sqrt(695.8/(0.4195 x 22026)) = 2.1267 -> 2.1875; plate 2.3125 + cs 0.125 + max(ct 0.0625, recess 0.1875) =
// 2.625 in. Messages 135 and 134 (the joint's checks) under the shell, 717
// (design pressure not reached) under the front tubesheet. E1 under code 1 has a
// thick-walled joint of a spring rate: its cases are worked, J = 1/(1 +
// 5558055/424693) = 0.0710 full; corroded Sj 246748, L 188.0, ts 0.375:
// 46.389e6/(46.389e6 + 3.1416 x 28.291884e6 x 23.625 x 0.375) = 0.0556.
TEST(NationalCodes, AJointOfNoSpringRateLeavesItsCasesUnworkedAndThePlateUnrated) {
    const auto words = [](const std::string& line, const std::string& caption) {
        std::istringstream in(line.substr(std::min(caption.size(), line.size())));
        std::vector<std::string> w;
        for (std::string x; in >> x;) w.push_back(x);
        return w;
    };
    using Words = std::vector<std::string>;
    const std::string anchor = "[Section Start] DetTubesheets";
    const struct {
        const char* job;
        const char* caption;
        Words expected;
    } rows[] = {
        {"E1C2", "Joint factor J = Sj / (Sj + Ks)", {"1.0000", "1.0000", "-", "-"}},
        {"E1C2", "Joint spring rate Sj", {"lbf/in", "-", "-", "-", "-"}},
        {"E1C2", "Required thickness, rounded up", {"2.3125", "2.1875", "-", "-"}},
        {"E1C2", "That plate against required", {"computed", "computed", "FAIL", "FAIL"}},
        {"E1C2", "  verdict", {"OK", "OK", "FAIL", "FAIL"}},
        {"E1C2", "Shell side, hot corroded", {"150.7", "2.6250", "0.3125", "0.0000", "-", "0", "FAIL"}},
        {"E1C2", "Tube side, new and cold", {"300.9", "2.6250", "0.3125", "0.1250", "-", "0", "FAIL"}},
        {"E1C1", "Joint factor J = Sj / (Sj + Ks)", {"1.0000", "1.0000", "0.0710", "0.0556"}},
        {"E4C2", "Joint factor J = Sj / (Sj + Ks)", {"1.0000", "1.0000", "-", "-"}},
        {"E1C1", "  verdict", {"OK", "OK", "OK", "OK"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.job) + ": " + row.caption);
        EXPECT_EQ(words(ncLine(ncRun(row.job), anchor, row.caption), row.caption), row.expected);
    }
    const NcRun& r = ncRun("E1C2");
    // The summary table and the side lines: rated 0, not reached.
    for (const char* caption : {"Front tubesheet          S", "Front tubesheet          T",
                                "Rear tubesheet           S", "Rear tubesheet           T"}) {
        const std::string line = ncLine(r, "(MAWP) BY COMPONENT", caption);
        EXPECT_EQ(ncCount(line, "0 FAIL"), 2) << line;
    }
    for (const char* caption : {"Shell side .......", "Tube side ........"}) {
        const std::string line = ncLine(r, "(MAWP) BY COMPONENT", caption);
        EXPECT_NE(line.find("0 FAIL          0 FAIL          NOT REACHED"), std::string::npos) << line;
    }
    const auto posted = [&r](const std::string& number, const std::string& component) {
        for (const std::string& line : r.results)
            if (line.rfind("Message,Warning; " + number + ";" + component + ";", 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(posted("135", " 1"));
    EXPECT_TRUE(posted("134", " 1"));
    EXPECT_TRUE(posted("717", "11"));
}

// BELLOW1 (code 1, the E1 unit with the bellows whose Cf needs the coefficient
// row not installed): the joint stands but has no spring rate, so no J =
// 1/(1 + Ks/KJ). The code rule must not read KJ 0 as "no joint" (J = 1) and
// rate the plate on it: its pages print KJ "-" and say its cases are the
// unit's without the joint, and whatever the rule choice (1 the code rule
// alone, 3 the larger plate of TEMA and the code rule) each tubesheet row of
// the MAWP table rates 0, FAIL, both sides "NOT REACHED" (150.7 / 300.9 psi
// design) and warning 717 posted under the front tubesheet.
TEST(NationalCodes, TheCodeRuleRatesNoPlateWhoseJointHasNoSpringRate) {
    const auto bellows = [](char method) {
        return ncRunText(std::string("BELLOW1M") + method, [method] {
            return ncEdited(test::readFile(fs::path(PYRLE_TEST_JOBS_DIR) / "BELLOW1.RVT"),
                            "\"TshMethod\",\"\",\"\",\"1\",1023,", method);
        });
    };
    for (char method : {'1', '3'}) {
        SCOPED_TRACE(std::string("rule choice ") + method);
        const NcRun& r = bellows(method);
        ASSERT_EQ(r.aborts, 0);
        const std::string anchor = "(MAWP) BY COMPONENT";
        for (const char* caption : {"Front tubesheet          S", "Front tubesheet          T",
                                    "Rear tubesheet           S", "Rear tubesheet           T"}) {
            const std::string line = ncLine(r, anchor, caption);
            EXPECT_EQ(ncCount(line, "0 FAIL"), 2) << line;
        }
        for (const char* caption : {"Shell side ....... 150.7 psi", "Tube side ........ 300.9 psi"}) {
            const std::string line = ncLine(r, anchor, caption);
            EXPECT_NE(line.find("0 FAIL          0 FAIL          NOT REACHED"), std::string::npos) << line;
        }
        // Both plates' code pages: KJ not formed, and why.
        int plates = 0;
        for (std::size_t i = 0; i + 1 < r.lines.size(); ++i) {
            if (r.lines[i].rfind("Joint rate KJ ... ", 0) != 0) continue;
            ++plates;
            EXPECT_EQ(r.lines[i].rfind("Joint rate KJ ... -", 0), 0u) << r.lines[i];
            EXPECT_EQ(r.lines[i + 1].rfind("KJ -: the expansion joint has no spring rate", 0), 0u) << r.lines[i + 1];
        }
        EXPECT_EQ(plates, 2);
        const auto posted = [&r](const std::string& number) {
            for (const std::string& line : r.results)
                if (line.rfind("Message,Warning; " + number + ";11;", 0) == 0) return true;
            return false;
        };
        EXPECT_TRUE(posted("717"));
    }
}

// Under CODAP the default material of E1's bellows, 2215, names the CODAP
// databank, which ships empty: the joint takes the default code 1 gives its
// kind (generic 6, which the joint's set-up makes SA-240 Type 304, as for the
// same bellows under code 1 in BELLOW1) and the host hears it, with no Error
// 108 in the results.
TEST(NationalCodes, CodapJointMaterialNoTableHoldsFallsBackToTheCodeOneDefault) {
    const NcRun& r = ncRun("E1C2");
    EXPECT_NE(std::find(r.host.begin(), r.host.end(), "Expansion joint material 2215 is in no material table: 6 taken"),
              r.host.end());
    for (const std::string& line : r.results) EXPECT_NE(line.rfind("Message,Error; 108;", 0), 0u) << line;
    EXPECT_FALSE(ncLine(r, "[Section Start]", "Bellows material          SA-240 Type 304").empty());
}

// E1 under CODAP: the rows its bellows needs and the coefficient file lacks
// (C2 = 0.2934 needs the 0.4 curves; C1 = 0.35 above 0.3 takes CP2) are named
// where the engineer reads, not only to the host: the report's first lines
// and a text record of the result file, each once; the thickness page points
// the signer to them.
TEST(NationalCodes, AMissingBellowsRowIsNamedInTheReportAndTheResultFile) {
    const NcRun& r = ncRun("E1C2");
    for (const char* curve : {"CP2", "CF", "CD"}) {
        SCOPED_TRACE(curve);
        const std::string row = std::string("BELLOWS.TXT: bellows row ") + curve + " C2 0.4 is not installed;";
        const std::string said = row + " the values built on it are not formed";
        int head = 0;  // the row breaks after its "; "
        for (const std::string& line : r.lines) head += line.rfind(row, 0) == 0 ? 1 : 0;
        EXPECT_EQ(head, 1);
        int records = 0;
        for (const std::string& line : r.results) records += line == "DataRowNotInstalled,\"" + said + "\",0" ? 1 : 0;
        EXPECT_EQ(records, 1);
    }
    EXPECT_FALSE(ncLine(r, "t TEMA -: the expansion joint has no spring rate",
                        "Give its spring rate in the job; a data row not installed")
                     .empty());
    // E1 under code 1 needs no missing row: nothing is said.
    for (const std::string& line : ncRun("E1C1").results)
        EXPECT_EQ(line.rfind("DataRowNotInstalled", 0), std::string::npos) << line;
}

// An AD report has no MAWP summary table: the plate's rows are its ratings
// and say so; CODAP's are rows of its table.
// Nor does any other line of an AD report name the summary table it has not:
// the parts' rating lines and the nozzle pages say so where they stand.
TEST(NationalCodes, AdReportNamesNoSummaryTable) {
    for (const char* job : {"E1C3", "E4C3", "E2C3"}) {
        SCOPED_TRACE(job);
        int lines = 0;
        for (const std::string& line : ncRun(job).lines) {
            std::string lower = line;
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (lower.find("summary table") == std::string::npos) continue;
            ++lines;
            EXPECT_NE(lower.find("no mawp summary table"), std::string::npos) << line;
        }
        EXPECT_GT(lines, 0);
    }
}

TEST(NationalCodes, AdTubesheetRowsNameNoMawpTable) {
    for (const char* job : {"E1C2", "E1C3", "E4C3"}) {
        SCOPED_TRACE(job);
        const bool ad = job[3] == '3';
        const NcRun& r = ncRun(job);
        int captions = 0;
        for (const std::string& line : r.lines) {
            if (line.find("BY SIDE") == std::string::npos) continue;
            ++captions;
            EXPECT_NE(line.find(ad ? "RATING BY SIDE (AD reports have no MAWP summary table)"
                                   : "MAWP BY SIDE (rows of the MAWP summary table)"),
                      std::string::npos)
                << line;
        }
        EXPECT_EQ(captions, 2);
        EXPECT_FALSE(ncLine(r, "BY SIDE", ad ? "                   Design P       Rating/P Rating       Rating/P Rating"
                                             : "                   Design P       MAWP / P MAWP         MAWP / P MAWP")
                         .empty());
    }
}

// Each plate's TEMA rating stands on its own page and the MAWP table (codes 1
// and 2; AD prints none) carries the value that page forms. Each plate is rated
// less its own allowances c = cs + the larger of ct and its recess: E1 and E4
// front and rear 0.125 + max(0.0625, 0.1875) = 0.3125 in (each plate's recess
// as the job gives it, the rear's too where its passes turn: not known to lie
// outside the tubed area). Hot corroded P x (plate - c) / t; new and cold the
// corrosion comes back, the groove does not: P x (plate - groove) / t. Shell
// side 150.68 psi, tube side 300.86 psi (E4 156.806 / 308.611), each end alike:
//   E1 code 1  plate 2.125,  t 1.8125: hot x 1.8125/1.8125  150.68 / 300.86
//                                      cold x 1.9375/1.8125 161.07 / 321.61
//   E1 code 2  plate 1.9375, t 1.625:  hot 150.68 / 300.86,
//                                      cold x 1.75/1.625    162.27 / 324.00
//   E1 code 3  plate 2.3125, t 2.0:    hot 150.68 / 300.86,
//                                      cold x 2.125/2.0     160.10 / 319.66
//   (its joint passes every case of its uncorroded page: 1.5 x 45 in; the
//   1.375 x 44 in one it kept bent element 1 to 72878 > 66079 psi in case 1)
//   E4 code 1  plate 3.625,  t 2.5625: hot x 3.3125/2.5625  202.70 / 398.93,
//                                      cold x 3.4375/2.5625 210.35 / 413.99
//   (E4's plate is the code rule's; TEMA's own, 2.4375 + 0.3125 = 2.75 in, is
//   thinner, so its rules check the plate built, whose Fq takes T. Front,
//   full: T 3.625, L = 192 - 2T = 184.75, F 0.9884, G 23, K 0.559506,
//   Fq = 0.25 + (F - 0.6) (300 ts Es/(K L E) (G/T)^3)^0.25 = 0.25 + 0.3884
//   (300 x 0.5 x 28.291884/(0.559506 x 184.75 x 28.876332) x (23/3.625)^3)^0.25
//   = 1.94551; Pd = 3322.63/(1 + K Fq) = 1590.90 (3322.63 = 4 Es ts dL/(Do -
//   3 ts), the page's 1454.2 x (1 + K 2.2964) at 2.8125 in); P't = Pt (1 +
//   0.4 K (1.5 + ft))/(1 + K Fq) = 222.59 (ft 0.762744); tube-side bending
//   (Pd + P't + PBt)/2 = (1590.90 + 222.59 + 86.6)/2 = 950.05, t = F G/3
//   sqrt(950.05/(0.41952 x 20015)) = 2.54893 -> 2.5625; corroded: T 3.3125,
//   L 185.0, F 1, G 23.25, K 0.421862, Fq 2.13037, Pd 1290.95, P't 224.74,
//   (1290.95 + 224.74 + 81.9)/2 = 798.79, t 2.39037 -> 2.4375. Its own plate
//   gave 2.4375 at T 2.75: Fq 2.33093, t 2.43243.)
TEST(NationalCodes, TemaPlateRatedNewAtTheBottomOfItsGroove) {
    struct Plate {
        const char* job;
        double plate, t, c[2], state[2], hotShell[2], hotTube[2], coldShell[2], coldTube[2];  // [front, rear]
    };
    const Plate plates[] = {
        {"E1C1", 2.125, 1.8125, {0.3125, 0.3125}, {0.125, 0.125}, {150.68, 150.68}, {300.86, 300.86},
         {161.07, 161.07}, {321.61, 321.61}},
        {"E1C3", 2.3125, 2.0, {0.3125, 0.3125}, {0.125, 0.125}, {150.68, 150.68}, {300.86, 300.86},
         {160.10, 160.10}, {319.66, 319.66}},
        {"E4C1", 3.625, 2.5625, {0.3125, 0.3125}, {0.125, 0.125}, {202.70, 202.70}, {398.93, 398.93},
         {210.35, 210.35}, {413.99, 413.99}},
    };
    const auto rows = [](const NcRun& r, const std::string& caption) {
        std::vector<std::vector<double>> found;
        std::size_t i = 0;
        while (i < r.lines.size() && r.lines[i].find("[Section Start] DetTubesheets") == std::string::npos) ++i;
        for (; i < r.lines.size(); ++i) {
            if (r.lines[i].rfind(caption, 0) != 0) continue;
            std::istringstream in(r.lines[i].substr(caption.size()));
            std::vector<double> v;
            for (double x; in >> x;) v.push_back(x);
            found.push_back(v);
        }
        return found;
    };
    for (const Plate& p : plates) {
        SCOPED_TRACE(p.job);
        const NcRun& r = ncRun(p.job);
        const auto hot = rows(r, "Shell side, hot corroded");
        const auto hotTube = rows(r, "Tube side, hot corroded");
        const auto cold = rows(r, "Shell side, new and cold");
        const auto tube = rows(r, "Tube side, new and cold");
        ASSERT_EQ(hot.size(), 2u);  // front, then rear
        ASSERT_EQ(hotTube.size(), 2u);
        ASSERT_EQ(cold.size(), 2u);
        ASSERT_EQ(tube.size(), 2u);
        for (std::size_t end = 0; end < 2; ++end) {
            SCOPED_TRACE(end);
            ASSERT_EQ(hot[end].size(), 6u);
            ASSERT_EQ(hotTube[end].size(), 6u);
            ASSERT_EQ(cold[end].size(), 6u);
            ASSERT_EQ(tube[end].size(), 6u);
            EXPECT_NEAR(hot[end][1], p.plate, 1e-9);
            EXPECT_NEAR(hot[end][2], p.c[end], 1e-9);
            EXPECT_NEAR(hot[end][4], p.t, 1e-9);
            EXPECT_NEAR(hot[end][5], p.hotShell[end], 0.05);
            EXPECT_NEAR(hotTube[end][5], p.hotTube[end], 0.05);
            EXPECT_NEAR(cold[end][3], p.state[end], 1e-9);
            EXPECT_NEAR(cold[end][5], p.coldShell[end], 0.05);
            EXPECT_NEAR(tube[end][5], p.coldTube[end], 0.05);
            // The summary table: the TEMA ratings, where TEMA's rating is the
            // lower (an AD report has none; under code 1 the code rule rates the
            // plate too and the table keeps the lower).
            if (std::string(p.job) == "E1C3") continue;
            const std::vector<double> s = ncNumbers(r, "MAWP) BY COMPONENT",
                                                    end == 0 ? "Front tubesheet          S" : "Rear tubesheet           S");
            const std::vector<double> t = ncNumbers(r, "MAWP) BY COMPONENT",
                                                    end == 0 ? "Front tubesheet          T" : "Rear tubesheet           T");
            ASSERT_GE(s.size(), 4u);
            ASSERT_GE(t.size(), 4u);
            const double atDesign = s[s.size() == 4 ? 1 : 2];  // "-" for the stresses under codes 2 and 3
            EXPECT_LE(atDesign, p.hotShell[end] + 0.05);
            EXPECT_NEAR(s.back(), p.coldShell[end], 0.05);
            EXPECT_NEAR(t.back(), p.coldTube[end], 0.05);
        }
    }
}

// E2's U-tube plate extended as a flange (EN 13445-3, configuration d): the
// page holds the required hr against the extension built, the plate less both
// allowances: 54 - 1.5875 - 1.5875 = 50.825 mm. hr from the page's own terms:
// K = pi A ((1 + nu) + (1 - nu)(B/A)^2) = pi 830 (1.3 + 0.7 (700/830)^2) =
// 4688.07 mm; hr = sqrt(12 Mo / (K S)) = sqrt(12 x 38,694,056 / (4688.07 x
// 142)) = 26.41 mm <= 50.8 mm: OK.
TEST(NationalCodes, EnUtubeExtensionBuiltAgainstItsRequiredThickness) {
    const NcRun& r = ncRun("E2C4");
    const std::vector<double> hr = ncNumbers(r, "[Section Start] DetTubesheets", "Required thickness hr");
    const std::vector<double> built = ncNumbers(r, "[Section Start] DetTubesheets", "Extension built, plate less c");
    ASSERT_EQ(hr.size(), 1u);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_NEAR(hr[0], 26.4, 0.05);
    EXPECT_NEAR(built[0], 50.8, 0.05);
    EXPECT_FALSE(ncLine(r, "Extension built, plate less c", "Built against hr").empty());
    EXPECT_NE(ncLine(r, "Extension built, plate less c", "Built against hr").find("OK"), std::string::npos);
}

// The TEMA differential expansion of a US job under CODAP or AD takes the
// reference the run's tube-joint page prints, 70 F (the codes' 20 taken as F
// gave 300 - 20 = 280): shell mean 300 - 70 = 230 F, tube mean 110 - 70 = 40 F.
TEST(NationalCodes, TemaExpansionReferenceIsTheRunsOwn) {
    const NcRow rows[] = {
        {"shell", "E1C2", "Front tubesheet - TEMA RCB-7", "Shell mean metal temperature less reference", 0, 230.0, 0.01},
        {"tube", "E1C2", "Front tubesheet - TEMA RCB-7", "Tube mean metal temperature less reference", 0, 40.0, 0.01},
        {"shell", "E1C3", "Front tubesheet - TEMA RCB-7", "Shell mean metal temperature less reference", 0, 230.0, 0.01},
        {"tube", "E1C3", "Front tubesheet - TEMA RCB-7", "Tube mean metal temperature less reference", 0, 40.0, 0.01},
        {"joint reference", "E1C3", "Front tubesheet - TEMA RCB-7", "Reference temperature", 0, 70.0, 0.01},
    };
    for (const NcRow& row : rows) ncCheck(row);
}

// Under CODAP a US job's ambient is the code's 20 C, 68 F, on every row of the
// MAWP table: the tubesheets (fixed and floating) and the floating head were
// rated at 70 F. The floating plate of E3 new and cold, TEMA with f of SA-266
// Gr 2 at 68 F 23979 psi (its stress-ratio row): eta 0.4898, G 27, F 1, the
// plate 1.875 less its 0.1875 groove: 23979 x 0.4898 x (3 x 1.6875/27)^2 =
// 412.9 psi.
TEST(NationalCodes, OneAmbientTemperatureOnEveryRowOfTheMawpTable) {
    for (const char* job : {"E1C2", "E3C2"}) {
        SCOPED_TRACE(job);
        const NcRun& r = ncRun(job);
        std::size_t i = 0;
        while (i < r.lines.size() && r.lines[i].find("(MAWP) BY COMPONENT") == std::string::npos) ++i;
        ASSERT_LT(i, r.lines.size());
        int rated = 0, tubesheets = 0;
        for (; i < r.lines.size() && r.lines[i].find("[Section End]") == std::string::npos; ++i) {
            const std::string& line = r.lines[i];
            if (line.size() < 27 || (line[25] != 'S' && line[25] != 'T') || line[26] != ' ') continue;
            // A rating of 0 ("0 FAIL") is one cell.
            std::string cellsText = line.substr(25);
            for (std::size_t at; (at = cellsText.find("0 FAIL")) != std::string::npos;) cellsText.replace(at, 6, "0FAIL");
            std::istringstream in(cellsText);
            std::vector<std::string> cells;
            for (std::string c; in >> c;) cells.push_back(c);
            // side, design temperature, stress, MAWP, ambient temperature, ...
            if (cells.size() != 7 || cells[4] == "-") continue;
            ++rated;
            if (line.rfind("Front tubesheet", 0) == 0 || line.rfind("Rear tubesheet", 0) == 0) ++tubesheets;
            EXPECT_EQ(cells[4], "68") << line;
        }
        EXPECT_GT(rated, 10);
        EXPECT_EQ(tubesheets, 4);
    }
    const std::vector<double> front = ncNumbers(ncRun("E3C2"), "(MAWP) BY COMPONENT", "Front tubesheet          T");
    ASSERT_EQ(front.size(), 6u);
    EXPECT_NEAR(front[4], 23979.0, 0.5);
    EXPECT_NEAR(front[5], 23979.0 * 0.4898 * std::pow(3.0 * 1.6875 / 27.0, 2), 0.05);
    // The floating head's dish says so on its own page.
    const std::string dish = ncLine(ncRun("E3C2"), "Rear head cover           REQUIRED THICKNESS",
                                    "MAWP at ambient (new and cold)");
    EXPECT_NE(dish.find("at 68 F"), std::string::npos) << dish;
}

// Under CODAP E1's plates are rated by the TEMA rules alone, so each
// tubesheet row of the MAWP table prints at design the allowable that rating
// used: S of SA-516 Gr 70 at 350 F, 22026 psi (the TEMA page's "Tubesheet
// allowable stress S"); at 68 F the plate's allowable there, 25333 psi, as
// the shell's row prints it (the test pressure takes the ratio). Its bellows
// has no spring rate under CODAP, so the ratings beside those S are 0.
TEST(NationalCodes, TemaRatedTubesheetRowsPrintTheAllowableTheirRatingUsed) {
    const NcRun& r = ncRun("E1C2");
    EXPECT_NEAR(ncNumbers(r, "Front tubesheet - TEMA RCB-7", "Tubesheet allowable stress                 S").at(0),
                22026.0, 0.5);
    for (const char* row : {"Front tubesheet          S", "Front tubesheet          T", "Rear tubesheet           S",
                            "Rear tubesheet           T"}) {
        SCOPED_TRACE(row);
        const std::vector<double> v = ncNumbers(r, "(MAWP) BY COMPONENT", row);
        ASSERT_EQ(v.size(), 6u);  // T, S, MAWP at design; T, S, MAWP at ambient
        EXPECT_EQ(v[1], 22026.0);
        EXPECT_EQ(v[4], 25333.0);
        EXPECT_EQ(v[2], 0.0);
        EXPECT_EQ(v[5], 0.0);
    }
}

// E4 under CODAP has no joint and its TEMA stress page fails the shell's
// compressive side in its cases without joint (|sigma| above 4/95, 16140 psi
// full): both sides of the summary FAIL it and the plate's MAWP lines name
// the check with the page's own stress and limit.
TEST(NationalCodes, AFailedTemaShellCheckFailsBothSides) {
    const NcRun& e4 = ncRun("E4C2");
    const std::vector<double> stress = ncNumbers(e4, "Front tubesheet", "Shell compressive");
    const std::vector<double> limit = ncNumbers(e4, "Shell compressive", "  compressive allowable");
    ASSERT_GE(stress.size(), 2u);
    ASSERT_GE(limit.size(), 2u);
    EXPECT_GT(-stress[0], limit[0]);
    for (const char* side : {"Shell side ....... ", "Tube side ........ "}) {
        const std::string line = ncLine(e4, "(MAWP) BY COMPONENT", side);
        EXPECT_NE(line.find("FAILS shell"), std::string::npos) << line;
    }
    char expected[120];
    std::snprintf(expected, sizeof expected, "Shell side fails the TEMA shell compressive check: %.0f against %.0f psi",
                  stress[0], limit[0]);
    EXPECT_EQ(ncLine(e4, "Front tubesheet          MAWP BY SIDE", "Shell side fails").substr(0, std::strlen(expected)),
              expected);
    // E1's joint cases hold (-161 and -185 psi), so no check of its unit as
    // built fails, though its cases without joint do; under CODAP its joint
    // has no spring rate, its cases are not worked and none is checked.
    for (const char* job : {"E1C1", "E1C2"})
        EXPECT_TRUE(ncLine(ncRun(job), "Front tubesheet          MAWP BY SIDE", "Shell side fails the TEMA").empty())
            << job;
}

// The test page of E1 under CODAP. The tubesheet rows print SA-516 Gr 70's
// own allowables, 22026 psi at 350 F and 25333 psi at 68 F, ratio 25333 /
// 22026 = 1.1501 (not the 1 of the MAWP table's 22026 / 22026), above nozzle
// S1's 1.1487, which keeps the shell side's ratio. The joint has no spring
// rate, so the plate rates 0 on both sides ("0 FAIL" on the MAWP table): the
// page says so and forms no test pressure on 0, and the host hears both 0s.
TEST(NationalCodes, TestPageTakesTheMaterialsRatioAndTestsNoSideRatedZero) {
    const NcRun& r = ncRun("E1C2");
    for (const char* row : {"Front tubesheet", "Rear tubesheet"}) {
        SCOPED_TRACE(row);
        const std::vector<double> v = ncNumbers(r, "HYDROSTATIC TEST PRESSURE ", row);
        ASSERT_GE(v.size(), 3u);
        EXPECT_EQ(v[v.size() - 3], 22026.0);
        EXPECT_EQ(v[v.size() - 2], 25333.0);
        EXPECT_NEAR(v.back(), 1.1501, 5e-5);
    }
    EXPECT_NEAR(ncNumbers(r, "GOVERNING VALUES", "Stress ratio  ").at(0), 1.1487, 5e-5);
    EXPECT_NE(ncLine(r, "GOVERNING VALUES", "MAWP at design").find("0 FAIL"), std::string::npos);
    EXPECT_EQ(ncLine(r, "GOVERNING VALUES", "Test pressure   ").find("psi"), std::string::npos);
    EXPECT_EQ(ncLine(r, "GOVERNING VALUES", "Neither side is rated").rfind("Neither side is rated", 0), 0u);
    std::size_t i = 0;
    while (i < r.results.size() && r.results[i].rfind("MAWPSumShl,", 0) != 0) ++i;
    ASSERT_LT(i + 3, r.results.size());
    EXPECT_EQ(r.results[i + 2].rfind("0.000000", 0), 0u);
    EXPECT_EQ(r.results[i + 3].rfind("0.000000", 0), 0u);
}

// Under AD-Merkblatt the body flanges are the Appendix 2 ones, so the fixed
// tubesheet's flanged extension takes their moments as under every code (it
// took words no AD flange rule fills: 2 lbf in, hr 0.0025 in). The extension by
// TEMA with the page's A 28.75 (the head flanges' OD), G 23.25, S 22,026 and its M:
// K = A/G = 1.23656, ln K = 0.21233;
// hr = 0.98 sqrt(M ((3.71 K ln K + K) K - 1) / (S (A - G)(1.86 K^2 + 1)))
//    = 0.98 sqrt(M x 1.73362 / (22026 x 5.5 x 3.84409)) = 0.98 sqrt(M / 268,620).
TEST(NationalCodes, AdFlangedExtensionTakesTheFlangesMoments) {
    const NcRun& r = ncRun("E1C3");
    const std::vector<double> m = ncNumbers(r, "Front tubesheet - TEMA RCB-7", "Flanged extension moment");
    const std::vector<double> hr = ncNumbers(r, "Front tubesheet - TEMA RCB-7", "Required flanged extension thickness");
    const std::vector<double> tube = ncNumbers(r, "Front tubesheet - TEMA RCB-7", "Tube side flange moment");
    const std::vector<double> shell = ncNumbers(r, "Front tubesheet - TEMA RCB-7", "Shell side flange moment");
    ASSERT_FALSE(m.empty());
    ASSERT_FALSE(hr.empty());
    ASSERT_FALSE(tube.empty());
    ASSERT_FALSE(shell.empty());
    // The flanges' moments are of the order of their operating moment Mop
    // (front head flange 225,089 lbf in), not a few lbf in.
    EXPECT_GT(tube[0], 100000.0);
    EXPECT_GT(shell[0], 100000.0);
    EXPECT_EQ(m[0], std::max(tube[0], shell[0]));
    EXPECT_NEAR(hr[0], 0.98 * std::sqrt(m[0] / 268620.0), 0.0002);
}

}  // namespace national_codes
}  // namespace pyrle
