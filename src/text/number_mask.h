#pragma once

#include <string>

namespace zuv {

// The text a field shows for `text` under its number mask `mask` ("0.00", "###.#",
// "000000000000", ...): '0' a digit always shown, '#' a digit shown when significant, '.' the
// point. The mask applies only when the text is one number and showing it that way drops or
// rounds no digit, leading and trailing zeros included; otherwise, and under an empty mask, the
// text shows as it is. A mask left on a field by an earlier reply therefore never turns a later
// text into another number.
std::string MaskedDisplay(const std::string& text, const std::string& mask);

// A number written with a number pattern ("-0.00", "0.00", "00"): rounded half away from zero
// at the pattern's last place on the decimal digits as written, at least the pattern's places.
// A text that is not one number is returned as it is.
std::string PatternText(const std::string& number, const std::string& pattern);
// The same for a value, written first as its default number text.
std::string PatternText(double value, const std::string& pattern);

}  // namespace zuv
