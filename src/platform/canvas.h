// A device context of our own: the drawing services that pictures, drawings and
// report pages were written against, over three kinds of back end: a recording
// canvas for tests, cairo (PDF, SVG, PNG) and metafile records.
//
// The model is the Windows one: logical coordinates mapped onto device units by
// a mapping mode with window and viewport origins and extents; one pen, one brush
// and one font selected at a time; a current position; arcs and ellipses inside
// a bounding box, drawn counter-clockwise as seen on the device; text placed by
// the top-left corner of its character cell and turned by the font's
// escapement. Pens, brushes and fonts are values here: selecting one hands back
// the one it replaces, so "create, select, restore, delete" becomes "select,
// select the old one back". Text is held in the Windows ANSI code page (1252).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pyrle::canvas {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
};
struct Size {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool operator==(const Size&) const = default;
};
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const Rect&) const = default;
};

// red + 256 green + 65536 blue
using Colour = std::uint32_t;
constexpr Colour Rgb(int r, int g, int b) {
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr Colour Black = Rgb(0, 0, 0);
constexpr Colour White = Rgb(255, 255, 255);

// Numbered as the services number them (they are stored in metafile records).
enum class MapMode : int {
    Text = 1, LoMetric = 2, HiMetric = 3, LoEnglish = 4, HiEnglish = 5, Twips = 6, Isotropic = 7, Anisotropic = 8
};
enum class BkMode : int { Transparent = 1, Opaque = 2 };
enum class PenStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };
enum class BrushStyle : int { Solid = 0, Null = 1, Hatched = 2 };

// Text alignment flags; the default is left and top.
namespace align {
constexpr unsigned UpdateCP = 1, Left = 0, Right = 2, Center = 6, Top = 0, Bottom = 8, Baseline = 24;
constexpr unsigned HorizontalMask = 6, VerticalMask = 24;
}  // namespace align

// Font weights and the few other numbers a font carries.
constexpr std::int32_t WeightNormal = 400;
constexpr std::int32_t WeightBold = 700;
constexpr std::int32_t WeightExtraBold = 800;
constexpr std::uint8_t AnsiCharset = 0;
constexpr std::uint8_t ProofQuality = 2;

struct Pen {
    PenStyle style = PenStyle::Solid;
    std::int32_t width = 0;  // logical units; 0 is one device unit whatever the mapping
    Colour colour = Black;
    bool operator==(const Pen&) const = default;
};
struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Colour colour = White;
    std::int32_t hatch = 0;
    bool operator==(const Brush&) const = default;
};
struct Font {
    // Logical units: above 0 the height of the character cell, below 0 that of
    // the characters themselves, 0 a default height.
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;   // tenths of a degree, counter-clockwise
    std::int32_t orientation = 0;  // kept and recorded; the text turns by the escapement
    std::int32_t weight = WeightNormal;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charset = AnsiCharset;
    std::uint8_t quality = 0;
    std::string face = "System";
    bool operator==(const Font&) const = default;
};

// Logical units, as the services answer them.
struct TextMetrics {
    std::int32_t height = 0;  // ascent + descent: the character cell
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t internalLeading = 0;
    std::int32_t externalLeading = 0;
    std::int32_t averageWidth = 0;
    std::int32_t maxWidth = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Mapping. Fixed modes set their own extents; switching to the isotropic
    // mode starts from the extents of the 0.1 mm mode, to the anisotropic mode
    // from those in force. Extents are taken only in those two modes, and a zero
    // extent is refused (the old one stays). Each setter answers the old value.
    MapMode setMapMode(MapMode mode);
    Point setWindowOrg(std::int32_t x, std::int32_t y);
    Size setWindowExt(std::int32_t cx, std::int32_t cy);
    Point setViewportOrg(std::int32_t x, std::int32_t y);
    Size setViewportExt(std::int32_t cx, std::int32_t cy);
    MapMode mapMode() const { return state_.mapMode; }
    Point windowOrg() const { return state_.windowOrg; }
    Size windowExt() const { return state_.windowExt; }
    Point viewportOrg() const { return state_.viewportOrg; }
    // The viewport extent in force: in the isotropic mode the larger of the two
    // scales is brought down to the smaller, keeping the signs.
    Size viewportExt() const;
    // Device units per logical unit along x and y (signed).
    double scaleX() const;
    double scaleY() const;
    void toDevice(double x, double y, double& dx, double& dy) const;
    Point toDevice(Point p) const;
    Point toLogical(Point device) const;

    Pen selectPen(const Pen& pen);
    Brush selectBrush(const Brush& brush);
    Font selectFont(const Font& font);
    const Pen& pen() const { return state_.pen; }
    const Brush& brush() const { return state_.brush; }
    const Font& font() const { return state_.font; }

    BkMode setBkMode(BkMode mode);
    Colour setTextColour(Colour colour);
    Colour setBkColour(Colour colour);
    unsigned setTextAlign(unsigned flags);
    BkMode bkMode() const { return state_.bkMode; }
    Colour textColour() const { return state_.textColour; }
    Colour bkColour() const { return state_.bkColour; }
    unsigned textAlign() const { return state_.textAlign; }

    void moveTo(std::int32_t x, std::int32_t y);
    void lineTo(std::int32_t x, std::int32_t y);
    Point position() const { return state_.position; }
    void polyline(std::span<const Point> points);
    void polygon(std::span<const Point> points);  // filled with the brush, outlined with the pen
    void rectangle(const Rect& r);
    void ellipse(const Rect& box);
    // The part of the ellipse in box from the ray through start to the ray
    // through end, counter-clockwise on the device; equal rays give the whole
    // ellipse. Neither point need lie on the ellipse.
    void arc(const Rect& box, Point start, Point end);
    void textOut(std::int32_t x, std::int32_t y, std::string_view text);

