// The host's services as the engine calls them. Each one goes to the table the
// host registered, or to a quiet stand-in when the host gives none.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pyrle/engine.h"

namespace pyrle {

void setHost(const PyrleHost* host);
const PyrleHost& hostTable();  // entries the host did not give are null

void hostTraceLevel(std::int64_t level);                        // [15]
void hostProgress(std::int64_t level, std::string_view text);   // [18]
bool hostProgressHeard();  // the host gave a progress service: progress text is worth forming
void hostAbort();                                               // [21]
// Whether hostAbort was called since the last clear: the run was stopped.
bool hostAborted();
void hostClearAborted();
void hostFileNotOpened(std::string_view path);                  // [25]
void hostOutputComplete();                                      // [29]
std::string hostUserDataDir();                                  // [33], at most 256 characters
std::string hostReportPath();  // the host's report output file for the run, else empty
std::int64_t hostFurtherDir(char* buffer, std::int64_t capacity);  // [35], the host's count
std::int64_t hostCodeYear();                                    // [39]
void hostMessage(std::string_view text);                        // [41], cut to 80 characters
std::int64_t hostSetting();                                     // [48]
void hostWriteLog(std::string_view text);                       // host log

// Input box: -1 cancelled, 0 confirmed, other values: show again. The stand-in
// cancels.
std::int64_t hostInputBox(const char* promptLines, std::int64_t lineLength, std::int64_t lineCount,
                          char* answer, std::int64_t answerLength);

}  // namespace pyrle

namespace pyrle {

// User-material dialog; the stand-in cancels (-1).
std::int64_t hostUserMaterialDialog(char* name, std::int64_t nameLength, std::int64_t material,
                                    const char* label1, std::int64_t length1, const char* label2,
                                    std::int64_t length2, const char* label3, std::int64_t length3,
                                    std::int64_t& result1, std::int64_t& result2, float& result3,
                                    float& result4, std::int64_t& result5);

// Rich-text report builder; the stand-in is not enabled and takes nothing.
bool hostRtfEnabled();
void hostRtfParse(const char* templatePath, const char* recordCode, const char* fields);
void hostRtfPageBreak();
void hostRtfComponentBreak();
void hostRtfTocBreak();
void hostRtfSectionStart(const char* name);
void hostRtfSectionEnd();

// Material libraries. Each answers false when the host has no such library; the
// caller then goes on as for "not available".
using MaterialPropFn = void (*)(float*, float*, float*, float*, std::int64_t*, float*, float*,
                                std::int64_t*, char*, std::int32_t);
enum class MaterialLibrary { Asme, En, Jis };
// Which material libraries the host lends: answers kept from one library never
// stand for another's.
std::array<std::uintptr_t, 3> hostMaterialLibraries();
bool hostMaterialProp(MaterialLibrary library, float& selector, float& mode, float& units,
                      float& currency, std::int64_t& material, float& temperature, float* values,
                      std::int64_t& status, char* text80);
bool hostAsmePrice(std::int64_t material, std::int64_t units, float& price);
bool hostAsmeSetDivision(float division);
// The library's external-pressure chart factor; false when the host has none.
// chart holds three values.
bool hostAsmeExternalChart(std::int64_t& material, float& temperature, float& yield, float& factorA,
                           float& factorB, float& modulus, float* chart, float& chartOverride,
                           std::int64_t& status);

}  // namespace pyrle

namespace pyrle {

// Printing and page display.
struct HostPrintSettings {
    std::string path;
    std::int32_t paper = 0;  // 0 A4, 1 Letter
    std::int32_t first = 1;
    std::int32_t last = 1000;
    std::int32_t copies = 1;
};
// The host's answer over the proposal in settings; false when the host declines.
bool hostPrintSettings(std::string_view reportPath, HostPrintSettings& settings);
// True when the host cancels the print job; the stand-in never does.
bool hostPrintCancel();
// The stand-in drops the picture.
void hostClipboardMetafile(std::int32_t mapMode, std::int32_t xExtent, std::int32_t yExtent,
                           const unsigned char* bits, std::int64_t length);
// Window surfaces. The stand-in lends none (false), so nothing is drawn; it
// shows no caret, paints nothing again, does not beep and gives no colour.
bool hostWindowSurfaceBegin(std::int64_t window, void*& cairoContext, std::int32_t& width,
                            std::int32_t& height);
void hostWindowSurfaceEnd(std::int64_t window, void* cairoContext);
enum class CaretAction : std::int32_t { Remove = 0, Make = 1, Show = 2, Move = 3 };
void hostWindowCaret(std::int64_t window, CaretAction action, std::int32_t x, std::int32_t y,
                     std::int32_t width, std::int32_t height);
void hostWindowInvalidate(std::int64_t window, std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom, bool erase);
void hostBeep();
enum class WindowColour : std::int32_t {
    ActiveCaption = 1, InactiveCaption = 2, ActiveCaptionText = 3, InactiveCaptionText = 4,
    Highlight = 5, HighlightText = 6
};
bool hostWindowColour(WindowColour which, std::uint32_t& colour);

}  // namespace pyrle
