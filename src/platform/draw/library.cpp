// The drawing library's one export: the table the engine and the command-line
// host reach cairo through.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/checked_open.h"
#include "platform/draw/canvas_cairo.h"
#include "platform/drawing.h"

namespace pyrle::drawing {

namespace {

std::unique_ptr<canvas::PageCanvas> openPages(canvas::SurfaceKind kind, const std::string& nativePath, int width,
                                              int height, double dpi) {
    return std::make_unique<canvas::CairoCanvas>(kind, nativePath, width, height, dpi);
}

std::unique_ptr<canvas::PageCanvas> lendContext(void* context, double dpi) {
    return std::make_unique<canvas::CairoCanvas>(context, dpi);
}

// A host's sheet: written through the one checked open, never by cairo by name.
struct Sheet {
    canvas::SurfaceKind kind;
    std::string path;
    std::FILE* file = nullptr;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* f = static_cast<std::FILE*>(closure);
    return f && std::fwrite(data, 1, length, f) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

std::FILE* openSheetFile(const std::string& path) {
    return files::openStream(path, files::Stream::Create, files::Links::Refuse);
}

void* openSheet(canvas::SurfaceKind kind, const std::string& nativePath, int width, int height, double dpi,
                void** cairoContext) {
    auto sheet = std::make_unique<Sheet>();
    sheet->kind = kind;
    sheet->path = nativePath;
    const double points = 72.0 / dpi;
    if (kind == canvas::SurfaceKind::Png) {
        sheet->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    } else {
        sheet->file = openSheetFile(sheet->path);
        if (!sheet->file) return nullptr;
        sheet->surface =
            kind == canvas::SurfaceKind::Pdf
                ? cairo_pdf_surface_create_for_stream(writeToFile, sheet->file, width * points, height * points)
                : cairo_svg_surface_create_for_stream(writeToFile, sheet->file, width * points, height * points);
    }
    sheet->cr = cairo_create(sheet->surface);
    if (kind != canvas::SurfaceKind::Png) cairo_scale(sheet->cr, points, points);
    if (cairo_status(sheet->cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(sheet->cr);
        cairo_surface_destroy(sheet->surface);
        if (sheet->file) std::fclose(sheet->file);
        return nullptr;
    }
    *cairoContext = sheet->cr;
    return sheet.release();
}

bool closeSheet(void* handle) {
    std::unique_ptr<Sheet> sheet(static_cast<Sheet*>(handle));
    if (!sheet) return false;
    bool ok = cairo_status(sheet->cr) == CAIRO_STATUS_SUCCESS;
    if (sheet->kind == canvas::SurfaceKind::Png) {
        cairo_surface_flush(sheet->surface);
        sheet->file = ok ? openSheetFile(sheet->path) : nullptr;
        ok = ok && sheet->file &&
             cairo_surface_write_to_png_stream(sheet->surface, writeToFile, sheet->file) == CAIRO_STATUS_SUCCESS;
    }
    cairo_destroy(sheet->cr);
    cairo_surface_finish(sheet->surface);
    ok = ok && cairo_surface_status(sheet->surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet->surface);
    if (sheet->file && std::fclose(sheet->file) != 0) ok = false;
    return ok;
}

const Table g_table{
    sizeof(Table),    canvas::MeasureFont, canvas::MeasureText, canvas::ResolvedFontFile, openPages, lendContext,
    openSheet,        closeSheet,
};

}  // namespace

}  // namespace pyrle::drawing

extern "C" __attribute__((visibility("default"))) const pyrle::drawing::Table* pyrle_drawing_table() {
    return &pyrle::drawing::g_table;
}
