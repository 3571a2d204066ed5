#include "platform/canvas.h"

#include <cairo.h>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drawing.h"
#include "support/recording_host.h"

namespace pyrle::canvas {
namespace {

using CanvasLines = std::vector<std::string>;

TEST(Canvas, MapsLogicalToDeviceByMode) {
    RecordingCanvas dc;
    // Text mode: one to one.
    EXPECT_EQ(dc.toDevice({12, -7}), (Point{12, -7}));

    // Anisotropic: window (0, 0) 100 x 50 onto viewport (10, 20) 200 x -100.
    dc.setMapMode(MapMode::Anisotropic);
    dc.setWindowExt(100, 50);
    dc.setViewportOrg(10, 20);
    dc.setViewportExt(200, -100);
    EXPECT_EQ(dc.toDevice({50, 25}), (Point{10 + 100, 20 - 50}));
    EXPECT_EQ(dc.toLogical({110, -30}), (Point{50, 25}));
    // A zero extent is refused; the old one stays.
    dc.setWindowExt(0, 10);
    EXPECT_EQ(dc.windowExt(), (Size{100, 50}));

    // Isotropic: window 100 x 50 onto 400 x 400 takes the smaller scale, 4.
    dc.setMapMode(MapMode::Isotropic);
    dc.setViewportOrg(0, 0);
    dc.setWindowExt(100, 50);
    dc.setViewportExt(400, 400);
    EXPECT_EQ(dc.viewportExt(), (Size{400, 200}));
    EXPECT_EQ(dc.toDevice({100, 50}), (Point{400, 200}));

    // 0.1 mm at the recording canvas's 100 units per inch: 254 units are one
    // inch, and y grows upward.
    dc.setMapMode(MapMode::LoMetric);
    EXPECT_EQ(dc.toDevice({254, 254}), (Point{100, -100}));
    // Fixed modes take no extents.
    dc.setWindowExt(1, 1);
    EXPECT_EQ(dc.toDevice({254, 0}), (Point{100, 0}));
}

TEST(Canvas, RecordsCallsAndRestoresSavedStates) {
    RecordingCanvas dc;
    dc.setMapMode(MapMode::Anisotropic);
    dc.setWindowExt(10, 10);
    const int level = dc.saveDC();
    EXPECT_EQ(level, 1);
    dc.setWindowExt(20, 40);
    dc.selectPen({PenStyle::Dot, 1, Rgb(255, 0, 0)});
    dc.moveTo(1, 2);
    dc.lineTo(3, 4);
    dc.arc({0, 0, 10, 10}, {10, 5}, {0, 5});
    EXPECT_TRUE(dc.restoreDC(-1));
    EXPECT_FALSE(dc.restoreDC(-1));  // nothing saved any more
    EXPECT_EQ(dc.windowExt(), (Size{10, 10}));
    EXPECT_EQ(dc.pen(), Pen{});
    EXPECT_EQ(dc.lines(), (CanvasLines{"MapMode 8", "WindowExt 10 10", "SaveDC", "WindowExt 20 40", "Pen dot 1 #ff0000",
                                 "MoveTo 1 2", "LineTo 3 4", "Arc 0 0 10 10 10 5 0 5", "RestoreDC -1"}));
}

TEST(Canvas, RecordingMetricsAreFixed) {
    RecordingCanvas dc;
    Font f;
    f.face = "Arial";
    f.height = 100;
    dc.selectFont(f);
    // A cell of 100, characters half as wide, ascent four fifths.
    EXPECT_EQ(dc.textExtent("AB"), (Size{100, 100}));
    const TextMetrics m = dc.textMetrics();
    EXPECT_EQ(m.height, 100);
    EXPECT_EQ(m.ascent, 80);
    EXPECT_EQ(m.averageWidth, 50);
    // Logical units whatever the mapping: the same under a scale of 4.
    dc.setMapMode(MapMode::Isotropic);
    dc.setWindowExt(100, 100);
    dc.setViewportExt(400, 400);
    EXPECT_EQ(dc.textExtent("ABC"), (Size{150, 100}));
    // Text at the current position moves it on by the text's width.
    dc.setTextAlign(align::UpdateCP);
    dc.moveTo(10, 20);
    dc.textOut(0, 0, "AB");
    EXPECT_EQ(dc.position(), (Point{110, 20}));
}

TEST(Canvas, CodePages) {
    // 437: e acute, a horizontal and a vertical box line, a corner, degree.
    EXPECT_EQ(OemToAnsi("\x82\xC4\xB3\xDA\xF8x"), std::string("\xE9-|+\xB0x"));
    EXPECT_EQ(AnsiToUtf8("\xE9\x80" "A"), std::string("\xC3\xA9\xE2\x82\xAC" "A"));
}

// The Part's two faces resolve to fonts measured as the system measures Arial
// and Courier New: cell = Windows ascent 1854 + descent 434 of 2048 units,
// average width 904 (the weighted small letters); Courier New 1229 across.
TEST(CairoCanvas, FacesMeasureAsTheirNamesakes) {
    Font arial;
    arial.face = "Arial";
    const DeviceFontMetrics a = MeasureFont(arial, 1854 + 434);
    EXPECT_NEAR(a.ascent, 1854, 1e-9);
    EXPECT_NEAR(a.descent, 434, 1e-9);
    EXPECT_NEAR(a.averageWidth, 904, 1e-9);
    EXPECT_NEAR(a.internalLeading, 1854 + 434 - 2048, 1e-9);
    // Height below 0: the em itself.
    EXPECT_NEAR(MeasureFont(arial, -2048).averageWidth, 904, 1e-9);
    // "AB" in Arial: A and B are 1366 units each.
    EXPECT_NEAR(MeasureText(arial, -2048, "AB"), 2 * 1366, 1e-6);

    Font courier;
    courier.face = "Courier New";
    EXPECT_NEAR(MeasureFont(courier, -2048).averageWidth, 1229, 1e-9);
    EXPECT_NE(ResolvedFontFile(arial).find("LiberationSans"), std::string::npos);
}

std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::uint32_t v;
    std::memcpy(&v, data + y * stride + x * 4, 4);
    return v & 0xFFFFFF;
}

// An arc from the east to the north of its box goes counter-clockwise on the
// device: through the upper right quarter, never the other three.
TEST(CairoCanvas, ArcsRunCounterClockwise) {
    test::TempDir dir;
    const std::string png = dir.str() + "arc.png";
    {
        const auto dc = OpenPageCanvas(SurfaceKind::Png, png, 100, 100);
        ASSERT_TRUE(dc);
        dc->selectPen({PenStyle::Solid, 3, Black});
        dc->arc({10, 10, 90, 90}, {90, 50}, {50, 10});
        EXPECT_TRUE(dc->finish());
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    // 40 units from the centre (50, 50) at 45 degrees: (78, 22) and mirrors.
    EXPECT_EQ(pixel(s, 78, 22), 0x000000u);
    EXPECT_EQ(pixel(s, 22, 22), 0xFFFFFFu);
    EXPECT_EQ(pixel(s, 22, 78), 0xFFFFFFu);
    EXPECT_EQ(pixel(s, 78, 78), 0xFFFFFFu);
    cairo_surface_destroy(s);
}

TEST(CairoCanvas, WritesPdfAndSvgAndClipsToTheRectangle) {
    test::TempDir dir;
    for (const auto& [kind, name] : {std::pair{SurfaceKind::Pdf, "page.pdf"}, std::pair{SurfaceKind::Svg, "page.svg"}}) {
        const auto dc = OpenPageCanvas(kind, dir.str() + name, 200, 100, 96);
        ASSERT_TRUE(dc);
        Font f;
        f.face = "Arial";
        f.height = 20;
        f.escapement = 900;
        dc->selectFont(f);
        dc->textOut(50, 50, "Shell");
        dc->rectangle({10, 10, 60, 60});
        EXPECT_TRUE(dc->finish());
        EXPECT_GT(std::filesystem::file_size(dir.path() / name), 100u);
    }
    const std::string png = dir.str() + "clip.png";
    {
        const auto dc = OpenPageCanvas(SurfaceKind::Png, png, 100, 100);
        ASSERT_TRUE(dc);
        dc->selectPen({PenStyle::Solid, 5, Black});
        const Rect clip{0, 0, 50, 100};
        dc->selectClipRect(&clip);
        dc->moveTo(0, 50);
        dc->lineTo(100, 50);
        EXPECT_TRUE(dc->finish());
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(pixel(s, 25, 50), 0x000000u);
    EXPECT_EQ(pixel(s, 75, 50), 0xFFFFFFu);
    cairo_surface_destroy(s);
}

}  // namespace
}  // namespace pyrle::canvas
