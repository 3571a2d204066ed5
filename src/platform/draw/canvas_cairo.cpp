#include "platform/draw/canvas_cairo.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

#include "platform/checked_open.h"

namespace pyrle::canvas {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DefaultCell = 16.0;  // device units of a font of height 0

// A face as fontconfig resolves it, with the numbers the services size and
// measure fonts by, in font units.
struct ResolvedFace {
    cairo_font_face_t* face = nullptr;
    std::string file;
    double unitsPerEm = 1000;
    double winAscent = 905;   // the cell above the baseline
    double winDescent = 212;  // and below it
    double averageWidth = 441;
    double maxWidth = 1000;
};

using FaceKey = std::tuple<std::string, int, bool>;

// Faces live for the process, as the system keeps its fonts; at its end they
// and what cairo and fontconfig hold for them are given back.
struct FaceCache {
    std::map<FaceKey, ResolvedFace> faces;
    ~FaceCache() {
        for (auto& [key, face] : faces) cairo_font_face_destroy(face.face);
        faces.clear();
        if (config) FcConfigDestroy(config);
    }
    // A configuration of our own, so that a host's use of fontconfig is not ours to end.
    FcConfig* config = FcInitLoadConfigAndFonts();
};

FcConfig* fontConfig();

FaceCache& cacheOfFaces() {
    static FaceCache cache;
    return cache;
}
std::map<FaceKey, ResolvedFace>& faceCache() { return cacheOfFaces().faces; }
FcConfig* fontConfig() { return cacheOfFaces().config; }

// The average width as the font tables of the system's faces state it: the
// advances of the small letters and the space, weighted by how often each
// occurs in text. Faces whose tables state it otherwise (the metric-compatible
// free fonts) are measured alike this way. 0 when a letter is missing.
double weightedAverageWidth(FT_Face ft) {
    static constexpr int Weight[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                       56, 17, 4,  49, 56,  71, 31, 10, 18, 3,  18, 2, 166};
    double sum = 0;
    for (int i = 0; i < 27; ++i) {
        const FT_UInt glyph = FT_Get_Char_Index(ft, i < 26 ? static_cast<FT_ULong>('a' + i) : ' ');
        FT_Fixed advance = 0;
        if (glyph == 0 || FT_Get_Advance(ft, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
        sum += Weight[i] * static_cast<double>(advance);
    }
    return sum / 1000.0;
}

void readFaceTables(ResolvedFace& r) {
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, 1000, 1000);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(r.face, &size, &identity, options);
    cairo_font_options_destroy(options);
    if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS &&
        cairo_font_face_get_type(r.face) == CAIRO_FONT_TYPE_FT) {
        if (FT_Face ft = cairo_ft_scaled_font_lock_face(scaled)) {
            if (ft->units_per_EM > 0) {
                r.unitsPerEm = ft->units_per_EM;
                r.maxWidth = ft->max_advance_width;
                r.winAscent = ft->ascender;
                r.winDescent = -ft->descender;
                r.averageWidth = r.unitsPerEm / 2;
                if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2))) {
                    if (os2->usWinAscent + os2->usWinDescent > 0) {
                        r.winAscent = os2->usWinAscent;
                        r.winDescent = os2->usWinDescent;
                    }
                    if (os2->xAvgCharWidth > 0) r.averageWidth = os2->xAvgCharWidth;
                }
                if (const double w = weightedAverageWidth(ft); w > 0) r.averageWidth = std::trunc(w);
            }
            cairo_ft_scaled_font_unlock_face(scaled);
        }
    } else if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS) {
        cairo_font_extents_t e;
        cairo_scaled_font_extents(scaled, &e);
        r.winAscent = e.ascent;
        r.winDescent = e.descent;
        r.maxWidth = e.max_x_advance;
        r.averageWidth = e.max_x_advance / 2;
    }
    cairo_scaled_font_destroy(scaled);
    if (r.winAscent + r.winDescent <= 0) {
        r.winAscent = 0.8 * r.unitsPerEm;
        r.winDescent = 0.2 * r.unitsPerEm;
    }
}

