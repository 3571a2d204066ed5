// Required-thickness pages through the page recorder: a clean store and Master
// Array per case, the vocabulary words the pages print, and the records the
// writers hand to the emitter split into their fields.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "reports/summaries/thickness_pages.h"
#include "support/naming_library.h"
#include "support/posted_messages.h"

namespace pyrle::test {

struct PageRecordSeen {
    std::string kind;
    std::string code;
    std::vector<std::string> fields;
};

inline std::vector<std::string> splitFields(std::string_view record) {
    std::vector<std::string> fields;
    const std::size_t end = record.find('\x19');
    std::string_view body = record.substr(0, end == std::string_view::npos ? record.size() : end);
    std::size_t start = 0;
    for (std::size_t p; (p = body.find('\x03', start)) != std::string_view::npos; start = p + 1)
        fields.emplace_back(body.substr(start, p - start));
    if (start < body.size()) fields.emplace_back(body.substr(start));
    return fields;
}

inline void putVocabulary(int group, std::int64_t entry, std::string_view text) {
    const std::int64_t at = vocOffset(BVOS_LAYOUT, group, entry);
    ASSERT_GT(at, 0);
    const std::size_t width = static_cast<std::size_t>(BVOS_LAYOUT[static_cast<std::size_t>(group - 1)].width);
    std::string padded(text.substr(0, width));
    padded.resize(width, ' ');
    std::memcpy(VOCTXT.BVOS.area.c + at - 1, padded.data(), width);
}

// A host material library that names every material "SB-265 GR 2" (the
// cladding of the clad pages) and answers nothing else.
inline void namingLibrary(float* selector, float*, float*, float*, std::int64_t*, float*, float* values,
                          std::int64_t* status, char* text, std::int32_t words) {
    answerMaterialName(selector, values, status, text, words, "SB-265 GR 2");
}

class ThicknessPageTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        begin(1.0f);
        SetPageRecorder([this](std::string_view kind, std::string_view code, std::string_view record) {
            seen_.push_back({std::string(kind), std::string(code), splitFields(record)});
        });
    }
    void TearDown() override {
        SetPageRecorder({});
        OUTUNI(1);
        RecordsTest::TearDown();
    }

    // The next case: clean records in the unit system, the page words loaded.
    void begin(float units) {
        fresh(units);
        OUTUNI(static_cast<std::int64_t>(units));
        seen_.clear();
        VOCTXT.BVOS.area.blank();
        putVocabulary(1, 32, "THIN: the nominal thickness is below the required thickness");
        putVocabulary(1, 54, "FAIL: the design pressure is above the maximum allowable pressure");
        putVocabulary(3, 19, "N/A - seamless/not given");
        putVocabulary(3, 20, "None - no radiography");
        putVocabulary(3, 21, "Spot radiography");
        putVocabulary(3, 22, "Full radiography");
        putVocabulary(5, 13, "No");
        putVocabulary(5, 14, "Yes");
        CURCOD() = DesignCodeSpec() = 1.0f;
    }

    void serveCladdingName() {
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = namingLibrary;
        host_.apply();
    }

    static void w(int word, int record, float value) { COMPRSLT.A(word, record) = value; }

    static ThicknessFrame frame(std::int64_t component, std::string title = "Shell") {
        ThicknessFrame f;
        f.mode = "DO ";
        f.component = component;
        f.title = std::move(title);
        f.cladSpec = "-";
        f.openingText = "de - 2*A'/e";
        f.openingEquation = "(10.6-6)";
        f.materialName = "SA-516 70";
        return f;
    }

    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const PageRecordSeen& r : seen_) out.push_back(r.code);
        return out;
    }
    // Fields of the record emitted under code (the first of that code).
    std::vector<std::string> fieldsOf(std::string_view code) const {
        for (const PageRecordSeen& r : seen_)
            if (r.code == code) return r.fields;
        ADD_FAILURE() << "no record " << code;
        return {};
    }

    std::vector<PageRecordSeen> seen_;
};

}  // namespace pyrle::test
