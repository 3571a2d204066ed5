// The fields of an emitted field record, in order, as page tests compare them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/outrec.h"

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

}  // namespace pyrle
