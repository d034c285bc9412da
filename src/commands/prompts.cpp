/*
 * Turns a command's table prompt into the PromptView the window applies. It starts from the
 * neutral defaults and copies only what the prompt defines. It widens the window and echo field
 * for custom groups, and converts the prompt's fixed text arrays into string lists.
 */
#include "commands/prompts.h"

#include "commands/command_table.h"

namespace zuv {
namespace {

constexpr int kWideWindowWidth = 760;
constexpr int kWideEchoWidth = 720;

// Keeps only the non-null entries, in order, so a partly filled array gives a shorter list.
template <std::size_t N>
std::vector<std::string> Texts(const std::array<const char*, N>& texts)
{
    std::vector<std::string> out;
    for (const char* text : texts)
        if (text != nullptr)
            out.emplace_back(text);
    return out;
}

}  // namespace

PromptView PromptFor(int command)
{
    PromptView view;
    const CommandRow* row = FindCommand(command);
    if (row == nullptr || row->prompt == nullptr)
        return view;
    const CommandPrompt& prompt = *row->prompt;
    // A limit of 0 or less leaves valueLimit empty, so the value field stays hidden.
    if (prompt.valueLimit > 0)
        view.valueLimit = prompt.valueLimit;
    view.maskValue = prompt.maskValue;
    if (prompt.label != nullptr)
        view.label = prompt.label;
    // A chooser whose first row is null counts as absent, leaving PopupMenu5 hidden rather than
    // shown empty.
    if (prompt.chooserRows[0] != nullptr)
        view.chooserRows = Texts(prompt.chooserRows);
    view.ctRatioChooser = prompt.ctRatioChooser;
    view.customGroups = prompt.customGroups;
    if (prompt.customGroups) {
        view.windowWidth = kWideWindowWidth;
        view.echoWidth = kWideEchoWidth;
    }
    view.lcdWindow = prompt.lcdWindow;
    view.messages = Texts(prompt.messages);
    return view;
}

}  // namespace zuv
