#pragma once

namespace zuv {

// Commands that write, zero or set something in the meter: each is unlocked by the password
// frame first.
bool IsProtectedCommand(int command);

// The Ping-All asks every meter on the line, whatever the device address says.
constexpr int kPingAllCommand = 60;

}  // namespace zuv
