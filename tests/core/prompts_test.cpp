/*
 * Checks the view PromptFor builds for each command number: the value limit, label and messages
 * for typed values, the rows of choosers, the flags for the CT-ratio, custom-group and LCD
 * windows, and the window and echo widths. The last test sweeps every other number from -1 to 81
 * and expects the neutral view with nothing set and the default widths.
 */
#include "commands/prompts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zuv {
namespace {

using Texts = std::vector<std::string>;

TEST(PromptFor, ValueFieldPrompts)
{
    const std::string relay1 =
        "Please enter the number of seconds (1 to 9999) for Relay 1 to remain ";
    // The limit is the digit count of the largest value the message allows: 1 for demand periods
    // 1, 2 or 4, 3 for addresses up to 247, 4 for 9999, 8 for the password.
    const struct {
        int command;
        int limit;
        const char* label;
        Texts messages;
    } kCases[] = {
        {40,
         1,
         "Enter Demand Period, 1, 2 or 4:",
         {"Please enter \"1\" for 15 min, \"2\" for 30 min, \"4\" for 60 minute"}},
        {42, 4, "Enter Pulse Ratio:", {"Please enter a pulse ratio between 1 and 9999"}},
        {44, 4, "Enter Pulse Ratio:", {"Please enter a pulse ratio between 1 and 9999"}},
        {46, 4, "Enter Pulse Ratio:", {"Please enter a pulse ratio between 1 and 9999"}},
        {48,
         4,
         "Number of seconds ON:",
         {relay1 + "ON\r\nLeave blank or use ZERO for Relay 1 to stay ON indefinitely"}},
        {49,
         4,
         "Number of seconds OFF:",
         {relay1 + "OFF\r\nLeave blank or use ZERO for Relay 1 to stay OFF indefinitely"}},
        {51, 4, "Number of seconds ON:", {}},
        {52, 4, "Number of seconds OFF:", {}},
        {54, 3, "Enter New ModBus Address:", {"Please enter a ModBus Address between 1 and 247"}},
        {58,
         8,
         "Enter New Password:",
         {"Please enter an 8 digit password",
          "IMPORTANT!! Make careful note of this password change. Lost passwords can NOT be "
          "recovered!!!!"}},
        {68, 8, "Enter User Data:", {"Please enter up to 8 digits of user data"}},
        {70, 3, "Enter Delay Miliseconds:", {"Please enter delay in miliseconds, from 0 to 999"}},
    };
    for (const auto& c : kCases) {
        const PromptView view = PromptFor(c.command);
        EXPECT_EQ(view.valueLimit, c.limit) << c.command;
        EXPECT_EQ(view.label, c.label) << c.command;
        EXPECT_EQ(view.messages, c.messages) << c.command;
        // Only the new-password prompt, 58, hides what is typed.
        EXPECT_EQ(view.maskValue, c.command == 58) << c.command;
        EXPECT_FALSE(view.chooserRows || view.ctRatioChooser || view.customGroups || view.lcdWindow)
            << c.command;
        // Every value prompt keeps the default widths, 497 for the window and 398 for the echo
        // field.
        EXPECT_EQ(view.windowWidth, 497);
        EXPECT_EQ(view.echoWidth, 398);
    }
}

TEST(PromptFor, ChooserPrompts)
{
    // Choosers carry rows but no value limit; the CT-ratio prompt, 38, uses its own chooser flag
    // with neither label nor rows, only a message.
    const PromptView baud = PromptFor(62);
    EXPECT_EQ(baud.chooserRows, (Texts{"300 baud", "600 baud", "1200 baud", "2400 baud",
                                       "4800 baud", "9600 baud", "19200 baud", "38400 baud"}));
    EXPECT_EQ(baud.label, "Choose a New Baud Rate");
    EXPECT_EQ(baud.messages, Texts{"Please Choose a New Baud Rate"});
    EXPECT_FALSE(baud.valueLimit);

    const PromptView password = PromptFor(65);
    EXPECT_EQ(password.chooserRows, (Texts{"Enabled", "Disabled"}));
    EXPECT_EQ(password.label, "Enable/Disable Modbus Password");
    EXPECT_EQ(password.messages, Texts{"Please Choose to Enable or Disable the ModBus Password"});

    const PromptView ratio = PromptFor(38);
    EXPECT_TRUE(ratio.ctRatioChooser);
    EXPECT_FALSE(ratio.label);
    EXPECT_FALSE(ratio.valueLimit);
    EXPECT_FALSE(ratio.chooserRows);
    EXPECT_EQ(ratio.messages, Texts{"Please choose a CT Ratio"});
}

TEST(PromptFor, CustomCallWidensTheWindowAndLcdItemsShowTheirWindow)
{
    const PromptView custom = PromptFor(55);
    EXPECT_TRUE(custom.customGroups);
    // The custom call, 55, widens the window to 760 and the echo to 720, while the LCD prompt, 71,
    // keeps the 497 width.
    EXPECT_EQ(custom.windowWidth, 760);
    EXPECT_EQ(custom.echoWidth, 720);
    EXPECT_TRUE(custom.messages.empty());

    const PromptView lcd = PromptFor(71);
    EXPECT_TRUE(lcd.lcdWindow);
    EXPECT_EQ(lcd.messages, Texts{"Please check up to 40 items"});
    EXPECT_EQ(lcd.windowWidth, 497);
}

TEST(PromptFor, EveryOtherCommandGetsTheNeutralInputArea)
{
    const std::set<int> prompted{38, 40, 42, 44, 46, 48, 49, 51, 52,
                                 54, 55, 58, 62, 65, 68, 70, 71};
    // A negative number and the numbers around the prompted ones are swept too; each must give the
    // neutral view with no flag, label or message.
    for (int k = -1; k <= 81; ++k) {
        if (prompted.count(k) == 1)
            continue;
        const PromptView view = PromptFor(k);
        EXPECT_FALSE(view.valueLimit || view.label || view.chooserRows || view.ctRatioChooser ||
                     view.customGroups || view.lcdWindow || view.maskValue)
            << k;
        EXPECT_TRUE(view.messages.empty()) << k;
        EXPECT_EQ(view.windowWidth, 497) << k;
        EXPECT_EQ(view.echoWidth, 398) << k;
    }
}

}  // namespace
}  // namespace zuv