const ResolvedFace& resolve(const Font& font) {
    const FaceKey key{font.face, font.weight, font.italic};
    auto& cache = faceCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    ResolvedFace r;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.face.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(font.weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(fontConfig(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(fontConfig(), pattern, &result);
    FcPatternDestroy(pattern);
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            r.file = reinterpret_cast<const char*>(file);
        r.face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
    }
    if (!r.face || cairo_font_face_status(r.face) != CAIRO_STATUS_SUCCESS) {
        if (r.face) cairo_font_face_destroy(r.face);
        r.face = cairo_toy_font_face_create("sans-serif",
                                            font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                            font.weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    readFaceTables(r);
    return cache.emplace(key, std::move(r)).first->second;
}

// The em size in device units of a font of the given device height.
double emSize(const ResolvedFace& r, double deviceHeight) {
    if (deviceHeight == 0) deviceHeight = DefaultCell;
    if (deviceHeight < 0) return -deviceHeight;
    return deviceHeight * r.unitsPerEm / (r.winAscent + r.winDescent);
}

cairo_scaled_font_t* scaledFont(const ResolvedFace& r, double em) {
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, em, em);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(r.face, &size, &identity, options);
    cairo_font_options_destroy(options);
    return scaled;
}

}  // namespace

DeviceFontMetrics MeasureFont(const Font& font, double deviceHeight) {
    const ResolvedFace& r = resolve(font);
    const double k = emSize(r, deviceHeight) / r.unitsPerEm;
    DeviceFontMetrics m;
    m.ascent = r.winAscent * k;
    m.descent = r.winDescent * k;
    m.internalLeading = std::max(0.0, (r.winAscent + r.winDescent - r.unitsPerEm) * k);
    m.averageWidth = r.averageWidth * k;
    m.maxWidth = r.maxWidth * k;
    return m;
}

double MeasureText(const Font& font, double deviceHeight, std::string_view ansi) {
    const ResolvedFace& r = resolve(font);
    const double em = emSize(r, deviceHeight);
    if (!(em > 0) || !(em < 1e5)) return 0;
    cairo_scaled_font_t* scaled = scaledFont(r, em);
    double advance = 0;
    if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS) {
        cairo_text_extents_t e;
        const std::string utf8 = AnsiToUtf8(ansi);
        cairo_scaled_font_text_extents(scaled, utf8.c_str(), &e);
        advance = e.x_advance;
    }
    cairo_scaled_font_destroy(scaled);
    return advance;
}

std::string ResolvedFontFile(const Font& font) { return resolve(font).file; }

// Cairo would open the file by its name itself; the stream forms let the file
// come through the one checked open instead.
cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* f = static_cast<std::FILE*>(closure);
    return f && std::fwrite(data, 1, length, f) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool OpenCairoTarget(CairoTarget& t, int width, int height, double dpi) {
    const double points = 72.0 / dpi;  // PDF and SVG pages are measured in points
    if (t.kind != SurfaceKind::Png) t.file = files::openStream(t.path, files::Stream::Create, files::Links::Refuse);
    switch (t.kind) {
        case SurfaceKind::Pdf:
            t.surface = cairo_pdf_surface_create_for_stream(writeToFile, t.file, width * points, height * points);
            break;
        case SurfaceKind::Svg:
            t.surface = cairo_svg_surface_create_for_stream(writeToFile, t.file, width * points, height * points);
            break;
        case SurfaceKind::Png: t.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height); break;
    }
    t.cr = cairo_create(t.surface);
    if (t.kind != SurfaceKind::Png) cairo_scale(t.cr, points, points);
    return cairo_status(t.cr) == CAIRO_STATUS_SUCCESS && (t.kind == SurfaceKind::Png || t.file);
}

