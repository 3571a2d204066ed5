#include <algorithm>
#include <cmath>
#include <limits>

#include "output/drawings.h"
#include "output/page_emitter.h"
#include "output/pictures.h"
#include "platform/canvas_metafile.h"
#include "platform/host.h"

namespace pyrle {

namespace {

using canvas::Canvas;
using canvas::Point;
using canvas::Rect;

constexpr double Pi = 3.14159265358979323846;

const canvas::Pen SolidPen{canvas::PenStyle::Solid, 10, canvas::Black};
const canvas::Pen DottedPen{canvas::PenStyle::Dot, 1, canvas::Black};
const canvas::Pen NullPen{canvas::PenStyle::Null, 0, canvas::Black};
const canvas::Brush NullBrush{canvas::BrushStyle::Null, canvas::White, 0};

// Whole device units, cut toward zero; what no 32-bit number holds stops at the
// nearest one that does (a binary drawing may carry any float).
std::int32_t whole(double v) {
    if (!(v == v)) return 0;
    v = std::trunc(v);
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(v);
}

canvas::Font drawingFont(std::int32_t height, std::int32_t escapement) {
    canvas::Font f;
    f.face = "Arial";
    f.height = height;
    f.escapement = escapement;
    f.orientation = escapement;
    f.weight = canvas::WeightNormal;
    f.charset = canvas::AnsiCharset;
    f.quality = canvas::ProofQuality;
    return f;
}

double radians(double degrees) { return degrees * Pi / 180.0; }

// The device transform of a drawing: y turned upward, products cut to whole units.
struct Transform {
    canvas::Size extent;
    Point origin;
    double scale;
    Point operator()(double x, double y) const {
        return {whole(static_cast<double>(origin.x) + whole(x * scale)),
                whole(static_cast<double>(extent.cy) + origin.y - whole(y * scale))};
    }
};

void drawArc(Canvas& dc, const Transform& t, double cx, double cy, double rx, double ry, double start, double sweep) {
    const Point a = t(cx - rx, cy + ry);
    const Point b = t(cx + rx, cy - ry);
    const Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const Point from = t(cx + rx * std::cos(radians(start)), cy + ry * std::sin(radians(start)));
    Point to = t(cx + rx * std::cos(radians(start + sweep)), cy + ry * std::sin(radians(start + sweep)));
    // An arc that closes to within two units closes exactly.
    if (std::abs(static_cast<std::int64_t>(to.x) - from.x) <= 2) to.x = from.x;
    if (std::abs(static_cast<std::int64_t>(to.y) - from.y) <= 2) to.y = from.y;
    const canvas::Brush old = dc.selectBrush(NullBrush);
    if (std::fabs(sweep) > 359.99)
        dc.ellipse(box);
    else if (sweep >= 0)
        dc.arc(box, from, to);
    else
        dc.arc(box, to, from);
    dc.selectBrush(old);
    dc.moveTo(to.x, to.y);
}

void drawArrow(Canvas& dc, const Transform& t, double tx, double ty, double px, double py, double e) {
    double g;
    if (std::fabs(tx - px) < 0.00001)
        g = ty > py ? 90.0 : -90.0;
    else if (std::fabs(ty - py) < 0.00001)
        g = tx <= px ? 180.0 : 0.0;
    else
        g = std::atan((ty - py) / (tx - px)) * 180.0 / Pi + (tx < px ? 180.0 : 0.0);
    const Point tail = t(tx, ty), tip = t(px, py);
    dc.moveTo(tail.x, tail.y);
    dc.lineTo(tip.x, tip.y);
    const Point b1 = t(px + 0.12 * std::cos(radians(g + 10)), py + 0.12 * std::sin(radians(g + 10)));
    const Point b2 = t(px + 0.12 * std::cos(radians(g - 10)), py + 0.12 * std::sin(radians(g - 10)));
    dc.lineTo(b1.x, b1.y);
    dc.lineTo(b2.x, b2.y);
    dc.lineTo(tip.x, tip.y);
    const double sg = std::sin(radians(g)), cg = std::cos(radians(g));
    double ax = px - e * sg, ay = py + e * cg;
    const double bx = px + e * sg, by = py - e * cg;
    if (std::fabs(ax - bx) < 0.02) ax = bx;
    if (std::fabs(ay - by) < 0.02) ay = by;
    const Point a = t(ax, ay), b = t(bx, by);
    dc.moveTo(a.x, a.y);
    dc.lineTo(b.x, b.y);
}

}  // namespace

void RenderDrawing(canvas::Canvas& dc, std::span<const DrawingRecord> records, std::int32_t count,
                   std::span<const char> pool, canvas::Size extent, canvas::Point origin, float scale) {
    const Transform t{extent, origin, static_cast<double>(scale)};
    dc.setBkMode(canvas::BkMode::Transparent);
    const canvas::Pen oldPen = dc.selectPen(SolidPen);
    std::int32_t fontHeight = 100;
    double fontAngle = 0;
    const canvas::Font oldFont = dc.selectFont(drawingFont(fontHeight, 0));
    const std::size_t n = std::min(records.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < n; ++i) {
        const DrawingRecord& r = records[i];
        if (r.command == 'T') break;
        switch (r.command) {
            case 'M': {
                const Point p = t(r.x, r.y);
                dc.moveTo(p.x, p.y);
                break;
            }
            case 'D': {
                const Point p = t(r.x, r.y);
                dc.lineTo(p.x, p.y);
                break;
            }
            case 'L': dc.selectPen(whole(r.x) == 1 ? SolidPen : DottedPen); break;
            case 'C': drawArc(dc, t, r.x, r.y, r.p1, r.p1, r.p2, r.p3); break;
            case 'E': drawArc(dc, t, r.x, r.y, r.p1, r.p2, r.p3, r.p4); break;
            case 'A': drawArrow(dc, t, r.x, r.y, r.p1, r.p2, r.p3); break;
            case 'S': {
                // The text as far as the pool holds it, and never past 99 characters.
                const double offset = r.p4, length = r.p3;
                std::string text;
                if (offset >= 0 && offset < static_cast<double>(pool.size()) && length > 0) {
                    const auto from = static_cast<std::size_t>(offset);
                    const std::size_t want = static_cast<std::size_t>(std::min<double>(length, SymbolDrawLimit));
                    text.assign(pool.data() + from, std::min(want, pool.size() - from));
                }
                const double angle = std::isfinite(r.p2) ? r.p2 : 0.0;
                const std::int32_t height = whole(static_cast<double>(r.p1) * scale);
                if (height != fontHeight || angle != fontAngle) {
                    fontHeight = height;
                    fontAngle = angle;
                    dc.selectFont(drawingFont(height, whole(10.0 * angle)));
                }
                const double h = fontHeight;
                const double x = r.x * static_cast<double>(scale) - 1.2 * h * std::sin(radians(angle));
                const double y = r.y * static_cast<double>(scale) + 1.2 * h * std::cos(radians(angle));
                dc.textOut(whole(origin.x + whole(x)), whole(static_cast<double>(extent.cy) + origin.y - whole(y)),
                           canvas::OemToAnsi(text));
                const Point anchor = t(r.x, r.y);
                dc.moveTo(anchor.x, anchor.y);
                break;
            }
            default: break;
        }
    }
    dc.selectFont(oldFont);
    dc.selectPen(oldPen);
}

void DrawDrawingInRect(DrawingState& state, canvas::Canvas& dc, const canvas::Rect& rect, canvas::Rect* display) {
    if (state.records.empty() || state.count <= 0) return;
    // The drawing's proportions divide by both its width and its height.
    if (state.width <= 0 || state.height <= 0) return;
    const double w = state.width, h = state.height;
    const std::int64_t tw = static_cast<std::int64_t>(rect.right) - rect.left;
    const std::int64_t th = static_cast<std::int64_t>(rect.bottom) - rect.top;
    if (tw <= 0 || th <= 0) return;
    const double r = w / h;
    const double box = static_cast<double>(tw) / static_cast<double>(th);
    const std::int64_t fitWidth = r < box ? static_cast<std::int64_t>(std::ceil(static_cast<double>(th) * r)) : tw;
    const std::int64_t fitHeight = r > box ? static_cast<std::int64_t>(std::ceil(static_cast<double>(tw) / r)) : th;
    Rect c = rect;
    if (std::abs(fitWidth - tw) > 1) {
        c.left = static_cast<std::int32_t>(rect.left + (tw - fitWidth) / 2);
        c.right = static_cast<std::int32_t>(c.left + fitWidth);
    } else if (std::abs(fitHeight - th) > 1) {
        c.top = static_cast<std::int32_t>(rect.top + (th - fitHeight) / 2);
        c.bottom = static_cast<std::int32_t>(c.top + fitHeight);
    }
    const std::int32_t cw = c.right - c.left, ch = c.bottom - c.top;
    const std::span<const DrawingRecord> records(state.records);
    const std::span<const char> pool(state.pool);

    if (DrawingTarget() == 2) {
        RenderDrawing(dc, records, state.count, pool, {cw, ch}, {c.left, c.top},
                      static_cast<float>(1000.0 * cw / w));
        return;
    }
    Rect window{0, 0, state.width, state.height};
    const bool intoCells = DrawingIntoCells();
    if (!intoCells) {
        if (display) *display = c;
        if (state.window.right != 0)
            window = state.window;
        else
            state.window = window;
    }
    dc.setMapMode(canvas::MapMode::Isotropic);
    dc.setWindowOrg(window.left, window.top);
    dc.setWindowExt(window.right - window.left, window.bottom - window.top);
    dc.setViewportOrg(c.left, c.top);
    dc.setViewportExt(cw, ch);
    if (!intoCells) {
        const Rect clip{c.left, c.top, c.right + 1, c.bottom + 1};
        dc.selectClipRect(&clip);
        const canvas::Pen old = dc.selectPen(NullPen);
        dc.rectangle(window);
        dc.selectPen(old);
    }
    RenderDrawing(dc, records, state.count, pool, {state.width, state.height}, {0, 0}, 1000.0f);
    if (!intoCells) dc.selectClipRect(nullptr);
}

void ConvertDrawingToMetafile(std::string_view drawingName, std::string_view metafileName, std::int32_t width,
                              std::int32_t height) {
    const std::string drawingPath = JobFolderPath(drawingName);
    if (drawingPath.empty()) return;
    const std::string metafilePath = JobFolderPath(metafileName);
    if (metafilePath.empty()) return;
    DrawingState state;
    if (LoadDrawing(state, drawingPath, 1) != 1 || state.count <= 0) return;
    const std::string name(metafileName.substr(metafileName.find_last_of("\\/") + 1));
    if (state.width <= 0) {
        // The scale divides by the width.
        hostMessage("PYRLE - Drawing of no width, no metafile written: " + name);
        return;
    }
    canvas::MetafileCanvas mf;
    mf.setMapMode(canvas::MapMode::Anisotropic);
    mf.setBkMode(canvas::BkMode::Transparent);
    mf.setWindowOrg(0, 0);
    mf.setWindowExt(width, height);
    const double w = state.width, h = state.height;
    const auto s = static_cast<float>(9800000.0 / w);
    const double extentHeight = std::trunc((h - 1000.0) / w * 9800.0);
    RenderDrawing(mf, state.records, state.count, state.pool, {9800, whole(extentHeight)}, {80, whole(s)}, s);
    const std::vector<unsigned char> bits = mf.finish();
    if (mf.unmeasured()) {
        // Its texts were placed without fonts to measure them by.
        hostMessage("PYRLE - Texts not measured, no metafile written: " + name);
        return;
    }
    if (mf.overflowed() || std::fabs(extentHeight) > 32767.0) {
        hostMessage("PYRLE - Metafile coordinates beyond 16 bits, not written: " + name);
        return;
    }
    WritePlaceableMetafile(bits, metafilePath, {0, 0, 9800, whole(extentHeight)});
}

}  // namespace pyrle
