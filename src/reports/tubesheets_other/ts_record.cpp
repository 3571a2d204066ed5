#include "reports/shared/ts_record.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "data/master.h"
#include "data/outrec.h"
#include "data/tubesheet_report_records.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/shared/verdict.h"

namespace pyrle {

namespace {

// Width from characters 5 to 8 of a text code ("W00L65" is 65); 0 when none.
std::size_t codeWidth(std::string_view code) {
    std::size_t w = 0;
    for (std::size_t i = 4; i < code.size() && i < 8; ++i) {
        if (code[i] < '0' || code[i] > '9') break;
        w = w * 10 + static_cast<std::size_t>(code[i] - '0');
    }
    return w;
}

}  // namespace

std::string_view vocabularyText(Vocabulary vocabulary, int group, std::int64_t entry) {
    switch (vocabulary) {
        case Vocabulary::BVOC: return VOCTXT.BVOC.text(group, entry);
        case Vocabulary::BVOS: return VOCTXT.BVOS.text(group, entry);
        case Vocabulary::BVOD: return VOCTXT.BVOD.text(group, entry);
    }
    return {};
}

std::string_view componentName(std::int64_t component) {
    return VOCTXT.BVOS.text(ComponentNameGroup, component);
}

bool printable(float value) { return !std::isnan(value); }

TsRecord::TsRecord(std::string_view mode) : mode_(mode) {}

const char* TsRecord::control() {
    if (started_) return "6";
    started_ = true;
    return "5";
}

void TsRecord::append(std::string_view code, float v) { OUTL02(99, control(), OUTREC.field, OutItem(code, v)); }

void TsRecord::appendText(std::string_view code, std::string_view t) {
    const std::size_t width = codeWidth(code);
    std::string padded(t.substr(0, width > 0 ? std::min(width, t.size()) : t.size()));
    if (width > padded.size()) padded.append(width - padded.size(), ' ');
    for (char& ch : padded)
        if (ch == FieldSeparator || ch == RecordEnd || ch == '\0') ch = ' ';
    OUTL03(99, control(), OUTREC.field, code, OutItem(std::string_view(padded)));
}

TsRecord& TsRecord::value(std::string_view code, float v) {
    if (!printable(v)) return dash();
    append(code, v);
    return *this;
}

TsRecord& TsRecord::valueWithUnit(std::string_view code, float v, std::string_view unitCode) {
    if (!printable(v)) return dash();
    append(code, v);
    return unit(unitCode);
}

TsRecord& TsRecord::valueOrDash(std::string_view code, float v, bool applies) {
    if (!applies) return dash();
    return value(code, v);
}

TsRecord& TsRecord::valueWithUnitOrDash(std::string_view code, float v, std::string_view unitCode, bool applies) {
    if (!applies) return dash();
    return valueWithUnit(code, v, unitCode);
}

TsRecord& TsRecord::unit(std::string_view unitCode) {
    OUTL02(99, control(), OUTREC.field, OutItem(unitCode));
    return *this;
}

TsRecord& TsRecord::integer(std::string_view code, std::int64_t v) {
    OUTL02(99, control(), OUTREC.field, OutItem(code, v));
    return *this;
}

TsRecord& TsRecord::text(std::string_view code, std::string_view t) {
    appendText(code, t);
    return *this;
}

TsRecord& TsRecord::vocabulary(std::string_view code, Vocabulary vocabulary, int group, std::int64_t entry) {
    return text(code, vocabularyText(vocabulary, group, entry));
}

TsRecord& TsRecord::componentName(std::int64_t component) { return text("W00L24", pyrle::componentName(component)); }

TsRecord& TsRecord::dash() { return text("W00L01", "-"); }

TsRecord& TsRecord::verdict(float stress, float allowable) {
    if (std::isnan(stress) || std::isnan(allowable) || !(allowable > 0.0f)) return text("W00L11", "not checked");
    return text("W00L11", std::fabs(stress) <= allowable ? "OK" : "FAIL");
}

void TsRecord::emit(std::string_view recordCode) {
    // A record without a field still starts empty, never with what the line held.
    if (!started_) OUTL01(99, control(), OUTREC.field);
    B_MSGCOD(mode_, recordCode, OUTREC.field.view(), OUTREC.second.view(), std::span<char>(OUTREC.reply.c, 1));
}

void emitExtensionForces(std::string_view mode, std::int64_t p) {
    const auto v = [p](std::int64_t n) { return TSSIDEV.pair(n, p); };
    TsRecord r(mode);
    // P with the four SI places the moment took (1.6552, not 1.66), and the
    // diameters A, C, B, G to 0.0001 in (whole inches hid B 27.56 as 28), so
    // that Mo and K can be worked again from the page; K as the thicknesses
    // took it; b and the thicknesses to 0.01 mm (6.4 for 6.42 moved Mo 0.03 %).
    r.valueWithUnit("E00A2400", v(31), "D00L48")
        .valueWithUnit("E00A2200", v(33), "D00L11")
        .valueWithUnit("E00A0200", v(17), "D00L48")
        .valueWithUnit("E00A0200", v(19), "D00L48");
    for (std::int64_t n : {21, 3, 9, 1}) r.valueWithUnit("E00A4200", v(n), "D00L01");
    r.value("E00L2200", v(15))
        .valueWithUnitOrDash("E00A4200", v(43), "D00L01", v(43) > 0.0f)
        .valueWithUnit("E00A0100", v(35), "D00L55")
        .valueWithUnit("E00A8200", v(39), "D00L01")
        .value("E00L2200", v(41))
        .valueWithUnit("E00A8200", v(23), "D00L01")
        .valueWithUnit("E00A0000", v(37), "D00L39")
        .valueWithUnit("E00A8200", v(27), "D00L01");
    r.emit("B_EN0073");
}

float extensionBuilt(std::int64_t component) {
    const bool front = component != comp::RearTubesheet;
    const float plate = MASTARR(component, ZTKS);
    if (!(plate > 0.0f)) return 0.0f;
    const float allowances = front ? MASTARR(comp::ShellSideTubesheetData, ZDIMA) + MASTARR(comp::TubeSideTubesheetData, ZDIMA)
                                   : MASTARR(comp::ShellSideTubesheetData, ZDIMB) + MASTARR(comp::TubeSideTubesheetData, ZDIMB);
    return plate - std::max(allowances, 0.0f);
}

void emitExtensionMoment(std::string_view mode, std::int64_t p, std::int64_t component) {
    TsRecord r(mode);
    const float required = TSSIDEV.pair(29, p), built = extensionBuilt(component);
    r.valueWithUnit("E00A0000", TSSIDEV.pair(25, p), "D00L39").valueWithUnit("E00A8200", required, "D00L01");
    if (built > 0.0f) {
        r.valueWithUnit("E00A8200", built, "D00L01");
        r.text("W00L04", verdict::atLeast(built, required));
    } else {
        r.dash().text("W00L04", "-");
    }
    r.emit("B_EN0074");
}

}  // namespace pyrle
