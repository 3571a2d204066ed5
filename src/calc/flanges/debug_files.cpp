#include "calc/flanges/debug_files.h"

#include <string>

#include "output/page_emitter.h"
#include "platform/files.h"
#include "services/files_service.h"

namespace pyrle {
namespace {

struct DebugState {
    bool open = false;
    bool failed = false;
};
DebugState g_spfl;
DebugState g_floa;

DebugState& state(FlangeDebugFile file) { return file == FlangeDebugFile::Spfl ? g_spfl : g_floa; }
std::string_view stem(FlangeDebugFile file) { return file == FlangeDebugFile::Spfl ? "SPFL" : "FLOA"; }

}  // namespace

bool FlangeDebugLine(FlangeDebugFile file, std::string_view line) {
    DebugState& s = state(file);
    if (s.failed) return false;
    const auto unit = static_cast<std::int64_t>(file);
    const std::string path = ScratchPathNamed(stem(file));
    if (!s.open) {
        files::OpenSpec spec;
        spec.form = files::Form::Formatted;
        spec.access = files::Access::Sequential;
        // A fresh file that stays for the host to read: an earlier run's copy goes
        // first, and the new one is created without following a link.
        spec.status = files::Status::Unknown;
        spec.noLinks = true;
        files::remove(path);
        s.open = files::open(unit, path, spec) == 0;
    }
    if (s.open && files::writeLine(unit, line)) return true;
    s.failed = true;
    ReportFileFailureOnce("Debug file not written: ", path.substr(path.find_last_of("\\/") + 1));
    return false;
}

void ResetFlangeDebugFiles() {
    for (FlangeDebugFile file : {FlangeDebugFile::Spfl, FlangeDebugFile::Floa}) {
        DebugState& s = state(file);
        if (s.open) files::close(static_cast<std::int64_t>(file));
        s = DebugState{};
    }
}

}  // namespace pyrle
