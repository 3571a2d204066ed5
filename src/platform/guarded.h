// The C entry points a host calls beside the run: whatever a routine throws is
// said to the host and the entry answers its failure value, so nothing crosses
// into the host.
#pragma once

#include <new>
#include <string>

#include "platform/host.h"

namespace pyrle {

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
    Guarded(routine, 0, [&] {
        fn();
        return 0;
    });
}

}  // namespace pyrle
