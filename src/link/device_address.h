#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zuv {

// The device address typed by the operator: a whole number 0..247, blanks around it allowed.
// Anything else gives nothing.
std::optional<std::uint8_t> DeviceAddress(const std::string& text);

// Shown when DeviceAddress refuses the text.
extern const char* const kDeviceAddressMessage;

}  // namespace zuv
