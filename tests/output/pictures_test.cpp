#include "output/pictures.h"

#include <gtest/gtest.h>
#include <uwmf.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "entry/entry.h"
#include "output/page_emitter.h"
#include "platform/canvas.h"
#include "platform/canvas_metafile.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using PictureLines = std::vector<std::string>;

std::string cmd(char letter, double x, double y) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%c%8ld%8ld", letter, std::lround(x * 1e4), std::lround(y * 1e4));
    return buf;
}

std::string le(std::uint32_t v, int bytes) {
    std::string s(static_cast<std::size_t>(bytes), '\0');
    for (int i = 0; i < bytes; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    return s;
}

// The records of a Windows metafile as libUEMF reads them back.
PictureLines readBack(const std::string& bits) {
    PictureLines out;
    const char* p = bits.data() + 18;
    const char* end = bits.data() + bits.size();
    while (end - p >= 6) {
        const std::size_t n = U_WMRRECSAFE_get(p, end);
        if (n == 0) {
            out.push_back("unsafe");
            break;
        }
        U_POINT16 a;
        uint16_t v = 0;
        const char* raw = nullptr;
        char line[96];
        switch (static_cast<unsigned char>(p[4])) {
            case U_WMR_EOF: out.push_back("EOF"); return out;
            case U_WMR_SETMAPMODE: U_WMRSETMAPMODE_get(p, &v); out.push_back("MAPMODE " + std::to_string(v)); break;
            case U_WMR_SETBKMODE: U_WMRSETBKMODE_get(p, &v); out.push_back("BKMODE " + std::to_string(v)); break;
            case U_WMR_SETWINDOWORG:
                U_WMRSETWINDOWORG_get(p, &a);
                out.push_back("WINDOWORG " + std::to_string(a.x) + " " + std::to_string(a.y));
                break;
            case U_WMR_SETWINDOWEXT:
                U_WMRSETWINDOWEXT_get(p, &a);
                out.push_back("WINDOWEXT " + std::to_string(a.x) + " " + std::to_string(a.y));
                break;
            case U_WMR_MOVETO:
                U_WMRMOVETO_get(p, &a);
                out.push_back("MOVETO " + std::to_string(a.x) + " " + std::to_string(a.y));
                break;
            case U_WMR_LINETO:
                U_WMRLINETO_get(p, &a);
                out.push_back("LINETO " + std::to_string(a.x) + " " + std::to_string(a.y));
                break;
            case U_WMR_CREATEPENINDIRECT: {
                U_PEN pen;
                U_WMRCREATEPENINDIRECT_get(p, &pen);
                out.push_back("PEN " + std::to_string(pen.Style) + " " + std::to_string(pen.Widthw[0]));
                break;
            }
            case U_WMR_CREATEFONTINDIRECT: {
                U_WMRCREATEFONTINDIRECT_get(p, &raw);
                int16_t height;
                std::memcpy(&height, raw, 2);
                std::snprintf(line, sizeof line, "FONT %d %s", height, raw + 18);
                out.push_back(line);
                break;
            }
            case U_WMR_SELECTOBJECT: U_WMRSELECTOBJECT_get(p, &v); out.push_back("SELECT " + std::to_string(v)); break;
            case U_WMR_DELETEOBJECT: U_WMRDELETEOBJECT_get(p, &v); out.push_back("DELETE " + std::to_string(v)); break;
            default: out.push_back("record " + std::to_string(static_cast<unsigned char>(p[4]))); break;
        }
        p += n;
    }
    return out;
}

class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPageEmitter();
        ReleaseAllPictures();
        ASSERT_TRUE(SetupEnginePaths(install_.str(), job_.str() + "JOB1.RVT", "2", "BATCH", "REPORT"));
        // M (0, 0), D (2, 2): 2 wide, 2 high.
        test::writeFile(job_.path() / "DRAW.RVD", cmd('M', 0, 0) + "\n" + cmd('D', 2, 2) + "\n");
    }
    std::string bytes(const fs::path& p) const { return test::readFile(p); }
    const PictureLines& messages() { return host_.rec().messages; }

    test::RecordingHost host_;
    test::TempDir job_;
    test::TempDir install_;
};

