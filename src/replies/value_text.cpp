/*
 * Formats decoded register values as display text. Scaled values are divided as doubles,
 * hundredths and two-digit fields go through number patterns, and the clock is assembled from
 * those pieces.
 */
#include "replies/value_text.h"

#include "link/reply_answers.h"
#include "text/number_mask.h"
#include "text/numtext.h"

namespace zuv {

std::string ScaledText(std::uint64_t value, Scale scale, std::int64_t q)
{
    const std::int64_t divisor = Divisor(scale, q);
    if (divisor == 0)
        return kFailedText;
    return NumberText(static_cast<double>(value) / static_cast<double>(divisor));
}

std::string SignedHundredthsText(std::uint64_t value)
{
    // Only the low 16 bits count and are read as two's complement: 0xFF9C is -100, shown as -1.00.
    const auto signedValue = static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
    return PatternText(signedValue / 100.0, "-0.00");
}

std::string HundredthsText(std::uint64_t value)
{
    return PatternText(static_cast<double>(value) / 100.0, "0.00");
}

std::string TwoDigitText(std::uint64_t value)
{
    return PatternText(static_cast<double>(value), "00");
}

std::string ClockText(std::uint64_t year, std::uint64_t month, std::uint64_t day,
                      std::uint64_t hour, std::uint64_t minute, std::uint64_t second)
{
    // Year 24, month 3, day 5, 7:08:09 gives 3/5/24----07:08:09, because only the time parts are
    // padded to two digits.
    return NumberText(static_cast<double>(month)) + "/" + NumberText(static_cast<double>(day)) +
           "/" + NumberText(static_cast<double>(year)) + "----" + TwoDigitText(hour) + ":" +
           TwoDigitText(minute) + ":" + TwoDigitText(second);
}

}  // namespace zuv
