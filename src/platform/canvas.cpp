#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pyrle::canvas {

namespace {

std::int32_t roundToInt(double v) {
    if (!(v == v)) return 0;
    v = std::round(v);
    if (v > 2147483647.0) return 2147483647;
    if (v < -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(v);
}

}  // namespace

void Canvas::fixedExtents() {
    // Logical units per inch of each fixed mode; y grows upward in all of them.
    double perInch = 0;
    switch (state_.mapMode) {
        case MapMode::LoMetric: case MapMode::Isotropic: perInch = 254; break;
        case MapMode::HiMetric: perInch = 2540; break;
        case MapMode::LoEnglish: perInch = 100; break;
        case MapMode::HiEnglish: perInch = 1000; break;
        case MapMode::Twips: perInch = 1440; break;
        case MapMode::Text:
            state_.windowExt = {1, 1};
            state_.viewportExt = {1, 1};
            return;
        case MapMode::Anisotropic: return;
    }
    const std::int32_t d = std::max(1, roundToInt(dpi_));
    state_.windowExt = {static_cast<std::int32_t>(perInch), static_cast<std::int32_t>(perInch)};
    state_.viewportExt = {d, -d};
}

MapMode Canvas::setMapMode(MapMode mode) {
    const MapMode old = state_.mapMode;
    if (static_cast<int>(mode) < 1 || static_cast<int>(mode) > 8) return old;
    state_.mapMode = mode;
    if (mode != MapMode::Anisotropic) fixedExtents();
    onMapMode();
    return old;
}

Point Canvas::setWindowOrg(std::int32_t x, std::int32_t y) {
    const Point old = state_.windowOrg;
    state_.windowOrg = {x, y};
    onWindowOrg();
    return old;
}

Size Canvas::setWindowExt(std::int32_t cx, std::int32_t cy) {
    const Size old = state_.windowExt;
    const bool scalable = state_.mapMode == MapMode::Isotropic || state_.mapMode == MapMode::Anisotropic;
    if (scalable && cx != 0 && cy != 0) state_.windowExt = {cx, cy};
    onWindowExt();
    return old;
}

Point Canvas::setViewportOrg(std::int32_t x, std::int32_t y) {
    const Point old = state_.viewportOrg;
    state_.viewportOrg = {x, y};
    onViewportOrg();
    return old;
}

Size Canvas::setViewportExt(std::int32_t cx, std::int32_t cy) {
    const Size old = viewportExt();
    const bool scalable = state_.mapMode == MapMode::Isotropic || state_.mapMode == MapMode::Anisotropic;
    if (scalable && cx != 0 && cy != 0) state_.viewportExt = {cx, cy};
    onViewportExt();
    return old;
}

Size Canvas::viewportExt() const {
    if (state_.mapMode != MapMode::Isotropic) return state_.viewportExt;
    const double sx = scaleX(), sy = scaleY();
    return {roundToInt(sx * state_.windowExt.cx), roundToInt(sy * state_.windowExt.cy)};
}

double Canvas::scaleX() const {
    const double sx = static_cast<double>(state_.viewportExt.cx) / state_.windowExt.cx;
    if (state_.mapMode != MapMode::Isotropic) return sx;
    const double sy = static_cast<double>(state_.viewportExt.cy) / state_.windowExt.cy;
    return std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sx);
}

double Canvas::scaleY() const {
    const double sy = static_cast<double>(state_.viewportExt.cy) / state_.windowExt.cy;
    if (state_.mapMode != MapMode::Isotropic) return sy;
    const double sx = static_cast<double>(state_.viewportExt.cx) / state_.windowExt.cx;
    return std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sy);
}

void Canvas::toDevice(double x, double y, double& dx, double& dy) const {
    dx = (x - state_.windowOrg.x) * scaleX() + state_.viewportOrg.x;
    dy = (y - state_.windowOrg.y) * scaleY() + state_.viewportOrg.y;
}

Point Canvas::toDevice(Point p) const {
    double dx, dy;
    toDevice(p.x, p.y, dx, dy);
    return {roundToInt(dx), roundToInt(dy)};
}

