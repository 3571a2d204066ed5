// The page proof: the example jobs and a set of small jobs run through EN, and
// every page they emit read back as the report output file prints it. A page
// must place no value over its text, keep no run of more than three blank rows
// inside a printed page, print the unit of each value that carries one (in the
// job's unit system) and show no name of the engine's own. The suite's output
// lists the record codes the jobs reach and those of the templates they do not.
//
// The faults still open are listed per check below (the placement check's list
// is the test program's guard list): each entry is a page to mend, and its line
// goes once the page passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "output/unit_table.h"
#include "pyrle/engine.h"
#include "support/placement_guard.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

// Pages known to have a run of more than three blank rows before a row of text on the
// same printed page (empty: a new entry is a fault to mend).
constexpr std::array<std::string_view, 0> KnownBlankRuns{};

// Pages known to lose the unit of a value or print one of another unit system.
constexpr std::array<std::string_view, 0> KnownUnitFaults{};

// Pages known to print a value joined to the next with no blank between them:
// none since a number that fills its room keeps a blank or prints its marks.
constexpr std::array<std::string_view, 0> KnownJoinedNumbers{};

// Pages known to print a name of the engine's own.
constexpr std::array<std::string_view, 0> KnownInternalNames{};

// Pages of E1 to E6 known to print a check row without its verdict (OK, FAIL,
// "not met" or "not checked" at the row's end). The families are being given
// their verdicts in other branches; a page's line goes once its branch is
// merged (the test notes a listed page that no longer needs its line).
constexpr std::array<std::string_view, 0> KnownRowsWithoutVerdict{
};

bool listed(std::span<const std::string_view> list, std::string_view code) {
    return std::find(std::begin(list), std::end(list), code) != std::end(list);
}

// One page as the job emitted it and the report output file printed it.
struct Page {
    std::string job;
    std::string code;                 // record code
    std::vector<std::string> fields;  // the field record, field by field
    std::vector<std::string> rows;    // the 80 columns of each row printed
    int unitSystem = 1;
};

// A line of the report output file: a row of page `page`, or (page -1) a line
// between pages (a break or a section line), which ends a printed page.
struct Line {
    int page;
    std::string text;
    char code;
};

struct Conflict {
    std::string job, code, field, row;
};

struct Proof {
    std::vector<Page> pages;
    std::vector<Line> lines;
    std::vector<Conflict> conflicts;
    int runs = 0;
};

const Proof* g_proof = nullptr;

std::string proofTrimmed(std::string_view s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

bool proofBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::vector<std::string> splitFields(std::string_view record) {
    const std::size_t end = record.find('\x19');
    record = record.substr(0, end == std::string_view::npos ? 0 : end);
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (from <= record.size() && !record.empty()) {
        const std::size_t sep = record.find('\x03', from);
        if (sep == std::string_view::npos) {
            if (from < record.size()) fields.emplace_back(record.substr(from));
            break;
        }
        fields.emplace_back(record.substr(from, sep - from));
        from = sep + 1;
    }
    return fields;
}

// A job of the proof: a job file, with items or change lines replaced (the
// text before and after) to reach pages the file alone does not.
struct ProofJob {
    std::string name;
    fs::path file;
    std::vector<std::pair<std::string, std::string>> edits = {};
    // Scalar input items set: the item's line takes the value, or a line is
    // added when the file gives none.
    std::vector<std::pair<int, std::string>> items = {};
};

// The job text with scalar input item `number` set to `value`.
std::string withItem(std::string text, int number, const std::string& value) {
    const std::string tail = "\"1\"," + std::to_string(number) + ",";
    const std::string scalars = "\"[Input-Scalar]\",\"\",\"\",\"0\",0,0\n";
    const std::size_t first = text.find(scalars);
    const std::size_t last = text.find("\"[", first + 1);
    for (std::size_t at = text.find(tail, first); at != std::string::npos && at < last; at = text.find(tail, at + 1)) {
        const std::size_t start = text.rfind('\n', at) + 1;
        const std::size_t end = text.find('\n', at);
        const std::size_t cut = at + tail.size();
        if (text.compare(start, 1, "\"") != 0 || text.find("\",\"\",\"\",", start) + 8 != at) continue;
        text.replace(cut, end - cut, value);
        return text;
    }
    text.insert(first + scalars.size(), "\"Item\",\"\",\"\"," + tail + value + "\n");
    return text;
}

fs::path example(const std::string& name) { return fs::path(PYRLE_TEST_EXAMPLES_DIR) / (name + ".RVT"); }
fs::path fixture(const std::string& name) { return fs::path(PYRLE_TEST_JOBS_DIR) / (name + ".RVT"); }

// The job's item line of a scalar input item: "Name","","","1",item,value.
std::pair<std::string, std::string> item(const std::string& name, int number, const std::string& from,
                                         const std::string& to) {
    const std::string head = "\"" + name + "\",\"\",\"\",\"1\"," + std::to_string(number) + ",";
    return {head + from + "\n", head + to + "\n"};
}

// The input items of the alternative wind and seismic method: factors of 1, a
// base-shear factor of 0.2, a reduction of 2 and a velocity pressure of 20.
const std::string NbcItems = [] {
    std::string lines = "\"[Input-Scalar]\",\"\",\"\",\"0\",0,0\n";
    const std::pair<int, const char*> items[] = {{1622, "0.2"}, {1623, "1"}, {1624, "1"}, {1625, "1"},
                                                 {1626, "1"},   {1627, "2"}, {1628, "1"}, {1629, "1"},
                                                 {1630, "20"},  {1631, "1"}, {1632, "1"}, {1633, "1"}};
    for (const auto& [number, value] : items)
        lines += "\"Nbc\",\"\",\"\",\"1\"," + std::to_string(number) + "," + value + "\n";
    return lines;
}();

// The nozzle locations of E1 up to the third nozzle's (the tube inlet).
const std::string NozzleLocations =
    "\"NozzleLocation\",\"\",\"\",\"0\",1871,6\n\"\",\"\",3\n\"\",\"\",7\n\"\",\"\",2\n";

// Runs one job in dir and adds what its pages printed to the proof.
void runJob(const ProofJob& job, const fs::path& dir, Proof& proof) {
    test::RecordingHost host;
    const fs::path file = dir / (job.name + ".RVT");
    std::string text = test::readFile(job.file);
    for (const auto& [from, to] : job.edits) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << job.name << ": no " << from;
        text.replace(at, from.size(), to);
    }
    for (const auto& [number, value] : job.items) text = withItem(text, number, value);
    test::writeFile(file, text);
    const std::string output = "PP" + std::to_string(proof.runs++);
    const fs::path report = dir / (output + ".RVO");
    fs::remove(report);

    struct Emitted {
        std::string code;
        std::vector<std::string> fields;
        std::uintmax_t offset;
        int unitSystem;
    };
    std::vector<Emitted> emitted;
    SetPageRecorder([&](std::string_view kind, std::string_view code, std::string_view record) {
        if (kind.size() < 2 || kind[0] != 'D' || kind[1] == 'N' || kind[1] == 'L') return;
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(report, ec);
        std::string upper = proofTrimmed(code);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        emitted.push_back({upper, splitFields(record), ec ? 0 : size, composerState().unitSystem});
    });
    SetPlacementConflictHandler([&](std::string_view code, const PlacementConflict& conflict, std::string_view row) {
        proof.conflicts.push_back({job.name, std::string(code), conflict.field, std::string(row)});
    });
    const std::string results = (dir / (output + ".RES")).string();
    EN(0, PYRLE_TEST_INSTALL_DIR, file.c_str(), "BATCH", output.c_str(), results.c_str());
    SetPageRecorder({});
    test::InstallPlacementGuard();
    EXPECT_EQ(host.rec().aborts, 0) << job.name;

    // The bytes the report gained from one page's call to the next are that
    // page's rows, with the break and section lines written after it.
    text = test::readFile(report);
    for (std::size_t i = 0; i < emitted.size(); ++i) {
        const std::size_t from = std::min<std::size_t>(emitted[i].offset, text.size());
        const std::size_t to = i + 1 < emitted.size() ? std::min<std::size_t>(emitted[i + 1].offset, text.size())
                                                      : text.size();
        Page page{job.name, emitted[i].code, emitted[i].fields, {}, emitted[i].unitSystem};
        const int index = static_cast<int>(proof.pages.size());
        std::istringstream in(text.substr(from, to > from ? to - from : 0));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("$$$", 0) == 0) continue;
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos) {
                proof.lines.push_back({-1, line, ' '});
                continue;
            }
            const char code = tab + 1 < line.size() ? line[tab + 1] : ' ';
            page.rows.push_back(line.substr(0, tab));
            proof.lines.push_back({index, line.substr(0, tab), code});
        }
        proof.pages.push_back(std::move(page));
    }
    proof.lines.push_back({-1, "", ' '});
}

// Every record code of the English page templates, from their sources.
std::set<std::string> templateCodes() {
    std::set<std::string> codes;
    const fs::path dir = fs::path(PYRLE_TEST_JOBS_DIR) / ".." / ".." / "install" / "src" / "templates";
    const std::regex page(R"(^\[page (\d+)\]\s*$)");
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // Z_TS holds the emitter's own test pages.
        if (name.size() < 9 || name.substr(4, 5) != ".ENG." || name.rfind("Z_", 0) == 0) continue;
        std::ifstream in(e.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!std::regex_match(line, m, page)) continue;
            char code[16];
            std::snprintf(code, sizeof code, "%s%04d", name.substr(0, 4).c_str(), std::stoi(m[1]));
            codes.insert(code);
        }
    }
    return codes;
}

