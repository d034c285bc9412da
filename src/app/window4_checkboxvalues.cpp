/*
 * Lays out the elements of the CheckBoxValues array from a fixed table of eight designs, one for
 * each Index from 1 to 8. Also builds the stray element, which copies element 1's design but keeps
 * Index 0.
 */
#include "app/window4_checkboxvalues.h"

#include "platform/caption_fit.h"
#include <QRect>

#include <array>

namespace {

struct ElementDesign {
    QRect rect;
    const char* caption;
};

// Indexed by Index - 1.
const std::array<ElementDesign, 8> kElementDesigns{{
    {{600, 266, 100, 20}, "kWh"},
    {{600, 284, 100, 20}, "Reverse kWh"},
    {{600, 302, 100, 20}, "Voltage"},
    {{600, 320, 100, 20}, "Amps"},
    {{600, 338, 100, 20}, "Watts"},
    {{600, 356, 100, 20}, "Power Factor"},
    {{600, 373, 100, 20}, "VARs"},
    {{600, 392, 100, 15}, "Pulse Counts"},
}};

}  // namespace

Window4CheckBoxValues::Window4CheckBoxValues(int index, QWidget* parent)
    : QCheckBox(parent), index_(index)
{
}

Window4CheckBoxValues::Window4CheckBoxValues(QWidget& parent) : QCheckBox(&parent)
{
    ApplyDesign(1);
    // ApplyDesign has just set Index to 1, so Index must be reset after that call, not before it.
    index_ = 0;
    setObjectName(QStringLiteral("CheckBoxValues"));
}

void Window4CheckBoxValues::ApplyDesign(int index)
{
    // at() throws std::out_of_range for an index outside 1 to 8; an index of 0 wraps to a huge
    // size_t and throws too.
    const ElementDesign& design = kElementDesigns.at(static_cast<std::size_t>(index - 1));
    index_ = index;
    setGeometry(design.rect);
    setText(QString::fromLatin1(design.caption));
    // Runs after setText so the caption is measured.
    GrowToFit(this);
    setChecked(false);
    hide();
}
