// E3 (US customary) against tests/jobs/E3SI.RVT, the same unit with every
// input converted by hand to SI: lengths x 25.4 (the tube length 16 ft x 304.8,
// nozzle sizes 8, 6, 1 as 203.2, 152.4, 25.4 mm), pressures x 0.06894757 to
// bar, temperatures (F - 32)/1.8. Both runs must give the same unit but for
// the rounding of what each designs: plates to 1/16 in against 1 mm, and the
// SI tables' whole millimetres (a 3/8 in gasket width is 10 mm). Each row's
// SI value is its US value converted, times the ratio the two built
// thicknesses give, worked below.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "output/line_composer.h"
#include "pyrle/engine.h"
#include "support/recording_host.h"
#include "support/report_rows.h"
#include "support/result_records.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

constexpr double PsiToBar = 0.06894757;
constexpr double Inch = 25.4;

struct UnitRun {
    std::vector<std::string> mawp;  // printed lines of the MAWP and MDMT section
    std::vector<std::string> all;   // printed lines of the whole report
    test::Records results{""};
    int aborts = 0;
};

const UnitRun& unitRun(const fs::path& source, const std::string& name) {
    static std::map<std::string, UnitRun> runs;
    static test::TempDir dir;
    if (const auto it = runs.find(name); it != runs.end()) return it->second;
    const fs::path job = dir.path() / (name + ".RVT");
    fs::copy_file(source, job, fs::copy_options::overwrite_existing);
    const fs::path results = dir.path() / (name + ".RES");
    test::RecordingHost host;
    EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", name.c_str(), results.c_str());
    UnitRun& r = runs[name];
    r.aborts = host.rec().aborts;
    r.results = test::Records(test::readFile(results));
    const std::string report = test::readFile(dir.path() / (name + ".RVO"));
    for (const std::string& line : test::reportSection(report, "DetMAWP-MDMT-HY")) r.mawp.push_back(test::printedText(line));
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) r.all.push_back(test::printedText(line));
    OUTUNI(1);  // the composer as a fresh process has it, not in the SI job's units
    return r;
}

