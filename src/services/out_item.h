// One item of the report line composer (output/line_composer.h). It stands
// here, below the composer, so that services can hand items to the composer
// through services/prompt_lines.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/text.h"

namespace pyrle {

// One item of a composer call: a field code (with the value it prints), a text
// that a preceding W or C code takes, or the caller's line buffer under the
// controls "5", "6" and "7".
class OutItem {
public:
    enum class Value : std::uint8_t { None, Real4, Real8, Int4, Int8 };

    OutItem() = default;
    OutItem(const char* text) : text_(text) {}
    OutItem(std::string_view text) : text_(text) {}
    OutItem(const std::string& text) : text_(text) {}
    template <std::size_t N>
    OutItem(const Text<N>& text) : text_(text.view()) {}
    // A buffer the composition is copied back into.
    OutItem(std::span<char> buffer) : text_(buffer.data(), buffer.size()), buffer_(buffer) {}
    template <std::size_t N>
    OutItem(Text<N>& buffer) : OutItem(std::span<char>(buffer.c, N)) {}
    template <std::size_t N>
    OutItem(char (&buffer)[N]) : OutItem(std::span<char>(buffer, N)) {}

    OutItem(std::string_view code, float v) : text_(code), kind_(Value::Real4) { v_.r4 = v; }
    OutItem(std::string_view code, double v) : text_(code), kind_(Value::Real8) { v_.r8 = v; }
    OutItem(std::string_view code, std::int32_t v) : text_(code), kind_(Value::Int4) { v_.i4 = v; }
    OutItem(std::string_view code, std::int64_t v) : text_(code), kind_(Value::Int8) { v_.i8 = v; }

    std::string_view text() const { return text_; }
    std::span<char> buffer() const { return buffer_; }
    Value valueKind() const { return kind_; }

    // The value as the field kind reads it: a 4-byte real, an 8-byte real or a
    // whole number. A value given in another width is converted, not
    // reinterpreted; whole numbers keep all 64 bits.
    float real4() const;
    double real8() const;
    std::int64_t integer() const;

private:
    std::string_view text_;
    std::span<char> buffer_;
    Value kind_ = Value::None;
    union {
        float r4;
        double r8;
        std::int32_t i4;
        std::int64_t i8;
    } v_{};
};

}  // namespace pyrle
