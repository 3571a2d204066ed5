// Printed reports read back with poppler-utils: pages, their size and
// orientation, and the words on them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "output/printing.h"
#include "platform/settings.h"
#include "support/recording_host.h"
#include "support/report_rows.h"
#include "support/shell.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::commandOutput;
using test::q;
using test::row;

std::string infoField(const std::string& info, const std::string& key) {
    const std::size_t at = info.find(key + ":");
    if (at == std::string::npos) return {};
    std::size_t from = info.find_first_not_of(' ', at + key.size() + 1);
    return info.substr(from, info.find('\n', from) - from);
}

struct PaperAnswer {
    int paper = 0;
};
PaperAnswer g_paper;
int32_t answer(const char*, char*, int32_t, int32_t* paper, int32_t*, int32_t*, int32_t*) {
    *paper = g_paper.paper;
    return 1;
}

class PrintedPdf : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(commandOutput("command -v pdftotext pdfinfo").empty()) << "poppler-utils is needed";
        std::string all;
        for (const std::string& l : {row("Alpha heading", '1'), row("Pressure.......  12.5", ' ', std::string(20, ' ') + "}"),
                                     row("Bravo page", '1'), row("|------|"), row("Charlie page", '1')})
            all += l + "\r\n";
        test::writeFile(dir_.path() / "R.RVO", all);
        report_ = dir_.str() + "R.RVO";
    }
    void TearDown() override { settings::write("RVOXSCRN.INI", "Print Format", "Output", "1 per 1"); }
    test::TempDir dir_;
    std::string report_;
};

TEST_F(PrintedPdf, OnePageASheetOnA4) {
    test::RecordingHost host;
    ASSERT_EQ(PrintOutputFile(report_, false), 1);
    const std::string pdf = dir_.str() + "R.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(pdf + ".part"));
    const std::string info = commandOutput("pdfinfo " + q(pdf));
    EXPECT_EQ(infoField(info, "Pages"), "3");
    EXPECT_EQ(infoField(info, "Page size").substr(0, 6), "595.32");  // 4961 units at 600 an inch
    const std::string words = commandOutput("pdftotext " + q(pdf) + " -");
    for (const char* w : {"Alpha", "heading", "Pressure", "12.5", "Bravo", "Charlie"})
        EXPECT_NE(words.find(w), std::string::npos) << w;
    EXPECT_EQ(words.find('|'), std::string::npos);
}

TEST_F(PrintedPdf, TwoPagesASheetOnLetterLandscape) {
    test::RecordingHost host;
    host.table().print_settings = answer;
    host.apply();
    g_paper.paper = 1;
    ASSERT_TRUE(settings::write("RVOXSCRN.INI", "Print Format", "Output", "2 per 1"));
    ASSERT_EQ(PrintOutputFile(report_, false), 1);
    const std::string pdf = dir_.str() + "R.pdf";
    const std::string info = commandOutput("pdfinfo " + q(pdf));
    EXPECT_EQ(infoField(info, "Pages"), "2");
    EXPECT_EQ(infoField(info, "Page size").substr(0, 9), "792 x 612");
    const std::string second = commandOutput("pdftotext -f 2 -l 2 " + q(pdf) + " -");
    EXPECT_NE(second.find("Charlie"), std::string::npos);
    EXPECT_EQ(second.find("Alpha"), std::string::npos);
}

int32_t answerNowhere(const char*, char* pdf, int32_t capacity, int32_t*, int32_t*, int32_t*, int32_t*) {
    const std::string path = "/nonexistent-folder-of-pyrle/R.pdf";
    if (static_cast<std::size_t>(capacity) <= path.size()) return 0;
    std::copy(path.begin(), path.end(), pdf);
    pdf[path.size()] = '\0';
    return 1;
}

TEST_F(PrintedPdf, AFileThatCannotBeWrittenStartsNoJob) {
    test::RecordingHost host;
    host.table().print_settings = answerNowhere;
    host.apply();
    EXPECT_EQ(PrintOutputFile(report_, false), 0);
    ASSERT_FALSE(host.rec().messages.empty());
    EXPECT_EQ(host.rec().messages.back(), "Can not start the print job.");
}

// The printed file takes the place of an old regular file only: a pipe, a socket
// or a device under the name (a careless --pdf /dev/null) stays as it is, and
// so does a link and what it points to.
TEST_F(PrintedPdf, OnlyARegularFileIsReplacedByThePrint) {
    test::RecordingHost host;
    const fs::path pdf = dir_.path() / "R.pdf";
    const fs::path target = dir_.path() / "theirs";
    test::writeFile(target, "theirs");
    for (const bool pipe : {true, false}) {
        fs::remove(pdf);
        if (pipe) ASSERT_EQ(::mkfifo(pdf.c_str(), 0600), 0);
        else fs::create_symlink(target, pdf);
        const fs::file_type type = fs::symlink_status(pdf).type();
        EXPECT_NE(PrintOutputFile(report_, false), 1) << pipe;
        EXPECT_EQ(fs::symlink_status(pdf).type(), type) << pipe;
        EXPECT_FALSE(fs::exists(dir_.path() / "R.pdf.part")) << pipe;
    }
    EXPECT_EQ(test::readFile(target), "theirs");
}

}  // namespace
}  // namespace pyrle
