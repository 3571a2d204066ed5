#include "output/page_heading.h"

#include <gtest/gtest.h>

#include <string>

#include "data/outrec.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "entry/entry.h"
#include "output/page_emitter.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

using test::readFile;
using test::RecordingHost;
using test::TempDir;

const std::string S(1, '\x03');
const std::string E(1, '\x19');

class PageHeadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "HEAD"));
        ResetPageEmitter();
        RUNFLG.runName.set("JOB1");
        RUNFLG.runDate.set("01/02/25");
        RUNFLG.runTime.set("10:11:12");
        TRCKEYS.line[0].set("TITLE ONE");
        TRCKEYS.line[1].set("!!!! not printed");
        TRCKEYS.line[2].set("");
        TRCKEYS.line[3].set("LINE FOUR");
        TRCKEYS.line[4].set("LINE FIVE");
        RUNSET(run::PageCounter) = 4.0f;
        RUNSET(run::RevisionCounter) = 2.0f;
        CURCOD() = 1.0f;
        RUNCTL.reportOff = 0;
    }
    void TearDown() override { CURCOD() = 0.0f; }

    // The field line up to and including its end mark.
    static std::string record() {
        const std::string_view f = OUTREC.field.view();
        return std::string(f.substr(0, f.find('\x19') + 1));
    }
    std::string report() const { return readFile(job.path() / "HEAD.RVO"); }

    RecordingHost host;
    TempDir job;
};

const std::string Identity = "JOB1" + S + "01/02/25" + S + "10:11:12" + S;
const std::string HeadingLines = "TITLE ONE" + S + " " + S + " " + S + "LINE FOUR" + S + "LINE FIVE" + S;

TEST_F(PageHeadingTest, PageOneOfASequenceCountsThePage) {
    B_PAGHDR(1, -2);
    EXPECT_EQ(record(), " " + S + "5" + S + Identity + "B" + S + HeadingLines + E);
    EXPECT_EQ(RUNSET(run::PageCounter), 5.0f);
    EXPECT_EQ(report(), "------------------------------ Page Break ------------------------------\r\n");
}

TEST_F(PageHeadingTest, SummaryPageHasNoPageNumberAndNoHeadingLines) {
    B_PAGHDR(0, 0);
    EXPECT_EQ(record(), " " + S + Identity + "B" + S + E);
    EXPECT_EQ(RUNSET(run::PageCounter), 4.0f);
}

TEST_F(PageHeadingTest, PageAndSequenceOrTheCounterByDesignCode) {
    B_PAGHDR(2, 3);
    EXPECT_EQ(record(), " " + S + "2" + S + "3" + S + Identity + "B" + S + HeadingLines + E);
    EXPECT_EQ(RUNSET(run::PageCounter), 4.0f);
    CURCOD() = 3.0f;
    B_PAGHDR(2, 3);
    EXPECT_EQ(record(), " " + S + "5" + S + Identity + "B" + S + HeadingLines + E);
}

TEST_F(PageHeadingTest, RevisionLetter) {
    const std::pair<float, char> cases[] = {{1.0f, 'A'}, {26.0f, 'Z'}, {26.9f, 'Z'}, {27.0f, 'A'}, {0.0f, 'A'}, {-3.0f, 'A'}};
    for (auto [revision, letter] : cases) {
        RUNSET(run::RevisionCounter) = revision;
        B_PAGHDR(0, 0);
        EXPECT_EQ(record(), " " + S + Identity + letter + S + E) << revision;
    }
}

TEST_F(PageHeadingTest, ReportOffPrintsNothing) {
    RUNCTL.reportOff = 1;
    B_PAGHDR(1, -2);
    RUNCTL.reportOff = 0;
    EXPECT_EQ(RUNSET(run::PageCounter), 4.0f);
    EXPECT_EQ(report(), "");
}

}  // namespace
}  // namespace pyrle
