// The fields of an emitted field record, in order, as page tests compare them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/outrec.h"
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

}  // namespace test

}  // namespace pyrle
