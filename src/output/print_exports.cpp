// Printing and the page display as the host calls them. Nothing thrown crosses
// into the host.
#include <string>
#include <string_view>

#include "output/drawings.h"
#include "output/page_display.h"
#include "output/printing.h"
#include "platform/guarded.h"
#include "pyrle/engine.h"

using pyrle::HostText;

extern "C" {

// Only a silent of exactly 1 is quiet printing; another nonzero value prints with the host's own
// page range and copies. The window and module arguments are accepted for the host's sake and not
// used.
PYRLE_API int32_t PrintOutputFile(int64_t /*owner_window*/, int64_t /*module*/, const char* report_path,
                                  int32_t silent) {
    return pyrle::Guarded("PrintOutputFile", 0, [&]() -> int32_t {
        const std::string report = pyrle::JobFolderPath(HostText(report_path));
        if (report.empty()) return 0;
        return pyrle::PrintOutputFile(report, silent == 1);
    });
}

PYRLE_API void SetPrintFontMode(int32_t mode) { pyrle::SetPrintFontMode(mode); }

// The range test comes before the cast, since the cast alone would cut 416 down to 160 and take it
// for a lead byte.
PYRLE_API int32_t IsDoubleByteLead(int32_t character) {
    return character >= 0 && character < 256 && pyrle::IsDoubleByteLead(static_cast<unsigned char>(character)) ? 1 : 0;
}

// Values outside 0 to 255 answer 0 before narrowing, so 304 is not mistaken for the digit '0',
// which is 48.
PYRLE_API int32_t IsNumberChar(int32_t character) {
    return character >= 0 && character < 256 && pyrle::IsNumberChar(static_cast<char>(character)) ? 1 : 0;
}

// A path that resolves to nothing answers 0 before the display is touched.
PYRLE_API int32_t OpenPageDisplay(int64_t window, const char* report_path) {
    return pyrle::Guarded("OpenPageDisplay", 0, [&]() -> int32_t {
        const std::string report = pyrle::JobFolderPath(HostText(report_path));
        if (report.empty()) return 0;
        return pyrle::OpenPageDisplay(window, report);
    });
}

// Failure is -1 here, where the neighbouring calls use 0, so a host has to test this result
// differently from theirs.
PYRLE_API int32_t PaginateForPrint(const char* report_path) {
    return pyrle::Guarded("PaginateForPrint", -1, [&]() -> int32_t {
        const std::string report = pyrle::JobFolderPath(HostText(report_path));
        if (report.empty()) return -1;
        return pyrle::PaginateForPrint(report);
    });
}

PYRLE_API int32_t PaginateReportFile(int64_t window, const char* report_path) {
    return pyrle::Guarded("PaginateReportFile", 0, [&]() -> int32_t {
        const std::string report = pyrle::JobFolderPath(HostText(report_path));
        if (report.empty()) return 0;
        return pyrle::PaginateReportFile(window, report);
    });
}

// The sheet number goes through unchecked, so judging its range is left to the called function.
PYRLE_API int32_t PaintSheet(int64_t window, int32_t sheet) {
    return pyrle::Guarded("PaintSheet", 0, [&]() -> int32_t { return pyrle::PaintSheet(window, sheet); });
}

PYRLE_API int32_t CopySheetToClipboard(int64_t window, int32_t sheet) {
    return pyrle::Guarded("CopySheetToClipboard", 0,
                          [&]() -> int32_t { return pyrle::CopySheetToClipboard(window, sheet); });
}

}  // extern "C"
