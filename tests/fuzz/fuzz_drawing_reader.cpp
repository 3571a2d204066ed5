// Any bytes as a text drawing, a binary drawing, a Windows metafile and an
// enhanced metafile: each reader must return, load only what fits, and what it
// loads must draw and convert without reading outside it.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "output/drawings.h"
#include "output/pictures.h"
#include "platform/canvas.h"
#include "platform/canvas_metafile.h"
#include "platform/files.h"

namespace {

// One folder of its own per fuzzing process, removed when it ends.
std::string makeFolder() {
    std::string pattern = pyrle::files::tempFolder() + "pyrle_fuzz_XXXXXX";
    if (!::mkdtemp(pattern.data())) return pyrle::files::tempFolder();
    static std::string folder;
    folder = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return pattern + "/";
}

const std::string& folder() {
    static const std::string path = makeFolder();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pyrle;
    for (const char* type : {"RVD", "RFD", "WMF", "EMF"}) {
        const std::string path = folder() + "PICTURE." + type;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return 0;
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);

        PictureRecord record;
        for (const std::int64_t number : {1, 2}) {
            if (LoadPictureFile(record, path, number) != 1) continue;
            if (record.kind == PictureDrawing) {
                const DrawingState& d = record.drawing;
                if (d.count < 0 || static_cast<std::size_t>(d.count) > d.records.size()) __builtin_trap();
                canvas::MetafileCanvas mf;
                RenderDrawing(mf, d.records, d.count, d.pool, {9800, 4900}, {80, 100}, 1.5f);
                mf.finish();
            }
            canvas::RecordingCanvas dc;
            DrawPicture(record, dc, {0, 0, 640, 480});
            ReleasePicture(record);
        }
    }
    return 0;
}
