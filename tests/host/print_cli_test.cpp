// The command-line host's print and show commands, on the example's report.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host/host_run.h"
#include "support/env_guard.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::commandOutput;
using test::has;
using test::q;
using test::runHost;

TEST(HostPrint, PrintsAndShowsTheExamplesReport) {
    test::TempDir dir;
    // One page a sheet, as an empty settings file gives: not what an earlier test
    // of this process left in the shared one.
    const test::EnvGuard config("PYRLE_CONFIG_DIR", dir.str() + "config");
    const std::string job = test::copyExample(dir);
    ASSERT_EQ(runHost(dir, "run " + q(job) + test::Install).status, 0);
    const std::string report = dir.str() + "E1.RVO";
    ASSERT_TRUE(fs::exists(report));

    const std::string pdf = dir.str() + "E1.pdf";
    test::Outcome o = runHost(dir, "print " + q(report) + " --pdf " + q(pdf));
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.out, "printed report:     " + pdf));
    // The report's pages, each ended by the engine's page-break line or the
    // file's end; one longer than a sheet's 61 rows goes on over further sheets.
    const std::string text = test::readFile(report);
    int breaks = 0, sheets = 0, rows = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("- Page Break -") != std::string::npos) {
            ++breaks;
            sheets += (rows + 60) / 61;
            rows = 0;
        } else if (line.rfind("$$$", 0) != 0) {
            ++rows;
        }
    }
    sheets += (rows + 60) / 61;
    EXPECT_GE(breaks, 2);
    EXPECT_GT(sheets, breaks + 1);
    EXPECT_TRUE(has(commandOutput("pdfinfo " + q(pdf)), "Pages:           " + std::to_string(sheets)));
    const std::string words = commandOutput("pdftotext " + q(pdf) + " -");
    EXPECT_TRUE(has(words, "Component Break"));
    // The last section's pages reach the PDF.
    EXPECT_TRUE(has(words, "LIFTING LUGS"));
    EXPECT_FALSE(has(words, "Page Break"));

    o = runHost(dir, "print " + q(report) + " --pdf " + q(pdf) + " --pages 2-2 --paper letter --copies 2 --plain");
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string info = commandOutput("pdfinfo " + q(pdf));
    EXPECT_TRUE(has(info, "Pages:           2"));
    EXPECT_TRUE(has(info, "612 x 792"));

    const std::string png = dir.str() + "E1-1.png", wmf = dir.str() + "E1-1.WMF";
    o = runHost(dir, "show " + q(report) + " --sheet 1 --out " + q(png) + " --clipboard " + q(wmf));
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(test::readFile(png).substr(1, 3), "PNG");
    // A placeable metafile: its key, then the frame 14960 x 19964 at 2540 an inch.
    const std::string w = test::readFile(wmf);
    ASSERT_GT(w.size(), 40u);
    EXPECT_EQ(w.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    EXPECT_EQ(static_cast<unsigned char>(w[10]) | (static_cast<unsigned char>(w[11]) << 8), 14960);
    EXPECT_EQ(static_cast<unsigned char>(w[12]) | (static_cast<unsigned char>(w[13]) << 8), 19964);
    EXPECT_EQ(static_cast<unsigned char>(w[14]) | (static_cast<unsigned char>(w[15]) << 8), 2540);

    for (const char* type : {"svg", "pdf"}) {
        const std::string out = dir.str() + "sheet." + type;
        o = runHost(dir, "show " + q(report) + " --sheet 2 --out " + q(out));
        EXPECT_EQ(o.status, 0) << type << o.err;
        EXPECT_TRUE(fs::exists(out)) << type;
    }
}

TEST(HostPrint, RefusesWhatItCannotDo) {
    test::TempDir dir;
    std::string row = "ROW";
    row.resize(80, ' ');
    test::writeFile(dir.path() / "R.RVO", row + "\t1\r\n");
    test::writeFile(dir.path() / "EMPTY.RVO", "[Page break]\r\n");
    const std::string r = q(dir.str() + "R.RVO");
    EXPECT_EQ(runHost(dir, "print " + r).status, 2);  // no --pdf
    EXPECT_EQ(runHost(dir, "print " + r + " --pdf x.pdf --pages 3-2").status, 2);
    EXPECT_EQ(runHost(dir, "print " + r + " --pdf x.pdf --paper a3").status, 2);
    EXPECT_EQ(runHost(dir, "print " + r + " --pdf x.pdf --copies 0").status, 2);
    EXPECT_EQ(runHost(dir, "show " + r + " --sheet 0 --out x.png").status, 2);
    EXPECT_EQ(runHost(dir, "show " + r + " --sheet 1 --out x.bmp").status, 2);
    EXPECT_EQ(runHost(dir, "print " + q(dir.str() + "NONE.RVO") + " --pdf x.pdf").status, 2);

    // A report without a page row prints nothing, leaves no PDF and says why.
    const std::string pdf = dir.str() + "EMPTY.pdf";
    const test::Outcome o = runHost(dir, "print " + q(dir.str() + "EMPTY.RVO") + " --pdf " + q(pdf));
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(has(o.err, "holds no page to print"));
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(pdf + ".part"));
    EXPECT_EQ(runHost(dir, "show " + q(dir.str() + "EMPTY.RVO") + " --sheet 1 --out " + q(dir.str() + "e.png")).status,
              1);
}

