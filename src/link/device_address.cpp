/*
 * Parses a device address typed by the operator.
 */
#include "link/device_address.h"

namespace zuv {

const char* const kDeviceAddressMessage = "Please enter a device address from 0 to 247";

std::optional<std::uint8_t> DeviceAddress(const std::string& text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t first = 0;
    std::size_t last = text.size();
    // Only spaces and tabs are trimmed, and a blank text gives nothing.
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    if (first == last)
        return std::nullopt;

    int value = 0;
    for (std::size_t i = first; i < last; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is checked after every digit, so a long digit string stops before the int can
        // overflow. "007" gives 7, and "248" gives nothing.
        if (value > 247)
            return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace zuv
