#include "output/screen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "output/page_emitter.h"
#include "platform/canvas.h"
#include "pyrle/engine.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

using canvas::RecordingCanvas;
using canvas::Rgb;

// An 800 x 400 window: cells 10 wide and 16 high, the grid 5 from the left
// (a = 5, half a cell down h = 8). The recording canvas's font of height 16
// has characters 8 wide.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetScreen();
        SetScreenMetrics(0, 0, 800, 400);
        SetLanguageNumber('E');
        chars_.assign(ScreenCells, ' ');
        attrs_.assign(ScreenCells, '\0');
    }
    void TearDown() override { ResetScreen(); }

    void put(std::int32_t cell, const std::string& text, char attribute = '\0') {
        std::copy(text.begin(), text.end(), chars_.begin() + cell);
        std::fill_n(attrs_.begin() + cell, text.size(), attribute);
    }
    // Draws the whole screen and keeps the lines that begin with one of the kinds.
    std::vector<std::string> draw(std::initializer_list<std::string_view> kinds) {
        DrawScreenText(dc_, chars_, attrs_, 0);
        return only(kinds);
    }
    std::vector<std::string> only(std::initializer_list<std::string_view> kinds) {
        std::vector<std::string> out;
        for (const std::string& l : dc_.lines())
            for (const std::string_view k : kinds)
                if (l.rfind(k, 0) == 0) out.push_back(l);
        dc_.clearLines();
        return out;
    }

    RecordingCanvas dc_;
    std::string chars_;
    std::vector<char> attrs_;
};

TEST_F(ScreenTest, CellGeometry) {
    EXPECT_EQ(CellOrigin(0), (canvas::Point{5, 0}));
    EXPECT_EQ(CellOrigin(1999), (canvas::Point{795, 384}));  // last column of row 25
    EXPECT_EQ(CellFromPoint(0), 0);                         // left of the grid
    EXPECT_EQ(CellFromPoint((std::int64_t{20} << 32) | 27), 82);  // x 27, y 20: row 1, column 2
}

TEST_F(ScreenTest, AttributeColourTable) {
    struct Case {
        int attribute;
        canvas::Colour background, text;
    } cases[] = {
        {0, Rgb(255, 255, 255), Rgb(0, 0, 127)},     {1, Rgb(255, 255, 255), Rgb(0, 0, 0)},
        {2, Rgb(255, 255, 255), Rgb(0, 127, 63)},    {3, Rgb(255, 255, 255), Rgb(127, 63, 0)},
        {4, Rgb(255, 255, 255), Rgb(255, 0, 0)},     {5, Rgb(0, 255, 255), Rgb(0, 0, 0)},
        {6, Rgb(0, 0, 125), Rgb(255, 255, 255)},     {7, Rgb(192, 192, 192), Rgb(127, 63, 0)},
        {8, Rgb(127, 127, 127), Rgb(127, 63, 0)},    {9, Rgb(255, 255, 255), Rgb(0, 0, 127)},
        {'u', Rgb(255, 255, 255), Rgb(0, 0, 127)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AttributeColours(c.attribute).background, c.background) << c.attribute;
        EXPECT_EQ(AttributeColours(c.attribute).text, c.text) << c.attribute;
    }
}

TEST_F(ScreenTest, TitleColoursComeFromTheHostWhenItGivesThem) {
    test::RecordingHost host;
    host.table().window_colour = [](int32_t which, uint32_t* colour) -> int32_t {
        if (which == 1) *colour = Rgb(10, 20, 30);
        if (which == 3) *colour = Rgb(1, 2, 3);
        return which == 1 || which == 3 ? 1 : 0;
    };
    host.apply();
    LoadSystemColours(true);
    EXPECT_EQ(AttributeColours(6).background, Rgb(10, 20, 30));
    EXPECT_EQ(AttributeColours(6).text, Rgb(1, 2, 3));
    LoadSystemColours(false);  // the host gives no inactive pair: the screen's own
    EXPECT_EQ(AttributeColours(6).background, Rgb(0, 0, 125));
    EXPECT_EQ(AttributeColours(6).text, Rgb(255, 255, 255));
}

