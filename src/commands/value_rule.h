#pragma once

#include "commands/command_table.h"

#include <string>

namespace zuv {

// True when `text` (blanks around it aside) is what `rule` lets go out.
bool ValueAccepted(ValueRule rule, const std::string& text);

// The message that refuses a value of `row`: its own, else its prompt's first.
const char* ValueRefusalText(const CommandRow& row);

}  // namespace zuv