    // In logical units of the font selected.
    Size textExtent(std::string_view text);
    TextMetrics textMetrics();

    // Clipping: a rectangle in device units, or none (null). IntersectClipRect
    // takes a logical rectangle and narrows the clip to it.
    void selectClipRect(const Rect* deviceRect);
    void intersectClipRect(const Rect& logical);
    const std::optional<Rect>& clip() const { return state_.clip; }

    // The state saved (mapping, objects, colours, position, clip); restore takes
    // a level from 1 or, below 0, counts back from the last save. False when
    // there is no such level.
    int saveDC();
    bool restoreDC(int level);

protected:
    // dpi: device units per inch, for the fixed mapping modes.
    explicit Canvas(double dpi = 96.0) : dpi_(dpi) {}

    struct State {
        MapMode mapMode = MapMode::Text;
        Point windowOrg;
        Size windowExt{1, 1};
        Point viewportOrg;
        Size viewportExt{1, 1};
        Pen pen;
        Brush brush;
        Font font;
        BkMode bkMode = BkMode::Opaque;
        Colour textColour = Black;
        Colour bkColour = White;
        unsigned textAlign = 0;
        Point position;
        std::optional<Rect> clip;
    };
    const State& state() const { return state_; }
    double dpi() const { return dpi_; }

    // Back ends hear each call after the state has taken it; a setter that
    // changed nothing is still heard, as a metafile records it.
    virtual void onMapMode() {}
    virtual void onWindowOrg() {}
    virtual void onWindowExt() {}
    virtual void onViewportOrg() {}
    virtual void onViewportExt() {}
    virtual void onPen() {}
    virtual void onBrush() {}
    virtual void onFont() {}
    virtual void onBkMode() {}
    virtual void onTextColour() {}
    virtual void onBkColour() {}
    virtual void onTextAlign() {}
    virtual void onMoveTo() {}
    virtual void onLineTo(Point from, Point to) = 0;
    virtual void onPolyline(std::span<const Point> points) = 0;
    virtual void onPolygon(std::span<const Point> points) = 0;
    virtual void onRectangle(const Rect& r) = 0;
    virtual void onEllipse(const Rect& box) = 0;
    virtual void onArc(const Rect& box, Point start, Point end) = 0;
    virtual void onTextOut(Point at, std::string_view text) = 0;
    virtual void onSelectClip() {}
    virtual void onIntersectClip(const Rect& /*logical*/) {}
    virtual void onSaveDC() {}
    virtual void onRestoreDC(int /*level*/) {}
    // Device units of a text in the font selected (x advance) and the font's
    // metrics in device units.
    virtual double measureDevice(std::string_view text) = 0;
    virtual void metricsDevice(double& ascent, double& descent, double& internalLeading,
                               double& averageWidth, double& maxWidth) = 0;

private:
    void fixedExtents();
    State state_;
    std::vector<State> saved_;
    double dpi_;
};

// Fixed font metrics for tests: a character cell as high as the font's height
// (16 for height 0), every character half that wide, ascent four fifths of the
// cell. Every call is kept as a line of text:
//   "MapMode 8", "WindowOrg 0 0", "WindowExt 100 50", "ViewportOrg 0 0",
//   "ViewportExt 100 50", "Pen solid 10 #000000", "Brush null #ffffff",
//   "Font Arial 100 esc 0 weight 400", "BkMode transparent", "TextColour #000000",
//   "BkColour #ffffff", "TextAlign 0", "MoveTo 1 2", "LineTo 3 4",
//   "Polyline 1 2 3 4", "Polygon 1 2 3 4 5 6", "Rectangle 0 0 10 10",
//   "Ellipse 0 0 10 10", "Arc 0 0 10 10 10 5 0 5", "Text 1 2 AB",
//   "Clip 0 0 10 10" (or "Clip none"), "IntersectClip 0 0 10 10", "SaveDC",
//   "RestoreDC -1".
class RecordingCanvas final : public Canvas {
public:
    RecordingCanvas() : Canvas(100.0) {}
    const std::vector<std::string>& lines() const { return lines_; }
    void clearLines() { lines_.clear(); }

private:
    void add(std::string line) { lines_.push_back(std::move(line)); }
    void onMapMode() override;
    void onWindowOrg() override;
    void onWindowExt() override;
    void onViewportOrg() override;
    void onViewportExt() override;
    void onPen() override;
    void onBrush() override;
    void onFont() override;
    void onBkMode() override;
    void onTextColour() override;
    void onBkColour() override;
    void onTextAlign() override;
    void onMoveTo() override;
    void onLineTo(Point from, Point to) override;
    void onPolyline(std::span<const Point> points) override;
    void onPolygon(std::span<const Point> points) override;
    void onRectangle(const Rect& r) override;
    void onEllipse(const Rect& box) override;
    void onArc(const Rect& box, Point start, Point end) override;
    void onTextOut(Point at, std::string_view text) override;
    void onSelectClip() override;
    void onIntersectClip(const Rect& logical) override;
    void onSaveDC() override;
    void onRestoreDC(int level) override;
    double measureDevice(std::string_view text) override;
    void metricsDevice(double& ascent, double& descent, double& internalLeading, double& averageWidth,
                       double& maxWidth) override;
    std::vector<std::string> lines_;
};

// "#rrggbb"
std::string ColourText(Colour c);

// The OEM code page (437) to the ANSI code page (1252), character by
// character; what 1252 lacks becomes its nearest plain character (box lines
// "-", "|", "+"), as the system's conversion does.
std::string OemToAnsi(std::string_view oem);
// The ANSI code page (1252) as UTF-8, for back ends that draw Unicode.
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace pyrle::canvas