TEST_F(ScreenTest, RunsEndAtAttributeChangesDoubleBlanksAndLines) {
    put(0, "AB ", 1);
    put(3, " CD E  FG|HI");
    put(80, "NEXT ROW");
    EXPECT_EQ(draw({"Text "}), (std::vector<std::string>{"Text 5 0 AB", "Text 45 0 CD E", "Text 105 0 FG",
                                                         "Text 135 0 HI", "Text 5 16 NEXT ROW"}));
}

TEST_F(ScreenTest, ARunIsCutAtTheLastCell) {
    const std::string chars(2100, 'X');
    std::vector<char> attrs(2100, '\0');
    DrawScreenText(dc_, chars, attrs, 1990);
    EXPECT_EQ(only({"Text "}), (std::vector<std::string>{"Text 705 384 XXXXXXXXXX"}));
    EXPECT_EQ(Screen().chars[1999], 'X');
    EXPECT_EQ(Screen().chars[1989], ' ');
    DrawScreenText(dc_, chars, attrs, 2000);
    DrawScreenText(dc_, chars, attrs, -1);
    EXPECT_EQ(only({"Text "}), std::vector<std::string>{});
}

TEST_F(ScreenTest, DotLeaderKeepsTheValueAtItsColumn) {
    // "AB..." measures 40, its five cells 50: one more dot of 8.
    DrawTextRun(dc_, "AB...5", 0);
    SetScreenMetrics(0, 0, 400, 400);  // cells of 5: the text is wider than its cells already
    DrawTextRun(dc_, "AB...5", 0);
    EXPECT_EQ(only({"Text "}), (std::vector<std::string>{"Text 5 0 AB....5", "Text 2 0 AB...5"}));
}

TEST_F(ScreenTest, LabelsArePlacedByTheMask) {
    std::string mask(ScreenCells, ' ');
    mask[10] = '{';
    mask[30] = '}';
    mask[50] = '~';
    SetScreenPage(mask, "LEFT  X\x03RIGHT\x03MID\x03\x19");
    EXPECT_EQ(CellLabel(10), "LEFT");  // a "{" label ends at its first double blank
    EXPECT_EQ(CellLabel(30), "RIGHT");
    EXPECT_EQ(CellLabel(11), "");
    put(10, "LEFT");
    put(26, "RIGHT");
    put(49, "MID");
    // "RIGHT" (40 wide) ends at the right edge of cell 30 (315); "MID" (24 wide)
    // is centred on cell 50 (505 to 515).
    EXPECT_EQ(draw({"Text "}), (std::vector<std::string>{"Text 105 0 LEFT", "Text 275 0 RIGHT", "Text 498 0 MID"}));
}

TEST_F(ScreenTest, ALabelRightAfterALineStartsAWord) {
    // The line cell is drawn as a line, so the text sees a blank before "{":
    // the label "LEFT" stands alone and "X" keeps its own cell (15, x 155).
    std::string mask(ScreenCells, ' ');
    mask[10] = '{';
    SetScreenPage(mask, "LEFT\x03\x19");
    put(9, "|LEFT X");
    EXPECT_EQ(draw({"Text "}), (std::vector<std::string>{"Text 105 0 LEFT", "Text 155 0 X"}));
}

TEST_F(ScreenTest, EqualsSignsLinedUpEndRightAlignedFields) {
    // Each "=" with another in its column a row away ends a field that starts
    // after its second blank to the left: "W =" and "P =" (24 wide) end at the
    // right edge of column 12 (125).
    put(2, "WEIGHT W =");
    put(82, "LOAD   P =");
    EXPECT_EQ(draw({"Text "}), (std::vector<std::string>{"Text 25 0 WEIGHT", "Text 101 0 W =", "Text 25 16 LOAD",
                                                         "Text 101 16 P ="}));
}

