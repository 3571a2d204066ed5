#include "platform/drawing.h"

#include "platform/dynlib.h"
#include "platform/files.h"
#include "platform/host.h"

#ifndef PYRLE_DRAW_LIBRARY_NAME
#define PYRLE_DRAW_LIBRARY_NAME "libpyrle_draw.so"
#endif

namespace pyrle::drawing {

namespace {

// The library stays loaded for the loaded engine, as cairo and fontconfig keep
// their fonts; a failed load is tried again at the next ask, said only once.
struct Loaded {
    const Table* table = nullptr;
    bool said = false;
};
Loaded g_loaded;

void sayMissing(const std::string& name, const std::string& reason) {
    if (g_loaded.said) return;
    g_loaded.said = true;
    hostMessage("PYRLE - Drawing library not loaded: " + name);
    hostWriteLog("PYRLE - Drawing library not loaded: " + reason);
}

}  // namespace

std::string MissingFile(std::string_view loaderText) {
    // "NAME: cannot open shared object file: ..." or "NAME: undefined symbol: X".
    std::string_view name = loaderText.substr(0, loaderText.find(": "));
    if (const std::size_t slash = name.find_last_of('/'); slash != std::string_view::npos)
        name = name.substr(slash + 1);
    return std::string(name.empty() ? loaderText : name);
}

const Table* Library() {
    if (g_loaded.table) return g_loaded.table;
    const std::string folder = dynlib::engineFolder();
    if (folder.empty()) {
        sayMissing(PYRLE_DRAW_LIBRARY_NAME, "the engine's own folder cannot be told");
        return nullptr;
    }
    const std::string path = folder + PYRLE_DRAW_LIBRARY_NAME;
    void* library = dynlib::load(path);
    if (!library) {
        const std::string reason = dynlib::lastError();
        sayMissing(files::exists(path) ? MissingFile(reason) : PYRLE_DRAW_LIBRARY_NAME,
                   reason.empty() ? path : reason);
        return nullptr;
    }
    const auto entry = reinterpret_cast<TableFunction>(dynlib::symbol(library, TableSymbol));
    const Table* table = entry ? entry() : nullptr;
    if (!table || table->size != sizeof(Table)) {
        dynlib::unload(library);
        sayMissing(PYRLE_DRAW_LIBRARY_NAME, path + ": not a drawing library of this engine's build");
        return nullptr;
    }
    g_loaded.table = table;
    return table;
}

}  // namespace pyrle::drawing

namespace pyrle::canvas {

DeviceFontMetrics MeasureFont(const Font& font, double deviceHeight) {
    const drawing::Table* t = drawing::Library();
    return t ? t->measureFont(font, deviceHeight) : DeviceFontMetrics{};
}

double MeasureText(const Font& font, double deviceHeight, std::string_view ansi) {
    const drawing::Table* t = drawing::Library();
    return t ? t->measureText(font, deviceHeight, ansi) : 0.0;
}

std::string ResolvedFontFile(const Font& font) {
    const drawing::Table* t = drawing::Library();
    return t ? t->resolvedFontFile(font) : std::string();
}

std::unique_ptr<PageCanvas> OpenPageCanvas(SurfaceKind kind, std::string_view path, int width, int height,
                                           double dpi) {
    const drawing::Table* t = drawing::Library();
    return t ? t->openPages(kind, files::nativePath(path), width, height, dpi) : nullptr;
}

std::unique_ptr<PageCanvas> LendPageCanvas(void* context, double dpi) {
    const drawing::Table* t = drawing::Library();
    return t ? t->lendContext(context, dpi) : nullptr;
}

}  // namespace pyrle::canvas
