/*
 * Computes the dump window's layout: where each row's caption label and value field sit, and the
 * fixed order in which every control is created. Rows fall into three columns with row 66 alone
 * beneath them; each column gives left edges and widths, plus two linear runs of tops for labels
 * and two for fields. DumpCreationOrder builds the control list once and keeps it, and the window
 * creates its controls, tab order and design captions from it.
 */
#include "dumpwindow/dump_layout.h"

#include <array>
#include <stdexcept>

namespace zuv {

namespace {

constexpr int kLabelHeight = 26;
constexpr int kFieldHeight = 22;

// Tops down a column: base + step * (N - baseRow) for the rows up to lastRow. Each column
// tightens its spacing part-way down, labels and fields at different rows.
struct TopRun {
    int lastRow;
    int base;
    int baseRow;
    // Zero in row 66's runs, where base is the top itself.
    int step;
};

struct Column {
    int firstRow;
    int lastRow;
    int labelLeft;
    int labelWidth;
    int fieldLeft;
    int fieldWidth;
    std::array<TopRun, 2> labelTops;
    std::array<TopRun, 2> fieldTops;
};

// Three columns of 22, 22 and 21 rows, and row 66 alone under them.
constexpr std::array<Column, 4> kColumns{{
    {1,
     22,
     5,
     180,
     191,
     105,
     {{{10, 6, 1, 30}, {22, 276, 10, 28}}},
     {{{9, 10, 1, 30}, {22, 279, 10, 28}}}},
    {23,
     44,
     308,
     180,
     498,
     105,
     {{{31, 8, 23, 30}, {44, 248, 31, 29}}},
     {{{32, 10, 23, 30}, {44, 280, 32, 29}}}},
    {45,
     65,
     608,
     190,
     806,
     105,
     {{{58, 6, 45, 30}, {65, 396, 58, 29}}},
     {{{59, 8, 45, 30}, {65, 428, 59, 29}}}},
    {66,
     66,
     373,
     140,
     516,
     388,
     {{{66, 662, 66, 0}, {66, 662, 66, 0}}},
     {{{66, 665, 66, 0}, {66, 665, 66, 0}}}},
}};

int TopOf(const std::array<TopRun, 2>& runs, int row)
{
    // Rows up to the first run's lastRow use it, later rows the second: column 1's label for row
    // 12 uses {22, 276, 10, 28} giving 276 + 28 * 2 = 332, while row 5 gives 6 + 30 * 4 = 126.
    const TopRun& run = row <= runs[0].lastRow ? runs[0] : runs[1];
    return run.base + run.step * (row - run.baseRow);
}

void AddTextArea(std::vector<DumpControl>& order, const char* name, int top)
{
    // Beyond the window's right edge: present in the design, never in view.
    order.push_back({name, DumpControlKind::TextArea, 0, {1085, top, 398, 337}, {}});
}

void AddFields(std::vector<DumpControl>& order, int first, int last)
{
    for (int n = first; n <= last; ++n)
        order.push_back(
            {DumpFieldName(n), DumpControlKind::TextField, n, DumpRowLayout(n).field, {}});
}

void AddLabels(std::vector<DumpControl>& order, int first, int last)
{
    for (int n = first; n <= last; ++n)
        order.push_back({DumpLabelName(n), DumpControlKind::Label, n, DumpRowLayout(n).label,
                         std::to_string(n)});
}

std::vector<DumpControl> BuildCreationOrder()
{
    std::vector<DumpControl> order;
    AddTextArea(order, "TextArea1", 11);
    AddTextArea(order, "TextArea2", 360);
    AddTextArea(order, "TextReceived", 736);
    // The canvas comes after the text areas and before any row control, since row controls are
    // created on Canvas1.
    order.push_back({"Canvas1", DumpControlKind::Canvas, 0, kDumpCanvas, {}});
    // Fields then labels for columns 1 and 2 together, then column 3, then row 66: 3 + 1 + 88 + 42
    // + 2 = 136 controls.
    AddFields(order, 1, 44);
    AddLabels(order, 1, 44);
    AddFields(order, 45, 65);
    AddLabels(order, 45, 65);
    AddFields(order, 66, 66);
    AddLabels(order, 66, 66);
    return order;
}

}  // namespace

DumpRow DumpRowLayout(int number)
{
    for (const Column& c : kColumns) {
        if (number < c.firstRow || number > c.lastRow)
            continue;
        return {number,
                {c.labelLeft, TopOf(c.labelTops, number), c.labelWidth, kLabelHeight},
                {c.fieldLeft, TopOf(c.fieldTops, number), c.fieldWidth, kFieldHeight}};
    }
    // A number outside 1 to 66 matches no column and throws.
    throw std::out_of_range("no dump row " + std::to_string(number));
}

std::string DumpFieldName(int number)
{
    return "TextField" + std::to_string(number);
}

std::string DumpLabelName(int number)
{
    return "lblStatus" + std::to_string(number);
}

const std::vector<DumpControl>& DumpCreationOrder()
{
    // Built once on first use; every caller shares the same list.
    static const std::vector<DumpControl> order = BuildCreationOrder();
    return order;
}

}  // namespace zuv
