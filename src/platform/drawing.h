// The drawing library: cairo, fontconfig and FreeType behind one small table,
// in a shared object of its own beside the engine and loaded the first time
// something is drawn or a font measured. A run, or a host, that never draws
// loads none of them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace pyrle::canvas {

struct DeviceFontMetrics {
    double ascent = 0;
    double descent = 0;
    double internalLeading = 0;
    double averageWidth = 0;
    double maxWidth = 0;
};

enum class SurfaceKind { Pdf, Svg, Png };

// Pages of the drawing library: a PDF, SVG or PNG file, or a cairo context a
// host lends.
class PageCanvas : public Canvas {
public:
    // PDF: ends the page and starts another of the same size.
    virtual void newPage() = 0;
    // Writes what is left and closes the file; true when it was all written.
    virtual bool finish() = 0;
    virtual bool ok() const = 0;

protected:
    explicit PageCanvas(double dpi) : Canvas(dpi) {}
};

// Through the drawing library; without it (said once) fonts measure 0, no face
// is resolved and no canvas is made.
// A font of the given height in device units (the sign as the font's height:
// above 0 the cell, below 0 the characters, 0 a default), measured.
DeviceFontMetrics MeasureFont(const Font& font, double deviceHeight);
// The advance of an ANSI text in that font, device units.
double MeasureText(const Font& font, double deviceHeight, std::string_view ansi);
// The file of the face a font resolves to (empty when fontconfig finds none).
std::string ResolvedFontFile(const Font& font);
// A page of width x height device units at dpi device units per inch, at an
// engine path. PDF and SVG are written as they are drawn, PNG by finish(); a
// white page to start. Null without the library.
std::unique_ptr<PageCanvas> OpenPageCanvas(SurfaceKind kind, std::string_view path, int width, int height,
                                           double dpi = 96.0);
// Draws on a cairo context (a cairo_t*) somebody else owns, in its device units:
// nothing is painted first and no file is written; finish() hands the context
// back in the state it was given. Null without the library.
std::unique_ptr<PageCanvas> LendPageCanvas(void* context, double dpi = 96.0);

}  // namespace pyrle::canvas

namespace pyrle::drawing {

// What the library hands over, built in the same build as the engine: its size
// tells a library of another build, which is refused.
struct Table {
    std::size_t size;
    canvas::DeviceFontMetrics (*measureFont)(const canvas::Font& font, double deviceHeight);
    double (*measureText)(const canvas::Font& font, double deviceHeight, std::string_view ansi);
    std::string (*resolvedFontFile)(const canvas::Font& font);
    // nativePath: a path of the file system, not an engine path.
    std::unique_ptr<canvas::PageCanvas> (*openPages)(canvas::SurfaceKind kind, const std::string& nativePath,
                                                     int width, int height, double dpi);
    std::unique_ptr<canvas::PageCanvas> (*lendContext)(void* context, double dpi);
    // A sheet for a host without windows to lend as one: a cairo context over a
    // sheet of width x height pixels, drawn at dpi pixels an inch, kept in a PNG,
    // SVG or PDF file at nativePath. Null when it cannot be made; closeSheet ends
    // it and answers whether the file was written whole.
    void* (*openSheet)(canvas::SurfaceKind kind, const std::string& nativePath, int width, int height, double dpi,
                       void** cairoContext);
    bool (*closeSheet)(void* sheet);
};

// The library's one exported symbol: a function answering its table.
inline constexpr char TableSymbol[] = "pyrle_drawing_table";
using TableFunction = const Table* (*)();

// The table, the library loaded on first use from the folder of the engine's
// own file. Null when it cannot be loaded: the host hears once which file is
// missing ("PYRLE - Drawing library not loaded: NAME") and its log the loader's
// whole reason.
const Table* Library();

// The loader's reason in a few words: the base name of the file that could not
// be loaded, taken from the loader's text ("libcairo.so.2").
std::string MissingFile(std::string_view loaderText);

}  // namespace pyrle::drawing
