#pragma once
// The one number reader of the system: operand fields, label numbers and the
// instruction words read back from listing lines all go through it.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace tarnwick {

// The invalid-integer conversion error. what() is the text that was read, in
// double quotes, followed by " is an invalid integer".
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& textRead);

protected:
    // For errors that stop an action the same way but say something else.
    struct Message {
        std::string text;
    };
    explicit ConversionError(Message message);
};

// "0x…" hexadecimal (strict: a bad digit throws ConversionError), "0b…" binary
// (never fails), otherwise the run-time's lenient integer syntax, where any
// failure gives 0.
int32_t ParseNumber(const std::string& text);

// The run-time's integer syntax without the "0x"/"0b" forms: leading blanks and
// tabs, an optional sign, an optional radix prefix ($, X, 0X hex, % binary,
// & octal), digits to the end. Nothing on any failure (where ParseNumber
// gives 0).
std::optional<int32_t> ReadPlainInteger(const std::string& text);

// The same syntax, but a failure throws ConversionError quoting the text.
int32_t StrToInt(const std::string& text);

// ParseNumber's syntax read strictly: nothing for a text it refuses, and
// also where it would fall back (a "0b" form with a digit other than 0 and 1
// or above 32 bits, a plain text that ReadPlainInteger cannot read: an empty
// one, "12abc", one beyond 32 bits). What it reads, ParseNumber reads the same.
std::optional<int32_t> ReadNumberStrictly(const std::string& text);

}  // namespace tarnwick
