#include "platform/canvas_metafile.h"

#include <uemf.h>
#include <uemf_safe.h>
#include <uwmf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/drawing.h"
#include "platform/host.h"

#ifndef PYRLE_UEMF_SONAME
#define PYRLE_UEMF_SONAME "libuemf.so.0"
#endif

namespace pyrle::canvas {

// libUEMF is loaded the first time a metafile is made or read, so that a run
// that draws none maps and binds none of it. Without it every call fails as a
// record that could not be made (a null record, a size of 0).
namespace uemf {

void* symbolOf(const char* name) {
    static void* const library = [] {
        void* loaded = ::dlopen(PYRLE_UEMF_SONAME, RTLD_LAZY | RTLD_LOCAL);
        if (!loaded) {
            const char* reason = ::dlerror();
            hostMessage("PYRLE - Metafile library not loaded: " PYRLE_UEMF_SONAME);
            hostWriteLog(std::string("PYRLE - Metafile library not loaded: ") + (reason ? reason : PYRLE_UEMF_SONAME));
        }
        return loaded;
    }();
    return library ? ::dlsym(library, name) : nullptr;
}

#define PYRLE_UEMF_ENTRY(name)                                                           \
    template <typename... A>                                                             \
    auto name(A&&... a) {                                                                \
        static const auto fn = reinterpret_cast<decltype(&::name)>(symbolOf(#name));    \
        using R = decltype(::name(std::forward<A>(a)...));                               \
        return fn ? fn(std::forward<A>(a)...) : R{};                                     \
    }
PYRLE_UEMF_ENTRY(U_FONT_set)
PYRLE_UEMF_ENTRY(U_PEN_set)
PYRLE_UEMF_ENTRY(U_WLOGBRUSH_set)
PYRLE_UEMF_ENTRY(U_WMRARC_get)
PYRLE_UEMF_ENTRY(U_WMRARC_set)
PYRLE_UEMF_ENTRY(U_WMRCREATEBRUSHINDIRECT_get)
PYRLE_UEMF_ENTRY(U_WMRCREATEFONTINDIRECT_get)
PYRLE_UEMF_ENTRY(U_WMRCREATEPENINDIRECT_get)
PYRLE_UEMF_ENTRY(U_WMRDELETEOBJECT_get)
PYRLE_UEMF_ENTRY(U_WMRELLIPSE_get)
PYRLE_UEMF_ENTRY(U_WMRELLIPSE_set)
PYRLE_UEMF_ENTRY(U_WMREOF_set)
PYRLE_UEMF_ENTRY(U_WMREXTTEXTOUT_get)
PYRLE_UEMF_ENTRY(U_WMRINTERSECTCLIPRECT_get)
PYRLE_UEMF_ENTRY(U_WMRINTERSECTCLIPRECT_set)
PYRLE_UEMF_ENTRY(U_WMRLINETO_get)
PYRLE_UEMF_ENTRY(U_WMRLINETO_set)
PYRLE_UEMF_ENTRY(U_WMRMOVETO_get)
PYRLE_UEMF_ENTRY(U_WMRMOVETO_set)
PYRLE_UEMF_ENTRY(U_WMROFFSETVIEWPORTORG_get)
PYRLE_UEMF_ENTRY(U_WMROFFSETWINDOWORG_get)
PYRLE_UEMF_ENTRY(U_WMRPOLYGON_get)
PYRLE_UEMF_ENTRY(U_WMRPOLYGON_set)
PYRLE_UEMF_ENTRY(U_WMRPOLYLINE_get)
PYRLE_UEMF_ENTRY(U_WMRPOLYLINE_set)
PYRLE_UEMF_ENTRY(U_WMRPOLYPOLYGON_get)
PYRLE_UEMF_ENTRY(U_WMRRECSAFE_get)
PYRLE_UEMF_ENTRY(U_WMRRECTANGLE_get)
PYRLE_UEMF_ENTRY(U_WMRRECTANGLE_set)
PYRLE_UEMF_ENTRY(U_WMRRESTOREDC_get)
PYRLE_UEMF_ENTRY(U_WMRRESTOREDC_set)
PYRLE_UEMF_ENTRY(U_WMRROUNDRECT_get)
PYRLE_UEMF_ENTRY(U_WMRSAVEDC_set)
PYRLE_UEMF_ENTRY(U_WMRSELECTOBJECT_get)
PYRLE_UEMF_ENTRY(U_WMRSETBKCOLOR_get)
PYRLE_UEMF_ENTRY(U_WMRSETBKCOLOR_set)
PYRLE_UEMF_ENTRY(U_WMRSETBKMODE_get)
PYRLE_UEMF_ENTRY(U_WMRSETBKMODE_set)
PYRLE_UEMF_ENTRY(U_WMRSETMAPMODE_get)
PYRLE_UEMF_ENTRY(U_WMRSETMAPMODE_set)
PYRLE_UEMF_ENTRY(U_WMRSETTEXTALIGN_get)
PYRLE_UEMF_ENTRY(U_WMRSETTEXTALIGN_set)
PYRLE_UEMF_ENTRY(U_WMRSETTEXTCOLOR_get)
PYRLE_UEMF_ENTRY(U_WMRSETTEXTCOLOR_set)
PYRLE_UEMF_ENTRY(U_WMRSETVIEWPORTEXT_get)
PYRLE_UEMF_ENTRY(U_WMRSETVIEWPORTEXT_set)
PYRLE_UEMF_ENTRY(U_WMRSETVIEWPORTORG_get)
PYRLE_UEMF_ENTRY(U_WMRSETVIEWPORTORG_set)
PYRLE_UEMF_ENTRY(U_WMRSETWINDOWEXT_get)
PYRLE_UEMF_ENTRY(U_WMRSETWINDOWEXT_set)
PYRLE_UEMF_ENTRY(U_WMRSETWINDOWORG_get)
PYRLE_UEMF_ENTRY(U_WMRSETWINDOWORG_set)
PYRLE_UEMF_ENTRY(U_WMRTEXTOUT_get)
PYRLE_UEMF_ENTRY(U_WMRTEXTOUT_set)
PYRLE_UEMF_ENTRY(U_emf_record_safe)
PYRLE_UEMF_ENTRY(U_wmr_size)
PYRLE_UEMF_ENTRY(wmf_htable_create)
PYRLE_UEMF_ENTRY(wmf_htable_free)
PYRLE_UEMF_ENTRY(colorref3_set)
PYRLE_UEMF_ENTRY(wcreatebrushindirect_set)
PYRLE_UEMF_ENTRY(wcreatefontindirect_set)
PYRLE_UEMF_ENTRY(wcreatepenindirect_set)
PYRLE_UEMF_ENTRY(wdeleteobject_set)
PYRLE_UEMF_ENTRY(wselectobject_set)
#undef PYRLE_UEMF_ENTRY

}  // namespace uemf


namespace {

std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void put16(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

constexpr std::uint32_t NoHandle = std::numeric_limits<std::uint32_t>::max();

// Text of at most n bytes, up to its first zero byte.
std::string boundedText(const char* s, std::size_t n) {
    const void* zero = std::memchr(s, 0, n);
    return std::string(s, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - s) : n);
}

}  // namespace

// The metafile's objects: the handles of the pen, brush and font selected, and
// those a saved state still refers to, which are deleted only once no saved
// state can select them again.
struct MetafileCanvas::Objects {
    WMFHANDLES* table = nullptr;
    std::uint32_t current[3] = {NoHandle, NoHandle, NoHandle};  // pen, brush, font
    std::vector<std::array<std::uint32_t, 3>> saved;
    std::vector<std::uint32_t> retired;
    std::uint32_t count = 0;  // slots ever used
};

MetafileCanvas::MetafileCanvas() : Canvas(96.0), objects_(std::make_unique<Objects>()) {
    if (uemf::wmf_htable_create(64, 64, &objects_->table) != 0) objects_->table = nullptr;
}

MetafileCanvas::~MetafileCanvas() {
    if (objects_->table) uemf::wmf_htable_free(&objects_->table);
}

void MetafileCanvas::append(char* record) {
    if (!record) {
        overflowed_ = true;  // a record that could not be made cannot be left out silently
        return;
    }
    const std::uint32_t bytes = uemf::U_wmr_size(reinterpret_cast<const U_METARECORD*>(record));
    records_.insert(records_.end(), reinterpret_cast<unsigned char*>(record),
                    reinterpret_cast<unsigned char*>(record) + bytes);
    largest_ = std::max(largest_, bytes / 2);
    std::free(record);
}

bool MetafileCanvas::fits(std::int64_t v) {
    if (v >= -32768 && v <= 32767) return true;
    overflowed_ = true;
    return false;
}

namespace {
U_POINT16 point16(std::int32_t x, std::int32_t y) {
    return U_POINT16{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}
U_RECT16 rect16(const Rect& r) {
    return U_RECT16{static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), static_cast<int16_t>(r.right),
                    static_cast<int16_t>(r.bottom)};
}
}  // namespace

void MetafileCanvas::onMapMode() { append(uemf::U_WMRSETMAPMODE_set(static_cast<uint16_t>(state().mapMode))); }
void MetafileCanvas::onWindowOrg() {
    const Point p = state().windowOrg;
    if (fits(p.x) && fits(p.y)) append(uemf::U_WMRSETWINDOWORG_set(point16(p.x, p.y)));
}
void MetafileCanvas::onWindowExt() {
    const Size s = state().windowExt;
    if (fits(s.cx) && fits(s.cy)) append(uemf::U_WMRSETWINDOWEXT_set(point16(s.cx, s.cy)));
}
void MetafileCanvas::onViewportOrg() {
    const Point p = state().viewportOrg;
    if (fits(p.x) && fits(p.y)) append(uemf::U_WMRSETVIEWPORTORG_set(point16(p.x, p.y)));
}
void MetafileCanvas::onViewportExt() {
    const Size s = state().viewportExt;
    if (fits(s.cx) && fits(s.cy)) append(uemf::U_WMRSETVIEWPORTEXT_set(point16(s.cx, s.cy)));
}

void MetafileCanvas::selectNew(int kind) {
    if (!objects_->table) {
        overflowed_ = true;
        return;
    }
    std::uint32_t ih = NoHandle;
    char* create = nullptr;
    if (kind == 0) {
        const Pen& p = state().pen;
        if (!fits(p.width)) return;
        create = uemf::wcreatepenindirect_set(&ih, objects_->table,
                                        uemf::U_PEN_set(static_cast<uint16_t>(p.style), static_cast<uint16_t>(p.width),
                                                  uemf::colorref_set(p.colour & 0xFF, (p.colour >> 8) & 0xFF,
                                                               (p.colour >> 16) & 0xFF)));
    } else if (kind == 1) {
        const Brush& b = state().brush;
        create = uemf::wcreatebrushindirect_set(
            &ih, objects_->table,
            uemf::U_WLOGBRUSH_set(static_cast<uint16_t>(b.style),
                            uemf::colorref_set(b.colour & 0xFF, (b.colour >> 8) & 0xFF, (b.colour >> 16) & 0xFF),
                            static_cast<uint16_t>(b.hatch)));
    } else {
        const Font& f = state().font;
        if (!fits(f.height) || !fits(f.width)) return;
        char face[32] = {};
        std::memcpy(face, f.face.data(), std::min<std::size_t>(f.face.size(), sizeof face - 1));
        U_FONT* uf = uemf::U_FONT_set(static_cast<int16_t>(f.height), static_cast<int16_t>(f.width),
                                static_cast<int16_t>(f.escapement % 3600), static_cast<int16_t>(f.orientation % 3600),
                                static_cast<int16_t>(std::clamp(f.weight, 0, 1000)), f.italic, f.underline,
                                f.strikeOut, f.charset, 0, 0, f.quality, 0, face);
        if (!uf) {
            overflowed_ = true;
            return;
        }
        create = uemf::wcreatefontindirect_set(&ih, objects_->table, uf);
        std::free(uf);
    }
    append(create);
    if (!create) return;
    objects_->count = std::max(objects_->count, ih + 1);
    append(uemf::wselectobject_set(ih, objects_->table));
    std::uint32_t old = objects_->current[kind];
    objects_->current[kind] = ih;
    if (old == NoHandle) return;
    if (savedDepth_ > 0)
        objects_->retired.push_back(old);
    else
        append(uemf::wdeleteobject_set(&old, objects_->table));
}

void MetafileCanvas::onPen() { selectNew(0); }
void MetafileCanvas::onBrush() { selectNew(1); }
void MetafileCanvas::onFont() { selectNew(2); }
void MetafileCanvas::onBkMode() { append(uemf::U_WMRSETBKMODE_set(static_cast<uint16_t>(state().bkMode))); }
void MetafileCanvas::onTextColour() {
    const Colour c = state().textColour;
    append(uemf::U_WMRSETTEXTCOLOR_set(uemf::colorref_set(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)));
}
void MetafileCanvas::onBkColour() {
    const Colour c = state().bkColour;
    append(uemf::U_WMRSETBKCOLOR_set(uemf::colorref_set(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)));
}
void MetafileCanvas::onTextAlign() { append(uemf::U_WMRSETTEXTALIGN_set(static_cast<uint16_t>(state().textAlign))); }
void MetafileCanvas::onMoveTo() {
    const Point p = state().position;
    if (fits(p.x) && fits(p.y)) append(uemf::U_WMRMOVETO_set(point16(p.x, p.y)));
}
void MetafileCanvas::onLineTo(Point, Point to) {
    if (fits(to.x) && fits(to.y)) append(uemf::U_WMRLINETO_set(point16(to.x, to.y)));
}

namespace {
bool allFit(std::span<const Point> pts, MetafileCanvas&, bool& overflowed) {
    for (const Point& p : pts)
        if (p.x < -32768 || p.x > 32767 || p.y < -32768 || p.y > 32767) {
            overflowed = true;
            return false;
        }
    return pts.size() <= 8000;
}
std::vector<U_POINT16> points16(std::span<const Point> pts) {
    std::vector<U_POINT16> v;
    v.reserve(pts.size());
    for (const Point& p : pts) v.push_back(point16(p.x, p.y));
    return v;
}
}  // namespace

void MetafileCanvas::onPolyline(std::span<const Point> pts) {
    if (!allFit(pts, *this, overflowed_)) return;
    const auto v = points16(pts);
    append(uemf::U_WMRPOLYLINE_set(static_cast<uint16_t>(v.size()), v.data()));
}
void MetafileCanvas::onPolygon(std::span<const Point> pts) {
    if (!allFit(pts, *this, overflowed_)) return;
    const auto v = points16(pts);
    append(uemf::U_WMRPOLYGON_set(static_cast<uint16_t>(v.size()), v.data()));
}
void MetafileCanvas::onRectangle(const Rect& r) {
    if (fits(r.left) && fits(r.top) && fits(r.right) && fits(r.bottom)) append(uemf::U_WMRRECTANGLE_set(rect16(r)));
}
void MetafileCanvas::onEllipse(const Rect& r) {
    if (fits(r.left) && fits(r.top) && fits(r.right) && fits(r.bottom)) append(uemf::U_WMRELLIPSE_set(rect16(r)));
}
void MetafileCanvas::onArc(const Rect& r, Point s, Point e) {
    if (fits(r.left) && fits(r.top) && fits(r.right) && fits(r.bottom) && fits(s.x) && fits(s.y) && fits(e.x) &&
        fits(e.y))
        append(uemf::U_WMRARC_set(point16(s.x, s.y), point16(e.x, e.y), rect16(r)));
}
void MetafileCanvas::onTextOut(Point at, std::string_view text) {
    if (!fits(at.x) || !fits(at.y)) return;
    std::string t(text.substr(0, std::min(text.find('\0'), text.size())));
    if (t.size() > 8000) t.resize(8000);
    append(uemf::U_WMRTEXTOUT_set(point16(at.x, at.y), t.data()));
}
void MetafileCanvas::onSelectClip() {
    // A metafile cannot take a clip away again; a clip set is recorded as the
    // logical rectangle it stands for.
    if (!state().clip) return;
    const Point a = toLogical({state().clip->left, state().clip->top});
    const Point b = toLogical({state().clip->right, state().clip->bottom});
    onIntersectClip({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
}
void MetafileCanvas::onIntersectClip(const Rect& r) {
    if (fits(r.left) && fits(r.top) && fits(r.right) && fits(r.bottom)) append(uemf::U_WMRINTERSECTCLIPRECT_set(rect16(r)));
}
void MetafileCanvas::onSaveDC() {
    append(uemf::U_WMRSAVEDC_set());
    ++savedDepth_;
    std::array<std::uint32_t, 3> cur{};
    std::copy(std::begin(objects_->current), std::end(objects_->current), cur.begin());
    objects_->saved.push_back(cur);
}
void MetafileCanvas::onRestoreDC(int level) {
    append(uemf::U_WMRRESTOREDC_set(static_cast<int16_t>(std::clamp(level, -32768, 32767))));
    const int count = static_cast<int>(objects_->saved.size());
    const int target = level < 0 ? count + level + 1 : level;
    const auto& back = objects_->saved[static_cast<std::size_t>(target - 1)];
    for (int k = 0; k < 3; ++k) objects_->current[k] = back[static_cast<std::size_t>(k)];
    objects_->saved.resize(static_cast<std::size_t>(target - 1));
    savedDepth_ = target - 1;
    if (savedDepth_ > 0) return;
    for (std::uint32_t ih : objects_->retired) {
        if (std::find(std::begin(objects_->current), std::end(objects_->current), ih) != std::end(objects_->current))
            continue;
        append(uemf::wdeleteobject_set(&ih, objects_->table));
    }
    objects_->retired.clear();
}

double MetafileCanvas::measureDevice(std::string_view text) {
    if (!drawing::Library()) unmeasured_ = true;
    return MeasureText(state().font, state().font.height * std::fabs(scaleY()), text);
}

void MetafileCanvas::metricsDevice(double& ascent, double& descent, double& internalLeading, double& averageWidth,
                                   double& maxWidth) {
    if (!drawing::Library()) unmeasured_ = true;
    const DeviceFontMetrics m = MeasureFont(state().font, state().font.height * std::fabs(scaleY()));
    ascent = m.ascent;
    descent = m.descent;
    internalLeading = m.internalLeading;
    averageWidth = m.averageWidth;
    maxWidth = m.maxWidth;
}

std::vector<unsigned char> MetafileCanvas::finish() {
    std::vector<unsigned char> out(18, 0);
    std::vector<unsigned char> body = records_;
    char* eof = uemf::U_WMREOF_set();
    if (eof) {
        body.insert(body.end(), reinterpret_cast<unsigned char*>(eof), reinterpret_cast<unsigned char*>(eof) + 6);
        std::free(eof);
    }
    const std::size_t words = (out.size() + body.size()) / 2;
    put16(&out[0], 1);       // a metafile in memory
    put16(&out[2], 9);       // header words
    put16(&out[4], 0x0300);  // version
    put32(&out[6], static_cast<std::uint32_t>(words));
    put16(&out[10], objects_->count);
    put32(&out[12], std::max<std::uint32_t>(largest_, 3));
    put16(&out[16], 0);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Players.

namespace {

// Keeps a picture's own mapping and saved states; it draws nothing.
class TrackingCanvas final : public Canvas {
public:
    explicit TrackingCanvas(double dpi) : Canvas(dpi) {}

private:
    void onLineTo(Point, Point) override {}
    void onPolyline(std::span<const Point>) override {}
    void onPolygon(std::span<const Point>) override {}
    void onRectangle(const Rect&) override {}
    void onEllipse(const Rect&) override {}
    void onArc(const Rect&, Point, Point) override {}
    void onTextOut(Point, std::string_view) override {}
    double measureDevice(std::string_view) override { return 0; }
    void metricsDevice(double& a, double& d, double& i, double& w, double& m) override { a = d = i = w = m = 0; }
};

// An object of a picture's table.
struct PictureObject {
    enum Kind { Free, Pen, Brush, Font, Other } kind = Free;
    canvas::Pen pen;
    canvas::Brush brush;
    canvas::Font font;
};

Colour colourOf(U_COLORREF c) { return Rgb(c.Red, c.Green, c.Blue); }

Point fromPoint16(const U_POINT16& p) { return {p.x, p.y}; }
Rect fromRect16(const U_RECT16& r) { return {r.left, r.top, r.right, r.bottom}; }

std::vector<Point> readPoints16(const char* data, std::size_t count) {
    std::vector<Point> pts(count);
    for (std::size_t i = 0; i < count; ++i) {
        U_POINT16 p;
        std::memcpy(&p, data + 4 * i, 4);
        pts[i] = fromPoint16(p);
    }
    return pts;
}

void selectObject(Canvas& dc, const PictureObject& o) {
    switch (o.kind) {
        case PictureObject::Pen: dc.selectPen(o.pen); break;
        case PictureObject::Brush: dc.selectBrush(o.brush); break;
        case PictureObject::Font: dc.selectFont(o.font); break;
        default: break;
    }
}

PenStyle penStyle(std::uint32_t s) {
    const std::uint32_t style = s & 0x0F;
    return style <= 5 ? static_cast<PenStyle>(style) : PenStyle::Solid;
}

BrushStyle brushStyle(std::uint32_t s) {
    if (s == 1) return BrushStyle::Null;
    if (s == 2) return BrushStyle::Hatched;
    return BrushStyle::Solid;
}

// Minimum bytes of the records the player reads at fixed offsets.
std::size_t minimumWmfSize(unsigned type) {
    switch (type) {
        case U_WMR_LINETO: case U_WMR_MOVETO: case U_WMR_SETWINDOWORG: case U_WMR_SETWINDOWEXT:
        case U_WMR_SETVIEWPORTORG: case U_WMR_SETVIEWPORTEXT: case U_WMR_OFFSETWINDOWORG:
        case U_WMR_OFFSETVIEWPORTORG: case U_WMR_SETBKCOLOR: case U_WMR_SETTEXTCOLOR: return 10;
        case U_WMR_ARC: return 22;
        case U_WMR_ELLIPSE: case U_WMR_RECTANGLE: case U_WMR_INTERSECTCLIPRECT: return 14;
        case U_WMR_ROUNDRECT: return 18;
        case U_WMR_CREATEPENINDIRECT: return 16;
        case U_WMR_CREATEBRUSHINDIRECT: return 14;
        case U_WMR_CREATEFONTINDIRECT: return 24;
        case U_WMR_EXTTEXTOUT: return 14;
        default: return 8;
    }
}

}  // namespace

bool CheckWindowsMetafile(std::span<const unsigned char> bits) {
    if (bits.size() < 18) return false;
    const unsigned char* h = bits.data();
    const std::uint16_t type = le16(h), headerWords = le16(h + 2);
    const std::uint64_t words = le32(h + 6);
    if ((type != 1 && type != 2) || headerWords != 9) return false;
    return words * 2 >= 18 && words * 2 <= bits.size() && le32(h + 12) <= words;
}

void PlayWindowsMetafile(Canvas& dc, std::span<const unsigned char> bits) {
    if (!CheckWindowsMetafile(bits)) return;
    const std::uint64_t total = static_cast<std::uint64_t>(le32(bits.data() + 6)) * 2;
    std::vector<PictureObject> objects(le16(bits.data() + 10));
    const char* p = reinterpret_cast<const char*>(bits.data()) + 18;
    const char* end = reinterpret_cast<const char*>(bits.data()) + total;
    auto addObject = [&](const PictureObject& o) {
        for (PictureObject& slot : objects)
            if (slot.kind == PictureObject::Free) {
                slot = o;
                return;
            }
    };
    while (end - p >= 6) {
        const std::size_t n = uemf::U_WMRRECSAFE_get(p, end);
        if (n < 6 || n > static_cast<std::size_t>(end - p)) break;
        const unsigned type = static_cast<unsigned char>(p[4]);
        if (type == U_WMR_EOF) break;
        if (n < minimumWmfSize(type)) {
            p += n;
            continue;
        }
        U_POINT16 a{}, b{};
        U_RECT16 r{};
        uint16_t mode = 0;
        U_COLORREF colour{};
        switch (type) {
            case U_WMR_SETMAPMODE:
                uemf::U_WMRSETMAPMODE_get(p, &mode);
                dc.setMapMode(static_cast<MapMode>(mode));
                break;
            case U_WMR_SETWINDOWORG: uemf::U_WMRSETWINDOWORG_get(p, &a); dc.setWindowOrg(a.x, a.y); break;
            case U_WMR_SETWINDOWEXT: uemf::U_WMRSETWINDOWEXT_get(p, &a); dc.setWindowExt(a.x, a.y); break;
            case U_WMR_SETVIEWPORTORG: uemf::U_WMRSETVIEWPORTORG_get(p, &a); dc.setViewportOrg(a.x, a.y); break;
            case U_WMR_SETVIEWPORTEXT: uemf::U_WMRSETVIEWPORTEXT_get(p, &a); dc.setViewportExt(a.x, a.y); break;
            case U_WMR_OFFSETWINDOWORG:
                uemf::U_WMROFFSETWINDOWORG_get(p, &a);
                dc.setWindowOrg(dc.windowOrg().x + a.x, dc.windowOrg().y + a.y);
                break;
            case U_WMR_OFFSETVIEWPORTORG:
                uemf::U_WMROFFSETVIEWPORTORG_get(p, &a);
                dc.setViewportOrg(dc.viewportOrg().x + a.x, dc.viewportOrg().y + a.y);
                break;
            case U_WMR_SETBKMODE:
                uemf::U_WMRSETBKMODE_get(p, &mode);
                dc.setBkMode(mode == 1 ? BkMode::Transparent : BkMode::Opaque);
                break;
            case U_WMR_SETBKCOLOR: uemf::U_WMRSETBKCOLOR_get(p, &colour); dc.setBkColour(colourOf(colour)); break;
            case U_WMR_SETTEXTCOLOR: uemf::U_WMRSETTEXTCOLOR_get(p, &colour); dc.setTextColour(colourOf(colour)); break;
            case U_WMR_SETTEXTALIGN: uemf::U_WMRSETTEXTALIGN_get(p, &mode); dc.setTextAlign(mode); break;
            case U_WMR_MOVETO: uemf::U_WMRMOVETO_get(p, &a); dc.moveTo(a.x, a.y); break;
            case U_WMR_LINETO: uemf::U_WMRLINETO_get(p, &a); dc.lineTo(a.x, a.y); break;
            case U_WMR_ARC:
                uemf::U_WMRARC_get(p, &a, &b, &r);
                dc.arc(fromRect16(r), fromPoint16(a), fromPoint16(b));
                break;
            case U_WMR_ELLIPSE: uemf::U_WMRELLIPSE_get(p, &r); dc.ellipse(fromRect16(r)); break;
            case U_WMR_RECTANGLE: uemf::U_WMRRECTANGLE_get(p, &r); dc.rectangle(fromRect16(r)); break;
            case U_WMR_ROUNDRECT: {
                int16_t w = 0, h = 0;
                uemf::U_WMRROUNDRECT_get(p, &w, &h, &r);
                dc.rectangle(fromRect16(r));
                break;
            }
            case U_WMR_POLYLINE: case U_WMR_POLYGON: {
                uint16_t count = 0;
                const char* data = nullptr;
                if (type == U_WMR_POLYLINE)
                    uemf::U_WMRPOLYLINE_get(p, &count, &data);
                else
                    uemf::U_WMRPOLYGON_get(p, &count, &data);
                if (!data || data < p || data + 4 * static_cast<std::size_t>(count) > p + n) break;
                const auto pts = readPoints16(data, count);
                if (type == U_WMR_POLYLINE)
                    dc.polyline(pts);
                else
                    dc.polygon(pts);
                break;
            }
            case U_WMR_POLYPOLYGON: {
                uint16_t polys = 0;
                const uint16_t* counts = nullptr;
                const char* data = nullptr;
                uemf::U_WMRPOLYPOLYGON_get(p, &polys, &counts, &data);
                const char* countBytes = reinterpret_cast<const char*>(counts);
                if (!counts || !data || countBytes < p || countBytes + 2 * static_cast<std::size_t>(polys) > p + n)
                    break;
                for (uint16_t i = 0; i < polys; ++i) {
                    const uint16_t c = le16(reinterpret_cast<const unsigned char*>(countBytes) + 2 * i);
                    if (data < p || data + 4 * static_cast<std::size_t>(c) > p + n) break;
                    dc.polygon(readPoints16(data, c));
                    data += 4 * static_cast<std::size_t>(c);
                }
                break;
            }
            case U_WMR_TEXTOUT: {
                int16_t length = 0;
                const char* text = nullptr;
                uemf::U_WMRTEXTOUT_get(p, &a, &length, &text);
                // The text and the point after it must lie inside the record.
                if (!text || length < 0 || text < p || text + length + (length & 1) + 4 > p + n) break;
                dc.textOut(a.x, a.y, boundedText(text, static_cast<std::size_t>(length)));
                break;
            }
            case U_WMR_EXTTEXTOUT: {
                int16_t length = 0;
                uint16_t options = 0;
                const char* text = nullptr;
                const int16_t* dx = nullptr;
                uemf::U_WMREXTTEXTOUT_get(p, &a, &length, &options, &text, &dx, &r);
                if (!text || length < 0 || text < p || text + length > p + n) break;
                dc.textOut(a.x, a.y, boundedText(text, static_cast<std::size_t>(length)));
                break;
            }
            case U_WMR_CREATEPENINDIRECT: {
                U_PEN pen{};
                uemf::U_WMRCREATEPENINDIRECT_get(p, &pen);
                PictureObject o;
                o.kind = PictureObject::Pen;
                o.pen = {penStyle(pen.Style), static_cast<std::int32_t>(pen.Widthw[0]), colourOf(pen.Color)};
                addObject(o);
                break;
            }
            case U_WMR_CREATEBRUSHINDIRECT: {
                const char* raw = nullptr;
                uemf::U_WMRCREATEBRUSHINDIRECT_get(p, &raw);
                if (!raw || raw < p || raw + sizeof(U_WLOGBRUSH) > p + n) break;
                U_WLOGBRUSH lb;
                std::memcpy(&lb, raw, sizeof lb);
                PictureObject o;
                o.kind = PictureObject::Brush;
                o.brush = {brushStyle(lb.Style), colourOf(lb.Color), lb.Hatch};
                addObject(o);
                break;
            }
            case U_WMR_CREATEFONTINDIRECT: {
                const char* raw = nullptr;
                uemf::U_WMRCREATEFONTINDIRECT_get(p, &raw);
                constexpr std::size_t Fixed = 18;
                if (!raw || raw < p || raw + Fixed > p + n) break;
                U_FONT uf;
                std::memcpy(&uf, raw, Fixed);
                PictureObject o;
                o.kind = PictureObject::Font;
                o.font.height = uf.Height;
                o.font.width = uf.Width;
                o.font.escapement = uf.Escapement;
                o.font.orientation = uf.Orientation;
                o.font.weight = uf.Weight;
                o.font.italic = uf.Italic != 0;
                o.font.underline = uf.Underline != 0;
                o.font.strikeOut = uf.StrikeOut != 0;
                o.font.charset = uf.CharSet;
                o.font.quality = uf.Quality;
                o.font.face = boundedText(raw + Fixed, std::min<std::size_t>(32, static_cast<std::size_t>(p + n - raw) - Fixed));
                addObject(o);
                break;
            }
            case U_WMR_CREATEPALETTE: case U_WMR_CREATEPATTERNBRUSH: case U_WMR_CREATEREGION:
            case U_WMR_DIBCREATEPATTERNBRUSH: case U_WMR_CREATEBITMAP: case U_WMR_CREATEBITMAPINDIRECT: {
                PictureObject o;
                o.kind = PictureObject::Other;
                addObject(o);
                break;
            }
            case U_WMR_SELECTOBJECT: {
                uint16_t index = 0;
                uemf::U_WMRSELECTOBJECT_get(p, &index);
                if (index < objects.size()) selectObject(dc, objects[index]);
                break;
            }
            case U_WMR_DELETEOBJECT: {
                uint16_t index = 0;
                uemf::U_WMRDELETEOBJECT_get(p, &index);
                if (index < objects.size()) objects[index] = PictureObject{};
                break;
            }
            case U_WMR_SAVEDC: dc.saveDC(); break;
            case U_WMR_RESTOREDC: {
                int16_t level = 0;
                uemf::U_WMRRESTOREDC_get(p, &level);
                dc.restoreDC(level);
                break;
            }
            case U_WMR_INTERSECTCLIPRECT: uemf::U_WMRINTERSECTCLIPRECT_get(p, &r); dc.intersectClipRect(fromRect16(r)); break;
            default: break;
        }
        p += n;
    }
}

// Enhanced metafiles.

namespace {

constexpr std::size_t EmfHeaderMinimum = 88;

struct EmfObject {
    enum Kind { Free, Pen, Brush, Font } kind = Free;
    canvas::Pen pen;
    canvas::Brush brush;
    canvas::Font font;
};

std::string utf16ToAnsi(const unsigned char* s, std::size_t chars) {
    std::string out;
    for (std::size_t i = 0; i < chars; ++i) {
        const std::uint16_t u = le16(s + 2 * i);
        if (u == 0) break;
        out += (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) ? static_cast<char>(u) : '?';
    }
    return out;
}

// A stock object of the picture's device.
EmfObject stockObject(std::uint32_t index) {
    EmfObject o;
    switch (index & 0x7FFFFFFF) {
        case 0: o.kind = EmfObject::Brush; o.brush = {BrushStyle::Solid, White, 0}; break;
        case 1: o.kind = EmfObject::Brush; o.brush = {BrushStyle::Solid, Rgb(192, 192, 192), 0}; break;
        case 2: o.kind = EmfObject::Brush; o.brush = {BrushStyle::Solid, Rgb(128, 128, 128), 0}; break;
        case 3: o.kind = EmfObject::Brush; o.brush = {BrushStyle::Solid, Rgb(64, 64, 64), 0}; break;
        case 4: o.kind = EmfObject::Brush; o.brush = {BrushStyle::Solid, Black, 0}; break;
        case 5: o.kind = EmfObject::Brush; o.brush = {BrushStyle::Null, White, 0}; break;
        case 6: o.kind = EmfObject::Pen; o.pen = {PenStyle::Solid, 0, White}; break;
        case 7: o.kind = EmfObject::Pen; o.pen = {PenStyle::Solid, 0, Black}; break;
        case 8: o.kind = EmfObject::Pen; o.pen = {PenStyle::Null, 0, Black}; break;
        case 10: case 11: case 12: case 13: case 14: case 16: case 17:
            o.kind = EmfObject::Font;
            break;
        default: break;
    }
    return o;
}

std::int32_t i32(const unsigned char* p) {
    const std::uint32_t v = le32(p);
    std::int32_t r;
    std::memcpy(&r, &v, 4);
    return r;
}

std::int32_t clampInt(double v) {
    if (!(v == v)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
}

}  // namespace

bool CheckEnhancedMetafile(std::span<const unsigned char> bits) {
    if (bits.size() < EmfHeaderMinimum) return false;
    const unsigned char* h = bits.data();
    const std::uint32_t type = le32(h), size = le32(h + 4);
    const std::uint32_t signature = le32(h + 40), bytes = le32(h + 48);
    return type == U_EMR_HEADER && signature == U_ENHMETA_SIGNATURE && size >= EmfHeaderMinimum && size % 4 == 0 &&
           size <= bytes && bytes <= bits.size();
}

void PlayEnhancedMetafile(Canvas& dc, std::span<const unsigned char> bits, const Rect& into) {
    if (!CheckEnhancedMetafile(bits)) return;
    const unsigned char* h = bits.data();
    const std::uint32_t headerSize = le32(h + 4), total = le32(h + 48);
    const Rect bounds{i32(h + 8), i32(h + 12), i32(h + 16), i32(h + 20)};
    const Rect frame{i32(h + 24), i32(h + 28), i32(h + 32), i32(h + 36)};
    const std::int32_t devX = i32(h + 72), devY = i32(h + 76), mmX = i32(h + 80), mmY = i32(h + 84);
    // The frame (0.01 mm) in the picture's device units; its bounds when the
    // reference device is not given.
    double fx0 = bounds.left, fy0 = bounds.top, fx1 = bounds.right + 1.0, fy1 = bounds.bottom + 1.0;
    double dpi = 96.0;
    if (devX > 0 && devY > 0 && mmX > 0 && mmY > 0 && frame.right > frame.left && frame.bottom > frame.top) {
        const double kx = static_cast<double>(devX) / (mmX * 100.0), ky = static_cast<double>(devY) / (mmY * 100.0);
        fx0 = frame.left * kx;
        fy0 = frame.top * ky;
        fx1 = frame.right * kx;
        fy1 = frame.bottom * ky;
        dpi = static_cast<double>(devX) / mmX * 25.4;
    }
    if (!(fx1 > fx0) || !(fy1 > fy0)) return;
    const double sx = (static_cast<double>(into.right) - into.left) / (fx1 - fx0);
    const double sy = (static_cast<double>(into.bottom) - into.top) / (fy1 - fy0);

    TrackingCanvas own(dpi);
    auto map = [&](std::int32_t x, std::int32_t y) {
        double px, py;
        own.toDevice(x, y, px, py);
        return Point{clampInt(into.left + (px - fx0) * sx), clampInt(into.top + (py - fy0) * sy)};
    };
    auto mapRect = [&](const unsigned char* r) {
        const Point a = map(i32(r), i32(r + 4)), b = map(i32(r + 8), i32(r + 12));
        return Rect{a.x, a.y, b.x, b.y};
    };
    auto xScale = [&] { return std::fabs(own.scaleX() * sx); };
    auto yScale = [&] { return std::fabs(own.scaleY() * sy); };
    auto select = [&](const EmfObject& o) {
        switch (o.kind) {
            case EmfObject::Pen: {
                canvas::Pen pen = o.pen;
                pen.width = clampInt(pen.width * xScale());
                dc.selectPen(pen);
                break;
            }
            case EmfObject::Brush: dc.selectBrush(o.brush); break;
            case EmfObject::Font: {
                canvas::Font font = o.font;
                font.height = clampInt(font.height * yScale());
                font.width = clampInt(font.width * xScale());
                dc.selectFont(font);
                break;
            }
            default: break;
        }
    };

    std::vector<EmfObject> objects(le16(h + 56));
    const int base = dc.saveDC();
    std::size_t at = headerSize;
    while (total - at >= 8) {
        const unsigned char* r = h + at;
        const std::uint32_t type = le32(r), size = le32(r + 4);
        if (size < 8 || size % 4 != 0 || size > total - at) break;
        if (!uemf::U_emf_record_safe(reinterpret_cast<const char*>(r))) break;
        if (type == U_EMR_EOF) break;
        auto need = [&](std::size_t bytes) { return size >= bytes; };
        switch (type) {
            case U_EMR_SETMAPMODE:
                if (need(12)) own.setMapMode(static_cast<MapMode>(le32(r + 8)));
                break;
            case U_EMR_SETWINDOWEXTEX: if (need(16)) own.setWindowExt(i32(r + 8), i32(r + 12)); break;
            case U_EMR_SETWINDOWORGEX: if (need(16)) own.setWindowOrg(i32(r + 8), i32(r + 12)); break;
            case U_EMR_SETVIEWPORTEXTEX: if (need(16)) own.setViewportExt(i32(r + 8), i32(r + 12)); break;
            case U_EMR_SETVIEWPORTORGEX: if (need(16)) own.setViewportOrg(i32(r + 8), i32(r + 12)); break;
            case U_EMR_SETBKMODE:
                if (need(12)) dc.setBkMode(le32(r + 8) == 1 ? BkMode::Transparent : BkMode::Opaque);
                break;
            case U_EMR_SETTEXTALIGN: if (need(12)) dc.setTextAlign(le32(r + 8)); break;
            case U_EMR_SETTEXTCOLOR: if (need(12)) dc.setTextColour(le32(r + 8) & 0xFFFFFF); break;
            case U_EMR_SETBKCOLOR: if (need(12)) dc.setBkColour(le32(r + 8) & 0xFFFFFF); break;
            case U_EMR_MOVETOEX:
                if (need(16)) {
                    const Point p = map(i32(r + 8), i32(r + 12));
                    dc.moveTo(p.x, p.y);
                }
                break;
            case U_EMR_LINETO:
                if (need(16)) {
                    const Point p = map(i32(r + 8), i32(r + 12));
                    dc.lineTo(p.x, p.y);
                }
                break;
            case U_EMR_RECTANGLE: if (need(24)) dc.rectangle(mapRect(r + 8)); break;
            case U_EMR_ELLIPSE: if (need(24)) dc.ellipse(mapRect(r + 8)); break;
            case U_EMR_ARC:
                if (need(40)) dc.arc(mapRect(r + 8), map(i32(r + 24), i32(r + 28)), map(i32(r + 32), i32(r + 36)));
                break;
            case U_EMR_POLYLINE16: case U_EMR_POLYGON16: case U_EMR_POLYLINE: case U_EMR_POLYGON: {
                if (!need(28)) break;
                const std::uint32_t count = le32(r + 24);
                const bool small = type == U_EMR_POLYLINE16 || type == U_EMR_POLYGON16;
                const std::uint64_t each = small ? 4 : 8;
                if (28 + count * each > size) break;
                std::vector<Point> pts(count);
                for (std::uint32_t i = 0; i < count; ++i) {
                    const unsigned char* q = r + 28 + i * each;
                    pts[i] = small ? map(static_cast<std::int16_t>(le16(q)), static_cast<std::int16_t>(le16(q + 2)))
                                   : map(i32(q), i32(q + 4));
                }
                if (type == U_EMR_POLYLINE16 || type == U_EMR_POLYLINE)
                    dc.polyline(pts);
                else
                    dc.polygon(pts);
                break;
            }
            case U_EMR_EXTTEXTOUTA: case U_EMR_EXTTEXTOUTW: {
                if (!need(76)) break;
                const Point p = map(i32(r + 36), i32(r + 40));
                const std::uint32_t chars = le32(r + 44), offset = le32(r + 48);
                const std::uint64_t bytes = static_cast<std::uint64_t>(chars) * (type == U_EMR_EXTTEXTOUTW ? 2 : 1);
                if (offset < 8 || offset + bytes > size) break;
                const std::string text = type == U_EMR_EXTTEXTOUTW
                                             ? utf16ToAnsi(r + offset, chars)
                                             : boundedText(reinterpret_cast<const char*>(r + offset), chars);
                dc.textOut(p.x, p.y, text);
                break;
            }
            case U_EMR_CREATEPEN: {
                if (!need(28)) break;
                const std::uint32_t ih = le32(r + 8);
                if (ih >= objects.size()) break;
                EmfObject& o = objects[ih];
                o.kind = EmfObject::Pen;
                o.pen = {penStyle(le32(r + 12)), i32(r + 16), le32(r + 24) & 0xFFFFFF};
                break;
            }
            case U_EMR_EXTCREATEPEN: {
                if (!need(52)) break;
                const std::uint32_t ih = le32(r + 8);
                if (ih >= objects.size()) break;
                const std::uint32_t style = le32(r + 28);
                EmfObject& o = objects[ih];
                o.kind = EmfObject::Pen;
                const bool geometric = (style & 0x00010000) != 0;
                o.pen = {penStyle(style), geometric ? i32(r + 32) : 0, le32(r + 40) & 0xFFFFFF};
                break;
            }
            case U_EMR_CREATEBRUSHINDIRECT: {
                if (!need(24)) break;
                const std::uint32_t ih = le32(r + 8);
                if (ih >= objects.size()) break;
                EmfObject& o = objects[ih];
                o.kind = EmfObject::Brush;
                o.brush = {brushStyle(le32(r + 12)), le32(r + 16) & 0xFFFFFF, i32(r + 20)};
                break;
            }
            case U_EMR_EXTCREATEFONTINDIRECTW: {
                if (!need(12 + 92)) break;
                const std::uint32_t ih = le32(r + 8);
                if (ih >= objects.size()) break;
                const unsigned char* lf = r + 12;
                EmfObject& o = objects[ih];
                o.kind = EmfObject::Font;
                o.font.height = i32(lf);
                o.font.width = i32(lf + 4);
                o.font.escapement = i32(lf + 8);
                o.font.orientation = i32(lf + 12);
                o.font.weight = i32(lf + 16);
                o.font.italic = lf[20] != 0;
                o.font.underline = lf[21] != 0;
                o.font.strikeOut = lf[22] != 0;
                o.font.charset = lf[23];
                o.font.quality = lf[26];
                o.font.face = utf16ToAnsi(lf + 28, 32);
                break;
            }
            case U_EMR_SELECTOBJECT: {
                if (!need(12)) break;
                const std::uint32_t ih = le32(r + 8);
                if (ih & 0x80000000u)
                    select(stockObject(ih));
                else if (ih < objects.size())
                    select(objects[ih]);
                break;
            }
            case U_EMR_DELETEOBJECT:
                if (need(12) && le32(r + 8) < objects.size()) objects[le32(r + 8)] = EmfObject{};
                break;
            case U_EMR_SAVEDC:
                own.saveDC();
                dc.saveDC();
                break;
            case U_EMR_RESTOREDC:
                if (need(12)) {
                    const std::int32_t level = i32(r + 8);
                    // Never back past the state this play started from.
                    if (level < 0 && own.restoreDC(level)) dc.restoreDC(level);
                }
                break;
            case U_EMR_INTERSECTCLIPRECT: {
                if (!need(24)) break;
                const Rect c = mapRect(r + 8);
                dc.intersectClipRect({std::min(c.left, c.right), std::min(c.top, c.bottom), std::max(c.left, c.right),
                                      std::max(c.top, c.bottom)});
                break;
            }
            default: break;
        }
        at += size;
    }
    dc.restoreDC(base);
}

}  // namespace pyrle::canvas
