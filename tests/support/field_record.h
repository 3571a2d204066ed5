// The fields of an emitted field record, in order, as page tests compare them.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/outrec.h"
#include "data/run.h"
#include "data/words.h"
#include "output/page_emitter.h"

namespace pyrle {

inline std::vector<std::string> RecordFields(std::string_view record) {
    std::vector<std::string> fields;
    const std::string_view body = record.substr(0, record.find(RecordEnd));
    std::size_t from = 0;
    for (std::size_t sep = body.find(FieldSeparator); sep != std::string_view::npos;
         sep = body.find(FieldSeparator, from)) {
        fields.emplace_back(body.substr(from, sep - from));
        from = sep + 1;
    }
    return fields;
}

namespace test {

// One field record as the page emitter handed it over.
struct EmittedRecord {
    std::string code;
    std::vector<std::string> fields;
};

// Every record the page emitter writes goes into `into`, until the test puts
// SetPageRecorder({}) back.
inline void recordPagesInto(std::vector<EmittedRecord>& into) {
    SetPageRecorder([&into](std::string_view, std::string_view code, std::string_view record) {
        into.push_back(EmittedRecord{std::string(code), RecordFields(record)});
    });
}

// A field record with the run's page number (RUNSET word 29) when it went out.
struct PagedRecord {
    std::string code;
    std::vector<std::string> fields;
    float page = 0.0f;
};

inline void recordPagedInto(std::vector<PagedRecord>& into) {
    SetPageRecorder([&into](std::string_view, std::string_view code, std::string_view record) {
        into.push_back(PagedRecord{std::string(code), RecordFields(record), RUNSET(run::PageCounter)});
    });
}

// The first record emitted under `code`; a test failure and an empty record
// when there is none.
inline const EmittedRecord& findRecord(const std::vector<EmittedRecord>& in, const std::string& code) {
    for (const auto& e : in)
        if (e.code == code) return e;
    static const EmittedRecord none;
    ADD_FAILURE() << code << " was not emitted";
    return none;
}

// Field i (from 0) of the first record under `code`; a test failure and an
// empty text when it has no such field.
inline std::string findField(const std::vector<EmittedRecord>& in, const std::string& code, std::size_t i) {
    const auto& e = findRecord(in, code);
    if (i >= e.fields.size()) {
        ADD_FAILURE() << code << " has no field " << i;
        return {};
    }
    return e.fields[i];
}

// The number a field begins with (a unit label may follow it); not a number
// for "-" or an empty field.
inline float findNumber(const std::vector<EmittedRecord>& in, const std::string& code, std::size_t i) {
    const std::string f = findField(in, code, i);
    return f.empty() || f == "-" ? std::nanf("") : std::stof(f);
}

}  // namespace test

}  // namespace pyrle
