// The field-record builder of the tubesheet section's page writers: each call
// appends one field (or a value and its unit label) to the field line of
// OUTREC; emit hands the record to the page emitter under its record code.
#pragma once

#include <cstdint>
#include <string_view>

namespace pyrle {

// The three loaded vocabularies.
enum class Vocabulary { BVOC, BVOS, BVOD };

// The text of entry `entry` of group `group` at the group's full width;
// empty when the vocabulary has no such entry.
std::string_view vocabularyText(Vocabulary vocabulary, int group, std::int64_t entry);

// The component name of the tubesheet pages (group 6 of B_BVOS); empty for a
// component outside 1 to 210.
std::string_view componentName(std::int64_t component);

// True when a value may be printed: a number and, where the page asks it,
// above 0. A value that is not a number never prints as one.
bool printable(float value);

class TsRecord {
public:
    // Starts an empty record (control "5": whatever the field line held, such
    // as the heading fields of B_PAGHDR, is dropped); every later field is
    // appended (control "6").
    explicit TsRecord(std::string_view mode);

    // A numeric field (E, F, G, H kinds) with its 4-byte real. A value that
    // is not a number prints "-" (W00L01) in its place.
    TsRecord& value(std::string_view code, float v);
    // A value followed by its unit-label field (D code), e.g.
    // valueWithUnit("E00A4100", t, "D00L01"); "-" alone (W00L01) in place of
    // both when the value is not a number.
    TsRecord& valueWithUnit(std::string_view code, float v, std::string_view unitCode);
    // The value when `applies` (and it is a number), else "-" (W00L01).
    TsRecord& valueOrDash(std::string_view code, float v, bool applies);
    // The value and its unit label when `applies` (and it is a number), else
    // "-" (W00L01) in place of both.
    TsRecord& valueWithUnitOrDash(std::string_view code, float v, std::string_view unitCode, bool applies);
    // A unit-label field alone (D code).
    TsRecord& unit(std::string_view unitCode);
    // A whole-number field (I or N kinds).
    TsRecord& integer(std::string_view code, std::int64_t v);
    // A text field (W or C code) read at the code's full width: a shorter
    // text is blank-padded, a longer one cut; characters 3, 25 and NUL
    // inside it become blanks so that no text ends a field or the record.
    TsRecord& text(std::string_view code, std::string_view t);
    // A vocabulary text at the field's full width.
    TsRecord& vocabulary(std::string_view code, Vocabulary vocabulary, int group, std::int64_t entry);
    // The component name (W00L24, group 6 of B_BVOS).
    TsRecord& componentName(std::int64_t component);
    // "-" in a one-character text field (W00L01).
    TsRecord& dash();
    // The verdict of a check |stress| <= allowable in an 11-character text
    // field: "OK", "FAIL", or "not checked" when the check cannot be made (an
    // allowable of 0 or less, or either value not a number).
    TsRecord& verdict(float stress, float allowable);

    // Hands the record to B_MSGCOD under the 8-character record code with the
    // second line of OUTREC; the reply lands in OUTREC.reply.
    void emit(std::string_view recordCode);

private:
    void append(std::string_view code, float v);
    void appendText(std::string_view code, std::string_view t);
    const char* control();

    std::string_view mode_;
    bool started_ = false;
};

// The tubesheet extended as a flange, pair position p of TSSIDEV: its forces,
// gasket values and thicknesses (B_EN0073) and its moment (B_EN0074), the
// required hr against the extension built, the plate `component` (11 front,
// 12 rear) less its allowances. The writers page them each their own way.
void emitExtensionForces(std::string_view mode, std::int64_t p);
void emitExtensionMoment(std::string_view mode, std::int64_t p, std::int64_t component);
// The extension of tubesheet `component` as built: its plate less both
// allowances; 0 when no plate is set.
float extensionBuilt(std::int64_t component);

// True when the mode begins with "D" (the pages that only a report writes).
inline bool reportMode(std::string_view mode) { return !mode.empty() && mode.front() == 'D'; }

}  // namespace pyrle
