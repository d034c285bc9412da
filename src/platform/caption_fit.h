#pragma once

#include <QWidget>

// A caption is never cut: where the platform's font needs more room than the design gives, the
// control grows to the right to fit it. Its height and position stay the design's.
inline void GrowToFit(QWidget* control)
{
    const int needed = control->sizeHint().width();
    if (needed > control->width())
        control->resize(needed, control->height());
}
