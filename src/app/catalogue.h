#pragma once

#include "commands/command_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace zuv {

// The command chooser's rows as one design text: rows joined by CR (13), no trailing CR.
extern const std::string_view kCommandCatalogueDesign;

// Splits a pop-up menu design text into its rows (CR-separated; empty text gives no rows).
std::vector<std::string> DesignRows(std::string_view text);

// The command rows, "0 Read Total kWh" to "80 Read Temperature"; row k is command k, with a
// '*' after the number of a starred command.
std::vector<std::string> CommandCatalogue();

}  // namespace zuv
