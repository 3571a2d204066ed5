// The free-format reader: values one at a time from lines of 80 characters, read
// from a file number or handed over by the caller (file number 0).
#pragma once

#include <cstdint>
#include <span>

namespace pyrle {

// request: 0 next value (number, or a word cut to 4 characters), 1 number,
// 2 integer part, 3 word up to a comma or "=", 4 gather up to five lines into
// text (a line whose third character is a comma ends them and stays current),
// 5 next line (file 0: install text as the line), 6 next line spread one
// character per 4-character word, 7 number times 100, 8 word with commas,
// 9 first n characters of the next line (n = status on entry), 97 values left,
// 98 reject the value just read, 103 word after dropping a pending repeat;
// 100 + r re-reads the last value under request r. A negative request works
// quietly (no error display).
// status: 0 no value, 1 number, 2 integer, 3 word, 4..7 the request's result;
// -1 misplaced repeat mark, -2 no further line (request 4), -3 character that
// does not belong, -4 second decimal point, -5 empty value.
// Requests 2, 7 and 97 put a 4-byte integer into the four bytes of value
// (read it with std::bit_cast<std::int32_t>(value)).
void FREERD(std::int64_t file, std::int64_t request, std::int64_t& status, float& value,
            std::span<char> text);

// Reads a decimal number from text(first..last), blanks squeezed out of that
// range in place. error 1 when there is no number, more than ten digits on
// either side of the point, or a foreign character.
void RDNUMB(std::span<char> text, std::int64_t first, std::int64_t last, std::int64_t& integerResult,
            float& realResult, std::int64_t& error);

// Empties every source of the reader: part of a clean run.
void resetFreeReader();

// Values separated by blanks as well, as change-code lines write them
// ("SHTH 0.5 SCYD 720"): while an object lives, a blank ends a word or a
// number of requests 0 to 3 and 7, and the blanks with at most one comma or
// equals sign among them make one separator. Otherwise a word runs on to a comma
// or an equals sign and a number may only be followed by blanks up to one.
class BlankSeparatedValues {
public:
    BlankSeparatedValues();
    ~BlankSeparatedValues();
    BlankSeparatedValues(const BlankSeparatedValues&) = delete;
    BlankSeparatedValues& operator=(const BlankSeparatedValues&) = delete;

private:
    bool previous_;
};

}  // namespace pyrle
