// The drawing, metafile and plain-text operations as the host calls them.
// Nothing thrown crosses into the host.
#include <new>
#include <type_traits>
#include <string>
#include <string_view>

#include "output/drawings.h"
#include "output/pictures.h"
#include "platform/host.h"
#include "pyrle/engine.h"

namespace {

std::string_view text(const char* s) { return s ? std::string_view(s) : std::string_view{}; }

template <typename Fn>
auto guarded(const char* routine, Fn fn) -> decltype(fn()) {
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        pyrle::hostMessage(std::string("PYRLE - Not enough memory in ") + routine);
    } catch (...) {
        pyrle::hostMessage(std::string("PYRLE - Internal fault in ") + routine);
    }
    if constexpr (!std::is_void_v<decltype(fn())>) return {};
}

}  // namespace

extern "C" {

PYRLE_API void ConvertDrawingToBinary(const char* name) {
    guarded("ConvertDrawingToBinary", [&] { pyrle::ConvertDrawingToBinary(text(name)); });
}

PYRLE_API void WriteDrawingFile(const char* input_name, const char* output_name, const char* title) {
    guarded("WriteDrawingFile",
            [&] { pyrle::WriteDrawingFile(text(input_name), text(output_name), text(title)); });
}

PYRLE_API void WrapFileAsDrawing(const char* file_name, const char* output_name, const char* title) {
    guarded("WrapFileAsDrawing",
            [&] { pyrle::WrapFileAsDrawing(text(file_name), text(output_name), text(title)); });
}

PYRLE_API void ConvertDrawingToMetafile(const char* drawing_name, const char* metafile_name, int32_t width,
                                        int32_t height) {
    guarded("ConvertDrawingToMetafile", [&] {
        pyrle::ConvertDrawingToMetafile(text(drawing_name), text(metafile_name), width, height);
    });
}

PYRLE_API int32_t WriteOutputText(const char* report_path, const char* export_path) {
    return guarded("WriteOutputText", [&]() -> int32_t {
        const std::string report = pyrle::JobFolderPath(text(report_path));
        if (report.empty()) return 0;
        const std::string out = pyrle::JobFolderPath(text(export_path));
        if (out.empty()) return 0;
        return pyrle::WriteOutputText(report, out);
    });
}

PYRLE_API int32_t ExportOutputText(const char* export_base, const char* output_base) {
    return guarded("ExportOutputText",
                   [&]() -> int32_t { return pyrle::ExportOutputText(text(export_base), text(output_base)); });
}

PYRLE_API int32_t ExportJobOutputText(void) {
    return guarded("ExportJobOutputText", []() -> int32_t { return pyrle::ExportJobOutputText(); });
}

PYRLE_API void SaveOutputAs(int32_t, int32_t, const char* target_base, const char* source_base, int32_t copy) {
    guarded("SaveOutputAs", [&] { pyrle::SaveOutputAs(text(target_base), text(source_base), copy); });
}

PYRLE_API void CopyOutputFile(const char* source_path, const char* target_path) {
    guarded("CopyOutputFile", [&] {
        if (text(source_path).empty() || text(target_path).empty()) return;
        const std::string source = pyrle::JobFolderPath(text(source_path));
        if (source.empty()) return;
        const std::string target = pyrle::JobFolderPath(text(target_path));
        if (target.empty()) return;
        pyrle::CopyOutputFile(source, target);
    });
}

PYRLE_API void CopySelectionToClipboard(int32_t window, int32_t as_bitmap) {
    guarded("CopySelectionToClipboard", [&] { pyrle::CopySelectionToClipboard(window, as_bitmap); });
}

}  // extern "C"
