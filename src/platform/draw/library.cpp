// The drawing library's one export: the table the engine and the command-line
// host reach cairo through.
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <string>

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

// A host's sheet: a cairo target whose context the host draws on.
void* openSheet(canvas::SurfaceKind kind, const std::string& nativePath, int width, int height, double dpi,
                void** cairoContext) {
    auto sheet = std::make_unique<canvas::CairoTarget>();
    sheet->kind = kind;
    sheet->path = nativePath;
    if (!canvas::OpenCairoTarget(*sheet, width, height, dpi)) {
        canvas::CloseCairoTarget(*sheet, false);
        return nullptr;
    }
    *cairoContext = sheet->cr;
    return sheet.release();
}

bool closeSheet(void* handle) {
    std::unique_ptr<canvas::CairoTarget> sheet(static_cast<canvas::CairoTarget*>(handle));
    if (!sheet) return false;
    return canvas::CloseCairoTarget(*sheet, cairo_status(sheet->cr) == CAIRO_STATUS_SUCCESS);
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