class PageProof : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static Proof proof;
        static test::TempDir dir;
        // The examples, then the variants and fixtures that reach pages the
        // examples do not: E2 in US units, E1 under CODAP, E2 in metric units,
        // E4 under EN 13445, a kettle, a high-pressure closure, a support ring,
        // a double tubesheet, a floating head with its channel welded on, a
        // vertical unit on a ring, and a job whose nozzles carry no loads.
        const std::vector<ProofJob> jobs = {
            {"E1", example("E1")},
            {"E2", example("E2")},
            {"E3", example("E3")},
            {"E4", example("E4")},
            {"E5", example("E5")},
            {"E6", example("E6")},
            {"E2-US", fixture("E2US")},
            {"E1-CODAP", example("E1"), {item("DesignCode", 2, "1", "2")}},
            {"E2-METRIC", example("E2"), {item("UnitSystem", 1, "2", "3")}},
            {"E4-EN", example("E4"), {item("DesignCode", 2, "1", "4")}},
            {"KETTLE2", fixture("KETTLE2")},
            {"UTUBED", fixture("UTUBED")},
            {"RING1", fixture("RING1")},
            {"DBLTS2", fixture("DBLTS2")},
            {"FLOATE", fixture("FLOATE")},
            {"RINGV", fixture("RINGV")},
            {"START1", fixture("START1")},
            // Lap-joint flanges on the shell nozzles.
            {"NZLAP1", fixture("NZLAP1")},
            // A skirt of junction type A on a base ring of kind 1.
            {"SKRTA1", fixture("SKRTA1")},
            {"E1-JOINT2", example("E1"), {item("ExpansionJointKind", 1377, "1", "2")}},
            {"E1-JOINT4", example("E1"), {item("ExpansionJointKind", 1377, "1", "4")}},
            {"BELLOW1-5", fixture("BELLOW1"), {item("ExpansionJointKind", 1377, "3", "5")}},
            {"VERTLUG-DIV2", fixture("VERTLUG"), {item("AsmeDivision", 1998, "1", "2")}},
            {"E1-NBC", example("E1"), {{"\"[Input-Scalar]\",\"\",\"\",\"0\",0,0\n", NbcItems}}},
            // E6 with the TEMA-type joint report (item 586 = 2) and a ring in
            // the plane of each saddle (item 1195 = 2); E1 with an external
            // pressure of 15 psi (item 9), which brings the shell buckling pages.
            {"E6-TEMAJOINT-RINGS", example("E6"),
             {{"\"[Input-Scalar]\",\"\",\"\",\"0\",0,0\n",
               "\"[Input-Scalar]\",\"\",\"\",\"0\",0,0\n\"Joint\",\"\",\"\",\"1\",586,2\n"
               "\"Rings\",\"\",\"\",\"1\",1195,2\n"}}},
            {"E1-EXTERNAL", example("E1"),
             {{"\"[Input-Scalar]\",\"\",\"\",\"0\",0,0\n",
               "\"[Input-Scalar]\",\"\",\"\",\"0\",0,0\n\"External\",\"\",\"\",\"1\",9,15\n"}}},
            // The tubesheet pages by the ASME Division 2 rules of a floating
            // head and of a U-tube unit (in SI units).
            {"FLOATE-DIV2", fixture("FLOATE"), {item("AsmeDivision", 1998, "1", "2")}},
            {"UTDIV2", fixture("UTDIV2")},
            // The kettle's reducer with a knuckle of 2 in at its large end.
            {"KETTLE2-KNUCKLE", fixture("KETTLE2"),
             {{"\"[Input-Scalar]\",\"\",\"\",\"0\",0,0\n",
               "\"[Input-Scalar]\",\"\",\"\",\"0\",0,0\n\"Knuckle\",\"\",\"\",\"1\",1620,2\n"}}},
            // The double tubesheet as types 3 and 4.
            {"DBLTS2-3", fixture("DBLTS2"), {item("DoubleTubesheet", 1001, "2", "3")}},
            {"DBLTS2-4", fixture("DBLTS2"), {item("DoubleTubesheet", 1001, "2", "4")}},
            // The reinforced and the toroidal bellows.
            {"BELLOW1-4", fixture("BELLOW1"), {item("ExpansionJointKind", 1377, "3", "4")}},
            {"BELLOW1-6", fixture("BELLOW1"), {item("ExpansionJointKind", 1377, "3", "6")}},
            // E6 with its saddle rings and an external pressure: the pages of
            // the ring-stiffened cylinder by lobe number.
            {"E6-RINGS-EXTERNAL", example("E6"),
             {{"\"[Input-Scalar]\",\"\",\"\",\"0\",0,0\n",
               "\"[Input-Scalar]\",\"\",\"\",\"0\",0,0\n\"Rings\",\"\",\"\",\"1\",1195,2\n"
               "\"External\",\"\",\"\",\"1\",9,15\n"}}},
            // E1 with a clad conical front head (cladding material 1123 on
            // cover 5) under a tube-side external pressure of 15 psi, and an F
            // shell: the clad cone record, the cone junction and external
            // pressure pages, the reinforcement page of the nozzle on the cone
            // and the longitudinal baffle.
            {"E1-CLADCONE", example("E1"), {},
             {{251, "6"}, {184, "2"}, {253, "1123"}, {270, "0.125"}, {10, "15"}, {203, "2"}}},
            // E1 with a flat front cover of sketch 3 with the tube inlet on it,
            // and tube joints of code 6 by the third strength type (a seal weld).
            {"E1-FLAT", example("E1"),
             {{NozzleLocations, NozzleLocations.substr(0, NozzleLocations.size() - 2) + "1\n"}},
             {{251, "2"}, {265, "3"}, {1012, "6"}, {1054, "3"}}},
            // E1 with a pass partition gasket (961), film coefficients (164,
            // 165), the differential-pressure design (101), the second joint
            // method (4021), the design conditions governing (1661), a kettle
            // shell (203) and a shell band of 0.5 in over 6 in (85 to 87).
            {"E1-OPTIONS", example("E1"), {},
             {{961, "1"}, {164, "100"}, {165, "200"}, {101, "2"}, {4021, "3"}, {1661, "1"}, {203, "6"}, {85, "1109"},
              {86, "0.5"}, {87, "6"}}},
            // E1 with an outside-packed floating head and a jacket of 28 in
            // over 100 in of the shell, closed by closures 0.375 in thick.
            {"E1-PACKED-JACKET", example("E1"), {},
             {{202, "4"}, {2811, "4"}, {2826, "28"}, {2838, "0.375"}, {2814, "100"}}},
            // E2's skirt joined by connection types B and C on anchor chairs 3
            // and 4, the first with lap-joint body flanges.
            {"E2-SKIRT-B", example("E2"), {},
             {{1541, "2"}, {1571, "3"}, {3115, "1"}, {3116, "1"}, {3117, "1"}, {3118, "1"}, {3119, "1"}, {3120, "1"},
              {3121, "1"}}},
            {"E2-SKIRT-C", example("E2"), {}, {{1541, "3"}, {1571, "4"}}},
            // E4 under EN 13445 with pads under its lugs and a hemispherical
            // front head.
            {"E4-EN-PADS", example("E4"), {}, {{2, "4"}, {1417, "0.375"}, {251, "5"}}},
            // E6 with saddle A 5 in from the shell end on a wear plate, and
            // the channel and shell integral with the tubesheets (letter a).
            {"E6-SADDLE-A", example("E6"), {}, {{152, "5"}, {1349, "5"}, {1346, "0.375"}, {201, "4"}, {202, "3"}}},
            // E6 with the design conditions governing (1661), the shorter tube
            // load record (1667), the record of item 1719, the attachment
            // sketch (1016), two result sets (331), the second joint method,
            // a kettle shell and a shell band.
            {"E6-OPTIONS", example("E6"), {},
             {{1661, "1"}, {1667, "1"}, {1719, "2"}, {1016, "1"}, {331, "2"}, {4021, "3"}, {203, "6"}, {85, "1109"},
              {86, "0.5"}, {87, "6"}}},
            // The flanged-and-flued joint with knuckles of 1 and 2 in, with
            // no outer knuckle and with none at all.
            {"FIXEJ1-KNUCKLES", fixture("FIXEJ1"), {}, {{1392, "1"}, {1393, "2"}}},
            {"FIXEJ1-NOOUTER", fixture("FIXEJ1"), {}, {{1393, "-1"}}},
            {"FIXEJ1-NOKNUCKLE", fixture("FIXEJ1"), {}, {{1392, "-1"}, {1393, "-1"}}},
            // The floating head by the Division 2 rules: front letter a, and
            // front letter b with the rear letter D; by EN 13445 with letter a.
            {"FLOATE-DIV2-A", fixture("FLOATE"), {}, {{1998, "2"}, {1003, "1"}, {207, "2"}}},
            {"FLOATE-DIV2-B-D", fixture("FLOATE"), {}, {{1998, "2"}, {214, "2"}, {207, "2"}, {202, "8"}}},
            {"FLOATE-EN-A", fixture("FLOATE"), {}, {{2, "4"}, {1003, "1"}, {207, "2"}}},
            // The floating head's dished cover clad with material 1123.
            {"FLOATE-CLAD", fixture("FLOATE"), {}, {{184, "2"}, {303, "1123"}, {320, "0.125"}}},
            // The U-tube tubesheet by Division 2 as letters b, e and a.
            {"UTDIV2-B", fixture("UTDIV2"), {}, {{214, "2"}, {207, "2"}}},
            {"UTDIV2-E", fixture("UTDIV2"), {}, {{201, "3"}}},
            {"UTDIV2-A", fixture("UTDIV2"), {}, {{201, "4"}}},
            // The bellows of joint kind 7.
            {"BELLOW1-7", fixture("BELLOW1"), {item("ExpansionJointKind", 1377, "3", "7")}},
            // Designed nozzle flanges (integral hub and lap joint) on ring
            // gaskets, by the Division 2 rules.
            {"NOZFLG1-DIV2", fixture("NOZFLG1"), {},
             {{1805, "1"}, {1808, "5"}, {1825, "1"}, {1828, "1"}, {1998, "2"}, {1803, "1383"}, {1823, "1383"}}},
            // The same with the channel and shell integral with the tubesheets.
            {"NOZFLG1-DIV2-A", fixture("NOZFLG1"), {},
             {{1805, "1"}, {1808, "5"}, {1825, "1"}, {1828, "1"}, {1998, "2"}, {201, "4"}, {202, "3"}}},
            // The lugs of a vertical vessel with no wind or seismic load
            // (item 97) and an additional moment of 2000000 lbf*in (item
            // 1609): moments of 14 characters.
            {"VERTLUG-MOMENT", fixture("VERTLUG"), {}, {{97, "2"}, {1609, "2000000"}}},
        };
        for (const ProofJob& job : jobs) runJob(job, dir.path(), proof);
        g_proof = &proof;
    }

    static const Proof& proof() { return *g_proof; }
};