// A host and engine with no drawing library beside them: a run does all its
// work, print and show stop before the engine with the file named, and the
// drawing conversions, which measure no text, go on.
TEST(HostPrint, WithoutTheDrawingLibraryOnlyDrawingStops) {
    test::TempDir bin;
    const std::string host = bin.str() + "pyrle";
    fs::copy_file(PYRLE_TEST_HOST, host);
    fs::permissions(host, fs::perms::owner_all);
    fs::copy_file(PYRLE_TEST_LIBRARY, bin.path() / PYRLE_TEST_LIBRARY_NAME);
    ASSERT_FALSE(fs::exists(bin.path() / PYRLE_TEST_DRAW_LIBRARY_NAME));

    test::TempDir dir;
    const test::EnvGuard config("PYRLE_CONFIG_DIR", dir.str() + "config");
    const std::string job = test::copyJob(dir, "START1.RVT");
    test::Outcome o = test::runProgram(dir, host, "run " + q(job) + test::Install);
    ASSERT_EQ(o.status, 0) << o.out << o.err;
    EXPECT_FALSE(has(o.out + o.err, "rawing library")) << o.out << o.err;
    const std::string report = dir.str() + "START1.RVO";
    ASSERT_TRUE(fs::exists(report));

    const std::string missing = std::string("cannot draw without the drawing library: ") + bin.str() +
                                PYRLE_TEST_DRAW_LIBRARY_NAME + ": cannot open shared object file";
    const std::string pdf = dir.str() + "START1.pdf";
    o = test::runProgram(dir, host, "print " + q(report) + " --pdf " + q(pdf));
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(has(o.err, missing)) << o.err;
    EXPECT_FALSE(fs::exists(pdf));
    o = test::runProgram(dir, host, "show " + q(report) + " --sheet 1 --out " + q(dir.str() + "s.png"));
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(has(o.err, missing)) << o.err;
    fs::copy_file(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1OUTL.RVD", dir.path() / "E1OUTL.RVD");
    const std::string drawing = q(dir.str() + "E1OUTL.RVD");
    o = test::runProgram(dir, host, "drawing wmf " + drawing + " " + q(dir.str() + "E1OUTL.WMF") + " 9800 2397");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(test::runProgram(dir, host, "drawing rfd " + drawing).status, 0);
}

// The same run with the library there leaves cairo, fontconfig, FreeType, the
// drawing library and libUEMF (a run makes no metafile) unloaded: the loader
// names every object it maps.
TEST(HostPrint, ARunLoadsNoDrawingLibrary) {
    test::TempDir dir;
    const test::EnvGuard config("PYRLE_CONFIG_DIR", dir.str() + "config");
    const std::string job = test::copyJob(dir, "START1.RVT");
    const std::string said = dir.str() + "loader";
    test::Outcome o{};
    {
        // The loader's lines go to files of their own, one a process.
        const test::EnvGuard debug("LD_DEBUG", "files");
        const test::EnvGuard output("LD_DEBUG_OUTPUT", said);
        o = runHost(dir, "run " + q(job) + test::Install);
    }
    ASSERT_EQ(o.status, 0) << o.err;
    std::string loaded;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("loader.", 0) == 0) loaded += test::readFile(entry.path());
    ASSERT_TRUE(has(loaded, PYRLE_TEST_LIBRARY_NAME)) << "the loader said nothing";
    for (const char* library : {PYRLE_TEST_DRAW_LIBRARY_NAME, "libcairo", "libfontconfig", "libfreetype", "libX11", "libuemf"})
        EXPECT_FALSE(has(loaded, library)) << library;
}

}  // namespace
}  // namespace pyrle
