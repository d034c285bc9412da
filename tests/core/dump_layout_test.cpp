/*
 * Checks the dump window's geometry: DumpRowLayout turns a row number from 1 to 66 into a label
 * rectangle and a field rectangle, and DumpCreationOrder lists every control of the window in the
 * order it is made. The first tests pin exact rectangles at chosen rows, then check the looser
 * rules between neighbours: even steps, small gaps and fit on the canvas. A change to spacing
 * therefore fails both the exact and the general checks. The creation-order tests tie each listed
 * control back to DumpRowLayout through its row and kind.
 */
#include "dumpwindow/dump_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using zuv::DumpControlKind;
using zuv::DumpRect;
using zuv::DumpRowLayout;

// One expected row: the label and field rectangles as left, top, width and height.
struct RowCase {
    int row;
    DumpRect label;
    DumpRect field;
};

// Every column's first and last row and both sides of every change of spacing.
constexpr RowCase kRows[] = {
    {1, {5, 6, 180, 26}, {191, 10, 105, 22}},       {9, {5, 246, 180, 26}, {191, 250, 105, 22}},
    {10, {5, 276, 180, 26}, {191, 279, 105, 22}},   {11, {5, 304, 180, 26}, {191, 307, 105, 22}},
    {22, {5, 612, 180, 26}, {191, 615, 105, 22}},   {23, {308, 8, 180, 26}, {498, 10, 105, 22}},
    {31, {308, 248, 180, 26}, {498, 250, 105, 22}}, {32, {308, 277, 180, 26}, {498, 280, 105, 22}},
    {33, {308, 306, 180, 26}, {498, 309, 105, 22}}, {44, {308, 625, 180, 26}, {498, 628, 105, 22}},
    {45, {608, 6, 190, 26}, {806, 8, 105, 22}},     {58, {608, 396, 190, 26}, {806, 398, 105, 22}},
    {59, {608, 425, 190, 26}, {806, 428, 105, 22}}, {60, {608, 454, 190, 26}, {806, 457, 105, 22}},
    {65, {608, 599, 190, 26}, {806, 602, 105, 22}}, {66, {373, 662, 140, 26}, {516, 665, 388, 22}},
};

// Compares side by side rather than as a whole, so a failure names the side that moved.
void ExpectRect(const DumpRect& got, const DumpRect& want, const std::string& what)
{
    EXPECT_EQ(got.left, want.left) << what << " left";
    EXPECT_EQ(got.top, want.top) << what << " top";
    EXPECT_EQ(got.width, want.width) << what << " width";
    EXPECT_EQ(got.height, want.height) << what << " height";
}

TEST(DumpLayout, RowsSitWhereTheDesignPutsThem)
{
    for (const RowCase& c : kRows) {
        const zuv::DumpRow row = DumpRowLayout(c.row);
        EXPECT_EQ(row.number, c.row);
        ExpectRect(row.label, c.label, "label of row " + std::to_string(c.row));
        ExpectRect(row.field, c.field, "field of row " + std::to_string(c.row));
    }
}

// Steps down a column are 30 and then 28 or 29; the gap between a label's top and its field's
// changes by one pixel only.
TEST(DumpLayout, ColumnsStepEvenlyAndGapsChangeByOnePixel)
{
    // Row 66 is in no column: its label starts at 373 and its field is 388 wide, so it has no row
    // above it to step from.
    const int columns[][2] = {{1, 22}, {23, 44}, {45, 65}};
    for (const auto& column : columns) {
        for (int n = column[0] + 1; n <= column[1]; ++n) {
            const zuv::DumpRow above = DumpRowLayout(n - 1);
            const zuv::DumpRow row = DumpRowLayout(n);
            EXPECT_EQ(row.label.left, above.label.left) << n;
            EXPECT_EQ(row.field.left, above.field.left) << n;
            // In the first column, rows 1 to 10 step 30 (6 up to 276), and rows 11 to 22 step 28
            // (304 to 612 is 308 over 11 steps).
            EXPECT_GE(row.label.top - above.label.top, 28) << n;
            EXPECT_LE(row.label.top - above.label.top, 30) << n;
            EXPECT_GE(row.field.top - above.field.top, 28) << n;
            EXPECT_LE(row.field.top - above.field.top, 30) << n;
            // For example, row 9 has a gap of 250 − 246 = 4 and row 10 has 279 − 276 = 3, a change
            // of one.
            const int gap = row.field.top - row.label.top;
            const int gapAbove = above.field.top - above.label.top;
            EXPECT_LE(std::abs(gap - gapAbove), 1) << n;
            EXPECT_GE(gap, 2) << n;
            EXPECT_LE(gap, 4) << n;
        }
    }
}

