#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

// Number of commands; the command number is the row index in the command chooser.
constexpr int kCommandCount = 81;

// Commands that honour "Multi Register Reads*"; their rows carry a '*' after the number.
constexpr std::array<int, 11> kStarredCommands{1, 4, 5, 8, 11, 14, 15, 18, 22, 23, 33};

// The command chooser's rows as one design text: rows joined by CR (13), no trailing CR.
extern const std::string_view kCommandCatalogueDesign;

// Splits a pop-up menu design text into its rows (CR-separated; empty text gives no rows).
std::vector<std::string> DesignRows(std::string_view text);

// The command rows, "0 Read Total kWh" to "80 Read Temperature"; row k is command k.
std::vector<std::string> CommandCatalogue();

bool IsStarredCommand(int command);

}  // namespace zuv