Point Canvas::toLogical(Point device) const {
    const double x = (device.x - state_.viewportOrg.x) / scaleX() + state_.windowOrg.x;
    const double y = (device.y - state_.viewportOrg.y) / scaleY() + state_.windowOrg.y;
    return {roundToInt(x), roundToInt(y)};
}

Pen Canvas::selectPen(const Pen& pen) {
    const Pen old = state_.pen;
    state_.pen = pen;
    onPen();
    return old;
}

Brush Canvas::selectBrush(const Brush& brush) {
    const Brush old = state_.brush;
    state_.brush = brush;
    onBrush();
    return old;
}

Font Canvas::selectFont(const Font& font) {
    const Font old = state_.font;
    state_.font = font;
    onFont();
    return old;
}

BkMode Canvas::setBkMode(BkMode mode) {
    const BkMode old = state_.bkMode;
    state_.bkMode = mode;
    onBkMode();
    return old;
}

Colour Canvas::setTextColour(Colour colour) {
    const Colour old = state_.textColour;
    state_.textColour = colour & 0xFFFFFF;
    onTextColour();
    return old;
}

Colour Canvas::setBkColour(Colour colour) {
    const Colour old = state_.bkColour;
    state_.bkColour = colour & 0xFFFFFF;
    onBkColour();
    return old;
}

unsigned Canvas::setTextAlign(unsigned flags) {
    const unsigned old = state_.textAlign;
    state_.textAlign = flags;
    onTextAlign();
    return old;
}

void Canvas::moveTo(std::int32_t x, std::int32_t y) {
    state_.position = {x, y};
    onMoveTo();
}

void Canvas::lineTo(std::int32_t x, std::int32_t y) {
    const Point from = state_.position;
    state_.position = {x, y};
    onLineTo(from, state_.position);
}

void Canvas::polyline(std::span<const Point> points) {
    if (points.size() >= 2) onPolyline(points);
}

void Canvas::polygon(std::span<const Point> points) {
    if (points.size() >= 2) onPolygon(points);
}

void Canvas::rectangle(const Rect& r) { onRectangle(r); }
void Canvas::ellipse(const Rect& box) { onEllipse(box); }
void Canvas::arc(const Rect& box, Point start, Point end) { onArc(box, start, end); }

void Canvas::textOut(std::int32_t x, std::int32_t y, std::string_view text) {
    const bool updateCP = (state_.textAlign & align::UpdateCP) != 0;
    const Point at = updateCP ? state_.position : Point{x, y};
    onTextOut(at, text);
    if (updateCP) state_.position.x += textExtent(text).cx;
}

Size Canvas::textExtent(std::string_view text) {
    const double sx = std::fabs(scaleX()), sy = std::fabs(scaleY());
    double ascent, descent, leading, average, widest;
    metricsDevice(ascent, descent, leading, average, widest);
    return {roundToInt(measureDevice(text) / sx), roundToInt((ascent + descent) / sy)};
}

TextMetrics Canvas::textMetrics() {
    const double sx = std::fabs(scaleX()), sy = std::fabs(scaleY());
    double ascent, descent, leading, average, widest;
    metricsDevice(ascent, descent, leading, average, widest);
    TextMetrics m;
    m.ascent = roundToInt(ascent / sy);
    m.descent = roundToInt(descent / sy);
    m.height = m.ascent + m.descent;
    m.internalLeading = roundToInt(leading / sy);
    m.averageWidth = roundToInt(average / sx);
    m.maxWidth = roundToInt(widest / sx);
    return m;
}

void Canvas::selectClipRect(const Rect* deviceRect) {
    if (deviceRect) {
        Rect r = *deviceRect;
        if (r.left > r.right) std::swap(r.left, r.right);
        if (r.top > r.bottom) std::swap(r.top, r.bottom);
        state_.clip = r;
    } else {
        state_.clip.reset();
    }
    onSelectClip();
}

