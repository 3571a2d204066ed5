#include "reports/summaries/closing_pages.h"

#include "data/property_records.h"
#include "services/property.h"

namespace pyrle {

std::string pageMaterialName(float material) {
    if (!(material > 0.0f)) return "-";
    std::string name = MaterialName(material).substr(0, 60);
    const std::size_t end = name.find_last_not_of(' ');
    if (end == std::string::npos) return "-";
    name.resize(end + 1);
    return name;
}

}  // namespace pyrle