// A fault of one page, said once per record code with the first place found.
class Faults {
public:
    void add(const std::string& code, const std::string& where) {
        if (first_.emplace(code, where).second) order_.push_back(code);
    }
    // Fails the test for each code not on the list, and says which listed codes
    // the jobs reached without the fault.
    void check(std::span<const std::string_view> known, std::string_view what) const {
        for (const std::string& code : order_)
            if (!listed(known, code)) ADD_FAILURE() << "page " << code << ": " << what << "\n  " << first_.at(code);
        std::set<std::string> reached;
        for (const Page& p : g_proof->pages) reached.insert(p.code);
        for (std::string_view code : known)
            if (reached.count(std::string(code)) && !first_.count(std::string(code)))
                std::cout << "[ note ] " << code << " passes now: its line can go from the list of " << what << "\n";
    }

private:
    std::map<std::string, std::string> first_;
    std::vector<std::string> order_;
};

TEST_F(PageProof, NoValueCoversTheTextOfItsRow) {
    std::set<std::string> said;
    for (const Conflict& c : proof().conflicts) {
        if (test::IsKnownPlacementConflict(c.code) || !said.insert(c.code).second) continue;
        ADD_FAILURE() << "job " << c.job << ", page " << c.code << ": value \"" << c.field
                      << "\" covers the text of its row\n  |" << c.row << "|";
    }
}

// Runs of more than three blank rows with text before and after them on one
// printed page: the first blank row and the text row after the run. A printed
// page ends at a line between pages and at a row of code "1".
std::vector<std::pair<std::size_t, std::size_t>> blankRuns(const std::vector<Line>& lines) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t runStart = 0, run = 0;
    bool text = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.page < 0 || l.code == '1') {
            text = false;
            run = 0;
            if (l.page < 0) continue;
        }
        if (proofBlank(l.text)) {
            if (run++ == 0) runStart = i;
            continue;
        }
        if (text && run > 3) runs.emplace_back(runStart, i);
        text = true;
        run = 0;
    }
    return runs;
}

TEST(PageProofChecks, BlankRunsCountOnlyBetweenTextOfOnePrintedPage) {
    // Rows of page 0: "T" text, "." blank, "1" a text row of code "1"; "|" a
    // line between pages.
    const auto lines = [](std::string_view rows) {
        std::vector<Line> out;
        for (char c : rows)
            out.push_back(c == '|' ? Line{-1, "---", ' '} : Line{0, c == '.' ? "   " : "text", c == '1' ? '1' : ' '});
        return out;
    };
    using Runs = std::vector<std::pair<std::size_t, std::size_t>>;
    EXPECT_EQ(blankRuns(lines("T....T")), (Runs{{1, 5}}));
    EXPECT_EQ(blankRuns(lines("T...T")), Runs{});      // three blank rows are allowed
    EXPECT_EQ(blankRuns(lines("T.....")), Runs{});     // blank rows that end the report
    EXPECT_EQ(blankRuns(lines("T....|T")), Runs{});    // ... or a printed page
    EXPECT_EQ(blankRuns(lines("T....1")), Runs{});     // a row of code "1" starts a page
    EXPECT_EQ(blankRuns(lines("....T")), Runs{});      // blank rows at the top of a page
    EXPECT_EQ(blankRuns(lines("T..|..T....T")), (Runs{{7, 11}}));
}

TEST_F(PageProof, NoRunOfBlankRowsInsideAPrintedPage) {
    Faults faults;
    const std::vector<Line>& lines = proof().lines;
    for (const auto& [first, after] : blankRuns(lines)) {
        std::set<int> owners;
        for (std::size_t k = first; k < after; ++k) owners.insert(lines[k].page);
        for (int o : owners) {
            const Page& p = proof().pages[static_cast<std::size_t>(o)];
            faults.add(p.code, "job " + p.job + ": " + std::to_string(after - first) + " blank rows before \"" +
                                   proofTrimmed(lines[after].text) + "\"");
        }
    }
    faults.check(KnownBlankRuns, "blank runs inside a printed page");
}

// The labels of every unit code in one unit system (1 to 3).
std::set<std::string> unitLabels(int system) {
    std::set<std::string> labels;
    for (int code = 1; code <= UnitCodeCount; ++code) {
        const std::string label = proofTrimmed(unitLabel(code, system));
        if (!label.empty()) labels.insert(label);
    }
    return labels;
}

// Where a number ends when the field starts with one (blanks before it
// allowed), else npos.
std::size_t numberEnd(const std::string& f) {
    std::size_t i = f.find_first_not_of(' ');
    if (i == std::string::npos) return std::string::npos;
    if (f[i] == '-' || f[i] == '+') ++i;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) ++i;
        return i - from;
    };
    std::size_t n = digits();
    if (i < f.size() && f[i] == '.') {
        ++i;
        n += digits();
    }
    if (n == 0) return std::string::npos;
    if (i + 1 < f.size() && (f[i] == 'E' || f[i] == 'e')) {
        std::size_t j = i + 1;
        if (f[j] == '-' || f[j] == '+') ++j;
        if (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j]))) {
            i = j;
            digits();
        }
    }
    return i;
}

TEST_F(PageProof, EveryValueWithAUnitPrintsItsUnit) {
    std::set<std::string> all;
    std::set<std::string> of[4];
    for (int s = 1; s <= 3; ++s) {
        of[s] = unitLabels(s);
        all.insert(of[s].begin(), of[s].end());
    }
    Faults faults;
    for (const Page& p : proof().pages) {
        const int system = std::clamp(p.unitSystem, 1, 3);
        for (std::size_t k = 0; k < p.fields.size(); ++k) {
            const std::string& f = p.fields[k];
            const std::string where = "job " + p.job + ", field " + std::to_string(k + 1) + " \"" + f + "\"";
            const std::string whole = proofTrimmed(f);
            // A value joined to its unit label ("150 psi"), or the label alone
            // (one letter alone is as likely a code as a unit).
            std::string unit;
            const std::size_t end = numberEnd(f);
            if (end != std::string::npos && end < f.size() && f[end] == ' ') {
                unit = proofTrimmed(std::string_view(f).substr(end));
                if (unit.empty()) {
                    faults.add(p.code, where + ": a value whose unit label is empty");
                    continue;
                }
                if (!all.count(unit)) continue;
            } else if (all.count(whole) && whole.size() > 1) {
                unit = whole;
            } else {
                continue;
            }
            if (!of[system].count(unit)) {
                faults.add(p.code, where + ": \"" + unit + "\" is no unit of unit system " + std::to_string(system));
                continue;
            }
            const bool printed = std::any_of(p.rows.begin(), p.rows.end(),
                                             [&](const std::string& r) { return r.find(whole) != std::string::npos; });
            if (!printed) {
                std::string page;
                for (const std::string& r : p.rows)
                    if (!proofBlank(r)) page += "\n  |" + r + "|";
                faults.add(p.code, where + ": not printed whole on the page" + page);
            }
        }
    }
    faults.check(KnownUnitFaults, "values whose unit does not print");
}

// True when the number is printed somewhere on the rows with neither a digit
// nor a decimal point of another number beside it, or is not printed at all
// (a cut or hidden value is the other checks' business). "77240.7734190916.37"
// holds 77240.7734 only joined to the next value.
bool printedApart(const std::string& number, const std::vector<std::string>& rows) {
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    bool found = false;
    for (const std::string& r : rows) {
        for (std::size_t at = r.find(number); at != std::string::npos; at = r.find(number, at + 1)) {
            found = true;
            const std::size_t end = at + number.size();
            const char before = at > 0 ? r[at - 1] : ' ';
            const char after = end < r.size() ? r[end] : ' ';
            const bool joinedBefore = digit(before) || (before == '.' && at > 1 && digit(r[at - 2]));
            const bool joinedAfter = digit(after) || (after == '.' && end + 1 < r.size() && digit(r[end + 1]));
            if (!joinedBefore && !joinedAfter) return true;
        }
    }
    return !found;
}

TEST(PageProofChecks, NumbersRunTogether) {
    const std::vector<std::string> joined{"Pn  psi     77240.7734190916.37345094.4063"};
    EXPECT_FALSE(printedApart("77240.7734", joined));
    EXPECT_FALSE(printedApart("0.7937", {"x 0.50790.7937"}));
    EXPECT_TRUE(printedApart("77240.77", {"Pn  psi    77240.77   190916.37"}));
    EXPECT_TRUE(printedApart("6", {"Ring height h ..........6 in"}));  // a leader's dots are no number
    EXPECT_TRUE(printedApart("2", {"4.4.62 and (2)"}));                  // apart once is enough
    EXPECT_TRUE(printedApart("7.5", {"no such value"}));
}

