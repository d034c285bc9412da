#pragma once

#include "text/bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zuv {

// Lenient numeric conversion of operator text: leading blanks skipped, the number at the start
// taken (sign, digits, fraction, exponent), 0 when there is none. "&h", "&b" and "&o" prefixes
// read hexadecimal, binary and octal digits.
double Val(const std::string& text);

// The value truncated toward zero with only its low `bits` bits kept (two's complement for
// negatives); NaN and infinities give 0. `bits` is 8, 16, 32 or 64.
std::uint64_t LowBits(double value, int bits);

// Two uppercase hex digits per byte, no separators: how a reply is shown.
std::string ReplyHexText(const Bytes& bytes);

// Two uppercase hex digits per byte, separated by single blanks: how a request is echoed.
std::string SpacedHex(const Bytes& bytes);

// Default text of a number: the shortest decimal that reads back as the same double, in plain
// notation (no exponent, no ".0" on whole values; 0 also for -0). Infinities and NaN give
// "inf", "-inf" and "nan"; callers that show values keep those out.
std::string NumberText(double value);

// The `count` characters of `text` from position `first` (counted from 1), fewer where the text
// ends sooner, none when it ends before `first`.
std::string DigitRun(const std::string& text, std::size_t first, std::size_t count);

// Hex digits read as one unsigned number, up to the first character that is no hex digit
// (either letter case); no digits give 0. Up to 16 digits are exact; a longer run keeps the
// value of its last 16.
std::uint64_t UnsignedHex(const std::string& digits);

// Exactly `count` hex digits of `text` from position `first` (counted from 1), either letter
// case, read as one number; nothing when the text ends sooner, a character is no hex digit, or
// `count` is over 16.
std::optional<std::uint64_t> StrictHex(const std::string& text, std::size_t first,
                                       std::size_t count);

// The bytes of a hex text of two digits per byte and no separators (how a reply is shown),
// either letter case; nothing when its length is odd or a character is no hex digit.
std::optional<Bytes> HexTextBytes(const std::string& text);

}  // namespace zuv
