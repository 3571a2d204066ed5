// What the moment, stress, second-part, thickness, closing and rigidity pages
// of the flange report share: their word readers, small field helpers and the
// values they keep from one report to the next within a run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "reports/nozzles_supports/flange_report.h"
#include "reports/shared/ts_record.h"

namespace pyrle::flange_report::pages {

constexpr int Voc80 = 1;  // B_BVOS group of the 80-character texts
constexpr int Voc24 = 3;  // the 24-character texts

// Word w of record r of the flange report record; 0 outside records 1 to 5.
float word(std::int64_t r, std::int64_t w);
// Word w of record r of the restored record (set A); 0 outside it.
float restored(std::int64_t r, std::int64_t w);
// Word n of the tubesheet hand-over record by the flange report's numbering.
// The inside floating head keeps words 45 to 92 and the loose-ring rigidity
// slots keep 107 to 112 (K_L, E and J, odd words slot 1, even slot 2); a
// number that names no kept value reads as 0.
float tsfxrs(int n);
// True when a calculation keeps a value for floating-head word n.
bool tsfxrsKept(int n);
// Input item n; 0 outside the items.
float item(int n);
// A Master Array cell; 0 outside the array.
float master(std::int64_t row, int column);
bool richText();
// Thickness of the second part: the backing ring's, both halves of a type-2 ring.
float secondPartThickness();
// The nearest whole number; 0 for a value that is not a number.
std::int64_t nearestWhole(float v);
// The 80-character name of a material, blank for none.
std::string materialName(float material);

// A stress or index above its limit; one that is no number counts as above.
inline bool above(float value, float limit) { return !(value <= limit); }

inline TsRecord& blank(TsRecord& r) { return r.text("W00L01", " "); }
inline TsRecord& mark(TsRecord& r) { return r.unit("S00L01-"); }
// The value with its unit when above 0, else "-".
inline TsRecord& positive(TsRecord& r, std::string_view code, float v, std::string_view unitCode) {
    return r.valueWithUnitOrDash(code, v, unitCode, v > 0.0f);
}
// An 80-character text of B_BVOS group 1 under a W code.
inline TsRecord& text80(TsRecord& r, std::string_view code, std::int64_t entry) {
    return r.vocabulary(code, Vocabulary::BVOS, Voc80, entry);
}

// The second part's title (group 3 text 36) and the title a page at step
// position `position` prints: the second part's from position 8 on.
std::string secondPartTitle();
std::string pageTitle(const Context& c);
// A moment in the report's unit: divided by the unit factor when it has one.
inline float moment(const Context& c, float v) { return c.unitFactor > 0.0f ? v / c.unitFactor : v; }

// The value s of the thickness page (the smaller of report word 4.4 and the
// second part's hand-over thickness), 0 until that page is written in this
// report; the closing pages set it back to 0.
float& thicknessSum();
// The row offset k of the second part's rigidity record, 0 until one is set.
std::int64_t& rowOffset();
// The rigidity record's save area (words 9 to 24) and flange-kind selector.
std::array<float, 16>& rigiditySaveArea();
std::int64_t& flangeKindSelector();

// Bolt-tightening values of the body flanges 17 to 23: thirty arrays of one
// entry per flange and the whole count printed with them. No calculation
// fills them yet, so the pages stay out; tests put values in.
struct BoltTightening {
    std::array<std::array<float, 30>, 7> arrays{};  // [row - 1][array - 1]
    std::array<std::int64_t, 7> count{};
};
BoltTightening& boltTightening();

// The mark text (4 characters) of a stored mark value: 1 "OK", 2 "FAIL", 3
// "-"; any other value "-".
std::string_view markText(float value);

}  // namespace pyrle::flange_report::pages

namespace pyrle {
// A run starts with none of the flange report's kept values: row offset,
// thickness value, rigidity save area, flange-kind selector, tightening table.
void ResetFlangeReportPages();
}  // namespace pyrle