// Drawn 9800 units across: scale s = 9,800,000 / 2000 = 4900; extent height
// (2000 - 1000) / 2000 x 9800 = 4900; origin (80, 4900). (0, 0) lands at
// (80, 9800) and (2, 2) at (9880, 0). Checksum: the XOR of 0xCDD7, 0x9AC6,
// 9800 (0x2648), 4900 (0x1324) and 1000 (0x03E8) is 0x6195.
TEST_F(PictureFiles, DrawingAsPlaceableMetafile) {
    ConvertDrawingToMetafile("DRAW.RVD", "DRAW.WMF", 9800, 4900);
    ASSERT_TRUE(messages().empty()) << messages()[0];
    const std::string file = bytes(job_.path() / "DRAW.WMF");
    ASSERT_GT(file.size(), 22u + 18u);
    const std::string header = le(0x9AC6CDD7u, 4) + le(0, 2) + le(0, 2) + le(0, 2) + le(9800, 2) + le(4900, 2) +
                               le(1000, 2) + le(0, 4) + le(0x6195, 2);
    EXPECT_EQ(file.substr(0, 22), header);
    EXPECT_EQ(PlaceableChecksum(std::span(reinterpret_cast<const unsigned char*>(file.data()), 22)), 0x6195);
    const std::string bits = file.substr(22);
    U_WMRHEADER h;
    std::memcpy(&h, bits.data(), sizeof h);
    EXPECT_EQ(h.iType, 1);
    EXPECT_EQ(2u * (h.Sizew[0] | (static_cast<std::uint32_t>(h.Sizew[1]) << 16)), bits.size());
    EXPECT_EQ(h.nObjects, 3);
    const PictureLines want = {
        "MAPMODE 8", "BKMODE 1", "WINDOWORG 0 0", "WINDOWEXT 9800 4900",
        "BKMODE 1", "PEN 0 10", "SELECT 0", "FONT 100 Arial", "SELECT 1",
        "MOVETO 80 9800", "LINETO 9880 0",
        // The fonts and pens put back; the drawing's own deleted.
        "FONT 0 System", "SELECT 2", "DELETE 1", "PEN 0 0", "SELECT 1", "DELETE 0", "EOF",
    };
    EXPECT_EQ(readBack(bits), want);

    // Played back into a rectangle through its placeable header.
    PictureRecord record;
    std::array<unsigned char, PlaceableBytes> head{};
    ASSERT_TRUE(ReadWindowsMetafile(job_.str() + "DRAW.WMF", head, record));
    EXPECT_EQ(record.kind, PicturePlaceable);
    record.placeable = head;
    canvas::RecordingCanvas dc;
    DrawPicture(record, dc, {10, 20, 110, 70});
    const PictureLines played = {
        "BkMode transparent", "MapMode 8", "WindowOrg 0 0", "WindowExt 9800 4900", "ViewportOrg 10 20",
        "ViewportExt 100 50",
        "MapMode 8", "BkMode transparent", "WindowOrg 0 0", "WindowExt 9800 4900", "BkMode transparent",
        "Pen solid 10 #000000", "Font Arial 100 esc 0 weight 400", "MoveTo 80 9800", "LineTo 9880 0",
        "Font System 0 esc 0 weight 400", "Pen solid 0 #000000",
    };
    EXPECT_EQ(dc.lines(), played);
}

TEST_F(PictureFiles, MetafilesThatCannotBeMadeAreNotWritten) {
    // No width: the scale would divide by it.
    test::writeFile(job_.path() / "LINE.RVD", cmd('M', 0, 5) + "\n" + cmd('D', 0, 10) + "\n");
    ConvertDrawingToMetafile("LINE.RVD", "LINE.WMF", 100, 100);
    // 0.1 wide and 100 high: (100000 - 1000) / 100 x 9800 units high, past 16 bits.
    test::writeFile(job_.path() / "TALL.RVD", cmd('M', 0, 0) + "\n" + cmd('D', 0.1, 100) + "\n");
    ConvertDrawingToMetafile("TALL.RVD", "TALL.WMF", 100, 100);
    EXPECT_FALSE(fs::exists(job_.path() / "LINE.WMF"));
    EXPECT_FALSE(fs::exists(job_.path() / "TALL.WMF"));
    EXPECT_EQ(messages(), (PictureLines{"PYRLE - Drawing of no width, no metafile written: LINE.WMF",
                                 "PYRLE - Metafile coordinates beyond 16 bits, not written: TALL.WMF"}));
    host_.rec().messages.clear();
    const std::vector<unsigned char> bits(40, 1);
    EXPECT_EQ(WritePlaceableMetafile(bits, job_.str() + "WIDE.WMF", {0, 0, 40000, 10}), 0);
    EXPECT_FALSE(fs::exists(job_.path() / "WIDE.WMF"));
    EXPECT_EQ(WriteMetafileBits(bits, job_.str() + "BITS.WMF"), 1);
    EXPECT_EQ(bytes(job_.path() / "BITS.WMF"), std::string(40, '\1'));
}