bool CloseCairoTarget(CairoTarget& t, bool good) {
    if (t.kind == SurfaceKind::Png) {
        cairo_surface_flush(t.surface);
        t.file = good ? files::openStream(t.path, files::Stream::Create, files::Links::Refuse) : nullptr;
        good = good && t.file &&
               cairo_surface_write_to_png_stream(t.surface, writeToFile, t.file) == CAIRO_STATUS_SUCCESS;
    }
    cairo_destroy(t.cr);
    cairo_surface_finish(t.surface);
    good = good && cairo_surface_status(t.surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(t.surface);
    if (t.file && std::fclose(t.file) != 0) good = false;
    t = CairoTarget{t.kind, t.path};
    return good;
}

struct CairoCanvas::Impl {
    CairoTarget t;
    bool finished = false;
    bool failed = false;
    bool lent = false;  // the context is the caller's: no surface of our own
};

CairoCanvas::CairoCanvas(SurfaceKind kind, std::string nativePath, int width, int height, double dpi)
    : PageCanvas(dpi), impl_(std::make_unique<Impl>()) {
    impl_->t.kind = kind;
    impl_->t.path = std::move(nativePath);
    const bool opened = OpenCairoTarget(impl_->t, std::max(width, 1), std::max(height, 1), dpi);
    cairo_set_source_rgb(impl_->t.cr, 1, 1, 1);
    cairo_paint(impl_->t.cr);
    impl_->failed = !opened || cairo_status(impl_->t.cr) != CAIRO_STATUS_SUCCESS;
}

CairoCanvas::CairoCanvas(void* lentContext, double dpi) : PageCanvas(dpi), impl_(std::make_unique<Impl>()) {
    impl_->t.kind = SurfaceKind::Png;
    impl_->lent = true;
    impl_->t.cr = cairo_reference(static_cast<cairo_t*>(lentContext));
    cairo_save(impl_->t.cr);
    impl_->failed = cairo_status(impl_->t.cr) != CAIRO_STATUS_SUCCESS;
}

CairoCanvas::~CairoCanvas() {
    if (!impl_->finished) finish();
}

bool CairoCanvas::ok() const { return !impl_->failed && cairo_status(impl_->t.cr) == CAIRO_STATUS_SUCCESS; }

void CairoCanvas::newPage() {
    if (impl_->t.kind == SurfaceKind::Png || impl_->lent) return;
    cairo_show_page(impl_->t.cr);
    cairo_set_source_rgb(impl_->t.cr, 1, 1, 1);
    cairo_paint(impl_->t.cr);
}

bool CairoCanvas::finish() {
    if (impl_->finished) return !impl_->failed;
    impl_->finished = true;
    bool good = ok();
    if (impl_->lent) {
        cairo_restore(impl_->t.cr);
        cairo_destroy(impl_->t.cr);
        impl_->failed = !good;
        return good;
    }
    good = CloseCairoTarget(impl_->t, good);
    impl_->failed = !good;
    return good;
}

namespace {

void setColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

// Opens a drawing step under the clip in force.
void beginClipped(cairo_t* cr, const std::optional<Rect>& clip) {
    cairo_save(cr);
    if (clip) {
        cairo_rectangle(cr, clip->left, clip->top, static_cast<double>(clip->right) - clip->left,
                        static_cast<double>(clip->bottom) - clip->top);
        cairo_clip(cr);
    }
    cairo_new_path(cr);
}

}  // namespace

void CairoCanvas::stroke() {
    cairo_t* cr = impl_->t.cr;
    const Pen& p = pen();
    if (p.style == PenStyle::Null) {
        cairo_new_path(cr);
        return;
    }
    const double width = p.width == 0 ? 1.0 : std::max(1.0, p.width * std::fabs(scaleX()));
    cairo_set_line_width(cr, width);
    static const double dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6}, dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (p.style) {
        case PenStyle::Dash: cairo_set_dash(cr, dash, 2, 0); break;
        case PenStyle::Dot: cairo_set_dash(cr, dot, 2, 0); break;
        case PenStyle::DashDot: cairo_set_dash(cr, dashDot, 4, 0); break;
        case PenStyle::DashDotDot: cairo_set_dash(cr, dashDotDot, 6, 0); break;
        default: cairo_set_dash(cr, nullptr, 0, 0); break;
    }
    const bool solid = p.style == PenStyle::Solid;
    cairo_set_line_cap(cr, solid ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, solid ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    setColour(cr, p.colour);
    cairo_stroke(cr);
}

void CairoCanvas::fillAndStroke() {
    cairo_t* cr = impl_->t.cr;
    if (brush().style != BrushStyle::Null) {
        setColour(cr, brush().colour);
        cairo_fill_preserve(cr);
    }
    stroke();
}

void CairoCanvas::pathEllipse(const Rect& box) {
    double x0, y0, x1, y1;
    toDevice(box.left, box.top, x0, y0);
    toDevice(box.right, box.bottom, x1, y1);
    const double rx = std::fabs(x1 - x0) / 2, ry = std::fabs(y1 - y0) / 2;
    if (rx < 1e-9 || ry < 1e-9) return;
    cairo_t* cr = impl_->t.cr;
    cairo_save(cr);
    cairo_translate(cr, (x0 + x1) / 2, (y0 + y1) / 2);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
}

void CairoCanvas::onSelectClip() {}
void CairoCanvas::onIntersectClip(const Rect&) {}
void CairoCanvas::onRestoreDC(int) {}

void CairoCanvas::onLineTo(Point from, Point to) {
    cairo_t* cr = impl_->t.cr;
    beginClipped(cr, clip());
    double x, y;
    toDevice(from.x, from.y, x, y);
    cairo_move_to(cr, x, y);
    toDevice(to.x, to.y, x, y);
    cairo_line_to(cr, x, y);
    stroke();
    cairo_restore(cr);
}

void CairoCanvas::pathPoints(std::span<const Point> points) {
    cairo_t* cr = impl_->t.cr;
    for (std::size_t i = 0; i < points.size(); ++i) {
        double x, y;
        toDevice(points[i].x, points[i].y, x, y);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
}

void CairoCanvas::onPolyline(std::span<const Point> points) {
    cairo_t* cr = impl_->t.cr;
    beginClipped(cr, clip());
    pathPoints(points);
    stroke();
    cairo_restore(cr);
}

void CairoCanvas::onPolygon(std::span<const Point> points) {
    cairo_t* cr = impl_->t.cr;
    beginClipped(cr, clip());
    pathPoints(points);
    cairo_close_path(cr);
    fillAndStroke();
    cairo_restore(cr);
}

void CairoCanvas::onRectangle(const Rect& r) {
    cairo_t* cr = impl_->t.cr;
    beginClipped(cr, clip());
    double x0, y0, x1, y1;
    toDevice(r.left, r.top, x0, y0);
    toDevice(r.right, r.bottom, x1, y1);
    cairo_rectangle(cr, std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
    fillAndStroke();
    cairo_restore(cr);
}

void CairoCanvas::onEllipse(const Rect& box) {
    cairo_t* cr = impl_->t.cr;
    beginClipped(cr, clip());
    pathEllipse(box);
    fillAndStroke();
    cairo_restore(cr);
}

void CairoCanvas::onArc(const Rect& box, Point start, Point end) {
    double x0, y0, x1, y1, sx, sy, ex, ey;
    toDevice(box.left, box.top, x0, y0);
    toDevice(box.right, box.bottom, x1, y1);
    toDevice(start.x, start.y, sx, sy);
    toDevice(end.x, end.y, ex, ey);
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double rx = std::fabs(x1 - x0) / 2, ry = std::fabs(y1 - y0) / 2;
    if (rx < 1e-9 || ry < 1e-9) return;
    // Angles on the unit circle the ellipse is scaled from; on the device y
    // runs down, so counter-clockwise as seen is the decreasing angle.
    const double a1 = std::atan2((sy - cy) / ry, (sx - cx) / rx);
    double a2 = std::atan2((ey - cy) / ry, (ex - cx) / rx);
    if (a2 >= a1) a2 -= 2 * Pi;
    cairo_t* cr = impl_->t.cr;
    beginClipped(cr, clip());
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, a1, a2);
    cairo_restore(cr);
    stroke();
    cairo_restore(cr);
}

void CairoCanvas::onTextOut(Point at, std::string_view text) {
    const Font& f = font();
    const ResolvedFace& face = resolve(f);
    const double deviceHeight = f.height * std::fabs(scaleY());
    const double em = emSize(face, deviceHeight);
    // Beyond any page: cairo would refuse it and stay refused for the rest of the page.
    if (!(em > 0) || !(em < 1e5) || text.empty()) return;
    const DeviceFontMetrics m = MeasureFont(f, deviceHeight);
    const double advance = MeasureText(f, deviceHeight, text);
    double x, y;
    toDevice(at.x, at.y, x, y);
    const double theta = f.escapement / 10.0 * Pi / 180.0;
    const double ux = std::cos(theta), uy = -std::sin(theta);  // along the baseline
    const double dx = std::sin(theta), dy = std::cos(theta);   // down the characters
    double along = 0, down = m.ascent;
    switch (textAlign() & align::HorizontalMask) {
        case align::Right: along = -advance; break;
        case align::Center: along = -advance / 2; break;
        default: break;
    }
    switch (textAlign() & align::VerticalMask) {
        case align::Baseline: down = 0; break;
        case align::Bottom: down = -m.descent; break;
        default: break;
    }
    cairo_t* cr = impl_->t.cr;
    beginClipped(cr, clip());
    cairo_translate(cr, x + along * ux + down * dx, y + along * uy + down * dy);
    cairo_rotate(cr, -theta);
    if (bkMode() == BkMode::Opaque) {
        setColour(cr, bkColour());
        cairo_rectangle(cr, 0, -m.ascent, advance, m.ascent + m.descent);
        cairo_fill(cr);
    }
    cairo_set_font_face(cr, face.face);
    cairo_set_font_size(cr, em);
    setColour(cr, textColour());
    cairo_move_to(cr, 0, 0);
    const std::string utf8 = AnsiToUtf8(text);
    cairo_show_text(cr, utf8.c_str());
    cairo_restore(cr);
}

double CairoCanvas::measureDevice(std::string_view text) {
    return MeasureText(font(), font().height * std::fabs(scaleY()), text);
}

void CairoCanvas::metricsDevice(double& ascent, double& descent, double& internalLeading, double& averageWidth,
                                double& maxWidth) {
    const DeviceFontMetrics m = MeasureFont(font(), font().height * std::fabs(scaleY()));
    ascent = m.ascent;
    descent = m.descent;
    internalLeading = m.internalLeading;
    averageWidth = m.averageWidth;
    maxWidth = m.maxWidth;
}

}  // namespace pyrle::canvas
