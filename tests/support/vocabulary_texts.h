// Vocabulary texts for page tests: an entry of a loaded vocabulary set to a
// text, blank-padded to its group's width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/text.h"
#include "data/voctxt.h"

namespace pyrle::test {

inline void setVoc(int group, std::int64_t entry, std::string_view text) {
    const std::int64_t at = vocOffset(BVOS_LAYOUT, group, entry);
    setPadded(VOCTXT.BVOS.area.c + at - 1, static_cast<std::size_t>(BVOS_LAYOUT[group - 1].width), text);
}

inline void setVocD(int group, std::int64_t entry, std::string_view text) {
    const std::int64_t at = vocOffset(BVOD_LAYOUT, group, entry);
    setPadded(VOCTXT.BVOD.area.c + at - 1, static_cast<std::size_t>(BVOD_LAYOUT[group - 1].width), text);
}

}  // namespace pyrle::test