// An enhanced metafile: header (a 10 mm frame on a reference device of 1000
// pixels to 100 mm, so 100 pixels), a move to (10, 10), a line to (50, 50), the end.
std::string enhancedMetafile() {
    std::string h = le(1, 4) + le(88, 4) + le(0, 4) + le(0, 4) + le(99, 4) + le(99, 4) + le(0, 4) + le(0, 4) +
                    le(1000, 4) + le(1000, 4) + le(0x464D4520, 4) + le(0x10000, 4) + le(88 + 16 + 16 + 20, 4) +
                    le(4, 4) + le(1, 2) + le(0, 2) + le(0, 4) + le(0, 4) + le(0, 4) + le(1000, 4) + le(1000, 4) +
                    le(100, 4) + le(100, 4);
    h += le(27, 4) + le(16, 4) + le(10, 4) + le(10, 4);
    h += le(54, 4) + le(16, 4) + le(50, 4) + le(50, 4);
    h += le(14, 4) + le(20, 4) + le(0, 4) + le(16, 4) + le(20, 4);
    return h;
}

class PictureItems : public PictureFiles {
protected:
    void SetUp() override {
        PictureFiles::SetUp();
        test::writeFile(install_.path() / "LOGO.EMF", enhancedMetafile());
        test::writeFile(job_.path() / "PLAN.RVD", cmd('M', 0, 0) + "\n" + cmd('D', 4, 2) + "\n");
        test::writeFile(install_.path() / "PLAN.RVD", cmd('M', 0, 0) + "\n");
        test::writeFile(install_.path() / "INST.RVD", cmd('M', 0, 0) + "\n" + cmd('D', 1, 1) + "\n");
        canvas::MetafileCanvas mf;
        mf.moveTo(1, 2);
        mf.lineTo(3, 4);
        const std::vector<unsigned char> bits = mf.finish();
        test::writeFile(install_.path() / "PLAIN.WMF", std::string(bits.begin(), bits.end()));
        ASSERT_EQ(WritePlaceableMetafile(bits, install_.str() + "PLACE.WMF", {0, 0, 100, 50}), 1);
        std::string bad = bytes(install_.path() / "PLACE.WMF");
        bad[22 + 6] = 0x7F;  // the header's size now runs past the file
        test::writeFile(install_.path() / "BAD.WMF", bad);
    }
};

// Angle brackets while a "<" is left, then braces, each search going on after
// the last item read; cells (row - 1) x 80 + (column - 1): 0 to 739, and 164
// to 1559.
TEST_F(PictureItems, BothBrackets) {
    PictureTable& t = pyrle::Pictures();
    ParsePictureItems("{PLAN 5 3 40 20} text <LOGO.EMF 1 1 20 10>");
    EXPECT_EQ(t.count, 1);  // the braced item lies behind the search
    EXPECT_EQ(PictureBracketFlag(), 1);
    ReleaseAllPictures();
    ParsePictureItems("<LOGO.EMF 1 1 20 10> text {PLAN 5 3 40 20}");
    ASSERT_EQ(t.count, 2);
    EXPECT_EQ(t.record[0].kind, PictureEnhanced);
    EXPECT_EQ(t.record[0].firstCell, 0);
    EXPECT_EQ(t.record[0].lastCell, 739);
    EXPECT_EQ(t.record[1].kind, PictureDrawing);
    EXPECT_EQ(t.record[1].firstCell, 164);
    EXPECT_EQ(t.record[1].lastCell, 1559);
    EXPECT_EQ(PictureBracketFlag(), 0);
    // The job folder's PLAN.RVD, not the install folder's.
    EXPECT_EQ(t.record[1].drawing.count, 2);

    // The enhanced metafile's 100 device units map onto the rectangle 200 x 100.
    canvas::RecordingCanvas dc;
    DrawPicture(t.record[0], dc, {0, 0, 200, 100});
    EXPECT_EQ(dc.lines(), (PictureLines{"BkMode transparent", "SaveDC", "MoveTo 20 10", "LineTo 100 50", "RestoreDC 1"}));

    // A drawing drawn outside a page is found by a point in its rectangle.
    DrawPicture(t.record[1], dc, {0, 0, 200, 100});
    std::int64_t index = 0;
    EXPECT_EQ(FindPictureAt((50 << 16) | 100, index), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(FindPictureAt((150 << 16) | 100, index), 0);

    ReleaseAllPictures();
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.record[1].kind, PictureNone);
    EXPECT_TRUE(t.record[1].drawing.records.empty());
    EXPECT_TRUE(t.record[0].metafile.empty());
}

TEST_F(PictureItems, TenAtMost) {
    std::string text;
    for (int i = 0; i < 11; ++i) text += "<LOGO.EMF 1 1 2 2>";
    ParsePictureItems(text);
    EXPECT_EQ(pyrle::Pictures().count, 10);
}

