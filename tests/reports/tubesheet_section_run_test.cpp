// The tubesheet section of whole runs through EN: a floating-head and a fixed
// tubesheet job, their breaks in the report output file and the TEMA data
// records of the floating job.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/outrec.h"
#include "output/page_emitter.h"
#include "support/field_record.h"
#include "support/job_run.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

struct TubesheetSectionRunEmitted {
    std::string code;
    std::vector<std::string> fields;
};

class TubesheetSectionRun : public test::JobRunTest {
protected:
    void runJob(const fs::path& job, const std::string& output) {
        SetPageRecorder([this](std::string_view, std::string_view code, std::string_view record) {
            if (code.substr(0, 4) != "B_MB") return;
            // The nozzle flange report (its rigidity page) and the wind and
            // seismic section after it print B_MB pages too.
            for (const char* other : {"B_MB0066", "B_MB0004", "B_MB0005", "B_MB0056", "B_MB0067", "B_MB0079",
                                      "B_MB0090", "B_MB0137", "B_MB0140"})
                if (code == other) return;
            emitted.push_back(TubesheetSectionRunEmitted{std::string(code), RecordFields(record)});
        });
        run(job, output);
        SetPageRecorder({});
        report = test::readFile(dir_.path() / (output + ".RVO"));
    }
    // The break lines of the section, "CB" and "PB", joined by "|".
    std::string sectionBreaks() const {
        std::istringstream in(report);
        std::string out;
        bool inside = false;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line == "[Section Start] DetTubesheets") inside = true;
            else if (inside && line == "[Section End]") break;
            else if (inside && line.find("Component Break") != std::string::npos) out += out.empty() ? "CB" : "|CB";
            else if (inside && line.find("Page Break") != std::string::npos) out += out.empty() ? "PB" : "|PB";
        }
        return out;
    }
    std::vector<std::string> codes() const {
        std::vector<std::string> c;
        for (const TubesheetSectionRunEmitted& e : emitted) c.push_back(e.code);
        return c;
    }

    std::vector<TubesheetSectionRunEmitted> emitted;
    std::string report;
};

TEST_F(TubesheetSectionRun, FloatingHeadJob) {
    runJob(fs::path(PYRLE_TEST_JOBS_DIR) / "FLOATE.RVT", "TSSECF");
    // AES under ASME Division 1: the EN floating pages of the front (opened by
    // their heading), CB, PB, and of the rear, CB; then the data page of 11
    // with its flanged extension (heading PB, PB after B_MB0047, CB) and of 12
    // without one (heading PB, PB before the last record, CB); last the
    // plates' MAWP lines, CB.
    const std::string breaks = sectionBreaks();
    EXPECT_EQ(breaks.rfind("PB|", 0), 0u) << breaks;
    EXPECT_EQ(std::count(breaks.begin(), breaks.end(), 'C'), 5) << breaks;
    const std::string dataPages = "|CB|PB|PB|CB|PB|PB|CB|CB";
    ASSERT_GE(breaks.size(), dataPages.size());
    EXPECT_EQ(breaks.substr(breaks.size() - dataPages.size()), dataPages) << breaks;
    // After the front: the driver's PB and the rear's heading.
    EXPECT_EQ(breaks.substr(breaks.find("CB"), 9), "CB|PB|PB|") << breaks;
    EXPECT_EQ(codes(), (std::vector<std::string>{"B_MB0043", "B_MB0047", "B_MB0045", "B_MB0046", "B_MB0043",
                                                 "B_MB0045", "B_MB0046"}));
    ASSERT_EQ(emitted.size(), 7u);
    EXPECT_EQ(emitted[0].fields.size(), 22u);
    EXPECT_EQ(emitted[0].fields[0], "Front tubesheet");
    EXPECT_EQ(emitted[1].fields[0], "Front tubesheet");
    EXPECT_EQ(emitted[4].fields[0], "Rear tubesheet");
    EXPECT_EQ(emitted[6].fields[0], "Rear tubesheet");
    // Word 95 prints for the rear tubesheet only.
    EXPECT_EQ(emitted[3].fields[10], "-");
}

