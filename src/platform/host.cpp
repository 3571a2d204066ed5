#include "platform/host.h"
#include "platform/said.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace pyrle {

namespace {

PyrleHost g_host{};
std::uint64_t g_said = 0;

}  // namespace

void noteSaid() { ++g_said; }
std::uint64_t saidCount() { return g_said; }

void setHost(const PyrleHost* host) {
    g_host = PyrleHost{};
    if (host == nullptr || host->size < sizeof(std::size_t)) return;
    // Entries past the host's size hold whatever followed its table: leave them null.
    std::memcpy(&g_host, host, std::min(host->size, sizeof(PyrleHost)));
    g_host.size = sizeof(PyrleHost);
}

const PyrleHost& hostTable() { return g_host; }

void hostTraceLevel(std::int64_t level) {
    if (g_host.trace_level) g_host.trace_level(level);
}

void hostProgress(std::int64_t level, std::string_view text) {
    if (g_host.progress) g_host.progress(level, text.data(), static_cast<std::int64_t>(text.size()));
}

bool hostProgressHeard() { return g_host.progress != nullptr; }

namespace {
bool g_aborted = false;
}  // namespace

bool hostAborted() { return g_aborted; }

void hostClearAborted() { g_aborted = false; }

void hostAbort() {
    g_aborted = true;
    noteSaid();
    if (g_host.abort_run) g_host.abort_run();
}

void hostFileNotOpened(std::string_view path) {
    noteSaid();
    if (g_host.file_not_opened) {
        const std::string p(path);
        g_host.file_not_opened(p.c_str(), static_cast<std::int64_t>(p.size()));
    }
}

void hostOutputComplete() {
    if (g_host.output_complete) g_host.output_complete();
}