TEST_F(PageProof, NoNumberRunsIntoAnother) {
    Faults faults;
    for (const Page& p : proof().pages) {
        for (std::size_t k = 0; k < p.fields.size(); ++k) {
            const std::string f = proofTrimmed(p.fields[k]);
            // A value, alone or with its unit; a clause number such as
            // "8.4.2-1" is text.
            const std::size_t end = numberEnd(f);
            if (end == std::string::npos || (end < f.size() && f[end] != ' ')) continue;
            const std::string number = f.substr(0, end);
            if (!printedApart(number, p.rows)) {
                std::string page;
                for (const std::string& r : p.rows)
                    if (r.find(number) != std::string::npos) page += "\n  |" + r + "|";
                faults.add(p.code, "job " + p.job + ", field " + std::to_string(k + 1) + " \"" + number +
                                       "\" runs into another number" + page);
            }
        }
    }
    faults.check(KnownJoinedNumbers, "numbers printed with no space between them");
}

// The name of the engine's own that a printed row shows, empty when none: its
// shared records, the head formulas' work value, routine and record codes,
// stored words ("word 60", "1:w13", "r1 w52") and input items ("item 1289").
std::string engineName(const std::string& row) {
    static const std::set<std::string> names = {
        "BLTTAB", "BNDPRP", "BNDSEC", "CMPCND", "CMPGEO",  "CMPSCN", "CMPSID", "CODDFT", "COMPRSLT", "CRVDAT",
        "DESLOD", "DSKIDX", "EPRRES", "FITBND", "FLGCHK",  "FLGRES", "FXLCAS", "FXTSCM", "HDWORK",   "INPARR",
        "INPFLG", "INPTXT", "JOBLST", "LANGCD", "LODRES",  "MASTARR", "MATREPL", "MAWPTAB", "MDMKEEP", "MDMWRK",
        "MSCKEEP", "MTLSEL", "NAMLST", "NZLWRK", "OUTREC", "OVRKEP", "PATHCM", "PROPRES", "PRPSTO",  "RUNCTL",
        "RUNFLG", "RUNOPT", "RUNSET", "SADGEO", "SADHND",  "SADKEEP", "SADRES", "SKRTRS", "SKTRES",  "TEJDAT",
        "TSASRES", "TSFXRS", "TSFXWK", "TSHRES", "TSWORK", "UHXARR", "UHXWORK", "VOCTXT", "WRCDAT",  "ZNO"};
    std::vector<std::string> words;
    std::string word;
    for (char c : row + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    const auto digitsOnly = [](std::string_view w) {
        return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    // "1:w13": digits, ":w", digits; "r1": r and digits; "w52": w and digits.
    const auto stored = [&](std::string_view w) {
        const std::size_t colon = w.find(":w");
        return colon != std::string_view::npos && digitsOnly(w.substr(0, colon)) && digitsOnly(w.substr(colon + 2));
    };
    const auto lettered = [&](std::string_view w, char letter) { return w.size() > 1 && w[0] == letter && digitsOnly(w.substr(1)); };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (names.count(w) || stored(w)) return w;
        if (w.size() >= 6 && w.rfind("B_", 0) == 0 &&
            std::all_of(w.begin() + 2, w.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)); }))
            return w;
        if (i + 1 < words.size()) {
            const std::string& next = words[i + 1];
            if ((w == "word" || w == "Word" || w == "item" || w == "Item") && digitsOnly(next)) return w + " " + next;
            if (lettered(w, 'r') && lettered(next, 'w')) return w + " " + next;
        }
    }
    return {};
}

