/*
 * Checks that pages, breaks and sections go to the host's rich-text builder, not to a report file,
 * while that builder is enabled. The fixture puts recording callbacks in the host table, writes
 * one small template into a temporary install folder and points the engine's paths at it. Each
 * test then drives the engine's output functions and compares the calls logged, in order, with
 * those expected. The log and the enabled flag are globals shared by callbacks and tests, so they
 * are reset before each test.
 */
#include "output/rich_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/run.h"
#include "entry/entry.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "services/system_services.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::RecordingHost;
using test::TempDir;
using test::writeFile;

// Closes each field within a record.
const std::string RichS(1, '\x03');
// Ends the whole record; what follows it does not reach the builder.
const std::string RichE(1, '\x19');

// The callbacks take no context argument, so what they record has to live outside the fixture.
std::vector<std::string> g_calls;
int32_t g_enabled = 1;

int32_t onEnabled() { return g_enabled; }
int32_t onParse(const char* path, const char* code, const char* fields) {
    g_calls.push_back(std::string("parse|") + path + "|" + code + "|" + fields);
    return 0;
}
int32_t onPageBreak() { return g_calls.push_back("page"), 0; }
int32_t onComponentBreak() { return g_calls.push_back("component"), 0; }
int32_t onTocBreak() { return g_calls.push_back("toc"), 0; }
int32_t onSectionStart(const char* name) { return g_calls.push_back(std::string("start|") + name), 0; }
int32_t onSectionEnd() { return g_calls.push_back("end"), 0; }

class RichTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        g_enabled = 1;
        PyrleHost& t = host.table();
        t.rtf_is_enabled = onEnabled;
        t.rtf_parse = onParse;
        t.rtf_page_break = onPageBreak;
        t.rtf_component_break = onComponentBreak;
        t.rtf_toc_break = onTocBreak;
        t.rtf_section_start = onSectionStart;
        t.rtf_section_end = onSectionEnd;
        // Comes after the table is filled, so that the engine setup below already runs with these
        // callbacks.
        host.apply();
        fs::create_directories(install.path() / "DAT" / "LAN");
        writeFile(install.path() / "DAT" / "LAN" / "Z_TS.RENG", "{\\rtf1}");
        ASSERT_TRUE(SetupEnginePaths(install.str(), job.str() + "JOB1.RVT", "2", "BATCH", "RICH"));
        ResetPageEmitter();
        LANGCD.page.set("ENG");
    }
    bool reportWritten() const { return fs::exists(job.path() / "RICH.RVO"); }

    RecordingHost host;
    TempDir install;
    TempDir job;
};

TEST_F(RichTextTest, FlagFollowsTheBuilder) {
    // Starts at neither 0 nor 1, so a call that left it untouched would fail the first check.
    std::int32_t flag = 7;
    B_RTFENA(flag);
    EXPECT_EQ(flag, 1);
    g_enabled = 0;
    B_RTFENA(flag);
    EXPECT_EQ(flag, 0);
}

TEST_F(RichTextTest, PagesGoToTheBuilderInsteadOfTheReportFile) {
    char reply[1];
    // The explicit length 3 keeps the NUL, where a plain literal would stop at "A". The builder
    // gets that NUL as a blank, hence "A B" below.
    const std::string record = std::string("A\0B", 3) + RichS + "C" + RichS + RichE + "after the end";
    // The lower-case code arrives in upper case, and its first four characters with the language
    // "ENG" lead to Z_TS.RENG.
    B_MSGCOD("DO ", "z_ts0001", record, "", reply);
    const std::string path = files::nativePath(install.str() + "DAT\\LAN\\Z_TS.RENG");
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], "parse|" + path + "|Z_TS0001|A B" + RichS + "C" + RichS);
    EXPECT_FALSE(reportWritten());
}

TEST_F(RichTextTest, MissingTemplateSendsNothingAndIsSaidOnce) {
    EXPECT_EQ(ParsePageRTF("Q_XX.RENG", "Q_XX0001", RichE), -1);
    char reply[1];
    // A second code of the same missing template: the single message expected below covers both
    // calls.
    B_MSGCOD("DO ", "Q_XX0002", RichE, "", reply);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(host.rec().messages, std::vector<std::string>{"Rich-text template not found: Q_XX.RENG"});
    // The template exists, so the call goes through, but a record without its end mark yields no
    // fields at all.
    EXPECT_EQ(ParsePageRTF("Z_TS.RENG", "Z_TS0001", "no end mark"), 1);
    EXPECT_EQ(g_calls.back(), "parse|" + files::nativePath(install.str() + "DAT\\LAN\\Z_TS.RENG") + "|Z_TS0001|");
}

TEST_F(RichTextTest, BreaksAndSectionsGoToTheBuilder) {
    OutputSectionStart("DetMainComp");
    OutputPageBreak();
    OutputComponentBreak();
    OutputTOCBreak();
    OutputSectionEnd();
    const std::vector<std::string> expected = {"start|DetMainComp", "page", "component", "toc", "end"};
    EXPECT_EQ(g_calls, expected);
    EXPECT_FALSE(reportWritten());
}

}  // namespace
}  // namespace pyrle