TEST(DumpLayout, EveryRowFitsTheCanvasWithoutOverlap)
{
    for (int n = 1; n <= zuv::kDumpRowCount; ++n) {
        const zuv::DumpRow row = DumpRowLayout(n);
        for (const DumpRect& r : {row.label, row.field}) {
            EXPECT_GE(r.left, zuv::kDumpCanvas.left) << n;
            EXPECT_GE(r.top, zuv::kDumpCanvas.top) << n;
            // Right and bottom edges are taken as left plus width and top plus height, so a
            // rectangle may end exactly on the canvas edge.
            EXPECT_LE(r.left + r.width, zuv::kDumpCanvas.left + zuv::kDumpCanvas.width) << n;
            EXPECT_LE(r.top + r.height, zuv::kDumpCanvas.top + zuv::kDumpCanvas.height) << n;
        }
        // Strictly less: a label ending on its field's left edge counts as overlap. Row 66 keeps
        // three pixels, 373 + 140 = 513 against 516.
        EXPECT_LT(row.label.left + row.label.width, row.field.left)
            << "label runs into its field, row " << n;
    }
}

TEST(DumpLayout, RowsOutsideOneToSixtySixDoNotExist)
{
    // Both neighbours of the valid range 1 to 66 throw std::out_of_range rather than return a
    // rectangle.
    EXPECT_THROW(DumpRowLayout(0), std::out_of_range);
    EXPECT_THROW(DumpRowLayout(67), std::out_of_range);
}

TEST(DumpCreationOrder, FollowsTheAccessorOrder)
{
    const auto& order = zuv::DumpCreationOrder();
    // 136 is the four shared controls plus a field and a label for each of the 66 rows.
    ASSERT_EQ(order.size(), 136u);
    std::vector<std::string> want{"TextArea1", "TextArea2", "TextReceived", "Canvas1"};
    // The rows come in blocks: 1 to 44, then 45 to 65, then 66 alone, with the fields of each
    // block before its labels.
    for (int n = 1; n <= 44; ++n)
        want.push_back("TextField" + std::to_string(n));
    for (int n = 1; n <= 44; ++n)
        want.push_back("lblStatus" + std::to_string(n));
    for (int n = 45; n <= 65; ++n)
        want.push_back("TextField" + std::to_string(n));
    for (int n = 45; n <= 65; ++n)
        want.push_back("lblStatus" + std::to_string(n));
    want.push_back("TextField66");
    want.push_back("lblStatus66");
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i].name, want[i]) << i;
}

TEST(DumpCreationOrder, RowControlsCarryTheirRowAndKind)
{
    std::set<std::string> names;
    for (const zuv::DumpControl& c : zuv::DumpCreationOrder()) {
        // insert reports false for a name already seen, which catches duplicates.
        EXPECT_TRUE(names.insert(c.name).second) << "twice: " << c.name;
        if (c.kind == DumpControlKind::TextField) {
            EXPECT_EQ(c.name, "TextField" + std::to_string(c.row));
            EXPECT_EQ(c.rect, DumpRowLayout(c.row).field) << c.name;
        } else if (c.kind == DumpControlKind::Label) {
            EXPECT_EQ(c.name, "lblStatus" + std::to_string(c.row));
            EXPECT_EQ(c.rect, DumpRowLayout(c.row).label) << c.name;
            // A label's caption is just its row number, for example "12" for lblStatus12.
            EXPECT_EQ(c.caption, std::to_string(c.row)) << c.name;
        } else {
            // Controls that belong to no row carry row 0.
            EXPECT_EQ(c.row, 0) << c.name;
        }
    }
}

// The text areas are never in view at the window's fixed size.
TEST(DumpCreationOrder, TextAreasLieBeyondTheWindow)
{
    const struct {
        const char* name;
        int top;
    } areas[] = {{"TextArea1", 11}, {"TextArea2", 360}, {"TextReceived", 736}};
    const auto& order = zuv::DumpCreationOrder();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(order[i].name, areas[i].name);
        EXPECT_EQ(order[i].kind, DumpControlKind::TextArea);
        // All three share left 1085 and a size of 398 by 337, and differ only in top.
        EXPECT_EQ(order[i].rect, (DumpRect{1085, areas[i].top, 398, 337}));
        EXPECT_GT(order[i].rect.left, zuv::kDumpWindowWidth);
    }
    EXPECT_EQ(order[3].kind, DumpControlKind::Canvas);
    EXPECT_EQ(order[3].rect, (DumpRect{0, 1, 917, 699}));
}

}  // namespace
