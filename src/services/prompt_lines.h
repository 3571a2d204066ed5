// The report line composer and the page writers' call, as the property service
// and the material prompt reach them: both belong to the output layer above, which
// registers them when the engine is loaded. Without a composer no input box is
// shown and a value asked for is answered as in batch; without the page call the
// page writers hear nothing of the look-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "services/out_item.h"

namespace pyrle {

// Composes one line from a file number, a control text and the items, as the
// composers OUTL01 to OUTL15 do.
using LineComposer = void (*)(std::int64_t file, std::string_view control,
                              std::span<const OutItem* const> items);
// The page writers' call B_MSGCOD.
using PageCall = void (*)(std::string_view kind, std::string_view recordCode, std::string_view fieldRecord,
                          std::string_view secondText, std::span<char> reply);

// nullptr removes a hook; each gives back the one it replaces.
LineComposer SetLineComposer(LineComposer composer);
PageCall SetPageCall(PageCall call);
bool HasLineComposer();

// One line through the registered composer; nothing without one.
void ComposeLine(std::int64_t file, std::string_view control, std::span<const OutItem* const> items);
template <class... Items>
void ComposeLine(std::int64_t file, std::string_view control, Items&&... items) {
    const OutItem list[] = {OutItem(std::forward<Items>(items))...};
    const OutItem* refs[sizeof...(Items)];
    for (std::size_t i = 0; i < sizeof...(Items); ++i) refs[i] = &list[i];
    ComposeLine(file, control, std::span<const OutItem* const>(refs));
}

// The page call through the hook; without one the reply is left as it is.
void CallPage(std::string_view kind, std::string_view recordCode, std::string_view fieldRecord,
              std::string_view secondText, std::span<char> reply);

}  // namespace pyrle
