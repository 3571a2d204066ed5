// The summary pages of test pressure, MDMT and forming strain through the page
// recorder: clean records per case, a result store whose restore leaves set A
// as the test wrote it, the records the pages emit split into fields, and the
// result records and messages the routines write read back from one file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/summaries/summaries.h"
#include "support/field_record.h"
#include "support/posted_messages.h"
#include "support/result_records.h"
#include "thickness_page_fixture.h"

namespace pyrle::test {

using Fields = std::vector<std::string>;

class SummaryPageTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        begin(1.0f);
        SetPageRecorder([this](std::string_view kind, std::string_view code, std::string_view record) {
            seen_.push_back({std::string(kind), std::string(code), RecordFields(record)});
        });
        reportPageRoutines.DSKIO = &restore;
        reportPageRoutines.B_PAGHDR = &heading;
    }
    void TearDown() override {
        SetPageRecorder({});
        reportPageRoutines = defaultReportPageRoutines();
        OUTUNI(1);
        RecordsTest::TearDown();
    }

    // The next case: clean records in the unit system (length factor 1 or
    // 25.4), nothing stored, no page seen.
    void begin(float units) {
        fresh(units);
        OUTUNI(static_cast<std::int64_t>(units));
        RUNSET(run::LengthFactor) = units == 1.0f ? 1.0f : 25.4f;
        CURCOD() = DesignCodeSpec() = 1.0f;
        seen_.clear();
        stored() = true;
        headings() = 0;
        VOCTXT.BVOS.area.blank();
        text_.clear();
    }

    // Whether the slot the routine restores was stored in this run.
    static bool& stored() {
        static bool s = true;
        return s;
    }
    static int& headings() {
        static int n = 0;
        return n;
    }
    static void restore(std::int64_t mode, std::int64_t, std::int64_t, std::int64_t, std::int64_t& status) {
        if (mode == 1) status = stored() ? 0 : 1;
    }
    static void heading(std::int64_t, std::int64_t) { ++headings(); }

    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const PageRecordSeen& r : seen_) out.push_back(r.code);
        return out;
    }

    // The result record file so far, read once per case.
    const std::string& results() {
        if (text_.empty()) text_ = takeResults(dir_.path() / "posted.txt");
        return text_;
    }
    Records records() { return Records(results()); }
    // Messages of the result file: number, kind, component, value1, value2.
    std::vector<Posted> messages() {
        std::vector<Posted> out;
        std::istringstream lines(results());
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Message,", 0) != 0) continue;
            std::vector<std::string> f;
            std::size_t start = 8;
            for (std::size_t p; (p = line.find(';', start)) != std::string::npos; start = p + 1)
                f.push_back(line.substr(start, p - start));
            f.push_back(line.substr(start));
            if (f.size() < 7) continue;
            out.push_back({std::strtoll(f[1].c_str(), nullptr, 10), f[0], std::strtoll(f[2].c_str(), nullptr, 10),
                           std::strtof(f[3].c_str(), nullptr), std::strtof(f[5].c_str(), nullptr)});
        }
        return out;
    }

    std::vector<PageRecordSeen> seen_;

private:
    std::string text_;
};

}  // namespace pyrle::test
