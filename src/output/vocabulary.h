// Vocabularies: the texts the report pages print in the user's language, read
// from the language folder into the fixed-width text areas of VOCTXT.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "data/voctxt.h"

namespace pyrle {

struct VocEntry {
    std::string_view name;  // 8 characters, blank-padded
    VocLayout groups;
};

constexpr int VocabularyCount = 15;
// The vocabularies the engine knows; the engine loads "B_BVOC", "B_BVOS" and "B_BVOD".
const std::array<VocEntry, VocabularyCount>& vocabularyTable();
// The entry whose name equals name over 8 characters, blank-padded; nullptr when none.
const VocEntry* findVocabulary(std::string_view name);

// Loads a vocabulary of the current language (the English file when the
// language has none) into area, line by line at the widths of its groups.
// location: its first three characters are the file type, "LAN". A name not in
// the table, or a file that cannot be opened, leaves area untouched; texts
// that a short file does not reach are blanked and the host is told once per
// file and run. Nothing is written past the end of area.
void VOCLOD(std::string_view name, std::string_view location, std::span<char> area);
// Start of a run: every vocabulary is read afresh.
void ResetVocabulariesRun();

// A unit without tubesheets names the body flanges, gaskets and bolting of its
// heads (components 17, 18, 31, 32, 101, 102, 107, 108) with the head-cylinder
// names stored at 203 to 210.
inline constexpr int HeadNamedComponents[8] = {17, 18, 31, 32, 101, 102, 107, 108};
inline constexpr int FirstHeadName = 203;

// True when every name of the swap lies inside the vocabulary's area.
constexpr bool holdsHeadNames(const VocLayout& l) {
    const std::int64_t width = l[ComponentNameGroup - 1].width;
    for (int i = 0; i < 8; ++i) {
        const std::int64_t to = vocOffset(l, ComponentNameGroup, HeadNamedComponents[i]);
        const std::int64_t from = vocOffset(l, ComponentNameGroup, FirstHeadName + i);
        if (to < 1 || from < 1 || to - 1 + width > vocChars(l) || from - 1 + width > vocChars(l)) return false;
    }
    return true;
}

template <const VocLayout& L>
void UseHeadComponentNames(VocArea<L>& vocabulary) {
    static_assert(holdsHeadNames(L), "the vocabulary has no head-cylinder names");
    struct Move {
        std::size_t to, from;  // from 0
    };
    static constexpr std::size_t Width = static_cast<std::size_t>(L[ComponentNameGroup - 1].width);
    // Fixed offsets: the copies cannot reach outside the area.
    static constexpr std::array<Move, 8> Moves = [] {
        std::array<Move, 8> m{};
        for (std::size_t i = 0; i < m.size(); ++i)
            m[i] = {static_cast<std::size_t>(vocOffset(L, ComponentNameGroup, HeadNamedComponents[i]) - 1),
                    static_cast<std::size_t>(vocOffset(L, ComponentNameGroup, FirstHeadName + static_cast<int>(i)) - 1)};
        return m;
    }();
    for (const Move& m : Moves) std::memcpy(vocabulary.area.c + m.to, vocabulary.area.c + m.from, Width);
}

}  // namespace pyrle
