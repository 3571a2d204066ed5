#include "reports/summaries/closing_pages.h"

#include "data/property_records.h"
#include "services/property.h"

namespace pyrle {

std::string pageMaterialName(float material) {
    if (!(material > 0.0f)) return "-";
    // The name field keeps the last name written: blank it so that a material
    // without a name cannot show the one asked before.
    PROPRES.name.blank();
    float temperature = 0.0f;
    PROP(propcode::Name, material, temperature, 0.0f, 0.0f);
    std::string name(PROPRES.name.view().substr(0, 60));
    for (char& ch : name)
        if (ch == '\0') ch = ' ';
    const std::size_t end = name.find_last_not_of(' ');
    if (end == std::string::npos) return "-";
    name.resize(end + 1);
    return name;
}

}  // namespace pyrle
