#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zuv {

// A control's place in window coordinates (the dump canvas itself sits one pixel down).
struct DumpRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const DumpRect& a, const DumpRect& b)
    {
        return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
    }
};

inline constexpr int kDumpRowCount = 66;
inline constexpr int kDumpWindowWidth = 927;
inline constexpr int kDumpWindowHeight = 703;
inline constexpr DumpRect kDumpCanvas{0, 1, 917, 699};
// Controls are created in steps of this many, the last step taking the rest.
inline constexpr int kDumpControlsPerStep = 30;

// Row N: the caption label lblStatusN beside the value field TextFieldN.
struct DumpRow {
    int number = 0;
    DumpRect label;
    DumpRect field;
};

// Row `number` (1 to 66).
DumpRow DumpRowLayout(int number);

// What one write puts in row `row`: its value field gets `mask` (when given) and then `value`,
// then its caption label gets `caption`.
struct DumpRowChange {
    int row = 0;
    std::string value;
    std::string caption;
    std::optional<std::string> mask;
};

// The object names of row `number`'s value field and caption label.
std::string DumpFieldName(int number);
std::string DumpLabelName(int number);

enum class DumpControlKind { TextArea, Canvas, TextField, Label };

struct DumpControl {
    std::string name;
    DumpControlKind kind = DumpControlKind::TextArea;
    int row = 0;  // 1 to 66 for row controls, 0 otherwise
    DumpRect rect;
    std::string caption;  // a row label's text before a dump fills it: its row number
};

// All 136 controls of the dump window in the order they are created.
const std::vector<DumpControl>& DumpCreationOrder();

}  // namespace zuv
