// The welded-pipe test on a material name.
#include <string_view>

#include "calc/supports/supports.h"

namespace pyrle {

bool WeldedPipeName(std::string_view name) {
    // A match has to lie wholly inside the name's 80 characters: a "p" or "W"
    // near its end is no match, not a read past it.
    const std::string_view text = name.substr(0, 80);
    const std::size_t p = text.find('p');
    const std::size_t w = text.find('W');
    if (p == std::string_view::npos || w == std::string_view::npos) return false;
    return text.substr(p, 4) == "pipe" && text.substr(w, 3) == "Wld";
}

}  // namespace pyrle