TEST_F(PictureItems, KindsAndRefusals) {
    struct Case {
        const char* item;
        int loaded;
        std::int32_t kind;
    };
    const Case cases[] = {
        {"PLAIN.WMF 1 1 2 2", 1, PicturePlain},      // no placeable key
        {"PLACE.WMF 1 1 2 2", 1, PicturePlaceable},
        {"INST 1 1 2 2", 1, PictureDrawing},         // a drawing of the install folder
        {"BAD.WMF 1 1 2 2", 0, PictureNone},
        {"LOGO.EMF 1 1 20", 0, PictureNone},         // a number missing
        {"NONE.EMF 1 1 2 2", 0, PictureNone},
        {"LOGO.BMP 1 1 2 2", 0, PictureNone},
        {"../LOGO.EMF 1 1 2 2", 0, PictureNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        PictureRecord record;
        EXPECT_EQ(LoadPicture(record, c.item, 0, 1), c.loaded);
        EXPECT_EQ(record.kind, c.kind);
    }
    EXPECT_EQ(messages(), (PictureLines{"Unable to read metafile bits: BAD.WMF",
                                 "PYRLE - Picture name is not a bare file name: ../LOGO.EMF"}));
}

class TextExport : public PictureFiles {
protected:
    std::string row(const std::string& text, char code, const std::string& mask) {
        std::string r = text;
        r.resize(80, ' ');
        return r + "\t" + code + mask;
    }
};

TEST_F(TextExport, LineByLine) {
    const std::string report = row("ABC", '1', "   {") + "\r\n" + "$$$PLAN.RFD  5  3 40 20\r\n" + "[Page break]\r\n" +
                               "------------------------------ Page Break ------------------------------\r\n" +
                               "[Section Start] Nozzles\r\n" + "DEF\tb\r\n" + "[Page Break]\n" + "XYZ";
    test::writeFile(job_.path() / "REPORT.RVO", report);
    EXPECT_EQ(WriteOutputText(job_.str() + "REPORT.RVO", job_.str() + "OUT.RVX"), 1);
    const std::string want = "ABC" + std::string(77, ' ') + "\r\n" +
                             "------------------------------ Page Break ------------------------------\r\n" +
                             "[Section Start] Nozzles\r\n" + "DEF\r\n" + "[Page Break]\r\n" + "XYZ\r\n";
    EXPECT_EQ(bytes(job_.path() / "OUT.RVX"), want);

    // By base names in the job folder, each after the host's notice.
    EXPECT_EQ(ExportOutputText("", "REPORT"), 0);
    EXPECT_EQ(ExportOutputText("EXP", "NONE"), 0);
    EXPECT_FALSE(fs::exists(job_.path() / "EXP.RVX"));
    EXPECT_EQ(ExportOutputText("EXP", "REPORT"), 1);
    EXPECT_EQ(bytes(job_.path() / "EXP.RVX"), want);
    EXPECT_EQ(ExportJobOutputText(), 1);
    EXPECT_EQ(bytes(job_.path() / "JOB1.RVX"), want);
    EXPECT_EQ(host_.rec().outputComplete, 4);

    // Saved under another name: appended to the target, whose stray drawing
    // file goes first.
    test::writeFile(job_.path() / "COPY.RFD", "old");
    SaveOutputAs("COPY", "REPORT", 1);
    EXPECT_EQ(bytes(job_.path() / "COPY.RVO"), report);
    EXPECT_FALSE(fs::exists(job_.path() / "COPY.RFD"));
    CopyOutputFile(job_.str() + "REPORT.RVO", job_.str() + "COPY.RVO");
    EXPECT_EQ(bytes(job_.path() / "COPY.RVO"), report + report);
    EXPECT_EQ(JoinStrings("AB", "CD"), "ABCD");
}

}  // namespace
}  // namespace pyrle

namespace pyrle {
namespace {

// The page emitter empties the picture table before each page it emits.
TEST_F(PictureItems, PageEmitterReleasesThePictures) {
    ParsePictureItems("<LOGO.EMF 1 1 20 10>");
    ASSERT_EQ(pyrle::Pictures().count, 1);
    char reply[5];
    WriteOutputPage("DN", "B_MB0001", "", "", reply);
    EXPECT_EQ(pyrle::Pictures().count, 1);  // "DN" emits nothing and keeps them
    WriteOutputPage("DL", "B_MB0001", "", "", reply);
    EXPECT_EQ(pyrle::Pictures().count, 0);
    EXPECT_TRUE(pyrle::Pictures().record[0].metafile.empty());
}

}  // namespace
}  // namespace pyrle
