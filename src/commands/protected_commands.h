#pragma once

#include "commands/command_table.h"

namespace zuv {

// Commands that write, zero or set something in the meter: each is unlocked by the password
// frame first.
constexpr bool IsProtectedCommand(int command)
{
    const CommandRow* row = FindCommand(command);
    return row != nullptr && row->isProtected;
}

// The Ping-All asks every meter on the line, whatever the device address says.
constexpr int kPingAllCommand = FindPingAllCommand();

}  // namespace zuv