const UnitRun& us() { return unitRun(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E3.RVT", "E3USRN"); }
const UnitRun& si() { return unitRun(fs::path(PYRLE_TEST_JOBS_DIR) / "E3SI.RVT", "E3SIRN"); }

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A printed MAWP with its marks ("150.0*r") as a number; NaN for "N/A" or "-".
double mawpValue(std::string text) {
    while (!text.empty() && (text.back() == '*' || text.back() == '+' || text.back() == 'r')) text.pop_back();
    try {
        return std::stod(text);
    } catch (...) {
        return std::nan("");
    }
}

struct MawpPair {
    double design = std::nan(""), ambient = std::nan("");
};

// The MAWP summary row of a component and side: "Shell cylinder  S  400 20015 250.8  70 20015 420.1".
MawpPair mawpRow(const UnitRun& run, const std::string& name, char side) {
    for (const std::string& line : run.mawp) {
        if (line.rfind("MINIMUM DESIGN METAL TEMPERATURE", 0) == 0) break;
        if (line.size() < 30 || line.compare(0, name.size(), name) != 0 || line[25] != side) continue;
        if (line.find_first_not_of(' ', name.size()) != 25) continue;
        const std::vector<std::string> w = words(line.substr(26));
        if (w.size() < 6) continue;
        return {mawpValue(w[2]), mawpValue(w[5])};
    }
    return {};
}

// The side line of the summary: "Shell side ....... 150.0 psi  150.0 psi  285.0 psi  reached".
MawpPair sideLine(const UnitRun& run, const std::string& side) {
    for (const std::string& line : run.mawp) {
        if (line.rfind(side + " ...", 0) != 0) continue;
        const std::vector<std::string> w = words(line.substr(line.find_first_not_of(". ", side.size())));
        if (w.size() >= 6) return {mawpValue(w[2]), mawpValue(w[4])};
    }
    return {};
}

// "Shell side MDMT ....... -13 F   set by ..." ("Tube side  MDMT"): the value.
double sideMdmt(const UnitRun& run, const std::string& side) {
    for (const std::string& line : run.mawp) {
        if (line.rfind(side, 0) != 0) continue;
        const std::size_t at = line.find(" MDMT ....... ", side.size());
        if (at != std::string::npos && line.find_first_not_of(' ', side.size()) == at + 1)
            return std::stod(line.substr(at + 14));
    }
    return std::nan("");
}

double element(const UnitRun& run, const std::string& key, std::size_t i) {
    const test::Elements e = run.results[key];
    if (i >= e.size() || e[i].empty() || e[i] == " ") return std::nan("");
    return std::stod(e[i]);
}

TEST(UnitsAgree, BothJobsRun) {
    EXPECT_EQ(us().aborts, 0);
    EXPECT_EQ(si().aborts, 0);
    ASSERT_FALSE(us().mawp.empty());
    ASSERT_FALSE(si().mawp.empty());
}

// Every MAWP row, at design and new and cold: SI (bar) = US (psi) x 0.06894757
// x the ratio of the two built plates, within what the printing and the
// diameters that follow the plates leave (tol).
TEST(UnitsAgree, MawpRowsDifferByTheRoundingOfThePlates) {
    struct Row {
        const char* name;
        char side;
        double design, ambient;  // SI / converted US, by hand
        double tol;
    };
    // Walls of 5/16 in (7.9375 mm) in US, 8 mm in SI; a cylinder rates
    // S E t/(R + 0.6 t) on t = tn - c, R = 12.625 in corroded on both:
    //   shell side, c 1/8 in: (8 - 3.175)/(7.9375 - 3.175) = 4.825/4.7625 = 1.0131;
    //   tube side, c 1/16 in: 6.4125/6.35 = 1.0098 (1.0097 with R + 0.6 t);
    //   new and cold: 8/7.9375 = 1.0079.
    // Bolted flat cover 2 5/16 in (58.74 mm) against 59 mm, t^2:
    //   (59 - 1.5875)^2/(58.7375 - 1.5875)^2 = 1.0092; cold (59/58.7375)^2 = 1.0089;
    //   its G and hG follow the gasket (27.25 in = 692.15 mm against 693.3 mm:
    //   (692.15/693.3)^2 = 0.9967, hG with it), about 0.5 % down.
    // Dished floating cover 7/16 in (11.1125 mm) against 11 mm, corroded by
    //   both sides (4.7625 mm): 6.2375/6.35 = 0.9823; cold 11/11.1125 = 0.9899.
    // Tubesheets 1 15/16 in (49.2125 mm) against 49 mm, less the 3/16 in recess
    //   and, hot, the shell side's 1/8 in: (41.0625/41.275)^2 = 0.9897, cold
    //   (44.2375/44.45)^2 = 0.9905; rated on 1/G^2: front G 27.25 in (692.15
    //   mm) against 693.3 mm x 0.9967 = 0.9864 / 0.9872; rear G 24.5 in (622.3
    //   mm) against 623 mm x 0.9978 = 0.9875 / 0.9883.
    // Body flange, bolting, backing ring and pads follow the gasket width
    //   (10 mm against 3/8 in, bo +5 %) and pad plates of 3 mm against 1/8 in:
    //   within their tolerance about 1.
    // Tubes, nozzles and class flanges: nothing rounded, 1.
    const Row rows[] = {
        {"Shell cylinder", 'S', 1.0131, 1.0079, 0.003},
        {"Front head cylinder", 'T', 1.0097, 1.0079, 0.003},
        {"Shell cover cylinder", 'S', 1.0131, 1.0079, 0.003},
        {"Front head cover", 'T', 1.0092 * 0.995, 1.0089 * 0.995, 0.003},
        {"Rear head cover", 'T', 0.9823, 0.9899, 0.003},
        {"Shell cover", 'S', 1.0131, 1.0079, 0.003},
        {"Front tubesheet", 'S', 0.9864, 0.9872, 0.003},
        {"Front tubesheet", 'T', 0.9864, 0.9872, 0.003},
        {"Rear tubesheet", 'S', 0.9875, 0.9883, 0.003},
        {"Rear tubesheet", 'T', 0.9875, 0.9883, 0.003},
        {"Rear head flange", 'T', 1.0, 1.0, 0.015},
        {"Backing ring", 'T', 1.0, 1.0, 0.025},
        {"Rear head bolting", 'T', 1.0, 1.0, 0.015},
        {"Reinforcing pad S1", 'S', 1.0, 1.0, 0.02},
        {"Reinforcing pad T1", 'T', 1.0, 1.0, 0.02},
        {"Reinforcing pad V1", 'S', 1.0, 1.0, 0.02},
        {"Tubes", 'T', 1.0, 1.0, 0.002},
        {"Nozzle S1", 'S', 1.0, 1.0, 0.002},
        {"Nozzle T1", 'T', 1.0, 1.0, 0.002},
        {"Nozzle V1", 'S', 1.0, 1.0, 0.002},
        {"Nozzle flange S1", 'S', 1.0, 1.0, 0.002},
        {"Nozzle flange T1", 'T', 1.0, 1.0, 0.002},
        {"Flange bolting T1", 'T', 1.0, 1.0, 0.002},
    };
    for (const Row& r : rows) {
        const MawpPair u = mawpRow(us(), r.name, r.side), s = mawpRow(si(), r.name, r.side);
        ASSERT_FALSE(std::isnan(u.design) || std::isnan(s.design) || std::isnan(u.ambient) || std::isnan(s.ambient))
            << r.name << " " << r.side;
        EXPECT_NEAR(s.design / (u.design * PsiToBar), r.design, r.tol) << r.name << " " << r.side << " at design";
        EXPECT_NEAR(s.ambient / (u.ambient * PsiToBar), r.ambient, r.tol) << r.name << " " << r.side << " ambient";
    }
    // Body flanges designed by their stresses are rated in neither.
    for (const char* name : {"Front head flange", "Front cover flange", "Front shell flange", "Rear shell flange"}) {
        const char side = std::string(name).find("shell") != std::string::npos ? 'S' : 'T';
        EXPECT_TRUE(std::isnan(mawpRow(us(), name, side).design)) << name;
        EXPECT_TRUE(std::isnan(mawpRow(si(), name, side).design)) << name;
    }
    // The sides: each at its design pressure at design (a raised nozzle row;
    // 150 psi = 10.34 bar, 300 psi = 20.68 bar); new and cold the shell side's
    // class flanges (285 psi = 19.65 bar) and the tube side's bolting.
    const MawpPair us1 = sideLine(us(), "Shell side"), si1 = sideLine(si(), "Shell side");
    const MawpPair us2 = sideLine(us(), "Tube side"), si2 = sideLine(si(), "Tube side");
    EXPECT_NEAR(si1.design, 150.0 * PsiToBar, 0.006);
    EXPECT_NEAR(si2.design, 300.0 * PsiToBar, 0.006);
    EXPECT_NEAR(us1.design, 150.0, 0.05);
    EXPECT_NEAR(us2.design, 300.0, 0.05);
    EXPECT_NEAR(si1.ambient, us1.ambient * PsiToBar, 0.006);
    EXPECT_NEAR(si2.ambient / (us2.ambient * PsiToBar), 1.0, 0.015);
}

// The unit's MDMT per side, within 1 F: shell side -13 F = -25.0 C (the rear
// head cover, exempt by UG-20(f)); tube side -1 F = -18.3 C (the pass
// partition: 5/8 in against 15 mm, so 5 F against -17 C on the curve).
TEST(UnitsAgree, MdmtOfEachSideWithinOneFahrenheit) {
    for (const char* side : {"Shell side", "Tube side"}) {
        const double f = sideMdmt(us(), side), c = sideMdmt(si(), side);
        ASSERT_FALSE(std::isnan(f) || std::isnan(c)) << side;
        EXPECT_NEAR(c * 1.8 + 32.0, f, 1.0) << side;
    }
    EXPECT_EQ(sideMdmt(us(), "Shell side"), -13.0);
    EXPECT_EQ(sideMdmt(si(), "Shell side"), -25.0);
}

// The body flanges, the backing ring halves and the tubesheets as built: a US
// plate is its need rounded up to 1/16 in (1.5875 mm), an SI plate to 1 mm, so
// 25.4 US - SI lies in (-1, 1.5875) mm. E3: front cover and front head
// flanges 2 11/16 in (68.26) / 68 mm, front shell 2 9/16 (65.09) / 66, rear
// shell 2 3/8 (60.33) / 60, rear head 2 3/4 (69.85) / 69 (the floating head
// flange: its rigidity index grows the corroded flange, 1/8 in = 3.175 mm less,
// in 1 mm steps from 56 - 3.175, so 65.825 mm holds it and 69 is built), shell cover
// 2 3/16 (55.56) / 56 (each grown one step past its stresses for its rigidity
// index: from the SI page's F 0.8998, V 0.3622, T 1.8555, U 14.5904, h0
// 58.98, g0 4.82, L = (F e + h0)/(T h0) + V e^3/(U h0 g0^2) is 4.0053 at
// 55 mm and 4.1810 at 56, so J 0.9625 at 56 is 0.9625 x 4.1810/4.0053 =
// 1.0047 at 55); ring halves 2 1/4 (57.15) / 57; plates 1 15/16 (49.21) /
// 49 mm.
TEST(UnitsAgree, FlangeRingAndPlateThicknessesWithinOneRounding) {
    struct Thickness {
        const char* key;
        std::size_t index;
        double usInches, siMm;
    };
    const Thickness rows[] = {
        {"ArFlgActTks", 0, 2.6875, 68.0},   {"ArFlgActTks", 1, 2.6875, 68.0}, {"ArFlgActTks", 2, 2.5625, 66.0},
        {"ArFlgActTks", 3, 2.375, 60.0},    {"ArFlgActTks", 4, 2.75, 69.0},   {"ArFlgActTks", 6, 2.1875, 56.0},
        {"ArBRFlgActTks", 1, 2.25, 57.0},   {"ArTubShActThk", 0, 1.9375, 49.0}, {"ArTubShActThk", 1, 1.9375, 49.0},
    };
    for (const Thickness& t : rows) {
        const double u = element(us(), t.key, t.index), s = element(si(), t.key, t.index);
        EXPECT_DOUBLE_EQ(u, t.usInches) << t.key << " " << t.index;
        EXPECT_DOUBLE_EQ(s, t.siMm) << t.key << " " << t.index;
        const double d = Inch * u - s;
        EXPECT_GT(d, -1.0) << t.key << " " << t.index;
        EXPECT_LT(d, 1.5875) << t.key << " " << t.index;
    }
}

// The first printed line that starts with head; "" when none.
std::string lineOf(const UnitRun& run, const std::string& head) {
    for (const std::string& line : run.all)
        if (line.rfind(head, 0) == 0) return line;
    return "";
}

// Rows that printed a value in the other system's format or unit: each as
// both runs print it now.
//   mu = (p - dt)/p = (1 - 0.75)/1 = (25.4 - 19.05)/25.4 = 0.25, a ratio (the
//   SI page printed it as a length, "0.3"; mu* "0.4" for 0.3857);
//   the tube wall at the joint 0.083 in = 2.11 mm (the US page printed "0 in");
//   the wind area L De = 228.5 x 38.4375/144 = 60.99 ft2, 5802 x 976.5
//   mm = 5.67 m2 (the SI page printed "6 m2"; the floating cover's dish offset
//   1.36825 in, 34.94 mm, sets L);
//   the ring rating's fs Mmax/Br is a moment per width, as Mg*CF/B is;
//   the saddle's allowed stress keeps a blank before its verdict
//   ("117.3 N/mm2OK" before).
TEST(UnitsAgree, RowsPrintTheirValuesInEitherSystem) {
    struct Row {
        const char* head;
        const char* us;  // what the US line holds
        const char* si;  // what the SI line holds
    };
    const Row rows[] = {
        {"Ligament efficiency mu ....", "............ 0.25", "............ 0.25"},
        {"mu* ....", "........ 0.3857", "........ 0.3857"},
        {"Thickness at the joint at", "......... 0.0830 in", "......... 2.11 mm"},
        {"Projected wind area", "......... 60.99 ft2", "......... 5.67 m2"},
        {"fs Mmax/Br ....", " lbf*in/in ", " N*mm/mm "},
        {"  moment M from the saddle 1 side", " psi   OK", " N/mm2 OK"},
    };
    for (const Row& r : rows) {
        const std::string u = lineOf(us(), r.head), s = lineOf(si(), r.head);
        EXPECT_NE(u.find(r.us), std::string::npos) << u;
        EXPECT_NE(s.find(r.si), std::string::npos) << s;
    }
}

// The saddle's limit of the shear force (16.8-30) is a force in either
// system: 0.75 pi Rm ea E (ea/Rm)^1.25/1.5 sqrt(...), the buckling stress over
// the wall pi Rm ea. Without the wall's ea it was a force per length, US
// 750592 lbf against SI 133562 N (30027 lbf). By hand, US: Rm = (25.25 +
// 0.1875)/2 = 12.71875 in, ea 0.1875 in, E 27808428 psi, L/Rm 14.457:
// 2.3562 x 12.71875 x 0.1875 x 27808428 x (0.1875/12.71875)^1.25/1.5 x
// sqrt(1/14.457) = 140736 lbf = 626023 N. SI: ea 4.825 against 4.7625 mm,
// the limit going with ea^2.25: x 1.0298.
TEST(UnitsAgree, SaddleShearLimitIsAForceInEitherSystem) {
    const auto limit = [](const UnitRun& run) {
        const std::string line = lineOf(run, "Limit of the shear force ....");
        const std::size_t at = line.find_first_of("0123456789", line.find("...."));
        return at == std::string::npos ? std::nan("") : std::stod(line.substr(at));
    };
    const double u = limit(us()), s = limit(si());
    EXPECT_NEAR(u, 140736.0, 0.001 * 140736.0);
    EXPECT_NEAR(s / (u * 4.448222), 1.0298, 0.005);
}

}  // namespace
}  // namespace pyrle
