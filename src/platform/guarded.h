// The C entry points a host calls beside the run: whatever a routine throws is
// said to the host and the entry answers its failure value, so nothing crosses
// into the host.
#pragma once

#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/host.h"

namespace pyrle {

// A text the host passes; a null pointer is an empty text.
inline std::string_view HostText(const char* s) { return s ? std::string_view(s) : std::string_view{}; }

template <typename R, typename Fn>
R Guarded(const char* routine, R failed, Fn fn) {
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        hostMessage(std::string("PYRLE - Not enough memory in ") + routine);
    } catch (...) {
        hostMessage(std::string("PYRLE - Internal fault in ") + routine);
    }
    return failed;
}

template <typename Fn>
void Guarded(const char* routine, Fn fn) {
    static_assert(std::is_void_v<decltype(fn())>, "an entry with an answer names its failure value");
    Guarded(routine, 0, [&] {
        fn();
        return 0;
    });
}

}  // namespace pyrle
