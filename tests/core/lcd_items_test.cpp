/*
 * Checks the table of 53 LCD items against a byte-exact caption list and a set of sample
 * rectangles. It then checks the layout rules every item keeps, the focus and creation orders over
 * the item controls and the two buttons, and the window height chosen for a screen. Items 1 to 25
 * form a left column with check boxes at x 49, and items 26 to 53 form a right column at x 308.
 * Each row lies 32 pixels below the last, starting at y 48. LcdItems is indexed from zero while
 * item numbers start at 1, so item n is LcdItems()[n - 1].
 */
#include "lcdwindow/lcd_items.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zuv::LcdControlKind;
using zuv::LcdItems;
using zuv::LcdRect;

// Byte for byte, typos included; \xCF\xB4 is U+03F4 GREEK CAPITAL THETA SYMBOL.
const char* const kCaptions[] = {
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
    "13. Cos\xCF\xB4 L1 (Power Factor)",
    "14. Cos \xCF\xB4 L2",
    "15. Cos \xCF\xB4 L3",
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

TEST(LcdItems, CaptionsAreByteExactAndStartWithTheirNumber)
{
    const auto& items = LcdItems();
    ASSERT_EQ(items.size(), 53u);
    for (int i = 1; i <= 53; ++i) {
        const zuv::LcdItem& item = items[i - 1];
        EXPECT_EQ(item.number, i);
        EXPECT_EQ(item.caption, kCaptions[i - 1]) << i;
        // rfind with position 0 can only match at the start, so it returns 0 exactly when the
        // caption begins with its number and a dot, e.g. "12. " for item 12.
        EXPECT_EQ(item.caption.rfind(std::to_string(i) + ". ", 0), 0u) << i;
    }
}

// One sample item with its expected check box and label rectangles, each written as left, top,
// width, height.
struct ItemCase {
    int item;
    LcdRect checkBox;
    LcdRect label;
};

// Column heads and feet, the named departures from the 32-pixel lines, the labels that start a
// pixel further left and the two wide ones.
constexpr ItemCase kItems[] = {
    {1, {49, 48, 18, 20}, {68, 48, 207, 20}},      {2, {49, 79, 18, 20}, {68, 79, 207, 20}},
    {3, {49, 112, 18, 20}, {68, 112, 207, 20}},    {7, {49, 238, 18, 20}, {68, 240, 207, 20}},
    {21, {49, 688, 18, 20}, {68, 688, 207, 20}},   {22, {49, 720, 18, 20}, {67, 720, 207, 20}},
    {25, {49, 815, 18, 20}, {67, 815, 207, 20}},   {26, {308, 48, 18, 20}, {326, 48, 207, 20}},
    {38, {308, 432, 18, 20}, {326, 432, 227, 20}}, {44, {308, 624, 18, 20}, {326, 624, 227, 20}},
    {52, {308, 880, 18, 20}, {326, 880, 207, 20}}, {53, {308, 911, 18, 20}, {326, 911, 207, 20}},
};

TEST(LcdItems, GeometryOfSampleItems)
{
    for (const ItemCase& c : kItems) {
        const zuv::LcdItem& item = LcdItems()[c.item - 1];
        EXPECT_EQ(item.checkBox, c.checkBox)
            << "check box " << c.item << " at " << item.checkBox.left << "," << item.checkBox.top;
        EXPECT_EQ(item.label, c.label)
            << "label " << c.item << " at " << item.label.left << "," << item.label.top;
    }
}

// Every control sits on its line 48 + 32k or at most two pixels above it, inside the window.
TEST(LcdItems, EveryItemSitsOnItsLineInsideTheWindow)
{
    for (const zuv::LcdItem& item : LcdItems()) {
        const int k = item.number <= 25 ? item.number - 1 : item.number - 26;
        const int line = 48 + 32 * k;
        for (const LcdRect& r : {item.checkBox, item.label}) {
            EXPECT_LE(r.top, line) << item.number;
            EXPECT_GE(r.top, line - 2) << item.number;
            EXPECT_LE(r.left + r.width, zuv::kLcdWindowWidth) << item.number;
            EXPECT_LE(r.top + r.height, zuv::kLcdWindowHeight) << item.number;
        }
        // The box must end at or before its label begins; item 22's label at 67 just meets its
        // box, which ends at 49 + 18.
        EXPECT_EQ(item.checkBox.left, item.number <= 25 ? 49 : 308) << item.number;
        EXPECT_LE(item.checkBox.left + item.checkBox.width, item.label.left) << item.number;
    }
}

TEST(LcdItems, FocusVisitsBoxesThenButtonsThenTheLastFiveBoxes)
{
    const auto& order = zuv::LcdFocusOrder();
    // The 55 entries are check boxes 1 to 48, the two buttons, then boxes 49 to 53, so order[i]
    // for i from 50 holds item i - 1; no label appears in this order.
    ASSERT_EQ(order.size(), 55u);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(order[i].kind, LcdControlKind::CheckBox);
        EXPECT_EQ(order[i].item, i + 1);
    }
    EXPECT_EQ(order[48].kind, LcdControlKind::SelectAll);
    EXPECT_EQ(order[49].kind, LcdControlKind::DeselectAll);
    for (int i = 50; i < 55; ++i) {
        EXPECT_EQ(order[i].kind, LcdControlKind::CheckBox);
        EXPECT_EQ(order[i].item, i - 1);
    }
}

TEST(LcdItems, CreationOrderHoldsEveryControlOnce)
{
    const auto& order = zuv::LcdCreationOrder();
    ASSERT_EQ(order.size(), 108u);
    // Sized 54 so each item number 1 to 53 indexes its own counter, with index 0 unused. The 108
    // entries are 53 boxes, 53 labels and two buttons, so a count of exactly 1 each rules out
    // duplicates.
    int boxes[54] = {};
    int labels[54] = {};
    int buttons = 0;
    for (const zuv::LcdControl& c : order) {
        if (c.kind == LcdControlKind::CheckBox)
            ++boxes[c.item];
        else if (c.kind == LcdControlKind::Label)
            ++labels[c.item];
        else
            ++buttons;
    }
    EXPECT_EQ(buttons, 2);
    for (int i = 1; i <= 53; ++i) {
        EXPECT_EQ(boxes[i], 1) << i;
        EXPECT_EQ(labels[i], 1) << i;
    }
}

TEST(LcdItems, WindowHeightFitsTheScreen)
{
    const struct {
        int available;
        int height;
    } kCases[] = {
        {2160, 1009}, {1049, 1009},              // room for the design and its title bar
        {1048, 1008}, {768, 728},   {600, 560},  // shorter screens: the items scroll
        {100, 64},    {0, 64},                   // never below the minimum
    };
    // The height is the design's 1009 once 1049 pixels are available, and 40 less than the
    // available space below that, e.g. 768 gives 728. It never drops under 64, so 100 gives 64
    // rather than 60.
    for (const auto& c : kCases)
        EXPECT_EQ(zuv::LcdWindowHeightFor(c.available), c.height) << c.available;
}

}  // namespace
