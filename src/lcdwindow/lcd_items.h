#pragma once

#include <string>
#include <vector>

namespace zuv {

// A control's place in the window's content, in pixels.
struct LcdRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const LcdRect& a, const LcdRect& b)
    {
        return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
    }
};

inline constexpr int kLcdItemCount = 53;
inline constexpr int kLcdWindowWidth = 573;
inline constexpr int kLcdWindowHeight = 1009;
inline constexpr int kLcdWindowMinimum = 64;
inline constexpr int kLcdWindowMaximum = 32000;
inline constexpr int kLcdWindowLeft = 400;
inline constexpr LcdRect kLcdSelectAllRect{186, 16, 80, 20};
inline constexpr LcdRect kLcdDeselectAllRect{278, 16, 90, 20};
inline constexpr const char* kLcdSelectAllCaption = "Select All";
inline constexpr const char* kLcdDeselectAllCaption = "Deselect All";
// Room left for the title bar when the window is fitted to the screen.
inline constexpr int kLcdTitleBarAllowance = 40;

// The window's height on a screen with `available` pixels of free height: the design's height
// where it fits with its title bar, else what fits (not below the minimum), the items then
// scrolling.
int LcdWindowHeightFor(int available);

// Controls are created in steps of this many, the last step taking the rest.
inline constexpr int kLcdControlsPerStep = 30;

// Item i: its number is the code command 71 sends for it.
struct LcdItem {
    int number = 0;
    std::string caption;  // UTF-8
    LcdRect checkBox;
    LcdRect label;
};

// Items 1 to 53 in order.
const std::vector<LcdItem>& LcdItems();

enum class LcdControlKind { CheckBox, Label, SelectAll, DeselectAll };

struct LcdControl {
    LcdControlKind kind = LcdControlKind::CheckBox;
    int item = 0;  // 1 to 53 for check boxes and labels, 0 for the buttons
};

// The 108 controls in the order they are created.
const std::vector<LcdControl>& LcdCreationOrder();

// The controls that take the keyboard focus, in the order Tab visits them.
const std::vector<LcdControl>& LcdFocusOrder();

}  // namespace zuv