std::string hostUserDataDir() {
    if (!g_host.user_data_dir) return {};
    char buffer[257] = {};
    std::int64_t n = g_host.user_data_dir(buffer, 256);
    // A count outside the buffer is taken as far as the buffer goes.
    n = std::clamp<std::int64_t>(n, 0, 256);
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string hostReportPath() {
    if (!g_host.report_path) return {};
    char buffer[4096];
    const std::int64_t n = g_host.report_path(buffer, sizeof buffer);
    // A path longer than the buffer would name another file: none is taken.
    if (n <= 0 || n > static_cast<std::int64_t>(sizeof buffer)) return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::int64_t hostFurtherDir(char* buffer, std::int64_t capacity) {
    if (!g_host.further_dir) return 0;
    return g_host.further_dir(buffer, capacity);
}

std::int64_t hostCodeYear() { return g_host.code_year ? g_host.code_year() : 0; }

void hostMessage(std::string_view text) {
    noteSaid();
    if (!g_host.message) return;
    char line[81];
    const std::size_t n = std::min<std::size_t>(text.size(), 80);
    if (n > 0) std::memcpy(line, text.data(), n);
    line[n] = '\0';
    g_host.message(line);
}

std::int64_t hostSetting() { return g_host.host_setting ? g_host.host_setting() : 0; }

void hostWriteLog(std::string_view text) {
    noteSaid();
    if (g_host.write_log) {
        const std::string t(text);
        g_host.write_log(t.c_str());
    }
}

std::int64_t hostInputBox(const char* promptLines, std::int64_t lineLength, std::int64_t lineCount,
                          char* answer, std::int64_t answerLength) {
    noteSaid();
    if (!g_host.input_box) return -1;
    return g_host.input_box(promptLines, lineLength, lineCount, answer, answerLength);
}

}  // namespace pyrle

namespace pyrle {

std::int64_t hostUserMaterialDialog(char* name, std::int64_t nameLength, std::int64_t material,
                                    const char* label1, std::int64_t length1, const char* label2,
                                    std::int64_t length2, const char* label3, std::int64_t length3,
                                    std::int64_t& result1, std::int64_t& result2, float& result3,
                                    float& result4, std::int64_t& result5) {
    noteSaid();
    if (!g_host.user_material_dialog) return -1;
    return g_host.user_material_dialog(name, nameLength, material, label1, length1, label2, length2,
                                       label3, length3, &result1, &result2, &result3, &result4,
                                       &result5);
}

bool hostRtfEnabled() { return g_host.rtf_is_enabled && g_host.rtf_is_enabled() != 0; }
void hostRtfParse(const char* templatePath, const char* recordCode, const char* fields) {
    if (g_host.rtf_parse) g_host.rtf_parse(templatePath, recordCode, fields);
}
void hostRtfPageBreak() {
    if (g_host.rtf_page_break) g_host.rtf_page_break();
}
void hostRtfComponentBreak() {
    if (g_host.rtf_component_break) g_host.rtf_component_break();
}
void hostRtfTocBreak() {
    if (g_host.rtf_toc_break) g_host.rtf_toc_break();
}
void hostRtfSectionStart(const char* name) {
    if (g_host.rtf_section_start) g_host.rtf_section_start(name);
}
void hostRtfSectionEnd() {
    if (g_host.rtf_section_end) g_host.rtf_section_end();
}

std::array<std::uintptr_t, 3> hostMaterialLibraries() {
    const auto id = [](MaterialPropFn fn) { return reinterpret_cast<std::uintptr_t>(fn); };
    return {id(g_host.asmemat_prop), id(g_host.enmat_prop), id(g_host.jismat_prop)};
}

bool hostMaterialProp(MaterialLibrary library, float& selector, float& mode, float& units,
                      float& currency, std::int64_t& material, float& temperature, float* values,
                      std::int64_t& status, char* text80) {
    MaterialPropFn fn = library == MaterialLibrary::Asme ? g_host.asmemat_prop
                        : library == MaterialLibrary::En ? g_host.enmat_prop
                                                         : g_host.jismat_prop;
    if (!fn) return false;
    fn(&selector, &mode, &units, &currency, &material, &temperature, values, &status, text80, 4);
    return true;
}

bool hostAsmePrice(std::int64_t material, std::int64_t units, float& price) {
    if (!g_host.asmemat_price) return false;
    price = g_host.asmemat_price(&material, &units);
    return true;
}

bool hostAsmeSetDivision(float division) {
    if (!g_host.asmemat_set_division) return false;
    g_host.asmemat_set_division(&division);
    return true;
}

bool hostAsmeExternalChart(std::int64_t& material, float& temperature, float& yield, float& factorA,
                           float& factorB, float& modulus, float* chart, float& chartOverride,
                           std::int64_t& status) {
    if (!g_host.asmemat_epchr) return false;
    g_host.asmemat_epchr(&material, &temperature, &yield, &factorA, &factorB, &modulus, chart, &chartOverride,
                         &status);
    return true;
}

}  // namespace pyrle

namespace pyrle {

bool hostPrintSettings(std::string_view reportPath, HostPrintSettings& settings) {
    if (!g_host.print_settings) return true;
    constexpr std::int32_t Capacity = 4096;
    std::string buffer(Capacity, '\0');
    const std::size_t n = std::min<std::size_t>(settings.path.size(), Capacity - 1);
    std::memcpy(buffer.data(), settings.path.data(), n);
    const std::string report(reportPath);
    std::int32_t paper = settings.paper, first = settings.first, last = settings.last, copies = settings.copies;
    if (g_host.print_settings(report.c_str(), buffer.data(), Capacity, &paper, &first, &last, &copies) != 1)
        return false;
    buffer[Capacity - 1] = '\0';
    settings.path = buffer.c_str();
    settings.paper = paper;
    settings.first = first;
    settings.last = last;
    settings.copies = copies;
    return true;
}

bool hostPrintCancel() { return g_host.print_cancel && g_host.print_cancel() != 0; }

void hostClipboardMetafile(std::int32_t mapMode, std::int32_t xExtent, std::int32_t yExtent,
                           const unsigned char* bits, std::int64_t length) {
    if (g_host.clipboard_metafile) g_host.clipboard_metafile(mapMode, xExtent, yExtent, bits, length);
}

bool hostWindowSurfaceBegin(std::int64_t window, void*& cairoContext, std::int32_t& width,
                            std::int32_t& height) {
    cairoContext = nullptr;
    width = height = 0;
    if (!g_host.window_surface_begin) return false;
    if (g_host.window_surface_begin(window, &cairoContext, &width, &height) != 1 || cairoContext == nullptr) {
        cairoContext = nullptr;
        return false;
    }
    return true;
}

void hostWindowSurfaceEnd(std::int64_t window, void* cairoContext) {
    if (g_host.window_surface_end) g_host.window_surface_end(window, cairoContext);
}

void hostWindowCaret(std::int64_t window, CaretAction action, std::int32_t x, std::int32_t y,
                     std::int32_t width, std::int32_t height) {
    if (g_host.window_caret) g_host.window_caret(window, static_cast<std::int32_t>(action), x, y, width, height);
}

void hostWindowInvalidate(std::int64_t window, std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom, bool erase) {
    if (g_host.window_invalidate) g_host.window_invalidate(window, left, top, right, bottom, erase ? 1 : 0);
}

void hostBeep() {
    if (g_host.beep) g_host.beep();
}

bool hostWindowColour(WindowColour which, std::uint32_t& colour) {
    if (!g_host.window_colour) return false;
    std::uint32_t given = 0;
    if (g_host.window_colour(static_cast<std::int32_t>(which), &given) != 1) return false;
    colour = given & 0xFFFFFFu;
    return true;
}

}  // namespace pyrle
