/*
 * Checks an operator's value against its command's rule after trimming the blanks around it, and
 * picks the text that refuses it. Numbers are checked character by character rather than by
 * converting the text. A device address is therefore range-checked without overflow, however many
 * digits are typed.
 */
#include "commands/value_rule.h"

#include <algorithm>

namespace zuv {
namespace {

constexpr int kLowestDeviceAddress = 1;
constexpr int kHighestDeviceAddress = 247;

std::string Trimmed(const std::string& text)
{
    // Only spaces and tabs are trimmed; an all-blank text becomes empty.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool AllDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits' value, or -1 beyond `limit` (the field limits keep typed values short, but a
// value may come from code too).
long ValueUpTo(const std::string& digits, long limit)
{
    long value = 0;
    for (char c : digits) {
        // Stops as soon as the limit is passed, so the long never overflows: "0248" reaches 248,
        // above 247, and gives -1.
        value = value * 10 + (c - '0');
        if (value > limit)
            return -1;
    }
    return value;
}

}  // namespace

bool ValueAccepted(ValueRule rule, const std::string& text)
{
    const std::string value = Trimmed(text);
    switch (rule) {
        case ValueRule::Any:
            return true;
        case ValueRule::Digits:
            return AllDigits(value);
        case ValueRule::PositiveDigits:
            // Needs at least one non-zero digit: "000" is refused, "007" accepted.
            return AllDigits(value) && value.find_first_not_of('0') != std::string::npos;
        case ValueRule::DigitsOrBlank:
            return value.empty() || AllDigits(value);
        case ValueRule::DeviceAddress: {
            if (!AllDigits(value))
                return false;
            const long address = ValueUpTo(value, kHighestDeviceAddress);
            // Leading zeros are allowed: "0012" is 12 and accepted, "0" is below 1 and refused,
            // and an over-range value gives -1, also below 1.
            return address >= kLowestDeviceAddress;
        }
    }
    // Reached only by a rule value outside the listed ones, which is refused.
    return false;
}

const char* ValueRefusalText(const CommandRow& row)
{
    if (row.valueRefusal != nullptr)
        return row.valueRefusal;
    // With neither its own refusal text nor a first prompt message, the refusal text is empty.
    return row.prompt != nullptr && row.prompt->messages[0] != nullptr ? row.prompt->messages[0]
                                                                       : "";
}

}  // namespace zuv
