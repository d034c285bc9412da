#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zuv {

// The input area as a chosen command leaves it: every control of the prompts is hidden and the
// window has its design widths, except what the command's prompt shows.
struct PromptView {
    int windowWidth = 497;
    int echoWidth = 398;               // txtToSend
    std::optional<int> valueLimit;     // txtToSend1 shown, emptied, with this limit
    bool maskValue = false;            // txtToSend1 shows dots
    std::optional<std::string> label;  // lblStatus18 shown with this text
    std::optional<std::vector<std::string>> chooserRows;  // PopupMenu5 refilled and shown
    bool ctRatioChooser = false;                          // PopupMenu4 shown
    bool customGroups = false;          // CheckBoxValues(1..8) and lblStatus20 shown
    bool lcdWindow = false;             // the "LCD Display Items" window shown
    std::vector<std::string> messages;  // modal messages, in order, shown last
};

// The prompt of a command; a command without one gets the neutral input area.
PromptView PromptFor(int command);

}  // namespace zuv