TEST(PageProofChecks, ValuesJoinedToAUnitAndNamesOfTheEngine) {
    // Where the number of a field ends: the unit label starts after it.
    const struct {
        std::string field;
        std::size_t end;
    } numbers[] = {{"150 psi", 3}, {"  -0.25 in", 7}, {"0.2768E+09 N*mm", 10}, {".5 mm", 2}, {"16012 ", 5},
                   {"SA-516", std::string::npos}, {"-", std::string::npos}, {"E1 in", std::string::npos}};
    for (const auto& n : numbers) EXPECT_EQ(numberEnd(n.field), n.end) << n.field;

    const struct {
        std::string row, name;
    } rows[] = {
        {"Head value ZNO ............ 2 in", "ZNO"},
        {"Value of MASTARR(comp::RearTubesheet, col::Thickness)", "MASTARR"},
        {"1000 x item 1289     0.5", "item 1289"},
        {"Stored word 60 ...", "word 60"},
        {"taken from 1:w13", "1:w13"},
        {"from r1 w52", "r1 w52"},
        {"see B_MSGCOD", "B_MSGCOD"},
        {"Length w6 ...... 0 mm     Section modulus W1", ""},  // symbols of the rules
        {"ZNOZZLE and MAWP by TEMA", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(engineName(r.row), r.name) << r.row;
}

TEST_F(PageProof, NoNameOfTheEngineOnAPage) {
    Faults faults;
    for (const Page& p : proof().pages)
        for (const std::string& r : p.rows)
            if (const std::string name = engineName(r); !name.empty())
                faults.add(p.code, "job " + p.job + ": \"" + name + "\" in |" + r + "|");
    faults.check(KnownInternalNames, "names of the engine on a page");
}

TEST_F(PageProof, RecordCodesReachedAndNotReached) {
    const std::set<std::string> templates = templateCodes();
    std::map<std::string, std::set<std::string>> reached;  // code: jobs
    for (const Page& p : proof().pages) reached[p.code].insert(p.job);
    std::ostringstream out;
    std::size_t n = 0;
    out << "Record codes reached:\n";
    for (const auto& [code, jobs] : reached) {
        out << (n++ % 8 ? " " : "\n  ") << code;
        // A page no template gives prints nothing of its values.
        if (!templates.count(code)) ADD_FAILURE() << "page " << code << " was emitted but no template gives it";
    }
    out << "\n  (" << reached.size() << " codes)\nRecord codes no job reaches:";
    n = 0;
    for (const std::string& code : templates)
        if (!reached.count(code)) out << (n++ % 8 ? " " : "\n  ") << code;
    out << "\n  (" << n << " of " << templates.size() << " codes)\n";
    std::cout << out.str();
}

// The rows of the pages of one job under one record code, in page order; with
// a title, only the pages one of whose rows holds it.
std::vector<std::string> rowsOf(const std::string& job, const std::string& code, const std::string& title = "") {
    std::vector<std::string> rows;
    for (const Page& p : g_proof->pages) {
        if (p.job != job || p.code != code) continue;
        if (!title.empty() && std::none_of(p.rows.begin(), p.rows.end(), [&](const std::string& r) {
                return r.find(title) != std::string::npos;
            }))
            continue;
        rows.insert(rows.end(), p.rows.begin(), p.rows.end());
    }
    return rows;
}

// The first row that starts with `caption` (blanks before it allowed).
std::string rowStarting(const std::vector<std::string>& rows, const std::string& caption) {
    for (const std::string& r : rows)
        if (proofTrimmed(r).rfind(caption, 0) == 0) return r;
    return {};
}

// The number printed after `label` in the row, past its leader's dots and
// blanks; NaN when there is none.
double numberAfter(const std::string& row, const std::string& label) {
    std::size_t at = row.find(label);
    if (at == std::string::npos) return std::nan("");
    at += label.size();
    while (at < row.size() && (row[at] == ' ' || row[at] == '.')) ++at;
    const std::size_t end = numberEnd(row.substr(at));
    if (end == std::string::npos) return std::nan("");
    return std::stod(row.substr(at, end));
}

// A check row prints a stress, load or size and what it is checked against:
// a comparison ("<=", ">=", "<", ">") or a word naming the limit ("against",
// "limit", "allowable", "allowed") with a number printed before it and one
// after it, in one unit where both carry one. A row whose caption itself names
// an allowable ("Allowable stress, design 20015 psi 20015 psi") prints data.
// A row led by a magnitude ("|tau| 4122 psi   0.8 S 16012 psi") compares its
// value with the limit printed beside it: two numbers in one unit make it a
// check whatever names the limit.
bool numberToken(const std::string& t) {
    static const std::regex number(R"([-+]?(\d[\d,]*\.?\d*|\.\d+)(E[-+]?\d+)?%?)");
    return std::regex_match(t, number);
}

bool checkRow(const std::string& row) {
    static const std::set<std::string> limitWords{"against", "limit", "allowable", "Allowable", "allowed", "Allowed"};
    static const std::set<std::string> verdictWords{"OK", "FAIL", "not", "met", "checked"};
    std::istringstream in(row);
    std::vector<std::string> t;
    for (std::string x; in >> x;) t.push_back(x);
    std::vector<bool> number(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) number[i] = numberToken(t[i]);
    const auto first = std::find(number.begin(), number.end(), true);
    if (first == number.end()) return false;
    const std::size_t firstNumber = static_cast<std::size_t>(first - number.begin());
    // The units printed after the numbers of tokens [from, to).
    const auto units = [&](std::size_t from, std::size_t to) {
        std::set<std::string> u;
        for (std::size_t j = from; j < to; ++j)
            if (number[j] && j + 1 < t.size() && !number[j + 1] && !verdictWords.count(t[j + 1]) &&
                std::any_of(t[j + 1].begin(), t[j + 1].end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                u.insert(t[j + 1]);
        return u;
    };
    if (t.front().front() == '|') {
        std::map<std::string, int> perUnit;
        for (std::size_t j = 1; j + 1 < t.size(); ++j)
            if (number[j] && !number[j + 1] && !verdictWords.count(t[j + 1])) ++perUnit[t[j + 1]];
        for (const auto& [unit, count] : perUnit)
            if (count >= 2 && std::any_of(unit.begin(), unit.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                return true;
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool word = limitWords.count(t[i]) > 0;
        const bool sign = t[i] == "<" || t[i] == ">" || t[i].find("<=") != std::string::npos ||
                          t[i].find(">=") != std::string::npos;
        if (!word && !sign) continue;
        if (std::none_of(number.begin(), number.begin() + static_cast<std::ptrdiff_t>(i), [](bool b) { return b; }) ||
            std::none_of(number.begin() + static_cast<std::ptrdiff_t>(i) + 1, number.end(), [](bool b) { return b; }))
            continue;
        if (word && std::any_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(firstNumber),
                                [&](const std::string& x) { return limitWords.count(x) > 0; }))
            continue;
        const std::set<std::string> before = units(0, i), after = units(i + 1, t.size());
        if (!before.empty() && !after.empty() &&
            std::none_of(before.begin(), before.end(), [&](const std::string& u) { return after.count(u) > 0; }))
            continue;
        return true;
    }
    return false;
}

bool endsWithVerdict(const std::string& row) {
    const std::string r = proofTrimmed(row);
    for (const std::string v : {"OK", "FAIL", "not met", "not checked"})
        if (r.size() >= v.size() && r.compare(r.size() - v.size(), v.size(), v) == 0 &&
            (r.size() == v.size() || r[r.size() - v.size() - 1] == ' '))
            return true;
    return false;
}

TEST(PageProofChecks, CheckRowsAndTheirVerdicts) {
    const struct {
        const char* row;
        bool check, verdict;
    } cases[] = {
        {"Hub stress SH (x fs) ....... 27079 psi       <= limit ......... 30023 psi", true, false},
        {"Saddle 1: 0         + 0.0001    + 0.0419    + 0.1171    = 0.1592  <= 1 OK", true, true},
        {"Check AB = 8.1 in2           >= AB,min = 7.8 in2", true, false},
        {"Longitudinal hub stress SH (at B1) 23786 psi       allowable SFO   30023 psi", true, false},
        {"Ratio of the check d/reference ............. 0.36        limit 1", true, false},
        {"|sigma| 21567 psi allowable 40030 psi not met", true, true},
        {"Thickness 0.5 in against 0.4375 in not checked", true, true},
        // a magnitude and the limit beside it, in one unit
        {"|sigma| 3597 psi          Stb 9183 psi", true, false},
        {"|tau| 4122 psi            0.8 S 16012 psi", true, false},
        {"|sigma t|,max 5253 psi    sigma t,a 10721 psi       OK", true, true},
        // data rows, captions and formulas
        {"Allowable stress, design  20015 psi                  20015 psi", false, false},
        {"Flange bolting S1        SA-193 Grade B7, d <= 64 mm  S  350 24946 24946      1", false, false},
        {"Thickness needed, Ft > 0 ....... 6.80 mm             -", false, false},
        {"DZ/eZ <= 424  alpha = 0.83/(SQRT(1.0+0.005*(DZ/eZ)))", false, false},
        {"Shell outside diameter .... 25 in     Allowable stress shell ... 20015 psi", false, false},
        {"Upper limit 1.6*SDS*Ie*W ................... 9339 lbf", false, false},
        {"Ring stress, Ft > 0 .............. 141.44 N/mm2   150.00 N/mm2    OKAY", false, false},
        {"|P| 300                   Limit 3.2 S mu h/Do 1197.22", false, false},
        {"|W| joint load     717     508    1112     807", false, false},
        {"|sigma|              21080         10540         10540", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkRow(c.row), c.check) << c.row;
        EXPECT_EQ(endsWithVerdict(c.row), c.verdict) << c.row;
    }
}

// Every check row of E1 to E6 ends with its verdict. The rows still without
// one are said with their job, page and row, and their pages must be listed.
TEST_F(PageProof, EveryCheckRowOfTheExamplesEndsWithItsVerdict) {
    const std::set<std::string> examples{"E1", "E2", "E3", "E4", "E5", "E6"};
    std::map<std::string, std::string> missing;  // record code: its rows
    std::set<std::string> listedFound;
    int checks = 0;
    for (const Page& p : proof().pages) {
        if (!examples.count(p.job)) continue;
        for (std::size_t k = 0; k < p.rows.size(); ++k) {
            if (!checkRow(p.rows[k])) continue;
            ++checks;
            if (endsWithVerdict(p.rows[k])) continue;
            if (listed(KnownRowsWithoutVerdict, p.code)) {
                listedFound.insert(p.code);
                continue;
            }
            missing[p.code] += "\n  " + p.job + ", row " + std::to_string(k + 1) + ": |" + p.rows[k] + "|";
        }
    }
    EXPECT_GT(checks, 0);
    for (const auto& [code, rows] : missing) ADD_FAILURE() << "page " << code << ": check rows without a verdict" << rows;
    for (std::string_view code : KnownRowsWithoutVerdict)
        if (!listedFound.count(std::string(code)))
            std::cout << "[ note ] " << code << " has no check row without its verdict now: its line can go\n";
}

// E1's tube outlet flange T2 (G 7.5, gasket 7.875 x 0.375, 12 bolts of 0.625 in,
// root area 0.202 in2, on a 9 in circle; t 0.8125, m 2.5; Sb = Sa = 24946 psi):
//   Wm1/Sb = 19937/24946 = 0.80 in2, Wm2/Sa = 44178/24946 = 1.77 in2 = Am
//   Ab = 12 x 0.202 = 2.424 in2, Ab/Am = 2.424/1.771 = 1.369
//   gasket stress Ab Sa / (0.7854 (7.875^2 - 7.125^2)) = 60469/8.836 = 6844 psi
//   Bs = pi 9/12 = 2.3562 in, Bsmax = 2 x 0.625 + 6 x 0.8125/3 = 2.875 in,
//   sqrt(2.3562/2.875) = 0.905
// and its allowable pressure is the MAWP table's value for the flange.
TEST_F(PageProof, NozzleFlangePagePrintsWhatItChecks) {
    const std::string flange = "Nozzle flange T2";
    const auto design = rowsOf("E1", "B_AC0019", flange);
    const auto bolting = rowsOf("E1", "B_AC0020");
    const auto loads = rowsOf("E1", "B_AC0021", flange);
    ASSERT_FALSE(design.empty());
    ASSERT_FALSE(loads.empty());

    double table = std::nan("");
    for (const Line& l : proof().lines)
        if (l.page >= 0 && proof().pages[static_cast<std::size_t>(l.page)].job == "E1" &&
            proofTrimmed(l.text).rfind(flange + " ", 0) == 0 && l.text.find(" T ") != std::string::npos &&
            l.text.find("SA-") == std::string::npos) {  // the MAWP table's row, not the materials'
            std::istringstream in(l.text.substr(l.text.find(" T ") + 3));
            double temperature, stress;
            in >> temperature >> stress >> table;
            break;
        }
    EXPECT_NEAR(table, 652.0, 0.5);
    const std::string allowable = rowStarting(design, "Allowable pressure");
    EXPECT_NEAR(numberAfter(allowable, "(MAWP)"), table, 0.5) << allowable;

    const struct {
        const std::vector<std::string>& rows;
        std::string caption, label;
        double value, tolerance;
    } cases[] = {
        {loads, "Required bolt area, operating", "Wm1/Sb", 0.80, 0.005},
        {loads, "Required bolt area, seating", "Wm2/Sa", 1.77, 0.005},
        {loads, "Required bolt area Am", "the larger", 1.77, 0.005},
        {loads, "Actual bolt area Ab", "root area", 2.42, 0.005},
        {loads, "Actual bolt area Ab", "Ab/Am", 1.369, 0.002},
        {loads, "Gasket stress at seating", "Gi^2))", 6844, 2},
        {bolting, "Max. spacing", "(m+0.5)", 2.875, 0.001},
        {bolting, "Max. spacing", "Actual", 2.3562, 0.0001},
        {bolting, "Spacing factor", "SQRT(Bs/Bsmax)", 0.905, 0.001},
    };
    for (const auto& c : cases) {
        const std::string row = rowStarting(c.rows, c.caption);
        EXPECT_NEAR(numberAfter(row, c.label), c.value, c.tolerance) << c.caption << "\n  |" << row << "|";
    }
    for (const std::string& r : loads) EXPECT_EQ(r.find("Ratio 0 "), std::string::npos) << r;
    // Bs 2.3562 within the least 1.5 and the largest 2.875: OK.
    const std::string spacing = proofTrimmed(rowStarting(bolting, "Max. spacing"));
    EXPECT_TRUE(spacing.ends_with("Actual 2.3562 in OK")) << spacing;
}

// The blank-separated words of a row.
std::vector<std::string> wordsOf(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The four numbers of the row that starts with `caption` followed by them.
std::vector<double> columnsOf(const std::vector<std::string>& rows, const std::string& caption) {
    for (const std::string& r : rows) {
        if (r.rfind(caption + " ", 0) != 0) continue;
        std::vector<double> v;
        for (const std::string& w : wordsOf(r.substr(caption.size()))) {
            if (!numberToken(w)) break;
            v.push_back(std::stod(w));
        }
        if (v.size() == 4) return v;
    }
    return {};
}

// Every column of E1's TEMA pages is a case of that tubesheet, with its own
// flange moments (bolting pressures PB = 6.2 M/(F^2 G^3), F 0.9884 and G 23.0
// full, F 1.0 and G 23.25 corroded: F^2 G^3 = 11,886.4 and 12,568.0):
//   front M 161,937 (tube side), 127,687 (shell side): PBt 84.5 / 79.9 psi,
//   PBs 66.6 / 63.0 psi; rear M 157,235 and 121,014: PBt 82.0 / 77.6 psi,
//   PBs 63.1 / 59.7 psi.
// The shell-side table's PBs row is the bolting page's in all four columns,
// and "P't + PBt" is the printed P't plus the printed PBt (0.1 of rounding).
TEST_F(PageProof, FixedTubesheetColumnsAreCasesOfTheirOwnPlate) {
    const struct {
        const char* title;
        double pbtFull, pbtCorroded, pbsFull, pbsCorroded;
    } ends[] = {{"Front tubesheet", 84.5, 79.9, 66.6, 63.0}, {"Rear tubesheet", 82.0, 77.6, 63.1, 59.7}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.title);
        const auto bolting = rowsOf("E1", "B_MB0023", e.title);
        const std::vector<double> pbt = columnsOf(bolting, "PBt"), pbs = columnsOf(bolting, "PBs");
        ASSERT_EQ(pbt.size(), 4u);
        ASSERT_EQ(pbs.size(), 4u);
        EXPECT_EQ(pbt, (std::vector<double>{e.pbtFull, e.pbtCorroded, e.pbtFull, e.pbtCorroded}));
        EXPECT_EQ(pbs, (std::vector<double>{e.pbsFull, e.pbsCorroded, e.pbsFull, e.pbsCorroded}));
        EXPECT_EQ(columnsOf(rowsOf("E1", "B_MB0024", e.title), "PBs"), pbs);
        const auto tube = rowsOf("E1", "B_MB0025", e.title);
        const std::vector<double> sum = columnsOf(tube, "P't + PBt"), ptPrime = columnsOf(tube, "P't");
        ASSERT_EQ(sum.size(), 4u);
        ASSERT_EQ(ptPrime.size(), 4u);
        for (std::size_t c = 0; c < 4; ++c) EXPECT_NEAR(sum[c], ptPrime[c] + pbt[c], 0.11) << c;
    }
}

// E1's tubes (SA-179, 0.75 x 0.083 in, St 13401 psi, Sy 22606 psi), joint code 5:
//   x = At St = 0.1739 x 13401 = 2330.4 lbf; type 7 without a test 0.5 x = 1165
//   (as type 10), not type 2's 0.55 x = 1282; type 3 has no efficiency without a
//   test: no load. Shear limit 0.58 Sy = 0.58 x 22606 = 13111.5 psi.
//   Weld of the joint code 1.4 t = 1.4 x 0.083 = 0.1162 in.
TEST_F(PageProof, TubeJointPagesPrintTheirOwnLimits) {
    const auto loads = rowsOf("E1", "B_MB0031", "Front tubesheet");
    ASSERT_FALSE(loads.empty());
    std::map<std::string, std::vector<std::string>> byType;
    for (const std::string& r : loads)
        if (const auto words = wordsOf(r); words.size() == 7 || words.size() == 8) byType[words[0]] = words;
    ASSERT_EQ(byType.count("7"), 1u);
    EXPECT_NEAR(std::stod(byType["7"][2]), 1165, 1);
    EXPECT_EQ(byType["7"][2], byType["10"][2]);
    EXPECT_EQ(byType["3"][2], "-");
    // Each allowable load against the largest joint load printed above the
    // table, 1179 lbf (the joint case, corroded): type 7 (1165) fails, type
    // 1 (0.1739 x 13401 x 0.8 = 1865) holds it; type 3 has no first load.
    EXPECT_NEAR(numberAfter(rowStarting(loads, "Largest joint load"), "W"), 1179, 1);
    // W names the cases it is the larger of: E1 designs its joint, so those
    // with the joint, 967.0 and 1179.2 lbf on the joint-load page.
    EXPECT_NE(rowStarting(loads, "the larger of its cases").find("with expansion joint (full, corroded)"),
              std::string::npos);
    EXPECT_EQ(byType["7"][3], "FAIL");
    EXPECT_EQ(byType["1"][3], "OK");
    ASSERT_EQ(byType["3"].size(), 8u);  // "3 0 - not checked 0.7 ... OK": no load, nothing checked
    EXPECT_EQ(byType["3"][3], "not");
    EXPECT_EQ(byType["3"][4], "checked");
    for (const std::string& r : loads) EXPECT_EQ(r.find("0-"), std::string::npos) << r;

    std::vector<std::string> data = rowsOf("E1", "B_MB0156");
    const auto more = rowsOf("E1", "B_MB0157");
    data.insert(data.end(), more.begin(), more.end());
    const double sy = numberAfter(rowStarting(data, "Smaller yield stress"), "Sy");
    EXPECT_NEAR(sy, 22606, 1);
    EXPECT_NEAR(numberAfter(rowStarting(data, "Shear limit"), "0.58 Sy"), 13111.5, 1);

    const auto weld = rowsOf("E1", "B_MB0064");
    ASSERT_FALSE(weld.empty());
    EXPECT_NE(rowStarting(weld, "Weld type").find("FULL STRENGTH"), std::string::npos);
    EXPECT_NEAR(numberAfter(rowStarting(weld, "Weld size of the joint code"), "1.4 t"), 0.1162, 1e-4);
    const std::string partial = rowStarting(rowsOf("E1", "B_MB0065"), "Load on a partial-strength weld");
    EXPECT_EQ(wordsOf(partial).back(), "-") << partial;
}

// Each floating plate of E5 prints its own tube compression check, the rear
// (letter C) as the front: Sy,t 22258, Ft = l'/rt = 115.4212, Ct 157.0387,
// fs = 3.25 - 0.5 Ft(Xa), Stb = (Sy,t/fs)(1 - Ft/(2 Ct)) = (Sy,t/fs) 0.632505:
//   front Ft(Xa) 3.4338, fs 1.5331, Stb 14518.3 x 0.632505 = 9183 psi
//   rear  Ft(Xa) 2.8507, fs 1.8247, Stb 12198.2 x 0.632505 = 7715 psi (the
//   rear's result key 7715.7); its sigma t,min at Ft,min -0.7032 (xs 0.6129,
//   xt 0.7653, Pt 300, P -300): (-300 x 0.7653 - 300 x 0.7032)/0.1524 = -2891
// and each row ends with its verdict.
TEST_F(PageProof, EachFloatingPlateOfE5PrintsItsOwnTubeCompressionCheck) {
    std::vector<std::string> checks;
    for (const std::string& r : rowsOf("E5", "B_RL0096"))
        if (proofTrimmed(r).rfind("|sigma t,min|", 0) == 0 && !std::isnan(numberAfter(r, "Stb"))) checks.push_back(r);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_NEAR(numberAfter(checks[0], "Stb"), 9183, 1) << checks[0];
    EXPECT_NEAR(numberAfter(checks[1], "|sigma t,min|"), 2891, 1) << checks[1];
    EXPECT_NEAR(numberAfter(checks[1], "Stb"), 7715, 1.5) << checks[1];
    for (const std::string& r : checks) EXPECT_TRUE(endsWithVerdict(r) && proofTrimmed(r).ends_with("OK")) << r;
}

// E5's floating plates as a signer reads them (ASME procedure, letters d and C,
// seven load cases):
// - the shear page names the diameter the rule shears on, Do = 2 ro + dt =
//   2 x 11.3125 + 0.75 = 23.375 in, and no layout diameter DL;
// - the joint load has no Lallow (no joint-load table is worked for a
//   floating unit, the joint is expanded, no weld load): its row says why;
// - the load-case table shows all seven cases; letter d has no thermal term,
//   so cases 5 to 7 repeat cases 1 to 3 (sigma -27244, 13622, -13622);
// - the rear prints its tube stresses case by case: case 2 (Ps 150, Pt 0,
//   P = Ps - Pt = 150, Q3 0.035) compresses the tube at Ft,max = Ft(Xa) =
//   (Zd + Q3 Zv) Xa^4/2 = (0.0356 + 0.035 x 0.0831) x 3.508^4/2 = 2.9157:
//   sigma t = [(Ps xs - Pt xt) - P Ft]/(xt - xs)
//           = 150 (0.6129 - 2.9157)/(0.7653 - 0.6129) = -2267 psi.
TEST_F(PageProof, FloatingPlatesOfE5ShowTheirShearDiameterJointLoadAndEveryCase) {
    for (const char* code : {"B_RL0084", "B_RL0085"})
        for (const std::string& r : rowsOf("E5", code)) EXPECT_EQ(r.find("DL"), std::string::npos) << r;
    const std::string diameter = rowStarting(rowsOf("E5", "B_RL0084"), "ro");
    EXPECT_NEAR(2 * numberAfter(diameter, "ro") + numberAfter(diameter, "dt"), 23.375, 1e-4) << diameter;
    EXPECT_NEAR(numberAfter(diameter, "Do"), 23.375, 1e-4) << diameter;

    const auto joint = rowsOf("E5", "B_RL0090");
    EXPECT_TRUE(std::any_of(joint.begin(), joint.end(), [](const std::string& r) {
        return proofTrimmed(r).rfind("Wt ", 0) == 0 && proofTrimmed(r).ends_with("not checked");
    }));
    EXPECT_FALSE(rowStarting(joint, "No Lallow").empty());

    const auto table = rowsOf("E5", "B_MB0116");
    ASSERT_FALSE(table.empty());
    const std::vector<std::string> sigma = wordsOf(proofTrimmed(rowStarting(table, "sigma ")));
    ASSERT_EQ(sigma.size(), 9u);  // the caption and eight columns
    const double expected[] = {-27244, 13622, -13622, 0, -27244, 13622, -13622};
    for (int c = 0; c < 7; ++c) EXPECT_NEAR(std::stod(sigma[c + 1]), expected[c], 1) << c + 1;
    EXPECT_EQ(sigma[8], "-");

    std::vector<const Page*> tubes;
    for (const Page& p : proof().pages)
        if (p.job == "E5" && p.code == "B_MB0003") tubes.push_back(&p);
    ASSERT_EQ(tubes.size(), 2u);
    const std::vector<std::string> inner = wordsOf(proofTrimmed(rowStarting(tubes[1]->rows, "sigma t,2")));
    ASSERT_GE(inner.size(), 4u);
    EXPECT_NEAR(std::stod(inner[3]), -2267, 10) << rowStarting(tubes[1]->rows, "sigma t,2");
}

// E5's floating tube tables print every check the calculation holds a case
// to, each with its verdict, and the terms each tube stress is formed on.
// By hand from the plate's printed terms (dt 0.75, tt 0.083, di 0.584 in, Nt
// 376, ao 11.6875; xs = 1 - 376 (0.75/23.375)^2 = 0.612912, xt = 1 - 376
// (0.584/23.375)^2 = 0.765301, xt - xs = 0.152389; St 13401, 0.8 S = 0.8 x
// 19989 = 15991 psi):
// - front case 1 (Ps 0, Pt 300, Pe -300; Ft,max 3.4338 at Xa): sigma t,2 =
//   (-300 x 0.7653 + 300 x 3.4338)/0.1524 = 5253; sigma r = -(0 + 300)/2 =
//   -150, sigma th = 300 x 0.584/(2 x 0.083) = 1055; SI = |sigma t,2 - sigma r|
//   = 5403 <= St 13401 OK;
// - rear case 2 (Ps 150, Pt 0, Pe 150), from unrounded terms: Q1 = (rho s - 1
//   - Phi Zv)/(1 + Phi Zm) = (24.25/23.375 - 1 - 0.1166 x 0.0831)/(1 + 0.1166
//   x 0.4351) = 0.0277437/1.050733 = 0.026404; Mp = (omega's Ps - omega'c Pt
//   + gamma b W*/(2 pi))/(1 + Phi Zm) = (0.0975 x 150 + (0.0625/23.375) x
//   173325/(2 pi))/1.050733 = (14.625 + 73.758)/1.050733 = 84.115 (case 1
//   gives the printed 42.36); Q3 = Q1 + 2 Mp/(ao^2 Pe) = 0.026404 + 168.23/
//   (136.5977 x 150) = 0.034614. Ft(Xa) = (Zd + Q3 Zw) Xa^4/2 is linear in
//   Q3, and the plates share Xa, Zd and Zw: the front's 3.4338 at Q3 0.117013
//   and the rear case 1's 2.8507 at Q3 0.024337 give Zw Xa^4/2 = 0.5831/
//   0.092676 = 6.29181 and Zd Xa^4/2 = 2.8507 - 0.024337 x 6.29181 = 2.69758
//   (case 4, Q3 0, prints 2.6975), so Ft,max = 2.69758 + 0.034614 x 6.29181 =
//   2.91537 (Ft,min -0.7430 at the centre); sigma t,2 = 150 (0.612912 - 2.91537)/0.152389 = -2266.4; fs =
//   3.25 - 0.5 x 2.91537 = 1.79232; Stb = 22258/1.79232 x (1 - 115.4212/(2 x
//   157.0387)) = 12418.5 x 0.632507 = 7854.8; sigma r = -75, sigma th = -150 x
//   0.75/0.166 = -677.7; SI = |sigma t,2 - sigma r| = 2191.4 (|sigma t,2 -
//   sigma th| 1588.7, sigma t,1 = 150 (0.612912 + 0.7430)/0.152389 = 1334.6
//   gives at most 2012.3);
// - the rear plate's shear, tau = Pe Do/(4 mu h): case 1 -300 x 23.375/(4 x
//   0.25 x 1.75) = -4007, case 2 +2004, case 3 -2004, against 15991 OK;
//   h (shear) of case 1 = h'g + Do |Pe|/(4 mu 0.8 S) = 0.125 + 7012.5/15991 =
//   0.5635 (h'g: the rear's recess 0.1875 less ct 0.0625, two passes or not).
TEST_F(PageProof, FloatingTubeTablesOfE5CarryEveryCheckOfTheirCases) {
    std::vector<const Page*> tubes;
    for (const Page& p : proof().pages)
        if (p.job == "E5" && p.code == "B_MB0003") tubes.push_back(&p);
    ASSERT_EQ(tubes.size(), 2u);
    // What column c (1 to 8) prints in the table row led by `caption` (a
    // formula line led by the same symbol is not a table row).
    const auto column = [](const std::vector<std::string>& rows, const std::string& caption, int c) {
        const std::size_t captionWords = wordsOf(caption).size();
        for (const std::string& r : rows) {
            const std::vector<std::string> words = wordsOf(r);
            if (proofTrimmed(r).rfind(caption + " ", 0) == 0 && words.size() == captionWords + 8)
                return words[captionWords + static_cast<std::size_t>(c) - 1];
        }
        ADD_FAILURE() << "no table row " << caption;
        return std::string("0");
    };
    const auto near = [](const std::string& printed, double expected, double tolerance) {
        EXPECT_NEAR(std::stod(printed), expected, tolerance) << printed;
    };
    const std::vector<std::string>& front = tubes[0]->rows;
    near(column(front, "sigma t,2", 1), 5253, 1);
    near(column(front, "sigma r", 1), -150, 0.5);
    near(column(front, "sigma th", 1), 1055, 1);
    near(column(front, "SI", 1), 5403, 1);
    near(column(front, "St", 1), 13401, 0.5);
    const std::vector<std::string>& rear = tubes[1]->rows;
    near(column(rear, "Ft,max", 2), 2.91537, 1e-4);
    near(column(rear, "sigma t,2", 2), -2266.4, 1);
    near(column(rear, "fs (buckling)", 2), 1.79232, 1e-4);
    near(column(rear, "Stb", 2), 7854.8, 1);
    near(column(rear, "sigma r", 2), -75, 0.5);
    near(column(rear, "sigma th", 2), -677.7, 1);
    near(column(rear, "SI", 2), 2191.4, 1);
    for (const std::vector<std::string>* rows : {&front, &rear}) {
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(column(*rows, "Verdict", c), "OK") << c;
        EXPECT_EQ(column(*rows, "Verdict", 8), "-");
    }

    const auto table = rowsOf("E5", "B_MB0117");
    const double tau[] = {-4007, 2004, -2004, 0, -4007, 2004, -2004};
    for (int c = 1; c <= 7; ++c) {
        near(column(table, "tau", c), tau[c - 1], 1);
        near(column(table, "tau allowable", c), 15991, 0.5);
        EXPECT_EQ(column(table, "Verdict", c), "OK") << c;
    }
    EXPECT_EQ(column(table, "tau", 8), "-");
    near(column(table, "h (shear)", 1), 0.5635, 1e-4);
}

// The pass partition plates of E1 and E2, each row with its verdict.
// E1: the 0.5 in front plate meets the TEMA minimum 0.375 in and each kind's
// required t (0.375, 0.4547, 0.4815 in); with its 1/8 in groove it needs
// 0.625 in in a 0.5 in pass lane: Warning 906 on its page, "FAIL".
// E2: the 10 mm plate is below the TEMA minimum 12.7 mm and every required
// t (12.7, 14.0, 14.6 mm; Warning 356): "not met" on each row.
TEST_F(PageProof, PassPartitionRowsEndWithTheirVerdicts) {
    const struct {
        std::string job, verdict;
    } cases[] = {{"E1", "OK"}, {"E2", "not met"}};
    for (const auto& c : cases) {
        const auto rows = rowsOf(c.job, "B_AC0040", "Front pass partition");
        ASSERT_FALSE(rows.empty()) << c.job;
        const std::string minimum = rowStarting(rows, "TEMA minimum thickness");
        EXPECT_EQ(proofTrimmed(minimum).substr(proofTrimmed(minimum).size() - c.verdict.size()), c.verdict) << minimum;
        for (const char* kind : {"Kind 1", "Kind 2", "Kind 3"}) {
            const std::string row = proofTrimmed(rowStarting(rows, kind));
            EXPECT_EQ(row.substr(row.size() - c.verdict.size()), c.verdict) << row;
        }
    }
    const auto groove = rowsOf("E1", "B_AC0042");
    ASSERT_FALSE(groove.empty());
    const std::string need = rowStarting(groove, "t + groove");
    EXPECT_NEAR(numberAfter(need, "t + groove"), 0.625, 1e-6) << need;
    EXPECT_NEAR(numberAfter(need, "Pass lane width"), 0.5, 1e-6) << need;
    EXPECT_EQ(wordsOf(need).back(), "FAIL") << need;
    EXPECT_TRUE(rowsOf("E2", "B_AC0042").empty());
}

// E1's shell nozzles on the 24 x 0.5 in shell (corroded ec 0.375, Di 23.25 in):
//   S1: P 1500 lbf, Mc 48000 lbf*in, Pa 14860 lbf, Ma 54488 lbf*in
//     radial load left by Mc: 14860 - 48000 x 14860/54488 = 1769 lbf
//     moment left by P: (14860 - 1500) x 54488/14860 = 48988 lbf*in
//   S2 without loads keeps Pa and Ma whole.
//   Opening: d = 8.625 - 2 (0.25 - 0.125) = 8.375 in, ris = 23.25/2 = 11.625 in,
//   d/(2 ris) = 0.36 against a cylinder's limit 1; lengths 0.2 lso =
//   0.2 x 2.9765 = 0.5953 in and 3 ec = 1.125 in.
TEST_F(PageProof, NozzleLoadPagesNameWhatTheyPrint) {
    const struct {
        std::string nozzle, caption, label;
        double value;
        std::string unit;
    } cases[] = {
        {"Nozzle S1", "Allowed radial load", "Pa", 14860, "lbf"},
        {"Nozzle S1", "Radial load left by Mc", "Pa/Ma", 1769, "lbf"},
        {"Nozzle S1", "Moment left by P", "Ma/Pa", 48988, "lbf*in"},
        {"Nozzle S1", "Allowed moment", "Ma", 54488, "lbf*in"},
        {"Nozzle S2", "Radial load left by Mc", "Pa/Ma", 14860, "lbf"},
        {"Nozzle S2", "Moment left by P", "Ma/Pa", 54488, "lbf*in"},
    };
    for (const auto& c : cases) {
        const std::string row = rowStarting(rowsOf("E1", "B_AC0035", c.nozzle + " "), c.caption);
        EXPECT_NEAR(numberAfter(row, c.label), c.value, 1) << c.nozzle << "\n  |" << row << "|";
        const std::vector<std::string> words = wordsOf(row);
        // The rows of the interaction end with their verdict: P 1500 within
        // 1769 and 14860 lbf, Mc 48000 within 48988 lbf*in.
        const bool checked = c.caption != "Allowed radial load" && c.caption != "Allowed moment";
        EXPECT_EQ(words.back(), checked ? "OK" : c.unit) << row;
        if (checked) {
            EXPECT_NE(std::find(words.begin(), words.end(), c.unit), words.end()) << row;
        }
    }

    const auto opening = rowsOf("E1", "B_EN0127");
    ASSERT_FALSE(opening.empty());
    EXPECT_NEAR(numberAfter(rowStarting(opening, "Opening diameter d"), "corroded"), 8.375, 1e-4);
    EXPECT_NEAR(numberAfter(rowStarting(opening, "Inside radius of the shell"), "opening"), 11.625, 1e-4);
    const std::string ratio = rowStarting(opening, "Ratio of the check");
    EXPECT_NEAR(numberAfter(ratio, "d/reference"), 0.36, 0.005) << ratio;
    EXPECT_NEAR(numberAfter(ratio, "limit"), 1.0, 1e-6) << ratio;
    EXPECT_EQ(wordsOf(ratio).back(), "OK") << ratio;
    const std::string lengths = rowStarting(rowsOf("E1", "B_EN0021"), "Lengths of the check");
    EXPECT_NEAR(numberAfter(lengths, "0.2 lso"), 0.5953, 1e-4) << lengths;
    EXPECT_NEAR(numberAfter(lengths, "3 ec"), 1.125, 1e-4) << lengths;
    EXPECT_NEAR(numberAfter(lengths, "the larger"), 1.125, 1e-4) << lengths;

    // The third method prints each ratio once.
    const auto ratios = rowsOf("E1", "B_MA0136");
    ASSERT_FALSE(ratios.empty());
    for (const char* name : {"d/D ", "D/T ", "t/T ", "d/t "}) {
        int seen = 0;
        for (const std::string& r : ratios)
            for (std::size_t at = r.find(name); at != std::string::npos; at = r.find(name, at + 1)) ++seen;
        EXPECT_EQ(seen, 1) << name;
    }
}

// Where nothing was formed the page prints "-", and no value runs into the
// text beside it: E1's openings have no reinforcing plate; a saddle without a
// wear plate; the skirt's buckling factors beside their equation numbers; an
// anchor-bolt moment of 2000000 lbf*in on its own row.
TEST_F(PageProof, PagesPrintADashWhereNothingWasFormed) {
    const auto plate = rowsOf("E1", "B_EN0018", "Nozzle S1 ");
    ASSERT_FALSE(plate.empty());
    for (const char* caption : {"Allowable stress of the plate fp", "Allowable stress used for the plate fop"}) {
        const std::string row = rowStarting(plate, caption);
        EXPECT_EQ(wordsOf(row).back(), "-") << row;
    }

    int saddles = 0, skirts = 0;
    for (const Page& p : proof().pages) {
        if (p.code == "B_EN0109") {
            for (const std::string& r : p.rows)
                if (proofTrimmed(r).rfind("Wear plate", 0) == 0) {
                    ++saddles;
                    const std::string last = wordsOf(r).back();
                    EXPECT_TRUE(last != "." && last.find("...") == std::string::npos) << p.job << " |" << r << "|";
                }
        }
        if (p.code == "B_EN0150") {
            for (const std::string& r : p.rows)
                if (r.find("equation") != std::string::npos) {
                    ++skirts;
                    EXPECT_NE(r.find(" (equation"), std::string::npos) << p.job << " |" << r << "|";
                }
        }
    }
    EXPECT_GT(saddles, 0);
    EXPECT_GT(skirts, 0);

    const auto bolts = rowsOf("VERTLUG-MOMENT", "B_MB0038");
    ASSERT_FALSE(bolts.empty());
    for (const char* caption : {"Additional moment", "Total moment M"}) {
        const std::string row = rowStarting(bolts, caption);
        EXPECT_NE(row.find("2000000 lbf*in"), std::string::npos) << row;
    }
}

// Captions that name what their values are: per job, rows that start with a
// caption and must (or must not) hold a text.
TEST_F(PageProof, CaptionsNameTheirOwnQuantity) {
    const struct {
        std::string job, caption, text;
        bool holds;
    } cases[] = {
        {"E1", "Inside diameter Di", "corroded", true},
        {"E1", "Further shell value", "", false},       // a value no calculation forms
        {"E1", "not formed", "", false},                // the head's shape values once each
        {"E1", "Diameter De", "De    ", false},         // one leader, no gap
        {"E1", "Diameter De", "De ....", true},
        {"E1", "Plates ", "", false},                   // the mark's legend instead
        {"E1", "* marks the edge support", "kind 3", true},
        {"E1", "Differential expansion   ", " DL ", false},  // DL is the shear diameter
        {"E1", "Differential expansion   ", "delta L", true},
        {"E1", "Effective thickness", "", false},       // it is the required one, rounded up
        {"E2", "Crown radius R (corroded)", " mm", true},
        {"E2", "Knuckle radius r (corroded)", " mm", true},
        {"E2", "F = ((1-v*)/E*)*E*Ln(K))", "", false},  // balanced parentheses
        {"E1", "LIFTING LUGS:", "Lifting lugs, shell", true},  // the lugs of a position
        {"E1", "LIFTING LUGS: Lifting lug ", "", false},        // not one lug of three
        {"E1", "Component                 Rts", "ratio      P   MAWP", true},
        // The joint's fatigue record: the moduli each life is worked with.
        {"E1", "Curve value", "", false},
        {"E1", "Modulus E, ring", "Element 1", true},
    };
    for (const auto& c : cases) {
        bool found = false;
        for (const Page& p : proof().pages) {
            if (p.job != c.job) continue;
            for (const std::string& r : p.rows) {
                if (proofTrimmed(r).rfind(c.caption, 0) != 0) continue;
                found = true;
                if (!c.text.empty()) {
                    EXPECT_EQ(r.find(c.text) != std::string::npos, c.holds) << p.code << " |" << r << "|";
                }
            }
        }
        if (c.text.empty()) {
            EXPECT_FALSE(found) << c.job << ": a row starts with \"" << c.caption << "\"";
        } else {
            EXPECT_TRUE(found) << c.job << ": no row starts with \"" << c.caption << "\"";
        }
    }
    // The EN saddle page: the allowable compressive stress rests on the yield
    // strength (E1: 33039 psi at 350 F), not on a nominal design stress; the
    // tables of the load limits say what their columns hold, and each load limit
    // names its point.
    const auto startsWith = [](const std::vector<std::string>& rows, const std::string& caption) {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const std::string& r) { return proofTrimmed(r).rfind(caption, 0) == 0; });
    };
    const struct {
        const char* code;
        const char* caption;
        bool present;
    } saddleRows[] = {
        {"B_EN0041", "Yield strength se at temperature", true},
        {"B_EN0041", "Nominal design stress", false},
        // Two diameters on one set of pages: 16.8 takes D = Di + 2c (D/ea 62 on
        // E1), 16.14 the mean diameter (23.25 + 0.375 = 23.625, D/ea 63).
        {"B_EN0041", "Mean diameter D = Di + 2*c + ea", true},
        {"B_EN0045", "Pressure Row nu, saddle 1", true},
        {"B_EN0046", "Pressure Row K1, saddle 1", true},
        {"B_EN0047", "Pressure Row Saddle 1        Saddle 2        Smaller, 1      Smaller, 2", true},
        {"B_EN0109", "Load limit F2,max at the horn", true},
        {"B_EN0109", "Load limit F3,max at the bottom", true},
        {"B_EN0109", "Allowable saddle loads", false},
    };
    for (const auto& c : saddleRows) {
        EXPECT_EQ(startsWith(rowsOf("E1", c.code), c.caption), c.present) << c.code << ": " << c.caption;
    }

    // The MDMT pressure ratio has one definition on every row: the design
    // pressure P over the MAWP at ambient temperature (E1's tubesheets: 150.68 /
    // 226.4 = 0.67, no longer their MAWP at design over it).
    int ratioRows = 0;
    for (const char* code : {"B_MA0070", "B_MA0071"}) {
        for (const std::string& r : rowsOf("E1", code)) {
            std::istringstream in(r);
            std::vector<std::string> t;
            for (std::string x; in >> x;) t.push_back(x);
            if (t.size() < 3) continue;
            char* end = nullptr;
            const std::string& last = t[t.size() - 1];
            const double mawp = std::strtod(last.c_str(), &end);
            if (end == last.c_str() || *end != '\0' || !(mawp > 0.0)) continue;
            const double p = std::stod(t[t.size() - 2]), ratio = std::stod(t[t.size() - 3]);
            EXPECT_NEAR(ratio, p / mawp, 0.006) << code << " |" << r << "|";
            ++ratioRows;
        }
    }
    EXPECT_GT(ratioRows, 0);

    // Stresses print in whole units: y and the bolt stresses of the body flange page.
    for (const std::string& r : rowsOf("E1", "B_EN0026")) {
        for (const char* label : {"Seating stress y .", "Bolt stress, amb."}) {
            if (r.find(label) == std::string::npos) continue;
            const double v = numberAfter(r, label);
            EXPECT_EQ(v, std::floor(v)) << r;
        }
    }
}

}  // namespace
}  // namespace pyrle
