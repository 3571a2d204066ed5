// The weld-sketch label of a pad code: the sketches of the nozzle-weld figure of
// ASME Section VIII Division 1 (Figure UW-16.1), and the sketches for which the
// alternative nozzle check holds. Labels and the admissible list are those of the
// figure, compiled in.
#include <array>
#include <cstdint>
#include <string_view>

#include "calc/nozzles/reinforcement.h"
#include "data/whole.h"

namespace pyrle {

namespace {

// Label by pad code 0 to 15.
constexpr std::array<std::string_view, 16> kLabels = {
    "(c)", "(c)", "(a)", "(a)", "(b)", "(a-1)", "(a-1)(c)", "(c)",
    "(d)", "(e)", "(h)", "(i)", "(j)",  "(k)",   "(q)",      "(s)",
};

constexpr std::array<std::string_view, 12> kAdmissible = {
    "(a)", "(b)", "(c)", "(d)", "(e)", "(f-1)", "(f-2)", "(f-3)", "(f-4)", "(g)", "(x-1)", "(y-1)",
};

// Kept between calls, as the label of the last known pad code.
Text<8> label_ = [] {
    Text<8> t;
    t.blank();
    return t;
}();

}  // namespace

void B_NZWSKT(float k, Text<8>& label, std::int64_t mode, std::int64_t& admissible) {
    const std::int64_t code = wholePart(k);
    const bool known = code >= 0 && code < static_cast<std::int64_t>(kLabels.size());
    if (known) label_.set(kLabels[static_cast<std::size_t>(code)]);
    label = label_;
    if (mode != 1) return;
    // A pad code without a sketch names no weld detail the check may take.
    admissible = 0;
    if (!known) return;
    Text<8> entry;
    for (const std::string_view a : kAdmissible) {
        entry.set(a);
        if (entry.view() == label_.view()) admissible = 1;
    }
}

void ResetWeldSketchLabel() { label_.blank(); }

}  // namespace pyrle
