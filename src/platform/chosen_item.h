#pragma once

#include <QComboBox>

#include <optional>
#include <string>

// The text of the row chosen in `box`; nothing while no row is chosen.
inline std::optional<std::string> ChosenItemText(const QComboBox& box)
{
    const int row = box.currentIndex();
    if (row < 0)
        return std::nullopt;
    return box.itemText(row).toStdString();
}
