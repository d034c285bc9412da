/*
 * Describes the LCD items window as fixed data, each table built on first request and then shared:
 * the 53 items with their captions and the pixel rectangles of their check box and label, the
 * order the controls are created in, and the order Tab visits them. Items 1 to 25 fill the left
 * column and the rest the right, one evenly spaced line each, with a few controls lifted by hand.
 */
#include "lcdwindow/lcd_items.h"

#include <algorithm>

#include <array>

namespace zuv {

namespace {

constexpr std::array<const char*, kLcdItemCount> kCaptions{
    "1. Total kWh",
    "2. Reverse kwh",
    "3. Volts L1 (Line 1)",
    "4. Volts L2",
    "5. Volts L3",
    "6. Amps L1",
    "7. Amps L2",
    "8. Amps L3",
    "9. Watts L1",
    "10. Watts L2",
    "11. Watts L3",
    "12. Watts Total",
    "13. Cos\u03F4 L1 (Power Factor)",
    "14. Cos \u03F4 L2",
    "15. Cos \u03F4 L3",
    "16. T1 kWh (Tariff 1)",
    "17. T2 kWh",
    "18. T3 kWh",
    "19. T4 kWh",
    "20. T1 Reverse kWh",
    "21. T2 Reverse kWh",
    "22. T3 Reverse kWh",
    "23. T4 Reverse kWh",
    "24. VARs L1 (Reactive Power)",
    "25. VARs L2",
    "26. VARs L3",
    "27. Total VARs",
    "28. Frequency (Hz)",
    "29. Pulse Count 1",
    "30. Pulse Count 2",
    "31. Pulse Count 3",
    "32. kWh on L1 (Line 1)",
    "33. Reverse kWh on L1",
    "34. kWh on L2",
    "35. Reverse kWh on L2",
    "36. kWh on L3",
    "37. Reverse kWh on L3",
    "38. Total kVARh (Total Reactive kWh)",
    "39. Resettable kWh",
    "40. Resettable Reverse kWh",
    "41. 3 Inputs High/Low",
    "42. Maximun Demand",
    "43. Pulse Count 1",
    "44. Pulse Count 2",
    "45. Pulse Count 3",
    "46. ModBus Address",
    "47. CT Ratio",
    "48. Resettable kWh L1",
    "49. Resettable kWh L2",
    "50. Resettable kWh L3",
    "51. Model Number",
    "52. Firmware Version",
    "53. Total Forward kWh",
};

constexpr int kLeftColumnItems = 25;
constexpr int kFirstLineTop = 48;
constexpr int kLineSpacing = 32;
constexpr int kCheckBoxWidth = 18;
constexpr int kLabelWidth = 207;
constexpr int kWideLabelWidth = 227;
constexpr int kRowHeight = 20;

// The design sits a few controls 1 or 2 pixels above their line.
struct Raise {
    int item;
    int checkBox;
    int label;
};
constexpr std::array<Raise, 4> kRaised{{{2, 1, 1}, {7, 2, 0}, {25, 1, 1}, {53, 1, 1}}};

LcdItem MakeItem(int number)
{
    const bool left = number <= kLeftColumnItems;
    const int line =
        kFirstLineTop + kLineSpacing * (left ? number - 1 : number - kLeftColumnItems - 1);
    Raise raise{number, 0, 0};
    for (const Raise& r : kRaised)
        if (r.item == number)
            raise = r;
    // Left labels start at 68 for items 1 to 21 and at 67 for items 22 to 25.
    const int labelLeft = left ? (number >= 22 ? 67 : 68) : 326;
    const int labelWidth = (number == 38 || number == 44) ? kWideLabelWidth : kLabelWidth;
    return {number,
            kCaptions[number - 1],
            {left ? 49 : 308, line - raise.checkBox, kCheckBoxWidth, kRowHeight},
            {labelLeft, line - raise.label, labelWidth, kRowHeight}};
}

std::vector<LcdItem> BuildItems()
{
    std::vector<LcdItem> items;
    for (int i = 1; i <= kLcdItemCount; ++i)
        items.push_back(MakeItem(i));
    return items;
}

std::vector<LcdControl> BuildCreationOrder()
{
    // The two buttons come first, then each item's box and label: 2 + 2 * 53 = 108 controls.
    std::vector<LcdControl> order{{LcdControlKind::SelectAll, 0}, {LcdControlKind::DeselectAll, 0}};
    for (int i = 1; i <= kLcdItemCount; ++i) {
        order.push_back({LcdControlKind::CheckBox, i});
        order.push_back({LcdControlKind::Label, i});
    }
    return order;
}

std::vector<LcdControl> BuildFocusOrder()
{
    // The buttons sit between boxes 48 and 49.
    constexpr int kBoxesBeforeButtons = 48;
    // Labels take no focus, so the list holds 53 boxes and 2 buttons, 55 entries.
    std::vector<LcdControl> order;
    for (int i = 1; i <= kBoxesBeforeButtons; ++i)
        order.push_back({LcdControlKind::CheckBox, i});
    order.push_back({LcdControlKind::SelectAll, 0});
    order.push_back({LcdControlKind::DeselectAll, 0});
    for (int i = kBoxesBeforeButtons + 1; i <= kLcdItemCount; ++i)
        order.push_back({LcdControlKind::CheckBox, i});
    return order;
}

}  // namespace

const std::vector<LcdItem>& LcdItems()
{
    // Built once on the first call, even with concurrent callers, and kept until the program ends,
    // so the returned reference stays valid.
    static const std::vector<LcdItem> items = BuildItems();
    return items;
}

const std::vector<LcdControl>& LcdCreationOrder()
{
    static const std::vector<LcdControl> order = BuildCreationOrder();
    return order;
}

const std::vector<LcdControl>& LcdFocusOrder()
{
    static const std::vector<LcdControl> order = BuildFocusOrder();
    return order;
}

int LcdWindowHeightFor(int available)
{
    // With 1080 free pixels, fits is 1040 and the design's 1009 is used. With 700 free pixels the
    // height is 660. With 50, fits is 10 and the minimum of 64 wins.
    const int fits = available - kLcdTitleBarAllowance;
    return std::max(kLcdWindowMinimum, std::min(kLcdWindowHeight, fits));
}

}  // namespace zuv
