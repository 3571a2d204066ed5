// The cairo back end of the drawing library: PDF, SVG and PNG pages. Faces
// resolve through fontconfig ("Arial" and "Courier New" find their
// metric-compatible free fonts), and
// fonts are sized and measured from their own tables as the Windows services
// size them: a positive height is the character cell (the font's Windows
// ascent and descent), the average width the font's own.
#pragma once

#include <cairo.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/drawing.h"

namespace pyrle::canvas {

// MeasureFont, MeasureText and ResolvedFontFile (platform/drawing.h) are
// defined here for the library; the engine's own forward to them.

// A cairo surface and its file, written through the one checked open, never by
// cairo by name.
struct CairoTarget {
    SurfaceKind kind = SurfaceKind::Png;
    std::string path;
    std::FILE* file = nullptr;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};
// Opens a PDF or SVG target's file and makes the surface of width x height
// device units at dpi and its context (PDF and SVG scaled to points); false
// when the file or the context could not be made.
bool OpenCairoTarget(CairoTarget& target, int width, int height, double dpi);
// Writes a PNG target, ends the surface and closes the file; false when any of
// it failed or `good` was false.
bool CloseCairoTarget(CairoTarget& target, bool good);

// A page of width x height device units at dpi device units per inch. PDF and
// SVG are written as they are drawn, PNG by finish(); a white page to start.
class CairoCanvas final : public PageCanvas {
public:
    CairoCanvas(SurfaceKind kind, std::string nativePath, int width, int height, double dpi = 96.0);
    // Draws on a cairo context somebody else owns (a cairo_t*, such as a window
    // a host lends), in its device units: nothing is painted first and no file is
    // written; finish() hands the context back in the state it was given.
    explicit CairoCanvas(void* lentContext, double dpi = 96.0);
    ~CairoCanvas() override;
    // PDF: ends the page and starts another of the same size.
    void newPage() override;
    // Writes what is left and closes the file; true when it was all written.
    bool finish() override;
    bool ok() const override;

private:
    struct Impl;
    void stroke();
    void fillAndStroke();
    void pathEllipse(const Rect& box);
    void pathPoints(std::span<const Point> points);
    void onSelectClip() override;
    void onIntersectClip(const Rect& logical) override;
    void onRestoreDC(int level) override;
    void onLineTo(Point from, Point to) override;
    void onPolyline(std::span<const Point> points) override;
    void onPolygon(std::span<const Point> points) override;
    void onRectangle(const Rect& r) override;
    void onEllipse(const Rect& box) override;
    void onArc(const Rect& box, Point start, Point end) override;
    void onTextOut(Point at, std::string_view text) override;
    double measureDevice(std::string_view text) override;
    void metricsDevice(double& ascent, double& descent, double& internalLeading, double& averageWidth,
                       double& maxWidth) override;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pyrle::canvas
