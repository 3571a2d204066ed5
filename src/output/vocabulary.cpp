#include "output/vocabulary.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data/run.h"
#include "data/text.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "platform/said.h"
#include "services/files_service.h"
#include "services/system_services.h"
#include "services/utilities.h"

namespace pyrle {

namespace {

constexpr VocLayout G(std::initializer_list<VocGroup> groups) {
    VocLayout l{};
    std::size_t k = 0;
    for (const VocGroup& g : groups) l[k++] = g;
    return l;
}

const std::array<VocEntry, VocabularyCount> TABLE = {{
    {"A_VOCAB ", G({{100, 40}, {200, 20}, {50, 12}, {50, 8}, {300, 80}})},
    {"B_BVCOMP", G({{140, 80}})},
    {"B_BVOC  ", BVOC_LAYOUT},
    {"B_BVOD  ", BVOD_LAYOUT},
    {"B_BVOS  ", BVOS_LAYOUT},
    {"B_BVOW  ", G({{1000, 80}})},
    {"C_VOCAB ", G({{200, 80}, {50, 24}, {50, 16}})},
    {"H_HVOW  ", G({{1000, 80}})},
    {"H_VOCAB ", G({{25, 40}, {90, 20}, {50, 12}, {50, 8}, {50, 80}})},
    {"N_VOCAB ", G({{50, 80}, {100, 60}, {50, 24}, {25, 16}})},
    {"P_VOCAB ", G({{100, 40}, {100, 16}, {150, 80}})},
    {"Q_VOCAB ", G({{100, 80}, {150, 24}})},
    {"R_VOCAB ", G({{25, 80}, {80, 40}, {225, 16}})},
    {"V_VOCAB ", G({{50, 80}, {150, 24}})},
    {"J_VOCAB ", G({{350, 32}, {10, 80}})},
}};

constexpr std::size_t LineWidth = 80;

// A vocabulary is loaded by more than one section of a run; each is read once
// and its texts kept for the run. A load serves again only the same file (the
// vocabulary, its type, the language and the install folder) into the same
// area, and is kept only when it was read whole and said nothing. The area is
// written anew each time, as a fresh load would: sections change texts in it.
struct KeptVocabulary {
    const VocEntry* voc;
    std::string type, language, installDir;
    const char* area;
    std::vector<char> text;
};
std::vector<KeptVocabulary> gKeptVocabularies;

KeptVocabulary* keptVocabulary(const VocEntry* voc, std::string_view type, std::span<char> area) {
    for (KeptVocabulary& k : gKeptVocabularies) {
        if (k.voc == voc && k.type == type && k.language == LANGCD.run.view() &&
            k.installDir == PATHCM.installDir.view() && k.area == area.data() && k.text.size() == area.size())
            return &k;
    }
    return nullptr;
}

}  // namespace

void ResetVocabulariesRun() { gKeptVocabularies.clear(); }

const std::array<VocEntry, VocabularyCount>& vocabularyTable() { return TABLE; }

const VocEntry* findVocabulary(std::string_view name) {
    char key[8];
    setPadded(key, 8, name);
    for (const VocEntry& e : TABLE)
        if (e.name == std::string_view(key, 8)) return &e;
    return nullptr;
}

void VOCLOD(std::string_view name, std::string_view location, std::span<char> area) {
    const VocEntry* voc = findVocabulary(name);
    if (!voc) return;

    const std::int64_t unit = RUNCTL.file(role::Vocabulary);
    const std::string_view type = location.substr(0, std::min<std::size_t>(3, location.size()));
    if (const KeptVocabulary* k = keptVocabulary(voc, type, area); k && !files::isOpen(unit)) {
        std::copy(k->text.begin(), k->text.end(), area.begin());
        return;
    }
    KeptVocabulary kept{voc, std::string(type), std::string(LANGCD.run.view()), std::string(PATHCM.installDir.view()),
                        area.data(), {}};
    const std::uint64_t said = saidCount();
    const std::string_view bare = trimRight(voc->name);
    std::int64_t status = 0;
    B_FILOPN(1, unit, bare, type, 1, 80, 0, "DFSEORZZ", status);
    if (status != 0) return;  // the file-open service has told the host

    const std::int64_t lines = vocLines(voc->groups);
    const std::int64_t areaSize = static_cast<std::int64_t>(area.size());
    std::int64_t p = 1;
    std::size_t g = 0;
    std::int64_t groupEnd = voc->groups[0].count;
    std::int64_t width = voc->groups[0].width;
    bool complete = true;
    std::string line;
    for (std::int64_t k = 1; k <= lines; ++k) {
        const files::Read r = complete ? files::readLine(unit, line) : files::Read::End;
        if (r == files::Read::End || r == files::Read::Error) complete = false;
        if (k > groupEnd) {
            if (++g >= voc->groups.size() || voc->groups[g].count == 0) break;
            width = voc->groups[g].width;
            groupEnd += voc->groups[g].count;
        }
        // Each line counts as 80 characters: a short one is blank-padded, a
        // long one cut; past the end of a short file the texts are blank.
        char text[LineWidth];
        setPadded(text, LineWidth, complete ? std::string_view(line) : std::string_view());
        if (p > areaSize) break;
        MOVEC(std::min(width, areaSize - p + 1), std::string_view(text, LineWidth), 1, area, p);
        p += width;
    }

    std::string opened = files::pathOf(unit);
    B_FILOPN(2, unit, bare, type, 1, 80, 0, "DFSEORZZ", status);
    if (!complete) {
        const std::size_t slash = opened.find_last_of('/');
        if (slash != std::string::npos) opened.erase(0, slash + 1);
        ReportFileFailureOnce("Vocabulary file incomplete: ", opened);
    }
    if (complete && status == 0 && saidCount() == said) {
        kept.text.assign(area.begin(), area.end());
        gKeptVocabularies.push_back(std::move(kept));
    }
}

}  // namespace pyrle