TEST_F(TubesheetSectionRun, FixedTubesheetJob) {
    runJob(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", "TSSECX");
    // BEM with a flanged-and-flued expansion joint. The stored code results
    // of 15 and 16 differ outside words 5/30 to 5/40, so the rear gets a
    // summary of its own: front summary and CB, rear summary and CB, then the
    // front code pages and their CB (the ends differ), the rear
    // code pages and theirs (a joint stands); then the joint's two passes
    // (five pages each, a break between them and the driver's break after
    // them); no data page of a removable bundle; last the plates' MAWP lines
    // and their break. Each summary: B_MB0017 (no kettle), B_MB0018, B_MB0019, the
    // first scheme's B_MB0020 to B_MB0025 (no B_MB0026 without 4/75), the
    // limits B_MB0027 to B_MB0031, then the joint pages of joint kind 2.
    const std::vector<std::string> summary{"B_MB0017", "B_MB0018", "B_MB0019", "B_MB0020", "B_MB0021",
                                           "B_MB0022", "B_MB0023", "B_MB0024", "B_MB0025", "B_MB0027",
                                           "B_MB0028", "B_MB0029", "B_MB0030", "B_MB0031", "B_MB0156",
                                           "B_MB0157"};
    std::vector<std::string> both = summary;
    both.insert(both.end(), summary.begin(), summary.end());
    // Before the section, the tubes' weld page of "DetMainComp" (welded joints).
    both.insert(both.begin(), {"B_MB0064", "B_MB0065"});
    EXPECT_EQ(codes(), both);
    const std::string breaks = sectionBreaks();
    EXPECT_EQ(std::count(breaks.begin(), breaks.end(), 'C'), 7) << breaks;
    const std::string joint = "PB|PB|PB|PB|PB|CB|PB|PB|PB|PB|PB|CB|CB";
    ASSERT_GE(breaks.size(), joint.size());
    EXPECT_EQ(breaks.substr(breaks.size() - joint.size()), joint);
    // The EN code pages of each end (the ends differ), and the front's
    // elastic tube stress by load case in the result record file.
    std::size_t pages = 0;
    for (std::size_t at = report.find("FIXED TUBESHEET - EN 13445-3 CLAUSE 13.5"); at != std::string::npos;
         at = report.find("FIXED TUBESHEET - EN 13445-3 CLAUSE 13.5", at + 1))
        ++pages;
    EXPECT_EQ(pages, 2u);
    EXPECT_NE(test::readFile(dir_.path() / "TSSECX.RES").find("Ar_Sigma_To,"), std::string::npos);

    // The per-case columns print in the headings' order (no joint full, no
    // joint corroded, joint full, joint corroded): J is 1.0 in both cases
    // without joint, and the joint loads of the stress page are those of the
    // joint-load page, column by column.
    const TubesheetSectionRunEmitted* stresses = nullptr;
    const TubesheetSectionRunEmitted* factors = nullptr;
    const TubesheetSectionRunEmitted* loads = nullptr;
    for (const TubesheetSectionRunEmitted& e : emitted) {
        if (e.code == "B_MB0020" && !stresses) stresses = &e;
        if (e.code == "B_MB0022" && !factors) factors = &e;
        if (e.code == "B_MB0030" && !loads) loads = &e;
    }
    ASSERT_TRUE(stresses && factors && loads);
    ASSERT_GE(factors->fields.size(), 44u);
    EXPECT_EQ(std::stod(factors->fields[40]), 1.0);
    EXPECT_EQ(std::stod(factors->fields[41]), 1.0);
    EXPECT_LT(std::stod(factors->fields[42]), 1.0);
    EXPECT_LT(std::stod(factors->fields[43]), 1.0);
    // J of each joint column works from the page: J = Sj / (Sj + Ks), Sj in
    // fields 30 and 31, Ks in 47 and 48 (to the digits printed).
    ASSERT_GE(factors->fields.size(), 49u);
    for (std::size_t c = 0; c < 2; ++c) {
        const double Sj = std::stod(factors->fields[30 + c]), Ks = std::stod(factors->fields[47 + c]);
        EXPECT_NEAR(std::stod(factors->fields[42 + c]), Sj / (Sj + Ks), 6e-5) << c;
    }
    ASSERT_GE(stresses->fields.size(), 55u);
    ASSERT_GE(loads->fields.size(), 11u);
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_NEAR(std::stod(stresses->fields[51 + c]), std::stod(loads->fields[7 + c]), 1.0) << c;
}

}  // namespace
}  // namespace pyrle
