// The nozzle section's page writers against doubles: stored records per
// component, one log of the restores, breaks, headings, page writers and the
// records handed to the emitter (each with its fields).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "output/page_emitter.h"
#include "reports/nozzles_supports/nozzle_pages.h"
#include "support/field_record.h"
#include "support/posted_messages.h"

namespace pyrle::test {

// One record as the page recorder received it. The text is split with RecordFields when it
// arrives, so a test reads single fields by index.
struct SeenRecord {
    std::string kind;
    std::string code;
    std::vector<std::string> fields;
};

// Swaps entries of the global nozzleSectionCalls for lambdas that write to log_, so one string
// shows the order in which the code under test restored, broke pages and printed. The lambdas
// capture this, so none may outlive the test: TearDown has to put the calls back and clear both
// page hooks.
class NozzleReportTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        OUTREC.reply.set(" ");
        calls_ = defaultNozzleSectionCalls();
        NozzleSectionCalls& c = nozzleSectionCalls;
        c.restore = [this](std::int64_t component) -> std::int64_t {
            log("R" + std::to_string(component));
            const auto it = stored_.find(component);
            // Buffer words count from 1, the stored array from 0. A component without a stored
            // record zeroes all 600 words, so nothing of the previous one shows through, and
            // returns 1 instead of 0.
            for (std::int64_t n = 1; n <= 600; ++n)
                NozzleBufferWord(n) = it == stored_.end() ? 0.0f : it->second[static_cast<std::size_t>(n - 1)];
            return it == stored_.end() ? 1 : 0;
        };
        c.componentBreak = [this] { log("CB"); };
        c.pageBreak = [this] { log("PB"); };
        // The two numbers are joined without a separator: page 1, variant -2 logs "H1-2".
        c.pageHeading = [this](std::int64_t page, std::int64_t variant) {
            log("H" + std::to_string(page) + std::to_string(variant));
        };
        // The number is cut to an integer, so 1211.0 gives "MAT1211"; zero or below gives 80
        // blanks but is logged all the same.
        c.materialName = [this](float m) {
            log("M" + std::to_string(static_cast<int>(m)));
            return m > 0.0f ? "MAT" + std::to_string(static_cast<int>(m)) : std::string(80, ' ');
        };
        // The B_EXTPOE double logs the flag it receives, so an entry ending in "/5" shows that
        // this value was handed on.
        c.B_CMPTHO = [this](std::string_view, std::int64_t x, std::int64_t n, std::int64_t& flag, std::string_view) {
            log("T" + std::to_string(x) + "/" + std::to_string(n));
            flag = 5;
        };
        c.B_EXTPOE = [this](std::string_view, std::int64_t x, std::int64_t n, std::int64_t& flag) {
            log("X" + std::to_string(x) + "/" + std::to_string(n) + "/" + std::to_string(flag));
        };
        c.B_CONJOE = [this](std::int64_t s, std::string_view, std::string_view) { log("J" + std::to_string(s)); };
        c.B_RPNZEN = [this](std::string_view title, std::string_view) {
            log("EN" + std::to_string(static_cast<int>(CURCMP())));
            // Copied at the time of the call, because a later restore overwrites the buffer.
            for (std::int64_t n = 1; n <= 600; ++n) buffer_[static_cast<std::size_t>(n - 1)] = NozzleBufferWord(n);
            title_ = std::string(title);
        };
        c.B_RPNZNX = [this](std::string_view, std::int64_t&) { log("NX"); };
        c.B_RPNZDT = [this](std::string_view, std::int64_t& done) {
            log("DT");
            done = localStressDone_;
        };
        c.B_RPNZMT = [this](std::string_view) { log("MT"); };
        c.B_RPNZSM = [this](std::string_view) { log("SM"); };
        c.B_RPNFLG = [this](std::int64_t f, float one, std::span<const float, 100> a, std::span<const float, 100> b,
                            std::span<const float, 160> c2, std::span<const float, 140> d, std::string_view t,
                            std::string_view) {
            log("FLG" + std::to_string(f));
            EXPECT_EQ(one, 1.0f);
            // First and last word of each span, enough to show which stretch of the stored record
            // the caller passed.
            flangeCopies_ = {a[0], a[99], b[0], b[99], c2[0], c2[159], d[0], d[139]};
            title_ = std::string(t);
        };
        // Codes go into the same log as the calls, so records and calls can be checked in one
        // sequence.
        SetPageRecorder([this](std::string_view kind, std::string_view code, std::string_view record) {
            log(std::string(code));
            seen_.push_back({std::string(kind), std::string(code), RecordFields(record)});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        SetPageReplySource({});
        nozzleSectionCalls = calls_;
        RecordsTest::TearDown();
    }

    // Page replies in turn, one per record shown; blank once used up.
    void scriptReplies(std::string replies) {
        // A second call drops whatever replies were left over.
        replies_ = std::move(replies);
        SetPageReplySource([this]() -> char {
            if (replies_.empty()) return ' ';
            const char c = replies_.front();
            replies_.erase(0, 1);
            return c;
        });
    }
    std::string replies_;

    void log(const std::string& s) { log_ += (log_.empty() ? "" : " ") + s; }
    // A stored record whose word n holds base + n (base 0: zeros).
    std::array<float, 600>& store(std::int64_t component, float base = 0.0f) {
        std::array<float, 600>& r = stored_[component];
        for (std::size_t n = 0; n < 600; ++n) r[n] = base == 0.0f ? 0.0f : base + static_cast<float>(n + 1);
        return r;
    }
    // Text `entry` of group `group` of B_BVOS, blank-padded to the group's width.
    static void vocabulary(int group, std::int64_t entry, std::string_view text) {
        const std::int64_t at = vocOffset(BVOS_LAYOUT, group, entry);
        ASSERT_GT(at, 0);
        const std::size_t width = static_cast<std::size_t>(BVOS_LAYOUT[static_cast<std::size_t>(group - 1)].width);
        // Longer text is cut and shorter text padded, so an entry written earlier is fully
        // replaced.
        std::string padded(text.substr(0, width));
        padded.resize(width, ' ');
        for (std::size_t k = 0; k < width; ++k) VOCTXT.BVOS.area.c[static_cast<std::size_t>(at - 1) + k] = padded[k];
    }
    // nth counts from 0 and drops only on a matching code. A missing record fails the test without
    // stopping it and yields one with no fields, so check the size before indexing. The reference
    // points into seen_ and does not survive further records or a clear.
    const SeenRecord& record(const std::string& code, std::size_t nth = 0) {
        for (const SeenRecord& r : seen_)
            if (r.code == code && nth-- == 0) return r;
        static const SeenRecord none;
        ADD_FAILURE() << "no record " << code;
        return none;
    }

    std::map<std::int64_t, std::array<float, 600>> stored_;
    std::string log_;
    std::vector<SeenRecord> seen_;
    std::array<float, 600> buffer_{};
    std::array<float, 8> flangeCopies_{};
    std::string title_;
    std::int64_t localStressDone_ = 0;

private:
    // Holds the defaults, so TearDown also undoes entries that a test replaced itself.
    NozzleSectionCalls calls_;
};

}  // namespace pyrle::test
