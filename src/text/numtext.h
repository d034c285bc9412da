#pragma once

#include "text/bytes.h"

#include <cstdint>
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

// Default text of a number: whole values as plain decimal digits, others with up to 15
// significant digits and no trailing zeros.
std::string NumberText(double value);

}  // namespace zuv
