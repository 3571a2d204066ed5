// The drawing, metafile and plain-text operations as the host calls them.
// Nothing thrown crosses into the host.
#include <string>
#include <string_view>

#include "output/drawings.h"
#include "output/pictures.h"
#include "platform/guarded.h"
#include "pyrle/engine.h"

using pyrle::HostText;

extern "C" {

PYRLE_API void ConvertDrawingToBinary(const char* name) {
    pyrle::Guarded("ConvertDrawingToBinary", [&] { pyrle::ConvertDrawingToBinary(HostText(name)); });
}

PYRLE_API void WriteDrawingFile(const char* input_name, const char* output_name, const char* title) {
    pyrle::Guarded("WriteDrawingFile",
                   [&] { pyrle::WriteDrawingFile(HostText(input_name), HostText(output_name), HostText(title)); });
}

PYRLE_API void WrapFileAsDrawing(const char* file_name, const char* output_name, const char* title) {
    pyrle::Guarded("WrapFileAsDrawing",
                   [&] { pyrle::WrapFileAsDrawing(HostText(file_name), HostText(output_name), HostText(title)); });
}

PYRLE_API void ConvertDrawingToMetafile(const char* drawing_name, const char* metafile_name, int32_t width,
                                        int32_t height) {
    pyrle::Guarded("ConvertDrawingToMetafile", [&] {
        pyrle::ConvertDrawingToMetafile(HostText(drawing_name), HostText(metafile_name), width, height);
    });
}

PYRLE_API int32_t WriteOutputText(const char* report_path, const char* export_path) {
    return pyrle::Guarded("WriteOutputText", 0, [&]() -> int32_t {
        const std::string report = pyrle::JobFolderPath(HostText(report_path));
        if (report.empty()) return 0;
        const std::string out = pyrle::JobFolderPath(HostText(export_path));
        if (out.empty()) return 0;
        return pyrle::WriteOutputText(report, out);
    });
}

PYRLE_API int32_t ExportOutputText(const char* export_base, const char* output_base) {
    return pyrle::Guarded("ExportOutputText", 0, [&]() -> int32_t {
        return pyrle::ExportOutputText(HostText(export_base), HostText(output_base));
    });
}

PYRLE_API int32_t ExportJobOutputText(void) {
    return pyrle::Guarded("ExportJobOutputText", 0, []() -> int32_t { return pyrle::ExportJobOutputText(); });
}

PYRLE_API void SaveOutputAs(int32_t, int32_t, const char* target_base, const char* source_base, int32_t copy) {
    pyrle::Guarded("SaveOutputAs", [&] { pyrle::SaveOutputAs(HostText(target_base), HostText(source_base), copy); });
}

PYRLE_API void CopyOutputFile(const char* source_path, const char* target_path) {
    pyrle::Guarded("CopyOutputFile", [&] {
        if (HostText(source_path).empty() || HostText(target_path).empty()) return;
        const std::string source = pyrle::JobFolderPath(HostText(source_path));
        if (source.empty()) return;
        const std::string target = pyrle::JobFolderPath(HostText(target_path));
        if (target.empty()) return;
        pyrle::CopyOutputFile(source, target);
    });
}

PYRLE_API void CopySelectionToClipboard(int32_t window, int32_t as_bitmap) {
    pyrle::Guarded("CopySelectionToClipboard", [&] { pyrle::CopySelectionToClipboard(window, as_bitmap); });
}

}  // extern "C"