TEST_F(ScreenTest, BandsOfAttributes5To7) {
    put(83, "IN", 5);
    put(1600, "BAND", 7);
    put(1920, std::string(64, 'T') + std::string(15, 'R'), 6);
    const std::vector<std::string> got = draw({"Text ", "Font", "MoveTo", "LineTo"});
    const std::string blanks(81, ' ');
    const auto has = [&](const std::string& l) { return std::find(got.begin(), got.end(), l) != got.end(); };
    // The framed field: second font, a line along its top and bottom.
    EXPECT_TRUE(has("Text 35 16 IN"));
    EXPECT_TRUE(has("MoveTo 35 16"));
    EXPECT_TRUE(has("LineTo 55 16"));
    EXPECT_TRUE(has("MoveTo 35 31"));
    // The grey band across row 21 from half a cell left of column 1, then its text.
    EXPECT_TRUE(has("Text 0 320 " + blanks));
    EXPECT_TRUE(has("Text 5 320 BAND"));
    // The title row: the band, 64 characters at its first cell, 15 at cell 1984.
    EXPECT_TRUE(has("Text 0 384 " + blanks));
    EXPECT_TRUE(has("Text 5 384 " + std::string(64, 'T')));
    EXPECT_TRUE(has("Text 645 384 " + std::string(15, 'R')));
    EXPECT_TRUE(has("Font Arial 16 esc 0 weight 700"));
}

TEST_F(ScreenTest, CodePageConvertedExceptInLanguage6) {
    put(0, "\x82");
    EXPECT_EQ(draw({"Text "}), (std::vector<std::string>{"Text 5 0 \xE9"}));
    SetLanguageNumber('C');
    EXPECT_EQ(draw({"Text "}), (std::vector<std::string>{"Text 5 0 \x82"}));
    SetLanguageNumber('E');
}

TEST_F(ScreenTest, RowMarksLastUntilTheRowIsDrawn) {
    ScreenState& s = Screen();
    s.attrs[79] = 'u';
    s.attrs[80 + 79] = 'v';
    DrawScreenLines(dc_, 0, 2);
    EXPECT_EQ(only({"MoveTo", "LineTo"}),
              (std::vector<std::string>{"MoveTo 5 15", "LineTo 795 15", "MoveTo 5 31", "LineTo 605 31"}));

    // Drawing the row copies column 79's attribute into column 80: no mark left.
    attrs_[78] = 2;
    attrs_[79] = 'u';
    DrawScreenText(dc_, std::string_view(chars_).substr(0, 80), std::span<char>(attrs_.data(), 80), 0);
    EXPECT_EQ(attrs_[79], 2);
    EXPECT_EQ(s.attrs[79], 2);
    dc_.clearLines();
    DrawScreenLines(dc_, 0, 1);
    EXPECT_EQ(only({"MoveTo", "LineTo"}), std::vector<std::string>{});
}

TEST_F(ScreenTest, LinesJointsAndFrames) {
    ScreenState& s = Screen();
    const auto set = [&](std::int32_t cell, const std::string& t, char attribute = '\0') {
        std::copy(t.begin(), t.end(), s.chars.begin() + cell);
        std::fill_n(s.attrs.begin() + cell, t.size(), attribute);
    };
    set(82, "|---|", 2);  // row 1, columns 3 to 7
    set(238, "--");       // row 2 reaching column 80: never closed, not drawn
    set(243, "   ", 5);   // row 3, a frame of three cells
    set(317, "   ", 5);   // row 3 to column 80: not drawn
    DrawScreenLines(dc_, 0, 25);
    EXPECT_EQ(only({"MoveTo", "LineTo", "Rectangle", "Pen"}),
              (std::vector<std::string>{
                  "Pen solid 0 #000000", "MoveTo 0 367", "LineTo 810 367",  // the rule under row 23
                  "Pen solid 0 #007f3f", "MoveTo 30 24", "LineTo 70 24",    // start and end joints: cell middles
                  "Pen solid 0 #000000", "Rectangle 33 48 65 64",
                  // The "|" cells carry a line down their own row (pen of attribute 2).
                  "Pen solid 0 #007f3f", "MoveTo 30 16", "LineTo 30 32", "Pen solid 0 #007f3f", "MoveTo 70 16",
                  "LineTo 70 32",
                  "Pen solid 0 #000000"}));
}

