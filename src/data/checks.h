// Bounds checks of the 1-based record accessors, on in every build: a compare per
// access costs nothing against a run, and a wrong index must end the run, never
// write past a record. Values that come from a job or a data file are
// range-checked by the routine that takes them, before any accessor sees them, so
// a failed check here is a fault of the engine itself.
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>

namespace pyrle {

// A place in the engine's code. here() as a default argument gives the caller's
// place: the accessors take it so that a fault names the routine that indexed.
struct CodePlace {
    const char* file;
    int line;
    const char* routine;

    static constexpr CodePlace here(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                    const char* routine = __builtin_FUNCTION()) {
        return {file, line, routine};
    }
};

// A fault of the engine's own code. It unwinds to the entry point, which ends the
// run through the host's fatal path; what() names the routine and its place.
class InternalFault : public std::exception {
public:
    InternalFault(const char* what, CodePlace where) noexcept {
        std::string_view file = where.file;
        file = file.substr(file.find_last_of('/') + 1);
        std::snprintf(text_, sizeof text_, "in %s (%.*s:%d): %s", where.routine, static_cast<int>(file.size()),
                      file.data(), where.line, what);
    }
    const char* what() const noexcept override { return text_; }

private:
    char text_[160];  // no allocation: the fault may come when memory is short
};

[[noreturn, gnu::cold, gnu::noinline]] inline void indexFault(long long i, long long lo, long long hi,
                                                             CodePlace where) {
    char what[80];
    std::snprintf(what, sizeof what, "index %lld outside %lld..%lld", i, lo, hi);
    throw InternalFault(what, where);
}

inline void checkIndex(long long i, long long lo, long long hi, CodePlace where) {
    if (i < lo || i > hi) [[unlikely]]
        indexFault(i, lo, hi, where);
}

// True when lo <= i <= hi: the explicit check for indexes taken from input.
template <typename T>
constexpr bool inRange(T i, T lo, T hi) { return i >= lo && i <= hi; }

}  // namespace pyrle
