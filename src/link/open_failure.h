#pragma once

#include <optional>
#include <string>

namespace zuv {

// With no port to name: the Send's message says why; the setup re-read's note stays short.
inline constexpr const char* kNoPortFoundText = "Could not open a serial port: none was found";
inline constexpr const char* kNoPortText = "Could not open a serial port";

// What is shown when the serial port does not open: the chosen port's name, or `noPortText`
// when no port is chosen.
std::string OpenFailureText(const std::optional<std::string>& portName, const char* noPortText);

}  // namespace zuv