TEST_F(ScreenTest, BandRowSuppressesItsLinesAndGetsARule) {
    ScreenState& s = Screen();
    s.attrs[1600] = 7;
    std::copy_n("|--|", 4, s.chars.begin() + 1602);
    DrawScreenLines(dc_, 20, 1);
    EXPECT_EQ(only({"MoveTo", "LineTo"}), (std::vector<std::string>{"MoveTo 0 320", "LineTo 810 320"}));
}

// A host that lends an image surface for the screen's window.
struct LentWindow {
    static inline cairo_surface_t* surface = nullptr;
    static inline int begun = 0, ended = 0;
    static int32_t begin(int64_t window, void** context, int32_t* width, int32_t* height) {
        if (window != 77) return 0;
        ++begun;
        *context = cairo_create(surface);
        *width = 800;
        *height = 400;
        return 1;
    }
    static void end(int64_t, void* context) {
        ++ended;
        cairo_destroy(static_cast<cairo_t*>(context));
    }
};

TEST_F(ScreenTest, DrawsOnTheSurfaceTheHostLends) {
    LentWindow::surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 400);
    cairo_t* cr = cairo_create(LentWindow::surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    test::RecordingHost host;
    std::string chars(ScreenLoadCells, ' ');
    std::string attrs(ScreenLoadCells, '\0');
    std::fill_n(attrs.begin() + 1600, 80, '\7');

    SetEngineWindow(77);
    LoadScreen(chars, attrs);  // no surface entry: nothing drawn, nothing fails
    EXPECT_EQ(LentWindow::begun, 0);

    host.table().window_surface_begin = LentWindow::begin;
    host.table().window_surface_end = LentWindow::end;
    host.apply();
    LoadScreen(chars, attrs);
    EXPECT_EQ(LentWindow::begun, 1);
    EXPECT_EQ(LentWindow::ended, 1);
    cairo_surface_flush(LentWindow::surface);
    // Row 21 starts with a grey band (192, 192, 192) of 81 blanks.
    const unsigned char* data = cairo_image_surface_get_data(LentWindow::surface);
    const int stride = cairo_image_surface_get_stride(LentWindow::surface);
    const auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel(100, 20 * 16 + 8), 0xC0C0C0u);
    EXPECT_EQ(pixel(100, 8), 0xFFFFFFu);
    cairo_surface_destroy(LentWindow::surface);
    SetEngineWindow(0);
}

TEST(ScreenWindow, EnHandsItsWindowToTheScreen) {
    test::RecordingHost host;
    EN(42, "", "", "", "", "");  // refused at the door, the window kept all the same
    EXPECT_EQ(::GetEngineWindow(), 42);
    SetEngineWindow(0);
}

TEST(ScreenWords, SplitWordsSkipsEmptyWordsAndStopsAfter19) {
    std::array<std::string, SplitWordSlots> slots;
    EXPECT_EQ(SplitWords("  prog  a b ", slots), 4);
    EXPECT_EQ(slots[1], "prog");
    EXPECT_EQ(slots[3], "b");
    std::string many;
    for (int i = 0; i < 25; ++i) {
        many += 'w';
        many += std::to_string(i);
        many += ' ';
    }
    EXPECT_EQ(SplitWords(many, slots), 20);
    EXPECT_EQ(slots[19], "w18");
}

}  // namespace
}  // namespace pyrle