void Canvas::intersectClipRect(const Rect& logical) {
    Point a = toDevice({logical.left, logical.top});
    Point b = toDevice({logical.right, logical.bottom});
    Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (state_.clip) {
        r.left = std::max(r.left, state_.clip->left);
        r.top = std::max(r.top, state_.clip->top);
        r.right = std::min(r.right, state_.clip->right);
        r.bottom = std::min(r.bottom, state_.clip->bottom);
        if (r.right < r.left) r.right = r.left;
        if (r.bottom < r.top) r.bottom = r.top;
    }
    state_.clip = r;
    onIntersectClip(logical);
}

int Canvas::saveDC() {
    saved_.push_back(state_);
    onSaveDC();
    return static_cast<int>(saved_.size());
}

bool Canvas::restoreDC(int level) {
    const int count = static_cast<int>(saved_.size());
    const int target = level < 0 ? count + level + 1 : level;
    if (level == 0 || target < 1 || target > count) return false;
    state_ = saved_[static_cast<std::size_t>(target - 1)];
    saved_.resize(static_cast<std::size_t>(target - 1));
    onRestoreDC(level);
    return true;
}

// The recording canvas.

std::string ColourText(Colour c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

namespace {

std::string numbers(std::initializer_list<std::int32_t> values) {
    std::string s;
    for (const std::int32_t v : values) {
        s += ' ';
        s += std::to_string(v);
    }
    return s;
}

std::string points(std::span<const Point> pts) {
    std::string s;
    for (const Point& p : pts) s += numbers({p.x, p.y});
    return s;
}

const char* penStyleName(PenStyle s) {
    switch (s) {
        case PenStyle::Solid: return "solid";
        case PenStyle::Dash: return "dash";
        case PenStyle::Dot: return "dot";
        case PenStyle::DashDot: return "dashdot";
        case PenStyle::DashDotDot: return "dashdotdot";
        case PenStyle::Null: return "null";
    }
    return "?";
}

}  // namespace

void RecordingCanvas::onMapMode() { add("MapMode " + std::to_string(static_cast<int>(state().mapMode))); }
void RecordingCanvas::onWindowOrg() { add("WindowOrg" + numbers({state().windowOrg.x, state().windowOrg.y})); }
void RecordingCanvas::onWindowExt() { add("WindowExt" + numbers({state().windowExt.cx, state().windowExt.cy})); }
void RecordingCanvas::onViewportOrg() {
    add("ViewportOrg" + numbers({state().viewportOrg.x, state().viewportOrg.y}));
}
void RecordingCanvas::onViewportExt() {
    add("ViewportExt" + numbers({state().viewportExt.cx, state().viewportExt.cy}));
}
void RecordingCanvas::onPen() {
    const Pen& p = state().pen;
    add(std::string("Pen ") + penStyleName(p.style) + " " + std::to_string(p.width) + " " + ColourText(p.colour));
}
void RecordingCanvas::onBrush() {
    const Brush& b = state().brush;
    const char* style = b.style == BrushStyle::Solid ? "solid" : b.style == BrushStyle::Null ? "null" : "hatched";
    add(std::string("Brush ") + style + " " + ColourText(b.colour));
}
void RecordingCanvas::onFont() {
    const Font& f = state().font;
    add("Font " + f.face + " " + std::to_string(f.height) + " esc " + std::to_string(f.escapement) + " weight " +
        std::to_string(f.weight));
}
void RecordingCanvas::onBkMode() {
    add(state().bkMode == BkMode::Transparent ? "BkMode transparent" : "BkMode opaque");
}
void RecordingCanvas::onTextColour() { add("TextColour " + ColourText(state().textColour)); }
void RecordingCanvas::onBkColour() { add("BkColour " + ColourText(state().bkColour)); }
void RecordingCanvas::onTextAlign() { add("TextAlign " + std::to_string(state().textAlign)); }
void RecordingCanvas::onMoveTo() { add("MoveTo" + numbers({state().position.x, state().position.y})); }
void RecordingCanvas::onLineTo(Point, Point to) { add("LineTo" + numbers({to.x, to.y})); }
void RecordingCanvas::onPolyline(std::span<const Point> pts) { add("Polyline" + points(pts)); }
void RecordingCanvas::onPolygon(std::span<const Point> pts) { add("Polygon" + points(pts)); }
void RecordingCanvas::onRectangle(const Rect& r) { add("Rectangle" + numbers({r.left, r.top, r.right, r.bottom})); }
void RecordingCanvas::onEllipse(const Rect& r) { add("Ellipse" + numbers({r.left, r.top, r.right, r.bottom})); }
void RecordingCanvas::onArc(const Rect& r, Point s, Point e) {
    add("Arc" + numbers({r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y}));
}
void RecordingCanvas::onTextOut(Point at, std::string_view text) {
    add("Text" + numbers({at.x, at.y}) + " " + std::string(text));
}
void RecordingCanvas::onSelectClip() {
    const auto& c = state().clip;
    add(c ? "Clip" + numbers({c->left, c->top, c->right, c->bottom}) : std::string("Clip none"));
}
void RecordingCanvas::onIntersectClip(const Rect& r) {
    add("IntersectClip" + numbers({r.left, r.top, r.right, r.bottom}));
}
void RecordingCanvas::onSaveDC() { add("SaveDC"); }
void RecordingCanvas::onRestoreDC(int level) { add("RestoreDC " + std::to_string(level)); }

namespace {
double recordedCell(const Font& f) { return f.height == 0 ? 16.0 : std::fabs(static_cast<double>(f.height)); }
}  // namespace

double RecordingCanvas::measureDevice(std::string_view text) {
    const double average = std::floor(recordedCell(state().font) / 2);
    return static_cast<double>(text.size()) * average * std::fabs(scaleX());
}

void RecordingCanvas::metricsDevice(double& ascent, double& descent, double& internalLeading,
                                    double& averageWidth, double& maxWidth) {
    const double cell = recordedCell(state().font);
    const double sy = std::fabs(scaleY()), sx = std::fabs(scaleX());
    const double a = std::floor(cell * 4 / 5);
    ascent = a * sy;
    descent = (cell - a) * sy;
    internalLeading = 0;
    averageWidth = std::floor(cell / 2) * sx;
    maxWidth = cell * sx;
}

// Code pages.

namespace {

// The upper half of code page 437 as Unicode.
constexpr char16_t Cp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Code page 1252 at 0x80 to 0x9F as Unicode (0 where it has no character).
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E,
    0x0178};

char toAnsi(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] == u) return static_cast<char>(0x80 + i);
    // Nearest plain characters, as the system's best fit gives them.
    if (u == 0x2500 || u == 0x2550) return u == 0x2550 ? '=' : '-';
    if (u == 0x2502 || u == 0x2551) return '|';
    if (u >= 0x2500 && u <= 0x257F) return '+';
    if (u >= 0x2580 && u <= 0x25A0) return '#';
    switch (u) {
        case 0x03B1: return 'a';
        case 0x0393: return 'G';
        case 0x03C0: return 'p';
        case 0x03A3: return 'S';
        case 0x03C3: return 's';
        case 0x03C4: return 't';
        case 0x03A6: return 'F';
        case 0x0398: return 'T';
        case 0x03A9: return 'O';
        case 0x03B4: return 'd';
        case 0x03C6: return 'f';
        case 0x03B5: return 'e';
        case 0x2261: return '=';
        case 0x2265: return '>';
        case 0x2264: return '<';
        case 0x2248: return '~';
        case 0x2219: return '\xB7';
        case 0x221A: return 'v';
        case 0x207F: return 'n';
        case 0x221E: return '8';
        case 0x2229: return 'n';
        case 0x20A7: return 'P';
        case 0x2310: return '\xAC';
        case 0x2320: case 0x2321: return '|';
        default: return '?';
    }
}

void putUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

}  // namespace

std::string OemToAnsi(std::string_view oem) {
    std::string out;
    out.reserve(oem.size());
    for (const char c : oem) {
        const auto b = static_cast<unsigned char>(c);
        out += b < 0x80 ? c : toAnsi(Cp437[b - 0x80]);
    }
    return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (const char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        char32_t u = b;
        if (b >= 0x80 && b < 0xA0) u = Cp1252High[b - 0x80] ? Cp1252High[b - 0x80] : 0xFFFD;
        if (b == 0) continue;  // the services end a text at its zero byte; cairo would too
        putUtf8(out, u);
    }
    return out;
}

}  // namespace pyrle::canvas
