#include "reports/summaries/thickness_support.h"

#include <cmath>
#include <span>

#include "data/master.h"
#include "data/outrec.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "services/property.h"

namespace pyrle::thickness {

namespace {

constexpr int Voc80 = 1;
constexpr int Voc24 = 3;
constexpr int Voc4 = 5;
constexpr std::int64_t RadiographyBase = 19;

std::string firstFour(std::string_view text) { return std::string(text.substr(0, 4)); }

std::string radiographyEntry(std::int64_t entry) {
    const std::string_view t = VOCTXT.BVOS.text(Voc24, entry);
    return t.empty() ? std::string("-") : firstFour(t);
}

}  // namespace

float word(int w, int r) { return COMPRSLT.A(w, r); }

float master(std::int64_t component, int column) {
    if (component < 1 || component > MASTARR.rows()) return 0.0f;
    return MASTARR(component, column);
}

bool codeIs(float value, std::int64_t n) { return std::isfinite(value) && wholePart(value) == n; }

bool outsideBasis() { return codeIs(word(47, 1), 1); }
bool clad(std::int64_t component) { return master(component, 25) > 0.0f; }
bool fullCladdingMethod() { return codeIs(cells::CladdingInThickness(), 2); }

std::string radiographyText(float code) {
    // A code with no value names no word rather than the "no radiography" one.
    if (!std::isfinite(code)) return "-";
    return radiographyEntry(RadiographyBase + wholePart(code));
}

std::string tubeRadiographyText() { return radiographyEntry(RadiographyBase); }

std::string aboveMawpNote() { return firstFour(VOCTXT.BVOS.text(Voc80, 54)); }
std::string negativeValueNote() { return firstFour(VOCTXT.BVOS.text(Voc80, 32)); }
std::string claddingMethodText() { return firstFour(VOCTXT.BVOS.text(Voc4, fullCladdingMethod() ? 13 : 14)); }

std::string cladSpec(const ThicknessFrame& frame) {
    const std::string_view s = frame.cladSpec;
    return s.find_first_not_of(' ') == std::string_view::npos ? std::string("-") : std::string(s);
}

std::string materialName(float material) { return MaterialName(material); }

PageRecord::PageRecord(std::string_view mode, std::string_view code) : mode_(mode), code_(code) {}

const char* PageRecord::control() {
    const char* c = started_ ? "6" : "5";
    started_ = true;
    return c;
}

PageRecord& PageRecord::text(std::string_view fieldCode, std::string_view text) {
    OUTL03(99, control(), OUTREC.field, fieldCode, text);
    return *this;
}

PageRecord& PageRecord::value(std::string_view fieldCode, float v) {
    OUTL02(99, control(), OUTREC.field, OutItem(fieldCode, v));
    return *this;
}

PageRecord& PageRecord::value(std::string_view fieldCode, float v, std::string_view unitCode) {
    OUTL03(99, control(), OUTREC.field, OutItem(fieldCode, v), unitCode);
    return *this;
}

PageRecord& PageRecord::unit(std::string_view unitCode) {
    OUTL02(99, control(), OUTREC.field, unitCode);
    return *this;
}

PageRecord& PageRecord::positiveOrDash(std::string_view fieldCode, float v, std::string_view unitCode) {
    if (v > 0.0f) return value(fieldCode, v, unitCode);
    return text("W00L01", "-");
}

void PageRecord::emit() {
    // A record of no fields still goes out as an empty record.
    if (!started_) OUTL01(99, control(), OUTREC.field);
    B_MSGCOD(mode_, code_, OUTREC.field.view(), OUTREC.second.view(), std::span<char>(OUTREC.reply.c, 1));
}

}  // namespace pyrle::thickness
