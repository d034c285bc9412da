#pragma once

#include "link/value_scale.h"

#include <cstdint>
#include <string>

namespace zuv {

// Texts of decoded values, shared by the decoders of both reply readers.

// value divided by the divisor of `scale` (q for the CT ratio's) as its default number text;
// "Failed" for a divisor of 0 (a CT ratio not yet read), never "inf" or "nan".
std::string ScaledText(std::uint64_t value, Scale scale, std::int64_t q);

// The low 16 bits of `value` as a signed number of hundredths, with the pattern "-0.00".
std::string SignedHundredthsText(std::uint64_t value);

// `value` hundredths, unsigned, with the pattern "0.00".
std::string HundredthsText(std::uint64_t value);

// A byte value with the pattern "00": at least two digits (the hour, minute and second).
std::string TwoDigitText(std::uint64_t value);

// month "/" day "/" year "----" hour ":" minute ":" second, each part one byte's value.
std::string ClockText(std::uint64_t year, std::uint64_t month, std::uint64_t day,
                      std::uint64_t hour, std::uint64_t minute, std::uint64_t second);

}  // namespace zuv
